#!/usr/bin/env python3
"""panel-host's memory stays flat over a long run: the peak resident size
after SHORT frames of a panel and after LONG frames differ by no more than
a few megabytes.

usage: check_flat_memory.py PANEL_HOST PANEL_FILE [SHORT LONG]
"""
import os
import resource
import subprocess
import sys
import tempfile

ALLOWED_GROWTH_KB = 4 * 1024


def without_quarantine():
    """The environment with AddressSanitizer's quarantine of freed memory
    off: a sanitizer build keeps up to 256 MB of freed blocks from reuse,
    which would show as growth though nothing is kept."""
    env = dict(os.environ)
    options = env.get("ASAN_OPTIONS", "")
    env["ASAN_OPTIONS"] = (options + ":" if options else "") + "quarantine_size_mb=0"
    return env


def peak_kb(panel_host, panel, frames, work):
    """Peak resident size (kB) of one panel-host run of `frames` updates."""
    scenario = os.path.join(work, f"update_{frames}.scenario")
    with open(scenario, "w") as out:
        out.write(f"update {frames}\n")
    out_dir = os.path.join(work, f"out_{frames}")
    os.makedirs(out_dir)
    command = [panel_host, "--out", out_dir, "--registry", os.path.join(out_dir, "registry.reg")]
    # The panel's host folder, as `make demo` gives it.
    host_folder = panel.removesuffix(".panel.ini") + "_host"
    if os.path.isdir(host_folder):
        command += ["--host-folder", host_folder]
    command += [panel, scenario]
    # Each run in a child of its own, so RUSAGE_CHILDREN is that run's peak.
    read_end, write_end = os.pipe()
    pid = os.fork()
    if pid == 0:
        os.close(read_end)
        result = subprocess.run(command, stdout=subprocess.DEVNULL, env=without_quarantine())
        peak = resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss
        os.write(write_end, f"{result.returncode} {peak}".encode())
        os._exit(0)
    os.close(write_end)
    with os.fdopen(read_end) as pipe:
        code, peak = (int(field) for field in pipe.read().split())
    os.waitpid(pid, 0)
    if code != 0:
        sys.exit(f"panel-host ended with {code} after {frames} frames")
    return peak


def main():
    if len(sys.argv) not in (3, 5):
        sys.exit(__doc__)
    panel_host, panel = sys.argv[1], sys.argv[2]
    short, long = (int(n) for n in sys.argv[3:5]) if len(sys.argv) == 5 else (1000, 100000)
    with tempfile.TemporaryDirectory() as work:
        short_kb = peak_kb(panel_host, panel, short, work)
        long_kb = peak_kb(panel_host, panel, long, work)
    print(f"peak resident size: {short_kb} kB after {short} frames, {long_kb} kB after {long} frames")
    if long_kb - short_kb > ALLOWED_GROWTH_KB:
        sys.exit(f"grew by {long_kb - short_kb} kB, more than {ALLOWED_GROWTH_KB} kB")


if __name__ == "__main__":
    main()
