#pragma once
// Section 10 of a saved game: the towns with their people, then every town's governor table.
#include <cstdint>
#include <memory>
#include <string>

class Reader;
class Writer;

constexpr uint32_t kSavedTownCount = 85;

void Save_WriteTowns(Writer& out);

struct StagedTownsData;
struct StagedTownsDeleter {
    void operator()(StagedTownsData* staged) const;
};
using StagedTowns = std::unique_ptr<StagedTownsData, StagedTownsDeleter>;

// Reads the section into a staging copy, the governor tables as views of the bytes read (which
// must outlive it); null, with the fault named, when refused.
StagedTowns Save_CheckTowns(Reader& in, std::string& fault);
// Reloads the static world tables, then puts the staged towns and governors in place.
void Save_ApplyTowns(StagedTownsData& staged);
