/*
 * Named string values live in a text file as escaped, tab-separated lines, and every call reads
 * the file in full. Reads parse each line with ParseLine and Unescape and skip any line that
 * fails. KeyStore_Write copies the other lines unchanged, puts the new line in place of the first
 * match, drops later matches, and appends the line when nothing matched. The new text goes to a
 * temp file named after the store plus the process id, and it is renamed over the store only after
 * a full write and sync.
 */
#include "engine/platform/key_store.h"

#include <fcntl.h>
#include <unistd.h>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <vector>

namespace {
struct Entry {
    std::string key;
    std::string valueName;
    std::string value;
};

// Case folding covers ASCII only, so 'Volume' matches 'VOLUME'. Bytes outside A to Z, UTF-8
// included, must be equal.
bool SameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

// A tab inside a field is written as a backslash and 't', so it can never be taken for a field
// separator.
std::string Escape(std::string_view text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '\\': out += "\\\\"; break;
            case '\t': out += "\\t"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            default: out += c;
        }
    }
    return out;
}

std::optional<std::string> Unescape(std::string_view field) {
    // Names and paths end at a NUL on the system's side, so a field holding one is unreadable.
    if (field.find('\0') != std::string_view::npos) return std::nullopt;
    std::string out;
    for (size_t i = 0; i < field.size(); ++i) {
        if (field[i] != '\\') {
            out += field[i];
            continue;
        }
        // A trailing backslash, or any pair other than the four known ones, makes the whole line
        // unreadable. So a\tb reads as 'a', tab, 'b', but a\x fails.
        if (++i == field.size()) return std::nullopt;
        switch (field[i]) {
            case '\\': out += '\\'; break;
            case 't': out += '\t'; break;
            case 'n': out += '\n'; break;
            case 'r': out += '\r'; break;
            default: return std::nullopt;
        }
    }
    return out;
}

std::optional<Entry> ParseLine(std::string_view line) {
    // Lines ended with CR LF still parse.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    size_t first = line.find('\t');
    if (first == std::string_view::npos) return std::nullopt;
    size_t second = line.find('\t', first + 1);
    // A line needs exactly two tabs: k, tab, n, tab, v gives key k, name n and value v. A third
    // tab, or a missing one, rejects the line.
    if (second == std::string_view::npos || line.find('\t', second + 1) != std::string_view::npos) return std::nullopt;
    auto key = Unescape(line.substr(0, first));
    auto name = Unescape(line.substr(first + 1, second - first - 1));
    auto value = Unescape(line.substr(second + 1));
    if (!key || !name || !value) return std::nullopt;
    return Entry{*key, *name, *value};
}

// The store's lines: none when there is no store yet, nullopt when what stands in its place
// cannot be read as one (a folder, a pipe that would block, a file without read permission).
std::optional<std::vector<std::string>> ReadLines(const std::filesystem::path& file) {
    std::error_code ec;
    std::filesystem::file_type type = std::filesystem::status(file, ec).type();
    // A missing file is an empty store, so the first write can create it. The error_code form of
    // status does not throw.
    if (type == std::filesystem::file_type::not_found) return std::vector<std::string>{};
    if (type != std::filesystem::file_type::regular) return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::vector<std::string> lines;
    std::string line;
    while (std::getline(in, line)) lines.push_back(line);
    // Only bad() marks a read failure. The eof and fail flags that getline sets at the end are the
    // normal finish.
    if (in.bad()) return std::nullopt;
    return lines;
}

std::vector<Entry> ReadEntries(const std::filesystem::path& file) {
    std::vector<Entry> entries;
    for (const std::string& line : ReadLines(file).value_or(std::vector<std::string>{}))
        if (auto entry = ParseLine(line)) entries.push_back(std::move(*entry));
    return entries;
}

bool WriteWhole(const std::filesystem::path& file, const std::string& text) {
    int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    size_t done = 0;
    while (done < text.size()) {
        ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        // A failed or zero-length write ends the loop, so done falls short and the result is
        // false.
        if (n <= 0) break;
        done += static_cast<size_t>(n);
    }
    // The data is synced before the caller renames it over the store.
    bool ok = done == text.size() && ::fsync(fd) == 0;
    return ::close(fd) == 0 && ok;
}
}  // namespace

std::filesystem::path KeyStore_DefaultPath() {
    const char* config = std::getenv("XDG_CONFIG_HOME");
    if (config && *config) return std::filesystem::path(config) / "brinemark" / "keys";
    const char* home = std::getenv("HOME");
    if (home && *home) return std::filesystem::path(home) / ".config" / "brinemark" / "keys";
    return {};
}

bool KeyStore_KeyExists(const std::filesystem::path& file, std::string_view key) {
    for (const Entry& entry : ReadEntries(file))
        if (SameName(entry.key, key)) return true;
    return false;
}

std::optional<std::string> KeyStore_Read(const std::filesystem::path& file, std::string_view key,
                                         std::string_view valueName) {
    // The last line wins, so a line appended by hand replaces an older one.
    std::optional<std::string> value;
    for (Entry& entry : ReadEntries(file))
        if (SameName(entry.key, key) && SameName(entry.valueName, valueName)) value = std::move(entry.value);
    return value;
}

bool KeyStore_Write(const std::filesystem::path& file, std::string_view key, std::string_view valueName,
                    std::string_view value) {
    auto holdsNul = [](std::string_view field) { return field.find('\0') != std::string_view::npos; };
    // An empty path, which KeyStore_DefaultPath gives when neither variable is set, has nowhere to
    // write.
    if (file.empty() || holdsNul(key) || holdsNul(valueName) || holdsNul(value)) return false;
    // A store that exists but cannot be read is left alone rather than replaced by one line.
    std::optional<std::vector<std::string>> lines = ReadLines(file);
    if (!lines) return false;
    std::string newLine = Escape(key) + '\t' + Escape(valueName) + '\t' + Escape(value);
    std::string text;
    bool replaced = false;
    // Lines that are not ours to change, unreadable ones included, are kept as they stand.
    for (const std::string& line : *lines) {
        auto entry = ParseLine(line);
        bool same = entry && SameName(entry->key, key) && SameName(entry->valueName, valueName);
        // Lines A, B (match), C, D (match) become A, new, C.
        if (same && replaced) continue;
        text += same ? newLine : line;
        text += '\n';
        replaced = replaced || same;
    }
    if (!replaced) text += newLine + '\n';

    std::error_code ec;
    // Errors are ignored here; a folder that is still missing makes the write below fail.
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    std::filesystem::path temp = file;
    // The temp file sits beside the store, so rename stays on one file system and replaces the
    // store in one step.
    temp += ".tmp-" + std::to_string(getpid());
    if (!WriteWhole(temp, text) || std::rename(temp.c_str(), file.c_str()) != 0) {
        std::filesystem::remove(temp, ec);
        return false;
    }
    return true;
}
