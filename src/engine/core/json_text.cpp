#include "engine/core/json_text.hpp"

#include <algorithm>
#include <exception>

namespace greenlight {

using Json = nlohmann::json;

namespace {

// nlohmann's text reads "[json.exception.parse_error.101] parse error at line 3, column 5:
// <reason>"; the position is ours, the reason is kept.
std::string reasonOf(const Json::exception& e) {
    std::string what = e.what();
    std::size_t start = what.find("parse error");
    if (start != std::string::npos) start = what.find(": ", start);
    if (start != std::string::npos) return what.substr(start + 2);
    std::size_t tag = what.find("] ");
    return tag == std::string::npos ? what : what.substr(tag + 2);
}

// Walks the text again only to learn where the parser gave up: the library hands the
// position to a SAX handler even for errors its exceptions carry without one.
class FailureLocator : public nlohmann::json_sax<Json> {
public:
    std::size_t offset = 0;  // characters read, the first of the offending token included
    std::optional<std::string> reason;

    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool start_object(std::size_t) override { return true; }
    bool key(string_t&) override { return true; }
    bool end_object() override { return true; }
    bool start_array(std::size_t) override { return true; }
    bool end_array() override { return true; }
    bool parse_error(std::size_t position, const std::string& lastToken,
                     const nlohmann::detail::exception& e) override {
        // `position` counts the characters read up to the end of the token: point at its start.
        offset = position >= lastToken.size() ? position - lastToken.size() + 1 : position;
        reason = reasonOf(e);
        return false;
    }
};

JsonTextError located(std::string_view text, std::size_t charactersRead, std::string message) {
    // The count includes the offending character.
    TextPosition at = textPosition(text, charactersRead > 0 ? charactersRead - 1 : 0);
    return {at.line, at.column, std::move(message)};
}

}  // namespace

TextPosition textPosition(std::string_view text, std::size_t offset) {
    offset = std::min(offset, text.size());
    TextPosition p;
    std::size_t lineStart = 0;
    for (std::size_t i = 0; i < offset; ++i) {
        if (text[i] == '\n') {
            ++p.line;
            lineStart = i + 1;
        }
    }
    p.column = static_cast<int>(offset - lineStart) + 1;
    return p;
}

ParsedJson parseJsonText(std::string_view text, bool allowComments) {
    try {
        return {Json::parse(text.begin(), text.end(), nullptr, true, allowComments), std::nullopt};
    } catch (const Json::parse_error& e) {
        return {nullptr, located(text, e.byte, reasonOf(e))};
    } catch (const Json::exception& e) {
        FailureLocator locator;
        Json::sax_parse(text.begin(), text.end(), &locator, nlohmann::json::input_format_t::json, true,
                        allowComments);
        return {nullptr, located(text, locator.offset, locator.reason.value_or(reasonOf(e)))};
    }
}

}  // namespace greenlight
