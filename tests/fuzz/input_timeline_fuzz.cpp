// Fuzz target: an input timeline (--input) as the host reads it. Any text gives events
// or an error with its line; the events write back as a timeline that reads the same.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/app/input_timeline.hpp"

using namespace greenlight;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    auto parsed = parseTimeline(text, "fuzz.txt");
    if (!parsed) {
        (void)parsed.error().describe();
        return 0;
    }
    std::string written;
    for (const TimelineEvent& event : parsed.value()) written += formatTimelineEvent(event) + "\n";
    auto again = parseTimeline(written, "written.txt");
    // What the recorder writes must read back: a failure here is a bug, found as a crash.
    if (!again || again.value().size() != parsed.value().size()) std::abort();
    return 0;
}
