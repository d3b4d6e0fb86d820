#!/usr/bin/env python3
"""Copies the puzzles of a puzzle database into a work database as verified candidates, so a
new build can keep them beside new ones (the database's verification passed them). A puzzle
that is also a seed keeps the seed's game, for the one-puzzle-a-game rule; the others count as
games of their own. Puzzles already in the work database are left alone.

Usage: import_puzzles.py CHESS_TOOL PUZZLES.db SEEDS.jsonl WORK.db
(the work database must exist: gen-puzzles creates it)
"""
import json
import sqlite3
import subprocess
import sys


def key(fen):
    return " ".join(fen.split()[:4])


def main(tool, db_path, seeds_path, work_path):
    seeds = {}
    for line in open(seeds_path):
        if line.strip():
            s = json.loads(line)
            seeds[(key(s["fen"]), s["moves"])] = "s%s" % s["game"]
    rows = sqlite3.connect(db_path).execute(
        "SELECT ID, THEME, FEN, MOVES FROM PUZZLE ORDER BY ID").fetchall()
    work = sqlite3.connect(work_path, timeout=60)
    added = 0
    for pid, theme, fen, moves in rows:
        if work.execute("SELECT 1 FROM candidates WHERE fen = ? AND moves = ?",
                        (fen, moves)).fetchone():
            continue
        first, rest = moves.split()[0], moves.split()[1:]
        after = subprocess.run([tool, "fen", fen, first], capture_output=True, text=True,
                               check=True).stdout.strip()
        work.execute(
            "INSERT INTO candidates(source, seq, ply, game, theme, fen, moves, solver_key, "
            "effort, status, faults) VALUES('db', ?, -1, ?, ?, ?, ?, ?, 0, 'ok', '')",
            (pid, seeds.get((key(fen), moves), "db%d" % pid), int(theme[-1]), fen, moves,
             key(after) + " " + " ".join(rest)))
        added += 1
    work.commit()
    print("%d puzzles imported, %d already there" % (added, len(rows) - added))


if __name__ == "__main__":
    if len(sys.argv) != 5:
        sys.exit(__doc__)
    main(*sys.argv[1:])
