#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace rr {

// Paths inside scene and build files are outside input: they must stay inside the content
// folder. Returns the path in normal form ("bikes/bike1.json" for "bikes/./bike1.json"), or
// nothing for an empty or absolute path, one with a ".." part or a NUL byte.
std::optional<std::string> safeRelativePath(std::string_view path);

// Text files the game reads (scenes, templates, scenarios) are at most this long.
constexpr size_t kMaxTextFileBytes = 64u * 1024 * 1024;

// The whole file, or nothing when it cannot be read: only a regular file (never a device or
// a pipe, which may never end) of at most kMaxTextFileBytes.
std::optional<std::string> readTextFile(const std::string& path);

} // namespace rr
