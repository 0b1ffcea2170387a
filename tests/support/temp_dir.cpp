/*
 * Creates a randomly named directory under the system's temporary path and removes it with its
 * contents on destruction.
 */
#include "support/temp_dir.hpp"

#include <random>
#include <string>
#include <system_error>

namespace greenlight::testing {

TempDir::TempDir() {
    std::random_device seed;
    std::mt19937_64 rng(seed());
    auto base = std::filesystem::temp_directory_path();
    for (;;) {
        path_ = base / ("greenlight-test-" + std::to_string(rng()));
        // False means the name already exists, so another is drawn; real errors throw.
        if (std::filesystem::create_directory(path_)) break;
    }
}

TempDir::~TempDir() {
    // Taking an error code keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

}  // namespace greenlight::testing
