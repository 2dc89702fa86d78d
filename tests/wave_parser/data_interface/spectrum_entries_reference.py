#!/usr/bin/python3
"""References of the waveform data interface's spectrum entries, computed with NumPy.
Usage: spectrum_entries_reference.py FOLDER

The inputs are splitmix64 values (the tests compute the same ones): the FFT signal of 256
samples (seed 41), the operands a (300 samples, seed 42) and b (200 samples, seed 43) of
the convolution and the correlations on the grid of step dt = 0.01. Writes FOLDER/NAME.f64
(little-endian doubles, complex values as pairs real part first):
  rfft       numpy.fft.rfft of the signal divided by 256 (the analysis' normalisation)
  convolve   numpy.convolve(a, b) * dt
  correlate  numpy.correlate(b, a, 'full') * dt (lags from -(len(a) - 1))
  auto       numpy.correlate(a, a, 'full') * dt
"""
import os
import sys

import numpy as np

import reference_folder


def splitmix_inputs(seed, count):
    k = np.arange(count, dtype=np.uint64)
    with np.errstate(over='ignore'):
        z = np.uint64(seed) + k * np.uint64(0x9E3779B97F4A7C15)
        z = (z ^ (z >> np.uint64(30))) * np.uint64(0xBF58476D1CE4E5B9)
        z = (z ^ (z >> np.uint64(27))) * np.uint64(0x94D049BB133111EB)
    z = z ^ (z >> np.uint64(31))
    return (z >> np.uint64(11)).astype(np.float64) * 2.0**-53 * 2.0 - 1.0


def write(folder, name, values):
    values = np.asarray(values)
    if np.iscomplexobj(values):
        values = np.column_stack((values.real, values.imag)).ravel()
    values.astype('<f8').tofile(os.path.join(folder, name + '.f64'))


def write_all(folder):
    dt = 0.01
    signal = splitmix_inputs(41, 256)
    write(folder, 'rfft', np.fft.rfft(signal) / 256.0)
    a = splitmix_inputs(42, 300)
    b = splitmix_inputs(43, 200)
    write(folder, 'convolve', np.convolve(a, b) * dt)
    write(folder, 'correlate', np.correlate(b, a, 'full') * dt)
    write(folder, 'auto', np.correlate(a, a, 'full') * dt)


def main():
    reference_folder.write_once(sys.argv[1], 'spectrum_entries', write_all)


if __name__ == '__main__':
    main()
