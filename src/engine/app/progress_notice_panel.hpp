#pragma once

// The progress notice on screen: the panel of content/prefabs/progress_notice.json that
// the frame loop puts into each scene while a notice is pending, so that a player who
// never sees the log still learns that progress was started fresh or is not being
// saved, and why.

#include <cstdint>

#include "engine/core/component.hpp"
#include "engine/core/reflection.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/ui_text.hpp"

namespace greenlight {

class Engine;
struct ProgressNotice;

class ProgressNoticePanel : public Component {
public:
    Ref<ui::Text> message;  // where the notice's text goes
    // The box around it, stretched across the box's width and height: it grows downwards
    // when a long notice needs more lines than it was laid out for.
    Ref<ui::RectTransform> box;

    // Puts the notice's text on the panel; the notice it shows is the one OK dismisses.
    void show(const ProgressNotice& notice);
    std::uint64_t shownSerial() const { return shown_; }

    // OK: the notice shown is read, and no scene shows it again; the panel goes.
    void Dismiss();

    static void reflect(TypeBuilder<ProgressNoticePanel>& t) {
        t.field("message", &ProgressNoticePanel::message).required();
        t.field("box", &ProgressNoticePanel::box).required();
        t.operation("Dismiss", &ProgressNoticePanel::Dismiss);
    }

private:
    void fitBoxToMessage();

    std::uint64_t shown_ = 0;
    float laidOutHeight_ = -1;  // the box's height in the prefab, canvas units
};

// The frame's step after the engine's phases: the pending notice is put into the active
// scene, or its newer text onto the panel already there, before the frame is drawn (a
// scene switched to in this frame shows it in its first picture). Without a pending
// notice it does nothing.
void showProgressNotice(Engine& engine);

}  // namespace greenlight
