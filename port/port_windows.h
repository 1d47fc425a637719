#pragma once
// The port screen's windows: one owner slot per row of the window table, in table order. The port's
// panels reach one another's windows only through these slots.
#include <array>
#include <cstddef>

struct UiWindow;

constexpr size_t kPortWindowCount = 68;
extern std::array<UiWindow*, kPortWindowCount> gPortWindows;

// Rows of the table (from 0) that the recruitment and the share-out use.
enum PortWindowRow : size_t {
    PW_RECRUIT = 5,
    PW_PLUNDER = 57,
    PW_PLUNDER_SURE = 58,
    PW_PLUNDER_NOT = 59,
    PW_PLUNDER_MESSAGE_BOX = 67,
};
