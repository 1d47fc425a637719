/*
 * Runs the escort voyage screen. Voyage_Enter registers Voyage_Leave, Voyage_Step and
 * Voyage_Restore as the screen routines, loads the sprite bank, layout window and fonts, resets
 * every ship, halts the flagship and moves the fleet to gVoyageTown. Voyage_Step counts steps and
 * fades to the port screen at kVoyagePortStep. Voyage_Leave frees what Enter loaded and lifts the
 * advisor ban. The window's sentence is built from gVoyageText, and Voyage_WindowHandler writes it
 * when the window opens.
 */
#include "seamap/voyage_screen.h"

#include <memory>
#include <string>

#include "economy/town_placement.h"
#include "engine/audio/music.h"
#include "engine/audio/sound_system.h"
#include "engine/core/flags.h"
#include "engine/core/text.h"
#include "engine/files/file_library.h"
#include "engine/gfx/sprite_bank.h"
#include "engine/shell/app_shell.h"
#include "engine/shell/display.h"
#include "engine/shell/input.h"
#include "engine/ui/ui_input.h"
#include "engine/ui/ui_layout.h"
#include "engine/ui/ui_windows.h"
#include "engine/video/advisor.h"
#include "runtime/behaviour.h"
#include "runtime/campaign.h"
#include "runtime/clock.h"
#include "runtime/loading_screen.h"
#include "runtime/screen_fade.h"
#include "runtime/screen_fonts.h"
#include "runtime/screen_table.h"
#include "seamap/map_places.h"
#include "seamap/map_windows.h"
#include "ships/boarding.h"
#include "ships/ship_object.h"
#include "ships/ship_orders.h"

int16_t gVoyageTown = -1;
int32_t gVoyageText = 0;
int32_t gVoyageSteps = 0;

namespace {
constexpr uint32_t kStepsPerFrame = 64;
constexpr int32_t kVoyageLeaveMusicFade = 100;
constexpr int32_t kTextElement = 1;
constexpr uint32_t OF_SHIP_WAITING = 0x2;
constexpr uint32_t OF_SHIP_TIMED = 0x1000000;
constexpr int32_t kTimedOrder = 21;
constexpr const char* kEscortText = "Vous êtes escorté jusqu'à ";
constexpr const char* kPrizeCourtText =
    "Ce port est contrôlé par votre protecteur. Vous devez vous rendre à la Cour des Prises et donner un "
    "cinquième de votre butin à l’amirauté.";

SpriteBank* sBank = nullptr;
ScreenFonts sVoyageFonts;

void CreateWindow() {
    const auto layout = File_ReadWhole(kVoyageLayoutPath);
    if (!layout) return;
    UiWindow* window =
        Ui_CreateWindowFromLayout(*layout, "MainWindow", Voyage_WindowHandler, sBank, &gScreenRootWindow);
    // The root pointer takes the result even when creation fails. Only a missing layout file
    // returns before this point.
    gScreenRootWindow = window;
    if (!window) return;
    window->flags |= static_cast<uint32_t>(UIEV_CLOSE_REQUEST);
    Ui_OpenWindow(window, PLACE_LAYOUT);
}

// Every ship starts afresh on the next screen; waits and timed orders of the escort end here.
void PrepareShips() {
    for (WorldObject* object = gObjectTypes[OBJ_SHIP].first; object; object = object->nextOfType) {
        if (object->flags & OF_DESTROYED) continue;
        ShipObject* ship = Ship_From(object);
        object->flags |= OF_NEW;
        Obj_ClearSpriteRefs(object);
        // Ships with no countdown and no waiting flag keep their orders. The others lose both, and
        // lose their current behaviour node if it is the timed order.
        if (ship->countdown == 0 && !(object->flags & OF_SHIP_WAITING)) continue;
        ship->countdown = 0;
        object->flags &= ~(OF_SHIP_WAITING | OF_SHIP_TIMED);
        BehaviourNode* current = object->root.current;
        if (current && current->orderCode == kTimedOrder) Behav_DeleteNode(current);
    }
}

// A destination outside the towns leaves the fleet where it lies.
void PlaceFleet() {
    const int32_t town = gVoyageTown;
    // The destination is read and then cleared before any check, so every exit below leaves
    // gVoyageTown at -1.
    gVoyageTown = -1;
    WorldObject* flagship = Camp_LiveFlagship();
    // A missing flagship, or one that is not a ship, also leaves the fleet in place. A valid index
    // becomes the campaign's current town.
    if (town < 0 || town >= kMapPlaceTownCount || !flagship || flagship->type != OBJ_SHIP) return;
    Npc_PlaceAtTown(Ship_From(flagship), static_cast<uint32_t>(town));
    gCampaign.currentTown = static_cast<int16_t>(town);
}

std::string VoyageText(int32_t value) {
    // A negative value encodes a prize-court town as -1 - t. So -1 gives town 0 and -4 gives town
    // 3. Zero and above are the escort's town itself.
    const int32_t town = value >= 0 ? value : -1 - value;
    const char* name = Map_TownName(town);
    // Only the fixed sentence goes through Text_ToCp1252; the town name is appended unchanged. A
    // null name leaves the sentence alone.
    return Text_ToCp1252(value >= 0 ? kEscortText : kPrizeCourtText) + (name ? std::string(name) : std::string());
}
}  // namespace

void Voyage_Enter() {
    Ui_CloseTooltip();
    Advisor_ResetSlots(true);
    Flags_Set(FLAG_NO_ADVISOR);
    Advisor_ResetSlots(false);
    gFrameRate = 60;
    Flags_Set(FLAG_NO_SAVE);
    Sys_SetScreenRoutines(Voyage_Leave, Voyage_Step, Voyage_Restore);
    gScreenId = SCREEN_VOYAGE;
    gSceneMode = 0;
    // The bank is loaded before CreateWindow, which hands sBank to the layout.
    sBank = Sprite_LoadBank(kVoyageBankPath, true);
    CreateWindow();
    // The flagship is read before PlaceFleet moves it. The rating update and the hold order are
    // applied only when the flagship is a ship.
    WorldObject* flagship = Camp_LiveFlagship();
    if (flagship && flagship->type == OBJ_SHIP) Ship_UpdateCaptainRating(Ship_From(flagship));
    sVoyageFonts.Load(kVoyageGlyphsPath, kVoyageFontTablePath);
    gStepsPerFrame = kStepsPerFrame;
    Flags_Set(FLAG_MULTI_STEP);
    Input_SetCursor(0);
    PrepareShips();
    if (flagship && flagship->type == OBJ_SHIP) Behav_Push(flagship, kOrderDeleteWhenDone, 1, Order_Hold, ORDER_HALT);
    PlaceFleet();
    // The counter restarts on each entry, so Voyage_Step reaches kVoyagePortStep afresh.
    gVoyageSteps = 0;
    Screen_FadeOutAndClear();
}

void Voyage_Step() {
    // The port is requested once, on the step equal to kVoyagePortStep. The counter keeps rising
    // afterwards, so the test is not met again.
    if (gVoyageSteps == kVoyagePortStep) {
        Map_FadeToScreen(Screen_InitRoutine(SCREEN_PORT));
        gSceneMode = 0;
    }
    ++gVoyageSteps;
}

void Voyage_Restore() {}

void Voyage_Leave() {
    Screen_ShowLoading();
    Ui_DestroyAllWindows();
    Sprite_FreeBankRef(&sBank);
    sVoyageFonts.Free();
    // This clears the OF_NEW mark that PrepareShips set. It walks every ship, including destroyed
    // ones that PrepareShips skipped.
    for (WorldObject* o = gObjectTypes[OBJ_SHIP].first; o; o = o->nextOfType) o->flags &= ~OF_NEW;
    // The routine blocks on the music fade only while sound is on.
    if (gSoundOn.load()) Music_FadeOutBlocking(kVoyageLeaveMusicFade);
    Camp_UpdateLevel();
    Flags_Clear(FLAG_NO_ADVISOR);
}

int Voyage_WindowHandler(UiEvent* event) {
    // Only the opened event is handled and every other event returns 0. A missing text element
    // still returns 1.
    if (event->code != UIEV_OPENED) return 0;
    const std::string text = VoyageText(gVoyageText);
    UiElement* element = Ui_FindWindowElement(event->window, kTextElement);
    if (!element) return 1;
    // The heap buffer is regrown when it is not longer than the text, with room for the
    // terminating byte. For example, a 40-character text gets a buffer of 41.
    if (element->heapText.size() <= text.size()) {
        element->flags |= EF_HEAP_TEXT;
        Ui_AllocHeapText(element, text.size() + 1);
    }
    Ui_SetElementText(element, text.c_str(), true);
    return 1;
}
