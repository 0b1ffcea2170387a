#pragma once

// Determinism checks: a run's final state as named numbers, hashed into a digest and
// compared with the one stored beside the test, so that any change to what the
// simulation does fails the test and says which numbers moved.
//
// A change that is meant to move them (new tuning, new content) updates the stored
// state on purpose:
//     scripts/update-digests
// (which runs the determinism tests with GREENLIGHT_UPDATE_DIGESTS=1), then commits the
// digest files with a message that says why the simulation changed.

#include <filesystem>
#include <initializer_list>
#include <map>
#include <string>

namespace greenlight::testing {

class StateSnapshot {
public:
    // Numbers are kept to 5 decimals, so the digest is about the simulation and not
    // about the last bits of a float's print.
    void add(const std::string& name, double value);
    void add(const std::string& name, std::initializer_list<double> values);  // name.x, name.y, name.z, ...

    const std::map<std::string, std::string>& values() const { return values_; }
    std::string digest() const;  // 16 hex digits

private:
    std::map<std::string, std::string> values_;
};

// Empty when `now` matches the state stored in `file`; otherwise a message naming what
// moved (each number that differs, with the stored and the new value) and how to
// update it. With GREENLIGHT_UPDATE_DIGESTS=1 in the environment it writes `now` to
// `file` instead and returns empty.
std::string compareWithStored(const StateSnapshot& now, const std::filesystem::path& file,
                              const std::string& what);

}  // namespace greenlight::testing
