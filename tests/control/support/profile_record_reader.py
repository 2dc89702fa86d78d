#!/usr/bin/python3
"""Reads a saved-profile record (the bytes of entry type 102) by its tags and prints one
line per module and channel: an oracle independent of the C++ serializer."""
import struct
import sys


class Reader:
    def __init__(self, data):
        self.data = data
        self.pos = 0
        self.tag_positions = []

    def take(self, n):
        if self.pos + n > len(self.data):
            raise ValueError("truncated")
        chunk = self.data[self.pos:self.pos + n]
        self.pos += n
        return chunk

    def tag(self, expected=None):
        self.tag_positions.append(self.pos)
        value = struct.unpack("<I", self.take(4))[0]
        if expected is not None and value != expected:
            raise ValueError("tag %d, expected %d" % (value, expected))
        return value

    def integer(self):
        widths = {16: "<i", 17: "<q", 18: "<I", 19: "<Q"}
        tag = self.tag()
        if tag not in widths:
            raise ValueError("integer tag %d" % tag)
        fmt = widths[tag]
        return struct.unpack(fmt, self.take(struct.calcsize(fmt)))[0]

    def real(self):
        tag = self.tag()
        if tag == 21:
            return struct.unpack("<d", self.take(8))[0]
        if tag == 22:
            return struct.unpack("<f", self.take(4))[0]
        raise ValueError("real tag %d" % tag)

    def text(self):
        self.tag(11)
        return self.take(self.integer()).decode("utf-8")

    def pairs(self, second):
        self.tag(12)
        self.tag(39)
        self.tag(18)
        self.tag(21 if second == "real" else 18)
        count = self.integer()
        result = []
        for _ in range(count):
            code = self.integer()
            value = self.real() if second == "real" else self.integer()
            result.append((code, value))
        return result


def show(pairs):
    return " ".join("%d=%r" % (code, value) for code, value in pairs)


def main():
    reader = Reader(open(sys.argv[1], "rb").read())
    reader.tag(12)
    modules = reader.integer()
    reader.tag(103)
    for _ in range(modules):
        name = reader.text()
        serial = reader.text()
        kind = reader.integer()
        reals = reader.pairs("real")
        integers = reader.pairs("integer")
        reader.tag(12)
        channels = reader.integer()
        reader.tag(104)
        print("module %s|%s|%d|%s|%s" % (name, serial, kind, show(reals), show(integers)))
        for _ in range(channels):
            reals = reader.pairs("real")
            integers = reader.pairs("integer")
            print("channel %s|%s" % (show(reals), show(integers)))
    if reader.pos != len(reader.data):
        raise ValueError("trailing bytes")
    if len(sys.argv) > 2 and sys.argv[2] == "--tags":
        print("tags " + " ".join(str(p) for p in reader.tag_positions))


if __name__ == "__main__":
    main()
