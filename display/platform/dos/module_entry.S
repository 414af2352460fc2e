// The start of the module image and the way into it.
//
// Offset 0 is a three-byte near jump to init_driver's entry, so a far call to the image's first
// byte runs init_driver; the EntryTable of 52 words follows at offset 3. Every entry pushes its
// slot number and jumps to common_entry, which
//   - saves the host's registers (all of them but AX and DX, which carry the result) on the
//     host's stack,
//   - points DS and ES at the module's segment and switches to the module's own stack, because
//     gcc's 16-bit code takes the addresses of locals and so needs SS = DS,
//   - calls dispatch_slot (slot_dispatch.cpp) with the slot and the far address of the arguments,
//   - switches back, puts the result in DX:AX, restores the rest, and returns to the host,
//     removing the arguments (dispatch_slot says how many bytes they take).
// One call at a time: the host's stack pointer and return address are kept in module memory.
    .code16
    .set SLOT_COUNT, 52
    .set INIT_SLOT, 52
    .set STUB_BYTES, 6

    .section .image_start, "ax"
    .globl module_start
module_start:
    .byte 0xE9                          // jmp near init_entry, always the three-byte form
    .word init_entry - (. + 2)

entry_table:                            // at offset 3: the EntryTable
    .set slot, 0
    .rept SLOT_COUNT
    .word slot_stubs + slot * STUB_BYTES
    .set slot, slot + 1
    .endr

    .section .text.module_entry, "ax"
slot_stubs:                             // push imm16 and jmp rel16: six bytes each
    .set slot, 0
    .rept SLOT_COUNT
    .byte 0x68
    .word slot
    .byte 0xE9
    .word common_entry - (. + 2)
    .set slot, slot + 1
    .endr

init_entry:
    pushw $INIT_SLOT
    jmp common_entry

common_entry:                           // host stack: slot, far return address, arguments
    pushw %ds
    pushw %es
    pushw %fs
    pushw %gs
    pushal                              // 32 bytes: the saved segments lie at 32 to 39
    movw %cs, %ax
    movw %ax, %ds
    movw %ax, %es
    movw %ss, host_ss
    movl %esp, host_esp
    movw %sp, %bx
    movzwl %ss:40(%bx), %eax            // slot
    movw %ss:42(%bx), %cx
    movw %cx, return_address
    movw %ss:44(%bx), %cx
    movw %cx, return_address + 2
    leaw 46(%bx), %dx                   // the arguments: host SS : SP + 46
    movzwl %dx, %edx
    movw %ss, %cx
    movzwl %cx, %ecx
    shll $16, %ecx
    orl %ecx, %edx
    movw %ds, %cx
    movw %cx, %ss
    movl $module_stack_top, %esp
    cld
    calll dispatch_slot                 // regparm: EAX slot, EDX arguments; result in EAX
    movw host_ss, %ss
    movl host_esp, %esp
    movl %eax, %edx
    shrl $16, %edx
    movw %sp, %bx
    movl %eax, %ss:28(%bx)              // the saved EAX and EDX come back as the result
    movl %edx, %ss:20(%bx)
    popal
    popw %gs
    popw %fs
    popw %es
    popw %ds
    addw %cs:slot_drop_bytes, %sp       // slot word, return address and arguments
    ljmpw *%cs:return_address

    .section .bss.module_entry, "aw", @nobits
host_esp:       .long 0
host_ss:        .word 0
return_address: .long 0

    .section .note.GNU-stack, "", @progbits
