#!/usr/bin/python3
"""Reference values for the expression language's one-argument functions, prefix operators,
degree functions and comparisons on values, from NumPy. Usage: expression_unary_reference.py
FOLDER

cases.txt lists one case a line: NAME TEXT KIND_A KIND_RESULT EXACT, where TEXT is the
expression over the operand a (and b for comparisons), the kinds are the language's codes
(19 real, 20 complex, 21 real vector, 22 complex vector) and EXACT is 1 when the result must
agree bit for bit (else within a few units in the last place). NAME.a.f64, NAME.b.f64 and
NAME.r.f64 hold the operands and the expected result (little-endian doubles, complex values
as pairs, real part first).

curves/cases.txt (reference_folder.CaseWriter) lists the same functions over whole curves:
kind curve, its name, function=NAME, values=d|f|z|c (the curve's values as float64, float32,
complex128 or complex64; the f and c values are stored as the doubles they widen to) and
exact=1|0; NAME.a.f64 the values, NAME.r.f64 the result (real for d and f, complex for z
and c). Float curves follow the language's single-precision rows: float_forms (sin, cos,
tan, sinh, cosh, tanh, asin, acos, atan, log10 and their degree forms over asin, acos and
atan take the float32 function, the others the float64 function of the widened value) and
single_validity (! of a complex64 value classifies its parts in float32; of a float32 value
into a real result after widening).

Where the language's rules differ from NumPy the reference applies the language's, each
named below:
- undefined: an element with NaN in any part gives NaN in every part (a complex scalar
  with a NaN part passes unchanged);
- complex_kind_kept: abs, real, imag, phase and db of complex values stay complex (imaginary
  part 0);
- round_half_away: halves round away from zero, computed without an inexact x + 0.5;
- db_floor: db of a magnitude below 1e-300 is -300;
- phase_axis: the negative real axis gives +pi (also with an imaginary part of -0, and for
  negative reals), the origin 0;
- validity: !, ==, !=, && and || give +infinity (both parts for a complex result) for an
  infinite or subnormal operand part;
- c99_poles: see atan_c99;
- sign: sign(x) is -1 for x < 0, else +1; sgn is NumPy's sign;
- degrees: the argument times 0.017453292519943295, the result times 57.29577951308232.
"""
import os
import re
import sys
import warnings

import numpy as np

import reference_folder

REAL, COMPLEX, REAL_VECTOR, COMPLEX_VECTOR = 19, 20, 21, 22
D2R = 0.017453292519943295
R2D = 57.29577951308232
SUBNORMAL = 1e-310


def kind_of(value):
    value = np.asarray(value)
    if value.ndim == 0:
        return COMPLEX if np.iscomplexobj(value) else REAL
    return COMPLEX_VECTOR if np.iscomplexobj(value) else REAL_VECTOR


def keep_complex(function):
    """complex_kind_kept: a real quantity of a complex value as (quantity, 0)."""
    def apply(x):
        r = function(x)
        return r.astype(np.complex128) if np.iscomplexobj(x) else r
    return apply


def round_half_away(x):
    truncated = np.trunc(x)
    rest = x - truncated  # exact
    return np.where(np.abs(rest) >= 0.5, truncated + np.sign(x), truncated)


def db_floor(x):
    m = np.abs(x)
    with np.errstate(divide='ignore'):
        return np.where(m < 1e-300, -300.0, 20.0 * np.log10(np.where(m < 1e-300, 1.0, m)))


def phase_axis(x):
    if not np.iscomplexobj(x):
        return np.where(x < 0, np.pi, 0.0)
    re, im = x.real, x.imag
    angle = np.arctan2(im, re)
    angle = np.where(im == 0, np.where(re < 0, np.pi, 0.0), angle)
    return np.where((re == 0) & (im != 0), np.where(im > 0, np.pi / 2, -np.pi / 2), angle)


def invalid(x):
    parts = (x.real, x.imag) if np.iscomplexobj(x) else (x,)
    bad = np.zeros(np.shape(x), dtype=bool)
    for p in parts:
        tiny = np.finfo(p.dtype if p.dtype == np.float32 else np.float64).tiny
        bad |= np.isinf(p) | ((p != 0) & (np.abs(p) < tiny))
    return bad


def validity_not(x):
    if np.iscomplexobj(x):
        r = np.where((x.real == 0) & (x.imag == 0), 1.0, 0.0).astype(np.complex128)
        return np.where(invalid(x), complex(np.inf, np.inf), r)
    return np.where(invalid(x), np.inf, np.where(x == 0, 1.0, 0.0))


def make_complex(re, im):
    """Parts put together without arithmetic (1 + 1j * inf would make the real part NaN)."""
    result = np.empty(np.shape(re), dtype=np.complex128)
    result.real = re
    result.imag = im
    return result


def per_part(function):
    def apply(x):
        if np.iscomplexobj(x):
            return make_complex(function(x.real), function(x.imag))
        return function(x)
    return apply


def atan_c99(x):
    """c99_poles: the complex arc tangent at +-i is (0, +-infinity) (NumPy gives a NaN real
    part)."""
    r = np.arctan(x)
    if np.iscomplexobj(x):
        pole = (x.real == 0) & (np.abs(x.imag) == 1)
        r = np.where(pole, make_complex(np.zeros(np.shape(x)), np.sign(x.imag) * np.inf), r)
    return r


def to_phase(function):
    def apply(x):
        if np.iscomplexobj(x):
            return function(make_complex(x.real * D2R, x.imag * D2R))
        return function(x * D2R)
    return apply


def to_degree(function):
    def apply(x):
        r = function(x)
        if np.iscomplexobj(r):
            return make_complex(r.real * R2D, r.imag * R2D)
        return r * R2D
    return apply


# name -> (NumPy form, exact)
FUNCTIONS = {
    'abs': (keep_complex(np.abs), True),
    'real': (keep_complex(np.real), True),
    'imag': (keep_complex(lambda x: np.imag(x) if np.iscomplexobj(x) else np.zeros_like(x)), True),
    'conj': (np.conj, True),
    'phase': (keep_complex(phase_axis), True),
    'db': (keep_complex(db_floor), False),
    'exp': (np.exp, False),
    'ln': (np.log, False),
    'log10': (np.log10, False),
    'sqrt': (np.sqrt, False),
    'sin': (np.sin, False),
    'cos': (np.cos, False),
    'tan': (np.tan, False),
    'sinh': (np.sinh, False),
    'cosh': (np.cosh, False),
    'tanh': (np.tanh, False),
    'asin': (np.arcsin, False),
    'acos': (np.arccos, False),
    'atan': (atan_c99, False),
    'asinh': (np.arcsinh, False),
    'acosh': (np.arccosh, False),
    'atanh': (np.arctanh, False),
    'ceil': (per_part(np.ceil), True),
    'floor': (per_part(np.floor), True),
    'round': (per_part(round_half_away), True),
    'trunc': (per_part(np.trunc), True),
    '!': (validity_not, True),
    '-': (np.negative, True),
    'sind': (to_phase(np.sin), False),
    'cosd': (to_phase(np.cos), False),
    'tand': (to_phase(np.tan), False),
    'sinhd': (to_phase(np.sinh), False),
    'coshd': (to_phase(np.cosh), False),
    'tanhd': (to_phase(np.tanh), False),
    'asind': (to_degree(np.arcsin), False),
    'acosd': (to_degree(np.arccos), False),
    'atand': (to_degree(atan_c99), False),
    'asinhd': (to_degree(np.arcsinh), False),
    'acoshd': (to_degree(np.arccosh), False),
    'atanhd': (to_degree(np.arctanh), False),
    'angle': (keep_complex(to_degree(phase_axis)), True),
}
REAL_ONLY = {
    'sign': (lambda x: np.where(x < 0, -1.0, 1.0), True),
    'sgn': (np.sign, True),
}


def undefined(a, r):
    """undefined: NaN in any part of an element gives NaN in every part."""
    mask = np.isnan(a.real) | np.isnan(a.imag) if np.iscomplexobj(a) else np.isnan(a)
    r = np.array(r, copy=True)
    if np.iscomplexobj(r):
        r[mask] = complex(np.nan, np.nan)
    else:
        r[mask] = np.nan
    return r


def compute(function, a):
    with warnings.catch_warnings():
        warnings.simplefilter('ignore')
        with np.errstate(all='ignore'):
            return undefined(a, function(a))


def fill(folder):
    rng = np.random.default_rng(94)
    writer = reference_folder.CaseWriter(folder)
    lines = []

    def case(name, text, a, r, exact, b=None):
        arrays = {'a': a, 'r': r}
        if b is not None:
            arrays['b'] = b
        writer.named_case(name, arrays)
        lines.append('%s %s %d %d %d' % (name, text, kind_of(a), kind_of(r), 1 if exact else 0))

    special = [0.0, -0.0, 1.0, -1.0, 0.5, -0.5, 2.5, -2.5, 0.49999999999999994, 2.0, -2.0,
               1e-310, 1e200, -1e200, 1e-300, 1e-301, 4503599627370497.0, 3e9, np.inf, -np.inf,
               np.nan, 30.0, 60.0, 90.0, 180.0]
    reals = np.concatenate([np.array(special), rng.uniform(-4, 4, 24)])
    complexes = np.concatenate([
        np.array([0j, 1 + 0j, -1 + 0j, complex(-1, -0.0), 1j, -2j, 3 + 4j, -1 - 1j,
                  complex(2, 0.0), complex(2, -0.0), complex(-2, 0.0), complex(-2, -0.0),
                  complex(0.0, 2), complex(-0.0, 2), complex(0.0, -2),
                  1e200 + 1e200j, 1e-200 + 1e-200j, 1.2 - 1.2j, complex(np.nan, 1)]),
        rng.uniform(-4, 4, 16) + 1j * rng.uniform(-4, 4, 16)])
    special_complexes = np.array([complex(np.inf, 0), complex(-np.inf, 1), complex(1, np.inf),
                                  complex(SUBNORMAL, 0), complex(0, SUBNORMAL)])
    for index, (name, (function, exact)) in enumerate(sorted(FUNCTIONS.items())):
        tag = 'f%02d' % index
        text = '%s(a)' % name if name not in ('!', '-') else '%s(a)' % name
        case(tag + '_reals', text, reals, compute(function, reals), exact)
        case(tag + '_complexes', text, complexes, compute(function, complexes), exact)
        if exact:
            case(tag + '_special_complexes', text, special_complexes,
                 compute(function, special_complexes), exact)
        # Scalars: a real, and a complex one whose NaN part passes through unchanged.
        case(tag + '_real', text, np.float64(0.75), compute(function, np.float64(0.75)), exact)
        case(tag + '_complex', text, np.complex128(0.5 - 0.25j),
             compute(function, np.complex128(0.5 - 0.25j)), exact)
        case(tag + '_complex_nan', text, np.complex128(complex(np.nan, 1)),
             np.complex128(complex(np.nan, 1)), True)
    for index, (name, (function, exact)) in enumerate(sorted(REAL_ONLY.items())):
        case('s%02d_reals' % index, '%s(a)' % name, reals, compute(function, reals), exact)

    # Comparisons and logic, element by element; the validity rule for ==, !=, && and ||.
    left = np.array([1.0, 2.0, 3.0, np.nan, 0.0, -0.0, np.inf, SUBNORMAL, 2.0, -3.0, 0.0])
    right = np.array([1.0, 1.0, 4.0, 1.0, -0.0, 0.0, np.inf, SUBNORMAL, np.inf, 0.0, 0.0])
    comparisons = {
        '<': (np.less, False), '<=': (np.less_equal, False), '>': (np.greater, False),
        '>=': (np.greater_equal, False), '==': (np.equal, True), '~=': (np.not_equal, True),
        '&&': (np.logical_and, True), '||': (np.logical_or, True),
    }
    for index, (operator, (function, validated)) in enumerate(sorted(comparisons.items())):
        with np.errstate(all='ignore'):
            r = function(left, right).astype(np.float64)
        if validated:
            r = np.where(invalid(left) | invalid(right), np.inf, r)
        r = np.where(np.isnan(left) | np.isnan(right), np.nan, r)
        case('c%02d_reals' % index, 'a%sb' % operator, left, r, True, right)
    with open(folder + '/cases.txt', 'w') as f:
        f.write('\n'.join(lines) + '\n')

    # Regular expressions in the syntax PCRE2 and Python share, against re.fullmatch;
    # patterns.txt: SUBJECT PATTERN 1|0 (no blanks in either).
    rows = []
    for subject, pattern in PATTERNS:
        rows.append('%s %s %d' % (subject, pattern, 1 if re.fullmatch(pattern, subject) else 0))
    with open(folder + '/patterns.txt', 'w') as f:
        f.write('\n'.join(rows) + '\n')


# An empty subject never matches (empty matches are not allowed), so none is listed.
PATTERNS = [
    ('abc', 'a.c'), ('abcd', 'a.c'), ('abc', 'abc|ab'), ('ab', 'a|ab'), ('v(out)', r'v\(.*\)'),
    ('v(out)', r'v\(o.t'), ('i(r12)', r'i\(r[0-9]+\)'), ('i(rx)', r'i\(r[0-9]+\)'),
    ('aaa', 'a*'), ('aaa', 'a{2,3}'), ('aaaa', 'a{2,3}'), ('ABC', '[a-z]+'), ('abc', '[a-z]+'),
    ('x1y2', r'(\w\d)+'), ('x1y', r'(\w\d)+'), ('a.b', r'a\.b'), ('axb', r'a\.b'),
    ('net_12', r'[^0-9]*\d{2}'), ('abab', '(ab)+'), ('abba', '(a|b)*a'), ('v(*', r'v\(\*'),
    ('hello', 'h(?:el)+lo'), ('helello', 'h(?:el)+lo'), ('a', '.'),
]


FLOAT_FORMS = {'sin', 'cos', 'tan', 'sinh', 'cosh', 'tanh', 'asin', 'acos', 'atan', 'log10',
               'asind', 'acosd', 'atand'}


def curve_result(name, function, values):
    """The language's result on a curve of these values (their dtype is the curve's)."""
    if values.dtype == np.float32:
        if name in FLOAT_FORMS:
            if name in ('asind', 'acosd', 'atand'):
                base = {'asind': np.arcsin, 'acosd': np.arccos, 'atand': np.arctan}[name]
                r = compute(base, values).astype(np.float64) * R2D
            else:
                r = compute(function, values)
            return r.astype(np.float64)
        return compute(function, values.astype(np.float64))
    if values.dtype == np.complex64:
        if name == '!':
            return compute(function, values).astype(np.complex128)
        return compute(function, values.astype(np.complex128))
    return compute(function, values)


def fill_curves(folder):
    """Every one-argument function over curves of the four value types."""
    os.makedirs(folder)
    rng = np.random.default_rng(97)
    writer = reference_folder.CaseWriter(folder)
    special = [0.0, -0.0, 1.0, -1.0, 0.5, -2.5, 2.5, 0.49999999999999994, 1e-310, 1e-40,
               1e-300, 3e9, -3e9, 1e200, np.inf, -np.inf, np.nan, 30.0, 90.0, 180.0, 100.0]
    reals = np.concatenate([np.array(special), rng.uniform(-4, 4, 40)])
    parts = np.concatenate([np.array(special), rng.uniform(-4, 4, 40)])
    complexes = make_complex(parts, np.concatenate([rng.permutation(parts[:len(special)]),
                                                    rng.uniform(-4, 4, 40)]))
    with warnings.catch_warnings():
        warnings.simplefilter('ignore')
        curves = {'d': reals, 'f': reals.astype(np.float32), 'z': complexes,
                  'c': complexes.astype(np.complex64)}
    functions = dict(FUNCTIONS)
    functions.update(REAL_ONLY)
    for index, (name, (function, exact)) in enumerate(sorted(functions.items())):
        for kind, values in curves.items():
            if name in REAL_ONLY and kind in 'zc':
                continue
            r = curve_result(name, function, values)
            writer.case('curve', 'u%02d%s' % (index, kind),
                        {'a': values.astype(np.complex128 if kind in 'zc' else np.float64),
                         'r': r},
                        function=name, values=kind, exact=int(exact))
    writer.close()


def fill_all(folder):
    fill(folder)
    fill_curves(os.path.join(folder, 'curves'))


def main():
    reference_folder.write_once(sys.argv[1], 'expression_unary', fill_all)


if __name__ == '__main__':
    main()
