#!/usr/bin/env python3
"""lanterra-check --json on the reader's fixtures, compared with golden files
byte for byte, and the JSON report's shape.

    test_golden.py [--wine WINE-RUN] CHECK [CASE...]

A CASE is a golden file's name (golden/CASE.json), example-asked or shape;
without one, all run. The checker runs in the fixtures folder with relative
folder names, so that the paths in the messages are the same on every
platform. A golden file holds the report's fixed members, up to "message":
the members after it are not compared there, their names and order are
(shape).
"""
import glob
import json
import os
import sys
import unittest

import checker
from checker import Block, Call, Folder, Run

GOLDEN = os.path.join(os.path.dirname(os.path.abspath(__file__)), "golden")

# golden file: fixture folder, options, exit status
CASES = {
    "example": ("example", ["--no-wow64"], 0),
    "example-wow64": ("example", ["--wow64"], 0),
    "extract-forms": ("extract-forms", [], 0),
    "title-escapes": ("title-escapes", [], 0),
    "caption-cut": ("caption-cut", [], 0),
    "caption-50": ("caption-50", [], 1),
    "missing-caption": ("missing-caption", [], 1),
    "does-not-exist": ("does-not-exist", [], 1),
    "folder-as-file": ("folder-as-file", [], 1),
}


def AskedGolden():
    """Without an option the Windows checker asks the system, and its answer is
    that of the Windows it runs on (scripts/wine-run's prefix): the 64-bit
    entry is kept on 64-bit Windows and dropped on 32-bit Windows. The host
    checker assumes 64-bit Windows."""
    if checker.OnWindows() and os.environ.get("LANTERRA_WINDOWS") == "32-bit":
        return "example"
    return "example-wow64"


class GoldenJson(unittest.TestCase):
    def Compare(self, folder, options, golden, status):
        with open(os.path.join(GOLDEN, golden + ".json"), encoding="latin-1", newline="") as f:
            want = f.read()
        self.assertTrue(want.endswith("}\n"), golden)
        got, out, err = Call(["--json"] + options + [folder], checker.FIXTURES)
        self.assertEqual(got, status, err)
        fixed = want[:-2]
        self.assertEqual(out[:len(fixed)], fixed, "output differs from golden/%s.json" % golden)
        self.assertIn(out[len(fixed):len(fixed) + 1], ("}", ","), "the output goes on after the fixed members")
        self.assertTrue(out.endswith("}\n"), out)

    def test_the_cases_are_the_golden_files(self):
        names = {os.path.basename(p)[:-len(".json")] for p in glob.glob(os.path.join(GOLDEN, "*.json"))}
        self.assertEqual(names, set(CASES))


def GoldenCase(name):
    if name == "example-asked":
        return lambda self: self.Compare("example", [], AskedGolden(), 0)
    folder, options, status = CASES[name]
    return lambda self: self.Compare(folder, options, name, status)


for name in list(CASES) + ["example-asked"]:
    setattr(GoldenJson, "test_" + name, GoldenCase(name))


class Shape(unittest.TestCase):
    def test_json_keeps_its_shape(self):
        with Folder(Block("NOSUCH", "A.EXE")) as folder:
            report = json.loads(Run(folder, "--json")[1])
        self.assertEqual(list(report), ["windows", "windowTitle", "entryCount", "entries", "result", "message",
                                        "configFile", "hiddenOn32Bit", "nearMisses", "warnings", "layout",
                                        "notExamined", "path", "findingCounts", "status"])
        self.assertEqual(list(report["entries"][0]), ["iconName", "iconFile", "appPath", "parameters",
                                                      "buttonLabel", "appType", "button", "line"])
        self.assertEqual(list(report["warnings"][0]), ["line", "text", "afterError", "id", "severity"])
        self.assertEqual(list(report["findingCounts"]), ["error", "warning", "note"])
        with Folder("oops\n") as folder:
            report = json.loads(Run(folder, "--json")[1])
        self.assertEqual(list(report["message"]), ["caption", "text", "line"])


if __name__ == "__main__":
    # A single case also checks that every golden file is a case.
    names = []
    for case in checker.Arguments():
        if case == "shape":
            names.append("Shape")
        elif hasattr(GoldenJson, "test_" + case):
            names += ["GoldenJson.test_" + case, "GoldenJson.test_the_cases_are_the_golden_files"]
        else:
            sys.exit("test_golden.py: no case %s" % case)
    unittest.main(argv=[sys.argv[0], "-v"] + names)
