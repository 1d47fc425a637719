#pragma once
// The real back-end: an SDL window showing the 8-bit picture scaled with its aspect kept,
// full-screen on the desktop unless a window is asked for.
#include <cstdint>
#include <memory>

#include "engine/platform/backend.h"

struct SdlBackendState;

class SdlBackend final : public Backend {
public:
    explicit SdlBackend(bool windowed);
    ~SdlBackend() override;

    bool OpenWindow(const std::string& title, int width, int height) override;
    void CloseWindow() override;
    bool HasWindow() const override;
    int DesktopWidth() const override;
    int DesktopHeight() const override;
    void Present(const Surface& front, const Palette& palette) override;
    void PresentChanged(const Surface& front, const Palette& palette, std::span<const RowSpan> changed) override;
    void PumpEvents(std::vector<WindowEvent>& out) override;
    MouseState ReadMouse() override;
    void ShowMessageBox(const std::string& text, const std::string& caption, MessageBoxKind kind) override;
    void SetWaitCursor(bool waiting) override;
    void SetSystemCursorVisible(bool visible) override;
    bool ShiftHeld() const override;
    void Beep() override;
    // SDL's number for the window (0 without one), which synthetic events name.
    uint32_t WindowId() const;

private:
    std::unique_ptr<SdlBackendState> state_;
};
