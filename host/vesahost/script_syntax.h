// The syntax of a vesahost script line: its tokens and the values they spell.
//
// One call per line: the operation's name and its arguments in source order. Numbers are decimal
// or 0x hexadecimal, negative allowed; text is "double quoted" with \xNN escapes; a counted string
// may instead be esc:FF, a zero-length string followed by the byte FF; a bitmap is hex bytes.
// '#' starts a comment.
#pragma once
#include <string>
#include <vector>

namespace host {

// Splits a script line into tokens: words, and "quoted text" kept whole with its quotes.
// A '#' outside quotes ends the line. False with a reason for an unterminated quote.
bool tokenize(const std::string& line, std::vector<std::string>& tokens, std::string& why);

// Script number syntax: decimal or 0x hexadecimal, optionally negative.
bool parse_number(const std::string& text, long long& value);
// Text in double quotes with \xNN, \\ and \" escapes; false with a reason when malformed.
bool parse_quoted(const std::string& token, std::string& bytes, std::string& why);
// An escape for a counted-string argument: "esc:FF" is a zero-length CountedString followed by
// the byte FF (any two hex digits). `bytes` gets the count byte 0 and that byte.
inline constexpr const char* ESCAPE_PREFIX = "esc:";
bool is_escape_token(const std::string& token);
bool parse_escape(const std::string& token, std::string& bytes, std::string& why);
// A bitmap: hexadecimal byte pairs, bare or in double quotes, spaces allowed inside quotes.
bool parse_hex_bytes(const std::string& token, std::string& bytes, std::string& why);

// One screen corner of a view's area: "N", "-N" (from the far edge, -1 the last pixel), "P%", "P%+N"
// or "P%-N" of a screen `size` pixels long. False when the text is none of these or lies off the screen.
bool screen_term(const std::string& text, int size, int& pixel);

}  // namespace host
