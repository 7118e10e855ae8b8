#!/usr/bin/env python3
"""The editor's preview beside the real panel: the same configuration opened
in the page (headless Chromium) and given to korvane.exe under Wine, whose
window panel_rects.exe measures. The window's outer size, where its client
area begins, every button and caption rectangle, Exit and About must agree.
The caption lines the preview shows (the checker's Arial widths) must be the
first two lines the caption control breaks its text into, in Arial as Wine
draws it.

    test_wine_panel.py PAGE WINE-RUN KORVANE.EXE PANEL_RECTS.EXE [--screenshots DIR]

With --screenshots, each configuration's preview and the real window are
written side by side as DIR/editor-preview-NAME.png.
"""
import json
import re
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from browser import Browser             # noqa: E402
sys.path.insert(0, os.path.join(os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__)))),
                                "scripts"))
import answer_boxes                     # noqa: E402

PAGE = WINE_RUN = PANEL = PROBE = SHOTS = None
browser = None


def Block(icon, caption, app="NOTEPAD.EXE"):
    return "; entry\r\n%s\r\n%s\r\n\r\n%s\r\n" % (icon, app, caption)


GROUPS = ["COMMAND", "CONSOLE", "DOCUMENT", "GEAR", "GLOBE", "MAIL", "PRINTER", "CALCULATOR", "FOLDER", "DEFAULT"]

# name, configuration: built-in icons only, so that no message box comes.
CONFIGURATIONS = [
    ("captions", 'WINLABEL "Line 3 - Assembly"\r\n' + Block("COMMAND", "system.ini in Notepad")
     + Block("GEAR", "A very long caption that goes on") + Block("DOCUMENT", "WWWWWWWlll")
     + Block("DEFAULT", "Tom && Jerry") + Block("CONSOLE", "Shift Plan") + Block("GIRL", "Visitors")
     + Block("NOSUCH", "Unknown icon")),
    ("forty", 'WINLABEL "Quillarn Stores"\r\n'
     + "".join(Block(GROUPS[n % len(GROUPS)], "Till %d" % (n + 1)) for n in range(40))),
]


def Measure(folder, title):
    """Starts the panel in folder and measures it; with SHOTS, photographs it first."""
    panel = subprocess.Popen([WINE_RUN, os.path.join(folder, "korvane.exe")], cwd=folder,
                             stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    probe = subprocess.Popen([WINE_RUN, PROBE, title, "60000", "hold"], stdin=subprocess.PIPE,
                             stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, cwd=folder)
    lines = []
    for raw in probe.stdout:
        line = raw.decode("latin-1").rstrip("\r\n")
        lines.append(line)
        if line == "measured" or line.startswith(("message ", "no window")):
            break
    shot = None
    if SHOTS and lines and lines[-1] == "measured":
        window = answer_boxes.WaitForWindow("^%s$" % re.escape(title))
        answer_boxes.WaitUntilDrawn(window)
        where = answer_boxes.Geometry(window)
        shot = os.path.join(folder, "panel.png")
        subprocess.run(["import", "-window", "root", "-crop", "%(WIDTH)dx%(HEIGHT)d+%(X)d+%(Y)d" % where,
                        "+repage", shot], check=True)
    try:
        probe.communicate(b"\n", timeout=60)
    finally:
        panel.wait(timeout=60)
    return lines, shot


def Parse(lines):
    out = {"children": {}, "lines": {}}
    for line in lines:
        word = line.split(" ")
        if word[0] == "window":
            out["window"] = [int(word[1]), int(word[2])]
        elif word[0] == "client":
            out["client"] = [int(word[1]), int(word[2])]
        elif word[0] == "child":
            out["children"][int(word[1])] = [int(w) for w in word[3:7]]
        elif word[0] == "line":
            out["lines"].setdefault(int(word[1]), []).append(line.split(" ", 2)[2])
    return out


def Shown(text):
    """A caption line as the control draws it: "&&" is "&", a single "&" marks the next character."""
    out, i = [], 0
    while i < len(text):
        if text[i] == "&" and i + 1 < len(text):
            i += 1
        out.append(text[i])
        i += 1
    return "".join(out)


def Preview():
    return browser.run("""
        const preview = document.getElementById('preview').getBoundingClientRect();
        const client = document.querySelector('#preview .client').getBoundingClientRect();
        const at = e => { const r = e.getBoundingClientRect();
                          return [r.left - client.left, r.top - client.top, r.width, r.height]; };
        return {window: [preview.width, preview.height], client: [client.left - preview.left, client.top - preview.top],
                buttons: [...document.querySelectorAll('#preview .panel-button')].map(at),
                captions: [...document.querySelectorAll('#preview .panel-caption')].map(at),
                lines: [...document.querySelectorAll('#preview .panel-caption')].map(c =>
                        [...c.querySelectorAll('.caption-line')].map(l => l.textContent)),
                push: [...document.querySelectorAll('#preview .push-button')].map(at)};""")


class AgainstThePanel(unittest.TestCase):
    def test_preview_is_the_panel(self):
        for name, config in CONFIGURATIONS:
            with self.subTest(name):
                data = config.encode("latin-1")
                browser.open_bytes(data)
                state = browser.run("return lanterraEditor.state().full")
                title = state["windowTitle"]
                folder = tempfile.mkdtemp(prefix="lanterra-editor-wine-")
                try:
                    shutil.copy(PANEL, os.path.join(folder, "korvane.exe"))
                    with open(os.path.join(folder, "lanterra.cfg"), "wb") as f:
                        f.write(data)
                    lines, shot = Measure(folder, title)
                    self.assertEqual(lines[-1:], ["measured"], "\n".join(lines))
                    real, page = Parse(lines), Preview()
                    count = state["entryCount"]
                    self.assertEqual(page["window"], real["window"])
                    self.assertEqual(page["client"], real["client"])
                    self.assertEqual(page["buttons"], [real["children"][200 + n] for n in range(count)])
                    self.assertEqual(page["captions"], [real["children"][300 + n] for n in range(count)])
                    self.assertEqual(page["push"], [real["children"][1000], real["children"][1022]])
                    self.assertEqual(len(real["children"]), 2 * count + 2)
                    wine = [[Shown(line) for line in real["lines"].get(300 + n, [])][:2] for n in range(count)]
                    self.assertEqual(page["lines"], wine)
                    if shot:
                        Photograph(name, shot)
                finally:
                    shutil.rmtree(folder, ignore_errors=True)


def Photograph(name, panelShot):
    """The preview (the page's element) left, the real window right."""
    preview = os.path.join(os.path.dirname(panelShot), "preview.png")
    # A copy of the preview on top of the page, whole, whatever its size.
    browser.run("""const copy = document.getElementById('preview-frame').cloneNode(true);
        copy.id = 'photo'; copy.style.cssText = 'position: fixed; left: 0; top: 0; z-index: 9; overflow: visible';
        document.body.append(copy);""")
    with open(preview, "wb") as f:
        f.write(browser.find("#photo > div").screenshot_as_png)
    browser.run("document.getElementById('photo').remove()")
    out = os.path.join(SHOTS, "editor-preview-%s.png" % name)
    subprocess.run(["convert", preview, "-size", "16x1", "xc:white", panelShot, "-background", "white",
                    "-gravity", "north", "+append", out], check=True)
    print("wrote", out)


def Main():
    global PAGE, WINE_RUN, PANEL, PROBE, SHOTS, browser
    args = sys.argv[1:]
    if "--screenshots" in args:
        at = args.index("--screenshots")
        SHOTS = os.path.abspath(args[at + 1])
        del args[at:at + 2]
    if len(args) < 4:
        sys.stderr.write(__doc__)
        return 2
    PAGE, WINE_RUN, PANEL, PROBE = args[:4]
    browser = Browser(PAGE)
    try:
        program = unittest.main(argv=[sys.argv[0]] + args[4:], exit=False, verbosity=2)
    finally:
        browser.close()
    return 0 if program.result.wasSuccessful() else 1


if __name__ == "__main__":
    sys.exit(Main())
