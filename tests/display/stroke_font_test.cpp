// The stroke font's data: the lists the host's drawings depend on word for word, and checks that
// catch slips in the design of the others (advance, metric boxes, joins of the box drawing).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

#include "display/text/stroke_font.h"

namespace {

using namespace vesadisp;

std::vector<StrokeWord> words_of(const StrokeWord* list) {
    std::vector<StrokeWord> words;
    do {
        words.push_back(*list);
    } while (*list++ != STROKE_END);
    return words;
}

std::string hex(int code) {
    char text[8];
    std::snprintf(text, sizeof text, "0x%02X", code);
    return text;
}

struct Point {
    int x, y;
    bool operator==(const Point&) const = default;
    friend std::ostream& operator<<(std::ostream& out, const Point& p) {
        return out << "(" << p.x << ", " << p.y << ")";
    }
};

struct Line {
    Point from, to;
};

// The pen's walk through a list: its lines and where it ends.
struct Walk {
    std::vector<Line> lines;
    Point end{0, 0};
};

Walk walk(const StrokeWord* list) {
    Walk w;
    for (; *list != STROKE_END; ++list) {
        const Point next{w.end.x + stroke_dx(*list), w.end.y + stroke_dy(*list)};
        if (stroke_pen(*list)) w.lines.push_back({w.end, next});
        w.end = next;
    }
    return w;
}

TEST(StrokeFont, ExampleListsAreWordForWord) {
    const std::vector<StrokeWord> space = {0x0008, 0x0000};
    EXPECT_EQ(words_of(main_glyph(0x20)), space);
    EXPECT_EQ(words_of(main_glyph(0x21)), (std::vector<StrokeWord>{0x0002, 0xFF00, 0x7F00, 0xFB00, 0x0706, 0x0000}));
    EXPECT_EQ(words_of(main_glyph(0x31)),
              (std::vector<StrokeWord>{0x0001, 0x8002, 0x00FF, 0xF900, 0x81FF, 0x0607, 0x0000}));
    EXPECT_EQ(words_of(main_glyph(0x41)),
              (std::vector<StrokeWord>{0xFA00, 0xFF01, 0x8002, 0x8101, 0x8600, 0x7D00, 0x80FC, 0x0308, 0x0000}));
    EXPECT_EQ(words_of(main_glyph(0x67)), (std::vector<StrokeWord>{0x0201, 0x8002, 0xFF01, 0xFB00, 0x80FD, 0x81FF,
                                                                   0x8200, 0x8101, 0x8003, 0x0004, 0x0000}));
    // One shared list for every blank code.
    for (int code = 0x16; code <= 0x20; ++code) EXPECT_EQ(MAIN_GLYPH_INDEX[code], MAIN_GLYPH_INDEX[0x20]) << hex(code);
    EXPECT_EQ(MAIN_GLYPH_INDEX[0xFF], MAIN_GLYPH_INDEX[0x20]);
    for (int code = 0x1B; code <= 0x1F; ++code)
        EXPECT_EQ(SYMBOL_GLYPH_INDEX[code], MAIN_GLYPH_INDEX[0x20]) << hex(code);
}

TEST(StrokeFont, BoxLinesAndTheBlockAreAsGiven) {
    EXPECT_EQ(words_of(main_glyph(0xB3)), (std::vector<StrokeWord>{0x0104, 0xF600, 0x0904, 0x0000}));  // (4,1)-(4,-9)
    EXPECT_EQ(words_of(main_glyph(0xC4)), (std::vector<StrokeWord>{0x7C00, 0x8008, 0x0400, 0x0000}));  // (0,-4)-(8,-4)
    // 0x7F: an inward spiral from (0, 0) that covers every unit point of (0, 0) to (6, -7).
    const Walk block = walk(main_glyph(0x7F));
    std::vector<std::vector<bool>> covered(8, std::vector<bool>(7, false));
    for (const Line& l : block.lines) {
        ASSERT_TRUE(l.from.x == l.to.x || l.from.y == l.to.y);
        for (int x = std::min(l.from.x, l.to.x); x <= std::max(l.from.x, l.to.x); ++x) {
            for (int y = std::min(l.from.y, l.to.y); y <= std::max(l.from.y, l.to.y); ++y) {
                ASSERT_TRUE(x >= 0 && x <= 6 && y >= -7 && y <= 0) << x << "," << y;
                covered[-y][x] = true;
            }
        }
    }
    EXPECT_EQ(block.lines.front().from, (Point{0, 0}));
    for (const auto& row : covered) EXPECT_EQ(row, std::vector<bool>(7, true));
}

// The marker shapes leave the pen where their strokes end, so that the next character goes on
// from there.
TEST(StrokeFont, MarkersEndWhereTheirStrokesEnd) {
    const Point main_ends[] = {{0, 0}, {0, 0},  {8, -3},  {0, -3}, {0, -3}, {0, -6}, {8, -6}, {6, 0},
                               {4, 0}, {0, -6}, {0, 0},   {0, -3}, {6, -3}, {6, -3}, {3, 0},  {3, 0},
                               {3, 0}, {6, 0},  {10, -6}, {18, 0}, {10, 0}, {0, 0}};
    const Point symbol_ends[] = {{0, 0},   {0, 0},  {12, -4}, {0, -4}, {0, -4}, {0, -8}, {12, -8}, {8, 0},  {6, 0},
                                 {0, -8},  {0, 0},  {0, -4},  {8, -4}, {8, -4}, {4, 0},  {4, 0},   {4, 0},  {8, 0},
                                 {16, -8}, {24, 0}, {12, 0},  {0, 0},  {4, -6}, {0, -6}, {1, 0},   {7, -5}, {5, 0}};
    for (int code = 0; code < 0x16; ++code) EXPECT_EQ(walk(main_glyph(code)).end, main_ends[code]) << hex(code);
    for (int code = 0; code < 0x1B; ++code) EXPECT_EQ(walk(symbol_glyph(code)).end, symbol_ends[code]) << hex(code);
}

TEST(StrokeFont, EveryCharacterEndsAtTheNextOrigin) {
    for (int code = 0x16; code <= 0xFF; ++code) EXPECT_EQ(walk(main_glyph(code)).end, (Point{8, 0})) << hex(code);
    for (int code = 0x1B; code <= 0x1F; ++code) EXPECT_EQ(walk(symbol_glyph(code)).end, (Point{8, 0})) << hex(code);
}

// A move by (0, 0) would read as the end of its list; two moves in a row waste a word.
TEST(StrokeFont, NoListHasAZeroMoveOrTwoMovesInARow) {
    EXPECT_EQ(parse_strokes("L(1,0) M(0,0) L(2,2)").error, NotationError::ZERO_MOVE);
    EXPECT_EQ(parse_strokes("L(0,0)").error, NotationError::NONE);  // a dot is a line
    auto check = [](const StrokeWord* list, const std::string& what) {
        const std::vector<StrokeWord> words = words_of(list);
        for (std::size_t i = 0; i + 1 < words.size(); ++i) {
            EXPECT_NE(words[i], STROKE_END) << what;
            const bool two_moves = i > 0 && !stroke_pen(words[i - 1]) && !stroke_pen(words[i]);
            EXPECT_FALSE(two_moves) << what << " word " << i;
        }
    };
    for (int code = 0; code < MAIN_GLYPH_COUNT; ++code) check(main_glyph(code), "main " + hex(code));
    for (int code = 0; code < SYMBOL_GLYPH_COUNT; ++code) check(symbol_glyph(code), "symbol " + hex(code));
}

TEST(StrokeNotation, ReadsStepsAndRefusesWhatItCannotEncode) {
    const StrokeList ok = parse_strokes("  M(-128,63) L(127,-64)\tM(1,0) ");
    ASSERT_EQ(ok.error, NotationError::NONE);
    ASSERT_EQ(ok.steps, 3);
    EXPECT_EQ(ok.words[0], 0x3F80);
    EXPECT_EQ(ok.words[1], 0xC07F);
    EXPECT_EQ(ok.words[3], STROKE_END);
    EXPECT_EQ(stroke_dx(ok.words[0]), -128);
    EXPECT_EQ(stroke_dy(ok.words[0]), 63);
    EXPECT_EQ(stroke_dy(ok.words[1]), -64);
    const std::pair<const char*, NotationError> bad[] = {
        {"M(1,0) X(1,0)", NotationError::NOT_A_STEP},
        {"L(1 0)", NotationError::BAD_PUNCTUATION},
        {"L(1,0", NotationError::BAD_PUNCTUATION},
        {"L(,1)", NotationError::NOT_A_NUMBER},
        {"L(128,0)", NotationError::OUT_OF_RANGE},
        {"L(0,-65)", NotationError::OUT_OF_RANGE},
        {"", NotationError::EMPTY},
    };
    for (const auto& [text, error] : bad) EXPECT_EQ(parse_strokes(text).error, error) << text;
    std::string long_list;
    for (int i = 0; i <= MAX_GLYPH_STEPS; ++i) long_list += "L(1,0) ";
    EXPECT_EQ(parse_strokes(long_list.c_str()).error, NotationError::TOO_LONG);
}

struct MetricBox {
    const char* what;
    const char* codes;
    int x_low, x_high, y_low, y_high;
};

// Every line of the glyphs of a class stays inside the box of that class.
TEST(StrokeFont, LinesStayInsideTheMetricBoxOfTheirClass) {
    std::string box_drawing;
    for (int code = 0xB0; code <= 0xDF; ++code) box_drawing += static_cast<char>(code);
    const MetricBox classes[] = {
        {"capitals", "ABCDEFGHIJKLMNOPQRSTUVWXYZ", 0, 4, -7, 0},
        {"digits", "0123456789", 0, 4, -7, 0},
        {"lower case", "acemnorsuvwxz", 0, 4, -4, 0},
        {"lower case with ascenders", "bdfhiklt", 0, 4, -7, 0},
        {"lower case with descenders", "gjpqy", 0, 4, -7, 2},
        {"accented letters",
         "\x80\x81\x82\x83\x84\x85\x86\x87\x88\x89\x8A\x8B\x8C\x8D\x8E\x8F\x90\x91\x92\x93\x94\x95\x96\x97\x98\x99\x9A"
         "\xA0\xA1\xA2\xA3\xA4\xA5",
         0, 4, -7, 2},
        {"box drawing", box_drawing.c_str(), 0, 8, -9, 1},
    };
    for (const MetricBox& box : classes) {
        for (const char* c = box.codes; *c != '\0'; ++c) {
            const int code = static_cast<unsigned char>(*c);
            for (const Line& l : walk(main_glyph(code)).lines) {
                for (const Point& p : {l.from, l.to}) {
                    EXPECT_TRUE(p.x >= box.x_low && p.x <= box.x_high && p.y >= box.y_low && p.y <= box.y_high)
                        << box.what << " " << hex(code) << " reaches (" << p.x << ", " << p.y << ")";
                }
            }
        }
    }
}

// How a box-drawing glyph meets each side of its cell: not at all, with the single line or with
// the double line.
enum Side : char { NONE = '.', SINGLE = 's', DOUBLE = 'd' };

struct BoxGlyph {
    int code;
    const char* sides;  // left, right, up, down
};

const BoxGlyph BOX_GLYPHS[] = {
    {0xB3, "..ss"}, {0xB4, "s.ss"}, {0xB5, "d.ss"}, {0xB6, "s.dd"}, {0xB7, "s..d"}, {0xB8, "d..s"}, {0xB9, "d.dd"},
    {0xBA, "..dd"}, {0xBB, "d..d"}, {0xBC, "d.d."}, {0xBD, "s.d."}, {0xBE, "d.s."}, {0xBF, "s..s"}, {0xC0, ".ss."},
    {0xC1, "sss."}, {0xC2, "ss.s"}, {0xC3, ".sss"}, {0xC4, "ss.."}, {0xC5, "ssss"}, {0xC6, ".dss"}, {0xC7, ".sdd"},
    {0xC8, ".dd."}, {0xC9, ".d.d"}, {0xCA, "ddd."}, {0xCB, "dd.d"}, {0xCC, ".ddd"}, {0xCD, "dd.."}, {0xCE, "dddd"},
    {0xCF, "dds."}, {0xD0, "ssd."}, {0xD1, "dd.s"}, {0xD2, "ss.d"}, {0xD3, ".sd."}, {0xD4, ".ds."}, {0xD5, ".d.s"},
    {0xD6, ".s.d"}, {0xD7, "ssdd"}, {0xD8, "ddss"}, {0xD9, "s.s."}, {0xDA, ".s.s"},
};

// Where lines end on one side of the cell: the y of the ends on the left or right side, the x of
// those on the top or bottom.
std::vector<int> ends_on_side(const Walk& w, int side) {
    std::vector<int> ends;
    for (const Line& l : w.lines) {
        for (const Point& p : {l.from, l.to}) {
            const bool on = side == 0 ? p.x == 0 : side == 1 ? p.x == 8 : side == 2 ? p.y == -9 : p.y == 1;
            const int at = side < 2 ? p.y : p.x;
            if (on && std::find(ends.begin(), ends.end(), at) == ends.end()) ends.push_back(at);
        }
    }
    std::sort(ends.begin(), ends.end());
    return ends;
}

// A single line meets its neighbour at y -4 (row) or x 4 (column), a double one at -5 and -3 or at
// 3 and 5; since the neighbour is drawn 8 to the right or 10 below, every end finds its partner.
TEST(StrokeFont, BoxDrawingMeetsItsNeighboursEnds) {
    for (const BoxGlyph& g : BOX_GLYPHS) {
        const Walk w = walk(main_glyph(g.code));
        for (int side = 0; side < 4; ++side) {
            const bool across = side < 2;  // ends on the left or right side lie on rows
            std::vector<int> expected;
            if (g.sides[side] == SINGLE) expected = {across ? -4 : 4};
            if (g.sides[side] == DOUBLE) expected = across ? std::vector<int>{-5, -3} : std::vector<int>{3, 5};
            EXPECT_EQ(ends_on_side(w, side), expected) << hex(g.code) << " side "
                                                       << "LRUD"[side];
        }
    }
}

}  // namespace
