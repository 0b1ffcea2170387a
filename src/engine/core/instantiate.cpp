// Scene::instantiate: copies of prefabs and of live objects.

#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/joined.hpp"
#include "engine/core/log.hpp"
#include "engine/core/reflection.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/scene_builder.hpp"

namespace greenlight {

namespace {

// The parent is set first, so the pose is applied to an object already in its final place in the
// tree. For a copied object this replaces the position and rotation taken over from the original
// root.
void place(SceneObject& root, Vec3 position, Quat rotation, Transform* parent) {
    root.transform().setParent(parent, false);
    root.transform().setPositionAndRotation(position, rotation);
}

// Lists a parent before its children, an order the copying below depends on. A child awaiting
// destruction is left out with everything under it; the starting object itself is not tested.
void collectTree(const SceneObject& object, std::vector<const SceneObject*>& out) {
    out.push_back(&object);
    for (const Transform* child : object.transform().children())
        if (!child->object().destroyPending()) collectTree(child->object(), out);
}

// Carries field values from an original component to its copy. References are written
// as tokens naming what the copy must point at: the copy of a target inside the copied
// tree, the target itself outside it. Write and read happen back to back, within one
// call, so the pointers behind the tokens cannot go stale.
class CopyContext final : public FieldWriter, public FieldReader {
public:
    // Both maps must be complete before the first field is written, because a target not found in
    // them counts as outside the tree and its token then names the original.
    std::unordered_map<const SceneObject*, SceneObject*> objectCopies;
    std::unordered_map<const Component*, Component*> componentCopies;

    Json object(const SceneObject* target) override {
        if (!target) return nullptr;
        auto it = objectCopies.find(target);
        // The writer receives const pointers, but the reference fields that are read back hold
        // mutable ones.
        objects_.push_back(it != objectCopies.end() ? it->second : const_cast<SceneObject*>(target));
        // The number is the entry's position in the list, so the first object written becomes
        // "o0". Lists only grow during a copy, which keeps earlier tokens valid.
        return joined({"o", std::to_string(objects_.size() - 1)});
    }
    Json component(const Component* target) override {
        if (!target) return nullptr;
        auto it = componentCopies.find(target);
        components_.push_back(it != componentCopies.end() ? it->second : const_cast<Component*>(target));
        return joined({"c", std::to_string(components_.size() - 1)});
    }
    Json prefab(const PrefabRef& prefab) override {
        if (!prefab) return nullptr;
        prefabs_.push_back(prefab);
        return joined({"p", std::to_string(prefabs_.size() - 1)});
    }

protected:
    // The base reader passes on non-empty strings only, so token[0] exists.
    SceneObject* resolveObject(const std::string& token) override {
        if (token[0] == 'o') return lookUp(objects_, token);
        // A component token also works where an object is wanted and gives the object that holds
        // the component.
        if (Component* c = token[0] == 'c' ? lookUp(components_, token) : nullptr) return &c->object();
        fail("not a reference written by the copy: '" + token + "'");
        return nullptr;
    }
    Component* resolveComponent(const std::string& token, const ComponentFit& fit) override {
        Component* c = token[0] == 'c' ? lookUp(components_, token) : nullptr;
        // The field's own type test runs here, so a component of another type is reported as a
        // failure instead of silently becoming null.
        if (c && fit.fits(*c)) return c;
        fail("not a component reference written by the copy: '" + token + "'");
        return nullptr;
    }
    PrefabRef resolvePrefab(const std::string& token) override {
        if (token[0] == 'p')
            if (std::size_t i = index(token); i < prefabs_.size()) return prefabs_[i];
        fail("not a prefab written by the copy: '" + token + "'");
        return nullptr;
    }

private:
    // Reads the digits after the letter: "c12" gives 1, then 1 * 10 + 2 = 12. A lone letter or a
    // non-digit gives the largest size_t, which fails the callers' bounds checks.
    static std::size_t index(const std::string& token) {
        std::size_t i = 0;
        for (std::size_t k = 1; k < token.size(); ++k) {
            if (token[k] < '0' || token[k] > '9') return static_cast<std::size_t>(-1);
            i = i * 10 + static_cast<std::size_t>(token[k] - '0');
        }
        return token.size() > 1 ? i : static_cast<std::size_t>(-1);
    }
    template <class T>
    static T* lookUp(const std::vector<T*>& list, const std::string& token) {
        std::size_t i = index(token);
        return i < list.size() ? list[i] : nullptr;
    }

    std::vector<SceneObject*> objects_;
    std::vector<Component*> components_;
    std::vector<PrefabRef> prefabs_;
};

}  // namespace

SceneObject& Scene::instantiate(const Prefab& prefab, Vec3 position, Quat rotation, Transform* parent) {
    AwakeHold hold = holdAwake();  // every awake sees the whole instance with its field values
    SceneBuilder builder(*this);
    const SceneDescription& description = prefab.description();
    SceneObject& root = *builder.create(description).at(description.root);
    // A failure is only logged; the root is still placed and returned, so the caller gets an
    // object either way.
    if (Status finished = builder.finish(); !finished)
        logError("instantiating prefab '" + prefab.name() + "': " + finished.error().describe(), &root);
    place(root, position, rotation, parent);
    return root;
}

// Copies what reflection knows: objects with their names, tags, layers, active flags
// and local poses, and the registered components with their enabled flags and fields.
// A component's other state starts fresh, as in a newly loaded scene.
SceneObject& Scene::instantiate(const SceneObject& original, Vec3 position, Quat rotation,
                                Transform* parent) {
    // Declared first and therefore destroyed last, so the hold spans creation, field copying,
    // active flags and placement.
    AwakeHold hold = holdAwake();
    std::vector<const SceneObject*> originals;
    // The list is fixed before any copy exists. From here on copies[i] belongs to originals[i].
    collectTree(original, originals);

    CopyContext copy;
    std::vector<SceneObject*> copies;
    copies.reserve(originals.size());
    for (const SceneObject* o : originals) {
        // The root's copy starts without a parent and is attached by place() at the end. Any other
        // object finds its parent's copy in the map, since collectTree listed the parent earlier;
        // at() would throw if that order changed.
        Transform* copyParent =
            o == &original ? nullptr : &copy.objectCopies.at(&o->transform().parent()->object())->transform();
        SceneObject& c = createObject(o->name(), copyParent);
        c.setTag(o->tag());
        c.setLayer(o->layer());
        c.transform().setLocalPosition(o->transform().localPosition());
        c.transform().setLocalRotation(o->transform().localRotation());
        c.transform().setLocalScale(o->transform().localScale());
        copy.objectCopies.emplace(o, &c);
        copies.push_back(&c);
    }

    // Keeps the components in the order they were added, which the unordered map would not.
    std::vector<std::pair<const Component*, Component*>> pairs;
    for (std::size_t i = 0; i < originals.size(); ++i) {
        for (const auto& component : originals[i]->components()) {
            if (component->destroyPending_) continue;
            const ComponentType* type = component->type();
            // Without a registered type there is nothing to create the copy with and no field list
            // to go through.
            if (!type) {
                logWarning("copy of '" + original.name() + "' leaves out a component of an unregistered type",
                           originals[i]);
                continue;
            }
            Component& c = copies[i]->addComponent(type->create());
            if (!component->enabled()) c.setEnabled(false);
            copy.componentCopies.emplace(component.get(), &c);
            pairs.emplace_back(component.get(), &c);
        }
    }

    // Fields wait until all components exist. A component on the first object may refer to one on
    // the last, and the reference must find that copy in the map.
    for (const auto& [from, to] : pairs) {
        for (const FieldInfo& field : from->type()->fields) {
            // The write runs first, as an argument, and stores its targets in `copy`; the read
            // then resolves the tokens from the same object.
            field.read(*to, field.write(*from, copy), copy);
            // Taking the failure clears it, so one bad field is logged and the remaining fields
            // are still copied and can report their own errors.
            if (auto failure = copy.takeFailure())
                logError("copying field '" + field.name + failure->path + "' of " + from->type()->name +
                             ": " + failure->message,
                         &from->object());
        }
    }

    // Set after the field loop, so whatever a change of the active flag triggers finds the copied
    // values in place.
    for (std::size_t i = 0; i < originals.size(); ++i) copies[i]->setActive(originals[i]->activeSelf());
    place(*copies.front(), position, rotation, parent);
    return *copies.front();
}

}  // namespace greenlight
