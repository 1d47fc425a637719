/*
 * Builds the share-out demo assets: two short crowd-reaction WAV clips written under
 * "Audio/Ambient", and the port bank entries of solid-colour frames for the recruitment sliders,
 * the no-candidate portrait and the six plunder icons.
 */
#include "tools/demo_share_out.h"

#include <cstdint>

#include "engine/audio/wav_file.h"
#include "engine/files/file_library.h"
#include "port/recruit_panel.h"
#include "port/share_out.h"
#include "tools/demo_sprites.h"

namespace {
constexpr int32_t kTrackWidth = 120;
constexpr int32_t kTrackHeight = 12;
constexpr int32_t kPortraitWidth = 64;
constexpr int32_t kPortraitHeight = 80;
constexpr int32_t kIconSide = 32;

// Half a second of a crowd-like rising buzz; the period tells the two reactions apart.
std::vector<uint8_t> Reaction(int32_t period) {
    // At 22050 samples a second, 11025 samples last half a second.
    std::vector<uint8_t> samples(11025);
    for (size_t i = 0; i < samples.size(); ++i) {
        // The swing rises with i from 16 at the first sample to 16 + 11024 * 32 / 11025 = 47 at
        // the last, so samples stay within 81..175.
        const int32_t swing = 16 + static_cast<int32_t>(i) * 32 / static_cast<int32_t>(samples.size());
        // A square wave that flips every `period` samples: period 9 gives a full cycle of 18
        // samples (about 1225 Hz), period 23 one of 46 (about 479 Hz).
        samples[i] = static_cast<uint8_t>((static_cast<int32_t>(i) / period) % 2 ? 128 + swing : 128 - swing);
    }
    return Wav_Write({1, 22050, 8}, samples);
}
}  // namespace

std::vector<std::pair<uint16_t, SpriteEntryImage>> DemoShareOut_PortBankEntries() {
    return {
        {kRecruitSliderEntry, DemoSprites_Frames("recruit sliders", 3, kTrackWidth, kTrackHeight, 60)},
        {kRecruitDefaultPortraitEntry, DemoSprites_Frames("no candidate", 1, kPortraitWidth, kPortraitHeight, 70)},
        {kPlunderIconEntry, DemoSprites_Frames("plunder icons", 6, kIconSide, kIconSide, 80)},
    };
}

bool DemoShareOut_WriteFiles() {
    // The folder is created first; the && chain stops at the first failure, so a failed first clip
    // leaves the second unwritten and returns false.
    return File_CreateFolder("Audio/Ambient") && File_Write("Audio/Ambient/Pirate_Reaction1_4.wav", Reaction(9)) &&
           File_Write("Audio/Ambient/Pirate_Reaction3_3.wav", Reaction(23));
}
