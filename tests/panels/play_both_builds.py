#!/usr/bin/env python3
"""Plays one shipped panel scenario on the native gauge libraries, then on
the real 32-bit Windows .gau files in panel-host's x86 emulator once for each
FPU control word the host may leave (0x027F when none is given), and requires
every file each emulated run writes to equal the native run's byte for byte:
texts, elements, key events, sounds, GDI logs, the registry file and every PNG.

usage: play_both_builds.py PANEL_HOST WINDOWS_GAUGES_DIR PANELS_DIR NAME SCRATCH_DIR [FPU_CONTROL_WORD...]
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


def differences(native_out, native, windows_out, windows):
    faults = []
    if native != windows:
        faults.append(f"files written differ: native {native}, windows {windows}")
    for file in sorted(set(native) & set(windows)):
        if not filecmp.cmp(os.path.join(native_out, file), os.path.join(windows_out, file), shallow=False):
            faults.append(f"{file} differs")
    return faults


def main():
    if len(sys.argv) < 6:
        sys.exit(__doc__)
    panel_host, windows_gauges, panels, name, scratch = sys.argv[1:6]
    control_words = sys.argv[6:] or ["0x027F"]
    if not os.path.isdir(windows_gauges) or not any(f.endswith(".gau") for f in os.listdir(windows_gauges)):
        sys.exit(f"no Windows .gau files in {windows_gauges}: build the windows preset first (make test does)")
    native_out = os.path.join(scratch, "native")
    native = play(panel_host, panels, name, native_out, [])
    failed = False
    for control_word in control_words:
        windows_out = os.path.join(scratch, "windows_" + control_word)
        windows = play(panel_host, panels, name, windows_out,
                       ["--windows-gauges", windows_gauges, "--fpu-control-word", control_word])
        faults = differences(native_out, native, windows_out, windows)
        if faults:
            failed = True
            print(f"{name} (host control word {control_word}): the Windows files show something else than the "
                  f"native build:\n  " + "\n  ".join(faults) + f"\n(both runs kept under {scratch})")
        else:
            print(f"{name}: {len(native)} files equal, native and Windows (host control word {control_word})")
    sys.exit(1 if failed else 0)


if __name__ == "__main__":
    main()
