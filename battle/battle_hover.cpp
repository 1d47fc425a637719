/*
 * Turns the object under the mouse into what the battle screen shows for it. Battle_HoverText
 * picks a text by object type, and units, buildings and ships each have their own helper and
 * table. Battle_ShowHoverInfo runs once a step and first closes ShipInfo. It then keeps the view
 * silent while a command window is open, clears the tooltip when nothing is picked, opens ShipInfo
 * for an enemy ship a fleet captain can judge, or else shows the hover text as a tooltip. Texts
 * from the tables are converted to Windows-1252; names read from objects are copied as stored.
 */
#include "battle/battle_hover.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "battle/battle_windows.h"
#include "engine/core/text.h"
#include "engine/gfx/math.h"
#include "engine/ui/ui_element.h"
#include "engine/ui/ui_input.h"
#include "engine/ui/ui_tooltip.h"
#include "engine/ui/ui_windows.h"
#include "runtime/campaign.h"
#include "runtime/land_records.h"
#include "runtime/mission.h"
#include "runtime/object_ref.h"
#include "runtime/render_list.h"
#include "runtime/town_scene_state.h"
#include "ships/ai_groups.h"
#include "ships/people_aboard.h"
#include "ships/ship_object.h"

namespace {
constexpr int32_t kHoverTooltipFont = 2;
constexpr int32_t kCastleType = 9;
constexpr uint32_t kFirstQuayType = 178;
constexpr uint32_t kLastQuayType = 186;
constexpr int32_t kJudgeDistanceShift = 11;
constexpr size_t kJudgeSkill = 1;
constexpr uint8_t kFirstWeapon = 21;

// Indexed by unit kind minus one: kind 1 reads "Soldat" and kind 20 reads "Baril de poudre".
constexpr std::array<const char*, 20> kUnitKindNames = {"Soldat",           "Soldat officier",
                                                        "Gentilhomme",      "Paysan",
                                                        "Noble dame",       "Paysanne",
                                                        "Garçon",           "Fille",
                                                        "Prêtre",           "Indigène",
                                                        "Prisonnier civil", "Passager civil",
                                                        "Pirate",           "Pirate en activité",
                                                        "Pirate vétéran",   "Officier",
                                                        "Capitaine",        "Canon",
                                                        "Mortier",          "Baril de poudre"};
// Indexed by weapon minus kFirstWeapon: weapon 26 gives index 5, "Pistolet".
constexpr std::array<const char*, 10> kWeaponNames = {"Grenade",  "Arc",      "Arbalète",     "Canon",   "Coutelas",
                                                      "Pistolet", "Mousquet", "Poudre noire", "Mortier", "Lance"};

std::string KindName(uint8_t kind) {
    // Kind 0, and any kind past the table's end, has no name and gives an empty text.
    if (kind < 1 || kind > kUnitKindNames.size()) return {};
    return Text_ToCp1252(kUnitKindNames[kind - 1u]);
}

std::string OwnNameOrKind(const LandUnit* unit) {
    // The name may fill its array with no terminator, so its length is bounded by the array's
    // size. An empty name falls back to the kind's name.
    return unit->name[0] ? std::string(unit->name, strnlen(unit->name, sizeof unit->name)) : KindName(unit->kind);
}

std::string UnitText(const WorldObject* object) {
    const LandUnit* unit = Land_AsUnit(object);
    // The mission's target shows its own name, or its kind's name, before any kind rule applies.
    if (object == Obj_Resolve(gCampaign.mission.target)) return OwnNameOrKind(unit);
    switch (unit->kind) {
        case 1:
        case 2:
        case 10:
        case 13:
            // Kinds 1, 2, 10 and 13 show their weapon's name instead of a person's; a weapon
            // outside 21 to 30 shows nothing.
            if (unit->weapon < kFirstWeapon || unit->weapon >= kFirstWeapon + kWeaponNames.size()) return {};
            return Text_ToCp1252(kWeaponNames[unit->weapon - kFirstWeapon]);
        case 3:
        case 16:
        case 17: return OwnNameOrKind(unit);
        case 11:
        case 12:
        case 14:
        case 15: return {};
        // Any other kind shows its kind's name, or nothing when the kind lies outside the table.
        default: return KindName(unit->kind);
    }
}

// The names the player reads, by runs of building types; types without a file of their own
// (crop clumps, statues, rocks, bushes and trees) have none.
struct BuildingLabel {
    uint32_t first;
    uint32_t last;
    const char* name;
};
// Ranges are inclusive and searched in order, so the first range holding a type names it. Types in
// no range, such as 30 to 33 or 104 to 158, get no name.
constexpr BuildingLabel kBuildingLabels[] = {
    {0, 0, "Grange"},
    {1, 1, "Caserne"},
    {2, 4, "Hutte"},
    {5, 5, "Eglise"},
    {6, 6, "Magasin"},
    {7, 7, "Prison"},
    {8, 8, "Ferme"},
    {10, 10, "Cale sèche"},
    {11, 11, "Tour à signaux"},
    {12, 14, "Maison"},
    {15, 15, "Taverne"},
    {16, 16, "Trésor"},
    {17, 17, "Moulin à mules"},
    {18, 18, "Cabane d'ouvriers"},
    {19, 19, "Hangar à bois"},
    {20, 20, "Chantier naval"},
    {21, 21, "Moulin à eau"},
    {22, 22, "Champ de coton"},
    {23, 23, "Champ de canne"},
    {24, 24, "Champ de tabac"},
    {25, 25, "Cacaoyère"},
    {26, 26, "Saline"},
    {27, 28, "Tour"},
    {29, 29, "Rempart"},
    {34, 34, "Ecurie"},
    {35, 35, "Maison"},
    {36, 36, "Moulin à vent"},
    {37, 38, "Porte"},
    {39, 39, "Entrepôt"},
    {40, 40, "Ancre"},
    {41, 41, "Epave de barque"},
    {42, 42, "Caisse"},
    {43, 43, "Charrette"},
    {44, 44, "Briques"},
    {45, 47, "Rempart"},
    {48, 48, "Tour"},
    {49, 55, "Rempart"},
    {56, 56, "Caisses"},
    {57, 57, "Potence"},
    {58, 59, "Tonneau"},
    {60, 60, "Charrue"},
    {61, 61, "Echelle"},
    {62, 63, "Bois"},
    {64, 64, "Table"},
    {65, 65, "Baril de poudre"},
    {67, 67, "Pilori"},
    {68, 68, "Outils"},
    {69, 69, "Etal"},
    {70, 71, "Casier à homards"},
    {72, 72, "Rempart"},
    {73, 73, "Mât de pavillon"},
    {74, 86, "Mur du port"},
    {87, 88, "Trésor"},
    {89, 89, "Coffre"},
    {90, 90, "Potence"},
    {91, 91, "Gibet"},
    {92, 92, "Lac"},
    {93, 93, "Caisse"},
    {94, 94, "Mare"},
    {95, 95, "Bassin"},
    {96, 96, "Barque"},
    {100, 100, "Porte"},
    {101, 101, "Mur"},
    {102, 102, "Puits"},
    {103, 103, "Epave"},
    {159, 160, "Arbre"},
    {161, 161, "Charrette brisée"},
    {162, 177, "Pont"},
};

// A linear scan: type 13, for example, falls in {12, 14} and reads "Maison".
const char* BuildingLabelOf(uint32_t type) {
    for (const BuildingLabel& label : kBuildingLabels)
        if (type >= label.first && type <= label.last) return label.name;
    return nullptr;
}

std::string BuildingText(const WorldObject* object) {
    // The key building reads "Gouverneur" whatever its type, because this test comes before any
    // type test.
    if (object == Obj_Resolve(gLandBattle.keyBuilding)) return "Gouverneur";
    const uint32_t type = Land_AsBuilding(object)->buildingType;
    if (type == kCastleType) return Text_ToCp1252("Château");
    // Types 178 to 186 all read "Quai" without a table search. This text and "Gouverneur" are
    // plain ASCII and are returned unconverted.
    if (type >= kFirstQuayType && type <= kLastQuayType) return "Quai";
    const char* name = BuildingLabelOf(type);
    // A type with no label yields an empty text, which ShowTooltip skips.
    return name ? Text_ToCp1252(name) : "";
}

std::string ShipText(const WorldObject* object) {
    const ShipObject* ship = reinterpret_cast<const ShipObject*>(object);
    // Bounded by the array's size in case the name fills it with no terminator.
    return std::string(ship->name.data(), strnlen(ship->name.data(), ship->name.size()));
}

// A captain of the fleet judges an enemy ship when his skill reaches as far as it lies off.
bool CaptainJudges(ShipObject* ship) {
    WorldObject* flagship = Camp_LiveFlagship();
    // Only ships of class CLASS_SLOOP or below can be judged, and only when they are off the
    // player's side and are not the flagship itself.
    if (ship->shipClass > CLASS_SLOOP || ship->header.side == kSidePlayer || &ship->header == flagship) return false;
    if (!flagship || flagship->type != OBJ_SHIP) return false;
    // The judging captain is the one aboard the fleet member lying nearest the target.
    ShipObject* member = Fleet_PickNearestMember(Ship_From(flagship), ship->header.x, ship->header.y, nullptr);
    WorldObject* captain = member ? Ship_FindCaptain(member) : nullptr;
    if (!captain) return false;
    const int32_t distance = Math_ApproxDistance(member->header.x, member->header.y, ship->header.x, ship->header.y);
    // The shift divides the distance by 2048. At distance 10240 the captain needs at least 5 in
    // skill slot kJudgeSkill. A member with no captain aboard judges nothing.
    return Land_AsUnit(captain)->skills[kJudgeSkill] >= (distance >> kJudgeDistanceShift);
}

void ShowTooltip(const std::string& text) {
    // An empty text shows nothing and leaves any tooltip already up untouched.
    if (!text.empty()) Ui_ShowTooltip(text.c_str(), 0, SpriteRef{}, kHoverTooltipFont);
}
}  // namespace

std::string Battle_HoverText(const WorldObject* object) {
    // A null object shows nothing.
    if (!object) return {};
    switch (object->type) {
        case OBJ_SHIP: return ShipText(object);
        case OBJ_LAND_UNIT: return UnitText(object);
        case OBJ_BUILDING: return BuildingText(object);
        case OBJ_BEACON:
            // Only a beacon of the treasure-chest kind has a text; every other beacon gives an
            // empty one.
            return Land_AsBeacon(object)->kind == kBeaconTreasureChest ? Text_ToCp1252("Coffre à trésor") : "";
        case OBJ_MISSION_PERSON: {
            const auto* person = reinterpret_cast<const MissionPerson*>(object);
            return std::string(person->name, strnlen(person->name, sizeof person->name));
        }
        default: return {};
    }
}

void Battle_ShowHoverInfo() {
    UiWindow* info = gBattleWindows[BW_SHIP_INFO];
    // ShipInfo is closed on every call, so it stays up only while each step opens it again.
    if (info) Ui_CloseWindow(info);
    UiWindow* screen = gBattleWindows[BW_SCREEN];
    // Away from the root window nothing more happens, so the tooltips of other windows are left as
    // they are.
    if (!screen || gUiMouseWindow != screen) return;
    WorldObject* picked = gPickedObject;
    // The command windows open where the view's tooltip stands: while one is open the view names
    // nothing, so that no tooltip hides its buttons.
    if (Battle_CommandWindowOpen()) {
        // The tooltip is closed only when it holds text.
        if (gTooltipText[0] != '\0') Ui_CloseTooltip();
        return;
    }
    if (!picked) {
        // Only the world view's tooltip is cleared, so the tooltip of a root-window button under
        // the mouse survives an empty pick.
        if (gUiHotElement && gUiHotElement->id == kBattleViewElement) {
            Ui_CloseTooltip();
            gTooltipText[0] = '\0';
        }
        return;
    }
    if (picked->type == OBJ_SHIP && CaptainJudges(Ship_From(picked))) {
        // ShipInfo opens where the tooltip would stand and takes its place. With no ShipInfo
        // window, the tooltip is closed all the same.
        if (info) Ui_OpenWindow(info, PLACE_TOOLTIP);
        Ui_CloseTooltip();
        return;
    }
    ShowTooltip(Battle_HoverText(picked));
}
