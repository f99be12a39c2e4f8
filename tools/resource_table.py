#!/usr/bin/python3
"""Turns a gauge's resource script into the native build's resource table.

Reads the lines of the .rc file that name resource files:
    4096 BITMAP "path.bmp"
    STOP WAV "path.wav"
and writes a C++ source that holds each file's bytes (a bitmap without its
14-byte file header, as a PE resource holds it) and registers the table with
the stand-in platform when the library is loaded.
"""
import re
import sys

TYPE_IDS = {"BITMAP": 2}
LINE = re.compile(r'^\s*(\S+)\s+(\S+)\s+"([^"]+)"\s*$')


def c_string_or_null(text):
    return "nullptr" if text is None else '"%s"' % text


def entries(rc_path):
    with open(rc_path, encoding="utf-8") as rc:
        for number, line in enumerate(rc, 1):
            if not line.strip() or line.lstrip().startswith("//"):
                continue
            match = LINE.match(line)
            if not match:
                sys.exit(f"{rc_path}:{number}: cannot read resource line: {line.rstrip()}")
            name, kind, path = match.groups()
            with open(path, "rb") as f:
                data = f.read()
            if kind == "BITMAP":
                if data[:2] != b"BM":
                    sys.exit(f"{rc_path}:{number}: {path} is not a BMP file")
                data = data[14:]
            yield name, kind, data


def main():
    rc_path, out_path = sys.argv[1], sys.argv[2]
    arrays, rows = [], []
    for i, (name, kind, data) in enumerate(entries(rc_path)):
        body = ",".join(str(b) for b in data)
        arrays.append(f"const unsigned char resource_{i}[] = {{{body}}};")
        type_name, type_id = (None, TYPE_IDS[kind]) if kind in TYPE_IDS else (kind, 0)
        res_name, res_id = (None, int(name, 0)) if name[0].isdigit() else (name, 0)
        rows.append(f"    {{{c_string_or_null(type_name)}, {type_id}, {c_string_or_null(res_name)}, "
                    f"{res_id}, resource_{i}, sizeof resource_{i}}},")
    text = "\n".join([
        "// Generated from the gauge's resource script; do not edit.",
        '#include "platform/resource_table.h"',
        "",
        "namespace {",
        *arrays,
        "const platform::ResourceEntry table[] = {",
        *rows,
        "};",
        "struct Registration {",
        "    Registration() { platform::platform_register_resources(table, table, sizeof table / sizeof table[0]); }",
        "    ~Registration() { platform::platform_unregister_resources(table); }",
        "} registration;",
        "}  // namespace",
        "",
    ])
    with open(out_path, "w", encoding="utf-8") as out:
        out.write(text)


if __name__ == "__main__":
    main()
