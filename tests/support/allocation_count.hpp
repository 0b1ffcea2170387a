#pragma once

namespace greenlight::testing {

// Allocations made by this test program so far. A program that calls it gets the
// counting global operator new and delete of allocation_count.cpp linked in.
long allocationCount();

}  // namespace greenlight::testing
