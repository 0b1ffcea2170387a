// Mesh descriptions and materials as scenes write them: what they build, and what a
// mistake in one reports.

#include "engine/render/scene/mesh_description.hpp"

#include <gtest/gtest.h>

#include <string>

#include "engine/render/mesh.hpp"
#include "engine/render/scene/material_field.hpp"
#include "engine/render/scene/scene_textures.hpp"
#include "scene_fixture.hpp"

namespace greenlight {
namespace {

struct BadDescription {
    const char* json;
    const char* path;     // where inside the description the reader points
    const char* message;  // a part of what it says
};

class MeshDescriptionErrors : public ::testing::TestWithParam<BadDescription> {};

TEST_P(MeshDescriptionErrors, NameWhereAndWhy) {
    const BadDescription& bad = GetParam();
    FieldReader reader;
    EXPECT_EQ(buildMesh(Json::parse(bad.json), reader), nullptr);
    auto failure = reader.takeFailure();
    ASSERT_TRUE(failure.has_value()) << bad.json;
    EXPECT_EQ(failure->path, bad.path) << bad.json;
    EXPECT_NE(failure->message.find(bad.message), std::string::npos) << failure->message;
}

INSTANTIATE_TEST_SUITE_P(
    Table, MeshDescriptionErrors,
    ::testing::Values(
        BadDescription{R"("box")", "", "expected a shape description"},
        BadDescription{R"({"size": [1, 1, 1]})", ".shape", "missing (one of: box, cylinder"},
        BadDescription{R"({"shape": "cube"})", ".shape", "unknown shape 'cube'"},
        BadDescription{R"({"shape": "box", "sise": [1, 1, 1]})", "", "unknown key 'sise' (a box takes: size"},
        BadDescription{R"({"shape": "box", "size": [1, 0, 1]})", ".size", "greater than 0"},
        BadDescription{R"({"shape": "box", "size": [1, 1]})", ".size", "expected"},
        BadDescription{R"({"shape": "cylinder", "axis": "W"})", ".axis",
                       "unknown value 'W' (one of: X, Y, Z)"},
        BadDescription{R"({"shape": "sphere", "segments": 2})", ".segments", "at least 3"},
        BadDescription{R"({"shape": "capsule", "radius": -1})", ".radius", "greater than 0"},
        BadDescription{R"({"shape": "plane", "segments": [0, 2]})", ".segments", "each at least 1"},
        BadDescription{R"({"shape": "roadStrip", "points": [[0, 0, 0]]})", ".points", "at least two points"},
        BadDescription{R"({"shape": "roadStrip", "points": [[0, 0, 0], [0, 1, 0]]})", "",
                       "points 0 and 1 are not apart"},
        BadDescription{R"({"shape": "extrusion", "outline": [[0, 0], [1, 0]]})", ".outline", "three points"},
        BadDescription{R"({"shape": "extrusion", "outline": [[0, 0], [1, 0], [2, 0]]})", "", "no area"},
        BadDescription{R"({"shape": "box", "submesh": 1})", "", "unknown key 'submesh'"},
        BadDescription{R"({"parts": []})", ".parts", "a non-empty array"},
        BadDescription{R"({"parts": [{"shape": "box"}], "offset": [0, 1, 0]})", "", "takes no other keys"},
        BadDescription{R"({"parts": [{"shape": "box"}, {"shape": "box", "submesh": 2}]})",
                       ".parts[1].submesh", "cannot come before submesh 1 exists"},
        BadDescription{R"({"parts": [{"shape": "box"}, {"shape": "sphere", "radius": "big"}]})",
                       ".parts[1].radius", "expected a number"}));

TEST(MeshDescription, PartsFillTheSubmeshesTheyNameWhereTheyArePlaced) {
    FieldReader reader;
    auto mesh = buildMesh(Json::parse(R"({"parts": [
        {"shape": "box", "size": [2, 1, 4]},
        {"shape": "sphere", "radius": 0.5, "offset": [0, 3, 0], "submesh": 1},
        {"shape": "box", "size": [1, 1, 1], "offset": [0, 0, -4], "submesh": 0}]})"),
                          reader);
    ASSERT_NE(mesh, nullptr) << reader.takeFailure()->message;
    ASSERT_EQ(mesh->submeshCount(), 2u);
    EXPECT_NEAR(mesh->bounds().max().y, 3.5f, 1e-4f);
    EXPECT_NEAR(mesh->bounds().min().z, -4.5f, 1e-4f);
    EXPECT_NEAR(mesh->bounds().max().x, 1.0f, 1e-4f);
    // The sphere alone is submesh 1; both boxes are submesh 0.
    const SubMesh lens = mesh->data().submeshes[1];
    for (std::uint32_t i = lens.firstIndex; i < lens.firstIndex + lens.indexCount; ++i)
        EXPECT_GT(mesh->data().positions[mesh->data().indices[i]].y, 2.49f);
}

TEST(MeshDescription, TurnedShapesAreTurned) {
    FieldReader reader;
    auto wheel = buildMesh(
        Json::parse(R"({"shape": "cylinder", "radius": 0.35, "height": 0.3, "axis": "X"})"), reader);
    auto turned = buildMesh(
        Json::parse(R"({"shape": "cylinder", "radius": 0.35, "height": 0.3, "rotation": [0, 0, 90]})"),
        reader);
    ASSERT_NE(wheel, nullptr);
    ASSERT_NE(turned, nullptr);
    EXPECT_NEAR(wheel->bounds().size().x, 0.3f, 1e-4f);
    EXPECT_NEAR(turned->bounds().size().x, 0.3f, 1e-4f);
    EXPECT_NEAR(turned->bounds().size().y, 0.7f, 1e-3f);
}

TEST(MeshDescription, IdenticalDescriptionsShareOneMesh) {
    FieldReader reader;
    const Json tree = Json::parse(R"({"shape": "sphere", "radius": 1.7, "segments": 7, "rings": 5})");
    auto a = buildMesh(tree, reader);
    auto b = buildMesh(tree, reader);
    auto other =
        buildMesh(Json::parse(R"({"shape": "sphere", "radius": 1.2, "segments": 7, "rings": 5})"), reader);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a, b);
    EXPECT_NE(a, other);
}

TEST(MeshDescription, ASceneNamesTheObjectComponentAndFieldOfABadMesh) {
    auto built = testing::buildSceneText(R"({"objects": [{"id": "car", "name": "Car", "components": [
        {"type": "MeshRenderer", "fields": {"mesh": {"parts": [{"shape": "box", "size": [1, -1, 1]}]}}}]}]})");
    ASSERT_FALSE(built);
    const std::string text = built.error().describe();
    EXPECT_NE(text.find("test.json"), std::string::npos) << text;
    EXPECT_NE(text.find("object 'car' (Car)"), std::string::npos) << text;
    EXPECT_NE(text.find("component 'MeshRenderer'"), std::string::npos) << text;
    EXPECT_NE(text.find("field 'mesh.parts[0].size'"), std::string::npos) << text;
}

// What a material writes reads back as the same material.
void expectWrittenBack(const Material& m) {
    FieldWriter writer;
    Material copy;
    FieldReader again;
    again.read(writer.write(m), copy);
    ASSERT_FALSE(again.failed());
    EXPECT_EQ(copy, m);
}

TEST(MaterialField, ReadsEveryKeyAndWritesThemBack) {
    const Json json = Json::parse(R"({"color": "#ff0000", "texture": "asphalt", "textureScale": [2, 12],
        "textureOffset": [0, 0.5], "emission": [1, 0.5, 0], "emissionMap": "signalGlowRed",
        "keywords": ["_EMISSION"], "transparent": true, "specular": 0.5, "shininess": 60})");
    FieldReader reader;
    Material m;
    reader.read(json, m);
    ASSERT_FALSE(reader.failed()) << reader.takeFailure()->message;
    EXPECT_EQ(m.color(), (Color{1, 0, 0, 1}));
    EXPECT_EQ(m.texture(Material::kMainTex), sceneTexture("asphalt"));
    EXPECT_EQ(m.textureScale(Material::kMainTex), (Vec2{2, 12}));
    EXPECT_EQ(m.textureOffset(Material::kMainTex), (Vec2{0, 0.5f}));
    EXPECT_EQ(m.emissionColor(), (Color{1, 0.5f, 0, 1}));
    EXPECT_EQ(m.texture(Material::kEmissionMap), sceneTexture("signalGlowRed"));
    EXPECT_TRUE(m.isKeywordEnabled(Material::kEmissionKeyword));
    EXPECT_TRUE(m.transparent);
    EXPECT_FLOAT_EQ(m.specular, 0.5f);

    expectWrittenBack(m);
}

TEST(MaterialField, WaterReadsItsLookAndWritesItBack) {
    const Json json =
        Json::parse(R"({"color": [0.2, 0.6, 0.7, 0.45], "keywords": ["_WATER"], "transparent": true,
        "deepColor": [0.03, 0.16, 0.3, 0.95], "clearDepth": 2.5, "waveHeight": 0.2})");
    FieldReader reader;
    Material m;
    reader.read(json, m);
    ASSERT_FALSE(reader.failed()) << reader.takeFailure()->message;
    EXPECT_TRUE(m.waterEnabled());
    EXPECT_EQ(m.water.deepColor, (Color{0.03f, 0.16f, 0.3f, 0.95f}));
    EXPECT_FLOAT_EQ(m.water.clearDepth, 2.5f);
    EXPECT_FLOAT_EQ(m.water.waveHeight, 0.2f);

    expectWrittenBack(m);
}

struct BadMaterial {
    const char* json;
    const char* path;
    const char* message;
};

class MaterialFieldErrors : public ::testing::TestWithParam<BadMaterial> {};

TEST_P(MaterialFieldErrors, NameWhereAndWhy) {
    FieldReader reader;
    Material m;
    reader.read(Json::parse(GetParam().json), m);
    auto failure = reader.takeFailure();
    ASSERT_TRUE(failure.has_value());
    EXPECT_EQ(failure->path, GetParam().path);
    EXPECT_NE(failure->message.find(GetParam().message), std::string::npos) << failure->message;
}

INSTANTIATE_TEST_SUITE_P(
    Table, MaterialFieldErrors,
    ::testing::Values(BadMaterial{R"({"colour": [1, 0, 0]})", "", "unknown key 'colour'"},
                      BadMaterial{R"({"texture": "bricks"})", ".texture",
                                  "no texture named 'bricks' (one of: asphalt"},
                      BadMaterial{R"({"keywords": ["_GLOW"]})", ".keywords[0]", "unknown keyword '_GLOW'"},
                      BadMaterial{R"({"color": "red"})", ".color", ""},
                      BadMaterial{R"({"keywords": ["_WATER"]})", "", "must be \"transparent\": true"},
                      BadMaterial{R"({"keywords": ["_WATER"], "transparent": true, "clearDepth": 0})",
                                  ".clearDepth", "must be above 0"},
                      BadMaterial{R"({"waveHeight": -1})", ".waveHeight", "must be from 0 to 10"},
                      BadMaterial{R"([1, 0, 0])", "", "expected a material"}));

}  // namespace
}  // namespace greenlight
