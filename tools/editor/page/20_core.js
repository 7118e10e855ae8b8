"use strict";
// The C++ of the panel and lanterra-check, in WebAssembly: every call goes
// through the bridge's C functions (tools/editor/editor_api.cpp).
const Core = (() => {
    let module = null;

    function start(wasmBytes) {
        return LanterraCore({ wasmBinary: wasmBytes, print: () => {}, printErr: () => {} })
            .then(m => { module = m; });
    }

    function text(pointer) {
        const heap = module.HEAPU8;
        let end = pointer;
        while (heap[end]) end++;
        let out = "";
        for (let i = pointer; i < end; i += 8192)
            out += String.fromCharCode.apply(null, heap.subarray(i, Math.min(end, i + 8192)));
        return out;
    }

    // Runs fn with bytes copied into the module's memory.
    function withBytes(bytes, fn) {
        const at = module._malloc(bytes.length + 1);
        module.HEAPU8.set(bytes, at);
        module.HEAPU8[at + bytes.length] = 0;
        try { return fn(at); } finally { module._free(at); }
    }

    function latin1(s) {
        const bytes = new Uint8Array(s.length);
        for (let i = 0; i < s.length; i++) bytes[i] = s.charCodeAt(i) & 0xff;
        return bytes;
    }

    return {
        start,
        latin1,
        // lanterra-check --json on the bytes, for 64-bit (wow64) or 32-bit Windows.
        checkJson(bytes, wow64, cySize) {
            return withBytes(bytes, at => text(module._EditorCheck(at, bytes.length, wow64 ? 1 : 0, cySize)));
        },
        check(bytes, wow64, cySize) { return JSON.parse(this.checkJson(bytes, wow64, cySize)); },
        read(bytes, wow64) { return withBytes(bytes, at => module._EditorRead(at, bytes.length, wow64 ? 1 : 0)); },
        layout(count, cySize) { return JSON.parse(text(module._EditorLayout(count, cySize))); },
        // caption: the reader's bytes as a string of char codes 0..255.
        captionLines(caption) {
            return withBytes(latin1(caption), at => JSON.parse(text(module._EditorCaptionLines(at))));
        },
        textWidth(s) { return withBytes(latin1(s), at => module._EditorTextWidth(at)); },
        iconFile(bytes, namedIcon) {
            return withBytes(bytes, at => JSON.parse(text(module._EditorIconFile(at, bytes.length, namedIcon ? 1 : 0))));
        },
    };
})();
