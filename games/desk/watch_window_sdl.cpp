// The live window over SDL2: a streaming texture of the desk's screen, the cursor as a
// small texture of its own on top, the viewer's keys as SDL events.
#include <SDL.h>

#include <algorithm>
#include <vector>

#include "desk.h"
#include "games/desk/cursor_art.h"
#include "games/desk/watch_pace.h"
#include "games/desk/watch_window.h"

namespace desk {

namespace {

// A frame at most this often of the wall clock.
constexpr double FrameMs = 1000.0 / 60;

struct WatchWindow {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* screen = nullptr;
    SDL_Texture* cursor[2] = {nullptr, nullptr};  // button up, down
    RECT cursorBox[2]{};                          // each one's rectangle about the hot spot
    WatchOptions options;
    WatchPace pace{1};
    std::vector<uint32_t> pixels;  // the screen as 0xAARRGGBB, when it is not at 32 bits
    int frames = 0;
    double lastFrameMs = 0;
    bool closed = false;
    bool down = false;  // the player's left button
    size_t inputsSeen = 0;
};

WatchWindow& TheWindow() {
    static WatchWindow window;
    return window;
}

double WallMs() { return double(SDL_GetPerformanceCounter()) * 1000 / double(SDL_GetPerformanceFrequency()); }

void ShowTitle() {
    WatchWindow& w = TheWindow();
    const std::string title = w.options.title + " (" + w.pace.Shown() + "; space pauses, + and - change the speed)";
    SDL_SetWindowTitle(w.window, title.c_str());
}

SDL_Texture* CursorTexture(bool down, RECT& box) {
    WatchWindow& w = TheWindow();
    box = CursorBounds(POINT{0, 0}, down);
    const int width = box.right - box.left, height = box.bottom - box.top;
    std::vector<uint32_t> art(size_t(width) * size_t(height), 0);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            uint32_t colour = 0;
            if (CursorPixel(x + box.left, y + box.top, down, colour))
                art[size_t(y) * size_t(width) + size_t(x)] = 0xff000000u | colour;
        }
    SDL_Texture* texture =
        SDL_CreateTexture(w.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, width, height);
    if (!texture) return nullptr;
    SDL_UpdateTexture(texture, nullptr, art.data(), width * 4);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    return texture;
}

// The desk's screen as it is now, and the cursor over it.
void ShowFrame() {
    WatchWindow& w = TheWindow();
    Desk& d = TheDesk();
    const ScreenConfig& screen = d.Screen();
    if (screen.width != w.options.width || screen.height != w.options.height) return;
    if (screen.depth == 32) {  // the desk's bytes are blue, green, red, 0: the texture's own order
        SDL_UpdateTexture(w.screen, nullptr, d.Bytes(), d.Pitch());
    } else {
        w.pixels.resize(size_t(screen.width) * size_t(screen.height));
        for (int32_t y = 0; y < screen.height; ++y)
            for (int32_t x = 0; x < screen.width; ++x)
                w.pixels[size_t(y) * size_t(screen.width) + size_t(x)] = 0xff000000u | d.ColourAt(x, y);
        SDL_UpdateTexture(w.screen, nullptr, w.pixels.data(), screen.width * 4);
    }
    const std::vector<InputEvent>& inputs = d.Inputs();
    for (; w.inputsSeen < inputs.size(); ++w.inputsSeen) {
        if (inputs[w.inputsSeen].kind == InputEvent::LeftDown) w.down = true;
        if (inputs[w.inputsSeen].kind == InputEvent::LeftUp) w.down = false;
    }
    SDL_RenderClear(w.renderer);
    SDL_RenderCopy(w.renderer, w.screen, nullptr, nullptr);
    const RECT& box = w.cursorBox[w.down];
    const SDL_Rect at{d.Cursor().x + box.left, d.Cursor().y + box.top, box.right - box.left, box.bottom - box.top};
    SDL_RenderCopy(w.renderer, w.cursor[w.down], nullptr, &at);
    SDL_RenderPresent(w.renderer);
    ++w.frames;
    if (w.options.closeAfter > 0 && w.frames == w.options.closeAfter) {
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        SDL_PushEvent(&quit);
    }
}

// The viewer's keys and the window's close button.
void AnswerEvents() {
    WatchWindow& w = TheWindow();
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (event.type == SDL_QUIT || (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_CLOSE)) {
            w.closed = true;
        } else if (event.type == SDL_KEYDOWN) {
            switch (event.key.keysym.sym) {
            case SDLK_q: w.closed = true; break;
            case SDLK_SPACE: w.pace.TogglePause(); break;
            case SDLK_PLUS:
            case SDLK_EQUALS:
            case SDLK_KP_PLUS: w.pace.Faster(); break;
            case SDLK_MINUS:
            case SDLK_KP_MINUS: w.pace.Slower(); break;
            default: continue;
            }
            ShowTitle();
        }
    }
}

}  // namespace

std::string OpenWatchWindow(const WatchOptions& options) {
    WatchWindow& w = TheWindow();
    if (SDL_Init(SDL_INIT_VIDEO) != 0)
        return std::string("DESK: watch=1 needs a display, and there is none here (") + SDL_GetError() + ")";
    w.options = options;
    w.pace = WatchPace(options.speed);
    w.window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                                options.height, SDL_WINDOW_RESIZABLE);
    if (w.window) w.renderer = SDL_CreateRenderer(w.window, -1, 0);
    if (w.window && !w.renderer) w.renderer = SDL_CreateRenderer(w.window, -1, SDL_RENDERER_SOFTWARE);
    if (w.renderer)
        w.screen = SDL_CreateTexture(w.renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING, options.width,
                                     options.height);
    if (w.screen) w.cursor[0] = CursorTexture(false, w.cursorBox[0]), w.cursor[1] = CursorTexture(true, w.cursorBox[1]);
    if (!w.cursor[0] || !w.cursor[1]) {
        const std::string error = std::string("DESK: watch=1: cannot open a window (") + SDL_GetError() + ")";
        CloseWatchWindow();
        return error;
    }
    SDL_RenderSetLogicalSize(w.renderer, options.width, options.height);
    ShowTitle();
    return "";
}

bool WatchWindowTick() {
    WatchWindow& w = TheWindow();
    if (!w.renderer) return false;
    for (;;) {
        const double now = WallMs();
        if (w.frames == 0 || now - w.lastFrameMs >= FrameMs) {
            w.lastFrameMs = now;
            AnswerEvents();
            if (w.closed) return false;
            ShowFrame();
        }
        if (w.pace.Paused()) {
            SDL_Delay(uint32_t(FrameMs / 2));
            continue;
        }
        const double wait = w.pace.WaitMs(TheDesk().NowMs(), now);
        if (wait <= 0) return true;
        SDL_Delay(uint32_t(std::min(wait, FrameMs)) + 1);
    }
}

int WatchWindowFrames() { return TheWindow().frames; }

void CloseWatchWindow() {
    WatchWindow& w = TheWindow();
    for (SDL_Texture*& texture : w.cursor)
        if (texture) SDL_DestroyTexture(texture), texture = nullptr;
    if (w.screen) SDL_DestroyTexture(w.screen), w.screen = nullptr;
    if (w.renderer) SDL_DestroyRenderer(w.renderer), w.renderer = nullptr;
    if (w.window) SDL_DestroyWindow(w.window), w.window = nullptr;
    SDL_Quit();
}

}  // namespace desk
