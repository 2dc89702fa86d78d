"""The icon designs: each is drawn on a 16 x 16 canvas (y down) from simple geometry.

A design is a list of steps. The glyph of the icon font is the union of the "add" steps
less the "sub" and "gap" steps, taken in order; the coloured built-in image paints the
"add", "sub" and "img" steps in order, each in the colour its role has in the image's
palette ("sub" steps with no role erase to transparent). "gap" steps only separate
parts of the monochrome glyph; "img" steps only fill the coloured image.
"""

import math

from geometry import (arc, arc_points, arrow, arrow_head, circle, difference,
                      double_arrow, ellipse, gear, grow, intersection, line, mirror_x,
                      outline, polygon, rect, regular_polygon, ring, rotate, rrect,
                      sine_points, star, stroke, translate, union)


class Design:
    def __init__(self, steps, frame=None):
        self.steps = steps
        # Optional box (x0, y0, x1, y1) the glyph keeps even where it has no ink, so
        # that centring places the ink where the box puts it (a bar at the bottom).
        self.frame = frame


def add(shape, role="main"):
    return ("add", shape, role)


def sub(shape, role="knock"):
    return ("sub", shape, role)


def img(shape, role="paper"):
    return ("img", shape, role)


def gap(shape):
    return ("gap", shape, None)


def on_top(shape, role="main", margin=1.0):
    """Steps that put a shape over what is there, separated by a clear margin."""
    return [gap(grow(shape, margin)), img(grow(shape, margin * 0.5), "paper"),
            add(shape, role)]


DESIGNS = {}


def design(name):
    def register(fn):
        DESIGNS[name] = fn
        return fn
    return register


# ---- marks, arrows and triangles ---------------------------------------------------

@design("plus")
def _plus():
    return Design([add(union(rect(7, 2, 9, 14), rect(2, 7, 14, 9)))])


@design("minus")
def _minus():
    return Design([add(rect(2, 7, 14, 9))], frame=(2, 2, 14, 14))


@design("plus_plus")
def _plus_plus():
    p = union(rect(3, 4.5, 5, 11.5), rect(0.5, 7, 7.5, 9))
    return Design([add(union(p, translate(p, 8, 0)))])


@design("cross")
def _cross():
    return Design([add(union(line(3, 3, 13, 13, 2.4), line(13, 3, 3, 13, 2.4)))])


@design("check")
def _check():
    return Design([add(stroke([(1.5, 8.5), (6, 13), (14.5, 3.5)], 2.6, "butt", "miter"))])


@design("check_bold")
def _check_bold():
    return Design([add(stroke([(2.5, 7.5), (6.5, 11.5), (13.5, 3.5)], 3.2, "square",
                              "miter"))])


@design("check_box")
def _check_box():
    box = outline(rect(1.5, 1.5, 14.5, 14.5), 1.4)
    tick = stroke([(4.2, 8), (7, 10.8), (12, 5)], 2.0, "butt", "miter")
    return Design([img(rect(1.5, 1.5, 14.5, 14.5)), add(box), add(tick)])


def _arrow_up():
    return union(arrow_head(8, 1, 90, 7, 6.5), rect(6, 7, 10, 15))


@design("arrow_up")
def _d_arrow_up():
    return Design([add(_arrow_up())])


@design("arrow_down")
def _d_arrow_down():
    return Design([add(rotate(_arrow_up(), 180))])


@design("arrow_left")
def _d_arrow_left():
    return Design([add(rotate(_arrow_up(), 90))])


@design("arrow_right")
def _d_arrow_right():
    return Design([add(rotate(_arrow_up(), -90))])


@design("arrow_up_down")
def _arrow_up_down():
    return Design([add(double_arrow(8, 0.5, 8, 15.5, 2.2, 5, 4.5))])


@design("arrow_left_right")
def _arrow_left_right():
    return Design([add(double_arrow(0.5, 8, 15.5, 8, 2.2, 5, 4.5))])


@design("move")
def _move():
    return Design([add(union(double_arrow(0.5, 8, 15.5, 8, 1.6, 4, 3.2),
                             double_arrow(8, 0.5, 8, 15.5, 1.6, 4, 3.2)))])


def _triangle(direction):
    tri = polygon([(3, 5), (13, 5), (8, 11)])           # pointing down
    return rotate(tri, {"down": 0, "right": 90, "up": 180, "left": -90}[direction])


@design("triangle_down")
def _tri_down():
    return Design([add(_triangle("down"))])


@design("triangle_up")
def _tri_up():
    return Design([add(_triangle("up"))])


@design("triangle_left")
def _tri_left():
    return Design([add(_triangle("left"))])


@design("triangle_right")
def _tri_right():
    return Design([add(_triangle("right"))])


@design("dropdown")
def _dropdown():
    return Design([add(polygon([(4.5, 6.5), (11.5, 6.5), (8, 10)]))])


def _expander(points, filled):
    tri = polygon(points)
    if filled:
        return Design([add(tri)])
    return Design([img(tri), add(outline(tri, 1.3))])


@design("expander_right_filled")
def _exp_rf():
    return _expander([(5, 2.5), (11.5, 8), (5, 13.5)], True)


@design("expander_right_outline")
def _exp_ro():
    return _expander([(5, 2.5), (11.5, 8), (5, 13.5)], False)


@design("expander_down_filled")
def _exp_df():
    return _expander([(2.5, 5), (13.5, 5), (8, 11.5)], True)


@design("expander_down_outline")
def _exp_do():
    return _expander([(2.5, 5), (13.5, 5), (8, 11.5)], False)


@design("expander_corner_filled")
def _exp_cf():
    return _expander([(12.5, 3.5), (12.5, 12.5), (3.5, 12.5)], True)


@design("expander_corner_outline")
def _exp_co():
    return _expander([(12.5, 3.5), (12.5, 12.5), (3.5, 12.5)], False)


# ---- round signs -------------------------------------------------------------------

@design("info")
def _info():
    return Design([add(circle(8, 8, 7.5)),
                   sub(union(circle(8, 4.4, 1.35), rect(6.9, 6.6, 9.1, 12.6),
                             rect(5.9, 6.6, 9.1, 7.8), rect(5.9, 11.4, 10.1, 12.6)))])


@design("question")
def _question():
    hook = stroke(arc_points(8, 6, 2.6, 180, -60) + [(8, 9.8)], 2.1, "butt", "round")
    return Design([add(circle(8, 8, 7.5)), sub(union(hook, circle(8, 12.5, 1.25)))])


@design("attention")
def _attention():
    tri = grow(polygon([(8, 2), (14.6, 13.8), (1.4, 13.8)]), 1.0)
    mark = union(polygon([(6.9, 5.2), (9.1, 5.2), (8.6, 10.2), (7.4, 10.2)]),
                 circle(8, 12, 1.15))
    return Design([add(tri), sub(mark)])


@design("stop")
def _stop():
    return Design([add(regular_polygon(8, 8, 7.9, 8, 22.5)), sub(rect(3.2, 6.8, 12.8, 9.2))])


@design("stop_cancel")
def _stop_cancel():
    octagon = regular_polygon(8, 8, 7.9, 8, 22.5)
    return Design([img(octagon), add(outline(octagon, 1.6)),
                   add(intersection(line(3.2, 12.8, 12.8, 3.2, 2.0), octagon))])


@design("no_entry")
def _no_entry():
    return Design([img(circle(8, 8, 7.2)), add(ring(8, 8, 6.3, 2.2)),
                   add(intersection(line(3.3, 3.3, 12.7, 12.7, 2.2), circle(8, 8, 6.5)))])


@design("power")
def _power():
    return Design([add(arc(8, 9, 5.6, 60, -240, 2.1, "round")),
                   add(line(8, 1.3, 8, 8.2, 2.1, "round"))])


@design("play")
def _play():
    return Design([add(grow(polygon([(3.5, 2), (13.8, 8), (3.5, 14)]), 0.5))])


@design("execute")
def _execute():
    return Design([img(circle(8, 8, 7.2)), add(ring(8, 8, 6.6, 1.6)),
                   add(polygon([(6.2, 4.6), (11.8, 8), (6.2, 11.4)]), "accent")])


# ---- documents, folders and files --------------------------------------------------

def _page(x0=2.5, y0=0.8, x1=13.5, y1=15.2, fold=3.6):
    return polygon([(x0, y0), (x1 - fold, y0), (x1, y0 + fold), (x1, y1), (x0, y1)])


def _page_steps(x0=2.5, y0=0.8, x1=13.5, y1=15.2, fold=3.6, lines=True):
    page = _page(x0, y0, x1, y1, fold)
    corner = stroke([(x1 - fold, y0), (x1 - fold, y0 + fold), (x1, y0 + fold)], 1.3)
    steps = [img(page), add(outline(page, 1.3)), add(intersection(corner, page))]
    if lines:
        for y in (y0 + fold + 3.0, y0 + fold + 6.0):
            if y + 1 < y1 - 1.5:
                steps.append(add(rect(x0 + 2.4, y, x1 - 2.4, y + 1.2), "ink"))
    return steps


@design("document")
def _document():
    return Design(_page_steps())


@design("document_new")
def _document_new():
    steps = _page_steps(1.5, 0.8, 12, 15.2, 3.4, lines=False)
    steps.append(add(rect(4, 6.5, 9.5, 7.7), "ink"))
    plus = union(rect(11.1, 7.5, 12.9, 15.5), rect(8, 10.6, 16, 12.4))
    return Design(steps + on_top(plus, "accent", 1.0))


def _folder_closed():
    return polygon([(1, 2.5), (6, 2.5), (7.5, 4), (15, 4), (15, 14), (1, 14)])


@design("folder_closed")
def _d_folder_closed():
    body = _folder_closed()
    return Design([add(body), sub(rect(1, 5.6, 15, 6.6), "knock_dark")])


def _folder_open_steps(dy=0.0, top=2.5):
    back = translate(polygon([(1, top), (5.5, top), (7, top + 1.5), (13, top + 1.5),
                              (13, 14), (1, 14)]), 0, dy)
    front = translate(polygon([(3.6, 7.5), (15.6, 7.5), (13, 14), (1, 14)]), 0, dy)
    return [add(back, "dark"), gap(grow(front, 0.9)), add(front, "main")]


@design("folder_open")
def _d_folder_open():
    return Design(_folder_open_steps())


@design("file_open")
def _file_open():
    steps = _folder_open_steps(1.5, 5.5)
    up = arrow(11, 9.5, 11, 0.5, 2.0, 4.2, 3.4)
    return Design(steps + on_top(up, "accent", 0.9))


@design("save")
def _save():
    disk = polygon([(1, 1), (12.5, 1), (15, 3.5), (15, 15), (1, 15)])
    label = rect(3.5, 8.5, 12.5, 13.6)
    shutter = rect(4.5, 1, 11, 5.5)
    slot = rect(8.6, 2, 10, 4.5)
    return Design([add(disk), sub(label, "paper"), sub(shutter, "light"), add(slot),
                   add(rect(5, 10.2, 11, 11.2), "label_line")])


def _pencil(x0, y0, x1, y1, width):
    """A pencil from its tip (x0, y0) to its end (x1, y1)."""
    ang = math.degrees(math.atan2(-(y1 - y0), x1 - x0))
    length = math.hypot(x1 - x0, y1 - y0)
    tip_len = width * 1.1
    a = math.radians(ang)
    ux, uy = math.cos(a), -math.sin(a)
    bx, by = x0 + ux * tip_len, y0 + uy * tip_len
    body = line(bx, by, x1, y1, width)
    tip = polygon([(x0, y0), (bx - uy * width / 2, by + ux * width / 2),
                   (bx + uy * width / 2, by - ux * width / 2)])
    ex, ey = x0 + ux * (length - width * 0.9), y0 + uy * (length - width * 0.9)
    band = line(ex - ux * 0.35, ey - uy * 0.35, ex + ux * 0.35, ey + uy * 0.35, width + 0.2)
    return body, tip, band


@design("save_as")
def _save_as():
    disk = polygon([(0.5, 4), (9.5, 4), (12, 6.5), (12, 15.5), (0.5, 15.5)])
    label = rect(2.6, 10.6, 9.9, 13.9)
    shutter = rect(3.2, 4, 8.2, 7.6)
    body, tip, band = _pencil(8.5, 9.5, 15.5, 0.5, 3.0)
    pencil = union(body, tip)
    return Design([add(disk), sub(label, "paper"), sub(shutter, "light"),
                   gap(grow(pencil, 1.0)), img(grow(pencil, 0.5), "paper"),
                   add(body, "accent"), add(tip, "ink"), sub(band, "paper")])


@design("edit")
def _edit():
    body, tip, band = _pencil(1, 15, 14.5, 1.5, 3.8)
    point = intersection(tip, circle(1, 15, 1.8))
    return Design([add(body), add(tip, "wood"), add(point, "ink"), gap(band),
                   img(band, "paper")])


@design("trash")
def _trash():
    can = polygon([(3.2, 5), (12.8, 5), (11.8, 15.2), (4.2, 15.2)])
    slots = union(rect(5.9, 7, 7, 13.4), rect(9, 7, 10.1, 13.4))
    return Design([add(rect(1.5, 2.6, 14.5, 4.1)), add(outline(rect(5.8, 0.6, 10.2, 3), 1.2)),
                   add(can), sub(slots)])


@design("catalog")
def _catalog():
    book = rrect(2.5, 0.8, 14, 15.2, 1.0)
    return Design([add(book), sub(rect(4.6, 0.8, 5.6, 15.2), "knock"),
                   sub(rect(7.5, 3.5, 12, 6.5), "paper")])


def _tab_steps():
    page = rect(1, 5, 15, 15)
    active = polygon([(1, 5.6), (1.9, 1.2), (7.3, 1.2), (8.2, 5.6)])
    other = polygon([(8.8, 5.2), (9.6, 2.4), (13.6, 2.4), (14.4, 5.2)])
    return [img(page), add(outline(page, 1.3)), add(active), img(other),
            add(outline(other, 1.1))]


@design("tab")
def _tab():
    return Design(_tab_steps())


@design("tab_add")
def _tab_add():
    plus = union(rect(10.6, 7.5, 12.4, 15.5), rect(7.5, 10.6, 15.5, 12.4))
    return Design(_tab_steps() + on_top(plus, "accent", 1.0))


@design("tab_remove")
def _tab_remove():
    x = union(line(8.5, 8.5, 14.5, 14.5, 1.9), line(14.5, 8.5, 8.5, 14.5, 1.9))
    return Design(_tab_steps() + on_top(x, "accent", 1.0))


# ---- windows and layout ------------------------------------------------------------

def _window(x0, y0, x1, y1, bar=2.6, w=1.3):
    frame = rect(x0, y0, x1, y1)
    return frame, union(outline(frame, w), rect(x0, y0, x1, y0 + bar))


@design("maximize")
def _maximize():
    frame, win = _window(1, 1, 15, 15, 3.2, 1.4)
    return Design([img(frame), add(win)])


@design("minimize")
def _minimize():
    return Design([add(rect(2, 11.5, 14, 14))], frame=(2, 2, 14, 14))


@design("restore")
def _restore():
    back_frame, back = _window(5, 1, 15, 11, 2.6, 1.3)
    front_frame, front = _window(1, 5, 11, 15, 2.6, 1.3)
    return Design([img(back_frame), add(back), gap(grow(front_frame, 0.8)),
                   img(front_frame), add(front)])


@design("floating")
def _floating():
    back_frame, back = _window(1, 4, 13, 15.5, 2.6, 1.3)
    panel = rect(6, 0.5, 15.5, 8.5)
    return Design([img(back_frame), add(back), gap(grow(panel, 1.0)), add(panel, "accent"),
                   sub(rect(7.5, 3.3, 14, 7), "paper")])


@design("float")
def _float():
    frame, win = _window(1, 4, 12, 15, 2.6, 1.3)
    out = arrow(5.5, 10.5, 15.2, 0.8, 1.9, 4.6, 3.3)
    return Design([img(frame), add(win)] + on_top(out, "accent", 1.0))


@design("split_vertical")
def _split_vertical():
    frame = rect(1, 1.5, 15, 14.5)
    return Design([img(frame), add(outline(frame, 1.4)), add(rect(7.3, 1.5, 8.7, 14.5))])


@design("split_horizontal")
def _split_horizontal():
    frame = rect(1, 1.5, 15, 14.5)
    return Design([img(frame), add(outline(frame, 1.4)), add(rect(1, 7.3, 15, 8.7))])


@design("grid")
def _grid():
    frame = rect(0.8, 1.2, 15.2, 14.8)
    lines = union(rect(5.3, 1.2, 6.4, 14.8), rect(9.8, 1.2, 10.9, 14.8),
                  rect(0.8, 9.3, 15.2, 10.4))
    return Design([img(frame), add(outline(frame, 1.3)), add(rect(0.8, 1.2, 15.2, 5.2)),
                   add(lines)])


@design("menu")
def _menu():
    return Design([add(union(rect(1, 2.5, 15, 4.6), rect(1, 7, 15, 9.1),
                             rect(1, 11.5, 15, 13.6)))])


@design("tool_bar")
def _tool_bar():
    bar = rrect(0.5, 3.5, 15.5, 12.5, 1.2)
    return Design([img(bar), add(outline(bar, 1.2)),
                   add(union(rect(2.6, 5.8, 5.8, 10.2), rect(6.4, 5.8, 9.6, 10.2),
                             rect(10.2, 5.8, 13.4, 10.2)), "accent")])


@design("terminal")
def _terminal():
    frame = rrect(0.8, 1.5, 15.2, 14.5, 1.0)
    prompt = stroke([(3.6, 7), (6.4, 9.3), (3.6, 11.6)], 1.5, "butt", "miter")
    return Design([img(frame, "screen"), add(outline(frame, 1.3)),
                   add(rect(0.8, 1.5, 15.2, 4.3)), add(prompt, "prompt"),
                   add(rect(8, 10.9, 12.5, 12.2), "prompt")])


@design("legend")
def _legend():
    frame = rect(0.5, 1.5, 15.5, 14.5)
    rows = []
    for y in (5.8, 10.2):
        rows.append(add(rect(2.5, y - 1.0, 6.3, y + 1.0), "accent"))
        rows.append(add(rect(8, y - 0.6, 13.5, y + 0.6)))
    return Design([img(frame), add(outline(frame, 1.2))] + rows)


@design("browser")
def _browser():
    tree = union(rect(1, 1, 5.4, 5.4), rect(2.6, 5.4, 3.8, 13.6),
                 rect(2.6, 8, 7, 9.2), rect(2.6, 12.4, 7, 13.6))
    labels = union(rect(7, 2.6, 15, 3.8), rect(8.2, 7.2, 15, 10), rect(8.2, 11.6, 15, 14.4))
    return Design([add(tree), add(labels, "accent")])


# ---- tools and things --------------------------------------------------------------

def _magnifier(cx=6.3, cy=6.3, r=4.6, w=1.7, handle_w=3.0, end=15):
    glass = circle(cx, cy, r - w / 2)
    d = (r + w / 2 - 0.3) / math.sqrt(2)
    handle = line(cx + d, cy + d, end, end, handle_w, "round")
    return glass, union(ring(cx, cy, r, w), handle)


@design("find")
def _find():
    glass, lens = _magnifier()
    return Design([img(glass, "glass"), add(lens)])


@design("find_bold")
def _find_bold():
    glass, lens = _magnifier(6, 6, 4.5, 2.2, 3.4, 14.6)
    return Design([img(glass, "glass"), add(lens)])


def _zoom(content):
    glass, lens = _magnifier(6.6, 6.6, 5.6, 1.5, 2.8, 15.2)
    return Design([img(glass, "glass"), add(lens), add(content, "accent")])


@design("zoom_in")
def _zoom_in():
    return _zoom(union(rect(5.8, 3.6, 7.4, 9.6), rect(3.6, 5.8, 9.6, 7.4)))


@design("zoom_out")
def _zoom_out():
    return _zoom(rect(3.6, 5.8, 9.6, 7.4))


@design("zoom_next")
def _zoom_next():
    return _zoom(stroke([(5.4, 3.8), (8.2, 6.6), (5.4, 9.4)], 1.6, "butt", "miter"))


@design("zoom_prev")
def _zoom_prev():
    return _zoom(stroke([(7.8, 3.8), (5.0, 6.6), (7.8, 9.4)], 1.6, "butt", "miter"))


@design("zoom_x")
def _zoom_x():
    return _zoom(double_arrow(3.2, 6.6, 10, 6.6, 1.2, 2.4, 2.0))


@design("zoom_y")
def _zoom_y():
    return _zoom(double_arrow(6.6, 3.2, 6.6, 10, 1.2, 2.4, 2.0))


@design("unzoom")
def _unzoom():
    return _zoom(outline(rect(4.2, 4.2, 9, 9), 1.2))


@design("find_replace")
def _find_replace():
    glass, lens = _magnifier(5.6, 5.6, 4.2, 1.6, 2.4, 9.6)
    arrows = union(arrow(8.6, 11, 15.6, 11, 1.2, 2.6, 2.0), arrow(15.2, 14.6, 8.2, 14.6,
                                                                  1.2, 2.6, 2.0))
    return Design([img(glass, "glass"), add(lens), add(arrows, "accent")])


@design("gear")
def _gear():
    return Design([add(gear(8, 8, 7.6, 5.6, 8, 2.4))])


@design("wrench")
def _wrench():
    head = circle(11, 5, 4.2)
    jaw = rotate(rect(9.6, -1, 12.4, 5.2), -45, 11, 5)
    handle = line(11, 5, 2.2, 13.8, 3.0, "round")
    return Design([add(difference(union(head, handle), jaw))])


@design("sliders_horizontal")
def _sliders_h():
    steps = []
    for y, x in ((3, 10.5), (8, 5), (13, 12)):
        steps.append(add(rect(0.5, y - 0.6, 15.5, y + 0.6)))
    for y, x in ((3, 10.5), (8, 5), (13, 12)):
        steps += on_top(rect(x - 1.6, y - 2.2, x + 1.6, y + 2.2), "accent", 0.8)
    return Design(steps)


@design("sliders_vertical")
def _sliders_v():
    steps = []
    for x, y in ((3, 10.5), (8, 5), (13, 11.5)):
        steps.append(add(rect(x - 0.6, 0.5, x + 0.6, 15.5)))
    for x, y in ((3, 10.5), (8, 5), (13, 11.5)):
        steps += on_top(rect(x - 2.2, y - 1.6, x + 2.2, y + 1.6), "accent", 0.8)
    return Design(steps)


@design("ruler")
def _ruler():
    body = rect(0.5, 4, 15.5, 12)
    ticks = union(*[rect(x - 0.65, 4, x + 0.65, 4 + (4.6 if i % 2 == 0 else 2.8))
                    for i, x in enumerate((3.2, 5.9, 8.6, 11.3, 14))])
    return Design([add(body), sub(ticks, "ink")])


@design("calculator")
def _calculator():
    body = rrect(2.2, 0.5, 13.8, 15.5, 1.2)
    keys = union(*[rect(x, y, x + 2, y + 1.8) for x in (4.2, 7, 9.8)
                   for y in (7.4, 10, 12.6)])
    return Design([img(body), add(outline(body, 1.3)), add(rect(4.2, 2.5, 11.8, 5.5), "accent"),
                   add(keys)])


@design("highlighter")
def _highlighter():
    body = rotate(rect(5.6, 0.2, 10.4, 8.8), -45, 8, 8)
    tip = rotate(polygon([(6.6, 8.8), (9.4, 8.8), (9.4, 11.2), (6.6, 12.2)]), -45, 8, 8)
    return Design([add(translate(body, 1.2, -1.2)), add(translate(tip, 1.2, -1.2), "ink"),
                   add(rect(0.5, 13.6, 11.5, 15.5), "accent")])


@design("pin")
def _pin():
    return Design([add(union(rrect(5, 1, 11, 3.2, 0.6), rect(6.2, 3.2, 9.8, 8.2),
                             rrect(3, 8.2, 13, 10.2, 0.6))),
                   add(line(8, 10.2, 8, 15.5, 1.4), "ink")])


@design("funnel")
def _funnel():
    return Design([add(polygon([(0.8, 1.5), (15.2, 1.5), (9.6, 8), (9.6, 15), (6.4, 12.6),
                                (6.4, 8)]))])


@design("lightning")
def _lightning():
    return Design([add(polygon([(10, 0.5), (2.8, 9.2), (7.4, 9.2), (5.6, 15.5), (13.2, 6.6),
                                (8.6, 6.6), (11.4, 0.5)]))])


@design("star")
def _star():
    return Design([add(star(8, 8.6, 7.8, 3.3))])


@design("flag")
def _flag():
    return Design([add(rect(1.8, 1, 3.4, 15.5), "ink"),
                   add(polygon([(3.4, 1.5), (14.8, 1.5), (11.8, 5.2), (14.8, 9), (3.4, 9)]))])


@design("home")
def _home():
    house = polygon([(8, 1), (15.6, 8.4), (13.2, 8.4), (13.2, 15), (2.8, 15), (2.8, 8.4),
                     (0.4, 8.4)])
    return Design([add(house), sub(rect(6.4, 9.6, 9.6, 15), "paper")])


@design("key")
def _key():
    bow = ring(4.6, 8, 2.9, 1.8)
    blade = union(rect(7.4, 7.1, 15.5, 8.9), rect(11.8, 8.9, 13.2, 12), rect(14.1, 8.9, 15.5, 11))
    return Design([img(circle(4.6, 8, 2.2), "paper"), add(bow), add(blade)])


def _lock_body():
    return rrect(2, 7, 14, 15.5, 1.2)


def _keyhole():
    return union(circle(8, 10.3, 1.4), polygon([(7.3, 10.6), (8.7, 10.6), (9.1, 13.5), (6.9, 13.5)]))


@design("lock_closed")
def _lock_closed():
    shackle = stroke([(4.6, 7.2)] + arc_points(8, 4.6, 3.4, 180, 0) + [(11.4, 7.2)], 1.8)
    return Design([add(shackle, "ink"), add(_lock_body()), sub(_keyhole(), "ink")])


@design("lock_open")
def _lock_open():
    shackle = stroke([(11.4, 7.2)] + arc_points(8, 3.6, 3.4, 0, 180) + [(4.6, 4.8)], 1.8)
    return Design([add(shackle, "ink"), add(_lock_body()), sub(_keyhole(), "ink")])


@design("eye")
def _eye():
    def lens(hw, hh):
        big_r = (hw * hw + hh * hh) / (2 * hh)
        d = big_r - hh
        return intersection(circle(8, 8 + d, big_r), circle(8, 8 - d, big_r))
    outer = lens(7.7, 4.8)
    inner = lens(6.2, 3.5)
    return Design([add(outer, "ink"), sub(inner, "paper"), add(circle(8, 8, 2.7), "accent"),
                   add(circle(8, 8, 1.2), "ink")])


@design("bug")
def _bug():
    body = ellipse(8, 10, 3.9, 4.9)
    head = circle(8, 4.2, 2.2)
    legs = union(stroke([(4.5, 8), (1.5, 6.5)], 1.2), stroke([(4.2, 10.5), (0.8, 10.5)], 1.2),
                 stroke([(4.6, 13), (1.6, 15)], 1.2))
    legs = union(legs, mirror_x(legs))
    antennae = union(stroke([(7, 2.6), (5.2, 0.6)], 1.0), stroke([(9, 2.6), (10.8, 0.6)], 1.0))
    return Design([add(union(legs, antennae), "ink"), add(head, "ink"), gap(grow(head, 0.5)),
                   add(body), sub(rect(7.6, 6, 8.4, 15), "ink")])


@design("ghost")
def _ghost():
    top = circle(8, 7, 6)
    body = rect(2, 7, 14, 13.5)
    bumps = union(circle(4, 13.5, 2), circle(8, 13.5, 2), circle(12, 13.5, 2))
    shape = difference(union(top, body, bumps), union(circle(6, 15.5, 1.3), circle(10, 15.5, 1.3)))
    return Design([add(shape), sub(union(ellipse(5.8, 7, 1.2, 1.7), ellipse(10.2, 7, 1.2, 1.7)),
                                   "ink")])


@design("hand")
def _hand():
    palm = rrect(4.2, 7, 13.2, 15.5, 2.2)
    fingers = union(rrect(4.2, 3, 6.1, 9, 0.95), rrect(6.5, 1, 8.4, 9, 0.95),
                    rrect(8.8, 1.6, 10.7, 9, 0.95), rrect(11.1, 3.6, 13, 9, 0.95))
    thumb = rotate(rrect(0.6, 6.6, 2.6, 12.5, 1.0), 35, 3.2, 11.5)
    return Design([add(union(palm, fingers, translate(thumb, 0.9, 0.3)))])


@design("bell")
def _bell():
    dome = union(circle(8, 6.2, 4.6), polygon([(3.4, 6.2), (12.6, 6.2), (13.4, 11.5), (2.6, 11.5)]))
    rim = rrect(1, 11.2, 15, 13, 0.9)
    return Design([add(union(dome, rim, circle(8, 1.5, 1.2))), add(circle(8, 14.3, 1.5), "ink")])


@design("speech")
def _speech():
    bubble = union(rrect(0.8, 1.5, 15.2, 11, 2), polygon([(3.5, 10.5), (3.5, 15.2), (8.5, 10.5)]))
    return Design([add(bubble), sub(union(rect(3.4, 4.2, 12.6, 5.4), rect(3.4, 7, 10, 8.2)),
                                    "ink")])


@design("plug")
def _plug():
    plug = union(rrect(1.5, 4.6, 6.8, 11.4, 0.8), rect(6.8, 5.8, 9.2, 7.2), rect(6.8, 8.8, 9.2, 10.2),
                 rect(0, 7.3, 1.5, 8.7))
    socket = union(polygon([(10.2, 4), (13.2, 4), (14.6, 5.4), (14.6, 10.6), (13.2, 12), (10.2, 12)]),
                   rect(14.6, 7.3, 16, 8.7))
    return Design([add(plug), add(socket, "accent")])


@design("network")
def _network():
    links = union(rect(7.4, 4, 8.6, 8.6), rect(2.4, 7.6, 13.6, 8.8), rect(2.4, 7.6, 3.6, 11),
                  rect(12.4, 7.6, 13.6, 11))
    return Design([add(links, "ink"), add(rect(5, 0.5, 11, 4.6)), add(rect(0.3, 10.8, 5.7, 15)),
                   add(rect(10.3, 10.8, 15.7, 15))])


@design("queue")
def _queue():
    bars = union(rect(5.5, 2, 15.5, 4.6), rect(5.5, 6.7, 15.5, 9.3), rect(5.5, 11.4, 15.5, 14))
    return Design([add(bars), add(polygon([(0.5, 0.8), (4.2, 3.3), (0.5, 5.8)]), "accent")])


@design("crosshair")
def _crosshair():
    cross = union(rect(7, 0.3, 9, 5), rect(7, 11, 9, 15.7), rect(0.3, 7, 5, 9),
                  rect(11, 7, 15.7, 9))
    return Design([add(ring(8, 8, 5.2, 1.6)), add(cross), add(circle(8, 8, 1.2), "accent")])


def _arc_arrow(cx, cy, r, a0, a1, width, head_length, head_half_width):
    """A stroked arc from a0 to a1 (counter-clockwise for a1 > a0) with a head at a1."""
    turn = 1 if a1 > a0 else -1
    a = math.radians(a1)
    direction = a1 + 90 * turn
    d = math.radians(direction)
    tip_x = cx + r * math.cos(a) + math.cos(d) * head_length * 0.5
    tip_y = cy - r * math.sin(a) - math.sin(d) * head_length * 0.5
    return union(arc(cx, cy, r, a0, a1, width),
                 arrow_head(tip_x, tip_y, direction, head_length, head_half_width))


@design("refresh")
def _refresh():
    return Design([add(union(_arc_arrow(8, 8, 5.6, 60, 190, 1.8, 4.0, 3.2),
                             _arc_arrow(8, 8, 5.6, 240, 370, 1.8, 4.0, 3.2)))])


@design("exit")
def _exit():
    frame = stroke([(9.5, 4), (9.5, 1.2), (2, 1.2), (2, 14.8), (9.5, 14.8), (9.5, 12)], 1.6)
    return Design([add(frame), add(arrow(5.5, 8, 15.6, 8, 2.0, 4.4, 3.6), "accent")])


@design("escape")
def _escape():
    return Design([add(arc(7, 9, 5.6, 80, 370, 1.7)),
                   add(arrow(7, 9, 15.3, 0.7, 1.7, 4.4, 3.2), "accent")])


@design("input")
def _input():
    bracket = stroke([(9, 1.6), (14.4, 1.6), (14.4, 14.4), (9, 14.4)], 1.6, "butt", "miter")
    return Design([add(bracket), add(arrow(0.5, 8, 11.5, 8, 2.0, 4.4, 3.6), "accent")])


@design("output")
def _output():
    bracket = stroke([(7, 1.6), (1.6, 1.6), (1.6, 14.4), (7, 14.4)], 1.6, "butt", "miter")
    return Design([add(bracket), add(arrow(4.5, 8, 15.5, 8, 2.0, 4.4, 3.6), "accent")])


@design("output_configuration")
def _output_configuration():
    bracket = stroke([(6, 1.2), (1.4, 1.2), (1.4, 14.8), (4, 14.8)], 1.5, "butt", "miter")
    wheel = gear(11.2, 11.2, 4.6, 3.3, 7, 1.4)
    return Design([add(bracket), add(arrow(4, 4.8, 15.5, 4.8, 1.7, 3.8, 3.0), "accent")]
                  + on_top(wheel, "main", 0.9))


@design("undo")
def _undo():
    return Design([add(_arc_arrow(8.6, 9.6, 5.2, -60, 165, 2.0, 5.0, 3.8))])


@design("cursor")
def _cursor():
    wave = stroke(sine_points(0.5, 15.5, 8.5, 4.0, 1.0, 0), 1.2, "butt", "round")
    marker = union(rect(9.4, 2.5, 10.6, 13.5), polygon([(6.8, 0.3), (13.2, 0.3), (10, 3.3)]),
                   polygon([(6.8, 15.7), (13.2, 15.7), (10, 12.7)]))
    return Design([add(wave)] + on_top(marker, "accent", 0.7))


@design("schematic")
def _schematic():
    zig = stroke([(0.3, 8), (3, 8), (4.2, 4.6), (6.4, 11.4), (8.6, 4.6), (10.8, 11.4), (12.2, 8),
                  (15.7, 8)], 1.5, "butt", "miter")
    return Design([add(zig)])


@design("average")
def _average():
    noise = stroke([(0.5, 11.5), (4, 2.5), (8, 13.5), (12, 2.5), (15.5, 11.5)], 1.8, "butt",
                   "round")
    mean = rect(0.3, 6.9, 15.7, 9.3)
    return Design([add(noise, "ink"), gap(grow(mean, 0.9)), add(mean, "accent")])


@design("ramp_up")
def _ramp_up():
    ramp = stroke([(0.5, 14.2), (5.5, 14.2), (11, 4.2), (15.5, 4.2)], 1.8, "butt", "miter")
    return Design([add(ramp), add(arrow(2.6, 11.2, 2.6, 1.0, 1.6, 3.6, 2.6))])


@design("ramp_down")
def _ramp_down():
    ramp = stroke([(0.5, 4.2), (5, 4.2), (10.5, 14.2), (15.5, 14.2)], 1.8, "butt", "miter")
    return Design([add(ramp), add(arrow(13.4, 1.2, 13.4, 11.4, 1.6, 3.6, 2.6))])


@design("bar_graph")
def _bar_graph():
    return Design([add(rect(0.5, 14.2, 15.5, 15.5), "ink"),
                   add(union(rect(1.5, 8.5, 4.8, 14.2), rect(6.3, 3.5, 9.6, 14.2),
                             rect(11.1, 0.5, 14.4, 14.2)))])


def _axes():
    return stroke([(1.4, 0.5), (1.4, 14.6), (15.5, 14.6)], 1.4, "butt", "miter")


@design("viewer")
def _viewer():
    curve1 = stroke(sine_points(2.5, 15.5, 7.0, 4.4, 1.25, 0), 1.3, "butt", "round")
    curve2 = stroke([(2.5, 12.4), (6, 11), (9.5, 8.6), (13, 9.8), (15.5, 6.8)], 1.3, "butt", "round")
    return Design([add(_axes(), "ink"), add(curve2, "accent2"), add(curve1, "accent")])


@design("plot_new")
def _plot_new():
    curve = stroke(sine_points(2.5, 13, 8.5, 4.0, 1.0, 0), 1.3, "butt", "round")
    plus = union(rect(11.6, 0.2, 13.4, 7.2), rect(9, 2.8, 16, 4.6))
    return Design([add(_axes(), "ink"), add(curve, "accent")] + on_top(plus, "accent2", 0.9))


@design("plot_new_bold")
def _plot_new_bold():
    axes = stroke([(1.5, 0.5), (1.5, 14.5), (15.5, 14.5)], 1.8, "butt", "miter")
    curve = stroke([(3.2, 12), (6, 5.5), (8.5, 11), (11, 8)], 1.7, "butt", "round")
    plus = union(rect(11.4, 0.2, 13.6, 8.2), rect(8.5, 3.1, 16, 5.3))
    return Design([add(axes, "ink"), add(curve, "accent")] + on_top(plus, "accent2", 0.9))


# ---- the program's own big images and the drag-and-drop images -----------------------

def _screen():
    return rrect(0.5, 1, 15.5, 12.2, 1.2)


def _screen_steps():
    screen = _screen()
    stand = union(rect(7, 12.2, 9, 13.8), rrect(3.8, 13.8, 12.2, 15.3, 0.5))
    return [img(screen, "screen"), add(outline(screen, 1.3)), add(stand)]


def _logo(content):
    return Design(_screen_steps() + [add(content, "accent")])


@design("logo_sine")
def _logo_sine():
    return _logo(stroke(sine_points(2.2, 13.8, 6.6, 2.9, 1.5, 0), 1.2, "butt", "round"))


@design("logo_square")
def _logo_square():
    return _logo(stroke([(2.2, 9.2), (4.6, 9.2), (4.6, 4), (8, 4), (8, 9.2), (11.4, 9.2),
                         (11.4, 4), (13.8, 4)], 1.2, "butt", "miter"))


@design("logo_triangle")
def _logo_triangle():
    return _logo(stroke([(2.2, 9.2), (5, 4), (8, 9.2), (11, 4), (13.8, 9.2)], 1.2, "butt",
                        "miter"))


@design("logo_spectrum")
def _logo_spectrum():
    bars = union(*[rect(x, 9.6 - h, x + 1.4, 9.6) for x, h in
                   ((2.6, 2), (4.6, 5.5), (6.6, 3.5), (8.6, 6), (10.6, 2.8), (12.4, 1.6))])
    return _logo(bars)


@design("logo_bus")
def _logo_bus():
    hexes = union(*[polygon([(x, 6.6), (x + 0.9, 4.2), (x + 4.1, 4.2), (x + 5, 6.6),
                             (x + 4.1, 9), (x + 0.9, 9)]) for x in (2.3, 8.4)])
    inner = union(*[polygon([(x + 1.3, 6.6), (x + 1.8, 5.4), (x + 3.2, 5.4), (x + 3.7, 6.6),
                             (x + 3.2, 7.8), (x + 1.8, 7.8)]) for x in (2.3, 8.4)])
    return _logo(difference(hexes, inner))


def _card():
    return rrect(0.8, 2, 15.2, 14, 1.4)


def _card_steps():
    card = _card()
    return [img(card), add(outline(card, 1.3))]


@design("drag_curve")
def _drag_curve():
    wave = stroke(sine_points(2.6, 13.4, 8, 3.2, 1.0, 0), 1.3, "butt", "round")
    return Design(_card_steps() + [add(wave, "accent")])


@design("drag_schematic")
def _drag_schematic():
    zig = stroke([(2.4, 8), (4, 8), (5, 5.2), (6.8, 10.8), (8.6, 5.2), (10.4, 10.8), (11.4, 8),
                  (13.6, 8)], 1.3, "butt", "miter")
    return Design(_card_steps() + [add(zig, "accent")])


@design("drag_mask")
def _drag_mask():
    return Design([add(grow(_card(), 0.6))])


@design("drag_copy")
def _drag_copy():
    back = translate(_screen(), 0, 0)
    zig = stroke([(2.4, 6.6), (3.8, 6.6), (4.8, 4), (6.6, 9.2), (8.4, 4), (9.4, 6.6), (10.6, 6.6)],
                 1.2, "butt", "miter")
    plus = union(rect(11.6, 7.4, 13.4, 15.4), rect(8.5, 10.5, 16, 12.3))
    return Design([img(back, "screen"), add(outline(back, 1.3)), add(zig, "accent")]
                  + on_top(plus, "accent2", 0.9))


@design("drag_screen_mask")
def _drag_screen_mask():
    return Design([add(grow(rrect(0.5, 0.5, 15.5, 15.5, 1.2), 0.2))])
