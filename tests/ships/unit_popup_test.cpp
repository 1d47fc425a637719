// Unit pop-ups: built from their kind's container in the battle view, refused for kinds without
// one, closed safely, refreshed through their fill routines, placed above their owners, and the
// ships' options pop-up offering its loot button.
#include "ships/unit_popup.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <vector>

#include "engine/gfx/draw.h"
#include "engine/gfx/sprite_bank.h"
#include "runtime/world_hooks.h"
#include "ships/ship_popup.h"
#include "tests/engine/ui/ui_test_support.h"
#include "tests/ships/popup_windows.h"
#include "tests/ships/ship_fixture.h"

namespace {
std::vector<int32_t>& FilledIds() {
    static std::vector<int32_t> ids;
    return ids;
}

// Records each element it sees; answers true at element 5002.
bool RecordFill(WorldObject*, UiElement* element) {
    FilledIds().push_back(element->id);
    return element->id == 5002;
}

void NoDraw(UiElement*, const ClipRect*, const ClipRect*) {}

UiElement* Child(const UnitPopup* popup, int32_t id) {
    return Ui_FindElement(popup->root->firstChild, popup->root->childCount, id, false);
}

// The element's width on the screen: a pop-up's rectangle is kept relative to the view.
int32_t Width(const UiElement* element) {
    ClipRect r;
    return Ui_ElementRect(element, &r) ? r.right - r.left + 1 : 0;
}

std::array<int32_t, 4> Corners(const ClipRect& r) { return {r.left, r.top, r.right, r.bottom}; }

class UnitPopupTest : public ShipTest {
protected:
    UnitPopupTest() {
        gScreenId = SCREEN_BATTLE;
        gSceneMode = 3;
        gCameraX = gCameraY = 0;
        FilledIds().clear();
        PopupWindows_Create();
    }
    ~UnitPopupTest() override {
        Obj_DestroyAll();
        PopupWindows_Destroy();
    }
    static int32_t Popups() { return PopupWindows_View()->childCount; }
};

TEST_F(UnitPopupTest, OpenCopiesTheContainersElementsIntoTheView) {
    ShipObject* ship = Make(CLASS_BRIG);
    ASSERT_TRUE(Battle_OpenUnitPopup(&ship->header, 3, &ship->popup, RecordFill, NoDraw));
    ASSERT_NE(ship->popup, nullptr);
    const UiElement* root = ship->popup->root;
    EXPECT_EQ(root->parent, PopupWindows_View());
    EXPECT_EQ(root->id, kPopupRootId);
    EXPECT_EQ(root->flags, uint32_t{EF_PIXEL_HIT});
    EXPECT_EQ(root->kinds[0], IMG_COLOUR);
    EXPECT_EQ(root->images[0].colour, 23u);  // ShipOptionsContainer's background
    EXPECT_EQ(Width(root), 90);
    EXPECT_EQ(ship->popup->owner, &ship->header);
    // Elements 1..99 in the template's order; 120 stays behind.
    std::vector<int32_t> ids;
    for (const UiElement* e = root->firstChild; ids.size() < static_cast<size_t>(root->childCount); e = e->next) {
        ids.push_back(e->id);
        EXPECT_EQ(e->value, 3) << e->id;
    }
    EXPECT_EQ(ids, (std::vector<int32_t>{5001, 5002, 5003, 5099}));
    const UiElement* button = Child(ship->popup, 5002);
    EXPECT_STREQ(button->name, "e2");
    EXPECT_EQ(button->flags, uint32_t{EF_CLICKABLE});
    EXPECT_EQ(button->images[0].colour, 43u);
    EXPECT_EQ(Corners(button->rect), (std::array<int32_t, 4>{2, 14, 11, 23}));
    for (const UiImage& image : Child(ship->popup, 5003)->images) EXPECT_EQ(image.draw, NoDraw);
    // The open fills the root, then every element.
    EXPECT_EQ(FilledIds(), (std::vector<int32_t>{5000, 5001, 5002, 5003, 5099}));
    EXPECT_EQ(Battle_UnitPopupKind(&ship->popup), 3);
}

TEST_F(UnitPopupTest, EachKindTakesItsContainer) {
    const char* containers[kPopupKindCount] = {
        "ActionContainer",
        "LootBuildingContainer",
        "LootBuildingContainer",
        "ShipOptionsContainer",
        "SearchContainer",
        "TransferContainer",
        "SearchContainer",
        "SearchContainer",
        "ShipMessageContainer",
        "ShipMessageContainer",
        "SearchContainer",
        "FriendlyShipTransferContainer",
        "FriendlyShipOptionsContainer",
        "SearchContainer",
        "LootBuildingContainer",
    };
    ShipObject* ship = Make(CLASS_BRIG);
    for (uint8_t kind = 0; kind < kPopupKindCount; ++kind) {
        const UiWindow* container = nullptr;
        for (const UiWindow* w : gPopupContainers) {
            if (std::strcmp(w->name, containers[kind]) == 0) container = w;
        }
        ASSERT_NE(container, nullptr) << containers[kind];
        ASSERT_TRUE(Battle_OpenUnitPopup(&ship->header, kind, &ship->popup, nullptr, nullptr)) << int{kind};
        EXPECT_EQ(Width(ship->popup->root), container->layoutRect.right - container->layoutRect.left + 1) << int{kind};
        EXPECT_EQ(Battle_UnitPopupKind(&ship->popup), kind);
        EXPECT_EQ(Popups(), 1) << "the open closed the slot's pop-up first";
    }
}

TEST_F(UnitPopupTest, AKindWithoutContainerChangesNothing) {
    ShipObject* ship = Make(CLASS_BRIG);
    ASSERT_TRUE(Battle_OpenUnitPopup(&ship->header, 8, &ship->popup, nullptr, nullptr));
    UnitPopup* open = ship->popup;
    for (uint8_t kind : {15, 16, 128, 254, 255}) {
        EXPECT_FALSE(Battle_OpenUnitPopup(&ship->header, kind, &ship->popup, nullptr, nullptr)) << int{kind};
        EXPECT_EQ(ship->popup, open) << int{kind};
        EXPECT_EQ(Battle_UnitPopupKind(&ship->popup), 8) << int{kind};
        EXPECT_EQ(Popups(), 1) << int{kind};
    }
}

TEST_F(UnitPopupTest, NoViewOrContainerOpensNothing) {
    ShipObject* ship = Make(CLASS_BRIG);
    gScreenId = SCREEN_SAILING;
    EXPECT_FALSE(Battle_OpenUnitPopup(&ship->header, 8, &ship->popup, nullptr, nullptr));
    gScreenId = SCREEN_BATTLE;
    Ui_DestroyWindow(gPopupContainers[4]);
    for (uint8_t kind : {4, 6, 7, 10, 13}) {
        EXPECT_FALSE(Battle_OpenUnitPopup(&ship->header, kind, &ship->popup, nullptr, nullptr)) << int{kind};
    }
    EXPECT_EQ(ship->popup, nullptr);
    EXPECT_EQ(Popups(), 0);
}

TEST_F(UnitPopupTest, ClosingIsSafeOnAnEmptySlotAndTwice) {
    ShipObject* ship = Make(CLASS_BRIG);
    EXPECT_EQ(Battle_UnitPopupKind(&ship->popup), kNoPopup);
    EXPECT_FALSE(Battle_CloseUnitPopup(&ship->popup));
    EXPECT_FALSE(Battle_CloseUnitPopup(nullptr));
    ASSERT_TRUE(Battle_OpenUnitPopup(&ship->header, 0, &ship->popup, nullptr, nullptr));
    EXPECT_FALSE(Battle_CloseUnitPopup(&ship->popup));
    EXPECT_EQ(ship->popup, nullptr);
    EXPECT_EQ(Popups(), 0);
    EXPECT_FALSE(Battle_CloseUnitPopup(&ship->popup));
    EXPECT_EQ(Battle_UnitPopupKind(&ship->popup), kNoPopup);
}

TEST_F(UnitPopupTest, ADestroyedShipTakesItsPopupWithIt) {
    ShipObject* ship = Make(CLASS_BRIG);
    Ship_OpenPopup(ship, POPUP_GRAPPLED, 0);
    ASSERT_EQ(Popups(), 1);
    Obj_Destroy(&ship->header);
    EXPECT_EQ(Popups(), 0);
}

TEST_F(UnitPopupTest, RefreshPlacesEachPopupAndFillsUntilOneAnswers) {
    ShipObject* a = Make(CLASS_BRIG);
    ShipObject* b = Make(CLASS_SLOOP);
    ASSERT_TRUE(Battle_OpenUnitPopup(&a->header, 0, &a->popup, RecordFill, nullptr));
    ASSERT_TRUE(Battle_OpenUnitPopup(&b->header, 8, &b->popup, nullptr, nullptr));
    a->header.x = (400 - 16) * 16;
    a->header.y = (300 - 8) * 32;
    a->header.anim = AnimPlayer{};  // no picture: centred on the point
    FilledIds().clear();
    Battle_RefreshUnitPopups();
    // Element 5002 answers, so 5003 and 5099 wait for the next step.
    EXPECT_EQ(FilledIds(), (std::vector<int32_t>{5001, 5002}));
    ClipRect rect;
    ASSERT_TRUE(Ui_ElementRect(a->popup->root, &rect));
    EXPECT_EQ(Corners(rect), (std::array<int32_t, 4>{400 - 30, 300 - 20, 400 + 29, 300 + 19}));
}

ShipObject* gClosingShips[2];

// Closes both ships' pop-ups from inside the refresh, as a handler of the step might.
bool CloseBoth(WorldObject*, UiElement* element) {
    FilledIds().push_back(element->id);
    for (ShipObject* ship : gClosingShips) Battle_CloseUnitPopup(&ship->popup);
    return false;
}

TEST_F(UnitPopupTest, AFillThatClosesPopupsEndsTheirRefresh) {
    for (ShipObject*& ship : gClosingShips) {
        ship = Make(CLASS_BRIG);
        ASSERT_TRUE(Battle_OpenUnitPopup(&ship->header, 5, &ship->popup, nullptr, nullptr));
        ship->popup->fill = CloseBoth;
    }
    Battle_RefreshUnitPopups();
    EXPECT_EQ(FilledIds(), (std::vector<int32_t>{5001}));
    EXPECT_EQ(Popups(), 0);
    for (ShipObject* ship : gClosingShips) EXPECT_EQ(ship->popup, nullptr);
}

TEST_F(UnitPopupTest, TheOptionsPopupOffersLootingToFriendsOrWithTroops) {
    struct Case {
        uint8_t kind;
        uint8_t partnerSide;
        int32_t troops;
        bool offered;
    };
    for (Case c : {Case{POPUP_STRUCK_OPTIONS, 2, 0, true}, Case{POPUP_STRUCK_OPTIONS, 7, 0, false},
                   Case{POPUP_STRUCK_OPTIONS, 7, 5, true}, Case{POPUP_FRIENDLY_OPTIONS, 2, 0, true},
                   Case{POPUP_FRIENDLY_OPTIONS, 3, 0, false}}) {
        ShipObject* ship = Make(CLASS_BRIG, 2);
        ShipObject* partner = Make(CLASS_SLOOP, c.partnerSide);
        ship->partner = partner;
        ship->troops = c.troops;
        Ship_OpenPopup(ship, c.kind, 0);
        ASSERT_NE(ship->popup, nullptr);
        const UiElement* loot = Child(ship->popup, kPopupLootButton);
        EXPECT_EQ((loot->flags & (EF_REMAP | EF_DISABLED)) == 0, c.offered) << int{c.partnerSide} << " " << c.troops;
        EXPECT_EQ((loot->flags & (EF_REMAP | EF_DISABLED)) == (EF_REMAP | EF_DISABLED), !c.offered);
        // Against another side, the step follows a change of troops.
        if (c.partnerSide != 2) {
            ship->troops = c.troops ? 0 : 5;
            Battle_RefreshUnitPopups();
            EXPECT_EQ((loot->flags & EF_DISABLED) == 0, c.troops == 0);
        }
        ship->partner = nullptr;
        Obj_Destroy(&partner->header);
        Obj_Destroy(&ship->header);
    }
}

// The pop-up drawn above its owner into the 8-bit back buffer: the owner's screen point less half
// the pop-up's size and the owner's picture height (half of it, and the ground, for a building).
class UnitPopupDrawTest : public GuiFixture {
protected:
    UnitPopupDrawTest() {
        Obj_DestroyAll();
        Tune_SetDefaults();
        Ship_InstallCleanup();
        gScreenId = SCREEN_BATTLE;
        gCameraX = gCameraY = 0;
        PopupWindows_Create();
        picture_.height = 30;
    }
    ~UnitPopupDrawTest() override {
        Obj_DestroyAll();
        PopupWindows_Destroy();
        gRuntimeHooks.terrainHeightAt = nullptr;
    }
    // Puts the object's screen point at (x, y) and gives it the 30-pixel picture.
    void Place(WorldObject* object, int32_t x, int32_t y) {
        object->x = (x - 16) * 16;
        object->y = (y - 8) * 32;
        object->anim = AnimPlayer{};
        object->anim.flags = OBJ_ANIM_PLAIN_FRAME;
        object->plainFrame = &picture_;
    }
    void Draw() {
        Battle_RefreshUnitPopups();
        Gfx_ClearSurface(gBackBuffer, 0);
        Ui_DrawAllWindows();
    }
    // The columns of row y that hold the colour, as [first, last]; {-1, -1} when none.
    static std::pair<int32_t, int32_t> Span(int32_t y, uint8_t colour) {
        int32_t first = -1;
        int32_t last = -1;
        for (int32_t x = 0; x < 800; ++x) {
            if (BackPixel(x, y) != colour) continue;
            if (first < 0) first = x;
            last = x;
        }
        return {first, last};
    }
    SpriteFrame picture_;
};

TEST_F(UnitPopupDrawTest, APopupIsDrawnAboveItsShip) {
    ShipObject* ship = Ship_Create(CLASS_BRIG, 2);
    Place(&ship->header, 400, 300);
    Ship_OpenPopup(ship, POPUP_NO_SAILORS, 0);  // ShipMessageContainer: 120 x 40, colour 26
    Draw();
    // Left 400 - 60, top 300 - 20 - 30.
    EXPECT_EQ(Span(249, 26), std::make_pair(-1, -1));
    EXPECT_EQ(Span(250, 26), std::make_pair(340, 459));
    EXPECT_EQ(Span(289, 26), std::make_pair(340, 459));
    EXPECT_EQ(Span(290, 26), std::make_pair(-1, -1));
    EXPECT_EQ(Span(264, 46), std::make_pair(342, 351));  // element 5002
    EXPECT_EQ(Span(264, 60), std::make_pair(378, 387));  // element 5099
    EXPECT_EQ(BackPixel(366, 264), 26) << "element 120 is not copied";
}

TEST_F(UnitPopupDrawTest, ABuildingsPopupSitsOnTheGroundAndHalfItsPicture) {
    gRuntimeHooks.terrainHeightAt = [](int32_t, int32_t) { return 12; };
    WorldObject* building = Obj_Create(OBJ_BUILDING);
    ASSERT_NE(building, nullptr);
    Place(building, 400, 300);
    UnitPopup* slot = nullptr;
    ASSERT_TRUE(Battle_OpenUnitPopup(building, 1, &slot, nullptr, nullptr));  // 70 x 40, colour 21
    Draw();
    // Left 400 - 35, top 300 - 20 + 12 - 15.
    EXPECT_EQ(Span(276, 21), std::make_pair(-1, -1));
    EXPECT_EQ(Span(277, 21), std::make_pair(365, 434));
    EXPECT_EQ(Span(316, 21), std::make_pair(365, 434));
    Battle_CloseUnitPopup(&slot);
}

// A pop-up that would cross the view's edge over a ship the player sees moves inside the view, so
// that none of it is cut off or hidden under the panel beside the view.
TEST_F(UnitPopupDrawTest, APopupOfAShipInTheViewStaysWholeInsideIt) {
    struct Case {
        int32_t x, y;    // the ship's screen point
        ClipRect shown;  // where its 120 x 40 pop-up is drawn
    };
    // The view spans 16..783 x 8..588.
    const Case cases[] = {
        {30, 40, {16, 8, 135, 47}},        // above and left of the view's near corner
        {770, 300, {664, 250, 783, 289}},  // past its right edge, where the panel would lie
    };
    ShipObject* ship = Ship_Create(CLASS_BRIG, 2);
    Ship_OpenPopup(ship, POPUP_NO_OFFICER, 0);  // ShipMessageContainer: 120 x 40, colour 26
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "ship at " << c.x << "," << c.y);
        Place(&ship->header, c.x, c.y);
        Draw();
        const std::pair<int32_t, int32_t> span{c.shown.left, c.shown.right};
        EXPECT_EQ(Span(c.shown.top - 1, 26), std::make_pair(-1, -1));
        EXPECT_EQ(Span(c.shown.top, 26), span);
        EXPECT_EQ(Span(c.shown.bottom, 26), span);
        EXPECT_EQ(Span(c.shown.bottom + 1, 26), std::make_pair(-1, -1));
    }
}

// A ship outside the view keeps its pop-up above it, cut at the view's edge.
TEST_F(UnitPopupDrawTest, APopupOfAShipOutsideTheViewIsCutAtItsEdge) {
    ShipObject* ship = Ship_Create(CLASS_BRIG, 2);
    Place(&ship->header, 10, 40);
    Ship_OpenPopup(ship, POPUP_NO_OFFICER, 0);  // 120 x 40 at (-50, -10): the view starts at (16, 8)
    Draw();
    EXPECT_EQ(Span(7, 26), std::make_pair(-1, -1));
    EXPECT_EQ(Span(8, 26), std::make_pair(16, 69));
    EXPECT_EQ(Span(29, 26), std::make_pair(16, 69));
    EXPECT_EQ(Span(30, 26), std::make_pair(-1, -1));
}
}  // namespace
