#pragma once

// A keyboard key that presses a widget, written in scenes as its SDL name in lower case
// ("up", "space", "escape"), or null for none. Holding the key holds the widget down.

#include <optional>

#include "engine/core/field_codec.hpp"
#include "engine/input/key.hpp"

namespace greenlight::ui {

struct WidgetKey {
    std::optional<Key> key;
    bool operator==(const WidgetKey&) const = default;
};

}  // namespace greenlight::ui

template <>
struct greenlight::FieldCodec<greenlight::ui::WidgetKey> {
    static void read(const Json& v, greenlight::ui::WidgetKey& out, FieldReader& r) {
        if (v.is_null()) {
            out.key.reset();
            return;
        }
        if (!v.is_string()) return r.failExpected("a key name or null", v);
        const auto& name = v.get_ref<const std::string&>();
        auto key = keyFromName(name);
        if (!key)
            return r.fail("unknown key name '" + name + "' (SDL key names in lower case: up, w, space)");
        out.key = key;
    }
    static Json write(const greenlight::ui::WidgetKey& v, FieldWriter&) {
        return v.key ? Json(std::string(keyName(*v.key))) : Json(nullptr);
    }
};
