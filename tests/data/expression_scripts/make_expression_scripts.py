#!/usr/bin/python3
"""Writes the expression test scripts of this folder over the SPICE3 raw fixtures of
../nutmeg, with the expected values computed by NumPy from the vectors ngspice printed
(NAME.raw.values). Run from anywhere: /usr/bin/python3 make_expression_scripts.py

Section numbers: the test runs a script on a container that holds the section "calc"
(id 100); the first file a script opens gets section id 101, the next 102.
"""
import os
import sys

import numpy as np

HERE = os.path.dirname(os.path.abspath(__file__))
NUTMEG = os.path.join(HERE, '..', 'nutmeg')
sys.dont_write_bytecode = True  # no byte code in the source tree
sys.path.insert(0, os.path.join(HERE, '..', '..', 'wave_parser', 'support'))
import raw_values  # noqa: E402  (the reader the reference scripts share)


def read_values(name):
    """The vectors of the first plot of NAME.raw.values: name -> array."""
    return raw_values.read_values(os.path.join(NUTMEG, name + '.raw.values'))


def numbers(values):
    return ' '.join(repr(float(v)) for v in values)


def complex_numbers(values):
    return ' '.join('(%r,%r)' % (float(v.real), float(v.imag)) for v in values)


def write(name, lines):
    with open(os.path.join(HERE, name), 'w') as f:
        f.write('\n'.join(lines) + '\n')


def main():
    dc = read_values('dc_ascii')
    tran = read_values('tran_binary')
    ac = read_values('ac_ascii')
    mid = dc['v(mid)']
    sweep = dc["v(in)"]
    out = tran['v(out)']
    acout = ac['v(out)']
    checks = [
        '# Checks over the SPICE3 raw fixtures; expected values by make_expression_scripts.py.',
        'open_file', '../nutmeg/dc_ascii.raw',
        'evaluate_expression', '1+2', '3',
        'evaluate_expression', 'sin(Pi)', '0',
        'evaluate_expression', '(1+2*j)*j', '(-2, 1)',
        'evaluate_expression', 'sqrt(2)', '1.414214  # six digits pass',
        # a curve of the fixture, computed: first five values
        'define_algebraic_waveform', 'twice = waveform(101,"v(mid)")*2 - 1',
        numbers(2 * mid[:5] - 1),
        'define_algebraic_waveform', 'ratio = waveform(101,"v(mid)")/(waveform(101,"v(in)")+1)',
        numbers(mid[:5] / (sweep[:5] + 1)),
        # an equation sampled over a grid
        'define_algebraic_waveform', 'y = 2*t*t + 1',
        'update_algebraic_waveform_values', 'y 0 2 0.25 0',
        numbers(2 * np.arange(0, 2.0001, 0.25) ** 2 + 1),
        'define_algebraic_waveform', 'g = 3*log10(f)',
        'update_algebraic_waveform_values', 'g 1 1e6 10 1',
        numbers(3 * np.log10(10.0 ** np.arange(7))),
        'clear_evaluator',
        'open_file', '../nutmeg/ac_ascii.raw',
        'define_algebraic_waveform', 'gain = waveform(102,"v(out)")*(0.5+j)',
        complex_numbers(acout[:5] * (0.5 + 1j)),
        'open_file_float', '../nutmeg/tran_binary.raw',
        'define_algebraic_waveform', 'vo = waveform(103,"v(out)")*1000',
        numbers(out.astype(np.float32).astype(np.float64)[:5] * 1000),
        'end',
        'evaluate_expression', '1+2', '4',
    ]
    write('nutmeg_checks.txt', checks)
    # A curve check that fails: one expected value off by 1 percent.
    wrong = 2 * mid[:5] - 1
    wrong[3] *= 1.01
    write('nutmeg_failed_curve_check.txt', [
        'open_file', '../nutmeg/dc_ascii.raw',
        'define_algebraic_waveform', 'twice = waveform(101,"v(mid)")*2 - 1',
        numbers(wrong),
    ])
    write('missing_data_file.txt', [
        'evaluate_expression', '1+2', '3',
        'open_file', '"no such file.raw"',
        'evaluate_expression', '1+2', '4',
    ])


if __name__ == '__main__':
    main()
