#include "seamap/map_window_setup.h"

#include "engine/ui/ui_layout.h"
#include "seamap/map_state.h"

namespace {
struct MapWindowSpec {
    const char* name;
    UiHandler handler;
};

// The windows and their handlers; the panel and its windows install their handlers here.
constexpr MapWindowSpec kMapWindows[] = {
    {"FindTown", nullptr},    {"TownInfo", nullptr},    {"TownName", nullptr},
    {"OnArrival", nullptr},   {"OnArrival2", nullptr},  {"DockWarning", nullptr},
    {"ShipsInDock", nullptr}, {"LeavingConfirm", nullptr},
};
constexpr UiHandler kPanelHandler = nullptr;
}  // namespace

void Map_CreateWindows(std::span<const uint8_t> layout, SpriteBank* bank) {
    gPanelWindow = Ui_CreateWindowFromLayout(layout, "MainBackDrop", kPanelHandler, bank, &gPanelWindow);
    for (const MapWindowSpec& spec : kMapWindows) Ui_CreateWindowFromLayout(layout, spec.name, spec.handler, bank, nullptr);
}
