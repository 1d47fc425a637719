#pragma once
// Reading the economy's text tables the way the C library's scanf reads a stream: numbers and
// words separated by any white space ('\r' included), "%d" keeping its value when no number
// stands there. Every read is bounded by the text's size.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

enum class ScanResult : uint8_t {
    Ok,
    NoMatch,   // no number here: nothing consumed, the value kept
    End,       // only white space was left
    Overflow,  // a number outside the 32-bit range: the table stops reading
};

class TextScanner {
public:
    explicit TextScanner(std::span<const uint8_t> text) : text_(text) {}

    // "%d". On anything but Ok the value is left as it was.
    ScanResult readInt(int32_t& value);
    // "%s": a run of characters other than white space, of any length.
    ScanResult readWord(std::string& word);
    // Skips characters up to and including the next line feed.
    void skipLine();
    bool atEnd() const { return pos_ >= text_.size(); }
    size_t position() const { return pos_; }
    // Set by the first Overflow; a table stops reading from then on.
    bool broken() const { return broken_; }

private:
    void skipSpace();

    std::span<const uint8_t> text_;
    size_t pos_ = 0;
    bool broken_ = false;
};

// Largest text table or yearly file the economy reads; anything bigger is refused whole.
constexpr size_t kEconFileLimit = 1u << 20;

// The bytes of a data file, or nullopt when it is missing or over the limit (one diagnostic line).
std::optional<std::vector<uint8_t>> Econ_LoadDataFile(std::string_view path);
// One English diagnostic line about a data file.
void Econ_Diagnose(std::string_view path, std::string_view problem);
// Writes a text table as a data file; false when it cannot be written.
bool Econ_WriteText(std::string_view path, std::string_view text);
