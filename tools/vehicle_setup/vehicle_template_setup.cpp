/*
 * Builds a scene in memory from one file, lets the vehicle setups alter its objects, and turns
 * what moved into edits of the file's own text. The raw text and the parsed description are loaded
 * separately; the scene is built from the description, while edits go to the text. Values are
 * copied before any setup runs and compared with the live components afterwards. Each difference
 * is either written at its JSON path or, for an object that comes from a prefab instance, reported
 * as a problem. Objects and components are matched by address, so the scene must keep them alive
 * and in place for the whole run.
 */
#include "vehicle_setup/vehicle_template_setup.hpp"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>
#include <unordered_map>

#include "content_edit/json_text_edit.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/scene_builder.hpp"
#include "engine/core/scene_description.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/configurable_joint.hpp"
#include "vehicle/car_controller.hpp"
#include "vehicle/references.hpp"
#include "vehicle/suspension_setup.hpp"
#include "vehicle/vehicle_editor.hpp"

namespace greenlight {

namespace {

// A worked-out length that differs from the file's only by float rounding is the same
// length: rewriting 0.6 as 0.6000001 would help nobody.
bool sameValue(float a, float b) {
    // The tolerance is absolute up to magnitude 1 and relative above it. 0.6 against 0.6000001 is
    // within 0.00001, so it is the same; at 20000 the tolerance is about 0.2, so 20000.1 is the
    // same but 20001 is a change. A NaN on either side compares as different.
    return std::fabs(a - b) <= 1e-5f * std::max({1.0f, std::fabs(a), std::fabs(b)});
}
// One axis out of tolerance is enough to make the whole vector differ, and all three numbers are
// then rewritten together.
bool sameValue(Vec3 a, Vec3 b) { return sameValue(a.x, b.x) && sameValue(a.y, b.y) && sameValue(a.z, b.z); }

Json valueJson(float v) { return floatJson(v); }
Json valueJson(Vec3 v) { return Json::array({floatJson(v.x), floatJson(v.y), floatJson(v.z)}); }

// Every value the setups may change, as the file gave it.
struct Snapshot {
    std::unordered_map<const carController*, float> rayLengths;
    std::unordered_map<const ConfigurableJoint*, std::pair<JointDrive, SoftJointLimit>> joints;
    std::unordered_map<const SphereCollider*, float> radii;
    std::unordered_map<const Transform*, Vec3> positions;

    // The lookups in changes() use at(), which throws for a missing key, so a setup may alter the
    // objects and components recorded here but must not add new ones.
    explicit Snapshot(const Scene& scene) {
        for (const auto& object : scene.objects()) {
            positions[&object->transform()] = object->transform().localPosition();
            for (const auto& c : object->components()) {
                if (const auto* car = dynamic_cast<const carController*>(c.get()))
                    rayLengths[car] = car->maxRayLength;
                if (const auto* joint = dynamic_cast<const ConfigurableJoint*>(c.get()))
                    joints[joint] = {joint->yDrive, joint->linearLimit};
                if (const auto* sphere = dynamic_cast<const SphereCollider*>(c.get()))
                    radii[sphere] = sphere->radius;
            }
        }
    }
};

// One value a setup changed: on a component's fields, or (component null) the object's
// transform; `field` is the path inside the component's "fields" or the entry.
struct Change {
    // Borrowed from the scene, like the component below; a Change must not outlive it.
    const SceneObject* object;
    const Component* component;
    const char* type;
    JsonPath field;
    Json before, after;
};

class FileSetup {
public:
    FileSetup(const std::filesystem::path& file, const SceneDescription& description,
              std::vector<SceneObject*> made)
        : file_(file), description_(description), made_(std::move(made)) {
        // Relies on the made objects being in the order of the description's entries, since the
        // shared index becomes the position in the file's "objects" array. With a plain entry 0
        // and a prefab entry 1, the first object goes to plainEntry_ as 0 and the second to
        // instanceEntry_ as 1. Objects below an instance root land in neither map.
        for (std::size_t i = 0; i < made_.size(); ++i) {
            (description_.objects[i].prefab ? instanceEntry_ : plainEntry_)[made_[i]] = i;
        }
    }

    void run(Scene& scene, VehicleTemplateSetup& result) {
        // Has to come before the first setup call, or the altered values would be taken for the
        // file's own and no change would be found.
        const Snapshot before(scene);
        for (carController* car : scene.findComponents<carController>(true)) {
            // A problem does not stop the run: the remaining vehicles are still set up and their
            // changes still written.
            for (const std::string& problem : setUpSuspension(*car).problems)
                result.problems.push_back(error(*car, "carController", problem));
        }
        // After the suspension setup, so that where both set a value the editor's wins.
        for (VehicleEditor* editor : scene.findComponents<VehicleEditor>(true)) {
            const References* refs = editor->getComponent<References>();
            if (!editor->enabled() || (refs && refs->enabled())) continue;  // References holds it off
            for (const std::string& problem : editor->layOut())
                result.problems.push_back(error(*editor, "VehicleEditor", problem));
        }

        // The text is moved into the editor, so result.text holds nothing usable until it is
        // assigned again after the loop.
        JsonTextEdit edit(std::move(result.text));
        for (const Change& change : changes(scene, before)) apply(change, edit, result);
        result.text = edit.text();
    }

private:
    static std::vector<Change> changes(const Scene& scene, const Snapshot& before) {
        std::vector<Change> out;
        // Generic over the value type, so floats and positions share one test; sameValue and
        // valueJson pick the matching overload.
        auto add = [&out](const SceneObject& object, const Component* component, const char* type,
                          JsonPath field, auto was, auto now) {
            if (!sameValue(was, now))
                out.push_back({&object, component, type, std::move(field), valueJson(was), valueJson(now)});
        };
        for (const auto& object : scene.objects()) {
            add(*object, nullptr, "Transform", {"transform", "position"},
                before.positions.at(&object->transform()), object->transform().localPosition());
            for (const auto& c : object->components()) {
                if (const auto* car = dynamic_cast<const carController*>(c.get()))
                    add(*object, car, "carController", {"maxRayLength"}, before.rayLengths.at(car),
                        car->maxRayLength);
                if (const auto* joint = dynamic_cast<const ConfigurableJoint*>(c.get())) {
                    // Of the stored drive and limit, just the spring, the damper and the limit
                    // distance are compared. A setup that alters another joint field needs its own
                    // add here to reach the file.
                    const auto& [drive, limit] = before.joints.at(joint);
                    add(*object, joint, "ConfigurableJoint", {"yDrive", "positionSpring"},
                        drive.positionSpring, joint->yDrive.positionSpring);
                    add(*object, joint, "ConfigurableJoint", {"yDrive", "positionDamper"},
                        drive.positionDamper, joint->yDrive.positionDamper);
                    add(*object, joint, "ConfigurableJoint", {"linearLimit", "limit"}, limit.limit,
                        joint->linearLimit.limit);
                }
                if (const auto* sphere = dynamic_cast<const SphereCollider*>(c.get()))
                    add(*object, sphere, "SphereCollider", {"radius"}, before.radii.at(sphere),
                        sphere->radius);
            }
        }
        return out;
    }

    void apply(const Change& change, JsonTextEdit& edit, VehicleTemplateSetup& result) {
        const SceneObject& object = *change.object;
        const std::string what = std::string(change.type) + " " + describePath(change.field) + " " +
                                 inlineJson(change.before) + " -> " + inlineJson(change.after);
        // A miss means the object is an instance root or lies inside an instance, so it has no
        // plain entry whose fields could be edited.
        const auto entry = plainEntry_.find(&object);
        if (entry == plainEntry_.end()) {
            result.problems.push_back(error(object, change.type,
                                            "'" + object.path() + "' comes from the prefab instance '" +
                                                instanceOf(object) + "' and differs from the setup (" + what +
                                                "): set the vehicle up in its prefab"));
            return;
        }
        JsonPath path{"objects", entry->second};
        if (change.component) {
            const auto& components = object.components();
            // The position in the live component list doubles as the index in the file's
            // "components" array, so both must keep the same order. The search finds its target
            // because changes() took the component from this same object.
            const auto slot = std::find_if(components.begin(), components.end(),
                                           [&](const auto& c) { return c.get() == change.component; });
            path.insert(path.end(),
                        {"components", static_cast<std::size_t>(slot - components.begin()), "fields"});
        }
        // For entry 3 and component slot 1, a spring change ends up at objects, 3, components, 1,
        // fields, yDrive, positionSpring. A transform change skips the component part and gives
        // objects, 3, transform, position.
        path.insert(path.end(), change.field.begin(), change.field.end());
        if (Status written = edit.set(path, change.after); !written) {
            result.problems.push_back(error(
                object, change.type, "cannot write " + describePath(path) + ": " + written.error().message));
            return;
        }
        // Reached just when the edit succeeded, so a non-empty change list means the text was
        // really edited.
        result.changes.push_back("object '" + object.path() + "': " + what);
    }

    // The id of the instance entry an object of an instance was made for.
    std::string instanceOf(const SceneObject& object) const {
        // Climbs from the object itself towards the root and stops at the nearest instance root.
        // For a wheel under a body under that root, the first two lookups miss and the third gives
        // the id. Without a match the object's path stands in.
        for (const Transform* t = &object.transform(); t; t = t->parent()) {
            const auto found = instanceEntry_.find(&t->object());
            if (found != instanceEntry_.end()) return description_.objects[found->second].id;
        }
        return object.path();
    }

    ContentError error(const SceneObject& object, const char* type, std::string message) const {
        ContentError e;
        e.file = file_.string();
        // Objects from an instance get no objectId; their path in objectName still tells where
        // they are.
        if (const auto entry = plainEntry_.find(&object); entry != plainEntry_.end())
            e.objectId = description_.objects[entry->second].id;
        e.objectName = object.path();
        e.component = type;
        e.message = std::move(message);
        return e;
    }
    ContentError error(const Component& component, const char* type, std::string message) const {
        return error(component.object(), type, std::move(message));
    }

    // Held by reference, as is the description, so both must outlive this object.
    const std::filesystem::path& file_;
    const SceneDescription& description_;
    std::vector<SceneObject*> made_;  // one per entry of the file: the object or the instance root
    std::unordered_map<const SceneObject*, std::size_t> plainEntry_;
    std::unordered_map<const SceneObject*, std::size_t> instanceEntry_;
};

}  // namespace

// Failing to read, parse or build the file returns an error and no result. Trouble found while
// setting up vehicles goes into the result's problems instead, next to whatever changes did
// succeed.
Result<VehicleTemplateSetup> setUpVehicleTemplate(const ContentLibrary& content,
                                                  const std::filesystem::path& file) {
    VehicleTemplateSetup result;
    {
        // Binary mode keeps line endings as they are, so untouched parts of the text can be
        // written back byte for byte.
        std::ifstream in(file, std::ios::binary);
        if (!in) {
            ContentError unreadable;
            unreadable.file = file.string();
            unreadable.message = "cannot be read";
            return unreadable;
        }
        std::ostringstream text;
        text << in.rdbuf();
        result.text = text.str();
    }
    // Entry indices from this description are later used to address the text read above, so the
    // two must stand for the same content.
    auto parsed = content.parseScene(file);
    if (!parsed) return parsed.error();
    const SceneDescription& description = *parsed.value();

    Scene scene(description.name);
    SceneBuilder builder(scene);
    std::vector<SceneObject*> made = builder.create(description);
    // The setups run on the scene only after the builder has finished without error.
    if (Status finished = builder.finish(); !finished) return finished.error();

    FileSetup(file, description, std::move(made)).run(scene, result);
    return result;
}

}  // namespace greenlight
