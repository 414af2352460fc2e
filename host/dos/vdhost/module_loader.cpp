/*
 * Loads an MZ image into one DOS block that holds the image plus the header's min_paragraphs. It
 * reads the 28-byte header, allocates the block and fills everything past the image with 0xA5.
 * Next it reads the image from just after the header and patches every fix-up location by adding
 * the block's segment. Fix-ups come after the image read because they change words already loaded.
 * uninitialised_bytes_used later scans up from the image end for the first byte that is no longer
 * the pattern.
 */
#include "host/dos/vdhost/module_loader.h"

#include "dos/lib/dos_calls.h"
#include "host/dos/vdhost/output.h"

namespace vdhost {
namespace {

struct MzHeader {
    std::uint16_t signature;
    std::uint16_t last_page_bytes;
    std::uint16_t pages;
    std::uint16_t fixups;
    std::uint16_t header_paragraphs;
    std::uint16_t min_paragraphs;
    std::uint16_t max_paragraphs;
    std::uint16_t ss, sp, checksum, ip, cs;
    std::uint16_t fixup_table;
    std::uint16_t overlay;
};
static_assert(sizeof(MzHeader) == 28);

constexpr std::uint16_t MZ = 0x5A4D;
constexpr std::uint8_t UNUSED = 0xA5;
constexpr std::uint16_t CHUNK = 0x8000;

bool fail(const char* what, const char* path) {
    print("VDHOST: ");
    print(what);
    print(" ");
    print(path);
    print("\r\n");
    return false;
}

std::uint32_t image_bytes(const MzHeader& h) {
    // A last_page_bytes of 0 means the last page is full. Example: 3 pages, 100 in the last, 2
    // header paragraphs: 1024 + 100 − 32 = 1092 image bytes.
    const std::uint32_t file = h.last_page_bytes == 0 ? h.pages * 512u : (h.pages - 1u) * 512u + h.last_page_bytes;
    return file - h.header_paragraphs * 16u;
}

bool seek(std::uint16_t handle, std::uint32_t position) {
    dos::RealModeRegisters r{};
    r.ax = 0x4200;
    r.bx = handle;
    r.cx = static_cast<std::uint16_t>(position >> 16);
    r.dx = static_cast<std::uint16_t>(position & 0xFFFFu);
    return dos::call_dos(r).error == 0;
}

bool read_image(std::uint16_t handle, std::uint16_t segment, std::uint32_t bytes) {
    while (bytes > 0) {
        const std::uint16_t count = bytes > CHUNK ? CHUNK : static_cast<std::uint16_t>(bytes);
        const dos::Answer a = dos::read_far(handle, segment, 0, count);
        if (a.error != 0 || a.value != count) return false;
        // Each 32 KB piece moves the segment on by 0x800 paragraphs, so every read starts at
        // offset 0.
        segment = static_cast<std::uint16_t>(segment + CHUNK / 16);
        bytes -= count;
    }
    return true;
}

bool apply_fixups(std::uint16_t handle, const MzHeader& h, std::uint16_t load_segment) {
    // The table's position is counted from the file's start. Each entry is an offset and a
    // segment, relative to the image start.
    if (!seek(handle, h.fixup_table)) return false;
    for (std::uint16_t i = 0; i < h.fixups; ++i) {
        std::uint16_t place[2];  // offset, segment
        const dos::Answer a = dos::read_near(handle, place, sizeof place);
        if (a.error != 0 || a.value != sizeof place) return false;
        const std::uint16_t segment = static_cast<std::uint16_t>(load_segment + place[1]);
        const std::uint16_t word = dos::peek_word(segment, place[0]);
        // The stored segment word plus the load segment, wrapping at 16 bits. It is written back
        // low byte first.
        const std::uint16_t fixed = static_cast<std::uint16_t>(word + load_segment);
        dos::poke(segment, place[0], static_cast<std::uint8_t>(fixed & 0xFF));
        dos::poke(segment, static_cast<std::uint16_t>(place[0] + 1), static_cast<std::uint8_t>(fixed >> 8));
    }
    return true;
}

// The byte at a linear distance from the module's start.
std::uint16_t segment_at(const LoadedModule& module, std::uint32_t at) {
    // Paired with the offset at & 15. Example: at 0x12345 gives segment + 0x1234, offset 5.
    return static_cast<std::uint16_t>(module.segment + (at >> 4));
}

}  // namespace

std::uint32_t uninitialised_bytes_used(const LoadedModule& module) {
    // When nothing was written, the scan reaches block_bytes and the answer is 0.
    std::uint32_t at = module.image_bytes;
    while (at < module.block_bytes && dos::peek(segment_at(module, at), at & 15) == UNUSED) ++at;
    return module.block_bytes - at;
}

bool load_module(const char* path, LoadedModule& module) {
    const dos::Answer opened = dos::open_file(path, dos::OPEN_READ);
    if (opened.error != 0) return fail("cannot open the module", path);
    const std::uint16_t handle = opened.value;
    MzHeader h{};
    const dos::Answer got = dos::read_near(handle, &h, sizeof h);
    if (got.error != 0 || got.value != sizeof h || h.signature != MZ) {
        dos::close_file(handle);
        return fail("not an MZ module image:", path);
    }
    const std::uint32_t bytes = image_bytes(h);
    // Example: 1092 image bytes round up to 69 paragraphs, before min_paragraphs is added.
    module.paragraphs = static_cast<std::uint16_t>((bytes + 15) / 16 + h.min_paragraphs);
    const dos::Answer block = dos::allocate(module.paragraphs);
    if (block.error != 0) {
        dos::close_file(handle);
        return fail("no conventional memory for the module", path);
    }
    module.segment = block.value;
    module.image_bytes = bytes;
    module.block_bytes = static_cast<std::uint32_t>(module.paragraphs) * 16;
    // This starts at the image end, so only the rounding slack and the requested extra room get
    // the pattern.
    for (std::uint32_t at = bytes; at < module.block_bytes; ++at) {
        dos::poke(segment_at(module, at), at & 15, UNUSED);
    }
    // The image starts header_paragraphs × 16 bytes into the file. apply_fixups seeks again, to
    // the table.
    const bool ok = seek(handle, h.header_paragraphs * 16u) && read_image(handle, module.segment, bytes) &&
                    apply_fixups(handle, h, module.segment);
    dos::close_file(handle);
    // fail prints the message and gives false.
    return ok || fail("cannot read the module image", path);
}

}  // namespace vdhost
