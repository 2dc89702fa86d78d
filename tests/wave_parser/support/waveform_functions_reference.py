#!/usr/bin/python3
"""Reference values for curves resampled, integrated, averaged and transformed, computed
with NumPy.
Usage: waveform_functions_reference.py FOLDER

Arrays (little-endian doubles, complex values as pairs real part first):
- source.x, source.y: an unevenly sampled real curve on [0, 3];
- resample.x, resample.y: np.interp of the source at x values inside and outside its range,
  NaN outside (no extrapolation);
- fft_N.x, fft_N.y: np.fft.fft of np.interp(xmin + k*dt) with dt = (xmax - xmin) / (N + 1)
  for k = 0 .. N - 1, and the bin frequencies k / (N * dt);
- sine.x, sine.y: a 50 Hz sine sampled at 10 kHz for 0.1 s.
cases.txt lists "integral NAME from=.. to=.. value=.. average=.." with np.trapz over the
source cut to [from, to], both ends interpolated (NaN bounds: the whole curve).
"""
import sys

import numpy as np

import reference_folder


def trapz(y, x):
    return float(np.sum((x[1:] - x[:-1]) * 0.5 * (y[1:] + y[:-1])))


def cut(x, y, lo, hi):
    inner = (x > lo) & (x < hi)
    xs = np.concatenate(([lo], x[inner], [hi]))
    return xs, np.interp(xs, x, y)


def write_all(folder):
    rng = np.random.default_rng(20261218)
    x = np.concatenate(([0.0], np.sort(rng.uniform(0.0, 3.0, 38)), [3.0]))
    y = np.sin(2.0 * x) + rng.normal(0.0, 0.2, x.size)
    w = reference_folder.CaseWriter(folder)
    w.named_case('source', {'x': x, 'y': y})
    xs = np.concatenate((np.linspace(-0.5, 3.5, 57), x[5:9]))
    ys = np.interp(xs, x, y)
    ys[(xs < x[0]) | (xs > x[-1])] = np.nan
    w.named_case('resample', {'x': xs, 'y': ys})
    for lo, hi in ((0.25, 2.5), (x[3], x[20]), (0.0, 3.0), (1.1, 1.15), (-1.0, 4.0)):
        xc, yc = cut(x, y, max(lo, 0.0), min(hi, 3.0))
        value = trapz(yc, xc)
        w.case('integral', 'integral_%d' % len(w.lines), {}, low=float(lo), high=float(hi),
               value=value, average=value / (hi - lo))
    w.case('integral', 'integral_whole', {}, low=float('nan'), high=float('nan'),
           value=trapz(y, x), average=trapz(y, x) / 3.0)
    for n in (19, 64, 255, 256, 1000):
        dt = (x[-1] - x[0]) / (n + 1)
        grid = x[0] + np.arange(n) * dt
        w.named_case('fft_%d' % n, {'x': np.arange(n) / (n * dt),
                                    'y': np.fft.fft(np.interp(grid, x, y)),
                                    'resampled': np.interp(grid, x, y)})
    t = np.arange(1000) / 10000.0
    w.named_case('sine', {'x': t, 'y': np.sin(2.0 * np.pi * 50.0 * t)})
    w.close()


def main():
    reference_folder.write_once(sys.argv[1], 'waveform_functions', write_all)


if __name__ == '__main__':
    main()
