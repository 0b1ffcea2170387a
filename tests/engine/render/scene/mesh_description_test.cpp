// Mesh descriptions and materials as scenes write them: what they build, and what a
// mistake in one reports.

#include "engine/render/scene/mesh_description.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <ostream>
#include <string>

#include "engine/render/mesh.hpp"
#include "engine/render/scene/material_field.hpp"
#include "engine/render/scene/scene_textures.hpp"
#include "scene_fixture.hpp"

namespace greenlight {
namespace {

// One row of the table below: a description that must fail, and how. The json has to be
// well-formed, because it is parsed before the reader sees it and only the description in it may
// be wrong. The path is compared whole, while the message need only occur somewhere in the text.
struct BadDescription {
    const char* json;
    const char* path;     // where inside the description the reader points
    const char* message;  // a part of what it says
};

class MeshDescriptionErrors : public ::testing::TestWithParam<BadDescription> {};

TEST_P(MeshDescriptionErrors, NameWhereAndWhy) {
    const BadDescription& bad = GetParam();
    FieldReader reader;
    // A bad description gives a null mesh and leaves its reason in the reader, so both are
    // checked.
    EXPECT_EQ(buildMesh(Json::parse(bad.json), reader), nullptr);
    auto failure = reader.takeFailure();
    ASSERT_TRUE(failure.has_value()) << bad.json;
    EXPECT_EQ(failure->path, bad.path) << bad.json;
    EXPECT_NE(failure->message.find(bad.message), std::string::npos) << failure->message;
}

// Some rows pass one check to reach the next. The three outline points 0, 1 and 2 along x are
// enough in number but lie on one line, so they enclose no area. The two road points differ only
// in height, which does not count as being apart. A part with submesh 2 is refused because the
// first part fills only submesh 0, which would leave a gap at 1. Outside a parts list, submesh is
// an unknown key.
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
    // The text after << is evaluated only when the assertion fails, so the failure is dereferenced
    // only when there is no mesh.
    ASSERT_NE(mesh, nullptr) << reader.takeFailure()->message;
    ASSERT_EQ(mesh->submeshCount(), 2u);
    // The sphere's top is at 3 + 0.5 = 3.5. The small box reaches back to -4 - 0.5 = -4.5, beyond
    // the large one's -2, and the large box's half width of 1 is the widest.
    EXPECT_NEAR(mesh->bounds().max().y, 3.5f, 1e-4f);
    EXPECT_NEAR(mesh->bounds().min().z, -4.5f, 1e-4f);
    EXPECT_NEAR(mesh->bounds().max().x, 1.0f, 1e-4f);
    // The sphere alone is submesh 1; both boxes are submesh 0.
    const SubMesh lens = mesh->data().submeshes[1];
    // The sphere's lowest point is at 3 - 0.5 = 2.5 and both boxes end at a height of 0.5, so a
    // box vertex that strayed into this range would fail.
    for (std::uint32_t i = lens.firstIndex; i < lens.firstIndex + lens.indexCount; ++i)
        EXPECT_GT(mesh->data().positions[mesh->data().indices[i]].y, 2.49f);
}

TEST(MeshDescription, TurnedShapesAreTurned) {
    FieldReader reader;
    auto wheel = buildMesh(
        Json::parse(R"({"shape": "cylinder", "radius": 0.35, "height": 0.3, "axis": "X"})"), reader);
    // A quarter turn about z lays a cylinder standing along y down along x, the same way as the
    // wheel above. Its height of 0.3 then shows in x, and its diameter of 2 * 0.35 = 0.7 in y.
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
    // The handles are compared, not the geometry: equal descriptions give the same mesh, so a
    // change made to it in place would reach each holder. A different radius alone is enough for a
    // separate mesh.
    EXPECT_EQ(a, b);
    EXPECT_NE(a, other);
}

// A round shape, by how far it reaches in each direction from its centre.
using Reach = std::function<float(Vec3 direction)>;

// How far, at the most, the copy's flat faces fall inside the true shape.
float deepestFace(const MeshData& copy, const Reach& reach) {
    // For a unit direction n, reach gives the distance from the centre to the plane that touches
    // the true shape there. A face with normal n lies in a plane dot(n, a) from the origin, so the
    // difference is the gap between the two: on a sphere of radius 2, a face plane 1.9 out is 0.1
    // deep. This holds only for a shape centred on the origin.
    float deepest = 0;
    // Adding 2 to t, not taking 2 from the unsigned size, keeps an empty index list from wrapping
    // round to a huge bound.
    for (std::size_t t = 0; t + 2 < copy.indices.size(); t += 3) {
        const Vec3 a = copy.positions[copy.indices[t]], b = copy.positions[copy.indices[t + 1]],
                   c = copy.positions[copy.indices[t + 2]];
        // The order of the corners matters: the normal must point outwards. With the opposite
        // winding the dot product turns negative, and a sphere of radius 2 would seem almost 4
        // deep.
        const Vec3 twiceArea = cross(b - a, c - a);
        // So small a cross product has no dependable direction to normalise.
        if (twiceArea.length() < 1e-6f) continue;  // a pole's sliver
        const Vec3 normal = twiceArea.normalized();
        // Any corner would do in place of a, since all three lie in the face's plane.
        deepest = std::max(deepest, reach(normal) - dot(normal, a));
    }
    return deepest;
}

// The reach must describe the same shape as the json, in the mesh's own axes. Nothing ties the two
// together, so a size changed in one has to be changed in the other.
struct RoundCase {
    const char* name;
    const char* json;
    Reach reach;
};

// GoogleTest finds this by argument lookup, so it has to stay in the namespace of RoundCase.
// Without it a failure would print the struct's raw bytes.
void PrintTo(const RoundCase& c, std::ostream* out) { *out << c.name; }

class CoarserCopies : public ::testing::TestWithParam<RoundCase> {};

// Each copy saves a good share of the triangles, and at the largest size on screen it is
// drawn at its sides fall less than half a pixel inside the true curve.
TEST_P(CoarserCopies, SaveTrianglesAndStayWithinHalfAPixelOfTheCurve) {
    FieldReader reader;
    const MeshHandle full = buildMesh(Json::parse(GetParam().json), reader);
    ASSERT_NE(full, nullptr) << reader.takeFailure()->message;
    // With no copies the loop below would pass without checking anything.
    ASSERT_FALSE(full->coarser().empty());
    // Half the diagonal of the bounding box, which is more than the radius of a round shape: a
    // sphere of radius 2 has a 4 by 4 by 4 box, and so 3.46 here.
    const float boundingRadius = full->bounds().size().length() * 0.5f;
    std::size_t triangles = full->data().triangleCount();
    for (const CoarserMesh& copy : full->coarser()) {
        EXPECT_EQ(copy.mesh->submeshCount(), full->submeshCount());
        // The count is carried from one copy to the next, so each may keep at most six tenths of
        // the triangles of the one before it, not of the full mesh. The copies must therefore come
        // finest first.
        EXPECT_LE(copy.mesh->data().triangleCount(), triangles * 6 / 10);
        triangles = copy.mesh->data().triangleCount();
        // belowPixels is the size on screen of the bounding radius at which the copy takes over,
        // so this is the largest scale it is drawn at. At 100 pixels for a radius of 3.46, a metre
        // covers about 29 pixels, and half a pixel is about 0.017 m.
        const float pixelsPerMetre = copy.belowPixels / boundingRadius;
        // The extra 0.001 leaves room for rounding.
        EXPECT_LE(deepestFace(copy.mesh->data(), GetParam().reach) * pixelsPerMetre, 0.501f)
            << "at " << copy.belowPixels << " pixels";
        // The gap grows in step with the size on screen, so a copy only 0.1 of a pixel deep when
        // it takes over could have done so at five times the size.
        EXPECT_GT(deepestFace(copy.mesh->data(), GetParam().reach) * pixelsPerMetre, 0.2f)
            << "used no later than it could be";
    }
}

// Each lambda is the exact reach of its shape. The capsule's height of 0.62 includes its caps, so
// its core runs 0.31 - 0.065 = 0.245 either way along y, and the radius is added in every
// direction. The wheel lies along x: half its height, 0.13, counts by the x part of the normal and
// its radius by the part across it. The last argument turns each name into a test name, so names
// must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Shapes, CoarserCopies,
    ::testing::Values(
        RoundCase{"Sphere", R"({"shape": "sphere", "radius": 2})", [](Vec3) { return 2.0f; }},
        // Its few rings, not its segments, bound how soon a copy may stand in.
        RoundCase{"FlatRingedSphere", R"({"shape": "sphere", "radius": 1, "segments": 24, "rings": 6})",
                  [](Vec3) { return 1.0f; }},
        RoundCase{"Limb", R"({"shape": "capsule", "radius": 0.065, "height": 0.62})",
                  [](Vec3 n) { return 0.065f + std::fabs(n.y) * (0.31f - 0.065f); }},
        RoundCase{"Wheel",
                  R"({"shape": "cylinder", "radius": 0.33, "height": 0.26, "axis": "X", "segments": 18})",
                  [](Vec3 n) { return 0.13f * std::fabs(n.x) + 0.33f * std::hypot(n.y, n.z); }}),
    [](const ::testing::TestParamInfo<RoundCase>& info) { return std::string(info.param.name); });

TEST(MeshDescription, OnlyTheRoundPartsOfAMeshAreCutCoarser) {
    FieldReader reader;
    const MeshHandle crate = buildMesh(Json::parse(R"({"shape": "box", "size": [1, 2, 3]})"), reader);
    ASSERT_NE(crate, nullptr);
    EXPECT_TRUE(crate->coarser().empty()) << "nothing to gain";
    const MeshHandle lamp = buildMesh(Json::parse(R"({"parts": [{"shape": "box", "size": [0.4, 0.4, 0.3]},
        {"shape": "sphere", "radius": 0.15, "offset": [0, 0, -0.17], "submesh": 1}]})"),
                                      reader);
    ASSERT_NE(lamp, nullptr);
    ASSERT_FALSE(lamp->coarser().empty());
    for (const CoarserMesh& copy : lamp->coarser()) {
        // A box has no curve to cut coarser, so it goes into each copy with all its triangles and
        // the whole saving comes from the sphere.
        EXPECT_EQ(copy.mesh->data().submeshes[0].indexCount, lamp->data().submeshes[0].indexCount)
            << "the housing";
        EXPECT_LT(copy.mesh->data().submeshes[1].indexCount, lamp->data().submeshes[1].indexCount)
            << "the lens";
    }
}

TEST(MeshDescription, ASceneNamesTheObjectComponentAndFieldOfABadMesh) {
    auto built = testing::buildSceneText(R"({"objects": [{"id": "car", "name": "Car", "components": [
        {"type": "MeshRenderer", "fields": {"mesh": {"parts": [{"shape": "box", "size": [1, -1, 1]}]}}}]}]})");
    ASSERT_FALSE(built);
    // The place inside the description, parts[0].size, is joined to the name of the field that
    // holds it, so the message leads from the file down to the one wrong value.
    const std::string text = built.error().describe();
    EXPECT_NE(text.find("test.json"), std::string::npos) << text;
    EXPECT_NE(text.find("object 'car' (Car)"), std::string::npos) << text;
    EXPECT_NE(text.find("component 'MeshRenderer'"), std::string::npos) << text;
    EXPECT_NE(text.find("field 'mesh.parts[0].size'"), std::string::npos) << text;
}

// What a material writes reads back as the same material.
void expectWrittenBack(const Material& m) {
    FieldWriter writer;
    // The copy starts as a default material, so a value the writer leaves out survives the
    // comparison only if it equals the default.
    Material copy;
    FieldReader again;
    again.read(writer.write(m), copy);
    // A failed ASSERT returns from this helper only, not from the test that called it, so both
    // tests call it last.
    ASSERT_FALSE(again.failed());
    EXPECT_EQ(copy, m);
}

TEST(MaterialField, ReadsEveryKeyAndWritesThemBack) {
    const Json json = Json::parse(R"({"color": "#ff0000", "texture": "asphalt", "textureScale": [2, 12],
        "textureOffset": [0, 0.5], "emission": [1, 0.5, 0], "emissionMap": "signalGlowRed",
        "emissionScale": [3, 4], "keywords": ["_EMISSION"], "transparent": true, "specular": 0.5, "shininess": 60})");
    FieldReader reader;
    Material m;
    reader.read(json, m);
    ASSERT_FALSE(reader.failed()) << reader.takeFailure()->message;
    // Colours given without an alpha, as a hex string or as three numbers like the emission, read
    // as opaque.
    EXPECT_EQ(m.color(), (Color{1, 0, 0, 1}));
    EXPECT_EQ(m.texture(Material::kMainTex), sceneTexture("asphalt"));
    EXPECT_EQ(m.textureScale(Material::kMainTex), (Vec2{2, 12}));
    EXPECT_EQ(m.textureOffset(Material::kMainTex), (Vec2{0, 0.5f}));
    EXPECT_EQ(m.emissionColor(), (Color{1, 0.5f, 0, 1}));
    EXPECT_EQ(m.texture(Material::kEmissionMap), sceneTexture("signalGlowRed"));
    // The emission map has a scale of its own, apart from the 2 by 12 of the main texture.
    EXPECT_EQ(m.textureScale(Material::kEmissionMap), (Vec2{3, 4}));
    EXPECT_TRUE(m.isKeywordEnabled(Material::kEmissionKeyword));
    EXPECT_TRUE(m.transparent);
    EXPECT_FLOAT_EQ(m.specular, 0.5f);

    expectWrittenBack(m);
}

TEST(MaterialField, WaterReadsItsLookAndWritesItBack) {
    // The keyword and the transparency go together: the table of errors below has a water material
    // refused for lacking "transparent": true.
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

// Works like BadDescription: the path must match whole, the message only in part.
struct BadMaterial {
    const char* json;
    const char* path;
    const char* message;
};

class MaterialFieldErrors : public ::testing::TestWithParam<BadMaterial> {};

TEST_P(MaterialFieldErrors, NameWhereAndWhy) {
    FieldReader reader;
    Material m;
    // Reading a material returns nothing to test, so the outcome is taken from the reader and m is
    // not looked at.
    reader.read(Json::parse(GetParam().json), m);
    auto failure = reader.takeFailure();
    ASSERT_TRUE(failure.has_value());
    EXPECT_EQ(failure->path, GetParam().path);
    EXPECT_NE(failure->message.find(GetParam().message), std::string::npos) << failure->message;
}

// Some limits hold between keys and some for one key alone. The keyword _WATER is refused unless
// the material is transparent, and clearDepth must be more than 0, so 0 itself fails. The range of
// waveHeight is checked even on a material without the water keyword. A bad entry in a list is
// named by its index, as in .keywords[0].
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
