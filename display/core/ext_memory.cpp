/*
 * Sets up the FrameBuffer as an XMS block and the TransferBuffer at the top of conventional
 * memory, frees them again, and moves whole chunks between them. prepare_memory keeps its progress
 * in driver.memory, so a later call retries only the parts still missing. move_chunks goes through
 * the XMS move function, with the move record placed at image::MOVE_STRUCT in the module.
 */
#include "display/core/ext_memory.h"

#include "display/core/dos_services.h"
#include "display/core/driver_link.h"
#include "display/core/driver_state.h"
#include "display/platform/dos.h"
#include "display/platform/platform.h"
#include "display/platform/xms.h"

namespace vesadisp {
namespace {

constexpr char MSG_NO_XMS[] = "No XMS Driver installed!\r\n";
constexpr char MSG_OLD_XMS[] = "XMS 2.0 or higher required!\r\n";
constexpr char MSG_NO_EXTENDED[] = "Not enough free extended memory to allocate frame buffer!\r\n";
constexpr char MSG_NO_CONVENTIONAL[] = "Not enough free conventional memory to allocate transfer buffer!\r\n";

constexpr std::uint16_t XMS_VERSION_2 = 0x0200;

// The entry point is kept in driver.memory, and xms_found stops prepare_memory from looking again.
bool find_xms_driver() {
    if (!xms::installed()) return fail_with(MSG_NO_XMS);
    driver.memory.xms_entry = xms::entry_point();
    if (xms::version(driver.memory.xms_entry) < XMS_VERSION_2) return fail_with(MSG_OLD_XMS);
    driver.memory.xms_found = true;
    return true;
}

// The last chunk of the FrameBuffer block, which the block may end inside (XMS moves stay even:
// the block is whole kilobytes).
constexpr std::uint16_t LAST_CHUNK = static_cast<std::uint16_t>((FRAME_BLOCK_BYTES - 1) >> CHUNK_SHIFT);
// A 20 KB block, for example, gives LAST_CHUNK 2 and 4096 bytes here.
constexpr std::uint16_t LAST_CHUNK_BYTES =
    static_cast<std::uint16_t>(FRAME_BLOCK_BYTES - (std::uint32_t{LAST_CHUNK} << CHUNK_SHIFT));
// An XMS move length must be even.
static_assert(LAST_CHUNK_BYTES % 2 == 0 && CHUNK_BYTES % 2 == 0);

}  // namespace

bool prepare_memory() {
    MemoryState& memory = driver.memory;
    if (memory.memory_ready) return true;
    if (!memory.xms_found && !find_xms_driver()) return false;

    // A handle of 0 means there is no block; it is set back to 0 after a failed allocate.
    if (memory.frame_handle == 0 && !xms::allocate(memory.xms_entry, FRAME_BLOCK_KB, memory.frame_handle)) {
        memory.frame_handle = 0;
        return fail_with(MSG_NO_EXTENDED);
    }
    // On failure the frame block is freed as well, so the next call starts both allocations
    // afresh; xms_found stays set.
    if (memory.transfer_buffer.is_null() &&
        alloc_high(TRANSFER_PARAGRAPHS, memory.transfer_buffer) != dos::ERROR_NONE) {
        print_text(MSG_NO_CONVENTIONAL);
        xms::free(memory.xms_entry, memory.frame_handle);
        memory.frame_handle = 0;
        return false;
    }
    memory.memory_ready = true;
    return true;
}

void release_memory() {
    MemoryState& memory = driver.memory;
    if (!memory.memory_ready) return;
    if (memory.xms_found) xms::free(memory.xms_entry, memory.frame_handle);
    dos::free(memory.transfer_buffer.segment);
    memory.frame_handle = 0;
    memory.transfer_buffer = NULL_FAR;
    memory.memory_ready = false;
}

void move_chunks(std::uint16_t first, std::uint16_t count, FarPtr buffer, bool fetch) {
    if (!driver.memory.xms_found || first > LAST_CHUNK) return;
    std::uint32_t length = static_cast<std::uint32_t>(count) << CHUNK_SHIFT;
    // A range reaching the last chunk is cut to the end of the block. For example, first =
    // LAST_CHUNK and count = 1 gives a length of LAST_CHUNK_BYTES.
    if (first + count > LAST_CHUNK) length -= CHUNK_BYTES - LAST_CHUNK_BYTES;
    // Handle 0 in an XMS move means a real-mode segment:offset, packed here with the segment in
    // the high word.
    const std::uint32_t far = static_cast<std::uint32_t>(buffer.segment) << 16 | buffer.offset;
    const std::uint32_t frame_offset = static_cast<std::uint32_t>(first) << CHUNK_SHIFT;
    xms::MoveStruct move{length, 0, far, driver.memory.frame_handle, frame_offset};
    // A fetch swaps source and destination, so the data goes from the FrameBuffer into the buffer.
    if (fetch) move = {length, driver.memory.frame_handle, frame_offset, 0, far};
    xms::move(driver.memory.xms_entry, move, platform::module_ptr(image::MOVE_STRUCT));
}

}  // namespace vesadisp
