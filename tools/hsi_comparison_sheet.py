"""Puts each HSI snapshot of a scenario run in 8-bit images beside the same
snapshot run in 16-bit images, each face enlarged by a whole factor to about
three times the HSI's own size, captioned with the values the scenario had set
and the readouts it says are due.

    hsi_comparison_sheet.py PANEL SCENARIO DIR_8BIT DIR_16BIT OUT.png

The HSI's place and drawn width come from its line in the panel file; the
snapshots are the scenario's `snapshot hsi_*.png` lines, each captioned with the heading,
selected heading and course set before it and the `# due:` comment above it.
"""
import configparser
import sys

import cairo

GAUGE = "QZV_brimat.ehsi"
SIZE = 152
SCALE = 3
MARGIN = 16
CAPTION = 54
SHOWN_TOKENS = (("tok_heading", "heading"), ("tok_selected_heading", "selected"), ("tok_nav1_obs", "course"))


def hsi_place(panel_file):
    """(x, y, drawn width) of the HSI: the line's width, else its own size."""
    panel = configparser.ConfigParser(inline_comment_prefixes=(";",))
    panel.read(panel_file)
    for section in panel.sections():
        for _, line in panel.items(section):
            fields = [f.strip() for f in line.split(",")]
            if fields[0].removesuffix(".gau") == GAUGE:
                width = int(fields[3]) if len(fields) > 3 else SIZE
                return int(fields[1]), int(fields[2]), width
    sys.exit(f"{panel_file}: no {GAUGE} line")


def hsi_snapshots(scenario_file):
    """(png name, values set, readouts due) for each HSI snapshot, in order."""
    values, due, shots = {}, "", []
    with open(scenario_file) as scenario:
        for line in scenario:
            words = line.split()
            if line.startswith("# due:"):
                due = line[len("# due:"):].strip()
            elif words[:1] == ["set"] and len(words) == 3:
                values[words[1] if words[1].startswith("tok_") else "tok_" + words[1]] = words[2]
            elif words[:1] == ["snapshot"] and words[1].startswith("hsi_"):
                shown = ", ".join(f"{label} {values.get(token, '0')}" for token, label in SHOWN_TOKENS)
                shots.append((words[1], shown, due))
                due = ""
    return shots


def zoom(place):
    """The whole factor that brings the drawn HSI nearest three times its size."""
    return max(1, round(SIZE * SCALE / place[2]))


def paint_face(cr, png, place, x, y):
    source = cairo.ImageSurface.create_from_png(png)
    cr.save()
    cr.translate(x, y)
    cr.rectangle(0, 0, place[2] * zoom(place), place[2] * zoom(place))
    cr.clip()
    cr.scale(zoom(place), zoom(place))
    cr.set_source_surface(source, -place[0], -place[1])
    cr.get_source().set_filter(cairo.FILTER_NEAREST)
    cr.paint()
    cr.restore()


def text(cr, x, y, words, size=13):
    cr.set_font_size(size)
    cr.move_to(x, y)
    cr.show_text(words)


def main():
    if len(sys.argv) != 6:
        sys.exit(__doc__)
    panel_file, scenario_file, dir8, dir16, out = sys.argv[1:]
    place = hsi_place(panel_file)
    shots = hsi_snapshots(scenario_file)
    face = place[2] * zoom(place)
    row = face + CAPTION + MARGIN
    width = 2 * face + 3 * MARGIN
    sheet = cairo.ImageSurface(cairo.FORMAT_RGB24, width, MARGIN + 24 + row * len(shots))
    cr = cairo.Context(sheet)
    cr.set_source_rgb(1, 1, 1)
    cr.paint()
    cr.select_font_face("Liberation Sans")
    cr.set_source_rgb(0, 0, 0)
    text(cr, MARGIN, MARGIN + 8, f"8-bit images (left) and 16-bit images (right), {zoom(place)}x", 15)
    for k, (name, shown, due) in enumerate(shots):
        top = MARGIN + 24 + k * row
        paint_face(cr, f"{dir8}/{name}", place, MARGIN, top)
        paint_face(cr, f"{dir16}/{name}", place, 2 * MARGIN + face, top)
        cr.set_source_rgb(0, 0, 0)
        text(cr, MARGIN, top + face + 18, f"{name}: set {shown}")
        if due:
            text(cr, MARGIN, top + face + 38, f"due: {due}")
    sheet.write_to_png(out)


if __name__ == "__main__":
    main()
