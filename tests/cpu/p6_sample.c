/* A program of a few Pentium instructions, and with P6_INSN defined one instruction more: the
   instruction check must pass the first and name the extra one in the second. No C runtime:
   the toolchain's own start-up code is built for i686. */

__attribute__((noinline)) int p6_instruction(int a, int b)
{
#ifdef P6_INSN
    __asm__ volatile(P6_INSN);  /* never run: only disassembled */
#endif
    return a + b;
}

/* What a Pentium has and a compiler for i586 uses: a compare through the FPU status word,
   cpuid, rdtsc, cmpxchg8b, bswap, setcc, ud2. */
__attribute__((noinline)) int pentium_instructions(int a, int b)
{
    unsigned long long q = 0;
    __asm__ volatile("fld1; fldz; fcompp; fnstsw %%ax; sahf; setb %%al; movzbl %%al, %%eax"
                     ::: "eax", "cc");
    __asm__ volatile("xor %%eax, %%eax; cpuid; rdtsc; bswap %%eax" ::: "eax", "ebx", "ecx", "edx");
    __asm__ volatile("lock cmpxchg8b %0" : "+m"(q) : "a"(0), "d"(0), "b"(0), "c"(0) : "cc");
    if (a < 0)
        __asm__ volatile("ud2");
    return a > b ? a : b;
}

void start(void)
{
    volatile int n = p6_instruction(1, 2) + pentium_instructions(3, 4);
    (void)n;
}
