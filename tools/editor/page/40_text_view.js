"use strict";
// The text view: the file with line numbers, each line that has a finding
// marked in the gutter, and the findings listed in lanterra-check's words.
const Findings = {
    // The checker's findings as one list: the panel's error first where it has
    // a line, then every warning, each with its line and severity.
    of(check) {
        const list = [];
        if (check.message) {
            const text = check.message.text.replace(/\n+$/, "").split("\n").pop();
            list.push({ line: Entries.errorLineOf(check), severity: "error", afterError: false,
                        text: check.message.caption.replace(/^Lanterra Error: /, "") === text
                            ? text : text + " (" + check.message.caption + ")" });
        }
        for (const w of check.warnings)
            list.push({ line: w.line, severity: w.severity || "warning", afterError: w.afterError, text: w.text });
        return list;
    },
    words(finding) {
        return (finding.severity === "error" ? "Error" : finding.severity[0].toUpperCase() + finding.severity.slice(1))
            + (finding.afterError ? " (after the first error)" : "") + ": " + finding.text;
    },
    item(finding, onGo) {
        const li = document.createElement("li");
        li.className = "finding " + finding.severity + (finding.afterError ? " after-error" : "");
        if (finding.line > 0 && onGo) {
            const go = document.createElement("button");
            go.type = "button";
            go.className = "line-link";
            go.textContent = "Line " + finding.line;
            go.setAttribute("aria-label", "Go to line " + finding.line);
            go.addEventListener("click", () => onGo(finding.line));
            li.append(go, " ");
        } else if (finding.line > 0) {
            li.append("Line " + finding.line + ": ");
        }
        const words = document.createElement("span");
        words.textContent = Findings.words(finding);
        li.append(words);
        return li;
    },
};

const TextView = (() => {
    const area = document.getElementById("text");
    const gutter = document.getElementById("gutter");
    const list = document.getElementById("findings");
    const summary = document.getElementById("findings-summary");
    let gutterKey = null, listKey = null;

    area.addEventListener("scroll", () => { gutter.scrollTop = area.scrollTop; });

    function goToLine(line) {
        const lines = area.value.split("\n");
        let start = 0;
        for (let i = 0; i < line - 1 && i < lines.length; i++) start += lines[i].length + 1;
        const end = start + (lines[line - 1] || "").length;
        area.focus();
        area.setSelectionRange(start, end);
        const lineHeight = parseFloat(getComputedStyle(area).lineHeight) || 16;
        area.scrollTop = Math.max(0, (line - 3) * lineHeight);
    }

    function show(text, findings) {
        if (area.value !== text) area.value = text;
        const count = text.split("\n").length;
        const marks = new Map();
        for (const f of findings) {
            if (f.line < 1) continue;
            const worst = marks.get(f.line);
            if (!worst || f.severity === "error") marks.set(f.line, f.severity);
        }
        const key = count + "|" + [...marks].join(",");
        if (key !== gutterKey) {
            gutterKey = key;
            const rows = [];
            for (let n = 1; n <= count; n++) {
                const mark = marks.get(n);
                rows.push(mark ? '<div class="mark ' + mark + '">' + n + "</div>" : "<div>" + n + "</div>");
            }
            gutter.innerHTML = rows.join("");
            gutter.scrollTop = area.scrollTop;
        }
        const listText = findings.map(f => f.line + Findings.words(f)).join("\n");
        if (listText !== listKey) {
            listKey = listText;
            list.replaceChildren(...findings.map(f => Findings.item(f, goToLine)));
            const errors = findings.filter(f => f.severity === "error").length;
            summary.textContent = findings.length === 0 ? "No findings: the panel reads this file as it stands."
                : (errors ? "The panel stops at an error. " : "") + findings.length +
                  (findings.length === 1 ? " finding." : " findings.");
        }
    }

    return { area, show, goToLine };
})();
