/*
 * Reads input timelines from text into events and writes single events back in the same line
 * format. Loading first checks that the path is a regular file within the size limit, then hands
 * its whole text to the parser. The parser splits each line into words: a time, an event kind,
 * then what that kind requires. The first bad line refuses the whole text with an error naming
 * file and line, so a caller gets either all the events or none. Accepted events come back sorted
 * by time.
 */
#include "engine/app/input_timeline.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>

#include "engine/input/gamepad_names.hpp"

namespace greenlight {
namespace {

// The results are views into `line`, so they last only as long as the text behind it. A carriage
// return counts as a blank, which lets files with Windows line ends parse the same way.
std::vector<std::string_view> words(std::string_view line) {
    std::vector<std::string_view> out;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
        std::size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') ++i;
        // Blanks at the end of the line leave start equal to i, and no empty word is added for
        // them.
        if (i > start) out.push_back(line.substr(start, i - start));
    }
    return out;
}

// The whole word must be used up: "1.5" is a number, "1.5s" is not. For floating-point types
// from_chars also reads "inf" and "nan", which is why callers test isfinite afterwards.
template <class T>
bool number(std::string_view text, T& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

// Leaves `out` untouched when the word is neither, and knows nothing of "move"; pointer events
// test for that themselves.
bool upDown(std::string_view word, TimelineEvent::Action& out) {
    if (word == "down")
        out = TimelineEvent::Action::Down;
    else if (word == "up")
        out = TimelineEvent::Action::Up;
    else
        return false;
    return true;
}

const char* actionName(TimelineEvent::Action a) {
    switch (a) {
        case TimelineEvent::Action::Down:
            return "down";
        case TimelineEvent::Action::Up:
            return "up";
        case TimelineEvent::Action::Move:
            return "move";
        case TimelineEvent::Action::None:
            break;
    }
    return "";
}

}  // namespace

Result<std::vector<TimelineEvent>> parseTimeline(std::string_view text, const std::string& fileName) {
    std::vector<TimelineEvent> events;
    int lineNumber = 0;
    std::size_t pos = 0;
    // With <= the text after the last newline gets a pass of its own, even when it is empty. For
    // "a\nb", 3 characters long, pos goes 0, 2, 4 and the loop ends after two lines.
    while (pos <= text.size()) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(pos, end - pos);
        pos = end + 1;
        // Counted before blank lines and comments are skipped, so error messages give the line an
        // editor shows.
        ++lineNumber;

        auto w = words(line);
        // A comment must fill its line. A '#' after an event is just another word and upsets the
        // word count.
        if (w.empty() || w[0].starts_with('#')) continue;
        auto error = [&](std::string message) {
            ContentError e;
            e.file = fileName;
            e.line = lineNumber;
            e.message = std::move(message);
            return e;
        };

        TimelineEvent ev;
        ev.line = lineNumber;
        // The finite test also protects the sort below: a NaN time would pass `< 0` as false and
        // then break the ordering.
        if (!number(w[0], ev.time) || !std::isfinite(ev.time) || ev.time < 0)
            return error("expected a time in seconds (0 or more), got '" + std::string(w[0]) + "'");
        if (w.size() < 2) return error("expected an event after the time");
        std::string_view kind = w[1];

        if (kind == "key") {
            ev.kind = TimelineEvent::Kind::Key;
            // The key's name is taken as written; an unknown one is not noticed here.
            if (w.size() != 4) return error("key events read: T key NAME down|up");
            ev.name = std::string(w[2]);
            if (!upDown(w[3], ev.action))
                return error("expected down or up, got '" + std::string(w[3]) + "'");
        } else if (kind == "mouse") {
            ev.kind = TimelineEvent::Kind::Mouse;
            constexpr const char* kForm =
                "mouse events read: T mouse left|right|middle down|up [X Y] or T mouse move X Y";
            const bool move = w.size() >= 3 && w[2] == "move";
            // The counts include the time and the kind. A move has exactly 5 words, as in "1.0
            // mouse move 200 300"; a button has 4, or 6 with a position. A button line with 5
            // words has only one coordinate and is refused.
            if (move ? w.size() != 5 : w.size() != 4 && w.size() != 6) return error(kForm);
            if (move) {
                ev.action = TimelineEvent::Action::Move;
            } else {
                ev.name = std::string(w[2]);
                if (ev.name != "left" && ev.name != "right" && ev.name != "middle")
                    return error("unknown mouse button '" + ev.name + "' (left, right or middle)");
                if (!upDown(w[3], ev.action))
                    return error("expected down or up, got '" + std::string(w[3]) + "'");
            }
            if (w.size() >= 5) {
                // X is word 3 after "move" but word 4 after a button and its down or up.
                const std::size_t at = move ? 3 : 4;
                if (!number(w[at], ev.x) || !number(w[at + 1], ev.y) || !std::isfinite(ev.x) ||
                    !std::isfinite(ev.y))
                    return error("expected pixel coordinates X Y");
                // Tells a click at 0 0 from a click that gave no position.
                ev.hasPosition = true;
            }
        } else if (kind == "pointer") {
            ev.kind = TimelineEvent::Kind::Pointer;
            if (w.size() != 6) return error("pointer events read: T pointer ID down|move|up X Y");
            if (!number(w[2], ev.pointerId) || ev.pointerId < 0)
                return error("expected a pointer id (0 or more), got '" + std::string(w[2]) + "'");
            if (w[3] == "move")
                ev.action = TimelineEvent::Action::Move;
            else if (!upDown(w[3], ev.action))
                return error("expected down, move or up, got '" + std::string(w[3]) + "'");
            if (!number(w[4], ev.x) || !number(w[5], ev.y) || !std::isfinite(ev.x) || !std::isfinite(ev.y))
                return error("expected pixel coordinates X Y");
        } else if (kind == "tap" || kind == "press" || kind == "release") {
            ev.kind = kind == "tap"     ? TimelineEvent::Kind::Tap
                      : kind == "press" ? TimelineEvent::Kind::Press
                                        : TimelineEvent::Kind::Release;
            // The target is a single word, so a name with a blank in it makes too many words and
            // is refused.
            if (w.size() != 3)
                return error(std::string(kind) + " events read: T " + std::string(kind) + " TARGET");
            ev.name = std::string(w[2]);
        } else if (kind == "pad") {
            ev.kind = TimelineEvent::Kind::Pad;
            if (w.size() < 3)
                return error(
                    "pad events read: T pad connect|disconnect, T pad BUTTON down|up or T pad AXIS VALUE");
            ev.name = std::string(w[2]);
            // These two set no action, and formatTimelineEvent relies on that to write them
            // without a third word.
            if (ev.name == "connect" || ev.name == "disconnect") {
                if (w.size() != 3) return error("T pad " + ev.name + " takes nothing more");
            } else if (gamepadButtonFromName(ev.name)) {
                // The count is tested first, so w[3] is read only when it exists; the axis test
                // below does the same.
                if (w.size() != 4 || !upDown(w[3], ev.action))
                    return error("pad buttons read: T pad " + ev.name + " down|up");
            } else if (gamepadAxisFromName(ev.name)) {
                // An axis carries its value in x, and Move is what marks it as an axis when the
                // event is written back.
                ev.action = TimelineEvent::Action::Move;
                if (w.size() != 4 || !number(w[3], ev.x) || !std::isfinite(ev.x) || ev.x < -1 || ev.x > 1)
                    return error("pad axes read: T pad " + ev.name + " VALUE, from -1 to 1");
            } else {
                return error(
                    "unknown pad button or axis '" + ev.name +
                    "' (a, b, x, y, start, back, dpup, ..., leftx, lefty, lefttrigger, righttrigger, ...)");
            }
        } else if (kind == "window") {
            ev.kind = TimelineEvent::Kind::Window;
            if (w.size() != 3 || (w[2] != "blur" && w[2] != "focus"))
                return error("window events read: T window blur|focus");
            ev.name = std::string(w[2]);
        } else {
            return error("unknown event '" + std::string(kind) +
                         "' (key, mouse, pointer, tap, press, release, pad or window)");
        }
        events.push_back(std::move(ev));
    }
    // The sort must be stable: a down and an up with the same time keep the order of their lines,
    // where a plain sort could put the release first. Lines in the file may therefore stand in any
    // order.
    std::stable_sort(events.begin(), events.end(),
                     [](const TimelineEvent& a, const TimelineEvent& b) { return a.time < b.time; });
    return events;
}

Result<std::vector<TimelineEvent>> loadTimeline(const std::filesystem::path& file) {
    // Errors about the file as a whole carry its name but set no line.
    auto refused = [&](std::string message) {
        ContentError e;
        e.file = file.string();
        e.message = std::move(message);
        return e;
    };
    // A folder, a device or a pipe would be read for ever (/dev/zero) or not at all.
    std::error_code error;
    // With an error_code a missing file gives a status instead of an exception, and both tests
    // below use that one result.
    const auto status = std::filesystem::status(file, error);
    if (!std::filesystem::exists(status)) return refused("cannot open the input timeline: no such file");
    if (!std::filesystem::is_regular_file(status)) return refused("the input timeline is not a regular file");
    const auto tooLarge = [&] {
        return refused("the input timeline is larger than " +
                       std::to_string(kMaxTimelineBytes / (1024 * 1024)) +
                       " MiB; no run needs that many events");
    };
    const std::uintmax_t size = std::filesystem::file_size(file, error);
    // When the size cannot be read, file_size returns the largest uintmax_t. The test is skipped
    // then, and the min() below cuts the buffer to the limit plus one byte.
    if (!error && size > kMaxTimelineBytes) return tooLarge();
    std::ifstream in(file, std::ios::binary);
    if (!in) return refused("cannot open the input timeline");
    // One byte more than it had, to see a file that grew meanwhile.
    std::string text(static_cast<std::size_t>(std::min<std::uintmax_t>(size, kMaxTimelineBytes)) + 1, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    // A read that meets the end of the file early is normal here, since one extra byte was asked
    // for. gcount() is what really arrived, and the rest of the buffer is dropped.
    text.resize(static_cast<std::size_t>(in.gcount()));
    // True only when the size was at the limit or unknown and the extra byte was filled as well.
    if (text.size() > kMaxTimelineBytes) return tooLarge();
    return parseTimeline(text, file.string());
}

// Returns one line without a newline. Times are rounded to milliseconds, so 12.3456 is written as
// 12.346 and reading it back can differ slightly from the original.
std::string formatTimelineEvent(const TimelineEvent& ev) {
    char time[32];
    std::snprintf(time, sizeof time, "%.3f", ev.time);
    std::string out = time;
    switch (ev.kind) {
        case TimelineEvent::Kind::Key:
            return out + " key " + ev.name + " " + actionName(ev.action);
        case TimelineEvent::Kind::Mouse: {
            out += ev.action == TimelineEvent::Action::Move
                       ? " mouse move"
                       : " mouse " + ev.name + " " + actionName(ev.action);
            // Without a position the line ends after the action, giving the parser's four-word
            // form.
            if (!ev.hasPosition) return out;
            char at[64];
            std::snprintf(at, sizeof at, " %.1f %.1f", ev.x, ev.y);
            return out + at;
        }
        case TimelineEvent::Kind::Pointer: {
            char rest[96];
            std::snprintf(rest, sizeof rest, " pointer %d %s %.1f %.1f", ev.pointerId, actionName(ev.action),
                          ev.x, ev.y);
            return out + rest;
        }
        case TimelineEvent::Kind::Tap:
            return out + " tap " + ev.name;
        case TimelineEvent::Kind::Press:
            return out + " press " + ev.name;
        case TimelineEvent::Kind::Release:
            return out + " release " + ev.name;
        case TimelineEvent::Kind::Window:
            return out + " window " + ev.name;
        case TimelineEvent::Kind::Pad: {
            // Mirrors the three pad forms of the parser: Move is an axis with its value to three
            // decimals, None is connect or disconnect, and anything else is a button going down or
            // up.
            if (ev.action == TimelineEvent::Action::Move) {
                char value[32];
                std::snprintf(value, sizeof value, " %.3f", ev.x);
                return out + " pad " + ev.name + value;
            }
            if (ev.action == TimelineEvent::Action::None) return out + " pad " + ev.name;
            return out + " pad " + ev.name + " " + actionName(ev.action);
        }
    }
    return out;
}

}  // namespace greenlight
