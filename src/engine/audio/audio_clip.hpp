#pragma once

#include <cstddef>
#include <functional>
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
// The built-in clips are computed on first use of the library (clip_synthesis.hpp):
//   "engine" and "skid" and "music" are seamless loops, "coin" and "click" one-shots;
//   each world of levels has its own music loop ("musicCity", "musicCountry", ...).
class AudioClip {
public:
    AudioClip(std::string name, std::vector<float> samples, int sampleRate);
    // Makes the samples now and keeps `make` (which must give the same samples every
    // time) to make them again after dropSamples().
    AudioClip(std::string name, std::function<std::vector<float>()> make, int sampleRate);

    const std::string& name() const { return name_; }
    int sampleRate() const { return sampleRate_; }
    // Made again first if they were dropped. Main thread only while a device may drop them.
    std::span<const float> samples() const;
    // Frees the samples of a clip made by a function; the others keep theirs.
    void dropSamples() const;
    float length() const { return static_cast<float>(sampleCount_) / static_cast<float>(sampleRate_); }

    // Null for a name no clip has.
    static const AudioClip* find(std::string_view name);
    // Every clip's name, built-in first, for messages that list what exists.
    static std::vector<std::string> names();
    // Adds a clip for the rest of the run (tests make pure tones with it). Adding a name
    // that exists makes later look-ups find the new clip; holders of the old one keep it.
    static const AudioClip& add(std::string name, std::vector<float> samples, int sampleRate);

private:
    std::string name_;
    mutable std::mutex mutex_;
    mutable std::vector<float> samples_;
    std::function<std::vector<float>()> make_;
    std::size_t sampleCount_;
    int sampleRate_;
};

}  // namespace greenlight
