/*
 * Reads and writes the options record in a fixed order: three flag bytes, then the scroll speed,
 * message speed and sound-on byte kept in the game's targets, then the music, effects and voice
 * volumes. Loading applies fields in that order and stops at the first one the bytes cannot hold.
 * Saving writes the chosen settings rather than the current volumes, and writes built-in defaults
 * for null targets. Loops are not stored; they are rebuilt from the effects volume.
 */
#include "engine/config/config_file.h"

#include <algorithm>

#include "engine/audio/volumes.h"
#include "engine/core/flags.h"
#include "engine/core/wire.h"
#include "engine/files/file_library.h"

ConfigTargets gConfigTargets;

namespace {
constexpr uint32_t kDefaultScrollSpeed = 512;
constexpr uint8_t kDefaultMessageSpeed = 2;
constexpr uint8_t kDefaultSoundOn = 1;

// Offsets of the record's fields.
constexpr size_t kScrollSpeedAt = 3;
constexpr size_t kMessageSpeedAt = 7;
constexpr size_t kSoundOnAt = 8;
constexpr size_t kMusicAt = 9;
constexpr size_t kEffectsAt = 13;
constexpr size_t kVoiceAt = 17;

// Only an upper bound is needed for an unsigned value.
uint32_t ClampVolume(uint32_t v) { return std::min(v, kMaxVolume); }

void SetVolume(VolumeChannel channel, uint32_t value) {
    // Both halves are set, so the effects keys start again from the loaded level.
    gVolumes[channel].current = value;
    gVolumes[channel].setting = value;
}

// Loops follow the effects volume a quarter lower.
uint32_t LoopVolumeFor(uint32_t effects) {
    // Example: effects 8,000 gives loops 8,000 - 2,000 = 6,000.
    int64_t loops = static_cast<int64_t>(effects) - static_cast<int64_t>(effects) * 2500 / 10000;
    return static_cast<uint32_t>(std::clamp<int64_t>(loops, 0, kMaxVolume));
}

void ApplyFlagByte(uint8_t byte, uint32_t flag) {
    // This only ever sets a bit; ApplyFlags clears the three bits first, so a 0 byte leaves a bit
    // off.
    if (byte) Flags_Set(flag);
}

void ApplyFlags(Reader& r) {
    // The caller guarantees all three flag bytes are present, so clearing first never loses a flag
    // the record does not hold.
    Flags_Clear(FLAG_DETAIL_A | FLAG_DETAIL_B | FLAG_FRAME_LIMITER);
    ApplyFlagByte(r.u8(), FLAG_DETAIL_A);
    ApplyFlagByte(r.u8(), FLAG_DETAIL_B);
    ApplyFlagByte(r.u8(), FLAG_FRAME_LIMITER);
}

void ApplySpeeds(Reader& r) {
    uint32_t scroll = r.u32();
    // Each value is stored only when read whole and when its target is set.
    if (r.ok() && gConfigTargets.scrollSpeed) *gConfigTargets.scrollSpeed = scroll;
    uint8_t message = r.u8();
    if (r.ok() && gConfigTargets.messageSpeed) *gConfigTargets.messageSpeed = message;
    uint8_t sound = r.u8();
    if (r.ok() && gConfigTargets.soundOn) *gConfigTargets.soundOn = sound;
}

void ApplyVolumes(Reader& r) {
    uint32_t music = r.u32();
    // A record that ends inside a volume keeps every volume from that one onward.
    if (!r.ok()) return;
    SetVolume(VOLUME_MUSIC, ClampVolume(music));
    // The loaded music volume reaches the playing music at once.
    Music_SetVolume(gVolumes[VOLUME_MUSIC].current);
    uint32_t effects = r.u32();
    if (!r.ok()) return;
    SetVolume(VOLUME_EFFECTS, ClampVolume(effects));
    // Loops always follow the effects volume just loaded.
    SetVolume(VOLUME_LOOPS, LoopVolumeFor(gVolumes[VOLUME_EFFECTS].current));
    uint32_t voice = r.u32();
    if (r.ok()) SetVolume(VOLUME_VOICE, ClampVolume(voice));
}

std::vector<uint8_t> EncodeWithFlags(uint32_t flags) {
    Writer w;
    w.u8((flags & FLAG_DETAIL_A) ? 1 : 0);
    w.u8((flags & FLAG_DETAIL_B) ? 1 : 0);
    w.u8((flags & FLAG_FRAME_LIMITER) ? 1 : 0);
    w.u32(gConfigTargets.scrollSpeed ? *gConfigTargets.scrollSpeed : kDefaultScrollSpeed);
    w.u8(gConfigTargets.messageSpeed ? *gConfigTargets.messageSpeed : kDefaultMessageSpeed);
    w.u8(gConfigTargets.soundOn ? *gConfigTargets.soundOn : kDefaultSoundOn);
    w.u32(gVolumes[VOLUME_MUSIC].setting);
    w.u32(gVolumes[VOLUME_EFFECTS].setting);
    w.u32(gVolumes[VOLUME_VOICE].setting);
    // Ties the offset constants to each other and to the 21-byte size.
    static_assert(kVoiceAt + 4 == kConfigRecordSize && kMusicAt + 4 == kEffectsAt && kSoundOnAt + 1 == kMusicAt &&
                  kMessageSpeedAt + 1 == kSoundOnAt);
    return w.take();
}
}  // namespace

std::vector<uint8_t> Cfg_EncodeRecord() { return EncodeWithFlags(gFlags.load()); }

// A fresh record carries kConfigStartFlags instead of the live flag word.
std::vector<uint8_t> Cfg_EncodeStartRecord() { return EncodeWithFlags(kConfigStartFlags); }

void Cfg_ApplyRecord(const std::vector<uint8_t>& bytes) {
    // A short file only replaces the fields it holds whole.
    if (bytes.size() < kScrollSpeedAt) return;
    Reader r(bytes);
    ApplyFlags(r);
    ApplySpeeds(r);
    ApplyVolumes(r);
}

void Cfg_LoadConfig() {
    std::optional<std::vector<uint8_t>> bytes = File_ReadWhole(kConfigPath);
    if (bytes) Cfg_ApplyRecord(*bytes);
}

// Gives 0 on success and -1 on failure.
int Cfg_SaveConfig() { return File_Write(kConfigPath, Cfg_EncodeRecord()) ? 0 : -1; }
