#include "host/vesahost/slot_table.h"

#include <cstdio>
#include <limits>
#include <tuple>
#include <type_traits>
#include <utility>

#include "host/vesahost/dos_replay.h"
#include "host/vesahost/script_syntax.h"

namespace host {
namespace {

using namespace vesadisp;

std::string hex_far(FarPtr p) {
    char text[16];
    std::snprintf(text, sizeof text, "%04X:%04X", p.segment, p.offset);
    return text;
}

// Reads a number for an argument of `bits` bits: signed or unsigned spellings are both accepted.
template <typename T>
T number_argument(CallContext& c, const char* name) {
    const std::string* token = c.next_token(name);
    if (token == nullptr) return T{};
    long long value = 0;
    constexpr long long low = std::is_signed_v<T> ? std::numeric_limits<T>::min() : -(1ll << (8 * sizeof(T) - 1));
    constexpr long long high = static_cast<long long>(std::numeric_limits<std::make_unsigned_t<T>>::max());
    if (!parse_number(*token, value) || value < low || value > high) {
        c.fail(std::string("argument ") + name + " must be a " + std::to_string(8 * sizeof(T)) + "-bit number, not '" +
               *token + "'");
        return T{};
    }
    return static_cast<T>(value);
}

template <typename T>
struct Argument;

template <typename T>
requires std::is_integral_v<T>
struct Argument<T> {
    static constexpr bool scripted = true;
    static T make(CallContext& c, const char* name) { return number_argument<T>(c, name); }
};

// Output variables are supplied by the runner and printed after the call.
template <typename T>
struct Argument<FarOut<T>> {
    static constexpr bool scripted = false;
    static FarOut<T> make(CallContext& c, const char* name) {
        DisplaySession& s = c.session();
        const FarPtr p = s.host_alloc(sizeof(T));
        for (std::uint16_t i = 0; i < sizeof(T); ++i)
            s.machine().write8(p.segment, static_cast<std::uint16_t>(p.offset + i), 0);
        c.add_output(name, [&s, p] { return std::to_string(sizeof(T) == 1 ? s.read_byte(p) : s.read_word(p)); });
        return FarOut<T>{p};
    }
};

FarPtr text_argument(CallContext& c, const char* name, bool counted) {
    const std::string* token = c.next_token(name);
    if (token == nullptr) return NULL_FAR;
    std::string bytes, why;
    if (is_escape_token(*token)) {
        if (!counted) {
            c.fail(std::string("argument ") + name + ": " + *token +
                   " is a zero-length counted string; only the string operations take one");
            return NULL_FAR;
        }
        if (!parse_escape(*token, bytes, why)) {
            c.fail(std::string("argument ") + name + ": " + why);
            return NULL_FAR;
        }
        return c.session().host_bytes(bytes);
    }
    if (!parse_quoted(*token, bytes, why)) {
        c.fail(std::string("argument ") + name + ": " + why);
        return NULL_FAR;
    }
    if (counted) {
        if (bytes.size() > 255) {
            c.fail(std::string("argument ") + name + ": a counted string holds at most 255 characters");
            return NULL_FAR;
        }
        bytes.insert(bytes.begin(), static_cast<char>(bytes.size()));
    } else {
        bytes.push_back('\0');
    }
    return c.session().host_bytes(bytes);
}

template <>
struct Argument<FarCString> {
    static constexpr bool scripted = true;
    static FarCString make(CallContext& c, const char* name) { return {text_argument(c, name, false)}; }
};
template <>
struct Argument<FarCountedString> {
    static constexpr bool scripted = true;
    static FarCountedString make(CallContext& c, const char* name) { return {text_argument(c, name, true)}; }
};
template <>
struct Argument<FarBits> {
    static constexpr bool scripted = true;
    static FarBits make(CallContext& c, const char* name) {
        const std::string* token = c.next_token(name);
        if (token == nullptr) return {};
        std::string bytes, why;
        if (!parse_hex_bytes(*token, bytes, why)) {
            c.fail(std::string("argument ") + name + ": " + why);
            return {};
        }
        return {c.session().host_bytes(bytes)};
    }
};

template <typename R>
std::string result_text(R value) {
    if constexpr (std::is_same_v<R, FarPtr>) {
        return hex_far(value);
    } else {
        return std::to_string(value);
    }
}

std::vector<std::string> split_names(const char* names) {
    std::vector<std::string> out;
    std::string current;
    for (const char* p = names;; ++p) {
        if (*p == ' ' || *p == '\0') {
            if (!current.empty()) out.push_back(current);
            current.clear();
            if (*p == '\0') break;
        } else {
            current += *p;
        }
    }
    return out;
}

template <typename Fn>
struct SlotMaker;

template <typename R, typename... A>
struct SlotMaker<R (*)(A...)> {
    template <auto Member>
    static Slot make(int number, const char* name, const char* parameter_names) {
        const std::vector<std::string> names = split_names(parameter_names);
        Slot slot;
        slot.number = number;
        slot.name = name;
        std::size_t i = 0;
        ((Argument<A>::scripted ? slot.script_arguments.push_back(names.at(i++)) : (void)++i), ...);
        slot.call = [number, names, name = std::string(name)](CallContext& c) {
            call_with<Member>(c, number, names, name, std::index_sequence_for<A...>{});
        };
        return slot;
    }

    template <auto Member, std::size_t... I>
    static void call_with(CallContext& c, int number, const std::vector<std::string>& names, const std::string& name,
                          std::index_sequence<I...> indices) {
        // Braced initialisation reads the tokens left to right.
        std::tuple<A...> arguments{Argument<A>::make(c, names[I].c_str())...};
        if (!c.error().empty()) return;
        if (!c.all_tokens_used()) {
            c.fail("too many arguments");
            return;
        }
        if (DosReplay* replay = c.session().dos_replay()) {
            replay->record_call(make_call<R>(number, c.session(), name, names, arguments, indices), c.session());
        }
        const auto& function = c.session().table().*Member;
        if constexpr (std::is_void_v<R>) {
            std::apply(function, arguments);
        } else {
            const R value = std::apply(function, arguments);
            c.add_output(name, [value] { return result_text(value); });
        }
    }
};

template <auto Member>
Slot make_slot(int number, const char* name, const char* parameter_names) {
    using Fn = std::remove_cvref_t<decltype(std::declval<EntryTable>().*Member)>;
    return SlotMaker<Fn>::template make<Member>(number, name, parameter_names);
}

#define SLOT(number, member, names) make_slot<&EntryTable::member>(number, #member, names)

std::vector<Slot> build_slots() {
    return {
        SLOT(0, open_display, "buffer_segment_out scale_wanted status_out"),
        SLOT(1, close_display, ""),
        SLOT(2, alloc_buffers, "buffer_segment_out scale_wanted status_out"),
        SLOT(3, free_buffers, ""),
        SLOT(4, get_host_buffer, ""),
        SLOT(5, draw_version, ""),
        SLOT(6, get_screen_max, "max_x_out max_y_out"),
        SLOT(7, get_colour, ""),
        SLOT(8, set_colour, "colour"),
        SLOT(9, get_scale, ""),
        SLOT(10, set_scale, "scale"),
        SLOT(11, set_window, "win_x_low win_y_low win_x_high win_y_high"),
        SLOT(12, set_screen_offset, "x y"),
        SLOT(13, set_cursor, "show x y"),
        SLOT(14, set_crosshair, "on"),
        SLOT(15, push_state, ""),
        SLOT(16, pop_state, ""),
        SLOT(17, draw_arc, "x_c y_c x_1 y_1 x_2 y_2 radius width"),
        SLOT(18, draw_long_arc, "x_c y_c x_1 y_1 x_2 y_2 radius width end_style"),
        SLOT(19, draw_bold_line, "x_1 y_1 x_2 y_2"),
        SLOT(20, draw_bold_line_by, "dx dy"),
        SLOT(21, draw_oval, "x y rx ry fill"),
        SLOT(22, draw_oval_by, "dx dy rx ry fill"),
        SLOT(23, draw_dashed_line, "x_1 y_1 x_2 y_2"),
        SLOT(24, draw_dashed_line_by, "dx dy"),
        SLOT(25, draw_dot_grid, "spacing"),
        SLOT(26, draw_dot_grid_from, "spacing x_phase y_phase"),
        SLOT(27, set_long_window, "long_x_low long_y_low long_x_high long_y_high long_scale"),
        SLOT(28, draw_line, "x_1 y_1 x_2 y_2"),
        SLOT(29, draw_line_by, "dx dy"),
        SLOT(30, move_to, "x y"),
        SLOT(31, move_by, "dx dy"),
        SLOT(32, draw_bitmap, "bits rows bytes_per_row dx dy last_col last_row orientation"),
        SLOT(33, draw_fixed_cstring_at, "limit text x y"),
        SLOT(34, draw_fixed_cstring_by, "limit text dx dy"),
        SLOT(35, draw_cstring_at, "limit text x y size"),
        SLOT(36, draw_cstring_by, "limit text dx dy size"),
        SLOT(37, draw_fixed_string_at, "text x y"),
        SLOT(38, draw_fixed_string_by, "text dx dy"),
        SLOT(39, draw_string_at, "text x y size"),
        SLOT(40, draw_string_by, "text dx dy size"),
        SLOT(41, draw_long_trace, "x1 y1 x2 y2 width style"),
        SLOT(42, draw_long_circle, "x y radius fill"),
        SLOT(43, clear_block, "x1 y1 x2 y2"),
        SLOT(44, fill_block, "x1 y1 x2 y2"),
        SLOT(45, invert_block, "x1 y1 x2 y2"),
        SLOT(46, set_mode_xor_mono, ""),
        SLOT(47, set_mode_or, ""),
        SLOT(48, set_mode_xor, ""),
        SLOT(49, save_block, "x1 y1 x2 y2"),
        SLOT(50, restore_block, ""),
        SLOT(51, ignore_block, "a b c d"),
    };
}

#undef SLOT

}  // namespace

const std::string* CallContext::next_token(const char* name) {
    if (next_ >= tokens_.size()) {
        fail(std::string("missing argument ") + name);
        return nullptr;
    }
    return &tokens_[next_++];
}

std::vector<std::string> CallContext::read_outputs() const {
    std::vector<std::string> lines;
    for (const auto& [name, read] : outputs_) lines.push_back(name + "=" + read());
    return lines;
}

const std::vector<Slot>& slots() {
    static const std::vector<Slot> table = build_slots();
    return table;
}

const Slot* find_slot(const std::string& name) {
    for (const Slot& s : slots()) {
        if (s.name == name) return &s;
    }
    return nullptr;
}

}  // namespace host
