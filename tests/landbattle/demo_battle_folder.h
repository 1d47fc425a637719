#pragma once
// The demo folder as the battle screen's own writer leaves it, written once for a test suite into a
// folder of its own and made the game folder while the suite runs.
#include <filesystem>
#include <memory>

#include "engine/files/file_library.h"
#include "engine/files/game_folder.h"
#include "tests/support/temp_folder.h"
#include "tools/demo_battle.h"

class DemoBattleFolder {
public:
    static void Open() {
        savedFolder_ = File_GameFolder();
        folder_ = std::make_unique<TempFolder>();
        File_SetGameFolder(folder_->path());
        File_Init();
        written_ = DemoBattle_WriteFiles();
    }
    static void Close() {
        File_Shutdown();
        folder_.reset();
        File_SetGameFolder(savedFolder_);
    }
    static bool Written() { return written_; }

private:
    static inline std::filesystem::path savedFolder_;
    static inline std::unique_ptr<TempFolder> folder_;
    static inline bool written_ = false;
};
