#!/usr/bin/env python3
"""Prints the rating figures of a puzzle database: per theme the rating's range and quantiles,
how far the themes overlap, how closely the order within each theme follows each engine's
effort as the survey measured it (Spearman's rank correlation of the puzzle number with the
nodes each engine needed), and the starts in check, king-move blunders and padded lines. With
the database it replaced: how many of its puzzles were kept, why the others were replaced, and
how the two engines' deep looks agree on the defenders below -300 cp.

Usage: rating_figures.py PUZZLES.db WORK.db [EARLIER.db]
"""
import os
import sqlite3
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from independent_check import Board  # noqa: E402


def ranks(values):
    order = sorted(range(len(values)), key=lambda i: values[i])
    out = [0.0] * len(values)
    i = 0
    while i < len(order):
        j = i
        while j + 1 < len(order) and values[order[j + 1]] == values[order[i]]:
            j += 1
        for k in range(i, j + 1):
            out[order[k]] = (i + j) / 2
        i = j + 1
    return out


def spearman(a, b):
    ra, rb = ranks(a), ranks(b)
    n = len(ra)
    ma, mb = sum(ra) / n, sum(rb) / n
    cov = sum((x - ma) * (y - mb) for x, y in zip(ra, rb))
    va = sum((x - ma) ** 2 for x in ra)
    vb = sum((y - mb) ** 2 for y in rb)
    return cov / (va * vb) ** 0.5 if va and vb else 0.0


def sq(text):
    return ord(text[0]) - 97, int(text[1]) - 1


def shape(fen, moves):
    """(start in check, king-move blunder, spite interpositions) as PuzzleShape reads them."""
    b, ms, spite = Board(fen), moves.split(), 0
    check, king = b.in_check(), b.sq[sq(ms[0][:2])].upper() == "K"
    for i, m in enumerate(ms):
        nxt = b.legal()[m]
        if i >= 2 and i % 2 == 0 and b.in_check() and b.sq[sq(m[:2])].upper() != "K" \
                and sq(m[2:4]) not in b.sq and ms[i + 1][2:4] == m[2:4]:
            spite += 1
        b = nxt
    return check, king, spite


def quantile(values, q):
    s = sorted(values)
    return s[(len(s) - 1) * q // 100]


def padded(fen, moves):
    n = len(moves.split()) // 2
    return n >= 2 and shape(fen, moves)[2] == n - 1


def theme_table(rows, measure):
    print("| theme | rating min / 10 % / median / 90 % / max | number vs Stockfish effort | "
          "number vs Ethereal effort | Stockfish vs Ethereal effort | in check / king move / "
          "either / padded |")
    print("|---|---|---|---|---|---|")
    for t in sorted({r[0] for r in rows}):
        tr = [r for r in rows if r[0] == t]
        ratings = [r[4] for r in tr]
        numbers = [r[1] for r in tr]
        sf = [measure.get((r[2], r[3], "stockfish"), (None, 0))[1] for r in tr]
        eth = [measure.get((r[2], r[3], "ethereal"), (None, 0))[1] for r in tr]
        shapes = [shape(r[2], r[3]) for r in tr]
        n = len(tr)
        print("| %s | %d / %d / %d / %d / %d | %.2f | %.2f | %.2f | %d / %d / %d (%.0f %%) / %d |" % (
            t, min(ratings), quantile(ratings, 10), quantile(ratings, 50), quantile(ratings, 90),
            max(ratings), spearman(numbers, sf), spearman(numbers, eth), spearman(sf, eth),
            sum(s[0] for s in shapes), sum(s[1] for s in shapes),
            sum(s[0] or s[1] for s in shapes), 100.0 * sum(s[0] or s[1] for s in shapes) / n,
            sum(padded(r[2], r[3]) for r in tr)))
    themes = sorted({r[0] for r in rows})
    for a, b in zip(themes, themes[1:]):
        upper = quantile([r[4] for r in rows if r[0] == a], 75)
        below = sum(r[4] < upper for r in rows if r[0] == b)
        print("%s: %d of its puzzles rate below the upper quartile of %s (%d)" % (b, below, a, upper))


def replacement_table(earlier, rows, measure, floor=-300):
    kept = {(r[0], r[2], r[3]) for r in rows}
    print("| theme | kept | replaced | padded | lost by both engines | over the share of "
          "starts in check or with a king move | other | below %d: Stockfish / Ethereal / both |"
          % floor)
    print("|---|---|---|---|---|---|---|---|")
    for t in sorted({r[0] for r in earlier}):
        tr = [r for r in earlier if r[0] == t]
        reasons = {"padded": 0, "lost": 0, "share": 0, "other": 0}
        low = [0, 0, 0]
        for r in tr:
            sf = measure.get((r[2], r[3], "stockfish"), (None, None))[0]
            eth = measure.get((r[2], r[3], "ethereal"), (None, None))[0]
            sf_low, eth_low = sf is not None and sf < floor, eth is not None and eth < floor
            low[0] += sf_low
            low[1] += eth_low
            low[2] += sf_low and eth_low
            if (t, r[2], r[3]) in kept:
                continue
            c, k, _ = shape(r[2], r[3])
            reason = ("padded" if padded(r[2], r[3]) else "lost" if sf_low and eth_low else
                      "share" if c or k else "other")
            reasons[reason] += 1
        n_kept = sum((t, r[2], r[3]) in kept for r in tr)
        print("| %s | %d | %d | %d | %d | %d | %d | %d / %d / %d |" % (
            t, n_kept, len(tr) - n_kept, reasons["padded"], reasons["lost"], reasons["share"],
            reasons["other"], *low))
    print("earlier order against each engine's effort:")
    for t in sorted({r[0] for r in earlier}):
        tr = [r for r in earlier if r[0] == t]
        sf = [measure.get((r[2], r[3], "stockfish"), (None, 0))[1] for r in tr]
        eth = [measure.get((r[2], r[3], "ethereal"), (None, 0))[1] for r in tr]
        numbers = [r[1] for r in tr]
        print("  %s: Stockfish %.2f, Ethereal %.2f" % (t, spearman(numbers, sf), spearman(numbers, eth)))


def read_rows(path, rating=True):
    return sqlite3.connect(path).execute(
        "SELECT THEME, THEME_ID, FEN, MOVES, %s FROM PUZZLE ORDER BY THEME, THEME_ID"
        % ("RATING" if rating else "0")).fetchall()


def main(db_path, work_path, earlier_path=None):
    rows = read_rows(db_path)
    work = sqlite3.connect(work_path)
    measure = {(f, m, e): (st, ef) for f, m, e, st, ef in
               work.execute("SELECT fen, moves, engine, standing, effort FROM measures")}
    theme_table(rows, measure)
    if earlier_path:
        print()
        replacement_table(read_rows(earlier_path, rating=False), rows, measure)


if __name__ == "__main__":
    if len(sys.argv) not in (3, 4):
        sys.exit(__doc__)
    main(*sys.argv[1:])
