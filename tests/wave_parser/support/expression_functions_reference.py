#!/usr/bin/python3
"""Reference values for the expression language's table functions, vector FFT and uniform
random numbers, from NumPy and SciPy. Usage: expression_functions_reference.py FOLDER

cases.txt lists one case a line (reference_folder.CaseWriter): its kind, its name and
key=value parameters; the arrays of case NAME are NAME.FIELD.f64. Kinds:
  table   function=NAME (poly, interpolate_spline, extrapolate_spline, interpolate_poly,
          extrapolate_poly, extrapolate_linear); xs and ys (ys complex when complex=1; for
          poly the coefficients, highest power first, in ys); real arguments at and values
          (values complex when the ordinates are), and complex arguments zat with zvalues.
          Splines: scipy CubicSpline(bc_type='natural'), at complex arguments its cubic of
          the interval chosen by the real part; polynomials through the points: scipy's
          BarycentricInterpolator (its weights at complex arguments); poly: numpy.polyval;
          extrapolate_linear: interp1d(fill_value='extrapolate'). Outside the points the
          interpolate_ functions give NaN.
  fft     function=fft or ifft, n (0: not given); input v (complex when complex=1) and
          numpy.fft.fft(v, n) or ifft(v, n) in out.
curves/cases.txt: the table functors over whole curves, kind curve_table: function=poly,
point or spline, extrapolate=0|1, complex=0|1 (complex table values); table (the functor's
table as the elaboration lays it out: coefficients; N, the N + 1 abscissas and ordinates;
the same followed by the natural spline's second derivatives, from CubicSpline), a (a real
curve's values: inside, on every abscissa, outside, NaN), ra (the result on it), z (a
complex curve's values), rz (the result on it). Complex results are pairs.
random.txt: a generator state u v w, bounds a b, then 200 uniform draws lo + r (hi - lo)
with r the generator's output times 2^-64; then a seed (sign-extended to 64 bits) and 5
draws after seeding from that same state.
"""
import os
import sys

import numpy as np
from scipy.interpolate import BarycentricInterpolator, CubicSpline, interp1d

import reference_folder

MASK = (1 << 64) - 1


def spline_at(spline, xs, z):
    """The natural spline's cubic of the interval holding re z, evaluated at z."""
    values = []
    for t in np.atleast_1d(z):
        k = int(np.clip(np.searchsorted(xs, t.real, side='left') - 1, 0, len(xs) - 2))
        c = spline.c[:, k]
        d = t - xs[k]
        values.append(((c[0] * d + c[1]) * d + c[2]) * d + c[3])
    return np.array(values)


def barycentric_at(xs, ys, z):
    w = BarycentricInterpolator(xs, np.zeros(len(xs))).wi
    out = []
    for t in np.atleast_1d(z):
        d = t - xs
        if np.any(d == 0):
            out.append(ys[np.argmax(d == 0)])
            continue
        out.append(np.sum(w * ys / d) / np.sum(w / d))
    return np.array(out)


def outside_nan(values, xs, at, extrapolate):
    if extrapolate:
        return values
    values = np.array(values, dtype=complex if np.iscomplexobj(values) else float)
    mask = (np.real(at) < xs[0]) | (np.real(at) > xs[-1])
    values[mask] = np.nan * (1 + 1j) if np.iscomplexobj(values) else np.nan
    return values


def write_tables(w, rng):
    for k, (function, n, complex_values) in enumerate([
            ('interpolate_spline', 6, False), ('interpolate_spline', 9, True),
            ('extrapolate_spline', 7, False), ('extrapolate_spline', 5, True),
            ('interpolate_poly', 5, False), ('interpolate_poly', 4, True),
            ('extrapolate_poly', 6, False), ('extrapolate_poly', 5, True),
            ('extrapolate_linear', 6, False), ('extrapolate_linear', 5, True),
            ('poly', 4, False), ('poly', 5, True)]):
        xs = np.sort(rng.uniform(-2, 2, n))
        while np.min(np.diff(xs)) < 0.2:
            xs = np.sort(rng.uniform(-2, 2, n))
        ys = rng.uniform(-3, 3, n) + (1j * rng.uniform(-3, 3, n) if complex_values else 0)
        at = np.concatenate([np.linspace(xs[0] - 0.5, xs[-1] + 0.5, 23), xs])
        zat = np.linspace(xs[0] - 0.3, xs[-1] + 0.3, 9) + 1j * rng.uniform(-0.5, 0.5, 9)
        extrapolate = function.startswith('extrapolate')
        if function.endswith('spline'):
            parts = [CubicSpline(xs, ys.real, bc_type='natural')]
            values = spline_at(parts[0], xs, at.astype(complex)).real
            zvalues = spline_at(parts[0], xs, zat)
            if complex_values:
                parts.append(CubicSpline(xs, ys.imag, bc_type='natural'))
                values = values + 1j * spline_at(parts[1], xs, at.astype(complex)).real
                zvalues = zvalues + 1j * spline_at(parts[1], xs, zat)
        elif function.endswith('_poly'):
            values = barycentric_at(xs, ys, at.astype(complex))
            if not complex_values:
                values = values.real
            zvalues = barycentric_at(xs, ys, zat)
        elif function == 'extrapolate_linear':
            values = interp1d(xs, ys.real, fill_value='extrapolate')(at)
            if complex_values:
                values = values + 1j * interp1d(xs, ys.imag, fill_value='extrapolate')(at)
            zvalues = np.zeros(0)
            zat = np.zeros(0, dtype=complex)
        else:
            values = np.polyval(ys, at)
            zvalues = np.polyval(ys, zat)
        values = outside_nan(values, xs, at, extrapolate or function == 'poly')
        zvalues = outside_nan(zvalues, xs, zat, extrapolate or function == 'poly')
        w.case('table', 'table%d' % k,
               {'xs': xs, 'ys': ys, 'at': at, 'values': values, 'zat': zat,
                'zvalues': zvalues},
               function=function, complex=int(complex_values))


def write_ffts(w, rng):
    for k, (function, length, n, complex_values) in enumerate([
            ('fft', 8, 0, False), ('fft', 7, 0, False), ('fft', 6, 9, False),
            ('fft', 10, 4, False), ('fft', 12, 5, False), ('fft', 5, 0, True),
            ('fft', 6, 11, True), ('fft', 9, 4, True), ('ifft', 8, 0, False),
            ('ifft', 7, 10, False), ('ifft', 6, 0, True), ('ifft', 9, 5, True),
            ('ifft', 4, 7, True), ('fft', 1, 0, False), ('fft', 64, 0, False)]):
        v = rng.uniform(-2, 2, length)
        if complex_values:
            v = v + 1j * rng.uniform(-2, 2, length)
        transform = np.fft.fft if function == 'fft' else np.fft.ifft
        out = transform(v, n if n else None).astype(complex)
        w.case('fft', 'fft%d' % k, {'v': v, 'out': out}, function=function, n=n,
               complex=int(complex_values))


class Generator:
    """The expression language's 64-bit generator in Python integers."""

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

    def uniform(self, a, b):
        lo, hi = (b, a) if a > b else (a, b)
        r = float(self.step()) * 2.0 ** -64
        return lo + r * (hi - lo)


def write_random(folder):
    state = (0x9E3779B97F4A7C15, 0x0123456789ABCDEF, 0x00000000CAFEF00D)
    a, b = 7.5, -2.25
    g = Generator(*state)
    lines = ['%d %d %d' % state, '%r %r' % (a, b)]
    lines += ['%r' % g.uniform(a, b) for _ in range(200)]
    seed = -123456
    g = Generator(*state)
    g.seed(seed & MASK)
    lines.append('%d' % seed)
    lines += ['%r' % g.uniform(a, b) for _ in range(5)]
    with open(folder + '/random.txt', 'w') as f:
        f.write('\n'.join(lines) + '\n')


def write_curve_tables(folder, rng):
    os.makedirs(folder)
    w = reference_folder.CaseWriter(folder)
    k = 0
    for function in ('poly', 'point', 'spline'):
        for complex_values in (False, True):
            for extrapolate in ((False, True) if function != 'poly' else (True,)):
                n = 7
                xs = np.sort(rng.uniform(-2, 2, n))
                while np.min(np.diff(xs)) < 0.2:
                    xs = np.sort(rng.uniform(-2, 2, n))
                ys = rng.uniform(-3, 3, n) + (1j * rng.uniform(-3, 3, n) if complex_values else 0)
                a = np.concatenate([np.linspace(xs[0] - 0.7, xs[-1] + 0.7, 31), xs, [np.nan]])
                z = (np.linspace(xs[0] - 0.3, xs[-1] + 0.3, 11) +
                     1j * rng.uniform(-0.5, 0.5, 11))
                z = np.concatenate([z, [complex(np.nan, 1.0), complex(0.5, np.nan)]])

                def pairs(v):
                    v = np.asarray(v, dtype=complex)
                    return np.column_stack((v.real, v.imag)).ravel()

                values_of = (lambda v: pairs(v)) if complex_values else (lambda v: np.real(v))
                if function == 'poly':
                    table = values_of(ys)
                    ra = np.polyval(ys, a)
                    rz = np.polyval(ys, z)
                elif function == 'point':
                    table = np.concatenate([[n - 1], xs, values_of(ys)])
                    ra = barycentric_at(xs, ys, a.astype(complex))
                    rz = barycentric_at(xs, ys, z)
                else:
                    re = CubicSpline(xs, ys.real, bc_type='natural')
                    im = CubicSpline(xs, np.imag(ys), bc_type='natural')
                    y2 = re(xs, 2) + 1j * im(xs, 2)
                    table = np.concatenate([[n - 1], xs, values_of(ys), values_of(y2)])
                    ra = spline_at(re, xs, a.astype(complex)) + 1j * spline_at(im, xs, a.astype(complex))
                    rz = spline_at(re, xs, z) + 1j * spline_at(im, xs, z)
                ra = outside_nan(np.asarray(ra, dtype=complex), xs, a, extrapolate)
                rz = outside_nan(np.asarray(rz, dtype=complex), xs, z, extrapolate)
                # NaN in, NaN out (in both parts).
                ra[np.isnan(a)] = complex(np.nan, np.nan)
                rz[np.isnan(z.real) | np.isnan(z.imag)] = complex(np.nan, np.nan)
                if not complex_values:
                    ra = ra.real
                    if function == 'point':
                        # The real point table takes the real part of a complex value.
                        rz = outside_nan(barycentric_at(xs, ys, z.real).astype(complex), xs, z,
                                         extrapolate).real + 0j
                        rz[np.isnan(rz.real) | np.isnan(z.imag)] = complex(np.nan, np.nan)
                w.case('curve_table', 'curve%d' % k,
                       {'table': table, 'a': a, 'ra': ra, 'z': z, 'rz': rz},
                       function=function, extrapolate=int(extrapolate),
                       complex=int(complex_values))
                k += 1
    w.close()


def write_all(folder):
    rng = np.random.default_rng(95)
    w = reference_folder.CaseWriter(folder)
    write_tables(w, rng)
    write_ffts(w, rng)
    w.close()
    write_random(folder)
    with np.errstate(all='ignore'):
        write_curve_tables(os.path.join(folder, 'curves'), np.random.default_rng(97))


def main():
    reference_folder.write_once(sys.argv[1], 'expression_functions', write_all)


if __name__ == '__main__':
    main()
