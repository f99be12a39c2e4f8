#!/usr/bin/python3
"""Every native gauge library exports exactly Linkage and ImportTable.

    check_exports.py <gauges folder>

Reads each .gau's dynamic symbol table with nm and prints one line per
library that defines any other symbol, or lacks one of the two.
"""
import pathlib
import subprocess
import sys

EXPECTED = {"Linkage", "ImportTable"}


def exported(library):
    out = subprocess.run(["nm", "-D", "--defined-only", str(library)], check=True,
                         capture_output=True, text=True).stdout
    return {line.split()[-1] for line in out.splitlines() if line.strip()}


def main():
    libraries = sorted(pathlib.Path(sys.argv[1]).glob("*.gau"))
    if not libraries:
        sys.exit(f"no .gau files in {sys.argv[1]}")
    failed = 0
    for library in libraries:
        symbols = exported(library)
        if symbols != EXPECTED:
            failed += 1
            print(f"FAIL {library.name}: exports {sorted(symbols)}, expected {sorted(EXPECTED)}")
    print(f"{len(libraries) - failed} passed, {failed} failed")
    sys.exit(1 if failed else 0)


if __name__ == "__main__":
    main()
