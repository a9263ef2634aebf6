#!/usr/bin/env python3
"""Writes one fixed session of the calculator to standard output: a few
thousand calculations of simple interest (every choice of its menu) and of
the two partial payment rules, with ordinary amounts and, three times as
often, amounts of 1e14 and more, where all 17 significant digits of a double show with two decimals
and a difference in the last bit is seen. The builds of the program for the
different machines and arithmetic backends must print the same bytes for it.

The numbers come from a fixed linear congruential generator, so the session
is the same with every version of Python; only the standard library is used.
The questions of each calculation and their order come from
tests/dialogues.txt.
Usage: makeinput.py [calculations per kind, default 1000]
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from testtexts import dialogue, typedlines  # noqa: E402


class Numbers:
    def __init__(self, seed):
        self.state = seed

    def below(self, n):
        """A whole number from 0 to n - 1."""
        self.state = (self.state * 6364136223846793005 + 1442695040888963407) % (1 << 64)
        return ((self.state >> 16) * n) >> 48

    def between(self, low, high):
        return low + self.below(high - low + 1)

    def digits(self, count):
        return "".join(str(self.below(10)) for _ in range(count))


def amount(g, large):
    """An amount of money as a user types it."""
    if not large:
        kind = g.below(8)
        if kind == 0:
            return str(g.between(1, 100000))
        if kind == 1:  # more digits than a double holds
            return "%d.%s" % (g.between(0, 999999), g.digits(g.between(3, 20)))
        return "%d.%02d" % (g.between(0, 9999999), g.below(100))
    kind = g.below(4)
    if kind == 0:  # 12 to 17 significant digits with the exponent mark
        return "%d.%s&%d" % (g.between(1, 9), g.digits(g.between(11, 16)), g.between(14, 17))
    return "%d.%02d" % (g.between(10**14, 10**18), g.below(100))


def rate(g):
    """A rate in per cent."""
    kind = g.below(4)
    if kind == 0:
        return str(g.between(0, 40))
    if kind == 1:
        return "%d.%s" % (g.between(0, 99), g.digits(g.between(3, 9)))
    return "%d.%02d" % (g.between(0, 39), g.below(100))


def yearlength(g):
    kind = g.below(10)
    if kind < 5:
        return 365
    if kind < 9:
        return 366
    return g.between(1, 1000)


def simpleinterest(g, count):
    """count calculations of each of choices 1 to 3 of the simple interest
    menu, with the formula screen and a choice off the menu now and then."""
    lines = ["2"]
    for i in range(count):
        large = g.below(4) > 0
        drawn = {
            "amount": lambda: amount(g, large),
            "percent": lambda: rate(g),
            "days": lambda: str(g.between(1, 2000)),
            "yearlength": lambda: str(yearlength(g)),
        }
        for name in ("exact", "ordinary", "present"):
            lines += typedlines(dialogue(name), lambda step: drawn[step.answer]())
        if i % 100 == 0:
            lines += ["4", "", "9", ""]
    lines.append("0")
    return lines


def merchantsrule(g, large):
    due = g.between(30, 1500)
    n = g.between(1, 12)
    drawn = {
        "fromfile": lambda: "",
        "amountsfile": lambda: "",
        "daysfile": lambda: "",
        "amount": lambda: amount(g, large),
        "duedays": lambda: str(due),
        "percent": lambda: rate(g),
        "payments": lambda: [amount(g, large and g.below(3) > 0) for _ in range(n)],
        "paymentdays": lambda: [str(g.between(1, due)) for _ in range(n)],
    }
    return typedlines(dialogue("merchants"), lambda step: drawn[step.answer]())


def unitedstatesrule(g, large):
    n = g.between(1, 12)
    amounts = []

    def payments():
        for _ in range(n):
            kind = g.below(6)
            if kind == 0:  # too little to pay the interest: held for the next one
                amounts.append("%d.%02d" % (g.between(0, 20), g.below(100)))
            else:
                amounts.append(amount(g, large and kind > 1))
        if g.below(2) == 0:
            amounts.append("0")  # the due date after the last payment
        return amounts

    drawn = {
        "fromfile": lambda: "",
        "amountsfile": lambda: "",
        "daysfile": lambda: "",
        "amount": lambda: amount(g, large),
        "percent": lambda: rate(g),
        "payments": payments,
        "paymentdays": lambda: [str(g.between(1, 400)) for _ in amounts],
    }
    return typedlines(dialogue("unitedstates"), lambda step: drawn[step.answer]())


def main():
    count = int(sys.argv[1]) if len(sys.argv) > 1 else 1000
    g = Numbers(20261222)
    lines = simpleinterest(g, count)
    lines.append("4")
    for i in range(count):
        lines += merchantsrule(g, i % 4 > 0)
        lines += unitedstatesrule(g, i % 4 > 0)
    lines += ["3", "4", "7", "", "0", "0"]
    sys.stdout.write("\n".join(lines) + "\n")


main()
