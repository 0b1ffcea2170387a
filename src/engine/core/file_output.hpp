#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace greenlight {

// Writes `bytes` as the whole of `path` and says why that failed (empty on success,
// a full disk included). A regular file, new or old, is written beside the target and
// moved into place, so that a failed write leaves an older file as it was; anything
// else that is there (a device such as /dev/stdout or a pipe) is written in place.
std::string writeWholeFile(const std::filesystem::path& path, std::string_view bytes);

}  // namespace greenlight
