#include "engine/audio/sound_library_messages.hpp"

#include <alsa/asoundlib.h>

#include <cstdlib>

#include "engine/core/log.hpp"

namespace greenlight {
namespace {

// OpenAL Soft loads the same libasound, so the handler set here is the one it hears.
void dropAlsaMessage(const char*, int, const char*, int, const char*, ...) {}

}  // namespace

void quietSoundLibraries() {
    if (logThreshold() <= LogLevel::Debug) return;
    snd_lib_error_set_handler(dropAlsaMessage);
    setenv("ALSOFT_LOGLEVEL", "0", /*overwrite=*/0);
}

}  // namespace greenlight
