/*
 * Opens clips from the game folder through the platform's decoder and offers them as
 * kGameFolderClips. Each open returns a heap FolderClip as an opaque handle. It holds one decoder
 * for the pictures and, when sound is asked for, the clip's whole sound read ahead by a second
 * decoder. The table's routines forward to the picture decoder, and its close deletes the
 * FolderClip, which closes that decoder.
 */
#include "engine/video/clip_source.h"

#include <fstream>
#include <memory>
#include <utility>

#include "engine/core/debug_link.h"
#include "engine/files/file_library.h"
#include "engine/platform/clip_decoder.h"

namespace {
// The file stays open while the clip plays; the decoder reads it through the reader.
ClipReader FileReader(std::shared_ptr<std::ifstream> file, uint64_t size) {
    ClipReader reader;
    reader.size = size;
    // Both lambdas hold the shared pointer, so the stream stays alive as long as any copy of the
    // reader exists. A short read at the end of the file returns the bytes it got, and 0 once none
    // remain.
    reader.read = [file](std::span<uint8_t> buffer) -> int64_t {
        file->read(reinterpret_cast<char*>(buffer.data()), static_cast<std::streamsize>(buffer.size()));
        std::streamsize count = file->gcount();
        if (file->bad()) return -1;
        // Clearing eof and fail lets seeks and reads work again after a read past the end.
        file->clear();
        return count;
    };
    reader.seek = [file, size](uint64_t position) {
        // A seek to exactly size is allowed; the next read then returns 0.
        if (position > size) return false;
        file->clear();
        file->seekg(static_cast<std::streamoff>(position));
        return static_cast<bool>(*file);
    };
    return reader;
}

// Sound beyond this is left out: a clip of a few seconds holds far less.
constexpr size_t kMaxSoundBytes = 16u << 20;

// The open decoder, and the clip's sound read ahead of its frames.
struct FolderClip {
    explicit FolderClip(ClipDecoder* opened) : decoder(opened) {}
    // Copying is not allowed, so only one destructor ever closes the decoder.
    FolderClip(const FolderClip&) = delete;
    FolderClip& operator=(const FolderClip&) = delete;
    ~FolderClip() { Clip_Close(decoder); }

    ClipDecoder* decoder;
    std::vector<ClipTrackPcm> sound;
};

FolderClip* Folder(void* clip) { return static_cast<FolderClip*>(clip); }

ClipDecoder* OpenDecoder(const char* gamePath, bool withSound) {
    std::optional<std::ifstream> opened = File_OpenRead(gamePath);
    if (!opened) {
        Debug_Printf("Clip %s: no such file.\n", gamePath);
        return nullptr;
    }
    auto file = std::make_shared<std::ifstream>(std::move(*opened));
    // A file whose size cannot be found is reported as a clip that cannot be played.
    std::optional<uint64_t> size = File_Size(*file);
    ClipDecoder* clip = size ? Clip_OpenReader(FileReader(file, *size), withSound) : nullptr;
    if (!clip) Debug_Printf("Clip %s: not a Smacker clip that can be played.\n", gamePath);
    return clip;
}

// A second decoder runs through every frame so that the whole sound can start with the picture.
std::vector<ClipTrackPcm> ReadSound(const char* gamePath) {
    ClipDecoder* clip = OpenDecoder(gamePath, true);
    if (!clip) return {};
    std::vector<ClipTrackPcm> tracks(static_cast<size_t>(Clip_TrackCount(clip)));
    size_t total = 0;
    // The limit is checked before each frame, so the last frame's sound can push total past 16
    // MiB.
    for (int32_t frame = 0; frame < Clip_FrameCount(clip) && total < kMaxSoundBytes; ++frame) {
        // An empty pixel span and zero sizes decode the frame for its sound only.
        if (!Clip_DecodeFrame(clip, {}, 0, 0, 0)) break;
        for (size_t t = 0; t < tracks.size(); ++t) {
            std::vector<uint8_t> pcm = Clip_TakeSound(clip, static_cast<int32_t>(t));
            total += pcm.size();
            tracks[t].pcm.insert(tracks[t].pcm.end(), pcm.begin(), pcm.end());
        }
        Clip_NextFrame(clip);
    }
    for (size_t t = 0; t < tracks.size(); ++t) tracks[t].format = Clip_TrackFormat(clip, static_cast<int32_t>(t));
    Clip_Close(clip);
    return tracks;
}

void* OpenFromGameFolder(const char* gamePath, bool withSound) {
    // The picture decoder is opened without sound. A clip whose sound cannot be read still opens,
    // just without sound.
    ClipDecoder* decoder = OpenDecoder(gamePath, false);
    if (!decoder) return nullptr;
    auto clip = std::make_unique<FolderClip>(decoder);
    if (withSound) clip->sound = ReadSound(gamePath);
    return clip.release();  // the source's close frees it
}

ClipDecoder* Decoder(void* clip) { return Folder(clip)->decoder; }
}  // namespace

// The routines appear in ClipSource's field order. takeSound moves the sound out, so a second call
// returns it empty.
const ClipSource kGameFolderClips = {
    OpenFromGameFolder,
    [](void* clip) { std::unique_ptr<FolderClip> closing(Folder(clip)); },
    [](void* clip) { return Clip_FrameCount(Decoder(clip)); },
    [](void* clip) { return Clip_CurrentFrame(Decoder(clip)); },
    [](void* clip) { return Clip_FrameDue(Decoder(clip)); },
    [](void* clip, std::span<uint8_t> pixels, int32_t width, int32_t height, int32_t pitch) {
        return Clip_DecodeFrame(Decoder(clip), pixels, width, height, pitch);
    },
    [](void* clip) { Clip_NextFrame(Decoder(clip)); },
    [](void* clip) { return std::exchange(Folder(clip)->sound, {}); },
};
