/*
 * Rebuilds, on each call, the list of other fleets' leaders near the player's flagship and a
 * per-nation count of fleets lying in the nearby town's port, keeps a selection index over that
 * list, and writes the information panel and the other fleet's two flag boxes for the selected
 * entry. The list holds ObjRef handles resolved on every read, so a leader destroyed since the
 * list was built reads as null, and the town is described in its place. Index gNearbyCount stands
 * for the town entry. Sail_BuildNearbyList must run before Sail_StepNearbySelection and
 * Sail_DescribeNearby, because both read gNearbyCount and gNearbyTown.
 */
#include "seamap/sail_nearby.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "engine/core/text.h"
#include "engine/gfx/math.h"
#include "engine/shell/app_shell.h"
#include "engine/video/advisor.h"
#include "runtime/campaign.h"
#include "runtime/clock.h"
#include "runtime/towns.h"
#include "seamap/map_panel.h"
#include "seamap/sail_screen.h"
#include "seamap/sail_view.h"
#include "seamap/sea_screen_state.h"
#include "ships/ship_object.h"

// ListShip fills only indexes below kNearbyFleetMax, so the extra last slot is never written and
// stays empty.
std::array<ObjRef, kNearbyFleetMax + 1> gNearbyFleets{};
int32_t gNearbyCount = 0;
int32_t gNearbyIndex = 0;
uint8_t gNearbyTown = kNoTown;
// Indexed by the leader's side. ListShip counts only sides below kNationCount, and DescribeTown
// prints one line for each non-zero count.
std::array<int32_t, 8> gNearbyPortFleets{};

namespace {
// The panel has a title at 1001 and eight body lines, 1002 through 1009.
constexpr int32_t kTitleLine = 1001;
constexpr int32_t kFirstLine = 1002;
constexpr int32_t kLastLine = 1009;
// The element that holds the caption of the other fleet's signal.
constexpr int32_t kSignalCaption = 20;
// Box indexes passed to the Sail_SetFlagBox calls: 0 shows the other fleet's nation, 1 its signal.
constexpr int kOtherNationBox = 0;
constexpr int kOtherSignalBox = 1;

// What the leader's fleet has let the player know.
constexpr uint32_t AI_NATION_REPORTED = 0x400;
constexpr uint32_t AI_SIZE_REPORTED = 0x800;
constexpr uint32_t AI_COMPOSITION_KNOWN = 0x2000;
constexpr uint32_t AI_IDENTITY_KNOWN = 0x4000;

// Each class has a singular and a plural name; WriteComposition picks the singular only when the
// count is exactly 1.
constexpr std::array<std::array<const char*, 2>, kSailingClassCount> kClassNames{{
    {"Galion", "Galions"},
    {"Frégate", "Frégates"},
    {"Flûte", "Flûtes"},
    {"Brick", "Bricks"},
    {"Pinasse", "Pinasses"},
    {"Sloop", "Sloops"},
}};
// Signals 5..11 as the other fleet shows them.
constexpr std::array<const char*, 7> kSignalCaptions = {"Pas de quartier",   "Défi",           "Se rendre",
                                                        "Accepter la trêve", "Demande ration", "Echanger informations",
                                                        "Demande escorte"};
// Signal values map to kSignalCaptions by subtracting this value, so signal 7 gives index 2.
constexpr uint8_t kFirstSignal = 5;
constexpr std::array<const char*, kNationCount> kNationNames = {"Britannique", "Français",    "Espagnol", "Hollandais",
                                                                "Danois",      "Compatriote", "Pirate",   "Local "};

// A flag already flying needs no change.
void SetPendingFlag(int box, int32_t flag) {
    // A flag equal to the box's FLAGBOX_CURRENT becomes kFlagNone, so describing the same fleet on
    // every step requests a flag only until it is raised.
    Sail_SetFlagBoxPending(box, flag == Sail_FlagBoxWord(box, FLAGBOX_CURRENT) ? kFlagNone : flag);
}

void SetLine(int32_t id, const char* utf8) { Map_SetText(gScreenRootWindow, id, utf8); }

// Blanks every line from id through 1009; an id past 1009 blanks nothing.
void ClearLinesFrom(int32_t id) {
    for (; id <= kLastLine; ++id) SetLine(id, "");
}

// Only leaders of fleets that are not the player's, within kNearbyFleetRange by approximate
// distance, are counted. Fleets at sea join the list until it holds kNearbyFleetMax, and later
// ones are dropped. Fleets in port are counted by side, and only when bound for the nearby town,
// so gNearbyTown must already be set.
void ListShip(ShipObject* ship, WorldObject* flagship) {
    WorldObject* object = Ship_Object(ship);
    if (!(object->flags & OF_FLEET_LEADER) || object->side == kSidePlayer) return;
    if (Math_ApproxDistance(object->x, object->y, flagship->x, flagship->y) > kNearbyFleetRange) return;
    if (!(object->flags & OF_IN_PORT)) {
        if (gNearbyCount < kNearbyFleetMax) gNearbyFleets[static_cast<size_t>(gNearbyCount++)] = Obj_MakeRef(object);
    } else if (gNearbyTown != kNoTown && ship->destinationTown == gNearbyTown && object->side < kNationCount) {
        ++gNearbyPortFleets[object->side];
    }
}

// The advisor's clips tied to the leader being left are dropped; a destroyed leader resolves to
// null, so nothing is dropped.
void DropClipsOfSelected() {
    if (WorldObject* leader = Sail_NearbyFleet(gNearbyIndex)) Advisor_DropObjectClips(leader);
}

// The fleet's ships by class, then its leader's name and home town, from line 1002 on.
int32_t WriteComposition(ShipObject* leader, int32_t line) {
    std::array<int32_t, kSailingClassCount> counts{};
    ShipObject* member = leader;
    // Walks nextInFleet from the leader itself for at most memberCount ships, stopping early at a
    // null link; a class outside the table is not counted.
    for (int32_t i = 0; i < leader->memberCount && member; ++i, member = member->nextInFleet)
        if (member->shipClass < kSailingClassCount) ++counts[member->shipClass];
    char text[64];
    for (size_t c = 0; c < counts.size(); ++c) {
        if (!counts[c]) continue;
        // Three sloops give "3 Sloops", one gives "1 Sloop".
        std::snprintf(text, sizeof text, "%d %s", counts[c], kClassNames[c][counts[c] == 1 ? 0 : 1]);
        SetLine(line++, text);
    }
    // The name and home town appear only once the identity is known. The returned line is the next
    // free one, and the caller blanks from there.
    if (!(leader->aiFlags & AI_IDENTITY_KNOWN)) return line;
    // The name buffer may fill to the end with no terminator, so strnlen keeps the length within
    // the buffer.
    Map_SetRawText(gScreenRootWindow, line++,
                   std::string(leader->name.data(), strnlen(leader->name.data(), leader->name.size())));
    // A home town index outside the town table gives an empty line.
    Map_SetRawText(gScreenRootWindow, line++, leader->homeTown < kTownCount ? gTownNames[leader->homeTown] : "");
    return line;
}

void ShowOtherSignal(uint8_t signal) {
    // Signals 5 to 11 get a caption and a flag. kNoSignal clears the caption and lowers the flag.
    // Any other value leaves both as they were.
    if (signal >= kFirstSignal && signal < kFirstSignal + kSignalCaptions.size()) {
        SetLine(kSignalCaption, kSignalCaptions[signal - kFirstSignal]);
        SetPendingFlag(kOtherSignalBox, signal);
    } else if (signal == kNoSignal) {
        SetLine(kSignalCaption, "");
        SetPendingFlag(kOtherSignalBox, kFlagLower);
    }
}

void DescribeFleet(ShipObject* leader) {
    char text[32] = "";
    // Until the size is reported, the title line stays empty.
    if (leader->aiFlags & AI_SIZE_REPORTED)
        std::snprintf(text, sizeof text, leader->memberCount == 1 ? "%d Navire" : "%d Navires", leader->memberCount);
    SetLine(kTitleLine, text);
    const uint8_t nation = leader->header.side;
    // The nation's flag is raised only once reported, and only for nations up to kNationDanish;
    // every other case lowers the flag.
    const bool flagKnown = (leader->aiFlags & AI_NATION_REPORTED) && nation <= kNationDanish;
    SetPendingFlag(kOtherNationBox, flagKnown ? nation : kFlagLower);
    int32_t line = kFirstLine;
    // Without a known composition, the lines are cleared from 1002 on.
    if (leader->aiFlags & AI_COMPOSITION_KNOWN) line = WriteComposition(leader, line);
    ClearLinesFrom(line);
    ShowOtherSignal(leader->signal);
}

void DescribeTown() {
    // The town entry with no town near means there is nothing to list, so the title shows the
    // no-fleet message.
    if (gNearbyTown == kNoTown) {
        SetLine(kTitleLine, "Aucune flotte à proximité");
        ClearLinesFrom(kFirstLine);
    } else {
        Map_SetRawText(gScreenRootWindow, kTitleLine, gTownNames[gNearbyTown]);
        int32_t line = kFirstLine;
        char text[64];
        for (size_t n = 0; n < gNearbyPortFleets.size(); ++n) {
            const int32_t count = gNearbyPortFleets[n];
            if (!count) continue;
            if (count == 1)
                std::snprintf(text, sizeof text, "1 flotte %s.", kNationNames[n]);
            else
                std::snprintf(text, sizeof text, "%d flottes %s.", count, kNationNames[n]);
            SetLine(line++, text);
        }
        ClearLinesFrom(line);
    }
    // A caption left from a fleet that sailed off would describe nobody.
    SetLine(kSignalCaption, "");
    // Set directly, skipping SetPendingFlag's comparison with the current flag.
    Sail_SetFlagBoxPending(kOtherNationBox, kFlagLower);
    Sail_SetFlagBoxPending(kOtherSignalBox, kFlagLower);
}
}  // namespace

WorldObject* Sail_NearbyFleet(int32_t index) {
    // A negative index, or one at or past gNearbyCount, including the town slot, gives null.
    if (index < 0 || index >= gNearbyCount) return nullptr;
    return Obj_Resolve(gNearbyFleets[static_cast<size_t>(index)]);
}

int32_t Sail_NearbyIndexOf(const WorldObject* leader) {
    for (int32_t i = 0; i < gNearbyCount; ++i)
        if (leader && Sail_NearbyFleet(i) == leader) return i;
    return gNearbyCount;
}

void Sail_BuildNearbyList() {
    // All three results are reset first, so fleets and port counts from the previous call never
    // carry over.
    gNearbyFleets.fill({});
    gNearbyCount = 0;
    gNearbyPortFleets.fill(0);
    WorldObject* flagship = gPlayerFlagship;
    // The nearby town is found before the ship walk because ListShip reads it. Without a flagship,
    // the list stays empty and no town is set.
    gNearbyTown = flagship ? Town_FindNearest(flagship->x, flagship->y, kNearbyTownRange) : kNoTown;
    if (!flagship) return;
    WorldObject* object = gObjectTypes[OBJ_SHIP].first;
    // The walk stops after liveCount + 1 objects, even if the nextOfType chain runs longer.
    for (int32_t guard = 0; object && guard <= gObjectTypes[OBJ_SHIP].liveCount; ++guard, object = object->nextOfType)
        ListShip(Ship_From(object), flagship);
}

// With three fleets and a town near, Tab steps 0, 1, 2, 3 (town), 0. With no town, it steps 0, 1,
// 2, 0. Shift-Tab from 0 wraps to the town slot, or to the last fleet, or stays at 0 when the list
// is empty.
void Sail_StepNearbySelection(bool tab, bool shift) {
    const bool town = gNearbyTown != kNoTown;
    if (!tab) {
        // The list may have shrunk since the last step, so an index past the end, or on the town
        // slot with no town, returns to the first entry.
        if (gNearbyIndex > gNearbyCount || (gNearbyIndex == gNearbyCount && !town)) gNearbyIndex = 0;
        return;
    }
    if (shift) {
        if (gNearbyIndex == 0) {
            gNearbyIndex = town ? gNearbyCount : std::max(gNearbyCount - 1, 0);
        } else {
            DropClipsOfSelected();
            --gNearbyIndex;
        }
        return;
    }
    if (gNearbyIndex >= gNearbyCount) {
        gNearbyIndex = 0;
        return;
    }
    DropClipsOfSelected();
    if (++gNearbyIndex == gNearbyCount && !town) gNearbyIndex = 0;
}

void Sail_DescribeNearby() {
    WorldObject* leader = Sail_NearbyFleet(gNearbyIndex);
    gSailSelectedFleet = leader;
    // Only one of the two is set: a selected fleet clears the circled town.
    gSailCircledTown = leader ? kNoTown : gNearbyTown;
    if (leader)
        DescribeFleet(Ship_From(leader));
    else
        DescribeTown();
}
