#pragma once
// Runs routines and delayed calls for every component; the app calls Update() once a frame,
// after the Update pass. Work belongs to an owner component and ends with it.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/Object.h"
#include "time/Routine.h"

namespace pl {

class Component;

using RoutineId = uint64_t;  // 0 = none

struct RoutineEntry {
    RoutineId id = 0;
    Handle owner;
    std::string name;
    Routine::Handle root;
    Routine::Handle current;
    WaitKind kind = WaitKind::Frame;
    float due = 0;
    int minFrame = 0;
    std::function<bool()> predicate;
    bool done = false;
    bool running = false;
};

class RoutineScheduler {
public:
    static RoutineScheduler& Current();

    // Runs the routine at once up to its first wait. Returns 0 if it finished immediately.
    RoutineId Start(Component& owner, std::string name, Routine r);
    void Stop(RoutineId id);
    void StopByName(const Component& owner, const std::string& name);
    void StopAll(const Component& owner);
    bool IsRunning(RoutineId id) const;
    bool IsRunning(const Component& owner, const std::string& name) const;

    // Calls owner.InvokeMethod(method) after `delay` scaled seconds, then every `repeatRate`
    // seconds when repeatRate > 0.
    void Invoke(Component& owner, std::string method, float delay, float repeatRate = -1);
    void CancelInvoke(const Component& owner, const std::string& method);
    void CancelInvoke(const Component& owner);
    bool IsInvoking(const Component& owner, const std::string& method) const;

    // Resumes routines whose waits have ended and fires due delayed calls.
    void Update();
    // Ends everything (shutdown, tests).
    void Clear();
    size_t routineCount() const;

private:
    struct Delayed {
        Handle owner;
        std::string method;
        float due;
        float repeat;
        bool cancelled = false;
    };
    bool Due(const RoutineEntry& e) const;
    void Resume(RoutineEntry& e);
    void Finish(RoutineEntry& e);

    std::vector<std::unique_ptr<RoutineEntry>> entries_;
    std::vector<Delayed> delayed_;
    RoutineId nextId_ = 1;
    int depth_ = 0;
};

}  // namespace pl
