// Writes the fuzz targets' seed corpora with the engine's own writers:
//   fuzz_seeds <corpus folder>   (fuzz/corpus in the source tree)
// Each target's seeds go to a folder named after its format; files of the same name are replaced.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <span>
#include <string>
#include <vector>

#include "engine/audio/volumes.h"
#include "engine/audio/wav_file.h"
#include "engine/config/config_file.h"
#include "engine/core/wire.h"
#include "engine/files/bmp.h"
#include "engine/files/game_folder.h"
#include "engine/files/surface_files.h"
#include "engine/gfx/anim_bank.h"
#include "engine/gfx/font.h"
#include "engine/gfx/math.h"
#include "engine/gfx/palette.h"
#include "engine/gfx/sprite_bank_file.h"
#include "engine/platform/key_store.h"
#include "engine/platform/wave_player.h"
#include "engine/ui/ui_layout.h"
#include "engine/video/advisor.h"
#include "engine/video/advisor_save.h"
#include "fuzz/make_seeds_clip.h"
#include "fuzz/make_seeds_combat.h"
#include "fuzz/make_seeds_economy.h"
#include "fuzz/make_seeds_frontend.h"
#include "fuzz/make_seeds_governor.h"
#include "fuzz/make_seeds_landbattle.h"
#include "fuzz/make_seeds_nav.h"
#include "fuzz/make_seeds_port.h"
#include "fuzz/make_seeds_saves.h"
#include "fuzz/make_seeds_seamap.h"
#include "fuzz/make_seeds_snapshots.h"
#include "runtime/behaviour.h"
#include "runtime/behaviour_save.h"
#include "runtime/campaign_lists.h"
#include "runtime/campaign_names.h"
#include "runtime/geo_shape.h"
#include "runtime/loading_screen.h"
#include "runtime/mission_file.h"
#include "runtime/mission_lists.h"
#include "runtime/tuning.h"
#include "seamap/geo_chunks.h"
#include "ships/wind_field.h"

namespace {
// The corpus folder named on the command line. Save and SaveText write relative to it, and main
// also makes it the game folder. That way the engine writers that are handed a relative game path
// (the raw surface, palette, colour table and sine table seeds) write into it as well.
std::filesystem::path gCorpus;

// Creates the parent folders first. Truncation replaces any earlier seed of the same name, so
// running the tool again over a corpus refreshes its seeds instead of adding to them.
void Save(const std::string& relative, std::span<const uint8_t> bytes) {
    std::filesystem::path path = gCorpus / relative;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Saves the string's characters only: data() and size() leave out the terminating zero, so a text
// seed ends without a zero byte.
void SaveText(const std::string& relative, const std::string& text) {
    Save(relative, {reinterpret_cast<const uint8_t*>(text.data()), text.size()});
}

// The third channel equals the index, so each entry differs from the others. Index 2, for example,
// gives 80, 253, 2 and a zero fourth byte.
std::vector<PaletteEntry> Colours(size_t count) {
    std::vector<PaletteEntry> colours(count);
    for (size_t i = 0; i < count; ++i)
        colours[i] = {static_cast<uint8_t>(i * 40), static_cast<uint8_t>(255 - i), static_cast<uint8_t>(i), 0};
    return colours;
}

// The same six pixel bytes make a 3 x 2 picture at 8 bits twice. The two seeds differ only in the
// fourth header field, which the file names call bottom-up and top-down.
void BmpSeeds() {
    const std::vector<uint8_t> pixels = {0, 1, 2, 3, 2, 1};
    Save("bmp/bottom_up_8bit.bmp", Bmp_Write({3, 2, 8, false, BMP_UNCOMPRESSED}, Colours(4), pixels));
    Save("bmp/top_down_8bit.bmp", Bmp_Write({3, 2, 8, true, BMP_UNCOMPRESSED}, Colours(4), pixels));
    // Nine pixels at one bit each need two bytes per row, so the two rows take the four bytes
    // given.
    Save("bmp/one_bit.bmp", Bmp_Write({9, 2, 1, false, BMP_UNCOMPRESSED}, Colours(2), {{0xA5, 0x80, 0x5A, 0x00}}));
    // Runs of 2 x colour 1 and 1 x colour 2, end of line, a literal of 3, end of picture.
    const std::vector<uint8_t> rle = {2, 1, 1, 2, 0, 0, 0, 3, 3, 2, 1, 0, 0, 1};
    // The run-length stream above is passed as the pixel bytes, with the compression field set to
    // RLE8 to match it.
    Save("bmp/rle8.bmp", Bmp_Write({3, 2, 8, false, BMP_RLE8}, Colours(4), rle));
}

// Fills each memory byte of a 5 x 3 surface with its own index and saves it through the engine's
// raw writer under a game path. That path resolves inside the corpus because main set the corpus
// as the game folder. The surface is released once written.
void RawSurfaceSeeds() {
    Surface* surface = Surface_Create(5, 3, 8);
    for (size_t i = 0; i < surface->memory.size(); ++i) surface->memory[i] = static_cast<uint8_t>(i);
    File_SaveSurfaceRaw(surface, "raw_surface/5x3.raw");
    Surface_Release(surface);
}

// The full palette's channels follow the index (i, i / 2, 255 - i), and the short seed is a bare
// six bytes. The colour table seed is the blend table built from that same full palette.
void PaletteSeeds() {
    Palette palette{};
    for (size_t i = 0; i < palette.size(); ++i)
        palette[i] = {static_cast<uint8_t>(i), static_cast<uint8_t>(i / 2), static_cast<uint8_t>(255 - i), 0};
    Pal_WritePalette("palette/full.dat", palette);
    Save("palette/short.dat", std::vector<uint8_t>{10, 20, 30, 0, 40, 50});
    std::vector<uint8_t> blend = Pal_BuildBlendTable(palette);
    Pal_WriteColourTable("colour_table/blend.dat", blend);
}

// Profiles of the fuzz target's font of 3 glyphs 5 rows high: the exact size and a short one.
void KerningSeeds() {
    // 3 glyphs x 5 rows x 2 gives the 30 margins that the kerning target accepts, each i % 7, so
    // the values run 0 to 6 and repeat. The short seed's 12 bytes are not that size, so the reader
    // must refuse it.
    KerningProfile profile;
    profile.glyphCount = 3;
    profile.rows = 5;
    for (uint8_t i = 0; i < 30; ++i) profile.margins.push_back(i % 7);
    Save("kerning_profile/small.spa", Loading_WriteKerning(profile));
    Save("kerning_profile/short.spa", std::vector<uint8_t>(12, 2));
}

// Besides the engine's own table, a 16-byte seed of ones gives the reader a short input.
void SineSeeds() {
    Math_WriteSineTable(256, "sine_table/sine.dat");
    Save("sine_table/short.dat", std::vector<uint8_t>(16, 1));
}

// Cfg_EncodeRecord reads its values through gConfigTargets. The three locals therefore have to be
// pointed at before each encode and stay alive through it. The short seed is the same record
// resized to 11 bytes.
void ConfigSeeds() {
    uint32_t scroll = 300;
    uint8_t message = 3;
    uint8_t sound = 0;
    gConfigTargets = {&scroll, &message, &sound};
    Save("config/record.cfg", Cfg_EncodeRecord());
    std::vector<uint8_t> shortRecord = Cfg_EncodeRecord();
    shortRecord.resize(11);
    Save("config/short.cfg", shortRecord);
}

// Two entries. The first holds run-length frames: a 4 x 3 picture whose 12 bytes match its size,
// and a 2 x 2 frame of four bytes. The second is a surface entry of 3 x 2 pixels with two frames
// given as rectangles over it.
std::vector<SpriteEntryImage> SpriteImages() {
    SpriteEntryImage rle;
    rle.name = "entry";
    const std::vector<uint8_t> picture = {0, 3, 3, 0, 4, 0, 0, 5, 6, 6, 0, 0};
    rle.rleFrames = {{4, 3, Sprite_EncodeRle(picture, 4, 3, 0)}, {2, 2, Sprite_EncodeRle({{7, 0, 0, 8}}, 2, 2, 0)}};
    SpriteEntryImage surface;
    surface.name = "surface";
    surface.rle = false;
    surface.width = 3;
    surface.height = 2;
    surface.pixels = {1, 2, 255, 0, 4, 5};
    surface.surfaceFrames = {Sprite_RectFrame({0, 0, 2, 0}), Sprite_RectFrame({1, 0, 2, 1})};
    return {rle, surface};
}

// The single-file seed holds both entries. The separate-files form is built from the first entry
// only, which is why entryFiles[0] is the one file appended.
void SpriteBankSeeds() {
    std::vector<SpriteEntryImage> images = SpriteImages();
    Save("sprite_bank/single_file.spb", Sprite_WriteBank01(images));
    // A bank of separate entry files: the bank, the separator, then the first entry's file.
    Bank00Files files = Sprite_WriteBank00(std::span(images).first(1));
    std::vector<uint8_t> joined = files.bank;
    for (char c : std::string("#ENTRY#")) joined.push_back(static_cast<uint8_t>(c));
    joined.insert(joined.end(), files.entryFiles[0].begin(), files.entryFiles[0].end());
    Save("sprite_bank/separate_files.spb", joined);
}

// One animation of two frames, each frame one leaf part naming a sprite frame.
AnimBank AnimSeedBank() {
    // All five nodes are allocated before any address is taken. The links below point into the
    // vector's storage, and growing it afterwards could move that storage and leave them dangling.
    AnimBank bank;
    bank.nodes.assign(5, AnimNode{});
    AnimNode* n = bank.nodes.data();
    bank.animCount = 1;
    // Node 0 is the animation, a ring of just itself, and its two children are the frame nodes 1
    // and 2.
    n[0].next = n[0].prev = &n[0];
    n[0].firstChild = &n[1];
    n[0].childCount = 2;
    n[0].ticks = 2;
    n[0].flags = ANIM_LOOP;
    for (int i = 0; i < 2; ++i) {
        AnimNode& frame = n[1 + i];
        // Each frame's next and previous node is the other frame, so nodes 1 and 2 form a two-node
        // ring: n[2] for i = 0, n[1] for i = 1. Frame i's single child is leaf 3 + i.
        frame.next = frame.prev = &n[2 - i];
        frame.firstChild = &n[3 + i];
        frame.childCount = 1;
        frame.ticks = 4;
        frame.tag = 100 + i;
        AnimNode& leaf = n[3 + i];
        // Each leaf is a one-node ring of its own and names sprite frame i, with x = i and y = -i.
        leaf.next = leaf.prev = &leaf;
        leaf.flags = ANIM_KIND_LEAF | ANIM_UNRESOLVED;
        leaf.frameIndex = static_cast<uint16_t>(i);
        leaf.x = i;
        leaf.y = -i;
    }
    return bank;
}

void AnimBankSeeds() {
    AnimBank bank = AnimSeedBank();
    // The same bank is written under both magic values, one seed for each.
    Save("anim_bank/ab01.anb", Anim_WriteBank(bank, ANIM_MAGIC_AB01));
    Save("anim_bank/ab00.anb", Anim_WriteBank(bank, ANIM_MAGIC_AB00));
}

void FontSeeds() {
    FontTable table;
    // Every entry of the table is set. The glyph index cycles 0, 1, 2 and the colours vary with
    // the index; i * 8 wraps past 255 for any index of 32 or more.
    for (size_t i = 0; i < kFontCount; ++i) {
        FontEntry& entry = table.entries[i];
        entry.glyphIndex = static_cast<int32_t>(i % 3);
        entry.colour1 = {255, static_cast<uint8_t>(i), 0, 0};
        entry.colour2 = {0, 0, static_cast<uint8_t>(i * 8), 0};
        entry.colours = {1, -1, 0, 0};
        entry.defaultFlags = FONT_SHADOW | FONT_CENTRE_X;
    }
    Save("font/table.fst", Font_WriteTable(table));
}

void WaveSeeds() {
    // A 3-byte 8-bit mono clip, and eight bytes of 16-bit stereo, which is two frames of two
    // 2-byte samples.
    Save("wave/mono8.wav", Wave_Write({1, 22050, 8}, std::vector<uint8_t>{0x80, 0x90, 0x70}));
    Save("wave/stereo16.wav", Wave_Write({2, 44100, 16}, std::vector<uint8_t>{1, 2, 3, 4, 5, 6, 7, 8}));
}

void KeyStoreSeeds() {
    std::filesystem::path store = gCorpus / "key_store" / "store.keys";
    // The store is removed first because KeyStore_Write adds to whatever file is already there.
    // The second entry puts a tab, a line feed, a backslash and a carriage return into its key,
    // name and value.
    std::filesystem::remove(store);
    KeyStore_Write(store, "SOFTWARE\\Greenbarn Works\\Marebrune", "PATH", "/home/player/Marebrune");
    KeyStore_Write(store, "Other\tKey", "Name\n", "back\\slash\r");
}

void GameFolderSeeds() {
    // Each seed is a raw game path, since the game_folder target reads its whole input as one. The
    // first two name files that target creates, written in another case or through dot segments
    // and doubled separators. The last two reach above the folder or give an absolute path.
    SaveText("game_folder/nested", "data\\econ\\TORTUGA.BIN");
    SaveText("game_folder/dots", "Gfx/./ms2/../ms2//MS2.spb");
    SaveText("game_folder/above", "Data/../../outside");
    SaveText("game_folder/absolute", "/etc/hostname");
}

// "Panel": an element with two children; "Empty": a window without elements.
void LayoutSeeds() {
    LayoutDesc layout;
    ElementTemplate button;
    // snprintf keeps the name within its array and always ends it with a zero byte.
    std::snprintf(button.name, sizeof button.name, "Partir");
    // firstChild 1 and childCount 2 make elements 1 and 2 the button's children. Element 2's rect
    // runs into negative coordinates.
    button.firstChild = 1;
    button.childCount = 2;
    button.rect = {10, 10, 59, 29};
    button.kinds = {1, 1, 2, 1};
    button.images = {0u, 36u, 1u, 7u << 16};
    button.id = 5;
    layout.elements = {button, ElementTemplate{}, ElementTemplate{}};
    layout.elements[1].rect = {0, 0, 9, 9};
    layout.elements[2].rect = {-10, 0, -1, -1};
    LayoutWindowRecord panel;
    panel.name = "Panel";
    panel.title = "Titre";
    panel.rect = {0, 0, 203, 135};
    panel.contentWidth = 196;
    panel.contentHeight = 114;
    panel.elementCount = 1;
    LayoutWindowRecord empty = panel;
    empty.name = "Empty";
    empty.elementCount = 0;
    layout.windows = {panel, empty};
    Save("layout/panel.kxt", Ui_WriteLayout(layout));
    // The same image seeds both the layout round-trip target and the window-building target.
    Save("layout_window/panel.kxt", Ui_WriteLayout(layout));
    // A window whose placing and sizing would overflow 32 bits: the builder refuses it.
    LayoutDesc far;
    LayoutWindowRecord edge = empty;
    edge.rect = {0x7ffffff0, 0, 0x7ffffffe, 135};
    edge.contentWidth = 0x7fffffff;
    far.windows = {edge};
    Save("layout_window/far_edge.kxt", Ui_WriteLayout(far));
}

void TuningSeeds() {
    std::vector<uint8_t> image = Tune_Encode(Tune_Defaults());
    Save("tuning/defaults.dat", image);
    // The defaults as the encoder writes them are saved first, then the same image resized to 600
    // bytes as a second seed.
    image.resize(600);
    Save("tuning/short.dat", image);
}

// Two nodes at the top, the first with one child; the image starts with the top count and the
// current serial.
void BehaviourSeeds() {
    BehaviourNode root{};
    BehaviourNode* first = Behav_NewNode(&root, nullptr);
    first->orderCode = 10;
    first->data[0] = 1234;
    BehaviourNode* child = Behav_NewNode(first, nullptr);
    child->orderCode = 11;
    Behav_NewNode(&root, nullptr)->orderCode = 12;
    // The serial counter is reset before numbering, so the saved serials start from the same value
    // on every run.
    gBehaviourSerial = 0;
    Behav_NumberNodes(&root);
    Writer out;
    // The image's header: the top-level count, then the child's serial as numbered just above.
    out.u32(root.childCount);
    out.i32(child->serial);
    Behav_SaveTree(out, root.firstChild, root.childCount);
    Save("behaviour/tree.bin", out.take());
    // Called on the stack root only after the image has been saved, before root goes out of scope.
    Behav_TrimToDepth(&root, 0);
}

// Every month's five alternatives with their own chances and a wind turning across the grid.
void WindSeeds() {
    std::vector<WindMap> maps(kWindMapCount);
    for (size_t m = 0; m < maps.size(); ++m) {
        // The chance rises by 20 from 10 for each alternative: 10, 30, 50, 70 and 90 for five.
        // Each cell's first byte is (c + m) % 200 and its second is c * 3 cut to 8 bits.
        maps[m].chance = static_cast<uint8_t>(10 + 20 * (m % kWindAlternatives));
        for (size_t c = 0; c < kWindCellCount; ++c)
            maps[m].cells[c] = {static_cast<uint8_t>((c + m) % 200), static_cast<uint8_t>(c * 3), {}};
    }
    Save("wind/winds.wmp", Wind_EncodeMaps(maps));
}

// A coast polygon that snaps and a detail polygon that does not; the building outline's base
// polygon first.
void ShapeSeeds() {
    VfShape shape;
    shape.bounds = {0, 0, 8191999, 8191999};
    VfPolygon coast;
    coast.code = 3;
    coast.box = {10000, 20000, 400000, 500000};
    coast.asRead = {{10000, 20000}, {400000, 20000}, {400000, 500000}, {10000, 500000}};
    // The detail polygon copies the coast, then drops its last corner, leaving three points
    // instead of four.
    VfPolygon detail = coast;
    detail.detail = 1;
    detail.code = 9;
    detail.asRead.pop_back();
    shape.polygons = {coast, detail};
    Save("vf_shape/chunk.vf", Geo_WriteShape(shape));
    // The outline seed is the same shape with the first polygon's code changed to the base outline
    // kind, so that polygon stays first.
    shape.polygons[0].code = kBaseOutlineKind;
    Save("vf_shape/outline.vf", Geo_WriteShape(shape));
}

void MapYearSeeds() {
    // Entries with two years, one year and none.
    const std::vector<MapYearEntry> entries = {{31, {1640, 1680}}, {200, {1700}}, {5, {}}};
    Save("map_years/years.dat", Geo_WriteMapYearData(entries));
}

// A mission with both fleets (the first of two ships with sub-records), a person and a target.
void MissionSeeds() {
    MissionFileData data;
    Wire_StoreU16(&data.header[0], 1500);
    // Each present flag is set along with the part it announces below.
    data.header[kHeaderFleet1Present] = 1;
    data.header[kHeaderFleet2Present] = 1;
    data.header[kHeaderPersonPresent] = 1;
    data.header[kHeaderTargetPresent] = 1;
    MissionFleetFile fleet;
    // The ship count is stored as 2 and the ship list resized to 2 so that they agree. The first
    // ship's kShipSub60Count is 2 and the second ship's kShipSub96Count is 1.
    Wire_StoreU16(&fleet.definition[kFleetShipCount], 2);
    fleet.ships.resize(2);
    fleet.ships[0][kShipSub60Count] = 2;
    fleet.ships[1][kShipSub96Count] = 1;
    data.fleets = {fleet, MissionFleetFile{}};
    data.person.emplace();
    (*data.person)[0] = 'A';
    data.target.emplace();
    (*data.target)[0] = 'B';
    Save("mission/full.mis", MissionFile_Encode(data));
    // The second seed drops the second fleet and the target, clearing each header flag along with
    // its part.
    data.fleets[1].reset();
    data.header[kHeaderFleet2Present] = 0;
    data.target.reset();
    data.header[kHeaderTargetPresent] = 0;
    Save("mission/one_fleet.mis", MissionFile_Encode(data));
}

// The two lists, each as the writers write it; the target reads every input as both.
void MissionListSeeds() {
    const std::vector<MainListEntry> main = {{0, "Tortuga_Convoi"}, {1, "Havane_Escorte"}, {7, "Carthagene"}};
    SaveText("mission_lists/main.txt", Mission_EncodeMainList(main));
    const std::vector<TownListEntry> towns = {{0, {0, 1, -1}}, {12, {2, -1, -1}}, {84, {-1, -1, 2}}};
    SaveText("mission_lists/towns.txt", Mission_EncodeTownList(towns));
}

void KeyedRecordSeeds() {
    // gKeyedRecords is shared state, so it is cleared before adding and again after writing,
    // leaving nothing behind for later code. The second record repeats the first, so the seed
    // holds a duplicate.
    Camp_ClearKeyedRecords();
    Camp_AddKeyedRecord(3, 1, 2, 0);
    Camp_AddKeyedRecord(3, 1, 2, 0);
    Camp_AddKeyedRecord(40, 4, 7, 1);
    Writer out;
    Camp_WriteKeyedRecords(out);
    Save("keyed_records/three.bin", out.take());
    Camp_ClearKeyedRecords();
}

void OfficerNameSeeds() {
    // Words separated by line feeds, a tab and a CR LF. One word has leading spaces and a byte
    // above 0x7F, and the last word is 32 characters long.
    SaveText("officer_names/words.txt",
             "Jean\nPierre-Marie\n  Bartholom\xE9o\tAnne\r\nUnNomBeaucoupTropLongPourLaTable\n");
}

void WavFileSeeds() {
    // The same samples as the wave seeds, written by the other WAV writer for its own reader's
    // folder.
    Save("wav_file/mono8.wav", Wav_Write({1, 22050, 8}, std::vector<uint8_t>{0x80, 0x90, 0x70}));
    Save("wav_file/stereo16.wav", Wav_Write({2, 44100, 16}, std::vector<uint8_t>{1, 2, 3, 4, 5, 6, 7, 8}));
}

void VolumeTableSeeds() {
    std::vector<uint8_t> table = VolumeTable_Encode(VolumeTable_Logarithmic());
    Save("volume_table/log.dat", table);
    // The logarithmic table as encoded, then that image resized to 101 bytes.
    table.resize(101);
    Save("volume_table/short.dat", table);
}

void AdvisorSeeds() {
    // Advisor_ResetSlots(true) runs before the clips are queued and again before the empty seed.
    // Each saved block therefore reflects only what was requested after the last reset.
    Advisor_ResetSlots(true);
    Advisor_RequestClip("Video/Advisor/A01.smk", false, false, nullptr, 0);
    Advisor_RequestClip("Video/Advisor/B02.smk", true, false, nullptr, 500);
    Save("advisor_save/two_queued.bin", Advisor_SaveBlock());
    Advisor_ResetSlots(true);
    Save("advisor_save/empty.bin", Advisor_SaveBlock());
}
}  // namespace

// Takes exactly one argument, the corpus folder, which also becomes the game folder. The four
// folders made here are the ones that engine writers receive relative paths into, and they exist
// before those writers run. The other seeds create their own folders as they save.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: fuzz_seeds <corpus folder>\n");
        return 1;
    }
    gCorpus = argv[1];
    std::filesystem::create_directories(gCorpus);
    File_SetGameFolder(gCorpus);
    for (const char* format : {"raw_surface", "palette", "colour_table", "sine_table"})
        std::filesystem::create_directories(gCorpus / format);
    BmpSeeds();
    RawSurfaceSeeds();
    PaletteSeeds();
    SineSeeds();
    ConfigSeeds();
    SpriteBankSeeds();
    AnimBankSeeds();
    FontSeeds();
    WaveSeeds();
    KeyStoreSeeds();
    GameFolderSeeds();
    LayoutSeeds();
    TuningSeeds();
    BehaviourSeeds();
    WindSeeds();
    ShapeSeeds();
    MapYearSeeds();
    MissionSeeds();
    MissionListSeeds();
    KeyedRecordSeeds();
    OfficerNameSeeds();
    EconTableSeeds(gCorpus);
    YearRecordSeeds(gCorpus);
    ShipTableSeeds(gCorpus);
    WavFileSeeds();
    VolumeTableSeeds();
    AdvisorSeeds();
    NavSeeds(gCorpus);
    CombatSeeds(gCorpus);
    SnapshotSeeds(gCorpus);
    SeamapSeeds(gCorpus);
    FrontendSeeds(gCorpus);
    LandBattleSeeds(gCorpus);
    PortSeeds(gCorpus);
    KerningSeeds();
    GovernorSeeds(gCorpus);
    SaveSectionSeeds(gCorpus);
    ClipSeeds(gCorpus);
    return 0;
}
