"use strict";
// The panel as korvane.exe lays it out, one CSS pixel for one pixel: the
// outer window (frame and caption bar included), the title cut where the
// checker measures it cut, the buttons with their icons, the captions broken
// into lines as the caption control breaks them (the checker's width table,
// not the browser's fonts) and cut after two lines, Exit and About; and the
// panel's error box.
const Preview = (() => {
    const FRAME = 3;                 // the window's frame on each side
    const TEMPLATE_TITLE = "Quillarn (TM) Lanterra";
    const CAPTION_WIDTH = 90;
    let squeeze = [];
    const root = document.getElementById("preview");
    const summary = document.getElementById("preview-summary");
    const box = document.getElementById("message-box");
    const notes = document.createElement("ul");
    notes.id = "preview-notes";
    document.getElementById("preview-frame").after(notes);
    let lastKey = "";

    function div(className, rect, parent) {
        const d = document.createElement("div");
        d.className = className;
        if (rect) {
            d.style.left = rect[0] + "px"; d.style.top = rect[1] + "px";
            d.style.width = rect[2] + "px"; d.style.height = rect[3] + "px";
        }
        parent.append(d);
        return d;
    }

    // The title as the caption bar shows it: cut with "..." to its room.
    function cutTitle(title, room) {
        if (Core.textWidth(title) <= room) return title;
        let n = title.length;
        while (n > 0 && Core.textWidth(title.slice(0, n) + "...") > room) n--;
        return title.slice(0, n) + "...";
    }

    // A caption line as the control draws it: "&x" underlines x, "&&" is "&".
    // A line that fits by the checker's widths is drawn whole, squeezed if the
    // browser's font is wider; a word wider than the caption is cut at its edge.
    function captionLine(text, parent) {
        const line = document.createElement("span");
        div("caption-line", null, parent).append(line);
        if (Core.textWidth(text) <= CAPTION_WIDTH) squeeze.push(line);
        for (let i = 0; i < text.length; i++) {
            if (text[i] === "&" && i + 1 < text.length) {
                i++;
                if (text[i] !== "&") {
                    const u = document.createElement("u");
                    u.textContent = Bytes.decode([text.charCodeAt(i)]);
                    line.append(u);
                    continue;
                }
            }
            line.append(Bytes.decode([text.charCodeAt(i)]));
        }
    }

    function show(state) {
        const check = state.shown, cySize = state.cySize;
        const key = JSON.stringify([check.windowTitle, check.entries, cySize, state.iconsKey]);
        if (key !== lastKey) {
            lastKey = key;
            draw(check, cySize);
        }
        if (check.message) {
            box.hidden = false;
            document.getElementById("message-caption").textContent = Bytes.decode(Core.latin1(check.message.caption));
            document.getElementById("message-text").textContent = Bytes.decode(Core.latin1(check.message.text));
        } else {
            box.hidden = true;
        }
        const items = [];
        for (const b of state.hidden)
            items.push("Not shown on 32-bit Windows: \"" + b.entry.buttonLabel + "\" (line " + (b.at + 1) +
                       ", marked 64BIT); the entries after it move up one place.");
        const errorLine = Entries.errorLineOf(check);
        if (errorLine) {
            const later = state.lines.slice(errorLine).filter(l => l.startsWith(";")).length;
            if (later) items.push("Not shown: the panel stops at its error on line " + errorLine + ", so the " +
                                  later + (later === 1 ? " entry block" : " entry blocks") + " after it are not read.");
        }
        const noteKey = items.join("\n");
        if (notes.dataset.key !== noteKey) {
            notes.dataset.key = noteKey;
            notes.replaceChildren(...items.map(t => { const li = document.createElement("li"); li.textContent = t; return li; }));
        }
    }

    function draw(check, cySize) {
        const layout = Core.layout(check.entryCount, cySize);
        const title = check.windowTitle ? Bytes.decode(Core.latin1(check.windowTitle)) : TEMPLATE_TITLE;
        const shownTitle = cutTitle(check.windowTitle || TEMPLATE_TITLE, layout.titleRoom);
        root.replaceChildren();
        squeeze = [];
        root.style.width = layout.width + "px";
        root.style.height = layout.height + "px";
        const bar = div("title-bar", [FRAME, FRAME, layout.width - 2 * FRAME, cySize + 1], root);
        bar.append(Icons.image("KORVANE"));
        const titleText = div("title-text", null, bar);
        const titleLine = document.createElement("span");
        titleLine.textContent = Bytes.decode(Core.latin1(shownTitle));
        titleText.append(titleLine);
        squeeze.push(titleLine);
        const buttons = div("title-buttons", null, bar);
        for (const t of ["_", "\u25a1", "\u00d7"]) div("title-button", null, buttons).textContent = t;
        const top = FRAME + cySize + 1;
        const client = div("client", [FRAME, top, layout.width - 2 * FRAME, layout.height - top - FRAME], root);
        check.entries.forEach((entry, i) => {
            const r = layout.buttons[i];
            const button = div("panel-button", r.slice(0, 4), client);
            button.append(Icons.forEntry(entry));
            const caption = div("panel-caption", r.slice(4, 8), client);
            const lines = Core.captionLines(entry.buttonLabel);
            for (const line of lines.lines) captionLine(line, caption);
            if (lines.cut) caption.classList.add("cut");
        });
        div("push-button", layout.exit, client).textContent = "Exit";
        div("push-button", layout.about, client).textContent = "About";
        // Where the screen the checker measures against ends, above its taskbar.
        const [screenWidth, screenHeight, taskbar] = layout.screen;
        if (layout.height > screenHeight - taskbar) {
            const edge = div("screen-edge", [0, screenHeight - taskbar, layout.width, 0], root);
            edge.textContent = "bottom of a " + screenWidth + " \u00d7 " + screenHeight + " screen, above its taskbar";
        }
        // All widths are read after all is drawn: one layout of the preview.
        const widths = squeeze.map(e => [e.offsetWidth, e.parentNode.clientWidth]);
        squeeze.forEach((e, i) => {
            if (widths[i][0] > widths[i][1]) e.style.transform = "scaleX(" + widths[i][1] / widths[i][0] + ")";
        });
        summary.textContent = "Window " + layout.width + " \u00d7 " + layout.height + " pixels, " + layout.columns +
            " \u00d7 " + layout.rows + " grid, " + check.entryCount + (check.entryCount === 1 ? " button" : " buttons") +
            "; title \"" + title + "\"" + (shownTitle !== (check.windowTitle || TEMPLATE_TITLE) ? ", cut in the caption bar" : "") + ".";
    }

    return { show, FRAME };
})();
