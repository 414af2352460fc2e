// real_mode_call(regs in EAX, target in EDX, as_interrupt in ECX), called from gcc's -m16 code
// (32-bit call frame). Loads AX BX CX DX SI DI DS ES from the block, far-calls the target (after
// pushing the flags when it is an interrupt handler), stores the registers and flags back.
// The block's address and the target are kept in this segment, reached through CS while DS
// holds the caller's value.
    .code16
    .section .text.real_mode_call, "ax"
    .globl real_mode_call
real_mode_call:
    pushl %ebp
    pushl %ebx
    pushl %esi
    pushl %edi
    pushw %ds
    pushw %es
    pushw %fs
    pushw %gs
    movl %edx, %cs:call_target
    movw %ax, %cs:block_at
    movb %cl, %cs:as_interrupt
    movw %ax, %bx
    movw 14(%bx), %es
    pushw 12(%bx)
    movw 0(%bx), %ax
    movw 4(%bx), %cx
    movw 6(%bx), %dx
    movw 8(%bx), %si
    movw 10(%bx), %di
    movw 2(%bx), %bx
    popw %ds
    cmpb $0, %cs:as_interrupt
    je 1f
    pushfw
    cli
1:  lcallw *%cs:call_target
    pushfw
    pushw %ds
    pushw %bx
    pushw %cs
    popw %ds
    movw block_at, %bx
    movw %ax, 0(%bx)
    popw 2(%bx)
    movw %cx, 4(%bx)
    movw %dx, 6(%bx)
    movw %si, 8(%bx)
    movw %di, 10(%bx)
    popw 12(%bx)
    movw %es, 14(%bx)
    popw 16(%bx)
    cld
    popw %gs
    popw %fs
    popw %es
    popw %ds
    popl %edi
    popl %esi
    popl %ebx
    popl %ebp
    retl

    .section .bss.real_mode_call, "aw", @nobits
call_target: .long 0
block_at:    .word 0
as_interrupt: .byte 0

    .section .note.GNU-stack, "", @progbits
