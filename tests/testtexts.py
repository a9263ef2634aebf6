"""The texts of the calculator's screens and error reports
(tests/screentexts.txt) and the steps of its calculations
(tests/dialogues.txt), which the C++ tests (testsupport/testtexts.h) and
the Python tests share. The comments at the top of the two files say how
they are written. An unknown name raises KeyError."""

import os

HERE = os.path.dirname(os.path.abspath(__file__))


def _contentlines(name):
    with open(os.path.join(HERE, name), encoding="utf-8") as f:
        for line in f.read().split("\n"):
            if line.strip() and not line.startswith("#"):
                yield line


def _table():
    table = {}
    for line in _contentlines("screentexts.txt"):
        first, last = line.index('"'), line.rindex('"')
        if first == last:
            raise ValueError("screentexts.txt: no quoted text in: " + line)
        head = line[:first].split()
        table.setdefault(head[0], []).append((head[1:], line[first + 1 : last]))
    return table


TABLE = _table()


def text(name):
    """The one text of that name."""
    (entry,) = TABLE[name]
    return entry[1]


def texts(name):
    """The texts given under that name, in order."""
    return [t for _, t in TABLE[name]]


def _errorentry(number):
    """The fields and the message of error number, of the table or one of
    the program's own."""
    return next((fields, t) for fields, t in TABLE["error"] + TABLE["ownerror"]
                if int(fields[0]) == number)


def errormessage(number):
    """The message line of the report of error number."""
    return _errorentry(number)[1]


def namesfile(number):
    """Whether the report of error number names the file (the errors of an
    operation on a file object)."""
    return _errorentry(number)[0][1] == "file"


def reportproblems(err, number, filename=None, closing=None):
    """How standard error (bytes) differs from the report of error number:
    the caption ending in the number, the message, " Filename: " and the
    file for the errors that name their file, the line telling where (the
    caption's and the location's words are the program's own), the closing
    lines when given (None for a line of the program's own words), and
    "Error terminated"; each line at most 80 characters, ended by CR LF.
    An empty list when it is that report."""
    decoded = err.decode(errors="replace")
    if not decoded.endswith("\r\n"):
        return [f"stderr is not lines ended by CR LF: {err!r}"]
    lines = decoded[:-2].split("\r\n")
    if namesfile(number) != (filename is not None):
        return [f"error {number} {'names' if namesfile(number) else 'does not name'} its file"]
    head = [None, errormessage(number)] + ([" Filename: " + filename] if filename else [])
    expected = len(head) + 1 + (len(closing) if closing is not None else 0) + 1
    if closing is not None and len(lines) != expected or len(lines) < len(head) + 2:
        return [f"report of {len(lines)} lines: {lines}"]
    problems = []
    if not lines[0].endswith(f" {number}") or len(lines[0]) <= len(f" {number}"):
        problems.append(f"caption {lines[0]!r}, not error {number}")
    for i in range(1, len(head)):
        if lines[i] != head[i]:
            problems.append(f"line {i + 1} {lines[i]!r}, not {head[i]!r}")
    if not lines[len(head)]:
        problems.append("no location")
    for i, line in enumerate(closing or []):
        got = lines[len(head) + 1 + i]
        if line is not None and got != line:
            problems.append(f"closing line {got!r}, not {line!r}")
    if lines[-1] != text("errorterminated"):
        problems.append(f"last line {lines[-1]!r}")
    if any(len(line) > 80 for line in lines):
        problems.append("a report line longer than 80 characters")
    return problems


class Step:
    """One step of a calculation; the fields that its kind has are set."""

    def __init__(self, words):
        self.kind = words[0]
        self.row = self.col = self.width = None
        self.name = self.text = self.answer = self.end = self.stop = None
        self.background = self.foreground = None
        fields = words[1:]
        shapes = {"ask": 4, "text": 2, "line": 2, "series": 4, "colours": 2, "result": 4,
                  "erase": 0, "enter": 0}
        if self.kind not in shapes or len(fields) != shapes[self.kind]:
            raise ValueError("dialogues.txt: " + " ".join(words))
        number = lambda f: None if f == "-" else int(f)
        if self.kind == "ask":
            self.row, self.col = number(fields[0]), number(fields[1])
            self.name, self.answer = fields[2], fields[3]
        elif self.kind in ("text", "line"):
            self.name, self.answer = fields
        elif self.kind == "series":
            self.name, self.end, self.answer, self.stop = fields
            self.end = text(self.end)
        elif self.kind == "colours":
            self.background, self.foreground = fields
        elif self.kind == "result":
            self.row, self.col = number(fields[0]), number(fields[1])
            self.name, self.width = fields[2], int(fields[3])
        if self.name is not None:
            self.text = text(self.name)


class Dialogue:
    def __init__(self, name, mainchoice, choice):
        self.name, self.mainchoice, self.choice = name, int(mainchoice), int(choice)
        self.steps = []


def _dialogues():
    found = {}
    current = None
    for line in _contentlines("dialogues.txt"):
        words = line.split()
        if words[0] == "dialogue":
            current = found[words[1]] = Dialogue(*words[1:])
        else:
            current.steps.append(Step(words))
    return found


DIALOGUES = _dialogues()


def dialogue(name):
    return DIALOGUES[name]


def typedlines(d, answer):
    """The input lines of one calculation: its choice at the submenu, then
    what each step reads, in order. answer(step) gives the typed line of a
    question, or for a series the list of its values, after which its stop
    follows, or None for a series that comes from a file. The wait after
    the result takes an empty line."""
    lines = [str(d.choice)]
    for step in d.steps:
        if step.kind == "enter":
            lines.append("")
        elif step.kind == "series":
            values = answer(step)
            if values is not None:
                lines += list(values) + [step.stop]
        elif step.answer is not None:
            lines.append(answer(step))
    return lines
