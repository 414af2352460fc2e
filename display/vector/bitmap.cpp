#include "display/vector/bitmap.h"

#include "display/core/build_config.h"
#include "display/core/driver_state.h"
#include "display/core/pixel.h"
#include "display/core/row_walk.h"
#include "display/core/screen_clip.h"
#include "display/core/word_math.h"
#include "display/core/world_window.h"
#include "display/platform/platform.h"

namespace vesadisp {
namespace {

// Where the image bit for a footprint pixel comes from. Orientation o puts bit (i, j) (column i,
// row j) at footprint pixel (u, v) from the corner:
//   0 (i, j)      1 (j, W - i)      2 (W - i, H - j)  3 (H - j, i)
//   4 (W - i, j)  5 (j, i)          6 (i, H - j)      7 (H - j, W - i)
// so that 1 to 3 turn the image by quarter turns and 4 to 7 are 0 to 3 mirrored left to right.
// Read backwards, i = (W if from_w) + di_du * u + di_dv * v, and j likewise from H.
struct BitSource {
    bool i_from_w;
    std::int8_t di_du, di_dv;
    bool j_from_h;
    std::int8_t dj_du, dj_dv;
};
constexpr BitSource BIT_SOURCES[8] = {
    {false, 1, 0, false, 0, 1},  // 0: i = u,     j = v
    {true, 0, -1, false, 1, 0},  // 1: i = W - v, j = u
    {true, -1, 0, true, 0, -1},  // 2: i = W - u, j = H - v
    {false, 0, 1, true, -1, 0},  // 3: i = v,     j = H - u
    {true, -1, 0, false, 0, 1},  // 4: i = W - u, j = v
    {false, 0, 1, false, 1, 0},  // 5: i = v,     j = u
    {false, 1, 0, true, 0, -1},  // 6: i = u,     j = H - v
    {true, 0, -1, true, -1, 0},  // 7: i = W - v, j = H - u
};

constexpr bool turned(std::uint16_t orientation) { return (orientation & 1u) != 0; }

struct ImageSize {
    Word last_col, last_row;
};

// last_col x last_row of 0 (as a 16-bit product) takes the size from the byte count instead.
ImageSize image_size(Word rows, Word bytes_per_row, Word last_col, Word last_row) {
    if (static_cast<std::uint16_t>(last_col * last_row) != 0) return {last_col, last_row};
    return {wrap(8 * std::int32_t{bytes_per_row} - 1), wrap(std::int32_t{rows} - 1)};
}

// The image's bits, read a byte at a time. Rows start on new bytes; an offset past the end of the
// segment wraps round inside it, as a real-mode offset does.
class BitReader {
public:
    BitReader(FarPtr bits, Word last_col) : bits_(bits), row_bytes_(static_cast<std::uint16_t>(last_col / 8 + 1)) {}

    bool bit(std::uint16_t i, std::uint16_t j) {
        const std::uint16_t offset = static_cast<std::uint16_t>(bits_.offset + std::uint32_t{j} * row_bytes_ + i / 8u);
        if (offset != cached_offset_ || !cached_) {
            cached_byte_ = platform::read_byte(FarPtr{offset, bits_.segment});
            cached_offset_ = offset;
            cached_ = true;
        }
        return (cached_byte_ & (0x80u >> (i % 8u))) != 0;
    }

private:
    FarPtr bits_;
    std::uint16_t row_bytes_;
    std::uint16_t cached_offset_ = 0;
    std::uint8_t cached_byte_ = 0;
    bool cached_ = false;
};

// True when the image with its corner at the current position and its far corner in world units
// lies partly inside the world window; `inside` then says whether it lies wholly inside.
bool overlaps_window(ImageSize size, std::uint16_t orientation, bool& inside) {
    const DrawState& d = driver.draw;
    const std::int32_t across = turned(orientation) ? size.last_row : size.last_col;
    const std::int32_t down = turned(orientation) ? size.last_col : size.last_row;
    const std::int32_t far_x = d.pos_x + across * d.scale, far_y = d.pos_y + down * d.scale;
    if (misses_window({d.pos_x, d.pos_y, far_x, far_y})) return false;
    inside = far_x <= d.win_x_high && far_y <= d.win_y_high && d.pos_x >= d.win_x_low && d.pos_y >= d.win_y_low;
    return true;
}

// The world window on the screen, kept as the screen clip rectangle.
void clip_to_window() {
    const DrawState& d = driver.draw;
    Word x_low = d.win_x_low, y_low = d.win_y_low, x_high = d.win_x_high, y_high = d.win_y_high;
    to_screen(x_low, y_low);
    to_screen(x_high, y_high);
    PixelState& p = driver.pixels;
    p.clip_x_low = x_low;
    p.clip_y_low = y_low;
    p.clip_x_high = x_high;
    p.clip_y_high = y_high;
}

ScreenRect clip_rect() {
    const PixelState& p = driver.pixels;
    return ScreenRect{p.clip_x_low, p.clip_y_low, p.clip_x_high, p.clip_y_high};
}

// Walks the footprint in memory order, cut once to the screen (and to the clip rectangle for the
// clipped orientations), and plots the pixels whose bits are set.
void stamp(FarPtr bits, ImageSize size, std::uint16_t orientation, Word x, Word y) {
    const bool turn = turned(orientation);
    Word x1 = x, y1 = y;
    Word x2 = clamp_to_word(std::int32_t{x} + (turn ? size.last_row : size.last_col));
    Word y2 = clamp_to_word(std::int32_t{y} + (turn ? size.last_col : size.last_row));
    if (!clip_rect_to_screen(x1, y1, x2, y2, (orientation & BITMAP_CLIPPED) ? clip_rect() : SCREEN_RECT)) return;

    const BitSource& s = BIT_SOURCES[orientation & 7u];
    const std::int32_t u0 = x1 - x, v0 = y1 - y;  // the first walked pixel inside the footprint
    const std::int32_t i0 = (s.i_from_w ? size.last_col : 0) + s.di_du * u0 + s.di_dv * v0;
    const std::int32_t j0 = (s.j_from_h ? size.last_row : 0) + s.dj_du * u0 + s.dj_dv * v0;
    BitReader reader(bits, size.last_col);
    RowWalk walk(static_cast<std::uint16_t>(x1), static_cast<std::uint16_t>(y1));
    walk_rectangle(walk, static_cast<std::uint16_t>(x2 - x1 + 1), static_cast<std::uint16_t>(y2 - y1 + 1),
                   [&](RowWalk& w, std::uint16_t col, std::uint16_t row) {
                       const std::int32_t i = i0 + s.di_du * col + s.di_dv * row;
                       const std::int32_t j = j0 + s.dj_du * col + s.dj_dv * row;
                       if (reader.bit(static_cast<std::uint16_t>(i), static_cast<std::uint16_t>(j))) w.plot();
                   });
}

}  // namespace

void draw_bitmap(FarBits bits, Word rows, Word bytes_per_row, Word dx, Word dy, Word last_col, Word last_row,
                 Byte orientation) {
    DrawState& d = driver.draw;
    d.pos_x = wrap(std::int32_t{d.pos_x} + dx);
    d.pos_y = wrap(std::int32_t{d.pos_y} + dy);
    const ImageSize size = image_size(rows, bytes_per_row, last_col, last_row);
    if (size.last_col < 0 || size.last_row < 0) return;  // no columns or no rows

    std::uint16_t o = orientation;
    bool inside = false;
    if (!overlaps_window(size, o, inside)) return;
    if (!inside) {
        clip_to_window();
        o = static_cast<std::uint16_t>(o + BITMAP_CLIPPED);
    }
    Word x = d.pos_x, y = d.pos_y;
    to_screen_signed(x, y);
    if (o >= BITMAP_ORIENTATIONS) return;
    stamp(bits.ptr, size, o, x, y);
}

}  // namespace vesadisp
