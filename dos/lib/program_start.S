// Start of a one-segment DOS program. DOS enters with CS = SS = the image's segment (the header
// asks for CS:IP = 0000:program_start and SS:SP = 0000:top of stack) and DS = ES = the PSP.
    .code16
    .section .image_start, "ax"
    .globl program_start
program_start:
    movw %ds, %ax
    movw %cs, %bx
    movw %bx, %ds
    movw %bx, %es
    movzwl %sp, %esp
    cld
    movl $bss_start, %edi                // zero-filled data: DOS leaves it as it finds it
    movl $bss_end, %ecx
    subl %edi, %ecx
    pushw %ax
    xorb %al, %al
    rep stosb
    popw %ax
    movw %ax, program_psp
    calll program_entry                 // never returns: it ends the program with 4Ch

    .section .bss.program_start, "aw", @nobits
    .globl program_psp
program_psp: .word 0

    .section .note.GNU-stack, "", @progbits
