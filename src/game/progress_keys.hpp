#pragma once

// The names of the game's persistent integers and the few terms built on them. Every
// component that reads or writes progress goes through these names, so that a key is
// spelled once.

#include <string>
#include <string_view>

namespace greenlight {

inline constexpr std::string_view kTotalCoinKey = "Total_Coin";
// Vehicle number (position in the garage's catalogue) of the vehicle the player drives.
inline constexpr std::string_view kCurrentCarKey = "Current_Car";
// Followed by the vehicle number in decimal: 1 when that vehicle is owned.
inline constexpr std::string_view kOwnedVehicleKeyPrefix = "PrchasedVehicle";
// Scene number of the level most recently finished or skipped.
inline constexpr std::string_view kCurrentLevelNumberKey = "Current_Level_number";
// The unlock mark: the highest level number ever finished or skipped.
inline constexpr std::string_view kUnlockMarkKey = "Current_Level_number_lock";
// The level that level selection starts.
inline constexpr std::string_view kLevelIndexNumberKey = "Level_index_number";

// "PrchasedVehicle7" for vehicle 7.
std::string ownedVehicleKey(int vehicle);
// Owned means the key reads exactly 1; any other value, 2 included, is not owned.
bool isVehicleOwned(int vehicle);
void setVehicleOwned(int vehicle, bool owned);

// "Current_Car" as a vehicle number of a catalogue of `vehicleCount` vehicles. A stored
// number outside 0 … vehicleCount − 1 (an edited or older save) reads as vehicle 0, so
// that a level always has a vehicle to activate. With an empty catalogue the result is
// still 0, which the caller must not index with.
int currentVehicle(int vehicleCount);

}  // namespace greenlight
