/*
 * Holds the component members that need the full scene and object types. Routines and schedules
 * are passed on to the owning scene along with this component, so those calls need object_ to be
 * set already.
 */
#include "engine/core/component.hpp"

#include "engine/core/object.hpp"
#include "engine/core/reflection.hpp"
#include "engine/core/scene.hpp"

namespace greenlight {

// The token is shared and can outlive the component; clearing the flag tells whoever still holds
// it that the component is gone.
Component::~Component() { token_->alive = false; }

Scene& Component::scene() const { return object_->scene(); }

void Component::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // Enabling and disabling both report through this one call. Before awoken_ is set only the
    // flag changes, and the scene hears nothing.
    if (object_ && awoken_) object_->scene().componentBecameLive(*this);
}

// A component pending destroy is already gone for the game: it gets no more hooks.
bool Component::isActiveAndEnabled() const {
    return enabled_ && object_ && !destroyPending_ && !object_->destroyPending() &&
           object_->activeInHierarchy();
}

std::string_view Component::typeName() const {
    return type_ ? std::string_view(type_->name) : std::string_view();
}

RoutineId Component::startRoutine(Routine routine) { return scene().startRoutine(*this, std::move(routine)); }
void Component::stopRoutine(RoutineId id) { scene().stopRoutine(id); }
void Component::stopAllRoutines() { scene().stopRoutines(*this); }

void Component::schedule(std::string_view operation, float delay) {
    scene().schedule(*this, operation, delay);
}
void Component::cancelSchedule(std::string_view operation) { scene().cancelSchedule(*this, operation); }
bool Component::isScheduled(std::string_view operation) const {
    return scene().isScheduled(*this, operation);
}

}  // namespace greenlight
