#!/usr/bin/python3
"""Reference values for the FFT wrapper, the window functions, the numeric helpers and the
curve kernels, computed with NumPy and SciPy. Usage: numeric_reference.py FOLDER

Writes FOLDER atomically (into a sibling first, then renamed), so that test processes
running at the same time may all call it. Inputs of the transforms are not written: both
sides compute them with splitmix64 (see splitmixInputs), so only results take space.
"""
import os
import sys

import numpy as np
import scipy.signal.windows as windows
import scipy.special as special

import reference_folder
from splitmix import splitmix_inputs


def complex_inputs(seed, n):
    values = splitmix_inputs(seed, 2 * n)
    return values[0::2] + 1j * values[1::2]


NORMS = {1: 'forward', 2: 'backward', 3: 'ortho'}

# Products of 2, 3, 5 and 7; primes (61 is the last prime factor the direct path takes,
# 67 the first that goes through Bluestein's method); such primes beside powers of two;
# twice a prime for the real transforms; and one large prime.
SMOOTH = [2, 4, 6, 8, 12, 30, 64, 210, 1000, 1024, 2187, 2401, 3125, 4096, 10080, 65536,
          107520, 2**20]
PRIMES = [3, 5, 7, 11, 13, 61, 67, 97, 101, 257, 1009, 4993, 4999]
MIXED = [61 * 1024, 67 * 1024]
TWICE_PRIME = [22, 134, 202, 514, 9998, 200006]
LARGE = [100003]


def write_transforms(folder):
    lines = []
    sizes = sorted(set(SMOOTH + PRIMES + MIXED + TWICE_PRIME + LARGE))
    for index, n in enumerate(sizes):
        # Every normalisation for the smaller sizes, one (in turn) for the large ones.
        norms = [1, 2, 3] if n <= 4096 else [1 + index % 3]
        seed = 1000 + n
        x = complex_inputs(seed, n)
        for norm in norms:
            cases = [('fft', np.fft.fft(x, norm=NORMS[norm])),
                     ('ifft', np.fft.ifft(x, norm=NORMS[norm]))]
            if n % 2 == 0:
                r = splitmix_inputs(seed, n)
                cases.append(('rfft', np.fft.rfft(r, norm=NORMS[norm])))
            for kind, result in cases:
                name = '%s_%d_%d.f64' % (kind, n, norm)
                result.astype(np.complex128).tofile(os.path.join(folder, name))
                lines.append('%s %d %d %d %s' % (kind, n, norm, seed, name))
        if n % 2 == 0:
            # Unscaled inverse real transform of n/2 + 1 random bins; the imaginary parts
            # of bins 0 and n/2 are set too, and ignored by both sides.
            bins = complex_inputs(seed, n // 2 + 1)
            name = 'irfft_%d.f64' % n
            np.fft.irfft(bins, n, norm='forward').tofile(os.path.join(folder, name))
            lines.append('irfft %d 0 %d %s' % (n, seed, name))
    with open(os.path.join(folder, 'transforms.txt'), 'w') as f:
        f.write('\n'.join(lines) + '\n')


def write_shifts(folder):
    with open(os.path.join(folder, 'shifts.txt'), 'w') as f:
        for n in range(0, 12):
            x = np.arange(n, dtype=np.float64)
            for kind, result in (('real', np.fft.fftshift(x)), ('realInverse', np.fft.ifftshift(x))):
                f.write('%s %d %s\n' % (kind, n, ' '.join(repr(float(v)) for v in result)))
            z = x + 100j * x
            for kind, result in (('complex', np.fft.fftshift(z)),
                                 ('complexInverse', np.fft.ifftshift(z))):
                pairs = np.column_stack((result.real, result.imag)).ravel()
                f.write('%s %d %s\n' % (kind, n, ' '.join(repr(float(v)) for v in pairs)))


def write_windows(folder):
    sizes = [2, 3, 4, 5, 16, 17, 64, 1001]
    with open(os.path.join(folder, 'windows.txt'), 'w') as f:
        def put(name, n, beta, values):
            f.write('%s %d %r %s\n' % (name, n, beta, ' '.join(repr(float(v)) for v in values)))
        for n in sizes:
            put('hann', n, 0.0, windows.hann(n, sym=True))
            put('hannPeriodic', n, 0.0, windows.hann(n, sym=False))
            put('hamming', n, 0.0, windows.hamming(n, sym=True))
            put('hammingPeriodic', n, 0.0, windows.hamming(n, sym=False))
            put('blackman', n, 0.0, windows.blackman(n, sym=True))
            put('blackmanPeriodic', n, 0.0, windows.blackman(n, sym=False))
            put('bartlett', n, 0.0, np.bartlett(n))
            put('triang', n, 0.0, windows.triang(n))
            for beta in (0.0, 0.5, 5.0, 14.0, -3.0):
                put('kaiser', n, beta, np.kaiser(n, beta))


def write_special(folder):
    with open(os.path.join(folder, 'special.txt'), 'w') as f:
        for x in np.linspace(-4, 4, 161):
            f.write('erf %r %r\n' % (float(x), float(special.erf(x))))
        for x in np.concatenate((np.linspace(-0.999, 0.999, 201), [-0.99999, 0.99999])):
            f.write('erfinv %r %r\n' % (float(x), float(special.erfinv(x))))


COMPLEX_FUNCTIONS = {
    'sin': np.sin, 'cos': np.cos, 'tan': np.tan, 'sinh': np.sinh, 'cosh': np.cosh,
    'tanh': np.tanh, 'exp': np.exp, 'log': np.log, 'log10': np.log10, 'sqrt': np.sqrt,
    'asin': np.arcsin, 'acos': np.arccos, 'atan': np.arctan, 'asinh': np.arcsinh,
    'acosh': np.arccosh, 'atanh': np.arctanh,
}


def write_complex(folder):
    z = complex_inputs(7, 40) * 3
    points = list(z) + [0.3 + 0.2j, -0.7 - 0.1j, 1e-9 + 1e-9j, 20 - 3j]
    # Both sides of every branch cut, marked by the sign of a zero part.
    for re, im in ((2.0, 0.0), (2.0, -0.0), (-2.0, 0.0), (-2.0, -0.0), (0.5, 0.0),
                   (0.5, -0.0), (-1.0, 0.0), (-1.0, -0.0), (0.0, 2.0), (-0.0, 2.0),
                   (0.0, -2.0), (-0.0, -2.0), (0.0, 0.0), (-0.0, -0.0), (-4.0, 0.0),
                   (-4.0, -0.0)):
        points.append(complex(re, im))
    with open(os.path.join(folder, 'complex.txt'), 'w') as f:
        with np.errstate(all='ignore'):
            for name, function in COMPLEX_FUNCTIONS.items():
                for p in points:
                    r = function(np.complex128(p))
                    f.write('%s %r %r %r %r\n' % (name, p.real, p.imag, float(r.real), float(r.imag)))
            bases = list(complex_inputs(11, 10) * 2) + [1j, -1 + 0j, 2 + 0j, 0.5 - 0.5j]
            exponents = list(complex_inputs(13, 10) * 2) + [2 + 0j, 0.5 + 0j, -1 + 0j, 1j]
            for b, e in zip(bases, exponents):
                r = np.power(np.complex128(b), np.complex128(e))
                f.write('pow %r %r %r %r %r %r\n' % (b.real, b.imag, e.real, e.imag,
                                                    float(r.real), float(r.imag)))
    with open(os.path.join(folder, 'real.txt'), 'w') as f:
        with np.errstate(all='ignore'):
            xs = [-5.0, -1.0, -0.999, -0.5, -1e-9, 0.0, 1e-9, 0.5, 0.999, 1.0, 1.0 + 1e-12, 1.5,
                  7.25, 1e10, 1e300]
            for name, function in (('acosh', np.arccosh), ('atanh', np.arctanh),
                                   ('asinh', np.arcsinh)):
                for x in xs:
                    f.write('%s %r %r\n' % (name, x, float(function(np.float64(x)))))


# Curve kernels (integrals, interpolation, level crossings, distances).

trapezoid = getattr(np, "trapezoid", None) or np.trapz
NO_DISTANCE = 1e300


def number(value):
    return repr(float(value))


def numbers(values):
    return " ".join(number(v) for v in values)


def make_curve(rng, n, falling, gaps, as_float):
    x = np.sort(rng.uniform(-50.0, 50.0, n))
    # Strictly monotone: no two samples at the same x.
    x = np.unique(x)
    while len(x) < n:
        x = np.unique(np.concatenate([x, rng.uniform(-50.0, 50.0, n - len(x))]))
    y = rng.normal(0.0, 10.0, n)
    if as_float:
        y = y.astype(np.float32).astype(np.float64)
    if gaps:
        for _ in range(max(1, n // 15)):
            y[rng.integers(0, n)] = np.nan
    if falling:
        x = x[::-1].copy()
        y = y[::-1].copy()
    return x, y


def absolute_area(x, y):
    total = 0.0
    for i in range(len(x) - 1):
        dx = abs(x[i + 1] - x[i])
        a, b = y[i], y[i + 1]
        if a * b >= 0 or np.isnan(a) or np.isnan(b):
            total += (abs(a) + abs(b)) / 2.0 * dx
        else:
            t = abs(a) / (abs(a) + abs(b))
            total += (abs(a) * t + abs(b) * (1.0 - t)) / 2.0 * dx
    return total


def interpolated(x, y, q):
    if x[0] > x[-1]:
        x, y = x[::-1], y[::-1]
    return np.interp(q, x, y)


def nearest_crossing(x, y, level, reference):
    best, where = NO_DISTANCE, float("nan")
    # A sample on the level is a crossing (a curve of one usable sample has the level).
    for i in range(len(x)):
        if y[i] == level and abs(x[i] - reference) < best:
            best, where = abs(x[i] - reference), x[i]
    for i in range(len(x) - 1):
        a, b = y[i] - level, y[i + 1] - level
        if not (a * b < 0):
            continue
        crossing = x[i] + (level - y[i]) * (x[i + 1] - x[i]) / (y[i + 1] - y[i])
        if abs(crossing - reference) < best:
            best, where = abs(crossing - reference), crossing
    return best, where


def point_to_segment(px, py, x1, y1, x2, y2):
    dx, dy = x2 - x1, y2 - y1
    length2 = dx * dx + dy * dy
    t = 0.0 if length2 == 0 else min(1.0, max(0.0, ((px - x1) * dx + (py - y1) * dy) / length2))
    cx, cy = x1 + t * dx, y1 + t * dy
    return np.hypot(px - cx, py - cy), cx, cy


def nearest_point(x, y, scale, px, py):
    # Plotted coordinates: y and the point's y times the scale.
    v = y * scale
    py = py * scale
    best = (NO_DISTANCE, float("nan"), float("nan"))
    for i in range(len(x)):
        if not np.isnan(v[i]):
            candidate = (np.hypot(px - x[i], py - v[i]), x[i], v[i])
            best = min(best, candidate, key=lambda c: c[0])
        if i + 1 < len(x) and not np.isnan(v[i]) and not np.isnan(v[i + 1]):
            candidate = point_to_segment(px, py, x[i], v[i], x[i + 1], v[i + 1])
            best = min(best, candidate, key=lambda c: c[0])
    return best


def write_curve_kernels(folder):
    """Random curves (fixed seed; rising and falling x; some with missing samples, NaN) and
    what the curve kernels must give for them, one case per line of curve_kernels.txt:

      integral TYPE DIR N x... y... TRAPZ AREA
      interp TYPE DIR N x... y... Q q... expected...      (nan: no value)
      crossing DIR N x... y... LEVEL K (reference distance crossing)...   (1e300 nan: none)
      distance DIR N x... y... YSCALE K (px py distance closestX closestY)...

    TYPE is d (double y) or f (float y: the values are exact floats); DIR is up or down.
    The point of a distance case is in data units; distance and nearest point are plotted
    (y times YSCALE). Integrals: numpy.trapz and the area between curve and zero (split at
    zero crossings); interpolation: numpy.interp; crossings: sign changes of y - level and
    samples on the level; distances: point to segment, written out below.
    """
    rng = np.random.default_rng(20240611)
    lines = []
    sizes = [2, 3, 7, 64, 257]
    for falling in (False, True):
        direction = "down" if falling else "up"
        for gaps in (False, True):
            for n in sizes:
                for kind in ("d", "f"):
                    x, y = make_curve(rng, n, falling, gaps, kind == "f")
                    lines.append(f"integral {kind} {direction} {n} {numbers(x)} {numbers(y)} "
                                 f"{number(trapezoid(y, x))} {number(absolute_area(x, y))}")

                    low, high = min(x[0], x[-1]), max(x[0], x[-1])
                    q = rng.uniform(low, high, 25)
                    lines.append(f"interp {kind} {direction} {n} {numbers(x)} {numbers(y)} "
                                 f"{len(q)} {numbers(q)} {numbers(interpolated(x, y, q))}")

                x, y = make_curve(rng, n, falling, gaps, False)
                low, high = min(x[0], x[-1]), max(x[0], x[-1])
                span = high - low
                finite = y[~np.isnan(y)]
                level = rng.uniform(finite.min(), finite.max()) if len(finite) else 0.0
                references = rng.uniform(low - 0.1 * span, high + 0.1 * span, 15)
                parts = []
                for reference in references:
                    distance, crossing = nearest_crossing(x, y, level, reference)
                    parts.append(f"{number(reference)} {number(distance)} {number(crossing)}")
                lines.append(f"crossing {direction} {n} {numbers(x)} {numbers(y)} "
                             f"{number(level)} {len(parts)} {' '.join(parts)}")

                x, y = make_curve(rng, n, falling, gaps, False)
                low, high = min(x[0], x[-1]), max(x[0], x[-1])
                span = high - low
                scale = rng.uniform(0.5, 3.0)
                parts = []
                for _ in range(15):
                    px = rng.uniform(low - 0.1 * span, high + 0.1 * span)
                    py = rng.uniform(-40.0, 40.0)
                    distance, cx, cy = nearest_point(x, y, scale, px, py)
                    parts.append(f"{number(px)} {number(py)} {number(distance)} "
                                 f"{number(cx)} {number(cy)}")
                lines.append(f"distance {direction} {n} {numbers(x)} {numbers(y)} "
                             f"{number(scale)} {len(parts)} {' '.join(parts)}")
    with open(os.path.join(folder, "curve_kernels.txt"), "w") as out:
        out.write("\n".join(lines) + "\n")


def write_all(folder):
    write_transforms(folder)
    write_shifts(folder)
    write_windows(folder)
    write_special(folder)
    write_complex(folder)
    write_curve_kernels(folder)


def main():
    reference_folder.write_once(sys.argv[1], 'numeric', write_all)


if __name__ == '__main__':
    main()
