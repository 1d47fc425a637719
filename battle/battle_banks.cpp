/*
 * Builds the battle screen's sprite and animation bank tables from one list of folders and names,
 * loads and frees them, and hands the loaded banks to the runtime and the ships' art. MakePaths
 * turns the lists into path strings once, at start-up. The three exported tables keep c_str
 * pointers into those strings and pointers into the static slot arrays, which the engine's loaders
 * fill. SpriteSlotOfAnimRow binds each animation row to a sprite slot. A lower-case path index
 * lets the runtime find an animation bank by name. Battle_LoadBanks must run before any hook or
 * art pointer is read, and Battle_FreeBanks clears them all again.
 */
#include "battle/battle_banks.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "runtime/world_hooks.h"
#include "ships/battle_ship_art.h"

namespace {
// One folder and its bank names, in row order. Each name gives one sprite path and one animation
// path with the same base name.
struct BankFolder {
    const char* folder;
    std::vector<const char*> names;
};

// The town battle's people, then its weapons, chest, icons and building effects, then the
// screen's own banks: one sprite row each.
const BankFolder kBankFolders[] = {
    {"Graphics/People/fodder/",
     {"walk with cutlas",
      "walk with pistol",
      "walk with musket",
      "walk with grenade",
      "pirwalkbarrel",
      "fight1",
      "fight2",
      "fight3",
      "kill1",
      "kill2",
      "pistolshoot",
      "musketshoot",
      "pirut throws grenade",
      "throwbarrel",
      "pickupbarrel",
      "piutdownbarrel",
      "pirate still with grenade",
      "pirate still with cutlas",
      "pirate still with pistol",
      "pirate still with musket",
      "pirate still with barrel"}},
    {"Graphics/People/Officer/",
     {"walk officer", "attack1", "attack2", "attack3", "kill6", "kill8", "officer still", "officer pistolshoot"}},
    {"Graphics/People/soldier/",
     {"soldier still with grenade", "soldier still with cutlas", "soldier still with pistol",
      "soldier still with musket", "soldierwalkgrenade", "soldierwalk", "soldierwalkpistol", "soldierwalkmusket",
      "soldierthrow", "soldierfight1stbit", "soldierfight2ndbit", "soldierfight3rdbit", "soldierpistolshoot",
      "soldiermusketshoot", "suk", "suk2", "soldierwalksurrenda"}},
    {"Graphics/People/civilians/",
     {"civwalkcutlas", "civfight1", "civfight2", "civfight3", "civkill1", "upkill2", "civilianwalksurrenda"}},
    {"Graphics/People/CivilianWoman/", {"woman walk", "woman kill1", "womankill2", "walktorso surrender"}},
    {"Graphics/People/PeasantWoman/",
     {"peasant woman walk", "peasant woman attack", "peasant woman kill1", "peasant woman kill2",
      "woman wlk surrender"}},
    {"Graphics/People/CivilianBoy/", {"civ child walk", "kill1", "kill2", "walk surrender"}},
    {"Graphics/People/CivilianGirl/", {"little girl walk", "kill6", "kill8", "gchild walksurrender"}},
    {"Graphics/People/Governor/", {"walk", "attack1", "attack2", "attack3", "kill1", "kill2", "walk surrenda"}},
    {"Graphics/People/Priest/", {"priest walk", "priest attack", "priest kill1", "priest kill2", "walk surrender"}},
    {"Graphics/People/Projectiles/", {"Grenade"}},
    {"Graphics/People/Explosions/", {"testexplo"}},
    {"Graphics/People/LandCannon/", {"CANNONpush", "canonsmoke", "fuse", "cannonexplodewith piruts"}},
    {"Graphics/People/Treasure/", {"chest"}},
    {"Graphics/People/In Building Icons/", {"ICON coins", "ICON FPS1", "iconburn", "ICON NO PLUNDER"}},
    {"Graphics/Buildings/Bang Bang/", {"smoke", "flame"}},
    {"Graphics/Buildings/Bang Bang/MegaExplosions/", {"MagBlow01"}},
    {"gfx/bs/", {"main", "movingwakes", "stillwakes", "pennantflags", "squareflags", "info", "smoke"}},
};
// Animation rows without a sprite row of the main table: the natives and the crawling civilian. They
// come after the people's rows; their sprites load from the extra table.
const BankFolder kAnimOnlyFolders[] = {
    {"Graphics/People/Natives/",
     {"walk with bow", "walk with spear", "attack with bow", "attack with spear", "native kill1", "kill2",
      "walk surrender"}},
    {"Graphics/People/civilians/", {"civcrawl"}},
};
constexpr size_t kPeopleRows = 82;
constexpr size_t kAnimOnlyRows = kBattleAnimOnlyRows;

// The exported tables point into these strings, so they must not change after start-up.
struct BankPaths {
    std::array<std::string, kBattleSpriteBankRows> sprites;
    std::array<std::string, kBattleAnimBankRows> anims;
    std::array<std::string, kAnimOnlyRows> extraSprites;
};

// The screen's own banks name their animations in lower case, the people's as ".AnB".
std::string AnimPath(const char* folder, const char* name) {
    // For example, "gfx/bs/" and "main" give "gfx/bs/main.anb", and "Graphics/People/Priest/" and
    // "priest walk" give "Graphics/People/Priest/priest walk.AnB".
    return std::string(folder) + name + (std::string(folder) == "gfx/bs/" ? ".anb" : ".AnB");
}

BankPaths MakePaths() {
    BankPaths paths;
    size_t sprite = 0;
    for (const BankFolder& folder : kBankFolders) {
        for (const char* name : folder.names) {
            // Worked example: the chest is sprite 88, after 82 people rows, 1 projectile, 1
            // explosion and 4 cannon rows. Its animation row is 88 + 8 = 96, which is
            // kBankRowTreasureChest. In the same way, gfx/bs "main" is sprite 96 and animation
            // 104, which is kBankRowBattleMain.
            const size_t anim = sprite < kPeopleRows ? sprite : sprite + kAnimOnlyRows;
            paths.sprites[sprite] = std::string(folder.folder) + name + ".spb";
            paths.anims[anim] = AnimPath(folder.folder, name);
            ++sprite;
        }
    }
    // The anim-only names fill the gap left above (animation rows 82..89), and their sprite paths
    // go to extraSprites 0..7 in the same order.
    size_t anim = kPeopleRows;
    for (const BankFolder& folder : kAnimOnlyFolders) {
        for (const char* name : folder.names) {
            paths.extraSprites[anim - kPeopleRows] = std::string(folder.folder) + name + ".spb";
            paths.anims[anim++] = AnimPath(folder.folder, name);
        }
    }
    return paths;
}

const BankPaths sBankPaths = MakePaths();
// Slots 0..102 belong to the main sprite table and 103..110 to the extra table. The loaders write
// the loaded bank pointers here.
std::array<SpriteBank*, kBattleSpriteBankRows + kAnimOnlyRows> sSpriteSlots{};
std::array<AnimBank*, kBattleAnimBankRows> sAnimSlots{};

// People rows map to themselves, and anim-only rows 82..89 map to extra slots 103..110. Later rows
// move back by 8; for example, row 110 (battle smoke) maps to slot 102, the "gfx/bs/smoke" sprite.
size_t SpriteSlotOfAnimRow(size_t anim) {
    if (anim < kPeopleRows) return anim;
    if (anim < kPeopleRows + kAnimOnlyRows) return kBattleSpriteBankRows + anim - kPeopleRows;
    return anim - kAnimOnlyRows;
}

std::array<SpriteBankSpec, kBattleSpriteBankRows + 1> MakeSpriteRows() {
    std::array<SpriteBankSpec, kBattleSpriteBankRows + 1> rows{};
    for (size_t i = 0; i < kBattleSpriteBankRows; ++i) rows[i] = {sBankPaths.sprites[i].c_str(), &sSpriteSlots[i]};
    rows[kBattleSpriteBankRows] = {nullptr, nullptr};
    return rows;
}

std::array<SpriteBankSpec, kAnimOnlyRows + 1> MakeExtraSpriteRows() {
    std::array<SpriteBankSpec, kAnimOnlyRows + 1> rows{};
    for (size_t i = 0; i < kAnimOnlyRows; ++i)
        rows[i] = {sBankPaths.extraSprites[i].c_str(), &sSpriteSlots[kBattleSpriteBankRows + i]};
    rows[kAnimOnlyRows] = {nullptr, nullptr};
    return rows;
}

std::array<AnimBankSpec, kBattleAnimBankRows + 1> MakeAnimRows() {
    std::array<AnimBankSpec, kBattleAnimBankRows + 1> rows{};
    for (size_t i = 0; i < kBattleAnimBankRows; ++i)
        rows[i] = {&sAnimSlots[i], sBankPaths.anims[i].c_str(), &sSpriteSlots[SpriteSlotOfAnimRow(i)]};
    return rows;
}

// Reads whatever bank the row's slot holds now, which is null if its file did not load. The row
// must lie in 0..110.
AnimBank* AnimRow(int row) { return *gBattleAnimBanks[static_cast<size_t>(row)].slot; }

std::string LowerCasePath(std::string_view path) {
    std::string lower(path);
    // The cast to unsigned char keeps std::tolower's argument in range for bytes above 127.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

// The animation rows by their paths in lower case: how the land battle finds its looks.
std::unordered_map<std::string, size_t> MakeAnimRowIndex() {
    std::unordered_map<std::string, size_t> index;
    // The keys include the folder, so names repeated across folders ("kill1", "attack1") stay
    // distinct.
    for (size_t row = 0; row < kBattleAnimBankRows; ++row) index.emplace(LowerCasePath(sBankPaths.anims[row]), row);
    return index;
}
const std::unordered_map<std::string, size_t> sAnimRowByPath = MakeAnimRowIndex();

// The lookup ignores case: "GFX/BS/MAIN.ANB" finds row 104. A null path, an unknown path or a row
// whose file did not load each give null.
AnimBank* AnimBankOfPath(const char* path) {
    if (!path) return nullptr;
    const auto row = sAnimRowByPath.find(LowerCasePath(path));
    return row == sAnimRowByPath.end() ? nullptr : sAnimSlots[row->second];
}
}  // namespace

std::array<SpriteBankSpec, kBattleSpriteBankRows + 1> gBattleSpriteBanks = MakeSpriteRows();
std::array<AnimBankSpec, kBattleAnimBankRows + 1> gBattleAnimBanks = MakeAnimRows();
std::array<SpriteBankSpec, kBattleAnimOnlyRows + 1> gBattleExtraSpriteBanks = MakeExtraSpriteRows();

void Battle_LoadBanks() {
    // Freeing first lets a second load replace the banks rather than load over them, and it drops
    // every hook before the slots change.
    Battle_FreeBanks();
    // Both sprite tables load before the animation table, because each animation row carries a
    // pointer to a sprite slot that only these loads fill.
    Sprite_LoadBankTable(gBattleSpriteBanks, true);
    Sprite_LoadBankTable(gBattleExtraSpriteBanks, true);
    Anim_LoadBankTable(gBattleAnimBanks);
    // The runtime hooks get slot addresses, so they see whatever a slot holds later. The ship art
    // below copies the bank pointers as they are now, which is why freeing must null them.
    gRuntimeHooks.battleAnims = gBattleAnimBanks[kBankRowBattleMain].slot;
    gRuntimeHooks.smokeAnims = gBattleAnimBanks[kBankRowBattleSmoke].slot;
    gRuntimeHooks.chestAnims = gBattleAnimBanks[kBankRowTreasureChest].slot;
    gRuntimeHooks.flameAnims = gBattleAnimBanks[kBankRowFlame].slot;
    gRuntimeHooks.buildingSmokeAnims = gBattleAnimBanks[kBankRowBuildingSmoke].slot;
    gRuntimeHooks.buildingBlastAnims = gBattleAnimBanks[kBankRowBuildingBlast].slot;
    gRuntimeHooks.battleAnimBank = AnimBankOfPath;
    gBattleShipArt.explosions = AnimRow(kBankRowBattleMain);
    gBattleShipArt.largeFlags = AnimRow(kBankRowSquareFlags);
    gBattleShipArt.smallFlags = AnimRow(kBankRowPennantFlags);
    gBattleShipArt.actions = AnimRow(kBankRowBattleInfo);
}

void Battle_FreeBanks() {
    // Hooks and copied pointers are cleared before any bank is freed. Animations are freed before
    // the sprites they are bound to, the reverse of the loading order.
    gRuntimeHooks.battleAnims = nullptr;
    gRuntimeHooks.smokeAnims = nullptr;
    gRuntimeHooks.chestAnims = nullptr;
    gRuntimeHooks.flameAnims = nullptr;
    gRuntimeHooks.buildingSmokeAnims = nullptr;
    gRuntimeHooks.buildingBlastAnims = nullptr;
    gRuntimeHooks.battleAnimBank = nullptr;
    gBattleShipArt.explosions = nullptr;
    gBattleShipArt.largeFlags = nullptr;
    gBattleShipArt.smallFlags = nullptr;
    gBattleShipArt.actions = nullptr;
    Anim_FreeBankTable(gBattleAnimBanks);
    Sprite_FreeBankTable(gBattleSpriteBanks);
    Sprite_FreeBankTable(gBattleExtraSpriteBanks);
}
