#pragma once
// A component that runs routines and delayed calls. Routines stop when the object is
// deactivated or the component destroyed (not when it is merely disabled); delayed calls
// end with the component.
#include <string>

#include "scene/Component.h"
#include "time/Routine.h"
#include "time/RoutineScheduler.h"

namespace pl {

class Behaviour : public Component {
public:
    ~Behaviour() override;

    // Starts a routine; refused (and logged) on an inactive object, as nothing would run it.
    RoutineId StartRoutine(Routine r) { return StartRoutine(std::string(), std::move(r)); }
    RoutineId StartRoutine(const std::string& name, Routine r);
    void StopRoutine(const std::string& name);
    void StopRoutine(RoutineId id);
    void StopAllRoutines();
    bool IsRoutineRunning(const std::string& name) const;

    // Calls a method declared in Describe after `delay` scaled seconds.
    void Invoke(const std::string& method, float delay);
    void InvokeRepeating(const std::string& method, float delay, float rate);
    void CancelInvoke(const std::string& method);
    void CancelInvoke();
    bool IsInvoking(const std::string& method) const;

    void StopOwnedWork() override { StopAllRoutines(); }
};

}  // namespace pl
