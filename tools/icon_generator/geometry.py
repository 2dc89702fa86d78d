"""Plane geometry for the icon designs: shapes are lists of closed polygons in design
units (a 16 x 16 canvas, y pointing down), combined with polygon boolean operations.

Every shape is returned as a list of integer paths in clipper units (SCALE per design
unit), already united, so that shapes can be combined freely.
"""

import math

import pyclipper

SCALE = 1024          # clipper units per design unit
ARC_TOLERANCE = 12    # clipper units; round joins and caps stay within this of a true arc


def _to_clipper(points):
    return [(int(round(x * SCALE)), int(round(y * SCALE))) for x, y in points]


def _boolean(operation, subject, clip):
    pc = pyclipper.Pyclipper()
    if subject:
        pc.AddPaths(subject, pyclipper.PT_SUBJECT, True)
    if clip:
        pc.AddPaths(clip, pyclipper.PT_CLIP, True)
    if not subject and operation != pyclipper.CT_UNION:
        return []
    if not subject:
        pc.AddPaths(clip, pyclipper.PT_SUBJECT, True)
        clip = []
    return pc.Execute(operation, pyclipper.PFT_NONZERO, pyclipper.PFT_NONZERO)


def union(*shapes):
    paths = [p for s in shapes for p in s]
    if not paths:
        return []
    return _boolean(pyclipper.CT_UNION, paths, [])


def difference(a, b):
    if not a:
        return []
    if not b:
        return a
    return _boolean(pyclipper.CT_DIFFERENCE, a, b)


def intersection(a, b):
    if not a or not b:
        return []
    return _boolean(pyclipper.CT_INTERSECTION, a, b)


def polygon(points):
    """A filled polygon through the given points (either orientation)."""
    path = _to_clipper(points)
    if pyclipper.Orientation(path) is False:
        path = path[::-1]
    return union([path])


def rect(x0, y0, x1, y1):
    return polygon([(x0, y0), (x1, y0), (x1, y1), (x0, y1)])


def _arc_points(cx, cy, rx, ry, a0, a1, segments=None):
    """Points on an elliptic arc; angles in degrees, 0 = +x, 90 = up (screen y decreases)."""
    if segments is None:
        length = abs(a1 - a0) / 360.0 * 2 * math.pi * max(rx, ry)
        segments = max(4, int(math.ceil(length * 6)))
    points = []
    for i in range(segments + 1):
        a = math.radians(a0 + (a1 - a0) * i / segments)
        points.append((cx + rx * math.cos(a), cy - ry * math.sin(a)))
    return points


def circle(cx, cy, r):
    return polygon(_arc_points(cx, cy, r, r, 0, 360)[:-1])


def ellipse(cx, cy, rx, ry):
    return polygon(_arc_points(cx, cy, rx, ry, 0, 360)[:-1])


def rrect(x0, y0, x1, y1, r):
    """Rectangle with rounded corners of radius r."""
    r = min(r, (x1 - x0) / 2, (y1 - y0) / 2)
    pts = []
    pts += _arc_points(x1 - r, y0 + r, r, r, 0, 90, 6)
    pts += _arc_points(x0 + r, y0 + r, r, r, 90, 180, 6)
    pts += _arc_points(x0 + r, y1 - r, r, r, 180, 270, 6)
    pts += _arc_points(x1 - r, y1 - r, r, r, 270, 360, 6)
    return polygon(pts)


def _offset(paths, delta, join, end):
    po = pyclipper.PyclipperOffset(2.0, ARC_TOLERANCE)
    po.AddPaths(paths, join, end)
    return union(po.Execute(delta * SCALE))


def stroke(points, width, cap="butt", join="miter", closed=False):
    """The outline of a line through the points, width design units wide."""
    path = _to_clipper(points)
    joins = {"miter": pyclipper.JT_MITER, "round": pyclipper.JT_ROUND,
             "square": pyclipper.JT_SQUARE}
    if closed:
        end = pyclipper.ET_CLOSEDLINE
    else:
        end = {"butt": pyclipper.ET_OPENBUTT, "round": pyclipper.ET_OPENROUND,
               "square": pyclipper.ET_OPENSQUARE}[cap]
    return _offset([path], width / 2.0, joins[join], end)


def line(x0, y0, x1, y1, width, cap="butt"):
    return stroke([(x0, y0), (x1, y1)], width, cap)


def arc(cx, cy, r, a0, a1, width, cap="butt"):
    """A stroked circular arc from angle a0 to a1 (degrees, counter-clockwise on screen)."""
    return stroke(_arc_points(cx, cy, r, r, a0, a1), width, cap, "round")


def arc_points(cx, cy, r, a0, a1):
    return _arc_points(cx, cy, r, r, a0, a1)


def ring(cx, cy, r, width):
    """A circle outline of radius r (centre of the stroke) and the given width."""
    return difference(circle(cx, cy, r + width / 2.0), circle(cx, cy, r - width / 2.0))


def outline(shape, width):
    """A band of the given width along the inside of a shape's border."""
    return difference(shape, grow(shape, -width))


def grow(shape, delta, join="round"):
    """The shape grown (delta > 0) or shrunk (delta < 0) by delta design units."""
    if not shape:
        return []
    joins = {"miter": pyclipper.JT_MITER, "round": pyclipper.JT_ROUND}
    return _offset(shape, delta, joins[join], pyclipper.ET_CLOSEDPOLYGON)


def transform(shape, fn):
    """Every point moved by fn(x, y); a mirroring transform keeps holes as holes."""
    out = [_to_clipper([fn(x / SCALE, y / SCALE) for x, y in path]) for path in shape]
    if not out:
        return []
    before = sum(pyclipper.Area(p) for p in shape)
    after = sum(pyclipper.Area(p) for p in out)
    if (before > 0) != (after > 0):
        out = [p[::-1] for p in out]
    return union(out)


def translate(shape, dx, dy):
    return [[(x + int(round(dx * SCALE)), y + int(round(dy * SCALE))) for x, y in p]
            for p in shape]


def rotate(shape, degrees, cx=8.0, cy=8.0):
    """Rotated counter-clockwise on screen around (cx, cy)."""
    a = math.radians(degrees)
    c, s = math.cos(a), math.sin(a)

    def fn(x, y):
        dx, dy = x - cx, y - cy
        return (cx + dx * c + dy * s, cy - dx * s + dy * c)
    return transform(shape, fn)


def scale(shape, factor, cx=8.0, cy=8.0):
    return transform(shape, lambda x, y: (cx + (x - cx) * factor, cy + (y - cy) * factor))


def mirror_x(shape, cx=8.0):
    return transform(shape, lambda x, y: (2 * cx - x, y))


def mirror_y(shape, cy=8.0):
    return transform(shape, lambda x, y: (x, 2 * cy - y))


def bounds(shape):
    """(x0, y0, x1, y1) in design units; None for an empty shape."""
    xs = [x for p in shape for x, _ in p]
    ys = [y for p in shape for _, y in p]
    if not xs:
        return None
    return (min(xs) / SCALE, min(ys) / SCALE, max(xs) / SCALE, max(ys) / SCALE)


def regular_polygon(cx, cy, r, n, start_deg=90):
    return polygon([(cx + r * math.cos(math.radians(start_deg + 360.0 * i / n)),
                     cy - r * math.sin(math.radians(start_deg + 360.0 * i / n)))
                    for i in range(n)])


def star(cx, cy, r_out, r_in, n=5):
    pts = []
    for i in range(2 * n):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(90 + 180.0 * i / n)
        pts.append((cx + r * math.cos(a), cy - r * math.sin(a)))
    return polygon(pts)


def gear(cx, cy, r_out, r_in, teeth, hole):
    """A toothed wheel with a round hole."""
    pts = []
    step = 360.0 / teeth
    for i in range(teeth):
        a = 90 + i * step
        for da, r in ((-0.30, r_in), (-0.17, r_out), (0.17, r_out), (0.30, r_in)):
            ang = math.radians(a + da * step)
            pts.append((cx + r * math.cos(ang), cy - r * math.sin(ang)))
    wheel = polygon(pts)
    return difference(wheel, circle(cx, cy, hole)) if hole > 0 else wheel


def arrow_head(tip_x, tip_y, direction_deg, length, half_width):
    """A filled triangle whose tip is at (tip_x, tip_y), pointing along direction_deg."""
    a = math.radians(direction_deg)
    dx, dy = math.cos(a), -math.sin(a)
    bx, by = tip_x - dx * length, tip_y - dy * length
    nx, ny = -dy, dx
    return polygon([(tip_x, tip_y), (bx + nx * half_width, by + ny * half_width),
                    (bx - nx * half_width, by - ny * half_width)])


def arrow(x0, y0, x1, y1, width, head_length, head_half_width):
    """A straight arrow from (x0, y0) to the tip (x1, y1)."""
    ang = math.degrees(math.atan2(-(y1 - y0), x1 - x0))
    a = math.radians(ang)
    sx, sy = x1 - math.cos(a) * head_length * 0.9, y1 + math.sin(a) * head_length * 0.9
    return union(line(x0, y0, sx, sy, width), arrow_head(x1, y1, ang, head_length,
                                                         head_half_width))


def double_arrow(x0, y0, x1, y1, width, head_length, head_half_width):
    ang = math.degrees(math.atan2(-(y1 - y0), x1 - x0))
    a = math.radians(ang)
    hx, hy = math.cos(a) * head_length * 0.9, -math.sin(a) * head_length * 0.9
    return union(line(x0 + hx, y0 + hy, x1 - hx, y1 - hy, width),
                 arrow_head(x1, y1, ang, head_length, head_half_width),
                 arrow_head(x0, y0, ang + 180, head_length, head_half_width))


def sine_points(x0, x1, y_mid, amplitude, periods, phase_deg=0.0, steps=48):
    pts = []
    for i in range(steps + 1):
        t = i / steps
        x = x0 + (x1 - x0) * t
        y = y_mid - amplitude * math.sin(math.radians(phase_deg) + 2 * math.pi * periods * t)
        pts.append((x, y))
    return pts
