#pragma once
// A stand-in game's window painted onto a test screen, for the readers' targets; and
// the screens kept between inputs, so that a target paints a picture once and then
// reads it, damaged in new ways, thousands of times a second.

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "games/common/stand_in.h"
#include "tests/support/test_screen.h"

// Paints the whole window of `game` with its outer top-left corner at (left, top).
void PaintGamePicture(standin::Game& game, int32_t left, int32_t top, TestScreen& screen);

// Painted pictures by a key that says what they show, at most `capacity` of them: the
// oldest goes when a new one is painted into a full cache. `Picture` holds the screen
// and whatever the target checks a reading against.
template <typename Picture>
class PictureCache {
public:
    explicit PictureCache(size_t capacity) : capacity_(capacity) {}

    // The picture of `key`, made by `make(key)` the first time it is asked for.
    template <typename Make>
    Picture& Get(uint64_t key, Make make) {
        for (auto& entry : entries_)
            if (entry.first == key) return *entry.second;
        if (entries_.size() == capacity_) entries_.erase(entries_.begin());
        entries_.emplace_back(key, std::make_unique<Picture>(make(key)));
        return *entries_.back().second;
    }

private:
    size_t capacity_;
    std::vector<std::pair<uint64_t, std::unique_ptr<Picture>>> entries_;
};

// Bytes of a kept screen overwritten for one input and put back when it is done.
class Damage {
public:
    explicit Damage(TestScreen& screen) : screen_(screen) {}
    ~Damage() {
        for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) screen_.bytes[it->first] = it->second;
    }
    Damage(const Damage&) = delete;
    Damage& operator=(const Damage&) = delete;

    // The byte at `offset` (taken modulo the screen's size) becomes `value`.
    void Set(uint32_t offset, uint8_t value) {
        const size_t at = offset % screen_.bytes.size();
        saved_.emplace_back(at, screen_.bytes[at]);
        screen_.bytes[at] = value;
    }

    // `count` bytes damaged from the input: an offset, then the byte put there.
    template <typename Input>
    void SetFrom(Input& in, int count) {
        for (int i = 0; i < count; ++i) {
            const uint32_t offset = in.template Take<uint32_t>();
            Set(offset, in.Byte());
        }
    }

    // True when every byte overwritten holds the value it had: the picture shows as painted.
    bool Intact() const {
        for (const auto& [at, was] : saved_)
            if (screen_.bytes[at] != was) return false;
        return true;
    }

private:
    TestScreen& screen_;
    std::vector<std::pair<size_t, uint8_t>> saved_;
};
