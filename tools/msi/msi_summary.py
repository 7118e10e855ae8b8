"""The summary information of a Windows Installer package, rewritten in place.

wixl writes the package code (the summary's revision number) as a fresh
random GUID and the creation and last-saved times as the time of the build,
so two builds of the same sources differ in those three values and nowhere
else. SetSummary rewrites them: the times become the given moment, and the
package code a GUID derived from the package's own bytes (with the three
values blanked), so that the same package gets the same code and any other
package another one.

The package is an OLE compound file; the summary is the stream
"\\x05SummaryInformation", a property set. Its values have fixed sizes, so
they are rewritten byte for byte where they lie, and nothing else moves.
"""
import hashlib
import os
import struct
import uuid

SIGNATURE = bytes.fromhex("D0CF11E0A1B11AE1")
END_OF_CHAIN = 0xFFFFFFFE
PID_REVNUMBER, PID_CREATE_DTM, PID_LASTSAVE_DTM = 9, 12, 13
VT_LPSTR, VT_FILETIME = 30, 64
PACKAGE_CODES = uuid.UUID("7d4b1f0e-3c7a-5a51-9d1e-6a7f0c2b8e41")


class CompoundFile:
    def __init__(self, data):
        if data[:8] != SIGNATURE:
            raise ValueError("not an OLE compound file")
        self.data = data
        self.sector = 1 << struct.unpack_from("<H", data, 0x1E)[0]
        self.mini = 1 << struct.unpack_from("<H", data, 0x20)[0]
        self.cutoff = struct.unpack_from("<I", data, 0x38)[0]
        fat_sectors = list(struct.unpack_from("<109I", data, 0x4C))
        difat, count = struct.unpack_from("<II", data, 0x44)
        while count and difat < END_OF_CHAIN:
            entries = struct.unpack_from("<%dI" % (self.sector // 4), data, self.Offset(difat))
            fat_sectors += entries[:-1]
            difat, count = entries[-1], count - 1
        self.fat = []
        for s in fat_sectors[:struct.unpack_from("<I", data, 0x2C)[0]]:
            self.fat += struct.unpack_from("<%dI" % (self.sector // 4), data, self.Offset(s))
        directory = b"".join(self.data[o:o + self.sector] for o in self.Chain(struct.unpack_from("<I", data, 0x30)[0]))
        self.entries = {}
        for n in range(len(directory) // 128):
            entry = directory[n * 128:(n + 1) * 128]
            length = struct.unpack_from("<H", entry, 64)[0]
            if entry[66] in (1, 2, 5) and length >= 2:
                name = entry[:length - 2].decode("utf-16-le")
                start, size = struct.unpack_from("<II", entry, 116)
                self.entries[name if entry[66] != 5 else None] = (start, size)
        mini_fat_start = struct.unpack_from("<I", data, 0x3C)[0]
        self.mini_fat = []
        for o in self.Chain(mini_fat_start):
            self.mini_fat += struct.unpack_from("<%dI" % (self.sector // 4), data, o)
        self.mini_stream = self.Chain(self.entries[None][0])

    def Offset(self, sector):
        return (sector + 1) * self.sector

    def Chain(self, start):
        offsets, s = [], start
        while s < END_OF_CHAIN:
            offsets.append(self.Offset(s))
            s = self.fat[s]
        return offsets

    def StreamOffsets(self, name):
        """The file offset of every byte of the stream, in order."""
        start, size = self.entries[name]
        offsets = []
        if size < self.cutoff:
            s = start
            while s < END_OF_CHAIN and len(offsets) < size:
                position = s * self.mini
                base = self.mini_stream[position // self.sector] + position % self.sector
                offsets += range(base, base + self.mini)
                s = self.mini_fat[s]
        else:
            for o in self.Chain(start):
                offsets += range(o, o + self.sector)
        return offsets[:size]


def SummaryPlaces(data):
    """File offsets of the bytes of the package code text and of the two times."""
    compound = CompoundFile(data)
    offsets = compound.StreamOffsets("\x05SummaryInformation")
    stream = bytes(data[o] for o in offsets)
    section = struct.unpack_from("<I", stream, 44)[0]
    count = struct.unpack_from("<I", stream, section + 4)[0]
    places = {}
    for n in range(count):
        pid, where = struct.unpack_from("<II", stream, section + 8 + 8 * n)
        kind = struct.unpack_from("<I", stream, section + where)[0]
        if pid == PID_REVNUMBER and kind == VT_LPSTR:
            length = struct.unpack_from("<I", stream, section + where + 4)[0]
            value = section + where + 8
            places[pid] = [offsets[value + i] for i in range(length - 1)]        # without the NUL
        elif pid in (PID_CREATE_DTM, PID_LASTSAVE_DTM) and kind == VT_FILETIME:
            places[pid] = [offsets[section + where + 4 + i] for i in range(8)]
    if sorted(places) != [PID_REVNUMBER, PID_CREATE_DTM, PID_LASTSAVE_DTM] or len(places[PID_REVNUMBER]) != 38:
        raise ValueError("summary information without package code or times")
    return places


def Put(data, places, value):
    for offset, byte in zip(places, value):
        data[offset] = byte


def SetSummary(path, epoch):
    """Sets the summary times to epoch (seconds since 1970, UTC) and the
    package code to one derived from the package's contents; returns the code."""
    with open(path, "rb") as f:
        data = bytearray(f.read())
    places = SummaryPlaces(data)
    filetime = struct.pack("<Q", (int(epoch) + 11644473600) * 10000000)
    Put(data, places[PID_CREATE_DTM], filetime)
    Put(data, places[PID_LASTSAVE_DTM], filetime)
    Put(data, places[PID_REVNUMBER], b"{00000000-0000-0000-0000-000000000000}")
    code = "{%s}" % str(uuid.uuid5(PACKAGE_CODES, hashlib.sha256(data).hexdigest())).upper()
    Put(data, places[PID_REVNUMBER], code.encode("ascii"))
    with open(path + ".tmp", "wb") as f:
        f.write(data)
    os.replace(path + ".tmp", path)
    return code
