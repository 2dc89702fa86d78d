"""NumPy oracle of the derived views of a complex curve: 20,000 samples over 400 pixel columns.

Usage: plot_complex_reference.py FOLDER. Writes FOLDER once (reference_folder.write_once):
cases.txt holds the case `samples` (the x mapping: pixel = trunc((x - xmin) * xscale)) and one
case per view, `magnitude` (abs), `db` (20 log10 abs) and `angle` (degrees of arctan(im / re)), with the y
mapping of its plot (row = trunc((v - ymin) * yscale)). Arrays: samples.xs and samples.zs (the
complex samples, real part first), and per view lo and hi (the lowest and highest row of the
view's samples in each column) and elo and ehi (the same widened by the rows of the
neighbouring columns' adjacent samples, which the segments joining the columns reach).
"""
import sys

import numpy as np

import reference_folder


def rows_per_column(px, py, columns):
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
    return lo, hi, elo, ehi


def fill(folder):
    w = reference_folder.CaseWriter(folder)
    n = 20000
    columns = 400
    xmin, xscale = 0.0, 400.0
    xs = np.arange(n, dtype=np.float64) / n
    zs = (1.2 + 0.8 * np.sin(2 * np.pi * 3 * xs)) * np.exp(2j * np.pi * 5 * xs)
    w.named_case('samples', {'xs': xs, 'zs': zs}, xmin=xmin, xscale=xscale, columns=columns)
    px = np.trunc((xs - xmin) * xscale).astype(np.int64)
    views = {
        'magnitude': (np.abs(zs), 0.0, 90.0),
        'db': (20 * np.log10(np.abs(zs)), -10.0, 10.0),
        # The angle view is the plain arctangent of im / re in degrees (within -90 to 90),
        # not the four-quadrant angle.
        'angle': (np.degrees(np.arctan(zs.imag / zs.real)), -100.0, 1.0),
    }
    for name, (values, ymin, yscale) in views.items():
        py = np.trunc((values - ymin) * yscale).astype(np.int64)
        lo, hi, elo, ehi = rows_per_column(px, py, columns)
        w.named_case(name, {'lo': lo, 'hi': hi, 'elo': elo, 'ehi': ehi}, ymin=ymin,
                     yscale=yscale)
    w.close()


if __name__ == '__main__':
    reference_folder.write_once(sys.argv[1], 'plot_complex', fill)
