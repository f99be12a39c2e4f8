"""Holds the shipped panels to the list of deliverables.

Every deliverable sits on the piston twin's, the turboprop twin's or the
shared panel. On every shipped panel (the aircraft's and the demo panels)
each gauge is drawn no smaller than its own size_x_mm (a panel may enlarge
a gauge whose labels would be too small, never shrink one) and lies inside
its window and over no other gauge, so no control hides under another;
every window of an aircraft has its position, and every window lies where
the host draws it in the picture of the whole panel clear of the others;
and the README's table of which gauge is on which panel says what the
aircraft panel files say.

    check_panels.py <gauge_manifest.json> <panels folder> <README.md>
"""

import json
import re
import sys
from pathlib import Path

AIRCRAFT_PANELS = ("varnel", "brimat", "shared")
# The panels of one aircraft, drawn as one panel: every window placed.
PLACED_PANELS = ("varnel", "brimat")
# A row of the README's table: | `file name` | panel name | window title |
README_ROW = re.compile(r"^\| `([^`]+)` \| (\w+) \| ([^|]+?) \|$")
BACKGROUND_ID = str(0x1000)


def read_panel(path):
    """Returns {section: [(key, value)]} in file order; ';' starts a comment."""
    sections = {}
    current = None
    for line in path.read_text().splitlines():
        line = line.split(";", 1)[0].strip()
        if not line:
            continue
        if line.startswith("["):
            current = sections.setdefault(line.strip("[]"), [])
        else:
            key, value = line.split("=", 1)
            current.append((key.strip(), value.strip()))
    return sections


def placed_gauges(panel, manifest):
    """Yields (section, window title, file name, rectangle, own width) for
    each gauge line, drawn as the host draws it: the line's width, else
    size_x_mm, the height from the background's proportions."""
    titles = dict(panel.get("Window Titles", []))
    for section, entries in panel.items():
        if not section.startswith("Window") or section == "Window Titles":
            continue
        title = titles[section]
        for key, value in entries:
            if not key.startswith("gauge"):
                continue
            fields = [field.strip() for field in value.split(",")]
            gauge = manifest[fields[0].lower()]
            bitmap_w, bitmap_h = gauge["bitmaps"][BACKGROUND_ID]
            own_width = float(gauge["size_x_mm"] or bitmap_w)
            width = float(fields[3]) if len(fields) > 3 else own_width
            height = width * bitmap_h / bitmap_w
            x, y = float(fields[1]), float(fields[2])
            yield section, title, gauge["file_name"], (x, y, x + width, y + height), own_width


def window_size(panel, section):
    size = dict(panel[section])["size_mm"]
    return tuple(float(part) for part in size.split(","))


def overlaps(a, b):
    return a[0] < b[2] and b[0] < a[2] and a[1] < b[3] and b[1] < a[3]


def window_boxes(panel):
    """Yields (section, rectangle, placed) for each window in file order, as
    the host draws the whole panel: at its position=x,y, else stacked top
    down at the left edge below every placed window."""
    windows = [(section, dict(entries)) for section, entries in panel.items()
               if section.startswith("Window") and section != "Window Titles"]
    corners = {}
    below = 0.0
    for section, keys in windows:
        position = [part.strip() for part in keys.get("position", "").split(",")]
        if len(position) == 2:
            corners[section] = (float(position[0]), float(position[1]))
            below = max(below, corners[section][1] + window_size(panel, section)[1])
    for section, _ in windows:
        width, height = window_size(panel, section)
        placed = section in corners
        if not placed:
            corners[section] = (0.0, below)
            below += height
        x, y = corners[section]
        yield section, (x, y, x + width, y + height), placed


def window_faults(name, panel):
    faults = []
    seen = []
    for section, box, placed in window_boxes(panel):
        if name in PLACED_PANELS and not placed:
            faults.append(f"{name}: [{section}] has no position=x,y")
        for other, other_box in seen:
            if overlaps(box, other_box):
                faults.append(f"{name}: [{section}] overlaps [{other}]")
        seen.append((section, box))
    return faults


def main(manifest_path, panels_dir, readme_path):
    manifest = {entry["file_name"].lower(): entry for entry in json.loads(Path(manifest_path).read_text())}
    faults = []
    where = {}
    panel_names = sorted(path.name.removesuffix(".panel.ini") for path in Path(panels_dir).glob("*.panel.ini"))
    for name in AIRCRAFT_PANELS:
        if name not in panel_names:
            faults.append(f"{name}.panel.ini is missing")
    for name in panel_names:
        panel = read_panel(Path(panels_dir) / f"{name}.panel.ini")
        faults += window_faults(name, panel)
        by_window = {}
        for section, title, file_name, rect, own_width in placed_gauges(panel, manifest):
            if rect[2] - rect[0] < own_width:
                faults.append(f"{name}: {file_name} drawn {rect[2] - rect[0]:g} wide, under its own {own_width:g}")
            width, height = window_size(panel, section)
            if rect[0] < 0 or rect[1] < 0 or rect[2] > width or rect[3] > height:
                faults.append(f"{name}: {file_name} reaches outside [{section}] ({width:g} x {height:g})")
            for other, other_rect in by_window.get(section, []):
                if overlaps(rect, other_rect):
                    faults.append(f"{name}: {file_name} overlaps {other} in [{section}]")
            by_window.setdefault(section, []).append((file_name, rect))
            if name in AIRCRAFT_PANELS:
                where.setdefault(file_name, []).append((name, title))

    for entry in manifest.values():
        if entry["file_name"] not in where:
            faults.append(f"{entry['file_name']} is on none of the panels {', '.join(AIRCRAFT_PANELS)}")

    listed = {}
    for line in Path(readme_path).read_text().splitlines():
        row = README_ROW.match(line.strip())
        if row and row.group(1).lower() in manifest:
            listed.setdefault(row.group(1), []).append((row.group(2), row.group(3)))
    for file_name, places in where.items():
        if sorted(listed.get(file_name, [])) != sorted(places):
            faults.append(f"README lists {file_name} on {listed.get(file_name, [])}, the panels have {places}")

    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:]))
