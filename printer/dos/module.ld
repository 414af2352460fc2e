/* The printer module's DOS image: a flat image (no header) that starts with the seven entry
   jumps, then code, data (the driver's state) and a small stack of its own, all in the file, so
   that the host loads exactly the file and the module resizes its block to the same size. */
OUTPUT_FORMAT("elf32-i386")
OUTPUT_ARCH(i386)
ENTRY(printer_module_start)

PRINTER_STACK_BYTES = 0x400;

SECTIONS
{
  .image 0 :
  {
    *(.image_start)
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
    . += PRINTER_STACK_BYTES;
    printer_stack_top = .;
  } =0

  printer_paragraphs = printer_stack_top / 16;

  /DISCARD/ : { *(.comment) *(.note*) *(.eh_frame*) *(.gnu*) }

  ASSERT(init_array_end == init_array_start, "the module must have no static constructors")
  ASSERT(printer_stack_top <= 0x10000, "the module must fit one 64 KB segment")
}
