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

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'support'))
from splitmix import splitmix_inputs  # noqa: E402  (the inputs the tests compute too)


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
