/*
 * Turns the virtual PC's state into pictures: screen_picture copies the visible rows out of video
 * memory, while read_frame and the functions built on it read the driver's FrameBuffer from its
 * XMS block, overlaid with bytes from the resident transfer page. off_screen gathers what lies
 * outside the visible picture, in video memory and in the FrameBuffer rows below it. Pixel values
 * map to colour the same way for the window (display_argb) and for PNG files: 0 to 15 through the
 * VGA default palette, higher values as grey. write_png encodes a picture as an 8-bit palette PNG
 * through libpng and reports a failed write or close.
 */
#include "host/vesahost/picture.h"

#include <png.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace host {
namespace {

// A FrameBuffer offset modulo this is its offset in the transfer segment.
constexpr std::uint32_t PAGE_BYTES = 65536;

// The 16 colours of the VGA's default palette, as the BIOS sets them with a mode.
constexpr std::array<std::array<std::uint8_t, 3>, 16> VGA_COLOURS = {{
    {0x00, 0x00, 0x00},
    {0x00, 0x00, 0xAA},
    {0x00, 0xAA, 0x00},
    {0x00, 0xAA, 0xAA},
    {0xAA, 0x00, 0x00},
    {0xAA, 0x00, 0xAA},
    {0xAA, 0x55, 0x00},
    {0xAA, 0xAA, 0xAA},
    {0x55, 0x55, 0x55},
    {0x55, 0x55, 0xFF},
    {0x55, 0xFF, 0x55},
    {0x55, 0xFF, 0xFF},
    {0xFF, 0x55, 0x55},
    {0xFF, 0x55, 0xFF},
    {0xFF, 0xFF, 0x55},
    {0xFF, 0xFF, 0xFF},
}};

// A picture of the session's size with every pixel 0.
Picture blank(const DisplaySession& s) {
    Picture p;
    p.width = s.width();
    p.height = s.height();
    p.pixels.resize(static_cast<std::size_t>(p.width) * p.height);
    return p;
}

}  // namespace

std::uint32_t display_argb(std::uint8_t value) {
    // Values 16 to 255 become grey with equal red, green and blue: 0x80 gives 0xFF808080.
    if (value >= 16) return 0xFF000000u | value * 0x010101u;
    const auto& c = VGA_COLOURS[value];
    // Index 6, for example, gives 0xFFAA5500.
    return 0xFF000000u | std::uint32_t{c[0]} << 16 | std::uint32_t{c[1]} << 8 | c[2];
}

std::optional<Picture> screen_picture(const DisplaySession& session) {
    const pc::Machine& m = session.machine();
    const pc::ModeProfile* mode = m.current_mode_profile();
    // Needs both a set mode and an open display.
    if (mode == nullptr || !session.display_open()) return std::nullopt;
    Picture p = blank(session);
    const auto& video = m.video_memory();
    for (int y = 0; y < p.height; ++y) {
        // Rows in video memory lie bytes_per_line apart, which can be more than the width; only
        // the first width bytes of each are copied.
        const std::size_t row = static_cast<std::size_t>(y) * mode->bytes_per_line;
        std::memcpy(&p.pixels[static_cast<std::size_t>(y) * p.width], video.data() + row, p.width);
    }
    return p;
}

bool read_frame(const DisplaySession& session, std::uint32_t start, std::uint8_t* out, std::uint32_t count) {
    VesadispFrameView view{};
    session.module().frame_view(&view);
    const pc::Machine& m = session.machine();
    // No block for the frame handle means no FrameBuffer.
    const std::uint8_t* block = m.xms_block_data(view.frame_handle);
    if (block == nullptr) return false;
    // The block is copied first, then each resident chunk overwrites its part, since the resident
    // page may hold newer bytes than the block.
    std::memcpy(out, block + start, count);
    for_each_resident_chunk(view, [&](std::uint32_t chunk_first, std::uint32_t chunk_end) {
        // Clips the chunk to the range asked for: start 1000, count 500 and a chunk from 1200 to
        // 65536 give bytes 1200 to 1500, written at out+200.
        const std::uint32_t first = std::max(start, chunk_first);
        const std::uint32_t last = std::min(start + count, chunk_end);
        if (first >= last) return;
        // The offset in the transfer segment is the FrameBuffer offset modulo 65536, so byte 70000
        // is read from offset 4464.
        m.read_bytes(view.transfer_segment, static_cast<std::uint16_t>(first % PAGE_BYTES), out + (first - start),
                     last - first);
    });
    return true;
}

std::optional<Picture> copy_picture(const DisplaySession& session) {
    if (!session.display_open()) return std::nullopt;
    Picture p = blank(session);
    // The picture is the first width*height bytes of the FrameBuffer.
    if (!read_frame(session, 0, p.pixels.data(), static_cast<std::uint32_t>(p.pixels.size()))) return std::nullopt;
    return p;
}

std::optional<std::vector<std::uint8_t>> save_surface(const DisplaySession& session) {
    if (!session.display_open()) return std::nullopt;
    const std::size_t screen_bytes = std::size_t{session.width()} * session.height();
    std::vector<std::uint8_t> surface(screen_bytes);
    // The save surface starts right after the picture, at byte width*height, and is as large as
    // it: 307200 bytes at 640x480.
    if (!read_frame(session, static_cast<std::uint32_t>(screen_bytes), surface.data(),
                    static_cast<std::uint32_t>(screen_bytes))) {
        return std::nullopt;
    }
    return surface;
}

std::optional<OffScreen> off_screen(const DisplaySession& session) {
    const pc::ModeProfile* mode = session.machine().current_mode_profile();
    if (mode == nullptr || !session.display_open()) return std::nullopt;
    OffScreen o;
    auto surface = save_surface(session);
    if (!surface) return std::nullopt;
    o.save_surface = std::move(*surface);
    const auto& video = session.machine().video_memory();
    const std::size_t line = mode->bytes_per_line, width = session.width(), height = session.height();
    // Keeps each row's bytes past the visible width up to the next row, e.g. 384 bytes per row
    // with 640 pixels and 1024 bytes per line; the bound on y*line stops at the end of video
    // memory.
    for (std::size_t y = 0; y < height && y * line < video.size(); ++y) {
        const auto row_end = video.begin() + static_cast<std::ptrdiff_t>(std::min(video.size(), (y + 1) * line));
        o.video.insert(o.video.end(), video.begin() + static_cast<std::ptrdiff_t>(y * line + width), row_end);
    }
    // Then all the video memory below the last visible row.
    if (height * line < video.size()) {
        o.video.insert(o.video.end(), video.begin() + static_cast<std::ptrdiff_t>(height * line), video.end());
    }
    return o;
}

namespace {

// libpng checks each write, but the C library buffers them: a full disk shows only when the
// buffer is flushed or the file closed, so both are checked here.
bool encode_png(const Picture& picture, FILE* file) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // libpng reports errors by longjmp back to this setjmp, so a failed setup and any later error
    // both free the structures here and return false.
    if (png == nullptr || info == nullptr || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, picture.width, picture.height, 8, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    // A full 256-entry palette, so every byte value is a valid index.
    std::array<png_color, 256> palette{};
    for (int i = 0; i < 256; ++i) {
        const std::uint8_t grey = static_cast<std::uint8_t>(i);
        palette[i] =
            i < 16 ? png_color{VGA_COLOURS[i][0], VGA_COLOURS[i][1], VGA_COLOURS[i][2]} : png_color{grey, grey, grey};
    }
    png_set_PLTE(png, info, palette.data(), 256);
    png_write_info(png, info);
    for (int y = 0; y < picture.height; ++y) {
        png_write_row(png, const_cast<png_bytep>(&picture.pixels[static_cast<std::size_t>(y) * picture.width]));
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    // fflush makes buffered write errors show before the result is reported.
    return std::fflush(file) == 0 && std::ferror(file) == 0;
}

}  // namespace

bool write_png(const Picture& picture, const std::string& path, std::string& error) {
    FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        error = "cannot write " + path + ": " + std::strerror(errno);
        return false;
    }
    // Cleared so that a failure which sets no errno gives a message without a reason.
    errno = 0;
    const bool encoded = encode_png(picture, file);
    const int encode_errno = errno;
    // The file is closed even after a failed encode; a failed close also marks the PNG as
    // incomplete.
    const bool closed = std::fclose(file) == 0;
    if (!encoded || !closed) {
        // Takes the encode's errno when encoding failed, otherwise the one fclose left.
        const int why = encoded ? errno : encode_errno;
        error = "cannot write " + path + (why != 0 ? std::string(": ") + std::strerror(why) : std::string()) +
                "; the PNG file is incomplete";
        return false;
    }
    return true;
}

}  // namespace host
