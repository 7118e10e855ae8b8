#!/usr/bin/env python3
"""A guide of docs/ (configuration.md, deployment.md) in the two forms of the
release package, each named after the guide:

- NAME.html: one self-contained page, its pictures embedded as data URIs, no
  reference to any other file, readable offline in any browser;
- NAME.txt: plain ASCII text for Notepad, wrapped at 78 columns, with no
  markdown marks left; the pictures are named and left to the page.

A guide may name the release's values as @NAME@ (@VERSION@, @PRODUCT_CODE@):
the fill function given to GuideText and GuideHtml puts them in before the
guide is read (make-dist and this script's command line fill them from
tools/release/package_facts.py).

The guide is read as the markdown it is written in: headings, paragraphs,
lists (with continuation lines), code blocks (indented by four), tables,
picture lines, and inline code, bold, emphasis, links and pictures. Anything
else stays as the text it is.

    python3 tools/docs/guide.py html|text [GUIDE.md] > OUT
"""
import base64
import html
import os
import re
import sys
import textwrap
import unicodedata

TOP = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
GUIDE = os.path.join(TOP, "docs", "configuration.md")
WIDTH = 78
NO_BREAK = "\x01"          # a blank that does not break a line (inside code spans)

PICTURE = re.compile(r"!\[([^]]*)\]\(([^)\s]*)\)")
LINK = re.compile(r"\[([^]]*)\]\(([^)\s]*)\)")
LIST_ITEM = re.compile(r"( *)([-*]|\d+\.) +(.*)")


# -- reading ----------------------------------------------------------------
def Blocks(source):
    """The guide as a list of blocks: (kind, data). Kinds: heading (level,
    text), paragraph (text), list (ordered, [item texts]), code ([lines]),
    table ([rows of cells]), picture (alt, path)."""
    lines = source.replace("\r\n", "\n").split("\n")
    blocks, i = [], 0
    while i < len(lines):
        line = lines[i]
        if not line.strip():
            i += 1
            continue
        heading = re.fullmatch(r"(#{1,6}) +(.*?) *#*", line)
        if heading:
            blocks.append(("heading", (len(heading.group(1)), heading.group(2))))
            i += 1
        elif line.startswith("    "):
            code = []
            while i < len(lines) and (lines[i].startswith("    ") or not lines[i].strip()):
                code.append(lines[i][4:])
                i += 1
            while code and not code[-1].strip():
                code.pop()
            blocks.append(("code", code))
        elif line.lstrip().startswith("|"):
            rows = []
            while i < len(lines) and lines[i].lstrip().startswith("|"):
                cells = [c.strip() for c in lines[i].strip().strip("|").split("|")]
                if not all(re.fullmatch(r":?-+:?", c) for c in cells):
                    rows.append(cells)
                i += 1
            blocks.append(("table", rows))
        elif PICTURE.fullmatch(line.strip()):
            found = PICTURE.fullmatch(line.strip())
            blocks.append(("picture", (found.group(1), found.group(2))))
            i += 1
        elif LIST_ITEM.fullmatch(line):
            ordered = LIST_ITEM.fullmatch(line).group(2)[0].isdigit()
            items = []
            while i < len(lines) and lines[i].strip():
                item = LIST_ITEM.fullmatch(lines[i])
                if item:
                    items.append(item.group(3))
                else:
                    items[-1] += " " + lines[i].strip()
                i += 1
            blocks.append(("list", (ordered, items)))
        else:
            text = []
            while i < len(lines) and lines[i].strip() and not lines[i].startswith("    ") \
                    and not lines[i].lstrip().startswith("|") and not re.match(r"#{1,6} ", lines[i]) \
                    and not LIST_ITEM.fullmatch(lines[i]):
                text.append(lines[i].strip())
                i += 1
            blocks.append(("paragraph", " ".join(text)))
    return blocks


def IsPictureColumn(rows, column):
    return any(PICTURE.search(row[column]) for row in rows[1:] if column < len(row))


# -- plain text -------------------------------------------------------------
ASCII = {"\u2013": "-", "\u2014": "-", "\u2018": "'", "\u2019": "'", "\u201c": '"', "\u201d": '"',
         "\u2026": "...", "\u00d7": "x", "\u2192": "->", "\u00a0": " ", "\u2212": "-", "\u2022": "-"}


def Ascii(text):
    text = "".join(ASCII.get(c, c) for c in text)
    text = unicodedata.normalize("NFKD", text).encode("ascii", "ignore").decode()
    return text


def PlainInline(text):
    text = PICTURE.sub(lambda m: m.group(1), text)
    text = LINK.sub(lambda m: m.group(1) if not m.group(2).startswith("http") else
                    "%s (%s)" % (m.group(1), m.group(2)), text)
    # A code span with a blank at an edge is quoted, so that the blank shows;
    # its blanks do not break the line.
    text = re.sub(r"`([^`]*)`", lambda m: ('"%s"' % m.group(1) if m.group(1) != m.group(1).strip()
                                           else m.group(1)).replace(" ", NO_BREAK), text)
    text = re.sub(r"\*\*(.+?)\*\*", r"\1", text)
    text = re.sub(r"(?<![\w*])\*(?!\s)(.+?)(?<!\s)\*(?![\w*])", r"\1", text)
    text = re.sub(r"(?<![\w_])_(?!\s)(.+?)(?<!\s)_(?![\w_])", r"\1", text)
    return Ascii(text)


def Wrap(text, first="", rest=""):
    lines = textwrap.wrap(text, WIDTH, initial_indent=first, subsequent_indent=rest,
                          break_long_words=True, break_on_hyphens=False) or [first.rstrip()]
    return [line.replace(NO_BREAK, " ") for line in lines]


def TextTable(rows, page):
    keep = [c for c in range(len(rows[0])) if not IsPictureColumn(rows, c)]
    out = []
    if len(keep) < len(rows[0]):
        out += Wrap("(The pictures of this table are in %s, beside this file.)" % page) + [""]
    rows = [[PlainInline(row[c]) if c < len(row) else "" for c in keep] for row in rows]
    widths = [max(len(row[c]) for row in rows) for c in range(len(keep))]
    if sum(widths) + 2 * (len(widths) - 1) <= WIDTH:
        lead = 0
    else:
        lead = sum(widths[:-1]) + 2 * (len(widths) - 1)
    if lead <= WIDTH // 2 and len(keep) > 1:
        # Columns side by side; the last one wrapped under its own start.
        for n, row in enumerate(rows):
            start = "".join(row[c].ljust(widths[c] + 2) for c in range(len(keep) - 1))
            out += [line.rstrip() for line in Wrap(row[-1], start, " " * len(start))]
            if n == 0:
                out.append("-" * min(WIDTH, sum(widths) + 2 * (len(widths) - 1)))
        return out
    # Too wide: one record per row, the first cell as its title.
    header = rows[0]
    for row in rows[1:]:
        out += Wrap(row[0])
        label = max(len(h) for h in header[1:]) + 2
        for name, cell in zip(header[1:], row[1:]):
            if cell:
                out += Wrap(cell, "    " + (name + ":").ljust(label), " " * (4 + label))
        out.append("")
    return out[:-1]


def ToText(blocks, page):
    """The plain text; page is the name of the page that shows the pictures."""
    out = []
    for kind, data in blocks:
        if out:
            out.append("")
        if kind == "heading":
            level, title = data
            title = PlainInline(title)
            out += [title, ("=" if level == 1 else "-" if level == 2 else "~") * len(title)]
        elif kind == "paragraph":
            out += Wrap(PlainInline(data))
        elif kind == "list":
            ordered, items = data
            for n, item in enumerate(items, 1):
                mark = "%d. " % n if ordered else "- "
                out += Wrap(PlainInline(item), mark, " " * len(mark))
        elif kind == "code":
            out += ["    " + Ascii(line) for line in data]
        elif kind == "table":
            out += TextTable(data, page)
        elif kind == "picture":
            out += Wrap("[Picture: %s. It is shown in %s, beside this file.]" % (PlainInline(data[0]), page))
    return "\n".join(line.rstrip() for line in out) + "\n"


# -- the page ---------------------------------------------------------------
MIME = {".png": "image/png", ".gif": "image/gif", ".jpg": "image/jpeg", ".jpeg": "image/jpeg", ".svg": "image/svg+xml"}


def DataUri(base, path):
    full = os.path.normpath(os.path.join(base, path))
    kind = MIME.get(os.path.splitext(full)[1].lower())
    if not kind or not os.path.isfile(full):
        raise SystemExit("guide: the picture %s is missing or of an unknown kind" % full)
    with open(full, "rb") as f:
        return "data:%s;base64,%s" % (kind, base64.b64encode(f.read()).decode())


def HtmlInline(text, base):
    parts, last = [], 0
    # Code spans are taken first: nothing inside them is markup.
    for span in re.finditer(r"`([^`]*)`", text):
        parts.append(HtmlMarks(text[last:span.start()], base))
        parts.append("<code>%s</code>" % html.escape(span.group(1)))
        last = span.end()
    parts.append(HtmlMarks(text[last:], base))
    return "".join(parts)


def HtmlMarks(text, base):
    pictures = []

    def Picture(m):
        pictures.append('<img src="%s" alt="%s">' % (DataUri(base, m.group(2)), html.escape(m.group(1))))
        return "\0%d\0" % (len(pictures) - 1)

    text = PICTURE.sub(Picture, text)
    text = html.escape(text, quote=False)
    text = LINK.sub(lambda m: '<a href="%s">%s</a>' % (m.group(2), m.group(1)) if m.group(2).startswith(("http:", "https:", "#"))
                    else m.group(1), text)
    text = re.sub(r"\*\*(.+?)\*\*", r"<strong>\1</strong>", text)
    text = re.sub(r"(?<![\w*])\*(?!\s)(.+?)(?<!\s)\*(?![\w*])", r"<em>\1</em>", text)
    return re.sub("\0(\\d+)\0", lambda m: pictures[int(m.group(1))], text)


STYLE = """body { font-family: Segoe UI, Tahoma, Arial, sans-serif; max-width: 60em; margin: 1em auto; padding: 0 1em;
       line-height: 1.45; color: #1b1b1b; background: #fff; }
h1, h2 { border-bottom: 1px solid #ccc; padding-bottom: .2em; }
code, pre { font-family: Consolas, Courier New, monospace; background: #f3f3f3; }
pre { padding: .6em 1em; overflow-x: auto; }
table { border-collapse: collapse; margin: .5em 0; }
th, td { border: 1px solid #bbb; padding: .3em .5em; text-align: left; vertical-align: top; }
th { background: #eee; }
img { vertical-align: middle; max-width: 100%; }"""


def Anchor(text):
    return re.sub(r"[^a-z0-9]+", "-", PlainInline(text).lower()).strip("-")


def ToHtml(blocks, base):
    title = next((PlainInline(d[1]) for k, d in blocks if k == "heading"), "Lanterra")
    body = []
    for kind, data in blocks:
        if kind == "heading":
            level, text = data
            body.append('<h%d id="%s">%s</h%d>' % (level, Anchor(text), HtmlInline(text, base), level))
        elif kind == "paragraph":
            body.append("<p>%s</p>" % HtmlInline(data, base))
        elif kind == "list":
            ordered, items = data
            tag = "ol" if ordered else "ul"
            body.append("<%s>\n%s\n</%s>" % (tag, "\n".join("<li>%s</li>" % HtmlInline(i, base) for i in items), tag))
        elif kind == "code":
            body.append("<pre>%s</pre>" % html.escape("\n".join(data), quote=False))
        elif kind == "table":
            head, rows = data[0], data[1:]
            lines = ["<table>", "<tr>%s</tr>" % "".join("<th>%s</th>" % HtmlInline(c, base) for c in head)]
            lines += ["<tr>%s</tr>" % "".join("<td>%s</td>" % HtmlInline(c, base) for c in row) for row in rows]
            body.append("\n".join(lines + ["</table>"]))
        elif kind == "picture":
            body.append('<p><img src="%s" alt="%s"></p>' % (DataUri(base, data[1]), html.escape(data[0])))
    return ("<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n<title>%s</title>\n"
            "<style>\n%s\n</style>\n</head>\n<body>\n%s\n</body>\n</html>\n"
            % (html.escape(title), STYLE, "\n".join(body)))


def PageName(path):
    """The name of a guide's page in the package: docs/NAME.md gives NAME.html."""
    return os.path.splitext(os.path.basename(path))[0] + ".html"


def Source(path, fill):
    with open(path, encoding="utf-8") as f:
        text = f.read()
    return fill(text) if fill else text


def GuideText(path=GUIDE, fill=None):
    return ToText(Blocks(Source(path, fill)), PageName(path))


def GuideHtml(path=GUIDE, fill=None):
    return ToHtml(Blocks(Source(path, fill)), os.path.dirname(path))


def main(argv):
    if len(argv) not in (2, 3) or argv[1] not in ("html", "text"):
        sys.stderr.write("usage: guide.py html|text [GUIDE.md]\n")
        return 2
    sys.path.insert(0, os.path.join(TOP, "tools", "release"))
    import package_facts
    values = package_facts.Values(TOP)

    def Fill(text):
        return package_facts.Fill(text, values)
    path = argv[2] if len(argv) == 3 else GUIDE
    sys.stdout.write(GuideHtml(path, Fill) if argv[1] == "html" else GuideText(path, Fill))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
