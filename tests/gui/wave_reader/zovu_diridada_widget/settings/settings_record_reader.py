#!/usr/bin/python3
"""Reads the bytes of a stored settings record item by item from their tags and prints one
line per item: an oracle independent of the C++ serializer.

  settings_record_reader.py FILE

Lines: "bool true", "int32 350", "uint32 70", "int64 300", "uint64 1000", "double 0.5",
"text "abc"", and for vectors the element kind, the count and the elements:
"bools 3: 1 0 1", "doubles 2: 0.5 1", "int32s 0:", "int64s 1: 1024", "uint32s 2: 0 1",
"uint64s 1: 7", "texts 1: "a"". Reals are written with %.17g. Exits with 1 and a message
on standard error when the bytes end early, a tag is unknown or bytes are left over."""
import json
import struct
import sys

SCALARS = {16: ("int32", "<i"), 17: ("int64", "<q"), 18: ("uint32", "<I"),
           19: ("uint64", "<Q"), 21: ("double", "<d"), 22: ("float", "<f")}
VECTOR_ELEMENTS = {16: ("int32s", "<i"), 17: ("int64s", "<q"), 18: ("uint32s", "<I"),
                   19: ("uint64s", "<Q"), 21: ("doubles", "<d"), 22: ("floats", "<f")}


class Reader:
    def __init__(self, data):
        self.data = data
        self.pos = 0

    def take(self, n):
        if self.pos + n > len(self.data):
            raise ValueError("bytes end at %d, %d more wanted" % (len(self.data), n))
        chunk = self.data[self.pos:self.pos + n]
        self.pos += n
        return chunk

    def unpack(self, fmt):
        return struct.unpack(fmt, self.take(struct.calcsize(fmt)))[0]

    def tag(self):
        return self.unpack("<I")

    def count(self):
        tag = self.tag()
        if tag != 19:
            raise ValueError("count with tag %d" % tag)
        return self.unpack("<Q")

    def text_body(self):
        return json.dumps(self.take(self.count()).decode("utf-8"))


def number(kind, value):
    return "%.17g" % value if kind in ("double", "float", "doubles", "floats") else str(value)


def item(reader):
    tag = reader.tag()
    if tag == 34:
        return "bool true"
    if tag == 35:
        return "bool false"
    if tag in SCALARS:
        kind, fmt = SCALARS[tag]
        return "%s %s" % (kind, number(kind, reader.unpack(fmt)))
    if tag == 11:
        return "text " + reader.text_body()
    if tag in (12, 13):
        count = reader.count()
        element = reader.tag()
        if element == 20:
            packed = reader.take((count + 7) // 8)
            bits = [(packed[i // 8] >> (7 - i % 8)) & 1 for i in range(count)]
            return ("bools %d:" % count) + "".join(" %d" % b for b in bits)
        if element == 11:
            return ("texts %d:" % count) + "".join(" " + reader.text_body() for _ in range(count))
        if element in VECTOR_ELEMENTS and tag == 12:
            kind, fmt = VECTOR_ELEMENTS[element]
            values = [reader.unpack(fmt) for _ in range(count)]
            return ("%s %d:" % (kind, count)) + "".join(" " + number(kind, v) for v in values)
        raise ValueError("container %d of element tag %d" % (tag, element))
    raise ValueError("unknown tag %d at %d" % (tag, reader.pos - 4))


def main():
    reader = Reader(open(sys.argv[1], "rb").read())
    lines = []
    try:
        while reader.pos < len(reader.data):
            lines.append(item(reader))
    except ValueError as error:
        print("\n".join(lines))
        print("settings_record_reader: %s" % error, file=sys.stderr)
        return 1
    print("\n".join(lines))
    return 0


if __name__ == "__main__":
    sys.exit(main())
