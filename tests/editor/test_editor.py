#!/usr/bin/env python3
"""The configuration editor page in a real headless Chromium: its findings
against lanterra-check --json, its preview against the panel's layout, open
and save byte for byte, an edit in the form read back by the checker, the
keyboard alone, and no request leaving the page.

    test_editor.py PAGE LANTERRA-CHECK
"""
import base64
import glob
import importlib
import json
import os
import shutil
import subprocess
import sys
import tempfile
import time
import unittest

from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.support.ui import Select

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from browser import Browser             # noqa: E402

SOURCE = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
PAGE = None
CHECK = None
browser = None


def Warnings():
    """The checker's own table of configurations (tests/check/test_warnings.py)."""
    folder = os.path.join(SOURCE, "tests", "check")
    if folder not in sys.path:
        sys.path.insert(0, folder)          # the table and its helpers (checker.py)
    return importlib.import_module("test_warnings")


def Fixtures():
    """The reader's fixture files (one fixture is a folder named lanterra.cfg)."""
    paths = glob.glob(os.path.join(SOURCE, "tests", "config", "fixtures", "*", "lanterra.cfg"))
    return sorted(p for p in paths if os.path.isfile(p))


def Configurations():
    """(name, bytes, wow64 choices) for every fixture of the reader and every
    configuration of the checker's tables that needs no other file."""
    table = []
    for path in Fixtures():
        with open(path, "rb") as f:
            table.append((os.path.basename(os.path.dirname(path)), f.read(), (True, False)))
    with open(os.path.join(SOURCE, "tests", "check", "golden", "shop-floor.cfg"), "rb") as f:
        table.append(("shop-floor", f.read(), (True, False)))
    warnings = Warnings()
    for name, platforms, config, files, options, _ in warnings.CASES + warnings.MISTAKES:
        if files or platforms == "wine" or set(options) - {"--wow64", "--no-wow64"}:
            continue
        data = config if isinstance(config, bytes) else config.encode("latin-1")
        choices = (True,) if "--wow64" in options else (False,) if "--no-wow64" in options else (True, False)
        table.append((name, data, choices))
    return table


def HostCheck(data, wow64):
    """lanterra-check --json on the bytes, with the folder's path written as
    the page's (/lanterra), which its messages name."""
    folder = tempfile.mkdtemp(prefix="lanterra-editor-check-")
    try:
        with open(os.path.join(folder, "lanterra.cfg"), "wb") as f:
            f.write(data)
        done = subprocess.run([CHECK, "--json", "--wow64" if wow64 else "--no-wow64", folder],
                              stdout=subprocess.PIPE, timeout=60)
        return done.stdout.decode("latin-1").replace(json.dumps(folder)[1:-1], "/lanterra")
    finally:
        shutil.rmtree(folder, ignore_errors=True)


def Block(icon, app, parameters="", caption="Ok"):
    return "; entry\n%s\n%s\n%s\n%s\n" % (icon, app, parameters, caption)


def Grid(count, caption="Item %d"):
    return "".join(Block("COMMAND", "NOTEPAD.EXE", "", caption % (n + 1)) for n in range(count)).encode("latin-1")


def WaitForDownload(timeout=30):
    """The one file the browser saved, once it is complete."""
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        done = [n for n in os.listdir(browser.downloads) if not n.endswith(".crdownload")]
        busy = [n for n in os.listdir(browser.downloads) if n.endswith(".crdownload")]
        if done and not busy:
            path = os.path.join(browser.downloads, done[0])
            with open(path, "rb") as f:
                data = f.read()
            os.remove(path)
            return done[0], data
        time.sleep(0.05)
    raise AssertionError("no download within %d s" % timeout)


def ClearDownloads():
    for name in os.listdir(browser.downloads):
        os.remove(os.path.join(browser.downloads, name))


def PressSave(confirm=None):
    """Presses Save; answers the question, if one is asked, with confirm."""
    browser.find("#save-button").click()
    if browser.run("return document.getElementById('confirm-dialog').open"):
        if confirm is None:
            raise AssertionError("Save asked: " + browser.find("#confirm-text").text)
        browser.find("#confirm-save" if confirm else "#confirm-cancel").click()


class Findings(unittest.TestCase):
    def test_page_reports_what_lanterra_check_reports(self):
        for name, data, choices in Configurations():
            for wow64 in choices:
                with self.subTest(name, wow64=wow64):
                    self.assertEqual(json.loads(browser.check_json(data, wow64)), json.loads(HostCheck(data, wow64)))

    def test_findings_stand_on_their_lines_and_cards(self):
        path = os.path.join(SOURCE, "tests", "check", "golden", "shop-floor.cfg")
        with open(path, "rb") as f:
            data = f.read()
        # The file's own bare names are looked up beside it by both checkers: none is there.
        browser.open_bytes(data)
        report = json.loads(HostCheck(data, True))
        self.assertTrue(report["warnings"])
        listed = [li.text for li in browser.finds("#findings li")]
        marked = {int(d.get_attribute("textContent")) for d in browser.finds("#gutter .mark")}
        cards = browser.run("""return [...document.querySelectorAll('#cards .card')].map(c => ({
            legend: c.querySelector('legend').textContent,
            findings: [...c.querySelectorAll('.card-findings li')].map(li => li.textContent)}))""")
        blocks = [(e["line"], e["line"] + 4) for e in report["entries"]]
        for w in report["warnings"]:
            item = "Line %d\n%s%s: %s" % (w["line"], w["severity"].capitalize(),
                                           " (after the first error)" if w["afterError"] else "", w["text"])
            self.assertIn(item.replace("\n", " "), [t.replace("\n", " ") for t in listed])
            self.assertIn(w["line"], marked)
            for n, (first, last) in enumerate(blocks):
                if first <= w["line"] <= last:
                    self.assertTrue(any(w["text"] in f for f in cards[n]["findings"]),
                                    "line %d not on card %d" % (w["line"], n + 1))

    def test_panel_error_is_its_message_box(self):
        data = (Block("COMMAND", "NOTEPAD.EXE") + "oops\n" + Block("COMMAND", "NOTEPAD.EXE")).encode()
        browser.open_bytes(data)
        report = json.loads(HostCheck(data, True))
        self.assertFalse(browser.find("#message-box").get_attribute("hidden"))
        self.assertEqual(browser.find("#message-caption").text, report["message"]["caption"])
        self.assertEqual(browser.find("#message-text").get_attribute("textContent"), report["message"]["text"])
        self.assertIn(6, {int(d.get_attribute("textContent")) for d in browser.finds("#gutter .mark.error")})
        self.assertIn("stops at its error on line 6", browser.find("#preview-notes").text)


def PreviewRects():
    return browser.run("""
        const at = e => { const r = e.getBoundingClientRect(), c = document.querySelector('#preview .client')
                          .getBoundingClientRect(); return [r.left - c.left, r.top - c.top, r.width, r.height]; };
        const p = document.getElementById('preview').getBoundingClientRect();
        return {window: [p.width, p.height],
                buttons: [...document.querySelectorAll('#preview .panel-button')].map(at),
                captions: [...document.querySelectorAll('#preview .panel-caption')].map(at),
                lines: [...document.querySelectorAll('#preview .panel-caption')].map(c =>
                        [...c.querySelectorAll('.caption-line')].map(l => l.textContent)),
                push: [...document.querySelectorAll('#preview .push-button')].map(at),
                title: document.querySelector('#preview .title-text').textContent};""")


class Preview(unittest.TestCase):
    def test_rectangles_are_the_layout(self):
        for count in (0, 1, 4, 5, 7, 12, 30, 37, 50):
            with self.subTest(count=count):
                data = Grid(count)
                browser.open_bytes(data)
                layout = browser.run("return lanterraEditor.layout(arguments[0])", count)
                host = json.loads(HostCheck(data, True))["layout"]
                rects = PreviewRects()
                self.assertEqual(rects["window"], [host["width"], host["height"]])
                self.assertEqual(rects["buttons"], [b[:4] for b in layout["buttons"]])
                self.assertEqual(rects["captions"], [b[4:] for b in layout["buttons"]])
                self.assertEqual(rects["push"], [layout["exit"], layout["about"]])
                self.assertEqual(rects["lines"], [["Item %d" % (n + 1)] for n in range(count)])

    def test_captions_and_title_as_the_checker_measures_them(self):
        captions = ["system.ini in Notepad", "A very long caption that goes on", "WWWWWWWlll", "Tom && Jerry"]
        data = ('WINLABEL "Line 3 - Assembly"\n' + "".join(Block("COMMAND", "NOTEPAD.EXE", "", c)
                                                          for c in captions)).encode()
        browser.open_bytes(data)
        report = json.loads(HostCheck(data, True))
        rects = PreviewRects()
        self.assertEqual(rects["lines"], [["system.ini in", "Notepad"], ["A very long", "caption that"],
                                          ["WWWWWWWlll"], ["Tom & Jerry"]])
        cut = browser.run("return [...document.querySelectorAll('#preview .panel-caption')]"
                          ".map(c => c.classList.contains('cut'))")
        warned = [any(w["line"] == 6 + 5 * n for w in report["warnings"]) for n in range(len(captions))]
        self.assertEqual(cut, [False, True, True, False])
        self.assertEqual(warned, [False, True, True, False])
        self.assertTrue(any("is cut" in w["text"] and w["line"] == 1 for w in report["warnings"]))
        self.assertTrue(rects["title"].endswith("...") and rects["title"].startswith("Line 3 - Assembly"))

    def test_64_bit_entries_on_32_bit_windows(self):
        data = (Block("COMMAND", "A.EXE", caption="One") + Block("CONSOLE", "C:\\X\\B.EXE 64BIT", caption="Two")
                + Block("COMMAND", "C.EXE", caption="Three")).encode()
        browser.open_bytes(data)
        self.assertEqual(PreviewRects()["lines"], [["One"], ["Two"], ["Three"]])
        browser.find("input[name=windows][value='32']").click()
        self.assertEqual(PreviewRects()["lines"], [["One"], ["Three"]])
        self.assertIn('"Two" (line 6, marked 64BIT)', browser.find("#preview-notes").text)
        self.assertIn("hidden on 32-bit Windows", browser.finds("#cards legend")[1].text)
        browser.find("input[name=windows][value='64']").click()
        self.assertEqual(PreviewRects()["lines"], [["One"], ["Two"], ["Three"]])


def ButtonPictures():
    """What each button of the preview shows: (alt text, width) of its picture, or the placeholder's words."""
    return browser.run("""return [...document.querySelectorAll('#preview .panel-button')].map(b => {
        const img = b.querySelector('img');
        return img ? [img.alt, img.width] : [b.textContent, 0]; });""")


class IconFiles(unittest.TestCase):
    def test_dropped_files_give_the_buttons_their_icons(self):
        programs = glob.glob("/usr/lib/*/wine/*-windows/notepad.exe")
        self.assertTrue(programs, "Wine's notepad.exe (Debian package wine) is missing")
        damaged = Warnings().DAMAGED_ICONS[0]
        data = (Block("EXTRACT C:\\Icons\\Tool.ico", "A.EXE") + Block("EXTRACT \\\\srv\\icons\\bad.ico", "B.EXE")
                + Block("EXTRACT", "C:\\Windows\\notepad.exe") + Block("EXTRACT", "C:\\Apps\\view.exe")
                + Block("NOSUCH", "D.EXE")).encode()
        browser.open_bytes(data)
        self.assertEqual(ButtonPictures(), [["needs TOOL.ICO", 0], ["needs BAD.ICO", 0], ["needs NOTEPAD.EXE", 0],
                                            ["needs VIEW.EXE", 0], ["DEFAULT (no icon group NOSUCH)", 48]])
        folder = tempfile.mkdtemp(prefix="lanterra-editor-icons-")
        try:
            shutil.copy(os.path.join(SOURCE, "resources", "icons", "command.ico"), os.path.join(folder, "tool.ico"))
            with open(os.path.join(folder, "bad.ico"), "wb") as f:
                f.write(damaged[1])
            shutil.copy(programs[0], os.path.join(folder, "notepad.exe"))
            browser.find("#icons-input").send_keys("\n".join(os.path.join(folder, n)
                                                            for n in ("tool.ico", "bad.ico", "notepad.exe")))
            browser.wait("return document.querySelectorAll('#icon-files li').length === 3")
        finally:
            shutil.rmtree(folder, ignore_errors=True)
        pictures = ButtonPictures()
        self.assertEqual(pictures[0], ["first icon of tool.ico", 32])
        self.assertEqual(pictures[1], ["DEFAULT (bad.ico: %s)" % damaged[2], 48])
        self.assertEqual(pictures[2], ["first icon of notepad.exe", 32])
        self.assertEqual(pictures[3], ["needs VIEW.EXE", 0])
        # The pictures were decoded: a broken image has no natural size.
        sizes = browser.run("return [...document.querySelectorAll('#preview .panel-button img')]"
                            ".map(i => i.complete && i.naturalWidth)")
        self.assertTrue(all(sizes), sizes)

    def test_a_configuration_dropped_on_the_page_is_opened(self):
        browser.run("""const t = new DataTransfer();
            t.items.add(new File(['; dropped\\r\\nGEAR\\r\\nX.EXE\\r\\n\\r\\nDropped\\r\\n'], 'lanterra.cfg'));
            document.getElementById('cards').dispatchEvent(new DragEvent('drop', {dataTransfer: t, bubbles: true}));""")
        browser.wait("return lanterraEditor.state().full.entries.length === 1 && "
                     "lanterraEditor.state().full.entries[0].buttonLabel === 'Dropped'")


class Save(unittest.TestCase):
    def setUp(self):
        ClearDownloads()

    def test_unchanged_files_are_saved_byte_for_byte(self):
        for path in Fixtures():
            name = os.path.basename(os.path.dirname(path))
            with self.subTest(name):
                with open(path, "rb") as f:
                    data = f.read()
                browser.open_bytes(data)
                PressSave(confirm=True)
                self.assertEqual(WaitForDownload(), ("lanterra.cfg", data))

    def test_form_edit_is_what_the_checker_reads_back(self):
        browser.find("#sample-button").click()
        card = browser.finds("#cards .card")[1]
        caption = card.find_element("css selector", ".field:nth-of-type(6) input")
        caption.send_keys(Keys.CONTROL, "a")
        caption.send_keys("Shell")
        Select(card.find_elements("css selector", "select")[1]).select_by_value("64BIT")
        Select(card.find_elements("css selector", "select")[0]).select_by_value("GEAR")
        browser.find("#add-button").click()
        PressSave()
        name, data = WaitForDownload()
        self.assertNotIn(b"\n", data.replace(b"\r\n", b""))
        state = browser.run("return lanterraEditor.state().full")
        folder = tempfile.mkdtemp(prefix="lanterra-editor-saved-")
        try:
            with open(os.path.join(folder, "lanterra.cfg"), "wb") as f:
                f.write(data)
            report = json.loads(subprocess.run([CHECK, "--json", "--wow64", folder], stdout=subprocess.PIPE,
                                               check=False).stdout)
        finally:
            shutil.rmtree(folder, ignore_errors=True)
        self.assertEqual(report["entries"], state["entries"])
        self.assertEqual(report["windowTitle"], state["windowTitle"])
        second = report["entries"][1]
        self.assertEqual((second["iconName"], second["buttonLabel"], second["appType"]), ("GEAR", "Shell", 2))
        self.assertEqual(report["entryCount"], 10)

    def test_a_file_the_panel_rejects_asks_first(self):
        browser.open_bytes(b"oops\r\n")
        browser.find("#save-button").click()
        self.assertTrue(browser.run("return document.getElementById('confirm-dialog').open"))
        self.assertIn("Lanterra Error: No comment line", browser.find("#confirm-text").text)
        browser.find("#confirm-cancel").click()
        self.assertEqual(browser.find("#status").text, "Not saved.")
        self.assertEqual(os.listdir(browser.downloads), [])


class Keyboard(unittest.TestCase):
    def setUp(self):
        ClearDownloads()
        browser.open()

    def Tab(self, css, limit=400):
        """Presses Tab until the element css has the focus."""
        for _ in range(limit):
            if browser.run("return document.activeElement.matches(arguments[0])", css):
                return
            ActionChains(browser.driver).send_keys(Keys.TAB).perform()
        raise AssertionError("Tab never reached " + css)

    def test_open_add_and_save_with_the_keyboard_alone(self):
        self.Tab("#sample-button")
        ActionChains(browser.driver).send_keys(Keys.ENTER).perform()
        browser.wait("return lanterraEditor.state().full.entryCount === 9")
        self.Tab("#add-button")
        ActionChains(browser.driver).send_keys(Keys.ENTER).perform()
        browser.wait("return lanterraEditor.state().full.entryCount === 10")
        self.Tab("#cards .card:last-child .field:nth-of-type(6) input")
        ActionChains(browser.driver).key_down(Keys.CONTROL).send_keys("a").key_up(Keys.CONTROL) \
            .send_keys("Keyboard").perform()
        ActionChains(browser.driver).key_down(Keys.CONTROL).send_keys("s").key_up(Keys.CONTROL).perform()
        name, data = WaitForDownload()
        self.assertTrue(data.endswith(b"; New entry\r\nCOMMAND\r\nNOTEPAD.EXE\r\n\r\nKeyboard\r\n"), data[-80:])

    def test_every_control_has_a_name(self):
        browser.find("#sample-button").click()
        controls = [e for e in browser.finds("button, input, select, textarea") if e.is_displayed()]
        self.assertGreater(len(controls), 50)
        for e in controls:
            self.assertTrue(e.accessible_name.strip(), e.get_attribute("outerHTML")[:120])


class Page(unittest.TestCase):
    def test_small_and_asks_for_nothing(self):
        self.assertLess(os.path.getsize(PAGE), 2 * 1024 * 1024)
        browser.driver.get_log("performance")      # what came before the page
        browser.open()
        browser.find("#sample-button").click()
        requests = [json.loads(e["message"])["message"] for e in browser.driver.get_log("performance")]
        urls = [m["params"]["request"]["url"] for m in requests if m["method"] == "Network.requestWillBeSent"]
        self.assertTrue(urls)
        self.assertEqual([u for u in urls if not u.startswith(("file:", "data:", "blob:"))], [])
        self.assertEqual(browser.console_errors(), [])


def Main():
    global PAGE, CHECK, browser
    if len(sys.argv) < 3:
        sys.stderr.write("usage: test_editor.py PAGE LANTERRA-CHECK [unittest options]\n")
        return 2
    PAGE, CHECK = sys.argv[1], sys.argv[2]
    browser = Browser(PAGE)
    try:
        program = unittest.main(argv=[sys.argv[0]] + sys.argv[3:], exit=False, verbosity=2)
    finally:
        browser.close()
    return 0 if program.result.wasSuccessful() else 1


if __name__ == "__main__":
    sys.exit(Main())
