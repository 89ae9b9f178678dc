#!/usr/bin/python3
"""Compares the outputs of two builds by what they say, not by their bytes.

    tools/compare_outputs.py NEW REFERENCE --profile-tolerance T [--plan-tolerance 1e-6]

NEW and REFERENCE are folders of the same outputs (tools/check_outputs.sh makes
them). Every file is compared with the file of the same path on the other side:
- a drawing (.dxf) pair by pair of lines, group code then value: the codes and
  every value that is not a real number (texts, names, handles, integers) the
  same; a real number (group codes 10-59, 110-149, 210-239, 460-469, 1010-1059)
  within the tolerance of its drawing: T for the profile drawings (perfil.dxf,
  planta-e-perfil*.dxf), in drawing units; 1e-6 for every other drawing (metres);
  a vertex's bulge (42) that one side leaves out counts as a bulge of 0;
- a report's text (.pdf.txt, from pdftotext) word by word;
- a section file (.scc) line by line, its line 5 (the time of its save) aside;
- any other file byte by byte. The PDFs themselves are left out (their text is
  compared).
Each file that is not byte for byte the same (a section file with its save time
aside) is printed with its largest numeric difference and its line; the largest
difference over all is printed last. Exits 1 when a file is missing on one side,
a text differs or a number lies beyond its tolerance; 0 otherwise.
"""
import argparse
import filecmp
import fnmatch
import itertools
import os
import sys

PROFILE_DRAWINGS = ("perfil.dxf", "planta-e-perfil*.dxf")
REAL_GROUP_CODES = ((10, 59), (110, 149), (210, 239), (460, 469), (1010, 1059))


class Verdict:
    """What the comparison of one file found: its largest numeric difference and
    where, and the first text that differs (None when none)."""

    def __init__(self, tolerance=0.0):
        self.tolerance = tolerance
        self.largest = 0.0
        self.line = 0
        self.text = None

    def number(self, a, b, line):
        difference = abs(a - b)
        if difference > self.largest:
            self.largest, self.line = difference, line

    def failed(self):
        return self.text is not None or self.largest > self.tolerance


def is_real_code(code):
    try:
        n = int(code)
    except ValueError:
        return False
    return any(low <= n <= high for low, high in REAL_GROUP_CODES)


def as_number(value):
    try:
        x = float(value)
    except ValueError:
        return None
    return x if x == x else None  # NaN compares as text


def shown(line):
    return line.decode("utf-8", "replace").rstrip("\r\n")


def ended(verdict, side, line):
    verdict.text = f"line {line}: {side} ends here, the other goes on"
    return verdict


BULGE = b"42"


def pairs(f):
    """The (line of the code, code, value) pairs of a drawing; a code without its
    value ends it with a value of None."""
    lines = iter(f)
    for number, code in enumerate(lines, start=1):
        value = next(lines, None)
        yield 2 * number - 1, code.strip(), value


def compare_dxf(a, b, tolerance):
    """A drawing pair by pair of lines (group code, value), streamed. A polyline
    vertex's bulge (group code 42) that one side leaves out is a bulge of 0, as a
    reader takes it."""
    verdict = Verdict(tolerance)
    with open(a, "rb") as fa, open(b, "rb") as fb:
        new, reference = pairs(fa), pairs(fb)
        x, y = next(new, None), next(reference, None)
        while x is not None or y is not None:
            if x is None or y is None or x[2] is None or y[2] is None:
                return ended(verdict, "new" if x is None or x[2] is None else "reference", (x or y)[0])
            (line, code, p), (_, other, q) = x, y
            if code != other:
                if BULGE in (code, other):
                    bulge = as_number(p if code == BULGE else q)
                    if bulge is None:
                        verdict.text = f"line {line}: a bulge that is not a number"
                        return verdict
                    verdict.number(bulge, 0.0, line)
                    x, y = (next(new, None), y) if code == BULGE else (x, next(reference, None))
                    continue
                verdict.text = f"line {line}: group code {code.decode()} against {other.decode()}"
                return verdict
            if p != q:
                m, n = (as_number(p), as_number(q)) if is_real_code(code) else (None, None)
                if m is None or n is None:
                    verdict.text = f"line {line + 1} (group code {code.decode()}): \"{shown(p)}\" against \"{shown(q)}\""
                    return verdict
                verdict.number(m, n, line + 1)
            x, y = next(new, None), next(reference, None)
    return verdict


def compare_lines(a, b, skipped=()):
    """Texts line by line, the lines numbered in `skipped` aside."""
    verdict = Verdict()
    with open(a, "rb") as fa, open(b, "rb") as fb:
        for number, (x, y) in enumerate(itertools.zip_longest(fa, fb), start=1):
            if x is None or y is None:
                return ended(verdict, "new" if x is None else "reference", number)
            if x != y and number not in skipped:
                verdict.text = f"line {number}: \"{shown(x)}\" against \"{shown(y)}\""
                return verdict
    return verdict


def words(path):
    with open(path, "rb") as f:
        for number, line in enumerate(f, start=1):
            for word in line.split():
                yield number, word


def compare_words(a, b):
    """A report's text word by word, whatever its spacing."""
    verdict = Verdict()
    for x, y in itertools.zip_longest(words(a), words(b)):
        if x is None or y is None:
            return ended(verdict, "new" if x is None else "reference", (y or x)[0])
        if x[1] != y[1]:
            verdict.text = f"line {x[0]}: word \"{shown(x[1])}\" against \"{shown(y[1])}\" (reference line {y[0]})"
            return verdict
    return verdict


def tolerance_of(name, plan, profile):
    base = os.path.basename(name)
    return profile if any(fnmatch.fnmatch(base, p) for p in PROFILE_DRAWINGS) else plan


def compare(name, a, b, plan, profile):
    if name.endswith(".dxf"):
        return compare_dxf(a, b, tolerance_of(name, plan, profile))
    if name.endswith(".pdf.txt"):
        return compare_words(a, b)
    if name.endswith(".scc"):
        return compare_lines(a, b, skipped=(5,))
    return compare_lines(a, b)


def files(folder):
    found = set()
    for root, _, names in os.walk(folder):
        for n in names:
            if not n.endswith(".pdf"):
                found.add(os.path.relpath(os.path.join(root, n), folder))
    return found


def main():
    parser = argparse.ArgumentParser(description="Compares the outputs of two builds by what they say.")
    parser.add_argument("new")
    parser.add_argument("reference")
    parser.add_argument("--profile-tolerance", type=float, required=True,
                        help="largest difference of a number in a profile drawing, drawing units")
    parser.add_argument("--plan-tolerance", type=float, default=1e-6,
                        help="largest difference of a number in any other drawing, metres (1e-6)")
    args = parser.parse_args()

    new, reference = files(args.new), files(args.reference)
    failed, same = False, 0
    overall = (0.0, None, 0, 0.0)  # difference, file, line, its tolerance
    for name in sorted(new | reference):
        if name not in new or name not in reference:
            print(f"  MISSING   {name} (in {'new' if name in new else 'reference'} only)")
            failed = True
            continue
        a, b = os.path.join(args.new, name), os.path.join(args.reference, name)
        if filecmp.cmp(a, b, shallow=False):
            same += 1
            continue
        v = compare(name, a, b, args.plan_tolerance, args.profile_tolerance)
        if name.endswith(".scc") and not v.failed():
            same += 1  # but for the time of its save
            continue
        where = f"largest difference {v.largest:.3g} at line {v.line}" if v.largest > 0 else "no number differs"
        if v.text is not None:
            print(f"  DIFFERENT {name}: {v.text}; before it {where}")
        elif v.largest == 0:
            print(f"  SAME      {name}, but for its spacing or how a number is written")
        elif v.failed():
            print(f"  BEYOND    {name}: {where}, tolerance {v.tolerance:g}")
        else:
            print(f"  WITHIN    {name}: {where}, tolerance {v.tolerance:g}")
        failed = failed or v.failed()
        if v.largest > overall[0]:
            overall = (v.largest, name, v.line, v.tolerance)
    if overall[1] is None:
        print(f"largest difference over all: none ({same} files the same)")
    else:
        print(f"largest difference over all: {overall[0]:.3g} in {overall[1]} line {overall[2]} "
              f"(tolerance {overall[3]:g}); {same} files the same")
    print("Outputs: DIFFERENT" if failed else "Outputs: the same, within the tolerances")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
