#!/usr/bin/env python3
"""lanterra-update as a deployment script on a PC meets it, under Wine, in the
project's test prefix, on a panel folder unpacked as from the zip
(korvane.exe and its lanterra.cfg):

1. a new file in which the panel would report an error (a comment written
   with #, a title of 41 bytes, a file that is not there) is refused with the
   panel's message and its line, exit status 1, and the panel's folder keeps
   every byte and no file more;
2. a file the panel reads is put in place (0), the previous lanterra.cfg kept
   as lanterra.bak, lanterra-check's findings printed with their severities;
   the same file again changes nothing (5); with --strict, a file with a
   finding of severity warning (options on the application line, a program
   that is not there) is refused (6) and the folder keeps every byte, a file
   with notes only is put in place;
3. the command line, the folder and the writing: usage errors (2), a folder
   without korvane.exe and a program that is neither beside the panel nor
   finds an installed one (3), its own folder when it lies beside the panel
   (0), and a lanterra.cfg held open by another program, sharing nothing or
   (as the panel reading it) not its deletion (4, left as it was);
4. the panel started again and again while the two configurations replace
   each other without pause never shows a message box and always shows one
   of the two whole: its title and its number of buttons (update_probe.exe).

The installed case (the folder found through Windows Installer) is tested
with the MSI (test_msi.py).

    test_update.py LANTERRA_UPDATE.EXE KORVANE.EXE UPDATE_PROBE.EXE [TEST...]
"""
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

TOP = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import configurations                   # noqa: E402  (the deployer's files)
WINE_RUN = os.path.join(TOP, "scripts", "wine-run")
WAIT = 120                              # seconds; reached only when something hangs
REPLACED, REFUSED, USAGE, NO_FOLDER, NOT_WRITTEN, UNCHANGED, STRICT_REFUSED = 0, 1, 2, 3, 4, 5, 6
SERIES_RUNS = 40

OLD = configurations.FRONT_DESK
# Read without an error, but its last line has no line end: the panel never reads it.
NEW = configurations.BACK_OFFICE + b"; never read"
BROKEN = dict(configurations.BROKEN, **{
    "a file that is not there": (None, ['"Lanterra Error: No config file"',
                                        "Could not find the Lanterra configuration file"])})


def Capture(command, timeout=WAIT):
    """Runs command: its exit status, standard output and standard error. The
    output goes through files: a Wine session that the command brings up may
    hold a pipe open long after the command has ended."""
    with tempfile.TemporaryFile() as out, tempfile.TemporaryFile() as err:
        rc = subprocess.run(command, stdin=subprocess.DEVNULL, stdout=out, stderr=err, timeout=timeout).returncode
        out.seek(0)
        err.seek(0)
        return rc, out.read().decode("latin-1"), err.read().decode("latin-1")


def Windows(path):
    return "Z:" + os.path.abspath(path).replace("/", "\\")


def Read(path):
    with open(path, "rb") as f:
        return f.read()


def Write(path, data):
    with open(path, "wb") as f:
        f.write(data)


def Contents(folder):
    """Every file of the folder with its bytes."""
    return {name: Read(os.path.join(folder, name)) for name in sorted(os.listdir(folder))}


def Series(title, count, filler):
    """A configuration of count entries with long lines, its title read
    before its last entry: a part of it shows another title or none, and
    another number of buttons."""
    lines = []
    for n in range(1, count + 1):
        if n == count:
            lines.append('WINLABEL "%s"' % title)
        lines += ["; entry %d %s" % (n, "-" * 250), "NOTEPAD", r"C:\WINDOWS\NOTEPAD.EXE", filler * 280,
                  "Button %d" % n]
    return ("\r\n".join(lines) + "\r\n").encode("ascii")


class Update(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.update, cls.panel, cls.probe = sys.argv[1:4]
        cls.work = tempfile.mkdtemp(prefix="lanterra-update-")

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.work, ignore_errors=True)

    def Folder(self, name, config=OLD, beside=False):
        """A panel folder as unpacked from the zip; lanterra-update.exe in it
        when beside."""
        folder = os.path.join(self.work, name)
        os.makedirs(folder)
        shutil.copyfile(self.panel, os.path.join(folder, "korvane.exe"))
        if config is not None:
            Write(os.path.join(folder, "lanterra.cfg"), config)
        if beside:
            shutil.copyfile(self.update, os.path.join(folder, "lanterra-update.exe"))
        return folder

    def NewFile(self, name, data):
        path = os.path.join(self.work, name)
        Write(path, data)
        return path

    def Run(self, *args, program=None):
        return Capture([WINE_RUN, program or self.update] + list(args))

    def test_1_refused_file_leaves_the_folder_as_it_was(self):
        for what, (data, words) in BROKEN.items():
            with self.subTest(what):
                folder = self.Folder("refused-%d" % len(os.listdir(self.work)))
                before = Contents(folder)
                new = self.NewFile("broken.cfg", data) if data else os.path.join(self.work, "missing.cfg")
                rc, out, err = self.Run("--folder", Windows(folder), Windows(new))
                self.assertEqual(rc, REFUSED, out + err)
                self.assertIn("refused %s" % Windows(new), err)
                for word in words:
                    self.assertIn(word, err)
                self.assertIn("%s\\lanterra.cfg was left as it was." % Windows(folder), err)
                self.assertEqual(Contents(folder), before)

    def test_2_accepted_file_replaces_and_keeps_the_previous(self):
        folder = self.Folder("accepted")
        new = self.NewFile("new.cfg", NEW)
        rc, out, err = self.Run("--folder", Windows(folder), Windows(new))
        self.assertEqual(rc, REPLACED, out + err)
        self.assertEqual(Contents(folder), {"korvane.exe": Read(self.panel), "lanterra.bak": OLD, "lanterra.cfg": NEW})
        self.assertIn("note: %s line 8: entry header at the end of the file has no line end: it opens no entry"
                      % Windows(new), out)
        self.assertIn('now holds %s: 1 button, window title "Back Office - Quillarn (TM) Lanterra"' % Windows(new), out)
        # The same file again: nothing to do, the backup stays the previous file.
        rc, out, err = self.Run("--folder", Windows(folder), Windows(new))
        self.assertEqual(rc, UNCHANGED, out + err)
        self.assertEqual(Contents(folder), {"korvane.exe": Read(self.panel), "lanterra.bak": OLD, "lanterra.cfg": NEW})

    def test_2_strict_refuses_what_a_deployment_should_not_pass(self):
        slip = configurations.BACK_OFFICE.replace(b"CMD.EXE\r\n", b"CMD.EXE /K ECHO HI\r\n")
        self.assertNotEqual(slip, configurations.BACK_OFFICE)
        folder = self.Folder("strict")
        before = Contents(folder)
        new = self.NewFile("strict.cfg", slip)
        rc, out, err = self.Run("--strict", "--folder", Windows(folder), Windows(new))
        self.assertEqual(rc, STRICT_REFUSED, out + err)
        self.assertIn("warning: %s line 5: options belong on the parameters line" % Windows(new), out)
        self.assertIn("refused %s under --strict: 1 finding of severity warning or error (above). %s\\lanterra.cfg "
                      "was left as it was." % (Windows(new), Windows(folder)), err)
        self.assertEqual(Contents(folder), before)
        # Without --strict the same file goes in, its finding printed; notes
        # alone never stop --strict.
        rc, out, err = self.Run("--folder", Windows(folder), Windows(new))
        self.assertEqual(rc, REPLACED, out + err)
        self.assertIn("warning: %s line 5: options belong" % Windows(new), out)
        rc, out, err = self.Run("--strict", "--folder", Windows(folder), Windows(self.NewFile("notes.cfg", NEW)))
        self.assertEqual(rc, REPLACED, out + err)
        self.assertEqual(Read(os.path.join(folder, "lanterra.cfg")), NEW)

    def test_3_command_line_folder_and_writing(self):
        new = self.NewFile("three.cfg", NEW)
        empty = os.path.join(self.work, "no-panel")
        os.makedirs(empty)
        alone = os.path.join(empty, "lanterra-update.exe")
        shutil.copyfile(self.update, alone)
        beside = self.Folder("beside", beside=True)
        cases = [
            ("no file", [], None, USAGE, "usage: lanterra-update"),
            ("an unknown option", ["--force", Windows(new)], None, USAGE, "usage: lanterra-update"),
            ("--strict twice", ["--strict", "--strict", Windows(new)], None, USAGE, "usage: lanterra-update"),
            ("two files", [Windows(new), Windows(new)], None, USAGE, "usage: lanterra-update"),
            ("--folder without its folder", [Windows(new), "--folder"], None, USAGE, "usage: lanterra-update"),
            ("a folder without korvane.exe", ["--folder", Windows(empty), Windows(new)], None, NO_FOLDER,
             "the folder %s holds no korvane.exe" % Windows(empty)),
            ("neither beside the panel nor installed", [Windows(new)], alone, NO_FOLDER, "give the panel's folder"),
            ("beside the panel", [Windows(new)], os.path.join(beside, "lanterra-update.exe"), REPLACED,
             "the panel's folder: %s (the folder of lanterra-update.exe)" % Windows(beside)),
        ]
        for what, args, program, status, words in cases:
            with self.subTest(what):
                rc, out, err = self.Run(*args, program=program)
                self.assertEqual(rc, status, out + err)
                self.assertIn(words, out + err)
        self.assertEqual(Read(os.path.join(beside, "lanterra.cfg")), NEW)
        self.assertEqual(os.listdir(empty), ["lanterra-update.exe"])
        # lanterra.cfg held open by another program: not replaced, left whole.
        for sharing in ("none", "read"):
            with self.subTest("lanterra.cfg held open, sharing " + sharing):
                folder = self.Folder("held-" + sharing)
                before = Contents(folder)
                holder = subprocess.Popen([WINE_RUN, self.probe, "hold", sharing,
                                           Windows(os.path.join(folder, "lanterra.cfg"))],
                                          stdin=subprocess.PIPE, stdout=subprocess.PIPE)
                try:
                    self.assertEqual(holder.stdout.readline().strip(), b"held")
                    rc, out, err = self.Run("--folder", Windows(folder), Windows(new))
                finally:
                    holder.stdin.close()            # the end of its input lets the file go
                    holder.wait(timeout=WAIT)
                    holder.stdout.close()
                self.assertEqual(rc, NOT_WRITTEN, out + err)
                self.assertRegex(err, r"could not .* \(Windows error \d+: .*\); %s was left as it was\." %
                                 (Windows(folder) + "\\lanterra.cfg").replace("\\", "\\\\"))
                self.assertEqual(Contents(folder), dict(before, **({"lanterra.bak": OLD} if sharing == "read" else {})))

    def test_4_panel_started_during_replacements_reads_one_file_whole(self):
        first, second = Series("Series A", 50, "a"), Series("Series B", 40, "b")
        folder = self.Folder("series", config=second)
        one, other = self.NewFile("series-a.cfg", first), self.NewFile("series-b.cfg", second)
        rc, out, _ = Capture([WINE_RUN, self.probe, "series", str(SERIES_RUNS), Windows(folder) + "\\korvane.exe",
                              Windows(self.update), Windows(one), Windows(other)], timeout=WAIT * 5)
        out = out.replace("\r\n", "\n")
        self.assertEqual(rc, 0, out)
        runs = [line for line in out.splitlines() if line.startswith("run ")]
        self.assertEqual(len(runs), SERIES_RUNS, out)
        whole = {"Series A - Quillarn (TM) Lanterra buttons 50", "Series B - Quillarn (TM) Lanterra buttons 40"}
        seen = set()
        for line in runs:
            kind, shown = line.split(" ", 3)[2:]
            self.assertEqual(kind, "window", line)
            self.assertIn(shown, whole, line)
            seen.add(shown)
        self.assertEqual(seen, whole, "both configurations came to the panel")
        self.assertNotIn("update status", out, "every update replaced the file")


if __name__ == "__main__":
    if len(sys.argv) < 4 or not all(os.path.isfile(p) for p in sys.argv[1:4]):
        sys.exit("usage: test_update.py LANTERRA_UPDATE.EXE KORVANE.EXE UPDATE_PROBE.EXE [TEST...] (one is missing)")
    if not os.environ.get("DISPLAY"):
        sys.exit("test_update: no DISPLAY; run under xvfb-run as `make test` does")
    unittest.main(argv=sys.argv[:1] + ["-v"] + sys.argv[4:])
