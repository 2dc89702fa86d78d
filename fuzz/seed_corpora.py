#!/usr/bin/env python3
"""Writes the seed inputs of every fuzz target into fuzz/corpus/<target>/seed_*.

The seeds are the byte strings of the unit tests (the worked examples of the PWF
encoding) in the input form of each target. Run it after changing a target's input
form; inputs that scripts/fuzz.sh merges into a corpus sit beside the seeds.
"""
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))


def hexbytes(text):
    return bytes.fromhex(text)


def uint(value):
    for tag, width in ((5, 1), (6, 2), (7, 3), (8, 4), (12, 8)):
        if value < (1 << (8 * width)):
            return bytes([tag]) + value.to_bytes(width, "little")
    raise ValueError(value)


def string(text):
    data = text.encode()
    return b"\x02" + uint(len(data)) + data


def double(value):
    return b"\x0e" + struct.pack("<d", value)


def vector(tag, elements):
    return b"\x01" + uint(len(elements)) + b"".join(bytes([tag]) + e for e in elements)


UNSET = 1e-125
MARKER = uint(0)


def expression(kind, integer=0, real=UNSET, children=()):
    if kind == 0:
        return uint(0)
    return uint(kind) + uint(integer) + double(real) + vector(108, list(children))


def curve(name, type_index, values, properties, expr, blocks):
    data = uint(name) + uint(type_index) + uint(0) + uint(values)
    data += vector(100, properties) + expr
    if expr == uint(0):
        data += vector(105, [uint(p) + uint(s) + uint(n) for p, s, n in blocks])
    return data


def pwf_records_seeds():
    page = hexbytes("05 00 05 00 05 00 03 01 05 00")
    entries = [uint(k) + uint(p) + uint(s) for k, p, s in ((1, 1058, 19), (2, 1077, 27), (211, 1104, 30))]
    header_property = uint(1) + uint(0) + double(1.0)
    named_property = uint(2) + uint(1) + uint(2) + double(2.5)
    doubles = struct.pack("<4d", 0.5, -1.0, 2.75, 8.0)
    seeds = {
        "contents_first_page": bytes([0, 0, 0]) + page,
        "contents_filled_page": bytes([0, 0, 0]) + (page * 103)[:1024],
        "contents_entries": bytes([0, 0, 0]) + MARKER + uint(0) + uint(0) + b"\x04" + vector(107, entries),
        "property_table": bytes([1, 0, 0]) + vector(100, [header_property, named_property]),
        "string_table": bytes([2, 0, 0]) + MARKER
        + vector(101, [uint(1) + string("time"), uint(1) + string("v(out)"), uint(3) + hexbytes("06 05 03 01 00 02 00 2C 01")]),
        "type_table": bytes([3, 0, 0]) + MARKER
        + vector(102, [uint(4) + uint(3) + vector(100, []),
                       uint(1) + uint(2) + uint(13) + uint(8) + vector(100, [named_property]),
                       uint(2) + uint(12) + hexbytes("05 05 02 00 01") + vector(100, [])]),
        "file_header": bytes([4, 0, 0]) + hexbytes("05 00 01 05 01 64 05 01 05 00 0E 00 00 00 00 00 00 F0 3F"),
        "file_header_version_2": bytes([4, 0, 0]) + MARKER + vector(100, [uint(1) + uint(0) + double(2.0)]),
        "curve_double_block": bytes([5, 3, 0])
        + curve(3, 0, 4, [header_property], uint(0), [(1058, 32, 4)]) + doubles,
        "curve_parameterized": bytes([5, 7, 0])
        + curve(3, 0, 2, [], uint(0), [(1058, 32, 2)]) + doubles,
        "curve_strings": bytes([5, 1, 0])
        + curve(1, 0, 3, [], uint(0), [(1058, 6, 3)]) + hexbytes("61 00 00 62 63 00"),
        "curve_fixed_text": bytes([5, 14, 4])
        + curve(1, 0, 1, [], uint(0), [(1058, 12, 1)]) + struct.pack("<q", -7) + b"wxyz",
        "curve_expression": bytes([5, 5, 0])
        + curve(2, 1, 0, [named_property],
                expression(1, 7, UNSET, [expression(2, 0, UNSET, [expression(3, 1)]), expression(4, 0, 4.5)]),
                []),
        "record_contents_entry": bytes([6, 0, 0]) + hexbytes("6B 05 02 06 22 04 05 13"),
        "record_data_block": bytes([6, 1, 0]) + hexbytes("69 06 22 04 06 00 04 05 80"),
        "values": bytes([7, 0, 0]) + hexbytes(
            "05 00 05 FF 06 00 01 06 22 04 07 00 00 01 08 FF FF FF FF 0C 00 00 00 00 01 00 00 00 "
            "09 01 02 03 04 05 11 AA BB CC 02 05 03 61 62 63 02 05 00 "
            "0E 00 00 00 00 00 00 F0 3F 03 04 06 05 02 01 00 2C 01 05 05 00 "
            "01 05 02 6A 05 0A 05 14 6A 06 2C 01 05 28"),
    }
    return seeds


def write(target, seeds):
    folder = os.path.join(HERE, "corpus", target)
    os.makedirs(folder, exist_ok=True)
    for name, data in seeds.items():
        with open(os.path.join(folder, "seed_" + name), "wb") as out:
            out.write(data)


if __name__ == "__main__":
    write("pwf_records", pwf_records_seeds())
