/*
 * Holds the device, the streamed voices and the cached samples in one SoundManager reached through
 * gSoundManager. Snd_Open opens the device and starts a thread that, every kRefillPeriodMs, takes
 * the manager's lock and tops up each playing stream's ring. A stream's ring is filled whole at
 * the start. After that, each time the play cursor leaves the current quarter, that quarter is
 * rewritten with the next data or with silence. Samples are read whole into one device buffer and
 * can be copied through the device. Pause and resume share the paused flag with the thread, which
 * skips refills while it is set.
 */
#include "engine/audio/sound_manager.h"

#include <algorithm>
#include <cstdint>

#include "engine/audio/wav_file.h"
#include "engine/core/debug_link.h"
#include "engine/files/file_library.h"
#include "engine/platform/clock.h"

std::unique_ptr<SoundManager> gSoundManager;
int32_t gNextStreamId = 0;
uint16_t gNextSampleId = 1;

namespace {
// Every cached sample is played as this, whatever its file says.
constexpr WaveFormat kSampleFormat{1, 22050, 16};
// How long Snd_DuplicateSample waits before its second try when the device answers Busy.
constexpr uint32_t kBusyRetryMs = 1000;

SoundManager* Manager() { return gSoundManager.get(); }

// Stream calls need the enabled mark; most sample calls need only the manager.
bool Enabled() { return Manager() && Manager()->enabled; }

// Both finders scan in creation order, and every caller here holds the lock while using them.
StreamedVoice* FindVoice(int32_t id) {
    for (auto& voice : Manager()->voices)
        if (voice->id == id) return voice.get();
    return nullptr;
}

CachedSample* FindSample(uint16_t id) {
    for (auto& sample : Manager()->samples)
        if (sample->id == id) return sample.get();
    return nullptr;
}

// Ids go round in order; one still in use is skipped, so that a new id never names an old sound.
int32_t NewStreamId() {
    // At most one full round of the 30000 ids is tried. Id 29999 is followed by 0, and -1 means
    // every id is in use.
    for (int32_t tries = 0; tries < kStreamIdCount; ++tries) {
        int32_t id = gNextStreamId;
        gNextStreamId = id >= kStreamIdCount - 1 ? 0 : id + 1;
        if (!FindVoice(id)) return id;
    }
    return -1;
}

uint16_t NewSampleId() {
    // Sample ids run from 1 to 65534, and 0 means failure. A zero or out-of-range next id is reset
    // to 1 and that try is spent; after 65534 comes 1.
    for (uint32_t tries = 0; tries < kLastSampleId; ++tries) {
        uint16_t id = gNextSampleId;
        gNextSampleId = id >= kLastSampleId || id == 0 ? 1 : static_cast<uint16_t>(id + 1);
        if (id != 0 && id <= kLastSampleId && !FindSample(id)) return id;
    }
    return 0;
}

// Reads up to out.size() bytes; what the file no longer holds stays as it was.
void ReadSome(std::ifstream& file, std::span<uint8_t> out) {
    file.read(reinterpret_cast<char*>(out.data()), static_cast<std::streamsize>(out.size()));
    // A short read sets eof and fail; clearing them keeps later seeks and reads working.
    file.clear();
}

void SeekToData(StreamedVoice& voice) {
    voice.file.clear();
    voice.file.seekg(voice.dataStart);
}

// Fills a part of the ring with data from the read position. A looping voice wraps to the start
// of its data as often as the part needs, so a short sound repeats seamlessly.
void FillWithData(StreamedVoice& voice, std::span<uint8_t> part, uint32_t newQuarter) {
    uint32_t remaining = voice.dataSize - voice.readPosition;
    if (remaining >= part.size()) {
        ReadSome(voice.file, part);
        voice.readPosition += static_cast<uint32_t>(part.size());
        return;
    }
    ReadSome(voice.file, part.first(remaining));
    SeekToData(voice);
    voice.readPosition = 0;
    // A one-shot voice leaves the rest of the part as silence, which it was filled with. It
    // records the quarter at which Snd_RefillStream will end it.
    if (!voice.loop) {
        voice.endQuarter = static_cast<uint8_t>(newQuarter);
        return;
    }
    // Example: dataSize 10000, 3000 bytes left, a 32768-byte part. The part takes the 3000 bytes,
    // then two whole passes of 10000 (each followed by a rewind), then 9768 bytes, leaving
    // readPosition at 9768.
    size_t filled = remaining;
    while (filled < part.size()) {
        uint32_t count = static_cast<uint32_t>(std::min<size_t>(part.size() - filled, voice.dataSize));
        ReadSome(voice.file, part.subspan(filled, count));
        filled += count;
        voice.readPosition = count;
        if (count == voice.dataSize) {
            SeekToData(voice);
            voice.readPosition = 0;
        }
    }
}

// The voice met its end: it stays listed, stopped and rewound, until its owner stops it.
void EndVoice(StreamedVoice& voice) {
    // Clearing playing keeps refills away from the voice, and the stopped buffer makes
    // Snd_IsStreamPlaying false.
    voice.playing = false;
    voice.readPosition = 0;
    voice.currentQuarter = 0;
    voice.endQuarter = kNoEndQuarter;
    voice.buffer->Stop();
    voice.buffer->SetPosition(0);
}

void RefillAll(SoundManager& manager) {
    LockGuard guard(manager.lock);
    // While paused the rings are left alone, so resumed streams go on from where they stopped.
    if (manager.paused) return;
    for (auto& voice : manager.voices)
        if (voice->playing) Snd_RefillStream(*voice, false);
}

void RefillThread(SoundManager* manager) {
    while (!manager->stopRequested.load()) {
        RefillAll(*manager);
        std::unique_lock lock(manager->wakeMutex);
        // The predicate lets a stop request end the wait at once instead of after the full period.
        manager->wake.wait_for(lock, std::chrono::milliseconds(kRefillPeriodMs),
                               [manager] { return manager->stopRequested.load(); });
    }
}

void StopRefillThread(SoundManager& manager) {
    {
        // The flag is set under the wake mutex, so the thread either sees it before waiting or
        // gets the notification. Otherwise the notify could fall between its check and its wait.
        std::lock_guard lock(manager.wakeMutex);
        manager.stopRequested.store(true);
    }
    manager.wake.notify_all();
    // The thread is not joinable when it never started or was already joined, so a second call
    // does nothing. This covers the destructor running after Snd_Close.
    if (manager.refillThread.joinable()) manager.refillThread.join();
}

std::optional<std::vector<uint8_t>> ReadSampleData(std::string_view path) {
    std::optional<std::ifstream> file = File_OpenRead(path);
    if (!file) return std::nullopt;
    // Without the .wav extension the whole file is the data. Files past 32-bit size are refused,
    // because sample sizes are kept in 32 bits.
    if (!Wav_IsWavPath(path)) {
        std::optional<uint64_t> size = File_Size(*file);
        if (!size || *size > 0xFFFFFFFFu) return std::nullopt;
        std::vector<uint8_t> data(static_cast<size_t>(*size));
        ReadSome(*file, data);
        return data;
    }
    std::optional<WavInfo> info = Wav_ReadInfo(*file, path);
    if (!info) return std::nullopt;
    // Only the data chunk is cached; the file's format is dropped, because every sample plays as
    // kSampleFormat.
    std::vector<uint8_t> data(info->dataSize);
    file->clear();
    file->seekg(info->dataStart);
    ReadSome(*file, data);
    return data;
}

std::unique_ptr<SoundBuffer> TryDuplicate(uint16_t id, DuplicateResult* result) {
    LockGuard guard(Manager()->lock);
    CachedSample* source = FindSample(id);
    *result = DuplicateResult::Failed;
    // A copy or a PCM sample has no file name, so it is refused here.
    if (!source || source->fileName.empty()) return nullptr;
    return Manager()->device->Duplicate(*source->buffer, result);
}
}  // namespace

SoundManager::~SoundManager() {
    // The thread is stopped before the lists go, since it walks them.
    StopRefillThread(*this);
    voices.clear();
    samples.clear();
}

std::unique_ptr<SoundManager> Snd_Create() { return std::make_unique<SoundManager>(); }

bool Snd_SetEnabled(bool enable) {
    if (!Manager()) return false;
    // Disabling keeps the device open; only Snd_Close closes it.
    if (enable && !Snd_Open()) return false;
    Manager()->enabled = enable;
    return true;
}

bool Snd_Open() {
    SoundManager* manager = Manager();
    if (!manager) return false;
    if (manager->device) return true;
    manager->device = Sys_OpenSoundDevice();
    if (!manager->device) return false;
    // The flag starts true and a close leaves it true; without this reset the new thread would
    // exit at once.
    manager->stopRequested.store(false);
    manager->refillThread = std::thread(RefillThread, manager);
    return true;
}

void Snd_Close() {
    SoundManager* manager = Manager();
    if (!manager) return;
    // The thread is joined before the lock is taken. The thread takes the same lock on each pass,
    // so joining while holding it could wait forever. Joining first also keeps the thread off
    // voices that are about to be freed.
    StopRefillThread(*manager);
    LockGuard guard(manager->lock);
    for (auto& voice : manager->voices) voice->buffer->Stop();
    manager->voices.clear();
    manager->samples.clear();
    manager->device.reset();
    manager->enabled = false;
}

SoundDevice* Snd_GetDevice() { return Manager() ? Manager()->device.get() : nullptr; }

bool Snd_ApplyParams(SoundBuffer& buffer, uint32_t selector, const SoundParams& params) {
    bool ok = true;
    // Each requested setting is tried even after one fails, because the call comes before the &&
    // ok. A negative frequency is sent as 0.
    if (selector & SND_FREQUENCY) ok = buffer.SetFrequency(static_cast<uint32_t>(std::max(params.frequency, 0))) && ok;
    if (selector & SND_PAN) ok = buffer.SetPan(params.pan) && ok;
    if (selector & SND_VOLUME) ok = buffer.SetVolume(params.volume) && ok;
    return ok;
}

bool Snd_PlayStream(std::string_view path, int32_t* outId, uint32_t selector, const SoundParams* params) {
    if (!Enabled()) return false;
    auto voice = std::make_unique<StreamedVoice>();
    // The file is opened and parsed before the lock, so its reads do not hold up the refill
    // thread.
    std::optional<std::ifstream> file = File_OpenRead(path);
    if (!file) return false;
    std::optional<WavInfo> info = Wav_ReadInfo(*file, path);
    if (!info || info->dataSize == 0) return false;
    if (!info->format) {
        Debug_Printf("Sound file %.*s refused: not 8- or 16-bit PCM of one or two channels.\n",
                     static_cast<int>(path.size()), path.data());
        return false;
    }
    voice->file = std::move(*file);
    voice->dataStart = info->dataStart;
    voice->dataSize = info->dataSize;
    voice->loop = (selector & SND_LOOP) != 0;
    // 8-bit PCM is unsigned, so its silence is 0x80; 16-bit silence is 0.
    voice->silence = info->format->bitsPerSample == 8 ? 0x80 : 0;

    SoundManager* manager = Manager();
    LockGuard guard(manager->lock);
    voice->buffer = manager->device->CreateStream(*info->format, kStreamBufferSize);
    if (!voice->buffer) return false;
    if (params) Snd_ApplyParams(*voice->buffer, selector, *params);
    SeekToData(*voice);
    // The whole ring is filled before play starts, so playback begins with all four quarters
    // written.
    Snd_RefillStream(*voice, true);
    // The id is taken under the lock, before the voice is listed. On any failure the unlisted
    // voice, its buffer and its file are dropped.
    voice->id = NewStreamId();
    if (voice->id < 0 || !voice->buffer->Play(true)) return false;
    voice->playing = true;
    if (outId) *outId = voice->id;
    manager->voices.push_back(std::move(voice));
    return true;
}

bool Snd_StopStream(int32_t id) {
    if (!Enabled()) return false;
    SoundManager* manager = Manager();
    LockGuard guard(manager->lock);
    auto found = std::find_if(manager->voices.begin(), manager->voices.end(),
                              [id](const auto& voice) { return voice->id == id; });
    if (found == manager->voices.end()) return false;
    (*found)->buffer->Stop();
    // Erasing destroys the voice together with its buffer and file.
    manager->voices.erase(found);
    return true;
}

bool Snd_SetStreamParams(int32_t id, uint32_t selector, const SoundParams& params) {
    if (!Enabled()) return false;
    LockGuard guard(Manager()->lock);
    StreamedVoice* voice = FindVoice(id);
    return voice && Snd_ApplyParams(*voice->buffer, selector, params);
}

bool Snd_IsStreamPlaying(int32_t id) {
    if (!Enabled()) return false;
    LockGuard guard(Manager()->lock);
    StreamedVoice* voice = FindVoice(id);
    return voice && voice->buffer->Status() == SoundStatus::Playing;
}

void Snd_RefillStream(StreamedVoice& voice, bool initial) {
    uint32_t offset = 0;
    uint32_t length = kStreamBufferSize;
    if (!initial) {
        std::optional<uint32_t> cursor = voice.buffer->PlayCursor();
        if (!cursor) return;
        uint32_t start = voice.currentQuarter * kStreamQuarterSize;
        if (*cursor >= start && *cursor < start + kStreamQuarterSize) return;  // still playing it
        // The quarter just played is rewritten, and the next one becomes current. With
        // currentQuarter 2 and the cursor at 100000 (in quarter 3), quarter 2 at byte 65536 is
        // refilled and currentQuarter becomes 3.
        offset = start;
        length = kStreamQuarterSize;
        voice.currentQuarter = (voice.currentQuarter + 1) % 4;
        // When the data ran out, endQuarter was set to the quarter then current, and later refills
        // write only silence. The voice ends when currentQuarter comes round to endQuarter again,
        // after the quarter with the last data has played. A file shorter than the ring gets
        // endQuarter 0 and ends once the cursor leaves quarter 3.
        if (voice.endQuarter == voice.currentQuarter) return EndVoice(voice);
    }
    uint32_t newQuarter = initial ? 0 : voice.currentQuarter;
    // The part starts as silence, so an ended voice, or a short read, leaves silence in the ring.
    std::vector<uint8_t> part(length, voice.silence);
    if (voice.endQuarter == kNoEndQuarter) FillWithData(voice, part, newQuarter);
    voice.buffer->Write(offset, part);
}

void Snd_RefillTick() {
    if (Manager()) RefillAll(*Manager());
}

bool Snd_CacheSample(std::string_view path, uint16_t* outId) {
    if (!Manager() || !Manager()->device) return false;
    // The file is read before the lock is taken; only the device work is done under it.
    std::optional<std::vector<uint8_t>> data = ReadSampleData(path);
    if (!data) return false;
    SoundManager* manager = Manager();
    LockGuard guard(manager->lock);
    auto sample = std::make_unique<CachedSample>();
    sample->buffer = manager->device->CreateSample(kSampleFormat, static_cast<uint32_t>(data->size()));
    sample->id = NewSampleId();
    if (!sample->buffer || sample->id == 0) return false;
    sample->fileName = std::string(path);
    sample->size = static_cast<uint32_t>(data->size());
    sample->buffer->Write(0, *data);
    if (outId) *outId = sample->id;
    manager->samples.push_back(std::move(sample));
    return true;
}

bool Snd_CacheSamplePcm(const WaveFormat& format, std::span<const uint8_t> pcm, uint16_t* outId) {
    // The fileName stays empty, so TryDuplicate will not copy this sample.
    if (!Manager() || !Manager()->device || pcm.empty() || pcm.size() > UINT32_MAX) return false;
    SoundManager* manager = Manager();
    LockGuard guard(manager->lock);
    auto sample = std::make_unique<CachedSample>();
    sample->buffer = manager->device->CreateSample(format, static_cast<uint32_t>(pcm.size()));
    sample->id = NewSampleId();
    if (!sample->buffer || sample->id == 0 || !sample->buffer->Write(0, pcm)) return false;
    sample->size = static_cast<uint32_t>(pcm.size());
    if (outId) *outId = sample->id;
    manager->samples.push_back(std::move(sample));
    return true;
}

bool Snd_DuplicateSample(uint16_t id, uint16_t* outId) {
    if (!Manager() || !Manager()->device) return false;
    DuplicateResult result = DuplicateResult::Failed;
    std::unique_ptr<SoundBuffer> copy = TryDuplicate(id, &result);
    // A second try is made whatever the first result was; only Busy waits before it.
    if (!copy) {
        // The wait is made without the lock, so that the streams go on being fed.
        if (result == DuplicateResult::Busy) Sys_Sleep(kBusyRetryMs);
        copy = TryDuplicate(id, &result);
    }
    if (!copy) return false;
    SoundManager* manager = Manager();
    LockGuard guard(manager->lock);
    auto sample = std::make_unique<CachedSample>();
    // The copy's fileName stays empty, so a copy cannot itself be copied.
    sample->size = copy->Size();
    sample->buffer = std::move(copy);
    sample->id = NewSampleId();
    // With no id left, the copy is dropped when the unique_ptr goes out of scope.
    if (sample->id == 0) return false;
    if (outId) *outId = sample->id;
    manager->samples.push_back(std::move(sample));
    return true;
}

bool Snd_FreeSample(uint16_t id) {
    SoundManager* manager = Manager();
    if (!manager) return false;
    LockGuard guard(manager->lock);
    auto found = std::find_if(manager->samples.begin(), manager->samples.end(),
                              [id](const auto& sample) { return sample->id == id; });
    if (found == manager->samples.end()) return false;
    (*found)->buffer->Stop();
    manager->samples.erase(found);
    return true;
}

bool Snd_PlaySample(uint16_t id, bool loop) {
    if (!Manager()) return false;
    LockGuard guard(Manager()->lock);
    CachedSample* sample = FindSample(id);
    if (!sample || !sample->buffer->Play(loop)) return false;
    // The loop mark is kept so that Snd_ResumeAll replays the sample the same way.
    sample->loop = loop;
    return true;
}

bool Snd_StopSample(uint16_t id) {
    if (!Manager()) return false;
    LockGuard guard(Manager()->lock);
    CachedSample* sample = FindSample(id);
    // The rewind is made only when the stop succeeded.
    return sample && sample->buffer->Stop() && sample->buffer->SetPosition(0);
}

bool Snd_SetSampleParams(uint16_t id, uint32_t selector, const SoundParams& params) {
    if (!Manager()) return false;
    LockGuard guard(Manager()->lock);
    CachedSample* sample = FindSample(id);
    return sample && Snd_ApplyParams(*sample->buffer, selector, params);
}

bool Snd_IsSamplePlaying(uint16_t id, bool* outPlaying) {
    if (!Manager()) return false;
    LockGuard guard(Manager()->lock);
    CachedSample* sample = FindSample(id);
    if (!sample) return false;
    SoundStatus status = sample->buffer->Status();
    if (status == SoundStatus::Failed) return false;
    if (outPlaying) *outPlaying = status == SoundStatus::Playing;
    return true;
}

bool Snd_PauseAll() {
    if (!Enabled()) return false;
    SoundManager* manager = Manager();
    LockGuard guard(manager->lock);
    // Streams keep their playing mark and their ring position, so Snd_ResumeAll restarts them
    // where they were.
    for (auto& voice : manager->voices)
        if (voice->playing) voice->buffer->Stop();
    manager->paused = true;
    for (auto& sample : manager->samples) {
        SoundStatus status = sample->buffer->Status();
        // A status that cannot be read ends the pass, so samples after it are left playing.
        if (status == SoundStatus::Failed) break;
        if (status != SoundStatus::Playing) continue;
        sample->buffer->Stop();
        // Rewinding here is why a resumed sample plays again from its start.
        sample->buffer->SetPosition(0);
        sample->wasPlaying = true;
    }
    return true;
}

bool Snd_ResumeAll() {
    if (!Enabled()) return false;
    SoundManager* manager = Manager();
    LockGuard guard(manager->lock);
    manager->paused = false;
    for (auto& voice : manager->voices)
        if (voice->playing) voice->buffer->Play(true);
    for (auto& sample : manager->samples) {
        if (!sample->wasPlaying) continue;
        // On a failed play the pass ends, leaving wasPlaying set on that sample and on those after
        // it, so a later resume tries them again.
        if (!sample->buffer->Play(sample->loop)) break;
        sample->wasPlaying = false;
    }
    return true;
}

SoundBuffer* Snd_StreamBuffer(int32_t id) {
    if (!Manager()) return nullptr;
    LockGuard guard(Manager()->lock);
    StreamedVoice* voice = FindVoice(id);
    // The pointer is handed out after the lock is released; it stays valid only until the id is
    // stopped or freed.
    return voice ? voice->buffer.get() : nullptr;
}

SoundBuffer* Snd_SampleBuffer(uint16_t id) {
    if (!Manager()) return nullptr;
    LockGuard guard(Manager()->lock);
    CachedSample* sample = FindSample(id);
    return sample ? sample->buffer.get() : nullptr;
}
