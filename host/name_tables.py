#!/usr/bin/python3
"""Writes the host's name tables from the frame's token and event headers.

Reads every `tok_... = <number>,` line of tokens.h and `evt_... = <number>,`
line of events.h, and writes a C++ source defining host::token_names and
host::event_names (name, number), so the tables grow with the headers.
"""
import re
import sys

ENTRY = re.compile(r"^\s*((?:tok|evt)_\w+)\s*=\s*(0[xX][0-9a-fA-F]+|\d+)\s*,")


def entries(path):
    with open(path, encoding="utf-8") as header:
        for line in header:
            match = ENTRY.match(line)
            if match:
                yield match.group(1), match.group(2)


def table(name, rows):
    body = "\n".join(f'    {{"{n}", {v}}},' for n, v in rows)
    return f"const NamedNumber {name}[] = {{\n{body}\n}};\nconst std::size_t {name}_count = sizeof {name} / sizeof {name}[0];\n"


def main():
    tokens_h, events_h, out_path = sys.argv[1:4]
    text = "\n".join([
        "// Generated from frame/tokens.h and frame/events.h; do not edit.",
        '#include "host/names.h"',
        "",
        "namespace host {",
        "",
        table("token_names", entries(tokens_h)),
        table("event_names", entries(events_h)),
        "}  // namespace host",
        "",
    ])
    with open(out_path, "w", encoding="utf-8") as out:
        out.write(text)


if __name__ == "__main__":
    main()
