/*
 * Keeps one panel on screen for the pending progress notice. showProgressNotice asks the store for
 * the notice, reuses the panel still alive in the scene or makes one from the prefab, and fills it
 * when its serial differs from the notice's. The reference to the panel and the serial of a notice
 * that failed live in the engine context, so they last from call to call. Dismiss hands the shown
 * serial back to the store and destroys the panel's object.
 */
#include "engine/app/progress_notice_panel.hpp"

#include <algorithm>

#include "engine/core/engine.hpp"
#include "engine/core/engine_context.hpp"
#include "engine/core/log.hpp"
#include "engine/core/scene.hpp"
#include "engine/store/progress_notice.hpp"

namespace greenlight {
namespace {

constexpr const char* kPanelPrefab = "progress_notice";

struct ShownPanel {
    Ref<ProgressNoticePanel> panel;  // in the active scene; gone with it
    // A notice the panel could not be made for: reported once, not every frame.
    std::uint64_t failedSerial = 0;
};

ShownPanel& shownPanel() { return EngineContext::instance().state<ShownPanel>(); }

ProgressNoticePanel* makePanel(Engine& engine, const ProgressNotice& notice) {
    ShownPanel& shown = shownPanel();
    // A newer notice has another serial and so gets its own attempt.
    if (shown.failedSerial == notice.serial) return nullptr;
    auto fail = [&](const std::string& why) -> ProgressNoticePanel* {
        logError("The progress notice cannot be shown (" + why + "): " + notice.text);
        shown.failedSerial = notice.serial;
        return nullptr;
    };
    auto prefab = engine.content().prefab(kPanelPrefab);
    if (!prefab) return fail(prefab.error().describe());
    SceneObject& root = engine.scene().instantiate(*prefab.value(), {}, Quat::identity());
    auto* panel = root.getComponent<ProgressNoticePanel>();
    if (!panel || !panel->message || !panel->box) {
        // The prefab is already in the scene here, so it has to be taken out again before giving
        // up.
        engine.scene().destroy(root);
        return fail(std::string("prefab ") + kPanelPrefab +
                    " has no ProgressNoticePanel with a message and a box on its root");
    }
    shown.panel = panel;
    return panel;
}

}  // namespace

void ProgressNoticePanel::show(const ProgressNotice& notice) {
    message->text = notice.text;
    shown_ = notice.serial;
    fitBoxToMessage();
}

// In canvas units, so the box holds the text at every screen size the canvas scales to.
void ProgressNoticePanel::fitBoxToMessage() {
    ui::RectTransform* messageRect = message->getComponent<ui::RectTransform>();
    if (!box || !messageRect) return;
    // Taken once, before the first growth, so a later, shorter notice shrinks the box back instead
    // of adding to the grown height.
    if (laidOutHeight_ < 0) laidOutHeight_ = box->sizeDelta.y;
    // The message is stretched in the box, so its sizeDelta is added to the box's: a box of 600 by
    // 200 with a message delta of -40, -40 leaves 560 by 160. Text 210 high then makes the box 250
    // high.
    const Vec2 room{box->sizeDelta.x + messageRect->sizeDelta.x, laidOutHeight_ + messageRect->sizeDelta.y};
    const float needed = message->layout({room.x, 1e6f}, 1.0f).size.y;
    box->sizeDelta.y = laidOutHeight_ + std::max(0.0f, needed - room.y);
}

void ProgressNoticePanel::Dismiss() {
    progress_notice::dismiss(shown_);
    scene().destroy(object());
}

void showProgressNotice(Engine& engine) {
    const ProgressNotice* notice = progress_notice::pending();
    if (!notice) return;
    ProgressNoticePanel* panel = shownPanel().panel.get();
    if (!panel) panel = makePanel(engine, *notice);
    // Comparing serials spares a new text layout on every frame.
    if (panel && panel->shownSerial() != notice->serial) panel->show(*notice);
}

}  // namespace greenlight
