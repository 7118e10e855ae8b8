#!/usr/bin/env python3
"""lanterra-check's command line: usage errors, help and version (Usage); the
folder or file it is given (ConfigFile); the readable report (Report); and
lanterra-check.exe as a file (WindowsExecutable).

    test_command_line.py CHECK [CLASS...]                       the host checker
    test_command_line.py --wine WINE-RUN CHECK.EXE [CLASS...]   the Windows checker under Wine
"""
import json
import os
import struct
import sys
import unittest

import checker
from checker import Block, Call, Folder, LARGE_ICO, N, Readable, Run, TEXT, USAGE_LINE, Version


def Checked(args, folder=checker.FIXTURES):
    """Exit status, stdout (the readable report with LF line ends, or JSON)
    and stderr."""
    status, out, err = Call(args, folder)
    return status, out if "--json" in args else Readable(out), err


# Command lines the checker refuses, each with words its complaint must hold.
# The folder named exists and its configuration is read without an error.
BAD_COMMAND_LINES = (
    [([], USAGE_LINE), (["example", "example"], USAGE_LINE),
     (["--wow64", "--no-wow64", "example"], USAGE_LINE), (["--no-wow64", "--no-wow64", "example"], USAGE_LINE),
     (["--json", "--json", "example"], USAGE_LINE), (["--bogus", "example"], USAGE_LINE),
     (["-j", "example"], USAGE_LINE), (["--json", "--kiosk-apps", "example"], USAGE_LINE),
     (["--kiosk-apps", "--kiosk-apps=C:\\Kiosk\\korvane.exe", "example"], USAGE_LINE),
     (["--kiosk-apps=korvane.exe", "example"], USAGE_LINE), (["--kiosk-apps=", "example"], USAGE_LINE),
     (["--kiosk-apps-x", "example"], USAGE_LINE)]
    + [(["--screen", value, "example"], "--screen WxH")
       for value in ("1366", "1366x", "x768", "99x768", "1366x768x2", "abc")]
    + [(options + ["example"], "--cysize N")
       for options in (["--cysize"], ["--cysize", "0"], ["--cysize", "x"], ["--cysize", "1001"],
                       ["--cysize", "-5"], ["--cysize", "20", "--cysize", "20"])])


class Usage(unittest.TestCase):
    def test_bad_command_lines_are_usage_errors(self):
        for args, words in BAD_COMMAND_LINES:
            with self.subTest(args=args):
                status, out, err = Checked(args)
                self.assertEqual((status, out), (2, ""), err)
                self.assertIn(words, err)

    def test_help_goes_to_stdout(self):
        for option in ("--help", "/?"):
            status, out, err = Checked([option])
            self.assertEqual((status, err), (0, ""), option)
            self.assertTrue(out.startswith(USAGE_LINE + "\n"), out)
            for words in ("--screen WxH", "--cysize N", "--version", "or the file itself", "Exit status",
                          "--kiosk-apps[=PANEL]"):
                self.assertIn(words, out)

    def test_version_comes_from_the_version_header(self):
        self.assertEqual(Checked(["--version"]), (0, "lanterra-check %s\n" % Version(), ""))


class ConfigFile(unittest.TestCase):
    def test_the_file_itself_instead_of_its_folder(self):
        with Folder(Block("COMMAND", N)) as folder:
            for arg in ("lanterra.cfg", os.path.join(folder, "lanterra.cfg")):
                status, out, err = Checked(["--json", arg], folder)
                report = json.loads(out)
                self.assertEqual((status, report["entryCount"], report["message"]), (0, 1, None), arg)

    def test_file_names_match_without_regard_to_case(self):
        with Folder(b"") as folder:
            os.rename(os.path.join(folder, "lanterra.cfg"), os.path.join(folder, "Lanterra.CFG"))
            with open(os.path.join(folder, "Lanterra.CFG"), "w") as f:
                f.write(Block("COMMAND", N))
            status, out, err = Checked(["--json", "."], folder)
            self.assertEqual((status, json.loads(out)["entryCount"]), (0, 1))

    def test_a_near_miss_is_named(self):
        with Folder(b"") as folder:
            os.rename(os.path.join(folder, "lanterra.cfg"), os.path.join(folder, "lanterra.cfg.txt"))
            status, out, err = Checked(["."], folder)
            self.assertEqual(status, 1)
            self.assertIn("Message caption: Lanterra Error: No config file\n", out)
            self.assertIn("Found instead: lanterra.cfg.txt (the panel reads only lanterra.cfg; Windows may hide "
                          "an extension such as .txt)\n", out)
            status, out, err = Checked(["--json", "."], folder)
            self.assertEqual(json.loads(out)["nearMisses"], ["lanterra.cfg.txt"])

    def test_config_file_missing_or_present(self):
        # The panel says "No config file" for all of these; the checker tells
        # them apart. (A file another program holds open without sharing is
        # checked under Wine by the wine.locked_config scenario.)
        for what, make, state, words in [
                ("no file", lambda path: None, "missing", "missing: there is no file of that name"),
                ("a folder", os.mkdir, "folder", "present but a folder, not a file"),
                ("a file that opens", lambda path: open(path, "w").close(), "opened", None)]:
            with self.subTest(what), Folder(b"") as folder:
                path = os.path.join(folder, "lanterra.cfg")
                os.remove(path)
                make(path)
                report = json.loads(Run(folder, "--json")[1])
                self.assertEqual(report["configFile"], state)
                if state != "opened":
                    self.assertEqual(report["message"]["caption"], "Lanterra Error: No config file")
                out = Readable(Run(folder)[1])
                if words:
                    self.assertIn("\nConfiguration file is %s\nResult: 1\n" % words, out)
                else:
                    self.assertNotIn("Configuration file is", out)

    def test_folder_name_longer_than_the_panel_holds(self):
        # Reported as the panel would, never opened under a cut name.
        status, out, err = Checked(["--json", "d" * 500])
        self.assertEqual(status, 1, err)
        self.assertEqual(json.loads(out)["message"]["caption"], "Lanterra Error: No config file")


class Report(unittest.TestCase):
    def test_sample_as_64_bit_windows_shows_it(self):
        status, out, err = Checked(["--wow64", "example/"])
        self.assertEqual(status, 0, err)
        for words in ("Configuration file: example\\lanterra.cfg\n",
                      "Window title: Service Tools - Quillarn (TM) Lanterra\n",
                      "Windows: 64-bit (--wow64: the 32-bit panel runs under WOW64)\n",
                      "Entries: 3\nHidden on 32-bit Windows: 1\n",
                      "Button 1 (line 3)\n  icon         COMMAND\n  application  C:\\TOOLS\\DISKINFO.EXE\n"
                      "  parameters   (none)\n  caption      Disk Info\n",
                      "Button 3 (line 13): shown on 64-bit Windows only\n"
                      "  icon         EXTRACT from C:\\TOOLS\\ICONS\\VIEW.ICO\n",
                      "Message: none\n", "Result: 0\n"):
            self.assertIn(words, out)

    def test_cut_caption_and_the_panels_message(self):
        self.assertIn("  caption      Disk\n", Checked(["caption-cut"])[1])
        status, out, err = Checked(["caption-50"])
        self.assertEqual(status, 1, err)
        for words in ("Message caption: Lanterra Error: No comment line\n",
                      "Message text:\n  Config file: caption-50\\lanterra.cfg\n  Line 6\n  Comment line expected\n",
                      "Result: 1\n"):
            self.assertIn(words, out)

    def test_readable_report_names_the_lines(self):
        with Folder(Block("NOSUCH", N) * 5) as folder:
            status, out = Run(folder, "--cysize", "22")
        self.assertEqual(status, 0)
        out = Readable(out)
        tail = out[out.index("Result: 0\n"):]
        self.assertIn("Grid: 3 columns x 3 rows\nWindow: 330 x 427 pixels", tail)
        self.assertIn("Warnings: 5\n  line 2: icon \"NOSUCH\" is not an icon group", tail)
        self.assertIn("\n  line 22: icon \"NOSUCH\"", tail)

    def test_report_speaks_of_buttons_and_their_lines(self):
        config = ('WINLABEL "Quillarn Desk"\n\n' + Block("COMMAND", "tools\\one.exe", "NO PARAMETERS", "One")
                  + Block("EXTRACT", "tools\\wide.exe 64BIT", "-x", "Wide")
                  + Block("EXTRACT icons\\big.ico", "tools\\one.exe 32BIT", "", "Two"))
        files = [("tools/one.exe", TEXT), ("tools/wide.exe", TEXT), ("icons/big.ico", LARGE_ICO)]
        with Folder(config, files) as folder:
            out = Readable(Run(folder, "--no-wow64")[1])
            self.assertIn("Windows: 32-bit (--no-wow64)\n", out)
            self.assertIn("Entries: 2\nHidden on 32-bit Windows: 1\n", out)
            self.assertIn("Button 1 (line 3)\n  icon         COMMAND\n  application  TOOLS\\ONE.EXE\n"
                          "  parameters   (none)\n  caption      One\n", out)
            self.assertIn("Button 2 (line 13): marked 32BIT, shown on 32-bit and 64-bit Windows alike\n"
                          "  icon         EXTRACT from ICONS\\BIG.ICO\n", out)
            out = Readable(Run(folder, "--wow64")[1])
            self.assertIn("Button 2 (line 8): shown on 64-bit Windows only\n"
                          "  icon         EXTRACT from the application\n", out)
            report = json.loads(Run(folder, "--json", "--wow64")[1])
            self.assertEqual(report["windows"], "64-bit")
            self.assertEqual([(e["button"], e["line"]) for e in report["entries"]], [(1, 3), (2, 8), (3, 13)])
            self.assertEqual(report["hiddenOn32Bit"], 1)
            self.assertEqual(json.loads(Run(folder, "--json", "--no-wow64")[1])["windows"], "32-bit")
            # Without an option the host checker assumes 64-bit Windows and says so;
            # the Windows checker asks the system (64-bit Windows under Wine).
            out = Readable(Run(folder)[1])
            self.assertIn("Windows: 64-bit (asked of the system" if checker.OnWindows() else
                          "Windows: 64-bit (assumed off Windows", out)

    def test_shop_floor_report(self):
        # A shop-floor panel with many mistakes: the one-pass report, whole.
        here = os.path.join(os.path.dirname(os.path.abspath(__file__)), "golden")
        with open(os.path.join(here, "shop-floor.cfg"), "rb") as f:
            config = f.read()
        files = [("tools/torque.exe", TEXT), ("tools/labels.exe", TEXT), ("tools/andon.exe", TEXT),
                 ("tools/calc.exe", TEXT), ("tools/maint.exe", TEXT), ("tools/start-cad.cmd", TEXT),
                 ("docs/instructions.pdf", TEXT), ("tools/icons/cad.ico", LARGE_ICO)]
        with Folder(config, files) as folder:
            status, out = Run(folder, "--wow64")
        out = Readable(out)
        with open(os.path.join(here, "shop-floor.txt"), newline="") as f:
            want = f.read()
        self.assertEqual(status, 1)
        self.assertEqual(out, want)


class WindowsExecutable(unittest.TestCase):
    """lanterra-check.exe as a file: its own version block, no symbols."""

    def setUp(self):
        if not checker.OnWindows():
            self.skipTest("the Windows checker only")
        with open(checker.CHECK, "rb") as f:
            self.image = f.read()

    def test_version_block(self):
        sys.path.insert(0, os.path.join(checker.SOURCE, "tools", "art"))
        sys.path.insert(0, os.path.join(checker.SOURCE, "tests", "resources"))
        from pe_resources import ReadResources
        from test_executable import ParseVersionNode
        blocks = [d for t, n, l, d in ReadResources(self.image) if t == 16]
        self.assertEqual(len(blocks), 1)
        root = ParseVersionNode(blocks[0], 0)
        self.assertEqual(root["key"], "VS_VERSION_INFO")
        major, minor, build = (int(n) for n in Version().split("."))
        fixed = struct.unpack("<13I", root["value"])
        self.assertEqual(fixed[2:6], ((major << 16) | minor, build << 16, (major << 16) | minor, build << 16))
        strings = {c["key"]: c["value"].decode("utf-16-le").rstrip("\0")
                   for c in root["children"][0]["children"][0]["children"]}
        self.assertEqual(strings["InternalName"], "lanterra-check")
        self.assertEqual(strings["OriginalFilename"], "lanterra-check.exe")
        self.assertIn("configuration checker", strings["FileDescription"])
        self.assertEqual(strings["FileVersion"], "%d, %d, %d, 0" % (major, minor, build))

    def test_stripped(self):
        pe = struct.unpack_from("<I", self.image, 0x3C)[0]
        symbols, count = struct.unpack_from("<II", self.image, pe + 12)
        self.assertEqual((symbols, count), (0, 0))
        sections = struct.unpack_from("<H", self.image, pe + 6)[0]
        optional = struct.unpack_from("<H", self.image, pe + 20)[0]
        names = [self.image[pe + 24 + optional + 40 * i:pe + 32 + optional + 40 * i].rstrip(b"\0")
                 for i in range(sections)]
        self.assertFalse([n for n in names if n.startswith(b".debug") or n.startswith(b"/")], names)


if __name__ == "__main__":
    unittest.main(argv=[sys.argv[0], "-v"] + checker.Arguments())
