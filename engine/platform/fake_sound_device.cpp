/*
 * Each buffer holds a shared_ptr to the same FakeDeviceShared as its device, so it can still lock
 * and unregister itself after the device is gone. Buffers add themselves to the live list when
 * built and remove themselves when destroyed. The failure counters are used up one at a time by
 * buffer creation, Duplicate and Play. A duplicate shares its source's byte vector, so bytes
 * written to either show in both. gCurrent tracks the last device opened through
 * FakeSoundDevice_Open.
 */
#include "engine/platform/fake_sound_device.h"

#include <algorithm>
#include <atomic>

struct FakeDeviceShared {
    // It must be recursive because CreateSample, CreateStream and Duplicate hold it while the
    // FakeSoundBuffer constructor locks it again on the same thread.
    std::recursive_mutex mutex;
    std::vector<FakeSoundBuffer*> live;
    int failCreates = 0;
    int busyDuplicates = 0;
    int failPlays = 0;
};

namespace {
std::atomic<FakeSoundDevice*> gCurrent{nullptr};

using Guard = std::lock_guard<std::recursive_mutex>;

// Takes one failure from a counter; true when one was waiting.
bool TakeFailure(int& count) {
    // A count of zero or less means no failure is waiting. For example, FailCreates(2) makes the
    // next two creations fail, and the third one succeeds.
    if (count <= 0) return false;
    --count;
    return true;
}
}  // namespace

FakeSoundBuffer::FakeSoundBuffer(std::shared_ptr<FakeDeviceShared> shared, const WaveFormat& format,
                                 std::shared_ptr<std::vector<uint8_t>> data, bool stream, bool duplicate)
    : shared_(std::move(shared)), format_(format), data_(std::move(data)), stream_(stream), duplicate_(duplicate) {
    Guard g(shared_->mutex);
    shared_->live.push_back(this);
}

FakeSoundBuffer::~FakeSoundBuffer() {
    Guard g(shared_->mutex);
    std::erase(shared_->live, this);
}

uint32_t FakeSoundBuffer::Size() const { return static_cast<uint32_t>(data_->size()); }

bool FakeSoundBuffer::Write(uint32_t offset, std::span<const uint8_t> bytes) {
    Guard g(shared_->mutex);
    // The check is written as a subtraction so that offset plus size cannot overflow. With a
    // 100-byte buffer, 20 bytes at offset 90 fail because 20 is more than 10.
    if (offset > data_->size() || bytes.size() > data_->size() - offset) return false;
    // A stream accepts a write of the whole buffer, or a write of a quarter of it at a quarter
    // boundary. With 4000 bytes, that means 1000 bytes at offset 0, 1000, 2000 or 3000.
    if (stream_ && !(offset == 0 && bytes.size() == data_->size()) &&
        (bytes.size() != data_->size() / 4 || offset % bytes.size() != 0))
        return false;
    std::copy(bytes.begin(), bytes.end(), data_->begin() + offset);
    // Only accepted writes are recorded.
    writes_.push_back({offset, static_cast<uint32_t>(bytes.size())});
    return true;
}

bool FakeSoundBuffer::Play(bool loop) {
    Guard g(shared_->mutex);
    // A failed play leaves playing_, loop_ and the play count unchanged.
    if (TakeFailure(shared_->failPlays)) return false;
    playing_ = true;
    loop_ = loop;
    ++plays_;
    return true;
}

bool FakeSoundBuffer::Stop() {
    Guard g(shared_->mutex);
    playing_ = false;
    return true;
}

bool FakeSoundBuffer::SetPosition(uint32_t offset) {
    Guard g(shared_->mutex);
    // Taking the max with 1 lets an empty buffer still accept position 0.
    if (offset >= std::max<size_t>(data_->size(), 1)) return false;
    cursor_ = offset;
    return true;
}

std::optional<uint32_t> FakeSoundBuffer::PlayCursor() {
    Guard g(shared_->mutex);
    return cursor_;
}

SoundStatus FakeSoundBuffer::Status() {
    Guard g(shared_->mutex);
    return playing_ ? SoundStatus::Playing : SoundStatus::Stopped;
}

bool FakeSoundBuffer::SetVolume(int32_t hundredthsOfDecibel) {
    Guard g(shared_->mutex);
    volume_ = hundredthsOfDecibel;
    return true;
}

bool FakeSoundBuffer::SetPan(int32_t pan) {
    Guard g(shared_->mutex);
    pan_ = pan;
    return true;
}

bool FakeSoundBuffer::SetFrequency(uint32_t hz) {
    Guard g(shared_->mutex);
    frequency_ = hz;
    return true;
}

// Unlike SetPosition, this does no range check, so a test can place the cursor anywhere.
void FakeSoundBuffer::MoveCursor(uint32_t offset) {
    Guard g(shared_->mutex);
    cursor_ = offset;
}

void FakeSoundBuffer::Finish() {
    Guard g(shared_->mutex);
    playing_ = false;
    cursor_ = 0;
}

std::vector<uint8_t> FakeSoundBuffer::Contents() const {
    Guard g(shared_->mutex);
    return *data_;
}

std::vector<FakeSoundBuffer::WriteRecord> FakeSoundBuffer::Writes() const {
    Guard g(shared_->mutex);
    return writes_;
}

bool FakeSoundBuffer::Playing() const {
    Guard g(shared_->mutex);
    return playing_;
}

bool FakeSoundBuffer::Looping() const {
    Guard g(shared_->mutex);
    return loop_;
}

uint32_t FakeSoundBuffer::Cursor() const {
    Guard g(shared_->mutex);
    return cursor_;
}

int32_t FakeSoundBuffer::Volume() const {
    Guard g(shared_->mutex);
    return volume_;
}

int32_t FakeSoundBuffer::Pan() const {
    Guard g(shared_->mutex);
    return pan_;
}

uint32_t FakeSoundBuffer::Frequency() const {
    Guard g(shared_->mutex);
    return frequency_;
}

uint32_t FakeSoundBuffer::PlayCount() const {
    Guard g(shared_->mutex);
    return plays_;
}

FakeSoundDevice::FakeSoundDevice() : shared_(std::make_shared<FakeDeviceShared>()) {}

FakeSoundDevice::~FakeSoundDevice() {
    // The exchange clears gCurrent only while it still points at this device, so destroying an
    // older device leaves a newer one current.
    FakeSoundDevice* self = this;
    gCurrent.compare_exchange_strong(self, nullptr);
}

std::unique_ptr<SoundBuffer> FakeSoundDevice::CreateSample(const WaveFormat& format, uint32_t size) {
    Guard g(shared_->mutex);
    if (TakeFailure(shared_->failCreates)) return nullptr;
    auto data = std::make_shared<std::vector<uint8_t>>(size);
    // The new buffer's bytes start as size zeros.
    return std::make_unique<FakeSoundBuffer>(shared_, format, std::move(data), false, false);
}

std::unique_ptr<SoundBuffer> FakeSoundDevice::CreateStream(const WaveFormat& format, uint32_t size) {
    Guard g(shared_->mutex);
    if (TakeFailure(shared_->failCreates)) return nullptr;
    auto data = std::make_shared<std::vector<uint8_t>>(size);
    return std::make_unique<FakeSoundBuffer>(shared_, format, std::move(data), true, false);
}

std::unique_ptr<SoundBuffer> FakeSoundDevice::Duplicate(SoundBuffer& source, DuplicateResult* result) {
    Guard g(shared_->mutex);
    // A source that is not a FakeSoundBuffer, or that is a stream, gives Failed. Busy is counted
    // only for samples that could otherwise be duplicated.
    auto* fake = dynamic_cast<FakeSoundBuffer*>(&source);
    DuplicateResult outcome = DuplicateResult::Done;
    if (!fake || fake->IsStream())
        outcome = DuplicateResult::Failed;
    else if (TakeFailure(shared_->busyDuplicates))
        outcome = DuplicateResult::Busy;
    if (result) *result = outcome;
    if (outcome != DuplicateResult::Done) return nullptr;
    // The copy shares the source's bytes, but its cursor, volume, pan and play state start fresh.
    return std::make_unique<FakeSoundBuffer>(shared_, fake->Format(), fake->Data(), false, true);
}

std::vector<FakeSoundBuffer*> FakeSoundDevice::Buffers() const {
    Guard g(shared_->mutex);
    return shared_->live;
}

FakeSoundBuffer* FakeSoundDevice::Newest() const {
    Guard g(shared_->mutex);
    return shared_->live.empty() ? nullptr : shared_->live.back();
}

void FakeSoundDevice::FailCreates(int count) {
    Guard g(shared_->mutex);
    // The call replaces the count that is waiting rather than adding to it.
    shared_->failCreates = count;
}

void FakeSoundDevice::BusyDuplicates(int count) {
    Guard g(shared_->mutex);
    shared_->busyDuplicates = count;
}

void FakeSoundDevice::FailPlays(int count) {
    Guard g(shared_->mutex);
    shared_->failPlays = count;
}

FakeSoundDevice* FakeSoundDevice_Current() { return gCurrent.load(); }

std::unique_ptr<SoundDevice> FakeSoundDevice_Open() {
    auto device = std::make_unique<FakeSoundDevice>();
    // The device is marked current before the caller takes ownership of it.
    gCurrent.store(device.get());
    return device;
}
