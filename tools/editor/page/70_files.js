"use strict";
// Opening (file picker, drag and drop, the sample), icon files for the
// preview, and saving: the bytes the panel reads, read again by the reader
// before they are offered, and a question first when the panel would reject
// them.
const Files = (() => {
    const status = document.getElementById("status");
    const openInput = document.getElementById("open-input");
    const iconsInput = document.getElementById("icons-input");
    const iconList = document.getElementById("icon-files");
    const confirmDialog = document.getElementById("confirm-dialog");

    function say(text) { status.textContent = text; }

    function readFile(file) {
        return file.arrayBuffer().then(buffer => new Uint8Array(buffer));
    }

    function openFile(file) {
        return readFile(file).then(bytes => {
            Main.open(bytes, file.name);
            say("Opened " + file.name + " (" + bytes.length + " bytes).");
        });
    }

    function addIconFiles(list) {
        return Promise.all([...list].map(file => readFile(file).then(bytes => Icons.addFile(file.name, bytes))))
            .then(() => {
                iconList.replaceChildren(...[...Icons.files.values()].map(f => {
                    const li = document.createElement("li");
                    li.textContent = f.name + (f.fault ? ": no icon the panel can use (" + f.fault + ")" : "");
                    return li;
                }));
                Main.iconsChanged();
                say("Icon files: " + [...list].map(f => f.name).join(", ") + ".");
            });
    }

    // A configuration is a .cfg or .txt file; anything else is an icon source.
    function isConfiguration(file) { return /\.(cfg|txt)$/i.test(file.name); }

    document.getElementById("open-button").addEventListener("click", () => openInput.click());
    openInput.addEventListener("change", () => { if (openInput.files[0]) openFile(openInput.files[0]); openInput.value = ""; });
    document.getElementById("icons-button").addEventListener("click", () => iconsInput.click());
    iconsInput.addEventListener("change", () => { addIconFiles(iconsInput.files); iconsInput.value = ""; });
    document.getElementById("sample-button").addEventListener("click", () => {
        Main.open(Main.sample(), "lanterra.cfg");
        say("Started from the sample configuration.");
    });
    document.addEventListener("dragover", event => { event.preventDefault(); });
    document.addEventListener("drop", event => {
        event.preventDefault();
        const dropped = [...event.dataTransfer.files];
        const config = dropped.find(isConfiguration);
        if (config) openFile(config);
        const icons = dropped.filter(f => !isConfiguration(f));
        if (icons.length) addIconFiles(icons);
    });

    function download(bytes) {
        const url = URL.createObjectURL(new Blob([bytes], { type: "application/octet-stream" }));
        const a = document.createElement("a");
        a.href = url;
        a.download = "lanterra.cfg";
        document.body.append(a);
        a.click();
        a.remove();
        setTimeout(() => URL.revokeObjectURL(url), 60000);
    }

    function sameTable(a, b) {
        const table = c => JSON.stringify([c.windowTitle, c.entries, c.result, c.message]);
        return table(a) === table(b);
    }

    function ask(text) {
        return new Promise(resolve => {
            document.getElementById("confirm-text").textContent = text;
            const done = answer => { confirmDialog.close(); resolve(answer); };
            document.getElementById("confirm-save").onclick = () => done(true);
            document.getElementById("confirm-cancel").onclick = () => done(false);
            confirmDialog.oncancel = () => resolve(false);
            confirmDialog.showModal();
            document.getElementById("confirm-cancel").focus();
        });
    }

    function save() {
        const state = Main.state();
        const bytes = Doc.bytes();
        // The bytes are read again: they must give the table the form shows.
        const again = Core.check(bytes, true, state.cySize);
        if (!sameTable(again, state.full)) {
            say("Not saved: the saved bytes would read differently from what the page shows.");
            return Promise.resolve(false);
        }
        const lost = bytes.unencodable ? " " + bytes.unencodable + " character(s) the panel's code page " +
            "cannot hold are written as \"?\"." : "";
        const question = state.full.message
            ? ask("korvane.exe would show \"" + state.full.message.caption + "\": " +
                  state.full.message.text.replace(/\n+/g, " ").trim() + lost + " Save it all the same?")
            : lost ? ask(lost.trim() + " Save it all the same?") : Promise.resolve(true);
        return question.then(yes => {
            if (!yes) { say("Not saved."); return false; }
            download(bytes);
            say("Saved lanterra.cfg (" + bytes.length + " bytes" + (Doc.changed() ? ", CR LF line ends" : ", unchanged") + ").");
            return true;
        });
    }

    document.getElementById("save-button").addEventListener("click", save);
    document.addEventListener("keydown", event => {
        if ((event.ctrlKey || event.metaKey) && !event.altKey && event.key.toLowerCase() === "s") {
            event.preventDefault();
            save();
        } else if ((event.ctrlKey || event.metaKey) && !event.altKey && event.key.toLowerCase() === "o") {
            event.preventDefault();
            openInput.click();
        }
    });

    return { save, say, addIconFiles };
})();
