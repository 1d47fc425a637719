#pragma once
// The installer's window: its picture and two buttons on the platform back-end, the start-up
// checks, and the install or exit command that ends the program.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>

#include "engine/platform/backend.h"
#include "updater/update_buttons.h"
#include "updater/update_install.h"
#include "updater/update_language.h"
#include "updater/update_picture.h"

constexpr int32_t kUpdClientWidth = 320;
constexpr int32_t kUpdClientHeight = 240;

// Everything the program brings to its run.
struct UpdProgram {
    int language = kUpdDefaultLanguage;
    std::span<const UpdResource> resources;  // the files to write, the picture and the sound
    std::filesystem::path keyStore;
    std::filesystem::path lockFile;                             // held while the program runs: one copy at a time
    bool (*playWave)(std::span<const uint8_t> wave) = nullptr;  // null: no sound
};

struct UpdWindow {
    const UpdProgram* program = nullptr;
    UpdLanguage language;
    UpdSource source;
    bool gameFound = false;
    bool pictureTried = false;
    std::optional<UpdPicture> picture;
    Surface frame;
    UpdButton pressed = UpdButton::None;
    std::optional<int> quitCode;
};

// Runs the program on the installed back-end; returns its exit code.
int Upd_WinMain(const UpdProgram& program);

// The steps of a run, for tests.
// Plays the sound, finds the game's folder (no folder: the not-installed message and false) and
// notes whether the game program is there.
bool Upd_OnCreate(UpdWindow& window);
// Upd_OnCreate, then the window of the title and client size; false when there is no window.
bool Upd_CreateMainWindow(UpdWindow& window);
// Draws the picture and the buttons into the window's frame and presents it.
void Upd_OnPaint(UpdWindow& window);
void Upd_OnCommand(UpdWindow& window, UpdButton button);
void Upd_WindowProc(UpdWindow& window, const WindowEvent& event);
