#!/usr/bin/env python3
"""The package manifests and PRODUCTCODE that make-dist writes beside the
release, checked against the published schemas (tests/release/schemas) and
against the files they describe:

- every manifest is valid for its schema, types included (a version that
  YAML read as a number would fail);
- the three winget files name one package and version; the installer
  manifest's ProductCode, UpgradeCode, DisplayName, Publisher and
  DisplayVersion are what the MSI's Property table says and Add or Remove
  Programs shows, its InstallerSha256 is the MSI's hash and its InstallerUrl
  LANTERRA_RELEASE_URL followed by the MSI's name; the default locale's
  publisher, licence and descriptions are the version header's and LICENSE's;
- the Scoop manifest's hash is the zip's, its extract_dir the zip's one
  folder, and the files it names (bin, shortcut, persist) are in it;
- PRODUCTCODE holds the MSI's ProductCode and name;
- signed, the manifests describe the signed MSI and zip;
- without LANTERRA_RELEASE_URL the manifests name the documented placeholder
  and make-dist says so; an address that is not http(s) stops make-dist.

    test_manifests.py
"""
import hashlib
import json
import os
import shutil
import subprocess
import sys
import tempfile
import unittest
import zipfile

try:
    import jsonschema
    import yaml
except ImportError as missing:
    sys.exit("release.manifests: %s (Debian packages python3-jsonschema and python3-yaml; scripts/setup installs "
             "them)" % missing)

TOP = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
SCHEMAS = os.path.join(TOP, "tests", "release", "schemas")
sys.path.insert(0, os.path.join(TOP, "scripts"))
import version_header                   # noqa: E402

HEADER = version_header.Read(TOP)
VERSION = HEADER["VERSION"]
URL = "https://deploy.corp.example/lanterra/%s" % VERSION
WINGET = {"version": "Quillarn.Lanterra.yaml", "defaultLocale": "Quillarn.Lanterra.locale.en-US.yaml",
          "installer": "Quillarn.Lanterra.installer.yaml"}


def MakeDist(out, **env):
    done = subprocess.run([os.path.join(TOP, "scripts", "make-dist"), out], env=dict(os.environ, **env),
                          stdout=subprocess.PIPE, stderr=subprocess.PIPE)
    return done.returncode, done.stderr.decode(errors="replace")


def Release(out, **env):
    rc, said = MakeDist(out, **env)
    if rc != 0:
        raise AssertionError("make-dist failed: " + said)
    return said


def Schema(name):
    with open(os.path.join(SCHEMAS, name)) as f:
        return json.load(f)


def Validate(document, schema):
    """The schema's complaints about the document, one line each."""
    validator = jsonschema.Draft7Validator(schema, format_checker=jsonschema.FormatChecker())
    return ["%s: %s" % ("/".join(map(str, e.absolute_path)), e.message) for e in validator.iter_errors(document)]


def Properties(msi):
    done = subprocess.run(["msiinfo", "export", msi, "Property"], stdout=subprocess.PIPE, check=True)
    rows = [line.split("\t") for line in done.stdout.decode().replace("\r\n", "\n").splitlines()[3:]]
    return {row[0]: row[1] for row in rows if len(row) == 2}


def Sha256(path):
    with open(path, "rb") as f:
        return hashlib.sha256(f.read()).hexdigest()


class Manifests(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.work = tempfile.mkdtemp(prefix="lanterra-manifests-")

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.work, ignore_errors=True)

    def Read(self, out):
        """The manifests of a release folder, parsed."""
        winget = {}
        for kind, name in WINGET.items():
            with open(os.path.join(out, "winget", name), encoding="utf-8") as f:
                text = f.read()
            self.assertIn("# yaml-language-server: $schema=https://aka.ms/winget-manifest.%s.1.12.0.schema.json"
                          % kind, text)
            winget[kind] = yaml.safe_load(text)
        with open(os.path.join(out, "scoop", "lanterra.json"), encoding="utf-8") as f:
            scoop = json.load(f)
        return winget, scoop

    def CheckRelease(self, out, url):
        """Everything the manifests say about the release in out."""
        winget, scoop = self.Read(out)
        msi = os.path.join(out, "lanterra-%s.msi" % VERSION)
        package = os.path.join(out, "lanterra-%s-win32.zip" % VERSION)
        for kind, manifest in winget.items():
            with self.subTest(kind):
                self.assertEqual(Validate(manifest, Schema("manifest.%s.1.12.0.json" % kind)), [])
                self.assertEqual((manifest["ManifestType"], manifest["ManifestVersion"]), (kind, "1.12.0"))
                self.assertEqual((manifest["PackageIdentifier"], manifest["PackageVersion"]),
                                 ("Quillarn.Lanterra", VERSION))
        self.assertEqual(Validate(scoop, Schema("scoop.schema.json")), [])
        # The installer manifest against the MSI beside it.
        properties = Properties(msi)
        installer = winget["installer"]
        self.assertEqual((installer["InstallerType"], installer["Scope"]), ("msi", "machine"))
        self.assertEqual(installer["ProductCode"], properties["ProductCode"])
        self.assertEqual(installer["AppsAndFeaturesEntries"],
                         [{"DisplayName": properties["ProductName"], "Publisher": properties["Manufacturer"],
                           "DisplayVersion": properties["ProductVersion"], "ProductCode": properties["ProductCode"],
                           "UpgradeCode": properties["UpgradeCode"]}])
        self.assertEqual(installer["Installers"], [{"Architecture": "x86", "InstallerUrl": url + "/" + os.path.basename(msi),
                                                    "InstallerSha256": Sha256(msi).upper()}])
        self.assertIn("LANTERRA_CFG", properties["SecureCustomProperties"].split(";"))
        self.assertRegex(installer["InstallerSwitches"]["Custom"], r'^LANTERRA_CFG=""$')
        # The default locale: the version header and LICENSE.
        locale = winget["defaultLocale"]
        with open(os.path.join(TOP, "LICENSE")) as f:
            licence = f.readline().split()[0]
        self.assertEqual((locale["Publisher"], locale["PackageName"], locale["License"], locale["Copyright"]),
                         (HEADER["VERSION_COMPANY_TEXT"], HEADER["PRODUCT_NAME_TEXT"], licence,
                          HEADER["COPYRIGHT_NOTICE_TEXT"]))
        self.assertEqual(locale["Description"], HEADER["VERSION_COMMENTS_TEXT"])
        self.assertTrue(HEADER["VERSION_COMMENTS_TEXT"].startswith(locale["ShortDescription"]))
        self.assertEqual(winget["version"]["DefaultLocale"], locale["PackageLocale"])
        # Scoop against the zip beside it.
        with zipfile.ZipFile(package) as archive:
            names = archive.namelist()
        self.assertEqual((scoop["version"], scoop["url"], scoop["hash"], scoop["license"]),
                         (VERSION, url + "/" + os.path.basename(package), Sha256(package), licence))
        self.assertEqual({n.split("/")[0] for n in names}, {scoop["extract_dir"]})
        for name in [scoop["bin"], scoop["persist"]] + [s[0] for s in scoop["shortcuts"]]:
            self.assertIn("%s/%s" % (scoop["extract_dir"], name), names)
        self.assertEqual(scoop["persist"], "lanterra.cfg")
        # PRODUCTCODE.
        with open(os.path.join(out, "PRODUCTCODE")) as f:
            self.assertEqual(f.read(), "%s  %s\n" % (properties["ProductCode"], os.path.basename(msi)))

    def test_release_with_its_address(self):
        out = os.path.join(self.work, "release")
        said = Release(out, LANTERRA_RELEASE_URL=URL + "/")
        self.assertNotIn("LANTERRA_RELEASE_URL", said)
        self.CheckRelease(out, URL)

    def test_signed_release(self):
        keys = os.path.join(self.work, "keys")
        os.makedirs(keys)
        subprocess.run(["openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", "key.pem",
                        "-out", "cert.pem", "-days", "2", "-subj", "/CN=Lanterra Manifest Test",
                        "-addext", "extendedKeyUsage=codeSigning"], cwd=keys, check=True,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        subprocess.run(["openssl", "pkcs12", "-export", "-inkey", "key.pem", "-in", "cert.pem", "-out", "sign.pfx",
                        "-passout", "pass:throwaway"], cwd=keys, check=True)
        out = os.path.join(self.work, "signed")
        Release(out, LANTERRA_RELEASE_URL=URL, LANTERRA_SIGN_PFX=os.path.join(keys, "sign.pfx"),
                LANTERRA_SIGN_PASSWORD="throwaway")
        self.CheckRelease(out, URL)

    def test_release_address(self):
        env = dict(os.environ)
        env.pop("LANTERRA_RELEASE_URL", None)
        out = os.path.join(self.work, "placeholder")
        os.makedirs(out)
        done = subprocess.run([os.path.join(TOP, "scripts", "make-dist"), out], env=env,
                              stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
        self.assertEqual(done.returncode, 0)
        self.assertIn("LANTERRA_RELEASE_URL is not set", done.stderr.decode())
        self.CheckRelease(out, "https://downloads.example.invalid/lanterra")
        for bad in ("ftp://deploy.corp.example/lanterra", "deploy.corp.example/lanterra",
                    "https://deploy.corp.example/my lanterra"):
            with self.subTest(bad):
                rc, said = MakeDist(os.path.join(self.work, "bad"), LANTERRA_RELEASE_URL=bad)
                self.assertNotEqual(rc, 0)
                self.assertIn("LANTERRA_RELEASE_URL must be an http:// or https:// address", said)
                self.assertFalse(os.path.exists(os.path.join(self.work, "bad", "lanterra-%s.msi" % VERSION)))

    def test_schemas_catch_wrong_types(self):
        """The schemas as used here reject what a careless writer makes: a
        version YAML reads as a number, a hash of the wrong form, a missing
        field, a Scoop key that does not exist."""
        out = os.path.join(self.work, "types")
        Release(out, LANTERRA_RELEASE_URL=URL)
        winget, scoop = self.Read(out)
        installer = Schema("manifest.installer.1.12.0.json")
        cases = [
            ("version as a number", dict(winget["installer"], PackageVersion=1.3), installer),
            ("short hash", dict(winget["installer"], Installers=[dict(winget["installer"]["Installers"][0],
                                                                       InstallerSha256="ABC")]), installer),
            ("no ShortDescription", {k: v for k, v in winget["defaultLocale"].items() if k != "ShortDescription"},
             Schema("manifest.defaultLocale.1.12.0.json")),
            ("unknown Scoop key", dict(scoop, persists="lanterra.cfg"), Schema("scoop.schema.json")),
        ]
        for what, document, schema in cases:
            with self.subTest(what):
                self.assertNotEqual(Validate(document, schema), [])


if __name__ == "__main__":
    missing = [t for t in ("wixl", "msibuild", "msiinfo", "osslsigncode", "openssl") if not shutil.which(t)]
    if missing:
        sys.exit("release.manifests: missing %s (scripts/setup installs them)" % ", ".join(missing))
    if not os.path.isfile(os.path.join(TOP, "build", "win32", "korvane.exe")):
        sys.exit("release.manifests: build/win32 is not built; run `make build`")
    unittest.main(argv=[sys.argv[0], "-v"])
