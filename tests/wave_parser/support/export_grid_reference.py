#!/usr/bin/python3
"""Reference values for the export table, computed with NumPy and printf. Usage:
export_grid_reference.py FOLDER

Writes FOLDER atomically (into a sibling first, then renamed), so that test processes
running at the same time may all call it.

cases.txt lists the merge cases, one a line: "merge NAME sections=K decreasing=D". Case
NAME has the inputs NAME.x<k>.f64 and NAME.y<k>.f64 of section k (little-endian doubles),
NAME.rows.f64 (the sorted union of all x values, descending when D is 1) and
NAME.cells.f64 (row by row, one value per section: y where the section has a sample at
the row's x, numpy.interp between its samples inside its x range, NaN outside).

numbers.txt holds one number text case a line: "VALUE PRECISION GENERAL SCIENTIFIC", the
value as Python's repr and its texts by printf's "%.*g" and "%.*e".
"""
import os
import sys

import numpy as np

import reference_folder


def write_merge(folder, lines, rng, name, sections, decreasing):
    # x on a grid of quarters, so that equal x values of different sections are equal.
    grid = np.arange(0, 400) * 0.25 - 20.0
    xs = []
    for k in range(sections):
        size = int(rng.integers(5, 60))
        x = np.sort(rng.choice(grid, size=size, replace=False))
        xs.append(x)
    union = np.unique(np.concatenate(xs))
    cells = np.full((len(union), sections), np.nan)
    for k, x in enumerate(xs):
        y = rng.uniform(-100.0, 100.0, len(x))
        inside = (union >= x[0]) & (union <= x[-1])
        cells[inside, k] = np.interp(union[inside], x, y)
        if decreasing:
            x, y = x[::-1], y[::-1]
        x.astype(np.float64).tofile(os.path.join(folder, '%s.x%d.f64' % (name, k)))
        y.astype(np.float64).tofile(os.path.join(folder, '%s.y%d.f64' % (name, k)))
    if decreasing:
        union = union[::-1]
        cells = cells[::-1]
    union.astype(np.float64).tofile(os.path.join(folder, '%s.rows.f64' % name))
    cells.astype(np.float64).tofile(os.path.join(folder, '%s.cells.f64' % name))
    lines.append('merge %s sections=%d decreasing=%d' % (name, sections, int(decreasing)))


def write_numbers(folder, rng):
    values = [0.0, -0.0, 1234.5678, 0.1, 1.0 / 3.0, -2.5e-7, 100.0, 0.5, 1e21, 9.999999e-5,
              123456789012345678.0, 1e-300, 5e-324, 1.7976931348623157e308, 99999.5, 0.000123456,
              float('inf'), float('-inf')]
    values += list(rng.uniform(-1.0, 1.0, 40) * 10.0 ** rng.integers(-30, 30, 40))
    precisions = [0, 1, 3, 5, 6, 10, 15, 17, 20, 40]
    with open(os.path.join(folder, 'numbers.txt'), 'w') as f:
        for v in values:
            for p in precisions:
                f.write('%r %d %s %s\n' % (float(v), p, '%.*g' % (p, v), '%.*e' % (p, v)))


def write_all(folder):
    rng = np.random.default_rng(20240702)
    lines = []
    for i, (sections, decreasing) in enumerate([(2, False), (3, False), (4, False),
                                                (2, True), (3, True)]):
        write_merge(folder, lines, rng, 'merge%d' % i, sections, decreasing)
    write_numbers(folder, rng)
    with open(os.path.join(folder, 'cases.txt'), 'w') as f:
        f.write('\n'.join(lines) + '\n')


def main():
    reference_folder.write_once(sys.argv[1], 'export_grid', write_all)


if __name__ == '__main__':
    main()
