#!/usr/bin/env python3
"""The deployment texts of the package, README.txt and the deployment guide
(deployment.txt, deployment.html), against the package they ship in, as
make-dist makes it: every value they give is the package's own.

- no @NAME@ placeholder is left;
- every GUID is the MSI's ProductCode or UpgradeCode (both are given), or
  the profile id of a kiosk example, which that example uses for its
  profile and its configuration alike;
- every version is the MSI's ProductVersion, korvane.exe's file version
  (its version block) or the schema version of the winget manifests beside
  the MSI;
- every release file name is a file of the release, every installation
  folder is the MSI's INSTALLDIR under Program Files, every Start-menu
  shortcut the MSI's, the winget identifier the manifests';
- the page and the plain text give the same values;
- the kiosk examples are well-formed XML that start the installed panel,
  the multi-app one with the sample's programs after it in its list of
  allowed apps, between the marks of lanterra-check's list, and its Start
  pin on the MSI's shortcut;
- the plain text is ASCII with CR LF line ends, its prose within 78 columns.

    test_texts.py
"""
import html
import json
import os
import re
import shutil
import struct
import subprocess
import sys
import tempfile
import unittest
import xml.etree.ElementTree as ElementTree
import zipfile

TOP = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
sys.path.insert(0, os.path.join(TOP, "scripts"))
sys.path.insert(0, os.path.join(TOP, "tools", "art"))
import pe_resources                     # noqa: E402
import version_header                   # noqa: E402

VERSION = version_header.Version(TOP)
GUID = re.compile(r"\{[0-9A-Fa-f]{8}(?:-[0-9A-Fa-f]{4}){3}-[0-9A-Fa-f]{12}\}")
VERSIONS = re.compile(r"(?<![\w.])\d+\.\d+\.\d+(?:\.\d+)?(?![\w.]*\w)")
RELEASE_FILES = re.compile(r"lanterra-[\w.*]+?(?:-win32\.zip|\.msi)|lanterra-\d[\d.]*\d(?![\w.-]*\w)")
PROGRAM_FILES = re.compile(r"(?i)(C:\\Program Files(?: \(x86\))?|%ProgramFiles(?:\(x86\))?%)\\([\w-]+)")
SHORTCUTS = re.compile(r"Start Menu\\+Programs\\+([^\\\"]+?)\.lnk")
PLACEHOLDER = re.compile(r"@[A-Z][A-Z0-9_]*@")
AA = "{http://schemas.microsoft.com/AssignedAccess/2017/config}"
RS5 = "{http://schemas.microsoft.com/AssignedAccess/201810/config}"
SL = "{http://schemas.microsoft.com/ShellLauncher/2018/Configuration}"


def Msi(msi, table):
    done = subprocess.run(["msiinfo", "export", msi, table], stdout=subprocess.PIPE, check=True)
    rows = [line.split("\t") for line in done.stdout.decode().replace("\r\n", "\n").splitlines()]
    return [dict(zip(rows[0], row)) for row in rows[3:]]


def LongName(name):
    """The long form of an MSI file or folder name ("short|long")."""
    return name.split("|")[-1]


def FileVersion(program):
    """The file version of a Windows program, from its version block."""
    for kind, _, _, data in pe_resources.ReadResources(program):
        if kind == 16:
            at = data.index(struct.pack("<I", 0xFEEF04BD))
            ms, ls = struct.unpack_from("<II", data, at + 8)
            return "%d.%d.%d.%d" % (ms >> 16, ms & 0xFFFF, ls >> 16, ls & 0xFFFF)
    raise AssertionError("no version block")


class Texts(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.work = tempfile.mkdtemp(prefix="lanterra-texts-")
        subprocess.run([os.path.join(TOP, "scripts", "make-dist"), cls.work], check=True,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        cls.msi = os.path.join(cls.work, "lanterra-%s.msi" % VERSION)
        cls.zip = os.path.join(cls.work, "lanterra-%s-win32.zip" % VERSION)
        with zipfile.ZipFile(cls.zip) as package:
            cls.files = {n: package.read(n) for n in package.namelist()}
        cls.folder = next(iter(cls.files)).split("/")[0]
        cls.data = {n.split("/")[-1]: d for n, d in cls.files.items()}
        page = cls.data["deployment.html"].decode("utf-8")
        cls.texts = {
            "README.txt": cls.data["README.txt"].decode("ascii"),
            "deployment.txt": cls.data["deployment.txt"].decode("ascii"),
            # The page as text: its tags out, its entities read.
            "deployment.html": html.unescape(re.sub(r"<[^>]+>", " ", page)),
        }
        cls.pre = [html.unescape(block) for block in re.findall(r"<pre>(.*?)</pre>", page, re.S)]
        cls.properties = {row["Property"]: row["Value"] for row in Msi(cls.msi, "Property")}
        with open(os.path.join(cls.work, "winget", "Quillarn.Lanterra.installer.yaml")) as f:
            cls.installer = f.read()

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.work, ignore_errors=True)

    def InstallFolder(self):
        """The MSI's installation folder name and that of its parent folder."""
        folders = {row["Directory"]: row for row in Msi(self.msi, "Directory")}
        install = folders["INSTALLDIR"]
        return LongName(install["DefaultDir"]), install["Directory_Parent"]

    def test_no_placeholder_left(self):
        for name, text in self.texts.items():
            with self.subTest(name):
                self.assertEqual(PLACEHOLDER.findall(text), [])

    def test_codes_are_the_msi_codes(self):
        codes = {self.properties["ProductCode"], self.properties["UpgradeCode"]}
        profiles = set()
        for block in self.pre:
            if block.startswith("<?xml"):
                profiles |= {e.get("Id") for e in ElementTree.fromstring(block).iter() if e.get("Id")}
        self.assertEqual(len(profiles), 2, "one profile id for each kiosk example")
        for name, text in self.texts.items():
            with self.subTest(name):
                found = set(GUID.findall(text))
                self.assertTrue(codes <= found, "%s does not give both codes" % name)
                self.assertEqual(found - codes - profiles, set())

    def test_versions_are_the_package_versions(self):
        panel = self.data["korvane.exe"]
        expected = {self.properties["ProductVersion"], FileVersion(panel)}
        schema = re.search(r"(?m)^ManifestVersion: '?([\d.]+)'?$", self.installer).group(1)
        for name, text in self.texts.items():
            with self.subTest(name):
                found = set(VERSIONS.findall(text))
                self.assertTrue(expected <= found, "%s does not give %s" % (name, expected - found))
                self.assertEqual(found - expected - ({schema} if name.startswith("deployment") else set()), set())

    def test_names_and_paths_are_the_package_own(self):
        releases = {os.path.basename(self.msi), os.path.basename(self.zip), self.folder, "lanterra-*.msi"}
        folder, parent = self.InstallFolder()
        self.assertEqual(parent, "ProgramFilesFolder")
        links = {LongName(row["Name"]) for row in Msi(self.msi, "Shortcut") if row["Directory_"] == "ProgramMenuFolder"}
        identifier = re.search(r"(?m)^PackageIdentifier: (\S+)$", self.installer).group(1)
        for name, text in self.texts.items():
            with self.subTest(name):
                self.assertEqual(set(RELEASE_FILES.findall(text)) - releases, set())
                self.assertIn(os.path.basename(self.msi), text)
                named = PROGRAM_FILES.findall(text)
                self.assertTrue(named)
                self.assertEqual({f for _, f in named}, {folder}, named)
                self.assertIn(identifier, text)
                if name.startswith("deployment"):
                    self.assertEqual(set(SHORTCUTS.findall(text)), links)

    def test_page_and_text_agree(self):
        text, page = self.texts["deployment.txt"], self.texts["deployment.html"]
        for pattern in (GUID, VERSIONS, RELEASE_FILES, PROGRAM_FILES, SHORTCUTS):
            self.assertEqual(set(pattern.findall(text)), set(pattern.findall(page)), pattern.pattern)

    def test_kiosk_examples(self):
        folder, _ = self.InstallFolder()
        panel = r"%ProgramFiles(x86)%" + "\\" + folder + r"\korvane.exe"
        documents = {}
        for block in self.pre:
            if block.startswith("<?xml"):
                root = ElementTree.fromstring(block)
                documents[root.tag] = (root, block)
        # Shell Launcher: the panel as the shell of its profile, started again when it ends.
        root, _ = documents[SL + "ShellLauncherConfiguration"]
        profile = root.find("%sProfiles/%sProfile" % (SL, SL))
        shell = profile.find(SL + "Shell")
        self.assertEqual(shell.get("Shell"), panel)
        self.assertEqual(shell.find(SL + "DefaultAction").get("Action"), "RestartShell")
        self.assertEqual(root.find("%sConfigs/%sConfig/%sProfile" % (SL, SL, SL)).get("Id"), profile.get("Id"))
        # Assigned Access: the panel allowed and started at logon, then the
        # sample's programs, the list as lanterra-check writes it between its
        # marks (tests/check/test_kiosk_apps.py compares them), the Start pin
        # on the MSI's shortcut.
        root, source = documents[AA + "AssignedAccessConfiguration"]
        profile = root.find("%sProfiles/%sProfile" % (AA, AA))
        apps = profile.findall("%sAllAppsList/%sAllowedApps/%sApp" % (AA, AA, AA))
        launched = [(a.get("DesktopAppPath"), a.get(RS5 + "AutoLaunch")) for a in apps if a.get(RS5 + "AutoLaunch")]
        self.assertEqual(launched, [(panel, "true")])
        self.assertEqual(apps[0].get("DesktopAppPath"), panel)
        self.assertIn(r"C:\WINDOWS\SYSWOW64\NOTEPAD.EXE", [a.get("DesktopAppPath") for a in apps])
        allowed = re.search(r"<AllowedApps>(.*?)</AllowedApps>", source, re.S).group(1)
        self.assertRegex(allowed, r"(?s)^\s*<!-- Lanterra panel and programs: begin -->\s.*"
                                  r"<!-- Lanterra panel and programs: end -->\s*$")
        self.assertEqual(root.find("%sConfigs/%sConfig/%sDefaultProfile" % (AA, AA, AA)).get("Id"), profile.get("Id"))
        pins = json.loads(profile.find("{http://schemas.microsoft.com/AssignedAccess/2022/config}StartPins").text)
        shortcut = next(row for row in Msi(self.msi, "Shortcut") if row["Directory_"] == "ProgramMenuFolder")
        self.assertEqual(pins["pinnedList"], [{"desktopAppLink": r"%ALLUSERSPROFILE%\Microsoft\Windows\Start Menu"
                                                                 r"\Programs" + "\\" + LongName(shortcut["Name"]) + ".lnk"}])
        # The Windows 10 Start layout in place of the pins: well-formed, inside and out.
        layout = next(b for b in self.pre if b.startswith("<StartLayout>"))
        inner = ElementTree.fromstring(layout).text
        tiles = [e.get("DesktopApplicationLinkPath") for e in ElementTree.fromstring(inner).iter() if
                 e.get("DesktopApplicationLinkPath")]
        self.assertEqual(tiles, [pins["pinnedList"][0]["desktopAppLink"]])

    def test_plain_text_form(self):
        raw = self.data["deployment.txt"]
        self.assertNotIn(b"\n", raw.replace(b"\r\n", b""))
        text = self.texts["deployment.txt"]
        for mark in ("](", "`", "**", "|---", "| "):
            self.assertNotIn(mark, text)
        for number, line in enumerate(text.split("\r\n"), 1):
            if not line.startswith("    "):
                self.assertLessEqual(len(line), 78, "line %d: %s" % (number, line))


if __name__ == "__main__":
    missing = [t for t in ("wixl", "msibuild", "msiinfo") if not shutil.which(t)]
    if missing:
        sys.exit("release.texts: missing %s (scripts/setup installs them)" % ", ".join(missing))
    if not os.path.isfile(os.path.join(TOP, "build", "win32", "korvane.exe")):
        sys.exit("release.texts: build/win32 is not built; run `make build`")
    unittest.main(argv=[sys.argv[0], "-v"])
