"""The version and the texts of resources/version.h, for the scripts and the
tests that need them: the one header is the one place they are written."""
import os
import re

TOP = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


def Read(top=TOP):
    """The header's numbers (MAJOR, MINOR, BUILD, REVISION), its quoted texts
    by macro name, and VERSION, the dotted "MAJOR.MINOR.BUILD"."""
    with open(os.path.join(top, "resources", "version.h")) as f:
        text = f.read()
    values = {name: value for name, value in re.findall(r'^#define\s+(\w+)\s+"([^"]*)"\s*$', text, re.M)}
    for name in ("MAJOR", "MINOR", "BUILD", "REVISION"):
        values[name] = re.search(r"^#define VERSION_%s\s+(\d+)\s*$" % name, text, re.M).group(1)
    values["VERSION"] = "%s.%s.%s" % (values["MAJOR"], values["MINOR"], values["BUILD"])
    return values


def Version(top=TOP):
    return Read(top)["VERSION"]
