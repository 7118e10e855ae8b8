#!/usr/bin/env python3
"""scripts/make-dist as a release manager meets it when a run goes wrong: the
output folder only ever holds one run's release, whole.

1. A signed run that fails (a wrong password; a signature that fails last,
   on the MSI, as when the timestamp server does not answer) says why and
   leaves the folder byte for byte as the previous run left it, with nothing
   of its own beside it.
2. A run that succeeds over an older release leaves that run's files alone in
   the folder: no file of the older release beside them.

    test_failed_dist.py
"""
import hashlib
import os
import shutil
import stat
import subprocess
import sys
import tempfile
import unittest

TOP = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
sys.path.insert(0, os.path.join(TOP, "scripts"))
import version_header                   # noqa: E402
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import signing_key                      # noqa: E402  (a throwaway certificate)

VERSION = version_header.Version(TOP)
RELEASE = ["SHA256SUMS", "lanterra-%s-win32.zip" % VERSION, "lanterra-%s.msi" % VERSION]
# osslsigncode that signs the programs and fails on the package, as it does
# when the timestamp server stops answering after the programs were signed.
FAILING_ON_THE_PACKAGE = """#!/bin/sh
for argument in "$@"; do
    case "$argument" in *.msi) echo "Failed to get timestamp from the server" >&2; exit 1 ;; esac
done
exec %s "$@"
"""


def MakeDist(out, **env):
    done = subprocess.run([os.path.join(TOP, "scripts", "make-dist"), out], env=dict(os.environ, **env),
                          stdout=subprocess.PIPE, stderr=subprocess.PIPE)
    return done.returncode, done.stderr.decode(errors="replace")


def Contents(folder):
    """Every file under the folder, by its path there, with the SHA-256 of its bytes."""
    contents = {}
    for where, _, names in os.walk(folder):
        for name in names:
            path = os.path.join(where, name)
            with open(path, "rb") as f:
                contents[os.path.relpath(path, folder)] = hashlib.sha256(f.read()).hexdigest()
    return contents


class FailedDist(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.work = tempfile.mkdtemp(prefix="lanterra-failed-dist-")
        cls.release = os.path.join(cls.work, "release")
        rc, err = MakeDist(cls.release)
        if rc != 0:
            raise AssertionError("make-dist failed: " + err)
        cls.pfx = signing_key.Make(os.path.join(cls.work, "keys"), "throwaway")
        tools = os.path.join(cls.work, "tools")
        os.makedirs(tools)
        fake = os.path.join(tools, "osslsigncode")
        with open(fake, "w") as f:
            f.write(FAILING_ON_THE_PACKAGE % shutil.which("osslsigncode"))
        os.chmod(fake, os.stat(fake).st_mode | stat.S_IXUSR)
        cls.failing_path = tools + os.pathsep + os.environ["PATH"]

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.work, ignore_errors=True)

    def Folder(self, name):
        """A copy of the previous run's release, alone in a folder of its own."""
        parent = os.path.join(self.work, name)
        os.makedirs(parent)
        out = os.path.join(parent, "dist")
        shutil.copytree(self.release, out)
        return parent, out

    def test_failed_run_leaves_the_previous_release_whole(self):
        cases = [
            ("a wrong password", dict(LANTERRA_SIGN_PFX=self.pfx, LANTERRA_SIGN_PASSWORD="wrong"), "korvane.exe"),
            ("the package's signature fails", dict(LANTERRA_SIGN_PFX=self.pfx, LANTERRA_SIGN_PASSWORD="throwaway",
                                                   PATH=self.failing_path), "lanterra-%s.msi" % VERSION),
        ]
        for what, env, failed in cases:
            with self.subTest(what):
                parent, out = self.Folder(what.replace(" ", "-").replace("'", ""))
                before = Contents(out)
                self.assertLessEqual(set(RELEASE), set(before))
                rc, err = MakeDist(out, **env)
                self.assertNotEqual(rc, 0)
                self.assertIn("make-dist: signing %s failed" % failed, err)
                self.assertIn("make-dist: nothing of this run was put in", err)
                self.assertEqual(Contents(out), before)
                self.assertEqual(os.listdir(parent), ["dist"])

    def test_run_replaces_an_older_release_whole(self):
        parent, out = self.Folder("older")
        older = {"lanterra-1.2.900.msi": b"older package", "lanterra-1.2.900-win32.zip": b"older zip",
                 "SHA256SUMS": b"older sums\n"}
        shutil.rmtree(out)
        os.makedirs(out)
        for name, data in older.items():
            with open(os.path.join(out, name), "wb") as f:
                f.write(data)
        rc, err = MakeDist(out)
        self.assertEqual(rc, 0, err)
        self.assertEqual(Contents(out), Contents(self.release))
        self.assertEqual(os.listdir(parent), ["dist"])


if __name__ == "__main__":
    missing = [tool for tool in ("wixl", "msibuild", "osslsigncode", "openssl") if not shutil.which(tool)]
    if missing:
        sys.exit("test_failed_dist: missing %s (scripts/setup installs them)" % ", ".join(missing))
    unittest.main(argv=sys.argv[:1] + ["-v"])
