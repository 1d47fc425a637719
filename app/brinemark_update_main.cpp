// The update installer: writes the newer game program and data files it carries into the folder
// of the installed game. "--register FOLDER" records a game's folder for it instead, as the game's
// installation does.
#include <cstdio>
#include <cstring>

#include "engine/platform/instance_lock.h"
#include "engine/platform/key_store.h"
#include "engine/platform/sdl_backend.h"
#include "engine/platform/wave_player.h"
#include "updater/update_embedded.h"
#include "updater/update_window.h"

namespace {
int Register(const std::filesystem::path& keyStore, const UpdLanguage& language, const char* folder) {
    if (Upd_RegisterGameFolder(keyStore, language, folder)) return 0;
    std::fprintf(stderr, "BrinemarkUpdate: cannot record the game folder '%s' in '%s'.\n", folder, keyStore.c_str());
    return 1;
}
}  // namespace

int main(int argc, char** argv) {
    UpdProgram program;
    program.language = BRINEMARK_UPDATE_LANGUAGE;
    program.keyStore = KeyStore_DefaultPath();
    if (argc == 3 && std::strcmp(argv[1], "--register") == 0)
        return Register(program.keyStore, Upd_Language(program.language), argv[2]);
    if (argc != 1) {
        std::fprintf(stderr, "usage: BrinemarkUpdate [--register GAME_FOLDER]\n");
        return 2;
    }
    program.resources = Upd_EmbeddedResources();
    program.lockFile = InstanceLock_PathFor("Brinemark_FileMap");
    program.playWave = WavePlayer_Play;
    SdlBackend backend(true);
    Sys_SetBackend(&backend);
    int code = Upd_WinMain(program);
    WavePlayer_Stop();
    Sys_SetBackend(nullptr);
    return code;
}
