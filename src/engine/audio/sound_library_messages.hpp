#pragma once

namespace greenlight {

// On a machine without a sound card, ALSA and OpenAL Soft each print their own lines
// to stderr while the speakers are being opened, before the game's one warning that it
// runs silent. Unless debug messages are wanted, this silences both; call it before the
// first OpenAL call of the run. A user's own ALSOFT_LOGLEVEL is left alone.
void quietSoundLibraries();

}  // namespace greenlight
