/*
 * Checks rotation maths, the transform hierarchy and the layer-name lookup by setting values and
 * reading them back. Vectors, quaternions and Euler angles each have a comparison helper, because
 * equal rotations can be written with different numbers. The hierarchy tests share a fixture whose
 * scene makes the objects; they set local values on parents and children and compare world values
 * with results worked out by hand. The longest one changes a chain of objects step by step and
 * compares the world pose a transform keeps with one recomputed from the local values.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/core/object.hpp"
#include "engine/core/random.hpp"
#include "engine/core/scene.hpp"
#include "scene_fixture.hpp"

namespace greenlight::testing {
namespace {

constexpr float kTol = 1e-4f;

void expectNear(Vec3 actual, Vec3 expected, float tol = kTol) {
    EXPECT_NEAR(actual.x, expected.x, tol);
    EXPECT_NEAR(actual.y, expected.y, tol);
    EXPECT_NEAR(actual.z, expected.z, tol);
}

// Two rotations are the same when they move every axis alike (q and -q included).
void expectSameRotation(Quat actual, Quat expected, float tol = kTol) {
    // Rotating a vector uses the quaternion twice, so a flipped sign cancels out here, where
    // comparing x, y, z and w directly would fail.
    for (Vec3 axis : {Vec3::right(), Vec3::up(), Vec3::forward()})
        expectNear(actual * axis, expected * axis, tol);
}

// Angles in [0, 360), compared across the wrap (359.999 is close to 0).
void expectAngles(Vec3 actual, Vec3 expected, float tol = 1e-2f) {
    for (int i = 0; i < 3; ++i) {
        // The range has to be checked separately, because the distance below ignores whole turns:
        // -2 against 358 gives d = 360, and min(360, 0) is 0.
        EXPECT_GE(actual[i], 0.0f) << "axis " << i;
        EXPECT_LT(actual[i], 360.0f) << "axis " << i;
        float d = std::fabs(actual[i] - expected[i]);
        // The shorter way round the circle counts: 359.999 against 0 gives d = 359.999, and 360 -
        // d is 0.001.
        EXPECT_LT(std::min(d, 360.0f - d), tol) << "axis " << i << ": " << actual[i] << " vs " << expected[i];
    }
}

TEST(RotationTest, PositiveTurnAboutUpTurnsForwardToTheRight) {
    expectNear(Quat::angleAxis(90, Vec3::up()) * Vec3::forward(), Vec3::right());
    expectNear(Quat::euler(0, 90, 0).forward(), Vec3::right());
    expectNear(Quat::euler(90, 0, 0).forward(), Vec3::down());  // positive x tips the nose down
}

TEST(RotationTest, EulerAppliesZThenXThenY) {
    // z: right→up; x: up→forward; y: forward→right. Any other order lands elsewhere.
    Quat q = Quat::euler(90, 90, 90);
    // Traced through the three turns: right goes up, then forward, then back to right. Up goes
    // left, is untouched by x, and ends forward. Forward is untouched by z, goes down, and is
    // untouched by y.
    expectNear(q * Vec3::right(), Vec3::right());
    expectNear(q * Vec3::up(), Vec3::forward());
    expectNear(q * Vec3::forward(), Vec3::down());
}

// One row of the table: the degrees given to Quat::euler, and the degrees eulerAngles should
// return for that rotation.
struct EulerCase {
    Vec3 set;
    Vec3 read;
};

class EulerReadBackTest : public ::testing::TestWithParam<EulerCase> {};

// Two checks are needed: the first pins which of the equivalent spellings is returned, the second
// shows that this spelling still means the rotation that was set.
TEST_P(EulerReadBackTest, ReadsBackInRangeAndRebuildsTheSameRotation) {
    const EulerCase& c = GetParam();
    Quat q = Quat::euler(c.set);
    Vec3 read = q.eulerAngles();
    expectAngles(read, c.read);
    expectSameRotation(Quat::euler(read), q);
}

// Whole turns drop out, so 720.5 reads 0.5, and negative angles wrap, so -2 reads 358. The x angle
// reads back within 90 degrees of level, on either side: -30 becomes 330, while 120 is respelled
// as 60 with y and z turned by 180.
INSTANTIATE_TEST_SUITE_P(
    Table, EulerReadBackTest,
    ::testing::Values(EulerCase{{0, 0, 0}, {0, 0, 0}}, EulerCase{{10, 20, 30}, {10, 20, 30}},
                      EulerCase{{0, 0, -2}, {0, 0, 358}}, EulerCase{{-30, 0, 0}, {330, 0, 0}},
                      EulerCase{{0, -90, 0}, {0, 270, 0}}, EulerCase{{0, 360, 0}, {0, 0, 0}},
                      EulerCase{{0, 720.5f, 0}, {0, 0.5f, 0}}, EulerCase{{0, -0.001f, 0}, {0, 359.999f, 0}},
                      EulerCase{{359.99f, 0, 0}, {359.99f, 0, 0}}, EulerCase{{45, 200, 300}, {45, 200, 300}},
                      // Close to straight down and up, where a plain asin loses a tenth of a degree.
                      EulerCase{{89.9f, 10, 20}, {89.9f, 10, 20}},
                      EulerCase{{-89.9f, 30, 40}, {270.1f, 30, 40}},
                      // Past 90 the same rotation has a second spelling, read back the canonical one.
                      EulerCase{{120, 0, 0}, {60, 180, 180}}));

// At 90 degrees of x the y and z turns share one axis, so only their combination is fixed and 30
// and 25 need not come back as set. The test therefore compares the rebuilt rotation and not the
// three angles.
TEST(RotationTest, GimbalLockStillRebuildsTheRotation) {
    for (float x : {90.0f, -90.0f, 89.97f, -89.99f}) {
        Quat q = Quat::euler(x, 30, 25);
        Vec3 read = q.eulerAngles();
        // The absolute sine treats 90 and 270 alike; which way the nose tips is left to the
        // rotation check below. The sine is nearly flat here, so 1e-4 admits about 0.8 degrees
        // either side of vertical.
        EXPECT_NEAR(std::fabs(std::sin(read.x * kDegToRad)), std::fabs(std::sin(x * kDegToRad)), 1e-4f);
        expectSameRotation(Quat::euler(read), q, 1e-3f);
    }
}

TEST(RotationTest, RandomRotationsRoundTripThroughEulerAngles) {
    // A fixed seed, so that a failing draw can be met again on the next run.
    seedRandom(17);
    for (int i = 0; i < 2000; ++i) {
        // The range covers several turns and x far past 90, where the angles read back differ from
        // those drawn; only the rotations can be compared.
        Quat q = Quat::euler(randomRange(-720.0f, 720.0f), randomRange(-720.0f, 720.0f),
                             randomRange(-720.0f, 720.0f));
        expectSameRotation(Quat::euler(q.eulerAngles()), q, 1e-3f);
    }
}

TEST(RotationTest, LookRotationFacesTheDirectionWithUpLeaningUp) {
    expectAngles(Quat::lookRotation({1, 0, 0}).eulerAngles(), {0, 90, 0});
    expectAngles(Quat::lookRotation({0, 0, -1}).eulerAngles(), {0, 180, 0});
    // Looking down and ahead equally is a positive x of 45, in line with positive x tipping the
    // nose down.
    expectAngles(Quat::lookRotation({0, -1, 1}).eulerAngles(), {45, 0, 0});
    // The last two directions are parallel to the up axis, which then cannot decide the roll. For
    // them the test asks only for the right forward and an up at right angles to it.
    for (Vec3 dir : {Vec3{3, 1, -2}, Vec3{-0.2f, -5, 0.1f}, Vec3{0, 1, 0}, Vec3{0, -1, 0}}) {
        Quat q = Quat::lookRotation(dir);
        expectNear(q.forward(), dir.normalized());
        EXPECT_NEAR(dot(q.up(), q.forward()), 0.0f, kTol);
        // Near vertical the up axis lies almost flat, so its sign says little. {-0.2, -5, 0.1}
        // normalises to a y of about -0.999 and is skipped; {3, 1, -2}, with about 0.27, is
        // checked.
        if (std::fabs(dir.normalized().y) < 0.99f) {
            EXPECT_GT(q.up().y, 0.0f);
        }
    }
    // A tilted up vector rolls the rotation about its forward axis.
    expectNear(Quat::lookRotation(Vec3::forward(), Vec3::right()).up(), Vec3::right());
}

TEST(RotationTest, SlerpTakesTheShortWayAtConstantRate) {
    Quat a = Quat::identity();
    Quat b = Quat::angleAxis(90, Vec3::up());
    expectSameRotation(Quat::slerp(a, b, 0.5f), Quat::angleAxis(45, Vec3::up()));
    // The quarter point is what tests the constant rate: a normalised straight blend agrees at the
    // half but gives about 21.6 degrees here, not 22.5.
    expectSameRotation(Quat::slerp(a, b, 0.25f), Quat::angleAxis(22.5f, Vec3::up()));
    expectSameRotation(Quat::slerp(a, b, 0), a);
    expectSameRotation(Quat::slerp(a, b, 1), b);
    expectSameRotation(Quat::slerp(a, b, 2), b);  // clamped
    Quat negB{-b.x, -b.y, -b.z, -b.w};            // the same rotation, other hemisphere
    // Without a flip to the nearer hemisphere the path would be the 270 degree way round, and its
    // middle would be -135 degrees about up.
    expectSameRotation(Quat::slerp(a, negB, 0.5f), Quat::angleAxis(45, Vec3::up()));
}

// Each test gets a fresh scene, which holds the objects it makes.
class TransformTest : public ::testing::Test {
protected:
    Scene scene;
    // Without a parent the object becomes a root of the scene. Tests hold the returned reference
    // while making more objects, so creating one must not move the transforms made earlier.
    Transform& make(const char* name, Transform* parent = nullptr) {
        return scene.createObject(name, parent).transform();
    }
};

TEST_F(TransformTest, WorldPoseComposesThroughParents) {
    Transform& parent = make("Parent");
    parent.setLocalPosition({1, 2, 3});
    parent.setLocalEulerAngles({0, 90, 0});
    parent.setLocalScale({2, 2, 2});
    Transform& child = make("Child", &parent);
    child.setLocalPosition({1, 0, 0});
    child.setLocalEulerAngles({0, 90, 0});
    child.setLocalScale({0.5f, 1, 1});
    Transform& grandchild = make("Grandchild", &child);
    grandchild.setLocalPosition({0, 0, 1});

    expectNear(child.position(), {1, 2, 1});  // parent's +x is world -z, scaled by 2
    expectSameRotation(child.rotation(), Quat::euler(0, 180, 0));
    // Scales multiply per axis down the chain: 0.5 * 2 in x, 1 * 2 in y and z.
    expectNear(child.lossyScale(), {1, 2, 2});
    expectAngles(child.eulerAngles(), {0, 180, 0});
    // The grandchild sits one unit along the child's forward (world -z), scaled by 2.
    expectNear(grandchild.position(), {1, 2, -1});
    expectNear(grandchild.forward(), {0, 0, -1});

    Vec3 p{0.3f, -2, 5};
    // The way back has to undo three levels of position, turn and uneven scale in reverse order.
    expectNear(grandchild.inverseTransformPoint(grandchild.transformPoint(p)), p);
    // The x scales 0.5 and 2 cancel to 1, and the turn of 180 degrees flips the sign.
    expectNear(child.transformVector({1, 0, 0}), {-1, 0, 0});  // rotation and scale, no translation
    expectNear(child.inverseTransformDirection(child.transformDirection({0, 1, 1})), {0, 1, 1});
}

// The world rotation worked out from the locals on every read, as it was before the
// transform kept it between reads.
Quat rotationThroughParents(const Transform& t) {
    // The grouping and the normalising at each level matter down to the last bit, since the result
    // is compared with EXPECT_EQ.
    return t.parent() ? (rotationThroughParents(*t.parent()) * t.localRotation()).normalized()
                      : t.localRotation();
}

Vec3 scaleThroughParents(const Transform& t) {
    return t.parent() ? scale(scaleThroughParents(*t.parent()), t.localScale()) : t.localScale();
}

// Root, Arm, Hand and Finger form one chain and Other stands apart. Before each step the poses are
// read so that there is something to go stale; after it, each kept value must equal the one worked
// out from the locals.
TEST_F(TransformTest, AKeptWorldPoseFollowsEveryMoveTurnAndScaleAboveIt) {
    Transform& root = make("Root");
    Transform& arm = make("Arm", &root);
    Transform& hand = make("Hand", &arm);
    Transform& finger = make("Finger", &hand);
    Transform& other = make("Other");
    other.setLocalPosition({-3, 1, 2});
    other.setLocalEulerAngles({0, 0, 30});
    arm.setLocalPosition({1, 0, 0});
    hand.setLocalPosition({0, 2, 0});
    finger.setLocalPosition({0, 0, 0.5f});
    finger.setLocalEulerAngles({5, 0, 0});

    struct Step {
        // Used as the trace text and also as a key: the loop finds the one step that moves Other
        // by comparing this string, so both places must change together.
        const char* what;
        std::function<void()> change;
    };
    // The order matters, as each step starts from what the last one left. Moving Other shifts the
    // finger only because the step before it hung the hand there, and the last turn of the root
    // reaches the finger only because the hand went back under the arm.
    const Step steps[] = {
        {"the root moves",
         [&] {
             root.setLocalPosition({4, 0, -1});
         }},
        {"the root moves again before anything below is read",
         [&] {
             root.translate({1, 1, 1});
         }},
        {"the root turns",
         [&] {
             root.setLocalEulerAngles({0, 90, 0});
         }},
        {"the root turns again",
         [&] {
             root.rotate({0, 10, 0});
         }},
        {"the root grows",
         [&] {
             root.setLocalScale({2, 2, 2});
         }},
        {"a middle one turns in its parent",
         [&] {
             arm.setLocalEulerAngles({20, 0, 0});
         }},
        {"a middle one moves in the world",
         [&] {
             arm.setPosition({7, 3, 1});
         }},
        {"a middle one is turned in the world", [&] { hand.setRotation(Quat::euler(0, 0, 45)); }},
        {"a middle one turns about a point",
         [&] {
             hand.rotateAround({0, 0, 0}, {0, 1, 0}, 30);
         }},
        {"a middle one looks somewhere",
         [&] {
             hand.lookAt({10, 0, 10});
         }},
        {"a middle one shrinks",
         [&] {
             hand.setLocalScale({0.5f, 1, 1});
         }},
        {"the finger itself moves",
         [&] {
             finger.setLocalPosition({1, 0, 0});
         }},
        {"the finger itself turns",
         [&] {
             finger.rotate({0, 0, 15}, Space::World);
         }},
        {"a middle one moves under a turned root", [&] { hand.setParent(&other, false); }},
        {"that root moves and turns",
         [&] {
             other.setLocalPosition({0, -5, 0});
             other.setLocalEulerAngles({40, 0, 30});
         }},
        {"the hand becomes a root", [&] { hand.setParent(nullptr, false); }},
        {"and goes back, keeping its pose", [&] { hand.setParent(&arm); }},
        {"the root turns once more",
         [&] {
             root.setLocalEulerAngles({0, -60, 10});
         }},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        (void)finger.position();  // kept now, and so everything above it
        (void)finger.rotation();
        (void)finger.lossyScale();
        (void)arm.rotation();
        // Taken just before the change. The finger's version has to grow even when only an
        // ancestor was touched, so that a stored version shows the pose is out of date.
        const std::uint64_t fingerVersion = finger.poseVersion(), otherVersion = other.poseVersion();
        step.change();
        EXPECT_GT(finger.poseVersion(), fingerVersion) << "every step moves the finger in the world";
        // Compares two truths, so it fails both ways: when Other moves and keeps its version, and
        // when its version changes in another step, such as the hand being hung under it.
        EXPECT_EQ(other.poseVersion() != otherVersion,
                  std::string_view(step.what) == "that root moves and turns")
            << "the other root moves only when it is moved";
        // Deepest first, so the finger is asked for its pose before the test has read the hand's
        // or the arm's since the change.
        for (const Transform* t : {&finger, &hand, &arm}) {
            // Exact equality, here and below, requires the kept value and the fresh one to come
            // from the same operations in the same order; a tolerance could let a slightly stale
            // value pass.
            const Vec3 keptScale = t->lossyScale(), freshScale = scaleThroughParents(*t);
            EXPECT_EQ(keptScale.x, freshScale.x) << t->object().name();
            EXPECT_EQ(keptScale.y, freshScale.y) << t->object().name();
            EXPECT_EQ(keptScale.z, freshScale.z) << t->object().name();
            // transformPoint keeps nothing: the position worked out afresh through the parents.
            const Vec3 kept = t->position();
            const Vec3 fresh =
                t->parent() ? t->parent()->transformPoint(t->localPosition()) : t->localPosition();
            EXPECT_EQ(kept.x, fresh.x) << t->object().name();
            EXPECT_EQ(kept.y, fresh.y) << t->object().name();
            EXPECT_EQ(kept.z, fresh.z) << t->object().name();
            const Quat keptTurn = t->rotation(), freshTurn = rotationThroughParents(*t);
            EXPECT_EQ(keptTurn.x, freshTurn.x) << t->object().name();
            EXPECT_EQ(keptTurn.y, freshTurn.y) << t->object().name();
            EXPECT_EQ(keptTurn.z, freshTurn.z) << t->object().name();
            EXPECT_EQ(keptTurn.w, freshTurn.w) << t->object().name();
        }
    }
}

TEST_F(TransformTest, WorldSettersSolveForTheLocalPose) {
    Transform& parent = make("Parent");
    parent.setLocalPosition({5, 0, 0});
    parent.setLocalEulerAngles({0, 90, 0});
    parent.setLocalScale({2, 2, 2});
    Transform& child = make("Child", &parent);

    // The offset from the parent is {0, 0, -4}. World -z is the parent's +x, which makes {4, 0,
    // 0}, and dividing by the scale of 2 leaves {2, 0, 0}.
    child.setPosition({5, 0, -4});
    expectNear(child.localPosition(), {2, 0, 0});
    expectNear(child.position(), {5, 0, -4});
    // To face along the world axes under a parent turned by 90, the child needs a local turn of
    // -90, read back as 270.
    child.setRotation(Quat::identity());
    expectAngles(child.localEulerAngles(), {0, 270, 0});
    expectSameRotation(child.rotation(), Quat::identity());
    child.setEulerAngles({0, 0, -2});
    expectAngles(child.eulerAngles(), {0, 0, 358});
}

TEST_F(TransformTest, SetParentKeepsTheWorldPoseUnlessAskedNotTo) {
    Transform& parent = make("Parent");
    parent.setLocalPosition({0, 10, 0});
    parent.setLocalEulerAngles({0, 45, 0});
    parent.setLocalScale({2, 2, 2});
    Transform& object = make("Object");
    object.setLocalPosition({3, 0, 0});
    object.setLocalEulerAngles({10, 0, 0});

    // By default the world pose stays and the local one is solved again; a local scale of 0.5 has
    // to cancel the parent's 2 for the scale check below.
    object.setParent(&parent);
    expectNear(object.position(), {3, 0, 0});
    expectAngles(object.eulerAngles(), {10, 0, 0});
    expectNear(object.lossyScale(), {1, 1, 1});
    EXPECT_EQ(object.parent(), &parent);
    EXPECT_EQ(parent.childCount(), 1u);

    object.setParent(nullptr);
    expectNear(object.position(), {3, 0, 0});
    EXPECT_TRUE(parent.children().empty());

    // With false the local values stay and the object jumps: {3, 0, 0} doubled, turned by 45 and
    // raised by 10 lands near {4.24, 10, -4.24}.
    object.setParent(&parent, false);
    expectNear(object.localPosition(), {3, 0, 0});
    expectNear(object.position(), parent.transformPoint({3, 0, 0}));
}

TEST_F(TransformTest, SetParentRefusesToMakeACycle) {
    // Made before the refused calls, so that it catches the errors they log.
    LogCapture log;
    Transform& a = make("A");
    Transform& b = make("B", &a);
    // Both calls would close a loop, one through the child and one directly on itself. Each logs
    // one error and leaves the existing links as they were.
    a.setParent(&b);
    a.setParent(&a);
    EXPECT_EQ(a.parent(), nullptr);
    EXPECT_EQ(log.count(LogLevel::Error), 2);
    EXPECT_TRUE(b.isChildOf(a));
    EXPECT_FALSE(a.isChildOf(b));
}

TEST_F(TransformTest, AxesFollowTheRotation) {
    Transform& t = make("T");
    t.setEulerAngles({0, 90, 0});
    expectNear(t.forward(), {1, 0, 0});
    expectNear(t.right(), {0, 0, -1});
    expectNear(t.up(), {0, 1, 0});
}

TEST_F(TransformTest, TranslateAndRotateInSelfOrWorldSpace) {
    Transform& t = make("T");
    t.setEulerAngles({0, 90, 0});
    // With no space given the move follows the object's own axes: its forward is world +x after
    // the turn, hence {1, 0, 0}.
    t.translate({0, 0, 1});
    expectNear(t.position(), {1, 0, 0});
    t.translate({0, 0, 1}, Space::World);
    expectNear(t.position(), {1, 0, 1});

    Transform& nose = make("Nose");
    nose.setEulerAngles({90, 0, 0});  // looking down
    // A turn about world up leaves a nose that points straight down where it is.
    nose.rotate(Vec3::up(), 90, Space::World);
    expectNear(nose.forward(), {0, -1, 0});
    // Set again because the turn above is still in the rotation, and the next case must start from
    // the same pose.
    nose.setEulerAngles({90, 0, 0});
    nose.rotate(Vec3::up(), 90, Space::Self);  // about its own up, which points forward
    expectNear(nose.forward(), {1, 0, 0});
    nose.setEulerAngles({0, 0, 0});
    nose.rotate(Vec3{0, 30, 0});
    expectAngles(nose.eulerAngles(), {0, 30, 0});
}

TEST_F(TransformTest, RotateAroundMovesAndTurns) {
    Transform& t = make("T");
    t.setPosition({2, 0, 0});
    // The offset from the pivot, {1, 0, 0}, turns into {0, 0, -1}; adding the pivot gives {1, 0,
    // -1}. The object's own rotation takes the same turn.
    t.rotateAround({1, 0, 0}, Vec3::up(), 90);
    expectNear(t.position(), {1, 0, -1});
    expectNear(t.forward(), {1, 0, 0});
}

TEST_F(TransformTest, LookAtFacesTheTarget) {
    Transform& t = make("T");
    t.setPosition({0, 1, 0});
    // The argument is a point and not a direction: from a height of 1 the target is level, so no
    // pitch appears.
    t.lookAt({0, 1, -5});
    expectNear(t.forward(), {0, 0, -1});
    expectAngles(t.eulerAngles(), {0, 180, 0});
}

TEST_F(TransformTest, ChildrenKeepTheirOrderAndNamesFormAPath) {
    Transform& car = make("Car");
    Transform& wheels = make("Wheels", &car);
    Transform& fl = make("FL", &wheels);
    Transform& fr = make("FR", &wheels);
    make("Other");
    EXPECT_EQ(wheels.findChild("FR"), &fr);
    EXPECT_EQ(wheels.findChild("RR"), nullptr);
    EXPECT_EQ(fl.siblingIndex(), 0u);
    EXPECT_EQ(fr.siblingIndex(), 1u);
    // Roots count as siblings of each other in the order they were made: Car is 0, Other is 1.
    EXPECT_EQ(scene.findAny("Other")->transform().siblingIndex(), 1u);  // second root
    EXPECT_EQ(fl.object().path(), "Car/Wheels/FL");
    EXPECT_EQ(car.object().path(), "Car");
    EXPECT_TRUE(fl.isChildOf(car));
}

TEST(LayerTest, NamesMapToNumbers) {
    EXPECT_EQ(layers::fromName("Default"), layers::kDefault);
    EXPECT_EQ(layers::fromName("Ignore Raycast"), layers::kIgnoreRaycast);
    EXPECT_EQ(layers::fromName("Water"), layers::kWater);
    EXPECT_EQ(layers::fromName("UI"), layers::kUI);
    EXPECT_EQ(layers::fromName("TransparentFX"), layers::kTransparentFX);
    // Case matters, and an unknown name gives -1, which a caller has to rule out before using the
    // result as a layer number.
    EXPECT_EQ(layers::fromName("water"), -1);
    EXPECT_EQ(layers::fromName(""), -1);
}

}  // namespace
}  // namespace greenlight::testing
