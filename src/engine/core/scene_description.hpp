#pragma once

// A scene or prefab file after parsing and checking: every component type, field and
// value is known to be good and every reference names an id that exists and fits, so
// that building it can only fail on things that need live objects. Immutable once
// made; shared between the loading thread, the engine and prefab instances.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/content.hpp"
#include "engine/core/math.hpp"
#include "engine/core/reflection.hpp"

namespace greenlight {

// One field value as the file gives it, already checked against the field's codec.
struct FieldValue {
    const FieldInfo* field = nullptr;  // owned by the component registry
    Json value;
};

struct ComponentDescription {
    const ComponentType* type = nullptr;  // owned by the component registry
    std::string id;                       // empty when the file gives none
    bool enabled = true;
    std::vector<FieldValue> fields;  // in file order; absent fields keep their defaults
};

// Local pose relative to the parent; an absent part keeps what is there.
struct TransformValues {
    std::optional<Vec3> position;
    std::optional<Quat> rotation;
    std::optional<Vec3> scale;
};

// The settings of a scene object a file may give; an absent one keeps what is there.
struct ObjectValues {
    std::optional<std::string> name;
    std::optional<std::string> tag;
    std::optional<int> layer;
    std::optional<bool> active;
    TransformValues transform;
};

// Changes a scene makes to one object inside a prefab instance.
struct ObjectOverride {
    struct Fields {
        std::size_t component = 0;  // index into the target object's components
        std::vector<FieldValue> fields;
    };
    std::string target;  // the object's id inside the prefab ("body", or "wheel/hub" when nested)
    ObjectValues values;
    std::vector<Fields> components;
};

struct ObjectDescription {
    std::string id;       // unique in its file; empty when the file gives none
    ObjectValues values;  // a plain object always has a name (its id when the file gives none)
    std::string parent;   // id of the parent in the same file ("a/b" inside an instance); empty for a root
    std::vector<ComponentDescription> components;

    // Set for an instance of a prefab: the prefab's objects are created in its place,
    // `values` apply to its root and `overrides` to objects inside it.
    PrefabRef prefab;
    std::vector<ObjectOverride> overrides;
};

// What an id of a file stands for, enough to check references without live objects.
struct IdTarget {
    std::string objectName;                    // the object it is or belongs to
    const ComponentType* component = nullptr;  // a component id: its type; null for an object id
    // An object id: the types of its components in order, and their ids (empty when none).
    std::vector<const ComponentType*> objectComponents;
    std::vector<std::string> componentIds;
};

class SceneDescription {
public:
    std::string name;
    std::filesystem::path file;
    std::vector<ObjectDescription> objects;  // in file order
    // Every id the file can name: its own, and "<instance>/<id>" inside prefab instances.
    std::unordered_map<std::string, IdTarget> ids;
    // Every prefab the file uses, by name: instances and prefab fields.
    std::unordered_map<std::string, PrefabRef> prefabs;

    // For a prefab: the index of its single root object.
    std::size_t root = 0;
};

// Required fields (TypeBuilder::required) that the scene leaves unset: absent, null, an
// empty list or a list with a null entry, after prefab defaults and overrides; and each
// component whose type's object rule (TypeBuilder::objectRule) its object breaks, once.
// Objects inside prefab instances are named "<instance>/<id>". Empty when all is well.
std::vector<ContentError> validateScene(const SceneDescription& description);

// Field rules (TypeBuilder::rule and the rules built on it) that the scene breaks, with
// the same values and names as validateScene. Empty when every rule holds.
std::vector<ContentError> brokenRules(const SceneDescription& description);

}  // namespace greenlight
