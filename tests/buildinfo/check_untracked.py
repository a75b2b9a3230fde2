#!/usr/bin/env python3
"""A file that git does not track, left where the build picks it up, must not let the build
record call the tree clean.

A copy of the checkout is built twice with scripts/build, into a build folder of its own
that .gitignore does not name: first as copied, when the record must say "Working-Tree: clean",
and its last line call the SHA-256 the release's for the commit; then again with a stray
resource script under src/resources/, which the build compiles into the program, when the record
must say that the tree has changes and the last line must not call the SHA-256 the release's.
libjpeg and its source files are taken from the shipped program's build tree, and the record of
the release's inputs is this machine's own, so that only the tree can tell the two builds apart.
"""
import os
import shutil
import subprocess
import sys

if len(sys.argv) != 4:
    sys.exit("usage: check_untracked.py SOURCES PRODUCT_EXE WORK_FOLDER")
source, product, work = (os.path.realpath(arg) for arg in sys.argv[1:])
product_tree = os.path.dirname(product)
fails = []

top = subprocess.run(["git", "-C", source, "rev-parse", "--show-toplevel"],
                     capture_output=True, text=True)
if top.returncode != 0 or os.path.realpath(top.stdout.strip()) != source:
    print(f"{source} is no git checkout: no commit to record, nothing to check")
    sys.exit(77)

# The checkout's files as they are now (what scripts/build does is what this tree's does),
# committed in a repository of their own.
shutil.rmtree(work, ignore_errors=True)
clone = os.path.join(work, "clone")
listed = subprocess.run(["git", "-C", source, "ls-files", "-z"], check=True,
                        capture_output=True).stdout.decode().split("\0")
for name in filter(None, listed):
    if os.path.lexists(os.path.join(source, name)):
        os.makedirs(os.path.dirname(os.path.join(clone, name)), exist_ok=True)
        shutil.copy2(os.path.join(source, name), os.path.join(clone, name), follow_symlinks=False)
git = ["git", "-C", clone, "-c", "user.name=test", "-c", "user.email=test@localhost"]
subprocess.run(["git", "init", "--quiet", clone], check=True)
subprocess.run(git + ["add", "--all"], check=True)
subprocess.run(git + ["commit", "--quiet", "--message", "as the checkout has it"], check=True)
folder = "made"  # not in .gitignore: the build's own folder is no change either
libjpeg = os.path.join(clone, folder, "libjpeg")
shutil.copytree(os.path.join(product_tree, "libjpeg", "install"), os.path.join(libjpeg, "install"),
                symlinks=True)
shutil.copy2(os.path.join(product_tree, "libjpeg", "toolchain.txt"), libjpeg)
sources = os.path.join(product_tree, "libjpeg", "source")
os.makedirs(os.path.join(libjpeg, "source"))
for name in os.listdir(sources):  # the files as downloaded, not the tree unpacked from them
    if os.path.isfile(os.path.join(sources, name)):
        shutil.copy2(os.path.join(sources, name), os.path.join(libjpeg, "source"))
inputs = os.path.join(work, "inputs.buildinfo")
with open(inputs, "w", encoding="utf-8") as f:
    shipped = open(os.path.splitext(product)[0] + ".buildinfo", encoding="utf-8").read()
    f.write(shipped.split("\n\n", 1)[1])


def build(name):
    env = dict(os.environ, KARVEL_BUILD=folder, KARVEL_RECORD=inputs)
    run = subprocess.run([os.path.join(clone, "scripts", "build")], cwd=clone, env=env,
                         capture_output=True, text=True)
    said = run.stdout + run.stderr
    print(f"--- scripts/build, {name}: exit {run.returncode}\n{said[-2500:]}")
    if run.returncode != 0:
        fails.append(f"scripts/build, {name}, ended with {run.returncode}")
    record = open(os.path.join(clone, folder, "karvel.buildinfo"), encoding="utf-8").read()
    tree = [line for line in record.splitlines() if line.startswith("Working-Tree:")]
    return said, tree


release = "this SHA-256 is the release's for commit"


said, tree = build("as copied")
if tree != ["Working-Tree: clean"]:
    fails.append(f"as copied, the record says {tree}, not that the tree is clean")
if release not in said:
    fails.append(f"as copied, scripts/build does not say: {release}")

stray = os.path.join(clone, "src", "resources", "stray.rc")
with open(stray, "w") as f:
    f.write('STRINGTABLE\n{\n  4242, "stray resource"\n}\n')
said, tree = build("with an untracked src/resources/stray.rc")
program = open(os.path.join(clone, folder, "karvel.exe"), "rb").read()
print("the stray resource is in the program:", "stray resource".encode("utf-16-le") in program)
if tree != ["Working-Tree: has changes: these bytes are not the commit's"]:
    fails.append(f"with an untracked file, the record says {tree}, not that the tree has changes")
if release in said or "this SHA-256 is not a commit's: the working tree has changes" not in said:
    fails.append("with an untracked file, scripts/build calls the SHA-256 the release's")
if "(the working tree has changes or untracked files" not in said:
    fails.append("with an untracked file, scripts/build does not say that the tree has changes")

for f in fails:
    print("FAIL:", f)
sys.exit(1 if fails else 0)
