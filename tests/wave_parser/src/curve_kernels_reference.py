#!/usr/bin/python3
"""Reference values for the curve kernel tests, from NumPy.

Writes random curves (fixed seeds; rising and falling x; some with missing samples, NaN)
and what the kernels must give for them: trapezoid integrals (numpy.trapz), the area
between curve and zero (written out below), interpolated values (numpy.interp), the
nearest crossing of a level (sign changes, and samples on the level) and the nearest
point of the polyline (point-to-segment distance written out below). One case per line:

  integral TYPE DIR N x... y... TRAPZ AREA
  interp TYPE DIR N x... y... Q q... expected...      (nan: no value)
  crossing DIR N x... y... LEVEL K (reference distance crossing)...   (1e300 nan: none)
  distance DIR N x... y... YSCALE K (px py distance closestX closestY)...

The point of a distance case is in data units; distance and nearest point are plotted
(y times YSCALE).

TYPE is d (double y) or f (float y: the values are exact floats); DIR is up or down.
Usage: curve_kernels_reference.py OUTPUT
"""
import sys

import numpy as np

trapezoid = getattr(np, "trapezoid", None) or np.trapz
NONE = 1e300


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
    best, where = NONE, float("nan")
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
    best = (NONE, float("nan"), float("nan"))
    for i in range(len(x)):
        if not np.isnan(v[i]):
            candidate = (np.hypot(px - x[i], py - v[i]), x[i], v[i])
            best = min(best, candidate, key=lambda c: c[0])
        if i + 1 < len(x) and not np.isnan(v[i]) and not np.isnan(v[i + 1]):
            candidate = point_to_segment(px, py, x[i], v[i], x[i + 1], v[i + 1])
            best = min(best, candidate, key=lambda c: c[0])
    return best


def main():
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
    with open(sys.argv[1], "w") as out:
        out.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
