/*
 * Keeps the slot list that the load and save pages show, and builds the description a new save
 * carries. Logbook_ListSaveSlots reads the head of each slot file and hands those bytes to
 * Save_ParseSlotHead, which decodes the header layout and copies its two texts into gSaveSlots.
 * Save_SlotLine and Save_SlotCanLoad then read those entries. Logbook_SaveDescription chooses
 * between an attack on a town, a stay in port and a position at sea; the last is built by
 * DescribeAtSea from the nearest town.
 */
#include "frontend/save_slots.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "engine/core/wire.h"
#include "engine/files/file_library.h"
#include "engine/gfx/math.h"
#include "runtime/campaign.h"
#include "runtime/clock.h"
#include "runtime/town_scene_state.h"
#include "runtime/towns.h"
#include "ships/fleet_totals.h"
#include "ships/land_objects.h"
#include "ships/ship_object.h"

std::array<SaveSlotEntry, kSaveSlotCount> gSaveSlots{};
int8_t gSelectedSlot = kNoSlot;

namespace {
// Distance units per mile. Math_Distance is divided by this to give whole miles, so 163840 units
// read as 2 miles. The same radius bounds the enemy count that turns the line into a battle
// report.
constexpr int32_t kMileUnits = 81920;
// Eight names, one for each sector Math_AngleToSector gives when asked for 8 sectors, so an index
// must stay below 8.
constexpr const char* kDirections[8] = {"nord", "nord-est",  "est",   "sud-est",
                                        "sud",  "sud-ouest", "ouest", "nord-ouest"};

// A field holding a control byte is no text (a damaged head): it reads as empty, and false.
template <size_t N, size_t M>
bool CopyField(std::array<char, N>& out, const std::array<char, M>& field) {
    // Cleared first, so a rejected or short field leaves only NULs and the copy below needs no
    // terminator of its own.
    out.fill('\0');
    // Stops at the field's first NUL or its end, and keeps one byte for the NUL: a 64-byte field
    // copied into a 64-byte array yields at most 63 characters.
    const size_t length = std::min<size_t>(strnlen(field.data(), M), N - 1);
    // Any byte below a space inside the kept length marks the field as no text. Bytes 0x80 and
    // above count as text, because they are compared as unsigned.
    const bool text = std::all_of(field.begin(), field.begin() + static_cast<std::ptrdiff_t>(length),
                                  [](char c) { return static_cast<uint8_t>(c) >= ' '; });
    if (text) std::memcpy(out.data(), field.data(), length);
    return text;
}

void CopyText(std::array<char, 64>& out, const char* text) {
    out.fill('\0');
    // strncpy copies at most size-1 bytes, and the fill above supplies the final NUL when the text
    // is longer.
    std::strncpy(out.data(), text, out.size() - 1);
}

// The display name of a Caribbean town, or null for any other place.
const char* TownName(int32_t place) {
    // currentTown and gLoadedTown can hold places past the Caribbean towns. Those give null, and
    // the callers then fall back to the at-sea description.
    if (place < 0 || place >= kCaribbeanTownCount) return nullptr;
    const uint8_t nameIndex = gTowns[static_cast<size_t>(place)].townNumber;
    return nameIndex < gTownNames.size() ? gTownNames[nameIndex] : nullptr;
}

// An out-of-range month gives an empty name instead of reading past gMonths.
const char* MonthName() { return gDate.month < gMonths.size() ? gMonths[gDate.month].name : ""; }

// Where the flagship lies relative to the nearest town: its distance and direction from it.
void DescribeAtSea(std::span<char, 128> out, WorldObject* flagship) {
    const uint8_t town = Town_FindNearest(flagship->x, flagship->y, 0);
    const char* townName = TownName(town);
    if (!townName) {
        std::snprintf(out.data(), out.size(), "%s %d", MonthName(), gDate.year);
        return;
    }
    const TownRecord& record = gTowns[town];
    // The positions are divided by 16 before the heading is taken, while the distance below uses
    // them whole.
    const uint8_t heading = Math_HeadingTo(flagship->x / 16, flagship->y / 16, record.x / 16, record.y / 16);
    const char* direction = kDirections[Math_AngleToSector(heading, 8)];
    // Any enemy within one mile turns the line into a battle report, which leaves out the
    // distance.
    if (Fleet_CountEnemiesNear(reinterpret_cast<ShipObject*>(flagship), kMileUnits) != 0) {
        std::snprintf(out.data(), out.size(), "%s %d, bataille en cours, %s de %s.", MonthName(), gDate.year, direction,
                      townName);
        return;
    }
    // Truncated to whole miles, so anything under 81920 units reads as 0 miles.
    const uint32_t miles =
        static_cast<uint32_t>(Math_Distance(record.x, record.y, flagship->x, flagship->y)) / kMileUnits;
    std::snprintf(out.data(), out.size(), "%s %d, %u miles %s de %s.", MonthName(), gDate.year, miles, direction,
                  townName);
}
}  // namespace

SaveSlotEntry Save_ParseSlotHead(std::span<const uint8_t> head) {
    // The buffer is zeroed at the full head size, so a short read decodes as zeros past the bytes
    // it was given.
    std::array<uint8_t, kSaveHeadSize> buffer{};
    std::copy_n(head.begin(), std::min(head.size(), buffer.size()), buffer.begin());
    Reader in(buffer);
    SaveHeader header{};
    Layout_Decode(kSaveHeaderLayout, in, &header, LayoutContext{});
    SaveSlotEntry entry;
    const bool nameIsText = CopyField(entry.name, header.name);
    const bool descriptionIsText = CopyField(entry.description, header.description);
    const bool magic = std::equal(header.magic.begin(), header.magic.end(), std::begin(kSaveMagic));
    // The texts are copied even from a damaged head. The damaged flag is what makes Save_SlotLine
    // show kGameNotLoadedText and Save_SlotCanLoad refuse the slot.
    entry.damaged = head.size() < kSaveHeadSize || !magic || !nameIsText || !descriptionIsText;
    return entry;
}

std::string_view Save_SlotLine(const SaveSlotEntry& entry) {
    return entry.damaged ? kGameNotLoadedText : entry.description.data();
}

// An intact head whose description is empty still cannot be chosen.
bool Save_SlotCanLoad(const SaveSlotEntry& entry) { return !entry.damaged && entry.description[0] != '\0'; }

void Logbook_ListSaveSlots() {
    for (int slot = 0; slot < kSaveSlotCount; ++slot) {
        SaveSlotEntry& entry = gSaveSlots[static_cast<size_t>(slot)];
        std::array<uint8_t, kSaveHeadSize> head{};
        // File_ReadInto gives the count of bytes read, and only that prefix is parsed, so a file
        // shorter than the head comes out damaged.
        if (std::optional<size_t> read = File_ReadInto(Save_SlotPath(slot), head)) {
            entry = Save_ParseSlotHead(std::span(head).first(*read));
        } else {
            // A missing or unreadable file resets the entry, leaving its description empty, so
            // Save_SlotCanLoad refuses it.
            entry = SaveSlotEntry{};
            CopyText(entry.name, kEmptySlotName);
        }
    }
}

void Logbook_SaveDescription(std::span<char, 128> out) {
    out[0] = '\0';
    WorldObject* flagship = gPlayerFlagship;
    if (!flagship) {
        std::snprintf(out.data(), out.size(), "%s %d", MonthName(), gDate.year);
        return;
    }
    const bool ashore = Land_HasLandingParty();
    // A beach (or any place that is no town) has no name to give: it is described as at sea.
    const char* place = nullptr;
    // Being in port is checked before the landing party. In port the place is the campaign's
    // current town; ashore it is the loaded town.
    if (flagship->flags & OF_IN_PORT) {
        place = TownName(gCampaign.currentTown);
    } else if (ashore) {
        place = TownName(gLoadedTown);
    }
    // A named place together with a landing party reads as an attack on that place, whether the
    // flagship is in port or not.
    if (place && ashore) {
        std::snprintf(out.data(), out.size(), "%s %d, attaque %s", MonthName(), gDate.year, place);
    } else if (place) {
        std::snprintf(out.data(), out.size(), "%s %d, dans le port de %s.", MonthName(), gDate.year, place);
    } else {
        DescribeAtSea(out, flagship);
    }
}
