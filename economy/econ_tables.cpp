/*
 * Reads and writes the economy's whitespace-separated text tables into global arrays and the town
 * records. Every reader loads the whole file, walks it with a TextScanner, and stops at the first
 * short row or broken number. It keeps what was read so far and reports through Econ_Diagnose. The
 * formatters write the same column layout their readers expect. The tables that run to thousands
 * of cells are built a row at a time in a fixed buffer.
 */
#include "economy/econ_tables.h"

#include <algorithm>
#include <charconv>
#include <optional>

#include "runtime/text_scan.h"

std::array<uint8_t, 4> gPlayConsum{};
std::array<std::array<uint8_t, kYearColumns>, kTownCount> gOrientationTable{};
std::array<std::array<uint32_t, 3>, kTownCount> gTownIconPos{};
std::array<std::array<uint8_t, kTownCount>, kWhichIconRows> gWhichIcon{};

// Each of the ten pairs joins two of the nations 0 to 4; the AtWar reader fills both directions of
// the relation from one file value.
const std::array<std::array<uint8_t, 2>, kAtWarPairs> kAtWarPairOrder = {
    {{0, 1}, {0, 2}, {0, 3}, {0, 4}, {1, 2}, {1, 3}, {1, 4}, {2, 3}, {2, 4}, {3, 4}}};

namespace {
constexpr int kFirstTableYear = 1624;
const char* kNames[4] = {"Rations", "Fruits", "Betail", "Rhum"};

// Both edges count as inside, so a position of exactly kWorldWidth is accepted.
bool InsideWorld(int32_t x, int32_t y) { return x >= 0 && x <= kWorldWidth && y >= 0 && y <= kWorldHeight; }

// Reads count numbers into values; false at the end of the text or a broken number. A value with
// no number in its place keeps what it held.
bool ReadInts(TextScanner& scan, std::span<int32_t> values) {
    for (int32_t& v : values) {
        const ScanResult result = scan.readInt(v);
        if (result == ScanResult::End || result == ScanResult::Overflow) {
            return false;
        }
    }
    return true;
}

// A row loop that reads to the end of the file stops when a row moves nowhere.
bool RowMoved(TextScanner& scan, size_t before, std::string_view path) {
    if (scan.position() != before) {
        return true;
    }
    Econ_Diagnose(path, "stops at a value that is not a number; the rows read stay");
    return false;
}

// The scanner is broken after a number too wide for 32 bits, which ReadInts also treats as
// failure.
void ReportBroken(const TextScanner& scan, std::string_view path) {
    if (scan.broken()) {
        Econ_Diagnose(path, "stops at a number outside 32 bits; the rows read stay");
    }
}

// The widest number a table cell writes, with its separator.
constexpr size_t kCellChars = 12;

// One row of a table's text, written in place: the tables run to thousands of cells, and a string
// per cell would cost more than the rest of the format.
struct RowText {
    // Room for the first number column plus 101 year cells, at 12 chars each: 1224 chars.
    std::array<char, (kYearColumns + 1) * kCellChars> chars;
    size_t size = 0;
};

// Writes the digits, then the separator, and moves size past both: 42 with a tab appends "42\t"
// and adds 3 to size.
void PutNumber(RowText& row, int64_t value, char separator) {
    char* const start = row.chars.data() + row.size;
    char* const end = std::to_chars(start, start + kCellChars - 1, value).ptr;
    *end = separator;
    row.size += static_cast<size_t>(end - start) + 1;
}

// A pair involving the local nation starts at 3, and every other pair starts at 4, the diagonal
// included. The AtWar reader then overwrites the diagonal and the listed pairs.
void ResetRelations(NationRelationMatrix& matrix) {
    for (int a = 0; a < kNationCount; ++a) {
        for (int b = 0; b < kNationCount; ++b) {
            matrix[a][b] = (a == kNationLocal || b == kNationLocal) ? 3 : 4;
        }
    }
}
}  // namespace

// Year 1700 gives column 76; any year before 1624 gives 0, and any year after 1724 gives 100.
int Econ_OrientationColumn(int year) { return std::clamp(year - kFirstTableYear, 0, kYearColumns - 1); }

int32_t Econ_ReadAtWar(std::string_view path, int year) {
    const int line = Econ_OrientationColumn(year);
    // The previous matrix must be copied before the current one is reset. In the first column
    // there is no earlier year to carry over, so the previous matrix is reset instead.
    if (line == 0) {
        ResetRelations(gPrevNationRelations);
    } else {
        gPrevNationRelations = gNationRelations;
    }
    ResetRelations(gNationRelations);
    const auto text = Econ_LoadDataFile(path);
    if (!text) {
        return 0;
    }
    TextScanner scan(*text);
    // The file has one line per year column, so the year's line is reached by skipping the lines
    // before it.
    for (int i = 0; i < line; ++i) {
        scan.skipLine();
    }
    for (int n = 0; n <= kNationDanish; ++n) {
        gNationRelations[n][n] = 5;
    }
    for (const auto& pair : kAtWarPairOrder) {
        int32_t value = 0;
        const ScanResult result = scan.readInt(value);
        // Any result other than Ok stops the line, and the pairs not yet read keep the values
        // ResetRelations gave them.
        if (result != ScanResult::Ok) {
            Econ_Diagnose(path, "has no full line for the year; the rest stays at peace");
            ReportBroken(scan, path);
            break;
        }
        // The value is narrowed to a byte: 260 is stored as 4.
        gNationRelations[pair[0]][pair[1]] = static_cast<uint8_t>(value);
        gNationRelations[pair[1]][pair[0]] = static_cast<uint8_t>(value);
    }
    return 1;
}

int32_t Econ_ReadPlayConsum(std::string_view path) {
    const auto text = Econ_LoadDataFile(path);
    if (!text) {
        return 0;
    }
    TextScanner scan(*text);
    // Skips the header line that Econ_FormatPlayConsum writes.
    scan.skipLine();
    std::string name;
    for (uint8_t& amount : gPlayConsum) {
        // The value starts at the current amount, so a row with no number keeps that amount.
        int32_t value = amount;
        if (scan.readWord(name) != ScanResult::Ok || !ReadInts(scan, {&value, 1})) {
            Econ_Diagnose(path, "is short; the rest keeps its values");
            ReportBroken(scan, path);
            break;
        }
        amount = static_cast<uint8_t>(value);
    }
    return 1;
}

int32_t Econ_ReadTownCoords(std::string_view path) {
    const auto text = Econ_LoadDataFile(path);
    if (!text) {
        return 0;
    }
    TextScanner scan(*text);
    std::array<int32_t, 5> row{};  // number, x, y, flag, picture
    bool refused = false;
    for (int place = 0; place < kTownCount; ++place) {
        const size_t before = scan.position();
        // Rows are matched to places by their order in the file. The number in the first column is
        // read but not used.
        if (!ReadInts(scan, row) || !RowMoved(scan, before, path)) {
            break;
        }
        // A row whose flag is 0 leaves its place untouched.
        if (row[3] == 0) {
            continue;
        }
        if (!InsideWorld(row[1], row[2])) {
            refused = true;
            continue;
        }
        gTowns[place].x = row[1];
        gTowns[place].y = row[2];
        gTowns[place].portPicture = static_cast<uint8_t>(row[4]);
    }
    ReportBroken(scan, path);
    if (refused) {
        Econ_Diagnose(path, "places a town outside the world; that town keeps its position");
    }
    return 1;
}

int32_t Econ_ReadBeachCoords(std::string_view path) {
    const auto text = Econ_LoadDataFile(path);
    if (!text) {
        return 0;
    }
    TextScanner scan(*text);
    std::array<int32_t, 3> row{};  // number, x, y
    std::optional<std::array<int32_t, 2>> last;
    bool reading = true;
    bool refused = false;
    for (int place = 0; place < kTownCount; ++place) {
        if (reading) {
            const size_t before = scan.position();
            // Once a row fails, reading stays off for every later place. Those places, like the
            // ones given a refused row, get the last accepted position. Places before the first
            // accepted row are left as they were.
            reading = ReadInts(scan, row) && RowMoved(scan, before, path);
            if (reading && InsideWorld(row[1], row[2])) {
                last = {row[1], row[2]};
            } else if (reading) {
                refused = true;
            }
        }
        if (last) {
            gTowns[place].beachX = (*last)[0];
            gTowns[place].beachY = (*last)[1];
        }
    }
    ReportBroken(scan, path);
    if (refused) {
        Econ_Diagnose(path, "places a beach outside the world; the position before it is used");
    }
    return 1;
}

int32_t Econ_ReadTownIconPos(std::string_view path) {
    const auto text = Econ_LoadDataFile(path);
    if (!text) {
        return 0;
    }
    TextScanner scan(*text);
    std::array<int32_t, 4> row{};
    for (int place = 0; place < kTownCount; ++place) {
        const size_t before = scan.position();
        if (!ReadInts(scan, row) || !RowMoved(scan, before, path)) {
            break;
        }
        // The first column holds the place number and is skipped; the next three values fill the
        // position.
        for (int i = 0; i < 3; ++i) {
            gTownIconPos[place][i] = static_cast<uint32_t>(row[i + 1]);
        }
    }
    ReportBroken(scan, path);
    return 1;
}

int32_t Econ_ReadWhichIcon(std::string_view path) {
    const auto text = Econ_LoadDataFile(path);
    if (!text) {
        return 0;
    }
    TextScanner scan(*text);
    int32_t value = 0;
    // The cells are read as one stream of 100 times kTownCount numbers with no row structure. If
    // the stream stops early, the remaining cells keep their values.
    for (auto& row : gWhichIcon) {
        for (uint8_t& cell : row) {
            if (!ReadInts(scan, {&value, 1})) {
                ReportBroken(scan, path);
                return 1;
            }
            cell = static_cast<uint8_t>(value);
        }
    }
    return 1;
}

int32_t Econ_ReadOrientationTable(std::string_view path) {
    const auto text = Econ_LoadDataFile(path);
    if (!text) {
        return 0;
    }
    TextScanner scan(*text);
    // One row holds the place number followed by the 101 year columns.
    std::array<int32_t, kYearColumns + 1> row{};
    for (int place = 0; place < kTownCount; ++place) {
        const size_t before = scan.position();
        if (!ReadInts(scan, row) || !RowMoved(scan, before, path)) {
            break;
        }
        for (int c = 0; c < kYearColumns; ++c) {
            gOrientationTable[place][c] = static_cast<uint8_t>(row[c + 1]);
        }
    }
    ReportBroken(scan, path);
    return 1;
}

void Econ_ClearOrientationTable() { gOrientationTable = {}; }

std::string Econ_FormatAtWar(const std::vector<std::array<int32_t, kAtWarPairs>>& years) {
    std::string text;
    for (const auto& line : years) {
        for (int i = 0; i < kAtWarPairs; ++i) {
            // Values are separated by tabs, and each year's line ends after its tenth value.
            text += std::to_string(line[i]) + (i + 1 < kAtWarPairs ? "\t" : "\n");
        }
    }
    return text;
}

std::string Econ_FormatPlayConsum() {
    // This header line is the one Econ_ReadPlayConsum skips.
    std::string text = "Provision\tAmount\n";
    for (int i = 0; i < 4; ++i) {
        text += std::string(kNames[i]) + "\t" + std::to_string(gPlayConsum[i]) + "\n";
    }
    return text;
}

std::string Econ_FormatTownCoords(std::span<const TownCoordsRow> rows) {
    std::string text;
    for (size_t t = 0; t < rows.size(); ++t) {
        const TownCoordsRow& row = rows[t];
        // The set flag is written as 1 or 0, the column Econ_ReadTownCoords checks before it moves
        // a town.
        text += std::to_string(t) + "\t" + std::to_string(row.x) + "\t" + std::to_string(row.y) + "\t" +
                (row.set ? "1" : "0") + "\t" + std::to_string(row.portPicture) + "\n";
    }
    return text;
}

std::string Econ_FormatBeachCoords(std::span<const std::array<int32_t, 2>> rows) {
    std::string text;
    for (size_t t = 0; t < rows.size(); ++t) {
        text += std::to_string(t) + "\t" + std::to_string(rows[t][0]) + "\t" + std::to_string(rows[t][1]) + "\n";
    }
    return text;
}

std::string Econ_FormatTownIconPos() {
    std::string text;
    for (int t = 0; t < kTownCount; ++t) {
        RowText row;
        PutNumber(row, t, '\t');
        for (size_t i = 0; i < gTownIconPos[t].size(); ++i)
            PutNumber(row, gTownIconPos[t][i], i + 1 < gTownIconPos[t].size() ? '\t' : '\n');
        text.append(row.chars.data(), row.size);
    }
    return text;
}

std::string Econ_FormatWhichIcon() {
    std::string text;
    // Reserves about 4 characters per cell: a short number and its separator.
    text.reserve(gWhichIcon.size() * kTownCount * 4);
    for (const auto& cells : gWhichIcon) {
        RowText row;
        for (int t = 0; t < kTownCount; ++t) PutNumber(row, cells[t], t + 1 < kTownCount ? '\t' : '\n');
        text.append(row.chars.data(), row.size);
    }
    return text;
}

std::string Econ_FormatOrientationTable() {
    std::string text;
    // Sized in the same way: kTownCount rows of 102 cells at about 4 characters each.
    text.reserve(kTownCount * (kYearColumns + 1) * 4);
    for (int t = 0; t < kTownCount; ++t) {
        RowText row;
        PutNumber(row, t, '\t');
        for (int c = 0; c < kYearColumns; ++c)
            PutNumber(row, gOrientationTable[t][c], c + 1 < kYearColumns ? '\t' : '\n');
        text.append(row.chars.data(), row.size);
    }
    return text;
}
