/*
 * Exercises materials as plain values whose keywords, textures and colours are addressed by
 * property name. Most tests change a material through one route and read it back through another,
 * or compare it with an untouched copy. The last one puts copies in two lists to show that
 * property changes stay in one copy while the texture image behind a handle is shared.
 */
#include "engine/render/material.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "engine/render/procedural_textures.hpp"

namespace greenlight {
namespace {

TEST(Material, EmissionKeywordSwitchesTheGlowAndKeepsTheMap) {
    Material lamp;
    const TextureHandle glow = Texture::create(procedural::signalGlow({0, 1, 0, 1}, 16));
    EXPECT_FALSE(lamp.isKeywordEnabled(Material::kEmissionKeyword));
    lamp.enableKeyword("_EMISSION");
    EXPECT_TRUE(lamp.setTexture("_EmissionMap", glow));
    EXPECT_TRUE(lamp.emissionEnabled());
    lamp.enableKeyword("_EMISSION");  // twice is the same as once
    // One disable undoes both enables, so keywords form a set and are not counted.
    lamp.disableKeyword("_EMISSION");
    EXPECT_FALSE(lamp.isKeywordEnabled("_EMISSION"));
    EXPECT_FALSE(lamp.emissionEnabled());
    EXPECT_EQ(lamp.texture("_EmissionMap"), glow) << "darkening leaves the texture as it was";
    lamp.enableKeyword("_EMISSION");
    EXPECT_TRUE(lamp.emissionEnabled());
}

TEST(Material, OtherKeywordsAreKeptButDoNotLight) {
    Material m;
    m.enableKeyword("_NORMALMAP");
    EXPECT_TRUE(m.isKeywordEnabled("_NORMALMAP"));
    EXPECT_FALSE(m.emissionEnabled());
    // Disabling a keyword that was never on must leave the others alone.
    m.disableKeyword("_EMISSION");
    EXPECT_TRUE(m.isKeywordEnabled("_NORMALMAP"));
    // The order keywords were switched on in does not make materials differ.
    Material a, b;
    // Both materials end with the same two keywords, added in opposite orders, so equality must
    // not depend on insertion order.
    a.enableKeyword("_EMISSION");
    a.enableKeyword("_ALPHATEST");
    b.enableKeyword("_ALPHATEST");
    b.enableKeyword("_EMISSION");
    EXPECT_EQ(a, b);
}

TEST(Material, TextureOffsetAccumulatesWithoutWrapping) {
    Material belt;
    // 300 steps of 0.01 add up to 3.0. An offset wrapped into 0 to 1 would end near a whole
    // number's remainder instead, and the tolerance leaves room for accumulated float rounding.
    for (int frame = 0; frame < 300; ++frame) {
        const Vec2 o = belt.textureOffset("_MainTex");
        belt.setTextureOffset("_MainTex", {o.x + 0, o.y + 0.01f});
    }
    EXPECT_NEAR(belt.textureOffset("_MainTex").y, 3.0f, 1e-4f);
    EXPECT_EQ(belt.textureOffset("_EmissionMap"), (Vec2{0, 0})) << "each texture has its own offset";
    EXPECT_TRUE(belt.setTextureScale("_MainTex", {4, 2}));
    // The scale was set by name and is read through mainTexture(), so both must reach the same
    // slot.
    EXPECT_EQ(belt.mainTexture().scale, (Vec2{4, 2}));
}

TEST(Material, UnknownPropertyNamesChangeNothing) {
    Material m;
    // A full copy lets one comparison catch a change to any compared property, including one hit
    // by mistake.
    const Material before = m;
    EXPECT_FALSE(m.setTexture("_BumpMap", Texture::create(procedural::softBlob(4))));
    // Names must match exactly: `_MainTexture` is not accepted for `_MainTex`. The setters report
    // false for an unknown name.
    EXPECT_FALSE(m.setTextureOffset("_MainTexture", {1, 1}));
    EXPECT_FALSE(m.setColor("_Tint", {1, 0, 0, 1}));
    EXPECT_EQ(m, before);
    // Reading an unknown name gives neutral values, a null texture and a scale of 1, instead of
    // failing.
    EXPECT_EQ(m.texture("_BumpMap"), nullptr);
    EXPECT_EQ(m.textureScale("_BumpMap"), (Vec2{1, 1}));
    EXPECT_TRUE(Material::isTextureProperty("_EmissionMap"));
    EXPECT_FALSE(Material::isTextureProperty("_Emission"));
    EXPECT_TRUE(Material::isColorProperty("_EmissionColor"));
}

TEST(Material, ColoursByNameAndDirectlyAreTheSame) {
    Material m;
    m.setColor("_Color", {0.2f, 0.4f, 0.6f, 1});
    EXPECT_EQ(m.color(), (Color{0.2f, 0.4f, 0.6f, 1}));
    m.setColor({1, 0, 0, 1});
    EXPECT_EQ(m.color("_Color"), (Color{1, 0, 0, 1}));
    // The blue value of 2 is above the usual range and must come back unclamped.
    m.setColor("_EmissionColor", {0, 0, 2, 1});
    EXPECT_EQ(m.emissionColor(), (Color{0, 0, 2, 1}));
}

// A renderer component keeps one copy per slot of the materials it was made with; two
// signal heads made from the same template must switch independently.
TEST(Material, ARenderersCopiesChangeWithoutTouchingTheSharedTemplate) {
    Material shared;
    shared.setColor({0.1f, 0.1f, 0.1f, 1});
    const TextureHandle red = Texture::create(procedural::signalGlow({1, 0, 0, 1}, 8));
    const TextureHandle green = Texture::create(procedural::signalGlow({0, 1, 0, 1}, 8));
    shared.setTexture("_EmissionMap", red);

    // The initializer list copies `shared` into each vector, so there are three separate materials
    // holding the same red texture handle.
    std::vector<Material> headA{Material{}, shared};
    std::vector<Material> headB{Material{}, shared};
    // Keyword, texture and offset are all changed on one copy, because each is separate state that
    // could leak into the template. The checks below look at each on `shared`, then compare the
    // other head as a whole.
    headA[1].enableKeyword("_EMISSION");
    headA[1].setTexture("_EmissionMap", green);
    headA[1].setTextureOffset("_MainTex", {0, 0.5f});

    EXPECT_FALSE(shared.emissionEnabled());
    EXPECT_EQ(shared.texture("_EmissionMap"), red);
    EXPECT_EQ(shared.textureOffset("_MainTex"), (Vec2{0, 0}));
    EXPECT_EQ(headB[1], shared);
    EXPECT_TRUE(headA[1].emissionEnabled());
    EXPECT_EQ(headA[0], Material{}) << "slot 0 was never touched";
    // Textures are shared, not copied: both heads point at the same image.
    EXPECT_EQ(headB[1].texture("_EmissionMap").get(), red.get());
}

}  // namespace
}  // namespace greenlight
