// Officer name lists: the input is the first column's two word lists. The names read are written
// back as lists, which must read as the same tables.
#include <cstdint>
#include <string_view>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "runtime/campaign_names.h"

namespace {
template <size_t Rows>
std::vector<std::string_view> Column(const OfficerNameTable<Rows>& table) {
    std::vector<std::string_view> words;
    for (const auto& row : table) {
        const OfficerName& name = row[0];
        if (name[kOfficerNameBytes - 1] != '\0') Fuzz_Mismatch("a name without its NUL");
        if (name[0] != '\0') words.emplace_back(name.data());
    }
    return words;
}

// The other columns are held empty, once: a list the scratch folder lacks would send every load to the disk.
void HoldOtherColumns() {
    for (int column = 1; column < kOfficerNameColumns; ++column) {
        for (bool surnames : {false, true}) Fuzz_HoldGameFile(Camp_OfficerNamesPath(column, surnames), {});
    }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool held = (HoldOtherColumns(), true);
    (void)held;
    Fuzz_HoldGameFile(Camp_OfficerNamesPath(0, false), {data, size});
    Fuzz_HoldGameFile(Camp_OfficerNamesPath(0, true), {data, size});
    Camp_LoadOfficerNames();
    const auto firstNames = gOfficerFirstNames;
    const auto surnames = gOfficerSurnames;
    if (!Camp_WriteOfficerNames(0, false, Column(firstNames)) || !Camp_WriteOfficerNames(0, true, Column(surnames)))
        Fuzz_Mismatch("the lists cannot be written");
    Camp_LoadOfficerNames();
    if (gOfficerFirstNames != firstNames || gOfficerSurnames != surnames) Fuzz_Mismatch("name tables");
    return 0;
}
