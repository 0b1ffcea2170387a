#include "engine/audio/audio_clip.hpp"

#include <cassert>
#include <memory>
#include <mutex>

#include "engine/audio/clip_synthesis.hpp"

namespace greenlight {
namespace {

// Scene parsing may look clips up off the main thread, hence the lock.
class ClipLibrary {
public:
    ClipLibrary() {
        add("engine", synthesizeEngineLoop(), kClipSampleRate);
        add("skid", synthesizeSkidLoop(), kClipSampleRate);
        add("coin", synthesizeCoinChime(), kClipSampleRate);
        add("click", synthesizeButtonClick(), kClipSampleRate);
        add("music", synthesizeMusicLoop(), kClipSampleRate);
        add("outboard", synthesizeOutboardLoop(), kClipSampleRate);
        add("spray", synthesizeSprayLoop(), kClipSampleRate);
        add("splash", synthesizeSplash(), kClipSampleRate);
        add("whine", synthesizeWhineLoop(), kClipSampleRate);
        add("crash", synthesizeCrash(), kClipSampleRate);
        add("fanfare", synthesizeFanfare(), kClipSampleRate);
        add("buy", synthesizeBuyChime(), kClipSampleRate);
        add("refuse", synthesizeRefusalBuzz(), kClipSampleRate);
        add("unlock", synthesizeUnlockJingle(), kClipSampleRate);
    }

    const AudioClip* find(std::string_view name) const {
        std::lock_guard lock(mutex_);
        return findLocked(name);
    }

    std::vector<std::string> names() const {
        std::lock_guard lock(mutex_);
        std::vector<std::string> out;
        for (auto& clip : clips_)
            if (findLocked(clip->name()) == clip.get()) out.push_back(clip->name());
        return out;
    }

    const AudioClip& add(std::string name, std::vector<float> samples, int sampleRate) {
        std::lock_guard lock(mutex_);
        clips_.push_back(std::make_unique<AudioClip>(std::move(name), std::move(samples), sampleRate));
        return *clips_.back();
    }

private:
    // The newest clip of a name wins; older ones stay alive for their holders.
    const AudioClip* findLocked(std::string_view name) const {
        for (auto it = clips_.rbegin(); it != clips_.rend(); ++it)
            if ((*it)->name() == name) return it->get();
        return nullptr;
    }

    mutable std::mutex mutex_;
    std::vector<std::unique_ptr<AudioClip>> clips_;
};

ClipLibrary& library() {
    static ClipLibrary instance;
    return instance;
}

}  // namespace

AudioClip::AudioClip(std::string name, std::vector<float> samples, int sampleRate)
    : name_(std::move(name)), samples_(std::move(samples)), sampleRate_(sampleRate) {
    assert(sampleRate_ > 0 && "a clip needs a positive sample rate");
}

const AudioClip* AudioClip::find(std::string_view name) { return library().find(name); }
std::vector<std::string> AudioClip::names() { return library().names(); }
const AudioClip& AudioClip::add(std::string name, std::vector<float> samples, int sampleRate) {
    return library().add(std::move(name), std::move(samples), sampleRate);
}

}  // namespace greenlight
