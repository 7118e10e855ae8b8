#!/usr/bin/env python3
"""The grid and the window size lanterra-check reports: the layout the panel
gives the entries it shows.

    test_layout.py CHECK                        the host checker
    test_layout.py --wine WINE-RUN CHECK.EXE    the Windows checker under Wine
"""
import json
import sys
import unittest

import checker
from checker import Block, Folder, Run


class Layout(unittest.TestCase):
    def test_layout_follows_the_entries_the_panel_shows(self):
        # entries, options, columns, rows, width, height
        table = [
            ("", [], 2, 2, 230, 313),
            (Block("COMMAND", "A.EXE") * 7, ["--cysize", "22"], 3, 3, 330, 427),
            (Block("COMMAND", "A.EXE") * 12, [], 3, 4, 330, 533),
            (Block("COMMAND", "A.EXE") * 30, ["--cysize", "1"], 6, 5, 630, 626),
            (Block("COMMAND", "A.EXE") * 51, [], 8, 8, 830, 973),
            (Block("COMMAND", "A.EXE 64BIT") + Block("COMMAND", "B.EXE") * 4, ["--no-wow64"], 2, 2, 230, 313),
            (Block("COMMAND", "A.EXE 64BIT") + Block("COMMAND", "B.EXE") * 4, ["--wow64"], 3, 3, 330, 423),
            (Block("COMMAND", "A.EXE") * 3 + "; cut short\nCOMMAND\n", [], 2, 2, 230, 313),
        ]
        for config, options, columns, rows, width, height in table:
            with self.subTest(options=options, size=len(config)), Folder(config) as folder:
                status, out = Run(folder, "--json", *options)
                report = json.loads(out)
                self.assertEqual(report["layout"], {"columns": columns, "rows": rows,
                                                    "width": width, "height": height})


if __name__ == "__main__":
    checker.Arguments()
    unittest.main(argv=[sys.argv[0], "-v"])
