/*
 * Reads, writes and runs bindings that call a named operation on a component with an optional
 * argument. Reading takes the operation and argument first, because the target may name an object
 * with several components and the operation decides which one is meant. resolveTarget therefore
 * asks the reader twice: once to collect the candidates' types, once to fetch the component of the
 * chosen type, with thread-local pointers carrying the context into the fit tests. At run time
 * invoke finds the operation again by name on the live target's type.
 */
#include "engine/ui/operation_call.hpp"

#include <charconv>
#include <cstdint>
#include <typeindex>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/core/object.hpp"

namespace greenlight::ui {
namespace {

// The result may be null for a type the registry does not know, so callers check it before use.
const ComponentType* typeOf(const Component& c) {
    // Scratch components a parse checks against carry no type yet; look it up.
    return c.type() ? c.type() : ComponentRegistry::global().find(std::type_index(typeid(c)));
}

// The reader hands candidate components to a fit test that has no room for context;
// these carry it for the one read in progress on this thread.
thread_local std::vector<const ComponentType*>* tCandidates = nullptr;
// Set only around the second lookup in resolveTarget, and null otherwise.
thread_local const ComponentType* tChosen = nullptr;

// Records each component offered and turns it down, so that the reader goes on to the next instead
// of settling on one.
constexpr ComponentFit kEveryCandidate{typeid(Component), [](const Component& c) {
                                           if (tCandidates) tCandidates->push_back(typeOf(c));
                                           return false;
                                       }};
constexpr ComponentFit kChosenType{typeid(Component),
                                   [](const Component& c) { return typeOf(c) == tChosen; }};

// The wording completes the sentence "'Type.operation' takes ...".
const char* kindName(ArgumentKind kind) {
    switch (kind) {
        case ArgumentKind::None:
            return "no argument";
        case ArgumentKind::Int:
            return "an int argument";
        case ArgumentKind::Float:
            return "a float argument";
        case ArgumentKind::Bool:
            return "a bool argument";
    }
    return "";
}

// An int is accepted for a float operation, but not the reverse: 2 fits Float, while 2.0 does not
// fit Int. A bool never stands in for a number.
bool fits(ArgumentKind kind, const OperationArgument& argument) {
    switch (kind) {
        case ArgumentKind::None:
            return std::holds_alternative<std::monostate>(argument);
        case ArgumentKind::Int:
            return std::holds_alternative<int>(argument);
        case ArgumentKind::Float:
            return std::holds_alternative<int>(argument) || std::holds_alternative<float>(argument);
        case ArgumentKind::Bool:
            return std::holds_alternative<bool>(argument);
    }
    return false;
}

// An int argument given to a float operation is stored as the float it stands for.
OperationArgument stored(ArgumentKind kind, const OperationArgument& argument) {
    if (kind == ArgumentKind::Float && std::holds_alternative<int>(argument))
        return static_cast<float>(std::get<int>(argument));
    return argument;
}

// An explicit null means no argument. A number with a fraction part, even 3.0, is kept as a float.
bool readArgument(const Json& v, OperationArgument& out, FieldReader& r) {
    if (v.is_null())
        out = std::monostate{};
    else if (v.is_boolean())
        out = v.get<bool>();
    else if (v.is_number_integer()) {
        // Read into a wider type first, so that 2147483648 is reported instead of wrapping to a
        // negative int.
        auto n = v.get<long long>();
        if (n < INT32_MIN || n > INT32_MAX) {
            r.fail("the argument " + v.dump() + " is out of the int range");
            return false;
        }
        out = static_cast<int>(n);
    } else if (v.is_number())
        out = v.get<float>();
    else {
        r.failExpected("an argument that is a number, true, false or null", v);
        return false;
    }
    return true;
}

// Tail of an error message, listing what the author of the scene could have written instead.
std::string operationList(const ComponentType& type) {
    std::string list;
    for (const OperationInfo& op : type.operations) list += (list.empty() ? "" : ", ") + op.name;
    return list.empty() ? "it has none" : "it has: " + list;
}

// Finds the component the binding calls and checks the operation and argument against
// its type. At parse time no live component exists yet and the result is null; the
// checks are the same.
Component* resolveTarget(const Json& id, const std::string& operation, OperationArgument& argument,
                         FieldReader& r) {
    FieldReader::Part part(r, ".target");
    // Also covers a missing "target" key, which the caller passes as null.
    if (id.is_null()) {
        r.fail("a binding needs a target: the id of a component or of its object");
        return nullptr;
    }
    std::vector<const ComponentType*> candidates;
    // Points at a local vector, so it is cleared right after the call; left set, a later read
    // would write to a vector that is gone.
    tCandidates = &candidates;
    r.componentFitting(id, kEveryCandidate);
    tCandidates = nullptr;
    // Every candidate was turned down on purpose; only a failure without any (an unknown
    // id, an object without components) is the scene's.
    auto failure = r.takeFailure();
    // The reader's own message is passed on when there is one, since it can say why the id led
    // nowhere.
    if (candidates.empty()) {
        r.fail(failure ? failure->message : "the target has no components");
        return nullptr;
    }
    const ComponentType* chosen = nullptr;
    const OperationInfo* op = nullptr;
    for (const ComponentType* type : candidates) {
        if (!type) continue;
        // The first candidate that has the operation wins, so with two components offering it the
        // reader's order decides.
        if ((op = type->findOperation(operation))) {
            chosen = type;
            break;
        }
    }
    if (!chosen) {
        std::string names;
        for (const ComponentType* type : candidates)
            names += (names.empty() ? "'" : ", '") + (type ? type->name : std::string("?")) + "'";
        // The operations are listed only for a single candidate; with several, the message gives
        // just their type names.
        std::string known =
            candidates.size() == 1 && candidates[0] ? " (" + operationList(*candidates[0]) + ")" : "";
        r.fail("no operation '" + operation + "' on " + names + known);
        return nullptr;
    }
    if (!fits(op->argument, argument)) {
        r.fail("'" + chosen->name + "." + operation + "' takes " + kindName(op->argument));
        return nullptr;
    }
    // `argument` is the caller's own, so the converted value ends up in the binding: 3 for a float
    // operation is kept as 3.0f. The check above must come first, as the conversion does not judge
    // the kind.
    argument = stored(op->argument, argument);
    tChosen = chosen;
    // Null here is not an error by itself; the reader's failure state tells whether the lookup
    // went wrong.
    Component* target = r.componentFitting(id, kChosenType);
    tChosen = nullptr;
    return target;
}

void appendNumber(std::string& out, float v) {
    char text[32];
    auto [end, error] = std::to_chars(text, text + sizeof text, v);
    if (error == std::errc()) out.append(text, end);
}

}  // namespace

// A target that has been destroyed is an expected case: the call is skipped with a warning.
void OperationCall::invoke() const {
    Component* c = target.get();
    if (!c) {
        logWarning("a widget's binding to '" + operation + "' is skipped: its target is gone");
        return;
    }
    // If the type or the operation is not found, nothing is called and nothing is logged.
    if (const ComponentType* type = typeOf(*c))
        if (const OperationInfo* op = type->findOperation(operation)) op->invoke(*c, argument);
}

// Without an argument the text is empty.
std::string OperationCall::argumentText() const {
    std::string text;
    if (auto* i = std::get_if<int>(&argument))
        text = std::to_string(*i);
    else if (auto* f = std::get_if<float>(&argument))
        appendNumber(text, *f);
    else if (auto* b = std::get_if<bool>(&argument))
        text = *b ? "true" : "false";
    return text;
}

// Equal text is tried first, which settles bools and the empty argument. Otherwise both sides are
// compared as floats, so "1.0" matches the int 1 and "2.50" matches 2.5f.
bool OperationCall::argumentMatches(std::string_view text) const {
    if (text == argumentText()) return true;
    float number = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    // The whole text has to be a number: "1x" stops before its end and does not match.
    if (error != std::errc() || end != text.data() + text.size()) return false;
    if (auto* i = std::get_if<int>(&argument)) return static_cast<float>(*i) == number;
    if (auto* f = std::get_if<float>(&argument)) return *f == number;
    return false;
}

void invokeAll(const std::vector<OperationCall>& calls) {
    // By index: a call may add calls to the list it is in.
    for (std::size_t i = 0; i < calls.size(); ++i) calls[i].invoke();
}

}  // namespace greenlight::ui

namespace greenlight {

// `out` is assigned only at the very end, so a failed read leaves it as it was. Unknown keys are
// refused, which catches a misspelt "argument" that would otherwise be dropped silently.
void FieldCodec<ui::OperationCall>::read(const Json& v, ui::OperationCall& out, FieldReader& r) {
    if (!v.is_object()) return r.failExpected("a binding {\"target\": ..., \"operation\": ...}", v);
    for (auto it = v.begin(); it != v.end(); ++it)
        if (it.key() != "target" && it.key() != "operation" && it.key() != "argument")
            return r.fail("unknown key '" + it.key() + "' (a binding has target, operation, argument)");
    auto op = v.find("operation");
    if (op == v.end() || !op->is_string() || op->get_ref<const std::string&>().empty()) {
        FieldReader::Part part(r, ".operation");
        return r.failExpected("an operation name", op == v.end() ? Json() : *op);
    }
    ui::OperationCall binding;
    binding.operation = op->get<std::string>();
    if (auto arg = v.find("argument"); arg != v.end()) {
        FieldReader::Part part(r, ".argument");
        // readArgument has already recorded the failure, so there is nothing to add.
        if (!ui::readArgument(*arg, binding.argument, r)) return;
    }
    auto target = v.find("target");
    binding.target =
        ui::resolveTarget(target == v.end() ? Json() : *target, binding.operation, binding.argument, r);
    // Tests the reader and not the target, because a null target is normal while parsing.
    if (r.failed()) return;
    out = std::move(binding);
}

// A binding without an argument is written without the "argument" key. Floats go through
// floatJson; ints and bools are stored as they are.
Json FieldCodec<ui::OperationCall>::write(const ui::OperationCall& v, FieldWriter& w) {
    Json out = {{"target", w.component(v.target.get())}, {"operation", v.operation}};
    std::visit(
        [&](auto a) {
            if constexpr (std::is_same_v<decltype(a), float>)
                out["argument"] = floatJson(a);
            else if constexpr (!std::is_same_v<decltype(a), std::monostate>)
                out["argument"] = a;
        },
        v.argument);
    return out;
}

}  // namespace greenlight
