/*
 * Keeps the names of deposed governors in a fixed ring inside the campaign state. Recording
 * overwrites the slot at the ring index and moves the index on, so once every slot is used the
 * oldest name goes first. A lookup compares against every slot. Clearing zeroes all slots and puts
 * the index back at the start.
 */
#include "economy/deposed_governors.h"

#include <algorithm>
#include <cstring>

namespace {
// A saved ring index is read as it stands: any value names a slot.
int NextSlot() {
    // C++ keeps the sign of the left operand in %, so a negative saved index is folded back into
    // range: -3 gives -3 % 64 = -3, then 61; 130 gives 2.
    const int next = gCampaign.deposedNext % kDeposedGovernorSlots;
    return next < 0 ? next + kDeposedGovernorSlots : next;
}

// A name that fills the whole slot has no terminating zero, so strnlen stops at the slot's size.
std::string_view SlotName(const char (&slot)[sizeof gCampaign.deposedGovernors[0]]) {
    return {slot, strnlen(slot, sizeof slot)};
}
}  // namespace

void Gov_RecordDeposed(std::string_view name) {
    const int next = NextSlot();
    char(&slot)[sizeof gCampaign.deposedGovernors[0]] = gCampaign.deposedGovernors[next];
    // At most size - 1 bytes are copied after the slot is zeroed, so a stored name always ends in
    // a zero byte.
    const size_t length = std::min(name.size(), sizeof slot - 1);
    std::memset(slot, 0, sizeof slot);
    std::memcpy(slot, name.data(), length);
    gCampaign.deposedNext = (next + 1) % kDeposedGovernorSlots;
}

bool GovTalk_IsDeposedGovernor(std::string_view name) {
    return std::any_of(std::begin(gCampaign.deposedGovernors), std::end(gCampaign.deposedGovernors),
                       [name](const auto& slot) { return SlotName(slot) == name; });
}

void Gov_ClearDeposed() {
    std::memset(gCampaign.deposedGovernors, 0, sizeof gCampaign.deposedGovernors);
    gCampaign.deposedNext = 0;
}
