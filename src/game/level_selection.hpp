#pragma once

// The level selection panel of the main menu: uncovers the unlocked levels, remembers the
// level the player picks and starts it behind the loading screen.

#include <optional>
#include <vector>

#include "engine/core/engine.hpp"
#include "engine/core/reflection.hpp"
#include "engine/ui/slider.hpp"

namespace greenlight {

class level_selection : public Component {
public:
    Ref<SceneObject> loadingScreen;  // hidden until a level is started
    Ref<ui::Slider> loadingBar;      // 0..1, follows the level's background load

private:
    std::optional<LoadHandle> async;  // the load started by Lvl_srt, if any

public:
    // Entry i covers the button of level i + 1; a shown lock image blocks its button.
    std::vector<Ref<SceneObject>> Lock_imgs;

    void start() override;
    void update() override;

    // Bound to each level button with the button's level number (1 to 40).
    void Select_Level(int Level_index);
    // Bound to the button that starts the game.
    void Lvl_srt();

    // The level Lvl_srt starts: the chosen one, or level 1 when the choice is no level
    // (41 after the last level was finished, or an edited save).
    static int levelToStart();

    // The latest load Lvl_srt started (reports, tests).
    const std::optional<LoadHandle>& loadHandle() const { return async; }

    static void reflect(TypeBuilder<level_selection>& t);
};

}  // namespace greenlight
