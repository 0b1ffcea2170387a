/*
 * Reads a clip field by name: null clears it, a known name sets it, and anything else reports a
 * failure through the reader and leaves the field as it was.
 */
#include "engine/audio/clip_field.hpp"

namespace greenlight {

void FieldCodec<const AudioClip*>::read(const Json& v, const AudioClip*& out, FieldReader& r) {
    if (v.is_null()) {
        out = nullptr;
        return;
    }
    if (!v.is_string()) return r.failExpected("a clip name or null", v);
    const auto& name = v.get_ref<const std::string&>();
    if (const AudioClip* clip = AudioClip::find(name)) {
        out = clip;
        return;
    }
    std::string known;
    for (const std::string& n : AudioClip::names()) known += (known.empty() ? "" : ", ") + n;
    r.fail("no clip named '" + name + "' (one of: " + known + ")");
}

}  // namespace greenlight
