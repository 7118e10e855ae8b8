"use strict";
// The file's bytes and the text shown for them. The panel reads lanterra.cfg
// as ANSI bytes (Windows-1252 on the PCs it is made for): each byte is one
// character of the text. A CR LF pair is one line end ("\n"); every other
// control byte (a lone CR, a tab is kept as a tab, NUL, Ctrl+Z ...) is shown
// as its control picture (U+2400 + byte) so that it can be seen and is written
// back as the byte it was. Bytes that Windows-1252 leaves undefined come back
// as U+0080 + byte.
const Bytes = (() => {
    const HIGH = "\u20ac\u0081\u201a\u0192\u201e\u2026\u2020\u2021\u02c6\u2030\u0160\u2039\u0152\u008d\u017d\u008f" +
                 "\u0090\u2018\u2019\u201c\u201d\u2022\u2013\u2014\u02dc\u2122\u0161\u203a\u0153\u009d\u017e\u0178";
    const toByte = new Map();
    for (let b = 0; b < 256; b++) toByte.set(charOf(b), b);
    toByte.set("\t", 9);

    function charOf(b) {
        if (b === 9) return "\t";
        if (b < 0x20) return String.fromCharCode(0x2400 + b);
        if (b === 0x7f) return "\u2421";
        if (b >= 0x80 && b < 0xa0) return HIGH[b - 0x80];
        return String.fromCharCode(b);
    }

    // Text of the bytes: CR LF and LF become "\n".
    function decode(bytes) {
        const parts = [];
        for (let i = 0; i < bytes.length; i++) {
            const b = bytes[i];
            if (b === 0x0a) parts.push("\n");
            else if (b === 0x0d && bytes[i + 1] === 0x0a) { parts.push("\n"); i++; }
            else parts.push(charOf(b));
        }
        return parts.join("");
    }

    // Bytes of the text with CR LF line ends. A character the panel's code
    // page cannot hold is written as "?" and counted in unencodable.
    function encode(text) {
        const out = new Uint8Array(text.length * 2);
        let n = 0, unencodable = 0;
        for (const ch of text) {
            if (ch === "\n") { out[n++] = 0x0d; out[n++] = 0x0a; continue; }
            let b = toByte.get(ch);
            if (b === undefined) { b = 0x3f; unencodable++; }
            out[n++] = b;
        }
        const bytes = out.slice(0, n);
        bytes.unencodable = unencodable;
        return bytes;
    }

    function equal(a, b) {
        if (a.length !== b.length) return false;
        for (let i = 0; i < a.length; i++) if (a[i] !== b[i]) return false;
        return true;
    }

    // The text as the panel's reader sees a field: up to its first control
    // byte or byte from 0x80 (the reader's TrimAtControl).
    function trimAtControl(text) {
        for (let i = 0; i < text.length; i++) {
            const b = toByte.get(text[i]);
            if (b === undefined || b < 0x20 || b >= 0x80) return text.slice(0, i);
        }
        return text;
    }

    function fromBase64(text) {
        const raw = atob(text), bytes = new Uint8Array(raw.length);
        for (let i = 0; i < raw.length; i++) bytes[i] = raw.charCodeAt(i);
        return bytes;
    }

    return { decode, encode, equal, trimAtControl, fromBase64 };
})();

// The document: the bytes as opened, and the text being edited. The bytes the
// panel is given are the opened bytes while the text is unchanged, so that a
// file saved without a change is the same file; otherwise the text with CR LF.
const Doc = {
    name: "lanterra.cfg",
    openedBytes: new Uint8Array(0),
    openedText: "",
    text: "",
    open(bytes, name) {
        this.openedBytes = bytes;
        this.openedText = Bytes.decode(bytes);
        this.text = this.openedText;
        this.name = name || "lanterra.cfg";
    },
    bytes() {
        return this.text === this.openedText ? this.openedBytes : Bytes.encode(this.text);
    },
    changed() { return this.text !== this.openedText; },
    lines() { return this.text.split("\n"); },
};
