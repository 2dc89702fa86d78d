"""NumPy oracle of the point queries of a plotted curve over random curves.

Usage: plot_data_query_reference.py FOLDER. Writes FOLDER once (reference_folder.write_once):
cases.txt lists one case a line, its kind and name; the arrays of case NAME are
NAME.FIELD.f64.
  curve NAME      x (increasing, positive), y; at the query points qx inside the range:
                  value (np.interp), logvalue (np.interp over log10 x), closest (the
                  sample x nearest to qx); for the levels and reference x values: crossx
                  and crossd, the nearest crossing of the level (linear inverse
                  interpolation on every segment whose ends bracket it, the first one in x
                  on equal distances) and its distance, NaN and 1e300 for none
"""
import sys

import numpy as np

import reference_folder


def nearest_crossing(x, y, level, ref):
    best_x, best_d = float('nan'), 1e300
    for i in range(len(x) - 1):
        y0, y1 = y[i], y[i + 1]
        if min(y0, y1) <= level <= max(y0, y1):
            if y0 == y1:
                c = (x[i] + x[i + 1]) / 2
            else:
                c = x[i] + (level - y0) * (x[i + 1] - x[i]) / (y1 - y0)
            d = abs(c - ref)
            if d < best_d:
                best_x, best_d = c, d
    return best_x, best_d


def fill(folder):
    w = reference_folder.CaseWriter(folder)
    rng = np.random.default_rng(115)
    for n in range(12):
        count = int(rng.integers(20, 400))
        x = np.cumsum(rng.uniform(0.01, 2.0, count)) + float(rng.uniform(0.1, 5))
        y = np.cumsum(rng.normal(0, 1, count))
        qx = rng.uniform(x[0], x[-1], 40)
        value = np.interp(qx, x, y)
        logvalue = np.interp(np.log10(qx), np.log10(x), y)
        closest = x[np.abs(x[None, :] - qx[:, None]).argmin(axis=1)]
        levels = rng.uniform(y.min() - 1, y.max() + 1, 30)
        refs = rng.uniform(x[0], x[-1], 30)
        cross = [nearest_crossing(x, y, lv, r) for lv, r in zip(levels, refs)]
        w.case('curve', 'curve%d' % n,
               {'x': x, 'y': y, 'qx': qx, 'value': value, 'logvalue': logvalue,
                'closest': closest, 'levels': levels, 'refs': refs,
                'crossx': [c[0] for c in cross], 'crossd': [c[1] for c in cross]})
    w.close()


if __name__ == '__main__':
    reference_folder.write_once(sys.argv[1], 'plot_data_query', fill)
