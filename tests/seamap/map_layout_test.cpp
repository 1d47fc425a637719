// The demo sea-map layout holds the nine windows the screen creates and every element id its
// panel and windows look up.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/ui/ui_layout.h"
#include "tools/demo_seamap.h"

namespace {
// A window's name and the element ids it must hold; an empty list only asks that the window
// exists.
struct WindowIds {
    const char* name;
    std::vector<int32_t> ids;
};

// Both ends included: Range(1, 4) is 1, 2, 3, 4. A last below first gives no ids.
std::vector<int32_t> Range(int32_t first, int32_t last) {
    std::vector<int32_t> ids;
    for (int32_t id = first; id <= last; ++id) ids.push_back(id);
    return ids;
}

std::vector<int32_t> PanelIds() {
    // Twelve single ids, then the ranges that the main backdrop's panel looks up.
    std::vector<int32_t> ids = {999, 1000, 1001, 86, 87, 88, 2003, 3000, 3001, 3003, 3004, 3005};
    for (const auto& range : {Range(10, 23), Range(30, 43), Range(50, 52), Range(60, 62), Range(70, 72), Range(80, 85),
                              Range(4000, 4004), Range(1002, 1010), Range(90, 94), Range(190, 194)})
        ids.insert(ids.end(), range.begin(), range.end());
    return ids;
}

// Returns the first window with the name, or nullptr when there is none.
const LayoutWindowRecord* FindWindow(const LayoutDesc& layout, const std::string& name) {
    for (const LayoutWindowRecord& w : layout.windows)
        if (w.name == name) return &w;
    return nullptr;
}
}  // namespace

TEST(MapLayout, HoldsEveryWindowAndElementId) {
    LayoutDesc layout;
    ASSERT_TRUE(Ui_ReadLayout(DemoSeamap_Layout(), &layout));
    const std::vector<WindowIds> expected = {
        {"MainBackDrop", PanelIds()},    {"FindTown", {}},
        {"TownInfo", Range(100, 107)},   {"TownName", {1, 2}},
        {"OnArrival", Range(1, 4)},      {"OnArrival2", Range(1, 3)},
        {"DockWarning", Range(0, 3)},    {"ShipsInDock", Range(0, 2)},
        {"LeavingConfirm", Range(1, 4)},
    };
    for (const WindowIds& want : expected) {
        const LayoutWindowRecord* window = FindWindow(layout, want.name);
        ASSERT_NE(window, nullptr) << want.name;
        // A window's elements are the slice of layout.elements from firstElement, elementCount
        // long.
        const auto first = layout.elements.begin() + window->firstElement;
        const auto last = first + window->elementCount;
        // Each missing id is reported separately; a missing window stops the test at the ASSERT
        // above.
        for (int32_t id : want.ids)
            EXPECT_TRUE(std::any_of(first, last, [id](const ElementTemplate& e) { return e.id == id; }))
                << want.name << " lacks element " << id;
    }
}
