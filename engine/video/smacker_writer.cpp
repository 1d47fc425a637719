#include "engine/video/smacker_writer.h"

#include <algorithm>
#include <array>
#include <map>
#include <set>
#include <span>

#include "engine/core/wire.h"

namespace {
constexpr uint32_t kMaxSide = 4096;
constexpr uint32_t kMaxFrameMs = 1000000;

// Block kinds in the low two bits of a type code; the run length index sits above them and a
// solid block's colour in the high byte.
constexpr uint16_t kBlockFull = 1;
constexpr uint16_t kBlockSolid = 3;
constexpr std::array<uint32_t, 64> kBlockRuns = {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12,  13,  14,  15,   16,
                                                 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28,  29,  30,  31,   32,
                                                 33, 34, 35, 36, 37, 38, 39, 40, 41, 42, 43, 44,  45,  46,  47,   48,
                                                 49, 50, 51, 52, 53, 54, 55, 56, 57, 58, 59, 128, 256, 512, 1024, 2048};

// Audio rate flags above the 24-bit sample rate.
constexpr uint32_t kTrackPresent = 0x40000000;
constexpr uint32_t kTrack16Bit = 0x20000000;
constexpr uint32_t kTrackStereo = 0x10000000;

constexpr uint8_t kFramePalette = 0x01;

// Bits go out least significant first, as the format's readers take them.
class BitWriter {
public:
    void put(uint32_t value, int count) {
        for (int i = 0; i < count; ++i, ++bits_) {
            if (bits_ % 8 == 0) bytes_.push_back(0);
            bytes_.back() |= static_cast<uint8_t>(((value >> i) & 1u) << (bits_ % 8));
        }
    }
    std::vector<uint8_t> take() { return std::move(bytes_); }

private:
    std::vector<uint8_t> bytes_;
    size_t bits_ = 0;
};

struct Code {
    uint32_t bits = 0;  // the branch taken at depth d is bit d
    int length = 0;
};
using CodeTable = std::map<uint32_t, Code>;

// A balanced prefix tree over the sorted symbols: a node is a 1 bit followed by its two halves, a
// leaf a 0 bit followed by whatever writeLeaf puts out for its symbol.
template <typename WriteLeaf>
void WriteTree(BitWriter& out, std::span<const uint32_t> symbols, Code prefix, CodeTable& codes,
               const WriteLeaf& writeLeaf) {
    if (symbols.size() == 1) {
        out.put(0, 1);
        writeLeaf(symbols[0]);
        codes[symbols[0]] = prefix;
        return;
    }
    out.put(1, 1);
    size_t half = symbols.size() / 2;
    int depth = prefix.length + 1;
    WriteTree(out, symbols.first(half), {prefix.bits, depth}, codes, writeLeaf);
    WriteTree(out, symbols.subspan(half), {prefix.bits | (1u << prefix.length), depth}, codes, writeLeaf);
}

// Readers treat a one-leaf tree apart; two leaves at least keep every tree an ordinary one.
std::vector<uint32_t> AtLeastTwo(const std::set<uint32_t>& symbols) {
    std::vector<uint32_t> list(symbols.begin(), symbols.end());
    if (list.size() == 1) list.push_back(list[0] ^ 1u);
    if (list.size() == 2 && list[0] > list[1]) std::swap(list[0], list[1]);
    return list;
}

void PutCode(BitWriter& out, const Code& code) { out.put(code.bits, code.length); }

// A 16-bit value tree: the trees of its low and high bytes, three cache codes (chosen among the
// values never used), then the value tree itself. Returns the size its decoded table takes.
uint32_t WriteValueTree(BitWriter& out, const std::set<uint32_t>& used, CodeTable& codes) {
    if (used.empty()) {
        out.put(0, 1);
        return 0;
    }
    std::vector<uint32_t> values = AtLeastTwo(used);
    std::set<uint32_t> lows, highs;
    for (uint32_t v : values) {
        lows.insert(v & 0xFF);
        highs.insert(v >> 8);
    }
    out.put(1, 1);
    std::array<CodeTable, 2> byteCodes;
    std::array<std::vector<uint32_t>, 2> byteTrees = {AtLeastTwo(lows), AtLeastTwo(highs)};
    for (size_t i = 0; i < 2; ++i) {
        out.put(1, 1);
        WriteTree(out, byteTrees[i], {}, byteCodes[i], [&](uint32_t v) { out.put(v, 8); });
        out.put(0, 1);
    }
    int escapes = 0;
    for (uint32_t candidate = 0xFFFF; escapes < 3; --candidate) {
        if (std::find(values.begin(), values.end(), candidate) != values.end()) continue;
        out.put(candidate, 16);
        ++escapes;
    }
    WriteTree(out, values, {}, codes, [&](uint32_t v) {
        PutCode(out, byteCodes[0].at(v & 0xFF));
        PutCode(out, byteCodes[1].at(v >> 8));
    });
    out.put(0, 1);
    // Nodes and leaves, and the three cache entries a reader appends.
    return static_cast<uint32_t>(4 * (2 * values.size() + 2));
}

struct BlockRun {
    uint16_t type = 0;
    uint32_t first = 0;
    uint32_t count = 0;
};

class FrameBlocks {
public:
    FrameBlocks(const SmackerClip& clip, const SmackerFrame& frame)
        : frame_(frame),
          width_(static_cast<uint32_t>(clip.width)),
          columns_(width_ / 4),
          blocks_(columns_ * static_cast<uint32_t>(clip.height) / 4) {}

    uint8_t pixel(uint32_t block, uint32_t x, uint32_t y) const {
        uint32_t px = (block % columns_) * 4 + x;
        uint32_t py = (block / columns_) * 4 + y;
        return frame_.pixels[py * width_ + px];
    }

    bool solid(uint32_t block) const {
        for (uint32_t y = 0; y < 4; ++y)
            for (uint32_t x = 0; x < 4; ++x)
                if (pixel(block, x, y) != pixel(block, 0, 0)) return false;
        return true;
    }

    // Consecutive blocks of one kind (and one colour) in runs the run table can express.
    std::vector<BlockRun> runs() const {
        std::vector<BlockRun> out;
        uint32_t block = 0;
        while (block < blocks_) {
            uint16_t kind = KindOf(block);
            uint32_t end = block + 1;
            while (end < blocks_ && KindOf(end) == kind) ++end;
            for (uint32_t left = end - block; left > 0;) {
                uint32_t index = 63;
                while (kBlockRuns[index] > left) --index;
                out.push_back({static_cast<uint16_t>(kind | index << 2), block, kBlockRuns[index]});
                block += kBlockRuns[index];
                left -= kBlockRuns[index];
            }
        }
        return out;
    }

    // The two pixel pairs of each row of a full block, right pair first, as readers take them.
    std::array<uint32_t, 8> pairs(uint32_t block) const {
        std::array<uint32_t, 8> out{};
        for (uint32_t y = 0; y < 4; ++y) {
            out[2 * y] = pixel(block, 2, y) | pixel(block, 3, y) << 8;
            out[2 * y + 1] = pixel(block, 0, y) | pixel(block, 1, y) << 8;
        }
        return out;
    }

private:
    uint16_t KindOf(uint32_t block) const {
        return solid(block) ? static_cast<uint16_t>(kBlockSolid | pixel(block, 0, 0) << 8) : kBlockFull;
    }

    const SmackerFrame& frame_;
    uint32_t width_;
    uint32_t columns_;
    uint32_t blocks_;
};

bool Writable(const SmackerClip& clip) {
    auto side = [](int32_t v) { return v > 0 && v % 4 == 0 && static_cast<uint32_t>(v) <= kMaxSide; };
    if (!side(clip.width) || !side(clip.height) || clip.frames.empty()) return false;
    if (clip.frameMs == 0 || clip.frameMs > kMaxFrameMs || clip.tracks.size() > kSmackerMaxTracks) return false;
    for (const WaveFormat& track : clip.tracks)
        if (track.bitsPerSample != 8 && track.bitsPerSample != 16) return false;
    size_t area = static_cast<size_t>(clip.width) * static_cast<size_t>(clip.height);
    for (const SmackerFrame& frame : clip.frames)
        if (frame.pixels.size() != area || frame.sound.size() > clip.tracks.size()) return false;
    return true;
}

uint8_t Level6(uint8_t level) { return static_cast<uint8_t>(level >> 2); }

std::vector<uint8_t> PaletteChunk(const Palette& palette) {
    std::vector<uint8_t> chunk = {0};
    for (const PaletteEntry& e : palette) {
        chunk.push_back(Level6(e.red));
        chunk.push_back(Level6(e.green));
        chunk.push_back(Level6(e.blue));
    }
    while (chunk.size() % 4 != 0) chunk.push_back(0);
    chunk[0] = static_cast<uint8_t>(chunk.size() / 4);
    return chunk;
}

struct Trees {
    CodeTable full;
    CodeTable type;
    std::vector<uint8_t> bytes;
    std::array<uint32_t, 4> sizes{};  // mono map, mono colour, full, type
};

Trees WriteTrees(const SmackerClip& clip, const std::vector<std::vector<BlockRun>>& runs) {
    std::set<uint32_t> types, pairs;
    for (size_t f = 0; f < clip.frames.size(); ++f) {
        FrameBlocks blocks(clip, clip.frames[f]);
        for (const BlockRun& run : runs[f]) {
            types.insert(run.type);
            if ((run.type & 3) != kBlockFull) continue;
            for (uint32_t b = run.first; b < run.first + run.count; ++b)
                for (uint32_t pair : blocks.pairs(b)) pairs.insert(pair);
        }
    }
    Trees trees;
    BitWriter out;
    out.put(0, 1);  // no mono blocks: neither of their trees
    out.put(0, 1);
    trees.sizes[2] = WriteValueTree(out, pairs, trees.full);
    trees.sizes[3] = WriteValueTree(out, types, trees.type);
    trees.bytes = out.take();
    while (trees.bytes.size() % 4 != 0) trees.bytes.push_back(0);
    return trees;
}

std::vector<uint8_t> VideoData(const SmackerClip& clip, const SmackerFrame& frame, const std::vector<BlockRun>& runs,
                               const Trees& trees) {
    FrameBlocks blocks(clip, frame);
    BitWriter out;
    for (const BlockRun& run : runs) {
        PutCode(out, trees.type.at(run.type));
        if ((run.type & 3) != kBlockFull) continue;
        for (uint32_t b = run.first; b < run.first + run.count; ++b)
            for (uint32_t pair : blocks.pairs(b)) PutCode(out, trees.full.at(pair));
    }
    return out.take();
}

std::vector<uint8_t> FrameData(const SmackerClip& clip, const SmackerFrame& frame, const std::vector<BlockRun>& runs,
                               const Trees& trees) {
    Writer out;
    if (frame.palette) out.bytes(PaletteChunk(*frame.palette));
    for (const std::vector<uint8_t>& pcm : frame.sound) {
        if (pcm.empty()) continue;
        out.u32(static_cast<uint32_t>(pcm.size() + 4));
        out.bytes(pcm);
    }
    out.bytes(VideoData(clip, frame, runs, trees));
    // Frame sizes keep flags in their low two bits; readers also want some video bytes.
    out.zeros(4);
    while (out.size() % 4 != 0) out.u8(0);
    return out.take();
}

uint8_t FrameType(const SmackerFrame& frame) {
    uint8_t type = frame.palette ? kFramePalette : 0;
    for (size_t t = 0; t < frame.sound.size(); ++t)
        if (!frame.sound[t].empty()) type |= static_cast<uint8_t>(2u << t);
    return type;
}

void WriteHeader(Writer& out, const SmackerClip& clip, const Trees& trees) {
    out.text("SMK2");
    out.u32(static_cast<uint32_t>(clip.width));
    out.u32(static_cast<uint32_t>(clip.height));
    out.u32(static_cast<uint32_t>(clip.frames.size()));
    out.u32(clip.frameMs);
    out.u32(0);
    for (size_t t = 0; t < kSmackerMaxTracks; ++t) {
        size_t largest = 0;
        for (const SmackerFrame& frame : clip.frames)
            if (t < frame.sound.size()) largest = std::max(largest, frame.sound[t].size() + 4);
        out.u32(static_cast<uint32_t>(largest));
    }
    out.u32(static_cast<uint32_t>(trees.bytes.size()));
    for (uint32_t size : trees.sizes) out.u32(size);
    for (size_t t = 0; t < kSmackerMaxTracks; ++t) {
        uint32_t rate = 0;
        if (t < clip.tracks.size()) {
            const WaveFormat& track = clip.tracks[t];
            rate = (track.sampleRate & 0xFFFFFF) | kTrackPresent;
            if (track.bitsPerSample == 16) rate |= kTrack16Bit;
            if (track.channels == 2) rate |= kTrackStereo;
        }
        out.u32(rate);
    }
    out.u32(0);
}
}  // namespace

std::vector<uint8_t> Smk_Write(const SmackerClip& clip) {
    if (!Writable(clip)) return {};
    std::vector<std::vector<BlockRun>> runs;
    for (const SmackerFrame& frame : clip.frames) runs.push_back(FrameBlocks(clip, frame).runs());
    Trees trees = WriteTrees(clip, runs);
    std::vector<std::vector<uint8_t>> frames;
    for (size_t f = 0; f < clip.frames.size(); ++f) frames.push_back(FrameData(clip, clip.frames[f], runs[f], trees));

    Writer out;
    WriteHeader(out, clip, trees);
    // Only the first frame stands alone: later ones may rely on an earlier palette.
    for (size_t f = 0; f < frames.size(); ++f) out.u32(static_cast<uint32_t>(frames[f].size()) | (f == 0 ? 1u : 0u));
    for (const SmackerFrame& frame : clip.frames) out.u8(FrameType(frame));
    out.bytes(trees.bytes);
    for (const std::vector<uint8_t>& frame : frames) out.bytes(frame);
    return out.take();
}

uint8_t Smk_StoredLevel(uint8_t level) {
    uint8_t stored = Level6(level);
    return static_cast<uint8_t>(stored << 2 | stored >> 4);
}
