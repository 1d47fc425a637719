#pragma once
// Animation banks (".AnB"): trees of nodes over the frames of one sprite bank. An animation is a
// ring of frames, a frame a set of parts, a part one sprite frame drawn at an offset. Loaded banks
// sit in one global ring so that a node pointer can be traced back to its bank when saving.
#include <cstdint>
#include <list>
#include <span>
#include <string_view>
#include <vector>

struct SpriteBank;
struct SpriteFrame;

// Node flags.
constexpr uint16_t ANIM_RANDOM = 0x1;  // ticks is a maximum: rand() mod ticks + 1 on every use
constexpr uint16_t ANIM_LOOP = 0x2;
constexpr uint16_t ANIM_BOUNCE = 0x4;
constexpr uint16_t ANIM_FROM_END = 0x8;     // start at the last frame, running backwards
constexpr uint16_t ANIM_OLD_LAYOUT = 0x10;  // set on every node read from an "AB00" file
constexpr uint16_t ANIM_KIND_MASK = 0x380;
constexpr uint16_t ANIM_KIND_LIST = 0x0;
constexpr uint16_t ANIM_KIND_GROUP = 0x80;
constexpr uint16_t ANIM_KIND_LEAF = 0x100;
constexpr uint16_t ANIM_UNRESOLVED = 0x400;  // the leaf still holds entry and frame indices
constexpr uint16_t ANIM_FLIP_MASK = 0x1800;  // the part's SpriteFlip, bits 11-12
constexpr uint16_t ANIM_BLENDED = 0x2000;    // drawn translucent when a blend table is given
constexpr int kAnimFlipShift = 11;

constexpr size_t kAnimNodeSize = 40;
constexpr size_t kAnimHeaderSize = 12;

// One node of a bank. In the file the links are byte offsets into the node array; here they point
// into the bank's node vector, which never changes size after reading.
struct AnimNode {
    AnimNode* next = nullptr;  // siblings form a ring
    AnimNode* prev = nullptr;
    uint32_t thirdLink = 0;          // carried as stored; the engine does not follow it
    AnimNode* firstChild = nullptr;  // when childCount > 0; children are consecutive in the array
    // A node without children stores a u32 here; in a leaf it names a sprite entry and frame.
    uint16_t entryIndex = 0;
    uint16_t frameIndex = 0;
    const SpriteFrame* sprite = nullptr;  // a resolved leaf's frame
    int32_t childCount = 0;
    int32_t ticks = 0;  // a frame's duration, or an animation's tick multiplier
    uint16_t flags = 0;
    uint16_t unused = 0;
    int32_t tag = 0;
    int32_t x = 0;
    int32_t y = 0;
};

struct AnimBank {
    std::vector<AnimNode> nodes;
    int32_t animCount = 0;  // the first animCount nodes are the animations
};

// The ring of loaded banks, oldest first.
extern std::list<AnimBank> gAnimBanks;

enum AnimFileMagic { ANIM_MAGIC_AB00, ANIM_MAGIC_AB01 };

// One row of a screen's static bank table; a row with a null slot ends the table. A row's index is
// how a saved game names its bank.
struct AnimBankSpec {
    AnimBank** slot = nullptr;
    const char* path = nullptr;
    SpriteBank** sprites = nullptr;
};

inline uint16_t Anim_Kind(const AnimNode& node) { return node.flags & ANIM_KIND_MASK; }

// Reads the file and its bank; null when the file cannot be read or is refused.
AnimBank* Anim_LoadBank(std::string_view path, SpriteBank* sprites);
// Reads a bank from the bytes of a file and links it into the ring. An unknown magic gives an empty
// bank; a file whose counts, links or size do not hold together is refused (null).
AnimBank* Anim_ReadBank(std::span<const uint8_t> file, SpriteBank* sprites);
// The bytes of a ".AnB" file holding the bank.
std::vector<uint8_t> Anim_WriteBank(const AnimBank& bank, AnimFileMagic magic);
// Resolves the sprite references of the leaves below a node; false for a leaf that cannot be
// resolved (or is already resolved) and for a node of another kind.
bool Anim_ResolveNode(AnimNode* node, SpriteBank* sprites);

AnimBank* Anim_NewBank();
void Anim_FreeBank(AnimBank* bank);
void Anim_FreeBankRef(AnimBank** bank);
void Anim_FreeAllBanks();
// The bank whose node array holds the address, or null.
AnimBank* Anim_FindBank(const void* pointer);

// Loads every row's bank into its slot; the number of rows that failed.
int Anim_LoadBankTable(std::span<const AnimBankSpec> rows);
void Anim_FreeBankTable(std::span<const AnimBankSpec> rows);
int Anim_BankTableIndex(std::span<const AnimBankSpec> rows, const AnimBank* bank);
AnimBank* Anim_BankTableEntry(std::span<const AnimBankSpec> rows, int index);
