/*
 * Builds the front-end menu's layout, sprite bank, yearly captions, credits files and placeholder
 * sounds, and writes them into the game folder. Small template makers each set the flags and image
 * kinds for one kind of element; the screen functions assemble vectors of them, and
 * DemoMenu_Layout hands each vector to LayoutBuilder::Window in screen order. DemoMenu_WriteFiles
 * is the entry point: it stops at the first failed write, writes sixteen year texts, then the
 * credits and sounds. A music or effect file is written only where none exists yet.
 */
#include "tools/demo_frontend_menu.h"

#include <cmath>
#include <cstdio>
#include <string>
#include <string_view>

#include "engine/audio/effect_tables.h"
#include "engine/files/file_library.h"
#include "engine/files/game_folder.h"
#include "engine/gfx/palette.h"
#include "engine/gfx/sprite_bank_file.h"
#include "engine/platform/wave_player.h"
#include "engine/ui/ui_layout.h"
#include "tools/demo_pixel_font.h"
#include "tools/demo_sprites.h"

namespace {
// Two font indices are shifted into element flags: 4 for ordinary text, 3 for selected items and
// headings.
constexpr uint32_t kNormalFont = 4u << kElementFontShift;
constexpr uint32_t kSelectedFont = 3u << kElementFontShift;
constexpr uint32_t kButtonFlags = EF_CLICKABLE | EF_CENTRE_X | EF_CENTRE_Y | kNormalFont;
constexpr int32_t kPanelWidth = 300;
constexpr int32_t kPanelHeight = 520;
constexpr ClipRect kQuitBoxRect = {250, 250, 549, 349};
// Inclusive, so 800 by 600.
constexpr ClipRect kScreenRect = {0, 0, 799, 599};
// Button colours: normal, pressed, selected, disabled.
constexpr std::array<uint32_t, 4> kButtonColours = kDemoMenuButtonColours;
constexpr uint32_t kFieldColour = kDemoMenuFieldColour;
constexpr uint32_t kTrackColour = 30;

// The caption is copied into name, cut short to fit.
ElementTemplate Base(int32_t id, ClipRect rect, uint32_t flags, const char* caption = "") {
    ElementTemplate t;
    t.id = id;
    t.rect = rect;
    t.flags = flags;
    std::snprintf(t.name, sizeof t.name, "%s", caption);
    return t;
}

// Buttons acted on when let go hold their element while pressed.
ElementTemplate Button(int32_t id, ClipRect rect, bool onRelease = true, const char* caption = "") {
    // Only buttons acted on when released get EF_HOLD; the arrow and slot buttons pass false.
    ElementTemplate t = Base(id, rect, kButtonFlags | (onRelease ? static_cast<uint32_t>(EF_HOLD) : 0u), caption);
    t.kinds.fill(IMG_COLOUR);
    t.images = kButtonColours;
    return t;
}

ElementTemplate Label(int32_t id, ClipRect rect, uint32_t font = kNormalFont) {
    return Base(id, rect, font | EF_CENTRE_Y);
}

ElementTemplate Field(int32_t id, ClipRect rect) {
    ElementTemplate t = Base(id, rect, EF_CLICKABLE | EF_CENTRE_Y | kNormalFont);
    t.kinds.fill(IMG_COLOUR);
    t.images.fill(kFieldColour);
    return t;
}

ElementTemplate Picture(int32_t id, ClipRect rect, uint16_t entry, uint16_t frame) {
    ElementTemplate t = Base(id, rect, 0);
    t.kinds.fill(IMG_SPRITE);
    // The entry goes in the low 16 bits and the frame in the high 16: entry 8, frame 1 gives 8 +
    // 65536 = 65544.
    t.images.fill(entry | static_cast<uint32_t>(frame) << 16);
    return t;
}

// A clickable bar in the track colour, used for the option rows that are not toggles.
ElementTemplate Track(int32_t id, ClipRect rect) {
    ElementTemplate t = Base(id, rect, EF_CLICKABLE);
    t.kinds.fill(IMG_COLOUR);
    t.images.fill(kTrackColour);
    return t;
}

// Unlike the logbook's builder, this one takes each window's elements as a whole vector.
struct LayoutBuilder {
    LayoutDesc desc;
    void Window(const char* name, ClipRect rect, uint32_t flags, const std::vector<ElementTemplate>& elements) {
        Ui_AddLayoutWindow(desc, name, flags, rect, elements);
    }
};

// Makes an inclusive rect from a height: Row(20, 100, 279, 30) gives {20, 100, 279, 129}.
ClipRect Row(int32_t left, int32_t top, int32_t right, int32_t height) { return {left, top, right, top + height - 1}; }

std::vector<ElementTemplate> MainMenu() {
    std::vector<ElementTemplate> e;
    for (int32_t id = 1; id <= 4; ++id)
        e.push_back(
            Button(id, Row(20, kDemoMenuButtonTop + (id - 1) * kDemoMenuButtonStep, 279, kDemoMenuButtonHeight)));
    return e;
}

std::vector<ElementTemplate> NewGame() {
    // Fields 3 and 6 sit inside fields 2 and 5, inset two pixels across and one down: rows 29..44
    // inside 28..45. The arrows 8 and 10 act on press.
    std::vector<ElementTemplate> e = {
        Label(1, Row(10, 10, 289, 16)),    Field(2, Row(10, 28, 289, 18)),
        Field(3, Row(12, 29, 287, 16)),    Label(4, Row(10, 50, 289, 16)),
        Field(5, Row(10, 68, 289, 18)),    Field(6, Row(12, 69, 287, 16)),
        Label(7, Row(10, 92, 289, 16)),    Button(8, Row(10, 110, 40, 18), false, "<"),
        Label(9, Row(48, 110, 110, 18)),   Button(10, Row(115, 110, 145, 18), false, ">"),
        Label(11, Row(10, 134, 107, 16)),  Label(12, Row(113, 134, 289, 16), kSelectedFont),
        Button(14, Row(10, 470, 140, 36)), Button(15, Row(150, 470, 289, 36)),
    };
    // The description spans y = 155..304 and wraps.
    ElementTemplate description = Label(16, Row(10, 155, 289, 150));
    description.flags = kNormalFont | EF_WRAP_TEXT;
    e.push_back(description);
    // Six label and value pairs, 22 pixels apart from y = 312; the last is at 422, above the
    // buttons at 470. The order of the pairs sets their order down the panel, not their ids.
    const int32_t pairs[][2] = {{51, 52}, {55, 56}, {59, 60}, {57, 58}, {53, 54}, {61, 62}};
    int32_t top = 312;
    for (const auto& pair : pairs) {
        e.push_back(Label(pair[0], Row(10, top, 140, 16)));
        e.push_back(Label(pair[1], Row(150, top, 289, 16)));
        top += 22;
    }
    return e;
}

std::vector<ElementTemplate> LoadGame() {
    std::vector<ElementTemplate> e = {Label(1, Row(10, 6, 289, 18)), Base(2, Row(5, 30, 294, 360), 0)};
    for (int32_t slot = 0; slot < 7; ++slot) {
        // Seven slots 48 apart; slot 6's label spans 349..364, inside element 2's area of 30..389.
        e.push_back(Button(5 + 2 * slot, Row(15, 40 + 48 * slot, 284, 20), false));
        e.push_back(Label(6 + 2 * slot, Row(15, 61 + 48 * slot, 284, 16)));
    }
    e.push_back(Button(99, Row(10, 470, 140, 36)));
    e.push_back(Button(100, Row(150, 470, 289, 36)));
    return e;
}

std::vector<ElementTemplate> Options() {
    std::vector<ElementTemplate> e;
    const int32_t rows[][2] = {{3, 4}, {5, 6}, {9, 10}, {13, 14}, {15, 16}, {17, 18}, {19, 20}, {21, 22}};
    // Rows 1 and 4 (controls 6 and 16) are toggle buttons 81 wide; the others are tracks across
    // the panel. The last row's control ends at 346 + 18 + 17 = 381.
    const bool onOff[] = {false, true, false, false, true, false, false, false};
    int32_t top = 10;
    for (size_t i = 0; i < 8; ++i) {
        e.push_back(Label(rows[i][0], Row(10, top, 289, 16)));
        ClipRect control = Row(10, top + 18, onOff[i] ? 90 : 289, 18);
        e.push_back(onOff[i] ? Button(rows[i][1], control, false) : Track(rows[i][1], control));
        top += 48;
    }
    e.push_back(Button(99, Row(10, 470, 289, 36)));
    return e;
}

std::vector<ElementTemplate> QuitBox() {
    ElementTemplate text = Label(2, {50, 10, 289, 50});
    text.flags = kNormalFont | EF_WRAP_TEXT;
    // Entry 9, frame 0 is the round icon that Icon() draws into the menu bank.
    return {Picture(1, {10, 10, 41, 41}, 9, 0), text, Button(3, {kDemoQuitYesLeft, -32, kDemoQuitYesLeft + 80, -10}),
            Button(4, {kDemoQuitNoLeft, -32, kDemoQuitNoLeft + 80, -10})};
}

std::vector<ElementTemplate> HallOfFame() {
    std::vector<ElementTemplate> e = {Label(1, Row(10, 6, 739, 18), kSelectedFont)};
    // Seven edges make six columns, each ending four pixels before the next: column 0 spans
    // 10..186.
    const int32_t columns[] = {10, 190, 300, 470, 560, 650, 739};
    for (int32_t c = 0; c < 6; ++c)
        e.push_back(Label(2 + c, Row(columns[c], 30, columns[c + 1] - 4, 16), kSelectedFont));
    for (int32_t row = 0; row < 10; ++row)
        for (int32_t c = 0; c < 6; ++c)
            e.push_back(Label(10 + 10 * row + c, Row(columns[c], 54 + 30 * row, columns[c + 1] - 4, 16)));
    e.push_back(Button(99, Row(300, 380, 440, 30)));
    return e;
}

std::vector<ElementTemplate> About() {
    ElementTemplate text = Label(1, Row(10, 10, 289, 400));
    text.flags = kNormalFont | EF_WRAP_TEXT;
    return {text, Button(99, Row(10, 470, 289, 36))};
}

// A sky over a sea, darker toward the foot of the picture.
RleFrameImage Backdrop() {
    std::vector<uint8_t> pixels(800 * 600);
    for (int32_t y = 0; y < 600; ++y)
        for (int32_t x = 0; x < 800; ++x)
            pixels[static_cast<size_t>(y * 800 + x)] =
                static_cast<uint8_t>(y < 260 ? 120 + y / 26 : 60 + (y - 260) / 12 + (x / 50) % 2);
    return {800, 600, Sprite_EncodeRle(pixels, 800, 600, 0)};
}

// A round icon with a dark mark in its middle.
RleFrameImage Icon() {
    std::vector<uint8_t> pixels(32 * 32, 0);
    for (int32_t y = 0; y < 32; ++y)
        for (int32_t x = 0; x < 32; ++x) {
            // The squared distance from the centre: pixels under 225 (radius 15) are set, under 40
            // they get 1 and the rest get 200. Pixels outside stay 0.
            int32_t d = (x - 16) * (x - 16) + (y - 16) * (y - 16);
            if (d < 225) pixels[static_cast<size_t>(y * 32 + x)] = d < 40 ? 1 : 200;
        }
    return {32, 32, Sprite_EncodeRle(pixels, 32, 32, 0)};
}

SpriteEntryImage Entry(int index, std::vector<RleFrameImage> frames) {
    SpriteEntryImage entry;
    char name[8];
    // "SB%02d" gives names such as "SB07"; the eight-byte buffer holds two digits and the NUL.
    std::snprintf(name, sizeof name, "SB%02d", index);
    entry.name = name;
    entry.rleFrames = std::move(frames);
    return entry;
}

std::vector<uint8_t> Bytes(std::string_view text) { return {text.begin(), text.end()}; }

bool WriteBytes(const char* path, const std::vector<uint8_t>& bytes) {
    // An empty byte vector counts as a failure, so a builder that produced nothing stops the chain
    // of writes.
    return !bytes.empty() && File_Write(path, bytes);
}

// A soft tone of the given pitch and length, fading out.
std::vector<uint8_t> Tone(double pitch, int samples) {
    WaveFormat format;
    // At 22050 samples a second, the music's 44100 samples last two seconds and each effect's 1500
    // about 0.07 seconds.
    format.sampleRate = 22050;
    std::vector<uint8_t> data;
    for (int i = 0; i < samples; ++i) {
        double fade = 1.0 - static_cast<double>(i) / samples;
        // A sine of amplitude 60 around 128 keeps unsigned 8-bit samples within 68..188, fading
        // linearly to silence.
        double value = std::sin(2.0 * 3.14159265358979 * pitch * i / 22050.0) * fade * 60.0;
        data.push_back(static_cast<uint8_t>(128 + static_cast<int>(value)));
    }
    return Wave_Write(format, data);
}

bool WriteSounds() {
    if (!File_CreateFolder("Audio/Music") || !File_CreateFolder("Audio/Effects")) return false;
    // An existing music file is kept.
    if (!File_Exists("Audio/Music/!tallshi.wav") && !WriteBytes("Audio/Music/!tallshi.wav", Tone(220.0, 44100)))
        return false;
    double pitch = 900.0;
    // gUiSounds is walked until an entry with a null path; each group's tone is 120 lower than the
    // last: 900, 780, 660, and so on.
    for (SoundGroup* group = gUiSounds; group->path; ++group, pitch -= 120.0)
        if (!File_Exists(group->path) && !WriteBytes(group->path, Tone(pitch, 1500))) return false;
    return true;
}

bool WriteCredits() {
    if (!File_CreateFolder("Graphics/Interface") || !File_CreateFolder("gfx/cs")) return false;
    // The credits layout and bank go under "Graphics/Interface", their palette under "gfx/cs".
    return WriteBytes("Graphics/Interface/Credit.kxt", DemoMenu_CreditsLayout()) &&
           WriteBytes("Graphics/Interface/Credit.spb", DemoMenu_CreditsBank()) &&
           Pal_WritePalette("gfx/cs/palette.pal", DemoMenu_CreditsPalette());
}
}  // namespace

std::vector<uint8_t> DemoMenu_Layout() {
    LayoutBuilder b;
    // The backdrop picture is frame 1 of entry 8, the full-screen sky and sea; frame 0 of that
    // entry is an 8 by 8 solid.
    b.Window("Backdrop", kScreenRect, WF_STAY_BEHIND, {Picture(1, {0, 0, 799, 599}, 8, 1)});
    b.Window("MainMenu", kDemoPanelRect, 0, MainMenu());
    b.Window("NewGame", kDemoPanelRect, 0, NewGame());
    b.Window("LoadGame", kDemoPanelRect, 0, LoadGame());
    b.Window("ConfirmGame", kDemoPanelRect, 0, {Label(1, Row(10, 10, 289, 16))});
    b.Window("Options", kDemoPanelRect, 0, Options());
    b.Window("StdMessage", kQuitBoxRect, 0, QuitBox());
    b.Window("HallOfFame", {20, 40, 779, 479}, 0, HallOfFame());
    b.Window("Credits", kDemoPanelRect, 0, About());
    return Ui_WriteLayout(b.desc);
}

std::vector<uint8_t> DemoMenu_Bank() {
    std::vector<SpriteEntryImage> entries;
    for (int i = 0; i < 10; ++i) {
        // Entries are pushed in index order, so each one's place matches its index and name: 6 is
        // an 8 by 18 frame, 8 holds two frames, 9 the icon, and the rest 8 by 8 solids in colour
        // 70 + i.
        std::vector<RleFrameImage> frames;
        if (i == 8)
            frames = {DemoSprites_Solid(8, 8, 100), Backdrop()};
        else if (i == 9)
            frames = {Icon()};
        else if (i == 6)
            frames = {DemoSprites_Solid(8, 18, 250)};
        else
            frames = {DemoSprites_Solid(8, 8, static_cast<uint8_t>(70 + i))};
        entries.push_back(Entry(i, std::move(frames)));
    }
    return Sprite_WriteBank01(entries);
}

std::vector<uint8_t> DemoMenu_YearText(int year) {
    // Below 1660, 1660 to 1690, and after 1690 each get their own text. The literal is split after
    // each \xE9 because a hex escape goes on through any following hex digits, and 'b' and 'e' are
    // hex digits.
    const char* era = year < 1660    ? "Les Fr\xE8res de la C\xF4te tiennent la Tortue"
                      : year <= 1690 ? "Port Royal est la ville la plus riche et la plus d\xE9"
                                       "brauch\xE9"
                                       "e des Antilles"
                                     : "Nassau accueille les capitaines que les autres ports refusent";
    char text[256];
    // Text past 255 bytes would be cut; the line always ends with a newline when it fits.
    std::snprintf(text, sizeof text, "%d. %s ; les flottes des nations croisent entre les \xEEles.\n", year, era);
    return Bytes(text);
}

std::vector<uint8_t> DemoMenu_CreditsLayout() {
    // Element 0 covers the screen with entry 0's single 800 by 600 frame.
    std::vector<ElementTemplate> people = {Picture(0, kScreenRect, 0, 0)};
    for (int32_t person = 0; person < 9; ++person) {
        // Nine faces in a 3 by 3 grid on 200 and 160 pixel pitches: person 5 sits at left = 120 +
        // 400 = 520 and top = 80 + 160 = 240, showing frame 5 of entry 1.
        int32_t left = 120 + (person % 3) * 200;
        int32_t top = 80 + (person / 3) * 160;
        ElementTemplate picture =
            Picture(person + 1, {left, top, left + 119, top + 119}, 1, static_cast<uint16_t>(person));
        // These flags replace Picture's 0, so the faces are clickable.
        picture.flags = EF_CLICKABLE;
        people.push_back(picture);
    }
    LayoutBuilder b;
    b.Window("Credits", kScreenRect, WF_STAY_BEHIND, people);
    return Ui_WriteLayout(b.desc);
}

std::vector<uint8_t> DemoMenu_CreditsBank() {
    std::vector<RleFrameImage> faces;
    for (int person = 0; person < 9; ++person)
        faces.push_back(DemoSprites_Solid(120, 120, static_cast<uint8_t>(30 + person * 20)));
    std::vector<SpriteEntryImage> entries = {Entry(0, {DemoSprites_Solid(800, 600, 10)}), Entry(1, std::move(faces))};
    return Sprite_WriteBank01(entries);
}

Palette DemoMenu_CreditsPalette() {
    Palette palette{};
    for (int i = 0; i < 256; ++i) {
        auto level = static_cast<uint8_t>(i);
        // Index i gives red i, green 3i / 4 and blue i / 2, with the fourth byte 0. The product is
        // taken in int, so 255 gives 255, 191, 127 without overflow.
        palette[static_cast<size_t>(i)] = {level, static_cast<uint8_t>(level * 3 / 4), static_cast<uint8_t>(level / 2),
                                           0};
    }
    return palette;
}

bool DemoMenu_WriteFiles() {
    if (!File_CreateFolder("gfx/su")) return false;
    bool ok = WriteBytes("gfx/su/su.kxt", DemoMenu_Layout()) && WriteBytes("gfx/su/su.spb", DemoMenu_Bank()) &&
              WriteBytes("gfx/su/fonts.spb", DemoFont_GlyphBank()) && WriteBytes("gfx/su/fonts.fst", DemoFont_Table());
    // The years 1625, 1630, ..., 1700 make sixteen files; the loop stops at the first failed
    // write.
    for (int year = 1625; ok && year <= 1700; year += 5) {
        char path[32];
        // 32 bytes hold "gfx/su/1625.txt" with room to spare.
        std::snprintf(path, sizeof path, "gfx/su/%d.txt", year);
        ok = WriteBytes(path, DemoMenu_YearText(year));
    }
    // The credits and sounds are written only after every menu file has been written.
    return ok && WriteCredits() && WriteSounds();
}
