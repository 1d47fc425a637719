#include "engine/video/clip_source.h"

#include <fstream>
#include <memory>

#include "engine/core/debug_link.h"
#include "engine/files/file_library.h"
#include "engine/platform/clip_decoder.h"

namespace {
// The file stays open while the clip plays; the decoder reads it through the reader.
ClipReader FileReader(std::shared_ptr<std::ifstream> file, uint64_t size) {
    ClipReader reader;
    reader.size = size;
    reader.read = [file](std::span<uint8_t> buffer) -> int64_t {
        file->read(reinterpret_cast<char*>(buffer.data()), static_cast<std::streamsize>(buffer.size()));
        std::streamsize count = file->gcount();
        if (file->bad()) return -1;
        file->clear();
        return count;
    };
    reader.seek = [file, size](uint64_t position) {
        if (position > size) return false;
        file->clear();
        file->seekg(static_cast<std::streamoff>(position));
        return static_cast<bool>(*file);
    };
    return reader;
}

void* OpenFromGameFolder(const char* gamePath, bool withSound) {
    std::optional<std::ifstream> opened = File_OpenRead(gamePath);
    if (!opened) {
        Debug_Printf("Clip %s: no such file.\n", gamePath);
        return nullptr;
    }
    auto file = std::make_shared<std::ifstream>(std::move(*opened));
    std::optional<uint64_t> size = File_Size(*file);
    ClipDecoder* clip = size ? Clip_OpenReader(FileReader(file, *size), withSound) : nullptr;
    if (!clip) Debug_Printf("Clip %s: not a Smacker clip that can be played.\n", gamePath);
    return clip;
}

ClipDecoder* Decoder(void* clip) { return static_cast<ClipDecoder*>(clip); }
}  // namespace

const ClipSource kGameFolderClips = {
    OpenFromGameFolder,
    [](void* clip) { Clip_Close(Decoder(clip)); },
    [](void* clip) { return Clip_FrameCount(Decoder(clip)); },
    [](void* clip) { return Clip_CurrentFrame(Decoder(clip)); },
    [](void* clip) { return Clip_FrameDue(Decoder(clip)); },
    [](void* clip, std::span<uint8_t> pixels, int32_t width, int32_t height, int32_t pitch) {
        return Clip_DecodeFrame(Decoder(clip), pixels, width, height, pitch);
    },
    [](void* clip) { Clip_NextFrame(Decoder(clip)); },
};
