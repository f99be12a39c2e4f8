"""Holds the two aircraft's flights to values a pilot would believe.

Plays each aircraft's scenario on the native gauge libraries and reads what
its cruise shows (the texts and elements written after the cruise
snapshot): every fuel needle off its stops, every oil needle inside the
normal band of its dial, and the piston twin's altitude selector at the
5500 ft the flight climbs to.

    check_flight_values.py <panel-host> <panels folder> <scratch folder>
"""

import sys
from pathlib import Path

from play_both_builds import play

# (scenario, gauge file, needle in element order, what it shows, lowest, highest):
# a needle's value as the host read it, in the dial's own units, strictly
# inside the bounds.
NEEDLE_BOUNDS = (
    ("varnel", "QZV_Varnel.fuel_qty", 0, "left fuel (gallons), off its stops", 0, 60),
    ("varnel", "QZV_Varnel.fuel_qty", 1, "right fuel (gallons), off its stops", 0, 60),
    ("varnel", "QZV_Varnel.ot_op.1", 0, "oil temperature (F) in its normal band", 150, 220),
    ("varnel", "QZV_Varnel.ot_op.1", 1, "oil pressure (psi) in its normal band", 55, 95),
    ("brimat", "QZV_Brimat.fuel.left", 0, "fuel (gallons), off its stops", 0, 170),
    ("brimat", "QZV_Brimat.ot_op.1", 0, "oil temperature (F) in its normal band", 150, 220),
    ("brimat", "QZV_Brimat.ot_op.1", 1, "oil pressure (psi) in its normal band", 55, 95),
    ("brimat", "QZV_Brimat.ot_op.2", 0, "oil temperature (F) in its normal band", 150, 220),
    ("brimat", "QZV_Brimat.ot_op.2", 1, "oil pressure (psi) in its normal band", 55, 95),
)
# (scenario, gauge file, string element, the text it shows).
TEXTS = (("varnel", "QZV_Varnel.Altsel", 0, "  5500"),)

CRUISE = {"varnel": "varnel_8_cruise", "brimat": "brimat_7_cruise"}


def needle_values(elements_file):
    """{gauge file: [needle values in element order]} from an elements file."""
    needles = {}
    for line in elements_file.read_text().splitlines():
        gauge, _, kind, _, _, value = line.split(" ", 5)
        if kind == "needle":
            needles.setdefault(gauge, []).append(float(value))
    return needles


def texts_of(texts_file):
    """{(gauge file, n): text} from a texts file."""
    texts = {}
    for line in texts_file.read_text().splitlines():
        gauge, n, quoted = line.split(" ", 2)
        texts[(gauge, int(n))] = quoted[1:-1]
    return texts


def main(panel_host, panels_dir, scratch_dir):
    panels, scratch = Path(panels_dir), Path(scratch_dir)
    faults = []
    needles, texts = {}, {}
    for name, stem in CRUISE.items():
        play(panel_host, str(panels), name, str(scratch / name), [])
        needles[name] = needle_values(scratch / name / f"{stem}_elements.txt")
        texts[name] = texts_of(scratch / name / f"{stem}_texts.txt")
    for name, gauge, k, what, lowest, highest in NEEDLE_BOUNDS:
        values = needles[name].get(gauge, [])
        if k >= len(values):
            faults.append(f"{name} cruise: {gauge} has no needle {k}")
        elif not lowest < values[k] < highest:
            faults.append(f"{name} cruise: {gauge} shows {values[k]:g}, not {what} ({lowest:g} to {highest:g})")
    for name, gauge, k, expected in TEXTS:
        shown = texts[name].get((gauge, k))
        if shown != expected:
            faults.append(f"{name} cruise: {gauge} string {k} shows {shown!r}, not {expected!r}")
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:]))
