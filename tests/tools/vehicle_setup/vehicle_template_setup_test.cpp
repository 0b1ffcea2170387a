// The suspension setup run over content files: the changed values are written into the
// file's text with everything else kept, a second run finds nothing to do, vehicles of
// prefab instances are left to their prefab, and the game's own car template is set up.

#include "vehicle_setup/vehicle_template_setup.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "content_edit/json_text_edit.hpp"
#include "engine/audio/register_audio.hpp"
#include "engine/core/reflection.hpp"
#include "engine/core/scene.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/configurable_joint.hpp"
#include "engine/physics/register_physics.hpp"
#include "engine/render/scene/register_render.hpp"
#include "support/temp_dir.hpp"
#include "vehicle/car_controller.hpp"
#include "vehicle/register_vehicle.hpp"
#include "vehicle/suspension_setup.hpp"

namespace greenlight {
namespace {

// A car with two wheels whose joints disagree with its controller in every way a file
// can: a wrong drive, no limit, no fields at all; and no maxRayLength.
constexpr const char* kUnsetCar = R"({
  // two-wheeled test car
  "name": "test_car",
  "objects": [
    {"id": "body", "components": [
      {"type": "RigidBody"},
      {"type": "carController", "fields": {
        "suspensionForce": 25000, "suspensionDamper": 1500, "SuspensionDistance": 0.25,
        "groundCheck": "groundCheck", "TurnTires": ["pivot_0"], "TireMeshes": ["mesh_0", "mesh_1"]}}
    ]},
    {"id": "groundCheck", "parent": "body", "transform": {"position": [0, -0.25, 0]}},
    {"id": "Wheels", "parent": "body"},
    {"id": "wheel_0", "parent": "Wheels", "transform": {"position": [0, -0.5, 1]}, "components": [
      {"type": "RigidBody"},
      {"type": "SphereCollider", "fields": {"radius": 0.25}},
      {"type": "ConfigurableJoint", "fields": {"connectedBody": "body", /* soft */ "yDrive": {"positionSpring": 100, "positionDamper": 10}}}
    ]},
    {"id": "pivot_0", "parent": "wheel_0"},
    {"id": "mesh_0", "parent": "pivot_0"},
    {"id": "wheel_1", "parent": "Wheels", "transform": {"position": [0, -0.5, -1]}, "components": [
      {"type": "RigidBody"},
      {"type": "ConfigurableJoint"}
    ]},
    {"id": "pivot_1", "parent": "wheel_1"},
    {"id": "mesh_1", "parent": "pivot_1"}
  ]
}
)";

// Replaces the first occurrence only. When `from` is not there the test is marked as failed but
// runs on with the text unchanged, since ASSERT macros cannot be used in a function that returns a
// value.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

// A stream does not create directories, so they are made first. Binary mode keeps line ends as
// they are for the exact comparisons, and the temporary stream closes at the end of the statement,
// so the file is complete when the function returns.
void writeFile(const std::filesystem::path& file, const std::string& text) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

std::string readFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Gives each test a content directory of its own with kUnsetCar in it, so a test may rewrite the
// car without touching another's.
class VehicleTemplate : public ::testing::Test {
protected:
    // The component types have to be known before a test loads files that name them. This runs
    // before every test, so the registrations are repeated within one process.
    void SetUp() override {
        registerPhysicsTypes(ComponentRegistry::global());
        registerAudioTypes(ComponentRegistry::global());
        registerRenderTypes(ComponentRegistry::global());
        registerVehicleTypes(ComponentRegistry::global());
        writeFile(carFile, kUnsetCar);
    }

    // Must be declared before carFile, whose initializer uses it: members are initialized in the
    // order of their declaration.
    testing::TempDir dir;
    std::filesystem::path carFile = dir / "prefabs" / "test_car.json";
};

TEST_F(VehicleTemplate, WritesOnlyTheValuesTheSetupChanges) {
    const ContentLibrary content(dir.path());
    auto setup = setUpVehicleTemplate(content, carFile);
    ASSERT_TRUE(setup) << setup.error().describe();
    // front() is evaluated only when the check fails, so it is not called on an empty list.
    EXPECT_TRUE(setup.value().problems.empty()) << setup.value().problems.front().describe();

    // Computed from the heights in kUnsetCar, groundCheck at -0.25 and the wheels at -0.5, and
    // printed through the content editor's own number style, so that the text can match digit for
    // digit.
    const std::string ray = inlineJson(floatJson(groundRayLength(0.25f, -0.25f, 0, -0.5f)));
    // Built from the original by replacement, so everything outside the replaced pieces, comments
    // and layout included, must come back byte for byte.
    std::string expected = kUnsetCar;
    expected = replaced(expected, R"("TireMeshes": ["mesh_0", "mesh_1"]})",
                        R"("TireMeshes": ["mesh_0", "mesh_1"], "maxRayLength": )" + ray + "}");
    // The joint takes its numbers from the controller: suspensionForce 25000 becomes the spring,
    // suspensionDamper 1500 the damper and SuspensionDistance 0.25 the limit. Existing numbers are
    // replaced in place, while the missing linearLimit goes after the last member.
    expected = replaced(
        expected, R"("yDrive": {"positionSpring": 100, "positionDamper": 10}})",
        R"("yDrive": {"positionSpring": 25000, "positionDamper": 1500}, "linearLimit": {"limit": 0.25}})");
    // The second joint has no "fields" at all, so the whole object is added with the same values.
    expected = replaced(expected, R"({"type": "ConfigurableJoint"})",
                        R"({"type": "ConfigurableJoint", "fields": {"yDrive": {"positionSpring": 25000, )"
                        R"("positionDamper": 1500}, "linearLimit": {"limit": 0.25}}})");
    EXPECT_EQ(setup.value().text, expected);
    // 1 + 2 * 3 = 7.
    EXPECT_EQ(setup.value().changes.size(), 7u);  // maxRayLength, then three values of each joint
    EXPECT_EQ(readFile(carFile), kUnsetCar) << "the file itself is the caller's to write";
}

TEST_F(VehicleTemplate, TheWrittenFileLoadsSetUpAndNeedsNothingMore) {
    {
        // This library ends with the block; the prefab below is loaded through one created after
        // the file was rewritten.
        const ContentLibrary content(dir.path());
        auto setup = setUpVehicleTemplate(content, carFile);
        ASSERT_TRUE(setup) << setup.error().describe();
        writeFile(carFile, setup.value().text);
    }
    const ContentLibrary content(dir.path());
    auto prefab = content.prefab("test_car");
    ASSERT_TRUE(prefab) << prefab.error().describe();
    Scene scene;
    SceneObject& car = scene.instantiate(*prefab.value(), Vec3::zero(), Quat::identity());
    const auto joints = car.getComponentsInChildren<ConfigurableJoint>(true);
    ASSERT_EQ(joints.size(), 2u);
    for (const ConfigurableJoint* joint : joints) {
        EXPECT_EQ(joint->yDrive.positionSpring, 25000);
        EXPECT_EQ(joint->yDrive.positionDamper, 1500);
        // 0.25 has an exact binary form, so equality is fine here; 0.55 below has none and gets a
        // tolerance.
        EXPECT_EQ(joint->linearLimit.limit, 0.25f);
    }
    EXPECT_NEAR(car.getComponent<carController>()->maxRayLength, 0.55f, 1e-6f);

    auto again = setUpVehicleTemplate(content, carFile);
    ASSERT_TRUE(again) << again.error().describe();
    // A second run has to be a no-op, or each run over the content would rewrite the file.
    EXPECT_FALSE(again.value().changed());
    EXPECT_EQ(again.value().text, readFile(carFile));
}

TEST_F(VehicleTemplate, AnInstanceThatDisagreesIsReportedNotPatched) {
    {
        // The prefab is set up first, so that the override in the level is the only thing left to
        // disagree.
        const ContentLibrary content(dir.path());
        auto setup = setUpVehicleTemplate(content, carFile);
        ASSERT_TRUE(setup) << setup.error().describe();
        writeFile(carFile, setup.value().text);
    }
    // Both cars come from the same prefab. "plain" agrees with it and must not be reported, while
    // "stiff" raises a conflict by changing its controller's force to 9000 with the joints still
    // at 25000.
    const std::string level = R"({"objects": [
      {"id": "plain", "prefab": "test_car"},
      {"id": "stiff", "prefab": "test_car", "transform": {"position": [5, 0, 0]},
       "overrides": {"body": {"components": {"carController": {"suspensionForce": 9000}}}}}
    ]})";
    const auto levelFile = dir / "scenes" / "level.json";
    writeFile(levelFile, level);

    const ContentLibrary content(dir.path());
    auto setup = setUpVehicleTemplate(content, levelFile);
    ASSERT_TRUE(setup) << setup.error().describe();
    // The joints' values live in the prefab's file, not in the level, so the level's text must
    // come back untouched.
    EXPECT_FALSE(setup.value().changed());
    EXPECT_EQ(setup.value().text, level);
    ASSERT_EQ(setup.value().problems.size(), 2u) << "one for each of the stiff car's joints";
    // Each message has to lead to the place: the file, the instance, the value with its old and
    // new number, and where to make the change.
    for (const ContentError& problem : setup.value().problems) {
        const std::string text = problem.describe();
        EXPECT_NE(text.find("level.json"), std::string::npos) << text;
        EXPECT_NE(text.find("'stiff'"), std::string::npos) << text;
        EXPECT_NE(text.find("positionSpring 25000 -> 9000"), std::string::npos) << text;
        EXPECT_NE(text.find("set the vehicle up in its prefab"), std::string::npos) << text;
    }
}

TEST_F(VehicleTemplate, AFileThatDoesNotLoadIsAnErrorNamingIt) {
    // A string where the field needs a number makes the load fail, so there is no setup result,
    // only an error that names the file and the field.
    writeFile(carFile, replaced(kUnsetCar, R"("suspensionForce": 25000)", R"("suspensionForce": "stiff")"));
    const ContentLibrary content(dir.path());
    auto setup = setUpVehicleTemplate(content, carFile);
    ASSERT_FALSE(setup);
    const std::string text = setup.error().describe();
    EXPECT_NE(text.find("test_car.json"), std::string::npos) << text;
    EXPECT_NE(text.find("suspensionForce"), std::string::npos) << text;

    // A file that does not exist is reported in the same way, as an error naming it, and not as an
    // exception.
    auto missing = setUpVehicleTemplate(content, dir / "prefabs" / "none.json");
    ASSERT_FALSE(missing);
    EXPECT_NE(missing.error().describe().find("none.json"), std::string::npos);
}

// A four-wheeled car whose wheels sit where its VehicleEditor will not leave them, and
// whose References is switched off, as a designer leaves it to have the editor work.
std::string editedCar(bool referencesEnabled) {
    std::string wheels;
    int i = 0;
    for (const char* w : {"FL", "FR", "RL", "RR"}) {
        // The number follows the order of the list, FL 0 to RR 3, so the pivot_0 and pivot_1
        // listed in TurnTires belong to wheelFL and wheelFR.
        const std::string n = std::to_string(i++);
        // Each piece starts with a comma because it is appended after the Wheels object in the
        // array. All four wheels get the same position, so a layout that did not run shows at
        // once.
        wheels += R"(,
    {"id": "wheel)" +
                  std::string(w) +
                  R"(", "parent": "Wheels", "transform": {"position": [0.5, 0, 0.5]}, "components": [
      {"type": "RigidBody"}, {"type": "SphereCollider", "fields": {"radius": 0.3}},
      {"type": "ConfigurableJoint", "fields": {"connectedBody": "body"}}]},
    {"id": "pivot_)" +
                  n + R"(", "parent": "wheel)" + w + R"("},
    {"id": "mesh_)" +
                  n + R"(", "parent": "pivot_)" + n + R"("})";
    }
    // The sources of a value differ on purpose, so a test can see which one won: the editor has a
    // spring of 40000 against the controller's 25000, and a wheel radius of 0.4 against 0.3 in the
    // colliders.
    return R"({
  "name": "edited_car",
  "objects": [
    {"id": "body", "components": [
      {"type": "RigidBody"},
      {"type": "carController", "fields": {
        "suspensionForce": 25000, "suspensionDamper": 1500, "SuspensionDistance": 0.25, "groundCheck": "groundCheck",
        "TurnTires": ["pivot_0", "pivot_1"], "TireMeshes": ["mesh_0", "mesh_1", "mesh_2", "mesh_3"]}},
      {"type": "VehicleEditor", "fields": {"wheelRadious": 0.4, "GapBetweenWheels": 0.9, "SuspentionForce": 40000}},
      {"type": "References", "enabled": )" +
           std::string(referencesEnabled ? "true" : "false") + R"(, "fields": {"GroundRayPt": "groundCheck",
        "wheels": "Wheels", "wheelFL": "wheelFL", "wheelFR": "wheelFR", "wheelRL": "wheelRL", "wheelRR": "wheelRR"}}
    ]},
    {"id": "groundCheck", "parent": "body", "transform": {"position": [0, -0.2, 0]}},
    {"id": "Wheels", "parent": "body"})" +
           wheels + R"(
  ]
}
)";
}

TEST_F(VehicleTemplate, AWheelEditorLaysTheWheelsOutAndWinsOverTheSuspensionSetup) {
    const auto file = dir / "prefabs" / "edited_car.json";
    writeFile(file, editedCar(false));
    {
        const ContentLibrary content(dir.path());
        auto setup = setUpVehicleTemplate(content, file);
        ASSERT_TRUE(setup) << setup.error().describe();
        // Reports each problem as a failure of its own, so that one run shows them all.
        for (const ContentError& problem : setup.value().problems) ADD_FAILURE() << problem.describe();
        writeFile(file, setup.value().text);
    }
    const ContentLibrary content(dir.path());
    auto prefab = content.prefab("edited_car");
    ASSERT_TRUE(prefab) << prefab.error().describe();
    Scene scene;
    SceneObject& car = scene.instantiate(*prefab.value(), Vec3::zero(), Quat::identity());
    // The wheels move out to 0.9 on either side, the editor's GapBetweenWheels. The height of -0.5
    // and the 1.5 along z are not in the file's fields.
    EXPECT_EQ(scene.findAny("Wheels")->transform().localPosition(), (Vec3{0, -0.5f, 0}));
    EXPECT_EQ(scene.findAny("wheelRL")->transform().localPosition(), (Vec3{-0.9f, 0, -1.5f}));
    EXPECT_EQ(scene.findAny("wheelFR")->transform().localPosition(), (Vec3{0.9f, 0, 1.5f}));
    // The joints end up with values from both sources: the drive comes from the editor and the
    // limit from the controller's SuspensionDistance. The damper of 100 is not written in the
    // file, and it must win over the controller's 1500.
    for (const ConfigurableJoint* joint : car.getComponentsInChildren<ConfigurableJoint>(true)) {
        EXPECT_EQ(joint->yDrive.positionSpring, 40000) << "the editor's spring";
        EXPECT_EQ(joint->yDrive.positionDamper, 100) << "the editor's damper";
        EXPECT_EQ(joint->linearLimit.limit, 0.25f) << "the controller's limit";
    }
    // The colliders start at 0.3 and must follow the editor's wheelRadious.
    for (const SphereCollider* sphere : car.getComponentsInChildren<SphereCollider>(true))
        EXPECT_EQ(sphere->radius, 0.4f);
    // From groundCheck at -0.2, 0.1 below a wheel of 0.4 under a container at -0.5.
    EXPECT_NEAR(car.getComponent<carController>()->maxRayLength, 0.4f + 0.1f + (-0.2f + 0.5f), 1e-6f);

    // The editor and the suspension setup both write to the joints. A second run without changes
    // shows that they settle and do not keep undoing each other's values.
    auto again = setUpVehicleTemplate(content, file);
    ASSERT_TRUE(again) << again.error().describe();
    EXPECT_FALSE(again.value().changed()) << again.value().changes.front();
}

TEST_F(VehicleTemplate, ReferencesSwitchedOnHoldTheEditorOff) {
    const auto file = dir / "prefabs" / "edited_car.json";
    // The same car as in the test above except for this switch, so any difference in the result
    // comes from it.
    writeFile(file, editedCar(true));
    const ContentLibrary content(dir.path());
    auto setup = setUpVehicleTemplate(content, file);
    ASSERT_TRUE(setup) << setup.error().describe();
    // None of the editor's marks may appear: no moved object, no new radius, no spring of 40000.
    // The joints have no yDrive in the file, hence the 0 as the old value.
    for (const std::string& change : setup.value().changes) {
        EXPECT_EQ(change.find("Transform"), std::string::npos) << change;
        EXPECT_EQ(change.find("radius"), std::string::npos) << change;
        EXPECT_EQ(change.find("positionSpring 0 -> 40000"), std::string::npos) << change;
    }
    // The ordinary setup still runs and takes the spring from the controller.
    EXPECT_NE(setup.value().text.find(R"("positionSpring": 25000)"), std::string::npos);
}

// Runs over the game's real content and only reads it. A change still to be made counts as a
// failure, so when the car's suspension values are edited, the setup's result has to be written to
// the file as well.
TEST_F(VehicleTemplate, TheArcadeCarIsSetUp) {
    const ContentLibrary content(GREENLIGHT_CONTENT_DIR);
    const auto file = std::filesystem::path(GREENLIGHT_CONTENT_DIR) / "prefabs" / "arcade_car.json";
    auto setup = setUpVehicleTemplate(content, file);
    ASSERT_TRUE(setup) << setup.error().describe();
    for (const ContentError& problem : setup.value().problems) ADD_FAILURE() << problem.describe();
    for (const std::string& change : setup.value().changes) ADD_FAILURE() << "not set up: " << change;
}

}  // namespace
}  // namespace greenlight
