"""NumPy oracle of drawCurve: a sine of 10**6 samples drawn over 1,000 pixel columns.

Usage: plot_curve_reference.py FOLDER. Writes FOLDER once (reference_folder.write_once):
cases.txt holds the cases `whole` (x 0 to 1 over the 1,000 columns) and `zoomed` (x 0.25 to
0.5) with the mapping of both axes (pixel = trunc((value - min) * scale + origin)); the
samples are sine.xs.f64 and sine.ys.f64 (y as float32 values, widened), and per case
CASE.lo and CASE.hi hold per column the lowest and highest pixel row of its samples, CASE.elo
and CASE.ehi the same widened by the rows of the neighbouring columns' adjacent samples,
which the segments joining the columns reach.
"""
import sys

import numpy as np

import reference_folder

COLUMNS = 1000


def column_rows(xs, ys, xmin, xscale, ymin, yscale, yorigin):
    px = np.trunc((xs - xmin) * xscale).astype(np.int64)
    py = np.trunc((ys - ymin) * yscale + yorigin).astype(np.int64)
    inside = (px >= 0) & (px < COLUMNS)
    # One sample on either side of the view: the segments into it reach the edge columns.
    first = max(int(np.argmax(inside)) - 1, 0)
    last = min(len(xs) - 1 - int(np.argmax(inside[::-1])) + 1, len(xs) - 1)
    px, py = px[first:last + 1], py[first:last + 1]
    keep = (px >= 0) & (px < COLUMNS)
    lo = np.full(COLUMNS, 10 ** 9, dtype=np.int64)
    hi = np.full(COLUMNS, -10 ** 9, dtype=np.int64)
    np.minimum.at(lo, px[keep], py[keep])
    np.maximum.at(hi, px[keep], py[keep])
    elo, ehi = lo.copy(), hi.copy()
    # The rows of the samples next to each column's first and last one.
    for k in range(1, len(px)):
        a, b = px[k - 1], px[k]
        if a != b:
            if 0 <= b < COLUMNS:
                elo[b] = min(elo[b], py[k - 1])
                ehi[b] = max(ehi[b], py[k - 1])
            if 0 <= a < COLUMNS:
                elo[a] = min(elo[a], py[k])
                ehi[a] = max(ehi[a], py[k])
    return lo, hi, elo, ehi


def fill(folder):
    w = reference_folder.CaseWriter(folder)
    n = 10 ** 6
    xs = np.arange(n, dtype=np.float64) / n
    ys = (1.1 * np.sin(2 * np.pi * 2.5 * xs) + 0.05 * np.sin(2 * np.pi * 97 * xs)).astype(
        np.float32).astype(np.float64)
    w.named_case('sine', {'xs': xs, 'ys': ys})
    ymin, yscale, yorigin = -1.25, 30.0, 2.0
    for name, lo_x, hi_x in (('whole', 0.0, 1.0), ('zoomed', 0.25, 0.5)):
        xscale = COLUMNS / (hi_x - lo_x)
        lo, hi, elo, ehi = column_rows(xs, ys, lo_x, xscale, ymin, yscale, yorigin)
        w.named_case(name, {'lo': lo, 'hi': hi, 'elo': elo, 'ehi': ehi}, xmin=lo_x,
                     xscale=xscale, ymin=ymin, yscale=yscale, yorigin=yorigin, columns=COLUMNS)
    w.close()


if __name__ == '__main__':
    reference_folder.write_once(sys.argv[1], 'plot_curve', fill)
