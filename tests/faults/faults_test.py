#!/usr/bin/env python3
"""The calculator when the operating system refuses something.

Scripted sessions are run under strace, which makes one system call fail at
a time (-e inject): every read of standard input and of a data file, every
write of standard output and every open of a data file, and the heap's
growth from each of its growths on. The clean run of the same session,
traced, says which calls there are and where. The dynamic loader's own
calls come first, before the program's: they read and map the libraries
(never standard input or a data file) and take memory for them, which the
heap's first growth by brk follows; they are left alone. Each answer line
of standard input arrives as a packet of its own (a SOCK_SEQPACKET socket),
so that each is one read.

    faults_test.py --binary PATH --data DIR [--shim PATH] [--sanitized]
                   [--jobs N] GROUP[:SESSION]

The groups:

  reads        EINTR, EAGAIN and EIO on each read of sysin and of a data file
  writes       EINTR, EAGAIN, EIO and ENOSPC on each write of standard output
  opens        EINTR, EACCES, EMFILE and ENOENT on each open of a data file
  heap         the heap refused from its k-th growth on, for every k (brk
               answered as the kernel refuses it, mmap with ENOMEM); and
               the mapping of each work array refused alone
  allocations  every allocation from the k-th on refused, for every k (the
               library of --shim in front of the C library)
  beforemain   every allocation refused from the start of the program's own
               start-up, and the heap's growths before main refused
  filesize     a file size limit (RLIMIT_FSIZE) on standard output
  nonblocking  a non-blocking standard input whose lines come late, and a
               non-blocking standard output with a slow reader
  memorylimit  the address space limited (RLIMIT_AS) in steps
  terminal     at a terminal: non-blocking input (from the terminal or a
               pipe, continued by SIGCONT while it waits), and memory
               exhausted
  schedulefile the CSV file of a schedule (--all-topics) when its open, a write,
               its fsync or close, its link or the rename that stands in for
               the link fails: a notice naming the file and the reason, no
               file left, and the schedule shown all the same

--sanitized: the program is built with AddressSanitizer. Its allocator maps
its own memory and ends the process with its own report when that is
refused, and its address space is terabytes of shadow memory: the groups of
memory are skipped. Its leak check at exit stops the process's threads with
ptrace, which strace already holds: it is switched off under strace.
"""

import argparse
import concurrent.futures
import ctypes
import dataclasses
import fcntl
import functools
import os
import pty
import re
import resource
import select
import shutil
import signal
import socket
import subprocess
import sys
import tempfile
import termios
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from testtexts import reportproblems, text  # noqa: E402

STRACE = shutil.which("strace")
STRACE_WARNING = re.compile(rb"^\S*strace: ")
RUN_SECONDS = 30
SKIPPED = 77

RESET = b"\x1b[0m"
ADDR_NO_RANDOMIZE = 0x0040000  # personality(2)
F_SETPIPE_SZ = 1031  # fcntl(2)


@dataclasses.dataclass
class Session:
    lines: list
    files: list
    status: int
    shows: list  # texts that the screens hold: the worked examples' results
    report: tuple = None  # (number, filename) of the error that ends it


SESSIONS = {
    # Exact simple interest on 1000 at 12 per cent for 73 days of a year of
    # 365 days: 24.00 and 1024.00.
    "simple": Session(["2", "1", "1000", "12", "73", "365", "", "0", "0"], [], 0,
                      [b"24.00", b"1024.00"]),
    # Both rules from files: the merchant's rule on 1000 due in 270 days at
    # 12 per cent, payments 400 and 300 at 180 and 90 days, is 357.00; the
    # United States rule on the same debt, payments 400, 300 and 0 each 90
    # days later, is 359.37.
    "rules": Session(["4", "1", "yes", "merchant-amounts.txt", "merchant-days.txt", "1000 270",
                      "12", "", "2", "yes", "usa-amounts.txt", "usa-days.txt", "1000", "12", "",
                      "0", "0"],
                     ["merchant-amounts.txt", "merchant-days.txt", "usa-amounts.txt",
                      "usa-days.txt"], 0, [b"357.00", b"359.37"]),
    # Not a number for the rate: error 88 on sysin.
    "error": Session(["2", "1", "1000", "abc"], [], 1, [], (88, "sysin")),
}

ERRORTERMINATED = text("errorterminated")


class Options:
    binary = None
    shim = None
    sanitized = False
    jobs = 4
    scratch = None
    workdir = None


# ---------------------------------------------------------------------------
# Running the program.


@dataclasses.dataclass
class Outcome:
    out: bytes
    err: bytes
    status: int  # the exit status; -N for a death by signal N
    timedout: bool = False
    trace: str = ""
    log: str = ""  # what the allocation library wrote

    def describe(self):
        return (f"status {self.status}{' (timed out)' if self.timedout else ''}, "
                f"stderr {self.err[:400]!r}, stdout ends {self.out[-120:]!r}")


def norandomize():
    """Without address randomisation the break is the same in every run."""
    libc = ctypes.CDLL(None, use_errno=True)
    if libc.personality(ADDR_NO_RANDOMIZE) == -1:
        raise OSError(ctypes.get_errno(), "personality(ADDR_NO_RANDOMIZE) refused")


def environment(extra=None, traced=False):
    env = dict(os.environ)
    env.pop("LD_PRELOAD", None)
    if Options.sanitized and traced:
        # The leak check stops the threads with ptrace, which strace holds.
        # Last, since the last setting of an option is the one that counts.
        env["ASAN_OPTIONS"] = env.get("ASAN_OPTIONS", "") + ":detect_leaks=0"
    env.update(extra or {})
    return env


def fedsocket(lines):
    """Standard input that holds each line as a packet of its own: the
    program's end of the socket, and ours, to be closed once it has run."""
    feeder, theirs = socket.socketpair(socket.AF_UNIX, socket.SOCK_SEQPACKET)
    for line in lines:
        feeder.send(line.encode() + b"\n")
    feeder.shutdown(socket.SHUT_WR)
    return theirs, feeder


def setnonblocking(fd):
    fcntl.fcntl(fd, fcntl.F_SETFL, fcntl.fcntl(fd, fcntl.F_GETFL) | os.O_NONBLOCK)


def run(session, strace=(), env=None, workdir=None, preexec=None, logged=False, args=()):
    """One run of the session; strace, when given, are strace's options;
    args, the program's."""
    workdir = workdir or Options.workdir
    with tempfile.TemporaryDirectory() as scratch:
        outpath = os.path.join(scratch, "out")
        errpath = os.path.join(scratch, "err")
        tracepath = os.path.join(scratch, "trace")
        logpath = os.path.join(scratch, "log")
        env = environment(env, traced=bool(strace))
        if logged:
            env["QUANTELO_ALLOCATION_LOG"] = logpath
        command = [Options.binary, *args]
        if strace:
            command = [STRACE, "-f", "--seccomp-bpf", "-qq", "-o", tracepath, *strace,
                       *command]
        stdin, feeder = fedsocket(session.lines)
        with open(outpath, "wb") as out, open(errpath, "wb") as err:
            proc = subprocess.Popen(command, stdin=stdin, stdout=out, stderr=err, cwd=workdir,
                                    env=env, preexec_fn=preexec)
        stdin.close()
        timedout = False
        try:
            proc.wait(RUN_SECONDS)
        except subprocess.TimeoutExpired:
            proc.kill()
            proc.wait()
            timedout = True
        feeder.close()
        result = Outcome(readfile(outpath), readfile(errpath), proc.returncode, timedout)
        # strace's own warnings share the tracee's standard error.
        if strace:
            result.err = b"".join(line for line in result.err.splitlines(keepends=True)
                                  if not STRACE_WARNING.match(line))
            result.trace = readfile(tracepath).decode(errors="replace")
        result.log = readfile(logpath).decode() if os.path.exists(logpath) else ""
        return result


def readfile(path):
    with open(path, "rb") as f:
        return f.read()


# ---------------------------------------------------------------------------
# The clean trace.

# The arguments run to the last ") = ": a written string may hold one.
CALL = re.compile(r"^(?:\d+ +)?(\w+)\((.*)\) +=\s+(.*)$")
FD = re.compile(r"^(-?\d+)(?:<(.*?)>)?")


@dataclasses.dataclass
class Call:
    name: str
    args: str
    result: str
    number: int  # which invocation of this system call it is, from 1

    def fd(self):
        m = FD.match(self.args)
        return int(m.group(1)) if m else None

    def path(self):
        m = FD.match(self.args)
        return m.group(2) if m else None

    def size(self):
        return int(self.result.split()[0])


def parsetrace(text):
    calls, counts = [], {}
    for line in text.splitlines():
        m = CALL.match(line)
        if not m:
            continue
        name, args, result = m.groups()
        counts[name] = counts.get(name, 0) + 1
        calls.append(Call(name, args, result.strip(), counts[name]))
    return calls


@dataclasses.dataclass
class Clean:
    outcome: Outcome
    calls: list
    stdoutwrites: list  # the calls that wrote standard output, in order
    firsterrwrite: int  # index in calls of the first write of standard error


def cleanrun(name, norandom=False):
    """The clean run of a session, traced with the files of its descriptors;
    norandom: without address randomisation, for the heap's faults."""
    session = SESSIONS[name]
    o = run(session, ["-y", "-e", "trace=read,write,openat,brk,mmap,?mmap2,rt_sigaction"],
            preexec=norandomize if norandom else None)
    problems = expectclean(session, o)
    if problems:
        raise SystemExit(f"the clean run of {name} is wrong: {'; '.join(problems)}")
    calls = parsetrace(o.trace)
    writes = [c for c in calls if c.name == "write" and c.fd() == 1]
    if sum(c.size() for c in writes) != len(o.out):
        raise SystemExit(f"the trace of {name} does not account for its standard output")
    errwrites = [i for i, c in enumerate(calls) if c.name == "write" and c.fd() == 2]
    return Clean(o, calls, writes, errwrites[0] if errwrites else len(calls))


def notshown(session, out):
    """The session's worked results that out does not hold."""
    return [f"{result!r} not shown" for result in session.shows if result not in out]


def expectclean(session, o):
    problems = []
    if o.status != session.status or o.timedout:
        problems.append(o.describe())
    problems += notshown(session, o.out)
    if session.report:
        problems += checkreport(o, *session.report)
    elif o.err:
        problems.append(f"stderr {o.err!r}")
    return problems


# ---------------------------------------------------------------------------
# What the runs must show.


def checkreport(o, number, filename=None, closing=None):
    """The report of error number (tests/testtexts.py) and status 1."""
    problems = [] if o.status == 1 else [f"status {o.status}, not 1"]
    return problems + reportproblems(o.err, number, filename, closing)


def writtenbefore(clean, position):
    """Standard output as the clean run had written it before the call at
    position."""
    n = sum(c.size() for c in clean.stdoutwrites if clean.calls.index(c) < position)
    return clean.outcome.out[:n]


def writesizes(trace):
    return [c.size() for c in parsetrace(trace)
            if c.name == "write" and c.fd() == 1 and "INJECTED" not in c.result]


def sameasclean(clean, o):
    """The bytes, the write boundaries and the status of the clean run."""
    c = clean.outcome
    problems = []
    if (o.status, o.timedout) != (c.status, False):
        problems.append(o.describe())
    if o.out != c.out:
        problems.append(f"stdout differs from the clean run's at byte {firstdifference(o.out, c.out)}")
    if o.err != c.err:
        problems.append(f"stderr {o.err!r}, not {c.err!r}")
    if o.trace and writesizes(o.trace) != [w.size() for w in clean.stdoutwrites]:
        problems.append("the writes of standard output have other boundaries")
    return problems


def firstdifference(a, b):
    for i, (x, y) in enumerate(zip(a, b)):
        if x != y:
            return i
    return min(len(a), len(b))


def prefixof(out, clean):
    """What a run that ended early may have written: a beginning of the clean
    output, possibly with the pending line that the end of a run writes (its
    characters, then CR LF)."""
    if clean.startswith(out):
        return True
    return out.endswith(b"\r\n") and clean.startswith(out[:-2])


def endedbymemory(clean, o):
    """A run whose memory was refused: it completes as the clean run does,
    or ends with the memory report (or with the session's own report when
    the memory ran out after it), never by a signal."""
    if o.timedout or o.status < 0:
        return [o.describe()]
    c = clean.outcome
    if o.status == c.status and o.out == c.out and o.err == c.err:
        return []
    problems = checkreport(o, 49)
    if not prefixof(o.out, c.out):
        problems.append("stdout is not a beginning of the clean run's")
    return problems


# ---------------------------------------------------------------------------
# Fault injection with strace.


@dataclasses.dataclass
class Fault:
    session: str
    kind: str  # e.g. "read EIO"
    what: str  # which call, in words
    strace: list
    check: object  # Outcome -> list of problems
    norandom: bool = False


def injected(name, call, errors, what, trace, check):
    """The faults that make this call of the clean trace fail, one for each
    error; strace traces the calls of trace (the injected call's own, which
    runfault looks for, and those that check reads from the trace)."""
    return [Fault(name, f"{call.name} {error}", what,
                  ["-e", f"trace={trace}", "-e",
                   f"inject={call.name}:error={error}:when={call.number}"], check)
            for error in errors]


def readfaults(name, clean):
    faults = []
    for i, call in enumerate(clean.calls):
        if call.name != "read":
            continue
        path = call.path() or ""
        if call.fd() == 0:
            filename = "sysin"
        elif os.path.dirname(path) == Options.workdir:
            filename = os.path.basename(path)
        else:
            continue
        what = f"read no. {call.number} ({filename})"
        closing = [] if filename == "sysin" else [f"The file(s) {filename}", None]
        faults += injected(name, call, ("EINTR", "EAGAIN"), what, "read,write",
                           functools.partial(sameasclean, clean))

        def failed(o, i=i, filename=filename, closing=closing):
            problems = checkreport(o, 107, filename, closing)
            if o.out != writtenbefore(clean, i):
                problems.append("stdout is not what the clean run had written before the read")
            return problems

        faults += injected(name, call, ("EIO",), what, "read,write", failed)
    return faults


def writefaults(name, clean):
    faults = []
    for call in clean.stdoutwrites:
        i = clean.calls.index(call)
        what = f"write no. {call.number} ({call.size()} bytes)"
        faults += injected(name, call, ("EINTR", "EAGAIN"), what, "write",
                           functools.partial(sameasclean, clean))

        def failed(o, i=i, call=call):
            c = clean.outcome
            before = writtenbefore(clean, i)
            if i > clean.firsterrwrite:
                # The pending line written while the run ends: a failure
                # there cannot be reported any more, and the report stands.
                problems = [] if (o.status, o.err) == (c.status, c.err) else [o.describe()]
                if o.out != before + c.out[len(before) + call.size():]:
                    problems.append("stdout is not the clean run's without the failed write")
                return problems
            problems = checkreport(o, 106, "sysout", [])
            if o.out != before:
                problems.append("stdout is not what the clean run had written before the write")
            return problems

        faults += injected(name, call, ("EIO", "ENOSPC"), what, "write", failed)
    return faults


def openfaults(name, clean):
    faults = []
    for call in clean.calls:
        if call.name != "openat":
            continue
        m = re.match(r'[^,]*, "([^"]*)"', call.args)
        if not m or m.group(1) not in SESSIONS[name].files:
            continue
        filename = m.group(1)
        what = f"openat no. {call.number} ({filename})"
        faults += injected(name, call, ("EINTR",), what, "openat,write",
                           functools.partial(sameasclean, clean))
        # A refused open is as a missing file: the run is the one without it,
        # with the notice that the file cannot be opened (missingfile checks it).
        reference = missingfile(name, filename)

        def notice(o, reference=reference):
            problems = []
            if (o.status, o.err, o.timedout) != (reference.status, reference.err, False):
                problems.append(o.describe())
            if o.out != reference.out:
                problems.append("stdout differs from the run without the file, at byte "
                                f"{firstdifference(o.out, reference.out)}")
            return problems

        faults += injected(name, call, ("EACCES", "EMFILE", "ENOENT"), what, "openat", notice)
    return faults


def missingfile(name, filename):
    """The session in a folder where the file is missing."""
    folder = tempfile.mkdtemp(prefix="missing-", dir=Options.scratch)
    for f in SESSIONS[name].files:
        if f != filename:
            shutil.copy(os.path.join(Options.workdir, f), folder)
    o = run(SESSIONS[name], workdir=folder)
    if o.status != 0 or f"The file {filename} cannot be opened.".encode() not in o.out:
        raise SystemExit(f"{name} without {filename}: {o.describe()}")
    return o


# 32-bit x86 maps memory with mmap2; a program uses one of the two.
MMAPS = ("mmap", "mmap2")


def heapgrowths(clean, beforemain):
    """The calls that grow the heap, before main or from main on: brk with
    an address, which the loader never calls, and from the first of them on
    mmap of anonymous memory. main's first system call installs the signal
    handlers (rt_sigaction)."""
    calls = clean.calls
    first = next(i for i, c in enumerate(calls) if c.name == "brk" and c.args != "NULL")
    main = next(i for i, c in enumerate(calls) if c.name == "rt_sigaction")
    growths = []
    for i in range(first, len(calls)):
        call = calls[i]
        grows = call.name == "brk" or (
            call.name in MMAPS and call.args.startswith("NULL") and "MAP_ANONYMOUS" in call.args)
        if grows and call.args != "NULL" and (i < main) == beforemain:
            growths.append(i)
    return growths


def heapfaults(name, clean, beforemain=False):
    """From the k-th growth on, the kernel refuses the heap: brk leaves the
    break where it is and returns it (the break before that growth; the
    runs are not randomised, so it is the same in each), and mmap fails
    with ENOMEM."""
    faults = []
    calls = clean.calls
    for k, i in enumerate(heapgrowths(clean, beforemain), 1):
        brks = [c for c in calls[:i] if c.name == "brk"]
        mmaps = [c for c in calls[:i] if c.name in MMAPS]
        brk = brks[-1].result.split()[0]
        what = f"growth no. {k}{' before main' if beforemain else ''}"
        faults.append(Fault(name, "heap ENOMEM", what,
                            ["-e", "trace=brk,mmap,?mmap2", "-e",
                             f"inject=brk:retval={int(brk, 16)}:when={len(brks) + 1}+", "-e",
                             f"inject=mmap,?mmap2:error=ENOMEM:when={len(mmaps) + 1}+"],
                            lambda o, clean=clean: endedbymemory(clean, o),
                            norandom=True))
    return faults


# The work arrays: 9999 reals of 8 bytes, twice, and 9999 integers of 4,
# each mapped by a call of its own.
WORKARRAYBYTES = (9999 * 8, 9999 * 4)


def mappingfaults(name, clean):
    """The mapping of one work array refused, and every memory request after
    it granted: the memory report, never a crash."""
    faults = []
    for call in clean.calls:
        size = next((n for n in WORKARRAYBYTES if call.args.startswith(f"NULL, {n}, ")), None)
        if call.name not in MMAPS or size is None or "MAP_ANONYMOUS" not in call.args:
            continue

        def memoryreport(o, clean=clean):
            if o.timedout or o.status < 0:
                return [o.describe()]
            problems = checkreport(o, 49)
            if not prefixof(o.out, clean.outcome.out):
                problems.append("stdout is not a beginning of the clean run's")
            return problems

        faults.append(Fault(name, "work array ENOMEM once",
                            f"{call.name} no. {call.number} ({size} bytes)",
                            ["-e", f"trace={call.name}", "-e",
                             f"inject={call.name}:error=ENOMEM:when={call.number}"],
                            memoryreport))
    return faults


def runfault(fault):
    o = run(SESSIONS[fault.session], fault.strace,
            preexec=norandomize if fault.norandom else None)
    problems = fault.check(o)
    # A run that the fault missed (the call was not where the clean trace
    # had it) would pass for nothing.
    if "(INJECTED)" not in o.trace:
        problems.append("nothing was injected")
    return fault, problems, o


# ---------------------------------------------------------------------------
# Allocation failures with the library in front of the C library.


def shimrun(name, failfrom=None):
    env = {"LD_PRELOAD": Options.shim}
    if failfrom is not None:
        env["QUANTELO_FAIL_ALLOCATION"] = str(failfrom)
    return run(SESSIONS[name], env=env, logged=True)


def allocationcounts(name):
    o = shimrun(name)
    m = re.search(r"allocations (\d+) before main (\d+)", o.log)
    if not m:
        raise SystemExit(f"the allocation library counted nothing in {name}: {o.log!r}")
    return int(m.group(1)), int(m.group(2))


def refusedallocation(o, k):
    """Whether the allocation library refused the k-th allocation."""
    return f"refused allocation {k}\n" in o.log


def allocationfault(name, clean, k, total):
    """From the k-th allocation on refused. A run with that many allocations
    or more (k up to total, the clean run's count) must show the refusal;
    the exception of an error is made in the C++ runtime's reserve when the
    heap refuses it, so the run may still end as the clean run does."""
    o = shimrun(name, k)
    problems = endedbymemory(clean, o)
    if k <= total and not refusedallocation(o, k):
        problems.append("nothing was refused")
    return problems, o


# ---------------------------------------------------------------------------
# The groups.


class Tally:
    def __init__(self):
        self.counts = {}
        self.failures = []

    def add(self, kind, what, problems, o=None):
        self.counts[kind] = self.counts.get(kind, 0) + 1
        if problems:
            self.failures.append(f"{kind} on {what}: {'; '.join(problems)}"
                                 + (f"\n    ({o.describe()})" if o else ""))

    def merge(self, other):
        for kind, n in other.counts.items():
            self.counts[kind] = self.counts.get(kind, 0) + n
        self.failures += other.failures
        return self

    def show(self, title):
        for kind in sorted(self.counts):
            print(f"{title}: {kind}: {self.counts[kind]} faults")
        for failure in self.failures[:40]:
            print("FAILED", failure)
        if len(self.failures) > 40:
            print(f"... and {len(self.failures) - 40} more failures")
        return not self.failures


def injectgroup(group, sessions, beforemain=False):
    makers = {"reads": readfaults, "writes": writefaults, "opens": openfaults,
              "heap": lambda name, clean: heapfaults(name, clean, beforemain)
              + ([] if beforemain else mappingfaults(name, clean))}
    tally = Tally()
    with concurrent.futures.ThreadPoolExecutor(Options.jobs) as pool:
        cleans = dict(zip(sessions, pool.map(lambda name: cleanrun(name, group == "heap"),
                                             sessions)))
        faults = []
        for name in sessions:
            made = makers[group](name, cleans[name])
            if not made and (group != "opens" or SESSIONS[name].files):
                tally.failures.append(f"the clean trace of {name} shows no call to fail")
            faults += made
        for fault, problems, o in pool.map(runfault, faults):
            tally.add(fault.kind, f"{fault.session}, {fault.what}", problems, o)
    return tally


def allocationsgroup(sessions, beforemain=False):
    tally = Tally()
    with concurrent.futures.ThreadPoolExecutor(Options.jobs) as pool:
        cleans = dict(zip(sessions, pool.map(cleanrun, sessions)))
        jobs = []
        for name in sessions:
            total, premain = allocationcounts(name)
            # Before main: from each allocation there on, and from the first
            # (every allocation refused) even where none comes before main.
            ks = range(1, max(premain, 1) + 1) if beforemain else range(premain + 1, total + 2)
            jobs += [(name, k, total) for k in ks]
        results = pool.map(lambda j: allocationfault(j[0], cleans[j[0]], j[1], j[2]), jobs)
        reported = False
        for (name, k, _), (problems, o) in zip(jobs, results):
            tally.add("allocation refused", f"{name}, from allocation no. {k} on", problems, o)
            reported |= refusedallocation(o, k) and not checkreport(o, 49)
    if not reported:
        tally.failures.append("allocation refused: no run where an allocation was refused "
                              "and the memory report followed")
    return tally


def beforemaingroup(sessions):
    """Nothing allocates before main: with every allocation refused from the
    start of the program's own start-up, the run still reaches the point
    where a refusal is reported; so with each allocation and each growth of
    the heap before main refused from there on."""
    return allocationsgroup(sessions, beforemain=True).merge(
        injectgroup("heap", sessions, beforemain=True))


def filesizegroup():
    """ulimit -f 1: a write past 1024 bytes fails with EFBIG, since SIGXFSZ
    is ignored; standard output holds the first 1024 bytes. (Without the
    limit the session ends at the end of its input.)"""
    tally = Tally()
    session = Session(["2", "4", "", "2", "4", "", "0", "0"], [], 1, [])
    clean = run(session)
    problems = [] if len(clean.out) > 1024 else [clean.describe()]

    def limit():
        resource.setrlimit(resource.RLIMIT_FSIZE, (1024, 1024))

    o = run(session, preexec=limit)
    problems += checkreport(o, 106, "sysout", [])
    if o.out != clean.out[:1024]:
        problems.append(f"stdout of {len(o.out)} bytes is not the first 1024 of the clean run's")
    tally.add("RLIMIT_FSIZE", "a session of 2 screens of formulas", problems, o)
    return tally


def cputime(pid):
    """The processor time a running process has used, in seconds."""
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rpartition(")")[2].split()
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


def waitedidle(proc, seconds, before):
    """What is wrong with a program that has waited for its input for
    seconds: it has ended, or it has used the processor meanwhile."""
    if proc.poll() is not None:
        return [f"ended with status {proc.returncode} before {before}"]
    if (used := cputime(proc.pid)) > 0.1:
        return [f"used {used:.2f} s of processor time while waiting {seconds} s"]
    return []


def sameoutcome(expected, o):
    if (o.status, o.out, o.err, o.timedout) == (expected.status, expected.out, expected.err, False):
        return []
    return [f"not as with a blocking stream: {o.describe()}"]


def nonblockinggroup():
    tally = Tally()

    # Standard input a non-blocking pipe, as another program may leave it,
    # whose first line comes half a second late and each further one a
    # little later: the program waits in poll, using no processor time,
    # instead of ending with error 107.
    session = SESSIONS["simple"]
    clean = run(session)
    reader, writer = os.pipe()
    setnonblocking(reader)
    with tempfile.TemporaryFile() as out, tempfile.TemporaryFile() as err:
        proc = subprocess.Popen([Options.binary], stdin=reader, stdout=out, stderr=err,
                                cwd=Options.workdir, env=environment())
        os.close(reader)
        time.sleep(0.5)
        problems = waitedidle(proc, 0.5, "its input came")
        for line in session.lines:
            try:
                os.write(writer, line.encode() + b"\n")
            except BrokenPipeError:
                break  # the program has ended
            time.sleep(0.01)
        os.close(writer)
        status = proc.wait(RUN_SECONDS)
        out.seek(0)
        err.seek(0)
        o = Outcome(out.read(), err.read(), status)
    tally.add("non-blocking stdin", "lines that come late", problems + sameoutcome(clean, o), o)

    # Standard output a non-blocking pipe of one page, read slowly: more
    # than 64 KiB (the screens of a topic not yet worked out, 60 times)
    # get through whole, the program waiting while the pipe is full.
    session = Session(["3", ""] * 60 + ["0"], [], 0, [])
    clean = run(session)
    problems = [] if len(clean.out) > 65536 else [f"only {len(clean.out)} bytes"]
    reader, writer = os.pipe()
    fcntl.fcntl(writer, F_SETPIPE_SZ, 4096)
    setnonblocking(writer)
    theirs, feeder = fedsocket(session.lines)
    with tempfile.TemporaryFile() as err:
        proc = subprocess.Popen([Options.binary], stdin=theirs, stdout=writer, stderr=err,
                                cwd=Options.workdir, env=environment())
        os.close(writer)
        theirs.close()
        got = bytearray()
        start = time.monotonic()
        used = None
        while True:
            time.sleep(0.002)
            chunk = os.read(reader, 2048)
            if not chunk:
                break
            got += chunk
            if proc.poll() is None:
                used = cputime(proc.pid)
        status = proc.wait(RUN_SECONDS)
        elapsed = time.monotonic() - start
        os.close(reader)
        feeder.close()
        err.seek(0)
        o = Outcome(bytes(got), err.read(), status)
    problems += sameoutcome(clean, o)
    if used is not None and used > 0.5 * elapsed:
        problems.append(f"used {used:.2f} s of processor time in {elapsed:.2f} s")
    tally.add("non-blocking stdout", f"{len(clean.out)} bytes read slowly", problems, o)
    return tally


def limited(kb):
    def limit():
        resource.setrlimit(resource.RLIMIT_AS, (kb * 1024, kb * 1024))
    return limit


def loaderrefused(o):
    """The dynamic loader could not map the program, or could not set up its
    first thread's storage: it never started."""
    return o.status == 127 and (b"error while loading shared libraries" in o.err or
                                b"cannot allocate TLS data structures" in o.err) and not o.out


def processstate(pid):
    with open(f"/proc/{pid}/stat") as f:
        return f.read().rpartition(")")[2].split()[0]


def peakkb(session, env):
    """The peak address space of a clean run of the session, in KB
    (VmPeak): read while the program waits for its last line, when it has
    done all its work but leave."""
    theirs, feeder = socket.socketpair(socket.AF_UNIX, socket.SOCK_SEQPACKET)
    for line in session.lines[:-1]:
        feeder.send(line.encode() + b"\n")
    proc = subprocess.Popen([Options.binary], stdin=theirs, stdout=subprocess.DEVNULL,
                            stderr=subprocess.DEVNULL, cwd=Options.workdir,
                            env=environment(env))
    theirs.close()
    # Asleep twice in a row: blocked in the read of the last line.
    deadline, asleep = time.monotonic() + RUN_SECONDS, 0
    while asleep < 2 and time.monotonic() < deadline:
        time.sleep(0.05)
        asleep = asleep + 1 if processstate(proc.pid) == "S" else 0
    with open(f"/proc/{proc.pid}/status") as f:
        peak = next(int(line.split()[1]) for line in f if line.startswith("VmPeak:"))
    feeder.send(session.lines[-1].encode() + b"\n")
    feeder.shutdown(socket.SHUT_WR)
    status = proc.wait(RUN_SECONDS)
    feeder.close()
    if status != session.status:
        raise SystemExit(f"the run that measured the peak address space ended with {status}")
    return peak


def limitscan(session, logged=True):
    """Runs the session under address space limits, around the peak that a
    clean run measures: in steps of 100 KB from half the peak (where the
    loader cannot map the program) to twice the peak (where the run goes
    through), and in steps of 10 KB over the last 100 KB before it goes
    through, where the memory runs out in the middle of the session.
    logged: with the allocation library in front, and its log kept.
    Returns the outcomes by limit."""
    outcomes = {}
    env = {"LD_PRELOAD": Options.shim} if logged else {}

    def scan(limits):
        with concurrent.futures.ThreadPoolExecutor(Options.jobs) as pool:
            runs = pool.map(lambda kb: run(session, env=env, preexec=limited(kb), logged=logged),
                            limits)
            outcomes.update(zip(limits, runs))

    peak = peakkb(session, env)
    lowest = peak // 200 * 100
    print(f"address space limits from {lowest} to {2 * peak} KB, the clean run's peak "
          f"{peak} KB")
    scan(range(lowest, 2 * peak + 1, 100))
    through = [kb for kb, o in sorted(outcomes.items()) if o.status == 0]
    if through:
        scan(range(max(lowest, through[0] - 100), through[0], 10))
    return dict(sorted(outcomes.items()))


def midsession(o):
    """The memory report of a run that got past its start."""
    return o.status == 1 and b"Run-time error no. 49" in o.err and (
        b"Where: start of the program" not in o.err)


def memorylimitgroup():
    """ulimit -v in steps: the run completes, or ends with the memory
    report, or the loader refuses to start it; never a signal."""
    tally = Tally()
    clean = cleanrun("rules")
    outcomes = limitscan(SESSIONS["rules"])
    for kb, o in outcomes.items():
        if loaderrefused(o):
            problems = []
        else:
            problems = endedbymemory(clean, o)
        tally.add("RLIMIT_AS", f"{kb} KB", problems, o)
    kinds = [("the loader refused", loaderrefused), ("ran through", lambda o: o.status == 0),
             ("ran out in the session", midsession)]
    for words, test in kinds:
        if not any(test(o) for o in outcomes.values()):
            tally.failures.append(f"RLIMIT_AS: no limit where it {words}")
    return tally


def terminalrun(lines, env=None, preexec=None, nonblocking=False, wait=0.0, piped=False,
                continued=False):
    """The program at a terminal: a pseudo-terminal for all three streams,
    in line mode, which passes the bytes written through unchanged (no
    output processing) and does not echo what is typed, so that it shows
    only what the program wrote. Each line is typed a moment after the one
    before, while the program runs. Returns what the terminal received,
    the exit status, and what was wrong while it waited wait seconds for
    its first line. nonblocking: its input in non-blocking mode; piped:
    its input a pipe instead of the terminal, the lines written to it;
    continued: SIGCONT sent while it waits for its first line, as after
    Ctrl-Z and fg."""
    master, slave = pty.openpty()
    attributes = termios.tcgetattr(slave)
    attributes[1] &= ~termios.OPOST
    attributes[3] &= ~termios.ECHO
    termios.tcsetattr(slave, termios.TCSANOW, attributes)
    stdin, typing = (os.pipe() if piped else (slave, master))
    if nonblocking:
        setnonblocking(stdin)

    def child():
        os.setsid()
        fcntl.ioctl(1, termios.TIOCSCTTY, 0)
        if preexec:
            preexec()

    proc = subprocess.Popen([Options.binary], stdin=stdin, stdout=slave, stderr=slave,
                            cwd=Options.workdir, env=environment(env), preexec_fn=child)
    os.close(slave)
    if piped:
        os.close(stdin)
    shown = bytearray()

    def drain(seconds):
        """Reads what comes for a while; False once the terminal is closed."""
        end = time.monotonic() + seconds
        while (left := end - time.monotonic()) > 0:
            if select.select([master], [], [], left)[0]:
                try:
                    chunk = os.read(master, 65536)
                except OSError:
                    return False
                if not chunk:
                    return False
                shown.extend(chunk)
        return True

    drain(wait)
    if continued:
        proc.send_signal(signal.SIGCONT)
        drain(wait)
    idle = waitedidle(proc, wait, "anything was typed") if wait else []
    for line in lines:
        if proc.poll() is not None:
            break
        os.write(typing, line.encode() + b"\n")
        drain(0.03)
    if piped:
        os.close(typing)
    try:
        status = proc.wait(RUN_SECONDS)
    except subprocess.TimeoutExpired:
        proc.kill()
        status = proc.wait()
    while drain(0.05):
        pass
    os.close(master)
    return bytes(shown), status, idle


def resetbeforereport(shown):
    """At a terminal the memory report follows the reset and a line end, in
    the terminal's own colours, after the program had set colours."""
    at = shown.find(b"Run-time error no. 49")
    if at < 0:
        return [f"no memory report: {shown[-300:]!r}"]
    problems = []
    codes = re.findall(rb"\x1b\[(\d+)m", shown[:at])
    if not shown[:at].endswith(RESET + b"\r\n"):
        problems.append(f"no reset and line end before the report: {shown[max(0, at - 40):at]!r}")
    if not any(code.startswith(b"4") for code in codes):
        problems.append("no colours were set before the report")
    if not shown.endswith(ERRORTERMINATED.encode() + b"\r\n"):
        problems.append(f"ends {shown[-60:]!r}")
    return problems


def terminalgroup():
    tally = Tally()
    # A terminal left in non-blocking mode by another program: the
    # calculator waits for Enter, without using the processor.
    session = SESSIONS["simple"]
    # Continued (SIGCONT) while it waits, on the terminal or on a pipe: the
    # signal's handler interrupts the wait, which goes on.
    for kind, piped, continued in (("non-blocking terminal", False, False),
                                   ("non-blocking terminal, continued", False, True),
                                   ("non-blocking pipe, continued", True, True)):
        shown, status, problems = terminalrun(session.lines, nonblocking=True, wait=0.5,
                                              piped=piped, continued=continued)
        if status != 0 or b"Run-time error" in shown:
            problems.append(f"status {status}: {shown[-300:]!r}")
        problems += notshown(session, shown)
        tally.add(kind, "the simple interest session", problems)
    if Options.sanitized:
        return tally

    # The memory exhausted in the middle of a session, by the allocation
    # library and by a limit of the address space (ulimit -v as the user
    # sets it): the colours are reset before the report.
    total, premain = allocationcounts("rules")
    env = {"LD_PRELOAD": Options.shim, "QUANTELO_FAIL_ALLOCATION": str((premain + total) // 2)}
    shown, status, _ = terminalrun(SESSIONS["rules"].lines, env)
    problems = resetbeforereport(shown) + ([] if status == 1 else [f"status {status}"])
    tally.add("memory exhausted at a terminal", "allocation refused", problems)

    # The limits at which the session runs out of memory after its start,
    # as a pipe shows them, tried at the terminal from the middle out.
    outcomes = limitscan(SESSIONS["rules"], logged=False)
    limits = [kb for kb, o in outcomes.items() if midsession(o)]
    middle = limits[len(limits) // 2] if limits else 0
    limits.sort(key=lambda kb: abs(kb - middle))
    for kb in limits:
        shown, status, _ = terminalrun(SESSIONS["rules"].lines, preexec=limited(kb))
        if status != 1 or b"Where: start of the program" in shown:
            continue
        problems = resetbeforereport(shown)
        tally.add("memory exhausted at a terminal", f"ulimit -v {kb}", problems)
        break
    else:
        tally.failures.append("no address space limit ran out of memory in the session at a "
                              f"terminal; tried {limits}")
    return tally


# ---------------------------------------------------------------------------


# ---------------------------------------------------------------------------
# The schedule's CSV file under refusals.

# A loan of 25,000 at 7.5 % over 2,000 months (--all-topics, topic 8, choice 2)
# written to loan.csv, more than one buffer of the file; 0 at the first wait
# skips to the last page. With a notice, one more Enter is its wait.
SCHEDULEFILE = "loan.csv"


def schedulesession(notice):
    lines = ["8", "2", "25000", "7.5", "12", "2000", SCHEDULEFILE] + ([""] if notice else [])
    return Session(lines + ["0", "", "0", "0"], [], 0, [b" Total "])


def schedulerun(notice, strace=()):
    """A run in a folder of its own; the outcome and the names left there."""
    folder = tempfile.mkdtemp(dir=Options.scratch)
    o = run(schedulesession(notice), strace, workdir=folder, args=("--all-topics",))
    names = sorted(os.listdir(folder))
    written = readfile(os.path.join(folder, SCHEDULEFILE)) if SCHEDULEFILE in names else None
    shutil.rmtree(folder)
    return o, names, written


def schedulefilegroup():
    clean, names, csv = schedulerun(False, ["-y", "-e", "trace=openat,write,fsync,close,link,renameat2"])
    tally = Tally()
    if clean.status != 0 or names != [SCHEDULEFILE] or not csv or not csv.endswith(b",\r\n"):
        tally.failures.append(f"the clean run is wrong: {clean.describe()}, files {names}")
        return tally
    calls = parsetrace(clean.trace)
    part = [c for c in calls if c.path() and c.path().endswith(".part")]
    opens = [c for c in calls if c.name == "openat" and ".part" in c.args]
    writes = [c for c in part if c.name == "write"]
    if len(opens) != 1 or len(writes) < 2:
        tally.failures.append(f"the clean run does not write the file in pieces: {opens} {writes}")
        return tally
    fsync = [c for c in part if c.name == "fsync"]
    close = [c for c in part if c.name == "close"]
    link = [c for c in calls if c.name == "link"]
    notices = {"ENOSPC": "no space left on the device", "EIO": "an input/output error",
               "EACCES": "permission denied", "EROFS": "the file system is read-only",
               "EMFILE": "too many open files", "EDQUOT": "no space left on the device"}
    # (what, strace's injections, the reason of the notice or None where the
    # file is written whole anyway)
    cases = []
    for error in ("EACCES", "ENOSPC", "EROFS", "EMFILE"):
        cases.append((f"openat {error}", [f"inject=openat:error={error}:when={opens[0].number}"],
                      notices[error]))
    cases.append(("openat EINTR", [f"inject=openat:error=EINTR:when={opens[0].number}"], None))
    for call in (writes[0], writes[-1]):
        for error in ("ENOSPC", "EIO", "EDQUOT"):
            cases.append((f"write no. {call.number} {error}",
                          [f"inject=write:error={error}:when={call.number}"], notices[error]))
        cases.append((f"write no. {call.number} EINTR",
                      [f"inject=write:error=EINTR:when={call.number}"], None))
    cases.append(("fsync EIO", [f"inject=fsync:error=EIO:when={fsync[0].number}"], notices["EIO"]))
    cases.append(("fsync ENOSPC", [f"inject=fsync:error=ENOSPC:when={fsync[0].number}"],
                  notices["ENOSPC"]))
    cases.append(("close EIO", [f"inject=close:error=EIO:when={close[0].number}"], notices["EIO"]))
    when = link[0].number
    cases.append(("link EIO", [f"inject=link:error=EIO:when={when}"], notices["EIO"]))
    cases.append(("link ENOSPC", [f"inject=link:error=ENOSPC:when={when}"], notices["ENOSPC"]))
    cases.append(("link EEXIST", [f"inject=link:error=EEXIST:when={when}"], "exists"))
    # A file system without hard links: the rename that replaces nothing.
    cases.append(("link EPERM", [f"inject=link:error=EPERM:when={when}"], None))
    for error in ("EIO", "ENOSPC", "EEXIST"):
        cases.append((f"link EPERM, renameat2 {error}",
                      [f"inject=link:error=EPERM:when={when}", f"inject=renameat2:error={error}"],
                      "exists" if error == "EEXIST" else notices[error]))

    def one(case):
        what, injections, reason = case
        strace = ["-e", "trace=openat,write,fsync,close,link,renameat2"]
        for i in injections:
            strace += ["-e", i]
        o, left, written = schedulerun(reason is not None, strace)
        problems = []
        if o.status != 0 or o.err or o.timedout:
            problems.append(o.describe())
        if b" Total " not in o.out:
            problems.append("the schedule was not shown")
        if "(INJECTED)" not in o.trace:
            problems.append("nothing was injected")
        if reason is None:
            if left != [SCHEDULEFILE] or written != csv:
                problems.append(f"the file is not written whole: {left}")
            if b"written" in o.out:
                problems.append("a notice where the file was written")
        else:
            if left:
                problems.append(f"left behind: {left}")
            expected = (f"{SCHEDULEFILE} exists; nothing written." if reason == "exists"
                        else f"{SCHEDULEFILE} not written: {reason}.").encode()
            if expected not in o.out:
                problems.append(f"no notice {expected!r}")
        return what, problems, o

    with concurrent.futures.ThreadPoolExecutor(Options.jobs) as pool:
        for what, problems, o in pool.map(one, cases):
            tally.add(what.split()[0], what, problems, o if problems else None)
    return tally


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--binary", required=True)
    parser.add_argument("--data", required=True)
    parser.add_argument("--shim")
    parser.add_argument("--sanitized", action="store_true")
    parser.add_argument("--jobs", type=int, default=min(4, os.cpu_count() or 1))
    parser.add_argument("group", help="a group, or GROUP:SESSION for one session's faults")
    args = parser.parse_args()
    Options.binary = os.path.abspath(args.binary)
    Options.shim = args.shim and os.path.abspath(args.shim)
    Options.sanitized = args.sanitized
    Options.jobs = args.jobs
    if STRACE is None:
        print("strace is needed (scripts/setup installs it)")
        return 1

    group, _, only = args.group.partition(":")
    sessions = [only] if only else list(SESSIONS)
    groups = {
        "reads": lambda: injectgroup("reads", sessions),
        "writes": lambda: injectgroup("writes", sessions),
        "opens": lambda: injectgroup("opens", sessions),
        "heap": lambda: injectgroup("heap", sessions),
        "allocations": lambda: allocationsgroup(sessions),
        "beforemain": lambda: beforemaingroup(sessions),
        "filesize": filesizegroup,
        "nonblocking": nonblockinggroup,
        "memorylimit": memorylimitgroup,
        "terminal": terminalgroup,
        "schedulefile": schedulefilegroup,
    }
    if group not in groups or any(name not in SESSIONS for name in sessions):
        parser.error(f"no group {args.group}")
    if group in ("heap", "allocations", "beforemain", "memorylimit") and Options.sanitized:
        print(f"{group}: skipped, the sanitizer's allocator ends the process itself")
        return SKIPPED
    started = time.monotonic()
    with tempfile.TemporaryDirectory(prefix="quantelo-faults-") as scratch:
        Options.scratch = scratch
        Options.workdir = os.path.join(scratch, "data")
        os.mkdir(Options.workdir)
        for name in {f for s in SESSIONS.values() for f in s.files}:
            shutil.copy(os.path.join(args.data, name), Options.workdir)
        ok = groups[group]().show(args.group)
    print(f"{args.group}: {time.monotonic() - started:.1f} s")
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
