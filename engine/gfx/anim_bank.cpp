/*
 * Loads, saves and keeps track of animation banks, each an array of fixed-size linked nodes. A
 * stored node is kAnimNodeSize bytes whose links are byte offsets into the node array. ReadBank
 * checks every node with CheckNode before converting any, so ReadNode can turn offsets into
 * pointers into bank->nodes without further checks, and WriteNode turns the pointers back into
 * offsets. Banks live in gAnimBanks, a list whose elements keep their addresses while others are
 * added or removed. The table functions walk AnimBankSpec rows up to the first row without a slot.
 */
#include "engine/gfx/anim_bank.h"

#include <array>
#include <cstring>
#include <string>

#include "engine/core/debug_link.h"
#include "engine/core/wire.h"
#include "engine/files/file_library.h"

// A std::list, so adding or erasing a bank moves no other one and the AnimBank pointers callers
// hold stay valid.
std::list<AnimBank> gAnimBanks;

namespace {
// Byte offsets of the fields of a stored node.
constexpr size_t kNodeNext = 0;
constexpr size_t kNodePrev = 4;
constexpr size_t kNodeThird = 8;
// The child field is shared: a node with children stores its 32-bit first-child link here, a leaf
// stores a 16-bit entry index here and its frame index in the next two bytes.
constexpr size_t kNodeChild = 12;
constexpr size_t kNodeFrameIndex = 14;
constexpr size_t kNodeCount = 16;
constexpr size_t kNodeTicks = 20;
constexpr size_t kNodeFlags = 24;
constexpr size_t kNodeUnused = 26;
constexpr size_t kNodeTag = 28;
constexpr size_t kNodeX = 32;
constexpr size_t kNodeY = 36;
// The fields tile the record exactly, so kAnimNodeSize is 40.
static_assert(kNodeY + 4 == kAnimNodeSize);

void Diagnose(std::string_view source, const char* reason) {
    Debug_Printf("Animation bank %.*s refused: %s\n", static_cast<int>(source.size()), source.data(), reason);
}

int32_t LoadI32(const uint8_t* p) { return static_cast<int32_t>(Wire_LoadU32(p)); }

// Old-layout files number the kinds differently and leave the multipliers of lists at 0.
uint16_t ConvertOldFlags(uint16_t stored, int32_t& ticks) {
    uint16_t flags = static_cast<uint16_t>((stored & ~ANIM_KIND_MASK) | ANIM_OLD_LAYOUT);
    // When both old kind bits are set, the list bit wins.
    if (stored & 0x80) {
        flags |= ANIM_KIND_LIST;
    } else if (stored & 0x100) {
        flags |= ANIM_KIND_GROUP;
    } else {
        // The old layout has no unresolved mark: every leaf holds indices.
        return static_cast<uint16_t>(flags | ANIM_KIND_LEAF | ANIM_UNRESOLVED);
    }
    // A list or group stored with 0 ticks gets 1; a leaf keeps its ticks as stored.
    if (ticks == 0) ticks = 1;
    return flags;
}

uint16_t OldStoredFlags(const AnimNode& node) {
    uint16_t flags = static_cast<uint16_t>(node.flags & ~(ANIM_KIND_MASK | ANIM_OLD_LAYOUT));
    // Maps each kind back to its old bit; a leaf gets no kind bit and loses the unresolved mark,
    // which the old layout lacks.
    switch (Anim_Kind(node)) {
        case ANIM_KIND_LIST: return static_cast<uint16_t>(flags | 0x80);
        case ANIM_KIND_GROUP: return static_cast<uint16_t>(flags | 0x100);
        default: return static_cast<uint16_t>(flags & ~ANIM_UNRESOLVED);
    }
}

uint16_t StoredFlags(const AnimNode& node, AnimFileMagic magic) {
    if (magic == ANIM_MAGIC_AB00) return OldStoredFlags(node);
    // The file holds indices, so a leaf resolved in memory is stored unresolved.
    if (Anim_Kind(node) == ANIM_KIND_LEAF && node.sprite) return static_cast<uint16_t>(node.flags | ANIM_UNRESOLVED);
    return node.flags;
}

bool ValidLink(uint32_t link, size_t nodeCount) {
    // An offset must lie on a node boundary inside the array: with 3 nodes of 40 bytes, 80 is the
    // third node, while 44 and 120 are refused.
    return link % kAnimNodeSize == 0 && link / kAnimNodeSize < nodeCount;
}

// Null when every link of the node lies inside the array and its children fit; else the reason.
const char* CheckNode(const uint8_t* raw, size_t nodeCount) {
    // Both sibling links are checked for every node, leaf or not, because ReadNode turns both into
    // pointers unconditionally.
    if (!ValidLink(Wire_LoadU32(raw + kNodeNext), nodeCount) || !ValidLink(Wire_LoadU32(raw + kNodePrev), nodeCount))
        return "sibling link out of range";
    int32_t count = LoadI32(raw + kNodeCount);
    // The walks count children down from count - 1, which a negative count would take below the
    // lowest int.
    if (count < 0) return "negative child count";
    // A leaf's child field holds indices, not a link, so it is not checked.
    if (count == 0) return nullptr;
    uint32_t child = Wire_LoadU32(raw + kNodeChild);
    if (!ValidLink(child, nodeCount)) return "first child out of range";
    // In 64 bits, where first child + count cannot wrap.
    if (uint64_t{child / kAnimNodeSize} + static_cast<uint64_t>(count) > nodeCount)
        return "children run past the node array";
    return nullptr;
}

void ReadNode(const uint8_t* raw, AnimNode* base, bool oldLayout, AnimNode& node) {
    // Offsets are divided by the node size; CheckNode has already shown them aligned and in range.
    node.next = base + Wire_LoadU32(raw + kNodeNext) / kAnimNodeSize;
    node.prev = base + Wire_LoadU32(raw + kNodePrev) / kAnimNodeSize;
    node.thirdLink = Wire_LoadU32(raw + kNodeThird);
    node.childCount = LoadI32(raw + kNodeCount);
    // The child field is read the way CheckNode judged it: a positive count means a link,
    // otherwise two 16-bit indices.
    if (node.childCount > 0) {
        node.firstChild = base + Wire_LoadU32(raw + kNodeChild) / kAnimNodeSize;
    } else {
        node.entryIndex = Wire_LoadU16(raw + kNodeChild);
        node.frameIndex = Wire_LoadU16(raw + kNodeFrameIndex);
    }
    node.ticks = LoadI32(raw + kNodeTicks);
    uint16_t stored = Wire_LoadU16(raw + kNodeFlags);
    // New-layout flags are kept as stored; converting old ones may also change ticks.
    node.flags = oldLayout ? ConvertOldFlags(stored, node.ticks) : stored;
    node.unused = Wire_LoadU16(raw + kNodeUnused);
    node.tag = LoadI32(raw + kNodeTag);
    node.x = LoadI32(raw + kNodeX);
    node.y = LoadI32(raw + kNodeY);
}

// A null link is written as 0, which reads back as a pointer to node 0.
uint32_t LinkOffset(const AnimBank& bank, const AnimNode* node) {
    if (!node) return 0;
    // The distance in nodes times the node size: the third node gives 80.
    return static_cast<uint32_t>(static_cast<size_t>(node - bank.nodes.data()) * kAnimNodeSize);
}

void WriteNode(const AnimBank& bank, const AnimNode& node, AnimFileMagic magic, uint8_t* raw) {
    Wire_StoreU32(raw + kNodeNext, LinkOffset(bank, node.next));
    Wire_StoreU32(raw + kNodePrev, LinkOffset(bank, node.prev));
    Wire_StoreU32(raw + kNodeThird, node.thirdLink);
    if (node.childCount > 0) {
        Wire_StoreU32(raw + kNodeChild, LinkOffset(bank, node.firstChild));
    } else {
        Wire_StoreU16(raw + kNodeChild, node.entryIndex);
        Wire_StoreU16(raw + kNodeFrameIndex, node.frameIndex);
    }
    // The count is written for every node, so a leaf's 0 or negative count goes back unchanged.
    Wire_StoreU32(raw + kNodeCount, static_cast<uint32_t>(node.childCount));
    Wire_StoreU32(raw + kNodeTicks, static_cast<uint32_t>(node.ticks));
    Wire_StoreU16(raw + kNodeFlags, StoredFlags(node, magic));
    Wire_StoreU16(raw + kNodeUnused, node.unused);
    Wire_StoreU32(raw + kNodeTag, static_cast<uint32_t>(node.tag));
    Wire_StoreU32(raw + kNodeX, static_cast<uint32_t>(node.x));
    Wire_StoreU32(raw + kNodeY, static_cast<uint32_t>(node.y));
}

AnimBank* ReadBank(std::span<const uint8_t> file, SpriteBank* sprites, std::string_view source) {
    Reader reader(file);
    std::span<const uint8_t> magic = reader.take(4);
    if (!reader.ok()) return Diagnose(source, "no magic"), nullptr;
    // A file with neither magic gives a new empty bank, not null, and is not diagnosed.
    if (std::memcmp(magic.data(), "AB00", 4) != 0 && std::memcmp(magic.data(), "AB01", 4) != 0) return Anim_NewBank();
    int32_t nodeCount = reader.i32();
    int32_t animCount = reader.i32();
    if (!reader.ok()) return Diagnose(source, "header is truncated"), nullptr;
    // Both counts must be non-negative before the casts to size_t below, and animCount may not
    // exceed nodeCount.
    if (nodeCount < 0 || animCount < 0 || animCount > nodeCount)
        return Diagnose(source, "counts do not hold together"), nullptr;
    // Taking the node array through the reader refuses a short file without reading past its end.
    std::span<const uint8_t> raw = reader.take(static_cast<size_t>(nodeCount) * kAnimNodeSize);
    if (!reader.ok()) return Diagnose(source, "node array is truncated"), nullptr;
    // Every node is checked before the bank is created, so a refused file leaves nothing in
    // gAnimBanks.
    for (size_t i = 0; i < static_cast<size_t>(nodeCount); ++i) {
        if (const char* reason = CheckNode(raw.data() + i * kAnimNodeSize, raw.size() / kAnimNodeSize))
            return Diagnose(source, reason), nullptr;
    }

    AnimBank* bank = Anim_NewBank();
    bank->animCount = animCount;
    bank->nodes.resize(static_cast<size_t>(nodeCount));
    // Only AB00 and AB01 reach here, so the last character tells the layout.
    bool oldLayout = magic[3] == '0';
    for (size_t i = 0; i < bank->nodes.size(); ++i) {
        AnimNode& node = bank->nodes[i];
        // The array is already sized, so a link may point at a node not yet read; resizing the
        // array after this would leave the links dangling.
        ReadNode(raw.data() + i * kAnimNodeSize, bank->nodes.data(), oldLayout, node);
        // Leaves are resolved only when a sprite bank is given; otherwise they keep their indices.
        if (node.childCount <= 0 && sprites) Anim_ResolveNode(&node, sprites);
    }
    return bank;
}
}  // namespace

AnimBank* Anim_LoadBank(std::string_view path, SpriteBank* sprites) {
    std::optional<std::vector<uint8_t>> file = File_ReadWhole(path);
    if (!file) return nullptr;
    return ReadBank(*file, sprites, path);
}

AnimBank* Anim_ReadBank(std::span<const uint8_t> file, SpriteBank* sprites) {
    return ReadBank(file, sprites, "(in memory)");
}

std::vector<uint8_t> Anim_WriteBank(const AnimBank& bank, AnimFileMagic magic) {
    Writer writer;
    // Any magic other than ANIM_MAGIC_AB00 writes AB01.
    writer.text(magic == ANIM_MAGIC_AB00 ? "AB00" : "AB01");
    writer.i32(static_cast<int32_t>(bank.nodes.size()));
    writer.i32(bank.animCount);
    for (const AnimNode& node : bank.nodes) {
        // Value-initialised, so every byte starts at zero before WriteNode fills it.
        std::array<uint8_t, kAnimNodeSize> raw{};
        WriteNode(bank, node, magic, raw.data());
        writer.bytes(raw);
    }
    return writer.take();
}

// The pointer is to the list element itself and stays valid until Anim_FreeBank erases it.
AnimBank* Anim_NewBank() { return &gAnimBanks.emplace_back(); }

// A pointer to no bank, null included, finds nothing and frees nothing.
void Anim_FreeBank(AnimBank* bank) {
    for (auto it = gAnimBanks.begin(); it != gAnimBanks.end(); ++it) {
        if (&*it == bank) {
            gAnimBanks.erase(it);
            return;
        }
    }
}

void Anim_FreeBankRef(AnimBank** bank) {
    if (!bank) return;
    Anim_FreeBank(*bank);
    *bank = nullptr;
}

void Anim_FreeAllBanks() {
    while (!gAnimBanks.empty()) gAnimBanks.pop_back();
}

AnimBank* Anim_FindBank(const void* pointer) {
    auto* address = static_cast<const uint8_t*>(pointer);
    for (AnimBank& bank : gAnimBanks) {
        auto* start = reinterpret_cast<const uint8_t*>(bank.nodes.data());
        // The end is one past the last node, so an empty bank matches no address.
        auto* end = reinterpret_cast<const uint8_t*>(bank.nodes.data() + bank.nodes.size());
        if (address >= start && address < end) return &bank;
    }
    return nullptr;
}

int Anim_LoadBankTable(std::span<const AnimBankSpec> rows) {
    int failed = 0;
    for (const AnimBankSpec& row : rows) {
        // A row with no slot ends the table; rows after it are not loaded.
        if (!row.slot) break;
        SpriteBank* sprites = row.sprites ? *row.sprites : nullptr;
        *row.slot = Anim_LoadBank(row.path ? row.path : "", sprites);
        // Later rows are tried after a failure; the return counts the failed rows.
        if (!*row.slot) ++failed;
    }
    return failed;
}

void Anim_FreeBankTable(std::span<const AnimBankSpec> rows) {
    for (const AnimBankSpec& row : rows) {
        if (!row.slot) break;
        Anim_FreeBankRef(row.slot);
    }
}

int Anim_BankTableIndex(std::span<const AnimBankSpec> rows, const AnimBank* bank) {
    for (size_t i = 0; i < rows.size() && rows[i].slot; ++i) {
        // A null bank never matches, even a row whose slot holds null.
        if (bank && *rows[i].slot == bank) return static_cast<int>(i);
    }
    return -1;
}

AnimBank* Anim_BankTableEntry(std::span<const AnimBankSpec> rows, int index) {
    for (size_t i = 0; i < rows.size() && rows[i].slot; ++i) {
        // Only rows before the first slotless row count; a negative index or one past them gives
        // null.
        if (static_cast<int>(i) == index) return *rows[i].slot;
    }
    return nullptr;
}
