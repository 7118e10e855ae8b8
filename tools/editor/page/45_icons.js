"use strict";
// The pictures buttons show. Built-in groups: the image korvane.exe's icon
// group gives at 48 x 48, with its own background (solid green where the
// group draws one). Icons from files (EXTRACT): the first icon of a file
// dropped on the page, as the shell gives it for a large icon (32 x 32);
// the file is first passed through the panel's icon-file check.
const Icons = (() => {
    const LARGE = 32;
    let groups = [];
    const byName = new Map();
    const files = new Map();        // upper-case base name -> {name, url, fault}

    function init(data) {
        groups = data;
        for (const g of data) byName.set(g.name, g);
        Icons.groups = groups;
    }

    function image(name) {
        const img = document.createElement("img");
        img.src = "data:image/png;base64," + byName.get(name).png;
        img.width = img.height = 48;
        img.alt = name;
        return img;
    }

    const word = (b, at) => b[at] | (b[at + 1] << 8);
    const long = (b, at) => (b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (b[at + 3] << 24)) >>> 0;

    // Of icon directory entries {width, height, bits, data}, the one the
    // system picks for a size: that size with the most bits, else the
    // nearest larger, else the largest.
    function pick(images, size) {
        const side = e => e.width || 256;
        const score = e => side(e) === size ? 0 : side(e) > size ? side(e) - size : 1000 + size - side(e);
        return images.slice().sort((a, b) => score(a) - score(b) || b.bits - a.bits)[0];
    }

    // An .ico file of one image.
    function icoOf(e) {
        const out = new Uint8Array(22 + e.data.length);
        const view = new DataView(out.buffer);
        view.setUint16(2, 1, true); view.setUint16(4, 1, true);
        out[6] = e.width; out[7] = e.height; out[8] = e.colours;
        view.setUint16(10, 1, true); view.setUint16(12, e.bits, true);
        view.setUint32(14, e.data.length, true); view.setUint32(18, 22, true);
        out.set(e.data, 22);
        return out;
    }

    function icoImages(b) {
        const images = [];
        for (let i = 0; i < word(b, 4); i++) {
            const at = 6 + 16 * i, size = long(b, at + 8), offset = long(b, at + 12);
            images.push({ width: b[at], height: b[at + 1], colours: b[at + 2], bits: word(b, at + 6),
                          data: b.subarray(offset, offset + size) });
        }
        return images;
    }

    // The images of the first icon group of a PE file, or none.
    function peImages(b) {
        const pe = long(b, 0x3c);
        if (pe + 24 > b.length || long(b, pe) !== 0x4550) return [];
        const sections = word(b, pe + 6), optional = word(b, pe + 20), magic = word(b, pe + 24);
        const dirs = pe + 24 + (magic === 0x20b ? 112 : 96);
        const rva = long(b, dirs + 16);
        let base = -1, delta = 0;
        for (let i = 0; i < sections; i++) {
            const s = pe + 24 + optional + 40 * i, size = Math.max(long(b, s + 8), long(b, s + 16));
            const address = long(b, s + 12);
            if (rva >= address && rva < address + size) { delta = long(b, s + 20) - address; base = rva + delta; }
        }
        if (base < 0) return [];
        const entries = dir => {
            const out = [], count = word(b, dir + 12) + word(b, dir + 14);
            for (let i = 0; i < count; i++) out.push({ id: long(b, dir + 16 + 8 * i), to: long(b, dir + 20 + 8 * i) });
            return out;
        };
        const leaf = to => { // first language's data
            let at = base + (to & 0x7fffffff);
            while (to & 0x80000000) { to = entries(at)[0].to; at = base + (to & 0x7fffffff); }
            const dataRva = long(b, at), size = long(b, at + 4);
            return b.subarray(dataRva + delta, dataRva + delta + size);
        };
        const typeOf = id => entries(base).find(e => e.id === id);
        const groupType = typeOf(14), iconType = typeOf(3);
        if (!groupType || !iconType) return [];
        const group = leaf(entries(base + (groupType.to & 0x7fffffff))[0].to);
        const icons = entries(base + (iconType.to & 0x7fffffff));
        const images = [];
        for (let i = 0; i < word(group, 4); i++) {
            const at = 6 + 14 * i, id = word(group, at + 12);
            const icon = icons.find(e => e.id === id);
            if (icon) images.push({ width: group[at], height: group[at + 1], colours: group[at + 2],
                                    bits: word(group, at + 6), data: leaf(icon.to) });
        }
        return images;
    }

    const baseName = path => path.split(/[\\/]/).pop().toUpperCase();

    // A file dropped on the page: checked by the panel's icon-file check,
    // then its first icon taken as the shell would.
    function addFile(name, bytes) {
        const check = Core.iconFile(bytes, /\.ico$/i.test(name));
        let images = [];
        try {
            images = !check.usable ? [] : bytes[0] === 0x4d && bytes[1] === 0x5a ? peImages(bytes) : icoImages(bytes);
        } catch (e) {
            images = [];
        }
        const old = files.get(baseName(name));
        if (old && old.url) URL.revokeObjectURL(old.url);
        const chosen = images.length ? pick(images, LARGE) : null;
        const url = chosen ? URL.createObjectURL(new Blob([icoOf(chosen)], { type: "image/x-icon" })) : "";
        files.set(baseName(name), { name, url, fault: check.usable ? (chosen ? "" : "it holds no icon") : check.fault });
    }

    function placeholder(text) {
        const span = document.createElement("span");
        span.className = "icon-needs";
        span.textContent = text;
        return span;
    }

    // What the button of an entry shows.
    function forEntry(entry) {
        if (entry.iconName !== "EXTRACT") {
            const img = image(byName.has(entry.iconName) ? entry.iconName : "DEFAULT");
            img.alt = byName.has(entry.iconName) ? entry.iconName : "DEFAULT (no icon group " + entry.iconName + ")";
            return img;
        }
        const path = entry.iconFile || entry.appPath;
        const file = files.get(baseName(path));
        if (!file) return placeholder("needs " + baseName(path));
        if (!file.url) {
            const img = image("DEFAULT");
            img.alt = "DEFAULT (" + file.name + ": " + file.fault + ")";
            return img;
        }
        const img = document.createElement("img");
        img.src = file.url;
        img.width = img.height = LARGE;
        img.alt = "first icon of " + file.name;
        return img;
    }

    function key(entry) {
        const file = entry.iconName === "EXTRACT" ? files.get(baseName(entry.iconFile || entry.appPath)) : null;
        return entry.iconName + "|" + entry.iconFile + "|" + entry.appPath + "|" + (file ? file.url + file.fault : "");
    }

    return { init, groups, image, has: name => byName.has(name), addFile, forEntry, key, files };
})();
