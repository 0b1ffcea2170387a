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
#include "engine/physics/configurable_joint.hpp"
#include "vehicle/car_controller.hpp"
#include "vehicle/suspension_setup.hpp"

namespace greenlight {

namespace {

// A worked-out length that differs from the file's only by float rounding is the same
// length: rewriting 0.6 as 0.6000001 would help nobody.
bool sameValue(float a, float b) {
    return std::fabs(a - b) <= 1e-5f * std::max({1.0f, std::fabs(a), std::fabs(b)});
}

std::string valueText(float v) { return inlineJson(floatJson(v)); }

struct JointValues {
    JointDrive yDrive;
    SoftJointLimit linearLimit;
};

// One value the setup changed on a component, and where it lives inside the
// component's "fields".
struct Change {
    const Component* component;
    const char* type;
    JsonPath field;
    float before, after;
};

class FileSetup {
public:
    FileSetup(const std::filesystem::path& file, const SceneDescription& description,
              std::vector<SceneObject*> made)
        : file_(file), description_(description), made_(std::move(made)) {
        for (std::size_t i = 0; i < made_.size(); ++i) {
            (description_.objects[i].prefab ? instanceEntry_ : plainEntry_)[made_[i]] = i;
        }
    }

    void run(Scene& scene, VehicleTemplateSetup& result) {
        std::unordered_map<const ConfigurableJoint*, JointValues> before;
        for (const ConfigurableJoint* joint : scene.findComponents<ConfigurableJoint>(true))
            before[joint] = {joint->yDrive, joint->linearLimit};

        JsonTextEdit edit(std::move(result.text));
        for (carController* car : scene.findComponents<carController>(true)) {
            const float rayBefore = car->maxRayLength;
            const SuspensionSetup setup = setUpSuspension(*car);
            for (const std::string& problem : setup.problems) result.problems.push_back(error(*car, problem));

            std::vector<Change> changes;
            if (setup.rayLengthSet)
                add(changes, *car, "carController", {"maxRayLength"}, rayBefore, car->maxRayLength);
            for (const ConfigurableJoint* joint : setup.joints) {
                const JointValues& was = before.at(joint);
                add(changes, *joint, "ConfigurableJoint", {"yDrive", "positionSpring"},
                    was.yDrive.positionSpring, joint->yDrive.positionSpring);
                add(changes, *joint, "ConfigurableJoint", {"yDrive", "positionDamper"},
                    was.yDrive.positionDamper, joint->yDrive.positionDamper);
                add(changes, *joint, "ConfigurableJoint", {"linearLimit", "limit"}, was.linearLimit.limit,
                    joint->linearLimit.limit);
            }
            for (const Change& change : changes) apply(change, *car, edit, result);
        }
        result.text = edit.text();
    }

private:
    static void add(std::vector<Change>& changes, const Component& component, const char* type,
                    JsonPath field, float was, float now) {
        if (!sameValue(was, now)) changes.push_back({&component, type, std::move(field), was, now});
    }

    void apply(const Change& change, const carController& car, JsonTextEdit& edit,
               VehicleTemplateSetup& result) {
        const SceneObject& object = change.component->object();
        const std::string what = std::string(change.type) + " " + describePath(change.field) + " " +
                                 valueText(change.before) + " -> " + valueText(change.after);
        const auto entry = plainEntry_.find(&object);
        if (entry == plainEntry_.end()) {
            result.problems.push_back(error(car, "'" + object.path() + "' comes from the prefab instance '" +
                                                     instanceOf(object) + "' and differs from the setup (" +
                                                     what + "): set the vehicle up in its prefab"));
            return;
        }
        const auto& components = object.components();
        const auto slot = std::find_if(components.begin(), components.end(),
                                       [&](const auto& c) { return c.get() == change.component; });
        JsonPath path{"objects", entry->second, "components",
                      static_cast<std::size_t>(slot - components.begin()), "fields"};
        path.insert(path.end(), change.field.begin(), change.field.end());
        if (Status written = edit.set(path, floatJson(change.after)); !written) {
            result.problems.push_back(
                error(car, "cannot write " + describePath(path) + ": " + written.error().message));
            return;
        }
        result.changes.push_back("object '" + object.path() + "': " + what);
    }

    // The id of the instance entry an object of an instance was made for.
    std::string instanceOf(const SceneObject& object) const {
        for (const Transform* t = &object.transform(); t; t = t->parent()) {
            const auto found = instanceEntry_.find(&t->object());
            if (found != instanceEntry_.end()) return description_.objects[found->second].id;
        }
        return object.path();
    }

    ContentError error(const carController& car, std::string message) const {
        ContentError e;
        e.file = file_.string();
        if (const auto entry = plainEntry_.find(&car.object()); entry != plainEntry_.end())
            e.objectId = description_.objects[entry->second].id;
        e.objectName = car.object().path();
        e.component = "carController";
        e.message = std::move(message);
        return e;
    }

    const std::filesystem::path& file_;
    const SceneDescription& description_;
    std::vector<SceneObject*> made_;  // one per entry of the file: the object or the instance root
    std::unordered_map<const SceneObject*, std::size_t> plainEntry_;
    std::unordered_map<const SceneObject*, std::size_t> instanceEntry_;
};

}  // namespace

Result<VehicleTemplateSetup> setUpVehicleTemplate(const ContentLibrary& content,
                                                  const std::filesystem::path& file) {
    VehicleTemplateSetup result;
    {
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
    auto parsed = content.parseScene(file);
    if (!parsed) return parsed.error();
    const SceneDescription& description = *parsed.value();

    Scene scene(description.name);
    SceneBuilder builder(scene);
    std::vector<SceneObject*> made = builder.create(description);
    if (Status finished = builder.finish(); !finished) return finished.error();

    FileSetup(file, description, std::move(made)).run(scene, result);
    return result;
}

}  // namespace greenlight
