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
    // The fonts of the preview's captions and title (as editor.css sets them),
    // measured without a layout of the page.
    const CAPTION_FONT = "12px Arial, 'Liberation Sans', sans-serif";
    const TITLE_FONT = "bold 11px Tahoma, 'DejaVu Sans', sans-serif";
    const measure = document.createElement("canvas").getContext("2d");

    // Squeezes span to width pixels where the browser's font draws it wider.
    function fit(span, text, font, width) {
        measure.font = font;
        const drawn = measure.measureText(text).width;
        if (drawn > width) span.style.transform = "scaleX(" + width / drawn + ")";
    }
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
        if (Core.textWidth(text) <= CAPTION_WIDTH) fit(line, line.textContent, CAPTION_FONT, CAPTION_WIDTH);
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

    // The window's parts, made once and then only moved and refilled, so that
    // a keystroke redraws what it changed.
    let frame = null;
    const cells = [];

    function place(d, rect) {
        d.style.left = rect[0] + "px"; d.style.top = rect[1] + "px";
        d.style.width = rect[2] + "px"; d.style.height = rect[3] + "px";
    }

    function makeFrame() {
        root.replaceChildren();
        cells.length = 0;
        const bar = div("title-bar", null, root);
        bar.append(Icons.image("KORVANE"));
        const titleText = div("title-text", null, bar);
        const title = document.createElement("span");
        titleText.append(title);
        const buttons = div("title-buttons", null, bar);
        for (const t of ["_", "\u25a1", "\u00d7"]) div("title-button", null, buttons).textContent = t;
        const client = div("client", null, root);
        const exit = div("push-button", null, client), about = div("push-button", null, client);
        exit.textContent = "Exit";
        about.textContent = "About";
        const edge = div("screen-edge", null, root);
        return { bar, titleText, title, client, exit, about, edge, shownTitle: null };
    }

    function drawCaption(cell, label) {
        cell.label = label;
        cell.caption.replaceChildren();
        const lines = Core.captionLines(label);
        for (const line of lines.lines) captionLine(line, cell.caption);
        cell.caption.classList.toggle("cut", lines.cut);
    }

    function draw(check, cySize) {
        const layout = Core.layout(check.entryCount, cySize);
        const title = check.windowTitle ? Bytes.decode(Core.latin1(check.windowTitle)) : TEMPLATE_TITLE;
        const shownTitle = cutTitle(check.windowTitle || TEMPLATE_TITLE, layout.titleRoom);
        if (!frame) frame = makeFrame();
        root.style.width = layout.width + "px";
        root.style.height = layout.height + "px";
        place(frame.bar, [FRAME, FRAME, layout.width - 2 * FRAME, cySize + 1]);
        if (frame.shownTitle !== shownTitle + "|" + layout.titleRoom) {
            frame.shownTitle = shownTitle + "|" + layout.titleRoom;
            frame.title.textContent = Bytes.decode(Core.latin1(shownTitle));
            frame.title.style.transform = "";
            frame.titleText.style.width = layout.titleRoom + "px";
            fit(frame.title, frame.title.textContent, TITLE_FONT, layout.titleRoom);
        }
        const top = FRAME + cySize + 1;
        place(frame.client, [FRAME, top, layout.width - 2 * FRAME, layout.height - top - FRAME]);
        check.entries.forEach((entry, i) => {
            if (!cells[i]) {
                cells.push({ button: div("panel-button", null, frame.client),
                             caption: div("panel-caption", null, frame.client), iconKey: null, label: null });
            }
            const cell = cells[i], r = layout.buttons[i];
            place(cell.button, r.slice(0, 4));
            place(cell.caption, r.slice(4, 8));
            const iconKey = Icons.key(entry);
            if (cell.iconKey !== iconKey) {
                cell.iconKey = iconKey;
                cell.button.replaceChildren(Icons.forEntry(entry));
            }
            if (cell.label !== entry.buttonLabel) drawCaption(cell, entry.buttonLabel);
        });
        while (cells.length > check.entries.length) {
            const cell = cells.pop();
            cell.button.remove();
            cell.caption.remove();
        }
        place(frame.exit, layout.exit);
        place(frame.about, layout.about);
        // Where the screen the checker measures against ends, above its taskbar.
        const [screenWidth, screenHeight, taskbar] = layout.screen;
        frame.edge.hidden = layout.height <= screenHeight - taskbar;
        place(frame.edge, [0, screenHeight - taskbar, layout.width, 0]);
        frame.edge.textContent = "bottom of a " + screenWidth + " \u00d7 " + screenHeight + " screen, above its taskbar";
        summary.textContent = "Window " + layout.width + " \u00d7 " + layout.height + " pixels, " + layout.columns +
            " \u00d7 " + layout.rows + " grid, " + check.entryCount + (check.entryCount === 1 ? " button" : " buttons") +
            "; title \"" + title + "\"" + (shownTitle !== (check.windowTitle || TEMPLATE_TITLE) ? ", cut in the caption bar" : "") + ".";
    }

    return { show, FRAME };
})();
