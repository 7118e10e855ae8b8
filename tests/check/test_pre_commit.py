#!/usr/bin/env python3
"""The pre-commit hook of this repository (.pre-commit-hooks.yaml) as a team
of deployers uses it: a throwaway git repository of store configurations
whose .pre-commit-config.yaml points at this repository by its path, the
host checker on PATH, Debian's pre-commit. A commit of a slip is stopped,
with the file and the line in the hook's output; the fixed file commits.

    test_pre_commit.py CHECK
"""
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

SOURCE = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
CHECK = None
GOOD = b'WINLABEL "Quillarn Till"\r\n\r\n; Notes\r\nNOTEPAD\r\nnotepad.exe\r\n\r\nNotes\r\n'


class PreCommit(unittest.TestCase):
    def setUp(self):
        if not shutil.which("pre-commit") or not shutil.which("git"):
            self.fail("pre-commit or git is missing: run scripts/setup")
        # The hooks are taken from this repository's commit, as a user's
        # configuration names a revision.
        done = subprocess.run(["git", "-C", SOURCE, "rev-parse", "HEAD"], stdout=subprocess.PIPE, check=True)
        self.revision = done.stdout.decode().strip()
        shown = subprocess.run(["git", "-C", SOURCE, "show", "%s:.pre-commit-hooks.yaml" % self.revision],
                               stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
        if shown.returncode != 0:
            self.fail(".pre-commit-hooks.yaml is not committed in %s" % self.revision)
        self.work = tempfile.mkdtemp(prefix="lanterra-pre-commit-")
        self.repo = os.path.join(self.work, "stores")
        bin_dir = os.path.join(self.work, "bin")
        os.makedirs(bin_dir)
        os.symlink(CHECK, os.path.join(bin_dir, "lanterra-check"))
        self.env = dict(os.environ, PATH=bin_dir + os.pathsep + os.environ["PATH"],
                        PRE_COMMIT_HOME=os.path.join(self.work, "cache"), GIT_AUTHOR_NAME="Deployer",
                        GIT_AUTHOR_EMAIL="deployer@example.com", GIT_COMMITTER_NAME="Deployer",
                        GIT_COMMITTER_EMAIL="deployer@example.com", HOME=self.work)
        self.env.pop("GIT_DIR", None)
        self.Git("init", "-q", self.repo, cwd=self.work)
        with open(os.path.join(self.repo, ".pre-commit-config.yaml"), "w") as f:
            f.write("repos:\n  - repo: %s\n    rev: %s\n    hooks:\n      - id: lanterra-check\n"
                    % (SOURCE, self.revision))
        self.Write("till-001.cfg", GOOD)
        self.Git("add", ".")
        self.Git("commit", "-q", "--no-verify", "-m", "The first store")
        done = subprocess.run(["pre-commit", "install"], cwd=self.repo, env=self.env, stdout=subprocess.PIPE,
                              stderr=subprocess.STDOUT, timeout=300)
        self.assertEqual(done.returncode, 0, done.stdout.decode())

    def tearDown(self):
        shutil.rmtree(self.work, ignore_errors=True)

    def Git(self, *args, cwd=None):
        return subprocess.run(["git"] + list(args), cwd=cwd or self.repo, env=self.env, stdout=subprocess.PIPE,
                              stderr=subprocess.STDOUT, timeout=300)

    def Write(self, name, data):
        with open(os.path.join(self.repo, name), "wb") as f:
            f.write(data)

    def Commit(self, message):
        self.Git("add", ".")
        done = self.Git("commit", "-m", message)
        return done.returncode, done.stdout.decode("latin-1")

    def test_a_slip_stops_the_commit_and_the_fix_commits(self):
        # Two stores changed: one fine, one with options on the application
        # line (a button that starts nothing), which --strict refuses.
        self.Write("till-002.cfg", GOOD.replace(b"Notes\r\n", b"Notes 2\r\n"))
        self.Write("kiosk-001.cfg", GOOD.replace(b"notepad.exe", b"C:\\Windows\\notepad.exe /p"))
        self.Write("readme.txt", b"not a configuration\n")
        status, out = self.Commit("Two stores")
        self.assertNotEqual(status, 0, out)
        self.assertIn("lanterra-check", out)
        self.assertIn("Configuration file: kiosk-001.cfg", out)
        self.assertIn("line 5: warning: options belong on the parameters line", out)
        self.assertIn("[application-options]", out)
        self.assertNotIn("readme.txt", out)
        self.assertEqual(self.Git("rev-list", "--count", "HEAD").stdout.strip(), b"1")
        # Fixed: the options go to the parameters line.
        self.Write("kiosk-001.cfg", GOOD.replace(b"notepad.exe\r\n\r\n", b"C:\\Windows\\notepad.exe\r\n/p\r\n"))
        status, out = self.Commit("Two stores, the kiosk's option on its line")
        self.assertEqual(status, 0, out)
        self.assertRegex(out, r"lanterra-check\.+Passed")
        self.assertEqual(self.Git("rev-list", "--count", "HEAD").stdout.strip(), b"2")


if __name__ == "__main__":
    if len(sys.argv) < 2 or not os.path.isfile(sys.argv[1]):
        sys.exit("usage: test_pre_commit.py CHECK")
    CHECK = os.path.abspath(sys.argv[1])
    unittest.main(argv=sys.argv[:1] + ["-v"] + sys.argv[2:])
