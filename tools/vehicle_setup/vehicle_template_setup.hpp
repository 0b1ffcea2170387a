#pragma once

// The vehicle setups run over a scene or prefab file: every carController of the file
// gets its wheel joints and ground ray worked out (vehicle/suspension_setup.hpp), then
// every VehicleEditor that its References leaves switched on lays its wheels out
// (vehicle/vehicle_editor.hpp), and what changes is written back into the file's
// text, value by value, so the rest of the file stays as its authors wrote it.
//
// Vehicles that come from a prefab instance are set up in their prefab: when the
// instance's values disagree with the setup (an override of suspensionForce, say), that
// is reported as a problem rather than patched in the level.

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/content.hpp"

namespace greenlight {

struct VehicleTemplateSetup {
    std::string text;                  // the file's text with the setup's values
    std::vector<std::string> changes;  // one line per value changed, naming object and field
    std::vector<ContentError> problems;

    bool changed() const { return !changes.empty(); }
};

// Loads `file` with `content` (its prefabs and types) and sets up every vehicle in it.
// The file itself is not written. An error when the file cannot be read or loaded.
Result<VehicleTemplateSetup> setUpVehicleTemplate(const ContentLibrary& content,
                                                  const std::filesystem::path& file);

}  // namespace greenlight
