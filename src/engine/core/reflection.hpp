#pragma once

// Reflection of component types: the class name the game knows, a factory, the editor
// fields with their defaults, and the named operations that scene bindings and
// schedule() call. The scene loader, the content validator and tests use it.
//
//   struct Rotate_coin : Component {
//       float speed = 90;
//       static void reflect(TypeBuilder<Rotate_coin>& t) { t.field("speed", &Rotate_coin::speed); }
//   };
//   registry.add<Rotate_coin>("Rotate_coin");

#include <cassert>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <variant>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/field_codec.hpp"
#include "engine/core/valid_range.hpp"

namespace greenlight {

// How a field's C++ type is read from and written to scene JSON is its FieldCodec
// (field_codec.hpp): core gives bool, int, float, std::string, Vec2, Vec3, Quat (Euler
// degrees), Color, ResponseCurve, Ref<SceneObject>, Ref<Transform>, Ref<T> of
// components, PrefabRef, std::vector of any of these, named enums and plain records;
// other layers specialise it for their own value types.

struct FieldInfo {
    std::string name;
    bool required = false;  // the content validator reports it when unset
    std::function<void(Component&, const Json&, FieldReader&)> read;
    std::function<Json(const Component&, FieldWriter&)> write;
    // Numeric fields (int, float, Vec2, Vec3) may declare the values they accept; every
    // number of the field must lie in it.
    std::optional<ValidRange> range;
    // The numbers the field holds now; empty for a field that holds no numbers.
    std::function<std::vector<double>(const Component&)> numbers;

    // Why the field's value in `component` is out of its range ("must be above 0 and at
    // most 1000000, got 0"); nullopt when it is in range or declares none.
    std::optional<std::string> outOfRange(const Component& component) const;
};

// The numbers of a field value a range applies to: the value itself, or each coordinate.
template <class M>
inline constexpr bool kHasFieldNumbers = (std::is_arithmetic_v<M> && !std::is_same_v<M, bool>) ||
                                         std::is_same_v<M, Vec2> || std::is_same_v<M, Vec3>;
template <class M>
std::vector<double> fieldNumbers(const M& value) {
    if constexpr (std::is_same_v<M, Vec2>)
        return {value.x, value.y};
    else if constexpr (std::is_same_v<M, Vec3>)
        return {value.x, value.y, value.z};
    else
        return {static_cast<double>(value)};
}
// The value each field of one component ends with in a scene (its file's, then the
// overrides of the files that include it), or null for a field left at its default.
using FieldValueLookup = std::function<const Json*(std::string_view field)>;

// A rule over one component's field values, checked when a scene is parsed, before
// anything is built: a broken rule is a content error naming the component and `field`,
// and the load stops there.
struct FieldRule {
    std::string field;
    // Why the values break the rule, or nothing when they keep it.
    std::function<std::optional<std::string>(const FieldValueLookup&)> broken;
};

enum class ArgumentKind { None, Int, Float, Bool };
using OperationArgument = std::variant<std::monostate, int, float, bool>;

struct OperationInfo {
    std::string name;
    ArgumentKind argument = ArgumentKind::None;
    // A mismatching argument is converted (int↔float↔bool) the way scene bindings need.
    std::function<void(Component&, OperationArgument)> invoke;
};

struct ComponentType;

// A component as a scene file leaves it, for the content validator's object rules: its
// type and the values its fields end with (a field the file leaves out is absent).
struct DescribedComponent {
    const ComponentType* type = nullptr;
    std::map<std::string, const Json*> values;

    // The value `field` ends with, or null when the file leaves it out.
    const Json* value(const std::string& field) const {
        auto it = values.find(field);
        return it == values.end() ? nullptr : it->second;
    }
};

// What else the object of a component must carry: given every component of the object
// as described, why it falls short, or nullopt when it does not.
using ObjectRule =
    std::function<std::optional<std::string>(std::span<const DescribedComponent> objectComponents)>;

// "has no entry at [2]" for a list value with a null entry; nothing otherwise.
std::optional<std::string> emptyEntryIn(const Json* list);

struct ComponentType {
    std::string name;
    std::type_index cppType = typeid(void);
    std::function<std::unique_ptr<Component>()> create;
    std::vector<FieldInfo> fields;
    std::vector<OperationInfo> operations;
    std::vector<FieldRule> rules;
    ObjectRule objectRule;  // checked by the content validator; empty: no rule
    // Whether the class has hooks of its own for these phases: a frame calls no empty one.
    bool fixedUpdates = true, updates = true, lateUpdates = true;

    const FieldInfo* findField(std::string_view field) const;
    const OperationInfo* findOperation(std::string_view operation) const;
};

template <class T>
class TypeBuilder {
public:
    explicit TypeBuilder(ComponentType& type) : type_(type) {}

    template <class M>
    TypeBuilder& field(std::string name, M T::*member) {
        FieldInfo info;
        info.name = std::move(name);
        info.read = [member](Component& c, const Json& v, FieldReader& r) {
            FieldCodec<M>::read(v, static_cast<T&>(c).*member, r);
        };
        info.write = [member](const Component& c, FieldWriter& w) {
            return FieldCodec<M>::write(static_cast<const T&>(c).*member, w);
        };
        if constexpr (kHasFieldNumbers<M>) {
            info.numbers = [member](const Component& c) {
                return fieldNumbers(static_cast<const T&>(c).*member);
            };
        }
        type_.fields.push_back(std::move(info));
        return *this;
    }
    // Marks the field declared last as one the scene must set.
    TypeBuilder& required() {
        type_.fields.back().required = true;
        return *this;
    }
    // What the content validator checks of the object that carries this type.
    TypeBuilder& objectRule(ObjectRule rule) {
        type_.objectRule = std::move(rule);
        return *this;
    }
    // Declares the values the field declared last accepts; it must be numeric.
    TypeBuilder& range(ValidRange valid) {
        assert(type_.fields.back().numbers && "a range needs a numeric field");
        type_.fields.back().range = valid;
        return *this;
    }

    // Rules on the field declared last, for lists of references: every entry must be
    // set (the list may be empty), or the list must hold at least `count` entries.
    TypeBuilder& noEmptyEntries() {
        std::string name = type_.fields.back().name;
        return rule(name, [name](const FieldValueLookup& values) { return emptyEntryIn(values(name)); });
    }
    TypeBuilder& atLeastEntries(std::size_t count) {
        std::string name = type_.fields.back().name;
        return rule(name, [name, count](const FieldValueLookup& values) -> std::optional<std::string> {
            const Json* v = values(name);
            std::size_t n = v && v->is_array() ? v->size() : 0;
            if (n >= count) return std::nullopt;
            return "needs at least " + std::to_string(count) + " entries, has " + std::to_string(n);
        });
    }
    // Any other rule; `field` is the one a broken rule is reported on.
    TypeBuilder& rule(std::string field,
                      std::function<std::optional<std::string>(const FieldValueLookup&)> broken) {
        type_.rules.push_back({std::move(field), std::move(broken)});
        return *this;
    }

    TypeBuilder& operation(std::string name, void (T::*fn)()) {
        return addOperation(std::move(name), ArgumentKind::None,
                            [fn](Component& c, OperationArgument) { (static_cast<T&>(c).*fn)(); });
    }
    TypeBuilder& operation(std::string name, void (T::*fn)(int)) {
        return addOperation(std::move(name), ArgumentKind::Int, [fn](Component& c, OperationArgument a) {
            (static_cast<T&>(c).*fn)(argumentAs<int>(a));
        });
    }
    TypeBuilder& operation(std::string name, void (T::*fn)(float)) {
        return addOperation(std::move(name), ArgumentKind::Float, [fn](Component& c, OperationArgument a) {
            (static_cast<T&>(c).*fn)(argumentAs<float>(a));
        });
    }
    TypeBuilder& operation(std::string name, void (T::*fn)(bool)) {
        return addOperation(std::move(name), ArgumentKind::Bool, [fn](Component& c, OperationArgument a) {
            (static_cast<T&>(c).*fn)(argumentAs<bool>(a));
        });
    }

private:
    template <class A>
    static A argumentAs(const OperationArgument& a) {
        return std::visit(
            [](auto v) -> A {
                if constexpr (std::is_same_v<decltype(v), std::monostate>)
                    return A{};
                else
                    return static_cast<A>(v);
            },
            a);
    }
    TypeBuilder& addOperation(std::string name, ArgumentKind kind,
                              std::function<void(Component&, OperationArgument)> invoke) {
        type_.operations.push_back({std::move(name), kind, std::move(invoke)});
        return *this;
    }
    ComponentType& type_;
};

class ComponentRegistry {
public:
    static ComponentRegistry& global();

    // T needs a default constructor and `static void reflect(TypeBuilder<T>&)`.
    // Registering a name twice replaces nothing and returns the first registration.
    template <class T>
    const ComponentType& add(std::string name) {
        if (const ComponentType* existing = find(name)) return *existing;
        auto type = std::make_unique<ComponentType>();
        type->name = std::move(name);
        type->cppType = typeid(T);
        type->create = [] { return std::unique_ptr<Component>(std::make_unique<T>()); };
        // &T::update names Component's own hook unless T or a class between overrides it.
        using Hook = void (Component::*)();
        type->fixedUpdates = !std::is_same_v<decltype(&T::fixedUpdate), Hook>;
        type->updates = !std::is_same_v<decltype(&T::update), Hook>;
        type->lateUpdates = !std::is_same_v<decltype(&T::lateUpdate), Hook>;
        TypeBuilder<T> builder(*type);
        T::reflect(builder);
        return insert(std::move(type));
    }

    const ComponentType* find(std::string_view name) const;
    const ComponentType* find(std::type_index cppType) const;
    std::vector<const ComponentType*> all() const;

private:
    const ComponentType& insert(std::unique_ptr<ComponentType> type);
    // Types are registered at start-up; background loads look them up meanwhile.
    mutable std::mutex mutex_;
    std::vector<std::unique_ptr<ComponentType>> types_;
};

}  // namespace greenlight
