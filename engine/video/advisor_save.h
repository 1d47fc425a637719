#pragma once
// The advisor's block in saved games (460 bytes): the eight slots (52 bytes each: next and prev
// as slot indices or -1, the path, flags, slot index, clip and owner words written as 0, maximum
// distance), the queue head and the playing slot as slot indices or -1, 4 reserved bytes, the
// last clip's path, 1 reserved byte and the rotating slot index.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

constexpr size_t kAdvisorBlockSize = 460;

// The saved-game block: the slots, the queue head, the playing slot and the last path.
std::array<uint8_t, kAdvisorBlockSize> Advisor_SaveBlock();
// Closes any playing clip and reads the block back. A clip playing when the game was saved is
// queued again at the head, to play from its start. False, leaving every slot free, for a block
// of another size, a slot index outside -1..7 or a queue whose links do not hold together.
bool Advisor_RestoreBlock(std::span<const uint8_t> block);
// Whether Advisor_RestoreBlock would take the block; changes nothing.
bool Advisor_CheckBlock(std::span<const uint8_t> block);
