"""The package manifests of a release and its PRODUCTCODE file, written by
make-dist beside the MSI and the zip they describe:

  winget/   the winget manifests of the MSI in the multi-file form (version,
            default locale, installer), schema MANIFEST_VERSION: machine
            scope, x86, the ProductCode, the UpgradeCode under
            AppsAndFeaturesEntries, the MSI's SHA-256, the publisher, licence
            and descriptions from resources/version.h and LICENSE, and
            LANTERRA_CFG as the custom switch (empty: the sample);
  scoop/    the Scoop manifest of the zip: lanterra.cfg persists across
            updates, lanterra-check is on the PATH, a Start-menu shortcut;
  PRODUCTCODE  the MSI's ProductCode and the MSI's name, one line.

The download address is LANTERRA_RELEASE_URL, the web folder where the MSI
and the zip will be published (the file names are added to it); without it
the manifests name PLACEHOLDER_URL, whose .invalid domain never resolves, and
make-dist says so.
"""
import hashlib
import json
import os
import re

MANIFEST_VERSION = "1.12.0"
LOCALE = "en-US"
PLACEHOLDER_URL = "https://downloads.example.invalid/lanterra/"
SCHEMA_LINK = "https://aka.ms/winget-manifest.%s.%s.schema.json"
PLAIN = re.compile(r"[A-Za-z][A-Za-z0-9 ._()/+-]*")
YAML_WORDS = {"y", "n", "yes", "no", "true", "false", "on", "off", "null"}


def ReleaseUrl(environ):
    """The folder address the manifests name, ending with a slash, and
    whether it is the placeholder. A value that is not an http(s) address
    is refused: winget accepts no other."""
    url = environ.get("LANTERRA_RELEASE_URL", "")
    if not url:
        return PLACEHOLDER_URL, True
    if not re.match(r"(?i)https?://[^/\s]+", url) or re.search(r"\s", url):
        raise ValueError("LANTERRA_RELEASE_URL must be an http:// or https:// address, not %r" % url)
    return url.rstrip("/") + "/", False


def Sha256(path):
    with open(path, "rb") as f:
        return hashlib.sha256(f.read()).hexdigest()


# -- YAML, as much as the manifests need ------------------------------------
def Scalar(value):
    if isinstance(value, bool):
        return "true" if value else "false"
    if isinstance(value, int):
        return str(value)
    if PLAIN.fullmatch(value) and value.lower() not in YAML_WORDS and value == value.strip():
        return value
    return "'%s'" % value.replace("'", "''")


def Yaml(mapping, indent=""):
    """A mapping of scalars, mappings and lists as block YAML; a key whose
    name starts with '#' is a comment line."""
    lines = []
    for key, value in mapping.items():
        if key.startswith("#"):
            lines.append(indent + key)
        elif isinstance(value, dict):
            lines.append("%s%s:" % (indent, key))
            lines += Yaml(value, indent + "  ")
        elif isinstance(value, list):
            lines.append("%s%s:" % (indent, key))
            for item in value:
                if isinstance(item, dict):
                    inner = Yaml(item, indent + "  ")
                    lines.append(indent + "- " + inner[0][len(indent) + 2:])
                    lines += inner[1:]
                else:
                    lines.append("%s- %s" % (indent, Scalar(item)))
        else:
            lines.append("%s%s: %s" % (indent, key, Scalar(value)))
    return lines


def WriteText(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        f.write(text)


def WingetFile(folder, values, kind, body, schema):
    """One manifest: the schema line, the body, the identity and the type."""
    head = {"PackageIdentifier": values["WINGET_ID"], "PackageVersion": values["VERSION"]}
    tail = {"ManifestType": kind, "ManifestVersion": MANIFEST_VERSION}
    name = values["WINGET_ID"] + {"version": "", "defaultLocale": ".locale." + LOCALE,
                                  "installer": ".installer"}[kind] + ".yaml"
    text = "\n".join(["# Written by make dist from %s; see deployment.html." % values["MSI"],
                      "# yaml-language-server: $schema=" + SCHEMA_LINK % (schema, MANIFEST_VERSION), ""]
                     + Yaml(dict(head, **body, **tail))) + "\n"
    WriteText(os.path.join(folder, name), text)


def Descriptions(comments):
    """The short description (the first sentence of the version block's
    comments) and the whole comments."""
    return re.match(r"[^.]*\.", comments).group(0), comments


def WriteWinget(folder, values, header, msi, url):
    short, description = Descriptions(header["VERSION_COMMENTS_TEXT"])
    site = re.search(r"\bwww\.[\w.-]*\w", header["VERSION_COMMENTS_TEXT"])
    WingetFile(folder, values, "version", {"DefaultLocale": LOCALE}, "version")
    locale = {"PackageLocale": LOCALE, "Publisher": values["PUBLISHER"]}
    if site:
        locale["PublisherUrl"] = "https://" + site.group(0)
    locale.update({"PackageName": values["PRODUCT_NAME"], "License": values["LICENCE"],
                   "Copyright": values["NOTICE"], "ShortDescription": short, "Description": description,
                   "Moniker": values["SCOOP_APP"], "Tags": ["kiosk", "launcher"]})
    WingetFile(folder, values, "defaultLocale", locale, "defaultLocale")
    installer = {
        "InstallerLocale": LOCALE,
        "InstallerType": "msi",
        "Scope": "machine",
        "InstallModes": ["interactive", "silent", "silentWithProgress"],
        "InstallerSwitches": {
            "# Your configuration in place of the sample: LANTERRA_CFG=\\\\server\\share\\lanterra.cfg":
                None,
            "# (a full local or UNC path the computer account can read). Empty: the sample.": None,
            "Custom": 'LANTERRA_CFG=""'},
        "UpgradeBehavior": "install",
        "ProductCode": values["PRODUCT_CODE"],
        "AppsAndFeaturesEntries": [{"DisplayName": values["PRODUCT_NAME"], "Publisher": values["PUBLISHER"],
                                    "DisplayVersion": values["VERSION"], "ProductCode": values["PRODUCT_CODE"],
                                    "UpgradeCode": values["UPGRADE_CODE"]}],
        "Installers": [{"Architecture": "x86", "InstallerUrl": url + values["MSI"],
                        "InstallerSha256": Sha256(msi).upper()}],
    }
    WingetFile(folder, values, "installer", installer, "installer")


def WriteScoop(folder, values, header, package, url):
    short, _ = Descriptions(header["VERSION_COMMENTS_TEXT"])
    manifest = {
        "version": values["VERSION"],
        "description": short,
        "license": values["LICENCE"],
        "url": url + values["ZIP"],
        "hash": Sha256(package),
        "extract_dir": values["ZIP_FOLDER"],
        "bin": "lanterra-check.exe",
        "shortcuts": [["korvane.exe", values["PRODUCT_NAME"]]],
        "persist": "lanterra.cfg",
        "notes": ["The panel reads lanterra.cfg beside korvane.exe: $persist_dir\\lanterra.cfg, "
                  "kept across updates.",
                  "Check it with: lanterra-check \"$persist_dir\""],
    }
    site = re.search(r"\bwww\.[\w.-]*\w", header["VERSION_COMMENTS_TEXT"])
    if site:
        manifest["homepage"] = "https://" + site.group(0)
    WriteText(os.path.join(folder, values["SCOOP_APP"] + ".json"), json.dumps(manifest, indent=4) + "\n")


def WriteAll(out, values, header, msi, package, environ):
    """The manifests and PRODUCTCODE in out; gives a note for the builder
    when the download address is the placeholder, else None."""
    url, placeholder = ReleaseUrl(environ)
    WriteText(os.path.join(out, "PRODUCTCODE"), "%s  %s\n" % (values["PRODUCT_CODE"], values["MSI"]))
    WriteWinget(os.path.join(out, "winget"), values, header, msi, url)
    WriteScoop(os.path.join(out, "scoop"), values, header, package, url)
    if placeholder:
        return ("LANTERRA_RELEASE_URL is not set: the winget and Scoop manifests name %s as the download "
                "folder; set it to the web folder where the MSI and the zip will be published" % url)
    return None
