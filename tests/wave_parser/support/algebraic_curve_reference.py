#!/usr/bin/python3
"""Reference values of algebraic curves, computed with NumPy.
Usage: algebraic_curve_reference.py FOLDER

cases.txt lists "sampled NAME expr=.. start=.. end=.. step=.. log=.." (the expression as the
evaluator reads it, without blanks): NAME.x holds the grid (linear: start + k step for
k = 0 .. n - 1 with n the quotient (end - start) / step snapped to the nearest integer
within 1e-9 plus one; logarithmic: start times step k times, n from log10(end / start) /
log10(step) alike; the last x raised to end) and NAME.y the formula on it (complex values
as pairs). "point NAME expr=.. x=.." cases hold NAME.value (re, im) at x and NAME.gradient,
the analytic derivative (re, im).
"""
import math
import sys

import numpy as np

import reference_folder


def snapped(quotient):
    nearest = round(quotient)
    if quotient > 0 and abs(quotient - nearest) <= 1e-9 * nearest:
        return int(nearest)
    return int(quotient) if quotient > 0 else 0


def grid(start, end, step, log):
    if log:
        n = snapped(math.log10(end / start) / math.log10(step)) + 1
        x = np.empty(n)
        v = start
        for k in range(n):
            x[k] = v
            v = v * step
    else:
        n = snapped((end - start) / step) + 1
        x = start + np.arange(n) * step
    if x[-1] < end or (x[-1] > end and x[-1] - end <= 1e-9 * abs(end - start)):
        x[-1] = end
    return x


SAMPLED = [
    ('sine_parabola', '2*sin(2*Pi*50*t)+t^2',
     lambda t: 2 * np.sin(2 * np.pi * 50 * t) + t ** 2, 0.0, 0.1, 1e-4, False),
    ('damped', 'exp(-t)*cos(t)', lambda t: np.exp(-t) * np.cos(t), 0.0, 10.0, 0.01, False),
    ('damped_log', 'exp(-t)*cos(t)', lambda t: np.exp(-t) * np.cos(t), 1e-3, 10.0, 1.01, True),
    ('rotating', '(1+t)*exp(j*2*Pi*t)', lambda t: (1 + t) * np.exp(1j * 2 * np.pi * t),
     0.0, 2.0, 0.01, False),
    ('power_log', 't^1.5+1/t', lambda t: t ** 1.5 + 1 / t, 1.0, 1e4, 1.1, True),
]

POINTS = [
    ('sine_at', '2*sin(2*Pi*50*t)+t^2', 0.0123,
     lambda t: 2 * np.sin(2 * np.pi * 50 * t) + t ** 2,
     lambda t: 2 * 2 * np.pi * 50 * np.cos(2 * np.pi * 50 * t) + 2 * t),
    ('damped_at', 'exp(-t)*cos(t)', 0.7, lambda t: np.exp(-t) * np.cos(t),
     lambda t: -np.exp(-t) * (np.cos(t) + np.sin(t))),
    ('cubic_at', 't^3-2*t', 1.5, lambda t: t ** 3 - 2 * t, lambda t: 3 * t ** 2 - 2),
    ('rotating_at', '(1+t)*exp(j*2*Pi*t)', 0.3, lambda t: (1 + t) * np.exp(1j * 2 * np.pi * t),
     lambda t: np.exp(1j * 2 * np.pi * t) * (1 + 1j * 2 * np.pi * (1 + t))),
]


def fill(folder):
    w = reference_folder.CaseWriter(folder)
    for name, expr, f, start, end, step, log in SAMPLED:
        x = grid(start, end, step, log)
        w.case('sampled', name, {'x': x, 'y': f(x)}, expr=expr, start=start, end=end,
               step=step, log=int(log))
    for name, expr, x, f, d in POINTS:
        value = complex(f(np.float64(x)))
        gradient = complex(d(np.float64(x)))
        w.case('point', name, {'value': [value.real, value.imag],
                               'gradient': [gradient.real, gradient.imag]}, expr=expr, x=x)
    w.close()


def main():
    reference_folder.write_once(sys.argv[1], 'algebraic_curve', fill)


if __name__ == '__main__':
    main()
