#pragma once

namespace greenlight {

// Counts level `sceneNumber` as finished: it becomes "Current_Level_number", the unlock
// mark is raised to it when lower (never lowered), and "Level_index_number" becomes the
// number after it — 41 after level 40, which level selection reads as level 1.
// The finish line and skipping a level both use this.
void raiseUnlockMark(int sceneNumber);

}  // namespace greenlight
