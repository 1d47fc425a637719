/*
 * Runs the installer. Upd_WinMain takes a one-copy lock and builds an UpdWindow, then
 * Upd_CreateMainWindow checks the key store before opening the window. RunMessageLoop repaints the
 * whole frame each pass and handles the pumped events until something sets quitCode.
 * Upd_WindowProc turns a press and release on the same button into a command, and both install and
 * exit end the run. All state lives in the UpdWindow passed to each step.
 */
#include "updater/update_window.h"

#include "engine/core/text.h"
#include "engine/platform/clock.h"
#include "engine/platform/instance_lock.h"

namespace {
constexpr uint32_t kFrameMs = 16;
constexpr const char* kLockErrorText = "Error creating mapping";
constexpr const char* kLockErrorCaption = "Brinemark";

// Without a picture the window shows through a grey ramp, where every button colour exists.
Palette GreyPalette() {
    Palette palette;
    for (size_t i = 0; i < palette.size(); ++i) {
        auto level = static_cast<uint8_t>(i);
        // Entry i is grey level i, so each button colour has an exact match.
        palette[i] = {level, level, level, 0};
    }
    return palette;
}

// The table's texts are UTF-8; the back-end takes Windows-1252, as every text of the engine.
void ShowMessage(std::string_view text, std::string_view caption, MessageBoxKind kind) {
    Sys_Backend()->ShowMessageBox(Text_ToCp1252(text), Text_ToCp1252(caption), kind);
}

void DestroyWindow(UpdWindow& window) {
    // Setting quitCode is what stops RunMessageLoop; closing the back-end window alone does not.
    Sys_Backend()->CloseWindow();
    window.quitCode = 0;
}

void Install(UpdWindow& window) {
    const UpdLanguage& lang = window.language;
    // Without the game program the install is refused with a message and nothing is written; the
    // caller still destroys the window.
    if (!window.gameFound) {
        ShowMessage(lang.gameNotFound, lang.title, MessageBoxKind::Error);
        return;
    }
    Sys_Backend()->SetWaitCursor(true);
    bool done = Upd_InstallFiles(window.source, lang);
    Sys_Backend()->SetWaitCursor(false);
    if (done)
        ShowMessage(lang.updateDone, lang.title, MessageBoxKind::Information);
    else
        ShowMessage(lang.updateFailed, lang.title, MessageBoxKind::Error);
}

// The mouse position arrives packed in lParam, with x in the low 16 bits and y in the next 16. For
// example, 0x00C80064 gives x 100 and y 200, which is inside the install button.
int32_t LowWord(intptr_t value) { return static_cast<int32_t>(value & 0xFFFF); }
int32_t HighWord(intptr_t value) { return static_cast<int32_t>((value >> 16) & 0xFFFF); }

int RunMessageLoop(UpdWindow& window) {
    std::vector<WindowEvent> events;
    while (!window.quitCode) {
        // Painting before pumping shows the first frame at once, and each later pass shows the
        // press state left by the previous batch.
        Upd_OnPaint(window);
        events.clear();
        Sys_Backend()->PumpEvents(events);
        for (const WindowEvent& event : events) {
            Upd_WindowProc(window, event);
            // Events after the one that set quitCode in the same batch are not handled.
            if (window.quitCode) break;
        }
        if (!window.quitCode) Sys_Sleep(kFrameMs);
    }
    return *window.quitCode;
}
}  // namespace

bool Upd_OnCreate(UpdWindow& window) {
    const UpdProgram& program = *window.program;
    // The sound plays before the folder check, and only when the program carries it and has a
    // player.
    if (auto wave = Upd_FindResource(program.resources, kUpdWaveResource); wave && program.playWave)
        program.playWave(*wave);
    std::optional<std::string> folder = Upd_ReadGameFolder(window.source);
    if (!folder) {
        ShowMessage(kUpdNotInstalledText, kUpdNotInstalledCaption, MessageBoxKind::Error);
        return false;
    }
    // A missing game program does not stop the window from opening; gameFound false only makes
    // Install refuse.
    window.gameFound = Upd_GameProgramFound(*folder, window.language);
    return true;
}

bool Upd_CreateMainWindow(UpdWindow& window) {
    if (!Upd_OnCreate(window)) return false;
    window.frame.width = kUpdClientWidth;
    window.frame.height = kUpdClientHeight;
    window.frame.pitch = kUpdClientWidth;
    window.frame.memory.assign(static_cast<size_t>(kUpdClientWidth * kUpdClientHeight), 0);
    return Sys_Backend()->OpenWindow(Text_ToCp1252(window.language.title), kUpdClientWidth, kUpdClientHeight);
}

void Upd_OnPaint(UpdWindow& window) {
    // The picture is decoded once, and pictureTried keeps a failed decode from being retried on
    // every frame.
    if (!window.pictureTried) {
        window.pictureTried = true;
        if (auto bmp = Upd_FindResource(window.program->resources, kUpdPictureResource))
            window.picture = UpdPicture_Load(*bmp);
    }
    Palette palette = window.picture ? window.picture->palette : GreyPalette();
    UpdButtonColours colours = Upd_ButtonColours(palette);
    // The whole frame is first filled with the highlight colour, so any area the picture does not
    // cover is plain.
    Surface_ColourFill(&window.frame, 0, 0, kUpdClientWidth, kUpdClientHeight, colours.highlight);
    if (window.picture) UpdPicture_Draw(*window.picture, window.frame);
    Upd_DrawButton(window.frame, kUpdInstallButtonRect, window.language.installLabel,
                   window.pressed == UpdButton::Install, colours);
    Upd_DrawButton(window.frame, kUpdExitButtonRect, window.language.exitLabel, window.pressed == UpdButton::Exit,
                   colours);
    Sys_Backend()->Present(window.frame, palette);
}

void Upd_OnCommand(UpdWindow& window, UpdButton button) {
    if (button == UpdButton::Exit) {
        window.quitCode = 0;
    } else if (button == UpdButton::Install) {
        Install(window);
        // The window closes after one install attempt, whether it succeeded or not.
        DestroyWindow(window);
    }
}

void Upd_WindowProc(UpdWindow& window, const WindowEvent& event) {
    switch (event.message) {
        case WindowMessage::MouseDown:
            // Only events whose wParam is 0 are handled. The button under the press is remembered,
            // or None when the press misses both buttons.
            if (event.wParam == 0) window.pressed = Upd_ButtonAt(LowWord(event.lParam), HighWord(event.lParam));
            break;
        case WindowMessage::MouseUp:
            if (event.wParam == 0) {
                // A button acts when the press that started on it also ends on it.
                UpdButton released = Upd_ButtonAt(LowWord(event.lParam), HighWord(event.lParam));
                UpdButton pressed = window.pressed;
                // The press is cleared before the command runs, so the next paint shows both
                // buttons raised.
                window.pressed = UpdButton::None;
                if (pressed != UpdButton::None && pressed == released) Upd_OnCommand(window, pressed);
            }
            break;
        case WindowMessage::Close:
        case WindowMessage::Destroy: DestroyWindow(window); break;
        case WindowMessage::Quit: window.quitCode = 0; break;
        default: break;
    }
}

int Upd_WinMain(const UpdProgram& program) {
    InstanceLockError lockError = InstanceLockError::None;
    // The lock stands for the named mapping, whose clash ends a second copy with code 1.
    if (!InstanceLock_Acquire(program.lockFile, &lockError)) {
        // A lock held by another copy ends this one with no message; any other lock failure is
        // reported first.
        if (lockError == InstanceLockError::HeldElsewhere) return 1;
        ShowMessage(kLockErrorText, kLockErrorCaption, MessageBoxKind::Error);
        return 1;
    }
    UpdWindow window;
    window.program = &program;
    window.language = Upd_Language(program.language);
    window.source = {program.resources, program.keyStore, window.language.registryKey};
    int code = 0;
    if (Upd_CreateMainWindow(window)) {
        code = RunMessageLoop(window);
        // A command may already have destroyed the window, and HasWindow avoids closing it a
        // second time.
        if (Sys_Backend()->HasWindow()) Sys_Backend()->CloseWindow();
    }
    InstanceLock_Release();
    return code;
}
