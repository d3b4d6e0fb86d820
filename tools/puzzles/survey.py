#!/usr/bin/env python3
"""Measures every verified candidate of a work database with one engine, for the choice and
the rating of the puzzles (build-db reads the results):

- standing: the defender's evaluation before its first move, in centipawns, a mate as
  +-100000: a short look (Stockfish 200,000 nodes, Ethereal depth 14), and where that finds the
  defender at -100 cp or worse a deep search (Stockfish 1,000,000 nodes, Ethereal depth 18);
- effort: the nodes a fresh single-thread search (16 MB hash, cleared) needs before it first
  reports a mate in at most N from the solver's first position, or the cap when it reports
  none (Stockfish: the verifier's own measure, stopped at the report; Ethereal: the same
  from a search of at most 4 s, about the cap's nodes at its speed here).

Results go to the table `measures` of the work database as they come, so a stopped run goes on
where it stopped. Efforts are measured for every candidate (and every puzzle imported from a
database, kept or not); the deep standing, the dear part, only for the kept candidates, those
that start neither in check nor with a king move first (the rarer kind) before the others.

Usage: survey.py WORK.db --engine stockfish|ethereal --kind effort|standing [--jobs 2]
                 [--themes 1,2,3,4,5]
Needs /usr/games/stockfish and /usr/games/ethereal-chess (Debian: stockfish, ethereal-chess).
"""
import argparse
import os
import queue
import sqlite3
import subprocess
import sys
import threading

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from independent_check import Board  # noqa: E402

# The engine, its short look and its deep search.
ENGINES = {
    "stockfish": ("/usr/games/stockfish", "go nodes 200000", "go nodes 1000000"),
    "ethereal": ("/usr/games/ethereal-chess", "go depth 14", "go depth 18"),
}
# Only a defender the short look finds at this or worse gets the deep search: a standing that
# high does not fall by two pawns more with a few more plies.
SCREEN_CP = -100
EFFORT_CAP = 4000000
MATE_SCORE = 100000


class Engine:
    def __init__(self, path):
        self.p = subprocess.Popen([path], stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                  stderr=subprocess.DEVNULL, text=True, bufsize=1)
        self.send("uci")
        self.wait("uciok")
        self.send("setoption name Threads value 1")
        self.hash = None

    def send(self, line):
        self.p.stdin.write(line + "\n")

    def wait(self, word):
        while True:
            line = self.p.stdout.readline()
            if not line:
                raise RuntimeError("engine stopped")
            if line.startswith(word):
                return line

    def fresh(self, hash_mb, fen, moves):
        if self.hash != hash_mb:
            self.send("setoption name Hash value %d" % hash_mb)
            self.hash = hash_mb
        self.send("ucinewgame")
        self.send("isready")
        self.wait("readyok")
        self.send("position fen %s%s" % (fen, " moves " + " ".join(moves) if moves else ""))

    def infos(self, go):
        """Yields (kind, value, nodes) of every exact score of the main line until bestmove."""
        self.send(go)
        while True:
            line = self.p.stdout.readline()
            if not line:
                raise RuntimeError("engine stopped")
            if line.startswith("bestmove"):
                return
            w = line.split()
            if w[:1] != ["info"] or "score" not in w or "lowerbound" in w or "upperbound" in w:
                continue
            if "multipv" in w and w[w.index("multipv") + 1] != "1":
                continue
            i = w.index("score")
            nodes = int(w[w.index("nodes") + 1]) if "nodes" in w else 0
            yield w[i + 1], int(w[i + 2]), nodes

    def standing(self, fen, go):
        self.fresh(64, fen, [])
        last = None
        for kind, value, _ in self.infos(go):
            last = (kind, value)
        if last is None:
            raise RuntimeError("no score")
        kind, value = last
        return value if kind == "cp" else (MATE_SCORE if value > 0 else -MATE_SCORE)

    def effort(self, fen, first, mate_in, go):
        self.fresh(16, fen, [first])
        found = None
        for kind, value, nodes in self.infos(go):
            if found is None and kind == "mate" and 0 < value <= mate_in:
                found = nodes
                self.send("stop")
            elif found is None and nodes >= EFFORT_CAP:
                self.send("stop")
        return min(found, EFFORT_CAP) if found is not None else EFFORT_CAP

    def close(self):
        self.send("quit")
        self.p.wait()


def check_or_king_start(fen, first):
    b = Board(fen)
    return b.in_check() or b.sq.get((ord(first[0]) - 97, int(first[1]) - 1), "").upper() == "K"


def pending(db, engine, kind, themes):
    wanted = "status = 'ok'" if kind == "standing" else "(status = 'ok' OR source = 'db')"
    rows = db.execute(
        "SELECT theme, fen, moves FROM candidates c WHERE %s AND theme IN (%s) AND "
        "NOT EXISTS (SELECT 1 FROM measures m WHERE m.fen = c.fen AND m.moves = c.moves AND "
        "m.engine = ? AND m.%s IS NOT NULL) ORDER BY theme DESC, id"
        % (wanted, ",".join("?" * len(themes)), kind), (*themes, engine)).fetchall()
    seen, out = set(), []
    for r in rows:
        if (r[1], r[2]) not in seen:
            seen.add((r[1], r[2]))
            out.append(r)
    if kind == "standing":
        out.sort(key=lambda r: check_or_king_start(r[1], r[2].split()[0]))
    return out


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("work")
    ap.add_argument("--engine", choices=sorted(ENGINES), required=True)
    ap.add_argument("--kind", choices=["effort", "standing"], required=True)
    ap.add_argument("--jobs", type=int, default=2)
    ap.add_argument("--themes", default="1,2,3,4,5")
    a = ap.parse_args()
    path, short, deep = ENGINES[a.engine]
    # Ethereal takes no node limit, and its reports come only between iterations: a time limit
    # well past the cap's nodes ends the searches that find no mate.
    effort_go = "go nodes %d" % EFFORT_CAP if a.engine == "stockfish" else "go movetime 4000"
    themes = [int(t) for t in a.themes.split(",")]
    db = sqlite3.connect(a.work, timeout=30)
    db.execute("CREATE TABLE IF NOT EXISTS measures(fen TEXT, moves TEXT, engine TEXT, "
               "standing INTEGER, effort INTEGER, PRIMARY KEY(fen, moves, engine))")
    db.commit()
    work = queue.Queue()
    todo = pending(db, a.engine, a.kind, themes)
    db.close()
    for row in todo:
        work.put(row)
    print("%s %s: %d candidates to measure" % (a.engine, a.kind, len(todo)), flush=True)
    lock = threading.Lock()
    done = [0]

    def run():
        out = sqlite3.connect(a.work, timeout=60)
        engine = Engine(path)
        while True:
            try:
                theme, fen, moves = work.get_nowait()
            except queue.Empty:
                break
            if a.kind == "standing":
                value = engine.standing(fen, short)
                if value <= SCREEN_CP:
                    value = engine.standing(fen, deep)
            else:
                value = engine.effort(fen, moves.split()[0], theme, effort_go)
            with lock:
                out.execute("INSERT OR IGNORE INTO measures(fen, moves, engine) VALUES(?,?,?)",
                            (fen, moves, a.engine))
                out.execute("UPDATE measures SET %s = ? WHERE fen = ? AND moves = ? AND "
                            "engine = ?" % a.kind, (value, fen, moves, a.engine))
                out.commit()
                done[0] += 1
                if done[0] % 50 == 0:
                    print("%s: %d of %d" % (a.engine, done[0], len(todo)), flush=True)
        engine.close()
        out.close()

    threads = [threading.Thread(target=run) for _ in range(a.jobs)]
    for t in threads:
        t.start()
    for t in threads:
        t.join()
    print("%s: %d measured" % (a.engine, done[0]))
    return 0


if __name__ == "__main__":
    sys.exit(main())
