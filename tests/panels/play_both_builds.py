#!/usr/bin/env python3
"""Plays one shipped panel scenario twice, on the native gauge libraries and
on the real 32-bit Windows .gau files in panel-host's x86 emulator, and
requires every file the two runs write to be equal byte for byte: texts,
elements, key events, sounds, GDI logs, the registry file and every PNG.

usage: play_both_builds.py PANEL_HOST WINDOWS_GAUGES_DIR PANELS_DIR NAME SCRATCH_DIR [FPU_CONTROL_WORD]
"""
import filecmp
import os
import shutil
import subprocess
import sys


def play(panel_host, panels, name, out, extra):
    shutil.rmtree(out, ignore_errors=True)
    os.makedirs(out)
    command = [panel_host, *extra, "--out", out, "--registry", os.path.join(out, "registry.reg")]
    host_folder = os.path.join(panels, name + "_host")
    if os.path.isdir(host_folder):
        command += ["--host-folder", host_folder]
    command += [os.path.join(panels, name + ".panel.ini"), os.path.join(panels, name + ".scenario")]
    run = subprocess.run(command, capture_output=True, text=True)
    if run.returncode != 0:
        sys.exit(f"{' '.join(command)} failed ({run.returncode}):\n{run.stdout}{run.stderr}")
    return sorted(os.listdir(out))


def main():
    if len(sys.argv) not in (6, 7):
        sys.exit(__doc__)
    panel_host, windows_gauges, panels, name, scratch = sys.argv[1:6]
    control_word = sys.argv[6] if len(sys.argv) == 7 else "0x027F"
    if not os.path.isdir(windows_gauges) or not any(f.endswith(".gau") for f in os.listdir(windows_gauges)):
        sys.exit(f"no Windows .gau files in {windows_gauges}: build the windows preset first (make test does)")
    native_out = os.path.join(scratch, "native")
    windows_out = os.path.join(scratch, "windows")
    native = play(panel_host, panels, name, native_out, [])
    windows = play(panel_host, panels, name, windows_out,
                   ["--windows-gauges", windows_gauges, "--fpu-control-word", control_word])
    faults = []
    if native != windows:
        faults.append(f"files written differ: native {native}, windows {windows}")
    for file in sorted(set(native) & set(windows)):
        if not filecmp.cmp(os.path.join(native_out, file), os.path.join(windows_out, file), shallow=False):
            faults.append(f"{file} differs")
    if faults:
        sys.exit(f"{name} (host control word {control_word}): the Windows files show something else than the "
                 f"native build:\n  " + "\n  ".join(faults) + f"\n(both runs kept under {scratch})")
    print(f"{name}: {len(native)} files equal, native and Windows (host control word {control_word})")


if __name__ == "__main__":
    main()
