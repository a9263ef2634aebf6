#!/usr/bin/env python3
"""The CSV files of the schedules read back by a real CSV reader (Python's
csv module, as a spreadsheet would open them): a 9,999-period amortization
schedule and a sinking fund schedule. Each file must be RFC 4180 as it
stands: CR LF line ends, the headings, one row a period with five fields,
amounts with '.' and two decimals and no separators, and the totals row;
the rows must add up by the rules (payment = interest + principal, each
balance the one before less the principal, the fund the one before plus
the increase), end at 0.00 or at the amount, and the totals must be the
column sums.

    schedulecsv_test.py --binary PATH
"""

import argparse
import csv
import decimal
import io
import os
import re
import subprocess
import sys
import tempfile

AMOUNT = re.compile(r"^-?[0-9]+\.[0-9]{2}$")


def schedule(binary, folder, choice, answers, name):
    lines = ["8", str(choice), *answers, name, "0", "", "0", "0"]
    done = subprocess.run([binary, "--all-topics"], input="".join(f"{l}\n" for l in lines).encode(),
                          cwd=folder, stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=60)
    if done.returncode != 0 or done.stderr:
        sys.exit(f"the run ended with {done.returncode}: {done.stderr!r}")
    with open(os.path.join(folder, name), "rb") as f:
        return f.read()


def rowsof(data, headings, periods):
    problems = []
    if data.count(b"\r\n") != data.count(b"\n") or not data.endswith(b"\r\n"):
        problems.append("the lines are not all ended by CR LF")
    if not csv.Sniffer().has_header(data[:4096].decode("ascii")):
        problems.append("the reader does not see the headings as a header")
    table = list(csv.reader(io.StringIO(data.decode("ascii"), newline="")))
    if table[0] != headings:
        problems.append(f"headings {table[0]}")
    body, totals = table[1:-1], table[-1]
    if len(body) != periods:
        problems.append(f"{len(body)} rows instead of {periods}")
    for k, row in enumerate(body, 1):
        if len(row) != 5 or row[0] != str(k) or not all(AMOUNT.match(v) for v in row[1:]):
            problems.append(f"row {k} is {row}")
            break
    if len(totals) != 5 or totals[0] != "Total" or totals[4] != "" or \
            not all(AMOUNT.match(v) for v in totals[1:4]):
        problems.append(f"totals row {totals}")
    amounts = [[decimal.Decimal(v) for v in row[1:]] for row in body]
    sums = [sum(column) for column in zip(*amounts)][:3]
    if [decimal.Decimal(v) for v in totals[1:4]] != sums:
        problems.append(f"totals {totals[1:4]} are not the column sums {sums}")
    return amounts, problems


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--binary", required=True)
    binary = os.path.abspath(parser.parse_args().binary)
    problems = []
    with tempfile.TemporaryDirectory(prefix="quantelo-csv-") as folder:
        # A loan of 250,000.00 at 5.25 % over 9,999 months.
        data = schedule(binary, folder, 2, ["250000", "5.25", "12", "9999"], "loan.csv")
        amounts, found = rowsof(data, ["Period", "Payment", "Interest", "Principal", "Balance"], 9999)
        problems += found
        balance = decimal.Decimal("250000.00")
        for k, (payment, interest, principal, left) in enumerate(amounts, 1):
            balance -= principal
            if payment != interest + principal or left != balance:
                problems.append(f"loan row {k} does not add up")
                break
        if balance != 0:
            problems.append(f"the loan ends at {balance}")
        # A sinking fund of 80,000.00 at 3 % converted twice a year, 7 deposits.
        data = schedule(binary, folder, 5, ["80000", "3", "2", "7"], "fund.csv")
        amounts, found = rowsof(data, ["Period", "Deposit", "Interest", "Increase", "Fund"], 7)
        problems += found
        fund = decimal.Decimal(0)
        for k, (deposit, interest, increase, total) in enumerate(amounts, 1):
            fund += increase
            if increase != deposit + interest or total != fund:
                problems.append(f"fund row {k} does not add up")
                break
        if fund != decimal.Decimal("80000.00"):
            problems.append(f"the fund ends at {fund}")
    for p in problems:
        print("FAILED", p)
    print("schedule files:", "failed" if problems else "read back whole")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
