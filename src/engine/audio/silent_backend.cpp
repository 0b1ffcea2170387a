#include <cmath>
#include <unordered_map>

#include "engine/audio/audio_backend.hpp"
#include "engine/audio/audio_clip.hpp"

namespace greenlight {
namespace {

// The output of headless runs and of machines without sound: it mixes nothing, but
// plays every voice along its clip on the clock that advance() drives, so a one-shot
// ends and a loop goes round just as they would be heard.
class SilentBackend final : public AudioBackend {
public:
    void createVoice(VoiceId id) override { voices_[id] = {}; }
    void destroyVoice(VoiceId id) override { voices_.erase(id); }

    void setClip(VoiceId id, const AudioClip* clip) override {
        Voice& v = voices_.at(id);
        v.clip = clip;
        v.state = PlaybackState::Stopped;
        v.offset = 0;
    }
    void setGain(VoiceId, float) override {}
    void setPitch(VoiceId id, float pitch) override { voices_.at(id).pitch = pitch; }
    void setLooping(VoiceId id, bool loop) override { voices_.at(id).loop = loop; }
    void setDirection(VoiceId, Vec3) override {}

    void start(VoiceId id, double offset) override {
        Voice& v = voices_.at(id);
        // As in OpenAL, a voice with nothing to play stops at once.
        bool playable = v.clip && offset < v.clip->length();
        v.state = playable ? PlaybackState::Playing : PlaybackState::Stopped;
        v.offset = playable ? offset : 0;
    }
    void pause(VoiceId id) override {
        Voice& v = voices_.at(id);
        if (v.state == PlaybackState::Playing) v.state = PlaybackState::Paused;
    }
    void resume(VoiceId id) override {
        Voice& v = voices_.at(id);
        if (v.state == PlaybackState::Paused) v.state = PlaybackState::Playing;
    }
    void stop(VoiceId id) override {
        Voice& v = voices_.at(id);
        v.state = PlaybackState::Stopped;
        v.offset = 0;
    }
    PlaybackState state(VoiceId id) const override { return voices_.at(id).state; }
    double offset(VoiceId id) const override { return voices_.at(id).offset; }

    void setListenerGain(float) override {}
    void pauseOutput() override { paused_ = true; }
    void resumeOutput() override { paused_ = false; }

    void advance(double seconds) override {
        if (paused_) return;
        for (auto& [id, v] : voices_) {
            if (v.state != PlaybackState::Playing) continue;
            double length = v.clip->length();
            v.offset += seconds * v.pitch;
            if (v.offset < length) continue;
            if (v.loop) {
                v.offset = std::fmod(v.offset, length);
            } else {
                v.state = PlaybackState::Stopped;
                v.offset = 0;
            }
        }
    }

private:
    struct Voice {
        const AudioClip* clip = nullptr;
        float pitch = 1;
        bool loop = false;
        PlaybackState state = PlaybackState::Stopped;
        double offset = 0;  // seconds into the clip
    };
    std::unordered_map<VoiceId, Voice> voices_;
    bool paused_ = false;
};

}  // namespace

std::unique_ptr<AudioBackend> makeSilentBackend() { return std::make_unique<SilentBackend>(); }

}  // namespace greenlight
