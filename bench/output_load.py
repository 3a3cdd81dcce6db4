"""Prints in te2host, on the main thread or from a Python thread, and writes
the seconds until Maya is idle again and the process's peak memory to the
file named by TE2_BENCH_RESULT; then ends the process. Run by
output_load_bench.

TE2_BENCH_LINES lines are printed (default 100,000); with TE2_BENCH_LINE_SIZE
set, each is that many characters long, else "line N of the loop"."""

import os
import threading
import time

import maya.utils

LINES = int(os.environ.get("TE2_BENCH_LINES", "100000"))
LINE_SIZE = int(os.environ.get("TE2_BENCH_LINE_SIZE", "0"))


def _print_lines():
    if LINE_SIZE:
        line = "x" * LINE_SIZE
        for _ in range(LINES):
            print(line)
    else:
        for i in range(LINES):
            print("line %d of the loop" % i)


def _peak_kib():
    with open("/proc/self/status", encoding="ascii") as status:
        for entry in status:
            if entry.startswith("VmHWM:"):
                return int(entry.split()[1])
    return 0


def _done(start):
    seconds = time.perf_counter() - start
    with open(os.environ["TE2_BENCH_RESULT"], "w", encoding="utf-8") as result:
        result.write("%.6f %d\n" % (seconds, _peak_kib()))
    os._exit(0)  # pylint: disable=protected-access


def run():
    start = time.perf_counter()
    if os.environ.get("TE2_BENCH_THREAD") == "1":
        def worker():
            _print_lines()
            # Queued behind the thread's last line: runs once the main thread
            # has handled every one of them.
            maya.utils.executeDeferred(_done, start)
        threading.Thread(target=worker).start()
    else:
        _print_lines()
        maya.utils.executeDeferred(_done, start)


run()
