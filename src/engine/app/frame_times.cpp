#include "engine/app/frame_times.hpp"

#include <algorithm>
#include <cmath>

namespace greenlight {

namespace {

int binOf(double seconds, double binSeconds, int bins) {
    return std::clamp(static_cast<int>(seconds / binSeconds), 0, bins - 1);
}

}  // namespace

void FrameTimes::clear() { *this = FrameTimes{}; }

void FrameTimes::add(double seconds) {
    seconds = std::max(seconds, 0.0);
    ++bins_[static_cast<std::size_t>(binOf(seconds, kBinSeconds, kBins))];
    ++frames_;
    total_ += seconds;
    longest_ = std::max(longest_, seconds);
}

double FrameTimes::framesPerSecond() const { return total_ > 0 ? static_cast<double>(frames_) / total_ : 0; }

double FrameTimes::percentile(double share) const {
    if (frames_ == 0) return 0;
    const auto wanted =
        static_cast<std::int64_t>(std::ceil(std::clamp(share, 0.0, 1.0) * static_cast<double>(frames_)));
    std::int64_t seen = 0;
    for (int b = 0; b < kBins; ++b) {
        seen += bins_[static_cast<std::size_t>(b)];
        if (seen < std::max<std::int64_t>(wanted, 1)) continue;
        // The bin's upper edge, but never past the longest frame seen; the last bin
        // holds every longer frame, and the longest of them is all it knows.
        return b == kBins - 1 ? longest_ : std::min((b + 1) * kBinSeconds, longest_);
    }
    return longest_;
}

std::int64_t FrameTimes::framesOver(double seconds) const {
    std::int64_t over = 0;
    for (int b = binOf(seconds, kBinSeconds, kBins) + 1; b < kBins; ++b)
        over += bins_[static_cast<std::size_t>(b)];
    return over;
}

}  // namespace greenlight
