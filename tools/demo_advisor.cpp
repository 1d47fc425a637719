/*
 * Writes demonstration advisor files through the file library: a short Smacker clip for each
 * advisor remark name, and a sprite bank for the idle picture. Each clip has two frames of flat
 * ground in which DrawName writes the remark's folder and name in the demo pixel font, with the
 * second frame shifted down. DemoAdvisor_WriteFiles makes the five folders first, then writes
 * every clip and finally the bank. It gives false at the first failed step and leaves what was
 * already written.
 */
#include "tools/demo_advisor.h"

#include <string_view>

#include "engine/files/file_library.h"
#include "engine/gfx/sprite_bank_file.h"
#include "engine/video/advisor.h"
#include "engine/video/smacker_writer.h"
#include "tools/demo_pixel_font.h"
#include "tools/demo_sprites.h"

namespace {
// Each clip name begins with one of these folders after "gfx/ad/", so they must exist before the
// clips are written.
constexpr const char* kAdvisorFolders[] = {"gfx/ad/cm", "gfx/ad/cnk", "gfx/ad/fm", "gfx/ad/qm", "gfx/ad/sm"};
constexpr const char* kIdleBankPath = "gfx/ad/addef.spb";
// The clip is a multiple of 4 wide and high, as the clip writer asks; the picture shows its top left.
constexpr int32_t kClipWidth = 76;
constexpr int32_t kClipHeight = 96;
constexpr int32_t kClipFrames = 2;
// Palette index that fills each clip frame; kIdleGround fills the idle picture.
constexpr uint8_t kGround = 70;
constexpr uint8_t kIdleGround = 60;
// The narrowest screen shows the picture's left 64 columns: the words stay within them.
constexpr size_t kLetters = (64 - 4) / (kDemoFontWidth + 1);

// Draws one line of text starting two columns from the left, with letter i at 2 + i *
// (kDemoFontWidth + 1). Bytes up to 32 (space and control bytes) draw nothing but still take their
// place. Only ink pixels are written, so the ground shows between strokes. The caller must keep
// the line inside the 76 x 96 clip, since nothing here limits the index.
void DrawLine(std::vector<uint8_t>& pixels, std::string_view line, int32_t top) {
    for (size_t i = 0; i < line.size(); ++i) {
        const auto byte = static_cast<uint8_t>(line[i]);
        const int32_t left = 2 + static_cast<int32_t>(i) * (kDemoFontWidth + 1);
        for (int y = 0; y < kDemoFontHeight; ++y)
            for (int x = 0; x < kDemoFontWidth; ++x)
                if (byte > 32 && DemoFont_Pixel(byte, x, y))
                    pixels[static_cast<size_t>((top + y) * kClipWidth + left + x)] = kDemoFontInk;
    }
}

// The advisor's folder on a line, then the remark's name, wrapped to the shown width.
void DrawName(std::vector<uint8_t>& pixels, const std::string& name, int32_t shift) {
    // For "cm/mack1" the slash is at 2, so the folder line is "cm/" at top 20 + shift, and "mack1"
    // follows one font height plus two rows lower. A name with no slash gets no folder line.
    const size_t slash = name.find('/');
    const size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    int32_t top = 20 + shift;
    if (nameStart > 0) {
        DrawLine(pixels, std::string_view(name).substr(0, nameStart), top);
        top += kDemoFontHeight + 2;
    }
    // Each further line takes the next kLetters characters, and substr shortens the last one.
    for (size_t start = nameStart; start < name.size(); start += kLetters, top += kDemoFontHeight + 2)
        DrawLine(pixels, std::string_view(name).substr(start, kLetters), top);
}

// The second frame moves the words down a little, so that the clip is seen to play.
std::vector<uint8_t> Clip(const std::string& name) {
    SmackerClip clip;
    clip.width = kClipWidth;
    clip.height = kClipHeight;
    // Each frame shows for 400 ms.
    clip.frameMs = 400;
    for (int32_t f = 0; f < kClipFrames; ++f) {
        SmackerFrame frame;
        frame.pixels.assign(static_cast<size_t>(kClipWidth * kClipHeight), kGround);
        // Shift 0 for the first frame and 3 rows for the second.
        DrawName(frame.pixels, name, 3 * f);
        clip.frames.push_back(std::move(frame));
    }
    return Smk_Write(clip);
}
}  // namespace

// Built once on the first call and returned by reference, so every caller sees the same list. Each
// entry is a folder from kAdvisorFolders, a slash and a remark name. DemoAdvisor_WriteFiles turns
// it into gfx/ad/<entry>.smk, and the clip draws it as text.
const std::vector<std::string>& DemoAdvisor_ClipNames() {
    static const std::vector<std::string> kNames = {
        // "cm"
        "cm/maar",
        "cm/mack1",
        "cm/mack2",
        "cm/mack3",
        "cm/mack5",
        "cm/maim",
        "cm/maimhigh",
        "cm/maimlow",
        "cm/mbattle",
        "cm/mblast",
        "cm/mblow",
        "cm/mboard2",
        "cm/mboard3",
        "cm/mboard4",
        "cm/mcann",
        "cm/mcapt1",
        "cm/mcapt2",
        "cm/mcar",
        "cm/mchase",
        "cm/mcon",
        "cm/mcrew",
        "cm/mdest1",
        "cm/mdj",
        "cm/mfirewill",
        "cm/mhands",
        "cm/mholdfire",
        "cm/mload",
        "cm/mloot2",
        "cm/mmercy",
        "cm/mnoloot",
        "cm/mnothing",
        "cm/mopengun",
        "cm/mprep",
        "cm/mquart",
        "cm/mslaught",
        "cm/msunk1",
        "cm/msurr",
        "cm/msurr1",
        "cm/mswab",
        "cm/mtreab",
        "cm/mtreas",
        "cm/mweapon",
        // "cnk"
        "cnk/cn1ship",
        "cnk/cn2ships",
        "cnk/cn3ships",
        "cnk/cnack",
        "cnk/cnack1",
        "cnk/cnack2",
        "cnk/cnack3",
        "cnk/cnack4",
        "cnk/cnahoy1",
        "cnk/cnahoy2",
        "cnk/cnbattle",
        "cnk/cnbored",
        "cnk/cndanish",
        "cnk/cndutch",
        "cnk/cneng",
        "cnk/cnfrench",
        "cnk/cnhgfleet",
        "cnk/cnlgfleet",
        "cnk/cnpirates",
        "cnk/cnpirhunt",
        "cnk/cnrecog",
        "cnk/cnseen",
        "cnk/cnsick",
        "cnk/cnsmfleet",
        "cnk/cnspan",
        "cnk/cnsurr2",
        "cnk/cnthere",
        "cnk/cntraders",
        "cnk/cnwhen",
        // "fm"
        "fm/fmloy0",
        "fm/fmloy1",
        "fm/fmloy10",
        "fm/fmloy10b",
        "fm/fmloy15d",
        "fm/fmloy20b",
        "fm/fmloy25",
        "fm/fmloy4",
        "fm/fmloy5",
        "fm/fmrecruit",
        "fm/fmrest1",
        "fm/fmtoolong",
        "fm/fmwhore",
        // "qm"
        "qm/nocash",
        "qm/qcareen",
        "qm/qdying",
        "qm/qfoodout",
        "qm/qfoodout3",
        "qm/qfoodout4",
        "qm/qfreshout",
        "qm/qladen",
        "qm/qlastship",
        "qm/qmack1",
        "qm/qmack2",
        "qm/qmack3",
        "qm/qmack4",
        "qm/qmack5",
        "qm/qmack6",
        "qm/qmack7",
        "qm/qnocrew",
        "qm/qnospace",
        "qm/qrum",
        "qm/qrumout",
        "qm/qyes",
        // "sm"
        "sm/abandon2",
        "sm/blow",
        "sm/heavyfire",
        "sm/lost",
        "sm/shipabandoned",
        "sm/smattack",
        "sm/smaye",
        "sm/smboard",
        "sm/smburn",
        "sm/smcruise",
        "sm/smdan",
        "sm/smdown",
        "sm/smdutch",
        "sm/smeng",
        "sm/smfouled",
        "sm/smfre",
        "sm/smgun",
        "sm/smmarin",
        "sm/smnoammo",
        "sm/smnocol",
        "sm/smnocrew",
        "sm/smnooff",
        "sm/smpoor",
        "sm/smram",
        "sm/smrep",
        "sm/smroger",
        "sm/smrowboat",
        "sm/smsail",
        "sm/smsail2",
        "sm/smscupper",
        "sm/smshpsale",
        "sm/smsink",
        "sm/smspan",
        "sm/smsurflag",
        "sm/smtruflag",
    };
    return kNames;
}

bool DemoAdvisor_WriteFiles() {
    // Folders come first, since each clip is written inside one of them.
    for (const char* folder : kAdvisorFolders)
        if (!File_CreateFolder(folder)) return false;
    for (const std::string& name : DemoAdvisor_ClipNames())
        if (!File_Write("gfx/ad/" + name + ".smk", Clip(name))) return false;
    // One entry holding a frame the size of the advisor picture on the idle ground, written as the
    // bank at gfx/ad/addef.spb.
    const std::vector<SpriteEntryImage> idle{
        DemoSprites_Frames("idle", 1, kAdvisorPictureWidth, kAdvisorPictureHeight, kIdleGround)};
    return File_Write(kIdleBankPath, Sprite_WriteBank01(idle));
}
