/*
 * Supplies the ljledger::platform DOS calls for the printer tests by routing each one to the
 * global fake_dos. Each call first records its arguments. It then returns the error set up for it,
 * with the flag true, or else a success value. output() joins the per-call byte vectors, in call
 * order, into the bytes that reached the disk.
 */
#include "tests/printer/fake_dos.h"

#include <algorithm>
#include <cstring>

FakeDos fake_dos;

std::vector<std::uint8_t> FakeDos::output() const {
    std::vector<std::uint8_t> all;
    for (const auto& call : writes) all.insert(all.end(), call.begin(), call.end());
    return all;
}

namespace ljledger::platform {

// Copies text up to but not including the first '$', or all of it when there is none; "Hi$there"
// appends "Hi".
void print_dollar_text(const char* text) {
    const char* end = std::strchr(text, '$');
    fake_dos.console.append(text, end ? static_cast<std::size_t>(end - text) : std::strlen(text));
}

DosResult resize_module_block(std::uint16_t paragraphs) {
    fake_dos.resizes.push_back(paragraphs);
    if (fake_dos.resize_error) return {*fake_dos.resize_error, true};
    return {0, false};
}

DosResult get_device_info(std::uint16_t handle) {
    fake_dos.info_queries.push_back(handle);
    if (fake_dos.get_info_error) return {*fake_dos.get_info_error, true};
    return {fake_dos.device_info, false};
}

DosResult set_device_info(std::uint16_t handle, std::uint16_t info) {
    fake_dos.info_sets.emplace_back(handle, info);
    if (fake_dos.set_info_error) return {*fake_dos.set_info_error, true};
    // On success the word that was set is echoed back as the result.
    return {info, false};
}

// Accepts bytes while the disk has room; a full disk gives a short count, as DOS does.
DosResult write_handle(std::uint16_t handle, const std::uint8_t* bytes, std::uint16_t count) {
    fake_dos.write_handles.push_back(handle);
    fake_dos.write_sizes.push_back(count);
    if (fake_dos.write_error) return {*fake_dos.write_error, true};
    // Room is disk_space minus every byte accepted so far, floored at 0. With disk_space 319 and
    // 19 bytes already written, a 394-byte request stores 300 and reports 300. The result never
    // exceeds count, so the narrowing cast keeps its value.
    std::size_t taken = 0;
    for (const auto& call : fake_dos.writes) taken += call.size();
    const std::size_t room = fake_dos.disk_space > taken ? fake_dos.disk_space - taken : 0;
    const std::uint16_t written = static_cast<std::uint16_t>(std::min<std::size_t>(count, room));
    fake_dos.writes.emplace_back(bytes, bytes + written);
    return {written, false};
}

}  // namespace ljledger::platform
