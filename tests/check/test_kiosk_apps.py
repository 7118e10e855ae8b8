#!/usr/bin/env python3
"""lanterra-check --kiosk-apps: the allowed apps of a multi-app kiosk for a
configuration written as a deployer writes one, parsed as the XML it is
pasted into; and the deployment guide's example, which shows what it writes
for the shipped sample.

    test_kiosk_apps.py CHECK                        the host checker
    test_kiosk_apps.py --wine WINE-RUN CHECK.EXE    the Windows checker under Wine
"""
import os
import re
import sys
import unittest
import xml.etree.ElementTree as ElementTree

import checker
from checker import Block, Folder, Readable, Run

sys.path.insert(0, os.path.join(checker.SOURCE, "tools", "docs"))
import kiosk_apps                       # noqa: E402

AA = "http://schemas.microsoft.com/AssignedAccess/2017/config"
RS5 = "http://schemas.microsoft.com/AssignedAccess/201810/config"

# A shop-floor kiosk: its buttons, in order (button 1 is on line 3).
CONFIG = ('WINLABEL "Shop Floor"\n'
          + Block("COMMAND", "C:\\Tools\\R&D\\scan.exe")            # a program
          + Block("COMMAND", "tools\\label.exe")                    # beside the panel
          + Block("COMMAND", "c:\\tools\\r&d\\SCAN.exe")            # the first again
          + Block("PAINT", "C:\\Windows\\System32\\mspaint.exe")    # SysWOW64 on 64-bit Windows
          + Block("COMMAND", "C:\\Windows\\Sysnative\\mstsc.exe")   # System32 on 64-bit Windows
          + Block("COMMAND", "C:\\Tools\\view64.exe 64BIT")         # not on 32-bit Windows
          + Block("NOTEPAD", "notepad.exe")                         # on the search path
          + Block("COMMAND", "docs\\manual.pdf")                    # documents
          + Block("COMMAND", "docs\\readme.txt")
          + Block("GLOBE", "https://intranet.example/")             # a link
          + Block("CONSOLE", "tools\\start.cmd")                    # runs in cmd.exe
          + Block("COMMAND", "C:\\Tools\\tool.exe -x")              # the shell cannot start it
          + Block("COMMAND", "nosuchtool.exe")                      # found nowhere
          + "oops\n" + Block("COMMAND", "C:\\Tools\\after.exe"))    # after the panel's error
FILES = [("docs/manual.pdf", b"%PDF-1.4\n"), ("docs/readme.txt", b"text\n"), ("tools/start.cmd", b"@echo off\n")]

PANEL_64 = "%ProgramFiles(x86)%\\Lanterra\\korvane.exe"
PANEL_32 = "%ProgramFiles%\\Lanterra\\korvane.exe"


def Expected(panel, wow64):
    """The allowed apps, in order; upper case, as AppLocker compares paths."""
    folder = panel.rsplit("\\", 1)[0]
    redirected = (lambda name: ["C:\\WINDOWS\\SYSWOW64\\" + name, "C:\\WINDOWS\\SYSTEM32\\" + name]) if wow64 else \
        (lambda name: ["C:\\WINDOWS\\SYSTEM32\\" + name])
    apps = [panel, "C:\\TOOLS\\R&D\\SCAN.EXE", folder + "\\TOOLS\\LABEL.EXE"] + redirected("MSPAINT.EXE")
    if wow64:
        apps += ["C:\\WINDOWS\\SYSTEM32\\MSTSC.EXE", "C:\\TOOLS\\VIEW64.EXE"]
    if checker.OnWindows():
        # The search path and the programs Wine has registered for PDF files
        # and web links (its browser); none for text files.
        apps += redirected("NOTEPAD.EXE") + redirected("WINEBROWSER.EXE")
    apps += ["%WINDIR%" + path[len("C:\\WINDOWS"):] for path in redirected("CMD.EXE")]
    return [app.upper() for app in apps]


def Comments(wow64):
    """Words of the comments that stand for what is not listed, in order."""
    said = [("an error", "only the buttons before it")]
    if not wow64:
        said += [("1 entry marked 64BIT left out",), ("button 5 (line 22)", "no Sysnative folder")]
    batch = 11 if wow64 else 10
    if checker.OnWindows():
        said += [("opens in the program this PC has for .PDF files",),
                 ("this PC has no program for .TXT files",),
                 ('"HTTPS://INTRANET.EXAMPLE/" opens in the program this PC has for HTTPS: links',)]
    else:
        said += [('"NOTEPAD.EXE" is a bare name that this system cannot resolve', "write its full path"),
                 ('"DOCS\\MANUAL.PDF" opens in the program registered for .PDF files, which this system '
                  "cannot tell",),
                 (".TXT files, which this system cannot tell",),
                 ("registered for HTTPS: links, which this system cannot tell",)]
    said += [("button %d (line 52)" % batch, '"TOOLS\\START.CMD" is a batch file, which runs in cmd.exe'),
             ("button %d (line 57)" % (batch + 1), 'cannot start "C:\\TOOLS\\TOOL.EXE -X"', "line 59"),
             ('finds no "NOSUCHTOOL.EXE" on this PC' if checker.OnWindows() else
              '"NOSUCHTOOL.EXE" is a bare name',)]
    return said


def Listing(out):
    """The allowed apps as the kiosk's XML has them (path, auto-launched),
    and the comments' texts; the list parsed where it is pasted."""
    out = Readable(out)
    lines = out.splitlines()
    assert lines[0] == kiosk_apps.BEGIN and lines[-1] == kiosk_apps.END, out
    root = ElementTree.fromstring('<AllowedApps xmlns="%s" xmlns:rs5="%s">%s</AllowedApps>' % (AA, RS5, out))
    apps = [(app.get("DesktopAppPath"), app.get("{%s}AutoLaunch" % RS5)) for app in root]
    assert all(app.tag == "{%s}App" % AA for app in root), out
    comments = [" ".join(c.split()) for c in re.findall(r"<!--(.*?)-->", out, re.S)]
    return apps, comments[1:-1]


class KioskApps(unittest.TestCase):
    def Check(self, options, panel, wow64):
        with self.subTest(options=options), Folder(CONFIG, FILES) as folder:
            status, out = Run(folder, *options)
            self.assertEqual(status, 1, out)        # the panel's error: only what it shows is listed
            apps, comments = Listing(out)
            self.assertEqual(apps[0], (panel, "true"))
            self.assertEqual([autoLaunch for _, autoLaunch in apps[1:]], [None] * (len(apps) - 1))
            listing = "\n".join(path for path, _ in apps) + "\n" + "\n".join(comments)
            self.assertEqual([path.upper() for path, _ in apps], Expected(panel, wow64), listing)
            said = [c for c in comments if "System32" not in c]     # the note on SysWOW64 aside
            expected = Comments(wow64)
            self.assertEqual(len(said), len(expected), listing)
            for comment, words in zip(said, expected):
                for word in words:
                    self.assertIn(word, comment, listing)

    def test_a_shop_floor_kiosk_on_each_kind_of_windows(self):
        self.Check(["--wow64", "--kiosk-apps"], PANEL_64, True)
        self.Check(["--no-wow64", "--kiosk-apps"], PANEL_32, False)

    def test_a_panel_installed_elsewhere(self):
        self.Check(["--wow64", "--kiosk-apps=D:\\Kiosk\\korvane.exe"], "D:\\Kiosk\\korvane.exe", True)

    def test_the_guide_shows_what_it_writes_for_the_sample(self):
        with open(kiosk_apps.GUIDE, encoding="utf-8") as f:
            shown = kiosk_apps.GuideList(f.read())[0]
        written = kiosk_apps.SampleList(checker.RUNNER, checker.CHECK)
        self.assertEqual(shown, written, "docs/deployment.md: run tools/docs/kiosk_apps.py CHECK")


if __name__ == "__main__":
    unittest.main(argv=[sys.argv[0], "-v"] + checker.Arguments())
