#!/usr/bin/env python3
"""Writes the seed inputs of every fuzz target into fuzz/corpus/<target>/seed_*.

The seeds are the byte strings of the unit tests (the worked examples of the PWF
encoding, the SPICE3 raw fixtures and variants of them) in the input form of each target. Run it after changing a target's input
form; inputs that scripts/fuzz.sh merges into a corpus sit beside the seeds.
"""
import os
import re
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


def block_input(reader, code, count, entries, contents, stream=False, wdb_kind1=False):
    """The input form of curve_db_support_blocks: reader, flags, entries, count, file."""
    flags = (code << 2) | (1 if stream else 0) | (2 if wdb_kind1 else 0)
    data = bytes([reader, flags & 0xFF, len(entries)]) + struct.pack("<H", count)
    for offset, size in entries:
        data += struct.pack("<QQ", offset, size)
    return data + contents


def be_doubles(*values):
    return b"".join(struct.pack(">d", v) for v in values)


def le_doubles(*values):
    return b"".join(struct.pack("<d", v) for v in values)


def word_stream(words, method):
    data = struct.pack(">I", words[0]) + bytes([method])
    for previous, word in zip(words, words[1:]):
        difference = (word - previous) & 0xFFFFFFFF
        if method == 1 and difference <= 252:
            data += bytes([difference])
        elif method == 1 and difference <= 0xFFFF:
            data += b"\xfe" + struct.pack(">H", difference)
        elif method == 1:
            data += b"\xff" + struct.pack(">I", difference)
        else:
            data += struct.pack(">I", difference)
    return data


def double_section(values):
    high = [struct.unpack(">Q", struct.pack(">d", v))[0] >> 32 for v in values]
    low = [struct.unpack(">Q", struct.pack(">d", v))[0] & 0xFFFFFFFF for v in values]
    return word_stream(high, 1) + word_stream(low, 1)


def curve_db_support_blocks_seeds():
    """The worked examples of the block reader tests, each for both parsers."""
    chunk = lambda position, count, stride, width, code, string_bytes=0: [
        (position, count), (stride, string_bytes), (width, code)]
    interleaved = b"x" * 1000 + b"".join(le_doubles(i) + b"0123456789abcdef" for i in range(41))
    interleaved += b"y" * (2000 - len(interleaved))
    wdb15_header = bytes([0x40, 0x70, 2, 27, 0, 2, 0, 0, 9])
    xy_block = bytes([0x40, 0x70, 6, 27, 0, 2]) + double_section([0.0, 0.25, 0.5]) + b"\t"
    xy_block += double_section([1.0, -1.0, 3.0])
    wdf = b"x" * 8
    wdf += struct.pack("<QII", 36, 0x40000000, (384 << 16) | 12) + struct.pack("<3f", 1, 2, 3)
    wdf += struct.pack("<QII", 64, 0x40000000, (7 << 16) | 12) + b"\0" * 12
    wdf += struct.pack("<QII", 8, 0x40000000, (384 << 16) | 8) + struct.pack("<2f", 4, 5)
    tr0 = b"".join(struct.pack("<f", p) for p in range(0, 400, 4))
    records = b"".join(le_doubles(4.0 * r, 4.0 * r + 1, 4.0 * r + 2, 4.0 * r + 3) for r in range(10))
    cou = b"".join(b"hdr" + le_doubles(*(10.0 * r + i for i in range(4))) + b"tail" for r in range(3))
    examples = {
        "tdms_chunks": block_input(3, 18, 200, chunk(0, 100, 8, 8, 18) + chunk(800, 50, 0, 8, 18),
                                   le_doubles(*range(150))),
        "tdms_interleaved": block_input(3, 18, 100, chunk(1000, 100, 24, 8, 18), interleaved),
        "tdms_split_complex": block_input(6, 20, 2, chunk(0, 2, 8, 8, 80), le_doubles(1, 2, 3, 4)),
        "tdms_strings": block_input(10, 0, 0, chunk(0, 1, 4, 4, 3, 9) + chunk(9, 2, 4, 4, 3, 11),
                                    struct.pack("<I", 5) + b"hello" + struct.pack("<II", 2, 3) + b"abc"),
        "converted_block": block_input(11, 18, 2, [], le_doubles(2.9, -2.9)),
        "wdb_kind1": block_input(12, 0, 3, [(0, 29)], bytes([0x70, 0, 18, 2, 0]) + be_doubles(1, 2, 3),
                                 wdb_kind1=True),
        "wdb15_doubles": block_input(16, 0, 3, [(0, 9 + len(double_section([0.5, 0.75, 1.0])))],
                                     wdb15_header + double_section([0.5, 0.75, 1.0])),
        "wdb15_x_and_y": block_input(21, 0, 3, [(0, len(xy_block))], xy_block),
        "word_stream_a5": block_input(27, 0, 9, [], struct.pack(">I", 100) + bytes([130, 17, 1, 17, 0xFF, 0, 0xA5])),
        "char_section": block_input(29, 0, 16, [], bytes([130, ord("a"), ord("b"), 130, 0x0F, 0xF0, 0x80])),
        "tr0_blocks": block_input(22, 0, 3, [(192, 8), (0, 0), (100, 200), (240, 400)], tr0),
        "cou_records": block_input(24, 0, 10, [(3, 39), (4, 3)], cou),
        "wdf_chain": block_input(26, 0, 8, [(8, 0)], wdf),
        "strided_doubles": block_input(32, 1, 12, [(8, 32)], records),
        "strided_big_endian_complex": block_input(33, 3 | (1 << 2), 12, [(0, 32), (16, 0), (8, 0)],
                                                  records),
        "psf_double_vector": block_input(31, 22, 3, [], be_doubles(1.5, 2.5, 3.5, 4.5)),
        "psf_struct": block_input(31, 51, 0, [], bytes([0xFF, 0xFE, 0x00, 0x01])),
    }
    seeds = {}
    for name, data in examples.items():
        seeds[name] = data
        seeds[name + "_stream"] = bytes([data[0], data[1] | 1]) + data[2:]
    return seeds


def raw_variant(data, big_endian, single):
    """A binary SPICE3 raw file of little-endian doubles in another byte order or precision:
    x values stay doubles, the other values become singles at single precision."""
    out = b""
    position = 0
    while True:
        keyword = data.find(b"\nBinary:\n", position)
        if keyword < 0:
            return out + data[position:]
        header = data[position:keyword].decode("latin-1").lower().splitlines()
        count = {line.split(":")[0]: line.split(":", 1)[1] for line in header if ":" in line}
        variables = int(count["no. variables"])
        points = int(count["no. points"])
        parts = 2 if "complex" in count.get("flags", "") else 1
        start = keyword + 9
        out += data[position:start]
        order = ">" if big_endian else "<"
        values = struct.unpack_from("<%dd" % (points * variables * parts), data, start)
        for i, value in enumerate(values):
            x = (i // parts) % variables == 0
            out += struct.pack(order + ("f" if single and not x else "d"), value)
        position = start + 8 * len(values)


def nutmeg_reader_seeds():
    fixtures = os.path.join(HERE, "..", "tests", "data", "nutmeg")

    def fixture(name):
        with open(os.path.join(fixtures, name), "rb") as f:
            return f.read()

    seeds = {name: fixture(name + ".raw") for name in (
        "ac_ascii", "ac_binary", "dc_descending_binary", "dc_nested_ascii", "dc_nested_binary",
        "plots_ascii", "plots_binary")}
    seeds["plots_binary_big_single"] = raw_variant(fixture("plots_binary.raw"), True, True)
    seeds["ac_binary_little_single"] = raw_variant(fixture("ac_binary.raw"), False, True)
    # A file still being written: no point count, the last point cut.
    seeds["tran_growing"] = re.sub(rb"No\. Points: *\d+", b"No. Points: 0",
                                   fixture("tran_ascii.raw"))[:3000]
    return seeds


def write(target, seeds):
    folder = os.path.join(HERE, "corpus", target)
    os.makedirs(folder, exist_ok=True)
    for name, data in seeds.items():
        with open(os.path.join(folder, "seed_" + name), "wb") as out:
            out.write(data)


if __name__ == "__main__":
    write("pwf_records", pwf_records_seeds())
    write("curve_db_support_blocks", curve_db_support_blocks_seeds())
    write("nutmeg_reader", nutmeg_reader_seeds())
