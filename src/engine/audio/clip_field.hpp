#pragma once

// A clip field of a component is written in scenes as the clip's name, or null for none.
// An unknown name is a load error that lists the clips there are.

#include "engine/audio/audio_clip.hpp"
#include "engine/core/field_codec.hpp"

namespace greenlight {

template <>
struct FieldCodec<const AudioClip*> {
    static void read(const Json& v, const AudioClip*& out, FieldReader& r);
    static Json write(const AudioClip* v, FieldWriter&) { return v ? Json(v->name()) : Json(nullptr); }
};

}  // namespace greenlight
