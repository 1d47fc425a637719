#pragma once
// Finding a demo layout's windows and elements as the screens find them: a window by its exact
// name, an element by the first of its id in the window.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/ui/ui_layout.h"

inline const LayoutWindowRecord* DemoLayout_Window(const LayoutDesc& layout, std::string_view name) {
    for (const LayoutWindowRecord& window : layout.windows)
        if (window.name == name) return &window;
    return nullptr;
}

inline const ElementTemplate* DemoLayout_Element(const LayoutDesc& layout, const LayoutWindowRecord& window,
                                                 int32_t id) {
    for (int32_t i = 0; i < window.elementCount; ++i) {
        const ElementTemplate& element = layout.elements[static_cast<size_t>(window.firstElement + i)];
        if (element.id == id) return &element;
    }
    return nullptr;
}

inline const ElementTemplate* DemoLayout_Element(const LayoutDesc& layout, std::string_view window, int32_t id) {
    const LayoutWindowRecord* record = DemoLayout_Window(layout, window);
    return record ? DemoLayout_Element(layout, *record, id) : nullptr;
}
