#!/usr/bin/python3
"""Start-up of Trayloft against a bare Qt Widgets window, in an X server of their own:
the time from starting the program to its first shown main window, and its peak memory
(resident set) and shared libraries at that moment. Runs alternate between the two
programs; the table gives medians and Trayloft's ratios to the bare window.

Usage: startup_benchmark.py TRAYLOFT BARE_WINDOW [RUNS]"""

import os
import statistics
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "e2e"))
from desktop import Desktop  # noqa: E402

PROGRAMS = [("Trayloft", "Trayloft - Project Identification"),
            ("bare Qt window", "Bare Qt window")]
TARGETS = {"start-up (ms)": 1.15, "peak memory (MiB)": 1.2}


def shown(desktop, title):
    result = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", f"^{title}$"],
                            env=desktop.env, capture_output=True)
    return result.returncode == 0


def peak_memory_mib(pid):
    with open(f"/proc/{pid}/status") as status:
        for line in status:
            if line.startswith("VmHWM:"):
                return int(line.split()[1]) / 1024
    return float("nan")


def shared_libraries(pid):
    with open(f"/proc/{pid}/maps") as maps:
        return len({line.split()[-1] for line in maps if ".so" in line.split()[-1]})


def one_run(desktop, program, title):
    """Starts the program in a fresh home; returns (ms, MiB, libraries) at its window."""
    env = dict(desktop.env, QT_QPA_PLATFORM="xcb",
               HOME=tempfile.mkdtemp(dir=desktop.root), XDG_CONFIG_HOME="",
               XDG_DATA_HOME="")
    start = time.perf_counter()
    process = desktop.launch(program, "startup", env=env)
    while not shown(desktop, title):
        if process.poll() is not None or time.perf_counter() - start > 30:
            raise SystemExit(f"{program} showed no window:\n{desktop.output('startup')}")
    took_ms = 1000 * (time.perf_counter() - start)
    facts = (took_ms, peak_memory_mib(process.pid), shared_libraries(process.pid))
    process.kill()
    process.wait()
    return facts


def main():
    programs = sys.argv[1:3]
    runs = int(sys.argv[3]) if len(sys.argv) > 3 else 15
    desktop = Desktop(tempfile.mkdtemp(prefix="trayloft-bench-"))
    results = {name: [] for name, _ in PROGRAMS}
    try:
        desktop.start(accessibility=False)
        for program, (name, title) in zip(programs, PROGRAMS):
            one_run(desktop, program, title)  # warms the disk cache
        for _ in range(runs):
            for program, (name, title) in zip(programs, PROGRAMS):
                results[name].append(one_run(desktop, program, title))
    finally:
        desktop.stop()

    print(f"Start-up under Xvfb, {runs} interleaved runs each, medians")
    print(f"{'measure':<20}{'Trayloft':>10}{'bare Qt':>10}{'ratio':>8}{'target':>8}")
    for index, measure in enumerate(["start-up (ms)", "peak memory (MiB)", "shared libraries"]):
        trayloft, bare = (statistics.median(r[index] for r in results[name])
                          for name, _ in PROGRAMS)
        target = f"<={TARGETS[measure]:.2f}" if measure in TARGETS else ""
        print(f"{measure:<20}{trayloft:>10.1f}{bare:>10.1f}{trayloft / bare:>8.2f}{target:>8}")


if __name__ == "__main__":
    main()
