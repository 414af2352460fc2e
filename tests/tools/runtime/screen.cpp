/*
 * Plays back a program's terminal output into a grid of cells, each holding a character and its
 * foreground and background colour, then prints that grid as text. render_screen reads the output
 * once. CR, LF and CSI sequences move the Screen's cursor or change its colours, and every other
 * byte is written at the cursor. Each row is then printed with its trailing unwritten cells
 * trimmed. A colour tag is added wherever a written cell's colours change. Unknown sequences are
 * gathered and placed before the rows.
 */
#include "tests/tools/runtime/screen.h"

#include <vector>

namespace test_support {

namespace {

// Stands for the terminal's default colour, outside the PC range 0 to 15.
constexpr int NORMAL = -1;

// ANSI colour numbers back to PC colour numbers.
constexpr int PC_FROM_ANSI[8] = {0, 4, 2, 6, 1, 5, 3, 7};

struct Cell {
    // '\0' marks a cell that was never written. Such a cell prints as a space and is trimmed at
    // the end of a row.
    char ch = '\0';
    int fg = NORMAL;
    int bg = NORMAL;
};

struct Screen {
    // Starts with one row so that rows[row] is valid before any LF. down grows the list and up
    // never shrinks it.
    std::vector<std::vector<Cell>> rows{1};
    size_t row = 0;
    size_t column = 0;
    int fg = NORMAL;
    int bg = NORMAL;

    void put(char ch) {
        std::vector<Cell>& line = rows[row];
        // Writing past the row's end fills the gap with unwritten cells. For example, column 5 on
        // a 2-cell row adds blank cells 2 to 4.
        if (line.size() <= column) line.resize(column + 1);
        line[column++] = Cell{ch, fg, bg};
    }
    void down(size_t n) {
        row += n;
        if (rows.size() <= row) rows.resize(row + 1);
    }
    // Clamps at the top row instead of wrapping the unsigned index.
    void up(size_t n) { row = n > row ? 0 : row - n; }
    void sgr(int code) {
        if (code == 0) {
            fg = bg = NORMAL;
        } else if (code >= 30 && code <= 37) {
            fg = PC_FROM_ANSI[code - 30];
        } else if (code >= 90 && code <= 97) {
            // Bright codes add 8 to the PC number: 91 gives PC_FROM_ANSI[1] = 4, then 12. Codes
            // not listed here are ignored.
            fg = PC_FROM_ANSI[code - 90] + 8;
        } else if (code >= 40 && code <= 47) {
            bg = PC_FROM_ANSI[code - 40];
        } else if (code >= 100 && code <= 107) {
            bg = PC_FROM_ANSI[code - 100] + 8;
        } else if (code == 39) {
            fg = NORMAL;
        } else if (code == 49) {
            bg = NORMAL;
        }
    }
};

std::string tag(int fg, int bg) {
    if (fg == NORMAL && bg == NORMAL) return "{}";
    // For example, fg NORMAL with bg 4 gives "{normal on 4}".
    std::string text = "{" + (fg == NORMAL ? std::string("normal") : std::to_string(fg));
    if (bg != NORMAL) text += " on " + std::to_string(bg);
    return text + "}";
}

}  // namespace

std::string render_screen(const std::string& output) {
    Screen screen;
    std::string unknown;
    for (size_t i = 0; i < output.size(); ++i) {
        const char ch = output[i];
        if (ch == '\r') {
            screen.column = 0;
        } else if (ch == '\n') {
            screen.down(1);
        } else if (ch == '\x1b' && i + 1 < output.size() && output[i + 1] == '[') {
            size_t end = i + 2;
            while (end < output.size() && !(output[end] >= '@' && output[end] <= '~')) ++end;
            // A sequence cut off by the end of the output stops the playback, and the bytes after
            // it are ignored.
            if (end >= output.size()) break;
            const std::string parameters = output.substr(i + 2, end - i - 2);
            const char command = output[end];
            const int n = parameters.empty() ? 1 : std::stoi(parameters);
            if (command == 'A')
                screen.up(static_cast<size_t>(n));
            else if (command == 'B')
                screen.down(static_cast<size_t>(n));
            else if (command == 'C')
                screen.column += static_cast<size_t>(n);
            else if (command == 'm')
                screen.sgr(parameters.empty() ? 0 : n);
            else
                unknown += "{?" + parameters + command + "}";
            // The loop's ++i then resumes after the final byte.
            i = end;
        } else {
            screen.put(ch);
        }
    }

    std::string text = unknown;
    for (const std::vector<Cell>& line : screen.rows) {
        // Every row starts in the default colours, so the first coloured cell always gets a tag.
        int fg = NORMAL;
        int bg = NORMAL;
        size_t used = line.size();
        while (used > 0 && line[used - 1].ch == '\0') --used;
        for (size_t c = 0; c < used; ++c) {
            const Cell& cell = line[c];
            // Unwritten cells inside a row print as spaces and change no tag.
            if (cell.ch != '\0' && (cell.fg != fg || cell.bg != bg)) {
                text += tag(cell.fg, cell.bg);
                fg = cell.fg;
                bg = cell.bg;
            }
            text += cell.ch == '\0' ? ' ' : cell.ch;
        }
        text += '\n';
    }
    // The last row is the one the cursor ended on; drop it when nothing was written there.
    if (screen.rows.back().empty() && text.size() >= 1) text.pop_back();
    return text;
}

}  // namespace test_support
