/*
 * Fills and writes the berth table for all 85 places from a whitespace-separated text. Each
 * place's record holds two numbers, then three numbers per berth: node, direction and line-up
 * direction. Loading is all or nothing: the table is emptied first, and one bad record empties it
 * again. Nav_EncodeDockingNodes writes the same layout back from the table, turning headings into
 * directions.
 */
#include "ships/docking_nodes.h"

#include "runtime/text_scan.h"
#include "ships/nav_network.h"

// Indexed by place in file order; the loader and Nav_FreeDockingNodes reset whole entries.
std::array<TownBerths, kBerthPlaces> gDockingNodes;

namespace {
// A ship's berth word is an i16.
constexpr int32_t kMaxBerths = 32767;
// Directions 0..7 times 32 give headings 0 to 224 on the 256-step circle; for example, direction 3
// is stored as 96.
constexpr int32_t kHeadingStep = 32;
// Headings and line-up directions are among the eight compass points.
constexpr int32_t kDirections = 8;

bool IsDirection(int32_t value) { return value >= 0 && value < kDirections; }

bool ReadPlace(TextScanner& scanner, uint8_t place, TownBerths& berths) {
    int32_t townNumber = 0;
    int32_t count = 0;
    if (scanner.readInt(townNumber) != ScanResult::Ok || scanner.readInt(count) != ScanResult::Ok) return false;
    // A count of 0 is accepted and leaves the place without berths.
    if (count < 0 || count > kMaxBerths) return false;
    // Any earlier berths and the overflow count are replaced, so a reload starts every place
    // fresh.
    berths.nodes.assign(static_cast<size_t>(count), DockingNode{});
    berths.overflow = 0;
    for (DockingNode& berth : berths.nodes) {
        int32_t node = 0;
        int32_t heading = 0;
        int32_t formation = 0;
        if (scanner.readInt(node) != ScanResult::Ok || scanner.readInt(heading) != ScanResult::Ok ||
            scanner.readInt(formation) != ScanResult::Ok) {
            return false;
        }
        // Node 0 and nodes beyond the loaded sea chart are refused, so the chart must be loaded
        // before this file.
        if (node <= 0 || static_cast<size_t>(node) >= gSeaChart.size()) return false;
        if (!IsDirection(heading) || !IsDirection(formation)) return false;
        berth.town = place;
        berth.node = node;
        berth.heading = static_cast<uint8_t>(heading * kHeadingStep);
        berth.formation = static_cast<uint8_t>(formation);
    }
    return true;
}
}  // namespace

int32_t Nav_LoadDockingNodes(std::string_view path) {
    // Freeing first means a missing file also leaves every place without berths, with no
    // diagnostic.
    Nav_FreeDockingNodes();
    const std::optional<std::vector<uint8_t>> text = Econ_LoadDataFile(path);
    if (!text) return 0;
    TextScanner scanner(*text);
    for (size_t place = 0; place < gDockingNodes.size(); ++place) {
        if (!ReadPlace(scanner, static_cast<uint8_t>(place), gDockingNodes[place])) {
            // A refusal at any place discards the places already read as well.
            Nav_FreeDockingNodes();
            Econ_Diagnose(path,
                          "a berth count, node, heading or direction is missing or out of range; no place has berths");
            return 0;
        }
    }
    return 1;
}

void Nav_FreeDockingNodes() {
    for (TownBerths& berths : gDockingNodes) berths = TownBerths{};
}

std::string Nav_EncodeDockingNodes() {
    std::string text;
    for (size_t place = 0; place < gDockingNodes.size(); ++place) {
        const TownBerths& berths = gDockingNodes[place];
        // Each place's line gives its index and its berth count, with CRLF line ends, followed by
        // one line per berth.
        text += std::to_string(place) + " " + std::to_string(berths.nodes.size()) + "\r\n";
        for (const DockingNode& berth : berths.nodes) {
            text += std::to_string(berth.node) + " " + std::to_string(berth.heading / kHeadingStep) + " " +
                    std::to_string(berth.formation) + "\r\n";
        }
    }
    return text;
}
