// What a script run leaves for the DOS stand-in host: the call list that VDHOST.EXE replays
// (--emit-calls) and the screen in raw form (--dump), both recorded while the script runs here.
//
// The dump holds the screen at the last `png` of the script, or at its end when a display is
// still open then: SCREEN_WIDTH x SCREEN_HEIGHT bytes, top row first. VDHOST writes the same
// screen at the same points, so the two files compare with cmp. A script whose display never
// opened leaves an empty dump (no screen, on either PC); one that closed its display without a
// `png` has lost its screen, and no dump is written.
#pragma once
#include <cstdint>
#include <string>
#include <tuple>
#include <type_traits>
#include <vector>

#include "display/module/entry_table.h"
#include "host/dos/vdhost/call_list_format.h"

namespace host {

class DisplaySession;

class DosReplay {
public:
    // One call as the DOS host makes it.
    struct Call {
        int slot = 0;
        std::uint16_t data_offset = 0;
        std::string data;  // the host's block from data_offset: strings, bitmaps, output variables
        std::vector<std::pair<call_list::WordKind, std::uint16_t>> words;  // in push order
        std::vector<std::tuple<call_list::OutputKind, std::uint16_t, std::string>> outputs;
    };

    // The call with the host's block as it is just before the call.
    void record_call(Call call, const DisplaySession& session);
    void record_pixel(int x, int y);
    void record_expect(int x, int y, int value);
    void record_stopwatch(call_list::StopwatchAction action);
    // A `png` point of the script: the screen as it is now.
    void record_dump(const DisplaySession& session);
    // The end of the script; then the files can be written.
    void finish(const DisplaySession& session);

    bool write_call_list(const std::string& path, std::uint16_t host_magic, std::string& error) const;
    bool write_dump(const std::string& path, std::string& error) const;

private:
    std::string records_;
    std::vector<std::uint8_t> dump_;
    bool display_was_open_ = false;
};

// The words and outputs of one argument of a call, by its type.
template <typename T>
void add_argument(DosReplay::Call& call, const DisplaySession& session, const T& value, const std::string& name);

// Records a call of slot `slot` with its typed arguments, before the call is made.
template <typename R, typename... A, std::size_t... I>
DosReplay::Call make_call(int slot, const DisplaySession& session, const std::string& slot_name,
                          const std::vector<std::string>& names, const std::tuple<A...>& arguments,
                          std::index_sequence<I...>) {
    DosReplay::Call call;
    call.slot = slot;
    (add_argument(call, session, std::get<I>(arguments), names[I]), ...);
    using vesadisp::FarPtr;
    if constexpr (std::is_same_v<R, FarPtr>) {
        call.outputs.emplace_back(call_list::RESULT_FAR, 0, slot_name);
    } else if constexpr (std::is_same_v<R, std::uint8_t>) {
        call.outputs.emplace_back(call_list::RESULT_BYTE, 0, slot_name);
    } else if constexpr (!std::is_void_v<R>) {
        call.outputs.emplace_back(call_list::RESULT_WORD, 0, slot_name);
    }
    return call;
}

}  // namespace host
