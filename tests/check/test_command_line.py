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


# Command lines the checker refuses, each with the complaint's first line. The
# folder named exists and its configuration is read without an error.
BAD_COMMAND_LINES = (
    [([], None), (["--wow64", "--no-wow64", "example"], "--no-wow64: --wow64 or --no-wow64 is given twice"),
     (["--no-wow64", "--no-wow64", "example"], "--no-wow64: --wow64 or --no-wow64 is given twice"),
     (["--json", "--json", "example"], "--json: the report's form is given twice"),
     (["--json", "--format", "sarif", "example"], "--format: the report's form is given twice"),
     (["--format", "xml", "example"], '--format takes text, json, sarif or github, not "xml"'),
     (["--strict", "--fail-on", "note", "example"], "--fail-on: --strict or --fail-on is given twice"),
     (["--fail-on", "notice", "example"], '--fail-on takes error, warning or note, not "notice"'),
     (["--bogus", "example"], "unknown option --bogus"), (["-j", "example"], "unknown option -j"),
     (["example", "--max-warnings", "0"], "unknown option --max-warnings"),
     (["--json"], "no folder or file given"), (["example", "--screen"], "--screen needs a value"),
     (["--json", "--kiosk-apps", "example"], "--kiosk-apps writes a form of its own"),
     (["--kiosk-apps", "--kiosk-apps=C:\\Kiosk\\korvane.exe", "example"], "--kiosk-apps is given twice"),
     (["--kiosk-apps=korvane.exe", "example"], "--kiosk-apps=PANEL names the installed korvane.exe"),
     (["--kiosk-apps=", "example"], "--kiosk-apps=PANEL names the installed korvane.exe"),
     (["--kiosk-apps-x", "example"], "unknown option --kiosk-apps-x"),
     (["--kiosk-apps", "example", "example"], "--kiosk-apps lists the programs of one configuration")]
    + [(["--screen", value, "example"], "--screen WxH takes a size such as 1366x768")
       for value in ("1366", "1366x", "x768", "99x768", "1366x768x2", "abc")]
    + [(options + ["example"], "--cysize")
       for options in (["--cysize", "0"], ["--cysize", "x"], ["--cysize", "1001"], ["--cysize", "-5"],
                       ["--cysize", "20", "--cysize", "20"])])


class Usage(unittest.TestCase):
    def test_bad_command_lines_are_usage_errors(self):
        # Exit status 2, nothing on standard output, and on standard error what
        # is wrong (naming the option) and then the usage.
        for args, complaint in BAD_COMMAND_LINES:
            with self.subTest(args=args):
                status, out, err = Checked(args)
                self.assertEqual((status, out), (2, ""), err)
                err = Readable(err)
                first = err.split("\n")[0]
                if complaint:
                    self.assertEqual(first[:len("lanterra-check: ") + len(complaint)],
                                     "lanterra-check: " + complaint, err)
                    self.assertTrue(err[len(first) + 1:].startswith(USAGE_LINE + "\n"), err)
                else:
                    self.assertTrue(err.startswith(USAGE_LINE + "\n"), err)

    def test_help_goes_to_stdout(self):
        for option in ("--help", "/?"):
            status, out, err = Checked([option])
            self.assertEqual((status, err), (0, ""), option)
            self.assertTrue(out.startswith(USAGE_LINE + "\n"), out)
            for words in ("--screen WxH", "--cysize N", "--version", "a configuration file of any", "--strict",
                          "--fail-on S", "--format F", "Exit status", "3 with --strict",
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

    def test_files_of_any_name_and_several_in_one_call(self):
        # A file of any name is checked itself; a missing one is reported as
        # the panel's missing file under its own name; each file is reported,
        # and the exit status is the worst of them.
        with Folder(Block("COMMAND", N)) as folder:
            os.makedirs(os.path.join(folder, "repo"))
            with open(os.path.join(folder, "repo", "till.cfg"), "w") as f:
                f.write(Block("COMMAND", N) * 2)
            with open(os.path.join(folder, "repo", "kiosk.cfg"), "w") as f:
                f.write("# kiosk\n" + Block("COMMAND", N))
            till, kiosk, gone = (os.path.join("repo", name) for name in ("till.cfg", "kiosk.cfg", "gone.cfg"))
            status, out, err = Checked(["--json", till], folder)
            report = json.loads(out)
            self.assertEqual((status, report["entryCount"], report["path"]), (0, 2, till), err)
            status, out, err = Checked(["--json", gone], folder)
            report = json.loads(out)
            self.assertEqual((status, report["message"]["caption"], report["path"]),
                             (1, "Lanterra Error: No config file", gone))
            status, out, err = Checked(["--json", till, ".", kiosk], folder)
            reports = [json.loads(line) for line in out.splitlines()]
            self.assertEqual(status, 1, err)
            self.assertEqual([(r["entryCount"], r["status"]) for r in reports], [(2, 0), (1, 0), (0, 1)])
            status, out, err = Checked([till, kiosk], folder)
            self.assertEqual(status, 1)
            self.assertEqual(out.count("Configuration file: "), 2)
            self.assertTrue(out.endswith("Status: 1 (the panel reports an error)\n\nFiles: 2 checked: 1 with an "
                                         "error; exit status 1\n"), out[-200:])

    def test_relative_paths_from_the_files_folder_whatever_the_working_folder(self):
        # Beside the configuration stand the files it names; the working folder
        # the checker runs in holds decoys of those it lacks, where the panel,
        # started from its own folder, never looks.
        config = (Block("COMMAND", "tools\\here.exe") + Block("EXTRACT", "here.exe")
                  + Block("EXTRACT icons\\here.ico", N) + Block("COMMAND", "tools\\gone.exe")
                  + Block("COMMAND", "gone.exe") + Block("EXTRACT gone.ico", N))
        beside = [("tools/here.exe", TEXT), ("here.exe", LARGE_ICO), ("icons/here.ico", LARGE_ICO),
                  ("panel.cfg", config.encode())]
        decoys = [("tools/gone.exe", TEXT), ("gone.exe", TEXT), ("gone.ico", LARGE_ICO)]
        want = [(18, 'the application "TOOLS\\GONE.EXE" cannot be found')]
        if checker.OnWindows():     # the host checker does not look for bare names
            want += [(23, 'the application "GONE.EXE" cannot be found in the panel\'s folder'),
                     (27, 'EXTRACT file "GONE.ICO" does not exist')]
        with Folder(config, beside) as folder, Folder(b"", decoys) as elsewhere:
            targets = (folder, os.path.relpath(folder, elsewhere), os.path.join(folder, "panel.cfg"),
                       os.path.join(os.path.relpath(folder, elsewhere), "panel.cfg"))
            for target in targets:
                with self.subTest(target=target):
                    status, out, err = Checked(["--json", target], elsewhere)
                    report = json.loads(out)
                    self.assertEqual((status, report["entryCount"]), (0, 6), err)
                    got = [(w["line"], w["text"]) for w in report["warnings"]]
                    self.assertEqual([line for line, _ in got], [line for line, _ in want], got)
                    for (_, text), (_, words) in zip(got, want):
                        self.assertIn(words, text)

    def test_wildcards_on_windows(self):
        # The command prompt leaves * and ? to the program: the Windows checker
        # expands them itself, in the order of the names.
        if not checker.OnWindows():
            self.skipTest("a POSIX shell expands wildcards itself")
        files = [("stores/b.cfg", Block("COMMAND", N).encode()), ("stores/A.cfg", b"# till\n"),
                 ("stores/c.txt", b"")]
        with Folder(b"", files) as folder:
            status, out, err = Checked(["--json", "stores\\*.cfg"], folder)
            self.assertEqual(status, 1, err)
            self.assertEqual([json.loads(line)["path"] for line in out.splitlines()],
                             ["stores\\A.cfg", "stores\\b.cfg"])
            status, out, err = Checked(["--json", "stores\\?.ini"], folder)
            self.assertEqual((status, out), (2, ""))
            self.assertTrue(err.startswith("lanterra-check: no file or folder matches stores\\?.ini\r\n"), err)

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
        self.assertIn("Findings: 5 (0 errors, 0 warnings, 5 notes)\n  line 2: note: icon \"NOSUCH\" is not an icon "
                      "group", tail)
        self.assertIn("\n  line 22: note: icon \"NOSUCH\"", tail)
        self.assertIn("shows the DEFAULT icon [icon-not-a-group]\n", tail)
        self.assertTrue(tail.endswith("\nStatus: 0 (the panel reads the file without an error)\n"), tail)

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
