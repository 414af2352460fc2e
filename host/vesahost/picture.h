// Snapshots of the screen and of the FrameBuffer's picture, and PNG files of the screen.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "host/vesahost/display_session.h"

namespace host {

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;  // rows top to bottom

    std::uint8_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

// Empty while no display is open.
std::optional<Picture> screen_picture(const DisplaySession& session);
std::optional<Picture> copy_picture(const DisplaySession& session);

// `count` bytes of the FrameBuffer from byte `start`, as the driver sees them: the resident page
// may hold newer bytes than the block. False when there is no FrameBuffer.
bool read_frame(const DisplaySession& session, std::uint32_t start, std::uint8_t* out, std::uint32_t count);

// What drawing must leave alone: video memory outside the visible screen, and the FrameBuffer's
// save surface (which only save_block writes). Empty while no display is open.
struct OffScreen {
    std::vector<std::uint8_t> video;         // video memory without the bytes of the screen
    std::vector<std::uint8_t> save_surface;  // the FrameBuffer rows below the picture
    bool operator==(const OffScreen&) const = default;
};
std::optional<OffScreen> off_screen(const DisplaySession& session);
// The save surface alone (the cheaper part of off_screen).
std::optional<std::vector<std::uint8_t>> save_surface(const DisplaySession& session);

// A pixel value as 0xAARRGGBB: 0 to 15 in the 16 standard VGA colours, higher values in grey.
std::uint32_t display_argb(std::uint8_t value);

// Pixel values 0 to 15 in the 16 standard VGA colours (higher values in grey). False with a reason.
bool write_png(const Picture& picture, const std::string& path, std::string& error);

}  // namespace host
