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


def errormessage(number):
    """The message line of the report of error number."""
    return next(t for fields, t in TABLE["error"] if int(fields[0]) == number)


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
