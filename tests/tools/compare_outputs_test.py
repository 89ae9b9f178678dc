#!/usr/bin/python3
"""tools/compare_outputs.py on two tiny output folders: what passes, what fails."""
import os
import subprocess
import sys
import tempfile
import unittest

SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools", "compare_outputs.py")

# A line and a text, group code then value: the line's X on line 10, the text's
# layer on line 16, its flag (group code 70) on line 22.
DXF = """0
SECTION
2
ENTITIES
0
LINE
8
EIXO
10
{x}
20
7000000.123456
0
TEXT
8
{layer}
10
0.0
1
Est. 12
70
{flag}
0
ENDSEC
0
EOF
"""


def dxf(x="500000.000000", layer="TEXTOS", flag="0", bulge=None):
    text = DXF.format(x=x, layer=layer, flag=flag)
    if bulge is not None:  # a vertex's bulge after the first point
        text = text.replace("20\n7000000.123456\n", f"20\n7000000.123456\n42\n{bulge}\n", 1)
    return text


def scc(saved_at, last="1.000 2.000"):
    return f"Secoes\n3\nPrimitivo\nv1\n{saved_at}\n{last}\n"


REFERENCE = {
    "tracado.dxf": dxf(),
    "perfil.dxf": dxf(x="123.450000"),
    "obra/projeto-Primitivo.scc": scc("14/12/2026 10:00:00"),
    "relatorio.pdf.txt": "Estaca   Norte\n12 + 0.00   7000000.123\n",
    "locacao.coo": "1 7000000.12345 500000.00000\n",
}


def write(folder, files):
    for name, text in files.items():
        path = os.path.join(folder, name)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w") as f:
            f.write(text)


class CompareOutputsTest(unittest.TestCase):
    def run_on(self, changes):
        """The script on the reference files and, on the new side, the same with
        `changes` (a file given None is missing); its exit code and output."""
        with tempfile.TemporaryDirectory() as work:
            new, reference = os.path.join(work, "new"), os.path.join(work, "reference")
            write(reference, REFERENCE)
            files = {**REFERENCE, **changes}
            write(new, {name: text for name, text in files.items() if text is not None})
            done = subprocess.run([sys.executable, SCRIPT, new, reference, "--profile-tolerance", "0.01"],
                                  capture_output=True, text=True)
        return done.returncode, done.stdout

    def test_cases(self):
        # What is changed on the new side, whether the outputs pass, what the output says.
        cases = [
            ("all the same", {}, True, "none (5 files the same)"),
            ("plan within 1e-6 m", {"tracado.dxf": dxf(x="500000.0000008")}, True, "8e-07 at line 10"),
            ("plan beyond 1e-6 m", {"tracado.dxf": dxf(x="500000.000002")}, False, "BEYOND"),
            ("plan, the same number written otherwise", {"tracado.dxf": dxf(x="5e5")}, True, "SAME"),
            ("profile within its tolerance", {"perfil.dxf": dxf(x="123.459")}, True, "0.009 at line 10"),
            ("profile beyond its tolerance", {"perfil.dxf": dxf(x="123.47")}, False, "BEYOND"),
            ("a bulge of 0 left out on one side", {"tracado.dxf": dxf(bulge="0.0000004")}, True, "4e-07 at line"),
            ("a bulge left out against one that bends", {"tracado.dxf": dxf(bulge="0.01")}, False, "BEYOND"),
            ("a text of a drawing", {"tracado.dxf": dxf(layer="TEXTO")}, False, "line 16"),
            ("an integer of a drawing", {"tracado.dxf": dxf(flag="1")}, False, "line 22"),
            ("an entity more", {"tracado.dxf": dxf().replace("0\nENDSEC", "0\nPOINT\n0\nENDSEC")}, False,
             "DIFFERENT"),
            ("a drawing cut short", {"tracado.dxf": dxf()[:-4]}, False, "new ends"),
            ("a report spaced otherwise", {"relatorio.pdf.txt": "Estaca Norte\n12 +  0.00 7000000.123\n"}, True,
             "SAME"),
            ("a word of a report", {"relatorio.pdf.txt": "Estaca   Norte\n12 + 0.00   7000000.124\n"}, False,
             "DIFFERENT"),
            ("the save time of a section file", {"obra/projeto-Primitivo.scc": scc("14/12/2026 11:00:00")}, True,
             "(5 files the same)"),
            ("a section's point", {"obra/projeto-Primitivo.scc": scc("14/12/2026 10:00:00", "1.000 2.001")},
             False, "line 6"),
            ("a number of the setting-out file", {"locacao.coo": "1 7000000.12346 500000.00000\n"}, False,
             "DIFFERENT"),
            ("a file missing", {"locacao.coo": None}, False, "MISSING"),
        ]
        for what, changes, passes, said in cases:
            with self.subTest(what):
                code, out = self.run_on(changes)
                self.assertEqual(code, 0 if passes else 1, out)
                self.assertIn(said, out)
                self.assertIn("largest difference over all", out)


if __name__ == "__main__":
    unittest.main()
