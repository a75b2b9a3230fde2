#!/usr/bin/env python3
"""Checks a 32-bit Windows program's import table against the functions that the system DLLs
export by name on Windows 2000 SP4 and on Windows XP SP3 (the lists in exports/, see the README
there). Every imported name must be in both lists; an import by ordinal, or from a DLL that has
no list, fails too.

    check_imports.py [--objdump PROG] program.exe
Exit status: 0 when every import is found on both systems, 1 otherwise."""
import argparse
import pathlib
import re
import subprocess
import sys

EXPORTS = pathlib.Path(__file__).resolve().parent / "exports"
SYSTEMS = (("win2000", "Windows 2000 SP4"), ("winxp", "Windows XP SP3"))

# One imported function in objdump's listing: its address, its hint or ordinal, its name.
ENTRY = re.compile(r"^\t[0-9a-fA-F]+\s+(\d+)\s+(\S+)")


def read_imports(exe, objdump):
    """DLL (lower case) -> the names imported from it; an ordinal import reads '#<ordinal>'."""
    dump = subprocess.run([objdump, "-p", exe], check=True, capture_output=True,
                          text=True).stdout
    imports = {}
    dll = None
    for line in dump.splitlines():
        m = re.match(r"^\s*DLL Name: (\S+)", line)
        if m:
            dll = m.group(1).lower()
            imports.setdefault(dll, [])
            continue
        if dll is None or line.lstrip().startswith("vma:"):
            continue
        m = ENTRY.match(line)
        if not m:
            dll = None  # the blank line after the DLL's entries
            continue
        hint, name = m.groups()
        imports[dll].append("#" + hint if name == "<none>" else name)
    return imports


def exported(system, dll):
    """The names `dll` exports on `system`, or None when there is no list for it."""
    stem = dll[:-4] if dll.endswith(".dll") else dll
    path = EXPORTS / f"{system}-{stem}.txt"
    if not path.is_file():
        return None
    return set(path.read_text().split())


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--objdump", default="i686-w64-mingw32-objdump")
    parser.add_argument("exe")
    args = parser.parse_args()

    imports = read_imports(args.exe, args.objdump)
    if not imports:
        print(f"FAIL: {args.exe}: no import table found")
        return 1
    fails = []
    for dll, names in sorted(imports.items()):
        for system, label in SYSTEMS:
            known = exported(system, dll)
            if known is None:
                fails.append(f"{label}: {dll} has no export list; the program may not import it")
                continue
            for name in names:
                if name.startswith("#"):
                    fails.append(f"{label}: {dll} ordinal {name[1:]} is imported by number")
                elif name not in known:
                    fails.append(f"{label}: {dll} does not export {name}")
    count = sum(len(n) for n in imports.values())
    print(f"{args.exe}: {count} imports from {', '.join(sorted(imports))}")
    for f in fails:
        print("FAIL:", f)
    if not fails:
        print("every import is exported by name on " + " and ".join(l for _, l in SYSTEMS))
    return 1 if fails else 0


if __name__ == "__main__":
    sys.exit(main())
