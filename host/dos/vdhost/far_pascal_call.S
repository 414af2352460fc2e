// far_pascal_call(target in EAX, words in EDX, count in ECX), called from gcc's -m16 code.
// Pushes the words in order, far-calls the target with known values in BX CX SI DI BP, and
// returns DX:AX in EAX. Afterwards far_call_damage tells what the callee did not keep:
// bit 0 BX, 1 CX, 2 SI, 3 DI, 4 BP, 5 DS, 6 the stack pointer (arguments not removed exactly).
    .code16
    .section .text.far_pascal_call, "ax"
    .globl far_pascal_call
far_pascal_call:
    pushl %ebp
    pushl %ebx
    pushl %esi
    pushl %edi
    pushw %es
    pushw %fs
    pushw %gs
    movl %eax, call_target
    movw %sp, sp_before
    movw %dx, %si
    jcxz 2f
1:  pushw (%si)
    addw $2, %si
    loop 1b
2:  movw $0x5A01, %bx
    movw $0x5A02, %cx
    movw $0x5A03, %si
    movw $0x5A04, %di
    movw $0x5A05, %bp
    lcallw *%cs:call_target
    pushw %ds
    pushw %cs
    popw %ds
    movw $0, far_call_damage
    cmpw $0x5A01, %bx
    je 3f
    orw $1, far_call_damage
3:  cmpw $0x5A02, %cx
    je 3f
    orw $2, far_call_damage
3:  cmpw $0x5A03, %si
    je 3f
    orw $4, far_call_damage
3:  cmpw $0x5A04, %di
    je 3f
    orw $8, far_call_damage
3:  cmpw $0x5A05, %bp
    je 3f
    orw $16, far_call_damage
3:  popw %bx                            // the DS the callee returned with
    movw %cs, %cx
    cmpw %cx, %bx
    je 3f
    orw $32, far_call_damage
3:  cmpw sp_before, %sp
    je 3f
    orw $64, far_call_damage
    movw sp_before, %sp
3:  movzwl %ax, %eax
    movzwl %dx, %edx
    shll $16, %edx
    orl %edx, %eax
    cld
    popw %gs
    popw %fs
    popw %es
    popl %edi
    popl %esi
    popl %ebx
    popl %ebp
    retl

    .section .bss.far_pascal_call, "aw", @nobits
call_target: .long 0
sp_before:   .word 0
    .globl far_call_damage
far_call_damage: .word 0

    .section .note.GNU-stack, "", @progbits
