/*
 * TextScanner walks a byte span with one cursor and skips white space before each read. readInt
 * and readWord move the cursor past a value only when they return Ok. An overflowing number sets a
 * flag that stays set: every later read answers Overflow. Econ_LoadDataFile checks a file's size
 * before reading it, and problems go to the debug output as one line each.
 */
#include "runtime/text_scan.h"

#include <limits>

#include "engine/core/debug_link.h"
#include "engine/files/file_library.h"

namespace {
// Space plus '\t' through '\r' (tab, line feed, vertical tab, form feed, carriage return), the set
// C's isspace gives in the C locale.
bool IsSpace(uint8_t c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool IsDigit(uint8_t c) { return c >= '0' && c <= '9'; }
}  // namespace

void TextScanner::skipSpace() {
    while (pos_ < text_.size() && IsSpace(text_[pos_])) {
        ++pos_;
    }
}

ScanResult TextScanner::readInt(int32_t& value) {
    if (broken_) {
        return ScanResult::Overflow;
    }
    skipSpace();
    if (atEnd()) {
        return ScanResult::End;
    }
    size_t cursor = pos_;
    const bool negative = text_[cursor] == '-';
    // A sign with no digit after it returns NoMatch. The cursor stays where skipSpace left it,
    // because only the local cursor had moved.
    if (text_[cursor] == '-' || text_[cursor] == '+') {
        ++cursor;
    }
    if (cursor >= text_.size() || !IsDigit(text_[cursor])) {
        return ScanResult::NoMatch;
    }
    // The negative limit is 2147483648, so "-2147483648" is accepted. Checking after each digit
    // stops magnitude before it could outgrow 64 bits.
    const int64_t limit =
        negative ? -static_cast<int64_t>(std::numeric_limits<int32_t>::min()) : std::numeric_limits<int32_t>::max();
    int64_t magnitude = 0;
    while (cursor < text_.size() && IsDigit(text_[cursor])) {
        magnitude = magnitude * 10 + (text_[cursor] - '0');
        if (magnitude > limit) {
            broken_ = true;
            return ScanResult::Overflow;
        }
        ++cursor;
    }
    pos_ = cursor;
    value = static_cast<int32_t>(negative ? -magnitude : magnitude);
    return ScanResult::Ok;
}

ScanResult TextScanner::readWord(std::string& word) {
    if (broken_) {
        return ScanResult::Overflow;
    }
    skipSpace();
    if (atEnd()) {
        return ScanResult::End;
    }
    const size_t start = pos_;
    while (pos_ < text_.size() && !IsSpace(text_[pos_])) {
        ++pos_;
    }
    // Words have no length cap; the word ends at the next white space or the end of the text.
    word.assign(reinterpret_cast<const char*>(text_.data()) + start, pos_ - start);
    return ScanResult::Ok;
}

void TextScanner::skipLine() {
    // Consumes the line feed itself. On a last line without one, it stops at the end.
    while (pos_ < text_.size() && text_[pos_++] != '\n') {}
}

void Econ_Diagnose(std::string_view path, std::string_view problem) {
    Debug_Printf("Economy file %.*s: %.*s.\n", static_cast<int>(path.size()), path.data(),
                 static_cast<int>(problem.size()), problem.data());
}

std::optional<std::vector<uint8_t>> Econ_LoadDataFile(std::string_view path) {
    const std::optional<uint64_t> size = File_SizeOf(path);
    if (!size) {
        // A missing file returns nullopt without a diagnostic.
        return std::nullopt;
    }
    // The limit is 1048576 bytes; a file of exactly that size is still read.
    if (*size > kEconFileLimit) {
        Econ_Diagnose(path, "refused, larger than 1 MB");
        return std::nullopt;
    }
    std::optional<std::vector<uint8_t>> bytes = File_ReadWhole(path);
    if (!bytes) {
        Econ_Diagnose(path, "cannot be read");
    }
    return bytes;
}

bool Econ_WriteText(std::string_view path, std::string_view text) {
    return File_Write(path, {reinterpret_cast<const uint8_t*>(text.data()), text.size()});
}
