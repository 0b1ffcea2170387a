/*
 * Drives a Trail from the component's fields. Each late update copies the settings, sets whether
 * it emits and then gives it the object's position and the current time. Being listed in the
 * RenderRegistry is what gets the trail drawn.
 */
#include "engine/render/scene/trail_renderer.hpp"

#include "engine/core/object.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/time.hpp"
#include "engine/render/scene/render_registry.hpp"

namespace greenlight {

void TrailRenderer::applySettings() {
    TrailSettings& s = trail_.settings;
    s.lifetime = time;
    s.startWidth = startWidth;
    s.endWidth = endWidth;
    s.startColor = startColor;
    s.endColor = endColor;
    s.minVertexDistance = minVertexDistance;
    s.alignment = alignment;
    s.texture = texture;
    s.blend = blend;
}

void TrailRenderer::onEnable() {
    // A gap where the trail was off: the next mark does not join the last one.
    trail_.setEmitting(false);
    scene().service<RenderRegistry>().trails.add(this);
}

// Only the listing ends here. Marks already laid stay in `trail_`, since nothing clears them.
void TrailRenderer::onDisable() {
    if (auto* registry = scene().findService<RenderRegistry>()) registry->trails.remove(this);
}

void TrailRenderer::lateUpdate() {
    applySettings();
    // Turns emission back on after onEnable() switched it off, if `emitting` is set. It comes
    // before update() so that this frame's point obeys the flag.
    trail_.setEmitting(emitting);
    trail_.update(transform().position(), Time::time());
}

void TrailRenderer::reflect(TypeBuilder<TrailRenderer>& t) {
    t.field("emitting", &TrailRenderer::emitting)
        .field("time", &TrailRenderer::time)
        .field("startWidth", &TrailRenderer::startWidth)
        .field("endWidth", &TrailRenderer::endWidth)
        .field("startColor", &TrailRenderer::startColor)
        .field("endColor", &TrailRenderer::endColor)
        .field("minVertexDistance", &TrailRenderer::minVertexDistance)
        .field("alignment", &TrailRenderer::alignment)
        .field("texture", &TrailRenderer::texture)
        .field("blend", &TrailRenderer::blend);
}

}  // namespace greenlight
