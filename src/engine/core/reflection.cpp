/*
 * Answers questions about registered component types: whether a component's numbers lie in a
 * field's declared range, whether a JSON list holds null entries, and which type, field or
 * operation bears a given name. Types enter the registry through insert() and each sits behind its
 * own unique_ptr, so pointers handed out stay valid while the vector grows. One mutex guards that
 * vector, not the types it leads to.
 */
#include "engine/core/reflection.hpp"

#include <sstream>

#include "engine/core/engine_context.hpp"

namespace greenlight {

std::optional<std::string> FieldInfo::outOfRange(const Component& component) const {
    // Calling an empty std::function throws, so a field without numbers leaves here.
    if (!range || !numbers) return std::nullopt;
    const std::vector<double> values = numbers(component);
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (range->contains(values[i])) continue;
        std::ostringstream got;
        got << values[i];
        // Only the first offender is reported: (1, 0, 2) against a range that excludes 0 gives
        // "got 0 at [1]".
        if (values.size() == 1) return "must be " + range->describe() + ", got " + got.str();
        return "each coordinate must be " + range->describe() + ", got " + got.str() + " at [" +
               std::to_string(i) + "]";
    }
    return std::nullopt;
}

std::optional<std::string> emptyEntryIn(const Json* list) {
    // An absent or non-list value passes, so noEmptyEntries() accepts a field left at its default.
    if (!list || !list->is_array()) return std::nullopt;
    for (std::size_t i = 0; i < list->size(); ++i)
        if ((*list)[i].is_null()) return "has no entry at [" + std::to_string(i) + "]";
    return std::nullopt;
}

const FieldInfo* ComponentType::findField(std::string_view field) const {
    for (const FieldInfo& info : fields)
        if (info.name == field) return &info;
    return nullptr;
}

const OperationInfo* ComponentType::findOperation(std::string_view operation) const {
    for (const OperationInfo& info : operations)
        if (info.name == operation) return &info;
    return nullptr;
}

ComponentRegistry& ComponentRegistry::global() {
    return EngineContext::instance().keptState<ComponentRegistry>();
}

const ComponentType* ComponentRegistry::find(std::string_view name) const {
    std::lock_guard lock(mutex_);
    for (const auto& type : types_)
        if (type->name == name) return type.get();
    return nullptr;
}

const ComponentType* ComponentRegistry::find(std::type_index cppType) const {
    std::lock_guard lock(mutex_);
    for (const auto& type : types_)
        if (type->cppType == cppType) return type.get();
    return nullptr;
}

std::vector<const ComponentType*> ComponentRegistry::all() const {
    std::lock_guard lock(mutex_);
    std::vector<const ComponentType*> out;
    out.reserve(types_.size());
    for (const auto& type : types_) out.push_back(type.get());
    return out;
}

const ComponentType& ComponentRegistry::insert(std::unique_ptr<ComponentType> type) {
    // Searches here instead of calling find(), which would lock this non-recursive mutex again.
    std::lock_guard lock(mutex_);
    // Two threads may have raced through add(); the first registration stays.
    for (const auto& existing : types_)
        if (existing->name == type->name) return *existing;
    types_.push_back(std::move(type));
    return *types_.back();
}

}  // namespace greenlight
