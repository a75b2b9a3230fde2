#!/usr/bin/env python3
"""Fails when a 32-bit Windows program holds an instruction that a Pentium (i586, no MMX) lacks.

Windows 2000 runs on a Pentium, XP on a Pentium MMX, AMD K6-2 or VIA C3: none of them has the
conditional moves and compares of the Pentium Pro (CMOVcc, FCMOVcc, FCOMI and kin), the long
NOP (0F 1F), SYSENTER, or SSE, and the program may not count on MMX either. The program is
disassembled with objdump; each hit is printed with its address and the function it lies in
(the nearest symbol: in a stripped program only the section).

usage: check_cpu.py [--objdump TOOL] program.exe
"""
import argparse
import re
import subprocess
import sys
from collections import Counter

PREFIXES = {0x26, 0x2E, 0x36, 0x3E, 0x64, 0x65, 0x66, 0x67, 0xF0, 0xF2, 0xF3}
PREFIX_WORDS = {"lock", "rep", "repz", "repnz", "repe", "repne", "cs", "ds", "es", "ss", "fs",
                "gs", "data16", "addr16", "data32", "addr32", "notrack", "bnd", "xacquire",
                "xrelease"}

# The two-byte opcodes (0F xx) that a Pentium has; everything else in that map came later
# (CMOVcc 0F 40-4F, long NOP and hint NOPs 0F 18-1F, SYSENTER/SYSEXIT 0F 34/35, RDPMC 0F 33,
# MMX, SSE, FXSAVE 0F AE, the three-byte maps 0F 38 and 0F 3A...).
PENTIUM_0F = ({0x00, 0x01, 0x02, 0x03, 0x06, 0x08, 0x09, 0x0B, 0x20, 0x21, 0x22, 0x23,
               0x30, 0x31, 0x32, 0xA0, 0xA1, 0xA2, 0xA3, 0xA4, 0xA5, 0xA8, 0xA9, 0xAA, 0xAB,
               0xAC, 0xAD, 0xAF, 0xB0, 0xB1, 0xB2, 0xB3, 0xB4, 0xB5, 0xB6, 0xB7, 0xBA, 0xBB,
               0xBC, 0xBD, 0xBE, 0xBF, 0xC0, 0xC1, 0xC7}
              | set(range(0x80, 0xA0)) | set(range(0xC8, 0xD0)))
# 0F 01 and 0F C7 are groups: only these members are as old as the Pentium.
PENTIUM_GROUPS = {0x01: {"sgdt", "sidt", "lgdt", "lidt", "smsw", "lmsw", "invlpg"},
                  0xC7: {"cmpxchg8b"}}
# One-byte opcodes that the Pentium Pro and SSE3 added to the x87 escapes.
LATER_X87 = re.compile(r"^(fcmov\w*|fu?com(i|ip|pi)|fisttp\w*)$")
# MMX, SSE and AVX registers (and AVX-512 masks).
LATER_REGISTERS = re.compile(r"%([xyz]?mm\d+|k[0-7])\b")

LABEL = re.compile(r"^([0-9a-f]+) <(.+)>:$")
INSN = re.compile(r"^\s*([0-9a-f]+):\t([0-9a-f ]+?)\s*\t(.*)$")


def why_not_pentium(code, text):
    """The reason an instruction is above i586, or None."""
    words = text.split()
    while words and words[0] in PREFIX_WORDS:
        words.pop(0)
    mnemonic = words[0] if words else ""
    operands = " ".join(words[1:])
    if mnemonic == "(bad)":
        return None  # data in the code section (the end of .text holds tables), never run
    if LATER_X87.match(mnemonic):
        return "Pentium Pro x87" if not mnemonic.startswith("fisttp") else "SSE3"
    if LATER_REGISTERS.search(operands):
        return "MMX/SSE register"
    i = 0
    rep = False
    while i < len(code) and code[i] in PREFIXES:
        rep |= code[i] in (0xF2, 0xF3)
        i += 1
    if i + 1 < len(code) and code[i] == 0x0F:
        op = code[i + 1]
        if op not in PENTIUM_0F:
            return f"opcode 0f {op:02x}"
        if op in PENTIUM_GROUPS and mnemonic not in PENTIUM_GROUPS[op]:
            return f"opcode 0f {op:02x} ({mnemonic})"
        if rep:
            return "f2/f3 prefix on a 0f opcode"  # popcnt, lzcnt, tzcnt...
    return None


def scan(lines):
    """Yields (address, function, instruction text, reason) for each instruction above i586."""
    function = "?"
    section = ""
    for line in lines:
        if line.startswith("Disassembly of section "):
            section = line.split()[-1].rstrip(":")
            function = section
            continue
        m = LABEL.match(line)
        if m:
            function = m.group(2)
            continue
        m = INSN.match(line)
        if not m:
            continue
        code = bytes.fromhex(m.group(2).replace(" ", ""))
        text = m.group(3).split("#")[0].strip()
        reason = why_not_pentium(code, text)
        if reason:
            yield int(m.group(1), 16), function, text, reason


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--objdump", default="i686-w64-mingw32-objdump")
    parser.add_argument("program")
    args = parser.parse_args()
    dump = subprocess.run([args.objdump, "-d", "--insn-width=16", args.program],
                          capture_output=True, text=True)
    if dump.returncode != 0 or "Disassembly of section" not in dump.stdout:
        print(dump.stderr, end="")
        print(f"FAIL: could not disassemble {args.program}")
        return 2
    hits = list(scan(dump.stdout.splitlines()))
    for address, function, text, reason in hits:
        print(f"{address:08x} <{function}> {text}  [{reason}]")
    if hits:
        per_function = Counter(function for _, function, _, _ in hits)
        print(f"FAIL: {len(hits)} instructions above i586 in {len(per_function)} functions "
              f"of {args.program}:")
        for function, n in per_function.most_common():
            print(f"  {n:5}  {function}")
        return 1
    print(f"{args.program}: every instruction runs on a Pentium (i586, no MMX)")
    return 0


if __name__ == "__main__":
    sys.exit(main())
