// The installer on the real SDL back-end (SDL's dummy video driver under test): it opens its
// window, installs the files it carries on a click of the install button, and ends.
#include <gtest/gtest.h>

#include "engine/platform/sdl_backend.h"
#include "engine/platform/sdl_synthetic_input.h"
#include "tests/updater/updater_fixture.h"
#include "updater/update_embedded.h"
#include "updater/update_window.h"

namespace {
// The SDL back-end with a pair of synthetic clicks on the install button once the window is up,
// and message boxes kept rather than shown.
class ClickingBackend final : public Backend {
public:
    SdlBackend sdl{true};
    bool clicked = false;
    std::vector<std::string> messages;

    bool OpenWindow(const std::string& title, int w, int h) override { return sdl.OpenWindow(title, w, h); }
    void CloseWindow() override { sdl.CloseWindow(); }
    bool HasWindow() const override { return sdl.HasWindow(); }
    int DesktopWidth() const override { return sdl.DesktopWidth(); }
    int DesktopHeight() const override { return sdl.DesktopHeight(); }
    void Present(const Surface& front, const Palette& palette) override { sdl.Present(front, palette); }
    void PumpEvents(std::vector<WindowEvent>& out) override {
        if (!clicked && sdl.HasWindow()) {
            clicked = Sdl_PushMouseButton(0, true, 60, 205) && Sdl_PushMouseButton(0, false, 60, 205);
        }
        sdl.PumpEvents(out);
    }
    MouseState ReadMouse() override { return sdl.ReadMouse(); }
    void ShowMessageBox(const std::string& text, const std::string&, MessageBoxKind) override {
        messages.push_back(text);
    }
    void SetWaitCursor(bool waiting) override { sdl.SetWaitCursor(waiting); }
    void SetSystemCursorVisible(bool visible) override { sdl.SetSystemCursorVisible(visible); }
};

TEST(UpdSmoke, InstallsOnAClickOnTheSdlWindow) {
    UpdGameFixture fx;
    UpdLanguage lang = Upd_Language(12);
    fx.Register(lang);
    fx.InstallGame(lang);
    ClickingBackend backend;
    Sys_SetBackend(&backend);
    UpdProgram program;
    program.language = 12;
    program.resources = Upd_EmbeddedResources();
    program.keyStore = fx.keys();
    program.lockFile = fx.temp.path() / "update.lock";
    int code = Upd_WinMain(program);
    Sys_SetBackend(nullptr);

    EXPECT_EQ(code, 0);
    ASSERT_TRUE(backend.clicked);
    EXPECT_FALSE(backend.HasWindow());
    EXPECT_EQ(backend.messages, std::vector<std::string>{"Marebrune a \xe9t\xe9 mis \xe0 jour correctement."});
    auto program155 = *Upd_FindResource(program.resources, kUpdProgramResource);
    EXPECT_EQ(fx.temp.read("game/Marebrune.exe"), std::vector<uint8_t>(program155.begin(), program155.end()));
    auto perms = std::filesystem::status(fx.game() / "Marebrune.exe").permissions();
    EXPECT_NE(perms & std::filesystem::perms::owner_exec, std::filesystem::perms::none);
    EXPECT_TRUE(fx.temp.exists("game/Data/Econ/OrientationTable.txt"));
}
}  // namespace
