#!/usr/bin/env python3
"""The release of the next build: the same sources with the build number of
resources/version.h raised by one, built with the win32 preset in a tree of
their own (build/release-newer/src) and packaged by that tree's make-dist into
build/release-newer/dist, dated like this tree's release. The upgrade test
installs it over the current release.

The copy is kept between runs and only changed files are copied again, so a
second run rebuilds only what changed. Prints how long each step took.

    python3 tests/release/newer_build.py
"""
import os
import re
import shutil
import subprocess
import sys
import time

TOP = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
WORK = os.path.join(TOP, "build", "release-newer")
SOURCE = os.path.join(WORK, "src")
SKIP = {"build", "dist", ".git", "fuzz-out", "__pycache__"}


def SourceFiles():
    """The files of this tree: what git tracks or would track, else every file
    outside the build and output folders."""
    try:
        done = subprocess.run(["git", "-C", TOP, "ls-files", "-co", "--exclude-standard", "-z"],
                              stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, check=True)
        return [n for n in done.stdout.decode().split("\0") if n and os.path.isfile(os.path.join(TOP, n))]
    except (OSError, subprocess.CalledProcessError):
        names = []
        for folder, subfolders, files in os.walk(TOP):
            subfolders[:] = [d for d in subfolders if d not in SKIP]
            names += [os.path.relpath(os.path.join(folder, f), TOP) for f in files]
        return names


def Read(path):
    with open(path, "rb") as f:
        return f.read()


def Put(path, data):
    """Writes only what differs, so that make sees only real changes."""
    if os.path.isfile(path) and Read(path) == data:
        return
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(data)


def CopySources():
    names = SourceFiles()
    for name in names:
        data = Read(os.path.join(TOP, name))
        if name == os.path.join("resources", "version.h"):
            data = re.sub(rb"(#define VERSION_BUILD\s+)(\d+)", lambda m: m.group(1) + b"%d" % (int(m.group(2)) + 1),
                          data)
        Put(os.path.join(SOURCE, name), data)
        shutil.copymode(os.path.join(TOP, name), os.path.join(SOURCE, name))
    keep = set(names)
    for folder, subfolders, files in os.walk(SOURCE):
        subfolders[:] = [d for d in subfolders if not (folder == SOURCE and d in SKIP)]
        for f in files:
            if os.path.relpath(os.path.join(folder, f), SOURCE) not in keep:
                os.remove(os.path.join(folder, f))


def Epoch():
    if os.environ.get("SOURCE_DATE_EPOCH"):
        return os.environ["SOURCE_DATE_EPOCH"]
    try:
        done = subprocess.run(["git", "-C", TOP, "log", "-1", "--format=%ct"], stdout=subprocess.PIPE, check=True)
        return done.stdout.decode().strip()
    except (OSError, subprocess.CalledProcessError):
        return str(int(os.path.getmtime(os.path.join(TOP, "resources", "version.h"))))


def Run(step, command, **options):
    began = time.monotonic()
    done = subprocess.run(command, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, **options)
    print("%-10s %6.1f s" % (step, time.monotonic() - began))
    if done.returncode != 0:
        sys.stdout.write(done.stdout.decode(errors="replace"))
        sys.exit("newer_build: %s failed" % step)


def main():
    began = time.monotonic()
    CopySources()
    # The editor page names no version: the product build's page is packaged.
    page = os.path.join("build", "web", "lanterra-editor.html")
    os.makedirs(os.path.dirname(os.path.join(SOURCE, page)), exist_ok=True)
    shutil.copyfile(os.path.join(TOP, page), os.path.join(SOURCE, page))
    print("%-10s %6.1f s" % ("copy", time.monotonic() - began))
    Run("configure", ["cmake", "--preset", "win32", "-DLANTERRA_WINE_TESTS=OFF"], cwd=SOURCE)
    jobs = os.environ.get("LANTERRA_JOBS", "2")
    Run("build", ["cmake", "--build", os.path.join(SOURCE, "build", "win32"), "-j" + jobs,
                  "--target", "korvane", "lanterra-check", "lanterra-update", "lanterra-msi"])
    Run("make-dist", [sys.executable, os.path.join(SOURCE, "scripts", "make-dist"), os.path.join(WORK, "dist")],
        env=dict({k: v for k, v in os.environ.items() if not k.startswith("LANTERRA_SIGN_")},
                 SOURCE_DATE_EPOCH=Epoch()))
    print("%-10s %6.1f s" % ("total", time.monotonic() - began))
    for name in sorted(os.listdir(os.path.join(WORK, "dist"))):
        print("built", os.path.join(WORK, "dist", name))


if __name__ == "__main__":
    main()
