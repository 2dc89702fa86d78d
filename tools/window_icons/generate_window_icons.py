#!/usr/bin/env python3
"""Draws the window icons of the program (64 x 64 and 32 x 32 pixels) and writes them as
XPM data into src/gui/widgets/base_widget/gtk/core/qv_window_icons.cpp.

Each icon is drawn from simple shapes on a 4 x 4 sub-pixel grid; a pixel takes the colour
that covers most of its sub-pixels, so the palette stays small and the edges stay crisp.
Run it after changing a design and commit the regenerated source; the build never runs it.
"""

import math
import os
import sys

SUB = 4  # sub-pixels per pixel and direction

# Palette: name -> (red, green, blue); None is transparent.
COLOURS = {
    "none": None,
    "case": (0x2E, 0x3F, 0x5C),
    "case_edge": (0x1A, 0x25, 0x38),
    "panel": (0x4F, 0x66, 0x8C),
    "screen": (0x10, 0x18, 0x10),
    "trace": (0x5C, 0xF0, 0x6A),
    "grid": (0x2A, 0x44, 0x2C),
    "knob": (0xD8, 0xDC, 0xE2),
    "knob_mark": (0x30, 0x30, 0x30),
    "red": (0xD8, 0x30, 0x28),
    "black": (0x18, 0x18, 0x18),
    "paper": (0xFA, 0xFA, 0xF5),
    "paper_edge": (0x70, 0x70, 0x70),
    "fold": (0xC8, 0xC8, 0xC0),
    "line_blue": (0x2A, 0x5D, 0xB0),
    "line_green": (0x2E, 0x8B, 0x3E),
    "line_grey": (0x80, 0x80, 0x80),
    "line_red": (0xB8, 0x32, 0x2A),
}


def rounded_rect(x0, y0, x1, y1, r):
    def inside(x, y):
        if not (x0 <= x <= x1 and y0 <= y <= y1):
            return False
        cx = min(max(x, x0 + r), x1 - r)
        cy = min(max(y, y0 + r), y1 - r)
        return (x - cx) ** 2 + (y - cy) ** 2 <= r * r
    return inside


def rect(x0, y0, x1, y1):
    return lambda x, y: x0 <= x <= x1 and y0 <= y <= y1


def circle(cx, cy, r):
    return lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def ring(cx, cy, r0, r1):
    return lambda x, y: r0 * r0 <= (x - cx) ** 2 + (y - cy) ** 2 <= r1 * r1


def thick_polyline(points, width):
    half = width / 2.0

    def near(x, y):
        for (ax, ay), (bx, by) in zip(points, points[1:]):
            dx, dy = bx - ax, by - ay
            length2 = dx * dx + dy * dy
            t = 0.0 if length2 == 0 else max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / length2))
            px, py = ax + t * dx, ay + t * dy
            if (x - px) ** 2 + (y - py) ** 2 <= half * half:
                return True
        return False
    return near


def polygon(points):
    def inside(x, y):
        result = False
        j = len(points) - 1
        for i in range(len(points)):
            xi, yi = points[i]
            xj, yj = points[j]
            if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
                result = not result
            j = i
        return result
    return inside


def application_icon():
    """A laboratory supply: a case with a display showing a waveform, two knobs and two
    output terminals. Coordinates in a unit square."""
    wave = [(0.18 + 0.64 * i / 40.0,
             0.36 - 0.11 * math.sin(2 * math.pi * 1.5 * i / 40.0)) for i in range(41)]
    return [
        ("case_edge", rounded_rect(0.03, 0.08, 0.97, 0.92, 0.08)),
        ("case", rounded_rect(0.06, 0.11, 0.94, 0.89, 0.06)),
        ("panel", rounded_rect(0.10, 0.15, 0.90, 0.85, 0.04)),
        ("screen", rect(0.14, 0.19, 0.86, 0.53)),
        ("grid", rect(0.14, 0.355, 0.86, 0.365)),
        ("grid", rect(0.495, 0.19, 0.505, 0.53)),
        ("trace", thick_polyline(wave, 0.05)),
        ("knob_mark", circle(0.27, 0.70, 0.105)),
        ("knob", circle(0.27, 0.70, 0.09)),
        ("knob_mark", thick_polyline([(0.27, 0.70), (0.27, 0.625)], 0.035)),
        ("knob_mark", circle(0.50, 0.70, 0.105)),
        ("knob", circle(0.50, 0.70, 0.09)),
        ("knob_mark", thick_polyline([(0.50, 0.70), (0.56, 0.65)], 0.035)),
        ("case_edge", circle(0.71, 0.70, 0.075)),
        ("red", circle(0.71, 0.70, 0.06)),
        ("case_edge", circle(0.83, 0.70, 0.075)),
        ("black", circle(0.83, 0.70, 0.06)),
    ]


def editor_icon():
    """A text page with a folded corner and coloured lines of source text."""
    page = [(0.16, 0.05), (0.66, 0.05), (0.86, 0.25), (0.86, 0.95), (0.16, 0.95)]
    inner = [(0.19, 0.08), (0.645, 0.08), (0.83, 0.265), (0.83, 0.92), (0.19, 0.92)]
    shapes = [
        ("paper_edge", polygon(page)),
        ("paper", polygon(inner)),
        ("paper_edge", polygon([(0.64, 0.05), (0.64, 0.27), (0.86, 0.27), (0.86, 0.25),
                                (0.66, 0.05)])),
        ("fold", polygon([(0.665, 0.09), (0.665, 0.245), (0.82, 0.245)])),
    ]
    lines = [
        (0.24, 0.56, 0.17, "line_blue"),
        (0.30, 0.74, 0.29, "line_grey"),
        (0.30, 0.62, 0.41, "line_green"),
        (0.24, 0.74, 0.53, "line_blue"),
        (0.30, 0.70, 0.65, "line_red"),
        (0.30, 0.58, 0.77, "line_grey"),
    ]
    for x0, x1, y, colour in lines:
        shapes.append((colour, rect(x0, y - 0.03, x1, y + 0.03)))
    return shapes


def render(shapes, size):
    pixels = []
    for py in range(size):
        row = []
        for px in range(size):
            votes = {}
            for sy in range(SUB):
                for sx in range(SUB):
                    x = (px + (sx + 0.5) / SUB) / size
                    y = (py + (sy + 0.5) / SUB) / size
                    name = "none"
                    for colour, inside in shapes:
                        if inside(x, y):
                            name = colour
                    votes[name] = votes.get(name, 0) + 1
            row.append(max(sorted(votes), key=lambda n: votes[n]))
        pixels.append(row)
    return pixels


SYMBOLS = " .+@#$%&*=-;>,')!~{]^/(_:<[}|1234567890abcdefghijklmnopqrstuvwxyz"


def to_xpm(name, pixels):
    used = sorted({p for row in pixels for p in row}, key=lambda n: (n != "none", n))
    symbol = {n: SYMBOLS[i] for i, n in enumerate(used)}
    size = len(pixels)
    lines = ['"%d %d %d 1",' % (size, size, len(used))]
    for n in used:
        rgb = COLOURS[n]
        value = "None" if rgb is None else "#%02X%02X%02X" % rgb
        lines.append('"%s c %s",' % (symbol[n], value))
    for row in pixels:
        lines.append('"%s",' % "".join(symbol[p] for p in row))
    lines[-1] = lines[-1].rstrip(",")
    body = "\n".join("    " + line for line in lines)
    return "const char* const %s[] = {\n%s\n};\n" % (name, body)


def main():
    root = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    target = os.path.join(root, "src", "gui", "widgets", "base_widget", "gtk", "core", "qv_window_icons.cpp")
    parts = [
        "// The program's window icons as XPM data. Generated by\n"
        "// tools/window_icons/generate_window_icons.py; do not edit by hand.\n"
        '#include "gui/widgets/base_widget/gtk/core/qv_window_icons.h"\n\n'
        "namespace qvWindowIcons\n{\n\n"
    ]
    for name, design, size in [("applicationIcon64", application_icon, 64),
                               ("applicationIcon32", application_icon, 32),
                               ("editorIcon64", editor_icon, 64),
                               ("editorIcon32", editor_icon, 32)]:
        parts.append(to_xpm(name, render(design(), size)))
        parts.append("\n")
    parts.append("}  // namespace qvWindowIcons\n")
    with open(target, "w") as out:
        out.write("".join(parts))
    print("wrote", target)
    return 0


if __name__ == "__main__":
    sys.exit(main())
