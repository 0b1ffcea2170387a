#pragma once

// Making live objects from checked descriptions: a whole scene (ContentLibrary::
// buildScene) or one prefab instance (Scene::instantiate). Main thread only.

#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/content.hpp"
#include "engine/core/scene_description.hpp"

namespace greenlight {

class SceneBuilder {
public:
    explicit SceneBuilder(Scene& scene) : scene_(scene) {}

    // Creates the objects of `description` in file order, prefab instances expanded in
    // place, with their components (not yet given field values). Returns one object per
    // entry of the description: the object, or the root of the instance.
    std::vector<SceneObject*> create(const SceneDescription& description);

    // Parents, names, tags, layers, poses and active flags, then every field value, with
    // references resolved among the objects created. An error only for what a parse
    // could not know; the objects made stay in the scene.
    Status finish();

private:
    struct Live {
        SceneObject* object = nullptr;
        Component* component = nullptr;  // set for a component id
    };
    // Ids of one file as they are named within it; each prefab instance has its own.
    struct Scope {
        const SceneDescription* description = nullptr;
        std::string prefix;  // "" for the file built, "car/" inside instance "car"
    };
    struct PendingParent {
        SceneObject* object;
        std::string parentId;  // full id
    };
    struct PendingValues {
        SceneObject* object;
        const ObjectValues* values;
    };
    struct PendingFields {
        Component* component;
        const std::vector<FieldValue>* fields;
        const Scope* scope;  // where the values were written: their ids are named there
        std::string objectId;
        std::string objectName;
    };
    class Reader;

    std::vector<SceneObject*> create(const SceneDescription& description, const Scope& scope);
    const Scope& addScope(const SceneDescription& description, std::string prefix);

    Scene& scene_;
    std::unordered_map<std::string, Live> ids_;  // full ids: "car/wheel"
    std::vector<std::unique_ptr<Scope>> scopes_;
    std::vector<PendingParent> parents_;
    std::vector<PendingValues> values_;
    std::vector<PendingFields> fields_;
    int unnamedInstances_ = 0;
};

}  // namespace greenlight
