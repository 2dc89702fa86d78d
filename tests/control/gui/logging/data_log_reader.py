#!/usr/bin/python3
# Independent reader of a comma-separated data log: the comment lines as they are, then the
# table read with Python's csv module, quoted fields as texts and every other field as a
# number (a header field without quotes, or a value that is no number, is an error).
#
# Prints "comment TEXT" per comment line, "header F1<TAB>F2..." and "row V1 V2 ..." (repr of
# each number); exit status 1 with "error TEXT" when the table cannot be read.
import csv
import sys


def main():
    with open(sys.argv[1], newline="") as source:
        lines = source.read().split("\n")
    if lines and lines[-1] == "":
        lines.pop()
    for line in lines:
        if line.startswith("#"):
            print("comment " + line)
    table = [line for line in lines if not line.startswith("#")]
    try:
        reader = csv.reader(table, quoting=csv.QUOTE_NONNUMERIC)
        header = next(reader)
        if not all(isinstance(field, str) for field in header):
            raise ValueError("a header field is not quoted")
        print("header " + "\t".join(header))
        for row in reader:
            if not all(isinstance(value, float) for value in row):
                raise ValueError("a quoted value in a row")
            print("row " + " ".join(repr(value) for value in row))
    except (ValueError, StopIteration, csv.Error) as problem:
        print("error " + str(problem))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
