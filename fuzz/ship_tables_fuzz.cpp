// The computer ships' tables: the input's first byte picks one of the table files and the rest is
// its text, every other file holding the built-in tables as the writer writes them. The tables
// read are written back, and those files must read and write as the same texts.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "economy/ship_tables.h"
#include "engine/files/memory_files.h"
#include "fuzz/fuzz_support.h"

namespace {
using TableFiles = std::vector<std::vector<uint8_t>>;

std::string PathOf(int read) { return "Data/Econ/NPCTables/" + std::string(Npc_ShipTableFile(read)); }

// The files the writer leaves, in reading order (two reads share the warship's marine file).
TableFiles WrittenFiles() {
    if (!Npc_WriteShipTables()) Fuzz_Mismatch("the tables cannot be written");
    TableFiles files;
    for (int read = 0; read < kShipTableReads; ++read) {
        std::optional<std::vector<uint8_t>> bytes = File_HeldBytes(PathOf(read));
        if (!bytes) Fuzz_Mismatch("a table file is not held");
        files.push_back(std::move(*bytes));
    }
    return files;
}

// Held in memory so that the writer's files stay there too.
const TableFiles& BuiltInFiles() {
    static const TableFiles files = [] {
        for (int read = 0; read < kShipTableReads; ++read) Fuzz_HoldGameFile(PathOf(read), {});
        gShipTables = Npc_DefaultShipTables();
        return WrittenFiles();
    }();
    return files;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const TableFiles& builtIn = BuiltInFiles();
    for (int read = 0; read < kShipTableReads; ++read) Fuzz_HoldGameFile(PathOf(read), builtIn[read]);
    Fuzz_HoldGameFile(PathOf(data[0] % kShipTableReads), {data + 1, size - 1});
    gShipTables = Npc_DefaultShipTables();
    Npc_LoadShipTables();
    const TableFiles first = WrittenFiles();
    gShipTables = Npc_DefaultShipTables();
    if (Npc_LoadShipTables() != kShipTableReads) Fuzz_Mismatch("a written table file is missing");
    if (WrittenFiles() != first) Fuzz_Mismatch("ship table files");
    return 0;
}
