#include "engine/render/trail.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace greenlight {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Drives the trail along +z at `speed` m/s for `seconds`, starting at `start` metres
// and time `t`; returns the time reached.
float drive(Trail& trail, float& z, float t, float seconds, float speed = 10) {
    const int frames = static_cast<int>(seconds / kFrame + 0.5f);
    for (int i = 0; i < frames; ++i) {
        t += kFrame;
        z += speed * kFrame;
        trail.update({0, 0, z}, t);
    }
    return t;
}

TrailSettings skidMarks() {
    TrailSettings s;
    s.lifetime = 2;
    s.startWidth = 0.12f;
    s.endWidth = 0.12f;
    s.minVertexDistance = 0.5f;
    return s;
}

TEST(Trail, KeepsAPointPerMinimumDistanceWithTheHeadOnTheWheel) {
    Trail trail(skidMarks());
    float z = 0;
    drive(trail, z, 0, 1);  // 10 m
    // A point is kept on the first frame at least half a metre on: spacing lies between
    // 0.5 m and 0.5 m plus one frame's travel. Plus the starting point and the head.
    const float step = 10 * kFrame;
    EXPECT_GE(trail.pointCount(), static_cast<std::size_t>(10 / (0.5f + step)));
    EXPECT_LE(trail.pointCount(), static_cast<std::size_t>(10 / 0.5f) + 2);
    EXPECT_FLOAT_EQ(trail.point(trail.pointCount() - 1).position.z, z);
    for (std::size_t i = 1; i + 1 < trail.pointCount(); ++i) {
        EXPECT_GE(trail.point(i).position.z - trail.point(i - 1).position.z, 0.5f - 1e-4f);
    }
}

TEST(Trail, PointsFadeWithAgeAndExpireAfterTheirLifetime) {
    Trail trail(skidMarks());
    float z = 0;
    float t = drive(trail, z, 0, 1);
    trail.setEmitting(false);
    t = drive(trail, z, t, 0.5f);
    ASSERT_GT(trail.pointCount(), 0u);
    EXPECT_NEAR(trail.age(0), 1.5f, kFrame * 1.5f);

    std::vector<EffectVertex> vertices;
    std::vector<std::uint32_t> indices;
    trail.appendRibbon({}, vertices, indices);
    ASSERT_EQ(vertices.size(), trail.pointCount() * 2);
    // Oldest first: alpha rises toward the newest point and stays under the start alpha.
    for (std::size_t i = 2; i < vertices.size(); i += 2)
        EXPECT_GE(vertices[i].color.a, vertices[i - 2].color.a);
    EXPECT_NEAR(vertices.front().color.a, 0.6f * (1 - 1.5f / 2), 0.02f);
    EXPECT_LT(vertices.back().color.a, 0.6f * (1 - 0.5f / 2) + 0.02f);

    drive(trail, z, t, 1.6f);  // past every point's lifetime
    EXPECT_EQ(trail.pointCount(), 0u);
    vertices.clear();
    indices.clear();
    trail.appendRibbon({}, vertices, indices);
    EXPECT_TRUE(vertices.empty());
}

TEST(Trail, NotEmittingLaysNothingAndResumingLeavesAGap) {
    TrailSettings s = skidMarks();
    s.lifetime = 10;
    Trail trail(s);
    trail.setEmitting(false);
    float z = 0;
    float t = drive(trail, z, 0, 0.5f);
    EXPECT_EQ(trail.pointCount(), 0u);

    trail.setEmitting(true);
    t = drive(trail, z, t, 0.5f);
    const std::size_t firstRun = trail.pointCount();
    trail.setEmitting(false);
    t = drive(trail, z, t, 0.5f);
    EXPECT_EQ(trail.pointCount(), firstRun) << "no points while off";
    trail.setEmitting(true);
    drive(trail, z, t, 0.5f);

    int segments = 0;
    for (std::size_t i = 0; i < trail.pointCount(); ++i) segments += trail.point(i).startsSegment ? 1 : 0;
    EXPECT_EQ(segments, 2);

    std::vector<EffectVertex> vertices;
    std::vector<std::uint32_t> indices;
    trail.appendRibbon({}, vertices, indices);
    // Two strips, no quad across the gap: n points in a strip give n − 1 quads.
    EXPECT_EQ(indices.size(), (trail.pointCount() - 2) * 6);
    for (std::size_t q = 0; q < indices.size(); q += 6) {
        const float dz = std::fabs(vertices[indices[q + 1]].position.z - vertices[indices[q]].position.z);
        EXPECT_LT(dz, 1.0f) << "a quad bridges the gap";
    }
}

TEST(Trail, FlatRibbonLiesOnTheGroundAtItsWidth) {
    TrailSettings s = skidMarks();
    s.startWidth = 0.3f;
    s.endWidth = 0.1f;
    Trail trail(s);
    // A quarter circle, so the ribbon has to turn with the path.
    for (int i = 0; i <= 60; ++i) {
        const float a = static_cast<float>(i) / 60 * kPi / 2;
        trail.update({10 * std::sin(a), 0.03f, 10 * std::cos(a)}, static_cast<float>(i) * kFrame);
    }
    std::vector<EffectVertex> vertices;
    std::vector<std::uint32_t> indices;
    trail.appendRibbon({0, 5, -20}, vertices, indices);
    ASSERT_GE(vertices.size(), 8u);
    for (std::size_t i = 0; i < vertices.size(); i += 2) {
        const Vec3 l = vertices[i].position, r = vertices[i + 1].position;
        EXPECT_FLOAT_EQ(l.y, 0.03f);
        EXPECT_FLOAT_EQ(r.y, 0.03f);
        const float width = (r - l).length();
        EXPECT_GE(width, 0.3f - (0.3f - 0.1f) * 1.0f / 2.0f - 1e-3f);  // at most 1 s old of 2
        EXPECT_LE(width, 0.3f + 1e-4f);
        // Across the path: the ribbon's width is perpendicular to the radius' tangent.
        const Vec3 mid = (l + r) * 0.5f;
        const Vec3 tangent = cross(Vec3::up(), Vec3{mid.x, 0, mid.z}).normalized();
        EXPECT_NEAR(dot((r - l).normalized(), tangent), 0, 0.05f);
    }
    // The quads face up (the one to a just-kept head has no area yet).
    float area = 0;
    for (std::size_t q = 0; q < indices.size(); q += 3) {
        const Vec3 a = vertices[indices[q]].position, b = vertices[indices[q + 1]].position,
                   c = vertices[indices[q + 2]].position;
        EXPECT_GE(cross(b - a, c - a).y, 0);
        area += cross(b - a, c - a).y * 0.5f;
    }
    EXPECT_GT(area, 0.1f * 10 * kPi / 2) << "about width × arc length";
}

TEST(Trail, AFullPoolDropsTheOldestInsteadOfGrowing) {
    TrailSettings s = skidMarks();
    s.lifetime = 100;
    s.minVertexDistance = 0.1f;
    Trail trail(s, 32);
    float z = 0;
    drive(trail, z, 0, 2);  // 20 m: 200 points' worth
    EXPECT_EQ(trail.capacity(), 32u);
    EXPECT_EQ(trail.pointCount(), 32u);
    EXPECT_FLOAT_EQ(trail.point(31).position.z, z);
    // At 10 m/s every frame's sixth of a metre is kept: 32 points span about 5.2 m.
    EXPECT_GT(trail.point(0).position.z, z - 5.5f) << "the oldest kept points are the latest ones";
}

TEST(Trail, ClearForgetsEverything) {
    Trail trail(skidMarks());
    float z = 0;
    const float t = drive(trail, z, 0, 0.5f);
    trail.clear();
    EXPECT_EQ(trail.pointCount(), 0u);
    drive(trail, z, t, 0.5f);
    EXPECT_TRUE(trail.point(0).startsSegment);
    EXPECT_GT(trail.point(0).position.z, 4.9f);
}

}  // namespace
}  // namespace greenlight
