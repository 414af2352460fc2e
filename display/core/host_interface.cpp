/*
 * Answers the host's link block and opens and closes the display. Opening prepares extended
 * memory, sets the mode, allocates the host buffer (and the scale table for scales above 1), then
 * resets the drawing state; closing frees the blocks, restores the mode and releases memory. A
 * null block pointer in driver.blocks means the block is not held, so allocation keeps an existing
 * block and freeing twice does nothing.
 */
#include "display/core/host_interface.h"

#include "display/core/build_config.h"
#include "display/core/dos_services.h"
#include "display/core/draw_state.h"
#include "display/core/driver_link.h"
#include "display/core/driver_state.h"
#include "display/core/ext_memory.h"
#include "display/core/vbe_mode.h"
#include "display/platform/dos.h"
#include "display/platform/platform.h"

namespace vesadisp {

namespace {

void write_link(FarPtr link, std::uint16_t field, std::uint16_t value) {
    platform::write_word(link.plus(field), value);
}

// Setting the pointer back to null lets alloc_buffers allocate this block again later.
void free_block(FarPtr& block) {
    if (block.is_null()) return;
    dos::free(block.segment);
    block = NULL_FAR;
}

// Step 4 of opening: the state every open display starts from.
void reset_drawing_state() {
    driver.draw.colour = 15;
    driver.draw.scale = 1;
    driver.draw.state_depth = 0;
    driver.saved_block.valid = false;
    driver.draw.literal_text = false;
    driver.draw.symbol_next = false;
    driver.draw.line_style = 0;
}

}  // namespace

std::uint16_t init_driver(FarLink link) {
    const std::uint16_t magic = platform::read_word(link.ptr.plus(link_field::HOST_MAGIC));
    // Only the silent magic suppresses the banner; the extension code is written for the silent
    // and banner magics alone, and for no other value.
    if (magic != LINK_MAGIC_SILENT) print_text(BANNER);
    write_link(link.ptr, link_field::DRIVER_CODE, DRIVER_CODE);
    write_link(link.ptr, link_field::ENTRY_TABLE_OFFSET, image::ENTRY_TABLE);
    write_link(link.ptr, link_field::ENTRY_TABLE_SEGMENT, platform::module_segment());
    if (magic == LINK_MAGIC_SILENT || magic == LINK_MAGIC_BANNER) {
        write_link(link.ptr, link_field::EXT_CODE, EXT_CODE);
    }
    return RESIDENT_PARAGRAPHS;
}

void alloc_buffers(FarOut<UWord> buffer_segment_out, UWord scale_wanted, FarOut<Byte> status_out) {
    if (driver.blocks.host_buffer.is_null()) {
        const std::uint8_t result = alloc_high(HOST_BUFFER_PARAGRAPHS, driver.blocks.host_buffer);
        platform::write_byte(status_out.ptr, result);
        // The status already holds the error code here; freeing both blocks leaves the driver
        // holding none of them.
        if (result != dos::ERROR_NONE) {
            free_buffers();
            return;
        }
    }
    if (driver.blocks.scale_table.is_null() && scale_wanted > 1) {
        const std::uint8_t result = alloc_high(SCALE_TABLE_PARAGRAPHS, driver.blocks.scale_table);
        platform::write_byte(status_out.ptr, result);
        if (result != dos::ERROR_NONE) {
            free_buffers();
            return;
        }
    }
    platform::write_byte(status_out.ptr, STATUS_OPEN);
    platform::write_word(buffer_segment_out.ptr, driver.blocks.host_buffer.segment);
}

void free_buffers() {
    free_block(driver.blocks.host_buffer);
    free_block(driver.blocks.scale_table);
}

FarPtr get_host_buffer() { return driver.blocks.host_buffer; }

bool start_display(FarOut<UWord> buffer_segment_out, UWord scale_wanted, FarOut<Byte> status_out) {
    // The test short-circuits, so no mode is tried when memory cannot be prepared. A failure
    // inside alloc_buffers still returns true; that result is only in status_out.
    if (!prepare_memory() || !set_display_mode(SCREEN_WIDTH, SCREEN_HEIGHT)) {
        platform::write_byte(status_out.ptr, STATUS_CANNOT_OPEN);
        return false;
    }
    alloc_buffers(buffer_segment_out, scale_wanted, status_out);
    reset_drawing_state();
    return true;
}

void close_display() {
    free_buffers();
    restore_display_mode();
    release_memory();
}

}  // namespace vesadisp
