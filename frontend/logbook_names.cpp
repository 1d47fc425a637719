#include "frontend/logbook_names.h"

#include <algorithm>
#include <string>
#include <string_view>

void Logbook_ShortenName(const char* name, std::span<char> out) {
    if (!name || out.empty()) return;
    const std::string_view full(name);
    const size_t blank = full.rfind(' ');
    std::string text(full);
    if (blank != std::string_view::npos) text = std::string(1, full[0]) + "." + std::string(full.substr(blank));
    const size_t length = std::min(text.size(), out.size() - 1);
    std::copy_n(text.data(), length, out.data());
    out[length] = '\0';
}
