/*
 * Builds small record sets for the town battlefield readers and writes each one through its
 * encoder under the corpus folder. The sets are one layout list saved in both the current and the
 * old layout form, beacons, troops, town damage and unit start positions. Each builder fills a
 * fixed number of records in a loop and varies fields by index so that the records differ. The
 * unit start seeds are an empty file, a five-unit party and that party cut short.
 */
#include "fuzz/make_seeds_landbattle.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include "fuzz/seed_file.h"
#include "landbattle/town_damage.h"
#include "landbattle/town_files.h"
#include "landbattle/unit_start_file.h"
#include "ships/unit_kinds.h"

namespace {
// Three layout records with owners 10, 11 and 12 at x 0, 400 and 800. Record 0 gets type 48 and
// role bits 3, and the other two get types 105 and 106 with no role bits.
std::vector<TownLayoutRecord> LayoutSeedRecords() {
    std::vector<TownLayoutRecord> records(3);
    for (size_t i = 0; i < records.size(); ++i) {
        TownLayoutRecord& record = records[i];
        record.ownerTown = static_cast<uint8_t>(10 + i);
        record.x = static_cast<int32_t>(400 * i);
        record.y = -200;
        record.type = static_cast<int16_t>(i == 0 ? 48 : 104 + i);
        record.firstYear = 1640;
        record.lastYear = 1700;
        record.style = static_cast<uint8_t>(i);
        // 0.7853982 is π/4, so the three records face 0, -π/4 and -π/2.
        record.angle = -0.7853982f * static_cast<float>(i);
        record.armsCode = 7;
        record.armsCount = 20;
        record.wealthPercent = 25.0f;
        record.jewelPercent = 10.0f;
        record.productionPercent = 5.0f;
        record.stockPercent = 2.0f;
        record.roleBits = i == 0 ? 3 : 0;
        record.towerParts = 0x1F;
        record.mortarDirections = 0x81;
    }
    return records;
}

// Two beacons that name each other as their first link: since 1 - i flips 0 and 1, poste_0 links
// to poste_1 and poste_1 links to poste_0.
std::vector<BeaconRecord> BeaconSeedRecords() {
    std::vector<BeaconRecord> records(2);
    for (size_t i = 0; i < records.size(); ++i) {
        BeaconRecord& record = records[i];
        // snprintf cuts each name to its field's size and always ends it with a NUL.
        std::snprintf(record.name, sizeof record.name, "poste_%zu", i);
        std::snprintf(record.links[0], sizeof record.links[0], "poste_%zu", 1 - i);
        record.weaponGroup = static_cast<uint8_t>(i == 0 ? 7 : 9);
        record.lifetime = 4;
        record.defenderShare = 50;
        record.priority = static_cast<uint8_t>(i + 1);
        record.firstYear = 1625;
        record.lastYear = 1725;
        record.sightDiameter = 200;
        record.closeDiameter = 40;
        record.recruitDiameter = 120;
        record.viewArc = 90;
        record.minDefenders = 2;
        record.kind = static_cast<int16_t>(i + 1);
        record.x = 300;
        record.y = static_cast<int32_t>(100 * i);
        // The recruited kind bit 0x10000 is the same bit that the first troop record carries.
        record.recruitedKinds = {0x10000, 0};
        record.watchedKinds = {0x80000, 0};
    }
    return records;
}

// Two troop records, both at x 500 and on side 1, at y 0 and 60, holding 30 and 70 percent.
std::vector<TroopRecord> TroopSeedRecords() {
    std::vector<TroopRecord> records(2);
    for (size_t i = 0; i < records.size(); ++i) {
        TroopRecord& record = records[i];
        std::snprintf(record.name, sizeof record.name, i == 0 ? "Garnison" : "Habitants");
        record.x = 500;
        record.y = static_cast<int32_t>(60 * i);
        record.percentage = static_cast<int16_t>(i == 0 ? 30 : 70);
        record.weaponCode = static_cast<int16_t>(i == 0 ? 7 : 5);
        record.kindBit = i == 0 ? 0x10000 : 0x1000;
        record.side = 1;
    }
    return records;
}

// Three damage records along y 320 at x 640, 740 and 840, with damage 40, 80 and 120. Only the
// first has type 20 and the half-destroyed flag; the other two take types 1 and 2.
std::vector<TownDamageRecord> DamageSeedRecords() {
    std::vector<TownDamageRecord> records(3);
    for (size_t i = 0; i < records.size(); ++i) {
        TownDamageRecord& record = records[i];
        record.x = static_cast<int32_t>(640 + 100 * i);
        record.y = 320;
        record.type = i == 0 ? 20 : static_cast<int32_t>(i);
        record.damage = static_cast<int16_t>(40 * (i + 1));
        std::memcpy(record.tag, "DAM", sizeof record.tag);
        record.halfDestroyed = i == 0 ? 1 : 0;
    }
    return records;
}
// The record is value-initialised, so every field not set here stays zero. Each start record is
// active, on side 5 and at y 30000, and its name is cut to the field's size.
UnitStartRecord StartRecord(const char* name, uint8_t kind, int32_t x, uint8_t weapon) {
    UnitStartRecord record{};
    std::snprintf(record.name, sizeof record.name, "%s", name);
    record.kind = kind;
    record.x = x;
    record.y = 30000;
    record.weapon = weapon;
    record.active = 1;
    record.side = 5;
    return record;
}

// A landing party of each kind the file holds, and the same file cut in its last record.
void UnitStartSeeds(const std::filesystem::path& corpus) {
    UnitStartFile file;
    file.viewX = 20000;
    file.viewY = 24000;
    // This seed is written before any records are added, so it holds only the view position.
    Seed_Save(corpus / "unit_start_file/empty.txt", Unit_EncodeStartPositions(file));
    file.records = {StartRecord("PIRATE_GREEN", kUnitPirateGreen, 21000, kWeaponMusket),
                    StartRecord("PIRATE_GREEN", kUnitPirateGreen, 21500, kWeaponGrenade),
                    StartRecord("Jean Bart", kUnitPirateOfficer, 22000, kWeaponCutlass),
                    StartRecord("Laurens de Graaf", kUnitPirateCaptain, 22500, kWeaponCutlass),
                    StartRecord("CANNON", kUnitCannon, 23000, kWeaponCannonBall)};
    std::vector<uint8_t> party = Unit_EncodeStartPositions(file);
    Seed_Save(corpus / "unit_start_file/party.txt", party);
    // The cut seed is the full party minus one record's length and 40 more bytes, so it ends short
    // of the five records it was encoded with.
    party.resize(party.size() - kUnitStartRecordBytes - 40);
    Seed_Save(corpus / "unit_start_file/cut.txt", party);
}
}  // namespace

// The layout records are built once and written in both layout encodings, so the two seeds
// describe the same towns.
void LandBattleSeeds(const std::filesystem::path& corpus) {
    const std::vector<TownLayoutRecord> layouts = LayoutSeedRecords();
    Seed_Save(corpus / "town_layout/town.sf5", Scene_EncodeLayout(layouts));
    Seed_Save(corpus / "town_layout/old_town.sf4", Scene_EncodeOldLayout(layouts));
    Seed_Save(corpus / "beacon_file/markers.BF", Scene_EncodeBeacons(BeaconSeedRecords()));
    Seed_Save(corpus / "troop_file/troops.TF3", Scene_EncodeTroops(TroopSeedRecords()));
    Seed_Save(corpus / "town_damage/damage.nrh", Bldg_EncodeDamage(DamageSeedRecords()));
    UnitStartSeeds(corpus);
}
