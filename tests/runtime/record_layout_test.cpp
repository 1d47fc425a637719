#include "runtime/record_layout.h"

#include <gtest/gtest.h>

#include "runtime/world_object.h"

namespace {
TEST(RecordLayout, EveryTableIsSortedWithoutOverlapAndCoversItsRecord) {
    for (const RecordLayout* layout : {&kWorldObjectLayout, &kBehaviourNodeLayout, &kOverlayAnimLayout, &kEffectLayout,
                                       &kCarriableLayout, &kAnimPlayerLayout}) {
        EXPECT_TRUE(Layout_CoversRecord(*layout)) << layout->name;
    }
    EXPECT_EQ(kWorldObjectLayout.size, 160u);
    EXPECT_EQ(kBehaviourNodeLayout.size, 56u);
    EXPECT_EQ(kOverlayAnimLayout.size, 44u);
    EXPECT_EQ(kEffectLayout.size, 300u);
}

const FieldSpec* Find(const RecordLayout& layout, std::string_view name) {
    for (const FieldSpec& field : layout.fields) {
        if (name == field.name) return &field;
    }
    return nullptr;
}

TEST(RecordLayout, FieldsSitWhereSavedGamesKeepThem) {
    struct Place {
        const RecordLayout* layout;
        const char* field;
        uint32_t offset;
        uint32_t width;
    };
    const Place places[] = {
        {&kWorldObjectLayout, "nextSelected", 12, 4},
        {&kWorldObjectLayout, "update", 20, 4},
        {&kWorldObjectLayout, "animation", 40, kAnimPlayerLayout.size},
        {&kWorldObjectLayout, "root", 60, kBehaviourNodeLayout.size},
        {&kWorldObjectLayout, "typeBit", 116, 4},
        {&kWorldObjectLayout, "phase", 132, 1},
        {&kWorldObjectLayout, "carriedCount", 139, 1},
        {&kWorldObjectLayout, "saveId", 144, 4},
        {&kWorldObjectLayout, "firstCarried", 152, 4},
        {&kBehaviourNodeLayout, "routine", 20, 4},
        {&kBehaviourNodeLayout, "serial", 52, 4},
        {&kOverlayAnimLayout, "player", 8, 20},
        {&kOverlayAnimLayout, "number", 40, 4},
        {&kEffectLayout, "nearObjects", 164, 128},
        {&kEffectLayout, "nearCount", 292, 4},
        {&kCarriableLayout, "nextInCarrier", 160, 4},
        {&kCarriableLayout, "carrier", 212, 4},
    };
    for (const Place& place : places) {
        const FieldSpec* field = Find(*place.layout, place.field);
        ASSERT_NE(field, nullptr) << place.field;
        EXPECT_EQ(field->offset, place.offset) << place.field;
        EXPECT_EQ(field->width, place.width) << place.field;
    }
}

TEST(RecordLayout, TypeTableSizesAndItsEnd) {
    const uint32_t sizes[] = {1552, 300, 184, 888, 160, 480, 316, 172, 164, 160, 168, 160, 160, 188, 160, 216};
    for (uint32_t type = 1; type <= kObjectTypeCount; ++type) {
        EXPECT_EQ(gObjectTypes[type].recordSize, sizes[type - 1]) << type;
        EXPECT_GE(Obj_NativeSize(sizes[type - 1]), sizeof(WorldObject)) << type;
    }
    EXPECT_EQ(gObjectTypes.size(), 18u);
    EXPECT_EQ(gObjectTypes[kObjectTypeCount + 1].recordSize, 0u);
    EXPECT_EQ(gObjectTypes[OBJ_EFFECT].recordSize, kEffectLayout.size);
    EXPECT_EQ(gObjectTypes[OBJ_MISSION_PERSON].recordSize, kCarriableLayout.size);
}
}  // namespace
