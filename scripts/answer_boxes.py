#!/usr/bin/env python3
"""Waits for a window of the panel under Wine on an X display, answering the
panel's start-up message boxes meanwhile: the configuration errors
("Lanterra Error: ...") and the icon warnings ("Lanterra config file error")
are answered with Enter, each named once on standard error.

    scripts/answer_boxes.py window PATTERN    the id of the first visible window
                                              whose name matches PATTERN
    scripts/answer_boxes.py gone PATTERN      returns once no visible window's
                                              name matches PATTERN
    scripts/answer_boxes.py drawn WINDOW_ID   returns once the window's picture
                                              has stopped changing

Each waits for its condition, polling, up to --timeout seconds (30): only a
real fault takes that long, and then it says what it waited for and exits 1.
The tests import it: WaitForWindow, WaitUntilGone, WaitUntilDrawn, WaitUntil,
Geometry.
"""
import argparse
import hashlib
import re
import subprocess
import sys
import time

# The captions of the boxes the panel can show before its window.
BOX_NAMES = re.compile(r"^Lanterra (Error: |config file error$)")
POLL_SECONDS = 0.05
RETRY_SECONDS = 1.0


class WindowTimeout(Exception):
    pass


def _Run(arguments):
    return subprocess.run(arguments, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL).stdout.decode(
        errors="replace")


def VisibleWindows():
    """(id, name) of every visible window, named or not."""
    windows = []
    for window in _Run(["xdotool", "search", "--onlyvisible", "--name", ""]).split():
        windows.append((window, _Run(["xdotool", "getwindowname", window]).strip()))
    return windows


def WaitUntil(condition, what, timeout):
    """The first true result of condition(), polled; WindowTimeout after
    timeout seconds, naming what was awaited."""
    deadline = time.monotonic() + timeout
    while True:
        result = condition()
        if result:
            return result
        if time.monotonic() > deadline:
            raise WindowTimeout("no %s within %g seconds" % (what, timeout))
        time.sleep(POLL_SECONDS)


def WaitForWindow(pattern, timeout=30, log=sys.stderr):
    """The id of the first visible window whose name matches the regular
    expression pattern (searched), answering the panel's boxes meanwhile."""
    wanted = re.compile(pattern)
    answered = {}   # box: when Enter was last sent to it

    def Look():
        for window, name in VisibleWindows():
            if BOX_NAMES.search(name):
                # Enter once; again only if the box is still there a second
                # later (a key sent before the box had the focus is lost).
                if window in answered and time.monotonic() - answered[window] < RETRY_SECONDS:
                    continue
                if window not in answered and log:
                    print('answered the box "%s"' % name, file=log)
                answered[window] = time.monotonic()
                _Run(["xdotool", "windowfocus", window, "key", "Return"])
            elif wanted.search(name):
                return window
        return None

    return WaitUntil(Look, 'window "%s"' % pattern, timeout)


def WaitUntilGone(pattern, timeout=30):
    wanted = re.compile(pattern)
    WaitUntil(lambda: not any(wanted.search(name) for _, name in VisibleWindows()),
           'end of the window "%s"' % pattern, timeout)


def Geometry(window):
    """X, Y, WIDTH and HEIGHT of the window, as integers."""
    shell = _Run(["xdotool", "getwindowgeometry", "--shell", window])
    values = dict(line.split("=", 1) for line in shell.split() if "=" in line)
    return {key: int(values[key]) for key in ("X", "Y", "WIDTH", "HEIGHT") if key in values}


def WaitUntilDrawn(window, timeout=30):
    """Returns once two pictures of the window in a row are the same, so it
    has stopped painting."""
    last = [None]

    def Same():
        picture = subprocess.run(["import", "-window", window, "rgb:-"], stdout=subprocess.PIPE,
                                 stderr=subprocess.DEVNULL).stdout
        digest = hashlib.sha256(picture).digest() if picture else None
        same = digest is not None and digest == last[0]
        last[0] = digest
        return same

    WaitUntil(Same, "still picture of window %s" % window, timeout)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("what", choices=("window", "gone", "drawn"))
    parser.add_argument("target", help="a regular expression for window names, or a window id for drawn")
    parser.add_argument("--timeout", type=float, default=30)
    options = parser.parse_args()
    try:
        if options.what == "window":
            print(WaitForWindow(options.target, options.timeout))
        elif options.what == "gone":
            WaitUntilGone(options.target, options.timeout)
        else:
            WaitUntilDrawn(options.target, options.timeout)
    except WindowTimeout as timeout:
        print("answer_boxes: %s" % timeout, file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
