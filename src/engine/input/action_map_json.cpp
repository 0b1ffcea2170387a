// Reading an action-map description (JSON) into an InputActionAsset. Every problem is
// reported with the place it was found: the map, the action or the binding (by its
// index in "bindings", its name and its action) and the field.

#include <algorithm>
#include <cctype>
#include <initializer_list>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>

#include "engine/core/json_text.hpp"
#include "engine/input/input_action_asset.hpp"
#include "engine/input/text_compare.hpp"

namespace greenlight {

namespace {

using Json = nlohmann::json;

// Carries a finished message from whichever helper finds a problem up to fromJson, the one place
// that catches it. It derives from runtime_error, not invalid_argument, so Fields::parse lets it
// pass without adding a second field name.
class LoadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One JSON object of the description, and where it is, for messages.
class Fields {
public:
    // Keeps a reference to the JSON value, so the parsed document must outlive this object. The
    // keys are checked up front: a misspelt field stops the load instead of passing for an absent
    // optional one.
    Fields(const Json& value, std::string where, std::initializer_list<std::string_view> known)
        : value_(value), where_(std::move(where)) {
        if (!value.is_object()) throw LoadError(where_ + ": must be an object");
        for (const auto& [key, unused] : value.items()) {
            bool isKnown = false;
            for (std::string_view k : known) isKnown = isKnown || key == k;
            if (!isKnown) throw LoadError(where_ + ": unknown field '" + key + "'");
        }
    }

    const std::string& where() const { return where_; }
    // Readers start with a position such as maps[0] and switch to the name once it is known; child
    // objects and recorded ids copy whatever where() says at that moment.
    void rename(std::string where) { where_ = std::move(where); }

    [[noreturn]] void fail(std::string_view field, const std::string& what) const {
        throw LoadError(where_ + ": field '" + std::string(field) + "': " + what);
    }

    // A missing optional field and an empty text both come back as an empty string. With required
    // set, only the key has to be there, so callers that need a non-empty name test for that
    // themselves.
    std::string text(const char* key, bool required = false) const {
        auto it = value_.find(key);
        if (it == value_.end()) {
            if (required) fail(key, "is missing");
            return {};
        }
        if (!it->is_string()) fail(key, "must be a text");
        return it->get<std::string>();
    }

    bool flag(const char* key) const {
        auto it = value_.find(key);
        if (it == value_.end()) return false;
        if (!it->is_boolean()) fail(key, "must be true or false");
        return it->get<bool>();
    }

    // The empty list is static because a reference is returned; callers can loop over the result
    // without asking whether the field was given.
    const Json& list(const char* key) const {
        static const Json empty = Json::array();
        auto it = value_.find(key);
        if (it == value_.end()) return empty;
        if (!it->is_array()) fail(key, "must be a list");
        return *it;
    }

    // Runs a text parser whose std::invalid_argument becomes an error naming the field.
    template <typename Parse>
    auto parse(const char* key, const std::string& text, Parse parse) const {
        try {
            return parse(text);
        } catch (const std::invalid_argument& e) {
            fail(key, e.what());
        }
    }

private:
    const Json& value_;
    std::string where_;
};

// The 36 characters are 32 hexadecimal digits plus dashes at positions 8, 13, 18 and 23. The cast
// to unsigned char matters because isxdigit is undefined for negative char values.
bool isGuid(std::string_view id) {
    if (id.size() != 36) return false;
    for (std::size_t i = 0; i < id.size(); ++i) {
        bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        if (dash ? id[i] != '-' : !std::isxdigit(static_cast<unsigned char>(id[i]))) return false;
    }
    return true;
}

std::string lowered(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = asciiLower(c);
    return out;
}

}  // namespace

// Builds one asset and is then spent, since read moves the asset out. Until then the asset is
// owned here, so an exception at any depth discards the half-built asset and the caller of
// fromJson gets only the error.
class InputActionAsset::Reader {
public:
    std::unique_ptr<InputActionAsset> read(std::string_view text) {
        ParsedJson parsed = parseJsonText(text, /*allowComments=*/false);
        if (parsed.error) {
            throw LoadError("parse error at line " + std::to_string(parsed.error->line) + ", column " +
                            std::to_string(parsed.error->column) + ": " + parsed.error->message);
        }
        const Json& root = parsed.value;
        Fields top(root, "top level", {"name", "maps", "controlSchemes"});
        asset_->name_ = top.text("name");
        const Json& schemes = top.list("controlSchemes");
        for (std::size_t i = 0; i < schemes.size(); ++i) readControlScheme(schemes[i], i);
        const Json& maps = top.list("maps");
        for (std::size_t i = 0; i < maps.size(); ++i) readMap(maps[i], i);
        return std::move(asset_);
    }

private:
    // Ids share one table across maps, actions and bindings, so a binding may not reuse an
    // action's id. Keys are lower-cased, which makes GUIDs that differ only in letter case
    // duplicates. An empty id is allowed and not recorded. On a clash emplace leaves the existing
    // entry alone, so it->second names the first place.
    void checkId(const Fields& fields, const std::string& id) {
        if (id.empty()) return;
        if (!isGuid(id)) fields.fail("id", "'" + id + "' is not a GUID (8-4-4-4-12 hexadecimal digits)");
        auto [it, added] = ids_.emplace(lowered(id), fields.where());
        if (!added) fields.fail("id", "'" + id + "' is already the id of " + it->second);
    }

    void readControlScheme(const Json& value, std::size_t index) {
        Fields fields(value, "controlSchemes[" + std::to_string(index) + "]",
                      {"name", "bindingGroup", "devices"});
        InputControlScheme scheme;
        scheme.name = fields.text("name", true);
        scheme.bindingGroup = fields.text("bindingGroup");
        const Json& devices = fields.list("devices");
        for (std::size_t i = 0; i < devices.size(); ++i) {
            Fields device(devices[i], fields.where() + ", devices[" + std::to_string(i) + "]",
                          {"devicePath", "isOptional", "isOR"});
            scheme.devices.push_back(
                {device.text("devicePath", true), device.flag("isOptional"), device.flag("isOR")});
        }
        asset_->controlSchemes_.push_back(std::move(scheme));
    }

    // The order matters: actions are read first as plain settings, the bindings then add their
    // controls and interactions to those settings, and only after that are InputAction objects
    // built from the finished result.
    void readMap(const Json& value, std::size_t index) {
        Fields fields(value, "maps[" + std::to_string(index) + "]", {"name", "id", "actions", "bindings"});
        std::string name = fields.text("name", true);
        if (name.empty()) fields.fail("name", "is empty");
        if (InputActionMap* earlier = asset_->findActionMap(name)) {
            fields.fail("name", "map '" + earlier->name() + "' comes earlier with the same name");
        }
        fields.rename("map '" + name + "'");
        std::string id = fields.text("id");
        checkId(fields, id);

        auto* map = new InputActionMap(*asset_, name, id);
        asset_->mapStorage_.emplace_back(map);
        asset_->maps_.push_back(map);

        std::vector<InputAction::Settings> actions;
        const Json& actionList = fields.list("actions");
        for (std::size_t i = 0; i < actionList.size(); ++i)
            actions.push_back(readAction(actionList[i], i, fields, actions));

        // Each map covers one contiguous run of the asset-wide binding list: if earlier maps left
        // 5 bindings and this one adds 3, firstBinding_ is 5 and bindingCount_ is 3. The action
        // run below works the same way.
        map->firstBinding_ = asset_->bindings_.size();
        const Json& bindingList = fields.list("bindings");
        // The previous map may have ended with an open composite, whose pointer refers to that
        // map's local actions vector, already destroyed. The reset also keeps a part at the start
        // of this list from attaching to it.
        openComposite_.reset();
        for (std::size_t i = 0; i < bindingList.size(); ++i) readBinding(bindingList[i], i, fields, actions);
        map->bindingCount_ = asset_->bindings_.size() - map->firstBinding_;

        map->firstAction_ = asset_->actions_.size();
        for (InputAction::Settings& settings : actions) {
            auto* action = new InputAction(*map, std::move(settings));
            asset_->actionStorage_.emplace_back(action);
            asset_->actions_.push_back(action);
        }
        map->actionCount_ = actions.size();
    }

    InputAction::Settings readAction(const Json& value, std::size_t index, const Fields& map,
                                     const std::vector<InputAction::Settings>& earlier) {
        Fields fields(
            value, map.where() + ", actions[" + std::to_string(index) + "]",
            {"name", "type", "id", "expectedControlType", "processors", "interactions", "initialStateCheck"});
        InputAction::Settings settings;
        settings.name = fields.text("name", true);
        if (settings.name.empty()) fields.fail("name", "is empty");
        for (const InputAction::Settings& other : earlier) {
            if (equalsIgnoringCase(other.name, settings.name)) {
                fields.fail("name",
                            "action '" + other.name + "' comes earlier in the map with the same name");
            }
        }
        // Done before checkId, so that a later clash over this id is reported by the action's name
        // and not by its position.
        fields.rename(map.where() + ", action '" + settings.name + "'");

        std::string type = fields.text("type");
        if (type.empty() || equalsIgnoringCase(type, "Value")) {
            settings.type = InputActionType::Value;
        } else if (equalsIgnoringCase(type, "Button")) {
            settings.type = InputActionType::Button;
        } else if (equalsIgnoringCase(type, "PassThrough")) {
            settings.type = InputActionType::PassThrough;
        } else {
            fields.fail("type", "unknown action type '" + type + "' (Value, Button or PassThrough)");
        }
        settings.id = fields.text("id");
        checkId(fields, settings.id);
        settings.expectedControlType = fields.text("expectedControlType");
        // The empty entry lets an action leave the field out. A type such as Vector2 matches none
        // of these and is refused.
        static constexpr std::string_view kOneFloat[] = {"", "Button", "Axis", "Analog", "Key"};
        bool carriesFloat = false;
        for (std::string_view t : kOneFloat)
            carriesFloat = carriesFloat || equalsIgnoringCase(t, settings.expectedControlType);
        if (!carriesFloat) {
            fields.fail("expectedControlType",
                        "'" + settings.expectedControlType +
                            "' is not supported; actions carry one float (Button, Axis, Analog, Key)");
        }
        settings.processors = fields.parse("processors", fields.text("processors"), parseProcessors);
        settings.interaction = fields.parse("interactions", fields.text("interactions"), parseInteractions);
        settings.initialStateCheck = fields.flag("initialStateCheck");
        return settings;
    }

    // Every accepted binding is appended to the asset's flat list as written. Alongside, a plain
    // or composite binding becomes an ActionBinding of its action, while a part fills a slot in
    // the composite before it. A composite at index 4 followed by its negative and positive parts
    // gives one ActionBinding with index 4 and part indices 5 and 6.
    void readBinding(const Json& value, std::size_t index, const Fields& map,
                     std::vector<InputAction::Settings>& actions) {
        Fields fields(value, map.where() + ", bindings[" + std::to_string(index) + "]",
                      {"name", "id", "path", "interactions", "processors", "groups", "action", "isComposite",
                       "isPartOfComposite"});
        InputBinding binding;
        binding.name = fields.text("name");
        binding.action = fields.text("action", true);
        // Messages from here on read like: map 'Player', bindings[2] 'negative' (action 'Move').
        fields.rename(fields.where() + " '" + binding.name + "' (action '" + binding.action + "')");
        binding.id = fields.text("id");
        checkId(fields, binding.id);
        binding.path = fields.text("path");
        binding.interactions = fields.text("interactions");
        binding.processors = fields.text("processors");
        binding.groups = fields.text("groups");
        binding.isComposite = fields.flag("isComposite");
        binding.isPartOfComposite = fields.flag("isPartOfComposite");

        auto owner = std::find_if(actions.begin(), actions.end(), [&binding](const InputAction::Settings& a) {
            return matchesNameOrId(a.name, a.id, binding.action);
        });
        if (owner == actions.end()) fields.fail("action", "the map has no action '" + binding.action + "'");
        // The size before the push_back at the end is the position this binding will get, so
        // nothing else may be appended to bindings_ in between.
        int bindingIndex = static_cast<int>(asset_->bindings_.size());

        if (binding.isPartOfComposite) {
            readPart(fields, binding, bindingIndex, *owner);
        } else {
            // Any binding that is not a part closes the composite before it, so parts have to
            // follow their composite directly.
            openComposite_.reset();
            ActionBinding resolved;
            resolved.index = bindingIndex;
            resolved.processors = fields.parse("processors", binding.processors, parseProcessors);
            if (binding.isComposite) {
                resolved.composite = fields.parse("path", binding.path, readComposite);
            } else if (!binding.path.empty()) {
                resolved.control = parseControlPath(binding.path);
                if (!resolved.control) fields.fail("path", "unknown control path '" + binding.path + "'");
            }
            // The action's own interactions field is already in owner->interaction. If that is
            // empty, the first binding that has an interaction sets it for the whole action; later
            // bindings must agree with it or leave theirs out.
            auto interaction = fields.parse("interactions", binding.interactions, parseInteractions);
            if (interaction) {
                if (owner->interaction && owner->interaction != interaction) {
                    fields.fail("interactions", "differs from the interaction that action '" + owner->name +
                                                    "' already has; an action follows one interaction");
                }
                owner->interaction = interaction;
            }
            owner->bindings.push_back(std::move(resolved));
            // The pointer into actions stays valid because that vector no longer grows once
            // bindings are being read. It must not be used after readMap returns.
            if (binding.isComposite) openComposite_ = OpenComposite{&*owner, binding.name};
        }
        asset_->bindings_.push_back(std::move(binding));
    }

    // Problems are thrown as invalid_argument so that Fields::parse can report them against the
    // path field. The text 1DAxis(minValue=0,maxValue=1) has one entry, named 1DAxis; a path
    // listing two types is refused.
    static AxisComposite readComposite(const std::string& path) {
        std::vector<NamedParameters> entries = parseParameterList(path);
        if (entries.size() != 1)
            throw std::invalid_argument("a composite binding needs one composite type, has '" + path + "'");
        if (!equalsIgnoringCase(entries[0].name, "1DAxis")) {
            throw std::invalid_argument("unknown composite '" + entries[0].name + "' (1DAxis)");
        }
        return AxisComposite::fromParameters(entries[0]);
    }

    void readPart(const Fields& fields, const InputBinding& binding, int bindingIndex,
                  InputAction::Settings& owner) {
        if (binding.isComposite)
            fields.fail("isComposite", "a binding cannot be a composite and a part of one");
        if (!openComposite_) fields.fail("isPartOfComposite", "no composite binding comes before this part");
        // Compares addresses, not texts, so the composite may give the action's name and the part
        // its id: both resolve to the same settings.
        if (openComposite_->action != &owner) {
            fields.fail("action", "the part's composite '" + openComposite_->name + "' drives action '" +
                                      openComposite_->action->name + "'");
        }
        if (!binding.interactions.empty()) {
            fields.fail("interactions",
                        "belong on the composite '" + openComposite_->name + "', not on its parts");
        }
        // The last entry is the open composite: parts add nothing to owner.bindings, and any other
        // binding would have closed or replaced it.
        ActionBinding& composite = owner.bindings.back();
        ActionBinding::Part* part = nullptr;
        if (equalsIgnoringCase(binding.name, "negative")) part = &composite.negative;
        if (equalsIgnoringCase(binding.name, "positive")) part = &composite.positive;
        if (!part)
            fields.fail("name", "a part of 1DAxis is named negative or positive, not '" + binding.name + "'");
        // The index is -1 until a part is read and is set even for a part with an empty path, so
        // an unbound part still takes its slot.
        if (part->index >= 0)
            fields.fail("name", "the composite already has a " + lowered(binding.name) + " part");
        part->index = bindingIndex;
        part->processors = fields.parse("processors", binding.processors, parseProcessors);
        if (!binding.path.empty()) {
            part->control = parseControlPath(binding.path);
            if (!part->control) fields.fail("path", "unknown control path '" + binding.path + "'");
        }
    }

    struct OpenComposite {
        InputAction::Settings* action;
        std::string name;
    };

    std::unique_ptr<InputActionAsset> asset_{new InputActionAsset};
    std::map<std::string, std::string> ids_;  // lower-case id -> where it was given
    std::optional<OpenComposite> openComposite_;
};

// Turns a LoadError into a ContentError that names the source; other exception types pass through
// to the caller. JSON syntax errors take this route too, since read throws them as LoadError.
Result<std::unique_ptr<InputActionAsset>> InputActionAsset::fromJson(std::string_view text,
                                                                     std::string_view source) {
    try {
        return Reader().read(text);
    } catch (const LoadError& e) {
        ContentError error;
        error.file = source;
        error.message = e.what();
        return error;
    }
}

}  // namespace greenlight
