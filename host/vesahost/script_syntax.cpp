/*
 * Parses the pieces of script syntax: tokens, numbers, quoted text, escape tokens, hex bitmaps and
 * screen positions. tokenize only splits a line, keeping quoted text raw. The other parsers turn
 * single tokens into values or bytes and report any rejection through why or a false return.
 * hex_digit is shared by every parser that reads digits.
 */
#include "host/vesahost/script_syntax.h"

#include <string>

namespace host {
namespace {

// Returns -1 for anything that is not a hex digit, which callers use to reject input.
int hex_digit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

bool tokenize(const std::string& line, std::vector<std::string>& tokens, std::string& why) {
    tokens.clear();
    std::size_t i = 0;
    while (i < line.size()) {
        const char c = line[i];
        if (c == '#') break;
        if (c == ' ' || c == '\t' || c == '\r') {
            ++i;
            continue;
        }
        std::string token;
        if (c == '"') {
            token += c;
            ++i;
            bool closed = false;
            while (i < line.size()) {
                token += line[i];
                if (line[i] == '\\' && i + 1 < line.size()) {
                    token += line[++i];
                } else if (line[i] == '"') {
                    closed = true;
                    ++i;
                    break;
                }
                ++i;
            }
            if (!closed) {
                why = "text without its closing double quote";
                return false;
            }
        } else {
            while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r' && line[i] != '#') {
                token += line[i++];
            }
        }
        tokens.push_back(token);
    }
    return true;
}

bool parse_number(const std::string& text, long long& value) {
    std::size_t i = 0;
    bool negative = false;
    // One leading sign is accepted, so "-0x1F" parses as -31.
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    int base = 10;
    if (text.size() > i + 1 && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
        base = 16;
        i += 2;
    }
    // A prefix or sign with no digits is rejected. More than 12 digits is also refused, which
    // keeps even 12 hex digits (48 bits) well inside long long.
    if (i >= text.size() || text.size() - i > 12) return false;
    long long v = 0;
    for (; i < text.size(); ++i) {
        const int d = hex_digit(text[i]);
        // In base 10, hex_digit still recognises a-f, but d >= base rejects them.
        if (d < 0 || d >= base) return false;
        v = v * base + d;
    }
    value = negative ? -v : v;
    return true;
}

bool parse_quoted(const std::string& token, std::string& bytes, std::string& why) {
    // The outer quotes are required and stripped; what lies between them may be empty, giving no
    // bytes.
    if (token.size() < 2 || token.front() != '"' || token.back() != '"') {
        why = "text must be written in double quotes, like \"AB\"";
        return false;
    }
    bytes.clear();
    for (std::size_t i = 1; i + 1 < token.size(); ++i) {
        const char c = token[i];
        if (c != '\\') {
            bytes += c;
            continue;
        }
        // A backslash right before the closing quote is rejected, so the closing quote is never
        // taken as an escaped character.
        if (i + 2 >= token.size()) {
            why = "a backslash must be followed by x and two hex digits, \\ or \"";
            return false;
        }
        const char kind = token[++i];
        if (kind == '\\' || kind == '"') {
            bytes += kind;
        } else if (kind == 'x' && i + 3 < token.size() && hex_digit(token[i + 1]) >= 0 &&
                   hex_digit(token[i + 2]) >= 0) {
            bytes += static_cast<char>(hex_digit(token[i + 1]) * 16 + hex_digit(token[i + 2]));
            i += 2;
        } else {
            why = "a backslash must be followed by x and two hex digits, \\ or \"";
            return false;
        }
    }
    return true;
}

// rfind at position 0 tests only whether the token starts with ESCAPE_PREFIX.
bool is_escape_token(const std::string& token) { return token.rfind(ESCAPE_PREFIX, 0) == 0; }

bool parse_escape(const std::string& token, std::string& bytes, std::string& why) {
    const std::size_t digits = std::char_traits<char>::length(ESCAPE_PREFIX);
    if (!is_escape_token(token) || token.size() != digits + 2 || hex_digit(token[digits]) < 0 ||
        hex_digit(token[digits + 1]) < 0) {
        why = "an escape is written esc: and two hex digits, like esc:FF";
        return false;
    }
    // The result is always two bytes: a zero byte followed by the parsed value.
    bytes.assign(1, '\0');
    bytes += static_cast<char>(hex_digit(token[digits]) * 16 + hex_digit(token[digits + 1]));
    return true;
}

bool parse_hex_bytes(const std::string& token, std::string& bytes, std::string& why) {
    std::string digits;
    const bool quoted = token.size() >= 2 && token.front() == '"' && token.back() == '"';
    // Outer quotes are optional and spaces inside are skipped, so "F0 A5" and F0A5 both give two
    // bytes.
    for (std::size_t i = quoted ? 1 : 0; i < token.size() - (quoted ? 1 : 0); ++i) {
        if (token[i] == ' ') continue;
        if (hex_digit(token[i]) < 0) {
            why = "a bitmap is written as hexadecimal bytes, like F0A5 or \"F0 A5\"";
            return false;
        }
        digits += token[i];
    }
    // An empty bitmap or a half byte is rejected before any bytes are produced.
    if (digits.empty() || digits.size() % 2 != 0) {
        why = "a bitmap needs whole bytes: an even number of hexadecimal digits";
        return false;
    }
    bytes.clear();
    for (std::size_t i = 0; i < digits.size(); i += 2) {
        bytes += static_cast<char>(hex_digit(digits[i]) * 16 + hex_digit(digits[i + 1]));
    }
    return true;
}

bool screen_term(const std::string& text, int size, int& pixel) {
    long long value = 0;
    const std::size_t percent = text.find('%');
    if (percent == std::string::npos) {
        if (!parse_number(text, value)) return false;
        // A negative number counts back from the far edge: -1 on a 640-wide screen is 639.
        if (value < 0) value += size;
    } else {
        long long share = 0, plus = 0;
        if (!parse_number(text.substr(0, percent), share) || share < 0 || share > 100) return false;
        const std::string rest = text.substr(percent + 1);
        if (!rest.empty() && (rest[0] != '+' && rest[0] != '-')) return false;
        if (!rest.empty() && !parse_number(rest, plus)) return false;
        // A percentage form takes the share of size plus an optional signed offset: 50%+10 on 480
        // gives 250.
        value = size * share / 100 + plus;
    }
    // Results must lie within the screen, so 100% or -641 on 640 fail here.
    if (value < 0 || value >= size) return false;
    pixel = static_cast<int>(value);
    return true;
}

}  // namespace host
