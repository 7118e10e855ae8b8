"""Runs lanterra-check as a deployer does: on a configuration written to a
fresh folder, or on the reader's fixtures (tests/config/fixtures).

Every test file of this folder takes the same command line:

    TEST.py CHECK [ARGS...]                         the host checker
    TEST.py --wine WINE-RUN CHECK.EXE [ARGS...]     the Windows checker under Wine
"""
import os
import shutil
import subprocess
import sys
import tempfile

SOURCE = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
sys.path.insert(0, os.path.join(SOURCE, "scripts"))
import version_header                   # noqa: E402
FIXTURES = os.path.join(SOURCE, "tests", "config", "fixtures")
ICONS = os.path.join(SOURCE, "resources", "icons")
SMALL_ICO = os.path.join(ICONS, "korvane.ico")      # 32 and 16 pixels only
LARGE_ICO = os.path.join(ICONS, "command.ico")      # has a 48 x 48 image
TEXT = b"not an icon\n"
N = "notepad.exe"       # a program both checkers accept: found under Wine, not examined on the host
USAGE_LINE = "usage: lanterra-check [OPTIONS] PATH..."

RUNNER = []             # [wine-run] under Wine
CHECK = None


def Arguments():
    """Takes the checker (and Wine's runner) from the command line; returns
    the arguments after them."""
    global RUNNER, CHECK
    args = sys.argv[1:]
    if args and args[0] == "--wine":
        RUNNER = [os.path.abspath(args[1])]
        args = args[2:]
    if not args:
        sys.exit("usage: %s [--wine WINE-RUN] CHECK [ARGS...]" % os.path.basename(sys.argv[0]))
    CHECK = os.path.abspath(args[0])
    return args[1:]


def OnWindows():
    """Whether the checker is the Windows one (run under Wine)."""
    return bool(RUNNER)


def Block(icon, app, parameters="", caption="Ok", header="; entry"):
    """One entry block: its header and its four field lines."""
    return "%s\n%s\n%s\n%s\n%s\n" % (header, icon, app, parameters, caption)


def Call(args, folder):
    """Runs the checker with args in folder: exit status, stdout and stderr
    (latin-1). JSON on stdout must be the same bytes on every platform."""
    done = subprocess.run(RUNNER + [CHECK] + list(args), cwd=folder, stdin=subprocess.DEVNULL,
                          stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=120)
    out = done.stdout.decode("latin-1")
    if "--json" in args:
        assert "\r" not in out, "a CR in the JSON report: %r" % out[:200]
    return done.returncode, out, done.stderr.decode("latin-1")


def Run(folder, *options):
    """Checks the configuration in folder: exit status and stdout."""
    return Call(list(options) + ["."], folder)[:2]


def Readable(out):
    """The readable report: the Windows checker ends its lines with CR LF."""
    if RUNNER:
        assert "\n" not in out.replace("\r\n", ""), "a line end without CR: %r" % out[:200]
        return out.replace("\r\n", "\n")
    assert "\r" not in out
    return out


def Version():
    return version_header.Version(SOURCE)


class Folder:
    """A configuration folder: lanterra.cfg (bytes or text, LF ends unless
    the text says otherwise) and extra files by relative path, each given as
    bytes or as the path of a file to copy."""

    def __init__(self, config, files=()):
        self.path = tempfile.mkdtemp(prefix="lanterra-check-")
        data = config if isinstance(config, bytes) else config.encode("latin-1")
        with open(os.path.join(self.path, "lanterra.cfg"), "wb") as f:
            f.write(data)
        for name, content in files:
            target = os.path.join(self.path, *name.split("/"))
            os.makedirs(os.path.dirname(target), exist_ok=True)
            if isinstance(content, str) and os.path.isfile(content):
                shutil.copyfile(content, target)
            else:
                with open(target, "wb") as f:
                    f.write(content)

    def __enter__(self):
        return self.path

    def __exit__(self, *exc):
        shutil.rmtree(self.path, ignore_errors=True)
