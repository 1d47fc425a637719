#include "game/save_layouts.h"
#include "runtime/message_ticker.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>

#include "engine/core/wire.h"
#include "runtime/campaign.h"
#include "runtime/overlay_anim.h"
#include "runtime/world_object.h"
#include "ships/ship_object.h"

namespace {
// The rows from `from` on run in offset order without gaps or overlap up to the record's size.
bool CoversFrom(const RecordLayout& layout, uint32_t from) {
    uint32_t end = from;
    for (const FieldSpec& field : layout.fields) {
        if (field.offset != end || field.width == 0) return false;
        end = field.offset + field.width;
    }
    return end == layout.size;
}

TEST(SaveLayouts, EachTableCoversItsRecord) {
    for (const RecordLayout* layout :
         {&kSaveHeaderLayout, &kSavedObjectHeaderLayout, &kSavedCampaignLayout, &kSavedOverlayLayout, &kSavedBoatLayout,
          &kMessageTickerEntryLayout, &kSavedLetterLayout, &kSavedTreasureLayout}) {
        EXPECT_TRUE(CoversFrom(*layout, 0)) << layout->name;
    }
    for (const RecordLayout* layout : {&kSavedShipTailLayout, &kSavedEffectTailLayout, &kSavedCarriableTailLayout,
                                       &kSavedLandUnitTailLayout, &kSavedBuildingTailLayout}) {
        EXPECT_TRUE(CoversFrom(*layout, 160)) << layout->name;
        EXPECT_EQ(layout->size, Obj_RecordSize(layout == &kSavedCarriableTailLayout  ? OBJ_MISSION_PERSON
                                               : layout == &kSavedShipTailLayout     ? OBJ_SHIP
                                               : layout == &kSavedEffectTailLayout   ? OBJ_EFFECT
                                               : layout == &kSavedLandUnitTailLayout ? OBJ_LAND_UNIT
                                                                                     : OBJ_BUILDING))
            << layout->name;
    }
}

// The bound tables keep the rows of the owners' layouts: same places, same widths.
TEST(SaveLayouts, BoundRowsSitWhereTheOwnersPutThem) {
    for (const FieldSpec& row : kSavedShipTailLayout.fields) {
        bool found = false;
        for (const FieldSpec& owner : kShipObjectLayout.fields) {
            if (owner.offset == row.offset) {
                found = owner.width == row.width;
                break;
            }
        }
        EXPECT_TRUE(found) << row.name;
    }
    for (const FieldSpec& row : kSavedObjectHeaderLayout.fields) {
        for (const FieldSpec& owner : kWorldObjectLayout.fields) {
            if (owner.offset == row.offset && std::strcmp(owner.name, row.name) == 0) {
                EXPECT_EQ(owner.width, row.width) << row.name;
            }
        }
    }
}

TEST(SaveLayouts, PointersBecomeIdsNumbersAndIndices) {
    WorldObject target{};
    target.saveId = 17;
    WorldObject gone{};
    gone.saveId = 18;
    gone.flags = OF_DESTROYED;
    OverlayAnim overlay{};
    overlay.number = 4;
    struct Record {
        WorldObject* objects[3];
        OverlayAnim* overlays[2];
        ObjUpdateFn update;
    } record{{&target, &gone, nullptr}, {&overlay, nullptr}, nullptr};
    const FieldSpec fields[] = {
        {"objects", 0, 12, FieldKind::SaveId, offsetof(Record, objects)},
        {"overlays", 12, 8, FieldKind::OverlayNumber, offsetof(Record, overlays)},
        {"update", 20, 4, FieldKind::UpdateIndex, offsetof(Record, update)},
        {"gap", 24, 4, FieldKind::Zero},
    };
    Writer out;
    Layout_Encode({"Record", 28, fields}, &record, out, {});
    const std::vector<uint8_t>& bytes = out.data();
    ASSERT_EQ(bytes.size(), 28u);
    const int32_t expected[] = {17, -1, -1, 4, 0, -1, 0};
    for (size_t i = 0; i < 7; ++i)
        EXPECT_EQ(static_cast<int32_t>(Wire_LoadU32(bytes.data() + 4 * i)), expected[i]) << i;
}

TEST(SaveLayouts, TheHeaderWordsSitAtTheirOffsets) {
    SaveHeader header{};
    std::memcpy(header.magic.data(), "BMK5", 4);
    header.recordCount = 196;
    header.screenId = 212;
    header.date = {1660, 4, 2, 17, 9, 30, 0};
    header.flags = 228;
    header.stepCounterHigh = 244;
    Writer out;
    Layout_Encode(kSaveHeaderLayout, &header, out, {});
    const std::vector<uint8_t>& bytes = out.data();
    ASSERT_EQ(bytes.size(), kSaveHeaderSize);
    for (uint32_t offset : {196u, 212u, 228u, 244u}) EXPECT_EQ(Wire_LoadU32(bytes.data() + offset), offset);
    EXPECT_EQ(Wire_LoadU16(bytes.data() + 220), 1660u);
    EXPECT_EQ(bytes[222], 4);
    EXPECT_EQ(bytes[224], 17);  // the day, after month and weekday
}
}  // namespace
