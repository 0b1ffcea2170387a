#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>
#include <AL/efx.h>

#include <algorithm>
#include <cmath>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/audio_backend.hpp"
#include "engine/audio/audio_clip.hpp"
#include "engine/audio/sound_library_messages.hpp"
#include "engine/core/log.hpp"

namespace greenlight {
namespace {

// OpenAL Soft behind the backend interface, for a real device and for the loopback
// device alike. Every voice is a source relative to the listener with OpenAL's own
// distance attenuation off: sources work out their 3D loudness themselves, and a
// direction only pans.
class OpenAlBackend final : public AudioBackend {
public:
    // A null render function marks a real output; the constructor and render() tell the two kinds
    // apart by it.
    struct Device {
        ALCdevice* device = nullptr;
        LPALCRENDERSAMPLESSOFT render = nullptr;  // set for a loopback device
    };

    // Takes the device; null, with the device closed and the reason logged, when no
    // context can be made on it.
    static std::unique_ptr<AudioBackend> open(Device device, const ALCint* attributes) {
        ALCcontext* context = alcCreateContext(device.device, attributes);
        if (!context || !alcMakeContextCurrent(context)) {
            logWarning("OpenAL could not make a context on the sound device; the game runs silent");
            // The context can exist and still fail to become current; it has to go before its
            // device is closed.
            if (context) alcDestroyContext(context);
            alcCloseDevice(device.device);
            return nullptr;
        }
        // The constructor is private, so std::make_unique could not call it. From here on the
        // backend owns both device and context.
        return std::unique_ptr<AudioBackend>(new OpenAlBackend(device, context));
    }

    // The order matters: OpenAL refuses to delete a buffer still attached to a source, so sources
    // go first. Both need the context current, so it is released and destroyed only afterwards,
    // and the device is closed last.
    ~OpenAlBackend() override {
        for (auto& [id, source] : sources_)
            if (source) alDeleteSources(1, &source);
        for (auto& [clip, buffer] : buffers_) alDeleteBuffers(1, &buffer);
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(context_);
        alcCloseDevice(device_.device);
    }

    void createVoice(VoiceId id) override {
        // Clears any error left by an earlier call, so that the check below speaks for
        // alGenSources alone.
        alGetError();
        ALuint source = 0;
        alGenSources(1, &source);
        if (alGetError() != AL_NO_ERROR) {
            // OpenAL Soft mixes a few hundred sources at most; this sound stays silent.
            if (!warnedOutOfSources_) logWarning("OpenAL has no more sources; further sounds stay silent");
            warnedOutOfSources_ = true;
            source = 0;
        } else {
            // Relative to the listener, position 0, 0, 0 is the listener itself, so a new voice
            // sounds centred until setDirection() moves it.
            alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
            alSourcef(source, AL_ROLLOFF_FACTOR, 0.0f);
            alSource3f(source, AL_POSITION, 0, 0, 0);
        }
        sources_[id] = source;
    }

    void destroyVoice(VoiceId id) override {
        auto it = sources_.find(id);
        if (it == sources_.end()) return;
        if (it->second) {
            alSourceStop(it->second);
            alDeleteSources(1, &it->second);
        }
        sources_.erase(it);
    }

    void setClip(VoiceId id, const AudioClip* clip) override {
        if (ALuint s = source(id)) {
            // OpenAL rejects a buffer change on a playing or paused source, hence the stop first.
            // Buffer 0 detaches the old clip.
            alSourceStop(s);
            alSourcei(s, AL_BUFFER, clip ? static_cast<ALint>(bufferFor(*clip)) : 0);
        }
    }
    void setGain(VoiceId id, float gain) override {
        if (ALuint s = source(id)) alSourcef(s, AL_GAIN, gain);
    }
    void setPitch(VoiceId id, float pitch) override {
        if (ALuint s = source(id)) alSourcef(s, AL_PITCH, pitch);
    }
    void setLooping(VoiceId id, bool loop) override {
        if (ALuint s = source(id)) alSourcei(s, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    }
    void setDirection(VoiceId id, Vec3 d) override {
        // OpenAL is right-handed with -z ahead; the game is left-handed with +z ahead.
        if (ALuint s = source(id)) alSource3f(s, AL_POSITION, d.x, d.y, -d.z);
    }

    void start(VoiceId id, double offset) override {
        ALuint s = source(id);
        if (!s) return;
        // Playing a paused source would carry on from its place, so it is stopped first to begin
        // at the start. An offset, in seconds, then moves it on from there.
        alSourceStop(s);
        alSourcePlay(s);
        if (offset > 0) alSourcef(s, AL_SEC_OFFSET, static_cast<ALfloat>(offset));
    }
    void pause(VoiceId id) override {
        if (state(id) == PlaybackState::Playing) alSourcePause(source(id));
    }
    void resume(VoiceId id) override {
        // The check is needed because alSourcePlay would also start a stopped source and restart a
        // playing one.
        if (state(id) == PlaybackState::Paused) alSourcePlay(source(id));
    }
    void stop(VoiceId id) override {
        if (ALuint s = source(id)) alSourceStop(s);
    }
    PlaybackState state(VoiceId id) const override {
        ALuint s = source(id);
        if (!s) return PlaybackState::Stopped;
        // A source that has never played reports AL_INITIAL, which falls through to Stopped below.
        ALint value = AL_STOPPED;
        alGetSourcei(s, AL_SOURCE_STATE, &value);
        if (value == AL_PLAYING) return PlaybackState::Playing;
        if (value == AL_PAUSED) return PlaybackState::Paused;
        return PlaybackState::Stopped;
    }
    double offset(VoiceId id) const override {
        ALuint s = source(id);
        if (!s) return 0;
        ALfloat seconds = 0;
        alGetSourcef(s, AL_SEC_OFFSET, &seconds);
        return seconds;
    }

    // OpenAL multiplies this gain into that of each source, so the voices' own gains need no
    // change.
    void setListenerGain(float gain) override { alListenerf(AL_GAIN, gain); }

    // A loopback device mixes only when asked, so holding it is not mixing; a real
    // device is paused as a whole, which holds every source where it is.
    void pauseOutput() override {
        paused_ = true;
        if (devicePause_) devicePause_(device_.device);
    }
    void resumeOutput() override {
        paused_ = false;
        if (deviceResume_) deviceResume_(device_.device);
    }

    bool render(std::span<float> out) override {
        // A real device feeds its own output, so there is nothing to hand over and the span is
        // left untouched.
        if (!device_.render) return false;
        // While paused the device is not asked to mix, so the caller gets silence and no source
        // advances. Otherwise the count passed is in stereo frames, not floats: a span of 1024
        // floats is 512 frames.
        if (paused_)
            std::fill(out.begin(), out.end(), 0.0f);
        else
            device_.render(device_.device, out.data(), static_cast<ALCsizei>(out.size() / 2));
        return true;
    }

private:
    // open() has already made the context current, which alDistanceModel needs.
    OpenAlBackend(Device device, ALCcontext* context) : device_(device), context_(context) {
        alDistanceModel(AL_NONE);
        // A loopback device leaves both pause functions null; the paused_ flag does the work in
        // render().
        if (device_.render) return;
        if (alcIsExtensionPresent(device_.device, "ALC_SOFT_pause_device")) {
            devicePause_ = reinterpret_cast<LPALCDEVICEPAUSESOFT>(
                alcGetProcAddress(device_.device, "alcDevicePauseSOFT"));
            deviceResume_ = reinterpret_cast<LPALCDEVICERESUMESOFT>(
                alcGetProcAddress(device_.device, "alcDeviceResumeSOFT"));
        } else {
            logWarning("This OpenAL cannot pause its device; sound goes on while the game is paused");
        }
    }

    // Gives 0 both for an unknown id and for a voice that got no source, so callers need a single
    // test.
    ALuint source(VoiceId id) const {
        auto it = sources_.find(id);
        return it == sources_.end() ? 0 : it->second;
    }

    // Clips are uploaded once per device, as 16-bit mono, when a voice first plays them.
    ALuint bufferFor(const AudioClip& clip) {
        if (auto it = buffers_.find(&clip); it != buffers_.end()) return it->second;
        const std::span<const float> samples = clip.samples();
        std::vector<ALshort> pcm(samples.size());
        // Rounded half away from zero, as lround does, without a library call a sample:
        // a level's music has some 400 000 of them to convert while the level starts.
        std::transform(samples.begin(), samples.end(), pcm.begin(), [](float s) {
            const float v = std::clamp(s, -1.0f, 1.0f) * 32767.0f;
            return static_cast<ALshort>(static_cast<double>(v) + (v < 0 ? -0.5 : 0.5));
        });
        ALuint buffer = 0;
        alGenBuffers(1, &buffer);
        alBufferData(buffer, AL_FORMAT_MONO16, pcm.data(), static_cast<ALsizei>(pcm.size() * sizeof(ALshort)),
                     clip.sampleRate());
        buffers_.emplace(&clip, buffer);
        // OpenAL plays its own copy from now on.
        clip.dropSamples();
        return buffer;
    }

    Device device_;
    ALCcontext* context_;
    // Both stay null when the device has no pause extension, and pauseOutput() and resumeOutput()
    // then only set the flag.
    LPALCDEVICEPAUSESOFT devicePause_ = nullptr;
    LPALCDEVICERESUMESOFT deviceResume_ = nullptr;
    bool paused_ = false;
    // Keeps the warning to one per backend, however many voices fail.
    bool warnedOutOfSources_ = false;
    std::unordered_map<VoiceId, ALuint> sources_;
    std::unordered_map<const AudioClip*, ALuint> buffers_;
};

}  // namespace

std::unique_ptr<AudioBackend> makeSpeakerBackend() {
    quietSoundLibraries();
    ALCdevice* device = alcOpenDevice(nullptr);
    if (!device) {
        logWarning("No sound device could be opened; the game runs silent");
        return nullptr;
    }
    // No sound goes through an effect, so each of the context's few hundred voices
    // needs no per-send mixing state.
    const ALCint attributes[] = {ALC_MAX_AUXILIARY_SENDS, 0, 0};
    return OpenAlBackend::open({device, nullptr}, attributes);
}

std::unique_ptr<AudioBackend> makeLoopbackBackend(int sampleRate) {
    if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) {
        logWarning("This OpenAL has no loopback device (ALC_SOFT_loopback)");
        return nullptr;
    }
    auto openLoopback = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(
        alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    auto formatSupported = reinterpret_cast<LPALCISRENDERFORMATSUPPORTEDSOFT>(
        alcGetProcAddress(nullptr, "alcIsRenderFormatSupportedSOFT"));
    auto render =
        reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
    ALCdevice* device = openLoopback ? openLoopback(nullptr) : nullptr;
    if (!device || !formatSupported || !render) {
        logWarning("OpenAL's loopback device could not be opened");
        if (device) alcCloseDevice(device);
        return nullptr;
    }
    if (!formatSupported(device, sampleRate, ALC_STEREO_SOFT, ALC_FLOAT_SOFT)) {
        logWarning("OpenAL's loopback device cannot mix float stereo at " + std::to_string(sampleRate) +
                   " Hz");
        alcCloseDevice(device);
        return nullptr;
    }
    const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT,
                                 ALC_STEREO_SOFT,
                                 ALC_FORMAT_TYPE_SOFT,
                                 ALC_FLOAT_SOFT,
                                 ALC_FREQUENCY,
                                 sampleRate,
                                 ALC_HRTF_SOFT,
                                 ALC_FALSE,
                                 ALC_OUTPUT_LIMITER_SOFT,
                                 ALC_FALSE,
                                 ALC_MAX_AUXILIARY_SENDS,
                                 0,
                                 0};
    return OpenAlBackend::open({device, render}, attributes);
}

}  // namespace greenlight
