#!/usr/bin/python3
"""Reference values of a curve evaluated at arbitrary x, computed with NumPy's np.interp.
Usage: evaluate_curve_reference.py FOLDER

For each case a curve (x strictly increasing, real or complex y) and queries inside its x
range: random points, the samples themselves and the two ends. cases.txt lists one case a
line: "NAME complex=0|1"; the arrays of case NAME are NAME.x.f64, NAME.y.f64 (complex
values as pairs, real part first), NAME.q.f64 (the queries) and NAME.r.f64 (np.interp of
the real and, for complex curves, the imaginary part at every query).
"""
import sys

import numpy as np

import reference_folder


def write_all(folder):
    rng = np.random.default_rng(20240611)
    writer = reference_folder.CaseWriter(folder)
    for name, n, is_complex in (('short', 2, False), ('uneven', 40, False),
                                ('long', 1000, False), ('complex', 64, True)):
        x = np.cumsum(rng.uniform(0.01, 2.0, n)) - 5.0
        y = rng.normal(size=n)
        if is_complex:
            y = y + 1j * rng.normal(size=n)
        q = np.concatenate((rng.uniform(x[0], x[-1], 200), x, [x[0], x[-1]]))
        r = np.interp(q, x, y.real)
        if is_complex:
            r = r + 1j * np.interp(q, x, y.imag)
        writer.named_case(name, {'x': x, 'y': y, 'q': q, 'r': r}, complex=int(is_complex))
    writer.close()


def main():
    reference_folder.write_once(sys.argv[1], 'evaluate_curve', write_all)


if __name__ == '__main__':
    main()
