#!/usr/bin/python3
"""Writes editor style libraries for the tests, independently of the program: a SQLite
file with the tables "tmp_data" and "perm_data" (id, data), the contents index as record
2 and the library's records in the settings store's byte layout (little-endian tags)."""
import sqlite3
import struct
import sys


def tag(number):
    return struct.pack('<I', number)


def u64(value):
    return tag(19) + struct.pack('<Q', value)


def u32(value):
    return tag(18) + struct.pack('<I', value)


def boolean(value):
    return tag(34 if value else 35)


def text(value):
    data = value.encode()
    return tag(11) + u64(len(data)) + data


def texts(values):
    out = tag(12) + u64(len(values)) + tag(11)
    for value in values:
        data = value.encode()
        out += u64(len(data)) + data
    return out


def library(languages, count=None, first_marker=12):
    out = tag(first_marker) + u64(len(languages) if count is None else count) + tag(46)
    for lexer_id, patterns, lexer_name, keywords_id in languages:
        out += u64(lexer_id) + texts(patterns) + text(lexer_name) + u64(keywords_id)
    return out


def lexer(name, styles, fold, count=None):
    out = text(name) + tag(12) + u64(len(styles) if count is None else count) + tag(43)
    for number, fore, back, flags in styles:
        out += u32(number) + u32(fore) + u32(back)
        out += b''.join(boolean(flag) for flag in flags)
    return out + boolean(fold)


def contents(entries, max_key):
    out = tag(12) + u64(len(entries)) + tag(30)
    for record_id, entry_type in entries:
        out += u64(record_id) + u32(entry_type) + texts([])
    return out + u64(max_key)


SPICE_STYLES = [
    (1, 0x0000FF, 0xFFFFFF, (True, True, False, False, False)),
    (8, 0x808080, 0, (False, False, True, True, True)),
    (300, 0x123456, 0, (False, False, False, False, False)),
]

LANGUAGES = [
    (10, ['*.sp', 'Makefile'], 'spice_user', 20),
    (11, ['*.sp', '*.cir'], 'second', 0),
    (999, ['*.miss'], 'missing', 0),
    (10, ['*.SP'], 'capitals', 0),
    (12, ['*.noname'], '', 0),
    (13, ['*.bad'], 'damaged', 0),
    (14, ['*.huge'], 'huge', 0),
    (11, ['*'], 'no_extension', 0),
]


def scenario(name):
    records = {}
    if name == 'library':
        records[5] = library(LANGUAGES)
        records[10] = lexer('spice_user', SPICE_STYLES, True)
        records[11] = lexer('second', [(0, 0x111111, 0, (False,) * 5)], False)
        records[12] = lexer('', SPICE_STYLES, False)
        records[13] = lexer('damaged', SPICE_STYLES, False)[:40]
        records[14] = lexer('huge', SPICE_STYLES, False, count=1 << 50)
        records[20] = texts(['model subckt ends', 'vdd gnd'])
    elif name == 'huge_count':
        records[5] = library(LANGUAGES[:1], count=1 << 40)
    elif name == 'wrong_marker':
        records[5] = library(LANGUAGES[:1], first_marker=13)
    elif name == 'empty':
        pass
    else:
        raise SystemExit('unknown scenario ' + name)
    return records


def main():
    path, name = sys.argv[1], sys.argv[2]
    records = scenario(name)
    index = [(5, 42)] if 5 in records else []
    records[2] = contents(index, max(list(records) + [2]))
    db = sqlite3.connect(path)
    for table in ('tmp_data', 'perm_data'):
        db.execute('CREATE TABLE %s(id INTEGER PRIMARY KEY, data BLOB)' % table)
    for record_id, data in records.items():
        db.execute('INSERT INTO perm_data(id, data) VALUES (?, ?)', (record_id, data))
    db.commit()
    db.close()


main()
