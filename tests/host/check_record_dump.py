#!/usr/bin/python3
"""Checks panel-host's record dump of the fake gauge against its records.

Usage: check_record_dump.py <panel-host> <fakes folder>
Runs `panel-host --dump-records fake_all_kinds`, reads the JSON and compares
a field of every kind with what fake_gauge.cpp declares.
"""
import json
import subprocess
import sys


def main():
    panel_host, fakes = sys.argv[1:3]
    dump = subprocess.run([panel_host, "--gauges", fakes, "--dump-records", "fake_all_kinds"],
                          check=True, capture_output=True, text=True).stdout
    d = json.loads(dump)
    e = d["elements"]
    expected = [
        (d["file"], "fake_all_kinds.gau"),
        (d["gauge_name"], "fake.all_kinds"),
        (d["version"], 610),
        (d["size_x_mm"], 64),
        ([x["type"] for x in e], ["static_image", "needle", "needle", "string", "static_image", "icon",
                                  "slider", "moving_image", "sprite", "string"]),
        ([x["depth"] for x in e], [0, 1, 1, 1, 1, 2, 1, 1, 1, 1]),
        (e[0]["next"], [1, 2, 3, 4, 6, 7, 8, 9]),
        (e[4]["next"], [5]),
        (e[0]["failures"], None),
        (e[1]["failures"], [[2, 2]]),
        (e[1]["image_flags"], 0x4003),
        (e[1]["ofs"], [0, 2]),
        (e[1]["nonlinearity"][2], {"point": [12, 24], "value": 200}),
        (e[2]["nonlinearity"], None),
        (e[2]["max_degrees_per_tick"], 10),
        (e[2]["var_cb"], False),
        (e[3]["vars"], [23, 0, 1]),
        (e[3]["var_cbs"], [True, True, False]),
        (e[3]["font_face"], "Quartz"),
        (e[3]["highlights"], [[4, 0, 1]]),
        (e[3]["bg_color"], 0x080808),
        (e[9]["string_cb"], False),
        (e[9]["highlights"], None),
        (e[5]["num_icons"], 3),
        (e[6]["x_scale"], 0.001),
        (e[7]["y_bounds"], [20, 0]),
        (e[8]["rot_scale"], -1),
        (e[8]["texture_scale"], [1, 1]),
        ([r["type"] for r in d["mouse_list"]], ["parent", "child", "parent", "child", "child", "end_parent",
                                                "child", "child", "child", "end_parent", "end_of_list"]),
        (d["mouse_list"][1]["event_id"], 0x10022),
        (d["mouse_list"][3]["callback"], True),
        (d["mouse_list"][3]["mouse_flags"], 0xA0000000),
        (d["mouse_list"][2]["box"], [20, 0, 40, 20]),
    ]
    faults = [f"got {got!r}, expected {want!r}" for got, want in expected if got != want]
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
