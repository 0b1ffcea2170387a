#pragma once

#include <future>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace greenlight {

// A sound a source can play: mono samples at a sample rate, meant to lie in [-1, 1]
// (louder ones clip on playback). Clips are immutable and live for the whole run, so a
// source may keep a plain pointer to one.
//
// The built-in clips are computed when first looked up (clip_synthesis.hpp), each on a
// thread of its own, so that a scene's parse goes on meanwhile; reading the samples
// waits for them:
//   "engine" and "skid" and "music" are seamless loops, "coin" and "click" one-shots;
//   each world of levels has its own music loop ("musicCity", "musicCountry", ...).
class AudioClip {
public:
    AudioClip(std::string name, std::vector<float> samples, int sampleRate);
    // Samples still being made; the first read waits for them.
    AudioClip(std::string name, std::shared_future<std::vector<float>> samples, int sampleRate);

    const std::string& name() const { return name_; }
    int sampleRate() const { return sampleRate_; }
    std::span<const float> samples() const { return samples_.get(); }
    float length() const {
        return static_cast<float>(samples_.get().size()) / static_cast<float>(sampleRate_);
    }

    // Null for a name no clip has.
    static const AudioClip* find(std::string_view name);
    // Every clip's name, built-in first, for messages that list what exists.
    static std::vector<std::string> names();
    // Adds a clip for the rest of the run (tests make pure tones with it). Adding a name
    // that exists makes later look-ups find the new clip; holders of the old one keep it.
    static const AudioClip& add(std::string name, std::vector<float> samples, int sampleRate);

private:
    std::string name_;
    std::shared_future<std::vector<float>> samples_;  // ready, or being made
    int sampleRate_;
};

}  // namespace greenlight
