#include "engine/files/game_folder.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/files/memory_files.h"

namespace fs = std::filesystem;

namespace {
// Folded name -> the real names that fold to it (several only on case-sensitive systems),
// sorted so that the choice among them never depends on the directory order.
using NameIndex = std::unordered_map<std::string, std::vector<std::string>>;

struct FolderIndex {
    fs::path folder;
    NameIndex names;
    fs::file_time_type modified;  // the folder's modification time when it was scanned
    fs::file_time_type scanned;
};

// A folder changed this shortly before its scan may change again within the same timestamp
// (file systems keep times as coarse as 2 s), so until then a miss scans it again.
constexpr auto kSettledAfter = std::chrono::seconds(2);

std::mutex sMutex;
fs::path sGameFolder;
bool sGameFolderSet = false;
std::unordered_map<std::string, FolderIndex> sIndexes;

bool IsSeparator(char c) { return c == '/' || c == '\\'; }

std::string Fold(std::string_view name) {
    std::string folded(name);
    for (char& c : folded)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return folded;
}

// The same folder always gives the same key, with or without a trailing separator.
std::string KeyOf(const fs::path& folder) {
    std::string key = folder.lexically_normal().string();
    while (key.size() > 1 && key.back() == '/') key.pop_back();
    return key;
}

fs::path NormaliseFolder(const fs::path& folder) {
    std::error_code ec;
    fs::path absolute = fs::absolute(folder, ec);
    if (ec) absolute = folder;
    return fs::path(KeyOf(absolute));
}

const fs::path& GameFolderLocked() {
    if (!sGameFolderSet) {
        const char* fromEnvironment = std::getenv("BRINEMARK_DIR");
        std::error_code ec;
        fs::path folder = fromEnvironment && *fromEnvironment ? fs::path(fromEnvironment) : fs::current_path(ec);
        sGameFolder = NormaliseFolder(folder);
        sGameFolderSet = true;
    }
    return sGameFolder;
}

std::optional<fs::file_time_type> ModifiedTime(const fs::path& folder) {
    std::error_code ec;
    fs::file_time_type time = fs::last_write_time(folder, ec);
    if (ec) return std::nullopt;
    return time;
}

std::optional<FolderIndex> ScanFolder(const fs::path& folder) {
    // Taken before the listing, so that a change during it shows as a newer time later.
    std::optional<fs::file_time_type> modified = ModifiedTime(folder);
    std::error_code ec;
    fs::directory_iterator it(folder, ec);
    if (ec || !modified) return std::nullopt;
    FolderIndex index{folder, {}, *modified, fs::file_time_type::clock::now()};
    for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
        std::string name = it->path().filename().string();
        index.names[Fold(name)].push_back(name);
    }
    for (auto& entry : index.names) std::sort(entry.second.begin(), entry.second.end());
    return index;
}

// A miss scans the folder again only when another program may have changed it since the scan:
// its time differs, or the scan came too soon after a change to tell. Misses in an unchanged
// folder (a bank naming thousands of missing files) then cost no scan each.
bool MayHaveChanged(const FolderIndex& index) {
    std::optional<fs::file_time_type> modified = ModifiedTime(index.folder);
    return !modified || *modified != index.modified || index.scanned - index.modified < kSettledAfter;
}

// An exact match wins over a case-folded one.
std::optional<std::string> Match(const FolderIndex& index, std::string_view name) {
    auto found = index.names.find(Fold(name));
    if (found == index.names.end()) return std::nullopt;
    for (const std::string& real : found->second)
        if (real == name) return real;
    return found->second.front();
}

// The real name of the folder's entry, the folder given by its key. A miss sets listed when the
// folder's index, fresh or unchanged since its scan, says the entry is not there; a folder that
// cannot be listed leaves it.
std::optional<std::string> LookupLocked(const std::string& key, std::string_view name, bool& listed) {
    listed = false;
    auto found = sIndexes.find(key);
    bool fresh = false;
    if (found == sIndexes.end()) {
        std::optional<FolderIndex> index = ScanFolder(key);
        if (!index) return std::nullopt;
        found = sIndexes.emplace(key, std::move(*index)).first;
        fresh = true;
    }
    if (std::optional<std::string> real = Match(found->second, name)) return real;
    if (fresh || !MayHaveChanged(found->second)) {
        listed = true;
        return std::nullopt;
    }
    // Another program may have added the entry since the index was built.
    std::optional<FolderIndex> index = ScanFolder(key);
    if (!index) {
        sIndexes.erase(found);
        return std::nullopt;
    }
    found->second = std::move(*index);
    std::optional<std::string> real = Match(found->second, name);
    listed = !real;
    return real;
}

std::vector<std::string_view> Split(std::string_view path) {
    std::vector<std::string_view> components;
    components.reserve(static_cast<size_t>(std::count_if(path.begin(), path.end(), IsSeparator)) + 1);
    size_t start = 0;
    for (size_t i = 0; i <= path.size(); ++i) {
        if (i < path.size() && !IsSeparator(path[i])) continue;
        components.push_back(path.substr(start, i - start));
        start = i + 1;
    }
    return components;
}

// "C:" or "C:name" names a place on a drive, outside any folder.
bool IsDriveComponent(std::string_view component) {
    if (component.size() < 2 || component[1] != ':') return false;
    char c = component[0];
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// The host path, or nullopt when it leaves the folder or, for an existing entry only, when a
// folder's index says a component is not there. The path is built as the normal text its folders'
// keys are (the game folder's key, then one name a component), so that a look-up costs no copies
// of paths: the game looks up hundreds of files at each load.
std::optional<fs::path> Resolve(std::string_view gamePath, bool existingOnly) {
    if (gamePath.find('\0') != std::string_view::npos) return std::nullopt;
    if (!gamePath.empty() && IsSeparator(gamePath.front())) return std::nullopt;
    std::vector<std::string_view> components = Split(gamePath);
    if (IsDriveComponent(components.front())) return std::nullopt;

    std::lock_guard lock(sMutex);
    std::string here = GameFolderLocked().string();
    here.reserve(here.size() + gamePath.size() + 1);
    size_t depth = 0;     // the components below the game folder
    size_t known = 0;     // how many leading ones are existing entries
    bool absent = false;  // one beyond them is listed as not there
    for (std::string_view component : components) {
        if (component.empty() || component == ".") continue;
        if (component == "..") {
            if (depth == 0) return std::nullopt;
            // Back to the parent, the root's separator kept.
            const size_t cut = here.rfind('/');
            here.resize(cut == std::string::npos ? 0 : std::max<size_t>(cut, 1));
            --depth;
            known = std::min(known, depth);
            absent = absent && known < depth;
            continue;
        }
        std::optional<std::string> real;
        bool listed = false;
        if (known == depth) real = LookupLocked(here, component, listed);
        if (real) ++known;
        absent = absent || listed;
        if (!here.empty() && here.back() != '/') here.push_back('/');
        here += real ? std::string_view(*real) : component;
        ++depth;
    }
    if (existingOnly && absent) return std::nullopt;
    return fs::path(std::move(here));
}
}  // namespace

void File_SetGameFolder(const fs::path& folder) {
    std::lock_guard lock(sMutex);
    sGameFolder = NormaliseFolder(folder);
    sGameFolderSet = true;
    sIndexes.clear();
}

const fs::path& File_GameFolder() {
    std::lock_guard lock(sMutex);
    return GameFolderLocked();
}

std::optional<fs::path> File_ResolvePath(std::string_view gamePath) { return Resolve(gamePath, false); }

std::optional<fs::path> File_ResolveExisting(std::string_view gamePath) { return Resolve(gamePath, true); }

void File_FolderChanged(const fs::path& hostFolder) {
    std::lock_guard lock(sMutex);
    sIndexes.erase(KeyOf(hostFolder));
}

bool File_CreateFolder(std::string_view gamePath) {
    std::optional<fs::path> folder = File_ResolvePath(gamePath);
    if (!folder) return false;
    std::error_code ec;
    if (fs::create_directories(*folder, ec)) {
        size_t rootLength = KeyOf(File_GameFolder()).size();
        for (fs::path p = *folder; KeyOf(p).size() > rootLength; p = p.parent_path())
            File_FolderChanged(p.parent_path());
    }
    return fs::is_directory(*folder, ec);
}

bool File_Delete(std::string_view gamePath) {
    if (File_IsHeld(gamePath)) return File_DeleteHeld(gamePath);
    std::optional<fs::path> file = File_ResolveExisting(gamePath);
    std::error_code ec;
    if (!file || fs::is_directory(*file, ec) || !fs::remove(*file, ec)) return false;
    File_FolderChanged(file->parent_path());
    return true;
}

bool File_Exists(std::string_view gamePath) {
    if (File_IsHeld(gamePath)) return File_HeldSize(gamePath).has_value();
    std::optional<fs::path> file = File_ResolveExisting(gamePath);
    std::error_code ec;
    return file && fs::exists(*file, ec);
}
