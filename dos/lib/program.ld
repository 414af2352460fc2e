/* A DOS program as an MZ executable with one segment: code, data, zero-filled data and the stack
   share it, so CS = DS = ES = SS and gcc's 16-bit code finds everything at its near address.
   The zero-filled data and the stack are the header's uninitialised data (the start-up code
   clears the former). No segment fix-ups: the start-up code takes the segment from CS. */
OUTPUT_FORMAT("elf32-i386")
OUTPUT_ARCH(i386)
ENTRY(program_start)

PROGRAM_STACK_BYTES = 0x2000;

SECTIONS
{
  .image 0 : AT(32)
  {
    *(.image_start)
    *(.text .text.*)
    *(.rodata .rodata.*)
    *(.data .data.*)
    . = ALIGN(4);
    init_array_start = .;
    KEEP(*(.init_array .init_array.* .ctors .ctors.*))
    init_array_end = .;
    . = ALIGN(16);
    image_end = .;
  } =0

  .bss (NOLOAD) :
  {
    bss_start = .;
    *(.bss .bss.*)
    *(COMMON)
    bss_end = .;
    . = ALIGN(16);
    . += PROGRAM_STACK_BYTES;
    program_stack_top = .;
  }

  file_bytes = 32 + image_end;
  stack_paragraphs = (program_stack_top - image_end) / 16;

  .mz_header 0xF0000 : AT(0)
  {
    SHORT(0x5A4D)                          /* "MZ" */
    SHORT(file_bytes % 512)                /* bytes in the last page */
    SHORT((file_bytes + 511) / 512)        /* pages */
    SHORT(0)                               /* no segment fix-ups */
    SHORT(2)                               /* header paragraphs */
    SHORT(stack_paragraphs)                /* minimum allocation: the stack */
    SHORT(stack_paragraphs)                /* maximum: the same, the rest stays free for the program */
    SHORT(0) SHORT(program_stack_top - 2)  /* SS:SP */
    SHORT(0)                               /* checksum */
    SHORT(program_start) SHORT(0)          /* IP, CS */
    SHORT(0x1C)                            /* fix-up table offset */
    SHORT(0)                               /* overlay number */
    LONG(0)
  }

  /DISCARD/ : { *(.comment) *(.note*) *(.eh_frame*) *(.gnu*) }

  ASSERT(program_stack_top <= 0x10000, "the program and its stack must fit one 64 KB segment")
}
