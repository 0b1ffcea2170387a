// Field codecs: every value kind survives write → read, and bad values are named.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "content_fixture.hpp"

namespace greenlight::testing {
namespace {

using ::testing::HasSubstr;

// Writes a value, passes it through JSON text and reads it into a fresh T, so digits lost in the
// dump would show as well. The check is an EXPECT because ASSERT cannot be used in a function that
// returns a value. Its message is evaluated only when the check fails, so an empty failure is not
// dereferenced.
template <class T>
T roundTrip(const T& value) {
    FieldWriter writer;
    FieldReader reader;
    Json written = writer.write(value);
    // Through text, as a saved file would go.
    Json reread = Json::parse(written.dump());
    T out{};
    reader.read(reread, out);
    auto failure = reader.takeFailure();
    EXPECT_FALSE(failure) << failure->message << " reading " << written.dump();
    return out;
}

// Floats are compared for equality, not nearness: the text has to give back the very same float.
// 2147483647 is the largest 32-bit int. The nested list ends in an empty one, which must come back
// as an entry and not vanish.
TEST(FieldCodecTest, PlainValuesRoundTrip) {
    EXPECT_EQ(roundTrip(true), true);
    EXPECT_EQ(roundTrip(false), false);
    EXPECT_EQ(roundTrip(-7), -7);
    EXPECT_EQ(roundTrip(2147483647), 2147483647);
    for (float f : {0.1f, -3.5e10f, 1e-7f, 1.0f / 3.0f}) EXPECT_EQ(roundTrip(f), f);
    EXPECT_EQ(roundTrip(std::string("Level \"7\" – déjà")), "Level \"7\" – déjà");
    EXPECT_EQ(roundTrip(Vec2{1.5f, -2}), (Vec2{1.5f, -2}));
    EXPECT_EQ(roundTrip(Vec3{0.1f, 200, -0.3f}), (Vec3{0.1f, 200, -0.3f}));
    EXPECT_EQ(roundTrip(Color{0.2f, 0.4f, 0.6f, 0.8f}), (Color{0.2f, 0.4f, 0.6f, 0.8f}));
    EXPECT_EQ(roundTrip(TestDrive::All), TestDrive::All);
    EXPECT_EQ(roundTrip(std::vector<int>{3, 1, 2}), (std::vector<int>{3, 1, 2}));
    EXPECT_EQ(roundTrip(std::vector<std::vector<Vec2>>{{{1, 2}}, {}}),
              (std::vector<std::vector<Vec2>>{{{1, 2}}, {}}));
}

// Widened to double, 0.1f would print as 0.10000000149011612, so the writer has to find the
// shorter form. Whole floats keep a decimal point, as in 90.0.
TEST(FieldCodecTest, FloatsAreWrittenAsTheirShortestDecimal) {
    FieldWriter writer;
    EXPECT_EQ(writer.write(0.1f).dump(), "0.1");
    EXPECT_EQ(writer.write(Vec3{0.3f, 90, -1.25f}).dump(), "[0.3,90.0,-1.25]");
}

// Compares what the rotations do to two axes and not their numbers, because q and -q are the same
// rotation. Agreement on forward and up fixes the whole rotation.
TEST(FieldCodecTest, RotationsRoundTripAsEulerDegrees) {
    for (Vec3 euler : {Vec3{0, 90, 0}, Vec3{10, 200, -30}, Vec3{-80, 5, 179}, Vec3{0, 0, 0}}) {
        Quat q = Quat::euler(euler);
        Quat back = roundTrip(q);
        EXPECT_LT(distance(back * Vec3::forward(), q * Vec3::forward()), 1e-5f)
            << euler.x << " " << euler.y << " " << euler.z;
        EXPECT_LT(distance(back * Vec3::up(), q * Vec3::up()), 1e-5f)
            << euler.x << " " << euler.y << " " << euler.z;
    }
    // The file gives degrees applied z, then x, then y.
    FieldReader reader;
    // A writer and a reader that share a mistake would still round-trip, so one written value is
    // checked against a known result: 90 degrees about y turns forward to +x. Reading radians, or
    // turning the other way, would fail.
    Quat q;
    reader.read(Json::parse("[0, 90, 0]"), q);
    Vec3 forward = q * Vec3::forward();
    EXPECT_NEAR(forward.x, 1, 1e-5f);
    EXPECT_NEAR(forward.z, 0, 1e-5f);
}

// The middle key has different tangents, 0.1 and 0.2, so swapping the two sides would show.
TEST(FieldCodecTest, CurvesRoundTripWithTheirTangents) {
    ResponseCurve curve({{0, 1, 0, -0.5f}, {0.5f, 0.25f, 0.1f, 0.2f}, {2, 0, 0, 0}});
    ResponseCurve back = roundTrip(curve);
    ASSERT_EQ(back.keys().size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(back.keys()[i].time, curve.keys()[i].time);
        EXPECT_EQ(back.keys()[i].value, curve.keys()[i].value);
        EXPECT_EQ(back.keys()[i].inTangent, curve.keys()[i].inTangent);
        EXPECT_EQ(back.keys()[i].outTangent, curve.keys()[i].outTangent);
    }
}

TEST(FieldCodecTest, RecordsRoundTripAndKeepDefaultsForAbsentMembers) {
    TestOffer offer;
    offer.price = 1500;
    TestOffer back = roundTrip(offer);
    EXPECT_EQ(back.price, 1500);
    EXPECT_EQ(back.vehicle, nullptr);

    FieldReader reader;
    TestOffer partial;
    // Set before the read, so a reader that reset absent members would lose the 99.
    partial.price = 99;
    reader.read(Json::parse("{}"), partial);
    EXPECT_FALSE(reader.failed());
    EXPECT_EQ(partial.price, 99);
}

// Hex pairs are divided by 255, so 80 gives 128 / 255. A fourth pair is alpha; with three
// channels, in hex or as a list, alpha is 1. Curve keys may be wrapped in an object and may leave
// out their tangents.
TEST(FieldCodecTest, AlternativeSpellingsRead) {
    struct Case {
        const char* json;
        Color expected;
    };
    for (const Case& c :
         {Case{R"("#ff8000")", {1, 128 / 255.0f, 0, 1}}, Case{R"("#00000080")", {0, 0, 0, 128 / 255.0f}},
          Case{"[0.5, 0.5, 0.5]", {0.5f, 0.5f, 0.5f, 1}}}) {
        FieldReader reader;
        Color color;
        reader.read(Json::parse(c.json), color);
        EXPECT_FALSE(reader.failed()) << c.json;
        EXPECT_EQ(color, c.expected) << c.json;
    }
    FieldReader reader;
    ResponseCurve curve;
    reader.read(Json::parse(R"({"keys": [[0, 0], [1, 2]]})"), curve);
    EXPECT_FALSE(reader.failed());
    EXPECT_FLOAT_EQ(curve.evaluate(1), 2);
    // Starts at a value other than the expected one, so a read that did nothing would show.
    TestDrive drive = TestDrive::Rear;
    reader.read(Json::parse("7"), drive);  // the number of a listed value
    EXPECT_EQ(drive, TestDrive::All);
    int whole = 0;
    // A decimal point is accepted for an int as long as the fraction is zero; 2.5 is refused in
    // the next test.
    reader.read(Json::parse("3.0"), whole);
    EXPECT_EQ(whole, 3);
    EXPECT_FALSE(reader.failed());
}

// Drops the value and keeps the outcome: empty if the read succeeded. Each instance has the same
// signature whatever T is, so the table below can hold them side by side.
template <class T>
std::optional<FieldFailure> failureOf(const Json& value) {
    FieldReader reader;
    T out{};
    reader.read(value, out);
    return reader.takeFailure();
}

// The path leads from the value read to the part at fault: empty for the value itself, "[1]" for
// the second entry, ".price" for a member. An unknown member is reported at the record that holds
// it, hence "[0]" for 'prize'. Paths must match exactly, messages only contain the given text.
// 4294967296 is 2^32, which would wrap to 0 if it were simply cut to 32 bits.
TEST(FieldCodecTest, BadValuesNameWhatIsWrongAndWhere) {
    struct Case {
        const char* what;
        std::function<std::optional<FieldFailure>(const Json&)> read;
        const char* json;
        const char* path;
        const char* message;
    };
    const std::vector<Case> cases = {
        {"string for float", failureOf<float>, R"("fast")", "", "expected a number, got string"},
        {"fraction for int", failureOf<int>, "2.5", "", "expected a whole number, got 2.5"},
        {"too large for int", failureOf<int>, "4294967296", "", "does not fit a 32-bit integer"},
        {"number for bool", failureOf<bool>, "1", "", "expected true or false, got number"},
        {"number for string", failureOf<std::string>, "3", "", "expected a string, got number"},
        {"two numbers for Vec3", failureOf<Vec3>, "[1, 2]", "", "expected [x, y, z], got an array of 2"},
        {"string inside Vec3", failureOf<Vec3>, R"([1, "2", 3])", "[1]", "expected a number, got string"},
        {"quaternion for rotation", failureOf<Quat>, "[0, 0, 0, 1]", "", "expected Euler degrees [x, y, z]"},
        {"short hex colour", failureOf<Color>, R"("#12345")", "", "expected a colour \"#rrggbb\""},
        {"five colour channels", failureOf<Color>, "[1, 1, 1, 1, 1]", "", "expected a colour [r, g, b, a]"},
        {"curve key of three", failureOf<ResponseCurve>, "[[0, 1], [1, 2, 3]]", "[1]",
         "expected a key [time, value]"},
        {"curve object without keys", failureOf<ResponseCurve>, R"({"points": []})", "", "{\"keys\": [...]}"},
        {"unknown enum name", failureOf<TestDrive>, R"("Sideways")", "",
         "unknown value 'Sideways' (one of: Front, Rear, All)"},
        {"unlisted enum number", failureOf<TestDrive>, "3", "", "no value numbered 3"},
        {"bad list entry", failureOf<std::vector<Vec3>>, "[[1, 2, 3], [1, 2]]", "[1]", "expected [x, y, z]"},
        {"object for list", failureOf<std::vector<int>>, "{}", "", "expected an array, got object"},
        {"unknown record member", failureOf<std::vector<TestOffer>>, R"([{"prize": 3}])", "[0]",
         "unknown field 'prize'"},
        {"bad record member", failureOf<TestOffer>, R"({"price": "free"})", ".price",
         "expected a whole number, got string"},
        {"reference without ids", failureOf<Ref<SceneObject>>, R"("car")", "",
         "cannot resolve the reference 'car'"},
        {"number for reference", failureOf<Ref<Transform>>, "12", "",
         "expected an id (a non-empty string) or null"},
        {"number for prefab", failureOf<PrefabRef>, "12", "", "expected a prefab name or null"},
    };
    for (const Case& c : cases) {
        auto failure = c.read(Json::parse(c.json));
        // Ends the whole test, so the cases after one that wrongly reads without failure are not
        // tried.
        ASSERT_TRUE(failure) << c.what;
        EXPECT_EQ(failure->path, c.path) << c.what;
        EXPECT_THAT(failure->message, HasSubstr(c.message)) << c.what;
    }
}

// A reader without ids fails on a reference such as "car", but null needs no lookup and has to
// pass.
TEST(FieldCodecTest, NullReferencesReadAsEmptyWithoutIds) {
    FieldReader reader;
    Ref<SceneObject> object;
    Ref<TestSensor> sensor;
    PrefabRef prefab;
    reader.read(Json(nullptr), object);
    reader.read(Json(nullptr), sensor);
    reader.read(Json(nullptr), prefab);
    EXPECT_FALSE(reader.failed());
    EXPECT_FALSE(object);
    EXPECT_FALSE(sensor);
    EXPECT_FALSE(prefab);
}

}  // namespace
}  // namespace greenlight::testing
