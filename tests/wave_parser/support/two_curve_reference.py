#!/usr/bin/python3
"""Reference values for two curves combined point by point, computed with NumPy.
Usage: two_curve_reference.py FOLDER

For each case: two operands (x increasing, decreasing or with repeated values; double or
float x; real or complex y in double or single precision; NaN samples), the common x the
merge gives (built here: numpy's union1d would drop repeated values) and the result of an
operator applied to both operands interpolated at every common x.

The interpolation is np.interp on the operand walked with increasing x, with the rules of
the curve kernels where np.interp differs: at an x equal to a sample's the sample's own
value (the last of several samples on that x; the mean of two samples on one x that end
the walk), beyond the last x the line of the last two samples. A value with a NaN part
gives a NaN result point; values of single-precision operands are rounded to float32.

cases.txt lists one case a line: "case NAME key=value ..." with the operator (op) and per
operand its layout (param: own x; swept: over a sweep variable) and its x and y kinds
(d double, f float, z double complex, c float complex). The arrays of case NAME are
NAME.FIELD.f64 (little-endian doubles, complex values as pairs real part first): xa, ya,
xb, yb, x (the common x) and y (the result).
"""
import os
import sys
from collections import Counter

import numpy as np

import reference_folder


class Operand:
    def __init__(self, x, y, x_kind, y_kind, layout='param'):
        self.x_kind = x_kind
        self.y_kind = y_kind
        self.layout = layout
        self.x = np.asarray(x, dtype=np.float32 if x_kind == 'f' else np.float64)
        dtype = {'d': np.float64, 'f': np.float32, 'z': np.complex128, 'c': np.complex64}[y_kind]
        self.y = np.asarray(y, dtype=dtype)

    def walk(self):
        """x and y in increasing x (a decreasing operand reversed), as float64/complex128."""
        x = self.x.astype(np.float64)
        y = self.y.astype(np.complex128 if np.iscomplexobj(self.y) else np.float64)
        if len(x) > 1 and np.all(np.diff(x) <= 0) and x[0] > x[-1]:
            return x[::-1], y[::-1]
        return x, y

    def complex(self):
        return self.y_kind in 'zc'

    def single(self):
        return self.y_kind in 'fc'

    def value_at(self, at):
        x, y = self.walk()
        n = len(x)
        if n == 1:
            value = y[0]
        else:
            upper = int(np.searchsorted(x, at, side='right'))
            if upper == 0:
                value = y[0]
            else:
                hi = min(upper, n - 1)
                lo = hi - 1
                if x[lo] == x[hi]:
                    value = (y[lo] + y[hi]) * 0.5
                elif at == x[lo]:
                    value = y[lo]
                elif at == x[hi]:
                    value = y[hi]
                elif at < x[-1]:
                    value = np.interp(at, x, y)
                else:
                    value = ((y[hi] - y[lo]) * (at - x[lo])) / (x[hi] - x[lo]) + y[lo]
        if self.single():
            value = np.complex64(value) if self.complex() else np.float32(value)
        return value


def common_x(operands):
    """Values from the largest first to the smallest last x of the walks; each value as often
    as the operand that repeats it most holds it, except the smallest last value: the merge
    ends with the first operand it exhausts, so that value comes as often as the operands
    ending on it hold it at the least."""
    walks = [o.walk()[0] for o in operands]
    low = max(w[0] for w in walks)
    high = min(w[-1] for w in walks)
    counts = Counter()
    for w in walks:
        for value, times in Counter(v for v in w if low <= v <= high).items():
            counts[value] = max(counts[value], times)
    if counts:
        counts[high] = min(int(np.sum(w == high)) for w in walks if w[-1] == high)
    return np.array(sorted(v for value, times in counts.items() for v in [value] * times))


def is_zero_or_normal(value, single):
    info = np.finfo(np.float32 if single else np.float64)
    return value == 0 or (np.isfinite(value) and abs(value) >= info.tiny)


def valid(value, single):
    parts = [value.real, value.imag] if np.iscomplexobj(value) else [value]
    return all(is_zero_or_normal(float(p), single) for p in parts)


def apply(op, a, b, sa, sb):
    complex_result = np.iscomplexobj(a) or np.iscomplexobj(b)
    a = np.complex128(a) if np.iscomplexobj(a) else np.float64(a)
    b = np.complex128(b) if np.iscomplexobj(b) else np.float64(b)
    infinity = complex(np.inf, np.inf)
    if op == '+':
        return a + b
    if op == '-':
        return a - b
    if op == '*':
        return a * b
    if op == '/':
        return a / b
    if op == '<':
        return infinity if complex_result else float(a < b)
    if op == '==':
        if not (valid(a, sa) and valid(b, sb)):
            return infinity if complex_result else np.inf
        return complex(float(a == b), 0) if complex_result else float(a == b)
    if op == 'pwr':
        if complex_result:
            return np.complex128(a) ** np.complex128(b)
        return -(abs(a) ** b) if a < 0 else abs(a) ** b
    raise ValueError(op)


def combine(op, a, b):
    values = []
    complex_result = a.complex() or b.complex()
    for at in common_x([a, b]):
        va = a.value_at(at)
        vb = b.value_at(at)
        if np.any(np.isnan([np.real(va), np.imag(va), np.real(vb), np.imag(vb)])):
            values.append(complex(np.nan, np.nan) if complex_result else np.nan)
        else:
            values.append(apply(op, va, vb, a.single(), b.single()))
    dtype = np.complex128 if complex_result else np.float64
    return common_x([a, b]), np.array(values, dtype=dtype)


class Writer:
    def __init__(self, folder):
        self.folder = folder
        self.lines = []

    def array(self, name, field, values):
        values = np.asarray(values)
        if np.iscomplexobj(values):
            values = np.column_stack((values.real, values.imag)).ravel()
        values.astype(np.float64).tofile(os.path.join(self.folder, '%s.%s.f64' % (name, field)))

    def case(self, name, op, a, b):
        x, y = combine(op, a, b)
        for field, values in (('xa', a.x), ('ya', a.y), ('xb', b.x), ('yb', b.y), ('x', x),
                              ('y', y)):
            self.array(name, field, values)
        words = ['case', name, 'op=' + op]
        for tag, o in (('a', a), ('b', b)):
            words += ['layout%s=%s' % (tag, o.layout), 'x%s=%s' % (tag, o.x_kind),
                      'y%s=%s' % (tag, o.y_kind)]
        self.lines.append(' '.join(words))

    def close(self):
        with open(os.path.join(self.folder, 'cases.txt'), 'w') as f:
            f.write('\n'.join(self.lines) + '\n')


def operand_pairs(rng):
    """Operand pairs by name: increasing, decreasing and repeated x, float x, complex y and
    NaN samples, on different x and on one x."""
    def rising(n, start, end):
        x = np.sort(rng.uniform(start, end, n))
        x[0], x[-1] = start, end
        return x

    def values(n, kind):
        # Magnitudes from 0.5 to 2 with either sign: divisors and bases stay well away from 0.
        def real():
            return rng.uniform(0.5, 2.0, n) * rng.choice([-1.0, 1.0], n)
        if kind in 'zc':
            return real() + 1j * real()
        return real()

    pairs = {}
    xa, xb = rising(40, 0.0, 10.0), rising(37, 1.25, 11.0)
    pairs['increasing'] = (Operand(xa, values(40, 'd'), 'd', 'd'),
                           Operand(xb, values(37, 'd'), 'd', 'd'))
    pairs['decreasing'] = (Operand(xa[::-1], values(40, 'd'), 'd', 'd'),
                           Operand(xb, values(37, 'd'), 'd', 'd'))
    pairs['both_decreasing'] = (Operand(xa[::-1], values(40, 'd'), 'd', 'd'),
                                Operand(xb[::-1], values(37, 'd'), 'd', 'd'))
    # Vertical steps inside and at both ends of the walk, values shared with the other x.
    xr = np.array([0, 1, 1, 2, 3, 3, 3, 4.5, 6, 7, 7], dtype=np.float64)
    pairs['repeated'] = (Operand(xr, values(len(xr), 'd'), 'd', 'd'),
                         Operand(np.array([0.5, 1, 2.5, 3, 5, 7]), values(6, 'd'), 'd', 'd'))
    # Float x: values of the double operand are chosen apart from the float ones in float
    # precision (the merge compares a float array in float).
    xf = rising(33, 0.5, 9.5).astype(np.float32)
    pairs['float_x'] = (Operand(xf, values(33, 'f'), 'f', 'f'),
                        Operand(xb, values(37, 'd'), 'd', 'd'))
    pairs['float_b'] = (Operand(xa, values(40, 'd'), 'd', 'd'),
                        Operand(xf, values(33, 'f'), 'f', 'f'))
    pairs['complex'] = (Operand(xa, values(40, 'z'), 'd', 'z'),
                        Operand(xb, values(37, 'd'), 'd', 'd'))
    pairs['complex_both'] = (Operand(xa[::-1], values(40, 'z'), 'd', 'z'),
                             Operand(xb, values(37, 'z'), 'd', 'z'))
    pairs['complex_single'] = (Operand(xf, values(33, 'c'), 'f', 'c'),
                               Operand(xb, values(37, 'z'), 'd', 'z'))
    pairs['real_single_complex'] = (Operand(xa, values(40, 'd'), 'd', 'd'),
                                    Operand(xf, values(33, 'c'), 'f', 'c'))
    # Curves over a sweep variable; a float one (double x, float y) only on one x with the
    # other operand, since no interpolating kernel takes float values over double x.
    pairs['swept'] = (Operand(xa, values(40, 'd'), 'd', 'd'),
                      Operand(xb, values(37, 'd'), 'd', 'd', 'swept'))
    pairs['swept_float_shared_x'] = (Operand(xb, values(37, 'd'), 'd', 'd'),
                                     Operand(xb, values(37, 'f'), 'd', 'f', 'swept'))
    ya, yb = values(40, 'd'), values(37, 'z')
    ya[[0, 7, 8, 21, 39]] = np.nan
    yb[[3, 36]] = complex(1.0, np.nan)
    yb[10] = complex(np.nan, 1.0)
    pairs['nan_samples'] = (Operand(xa, ya, 'd', 'd'), Operand(xb, yb, 'd', 'z'))
    # One x for both (the points pair); some values equal for ==.
    ys = values(40, 'd')
    yt = values(40, 'd')
    yt[::3] = ys[::3]
    yt[5] = np.nan
    pairs['shared_x'] = (Operand(xa, ys, 'd', 'd'), Operand(xa, yt, 'd', 'd'))
    pairs['shared_x_reversed'] = (Operand(xa[::-1], ys, 'd', 'd'), Operand(xa, yt, 'd', 'd'))
    return pairs


def check_float_collisions(pairs):
    """No double x value that equals a float x value in float precision without being it."""
    for name, (a, b) in pairs.items():
        floats = [o.x for o in (a, b) if o.x_kind == 'f']
        doubles = [o.x for o in (a, b) if o.x_kind == 'd']
        for f in floats:
            for d in doubles:
                near = np.isin(d.astype(np.float32), f) & ~np.isin(d, f.astype(np.float64))
                assert not near.any(), name


def write_all(folder):
    rng = np.random.default_rng(20250117)
    pairs = operand_pairs(rng)
    check_float_collisions(pairs)
    w = Writer(folder)
    with np.errstate(all='ignore'):
        for pair, (a, b) in pairs.items():
            for op, tag in (('+', 'plus'), ('-', 'minus'), ('*', 'times'), ('/', 'divide'),
                            ('<', 'less'), ('==', 'equal'), ('pwr', 'pwr')):
                w.case('%s_%s' % (pair, tag), op, a, b)
    w.close()


def main():
    reference_folder.write_once(sys.argv[1], 'two_curve', write_all)


if __name__ == '__main__':
    main()
