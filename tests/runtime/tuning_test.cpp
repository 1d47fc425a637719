/*
 * Tests the fixed-size tuning block: its field table, its built-in defaults, its byte codec and
 * its loader. Tune_Layout describes each field by offset, kind, width and count, and Tune_Encode
 * and Tune_Decode turn a TuningBlock into the flat image and back. Tune_Load overlays a file onto
 * the defaults in the global gTuning and logs one diagnostic line for a short file. It refuses any
 * image that leaves a divisor zero and restores the defaults when it does. The fixture points the
 * file library at a temporary folder and resets gTuning afterwards.
 */
#include "runtime/tuning.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "engine/core/wire.h"
#include "engine/files/file_library.h"
#include "tests/support/diagnostic_capture.h"
#include "tests/support/temp_folder.h"

namespace {
// Byte image of the built-in defaults, the reference most checks compare against; its size must
// equal kTuningBlockSize.
std::vector<uint8_t> DefaultImage() { return Tune_Encode(Tune_Defaults()); }

// Encodes v through Writer::i32, giving the four bytes expected for a 32-bit field in the image.
std::vector<uint8_t> Le32(int32_t v) {
    Writer w;
    w.i32(v);
    return w.take();
}

// Linear search of the layout table by name; returns null when no field matches, which the caller
// turns into a failed assertion.
const TuneField* FindField(std::string_view name) {
    for (const TuneField& field : Tune_Layout()) {
        if (name == field.name) return &field;
    }
    return nullptr;
}

// Counts newline characters, so a log of n complete lines gives n; the loader checks use it to
// require exactly one line per problem.
size_t LineCount(const std::string& text) { return std::count(text.begin(), text.end(), '\n'); }

class TuningTest : public ::testing::Test {
protected:
    // Every relative path passed to Tune_Load in these tests resolves against the temporary folder
    // set here.
    TuningTest() { File_SetGameFolder(folder.path()); }
    // Tune_Load changes the global gTuning, so it is reset to defaults after each test.
    ~TuningTest() override { Tune_SetDefaults(); }

    TempFolder folder;
};
}  // namespace

TEST(TuningLayout, EntriesFollowEachOtherWithoutGapOrOverlapUpToTheBlockSize) {
    size_t next = 0;
    std::set<std::string> names;
    for (const TuneField& field : Tune_Layout()) {
        EXPECT_EQ(field.offset, next) << field.name;
        EXPECT_TRUE(names.insert(field.name).second) << "twice: " << field.name;
        // Width follows from kind alone: 8-bit kinds take 1 byte, 16-bit kinds 2, and every other
        // kind 4.
        size_t width = (field.kind == TuneKind::U8 || field.kind == TuneKind::I8)     ? 1
                       : (field.kind == TuneKind::U16 || field.kind == TuneKind::I16) ? 2
                                                                                      : 4;
        EXPECT_EQ(field.width, width) << field.name;
        EXPECT_GT(field.count, 0) << field.name;
        // The next field must start right after this one; for example battlePolar at 216 with 198
        // one-byte entries ends at 414.
        next = field.offset + field.width * field.count;
    }
    // The last field must end exactly at the block size, so no trailing byte is left undescribed.
    EXPECT_EQ(next, kTuningBlockSize);
    EXPECT_EQ(DefaultImage().size(), kTuningBlockSize);
}

// Any change to these offsets, kinds or counts moves a field away from its fixed position in the
// file, so each one is checked against the table.
TEST(TuningLayout, FieldsOtherCodeReadsByOffsetSitWhereTheFileHasThem) {
    struct Case {
        const char* name;
        uint16_t offset;
        TuneKind kind;
        uint16_t count;
    };
    const Case cases[] = {
        {"gunnersPerGun", 1, TuneKind::U8, 1},
        {"deckFirePowerBase", 2, TuneKind::U8, 1},
        {"messageSpeed", 51, TuneKind::U8, 1},
        {"startSailors", 210, TuneKind::U8, 1},
        {"startHomeTown", 215, TuneKind::U8, 1},
        {"battlePolar", 216, TuneKind::I8, 198},
        {"hullHalfLength", 516, TuneKind::I32, 6},
        {"hullHalfWidth", 540, TuneKind::I32, 6},
        {"damageStageLimits", 576, TuneKind::U8, 4},
        {"hullTableA", 580, TuneKind::I32, 6},
        {"sailTable", 652, TuneKind::I32, 6},
        {"mastCount", 682, TuneKind::U8, 6},
        {"gunDeckCount", 688, TuneKind::U8, 6},
        {"holdCapacity", 696, TuneKind::I32, 6},
        {"gunWeight", 724, TuneKind::I32, 1},
        {"storesFactor", 732, TuneKind::I32, 1},
        {"munitionsPerGun", 748, TuneKind::I32, 1},
        {"boatWeight", 752, TuneKind::I32, 1},
        {"crewTable", 760, TuneKind::U8, 24},
        {"scrollStep", 872, TuneKind::U32, 1},
        {"sailingPolar", 924, TuneKind::I8, 198},
        {"mapPolar", 1148, TuneKind::I8, 198},
        {"lookoutDistanceA", 1384, TuneKind::I32, 1},
        {"clockSteps", 1392, TuneKind::U8, 12},
        {"defaultStartYear", 1468, TuneKind::I32, 1},
        {"audioEnabled", 1600, TuneKind::U8, 1},
        {"damageDivisor", 1601, TuneKind::U8, 1},
        {"standingByMorale", 1602, TuneKind::I8, 11},
        {"startMunitions", 1676, TuneKind::I32, 1},
        {"rowingValueB", 1692, TuneKind::U8, 1},
        {"boatHalfWidth", 1696, TuneKind::I32, 1},
        {"goodBaseValue", 1720, TuneKind::I16, 14},
        {"goodYearlyRate", 1748, TuneKind::I16, 14},
        {"boatPrice", 1824, TuneKind::U16, 1},
        {"shipBasePrice", 1826, TuneKind::U16, 6},
        {"armsBasePrice", 1838, TuneKind::U16, 5},
        {"recruitTable", 1896, TuneKind::U16, 13},
        {"AttitudePriceTables", 2054, TuneKind::U16, 60},
        {"sinkingCountdowns", 2800, TuneKind::I32, 140},
        {"sloopSinkingCountdowns", 3360, TuneKind::I32, 20},
        {"scuttleCountdown", 3440, TuneKind::I32, 7},
        {"infamyByKind", 3709, TuneKind::U8, 4},
        {"pillageInfamy", 3716, TuneKind::U8, 6},
        {"boatRescueLimit", 3736, TuneKind::I32, 1},
        {"fleetStrikeFameThreshold", 3740, TuneKind::I32, 1},
        {"shipStrikeFameThreshold", 3744, TuneKind::I32, 1},
    };
    for (const Case& c : cases) {
        const TuneField* field = FindField(c.name);
        ASSERT_NE(field, nullptr) << c.name;
        EXPECT_EQ(field->offset, c.offset) << c.name;
        EXPECT_EQ(field->kind, c.kind) << c.name;
        EXPECT_EQ(field->count, c.count) << c.name;
    }
}

TEST(TuningDefaults, BuiltInValuesSitAtTheirOffsets) {
    struct Case {
        size_t offset;
        std::vector<uint8_t> bytes;
    };
    // Each case is a run of bytes expected at an offset of the default image, and a run may cross
    // field boundaries; offset 48 holds 10, 26, 16, 2, the last of which is the messageSpeed byte
    // at 51.
    const std::vector<Case> cases = {
        {0, {100, 4, 10, 10}},
        {4, Le32(4800)},
        {20, Le32(2457600)},
        {24, Le32(655360)},
        {40, {32, 0, 64}},
        {48, {10, 26, 16, 2}},
        {96, Le32(60)},
        {204, {30, 5, 0, 0, 3}},
        {210, {50, 50, 255, 96, 0, 0}},
        // The battle polar's first row: 75 x5, 100 x7, 75 x5, falling to 5, then -1.
        {216, {75, 75, 75, 75, 75, 100, 100, 100, 100, 100, 100, 100, 75, 75, 75,   75,   75,
               70, 65, 60, 55, 50, 45,  40,  35,  30,  25,  20,  15,  10, 5,  0xFF, 0xFF, 75}},
        {414, {0, 4, 8}},
        {446, {128, 0}},
        {448, Le32(36)},
        {472, {2, 2, 3, 3, 4, 4, 0, 20, 40}},
        {564, {50, 5, 1, 10, 20, 30, 0, 0}},
        {576, {164, 64, 192, 48}},
        {600, Le32(1)},
        {682, {3, 3, 3, 2, 3, 1, 6, 6, 6, 6, 6, 4, 0, 0, 250, 0}},
        {720, {255, 16, 0, 0}},
        {732, Le32(10)},
        {748, Le32(10)},
        {760, {14, 28, 42, 63, 9, 17, 25, 38}},
        {780, {3, 3, 5, 8, 0, 0, 0, 25, 50, 75, 100}},
        {826, {100, 100, 100, 75, 50, 25, 0}},
        {868, {8, 3, 0, 0, 0, 2, 0, 0, 2, 4, 6, 8}},
        {900, {1, 2, 3, 4}},
        {1372, Le32(2560)},
        {1388, Le32(1228800)},
        {1392, {0, 0, 1, 0, 0, 1, 0, 0, 1, 0, 0, 0}},
        {1452, {8, 8, 12, 12, 16, 16, 10, 10, 15, 14}},
        {1468, Le32(1625)},
        {1480, {75, 100}},
        {1496, {180, 185, 190, 195, 200, 100}},
        {1541, {135, 70, 70, 70, 10, 15, 15, 30}},
        {1561, {100, 75, 50}},
        {1570, {200, 100, 0}},
        {1576, Le32(255)},
        {1600, {1, 10, 0xFB}},
        {1619, {0, 0xFF}},
        {1655, {40, 40, 60}},
        {1664, Le32(10)},
        {1676, Le32(10240)},
        {1686, {0xFC, 0xFE, 0, 1, 8, 2, 5, 64}},
        {1700, Le32(260)},
        {1704, {10, 5, 0, 0}},
        {1720, {10, 0, 10, 0, 14, 0}},
        {1824, {0xC2, 0x01}},
        {1838, {0xF4, 0x01}},
        {1896, {66, 0}},
        {2054, {0, 0, 0, 0, 175, 0}},
        {2800, {0xFF, 0xFF, 0xFF, 0xFF, 0xDC, 0x05}},
        {3360, {0xFF, 0xFF, 0xFF, 0xFF, 0x77, 0x01}},
        {3440, Le32(400)},
        {3464, Le32(10)},
        {3596, Le32(1000)},
        {3692, Le32(0)},
        {3700, {0, 4, 4, 4, 2}},
        {3709, {0, 4, 2, 8}},
        {3716, {20, 2, 8, 12, 0, 4}},
        {3732, Le32(176)},
        {3736, Le32(20480)},
        {3740, Le32(500)},
        {3744, Le32(200)},
    };
    std::vector<uint8_t> image = DefaultImage();
    ASSERT_EQ(image.size(), kTuningBlockSize);
    for (const Case& c : cases) {
        auto from = image.begin() + static_cast<ptrdiff_t>(c.offset);
        std::vector<uint8_t> at(from, from + static_cast<ptrdiff_t>(c.bytes.size()));
        EXPECT_EQ(at, c.bytes) << "at offset " << c.offset;
    }
    // Bytes the defaults do not name stay zero.
    EXPECT_EQ(std::count(image.begin() + 52, image.begin() + 96, 0), 44);
}

TEST(TuningCodec, EveryByteOfAnImageIsCarriedThroughTheBlock) {
    std::vector<uint8_t> image(kTuningBlockSize);
    // Fills the image so that neighbouring fields hold different bytes: i*37 walks all 256 values,
    // and i/251 shifts the pattern so it does not repeat every 256 bytes; byte 1602 is (59274 + 6)
    // mod 256 = 144.
    for (size_t i = 0; i < image.size(); ++i) image[i] = static_cast<uint8_t>(i * 37 + i / 251);
    std::span<const uint8_t, kTuningBlockSize> view(image.data(), kTuningBlockSize);
    TuningBlock block = Tune_Decode(view);
    EXPECT_EQ(Tune_Encode(block), image);
    // clockSteps is rows of four bytes from 1392, so row 2, entry 3 sits at 1392 + 2*4 + 3 = 1403.
    EXPECT_EQ(block.clockSteps[2][3], image[1403]);
    // Wire_LoadU32 reads the raw four bytes, which ties the decoder's byte order to the wire
    // helpers.
    EXPECT_EQ(block.shipStrikeFameThreshold, static_cast<int32_t>(Wire_LoadU32(&image[3744])));
    // standingByMorale is signed: the 144 at 1602 must decode as -112.
    EXPECT_EQ(block.standingByMorale[0], static_cast<int8_t>(image[1602]));
}

TEST_F(TuningTest, WithoutATuningFileTheDefaultsStayAndTheLoadSaysSo) {
    // Dirties the global first, so the comparison below shows that a failed load resets to the
    // defaults instead of keeping earlier values.
    gTuning.clockSteps[0][2] = 9;
    // Nothing has been written to the temporary folder, so the load must fail.
    EXPECT_FALSE(Tune_Load(kTuningPath));
    const std::array<uint8_t, 4> oneHour = {0, 0, 1, 0};
    EXPECT_EQ(gTuning.clockSteps[0], oneHour) << "the sea map steps one hour";
    EXPECT_EQ(Tune_Encode(gTuning), DefaultImage());
}

TEST_F(TuningTest, AWholeFileReplacesTheBlock) {
    TuningBlock shipped = Tune_Defaults();
    // Values in all three clock-step rows and a negative 16-bit good value check that each kind
    // survives the trip through the file.
    shipped.clockSteps = {{{0, 5, 4, 0}, {55, 1, 0, 0}, {1, 0, 0, 0}}};
    shipped.gunRangeMax = 12000;
    shipped.goodBaseValue[13] = -500;
    folder.write(kTuningPath, Tune_Encode(shipped));
    EXPECT_TRUE(Tune_Load(kTuningPath));
    const std::array<uint8_t, 4> fourHoursFive = {0, 5, 4, 0};
    EXPECT_EQ(gTuning.clockSteps[0], fourHoursFive);
    EXPECT_EQ(gTuning.gunRangeMax, 12000);
    EXPECT_EQ(gTuning.goodBaseValue[13], -500);
    EXPECT_EQ(Tune_Encode(gTuning), Tune_Encode(shipped));
}

TEST_F(TuningTest, AFileOverlaysOnlyItsOwnBytesAndNoMoreThanTheBlock) {
    // Sizes cut inside a field, at field ends, one short, exact and longer than the block.
    const size_t sizes[] = {0, 1, 6, 100, kTuningBlockSize - 1, kTuningBlockSize, 5000};
    for (size_t size : sizes) {
        SCOPED_TRACE(size);
        folder.write(kTuningPath, std::vector<uint8_t>(size, 7));
        DiagnosticCapture capture;
        EXPECT_TRUE(Tune_Load(kTuningPath));
        std::string log = capture.Finish();
        std::vector<uint8_t> expected = DefaultImage();
        // Only the first min(size, block size) bytes come from the file; a 5000-byte file fills
        // the block and its tail is ignored.
        std::fill_n(expected.begin(), std::min(size, kTuningBlockSize), uint8_t{7});
        EXPECT_EQ(Tune_Encode(gTuning), expected);
        // A short file, even an empty one, logs exactly one line and still loads; an exact or
        // longer file logs nothing.
        EXPECT_EQ(LineCount(log), size < kTuningBlockSize ? 1u : 0u) << log;
    }
    folder.write(kTuningPath, std::vector<uint8_t>(6, 7));
    ASSERT_TRUE(Tune_Load(kTuningPath));
    // The field at offset 4 defaults to 4800, whose two high bytes are zero, so a six-byte file of
    // 7s sets only its low bytes and gives 0x0707.
    EXPECT_EQ(gTuning.gunRangeMax, 0x0707) << "low bytes from the file, high from the default";
}

TEST_F(TuningTest, AFileWithAZeroDivisorIsRefusedAndTheDefaultsStay) {
    struct Case {
        size_t offset;
        std::vector<uint8_t> bytes;
        const char* refused;  // nullptr: accepted
    };
    // Each case patches the default image at one offset; a refused case names text the single log
    // line must contain. The accepted cases mark the limits: 257 at 1664 passes where 256 fails, 2
    // at offset 2 passes where 1 fails, and a zero recruitTable entry 2 passes where entries 5 and
    // 12 fail.
    const std::vector<Case> cases = {
        {1, {0}, "gunnersPerGun"},
        {3, {0}, "shotHitDivisor"},
        {1601, {0}, "damageDivisor"},
        {3732, Le32(0), "shotStrengthScale"},
        {1664, Le32(256), "boardingRoundValue"},
        {1664, Le32(257), nullptr},
        {2, {1}, "deckFirePowerBase x powderPercent[0]"},
        {2, {2}, nullptr},
        {448 + 5 * 4, Le32(0), "battleMaxSpeed"},
        {580, Le32(0), "hullTableA"},
        {604 + 3 * 4, Le32(0), "hullTableB"},
        {628 + 5 * 4, Le32(0), "hullTableC"},
        {652, Le32(0), "sailTable"},
        {688 + 5, {0}, "gunDeckCount"},
        {696 + 2 * 4, Le32(0), "holdCapacity"},
        {728, Le32(0), "manWeight"},
        {516 + 4 * 4, Le32(0), "hullHalfLength"},
        {1700, Le32(0), "boatHalfLength"},
        {1896 + 2 * 5, {0, 0}, "recruitTable size divisor"},
        {1896 + 2 * 2, {0, 0}, nullptr},
        {1896 + 2 * 12, {0, 0}, "recruitTable men per officer"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.offset);
        std::vector<uint8_t> image = DefaultImage();
        // Element offsets are base + index × width; 448 + 5 * 4 is the sixth 32-bit entry of the
        // table named battleMaxSpeed.
        std::copy(c.bytes.begin(), c.bytes.end(), image.begin() + c.offset);
        folder.write(kTuningPath, image);
        // Changed before the load so that a refused image is seen to put the defaults back rather
        // than leave the previous block.
        gTuning.startGold = 1;
        DiagnosticCapture capture;
        bool loaded = Tune_Load(kTuningPath);
        std::string log = capture.Finish();
        if (c.refused) {
            EXPECT_FALSE(loaded);
            EXPECT_EQ(Tune_Encode(gTuning), DefaultImage());
            EXPECT_EQ(LineCount(log), 1u) << log;
            EXPECT_NE(log.find(c.refused), std::string::npos) << log;
        } else {
            EXPECT_TRUE(loaded);
            EXPECT_EQ(Tune_Encode(gTuning), image);
            EXPECT_EQ(log, "");
        }
    }
}

TEST_F(TuningTest, AShortFileThatZeroesADivisorGetsOneLine) {
    // The first byte keeps the default 100 at offset 0 and the second zeroes gunnersPerGun; the
    // file is both short and refused, yet it must log only one line.
    folder.write(kTuningPath, {100, 0});
    DiagnosticCapture capture;
    EXPECT_FALSE(Tune_Load(kTuningPath));
    std::string log = capture.Finish();
    EXPECT_EQ(LineCount(log), 1u) << log;
    // 4 is the default byte at offset 1.
    EXPECT_EQ(gTuning.gunnersPerGun, 4);
}

TEST_F(TuningTest, TheDemoWriterMakesTheDefaultFile) {
    // Writes the encoded defaults under the given name in the game folder.
    ASSERT_TRUE(Tune_WriteDefaultFile("normal.dat"));
    EXPECT_EQ(folder.read("normal.dat"), DefaultImage());
    gTuning.messageSpeed = 9;
    EXPECT_TRUE(Tune_Load("normal.dat"));
    // 2 is the default byte at offset 51, so loading the written file undoes the 9 set just
    // before.
    EXPECT_EQ(gTuning.messageSpeed, 2);
}
