/*
 * Turns the advisor's slots and queue into the fixed 460-byte saved-game block and back. Saving
 * reads the globals under gAdvisorLock and writes each slot pointer as a slot index, with the clip
 * and owner words as 0. Reading goes through ReadBlock, which checks the size and every index
 * range, and then QueueHoldsTogether, which walks the queue. Only a block that passes both reaches
 * Apply, which writes the globals. Restoring then puts any clip that was playing back at the front
 * of the queue.
 */
#include "engine/video/advisor_save.h"

#include <algorithm>
#include <optional>

#include "engine/core/debug_link.h"
#include "engine/core/wire.h"
#include "engine/video/advisor.h"

namespace {
// Bytes per slot as written: two 4-byte links, the 30-byte path, flags, index, two zero words and
// maxDistance, so 4+4+30+1+1+4+4+4 = 52.
constexpr size_t kSlotSize = 52;
// The slot index that stands for a null link, both in the file and in memory.
constexpr int32_t kNone = -1;

struct SavedSlot {
    int32_t next = kNone;
    int32_t prev = kNone;
    std::array<char, kAdvisorPathSize> path{};
    uint8_t flags = 0;
    uint32_t maxDistance = 0;
};

struct SavedBlock {
    std::array<SavedSlot, kAdvisorSlotCount> slots;
    int32_t head = kNone;
    int32_t playing = kNone;
    std::array<char, kAdvisorPathSize> lastPath{};
    uint8_t nextSlot = 0;
};

// Pointer difference from the first slot, so &gAdvisorSlots[3] gives 3 and null gives -1.
int32_t IndexOf(const AdvisorClipSlot* slot) {
    return slot ? static_cast<int32_t>(slot - gAdvisorSlots.data()) : kNone;
}

// The inverse of IndexOf. Callers pass only -1..7, which ValidIndex has already checked.
AdvisorClipSlot* SlotAt(int32_t index) { return index == kNone ? nullptr : &gAdvisorSlots[static_cast<size_t>(index)]; }

void WritePath(Writer& out, const std::array<char, kAdvisorPathSize>& path) {
    out.bytes({reinterpret_cast<const uint8_t*>(path.data()), path.size()});
}

// The path as read, its last byte forced to NUL so that it always ends inside the field.
std::array<char, kAdvisorPathSize> ReadPath(Reader& in) {
    std::array<char, kAdvisorPathSize> path{};
    in.bytes({reinterpret_cast<uint8_t*>(path.data()), path.size()});
    path.back() = 0;
    return path;
}

// -1 counts as valid because it means no slot.
bool ValidIndex(int32_t index) { return index >= kNone && index < kAdvisorSlotCount; }

std::optional<SavedBlock> ReadBlock(std::span<const uint8_t> bytes) {
    if (bytes.size() != kAdvisorBlockSize) return std::nullopt;
    Reader in(bytes);
    SavedBlock block;
    for (SavedSlot& slot : block.slots) {
        size_t start = in.position();
        slot.next = in.i32();
        slot.prev = in.i32();
        slot.path = ReadPath(in);
        slot.flags = in.u8();
        in.skip(9);  // slot index, clip and owner words: meaningless in a file
        slot.maxDistance = in.u32();
        // Comparing the bytes consumed with 52 catches a read layout that drifts from the one
        // Advisor_SaveBlock writes.
        if (!ValidIndex(slot.next) || !ValidIndex(slot.prev) || in.position() - start != kSlotSize) return std::nullopt;
    }
    block.head = in.i32();
    block.playing = in.i32();
    in.skip(4);
    block.lastPath = ReadPath(in);
    in.skip(1);
    block.nextSlot = in.u8();
    // nextSlot is where the free-slot search starts, so it must name a real slot, 0..7.
    if (!in.ok() || !ValidIndex(block.head) || !ValidIndex(block.playing) || block.nextSlot >= kAdvisorSlotCount)
        return std::nullopt;
    return block;
}

// The queue must be a chain of slots in use, each named once, whose back links match, and must
// not hold the playing slot: anything else would loop or hand out a queued slot again.
bool QueueHoldsTogether(const SavedBlock& block) {
    std::array<bool, kAdvisorSlotCount> seen{};
    int32_t prev = kNone;
    // The seen check guarantees the walk ends: there are only eight slots, so a ninth step must
    // revisit one and return false.
    for (int32_t at = block.head; at != kNone; at = block.slots[static_cast<size_t>(at)].next) {
        const SavedSlot& slot = block.slots[static_cast<size_t>(at)];
        if (seen[static_cast<size_t>(at)] || slot.prev != prev || !(slot.flags & ADVISOR_IN_USE) || at == block.playing)
            return false;
        seen[static_cast<size_t>(at)] = true;
        prev = at;
    }
    return true;
}

void Apply(const SavedBlock& block) {
    // Marks the slots reachable from the head. Only those keep their saved links; every other slot
    // gets null links.
    std::array<bool, kAdvisorSlotCount> queued{};
    for (int32_t at = block.head; at != kNone; at = block.slots[static_cast<size_t>(at)].next)
        queued[static_cast<size_t>(at)] = true;
    for (size_t i = 0; i < gAdvisorSlots.size(); ++i) {
        const SavedSlot& saved = block.slots[i];
        AdvisorClipSlot& slot = gAdvisorSlots[i];
        slot.next = queued[i] ? SlotAt(saved.next) : nullptr;
        slot.prev = queued[i] ? SlotAt(saved.prev) : nullptr;
        slot.path = saved.path;
        slot.flags = saved.flags;
        slot.maxDistance = saved.maxDistance;
    }
    // gAdvisorPlaying is not set here, because Advisor_RestoreBlock requests the playing clip
    // again instead.
    gAdvisorQueue = SlotAt(block.head);
    gAdvisorLastPath = block.lastPath;
    gAdvisorNextSlot = block.nextSlot;
}
}  // namespace

std::array<uint8_t, kAdvisorBlockSize> Advisor_SaveBlock() {
    Writer out;
    {
        // The lock is held while every slot and global is read, so the block records one
        // consistent moment. The copy into the array happens after the lock is released.
        LockGuard lock(gAdvisorLock);
        for (const AdvisorClipSlot& slot : gAdvisorSlots) {
            out.i32(IndexOf(slot.next));
            out.i32(IndexOf(slot.prev));
            WritePath(out, slot.path);
            out.u8(slot.flags);
            out.u8(slot.index);
            // Clip and owner pointers mean nothing in another run, so both are written as 0.
            out.u32(0);
            out.u32(0);
            out.u32(slot.maxDistance);
        }
        out.i32(IndexOf(gAdvisorQueue));
        out.i32(IndexOf(gAdvisorPlaying));
        out.zeros(4);
        WritePath(out, gAdvisorLastPath);
        out.zeros(1);
        out.u8(gAdvisorNextSlot);
    }
    std::array<uint8_t, kAdvisorBlockSize> block{};
    // The writes above come to exactly 460 bytes, the size of the array.
    std::copy(out.data().begin(), out.data().end(), block.begin());
    return block;
}

bool Advisor_CheckBlock(std::span<const uint8_t> bytes) {
    // Only the given bytes are read, so no lock is needed and nothing changes.
    std::optional<SavedBlock> block = ReadBlock(bytes);
    return block && QueueHoldsTogether(*block);
}

bool Advisor_RestoreBlock(std::span<const uint8_t> bytes) {
    // The lock is held across the reset, the apply and the re-request, so the display thread never
    // sees a half-restored queue. gAdvisorLock is recursive, so Advisor_RequestClip can take it
    // again.
    LockGuard lock(gAdvisorLock);
    // The reset runs before the read, so a rejected block leaves every slot free.
    Advisor_ResetSlots(true);
    std::optional<SavedBlock> block = ReadBlock(bytes);
    if (!block || !QueueHoldsTogether(*block)) {
        Debug_Print("Advisor block: slot links out of range or broken; the advisor starts empty.\n");
        return false;
    }
    Apply(*block);
    if (block->playing == kNone) return true;
    // The clip that was playing starts again from its beginning, ahead of the queue.
    AdvisorClipSlot& replay = gAdvisorSlots[static_cast<size_t>(block->playing)];
    // Clearing the in-use flag gives the slot back to the pool, so the request below may take this
    // same slot.
    replay.flags = static_cast<uint8_t>(replay.flags & ~ADVISOR_IN_USE);
    // The path is copied first, because the request may hand this slot out again and write over
    // its path.
    std::array<char, kAdvisorPathSize> path = replay.path;
    // The clip goes to the front with the caller mark and no owner, so no distance check can skip
    // it. The request can still be dropped, for example when the same path is already queued; true
    // is returned either way.
    Advisor_RequestClip(path.data(), true, true, nullptr, 0);
    return true;
}
