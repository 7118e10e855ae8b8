#!/usr/bin/env python3
"""Keystroke benchmark of the configuration editor page: a 50-entry
lanterra.cfg open in headless Chromium, one character typed at a time into
a caption line of the text (real key events), and for each keystroke the
time to read the file with the panel's reader, to check it with
lanterra-check (which reads it again), to redraw the text view, the form
and the preview, and from the key event to the end of the browser's style
and layout of the result. Prints medians, 95th percentiles and maxima in
milliseconds, against the 16.7 ms of one frame at 60 Hz. Figures only: it
fails on nothing but a broken page.

    bench/editor_keystroke.py [build/web/lanterra-editor.html] [KEYSTROKES]
"""
import os
import statistics
import sys

TOP = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(TOP, "tests", "editor"))
from browser import Browser             # noqa: E402
from selenium.webdriver.common.keys import Keys    # noqa: E402

FRAME_MS = 1000 / 60


def Config():
    groups = ["COMMAND", "CONSOLE", "DOCUMENT", "GEAR", "GLOBE", "MAIL", "PRINTER", "CALCULATOR", "FOLDER"]
    text = 'WINLABEL "Quillarn Stores"\r\n'
    for n in range(50):
        text += "; till %d\r\n%s\r\nC:\\TILLS\\TILL%d.EXE\r\n-station %d\r\nTill %d\r\n" % (
            n + 1, groups[n % len(groups)], n + 1, n + 1, n + 1)
    return text.encode("ascii")


# Measures each keystroke in the page: the handler's phases come from the
# page's own timings; "to layout" runs from the key event to the end of a
# forced style and layout after the handler.
INSTRUMENT = """
window.keystrokes = [];
const area = document.getElementById('text');
area.addEventListener('input', event => {
    document.body.offsetHeight;
    const now = performance.now();
    const t = lanterraEditor.timings[lanterraEditor.timings.length - 1];
    keystrokes.push({handler: t, layout: now - event.timeStamp});
});
"""


def Figures(name, values):
    values = sorted(values)
    p95 = values[min(len(values) - 1, int(0.95 * len(values)))]
    print("  %-28s median %6.2f   p95 %6.2f   max %6.2f" % (name, statistics.median(values), p95, values[-1]))


def Main():
    page = sys.argv[1] if len(sys.argv) > 1 else os.path.join(TOP, "build", "web", "lanterra-editor.html")
    count = int(sys.argv[2]) if len(sys.argv) > 2 else 200
    browser = Browser(page)
    try:
        data = Config()
        browser.open_bytes(data)
        assert browser.run("return lanterraEditor.state().full.entryCount") == 50
        browser.run(INSTRUMENT)
        # The caret at the end of the last caption, then keystrokes.
        browser.run("const a = document.getElementById('text'); const at = a.value.lastIndexOf('Till 50') + 7;"
                    "a.focus(); a.setSelectionRange(at, at);")
        area = browser.find("#text")
        for i in range(count):
            area.send_keys("x" if i % 10 != 9 else Keys.BACKSPACE)
        browser.wait("return window.keystrokes.length >= %d" % count)
        strokes = browser.run("return window.keystrokes")
        # The reader alone, on the same 50 entries, as often.
        reads = browser.run("""const b = arguments[0], out = [];
            for (let i = 0; i < arguments[1]; i++) { const t = performance.now(); lanterraEditor.read(b, true);
                                                      out.push(performance.now() - t); }
            return out;""", __import__("base64").b64encode(data).decode("ascii"), count)
        version = browser.driver.capabilities.get("browserVersion", "?")
    finally:
        browser.close()
    print("Editor keystroke benchmark: %d keystrokes in a 50-entry lanterra.cfg (%d bytes), headless Chromium %s"
          % (count, len(data), version))
    print("  milliseconds per keystroke; one frame at 60 Hz is %.1f ms" % FRAME_MS)
    Figures("read (the panel's reader)", reads)
    Figures("check (lanterra-check)", [s["handler"]["check"] for s in strokes])
    Figures("redraw (text, form, preview)", [s["handler"]["redraw"] for s in strokes])
    Figures("handler in all", [s["handler"]["total"] for s in strokes])
    Figures("key event to layout done", [s["layout"] for s in strokes])
    within = sum(1 for s in strokes if s["layout"] <= FRAME_MS)
    print("  %d of %d keystrokes laid out within one frame" % (within, len(strokes)))
    return 0


if __name__ == "__main__":
    sys.exit(Main())
