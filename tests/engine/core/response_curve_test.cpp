#include <gtest/gtest.h>

#include <limits>

#include "engine/core/curve.hpp"

namespace greenlight {
namespace {

using Key = ResponseCurve::Key;

struct CurveCase {
    const char* what;
    float t;
    float value;
};

// Speed-like curve: 0 at 0, flat top of 10 at 2, falling to 4 at 6 with a slope of -1 there.
ResponseCurve speedCurve() { return ResponseCurve({Key{2, 10, 0, 0}, Key{0, 0, 5, 5}, Key{6, 4, -1, -1}}); }

class ResponseCurveTest : public ::testing::TestWithParam<CurveCase> {};

TEST_P(ResponseCurveTest, EvaluatesHermiteBetweenKeysAndClampsOutside) {
    const CurveCase& c = GetParam();
    EXPECT_NEAR(speedCurve().evaluate(c.t), c.value, 1e-4f) << c.what;
}

// Between keys a (t0, v0, out m0) and b (t1, v1, in m1), with s = (t - t0) / (t1 - t0) and
// d = t1 - t0: h00 v0 + h10 d m0 + h01 v1 + h11 d m1.
INSTANTIATE_TEST_SUITE_P(
    Table, ResponseCurveTest,
    ::testing::Values(CurveCase{"at the first key", 0, 0}, CurveCase{"at the middle key", 2, 10},
                      CurveCase{"at the last key", 6, 4}, CurveCase{"before the first key", -3, 0},
                      CurveCase{"after the last key", 100, 4},
                      // s = 0.5, d = 2: 0.5*0 + 0.125*2*5 + 0.5*10 + (-0.125)*2*0
                      CurveCase{"middle of the first segment", 1, 6.25f},
                      // s = 0.25, d = 2: h00 0.84375, h10 0.140625, h01 0.15625 → 1.40625 + 1.5625
                      CurveCase{"quarter of the first segment", 0.5f, 2.96875f},
                      // s = 0.5, d = 4: 0.5*10 + 0 + 0.5*4 + (-0.125)*4*(-1)
                      CurveCase{"middle of the second segment", 4, 7.5f}));

TEST(ResponseCurveShapes, SingleKeyIsConstantAndNoKeysIsZero) {
    ResponseCurve one({Key{3, 7, 100, -100}});
    for (float t : {-10.0f, 3.0f, 50.0f}) EXPECT_EQ(one.evaluate(t), 7.0f);
    EXPECT_EQ(ResponseCurve::constant(2.5f)(123.0f), 2.5f);
    EXPECT_EQ(ResponseCurve().evaluate(1), 0.0f);
    EXPECT_TRUE(ResponseCurve().empty());
}

TEST(ResponseCurveShapes, NaNGivesTheFirstKeysValueAndReadsNoKeyPastTheEnd) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_EQ(speedCurve().evaluate(nan), 0.0f);
    EXPECT_EQ(ResponseCurve({Key{1, 3, 0, 0}, Key{2, 8, 0, 0}}).evaluate(-nan), 3.0f);
    EXPECT_EQ(ResponseCurve().evaluate(nan), 0.0f);
}

TEST(ResponseCurveShapes, LinearIsAStraightLineBetweenItsEnds) {
    ResponseCurve line = ResponseCurve::linear(0, 1, 4, 9);
    for (float t = 0; t <= 4; t += 0.25f) EXPECT_NEAR(line.evaluate(t), 1 + 2 * t, 1e-5f);
    EXPECT_EQ(line.evaluate(-1), 1.0f);
    EXPECT_EQ(line.evaluate(5), 9.0f);
}

TEST(ResponseCurveShapes, TangentsScaleWithTheKeyInterval) {
    // The same slopes over a ten times longer interval keep the curve's shape in curve
    // time: half way it is still the straight line's value.
    ResponseCurve wide({Key{0, 0, 1, 1}, Key{10, 10, 1, 1}});
    EXPECT_NEAR(wide.evaluate(5), 5.0f, 1e-5f);
    EXPECT_NEAR(wide.evaluate(2.5f), 2.5f, 1e-5f);
}

}  // namespace
}  // namespace greenlight
