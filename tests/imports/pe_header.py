#!/usr/bin/env python3
"""Checks that the shipped program is a static 32-bit GUI program that Windows 2000 loads."""
import re
import subprocess
import sys

exe = sys.argv[1]
dump = subprocess.run(["i686-w64-mingw32-objdump", "-p", "-h", exe], check=True,
                      capture_output=True, text=True).stdout
fails = []
if "file format pei-i386" not in dump:
    fails.append("not a PE32 i386 image")
if not re.search(r"^Subsystem\s+00000002", dump, re.M):
    fails.append("not a Windows GUI program")
major = int(re.search(r"^MajorSubsystemVersion\s+(\d+)", dump, re.M).group(1))
minor = int(re.search(r"^MinorSubsystemVersion\s+(\d+)", dump, re.M).group(1))
if (major, minor) > (5, 0):
    fails.append(f"subsystem version {major}.{minor} is newer than Windows 2000's 5.0")
# Windows 2000 and XP load an .exe at its preferred base: it carries no relocations.
if re.search(r"^\s*\d+\s+\.reloc\s", dump, re.M):
    fails.append("has a .reloc section")
if not int(re.search(r"^Characteristics 0x([0-9a-f]+)", dump, re.M).group(1), 16) & 0x0001:
    fails.append("the RELOCS_STRIPPED flag is not set")
system = {"kernel32.dll", "user32.dll", "gdi32.dll", "advapi32.dll", "shell32.dll",
          "msvcrt.dll", "comctl32.dll", "ole32.dll", "oleaut32.dll"}
dlls = {d.lower() for d in re.findall(r"DLL Name: (\S+)", dump)}
if dlls - system:
    fails.append("imports DLLs that Windows does not ship: " + ", ".join(sorted(dlls - system)))
print(exe, "imports", ", ".join(sorted(dlls)), f"subsystem {major}.{minor}")
for f in fails:
    print("FAIL:", f)
sys.exit(1 if fails else 0)
