#!/usr/bin/env python3
"""Sessions of quantelo in a real terminal.

Each case starts its own tmux server on a private socket, runs the
calculator in a window of 80 columns by 30 rows, types as a person does
(send-keys) and reads the screen with its colours (capture-pane -e). The
server is killed when the case ends, whether it passed or failed.

    terminal_test.py PATH-TO-QUANTELO CASE
"""

import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from testtexts import dialogue, errormessage, text, texts  # noqa: E402

COLUMNS = 80
ROWS = 30
WAIT_SECONDS = 20  # longest wait for one screen state
CASE_SECONDS = 90  # the whole case, cleanup included; ctest's limit is longer

COLOURS = ["black", "red", "green", "yellow", "blue", "magenta", "cyan", "white"]


class CaseFailed(Exception):
    pass


# ---------------------------------------------------------------------------
# The screen as capture-pane -e shows it: one cell per character position,
# with the text colour and background colour in force when it was written.


class Cell:
    __slots__ = ("ch", "fg", "bg", "attrs")

    def __init__(self, ch=" ", fg=None, bg=None, attrs=frozenset()):
        self.ch, self.fg, self.bg, self.attrs = ch, fg, bg, attrs

    def plain(self):
        return self.fg is None and self.bg is None and not self.attrs


class Rendition:
    """The graphic rendition that the SGR codes of a capture set up."""

    def __init__(self):
        self.reset()

    def reset(self):
        self.fg = None  # None is the terminal's default colour
        self.bg = None
        self.attrs = set()

    def apply(self, params):
        codes = [int(p) if p else 0 for p in re.split("[;:]", params)] if params else [0]
        i = 0
        while i < len(codes):
            c = codes[i]
            if c == 0:
                self.reset()
            elif 30 <= c <= 37:
                self.fg = COLOURS[c - 30]
            elif c == 39:
                self.fg = None
            elif 40 <= c <= 47:
                self.bg = COLOURS[c - 40]
            elif c == 49:
                self.bg = None
            elif 90 <= c <= 97:
                self.fg = "bright " + COLOURS[c - 90]
            elif 100 <= c <= 107:
                self.bg = "bright " + COLOURS[c - 100]
            elif c in (38, 48):
                # 38;5;N or 38;2;R;G;B: an extended colour, kept as its codes
                size = 3 if i + 1 < len(codes) and codes[i + 1] == 5 else 5
                value = "extended " + ";".join(map(str, codes[i : i + size]))
                if c == 38:
                    self.fg = value
                else:
                    self.bg = value
                i += size - 1
            elif 1 <= c <= 9:
                self.attrs.add(c)
            elif 21 <= c <= 29:
                self.attrs.discard(c - 20)
                if c == 22:
                    self.attrs.discard(2)
            i += 1


ESCAPE = re.compile(r"\x1b\[([0-9;:?]*)([@-~])|\x1b\][^\x07\x1b]*(?:\x07|\x1b\\)")


class Screen:
    def __init__(self, raw, cursor):
        self.raw = raw
        self.cursor = cursor  # (row, column), from 1
        self.cells = []
        rendition = Rendition()  # capture-pane carries the rendition across lines
        for line in raw.split("\n")[:ROWS]:
            row = []
            pos = 0
            for m in ESCAPE.finditer(line):
                row.extend(self._cells(line[pos : m.start()], rendition))
                if m.group(2) == "m":
                    rendition.apply(m.group(1))
                pos = m.end()
            row.extend(self._cells(line[pos:], rendition))
            self.cells.append((row + [Cell() for _ in range(COLUMNS)])[:COLUMNS])
        while len(self.cells) < ROWS:
            self.cells.append([Cell() for _ in range(COLUMNS)])

    @staticmethod
    def _cells(text, r):
        return [Cell(ch, r.fg, r.bg, frozenset(r.attrs)) for ch in text]

    def text(self, row, col=1, length=None):
        """The characters from (row, col) on, length of them or to the end."""
        cells = self.cells[row - 1][col - 1 :]
        if length is not None:
            cells = cells[:length]
        return "".join(c.ch for c in cells)

    def line(self, row):
        return self.text(row).rstrip(" ")

    def find(self, text):
        """(row, col) of the first row holding text, or None."""
        for row in range(1, ROWS + 1):
            col = self.text(row).find(text)
            if col >= 0:
                return row, col + 1
        return None

    def renditions(self, row, col, length):
        """The set of (text colour, background) pairs of a stretch of a row."""
        return {(c.fg, c.bg) for c in self.cells[row - 1][col - 1 : col - 1 + length]}

    def dump(self):
        lines = ["     " + "".join(str(c % 10) for c in range(1, COLUMNS + 1))]
        for row in range(1, ROWS + 1):
            lines.append("%3d |%s|" % (row, self.text(row)))
        lines.append("cursor at row %d, column %d" % self.cursor)
        lines.append("capture-pane -e (escapes shown as \\e):")
        lines.extend("  " + l.replace("\x1b", "\\e") for l in self.raw.split("\n")[:ROWS])
        return "\n".join(lines)


# ---------------------------------------------------------------------------
# A terminal: a tmux server of its own with one window running quantelo.


class Terminal:
    def __init__(self):
        if shutil.which("tmux") is None:
            raise CaseFailed(
                "tmux is not installed: these tests run the calculator in a real "
                "terminal under tmux (on Debian: apt-get install -y tmux)"
            )
        self.dir = tempfile.mkdtemp(prefix="quantelo-term-")
        self.socket = os.path.join(self.dir, "tmux.sock")
        self.env = {k: v for k, v in os.environ.items() if not k.startswith("TMUX")}
        self.env.setdefault("TERM", "xterm")

    def start(self, binary, script=None):
        # The shell stands in for the user's shell: with job control the
        # calculator is the terminal's foreground process, so Ctrl-C reaches
        # it alone; afterwards the shell reports the exit status and waits.
        # A case may give a script of its own ("$1" is the calculator).
        script = (script or '"$1"; echo "status=$?"') + "; exec sleep %d" % (CASE_SECONDS * 2)
        self.tmux(
            "new-session", "-d", "-s", "quantelo", "-x", str(COLUMNS), "-y", str(ROWS),
            "bash", "--norc", "--noprofile", "-c", "set -m; " + script, "bash", binary,
        )
        size = self.tmux("display-message", "-p", "-t", "quantelo", "#{pane_width}x#{pane_height}")
        if size.strip() != "%dx%d" % (COLUMNS, ROWS):
            raise CaseFailed("the window is %s, not %dx%d" % (size.strip(), COLUMNS, ROWS))

    def close(self):
        subprocess.run(
            ["tmux", "-S", self.socket, "-f", "/dev/null", "kill-server"],
            env=self.env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
        )
        shutil.rmtree(self.dir, ignore_errors=True)

    def tmux(self, *args):
        done = subprocess.run(
            ["tmux", "-S", self.socket, "-f", "/dev/null", *args],
            env=self.env, capture_output=True, text=True, timeout=WAIT_SECONDS,
        )
        if done.returncode != 0:
            raise CaseFailed("tmux %s failed: %s" % (args[0], done.stderr.strip()))
        return done.stdout

    def screen(self):
        """The pane and its cursor at one moment: the two are read by separate
        commands, so they are read again until neither has changed between.
        A screen that keeps changing fails the case after a while, showing
        the last one read."""
        deadline = time.monotonic() + WAIT_SECONDS
        seen = None
        while True:
            x, y = self.tmux("display-message", "-p", "-t", "quantelo", "#{cursor_x} #{cursor_y}").split()
            raw = self.tmux("capture-pane", "-p", "-e", "-t", "quantelo")
            if seen == (raw, x, y):
                return Screen(raw, (int(y) + 1, int(x) + 1))
            if time.monotonic() > deadline:
                raise CaseFailed("the screen did not hold still for %d s; the last one read:\n%s"
                                 % (WAIT_SECONDS, Screen(raw, (int(y) + 1, int(x) + 1)).dump()))
            seen = (raw, x, y)

    def wait(self, what, ready):
        """Polls the screen until ready(screen) holds; fails after a while."""
        deadline = time.monotonic() + WAIT_SECONDS
        while True:
            s = self.screen()
            if ready(s):
                return s
            if time.monotonic() > deadline:
                raise CaseFailed("timed out waiting for %s; the screen:\n%s" % (what, s.dump()))
            time.sleep(0.05)

    def prompt(self, text, row=None, col=None):
        """Waits for a prompt with the cursor just behind it (at row, col if given)."""

        def ready(s):
            r, c = s.cursor
            start = c - len(text)
            if start < 1 or s.text(r, start, len(text)) != text:
                return False
            return (row is None or r == row) and (col is None or start == col)

        where = "" if row is None else " at row %d, column %d" % (row, col)
        return self.wait('the prompt "%s"%s' % (text, where), ready)

    def lineabove(self, text):
        """Waits for a line of text with the cursor at the start of the next row."""

        def ready(s):
            r, c = s.cursor
            return c == 1 and r > 1 and s.line(r - 1) == text

        return self.wait('the line "%s" above the cursor' % text, ready)

    def type(self, answer):
        """Types one answer line: the characters, then Enter."""
        if answer:
            self.tmux("send-keys", "-t", "quantelo", "-l", answer)
        self.tmux("send-keys", "-t", "quantelo", "Enter")

    def typeseries(self, values):
        """Types values one per line, each once the terminal has echoed the one before."""
        for value in values:
            self.type(value)
            self.lineabove(value)

    def status(self):
        """Waits for the shell's report of the exit status after the run.

        Returns the screen, where the report stands (row, column, length)
        and the status."""
        report = re.compile(r"status=(\d+)$")

        def found(s):
            for r in range(1, ROWS + 1):
                m = report.search(s.line(r))
                if m:
                    return r, m.start() + 1, len(m.group(0)), int(m.group(1))
            return None

        s = self.wait("the calculator to end", found)
        return (s,) + found(s)


# ---------------------------------------------------------------------------
# Checks


class Checks:
    def __init__(self, screen):
        self.screen = screen
        self.faults = []

    def text(self, row, col, expected, what):
        got = self.screen.text(row, col, len(expected))
        if got != expected:
            self.faults.append("%s: at row %d, column %d expected %r, got %r" % (what, row, col, expected, got))

    def line(self, row, expected, what):
        got = self.screen.line(row)
        if got != expected:
            self.faults.append("%s: row %d should read %r, reads %r" % (what, row, expected, got))

    def colours(self, row, col, length, fg, bg, what):
        # capture-pane leaves out the blanks at the end of a row, so only
        # the stretch up to the last character written can be checked.
        length = min(length, len(self.screen.line(row)) - col + 1)
        got = self.screen.renditions(row, col, length)
        if got != {(fg, bg)}:
            shown = ", ".join("%s on %s" % (f or "default", b or "default") for f, b in sorted(got, key=str))
            self.faults.append(
                "%s: row %d, columns %d to %d should be %s on %s, are %s"
                % (what, row, col, col + length - 1, fg or "default", bg or "default", shown)
            )

    def cursor(self, row, col, what):
        if self.screen.cursor != (row, col):
            self.faults.append("%s: cursor should be at row %d, column %d, is at %s" % (what, row, col, self.screen.cursor))

    def fact(self, holds, message):
        if not holds:
            self.faults.append(message)

    def done(self):
        if self.faults:
            raise CaseFailed("\n".join(self.faults) + "\nthe screen:\n" + self.screen.dump())


TOPICS = texts("topic")
SIMPLE_INTEREST_MENU = texts("simplemenu")
CHOOSE = text("choose")
ENTER = text("hitenter")


def mainmenu(t):
    return t.prompt(CHOOSE, 28, 26)


def simpleinterestmenu(t):
    return t.prompt(CHOOSE, 12, 26)


def case_main_menu(t):
    s = mainmenu(t)
    c = Checks(s)
    c.text(1, 23, text("title"), "title")
    c.colours(1, 23, 20, "black", "yellow", "title")
    c.colours(1, 1, 22, None, "cyan", "the cleared screen left of the title")
    for row in (2, 3):
        c.fact(s.text(row, 1, 16).strip() == "" and s.text(row, 17, 1) != " ",
               "banner line %d should start at column 17: %r" % (row, s.line(row)))
        width = len(s.line(row)) - 16
        c.colours(row, 17, width, "black", "yellow", "banner line %d" % row)
    c.line(6, " " * 27 + text("mainheading").rstrip(), "heading")
    c.colours(6, 28, 10, "black", "yellow", "heading")
    c.line(7, "", "the empty line under the heading")
    for row, topic in enumerate(TOPICS, start=8):
        c.line(row, topic, "topic line")
        c.colours(row, 1, len(topic), "black", "yellow", "topic line")
    for row in (23, 24, 25, 26, 27, 29, 30):
        c.line(row, "", "below the topics")
    c.text(28, 26, CHOOSE, "prompt")
    c.colours(28, 26, len(CHOOSE), "black", "yellow", "prompt")
    c.cursor(28, 41, "after the prompt")
    c.done()


def answer(t, step, given):
    """Waits for the question of a step and types its answer: a line, or a
    series one value a line and then its stop."""
    if step.kind == "ask":
        t.prompt(step.text, step.row, None if step.col is None else max(step.col, 1))
        t.type(given[step.answer])
    elif step.kind == "text":
        t.prompt(step.text)
        t.type(given[step.answer])
    elif step.kind == "line":
        t.lineabove(step.text)
        t.type(given[step.answer])
    elif step.kind == "series":
        t.lineabove(step.end)
        t.typeseries(given[step.answer])
        t.type(step.stop)


def case_exact_simple_interest(t):
    mainmenu(t)
    t.type("2")
    s = simpleinterestmenu(t)
    c = Checks(s)
    c.text(2, 20, SIMPLE_INTEREST_MENU[0], "menu heading")
    for row, menuline in enumerate(SIMPLE_INTEREST_MENU[1:], start=3):
        c.text(row, 1, menuline, "menu line")
    c.colours(2, 20, 50, "black", "red", "menu heading")
    for row in range(4, 9):
        c.colours(row, 1, 50, "black", "red", "menu line")
    c.colours(12, 26, len(CHOOSE), "black", "red", "prompt")
    c.done()

    # 1000 at 12 per cent for 73 days of a year of 365: 24.00 and 1024.00.
    exact = dialogue("exact")
    given = {"amount": "1000", "percent": "12", "days": "73", "yearlength": "365"}
    t.type(str(exact.choice))
    asked = [step for step in exact.steps if step.kind == "ask"]
    for step in asked:
        answer(t, step, given)

    s = t.prompt(ENTER, 24, 15)
    c = Checks(s)
    for step in asked:
        c.colours(step.row, 1, len(step.text), "black", "red", "question")
    # The label, then blanks up to the field's end: 45 and 34 of them.
    interest = text("interest").rstrip() + " " * 45 + "24.00"
    accumulated = text("accumulated").rstrip() + " " * 34 + "1024.00"
    c.line(18, interest, "interest")
    c.line(19, accumulated, "accumulated value")
    c.colours(18, 1, len(interest), "black", "green", "interest")
    c.colours(19, 1, len(accumulated), "black", "green", "accumulated value")
    c.text(24, 15, ENTER, "wait")
    c.colours(24, 15, len(ENTER), "black", "green", "wait")
    c.done()

    # Enter goes back to the menu, drawn afresh on a cleared screen.
    t.type("")
    s = simpleinterestmenu(t)
    c = Checks(s)
    c.text(2, 20, SIMPLE_INTEREST_MENU[0], "menu heading after Enter")
    c.colours(2, 20, 50, "black", "red", "menu heading after Enter")
    for row in (18, 19, 24):
        c.line(row, "", "cleared after Enter")
    c.done()


def case_merchants_rule(t):
    # 1000 x 1.09 - (400 x 1.06 + 300 x 1.03): 357.00.
    mainmenu(t)
    rule = dialogue("merchants")
    t.type(str(rule.mainchoice))
    t.prompt(CHOOSE, 18, 20)
    t.type(str(rule.choice))
    given = {"fromfile": "", "amountsfile": "", "daysfile": "", "amount": "1000", "duedays": "270",
             "percent": "12", "payments": ["400", "300"], "paymentdays": ["180", "90"]}
    for step in rule.steps:
        answer(t, step, given)

    s = t.prompt(ENTER, 24, 15)
    c = Checks(s)
    (result,) = [step for step in rule.steps if step.kind == "result"]
    shown = result.text + "357.00".rjust(result.width)
    c.line(result.row, shown, "sum due")
    c.colours(result.row, 1, len(shown), "black", "red", "sum due")
    for row in list(range(1, result.row)) + list(range(result.row + 1, 24)):
        c.line(row, "", "the result stands alone")
    c.done()


def case_exit(t):
    mainmenu(t)
    t.type("0")
    s, row, col, length, status = t.status()
    c = Checks(s)
    c.fact(status == 0, "exit status %d, expected 0" % status)
    # The screen was cleared after the attributes were reset, and the
    # shell's line after the run is written in the terminal's own colours.
    for r in range(1, ROWS + 1):
        if r != row:
            c.line(r, "", "cleared at exit")
    c.colours(row, col, length, None, None, "the shell's text after the run")
    c.fact(all(cell.plain() for cells in s.cells for cell in cells),
           "capture-pane -e still shows colours or attributes after the exit")
    c.done()


def interrupted(t, where, expected=130):
    s, row, col, length, status = t.status()
    c = Checks(s)
    c.fact(status == expected, "interrupted at %s: exit status %d, expected %d" % (where, status, expected))
    c.colours(row, col, length, None, None, "the shell's text after the interrupt at " + where)
    c.done()


def case_interrupt_main_menu(t):
    mainmenu(t)
    t.tmux("send-keys", "-t", "quantelo", "C-c")
    interrupted(t, "the main menu")


def case_interrupt_question(t):
    mainmenu(t)
    t.type("2")
    simpleinterestmenu(t)
    t.type("1")
    t.prompt(text("principal"), 13, 1)
    t.tmux("send-keys", "-t", "quantelo", "-l", "10")
    t.tmux("send-keys", "-t", "quantelo", "C-c")
    interrupted(t, '"%s"' % text("principal"))


def case_quit_main_menu(t):
    mainmenu(t)
    t.tmux("send-keys", "-t", "quantelo", "C-\\")
    interrupted(t, "the main menu (Ctrl-\\)", 131)


def error_exit(t, number):
    """The report of an error at the main menu's prompt and the shell's line
    after it: each on a line of its own, from column 1, in the terminal's
    own colours. The caption's and the location's words are the program's
    own: the caption must end in the number, the location name the menu and
    the prompt."""
    s, row, col, length, status = t.status()
    c = Checks(s)
    c.fact(status == 1, "exit status %d, expected 1" % status)
    report = [None, errormessage(number), " Filename: sysin", None, text("errorterminated")]
    first = row - len(report)
    caption, where = s.line(first), s.line(first + 3)
    c.fact(caption.endswith(" %d" % number) and len(caption) > len(" %d" % number),
           "report line 1 should end in the number %d: %r" % (number, caption))
    c.fact("main menu" in where and CHOOSE in where,
           "report line 4 should name the main menu and %r: %r" % (CHOOSE, where))
    for i in range(len(report)):
        if report[i] is not None:
            c.line(first + i, report[i], "report line %d" % (i + 1))
        c.colours(first + i, 1, len(s.line(first + i)), None, None, "report line %d" % (i + 1))
    c.fact(col == 1, "the shell's line after the report starts at column %d, not 1" % col)
    c.colours(row, col, length, None, None, "the shell's text after the report")
    prompt = s.find(CHOOSE)
    c.fact(prompt is not None and prompt[0] < first,
           "the prompt should stand above the report, on a line of its own")
    c.done()


def case_error_exit(t):
    mainmenu(t)
    t.type("abc")
    error_exit(t, 88)


def case_error_exit_end_of_input(t):
    # Ctrl-D at the prompt ends the input with no line end echoed.
    mainmenu(t)
    t.tmux("send-keys", "-t", "quantelo", "C-d")
    error_exit(t, 87)


# The shell reports the stop and reads one line before it continues the
# calculator in the foreground.
SUSPEND_SCRIPT = '"$1"; echo "stopped=$?"; read -r go; fg; echo "status=$?"'


def case_suspend_and_continue(t):
    mainmenu(t)
    t.tmux("send-keys", "-t", "quantelo", "C-z")
    s = t.wait("the shell's report of the stop", lambda s: s.find("stopped=") is not None)
    c = Checks(s)
    row, col = s.find("stopped=")
    c.line(row, "stopped=%d" % (128 + signal.SIGTSTP), "the stop")
    c.colours(row, col, len(s.line(row)), None, None, "the shell's text while the calculator is stopped")
    c.cursor(row + 1, 1, "the shell waits on the next line")
    # The reset before the stop moves nothing: the shell's lines follow the
    # row of the prompt with no empty row between.
    prompted = s.find(CHOOSE)[0]
    c.fact(all(s.line(r) for r in range(prompted + 1, row)),
           "an empty row between the prompt (row %d) and the shell's report (row %d)" % (prompted, row))
    c.done()

    # Continued, the calculator answers 7 with its notice on a cleared screen
    # and sets no colours of its own for it: black on yellow shows that the
    # main menu's colours were set again.
    t.type("")
    t.wait("fg to name the job it continues",
           lambda s: any(s.line(r) == '"$1"' for r in range(1, ROWS + 1)))
    t.type("7")
    s = t.prompt(ENTER, 24, 15)
    c = Checks(s)
    c.text(10, 30, text("notimplemented"), "notice")
    c.colours(10, 30, len(text("notimplemented")), "black", "yellow", "notice after fg")
    c.colours(10, 1, 29, None, "yellow", "the cleared screen after fg")
    c.colours(24, 15, len(ENTER), "black", "yellow", "wait after fg")
    c.done()


SCRIPTS = {"suspend_and_continue": SUSPEND_SCRIPT}

CASES = {name[len("case_") :]: f for name, f in globals().items() if name.startswith("case_")}


def main():
    if len(sys.argv) != 3 or sys.argv[2] not in CASES:
        sys.exit("usage: terminal_test.py QUANTELO CASE, CASE one of: " + " ".join(CASES))
    binary, case = os.path.abspath(sys.argv[1]), sys.argv[2]

    def stop(signum, frame):
        raise CaseFailed("stopped by signal %d" % signum)

    for s in (signal.SIGTERM, signal.SIGINT, signal.SIGHUP, signal.SIGALRM):
        signal.signal(s, stop)
    signal.alarm(CASE_SECONDS)

    terminal = None
    try:
        terminal = Terminal()
        terminal.start(binary, SCRIPTS.get(case))
        CASES[case](terminal)
    except CaseFailed as fault:
        print("FAILED %s: %s" % (case, fault), file=sys.stderr)
        sys.exit(1)
    finally:
        if terminal is not None:
            terminal.close()
    print("passed %s" % case)


if __name__ == "__main__":
    main()
