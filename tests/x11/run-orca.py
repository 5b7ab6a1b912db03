#!/usr/bin/python3
"""Runs Debian's Orca, as /usr/bin/orca does, with its debug file written
line by line, so that a test reads what Orca said as soon as it said it.

    run-orca.py DEBUG_FILE [ORCA_ARGUMENT...]

Orca 43 opens its --debug-file fully buffered and never flushes it while
it runs. This opens that file line-buffered instead. It also lets this Orca
run beside any other Orca of the same user (another test's, say): Orca
refuses to start while a process named "orca" runs, and names itself so.

On SIGUSR1 it writes where every thread of Orca is to its standard error,
for a test that finds Orca stuck.
"""

import builtins
import faulthandler
import runpy
import signal
import sys

debug_file = sys.argv[1]
_open = builtins.open


def _line_buffered(file, mode="r", *args, **kwargs):
    if file == debug_file and "w" in mode:
        return _open(file, mode, buffering=1, encoding="utf-8", errors="replace")
    return _open(file, mode, *args, **kwargs)


faulthandler.register(signal.SIGUSR1, all_threads=True)
builtins.open = _line_buffered
launcher = runpy.run_path("/usr/bin/orca", run_name="velmo_orca_launcher")
main = launcher["main"]
main.__globals__["otherOrcas"] = lambda: []
main.__globals__["setProcessName"] = lambda name: False
sys.argv = ["orca", "--debug-file", debug_file] + sys.argv[2:]
sys.exit(main())
