// The game program: opens its display through SDL and runs the engine's main loop.
#include <cstring>

#include "engine/core/debug_link.h"
#include "engine/platform/sdl_backend.h"
#include "engine/shell/app_shell.h"
#include "game/startup.h"

int main(int argc, char** argv) {
    bool windowed = false;
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--windowed") == 0) windowed = true;
    Debug_ConnectViewer(false, nullptr);
    SdlBackend backend(windowed);
    Sys_SetBackend(&backend);
    Game_InstallHooks();
    int code = Sys_WinMain();
    Sys_SetBackend(nullptr);
    return code;
}
