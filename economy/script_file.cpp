/*
 * Reads and writes scripted fleet files. FleetParser walks the bytes with one Reader: the header
 * block gives the ship count and nation, and each ship's block is followed by its leg count and
 * its leg blocks. Each block lands in a zeroed record of fixed size, and counts are checked
 * against the bytes left before any loop runs. The first problem produces one Econ_Diagnose line
 * and parse returns nullopt, so no partial fleet comes out. The writer emits the same layout.
 */
#include "economy/script_file.h"

#include "engine/core/wire.h"
#include "engine/files/file_library.h"
#include "runtime/text_scan.h"

namespace {
// Header fields.
constexpr size_t kHeaderShipCount = 64;
constexpr size_t kHeaderNation = 72;
// Ship fields.
constexpr size_t kShipClass = 89;
// Leg fields.
constexpr size_t kLegCargo = 20;
constexpr size_t kLegPesos = 76;
constexpr size_t kLegTroops = 80;
constexpr size_t kLegSailors = 81;
constexpr size_t kLegGunners = 82;
constexpr size_t kLegMunitions = 84;
constexpr size_t kLegPistols = 88;
constexpr size_t kLegGrenades = 89;
constexpr size_t kLegMuskets = 90;
constexpr size_t kLegCannons = 91;
constexpr size_t kLegOfficers = 92;
constexpr size_t kLegTown = 94;
// The least a ship takes in the file: its block length and its leg count.
constexpr size_t kShipMinBytes = 8;
constexpr size_t kLegMinBytes = 4;

template <size_t N>
using Record = std::array<uint8_t, N>;

class FleetParser {
public:
    FleetParser(std::span<const uint8_t> bytes, std::string_view path) : in_(bytes), path_(path) {}

    std::optional<ScriptFleetFile> parse() {
        Record<kScriptHeaderSize> header{};
        if (!block(header, "header")) return std::nullopt;
        // The u16 is read as int16, so a count above 32767, such as 0xFFFF, becomes negative and
        // count refuses it.
        const auto shipCount = static_cast<int16_t>(Wire_LoadU16(&header[kHeaderShipCount]));
        if (!count(shipCount, kShipMinBytes, "ship count")) return std::nullopt;
        ScriptFleetFile fleet;
        fleet.nation = header[kHeaderNation];
        if (fleet.nation > kScriptMaxNation) {
            refuse("a nation above 7");
            return std::nullopt;
        }
        for (int16_t i = 0; i < shipCount; ++i) {
            ScriptShipPlan ship;
            if (!readShip(ship)) return std::nullopt;
            fleet.ships.push_back(std::move(ship));
        }
        return fleet;
    }

private:
    // Any length from 0 up to N is accepted and fills the front of the record; bytes past it keep
    // the zeros of the caller's value-initialised record, so a short block reads its missing
    // fields as zero.
    template <size_t N>
    bool block(Record<N>& record, const char* what) {
        const int32_t length = in_.i32();
        if (!in_.ok()) return refuse(std::string("cut short before a ") + what + " block");
        if (length < 0 || static_cast<size_t>(length) > N) {
            return refuse(std::string("a ") + what + " block longer than its record");
        }
        in_.bytes(std::span(record).first(static_cast<size_t>(length)));
        if (!in_.ok()) return refuse(std::string("a ") + what + " block cut short");
        return true;
    }

    bool count(int32_t n, size_t minBytes, const char* what) {
        if (n < 0) return refuse(std::string("a negative ") + what);
        // n is non-negative here, so the product is taken in size_t.
        if (static_cast<size_t>(n) * minBytes > in_.remaining()) {
            return refuse(std::string("a ") + what + " beyond the file");
        }
        return true;
    }

    bool readShip(ScriptShipPlan& ship) {
        Record<kScriptShipSize> record{};
        if (!block(record, "ship")) return false;
        Reader fields(record);
        ship.name = fields.fixedString(kScriptShipNameBytes);
        ship.shipClass = record[kShipClass];
        // The leg count sits outside the ship block and is read straight from the stream.
        const int32_t legCount = in_.i32();
        if (!in_.ok()) return refuse("cut short before a leg count");
        if (!count(legCount, kLegMinBytes, "leg count")) return false;
        for (int32_t j = 0; j < legCount; ++j) {
            Record<kScriptLegSize> leg{};
            if (!block(leg, "leg")) return false;
            ship.legs.push_back(LegFrom(leg));
            // The leg is pushed before its town is checked; on refusal the whole parse fails, so
            // the pushed leg is discarded with it.
            if (ship.legs.back().town > kScriptMaxTown) return refuse("a leg town above 84");
        }
        return true;
    }

    static ScriptLeg LegFrom(const Record<kScriptLegSize>& r) {
        ScriptLeg leg;
        // Fourteen 4-byte floats from offset 20 end at 76, exactly where pesos start.
        Reader cargo(std::span<const uint8_t>(r).subspan(kLegCargo, 4 * kScriptCargoGoods));
        for (float& tons : leg.cargo) tons = cargo.f32();
        leg.pesos = static_cast<int32_t>(Wire_LoadU32(&r[kLegPesos]));
        leg.troops = r[kLegTroops];
        leg.sailors = r[kLegSailors];
        leg.gunners = r[kLegGunners];
        leg.munitions = static_cast<int32_t>(Wire_LoadU32(&r[kLegMunitions]));
        leg.pistols = r[kLegPistols];
        leg.grenades = r[kLegGrenades];
        leg.muskets = r[kLegMuskets];
        leg.cannons = r[kLegCannons];
        leg.officers = r[kLegOfficers];
        leg.town = r[kLegTown];
        return leg;
    }

    // Always returns false, so callers can return its result directly.
    bool refuse(const std::string& problem) {
        Econ_Diagnose(path_, "refused, " + problem);
        return false;
    }

    Reader in_;
    std::string_view path_;
};

template <size_t N>
void WriteBlock(Writer& out, const Record<N>& record) {
    // Every block is written at its full record length, so files built here never rely on the
    // parser's zero-fill of short blocks.
    out.i32(static_cast<int32_t>(N));
    out.bytes(record);
}

Record<kScriptLegSize> LegRecord(const ScriptLeg& leg) {
    Record<kScriptLegSize> r{};
    Writer cargo;
    // Cargo goes through a Writer so the floats use the same encoding that Reader::f32 reads back.
    for (float tons : leg.cargo) cargo.f32(tons);
    std::copy(cargo.data().begin(), cargo.data().end(), r.begin() + kLegCargo);
    Wire_StoreU32(&r[kLegPesos], static_cast<uint32_t>(leg.pesos));
    r[kLegTroops] = leg.troops;
    r[kLegSailors] = leg.sailors;
    r[kLegGunners] = leg.gunners;
    Wire_StoreU32(&r[kLegMunitions], static_cast<uint32_t>(leg.munitions));
    r[kLegPistols] = leg.pistols;
    r[kLegGrenades] = leg.grenades;
    r[kLegMuskets] = leg.muskets;
    r[kLegCannons] = leg.cannons;
    r[kLegOfficers] = leg.officers;
    r[kLegTown] = leg.town;
    return r;
}
}  // namespace

// Separators, a drive colon and the dot names are refused so the name stays inside the folder:
// "a/b" or ".." give nullopt, while a plain name is appended to the folder path.
std::optional<std::string> Script_FleetPath(std::string_view name) {
    // A fleet is named by a file of its folder, never by a path to somewhere else.
    if (name.empty() || name == "." || name == ".." || name.find_first_of("/\\:") != std::string_view::npos) {
        return std::nullopt;
    }
    return "Data/ScriptFleets/" + std::string(name);
}

std::optional<ScriptFleetFile> Script_ParseFleetFile(std::span<const uint8_t> bytes, std::string_view path) {
    return FleetParser(bytes, path).parse();
}

std::vector<uint8_t> Script_BuildFleetFile(const ScriptFleetFile& fleet) {
    Writer out;
    Record<kScriptHeaderSize> header{};
    // The parser reads this field back as a signed 16-bit count.
    Wire_StoreU16(&header[kHeaderShipCount], static_cast<uint16_t>(fleet.ships.size()));
    header[kHeaderNation] = fleet.nation;
    WriteBlock(out, header);
    for (const ScriptShipPlan& ship : fleet.ships) {
        Record<kScriptShipSize> record{};
        Writer name;
        name.fixedString(ship.name, kScriptShipNameBytes);
        std::copy(name.data().begin(), name.data().end(), record.begin());
        record[kShipClass] = ship.shipClass;
        WriteBlock(out, record);
        out.i32(static_cast<int32_t>(ship.legs.size()));
        for (const ScriptLeg& leg : ship.legs) WriteBlock(out, LegRecord(leg));
    }
    return out.take();
}

bool Script_WriteFleetFile(std::string_view name, const ScriptFleetFile& fleet) {
    const std::optional<std::string> path = Script_FleetPath(name);
    // A name that is not a plain file name returns false without calling File_Write.
    return path && File_Write(*path, Script_BuildFleetFile(fleet));
}
