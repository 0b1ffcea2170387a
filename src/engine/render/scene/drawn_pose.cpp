/*
 * Climbs from an object through its transform parents to the first stepped body, then expresses
 * that body's jump from its present pose to its drawn one as a single rigid motion.
 */
#include "engine/render/scene/drawn_pose.hpp"

#include "engine/core/engine.hpp"
#include "engine/core/object.hpp"
#include "engine/core/stepped_body.hpp"

namespace greenlight {

float currentStepFraction() {
    const Engine* engine = Engine::current();
    return engine ? engine->stepFraction() : 1.0f;
}

DrawOffset drawOffset(const SceneObject& object, float stepFraction) {
    for (const Transform* t = &object.transform(); t; t = t->parent()) {
        const SteppedBody* body = t->object().getComponent<SteppedBody>();
        if (!body) continue;
        // The nearest body moves what hangs below it, interpolating or not.
        if (!body->drawnBetweenSteps()) return {};
        const Pose drawn = body->interpolatedPose(stepFraction);
        const Quat now = t->rotation();
        // The inverse undoes the present rotation before the drawn one applies; normalizing
        // removes rounding error.
        return {t->position(), drawn.position, (drawn.rotation * now.inverse()).normalized()};
    }
    return {};
}

}  // namespace greenlight
