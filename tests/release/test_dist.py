#!/usr/bin/env python3
"""The release as scripts/make-dist makes it (dist/: the zip, the MSI and
SHA256SUMS), checked as an administrator would find it:

- two runs give the same bytes for the zip and for the MSI, and SHA256SUMS
  lists both with their digests;
- the zip holds one folder lanterra-VERSION/ with exactly the package's
  files: the product's korvane.exe and lanterra-check.exe (32-bit), the
  sample, README.txt, LICENSE.txt (the licence of the sources), CHANGES.txt,
  the guide as text (ASCII, 78 columns, no markdown left) and as one page
  (nothing outside it, every icon picture inside); text files end their
  lines with CR LF; every file is dated from the last commit (or from
  SOURCE_DATE_EPOCH when it is set), in the zip and in the MSI alike;
- every application and icon file of the sample is a program of a current
  Windows 10/11, named by a path that such a PC resolves;
- the MSI holds the same files with the same dates, and the rows that make
  the configuration survive (NeverOverwrite, Permanent, LANTERRA_CFG);
- with a throwaway certificate made by openssl, the signed release's
  korvane.exe and lanterra-check.exe (in the zip and in the MSI) and the MSI
  itself pass `osslsigncode verify` against that certificate;
- unpacked, the checker reports the sample and the panel opens with it and
  ends on Exit (under Wine; where 32-bit code cannot run, the x64 twins of
  the two programs are run in the unpacked folder).

    test_dist.py HOST_LANTERRA_CHECK
"""
import base64
import hashlib
import html.parser
import json
import os
import re
import shutil
import struct
import subprocess
import sys
import tempfile
import time
import unittest
import zipfile

TOP = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
sys.path.insert(0, os.path.join(TOP, "tools", "msi"))
import msi_summary                      # noqa: E402
sys.path.insert(0, os.path.join(TOP, "scripts"))
import answer_boxes                     # noqa: E402  (the scripts' helper for the panel's windows)
import version_header                   # noqa: E402
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import signing_key                      # noqa: E402  (tests/release: a throwaway certificate)

WIN32 = os.path.join(TOP, "build", "win32")
TEXTS = ["CHANGES.txt", "LICENSE.txt", "README.txt", "configuration.html", "configuration.txt", "deployment.html",
         "deployment.txt", "lanterra.cfg"]
NAMES = sorted(TEXTS + ["korvane.exe", "lanterra-check.exe", "lanterra-editor.html", "lanterra-update.exe"])
# Every message the panel can show must be explained in the guide.
MESSAGES = ["Could not find the Lanterra configuration file", "Comment line expected",
            "WINLABEL format incorrect", "WINLABEL too long", "Icon name not found",
            "Application path not found", "Paramters not found", "Button label not found",
            "Failed to extract an icon for button", "The application could not be launched.",
            "Could not open the Korvane help file"]
# Programs that every current Windows 10 and 11 has, in System32 and (for the
# 32-bit panel on 64-bit Windows) SysWOW64, or in the Windows folder itself.
WINDOWS_PROGRAMS = {
    r"C:\WINDOWS\NOTEPAD.EXE", r"C:\WINDOWS\REGEDIT.EXE", r"C:\WINDOWS\EXPLORER.EXE",
    r"C:\WINDOWS\SYSTEM32\NOTEPAD.EXE", r"C:\WINDOWS\SYSTEM32\CMD.EXE", r"C:\WINDOWS\SYSTEM32\TASKMGR.EXE",
    r"C:\WINDOWS\SYSTEM32\CONTROL.EXE", r"C:\WINDOWS\SYSTEM32\WINVER.EXE", r"C:\WINDOWS\SYSTEM32\SHELL32.DLL",
}

HEADER = version_header.Read(TOP)
VERSION = HEADER["VERSION"]
FOLDER = "lanterra-%s/" % VERSION


def Read(path):
    with open(path, "rb") as f:
        return f.read()


def MakeDist(out, **env):
    done = subprocess.run([os.path.join(TOP, "scripts", "make-dist"), out], env=dict(os.environ, **env),
                          stdout=subprocess.PIPE, stderr=subprocess.PIPE)
    if done.returncode != 0:
        raise AssertionError("make-dist failed: " + done.stderr.decode(errors="replace"))
    return done.stdout.decode()


def LastCommit():
    if os.environ.get("SOURCE_DATE_EPOCH"):
        return int(os.environ["SOURCE_DATE_EPOCH"])
    done = subprocess.run(["git", "-C", TOP, "log", "-1", "--format=%ct"], stdout=subprocess.PIPE, check=True)
    return int(done.stdout.decode().strip())


def DosDateTime(epoch):
    t = time.gmtime(epoch)
    return t[:5] + (t[5] // 2 * 2,)


def Msi(msi, table):
    done = subprocess.run(["msiinfo", "export", msi, table], stdout=subprocess.PIPE, check=True)
    rows = [line.split("\t") for line in done.stdout.decode().replace("\r\n", "\n").splitlines()]
    return [dict(zip(rows[0], row)) for row in rows[3:]]


def CabinetDates(cab):
    """Name and DOS date and time of every file of a cabinet."""
    files, first = struct.unpack_from("<HI", cab, 28)[0], struct.unpack_from("<I", cab, 16)[0]
    entries, at = [], first
    for _ in range(files):
        size, offset, folder, date, clock, attributes = struct.unpack_from("<IIHHHH", cab, at)
        end = cab.index(b"\0", at + 16)
        name = cab[at + 16:end].decode("latin-1")
        entries.append((name, (1980 + (date >> 9), (date >> 5) & 15, date & 31,
                               clock >> 11, (clock >> 5) & 63, (clock & 31) * 2)))
        at = end + 1
    return entries


class Page(html.parser.HTMLParser):
    """The references of a page and the pictures of its table rows."""

    def __init__(self):
        super().__init__()
        self.references, self.rows, self.row = [], [], None

    def handle_starttag(self, tag, attrs):
        attrs = dict(attrs)
        for key in ("src", "href"):
            if key in attrs:
                self.references.append((tag, key, attrs[key]))
        if tag == "tr":
            self.row = {"text": "", "pictures": []}
            self.rows.append(self.row)
        if tag == "img" and self.row is not None:
            self.row["pictures"].append(attrs.get("src", ""))
        if tag in ("link", "script", "iframe", "object"):
            self.references.append((tag, "", ""))

    def handle_data(self, data):
        if self.row is not None:
            self.row["text"] += data + " "


class Package(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.work = tempfile.mkdtemp(prefix="lanterra-dist-")
        cls.printed = [MakeDist(os.path.join(cls.work, run)) for run in ("a", "b")]
        cls.zips = [os.path.join(cls.work, run, "lanterra-%s-win32.zip" % VERSION) for run in ("a", "b")]
        cls.msis = [os.path.join(cls.work, run, "lanterra-%s.msi" % VERSION) for run in ("a", "b")]
        with zipfile.ZipFile(cls.zips[0]) as package:
            cls.infos = package.infolist()
            cls.data = {i.filename[len(FOLDER):]: package.read(i) for i in cls.infos}

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.work, ignore_errors=True)

    def test_two_runs_give_the_same_bytes_and_their_sha256(self):
        for first, second in (self.zips, self.msis):
            self.assertEqual(Read(first), Read(second), os.path.basename(first))
        digests = {os.path.basename(p): hashlib.sha256(Read(p)).hexdigest() for p in (self.zips[0], self.msis[0])}
        listed = Read(os.path.join(self.work, "a", "SHA256SUMS")).decode()
        self.assertEqual(listed, "".join("%s  %s\n" % (digests[n], n) for n in sorted(digests)))
        for printed, run in zip(self.printed, ("a", "b")):
            for name, digest in digests.items():
                self.assertRegex(printed, r"(?m)^%s  \S*%s/%s$" % (digest, run, re.escape(name)))

    def test_contents_line_ends_and_dates(self):
        self.assertEqual([i.filename for i in self.infos], [FOLDER + n for n in NAMES])
        moment = DosDateTime(LastCommit())
        for info in self.infos:
            self.assertEqual(info.date_time, moment, info.filename)
            self.assertEqual((info.create_system, info.external_attr, info.extra), (0, 0x20, b""), info.filename)
        for name in ("korvane.exe", "lanterra-check.exe"):
            self.assertEqual(self.data[name], Read(os.path.join(WIN32, name)), name)
            # The 32-bit product, not the x64 twin: PE machine i386.
            offset = int.from_bytes(self.data[name][0x3C:0x40], "little")
            self.assertEqual(self.data[name][offset + 4:offset + 6], b"\x4c\x01", name)
        for name in TEXTS:
            text = self.data[name]
            self.assertTrue(text.endswith(b"\r\n"), name)
            self.assertNotRegex(text, rb"[^\r]\n|\r[^\n]", "%s: every line ends with CR LF" % name)
        self.assertEqual(self.data["LICENSE.txt"], Read(os.path.join(TOP, "LICENSE")).replace(b"\n", b"\r\n"))
        self.assertIn(b"Permission is hereby granted, free of charge", self.data["LICENSE.txt"])
        self.assertEqual(self.data["lanterra.cfg"],
                         Read(os.path.join(TOP, "release", "lanterra.cfg")).replace(b"\n", b"\r\n"))

    def test_source_date_epoch_dates_every_file(self):
        moment = 1700000000                       # 2023-11-14 22:13:20 UTC
        out = os.path.join(self.work, "dated")
        MakeDist(out, SOURCE_DATE_EPOCH=str(moment))
        with zipfile.ZipFile(os.path.join(out, "lanterra-%s-win32.zip" % VERSION)) as package:
            self.assertEqual({i.date_time for i in package.infolist()}, {(2023, 11, 14, 22, 13, 20)})
        cab = subprocess.run(["msiinfo", "extract", os.path.join(out, "lanterra-%s.msi" % VERSION), "lanterra.cab"],
                             stdout=subprocess.PIPE, check=True).stdout
        self.assertEqual({date for _, date in CabinetDates(cab)}, {(2023, 11, 14, 22, 13, 20)})

    def test_readme_and_changes(self):
        readme = self.data["README.txt"].decode("ascii")
        for words in ("Version %s." % VERSION, "Quick start", "lanterra-check.exe", "Where the configuration lives",
                      "msiexec /i lanterra-%s.msi /qn" % VERSION, "LANTERRA_CFG", "SHA256SUMS", "Get-FileHash",
                      "MIT licence", HEADER["COPYRIGHT_NOTICE_TEXT"]):
            self.assertIn(words, readme)
        self.assertIn(VERSION, self.data["CHANGES.txt"].decode("ascii"))
        for name in ("README.txt", "CHANGES.txt", "configuration.txt", "LICENSE.txt"):
            for number, line in enumerate(self.data[name].decode("ascii").split("\r\n"), 1):
                self.assertLessEqual(len(line), 78, "%s line %d" % (name, number))

    def test_plain_text_guide(self):
        text = self.data["configuration.txt"].decode("ascii")
        for mark in ("](", "`", "**", "|---", "| "):
            self.assertNotIn(mark, text, "markdown left: %r" % mark)
        self.assertNotRegex(text, r"(?m)^#|(?<![\w*])\*\w[^*\n]*\w\*(?!\w)")
        for message in MESSAGES:
            self.assertIn(message, re.sub(r"\s+", " ", text))
        for group in re.findall(r"^([A-Z_0-9]+)\s+ICON\s", Read(os.path.join(TOP, "resources", "lanterra.rc")).decode(),
                                re.M):
            self.assertRegex(text, r"(?m)^%s\b" % group)
        self.assertIn("configuration.html", text, "the text says where the pictures are")

    def test_page_guide_is_self_contained_with_every_icon(self):
        source = self.data["configuration.html"].decode("utf-8")
        page = Page()
        page.feed(source)
        for tag, key, value in page.references:
            self.assertTrue(value.startswith(("data:", "#", "http://", "https://")) and tag not in
                            ("link", "script", "iframe", "object"), (tag, key, value[:60]))
            self.assertFalse(key == "src" and not value.startswith("data:"), value[:60])
        for message in MESSAGES:
            self.assertIn(message, source)
        rows = {row["text"].split()[0]: row for row in page.rows if row["pictures"] and row["text"].split()}
        groups = re.findall(r"^([A-Z_0-9]+)\s+ICON\s", Read(os.path.join(TOP, "resources", "lanterra.rc")).decode(), re.M)
        self.assertEqual(sorted(rows), sorted(groups))
        for group in groups:
            picture = rows[group]["pictures"][0]
            self.assertTrue(picture.startswith("data:image/png;base64,"), group)
            self.assertEqual(base64.b64decode(picture.split(",", 1)[1]),
                             Read(os.path.join(TOP, "docs", "icons", group.lower() + ".png")), group)

    def test_guide_forms_of_every_kind_of_markdown(self):
        """The two forms of a guide that uses every construct a writer may add."""
        sys.path.insert(0, os.path.join(TOP, "tools", "docs"))
        import guide
        folder = os.path.join(self.work, "guide")
        os.makedirs(os.path.join(folder, "pics"))
        shutil.copyfile(os.path.join(TOP, "docs", "icons", "default.png"), os.path.join(folder, "pics", "q.png"))
        source = "\n".join([
            "# A guide", "", "Some *emphasis*, **bold**, _under_ and `code span` with a [link](other.md) "
            "and [a site](https://example.com/x), then a very-long-word-" + "x" * 90 + " end.", "",
            "## Lists", "", "1. **First** item", "   continued here", "2. Second", "", "- a bullet", "  more",
            "", "### Code", "", "    C:\\TOOLS\\A.EXE", "    second line", "",
            "| picture | name | what it does in a rather long explanation column |", "|---|:--|--:|",
            "| ![Q](pics/q.png) | `Q` | " + "words " * 30 + "|",
            "| ![Q](pics/q.png) | `R` | short |", "",
            "| very wide first column holding a long phrase | second column also long enough | third column too |",
            "|---|---|---|", "| " + "a " * 30 + "| " + "b " * 30 + "| " + "c " * 30 + "|", "",
            "![The picture](pics/q.png)", ""])
        with open(os.path.join(folder, "guide.md"), "w") as f:
            f.write(source)
        text = guide.GuideText(os.path.join(folder, "guide.md"))
        for number, line in enumerate(text.split("\n"), 1):
            self.assertLessEqual(len(line), 78, "line %d: %s" % (number, line))
        for mark in ("](", "`", "**", "*emphasis*", "_under_", "|", "#", "![", "---|"):
            self.assertNotIn(mark, text, mark)
        for words in ("A guide\n=======", "Lists\n-----", "1. First item continued here", "- a bullet more",
                      "    C:\\TOOLS\\A.EXE", "a site\n(https://example.com/x)", "Q  ", "R  ", "short",
                      "[Picture: The picture. It is shown in guide.html"):
            self.assertIn(words, text)
        page = guide.GuideHtml(os.path.join(folder, "guide.md"))
        picture = "data:image/png;base64," + base64.b64encode(Read(os.path.join(folder, "pics", "q.png"))).decode()
        self.assertEqual(page.count(picture), 3)
        for words in ("<em>emphasis</em>", "<strong>bold</strong>", "<code>code span</code>", "<ol>", "<ul>",
                      '<a href="https://example.com/x">a site</a>', "<pre>C:\\TOOLS\\A.EXE\nsecond line</pre>"):
            self.assertIn(words, page)
        self.assertNotIn("other.md", page, "no link to a file outside the page")

    def test_sample_names_only_programs_of_windows(self):
        folder = os.path.join(self.work, "sample")
        os.makedirs(folder)
        with open(os.path.join(folder, "lanterra.cfg"), "wb") as f:
            f.write(self.data["lanterra.cfg"])
        done = subprocess.run([sys.argv[1], "--json", folder], stdout=subprocess.PIPE)
        report = json.loads(done.stdout.decode("latin-1"))
        self.assertEqual(done.returncode, 0, report)
        self.assertEqual(report["entryCount"], 9)
        for entry in report["entries"]:
            self.assertEqual(entry["appType"], 0, entry)
            for path in (entry["appPath"], entry["iconFile"]):
                if path:
                    self.assertIn(path.upper(), WINDOWS_PROGRAMS, "%s is not a program of every Windows 10/11" % path)

    def test_msi_holds_the_package(self):
        msi = self.msis[0]
        files = {row["FileName"].split("|")[-1] for row in Msi(msi, "File")}
        self.assertEqual(sorted(files), NAMES)
        extracted = os.path.join(self.work, "msi")
        subprocess.run(["msiextract", "-C", extracted, msi], stdout=subprocess.DEVNULL, check=True)
        for folder, _, names in os.walk(extracted):
            for name in names:
                self.assertEqual(Read(os.path.join(folder, name)), self.data[name], name)
        cab = subprocess.run(["msiinfo", "extract", msi, "lanterra.cab"], stdout=subprocess.PIPE, check=True).stdout
        moment = DosDateTime(LastCommit())
        dates = CabinetDates(cab)
        self.assertEqual(len(dates), len(NAMES))
        for name, date in dates:
            self.assertEqual(date, moment, name)
        # The summary's creation and last-saved times are the last commit's too.
        data = Read(msi)
        places = msi_summary.SummaryPlaces(data)
        for pid in (msi_summary.PID_CREATE_DTM, msi_summary.PID_LASTSAVE_DTM):
            filetime = struct.unpack("<Q", bytes(data[o] for o in places[pid]))[0]
            self.assertEqual(filetime // 10000000 - 11644473600, LastCommit())
        properties = {row["Property"]: row["Value"] for row in Msi(msi, "Property")}
        self.assertEqual((properties["ProductName"], properties["Manufacturer"], properties["ProductVersion"]),
                         ("Lanterra", "Quillarn (TM)", VERSION))
        self.assertEqual(properties["UpgradeCode"], "{85F539CD-097F-4DC7-BD8F-2F3A86CF1A35}")
        self.assertEqual(properties["ALLUSERS"], "1")
        # Add/Remove Programs shows the icon the shell shows for korvane.exe.
        self.assertEqual(properties["ARPPRODUCTICON"], "korvane.ico")
        icon = subprocess.run(["msiinfo", "extract", msi, "Icon.korvane.ico"], stdout=subprocess.PIPE, check=True)
        self.assertEqual(icon.stdout, Read(os.path.join(TOP, "resources", "icons", "baa_firsticon.ico")))
        self.assertIn("LANTERRA_CFG", properties["SecureCustomProperties"].split(";"))
        components = {row["Component"]: row for row in Msi(msi, "Component")}
        self.assertEqual((components["Sample"]["Attributes"], components["Sample"]["Condition"]),
                         ("144", "NOT LANTERRA_CFG"), "NeverOverwrite and Permanent, left out for LANTERRA_CFG")
        self.assertEqual(components["GivenConfiguration"]["Condition"], 'LANTERRA_CFG OR REMOVE~="ALL"')
        self.assertEqual([(r["Component_"], r["SourceName"], r["DestName"], r["SourceFolder"], r["DestFolder"])
                          for r in Msi(msi, "MoveFile")],
                         [("GivenConfiguration", "", "lanterra.cfg", "LANTERRA_CFG", "INSTALLDIR")])
        sequence = {row["Action"]: int(row["Sequence"]) for row in Msi(msi, "InstallExecuteSequence")}
        order = ["CostFinalize", "CheckConfigurationSource", "InstallValidate", "RemoveExistingProducts",
                 "InstallInitialize", "MoveFiles", "InstallFiles", "InstallFinalize"]
        self.assertEqual(sorted(order, key=sequence.get), order)

    def test_signed_release(self):
        keys = os.path.join(self.work, "keys")
        pfx = signing_key.Make(keys, "throwaway")
        out = os.path.join(self.work, "signed")
        MakeDist(out, LANTERRA_SIGN_PFX=pfx, LANTERRA_SIGN_PASSWORD="throwaway")
        msi = os.path.join(out, "lanterra-%s.msi" % VERSION)
        inside = os.path.join(self.work, "signed-msi")
        subprocess.run(["msiextract", "-C", inside, msi], stdout=subprocess.DEVNULL, check=True)
        unpacked = os.path.join(self.work, "signed-zip")
        with zipfile.ZipFile(os.path.join(out, "lanterra-%s-win32.zip" % VERSION)) as package:
            package.extractall(unpacked)
        checked = [msi]
        for folder in (os.path.join(unpacked, FOLDER), os.path.join(inside, "Program Files", "Lanterra")):
            checked += [os.path.join(folder, n) for n in ("korvane.exe", "lanterra-check.exe")]
        for path in checked:
            done = subprocess.run(["osslsigncode", "verify", "-CAfile", os.path.join(keys, "cert.pem"), "-in", path],
                                  stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
            report = done.stdout.decode(errors="replace")
            self.assertEqual(done.returncode, 0, "%s: %s" % (path, report))
            self.assertRegex(report, r"(?m)^Message digest algorithm *: SHA256$", path)
            self.assertIn("Subject: /CN=Lanterra Test Signing", report, path)
        # The unsigned release carries no signature.
        done = subprocess.run(["osslsigncode", "verify", "-in", os.path.join(unpacked, FOLDER, "korvane.exe")],
                              stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
        self.assertNotEqual(done.returncode, 0)
        self.assertNotEqual(self.data["korvane.exe"], Read(os.path.join(unpacked, FOLDER, "korvane.exe")))

    def Unpack(self, folder_name, program):
        """Unpacks the package into a folder of its own and gives the package's
        folder in it and the path of program there. Where this machine cannot
        run 32-bit code, the program is replaced by its x64 twin from the same
        sources."""
        i386 = subprocess.run([os.path.join(TOP, "scripts", "can-run-i386")]).returncode == 0
        twin = os.path.join(TOP, "build", "win64", program)
        if not (i386 or os.path.isfile(twin)):
            self.fail("no %s this machine can run: build/win64/%s is missing" % (program, program))
        folder = os.path.join(self.work, folder_name)
        with zipfile.ZipFile(self.zips[0]) as package:
            package.extractall(folder)
        folder = os.path.join(folder, FOLDER)
        path = os.path.join(folder, program)
        if not i386:
            shutil.copyfile(twin, path)
        return folder, path

    def test_unpacked_checker_reports_the_sample(self):
        wine_run = os.path.join(TOP, "scripts", "wine-run")
        folder, checker = self.Unpack("unpacked", "lanterra-check.exe")
        done = subprocess.run([wine_run, checker, "."], cwd=folder, stdout=subprocess.PIPE, timeout=120)
        out = done.stdout.decode("latin-1")
        self.assertEqual(done.returncode, 0, out)
        # The Windows checker's readable report has CR LF line ends.
        self.assertIn("Window title: Desk Tools - Quillarn (TM) Lanterra\r\n", out)
        self.assertIn("Entries: 9\r\n", out)
        self.assertIn("Grid: 3 columns x 3 rows\r\n", out)
        self.assertIn("Findings: 0 (0 errors, 0 warnings, 0 notes)\r\n", out)

    def test_unpacked_panel_opens_with_the_sample(self):
        wine_run = os.path.join(TOP, "scripts", "wine-run")
        folder, panel = self.Unpack("unpacked-panel", "korvane.exe")
        program = subprocess.Popen([wine_run, panel], cwd=folder)
        try:
            try:
                window = answer_boxes.WaitForWindow("^Desk Tools - Quillarn \\(TM\\) Lanterra$", timeout=60)
            except answer_boxes.WindowTimeout as timeout:
                self.fail("the panel did not open with the sample's title: %s" % timeout)
            # The sample's nine entries make a 3 x 3 grid: 330 x 423 outside,
            # a little less inside the frame.
            def Fits(geometry):
                return 310 <= geometry.get("WIDTH", 0) <= 330 and 380 <= geometry.get("HEIGHT", 0) <= 423
            try:
                answer_boxes.WaitUntil(lambda: Fits(answer_boxes.Geometry(window)), "3 x 3 panel", 30)
            except answer_boxes.WindowTimeout:
                pass
            geometry = answer_boxes.Geometry(window)
            self.assertTrue(310 <= geometry["WIDTH"] <= 330, geometry)
            self.assertTrue(380 <= geometry["HEIGHT"] <= 423, geometry)
            # Exit, in the middle of the client's (80, 350, 80, 25). The test
            # prefix's windows are unmanaged, so Wine draws their frame inside
            # the X window: the client starts below a 3-pixel frame and a
            # 19-pixel caption (a button's width and height leave room to spare).
            subprocess.run(["xdotool", "mousemove", "--window", window, str(3 + 120), str(22 + 362), "click", "1"])
            self.assertEqual(program.wait(timeout=30), 0)
        finally:
            if program.poll() is None:
                program.kill()
                program.wait()


if __name__ == "__main__":
    problems = []
    if len(sys.argv) != 2 or not os.path.isfile(sys.argv[1]):
        problems.append("usage: test_dist.py HOST_LANTERRA_CHECK (the host checker is missing)")
    missing = [n for n in ("korvane.exe", "lanterra-check.exe", "lanterra-update.exe", "lanterra-msi.dll")
               if not os.path.isfile(os.path.join(WIN32, n))]
    if missing:
        problems.append("the 32-bit product is not built: build/win32/%s missing; run `make build`"
                        % ", build/win32/".join(missing))
    tools = [t for t in ("wixl", "msibuild", "msiinfo", "msiextract", "osslsigncode", "openssl", "wine", "xdotool")
             if not shutil.which(t)]
    if tools:
        problems.append("missing %s (scripts/setup installs them)" % ", ".join(tools))
    if not os.environ.get("DISPLAY"):
        problems.append("no DISPLAY for the panel; run under xvfb-run as `make test` does")
    if problems:
        sys.exit("release.dist FAILED before it began:\n  " + "\n  ".join(problems))
    unittest.main(argv=[sys.argv[0], "-v"])
