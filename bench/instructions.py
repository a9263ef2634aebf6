#!/usr/bin/env python3
"""Instruction counts of quantelo, and the budget that holds them.

Counts the instructions that the program executes, under valgrind's
callgrind, for six figures:

  start-exit       a whole run that answers 0 at the main menu
  round-trip       one main-menu round trip to a topic that is not worked
                   out ("7", Enter): two of them less one
  simple-interest  an exact simple interest screen (1000 at 12 % for 73
                   days on a year of 365, Enter): that session less the
                   same one without the screen
  merchant-pair    one pair of the merchant's rule typed: 1100 pairs less
                   100, over 1000
  usa-pair         the same for the United States rule
  topic-screen     a calculation of a topic of --all-topics: the discounting
                   of an interest-bearing note (six questions, the screen
                   cleared, three results, Enter), that session less the
                   same one without the calculation

The pair sessions are those of bench/session_bench.py. Nothing is counted
unless the program first shows the worked example's screen (1000 at 12 %
for 73 days of 365: "The Interest is:", 45 blanks and 24.00, since
1000 x 0.12 x 73 / 365 = 24) and ends with status 0, and every counted run
must end with status 0 too: a program that does not do the work cannot
pass for a fast one. Every run has an
empty environment, so that the counts are the same from run to run; the
differences leave out the start, so that they hardly depend on the machine.

Usage: instructions.py [QUANTELO] [--check] [--budget FILE] [--replay PATH]

QUANTELO defaults to build-release/app/quantelo (the release preset, a
Release build; native arithmetic on x86-64). With --check each figure is compared with its budget
(bench/instructions.budget: a figure and its most instructions a line) and
the exit status is 1 when one is above it. The budgets are set about 10 per
cent above the counts of a Release build on x86-64.

With --replay (bench/quantelo_replay of a build with the benchmarks), the
start and the round trip are also counted for the baseline of
session_bench.py, which issues the same write() calls, recorded with strace,
and does nothing else.
Needs valgrind (Debian package valgrind), and for --replay strace.
"""

import argparse
import os
import re
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import session_bench  # noqa: E402  the sessions of the pairs

COLLECTED = re.compile(r"Collected : (\d+)")


def count(program, text, directory, replay=None, args=()):
    """The instructions of one run of program, with args, on the input
    text; with replay, of the replay of the writes that the program makes."""
    inputpath = os.path.join(directory, "input")
    log = os.path.join(directory, "callgrind.log")
    with open(inputpath, "w") as f:
        f.write(text)
    argv = [program, *args]
    if replay is not None:
        recording = os.path.join(directory, "writes")
        session_bench.record_writes(program, inputpath, recording,
                                    os.path.join(directory, "trace"))
        argv = [replay, recording]
    with open(inputpath, "rb") as stdin:
        run = subprocess.run(["env", "-i", "valgrind", "--tool=callgrind",
                              "--callgrind-out-file=/dev/null", f"--log-file={log}"] + argv,
                             stdin=stdin, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                             check=False)
    # valgrind ends with the status of the program it ran.
    if run.returncode != 0:
        sys.exit(f"{argv[0]} ended with status {run.returncode} on the input {text[:40]!r}")
    with open(log) as f:
        found = COLLECTED.search(f.read())
    if found is None:
        sys.exit(f"no instruction count from callgrind for {program}")
    return int(found.group(1))


SCREEN = "2\n1\n1000\n12\n73\n365\n\n0\n0\n"
INTEREST = b"The Interest is:" + b" " * 45 + b"24.00"


def works(program):
    """Exits unless the program shows the interest of the worked example and
    ends with status 0."""
    run = subprocess.run(["env", "-i", program], input=SCREEN.encode(),
                         stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, check=False)
    if run.returncode != 0 or INTEREST not in run.stdout:
        shown = "" if INTEREST in run.stdout else ", and its screen lacks the interest 24.00"
        sys.exit(f"{program} fails the worked example: status {run.returncode}{shown}")


def pairs(rule, n):
    session_bench.PAIRS = n
    maker = session_bench.merchant_session if rule == "merchant" else session_bench.usa_session
    return maker()[0]


def figures(program, directory, replay=None):
    def c(text):
        return count(program, text, directory)

    def r(text):
        return count(program, text, directory, replay)

    roundtrip = "7\n\n"
    screen = SCREEN
    withoutscreen = "2\n0\n0\n"
    result = {}
    result["start-exit"] = c("0\n")
    result["round-trip"] = c(2 * roundtrip + "0\n") - c(roundtrip + "0\n")
    result["simple-interest"] = c(screen) - c(withoutscreen)
    note = "3\n4\n6000\n6\n216\n4.5\n76\n360\n\n0\n0\n"
    withoutnote = "3\n0\n0\n"
    alltopics = ("--all-topics",)
    result["topic-screen"] = (count(program, note, directory, args=alltopics)
                              - count(program, withoutnote, directory, args=alltopics))
    for rule in ("merchant", "usa"):
        result[f"{rule}-pair"] = round((c(pairs(rule, 1100)) - c(pairs(rule, 100))) / 1000)
    baseline = {}
    if replay is not None:
        baseline["start-exit"] = r("0\n")
        baseline["round-trip"] = r(2 * roundtrip + "0\n") - r(roundtrip + "0\n")
    return result, baseline


def readbudget(path):
    budget = {}
    with open(path) as f:
        for line in f:
            line = line.split("#", 1)[0].strip()
            if line:
                name, most = line.split()
                budget[name] = int(most)
    return budget


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("quantelo", nargs="?",
                        default=os.path.join(HERE, "..", "build-release", "app", "quantelo"))
    parser.add_argument("--check", action="store_true", help="fail above the budget")
    parser.add_argument("--budget", default=os.path.join(HERE, "instructions.budget"))
    parser.add_argument("--replay", help="count the replay of the same writes too")
    args = parser.parse_args()
    program = os.path.abspath(args.quantelo)
    if not os.access(program, os.X_OK):
        sys.exit(f"not an executable: {program}")
    replay = os.path.abspath(args.replay) if args.replay else None
    for tool in ["valgrind"] + (["strace"] if replay else []):
        if shutil.which(tool) is None:
            sys.exit(f"{tool} is missing (apt-get install {tool}, or scripts/setup)")
    budget = readbudget(args.budget)
    works(program)
    with tempfile.TemporaryDirectory(prefix="quantelo-instructions-") as directory:
        measured, baseline = figures(program, directory, replay)
    print(f"instructions of {program}")
    print(f"{'figure':16} {'count':>9} {'budget':>9} {'of budget':>9}"
          + (f" {'replay':>9} {'ratio':>6}" if baseline else ""))
    over = []
    for name, value in measured.items():
        most = budget.get(name)
        if most is None:
            sys.exit(f"{args.budget} has no budget for {name}")
        line = f"{name:16} {value:9d} {most:9d} {100 * value / most:8.0f}%"
        if name in baseline:
            line += f" {baseline[name]:9d} {value / baseline[name]:6.1f}"
        print(line)
        if value > most:
            over.append(name)
    if args.check and over:
        print(f"above the budget: {', '.join(over)}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
