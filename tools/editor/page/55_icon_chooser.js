"use strict";
// The icon line in the form: one of korvane.exe's icon groups (with their
// pictures), EXTRACT (the application's own icon), EXTRACT and a file, or
// another name as written (which gives the DEFAULT icon).
const IconChooser = (() => {
    const dialog = document.getElementById("icon-dialog");
    const grid = document.getElementById("icon-grid");
    let choosing = null;

    document.getElementById("icon-dialog-close").addEventListener("click", () => dialog.close());
    dialog.addEventListener("close", () => { if (choosing) choosing.pictures.focus(); choosing = null; });

    function fillGrid() {
        for (const icon of Icons.groups) {
            const b = document.createElement("button");
            b.type = "button";
            b.className = "icon-choice";
            const img = Icons.image(icon.name);
            img.alt = "";
            b.append(img, icon.name);
            b.addEventListener("click", () => {
                const chooser = choosing;
                dialog.close();
                if (chooser) chooser.onChange(icon.name);
            });
            grid.append(b);
        }
    }

    function make(parent, onChange) {
        const row = document.createElement("div");
        row.className = "field icon-field";
        const id = "i" + Math.random().toString(36).slice(2);
        const label = document.createElement("label");
        label.htmlFor = id;
        label.textContent = "Icon";
        const select = document.createElement("select");
        select.id = id;
        for (const icon of Icons.groups) select.append(new Option(icon.name, icon.name));
        select.append(new Option("EXTRACT: the application's own icon", "@app"),
                      new Option("EXTRACT from a file", "@file"),
                      new Option("Another name, as written", "@other"));
        const picture = document.createElement("span");
        picture.className = "icon-picture";
        const pictures = document.createElement("button");
        pictures.type = "button";
        pictures.textContent = "Pictures…";
        const text = document.createElement("input");
        text.type = "text";
        text.maxLength = 90;    // "EXTRACT " and the file in the 98 bytes one read takes
        text.spellcheck = false;
        text.autocomplete = "off";
        const textLabel = document.createElement("label");
        textLabel.htmlFor = id + "t";
        text.id = id + "t";
        const textRow = document.createElement("div");
        textRow.className = "field";
        textRow.append(textLabel, text);
        row.append(label, picture, select, pictures);
        parent.append(row, textRow);
        const chooser = { select, picture, pictures, text, textLabel, textRow, onChange, key: "" };

        const lineOf = () => select.value === "@app" ? "EXTRACT"
            : select.value === "@file" ? "EXTRACT " + text.value
            : select.value === "@other" ? text.value : select.value;
        select.addEventListener("change", () => {
            if (select.value === "@file" || select.value === "@other") {
                text.value = "";
                showText(chooser, select.value);
            }
            onChange(lineOf());
        });
        text.addEventListener("input", () => onChange(lineOf()));
        pictures.addEventListener("click", () => {
            if (!grid.childElementCount) fillGrid();
            choosing = chooser;
            dialog.showModal();
            const current = [...grid.children].find(b => b.textContent === select.value);
            (current || grid.firstElementChild).focus();
        });
        return chooser;
    }

    function showText(chooser, kind) {
        const hidden = kind !== "@file" && kind !== "@other";
        if (chooser.textRow.hidden !== hidden) chooser.textRow.hidden = hidden;
        const label = kind === "@file" ? "Icon file (.ico, .exe or .dll)" : "Icon name as written";
        if (chooser.textLabel.textContent !== label) chooser.textLabel.textContent = label;
    }

    // Shows the icon line as the reader took it (entry: the table's record).
    function refresh(chooser, line, entry) {
        let kind = entry.iconName;
        let text = "";
        if (entry.iconName === "EXTRACT" && entry.iconFile) {
            kind = "@file";
            text = line.slice(line.toUpperCase().indexOf("EXTRACT ") + 8);
        } else if (entry.iconName === "EXTRACT") {
            kind = "@app";
        } else if (!Icons.has(entry.iconName)) {
            kind = "@other";
            text = line;
        }
        if (document.activeElement !== chooser.select && chooser.select.value !== kind) chooser.select.value = kind;
        if (document.activeElement !== chooser.text && chooser.text.value !== text) chooser.text.value = text;
        showText(chooser, kind);
        const key = Icons.key(entry);
        if (key !== chooser.key) {
            chooser.key = key;
            chooser.picture.replaceChildren(Icons.forEntry(entry, true));
        }
    }

    return { make, refresh };
})();
