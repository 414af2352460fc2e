/* The display module's DOS image: an MZ header, then one segment holding the jump to
   init_driver, the EntryTable, the blocks the BIOS and the XMS driver fill and the stroke text's
   buffer (image:: offsets in display/core/driver_link.h), code, data and the driver's state (as
   zeros, so that a freshly loaded module starts from a known state). The module's stack follows
   the image as the header's uninitialised data. Offsets are relative to the segment the host
   loads the image at. */
OUTPUT_FORMAT("elf32-i386")
OUTPUT_ARCH(i386)
ENTRY(module_start)

/* The operations run on this stack, and so do the video BIOS, the XMS driver and any hardware
   interrupt that arrives meanwhile. The deepest call chain of the driver (a string of the stroke
   font through the line rasteriser into the pixel layer and a window or XMS call) measured about
   1 KB in the emulator (tests/dos/display_on_dos.sh reports it and fails above three quarters of
   the stack); 2 KB leaves the video BIOS and interrupt handlers about 1 KB. The rest of the
   segment is the driver's code and data, which the span operations and the band-by-band drawing
   have grown: a larger stack would need code and data in segments of their own. */
MODULE_STACK_BYTES = 0x0800;
SCRATCH_START = 0x100;      /* image::CONTROLLER_INFO */
SCRATCH_END = 0x410;        /* image::END */

SECTIONS
{
  .image 0 : AT(32)
  {
    *(.image_start)
    entry_table_end = .;
    . = SCRATCH_END;
    *(.text .text.*)
    *(.rodata .rodata.*)
    *(.data .data.*)
    . = ALIGN(4);
    init_array_start = .;
    *(.init_array .init_array.* .ctors .ctors.*)
    init_array_end = .;
    *(.bss .bss.*)
    *(COMMON)
    . = ALIGN(16);
    image_end = .;
  } =0

  .stack (NOLOAD) :
  {
    . += MODULE_STACK_BYTES;
    module_stack_top = .;
  }

  module_paragraphs = module_stack_top / 16;
  file_bytes = 32 + image_end;

  .mz_header 0xF0000 : AT(0)
  {
    SHORT(0x5A4D)                          /* "MZ" */
    SHORT(file_bytes % 512)                /* bytes in the last page */
    SHORT((file_bytes + 511) / 512)        /* pages */
    SHORT(0)                               /* no segment fix-ups: the code takes its segment from CS */
    SHORT(2)                               /* header paragraphs */
    SHORT(MODULE_STACK_BYTES / 16)         /* uninitialised data after the image */
    SHORT(0xFFFF)                          /* maximum allocation */
    SHORT(0) SHORT(0)                      /* SS:SP: no stack asked for */
    SHORT(0)                               /* checksum */
    SHORT(0) SHORT(0)                      /* CS:IP */
    SHORT(0x1C)                            /* fix-up table offset */
    SHORT(0)                               /* overlay number */
    LONG(0)
  }

  /DISCARD/ : { *(.comment) *(.note*) *(.eh_frame*) *(.gnu*) }

  ASSERT(entry_table_end <= SCRATCH_START, "the EntryTable runs into the BIOS blocks")
  ASSERT(init_array_end == init_array_start, "the module must have no static constructors")
  ASSERT(module_stack_top <= 0x10000, "the module and its stack must fit one 64 KB segment")
}
