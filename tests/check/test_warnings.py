#!/usr/bin/env python3
"""lanterra-check's warnings, on small configurations written to a fresh
folder per case.

    test_warnings.py CHECK MAKE-TEST-PROGRAMS   the host checker
    test_warnings.py --wine WINE-RUN CHECK.EXE MAKE-TEST-PROGRAMS.EXE [PE-WITH-ICONS]
                                                the Windows checker under Wine

MAKE-TEST-PROGRAMS writes the test programs, sound and damaged (of the
same build as the checker: under Wine it runs there too).

Each case gives the file, the extra files beside it, and the warnings
expected: a list of (line, words the text must contain). The warnings must be
exactly these, in this order. Cases marked "host" depend on paths that only
the host checker cannot reach (say nothing); cases marked "wine" need what
only Windows can tell (the search path) or the Windows build's programs.
"""
import json
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import unittest

import checker
from checker import Block, Folder, LARGE_ICO, N, Readable, Run, SMALL_ICO, TEXT

PE_WITH_ICONS = None
MAKE_TEST_PROGRAMS = None

# name, platforms, config, extra files, options, expected warnings. An
# expected warning is (line, words...); one that begins with "host" or "wine"
# is expected on that platform only; AFTER among the words says the warning
# follows the panel's first error.
AFTER = object()

CASES = [
    ("clean file: known groups, icon file with 48 x 48, short captions", "all",
     'WINLABEL "Quillarn Desk"\n\n' + Block("COMMAND", "NOTEPAD.EXE", "no parameters", "Notepad")
     + Block("default", N, caption="Help")
     + Block("EXTRACT icons\\big.ico", N, caption="Disk Info"),
     [("icons/big.ico", LARGE_ICO)], [], []),

    ("icon names that are no group, or a group without 48 x 48", "all",
     Block("COMAND", N) + Block("", N) + Block("korvane", N)
     + Block("EXTRACT icons", N) + Block("Baa_FirstIcon", N),
     [], [],
     [(2, 'icon "COMAND" is not an icon group', "did you mean COMMAND?"), (7, "icon line is empty"),
      (12, "KORVANE has no 48 x 48 image"), (17, 'icon "EXTRACT ICONS" is not an icon group', "one blank"),
      (22, "BAA_FIRSTICON has no 48 x 48 image")]),

    ("EXTRACT files beside the configuration, matched without regard to case; no size claim for them", "all",
     Block("EXTRACT Icons\\Missing.ico", N) + Block("EXTRACT icons\\notes.ico", N)
     + Block("EXTRACT ICONS\\SMALL.ICO", N) + Block("extract icons\\big.ico", N),
     [("icons/notes.ico", TEXT), ("icons/small.ico", SMALL_ICO), ("icons/big.ico", LARGE_ICO)], [],
     [(2, 'EXTRACT file "ICONS\\MISSING.ICO" does not exist'),
      (7, 'EXTRACT file "ICONS\\NOTES.ICO" holds no icon')]),

    ("the application itself yields no icon: the panel's message names the button it will have", "all",
     Block("COMMAND", "tools\\view64.exe 64BIT") + Block("EXTRACT", "docs\\readme.txt")
     + Block("EXTRACT", "docs\\gone.exe"),
     [("docs/readme.txt", TEXT)], ["--no-wow64"],
     [(3, "marked 64BIT"), (3, '"TOOLS\\VIEW64.EXE" cannot be found'), (8, "(it holds no icon)", "for button 1"),
      (13, "(it does not exist)", "for button 2")]),

    ("paths the host checker cannot reach: it says nothing", "host",
     Block("EXTRACT C:\\ICONS\\VIEW.ICO", "A.EXE") + Block("EXTRACT", "C:\\TOOLS\\GONE.EXE")
     + Block("EXTRACT", "NOTEPAD.EXE"),
     [], [], []),

    ("files on a network share: read at every start, or only when the button is pressed", "all",
     Block("EXTRACT \\\\SRV\\ICONS\\A.ICO", N) + Block("EXTRACT", "\\\\SRV\\TOOLS\\B.EXE")
     + Block("COMMAND", "\\\\SRV\\TOOLS\\C.EXE") + Block("EXTRACT //srv/icons/d.ico", "\\\\?\\UNC\\SRV\\E.EXE")
     + Block("EXTRACT \\\\?\\C:\\ICONS\\F.ICO", N),
     [], [],
     [("wine", 2, "does not exist"),
      (2, 'EXTRACT file "\\\\SRV\\ICONS\\A.ICO" is on a network share, which the panel reads at every start',
       "the panel's start waits at this button until Windows gives up on the path", "DEFAULT icon"),
      ("wine", 8, "(it does not exist)"),
      (8, '"\\\\SRV\\TOOLS\\B.EXE" is on a network share and gives the button its icon',
       "waits at this button", '"Failed to extract an icon for button 2"', "must be answered"),
      ("wine", 13, "cannot be found"),
      (13, '"\\\\SRV\\TOOLS\\C.EXE" is on a network share: the panel reads it only when the button is pressed',
       "the press waits"),
      ("wine", 17, "does not exist"), (17, 'EXTRACT file "//SRV/ICONS/D.ICO" is on a network share'),
      ("wine", 18, "cannot be found"), (18, '"\\\\?\\UNC\\SRV\\E.EXE" is on a network share', "only when"),
      ("wine", 22, "does not exist")]),

    ("64-bit entries: hidden on 32-bit Windows, System32, options lost to the width word", "all",
     Block("COMMAND", "C:\\Windows\\System32\\cmd.exe 64bit") + Block("COMMAND", "C:\\WINDOWS\\SYSTEM32X\\A.EXE 64BIT")
     + Block("COMMAND", "C:\\Tools\\b.exe -quick 32BIT") + Block("COMMAND", "C:\\Tools\\c.exe 32BIT 64BIT")
     + Block("COMMAND", "C:\\64BIT\\d.exe -x"),
     [], ["--wow64"],
     [(3, "marked 64BIT"), (3, "System32", "Sysnative"), (8, "marked 64BIT"), ("wine", 8, "cannot be found"),
      (13, '-QUICK 32BIT" is lost'), ("wine", 13, "cannot be found"), ("wine", 18, "cannot be found"),
      (23, '-X" is lost'), ("wine", 23, "cannot be found")]),

    ("captions: width in the caption font, cut words, '&'; two lines and a trailing '&' are fine", "all",
     Block("COMMAND", N, caption="WWWWWWWll") + Block("COMMAND", N, caption="WWWWWWWlll")
     + Block("COMMAND", N, caption="system.ini in Notepad")
     + Block("COMMAND", N, caption="A very long caption that goes on")
     + Block("COMMAND", N, caption="Tom & Jerry") + Block("COMMAND", N, caption="Tom && Jerry")
     + Block("COMMAND", N, caption="Cut &"),
     [], [],
     [(10, 'word "WWWWWWWlll" is about 93 pixels'), (20, "needs 3 lines"), (25, "single '&'")]),

    ("fields cut at a tab or a NUL: the column counts from 1; accented letters once for the file", "all",
     Block("COMMAND", N + "\t-x", caption="Caf\xe9 Bar") + Block("COMMAND", N, "-a\x00-b", "R\xe9glages")
     + Block("COMMAND", N, "--name=Andr\xe9", "Ok"),
     [], [],
     [(3, "application line is cut at byte 0x09 (column 12;", '"notepad.exe"'),
      (5, "3 fields hold accented letters", "in every encoding", 'line 5: the caption line keeps "Caf"; '
          'line 10: the caption line keeps "R"; line 14: the parameters line keeps "--name=Andr"):'),
      (9, "parameters line is cut at byte 0x00 (column 3;", '"-a"')]),

    ("lines split by the read buffers shift the lines after them", "all",
     Block("COMMAND", N, caption="c" * 49) + Block("COMMAND", N, caption="d" * 50),
     [], [],
     [(5, "is cut at its edge"), (5, "caption line is 49 bytes", "one higher"),
      (10, "is cut at its edge"), (10, "caption line is longer than 49 bytes"),
      (10, "the rest of this line", "shorten the line")]),

    ("a long entry header: its rest becomes the icon line, and the block shifts", "all",
     ";" + "h" * 320 + "\n" + Block("COMMAND", N), [], [],
     [(1, "the line is longer than 299 bytes"), (1, 'icon "HHHHHHHHHHHHHHHHHHHHHH" is not'),
      (2, "application line \"; ENTRY\" begins with ';'", "exactly five lines"),
      (6, "follows the four field lines of the entry block at line 1")]),

    ("a long icon line: its rest becomes the application line", "all",
     Block("I" * 120, "A.EXE"), [], [],
     [(2, "icon line is longer than 99 bytes"), (2, "is not an icon group"), ("wine", 2, "cannot be found"),
      (3, "parameters line \"A.EXE\" looks like a program's path"), (4, "caption line is empty"),
      (5, "follows the four field lines of the entry block at line 1")]),

    ("entry blocks and a title after the 50th entry are never read; the window is too tall", "all",
     "".join(Block("COMMAND", N) for _ in range(50)) + 'WINLABEL "Late"\n'
     + Block("NOSUCH", "B.EXE") + Block("COMMAND", "C.EXE"),
     [], [],
     [(151, "973 pixels high", "Exit and About fall off the screen"),
      (251, "title line after the 50th entry"), (252, "entry block after the 50th entry"),
      (257, "entry block after the 50th entry")]),

    ("a last line without its line end", "all",
     Block("COMMAND", N) + 'WINLABEL "Tools"', [], [],
     [(6, "title line at the end of the file has no line end")]),

    ("a last entry header without its line end", "all",
     Block("COMMAND", N) + "; more", [], [],
     [(6, "entry header at the end of the file has no line end")]),

    ("CR LF line ends count like LF", "all",
     (Block("NOSUCH", N) + Block("COMMAND", N, caption="A very long caption that goes on")).replace("\n", "\r\n"),
     [], [],
     [(2, 'icon "NOSUCH"'), (10, "needs 3 lines")]),

    ("after the reader's error: its cause, then what follows once it is fixed", "all",
     Block("NOSUCH", N) + "oops\n" + Block("NOSUCH", N), [], [],
     [(2, 'icon "NOSUCH"'), (6, "follows the four field lines of the entry block at line 1"),
      (8, 'icon "NOSUCH"', AFTER)]),

    ("a Ctrl+Z byte hides the rest of the file; one at the very end is harmless", "all",
     Block("COMMAND", N) + "\x1a" + Block("NOSUCH", N), [], [],
     [(6, "0x1A")]),

    ("a Ctrl+Z byte after the last line", "all",
     Block("COMMAND", N) + "\x1a\r\n", [], [], []),

    ("a byte-order mark before an entry header", "all",
     "\xef\xbb\xbf" + Block("COMMAND", N), [], [],
     [(1, "byte-order mark", "ANSI")]),

    ("a byte-order mark before the title line is harmless", "all",
     '\xef\xbb\xbfWINLABEL "Quillarn Desk"\n' + Block("COMMAND", N), [], [], []),
]

# One mistake each, as deployers make them.
MISTAKES = [
    # The application line.
    ("options on the application line", "all",
     Block("CONSOLE", "C:\\Windows\\System32\\cmd.exe /k echo hi"), [], [],
     [(3, "options belong on the parameters line", '"/K ECHO HI"')]),
    ("a width word after a program that is no .EXE", "all",
     Block("COMMAND", "C:\\Tools\\start-cad.cmd 64BIT"), [], [],
     [(3, "64BIT counts only after", "stays part of the path")]),
    ("a trailing blank on the application line", "all",
     Block("COMMAND", N + " "), [], [], [(3, "ends with a blank")]),
    ("a web address is upper-cased; a protocol already in capitals is left alone", "all",
     Block("GLOBE", "https://intranet.example/Shift/Plan") + Block("MAIL", "MAILTO:HELP@EXAMPLE.COM"), [], [],
     [(3, "upper-cases", '"HTTPS://INTRANET.EXAMPLE/SHIFT/PLAN"')]),
    ("a program beside the configuration: missing, and present in other case", "all",
     Block("COMMAND", "tools\\gone.exe") + Block("COMMAND", "Tools\\Here.EXE"), [("tools/here.exe", TEXT)], [],
     [(3, '"TOOLS\\GONE.EXE" cannot be found')]),
    ("a bare name that exists nowhere; a program of System32 by its bare name", "all",
     Block("COMMAND", "nosuchtool.exe") + Block("COMMAND", "notepad") + Block("CONSOLE", "cmd.exe"), [], [],
     [("wine", 3, '"NOSUCHTOOL.EXE" cannot be found', "search path", "App Paths")]),
    ("quotes and a variable on the application line", "all",
     Block("COMMAND", '"C:\\Program Files\\Tool\\tool.exe"') + Block("COMMAND", "%WINDIR%\\notepad.exe"), [], [],
     [(3, "holds quotes", "not documented"), (8, "environment variable", "the panel does not expand it")]),

    # Blocks with a line too few or too many.
    ("a block without its parameters line takes the next comment as its caption", "all",
     "; a\nCOMMAND\n" + N + "\nNotepad\n" + Block("COMMAND", N), [], [],
     [(5, "caption \"; entry\" begins with ';'", "exactly five lines"),
      (6, "the entry block at line 1 lacks a line", "comment line at line 5 as its caption")]),
    ("a block with an extra line", "all",
     "; a\nCOMMAND\n" + N + "\n-x\nextra\nNotepad\n", [], [],
     [(6, "follows the four field lines of the entry block at line 1", "exactly five lines")]),
    ("an empty line inside a block: the application line is an icon name", "all",
     "; a\n\nCOMMAND\n" + N + "\nNotepad\n", [], [],
     [(2, "icon line is empty"), (3, '"COMMAND" is an icon name', "extra line"),
      (4, "looks like a program's path")]),
    ("an icon line that is the application", "all",
     Block("C:\\Tools\\tool.exe", N), [], [],
     [(2, "is a path, not an icon name", "lost its icon line")]),
    ("an icon line that is an icon file without EXTRACT", "all",
     Block("C:\\Icons\\tool.ico", N), [], [],
     [(2, "is a file, not an icon name", "EXTRACT C:\\ICONS\\TOOL.ICO")]),
    ("a comment banner before the title swallows it into a button", "all",
     '; ====\n; Shop floor panel\n; ====\nWINLABEL "Line 3"\n\n' + Block("COMMAND", N), [], [],
     [(4, "title line is read as the parameters line", "line 1", "comment banner")]),

    # The causes of "Comment line expected".
    ("a comment with #", "all", "# tools\n" + Block("COMMAND", N), [], [],
     [(1, "comments begin with ';' (not '#' or '//')")]),
    ("a comment with //", "all", "// tools\n" + Block("COMMAND", N), [], [],
     [(1, "comments begin with ';'")]),
    ("a line of blanks", "all", "   \n" + Block("COMMAND", N), [], [], [(1, "only blanks")]),
    ("a title in small letters", "all", 'winlabel "Desk"\n' + Block("COMMAND", N), [], [],
     [(1, "not a title line", "WINLABEL in capitals, one blank")]),
    ("a title without quotes", "all", "WINLABEL Shop Floor\n" + Block("COMMAND", N), [], [],
     [(1, "not a title line", "double quotes")]),
    ("a title with an equals sign", "all", 'WINLABEL="Desk"\n' + Block("COMMAND", N), [], [],
     [(1, "not a title line")]),
    ("a title with a tab", "all", 'WINLABEL\t"Desk"\n' + Block("COMMAND", N), [], [],
     [(1, "not a title line")]),

    # Fields that do not do what they seem to.
    ("an empty caption", "all", Block("COMMAND", N, caption=""), [], [], [(5, "caption line is empty")]),
    ("parameters that mean none but are passed as written", "all",
     Block("COMMAND", N, "NO PARAMETER") + Block("COMMAND", N, "none") + Block("COMMAND", N, "-"), [], [],
     [(4, '"NO PARAMETER" are passed to the program as written'), (9, '"none"'), (14, '"-"')]),
    ("an icon name two letters off", "all", Block("CALCULATER", N), [], [], [(2, "did you mean CALCULATOR?")]),
    ("an icon index after the file", "all", Block("EXTRACT shell32.dll,4", N), [], [],
     [(2, "icon indexes are not supported")]),
    ("EXTRACT and two blanks", "all", Block("EXTRACT  icons\\big.ico", N), [("icons/big.ico", LARGE_ICO)], [],
     [(2, "more than one blank")]),
    ("quotes and a variable in an icon file", "all",
     Block('EXTRACT "icons\\big.ico"', N) + Block("EXTRACT %SystemRoot%\\system32\\shell32.dll", N), [], [],
     [(2, "quotes are not removed"), (7, "environment variables are not expanded")]),

    # The screen.
    ("37 buttons: Exit and About fall off a 1366 x 768 screen", "all",
     "".join(Block("COMMAND", N) for _ in range(37)), [], [],
     [(151, "863 pixels high", "1366 x 768", "Exit and About fall off the screen")]),
    ("37 buttons fit a 1280 x 1024 screen", "all",
     "".join(Block("COMMAND", N) for _ in range(37)), [], ["--screen", "1280x1024"], []),
    ("37 buttons on a 1366 x 877 screen: Exit and About end exactly at the taskbar, the bottom edge under it",
     "all", "".join(Block("COMMAND", N) for _ in range(37)), [], ["--screen", "1366x877"],
     [(181, "863 pixels high", "leaves 837 above its taskbar", "the window's bottom edge is under the taskbar")]),
    ("31 buttons: the bottom edge under the taskbar", "all",
     "".join(Block("COMMAND", N) for _ in range(31)), [], [],
     [(151, "753 pixels high", "bottom edge is under the taskbar")]),
    ("a window title too wide for the caption bar", "all",
     'WINLABEL "Line 3 - Assembly"\n' + Block("COMMAND", N), [], [],
     [(1, "window title \"Line 3 - Assembly - Quillarn (TM) Lanterra\"", "is cut")]),
]


def Icon(count, entries=(), kind=1, tail=b""):
    """An icon file: its header, the directory entries given as (bytes,
    offset), then tail."""
    return (struct.pack("<HHH", 0, kind, count)
            + b"".join(struct.pack("<BBBBHHII", 16, 16, 0, 0, 1, 32, size, offset) for size, offset in entries)
            + tail)


IMAGE = struct.pack("<IiiHHIIiiII", 40, 16, 32, 1, 32, 0, 0, 0, 0, 0, 0) + bytes(16 * 16 * 4 + 16 * 4)

# Damaged icon files, which the panel never hands to the shell: name, bytes,
# the checker's words for what is wrong.
DAMAGED_ICONS = [
    ("directory past the end", Icon(3, [(len(IMAGE), 22)]), "its directory lists 3 images but the file holds 22 bytes"),
    ("image past the end", Icon(1, [(len(IMAGE) + 100, 22)], tail=IMAGE),
     "image 1 of 1 lies at bytes 22 to 1250 but the file holds 1150 bytes"),
    ("count 0", Icon(0, tail=IMAGE), "its directory lists no image"),
    ("wrong type", Icon(1, [(len(IMAGE), 22)], kind=2, tail=IMAGE),
     "its header does not say it is an icon file (it begins 00 00 02 00; an icon file begins 00 00 01 00)"),
    ("6 bytes", bytes([0, 0, 1, 0, 0xE8, 3]), "its directory lists 1000 images but the file holds 6 bytes"),
    ("image smaller than its header, at the end of a 4096-byte file", Icon(1, [(1, 4095)], tail=bytes(4096 - 22)),
     "image 1 of 1 holds 1 byte, fewer than the 40 of an image header"),
]


def TestPrograms():
    """The test programs, as make_test_programs writes and lists them: (name,
    passes, holds an icon, the check's words, bytes)."""
    listed = subprocess.run(checker.RUNNER + [MAKE_TEST_PROGRAMS, "--list"], stdin=subprocess.DEVNULL,
                            stdout=subprocess.PIPE, check=True, timeout=120).stdout.decode("latin-1")
    folder = tempfile.mkdtemp(prefix="lanterra-programs-")
    try:
        subprocess.run(checker.RUNNER + [MAKE_TEST_PROGRAMS, "."], cwd=folder, stdin=subprocess.DEVNULL,
                       check=True, timeout=120)
        programs = []
        for line in listed.replace("\r\n", "\n").splitlines():
            name, verdict, icon, words = line.split("\t")
            with open(os.path.join(folder, name), "rb") as f:
                programs.append((name, verdict == "passes", icon == "icon", words, f.read()))
        return programs
    finally:
        shutil.rmtree(folder, ignore_errors=True)


def ProgramWarnings(path, line, button, passes, icon, words):
    """The warnings on the program at path (as the panel holds it) as the
    EXTRACT file of the icon line at line, and as the application of the
    next block, which is the given button: [(line, text)]."""
    if passes and icon:
        return []
    why = "holds no icon the panel can use: %s" % words if not passes else "holds no icon"
    return [(line, 'EXTRACT file "%s" %s: the button shows the DEFAULT icon' % (path, why)),
            (line + 6, 'no icon can be taken from the application "%s" (it %s): the panel shows "Failed to extract '
                       'an icon for button %d" and then the DEFAULT icon' % (path, why, button))]


PE_CASE = ("an application with icon groups and one without", "wine",
           Block("EXTRACT", "bin\\with-icons.exe") + Block("EXTRACT bin\\no-icons.exe", N),
           [], [], [(7, 'EXTRACT file "BIN\\NO-ICONS.EXE" holds no icon')])


def Wanted(platform):
    return platform == "all" or platform == ("wine" if checker.OnWindows() else "host")


def Expected(expected):
    """The expected warnings of this platform, each as (line, words, after the first error)."""
    kept = []
    for want in expected:
        if isinstance(want[0], str):
            if not Wanted(want[0]):
                continue
            want = want[1:]
        words = [w for w in want[1:] if w is not AFTER]
        kept.append((want[0], words, AFTER in want[1:]))
    return kept


class Warnings(unittest.TestCase):
    def Check(self, case):
        name, platform, config, files, options, expected = case
        expected = Expected(expected)
        with self.subTest(name), Folder(config, files) as folder:
            status, out = Run(folder, "--json", *options)
            self.assertIn(status, (0, 1), out)
            report = json.loads(out)
            got = report["warnings"]
            listing = "%s:\n%s" % (name, "\n".join("%d: %s" % (w["line"], w["text"]) for w in got))
            self.assertEqual([w["line"] for w in got], [e[0] for e in expected], listing)
            for warning, (line, words, after) in zip(got, expected):
                for word in words:
                    self.assertIn(word, warning["text"], listing)
                self.assertEqual(warning["afterError"], after, listing)
            lines = config.count("\n") + (0 if config.endswith("\n") else 1) if config else 0
            for warning in got:
                self.assertTrue(1 <= warning["line"] <= lines, listing)

    def test_cases(self):
        for case in CASES:
            if Wanted(case[1]):
                self.Check(case)

    def test_icon_group_suggestion(self):
        # Within two edits the nearest group is named, on a tie the first in
        # korvane.exe's list (CHAR is one edit from CHART and from CHAT);
        # three edits are too many (HELP is three from GEAR).
        for name, suggestion in [("CHAR", "CHART"), ("HELP", None)]:
            with self.subTest(name), Folder(Block(name, N)) as folder:
                warnings = json.loads(Run(folder, "--json")[1])["warnings"]
                self.assertEqual([w["line"] for w in warnings], [2], warnings)
                text = warnings[0]["text"]
                self.assertIn('icon "%s" is not an icon group' % name, text)
                if suggestion:
                    self.assertIn("did you mean %s?" % suggestion, text)
                else:
                    self.assertNotIn("did you mean", text)

    def test_damaged_icon_files(self):
        # Each file twice: as an EXTRACT file, and as the application whose own
        # icon is taken; the panel shows the DEFAULT icon, after its message
        # for the application. A file of another name with the same bytes is
        # read as icons by the shell too, and checked the same way.
        for name, data, words in DAMAGED_ICONS:
            config = Block("EXTRACT icons\\bad.ico", N) + Block("EXTRACT", "icons\\bad.ico")
            files = [("icons/bad.ico", data), ("icons/bad.txt", data)]
            expected = [(2, 'EXTRACT file "ICONS\\BAD.ICO" holds no icon the panel can use: %s: the button shows '
                            "the DEFAULT icon" % words),
                        (8, '"ICONS\\BAD.ICO" (it holds no icon the panel can use: %s)' % words, "for button 2")]
            if name != "wrong type":     # a cursor directory under another name is the shell's to read
                config += Block("EXTRACT", "icons\\bad.txt")
                expected.append((13, '"ICONS\\BAD.TXT" (it holds no icon the panel can use: %s)' % words,
                                 "for button 3"))
            self.Check(("damaged icon file: " + name, "all", config, files, [], expected))

    def test_sound_icon_file_passes(self):
        sound = Icon(1, [(len(IMAGE), 22)], tail=IMAGE)
        # No word on its size either: the shell takes EXTRACT icons at its own size.
        self.Check(("a sound icon file", "all", Block("EXTRACT a.ico", N) + Block("EXTRACT", "A.ICO"),
                    [("a.ico", sound)], [], []))

    def test_one_mistake_each(self):
        for case in MISTAKES:
            if Wanted(case[1]):
                self.Check(case)

    def test_test_programs(self):
        # Every test program, sound and damaged, under both names a program
        # has: as the EXTRACT file and as the application whose own icon is
        # taken. Neither checker ends or hangs on one; each says the same
        # words of it, a damaged one's in the panel's own check's words.
        for name, passes, icon, words, data in TestPrograms():
            config, files, expected = "", [], []
            for n, extension in enumerate([".exe", ".dll"]):
                stem = "bin\\" + name[:-len(".exe")]
                config += Block("EXTRACT " + stem + extension, N) + Block("EXTRACT", stem + extension)
                files.append((stem.replace("\\", "/") + extension, data))
                expected += ProgramWarnings((stem + extension).upper(), 10 * n + 2, 2 * n + 2, passes, icon, words)
            with self.subTest(name), Folder(config, files) as folder:
                status, out = Run(folder, "--json")
                self.assertIn(status, (0, 1), out)
                got = [(w["line"], w["text"]) for w in json.loads(out)["warnings"]]
                self.assertEqual(got, expected)

    def test_application_icons_under_windows(self):
        if not checker.OnWindows() or not PE_WITH_ICONS:
            self.skipTest("needs the Windows checker and a program with icons")
        name, platform, config, files, options, expected = PE_CASE
        files = [("bin/with-icons.exe", PE_WITH_ICONS), ("bin/no-icons.exe", checker.CHECK)]
        self.Check((name, platform, config, files, options, expected))

    def test_warnings_never_change_the_exit_status(self):
        with Folder(Block("NOSUCH", "A.EXE")) as folder:
            self.assertEqual(Run(folder)[0], 0)
        with Folder(Block("NOSUCH", "A.EXE") + "oops\n") as folder:
            self.assertEqual(Run(folder)[0], 1)


    def test_host_names_what_it_cannot_examine(self):
        config = Block("EXTRACT C:\\Icons\\a.ico", "C:\\Tools\\a.exe") + Block("COMMAND", "nosuchtool.exe")
        with Folder(config) as folder:
            report = json.loads(Run(folder, "--json")[1])
            out = Readable(Run(folder)[1])
        if checker.OnWindows():
            self.assertEqual(report["notExamined"], "")
            self.assertNotIn("Not examined", out)
        else:
            self.assertIn("Not examined off Windows (absolute paths, bare names on the search path, the App Paths "
                          "registry): C:\\ICONS\\A.ICO, C:\\TOOLS\\A.EXE, NOSUCHTOOL.EXE\n", out)
            self.assertEqual(report["warnings"], [])


if __name__ == "__main__":
    args = checker.Arguments()
    if not args:
        sys.exit("usage: %s [--wine WINE-RUN] CHECK MAKE-TEST-PROGRAMS [PE-WITH-ICONS]" % sys.argv[0])
    MAKE_TEST_PROGRAMS = os.path.abspath(args[0])
    if len(args) > 1 and os.path.isfile(args[1]):
        PE_WITH_ICONS = os.path.abspath(args[1])
    unittest.main(argv=[sys.argv[0], "-v"])
