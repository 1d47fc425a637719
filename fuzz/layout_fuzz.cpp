// Layout files: a file that reads is written back, and that image must read and write again as
// the same bytes.
#include <cstdint>
#include <vector>

#include "engine/ui/ui_layout.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    LayoutDesc first;
    if (!Ui_ReadLayout({data, size}, &first)) return 0;
    std::vector<uint8_t> written = Ui_WriteLayout(first);
    LayoutDesc second;
    if (!Ui_ReadLayout(written, &second)) Fuzz_Mismatch("the written layout does not read");
    if (Ui_WriteLayout(second) != written) Fuzz_Mismatch("layout records");
    return 0;
}
