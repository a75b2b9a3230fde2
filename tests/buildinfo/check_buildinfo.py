#!/usr/bin/env python3
"""The build record beside the shipped program, against the machine that built it, and what
scripts/build says about a record of the release's inputs that differs from this machine.

- Every package the record names has exactly the version that dpkg-query reports; every package
  that owns a file of the toolchain the build runs (compilers, assembler, linker, resource
  compiler, headers, import libraries, cmake) is named.
- The program's size and SHA-256 are the file's; the commit is the checkout's.
- libjpeg-turbo's source files are those in the build tree, with their SHA-256, and the version
  is their .dsc's.
- scripts/build, given (KARVEL_RECORD) this machine's inputs, says they are the recorded ones;
  given a record with another compiler version, another hash of a source file and a package
  less, it names each of the three with both values, and still ends with 0.
"""
import hashlib
import os
import re
import shutil
import subprocess
import sys

if len(sys.argv) != 4:
    sys.exit("usage: check_buildinfo.py SOURCES PRODUCT_EXE WORK_FOLDER")
source, product, work = (os.path.realpath(arg) for arg in sys.argv[1:])
tree = os.path.dirname(product)
fails = []


def out(*cmd, **kw):
    return subprocess.run(cmd, check=True, capture_output=True, text=True, **kw).stdout.strip()


def sha256(path):
    return hashlib.sha256(open(path, "rb").read()).hexdigest()


def paragraphs(text):
    """deb822 paragraphs as {field: [first line, continuation lines...]}."""
    result = []
    for block in re.split(r"\n\s*\n", text.strip()):
        fields, field = {}, None
        for line in block.splitlines():
            if line[:1].isspace():
                fields[field].append(line.strip())
            elif not line.startswith("#"):
                field, _, value = line.partition(":")
                fields[field] = [value.strip()] if value.strip() else []
        result.append(fields)
    return result


buildinfo_path = os.path.splitext(product)[0] + ".buildinfo"
text = open(buildinfo_path, encoding="utf-8").read()
program, inputs = paragraphs(text)
print(text)

# The Debian versions, as dpkg-query reports them.
named = {}
for entry in inputs["Installed-Build-Depends"]:
    m = re.fullmatch(r"(\S+) \(= (\S+)\),?", entry)
    if not m:
        fails.append(f"not a package and its version: {entry!r}")
        continue
    named[m[1]] = m[2]
    dpkg = subprocess.run(["dpkg-query", "-W", "-f=${Status}\t${Version}", m[1]],
                          capture_output=True, text=True).stdout
    if dpkg != f"install ok installed\t{m[2]}":
        fails.append(f"the record names {m[1]} {m[2]}; dpkg-query reports {dpkg!r}")

# The packages that own what the build runs and reads: each must be named.
gcc, gxx = "i686-w64-mingw32-gcc-win32", "i686-w64-mingw32-g++-win32"
files = [shutil.which(gcc), shutil.which(gxx), shutil.which("i686-w64-mingw32-windres"),
         shutil.which("cmake")]
files += [out(gcc, "-print-prog-name=" + p) for p in ("cc1", "as", "ld")]
files.append(out(gxx, "-print-prog-name=cc1plus"))
files += [out(gcc, "-print-file-name=" + lib) for lib in ("libmsvcrt.a", "libkernel32.a")]
deps = out(gcc, "-E", "-M", "-x", "c", "-", input="#include <windows.h>\n")
files += [d for d in deps.replace("\\", " ").split() if d.endswith("/windows.h")]
for f in files:
    owner = subprocess.run(["dpkg-query", "-S", os.path.realpath(f)], capture_output=True, text=True)
    package = owner.stdout.split(":")[0].strip() if owner.returncode == 0 else None
    print(f"{f}: {package}")
    if package is None:
        fails.append(f"no package owns {f}")
    elif package not in named:
        fails.append(f"{package}, the owner of {f}, is not in the record")

# The program.
size = os.path.getsize(product)
if program.get("Size") != [str(size)]:
    fails.append(f"the record gives the size {program.get('Size')}, the file has {size}")
want = f"{sha256(product)} {size} karvel.exe"
if program.get("Checksums-Sha256") != [want]:
    fails.append(f"the record gives {program.get('Checksums-Sha256')}, the file is {want}")
head = subprocess.run(["git", "-C", source, "rev-parse", "HEAD"], capture_output=True, text=True)
if head.returncode == 0 and program.get("Commit") != [head.stdout.strip()]:
    fails.append(f"the record names commit {program.get('Commit')}, the checkout is at {head.stdout.strip()}")

# libjpeg-turbo's source files.
folder = os.path.join(tree, "libjpeg", "source")
have = sorted(f"{sha256(os.path.join(folder, n))} {os.path.getsize(os.path.join(folder, n))} {n}"
              for n in os.listdir(folder) if os.path.isfile(os.path.join(folder, n)))
if sorted(inputs.get("Libjpeg-Source-Checksums-Sha256", [])) != have or not have:
    fails.append(f"the record's libjpeg-turbo source files {inputs.get('Libjpeg-Source-Checksums-Sha256')} "
                 f"are not those in {folder}: {have}")
dsc = [n for n in os.listdir(folder) if n.endswith(".dsc")]
version = re.search(r"^Version: (\S+)$", open(os.path.join(folder, dsc[0])).read(), re.M)[1] if dsc else None
if inputs.get("Libjpeg-Source") != [f"libjpeg-turbo (= {version})"]:
    fails.append(f"the record names {inputs.get('Libjpeg-Source')}, the .dsc version {version}")


# What scripts/build says about a record of the release's inputs.
def build_with(record_text, name):
    record = os.path.join(work, name)
    with open(record, "w", encoding="utf-8") as f:
        f.write(record_text)
    env = dict(os.environ, KARVEL_RECORD=record, KARVEL_BUILD=os.path.relpath(tree, source))
    run = subprocess.run([os.path.join(source, "scripts", "build")], env=env,
                         capture_output=True, text=True)
    print(f"--- scripts/build with {name}: exit {run.returncode}\n{run.stdout[-2000:]}{run.stderr[-2000:]}")
    if run.returncode != 0:
        fails.append(f"scripts/build with {name} ended with {run.returncode}")
    return run.stdout


same = text.split("\n\n", 1)[1]
said = build_with(same, "same.buildinfo")
if "build: its inputs are the recorded ones" not in said:
    fails.append("with this machine's own inputs as the record, scripts/build did not say they match")

gcc_version = named.get("gcc-mingw-w64-i686-win32", "")
tarball = next((line for line in have if ".orig.tar" in line), have[0] if have else "0 0 none")
digest, tsize, tname = tarball.split()
other = (same.replace(f"gcc-mingw-w64-i686-win32 (= {gcc_version})",
                      "gcc-mingw-w64-i686-win32 (= 1:0.1-1)")
         .replace(digest, "0" * 64))
other = re.sub(r"^ cmake \(= .*\n", "", other, flags=re.M)
said = build_with(other, "other.buildinfo")
expected = [
    "build: its inputs differ from the recorded ones",
    f"build:   gcc-mingw-w64-i686-win32: {gcc_version} here, 1:0.1-1 in the record",
    f"build:   libjpeg-turbo source file {tname}: SHA-256 {digest}, {tsize} bytes here, "
    f"SHA-256 {'0' * 64}, {tsize} bytes in the record",
    f"build:   cmake: {named.get('cmake')} here, not in the record",
]
for line in expected:
    if line not in said:
        fails.append(f"with a record that differs, scripts/build did not say: {line}")

for f in fails:
    print("FAIL:", f)
sys.exit(1 if fails else 0)
