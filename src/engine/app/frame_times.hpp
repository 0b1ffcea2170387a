#pragma once

// The spread of frame times a player saw, kept as a histogram so that a run of any
// length costs the same fixed memory and recording a frame allocates nothing.

#include <array>
#include <cstdint>

namespace greenlight {

class FrameTimes {
public:
    void clear();
    // One frame: seconds from the present before it to its own.
    void add(double seconds);

    std::int64_t frames() const { return frames_; }
    double totalSeconds() const { return total_; }
    // Frames a second over the whole record; 0 before the first frame.
    double framesPerSecond() const;
    // The frame time at or below which `share` (0..1) of the frames lie, in seconds,
    // to the histogram's resolution (0.1 ms); frames past its last bin count as its top.
    double percentile(double share) const;
    double longest() const { return longest_; }
    // Frames longer than `seconds`.
    std::int64_t framesOver(double seconds) const;

private:
    static constexpr double kBinSeconds = 0.0001;
    static constexpr int kBins = 5000;  // up to 0.5 s

    std::array<std::int32_t, kBins> bins_{};
    std::int64_t frames_ = 0;
    double total_ = 0;
    double longest_ = 0;
};

}  // namespace greenlight
