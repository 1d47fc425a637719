/*
 * Shows the loading picture between two screens. Screen_ShowLoading loads the font bank, then
 * picks a picture from the next screen's init routine through Loading_ChoosePicture. Unless the
 * game is quitting, DrawPicture composes that picture in the back buffer, adds the word alone or a
 * framed box with the word, copies the result to the primary surface, and a fade follows. The box
 * text is a date line followed by location, wind and flag lines, as the choice asks; each helper
 * returns an empty string when it has nothing to say, and that line is then left out. The font
 * bank is freed on every path.
 */
#include "runtime/loading_screen.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/debug_link.h"
#include "engine/core/locks.h"
#include "engine/files/file_library.h"
#include "engine/files/surface_files.h"
#include "engine/gfx/draw.h"
#include "engine/gfx/math.h"
#include "engine/gfx/palette.h"
#include "engine/gfx/sprite_bank.h"
#include "engine/shell/display.h"
#include "engine/shell/input.h"
#include "engine/ui/ui_draw.h"
#include "engine/ui/ui_element.h"
#include "engine/ui/ui_layout.h"
#include "engine/ui/ui_windows.h"
#include "runtime/campaign.h"
#include "runtime/clock.h"
#include "runtime/render_list.h"
#include "runtime/screen_fade.h"
#include "runtime/screen_table.h"
#include "runtime/towns.h"
#include "runtime/world_hooks.h"

// Indexed by the LOADING_ choice, so the order must match that enum.
const char* const kLoadingPicturePaths[kLoadingPictureCount] = {
    "gfx/ld/def.bmp", "gfx/ld/ms.bmp", "gfx/ld/fp.bmp", "gfx/ld/ss.bmp",
    "gfx/ld/bs.bmp",  "gfx/ld/sb.bmp", "gfx/ld/vs.bmp", "gfx/ld/be.bmp",
};

namespace {
constexpr int kNamedNations = 7;  // 0..6 have an adjective; 7 is local
constexpr uint8_t kLocalNation = 7;
// A town closer than this many whole miles gets the "near port" line instead of a distance and a
// compass point.
constexpr int32_t kNearPortMiles = 10;
constexpr int kWindNameCount = 11;
// The box is never narrower than this, however short the lines are.
constexpr int32_t kMinBoxTextWidth = 400;
constexpr int32_t kLoadingScreenWidth = 800;

// Indexed by Math_AngleToSector(angle, 8), one entry per eighth of a turn.
const char* const kCompass[8] = {"nord", "nord-est", "est", "sud-est", "sud", "sud-ouest", "ouest", "nord-ouest"};
// Indexed by the flagship's wind strength divided by 16, clamped to the last name; strength 40
// gives index 2.
const char* const kWindNames[kWindNameCount] = {"Calme",
                                                "Tr\xE8s l\xE9g\xE8re brise",
                                                "L\xE9g\xE8re brise",
                                                "Petite brise",
                                                "Jolie brise",
                                                "Bonne brise",
                                                "Vent frais",
                                                "Grand frais",
                                                "Coup de vent",
                                                "Fort coup de vent",
                                                "Temp\xEAte"};
const char* const kFlagAdjectives[kNamedNations] = {"Britannique",
                                                    "Fran\xE7"
                                                    "ais",
                                                    "Espagnol",
                                                    "Hollandais",
                                                    "Danois",
                                                    "Compatriote",
                                                    "Pirate"};

// snprintf truncates anything past 255 characters, so every formatted line fits the buffer.
std::string Format(const char* format, auto... values) {
    char text[256];
    std::snprintf(text, sizeof text, format, values...);
    return text;
}

WorldObject* Flagship() { return Camp_LiveFlagship(); }

bool InPort(WorldObject* ship) { return gCampRoutines.shipInPort(ship); }

// True as soon as one town is strictly inside kTownBattleRange by the approximate distance.
bool NearAnyTown(WorldObject* ship) {
    for (const TownRecord& town : gTowns)
        if (Math_ApproxDistance(ship->x, ship->y, town.x, town.y) < kTownBattleRange) return true;
    return false;
}

// With no live flagship the battle always counts as a sea battle.
int BattlePicture() {
    WorldObject* ship = Flagship();
    if (ship && (InPort(ship) || NearAnyTown(ship))) return LOADING_TOWN_BATTLE;
    return LOADING_SEA_BATTLE;
}

const char* Compass(uint8_t angle) { return kCompass[Math_AngleToSector(angle, 8)]; }

// A current town at or past kPlaceCount means the fleet lies at a beach; a negative one gives no
// line. Towns of a nation without an adjective get the plain "port de" form.
std::string InPortLine() {
    int32_t place = gCampaign.currentTown;
    if (place >= kPlaceCount) return "\x95 Au mouillage pr\xE8s d'une plage.";
    if (place < 0) return {};
    const TownRecord& town = gTowns[static_cast<size_t>(place)];
    const char* name = gTownNames[static_cast<size_t>(place)];
    if (town.nation < kNamedNations)
        return Format("\x95 Amarr\xE9 dans le port %s de %s.", gNationAdjectives[town.nation], name);
    return Format("\x95 Amarr\xE9 dans le port de %s.", name);
}

// Math_Distance is divided by kUnitsPerMile with integer division: 409,600 units gives 5 miles,
// which is under 10, so the near-port text is used; 1,638,400 gives 20 miles, which gives the
// miles, compass and name form. A nearest index at or past kCaribbeanTownCount gives no line.
std::string AtSeaLine(WorldObject* ship) {
    uint8_t nearest = Town_FindNearest(ship->x, ship->y, 0);
    if (nearest >= kCaribbeanTownCount) return {};
    const TownRecord& town = gTowns[nearest];
    const char* name = gTownNames[nearest];
    int32_t miles = Math_Distance(town.x, town.y, ship->x, ship->y) / kUnitsPerMile;
    if (miles < kNearPortMiles) {
        if (town.nation < kNamedNations)
            return Format("\x95 Pr\xE8s du port %s de %s.", gNationAdjectives[town.nation], name);
        return Format("\x95 Pr\xE8s du port de %s.", name);
    }
    uint8_t bearing = Math_HeadingTo(ship->x, ship->y, town.x, town.y);
    return Format("\x95 %d miles %s de %s.", miles, Compass(bearing), name);
}

std::string LocationLine() {
    WorldObject* ship = Flagship();
    if (!ship) return {};
    return InPort(ship) ? InPortLine() : AtSeaLine(ship);
}

// No line without a flagship or without the wind hook. Strength 200 gives 12, which is clamped to
// 10, the last name.
std::string WindLine() {
    if (!Flagship() || !gRuntimeHooks.flagshipWind) return {};
    uint8_t direction = 0;
    int32_t strength = 0;
    gRuntimeHooks.flagshipWind(&direction, &strength);
    // A saved ship may hold any strength byte; the names stop at a storm.
    int level = std::clamp(strength / 16, 0, kWindNameCount - 1);
    // Adding 128 to the byte angle wraps to the opposite direction, so the compass word is turned
    // half round from the stored direction.
    uint8_t from = static_cast<uint8_t>(direction + 128);
    return Format("\x95 %s %s.", kWindNames[level], Compass(from));
}

std::string FlagLine() {
    if (gCampaign.nation < kNamedNations)
        return Format("\x95 Vous battez pavillon %s.", kFlagAdjectives[gCampaign.nation]);
    return "\x95 Vous ne battez aucun pavillon national.";
}

// Empty lines are skipped and the line feed goes only between lines, so the text never starts with
// a separator or holds two in a row.
void AppendLine(std::string& text, const std::string& line) {
    if (line.empty()) return;
    if (!text.empty()) text += '\n';
    text += line;
}

// The bank is owned here and freed by Screen_ShowLoading; small and big point into it and stay
// null when their entry could not be loaded.
struct LoadingFonts {
    SpriteBank* bank = nullptr;
    const SpriteBankEntry* small = nullptr;
    const SpriteBankEntry* big = nullptr;
    KerningProfile smallKerning;
    KerningProfile bigKerning;
};

// Null when there is no bank, the index is out of range or the entry fails to load.
const SpriteBankEntry* LoadedEntry(SpriteBank* bank, uint32_t index) {
    if (!bank || index >= bank->entries.size() || !Sprite_LoadEntryByIndex(bank, index)) return nullptr;
    return &bank->entries[index];
}

// The small font takes its kerning from the .spa file and falls back to kerning built from the
// glyphs when the file is missing or refused. The big font always uses built kerning.
LoadingFonts LoadFonts() {
    LoadingFonts fonts;
    fonts.bank = Sprite_LoadBank(kLoadingFontsPath, false);
    fonts.small = LoadedEntry(fonts.bank, 0);
    fonts.big = LoadedEntry(fonts.bank, 1);
    if (fonts.small) {
        std::optional<std::vector<uint8_t>> file = File_ReadWhole(kLoadingKerningPath);
        if (!file || !Loading_ReadKerning(*file, fonts.small, &fonts.smallKerning))
            fonts.smallKerning = Font_BuildKerning(fonts.small);
    }
    if (fonts.big) fonts.bigKerning = Font_BuildKerning(fonts.big);
    return fonts;
}

// Splits on line feeds and measures each piece with the small font. For "a\nb" the loop measures
// "a" and "b", then start reaches 4 and the loop stops, giving 2 lines. Empty text counts as one
// line, and a trailing line feed adds an empty last line.
int32_t WidestLine(const LoadingFonts& fonts, const std::string& text, int32_t* lineCount) {
    int32_t widest = 0;
    *lineCount = 0;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = std::min(text.find('\n', start), text.size());
        widest = std::max(widest, Font_MeasureText(fonts.small, std::string_view(text).substr(start, end - start),
                                                   &fonts.smallKerning));
        ++*lineCount;
        start = end + 1;
    }
    return widest;
}

// Centred on the 800-pixel screen at the given y; nothing is drawn without the big font.
void DrawWord(const LoadingFonts& fonts, int32_t y) {
    if (!fonts.big) return;
    Font_DrawText(gBackBuffer, nullptr, fonts.big, kLoadingScreenWidth / 2, y, FONT_CENTRE_X, kLoadingWord, nullptr, {},
                  &fonts.bigKerning);
}

// The frame comes from the shared layout's "WindowBorder", grafted into a passing element.
void DrawBorder(const LoadingBox& box) {
    // A throwaway window and element carry the grafted frame. It is drawn only when grafting
    // produced children, clipped to the whole back buffer, and then destroyed.
    UiWindow holder;
    UiElement* frame = Ui_NewTopElement(&holder);
    frame->rect = {box.left, box.top, box.right, box.bottom};
    Ui_GraftLayout(frame, "WindowBorder");
    if (frame->childCount > 0) {
        ClipRect screen{0, 0, gBackBuffer->width - 1, gBackBuffer->height - 1};
        Ui_DrawElement(gBackBuffer, frame, &screen, &screen);
    }
    Ui_DestroyElement(frame);
}

// The box height is the line count times the small font's line height. The shade is inset 2 and 3
// pixels and drawn only when a blend table exists, and the text is inset 10 pixels at the sides
// and 6 at the top. Here the word goes at the top of the screen, at y 20.
void DrawBox(const LoadingFonts& fonts, const std::string& text) {
    int32_t lines = 0;
    int32_t width = WidestLine(fonts, text, &lines);
    LoadingBox box = Loading_BoxRect(width, lines * Font_LineHeight(fonts.small));
    if (gDisplay && gDisplay->blendTable)
        Gfx_ShadeRect(gBackBuffer, nullptr, box.left + 2, box.top + 2, box.right - 3, box.bottom - 3, 0,
                      {gDisplay->blendTable, kColourTableSize});
    DrawBorder(box);
    if (fonts.small) {
        TextBox area{box.left + 10, box.top + 6, box.right - 10, box.bottom};
        Font_DrawTextBox(gBackBuffer, nullptr, area, fonts.small, 0, text, nullptr, {}, 0, &fonts.smallKerning);
    }
    DrawWord(fonts, 20);
}

// The locks in their fixed order: the border's elements, the glyph banks, then the surfaces.
void DrawPicture(Surface* picture, int choice, const LoadingFonts& fonts) {
    LockGuard ui(gUiLock);
    LockGuard banks(gSpriteBanks.lock);
    LockGuard display(gDisplayLock);
    // The picture goes at the origin at its own size. Choice 0 puts only the word, low at y 520;
    // every other choice draws the box and the word.
    Surface_BltFast(gBackBuffer, 0, 0, picture, 0, 0, picture->width, picture->height, false);
    if (choice == LOADING_DEFAULT)
        DrawWord(fonts, 520);
    else
        DrawBox(fonts, Loading_BoxText(choice));
    // The back buffer is finished before this single copy, so the primary surface only ever
    // receives the composed frame.
    Surface_BltFast(gPrimarySurface, 0, 0, gBackBuffer, 0, 0, gBackBuffer->width, gBackBuffer->height, false);
    // The input thread may have saved pixels of the screen just overwritten.
    gCursorSave.width = gCursorSave.height = 0;
}
}  // namespace

// A port whose current town is at or past kPlaceCount is a beach landing and gets the beach
// picture instead.
int Loading_ChoosePicture(ScreenRoutine next) {
    switch (Screen_IdOf(next)) {
        case SCREEN_SEA_MAP: return LOADING_SEA_MAP;
        case SCREEN_PORT: return gCampaign.currentTown >= kPlaceCount ? LOADING_BEACH : LOADING_PORT;
        case SCREEN_SAILING: return LOADING_SAILING;
        case SCREEN_BATTLE: return BattlePicture();
        case SCREEN_PILLAGE: return LOADING_VICTORY;
        default: return LOADING_DEFAULT;
    }
}

// Choice 0 and out-of-range choices give empty text. The date line always comes first and the
// location line follows. Sailing and both battle pictures add the wind, and only sailing adds the
// flag.
std::string Loading_BoxText(int choice) {
    if (choice <= LOADING_DEFAULT || choice >= kLoadingPictureCount) return {};
    std::string text = "\x95 " + Clock_FormatDateTime(gDate);
    AppendLine(text, LocationLine());
    if (choice == LOADING_SAILING || choice == LOADING_TOWN_BATTLE || choice == LOADING_SEA_BATTLE)
        AppendLine(text, WindLine());
    if (choice == LOADING_SAILING) AppendLine(text, FlagLine());
    return text;
}

// The box grows upward from a fixed bottom at 580. For text 300 wide and 48 high, the width rises
// to 400, giving left (800-400)/2-10 = 190, right 190+420 = 610 and top 564-48 = 516.
LoadingBox Loading_BoxRect(int32_t textWidth, int32_t textHeight) {
    int32_t width = std::max(textWidth, kMinBoxTextWidth);
    LoadingBox box;
    box.left = (kLoadingScreenWidth - width) / 2 - 10;
    box.right = box.left + width + 20;
    box.top = 564 - textHeight;
    box.bottom = 580;
    return box;
}

// The size must equal glyph frames times line height times 2; a font of 96 frames and 16 rows
// needs exactly 3,072 bytes. A missing font or zero rows also refuses the file. Accepted bytes are
// copied raw into the margins.
bool Loading_ReadKerning(std::span<const uint8_t> file, const SpriteBankEntry* glyphs, KerningProfile* out) {
    int32_t frames = glyphs ? static_cast<int32_t>(glyphs->frames.size()) : 0;
    int32_t rows = Font_LineHeight(glyphs);
    if (frames == 0 || rows == 0 || file.size() != static_cast<size_t>(frames) * static_cast<size_t>(rows) * 2) {
        Debug_Printf("Kerning profile %s: %zu bytes where the font needs %d; built from the glyphs instead.\n",
                     kLoadingKerningPath, file.size(), frames * rows * 2);
        return false;
    }
    out->glyphCount = frames;
    out->rows = rows;
    out->margins.assign(file.begin(), file.end());
    return true;
}

// Returns the margins unchanged, so reading back its output for the same font rebuilds the same
// profile.
std::vector<uint8_t> Loading_WriteKerning(const KerningProfile& profile) { return profile.margins; }

// The fonts are loaded and the picture chosen even when quitting, and the bank is freed either
// way. Input is suspended here and not resumed. Without both surfaces or a loadable bitmap nothing
// is drawn and there is no fade, but the render lists are still reset.
void Screen_ShowLoading() {
    LoadingFonts fonts = LoadFonts();
    int choice = Loading_ChoosePicture(gNextScreenInit.load());
    if (!Flags_Any(FLAG_QUITTING)) {
        Flags_Set(FLAG_INPUT_SUSPENDED);
        Surface* picture = nullptr;
        if (gBackBuffer && gPrimarySurface &&
            File_LoadBmpSurface(kLoadingPicturePaths[choice], &picture, &gFadeTarget)) {
            DrawPicture(picture, choice, fonts);
            Surface_Release(picture);
            Input_SetCursor(0);
            Screen_StartFade(15);
            Screen_WaitFade();
        }
        Render_ResetLists();
    }
    Sprite_FreeBank(fonts.bank);
}
