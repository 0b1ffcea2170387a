#include "engine/audio/audio_clip.hpp"

#include <algorithm>
#include <cassert>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <string_view>
#include <utility>

#include "engine/audio/clip_synthesis.hpp"

namespace greenlight {
namespace {

// The built-in clips are made the first time a scene asks for them, so that start-up
// pays only for the clips of the first scene, and no clip no scene plays takes memory.
// A level's music takes about as long to make as the rest of the level's parse: it is
// made beside the parse rather than in it. Scene parsing may look clips up off the
// main thread, hence the lock.
class ClipLibrary {
public:
    ClipLibrary() {
        using Make = std::vector<float> (*)();
        for (auto [name, make] : {std::pair<std::string_view, Make>{"engine", &synthesizeEngineLoop},
                                  {"engine_twin", &synthesizeTwinLoop},
                                  {"engine_electric", &synthesizeElectricLoop},
                                  {"engine_diesel", &synthesizeDieselLoop},
                                  {"engine_v8", &synthesizeV8Loop},
                                  {"engine_turbine", &synthesizeTurbineLoop},
                                  {"skid", &synthesizeSkidLoop},
                                  {"coin", &synthesizeCoinChime},
                                  {"click", &synthesizeButtonClick},
                                  {"music", static_cast<Make>(&synthesizeMusicLoop)},
                                  {"outboard", &synthesizeOutboardLoop},
                                  {"spray", &synthesizeSprayLoop},
                                  {"splash", &synthesizeSplash},
                                  {"whine", &synthesizeWhineLoop},
                                  {"crash", &synthesizeCrash},
                                  {"fanfare", &synthesizeFanfare},
                                  {"buy", &synthesizeBuyChime},
                                  {"refuse", &synthesizeRefusalBuzz},
                                  {"unlock", &synthesizeUnlockJingle}})
            builtIn_.push_back({name, make});
        // Each world of levels has its own music, made when one of its levels loads.
        for (const NamedMusic& music : worldMusic())
            builtIn_.push_back({music.name, [style = music.style] { return synthesizeMusicLoop(style); }});
    }

    const AudioClip* find(std::string_view name) {
        std::lock_guard lock(mutex_);
        if (const AudioClip* clip = findLocked(name)) return clip;
        for (BuiltIn& b : builtIn_) {
            if (b.name != name || b.made) continue;
            b.made = true;
            clips_.push_back(std::make_unique<AudioClip>(std::string(name), b.make, kClipSampleRate));
            return clips_.back().get();
        }
        return nullptr;
    }

    std::vector<std::string> names() const {
        std::lock_guard lock(mutex_);
        std::vector<std::string> out;
        for (const BuiltIn& b : builtIn_) out.emplace_back(b.name);
        for (auto& clip : clips_)
            if (std::find(out.begin(), out.end(), clip->name()) == out.end()) out.push_back(clip->name());
        return out;
    }

    const AudioClip& add(std::string name, std::vector<float> samples, int sampleRate) {
        std::lock_guard lock(mutex_);
        // An added clip replaces a built-in one of its name, made or not.
        for (BuiltIn& b : builtIn_)
            if (b.name == name) b.made = true;
        clips_.push_back(std::make_unique<AudioClip>(std::move(name), std::move(samples), sampleRate));
        return *clips_.back();
    }

private:
    struct BuiltIn {
        std::string_view name;
        std::function<std::vector<float>()> make;
        bool made = false;
    };

    // The newest clip of a name wins; older ones stay alive for their holders.
    const AudioClip* findLocked(std::string_view name) const {
        for (auto it = clips_.rbegin(); it != clips_.rend(); ++it)
            if ((*it)->name() == name) return it->get();
        return nullptr;
    }

    mutable std::mutex mutex_;
    std::vector<BuiltIn> builtIn_;
    std::vector<std::unique_ptr<AudioClip>> clips_;
};

// C++ builds a local static once, even when several threads arrive together.
ClipLibrary& library() {
    static ClipLibrary instance;
    return instance;
}

}  // namespace

AudioClip::AudioClip(std::string name, std::vector<float> samples, int sampleRate)
    : name_(std::move(name)),
      samples_(std::move(samples)),
      sampleCount_(samples_.size()),
      sampleRate_(sampleRate) {
    assert(sampleRate_ > 0 && "a clip needs a positive sample rate");
}

AudioClip::AudioClip(std::string name, std::function<std::vector<float>()> make, int sampleRate)
    : name_(std::move(name)),
      making_(std::async(std::launch::async, make)),
      make_(std::move(make)),
      sampleRate_(sampleRate) {
    assert(sampleRate_ > 0 && "a clip needs a positive sample rate");
}

void AudioClip::settle() const {
    if (!making_.valid()) return;
    samples_ = making_.get();
    sampleCount_ = samples_.size();
}

std::span<const float> AudioClip::samples() const {
    std::lock_guard lock(mutex_);
    settle();
    if (samples_.empty() && make_) samples_ = make_();
    return samples_;
}

void AudioClip::dropSamples() const {
    std::lock_guard lock(mutex_);
    settle();
    if (make_) samples_ = {};
}

float AudioClip::length() const {
    std::lock_guard lock(mutex_);
    settle();
    return static_cast<float>(sampleCount_) / static_cast<float>(sampleRate_);
}

const AudioClip* AudioClip::find(std::string_view name) { return library().find(name); }
std::vector<std::string> AudioClip::names() { return library().names(); }
const AudioClip& AudioClip::add(std::string name, std::vector<float> samples, int sampleRate) {
    return library().add(std::move(name), std::move(samples), sampleRate);
}

}  // namespace greenlight
