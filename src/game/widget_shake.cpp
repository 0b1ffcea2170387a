/*
 * Shakes a widget by counting left_ down on unscaled time and writing rest_ plus a fading sine to
 * its anchored position. Play starts or restarts the countdown, and update and onDisable both end
 * it with a zero offset.
 */
#include "game/widget_shake.hpp"

#include <cmath>

#include "engine/core/object.hpp"
#include "engine/core/time.hpp"

namespace greenlight {

float WidgetShake::offsetAt(float elapsed, float amplitude, float duration, float shakesPerSecond) {
    // The upper check also keeps a zero duration away from the division below.
    if (elapsed < 0 || elapsed >= duration) return 0;
    const float fade = 1 - elapsed / duration;
    return amplitude * fade * std::sin(2 * kPi * shakesPerSecond * elapsed);
}

void WidgetShake::Play() {
    auto* rect = getComponent<ui::RectTransform>();
    if (!rect) return;
    if (!shaking()) rest_ = rect->anchoredPosition;  // a shake over a shake keeps the first rest
    left_ = duration;
}

void WidgetShake::update() {
    if (!shaking()) return;
    left_ -= Time::unscaledDeltaTime();
    place(shaking() ? offsetAt(duration - left_, amplitude, duration, shakesPerSecond) : 0);
}

void WidgetShake::onDisable() {
    if (!shaking()) return;
    left_ = 0;
    place(0);
}

void WidgetShake::place(float offset) {
    if (auto* rect = getComponent<ui::RectTransform>()) rect->anchoredPosition = {rest_.x + offset, rest_.y};
}

}  // namespace greenlight
