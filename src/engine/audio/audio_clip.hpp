#pragma once

#include <cstddef>
#include <functional>
#include <future>
#include <mutex>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace greenlight {

// A sound a source can play: mono samples at a sample rate, meant to lie in [-1, 1]
// (louder ones clip on playback). Clips are immutable and live for the whole run, so a
// source may keep a plain pointer to one. A clip made by a function lets go of its
// samples once a sound device holds its own copy, and makes them again when asked.
//
// The built-in clips are computed when first looked up (clip_synthesis.hpp), each on a
// thread of its own, so that a scene's parse goes on meanwhile; reading the samples
// waits for them:
//   "engine" and "skid" and "music" are seamless loops, "coin" and "click" one-shots;
//   each world of levels has its own music loop ("musicCity", "musicCountry", ...).
class AudioClip {
public:
    AudioClip(std::string name, std::vector<float> samples, int sampleRate);
    // Starts making the samples on a thread of its own and keeps `make` (which must
    // give the same samples every time) to make them again after dropSamples().
    AudioClip(std::string name, std::function<std::vector<float>()> make, int sampleRate);

    const std::string& name() const { return name_; }
    int sampleRate() const { return sampleRate_; }
    // Waits for samples still being made, and makes them again if they were dropped.
    // Main thread only while a device may drop them.
    std::span<const float> samples() const;
    // Frees the samples of a clip made by a function; the others keep theirs.
    void dropSamples() const;
    float length() const;

    // Null for a name no clip has.
    static const AudioClip* find(std::string_view name);
    // Every clip's name, built-in first, for messages that list what exists.
    static std::vector<std::string> names();
    // Adds a clip for the rest of the run (tests make pure tones with it). Adding a name
    // that exists makes later look-ups find the new clip; holders of the old one keep it.
    static const AudioClip& add(std::string name, std::vector<float> samples, int sampleRate);

private:
    std::string name_;
    // Moves samples still being made into samples_, once. Called with mutex_ held.
    void settle() const;

    mutable std::mutex mutex_;
    mutable std::future<std::vector<float>> making_;  // valid while being made
    mutable std::vector<float> samples_;
    std::function<std::vector<float>()> make_;
    mutable std::size_t sampleCount_ = 0;
    int sampleRate_;
};

}  // namespace greenlight
