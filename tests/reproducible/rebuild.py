#!/usr/bin/env python3
"""Builds the shipped program again from a copy of its sources in another folder and compares.

The copy (the top CMakeLists.txt, cmake/ and src/) lands under a folder of another name and
length, is configured as scripts/build configures the shipped program and built there; the two
.exe files must be equal byte for byte. Also: the PE time stamp is the one asked for, which in a
git checkout is the commit's time, and neither the sources' nor the build tree's path is in the
file (as bytes or as UTF-16), which covers the libjpeg that both builds share.
"""
import argparse
import hashlib
import os
import shutil
import struct
import subprocess
import sys

ap = argparse.ArgumentParser()
ap.add_argument("--source", required=True)
ap.add_argument("--product", required=True)
ap.add_argument("--epoch", required=True)
ap.add_argument("--work", required=True)
args = ap.parse_args()

source = os.path.realpath(args.source)
product = os.path.realpath(args.product)
product_tree = os.path.dirname(product)
fails = []


def pe_time_stamp(data):
    pe = struct.unpack_from("<I", data, 0x3C)[0]
    assert data[pe:pe + 4] == b"PE\0\0", "not a PE file"
    return struct.unpack_from("<I", data, pe + 8)[0]


def pe_field(data, offset):
    """Names the header field at a file offset, for the report of a difference."""
    pe = struct.unpack_from("<I", data, 0x3C)[0]
    fields = [(pe + 8, 4, "the COFF time stamp"), (pe + 24 + 64, 4, "the optional header's checksum")]
    for start, size, name in fields:
        if start <= offset < start + size:
            return name
    return "the header" if offset < 0x400 else "the sections"


if not args.epoch.isdigit():
    sys.exit(f"FAIL: no time stamp was chosen for the program (KARVEL_SOURCE_DATE_EPOCH {args.epoch!r})")
epoch = int(args.epoch)
top = subprocess.run(["git", "-C", source, "rev-parse", "--show-toplevel"],
                     capture_output=True, text=True)
if top.returncode == 0 and os.path.realpath(top.stdout.strip()) == source:
    commit_time = int(subprocess.run(["git", "-C", source, "log", "-1", "--format=%ct"],
                                     check=True, capture_output=True, text=True).stdout)
    print(f"the commit's time {commit_time}, the time stamp asked for {epoch}")
    if commit_time != epoch:
        fails.append(f"the time stamp asked for ({epoch}) is not the commit's time ({commit_time})")

# The copy: another folder, of another length, built later than the shipped program.
shutil.rmtree(args.work, ignore_errors=True)
copy = os.path.join(args.work, "a-folder-of-another-name", "karvel-sources-copied")
tree = os.path.join(args.work, "a-folder-of-another-name", "rebuilt")
os.makedirs(copy)
shutil.copy2(os.path.join(source, "CMakeLists.txt"), copy)
for sub in ("cmake", "src"):
    shutil.copytree(os.path.join(source, sub), os.path.join(copy, sub), symlinks=True)
os.makedirs(os.path.join(tree, "libjpeg"))
shutil.copytree(os.path.join(product_tree, "libjpeg", "install"),
                os.path.join(tree, "libjpeg", "install"), symlinks=True)
shutil.copy2(os.path.join(product_tree, "libjpeg", "toolchain.txt"), os.path.join(tree, "libjpeg"))

configure = subprocess.run(
    ["cmake", "-S", copy, "-B", tree, "-G", "Ninja", "-DCMAKE_BUILD_TYPE=MinSizeRel",
     "-DCMAKE_TOOLCHAIN_FILE=" + os.path.join(copy, "cmake", "mingw-i686.cmake"),
     "-DKARVEL_SOURCE_DATE_EPOCH=" + args.epoch],
    capture_output=True, text=True)
if configure.returncode != 0 or "libjpeg: building" in configure.stdout:
    print(configure.stdout[-3000:], configure.stderr[-3000:])
    sys.exit("FAIL: the copy did not configure with the shipped program's libjpeg")
build = subprocess.run(["cmake", "--build", tree, "--target", "karvel"],
                       capture_output=True, text=True)
if build.returncode != 0:
    print(build.stdout[-3000:], build.stderr[-3000:])
    sys.exit("FAIL: the copy did not build")

ours = open(product, "rb").read()
again = open(os.path.join(tree, "karvel.exe"), "rb").read()
for name, data, path in (("shipped", ours, product), ("rebuilt", again, os.path.join(tree, "karvel.exe"))):
    stamp = pe_time_stamp(data)
    print(f"{name}: {path}  {len(data)} bytes  SHA-256 {hashlib.sha256(data).hexdigest()}  "
          f"PE time stamp {stamp}")
    if stamp != epoch:
        fails.append(f"the {name} program's PE time stamp is {stamp}, not {epoch}")
if ours != again:
    differ = [i for i in range(min(len(ours), len(again))) if ours[i] != again[i]]
    where = sorted({pe_field(ours, i) for i in differ})
    fails.append(f"the two builds differ: sizes {len(ours)} and {len(again)}, {len(differ)} bytes "
                 f"differ (first at offsets {', '.join(hex(i) for i in differ[:8])}), in "
                 + ", ".join(where))

for path in sorted({source, product_tree, copy, tree}):
    for name, data in (("shipped", ours), ("rebuilt", again)):
        if path.encode() in data or path.encode("utf-16-le") in data:
            fails.append(f"the {name} program holds the path {path}")

for f in fails:
    print("FAIL:", f)
sys.exit(1 if fails else 0)
