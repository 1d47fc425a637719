// The side bar's framed text, "data/towndata/texts/havana.txt": the input is the whole file. The
// text is the file less its last byte, cut at the first NUL, so it is a NUL-free start of the
// file that never reaches its last byte.
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>

#include "fuzz/fuzz_support.h"
#include "port/port_side_bar.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = (Fuzz_UseScratchGameFolder(), true);
    (void)ready;
    Fuzz_HoldGameFile("data/towndata/texts/havana.txt", {data, size});
    const std::optional<std::string> text = Port_ReadFramedText();
    if (!text) Fuzz_Mismatch("a held file has no framed text");
    if (size == 0 ? !text->empty() : text->size() >= size) Fuzz_Mismatch("the text reaches the last byte");
    if (text->find('\0') != std::string::npos) Fuzz_Mismatch("the text holds a NUL");
    if (!text->empty() && std::memcmp(text->data(), data, text->size()) != 0)
        Fuzz_Mismatch("the text is not the file's");
    return 0;
}
