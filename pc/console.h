// The DOS console of the virtual PC: everything written to standard output, kept as text.
#pragma once
#include <string>

namespace pc {

class Console {
public:
    void put(char c);
    const std::string& text() const { return text_; }
    void clear() { text_.clear(); }
    void set_echo(bool on) { echo_ = on; }

private:
    std::string text_;
    bool echo_ = false;
};

}  // namespace pc
