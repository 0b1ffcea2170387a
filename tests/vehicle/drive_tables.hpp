#pragma once

// The pedal, key and motion cases the drive decisions distinguish, shared by the
// tests of the decisions alone and of a controller in a physics world.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace greenlight::testing {

inline constexpr float kW = 1.0f;   // moveV with W held
inline constexpr float kS = -1.0f;  // moveV with S held

struct DriveCase {
    const char* name;
    float accelFwd;
    float moveV;
    int pushes;  // of F × speedValue
};

inline const std::vector<DriveCase> kDriveCases = {
    {"ForwardPedalAlone", 1, 0, 1},
    {"ForwardPedalAndW", 1, kW, 2},
    {"ForwardPedalAndS", 1, kS, 2},
    {"ReversePedalAlone", -1, 0, 1},
    {"ReversePedalAndW", -1, kW, 2},
    {"ReversePedalAndS", -1, kS, 2},
    {"WAloneIsOneEmptyPush", 0, kW, 1},
    {"SAloneIsOneEmptyPush", 0, kS, 1},
    {"NothingHeld", 0, 0, 0},
    {"PedalExactlyAtThreshold", 0.1f, 0, 0},
    {"PedalExactlyAtNegativeThreshold", -0.1f, 0, 0},
    {"PedalJustAboveThreshold", 0.1001f, 0, 1},
    {"SmallPedalDrivesOnlyWithAKey", 0.05f, kW, 1},
    {"KeyExactlyAtThreshold", 1, 0.1f, 1},
};

struct TurnCase {
    const char* name;
    float vz;  // forward speed, units/s
    float accelFwd;
    float moveV;
    std::vector<int> twists;  // +1 for T+, −1 for T−, in the order applied

    int net() const {
        int sum = 0;
        for (int s : twists) sum += s;
        return sum;
    }
};

inline const std::vector<TurnCase> kTurnCases = {
    // Keys released.
    {"ForwardReleased", 5, 0, 0, {+1}},
    {"ForwardForwardPedal", 5, 1, 0, {+1, +1}},
    {"ForwardReversePedal", 5, -1, 0, {+1}},
    {"StandingForwardPedal", 0, 1, 0, {+1}},
    {"StandingReleased", 0, 0, 0, {}},
    {"StandingReversePedal", 0, -1, 0, {}},
    {"BackwardReversePedal", -5, -1, 0, {-1}},
    {"BackwardForwardPedal", -5, 1, 0, {+1}},
    {"BackwardReleased", -5, 0, 0, {}},
    // Keys held.
    {"BackwardReversePedalAndS", -5, -1, kS, {-1, -1}},
    {"BackwardSAlone", -5, 0, kS, {-1}},
    {"StandingWAlone", 0, 0, kW, {+1}},
    {"BackwardWAlone", -5, 0, kW, {+1}},
    {"BackwardReversePedalAndW", -5, -1, kW, {+1, -1}},
    {"ForwardForwardPedalAndW", 5, 1, kW, {+1, +1}},
    // Speeds exactly at the threshold count as standing.
    {"CreepingForwardAtThreshold", 0.1f, 0, 0, {}},
    {"CreepingBackwardAtThreshold", -0.1f, -1, 0, {}},
};

inline void PrintTo(const DriveCase& c, std::ostream* os) { *os << c.name; }
inline void PrintTo(const TurnCase& c, std::ostream* os) { *os << c.name; }

template <class Case>
std::string caseName(const ::testing::TestParamInfo<Case>& info) {
    return info.param.name;
}

}  // namespace greenlight::testing
