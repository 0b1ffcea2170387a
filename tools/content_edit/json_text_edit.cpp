/*
 * Finds the byte span of one value in a JSON text and splices new text there. JsonTextEdit::set
 * follows the path step by step, asking a Scanner for the span of the next member or element, and
 * ends with a single replace or insert. The Scanner only measures: it checks structure while
 * passing over nested values and throws TextError with a line and column, which set turns into a
 * Status.
 */
#include "content_edit/json_text_edit.hpp"

#include <cctype>
#include <cmath>
#include <stdexcept>

#include "engine/core/joined.hpp"
#include "engine/core/json_text.hpp"

namespace greenlight {

namespace {

// Where a problem is in the text, as content errors give it.
struct TextError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Walks a JSON text by offsets. Every offset it takes or returns is into the text.
class Scanner {
public:
    explicit Scanner(std::string_view text) : t_(text) {}

    std::size_t skipSpace(std::size_t p) const {
        while (p < t_.size()) {
            const char c = t_[p];
            if (c == ' ' || c == '\t' || c == '\n' || c == '\r') {
                ++p;
            } else if (t_.compare(p, 2, "//") == 0) {
                p = t_.find('\n', p);
                if (p == std::string_view::npos) return t_.size();
            } else if (t_.compare(p, 2, "/*") == 0) {
                // Starts past the opening pair, so that its star cannot also count as part of the
                // closing mark.
                const std::size_t close = t_.find("*/", p + 2);
                if (close == std::string_view::npos) fail(p, "comment is not closed");
                p = close + 2;
            } else {
                break;
            }
        }
        return p;
    }

    // `p` is at the first character of a value; returns the offset just past it.
    std::size_t valueEnd(std::size_t p) const {
        if (p >= t_.size()) fail(p, "a value is missing");
        switch (t_[p]) {
            case '"':
                return stringEnd(p);
            case '{':
                return containerEnd(p, '}', true);
            case '[':
                return containerEnd(p, ']', false);
            default:
                break;
        }
        // A number or bare word is the longest run of these characters, so -1.5e+3 is one span. An
        // empty run means a stray character, such as the ] after a trailing comma.
        std::size_t e = p;
        while (e < t_.size() && (std::isalnum(static_cast<unsigned char>(t_[e])) || t_[e] == '+' ||
                                 t_[e] == '-' || t_[e] == '.'))
            ++e;
        if (e == p) fail(p, std::string("unexpected '") + t_[p] + "'");
        return e;
    }

    struct Member {
        bool found = false;
        std::size_t begin = 0, end = 0;  // the value, when found
        std::size_t insertAt = 0;        // where a new member goes, when not
        bool empty = true;               // the object has no members
    };

    // The member `key` of the object whose '{' is at `open`.
    Member member(std::size_t open, std::string_view key) const {
        Member m;
        // Right after the brace at first, then just past each value seen, so a new member lands
        // before a comment that follows the last value and not inside it.
        m.insertAt = open + 1;
        std::size_t p = skipSpace(open + 1);
        if (p < t_.size() && t_[p] == '}') return m;
        while (true) {
            if (p >= t_.size() || t_[p] != '"') fail(p, "expected a key");
            const std::size_t keyEnd = stringEnd(p);
            // Decoded before comparing, so that a key written with escapes still matches its plain
            // name.
            const ParsedJson keyText = parseJsonText(t_.substr(p, keyEnd - p), /*allowComments=*/false);
            if (keyText.error) fail(p, "the key is not a JSON string: " + keyText.error->message);
            const std::string name = keyText.value.get<std::string>();
            p = skipSpace(keyEnd);
            if (p >= t_.size() || t_[p] != ':') fail(p, "expected ':'");
            const std::size_t begin = skipSpace(p + 1);
            const std::size_t end = valueEnd(begin);
            m.empty = false;
            if (name == key) {
                m.found = true;
                m.begin = begin;
                m.end = end;
                return m;
            }
            m.insertAt = end;
            p = skipSpace(end);
            if (p < t_.size() && t_[p] == ',') {
                p = skipSpace(p + 1);
                continue;
            }
            if (p < t_.size() && t_[p] == '}') return m;
            fail(p, "expected ',' or '}'");
        }
    }

    // The span of element `index` of the array whose '[' is at `open`, if it has one.
    std::optional<std::pair<std::size_t, std::size_t>> element(std::size_t open, std::size_t index) const {
        std::size_t p = skipSpace(open + 1);
        if (p < t_.size() && t_[p] == ']') return std::nullopt;
        // Each element before `index` has to be measured to find the next. For [10, 20] and index
        // 1, the second pass returns offsets 5 and 7.
        for (std::size_t i = 0;; ++i) {
            const std::size_t end = valueEnd(p);
            if (i == index) return std::pair{p, end};
            p = skipSpace(end);
            if (p < t_.size() && t_[p] == ',') {
                p = skipSpace(p + 1);
                continue;
            }
            if (p < t_.size() && t_[p] == ']') return std::nullopt;
            fail(p, "expected ',' or ']'");
        }
    }

    // Gives a NUL past the end, so callers can test for an expected character without a range
    // check.
    char at(std::size_t p) const { return p < t_.size() ? t_[p] : '\0'; }

    [[noreturn]] void fail(std::size_t p, const std::string& what) const {
        // Both count from 1, and columns count bytes: offset 4, after a brace, a newline and two
        // spaces, is reported as 2:3.
        int line = 1, column = 1;
        for (std::size_t i = 0; i < p && i < t_.size(); ++i) {
            if (t_[i] == '\n') {
                ++line;
                column = 1;
            } else {
                ++column;
            }
        }
        throw TextError(std::to_string(line) + ":" + std::to_string(column) + ": " + what);
    }

private:
    std::size_t stringEnd(std::size_t p) const {
        // The character after a backslash is stepped over, so an escaped quote does not close the
        // string. A raw newline ends the search, which keeps an unclosed quote from pairing with
        // one on a later line.
        for (std::size_t e = p + 1; e < t_.size(); ++e) {
            if (t_[e] == '\\') {
                ++e;
            } else if (t_[e] == '"') {
                return e + 1;
            } else if (t_[e] == '\n') {
                break;
            }
        }
        fail(p, "string is not closed");
    }

    // Measures each entry with valueEnd, which comes back here for nested containers, so stack use
    // grows with nesting depth. A comma must be followed by another entry.
    std::size_t containerEnd(std::size_t open, char close, bool isObject) const {
        std::size_t p = skipSpace(open + 1);
        if (at(p) == close) return p + 1;
        while (true) {
            if (isObject) {
                if (at(p) != '"') fail(p, "expected a key");
                p = skipSpace(stringEnd(p));
                if (at(p) != ':') fail(p, "expected ':'");
                p = skipSpace(p + 1);
            }
            p = skipSpace(valueEnd(p));
            if (at(p) == ',') {
                p = skipSpace(p + 1);
            } else if (at(p) == close) {
                return p + 1;
            } else {
                fail(p, std::string("expected ',' or '") + close + "'");
            }
        }
    }

    std::string_view t_;
};

std::string numberText(const Json& value) {
    if (!value.is_number_float()) return value.dump();
    const double d = value.get<double>();
    // Whole doubles this small are exact and fit a long long, so 30000.0 becomes 30000; 2.5 and
    // 1e20 keep the library's own form.
    if (std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 1e15) {
        return std::to_string(static_cast<long long>(d));
    }
    return value.dump();
}

Status editError(std::string why) {
    ContentError error;
    error.message = std::move(why);
    return error;
}

}  // namespace

std::string describePath(const JsonPath& path) {
    if (path.empty()) return "the top value";
    std::string out;
    for (const auto& step : path) {
        if (const auto* key = std::get_if<std::string>(&step)) {
            if (!out.empty()) out += '.';
            out += *key;
        } else {
            out += joined({"[", std::to_string(std::get<std::size_t>(step)), "]"});
        }
    }
    return out;
}

std::string inlineJson(const Json& value) {
    // Containers are written by hand because dump() without an indent puts no space after colons
    // and commas. Keys still go through dump() for quoting and escaping.
    if (value.is_object()) {
        std::string out = "{";
        for (auto it = value.begin(); it != value.end(); ++it) {
            if (it != value.begin()) out += ", ";
            out += Json(it.key()).dump() + ": " + inlineJson(it.value());
        }
        return out + "}";
    }
    if (value.is_array()) {
        std::string out = "[";
        for (std::size_t i = 0; i < value.size(); ++i) {
            if (i > 0) out += ", ";
            out += inlineJson(value[i]);
        }
        return out + "]";
    }
    return value.is_number() ? numberText(value) : value.dump();
}

Status JsonTextEdit::set(const JsonPath& path, const Json& value) {
    // Looks straight into text_, so its offsets are void once text_ changes; both edits below are
    // followed at once by a return.
    const Scanner scan(text_);
    try {
        std::size_t begin = scan.skipSpace(0);
        // Passes over the whole top value, so broken structure anywhere inside it is reported
        // before an edit is made.
        std::size_t end = scan.valueEnd(begin);
        // On each turn begin and end span the value reached so far; an empty path leaves them on
        // the top value.
        for (std::size_t step = 0; step < path.size(); ++step) {
            if (const auto* key = std::get_if<std::string>(&path[step])) {
                if (scan.at(begin) != '{')
                    scan.fail(begin, describePath({path.begin(), path.begin() + step}) + " is not an object");
                const Scanner::Member m = scan.member(begin, *key);
                if (m.found) {
                    begin = m.begin;
                    end = m.end;
                    continue;
                }
                // Build what the rest of the path names, innermost first.
                Json added = value;
                // For the path a, b, c with a missing and the value 1, this wraps 1 as {"c": 1},
                // then as {"b": {"c": 1}}; the key a itself is added below.
                for (std::size_t rest = path.size(); rest-- > step + 1;) {
                    const auto* inner = std::get_if<std::string>(&path[rest]);
                    // Only objects are created on the way, so an index below a missing key is
                    // refused.
                    if (!inner)
                        scan.fail(begin,
                                  describePath(path) + " names an element of an array that is missing");
                    added = Json{{*inner, added}};
                }
                const std::string member = Json(*key).dump() + ": " + inlineJson(added);
                // Adding b to {"a": 1} inserts at offset 7, just past the 1, and needs the leading
                // comma; an empty object must not get one.
                text_.insert(m.insertAt, m.empty ? member : ", " + member);
                return {};
            }
            const std::size_t index = std::get<std::size_t>(path[step]);
            if (scan.at(begin) != '[')
                scan.fail(begin, describePath({path.begin(), path.begin() + step}) + " is not an array");
            const auto element = scan.element(begin, index);
            // Arrays are not extended: unlike a missing key, an index past the end is an error.
            if (!element)
                scan.fail(begin, describePath({path.begin(), path.begin() + step + 1}) + " does not exist");
            begin = element->first;
            end = element->second;
        }
        text_.replace(begin, end - begin, inlineJson(value));
        return {};
    } catch (const TextError& e) {
        // text_ is still unchanged here, since scanning and building the new text both come before
        // the insert or replace.
        return editError(e.what());
    } catch (const Json::exception& e) {
        return editError(std::string("a key does not read as text: ") + e.what());
    }
}

}  // namespace greenlight
