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

The second session, for the program run with --all-topics, goes through
every calculation of every worked-out topic with valid answers: amounts
ordinary and, one time in three, of 1e14 and more (1e9 and more where a
schedule or its totals must stay below 1e15 cents), rates near 0 now and then,
and every question's answer inside its formula's domain, so that the run
ends normally. Its questions and their order are those of the topics'
menus (app/*.cc); a schedule's file question is answered by Enter.
Usage: makeinput.py [default|topics] [calculations per kind, default
1000 for the default session, 200 for the topics]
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


def percent(g, low, high):
    """A rate in per cent from low to high (whole numbers), now and then
    one just above 0 where the last bits of a power or a logarithm show."""
    kind = g.below(8)
    if kind == 0:
        return "0.%s%d" % ("0" * g.between(3, 9), g.between(1, 9))
    if kind == 1:
        return "%d.%s" % (g.between(low, high - 1), g.digits(g.between(3, 9)))
    return "%d.%02d" % (g.between(low, high - 1), g.below(100))


def money(g, large, highest=10**18):
    """A positive amount as a user types it; a large one from a tenth of
    highest to highest."""
    if large:
        return "%d.%02d" % (g.between(highest // 10, highest), g.below(100))
    kind = g.below(3)
    if kind == 0:
        return "%d.%s" % (g.between(1, 999999), g.digits(g.between(3, 12)))
    return "%d.%02d" % (g.between(1, 9999999), g.below(100))


def realdate(g, first, last):
    """A date that exists, the last day of a month now and then."""
    year, month = g.between(first, last), g.between(1, 12)
    length = [31, 29 if year % 4 == 0 and (year % 100 or year % 400 == 0) else 28, 31, 30, 31, 30,
              31, 31, 30, 31, 30, 31][month - 1]
    day = length if g.below(4) == 0 else g.between(1, length)
    return "%04d-%02d-%02d" % (year, month, day)


def years(g):
    """A term in years, whole or with three decimals, never 0."""
    return str(g.between(1, 40)) if g.below(2) else "%d.%s" % (g.between(0, 40), g.digits(3).replace("000", "125"))


def calendartopic(g, large):
    d = lambda: realdate(g, 1000, 8999)
    return [
        ["1", d(), d()],
        ["2", d(), str(g.between(-300000, 300000))],
        ["3", realdate(g, 1, 9999)],
        ["4", d(), str(g.between(1, 1200))],
    ]


def discounttopic(g, large):
    y = lambda: "360" if g.below(2) else "365"
    rate = lambda: percent(g, 0, 40)
    days = lambda: str(g.between(1, 800))
    return [
        ["1", money(g, large), rate(), days(), y()],
        ["2", money(g, large), rate(), days(), y()],
        ["3", rate(), days(), y()],
        ["4", money(g, large), rate(), days(), rate(), days(), y()],
        ["5", str(g.between(1, 365)), rate()],
    ]


def compoundtopic(g, large):
    m = lambda: str([1, 2, 4, 12, 52, 365][g.below(6)])
    j = lambda: percent(g, 0, 40)
    return [
        ["1", money(g, large), j(), m(), years(g)],
        ["2", money(g, large), j(), m(), years(g)],
        ["3", j(), m(), m()],
        ["4", money(g, large), money(g, large), j(), m()],
        ["5", money(g, large), money(g, large), m(), years(g)],
    ]


def annuitytopic(g, large):
    m = lambda: str([1, 2, 4, 12][g.below(4)])
    j = lambda: percent(g, 0, 40)
    n = lambda: str(g.between(1, 600))
    # A payment above the interest on the debt, whatever the rate (below
    # 40 per cent a year) and the conversions: at least half the debt.
    debt = money(g, large)
    payment = "%.2f" % (float(debt) * (0.5 + g.below(1000) / 100))
    tvm = [str(g.between(1, 5)), "yes" if g.below(2) else "", m()]
    unknown = int(tvm[0])
    known = {1: n(), 2: j(), 3: debt, 4: "-" + payment, 5: "0" if unknown == 1 else "-" + money(g, large)}
    tvm += [known[k] for k in range(1, 6) if k != unknown]
    return [
        ["1", money(g, large), j(), m(), n()],
        ["2", money(g, large), j(), m(), n()],
        ["3", money(g, large), j(), m(), n()],
        ["4", money(g, large), j(), m(), n()],
        ["5", debt, payment, j(), m()],
        ["6", money(g, large), money(g, large), n(), m()],
        ["7"] + tvm,
    ]


def continuoustopic(g, large):
    m = lambda: str([1, 2, 4, 12, 365][g.below(5)])
    delta = lambda: percent(g, 1, 40)
    return [
        ["1", percent(g, 0, 40), m()],
        ["2", money(g, large), delta(), years(g)],
        ["3", money(g, large), delta(), years(g)],
        ["4", money(g, large), percent(g, 0, 40), years(g)],
    ]


def amortizationtopic(g, large):
    # Schedules and their totals stay below 1e15: amounts in whole cents to
    # 1e10 and terms to 120 periods, since what a debt typed with more
    # decimals leaves over grows with (1 + i)^n into the last payment.
    debt = lambda: "%d.%02d" % (g.between(10**9, 10**10) if large else g.between(1, 9999999), g.below(100))
    term = lambda n: [debt(), percent(g, 0, 40), str([1, 2, 4, 12][g.below(4)]), str(n)]
    n = g.between(1, 120)
    k1 = g.between(1, n)
    return [
        ["1"] + term(g.between(1, 120)),
        ["2"] + term(g.between(1, 12)) + [""],
        ["3"] + term(n) + [str(k1), str(g.between(k1, n))],
        ["4"] + term(g.between(1, 120)),
        ["5"] + term(g.between(1, 12)) + [""],
    ]


def bondstopic(g, large):
    bond = lambda n: [money(g, large, 10**10), money(g, large, 10**10), percent(g, 0, 20),
                      percent(g, 1, 20), str([1, 2, 4, 12][g.below(4)]), str(n)]
    settlement = realdate(g, 1990, 2060)
    maturity = "%04d%s" % (int(settlement[:4]) + g.between(1, 30), settlement[4:].replace("02-29", "02-28"))
    security = lambda between: [settlement, maturity, percent(g, 0, 20), between,
                                "%d.%02d" % (g.between(80, 120), g.below(100)),
                                str([1, 2, 4][g.below(3)]), str(g.below(5))]
    return [
        ["1"] + bond(g.between(1, 200)),
        ["2"] + security(percent(g, 1, 20)),
        ["3"] + security("%d.%02d" % (g.between(50, 150), g.below(100))),
        ["4"] + bond(g.between(1, 12)) + [""],
    ]


def annuityduetopic(g, large):
    m = [1, 2, 4, 12][g.below(4)]
    j = percent(g, 0, 40)
    # The growth below the rate per period j/m: at most 89 per cent of it,
    # cut to 6 decimals, or a fall.
    if g.below(3):
        growth = "%d.%06d" % divmod(int(float(j) / m * g.below(90) / 100 * 10**6), 10**6)
    else:
        growth = "-%d.%02d" % (g.below(10), g.below(100))
    n = lambda: str(g.between(1, 600))
    rate = lambda: [percent(g, 0, 40), str([1, 2, 4, 12][g.below(4)])]
    return [
        ["1", money(g, large)] + rate() + [n()],
        ["2", money(g, large)] + rate() + [n()],
        ["3", money(g, large)] + rate() + [n(), str(g.between(0, 100))],
        ["4", money(g, large), j if float(j) > 0 else "1", str(m), growth if float(j) > 0 else "0"],
    ]


def generalannuitytopic(g, large):
    def terms():
        p = [1, 2, 4, 12][g.below(4)]
        whole = g.between(1, 40)
        term = "%d.%s" % (whole, "25" if p == 4 else "5") if p in (2, 4) and g.below(2) else str(whole)
        return [percent(g, 0, 40), str([1, 2, 4, 12, 365][g.below(5)]), str(p), term]
    return [["1", money(g, large)] + terms(), ["2", money(g, large)] + terms(),
            ["3", money(g, large)] + terms()]


# The series of cash flows: typed, with 0 and -1 among the flows now and
# then, signs mixed so that a series has none, one or several rates.
def flow(g, large):
    kind = g.below(10)
    if kind == 0:
        return "0"
    if kind == 1:
        return "-1"
    return ("-" if g.below(3) == 0 else "") + money(g, large, 10**15)


def typedflows(g, large):
    n = g.between(1, 12)
    return ["", "", str(n), "-" + money(g, large, 10**15)] + [flow(g, large) for _ in range(n)]


def projecttopic(g, large):
    rate = lambda: percent(g, 0, 40)
    return [
        ["1"] + typedflows(g, large) + [rate()],
        ["2"] + typedflows(g, large),
        ["3"] + typedflows(g, large) + [rate(), rate()],
        ["4"] + typedflows(g, large) + [rate()],
    ]


def datedflowstopic(g, large):
    n = g.between(1, 12)
    amounts = ["-" + money(g, large, 10**15)] + [flow(g, large) for _ in range(n - 1)]
    dates = [realdate(g, 1990, 2040) for _ in range(n)]
    return [["4", "", "", "", str(n)] + amounts + dates + [percent(g, 0, 40)]]


def quote(g):
    """A rate of exchange as quoted, with up to 6 decimals."""
    return "%d.%06d" % (g.between(0, 200), g.between(1, 999999))


def exchangetopic(g, large):
    codes = ["usd", "EUR", "Jpy", "gbp", "CHF", "mxn"]
    first = g.below(6)
    second = (first + 1 + g.below(5)) % 6
    third = next(k for k in range(6) if k not in (first, second))
    year = lambda: ["360", "365"][g.below(2)]
    days = lambda: str(g.between(1, 730))
    return [
        ["1", codes[first], codes[second], quote(g), money(g, large)],
        ["2", codes[first], codes[second], codes[third], quote(g), quote(g)],
        ["3", quote(g), percent(g, 0, 20), year(), percent(g, 0, 20), year(), days()],
        ["4", money(g, large), quote(g), percent(g, 0, 20), days(), year(), quote(g)],
    ]


def advancedtopic(g, large):
    # Loans to 1e12, so that n*R stays below 1e15 cents; fees and balloons
    # below the loan. The dated flows (choice 4) come with their own block.
    loan = lambda: "%d.%02d" % (g.between(10**11, 10**12) if large else g.between(100, 9999999), g.below(100))
    m = lambda: str([1, 2, 4, 12][g.below(4)])
    first, second = loan(), loan()
    growth = percent(g, 0, 20) if g.below(3) else "-%d.%02d" % (g.below(10), g.below(100))
    return [
        ["1", first, str(g.between(0, int(float(first)) // 10)), percent(g, 0, 40), m(), str(g.between(1, 360))],
        ["2", second, percent(g, 0, 40), m(), str(g.between(1, 120)), str(g.between(0, int(float(second)) * 9 // 10))],
        ["3", money(g, large, 10**12), growth, percent(g, 0, 40), m(), str(g.between(1, 600))],
    ]


# The worked-out topics: the number at the main menu, the count of
# calculations of its menu, and the answers of one round of them.
TOPICS = [
    (1, 4, calendartopic),
    (3, 5, discounttopic),
    (5, 5, compoundtopic),
    (6, 7, annuitytopic),
    (7, 4, continuoustopic),
    (8, 5, amortizationtopic),
    (9, 4, bondstopic),
    (10, 4, annuityduetopic),
    (11, 3, generalannuitytopic),
    # Exchange rates and the advanced calculations (topic 14: its choices 1
    # to 3; the formula screen is its fifth).
    (13, 4, exchangetopic),
    (14, 4, advancedtopic),
]
# The series of cash flows, project evaluation and the dated flows of the
# advanced calculations: a root search in every other calculation, so a
# tenth of the rounds.
SERIESTOPICS = [
    (12, 4, projecttopic),
    (14, 4, datedflowstopic),
]


def alltopics(g, count):
    """count rounds of every calculation of each topic, each followed by
    the wait for Enter; the formula screen and a choice off the menu once
    per topic."""
    lines = []
    rounds = [(t, count) for t in TOPICS] + [(t, max(1, count // 10)) for t in SERIESTOPICS]
    for (number, choices, round_), count in rounds:
        lines += [str(number), str(choices + 1), "", "9", ""]
        for i in range(count):
            for answers in round_(g, i % 3 == 0):
                lines += answers + [""]
        lines.append("0")
    lines.append("0")
    return lines


def defaultsession(count):
    g = Numbers(20261222)
    lines = simpleinterest(g, count)
    lines.append("4")
    for i in range(count):
        lines += merchantsrule(g, i % 4 > 0)
        lines += unitedstatesrule(g, i % 4 > 0)
    lines += ["3", "4", "7", "", "0", "0"]
    return lines


def main():
    args = sys.argv[1:]
    session = args.pop(0) if args and not args[0].isdigit() else "default"
    count = int(args[0]) if args else None
    if session == "topics":
        lines = alltopics(Numbers(20261225), count or 200)
    else:
        lines = defaultsession(count or 1000)
    sys.stdout.write("\n".join(lines) + "\n")


main()
