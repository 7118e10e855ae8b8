#!/usr/bin/env python3
"""lanterra-check as the gate of a roll-out: the slips that reach a shop's
tills and the files that must pass, each written to a file of its own name,
through every form of report (text, JSON, SARIF checked by Microsoft's SARIF
validator, GitHub annotations) with its exit status, with and without
--strict; several files in one call; and the guide's table of finding
identifiers against the checker's own.

    test_gate.py CHECK                          the host checker
    test_gate.py --wine WINE-RUN CHECK.EXE      the Windows checker under Wine
"""
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
import unittest

import checker
from checker import Block, Call, N, Readable

VALIDATOR = os.path.join(checker.SOURCE, "scripts", "sarif-validate")
GUIDE = os.path.join(checker.SOURCE, "docs", "configuration.md")
PASSED, ERROR, FINDINGS = 0, 1, 3

TILL_BLOCKS = (Block("COMMAND", N, caption="Notes") + Block("CALCULATOR", N, "NO PARAMETERS", "Sums")).replace(
    "\n", "\r\n")
TILL = 'WINLABEL "Quillarn Till"\r\n\r\n' + TILL_BLOCKS


def Utf16(text, encoding, mark=True):
    return ("\ufeff" if mark else "").encode(encoding) + text.encode(encoding)


# name, the file's bytes, exit status, with --strict, the findings: (line,
# identifier, severity, words...; AFTER among them: after the panel's first
# error), and the panel's error as (line, reason) or None.
AFTER = object()
SLIPS = [
    ("a clean till panel", TILL, PASSED, PASSED, [], None),
    ("only what shows: a caption word cut at its edge", Block("COMMAND", N, caption="WWWWWWWlll"), PASSED, PASSED,
     [(5, "caption-word-cut", "note", "is cut at its edge")], None),
    ("only what shows: a blank after the program", Block("COMMAND", N + " "), PASSED, PASSED,
     [(3, "application-trailing-blank", "note", "the shell may drop it")], None),
    ("a title of 41 bytes", 'WINLABEL "%s"\n' % ("x" * 41) + Block("COMMAND", N), ERROR, ERROR,
     [(1, "title-too-long", "error", "is 41 bytes; a label holds at most 30")], (1, "WINLABEL too long")),
    ("an empty title", 'WINLABEL ""\n' + Block("COMMAND", N), ERROR, ERROR,
     [(1, "title-format", "error", "the title's label is empty", "1 to 30 bytes")], (1, "WINLABEL format incorrect")),
    ("a comment written with #", "# Till panel for all 40 shops\n" + Block("COMMAND", N), ERROR, ERROR,
     [(1, "comment-not-semicolon", "error", "comments begin with ';'")], (1, "No comment line")),
    ("winlabel in lower case", 'winlabel "Till"\n' + Block("COMMAND", N), ERROR, ERROR,
     [(1, "title-malformed", "error", "WINLABEL in capitals")], (1, "No comment line")),
    ("saved by Notepad as UTF-8 with a byte-order mark", ("\ufeff" + TILL_BLOCKS).encode("utf-8"), ERROR, ERROR,
     [(1, "byte-order-mark", "error", "UTF-8 byte-order mark", "save the file as ANSI")], (1, "No comment line")),
    ("saved by Notepad as Unicode (UTF-16, little-endian, with a mark)", Utf16(TILL, "utf-16-le"), ERROR, ERROR,
     [(1, "encoding-utf16", "error", "saved as Unicode (UTF-16, little-endian, with a byte-order mark)",
       "save the file as ANSI")], (1, "No comment line")),
    ("saved as UTF-16 big-endian with a mark", Utf16(TILL, "utf-16-be"), ERROR, ERROR,
     [(1, "encoding-utf16", "error", "big-endian, with a byte-order mark")], (1, "No comment line")),
    # The panel reads this one without a word, and shows no button.
    ("saved as UTF-16 without a mark", Utf16(Block("COMMAND", N), "utf-16-le", mark=False), ERROR, ERROR,
     [(1, "encoding-utf16", "error", "little-endian, without a byte-order mark")], None),
    ("options on the application line", Block("CONSOLE", "C:\\Windows\\System32\\cmd.exe /k echo hi"), PASSED,
     FINDINGS, [(3, "application-options", "warning", "the button starts nothing")], None),
    ("a width word after a .cmd", Block("COMMAND", "C:\\Tools\\start-cad.cmd 64BIT"), PASSED, FINDINGS,
     [(3, "application-width-misplaced", "warning", "stays part of the path")], None),
    ("accents in a file saved as UTF-8", (Block("COMMAND", N, caption="Caf\u00e9") + Block(
        "COMMAND", N, "--user=Ren\u00e9e", "Caisse")).encode("utf-8"), PASSED, FINDINGS,
     [(5, "accented-letters", "warning", "saved as UTF-8", "2 fields", 'line 5: the caption line keeps "Caf"',
       'line 9: the parameters line keeps "--user=Ren"', "saving it as ANSI does not change that")], None),
    ("a block whose comment line was left out",
     Block("COMMAND", N) + "CALCULATOR\n%s\n\nSums\n" % N + Block("COMMAND", N), ERROR, ERROR,
     [(6, "block-without-comment-line", "error", "entry block without its comment line", "add one above")],
     (6, "No comment line")),
    ("a long title among the mistakes after the first error",
     "# Till\nWINLABEL \"%s\"\n" % ("y" * 35) + Block("NOSUCH", N), ERROR, ERROR,
     [(1, "comment-not-semicolon", "error"), (2, "error-after-first", "error", "WINLABEL too long", AFTER),
      (2, "title-too-long", "error", "is 35 bytes", AFTER), (4, "icon-not-a-group", "note", AFTER)],
     (1, "No comment line")),
    ("37 buttons: Exit and About below a 1366 x 768 screen", "".join(Block("COMMAND", N) for _ in range(37)),
     PASSED, FINDINGS, [(151, "screen-too-tall", "warning", "Exit and About fall off the screen")], None),
]


def FileName(index, name):
    return "%02d-%s.cfg" % (index, re.sub(r"[^a-z0-9]+", "-", name.lower()).strip("-")[:40])


def Expected(slip):
    """The findings of a slip as (line, id, severity, words, after)."""
    return [(f[0], f[1], f[2], [w for w in f[3:] if w is not AFTER], AFTER in f[3:]) for f in slip[4]]


class Gate(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.folder = tempfile.mkdtemp(prefix="lanterra-gate-")
        os.makedirs(os.path.join(cls.folder, "stores"))
        cls.names = []
        for index, slip in enumerate(SLIPS):
            name = os.path.join("stores", FileName(index, slip[0]))
            data = slip[1] if isinstance(slip[1], bytes) else slip[1].encode("latin-1")
            with open(os.path.join(cls.folder, name), "wb") as f:
                f.write(data)
            cls.names.append(name)

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.folder, ignore_errors=True)

    def Run(self, *args):
        return Call(list(args), self.folder)

    def test_each_slip_in_text_json_and_annotations(self):
        for slip, name in zip(SLIPS, self.names):
            title, _, status, strict, _, panel = slip
            expected = Expected(slip)
            with self.subTest(title):
                got, out, err = self.Run(name)
                out = Readable(out)
                self.assertEqual(got, status, out)
                for line, id, severity, words, after in expected:
                    found = re.search(r"\n  line %d: %s: (.*) \[%s\]\n" % (line, severity, re.escape(id)), out)
                    self.assertTrue(found, "%s %s not in\n%s" % (line, id, out))
                    for word in words:
                        self.assertIn(word, found.group(1))
                self.assertEqual(self.Run("--strict", name)[0], strict)
                # JSON: the findings exactly, with their identifiers and severities.
                got, out, err = self.Run("--json", name)
                report = json.loads(out)
                self.assertEqual((got, report["status"], report["path"]), (status, status, name))
                listing = "\n".join("%(line)d %(id)s %(severity)s: %(text)s" % w for w in report["warnings"])
                self.assertEqual([(w["line"], w["id"], w["severity"], w["afterError"]) for w in report["warnings"]],
                                 [(e[0], e[1], e[2], e[4]) for e in expected], listing)
                for warning, (_, _, _, words, _) in zip(report["warnings"], expected):
                    for word in words:
                        self.assertIn(word, warning["text"], listing)
                message = report["message"]
                self.assertEqual((message["line"], message["caption"]) if message else None,
                                 (panel[0], "Lanterra Error: " + panel[1]) if panel else None)
                # GitHub annotations: one command for the panel's error, one for each finding.
                got, out, err = self.Run("--format", "github", name)
                self.assertEqual(got, status)
                want = ([("error", panel[0], "panel-error")] if panel else []) + [
                    ({"note": "notice"}.get(e[2], e[2]), e[0], e[1]) for e in expected]
                commands = re.findall(r"^::(\w+) file=([^,]*),line=(\d+),title=lanterra-check ([\w-]+)::.+$", out,
                                      re.M)
                self.assertEqual(len(commands), len(out.splitlines()), out)
                self.assertEqual([(c[0], int(c[2]), c[3]) for c in commands], want, out)
                self.assertEqual({c[1] for c in commands} or {name.replace("\\", "/")}, {name.replace("\\", "/")})

    def test_fail_on_note_fails_what_only_shows(self):
        for index in (1, 2):
            with self.subTest(SLIPS[index][0]):
                self.assertEqual(self.Run("--fail-on", "note", self.names[index])[0], FINDINGS)
                self.assertEqual(self.Run("--fail-on", "error", self.names[index])[0], PASSED)
        # A file the panel cannot read fails at every level.
        self.assertEqual(self.Run("--fail-on", "error", self.names[10])[0], ERROR)

    def test_several_files_in_one_call(self):
        # Each file reported in its form, the exit status the worst of them.
        got, out, err = self.Run("--json", *self.names)
        reports = [json.loads(line) for line in out.splitlines()]
        self.assertEqual(got, ERROR)
        self.assertEqual([r["path"] for r in reports], self.names)
        self.assertEqual([r["status"] for r in reports], [slip[2] for slip in SLIPS])
        passing = [name for slip, name in zip(SLIPS, self.names) if slip[2] == PASSED]
        self.assertEqual(self.Run("--strict", *passing)[0], FINDINGS)
        clean = [name for slip, name in zip(SLIPS, self.names) if slip[3] == PASSED]
        got, out, err = self.Run("--strict", *clean)
        self.assertEqual(got, PASSED, out)
        self.assertTrue(Readable(out).endswith("\nFiles: 3 checked: 0 with an error, 0 with findings at or above "
                                               "warning; exit status 0\n"), out[-300:])

    def test_sarif_log_of_every_file_passes_the_validator(self):
        got, out, err = self.Run("--format", "sarif", "--strict", *self.names)
        self.assertEqual(got, ERROR, err)
        log = json.loads(out)
        path = os.path.join(self.folder, "gate.sarif")
        with open(path, "w") as f:
            f.write(out)
        done = subprocess.run([VALIDATOR, path], stdout=subprocess.PIPE, stderr=subprocess.STDOUT, timeout=300)
        report = done.stdout.decode("utf-8", "replace")
        self.assertEqual(done.returncode, 0, report)
        self.assertNotRegex(report, r"(?m): (error|warning) [A-Z]+\d+:", report)
        run = log["runs"][0]
        rules = run["tool"]["driver"]["rules"]
        self.assertEqual(len({r["id"] for r in rules}), len(rules))
        for rule in rules:
            self.assertTrue(rule["shortDescription"]["text"] and rule["help"]["text"], rule)
        # Each file's results: its rules, levels and lines, the panel's error first.
        results = {}
        for result in run["results"]:
            self.assertEqual(rules[result["ruleIndex"]]["id"], result["ruleId"])
            location = result["locations"][0]["physicalLocation"]
            results.setdefault(location["artifactLocation"]["uri"], []).append(
                (result["ruleId"], result["level"], location["region"]["startLine"]))
        for slip, name in zip(SLIPS, self.names):
            want = ([("panel-error", "error", slip[5][0])] if slip[5] else []) + [
                (e[1], e[2], e[0]) for e in Expected(slip)]
            self.assertEqual(results.get(name.replace("\\", "/"), []), want, slip[0])
        self.assertEqual(run["invocations"][0]["exitCode"], ERROR)

    def test_the_guide_lists_every_identifier_with_its_severity(self):
        # The checker's rules (its SARIF log names them all) against the
        # guide's table: the same identifiers, in the same order, with the
        # same severities.
        out = self.Run("--format", "sarif", self.names[0])[1]
        rules = [(r["id"], r["defaultConfiguration"]["level"]) for r in json.loads(out)["runs"][0]["tool"]["driver"]
                 ["rules"]]
        with open(GUIDE, encoding="utf-8") as f:
            guide = f.read()
        table = re.findall(r"^\| `([a-z0-9-]+)` \| (error|warning|note) \|", guide, re.M)
        self.assertEqual(table, rules)


if __name__ == "__main__":
    unittest.main(argv=[sys.argv[0], "-v"] + checker.Arguments())
