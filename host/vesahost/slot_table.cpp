/*
 * Turns the display's slot list into the script table. For each slot, make_slot checks the listed
 * parameter count against the EntryTable member's function type. SlotMaker then builds a Slot
 * whose closure reads one token per scripted parameter, using the Argument specialisation for that
 * parameter's type. The closure rejects leftover tokens, records the call for DOS replay when the
 * session has one, and calls the function through the session's table. Output parameters get
 * zeroed host memory and a reader that read_outputs runs after the call; slots() builds the table
 * once.
 */
#include "host/vesahost/slot_table.h"

#include <algorithm>
#include <cstdio>
#include <limits>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>

#include "display/module/slot_list.h"
#include "host/vesahost/dos_replay.h"
#include "host/vesahost/script_syntax.h"

namespace host {
namespace {

using namespace vesadisp;

// Four uppercase hex digits each, segment first: segment 0xB800 with offset 0x10 gives
// "B800:0010".
std::string hex_far(FarPtr p) {
    char text[16];
    std::snprintf(text, sizeof text, "%04X:%04X", p.segment, p.offset);
    return text;
}

// Reads a number for an argument of `bits` bits: signed or unsigned spellings are both accepted.
template <typename T>
T number_argument(CallContext& c, const char* name) {
    const std::string* token = c.next_token(name);
    // next_token has already recorded the failure; a default value lets the remaining arguments
    // still be built, and call_with stops on the error afterwards.
    if (token == nullptr) return T{};
    long long value = 0;
    // Unsigned types also take negatives down to minus half their range, signed types also take
    // values up to the unsigned maximum, and the cast wraps both: for std::uint8_t, -128..255 with
    // -1 becoming 255; for std::int16_t, -32768..65535 with 65535 becoming -1.
    constexpr long long low = std::is_signed_v<T> ? std::numeric_limits<T>::min() : -(1ll << (8 * sizeof(T) - 1));
    constexpr long long high = static_cast<long long>(std::numeric_limits<std::make_unsigned_t<T>>::max());
    if (!parse_number(*token, value) || value < low || value > high) {
        c.fail(std::string("argument ") + name + " must be a " + std::to_string(8 * sizeof(T)) + "-bit number, not '" +
               *token + "'");
        return T{};
    }
    return static_cast<T>(value);
}

// Only the specialisations below exist, so a parameter type without one fails to compile; scripted
// says whether it consumes a token and is listed in script_arguments.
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
        // Zeroed byte by byte so the printed value is 0 when the call leaves it unwritten; the
        // reader, run later by read_outputs, reads a byte for a one-byte T and a word otherwise.
        const FarPtr p = s.host_alloc(sizeof(T));
        for (std::uint16_t i = 0; i < sizeof(T); ++i)
            s.machine().write8(p.segment, static_cast<std::uint16_t>(p.offset + i), 0);
        c.add_output(name, [&s, p] { return std::to_string(sizeof(T) == 1 ? s.read_byte(p) : s.read_word(p)); });
        return FarOut<T>{p};
    }
};

// Copies the text into host memory and returns its far address, or NULL_FAR after recording a
// failure: "AB" becomes 02 'A' 'B' when counted and 'A' 'B' 00 otherwise; the esc: form is
// accepted only for counted strings.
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
        // The argument is evaluated before the insert, so the count excludes itself.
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

// Far pointers print as segment:offset in hex, every other result in decimal.
template <typename R>
std::string result_text(R value) {
    if constexpr (std::is_same_v<R, FarPtr>) {
        return hex_far(value);
    } else {
        return std::to_string(value);
    }
}

template <typename Fn>
struct SlotMaker;

template <typename R, typename... A>
struct SlotMaker<R (*)(A...)> {
    static constexpr std::size_t ARITY = sizeof...(A);

    template <auto Member>
    static Slot make(int number, const char* name, std::vector<std::string> names) {
        Slot slot;
        slot.number = number;
        slot.name = name;
        std::size_t i = 0;
        ((Argument<A>::scripted ? slot.script_arguments.push_back(names.at(i++)) : (void)++i), ...);
        slot.call = [number, names = std::move(names), name = std::string(name)](CallContext& c) {
            call_with<Member>(c, number, names, name, std::index_sequence_for<A...>{});
        };
        return slot;
    }

    template <auto Member, std::size_t... I>
    static void call_with(CallContext& c, int number, const std::vector<std::string>& names, const std::string& name,
                          std::index_sequence<I...> indices) {
        // Braced initialisation reads the tokens left to right.
        std::tuple<A...> arguments{Argument<A>::make(c, names[I].c_str())...};
        // Any argument failure ends the call before replay recording or the driver call.
        if (!c.error().empty()) return;
        if (!c.all_tokens_used()) {
            c.fail("too many arguments");
            return;
        }
        if (DosReplay* replay = c.session().dos_replay()) {
            replay->record_call(make_call<R>(number, c.session(), name, names, arguments, indices), c.session());
        }
        // Member points at the EntryTable field holding the entry's function pointer; std::apply
        // passes the tuple's elements in parameter order.
        const auto& function = c.session().table().*Member;
        if constexpr (std::is_void_v<R>) {
            std::apply(function, arguments);
        } else {
            const R value = std::apply(function, arguments);
            // Added after the arguments' outputs, so the result prints last.
            c.add_output(name, [value] { return result_text(value); });
        }
    }
};

// The number of parameters in the list's "(Type name, Type name)": one more than its commas,
// none when it is empty.
constexpr std::size_t parameter_count(std::string_view parameters) {
    // Strips the outer parentheses: "()" and "( )" give 0, "(int a, int b)" gives 2; constexpr so
    // make_slot's static_assert can use it.
    const std::string_view inside = parameters.substr(1, parameters.size() - 2);
    if (inside.find_first_not_of(' ') == std::string_view::npos) return 0;
    return 1 + static_cast<std::size_t>(std::count(inside.begin(), inside.end(), ','));
}

// A slot's entry, its name and parameter names as the slot list writes them.
template <int Number, auto Member>
Slot make_slot() {
    using Fn = std::remove_cvref_t<decltype(std::declval<EntryTable>().*Member)>;
    constexpr SlotName listed = SLOT_NAMES[Number];
    static_assert(parameter_count(listed.parameters) == SlotMaker<Fn>::ARITY,
                  "every parameter in the slot list is read as one name");
    return SlotMaker<Fn>::template make<Member>(Number, listed.name, parameter_names(listed.parameters));
}

// Each slot in VESADISP_SLOTS expands to a make_slot call and a comma, so the vector follows
// slot-list order; only number and name are used.
#define VESAHOST_SLOT(number, name, result, parameters, guard, argument_bytes) make_slot<number, &EntryTable::name>(),
std::vector<Slot> build_slots() { return {VESADISP_SLOTS(VESAHOST_SLOT)}; }
#undef VESAHOST_SLOT

}  // namespace

// After the tokens run out, every later argument also fails here, but fail keeps only the first
// message.
const std::string* CallContext::next_token(const char* name) {
    if (next_ >= tokens_.size()) {
        fail(std::string("missing argument ") + name);
        return nullptr;
    }
    return &tokens_[next_++];
}

// Each reader runs now, so output variables show memory after the call, in the order added.
std::vector<std::string> CallContext::read_outputs() const {
    std::vector<std::string> lines;
    for (const auto& [name, read] : outputs_) lines.push_back(name + "=" + read());
    return lines;
}

// Splits inside the parentheses at commas and keeps each piece's last word after trailing spaces:
// "(FarPtr p, int x)" gives p and x, "()" gives none; start <= size lets the piece after the last
// comma be read.
std::vector<std::string> parameter_names(std::string_view parameters) {
    std::vector<std::string> names;
    const std::string_view inside = parameters.substr(1, parameters.size() - 2);
    std::size_t start = 0;
    while (start <= inside.size()) {
        const std::size_t comma = std::min(inside.find(',', start), inside.size());
        const std::string_view parameter = inside.substr(start, comma - start);
        const std::size_t last = parameter.find_last_not_of(' ');
        if (last != std::string_view::npos) {
            const std::size_t space = parameter.find_last_of(' ', last);
            const std::size_t first = space == std::string_view::npos ? 0 : space + 1;
            names.emplace_back(parameter.substr(first, last + 1 - first));
        }
        start = comma + 1;
    }
    return names;
}

const std::vector<Slot>& slots() {
    static const std::vector<Slot> table = build_slots();
    return table;
}

// Linear search; the first slot with the name wins, nullptr when none has it.
const Slot* find_slot(const std::string& name) {
    for (const Slot& s : slots()) {
        if (s.name == name) return &s;
    }
    return nullptr;
}

}  // namespace host
