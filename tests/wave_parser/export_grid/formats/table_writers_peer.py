#!/usr/bin/python3
"""Reads a table written by the table exporter with peer readers and lists its cells.

  table_writers_peer.py csv TABLE SEPARATOR OUT   (the csv module and pandas.read_csv)
  table_writers_peer.py html TABLE OUT            (html.parser and pandas.read_html)

OUT gets one line per cell: "reader row column kind value", row -1 for the header; kind
"f" with the double's 64 bits in decimal, "s" with the text's UTF-8 bytes in hexadecimal
(texts and headers; "s -" for an empty text), "n" for a missing value.
"""
import csv
import html.parser
import struct
import sys

import pandas


def bits(value):
    return str(struct.unpack('<Q', struct.pack('<d', value))[0])


def text(value):
    data = value.encode('utf-8').hex()
    return 's ' + (data if data else '-')


def cell(value):
    if isinstance(value, str):
        return text(value)
    if value != value:
        return 'n -'
    return 'f ' + bits(float(value))


def csv_module(path, separator, out):
    with open(path, newline='', encoding='utf-8') as table:
        for row, fields in enumerate(csv.reader(table, delimiter=separator)):
            for column, field in enumerate(fields):
                if row == 0:
                    out.append('csv -1 %d %s' % (column, text(field)))
                    continue
                try:
                    value = cell(float(field)) if field else 'n -'
                except ValueError:
                    value = text(field)
                out.append('csv %d %d %s' % (row - 1, column, value))


def pandas_csv(path, separator, out):
    frame = pandas.read_csv(path, sep=separator, float_precision='round_trip',
                            keep_default_na=False, na_values=[''])
    for column, name in enumerate(frame.columns):
        out.append('pandas -1 %d %s' % (column, text(name)))
    for row in range(len(frame)):
        for column in range(len(frame.columns)):
            out.append('pandas %d %d %s' % (row, column, cell(frame.iat[row, column])))


class cTableCells(html.parser.HTMLParser):
    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.rows = []
        self.cell = None

    def handle_starttag(self, tag, attrs):
        if tag == 'tr':
            self.rows.append([])
        elif tag == 'td':
            self.cell = ''

    def handle_endtag(self, tag):
        if tag == 'td' and self.cell is not None:
            self.rows[-1].append(self.cell)
            self.cell = None

    def handle_data(self, data):
        if self.cell is not None:
            self.cell += data


def html_parser(path, out):
    reader = cTableCells()
    with open(path, encoding='utf-8') as document:
        reader.feed(document.read())
    for row, cells in enumerate(reader.rows):
        for column, value in enumerate(cells):
            if row == 0:
                out.append('html -1 %d %s' % (column, text(value)))
                continue
            try:
                kind = cell(float(value)) if value else 'n -'
            except ValueError:
                kind = text(value)
            out.append('html %d %d %s' % (row - 1, column, kind))


def pandas_html(path, out):
    # Every cell as its text: the peer shows the table's structure and texts (pandas
    # folds white space in cells into single blanks).
    columns = len(pandas.read_html(path, flavor='lxml', header=0)[0].columns)
    frame = pandas.read_html(path, flavor='lxml', header=0, keep_default_na=False,
                             converters={c: str for c in range(columns)})[0]
    for column, name in enumerate(frame.columns):
        out.append('pandas -1 %d %s' % (column, text(str(name))))
    for row in range(len(frame)):
        for column in range(len(frame.columns)):
            value = frame.iat[row, column]
            out.append('pandas %d %d %s' % (row, column, text(value if isinstance(value, str) else '')))


def main():
    out = []
    if sys.argv[1] == 'csv':
        csv_module(sys.argv[2], sys.argv[3], out)
        pandas_csv(sys.argv[2], sys.argv[3], out)
        target = sys.argv[4]
    else:
        html_parser(sys.argv[2], out)
        pandas_html(sys.argv[2], out)
        target = sys.argv[3]
    with open(target, 'w', encoding='utf-8') as result:
        result.write('\n'.join(out) + '\n')


if __name__ == '__main__':
    main()
