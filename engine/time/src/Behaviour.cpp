/*
 * Hands routines and delayed calls to the current RoutineScheduler with this component as their
 * owner, keeping no state of its own, so the destructor has to withdraw both kinds of work there.
 */
#include "time/Behaviour.h"

#include "base/Log.h"
#include "scene/GameObject.h"

namespace pl {

Behaviour::~Behaviour() {
    RoutineScheduler::Current().StopAll(*this);
    RoutineScheduler::Current().CancelInvoke(*this);
}

RoutineId Behaviour::StartRoutine(const std::string& name, Routine r) {
    // On refusal r is destroyed with its frame still at the initial suspend, so none of its body
    // has run; the caller gets 0, the id for none.
    if (!gameObject().activeInHierarchy()) {
        log::Error("StartRoutine '{}' refused: object '{}' is inactive", name, gameObject().name());
        return 0;
    }
    return RoutineScheduler::Current().Start(*this, name, std::move(r));
}

void Behaviour::StopRoutine(const std::string& name) { RoutineScheduler::Current().StopByName(*this, name); }
// Unlike the name overload, this passes no owner: the id alone picks the routine.
void Behaviour::StopRoutine(RoutineId id) { RoutineScheduler::Current().Stop(id); }
void Behaviour::StopAllRoutines() { RoutineScheduler::Current().StopAll(*this); }
bool Behaviour::IsRoutineRunning(const std::string& name) const {
    return RoutineScheduler::Current().IsRunning(*this, name);
}

void Behaviour::Invoke(const std::string& method, float delay) {
    RoutineScheduler::Current().Invoke(*this, method, delay);
}
void Behaviour::InvokeRepeating(const std::string& method, float delay, float rate) {
    RoutineScheduler::Current().Invoke(*this, method, delay, rate);
}
void Behaviour::CancelInvoke(const std::string& method) { RoutineScheduler::Current().CancelInvoke(*this, method); }
void Behaviour::CancelInvoke() { RoutineScheduler::Current().CancelInvoke(*this); }
bool Behaviour::IsInvoking(const std::string& method) const {
    return RoutineScheduler::Current().IsInvoking(*this, method);
}

}  // namespace pl
