#!/usr/bin/python3
"""Reference values for the expression evaluator's arithmetic on numbers, complex numbers and
vectors, from NumPy. Usage: expression_arithmetic_reference.py FOLDER

cases.txt lists one case a line: NAME OPERATOR KIND_A KIND_B KIND_RESULT, the kinds being
the language's codes (19 real, 20 complex, 21 real vector, 22 complex vector) and OPERATOR
one of + - * / ^. NAME.a.f64, NAME.b.f64 and NAME.r.f64 hold the operands and NumPy's result
(little-endian doubles, complex values as pairs, real part first). NumPy broadcasts a scalar
over a vector and promotes a real operand to complex; the language's rule for undefined
values is applied to its result: an element whose operands hold NaN in any part is NaN in
every part.
"""
import os
import sys
import warnings

import numpy as np

import reference_folder

REAL, COMPLEX, REAL_VECTOR, COMPLEX_VECTOR = 19, 20, 21, 22


def kind_of(value):
    value = np.asarray(value)
    if value.ndim == 0:
        return COMPLEX if np.iscomplexobj(value) else REAL
    return COMPLEX_VECTOR if np.iscomplexobj(value) else REAL_VECTOR


def doubles(value):
    value = np.atleast_1d(np.asarray(value))
    if np.iscomplexobj(value):
        value = np.column_stack((value.real, value.imag)).ravel()
    return value.astype(np.float64)


def undefined_mask(value):
    value = np.asarray(value)
    return np.isnan(value.real) | np.isnan(value.imag) if np.iscomplexobj(value) else np.isnan(value)


def compute(operator, a, b):
    with warnings.catch_warnings():
        warnings.simplefilter('ignore')
        with np.errstate(all='ignore'):
            if operator == '+':
                result = np.add(a, b)
            elif operator == '-':
                result = np.subtract(a, b)
            elif operator == '*':
                result = np.multiply(a, b)
            elif operator == '/':
                result = np.divide(a, b)
            else:
                result = np.power(a, b)
    undefined = undefined_mask(a) | undefined_mask(b)
    if np.any(undefined):
        result = np.array(result, copy=True)
        if np.iscomplexobj(result):
            result[undefined] = complex(np.nan, np.nan)
        else:
            result[undefined] = np.nan
    return result


class Writer:
    def __init__(self, folder):
        self.folder = folder
        self.lines = []

    def case(self, name, operator, a, b):
        result = compute(operator, a, b)
        for field, value in (('a', a), ('b', b), ('r', result)):
            doubles(value).tofile(os.path.join(self.folder, '%s.%s.f64' % (name, field)))
        self.lines.append('%s %s %d %d %d' % (name, operator, kind_of(a), kind_of(b), kind_of(result)))

    def close(self):
        with open(os.path.join(self.folder, 'cases.txt'), 'w') as f:
            f.write('\n'.join(self.lines) + '\n')


def fill(folder):
    rng = np.random.default_rng(93)
    w = Writer(folder)

    def reals(n):
        return rng.uniform(-4, 4, n)

    def complexes(n):
        return rng.uniform(-4, 4, n) + 1j * rng.uniform(-4, 4, n)

    # Broadcasting and element-wise operations over every pair of kinds.
    operands = {
        'real': lambda: np.float64(rng.uniform(-4, 4)),
        'complex': lambda: np.complex128(complex(rng.uniform(-4, 4), rng.uniform(-4, 4))),
        'reals': lambda: reals(7),
        'complexes': lambda: complexes(7),
    }
    for operator, tag in (('+', 'plus'), ('-', 'minus'), ('*', 'times'), ('/', 'over')):
        for left, make_left in operands.items():
            for right, make_right in operands.items():
                w.case('%s_%s_%s' % (tag, left, right), operator, make_left(), make_right())
    # Powers: positive real bases (a real result), complex bases and exponents.
    w.case('power_reals', '^', rng.uniform(0.1, 4, 7), np.float64(2.5))
    w.case('power_real_vectors', '^', rng.uniform(0.1, 4, 7), rng.uniform(-3, 3, 7))
    w.case('power_complex_base', '^', complexes(7), np.float64(1.5))
    w.case('power_complex_exponent', '^', np.float64(2.0), complexes(7))
    w.case('power_complexes', '^', complexes(7), complexes(7))

    # Undefined elements and the cases the language's rules name.
    w.case('undefined_element', '*', np.array([1.0, np.nan, 3.0]), np.float64(2.0))
    w.case('undefined_scalar', '+', np.array([1.0, 2.0]), np.float64(np.nan))
    w.case('undefined_complex_part', '+', np.array([complex(1, np.nan), complex(2, 1)]),
           np.complex128(1 + 1j))
    w.case('reals_minus_complex', '-', np.array([1.0, 2.0]), np.complex128(1 + 1j))
    w.case('complex_minus_reals', '-', np.complex128(1 + 1j), np.array([1.0, 2.0]))
    w.case('negative_base_cube_root', '^', np.complex128(-8 + 0j), np.complex128(1 / 3 + 0j))
    w.case('negative_base_real_root', '^', np.float64(-8.0), np.float64(1 / 3))
    w.case('power_of_zero', '^', np.float64(0.0), np.float64(0.0))

    # Quotients: zero divisors give infinities (NaN for 0 / 0), no term overflows.
    w.case('over_zeros', '/', np.array([1.0, -1.0, 0.0, 1e-150]), np.array([0.0, 0.0, 0.0, 1e-150]))
    w.case('complex_over_zero', '/', np.array([1 + 2j, -1 + 2j, 1 + 0j, 0j]), np.complex128(0j))
    w.case('complexes_over_real_zero', '/', np.array([1 + 2j, 0j]), np.float64(0.0))
    w.case('real_over_complex_zero', '/', np.float64(1.0), np.complex128(0j))
    w.case('huge_quotient', '/', np.array([1e200 + 1e200j, 1e300 - 1e300j, 3e-300 + 1e-300j]),
           np.array([1e200 + 1e200j, 1e300 + 1e300j, 1e-300 + 1e-300j]))
    w.close()


def main():
    folder = sys.argv[1]
    reference_folder.write_once(folder, 'expression_arithmetic', fill)


if __name__ == '__main__':
    main()
