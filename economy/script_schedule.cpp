/*
 * Reads and writes the scripted fleet schedule text. ScheduleReader keeps one position in the text
 * and reads each year's line as a count followed by that many entries. Script_LoadSchedule keeps
 * every year read before the first one that fails. The writer emits the same spacing the reader
 * skips, so the two stay in step.
 */
#include "economy/script_schedule.h"

#include <optional>

#include "economy/script_fleets.h"
#include "runtime/text_scan.h"

ScriptFleetSchedule gScriptFleetSchedule;

namespace {

// The "%c" reads of an entry: one separating character, the opening quote, then the name up to
// the closing quote.
class ScheduleReader {
public:
    ScheduleReader(std::span<const uint8_t> text, const char* path) : text_(text), path_(path) {}

    // False at the end of the text or of what can be trusted.
    bool readYear(ScheduleYear& year) {
        // Running out of numbers ends the schedule without a diagnostic; a count of 0 leaves first
        // empty, which marks a year with no entries.
        int32_t count = 0;
        if (readInt(count) != ScanResult::Ok) return false;
        if (count < 0) return refuse("a negative entry count");
        if (count == 0) return true;
        if (!readEntry(year.first)) return false;
        for (int32_t i = 1; i < count; ++i) {
            ScheduleEntry entry;
            if (!readEntry(entry)) return false;
            year.further.push_back(std::move(entry));
        }
        return true;
    }

private:
    ScanResult readInt(int32_t& value) {
        // Scans from the current position and advances by what the scanner consumed, even when the
        // read fails.
        TextScanner scanner(text_.subspan(pos_));
        const ScanResult result = scanner.readInt(value);
        pos_ += scanner.position();
        return result;
    }

    bool readEntry(ScheduleEntry& entry) {
        // The blank after the number and the opening quote.
        if (pos_ + 2 > text_.size()) return refuse("an entry cut short");
        pos_ += 2;
        std::string name;
        while (pos_ < text_.size() && text_[pos_] != '"') {
            // The 64th character refuses the entry, so a name holds at most 63 characters.
            if (name.size() == kScheduleNameMax) return refuse("a fleet name over 63 characters");
            name.push_back(static_cast<char>(text_[pos_++]));
        }
        if (pos_ >= text_.size()) return refuse("a fleet name without its closing quote");
        ++pos_;
        int32_t day = 0;
        int32_t month = 0;
        if (readInt(day) != ScanResult::Ok || readInt(month) != ScanResult::Ok)
            return refuse("an entry without its date");
        if (day < 1 || day > 31 || month < 1 || month > 12) return refuse("a date outside the calendar");
        entry.name = std::move(name);
        entry.day = static_cast<uint8_t>(day);
        // Months are stored as 0..11, so a line reading day 12 and month 3 gives day 12 and month
        // 2; the day is checked only against 31, not against its month.
        entry.month = static_cast<uint8_t>(month - 1);
        return true;
    }

    bool refuse(const char* problem) {
        Econ_Diagnose(path_, std::string("schedule ends at ") + problem);
        return false;
    }

    std::span<const uint8_t> text_;
    const char* path_;
    size_t pos_ = 0;
};

void AppendEntry(std::string& text, const ScheduleEntry& entry) {
    text += " \"" + entry.name + "\" " + std::to_string(entry.day) + " " + std::to_string(entry.month + 1);
}
}  // namespace

bool Script_LoadSchedule(const char* path) {
    // The schedule is cleared first, so a null path or an unreadable file leaves it empty; a
    // schedule that stops early still returns true.
    gScriptFleetSchedule.clear();
    if (!path) return false;
    const std::optional<std::vector<uint8_t>> bytes = Econ_LoadDataFile(path);
    if (!bytes) return false;
    ScheduleReader reader(*bytes, path);
    for (int32_t line = 0; line < kScheduleMaxYears; ++line) {
        ScheduleYear year;
        if (!reader.readYear(year)) break;
        gScriptFleetSchedule.push_back(std::move(year));
    }
    return true;
}

void Script_FreeSchedule() {
    gScriptFleetSchedule.clear();
    Script_FreeFleets();
}

bool Script_WriteSchedule(std::string_view path, const ScriptFleetSchedule& schedule) {
    std::string text;
    for (const ScheduleYear& year : schedule) {
        if (year.first.name.empty()) {
            // A year without entries is written as a bare zero count.
            text += "0\n";
            continue;
        }
        text += std::to_string(1 + year.further.size());
        AppendEntry(text, year.first);
        for (const ScheduleEntry& entry : year.further) AppendEntry(text, entry);
        text += "\n";
    }
    return Econ_WriteText(path, text);
}
