#!/usr/bin/env python3
"""The MSI as an administrator meets it, under Wine, in a fresh prefix of its
own (build/msi-prefix), with msiexec run silently:

1. a bad LANTERRA_CFG (a missing file, a folder, a relative path, a file in
   which the panel would report an error) fails the installation with a
   message in the log that names the path (and gives the panel's message with
   its line), and leaves nothing installed: no folder, no shortcut, no
   Add/Remove Programs entry, nothing of the product in the registry;
2. a plain installation: the files (the package's own bytes, dated from the
   last commit), the Start-menu shortcut, the Add/Remove Programs entry; the
   panel started from the shortcut's target opens with the sample (title,
   buttons, captions, no message) and ends on Exit; the installed checker
   reports the sample without a warning, and every program the sample names
   exists in this fresh Windows; a repair that reinstalls every file keeps a
   changed lanterra.cfg and puts back a deleted file;
3. the newer build (the same sources, build number + 1, made by
   newer_build.py) upgrades it: the change survives, the older version is
   gone; the older package then refuses to downgrade;
4. uninstalling leaves only the changed lanterra.cfg: nothing else in the
   folder, nothing of the product in the registry (either view) but Windows
   Installer's record of the sample it keeps;
5. an installation with LANTERRA_CFG installs that file in place of the
   sample and records where it came from, logs lanterra-check's findings on
   it with their severity, the panel opens with it;
   lanterra-update, run from elsewhere, finds the installed panel through
   Windows Installer and puts a new configuration in place, which the panel
   then shows; uninstalling keeps only that lanterra.cfg (the backup
   lanterra-update made goes, and the recorded source in both views).

The steps run in this order on the one prefix.

    test_msi.py WINDOW_PROBE.EXE
"""
import json
import os
import re
import shutil
import struct
import subprocess
import sys
import tempfile
import unittest
import zipfile

TOP = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
sys.path.insert(0, os.path.join(TOP, "scripts"))
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import version_header                   # noqa: E402
import configurations                   # noqa: E402  (tests/release: the deployer's files)
WINE_RUN = os.path.join(TOP, "scripts", "wine-run")
PREFIX = os.path.join(TOP, "build", "msi-prefix")
NEWER = os.path.join(TOP, "build", "release-newer", "dist")
FOLDER = r"C:\Program Files (x86)\Lanterra"
UNINSTALL = r"HKLM\Software\Wow6432Node\Microsoft\Windows\CurrentVersion\Uninstall"
FAILED = 1603 & 0xFF                    # ERROR_INSTALL_FAILURE, as a process exit status
SAMPLE_TITLE = "Desk Tools - Quillarn (TM) Lanterra"
SAMPLE_CAPTIONS = ["Notepad", "Console", "Registry Editor", "Windows", "win.ini", "Task Manager",
                   "Control Panel", "Network", "About Windows"]
GIVEN, CHANGED = configurations.FRONT_DESK, configurations.BACK_OFFICE
# The files in which the panel would report an error, as C:\deploy holds them.
BROKEN = [(what, "C:\\deploy\\broken-%d.cfg" % n, data, words)
          for n, (what, (data, words)) in enumerate(configurations.BROKEN.items())]
WAIT = 120                              # seconds; reached only when something hangs


def Epoch():
    if os.environ.get("SOURCE_DATE_EPOCH"):
        return int(os.environ["SOURCE_DATE_EPOCH"])
    done = subprocess.run(["git", "-C", TOP, "log", "-1", "--format=%ct"], stdout=subprocess.PIPE, check=True)
    return int(done.stdout.decode().strip())


def Env():
    return dict(os.environ, WINEPREFIX=PREFIX, TZ="UTC")


def Wine(*args, cwd=None, timeout=WAIT):
    done = subprocess.run([WINE_RUN] + list(args), env=Env(), cwd=cwd, stdout=subprocess.PIPE,
                          stderr=subprocess.DEVNULL, timeout=timeout)
    return done.returncode, done.stdout.decode("latin-1").replace("\r\n", "\n")


def StopWine():
    """Ends this prefix's Wine session (wine-run --kill ends only the project's own prefixes)."""
    if os.path.isdir(PREFIX):
        subprocess.run(["wineserver", "-k"], env=Env(), stderr=subprocess.DEVNULL)


def Windows(path):
    """The Windows name of a file of this machine (Wine's drive Z:)."""
    return "Z:" + os.path.abspath(path).replace("/", "\\")


def Unix(path):
    """The file of the prefix behind a C: path."""
    assert path[:3].upper() == "C:\\", path
    return os.path.join(PREFIX, "drive_c", *path[3:].split("\\"))


def UnixCaseless(path):
    """Like Unix, for a path written in any case (as Windows reads it)."""
    here = os.path.join(PREFIX, "drive_c")
    for part in path[3:].split("\\"):
        names = {n.lower(): n for n in os.listdir(here)} if os.path.isdir(here) else {}
        if part.lower() not in names:
            return None
        here = os.path.join(here, names[part.lower()])
    return here


def Registry(key):
    """The values of a registry key (64-bit view), or None when reg says it is
    not there. A reg that did not get to say either is asked again."""
    for _ in range(3):
        done = subprocess.run([WINE_RUN, "reg", "query", key], env=Env(), stdout=subprocess.PIPE,
                              stderr=subprocess.PIPE, timeout=WAIT)
        out = (done.stdout + done.stderr).decode("latin-1").replace("\r\n", "\n")
        if done.returncode == 0 or "Unable to find" in out:
            break
    else:
        raise AssertionError("reg query %s gave no answer: %s" % (key, out))
    if done.returncode != 0:
        return None
    values = {}
    for line in out.splitlines():
        found = re.match(r"    (\S.*?)    (REG_\w+)    ?(.*)$", line)
        if found:
            values[found.group(1)] = found.group(3)
    return values


def ProductCode(msi):
    done = subprocess.run(["msiinfo", "export", msi, "Property"], stdout=subprocess.PIPE, check=True)
    return re.search(r"^ProductCode\t(\{[0-9A-F-]+\})", done.stdout.decode(), re.M).group(1)


def Codes(msi):
    """The package's own codes: product, upgrade and every component's."""
    codes = {}
    for table, pattern in (("Property", r"^(ProductCode|UpgradeCode)\t(\{[0-9A-F-]+\})"),
                           ("Component", r"^(\w+)\t(\{[0-9A-F-]+\})")):
        done = subprocess.run(["msiinfo", "export", msi, table], stdout=subprocess.PIPE, check=True)
        codes.update(re.findall(pattern, done.stdout.decode(), re.M))
    return codes


def Packed(code):
    """A GUID as Windows Installer writes it into its registry keys."""
    hexes = code.strip("{}").replace("-", "")
    parts = [hexes[:8][::-1], hexes[8:12][::-1], hexes[12:16][::-1]]
    parts += [hexes[i:i + 2][::-1] for i in range(16, 32, 2)]
    return "".join(parts)


def RegistryTraces(words, spared=()):
    """The keys and values of the prefix's registry (both views, machine and
    user) that hold any of words, regardless of case, but in keys whose name
    holds one of spared. The Wine session ends first, so that the registry
    is on disk."""
    subprocess.run(["wineserver", "-w"], env=Env(), timeout=WAIT)
    traces = []
    for hive in ("system.reg", "user.reg"):
        with open(os.path.join(PREFIX, hive), encoding="latin-1") as f:
            key = None
            for line in f:
                if line.startswith("["):
                    key = line.split("]")[0] + "]"
                lowered = line.lower()
                if any(word.lower() in lowered for word in words) and not any(k in key for k in spared):
                    traces.append("%s %s: %s" % (hive, key, line.strip()))
    return traces


def Shortcut(path):
    """The target and the working folder of a shell link (.lnk)."""
    with open(path, "rb") as f:
        data = f.read()
    flags = struct.unpack_from("<I", data, 0x14)[0]
    at = 0x4C
    if flags & 0x1:                                 # HasLinkTargetIDList
        at += 2 + struct.unpack_from("<H", data, at)[0]
    target = None
    if flags & 0x2:                                 # HasLinkInfo
        size, _, info_flags, _, local = struct.unpack_from("<5I", data, at)
        if info_flags & 0x1:
            target = data[at + local:data.index(b"\0", at + local)].decode("latin-1")
        at += size
    strings = {}
    unicode = flags & 0x80
    for bit, name in ((0x4, "name"), (0x8, "relative"), (0x10, "folder"), (0x20, "arguments"), (0x40, "icon")):
        if flags & bit:
            count = struct.unpack_from("<H", data, at)[0]
            width = 2 if unicode else 1
            raw = data[at + 2:at + 2 + count * width]
            strings[name] = raw.decode("utf-16-le" if unicode else "latin-1").rstrip("\0")
            at += 2 + count * width
    return target, strings.get("folder")


def ShortcutFiles():
    """Every Lanterra.lnk of the Start menu, for all users or this user."""
    found = []
    for folder, _, files in os.walk(os.path.join(PREFIX, "drive_c")):
        if "Start Menu" in folder:
            found += [os.path.join(folder, f) for f in files if f.lower() == "lanterra.lnk"]
    return found


class Msi(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.probe = sys.argv[1]
        cls.version = version_header.Version(TOP)
        cls.epoch = Epoch()
        cls.work = tempfile.mkdtemp(prefix="lanterra-msi-")
        # This tree's release, made now.
        subprocess.run([os.path.join(TOP, "scripts", "make-dist"), cls.work], check=True,
                       stdout=subprocess.DEVNULL)
        cls.msi = os.path.join(cls.work, "lanterra-%s.msi" % cls.version)
        with zipfile.ZipFile(os.path.join(cls.work, "lanterra-%s-win32.zip" % cls.version)) as package:
            cls.files = {os.path.basename(n): package.read(n) for n in package.namelist()}
        newer = [n for n in os.listdir(NEWER) if n.endswith(".msi")] if os.path.isdir(NEWER) else []
        if len(newer) != 1:
            raise AssertionError("the newer build's MSI is missing in %s (release.newer_build makes it)" % NEWER)
        cls.newer = os.path.join(NEWER, newer[0])
        cls.newer_version = re.match(r"lanterra-(.*)\.msi", newer[0]).group(1)
        with zipfile.ZipFile(os.path.join(NEWER, "lanterra-%s-win32.zip" % cls.newer_version)) as package:
            cls.newer_files = {os.path.basename(n): package.read(n) for n in package.namelist()}
        # A fresh prefix of our own: a 64-bit Windows, its windows unmanaged
        # like those of the project's prefixes (no window manager here).
        StopWine()
        shutil.rmtree(PREFIX, ignore_errors=True)
        subprocess.run([WINE_RUN, "wineboot.exe", "--init"], env=Env(), check=True, timeout=300,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        subprocess.run(["wineserver", "-w"], env=Env(), timeout=300)          # the registry is on disk
        if not os.path.isfile(os.path.join(PREFIX, "system.reg")):
            raise AssertionError("Wine could not create the prefix " + PREFIX)
        Wine("reg.exe", "add", r"HKCU\Software\Wine\X11 Driver", "/v", "Managed", "/d", "N", "/f")
        deploy = Unix("C:\\deploy")
        os.makedirs(os.path.join(deploy, "configs"))
        with open(os.path.join(deploy, "lanterra.cfg"), "wb") as f:
            f.write(GIVEN)
        for _, path, data, _ in BROKEN:
            with open(Unix(path), "wb") as f:
                f.write(data)

    @classmethod
    def tearDownClass(cls):
        StopWine()
        shutil.rmtree(cls.work, ignore_errors=True)

    # -- helpers --------------------------------------------------------------
    def Msiexec(self, *args):
        """msiexec, silent, with a verbose log; gives its status and the log."""
        log = os.path.join(self.work, "msiexec.log")
        if os.path.exists(log):
            os.remove(log)
        rc, _ = Wine("msiexec", *args, "/qn", "/l*v", Windows(log))
        text = ""
        if os.path.exists(log):
            with open(log, "rb") as f:
                raw = f.read()
            text = raw.decode("utf-16") if raw[:2] == b"\xff\xfe" else raw.decode("latin-1")
        return rc, text

    def Installed(self):
        folder = Unix(FOLDER)
        return sorted(os.listdir(folder)) if os.path.isdir(folder) else None

    def ReadInstalled(self, name):
        with open(os.path.join(Unix(FOLDER), name), "rb") as f:
            return f.read()

    def WriteInstalled(self, name, data):
        with open(os.path.join(Unix(FOLDER), name), "wb") as f:
            f.write(data)

    def AssertNothingInstalled(self, product):
        self.assertIsNone(self.Installed(), "the Lanterra folder exists")
        self.assertIsNone(Registry(UNINSTALL + "\\" + product), "an Add/Remove Programs entry exists")
        self.assertEqual(ShortcutFiles(), [])
        self.assertEqual(self.Traces(), [])

    def Traces(self, kept=()):
        """What the registry holds of the product (of either build): its names,
        its codes and its components' codes, but those of the components
        named in kept."""
        words, spared = ["Quillarn", "Lanterra", "korvane"], []
        for msi in (self.msi, self.newer):
            for name, code in Codes(msi).items():
                (spared if name in kept else words).extend([code.strip("{}"), Packed(code)])
        return RegistryTraces(words, spared)

    def AssertOnlyTheConfigurationLeft(self, configuration):
        """What an uninstallation leaves: lanterra.cfg in the folder, and of the
        registry only Windows Installer's record of the sample, a permanent
        component (it keeps lanterra.cfg for the system)."""
        self.assertEqual(self.Installed(), ["lanterra.cfg"])
        self.assertEqual(self.ReadInstalled("lanterra.cfg"), configuration)
        for view in (r"HKLM\Software\Quillarn", r"HKLM\Software\Wow6432Node\Quillarn"):
            self.assertIsNone(Registry(view), view)
        self.assertEqual(self.Traces(kept=("Sample",)), [])
        self.assertEqual(ShortcutFiles(), [])

    def RunPanel(self, title, captions):
        """Starts the panel from the Start-menu shortcut's target and working
        folder, as the shell would, and checks what it shows."""
        links = ShortcutFiles()
        self.assertEqual(len(links), 1, links)
        target, folder = Shortcut(links[0])
        self.assertEqual(target, FOLDER + "\\korvane.exe")
        self.assertEqual(folder.rstrip("\\"), FOLDER)
        panel = subprocess.Popen([WINE_RUN, Unix(target)], env=Env(), cwd=Unix(folder),
                                 stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        try:
            rc, seen = Wine(self.probe, title, str(WAIT * 1000), timeout=WAIT + 30)
            self.assertEqual(rc, 0, seen)
            labels = [line.split(" ", 2)[2] for line in seen.splitlines() if line.startswith("caption ")]
            buttons = [line.split(" ", 2) for line in seen.splitlines() if line.startswith("button ")]
            self.assertEqual(labels, captions, seen)
            self.assertEqual(len([b for b in buttons if 200 <= int(b[1]) < 250]), len(captions), seen)
            self.assertIn(["button", "1000", "Exit"], buttons, seen)
            self.assertEqual(panel.wait(timeout=WAIT), 0, "the panel did not end with 0 on Exit")
        finally:
            if panel.poll() is None:
                panel.kill()
                panel.wait()

    # -- 1 --------------------------------------------------------------------
    def test_1_bad_configuration_fails_cleanly(self):
        product = ProductCode(self.msi)
        cases = [
            ("a missing file", r"C:\deploy\missing.cfg", ["which cannot be read"]),
            ("a folder", r"C:\deploy\configs", ["names the folder"]),
            ("a relative path", r"lanterra.cfg", ["must be a full path"]),
        ]
        cases += [(what, path, ["holds an error that the panel would report", "Config file: " + path] + words)
                  for what, path, _, words in BROKEN]
        for what, value, reasons in cases:
            with self.subTest(what):
                rc, log = self.Msiexec("/i", Windows(self.msi), "LANTERRA_CFG=" + value)
                self.assertEqual(rc, FAILED)
                message = [line for line in log.splitlines() if "Lanterra: LANTERRA_CFG" in line]
                self.assertTrue(message, "no message in the installer log")
                self.assertIn('"%s"' % value, message[0])
                for reason in reasons:
                    self.assertIn(reason, message[0])
                self.assertTrue(message[0].endswith("Nothing was installed."), message[0])
                self.AssertNothingInstalled(product)

    # -- 2 --------------------------------------------------------------------
    def test_2_install_run_and_repair(self):
        rc, log = self.Msiexec("/i", Windows(self.msi))
        self.assertEqual(rc, 0, log[-3000:])
        # The files: the package's own bytes, dated from the last commit.
        self.assertEqual(self.Installed(), sorted(self.files))
        for name, data in self.files.items():
            self.assertEqual(self.ReadInstalled(name), data, name)
            self.assertLessEqual(abs(os.path.getmtime(os.path.join(Unix(FOLDER), name)) - self.epoch), 2, name)
        # Add/Remove Programs.
        product = ProductCode(self.msi)
        entry = Registry(UNINSTALL + "\\" + product)
        self.assertIsNotNone(entry, "no Add/Remove Programs entry")
        self.assertEqual(entry.get("DisplayName"), "Lanterra")
        self.assertEqual(entry.get("Publisher"), "Quillarn (TM)")
        self.assertEqual(entry.get("DisplayVersion"), self.version)
        self.assertEqual(entry.get("DisplayIcon"), FOLDER + "\\korvane.exe,0")
        self.assertEqual(entry.get("InstallLocation", "").rstrip("\\"), FOLDER)
        self.assertEqual(entry.get("NoModify"), "0x1")
        # The panel, from the Start-menu shortcut.
        self.RunPanel(SAMPLE_TITLE, SAMPLE_CAPTIONS)
        # The configuration editor's shortcut opens the installed page.
        editor = [os.path.join(folder, n) for folder, _, names in os.walk(os.path.join(PREFIX, "drive_c"))
                  if "Start Menu" in folder for n in names if n.lower() == "lanterra configuration editor.lnk"]
        self.assertEqual(len(editor), 1, editor)
        self.assertEqual(Shortcut(editor[0])[0], FOLDER + "\\lanterra-editor.html")
        # The installed checker on the installed sample: no warning, and every
        # program and icon file it names exists in this fresh Windows, in the
        # 32-bit panel's view (System32 is SysWOW64 to it).
        rc, out = Wine(Unix(FOLDER + "\\lanterra-check.exe"), "--json", FOLDER)
        self.assertEqual(rc, 0, out)
        report = json.loads(out)
        self.assertEqual(report["warnings"], [], out)
        self.assertEqual([e["buttonLabel"] for e in report["entries"]], SAMPLE_CAPTIONS)
        for entry in report["entries"]:
            for path in (entry["appPath"], entry["iconFile"]):
                if path:
                    view = re.sub(r"(?i)^C:\\WINDOWS\\SYSTEM32\\", r"C:\\WINDOWS\\SYSWOW64\\", path)
                    self.assertIsNotNone(UnixCaseless(view), "%s is not in this Windows" % path)
        # A repair that reinstalls every file: the changed configuration stays,
        # a deleted file comes back.
        changed = self.files["lanterra.cfg"].replace(b'WINLABEL "Desk Tools"', b'WINLABEL "Changed Desk"')
        self.assertNotEqual(changed, self.files["lanterra.cfg"])
        self.WriteInstalled("lanterra.cfg", changed)
        os.remove(os.path.join(Unix(FOLDER), "README.txt"))
        rc, log = self.Msiexec("/i", Windows(self.msi), "REINSTALL=ALL", "REINSTALLMODE=amus")
        self.assertEqual(rc, 0, log[-3000:])
        self.assertEqual(self.ReadInstalled("README.txt"), self.files["README.txt"])
        self.assertEqual(self.ReadInstalled("lanterra.cfg"), changed)

    # -- 3 --------------------------------------------------------------------
    def test_3_upgrade_keeps_the_change(self):
        old, new = ProductCode(self.msi), ProductCode(self.newer)
        self.assertNotEqual(old, new)
        changed = self.ReadInstalled("lanterra.cfg")
        self.assertIn(b"Changed Desk", changed)
        rc, log = self.Msiexec("/i", Windows(self.newer))
        self.assertEqual(rc, 0, log[-3000:])
        self.assertEqual(self.ReadInstalled("lanterra.cfg"), changed)
        self.assertEqual(self.ReadInstalled("korvane.exe"), self.newer_files["korvane.exe"])
        self.assertNotEqual(self.newer_files["korvane.exe"], self.files["korvane.exe"])
        self.assertEqual(self.Installed(), sorted(self.newer_files))
        self.assertIsNone(Registry(UNINSTALL + "\\" + old), "the older version is still registered")
        self.assertEqual(Registry(UNINSTALL + "\\" + new).get("DisplayVersion"), self.newer_version)
        self.assertEqual(len(ShortcutFiles()), 1)
        # The older package does not go over the newer one: its launch
        # condition stops it. (Wine's msiexec logs the condition's failure
        # but not its text, "A newer version of Lanterra is already installed.")
        rc, log = self.Msiexec("/i", Windows(self.msi))
        self.assertEqual(rc, FAILED)
        self.assertIn("WIX_DOWNGRADE_DETECTED = " + new, log)
        self.assertIn("LaunchConditions. Return value 0", log)
        self.assertIsNotNone(Registry(UNINSTALL + "\\" + new))
        self.assertEqual(self.ReadInstalled("korvane.exe"), self.newer_files["korvane.exe"])

    # -- 4 --------------------------------------------------------------------
    def test_4_uninstall_keeps_only_the_configuration(self):
        changed = self.ReadInstalled("lanterra.cfg")
        rc, log = self.Msiexec("/x", ProductCode(self.newer))
        self.assertEqual(rc, 0, log[-3000:])
        self.assertIsNone(Registry(UNINSTALL + "\\" + ProductCode(self.newer)))
        self.AssertOnlyTheConfigurationLeft(changed)

    # -- 5 --------------------------------------------------------------------
    def test_5_install_with_a_given_configuration(self):
        shutil.rmtree(Unix(FOLDER), ignore_errors=True)       # a PC that never had the panel
        rc, log = self.Msiexec("/i", Windows(self.msi), r"LANTERRA_CFG=C:\deploy\lanterra.cfg")
        self.assertEqual(rc, 0, log[-3000:])
        self.assertEqual(self.ReadInstalled("lanterra.cfg"), GIVEN)
        self.assertEqual(self.Installed(), sorted(self.files))
        source = Registry(r"HKLM\Software\Wow6432Node\Quillarn\Lanterra")
        self.assertEqual(source.get("ConfigurationSource"), r"C:\deploy\lanterra.cfg")
        self.assertIn('LANTERRA_CFG "C:\\deploy\\lanterra.cfg" read as the panel reads it: 1 button, window title '
                      '"Front Desk - Quillarn (TM) Lanterra", no error.', log)
        # lanterra-check's findings on it, one line each, with their severity.
        self.assertIn('Lanterra: note: LANTERRA_CFG line 1: the window title "Front Desk - Quillarn (TM) Lanterra" is '
                      'about 202 pixels wide', log)
        self.RunPanel(configurations.FRONT_DESK_TITLE, configurations.FRONT_DESK_CAPTIONS)
        # A new configuration, by lanterra-update run from elsewhere: it finds
        # the panel where Windows Installer says the product is installed.
        tools = Unix("C:\\deploy\\tools")
        os.makedirs(tools)
        shutil.copyfile(os.path.join(Unix(FOLDER), "lanterra-update.exe"), os.path.join(tools, "lanterra-update.exe"))
        with open(Unix("C:\\deploy\\changed.cfg"), "wb") as f:
            f.write(CHANGED)
        rc, out = Wine(os.path.join(tools, "lanterra-update.exe"), r"C:\deploy\changed.cfg")
        self.assertEqual(rc, 0, out)
        self.assertIn("the panel's folder: %s (where the Lanterra MSI is installed)" % FOLDER, out)
        self.assertEqual(self.ReadInstalled("lanterra.cfg"), CHANGED)
        self.assertEqual(self.ReadInstalled("lanterra.bak"), GIVEN)
        self.RunPanel(configurations.BACK_OFFICE_TITLE, configurations.BACK_OFFICE_CAPTIONS)
        rc, log = self.Msiexec("/x", Windows(self.msi))
        self.assertEqual(rc, 0, log[-3000:])
        self.AssertOnlyTheConfigurationLeft(CHANGED)


if __name__ == "__main__":
    if len(sys.argv) != 2 or not os.path.isfile(sys.argv[1]):
        sys.exit("usage: test_msi.py WINDOW_PROBE.EXE (the probe is missing)")
    missing = [tool for tool in ("wine", "msiinfo", "wixl", "msibuild") if not shutil.which(tool)]
    if missing:
        sys.exit("test_msi: missing %s (scripts/setup installs them)" % ", ".join(missing))
    if not os.environ.get("DISPLAY"):
        sys.exit("test_msi: no DISPLAY; run under xvfb-run as `make test` does")
    unittest.main(argv=sys.argv[:1] + ["-v"])
