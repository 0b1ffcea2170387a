#pragma once

// What the player is to be told about their saved progress, in the game's own UI: a
// damaged file kept aside and a fresh start, or progress that will not be saved this
// time and why. The host raises one when it opens the store, the store when saving
// starts to fail; it stays pending, shown in every scene, until the player dismisses it.

#include <cstdint>
#include <string>

namespace greenlight {

struct ProgressNotice {
    std::string text;
    std::uint64_t serial = 0;  // told apart from the notice before it: 1 for the first raised
};

namespace progress_notice {

// Replaces a notice still pending.
void raise(std::string text);
// Nothing when there is none or the player dismissed the last one.
const ProgressNotice* pending();
// Dismisses the notice with this serial; a newer one raised meanwhile stays.
void dismiss(std::uint64_t serial);

}  // namespace progress_notice
}  // namespace greenlight
