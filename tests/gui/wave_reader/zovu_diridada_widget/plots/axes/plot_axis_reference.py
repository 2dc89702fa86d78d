"""NumPy oracle of the plot axes: linear and logarithmic mappings of random ranges, the
first tick of random linear ranges and decimal exponents of random values.

Usage: plot_axis_reference.py FOLDER. Writes FOLDER once (reference_folder.write_once):
cases.txt lists one case a line with its kind, name and parameters; the arrays of case NAME
are NAME.FIELD.f64.
  linear NAME vmin= vmax= start= end=      values, pixels (np.interp of the values)
  log NAME vmin= vmax= start= end=         values, pixels (np.interp of their log10)
  first NAME vmin= vmax= distance= tick= index=   the largest power of ten with at least
      three ticks in the range, the first multiple of it at or above vmin, and that
      multiple's number (exact, from Python integers)
  exponents NAME                           values, exponents (the decimal exponent of the
      shortest text of each double, so 1e-20 has -20 and the double below it -21)
"""
import sys
from decimal import Decimal
from fractions import Fraction

import numpy as np

import reference_folder


def exact_floor_log10(value):
    v = Fraction(abs(value))
    e = 0
    while Fraction(10) ** e > v:
        e -= 1
    while Fraction(10) ** (e + 1) <= v:
        e += 1
    return e


def fill(folder):
    w = reference_folder.CaseWriter(folder)
    rng = np.random.default_rng(20111)
    for n in range(60):
        centre = float(10.0 ** rng.uniform(-30, 30) * rng.choice([-1.0, 1.0]))
        span = abs(centre) * float(10.0 ** rng.uniform(-9, 2))
        vmin, vmax = centre - span / 2, centre + span / 2
        start = int(rng.integers(0, 200))
        end = start + int(rng.integers(100, 3000))
        values = rng.uniform(vmin, vmax, 16)
        pixels = np.interp(values, [vmin, vmax], [start, end])
        w.case('linear', 'linear%d' % n, {'values': values, 'pixels': pixels},
               vmin=vmin, vmax=vmax, start=start, end=end)
        # The tick distance: the largest power of ten d with 3 d <= span.
        k = exact_floor_log10(span / 3)
        if Fraction(10) ** (k + 1) * 3 <= Fraction(span):
            k += 1
        distance = 10.0 ** k
        number = -((-Fraction(vmin)) // Fraction(10) ** k)  # ceil(vmin / d), exactly
        w.case('first', 'first%d' % n, {}, vmin=vmin, vmax=vmax, distance=distance,
               tick=float(number * Fraction(10) ** k), index=int(number))
    for n in range(60):
        # Within the zoom limits: values below 1e99 and a visible span of at least 1e-40.
        lmin = float(rng.uniform(-38, 60))
        lmax = min(lmin + float(rng.uniform(0.01, 35)), 99.0)
        if n == 0:
            lmin, lmax = -3.0, 0.0  # the fit that ends at 1
        vmin, vmax = 10.0 ** lmin, 10.0 ** lmax
        start = int(rng.integers(0, 200))
        end = start + int(rng.integers(100, 3000))
        values = 10.0 ** rng.uniform(lmin, lmax, 16)
        pixels = np.interp(np.log10(values), [np.log10(vmin), np.log10(vmax)], [start, end])
        w.case('log', 'log%d' % n, {'values': values, 'pixels': pixels},
               vmin=vmin, vmax=vmax, start=start, end=end)
    values = np.concatenate([10.0 ** rng.uniform(-300, 300, 200),
                             np.nextafter(10.0 ** np.arange(-20, 21), 0),
                             10.0 ** np.arange(-20, 21)])
    w.named_case('exponents', {'values': values,
                               'exponents': [Decimal(repr(float(v))).adjusted()
                                             for v in values]})
    w.close()


if __name__ == '__main__':
    reference_folder.write_once(sys.argv[1], 'plot_axis', fill)
