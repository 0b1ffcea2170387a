#pragma once

// A short message over the menus: a refused purchase, a locked level, a link that this
// computer cannot open. Sits on the message's panel, which it shows with the text for
// `showSeconds` of real time (it reads the same in a paused game) and then hides. With
// `showOnStart` the panel, authored shown, keeps its own text up that long from the
// scene's start (the first level's hint); Hide takes it away sooner.

#include <string>

#include "engine/core/component.hpp"
#include "engine/core/object.hpp"
#include "engine/core/reflection.hpp"
#include "engine/ui/ui_text.hpp"

namespace greenlight {

class Notice : public Component {
public:
    Ref<ui::Text> message;
    float showSeconds = 2.5f;
    bool showOnStart = false;

    // A second message replaces the first and starts the time again.
    void Show(const std::string& text);
    void Hide() { object().setActive(false); }
    void start() override;
    void update() override;

    const std::string& shownText() const;

    static void reflect(TypeBuilder<Notice>& t) {
        t.field("message", &Notice::message)
            .required()
            .field("showSeconds", &Notice::showSeconds)
            .field("showOnStart", &Notice::showOnStart)
            .operation("Hide", &Notice::Hide);
    }

private:
    float left_ = 0;
};

}  // namespace greenlight
