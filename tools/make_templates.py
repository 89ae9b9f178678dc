#!/usr/bin/env python3
"""Writes the template sections shipped in data/Tipolar/ (".tpo", "! Secao Tipo
Versao 3.0"): Windows-1252 text, CRLF line ends, fields at fixed columns.

    python3 tools/make_templates.py        (from the repository root)
"""
import os

FOLDER = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "data", "Tipolar")


def line(*fields):
    """A line with each (column, text) placed at its 1-based column."""
    s = ""
    for col, text in fields:
        s = s.ljust(col - 1) + text
    return s


def num(v):
    # Offsets and heights fit in 8 characters: the superelevation reads columns 3-10 and 18-25.
    return "%.3f" % (round(v, 3) + 0.0)  # never "-0.000"


def point(x, y, label="", code=None):
    fields = [(1, "*"), (3, num(x)), (18, num(y)), (34, label)]
    if code is not None:
        fields.append((50, str(code)))
    return line(*fields)


def element(name, drain_use="", label="", meets_ground=""):
    out = [line((1, "# " + name), (20, drain_use), (70, label))]
    if meets_ground:
        out.append(line((1, "~"), (3, label), (19, meets_ground)))
    return out


def group(name, label, area, points):
    return [line((1, "| " + name), (54, label), (70, num(area)))] + [point(x, y) for x, y in points]


def layer(top, bottom, half, crossfall):
    """A pavement layer under a platform crowned at the axis: from `top` to `bottom`
    below the platform line, over offsets -half .. half."""
    edge = -crossfall * half
    upper = [(-half, edge - top), (0, -top), (half, edge - top)]
    lower = [(half, edge - bottom), (0, -bottom), (-half, edge - bottom)]
    return upper + lower


def sides(left_edge, right_edge, y):
    """Fill slopes 1(V):1.5(H), cut slopes 1:1 beyond drains 1.0 m wide and 0.30 m deep
    used in cut only; each side starts at its platform edge (height y). Every kind of
    point has a label of its own, alike on both sides: the edge (BE, BD), the gutter's
    bottom (SJE, SJD), the foot of the cut slope at the gutter's lip (CTE, CTD), the
    slopes (ATE, ATD, CTE, CTD) and where they meet the ground (OFFE, OFFD)."""
    out = []
    out += element("TALUDE_ATERRO_E", label="ATE", meets_ground="OFFE")
    out += [point(left_edge - 3, y - 2), point(left_edge, y)]
    out += element("TALUDE_ATERRO_D", label="ATD", meets_ground="OFFD")
    out += [point(right_edge, y), point(right_edge + 3, y - 2)]
    out += element("TALUDE_CORTE_ES", label="CTE", meets_ground="OFFE")
    out += [point(left_edge - 2, y + 1), point(left_edge - 1, y)]
    out += element("TALUDE_CORTE_DI", label="CTD", meets_ground="OFFD")
    out += [point(right_edge + 1, y), point(right_edge + 2, y + 1)]
    out += element("SARGETA_ESQUERD", drain_use="0", label="SJE")
    out += [point(left_edge - 1, y, "CTE"), point(left_edge - 0.5, y - 0.3, "SJE"), point(left_edge, y, "BE")]
    out += element("SARGETA_DIREITA", drain_use="0", label="SJD")
    out += [point(right_edge, y, "BD"), point(right_edge + 0.5, y - 0.3, "SJD"), point(right_edge + 1, y, "CTD")]
    return out


HEADER = "! Secao Tipo Versao 3.0"
VARIABLE = "@ ELEMENTOS_DE_AREA_VARIAVEL"
FIXED = "@ ELEMENTOS_DE_AREA_FIXA"


def two_lane(description, fixed_part=()):
    """Two lanes of 3.50 m and shoulders of 1.50 m: a platform 10.00 m wide at 3 %."""
    edge = -0.15
    return [
        HEADER,
        line((1, "&"), (3, description)),
        line((1, "GERAL"), (19, "10c0")),
        VARIABLE,
        line((1, "# PLATAFORMA"), (19, num(10))),
        point(-5, edge, "BE", -2),
        point(0, 0, "EIXO", 0),
        point(5, edge, "BD", 2),
    ] + sides(-5, 5, edge) + list(fixed_part)


def dual_carriageway():
    """Main carriageway of 11.00 m on the axis at 2 %, a median ditch, and a second
    carriageway of 11.00 m with its own axis 14.00 m to the right."""
    return [
        HEADER,
        line((1, "&"), (3, "Pista dupla: duas plataformas de 11,00 m e canteiro central")),
        line((1, "GERAL"), (19, "21c0")),
        VARIABLE,
        line((1, "# PLATAFORMA"), (19, num(11))),
        point(-5.5, -0.11, "BE", -2),
        point(0, 0, "EIXO", 0),
        point(5.5, -0.11, "BD", 2),
        point(7, -0.6, "CC", 3),
        point(8.5, -0.11, "BE2", -5),
        point(14, 0, "EIXO2", 9),
        point(19.5, -0.11, "BD2", 5),
    ] + sides(-5.5, 19.5, -0.11)


def paved():
    layers = [
        ("CBUQ", "CBUQ", 0.00, 0.05),
        ("BASE", "BASE", 0.05, 0.20),
        ("SUB-BASE", "SUBB", 0.20, 0.40),
    ]
    fixed = [FIXED]
    for name, label, top, bottom in layers:
        fixed += group(name, label, 10 * (bottom - top), layer(top, bottom, 5, 0.03))
    return two_lane("Pista simples pavimentada: revestimento, base e sub-base de área fixa", fixed)


TEMPLATES = {
    "Pista Simples": two_lane("Pista simples: duas faixas de 3,50 m, acostamentos de 1,50 m, sarjetas no corte"),
    "Pista Dupla": dual_carriageway(),
    "Pista Pavimentada": paved(),
}


def main():
    os.makedirs(FOLDER, exist_ok=True)
    for name, lines in TEMPLATES.items():
        with open(os.path.join(FOLDER, name + ".tpo"), "wb") as f:
            f.write("".join(l.rstrip() + "\r\n" for l in lines).encode("cp1252"))


if __name__ == "__main__":
    main()
