#!/usr/bin/env python3
"""The command lines of the deployment texts, run under Wine as an
administrator runs them, in a fresh 64-bit prefix of its own
(build/recipes-prefix).

Every msiexec and reg command of the deployment guide (deployment.html: its
command blocks and its inline commands) and of README.txt (its command lines,
continuation lines included) is taken from the package as shipped and run
with Wine's cmd, from a batch file in the folder of the MSI, with the share
\\\\srv\\lanterra (a UNC path Wine serves from a folder here) holding a
configuration (every share the commands name). Each command is of one of the kinds below, which say what it
must end with and leave behind; a command of no known kind fails the test,
so that nothing the texts tell an administrator to run goes untried:

- installations (plain, with LANTERRA_CFG on a share, with a log): 0, the
  package's files, the sample or the given configuration, the log; with the
  share's file missing, LANTERRA_CFG fails with 1603 and installs nothing;
- the removal by ProductCode: 0, the entry gone, lanterra.cfg alone left;
- the detection value: 0 and DisplayVersion when installed, 1 when not;
- the Run value for a start at logon (add, query, delete): 0, the value read
  back, and the panel started when Wine starts a user's session (wineboot,
  Wine's stand-in for a logon); 1 from the query once it is deleted.

The winget installer manifest's Custom switch, given to msiexec after the
switches winget gives an MSI (/quiet /norestart), installs the sample.

    test_recipes.py
"""
import html
import os
import re
import shutil
import subprocess
import sys
import tempfile
import unittest
import zipfile

try:
    import yaml
except ImportError as missing:
    sys.exit("release.recipes: %s (Debian package python3-yaml; scripts/setup installs it)" % missing)

TOP = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
sys.path.insert(0, os.path.join(TOP, "scripts"))
sys.path.insert(0, os.path.join(TOP, "tools", "release"))
import answer_boxes                     # noqa: E402
import package_facts                    # noqa: E402

WINE_RUN = os.path.join(TOP, "scripts", "wine-run")
PREFIX = os.path.join(TOP, "build", "recipes-prefix")
DEPLOY = r"C:\deploy"
SERVER = "srv"
RUN_KEY = r"HKLM\SOFTWARE\Microsoft\Windows\CurrentVersion\Run"
FAILED = 1603
WAIT = 120                              # seconds; reached only when something hangs
GIVEN = (b'WINLABEL "Front Desk"\r\n\r\n; Notepad for the daily notes\r\nNOTEPAD\r\n'
         b'C:\\WINDOWS\\SYSTEM32\\NOTEPAD.EXE\r\nNO PARAMETERS\r\nNotes\r\n')


def Env():
    return dict(os.environ, WINEPREFIX=PREFIX, TZ="UTC")


def Unix(path):
    """The file of the prefix behind a C: path written in any case, as
    Windows reads it."""
    here = os.path.join(PREFIX, "drive_c")
    for part in path[3:].split("\\"):
        names = {n.lower(): n for n in os.listdir(here)} if os.path.isdir(here) else {}
        here = os.path.join(here, names.get(part.lower(), part))
    return here


def StopWine():
    if os.path.isdir(PREFIX):
        subprocess.run(["wineserver", "-k"], env=Env(), stderr=subprocess.DEVNULL)
        subprocess.run(["wineserver", "-w"], env=Env(), stderr=subprocess.DEVNULL)


def Kinds(values):
    """The kinds of command the texts give: (name, pattern of the command on
    one line, blanks made single)."""
    msi = r'"?%s"?' % re.escape(values["MSI"])
    install = r"msiexec /i %s /qn(?: /norestart)?" % msi
    run = r'reg add "?%s"? /v Lanterra /t REG_SZ /d "\\"%s\\korvane\.exe\\"" /f' % (
        re.escape(RUN_KEY), re.escape(values["FOLDER"]))
    return [
        ("install", install),
        ("install with the configuration", install + r" LANTERRA_CFG=\\\\%s\\\w+\\lanterra\.cfg" % SERVER),
        ("install with a log", install + r" /l\*v \S+"),
        ("remove", r"msiexec /x %s /qn /norestart" % re.escape(values["PRODUCT_CODE"])),
        ("detect", r'reg query "%s" /v DisplayVersion /reg:32' % re.escape(values["UNINSTALL_KEY"])),
        ("start at logon", run),
        ("start at logon: query", r'reg query "?%s"? /v Lanterra' % re.escape(RUN_KEY)),
        ("start at logon: delete", r'reg delete "?%s"? /v Lanterra /f' % re.escape(RUN_KEY)),
    ]


def CommandLines(page, readme):
    """Every msiexec and reg command of the guide's page and of the readme,
    each as its lines (a line ending with ^ goes on in the next)."""
    found = []
    for block in re.findall(r"<pre>(.*?)</pre>", page, re.S):
        found += [[line] for line in html.unescape(block).split("\n")]
    found += [[html.unescape(code)] for code in re.findall(r"<code>(.*?)</code>", page, re.S)]
    lines = [line[4:] for line in readme.replace("\r\n", "\n").split("\n") if line.startswith("    ")]
    while lines:
        command = [lines.pop(0)]
        while command[-1].endswith("^") and lines:
            command.append(lines.pop(0))
        found.append(command)
    commands = []
    for command in found:
        if re.match(r"(msiexec|reg) ", command[0].strip()) and command not in commands:
            commands.append(command)
    return commands


def OneLine(command):
    return re.sub(r"\s+", " ", " ".join(line.rstrip("^") for line in command)).strip()


class Recipes(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.values = package_facts.Values(TOP)
        cls.work = tempfile.mkdtemp(prefix="lanterra-recipes-")
        subprocess.run([os.path.join(TOP, "scripts", "make-dist"), cls.work], check=True,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        with zipfile.ZipFile(os.path.join(cls.work, cls.values["ZIP"])) as package:
            cls.files = {os.path.basename(n): package.read(n) for n in package.namelist()}
        with open(os.path.join(cls.work, "winget", "Quillarn.Lanterra.installer.yaml")) as f:
            cls.custom = yaml.safe_load(f)["InstallerSwitches"]["Custom"]
        kinds = Kinds(cls.values)
        cls.commands = {name: [] for name, _ in kinds}
        cls.unknown = []
        for command in CommandLines(cls.files["deployment.html"].decode("utf-8"),
                                    cls.files["README.txt"].decode("ascii")):
            kind = next((name for name, pattern in kinds if re.fullmatch(pattern, OneLine(command))), None)
            (cls.commands[kind] if kind else cls.unknown).append(command)
        # A fresh 64-bit Windows with the release in C:\deploy and the share.
        StopWine()
        shutil.rmtree(PREFIX, ignore_errors=True)
        subprocess.run([WINE_RUN, "wineboot.exe", "--init"], env=Env(), timeout=300,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        subprocess.run(["wineserver", "-w"], env=Env(), timeout=300)
        if not os.path.isfile(os.path.join(PREFIX, "system.reg")):
            raise AssertionError("Wine could not create the prefix " + PREFIX)
        subprocess.run([WINE_RUN, "reg.exe", "add", r"HKCU\Software\Wine\X11 Driver", "/v", "Managed", "/d", "N",
                        "/f"], env=Env(), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.makedirs(Unix(DEPLOY))
        shutil.copy(os.path.join(cls.work, cls.values["MSI"]), Unix(DEPLOY))
        # Every share the commands name is this one folder.
        cls.share = os.path.join(cls.work, "share")
        os.makedirs(cls.share)
        unc = os.path.join(PREFIX, "dosdevices", "unc", SERVER)
        os.makedirs(unc)
        named = " ".join(OneLine(c) for kind in cls.commands.values() for c in kind)
        for name in set(re.findall(r"\\\\%s\\(\w+)\\" % SERVER, named)):
            os.symlink(cls.share, os.path.join(unc, name))

    @classmethod
    def tearDownClass(cls):
        StopWine()
        shutil.rmtree(cls.work, ignore_errors=True)

    # -- helpers --------------------------------------------------------------
    def Cmd(self, command):
        """Runs the command's lines as they stand, from a batch file in the
        folder of the MSI, with Wine's cmd; gives its exit code (all 32 bits,
        from %ERRORLEVEL%) and what it printed."""
        script = ["@echo off", "cd /d " + DEPLOY] + command + ["echo EXIT=%ERRORLEVEL%"]
        with open(os.path.join(Unix(DEPLOY), "step.cmd"), "w", newline="\r\n") as f:
            f.write("\n".join(script) + "\n")
        done = subprocess.run([WINE_RUN, "cmd", "/c", DEPLOY + r"\step.cmd"], env=Env(), stdout=subprocess.PIPE,
                              stderr=subprocess.STDOUT, timeout=WAIT)
        out = done.stdout.decode("latin-1").replace("\r\n", "\n")
        found = re.findall(r"^EXIT=(-?\d+)$", out, re.M)
        self.assertTrue(found, "cmd did not finish the step: %s\n%s" % (OneLine(command), out))
        return int(found[-1]), out

    def Expect(self, command, code):
        rc, out = self.Cmd(command)
        self.assertEqual(rc, code, "%s\n%s" % (OneLine(command), out[-2000:]))
        return out

    def First(self, kind):
        self.assertTrue(self.commands[kind], "the texts give no command to %s" % kind)
        return self.commands[kind][0]

    def Installed(self):
        folder = Unix(self.values["FOLDER"])
        return sorted(os.listdir(folder)) if os.path.isdir(folder) else []

    def ReadInstalled(self, name):
        with open(os.path.join(Unix(self.values["FOLDER"]), name), "rb") as f:
            return f.read()

    def Clean(self):
        """A PC without the panel: removed, and its kept lanterra.cfg gone."""
        self.Cmd(self.First("remove"))
        shutil.rmtree(Unix(self.values["FOLDER"]), ignore_errors=True)

    def AssertInstalled(self, configuration):
        self.assertEqual(self.Installed(), sorted(self.files))
        for name, data in self.files.items():
            if name != "lanterra.cfg":
                self.assertEqual(self.ReadInstalled(name), data, name)
        self.assertEqual(self.ReadInstalled("lanterra.cfg"), configuration)
        out = self.Expect(self.First("detect"), 0)
        self.assertRegex(out, r"(?m)^\s+DisplayVersion\s+REG_SZ\s+%s$" % re.escape(self.values["VERSION"]))

    # -- the texts' commands ----------------------------------------------------
    def test_every_command_is_tried(self):
        self.assertEqual([OneLine(c) for c in self.unknown], [], "commands of no known kind")
        for kind, commands in self.commands.items():
            self.assertTrue(commands, "the texts give no command to %s" % kind)

    def test_install_and_remove(self):
        for command in self.commands["install"]:
            with self.subTest(OneLine(command)):
                self.Clean()
                self.Expect(self.First("detect"), 1)
                self.Expect(command, 0)
                self.AssertInstalled(self.files["lanterra.cfg"])
        for command in self.commands["remove"]:
            with self.subTest(OneLine(command)):
                self.Expect(self.First("install"), 0)
                self.Expect(command, 0)
                self.assertEqual(self.Installed(), ["lanterra.cfg"])
                self.Expect(self.First("detect"), 1)

    def test_install_with_the_configuration(self):
        share = os.path.join(self.share, "lanterra.cfg")
        for command in self.commands["install with the configuration"]:
            with self.subTest(OneLine(command)):
                self.Clean()
                if os.path.exists(share):
                    os.remove(share)
                self.Expect(command, FAILED)
                self.assertEqual(self.Installed(), [])
                self.Expect(self.First("detect"), 1)
                with open(share, "wb") as f:
                    f.write(GIVEN)
                self.Expect(command, 0)
                self.AssertInstalled(GIVEN)

    def test_install_with_a_log(self):
        for command in self.commands["install with a log"]:
            with self.subTest(OneLine(command)):
                path = re.search(r"/l\*v (\S+)", OneLine(command)).group(1)
                log = Unix(path.replace("%WINDIR%", r"C:\windows"))
                self.Clean()
                if os.path.exists(log):
                    os.remove(log)
                self.Expect(command, 0)
                self.AssertInstalled(self.files["lanterra.cfg"])
                with open(log, "rb") as f:
                    self.assertIn(self.values["PRODUCT_CODE"].encode(), f.read())

    def test_winget_custom_switch(self):
        self.Clean()
        self.Expect(["msiexec /i %s /quiet /norestart %s" % (self.values["MSI"], self.custom)], 0)
        self.AssertInstalled(self.files["lanterra.cfg"])

    def test_start_at_logon(self):
        self.Clean()
        self.Expect(self.First("install"), 0)
        value = '"%s\\korvane.exe"' % self.values["FOLDER"]
        for command in self.commands["start at logon"]:
            with self.subTest(OneLine(command)):
                self.Expect(command, 0)
                for query in self.commands["start at logon: query"]:
                    out = self.Expect(query, 0)
                    self.assertRegex(out, r"(?m)^\s+Lanterra\s+REG_SZ\s+%s$" % re.escape(value))
                # A new session for the user: the panel starts from the Run value.
                StopWine()
                subprocess.run([WINE_RUN, "wineboot.exe"], env=Env(), timeout=WAIT,
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
                try:
                    answer_boxes.WaitForWindow(r"^Desk Tools - Quillarn \(TM\) Lanterra$", timeout=60)
                except answer_boxes.WindowTimeout as timeout:
                    self.fail("the Run value did not start the panel: %s" % timeout)
                finally:
                    StopWine()
                for delete in self.commands["start at logon: delete"]:
                    self.Expect(delete, 0)
                    self.Expect(self.First("start at logon: query"), 1)
                    self.Expect(command, 0)
                self.Expect(self.First("start at logon: delete"), 0)


if __name__ == "__main__":
    problems = []
    missing = [t for t in ("wine", "wineserver", "wixl", "msibuild", "xdotool") if not shutil.which(t)]
    if missing:
        problems.append("missing %s (scripts/setup installs them)" % ", ".join(missing))
    if not os.path.isfile(os.path.join(TOP, "build", "win32", "korvane.exe")):
        problems.append("build/win32 is not built; run `make build`")
    if not os.environ.get("DISPLAY"):
        problems.append("no DISPLAY for the panel; run under xvfb-run as `make test` does")
    if problems:
        sys.exit("release.recipes FAILED before it began:\n  " + "\n  ".join(problems))
    unittest.main(argv=[sys.argv[0], "-v"])
