#!/usr/bin/env python3
"""Writes the larger seeds of the document fuzz corpus: current documents of
several sizes, so that a short fuzzing run mutates documents of tens of
kilobytes from its first second instead of growing small inputs slowly.

    fuzz/make_seeds.py        (rewrites fuzz/corpus/document/sized-*.tvr)

Each seed is the committed golden document with more operations, monthly
and yearly operations and budget lines, in the layout the program writes.
"""
import pathlib
import random

HERE = pathlib.Path(__file__).resolve().parent
TEMPLATE = HERE.parent / "tests/document/data/golden/v500-current/expected.tvr"
OUT = HERE / "corpus/document"

TYPES = ["CB", "Cheque", "Transfer", "Auto Transf.", "Cash"]
CATEGORIES = ["Food", "Car", "Ordinary spent", "Salary", "House", "Holidays", "Taxes"]
WORDS = ["Bakery", "Rent", "Garage", "Salary", "Café", "Insurance", "Books", "Train", "Market", "Gift"]


def amount(cents):
    sign = "-" if cents < 0 else ""
    cents = abs(cents)
    return f"{sign}{cents // 100}.{cents % 100:02d}"


def seed(operations, rng):
    lines = TEMPLATE.read_text(encoding="utf-8").split("\n")[:-1]
    count_at = 3
    first_after = count_at + 1 + int(lines[count_at].split("\t")[0])
    header, tail = lines[: count_at + 1], lines[first_after:]
    rows, balance, order, previous = [], 100000, 0, None
    for i in range(operations):
        date = f"{1 + i % 28:02d}/{1 + (i // 28) % 12:02d}/{2020 + i // 336}"
        order = order + 1 if date == previous else 1
        previous = date
        debit = rng.randrange(0, 50000) if i % 3 else 0
        credit = 0 if debit else rng.randrange(0, 300000)
        balance += credit - debit
        mark = rng.choice([" ", "X", "x", ""])
        description = f"{rng.choice(WORDS)} {i}"
        rows.append("\t".join([mark, date, rng.choice(TYPES), description, rng.choice(CATEGORIES),
                               amount(debit), amount(credit), amount(balance), str(order)]) + "\t")
    header[count_at] = f"{len(rows)}\t // number of operations: number of lines"

    monthly_at = tail.index(next(l for l in tail if "number of monthly" in l))
    yearly_at = tail.index(next(l for l in tail if "number of annual" in l))
    budget_at = tail.index(next(l for l in tail if "number of lines for budget" in l))
    monthly = [f" \t{d:02d}\tAuto Transf.\tStanding order {d}\t{rng.choice(CATEGORIES)}\t{amount(d * 1000)}\t0.00\t"
               for d in range(1, 1 + operations // 40)]
    yearly = [f"\t{d:02d} J..........D\tCB\tYearly {d}\tCar\t{amount(d * 2500)}\t0.00\t{amount(d * 5000)}\t0112\t"
              for d in range(1, 1 + operations // 80)]
    budget = [f"{c}\t{amount(rng.randrange(0, 100000))}\t{amount(rng.randrange(0, 900000))}\t// one line of budget"
              for c in CATEGORIES]
    out = (header + rows + tail[:monthly_at]
           + [f"{len(monthly)}\t// number of monthly automatic operations"] + monthly
           + [f"{len(yearly)}\t// number of annual automatic operations"] + yearly
           + tail[yearly_at + 2: budget_at]
           + [f"{len(budget)}\t// number of lines for budget"] + budget)
    return "\n".join(out) + "\n"


def main():
    rng = random.Random(20250315)
    for operations in (120, 400, 800):
        text = seed(operations, rng)
        path = OUT / f"sized-{operations}-operations.tvr"
        path.write_text(text, encoding="utf-8")
        print(f"{path.name}: {len(text.encode('utf-8'))} bytes")


if __name__ == "__main__":
    main()
