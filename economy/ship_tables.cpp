/*
 * Holds the computer-ship tables in gShipTables, starts them from a built-in set and lets 36 text
 * files overwrite them in a fixed order. Each read number chooses both the file and the table it
 * fills: 0 and 1 the class weights, 2 to 24 the family files, 25 to 29 the town kinds, 30 to 33
 * the patrols, and 34 and 35 the town-size rows. A TableReader latches at the first end of text or
 * overflow, so a short file leaves the rest of its table as it was. The sorted orders are rebuilt
 * after weights or thresholds are read. Writing formats the current tables in the layout the
 * readers expect, skipping read 5.
 */
#include "economy/ship_tables.h"

#include <algorithm>
#include <numeric>

#include "runtime/text_scan.h"

// Starts as a copy of the built-in tables, so every field has a value before any file is loaded.
ShipGenTables gShipTables = Npc_DefaultShipTables();

namespace {
constexpr const char* kFolder = "Data/Econ/NPCTables/";

// Index 5 names the warship marine file: the cargo marine table is read from it, and read 17 reads
// the same file again into the warship marines.
constexpr std::string_view kReadFiles[kShipTableReads] = {"TypeGuard.txt",
                                                          "TypeTrade.txt",
                                                          "TypeCargo_Cannons.txt",
                                                          "TypeCargo_NumGunners.txt",
                                                          "TypeCargo_NumSailors.txt",
                                                          "TypeWarship_NumMarines.txt",
                                                          "TypeCargo_NumOfficers.txt",
                                                          "TypeCargo_OfficerSkills.txt",
                                                          "TypeMerchant_Cannons.txt",
                                                          "TypeMerchant_NumGunners.txt",
                                                          "TypeMerchant_NumSailors.txt",
                                                          "TypeMerchant_NumMarines.txt",
                                                          "TypeMerchant_NumOfficers.txt",
                                                          "TypeMerchant_OfficerSkills.txt",
                                                          "TypeWarship_Cannons.txt",
                                                          "TypeWarship_NumGunners.txt",
                                                          "TypeWarship_NumSailors.txt",
                                                          "TypeWarship_NumMarines.txt",
                                                          "TypeWarship_NumOfficers.txt",
                                                          "TypeWarship_OfficerSkills.txt",
                                                          "TypeGuard_Cannons.txt",
                                                          "TypeGuard_NumGunners.txt",
                                                          "TypeGuard_NumSailors.txt",
                                                          "TypeGuard_NumMarines.txt",
                                                          "TypeGuard_NumOfficers.txt",
                                                          "Type1.txt",
                                                          "Type2.txt",
                                                          "Type3.txt",
                                                          "Type4.txt",
                                                          "Type5.txt",
                                                          "GuardType1.txt",
                                                          "GuardType2.txt",
                                                          "GuardType3.txt",
                                                          "GuardType4.txt",
                                                          "ShipGen.txt",
                                                          "GuardShipGen.txt"};

// The first word of each class row in the files; the readers skip it as a label and never compare
// it.
const char* kClassLabels[kShipClassRows] = {"Galion", "Fregate", "Flute", "Brick", "Pinasse", "Sloop"};

// Reads 2..24 are the family files: six per family (cannons, gunners, sailors, marines,
// officers, skills), five for the guards, who have no skill file.
struct FamilyFile {
    int family;
    int slot;
};

// Walks down from the guard family to the last first-read not above read. For example, read 17
// gives family 2, slot 3 (warship marines), and read 5 gives family 0, slot 3. Callers pass 2 to
// 24; below 2 the walk would go past family 0.
FamilyFile FamilyOfRead(int read) {
    constexpr int kFirstOfFamily[kFamilyCount] = {2, 8, 14, 20};
    int family = kFamilyCount - 1;
    while (read < kFirstOfFamily[family]) {
        --family;
    }
    return {family, read - kFirstOfFamily[family]};
}

// Npc_PickShipClass uses both each column's ascending class order and its largest weight, so this
// must run again after any change to weight. Sorting stably from index order keeps equal weights
// in class order.
void SortClassWeights(ClassWeightTable& table) {
    for (int column = 0; column < 3; ++column) {
        auto& order = table.sortedClasses[column];
        std::iota(order.begin(), order.end(), 0);
        std::stable_sort(order.begin(), order.end(),
                         [&](uint8_t a, uint8_t b) { return table.weight[a][column] < table.weight[b][column]; });
        table.largest[column] = 0;
        for (const auto& row : table.weight) {
            table.largest[column] = std::max(table.largest[column], row[column]);
        }
    }
}

// Only the first count choices of each class are sorted; positions past count keep their own
// index.
void SortChoices(ChoiceTable& table) {
    for (int cls = 0; cls < kShipClassRows; ++cls) {
        auto& order = table.sorted[cls];
        std::iota(order.begin(), order.end(), 0);
        const auto& thresholds = table.thresholds[cls];
        std::stable_sort(order.begin(), order.begin() + table.count,
                         [&](uint8_t a, uint8_t b) { return thresholds[a] < thresholds[b]; });
    }
}

// Every class row receives the same thresholds, and values past count stay zero. Each call below
// passes two lists of equal length.
ChoiceTable MakeChoices(std::initializer_list<uint8_t> values, std::initializer_list<int32_t> thresholds) {
    ChoiceTable table{};
    table.count = static_cast<uint8_t>(values.size());
    std::copy(values.begin(), values.end(), table.values.begin());
    for (auto& row : table.thresholds) {
        std::copy(thresholds.begin(), thresholds.end(), row.begin());
    }
    SortChoices(table);
    return table;
}

// columns is the row's length; only a value of 3 makes ReadCrew try a third number per row.
CrewTable MakeCrew(std::initializer_list<uint16_t> row) {
    CrewTable table{};
    table.columns = static_cast<uint8_t>(row.size());
    for (auto& r : table.rows) {
        std::copy(row.begin(), row.end(), r.begin());
    }
    return table;
}

ShipGenTables BuildDefaults() {
    ShipGenTables t{};
    // Hunters favour the light classes, guards the frigate and the brig; column 2 is unused.
    t.guardClasses.weight = {{{0, 10, 0}, {20, 40, 0}, {0, 0, 0}, {40, 30, 0}, {30, 20, 0}, {30, 10, 0}}};
    // Columns follow the roles cargo, merchant and warship; for example, merchants (column 1)
    // weigh the Flute row at 60.
    t.tradeClasses.weight = {{{10, 10, 0}, {10, 10, 0}, {10, 60, 40}, {60, 20, 0}, {5, 0, 30}, {5, 0, 30}}};
    SortClassWeights(t.guardClasses);
    SortClassWeights(t.tradeClasses);

    ShipFamilyTables& cargo = t.families[kFamilyCargo];
    cargo.cannons = MakeChoices({0, 2, 4, 6}, {10, 30, 40, 20});
    cargo.gunners = MakeChoices({1, 2, 3, 4, 5}, {20, 60, 90, 95, 100});
    cargo.sailors = MakeCrew({60, 40});
    // The third column only ever holds its built-in value: the file it is read from has two.
    cargo.marines = MakeCrew({20, 0, 5});
    cargo.officers = MakeChoices({1, 2, 3}, {75, 20, 5});
    cargo.skills = MakeChoices({1, 2, 3, 4, 5}, {20, 40, 60, 80, 100});

    ShipFamilyTables& merchant = t.families[kFamilyMerchant];
    merchant.cannons = MakeChoices({6, 12, 18}, {40, 80, 100});
    merchant.gunners = MakeChoices({1, 2, 3, 4, 5}, {20, 60, 90, 95, 100});
    merchant.sailors = MakeCrew({50, 50});
    merchant.marines = MakeCrew({20, 0});
    merchant.officers = MakeChoices({2, 3, 4}, {60, 90, 100});
    merchant.skills = MakeChoices({4, 5, 6, 7, 8}, {20, 40, 60, 80, 100});

    ShipFamilyTables& warship = t.families[kFamilyWarship];
    warship.cannons = MakeChoices({8, 12, 16, 20, 24, 28, 32, 36}, {10, 25, 40, 55, 70, 85, 95, 100});
    warship.gunners = MakeChoices({1, 2, 3, 4, 5}, {10, 40, 80, 95, 100});
    warship.sailors = MakeCrew({50, 30});
    warship.marines = MakeCrew({0, 60});
    warship.officers = MakeChoices({4, 5, 6}, {50, 85, 100});
    warship.skills = MakeChoices({4, 5, 8, 9, 10}, {20, 40, 60, 80, 100});

    ShipFamilyTables& guard = t.families[kFamilyGuard];
    // The guards start with the warship's cannons, gunners, officers and skills. Later reads of
    // the guard files replace only the first three of these, as the guards have no skill file.
    guard.cannons = warship.cannons;
    guard.gunners = warship.gunners;
    guard.sailors = MakeCrew({50, 50});
    guard.marines = MakeCrew({0, 70});
    guard.officers = warship.officers;
    guard.skills = warship.skills;

    // Town ship kinds: lone trader, trader with escort, merchants, a replacement trader, convoy.
    t.townKinds = {{{{{{1, 0}, {0, 0}, {0, 0}}}},
                    {{{{1, 1}, {1, 0}, {0, 0}}}},
                    {{{{0, 0}, {1, 1}, {0, 0}}}},
                    {{{{1, 0}, {0, 0}, {0, 0}}}},
                    {{{{1, 1}, {1, 1}, {1, 0}}}}}};
    t.patrolKinds = {{{1, 0}, {2, 0}, {2, 1}, {3, 2}}};
    // Size bands of 250 people; bigger towns add more and larger fleets.
    for (int row = 0; row < kShipGenRows; ++row) {
        // Row 0 spans 1..250, row 5 spans 1251..1500, and the last row runs from 3251 to 65535.
        const auto low = static_cast<uint16_t>(row * 250 + 1);
        const auto high = static_cast<uint16_t>(row == kShipGenRows - 1 ? 65535 : (row + 1) * 250);
        const auto r = static_cast<uint8_t>(row);
        // For example, row 5 gets town counts {1, 1, 1, 0, 0} and guard counts {1, 1, 0, 0}.
        t.shipGen[row] = {
            low,
            high,
            {1, static_cast<uint8_t>(r >= 2), static_cast<uint8_t>(r >= 4), 0, static_cast<uint8_t>(r >= 8)}};
        t.guardShipGen[row] = {low,
                               high,
                               {static_cast<uint8_t>(r >= 1), static_cast<uint8_t>(r >= 3),
                                static_cast<uint8_t>(r >= 6), static_cast<uint8_t>(r >= 10)}};
    }
    return t;
}

// One table file being read: a read that meets the end or a broken number stops the table.
class TableReader {
public:
    TableReader(std::span<const uint8_t> text, std::string_view path) : scan_(text), path_(path) {}
    // Reports at most once per file, when the reader is destroyed, and only if it stopped;
    // broken() chooses between the overflow message and the short-file message.
    ~TableReader() {
        if (stopped_) {
            Econ_Diagnose(path_, scan_.broken() ? "stops at a number outside 32 bits; the rest stays built in"
                                                : "is short; the rest stays built in");
        }
    }
    TableReader(const TableReader&) = delete;
    TableReader& operator=(const TableReader&) = delete;

    void skipLine() { scan_.skipLine(); }
    // Reads one word and discards it; class and group names are never compared.
    bool label() {
        std::string word;
        return !stopped_ && check(scan_.readWord(word));
    }
    template <typename T>
    bool number(T& out) {
        if (stopped_) {
            return false;
        }
        // A read that stops the reader returns before the assignment, so the target keeps its
        // built-in or earlier value.
        int32_t value = static_cast<int32_t>(out);
        const ScanResult result = scan_.readInt(value);
        if (!check(result)) {
            return false;
        }
        out = static_cast<T>(value);
        return true;
    }

    // A value the file may not hold at all: the end of the text there is no fault.
    template <typename T>
    void trailing(T& out) {
        if (stopped_) {
            return;
        }
        // Here the end of the text leaves the value and the reader as they were; only an overflow
        // stops the reader.
        int32_t value = static_cast<int32_t>(out);
        const ScanResult result = scan_.readInt(value);
        if (result == ScanResult::Ok) {
            out = static_cast<T>(value);
        } else if (result == ScanResult::Overflow) {
            stopped_ = true;
        }
    }

private:
    // Only End and Overflow latch stopped_. Once it is latched, every later read returns false
    // without touching the text.
    bool check(ScanResult result) {
        if (result == ScanResult::End || result == ScanResult::Overflow) {
            stopped_ = true;
        }
        return !stopped_;
    }

    TextScanner scan_;
    std::string_view path_;
    bool stopped_ = false;
};

// Skips the header row, then reads a label and three weights per class. It re-sorts even after a
// partial read, so the order and the largest weights match what was read.
void ReadClassWeights(TableReader& in, ClassWeightTable& table) {
    in.skipLine();
    for (auto& row : table.weight) {
        if (!in.label() || !in.number(row[0]) || !in.number(row[1]) || !in.number(row[2])) {
            break;
        }
    }
    SortClassWeights(table);
}

// The first row holds the count values, with no header or label. count itself comes from the
// built-ins, so a file cannot change how many choices there are. Skill tables stay unsorted
// because their draw picks by index.
void ReadChoices(TableReader& in, ChoiceTable& table, bool sorted) {
    bool reading = true;
    for (int i = 0; i < table.count && reading; ++i) {
        reading = in.number(table.values[i]);
    }
    for (int cls = 0; cls < kShipClassRows && reading; ++cls) {
        reading = in.label();
        for (int i = 0; i < table.count && reading; ++i) {
            reading = in.number(table.thresholds[cls][i]);
        }
    }
    if (sorted) {
        SortChoices(table);
    }
}

// Skips the header, then reads a label and two numbers per class. A third number is tried only for
// a 3-column table, and its absence is no fault.
void ReadCrew(TableReader& in, CrewTable& table) {
    in.skipLine();
    bool reading = true;
    for (int cls = 0; cls < kShipClassRows && reading; ++cls) {
        reading = in.label() && in.number(table.rows[cls][0]) && in.number(table.rows[cls][1]);
        if (reading && table.columns == 3) {
            in.trailing(table.rows[cls][2]);
        }
    }
}

// Each of the three groups is a label followed by its count and extra, the shape FormatTownKind
// writes.
void ReadTownKind(TableReader& in, TownShipKind& kind) {
    for (auto& group : kind.groups) {
        if (!in.label() || !in.number(group[0]) || !in.number(group[1])) {
            return;
        }
    }
}

// Each row is the size range followed by its counts, with no label; any failed number ends the
// whole table.
void ReadShipGen(TableReader& in, std::array<ShipGenRow, kShipGenRows>& rows) {
    in.skipLine();
    for (ShipGenRow& row : rows) {
        if (!in.number(row.minSize) || !in.number(row.maxSize)) {
            return;
        }
        for (uint8_t& count : row.counts) {
            if (!in.number(count)) {
                return;
            }
        }
    }
}

void ReadGuardShipGen(TableReader& in, std::array<GuardShipGenRow, kShipGenRows>& rows) {
    in.skipLine();
    for (GuardShipGenRow& row : rows) {
        if (!in.number(row.minSize) || !in.number(row.maxSize)) {
            return;
        }
        for (uint8_t& count : row.counts) {
            if (!in.number(count)) {
                return;
            }
        }
    }
}

// Slots run cannons, gunners, sailors, marines, officers, skills; the guards' five slots never
// reach skills.
void ReadFamilyFile(TableReader& in, int read) {
    const FamilyFile file = FamilyOfRead(read);
    ShipFamilyTables& f = gShipTables.families[file.family];
    switch (file.slot) {
        case 0: ReadChoices(in, f.cannons, true); break;
        case 1: ReadChoices(in, f.gunners, true); break;
        case 2: ReadCrew(in, f.sailors); break;
        case 3: ReadCrew(in, f.marines); break;
        case 4: ReadChoices(in, f.officers, true); break;
        default: ReadChoices(in, f.skills, false); break;
    }
}

void ReadTable(TableReader& in, int read) {
    ShipGenTables& t = gShipTables;
    if (read == 0) {
        ReadClassWeights(in, t.guardClasses);
    } else if (read == 1) {
        ReadClassWeights(in, t.tradeClasses);
    } else if (read < 25) {
        ReadFamilyFile(in, read);
    } else if (read < 30) {
        ReadTownKind(in, t.townKinds[read - 25]);
    } else if (read < 34) {
        PatrolKind& kind = t.patrolKinds[read - 30];
        // extra is read only when both the label and minimum were read.
        if (in.label() && in.number(kind.minimum)) {
            in.number(kind.extra);
        }
    } else if (read == 34) {
        ReadShipGen(in, t.shipGen);
    } else {
        ReadGuardShipGen(in, t.guardShipGen);
    }
}
}  // namespace

// Built once on first use and never changed; gShipTables is a copy, so loading files leaves these
// defaults as built.
const ShipGenTables& Npc_DefaultShipTables() {
    static const ShipGenTables defaults = BuildDefaults();
    return defaults;
}

// read must be 0..35; nothing checks the range.
std::string_view Npc_ShipTableFile(int read) { return kReadFiles[read]; }

// Missing files are skipped and not counted. Nothing is reset first, so wherever a file is missing
// or short, a table keeps its earlier contents, whether built-in or from a previous load.
int32_t Npc_LoadShipTables() {
    int32_t found = 0;
    for (int read = 0; read < kShipTableReads; ++read) {
        const std::string path = std::string(kFolder) + std::string(kReadFiles[read]);
        const auto text = Econ_LoadDataFile(path);
        if (!text) {
            continue;
        }
        ++found;
        // The reader is destroyed at the end of each pass, which is when a short or broken file
        // gets its diagnostic.
        TableReader in(*text, path);
        ReadTable(in, read);
    }
    return found;
}

namespace {
// Joins the cells with tabs and ends the line; for example, {"Galion", "0", "10"} becomes
// "Galion\t0\t10\n".
std::string Line(std::initializer_list<std::string> cells) {
    std::string text;
    for (const std::string& cell : cells) {
        text += (text.empty() ? "" : "\t") + cell;
    }
    return text + "\n";
}

std::string FormatClassWeights(const ClassWeightTable& table) {
    // This header line is the one ReadClassWeights skips.
    std::string text = "Class\tA\tB\tC\n";
    for (int cls = 0; cls < kShipClassRows; ++cls) {
        const auto& w = table.weight[cls];
        text += Line({kClassLabels[cls], std::to_string(w[0]), std::to_string(w[1]), std::to_string(w[2])});
    }
    return text;
}

// No header: the first row is the values, matching ReadChoices, which starts reading values at
// once.
std::string FormatChoices(const ChoiceTable& table) {
    std::string text;
    for (int i = 0; i < table.count; ++i) {
        text += std::to_string(table.values[i]) + (i + 1 < table.count ? "\t" : "\n");
    }
    for (int cls = 0; cls < kShipClassRows; ++cls) {
        text += kClassLabels[cls];
        for (int i = 0; i < table.count; ++i) {
            text += "\t" + std::to_string(table.thresholds[cls][i]);
        }
        text += "\n";
    }
    return text;
}

std::string FormatCrew(const CrewTable& table) {
    // Only two columns are written, the two numbers each file row holds for ReadCrew.
    std::string text = "Class\tFirst\tSecond\n";
    for (int cls = 0; cls < kShipClassRows; ++cls) {
        text += Line({kClassLabels[cls], std::to_string(table.rows[cls][0]), std::to_string(table.rows[cls][1])});
    }
    return text;
}

std::string FormatTownKind(const TownShipKind& kind) {
    // Each group gets a label line and a line with its count and extra, which ReadTownKind reads
    // as one word and two numbers.
    const char* labels[3] = {"Cargo", "Marchand", "Guerre"};
    std::string text;
    for (int g = 0; g < 3; ++g) {
        text += Line({labels[g]}) + Line({std::to_string(kind.groups[g][0]), std::to_string(kind.groups[g][1])});
    }
    return text;
}

template <typename Row>
std::string FormatGen(const std::array<Row, kShipGenRows>& rows) {
    // ReadShipGen and ReadGuardShipGen skip this header line before reading rows.
    std::string text = "Min\tMax\tCounts\n";
    for (const Row& row : rows) {
        text += std::to_string(row.minSize) + "\t" + std::to_string(row.maxSize);
        for (uint8_t count : row.counts) {
            text += "\t" + std::to_string(count);
        }
        text += "\n";
    }
    return text;
}

std::string FormatFamilyFile(int read) {
    const FamilyFile file = FamilyOfRead(read);
    const ShipFamilyTables& f = gShipTables.families[file.family];
    switch (file.slot) {
        case 0: return FormatChoices(f.cannons);
        case 1: return FormatChoices(f.gunners);
        case 2: return FormatCrew(f.sailors);
        case 3: return FormatCrew(f.marines);
        case 4: return FormatChoices(f.officers);
        default: return FormatChoices(f.skills);
    }
}

std::string FormatTable(int read) {
    const ShipGenTables& t = gShipTables;
    if (read == 0) {
        return FormatClassWeights(t.guardClasses);
    }
    if (read == 1) {
        return FormatClassWeights(t.tradeClasses);
    }
    if (read < 25) {
        return FormatFamilyFile(read);
    }
    if (read < 30) {
        return FormatTownKind(t.townKinds[read - 25]);
    }
    if (read < 34) {
        const PatrolKind& kind = t.patrolKinds[read - 30];
        // A label line, then minimum and extra: the three tokens ReadTable reads for a patrol
        // kind.
        return Line({"Patrouille"}) + Line({std::to_string(kind.minimum), std::to_string(kind.extra)});
    }
    return read == 34 ? FormatGen(t.shipGen) : FormatGen(t.guardShipGen);
}
}  // namespace

// Writes the files in read order and stops at the first failure, leaving any files already written
// in place.
bool Npc_WriteShipTables() {
    constexpr int kCargoMarineRead = 5;  // the warship marine file, written with the warships
    for (int read = 0; read < kShipTableReads; ++read) {
        // Read 17 writes this same file from the warship marines, which is the table the file
        // holds.
        if (read == kCargoMarineRead) {
            continue;
        }
        const std::string path = std::string(kFolder) + std::string(kReadFiles[read]);
        if (!Econ_WriteText(path, FormatTable(read))) {
            return false;
        }
    }
    return true;
}
