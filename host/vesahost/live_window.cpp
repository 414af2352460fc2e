/*
 * Shows the session's screen in an SDL window through a private Impl that owns the window, a
 * software renderer and a streaming ARGB texture of screen size. Each redraw copies the screen
 * picture into the argb buffer through display_argb, uploads it and puts the machine's counters in
 * the title. show and pause only watch for quitting, while interact also sends mouse motion and
 * the 'c' and 's' keys to the driver's cursor and crosshair entries through the given
 * WorldTransform. A failed open keeps its reason in error, and run_in_window checks ok before any
 * drawing.
 */
#include "host/vesahost/live_window.h"

#include <SDL.h>

#include <cstdlib>
#include <ostream>
#include <sstream>
#include <vector>

#include "host/vesahost/picture.h"
#include "host/vesahost/script_runner.h"

namespace host {

// Holds the session by reference, so the session must outlive the LiveWindow; the SDL handles are
// owned here and released in the destructor.
struct LiveWindow::Impl {
    DisplaySession& session;
    LiveWindowOptions options;
    std::string error;
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr;
    std::vector<std::uint32_t> argb;
    // Sticky: once a quit event or 'q' sets it, every later poll returns false.
    bool closed = false;
    // PNGs saved so far; the first 's' writes <prefix>-1.png.
    int saved = 0;
    bool pointer_shown = false;  // where the mouse last put the pointer, in world coordinates
    // Kept so that toggling the crosshair can put the pointer back; meaningful only once
    // pointer_shown is set.
    std::int16_t pointer_x = 0, pointer_y = 0;

    Impl(DisplaySession& s, const LiveWindowOptions& o) : session(s), options(o) {}

    bool open() {
        // Each step stops at its first failure with SDL's reason; handles made before it stay set,
        // and the destructor frees them.
        if (SDL_Init(SDL_INIT_VIDEO) != 0) return fail(std::string("cannot start the video: ") + SDL_GetError());
        const int w = session.width(), h = session.height();
        // The window is zoom times the screen each way, e.g. 640x480 at zoom 2 gives 1280x960,
        // while the texture stays at screen size and SDL_RenderCopy stretches it.
        window = SDL_CreateWindow("vesahost", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w * options.zoom,
                                  h * options.zoom, SDL_WINDOW_SHOWN);
        if (window == nullptr) return fail(std::string("cannot open a window: ") + SDL_GetError());
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
        if (renderer == nullptr) return fail(std::string("cannot draw into the window: ") + SDL_GetError());
        texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, w, h);
        if (texture == nullptr) return fail(std::string("cannot make the screen texture: ") + SDL_GetError());
        // Starts opaque black, so the window stays black until a display is open.
        argb.assign(static_cast<std::size_t>(w) * h, 0xFF000000u);
        return true;
    }

    bool fail(const std::string& why) {
        error = why;
        return false;
    }

    std::string title() const {
        const pc::Counters& c = session.machine().counters();
        std::ostringstream t;
        t << "vesahost " << session.width() << "x" << session.height() << " | window positionings "
          << c.window_sets_int10 + c.window_sets_function << " | XMS moves " << c.xms_moves << " ("
          << c.xms_bytes_moved / 1024 << " KB)";
        return t.str();
    }

    void draw() {
        // Without an open display screen_picture is empty and the last drawn argb stays; otherwise
        // the picture has width x height pixels, the same count as argb.
        if (const auto picture = screen_picture(session)) {
            for (std::size_t i = 0; i < picture->pixels.size(); ++i) argb[i] = display_argb(picture->pixels[i]);
        }
        // Pitch is width*4 bytes, since each ARGB8888 pixel takes four.
        SDL_UpdateTexture(texture, nullptr, argb.data(), session.width() * 4);
        SDL_RenderClear(renderer);
        SDL_RenderCopy(renderer, texture, nullptr, nullptr);
        SDL_RenderPresent(renderer);
        SDL_SetWindowTitle(window, title().c_str());
    }

    // Handles the events waiting; false once the window is closed or 'q' was pressed.
    bool poll(const WorldTransform* transform, std::ostream* out) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            if (e.type == SDL_QUIT) closed = true;
            if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_q) closed = true;
            // Without a transform (show, pause) only quitting is handled; mouse motion and the
            // other keys are dropped.
            if (transform == nullptr) continue;
            if (e.type == SDL_MOUSEMOTION) move_pointer(*transform, e.motion.x, e.motion.y);
            if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_c) toggle_crosshair();
            if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_s && out != nullptr) save(*out);
        }
        return !closed;
    }

    void move_pointer(const WorldTransform& transform, int window_x, int window_y) {
        if (!session.display_open()) return;
        long long wx = 0, wy = 0;
        // Window coordinates are divided by zoom first, so at zoom 2 window pixel (101, 50)
        // becomes screen pixel (50, 25) before the transform maps it to world units.
        transform.to_world(window_x / options.zoom, window_y / options.zoom, wx, wy);
        // The world values are cut to 16 bits for the driver's cursor.
        pointer_x = static_cast<std::int16_t>(wx);
        pointer_y = static_cast<std::int16_t>(wy);
        pointer_shown = true;
        session.table().set_cursor(1, pointer_x, pointer_y);
        draw();
    }

    void toggle_crosshair() {
        if (!session.display_open()) return;
        // The value returned by switching it on decides the toggle: when it is nonzero, a second
        // call switches the crosshair off.
        const std::uint8_t was_on = session.table().set_crosshair(1);
        if (was_on != 0) session.table().set_crosshair(0);
        // Switching takes the pointer away; it comes back where the mouse is.
        if (pointer_shown) session.table().set_cursor(1, pointer_x, pointer_y);
        draw();
    }

    void save(std::ostream& out) {
        const auto picture = screen_picture(session);
        if (!picture) return;
        // The counter goes up before use, so files are numbered from 1 and one that fails to write
        // still uses up its number.
        const std::string path = options.png_prefix + "-" + std::to_string(++saved) + ".png";
        std::string why;
        if (write_png(*picture, path, why)) {
            out << "screen saved to " << path << std::endl;
        } else {
            out << "vesahost: " << why << std::endl;
        }
    }

    // Frees in reverse order of creation; SDL_Quit runs even when open stopped part way.
    ~Impl() {
        if (texture != nullptr) SDL_DestroyTexture(texture);
        if (renderer != nullptr) SDL_DestroyRenderer(renderer);
        if (window != nullptr) SDL_DestroyWindow(window);
        SDL_Quit();
    }
};

// Looks only at the X and Wayland variables, with a set but empty one counted as unset; any other
// failure shows later through ok.
bool LiveWindow::available(std::string& why) {
    const char* display = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    if ((display == nullptr || *display == '\0') && (wayland == nullptr || *wayland == '\0')) {
        why = "no display to open a window on (DISPLAY is not set); run without --window, or under X";
        return false;
    }
    return true;
}

LiveWindow::LiveWindow(DisplaySession& session, const LiveWindowOptions& options)
    : impl_(std::make_unique<Impl>(session, options)) {
    // A zoom below 1 would give an empty window and a division by zero in move_pointer, so it is
    // raised to 1.
    if (impl_->options.zoom < 1) impl_->options.zoom = 1;
    // Failures are kept in error, not thrown; ok reports them.
    impl_->open();
}

LiveWindow::~LiveWindow() = default;

bool LiveWindow::ok() const { return impl_->error.empty(); }
const std::string& LiveWindow::error() const { return impl_->error; }

bool LiveWindow::show() {
    impl_->draw();
    return impl_->poll(nullptr, nullptr);
}

bool LiveWindow::pause() {
    if (!impl_->poll(nullptr, nullptr)) return false;
    // SDL_TICKS_PASSED compares by signed difference, so the wait ends correctly even when the
    // millisecond counter wraps.
    const Uint32 until = SDL_GetTicks() + static_cast<Uint32>(impl_->options.delay_ms);
    while (!SDL_TICKS_PASSED(SDL_GetTicks(), until)) {
        // Polling every millisecond lets a close during a long delay end the wait at once.
        SDL_Delay(1);
        if (!impl_->poll(nullptr, nullptr)) return false;
    }
    return true;
}

// Draws once, then polls every 10 ms; mouse moves and 'c' redraw by themselves.
void LiveWindow::interact(const WorldTransform& transform, std::ostream& out) {
    impl_->draw();
    while (impl_->poll(&transform, &out)) SDL_Delay(10);
}

}  // namespace host
