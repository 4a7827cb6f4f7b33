#pragma once
// The fuzzer's bytes read as a stream of values: each Take consumes what it needs and
// gives zeros once the bytes run out, so every input, however short, is a whole case.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

class FuzzInput {
public:
    FuzzInput(const uint8_t* data, size_t size) : data_(data), size_(size) {}

    template <typename T>
    T Take() {
        T value{};
        const size_t n = Remaining() < sizeof(T) ? Remaining() : sizeof(T);
        std::memcpy(&value, data_ + offset_, n);
        offset_ += n;
        return value;
    }
    uint8_t Byte() { return Take<uint8_t>(); }
    bool Bit() { return Byte() & 1; }
    // A value in [low, high].
    int32_t InRange(int32_t low, int32_t high) {
        const uint32_t span = uint32_t(high - low) + 1;
        return span == 0 ? int32_t(Take<uint32_t>()) : low + int32_t(Take<uint32_t>() % span);
    }

    size_t Remaining() const { return size_ - offset_; }
    const uint8_t* Rest() const { return data_ + offset_; }

private:
    const uint8_t* data_;
    size_t size_;
    size_t offset_ = 0;
};

// A failed invariant: abort, which the fuzzer reports with the input that did it.
#define FUZZ_CHECK(condition)                                                                        \
    do {                                                                                             \
        if (!(condition)) {                                                                          \
            std::fprintf(stderr, "fuzz check failed: %s (%s:%d)\n", #condition, __FILE__, __LINE__); \
            std::abort();                                                                            \
        }                                                                                            \
    } while (0)
