// Writes a complete demo game folder with the engine's own writers:
//   brinemark_demo_data OUT_FOLDER
#include <filesystem>
#include <iostream>

#include "engine/files/file_library.h"
#include "engine/files/game_folder.h"
#include "tools/demo_advisor.h"
#include "tools/demo_game_folder.h"

// Points the engine's file layer at the folder given on the command line, writes the demo folder
// and advisor files, and exits with 2 on bad usage, 1 when a write fails and 0 otherwise.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: brinemark_demo_data OUT_FOLDER\n";
        return 2;
    }
    std::error_code ec;
    // The error-code overload keeps a failed create from throwing; the code is not checked.
    std::filesystem::create_directories(argv[1], ec);
    File_SetGameFolder(argv[1]);
    File_Init();
    // The advisor files are skipped once the folder write fails; File_Shutdown runs either way.
    bool ok = DemoFolder_WriteAll() && DemoAdvisor_WriteFiles();
    File_Shutdown();
    if (!ok) {
        std::cerr << "Cannot write the demo game folder in " << argv[1] << "\n";
        return 1;
    }
    return 0;
}
