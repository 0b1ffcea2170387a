/*
 * Turns JSON mesh descriptions into shared, immutable meshes. A description is looked up in a
 * process-wide cache by its text; on a miss its shapes are checked, built and appended into one
 * MeshData, and the same description is then built again with fewer segments to get coarser copies
 * for small sizes on screen. Errors go to the FieldReader, whose failed state is what the helpers
 * test before they go on. CurveCut travels through each build, thinning the curves and recording
 * how large the result may appear.
 */
#include "engine/render/scene/mesh_description.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <map>
#include <mutex>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/render/mesh.hpp"
#include "engine/render/mesh_paths.hpp"
#include "engine/render/mesh_shapes.hpp"

namespace greenlight {

template <>
struct EnumNames<Axis> {
    static constexpr std::array<std::pair<Axis, std::string_view>, 3> values{
        {{Axis::X, "X"}, {Axis::Y, "Y"}, {Axis::Z, "Z"}}};
};

namespace {

struct ShapeKind {
    std::string_view name;
    std::vector<std::string_view> keys;  // besides the ones every shape takes
};

// Every name here needs its own branch in buildShape(), whose last case takes whatever is left as
// an extrusion. The keys listed must likewise match those the branch reads, since appendShape()
// refuses any other.
const std::vector<ShapeKind>& shapeKinds() {
    static const std::vector<ShapeKind> kKinds{
        {"box", {"size"}},
        {"cylinder", {"radius", "height", "axis", "segments"}},
        {"sphere", {"radius", "segments", "rings"}},
        {"capsule", {"radius", "height", "axis", "segments", "rings"}},
        {"plane", {"size", "segments"}},
        {"roadStrip", {"points", "width", "uvLength"}},
        {"extrusion", {"outline", "depth"}},
        {"belt", {"outline", "width", "thickness", "uvLength"}},
    };
    return kKinds;
}

std::string joined(const std::vector<std::string_view>& names) {
    std::string out;
    for (std::string_view n : names) out += (out.empty() ? "" : ", ") + std::string(n);
    return out;
}

// Reads the keys of one shape description, each under its own path for messages.
class ShapeValues {
public:
    ShapeValues(const Json& shapeJson, FieldReader& reader) : shapeJson_(shapeJson), r_(reader) {}

    // Gives the fallback for an absent key, and also once the reader has failed, so later reads
    // cannot hide the first error. A value got after a failure means nothing; callers test
    // failed() before using it.
    template <class T>
    T get(const char* key, T fallback) {
        auto it = shapeJson_.find(key);
        if (it == shapeJson_.end() || r_.failed()) return fallback;
        T value = fallback;
        r_.readPart(*it, value, std::string(".") + key);
        return value;
    }
    // The negated test refuses NaN as well as zero and negative numbers.
    float positive(const char* key, float fallback) {
        const float v = get(key, fallback);
        if (!r_.failed() && !(v > 0)) fail(key, "must be greater than 0");
        return v;
    }
    int atLeast(const char* key, int minimum, int fallback) {
        const int v = get(key, fallback);
        if (!r_.failed() && v < minimum) fail(key, "must be at least " + std::to_string(minimum));
        return v;
    }
    void fail(const char* key, const std::string& message) {
        FieldReader::Part part(r_, std::string(".") + key);
        r_.fail(message);
    }
    bool failed() const { return r_.failed(); }

private:
    const Json& shapeJson_;
    FieldReader& r_;
};

// How finely curves are cut. A coarser copy of a mesh divides the segments and rings its
// description asks for by `coarsening`, never below what still reads as round, and
// learns from the curves it cut how small on screen it must be to look the same.
struct CurveCut {
    int coarsening = 1;
    // Pixels a curve of one metre's radius may cover before its straight sides show,
    // the least over the mesh's curved parts.
    float roundUpTo = std::numeric_limits<float>::infinity();

    // Never returns more than was asked. With a fewest of 6 and a coarsening of 4, 40 sides become
    // 10, 24 become 6 and 12 stay at 6 rather than 3, while 5 remain 5.
    int sides(int asked, int fewest) const { return std::min(asked, std::max(fewest, asked / coarsening)); }
    // A curve of `radius` cut into faces `around` radians wide and `along` radians tall
    // (0 for a cylinder's side, straight along its axis).
    void curve(float radius, float around, float along = 0) {
        // Half the diagonal of a face is the widest angle between its middle and a corner.
        // Dividing by the radius turns the limit into one per metre, so of two equally cut curves
        // the larger sets the tighter limit, and the least over all parts wins.
        roundUpTo = std::min(roundUpTo, roundEnoughPixels(std::hypot(around, along) * 0.5f) / radius);
    }
};

// Builds one shape in its own space, or returns an empty mesh after a failure. The name must
// already have been checked against shapeKinds().
MeshData buildShape(std::string_view shape, ShapeValues& v, CurveCut& cut) {
    if (shape == "box") {
        const Vec3 size = v.get("size", Vec3::one());
        if (!(size.x > 0 && size.y > 0 && size.z > 0)) v.fail("size", "every edge must be greater than 0");
        return v.failed() ? MeshData{} : boxMesh(size);
    }
    if (shape == "cylinder") {
        const float radius = v.positive("radius", 0.5f), height = v.positive("height", 1.0f);
        const Axis axis = v.get("axis", Axis::Y);
        // The minimum applies to the number the description asks for, before coarsening, so a bad
        // count is reported the same way for every copy. The default 24 segments become 12 and
        // then 6 in the coarser copies.
        const int segments = cut.sides(v.atLeast("segments", 3, 24), 6);
        if (v.failed()) return {};
        // Comes after the failure check because curve() divides by the radius, which is known to
        // be above 0 only from here on.
        cut.curve(radius, 2 * kPi / static_cast<float>(segments));
        return cylinderMesh(radius, height, axis, segments);
    }
    // A capsule's rings cut each of its caps, a quarter circle; a sphere's are shared
    // out between its two halves.
    if (shape == "sphere") {
        const float radius = v.positive("radius", 0.5f);
        const int segments = cut.sides(v.atLeast("segments", 3, 24), 6);
        const int rings = cut.sides(v.atLeast("rings", 2, 16), 4);
        if (v.failed()) return {};
        // Pole to equator is a quarter circle cut by half the rings: 16 rings give 8 steps of
        // 11.25 degrees each.
        cut.curve(radius, 2 * kPi / static_cast<float>(segments),
                  kPi / 2 / static_cast<float>(std::max(rings / 2, 1)));
        return sphereMesh(radius, segments, rings);
    }
    if (shape == "capsule") {
        const float radius = v.positive("radius", 0.5f), height = v.positive("height", 2.0f);
        const Axis axis = v.get("axis", Axis::Y);
        const int segments = cut.sides(v.atLeast("segments", 3, 24), 6);
        const int rings = cut.sides(v.atLeast("rings", 1, 8), 2);
        if (v.failed()) return {};
        cut.curve(radius, 2 * kPi / static_cast<float>(segments), kPi / 2 / static_cast<float>(rings));
        return capsuleMesh(radius, height, axis, segments, rings);
    }
    if (shape == "plane") {
        const Vec2 size = v.get("size", Vec2{10, 10});
        if (!(size.x > 0 && size.y > 0)) v.fail("size", "both sides must be greater than 0");
        const std::vector<int> segments = v.get("segments", std::vector<int>{1, 1});
        // The count is tested before the elements, so a list that is too short is never indexed.
        if (!v.failed() && (segments.size() != 2 || segments[0] < 1 || segments[1] < 1))
            v.fail("segments", "expected [x, z], each at least 1");
        return v.failed() ? MeshData{} : planeMesh(size, segments[0], segments[1]);
    }
    if (shape == "roadStrip") {
        const auto points = v.get("points", std::vector<Vec3>{});
        const float width = v.positive("width", 8.0f);
        // Without a length of its own the texture repeats once per road width, which keeps it
        // square on the road.
        const float uvLength = v.positive("uvLength", width);
        if (!v.failed() && points.size() < 2) v.fail("points", "a road needs at least two points");
        return v.failed() ? MeshData{} : roadStripMesh(points, width, uvLength);
    }
    if (shape == "belt") {
        const auto outline = v.get("outline", std::vector<Vec2>{});
        const float width = v.positive("width", 0.5f);
        const float thickness = v.positive("thickness", 0.1f);
        const float uvLength = v.positive("uvLength", 1.0f);
        if (!v.failed() && outline.size() < 3) v.fail("outline", "a belt needs at least three points");
        return v.failed() ? MeshData{} : beltMesh(outline, width, thickness, uvLength);
    }
    // extrusion
    const auto outline = v.get("outline", std::vector<Vec2>{});
    // Only an extrusion can get here, as every other accepted name has returned above.
    const float depth = v.positive("depth", 1.0f);
    if (!v.failed() && outline.size() < 3) v.fail("outline", "an outline needs at least three points");
    return v.failed() ? MeshData{} : extrudedMesh(outline, depth);
}

// Adds one shape to `out`; false after a failure was reported.
bool appendShape(const Json& shapeJson, FieldReader& r, bool inParts, CurveCut& cut, MeshData& out) {
    if (!shapeJson.is_object()) {
        r.failExpected("a shape description (an object with \"shape\")", shapeJson);
        return false;
    }
    auto shapeIt = shapeJson.find("shape");
    if (shapeIt == shapeJson.end() || !shapeIt->is_string()) {
        std::vector<std::string_view> names;
        for (const ShapeKind& k : shapeKinds()) names.push_back(k.name);
        FieldReader::Part part(r, ".shape");
        r.fail(shapeIt == shapeJson.end() ? "missing (one of: " + joined(names) + ")"
                                          : "expected a shape name, got " + FieldReader::describe(*shapeIt));
        return false;
    }
    const auto& shape = shapeIt->get_ref<const std::string&>();
    const auto& kinds = shapeKinds();
    auto kind = std::find_if(kinds.begin(), kinds.end(), [&](const ShapeKind& k) { return k.name == shape; });
    if (kind == kinds.end()) {
        std::vector<std::string_view> names;
        for (const ShapeKind& k : kinds) names.push_back(k.name);
        FieldReader::Part part(r, ".shape");
        r.fail("unknown shape '" + shape + "' (one of: " + joined(names) + ")");
        return false;
    }
    // A copy, because the shared keys are added to it for both the check and the message.
    // "submesh" is allowed only inside "parts"; a lone shape always goes into submesh 0.
    std::vector<std::string_view> allowed = kind->keys;
    allowed.insert(allowed.end(), {"shape", "offset", "rotation"});
    if (inParts) allowed.push_back("submesh");
    for (auto it = shapeJson.begin(); it != shapeJson.end(); ++it) {
        if (std::find(allowed.begin(), allowed.end(), it.key()) == allowed.end()) {
            r.fail("unknown key '" + it.key() + "' (a " + shape + " takes: " + joined(allowed) + ")");
            return false;
        }
    }

    ShapeValues values(shapeJson, r);
    const Vec3 offset = values.get("offset", Vec3::zero());
    const Quat rotation = values.get("rotation", Quat::identity());
    const int submesh = inParts ? values.get("submesh", 0) : 0;
    // Submeshes must appear in order without gaps: when `out` holds two, a part may name 0, 1 or
    // the next one, 2, but not 3.
    if (!r.failed() && (submesh < 0 || static_cast<std::size_t>(submesh) > out.submeshes.size()))
        values.fail("submesh", "submesh " + std::to_string(submesh) + " cannot come before submesh " +
                                   std::to_string(out.submeshes.size()) + " exists");
    if (r.failed()) return false;
    // The mesh builders reject input they cannot use by throwing; here that becomes an ordinary
    // read error at this shape's path.
    try {
        MeshData part = buildShape(shape, values, cut);
        if (r.failed()) return false;
        out.append(part, offset, rotation, static_cast<std::size_t>(submesh));
    } catch (const std::invalid_argument& e) {
        r.fail(e.what());
        return false;
    }
    return true;
}

// Holds strong references and nothing erases them, so a mesh built once stays alive for later
// scenes. The mutex guards the map alone, not the building of meshes.
struct MeshCache {
    std::mutex mutex;  // scenes load on a background thread
    std::map<std::string, std::shared_ptr<const Mesh>, std::less<>> byDescription;
};

MeshCache& cache() {
    static MeshCache c;
    return c;
}

// Builds a whole description, one shape or "parts"; false after a failure was reported.
bool appendDescription(const Json& description, FieldReader& r, CurveCut& cut, MeshData& out) {
    if (!description.is_object() || !description.contains("parts"))
        return appendShape(description, r, false, cut, out);
    // Keys such as "offset" belong on the individual parts; beside "parts" they would have no
    // effect, so they are refused.
    if (description.size() != 1) {
        r.fail("a mesh made of \"parts\" takes no other keys");
        return false;
    }
    const Json& parts = description["parts"];
    // Each nested Part extends the path in messages, so a bad size in the second shape is reported
    // under ".parts[1].size".
    FieldReader::Part inParts(r, ".parts");
    if (!parts.is_array() || parts.empty()) {
        r.failExpected("a non-empty array of shapes", parts);
        return false;
    }
    for (std::size_t i = 0; i < parts.size(); ++i) {
        FieldReader::Part index(r, "[" + std::to_string(i) + "]");
        if (!appendShape(parts[i], r, true, cut, out)) return false;
    }
    return true;
}

// Copies with a half and a quarter of the curves' segments, each kept only when it
// saves a good share of the triangles; the renderer draws one while the mesh is small
// enough on screen that its sides stay under half a pixel from the true curves.
std::vector<CoarserMesh> coarserCopies(const Json& description, FieldReader& r, const MeshData& full) {
    // Measured against the last copy kept, not always the full mesh. From 1000 triangles, a half
    // copy of 500 is kept and the quarter copy then needs 300 or fewer; a half copy of 700 is
    // dropped and the quarter copy may have up to 600.
    constexpr float kWorthKeeping = 0.6f;  // of the triangles of the copy before
    const float boundingRadius = full.bounds().size().length() * 0.5f;
    std::vector<CoarserMesh> out;
    std::size_t triangles = full.triangleCount();
    for (const int coarsening : {2, 4}) {
        CurveCut cut{coarsening};
        MeshData coarse;
        // A limit still at infinity means that no part has a curve, as with boxes or roads.
        // Coarsening would change nothing, so the loop ends.
        if (!appendDescription(description, r, cut, coarse) || !std::isfinite(cut.roundUpTo)) break;
        if (static_cast<float>(coarse.triangleCount()) > kWorthKeeping * static_cast<float>(triangles))
            continue;
        triangles = coarse.triangleCount();
        // Pixels per metre times the bounding radius in metres gives the radius on screen up to
        // which the copy will do: 40 pixels per metre and a radius of 3 m make 120 pixels.
        out.push_back({Mesh::create(std::move(coarse)), cut.roundUpTo * boundingRadius});
    }
    return out;
}

}  // namespace

// Returns null after a failure was reported, and failures are not cached. Descriptions with the
// same text share one mesh.
std::shared_ptr<const Mesh> buildMesh(const Json& description, FieldReader& r) {
    const std::string key = description.dump();
    {
        // The lock is released before building, so a slow mesh does not hold up other threads.
        MeshCache& c = cache();
        std::lock_guard lock(c.mutex);
        if (auto it = c.byDescription.find(key); it != c.byDescription.end()) return it->second;
    }
    MeshData data;
    CurveCut fullCut;
    if (!appendDescription(description, r, fullCut, data)) return nullptr;
    std::shared_ptr<const Mesh> mesh;
    try {
        // Must run before `data` is moved from, as it reads the full mesh's bounds and triangle
        // count.
        std::vector<CoarserMesh> coarser = coarserCopies(description, r, data);
        mesh = Mesh::create(std::move(data), std::move(coarser));
    } catch (const std::invalid_argument& e) {
        r.fail(e.what());
        return nullptr;
    }
    MeshCache& c = cache();
    std::lock_guard lock(c.mutex);
    // Another thread may have built the same description meanwhile. emplace() then keeps the
    // earlier entry and this copy is dropped, so both callers get the same mesh.
    return c.byDescription.emplace(key, std::move(mesh)).first->second;
}

// Null clears the shape. On a failure `out` keeps its old description and mesh, which change only
// together.
void FieldCodec<MeshShape>::read(const Json& v, MeshShape& out, FieldReader& r) {
    if (v.is_null()) {
        out = {};
        return;
    }
    auto mesh = buildMesh(v, r);
    if (!mesh) return;
    out.description = v;
    out.mesh = std::move(mesh);
}

}  // namespace greenlight
