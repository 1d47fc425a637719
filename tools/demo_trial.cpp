/*
 * Writes the demo's trial screen files. The layout has five windows: the clickable background, the
 * bribe window and three speech windows. The sprite bank holds the courtroom backdrop and the
 * bribe window's frames, and the pixel font's glyph bank and table and two square-wave music
 * tracks are written too. LayoutBuilder keeps all elements in one flat list and counts each to the
 * window opened last, so a window must be opened before its elements are added.
 */
#include "tools/demo_trial.h"

#include <cstdio>
#include <iterator>

#include "engine/audio/wav_file.h"
#include "engine/files/file_library.h"
#include "engine/gfx/sprite_bank_file.h"
#include "engine/ui/ui_element.h"
#include "engine/ui/ui_input.h"
#include "engine/ui/ui_layout.h"
#include "frontend/trial_screen.h"
#include "tools/demo_pixel_font.h"
#include "tools/demo_sprites.h"

namespace {
// Every window reports the pointer entering and leaving its elements.
constexpr uint32_t kWindowFlags = UIEV_ELEMENT_ENTER | UIEV_ELEMENT_LEAVE;
constexpr uint32_t kButton = EF_CLICKABLE | EF_HOVER_HIGHLIGHT | EF_CENTRE_X | EF_CENTRE_Y;
constexpr uint8_t kBackdropColour = 30;
constexpr uint8_t kBenchColour = 60;
constexpr uint8_t kSpeechColour = 40;
// The verdict is read on a dark ground like the speeches; the judge's seal on the bench is pale.
constexpr uint8_t kVerdictColour = 52;
constexpr uint8_t kSealColour = 110;
constexpr uint8_t kHangingColour = 12;
constexpr uint8_t kButtonColour = 90;
constexpr uint8_t kFieldColour = 24;
constexpr int32_t kRowHeight = 20;
constexpr int32_t kTextFont = 0;
constexpr int32_t kBackdropWidth = 800;
constexpr int32_t kBackdropHeight = 600;
constexpr int32_t kMapRowWidth = 200;
constexpr int32_t kMapRowHeight = 166;

// Every element uses font 0, shifted into its flags, and the same kind and image in all of its
// states.
ElementTemplate Element(int32_t id, ClipRect rect, uint32_t flags, uint8_t kind, uint32_t image) {
    ElementTemplate t;
    t.id = id;
    t.rect = rect;
    t.flags = flags | (static_cast<uint32_t>(kTextFont) << kElementFontShift);
    t.kinds.fill(kind);
    t.images.fill(image);
    return t;
}

ElementTemplate Text(int32_t id, ClipRect rect) { return Element(id, rect, EF_CENTRE_Y, IMG_NONE, 0); }

ElementTemplate Field(int32_t id, ClipRect rect) {
    return Element(id, rect, EF_CENTRE_X | EF_CENTRE_Y, IMG_COLOUR, kFieldColour);
}

ElementTemplate Button(int32_t id, ClipRect rect, const char* caption) {
    // Only the second and third states differ, with colours 92 and 94; the caption goes into the
    // element's name, cut to fit its buffer.
    ElementTemplate t = Element(id, rect, kButton, IMG_COLOUR, kButtonColour);
    t.images[1] = kButtonColour + 2;
    t.images[2] = kButtonColour + 4;
    std::snprintf(t.name, sizeof t.name, "%s", caption);
    return t;
}

class LayoutBuilder {
public:
    // The content size is the window's inclusive rectangle size, set on the window that
    // Ui_AddLayoutWindow has just appended.
    void Window(const char* name, ClipRect rect) {
        Ui_AddLayoutWindow(layout_, name, kWindowFlags, rect, {});
        layout_.windows.back().contentWidth = rect.right - rect.left + 1;
        layout_.windows.back().contentHeight = rect.bottom - rect.top + 1;
    }
    // Must follow a Window() call, since the element is counted to the last window added.
    void Add(const ElementTemplate& element) {
        layout_.elements.push_back(element);
        ++layout_.windows.back().elementCount;
    }
    std::vector<uint8_t> Write() const { return Ui_WriteLayout(layout_); }

private:
    LayoutDesc layout_;
};

// The screen's view element under the backdrop's picture (entry 0), which a click activates.
void AddBackground(LayoutBuilder& b) {
    // Entry 0 of the bank is the backdrop, which element 1 shows as a sprite.
    b.Window("TrialBackground", {0, 0, kBackdropWidth - 1, kBackdropHeight - 1});
    b.Add(Element(100, {0, 0, -1, -1}, 0, IMG_NONE, 0));
    b.Add(Element(1, {0, 0, -1, -1}, EF_CLICKABLE, IMG_SPRITE, 0));
}

// A speech: its wrapped text (2) above "continue" (3).
void AddSpeech(LayoutBuilder& b, const char* name, ClipRect rect, uint8_t colour) {
    b.Window(name, rect);
    const int32_t width = rect.right - rect.left + 1;
    const int32_t height = rect.bottom - rect.top + 1;
    b.Add(Element(0, {0, 0, -1, -1}, 0, IMG_COLOUR, colour));
    // The text keeps a 16-pixel margin and leaves 56 pixels at the bottom for the button.
    b.Add(Element(kTrialTextId, {16, 16, width - 17, height - 56}, EF_WRAP_TEXT, IMG_NONE, 0));
    // A 120-pixel-wide button centred on the window, running from 40 to 17 pixels above its bottom
    // edge.
    b.Add(Button(kTrialContinueId, {width / 2 - 60, height - 40, width / 2 + 59, height - 41 + kRowHeight + 4},
                 "Continuer"));
}

// The sums under the maps: the gold offered (9), the maps' value (8) and the whole offer (10), each
// under a caption of the layout's own, since the screen writes only the figures.
void AddOfferSums(LayoutBuilder& b) {
    struct Sum {
        int32_t id;
        const char* caption;
    };
    constexpr Sum kSums[] = {{9, "Or offert"}, {8, "Valeur des cartes"}, {10, "Offre totale"}};
    constexpr int32_t kFirstCaptionId = 30;
    constexpr int32_t kCaptionTop = 442;
    constexpr int32_t kFieldTop = 464;
    // Columns start every 120 pixels from 20 (20, 140 and 260); the captions take ids 30 to 32 and
    // sit 22 pixels above their fields.
    for (size_t n = 0; n < std::size(kSums); ++n) {
        const int32_t left = 20 + 120 * static_cast<int32_t>(n);
        ElementTemplate caption =
            Text(kFirstCaptionId + static_cast<int32_t>(n), {left, kCaptionTop, left + 111, kCaptionTop + 18});
        std::snprintf(caption.name, sizeof caption.name, "%s", kSums[n].caption);
        b.Add(caption);
        b.Add(Field(kSums[n].id, {left, kFieldTop, left + 100, kFieldTop + kRowHeight}));
    }
}

void AddBribe(LayoutBuilder& b) {
    b.Window("BribeWindow", kDemoBribeRect);
    b.Add(Element(0, {0, 0, -1, -1}, 0, IMG_COLOUR, kSpeechColour));
    b.Add(Text(13, {20, 12, 220, 12 + kRowHeight}));
    b.Add(Field(3, {230, 12, 330, 12 + kRowHeight}));
    b.Add(Button(2, {20, 44, 50, 44 + kRowHeight}, "-"));
    // The slider's track lies between the minus (2) and plus (4) buttons.
    b.Add(Element(6, {60, 44, 480, 44 + kRowHeight}, EF_CLICKABLE, IMG_COLOUR, kFieldColour));
    b.Add(Button(4, {490, 44, 520, 44 + kRowHeight}, "+"));
    b.Add(Field(5, {230, 76, 330, 76 + kRowHeight}));

    b.Add(Text(12, {20, 108, 220, 108 + kRowHeight}));
    // The bench panel, then element 11 inset within it by 10 pixels left and right and 8 top and
    // bottom.
    b.Add(Element(21, {20, 132, 579, 440}, 0, IMG_COLOUR, kBenchColour));
    b.Add(Element(11, {30, 140, 569, 432}, 0, IMG_NONE, 0));
    AddOfferSums(b);
    // The refusal of an empty purse runs over two lines beside the offered amount.
    b.Add(Element(20, {20, 74, 220, 106}, EF_WRAP_TEXT, IMG_NONE, 0));
    b.Add(Button(7, {420, 480, 579, 480 + kRowHeight + 4}, "Confirmer"));
}

// A bench for the judge and two tall windows on a dark wall.
SpriteEntryImage Backdrop() {
    DemoCanvas canvas(kBackdropWidth, kBackdropHeight, kBackdropColour);
    canvas.Rect(80, 60, 200, 300, kFieldColour);
    canvas.Rect(600, 60, 720, 300, kFieldColour);
    // The bench runs across the bottom from row 440; the seal's disc, centred at row 420 with
    // radius 40, rises 60 pixels above it.
    canvas.Rect(0, 440, kBackdropWidth - 1, 599, kBenchColour);
    canvas.Disc(400, 420, 40, kSealColour);
    SpriteEntryImage entry;
    entry.name = "backdrop";
    entry.rleFrames.push_back(canvas.Frame());
    return entry;
}

SpriteEntryImage BribeFrames() {
    // Frames 0 and 2 keep what DemoSprites_Frames made. The others become the map row, a 10-pixel
    // marker and two 42 by 31 squares in the button colours.
    SpriteEntryImage entry = DemoSprites_Frames("bribe", 6, 12, 20, 70);
    entry.rleFrames[1] = DemoSprites_Solid(kMapRowWidth, kMapRowHeight, kFieldColour);
    entry.rleFrames[3] = DemoSprites_Solid(10, kRowHeight, kSealColour);
    entry.rleFrames[4] = DemoSprites_Solid(42, 31, kButtonColour + 4);
    entry.rleFrames[5] = DemoSprites_Solid(42, 31, kButtonColour);
    return entry;
}

// A quarter second of a low square wave for each track.
std::vector<uint8_t> Music(size_t period) {
    // 5512 unsigned 8-bit mono samples at 22050 Hz last a quarter second. A period of 60 flips the
    // level every 60 samples, a 120-sample cycle of about 184 Hz; a period of 90 gives 122.5 Hz.
    std::vector<uint8_t> samples(5512);
    for (size_t i = 0; i < samples.size(); ++i) samples[i] = (i / period) % 2 ? 0x90 : 0x70;
    return Wav_Write({1, 22050, 8}, samples);
}

bool WriteBytes(const char* path, const std::vector<uint8_t>& bytes) {
    // Empty bytes count as a failure and are never written.
    return !bytes.empty() && File_Write(path, bytes);
}
}  // namespace

std::vector<uint8_t> DemoTrial_Layout() {
    LayoutBuilder b;
    AddBackground(b);
    AddBribe(b);
    AddSpeech(b, "JudgeSpeech", kDemoSpeechRect, kSpeechColour);
    // The three speech windows share one rectangle and differ only in their backdrop colour.
    AddSpeech(b, "VerdictWindow", kDemoSpeechRect, kVerdictColour);
    AddSpeech(b, "HangingWindow", kDemoSpeechRect, kHangingColour);
    return b.Write();
}

std::vector<uint8_t> DemoTrial_Bank() {
    // The backdrop is entry 0 and the bribe frames are entry 1.
    const SpriteEntryImage entries[] = {Backdrop(), BribeFrames()};
    return Sprite_WriteBank01(entries);
}

bool DemoTrial_WriteFiles() {
    // The folders are made before any write, and the && chain stops at the first failure, leaving
    // the files already written in place.
    return File_CreateFolder("gfx/ts") && File_CreateFolder("Audio/Music") &&
           WriteBytes(kTrialLayoutPath, DemoTrial_Layout()) && WriteBytes(kTrialBankPath, DemoTrial_Bank()) &&
           WriteBytes(kTrialGlyphPath, DemoFont_GlyphBank()) && WriteBytes(kTrialFontPath, DemoFont_Table()) &&
           WriteBytes("Audio/Music/trialpl.wav", Music(60)) && WriteBytes("Audio/Music/executi.wav", Music(90));
}
