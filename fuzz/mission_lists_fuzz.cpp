// The mission lists: the input is read as the main list and as the town list. Each list read is
// written back, and that text must read as the same list.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "runtime/mission_lists.h"

namespace {
constexpr std::string_view kMissionSuffix = ".mis";
using TownSlots = std::array<std::array<int16_t, 3>, kMissionTownCount>;

void HoldText(const char* path, const std::string& text) {
    Fuzz_HoldGameFile(path, {reinterpret_cast<const uint8_t*>(text.data()), text.size()});
}

std::vector<std::string> ReadMainList() {
    Mission_FreeMainList();
    if (!Mission_ReadMainList()) Fuzz_Mismatch("a held main list does not open");
    return gMissionNames;
}

// A list with a refused name (kept as an empty entry) has nothing to write for it.
void RoundTripMainList(const std::vector<std::string>& names) {
    std::vector<MainListEntry> entries;
    for (const std::string& name : names) {
        if (name.size() < kMissionSuffix.size()) return;
        entries.push_back({static_cast<int32_t>(entries.size()), name.substr(0, name.size() - kMissionSuffix.size())});
    }
    HoldText(kMainMissionListPath, Mission_EncodeMainList(entries));
    if (ReadMainList() != names) Fuzz_Mismatch("main mission list");
}

TownSlots ReadTownList() {
    for (auto& town : gMissionTownSlots) town = {-1, -1, -1};
    if (!Mission_ReadTownList()) Fuzz_Mismatch("a held town list does not open");
    return gMissionTownSlots;
}

void RoundTripTownList(const TownSlots& slots) {
    std::vector<TownListEntry> entries;
    for (size_t town = 0; town < slots.size(); ++town) entries.push_back({static_cast<int32_t>(town), slots[town]});
    HoldText(kMissionTownListPath, Mission_EncodeTownList(entries));
    if (ReadTownList() != slots) Fuzz_Mismatch("mission town list");
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz_HoldGameFile(kMainMissionListPath, {data, size});
    Fuzz_HoldGameFile(kMissionTownListPath, {data, size});
    RoundTripMainList(ReadMainList());
    RoundTripTownList(ReadTownList());
    return 0;
}
