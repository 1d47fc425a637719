#pragma once
// Smacker clips decoded by FFmpeg: open from bytes or from a reader, then, frame by frame, ask
// whether the next frame is due, decode the current frame as palette indices into the caller's
// memory, and step on. Frames are timed from the moment the clip opened, on Sys_GetTicks.
//
// Only the Smacker container and video codec are accepted; a file that is not one, or whose
// header or frames fail FFmpeg's checks, gives null or a false decode, never a crash.
// A clip is used by one thread at a time.
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "engine/platform/surface.h"
#include "engine/platform/wave_player.h"

struct ClipDecoder;

// Where a clip's bytes come from when they are not all in memory.
struct ClipReader {
    // Reads up to buffer.size() bytes at the current position: the count read, 0 at the end,
    // negative on an error.
    std::function<int64_t(std::span<uint8_t> buffer)> read;
    // Moves to an absolute position; false when it cannot.
    std::function<bool(uint64_t position)> seek;
    uint64_t size = 0;
};

// Null when the bytes are not a Smacker clip FFmpeg can decode. The bytes are copied.
// With sound, the PCM of the clip's sound tracks is kept as the frames are read.
ClipDecoder* Clip_OpenMemory(std::span<const uint8_t> bytes, bool withSound);
ClipDecoder* Clip_OpenReader(ClipReader reader, bool withSound);
void Clip_Close(ClipDecoder* clip);

int32_t Clip_Width(const ClipDecoder* clip);
int32_t Clip_Height(const ClipDecoder* clip);
int32_t Clip_FrameCount(const ClipDecoder* clip);
// The frame Clip_DecodeFrame decodes, from 0.
int32_t Clip_CurrentFrame(const ClipDecoder* clip);
// True once the current frame's time since the opening has come.
bool Clip_FrameDue(const ClipDecoder* clip);
// Decodes the current frame (and any frame skipped before it) and copies its top-left
// min(clip, width) x min(clip, height) pixels into pixels, whose rows are pitch bytes apart.
// False when the frame cannot be decoded or the memory is too small for width, height and pitch.
bool Clip_DecodeFrame(ClipDecoder* clip, std::span<uint8_t> pixels, int32_t width, int32_t height, int32_t pitch);
// The palette of the last decoded frame (all black before the first).
const Palette& Clip_Palette(const ClipDecoder* clip);
// Moves to the next frame; the last frame stays current.
void Clip_NextFrame(ClipDecoder* clip);

// Sound tracks, in the order of the file's present tracks.
int32_t Clip_TrackCount(const ClipDecoder* clip);
WaveFormat Clip_TrackFormat(const ClipDecoder* clip, int32_t track);
// The PCM decoded for the track since the last call (8-bit unsigned or 16-bit signed,
// interleaved); empty for a clip opened without sound or a track out of range.
std::vector<uint8_t> Clip_TakeSound(ClipDecoder* clip, int32_t track);
