#pragma once
// The looks of the town scene's buildings and decorations: per type and nation style one sprite
// bank and the animation bank over it, read with the scene's first object of the look and freed
// with the scene, and the powder barrel's banks, which the land units' kegs use.
#include <cstdint>
#include <string>

struct AnimBank;
struct WorldObject;

constexpr int kLookTypeCount = 188;
constexpr int kLookStyleCount = 5;
// The flag pole: its look follows the loaded town's nation, not the layout's style.
constexpr int kFlagPoleType = 73;

// The bank files of a look without their extension (".SpB" sprites, ".AnB" animations); empty
// when the type has no look of its own in that style.
std::string Scene_LookPath(int type, int style);
// The style whose banks an object of (type, style) uses: the style itself, or 0 without a look.
int Scene_LookStyle(int type, int style);

// Frees every look's animation bank and sprite bank, and the powder barrel's.
void Scene_FreeLooks();
// The look's animation bank once an object of it was given its look; null before or when missing.
AnimBank* Scene_LookBank(int type, int style);

// Loads the powder barrel's banks, once a scene.
void Scene_LoadPowderBarrel();
AnimBank* Scene_PowderBarrelBank();

// A building's look index: facing + type x 5 + the variant offset of the wall types.
int16_t Scene_LookIndex(int type, int32_t facing);
// The animation a building of the look index plays.
int32_t Scene_LookAnimation(int16_t look, int32_t facing);
