#pragma once

// Shows the player's choice on the level selection panel: a ring round the button of
// the level that START will play, and START saying which level that is. Read from the
// store every frame, so a choice made by a tap shows at once.

#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/reflection.hpp"
#include "engine/ui/ui_text.hpp"

namespace greenlight {

class LevelSelectionView : public Component {
public:
    std::vector<Ref<SceneObject>> Level_buttons;  // entry i is the button of level i + 1
    Ref<SceneObject> selectedRing;                // moved onto the chosen button
    Ref<ui::Text> startLabel;                     // "PLAY LEVEL 7"

    void update() override;

    static void reflect(TypeBuilder<LevelSelectionView>& t) {
        t.field("Level_buttons", &LevelSelectionView::Level_buttons)
            .required()
            .field("selectedRing", &LevelSelectionView::selectedRing)
            .required()
            .field("startLabel", &LevelSelectionView::startLabel)
            .required();
    }
};

}  // namespace greenlight
