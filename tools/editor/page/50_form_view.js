"use strict";
// The form: the title and one card per entry the reader read. Every change
// is written into the text (Main.edit), which is then read again; the cards
// show what that reading gives.
const FormView = (() => {
    const cardsList = document.getElementById("cards");
    const titleInput = document.getElementById("title-input");
    const titleFindings = document.getElementById("title-findings");
    const note = document.getElementById("form-note");
    const cards = [];
    let blocks = [], titleIndex = -1;

    titleInput.addEventListener("input", () => {
        Main.edit(lines => Entries.setTitle(lines, titleIndex, titleInput.value));
    });
    document.getElementById("add-button").addEventListener("click", () => {
        const count = blocks.length;
        Main.edit(lines => Entries.add(lines, blocks));
        if (cards[count]) cards[count].focusFirst();
    });

    // Each is written only when it changes: a keystroke touches what it changed.
    function setValue(element, value) {
        if (element.value !== value && document.activeElement !== element) element.value = value;
    }

    function setText(element, text) {
        if (element.textContent !== text) element.textContent = text;
    }

    function setLabel(element, text) {
        if (element.getAttribute("aria-label") !== text) element.setAttribute("aria-label", text);
    }

    function field(card, labelText, element) {
        const id = "f" + Math.random().toString(36).slice(2);
        const label = document.createElement("label");
        label.htmlFor = id;
        label.textContent = labelText;
        element.id = id;
        const row = document.createElement("div");
        row.className = "field";
        row.append(label, element);
        card.body.append(row);
        return row;
    }

    // A field line longer than its read buffer is split by the reader: the
    // longest that one read takes, less the width word on the application line.
    function input(maxLength) {
        const element = document.createElement("input");
        element.type = "text";
        element.maxLength = maxLength;
        element.autocomplete = "off";
        element.spellcheck = false;
        return element;
    }

    function button(text, onClick) {
        const b = document.createElement("button");
        b.type = "button";
        b.textContent = text;
        b.addEventListener("click", onClick);
        return b;
    }

    // One card, built once and refreshed from each reading.
    function makeCard(slot) {
        const li = document.createElement("li");
        li.className = "card";
        const set = document.createElement("fieldset");
        const legend = document.createElement("legend");
        const card = { li, legend, body: set, slot };
        set.append(legend);
        const write = (f, value) => Main.edit(lines => Entries.setField(lines, blocks[slot], f, value));

        card.icon = IconChooser.make(set, value => write(0, value));
        card.app = input(292);
        field(card, "Application (program, document or folder)", card.app);
        card.width = document.createElement("select");
        for (const [value, text] of [["", "Any Windows"], ["32BIT", "32-bit only (32BIT)"],
                                     ["64BIT", "64-bit only (64BIT): hidden on 32-bit Windows"]]) {
            card.width.append(new Option(text, value));
        }
        field(card, "Width", card.width);
        const writeApp = () => write(1, Entries.applicationLine(card.app.value, card.width.value));
        card.app.addEventListener("input", writeApp);
        card.width.addEventListener("change", writeApp);
        card.parameters = input(298);
        field(card, "Parameters (empty for none)", card.parameters);
        card.parameters.addEventListener("input", () => write(2, card.parameters.value));
        card.caption = input(49);
        field(card, "Caption", card.caption);
        card.caption.addEventListener("input", () => write(3, card.caption.value));

        const actions = document.createElement("div");
        actions.className = "card-actions";
        const moveTo = (from, to, which) => {
            if (to < 0 || to >= blocks.length) return;
            Main.edit(lines => Entries.moveUp(lines, blocks, blocks[Math.max(from, to)]));
            cards[to][which].focus();
        };
        card.up = button("Move up", () => moveTo(slot, slot - 1, "up"));
        card.down = button("Move down", () => moveTo(slot, slot + 1, "down"));
        card.duplicate = button("Duplicate", () => {
            Main.edit(lines => Entries.duplicate(lines, blocks[slot]));
            if (cards[slot + 1]) cards[slot + 1].focusFirst();
        });
        card.remove = button("Remove", () => {
            Main.edit(lines => Entries.remove(lines, blocks[slot]));
            (cards[slot] ? cards[slot].remove : document.getElementById("add-button")).focus();
        });
        actions.append(card.up, card.down, card.duplicate, card.remove);
        card.findings = document.createElement("ul");
        card.findings.className = "card-findings";
        set.append(actions, card.findings);
        li.append(set);
        card.focusFirst = () => card.icon.select.focus();
        return card;
    }

    function refreshCard(card, block, findings, hidden) {
        const e = block.entry, n = block.index + 1;
        const name = e.buttonLabel || "no caption";
        setText(card.legend, "Button " + n + ": " + name + " (line " + (block.at + 1) + ")" +
            (hidden ? ", hidden on 32-bit Windows" : ""));
        card.li.classList.toggle("hidden-entry", hidden);
        IconChooser.refresh(card.icon, block.fields[0], e);
        const app = Entries.splitApplication(block.fields[1]);
        setValue(card.app, app.path);
        setValue(card.width, app.width);
        setValue(card.parameters, block.fields[2]);
        setValue(card.caption, block.fields[3]);
        for (const [b, what] of [[card.up, "Move button " + n + " up"], [card.down, "Move button " + n + " down"],
                                 [card.duplicate, "Duplicate button " + n], [card.remove, "Remove button " + n]])
            setLabel(b, what + " (" + name + ")");
        if (card.up.disabled !== (block.index === 0)) card.up.disabled = block.index === 0;
        if (card.down.disabled !== (block.index === blocks.length - 1)) card.down.disabled = !card.down.disabled;
        const mine = findings.filter(f => f.line >= block.at + 1 && f.line <= block.at + 5);
        const key = mine.map(Findings.words).join("\n");
        if (card.findingsKey !== key) {
            card.findingsKey = key;
            card.findings.replaceChildren(...mine.map(f => Findings.item(f, TextView.goToLine)));
        }
    }

    function show(state) {
        const lines = state.lines;
        blocks = Entries.blocks(state.full, lines);
        titleIndex = Entries.titleLineIndex(state.full, lines);
        setValue(titleInput, titleIndex >= 0 ? Entries.label(lines[titleIndex]) : "");
        const tf = titleIndex >= 0 ? state.findings.filter(f => f.line === titleIndex + 1) : [];
        titleFindings.replaceChildren(...tf.map(f => Findings.item(f, TextView.goToLine)));
        while (cards.length < blocks.length) {
            const card = makeCard(cards.length);
            cards.push(card);
            cardsList.append(card.li);
        }
        while (cards.length > blocks.length) cards.pop().li.remove();
        const hiddenLines = new Set(state.hidden.map(b => b.at));
        blocks.forEach((block, i) => refreshCard(cards[i], block, state.findings, hiddenLines.has(block.at)));
        const error = state.full.message;
        note.textContent = error && state.full.entryCount < 50
            ? "The panel stops reading at its error, so only the entries before it are here: fix the text first."
            : blocks.length === 0 ? "No entries yet." : "";
    }

    return { show };
})();
