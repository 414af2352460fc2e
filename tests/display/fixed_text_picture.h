// What a fixed-font text should look like, built from the font table: the rows of its cells as
// the driver's region() shows them.
#pragma once
#include <string>
#include <vector>

#include "display/text/fixed_font.h"

namespace test {

// The 10 rows of the cells of `text`, 8 columns per character: `ink` for a set pixel, '.' else.
// A code with bit 7 gets the bar over its cell unless `literal`; codes below 0x20 stay empty.
inline std::vector<std::string> fixed_text_picture(const std::string& text, char ink, bool literal = false) {
    std::vector<std::string> rows(10, std::string(8 * text.size(), '.'));
    for (std::size_t i = 0; i < text.size(); ++i) {
        unsigned code = static_cast<unsigned char>(text[i]);
        if (code < 0x20) continue;
        if (!literal && code >= 0x80) {
            code &= 0x7F;
            for (int c = 0; c < 8; ++c) rows[0][8 * i + c] = ink;
            if (code < 0x20) continue;
        }
        const vesadisp::FixedGlyph& g = vesadisp::FIXED_GLYPHS[code - vesadisp::FIXED_FIRST_CODE];
        for (int r = 0; r < 8; ++r) {
            for (int c = 0; c < 8; ++c) {
                if (g[r] & (0x80 >> c)) rows[2 + r][8 * i + c] = ink;
            }
        }
    }
    return rows;
}

// A screen-sized picture of '.' to paint expected texts on.
inline std::vector<std::string> blank_screen(int width, int height) {
    return std::vector<std::string>(height, std::string(width, '.'));
}

// Paints `picture` with its top-left at (left, top), keeping only what falls inside the inclusive
// box (x_low, y_low)-(x_high, y_high) and the canvas; set pixels only.
struct Box {
    int x_low, y_low, x_high, y_high;
};
inline void paint(std::vector<std::string>& canvas, const std::vector<std::string>& picture, int left, int top,
                  Box box) {
    for (int r = 0; r < static_cast<int>(picture.size()); ++r) {
        for (int c = 0; c < static_cast<int>(picture[r].size()); ++c) {
            const int x = left + c, y = top + r;
            if (picture[r][c] == '.' || x < box.x_low || x > box.x_high || y < box.y_low || y > box.y_high) continue;
            if (y < 0 || y >= static_cast<int>(canvas.size()) || x < 0 || x >= static_cast<int>(canvas[y].size())) {
                continue;
            }
            canvas[y][x] = picture[r][c];
        }
    }
}

}  // namespace test
