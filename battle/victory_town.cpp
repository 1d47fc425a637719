/*
 * Drives the victory screen's town panels after a surrender, and the capture of the town that
 * follows. The Booty panel fills a loot report once, when it opens. The Destroy panel runs each of
 * four table-driven deeds at most once, keeping counts and done flags in gVictory. The Occupy
 * panel lists the fleet's non-captain pirate officers four rows at a time and lets the player pick
 * one and appoint him, which withdraws the Torture and Destroy buttons and befriends the guard
 * ships. Pillage_CaptureTown later reads these gVictory flags to remove the guard ships, record
 * the deposed governor and either install the chosen officer or set an audience date.
 */
#include "battle/victory_town.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <initializer_list>
#include <limits>
#include <string>
#include <string_view>

#include "battle/landing_deploy.h"
#include "battle/salvage_window.h"
#include "battle/victory_state.h"
#include "economy/deposed_governors.h"
#include "economy/npc_fields.h"
#include "economy/town_intel.h"
#include "economy/year_records.h"
#include "engine/core/flags.h"
#include "engine/core/random.h"
#include "engine/gfx/sprite_bank.h"
#include "engine/ui/ui_element.h"
#include "engine/ui/ui_input.h"
#include "engine/ui/ui_windows.h"
#include "runtime/campaign.h"
#include "runtime/campaign_lists.h"
#include "runtime/campaign_screen.h"
#include "runtime/clock.h"
#include "runtime/land_records.h"
#include "runtime/screen_table.h"
#include "runtime/town_scene_state.h"
#include "runtime/towns.h"
#include "ships/fleet_type.h"
#include "ships/land_terms.h"
#include "ships/message_box.h"
#include "ships/people_aboard.h"
#include "ships/ship_object.h"
#include "ships/town_sack.h"

namespace {
enum BootyElement : int32_t { BOOTY_TITLE = 1, BOOTY_REPORT = 503 };
enum DestroyElement : int32_t { DESTROY_RAZE_ALL = 305, DESTROY_RAZE_ALL_TEXT = 310, DESTROY_TITLE = 316 };
// Element ids of the Occupy panel; per-row ids run on from the FIRST_ROW values. Rows are
// 203..206, names 209..212 and numbers 240..243. A skill is at 213 + 5*row + column, so row 3's
// last skill is 232, and the seven labels then fill 233..239.
enum OccupyElement : int32_t {
    OCCUPY_PORTRAIT = 201,
    OCCUPY_SCROLL_UP = 202,
    OCCUPY_FIRST_ROW = 203,
    OCCUPY_SCROLL_DOWN = 207,
    OCCUPY_NAME = 208,
    OCCUPY_FIRST_ROW_NAME = 209,
    OCCUPY_FIRST_ROW_SKILL = 213,
    OCCUPY_FIRST_LABEL = 233,
    OCCUPY_FIRST_ROW_NUMBER = 240,
    OCCUPY_APPOINT = 266,
};
// Candidate rows visible at once; each scroll step moves candidateScroll by one.
constexpr int32_t kShownRows = 4;
constexpr int32_t kSkillsPerRow = 5;
// "RightSide"'s buttons of the torture and destroy panels.
constexpr int32_t kRightSideTorture = 12;
constexpr int32_t kRightSideDestroy = 13;
constexpr uint8_t kFriendlyAttitude = 5;
constexpr int8_t kDeposedDisposition = -10;
constexpr int8_t kAppointedDisposition = 10;
constexpr int8_t kAppointedAttitude = 5;
constexpr uint8_t kPirateGovernorKind = 8;
// Days between the capture date and the kept governor's receiveFrom date when no officer is
// appointed.
constexpr uint32_t kAudienceDelayDays = 28;
// Skills as a person stores them: navigation, gunnery, combat, loyalty, authority.
enum Skill : size_t { SKILL_NAVIGATION, SKILL_GUNNERY, SKILL_COMBAT, SKILL_LOYALTY, SKILL_AUTHORITY };
// A candidate row shows gunnery, authority, combat, navigation and loyalty.
constexpr std::array<Skill, kSkillsPerRow> kRowSkills = {SKILL_GUNNERY, SKILL_AUTHORITY, SKILL_COMBAT, SKILL_NAVIGATION,
                                                         SKILL_LOYALTY};
// The first two strings are the prompt; the other five head the skill columns in kRowSkills order.
// All seven are written to OCCUPY_FIRST_LABEL onward.
constexpr std::array<const char*, 7> kOccupyLabels = {"Qui souhaitez-vous nommer",
                                                      "gouverneur de cette ville ?",
                                                      "Canonnage",
                                                      "Autorite",
                                                      "Combat",
                                                      "Navigation",
                                                      "Loyauté"};

// One destroy action: its button, the element that shows its label or result, the words, the
// land battle's deed and what the deed leaves behind.
struct DestroyRow {
    int32_t button;
    int32_t text;
    const char* label;
    const char* result;
    // deed returns the count that the result text shows; after then applies the lasting effect on
    // live counts or the town record.
    int32_t (*deed)();
    void (*after)(int32_t town);
};

int32_t RazeBuildings() { return Bldg_RazeTown(); }

// Sets the land battle's live count of each given unit kind to zero, so those kinds count as gone
// after a deed.
void ZeroLive(std::initializer_list<uint8_t> kinds) {
    for (uint8_t kind : kinds) gLandBattle.liveCounts[kind] = 0;
}

void AfterBuildings(int32_t town) { gTowns[static_cast<size_t>(town)].buildingsDestroyed = 1; }
void AfterSoldiers(int32_t) { ZeroLive({kUnitSoldierRegular}); }
void AfterMilitia(int32_t) {
    // The governor falls with the militia: he can be neither pressed nor left in office.
    if (gLandBattle.liveCounts[kUnitGovernor] > 0) gVictory.governorGone = 1;
    ZeroLive({kUnitGovernor, kUnitCivilianMan});
}
// Besides zeroing the five civilian kinds, marks the town record as having had its civilians
// killed.
void AfterCivilians(int32_t town) {
    ZeroLive({kUnitCivilianWoman, kUnitCivilianPeasant, kUnitCivilianBoy, kUnitCivilianGirl, kUnitCivilianPriest});
    gTowns[static_cast<size_t>(town)].civiliansKilled = 1;
}

// Indexed by action 0..3, the same index used for gVictory.destroyCounts and destroyDone; buttons
// 301..304 pair with texts 306..309.
constexpr std::array<DestroyRow, 4> kDestroyRows = {{
    {301, 306, "Détruire tous les bâtiments", "Bâtiments détruits", RazeBuildings, AfterBuildings},
    {302, 307, "Tuer les soldats", "Soldats abattus", Unit_KillSoldiers, AfterSoldiers},
    {303, 308, "Tuer les miliciens", "Miliciens tués", Unit_KillMilitia, AfterMilitia},
    {304, 309, "Assassiner les civils", "Civils assassinés", Unit_KillCivilians, AfterCivilians},
}};

// Result line of a done action; for example, a count of 12 for action 1 gives "12 Soldats
// abattus".
std::string DestroyResult(size_t action) {
    return std::to_string(gVictory.destroyCounts[action]) + " " + kDestroyRows[action].result;
}

// Runs the deed and stores its count clamped to 0..65535, so a negative or huge count cannot wrap
// the 16-bit counter (70000 is stored as 65535). It then applies the after-effect, marks the
// action done and shows the result. Callers check destroyDone first, so each deed runs once.
void RunDestroy(UiWindow* panel, size_t action, int32_t town) {
    const DestroyRow& row = kDestroyRows[action];
    const int32_t count = row.deed();
    gVictory.destroyCounts[action] =
        static_cast<uint16_t>(std::clamp<int32_t>(count, 0, std::numeric_limits<uint16_t>::max()));
    row.after(town);
    gVictory.destroyDone[action] = 1;
    Salvage_SetText(panel, row.text, DestroyResult(action));
}

// Returns at once when the town is already razed, so a second press changes nothing; otherwise it
// runs every deed not yet done, in table order.
void RazeWholeTown(UiWindow* panel, int32_t town) {
    if (gVictory.townRazed) return;
    for (size_t action = 0; action < kDestroyRows.size(); ++action) {
        if (!gVictory.destroyDone[action]) RunDestroy(panel, action, town);
        // Also rewrites the texts of actions done earlier, so all four show their counts.
        Salvage_SetText(panel, kDestroyRows[action].text, DestroyResult(action));
    }
    Salvage_SetText(panel, DESTROY_RAZE_ALL_TEXT, "Ville entière détruite");
    gVictory.townRazed = 1;
}

// Each action shows its result if done and its label otherwise, so reopening the panel keeps the
// earlier results.
void OpenDestroy(UiWindow* panel) {
    Salvage_SetText(panel, DESTROY_TITLE, "Que voulez-vous détruire ?");
    for (size_t action = 0; action < kDestroyRows.size(); ++action) {
        const DestroyRow& row = kDestroyRows[action];
        Salvage_SetText(panel, row.text, gVictory.destroyDone[action] ? DestroyResult(action) : row.label);
    }
    Salvage_SetText(panel, DESTROY_RAZE_ALL_TEXT,
                    gVictory.townRazed ? "Ville entière détruite" : "Raser intégralement la ville");
}

// An event without an element yields 0, which matches no button id.
int32_t ElementId(const UiEvent* event) { return event->element ? event->element->id : 0; }

// Null for an index outside both candidateCount and kCandidateMax, for a reference that no longer
// resolves, or for an object that is not a land unit.
LandUnit* Candidate(int32_t index) {
    if (index < 0 || index >= std::min<int32_t>(gVictory.candidateCount, kCandidateMax)) return nullptr;
    WorldObject* object = Obj_Resolve(gVictory.candidates[static_cast<size_t>(index)]);
    return object && object->type == OBJ_LAND_UNIT ? Land_AsUnit(object) : nullptr;
}

// The candidate's portrait centred in the element; nothing when the bank is missing or has no
// such entry.
void ShowPortrait(UiWindow* panel, int32_t id, const LandUnit* candidate) {
    UiElement* element = Ui_FindWindowElement(panel, id);
    if (!element) return;
    SpriteBank* bank = Battle_OfficerPortraits();
    if (candidate && bank && candidate->portrait < bank->entries.size()) {
        Ui_SetImageKinds(element, IMG_SPRITE);
        Ui_SetSprite(element, {bank, candidate->portrait, 0});
        element->flags |= EF_CENTRE_X | EF_CENTRE_Y;
        return;
    }
    Ui_SetImageKinds(element, IMG_NONE);
    Ui_ClearImages(element);
}

// Names and the loot report go through here as stored bytes; string literals go through
// Salvage_SetText.
void SetRaw(UiWindow* panel, int32_t id, const char* cp1252) { MessageBox_SetText(panel, id, cp1252); }

// Overwrites the four visible row names with a space; done after an appointment and on reopening
// once one was made.
void BlankRowNames(UiWindow* panel) {
    for (int32_t k = 0; k < kShownRows; ++k) SetRaw(panel, OCCUPY_FIRST_ROW_NAME + k, " ");
}

// Loads each candidate's portrait entry before the rows are drawn; a portrait index beyond the
// bank is skipped.
void LoadCandidatePortraits() {
    SpriteBank* bank = Battle_OfficerPortraits();
    if (!bank) return;
    for (int32_t i = 0; i < gVictory.candidateCount; ++i) {
        const LandUnit* candidate = Candidate(i);
        if (candidate && candidate->portrait < bank->entries.size())
            Sprite_LoadEntry(&bank->entries[candidate->portrait]);
    }
}

// Does nothing while the logbook is open. Otherwise it clears the scroll, the count and the pick,
// so Appoint needs a fresh pick after reopening. It then rebuilds the list and writes the labels,
// and loads portraits before the rows are drawn.
void OpenOccupy(UiWindow* panel) {
    if (Flags_Any(FLAG_LOGBOOK_OPEN)) return;
    gVictory.candidateScroll = 0;
    gVictory.candidateCount = 0;
    gVictory.candidatePicked = 0;
    Pillage_ListGovernorCandidates();
    for (size_t i = 0; i < kOccupyLabels.size(); ++i)
        Salvage_SetText(panel, OCCUPY_FIRST_LABEL + static_cast<int32_t>(i), kOccupyLabels[i]);
    LoadCandidatePortraits();
    Pillage_ShowCandidates(panel);
    if (gVictory.governorAppointed) BlankRowNames(panel);
}

// The town's guard ships turn friendly at once.
void BefriendGuardShips(int32_t town) {
    // Walks the ship list, skipping destroyed ships, ships outside guard fleets and guards of
    // other towns.
    for (WorldObject* object = gObjectTypes[OBJ_SHIP].first; object; object = object->nextOfType) {
        ShipObject* ship = Ship_From(object);
        if ((object->flags & OF_DESTROYED) || ship->fleetType != FLEET_GUARD || ship->homeTown != town) continue;
        ship->attitude = kFriendlyAttitude;
        Npc_SetStanding(ship, 0);
        Npc_SetStandingChange(ship, 0);
    }
}

// Nothing happens when the element is not found in RightSide.
void HideRightSideButton(int32_t id) {
    if (UiElement* element = Ui_FindWindowElement(gVictoryWindows[VW_RIGHT_SIDE], id)) Ui_HideElement(element);
}

// Ignored until a row has been picked. It sets the appointed flag that Pillage_CaptureTown reads,
// withdraws Torture and Destroy both in gVictory and on RightSide, and makes the town's guard
// ships friendly at once.
void Appoint(UiWindow* panel) {
    if (!gVictory.candidatePicked) return;
    gVictory.governorAppointed = 1;
    gPrizeCourtHeld = 1;
    BlankRowNames(panel);
    gVictory.tortureAvailable = 0;
    gVictory.destroyAvailable = 0;
    HideRightSideButton(kRightSideTorture);
    HideRightSideButton(kRightSideDestroy);
    if (Pillage_TownIndex() >= 0) BefriendGuardShips(Pillage_TownIndex());
}

// The row is relative to the scroll: scroll 2 and row 1 pick candidate 3. An empty row is ignored
// and leaves any earlier pick in place.
void PickRow(UiWindow* panel, int32_t row) {
    const int32_t index = gVictory.candidateScroll + row;
    if (!Candidate(index)) return;
    Pillage_ShowCandidate(panel, index);
    gVictory.chosenCandidate = static_cast<uint16_t>(index);
    gVictory.candidatePicked = 1;
}

// Scrolling down is allowed while scroll < count - 4. With 6 candidates the scroll stops at 2,
// showing candidates 2..5; with fewer than 4 candidates the list never scrolls.
void PressOccupy(UiWindow* panel, int32_t id) {
    if (id == OCCUPY_SCROLL_UP && gVictory.candidateScroll > 0) {
        --gVictory.candidateScroll;
        Pillage_ShowCandidates(panel);
    } else if (id == OCCUPY_SCROLL_DOWN && gVictory.candidateCount >= kShownRows &&
               gVictory.candidateScroll < gVictory.candidateCount - kShownRows) {
        ++gVictory.candidateScroll;
        Pillage_ShowCandidates(panel);
    } else if (id >= OCCUPY_FIRST_ROW && id < OCCUPY_FIRST_ROW + kShownRows) {
        PickRow(panel, id - OCCUPY_FIRST_ROW);
    } else if (id == OCCUPY_APPOINT) {
        Appoint(panel);
    }
}

// next is read before Obj_Destroy, so the walk does not rely on the destroyed object's link.
void DestroyGuardShips(int32_t town) {
    WorldObject* object = gObjectTypes[OBJ_SHIP].first;
    while (object) {
        WorldObject* next = object->nextOfType;
        const ShipObject* ship = Ship_From(object);
        if (!(object->flags & OF_DESTROYED) && ship->fleetType == FLEET_GUARD && ship->homeTown == town)
            Obj_Destroy(object);
        object = next;
    }
}

// Sets the governor's receiveFrom to the date that Clock_DaysLater gives 28 days after today.
void SetAudienceDate(GovernorYearRecord& governor) {
    const CampaignDate date = Clock_DaysLater(gDate, kAudienceDelayDays);
    governor.receiveFrom.year = date.year;
    governor.receiveFrom.month = date.month;
    governor.receiveFrom.day = date.day;
}

// The player's officer takes the town: its nation, its attitude and his term of office.
void InstallOfficer(int32_t town, GovernorYearRecord& governor, LandUnit* officer) {
    TownRecord& record = gTowns[static_cast<size_t>(town)];
    // Copies the whole name field and forces a terminator, so a name that fills the buffer loses
    // its last character.
    std::memcpy(governor.name, officer->name, sizeof governor.name);
    governor.name[sizeof governor.name - 1] = '\0';
    Town_RefreshIntel(static_cast<uint32_t>(town));
    // A letter counts only when the count is positive and the list pointer is set.
    const bool hasLetter = gCampaign.letterCount > 0 && gCampaign.letters;
    // Under a letter the kind is a random 0..4; otherwise it is kPirateGovernorKind.
    governor.kind = hasLetter ? static_cast<uint8_t>(Rand_Next() % 5) : kPirateGovernorKind;
    // Under a letter of marque the town goes to the nation of the first letter, else to the pirates.
    const uint8_t nation = hasLetter ? gCampaign.letters->nation : static_cast<uint8_t>(kNationPirate);
    governor.nation = static_cast<int8_t>(nation);
    record.nation = nation;
    record.intel.nation = nation;
    record.attitudeBase = kAppointedAttitude;
    record.attitudeAdjust = 0;
    governor.leader = 0;
    governor.disposition = kAppointedDisposition;
    // The term is a random 0..7 plus authority and combat, capped at 127. For example, a roll of 3
    // with authority 4 and combat 5 gives 12.
    const int32_t term = Rand_Next() % 8 + officer->skills[SKILL_AUTHORITY] + officer->skills[SKILL_COMBAT];
    governor.term = static_cast<int8_t>(std::min<int32_t>(term, std::numeric_limits<int8_t>::max()));
    governor.flags |= kGovernorKeepsNation;
    // The officer is taken off his ship and his object is destroyed, so his candidate reference
    // stops resolving.
    WorldObject* object = &officer->carried.header;
    Ship_RemovePerson(object);
    Obj_Destroy(object);
}
}  // namespace

// Accepts gLoadedTown only in 0..kCaribbeanTownCount-1; any other value maps to -1.
int32_t Pillage_TownIndex() {
    const int32_t town = gLoadedTown;
    return town >= 0 && town < kCaribbeanTownCount ? town : -1;
}

// Uses the slot that Econ_YearSlot gives for the current year in the town's row of gGovernorYears.
GovernorYearRecord* Pillage_TownGovernor() {
    const int32_t town = Pillage_TownIndex();
    if (town < 0) return nullptr;
    return &gGovernorYears[static_cast<size_t>(town)][static_cast<size_t>(Econ_YearSlot(gDate.year))];
}

// Acts only on opening: Land_BuildLootReport fills gDialogText, which is then shown as raw bytes.
// Other events return 0.
int Pillage_BootyHandler(UiEvent* event) {
    if (event->code != UIEV_OPENED) return 0;
    Salvage_SetText(event->window, BOOTY_TITLE, "La ville s'est rendue.");
    Land_BuildLootReport();
    SetRaw(event->window, BOOTY_REPORT, gDialogText.data());
    return 1;
}

// Opening only redraws the texts, and activations need a valid town. Raze-all runs the remaining
// deeds. A deed button runs its deed only if it is not done, yet still reports the event handled
// when it is done.
int Pillage_DestroyHandler(UiEvent* event) {
    if (event->code == UIEV_OPENED) {
        OpenDestroy(event->window);
        return 1;
    }
    const int32_t town = Pillage_TownIndex();
    if (event->code != UIEV_ACTIVATED || town < 0) return 0;
    const int32_t id = ElementId(event);
    if (id == DESTROY_RAZE_ALL) {
        RazeWholeTown(event->window, town);
        return 1;
    }
    for (size_t action = 0; action < kDestroyRows.size(); ++action) {
        if (kDestroyRows[action].button != id) continue;
        if (!gVictory.destroyDone[action]) RunDestroy(event->window, action, town);
        return 1;
    }
    return 0;
}

// After an appointment, activations are still reported handled but no longer scroll, pick or
// appoint.
int Pillage_OccupyHandler(UiEvent* event) {
    if (event->code == UIEV_OPENED) {
        OpenOccupy(event->window);
        return 1;
    }
    if (event->code != UIEV_ACTIVATED) return 0;
    if (!gVictory.governorAppointed) PressOccupy(event->window, ElementId(event));
    return 1;
}

// Refills the list from scratch with pirate officers and captains that lack PF_CAPTAIN, from every
// ship in the live flagship's fleet, up to kCandidateMax. A missing flagship, or one that is not a
// ship, leaves the list empty.
void Pillage_ListGovernorCandidates() {
    gVictory.candidateCount = 0;
    gVictory.candidates.fill(ObjRef{});
    WorldObject* flagship = Camp_LiveFlagship();
    if (!flagship || flagship->type != OBJ_SHIP) return;
    Salvage_ForEachFleetShip(Ship_From(flagship), [](ShipObject* ship) {
        WorldObject* person = ship->people;
        // Visits at most ship->officers people along the carrier chain, counting non-candidates
        // too. A person without carriable links ends the walk.
        for (int32_t i = 0; i < ship->officers && person; ++i) {
            const LandUnit* unit = person->type == OBJ_LAND_UNIT ? Land_AsUnit(person) : nullptr;
            const bool officer = unit && (unit->kind == kUnitPirateOfficer || unit->kind == kUnitPirateCaptain);
            if (officer && !(person->flags & PF_CAPTAIN) && gVictory.candidateCount < kCandidateMax)
                gVictory.candidates[gVictory.candidateCount++] = Obj_MakeRef(person);
            const CarriableObject* links = Obj_CarriableLinks(person);
            person = links ? links->nextInCarrier : nullptr;
        }
    });
}

// For each of the four rows the index is scroll + row. Past the end the portrait is cleared and
// the row's texts are left as they were. Numbers are shown from 1 and only when the portrait bank
// exists.
void Pillage_ShowCandidates(UiWindow* panel) {
    for (int32_t k = 0; k < kShownRows; ++k) {
        const int32_t index = gVictory.candidateScroll + k;
        const LandUnit* candidate = Candidate(index);
        ShowPortrait(panel, OCCUPY_FIRST_ROW + k, candidate);
        if (!candidate) continue;
        if (Battle_OfficerPortraits()) Salvage_SetText(panel, OCCUPY_FIRST_ROW_NUMBER + k, std::to_string(index + 1));
        SetRaw(panel, OCCUPY_FIRST_ROW_NAME + k, candidate->name);
        for (int32_t s = 0; s < kSkillsPerRow; ++s) {
            const int32_t id = OCCUPY_FIRST_ROW_SKILL + kSkillsPerRow * k + s;
            Salvage_SetText(panel, id, std::to_string(candidate->skills[kRowSkills[static_cast<size_t>(s)]]));
        }
    }
}

// Shows the picked candidate large; a stale index clears the portrait and blanks the name.
void Pillage_ShowCandidate(UiWindow* panel, int32_t index) {
    const LandUnit* candidate = Candidate(index);
    ShowPortrait(panel, OCCUPY_PORTRAIT, candidate);
    SetRaw(panel, OCCUPY_NAME, candidate ? candidate->name : " ");
}

// Needs a surrender and a governor record, and always removes the guard ships. The governor is
// recorded as deposed if he fell or was replaced. A new governor is announced only when he fell
// and no officer was appointed.
void Pillage_CaptureTown() {
    const int32_t town = Pillage_TownIndex();
    GovernorYearRecord* governor = Pillage_TownGovernor();
    if (!gTownSurrendered || !governor) return;
    DestroyGuardShips(town);
    // Set before the branches; InstallOfficer overwrites it with kAppointedDisposition when an
    // officer takes over.
    governor->disposition = kDeposedDisposition;
    if (gVictory.governorGone || gVictory.governorAppointed)
        Gov_RecordDeposed(std::string_view(governor->name, strnlen(governor->name, sizeof governor->name)));
    if (gVictory.governorGone && !gVictory.governorAppointed && gScreenSeams.newGovernor)
        gScreenSeams.newGovernor(static_cast<uint8_t>(town), static_cast<uint8_t>(governor->nation));
    if (!gVictory.governorAppointed) {
        SetAudienceDate(*governor);
        return;
    }
    // Without an appointment the governor only gets an audience date. With one, the chosen officer
    // takes over provided his reference still resolves.
    if (LandUnit* officer = Candidate(gVictory.chosenCandidate)) InstallOfficer(town, *governor, officer);
}
