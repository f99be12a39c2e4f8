#!/usr/bin/env python3
"""Plays one shipped panel scenario on the native gauge libraries, then on
the real 32-bit Windows .gau files in panel-host's x86 emulator once for each
FPU control word the host may leave (0x027F when none is given).

Each run must write every file the scenario's output commands name. The
native run's texts, elements, key events, sounds, GDI logs and registry file
must equal the expected outputs kept in the tree, and every file each
emulated run writes must equal the native run's byte for byte, PNG snapshots
included.

usage: play_both_builds.py PANEL_HOST WINDOWS_GAUGES_DIR PANELS_DIR NAME SCRATCH_DIR EXPECTED_DIR [FPU_CONTROL_WORD...]
       play_both_builds.py --rewrite PANEL_HOST PANELS_DIR NAME SCRATCH_DIR EXPECTED_DIR

--rewrite plays the scenario natively and replaces EXPECTED_DIR with its
outputs (all but the PNG snapshots), the scenario's host folder in them
written as "<host folder>".
"""
import difflib
import filecmp
import os
import shutil
import subprocess
import sys

# The scenario commands that write a file, named by their first argument.
OUTPUT_COMMANDS = {"snapshot", "events", "sounds", "gdi_log", "texts", "elements"}
# Pictures are compared between the builds only: a change of font or
# rasterizer should not make every expected file move.
UNPINNED_SUFFIX = ".png"
# Lines of a text difference shown, from the first that differs.
SHOWN_DIFFERENCE_LINES = 12
HOST_FOLDER_PLACEHOLDER = "<host folder>"


def files_asked_for(scenario):
    """The files the scenario's output commands write, by name."""
    files = set()
    with open(scenario, encoding="latin-1") as lines:
        for line in lines:
            words = line.split("#", 1)[0].split()
            if len(words) >= 2 and words[0] in OUTPUT_COMMANDS:
                files.add(words[1])
    return files


def host_folder_of(panels, name):
    """The scenario's host folder, or None when it has none."""
    folder = os.path.join(panels, name + "_host")
    return os.path.abspath(folder) if os.path.isdir(folder) else None


def play(panel_host, panels, name, out, extra):
    shutil.rmtree(out, ignore_errors=True)
    os.makedirs(out)
    command = [panel_host, *extra, "--out", out, "--registry", os.path.join(out, "registry.reg")]
    host_folder = host_folder_of(panels, name)
    if host_folder:
        command += ["--host-folder", host_folder]
    command += [os.path.join(panels, name + ".panel.ini"), os.path.join(panels, name + ".scenario")]
    run = subprocess.run(command, capture_output=True, text=True)
    if run.returncode != 0:
        sys.exit(f"{' '.join(command)} failed ({run.returncode}):\n{run.stdout}{run.stderr}")
    return sorted(os.listdir(out))


def missing_outputs(written, asked):
    """Faults when a run wrote nothing, or not every file asked for."""
    if not written:
        return ["it wrote no file at all"]
    missing = sorted(asked - set(written))
    if missing:
        return [f"it wrote {len(written)} files, not the {len(asked)} the scenario's output commands name: "
                f"missing {missing}"]
    return []


def pinned(files):
    return [file for file in files if not file.endswith(UNPINNED_SUFFIX)]


def pinned_text(path, host_folder):
    """A file's text as kept in the tree: the host folder, which the registry
    holds as an absolute path, named by a placeholder so the tree may be
    checked out anywhere."""
    with open(path, encoding="latin-1", newline="") as file:
        text = file.read()
    return text.replace(host_folder, HOST_FOLDER_PLACEHOLDER) if host_folder else text


def first_differing_lines(reference_name, reference, name, other):
    """The unified difference of two texts from their first differing line, cut short."""
    lines = list(difflib.unified_diff(reference.splitlines(), other.splitlines(), reference_name, name, n=1,
                                      lineterm=""))
    shown = lines[:SHOWN_DIFFERENCE_LINES]
    if len(lines) > SHOWN_DIFFERENCE_LINES:
        shown.append(f"... ({len(lines) - SHOWN_DIFFERENCE_LINES} more lines of difference)")
    return "\n".join("      " + line for line in shown)


def differences(reference_dir, reference, out_dir, written, host_folder):
    """Faults where the files written differ from the reference's, naming the first differing lines."""
    faults = []
    if reference != written:
        faults.append(f"files written differ: expected {reference}, written {written}")
    for file in sorted(set(reference) & set(written)):
        reference_path, path = os.path.join(reference_dir, file), os.path.join(out_dir, file)
        if file.endswith(UNPINNED_SUFFIX):
            if not filecmp.cmp(reference_path, path, shallow=False):
                faults.append(f"{file} differs")
            continue
        expected, found = pinned_text(reference_path, host_folder), pinned_text(path, host_folder)
        if expected != found:
            faults.append(f"{file} differs:\n" + first_differing_lines(reference_path, expected, path, found))
    return faults


def report(what, faults, scratch):
    if faults:
        print(f"{what}:\n  " + "\n  ".join(faults) + f"\n(every run kept under {scratch})")
    return bool(faults)


def rewrite(panel_host, panels, name, scratch, expected):
    native_out = os.path.join(scratch, "native")
    native = play(panel_host, panels, name, native_out, [])
    if report(f"{name}: the native run", missing_outputs(native, files_asked_for(
            os.path.join(panels, name + ".scenario"))), scratch):
        sys.exit(1)
    shutil.rmtree(expected, ignore_errors=True)
    os.makedirs(expected)
    for file in pinned(native):
        with open(os.path.join(expected, file), "w", encoding="latin-1", newline="") as out:
            out.write(pinned_text(os.path.join(native_out, file), host_folder_of(panels, name)))
    print(f"{name}: {len(pinned(native))} expected outputs written to {expected}")


def compare(panel_host, windows_gauges, panels, name, scratch, expected, control_words):
    if not os.path.isdir(windows_gauges) or not any(f.endswith(".gau") for f in os.listdir(windows_gauges)):
        sys.exit(f"no Windows .gau files in {windows_gauges}: build the windows preset first (make test does)")
    asked = files_asked_for(os.path.join(panels, name + ".scenario"))
    host_folder = host_folder_of(panels, name)
    # A scenario that writes only pictures pins nothing, and git keeps no empty folder.
    expected_files = sorted(os.listdir(expected)) if os.path.isdir(expected) else []
    native_out = os.path.join(scratch, "native")
    native = play(panel_host, panels, name, native_out, [])
    failed = report(f"{name}: the native run", missing_outputs(native, asked), scratch)
    failed |= report(f"{name}: the native build's outputs are not the expected ones in {expected} "
                     f"(`make expected` rewrites them where the change is meant)",
                     differences(expected, expected_files, native_out, pinned(native), host_folder), scratch)
    for control_word in control_words:
        windows_out = os.path.join(scratch, "windows_" + control_word)
        windows = play(panel_host, panels, name, windows_out,
                       ["--windows-gauges", windows_gauges, "--fpu-control-word", control_word])
        what = f"{name} (host control word {control_word})"
        faults = missing_outputs(windows, asked) + differences(native_out, native, windows_out, windows, None)
        if report(f"{what}: the Windows files show something else than the native build", faults, scratch):
            failed = True
        else:
            print(f"{what}: {len(native)} files equal, native and Windows, {len(pinned(native))} as expected")
    sys.exit(1 if failed else 0)


def main():
    arguments = sys.argv[1:]
    if arguments[:1] == ["--rewrite"]:
        if len(arguments) != 6:
            sys.exit(__doc__)
        rewrite(*arguments[1:])
    elif len(arguments) >= 6:
        compare(*arguments[:6], arguments[6:] or ["0x027F"])
    else:
        sys.exit(__doc__)


if __name__ == "__main__":
    main()
