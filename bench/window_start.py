#!/usr/bin/env python3
"""Time from starting the game to its first drawn frame in a window.

Runs the game N times under the current X display (use xvfb-run without one), each time with a
data directory that already holds a player's saves (the second start onwards: a returning player),
and reads the game's log line "window: first frame shown" as it arrives on stderr. The reference
of the same run is the start of a program that does nothing ("true"), which is the cost of
starting any process on this machine.

    xvfb-run -a -s "-screen 0 1280x1024x24" bench/window_start.py [build/release/puzzle-isle] [--runs N]
"""
import os
import statistics
import subprocess
import sys
import tempfile
import time


def first_frame_ms(game, data_dir):
    start = time.monotonic()
    env = dict(os.environ, SDL_AUDIODRIVER=os.environ.get("SDL_AUDIODRIVER", "dummy"))
    p = subprocess.Popen([game, "--frames", "3", "--data-dir", data_dir], stderr=subprocess.PIPE, stdout=subprocess.DEVNULL,
                         text=True, env=env)
    shown = None
    for line in p.stderr:
        if shown is None and "window: first frame shown" in line:
            shown = (time.monotonic() - start) * 1000
    p.wait()
    return shown


def main():
    args = sys.argv[1:]
    runs = 10
    if "--runs" in args:
        i = args.index("--runs")
        runs = int(args[i + 1])
        del args[i:i + 2]
    game = args[0] if args else "build/release/puzzle-isle"
    if not os.environ.get("DISPLAY"):
        sys.exit("no DISPLAY: run it under xvfb-run")
    with tempfile.TemporaryDirectory() as data:
        first_frame_ms(game, data)  # a first start makes the saves a returning player has
        times = [first_frame_ms(game, data) for _ in range(runs)]
    if any(t is None for t in times):
        sys.exit("the game never logged its first frame")
    refs = []
    for _ in range(runs):
        s = time.monotonic()
        subprocess.run(["true"])
        refs.append((time.monotonic() - s) * 1000)
    print(f"first drawn frame in a window: median {statistics.median(times):.1f} ms, worst {max(times):.1f} ms "
          f"over {runs} starts (goal 200 ms); starting a process that does nothing: {statistics.median(refs):.1f} ms")


if __name__ == "__main__":
    main()
