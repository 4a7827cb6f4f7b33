#include "games/desk/replay_recorder.h"

#include <algorithm>
#include <climits>
#include <cstring>

#include "games/desk/cursor_art.h"

namespace desk {

namespace {

bool Empty(const RECT& r) { return r.left >= r.right || r.top >= r.bottom; }

RECT Union(const RECT& a, const RECT& b) {
    if (Empty(a)) return b;
    if (Empty(b)) return a;
    return RECT{std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
                std::max(a.bottom, b.bottom)};
}

RECT Clipped(const RECT& r, int32_t width, int32_t height) {
    return RECT{std::max<LONG>(r.left, 0), std::max<LONG>(r.top, 0), std::min<LONG>(r.right, width),
                std::min<LONG>(r.bottom, height)};
}

uint32_t Cs(double ms) { return uint32_t(ms / 10 + 0.5); }

}  // namespace

void ReplayRecorder::Start(RECT area, int speed) {
    Desk& d = TheDesk();
    const ScreenConfig& screen = d.Screen();
    area_ = RECT{std::max<LONG>(area.left, 0), std::max<LONG>(area.top, 0), std::min<LONG>(area.right, screen.width),
                 std::min<LONG>(area.bottom, screen.height)};
    width_ = std::max<int32_t>(area_.right - area_.left, 1), height_ = std::max<int32_t>(area_.bottom - area_.top, 1);
    area_.right = area_.left + width_, area_.bottom = area_.top + height_;
    bytesPerPixel_ = (screen.depth + 7) / 8;
    speed_ = speed;
    gif_ = GifAnimation();
    gif_.width = width_, gif_.height = height_;
    gif_.palette.assign(1, 0);  // the transparent slot
    indexOf_.clear();
    lastIndex_ = 0;
    screen_.assign(size_t(width_) * size_t(height_) * size_t(bytesPerPixel_), 0);
    colours_.assign(size_t(width_) * size_t(height_), GifTransparent);
    for (int32_t y = 0; y < height_; ++y)
        for (int32_t x = 0; x < width_; ++x)
            colours_[size_t(y) * size_t(width_) + size_t(x)] = IndexOf(d.ColourAt(area_.left + x, area_.top + y));
    ScreenChanges(RECT{0, 0, width_, height_});
    shown_.assign(size_t(width_) * size_t(height_), GifTransparent);
    inputsSeen_ = d.Inputs().size();
    down_ = false;
    cursor_ = d.Cursor();
    lastLookMs_ = lastWholeLookMs_ = d.NowMs();
    BeginGame(d.NowMs());
}

// A game's replay opens with the whole area as it shows now.
void ReplayRecorder::BeginGame(uint64_t atMs) {
    gif_.frames.clear();
    gif_.pixels.clear();
    gif_.frames.push_back(GifFrame{0, 0, width_, height_, 0, 0, 0});
    const RECT cursor = CursorBounds(cursor_, down_);
    for (int32_t y = 0; y < height_; ++y)
        for (int32_t x = 0; x < width_; ++x) {
            const uint8_t index = ShownIndex(x, y, cursor);
            shown_[size_t(y) * size_t(width_) + size_t(x)] = index;
            gif_.pixels.push_back(index);
        }
    recording_ = true;
    pending_ = RECT{};
    lastChangeMs_ = atMs;
    playedMs_ = 0;
    frameCs_ = 0;
}

// The rectangle of `region` (area coordinates) whose screen bytes differ from what the
// looks before found, taken in: the bytes, and the colours of the pixels that changed.
RECT ReplayRecorder::ScreenChanges(RECT region) {
    region = Clipped(region, width_, height_);
    if (Empty(region)) return RECT{};
    Desk& d = TheDesk();
    const size_t rowBytes = size_t(width_) * size_t(bytesPerPixel_);
    const size_t from = size_t(region.left) * size_t(bytesPerPixel_);
    const size_t bytes = size_t(region.right - region.left) * size_t(bytesPerPixel_);
    RECT changed{};
    for (int32_t y = region.top; y < region.bottom; ++y) {
        const uint8_t* now =
            d.Bytes() + size_t(area_.top + y) * size_t(d.Pitch()) + size_t(area_.left) * size_t(bytesPerPixel_) + from;
        uint8_t* was = screen_.data() + size_t(y) * rowBytes + from;
        if (std::memcmp(now, was, bytes) == 0) continue;
        size_t first = 0, last = bytes - 1;
        while (now[first] == was[first]) ++first;
        while (now[last] == was[last]) --last;
        std::memcpy(was + first, now + first, last + 1 - first);
        const int32_t x0 = region.left + int32_t(first / size_t(bytesPerPixel_)),
                      x1 = region.left + int32_t(last / size_t(bytesPerPixel_)) + 1;
        uint8_t* colours = colours_.data() + size_t(y) * size_t(width_);
        for (int32_t x = x0; x < x1; ++x) colours[x] = IndexOf(d.ColourAt(area_.left + x, area_.top + y));
        changed = Union(changed, RECT{x0, y, x1, y + 1});
    }
    return changed;
}

// Where the cursor was and is, if it moved or its button went down or up since the
// last look: the button's state is the player's latest press or release.
RECT ReplayRecorder::CursorChanges() {
    Desk& d = TheDesk();
    bool down = down_;
    const std::vector<InputEvent>& inputs = d.Inputs();
    for (; inputsSeen_ < inputs.size(); ++inputsSeen_) {
        if (inputs[inputsSeen_].kind == InputEvent::LeftDown) down = true;
        if (inputs[inputsSeen_].kind == InputEvent::LeftUp) down = false;
    }
    if (d.Cursor().x == cursor_.x && d.Cursor().y == cursor_.y && down == down_) return RECT{};
    const RECT was = CursorBounds(cursor_, down_), now = CursorBounds(d.Cursor(), down);
    cursor_ = d.Cursor(), down_ = down;
    const RECT both = Union(was, now);
    return Clipped(RECT{both.left - area_.left, both.top - area_.top, both.right - area_.left, both.bottom - area_.top},
                   width_, height_);
}

// The replay's clock follows the desk's at the replay's speed, but a stretch in which
// nothing changed plays in at most MaxStillMs.
void ReplayRecorder::Advance(uint64_t atMs) {
    playedMs_ += std::min(double(atMs - lastChangeMs_) / speed_, double(MaxStillMs));
    lastChangeMs_ = atMs;
}

uint32_t ReplayRecorder::CsAt(uint64_t atMs) const {
    return Cs(playedMs_ + std::min(double(atMs - lastChangeMs_) / speed_, double(MaxStillMs)));
}

void ReplayRecorder::Look(RECT painted) {
    const uint64_t now = TheDesk().NowMs();
    // What a look finds came about just after the look before it: the desk composes
    // right after its hooks have run, and a player moves between two sleeps.
    const uint64_t at = lastLookMs_;
    lastLookMs_ = now;
    RECT region{painted.left - area_.left, painted.top - area_.top, painted.right - area_.left,
                painted.bottom - area_.top};
    if (now - lastWholeLookMs_ >= WholeLookMs) region = RECT{0, 0, width_, height_}, lastWholeLookMs_ = now;
    const RECT changed = Union(ScreenChanges(region), CursorChanges());
    if (!recording_) {
        if (!Empty(changed)) BeginGame(at);
        return;
    }
    if (!Empty(changed)) {
        Advance(at);
        pending_ = Union(pending_, changed);
    }
    // Changes that come closer together than a frame can show are shown together.
    if (!Empty(pending_) && CsAt(at) >= frameCs_ + MinFrameCs) AddFrame(std::max(frameCs_ + MinFrameCs, Cs(playedMs_)));
}

std::string ReplayRecorder::EndGame(const std::string& path) {
    const uint64_t now = TheDesk().NowMs();
    const RECT changed = Union(ScreenChanges(RECT{0, 0, width_, height_}), CursorChanges());
    if (!recording_) {
        BeginGame(now);
    } else {
        if (!Empty(changed)) Advance(now);
        pending_ = Union(pending_, changed);
        if (!Empty(pending_)) AddFrame(std::max(frameCs_ + MinFrameCs, Cs(playedMs_)));
    }
    lastLookMs_ = now;
    recording_ = false;
    gif_.frames.back().delayCs = EndHoldCs;
    return WriteGif(gif_, path);
}

// What the replay shows at (x, y) of the area: the screen, and the cursor over it where
// it lies within `cursor`, its bounds on the screen.
uint8_t ReplayRecorder::ShownIndex(int32_t x, int32_t y, const RECT& cursor) {
    const int32_t sx = area_.left + x, sy = area_.top + y;
    uint32_t colour = 0;
    if (sx >= cursor.left && sx < cursor.right && sy >= cursor.top && sy < cursor.bottom &&
        CursorPixel(sx - cursor_.x, sy - cursor_.y, down_, colour))
        return IndexOf(colour);
    return colours_[size_t(y) * size_t(width_) + size_t(x)];
}

// A frame of what the pending rectangle shows now, cut down to the pixels that differ
// from what the replay shows; pixels within it that stay the same are transparent.
void ReplayRecorder::AddFrame(uint32_t atCs) {
    const RECT r = pending_;
    pending_ = RECT{};
    const int32_t w = r.right - r.left;
    scratch_.resize(size_t(w) * size_t(r.bottom - r.top));
    RECT differs{INT_MAX, INT_MAX, INT_MIN, INT_MIN};
    const RECT cursor = CursorBounds(cursor_, down_);
    for (int32_t y = r.top; y < r.bottom; ++y) {
        // The screen's row, the cursor over it where it crosses the row.
        uint8_t* row = scratch_.data() + size_t(y - r.top) * size_t(w);
        std::memcpy(row, colours_.data() + size_t(y) * size_t(width_) + size_t(r.left), size_t(w));
        if (area_.top + y >= cursor.top && area_.top + y < cursor.bottom)
            for (int32_t x = std::max<int32_t>(r.left, cursor.left - area_.left),
                         end = std::min<int32_t>(r.right, cursor.right - area_.left);
                 x < end; ++x)
                row[x - r.left] = ShownIndex(x, y, cursor);
        const uint8_t* shown = shown_.data() + size_t(y) * size_t(width_) + size_t(r.left);
        if (std::memcmp(row, shown, size_t(w)) == 0) continue;
        int32_t first = 0, last = w - 1;
        while (row[first] == shown[first]) ++first;
        while (row[last] == shown[last]) --last;
        differs.left = std::min<LONG>(differs.left, r.left + first);
        differs.right = std::max<LONG>(differs.right, r.left + last + 1);
        differs.top = std::min<LONG>(differs.top, y), differs.bottom = std::max<LONG>(differs.bottom, y + 1);
    }
    if (Empty(differs)) return;  // it all came back as it was
    gif_.frames.back().delayCs = atCs - frameCs_;
    frameCs_ = atCs;
    gif_.frames.push_back(GifFrame{differs.left, differs.top, differs.right - differs.left,
                                   differs.bottom - differs.top, 0, 1, gif_.pixels.size()});
    const int32_t fw = differs.right - differs.left;
    size_t out = gif_.pixels.size();
    gif_.pixels.resize(out + size_t(fw) * size_t(differs.bottom - differs.top));
    for (int32_t y = differs.top; y < differs.bottom; ++y) {
        const uint8_t* row = scratch_.data() + size_t(y - r.top) * size_t(w) + size_t(differs.left - r.left);
        uint8_t* shown = shown_.data() + size_t(y) * size_t(width_) + size_t(differs.left);
        uint8_t* pixels = gif_.pixels.data() + out;
        for (int32_t x = 0; x < fw; ++x) pixels[x] = row[x] == shown[x] ? GifTransparent : row[x];
        std::memcpy(shown, row, size_t(fw));
        out += size_t(fw);
    }
}

// The palette grows with every colour the screen shows; past 255 of them a new colour
// takes the nearest one there is.
uint8_t ReplayRecorder::IndexOf(uint32_t colour) {
    if (colour == lastColour_ && lastIndex_ != 0) return lastIndex_;
    lastColour_ = colour;
    const auto found = indexOf_.find(colour);
    if (found != indexOf_.end()) return lastIndex_ = found->second;
    uint8_t index = 0;
    if (gif_.palette.size() < 256) {
        index = uint8_t(gif_.palette.size());
        gif_.palette.push_back(colour);
    } else {
        int best = INT_MAX;
        for (size_t i = 1; i < gif_.palette.size(); ++i) {
            const uint32_t p = gif_.palette[i];
            const int dr = int(p >> 16 & 0xff) - int(colour >> 16 & 0xff),
                      dg = int(p >> 8 & 0xff) - int(colour >> 8 & 0xff), db = int(p & 0xff) - int(colour & 0xff);
            if (dr * dr + dg * dg + db * db < best) best = dr * dr + dg * dg + db * db, index = uint8_t(i);
        }
    }
    indexOf_.emplace(colour, index);
    return lastIndex_ = index;
}

}  // namespace desk
