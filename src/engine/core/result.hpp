#pragma once

// What a fallible operation gives back: Result<T>, the value or the error that stopped
// it, and Status, the same for an operation with nothing to return. Bad content, bad
// files and bad input come back this way, named where they are; programmer errors
// assert instead. Parsers may throw inside, but catch at their edge.

#include <optional>
#include <string>
#include <utility>
#include <variant>

namespace greenlight {

// What is wrong, and where (each part empty or 0 when it does not apply). describe()
// gives one line such as
//   content/scenes/level_01.json:12:5: syntax error: unexpected '}'
//   content/scenes/level_01.json: object 'car' (Car): component 'carController': field 'speed': expected a
//   number
struct ContentError {
    std::string file;
    int line = 0;  // 1-based, 0 when not known
    int column = 0;
    std::string objectId;
    std::string objectName;
    std::string component;
    std::string field;
    std::string message;

    std::string describe() const;
};

template <class T>
class Result {
public:
    Result(T value) : v_(std::move(value)) {}
    Result(ContentError error) : v_(std::move(error)) {}
    bool ok() const { return v_.index() == 0; }
    explicit operator bool() const { return ok(); }
    T& value() { return std::get<0>(v_); }
    const T& value() const { return std::get<0>(v_); }
    const ContentError& error() const { return std::get<1>(v_); }

private:
    std::variant<T, ContentError> v_;
};

template <>
class Result<void> {
public:
    Result() = default;  // done
    Result(ContentError error) : error_(std::move(error)) {}
    bool ok() const { return !error_; }
    explicit operator bool() const { return ok(); }
    const ContentError& error() const { return *error_; }

private:
    std::optional<ContentError> error_;
};

using Status = Result<void>;

}  // namespace greenlight
