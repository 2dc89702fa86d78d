#!/usr/bin/python3
"""Signals for the eye-diagram tests, built with NumPy from their physics: NRZ and PAM4
pseudo-random bit sequences with linear ramps between the symbols and Gaussian noise.
Usage: eye_diagram_reference.py FOLDER

Symbol k holds its level on [k T, (k + 1) T); the change to it is a straight ramp of
ramp x T centred on k T, so every crossing lies at a multiple of T and a ramp from one level
to the next takes ramp x T between them (rise and fall times from 20 % to 80 % extrapolated to
the full swing give exactly that). The samples lie at i T / samples_per_bit from 0.

Writes FOLDER atomically (reference_folder.write_once). cases.txt lists one case a line: its
name and key=value parameters (levels separated by ","); NAME.x.f64 and NAME.y.f64 hold the
samples (little-endian doubles) and NAME.symbols.f64 the level index of every symbol.
"""
import sys

import numpy as np

import reference_folder


def prbs7(count, seed=0x7F):
    """Bits of the PRBS7 sequence x^7 + x^6 + 1."""
    state = seed & 0x7F
    bits = np.empty(count, dtype=np.int64)
    for i in range(count):
        bit = ((state >> 6) ^ (state >> 5)) & 1
        state = ((state << 1) | bit) & 0x7F
        bits[i] = bit
    return bits


def waveform(levels, symbols, period, samples_per_bit, ramp, sigma, rng):
    values = np.asarray(levels, dtype=np.float64)[symbols]
    n = len(symbols) * samples_per_bit
    x = np.arange(n, dtype=np.float64) * (period / samples_per_bit)
    k = np.floor(x / period).astype(np.int64)
    y = values[k]
    # The ramp into symbol b lies on [b T - R/2, b T + R/2).
    half = ramp * period / 2
    b = np.rint(x / period).astype(np.int64)
    inside = (np.abs(x - b * period) < half) & (b >= 1) & (b < len(symbols))
    start = values[b[inside] - 1]
    end = values[b[inside]]
    y[inside] = start + (end - start) * (x[inside] - b[inside] * period + half) / (2 * half)
    if sigma > 0:
        y = y + rng.normal(0.0, sigma, n)
    return x, y


def write_all(folder):
    rng = np.random.default_rng(20240917)
    w = reference_folder.CaseWriter(folder)
    period = 1e-9
    nrz = [0.0, 1.0]
    for name, bits, sigma in [('nrz_clean', 2000, 0.0), ('nrz_noisy', 2000, 0.02)]:
        symbols = prbs7(bits)
        x, y = waveform(nrz, symbols, period, 40, 0.25, sigma, rng)
        w.named_case(name, {'x': x, 'y': y, 'symbols': symbols}, period=period,
                     samples_per_bit=40, ramp=0.25, sigma=sigma, levels=nrz, bits=bits)
    pam4 = [-3.0, -1.0, 1.0, 3.0]
    for bits in (2000, 8000):
        raw = prbs7(2 * bits)
        symbols = 2 * raw[0::2] + raw[1::2]
        x, y = waveform(pam4, symbols, period, 16, 0.25, 0.08, rng)
        w.named_case('pam4_%d' % bits, {'x': x, 'y': y, 'symbols': symbols}, period=period,
                     samples_per_bit=16, ramp=0.25, sigma=0.08, levels=pam4, bits=bits)
    w.close()


def main():
    reference_folder.write_once(sys.argv[1], 'eye_diagram', write_all)


if __name__ == '__main__':
    main()
