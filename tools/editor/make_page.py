#!/usr/bin/env python3
"""Writes lanterra-editor.html, the configuration editor as one file: the
page (page/page.html) with its styles and scripts (page/*.css, page/*.js, in
name order), the WebAssembly module that emscripten built from
editor_api.cpp, the pictures of korvane.exe's icon groups and the sample
configuration. The page's Content-Security-Policy allows its own inline
scripts and style (by their hashes), compiling the module, and pictures
from data: and blob: addresses: nothing is ever fetched.

    make_page.py --core build/web/tools/editor/lanterra-editor-core.js --out lanterra-editor.html
"""
import argparse
import base64
import glob
import hashlib
import json
import os
import re
import struct
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
TOP = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, os.path.join(TOP, "tools", "docs"))
sys.path.insert(0, os.path.join(TOP, "tools", "art"))

from icon_pictures import Chosen        # noqa: E402
from formats import Png                 # noqa: E402


def IconGroupFiles():
    """(NAME, .ico path) for each ICON line of resources/lanterra.rc, the one
    place the groups are named."""
    rc = os.path.join(TOP, "resources", "lanterra.rc")
    pattern = re.compile(r'^([A-Za-z_][A-Za-z0-9_]*)[ \t]+ICON[ \t]+"([^"]+)"')
    groups = []
    with open(rc, encoding="latin-1") as f:
        for line in f:
            m = pattern.match(line)
            if m:
                groups.append((m.group(1).upper(), os.path.join(os.path.dirname(rc), m.group(2))))
    if not groups:
        sys.exit("make_page: no ICON lines in %s" % rc)
    return groups


def IcoImages(path):
    """The images of an .ico file as pe_resources gives a group's: data and bits."""
    with open(path, "rb") as f:
        data = f.read()
    count = struct.unpack_from("<H", data, 4)[0]
    images = []
    for i in range(count):
        _, _, _, _, _, bits, size, offset = struct.unpack_from("<BBBBHHII", data, 6 + 16 * i)
        images.append({"bits": bits, "data": data[offset:offset + size]})
    return images


def IconPictures():
    """Each group's picture as the panel chooses it (48 x 48, or the largest
    below 256 to be scaled up), as a PNG with its own transparency."""
    pictures = []
    for name, path in IconGroupFiles():
        rows = Chosen(IcoImages(path))
        size = len(rows)
        png = Png(size, size, [p for row in rows for p in row])
        pictures.append({"name": name, "size": size, "png": base64.b64encode(png).decode("ascii")})
    return pictures


def Sample():
    """The sample configuration, as the package ships it: CR LF line ends."""
    with open(os.path.join(TOP, "release", "lanterra.cfg"), encoding="ascii") as f:
        lines = f.read().replace("\r\n", "\n").rstrip("\n").split("\n")
    return ("\r\n".join(lines) + "\r\n").encode("ascii")


def Hash(text):
    return "'sha256-%s'" % base64.b64encode(hashlib.sha256(text.encode("utf-8")).digest()).decode("ascii")


def Main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--core", required=True, help="emscripten's JavaScript; the .wasm lies beside it")
    parser.add_argument("--out", required=True)
    args = parser.parse_args()

    with open(args.core, encoding="utf-8") as f:
        core = f.read()
    with open(os.path.splitext(args.core)[0] + ".wasm", "rb") as f:
        wasm = f.read()
    pageDir = os.path.join(HERE, "page")
    with open(os.path.join(pageDir, "page.html"), encoding="utf-8") as f:
        page = f.read()
    style = "".join(open(p, encoding="utf-8").read() for p in sorted(glob.glob(os.path.join(pageDir, "*.css"))))
    scripts = [open(p, encoding="utf-8").read() for p in sorted(glob.glob(os.path.join(pageDir, "*.js")))]

    data = {
        "wasm": base64.b64encode(wasm).decode("ascii"),
        "icons": IconPictures(),
        "sample": base64.b64encode(Sample()).decode("ascii"),
    }
    # JSON inside a script element: "</" must not end it.
    dataText = json.dumps(data, separators=(",", ":")).replace("</", "<\\/")
    code = [core] + scripts
    policy = ("default-src 'none'; script-src %s 'wasm-unsafe-eval'; style-src %s; img-src data: blob:; "
              "connect-src 'none'; form-action 'none'; base-uri 'none'; frame-src 'none'; worker-src 'none'"
              % (" ".join(Hash(c) for c in code), Hash(style)))
    page = page.replace("@POLICY@", policy)
    page = page.replace("<!--STYLE-->", "<style>" + style + "</style>")
    page = page.replace("<!--DATA-->", '<script type="application/json" id="lanterra-data">' + dataText
                        + "</script>")
    page = page.replace("<!--SCRIPTS-->", "".join("<script>" + c + "</script>" for c in code))
    with open(args.out + ".tmp", "w", encoding="utf-8") as f:
        f.write(page)
    os.replace(args.out + ".tmp", args.out)
    return 0


if __name__ == "__main__":
    sys.exit(Main())
