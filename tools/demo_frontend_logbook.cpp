/*
 * Builds the logbook and end-of-career layouts and their sprite bank, and writes them, with the
 * pixel font, into "gfx/lb" and "gfx/eg". LayoutBuilder holds one LayoutDesc: Window appends a
 * window and its backdrop element, and each later Add lands in that last window, so each Add*
 * helper's elements follow its own Window call and windows appear in call order. Element is the
 * base template, with font 3 and one colour for every image slot; Text, Sprite and Wrapped
 * override the image kinds. The same bank, glyph bank and font table bytes are written into both
 * folders.
 */
#include "tools/demo_frontend_logbook.h"

#include <cstdio>
#include <string>

#include "engine/files/file_library.h"
#include "engine/files/game_folder.h"
#include "engine/gfx/sprite_bank_file.h"
#include "engine/ui/ui_input.h"
#include "engine/ui/ui_layout.h"
#include "tools/demo_pixel_font.h"
#include "tools/demo_sprites.h"

namespace {
// Windows get their opening, activation, closing and hover events.
constexpr uint32_t kWindowFlags = UIEV_ELEMENT_ENTER | UIEV_ELEMENT_LEAVE | UIEV_KEY;
constexpr uint32_t kButton = EF_CLICKABLE | EF_HOVER_HIGHLIGHT;
constexpr uint8_t kPageColour = kDemoLogbookPageColour;
constexpr uint8_t kButtonColour = kDemoLogbookButtonColour;
// Rows sit 20 pixels apart, but each element's inclusive bottom is y + 18, making it 19 tall and
// leaving a one-pixel gap.
constexpr int32_t kRowHeight = 20;
// A nonzero backdrop id keeps id 0 free for the first fleet slot.
constexpr int32_t kFleetBackdropId = 9999;

// The font index is ORed into whatever flags are passed, so every element here uses font 3.
ElementTemplate Element(int32_t id, ClipRect rect, uint32_t flags, uint8_t colour) {
    ElementTemplate t;
    t.id = id;
    t.rect = rect;
    t.flags = flags | (3u << kElementFontShift);
    t.kinds.fill(IMG_COLOUR);
    t.images.fill(colour);
    return t;
}

ElementTemplate Text(int32_t id, int32_t x, int32_t y, int32_t width) {
    // Colour 0 is set but no image is drawn, because the kinds are switched to none.
    ElementTemplate t = Element(id, {x, y, x + width - 1, y + kRowHeight - 2}, EF_CENTRE_Y, 0);
    t.kinds.fill(IMG_NONE);
    return t;
}

ElementTemplate Button(int32_t id, int32_t x, int32_t y, int32_t width) {
    return Element(id, {x, y, x + width - 1, y + kRowHeight - 2}, kButton | EF_CENTRE_Y, kButtonColour);
}

ElementTemplate Captioned(ElementTemplate t, const char* caption) {
    // snprintf cuts captions to fit t.name and always ends them with a NUL.
    std::snprintf(t.name, sizeof t.name, "%s", caption);
    return t;
}

class LayoutBuilder {
public:
    // Starts a window over a backdrop; the elements added until the next window belong to it.
    LayoutWindowRecord& Window(const char* name, ClipRect rect, uint32_t flags = kWindowFlags, int32_t backdropId = 0) {
        // The window starts with no elements; Add counts each one into its elementCount.
        Ui_AddLayoutWindow(layout_, name, flags, rect, {});
        Add(Element(backdropId, {0, 0, -1, -1}, 0, kPageColour));
        // Returned so a caller can set fields such as the title at once, as AddShipInformation
        // does.
        return layout_.windows.back();
    }
    // Needs at least one Window first: it bumps windows.back(), which an empty vector does not
    // have.
    void Add(const ElementTemplate& element) {
        layout_.elements.push_back(element);
        ++layout_.windows.back().elementCount;
    }
    std::vector<uint8_t> Write() const { return Ui_WriteLayout(layout_); }

private:
    LayoutDesc layout_;
};

constexpr ClipRect kPageRect = {200, 0, 799, 599};

void AddLoadAndSave(LayoutBuilder& b) {
    b.Window("LoadAndSave", kPageRect);
    // Buttons sit on even rows and texts on odd ones: slot 3's button is at y = 40 + 6 * 20 = 160
    // and its text at 180.
    for (int32_t slot = 0; slot < 7; ++slot) {
        b.Add(Button(1 + slot, 20, 40 + slot * 2 * kRowHeight, 300));
        b.Add(Text(11 + slot, 20, 40 + (slot * 2 + 1) * kRowHeight, 560));
    }
    b.Add(Button(99, 20, 560, 200));
    b.Add(Button(100, 380, 560, 200));
    b.Add(Text(1000, 20, 280, 560));
    b.Add(Button(1001, 250, 320, 100));
}

void AddOptions(LayoutBuilder& b) {
    b.Window("Options", kPageRect);
    // Label ids are odd (1..15) and control ids even (2..16), 40 pixels per row.
    for (int32_t row = 0; row < 8; ++row) {
        b.Add(Text(1 + 2 * row, 20, 40 + row * 2 * kRowHeight, 250));
        b.Add(Button(2 + 2 * row, 300, 40 + row * 2 * kRowHeight, 256));
    }
}

// A story: the text (3) above its OK button (2).
void AddStory(LayoutBuilder& b, const char* name) {
    // A 600 by 400 window with a 100-pixel margin on every side of the 800 by 600 screen.
    b.Window(name, {100, 100, 699, 499});
    ElementTemplate text = Text(3, 20, 20, 560);
    // The text is stretched from one row down to y = 340 and wraps, above the OK button at 360.
    text.rect.bottom = 340;
    text.flags |= EF_WRAP_TEXT;
    b.Add(text);
    b.Add(Captioned(Button(2, 250, 360, 100), "OK"));
}

// The resume question (2), resume (5) and retire (6), and the hall of fame preview.
void AddResumeWindow(LayoutBuilder& b) {
    b.Window("RetireOptionWindow", {0, 0, 799, 599});
    b.Add(Text(2, 20, 10, 760));
    b.Add(Captioned(Button(5, 200, 560, 150), "Oui"));
    b.Add(Captioned(Button(6, 450, 560, 150), "Non"));
    b.Add(Text(120, 20, 40, 760));
    const int32_t columns[6] = {20, 170, 290, 440, 560, 680};
    const int32_t widths[6] = {148, 118, 148, 118, 118, 100};
    // Six column headings take ids 210..215.
    for (int32_t c = 0; c < 6; ++c) b.Add(Text(210 + c, columns[c], 80, widths[c]));
    for (int32_t row = 0; row < 10; ++row) {
        // Row ids are 10 + 10 * row + c, so the ten rows use 10..15 up to 100..105 and never reach
        // 120 or 210; the last row's top is 110 + 360 = 470.
        for (int32_t c = 0; c < 6; ++c) b.Add(Text(10 + 10 * row + c, columns[c], 110 + row * 40, widths[c]));
    }
}

// The bank entry is the image for every state of the element.
ElementTemplate Sprite(int32_t id, ClipRect rect, uint16_t entry, uint32_t flags) {
    ElementTemplate t = Element(id, rect, flags, 0);
    t.kinds.fill(IMG_SPRITE);
    t.images.fill(entry);
    return t;
}

// Thirteen ship slots: a frame (id i), the name (107 + 10 i), the class picture and the load gauge
// (108 and 110 + 10 i), both of which open the ship information page.
void AddFleet(LayoutBuilder& b) {
    // The backdrop leaves id 0 to the first slot's frame.
    b.Window("Fleet", kPageRect, kWindowFlags | UIEV_RIGHT_PRESS, kFleetBackdropId);
    // Thirteen slots 45 apart from y = 8: the last top is 8 + 12 * 45 = 548 and its frame's bottom
    // 590, inside the 600-tall page. The ids run from 107..110 for slot 0 to 227..230 for slot 12.
    for (int32_t slot = 0; slot < 13; ++slot) {
        const int32_t top = 8 + slot * 45;
        const int32_t base = 107 + 10 * slot;
        b.Add(Element(slot, {10, top, 589, top + 42}, EF_REMAP, kButtonColour));
        // The picture and the gauge take right clicks, which is why the window adds
        // UIEV_RIGHT_PRESS.
        b.Add(Sprite(base + 1, {20, top + 3, 20 + kDemoLogbookShipWidth - 1, top + 3 + kDemoLogbookShipHeight - 1},
                     kDemoLogbookShipEntry, EF_RIGHT_CLICKABLE));
        b.Add(Text(base, 90, top + 12, 300));
        b.Add(Sprite(base + 3, {420, top + 2, 420 + kDemoLogbookGaugeWidth - 1, top + 2 + kDemoLogbookGaugeHeight - 1},
                     kDemoLogbookGaugeEntry, EF_RIGHT_CLICKABLE));
    }
}

// Labels (100 .. 1600) beside their values (1 .. 16).
void AddCrew(LayoutBuilder& b) {
    b.Window("Crew", kPageRect);
    for (int32_t row = 0; row < 16; ++row) {
        const int32_t top = 20 + row * 30;
        // Label ids are 100 * (row + 1); only row 8's label (id 900) gets a caption.
        ElementTemplate label = Text(100 * (row + 1), 20, top, 260);
        if (row == 8) std::snprintf(label.name, sizeof label.name, "Rations");
        b.Add(label);
        b.Add(Text(row + 1, 300, top, 260));
    }
}

// A titled, closable window over the page with the contents list (20000).
void AddShipInformation(LayoutBuilder& b) {
    // Unlike the other pages, this window has a title, can be closed and hears close requests.
    const uint32_t flags = kWindowFlags | UIEV_CLOSE_REQUEST | WF_TITLE | WF_CLOSABLE;
    b.Window("ShipInformation", {250, 60, 749, 539}, flags).title = "Navire";
    b.Add(Element(20000, {10, 10, -11, -11}, 0, kPageColour));
}

// Wrapped text with no image; the caption is optional.
ElementTemplate Wrapped(int32_t id, ClipRect rect, const char* caption = "") {
    ElementTemplate t = Element(id, rect, EF_WRAP_TEXT, 0);
    t.kinds.fill(IMG_NONE);
    return Captioned(t, caption);
}

void AddMissions(LayoutBuilder& b) {
    b.Window("Missions", kPageRect);
    b.Add(Wrapped(1, {20, 40, 579, 559}, "Aucune mission en cours"));
}

// The counter (5), the heading (1) and the body (2) of a document, previous (3) and next (4).
void AddLetters(LayoutBuilder& b) {
    b.Window("Letters", kPageRect);
    b.Add(Captioned(Text(5, 20, 20, 200), "0 / 0"));
    b.Add(Wrapped(1, {20, 60, 579, 119}, "Aucun document"));
    b.Add(Wrapped(2, {20, 130, 579, 519}));
    b.Add(Captioned(Button(3, 20, 560, 120), "<"));
    b.Add(Captioned(Button(4, 460, 560, 120), ">"));
}

void AddEndGame(LayoutBuilder& b) {
    b.Window("EndGame", kPageRect);
    b.Add(Wrapped(1, {20, 200, 579, 259}));
    b.Add(Captioned(Button(2, 120, 300, 120), "Oui"));
    b.Add(Captioned(Button(3, 360, 300, 120), "Non"));
}

// The year (102) between its arrows (1, 2), the home town (202) between its own (201, 200), and
// the start (99) beside its caption (100).
void AddBuildAPirate(LayoutBuilder& b) {
    b.Window("BuildAPirate", kPageRect);
    b.Add(Captioned(Button(1, 20, 60, 40), "-"));
    b.Add(Text(102, 80, 60, 200));
    b.Add(Captioned(Button(2, 300, 60, 40), "+"));
    b.Add(Captioned(Button(201, 20, 120, 40), "-"));
    b.Add(Text(202, 80, 120, 200));
    b.Add(Captioned(Button(200, 300, 120, 40), "+"));
    b.Add(Captioned(Button(99, 20, 560, 120), "OK"));
    b.Add(Captioned(Text(100, 160, 560, 300), "Nouvelle partie"));
}

bool WriteBytes(const char* path, const std::vector<uint8_t>& bytes) {
    // An empty byte vector counts as a failure, so a builder that produced nothing stops the chain
    // of writes.
    return !bytes.empty() && File_Write(path, bytes);
}
}  // namespace

std::vector<uint8_t> DemoLogbook_Layout() {
    LayoutBuilder b;
    // Ten buttons 50 pixels apart fill the left 200 pixels, beside the pages that start at x =
    // 200.
    b.Window("Background", {0, 0, 199, 599});
    for (int32_t id = 1; id <= 10; ++id) b.Add(Button(id, 10, 20 + (id - 1) * 50, 180));
    AddFleet(b);
    AddCrew(b);
    AddMissions(b);
    AddLetters(b);
    // "History" and "CrewGraph" are pages with only their backdrop.
    b.Window("History", kPageRect);
    AddLoadAndSave(b);
    AddOptions(b);
    AddEndGame(b);
    AddBuildAPirate(b);
    AddShipInformation(b);
    b.Window("CrewGraph", kPageRect);
    return b.Write();
}

std::vector<uint8_t> DemoLogbook_CareerLayout() {
    LayoutBuilder b;
    // Eleven story windows, each with the same text and OK button.
    for (const char* name : {"DeadBackground", "CapturedBackground", "NoCrewBackground", "NoShipsBackground",
                             "NoRescueBackground", "RescueBackground", "VotedOutBackground", "RetireLvl1Background",
                             "RetireLvl2Background", "RetireLvl3Background", "RetireLvl4Background"}) {
        AddStory(b, name);
    }
    AddResumeWindow(b);
    return b.Write();
}

std::vector<uint8_t> DemoLogbook_Bank() {
    // Ten entries named "lb0".."lb9", each one 12 by 12 frame in colour 60 + 20 i, up to 240 for
    // entry 9.
    std::vector<SpriteEntryImage> entries(10);
    for (size_t i = 0; i < entries.size(); ++i) {
        entries[i].name = "lb" + std::to_string(i);
        entries[i].rleFrames.push_back(DemoSprites_Solid(12, 12, static_cast<uint8_t>(60 + 20 * i)));
    }
    // Class pictures, one frame per class, in good and in worn condition.
    for (uint16_t entry : {kDemoLogbookShipEntry, kDemoLogbookWornShipEntry}) {
        entries[entry] = DemoSprites_Frames(entries[entry].name.c_str(), 7, kDemoLogbookShipWidth,
                                            kDemoLogbookShipHeight, static_cast<uint8_t>(110 + entry * 5));
    }
    // The gauge entry keeps its name; its single frame gets the gauge's size and colour.
    entries[kDemoLogbookGaugeEntry].rleFrames = {
        DemoSprites_Solid(kDemoLogbookGaugeWidth, kDemoLogbookGaugeHeight, kDemoLogbookGaugeColour)};
    return Sprite_WriteBank01(entries);
}

bool DemoLogbook_WriteFiles() {
    // The results of these folder creations are not checked.
    File_CreateFolder("gfx/lb");
    File_CreateFolder("gfx/eg");
    // Fonts, table and bank are built once and written into both folders; the two layouts are
    // built inline.
    const std::vector<uint8_t> fonts = DemoFont_GlyphBank();
    const std::vector<uint8_t> table = DemoFont_Table();
    const std::vector<uint8_t> bank = DemoLogbook_Bank();
    return WriteBytes("gfx/lb/lb.kxt", DemoLogbook_Layout()) && WriteBytes("gfx/lb/lb.spb", bank) &&
           WriteBytes("gfx/lb/fonts.spb", fonts) && WriteBytes("gfx/lb/lb.fst", table) &&
           WriteBytes("gfx/eg/eg.kxt", DemoLogbook_CareerLayout()) && WriteBytes("gfx/eg/eg.spb", bank) &&
           WriteBytes("gfx/eg/fonts.spb", fonts) && WriteBytes("gfx/eg/eg.fst", table);
}
