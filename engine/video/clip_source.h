#pragma once
// Where the clip players get their clips: by default the game folder's Smacker files through the
// platform's decoder; tests put a fake source in its place. A clip is an opaque handle that only
// the source that opened it reads.
#include <cstdint>
#include <span>
#include <vector>

#include "engine/audio/clip_voice.h"

struct ClipSource {
    // Null when the clip cannot be opened.
    void* (*open)(const char* gamePath, bool withSound);
    void (*close)(void* clip);
    int32_t (*frameCount)(void* clip);
    int32_t (*currentFrame)(void* clip);
    bool (*frameDue)(void* clip);
    // Decodes the current frame into pixels (rows pitch bytes apart), clipped to width x height.
    bool (*decodeFrame)(void* clip, std::span<uint8_t> pixels, int32_t width, int32_t height, int32_t pitch);
    void (*nextFrame)(void* clip);
    // The whole sound of a clip opened with sound, one entry per track; empty without.
    std::vector<ClipTrackPcm> (*takeSound)(void* clip);
};

// Clips read from the game folder as they play.
extern const ClipSource kGameFolderClips;
