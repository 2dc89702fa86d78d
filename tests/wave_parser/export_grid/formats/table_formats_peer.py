#!/usr/bin/python3
"""Peer readers of the table exporter's binary and simulator formats.

Usage: table_formats_peer.py MODE FILE RESULT

Every mode writes one line per item into RESULT, numbers as the bits of their doubles in
decimal so that the test compares them exactly:
  mat   scipy.io.loadmat: "var NAME", then "name TEXT"/"unit TEXT" for the cell arrays and
        "dtype D", "shape R K", "v ROW COL RE_BITS IM_BITS" for the matrix
  tdms  a decoder of the published segment layout: "object PATH", "channel PATH TYPE COUNT",
        "prop NAME VALUE", "d PATH ROW BITS [BITS]" and "s PATH ROW TEXT"
  tmf/amf  numpy.fromfile after the header: "names ..." then "v ROW COL BITS"
  vcd   the file through vcd2fst and back through fst2vcd: "var CODE NAME", "c TIME CODE VALUE"
"""
import struct
import subprocess
import sys
import os

import numpy as np


def bits(value):
    return str(struct.unpack('<Q', struct.pack('<d', float(value)))[0])


def read_mat(path, out):
    import scipy.io
    data = scipy.io.loadmat(path, simplify_cells=False)
    for name in sorted(k for k in data if not k.startswith('__')):
        value = data[name]
        out.append('var ' + name)
        if value.dtype == object:
            for cell in value.flatten():
                text = ''.join(cell.flatten()) if cell.size else ''
                out.append('text ' + text)
        else:
            out.append('dtype ' + str(value.dtype))
            out.append('shape %d %d' % value.shape)
            for r in range(value.shape[0]):
                for c in range(value.shape[1]):
                    v = complex(value[r, c])
                    out.append('v %d %d %s %s' % (r, c, bits(v.real), bits(v.imag)))


def read_tdms(path, out):
    blob = open(path, 'rb').read()
    at = 0
    while at < len(blob):
        assert blob[at:at + 4] == b'TDSm', 'lead-in tag'
        mask, version, next_offset, raw_offset = struct.unpack_from('<IIQQ', blob, at + 4)
        assert mask == 14 and version == 4712
        meta = at + 28
        out.append('segment %d %d' % (next_offset, raw_offset))
        pos = meta
        count, = struct.unpack_from('<I', blob, pos)
        pos += 4
        channels = []
        for _ in range(count):
            n, = struct.unpack_from('<I', blob, pos)
            path_text = blob[pos + 4:pos + 4 + n].decode('utf-8')
            pos += 4 + n
            index, = struct.unpack_from('<I', blob, pos)
            pos += 4
            if index == 0xFFFFFFFF:
                out.append('object ' + path_text)
            else:
                dtype, dim, values = struct.unpack_from('<IIQ', blob, pos)
                pos += 16
                size = None
                if dtype == 32:
                    size, = struct.unpack_from('<Q', blob, pos)
                    pos += 8
                assert index == (28 if dtype == 32 else 20) and dim == 1
                channels.append((path_text, dtype, values, size))
                out.append('channel %s %d %d' % (path_text, dtype, values))
            props, = struct.unpack_from('<I', blob, pos)
            pos += 4
            for _ in range(props):
                n, = struct.unpack_from('<I', blob, pos)
                name = blob[pos + 4:pos + 4 + n].decode()
                pos += 4 + n
                ptype, n = struct.unpack_from('<II', blob, pos)
                assert ptype == 32
                out.append('prop %s %s' % (name, blob[pos + 8:pos + 8 + n].decode('utf-8')))
                pos += 8 + n
        assert pos == meta + raw_offset, 'raw data offset'
        for path_text, dtype, values, size in channels:
            if dtype == 10:
                data = np.frombuffer(blob, '<f8', values, pos)
                for r, v in enumerate(data):
                    out.append('d %s %d %s' % (path_text, r, bits(v)))
                pos += 8 * values
            elif dtype == 0x10000D:
                data = np.frombuffer(blob, '<f8', 2 * values, pos)
                for r in range(values):
                    out.append('d %s %d %s %s' % (path_text, r, bits(data[2 * r]),
                                                  bits(data[2 * r + 1])))
                pos += 16 * values
            else:
                ends = np.frombuffer(blob, '<u4', values, pos)
                texts = pos + 4 * values
                start = 0
                for r, end in enumerate(ends):
                    out.append('s %s %d %s' % (path_text, r,
                                               blob[texts + start:texts + end].decode('utf-8')))
                    start = int(end)
                assert size == 4 * values + start, 'string size'
                pos = texts + start
        assert pos == meta + next_offset, 'next segment offset'
        at = pos


def read_marlex(path, out, pairs):
    blob = open(path, 'rb').read()
    n, = struct.unpack_from('<I', blob, 0)
    pos = 4
    names = []
    for k in range(1, n + 1):
        length, = struct.unpack_from('<I', blob, pos)
        names.append(blob[pos + 4:pos + 4 + length - 1].decode())
        assert blob[pos + 4 + length - 1] == 0
        pos += 4 + length
        if k < n:
            sep, = struct.unpack_from('<H', blob, pos)
            assert sep == k
            pos += 2
    out.append('names ' + ' '.join(names))
    width = 1 + n * (2 if pairs else 1)
    data = np.fromfile(path, dtype='<f8', offset=pos).reshape(-1, width)
    for r in range(data.shape[0]):
        for c in range(width):
            out.append('v %d %d %s' % (r, c, bits(data[r, c])))


def read_vcd(path, out):
    fst = path + '.fst'
    back = path + '.back.vcd'
    subprocess.run(['vcd2fst', path, fst], check=True, stdout=subprocess.DEVNULL,
                   stderr=subprocess.DEVNULL)
    subprocess.run(['fst2vcd', '-o', back, fst], check=True, stdout=subprocess.DEVNULL,
                   stderr=subprocess.DEVNULL)
    os.remove(fst)
    time = 0
    codes = {}
    with open(back) as f:
        scope = []
        values = False
        for line in f:
            words = line.split()
            if not words:
                continue
            if words[0] == '$enddefinitions':
                values = True
            elif words[0] == '$scope':
                scope.append(words[2])
            elif words[0] == '$upscope':
                scope.pop()
            elif words[0] == '$var':
                codes[words[3]] = '.'.join(scope + [words[4]])
                out.append('var %s %s %s' % ('.'.join(scope + [words[4]]), words[1], words[2]))
            elif not values or words[0].startswith('$'):
                continue
            elif words[0].startswith('#'):
                time = int(words[0][1:])
            elif words[0][0] in 'rR':
                out.append('c %d %s %s' % (time, codes[words[1]], bits(float(words[0][1:]))))
            elif words[0][0] in 'bB':
                out.append('c %d %s %s' % (time, codes[words[1]], words[0][1:]))
            elif words[0][0] in '01xzXZ' and not words[0].startswith('$'):
                out.append('c %d %s %s' % (time, codes[words[0][1:]], words[0][0]))
    os.remove(back)


def main():
    mode, path, result = sys.argv[1:4]
    out = []
    if mode == 'mat':
        read_mat(path, out)
    elif mode == 'tdms':
        read_tdms(path, out)
    elif mode in ('tmf', 'amf'):
        read_marlex(path, out, mode == 'amf')
    elif mode == 'vcd':
        read_vcd(path, out)
    with open(result, 'w') as f:
        f.write('\n'.join(out) + '\n')


if __name__ == '__main__':
    main()
