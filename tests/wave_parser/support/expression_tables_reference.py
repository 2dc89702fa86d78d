#!/usr/bin/python3
"""Reference values for the expression language's tables and its random generator, from
NumPy and SciPy. Usage: expression_tables_reference.py FOLDER

cases.txt lists one case a line: its kind, its name and key=value parameters; the arrays of
case NAME are NAME.FIELD.f64 (little-endian doubles, complex values as pairs real part
first). Kinds:
  spline    points x, y (y complex when complex=1): y2, the natural spline's second
            derivatives (scipy CubicSpline, bc_type='natural'); coefficients, per interval
            c3 c2 c1 c0 of the cubic in powers of the absolute abscissa; samples and values
            of the spline there.
  poly      points x, y: coefficients of the interpolating polynomial, highest power first
            (numpy.polyfit of degree n - 1, on real and imaginary parts).
  linear    unsorted points x, y: the sorted abscissas xs and per interval the slope and
            intercept (slopes, intercepts), computed as the table does; samples and
            numpy.interp values there.
  survivors points x, y with many repeated abscissas: the distinct sorted abscissas xs and
            the ordinate that stays for each (ys), from the heap sort the elaboration uses,
            written out again here.
random.txt holds the generator's reference: a state u v w, then 1000 outputs of its step;
then a seed, the state after seeding with it, and 5 outputs.
"""
import os
import sys

import numpy as np
from scipy.interpolate import CubicSpline

import reference_folder

MASK = (1 << 64) - 1


def absolute_cubic(c, xi):
    """a t^3 + b t^2 + c t + d with t = x - xi, as c3 x^3 + c2 x^2 + c1 x + c0."""
    a, b, cc, d = c
    return [a,
            b - 3 * a * xi,
            cc - 2 * b * xi + 3 * a * xi * xi,
            d - cc * xi + b * xi * xi - a * xi ** 3]


def write_splines(w, rng):
    for k, (n, complex_values) in enumerate([(3, False), (4, False), (7, False), (12, False),
                                             (25, False), (5, True), (9, True)]):
        x = rng.uniform(-5, 5) + np.cumsum(rng.uniform(0.1, 1.5, n))
        y = rng.uniform(-3, 3, n)
        if complex_values:
            y = y + 1j * rng.uniform(-3, 3, n)
        parts = [CubicSpline(x, y.real, bc_type='natural')]
        if complex_values:
            parts.append(CubicSpline(x, y.imag, bc_type='natural'))
        y2 = parts[0](x, 2)
        coefficients = np.array([absolute_cubic(parts[0].c[:, i], x[i]) for i in range(n - 1)])
        samples = np.linspace(x[0], x[-1], 37)
        values = parts[0](samples)
        if complex_values:
            y2 = y2 + 1j * parts[1](x, 2)
            coefficients = coefficients + 1j * np.array(
                [absolute_cubic(parts[1].c[:, i], x[i]) for i in range(n - 1)])
            values = values + 1j * parts[1](samples)
        w.case('spline', 'spline%d' % k,
               {'x': x, 'y': y, 'y2': y2, 'coefficients': coefficients.ravel(),
                'samples': samples, 'values': values},
               complex=int(complex_values))


def write_polys(w, rng):
    for k, (n, complex_values) in enumerate([(3, False), (4, False), (5, False), (7, False),
                                             (4, True), (6, True)]):
        x = rng.permutation(np.linspace(-2, 2, n) + rng.uniform(-0.1, 0.1, n))
        y = rng.uniform(-3, 3, n)
        coefficients = np.polyfit(x, y, n - 1)
        if complex_values:
            y = y + 1j * rng.uniform(-3, 3, n)
            coefficients = coefficients + 1j * np.polyfit(x, y.imag, n - 1)
        w.case('poly', 'poly%d' % k, {'x': x, 'y': y, 'coefficients': coefficients},
               complex=int(complex_values))


def write_linear(w, rng):
    for k, (n, complex_values) in enumerate([(2, False), (5, False), (30, False), (6, True)]):
        x = rng.permutation(rng.uniform(-10, 10, n))
        y = rng.uniform(-3, 3, n)
        if complex_values:
            y = y + 1j * rng.uniform(-3, 3, n)
        order = np.argsort(x)
        xs, ys = x[order], y[order]
        dx = xs[1:] - xs[:-1]
        if complex_values:
            slopes = (ys.real[1:] - ys.real[:-1]) / dx + 1j * ((ys.imag[1:] - ys.imag[:-1]) / dx)
            intercepts = (ys.real[:-1] - slopes.real * xs[:-1]) + 1j * (
                ys.imag[:-1] - slopes.imag * xs[:-1])
        else:
            slopes = (ys[1:] - ys[:-1]) / dx
            intercepts = ys[:-1] - slopes * xs[:-1]
        samples = np.linspace(xs[0], xs[-1], 41)
        values = np.interp(samples, xs, ys.real)
        if complex_values:
            values = values + 1j * np.interp(samples, xs, ys.imag)
        w.case('linear', 'linear%d' % k,
               {'x': x, 'y': y, 'xs': xs, 'slopes': slopes, 'intercepts': intercepts,
                'samples': samples, 'values': values},
               complex=int(complex_values))


def heap_sort(x, y):
    """The elaboration's heap sort, as its rules say: sift down from n/2 - 1 to 0, then swap
    the root with the end of the heap; a right child is taken only when strictly greater
    than the left one, a swap happens only when the child is strictly greater."""
    x, y = list(x), list(y)

    def sift(k, size):
        child = 2 * k + 1
        while child < size:
            if child + 1 < size and x[child] < x[child + 1]:
                child += 1
            if not x[k] < x[child]:
                return
            x[k], x[child] = x[child], x[k]
            y[k], y[child] = y[child], y[k]
            k, child = child, 2 * child + 1

    n = len(x)
    for k in range(n // 2 - 1, -1, -1):
        sift(k, n)
    for end in range(n - 1, 0, -1):
        x[0], x[end] = x[end], x[0]
        y[0], y[end] = y[end], y[0]
        sift(0, end)
    return x, y


def write_survivors(w, rng):
    for k, n in enumerate([5, 16, 40]):
        x = rng.integers(0, max(2, n // 4), n).astype(np.float64)
        y = np.arange(n, dtype=np.float64)
        sx, sy = heap_sort(x, y)
        xs, ys = [sx[0]], [sy[0]]
        for a, b in zip(sx[1:], sy[1:]):
            if a != xs[-1]:
                xs.append(a)
                ys.append(b)
        w.case('survivors', 'survivors%d' % k, {'x': x, 'y': y, 'xs': xs, 'ys': ys})


class Generator:
    """The combined 64-bit generator, in integers modulo 2^64."""

    def __init__(self, u, v, w):
        self.u, self.v, self.w = u, v, w

    def step(self):
        self.u = (self.u * 2862933555777941757 + 7046029254386353087) & MASK
        self.v ^= self.v >> 17
        self.v ^= (self.v << 31) & MASK
        self.v ^= self.v >> 8
        self.w = (4294957665 * (self.w & 0xFFFFFFFF) + (self.w >> 32)) & MASK
        x = self.u ^ ((self.u << 21) & MASK)
        x ^= x >> 35
        x ^= (x << 4) & MASK
        return ((x + self.v) & MASK) ^ self.w

    def seed(self, j):
        if j == 0:
            j = 11
        if j == self.v:
            j = 12
        self.u = j ^ self.v
        self.step()
        self.v = self.u
        self.step()
        self.w = self.v
        self.step()


def write_random(folder):
    state = (0x0123456789ABCDEF, 0xFEDCBA9876543210, 0x00000000DEADBEEF)
    generator = Generator(*state)
    lines = ['%d %d %d' % state]
    lines += ['%d' % generator.step() for _ in range(1000)]
    seed = 0xC0FFEE1234567
    generator.seed(seed)
    lines.append('%d' % seed)
    lines.append('%d %d %d' % (generator.u, generator.v, generator.w))
    lines += ['%d' % generator.step() for _ in range(5)]
    with open(os.path.join(folder, 'random.txt'), 'w') as f:
        f.write('\n'.join(lines) + '\n')


def write_all(folder):
    rng = np.random.default_rng(20240731)
    w = reference_folder.CaseWriter(folder)
    write_splines(w, rng)
    write_polys(w, rng)
    write_linear(w, rng)
    write_survivors(w, rng)
    w.close()
    write_random(folder)


def main():
    reference_folder.write_once(sys.argv[1], 'expression_tables', write_all)


if __name__ == '__main__':
    main()
