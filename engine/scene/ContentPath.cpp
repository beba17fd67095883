#include "engine/scene/ContentPath.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace rr {

std::optional<std::string> safeRelativePath(std::string_view path) {
    if (path.empty() || path.find('\0') != std::string_view::npos) return std::nullopt;
    const std::filesystem::path p(path);
    if (p.has_root_path()) return std::nullopt;
    for (const auto& part : p)
        if (part == "..") return std::nullopt;
    std::string normal = p.lexically_normal().generic_string();
    // "a/" or "." name no file.
    if (normal.empty() || normal == "." || normal.back() == '/') return std::nullopt;
    return normal;
}

std::optional<std::string> readTextFile(const std::string& path) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return std::nullopt;
    const auto size = std::filesystem::file_size(path, ec);
    if (ec || size > kMaxTextFileBytes) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return std::move(text).str();
}

} // namespace rr
