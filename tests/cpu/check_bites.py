#!/usr/bin/env python3
"""The instruction check must bite: a small program built for i586 passes it, and the same
program with one instruction that the Pentium lacks fails it, which names that instruction and
the function that holds it. One program per kind of instruction.

usage: check_bites.py p6_sample.c work-folder
"""
import os
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
CHECK = os.path.join(HERE, "check_cpu.py")
CC = "i686-w64-mingw32-gcc-win32"

# (instruction as written, the mnemonic that the check must name)
CASES = [
    ("cmovne %ecx, %eax", "cmovne"),
    ("fcmovb %st(1), %st", "fcmovb"),
    ("fcomip %st(1), %st", "fcomip"),
    ("fucomi %st(1), %st", "fucomi"),
    ("fisttpl (%esp)", "fisttpl"),
    ("paddb %mm1, %mm0", "paddb"),
    ("emms", "emms"),
    ("xorps %xmm0, %xmm0", "xorps"),
    ("nopw 0x0(%eax,%eax,1)", "nopw"),
    ("nopl 0x0(%eax)", "nopl"),
    ("sysenter", "sysenter"),
    ("rdpmc", "rdpmc"),
    ("prefetchnta (%eax)", "prefetchnta"),
    ("sfence", "sfence"),
    ("popcnt %ecx, %eax", "popcnt"),
    ("lzcnt %ecx, %eax", "lzcnt"),
    ("movbe (%ecx), %eax", "movbe"),
    ("rdrand %eax", "rdrand"),
    ("endbr32", "endbr32"),
]


def build(src, out, insn=None):
    cmd = [CC, "-march=i586", "-Os", "-nostdlib", "-nostartfiles", "-Wl,-e,_start", src, "-o", out]
    if insn:
        cmd.insert(1, f"-DP6_INSN=\"{insn}\"")
    subprocess.run(cmd, check=True)


def check(exe):
    run = subprocess.run([sys.executable, CHECK, exe], capture_output=True, text=True)
    return run.returncode, run.stdout + run.stderr


def main():
    src, work = sys.argv[1], sys.argv[2]
    os.makedirs(work, exist_ok=True)
    fails = []

    clean = os.path.join(work, "pentium.exe")
    build(src, clean)
    rc, out = check(clean)
    if rc != 0:
        fails.append(f"a program of Pentium instructions fails the check:\n{out}")

    for i, (insn, mnemonic) in enumerate(CASES):
        exe = os.path.join(work, f"p6_{i}.exe")
        build(src, exe, insn)
        rc, out = check(exe)
        hits = [line for line in out.splitlines() if line.startswith("0")]
        named = (len(hits) == 1 and "<_p6_instruction>" in hits[0]
                 and hits[0].split()[2] == mnemonic)
        if rc != 1 or not named:
            fails.append(f"{insn}: expected one hit naming {mnemonic} in _p6_instruction, got "
                         f"rc {rc}:\n{out}")
    for f in fails:
        print("FAIL:", f)
    if not fails:
        print(f"the check passes the Pentium program and names each of {len(CASES)} later "
              "instructions")
    return 1 if fails else 0


if __name__ == "__main__":
    sys.exit(main())
