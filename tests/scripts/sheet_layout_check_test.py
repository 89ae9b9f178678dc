"""The layout check (sheet_layout_check.py) on a one-sheet drawing made here: an A3
format at 1:200 whose block is drawn in metres of paper, so that a millimetre of
paper is 0.2 drawing units. Each case adds a text and what lies about it, and names
the fault the check must report (or none)."""

import os
import subprocess
import sys
import tempfile

import ezdxf

SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), 'sheet_layout_check.py')
SCALE = 200
# The inner border in drawing units: 25 mm from the left, 7 mm from the other edges.
LEFT, BOTTOM, RIGHT, TOP = 0.025 * SCALE, 0.007 * SCALE, 0.413 * SCALE, 0.290 * SCALE
H = 0.5  # text height, 2.5 mm of paper


def sheet(doc):
    block = doc.blocks.new('A3')
    block.add_lwpolyline([(0, 0), (0.42, 0), (0.42, 0.297), (0, 0.297)], close=True)
    block.add_lwpolyline([(0.025, 0.007), (0.413, 0.007), (0.413, 0.290), (0.025, 0.290)], close=True)
    block.add_lwpolyline([(0.25, 0.007), (0.413, 0.007), (0.413, 0.027), (0.25, 0.027)], close=True)
    block.add_attdef('$FOLHA', (0.26, 0.010), dxfattribs={'height': 0.003})
    insert = doc.modelspace().add_blockref('A3', (0, 0), dxfattribs={'xscale': SCALE, 'yscale': SCALE})
    insert.add_auto_attribs({'$FOLHA': '1'})


def case_entities(msp, case):
    """The case's entities; the text is "123" left and baseline justified."""
    if case == 'clear':
        msp.add_text('123', dxfattribs={'height': H, 'layer': 'T'}).set_placement((20, 30))
        msp.add_lwpolyline([(20, 29), (40, 29)], dxfattribs={'layer': 'L'})
    elif case == 'line through':
        msp.add_text('123', dxfattribs={'height': H, 'layer': 'T'}).set_placement((20, 30))
        msp.add_lwpolyline([(19, 30.25), (40, 30.25)], dxfattribs={'layer': 'L'})
    elif case in ('grid line through', 'line through beside a grid'):
        msp.add_text('123', dxfattribs={'height': H, 'layer': 'T'}).set_placement((20, 30))
        msp.add_lwpolyline([(19, 30.25), (40, 30.25)], dxfattribs={'layer': 'Malha'})
        if case == 'line through beside a grid':
            msp.add_lwpolyline([(20.3, 29), (20.3, 31)], dxfattribs={'layer': 'L'})
    elif case == 'arc through':
        msp.add_text('123', dxfattribs={'height': H, 'layer': 'T'}).set_placement((20, 30))
        msp.add_circle((20.4, 30.25), 0.1, dxfattribs={'layer': 'L'})
    elif case == 'turned text crossed':
        msp.add_text('123', dxfattribs={'height': H, 'layer': 'T', 'rotation': 90}).set_placement((20, 30))
        msp.add_lwpolyline([(19, 30.3), (21, 30.3)], dxfattribs={'layer': 'L'})
    elif case == 'own tick':
        msp.add_lwpolyline([(17.5, 30.2), (20, 30.2)], dxfattribs={'layer': 'T'})
        msp.add_text('123', dxfattribs={'height': H, 'layer': 'T'}).set_placement((20, 30))
    elif case in ('foreign tick', 'tick into a text'):
        # A station's tick on the text's own layer through its last digit, or ending
        # in the middle of the text.
        msp.add_text('123', dxfattribs={'height': H, 'layer': 'T'}).set_placement((20, 30))
        top = 30.8 if case == 'foreign tick' else 30.25
        msp.add_lwpolyline([(20.7, 29.5), (20.7, top)], dxfattribs={'layer': 'T'})
    elif case == 'near the left border':
        msp.add_text('123', dxfattribs={'height': H, 'layer': 'T'}).set_placement((LEFT + 0.1, 30))
    elif case == 'near the top border':
        msp.add_text('123', dxfattribs={'height': H, 'layer': 'T'}).set_placement((20, TOP - H - 0.05))
    elif case == 'right aligned clear of the border':
        t = msp.add_text('123', dxfattribs={'height': H, 'layer': 'T'})
        t.set_placement((RIGHT - 0.25, 30), align=ezdxf.enums.TextEntityAlignment.BOTTOM_RIGHT)


# Each case with the fault it must report (or None) and the check's options beyond --no-plot.
CASES = [
    ('clear', None),
    ('grid line through', None, ['--background-layer', 'MALHA']),
    ('line through beside a grid', 'is crossed by', ['--background-layer', 'malha']),
    ('line through', 'is crossed by'),
    ('arc through', 'is crossed by'),
    ('turned text crossed', 'is crossed by'),
    ('own tick', None),
    ('foreign tick', 'is crossed by'),
    ('tick into a text', 'is crossed by'),
    ('near the left border', 'of the inner border'),
    ('near the top border', 'of the inner border'),
    ('right aligned clear of the border', None),
]


def main():
    failed = 0
    with tempfile.TemporaryDirectory() as folder:
        for case, fault, *options in CASES:
            doc = ezdxf.new('R2010')
            sheet(doc)
            case_entities(doc.modelspace(), case)
            dxf = os.path.join(folder, case.replace(' ', '-') + '.dxf')
            doc.saveas(dxf)
            run = subprocess.run([sys.executable, SCRIPT, dxf, folder, '--no-plot'] + (options[0] if options else []), capture_output=True, text=True)
            lines = run.stdout.splitlines()
            kinds = [line for line in lines if 'is crossed by' in line or 'of the inner border' in line]
            good = (not kinds) if fault is None else any(fault in line for line in kinds)
            if not good:
                failed += 1
                print('%s: expected %s, got:\n%s' % (case, fault or 'no fault', run.stdout))
    print('failed %d of %d' % (failed, len(CASES)) if failed else 'ok %d cases' % len(CASES))
    return 1 if failed else 0


if __name__ == '__main__':
    sys.exit(main())
