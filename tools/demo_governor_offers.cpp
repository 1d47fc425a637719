/*
 * Adds the governor offer windows to a port layout and supplies the slider-track frames they draw.
 * Each window is a backdrop the size of its box, followed by elements placed in the box's own
 * coordinates measured from its top-left corner. The element ids are what the windows' handlers
 * look up, so they must not be renumbered. DemoGovernorOffers_BankFrames answers only the three
 * track entries and returns nothing for any other entry.
 */
#include "tools/demo_governor_offers.h"

#include "tools/demo_port_elements.h"
#include "tools/demo_sprites.h"

namespace {
using namespace demo_port;
constexpr int32_t kOfferWidth = 260;
constexpr int32_t kRowHeight = 26;
constexpr int32_t kRowStep = 32;
constexpr int32_t kTrackWidth = 220;
constexpr int32_t kTrackHeight = 16;
constexpr uint16_t kBribeTrackEntry = 84;
constexpr uint16_t kGoodsTrackEntry = 36;
constexpr uint16_t kCannonTrackEntry = 17;
constexpr int32_t kShipRows = 12;

// A box that is rows tall is 20 + rows * 32 pixels high; for five rows that gives 180, which holds
// captions ending at 10 + 4 * 32 + 26 = 164.
ClipRect Box(int32_t left, int32_t top, int32_t rows) { return At(left, top, kOfferWidth, 20 + rows * kRowStep); }

// Caption ids run from 1 in list order, and each row sits 32 pixels below the previous one. Every
// row is 26 high and 240 wide, inset 10 from the left.
std::vector<ElementTemplate> Choices(ClipRect box, std::initializer_list<const char*> captions) {
    std::vector<ElementTemplate> e = {Backdrop({0, 0, box.right - box.left, box.bottom - box.top})};
    int32_t id = 1;
    for (const char* caption : captions) {
        e.push_back(Item(id, At(10, 10 + (id - 1) * kRowStep, kOfferWidth - 20, kRowHeight), caption));
        ++id;
    }
    return e;
}

std::vector<ElementTemplate> Guns(ClipRect box) {
    std::vector<ElementTemplate> e = {Backdrop({0, 0, box.right - box.left, box.bottom - box.top})};
    e.push_back(Label(9, At(10, 10, 110, 20), "Flotte"));
    e.push_back(Label(10, At(140, 10, 110, 20), "Soudoyer"));
    e.push_back(Label(3, At(10, 36, 110, 20), "0"));
    e.push_back(Label(5, At(140, 36, 110, 20), "0"));
    e.push_back(Button(2, At(10, 64, 30, 22), "<"));
    // Element 6 is the clickable slider track, sized to match the 220 x 16 track frames in the
    // bank.
    e.push_back(Base(6, At(20, 96, kTrackWidth, kTrackHeight), EF_CLICKABLE));
    e.push_back(Button(4, At(kOfferWidth - 40, 64, 30, 22), ">"));
    e.push_back(Button(7, At(10, 124, 110, 26), "OK"));
    e.push_back(Button(8, At(140, 124, 110, 26), "Annuler"));
    return e;
}

std::vector<ElementTemplate> Ships(ClipRect box) {
    std::vector<ElementTemplate> e = {Backdrop({0, 0, box.right - box.left, box.bottom - box.top})};
    for (int32_t row = 1; row <= kShipRows; ++row)
        e.push_back(Item(row, At(10, 10 + (row - 1) * kRowStep, kOfferWidth - 20, kRowHeight), "Navire"));
    // Below the twelve rows, the paging buttons start at 10 + 12 * 32 = 394, which is why the ship
    // box gets thirteen rows (436 pixels).
    const int32_t bottom = 10 + kShipRows * kRowStep;
    e.push_back(Button(21, At(10, bottom, 60, kRowHeight), "<<"));
    e.push_back(Button(20, At(kOfferWidth - 70, bottom, 60, kRowHeight), ">>"));
    return e;
}
}  // namespace

// The talk and share windows stand on the right of the screen, and the guns and ship windows
// nearer the middle.
void DemoGovernorOffers_AddWindows(LayoutDesc& layout) {
    const ClipRect talk = Box(530, 300, 5);
    Ui_AddLayoutWindow(layout, "TalkWindow2", 0, talk,
                       Choices(talk, {"Agressif", "Fanfaron", "Poli", "Amical", "Flagorneur"}));
    const ClipRect guns = At(270, 220, kOfferWidth, 160);
    Ui_AddLayoutWindow(layout, "GunsWindow2", 0, guns, Guns(guns));
    const ClipRect ships = Box(270, 60, kShipRows + 1);
    Ui_AddLayoutWindow(layout, "ShipWindow2", 0, ships, Ships(ships));
    const ClipRect share = Box(530, 200, 3);
    Ui_AddLayoutWindow(layout, "ShareWindow2", 0, share,
                       Choices(share, {"Votre part", "Part d'officier", "Part \xe9quipage"}));
}

// Each of the three track entries yields frames at the track element's 220 x 16 size.
std::vector<RleFrameImage> DemoGovernorOffers_BankFrames(int entry) {
    switch (entry) {
        case kBribeTrackEntry: return DemoSprites_Frames("", 9, kTrackWidth, kTrackHeight, 180).rleFrames;
        case kGoodsTrackEntry: return DemoSprites_Frames("", 2, kTrackWidth, kTrackHeight, 190).rleFrames;
        case kCannonTrackEntry: return DemoSprites_Frames("", 1, kTrackWidth, kTrackHeight, 200).rleFrames;
        default: return {};
    }
}
