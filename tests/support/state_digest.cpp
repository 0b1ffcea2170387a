/*
 * Turns named numbers into fixed-precision text, hashes that text and checks it against a JSON
 * file. Rounding happens as a value is added, so the digest and the list of moved values work from
 * the same strings. The values sit in a sorted map, which makes the digest independent of the
 * order of the add calls.
 */
#include "support/state_digest.hpp"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

namespace greenlight::testing {
namespace {

// FNV-1a, 64 bits: stable across compilers and machines, unlike std::hash.
std::uint64_t fnv1a(const std::string& text) {
    std::uint64_t hash = 14695981039346656037ull;
    // Unsigned, so that a byte above 127 is not sign-extended into the upper bits of the hash.
    for (unsigned char c : text) {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    return hash;
}

std::string rounded(double value) {
    char text[64];
    std::snprintf(text, sizeof text, "%.5f", value);
    std::string out = text;
    // A tiny negative such as -0.000001 prints as "-0.00000"; without the sign it equals zero and
    // a flip of sign around zero moves nothing.
    return out == "-0.00000" ? "0.00000" : out;
}

bool updating() {
    const char* flag = std::getenv("GREENLIGHT_UPDATE_DIGESTS");
    return flag && std::string(flag) == "1";
}

}  // namespace

// Adding a name again replaces its earlier value.
void StateSnapshot::add(const std::string& name, double value) { values_[name] = rounded(value); }

void StateSnapshot::add(const std::string& name, std::initializer_list<double> values) {
    static const char* const kAxes[] = {"x", "y", "z", "w"};
    std::size_t i = 0;
    for (double v : values) {
        // From the fifth value on the index is the suffix: the fifth of "a" is "a.4".
        add(name + "." + (i < 4 ? kAxes[i] : std::to_string(i)), v);
        ++i;
    }
}

std::string StateSnapshot::digest() const {
    std::string text;
    for (const auto& [name, value] : values_) text += name + "=" + value + "\n";
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(fnv1a(text)));
    return hex;
}

std::string compareWithStored(const StateSnapshot& now, const std::filesystem::path& file,
                              const std::string& what) {
    nlohmann::json fresh = {{"digest", now.digest()}, {"state", now.values()}};
    // Comes before the stored file is read, so an update can also create a missing file or replace
    // a broken one.
    if (updating()) {
        std::ofstream(file) << fresh.dump(2) << "\n";
        return {};
    }
    const std::string howToUpdate = "If the change is meant, run scripts/update-digests and commit " +
                                    file.filename().string() +
                                    " with a message that says why the simulation changed.";
    std::ifstream in(file);
    if (!in) return "no stored state for " + what + " at " + file.string() + ". " + howToUpdate;
    nlohmann::json stored;
    try {
        stored = nlohmann::json::parse(in);
    } catch (const nlohmann::json::exception& e) {
        return file.string() + " is not JSON (" + e.what() + "). " + howToUpdate;
    }
    const std::string storedDigest = stored.value("digest", "");
    // The digest alone decides; the stored state serves only to explain a difference.
    if (storedDigest == now.digest()) return {};

    std::ostringstream moved;
    moved << what << " ended in another state than the stored one (digest " << storedDigest << ", now "
          << now.digest() << "). What moved:\n";
    const nlohmann::json oldState = stored.value("state", nlohmann::json::object());
    // Names from both sides, so that a value which was added or dropped is listed too, with
    // "(absent)" on the side that lacks it.
    std::set<std::string> names;
    for (const auto& [name, value] : now.values()) names.insert(name);
    for (const auto& [name, value] : oldState.items()) names.insert(name);
    for (const std::string& name : names) {
        const auto it = now.values().find(name);
        const std::string was = oldState.contains(name) ? oldState[name].get<std::string>() : "(absent)";
        const std::string is = it != now.values().end() ? it->second : "(absent)";
        if (was != is) moved << "  " << name << ": " << was << " -> " << is << "\n";
    }
    moved << howToUpdate;
    return moved.str();
}

}  // namespace greenlight::testing
