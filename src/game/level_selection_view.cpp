#include "game/level_selection_view.hpp"

#include <string>

#include "engine/core/object.hpp"
#include "game/level_selection.hpp"

namespace greenlight {

void LevelSelectionView::update() {
    const int level = level_selection::levelToStart();
    if (ui::Text* label = startLabel.get()) label->text = "PLAY LEVEL " + std::to_string(level);
    SceneObject* ring = selectedRing.get();
    const std::size_t index = static_cast<std::size_t>(level - 1);
    SceneObject* button = index < Level_buttons.size() ? Level_buttons[index].get() : nullptr;
    if (!ring || !button) return;
    // A child of the button, laid out over it, and drawn above its face and label.
    if (ring->transform().parent() != &button->transform())
        ring->transform().setParent(&button->transform(), false);
}

}  // namespace greenlight
