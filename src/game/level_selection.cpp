#include "game/level_selection.hpp"

#include <algorithm>

#include "engine/store/prefs.hpp"
#include "game/loading_chain.hpp"
#include "game/progress_keys.hpp"
#include "game/scene_numbers.hpp"
#include "game/shown.hpp"

namespace greenlight {

void level_selection::start() {
    // A mark below 0 can only come from an edited save; level 1 stays open regardless.
    const int mark = std::max(prefs::readInt(kUnlockMarkKey), 0);
    for (std::size_t i = 0; i < Lock_imgs.size(); ++i)
        if (static_cast<int>(i) <= mark) hide(Lock_imgs[i]);
}

void level_selection::update() { followLoad(async, loadingBar); }

void level_selection::Select_Level(int Level_index) { prefs::writeInt(kLevelIndexNumberKey, Level_index); }

// Anything outside the levels would leave the loading screen up for good.
int level_selection::levelToStart() {
    const int level = prefs::readInt(kLevelIndexNumberKey);
    return level < kFirstLevel || level > kLastLevel ? kFirstLevel : level;
}

void level_selection::Lvl_srt() {
    show(loadingScreen);
    async = scenes::loadAsync(levelToStart());
}

void level_selection::reflect(TypeBuilder<level_selection>& t) {
    t.field("loadingScreen", &level_selection::loadingScreen)
        .required()
        .field("loadingBar", &level_selection::loadingBar)
        .required()
        .field("Lock_imgs", &level_selection::Lock_imgs)
        .required()
        .operation("Select_Level", &level_selection::Select_Level)
        .operation("Lvl_srt", &level_selection::Lvl_srt);
}

}  // namespace greenlight
