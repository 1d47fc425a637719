#pragma once
// Little-endian binary reader and writer shared by every file format of the engine and the game.
// The reader is bounds-checked: a read past the end marks it failed and yields zeros, so a caller
// reads a whole record and checks ok() once.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class Reader {
public:
    explicit Reader(std::span<const uint8_t> data) : data_(data) {}

    uint8_t u8();
    uint16_t u16();
    uint32_t u32();
    uint64_t u64();
    int8_t i8() { return static_cast<int8_t>(u8()); }
    int16_t i16() { return static_cast<int16_t>(u16()); }
    int32_t i32() { return static_cast<int32_t>(u32()); }
    float f32();
    // Copies count bytes into out; on a short read out is zero-filled and the reader fails.
    void bytes(std::span<uint8_t> out);
    // Reads a fixed-width text field and returns it up to its first NUL.
    std::string fixedString(size_t width);
    // A view of the next count bytes; empty (and failed) when fewer remain.
    std::span<const uint8_t> take(size_t count);
    void skip(size_t count);
    // Moves to an absolute offset; an offset past the end fails the reader.
    void seek(size_t offset);

    size_t position() const { return pos_; }
    size_t size() const { return data_.size(); }
    size_t remaining() const { return failed_ ? 0 : data_.size() - pos_; }
    bool ok() const { return !failed_; }
    void fail() { failed_ = true; }

private:
    bool reserve(size_t count);

    std::span<const uint8_t> data_;
    size_t pos_ = 0;
    bool failed_ = false;
};

class Writer {
public:
    Writer() = default;
    // Writes into the storage's room from its start: a caller that writes a large output again and
    // again keeps one buffer instead of allocating a fresh one each time.
    explicit Writer(std::vector<uint8_t> storage) : out_(std::move(storage)) { out_.clear(); }

    void u8(uint8_t v) { out_.push_back(v); }
    void u16(uint16_t v);
    void u32(uint32_t v);
    void u64(uint64_t v);
    void i8(int8_t v) { u8(static_cast<uint8_t>(v)); }
    void i16(int16_t v) { u16(static_cast<uint16_t>(v)); }
    void i32(int32_t v) { u32(static_cast<uint32_t>(v)); }
    void f32(float v);
    void bytes(std::span<const uint8_t> data) { out_.insert(out_.end(), data.begin(), data.end()); }
    void text(std::string_view s) { bytes({reinterpret_cast<const uint8_t*>(s.data()), s.size()}); }
    // Writes s into a field of exactly width bytes, NUL-padded (cut when longer).
    void fixedString(std::string_view s, size_t width);
    void zeros(size_t count) { out_.insert(out_.end(), count, 0); }
    // Makes room for count more bytes at once (large outputs grow without repeated copies).
    void reserve(size_t count) { out_.reserve(out_.size() + count); }
    // Overwrites a u32 already written at offset (sizes and offsets known only later).
    void patchU32(size_t offset, uint32_t v);

    size_t size() const { return out_.size(); }
    const std::vector<uint8_t>& data() const { return out_; }
    std::vector<uint8_t> take() { return std::move(out_); }

private:
    std::vector<uint8_t> out_;
};

// Little-endian loads from memory at any alignment.
uint16_t Wire_LoadU16(const uint8_t* p);
uint32_t Wire_LoadU32(const uint8_t* p);
void Wire_StoreU16(uint8_t* p, uint16_t v);
void Wire_StoreU32(uint8_t* p, uint32_t v);
