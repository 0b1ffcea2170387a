/*
 * Converts JSON values into typed fields and back, and records the first problem together with its
 * place inside the value. Codecs return nothing: they report through the reader's fail functions
 * and stop, and the caller learns of it from failed() or takeFailure(). Part objects extend the
 * reader's path while they are in scope, so a report has to be made while they are alive.
 * Reference lookups check the JSON's shape first and then call the virtual resolvers, which
 * derived readers override. Number parsing is shared by the helpers in the unnamed namespace.
 */
#include "engine/core/field_codec.hpp"

#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

#include "engine/core/joined.hpp"

namespace greenlight {

// ---- FieldReader ----

void FieldReader::fail(std::string message) {
    // The path is copied now because the Part objects that built it cut it back as they go out of
    // scope.
    if (!failure_) failure_ = FieldFailure{path_, std::move(message)};
}

void FieldReader::failExpected(std::string_view expected, const Json& got) {
    fail("expected " + std::string(expected) + ", got " + describe(got));
}

// The exchange leaves no failure behind; otherwise fail() would drop the report of the next field
// read with this reader.
std::optional<FieldFailure> FieldReader::takeFailure() { return std::exchange(failure_, std::nullopt); }

std::string FieldReader::describe(const Json& value) {
    switch (value.type()) {
        case Json::value_t::null:
            return "null";
        case Json::value_t::boolean:
            return "boolean";
        case Json::value_t::string:
            return "string";
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned:
        case Json::value_t::number_float:
            return "number";
        case Json::value_t::object:
            return "object";
        case Json::value_t::array:
            // The length is given because fixed-size codecs refuse arrays for it: a Vec3 given two
            // numbers reports "expected [x, y, z], got an array of 2".
            return "an array of " + std::to_string(value.size());
        default:
            return "an unreadable value";
    }
}

// Null comes back in two cases: for JSON null, with nothing reported, and for a wrong value, with
// a failure recorded. Only failed() tells them apart. The pointer refers to the string inside
// `value`, so it lasts no longer than that JSON does.
const std::string* FieldReader::idOf(const Json& value) {
    if (value.is_null()) return nullptr;
    if (!value.is_string() || value.get_ref<const std::string&>().empty()) {
        failExpected("an id (a non-empty string) or null", value);
        return nullptr;
    }
    return &value.get_ref<const std::string&>();
}

SceneObject* FieldReader::object(const Json& id) {
    const std::string* name = idOf(id);
    return name ? resolveObject(*name) : nullptr;
}

// The id names the object that owns the transform, just as FieldCodec<Ref<Transform>> writes it.
Transform* FieldReader::transform(const Json& id) {
    SceneObject* target = object(id);
    return target ? &target->transform() : nullptr;
}

Component* FieldReader::componentFitting(const Json& id, const ComponentFit& fit) {
    const std::string* name = idOf(id);
    return name ? resolveComponent(*name, fit) : nullptr;
}

PrefabRef FieldReader::prefab(const Json& name) {
    if (name.is_null()) return nullptr;
    if (!name.is_string() || name.get_ref<const std::string&>().empty()) {
        failExpected("a prefab name or null", name);
        return nullptr;
    }
    return resolvePrefab(name.get_ref<const std::string&>());
}

// Reached when a derived reader does not override it; null ids were already handled by object(),
// so each call here is an error.
SceneObject* FieldReader::resolveObject(const std::string& id) {
    fail("cannot resolve the reference '" + id + "' here");
    return nullptr;
}

Component* FieldReader::resolveComponent(const std::string& id, const ComponentFit&) {
    fail("cannot resolve the reference '" + id + "' here");
    return nullptr;
}

PrefabRef FieldReader::resolvePrefab(const std::string& name) {
    fail("cannot load the prefab '" + name + "' here");
    return nullptr;
}

// ---- FieldWriter ----

Json FieldWriter::object(const SceneObject*) { return nullptr; }
Json FieldWriter::component(const Component*) { return nullptr; }
Json FieldWriter::prefab(const PrefabRef& prefab) { return prefab ? Json(prefab->name()) : Json(nullptr); }

Json floatJson(float value) {
    if (!std::isfinite(value)) return nullptr;  // JSON has no infinities; none of our fields hold one
    char text[32];
    // For a float, to_chars yields the fewest digits that identify it. Parsing them as a double
    // gives the double nearest to that short decimal, so 0.1f goes through "0.1" to 0.1, and
    // readFloat narrows it back.
    auto [end, error] = std::to_chars(text, text + sizeof text, value);
    if (error != std::errc()) return static_cast<double>(value);
    double shortest = 0;
    // to_chars writes no terminating zero, so `end` marks where the text stops.
    std::from_chars(text, end, shortest);
    return shortest;
}

// ---- plain values ----

namespace {

bool readFloat(const Json& v, float& out, FieldReader& r) {
    if (!v.is_number()) {
        r.failExpected("a number", v);
        return false;
    }
    double d = v.get<double>();
    // Checked before the cast, since converting a double outside float's range is undefined. 3e38
    // passes, 1e39 is refused.
    if (std::fabs(d) > std::numeric_limits<float>::max()) {
        r.fail("the number " + v.dump() + " is too large");
        return false;
    }
    out = static_cast<float>(d);
    return true;
}

// Reads an array of exactly `count` numbers; `shape` names it for messages ("[x, y, z]").
bool readFloats(const Json& v, float* out, std::size_t count, std::string_view shape, FieldReader& r) {
    // The size test also keeps v[i] in range below and ensures that success fills all of `out`.
    if (!v.is_array() || v.size() != count) {
        r.failExpected(shape, v);
        return false;
    }
    for (std::size_t i = 0; i < count; ++i) {
        // The Part ends with each pass, so the path goes from "[0]" to "[1]" instead of growing to
        // "[0][1]".
        FieldReader::Part part(r, joined({"[", std::to_string(i), "]"}));
        if (!readFloat(v[i], out[i], r)) return false;
    }
    return true;
}

// Returns 0 to 15, or -1 for a character that is no hex digit.
int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool readHexColor(const std::string& text, Color& out) {
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return false;
    float channels[4] = {1, 1, 1, 1};
    // Each pass takes two digits after the '#': three passes for 7 characters, four for 9.
    // "#ff8000" gives 1, 128/255 (about 0.502) and 0, and alpha keeps its initial 1.
    for (std::size_t i = 0; i * 2 + 1 < text.size(); ++i) {
        int high = hexDigit(text[1 + i * 2]);
        int low = hexDigit(text[2 + i * 2]);
        if (high < 0 || low < 0) return false;
        channels[i] = static_cast<float>(high * 16 + low) / 255.0f;
    }
    out = {channels[0], channels[1], channels[2], channels[3]};
    return true;
}

}  // namespace

void FieldCodec<bool>::read(const Json& v, bool& out, FieldReader& r) {
    if (!v.is_boolean()) return r.failExpected("true or false", v);
    out = v.get<bool>();
}

void FieldCodec<int>::read(const Json& v, int& out, FieldReader& r) {
    if (!v.is_number()) return r.failExpected("a whole number", v);
    double d = v.get<double>();
    // A float without a fraction is accepted, so 3.0 reads as 3 while 3.5 is refused.
    if (v.is_number_float() && d != std::floor(d)) return r.fail("expected a whole number, got " + v.dump());
    // A double holds every 32-bit integer exactly, so this comparison is precise at both limits.
    // It must precede the casts below, which rely on the value fitting.
    if (d < std::numeric_limits<int>::min() || d > std::numeric_limits<int>::max())
        return r.fail("the number " + v.dump() + " does not fit a 32-bit integer");
    out = v.is_number_float() ? static_cast<int>(d) : static_cast<int>(v.get<long long>());
}

void FieldCodec<float>::read(const Json& v, float& out, FieldReader& r) { readFloat(v, out, r); }

void FieldCodec<std::string>::read(const Json& v, std::string& out, FieldReader& r) {
    if (!v.is_string()) return r.failExpected("a string", v);
    out = v.get<std::string>();
}

void FieldCodec<Vec2>::read(const Json& v, Vec2& out, FieldReader& r) {
    float f[2];
    // The numbers land in a local array first, so a bad second element leaves `out` unchanged. The
    // Vec3, Quat and Color codecs do the same.
    if (readFloats(v, f, 2, "[x, y]", r)) out = {f[0], f[1]};
}

Json FieldCodec<Vec2>::write(Vec2 v, FieldWriter&) { return Json::array({floatJson(v.x), floatJson(v.y)}); }

void FieldCodec<Vec3>::read(const Json& v, Vec3& out, FieldReader& r) {
    float f[3];
    if (readFloats(v, f, 3, "[x, y, z]", r)) out = {f[0], f[1], f[2]};
}

Json FieldCodec<Vec3>::write(Vec3 v, FieldWriter&) {
    return Json::array({floatJson(v.x), floatJson(v.y), floatJson(v.z)});
}

void FieldCodec<Quat>::read(const Json& v, Quat& out, FieldReader& r) {
    float f[3];
    if (readFloats(v, f, 3, "Euler degrees [x, y, z]", r)) out = Quat::euler(f[0], f[1], f[2]);
}

// Goes through Euler angles to match read(); the quaternion's own components never reach the JSON.
Json FieldCodec<Quat>::write(Quat v, FieldWriter& w) { return FieldCodec<Vec3>::write(v.eulerAngles(), w); }

void FieldCodec<Color>::read(const Json& v, Color& out, FieldReader& r) {
    if (v.is_string()) {
        if (!readHexColor(v.get_ref<const std::string&>(), out))
            r.fail("expected a colour \"#rrggbb\" or \"#rrggbbaa\", got \"" + v.get<std::string>() + "\"");
        return;
    }
    constexpr std::string_view kShape = "a colour [r, g, b, a] or \"#rrggbb\"";
    if (!v.is_array() || (v.size() != 3 && v.size() != 4)) return r.failExpected(kShape, v);
    // The fourth entry stays 1 when the array has three numbers, which makes [1, 0.5, 0] opaque.
    float f[4] = {1, 1, 1, 1};
    if (readFloats(v, f, v.size(), kShape, r)) out = {f[0], f[1], f[2], f[3]};
}

Json FieldCodec<Color>::write(Color v, FieldWriter&) {
    return Json::array({floatJson(v.r), floatJson(v.g), floatJson(v.b), floatJson(v.a)});
}

void FieldCodec<ResponseCurve>::read(const Json& v, ResponseCurve& out, FieldReader& r) {
    const Json* keys = &v;
    // Declared outside the if block so that ".keys" stays on the path while the keys are read: a
    // bad second number in the third key is reported at ".keys[2][1]".
    std::optional<FieldReader::Part> part;
    if (v.is_object()) {
        if (v.size() != 1 || !v.contains("keys"))
            return r.fail("expected a curve {\"keys\": [...]} or a list of keys");
        keys = &v["keys"];
        part.emplace(r, ".keys");
    }
    if (!keys->is_array())
        return r.failExpected("a list of keys [[time, value, inTangent, outTangent], ...]", *keys);
    std::vector<ResponseCurve::Key> parsed;
    for (std::size_t i = 0; i < keys->size(); ++i) {
        const Json& key = (*keys)[i];
        FieldReader::Part keyPart(r, joined({"[", std::to_string(i), "]"}));
        if (!key.is_array() || (key.size() != 2 && key.size() != 4))
            return r.failExpected("a key [time, value] or [time, value, inTangent, outTangent]", key);
        // A two-number key keeps zero tangents: [0.5, 1] becomes time 0.5, value 1, tangents 0 and
        // 0.
        float f[4] = {0, 0, 0, 0};
        if (!readFloats(key, f, key.size(), "a key", r)) return;
        parsed.push_back({f[0], f[1], f[2], f[3]});
    }
    // Assigned only once every key has parsed; the early returns above leave the old curve in
    // place.
    out = ResponseCurve(std::move(parsed));
}

// Writes the bare list with four numbers per key, one of the forms read() accepts, without the
// "keys" wrapper.
Json FieldCodec<ResponseCurve>::write(const ResponseCurve& v, FieldWriter&) {
    Json keys = Json::array();
    for (const auto& k : v.keys())
        keys.push_back(Json::array(
            {floatJson(k.time), floatJson(k.value), floatJson(k.inTangent), floatJson(k.outTangent)}));
    return keys;
}

}  // namespace greenlight
