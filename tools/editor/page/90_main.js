"use strict";
// The page's one loop: the text is the truth. After each change (a
// keystroke in the text, a change in the form, a file opened) the text's
// bytes are checked by lanterra-check in the page, and the text view, the
// form and the preview are redrawn from that reading.
const Main = (() => {
    const CY_SIZE = 18;             // caption buttons' height: lanterra-check's default
    const data = JSON.parse(document.getElementById("lanterra-data").textContent);
    const sampleBytes = Bytes.fromBase64(data.sample);
    let state = null, iconsKey = 0, wow64 = true;
    const timings = [];

    function update() {
        const t0 = performance.now();
        const bytes = Doc.bytes();
        const t1 = performance.now();
        const full = Core.check(bytes, true, CY_SIZE);
        const shown = wow64 ? full : Core.check(bytes, false, CY_SIZE);
        const t2 = performance.now();
        const lines = Doc.lines();
        const blocks = Entries.blocks(full, lines);
        state = {
            lines, full, shown, cySize: CY_SIZE, iconsKey,
            findings: Findings.of(shown),
            hidden: wow64 ? [] : blocks.filter(b => b.entry.appType === 2),
        };
        TextView.show(Doc.text, state.findings);
        FormView.show(state);
        Preview.show(state);
        const t3 = performance.now();
        timings.push({ encode: t1 - t0, check: t2 - t1, redraw: t3 - t2, total: t3 - t0 });
        if (timings.length > 1000) timings.shift();
    }

    TextView.area.addEventListener("input", () => {
        Doc.text = TextView.area.value;
        update();
    });
    for (const radio of document.querySelectorAll("input[name=windows]")) {
        radio.addEventListener("change", () => { wow64 = radio.value === "64"; update(); });
    }

    const api = {
        // Changes the text's lines through fn, then reads it again.
        edit(fn) {
            Doc.text = fn(Doc.lines()).join("\n");
            update();
        },
        open(bytes, name) {
            Doc.open(bytes, name);
            update();
            TextView.area.scrollTop = 0;
        },
        iconsChanged() { iconsKey++; update(); },
        sample: () => sampleBytes.slice(),
        state: () => state,
    };

    // For the tests and the benchmark: the reading and the timings.
    window.lanterraEditor = {
        timings,
        state: () => state,
        checkJson: (base64, asWow64) => Core.checkJson(Bytes.fromBase64(base64), asWow64, CY_SIZE),
        read: (base64, asWow64) => Core.read(Bytes.fromBase64(base64), asWow64),
        text: () => Doc.text,
        layout: count => Core.layout(count, CY_SIZE),
        update,
    };

    Icons.init(data.icons);
    window.lanterraEditor.ready = Core.start(Bytes.fromBase64(data.wasm)).then(() => {
        api.open(new Uint8Array(0), "lanterra.cfg");
        document.body.classList.add("ready");
        Files.say("Open a lanterra.cfg, drop one on the page, or start from the sample.");
    });
    return api;
})();
