#!/usr/bin/python3
"""Reference values of expressions over curves, computed with NumPy.
Usage: curve_expression_reference.py FOLDER

The case "inputs" holds the in-memory curves the tests build (NAME_x and NAME_y: v real
with negative values and one NaN, i complex, c1 and c2 real on different x) and xs, the
positions of the interpolations. Every other case is one expression (expr, blanks left
out) with its expected result: x and y arrays (complex y as pairs) for a curve result
(kind 25), or y alone for a vector of values (kind 21). The cases of the SPICE3 raw
fixtures read their curves from the values ngspice wrote (NAME.raw.values) and name the
fixture (file) and the section's curves through waveform().
"""
import os
import sys
import warnings

import numpy as np

import reference_folder
from raw_values import read_values

NUTMEG = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'data', 'nutmeg')


def smooth_average(y, w):
    """Point i the mean of the values i - h .. i + h, h = min(w, i, n - 1 - i), from
    prefix sums; a NaN in the window makes the mean NaN; the ends are copied."""
    y = np.asarray(y)
    n = len(y)
    parts = [y.real, y.imag] if np.iscomplexobj(y) else [y]
    out = []
    for part in parts:
        undefined = np.isnan(part)
        total = np.concatenate(([0.0], np.cumsum(np.where(undefined, 0.0, part),
                                                 dtype=np.longdouble)))
        count = np.concatenate(([0], np.cumsum(undefined)))
        i = np.arange(n)
        h = np.minimum(np.minimum(i, n - 1 - i), w)
        lo = i - h
        hi = i + h + 1
        mean = ((total[hi] - total[lo]) / (2 * h + 1)).astype(np.float64)
        mean[count[hi] - count[lo] > 0] = np.nan
        mean[0] = part[0]
        mean[-1] = part[-1]
        out.append(mean)
    if len(out) == 2:
        result = out[0] + 1j * out[1]
        result[np.isnan(y.real) | np.isnan(y.imag)] = complex(np.nan, np.nan)
        return result
    return out[0]


def common_x(xa, xb):
    """The sorted union of both x arrays within the range both cover."""
    lo = max(xa[0], xb[0])
    hi = min(xa[-1], xb[-1])
    union = np.union1d(xa, xb)
    return union[(union >= lo) & (union <= hi)]


def extrapolate(xs, x, y):
    """np.interp inside, the end segments continued outside."""
    r = np.interp(xs, x, y)
    low = xs < x[0]
    high = xs > x[-1]
    r[low] = y[0] + (xs[low] - x[0]) * (y[1] - y[0]) / (x[1] - x[0])
    r[high] = y[-1] + (xs[high] - x[-1]) * (y[-1] - y[-2]) / (x[-1] - x[-2])
    return r


def fill(folder):
    writer = reference_folder.CaseWriter(folder)
    rng = np.random.default_rng(98)
    v_x = np.linspace(0.0, 1e-3, 1001)
    v_y = 1.5 * np.sin(2 * np.pi * 3e3 * v_x) + 0.25 + rng.normal(0.0, 0.05, 1001)
    v_y[np.abs(v_y) < 1e-3] = 1e-3
    v_y[417] = np.nan
    i_x = np.linspace(0.0, 2.0, 64)
    i_y = np.exp(1j * 3 * i_x) * (1 + i_x) + rng.normal(0.0, 0.1, 64)
    c1_x = np.linspace(0.0, 10.0, 101)
    c1_y = np.cos(c1_x) + 0.1 * c1_x
    c2_x = np.sort(np.concatenate(([0.55, 9.65], rng.uniform(0.6, 9.6, 35), c1_x[20:23])))
    c2_y = np.sin(c2_x) * 2.0
    xs = np.array([-2e-4, 0.0, 1.234e-4, 4.17e-4, 5e-4, 9.99e-4, 1e-3, 1.2e-3])
    writer.named_case('inputs', {'v_x': v_x, 'v_y': v_y, 'i_x': i_x, 'i_y': i_y, 'c1_x': c1_x,
                                 'c1_y': c1_y, 'c2_x': c2_x, 'c2_y': c2_y, 'xs': xs})

    def curve(name, expr, x, y, **more):
        writer.named_case(name, {'x': x, 'y': y}, expr=expr, kind=25,
                          complex=int(np.iscomplexobj(y)), **more)

    def values(name, expr, y):
        writer.named_case(name, {'y': y}, expr=expr, kind=21, complex=int(np.iscomplexobj(y)))

    with warnings.catch_warnings():
        warnings.simplefilter('ignore')
        curve('linear', 'v*2+1', v_x, v_y * 2 + 1)
        curve('inverse', '1/v', v_x, 1 / v_y)
        curve('root', 'sqrt(v)', v_x, np.sqrt(v_y))
        curve('magnitude', 'abs(i)', i_x, np.abs(i_y) + 0j)
        # A NaN value gives NaN in both parts.
        sum_ = v_y * 2 + (1 + 2j)
        sum_[np.isnan(v_y)] = complex(np.nan, np.nan)
        curve('complexsum', '(v*2)+(1+2*j)', v_x, sum_)
        curve('chain', '(v*2+1)/3', v_x, (v_y * 2 + 1) / 3)
        x = common_x(c1_x, c2_x)
        curve('twocurves', 'c1+c2', x, np.interp(x, c1_x, c1_y) + np.interp(x, c2_x, c2_y))
        curve('difference', '2-c2*c1', x, 2 - np.interp(x, c2_x, c2_y) * np.interp(x, c1_x, c1_y))
        for w, name in ((2, 'smooth'), (3, 'smooth3'), (57, 'smooth57'), (10 ** 9, 'smoothall')):
            expr = 'smooth_average(v)' if name == 'smooth' else 'smooth_average(v,%d)' % w
            # Sums of windows: rounding relative to the window's largest value.
            curve(name, expr, v_x, smooth_average(v_y, w), tol=2e-14 * np.nanmax(np.abs(v_y)))
        curve('smoothcomplex', 'smooth_average(i*1,20)', i_x, smooth_average(i_y, 20),
              tol=2e-14 * np.max(np.abs(i_y)))
        inside = np.interp(xs, v_x, v_y)
        inside[(xs < v_x[0]) | (xs > v_x[-1])] = np.nan
        # Between two samples around the NaN the interpolation is NaN as well.
        inside[np.abs(xs - 4.17e-4) < 1.5e-6] = np.nan
        values('interpolate', 'interpolate_linear(xs,v)', inside)
        outside = extrapolate(xs, v_x, v_y)
        outside[np.abs(xs - 4.17e-4) < 1.5e-6] = np.nan
        values('extrapolate', 'extrapolate_linear(xs,v)', outside)

        ac = read_values(os.path.join(NUTMEG, 'ac_ascii.raw.values'))
        f = ac['frequency'].real
        writer.named_case('acmagnitude', {'x': f, 'y': np.abs(ac['v(out)']) * 2 + 0j},
                          expr='abs(waveform(1,"v(out)"))*2', kind=25, complex=1,
                          file='ac_ascii.raw')
        writer.named_case('acratio', {'x': f, 'y': ac['v(out)'] / ac['v(in)']},
                          expr='waveform(1,"v(out)")/waveform(1,"v(in)")', kind=25, complex=1,
                          file='ac_ascii.raw')
        tran = read_values(os.path.join(NUTMEG, 'tran_ascii.raw.values'))
        t = tran['time']
        writer.named_case('tranpower', {'x': t, 'y': -tran['v(in)'] * tran['i(v1)']},
                          expr='-waveform(1,"v(in)")*waveform(1,"i(v1)")', kind=25, complex=0,
                          file='tran_ascii.raw')
        writer.named_case('transmooth', {'x': t, 'y': smooth_average(tran['v(out)'] * 1e3, 4)},
                          expr='smooth_average(waveform(1,"v(out)")*1e3,4)', kind=25,
                          complex=0, file='tran_ascii.raw',
                          tol=2e-14 * np.max(np.abs(tran['v(out)'] * 1e3)))
    writer.close()


def main():
    reference_folder.write_once(sys.argv[1], 'curve_expression', fill)


if __name__ == '__main__':
    main()
