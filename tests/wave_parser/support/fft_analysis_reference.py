#!/usr/bin/python3
"""Reference values for the FFT analysis, the resampling and the convolution and
correlation of curves, computed with NumPy and SciPy. Usage: fft_analysis_reference.py FOLDER

Writes FOLDER atomically (into a sibling first, then renamed), so that test processes
running at the same time may all call it. cases.txt lists one case a line: its kind, its
name and key=value parameters; the arrays of case NAME are NAME.FIELD.f64 (little-endian
doubles, complex values as pairs real part first). The inputs are written as well, so the
tests build their curves from exactly these values.
"""
import sys

import numpy as np
import scipy.signal as signal
import scipy.signal.windows as windows

import reference_folder


def window(kind, n):
    """The window of the analysis' window option (0 and unknown codes: none)."""
    if kind == 1:
        return windows.triang(n)
    if kind == 2:
        return np.kaiser(n, 0.5)
    if kind == 3:
        return np.bartlett(n)
    if kind == 4:
        return windows.blackman(n, sym=True)
    if kind == 5:
        return windows.hamming(n, sym=False)
    if kind == 6:
        return windows.hann(n, sym=False)
    return np.ones(n)


def forward_factor(n, normalize, normalize_inverse):
    if not normalize:
        return 1.0
    return 1.0 / np.sqrt(n) if normalize_inverse else 1.0 / n


def inverse_factor(n, normalize, normalize_inverse):
    if not normalize_inverse:
        return 1.0
    return 1.0 / np.sqrt(n) if normalize else 1.0 / n


def centred(values):
    """The layout of a two-sided result curve: bin (j - M) mod N at point j, M = (N - 1) // 2."""
    n = len(values)
    m = (n - 1) // 2
    return np.array([values[(j - m) % n] for j in range(n)])


def write_forward(w, rng):
    # Real signals sampled on the grid of the transform: every window, the normalisations.
    n, fs, x0 = 256, 1000.0, 0.0123
    x = x0 + np.arange(n + 5) * (1.0 / fs)
    y = rng.uniform(-1, 1, n + 5)
    settings = [(kind, 0, 1) for kind in range(8)] + [(0, 1, 0), (0, 1, 1), (6, 1, 1)]
    for kind, normalize, normalize_inverse in settings:
        spectrum = np.fft.rfft(y[:n] * window(kind, n)) * forward_factor(n, normalize,
                                                                            normalize_inverse)
        w.case('forward', 'forward_w%d_n%d%d' % (kind, normalize, normalize_inverse),
               {'x': x, 'y': y, 'spectrum': spectrum}, dimension=n, fs=fs, window=kind,
               normalize=normalize, normalizeInverse=normalize_inverse)
    # Complex signals: the two-sided spectrum centred on 0 Hz.
    for n, kind in ((8, 0), (9, 0), (128, 6), (128, 4)):
        x = np.arange(n + 3) * (1.0 / fs)
        y = rng.uniform(-1, 1, n + 3) + 1j * rng.uniform(-1, 1, n + 3)
        spectrum = centred(np.fft.fft(y[:n] * window(kind, n)))
        w.case('forwardComplex', 'complex_n%d_w%d' % (n, kind), {'x': x, 'y': y,
                                                                 'spectrum': spectrum},
               dimension=n, fs=fs, window=kind, normalize=0, normalizeInverse=1)
    # Samples off the grid: the transform sees numpy.interp inside the data and zeros
    # after the last sample.
    x = np.sort(rng.uniform(0.05, 0.95, 300))
    y = rng.uniform(-1, 1, 300)
    n, fs = 512, 400.0
    grid = x[0] + np.arange(n) * (1.0 / fs)
    sampled = np.where(grid <= x[-1], np.interp(grid, x, y), 0.0)
    w.case('forward', 'offgrid', {'x': x, 'y': y, 'spectrum': np.fft.rfft(sampled)}, dimension=n,
           fs=fs, window=0, normalize=0, normalizeInverse=1)
    # A record of 2^11 samples 1/1024 s apart: its spectrum does not depend on where the
    # record lies in time (the test shifts it to wall-clock seconds).
    n, fs = 2048, 1024.0
    y = rng.uniform(-1, 1, n)
    w.case('shift', 'shift', {'y': y, 'spectrum': np.fft.rfft(y * window(6, n))}, dimension=n,
           fs=fs, window=6)


def write_inverse(w, rng):
    # One-sided spectra: lines exactly on the bins k fs / L, with oversampling.
    for n, oversampling, kind, complete in ((64, 1, 1, 0), (64, 1, 0, 1), (64, 2, 1, 0)):
        fs = 128.0
        length = n * oversampling
        df = fs / length
        lines = n // 2 + 1
        frequency = np.arange(lines) * (fs / n)
        values = rng.uniform(-1, 1, lines) + 1j * rng.uniform(-1, 1, lines)
        bins = np.zeros(length // 2 + 1, dtype=complex)
        bins[np.rint(frequency / df).astype(int)] = values
        time = np.fft.irfft(bins, length) * length * inverse_factor(n, 0, 1)
        if complete:
            time = np.append(time, time[0])
        w.case('inverseReal', 'inverse_n%d_os%d_k%d_c%d' % (n, oversampling, kind, complete),
               {'x': frequency, 'y': values, 'time': time}, dimension=n, fs=fs,
               oversampling=oversampling, resampling=kind, complete=complete)
    # Two-sided spectra: lines at -(N/2 - 1) df .. N/2 df, complex and real values.
    for n, real in ((16, 0), (16, 1), (15, 0)):
        fs = 32.0
        df = fs / n
        k = np.arange(-((n - 1) // 2), n // 2 + 1)
        values = rng.uniform(-1, 1, n) + (0 if real else 1j * rng.uniform(-1, 1, n))
        bins = np.zeros(n, dtype=complex)
        bins[k % n] = values
        time = np.fft.ifft(bins) * n * inverse_factor(n, 0, 1)
        w.case('inverseComplex', 'inverse_two_sided_n%d_r%d' % (n, real),
               {'x': k * df, 'y': values, 'time': time}, dimension=n, fs=fs, real=real)


def write_resampling(w, rng):
    # Samples at random x; the grid starts below the data and runs past its end.
    x = np.sort(rng.uniform(0.0, 10.0, 200))
    for name, y in (('real', rng.uniform(-5, 5, 200)),
                    ('complex', rng.uniform(-5, 5, 200) + 1j * rng.uniform(-5, 5, 200))):
        start, step, count = -0.5, 0.037, 320
        grid = start + np.arange(count) * step
        expected = np.where(grid <= x[-1], np.interp(grid, x, y.real), 0.0)
        if np.iscomplexobj(y):
            expected = expected + 1j * np.where(grid <= x[-1], np.interp(grid, x, y.imag), 0.0)
        w.case('resample', 'resample_' + name, {'x': x, 'y': y, 'grid': expected}, start=start,
               end=float(x[-1]), step=step, count=count, complex=int(np.iscomplexobj(y)))


def circular_centred(values, dt):
    n = len(values)
    h = n // 2
    return np.array([values[(j - h) % n] for j in range(n)]), (np.arange(n) - h) * dt


def write_convolution(w, rng):
    fs = 100.0
    dt = 1.0 / fs
    x1 = 0.3 + np.arange(300) * dt
    x2 = -1.2 + np.arange(200) * dt
    inputs = {
        'real': (rng.uniform(-1, 1, 300), rng.uniform(-1, 1, 200)),
        'complexreal': (rng.uniform(-1, 1, 300) + 1j * rng.uniform(-1, 1, 300),
                        rng.uniform(-1, 1, 200)),
        'complex': (rng.uniform(-1, 1, 300) + 1j * rng.uniform(-1, 1, 300),
                    rng.uniform(-1, 1, 200) + 1j * rng.uniform(-1, 1, 200)),
    }
    for name, (a, b) in inputs.items():
        arrays = {'x1': x1, 'a': a, 'x2': x2, 'b': b}
        convolution = np.convolve(a, b) * dt
        arrays['convolutionX'] = x1[0] + x2[0] + np.arange(len(convolution)) * dt
        arrays['convolution'] = convolution
        lags = signal.correlation_lags(len(b), len(a))
        arrays['correlationX'] = (x2[0] - x1[0]) + lags * dt
        arrays['correlation'] = np.correlate(b, a, 'full') * dt
        lags = signal.correlation_lags(len(a), len(a))
        arrays['autoX'] = lags * dt
        arrays['auto'] = np.correlate(a, a, 'full') * dt
        # Periodic: both operands cut or padded to the first one's 300 samples.
        bp = np.zeros(len(a), dtype=b.dtype)
        bp[:len(b)] = b
        circular = np.array([np.sum(a * np.roll(bp[::-1], k + 1)) for k in range(len(a))]) * dt
        arrays['periodic'], arrays['periodicX'] = circular_centred(circular, dt)
        w.case('convolution', 'convolution_' + name, arrays, fs=fs,
               complex=int(np.iscomplexobj(a) or np.iscomplexobj(b)))
    # An odd periodic length: real curves through the complex transform.
    a = rng.uniform(-1, 1, 301)
    x = np.arange(301) * dt
    circular = np.array([np.sum(np.conj(a) * np.roll(a, -m)) for m in range(301)]) * dt
    values, lags = circular_centred(circular, dt)
    w.case('periodicAuto', 'periodic_auto_odd', {'x1': x, 'a': a, 'auto': values,
                                                 'autoX': lags}, fs=fs)


def write_all(folder):
    rng = np.random.default_rng(20240611)
    w = reference_folder.CaseWriter(folder)
    write_forward(w, rng)
    write_inverse(w, rng)
    write_resampling(w, rng)
    write_convolution(w, rng)
    w.close()


def main():
    reference_folder.write_once(sys.argv[1], 'fft_analysis', write_all)


if __name__ == '__main__':
    main()
