/*
 * Provides SailHandlersTest, a GuiFixture that rebuilds the sailing screen's world for each test.
 * Its constructor resets objects, tuning, map, towns, campaign and screen globals. It swaps
 * gSailActions for lambdas that log to SailCalls and SailClips, makes a brig flagship over an
 * all-sea terrain, and creates four windows from one generated layout before opening only the
 * screen. The destructor restores the default actions before destroying the windows and clearing
 * the globals again. Static helpers look up elements by id, read their flags or text, and send
 * events, with ClickView also setting the picked object and mouse point.
 */
#pragma once
// The sailing screen's three handled windows made from a small layout of our own (every id the
// handlers use), over a display without threads; a player fleet, a sea of one terrain class and
// recorders in place of the fleet's routing, the fleet AI and the advisor's clips.
#include <cstring>
#include <string>
#include <vector>

#include "engine/core/flags.h"
#include "engine/core/random.h"
#include "engine/core/text.h"
#include "engine/shell/app_shell.h"
#include "engine/shell/input.h"
#include "engine/ui/ui_input.h"
#include "engine/ui/ui_layout.h"
#include "engine/ui/ui_windows.h"
#include "runtime/camera.h"
#include "runtime/campaign.h"
#include "runtime/clock.h"
#include "runtime/render_list.h"
#include "runtime/terrain_map.h"
#include "runtime/tuning.h"
#include "runtime/world_object.h"
#include "seamap/map_state.h"
#include "seamap/sail_handlers.h"
#include "seamap/sail_panels.h"
#include "seamap/sail_screen.h"
#include "seamap/sea_screen_state.h"
#include "ships/fleet_ring.h"
#include "ships/leaving_confirm.h"
#include "ships/ship_create.h"
#include "ships/ship_object.h"
#include "tests/support/gui_fixture.h"
#include "tests/support/map_towns.h"

// One recorded action call: a kind name and up to two integers. Defaulted equality lets tests
// compare whole call lists.
struct SailCall {
    std::string kind;
    int32_t a = 0;
    int32_t b = 0;
    bool operator==(const SailCall&) const = default;
};

// Function-local statics shared by every test and cleared in the constructor. The capture-free
// lambdas in gSailActions reach them through these accessors.
inline std::vector<SailCall>& SailCalls() {
    static std::vector<SailCall> calls;
    return calls;
}
inline std::vector<std::string>& SailClips() {
    static std::vector<std::string> clips;
    return clips;
}

// Terrain codes of a sea (class 12) and of land (class 1).
constexpr uint8_t kSeaCode = 0;
constexpr uint8_t kLandCode = 88;

class SailHandlersTest : public GuiFixture {
protected:
    // Terrain samples per side. Each covers 2560 world units, so the terrain spans 512 × 2560 =
    // 1,310,720 units a side.
    static constexpr int32_t kMapSide = 512;

    // The flag boxes are zeroed, then each box's pending and current are set to -1, with current
    // written straight into its record. The random seed is fixed at 1.
    SailHandlersTest() {
        Obj_DestroyAll();
        Tune_SetDefaults();
        Ship_InstallCleanup();
        Map_ResetState();
        TestTowns_Clear();
        gCampaign = CampaignState{};
        gCampaign.nation = 7;
        gFlags = 0;
        gScreenId = SCREEN_SAILING;
        gSceneMode = 2;
        gNextScreenInit = nullptr;
        gPickedObject = nullptr;
        gSailFlagBoxes.fill(0);
        for (int box = 0; box < 5; ++box) {
            Sail_SetFlagBoxPending(box, -1);
            SetFlagBoxCurrent(box, -1);
        }
        gDialMarkers = {};
        gNearbyFleets = {};
        gNearbyCount = 0;
        gNearbyIndex = 0;
        gNearbyTown = 255;
        Rand_Seed(1);
        SailCalls().clear();
        SailClips().clear();
        // Positional order: advisor clip, then town, port point, point, mood and strike. Each
        // recorder logs its kind with its integer arguments.
        gSailActions = {[](const char* path) { SailClips().push_back(path); },
                        [](ShipObject*, uint8_t town) {
                            SailCalls().push_back({"town", town, 0});
                        },
                        [](ShipObject*, int32_t x, int32_t y) {
                            SailCalls().push_back({"port point", x, y});
                        },
                        [](ShipObject*, int32_t x, int32_t y) {
                            SailCalls().push_back({"point", x, y});
                        },
                        [](ShipObject*, int32_t a, int32_t b) {
                            SailCalls().push_back({"mood", a, b});
                        },
                        [](ShipObject*) {
                            SailCalls().push_back({"strike", 0, 0});
                        }};
        // flagship is still null here, so this first ship joins no fleet. Later AddShip calls join
        // it to the flagship.
        flagship = AddShip(CLASS_BRIG);
        gPlayerFlagship = Ship_Object(flagship);
        gCameraX = gCameraY = 0;
        // The sail view rect matches the view element's rect in Layout, 100 to 299 on both axes.
        gViewRect = {0, 0, 399, 399};
        gSailViewRect = {100, 100, 299, 299};
        FillTerrain(kSeaCode);
        const std::vector<uint8_t> layout = Layout();
        gScreenRootWindow =
            Ui_CreateWindowFromLayout(layout, "SailingScreen", Sail_ScreenHandler, nullptr, &gScreenRootWindow);
        // The surrender window reuses the LeavingConfirm layout with its own handler, and confirm
        // is only a second name for gSailLeavingConfirm.
        arrival = Ui_CreateWindowFromLayout(layout, "OnArrival", Sail_ArrivalHandler, nullptr, &arrival);
        gSailLeavingConfirm = Ui_CreateWindowFromLayout(layout, "LeavingConfirm", Battle_LeavingConfirmHandler, nullptr,
                                                        &gSailLeavingConfirm);
        confirm = gSailLeavingConfirm;
        gSurrenderWindow =
            Ui_CreateWindowFromLayout(layout, "LeavingConfirm", Sail_SurrenderHandler, nullptr, &gSurrenderWindow);
        // Only the screen window is opened. The arrival, leaving and surrender windows are created
        // closed.
        Ui_OpenWindow(gScreenRootWindow, PLACE_LAYOUT);
    }
    ~SailHandlersTest() override {
        // Default actions are restored first, so nothing later in teardown reaches the recorders.
        gSailActions = Sail_DefaultActions();
        Ui_DestroyAllWindows();
        gScreenRootWindow = nullptr;
        gSurrenderWindow = nullptr;
        gTerrainMapDesc = SurfaceDesc{};
        gTerrainArea = WorldRect{};
        Obj_DestroyAll();
        gPlayerFlagship = nullptr;
        gPickedObject = nullptr;
        gCampaign = CampaignState{};
        gNextScreenInit = nullptr;
        gSailFlagBoxes.fill(0);
        Map_ResetState();
        TestTowns_Clear();
        gFlags = 0;
        gScreenId = 0;
    }

    // A 20 by 20 element with an inclusive rect from x to x + 19. It is clickable unless flags are
    // given.
    static ElementTemplate Element(int32_t id, int32_t x, int32_t y, uint32_t flags = EF_CLICKABLE) {
        ElementTemplate t;
        t.id = id;
        t.rect = {x, y, x + 19, y + 19};
        t.flags = flags;
        return t;
    }

    static std::vector<uint8_t> Layout() {
        std::vector<ElementTemplate> screen;
        // Unclickable ids all sit at the origin.
        for (int32_t id : {5, 6, 7, 14, 16, 17, 18, 20, 22, 74, 77, 80, 81, 90}) screen.push_back(Element(id, 0, 0, 0));
        for (int32_t id : {9, 10, 11, 12, 13, 15, 23, 24, 25, 30, 31, 32, 33, 34, 40, 41, 42, 43, 92, 93})
            screen.push_back(Element(id, 20 * (id % 20), 420));
        // Ids 82, 83 and 84 are hold buttons at x 40, 60 and 80 on y 460.
        for (int32_t id : {82, 83, 84}) screen.push_back(Element(id, 20 * (id - 80), 460, EF_CLICKABLE | EF_HOLD));
        // Dial markers 200 to 206 are stacked at x 420, from y 0 to 120.
        for (int32_t id = 200; id <= 206; ++id) screen.push_back(Element(id, 420, 20 * (id - 200)));
        // The view element covers exactly the sail view rect and accepts both left and right
        // clicks.
        ElementTemplate view = Element(50, 100, 100, EF_CLICKABLE | EF_RIGHT_CLICKABLE);
        view.rect = {100, 100, 299, 299};
        screen.push_back(view);
        std::vector<ElementTemplate> arrivalElements;
        // In the arrival window odd ids are unclickable and even ids are clickable hold buttons;
        // id 2, for example, sits at x 40.
        for (int32_t id = 1; id <= 7; ++id)
            arrivalElements.push_back(Element(id, 20 * id, 20, id % 2 ? 0 : EF_CLICKABLE | EF_HOLD));
        // Surrender: 1 is static, 2 is wrapped text widened to 200 by 33, and 3 and 4 are hold
        // buttons.
        std::vector<ElementTemplate> surrender = {Element(1, 8, 8, 0), Element(2, 40, 8, EF_WRAP_TEXT),
                                                  Element(3, 40, 60, EF_CLICKABLE | EF_HOLD),
                                                  Element(4, 80, 60, EF_CLICKABLE | EF_HOLD)};
        surrender[1].rect = {40, 8, 239, 40};
        LayoutDesc layout;
        // Only the screen window asks for right presses and element enter and leave events, and it
        // is also a backdrop.
        const uint32_t mask = UIEV_RIGHT_PRESS | UIEV_ELEMENT_ENTER | UIEV_ELEMENT_LEAVE;
        AddWindow(layout, "SailingScreen", WF_BACKDROP | mask, {0, 0, 799, 599}, screen);
        AddWindow(layout, "OnArrival", 0, {200, 200, 399, 299}, arrivalElements);
        AddWindow(layout, "LeavingConfirm", 0, {200, 200, 449, 299}, surrender);
        return Ui_WriteLayout(layout);
    }

    static void AddWindow(LayoutDesc& layout, const char* name, uint32_t flags, ClipRect rect,
                          const std::vector<ElementTemplate>& elements) {
        Ui_AddLayoutWindow(layout, name, flags, rect, elements);
    }

    // The whole loaded terrain is of one code, over the world square the tests click in.
    void FillTerrain(uint8_t code) {
        // One byte per sample, with a pitch of kMapSide and 8 bits per sample. The vector owns the
        // bytes gTerrainMapDesc points at.
        terrain.assign(static_cast<size_t>(kMapSide * kMapSide), code);
        gTerrainMapDesc = SurfaceDesc{kMapSide, kMapSide, kMapSide, 8, terrain.data()};
        // The terrain area starts at world (0, 0), so the ships at 40,000 and the clicked points
        // lie on it.
        gTerrainArea = WorldRect{0, 0, kMapSide * 2560, kMapSide * 2560};
    }

    ShipObject* AddShip(uint32_t shipClass) {
        // Player ships start at (40,000, 40,000).
        ShipObject* ship = Ship_Create(shipClass, kSidePlayer);
        ship->header.x = 40'000;
        ship->header.y = 40'000;
        if (flagship) Fleet_Join(ship, flagship);
        return ship;
    }

    // A computer fleet's leader at (x, y).
    static ShipObject* AddOther(int32_t x, int32_t y, uint8_t signal = 255) {
        // Side 1 marks a computer ship. It leads a fleet of one, and its signal defaults to 255.
        ShipObject* ship = Ship_Create(CLASS_FRIGATE, 1);
        ship->header.x = x;
        ship->header.y = y;
        ship->header.flags |= OF_FLEET_LEADER;
        ship->memberCount = 1;
        ship->signal = signal;
        return ship;
    }

    static void SetFlagBoxCurrent(int box, int32_t value) {
        // Byte 44 of a box's record is the current-flag word, the same offset the field table
        // gives to current.
        std::memcpy(gSailFlagBoxes.data() + static_cast<size_t>(box) * kSailFlagBoxSize + 44, &value, sizeof value);
    }

    static UiElement* Find(UiWindow* window, int32_t id) { return Ui_FindWindowElement(window, id); }
    static bool Selected(int32_t id) {
        const UiElement* e = Find(gScreenRootWindow, id);
        // An element that is missing reads as not selected, and likewise as not hidden or not
        // disabled below.
        return e && (e->flags & EF_STATE2);
    }
    static bool Hidden(UiWindow* window, int32_t id) {
        const UiElement* e = Find(window, id);
        return e && (e->flags & EF_HIDDEN);
    }
    static bool Disabled(int32_t id) {
        const UiElement* e = Find(gScreenRootWindow, id);
        return e && (e->flags & EF_DISABLED);
    }
    static bool IsOpen(const UiWindow* window) { return window && (window->flags & WF_OPEN); }
    static std::string Text(UiWindow* window, int32_t id) {
        const UiElement* e = Find(window, id);
        // The element's text is converted from CP-1252, and a missing element gives an empty
        // string.
        return e ? Text_FromCp1252(std::string(Ui_ElementText(e))) : std::string();
    }
    static void Send(UiWindow* window, int32_t id, int32_t code = UIEV_ACTIVATED) {
        // Sends UIEV_ACTIVATED unless another code is given.
        Ui_SendEvent(window, Find(window, id), code);
    }
    static void Screen(int32_t id, int32_t code = UIEV_ACTIVATED) { Send(gScreenRootWindow, id, code); }
    // A click on the view at a screen point with an object (or none) under the mouse, as the last
    // frame picked it there.
    static void ClickView(WorldObject* picked, int32_t code = UIEV_ACTIVATED, int32_t x = 250, int32_t y = 200) {
        // The pick point and the mouse are set to the same point. The default (250, 200) lies
        // inside the view element.
        gPickedObject = picked;
        gPickPoint = {x, y};
        gMouseX = x;
        gMouseY = y;
        Screen(SAIL_VIEW, code);
    }
    // The order at the root of a ship's behaviour, or null when it has none.
    static BehaviourNode* CurrentOrder(ShipObject* ship) { return ship->header.root.current; }

    // Declared as a member so it outlives the destructor body, which clears gTerrainMapDesc before
    // the vector itself is destroyed.
    std::vector<uint8_t> terrain;
    UiWindow* arrival = nullptr;
    UiWindow* confirm = nullptr;
    ShipObject* flagship = nullptr;
};
