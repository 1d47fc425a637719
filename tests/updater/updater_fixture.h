#pragma once
// An installed game for the installer's tests: a game folder and a key store in a temporary
// folder, and the files the installer carries, each holding a text naming its resource.
#include <string>
#include <vector>

#include "engine/platform/key_store.h"
#include "tests/support/temp_folder.h"
#include "updater/update_install.h"

struct UpdGameFixture {
    TempFolder temp;
    std::vector<std::vector<uint8_t>> storage;
    std::vector<UpdResource> resources;

    UpdGameFixture() { std::filesystem::create_directories(game()); }
    std::filesystem::path game() const { return temp.path() / "game"; }
    std::filesystem::path keys() const { return temp.path() / "keys"; }

    static std::vector<uint8_t> Content(int id) {
        std::string text = "resource " + std::to_string(id);
        return {text.begin(), text.end()};
    }
    // The inner buffers keep their place when the outer vector grows, so the views stay valid.
    void Add(int id, std::vector<uint8_t> bytes) {
        storage.push_back(std::move(bytes));
        resources.push_back({id, storage.back()});
    }
    void AddInstallFiles() {
        Add(kUpdProgramResource, Content(kUpdProgramResource));
        Add(kUpdReadmeResource, Content(kUpdReadmeResource));
        for (const UpdDataFile& file : kUpdDataFiles) Add(file.id, Content(file.id));
    }
    void Register(const UpdLanguage& language, const std::string& folder) const {
        KeyStore_Write(keys(), language.registryKey, kUpdFolderValue, folder);
    }
    void Register(const UpdLanguage& language) const { Register(language, game().string()); }
    // The game program as the game's installation leaves it.
    void InstallGame(const UpdLanguage& language) const {
        temp.write("game/" + std::string(language.programFile), {'o', 'l', 'd'});
    }
    UpdSource Source(const UpdLanguage& language) const { return {resources, keys(), language.registryKey}; }
};
