/*
 * Reads and writes little-endian values over byte spans and vectors. Every Reader read goes
 * through reserve, which sets a sticky failed flag when too few bytes remain. After that, each
 * read returns zeros or an empty view without moving, so callers check ok() once after a record.
 * Writer appends to its vector and builds wider values from u8 calls, low byte first. patchU32
 * rewrites an earlier field in place.
 */
#include "engine/core/wire.h"

#include <algorithm>
#include <bit>
#include <cstring>

bool Reader::reserve(size_t count) {
    // Compares against the bytes left rather than pos_ + count, so a huge count cannot wrap
    // around; pos_ never exceeds the size because seek refuses offsets past it.
    if (failed_ || count > data_.size() - pos_) {
        failed_ = true;
        return false;
    }
    return true;
}

uint8_t Reader::u8() {
    if (!reserve(1)) return 0;
    return data_[pos_++];
}

uint16_t Reader::u16() {
    if (!reserve(2)) return 0;
    uint16_t v = Wire_LoadU16(data_.data() + pos_);
    pos_ += 2;
    return v;
}

uint32_t Reader::u32() {
    if (!reserve(4)) return 0;
    uint32_t v = Wire_LoadU32(data_.data() + pos_);
    pos_ += 4;
    return v;
}

uint64_t Reader::u64() {
    uint64_t low = u32();
    uint64_t high = u32();
    // If the low half was read but the high half was not, both are discarded and the result is 0,
    // not a partial value.
    return failed_ ? 0 : (high << 32) | low;
}

float Reader::f32() { return std::bit_cast<float>(u32()); }

void Reader::bytes(std::span<uint8_t> out) {
    if (!reserve(out.size())) {
        std::fill(out.begin(), out.end(), 0);
        return;
    }
    if (!out.empty()) std::memcpy(out.data(), data_.data() + pos_, out.size());
    pos_ += out.size();
}

std::string Reader::fixedString(size_t width) {
    // On a short field take is empty, so a failed read gives an empty string.
    std::span<const uint8_t> field = take(width);
    auto end = std::find(field.begin(), field.end(), uint8_t{0});
    return std::string(field.begin(), end);
}

std::span<const uint8_t> Reader::take(size_t count) {
    if (!reserve(count)) return {};
    std::span<const uint8_t> view = data_.subspan(pos_, count);
    pos_ += count;
    return view;
}

void Reader::skip(size_t count) {
    if (reserve(count)) pos_ += count;
}

void Reader::seek(size_t offset) {
    if (offset > data_.size()) {
        failed_ = true;
        return;
    }
    pos_ = offset;
}

void Writer::u16(uint16_t v) {
    u8(static_cast<uint8_t>(v));
    u8(static_cast<uint8_t>(v >> 8));
}

void Writer::u32(uint32_t v) {
    u16(static_cast<uint16_t>(v));
    u16(static_cast<uint16_t>(v >> 16));
}

void Writer::u64(uint64_t v) {
    u32(static_cast<uint32_t>(v));
    u32(static_cast<uint32_t>(v >> 32));
}

void Writer::f32(float v) { u32(std::bit_cast<uint32_t>(v)); }

void Writer::fixedString(std::string_view s, size_t width) {
    size_t n = std::min(s.size(), width);
    text(s.substr(0, n));
    zeros(width - n);
}

void Writer::patchU32(size_t offset, uint32_t v) {
    // An offset whose four bytes have not all been written yet is ignored.
    if (offset + 4 <= out_.size()) Wire_StoreU32(out_.data() + offset, v);
}

uint16_t Wire_LoadU16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

uint32_t Wire_LoadU32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
           (static_cast<uint32_t>(p[3]) << 24);
}

void Wire_StoreU16(uint8_t* p, uint16_t v) {
    p[0] = static_cast<uint8_t>(v);
    p[1] = static_cast<uint8_t>(v >> 8);
}

void Wire_StoreU32(uint8_t* p, uint32_t v) {
    for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
}
