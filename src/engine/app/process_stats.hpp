#pragma once

// What this process has cost the machine so far, as the kernel counts it (Linux).

namespace greenlight {

// Since the kernel started the process, so loading the program and its libraries counts.
double secondsSinceProcessStart();
// The most resident memory the process has held at once, in megabytes (2^20 bytes).
double peakMemoryMegabytes();
// Processor time of all its threads (the software rasteriser's among them), user and system.
double processorSeconds();

}  // namespace greenlight
