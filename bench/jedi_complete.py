"""jedi's completion for the completion benchmark, in a process of its own.

Each line read is one JSON request {"code", "line", "column"}; each answer one
JSON line {"names", "seconds"}, seconds being jedi's own time for the request,
or {"error"}. jedi keeps its caches between requests, as in an editor that
runs it warm.
"""

import json
import sys
import time

try:
    import jedi
except ImportError as error:
    print(json.dumps({"error": str(error)}), flush=True)
    sys.exit(0)

for line in sys.stdin:
    request = json.loads(line)
    start = time.perf_counter()
    try:
        script = jedi.Script(request["code"], path="/tmp/te2_bench_completion.py")
        names = [c.name for c in script.complete(request["line"], request["column"])]
        answer = {"names": names, "seconds": time.perf_counter() - start}
    except Exception as error:  # pylint: disable=broad-except
        answer = {"error": repr(error)}
    print(json.dumps(answer), flush=True)
