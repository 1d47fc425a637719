// Town biographies: the input is the biography of a town for the current year. The text the
// information text shows is the file less its final line end; written back as a file, it reads
// as the same text.
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "port/port_info_text.h"
#include "runtime/campaign.h"
#include "runtime/clock.h"
#include "runtime/towns.h"

namespace {
constexpr int16_t kTown = 21;
constexpr uint16_t kYear = 1650;
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = (Fuzz_UseScratchGameFolder(), true);
    (void)ready;
    gCampaign.currentTown = kTown;
    gDate.year = kYear;
    const std::string path =
        std::string("data/towndata/bio/") + gTownFileNames[kTown] + "_" + std::to_string(kYear) + ".txt";
    Fuzz_HoldGameFile(path, {data, size});
    const std::string text = Port_BiographyText({data, size});
    bool shown = false;
    for (const InfoPiece& piece : Port_ComposeInfoText())
        shown = shown || (piece.kind == InfoPieceKind::Text && piece.text == text);
    if (!shown) Fuzz_Mismatch("the biography's text is not shown");
    if (Port_BiographyText(Port_BiographyFile(text)) != text) Fuzz_Mismatch("biography text");
    return 0;
}
