// The printer module's DOS image starts here: seven three-byte near jumps at offsets 0 to 18, one
// per entry. Each entry pushes its number and joins common_entry, which keeps the host's DS, SI,
// BP, DI, FS and GS, points DS and ES at the module's segment, switches to the module's own
// stack (gcc's 16-bit code needs SS = DS), calls printer_dispatch (ledger_module_dos.cpp) with
// the entry number and BX, and returns its results in registers: AX, BX, ES, and the carry flag.
    .code16
    .set ENTRY_COUNT, 7

    .section .image_start, "ax"
    .globl printer_module_start
printer_module_start:
    .set entry, 0
    .rept ENTRY_COUNT
    .byte 0xE9                          // jmp near, always the three-byte form
    .word entry_stubs + entry * 6 - (. + 2)
    .set entry, entry + 1
    .endr

    .section .text.printer_entry, "ax"
entry_stubs:                            // push imm16 and jmp rel16: six bytes each
    .set entry, 0
    .rept ENTRY_COUNT
    .byte 0x68
    .word entry
    .byte 0xE9
    .word common_entry - (. + 2)
    .set entry, entry + 1
    .endr

common_entry:                           // host stack: entry number, far return address
    pushw %ds
    pushl %esi
    pushl %ebp
    pushl %edi
    pushw %fs
    pushw %gs
    movzwl %bx, %edx                    // BX: the handle of begin_output
    movw %sp, %si
    movzwl %ss:18(%si), %eax            // the entry number
    movw %cs, %cx
    movw %cx, %ds
    movw %cx, %es
    movw %ss, host_ss
    movl %esp, host_esp
    movw %cx, %ss
    movl $printer_stack_top, %esp
    cld
    calll printer_dispatch              // regparm: EAX entry, EDX BX; EDX:EAX the results
    movw host_ss, %ss
    movl host_esp, %esp
    movl %eax, %ecx                     // carry in bit 16, AX below it
    movl %edx, %ebx                     // BX below, ES above
    shrl $16, %edx
    movw %dx, %es
    popw %gs
    popw %fs
    popl %edi
    popl %ebp
    popl %esi
    popw %ds
    movw %cx, %ax
    addw $2, %sp                        // the entry number
    btl $16, %ecx                       // the carry flag, last of all
    lretw

    .section .bss.printer_entry, "aw", @nobits
host_esp: .long 0
host_ss:  .word 0

    .section .note.GNU-stack, "", @progbits
