"""What the plan-and-profile sheets of a drawing show of the road, read with ezdxf.

    profile_sheet_check.py DRAWING.dxf ROAD.json

ROAD.json holds what the sheets were drawn from: the stations (name, description,
progressiva, the ground and grade elevations as the station table writes them), the
road length of a sheet and the progressiva where the first sheet starts, the
exaggeration, the band text height and the elevation labels' height, the bands
ticked and the orientation of the station names, and the layer names.

A sheet is a format block on the format layer; its window is the box of its grid
(its distance lines), as long as a sheet's road. The road of sheet S is the
stretch [(S - 1) L + P0, S L + P0] up to the last station, drawn from the window's
left edge on. Per sheet:
- ground, grade: the metres of the sheet's road over which no segment of the line
  lies inside the window (a tenth of a drawing unit of tolerance for the arcs of
  the vertical curves); at every station a vertex of each line whose height puts
  the window's foot on a whole metre, the same for both lines, and an elevation
  label of the sheet that says so;
- band values: at every station of the sheet the texts its bands ask for, each
  found once in its band near the station: the grade and the ground elevation
  (upright, within 3 text heights of the tick), the distance to the next station of
  the sheet over the middle of their stretch, the name (with "Vert" every name,
  alone or as the start of a notable station's text; with "Horiz" every name
  without "+");
- band lines: a line at the top of each elevation and distance band ticked (and,
  with the superelevation graph, of its strip over them), and no line of the table
  through a text of the table;
- elevation labels: a label inside the window (at a window cut) reads the datum of
  the station drawn next to its right, the part it stands over;
- PIV data: no line of the ground, the layers or the grade through a PIV text;
- superelevation graph (when ROAD.json names its layers, the axis's, the right
  edge's and the left edge's, and gives each station's crossfalls): each of its three
  lines over the whole of the sheet's road, its captions in the order of their lines
  from their starts (lines that start level in the order in which they part), and no
  line of the graph through a value; every key value written: at each station of the
  sheet that a key point names (PC, PT, TS, SC, CS, ST, SS) or where an edge's
  crossfall changes its rate along the road, the crossfall (when it differs from a
  neighbour's) on that edge's layer within one and a half widths of its station; and
  each value of a station either stands on its line's side of the axis with no other
  line of the graph nearer to it at its station than its own, or has a leader from
  its line at its station to the text. The key values written and asked for are
  counted in the totals.
A text's box is its insertion point, its height and 0.8 of its height a character,
turned with it, and a third of its height below the baseline.
Prints one line per fault, then the totals, then "ok <sheets> sheets" or
"faults <n>"; the exit code is 1 on faults.
"""

import bisect
import json
import sys

import ezdxf
from ezdxf import path as ezpath, recover

TOLERANCE = 0.1      # drawing units a drawn line may stand past the window (arc sagitta)
NEAR = 3.0           # text heights a band text may stand aside from its station
MAX_LINES = 60


def lines_of(msp, layer):
    """The segments (x0, y0, x1, y1) of the polylines on a layer, arcs flattened."""
    segments = []
    for e in msp.query('LWPOLYLINE[layer=="%s"]i' % layer):
        points = list(ezpath.make_path(e).flattening(0.01))
        for a, b in zip(points, points[1:]):
            segments.append((a.x, a.y, b.x, b.y))
    return segments


def vertices_of(msp, layer):
    return [(v[0], v[1]) for e in msp.query('LWPOLYLINE[layer=="%s"]i' % layer) for v in e.get_points('xy')]


def covered(segments, x0, x1, y0, y1):
    """The x intervals of the segments' parts inside the box, merged."""
    spans = []
    for ax, ay, bx, by in segments:
        t0, t1 = 0.0, 1.0
        for a, b, lo, hi in ((ax, bx, x0, x1), (ay, by, y0, y1)):
            d = b - a
            if d == 0:
                if a < lo or a > hi:
                    t0, t1 = 1.0, 0.0
                continue
            ta, tb = (lo - a) / d, (hi - a) / d
            t0, t1 = max(t0, min(ta, tb)), min(t1, max(ta, tb))
        if t0 <= t1:
            xa, xb = ax + t0 * (bx - ax), ax + t1 * (bx - ax)
            spans.append((min(xa, xb), max(xa, xb)))
    spans.sort()
    merged = []
    for a, b in spans:
        if merged and a <= merged[-1][1] + 1e-6:
            merged[-1][1] = max(merged[-1][1], b)
        else:
            merged.append([a, b])
    return merged


def missing(spans, x0, x1):
    """The stretches of [x0, x1] that no span covers."""
    gaps, at = [], x0
    for a, b in spans:
        if b <= at:
            continue
        if a > at + 1e-6:
            gaps.append((at, min(a, x1)))
        at = max(at, b)
        if at >= x1:
            break
    if at < x1 - 1e-6:
        gaps.append((at, x1))
    return [(a, b) for a, b in gaps if b - a > 1e-6]


CHAR = 0.8           # a character's width in text heights, for a text's box


def text_box(text, x, y, rot, h):
    """(left, bottom, right, top) of a text level (rotation 0) or upright (90)."""
    length = len(text) * CHAR * h
    if abs(rot - 90) < 1e-6:
        return (x - h, y, x + h / 3, y + length)
    return (x, y - h / 3, x + length, y + h)


def through(box, segment):
    """Whether the segment passes through the inside of the box (touching is not)."""
    (ax, ay, bx, by), (x0, y0, x1, y1) = segment, box
    t0, t1 = 0.0, 1.0
    for p, q in ((ax - bx, ax - x0), (bx - ax, x1 - ax), (ay - by, ay - y0), (by - ay, y1 - ay)):
        if p == 0:
            if q <= 1e-9:
                return False
            continue
        t = q / p
        if p < 0:
            t0 = max(t0, t)
        else:
            t1 = min(t1, t)
    return t1 - t0 > 1e-9


def crossed(box, segments):
    return any(through(box, seg) for seg in segments
               if max(seg[0], seg[2]) > box[0] and min(seg[0], seg[2]) < box[2])


def whole(v):
    return abs(v - round(v)) < 1e-3


def main():
    doc, _ = recover.readfile(sys.argv[1])
    road = json.load(open(sys.argv[2], encoding='utf-8'))
    msp = doc.modelspace()
    lay = road['layers']
    L, P0, E = road['length'], road['start'], road['exaggeration']
    th, tg = road['textHeight'], road['labelHeight']
    bands = road['bands']
    stations = road['stations']
    first_p, last_p = stations[0]['p'], stations[-1]['p']
    faults = []
    totals = {'ground missing (m)': 0.0, 'grade missing (m)': 0.0, 'station ticks without their values': 0,
              'distances missing': 0, 'station names missing': 0, 'stations drawn off a whole datum': 0}

    formats = sorted(e.dxf.insert.x for e in msp.query('INSERT[layer=="%s"]i' % lay['format']))
    grid = [(v[0][0], min(v[0][1], v[1][1]), max(v[0][1], v[1][1]))
            for v in (list(e.get_points('xy')) for e in msp.query('LWPOLYLINE[layer=="%s"]i' % lay['grid']))
            if len(v) == 2 and v[0][0] == v[1][0]]
    ground = lines_of(msp, lay['ground'])
    grade = lines_of(msp, lay['grade'])
    ground_v = sorted(vertices_of(msp, lay['ground']))
    grade_v = sorted(vertices_of(msp, lay['grade']))
    texts = [(t.dxf.text, t.dxf.insert.x, t.dxf.insert.y, t.dxf.get('rotation', 0.0), t.dxf.layer.upper(),
              t.dxf.height) for t in msp.query('TEXT')]
    graph_layers = lay.get('graph', [])
    graph_lines = {name: lines_of(msp, name) for name in graph_layers}
    profile_lines = [seg for name in [lay['ground'], lay['grade']] + lay.get('geology', []) for seg in
                     lines_of(msp, name)]
    table = [(v[0][1], v[0][0], v[1][0]) for v in
             (list(e.get_points('xy')) for e in msp.query('LWPOLYLINE[layer=="%s"]i' % lay['table']))
             if len(v) == 2 and v[0][1] == v[1][1]]

    def at_x(vertices, x):
        i = bisect.bisect_left(vertices, (x - 1e-6, -1e300))
        out = []
        while i < len(vertices) and vertices[i][0] <= x + 1e-6:
            out.append(vertices[i][1])
            i += 1
        return out

    keyed = key_values(stations) if graph_layers and 'left' in stations[0] else []
    if keyed:
        totals['graph key values asked'] = totals['graph key values written'] = 0
    for s, sx in enumerate(formats, start=1):
        right = formats[s] if s < len(formats) else sx + (formats[1] - formats[0] if len(formats) > 1 else 1e12)
        lines = [g for g in grid if sx <= g[0] < right]
        if not lines:
            faults.append('sheet %d: no window grid' % s)
            continue
        wx, wb, wt = min(g[0] for g in lines), min(g[1] for g in lines), max(g[2] for g in lines)
        a = (s - 1) * L + P0
        p0, p1 = max(a, first_p), min(a + L, last_p)
        on_sheet = [st for st in stations if a - 1e-6 <= st['p'] <= a + L + 1e-6]
        xs = lambda p: wx + (p - a)
        # The lines inside the window.
        for name, segs in (('ground', ground), ('grade', grade)):
            if not road['drawn'][name]:
                continue
            gaps = missing(covered(segs, wx - 1e-6, wx + L + 1e-6, wb - TOLERANCE, wt + TOLERANCE), xs(p0), xs(p1))
            lost = sum(b - a_ for a_, b in gaps)
            totals['%s missing (m)' % name] += lost
            for g0, g1 in gaps:
                faults.append('sheet %d: %s missing over %.3f m from %.3f to %.3f' % (s, name, g1 - g0, g0 - wx + a,
                                                                                        g1 - wx + a))
        # Each station drawn at a whole-metre datum, shared by both lines and labelled.
        labels = set()
        for text, x, y, rot, layer, _ in texts:
            if layer == lay['grid'].upper() and sx <= x < right and rot == 0:
                try:
                    datum = float(text) - (y - tg / 3 - wb) / E
                except ValueError:
                    continue
                if whole(datum):
                    labels.add(round(datum))
        for st in on_sheet:
            sets = []
            for name, verts, key in (('ground', ground_v, 'ground'), ('grade', grade_v, 'grade')):
                if road['drawn'][name]:
                    sets.append({round(d) for d in (float(st[key]) - (y - wb) / E for y in at_x(verts, xs(st['p'])))
                                 if whole(d)})
            common = set.intersection(*sets) if sets else set()
            if sets and not (common & labels):
                totals['stations drawn off a whole datum'] += 1
                faults.append('sheet %d: station %s drawn at no labelled whole-metre datum' % (s, st['name']))
        # Band values.
        foot = min((y for y, x0_, x1_ in table if x0_ < wx < x1_), default=None)
        sheet_texts = [t for t in texts if t[4] == lay['table'].upper() and sx <= t[1] < right]
        used = set()

        def find(text, x, ylo, yhi, rot, along):
            """The nearest unused text `text` with rotation `rot` whose insertion lies in
            [ylo, yhi] and, along the row, within NEAR text heights of x."""
            best = None
            for i, (t, tx, ty, trot, _, _) in enumerate(sheet_texts):
                if i in used or t != text or abs(trot - rot) > 1e-6 or not ylo - 1e-6 <= ty <= yhi + 1e-6:
                    continue
                d = abs(along(t, tx) - x)
                if d <= NEAR * th + 1e-6 and (best is None or d < best[0]):
                    best = (d, i)
            if best is None:
                return False
            used.add(best[1])
            return True

        upright = lambda t, tx: tx - 0.5 * th
        level = lambda t, tx: tx + len(t) * th / 2
        kT = 20 if bands['grade'] else 10
        kD = 10 + (10 if bands['grade'] else 0) + (10 if bands['ground'] else 0)
        for i, st in enumerate(on_sheet):
            x = xs(st['p'])
            lacking = []
            if foot is not None and bands['grade'] and not find(st['grade'], x, foot, foot + 10 * th, 90, upright):
                lacking.append('grade "%s"' % st['grade'])
            if foot is not None and bands['ground'] and not find(st['ground'], x, foot + (kT - 10) * th,
                                                                   foot + kT * th, 90, upright):
                lacking.append('ground "%s"' % st['ground'])
            if lacking:
                totals['station ticks without their values'] += 1
                faults.append('sheet %d: station %s without its %s' % (s, st['name'], ', '.join(lacking)))
            if foot is not None and bands['distances'] and i + 1 < len(on_sheet):
                d = on_sheet[i + 1]['p'] - st['p']
                if not find('%.3f' % d, x + d / 2, foot + (kD - 10) * th, foot + kD * th, 90, upright):
                    totals['distances missing'] += 1
                    faults.append('sheet %d: distance %.3f after station %s missing' % (s, d, st['name']))
            if bands['stations']:
                name = st['name']
                if bands['vertical']:
                    ok = any(find(t, x, wb - 16.5 * th, wb, 90, upright)
                             for t in {name, name + '=' + st['description']})
                elif '+' not in name:
                    ok = find(name, x, wb - 2.5 * th, wb, 0, level)
                else:
                    ok = True
                if not ok:
                    totals['station names missing'] += 1
                    faults.append('sheet %d: station name %s missing' % (s, name))

        faults += band_lines(s, foot, wx, table, sheet_texts, bands, th, bool(graph_layers))
        faults += labels_over_their_part(s, texts, lay, sx, right, wx, wb, wt, E, tg, on_sheet, xs, ground_v)
        faults += piv_texts_clear(s, texts, lay, sx, right, profile_lines)
        if graph_layers:
            faults += graph_faults(s, texts, graph_layers, graph_lines, sx, right, wx, L, xs(p0), xs(p1))
            graph = Graph(msp, graph_layers, wx, L, th)
            faults += graph.captions_in_order(s, texts, sx)
            if 'left' in stations[0]:
                faults += graph.values(s, texts, [st for st in keyed if a - 1e-6 <= st['p'] <= a + L + 1e-6], xs,
                                       totals)

    for line in faults[:MAX_LINES]:
        print(line)
    if len(faults) > MAX_LINES:
        print('... %d more' % (len(faults) - MAX_LINES))
    for k, v in totals.items():
        print('%s: %s' % (k, ('%.3f' % v) if isinstance(v, float) else v))
    print(('ok %d sheets' % len(formats)) if not faults else 'faults %d' % len(faults))
    return 1 if faults else 0


def band_lines(s, foot, wx, table, sheet_texts, bands, th, graph):
    """A line over each elevation and distance band (and the graph's strip), and no
    line of the table through a text of it."""
    faults = []
    if foot is None:
        return faults
    heights = [y for y, x0, x1 in table if x0 < wx < x1]
    tops = [10 * th * k for k in range(1, 1 + sum(1 for b in ('grade', 'ground', 'distances') if bands[b]))]
    if graph:
        tops.append((tops[-1] if tops else 0) + 40)
    for top in tops:
        if not any(abs(y - foot - top) < 1e-3 for y in heights):
            faults.append('sheet %d: no band line at %.3f over the foot' % (s, top))
    for text, x, y, rot, _, h in sheet_texts:
        box = text_box(text, x, y, rot, h)
        for ly, x0, x1 in table:
            if x0 < box[2] and x1 > box[0] and box[1] + 1e-6 < ly < box[3] - 1e-6:
                faults.append('sheet %d: band line at %.3f through "%s" at (%.3f, %.3f)' % (s, ly, text, x, y))
                break
    return faults


def labels_over_their_part(s, texts, lay, sx, right, wx, wb, wt, E, tg, on_sheet, xs, ground_v):
    """An elevation label inside the window reads the datum of the station drawn next
    to its right."""
    faults = []
    stations = sorted((xs(st['p']), float(st['ground'])) for st in on_sheet)
    for text, x, y, rot, layer, _ in texts:
        if layer != lay['grid'].upper() or not (wx + 1e-6 < x < right) or x < sx or rot != 0 or y > wt:
            continue
        try:
            datum = float(text) - (y - tg / 3 - wb) / E
        except ValueError:
            continue
        i = bisect.bisect_left(stations, (x - 1e-6, -1e300))
        if i == len(stations):
            continue
        at, ground = stations[i]
        drawn = [vy for vx, vy in ground_v if abs(vx - at) < 1e-6]
        if drawn and not any(abs(ground - (vy - wb) / E - datum) < 1e-3 for vy in drawn):
            faults.append('sheet %d: elevation label "%s" at %.3f over a part of another datum' % (s, text, x))
    return faults


def piv_texts_clear(s, texts, lay, sx, right, profile_lines):
    faults = []
    if 'piv' not in lay:
        return faults
    for text, x, y, rot, layer, h in texts:
        if layer == lay['piv'].upper() and sx <= x < right and crossed(text_box(text, x, y, rot, h), profile_lines):
            faults.append('sheet %d: a profile line through the PIV text "%s" at (%.3f, %.3f)' % (s, text, x, y))
    return faults


def graph_faults(s, texts, layers, lines, sx, right, wx, L, x0, x1):
    """The graph's lines over the sheet's road, its values clear of its lines."""
    faults = []
    starts = {}
    for name in layers:
        segs = [g for g in lines[name] if wx - 1e-6 <= min(g[0], g[2]) and max(g[0], g[2]) <= wx + L + 1e-6]
        for g0, g1 in missing(covered(segs, wx - 1e-6, wx + L + 1e-6, -1e300, 1e300), x0, x1):
            faults.append('sheet %d: graph line %s missing from x %.3f to %.3f' % (s, name, g0, g1))
        if segs:
            first = min(segs, key=lambda g: g[0])
            starts[name.upper()] = first[1]
    every = [seg for name in layers for seg in lines[name]]
    for text, x, y, rot, layer, h in texts:
        if layer in starts and wx <= x < wx + L and crossed(text_box(text, x, y, rot, h), every):
            faults.append('sheet %d: a graph line through the value "%s" at (%.3f, %.3f)' % (s, text, x, y))
    return faults


KEY_POINTS = {'PC', 'PT', 'TS', 'SC', 'CS', 'ST', 'SS'}


def value_text(v):
    """A crossfall as the graph writes it: two decimals, five characters at most."""
    return ('%.2f' % v)[:5]


def key_values(stations):
    """The values of the graph along the road: per edge, the stations (one per
    progressiva, the first) whose crossfall differs from a neighbour's; a key value
    where a key point names the station or the crossfall's rate of change along the
    road changes there."""
    road = []
    for st in sorted(stations, key=lambda st: st['p']):
        if not road or st['p'] >= road[-1]['p'] + 0.001:
            road.append(st)
    p = [st['p'] for st in road]
    keyed = []
    for side in ('right', 'left'):
        v = [float(st[side]) for st in road]

        def rate(i, j):
            return (v[j] - v[i]) / (p[j] - p[i]) if p[j] != p[i] else 0.0
        for k, st in enumerate(road):
            differs = (k > 0 and v[k] != v[k - 1]) or (k + 1 < len(v) and v[k] != v[k + 1])
            named = any(part.strip() in KEY_POINTS for part in st['description'].split('='))
            turns = 0 < k < len(v) - 1 and abs(rate(k - 1, k) - rate(k, k + 1)) > 1e-4
            if differs:
                keyed.append({'p': st['p'], 'side': side, 'text': value_text(v[k]), 'name': st['name'],
                              'key': named or turns})
    return keyed


class Graph:
    """The superelevation graph of one sheet: its three lines (axis, right edge, left
    edge) as the heights of their segments inside the window, and the leaders on the
    edges' layers (upright lines of two points)."""

    def __init__(self, msp, layers, wx, L, th):
        self.layers = [name.upper() for name in layers]
        self.th = th
        self.segments, self.leaders = {}, {}
        for name in self.layers:
            segs, leaders = [], []
            for e in msp.query('LWPOLYLINE[layer=="%s"]i' % name):
                v = [(p[0], p[1]) for p in e.get_points('xy')]
                xs_ = [q[0] for q in v]
                if min(xs_) < wx - 1e-6 or max(xs_) > wx + L + 1e-6:
                    continue
                if len(v) == 2 and abs(v[0][0] - v[1][0]) < 1e-9:
                    leaders.append(v)
                elif max(xs_) > min(xs_):
                    segs += [(a[0], a[1], b[0], b[1]) for a, b in zip(v, v[1:]) if b[0] > a[0]]
            self.segments[name], self.leaders[name] = sorted(segs), leaders

    def height(self, layer, x):
        for x0, y0, x1, y1 in self.segments[layer]:
            if x0 - 1e-6 <= x <= x1 + 1e-6:
                return y0 + (min(max(x, x0), x1) - x0) * (y1 - y0) / (x1 - x0)
        return None

    def captions_in_order(self, s, texts, sx):
        """The captions from the foot up follow their lines from the start: a line
        under another where they start, or where they first part."""
        xs_ = sorted({x for layer in self.layers for x0, _, x1, _ in self.segments[layer] for x in (x0, x1)})
        if not xs_:
            return []
        left = xs_[0]
        captions = sorted((y, layer) for text, x, y, rot, layer, _ in texts
                          if sx <= x < left and layer in self.layers and text in ('EIXO', 'B. ESQ', 'B. DIR'))
        runs = [[round(self.height(layer, x), 6) for x in xs_] for _, layer in captions]
        if any(b < a for a, b in zip(runs, runs[1:])):
            return ['sheet %d: graph captions not in the order of their lines' % s]
        return []

    def values(self, s, texts, keyed, xs, totals):
        """Every key value of the sheet written near its station; every value of a
        station on its line's side of the axis with its own line the nearest, or with a
        leader to its line."""
        faults, used = [], set()
        axis, right, left = self.layers
        layer_of = {'right': right, 'left': left}
        drawn = [(i, t) for i, t in enumerate(texts) if t[4] in (right, left)]

        def near(t, x):
            w = len(t[0]) * self.th
            return x - 1.5 * w - self.th <= t[1] <= x + 0.5 * w + self.th

        def off(t, k):
            """How far a text stands from its value's first place: the right edge's
            starting at its station, the left edge's ending there."""
            return abs(t[1] - xs(k['p']) + (len(t[0]) * self.th if k['side'] == 'left' else 0))

        for k in keyed:
            if not k['key']:
                continue
            x = xs(k['p'])
            if self.height(axis, x) is None:
                continue
            totals['graph key values asked'] += 1
            found = [(off(t, k), i) for i, t in drawn if i not in used and t[4] == layer_of[k['side']]
                     and t[0] == k['text'] and near(t, x)]
            if found:
                used.add(min(found)[1])
                totals['graph key values written'] += 1
            else:
                faults.append('sheet %d: graph key value %s of the %s edge at %s missing' % (
                    s, k['text'], k['side'], k['name']))
        for i, (text, tx, ty, rot, layer, h) in drawn:
            station = min(((off(texts[i], k), k) for k in keyed
                           if layer_of[k['side']] == layer and k['text'] == text and near(texts[i], xs(k['p']))),
                          key=lambda c: c[0], default=None)
            if station is not None and not self.beside_own_line(layer, texts[i], xs(station[1]['p'])):
                faults.append('sheet %d: graph value "%s" at (%.3f, %.3f) nearer another line than its own, '
                              'or across the axis' % (s, text, tx, ty))
        return faults

    def beside_own_line(self, layer, t, x):
        text, tx, ty, rot, _, h = t
        own = self.height(layer, x)
        box = text_box(text, tx, ty, rot, h)
        for a, b in self.leaders[layer]:
            ends = sorted([a, b], key=lambda q: abs(q[1] - own))
            if abs(ends[0][0] - x) < 1e-6 and abs(ends[0][1] - own) < 1e-6 and \
                    min(abs(ends[1][1] - box[1]), abs(ends[1][1] - box[3])) < 1e-3:
                return True
        gap = lambda y: y - box[3] if y >= box[3] else box[1] - y if y <= box[1] else 0.0
        others = [self.height(name, x) for name in self.layers if name != layer]
        if any(y is not None and gap(y) < gap(own) - 1e-6 for y in others):
            return False
        axis = self.height(self.layers[0], x)
        centre = (box[1] + box[3]) / 2
        return abs(own - axis) < 1e-6 or (centre - axis) * (own - axis) > 0


if __name__ == '__main__':
    sys.exit(main())
