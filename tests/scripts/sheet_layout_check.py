"""Layout check of a drawing of sheets, read with ezdxf and its bounding boxes.

    sheet_layout_check.py DRAWING.dxf OUTPUT_FOLDER [--sections] [--texts-may-overlap]
                          [--text-clearance FRACTION] [--without-sheets] [--no-plot]
                          [--every-fault] [--lines-may-cross] [--background-layer LAYER ...]

A sheet is a format block: an INSERT whose block holds the title block's "$FOLHA"
attribute. In the block the largest closed outline is the trimmed sheet, the
largest outline inside it the inner border, and everything else (cells, captions,
attributes) the title block, whose box is the box of all of it.

Texts are measured with their real font: ezdxf does that only through matplotlib
(python3-matplotlib, set up by tools/dev.sh); without it ezdxf would guess every text
as a box of fixed proportions, so the check refuses to run and says so. The first
lines name the font each text style was measured with. Each distinct text (content,
font, height, width, alignment, rotation) is measured once and moved to its places.

Checks, each fault one line on standard output:
- every entity that is not a format lies inside the inner border of its sheet;
- nothing but the title block's own entities reaches into the title block's box;
  with --text-clearance (and with --sections, FRACTION 0.1), no text comes nearer
  to it than FRACTION of its height;
- every text stands at least a millimetre of paper inside the inner border;
- no two texts overlap (the format blocks' own texts included), each text's box
  turned with it; left out with --texts-may-overlap;
- no line of another entity crosses a text's box (blocks' lines included, arcs
  and circles followed closely); a single straight line on the text's layer with an
  end at the text, running along it or reaching a fifth of its height into it at
  most, is its leader or tick and may touch it, while a tick across the text (a
  neighbour's tick through a digit) is counted; left out with --lines-may-cross;
  the lines of a --background-layer (the profile window's full grid, a mesh every
  text of the window stands on, as on squared paper) are not counted;
- no polyline vertex has a bulge of magnitude below 1e-8 other than 0;
- the drawing's extents equal the union of its sheet outlines;
- with --sections: no two cross sections overlap, a section being the entities
  drawn for one station (its lines, its grid and the texts under it, which follow
  each other in the file and end with the texts of the "EST: " layer).
With --without-sheets a drawing that holds no sheet (the alignment and its
stationing) is checked for its texts alone: texts apart and no line through a text.
LibreCAD plots the whole drawing (dxf2pdf -a), beside the checks, and then the first
sheet alone, rasterised with pdftoppm into OUTPUT_FOLDER/<drawing>-folha1.png.
--no-plot leaves LibreCAD out (the check's own tests); --every-fault prints every
fault line instead of a few of each kind.
The last line is "ok <sheets> sheets" or "faults <n>"; the exit code 1 on faults.
"""

import bisect
import functools
import logging
import math
import os
import re
import subprocess
import sys

import ezdxf
from ezdxf import bbox, disassemble, recover
from ezdxf import path as paths
from ezdxf.entities import get_font_name
from ezdxf.tools import fonts

BULGE_FLOOR = 1e-8
MAX_LINES = 40
KINDS = ('lies on no sheet', 'crosses the inner border', 'reaches into the title block', 'comes within',
         'of the inner border', 'has a bulge', 'overlaps section', 'overlaps', 'is crossed by', 'the drawing extends',
         'LibreCAD', 'pdftoppm', 'font')
# Texts keep this much paper clear of the inner border, in millimetres.
BORDER_MARGIN_MM = 1.0
TEXTS = ('TEXT', 'ATTRIB')
UNITS = re.compile(rb'(\$INSUNITS\r?\n *70\r?\n *)\d+')


def font_report(fonts_used):
    """A line per font the texts use, naming the font file matplotlib measured them
    with, and the faults that keep the check from measuring real fonts."""
    try:
        import matplotlib.font_manager as manager
        from ezdxf.tools import _matplotlib_font_support as support
    except ImportError:
        return [], ['no real font metrics: python3-matplotlib is not installed (bash tools/dev.sh sets it up), '
                    'and without it ezdxf would guess every text\'s box']
    if not ezdxf.options.use_matplotlib:
        return [], ['no real font metrics: ezdxf is set not to use matplotlib (option use_matplotlib)']
    lines, faults = [], []
    for name in sorted(fonts_used):
        ttf = fonts.map_shx_to_ttf(name)
        m = fonts.font_measurement_cache.get(fonts.cache_key(ttf))
        if m is None:
            faults.append('font %s: ezdxf holds no measurements of it and would guess its heights' % name)
            continue
        drawn = manager.findfont(support.get_font_properties(fonts.get_font_face(ttf)))
        lines.append('font %s measured with %s: cap height %.4f, descender %.4f (of the em)' % (
            name, drawn, m.cap_height, m.descender_height))
    return lines, faults


# A font of a given height and width is the same object wherever a text uses it:
# made once (making one measures two texts with matplotlib).
fonts.make_font = functools.lru_cache(maxsize=None)(fonts.make_font)


class Measure:
    """Boxes of entities; a text measured once per distinct text and placed by its
    insertion point, since measuring a text with matplotlib is what the check spends
    its time on."""

    def __init__(self):
        self.cache = bbox.Cache()
        self.shapes = {}
        self.fonts = set()

    def outline(self, entity):
        """The corners of a text's own box, turned with the text; None for other kinds."""
        if entity.dxftype() not in TEXTS:
            return None
        dxf = entity.dxf
        font = get_font_name(entity)
        self.fonts.add(font)
        # Aligned and fitted texts are stretched between two points: measured each time.
        if dxf.halign in (3, 5) or tuple(dxf.extrusion) != (0, 0, 1):
            return self.measured(entity)
        _, p1, _ = entity.get_placement()
        key = (dxf.text, font, dxf.height, dxf.width, dxf.rotation, dxf.oblique, dxf.halign, dxf.valign,
               dxf.text_generation_flag)
        if key not in self.shapes:
            corners = self.measured(entity)
            self.shapes[key] = [(x - p1.x, y - p1.y) for x, y in corners] if corners else None
        shape = self.shapes[key]
        return [(x + p1.x, y + p1.y) for x, y in shape] if shape else None

    @staticmethod
    def measured(entity):
        corners = [(v.x, v.y) for v in disassemble.make_primitive(entity).vertices()]
        return corners[:4] if len(corners) >= 4 else None

    def box(self, entity):
        if entity.dxftype() in TEXTS:
            corners = self.outline(entity)
            if not corners:
                return None
            xs, ys = [c[0] for c in corners], [c[1] for c in corners]
            return (min(xs), min(ys), max(xs), max(ys))
        if entity.dxftype() == 'LWPOLYLINE' and tuple(entity.dxf.extrusion) == (0, 0, 1):
            points = entity.get_points('xyb')
            # Straight segments only: the box of the vertices.
            if points and not any(p[2] for p in points):
                xs, ys = [p[0] for p in points], [p[1] for p in points]
                return (min(xs), min(ys), max(xs), max(ys))
        b = bbox.extents([entity], cache=self.cache)
        if not b.has_data:
            return None
        return (b.extmin.x, b.extmin.y, b.extmax.x, b.extmax.y)


def union(boxes):
    boxes = [b for b in boxes if b]
    if not boxes:
        return None
    return (min(b[0] for b in boxes), min(b[1] for b in boxes), max(b[2] for b in boxes), max(b[3] for b in boxes))


def area(b):
    return (b[2] - b[0]) * (b[3] - b[1])


def inside(inner, outer, tol):
    return (inner[0] >= outer[0] - tol and inner[1] >= outer[1] - tol and inner[2] <= outer[2] + tol
            and inner[3] <= outer[3] + tol)


def overlap(a, b, tol):
    return min(a[2], b[2]) - max(a[0], b[0]) > tol and min(a[3], b[3]) - max(a[1], b[1]) > tol


def holds(b, point, tol):
    return b[0] - tol <= point[0] <= b[2] + tol and b[1] - tol <= point[1] <= b[3] + tol


def apart(p, q, tol):
    """Whether two convex outlines are apart (or only touch): some side of either
    separates them (separating axes)."""
    for poly in (p, q):
        for i in range(len(poly)):
            (x0, y0), (x1, y1) = poly[i], poly[(i + 1) % len(poly)]
            nx, ny = y0 - y1, x1 - x0
            length = (nx * nx + ny * ny) ** 0.5
            if length == 0:
                continue
            a = [(x * nx + y * ny) / length for x, y in p]
            b = [(x * nx + y * ny) / length for x, y in q]
            if min(max(a), max(b)) - max(min(a), min(b)) <= tol:
                return True
    return False


def drawn_segments(entity, doc, chord):
    """The straight pieces of the lines an entity draws: polylines, lines, arcs and
    circles (followed within `chord`), and the same inside blocks; texts draw none."""
    kind = entity.dxftype()
    if kind == 'INSERT':
        if is_format(entity, doc):
            return []
        found = []
        for e in entity.virtual_entities():
            found += drawn_segments(e, doc, chord)
        return found
    if kind not in ('LINE', 'LWPOLYLINE', 'POLYLINE', 'ARC', 'CIRCLE', 'ELLIPSE', 'SPLINE'):
        return []
    try:
        points = [(v.x, v.y) for v in paths.make_path(entity).flattening(chord)]
    except (TypeError, ValueError):
        return []
    return list(zip(points, points[1:]))


def inside_span(corners, a, b, inset):
    """The part of the segment a-b inside the convex outline `corners`, shrunk by
    `inset` (so that a line only touching the outline does not count), as its
    parameters (t0, t1) along a-b; None when it does not enter the outline. The
    segment clipped by each side's half-plane (Cyrus-Beck)."""
    n = len(corners)
    cx = sum(c[0] for c in corners) / n
    cy = sum(c[1] for c in corners) / n
    t0, t1 = 0.0, 1.0
    dx, dy = b[0] - a[0], b[1] - a[1]
    for i in range(n):
        (x0, y0), (x1, y1) = corners[i], corners[(i + 1) % n]
        nx, ny = y1 - y0, x0 - x1
        length = (nx * nx + ny * ny) ** 0.5
        if length == 0:
            continue
        nx, ny = nx / length, ny / length
        if (cx - x0) * nx + (cy - y0) * ny > 0:  # normals point outwards
            nx, ny = -nx, -ny
        # Inside where (p - corner) . normal <= -inset.
        start = (a[0] - x0) * nx + (a[1] - y0) * ny + inset
        rate = dx * nx + dy * ny
        if rate == 0:
            if start > 0:
                return None
            continue
        t = -start / rate
        if rate > 0:
            t1 = min(t1, t)
        else:
            t0 = max(t0, t)
        if t0 > t1:
            return None
    return t0, t1


def crosses(corners, a, b, inset):
    """Whether the segment a-b passes through the convex outline `corners`, shrunk
    by `inset`."""
    return inside_span(corners, a, b, inset) is not None


def own_line(entity, text, box, corners, segments):
    """A text's tick or leader: one straight line on the text's layer with an end at the
    text, either running along it (a leader the text is written beside) or reaching no
    further into it than a fifth of its height (a tick). A line across the text, in at
    one side and out at another, is no line of its own: a neighbouring station's tick
    through a digit."""
    if len(segments) != 1 or entity.dxf.get('layer', '0').upper() != text.dxf.layer.upper():
        return False
    h = text.dxf.height
    (a, b), = segments
    near = (box[0] - 2.5 * h, box[1] - 2.5 * h, box[2] + 2.5 * h, box[3] + 2.5 * h)
    if not (holds(near, a, 0) or holds(near, b, 0)):
        return False
    dx, dy = b[0] - a[0], b[1] - a[1]
    length = (dx * dx + dy * dy) ** 0.5
    turn = math.radians(text.dxf.rotation)
    if abs(dx * math.sin(turn) - dy * math.cos(turn)) <= 0.02 * length:
        return True
    span = inside_span(corners, a, b, h * 0.02)
    if span is None:
        return True
    t0, t1 = span
    return not (t0 > 0 and t1 < 1) and (t1 - t0) * length <= 0.2 * h


def lines_through_texts(entities, texts, boxes, measure, doc, cell, background=()):
    """A line per text crossed by another entity's line; lines on the `background`
    layers (upper case) are left out."""
    faults = []
    heights = sorted(t.dxf.height for t, _ in texts) or [1.0]
    chord = heights[0] * 0.02
    # Each segment filed by the cells its own box reaches (a long line is looked at
    # only where it passes), with its entity and all the entity's segments.
    grid = {}
    for e in entities:
        if e.dxftype() in TEXTS or e.dxftype() == 'MTEXT' or e.dxf.get('layer', '0').upper() in background:
            continue
        segments = drawn_segments(e, doc, chord)
        for a, b in segments:
            reach = (min(a[0], b[0]), min(a[1], b[1]), max(a[0], b[0]), max(a[1], b[1]))
            for k in Grid(cell).keys(reach):
                grid.setdefault(k, []).append((e, segments, a, b, reach))
    for text, box in texts:
        corners = measure.outline(text)
        if not corners:
            continue
        inset = text.dxf.height * 0.02
        own, crossed = {}, set()
        for k in Grid(cell).keys(box):
            for e, segments, a, b, reach in grid.get(k, []):
                if id(e) in crossed or not overlap(box, reach, -inset):
                    continue
                if id(e) not in own:
                    own[id(e)] = own_line(e, text, box, corners, segments)
                if not own[id(e)] and crosses(corners, a, b, inset):
                    crossed.add(id(e))
                    faults.append('%s %s is crossed by %s' % (describe(text), fmt(box), describe(e)))
    return faults


def paper_millimetre(insert, doc):
    """Drawing units to a millimetre of paper on a sheet: the format block is drawn in
    millimetres or in metres of paper (an outline narrower than ten units) and
    scaled by the sheet's scale."""
    block = doc.blocks.get(insert.dxf.name)
    xs = [v[0] for e in block if e.dxftype() == 'LWPOLYLINE' for v in e.get_points('xy')]
    unit = 1.0 if xs and max(xs) - min(xs) > 10 else 0.001
    return abs(insert.dxf.xscale) * unit


def centre(b):
    return ((b[0] + b[2]) / 2, (b[1] + b[3]) / 2)


def describe(entity):
    kind = entity.dxftype()
    text = ''
    if kind in ('TEXT', 'ATTRIB', 'MTEXT'):
        text = ' "%s"' % (entity.dxf.text if kind != 'MTEXT' else entity.text)
    elif kind == 'INSERT':
        text = ' block %s' % entity.dxf.name
    return '%s%s on %s' % (kind, text, entity.dxf.get('layer', '0'))


def fmt(b):
    return '(%.3f %.3f .. %.3f %.3f)' % b


class Sheet:
    def __init__(self, insert, measure):
        outlines, rest = [], []
        for e in insert.virtual_entities():
            b = measure.box(e)
            if b is None:
                continue
            if e.dxftype() == 'LWPOLYLINE' and e.closed:
                outlines.append((area(b), b))
            rest.append((e, b))
        outlines.sort(reverse=True)
        self.insert = insert
        self.outline = outlines[0][1]
        self.border = next(b for a, b in outlines[1:] if inside(b, self.outline, 0) and b != self.outline)
        own = [b for e, b in rest if b != self.outline and b != self.border]
        self.texts = [(a, measure.box(a)) for a in insert.attribs]
        self.texts += [(e, b) for e, b in rest if e.dxftype() == 'TEXT']
        own += [b for _, b in self.texts]
        self.title = union(own)
        self.extent = union([b for _, b in rest] + own)
        self.number = next((a.dxf.text for a in insert.attribs if a.dxf.tag.upper() == '$FOLHA'), '?')
        self.millimetre = paper_millimetre(insert, insert.doc)


def is_format(entity, doc):
    if entity.dxftype() != 'INSERT':
        return False
    block = doc.blocks.get(entity.dxf.name)
    return block is not None and any(
        e.dxftype() == 'ATTDEF' and e.dxf.tag.upper() == '$FOLHA' for e in block)


class Homes:
    """The sheet that holds a point: the sheets by their left edge, so that only the
    few whose edge lies within a sheet's width left of the point are looked at."""

    def __init__(self, sheets, tol):
        self.sheets = sorted(sheets, key=lambda s: s.outline[0])
        self.lefts = [s.outline[0] for s in self.sheets]
        self.width = max(s.outline[2] - s.outline[0] for s in sheets)
        self.tol = tol

    def __call__(self, point):
        k = bisect.bisect_right(self.lefts, point[0] + self.tol)
        while k > 0 and self.lefts[k - 1] >= point[0] - self.width - self.tol:
            k -= 1
            if holds(self.sheets[k].outline, point, self.tol):
                return self.sheets[k]
        return None


class Grid:
    """Boxes binned by cell, to find overlapping pairs without comparing all."""

    def __init__(self, size):
        self.size = size
        self.cells = {}

    def keys(self, b):
        s = self.size
        for i in range(int(b[0] // s), int(b[2] // s) + 1):
            for j in range(int(b[1] // s), int(b[3] // s) + 1):
                yield (i, j)

    def pairs(self, items, tol):
        found = set()
        for n, (_, b) in enumerate(items):
            for k in self.keys(b):
                self.cells.setdefault(k, []).append(n)
        for members in self.cells.values():
            for x in range(len(members)):
                for y in range(x + 1, len(members)):
                    p, q = members[x], members[y]
                    if (p, q) not in found and overlap(items[p][1], items[q][1], tol):
                        found.add((p, q))
        return sorted(found)


def section_groups(entities, boxes, text_layer):
    """Consecutive entities of one station: they end with its texts on `text_layer`."""
    groups, current, closing = [], [], False
    for e in entities:
        under = e.dxftype() == 'TEXT' and e.dxf.layer.upper() == text_layer
        if closing and not under:
            groups.append(current)
            current, closing = [], False
        current.append(e)
        closing = closing or under
    if current:
        groups.append(current)
    return [(g, union([boxes[id(e)] for e in g])) for g in groups]


def start_plot(dxf):
    """LibreCAD plotting `dxf` to a PDF beside it, in the background."""
    if '--no-plot' in sys.argv[3:]:
        return None
    pdf = dxf[:-4] + '.pdf'
    if os.path.exists(pdf):
        os.remove(pdf)
    env = dict(os.environ, QT_QPA_PLATFORM='offscreen', XDG_RUNTIME_DIR='/tmp')
    run = subprocess.Popen(['librecad', 'dxf2pdf', '-a', os.path.basename(dxf)], cwd=os.path.dirname(dxf), env=env,
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    return dxf, pdf, run


def finish_plot(plot):
    if plot is None:
        return []
    dxf, pdf, run = plot
    try:
        run.wait(timeout=600)
    except subprocess.TimeoutExpired:
        run.kill()
        run.wait()
    if not os.path.exists(pdf) or os.path.getsize(pdf) == 0:
        return ['LibreCAD wrote no plot of %s' % os.path.basename(dxf)]
    return []


def plot_whole(path, folder):
    """LibreCAD's plot of the whole drawing, started before the checks and run beside
    them: a copy with the units cleared in its header, so that LibreCAD fits the sheets
    to its page (a drawing that names no units has none)."""
    whole = os.path.join(folder, os.path.basename(path))
    with open(path, 'rb') as f:
        content = UNITS.sub(rb'\g<1>0', f.read(), count=1)
    with open(whole, 'wb') as f:
        f.write(content)
    return start_plot(whole)


def plot_first(path, folder, doc, sheet, boxes):
    """LibreCAD's plot of the first sheet alone, and its picture. The drawing `doc` is
    read from `path` and checked already; its entities' boxes by id are `boxes`, and it
    loses every entity that is not on the first sheet."""
    first = os.path.join(folder, os.path.splitext(os.path.basename(path))[0] + '-folha1.dxf')
    doc.header['$INSUNITS'] = 0
    msp = doc.modelspace()
    for e in list(msp):
        b = boxes.get(id(e))
        if b is None or not holds(sheet.outline, centre(b), 0):
            msp.delete_entity(e)
    doc.saveas(first)
    if '--no-plot' in sys.argv[3:]:
        return []
    faults = finish_plot(start_plot(first))
    picture = first[:-4]
    subprocess.run(['pdftoppm', '-png', '-singlefile', '-scale-to', '1600', picture + '.pdf', picture],
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    if not os.path.exists(picture + '.png'):
        faults.append('pdftoppm made no picture of the first sheet')
    return faults


def overlapping_texts(texts, measure, cell, tol):
    faults = []
    for p, q in Grid(cell).pairs(texts, tol):
        (a, ba), (c, bc) = texts[p], texts[q]
        # Turned texts: their own boxes, not the upright boxes around them.
        oa, oc = measure.outline(a), measure.outline(c)
        if oa and oc and apart(oa, oc, tol):
            continue
        faults.append('%s %s overlaps %s %s' % (describe(a), fmt(ba), describe(c), fmt(bc)))
    return faults


def texts_alone(msp, doc, measure, faults, whole_plot, background):
    """The checks of a drawing without sheets: its texts apart, no line through one."""
    entities = list(msp)
    boxes = {id(e): measure.box(e) for e in entities}
    texts = [(e, boxes[id(e)]) for e in entities if e.dxftype() in TEXTS and boxes[id(e)]]
    heights = sorted(b[3] - b[1] for _, b in texts)
    cell = heights[len(heights) // 2] * 8 if heights else 1.0
    faults += overlapping_texts(texts, measure, cell, cell * 1e-9)
    faults += lines_through_texts(entities, texts, boxes, measure, doc, cell, background)
    font_lines, font_faults = font_report(measure.fonts)
    faults = font_faults + faults + finish_plot(whole_plot)
    for line in font_lines + faults[:MAX_LINES]:
        print(line)
    print('faults %d' % len(faults) if faults else 'ok 0 sheets, %d texts' % len(texts))
    return 1 if faults else 0


def main():
    # matplotlib says on standard error each time it stands a font in for a missing one;
    # the font it measured with is named once instead.
    logging.getLogger('matplotlib.font_manager').setLevel(logging.ERROR)
    path, folder = sys.argv[1], sys.argv[2]
    with_sections = '--sections' in sys.argv[3:]
    texts_apart = '--texts-may-overlap' not in sys.argv[3:]
    # Cross sections keep their texts (the lowest station names) a tenth of their height clear.
    clearance = float(sys.argv[sys.argv.index('--text-clearance') + 1]) if '--text-clearance' in sys.argv else (
        0.1 if with_sections else None)
    background = {sys.argv[k + 1].upper() for k in range(3, len(sys.argv) - 1) if sys.argv[k] == '--background-layer'}
    os.makedirs(folder, exist_ok=True)
    faults = []
    whole_plot = plot_whole(path, folder)
    # The program's own drawings read as they are; a drawing ezdxf cannot read so is
    # a fault, and is read again with its repairs for the other checks.
    try:
        doc = ezdxf.readfile(path)
    except ezdxf.DXFStructureError as e:
        faults.append('ezdxf could not read the drawing as it is: %s' % e)
        doc, _ = recover.readfile(path)
    msp = doc.modelspace()
    measure = Measure()

    sheets = [Sheet(e, measure) for e in msp if is_format(e, doc)]
    if not sheets and '--without-sheets' in sys.argv[3:]:
        return texts_alone(msp, doc, measure, faults, whole_plot, background)
    if not sheets:
        finish_plot(whole_plot)
        print('no sheets: no format block with a "$FOLHA" attribute')
        print('faults 1')
        return 1
    sheets.sort(key=lambda s: (s.outline[0], s.outline[1]))
    size = max(s.outline[2] - s.outline[0] for s in sheets)
    tol = size * 1e-6

    others = [e for e in msp if not is_format(e, doc)]
    boxes = {id(e): measure.box(e) for e in others}
    boxes.update((id(s.insert), s.extent) for s in sheets)
    texts = [t for s in sheets for t in s.texts]
    find_home = Homes(sheets, tol)
    for e in others:
        b = boxes[id(e)]
        if b is None:
            continue
        if e.dxftype() in ('TEXT', 'MTEXT'):
            texts.append((e, b))
        home = find_home(centre(b))
        if home is None:
            faults.append('%s %s lies on no sheet' % (describe(e), fmt(b)))
            continue
        if not inside(b, home.border, tol):
            faults.append('%s %s crosses the inner border of sheet %s' % (describe(e), fmt(b), home.number))
        if e.dxftype() in TEXTS:
            m = BORDER_MARGIN_MM * home.millimetre
            if inside(b, home.border, tol) and not inside(b, (home.border[0] + m, home.border[1] + m,
                                                               home.border[2] - m, home.border[3] - m), tol):
                faults.append('%s %s comes nearer than %g mm of paper of the inner border of sheet %s' % (
                    describe(e), fmt(b), BORDER_MARGIN_MM, home.number))
        if overlap(b, home.title, tol):
            faults.append('%s %s reaches into the title block of sheet %s' % (describe(e), fmt(b), home.number))
        elif clearance is not None and e.dxftype() in TEXTS:
            gap = clearance * e.dxf.height
            if overlap((b[0] - gap, b[1] - gap, b[2] + gap, b[3] + gap), home.title, tol):
                faults.append('%s %s comes within %g of its height of the title block of sheet %s' % (
                    describe(e), fmt(b), clearance, home.number))
        if e.dxftype() == 'LWPOLYLINE':
            bulges = [p[2] for p in e.get_points('xyb')]
        elif e.dxftype() == 'POLYLINE':
            bulges = [v.dxf.bulge for v in e.vertices]
        else:
            bulges = []
        for g in bulges:
            if g != 0 and abs(g) < BULGE_FLOOR:
                faults.append('%s %s has a bulge of %g' % (describe(e), fmt(b), g))
                break

    heights = sorted(b[3] - b[1] for _, b in texts)
    cell = max(heights[len(heights) // 2] * 8, size / 200) if heights else size
    if texts_apart:
        faults += overlapping_texts(texts, measure, cell, tol)
    drawn = [(e, b) for e, b in texts if e.dxftype() in TEXTS and not any(e is t for s in sheets for t, _ in s.texts)]
    if '--lines-may-cross' not in sys.argv[3:]:
        faults += lines_through_texts(others, drawn, boxes, measure, doc, cell, background)

    groups = []
    if with_sections:
        layer = next((e.dxf.layer.upper() for e in others if e.dxftype() == 'TEXT' and e.dxf.text.startswith('EST: ')),
                     None)
        groups = section_groups([e for e in others if boxes[id(e)]], boxes, layer) if layer else []
        if not groups:
            faults.append('no cross sections found')
        items = [(g[0], b) for g, b in groups]
        for p, q in Grid(size / 20).pairs(items, tol):
            faults.append('section of %s %s overlaps section of %s %s' % (
                describe(groups[p][0][-1]), fmt(items[p][1]), describe(groups[q][0][-1]), fmt(items[q][1])))

    frames = union([s.outline for s in sheets])
    extents = union(list(boxes.values()))
    if any(abs(a - b) > tol for a, b in zip(extents, frames)):
        faults.append('the drawing extends over %s, its sheets over %s' % (fmt(extents), fmt(frames)))

    font_lines, font_faults = font_report(measure.fonts)
    faults = font_faults + faults
    faults += plot_first(path, folder, doc, sheets[0], boxes)
    faults += finish_plot(whole_plot)

    for line in font_lines:
        print(line)
    # A few of each kind, then how many of each there are.
    kinds = {}
    for line in faults:
        kind = next((k for k in KINDS if k in line), 'other')
        kinds.setdefault(kind, []).append(line)
    most = None if '--every-fault' in sys.argv[3:] else MAX_LINES // max(len(kinds), 1)
    for kind, lines in kinds.items():
        for line in lines[:most]:
            print(line)
    for kind, lines in kinds.items():
        print('%d x %s' % (len(lines), kind))
    summary = 'ok %d sheets' % len(sheets) + (', %d sections' % len(groups) if with_sections else '')
    print('faults %d' % len(faults) if faults else summary)
    return 1 if faults else 0


if __name__ == '__main__':
    sys.exit(main())
