#include "engine/platform/sdl_backend.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/text.h"
#include "engine/platform/mouse_queue.h"
#include "engine/platform/sdl_present.h"
#include "engine/platform/wave_player.h"

struct SdlBackendState {
    bool windowed = false;
    bool videoReady = false;
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr;
    SdlPresentTexture picture;  // the texture as a copy of the last picture presented
    // Without a renderer the picture goes straight into the window's surface.
    bool onSurface = false;
    SdlPresentSurface surfacePicture;
    // Set by SDL's event watch, which may run on any thread that queues an event: the window must
    // be drawn again although the picture did not change, or the texture lost what it held.
    std::atomic<bool> windowStale{true};
    std::atomic<bool> textureStale{true};
    SDL_Cursor* waitCursor = nullptr;
    int width = 0;
    int height = 0;
    // The game hides the system pointer while it is active; in a window only over the picture,
    // so that the player can still find it on the bars and outside.
    bool pointerHidden = false;
    bool pointerOverPicture = false;
    std::mutex mouseMutex;
    MouseQueue mouse;
};

namespace {
struct KeyMapping {
    SDL_Keycode key;
    uint32_t virtualKey;
};

constexpr KeyMapping kKeys[] = {
    {SDLK_BACKSPACE, VKEY_BACK},
    {SDLK_TAB, VKEY_TAB},
    {SDLK_RETURN, VKEY_RETURN},
    {SDLK_KP_ENTER, VKEY_RETURN},
    {SDLK_LSHIFT, VKEY_SHIFT},
    {SDLK_RSHIFT, VKEY_SHIFT},
    {SDLK_LCTRL, VKEY_CONTROL},
    {SDLK_RCTRL, VKEY_CONTROL},
    {SDLK_PAUSE, VKEY_PAUSE},
    {SDLK_ESCAPE, VKEY_ESCAPE},
    {SDLK_SPACE, VKEY_SPACE},
    {SDLK_PAGEUP, VKEY_PRIOR},
    {SDLK_PAGEDOWN, VKEY_NEXT},
    {SDLK_END, VKEY_END},
    {SDLK_HOME, VKEY_HOME},
    {SDLK_LEFT, VKEY_LEFT},
    {SDLK_UP, VKEY_UP},
    {SDLK_RIGHT, VKEY_RIGHT},
    {SDLK_DOWN, VKEY_DOWN},
    {SDLK_INSERT, VKEY_INSERT},
    {SDLK_DELETE, VKEY_DELETE},
    {SDLK_KP_PLUS, VKEY_ADD},
    {SDLK_KP_MINUS, VKEY_SUBTRACT},
};

// The virtual key of an SDL key, 0 for keys the game does not know.
uint32_t VirtualKeyOf(SDL_Keycode key) {
    if (key >= SDLK_a && key <= SDLK_z) return VKEY_A + static_cast<uint32_t>(key - SDLK_a);
    if (key >= SDLK_0 && key <= SDLK_9) return VKEY_0 + static_cast<uint32_t>(key - SDLK_0);
    if (key >= SDLK_F1 && key <= SDLK_F12) return VKEY_F1 + static_cast<uint32_t>(key - SDLK_F1);
    for (const KeyMapping& m : kKeys)
        if (m.key == key) return m.virtualKey;
    return 0;
}

intptr_t PackPoint(int x, int y) {
    return static_cast<intptr_t>((static_cast<uint32_t>(y) << 16) | (static_cast<uint32_t>(x) & 0xFFFF));
}

uint32_t ButtonIndex(uint8_t sdlButton) {
    switch (sdlButton) {
        case SDL_BUTTON_LEFT: return 0;
        case SDL_BUTTON_RIGHT: return 1;
        case SDL_BUTTON_MIDDLE: return 2;
        default: return 3;
    }
}

// The picture pixel under a point of the window, and whether the point lies on the picture.
bool WindowToPicture(const SdlBackendState& s, int x, int y, int32_t* pictureX, int32_t* pictureY) {
    int windowWidth = 0;
    int windowHeight = 0;
    SDL_GetWindowSize(s.window, &windowWidth, &windowHeight);
    PictureRect shown = Present_FitPicture(windowWidth, windowHeight, s.width, s.height);
    return Present_OutputToPicture(shown, s.width, s.height, x, y, pictureX, pictureY);
}

void ShowSystemPointer(SdlBackendState& s) {
    bool hide = s.pointerHidden && (!s.windowed || s.pointerOverPicture);
    SDL_ShowCursor(hide ? SDL_DISABLE : SDL_ENABLE);
}

// In a window the drawn pointer goes where the system pointer is, given by a window point.
void NotePlace(SdlBackendState& s, int windowX, int windowY) {
    int32_t x = 0;
    int32_t y = 0;
    bool over = WindowToPicture(s, windowX, windowY, &x, &y);
    {
        std::lock_guard lock(s.mouseMutex);
        MouseQueue_Place(s.mouse, x, y);
    }
    if (over != s.pointerOverPicture) {
        s.pointerOverPicture = over;
        ShowSystemPointer(s);
    }
}

// Full screen the pointer is held by the window and only its motion counts.
void NoteMotion(SdlBackendState& s, const SDL_MouseMotionEvent& e) {
    if (s.windowed) {
        NotePlace(s, e.x, e.y);
        return;
    }
    std::lock_guard lock(s.mouseMutex);
    MouseQueue_Move(s.mouse, e.xrel, e.yrel, 0);
}

// The name the current GL context gives its renderer; empty for a renderer that is not GL.
std::string GlRendererName(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) != 0 || std::strncmp(info.name, "opengl", 6) != 0) return {};
    if (!SDL_GL_GetCurrentContext()) return {};
    using GetString = const unsigned char* (*)(unsigned int);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    constexpr unsigned int kGlRenderer = 0x1F01;
    const unsigned char* name = getString ? getString(kGlRenderer) : nullptr;
    return name ? reinterpret_cast<const char*>(name) : "";
}

// The first renderer SDL offers, unless it is GL drawn on the processor: then none.
SDL_Renderer* CreateRenderer(SDL_Window* window) {
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, 0);
    if (renderer && !Present_RasterisesOnProcessor(GlRendererName(renderer))) return renderer;
    if (renderer) SDL_DestroyRenderer(renderer);
    return nullptr;
}

// Without a renderer of its own the picture is converted into the window system's picture of the
// window (its surface), with no texture and no copy between; SDL's software renderer, which draws
// there through a texture, serves a surface that is not 32-bit.
void ChooseSurfaceOrSoftware(SdlBackendState& s) {
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    const SDL_Surface* surface = SDL_GetWindowSurface(s.window);
    s.onSurface = surface && surface->format->BytesPerPixel == 4;
    if (!s.onSurface) s.renderer = SDL_CreateRenderer(s.window, -1, SDL_RENDERER_SOFTWARE);
}

// Straight into the window's surface; only the rows that changed go to the window system.
void PresentOnSurface(SdlBackendState& s, const Surface& front, const Palette& palette,
                      std::span<const RowSpan> changed) {
    if (s.windowStale.exchange(false)) s.surfacePicture.Invalidate();
    std::vector<SDL_Rect> rects = s.surfacePicture.Update(SDL_GetWindowSurface(s.window), front, palette, changed);
    if (!rects.empty()) SDL_UpdateWindowSurfaceRects(s.window, rects.data(), static_cast<int>(rects.size()));
}

void PushText(std::vector<WindowEvent>& out, const char* utf8) {
    for (char byte : Text_ToCp1252(utf8)) out.push_back({WindowMessage::Char, static_cast<uint8_t>(byte), 0});
}

void PushWindowEvent(std::vector<WindowEvent>& out, const SDL_WindowEvent& e) {
    switch (e.event) {
        case SDL_WINDOWEVENT_CLOSE: out.push_back({WindowMessage::Close, 0, 0}); break;
        case SDL_WINDOWEVENT_FOCUS_GAINED: out.push_back({WindowMessage::Activate, 1, 0}); break;
        case SDL_WINDOWEVENT_FOCUS_LOST: out.push_back({WindowMessage::Activate, 0, 0}); break;
        case SDL_WINDOWEVENT_EXPOSED: out.push_back({WindowMessage::Paint, 0, 0}); break;
        default: break;
    }
}

int SDLCALL WatchForRedraw(void* state, SDL_Event* e) {
    auto& s = *static_cast<SdlBackendState*>(state);
    if (e->type == SDL_RENDER_TARGETS_RESET || e->type == SDL_RENDER_DEVICE_RESET) {
        s.textureStale = true;
        s.windowStale = true;
    } else if (e->type == SDL_WINDOWEVENT && e->window.event != SDL_WINDOWEVENT_MOVED) {
        s.windowStale = true;
    }
    return 1;
}

bool EnsureVideo(SdlBackendState& s) {
    if (!s.videoReady) s.videoReady = SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0;
    return s.videoReady;
}
}  // namespace

SdlBackend::SdlBackend(bool windowed) : state_(std::make_unique<SdlBackendState>()) {
    state_->windowed = windowed;
    // Starting SDL at once also installs its handlers that turn SIGINT and SIGTERM into a close
    // request, so a stop asked for while the program loads still ends it cleanly.
    EnsureVideo(*state_);
}

SdlBackend::~SdlBackend() {
    CloseWindow();
    if (state_->waitCursor) SDL_FreeCursor(state_->waitCursor);
    if (state_->videoReady) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

bool SdlBackend::OpenWindow(const std::string& title, int width, int height) {
    SdlBackendState& s = *state_;
    if (!EnsureVideo(s)) return false;
    Uint32 flags = s.windowed ? SDL_WINDOW_RESIZABLE : SDL_WINDOW_FULLSCREEN_DESKTOP;
    s.window = SDL_CreateWindow(Text_FromCp1252(title).c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                height, flags);
    if (!s.window) return false;
    s.renderer = CreateRenderer(s.window);
    if (!s.renderer) ChooseSurfaceOrSoftware(s);
    if (s.renderer) {
        s.texture = SDL_CreateTexture(s.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, width, height);
    }
    if (!s.texture && !s.onSurface) {
        CloseWindow();
        return false;
    }
    s.width = width;
    s.height = height;
    s.textureStale = true;
    s.windowStale = true;
    SDL_AddEventWatch(WatchForRedraw, &s);
    SDL_StartTextInput();
    return true;
}

void SdlBackend::CloseWindow() {
    SdlBackendState& s = *state_;
    if (s.videoReady) SDL_DelEventWatch(WatchForRedraw, &s);
    if (s.texture) SDL_DestroyTexture(s.texture);
    if (s.renderer) SDL_DestroyRenderer(s.renderer);
    if (s.window) SDL_DestroyWindow(s.window);
    s.texture = nullptr;
    s.renderer = nullptr;
    s.window = nullptr;
    s.onSurface = false;
}

bool SdlBackend::HasWindow() const { return state_->window != nullptr; }

int SdlBackend::DesktopWidth() const {
    SDL_DisplayMode mode;
    return EnsureVideo(*state_) && SDL_GetDesktopDisplayMode(0, &mode) == 0 ? mode.w : 800;
}

int SdlBackend::DesktopHeight() const {
    SDL_DisplayMode mode;
    return EnsureVideo(*state_) && SDL_GetDesktopDisplayMode(0, &mode) == 0 ? mode.h : 600;
}

void SdlBackend::Present(const Surface& front, const Palette& palette) {
    const RowSpan all{0, front.height};
    PresentChanged(front, palette, std::span<const RowSpan>(&all, 1));
}

// A still picture costs nothing: no conversion, no upload, and no redraw unless the window asks.
void SdlBackend::PresentChanged(const Surface& front, const Palette& palette, std::span<const RowSpan> changed) {
    SdlBackendState& s = *state_;
    if (!s.window || front.width != s.width || front.height != s.height || front.bitCount != 8) return;
    if (s.onSurface) {
        PresentOnSurface(s, front, palette, changed);
        return;
    }
    if (!s.texture) return;
    if (s.textureStale.exchange(false)) s.picture.Invalidate();
    bool changedTexture = s.picture.Update(s.texture, front, palette, changed);
    bool windowStale = s.windowStale.exchange(false);
    if (!changedTexture && !windowStale) return;
    int outputWidth = 0;
    int outputHeight = 0;
    SDL_GetRendererOutputSize(s.renderer, &outputWidth, &outputHeight);
    // The same fit as the pointer's mapping, so that a point of the window names the pixel it shows.
    PictureRect shown = Present_FitPicture(outputWidth, outputHeight, s.width, s.height);
    SDL_Rect target{shown.x, shown.y, shown.width, shown.height};
    // Only the bars need the clear: on the software renderer it is one more pass over the window.
    if (shown.width < outputWidth || shown.height < outputHeight) {
        SDL_SetRenderDrawColor(s.renderer, 0, 0, 0, 255);
        SDL_RenderClear(s.renderer);
    }
    SDL_RenderCopy(s.renderer, s.texture, nullptr, &target);
    SDL_RenderPresent(s.renderer);
}

void SdlBackend::PumpEvents(std::vector<WindowEvent>& out) {
    SdlBackendState& s = *state_;
    if (!s.videoReady) return;
    SDL_Event e;
    // One wake for the motion of the whole pump, one for each button change, so that the reader
    // reads every change.
    bool moved = false;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT: out.push_back({WindowMessage::Close, 0, 0}); break;
            case SDL_WINDOWEVENT: PushWindowEvent(out, e.window); break;
            case SDL_KEYDOWN:
            case SDL_KEYUP: {
                uint32_t vk = VirtualKeyOf(e.key.keysym.sym);
                if (!vk) break;
                WindowMessage m = e.type == SDL_KEYDOWN ? WindowMessage::KeyDown : WindowMessage::KeyUp;
                out.push_back({m, vk, e.key.repeat ? 1 : 0});
                break;
            }
            case SDL_TEXTINPUT: PushText(out, e.text.text); break;
            case SDL_MOUSEMOTION:
                NoteMotion(s, e.motion);
                moved = true;
                break;
            case SDL_MOUSEWHEEL: {
                std::lock_guard lock(s.mouseMutex);
                MouseQueue_Move(s.mouse, 0, 0, e.wheel.y);
                moved = true;
                break;
            }
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP: {
                bool down = e.type == SDL_MOUSEBUTTONDOWN;
                uint32_t button = ButtonIndex(e.button.button);
                // A press lands where the pointer is, whatever motion was seen before it.
                if (s.windowed && s.window) NotePlace(s, e.button.x, e.button.y);
                {
                    std::lock_guard lock(s.mouseMutex);
                    std::array<uint8_t, 4> buttons = s.mouse.buttons;
                    buttons[button] = down ? 0x80 : 0;
                    MouseQueue_NoteButtons(s.mouse, buttons);
                }
                Sys_WakeMouseReader();
                int32_t x = 0;
                int32_t y = 0;
                if (s.window) WindowToPicture(s, e.button.x, e.button.y, &x, &y);
                out.push_back({down ? WindowMessage::MouseDown : WindowMessage::MouseUp, button, PackPoint(x, y)});
                break;
            }
            default: break;
        }
    }
    if (moved) Sys_WakeMouseReader();
}

MouseState SdlBackend::ReadMouse() {
    std::lock_guard lock(state_->mouseMutex);
    return MouseQueue_Read(state_->mouse);
}

void SdlBackend::ShowMessageBox(const std::string& text, const std::string& caption, MessageBoxKind kind) {
    Uint32 flags = kind == MessageBoxKind::Error     ? SDL_MESSAGEBOX_ERROR
                   : kind == MessageBoxKind::Warning ? SDL_MESSAGEBOX_WARNING
                                                     : SDL_MESSAGEBOX_INFORMATION;
    std::string utf8Text = Text_FromCp1252(text);
    std::string utf8Caption = Text_FromCp1252(caption);
    if (SDL_ShowSimpleMessageBox(flags, utf8Caption.c_str(), utf8Text.c_str(), state_->window) != 0)
        std::fprintf(stderr, "%s: %s\n", utf8Caption.c_str(), utf8Text.c_str());
}

void SdlBackend::SetWaitCursor(bool waiting) {
    SdlBackendState& s = *state_;
    if (!s.videoReady) return;
    if (waiting && !s.waitCursor) s.waitCursor = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_WAIT);
    SDL_SetCursor(waiting && s.waitCursor ? s.waitCursor : SDL_GetDefaultCursor());
}

bool SdlBackend::ShiftHeld() const { return (SDL_GetModState() & KMOD_SHIFT) != 0; }

namespace {
// A tenth of a second of an 880 Hz square wave, quiet enough not to startle.
std::vector<uint8_t> BeepWave() {
    const WaveFormat format{1, 22050, 8};
    std::vector<uint8_t> samples(format.sampleRate / 10);
    const uint32_t halfPeriod = format.sampleRate / 880 / 2;
    for (size_t i = 0; i < samples.size(); ++i) samples[i] = (i / halfPeriod) % 2 ? 112 : 144;
    return Wave_Write(format, samples);
}
}  // namespace

void SdlBackend::Beep() {
    static const std::vector<uint8_t> wave = BeepWave();
    WavePlayer_Play(wave);
}

void SdlBackend::SetSystemCursorVisible(bool visible) {
    SdlBackendState& s = *state_;
    if (!s.videoReady) return;
    s.pointerHidden = !visible;
    // Grabbed full screen, the pointer's motion has no edge to stop at.
    if (!s.windowed && s.window) SDL_SetRelativeMouseMode(visible ? SDL_FALSE : SDL_TRUE);
    ShowSystemPointer(s);
}

uint32_t SdlBackend::WindowId() const { return state_->window ? SDL_GetWindowID(state_->window) : 0; }
