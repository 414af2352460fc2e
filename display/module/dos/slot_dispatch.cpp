// The calling convention of the DOS form: every operation is far-called with its arguments on
// the host's stack, pushed in source order (so the last one lies lowest), one word per argument,
// two for far pointers and 32-bit values (low word at the lower address). module_entry.S hands
// the slot number and the arguments' far address to dispatch_slot, which reads them, calls the
// operation and says how many bytes to remove on return.
#include <array>
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <utility>

#include "display/core/driver_link.h"
#include "display/core/host_interface.h"
#include "display/module/entry_table.h"
#include "display/platform/platform.h"

extern "C" {
// Bytes module_entry.S removes from the host's stack: the slot word, the far return address and
// the arguments.
std::uint16_t slot_drop_bytes;
// From the link step: the paragraphs from the image's start to the end of the module's stack.
extern const char module_paragraphs[];

__attribute__((regparm(2))) std::uint32_t dispatch_slot(std::uint32_t slot, std::uint32_t arguments);
}

namespace vesadisp::platform {
namespace {

constexpr std::uint16_t STUB_WORDS_BYTES = 2 + 4;  // slot word and far return address
static_assert(image::ENTRY_TABLE == 3, "module_entry.S puts the EntryTable right after the jump");
static_assert(image::END == 0x410, "module.ld's SCRATCH_END keeps code out of the image:: blocks");

// How each argument type lies on the host's stack.
template <typename T>
struct StackArgument;

template <typename T>
requires(std::is_integral_v<T> && sizeof(T) <= 2) struct StackArgument<T> {
    static constexpr std::uint16_t BYTES = 2;  // a byte travels in the low half of its word
    static T read(FarPtr at) { return static_cast<T>(read_word(at)); }
};

template <>
struct StackArgument<Long> {
    static constexpr std::uint16_t BYTES = 4;
    static Long read(FarPtr at) {
        return static_cast<Long>(read_word(at) | (static_cast<std::uint32_t>(read_word(at.plus(2))) << 16));
    }
};

// Far pointers of every meaning: the offset at the lower address.
template <typename T>
requires(sizeof(T) == sizeof(FarPtr) && !std::is_integral_v<T>) struct StackArgument<T> {
    static constexpr std::uint16_t BYTES = 4;
    static T read(FarPtr at) {
        T value{};
        reinterpret_cast<FarPtr&>(value) = read_far(at);
        return value;
    }
};

// The result in DX:AX (a byte result in AL, a word in AX).
template <typename R>
std::uint32_t in_registers(R value) {
    if constexpr (std::is_same_v<R, FarPtr>) {
        return (static_cast<std::uint32_t>(value.segment) << 16) | value.offset;
    } else {
        return static_cast<std::make_unsigned_t<R>>(value);
    }
}

template <typename Fn>
struct Operation;

template <typename R, typename... A>
struct Operation<R (*)(A...)> {
    static constexpr std::uint16_t ARGUMENT_BYTES = (std::uint16_t{0} + ... + StackArgument<A>::BYTES);

    // Where argument k lies above the first argument byte: the last argument is at 0.
    static constexpr std::array<std::uint16_t, sizeof...(A)> OFFSETS = [] {
        std::array<std::uint16_t, sizeof...(A)> offsets{};
        constexpr std::uint16_t sizes[] = {StackArgument<A>::BYTES..., 0};
        std::uint16_t end = ARGUMENT_BYTES;
        for (std::size_t k = 0; k < sizeof...(A); ++k) {
            end = static_cast<std::uint16_t>(end - sizes[k]);
            offsets[k] = end;
        }
        return offsets;
    }();

    template <std::size_t... I>
    static std::uint32_t call(R (*operation)(A...), FarPtr arguments, std::index_sequence<I...>) {
        if constexpr (std::is_void_v<R>) {
            operation(StackArgument<A>::read(arguments.plus(OFFSETS[I]))...);
            return 0;
        } else {
            return in_registers(operation(StackArgument<A>::read(arguments.plus(OFFSETS[I]))...));
        }
    }
};

struct SlotBinding {
    std::uint32_t (*call)(FarPtr arguments);
    std::uint16_t argument_bytes;
    bool open_only;  // does nothing while the display is closed
};

template <auto Member, Guard G>
constexpr SlotBinding bind() {
    using Fn = std::remove_cvref_t<decltype(std::declval<EntryTable>().*Member)>;
    using Op = Operation<Fn>;
    return SlotBinding{[](FarPtr arguments) {
                           return Op::call(OPERATIONS.*Member, arguments,
                                           std::make_index_sequence<Op::OFFSETS.size()>{});
                       },
                       Op::ARGUMENT_BYTES, G == Guard::OPEN};
}

#define VESADISP_BIND(number, name, result, parameters, guard, argument_bytes) bind<&EntryTable::name, Guard::guard>(),
constexpr SlotBinding SLOTS[] = {VESADISP_SLOTS(VESADISP_BIND)};
#undef VESADISP_BIND
static_assert(std::size(SLOTS) == ENTRY_COUNT);

// The argument bytes the slot list gives must be what the operations' types take.
#define VESADISP_LISTED_BYTES(number, name, result, parameters, guard, argument_bytes) argument_bytes,
constexpr std::uint16_t LISTED_ARGUMENT_BYTES[] = {VESADISP_SLOTS(VESADISP_LISTED_BYTES)};
#undef VESADISP_LISTED_BYTES
constexpr bool argument_bytes_as_listed() {
    for (int slot = 0; slot < ENTRY_COUNT; ++slot) {
        if (SLOTS[slot].argument_bytes != LISTED_ARGUMENT_BYTES[slot]) return false;
    }
    return true;
}
static_assert(argument_bytes_as_listed());

constexpr std::uint32_t INIT_SLOT = ENTRY_COUNT;
constexpr std::uint16_t INIT_ARGUMENT_BYTES = 4;  // the far pointer to the DriverLink

}  // namespace
}  // namespace vesadisp::platform

// init_driver reports the paragraphs the image really takes, which only the link step knows.
std::uint32_t dispatch_slot(std::uint32_t slot, std::uint32_t arguments) {
    using namespace vesadisp;
    using namespace vesadisp::platform;
    const FarPtr at{static_cast<std::uint16_t>(arguments & 0xFFFFu), static_cast<std::uint16_t>(arguments >> 16)};
    if (slot == INIT_SLOT) {
        slot_drop_bytes = STUB_WORDS_BYTES + INIT_ARGUMENT_BYTES;
        init_driver(FarLink{read_far(at)});
        return static_cast<std::uint16_t>(reinterpret_cast<std::uintptr_t>(module_paragraphs));
    }
    const SlotBinding& binding = SLOTS[slot];
    slot_drop_bytes = static_cast<std::uint16_t>(STUB_WORDS_BYTES + binding.argument_bytes);
    if (binding.open_only && !display_is_open()) return 0;
    return binding.call(at);
}
