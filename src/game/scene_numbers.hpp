#pragma once

namespace greenlight {

// Scene numbers of the build list: the main menu, then the levels in play order.
inline constexpr int kMainMenuScene = 0;
inline constexpr int kFirstLevel = 1;
inline constexpr int kLastLevel = 40;

// The level that follows `sceneNumber`; play goes round from the last level to the first.
constexpr int nextLevel(int sceneNumber) { return sceneNumber == kLastLevel ? kFirstLevel : sceneNumber + 1; }

}  // namespace greenlight
