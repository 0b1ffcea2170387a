/*
 * Records a finished level in the preference store, holding one ProgressBatch across the writes;
 * finishing level 3 with the mark at 7 leaves it at 7.
 */
#include "game/unlock_mark.hpp"

#include "engine/store/prefs.hpp"
#include "game/progress_keys.hpp"

namespace greenlight {

void raiseUnlockMark(int sceneNumber) {
    ProgressBatch raise;
    prefs::writeInt(kCurrentLevelNumberKey, sceneNumber);
    int finished = prefs::readInt(kCurrentLevelNumberKey);
    if (prefs::readInt(kUnlockMarkKey) < finished) prefs::writeInt(kUnlockMarkKey, finished);
    prefs::writeInt(kLevelIndexNumberKey, sceneNumber + 1);
}

}  // namespace greenlight
