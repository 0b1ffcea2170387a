/*
 * Builds a described scene or prefab in two passes. create() makes the objects and components,
 * calling itself for nested prefab instances, and records ids in ids_ while it queues parents,
 * values and fields. finish() then applies the queues in that order, so a reference may name
 * something described later. The queues point into the descriptions, which must outlive finish().
 */
#include "engine/core/scene_builder.hpp"

#include "engine/core/joined.hpp"
#include "engine/core/scene.hpp"

namespace greenlight {

// Resolves the ids of one scope among the objects just created.
class SceneBuilder::Reader final : public FieldReader {
public:
    Reader(const std::unordered_map<std::string, Live>& ids, const Scope& scope) : ids_(ids), scope_(scope) {}

protected:
    SceneObject* resolveObject(const std::string& id) override {
        const Live* live = find(id);
        return live ? live->object : nullptr;
    }

    // An id may name the component itself or its object; an object gives its first component that
    // fits. A component named directly must fit: its siblings are not tried.
    Component* resolveComponent(const std::string& id, const ComponentFit& fit) override {
        const Live* live = find(id);
        if (!live) return nullptr;
        if (live->component) {
            if (fit.fits(*live->component)) return live->component;
            fail("the component '" + id + "' does not fit the field's type");
            return nullptr;
        }
        for (const auto& c : live->object->components())
            if (fit.fits(*c)) return c.get();
        fail("object '" + id + "' has no component of the field's type");
        return nullptr;
    }

    PrefabRef resolvePrefab(const std::string& name) override {
        const auto& prefabs = scope_.description->prefabs;
        if (auto it = prefabs.find(name); it != prefabs.end()) return it->second;
        fail("the prefab '" + name + "' was not loaded with the file");
        return nullptr;
    }

private:
    // Ids are relative to their own file: under the scope prefix "door/", the id "hinge" is looked
    // up as "door/hinge".
    const Live* find(const std::string& id) {
        auto it = ids_.find(scope_.prefix + id);
        if (it != ids_.end()) return &it->second;
        fail("no object or component has the id '" + id + "'");
        return nullptr;
    }

    const std::unordered_map<std::string, Live>& ids_;
    const Scope& scope_;
};

// Each scope is allocated on its own, so the reference that queued fields keep stays good while
// scopes_ grows.
const SceneBuilder::Scope& SceneBuilder::addScope(const SceneDescription& description, std::string prefix) {
    scopes_.push_back(std::make_unique<Scope>(Scope{&description, std::move(prefix)}));
    return *scopes_.back();
}

std::vector<SceneObject*> SceneBuilder::create(const SceneDescription& description) {
    return create(description, addScope(description, ""));
}

// The result runs parallel to description.objects, with a prefab instance represented by its root;
// hence inner.root can index the nested result.
std::vector<SceneObject*> SceneBuilder::create(const SceneDescription& description, const Scope& scope) {
    std::vector<SceneObject*> made(description.objects.size(), nullptr);
    for (std::size_t i = 0; i < description.objects.size(); ++i) {
        const ObjectDescription& o = description.objects[i];
        if (o.prefab) {
            // An instance without an id still needs names of its own for its insides;
            // a leading '/' cannot clash with an id of any file.
            std::string prefix = o.id.empty() ? joined({"/", std::to_string(++unnamedInstances_), "/"})
                                              : joined({scope.prefix, o.id, "/"});
            const SceneDescription& inner = o.prefab->description();
            std::vector<SceneObject*> innerMade = create(inner, addScope(inner, prefix));
            SceneObject* root = innerMade.at(inner.root);
            if (!o.id.empty()) ids_[scope.prefix + o.id] = Live{root, nullptr};
            for (const ObjectOverride& ov : o.overrides) {
                // Targets are paths from the instance: "frame/hinge" in a top-level instance
                // "door" has the key "door/frame/hinge", made by the nested calls. The target must
                // exist, as at() throws otherwise.
                SceneObject* target = ids_.at(prefix + ov.target).object;
                values_.push_back({target, &ov.values});
                // These fields take the outer scope, because ids in an override belong to the file
                // that places the instance, not to the prefab's.
                for (const ObjectOverride::Fields& f : ov.components)
                    fields_.push_back({target->components()[f.component].get(), &f.fields, &scope,
                                       o.id.empty() ? ov.target : o.id + "/" + ov.target, target->name()});
            }
            values_.push_back({root, &o.values});
            made[i] = root;
        } else {
            // Named already at creation, since queued fields copy the name for error messages
            // before finish() applies any values.
            SceneObject& object = scene_.createObject(o.values.name.value_or(o.id.empty() ? "Object" : o.id));
            if (!o.id.empty()) ids_[scope.prefix + o.id] = Live{&object, nullptr};
            values_.push_back({&object, &o.values});
            for (const ComponentDescription& cd : o.components) {
                // In a live scene, awake sees the finished object only if an AwakeHold lasts from
                // here through finish().
                Component& c = object.addComponent(cd.type->create());
                if (!cd.enabled) c.setEnabled(false);
                if (!cd.id.empty()) ids_[scope.prefix + cd.id] = Live{&object, &c};
                if (!cd.fields.empty()) fields_.push_back({&c, &cd.fields, &scope, o.id, object.name()});
            }
            made[i] = &object;
        }
        if (!o.parent.empty()) parents_.push_back({made[i], scope.prefix + o.parent});
    }
    return made;
}

// Returns at the first error; whatever was created or applied by then stays in the scene.
Status SceneBuilder::finish() {
    for (const PendingParent& p : parents_) {
        auto it = ids_.find(p.parentId);
        if (it == ids_.end()) {
            ContentError e;
            e.objectName = p.object->name();
            e.field = "parent";
            e.message = "no object has the id '" + p.parentId + "'";
            return e;
        }
        p.object->transform().setParent(&it->second.object->transform(), false);
    }
    // Queue order decides: a prefab's own values come first, then overrides, then the instance's
    // values for its root. Unset values are skipped, so a prefab root with layer 3 and a tag,
    // placed with only layer 5, ends with layer 5 and the prefab's tag.
    for (const PendingValues& v : values_) {
        SceneObject& o = *v.object;
        const ObjectValues& values = *v.values;
        if (values.name) o.setName(*values.name);
        if (values.tag) o.setTag(*values.tag);
        if (values.layer) o.setLayer(*values.layer);
        if (values.transform.position) o.transform().setLocalPosition(*values.transform.position);
        if (values.transform.rotation) o.transform().setLocalRotation(*values.transform.rotation);
        if (values.transform.scale) o.transform().setLocalScale(*values.transform.scale);
        if (values.active) o.setActive(*values.active);
    }
    for (const PendingFields& f : fields_) {
        Reader reader(ids_, *f.scope);
        for (const FieldValue& value : *f.fields) {
            value.field->read(*f.component, value.value, reader);
            // Checked after every read, so that a failed lookup is reported against the field that
            // asked for it.
            if (auto failure = reader.takeFailure()) {
                ContentError e;
                e.file = f.scope->description->file.generic_string();
                e.objectId = f.objectId;
                e.objectName = f.objectName;
                e.component = std::string(f.component->typeName());
                e.field = value.field->name + failure->path;
                e.message = failure->message;
                return e;
            }
        }
    }
    return {};
}

}  // namespace greenlight
