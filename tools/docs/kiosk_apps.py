#!/usr/bin/env python3
"""The allowed apps in the deployment guide's multi-app kiosk example are what
lanterra-check writes for the shipped sample (release/lanterra.cfg) as 64-bit
Windows shows it: `lanterra-check --wow64 --kiosk-apps release`. This script
writes them into docs/deployment.md, in place of what stands between the
list's begin and end comments there, indented as the begin comment is; the
check tests (tests/check/test_kiosk_apps.py) keep the two equal.

    python3 tools/docs/kiosk_apps.py [--wine WINE-RUN] CHECK
"""
import os
import re
import subprocess
import sys

TOP = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
GUIDE = os.path.join(TOP, "docs", "deployment.md")
SAMPLE = "release"
OPTIONS = ["--wow64", "--kiosk-apps"]
BEGIN = "<!-- Lanterra panel and programs: begin -->"
END = "<!-- Lanterra panel and programs: end -->"


def SampleList(runner, check):
    """What the checker writes for the sample, its lines without line ends."""
    done = subprocess.run(runner + [check] + OPTIONS + [SAMPLE], cwd=TOP, stdin=subprocess.DEVNULL,
                          stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=120, check=True)
    return done.stdout.decode("utf-8").replace("\r\n", "\n").splitlines()


def GuideList(text):
    """The list in the guide: (its lines without their indentation, where it
    begins, where it ends, its indentation)."""
    found = re.search(r"(?m)^( *)%s\n(?:.*\n)*?\1%s\n" % (re.escape(BEGIN), re.escape(END)), text)
    if not found:
        raise SystemExit("kiosk_apps: no list between %s and %s in %s" % (BEGIN, END, GUIDE))
    indent = found.group(1)
    lines = [line[len(indent):] if line.startswith(indent) else line for line in found.group(0).splitlines()]
    return lines, found.start(), found.end(), indent


def main(argv):
    args = argv[1:]
    runner = []
    if args[:1] == ["--wine"] and len(args) == 3:
        runner, args = [os.path.abspath(args[1])], args[2:]
    if len(args) != 1:
        raise SystemExit("usage: kiosk_apps.py [--wine WINE-RUN] CHECK")
    with open(GUIDE, encoding="utf-8") as f:
        text = f.read()
    _, start, end, indent = GuideList(text)
    lines = SampleList(runner, os.path.abspath(args[0]))
    block = "".join(indent + line + "\n" for line in lines)
    with open(GUIDE, "w", encoding="utf-8") as f:
        f.write(text[:start] + block + text[end:])


if __name__ == "__main__":
    main(sys.argv)
