// validateScene: required fields a scene leaves unset and objects that break an object
// rule of one of their types; brokenRules: field rules it breaks.

#include <deque>
#include <map>
#include <optional>
#include <string>
#include <unordered_map>

#include "engine/core/joined.hpp"
#include "engine/core/scene_description.hpp"

namespace greenlight {

namespace {

// Takes null for a field that no file gives a value. Null, an empty list and a list with a null
// entry count as unset; 0, false and "" are values. [4, null] gives "required list has no entry at
// [1]".
std::optional<std::string> unsetReason(const Json* value) {
    if (!value || value->is_null()) return "required field is not set";
    if (value->is_array()) {
        if (value->empty()) return "required list is empty";
        for (std::size_t i = 0; i < value->size(); ++i)
            if ((*value)[i].is_null()) return "required list has no entry at [" + std::to_string(i) + "]";
    }
    return std::nullopt;
}

// Expands prefab instances the way the scene builder does, without live objects, so
// that each component ends with the values it would be given: its file's, then the
// overrides of the files that include it, the outermost last.
class Validator {
    using Component = DescribedComponent;
    struct Object {
        std::string id;  // as the validated file names it
        std::string name;
        std::vector<Component> components;
    };

public:
    // Adds the objects of `d` depth first. `prefix` is the path of enclosing instances, and `made`
    // receives one pointer for each entry of d.objects, in the same order. Values are kept as
    // pointers into `d` and its prefabs, so these must outlive the validator.
    void expand(const SceneDescription& d, const std::string& prefix, std::vector<Object*>* made = nullptr) {
        for (std::size_t i = 0; i < d.objects.size(); ++i) {
            const ObjectDescription& o = d.objects[i];
            Object* object = nullptr;
            if (o.prefab) {
                // A top-level instance "lamp" gives its inner objects the prefix "lamp/", so
                // "bulb" becomes "lamp/bulb". An instance without an id takes a fresh number, such
                // as "/1/", which keeps two such instances apart; the leading slash tells error()
                // that the file has no name for what is inside.
                std::string innerPrefix = o.id.empty() ? joined({"/", std::to_string(++unnamed_), "/"})
                                                       : joined({prefix, o.id, "/"});
                const SceneDescription& inner = o.prefab->description();
                std::vector<Object*> innerMade;
                expand(inner, innerPrefix, &innerMade);
                // innerMade runs parallel to inner.objects, with a nested instance standing there
                // as its own root, so the root's index picks the right object.
                object = innerMade.at(inner.root);
                if (!o.id.empty()) {
                    // The root now answers to the instance's id as well as to any id it has inside
                    // the prefab.
                    ids_[prefix + o.id] = object;
                    object->id = prefix + o.id;
                }
                if (o.values.name) object->name = *o.values.name;
                // Overrides run after the inner expansion, so they replace the prefab's own
                // values. at() throws when a target has no entry in ids_.
                for (const ObjectOverride& ov : o.overrides) {
                    Object* target = ids_.at(innerPrefix + ov.target);
                    for (const ObjectOverride::Fields& f : ov.components)
                        for (const FieldValue& v : f.fields)
                            target->components[f.component].values[v.field->name] = &v.value;
                }
            } else {
                object = &objects_.emplace_back();
                // Without an id the object gets no entry in ids_, so no override can address it.
                object->id = o.id.empty() ? std::string() : prefix + o.id;
                object->name = o.values.name.value_or("");
                for (const ComponentDescription& c : o.components) {
                    Component& component = object->components.emplace_back();
                    component.type = c.type;
                    for (const FieldValue& v : c.fields) component.values[v.field->name] = &v.value;
                }
                if (!o.id.empty()) ids_[prefix + o.id] = object;
            }
            if (made) made->push_back(object);
        }
    }

    // Needs expand() first. It sees final values only, so a prefab may leave a required field open
    // for the instance to fill.
    std::vector<ContentError> unsetFields(const std::string& file) const {
        std::vector<ContentError> errors;
        for (const Object& object : objects_) {
            for (const Component& component : object.components) {
                for (const FieldInfo& field : component.type->fields) {
                    if (!field.required) continue;
                    auto reason = unsetReason(valueOf(component, field.name));
                    if (reason) errors.push_back(error(file, object, component, field.name, *reason));
                }
            }
        }
        return errors;
    }

    // A rule receives all components of the object, so it can judge one against its siblings. The
    // problem is not tied to one field, hence the empty field name.
    std::vector<ContentError> brokenObjectRules(const std::string& file) const {
        std::vector<ContentError> errors;
        for (const Object& object : objects_) {
            for (const Component& component : object.components) {
                if (!component.type->objectRule) continue;
                if (auto reason = component.type->objectRule(object.components))
                    errors.push_back(error(file, object, component, "", *reason));
            }
        }
        return errors;
    }

    std::vector<ContentError> brokenRules(const std::string& file) const {
        std::vector<ContentError> errors;
        for (const Object& object : objects_) {
            for (const Component& component : object.components) {
                // The lookup refers to the loop's component, so it is valid for this pass only. It
                // gives null for an unset field.
                FieldValueLookup values = [&component](std::string_view field) {
                    return valueOf(component, field);
                };
                for (const FieldRule& rule : component.type->rules)
                    if (auto reason = rule.broken(values))
                        errors.push_back(error(file, object, component, rule.field, *reason));
            }
        }
        return errors;
    }

private:
    static const Json* valueOf(const Component& component, std::string_view field) {
        auto it = component.values.find(std::string(field));
        return it == component.values.end() ? nullptr : it->second;
    }
    static ContentError error(const std::string& file, const Object& object, const Component& component,
                              std::string field, std::string message) {
        // `file` is the validated file even where the bad value comes from a prefab.
        ContentError e;
        e.file = file;
        // Objects of instances without an id have no name the file could use.
        e.objectId = object.id.rfind('/', 0) == 0 ? std::string() : object.id;
        e.objectName = object.name;
        e.component = component.type->name;
        e.field = std::move(field);
        e.message = std::move(message);
        return e;
    }

    // ids_ and `made` hold pointers into this; a container that moves its elements on growth would
    // leave them dangling.
    std::deque<Object> objects_;  // in creation order; stable addresses
    std::unordered_map<std::string, Object*> ids_;
    int unnamed_ = 0;
};

}  // namespace

// Unset fields come first, then broken object rules; broken field rules are left to brokenRules().
std::vector<ContentError> validateScene(const SceneDescription& description) {
    Validator validator;
    validator.expand(description, "");
    std::vector<ContentError> problems = validator.unsetFields(description.file.generic_string());
    for (ContentError& e : validator.brokenObjectRules(description.file.generic_string()))
        problems.push_back(std::move(e));
    return problems;
}

std::vector<ContentError> brokenRules(const SceneDescription& description) {
    Validator validator;
    validator.expand(description, "");
    return validator.brokenRules(description.file.generic_string());
}

}  // namespace greenlight
