#pragma once
// The simulated desktop: one screen, top-level windows, a cursor, a message queue
// for the windows the players create, and a virtual clock. The Windows functions of
// platform_api.h work on the one desk returned by TheDesk(), through its platform half
// (desk_platform.h, for the platform's own code alone). Scene drivers (the stand-in
// games' adapters), tests and tools use this interface to set the stage, to act as the
// user and to inject faults. Everything is single-threaded and deterministic.

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform_api.h"

namespace desk {

// A program that owns a window on the desk and paints it (a stand-in game).
class WindowOwner {
public:
    virtual ~WindowOwner() = default;
    // Paint the window picture, 0xRRGGBB, in outer-window coordinates: (0, 0) is the
    // window's outer top-left corner, the canvas is the outer size and kept between
    // calls. With `everything` (a fresh canvas) paint it all; otherwise paint what
    // changed since the last call. Either way name the painted rectangles, outer-window
    // coordinates, in `changed`: only those reach the screen. Only the client part
    // shows; the desk draws frame and caption.
    virtual void Paint(uint32_t* canvas, int32_t width, int32_t height, bool everything,
                       std::vector<RECT>& changed) = 0;
    // The same paint of what changed (never everything), into the kept picture where it
    // lies on the screen: rows `pitch` pixels apart, frame and caption area included,
    // which the desk draws again over what is painted there. Only 0xRRGGBB values may be
    // written, and only inside the rectangles named. An owner that paints at no other
    // pitch than its width answers false, having painted nothing.
    virtual bool PaintOnScreen(uint32_t* pixels, int32_t pitch, int32_t width, int32_t height,
                               std::vector<RECT>& changed) {
        (void)pixels, (void)pitch, (void)width, (void)height, (void)changed;
        return false;
    }
    // The left button went down or up at (x, y) in client coordinates.
    virtual void MouseButton(int32_t x, int32_t y, bool down) = 0;
    // A key went down or up while the window was in the foreground.
    virtual void Key(uint16_t virtualKey, bool down) = 0;
    // Virtual time passed.
    virtual void Advance(uint32_t milliseconds) = 0;
};

// A window that shows one colour and takes no input: another program's window, for
// scenes and tests.
class SolidWindow final : public WindowOwner {
public:
    explicit SolidWindow(uint32_t colour) : colour_(colour) {}
    void Paint(uint32_t* canvas, int32_t width, int32_t height, bool everything, std::vector<RECT>& changed) override {
        if (!everything) return;
        for (int32_t i = 0; i < width * height; ++i) canvas[i] = colour_;
        changed.push_back(RECT{0, 0, width, height});
    }
    void MouseButton(int32_t, int32_t, bool) override {}
    void Key(uint16_t, bool) override {}
    void Advance(uint32_t) override {}

private:
    uint32_t colour_;
};

struct ScreenConfig {
    int32_t width = 800;
    int32_t height = 600;
    int32_t depth = 32;  // 8, 15, 16, 24 or 32
    int32_t pitch = 0;   // bytes per row; 0 means width x bytes per pixel
};

// Frame and caption the desk draws around every window it shows.
constexpr int32_t FrameWidth = 4;
constexpr int32_t CaptionHeight = 19;

// The class of every player's own window.
constexpr const char* PlayerWindowClass = "DDClass";

// Where a minimized window lies and how large it then is, as on Windows.
constexpr int32_t MinimizedPosition = -32000;
constexpr int32_t MinimizedWidth = 160;
constexpr int32_t MinimizedHeight = 27;

// One input event that reached the desk through SendInput.
struct InputEvent {
    enum Kind : uint8_t { LeftDown, LeftUp, KeyDown, KeyUp } kind;
    uint16_t virtualKey;
    int32_t x;  // cursor position at the time
    int32_t y;
    uint64_t timeMs;
    HWND under;  // the top-level window under the cursor then; null over the desktop
};

struct Window {
    uint32_t id = 0;
    std::string title;
    std::string className;
    RECT outer{};
    RECT restored{};  // outer rectangle before minimizing
    bool minimized = false;
    bool destroyed = false;
    WNDPROC procedure = nullptr;   // windows created through CreateWindowExA
    WindowOwner* owner = nullptr;  // windows of stand-in games
    std::vector<uint32_t> canvas;  // the owner's picture, kept between paints
    // The picture was painted straight onto the screen, at pictureAt, and the canvas lags
    // behind it until the desk next draws over that part of the screen.
    bool pictureOnScreen = false;
    RECT pictureAt{};
    bool pictureDirty = true;
    int32_t redrawDelayPumps = 0;  // a slow game: how many pumps a new picture waits
    int32_t pumpsUntilShown = 0;
    // The frame and caption bar as the desk draws them, for the size and title they were
    // made for: the caption strip's rows, the bottom frame's rows from frameBottomTop on,
    // then the one row all rows between them show (the side frames).
    std::vector<uint32_t> frame;
    int32_t frameWidth = 0, frameHeight = 0;
    int32_t frameCaptionRows = 0, frameBottomTop = 0;
    std::string frameTitle;
    std::vector<uint32_t> palette;  // the colours its owner realizes at depth 8, if any
};

class Desk {
public:
    // Back to an empty desk with the given screen: no windows, clock at 0, cursor in
    // the middle, no faults, logs empty.
    void Reset(const ScreenConfig& config);

    // --- the screen ---
    const ScreenConfig& Screen() const { return config_; }
    int32_t Pitch() const { return pitch_; }
    uint8_t* Bytes() { return reinterpret_cast<uint8_t*>(bytes_.data()); }
    // Brings every window whose new picture is due onto the screen: only the parts its
    // owner reports as changed are copied.
    void Compose();
    // Paints the whole screen anew from every window's kept picture (what the partial
    // copies of Compose must always amount to).
    void RepaintScreen() { PaintRegion({0, 0, config_.width, config_.height}); }
    // The colour the screen shows at (x, y), 0xRRGGBB, after Compose.
    uint32_t ColourAt(int32_t x, int32_t y) const;

    // --- windows ---
    // Opens a top-level window in front of the others; returns its handle.
    HWND OpenWindow(const std::string& title, RECT outer, WindowOwner* owner);
    // The window closes (its program ended or closed it).
    void CloseWindow(HWND window);
    Window* Find(HWND window);
    // Top-left corner of the client area relative to the outer rectangle.
    POINT ClientOffset(HWND window) const;
    // Moves the window, its size kept, so that its outer top-left corner is at (left, top)
    // (the user drags it; for a minimized window, where it comes back to).
    void MoveWindowTo(HWND window, int32_t left, int32_t top);
    // The window goes to the task bar, as its minimize button sends it.
    void Minimize(HWND window);
    // A minimized window comes back where it was (the user clicks it in the task bar).
    void RestoreWindow(HWND window);
    // The owner's picture changed; it reaches the screen after the window's redraw delay.
    void Invalidate(HWND window);
    // A slow game: new pictures of this window wait `pumps` desk pumps (each Sleep and
    // each lock is a pump) before they reach the screen.
    void SetRedrawDelay(HWND window, int32_t pumps);
    // True when the screen shows the window's latest picture.
    bool PictureCurrent(HWND window);
    // The owner hands the colours it paints in that are not among the twenty static ones
    // (0xRRGGBB). At depth 8 the palette of the frontmost window that has one is the
    // screen's, as a system realizes the foreground window's palette: its colours take the
    // system palette's entries from 10 on (236 at most), the others keep the default, and
    // the whole screen is painted anew whenever that changes.
    void SetWindowPalette(HWND window, const std::vector<uint32_t>& colours);
    HWND Foreground() const { return foreground_; }
    HWND WindowAt(int32_t x, int32_t y) const;
    // The frontmost window, shown or minimized, with this class (null: any) and title.
    HWND FindTitled(const char* className, const char* title) const;
    int32_t ForegroundChanges() const { return foregroundChanges_; }

    // --- the user ---
    // Where the cursor is on the screen, as a person watching it sees it.
    POINT Cursor() const { return cursor_; }
    void UserMoveCursor(int32_t dx, int32_t dy);
    // Restore, type into or close the window with this title (a window created through
    // CreateWindowExA): the matching messages are posted to its queue.
    bool UserRestore(const std::string& title);
    bool UserType(const std::string& title, char character);
    bool UserClose(const std::string& title);
    // The same for the player's own window, found by its class (PlayerWindowClass)
    // whatever the program called itself.
    bool UserRestorePlayer();
    bool UserTypeToPlayer(char character);
    bool UserClosePlayer();

    // --- faults ---
    void FailNextLocks(int32_t count) { failLocks_ = count; }
    void LoseSurface() { surfaceLost_ = true; }
    void SetRestoreWorks(bool works) { restoreWorks_ = works; }
    void FailRegisterClass(bool fail) { failRegisterClass_ = fail; }
    void FailDirectDraw(bool fail) { failDirectDraw_ = fail; }
    // The next `count` clicks are lost on their way: the player sent them (they are in
    // Inputs()), but no window gets the button down or the up that follows it.
    void LoseNextClicks(int32_t count) { loseClicks_ = count; }

    // The cursor is reported late, as Wine reports it while another program's window
    // lies under it: GetCursorPos answers one of the cursor's latest positions (ours or
    // the user's), most often the present one, now and then up to `positionsBehind`
    // back, but none older than `withinMs` of desk time. Late reports come in order:
    // never a position older than one reported late before, unless `order` is
    // NowAndThenBroken, as on a loaded machine: then about one report in thirty is of
    // a position up to `positionsBehind` back whatever came before. 0 reports it on time.
    enum class LateOrder : uint8_t { Kept, NowAndThenBroken };
    void DelayCursorReports(int32_t positionsBehind, uint32_t withinMs = LateCursorWithinMs,
                            LateOrder order = LateOrder::Kept);
    static constexpr int32_t CursorHistory = 16;
    static constexpr uint32_t LateCursorWithinMs = 10;

    // --- the clock ---
    uint64_t NowMs() const { return nowUs_ / 1000; }
    uint64_t NowMicros() const { return nowUs_; }
    // Runs `action` once the clock has reached `atMs` (checked at every pump).
    void At(uint64_t atMs, std::function<void()> action);
    // Runs `action` before the given lock (1 is the first lock after Reset).
    void BeforeLock(uint64_t lockNumber, std::function<void()> action);
    // Runs before every lock with the lock's number; for scene drivers that watch play.
    void EveryLock(std::function<void(uint64_t)> action) { everyLock_ = std::move(action); }
    // Runs at every Sleep, after the clock advanced; for scene drivers.
    void EverySleep(std::function<void()> action) { everySleep_ = std::move(action); }
    // Runs `action` once, inside the next left-button press, before it lands: as another
    // program's move of a window lands while a press is still on its way (under Wine a
    // press waits for the low-level mouse hooks, 1 to 20 ms on a loaded machine).
    void WhileNextPressOnItsWay(std::function<void()> action) { pressOnItsWay_ = std::move(action); }
    // The small cost of a pass that sleeps nowhere, so that time passes in a busy loop.
    void ChargeWork(uint32_t microseconds);

    // --- what happened ---
    // The latest events, oldest first: all of them up to twice RecordKept, then the
    // older ones are dropped down to RecordKept, so that a long run's memory does not
    // grow with its length. A test's run fits whole.
    static constexpr size_t RecordKept = size_t(1) << 16;
    const std::vector<InputEvent>& Inputs() const { return inputs_; }
    // Every input event since Reset, the trimmed ones included.
    uint64_t InputsRecorded() const { return inputsDropped_ + inputs_.size(); }
    const std::vector<uint32_t>& Sleeps() const { return sleeps_; }
    void RecordSleeps(bool on) { recordSleeps_ = on; }
    uint64_t LockCount() const { return lockCount_; }
    uint64_t TurnLocks() const { return successfulLocks_; }

    // The player program ended: what belonged to its process (window classes, message
    // queue, windows it left) goes, so that a program started next begins afresh.
    void ProgramEnded();

private:
    // The platform half: what only the Windows functions carried out on the desk need.
    friend class DeskPlatform;

    void PaintRegion(RECT region);
    void Raise(Window& w);
    void MakeFrame(Window& w);
    static int32_t FrameRowOf(const Window& w, int32_t wy);
    void WindowRow(Window& w, int32_t y, int32_t x0, int32_t x1, uint32_t* out);
    void PaintWindowPart(Window& w, RECT r, bool picture = true);
    bool CanPaintOnScreen(const Window& w) const;
    void TakeBackPictures(const RECT& region);
    void StoreRows(int32_t x, int32_t y, const uint32_t* colours, int32_t stride, int32_t count, int32_t rows);
    void AdvanceMicros(uint64_t microseconds);
    void RemoveClosed();
    uint8_t NearestPaletteIndex(uint32_t colour);
    // The system palette anew from the frontmost window with colours of its own.
    void RealizePalette();
    void Post(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    // One step of the desk's own life: due timers run, pictures are composed.
    void Pump();

    ScreenConfig config_;
    int32_t pitch_ = 0;
    int32_t bytesPerPixel_ = 4;
    // The screen's bytes, held as whole words so that a window's picture may be painted
    // there as 32-bit pixels.
    std::vector<uint32_t> bytes_;
    PALETTEENTRY palette_[256]{};
    // Open windows only: a closed one leaves at the next safe point, so a long run of
    // games does not make every pump slower. Ids are never reused.
    std::vector<std::unique_ptr<Window>> windows_;
    std::vector<Window*> zOrder_;  // open windows, back to front
    bool closedWaiting_ = false;   // a closed window has yet to leave windows_
    uint32_t nextId_ = 1;
    std::vector<uint32_t> row_;  // one screen row of colours while painting
    std::vector<RECT> changed_;  // what an owner's paint reported
    HWND foreground_ = nullptr;
    int32_t foregroundChanges_ = 0;
    uint64_t nowUs_ = 0;
    uint64_t ownersMs_ = 0;  // the time the games were last told about
    struct Timed {
        uint64_t at;
        std::function<void()> action;
    };
    std::vector<Timed> timed_;
    std::vector<Timed> lockActions_;
    std::function<void(uint64_t)> everyLock_;
    std::function<void()> everySleep_;
    std::function<void()> pressOnItsWay_;
    std::vector<InputEvent> inputs_;
    uint64_t inputsDropped_ = 0;
    std::vector<uint32_t> sleeps_;
    bool recordSleeps_ = false;
    uint64_t lockCount_ = 0;
    uint64_t successfulLocks_ = 0;
    int32_t failLocks_ = 0;
    int32_t loseClicks_ = 0;
    bool losingClick_ = false;  // the button down was lost, so is its up
    bool surfaceLost_ = false;
    bool restoreWorks_ = true;
    bool failRegisterClass_ = false;
    bool failDirectDraw_ = false;
    std::unordered_map<uint32_t, uint8_t> paletteCache_;
    POINT cursor_{};
    // The cursor's latest positions and when it took each: position n (counted from the
    // Reset) at n mod CursorHistory.
    struct CursorAt {
        POINT at;
        uint64_t us;
    };
    CursorAt cursorHistory_[CursorHistory]{};
    uint64_t cursorMoves_ = 0;
    uint64_t lastLateReport_ = 0;  // the position reported late most recently
    int32_t lateReportsBehind_ = 0;
    uint32_t lateReportsWithinMs_ = 0;
    LateOrder lateReportOrder_ = LateOrder::Kept;
    uint32_t lateReportDraws_ = 1;  // a small generator of its own: the same run, the same reports
    void CursorMoved();
    POINT ReportedCursor();
    HWND capture_ = nullptr;  // the window that got the last button down
    // The player program's process: its window classes (by name, and as registered),
    // its message queue and its quit; ProgramEnded clears them.
    std::vector<std::string> classNames_;
    std::vector<WNDCLASSA> classes_;
    std::deque<MSG> queue_;
    bool quitPosted_ = false;
    int quitCode_ = 0;
};

Desk& TheDesk();

// How deeply the running code is inside calls of the desk's Windows functions. A
// player's own code runs at 0, and so does its window procedure when the desk calls it
// back; the desk, the games and the scene's callbacks run above 0. A test that watches
// what the player itself does (its allocations, say) looks only at depth 0.
int32_t DeskCallDepth();

}  // namespace desk
