#!/usr/bin/python3
"""A stand-in for pylint that does what the linted file asks.

Each line "#fake: <action> <arguments>" of the file (the last argument) is
one action, in order:
    msg C LINE COLUMN ID TEXT   print a message through --msg-template
    stderr TEXT                 write TEXT to standard error
    sleep SECONDS               sleep
    exit CODE                   exit with CODE
    kill                        die of SIGKILL
Before acting it leaves a JSON file in the folder named by
TE2_FAKE_PYLINT_LOG: its pid, start time, arguments, PYTHONPATH, PYTHONHOME
and the text.
Like pylint it prints a module header first and a score line at the end.
"""
import json
import os
import signal
import sys
import time


def report(text):
    folder = os.environ.get("TE2_FAKE_PYLINT_LOG")
    if not folder:
        return
    record = {
        "pid": os.getpid(),
        "start": time.monotonic_ns(),
        "args": sys.argv[1:],
        "PYTHONPATH": os.environ.get("PYTHONPATH"),
        "PYTHONHOME": os.environ.get("PYTHONHOME"),
        "text": text,
    }
    # Written aside and renamed, so the watcher only ever sees whole records.
    path = os.path.join(folder, "%d-%d.json" % (record["pid"], record["start"]))
    with open(path + ".part", "w", encoding="utf-8") as log:
        json.dump(record, log)
    os.rename(path + ".part", path)


def main():
    # pylint drops the quotes around the template, as here.
    template = next(a for a in sys.argv if a.startswith("--msg-template="))[len("--msg-template="):].strip("'")
    with open(sys.argv[-1], encoding="utf-8") as source:
        text = source.read()
    report(text)
    print("************* Module " + os.path.splitext(os.path.basename(sys.argv[-1]))[0], flush=True)
    for line in text.splitlines():
        if not line.startswith("#fake: "):
            continue
        action, _, rest = line[len("#fake: "):].partition(" ")
        if action == "msg":
            category, row, column, msg_id, message = rest.split(" ", 4)
            print(template.format(C=category, line=row, column=column, msg_id=msg_id, msg=message), flush=True)
        elif action == "stderr":
            print(rest, file=sys.stderr, flush=True)
        elif action == "sleep":
            time.sleep(float(rest))
        elif action == "exit":
            sys.exit(int(rest))
        elif action == "kill":
            os.kill(os.getpid(), signal.SIGKILL)
    print("\n------------------------------------\nYour code has been rated at 5.00/10\n", flush=True)


main()
