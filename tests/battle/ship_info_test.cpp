// The hover box over an enemy ship: its size and place from the name and the mouse, and its three
// gauges, on a box built here whose name is drawn in font 2 of solid 3 x 10 glyphs.
#include "battle/ship_info.h"

#include <gtest/gtest.h>

#include <string>

#include "battle/battle_dialogs.h"
#include "engine/gfx/font.h"
#include "engine/ui/ui_element.h"
#include "engine/ui/ui_input.h"
#include "engine/ui/ui_windows.h"
#include "runtime/render_list.h"
#include "runtime/tuning.h"
#include "ships/ship_create.h"
#include "ships/ship_object.h"
#include "tests/engine/ui/ui_test_support.h"

namespace {
// Left edge of the name element; the box's inner width is the measured name width plus this plus
// 3.
constexpr int32_t kInfoNameLeft = 30;
// Height of the box's layout. The template's bottom is inclusive, so its rect spans 39 rows (139
// minus 100).
constexpr int32_t kInfoLayoutHeight = 40;

class ShipInfoTest : public GuiFixture {
protected:
    // Order matters: the glyph bank and font table are in place before MakeBox, so the handler
    // measures names with font 2. Every glyph is the same width, so a longer name always measures
    // wider.
    ShipInfoTest() {
        Obj_DestroyAll();
        Tune_SetDefaults();
        Ship_InstallCleanup();
        glyphs_ = LoadSolidBank(std::vector<std::pair<int32_t, int32_t>>(94, {3, 10}));
        fonts_[2].glyphs = &glyphs_->entries[0];
        gDisplay->fontTable = fonts_.data();
        gBattleScreenBank = glyphs_;
        box_ = MakeBox();
    }
    // Clears the globals the constructor set, so the next test never sees this fixture's bank,
    // font table or picked ship.
    ~ShipInfoTest() override {
        Ui_DestroyWindow(box_);
        gDisplay->fontTable = nullptr;
        gBattleScreenBank = nullptr;
        gPickedObject = nullptr;
        Obj_DestroyAll();
    }

    // Gauges 1 to 3, 16 rows tall, and the name (element 4) from x 30.
    static UiWindow* MakeBox() {
        WindowTemplate tmpl = MakeTemplate(0, {100, 100, 199, 100 + kInfoLayoutHeight - 1}, 100, kInfoLayoutHeight);
        tmpl.handler = Battle_ShipInfoHandler;
        UiWindow* window = Ui_CreateWindow(&tmpl, nullptr);
        UiElement* client = Ui_FindWindowElement(window, UIID_CLIENT);
        for (int32_t id = 1; id <= 4; ++id) {
            UiElement* element = Ui_NewChild(client);
            element->id = id;
            // Gauges 1 to 3 start at x 8, 16 and 24, each 5 wide and 16 rows tall. Element 4 holds
            // the name, from x 30 across to 90.
            element->rect = id == 4 ? ClipRect{kInfoNameLeft, 2, 90, 12} : ClipRect{id * 8, 0, id * 8 + 5, 16};
        }
        return window;
    }

    // Copies at most size minus 1 characters into the zeroed name, so it stays terminated. Setting
    // gPickedObject is what lets the handler find the ship.
    ShipObject* Pick(uint32_t shipClass, const std::string& name) {
        ShipObject* ship = Ship_Create(shipClass, 2);
        ship->name.fill('\0');
        name.copy(ship->name.data(), ship->name.size() - 1);
        gPickedObject = &ship->header;
        return ship;
    }
    // Calls the window's handler directly with an open event at the given mouse position. It
    // returns the handler's result: 1 when the box was filled, 0 otherwise.
    int Open(int32_t mouseX, int32_t mouseY) const {
        UiEvent event;
        event.code = UIEV_OPENED;
        event.window = box_;
        event.mouseX = mouseX;
        event.mouseY = mouseY;
        return box_->handler(&event);
    }
    // Uses the same font and kerning the name is drawn with, so the expected widths follow the
    // font.
    int32_t NameWidth(const std::string& name) const {
        return Font_MeasureText(fonts_[2].glyphs, name, &fonts_[2].kerning);
    }
    // A gauge shows its level by moving its top within 0 to 16 rows.
    int32_t GaugeTop(int32_t id) const { return Ui_FindWindowElement(box_, id)->rect.top; }

    std::array<FontEntry, kFontCount> fonts_{};
    SpriteBank* glyphs_ = nullptr;
    UiWindow* box_ = nullptr;
};

// The box is the name's width + the name's left edge + 3 inside a frame of 8, keeps its layout
// height, sits 30 below the mouse in the upper half and 20 above it in the lower half, and is
// pushed back inside the screen.
TEST_F(ShipInfoTest, TheBoxFitsTheNameAndSitsClearOfTheMouseInsideTheScreen) {
    const std::string name = "La Belle Marie";
    Pick(CLASS_BRIG, name);
    const int32_t inner = NameWidth(name) + kInfoNameLeft + 3;
    // Guards the last check: if "Io" measured as wide as the long name, a narrow box could not be
    // told apart.
    ASSERT_GT(NameWidth(name), NameWidth("Io"));
    const int32_t w = Ui_ScreenWidth();
    const int32_t h = Ui_ScreenHeight();
    struct Case {
        int32_t mouseX, mouseY, left, top;
    };
    // The frame of 8 puts 4 on each side, so the box is centred on the mouse. For example, an
    // inner width of 100 gives a left edge of 400 - 50 - 4 = 346.
    const int32_t centred = 400 - inner / 2 - 4;
    // A mouse at exactly h / 2 still counts as the upper half; at h / 2 + 1 the box's bottom sits
    // 20 above it. A mouse x of 5 is clamped to left 0; w - 5 puts the right edge at w - 1.
    for (const Case c : {Case{400, 100, centred, 130}, Case{400, h / 2, centred, h / 2 + 30},
                         Case{400, h / 2 + 1, centred, h / 2 + 1 - 20 - (kInfoLayoutHeight - 1)},
                         Case{400, h - 10, centred, h - 10 - 20 - (kInfoLayoutHeight - 1)}, Case{5, 100, 0, 130},
                         Case{w - 5, h - 10, w - inner - 8, h - 10 - 20 - (kInfoLayoutHeight - 1)}}) {
        EXPECT_EQ(Open(c.mouseX, c.mouseY), 1);
        EXPECT_EQ(std::string(Ui_ElementText(Ui_FindWindowElement(box_, 4))), name);
        EXPECT_EQ(box_->rect.left, c.left) << c.mouseX << "," << c.mouseY;
        // The rect is inclusive, so right minus left is one less than the width of inner + 8.
        EXPECT_EQ(box_->rect.right - box_->rect.left, inner + 7) << c.mouseX << "," << c.mouseY;
        EXPECT_EQ(box_->rect.top, c.top) << c.mouseX << "," << c.mouseY;
        EXPECT_EQ(box_->rect.bottom - box_->rect.top, kInfoLayoutHeight - 1) << c.mouseX << "," << c.mouseY;
        EXPECT_EQ(box_->width, inner + 8);
        EXPECT_EQ(box_->height, kInfoLayoutHeight);
    }
    // The same box is reopened, so its width is computed anew from the new name each time.
    Pick(CLASS_BRIG, "Io");
    Open(400, 100);
    EXPECT_EQ(box_->width, NameWidth("Io") + kInfoNameLeft + 3 + 8) << "a short name, a narrow box";
}

// Crew: 16 - min(16, men / 5); guns: frame 2 + min(6, 2 x (cannons / guns per step)) of entry 30;
// cargo: 16 - min(16, truncate(all 14 goods x 16 / hold tons)).
TEST_F(ShipInfoTest, TheGaugesShowCrewGunsAndCargo) {
    struct Case {
        uint32_t shipClass;
        int32_t sailors, gunners, troops, guns;
        float tons, jewels;
        int32_t crewTop, gunsFrame, cargoTop;
    };
    // Men are sailors plus gunners plus troops: 20 + 10 + 7 = 37, and 37 / 5 = 7, giving 16 - 7 =
    // 9. The galleon rows with 5 and 6 guns fix its step at 6, so 12 guns give frame 2 + 4 = 6.
    // Negative crew or cargo still leaves those gauges at 16.
    for (const Case c : {Case{CLASS_GALLEON, 0, 0, 0, 0, 0.0f, 0.0f, 16, 2, 16},
                         Case{CLASS_GALLEON, 3, 1, 0, 5, 1.0f, 0.0f, 16, 2, 16},
                         Case{CLASS_GALLEON, 2, 2, 1, 6, 15.625f, 0.0f, 15, 4, 15},
                         Case{CLASS_GALLEON, 20, 10, 7, 12, 100.0f, 25.0f, 9, 6, 8},
                         Case{CLASS_GALLEON, 50, 20, 10, 18, 250.0f, 0.0f, 0, 8, 0},
                         Case{CLASS_GALLEON, 900, 50, 50, 40, 400.0f, 0.0f, 0, 8, 0},
                         Case{CLASS_SLOOP, 0, 0, 0, 4, 15.0f, 0.0f, 16, 4, 8},
                         Case{CLASS_SLOOP, -50, 0, 0, 8, -3.0f, 0.0f, 16, 6, 16}}) {
        ShipObject* ship = Pick(c.shipClass, "Cible");
        ship->sailors = c.sailors;
        ship->gunners = c.gunners;
        ship->troops = c.troops;
        ship->guns = c.guns;
        // Cleared so that only slots 0 and 12 add to the total; in the fourth row they make 125.
        ship->cargo.fill(0.0f);
        ship->cargo[0] = c.tons;
        ship->cargo[12] = c.jewels;
        Open(400, 100);
        EXPECT_EQ(GaugeTop(1), c.crewTop) << c.sailors;
        // The guns gauge is a frame of entry 30 in gBattleScreenBank, which is glyphs_ here, not a
        // moved top.
        const SpriteRef guns = Ui_FindWindowElement(box_, 2)->images[0].sprite;
        EXPECT_EQ(guns.bank, glyphs_);
        EXPECT_EQ(guns.entry, 30);
        EXPECT_EQ(guns.frame, c.gunsFrame) << c.guns;
        EXPECT_EQ(GaugeTop(3), c.cargoTop) << c.tons;
    }
}

TEST_F(ShipInfoTest, OnlyOpeningOverAShipChangesTheBox) {
    const ClipRect before = box_->rect;
    // No ship has been picked in this test yet.
    EXPECT_EQ(Open(400, 100), 0) << "nothing picked";
    Pick(CLASS_FRIGATE, "Cible");
    UiEvent event;
    event.code = UIEV_RELEASED;
    event.window = box_;
    // Only the open event fills the box, so a release leaves its place as the template set it.
    EXPECT_EQ(box_->handler(&event), 0);
    EXPECT_EQ(box_->rect.left, before.left);
    EXPECT_EQ(box_->rect.top, before.top);
}
}  // namespace
