"""Station labels of a drawing, read with ezdxf: each beside its own tick, none crossed
by another line, none over another text.

    station_labels_check.py plan DRAWING.dxf LAYER WHOLE_STATIONS.txt
    station_labels_check.py alignment DRAWING.dxf LAYER

plan: the plan strips of plan-and-profile sheets. A whole station has a tick twice
the station text height long on LAYER, and its number (a text of digits, or a station
equation "185 = 190") on the line of that tick, past its end or across the road. Per
sheet (a format block with a "$FOLHA" attribute), the whole stations' ticks and the
numbers are counted and paired; a tick without its number, a number without its
tick, a number crossed by any line or lying over any text, and a station of
WHOLE_STATIONS.txt (one label a line) on no sheet are faults.

alignment: the alignment's stationing. Every text on LAYER follows its tick (the
two-vertex polyline written just before it) and lies on that tick's line; it is
crossed by no line but its own tick (the alignment, the PIHs' tangent lines, the
other stations' ticks), lies over no other text, and reads from the bottom or the
right of the sheet (a rotation from -90 to 90 degrees).

Each fault one line; the last line "ok ..." or "faults N"; exit code 1 on faults.
"""

import logging
import math
import os
import re
import sys

import ezdxf

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from sheet_layout_check import Grid, Measure, Sheet, apart, crosses, describe, drawn_segments, is_format  # noqa: E402

NUMBER = re.compile(r'\d+( = \d+)?')
MAX_LINES = 60


def segment_box(a, b):
    return (min(a[0], b[0]), min(a[1], b[1]), max(a[0], b[0]), max(a[1], b[1]))


def box_of(corners):
    xs, ys = [c[0] for c in corners], [c[1] for c in corners]
    return (min(xs), min(ys), max(xs), max(ys))


def meets(b, c, tol):
    return min(b[2], c[2]) - max(b[0], c[0]) > tol and min(b[3], c[3]) - max(b[1], c[1]) > tol


def rough_box(entity, doc):
    """A box sure to hold what a text or a polyline draws, found without measuring a
    font or following an arc; None for other kinds."""
    if entity.dxftype() == 'TEXT':
        p, reach = entity.dxf.insert, (len(entity.dxf.text) + 1) * entity.dxf.height
        return (p.x - reach, p.y - reach, p.x + reach, p.y + reach)
    if entity.dxftype() != 'LWPOLYLINE' or tuple(entity.dxf.extrusion) != (0, 0, 1):
        return None
    points = entity.get_points('xyb')
    if not points:
        return None
    xs, ys = [p[0] for p in points], [p[1] for p in points]
    # An arc leaves its chord by at most |bulge| times half the chord.
    bow = max((abs(a[2]) * math.hypot(b[0] - a[0], b[1] - a[1]) / 2 for a, b in zip(points, points[1:])), default=0)
    return (min(xs) - bow, min(ys) - bow, max(xs) + bow, max(ys) + bow)


class Room:
    """The lines and texts of the drawing (but the format blocks) that come near the
    texts to check, filed by squares."""

    def __init__(self, entities, doc, measure, cell, chord, checked):
        self.grid, self.cell, self.measure = {}, Grid(cell), measure
        wanted = set()
        for text in checked:
            p, reach = text.dxf.insert, (len(text.dxf.text) + 1) * text.dxf.height
            wanted.update(self.cell.keys((p.x - reach, p.y - reach, p.x + reach, p.y + reach)))
        for e in entities:
            rough = rough_box(e, doc)
            if rough is not None and not any(k in wanted for k in self.cell.keys(rough)):
                continue
            if e.dxftype() == 'TEXT':
                corners = measure.outline(e)
                if corners:
                    self.file(box_of(corners), ('text', e, corners))
                continue
            for a, b in drawn_segments(e, doc, chord):
                self.file(segment_box(a, b), ('line', e, (a, b)))

    def file(self, b, item):
        for k in self.cell.keys(b):
            self.grid.setdefault(k, []).append((b, item))

    def faults(self, text, corners, own=None):
        """What crosses or lies over the text: lines but its own tick, texts but itself."""
        b, h = box_of(corners), text.dxf.height
        inset, seen, found = h * 0.02, set(), []
        for k in self.cell.keys(b):
            for other_box, (kind, e, shape) in self.grid.get(k, []):
                key = (id(e), kind, id(shape))
                if e is text or e is own or key in seen or not meets(b, other_box, -inset):
                    continue
                seen.add(key)
                if kind == 'line' and crosses(corners, shape[0], shape[1], inset):
                    found.append('%s is crossed by %s' % (name(text), describe(e)))
                elif kind == 'text' and not apart(corners, shape, inset):
                    found.append('%s lies over %s' % (name(text), describe(e)))
        return sorted(set(found))


def name(text):
    p = text.dxf.insert
    return 'text "%s" at (%.3f %.3f)' % (text.dxf.text, p.x, p.y)


def tick_of(entity):
    """The two ends of a two-vertex polyline, else None."""
    if entity.dxftype() != 'LWPOLYLINE':
        return None
    points = entity.get_points('xy')
    return (tuple(points[0]), tuple(points[1])) if len(points) == 2 else None


def on_line_of(tick, corners, height):
    """How far the text's middle lies from the line of the tick, and how far along it
    from the tick's start; None when the text does not read along the tick."""
    (ax, ay), (bx, by) = tick
    length = math.hypot(bx - ax, by - ay)
    if length == 0:
        return None
    vx, vy = (bx - ax) / length, (by - ay) / length
    (x0, y0), (x1, y1) = corners[0], corners[1]
    base = math.hypot(x1 - x0, y1 - y0)
    if base == 0 or abs(((x1 - x0) * vy - (y1 - y0) * vx) / base) > 0.02:
        return None
    cx, cy = sum(c[0] for c in corners) / 4, sum(c[1] for c in corners) / 4
    return abs((cx - ax) * vy - (cy - ay) * vx), (cx - ax) * vx + (cy - ay) * vy


def read(path):
    logging.getLogger('matplotlib.font_manager').setLevel(logging.ERROR)
    doc = ezdxf.readfile(path)
    return doc, list(doc.modelspace())


def room_for(doc, entities, measure, height, checked):
    return Room([e for e in entities if not is_format(e, doc)], doc, measure, 8 * height, height * 0.02, checked)


def plan(path, layer, whole_path):
    doc, entities = read(path)
    measure = Measure()
    layer = layer.upper()
    numbers = [e for e in entities if e.dxftype() == 'TEXT' and e.dxf.layer.upper() == layer
               and NUMBER.fullmatch(e.dxf.text.strip())]
    if not numbers:
        print('no station numbers on layer %s' % layer)
        print('faults 1')
        return 1
    h = numbers[0].dxf.height
    ticks = [(e, tick_of(e)) for e in entities if e.dxf.get('layer', '0').upper() == layer and tick_of(e)]
    whole = [(e, t) for e, t in ticks if abs(math.hypot(t[1][0] - t[0][0], t[1][1] - t[0][1]) - 2 * h) < 0.01 * h]
    sheets = sorted((Sheet(e, measure) for e in entities if is_format(e, doc)), key=lambda s: s.outline[0])
    room = room_for(doc, entities, measure, h, numbers)
    faults, lines, seen = [], [], set()

    def home(point):
        return next((n for n, s in enumerate(sheets) if s.outline[0] <= point[0] <= s.outline[2]
                     and s.outline[1] <= point[1] <= s.outline[3]), None)

    for n, sheet in enumerate(sheets):
        mine = [(e, t) for e, t in whole if home(t[0]) == n]
        texts = [(e, measure.outline(e)) for e in numbers if home((e.dxf.insert.x, e.dxf.insert.y)) == n]
        # Each number with the nearest whole station's tick it reads along.
        pairs = []
        for k, (text, corners) in enumerate(texts):
            for j, (_, t) in enumerate(mine):
                place = on_line_of(t, corners, h) if corners else None
                if place and place[0] <= h and abs(place[1]) >= 2 * h:
                    pairs.append((place[0] + abs(place[1]) / 1000, k, j))
        paired_texts, paired_ticks = {}, {}
        for _, k, j in sorted(pairs):
            if k not in paired_texts and j not in paired_ticks:
                paired_texts[k], paired_ticks[j] = j, k
        lines.append('sheet %s: %d whole stations, %d numbers, %d beside their ticks' % (
            sheet.number, len(mine), len(texts), len(paired_texts)))
        for j, (_, t) in enumerate(mine):
            if j not in paired_ticks:
                faults.append('sheet %s: the whole station at (%.3f %.3f) has no number beside its tick' % (
                    sheet.number, t[0][0], t[0][1]))
        for k, (text, corners) in enumerate(texts):
            seen.add(text.dxf.text.strip())
            if k not in paired_texts:
                faults.append('sheet %s: %s is beside no whole station\'s tick' % (sheet.number, name(text)))
            if corners:
                faults += ['sheet %s: %s' % (sheet.number, f) for f in room.faults(text, corners)]
    with open(whole_path, encoding='utf-8') as f:
        expected = [line.strip() for line in f if line.strip()]
    faults += ['station %s has no number on any sheet' % label for label in expected if label not in seen]
    for line in lines + faults[:MAX_LINES]:
        print(line)
    print('faults %d' % len(faults) if faults else 'ok %d sheets, %d numbers' % (len(sheets), len(numbers)))
    return 1 if faults else 0


def alignment(path, layer):
    doc, entities = read(path)
    measure = Measure()
    layer = layer.upper()
    labels = [(k, e) for k, e in enumerate(entities) if e.dxftype() == 'TEXT' and e.dxf.layer.upper() == layer]
    if not labels:
        print('no station labels on layer %s' % layer)
        print('faults 1')
        return 1
    room = room_for(doc, entities, measure, labels[0][1].dxf.height, [e for _, e in labels])
    faults = []
    for k, text in labels:
        own = entities[k - 1] if k > 0 else None
        tick = tick_of(own) if own is not None and own.dxf.get('layer', '0').upper() == layer else None
        corners = measure.outline(text)
        if not corners:
            continue
        turn = text.dxf.rotation % 360
        if 90 < turn <= 270:
            faults.append('%s reads upside down (rotation %.3f)' % (name(text), text.dxf.rotation))
        place = on_line_of(tick, corners, text.dxf.height) if tick else None
        if not place or place[0] > text.dxf.height:
            faults.append('%s does not lie along the tick before it' % name(text))
        faults += room.faults(text, corners, own)
    for line in faults[:MAX_LINES]:
        print(line)
    print('faults %d' % len(faults) if faults else 'ok %d labels' % len(labels))
    return 1 if faults else 0


if __name__ == '__main__':
    if sys.argv[1] == 'plan':
        sys.exit(plan(sys.argv[2], sys.argv[3], sys.argv[4]))
    sys.exit(alignment(sys.argv[2], sys.argv[3]))
