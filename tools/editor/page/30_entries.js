"use strict";
// The entries of the text, as the reader read them: each entry block is five
// lines from its header (the line lanterra-check gives for it), and the form
// edits those lines. Blocks that the reader did not reach (after its first
// error) are left to the text.
const Entries = (() => {
    const FIELDS = ["icon", "application", "parameters", "caption"];

    function isTitleLine(line) { return line.includes("WINLABEL ") && line.includes('"'); }

    function upper(s) { return s.replace(/[a-z]+/g, m => m.toUpperCase()); }

    // The application line split as the reader splits it: the path and the
    // width word ("", "32BIT" or "64BIT") written after ".EXE ".
    function splitApplication(line) {
        const up = upper(line), exeBlank = up.indexOf(".EXE ");
        if (exeBlank >= 0 && (up.includes("32BIT") || up.includes("64BIT"))) {
            const after = up.slice(exeBlank);
            const width = after.includes("32BIT") ? "32BIT" : after.includes("64BIT") ? "64BIT" : "";
            return { path: line.slice(0, up.indexOf(".EXE") + 4), width };
        }
        return { path: line, width: "" };
    }

    function applicationLine(path, width) { return width ? path + " " + width : path; }

    // The blocks of the reading: for each entry of the table its header's line
    // index (0-based) in the text and its four field lines as written.
    function blocks(check, lines) {
        return check.entries.map((entry, i) => {
            const at = entry.line - 1;
            return { index: i, entry, at, fields: FIELDS.map((_, f) => lines[at + 1 + f] || "") };
        });
    }

    // The line of the title the panel shows: the last title line before the
    // first error that stands outside every entry block.
    function titleLineIndex(check, lines) {
        const inBlock = new Set();
        for (const e of check.entries) for (let f = 0; f < 5; f++) inBlock.add(e.line - 1 + f);
        const errorLine = errorLineOf(check);
        let found = -1;
        for (let i = 0; i < lines.length && (!errorLine || i < errorLine); i++)
            if (!inBlock.has(i) && isTitleLine(lines[i]) && !lines[i].startsWith(";")) found = i;
        return found;
    }

    // The line of the panel's error, from its message ("Line N"), or 0.
    function errorLineOf(check) {
        const m = check.message && /\nLine (\d+)\n/.exec(check.message.text);
        return m ? Number(m[1]) : 0;
    }

    function label(line) {
        const first = line.indexOf('"'), last = line.lastIndexOf('"');
        return first >= 0 && last > first ? line.slice(first + 1, last) : "";
    }

    // Text edits. Each takes the lines and returns the new lines.
    function setTitle(lines, index, value) {
        const out = lines.slice();
        if (!value) { if (index >= 0) out.splice(index, 1); return out; }
        const line = 'WINLABEL "' + value + '"';
        if (index >= 0) out[index] = line;
        else out.unshift(line);
        return out;
    }

    function setField(lines, block, field, value) {
        const out = lines.slice();
        out[block.at + 1 + field] = value;
        return out;
    }

    function blockLines(lines, block) { return lines.slice(block.at, block.at + 5); }

    // Where a new block goes: after the last block read, else at the end.
    function insertAt(lines, list) {
        if (list.length) return list[list.length - 1].at + 5;
        let end = lines.length;
        while (end > 0 && lines[end - 1] === "") end--;
        return end;
    }

    function insert(lines, at, block) {
        const out = lines.slice(0, at).concat(block, lines.slice(at));
        // The text ends with a line end, so that the last caption is read.
        if (out[out.length - 1] !== "") out.push("");
        return out;
    }

    function add(lines, list) {
        return insert(lines, insertAt(lines, list), ["; New entry", "COMMAND", "NOTEPAD.EXE", "", "New entry"]);
    }

    function remove(lines, block) {
        const out = lines.slice();
        out.splice(block.at, 5);
        return out;
    }

    function duplicate(lines, block) { return insert(lines, block.at + 5, blockLines(lines, block)); }

    // Swaps a block with the one before it; the lines between them stay.
    function moveUp(lines, list, block) {
        if (block.index === 0) return lines;
        const before = list[block.index - 1];
        const out = lines.slice();
        const between = lines.slice(before.at + 5, block.at);
        out.splice(before.at, block.at + 5 - before.at,
                   ...blockLines(lines, block), ...between, ...blockLines(lines, before));
        return out;
    }

    return { FIELDS, isTitleLine, splitApplication, applicationLine, blocks, titleLineIndex, errorLineOf, label,
             setTitle, setField, add, remove, duplicate, moveUp };
})();
