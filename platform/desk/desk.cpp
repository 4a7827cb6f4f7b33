#include "desk.h"

#include <algorithm>
#include <climits>
#include <cstring>

#include "desk_platform.h"

namespace desk {

namespace {

constexpr uint32_t DesktopColour = 0x008080;
constexpr uint32_t FrameColour = 0xc0c0c0;
constexpr uint32_t CaptionColour = 0x000080;

// The system palette at depth 8: the twenty colours every display keeps, in the first
// and last ten entries, with a colour cube and a grey ramp between them.
void BuildSystemPalette(PALETTEENTRY* palette) {
    static const uint32_t first[10] = {0x000000, 0x800000, 0x008000, 0x808000, 0x000080,
                                       0x800080, 0x008080, 0xc0c0c0, 0xc0dcc0, 0xa6caf0};
    static const uint32_t last[10] = {0xfffbf0, 0xa0a0a4, 0x808080, 0xff0000, 0x00ff00,
                                      0xffff00, 0x0000ff, 0xff00ff, 0x00ffff, 0xffffff};
    auto set = [&](int index, uint32_t rgb) { palette[index] = {BYTE(rgb >> 16), BYTE(rgb >> 8), BYTE(rgb), 0}; };
    for (int i = 0; i < 10; ++i) set(i, first[i]), set(246 + i, last[i]);
    int index = 10;
    for (int r = 0; r < 6; ++r)
        for (int g = 0; g < 6; ++g)
            for (int b = 0; b < 6; ++b) set(index++, uint32_t(r * 51) << 16 | uint32_t(g * 51) << 8 | uint32_t(b * 51));
    for (int i = 0; index < 246; ++i) set(index++, uint32_t(i * 12 + 8) * 0x010101);
}

bool Intersect(const RECT& a, const RECT& b, RECT* out) {
    RECT r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
    if (r.left >= r.right || r.top >= r.bottom) return false;
    *out = r;
    return true;
}

}  // namespace

Desk& TheDesk() {
    static Desk desk;
    return desk;
}

void Desk::Reset(const ScreenConfig& config) {
    *this = Desk();
    config_ = config;
    bytesPerPixel_ = (config.depth + 7) / 8;
    pitch_ = config.pitch > 0 ? config.pitch : config.width * bytesPerPixel_;
    bytes_.assign(size_t(pitch_) * size_t(config.height), 0);
    BuildSystemPalette(palette_);
    cursor_ = {config.width / 2, config.height / 2};
    PaintRegion({0, 0, config.width, config.height});
}

// --- screen ---

uint8_t Desk::NearestPaletteIndex(uint32_t colour) {
    auto found = paletteCache_.find(colour);
    if (found != paletteCache_.end()) return found->second;
    int best = 0;
    int bestDistance = INT_MAX;
    for (int i = 0; i < 256; ++i) {
        int dr = int(palette_[i].peRed) - int((colour >> 16) & 0xff);
        int dg = int(palette_[i].peGreen) - int((colour >> 8) & 0xff);
        int db = int(palette_[i].peBlue) - int(colour & 0xff);
        int distance = dr * dr + dg * dg + db * db;
        if (distance < bestDistance) bestDistance = distance, best = i;
    }
    paletteCache_.emplace(colour, uint8_t(best));
    return uint8_t(best);
}

// Writes `count` colours from (x, y) rightward: the depth is looked at once per row.
void Desk::StoreRow(int32_t x, int32_t y, const uint32_t* colours, int32_t count) {
    uint8_t* p = bytes_.data() + size_t(y) * size_t(pitch_) + size_t(x) * size_t(bytesPerPixel_);
    switch (config_.depth) {
    case 8:
        for (int32_t i = 0; i < count; ++i) p[i] = NearestPaletteIndex(colours[i]);
        break;
    case 15:
        for (int32_t i = 0; i < count; ++i, p += 2) {
            uint32_t c = colours[i];
            uint32_t w = ((c >> 19) & 31) << 10 | ((c >> 11) & 31) << 5 | ((c >> 3) & 31);
            p[0] = uint8_t(w), p[1] = uint8_t(w >> 8);
        }
        break;
    case 16:
        for (int32_t i = 0; i < count; ++i, p += 2) {
            uint32_t c = colours[i];
            uint32_t w = ((c >> 19) & 31) << 11 | ((c >> 10) & 63) << 5 | ((c >> 3) & 31);
            p[0] = uint8_t(w), p[1] = uint8_t(w >> 8);
        }
        break;
    case 24:
        for (int32_t i = 0; i < count; ++i, p += 3) {
            uint32_t c = colours[i];
            p[0] = uint8_t(c), p[1] = uint8_t(c >> 8), p[2] = uint8_t(c >> 16);
        }
        break;
    default:  // 32: bytes blue, green, red, 0
        for (int32_t i = 0; i < count; ++i, p += 4) {
            uint32_t c = colours[i] & 0xffffff;
            std::memcpy(p, &c, 4);
        }
        break;
    }
}

uint32_t Desk::ColourAt(int32_t x, int32_t y) const {
    const uint8_t* p = bytes_.data() + size_t(y) * size_t(pitch_) + size_t(x) * size_t(bytesPerPixel_);
    switch (config_.depth) {
    case 8: {
        const PALETTEENTRY& e = palette_[p[0]];
        return uint32_t(e.peRed) << 16 | uint32_t(e.peGreen) << 8 | e.peBlue;
    }
    case 15: {
        uint32_t w = p[0] | uint32_t(p[1]) << 8;
        return ((w >> 10) & 31) << 19 | ((w >> 5) & 31) << 11 | (w & 31) << 3;
    }
    case 16: {
        uint32_t w = p[0] | uint32_t(p[1]) << 8;
        return ((w >> 11) & 31) << 19 | ((w >> 5) & 63) << 10 | (w & 31) << 3;
    }
    default: return uint32_t(p[2]) << 16 | uint32_t(p[1]) << 8 | p[0];
    }
}

// Repaints one screen region: row by row, the desktop and then every shown window that
// touches the row, back to front, into a row of colours that is stored once. Windows
// behind one that covers the whole region are skipped. A window shows the picture it
// had when last composed.
void Desk::PaintRegion(RECT region) {
    RECT screen{0, 0, config_.width, config_.height};
    if (!Intersect(region, screen, &region)) return;
    size_t first = 0;  // the backmost window that can show in the region
    bool desktopShows = true;
    for (size_t i = zOrder_.size(); i-- > 0;) {
        const Window* w = zOrder_[i];
        if (w->minimized) continue;
        const RECT& o = w->outer;
        if (o.left <= region.left && o.top <= region.top && o.right >= region.right && o.bottom >= region.bottom) {
            first = i;
            desktopShows = false;
            break;
        }
    }
    const int32_t width = region.right - region.left;
    row_.resize(size_t(width));
    uint32_t* row = row_.data();
    for (int32_t y = region.top; y < region.bottom; ++y) {
        if (desktopShows)
            for (int32_t i = 0; i < width; ++i) row[i] = DesktopColour;
        for (size_t k = first; k < zOrder_.size(); ++k) {
            const Window* w = zOrder_[k];
            if (w->minimized || y < w->outer.top || y >= w->outer.bottom) continue;
            const int32_t x0 = std::max(region.left, w->outer.left), x1 = std::min(region.right, w->outer.right);
            if (x0 >= x1) continue;
            const int32_t windowWidth = w->outer.right - w->outer.left;
            const int32_t wy = y - w->outer.top;
            const POINT client = ClientOffset(HandleOf(w->id));
            uint32_t* out = row + (x0 - region.left);
            const int32_t n = x1 - x0;
            const int32_t wx0 = x0 - w->outer.left;
            if (wy < client.y || w->canvas.empty()) {
                // The caption strip, or a window with no picture (a program's own
                // window): frame colour around the caption colour.
                const bool caption = wy >= FrameWidth && wy < client.y;
                for (int32_t i = 0; i < n; ++i) {
                    const int32_t wx = wx0 + i;
                    out[i] = caption && wx >= FrameWidth && wx < windowWidth - FrameWidth ? CaptionColour : FrameColour;
                }
                continue;
            }
            const uint32_t* picture = w->canvas.data() + size_t(wy) * size_t(windowWidth);
            for (int32_t i = 0; i < n; ++i) {
                const int32_t wx = wx0 + i;
                out[i] = wx >= client.x && wx < windowWidth - FrameWidth ? picture[wx] : FrameColour;
            }
        }
        StoreRow(region.left, y, row, width);
    }
}

void Desk::Compose() {
    for (auto& owned : windows_) {
        Window* w = owned.get();
        // A minimized window is not shown: its picture waits, still due, until it is shown
        // again at its own size (its canvas keeps that size meanwhile).
        if (w->destroyed || !w->owner || !w->pictureDirty || w->pumpsUntilShown > 0 || w->minimized) continue;
        const int32_t width = w->outer.right - w->outer.left, height = w->outer.bottom - w->outer.top;
        const bool everything = w->canvas.size() != size_t(width) * size_t(height);
        if (everything) w->canvas.assign(size_t(width) * size_t(height), FrameColour);
        changed_.clear();
        w->owner->Paint(w->canvas.data(), width, height, everything, changed_);
        w->pictureDirty = false;
        if (everything) {
            PaintRegion(w->outer);
            continue;
        }
        for (const RECT& r : changed_)
            PaintRegion(RECT{w->outer.left + std::max<LONG>(r.left, 0), w->outer.top + std::max<LONG>(r.top, 0),
                             w->outer.left + std::min<LONG>(r.right, width),
                             w->outer.top + std::min<LONG>(r.bottom, height)});
    }
}

// --- windows ---

HWND Desk::OpenWindow(const std::string& title, RECT outer, WindowOwner* owner) {
    auto w = std::make_unique<Window>();
    w->id = nextId_++;
    w->title = title;
    w->outer = w->restored = outer;
    w->owner = owner;
    HWND handle = HandleOf(w->id);
    zOrder_.push_back(w.get());
    windows_.push_back(std::move(w));
    Compose();
    return handle;
}

Window* Desk::Find(HWND window) {
    const uint32_t id = IdOf(window);
    for (auto& w : windows_)
        if (w->id == id) return w->destroyed ? nullptr : w.get();
    return nullptr;
}

void Desk::CloseWindow(HWND window) {
    Window* w = Find(window);
    if (!w) return;
    w->destroyed = true;
    zOrder_.erase(std::remove(zOrder_.begin(), zOrder_.end(), w), zOrder_.end());
    if (foreground_ == window) foreground_ = nullptr;
    if (capture_ == window) capture_ = nullptr;
    if (!w->minimized) PaintRegion(w->outer);
}

// Closed windows leave the list here, outside every walk over it: an owner may close
// its window while it is being told that time passed.
void Desk::RemoveClosed() {
    windows_.erase(std::remove_if(windows_.begin(), windows_.end(), [](const auto& w) { return w->destroyed; }),
                   windows_.end());
}

POINT Desk::ClientOffset(HWND window) const {
    (void)window;
    return {FrameWidth, FrameWidth + CaptionHeight};
}

void Desk::MoveWindowTo(HWND window, int32_t left, int32_t top) {
    Window* w = Find(window);
    if (!w) return;
    RECT& where = w->minimized ? w->restored : w->outer;
    const RECT was = where;
    where = RECT{left, top, left + (was.right - was.left), top + (was.bottom - was.top)};
    if (w->minimized) return;
    PaintRegion(was);
    PaintRegion(where);
}

void Desk::RestoreWindow(HWND window) {
    Window* w = Find(window);
    if (!w || !w->minimized) return;
    w->minimized = false;
    w->outer = w->restored;
    PaintRegion(w->outer);
    if (w->procedure) w->procedure(window, WM_SIZE, SIZE_RESTORED, 0);
}

void Desk::Invalidate(HWND window) {
    Window* w = Find(window);
    if (!w) return;
    if (!w->pictureDirty) w->pumpsUntilShown = w->redrawDelayPumps;
    w->pictureDirty = true;
}

void Desk::SetRedrawDelay(HWND window, int32_t pumps) {
    if (Window* w = Find(window)) w->redrawDelayPumps = pumps;
}

bool Desk::PictureCurrent(HWND window) {
    Window* w = Find(window);
    return w == nullptr || !w->pictureDirty;
}

HWND Desk::WindowAt(int32_t x, int32_t y) const {
    for (auto it = zOrder_.rbegin(); it != zOrder_.rend(); ++it) {
        if ((*it)->minimized) continue;
        const RECT& r = (*it)->outer;
        if (x >= r.left && x < r.right && y >= r.top && y < r.bottom) return HandleOf((*it)->id);
    }
    return nullptr;
}

HWND Desk::FindTitled(const char* className, const char* title) const {
    for (auto it = zOrder_.rbegin(); it != zOrder_.rend(); ++it) {
        const Window& w = **it;
        if (title && w.title != title) continue;
        if (className && w.className != className) continue;
        return HandleOf(w.id);
    }
    return nullptr;
}

void Desk::Minimize(HWND window) {
    Window* w = Find(window);
    if (!w || w->minimized) return;
    RECT was = w->outer;
    w->restored = w->outer;
    w->outer = {MinimizedPosition, MinimizedPosition, MinimizedPosition + MinimizedWidth,
                MinimizedPosition + MinimizedHeight};
    w->minimized = true;
    PaintRegion(was);
    if (w->procedure) w->procedure(window, WM_SIZE, SIZE_MINIMIZED, 0);
}

void Desk::Post(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    queue_.push_back(MSG{window, message, wParam, lParam, DWORD(NowMs()), cursor_});
}

void Desk::ProgramEnded() {
    for (auto& w : windows_)
        if (!w->destroyed && w->procedure) CloseWindow(HandleOf(w->id));
    RemoveClosed();
    classNames_.clear();
    classes_.clear();
    queue_.clear();
    quitPosted_ = false;
    quitCode_ = 0;
}

// --- the user ---

void Desk::UserMoveCursor(int32_t dx, int32_t dy) {
    cursor_.x += dx, cursor_.y += dy;
    CursorMoved();
}

void Desk::DelayCursorReports(int32_t positionsBehind, uint32_t withinMs) {
    lateReportsBehind_ = positionsBehind < 0 ? 0 : std::min(positionsBehind, CursorHistory - 1);
    lateReportsWithinMs_ = withinMs;
}

void Desk::CursorMoved() {
    ++cursorMoves_;
    cursorHistory_[cursorMoves_ % CursorHistory] = {cursor_, nowUs_};
}

// As measured under Wine with a mouse hook running: about two reports in three are on
// time, most late ones one position behind, a few up to ten, and a late report is never
// of an older position than the late report before it.
POINT Desk::ReportedCursor() {
    if (lateReportsBehind_ == 0 || cursorMoves_ == 0) return cursor_;
    lateReportDraws_ = lateReportDraws_ * 1103515245u + 12345u;
    const uint32_t draw = (lateReportDraws_ >> 16) % 100;
    uint64_t behind = draw < 65 ? 0 : draw < 92 ? 1 : 2 + draw % uint32_t(lateReportsBehind_);
    behind = std::min<uint64_t>({behind, uint64_t(lateReportsBehind_), cursorMoves_ - 1});
    const uint64_t position = std::max(cursorMoves_ - behind, lastLateReport_);
    if (position >= cursorMoves_) return cursor_;
    const CursorAt& then = cursorHistory_[position % CursorHistory];
    if (nowUs_ - then.us > uint64_t(lateReportsWithinMs_) * 1000) return cursor_;
    lastLateReport_ = position;
    return then.at;
}

static Window* ProgramWindowTitled(std::vector<std::unique_ptr<Window>>& windows, const std::string& title) {
    for (auto& w : windows)
        if (!w->destroyed && w->procedure && w->title == title) return w.get();
    return nullptr;
}

static const std::string* PlayerWindowTitle(std::vector<std::unique_ptr<Window>>& windows) {
    for (auto& w : windows)
        if (!w->destroyed && w->procedure && w->className == PlayerWindowClass) return &w->title;
    return nullptr;
}

bool Desk::UserRestore(const std::string& title) {
    Window* w = ProgramWindowTitled(windows_, title);
    if (!w) return false;
    if (w->minimized) {
        w->minimized = false;
        w->outer = w->restored;
        PaintRegion(w->outer);
    }
    Post(HandleOf(w->id), WM_SIZE, SIZE_RESTORED, 0);
    return true;
}

bool Desk::UserType(const std::string& title, char character) {
    Window* w = ProgramWindowTitled(windows_, title);
    if (!w) return false;
    Post(HandleOf(w->id), WM_CHAR, WPARAM(uint8_t(character)), 0);
    return true;
}

bool Desk::UserClose(const std::string& title) {
    Window* w = ProgramWindowTitled(windows_, title);
    if (!w) return false;
    Post(HandleOf(w->id), WM_CLOSE, 0, 0);
    return true;
}

bool Desk::UserRestorePlayer() {
    const std::string* title = PlayerWindowTitle(windows_);
    return title && UserRestore(*title);
}

bool Desk::UserTypeToPlayer(char character) {
    const std::string* title = PlayerWindowTitle(windows_);
    return title && UserType(*title, character);
}

bool Desk::UserClosePlayer() {
    const std::string* title = PlayerWindowTitle(windows_);
    return title && UserClose(*title);
}

// --- the clock ---

void Desk::At(uint64_t atMs, std::function<void()> action) { timed_.push_back({atMs, std::move(action)}); }

void Desk::BeforeLock(uint64_t lockNumber, std::function<void()> action) {
    lockActions_.push_back({lockNumber, std::move(action)});
}

// One step of the desk's own life: due timers run, slow pictures come closer to the
// screen, and every picture that is due is composed.
void Desk::Pump() {
    for (size_t i = 0; i < timed_.size();) {
        if (timed_[i].at <= NowMs()) {
            auto action = std::move(timed_[i].action);
            timed_.erase(timed_.begin() + long(i));
            action();
        } else {
            ++i;
        }
    }
    RemoveClosed();
    for (auto& w : windows_)
        if (w->pumpsUntilShown > 0) --w->pumpsUntilShown;
    Compose();
}

void Desk::AdvanceMicros(uint64_t microseconds) {
    nowUs_ += microseconds;
    uint64_t elapsed = NowMs() - ownersMs_;
    if (elapsed == 0) return;
    ownersMs_ = NowMs();
    RemoveClosed();
    // By index: an owner may open a window while it is told (the list only grows here).
    for (size_t i = 0; i < windows_.size(); ++i)
        if (!windows_[i]->destroyed && windows_[i]->owner) windows_[i]->owner->Advance(uint32_t(elapsed));
}

void Desk::ChargeWork(uint32_t microseconds) {
    AdvanceMicros(microseconds);
    Pump();
}

}  // namespace desk
