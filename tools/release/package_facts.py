"""The facts of a release that its texts and its package manifests name, each
read from the one place where it is written:

- the version, the product's and the maker's names, the texts of the version
  block and the notice: resources/version.h;
- the UpgradeCode, the installation folder and the Start-menu shortcut:
  release/lanterra.wxs;
- the ProductCode: derived from the version (make-dist builds the MSI with it);
- the licence: the first line of LICENSE;
- the names of the release's files: from the version.

Values(top) gives them by the names the texts use between @ signs
(`@PRODUCT_CODE@`); Fill(text, values) puts them in, and refuses a name it
does not know, so that no placeholder reaches a package.
"""
import os
import re
import sys
import uuid
import xml.etree.ElementTree as ElementTree

TOP = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
sys.path.insert(0, os.path.join(TOP, "scripts"))
import version_header           # noqa: E402
import manifests                # noqa: E402  (beside this file)

# The product code follows from the version: the same build always has the
# same one, and every other build another one.
PRODUCT_CODES = uuid.UUID("65bee451-fa29-47ae-a3aa-932d036e9c93")
WIX = "{http://schemas.microsoft.com/wix/2006/wi}"
# Where Windows puts a 32-bit package's ProgramFilesFolder, and how a command
# line names it on every kind of Windows.
PROGRAM_FILES = {"64-bit": r"C:\Program Files (x86)", "32-bit": r"C:\Program Files"}
PROGRAM_FILES_VARIABLE = "%ProgramFiles(x86)%"
START_MENU_PROGRAMS = r"%ALLUSERSPROFILE%\Microsoft\Windows\Start Menu\Programs"
UNINSTALL = r"SOFTWARE\Microsoft\Windows\CurrentVersion\Uninstall"
UNINSTALL_WOW64 = r"SOFTWARE\WOW6432Node\Microsoft\Windows\CurrentVersion\Uninstall"
PLACEHOLDER = re.compile(r"@([A-Z][A-Z0-9_]*)@")


def ProductCode(version):
    """The ProductCode of the MSI of a version, with braces, upper case."""
    return "{%s}" % str(uuid.uuid5(PRODUCT_CODES, version)).upper()


def KioskProfileId(kind):
    """A fixed profile id for the kiosk examples ("shell" or "kiosk"): the
    same in every release, so that a configuration made from one example
    keeps its profile."""
    return "{%s}" % str(uuid.uuid5(PRODUCT_CODES, "kiosk profile: " + kind)).upper()


def Package(top=TOP):
    """What release/lanterra.wxs says: the UpgradeCode (with braces, upper
    case), the name of the installation folder under ProgramFilesFolder, and
    the names of the Start-menu shortcuts as written there: the panel's (the
    first) and the configuration editor's."""
    root = ElementTree.parse(os.path.join(top, "release", "lanterra.wxs")).getroot()
    product = root.find(WIX + "Product")
    parents = {child: parent for parent in root.iter() for child in parent}
    folder = next(d for d in root.iter(WIX + "Directory") if d.get("Id") == "INSTALLDIR")
    if parents[folder].get("Id") != "ProgramFilesFolder":
        raise ValueError("lanterra.wxs: INSTALLDIR is no longer under ProgramFilesFolder")
    shortcuts = [s for s in root.iter(WIX + "Shortcut") if parents[parents[s]].get("Id") == "ProgramMenuFolder"]
    editor = next(s for s in shortcuts if s.get("Target", "").endswith("lanterra-editor.html"))
    return {"upgrade_code": "{%s}" % product.get("UpgradeCode").strip("{}").upper(),
            "folder": folder.get("Name"), "shortcut": shortcuts[0].get("Name"), "editor_shortcut": editor.get("Name")}


def Licence(top=TOP):
    """The licence's name from the first line of LICENSE ("MIT License": MIT)."""
    with open(os.path.join(top, "LICENSE")) as f:
        first = f.readline().strip()
    return re.sub(r"\s+Licen[sc]e$", "", first)


def Values(top=TOP):
    """Every fact by its placeholder name."""
    header = version_header.Read(top)
    package = Package(top)
    version = header["VERSION"]
    code = ProductCode(version)
    name = header["PRODUCT_NAME_TEXT"]
    shortcut = package["shortcut"].replace("$(var.ProductName)", name) + ".lnk"
    link = START_MENU_PROGRAMS + "\\" + shortcut
    winget = header["VERSION_PRODUCT_TEXT"].split()
    return {
        "VERSION": version,
        "FILE_VERSION": "%s.%s" % (version, header["REVISION"]),
        "PRODUCT_NAME": name,
        "PUBLISHER": header["VERSION_COMPANY_TEXT"],
        "NOTICE": header["COPYRIGHT_NOTICE_TEXT"],
        "LICENCE": Licence(top),
        "PRODUCT_CODE": code,
        "UPGRADE_CODE": package["upgrade_code"],
        "MSI": "lanterra-%s.msi" % version,
        "ZIP": "lanterra-%s-win32.zip" % version,
        "ZIP_FOLDER": "lanterra-%s" % version,
        "INSTALL_DIR_NAME": package["folder"],
        "FOLDER": PROGRAM_FILES["64-bit"] + "\\" + package["folder"],
        "FOLDER_32": PROGRAM_FILES["32-bit"] + "\\" + package["folder"],
        "FOLDER_VAR": PROGRAM_FILES_VARIABLE + "\\" + package["folder"],
        "UNINSTALL_KEY": "HKLM\\%s\\%s" % (UNINSTALL, code),
        "UNINSTALL_KEY_LONG": "HKEY_LOCAL_MACHINE\\%s\\%s" % (UNINSTALL, code),
        "UNINSTALL_KEY_WOW64": "HKLM\\%s\\%s" % (UNINSTALL_WOW64, code),
        "SHORTCUT_LINK": link,
        "SHORTCUT_LINK_JSON": link.replace("\\", "\\\\"),
        "EDITOR_SHORTCUT_LINK": START_MENU_PROGRAMS + "\\" + package["editor_shortcut"] + ".lnk",
        "WINGET_ID": ".".join(winget),
        # Where winget-pkgs and sources in its layout keep the manifests.
        "WINGET_PATH": "\\".join(["manifests", winget[0][0].lower()] + winget + [version]),
        "WINGET_SCHEMA": manifests.MANIFEST_VERSION,
        "SCOOP_APP": name.lower(),
        "SHELL_PROFILE": KioskProfileId("shell"),
        "KIOSK_PROFILE": KioskProfileId("kiosk"),
    }


def Fill(text, values):
    """text with every @NAME@ replaced by its value; a name without a value
    stops the build."""
    unknown = sorted({m.group(1) for m in PLACEHOLDER.finditer(text) if m.group(1) not in values})
    if unknown:
        raise KeyError("no value for %s" % ", ".join("@%s@" % n for n in unknown))
    return PLACEHOLDER.sub(lambda m: values[m.group(1)], text)
