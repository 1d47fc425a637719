// Governor text files: the input is one file, read into the reply table's slots and into a table of
// six short slots. Every text fits its slot without a carriage return, a line feed or a zero byte,
// and the texts written back read as the same texts.
#include <cstdint>
#include <span>
#include <string>

#include "fuzz/fuzz_support.h"
#include "portservices/gov_talk.h"

namespace {
void Check(std::span<const uint8_t> bytes, const GovTextFile& file) {
    const std::vector<std::string> texts = GovTalk_ParseTexts(bytes, file);
    if (texts.size() != file.slots) Fuzz_Mismatch("slot count");
    for (const std::string& text : texts) {
        if (text.size() >= file.slotSize) Fuzz_Mismatch("a text past its slot");
        if (text.find_first_of(std::string("\r\n\0", 3)) != std::string::npos) Fuzz_Mismatch("a stray byte");
    }
    const std::string encoded = GovTalk_EncodeTexts(texts);
    const auto* data = reinterpret_cast<const uint8_t*>(encoded.data());
    if (GovTalk_ParseTexts({data, encoded.size()}, file) != texts) Fuzz_Mismatch("texts");
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Check({data, size}, kGovTextFiles[kGovTextReplies]);
    Check({data, size}, GovTextFile{"", 6, 8});
    return 0;
}
