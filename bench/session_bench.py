#!/usr/bin/env python3
"""Whole-session benchmark of quantelo.

Generates scripted sessions, runs quantelo on each several times with its
input through a pipe, and prints the median wall time per session and per
interaction (per input line, and per round trip or per pair of the series). Beside it, in the same run, it times a baseline that issues the
same sequence of write() calls with the same bytes and does nothing else: the
calls are recorded from one run of the program with strace and replayed by
quantelo_replay. The ratio program/baseline is what the program costs above
the system calls that its unbuffered output requires. Peak memory comes from
/usr/bin/time -v.

Sessions:
  menu        10,000 round trips through the main menu and a not-implemented
              notice ("7", Enter), then 0
  merchant    the merchant's rule with 9998 pairs typed
  usa         the United States rule with 9998 pairs typed
  merchant-files, usa-files
              the same series read from two data files (answer "yes", then
              the two file names)
  schedule    an amortization schedule of 9,999 periods on screen (with
              --all-topics), Enter at each of its 477 waits

Usage: session_bench.py [QUANTELO] [--replay PATH] [--runs N]
                        [--dest null|pipe] [--sessions NAME,...]
                        [--beside OTHER]

--beside times a second build of the program in the same runs, interleaved
with the first (for instance the MPFR backend beside the native one): it
must write the same bytes, and its median and its ratio to the first are
shown after each session's line.

QUANTELO defaults to build/app/quantelo in the source tree; the replay
program defaults to bench/quantelo_replay in the same build tree.
Needs strace and /usr/bin/time (Debian packages strace and time).
"""

import argparse
import os
import re
import shutil
import statistics
import struct
import subprocess
import sys
import tempfile
import time

PAIRS = 9998          # the work arrays hold 9999 values: the pairs and a terminator
ROUNDTRIPS = 10_000


def amount(i):
    """A varied amount with two decimals, 100.00 to 1099.99."""
    return f"{100 + (i * 37) % 1000}.{(i * 13) % 100:02d}"


def merchantdays(i):
    """Days from a payment to the due date, 1 to 365."""
    return 1 + (i * 7) % 365


def usadays(i):
    """Days since the previous payment, 1 to 3."""
    return 1 + i % 3


def lines(*items):
    return "".join(f"{item}\n" for item in items)


def menu_session():
    text = "7\n\n" * ROUNDTRIPS + "0\n"
    return text, ROUNDTRIPS, "round trip"


# The debts and rates keep the balances positive: the payments accumulated
# stay below the debt, and most United States rule payments cover the
# interest due while a few are held.

def merchant_session(datafiles=None):
    # Main menu 4, choice 1; three questions; debt, days to due date, rate.
    text = "4\n1\n"
    if datafiles is None:
        text += "\n\n\n" + lines(10_000_000, 365, 12)
        text += lines(*(amount(i) for i in range(PAIRS)), 0)
        text += lines(*(merchantdays(i) for i in range(PAIRS)), 0)
    else:
        text += lines("yes", datafiles[0], datafiles[1], 10_000_000, 365, 12)
    # The result screen's Enter, back to the main menu, end of the run.
    text += "\n0\n0\n"
    return text, PAIRS, "pair"


def usa_session(datafiles=None):
    text = "4\n2\n"
    if datafiles is None:
        text += "\n\n\n" + lines(5_000_000, 1)
        text += lines(*(amount(i) for i in range(PAIRS)), -1)
        text += lines(*(usadays(i) for i in range(PAIRS)), 0)
    else:
        text += lines("yes", datafiles[0], datafiles[1], 5_000_000, 1)
    text += "\n0\n0\n"
    return text, PAIRS, "pair"


SCHEDULEPERIODS = 9999


def schedule_session():
    # Topic 8, choice 2: 250,000.00 at 5.25 % over 9,999 months, no file;
    # the pages of 21 rows and the last one with the totals each wait.
    text = lines(8, 2, 250000, 5.25, 12, SCHEDULEPERIODS, "")
    text += "\n" * (SCHEDULEPERIODS // 21 + 1)
    text += "0\n0\n"
    return text, SCHEDULEPERIODS, "row"


# The program's arguments in a session, beyond its name.
SESSIONARGS = {"schedule": ["--all-topics"]}


def write_datafiles(directory):
    files = {}
    for rule, days in (("merchant", merchantdays), ("usa", usadays)):
        amounts = os.path.join(directory, f"{rule}-amounts.dat")
        daycounts = os.path.join(directory, f"{rule}-days.dat")
        with open(amounts, "w") as f:
            f.write(lines(*(amount(i) for i in range(PAIRS))))
        with open(daycounts, "w") as f:
            f.write(lines(*(days(i) for i in range(PAIRS))))
        files[rule] = (amounts, daycounts)
    return files


# --- Running ----------------------------------------------------------------

def run_timed(argv, inputpath, dest, feed="pipe"):
    """Runs argv with inputpath fed through a pipe by cat, or as a file on
    standard input; returns the wall time in seconds from the start until
    every process has ended. The baseline gets the same feeder, unread, so
    that both pay for it alike; it does not wait for the feeder's output,
    which the program reads, so with a pipe the program's time includes
    the feeder's work too."""
    start = time.perf_counter()
    if feed == "file":
        feeder = None
        stdin = open(inputpath, "rb")
    else:
        feeder = subprocess.Popen(["cat", inputpath], stdout=subprocess.PIPE,
                                  stderr=subprocess.DEVNULL)
        stdin = feeder.stdout
    if dest == "pipe":
        prog = subprocess.Popen(argv, stdin=stdin, stdout=subprocess.PIPE,
                                stderr=subprocess.STDOUT)
        sink = subprocess.Popen(["cat"], stdin=prog.stdout, stdout=subprocess.DEVNULL)
        prog.stdout.close()
    else:
        prog = subprocess.Popen(argv, stdin=stdin, stdout=subprocess.DEVNULL,
                                stderr=subprocess.DEVNULL)
        sink = None
    stdin.close()
    status = prog.wait()
    if sink is not None:
        sink.wait()
    if feeder is not None:
        feeder.wait()  # ended by SIGPIPE when the baseline leaves its input unread
    elapsed = time.perf_counter() - start
    if status != 0:
        sys.exit(f"{argv[0]} ended with status {status}")
    return elapsed


WRITE = re.compile(r'^(?:\d+ +)?write\((\d+), "((?:\\x[0-9a-f]{2})*)"(\.\.\.)?, (\d+)\) += (-?\d+)')


def record_writes(program, inputpath, recording, tracefile):
    """Records the program's write() calls (program is its argv) into the
    replay format; returns the number of calls and of bytes."""
    with open(inputpath, "rb") as stdin:
        subprocess.run(["strace", "-f", "-e", "trace=write", "-xx", "-s", "100000",
                        "-o", tracefile, *program],
                       stdin=stdin, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                       check=True)
    calls = 0
    total = 0
    with open(tracefile) as trace, open(recording, "wb") as out:
        for line in trace:
            if "write(" not in line:
                continue
            m = WRITE.match(line)
            if m is None:
                sys.exit(f"cannot read the trace line: {line.rstrip()}")
            fd, hexbytes, cut, count, result = m.groups()
            data = bytes.fromhex(hexbytes.replace("\\x", ""))
            if cut or len(data) != int(count) or int(result) != len(data):
                sys.exit(f"a write that was cut or short: {line[:120].rstrip()}")
            out.write(struct.pack("<BI", int(fd), len(data)))
            out.write(data)
            calls += 1
            total += len(data)
    return calls, total


def check_same_output(program, replay, inputpath, recording, directory):
    """The replay must write exactly the bytes that the program writes."""
    outputs = []
    for argv, stdinpath in ((program, inputpath), ([replay, recording], None)):
        target = os.path.join(directory, "output")
        with open(target, "wb") as out:
            stdin = open(stdinpath, "rb") if stdinpath else subprocess.DEVNULL
            subprocess.run(argv, stdin=stdin, stdout=out, stderr=out, check=True)
            if stdinpath:
                stdin.close()
        with open(target, "rb") as f:
            outputs.append(f.read())
    if outputs[0] != outputs[1]:
        sys.exit("the replay does not write what the program writes")
    return outputs[0]


def peak_memory_kb(argv, inputpath, directory):
    report = os.path.join(directory, "time-v")
    stdin = open(inputpath, "rb") if inputpath else subprocess.DEVNULL
    subprocess.run(["/usr/bin/time", "-v", "-o", report] + argv, stdin=stdin,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True)
    if inputpath:
        stdin.close()
    with open(report) as f:
        for line in f:
            if "Maximum resident set size" in line:
                return int(line.rsplit(":", 1)[1])
    sys.exit("no peak memory in the report of /usr/bin/time -v")


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("quantelo", nargs="?",
                        default=os.path.join(here, "..", "build", "app", "quantelo"))
    parser.add_argument("--replay", help="the replay program (default: next to quantelo's build)")
    parser.add_argument("--runs", type=int, default=7)
    parser.add_argument("--feed", choices=("pipe", "file"), default="pipe",
                        help="standard input: a pipe fed by cat, or the input file itself")
    parser.add_argument("--dest", choices=("null", "pipe"), default="null",
                        help="where both write: /dev/null or a pipe read by cat")
    parser.add_argument("--sessions", default="menu,merchant,usa,merchant-files,usa-files")
    parser.add_argument("--beside", help="a second build of quantelo, timed in the same runs")
    args = parser.parse_args()
    beside = os.path.abspath(args.beside) if args.beside else None

    program = os.path.abspath(args.quantelo)
    replay = args.replay or os.path.join(os.path.dirname(program), "..", "bench", "quantelo_replay")
    replay = os.path.abspath(replay)
    for path in (program, replay):
        if not os.access(path, os.X_OK):
            sys.exit(f"not an executable: {path}")
    for tool in ("strace", "/usr/bin/time"):
        if shutil.which(tool) is None:
            sys.exit(f"{tool} is missing (apt-get install {os.path.basename(tool)})")

    with tempfile.TemporaryDirectory(prefix="quantelo-bench-") as directory:
        datafiles = write_datafiles(directory)
        makers = {
            "menu": menu_session,
            "merchant": merchant_session,
            "usa": usa_session,
            "merchant-files": lambda: merchant_session(datafiles["merchant"]),
            "usa-files": lambda: usa_session(datafiles["usa"]),
            "schedule": schedule_session,
        }
        print(f"quantelo: {program}")
        print(f"runs: {args.runs} of each, input {'through a pipe' if args.feed == 'pipe' else 'from a file'}, output to "
              f"{'/dev/null' if args.dest == 'null' else 'a pipe read by cat'}; nproc {os.cpu_count()}")
        header = (f"{'session':15} {'lines':>6} {'writes':>7} {'bytes':>9} {'program ms':>11} "
                  f"{'us/line':>8} {'us/unit':>8} {'unit':10} {'baseline ms':>11} {'ratio':>6} {'extra us/unit':>13} "
                  f"{'peak KB':>8} {'base KB':>8}")
        print(header)
        results = {}
        for name in args.sessions.split(","):
            text, units, unit = makers[name]()
            argv = [program, *SESSIONARGS.get(name, [])]
            inputpath = os.path.join(directory, f"{name}.in")
            with open(inputpath, "w") as f:
                f.write(text)
            recording = os.path.join(directory, f"{name}.writes")
            calls, nbytes = record_writes(argv, inputpath, recording,
                                          os.path.join(directory, "trace"))
            output = check_same_output(argv, replay, inputpath, recording, directory)
            if name == "schedule":
                if rb" Total " not in output:
                    sys.exit(f"{name}: no totals were shown")
            elif name != "menu":
                shown = re.search(rb"Sum due on due data is: +(-?[0-9.]+)", output)
                if shown is None:
                    sys.exit(f"{name}: no result was shown")
                # Typed and from files, the same data give the same sum.
                rule = name.split("-")[0]
                if results.setdefault(rule, shown.group(1)) != shown.group(1):
                    sys.exit(f"{name}: {shown.group(1).decode()} differs from "
                             f"{results[rule].decode()} with the same data")
            if beside is not None:
                with open(inputpath, "rb") as stdin:
                    other = subprocess.run([beside], stdin=stdin, stdout=subprocess.PIPE,
                                           stderr=subprocess.STDOUT).stdout
                if other != output:
                    sys.exit(f"{name}: {beside} writes other bytes than {program}")
            programtimes = []
            basetimes = []
            besidetimes = []
            for _ in range(args.runs):  # interleaved, so that drift hits both alike
                programtimes.append(run_timed(argv, inputpath, args.dest, args.feed))
                basetimes.append(run_timed([replay, recording], inputpath, args.dest, args.feed))
                if beside is not None:
                    besidetimes.append(run_timed([beside], inputpath, args.dest, args.feed))
            prog = statistics.median(programtimes)
            base = statistics.median(basetimes)
            nlines = text.count("\n")
            print(f"{name:15} {nlines:6d} {calls:7d} {nbytes:9d} {prog * 1e3:11.2f} "
                  f"{prog * 1e6 / nlines:8.2f} {prog * 1e6 / units:8.2f} {unit:10} "
                  f"{base * 1e3:11.2f} {prog / base:6.2f} {(prog - base) * 1e6 / units:13.3f} "
                  f"{peak_memory_kb(argv, inputpath, directory):8d} "
                  f"{peak_memory_kb([replay, recording], None, directory):8d}",
                  flush=True)
            if beside is not None:
                other = statistics.median(besidetimes)
                print(f"{'  beside':15} {other * 1e3:.2f} ms, {other / prog:.2f} times the first, "
                      f"{peak_memory_kb([beside], inputpath, directory)} KB peak", flush=True)


if __name__ == "__main__":
    main()
