/*
 * Stores a vehicle number, or none, and checks which of four inactive vehicles a level switches
 * on. The number is written before the scene is adopted, since the choice has to be made by the
 * end of the first frame.
 */
#include "game/selected_car.hpp"

#include <gtest/gtest.h>

#include <optional>

#include "register_game_garage_fixture.hpp"

namespace greenlight::testing {
namespace {

struct SelectedCase {
    const char* name;
    // Absent is not the same as 0: the write is skipped and the key does not exist.
    std::optional<int> stored;  // "Current_Car", or absent
    int activated;
};

class SelectedCarTest : public GarageTest, public ::testing::WithParamInterface<SelectedCase> {};

TEST_P(SelectedCarTest, ActivatesTheCurrentVehicleAndNoOther) {
    const SelectedCase& c = GetParam();
    if (c.stored) prefs::writeInt(kCurrentCarKey, *c.stored);
    auto scene = sceneNumber(5);
    auto& selected = object(*scene, "Vehicles").addComponent<Selected_car>();
    // A vehicle's number is its place in this list. All start inactive, so an active one was
    // switched on by the component.
    for (int v = 0; v < kModels; ++v)
        selected.Select_car.emplace_back(&object(*scene, "Select_car_" + std::to_string(v), false));
    adopt(std::move(scene));
    frames();
    // Looking at all four catches a second active vehicle as well as a missing one. With 4 or -1
    // stored, only vehicle 0 may be active.
    for (int v = 0; v < kModels; ++v)
        EXPECT_EQ(active().findAny("Select_car_" + std::to_string(v))->activeSelf(), v == c.activated) << v;
}

INSTANTIATE_TEST_SUITE_P(Level, SelectedCarTest,
                         ::testing::Values(SelectedCase{"AFreshStoreDrivesVehicleZero", std::nullopt, 0},
                                           SelectedCase{"TheStoredVehicle", 2, 2},
                                           SelectedCase{"TheLastVehicle", kModels - 1, kModels - 1},
                                           // A number the level has no vehicle for drives vehicle 0.
                                           SelectedCase{"PastTheListDrivesVehicleZero", kModels, 0},
                                           SelectedCase{"NegativeDrivesVehicleZero", -1, 0}),
                         [](const ::testing::TestParamInfo<SelectedCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
}  // namespace greenlight::testing
