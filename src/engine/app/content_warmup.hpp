#pragma once

// Makes, on a thread of its own, what a level load would otherwise make while the
// player waits: every prefab parsed (with the sound clips and textures their fields
// name) and every scene texture drawn. Started once the first frame is on screen, it
// turns the first level load into little more than reading the level's own file.

#include <thread>

namespace greenlight {

class ContentLibrary;

class ContentWarmup {
public:
    // `content` must outlive this object.
    explicit ContentWarmup(const ContentLibrary& content);
    ~ContentWarmup();  // waits for the thread
    ContentWarmup(const ContentWarmup&) = delete;
    ContentWarmup& operator=(const ContentWarmup&) = delete;

private:
    std::thread worker_;
};

}  // namespace greenlight
