/*
 * Loads the beaches, mountains and towns scenery lists and creates one map marker for each usable
 * record. Sail_LoadScenery takes the three lists in that order, and LoadList takes each one
 * through Scenery_ReadList, Scenery_LoadFile and then Scenery_ParseList. LoadList filters the
 * records with Scenery_Usable and, for towns, drops any town whose gTowns size is zero. A marker
 * gets a draw routine and a frame only when the sailing screen is current. Scenery_WriteList
 * produces the layout that Scenery_ParseList reads: an i32 count, then 16-byte records.
 */
#include "seamap/scenery.h"

#include <algorithm>

#include "engine/core/debug_link.h"
#include "engine/core/wire.h"
#include "engine/files/file_library.h"
#include "engine/gfx/anim_draw.h"
#include "engine/gfx/palette.h"
#include "engine/shell/app_shell.h"
#include "runtime/draw_target.h"
#include "runtime/towns.h"
#include "runtime/world_size.h"
#include "seamap/beaches.h"
#include "seamap/map_marker.h"
#include "seamap/map_markers.h"
#include "seamap/sail_screen.h"

namespace {
void Diagnose(std::string_view name, const char* problem) {
    Debug_Printf("Scenery file %.*s: %s.\n", static_cast<int>(name.size()), name.data(), problem);
}

// Reads 4+4+4+2+1 bytes and skips one padding byte, so exactly kSceneryRecordSize (16) bytes are
// consumed and the reader stays on the next record's start.
SceneryRecord ReadRecord(Reader& reader) {
    SceneryRecord r{};
    r.x = reader.i32();
    r.y = reader.i32();
    r.index = reader.i32();
    r.picture = reader.u16();
    r.kind = reader.u8();
    reader.u8();
    return r;
}

// The towns flag turns on the town-index check in Scenery_Usable, the gTowns size filter,
// OF_LIST_A and the town draw routine.
struct ListSpec {
    const char* path;
    bool towns;
};

// The marker of one record, or null when no object can be had.
MapMarker* CreateMarker(const SceneryRecord& r, int32_t index) {
    // A null object from Obj_Create means no marker, and the caller then stops the rest of its
    // list.
    auto* marker = reinterpret_cast<MapMarker*>(Obj_Create(OBJ_MAP_MARKER));
    if (!marker) return nullptr;
    marker->header.x = r.x;
    marker->header.y = r.y;
    marker->index = index;
    marker->frame = r.picture;
    marker->kind = r.kind;
    return marker;
}

// On the sailing screen the marker is drawn there only, from frame 0 of its picture.
void ShowOnSailingScreen(MapMarker* marker, AnimBank* bank, ObjDrawFn draw) {
    // On any other screen the marker keeps the draw routine and screen mask it was created with.
    if (gScreenId.load() != SCREEN_SAILING) return;
    marker->header.draw = draw;
    marker->header.screenMask = OBJ_SCREEN_SAILING;
    Anim_SetFrame(marker->header.anim, bank, marker->frame, 0);
}

void LoadList(const ListSpec& spec) {
    const auto records = Scenery_ReadList(spec.path, spec.towns);
    // A missing list skips only this list; the lists after it still load.
    if (!records) return;
    for (size_t i = 0; i < records->size(); ++i) {
        const SceneryRecord& r = (*records)[i];
        if (!Scenery_Usable(r, spec.towns)) continue;
        // Scenery_Usable has already held a town index within 0..kTownCount-1, so this subscript
        // follows that check.
        if (spec.towns && gTowns[static_cast<size_t>(r.index)].size == 0) continue;
        // A beach marker's index is its position in the file, counting skipped records: the third
        // record gets 2. The other lists keep the record's own index.
        const bool beaches = spec.path == std::string_view(kBeachesPath);
        MapMarker* marker = CreateMarker(r, beaches ? static_cast<int32_t>(i) : r.index);
        // Markers created before the failure stay; no later record of this list gets one.
        if (!marker) return;
        if (spec.towns) {
            // Only town markers carry OF_LIST_A.
            marker->header.flags |= OF_LIST_A;
            ShowOnSailingScreen(marker, gSailTownIconAnims, Sail_DrawTownMarker);
        } else {
            ShowOnSailingScreen(marker, gSailMountainAnims, Map_DrawComposite);
        }
    }
}
}  // namespace

std::vector<SceneryRecord> Scenery_ParseList(std::span<const uint8_t> file, std::string_view name, bool towns) {
    std::vector<SceneryRecord> records;
    // Fewer than 4 bytes cannot hold the count, so an empty list is returned.
    if (file.size() < 4) {
        Diagnose(name, "is too short for its count; nothing is read");
        return records;
    }
    Reader reader(file);
    const int64_t count = reader.i32();
    // A 40-byte file has room for (40-4)/16 = 2 records, so a count of 5 is clamped to 2, a count
    // of -3 to 0, and both print the diagnostic.
    const int64_t room = static_cast<int64_t>((file.size() - 4) / kSceneryRecordSize);
    if (count < 0 || count > room) Diagnose(name, "gives a count its records do not fill; the whole records are read");
    const int64_t kept = std::clamp<int64_t>(count, 0, room);
    records.reserve(static_cast<size_t>(kept));
    bool refused = false;
    for (int64_t i = 0; i < kept; ++i) {
        records.push_back(ReadRecord(reader));
        // Unusable records still go into the vector and are only flagged; LoadList skips them when
        // it makes markers.
        refused = refused || !Scenery_Usable(records.back(), towns);
    }
    // One line is printed however many records fail.
    if (refused) Diagnose(name, "places a record outside the world or names no town; it is left out");
    return records;
}

bool Scenery_Usable(const SceneryRecord& r, bool towns) {
    // Both bounds are inclusive, so x equal to kWorldWidth still counts as inside.
    const bool inside = r.x >= 0 && r.x <= kWorldWidth && r.y >= 0 && r.y <= kWorldHeight;
    return inside && (!towns || (r.index >= 0 && r.index < kTownCount));
}

std::optional<std::vector<uint8_t>> Scenery_LoadFile(std::string_view path) {
    auto file = File_OpenRead(path);
    if (!file) return std::nullopt;
    const auto size = File_Size(*file);
    // An unknown size also takes this branch and is reported as too large.
    if (!size || *size > kSceneryFileLimit) {
        Diagnose(path, "is too large; it is not read");
        return std::nullopt;
    }
    std::vector<uint8_t> bytes(static_cast<size_t>(*size));
    file->read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // The buffer shrinks to the bytes actually read, and Scenery_ParseList then bounds the record
    // count by that shorter length.
    bytes.resize(static_cast<size_t>(file->gcount()));
    return bytes;
}

std::optional<std::vector<SceneryRecord>> Scenery_ReadList(std::string_view path, bool towns) {
    const auto bytes = Scenery_LoadFile(path);
    if (!bytes) return std::nullopt;
    return Scenery_ParseList(*bytes, path, towns);
}

std::vector<uint8_t> Scenery_WriteList(std::span<const SceneryRecord> records) {
    Writer writer;
    // The count is records.size() cast to i32, followed by each record in the order
    // Scenery_ParseList reads them.
    writer.i32(static_cast<int32_t>(records.size()));
    for (const SceneryRecord& r : records) {
        writer.i32(r.x);
        writer.i32(r.y);
        writer.i32(r.index);
        writer.u16(r.picture);
        writer.u8(r.kind);
        // Zero fills the padding byte that ReadRecord skips.
        writer.u8(0);
    }
    return writer.take();
}

void Sail_LoadScenery() {
    for (const ListSpec& spec :
         {ListSpec{kBeachesPath, false}, ListSpec{kMountainsPath, false}, ListSpec{kSceneryTownsPath, true}})
        LoadList(spec);
}

void Sail_DrawTownMarker(WorldObject* object, int32_t x, int32_t y) {
    // A frame marked plain, or a missing frame, draws nothing.
    if ((object->anim.flags & OBJ_ANIM_PLAIN_FRAME) || !object->anim.frame) return;
    Anim_DrawCompositeLocked(gWorldDrawTarget.desc, &gSailViewRect, object->anim.frame, x, y, gBlendTable);
}
