// enter_flat_real_mode(): lifts the 64 KB limit of DS, ES, FS and GS to 4 GB while staying in
// real mode ("unreal" mode), so that the program's 32-bit near pointers reach memory blocks from
// DOS above its own segment. A moment in protected mode loads the big limit into the segment
// caches; back in real mode the segment values are restored and the limits stay.
// Returns 1, or 0 when the processor runs in virtual-8086 mode (under a memory manager), where
// this cannot be done.
    .code16
    .section .text.flat_real_mode, "ax"
    .globl enter_flat_real_mode
enter_flat_real_mode:
    smsw %ax
    testw $1, %ax
    jz 1f
    xorl %eax, %eax
    retl
1:  pushfw
    pushw %ds
    pushw %es
    pushw %fs
    pushw %gs
    movl $0, %eax
    movw %cs, %ax
    shll $4, %eax
    addl $gdt, %eax
    movl %eax, gdt_pointer + 2
    cli
    lgdtl gdt_pointer
    movl %cr0, %eax
    orb $1, %al
    movl %eax, %cr0
    jmp 2f
2:  movw $8, %bx
    movw %bx, %ds
    movw %bx, %es
    movw %bx, %fs
    movw %bx, %gs
    andb $0xFE, %al
    movl %eax, %cr0
    jmp 3f
3:  popw %gs
    popw %fs
    popw %es
    popw %ds
    popfw
    movl $1, %eax
    retl

    .section .rodata.flat_real_mode, "a"
    .balign 8
gdt:
    .quad 0                                     // the null descriptor
    .word 0xFFFF, 0x0000                        // data, base 0, limit 4 GB (4 KB units)
    .byte 0x00, 0x92, 0x8F, 0x00

    .section .data.flat_real_mode, "aw"
gdt_pointer:
    .word 15
    .long 0

    .section .note.GNU-stack, "", @progbits
