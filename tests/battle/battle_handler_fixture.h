/*
 * Sets up a headless battle screen for handler tests and tears it down again. The constructor
 * points the game folder at a temporary folder, writes a layout there and builds and opens the
 * battle windows from it under the UI lock. It then records the world view's rectangle and
 * installs a terrain map that reads from pixels_. Tests build events with Event and deliver them
 * through Send, SendTo or SendToPopup, each of which takes the UI lock and calls the screen
 * handler directly. The destructor destroys the windows before the objects and resets the shared
 * globals the tests touch.
 */
#pragma once
// The battle screen's windows made from a layout our writer builds, driven headless through the
// root window's handler: the root window holds the screen's buttons, the radar (screen pixels
// 620..759 x 20..159) and the world view (16..607 x 8..583); each container holds the pop-up
// elements 1..4, 20..44, 98 and 99; every other window holds a button 3 and a button 10. The
// ground is a 640 x 640 terrain map of 256 units a pixel, water unless a test paints it.
#include <string>
#include <vector>

#include "battle/battle_handler.h"
#include "battle/battle_windows.h"
#include "engine/core/locks.h"
#include "engine/files/file_library.h"
#include "engine/gfx/cursor_bank.h"
#include "engine/shell/input.h"
#include "engine/ui/ui_input.h"
#include "engine/ui/ui_layout.h"
#include "engine/ui/ui_windows.h"
#include "runtime/camera.h"
#include "runtime/land_records.h"
#include "runtime/message_ticker.h"
#include "runtime/object_select.h"
#include "runtime/render_list.h"
#include "runtime/screen_state.h"
#include "runtime/terrain_map.h"
#include "ships/people_aboard.h"
#include "ships/unit_popup.h"
#include "tests/ships/popup_windows.h"
#include "tests/ships/ship_fixture.h"
#include "tests/support/temp_folder.h"

class BattleHandlerTest : public ShipTest {
protected:
    static constexpr const char* kLayoutPath = "gfx/bs/bs.kxt";
    static constexpr int32_t kMapSide = 640;
    static constexpr int32_t kPixelUnits = 256;
    static constexpr ClipRect kRadarRect{620, 20, 759, 159};

    // The layout file has to be written before Battle_CreateWindows reads kLayoutPath, so the
    // folder is set first and the write follows.
    BattleHandlerTest() {
        gScreenId = SCREEN_BATTLE;
        gSceneMode = 3;
        gCameraX = gCameraY = 0;
        File_SetGameFolder(folder_.path());
        folder_.write(kLayoutPath, Layout());
        LockGuard ui(gUiLock);
        Battle_CreateWindows(kLayoutPath, nullptr);
        Ui_OpenWindow(gScreenRootWindow, PLACE_LAYOUT);
        Ui_ElementRectById(gScreenRootWindow, kBattleViewElement, &gViewRect);
        // pixels_ holds one byte per map pixel, and the descriptor keeps only its data pointer.
        // The destructor body resets gTerrainMapDesc before members are destroyed, so the pointer
        // never outlives the vector.
        pixels_.assign(kMapSide * kMapSide, 0);
        gTerrainMapDesc = SurfaceDesc{kMapSide, kMapSide, kMapSide, 8, pixels_.data()};
        // The world covers 640 × 256 = 163840 units a side, which matches the map's pixel grid.
        gTerrainArea = WorldRect{0, 0, kMapSide * kPixelUnits, kMapSide * kPixelUnits};
    }
    ~BattleHandlerTest() override {
        {
            LockGuard ui(gUiLock);
            Battle_DestroyWindows();
        }
        Obj_ClearSelection();
        Obj_DestroyAll();
        // A scuttled prize leaves its message on the ticker.
        Screen_TickerClear();
        gTerrainMapDesc = SurfaceDesc{};
        gTerrainArea = WorldRect{};
        gPickedObject = nullptr;
        gCommandTarget = {};
        gHeldKeys = 0;
        gLandFightActive = 0;
    }

    static std::vector<uint8_t> Layout() {
        LayoutDesc layout;
        std::vector<ElementTemplate> root;
        // Each root button is a 6 × 6 square at x = id..id+5 and y = 590..595; button 75, for
        // example, spans 75..80.
        for (int32_t id : {10, 11, 12, 13, 14, 20, 21, 22, 23, 24, 75})
            root.push_back(PopupWindows_Element(id, {id, 590, id + 5, 595}, IMG_NONE, 0, EF_CLICKABLE));
        root.push_back(PopupWindows_Element(50, kRadarRect, IMG_NONE, 0, 0));
        root.push_back(PopupWindows_Element(kBattleViewElement, {16, 8, 607, 583}, IMG_NONE, 0, 0));
        Ui_AddLayoutWindow(layout, "BattleScreen", WF_BACKDROP, {-4, -4, 803, 603}, root);
        // Every container gets a colour-image element 100 that fills its 100 × 40 window,
        // alongside the clickable pop-up ids.
        std::vector<ElementTemplate> popup{PopupWindows_Element(100, {0, 0, 99, 39}, IMG_COLOUR, 20, 0)};
        std::vector<int32_t> ids{1, 2, 3, 4, 98, 99};
        for (int32_t id = 20; id <= 44; ++id) ids.push_back(id);
        for (int32_t id : ids) popup.push_back(PopupWindows_Element(id, {0, 0, 3, 3}, IMG_NONE, 0, EF_CLICKABLE));
        for (const char* name : kPopupContainerNames) Ui_AddLayoutWindow(layout, name, 0, {100, 50, 199, 89}, popup);
        const std::vector<ElementTemplate> buttons{PopupWindows_Element(3, {0, 0, 9, 9}, IMG_NONE, 0, EF_CLICKABLE),
                                                   PopupWindows_Element(10, {10, 0, 19, 9}, IMG_NONE, 0, EF_CLICKABLE)};
        for (const char* name : {"GalleonAttack",      "FrigateAttack",    "FluyteAttack",     "BrigAttack",
                                 "PinnaceAttack",      "SloopAttack",      "RowingBoatAttack", "ShipMove",
                                 "FriendlyShipOrders", "RowingBoatOrders", "Officer_Commands", "Pirate_Commands",
                                 "BuildingAttack",     "Deploy1",          "PressMen",         "TreasureChest",
                                 "Surrendered",        "Prisoner",         "AttachCannon",     "ShipInfo",
                                 "LeavingConfirm",     "DockShipWindow"})
            Ui_AddLayoutWindow(layout, name, 0, {300, 200, 399, 299}, buttons);
        return Ui_WriteLayout(layout);
    }

    // Events are addressed to the root window whatever the element, because Send hands them
    // straight to Battle_ScreenHandler.
    static UiEvent Event(int32_t code, UiElement* element, int32_t x = 0, int32_t y = 0, uint8_t edges = 0) {
        UiEvent event;
        event.code = code;
        event.window = gScreenRootWindow;
        event.element = element;
        event.mouseX = x;
        event.mouseY = y;
        event.edges = edges;
        return event;
    }
    static void Send(UiEvent event) {
        LockGuard ui(gUiLock);
        Battle_ScreenHandler(&event);
    }
    // An event of the root window's element.
    static void SendTo(int32_t code, int32_t id, int32_t x = 0, int32_t y = 0, uint8_t edges = 0) {
        // If the root window has no element with this id, the event is sent with a null element.
        Send(Event(code, Ui_FindWindowElement(gScreenRootWindow, id), x, y, edges));
    }
    static UiElement* PopupElement(const ShipObject* ship, int32_t id) {
        // A ship without a pop-up yields null, and SendToPopup then fails its assertion.
        if (!ship->popup) return nullptr;
        return Ui_FindElement(ship->popup->root->firstChild, ship->popup->root->childCount, id, false);
    }
    static void SendToPopup(int32_t code, const ShipObject* ship, int32_t id, int32_t value = 0) {
        UiEvent event = Event(code, PopupElement(ship, id));
        event.value = value;
        // ASSERT_NE returns from this void helper on failure, so no event is sent for a missing
        // element.
        ASSERT_NE(event.element, nullptr) << id;
        Send(event);
    }
    // This is false both for a slot that holds no window and for a window that exists but is
    // closed.
    static bool IsOpen(BattleWindow slot) { return gBattleWindows[slot] && (gBattleWindows[slot]->flags & WF_OPEN); }

    static ShipObject* ShipAt(uint32_t shipClass, int32_t x, int32_t y, uint8_t side = kSidePlayer) {
        // Make comes from ShipTest; only the position and side are set here.
        ShipObject* ship = Make(shipClass);
        ship->header.x = x;
        ship->header.y = y;
        ship->header.side = side;
        return ship;
    }
    // The unit stays at its creation position; only its kind and side are set.
    static WorldObject* Unit(uint8_t kind, uint8_t side = kSidePlayer) {
        WorldObject* object = Obj_Create(OBJ_LAND_UNIT);
        Land_AsUnit(object)->kind = kind;
        object->side = side;
        return object;
    }
    static void Person(ShipObject* ship, uint8_t kind) {
        WorldObject* person = Unit(kind, ship->header.side);
        // The person is made on the ship's own side before it is added to the ship.
        Ship_AddPerson(ship, person);
    }
    // Paints the map pixels whose centres lie within the radius of a world point.
    void Paint(int32_t x, int32_t y, int32_t radius, uint8_t code) {
        // Every map pixel is tested, with its centre at px × 256 + 128. For example, Paint(128,
        // 128, 256, c) paints pixels (0,0), (1,0) and (0,1), while (1,1) lies 362 units away and
        // is left alone.
        for (int32_t py = 0; py < kMapSide; ++py) {
            for (int32_t px = 0; px < kMapSide; ++px) {
                // The products are computed in int64_t because a squared distance across the map
                // reaches about 2.7e10, which overflows int32_t.
                const int64_t dx = px * kPixelUnits + kPixelUnits / 2 - x;
                const int64_t dy = py * kPixelUnits + kPixelUnits / 2 - y;
                if (dx * dx + dy * dy <= int64_t{radius} * radius)
                    pixels_[static_cast<size_t>(py * kMapSide + px)] = code;
            }
        }
    }

    TempFolder folder_;
    std::vector<uint8_t> pixels_;
};
