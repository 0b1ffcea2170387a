// The sandbox drive ends, to the fifth decimal, where it ended when its state was
// stored (support/state_digest.hpp says how to store a meant change).

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/object.hpp"
#include "engine/core/time.hpp"
#include "engine/physics/rigid_body.hpp"
#include "sandbox_drive.hpp"
#include "support/state_digest.hpp"
#include "support/temp_dir.hpp"

namespace greenlight {
namespace {

using testing::SandboxDrive;
using testing::StateSnapshot;

// Plays a fixed script of key presses over 4.8 seconds (2 + 0.5 + 1 + 0.3 + 1) and compares the
// outcome with the stored numbers. Changing a duration or the order of the keys changes the end
// state, so the stored file must then be renewed.
TEST(Determinism, TheSandboxDriveEndsInTheStoredState) {
    SandboxDrive drive;
    drive.input.keyDown(Key::Up);
    drive.run(2);
    drive.input.keyDown(Key::Left);  // a swerve, a straight, a swerve back
    drive.run(0.5f);
    drive.input.keyUp(Key::Left);
    drive.run(1);
    drive.input.keyDown(Key::Right);
    drive.run(0.3f);
    drive.input.keyUp(Key::Right);
    drive.input.keyUp(Key::Up);
    drive.input.keyDown(Key::Space);  // and a stop
    drive.run(1);

    StateSnapshot state;
    // Time is part of the state, so a change in how long the script runs shows up as well.
    state.add("time", Time::time());
    int index = 0;
    for (RigidBody* body : drive.engine().scene().findComponents<RigidBody>()) {
        // The running index keeps bodies with equal names apart. It follows the order in which
        // findComponents returns them, so a change of that order also counts as a change of state.
        const std::string name = std::to_string(index++) + " " + body->object().name();
        const Transform& t = body->transform();
        const Quat r = t.rotation();
        state.add(name + " position", {t.position().x, t.position().y, t.position().z});
        state.add(name + " rotation", {r.x, r.y, r.z, r.w});
        state.add(name + " velocity", {body->velocity().x, body->velocity().y, body->velocity().z});
        const Vec3 w = body->angularVelocity();
        state.add(name + " angularVelocity", {w.x, w.y, w.z});
    }
    // The path starts from __FILE__, so the digest is sought in the folder beside this source.
    const std::string moved = testing::compareWithStored(
        state, std::filesystem::path(__FILE__).parent_path() / "digests" / "sandbox_drive.json",
        "The sandbox drive");
    // An empty string means the states agree; otherwise the text is the report and becomes the
    // failure message.
    EXPECT_TRUE(moved.empty()) << moved;
}

TEST(Determinism, AStateThatMovedIsReportedByTheNumbersThatMoved) {
    StateSnapshot stored;
    stored.add("car position", {1, 2, 3});
    stored.add("store Total_Coin", 50);
    testing::TempDir dir;
    const std::filesystem::path file = dir.path() / "state.json";
    // The stream is a temporary, destroyed at the end of the statement, so the file is flushed and
    // closed before compareWithStored reads it. Vector entries are stored per component, with .x,
    // .y and .z added to the name; a single number keeps its name as it is.
    std::ofstream(file) << R"({"digest": ")" << stored.digest()
                        << R"(", "state": {"car position.x": "1.00000",
        "car position.y": "2.00000", "car position.z": "3.00000", "store Total_Coin": "50.00000"}})";
    EXPECT_EQ(testing::compareWithStored(stored, file, "The drive"), "");

    StateSnapshot now;
    now.add("car position", {1, 2.5, 3.000001});  // the last one rounds to what was stored
    now.add("store Total_Coin", 50);
    // Has no entry in the file, so the report must show it as "(absent)" on the stored side.
    now.add("store Current_Car", 1);
    const std::string moved = testing::compareWithStored(now, file, "The drive");
    EXPECT_NE(moved.find("The drive ended in another state"), std::string::npos) << moved;
    EXPECT_NE(moved.find("car position.y: 2.00000 -> 2.50000"), std::string::npos) << moved;
    EXPECT_NE(moved.find("store Current_Car: (absent) -> 1.00000"), std::string::npos) << moved;
    EXPECT_EQ(moved.find("car position.x"), std::string::npos)
        << "unchanged numbers are not listed: " << moved;
    // 3.000001 becomes 3.00000 at five decimals, the same text as stored, so z must not be listed.
    EXPECT_EQ(moved.find("car position.z"), std::string::npos) << moved;
    EXPECT_NE(moved.find("scripts/update-digests"), std::string::npos) << moved;
}

}  // namespace
}  // namespace greenlight
