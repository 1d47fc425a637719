// Feeds every file of the folders (or the files) named on the command line to the fuzz target of
// the format named first, once, as the normal builds run the seed corpora. A fault aborts or trips
// a sanitizer.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string_view>
#include <vector>

#include "fuzz/fuzz_replay.h"

namespace {
using FuzzTarget = int (*)(const uint8_t* data, size_t size);

FuzzTarget TargetOf(std::string_view format) {
    for (size_t i = 0; i < kFuzzReplayTargetCount; ++i)
        if (kFuzzReplayTargets[i].format == format) return kFuzzReplayTargets[i].fuzz;
    return nullptr;
}

std::vector<std::filesystem::path> InputsOf(const std::filesystem::path& argument) {
    std::vector<std::filesystem::path> inputs;
    if (!std::filesystem::is_directory(argument)) return {argument};
    for (const auto& entry : std::filesystem::directory_iterator(argument))
        if (entry.is_regular_file()) inputs.push_back(entry.path());
    std::sort(inputs.begin(), inputs.end());
    return inputs;
}

bool Replay(FuzzTarget fuzz, const std::filesystem::path& input) {
    std::ifstream file(input, std::ios::binary);
    if (!file) {
        std::fprintf(stderr, "cannot read %s\n", input.c_str());
        return false;
    }
    std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    fuzz(bytes.data(), bytes.size());
    return true;
}
}  // namespace

int main(int argc, char** argv) {
    const FuzzTarget fuzz = argc > 1 ? TargetOf(argv[1]) : nullptr;
    if (!fuzz) {
        std::fprintf(stderr, "usage: fuzz_replay <format> <input or folder>...\n");
        return 1;
    }
    int replayed = 0;
    for (int i = 2; i < argc; ++i) {
        for (const std::filesystem::path& input : InputsOf(argv[i])) {
            if (!Replay(fuzz, input)) return 1;
            ++replayed;
        }
    }
    if (replayed == 0) {
        std::fprintf(stderr, "no input to replay\n");
        return 1;
    }
    std::printf("%d inputs replayed\n", replayed);
    return 0;
}
