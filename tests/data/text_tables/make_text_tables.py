#!/usr/bin/python3
"""Writes the text-table fixtures of the CSV scanner and HTML reader tests with the peer
programs that produce such files, and beside each file (NAME.cells) the cells as the
producing peer reads them back. Run by hand from this folder; the outputs are committed.

Peers: sqlite3 (-csv -header, -html), Python's csv module (excel dialect: CR LF, doubled
quotes, line breaks in cells), pandas (to_csv with ',' and with ';' and decimal commas,
to_html) and ngspice (wrdata, blank-separated with a header line).

NAME.cells: one line per row, cells separated by a tab; inside a cell the characters
backslash, tab, line feed and carriage return are written as \\\\, \\t, \\n and \\r.

NAME.pandas (written alone with --references, from the committed tables): every numeric
column as pandas.read_csv(..., float_precision="round_trip") reads it, one line per column:
its name, a tab, and the values as float.hex() texts ("nan" for a missing value) separated
by blanks. The tabulated reader's values must equal them to the last bit.
"""
import csv
import io
import json
import os
import subprocess
import tempfile

import pandas as pd

HERE = os.path.dirname(os.path.abspath(__file__))


def escape(cell):
    return (cell.replace("\\", "\\\\").replace("\t", "\\t").replace("\n", "\\n")
            .replace("\r", "\\r"))


def write_cells(name, rows):
    with open(os.path.join(HERE, name + ".cells"), "w", newline="") as out:
        for row in rows:
            out.write("\t".join(escape(str(cell)) for cell in row) + "\n")


def number_text(value):
    """A number as Python prints it shortest (repr), integers without a point."""
    if isinstance(value, float) and value.is_integer() and abs(value) < 1e15:
        return str(int(value))
    return repr(value)


# ---- sqlite3 ---------------------------------------------------------------------------
SQL = """
create table t(id integer, time real, name text, value real);
insert into t values (1, 0.0, 'start', 1.5);
insert into t values (2, 1e-9, 'a, b', -2.25e-12);
insert into t values (3, 2.5e-9, 'say "hi"', NULL);
insert into t values (4, 3.75e-9, 'two
lines', 1e300);
insert into t values (5, 5e-9, 'x < y & z', 0.1);
"""


def sqlite(args, script):
    return subprocess.run(["sqlite3"] + args, input=script, capture_output=True, text=True,
                          check=True).stdout


def make_sqlite():
    with tempfile.TemporaryDirectory() as folder:
        db = os.path.join(folder, "t.db")
        sqlite([db], SQL)
        data = sqlite(["-csv", "-header", db], "select * from t;\n")
        with open(os.path.join(HERE, "sqlite3.csv"), "w", newline="") as out:
            out.write(data)
        # Read back by sqlite3 itself: the CSV imported into a new table of texts.
        back = sqlite([db], ".import --csv %s u\n.mode json\nselect * from u;\n"
                      % os.path.join(HERE, "sqlite3.csv"))
        records = json.loads(back)
        header = list(records[0].keys())
        write_cells("sqlite3.csv", [header] + [[r[k] for k in header] for r in records])

        html = sqlite(["-html", "-noheader", db], "select * from t;\n")
        with open(os.path.join(HERE, "sqlite3.html"), "w", newline="") as out:
            out.write("<TABLE>\n" + html + "</TABLE>\n")
        values = json.loads(sqlite(["-json", db], "select * from t;\n"))
        rows = []
        for r in values:
            rows.append([number_text(v) if isinstance(v, (int, float)) else
                         ("" if v is None else v) for v in r.values()])
        write_cells("sqlite3.html", rows)


# ---- Python's csv module ---------------------------------------------------------------
def make_python_csv():
    rows = [["time", "v(out)", "note"],
            [0, 1.5, "plain"],
            [1e-6, -0.25, 'with "quotes"'],
            [2e-6, 3.125e-3, "line one\nline two"],
            [3e-6, 7, "comma, inside"]]
    with open(os.path.join(HERE, "python_csv.csv"), "w", newline="") as out:
        csv.writer(out).writerows(rows)
    with open(os.path.join(HERE, "python_csv.csv"), newline="") as data:
        write_cells("python_csv.csv", list(csv.reader(data)))


# ---- pandas ----------------------------------------------------------------------------
def frame():
    return pd.DataFrame({
        "time": [0.0, 1e-9, 2e-9, 3e-9],
        "v(in)": [0.0, 0.5, 1.0, 1.25],
        "i(r1)": [1.5e-3, -2.75e-6, 3.0e-9, 0.0],
        "phase": ["rise", "rise", "high", "fall"],
    })


def frame_cells(df):
    rows = [list(df.columns)]
    for record in df.itertuples(index=False):
        rows.append([number_text(v) if isinstance(v, float) else str(v) for v in record])
    return rows


def make_pandas():
    df = frame()
    df.to_csv(os.path.join(HERE, "pandas.csv"), index=False)
    write_cells("pandas.csv", frame_cells(pd.read_csv(os.path.join(HERE, "pandas.csv"))))
    df.to_csv(os.path.join(HERE, "pandas_semicolon.csv"), index=False, sep=";", decimal=",")
    back = pd.read_csv(os.path.join(HERE, "pandas_semicolon.csv"), sep=";", decimal=",")
    write_cells("pandas_semicolon.csv", frame_cells(back))
    # Header cells are "th" cells, which the reader refuses; the table without them reads.
    with open(os.path.join(HERE, "pandas.html"), "w") as out:
        out.write(df.to_html(index=False, header=False))
    write_cells("pandas.html", frame_cells(df)[1:])
    with open(os.path.join(HERE, "pandas_header.html"), "w") as out:
        out.write(df.to_html(index=False))


# ---- ngspice ---------------------------------------------------------------------------
NETLIST = """rc step
v1 in 0 pulse(0 1 0 1n 1n 5n 20n)
r1 in out 1k
c1 out 0 1p
.control
set wr_vecnames
set wr_singlescale
tran 1n 6n
wrdata {path} v(in) v(out)
quit
.endc
.end
"""


def make_ngspice():
    path = os.path.join(HERE, "ngspice_wrdata.txt")
    with tempfile.NamedTemporaryFile("w", suffix=".cir", delete=False) as deck:
        deck.write(NETLIST.format(path=path))
    try:
        subprocess.run(["ngspice", "-b", deck.name], capture_output=True, check=True)
    finally:
        os.remove(deck.name)
    # ngspice reads nothing back; the numbers as Python converts the written texts.
    rows = []
    with open(path) as data:
        for i, line in enumerate(data):
            words = line.split()
            rows.append(words if i == 0 else [number_text(float(w)) for w in words])
    write_cells("ngspice_wrdata.txt", rows)


# ---- pandas references of the tables' numbers ---------------------------------------------
REFERENCE_TABLES = {
    "pandas.csv": {},
    "pandas_semicolon.csv": {"sep": ";", "decimal": ","},
    "python_csv.csv": {},
    "sqlite3.csv": {},
    "ngspice_wrdata.txt": {"sep": r"\s+"},
}


def make_references():
    for name, options in REFERENCE_TABLES.items():
        df = pd.read_csv(os.path.join(HERE, name), float_precision="round_trip", **options)
        with open(os.path.join(HERE, name + ".pandas"), "w") as out:
            for column in df.columns:
                if df[column].dtype.kind not in "fi":
                    continue
                values = ["nan" if v != v else float(v).hex() for v in df[column]]
                out.write(column + "\t" + " ".join(values) + "\n")


if __name__ == "__main__":
    import sys
    if sys.argv[1:] == ["--references"]:
        make_references()
        sys.exit(0)
    make_sqlite()
    make_python_csv()
    make_pandas()
    make_ngspice()
    make_references()
