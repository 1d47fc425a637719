#include "tools/demo_governor_clips.h"

#include <set>
#include <string>
#include <vector>

#include "economy/demo_world.h"
#include "economy/year_records.h"
#include "engine/audio/wav_file.h"
#include "engine/files/file_library.h"
#include "engine/video/smacker_writer.h"
#include "portservices/gov_portrait.h"
#include "tools/demo_pixel_font.h"

namespace {
// The clip endings of the greeting, the six reaction classes' moods and the farewell.
const std::vector<std::string> kDemoGovernorClipEndings = {"neut.smk", "ang.smk",   "cont.smk", "host.smk",
                                                           "fre.smk",  "host2.smk", "jov.smk",  "fre2.smk"};
// What each clip shows the player, by ending: the greeting, then the reaction that plays it
// (class 1 the arrest, 2 colder, 3 unmoved, 4 warmer, 5 an offer, 6 the best offer), the farewell.
// A clip's face follows the reaction, whatever its file is called.
const std::vector<std::string> kDemoGovernorMoods = {"accueil", "col\xE8re", "froid", "impassible",
                                                     "aimable", "favorable", "ravi",  "adieu"};
constexpr const char* kAudienceMusic = "Audio\\Music\\regalpl.wav";
constexpr int32_t kClipFrames = 2;
constexpr uint8_t kInk = 255;
constexpr int kScale = 2;

// The governors of the demo world's places over the century, read back from their files.
std::vector<GovernorYearRecord> DemoGovernors() {
    std::vector<GovernorYearRecord> governors;
    for (uint8_t town : kDemoPlaces) {
        const std::string path = Econ_GovernorPath(town);
        const auto bytes = File_ReadWhole(path);
        GovernorYears years{};
        if (!bytes || !Econ_DecodeGovernorYears(*bytes, path, years)) continue;
        governors.insert(governors.end(), years.begin(), years.end());
    }
    return governors;
}

// The text at (left, top) in the demo font, each font pixel a kScale square.
void DrawText(std::vector<uint8_t>& pixels, const std::string& text, int32_t left, int32_t top) {
    for (size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<uint8_t>(text[i]);
        if (byte <= 32) continue;
        const int32_t x0 = left + static_cast<int32_t>(i) * (kDemoFontWidth + 1) * kScale;
        for (int y = 0; y < kDemoFontHeight * kScale; ++y)
            for (int x = 0; x < kDemoFontWidth * kScale; ++x)
                if (DemoFont_Pixel(byte, x / kScale, y / kScale) && x0 + x < kGovClipWidth)
                    pixels[static_cast<size_t>((top + y) * kGovClipWidth + x0 + x)] = kInk;
    }
}

// A plain background by ending, the code and the mood written on it; the second frame shifts
// the words down a little, so the clip is seen to play.
std::vector<uint8_t> Clip(int code, size_t ending) {
    SmackerClip clip;
    clip.width = kGovClipWidth;
    clip.height = kGovClipHeight;
    clip.frameMs = 300;
    const std::string& word = kDemoGovernorMoods[ending];
    for (int32_t f = 0; f < kClipFrames; ++f) {
        SmackerFrame frame;
        frame.pixels.assign(kGovClipWidth * kGovClipHeight, static_cast<uint8_t>(40 + ending * 20));
        DrawText(frame.pixels, "G" + std::to_string(code), 16, 30 + f * 4);
        DrawText(frame.pixels, word, 16, 70 + f * 4);
        clip.frames.push_back(std::move(frame));
    }
    return Smk_Write(clip);
}

std::vector<uint8_t> Tone(size_t period) {
    std::vector<uint8_t> samples(5512);
    for (size_t i = 0; i < samples.size(); ++i) samples[i] = (i / period) % 2 ? 0xA0 : 0x60;
    return Wav_Write({1, 22050, 8}, samples);
}

bool WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) {
    const size_t slash = path.find_last_of("\\/");
    return !bytes.empty() && (slash == std::string::npos || File_CreateFolder(path.substr(0, slash))) &&
           File_Write(path, bytes);
}

// The farewell brackets the audience can give a governor of that kind.
std::vector<int> FarewellBrackets(const GovernorYearRecord& g) {
    int first = 0;
    if (g.kind == 6)
        first = 5;
    else if (g.leader >= 1)
        first = 8;
    else if (g.kind == 8)
        first = 11;
    const int count = first == 0 ? 5 : 3;
    std::vector<int> brackets;
    for (int b = first; b < first + count; ++b) brackets.push_back(b);
    return brackets;
}

// Every speech of the governor at every disposition, reaction class and value it can meet.
void AddSpeeches(GovernorYearRecord g, std::set<std::string>& speeches) {
    for (int d = -128; d <= 127; ++d) {
        g.disposition = static_cast<int8_t>(d);
        speeches.insert(GovTalk_GreetingSpeechOf(g, false));
        speeches.insert(GovTalk_GreetingSpeechOf(g, true));
    }
    for (int c = 1; c <= 6; ++c)
        for (int value : {0, 24}) speeches.insert(GovTalk_ReactionSpeechOf(g, c, value));
    for (int bracket : FarewellBrackets(g)) speeches.insert(GovTalk_FarewellSpeechOf(g, bracket));
}

bool WriteClips(const std::set<int>& codes) {
    for (int code : codes)
        for (size_t e = 0; e < kDemoGovernorClipEndings.size(); ++e) {
            const std::string c = std::to_string(code);
            if (!WriteFile("video/G" + c + "/g" + c + kDemoGovernorClipEndings[e], Clip(code, e))) return false;
        }
    return true;
}

bool WriteSpeeches(const std::set<std::string>& speeches) {
    size_t period = 8;
    for (const std::string& path : speeches)
        if (!path.empty() && !WriteFile(path, Tone(period++ % 24 + 6))) return false;
    return true;
}
}  // namespace

bool DemoGovernorClips_WriteFiles() {
    const std::vector<GovernorYearRecord> governors = DemoGovernors();
    if (governors.empty()) return false;
    std::set<int> codes;
    std::set<std::string> speeches;
    for (const GovernorYearRecord& g : governors) {
        codes.insert(GovTalk_PortraitCode(g));
        AddSpeeches(g, speeches);
    }
    return WriteClips(codes) && WriteSpeeches(speeches) && WriteFile(kAudienceMusic, Tone(40));
}
