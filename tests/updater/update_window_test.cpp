/*
 * Runs the installer's whole program, Upd_WinMain, against a headless back-end and a fake clock,
 * driving it with scripted mouse and close messages on chosen frames. The WindowRun fixture sets
 * up the carried files and program settings in SetUp. Each test then adds a registration, an old
 * program or a picture before calling Run. The checks cover the exit code, the message boxes, the
 * window's presence and title, the frames drawn, the sound played and the files written.
 */
#include "updater/update_window.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include "engine/core/text.h"
#include "engine/files/bmp.h"
#include "engine/platform/clock.h"
#include "engine/platform/headless_backend.h"
#include "tests/updater/updater_fixture.h"

namespace {
const UpdLanguage kWindowFrench = Upd_Language(12);

// Packs the point with x in the low 16 bits and y above them, for button 0: (30, 200) becomes 30 |
// 200 << 16 = 13107230.
WindowEvent Mouse(WindowMessage message, int x, int y) { return {message, 0, static_cast<intptr_t>(x | (y << 16))}; }

// A headless run of the installer over an installed game.
struct WindowRun : ::testing::Test {
    UpdGameFixture fx;
    HeadlessBackend backend;
    FakeClock clock;
    UpdProgram program;
    // Counts how often the program asks for its sound to play.
    int waves = 0;

    // playWave takes a plain function with no context, so CountWave reaches the running test
    // through this pointer, which SetUp sets.
    static inline WindowRun* current = nullptr;
    static bool CountWave(std::span<const uint8_t>) {
        ++current->waves;
        return true;
    }

    void SetUp() override {
        current = this;
        // The back-end and clock are global; TearDown clears both so that no later test reaches
        // this fixture's objects.
        Sys_SetBackend(&backend);
        Sys_SetClock(&clock);
        fx.AddInstallFiles();
        fx.Add(kUpdWaveResource, Wave_Bytes());
        program.language = 12;
        program.keyStore = fx.keys();
        program.lockFile = fx.temp.path() / "update.lock";
        program.playWave = CountWave;
    }
    void TearDown() override {
        Sys_SetBackend(nullptr);
        Sys_SetClock(nullptr);
    }
    // Only the RIFF tag: CountWave never looks at the bytes, so a full wave is not needed.
    static std::vector<uint8_t> Wave_Bytes() { return {'R', 'I', 'F', 'F'}; }

    // Press and release on the same frame make one click.
    void Click(uint64_t frame, int x, int y) {
        backend.Script(frame, Mouse(WindowMessage::MouseDown, x, y));
        backend.Script(frame, Mouse(WindowMessage::MouseUp, x, y));
    }
    int Run() {
        // The resources are copied here rather than in SetUp, so that resources a test adds after
        // SetUp, such as the picture, are carried too.
        program.resources = fx.resources;
        return Upd_WinMain(program);
    }
    std::vector<HeadlessBackend::RecordedMessage> Messages() const { return backend.Messages(); }
};

void ExpectMessage(const HeadlessBackend::RecordedMessage& m, std::string_view text, std::string_view caption,
                   MessageBoxKind kind) {
    // The back-end records texts in CP1252, so the expected UTF-8 texts are converted before
    // comparing.
    EXPECT_EQ(m.text, Text_ToCp1252(text));
    EXPECT_EQ(m.caption, Text_ToCp1252(caption));
    EXPECT_EQ(m.kind, kind);
}

TEST_F(WindowRun, InstallButtonWritesTheFilesAndEnds) {
    fx.Register(kWindowFrench);
    fx.InstallGame(kWindowFrench);
    // The click lands inside the install button, which the other tests place at x 22 to 105 and y
    // 195 to 218.
    Click(2, 30, 200);
    EXPECT_EQ(Run(), 0);
    // One sound, language 12's title, the window closed and the wait cursor off again after the
    // install.
    EXPECT_EQ(waves, 1);
    EXPECT_EQ(backend.WindowTitle(), "Marebrune Update v6.0");
    EXPECT_FALSE(backend.HasWindow());
    EXPECT_FALSE(backend.WaitCursor());
    ASSERT_EQ(Messages().size(), 1u);
    ExpectMessage(Messages()[0], kWindowFrench.updateDone, kWindowFrench.title, MessageBoxKind::Information);
    EXPECT_EQ(fx.temp.read("game/Marebrune.exe"), UpdGameFixture::Content(155));
    EXPECT_EQ(fx.temp.read("game/Data/Econ/GovernorBin/Tortuga.bin"), UpdGameFixture::Content(237));
}

TEST_F(WindowRun, FailedInstallShowsTheFailureMessage) {
    fx.Register(kWindowFrench);
    fx.InstallGame(kWindowFrench);
    // The folder "data/normal.dat" stands where the data file "Data/Normal.dat" goes, matched
    // regardless of case, so the install fails.
    std::filesystem::create_directories(fx.game() / "data" / "normal.dat");
    Click(1, 105, 218);  // the install button's last pixel
    EXPECT_EQ(Run(), 0);
    ASSERT_EQ(Messages().size(), 1u);
    ExpectMessage(Messages()[0], kWindowFrench.updateFailed, kWindowFrench.title, MessageBoxKind::Error);
}

TEST_F(WindowRun, MissingGameProgramIsReportedAndNothingIsWritten) {
    fx.Register(kWindowFrench);
    // The install button's first pixel; with no game program the install is refused before any
    // file is written.
    Click(1, 22, 195);
    EXPECT_EQ(Run(), 0);
    ASSERT_EQ(Messages().size(), 1u);
    ExpectMessage(Messages()[0], kWindowFrench.gameNotFound, kWindowFrench.title, MessageBoxKind::Error);
    EXPECT_TRUE(std::filesystem::is_empty(fx.game()));
    EXPECT_FALSE(backend.HasWindow());
}

// With nothing registered, the program reports in fixed English under an "Error" caption and never
// opens a window.
TEST_F(WindowRun, NoRegisteredFolderMeansNoWindow) {
    EXPECT_EQ(Run(), 0);
    ASSERT_EQ(Messages().size(), 1u);
    ExpectMessage(Messages()[0], "You need Brinemark to be installed.", "Error", MessageBoxKind::Error);
    EXPECT_EQ(backend.WindowTitle(), "");
    EXPECT_EQ(backend.FramesPresented(), 0u);
    EXPECT_EQ(waves, 1);  // the sound starts before the folder is looked up
}

TEST_F(WindowRun, ExitButtonAndCloseEndWithoutWriting) {
    fx.Register(kWindowFrench);
    fx.InstallGame(kWindowFrench);
    Click(1, 250, 200);
    EXPECT_EQ(Run(), 0);
    // A second run of the program in the same test, ended by a close message instead of the exit
    // button.
    backend.Script(1, {WindowMessage::Close, 0, 0});
    EXPECT_EQ(Run(), 0);
    EXPECT_TRUE(Messages().empty());
    // The program still holds the old bytes InstallGame wrote, so neither run installed.
    EXPECT_EQ(fx.temp.read("game/Marebrune.exe"), (std::vector<uint8_t>{'o', 'l', 'd'}));
}

TEST_F(WindowRun, AButtonActsOnlyWhenPressedAndReleasedOnIt) {
    fx.Register(kWindowFrench);
    fx.InstallGame(kWindowFrench);
    // None of the pairs below may act: a release off the pressed button, a press outside both
    // buttons, the right button (second field 1), and a click one pixel past the install button's
    // right edge. The close at frame 5 then ends the run.
    backend.Script(1, Mouse(WindowMessage::MouseDown, 30, 200));
    backend.Script(1, Mouse(WindowMessage::MouseUp, 250, 200));  // released on exit
    backend.Script(2, Mouse(WindowMessage::MouseDown, 10, 10));
    backend.Script(2, Mouse(WindowMessage::MouseUp, 30, 200));  // pressed beside the buttons
    backend.Script(3, {WindowMessage::MouseDown, 1, 30 | (200 << 16)});
    backend.Script(3, {WindowMessage::MouseUp, 1, 30 | (200 << 16)});  // right button
    backend.Script(4, Mouse(WindowMessage::MouseDown, 106, 200));
    backend.Script(4, Mouse(WindowMessage::MouseUp, 106, 200));  // just right of install
    backend.Script(5, {WindowMessage::Close, 0, 0});
    EXPECT_EQ(Run(), 0);
    EXPECT_TRUE(Messages().empty());
    EXPECT_EQ(fx.temp.read("game/Marebrune.exe"), (std::vector<uint8_t>{'o', 'l', 'd'}));
}

TEST_F(WindowRun, SecondCopyEndsAtOnce) {
    fx.Register(kWindowFrench);
    fx.InstallGame(kWindowFrench);
    // An exclusive lock held on the lock file plays the part of a running copy. Run returns 1 with
    // no sound, message or window, so the lock is checked before the sound, which plays even when
    // no folder is registered.
    int fd = ::open(program.lockFile.c_str(), O_RDWR | O_CREAT, 0600);
    ASSERT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0);
    EXPECT_EQ(Run(), 1);
    EXPECT_TRUE(Messages().empty());
    EXPECT_EQ(backend.WindowTitle(), "");
    EXPECT_EQ(waves, 0);
    ::close(fd);
}

TEST_F(WindowRun, LockThatCannotBeMadeIsAnError) {
    // The lock file's folder does not exist, so the lock cannot be created, and the run ends with
    // code 1 after an error message.
    program.lockFile = fx.temp.path() / "missing" / "update.lock";
    EXPECT_EQ(Run(), 1);
    ASSERT_EQ(Messages().size(), 1u);
    ExpectMessage(Messages()[0], "Error creating mapping", "Brinemark", MessageBoxKind::Error);
}

TEST_F(WindowRun, FramesShowThePictureAndThePressedButton) {
    // A 4 x 2 picture of indices 1..8 whose palette holds the button colours at 250..253.
    Palette palette;
    palette.fill({7, 7, 7, 0});
    palette[250] = {192, 192, 192, 0};
    palette[251] = {255, 255, 255, 0};
    palette[252] = {128, 128, 128, 0};
    palette[253] = {0, 0, 0, 0};
    BmpLayout layout;
    layout.width = 4;
    layout.height = 2;
    fx.Add(kUpdPictureResource, Bmp_Write(layout, palette, std::vector<uint8_t>{1, 2, 3, 4, 5, 6, 7, 8}));
    fx.Register(kWindowFrench);
    fx.InstallGame(kWindowFrench);
    // The exit button is pressed at frame 1 and never released, so the second frame draws it
    // sunken; the close at frame 2 ends the run after exactly two frames.
    backend.Script(1, Mouse(WindowMessage::MouseDown, 220, 200));
    backend.Script(2, {WindowMessage::Close, 0, 0});
    std::vector<Surface> frames;
    backend.onPresent = [&](uint64_t, const Surface& s, const Palette& p) {
        frames.push_back(s);
        // The presented palette is the picture's, which sets 251 to white.
        EXPECT_EQ(p[251].red, 255);
    };
    EXPECT_EQ(Run(), 0);
    ASSERT_EQ(frames.size(), 2u);
    // Reads the palette index at (x, y) from a surface whose rows are pitch bytes apart.
    auto at = [](const Surface& s, int x, int y) { return s.memory[static_cast<size_t>(y * s.pitch + x)]; };
    const Surface& first = frames[0];
    EXPECT_EQ(first.width, 320);
    EXPECT_EQ(first.height, 240);
    // The picture's 4 x 2 pixels sit at the surface's top left: (0, 0) holds 1 and (3, 1) holds 8.
    EXPECT_EQ(at(first, 0, 0), 1);
    EXPECT_EQ(at(first, 3, 1), 8);
    EXPECT_EQ(at(first, 4, 0), 251);  // window colour beside the picture
    // Raised install button: light top-left edge, black bottom-right edge, grey face.
    EXPECT_EQ(at(first, 22, 195), 251);
    // (105, 218) is the button's bottom-right corner, so it takes the black outer edge; (104, 217)
    // just inside is the grey inner edge, and (103, 216) is the face.
    EXPECT_EQ(at(first, 105, 218), 253);
    EXPECT_EQ(at(first, 103, 216), 250);
    EXPECT_EQ(at(first, 104, 217), 252);  // grey inner edge
    EXPECT_EQ(at(first, 104, 200), 252);
    // After the press the exit button is sunken: black all round.
    const Surface& second = frames[1];
    EXPECT_EQ(at(second, 214, 195), 253);
    EXPECT_EQ(at(second, 215, 196), 252);
    // In the first frame the exit button's corner was still light, so the change comes from the
    // press.
    EXPECT_EQ(at(first, 214, 195), 251);
}
}  // namespace
