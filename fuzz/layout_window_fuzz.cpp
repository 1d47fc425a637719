// Layout windows: every window a file names is built as a screen builds it, opened at each
// placement, and destroyed.
#include <cstdint>

#include "engine/ui/ui_layout.h"
#include "engine/ui/ui_windows.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    LayoutDesc layout;
    if (!Ui_ReadLayout({data, size}, &layout)) return 0;
    for (const LayoutWindowRecord& record : layout.windows) {
        UiWindow* window = Ui_CreateWindowFromLayout({data, size}, record.name, nullptr, nullptr, nullptr);
        for (int placement = PLACE_UNCHANGED; window && placement <= PLACE_TOOLTIP; ++placement)
            Ui_OpenWindow(window, placement);
    }
    Ui_DestroyAllWindows();
    return 0;
}
