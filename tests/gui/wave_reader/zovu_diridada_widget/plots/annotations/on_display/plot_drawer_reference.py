"""NumPy oracle of the line drawer: a sine of 10**6 samples over 1,000 pixel columns.

Usage: plot_drawer_reference.py FOLDER. Writes FOLDER once (reference_folder.write_once):
cases.txt holds the case `sine` with the mapping of both axes (pixel = trunc((value - min)
* scale + origin)); its arrays are sine.FIELD.f64: xs, ys (the samples), and per column lo
and hi (the lowest and highest pixel row of the samples in the column) and elo and ehi (the
same widened by the rows of the neighbouring columns' adjacent samples, which the segments
joining the columns reach).
"""
import sys

import numpy as np

import reference_folder


def fill(folder):
    w = reference_folder.CaseWriter(folder)
    n = 10 ** 6
    columns = 1000
    xmin, xscale, xorigin = 0.0, 1000.0, 0.0
    ymin, yscale, yorigin = -1.25, 30.0, 2.0
    xs = np.arange(n, dtype=np.float64) / n
    ys = 1.1 * np.sin(2 * np.pi * 2.5 * xs) + 0.05 * np.sin(2 * np.pi * 97 * xs)
    px = np.trunc((xs - xmin) * xscale + xorigin).astype(np.int64)
    py = np.trunc((ys - ymin) * yscale + yorigin).astype(np.int64)
    lo = np.full(columns, 10 ** 9, dtype=np.int64)
    hi = np.full(columns, -10 ** 9, dtype=np.int64)
    np.minimum.at(lo, px, py)
    np.maximum.at(hi, px, py)
    starts = np.searchsorted(px, np.arange(columns), side='left')
    ends = np.searchsorted(px, np.arange(columns), side='right') - 1
    first = py[starts]
    last = py[ends]
    elo = lo.copy()
    ehi = hi.copy()
    elo[1:] = np.minimum(elo[1:], last[:-1])
    ehi[1:] = np.maximum(ehi[1:], last[:-1])
    elo[:-1] = np.minimum(elo[:-1], first[1:])
    ehi[:-1] = np.maximum(ehi[:-1], first[1:])
    w.named_case('sine', {'xs': xs, 'ys': ys, 'lo': lo, 'hi': hi, 'elo': elo, 'ehi': ehi},
                 xmin=xmin, xscale=xscale, xorigin=xorigin, ymin=ymin, yscale=yscale,
                 yorigin=yorigin, columns=columns)
    w.close()


if __name__ == '__main__':
    reference_folder.write_once(sys.argv[1], 'plot_drawer', fill)
