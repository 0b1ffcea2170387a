#pragma once

// How the values of reflected fields travel between scene JSON and components.
//
// A FieldCodec<T> reads one JSON value into a T and writes a T back as JSON:
//   static void read(const Json& value, T& out, FieldReader& reader);  // errors via reader.fail
//   static Json write(const T& value, FieldWriter& writer);
// Core gives codecs for bool, int, float, std::string, Vec2, Vec3, Quat (Euler degrees
// [x, y, z]), Color ([r, g, b, a] or "#rrggbb"), ResponseCurve, Ref<SceneObject>,
// Ref<Transform>, Ref<T> of component types, PrefabRef, std::vector of any codec type,
// enums that declare EnumNames, and plain records that declare their fields (below).
// Other layers specialise FieldCodec for their own value types.
//
// A read that fails leaves `out` partly written; the load that asked for it stops.

#include <array>
#include <cstddef>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/core/content.hpp"
#include "engine/core/curve.hpp"
#include "engine/core/joined.hpp"
#include "engine/core/math.hpp"
#include "engine/core/object.hpp"
#include "engine/core/ref.hpp"

namespace greenlight {

using Json = nlohmann::json;

template <class T, class Enable = void>
struct FieldCodec;

// What a component field's type asks of a referenced component, so that a reader can
// check a candidate without knowing the type at compile time.
struct ComponentFit {
    constexpr ComponentFit(const std::type_info& fieldType, bool (*test)(const Component&))
        : type(&fieldType), fits(test) {}
    const std::type_info* type;      // the field's component type, for messages
    bool (*fits)(const Component&);  // true when the candidate is one of those
};

// What went wrong while reading one field: `path` is where inside the value ("[2]",
// ".price"), empty for the value itself.
struct FieldFailure {
    std::string path;
    std::string message;
};

// Reads field values. The base reader reads plain values and rejects references (it
// knows no ids); scene loading, prefab instantiation and object copies use readers that
// resolve them.
class FieldReader {
public:
    FieldReader() = default;
    virtual ~FieldReader() = default;
    FieldReader(const FieldReader&) = delete;
    FieldReader& operator=(const FieldReader&) = delete;

    template <class T>
    void read(const Json& value, T& out) {
        FieldCodec<T>::read(value, out, *this);
    }
    // Names a part of a compound value ("[3]", ".price") while it is being read, so
    // that a failure inside says where.
    class Part {
    public:
        Part(FieldReader& reader, std::string_view part) : reader_(reader), mark_(reader.path_.size()) {
            reader.path_ += part;
        }
        ~Part() { reader_.path_.resize(mark_); }
        Part(const Part&) = delete;
        Part& operator=(const Part&) = delete;

    private:
        FieldReader& reader_;
        std::size_t mark_;
    };
    template <class T>
    void readPart(const Json& value, T& out, std::string_view part) {
        Part scope(*this, part);
        FieldCodec<T>::read(value, out, *this);
    }

    // Reports what is wrong with the value being read. Only the first report of a read
    // is kept; a codec returns after reporting.
    void fail(std::string message);
    // "expected <expected>, got <what value is>", the common case.
    void failExpected(std::string_view expected, const Json& got);
    bool failed() const { return failure_.has_value(); }
    // The failure so far, cleared for the next field.
    std::optional<FieldFailure> takeFailure();

    // References name an id of the file being loaded, or are null for none. Each
    // returns null for null, on failure, and while only checking (a load that has not
    // created objects yet).
    SceneObject* object(const Json& id);
    Transform* transform(const Json& id);
    template <class T>
    T* component(const Json& id) {
        static constexpr ComponentFit kFit{
            typeid(T), [](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; }};
        return dynamic_cast<T*>(componentFitting(id, kFit));
    }
    Component* componentFitting(const Json& id, const ComponentFit& fit);
    // A prefab by name (content/prefabs/<name>.json), or null for null.
    PrefabRef prefab(const Json& name);

    // A short description of a JSON value for messages: "string", "number", "an array of 2".
    static std::string describe(const Json& value);

protected:
    // `id` is a non-empty string here; failures go through fail().
    virtual SceneObject* resolveObject(const std::string& id);
    virtual Component* resolveComponent(const std::string& id, const ComponentFit& fit);
    virtual PrefabRef resolvePrefab(const std::string& name);

private:
    const std::string* idOf(const Json& value);
    std::string path_;
    std::optional<FieldFailure> failure_;
};

// Writes field values. The base writer writes plain values; it writes references as
// null since it knows no ids, and prefabs by name. Object copies and scene writers
// override the reference functions.
class FieldWriter {
public:
    FieldWriter() = default;
    virtual ~FieldWriter() = default;
    FieldWriter(const FieldWriter&) = delete;
    FieldWriter& operator=(const FieldWriter&) = delete;

    template <class T>
    Json write(const T& value) {
        return FieldCodec<T>::write(value, *this);
    }
    virtual Json object(const SceneObject* target);
    virtual Json component(const Component* target);
    virtual Json prefab(const PrefabRef& prefab);
};

// A float as the shortest decimal that reads back as the same float (0.1f is written
// as 0.1, not 0.10000000149011612).
Json floatJson(float value);

// ---- plain values ----

template <>
struct FieldCodec<bool> {
    static void read(const Json& v, bool& out, FieldReader& r);
    static Json write(bool v, FieldWriter&) { return v; }
};

template <>
struct FieldCodec<int> {
    static void read(const Json& v, int& out, FieldReader& r);  // whole numbers only
    static Json write(int v, FieldWriter&) { return v; }
};

template <>
struct FieldCodec<float> {
    static void read(const Json& v, float& out, FieldReader& r);
    static Json write(float v, FieldWriter&) { return floatJson(v); }
};

template <>
struct FieldCodec<std::string> {
    static void read(const Json& v, std::string& out, FieldReader& r);
    static Json write(const std::string& v, FieldWriter&) { return v; }
};

template <>
struct FieldCodec<Vec2> {  // [x, y]
    static void read(const Json& v, Vec2& out, FieldReader& r);
    static Json write(Vec2 v, FieldWriter&);
};

template <>
struct FieldCodec<Vec3> {  // [x, y, z]
    static void read(const Json& v, Vec3& out, FieldReader& r);
    static Json write(Vec3 v, FieldWriter&);
};

template <>
struct FieldCodec<Quat> {  // Euler degrees [x, y, z], applied z, then x, then y
    static void read(const Json& v, Quat& out, FieldReader& r);
    static Json write(Quat v, FieldWriter&);
};

template <>
struct FieldCodec<Color> {  // [r, g, b] or [r, g, b, a] in 0..1, or "#rrggbb" / "#rrggbbaa"
    static void read(const Json& v, Color& out, FieldReader& r);
    static Json write(Color v, FieldWriter&);
};

template <>
struct FieldCodec<ResponseCurve> {  // [[time, value, inTangent, outTangent], ...] or {"keys": [...]}
    static void read(const Json& v, ResponseCurve& out, FieldReader& r);
    static Json write(const ResponseCurve& v, FieldWriter&);
};

// ---- references ----

template <>
struct FieldCodec<Ref<SceneObject>> {
    static void read(const Json& v, Ref<SceneObject>& out, FieldReader& r) { out = r.object(v); }
    static Json write(const Ref<SceneObject>& v, FieldWriter& w) { return w.object(v.get()); }
};

template <>
struct FieldCodec<Ref<Transform>> {
    static void read(const Json& v, Ref<Transform>& out, FieldReader& r) { out = r.transform(v); }
    static Json write(const Ref<Transform>& v, FieldWriter& w) {
        const Transform* t = v.get();
        return w.object(t ? &t->object() : nullptr);
    }
};

template <class T>
requires std::is_base_of_v<Component, T>
struct FieldCodec<Ref<T>> {
    static void read(const Json& v, Ref<T>& out, FieldReader& r) { out = r.component<T>(v); }
    static Json write(const Ref<T>& v, FieldWriter& w) { return w.component(v.get()); }
};

template <>
struct FieldCodec<PrefabRef> {
    static void read(const Json& v, PrefabRef& out, FieldReader& r) { out = r.prefab(v); }
    static Json write(const PrefabRef& v, FieldWriter& w) { return w.prefab(v); }
};

// ---- lists ----

template <class X>
struct FieldCodec<std::vector<X>> {
    static void read(const Json& v, std::vector<X>& out, FieldReader& r) {
        if (!v.is_array()) return r.failExpected("an array", v);
        std::vector<X> items;
        items.reserve(v.size());
        for (std::size_t i = 0; i < v.size(); ++i) {
            X item{};
            r.readPart(v[i], item, joined({"[", std::to_string(i), "]"}));
            if (r.failed()) return;
            items.push_back(std::move(item));
        }
        out = std::move(items);
    }
    static Json write(const std::vector<X>& v, FieldWriter& w) {
        Json list = Json::array();
        for (const auto& item : v) list.push_back(w.write(static_cast<const X&>(item)));
        return list;
    }
};

// ---- enums ----

// An enum is written by name. Declare its names once, beside it:
//   template <> struct EnumNames<FlickType> {
//       static constexpr std::array<std::pair<FlickType, std::string_view>, 3> values{{
//           {FlickType::CarGreen, "CarGreen"}, {FlickType::Arrow, "Arrow"}, {FlickType::PeopleGreen,
//           "PeopleGreen"}}};
//   };
// A scene may also give the number of a listed value.
template <class E>
struct EnumNames;

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires {
    { EnumNames<E>::values.size() } -> std::convertible_to<std::size_t>;
};

template <NamedEnum E>
struct FieldCodec<E> {
    static void read(const Json& v, E& out, FieldReader& r) {
        if (v.is_string()) {
            const auto& name = v.get_ref<const std::string&>();
            for (const auto& [value, valueName] : EnumNames<E>::values) {
                if (valueName == name) {
                    out = value;
                    return;
                }
            }
            return r.fail("unknown value '" + name + "' (one of: " + namesList() + ")");
        }
        if (v.is_number_integer()) {
            auto number = v.get<long long>();
            for (const auto& entry : EnumNames<E>::values) {
                if (static_cast<long long>(entry.first) == number) {
                    out = entry.first;
                    return;
                }
            }
            return r.fail("no value numbered " + std::to_string(number) + " (one of: " + namesList() + ")");
        }
        r.failExpected("a name (one of: " + namesList() + ")", v);
    }
    static Json write(E v, FieldWriter&) {
        for (const auto& [value, valueName] : EnumNames<E>::values)
            if (value == v) return std::string(valueName);
        return static_cast<long long>(v);
    }

private:
    static std::string namesList() {
        std::string list;
        for (const auto& entry : EnumNames<E>::values) {
            if (!list.empty()) list += ", ";
            list += entry.second;
        }
        return list;
    }
};

// ---- plain records ----

// A record of fields that lives inside a component (a catalogue entry, a wheel set-up),
// written as a JSON object. Declare its fields like a component's:
//   struct CarPrefab {
//       PrefabRef vehicle;
//       int price = 0;
//       static void reflect(RecordFields<CarPrefab>& f) {
//           f.field("vehicle", &CarPrefab::vehicle).field("price", &CarPrefab::price);
//       }
//   };
// A member the JSON leaves out keeps its initializer; an unknown key is an error.
template <class S>
class RecordFields {
public:
    struct Member {
        std::string name;
        std::function<void(const Json&, S&, FieldReader&)> read;
        std::function<Json(const S&, FieldWriter&)> write;
    };

    template <class M>
    RecordFields& field(std::string name, M S::*member) {
        members_.push_back(Member{std::move(name),
                                  [member](const Json& v, S& s, FieldReader& r) { r.read(v, s.*member); },
                                  [member](const S& s, FieldWriter& w) { return w.write(s.*member); }});
        return *this;
    }
    const std::vector<Member>& members() const { return members_; }

private:
    std::vector<Member> members_;
};

template <class S>
concept FieldRecord = std::is_class_v<S> && requires(RecordFields<S>& f) {
    S::reflect(f);
};

template <FieldRecord S>
struct FieldCodec<S> {
    static void read(const Json& v, S& out, FieldReader& r) {
        if (!v.is_object()) return r.failExpected("an object", v);
        for (auto it = v.begin(); it != v.end(); ++it) {
            const auto* member = find(it.key());
            if (!member) return r.fail("unknown field '" + it.key() + "'");
            FieldReader::Part part(r, "." + it.key());
            member->read(it.value(), out, r);
            if (r.failed()) return;
        }
    }
    static Json write(const S& v, FieldWriter& w) {
        Json object = Json::object();
        for (const auto& member : fields().members()) object[member.name] = member.write(v, w);
        return object;
    }

private:
    static const RecordFields<S>& fields() {
        static const RecordFields<S> kFields = [] {
            RecordFields<S> f;
            S::reflect(f);
            return f;
        }();
        return kFields;
    }
    static const typename RecordFields<S>::Member* find(const std::string& name) {
        for (const auto& member : fields().members())
            if (member.name == name) return &member;
        return nullptr;
    }
};

}  // namespace greenlight
