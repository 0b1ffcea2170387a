/*
 * Turns the text of a scene or prefab file into a shared, immutable SceneDescription, or into one
 * ContentError that tells where the first problem lies. The work runs in three passes over the
 * same entries: the first reads shapes, component types and ids, the second checks parents, the
 * third checks field values and overrides. The order matters because a reference may name an id
 * that appears later in the file, so values wait until the id table is full. The passes stop at
 * the first failure by throwing, and parseSceneText turns whatever was thrown into the returned
 * error.
 */
#include "engine/core/scene_parser.hpp"

#include <algorithm>
#include <cctype>
#include <exception>
#include <initializer_list>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <utility>

#include "engine/core/object.hpp"

namespace greenlight {

// Keeps the line and column of the JSON error, which the errors raised by Parser::fail do not
// carry; those are placed by object, component and field instead.
ContentError syntaxError(const std::filesystem::path& file, const JsonTextError& e) {
    ContentError error;
    error.file = file.generic_string();
    error.line = e.line;
    error.column = e.column;
    error.message = e.message;
    return error;
}

namespace {

// Valid layer numbers run from 0 to kLayerCount - 1. The messages in readObjectValues spell out 31
// as text, so they have to change together with this value.
constexpr int kLayerCount = 32;

// Thrown inside the parser only; parseSceneText turns it into its result.
struct ParseFailure {
    ContentError error;
};

// Where in the file a check is, for its error.
struct Where {
    std::string objectId;
    std::string objectName;
    std::string component;
    std::string field;

    // Returns a narrowed copy and leaves the original alone, so one object's Where can serve as
    // the base for each of its components and fields.
    Where withComponent(std::string c) const {
        Where w = *this;
        w.component = std::move(c);
        return w;
    }
    Where withField(std::string f) const {
        Where w = *this;
        w.field = std::move(f);
        return w;
    }
};

// Levenshtein distance, ignoring case, with a single row instead of the full table. After step i,
// row[j] is the cost of turning the first i characters of a into the first j of b. For "sped" and
// "speed" the result is 1, and an empty a gives the length of b.
std::size_t editDistance(std::string_view a, std::string_view b) {
    std::vector<std::size_t> row(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j) row[j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        std::size_t diagonal = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            // Saves the old row[j] before it is overwritten; the next column needs it as its
            // diagonal neighbour.
            std::size_t above = row[j];
            bool same = std::tolower(static_cast<unsigned char>(a[i - 1])) ==
                        std::tolower(static_cast<unsigned char>(b[j - 1]));
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (same ? 0 : 1)});
            diagonal = above;
        }
    }
    return row[b.size()];
}

// " (did you mean 'speed'?)" for a near miss, else "".
std::string suggestion(std::string_view name, const std::vector<std::string_view>& known) {
    std::string_view best;
    // The largest distance accepted is 2, or a quarter of the name's length if that is more; the 1
    // added here goes with the strict comparison below. A 5-letter name may be off by 2, a
    // 16-letter one by 4. On a tie the earlier candidate stays.
    std::size_t bestDistance = std::max<std::size_t>(2, name.size() / 4) + 1;
    for (std::string_view candidate : known) {
        std::size_t d = editDistance(name, candidate);
        if (d < bestDistance) {
            bestDistance = d;
            best = candidate;
        }
    }
    return best.empty() ? std::string() : " (did you mean '" + std::string(best) + "'?)";
}

std::string joined(const std::vector<std::string_view>& names) {
    std::string out;
    for (std::string_view n : names) {
        if (!out.empty()) out += ", ";
        out += n;
    }
    return out;
}

// Calls fail for a key outside the allowed list, so that a misspelt key is reported instead of
// silently ignored. The callbacks passed in this file throw, which ends the loop at the first
// unknown key.
void checkKeys(const Json& object, std::initializer_list<std::string_view> allowed, const std::string& what,
               const std::function<void(const std::string&)>& fail) {
    for (auto it = object.begin(); it != object.end(); ++it) {
        if (std::find(allowed.begin(), allowed.end(), it.key()) != allowed.end()) continue;
        std::vector<std::string_view> names(allowed.begin(), allowed.end());
        fail("unknown key '" + it.key() + "' in " + what + suggestion(it.key(), names) +
             "; known: " + joined(names));
    }
}

// Gives the registered name of the type a field wants. A field may ask for a type the registry
// does not hold, and then the message falls back to a general wording.
std::string fitName(const ComponentFit& fit) {
    if (const ComponentType* type = ComponentRegistry::global().find(std::type_index(*fit.type)))
        return "'" + type->name + "'";
    return "the field's type";
}

// Checks references against the file's ids and reads values into scratch components,
// one per type, created on the loading thread and dropped with the parse.
class CheckReader final : public FieldReader {
public:
    CheckReader(SceneDescription& description, const PrefabLookup& prefabs)
        : d_(description), prefabs_(prefabs) {}

    // Creates the scratch component on first request and hands out the same one afterwards, so it
    // still holds whatever earlier reads wrote into it. The reference stays valid when the map
    // grows, because the map holds only the pointer to the component.
    Component& prototype(const ComponentType& type) {
        auto& slot = prototypes_[&type];
        if (!slot) slot = type.create();
        return *slot;
    }

protected:
    // No live object exists during a parse, so null is returned even when the id is good. What
    // counts is the failure that find records, which checkField picks up through takeFailure.
    SceneObject* resolveObject(const std::string& id) override {
        find(id);
        return nullptr;
    }

    // An id may name a component or an object. A component id must fit the field itself; for an
    // object id it is enough that one of the object's components fits. The fit is tested on
    // prototypes, since the description holds types and no instances.
    Component* resolveComponent(const std::string& id, const ComponentFit& fit) override {
        const IdTarget* target = find(id);
        if (!target) return nullptr;
        if (target->component) {
            if (!fit.fits(prototype(*target->component)))
                fail("the component '" + id + "' is a '" + target->component->name +
                     "', which does not fit " + fitName(fit));
            return nullptr;
        }
        for (const ComponentType* type : target->objectComponents)
            if (fit.fits(prototype(*type))) return nullptr;
        fail("object '" + id + "' (" + target->objectName + ") has no component of type " + fitName(fit));
        return nullptr;
    }

    PrefabRef resolvePrefab(const std::string& name) override {
        auto found = prefabs_(name);
        if (!found) {
            const ContentError& e = found.error();
            // An error without a file is passed on as it stands. One with a file arose inside the
            // prefab, so it is wrapped to say which prefab failed to load.
            fail(e.file.empty() ? e.message : "prefab '" + name + "' does not load: " + e.describe());
            return nullptr;
        }
        // Prefabs named by fields are recorded next to those used as instances. A name seen before
        // keeps its first entry.
        d_.prefabs.emplace(name, found.value());
        return found.value();
    }

private:
    // Gives a useful answer only after the first pass has registered the file's ids. A miss is
    // recorded as a failure of the reader and returned as null.
    const IdTarget* find(const std::string& id) {
        auto it = d_.ids.find(id);
        if (it != d_.ids.end()) return &it->second;
        fail("no object or component of this file has the id '" + id + "'");
        return nullptr;
    }

    SceneDescription& d_;
    const PrefabLookup& prefabs_;
    std::unordered_map<const ComponentType*, std::unique_ptr<Component>> prototypes_;
};

// What the root object of a description stands for as an id target.
IdTarget rootTarget(const SceneDescription& d) {
    const ObjectDescription& root = d.objects.at(d.root);
    // A root with an id was registered when its file was parsed, with the names and components of
    // a nested instance already worked out.
    if (!root.id.empty()) return d.ids.at(root.id);
    // The root is itself an instance without an id, so its components come from the prefab below,
    // however deep that goes. A name given at this level replaces the inner one.
    if (root.prefab) {
        IdTarget t = rootTarget(root.prefab->description());
        if (root.values.name) t.objectName = *root.values.name;
        return t;
    }
    IdTarget t;
    t.objectName = root.values.name.value_or("");
    for (const ComponentDescription& c : root.components) {
        t.objectComponents.push_back(c.type);
        t.componentIds.push_back(c.id);
    }
    return t;
}

class Parser {
public:
    // The prefab lookup and the progress callback are kept by reference, so both must outlive the
    // parser.
    Parser(const std::filesystem::path& file, FileKind kind, const PrefabLookup& prefabs,
           const LoadProgress& progress)
        : d_(std::make_shared<SceneDescription>()),
          kind_(kind),
          prefabs_(prefabs),
          progress_(progress),
          reader_(*d_, prefabs) {
        d_->file = file;
    }

    // Progress stays at 0 through the first two passes and then rises with each entry whose values
    // are checked: 0.25, 0.5, 0.75 and 1 for four entries. A file without entries still gets its
    // final 1.
    std::shared_ptr<const SceneDescription> parse(std::string_view text) {
        if (progress_) progress_(0.0f);
        // The tree must live until the end of this method, because entries_ points into it.
        Json root = parseJson(text);
        readTop(root);
        for (std::size_t i = 0; i < entries_.size(); ++i) readEntry(i);
        checkParents();
        for (std::size_t i = 0; i < entries_.size(); ++i) {
            checkValues(i);
            if (progress_) progress_(static_cast<float>(i + 1) / static_cast<float>(entries_.size()));
        }
        if (progress_ && entries_.empty()) progress_(1.0f);
        return d_;
    }

private:
    // Throws instead of returning, so the code after a failed check can rely on the check having
    // held.
    [[noreturn]] void fail(const Where& where, std::string message) const {
        ContentError e;
        e.file = d_->file.generic_string();
        e.objectId = where.objectId;
        e.objectName = where.objectName;
        e.component = where.component;
        e.field = where.field;
        e.message = std::move(message);
        throw ParseFailure{std::move(e)};
    }

    Json parseJson(std::string_view text) const {
        ParsedJson parsed = parseJsonText(text, /*allowComments=*/true);
        if (parsed.error) throw ParseFailure{syntaxError(d_->file, *parsed.error)};
        return std::move(parsed.value);
    }

    void readTop(const Json& root) {
        Where top;
        if (!root.is_object())
            fail(top, "expected a JSON object {\"name\": ..., \"objects\": [...]}, got " +
                          FieldReader::describe(root));
        checkKeys(root, {"name", "objects"}, "the file", [&](const std::string& m) { fail(top, m); });
        if (root.contains("name")) {
            const Json& name = root["name"];
            if (!name.is_string())
                fail(top.withField("name"), "expected a string, got " + FieldReader::describe(name));
            d_->name = name.get<std::string>();
        } else {
            // Without a name the file's stem is used: "levels/yard.json" becomes "yard".
            d_->name = d_->file.stem().string();
        }
        if (!root.contains("objects")) fail(top, "missing \"objects\": a list of the file's objects");
        const Json& objects = root["objects"];
        if (!objects.is_array())
            fail(top.withField("objects"), "expected an array, got " + FieldReader::describe(objects));
        for (const Json& entry : objects) entries_.push_back(&entry);
        // Sized once, before any entry is read, so references into the list stay valid during the
        // passes. Index i means the same object here and in entries_.
        d_->objects.resize(entries_.size());
    }

    // The object's id and name as far as the entry gives them, for messages.
    Where whereOf(std::size_t index) const {
        // Works on the raw entry, which may be malformed, so each part is tested before it is
        // taken. It must not fail itself, since its result is used to report failures.
        const Json& e = *entries_[index];
        Where w;
        if (e.is_object()) {
            if (auto it = e.find("id"); it != e.end() && it->is_string()) w.objectId = it->get<std::string>();
            if (auto it = e.find("name"); it != e.end() && it->is_string())
                w.objectName = it->get<std::string>();
        }
        // Counts from 1 for the reader: the third entry, at index 2, becomes "entry 3" when it
        // gives neither id nor name.
        if (w.objectId.empty() && w.objectName.empty()) w.objectName = "entry " + std::to_string(index + 1);
        return w;
    }

    std::string readId(const Json& value, const Where& where) const {
        if (!value.is_string() || value.get_ref<const std::string&>().empty())
            fail(where, "expected an id (a non-empty string), got " + FieldReader::describe(value));
        const auto& id = value.get_ref<const std::string&>();
        // checkParents relies on this rule: it cuts an id at the first '/' to find the instance.
        // It also keeps "car/wheel" free for the object "wheel" inside the instance "car", so the
        // file's own ids cannot clash with prefixed ones.
        if (id.find('/') != std::string::npos)
            fail(where, "an id may not contain '/' (it addresses objects inside prefab instances)");
        return id;
    }

    template <class T>
    void readValue(const Json& value, T& out, const Where& where) const {
        // A plain FieldReader is enough here, as these values hold no references to ids or
        // prefabs. The path of the failure is added to the field name, so the error points at the
        // part of the value that is wrong.
        FieldReader plain;
        plain.read(value, out);
        if (auto f = plain.takeFailure()) fail(where.withField(where.field + f->path), f->message);
    }

    // name, tag, layer, active and transform, as an object entry or an override gives them.
    void readObjectValues(const Json& given, ObjectValues& values, const Where& where) const {
        // An absent key gives nullopt, which later means that the object keeps what it has. A null
        // or a number is an error and not the same as absent.
        auto string = [&](const char* key) -> std::optional<std::string> {
            auto it = given.find(key);
            if (it == given.end()) return std::nullopt;
            if (!it->is_string())
                fail(where.withField(key), "expected a string, got " + FieldReader::describe(*it));
            return it->get<std::string>();
        };
        values.name = string("name");
        values.tag = string("tag");
        if (auto it = given.find("layer"); it != given.end()) {
            Where w = where.withField("layer");
            if (it->is_string()) {
                int layer = layers::fromName(it->get<std::string>());
                if (layer < 0)
                    fail(w, "unknown layer '" + it->get<std::string>() +
                                "' (Default, TransparentFX, Ignore Raycast, Water, UI, or a number 0 to 31)");
                values.layer = layer;
            } else {
                // Numbers are held to 0 through 31, so 31 passes and 32 fails. Names take the
                // branch above, where a negative result means unknown.
                int layer = -1;
                readValue(*it, layer, w);
                if (layer < 0 || layer >= kLayerCount)
                    fail(w, "a layer number is 0 to 31, got " + it->dump());
                values.layer = layer;
            }
        }
        if (auto it = given.find("active"); it != given.end()) {
            bool active = true;
            readValue(*it, active, where.withField("active"));
            values.active = active;
        }
        if (auto it = given.find("transform"); it != given.end()) {
            Where w = where.withField("transform");
            if (!it->is_object())
                fail(w, "expected an object {\"position\", \"rotation\", \"scale\"}, got " +
                            FieldReader::describe(*it));
            checkKeys(*it, {"position", "rotation", "scale"}, "a transform",
                      [&](const std::string& m) { fail(w, m); });
            // Each part is set only when its key is present, since an engaged optional would
            // replace the pose already there. If the read fails, the exception discards the
            // half-made value with the whole description.
            if (it->contains("position"))
                readValue((*it)["position"], values.transform.position.emplace(),
                          where.withField("transform.position"));
            if (it->contains("rotation"))
                readValue((*it)["rotation"], values.transform.rotation.emplace(),
                          where.withField("transform.rotation"));
            if (it->contains("scale"))
                readValue((*it)["scale"], values.transform.scale.emplace(),
                          where.withField("transform.scale"));
        }
    }

    // Objects, components and the contents of instances share one id table, so a component may not
    // reuse an object's id.
    void registerId(const std::string& id, IdTarget target, const Where& where) {
        // On a duplicate, emplace leaves the first entry in place, which lets the message name the
        // object that already holds the id.
        auto [it, added] = d_->ids.emplace(id, std::move(target));
        if (!added)
            fail(where, "duplicate id '" + id + "' (also used by object '" + it->second.objectName + "')");
    }

    // Pass 1: the shape of each entry, its components' types and every id.
    void readEntry(std::size_t index) {
        const Json& e = *entries_[index];
        Where where = whereOf(index);
        ObjectDescription& o = d_->objects[index];
        if (!e.is_object())
            fail(where,
                 "expected an object entry {\"id\": ..., \"name\": ...}, got " + FieldReader::describe(e));
        if (e.contains("id")) o.id = readId(e["id"], where.withField("id"));
        // A null parent means the same as none: the object is a root. Whether the id exists is
        // left to checkParents, since the parent may come later in the file.
        if (auto it = e.find("parent"); it != e.end() && !it->is_null()) {
            if (!it->is_string() || it->get_ref<const std::string&>().empty())
                fail(where.withField("parent"),
                     "expected the id of another object or null, got " + FieldReader::describe(*it));
            o.parent = it->get<std::string>();
        }
        auto failKey = [&](const std::string& m) { fail(where, m); };
        // An instance accepts "overrides" but not "components", and a plain object the reverse.
        // The instance's name is left unset when absent, so that its root keeps the name from the
        // prefab.
        if (e.contains("prefab")) {
            checkKeys(e,
                      {"id", "prefab", "name", "tag", "layer", "active", "parent", "transform", "overrides"},
                      "a prefab instance", failKey);
            readObjectValues(e, o.values, where);
            readInstance(e, o, where);
            return;
        }
        checkKeys(e, {"id", "name", "tag", "layer", "active", "parent", "transform", "components"},
                  "an object", failKey);
        readObjectValues(e, o.values, where);
        if (!o.values.name) o.values.name = o.id.empty() ? "Object" : o.id;
        // Swaps the "entry 3" placeholder for the name just settled, so errors about the
        // components below show the object's name.
        if (where.objectName.rfind("entry ", 0) == 0) where.objectName = *o.values.name;

        IdTarget self;
        self.objectName = *o.values.name;
        if (auto it = e.find("components"); it != e.end()) {
            if (!it->is_array())
                fail(where.withField("components"), "expected an array, got " + FieldReader::describe(*it));
            for (const Json& c : *it) {
                ComponentDescription& cd = o.components.emplace_back();
                readComponent(c, cd, where);
                self.objectComponents.push_back(cd.type);
                self.componentIds.push_back(cd.id);
            }
        }
        // Component ids enter the table before the object's own, so an object with the same id as
        // one of its components fails at the object. Components without an id are skipped, as
        // nothing can refer to them by id.
        for (const ComponentDescription& cd : o.components) {
            if (cd.id.empty()) continue;
            IdTarget t;
            t.objectName = self.objectName;
            t.component = cd.type;
            registerId(cd.id, std::move(t), where.withComponent(cd.type->name));
        }
        if (!o.id.empty()) registerId(o.id, std::move(self), where);
    }

    // Settles the type, id and enabled flag but only the shape of "fields". The values may refer
    // to objects further down the file, so checkValues reads them later.
    void readComponent(const Json& c, ComponentDescription& cd, const Where& object) {
        if (!c.is_object() || !c.contains("type"))
            fail(object.withField("components"),
                 "expected a component {\"type\": ..., \"fields\": {...}}, got " + FieldReader::describe(c));
        const Json& type = c["type"];
        if (!type.is_string())
            fail(object.withField("components"),
                 "a component's type is a string, got " + FieldReader::describe(type));
        const std::string& typeName = type.get_ref<const std::string&>();
        Where where = object.withComponent(typeName);
        checkKeys(c, {"type", "id", "enabled", "fields"}, "a component",
                  [&](const std::string& m) { fail(where, m); });
        cd.type = ComponentRegistry::global().find(typeName);
        if (!cd.type) {
            std::vector<std::string_view> known;
            for (const ComponentType* t : ComponentRegistry::global().all()) known.push_back(t->name);
            fail(where, "unknown component type '" + typeName + "'" + suggestion(typeName, known));
        }
        if (c.contains("id")) cd.id = readId(c["id"], where.withField("id"));
        if (c.contains("enabled")) readValue(c["enabled"], cd.enabled, where.withField("enabled"));
        if (c.contains("fields") && !c["fields"].is_object())
            fail(where.withField("fields"),
                 "expected an object of field values, got " + FieldReader::describe(c["fields"]));
    }

    void readInstance(const Json& e, ObjectDescription& o, const Where& where) {
        const Json& name = e["prefab"];
        if (!name.is_string() || name.get_ref<const std::string&>().empty())
            fail(where.withField("prefab"), "expected a prefab name, got " + FieldReader::describe(name));
        auto found = prefabs_(name.get<std::string>());
        if (!found) {
            // An error that names a file belongs to the prefab and is passed on unchanged, so it
            // points into that file. Otherwise the fault is in this reference, and the error is
            // placed at this entry.
            if (!found.error().file.empty()) throw ParseFailure{found.error()};
            fail(where.withField("prefab"), found.error().message);
        }
        o.prefab = found.value();
        d_->prefabs.emplace(name.get<std::string>(), o.prefab);
        // Only the outer shape is checked here; checkOverrides iterates over it later and relies
        // on it being an object.
        if (auto it = e.find("overrides"); it != e.end() && !it->is_object())
            fail(where.withField("overrides"),
                 "expected an object keyed by ids inside the prefab, got " + FieldReader::describe(*it));
        // Ids inside the instance are reached through its own id, so without one there is nothing
        // to register. Its overrides are still checked, because their keys are ids of the prefab.
        if (o.id.empty()) return;  // nothing inside can be named from the file

        const SceneDescription& inner = o.prefab->description();
        IdTarget root = rootTarget(inner);
        if (o.values.name) root.objectName = *o.values.name;
        registerId(o.id, std::move(root), where);
        std::string prefix = o.id + "/";
        // The prefab's table already includes the ids of instances nested in it, so one loop
        // covers all depths: "wheel/hub" becomes "car/wheel/hub" in the instance "car". The
        // component ids listed in each target get the same prefix.
        for (const auto& [id, target] : inner.ids) {
            IdTarget t = target;
            for (std::string& c : t.componentIds)
                if (!c.empty()) c = prefix + c;
            registerId(prefix + id, std::move(t), where);
        }
    }

    // Pass 2: parents exist, are objects, form no cycle; a prefab has one root.
    void checkParents() {
        // Holds the file's own objects only, not those inside instances, and leads from an id to
        // its index in the description.
        std::unordered_map<std::string, std::size_t> byId;
        for (std::size_t i = 0; i < d_->objects.size(); ++i)
            if (!d_->objects[i].id.empty()) byId.emplace(d_->objects[i].id, i);

        // This loop must finish before the cycle search, which looks parents up with at() and
        // would throw on an id that does not exist.
        for (std::size_t i = 0; i < d_->objects.size(); ++i) {
            const ObjectDescription& o = d_->objects[i];
            if (o.parent.empty()) continue;
            Where where = whereOf(i).withField("parent");
            auto it = d_->ids.find(o.parent);
            if (it == d_->ids.end()) fail(where, "no object of this file has the id '" + o.parent + "'");
            if (it->second.component) fail(where, "'" + o.parent + "' is a component, not an object");
        }
        for (std::size_t i = 0; i < d_->objects.size(); ++i) {
            const ObjectDescription& o = d_->objects[i];
            if (o.id.empty()) continue;  // nothing can name it as a parent, so it closes no cycle
            // Walk up: an object inside an instance ("car/wheel") hangs below the instance ("car").
            std::vector<std::string> chain{o.id};
            // The step expression sees the id already cut down to its instance, so the lookup
            // finds an object of this file. With "a" below "b" and "b" below "a/x", the chain is
            // "a -> b -> a".
            for (std::string up = o.parent; !up.empty(); up = d_->objects[byId.at(up)].parent) {
                up = up.substr(0, up.find('/'));
                chain.push_back(up);
                // Tested before the length limit, because a cycle through all n objects fills n +
                // 1 places of the chain and would otherwise be cut off unreported.
                if (up == o.id) {
                    std::string text;
                    for (const std::string& step : chain) text += (text.empty() ? "" : " -> ") + step;
                    fail(whereOf(i).withField("parent"), "parent cycle: " + text);
                }
                // Ends the walk when the start merely leads into a cycle. With c below a, and a
                // and b below each other, the chain c, a, b, a is longer than the three objects;
                // the cycle is reported from a.
                if (chain.size() > d_->objects.size())
                    break;  // a cycle further up, reported for its own members
            }
        }

        if (kind_ != FileKind::Prefab) return;
        std::vector<std::size_t> roots;
        for (std::size_t i = 0; i < d_->objects.size(); ++i)
            if (d_->objects[i].parent.empty()) roots.push_back(i);
        // An empty prefab fails here too, with a count of 0, so the call to front() below has an
        // element to return.
        if (roots.size() != 1) {
            std::string names;
            for (std::size_t i : roots) {
                Where w = whereOf(i);
                names += (names.empty() ? "" : ", ") + (w.objectId.empty() ? w.objectName : w.objectId);
            }
            fail(Where{}, "a prefab has exactly one root object; this one has " +
                              std::to_string(roots.size()) +
                              (names.empty() ? std::string() : " (" + names + ")"));
        }
        d_->root = roots.front();
    }

    // Reads one field value into a scratch component of its type and keeps it.
    FieldValue checkField(const ComponentType& type, const std::string& key, const Json& value,
                          const Where& where) {
        const FieldInfo* info = type.findField(key);
        if (!info) {
            std::vector<std::string_view> known;
            for (const FieldInfo& f : type.fields) known.push_back(f.name);
            fail(where.withField(key),
                 "unknown field" + suggestion(key, known) +
                     (known.empty() ? "; the type has no fields" : "; known: " + joined(known)));
        }
        Component& scratch = reader_.prototype(type);
        // Reading into the scratch component runs the same codec and reference checks a value must
        // pass, without touching a scene.
        info->read(scratch, value, reader_);
        if (auto f = reader_.takeFailure()) fail(where.withField(key + f->path), f->message);
        // The range test looks at the value in the scratch component, so it comes after the read
        // is known to have worked; otherwise it could judge a value left by an earlier read.
        if (auto wrong = info->outOfRange(scratch)) fail(where.withField(key), *wrong);
        // Keeps a copy of the JSON and not the value read: the references resolved to null here,
        // and the parsed tree is gone once parse returns.
        return FieldValue{info, value};
    }

    // Pass 3: field values and overrides, now that every id of the file is known.
    void checkValues(std::size_t index) {
        const Json& e = *entries_[index];
        ObjectDescription& o = d_->objects[index];
        Where where = whereOf(index);
        // Picks up the default name given in the first pass, which the raw entry does not contain.
        if (o.values.name) where.objectName = *o.values.name;
        if (o.prefab) return checkOverrides(e, o, where);
        if (!e.contains("components")) return;
        const Json& components = e["components"];
        // The first pass added one description per array element, so k is the same component in
        // both lists.
        for (std::size_t k = 0; k < o.components.size(); ++k) {
            ComponentDescription& cd = o.components[k];
            const Json& c = components[k];
            if (!c.contains("fields")) continue;
            Where w = where.withComponent(cd.type->name);
            for (auto it = c["fields"].begin(); it != c["fields"].end(); ++it)
                cd.fields.push_back(checkField(*cd.type, it.key(), it.value(), w));
        }
    }

    void checkOverrides(const Json& e, ObjectDescription& o, const Where& instance) {
        auto overrides = e.find("overrides");
        if (overrides == e.end()) return;
        const SceneDescription& inner = o.prefab->description();
        const std::string prefabName = o.prefab->name();
        for (auto it = overrides->begin(); it != overrides->end(); ++it) {
            const std::string& targetId = it.key();
            // Two places are used for errors: a bad key is reported at the instance's "overrides",
            // and a fault within the override at the object it targets, such as "car/wheel", or
            // just "wheel" when the instance has no id.
            Where where = instance;
            where.objectId = o.id.empty() ? targetId : o.id + "/" + targetId;
            auto target = inner.ids.find(targetId);
            if (target == inner.ids.end()) {
                // Only object ids are offered as suggestions, since a component id would be
                // refused as a key just below.
                std::vector<std::string_view> known;
                for (const auto& [id, t] : inner.ids)
                    if (!t.component) known.push_back(id);
                fail(instance.withField("overrides"), "prefab '" + prefabName +
                                                          "' has no object with the id '" + targetId + "'" +
                                                          suggestion(targetId, known));
            }
            if (target->second.component)
                fail(instance.withField("overrides"),
                     "'" + targetId + "' in prefab '" + prefabName +
                         "' is a component; overrides are keyed by object ids");
            where.objectName = target->second.objectName;
            const Json& given = it.value();
            if (!given.is_object())
                fail(where, "expected an override object, got " + FieldReader::describe(given));
            checkKeys(given, {"name", "tag", "layer", "active", "transform", "components"}, "an override",
                      [&](const std::string& m) { fail(where, m); });

            ObjectOverride& ov = o.overrides.emplace_back();
            ov.target = targetId;
            readObjectValues(given, ov.values, where);
            if (auto comps = given.find("components"); comps != given.end()) {
                if (!comps->is_object())
                    fail(where.withField("components"),
                         "expected an object keyed by component type or id, got " +
                             FieldReader::describe(*comps));
                for (auto c = comps->begin(); c != comps->end(); ++c)
                    ov.components.push_back(
                        checkComponentOverride(target->second, c.key(), c.value(), where));
            }
        }
    }

    // Finds the component a key means and checks the new values against its type. The result
    // stores the component's index in the target's list, so the key is not needed again.
    ObjectOverride::Fields checkComponentOverride(const IdTarget& object, const std::string& key,
                                                  const Json& fields, const Where& where) {
        const auto& types = object.objectComponents;
        // An index equal to the size means not found yet, and both loops stop as soon as it
        // changes. Ids are tried before types: with two "Light" components, the second having the
        // id "rear", the key "rear" gives 1 and "Light" gives 0, the first of that type.
        std::size_t index = types.size();
        for (std::size_t i = 0; i < types.size() && index == types.size(); ++i)
            if (object.componentIds[i] == key) index = i;
        for (std::size_t i = 0; i < types.size() && index == types.size(); ++i)
            if (types[i]->name == key) index = i;
        Where w = where.withComponent(key);
        if (index == types.size()) fail(w, "the object has no component of that type or id");
        if (!fields.is_object())
            fail(w, "expected an object of field values, got " + FieldReader::describe(fields));
        ObjectOverride::Fields out;
        out.component = index;
        // From here on errors show the type's name, even when the key was an id.
        w.component = types[index]->name;
        for (auto it = fields.begin(); it != fields.end(); ++it)
            out.fields.push_back(checkField(*types[index], it.key(), it.value(), w));
        return out;
    }

    // Must be declared before reader_: members are built in this order, and the reader takes a
    // reference to the description.
    std::shared_ptr<SceneDescription> d_;
    FileKind kind_;
    const PrefabLookup& prefabs_;
    const LoadProgress& progress_;
    // Points into the JSON tree that parse holds, so these are valid only while parse runs.
    std::vector<const Json*> entries_;
    CheckReader reader_;
};

}  // namespace

// Failures come back as the error side of the result, so callers need not catch what the checks
// throw. ParseFailure has its own handler because it does not derive from std::exception.
Result<std::shared_ptr<const SceneDescription>> parseSceneText(std::string_view text,
                                                               const std::filesystem::path& file,
                                                               FileKind kind, const PrefabLookup& prefabs,
                                                               const LoadProgress& progress) {
    try {
        Parser parser(file, kind, prefabs, progress);
        return parser.parse(text);
    } catch (ParseFailure& failure) {
        return std::move(failure.error);
    } catch (const std::exception& e) {
        // A component constructor or another layer's codec threw: still a clear error.
        ContentError error;
        // Only the file is known at this point, as a foreign exception carries no object or field.
        error.file = file.generic_string();
        error.message = std::string("loading failed: ") + e.what();
        return error;
    }
}

}  // namespace greenlight
