#pragma once

// Shakes a widget from side to side for a moment (a price the player cannot pay, a
// level that is locked), on real time so that it shakes in a paused game too, and puts
// it back where it was.

#include "engine/core/component.hpp"
#include "engine/core/reflection.hpp"
#include "engine/ui/rect_transform.hpp"

namespace greenlight {

class WidgetShake : public Component {
public:
    float amplitude = 14;    // canvas units either way
    float duration = 0.45f;  // seconds
    float shakesPerSecond = 11;

    void Play();
    void update() override;
    void onDisable() override;  // hidden mid-shake, it goes back to rest
    bool shaking() const { return left_ > 0; }

    // The horizontal offset `elapsed` seconds into a shake: a sine that dies away.
    static float offsetAt(float elapsed, float amplitude, float duration, float shakesPerSecond);

    static void reflect(TypeBuilder<WidgetShake>& t) {
        t.field("amplitude", &WidgetShake::amplitude)
            .field("duration", &WidgetShake::duration)
            .field("shakesPerSecond", &WidgetShake::shakesPerSecond)
            .operation("Play", &WidgetShake::Play);
    }

private:
    void place(float offset);
    float left_ = 0;
    Vec2 rest_;  // anchoredPosition before the shake
};

}  // namespace greenlight
