/*
 * Runs a countdown in unscaled time that Show restarts and update ends by hiding the panel.
 */
#include "game/notice.hpp"

#include "engine/core/object.hpp"
#include "engine/core/time.hpp"

namespace greenlight {

void Notice::Show(const std::string& text) {
    if (ui::Text* label = message.get()) label->text = text;
    left_ = showSeconds;
    object().setActive(true);
}

void Notice::start() {
    // Without this, left_ is still 0 and the first update would hide the panel.
    if (showOnStart) left_ = showSeconds;
}

void Notice::update() {
    left_ -= Time::unscaledDeltaTime();
    if (left_ <= 0) object().setActive(false);
}

const std::string& Notice::shownText() const {
    static const std::string none;
    const ui::Text* label = message.get();
    return label && object().activeInHierarchy() ? label->text : none;
}

}  // namespace greenlight
