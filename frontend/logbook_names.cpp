/*
 * Shortens a person's name into a caller's buffer, cut to fit.
 */
#include "frontend/logbook_names.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

int32_t Logbook_ShortenName(const char* name, std::span<char> out) {
    if (!name || out.empty()) return 0;
    const std::string_view full(name);
    const size_t blank = full.rfind(' ');
    std::string text(full);
    if (blank != std::string_view::npos) text = std::string(1, full[0]) + "." + std::string(full.substr(blank));
    const size_t length = std::min(text.size(), out.size() - 1);
    std::copy_n(text.data(), length, out.data());
    out[length] = '\0';
    if (blank != std::string_view::npos) return 0;
    // The length is held below INT32_MAX before one is added, so the result fits int32_t: "abcd"
    // gives 5.
    return static_cast<int32_t>(std::min<size_t>(full.size(), size_t{INT32_MAX} - 1) + 1);
}
