#include "engine/render/scene/mesh_description.hpp"

#include <algorithm>
#include <array>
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

    template <class T>
    T get(const char* key, T fallback) {
        auto it = shapeJson_.find(key);
        if (it == shapeJson_.end() || r_.failed()) return fallback;
        T value = fallback;
        r_.readPart(*it, value, std::string(".") + key);
        return value;
    }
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

MeshData buildShape(std::string_view shape, ShapeValues& v) {
    if (shape == "box") {
        const Vec3 size = v.get("size", Vec3::one());
        if (!(size.x > 0 && size.y > 0 && size.z > 0)) v.fail("size", "every edge must be greater than 0");
        return v.failed() ? MeshData{} : boxMesh(size);
    }
    if (shape == "cylinder") {
        const float radius = v.positive("radius", 0.5f), height = v.positive("height", 1.0f);
        const Axis axis = v.get("axis", Axis::Y);
        const int segments = v.atLeast("segments", 3, 24);
        return v.failed() ? MeshData{} : cylinderMesh(radius, height, axis, segments);
    }
    if (shape == "sphere") {
        const float radius = v.positive("radius", 0.5f);
        const int segments = v.atLeast("segments", 3, 24), rings = v.atLeast("rings", 2, 16);
        return v.failed() ? MeshData{} : sphereMesh(radius, segments, rings);
    }
    if (shape == "capsule") {
        const float radius = v.positive("radius", 0.5f), height = v.positive("height", 2.0f);
        const Axis axis = v.get("axis", Axis::Y);
        const int segments = v.atLeast("segments", 3, 24), rings = v.atLeast("rings", 1, 8);
        return v.failed() ? MeshData{} : capsuleMesh(radius, height, axis, segments, rings);
    }
    if (shape == "plane") {
        const Vec2 size = v.get("size", Vec2{10, 10});
        if (!(size.x > 0 && size.y > 0)) v.fail("size", "both sides must be greater than 0");
        const std::vector<int> segments = v.get("segments", std::vector<int>{1, 1});
        if (!v.failed() && (segments.size() != 2 || segments[0] < 1 || segments[1] < 1))
            v.fail("segments", "expected [x, z], each at least 1");
        return v.failed() ? MeshData{} : planeMesh(size, segments[0], segments[1]);
    }
    if (shape == "roadStrip") {
        const auto points = v.get("points", std::vector<Vec3>{});
        const float width = v.positive("width", 8.0f);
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
    const float depth = v.positive("depth", 1.0f);
    if (!v.failed() && outline.size() < 3) v.fail("outline", "an outline needs at least three points");
    return v.failed() ? MeshData{} : extrudedMesh(outline, depth);
}

// Adds one shape to `out`; false after a failure was reported.
bool appendShape(const Json& shapeJson, FieldReader& r, bool inParts, MeshData& out) {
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
    if (!r.failed() && (submesh < 0 || static_cast<std::size_t>(submesh) > out.submeshes.size()))
        values.fail("submesh", "submesh " + std::to_string(submesh) + " cannot come before submesh " +
                                   std::to_string(out.submeshes.size()) + " exists");
    if (r.failed()) return false;
    try {
        MeshData part = buildShape(shape, values);
        if (r.failed()) return false;
        out.append(part, offset, rotation, static_cast<std::size_t>(submesh));
    } catch (const std::invalid_argument& e) {
        r.fail(e.what());
        return false;
    }
    return true;
}

struct MeshCache {
    std::mutex mutex;  // scenes load on a background thread
    std::map<std::string, std::shared_ptr<const Mesh>, std::less<>> byDescription;
};

MeshCache& cache() {
    static MeshCache c;
    return c;
}

}  // namespace

std::shared_ptr<const Mesh> buildMesh(const Json& description, FieldReader& r) {
    const std::string key = description.dump();
    {
        MeshCache& c = cache();
        std::lock_guard lock(c.mutex);
        if (auto it = c.byDescription.find(key); it != c.byDescription.end()) return it->second;
    }
    MeshData data;
    if (description.is_object() && description.contains("parts")) {
        if (description.size() != 1) {
            r.fail("a mesh made of \"parts\" takes no other keys");
            return nullptr;
        }
        const Json& parts = description["parts"];
        FieldReader::Part inParts(r, ".parts");
        if (!parts.is_array() || parts.empty()) {
            r.failExpected("a non-empty array of shapes", parts);
            return nullptr;
        }
        for (std::size_t i = 0; i < parts.size(); ++i) {
            FieldReader::Part index(r, "[" + std::to_string(i) + "]");
            if (!appendShape(parts[i], r, true, data)) return nullptr;
        }
    } else if (!appendShape(description, r, false, data)) {
        return nullptr;
    }
    std::shared_ptr<const Mesh> mesh;
    try {
        mesh = Mesh::create(std::move(data));
    } catch (const std::invalid_argument& e) {
        r.fail(e.what());
        return nullptr;
    }
    MeshCache& c = cache();
    std::lock_guard lock(c.mutex);
    return c.byDescription.emplace(key, std::move(mesh)).first->second;
}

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
