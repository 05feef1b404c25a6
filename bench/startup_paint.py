#!/usr/bin/env python3
"""Start to first paint of the main window, measured by hand.

    python3 bench/startup_paint.py [--runs 15] [--program build/bin/rdtq ...] [--platform xcb|offscreen]

Starts the program again and again, each time in fresh settings, runtime and temporary folders of
its own and without the network, on a private X server (Xvfb) for the xcb platform. The clock runs
from just before the program is started until it reports its first paint of the main window
(RDTQ_REPORT_STARTUP_TIME); then the program is ended. Prints every run, the median and the load of
the machine before and after, since a busy machine starts programs slower. Several programs (an
older build beside the new one) take turns run by run, so that they meet the same load.
"""
import argparse
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))


def start_display():
    """A private Xvfb on the first free display number; returns (process, display)."""
    for number in range(140, 240):
        if os.path.exists(f"/tmp/.X{number}-lock"):
            continue
        server = subprocess.Popen(["Xvfb", f":{number}", "-screen", "0", "1920x1080x24", "-nolisten", "tcp"],
                                  stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        deadline = time.monotonic() + 5.0
        while time.monotonic() < deadline:
            if os.path.exists(f"/tmp/.X11-unix/X{number}"):
                return server, f":{number}"
            if server.poll() is not None:
                break
            time.sleep(0.05)
        server.kill()
        server.wait()
    sys.exit("no Xvfb display could be started")


def one_run(program, environment, root):
    """Milliseconds from the start to the first paint, or None when the program never painted."""
    for sub in ("runtime", "tmp", "program", "config", "data"):
        path = os.path.join(root, sub)
        shutil.rmtree(path, ignore_errors=True)
        os.makedirs(path, mode=0o700)
    env = dict(environment,
               XDG_RUNTIME_DIR=os.path.join(root, "runtime"), TMPDIR=os.path.join(root, "tmp"),
               XDG_CONFIG_HOME=os.path.join(root, "config"), XDG_DATA_HOME=os.path.join(root, "data"),
               RDTQ_PROGRAM_DIR=os.path.join(root, "program"), RDTQ_MESSAGE_BOXES_TO_STDERR="1",
               RDTQ_NO_NETWORK="1", RDTQ_REPORT_STARTUP_TIME="1")
    started = time.monotonic()
    process = subprocess.Popen([program], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    painted = None
    try:
        for line in process.stderr:
            if b"main window shown" in line:
                painted = (time.monotonic() - started) * 1000.0
                break
    finally:
        process.kill()
        process.wait()
    return painted


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--runs", type=int, default=15)
    parser.add_argument("--program", action="append",
                        help="the program to start; given more than once, they take turns (default build/bin/rdtq)")
    parser.add_argument("--platform", default="xcb", choices=["xcb", "offscreen"])
    args = parser.parse_args()

    environment = dict(os.environ, QT_QPA_PLATFORM=args.platform)
    server = None
    if args.platform == "xcb":
        server, display = start_display()
        environment["DISPLAY"] = display
    programs = args.program or [os.path.join(HERE, "..", "build", "bin", "rdtq")]
    load_before = os.getloadavg()[0]
    times = {program: [] for program in programs}
    try:
        with tempfile.TemporaryDirectory(prefix="rdtq-startup-") as root:
            for program in programs:
                one_run(program, environment, root)  # its files come into the page cache
            for run in range(args.runs):
                for program in programs:
                    painted = one_run(program, environment, root)
                    if painted is None:
                        sys.exit(f"{program}, run {run + 1}: the program ended without painting its window")
                    times[program].append(painted)
                    print(f"run {run + 1:2}: {painted:7.1f} ms  {program}")
    finally:
        if server:
            server.terminate()
            server.wait()
    load_after = os.getloadavg()[0]
    for program, measured in times.items():
        print(f"start to first paint ({args.platform}): median {statistics.median(measured):.1f} ms, "
              f"min {min(measured):.1f}, max {max(measured):.1f} over {len(measured)} runs  {program}")
    print(f"load average {load_before:.2f} before, {load_after:.2f} after")

if __name__ == "__main__":
    main()
