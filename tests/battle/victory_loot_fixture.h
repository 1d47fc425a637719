/*
 * Builds each victory-screen test on real windows created from a layout written in memory, with
 * the pillage state reset and advisor clips recorded into sClips. The constructor readies a
 * galleon flagship with an empty hold and creates the table, pop-up and message into their
 * gVictoryWindows slots, opening only the table. The destructor destroys whatever windows sit in
 * the slots. Tests fill gVictory through ListShips, AddRow and FreeTons, then call Refresh or send
 * events through Send and Slide. Results are read back with Text, Hidden and IsOpen; Send and
 * Refresh take gUiLock themselves.
 */
#pragma once
// The victory screen's transfer table and salvage pop-up on windows made from a small layout our
// writer builds: "SeaPillage" holds the arrows 58 and 59, the gauge 99 (a colour bar at x 40..49
// whose bottom is y 200) and the six row slots 100 + 10k .. 106 + 10k (the sliders 103 + 10k are
// 60 x 8); "CashPopup" holds the elements 1..23; a "StdMessage" is the no-more-ships message. The
// player's flagship is a galleon (250 tons of hold) with a crew of 40 and no cargo.
#include <string>
#include <vector>

#include "battle/victory_loot.h"
#include "battle/victory_state.h"
#include "engine/core/locks.h"
#include "engine/core/text.h"
#include "engine/ui/ui_element.h"
#include "engine/ui/ui_input.h"
#include "engine/ui/ui_layout.h"
#include "engine/ui/ui_windows.h"
#include "engine/video/advisor.h"
#include "ships/fleet_ring.h"
#include "ships/ship_stores.h"
#include "tests/ships/popup_windows.h"
#include "tests/ships/ship_fixture.h"

class VictoryLootTest : public ShipTest {
protected:
    static constexpr uint32_t kGaugeColour = 7;
    // Gauge bounds in window coordinates, columns 40 to 49 with bottom row 200, from which the
    // gauge test measures the bar.
    static constexpr ClipRect kGaugeRect{40, 10, 49, 200};

    VictoryLootTest() {
        // The state is reset and the clip hook installed before any window exists, so nothing
        // earlier can leak into sClips or gVictory.
        Pillage_ResetState();
        gCampaign.infamy = 0;
        sClips.clear();
        gAdvisorHooks.clipQueued = [](const char* path) { sClips.emplace_back(path); };
        flagship_ = Make(CLASS_GALLEON, kSidePlayer);
        flagship_->header.side = kSidePlayer;
        Fleet_MakeLeader(flagship_);
        gPlayerFlagship = Ship_Object(flagship_);
        // The cargo is emptied and the load recomputed, so FreeTons and capacity start from the
        // bare ship's load.
        flagship_->sailors = 40;  // a crew to take a share of the pesos
        flagship_->cargo.fill(0);
        Ship_RecomputeLoad(flagship_);
        // The layout is built before the UI lock is taken. Only the table is opened; the pop-up
        // waits for a test to open it.
        const std::vector<uint8_t> layout = Layout();
        LockGuard ui(gUiLock);
        Create(layout, "SeaPillage", SeaPillageHandler, VW_SEA_PILLAGE);
        Create(layout, "CashPopup", Pillage_CashPopupHandler, VW_CASH_POPUP);
        Create(layout, "StdMessage", nullptr, VW_NO_MORE_SHIPS_MESSAGE);
        Ui_OpenWindow(gVictoryWindows[VW_SEA_PILLAGE], PLACE_LAYOUT);
    }
    ~VictoryLootTest() override {
        {
            LockGuard ui(gUiLock);
            // Every non-null slot is destroyed, not only the three created here.
            for (UiWindow* window : gVictoryWindows) {
                if (window) Ui_DestroyWindow(window);
            }
        }
        gAdvisorHooks.clipQueued = nullptr;
        Advisor_ResetSlots(true);
        Pillage_ResetState();
    }

    // Turns the table handler's bool result into the int a window handler returns.
    static int SeaPillageHandler(UiEvent* event) { return Pillage_LootTableEvent(event) ? 1 : 0; }

    static void Create(const std::vector<uint8_t>& layout, const char* name, UiHandler handler, VictoryWindow slot) {
        // A failed assert returns only from Create, not from the constructor.
        gVictoryWindows[slot] = Ui_CreateWindowFromLayout(layout, name, handler, nullptr, &gVictoryWindows[slot]);
        ASSERT_NE(gVictoryWindows[slot], nullptr) << name;
    }

    static std::vector<uint8_t> Layout() {
        LayoutDesc layout;
        // The up arrow 58 sits at the top of the window and the down arrow 59 at the bottom; the
        // gauge is a plain colour element.
        std::vector<ElementTemplate> table{PopupWindows_Element(58, {80, 0, 89, 9}, IMG_NONE, 0, EF_CLICKABLE),
                                           PopupWindows_Element(59, {80, 280, 89, 289}, IMG_NONE, 0, EF_CLICKABLE),
                                           PopupWindows_Element(99, kGaugeRect, IMG_COLOUR, kGaugeColour, 0)};
        for (int32_t k = 0; k < 6; ++k) {
            // Each row k sits 10 pixels below the last, starting at y 210. Its part 3 is the
            // 60-wide slider and the other parts are 8-pixel squares; for k = 2 the ids run from
            // 120 to 126 at y 230.
            const int32_t top = 210 + 10 * k;
            for (int32_t part = 0; part < 7; ++part) {
                const int32_t id = 100 + 10 * k + part;
                const ClipRect rect = part == 3 ? ClipRect{100, top, 159, top + 7} : ClipRect{0, top, 7, top + 7};
                table.push_back(PopupWindows_Element(id, rect, IMG_NONE, 0, EF_CLICKABLE));
            }
        }
        Ui_AddLayoutWindow(layout, "SeaPillage", 0, {0, 0, 199, 299}, table);
        std::vector<ElementTemplate> popup;
        for (int32_t id = 1; id <= 23; ++id) {
            // Pop-up elements are stacked 8 pixels apart by id, with 9, 13 and 17 as the wide
            // sliders.
            const ClipRect rect = id == 9 || id == 13 || id == 17 ? ClipRect{0, id * 8, 59, id * 8 + 7}
                                                                  : ClipRect{0, id * 8, 7, id * 8 + 7};
            popup.push_back(PopupWindows_Element(id, rect, IMG_NONE, 0, EF_CLICKABLE));
        }
        Ui_AddLayoutWindow(layout, "CashPopup", 0, {300, 100, 399, 299}, popup);
        Ui_AddLayoutWindow(layout, "StdMessage", 0, {300, 100, 399, 199},
                           std::vector<ElementTemplate>{PopupWindows_Element(1, {0, 0, 9, 9}, IMG_NONE, 0, 0)});
        return Ui_WriteLayout(layout);
    }

    // Fills the flagship's hold with cargo until this many tons are left free.
    void FreeTons(double tons) {
        flagship_->cargo.fill(0);
        Ship_RecomputeLoad(flagship_);
        // Load counts in 2048ths of a ton, and the hold is taken as the galleon's 250 tons. Cargo
        // slot 1 gets 250 minus the bare load minus the tons wanted, so the second recompute
        // leaves exactly that much free.
        flagship_->cargo[1] = static_cast<float>(250.0 - flagship_->load / 2048.0 - tons);
        Ship_RecomputeLoad(flagship_);
    }

    // A row of the kind with the per-ship amounts, nothing marked.
    static LootRow& AddRow(int32_t kind, const char* name, std::vector<float> amounts, float inFleet = 0) {
        // Rows are appended at rowCount; the icon frame follows the kind, and total is the sum of
        // the per-ship amounts.
        LootRow& row = gVictory.rows[static_cast<size_t>(gVictory.rowCount++)];
        row = LootRow{};
        snprintf(row.name, sizeof row.name, "%s", name);
        row.kind = kind;
        row.iconFrame = static_cast<uint16_t>(kind);
        row.inFleet = inFleet;
        for (size_t i = 0; i < amounts.size(); ++i) {
            row.amount[i] = amounts[i];
            row.total += amounts[i];
        }
        return row;
    }
    static void ListShips(int32_t count, bool singleShip) {
        // Selection starts at the first listed ship; singleShip 1 acts on the selection, while 0
        // acts on all listed ships.
        gVictory.captureCount = count;
        gVictory.selected = 0;
        gVictory.singleShip = singleShip ? 1 : 0;
    }
    static void Refresh() {
        // Counts the shown rows before refreshing them, then updates the gauge from gVictory.used
        // and capacity.
        LockGuard ui(gUiLock);
        Pillage_CountShownRows();
        Pillage_RefreshLootRows();
        Pillage_UpdateLoadGauge();
    }

    static UiWindow* Window(VictoryWindow slot) { return gVictoryWindows[slot]; }
    static UiElement* Element(VictoryWindow slot, int32_t id) { return Ui_FindWindowElement(Window(slot), id); }
    static std::string Text(VictoryWindow slot, int32_t id) {
        const UiElement* element = Element(slot, id);
        // A missing element reads as an empty string.
        return element ? std::string(Ui_ElementText(element)) : std::string();
    }
    static bool Hidden(int32_t id) { return (Element(VW_SEA_PILLAGE, id)->flags & EF_HIDDEN) != 0; }
    static bool IsOpen(VictoryWindow slot) { return Window(slot) && (Window(slot)->flags & WF_OPEN); }
    // Expected texts with accents are converted to code page 1252 before being compared with the
    // window texts.
    static std::string Cp(const char* utf8) { return Text_ToCp1252(utf8); }

    static void Send(VictoryWindow slot, int32_t code, int32_t id, int32_t value = 0) {
        UiEvent event;
        event.code = code;
        event.window = Window(slot);
        event.element = Element(slot, id);
        ASSERT_NE(event.element, nullptr) << id;
        event.value = value;
        // The lock is taken after the element lookup and held only for the handler call.
        LockGuard ui(gUiLock);
        event.window->handler(&event);
    }
    // Moves the slider as a drag does: its value set, then the event.
    static void Slide(int32_t id, int32_t value) {
        UiElement* slider = Element(VW_SEA_PILLAGE, id);
        slider->value = value;
        Send(VW_SEA_PILLAGE, UIEV_ACTIVATED, id, value);
    }

    ShipObject* flagship_ = nullptr;
    // Static so the capture-less hook lambda can append to it; every test shares it, and the
    // constructor clears it.
    static inline std::vector<std::string> sClips;
};
