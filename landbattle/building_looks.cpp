/*
 * Turns each building type and nation style into the path of its bank files once, at start-up, and
 * reads those banks only when needed. The first object of a look that Scene_LoadObjectLook handles
 * in a scene reads its sprite bank and the animation bank over it, and later objects of that look
 * reuse them. ChooseLook picks the type, style and facing, and Scene_LookStyle falls back to style
 * 0 when that style has no look. A building then gets its look index and the animation that index
 * selects. The banks sit in static slots shared by every object until Scene_FreeLooks, which also
 * clears the read flags so the next scene reads them again.
 */
#include "landbattle/building_looks.h"

#include <array>
#include <cstddef>

#include "engine/gfx/anim_bank.h"
#include "engine/gfx/anim_player.h"
#include "engine/gfx/sprite_bank.h"
#include "runtime/building_types.h"
#include "runtime/land_records.h"
#include "runtime/town_scene_state.h"
#include "runtime/towns.h"
#include "runtime/world_object.h"
#include "ships/land_objects.h"

namespace {
constexpr const char* kLookFolder = "Graphics/Buildings/";
constexpr const char* kSharedFolder = "AllNations";
constexpr std::array<const char*, kLookStyleCount> kNationFolders = {"English", "French", "Spanish", "Dutch", "Danish"};
constexpr const char* kPowderBarrelPath = "Graphics/Buildings/Furniture/PowderBarrel";
// The flag pole flies the four nations' flags; every other nation flies the shared one.
constexpr int kFlagNations = 4;

// Types drawn in each nation's own look; every other type has one look, in style 0.
bool HasNationLooks(int type) {
    switch (type) {
        case 1:   // Barracks
        case 5:   // Church
        case 6:   // Magazine
        case 9:   // Governor
        case 11:  // SignalTower
        case 15:  // Tavern
        case kFlagPoleType: return true;
        default: return false;
    }
}

struct LookGroup {
    int first;
    int last;
    const char* name;
};
// The decorations named only as a group in the type table have one look each, numbered from 1.
constexpr LookGroup kLookGroups[] = {
    {30, 33, "Crops"}, {97, 99, "Statue"}, {104, 123, "Rock"}, {124, 136, "Bush"}, {137, 158, "Palm"},
};

// The type table's name comes first. Otherwise the group name is followed by the type's place in
// its range, so a type 105 with no table name gives "Rock2". The result is empty when neither
// applies, and MakeLookTable then leaves that row empty.
std::string LookName(int type) {
    if (const char* name = Land_BuildingTypeName(type)) return name;
    for (const LookGroup& group : kLookGroups)
        if (type >= group.first && type <= group.last) return group.name + std::to_string(type - group.first + 1);
    return {};
}

// One row per type, one column per nation style: "English/English_Church", "AllNations/Barn" or
// none. The flag pole's fifth column is the shared flag.
using LookTable = std::array<std::array<std::string, kLookStyleCount>, kBuildingTypeCount>;
// Types without nation looks fill only column 0. For the flag pole, style 4 uses the shared folder
// and drops the nation prefix, so style 4 gives Graphics/Buildings/AllNations/<name> while style 1
// gives Graphics/Buildings/French/French_<name>.
LookTable MakeLookTable() {
    LookTable table;
    for (int type = 0; type < kBuildingTypeCount; ++type) {
        const std::string name = LookName(type);
        if (name.empty()) continue;
        auto& row = table[static_cast<size_t>(type)];
        if (!HasNationLooks(type)) {
            row[0] = std::string(kLookFolder) + kSharedFolder + "/" + name;
            continue;
        }
        for (size_t style = 0; style < kLookStyleCount; ++style) {
            const bool shared = type == kFlagPoleType && style >= kFlagNations;
            const std::string folder = shared ? kSharedFolder : kNationFolders[style];
            row[style] = std::string(kLookFolder) + folder + "/" + (shared ? "" : folder + "_") + name;
        }
    }
    return table;
}
const LookTable kLookPaths = MakeLookTable();

// These slots are indexed [type][style] like the path table but sized by kLookTypeCount; each
// stays null until LoadLookBanks fills it.
struct LookSlots {
    std::array<std::array<SpriteBank*, kLookStyleCount>, kLookTypeCount> sprites{};
    std::array<std::array<AnimBank*, kLookStyleCount>, kLookTypeCount> anims{};
    // A look's banks are read with the scene's first object of the look; missing ones are not
    // looked for again for each of the scene's objects.
    std::array<std::array<bool, kLookStyleCount>, kLookTypeCount> read{};
};
LookSlots sLooks;

SpriteBank* sPowderBarrelSprites = nullptr;
AnimBank* sPowderBarrelAnims = nullptr;

struct LookChoice {
    int type;
    int style;
    int32_t facing;
};

// A town prop uses its layout type, its side as the style and its heading as the facing. A flag
// pole's style becomes the loaded town's nation when that is below 4, and 4, the shared flag,
// otherwise or when no valid town is loaded.
LookChoice ChooseLook(const WorldObject* object) {
    if (object->type == OBJ_TOWN_PROP) return {Land_AsTownProp(object)->layoutType, object->side, object->heading};
    const Building* building = Land_AsBuilding(object);
    LookChoice look{static_cast<int>(building->buildingType), building->style, building->facing};
    if (look.type == kFlagPoleType) {
        const bool townKnown = gLoadedTown >= 0 && gLoadedTown < kTownCount;
        const int nation = townKnown ? gTowns[static_cast<size_t>(gLoadedTown)].nation : kFlagNations;
        look.style = nation < kFlagNations ? nation : kFlagNations;
    }
    return look;
}

// The read flag is set before loading, so a look whose banks fail to load is not tried again for
// other objects and returns null. The sprite entries are loaded before the animation bank is built
// over them.
AnimBank* LoadLookBanks(int type, int style) {
    const size_t t = static_cast<size_t>(type);
    const size_t s = static_cast<size_t>(style);
    if (!sLooks.read[t][s]) {
        sLooks.read[t][s] = true;
        const std::string path = Scene_LookPath(type, style);
        sLooks.sprites[t][s] = Sprite_LoadBank(path + ".SpB", false);
        Sprite_LoadAllEntries(sLooks.sprites[t][s]);
        sLooks.anims[t][s] = Anim_LoadBank(path + ".AnB", sLooks.sprites[t][s]);
    }
    return sLooks.anims[t][s];
}
}  // namespace

std::string Scene_LookPath(int type, int style) {
    if (type < 0 || type >= kBuildingTypeCount || style < 0 || style >= kLookStyleCount) return {};
    return kLookPaths[static_cast<size_t>(type)][static_cast<size_t>(style)];
}

// Example: a type with only a shared look, asked for style 3, has an empty path there and so uses
// style 0.
int Scene_LookStyle(int type, int style) { return Scene_LookPath(type, style).empty() ? 0 : style; }

// Each animation bank is freed before the sprite bank it was built over, and a sprite bank's
// entries are released before the bank itself.
void Scene_FreeLooks() {
    for (size_t type = 0; type < kLookTypeCount; ++type) {
        for (size_t style = 0; style < kLookStyleCount; ++style) {
            Anim_FreeBankRef(&sLooks.anims[type][style]);
            if (sLooks.sprites[type][style]) Sprite_ReleaseAllEntries(sLooks.sprites[type][style]);
            Sprite_FreeBankRef(&sLooks.sprites[type][style]);
            sLooks.read[type][style] = false;
        }
    }
    Anim_FreeBankRef(&sPowderBarrelAnims);
    Sprite_FreeBankRef(&sPowderBarrelSprites);
}

AnimBank* Scene_LookBank(int type, int style) {
    if (type < 0 || type >= kLookTypeCount || style < 0 || style >= kLookStyleCount) return nullptr;
    return sLooks.anims[static_cast<size_t>(type)][static_cast<size_t>(style)];
}

// Each bank is loaded only while its pointer is null, but the sprite entries are loaded on every
// call.
void Scene_LoadPowderBarrel() {
    if (!sPowderBarrelSprites) sPowderBarrelSprites = Sprite_LoadBank(std::string(kPowderBarrelPath) + ".SpB", false);
    Sprite_LoadAllEntries(sPowderBarrelSprites);
    if (!sPowderBarrelAnims)
        sPowderBarrelAnims = Anim_LoadBank(std::string(kPowderBarrelPath) + ".AnB", sPowderBarrelSprites);
}

AnimBank* Scene_PowderBarrelBank() { return sPowderBarrelAnims; }

// Example: type 45 facing 0 gives 0 + 225 + 3 = 228; an unlisted type 40 facing 1 gives 1 + 200 +
// 24 = 225.
int16_t Scene_LookIndex(int type, int32_t facing) {
    int32_t offset = 24;
    switch (type) {
        case 45: offset = 3; break;
        case 46: offset = 8; break;
        case 47: offset = 13; break;
        case 54: offset = 18; break;
        case 55: offset = 23; break;
        default: break;
    }
    return static_cast<int16_t>(facing + type * 5 + offset);
}

// The listed look indexes play a fixed animation whatever the facing. Traced: type 45 facing 0 has
// look 228, so it plays animation 1.
int32_t Scene_LookAnimation(int16_t look, int32_t facing) {
    switch (look) {
        case 228:
        case 271: return 1;
        case 229:
        case 238:
        case 269:
        case 274:
        case 279:
        case 284:
        case 288:
        case 289: return 0;
        case 270: return 2;
        case 272: return 3;
        default: return facing;
    }
}

// A prop starts animation 0 and holds the frame numbered by its heading. A building stores its
// look index and starts the animation chosen from it.
void Scene_LoadObjectLook(WorldObject* object) {
    if (!object || (object->type != OBJ_BUILDING && object->type != OBJ_TOWN_PROP)) return;
    const LookChoice look = ChooseLook(object);
    if (look.type < 0 || look.type >= kLookTypeCount) return;
    AnimBank* bank = LoadLookBanks(look.type, Scene_LookStyle(look.type, look.style));
    if (object->type == OBJ_TOWN_PROP) {
        Anim_Start(object->anim, bank, 0);
        Anim_SetFrame(object->anim, bank, 0, look.facing);
        return;
    }
    Building* building = Land_AsBuilding(object);
    building->look = Scene_LookIndex(look.type, look.facing);
    Anim_Start(object->anim, bank, Scene_LookAnimation(building->look, look.facing));
}
