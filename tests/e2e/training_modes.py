#!/usr/bin/env python3
"""Plays the rated puzzles, the streak, the daily puzzle and a practice position in the
headless game, as a player would, and checks what the record keeps against a reference Glicko-2 computation written here
from Glickman's paper ("Example of the Glicko-2 system"), sharing no code with the game.

Usage: training_modes.py CHESS CHESS_TOOL PUZZLE_DB
"""
import json
import math
import os
import re
import shutil
import sqlite3
import subprocess
import sys
import tempfile

PUZZLE_DEVIATION = 80.0  # the deviation the game gives every puzzle's rating
TAU = 0.5
NEXT_BUTTON = (720, 428)  # design units at 360x640


def glicko2(rating, deviation, volatility, opponent, opponent_deviation, score):
    """One rating period with one game, steps 2 to 8 of the paper."""
    scale = 173.7178
    mu, phi = (rating - 1500) / scale, deviation / scale
    mu_j, phi_j = (opponent - 1500) / scale, opponent_deviation / scale
    g = 1 / math.sqrt(1 + 3 * phi_j ** 2 / math.pi ** 2)
    e = 1 / (1 + math.exp(-g * (mu - mu_j)))
    v = 1 / (g ** 2 * e * (1 - e))
    delta = v * g * (score - e)
    a = math.log(volatility ** 2)

    def f(x):
        ex = math.exp(x)
        return (ex * (delta ** 2 - phi ** 2 - v - ex) / (2 * (phi ** 2 + v + ex) ** 2)
                - (x - a) / TAU ** 2)

    big_a = a
    if delta ** 2 > phi ** 2 + v:
        big_b = math.log(delta ** 2 - phi ** 2 - v)
    else:
        k = 1
        while f(a - k * TAU) < 0:
            k += 1
        big_b = a - k * TAU
    f_a, f_b = f(big_a), f(big_b)
    while abs(big_b - big_a) > 0.000001:
        big_c = big_a + (big_a - big_b) * f_a / (f_b - f_a)
        f_c = f(big_c)
        if f_c * f_b <= 0:
            big_a, f_a = big_b, f_b
        else:
            f_a /= 2
        big_b, f_b = big_c, f_c
    sigma = math.exp(big_a / 2)
    phi_star = math.sqrt(phi ** 2 + sigma ** 2)
    phi_new = 1 / math.sqrt(1 / phi_star ** 2 + 1 / v)
    mu_new = mu + phi_new ** 2 * g * (score - e)
    return mu_new * scale + 1500, phi_new * scale, sigma


class Game:
    def __init__(self, chess, data, today):
        env = dict(os.environ, LANG="C.UTF-8", CHESS_TODAY=today)
        for name in ("LANGUAGE", "LC_ALL", "LC_MESSAGES"):
            env.pop(name, None)
        # One core for the engines: a review on one thread says the same each run.
        self.process = subprocess.Popen(
            [chess, "--headless", "--size", "360x640", "--jobs", "1", "--data-dir", data,
             "--script", "-"],
            stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True, env=env)

    def run(self, command):
        self.process.stdin.write(command + "\n")
        self.process.stdin.flush()
        lines = []
        while True:
            line = self.process.stdout.readline()
            if not line:
                raise SystemExit(f"the game ended during: {command}")
            line = line.rstrip("\n")
            if line == "ok":
                return True, lines
            if line.startswith("error"):
                return False, lines + [line]
            lines.append(line)

    def must(self, command):
        ok, lines = self.run(command)
        if not ok:
            raise SystemExit(f"failed: {command}: {lines[-1]}")
        return lines

    def dump(self):
        return self.must("dump")

    def text_of(self, name):
        for line in self.dump():
            match = re.search(r'name="%s" text="((?:[^"\\]|\\.)*)"' % name, line)
            if match:
                return match.group(1).replace("\\n", "\n").replace('\\"', '"')
        return None

    def texts(self):
        """Every text on the screen, in the dump's order."""
        out = []
        for line in self.dump():
            match = re.search(r' text="((?:[^"\\]|\\.)*)"', line)
            if match:
                out.append(match.group(1).replace("\\n", "\n").replace('\\"', '"'))
        return out

    def puzzle(self):
        """Theme and number of the puzzle on the board, from its title."""
        title = self.text_of("PUZZLE_LB") or ""
        # The second line: the theme's name with its N, then the number ("Mate In 4 · #249").
        match = re.search(r"(\d)\D* · #(\d+)$", title.split("\n")[-1])
        if not match:
            scene = next((line.strip() for line in self.dump() if "Scene " in line[:20]), "")
            raise SystemExit(f"no puzzle named in the title: {title!r} ({scene})")
        return int(match.group(1)), int(match.group(2)), title

    def play(self, uci):
        self.must(f"tap-square {uci[:2]}")
        self.must(f"tap-square {uci[2:4]}")
        if len(uci) == 5:
            self.choose_promotion(uci[4])
        self.must("idle 20")

    def choose_promotion(self, letter):
        kind = {"q": "queen", "r": "rook", "n": "knight", "b": "bishop"}[letter]
        inside = False
        for line in self.dump():
            if 'name="PROMOTION_CHOOSER"' in line:
                inside = True
            match = re.search(r'image="[^"]*%s[^"]*" rect=([-\d.]+),([-\d.]+),([-\d.]+),([-\d.]+)'
                              % kind, line)
            if inside and match:
                x, y, w, h = (float(v) for v in match.groups())
                self.must(f"tap {x + w / 2:.0f} {y + h / 2:.0f}")
                return
        raise SystemExit(f"no {kind} to choose")

    def close(self):
        self.process.stdin.close()
        self.process.wait(timeout=60)


def find_store(data):
    for name in os.listdir(data):
        path = os.path.join(data, name)
        try:
            with sqlite3.connect(path) as db:
                for (table,) in db.execute("SELECT name FROM sqlite_master WHERE type='table'"):
                    columns = [c[1] for c in db.execute(f"PRAGMA table_info({table})")]
                    row = db.execute(f"SELECT {columns[1]} FROM {table} WHERE {columns[0]} = "
                                     "'SAVE_DATA'").fetchone()
                    if row:
                        return json.loads(row[0])
        except sqlite3.DatabaseError:
            continue
    raise SystemExit(f"no record in {data}")


class Puzzles:
    def __init__(self, path):
        with sqlite3.connect(path) as db:
            self.rows = {
                (int(theme[-1]), number): (fen, moves.split(), rating)
                for theme, number, fen, moves, rating in db.execute(
                    "SELECT THEME, THEME_ID, FEN, MOVES, RATING FROM PUZZLE")}


def wrong_move(tool, fen, moves, ply):
    """A legal move at `ply` that is not the line's."""
    legal = subprocess.run([tool, "moves", fen] + moves[:ply], capture_output=True, text=True,
                           check=True).stdout.split()
    choices = [m for m in legal if m != moves[ply] and len(m) == 4]
    return choices[0]


def attempt(game, puzzles, tool, solve):
    """Solves the puzzle on the board, or plays one wrong move; gives its key and rating."""
    theme, number, _ = game.puzzle()
    fen, moves, rating = puzzles.rows[(theme, number)]
    if solve:
        for ply in range(1, len(moves), 2):
            game.play(moves[ply])
        game.must("expect-text You win by checkmate")
    else:
        game.play(wrong_move(tool, fen, moves, 1))
        game.must("expect-text Incorrect Move!")
    return (theme, number), rating


def next_puzzle(game):
    # The result dialog stands over the board after a solve; a player closes it first.
    if any('name="GAME_FINISH_POPUP"' in line for line in game.dump()):
        game.must("key back")
    game.must("expect-scene PuzzleScene")
    game.must("tap %d %d" % NEXT_BUTTON)
    game.must("idle 20")


def check(condition, message):
    if not condition:
        raise SystemExit("FAIL: " + message)


def rated_puzzles(chess, tool, puzzles, work):
    data = os.path.join(work, "rated")
    game = Game(chess, data, "2027-01-01")
    game.must("idle 20")
    game.must("tap-text Puzzles")
    game.must("idle 5")
    game.must("tap-text Rated")
    game.must("idle 20")
    pattern = [True, True, False, True, False, False, True, True, True, False]
    rating, deviation, volatility = 1500.0, 350.0, 0.06
    served = set()
    for solve in pattern:
        key, puzzle_rating = attempt(game, puzzles, tool, solve)
        check(key not in served, f"puzzle {key} served twice")
        # The rated mode serves the unseen puzzle nearest the rating.
        nearest = min(abs(r - rating) for k, (_, _, r) in puzzles.rows.items() if k not in served)
        check(abs(puzzle_rating - rating) == nearest,
              f"puzzle {key} ({puzzle_rating}) is not the nearest to {rating:.1f}")
        served.add(key)
        rating, deviation, volatility = glicko2(rating, deviation, volatility, puzzle_rating,
                                                PUZZLE_DEVIATION, 1.0 if solve else 0.0)
        next_puzzle(game)
    game.must("key back")
    game.must("idle 5")
    game.must("expect-text Rating %d ± %d" % (round(rating), round(deviation)))
    game.close()
    record = find_store(data)["TRAINING"]
    print(f"after ten: reference {rating:.4f} ± {deviation:.4f} σ {volatility:.6f}; "
          f"game {record['rating']:.4f} ± {record['deviation']:.4f} σ {record['volatility']:.6f}")
    check(abs(record["rating"] - rating) < 1e-6, "rating differs from the reference")
    check(abs(record["deviation"] - deviation) < 1e-6, "deviation differs from the reference")
    check(abs(record["volatility"] - volatility) < 1e-9, "volatility differs from the reference")
    check(len(record["history"]) == 10, "the history does not hold ten ratings")
    check(record["history"][-1] == round(rating), "the history's last rating is not the rating")


def streak(chess, tool, puzzles, work):
    data = os.path.join(work, "streak")
    game = Game(chess, data, "2027-01-01")
    game.must("idle 20")
    game.must("tap-text Puzzles")
    game.must("idle 5")
    game.must("tap-text Streak")
    game.must("idle 20")
    ratings = []
    for solve in (True, True, True, False):
        _, rating = attempt(game, puzzles, tool, solve)
        ratings.append(rating)
        if solve:
            next_puzzle(game)
    check(ratings == sorted(set(ratings)), f"the streak's ratings do not rise: {ratings}")
    check(game.puzzle()[2].startswith("Streak over 3 · Best 3\n"), "the streak does not end at 3")
    next_puzzle(game)
    _, _, title = game.puzzle()
    check(title.startswith("Streak 0 · Best 3"), f"a new streak does not start: {title!r}")
    attempt(game, puzzles, tool, True)
    next_puzzle(game)
    attempt(game, puzzles, tool, False)
    check(game.puzzle()[2].startswith("Streak over 1 · Best 3\n"), "the best streak is not kept")
    game.close()
    record = find_store(data)["TRAINING"]
    check(record["bestStreak"] == 3, f"best streak {record['bestStreak']}, not 3")


def daily(chess, tool, puzzles, work):
    seen = {}
    for folder, day in (("daily-a", "2027-03-14"), ("daily-b", "2027-03-14"),
                        ("daily-c", "2027-03-15")):
        data = os.path.join(work, folder)
        game = Game(chess, data, day)
        game.must("idle 20")
        ok, _ = game.run("expect-text Daily Puzzle")
        check(ok, "no daily puzzle on the menu")
        game.must("tap-text Daily Puzzle")
        game.must("idle 20")
        theme, number, _ = game.puzzle()
        seen[folder] = (theme, number)
        if folder == "daily-a":
            attempt(game, puzzles, tool, True)
            game.run("key back")
            game.must("tap 1273 428")  # home
            game.must("idle 10")
            game.must("expect-scene MenuScene")
            dump = "\n".join(game.dump())
            check('name="DAILY_SOLVED"' in dump, "the menu does not mark today's puzzle solved")
        game.close()
    print(f"daily puzzles: {seen}")
    check(seen["daily-a"] == seen["daily-b"], "two data folders got different puzzles on one day")
    check(seen["daily-a"] != seen["daily-c"], "the next day gives the same puzzle")


def practice(chess, tool, puzzles, work):
    """A two-player scholar's mate reviewed: its blunder 3...Nf6 comes back to be solved."""
    data = os.path.join(work, "practice")
    game = Game(chess, data, "2027-01-01")
    game.must("idle 30")
    game.must("tap-text Two Players")
    game.must("idle 10")
    for uci in ("e2e4", "e7e5", "d1h5", "b8c6", "f1c4", "g8f6", "h5f7"):
        game.play(uci)
    game.must("expect-text White wins by checkmate")
    game.must("tap-text Review")
    game.must("idle 120")
    game.must("expect-scene ReviewScene")
    game.must("tap-text Next mistake")
    game.must("expect-text 3... Nf6??  Blunder")
    game.must("key back")
    game.must("idle 10")
    game.must("tap 1331 2428")  # home (the game screen's top right)
    game.must("idle 10")
    if not any("MenuScene" in line for line in game.dump()[:3]):
        game.must("key back")
        game.must("idle 10")
    game.must("tap-text Puzzles")
    game.must("idle 5")
    game.must("tap-text Practice")
    game.must("idle 5")
    game.must("expect-scene PracticeSelectScene")
    row = next((t for t in game.texts() if t.startswith("3... Nf6??")), None)
    check(row is not None, f"the blunder is not in the practice list: {game.texts()}")
    game.must("tap-text " + row)
    game.must("idle 10")
    game.must("expect-scene PracticeScene")
    game.play("g8f6")
    game.must("expect-text Incorrect Move!")
    record = find_store(data)["TRAINING"]
    position = next(p for p in record["practice"] if p["played"] == "g8f6")
    check(position["tried"] and not position["solved"], "a refused blunder does not mark tried")
    game.play(position["best"])
    game.must("expect-text That is a good move.")
    game.close()
    print(f"practice: 3...Nf6?? refused, {position['best']} accepted")


def main():
    if len(sys.argv) != 4:
        raise SystemExit(__doc__)
    chess, tool, database = sys.argv[1:]
    puzzles = Puzzles(database)
    work = tempfile.mkdtemp(prefix="chess-training.")
    try:
        rated_puzzles(chess, tool, puzzles, work)
        streak(chess, tool, puzzles, work)
        daily(chess, tool, puzzles, work)
        practice(chess, tool, puzzles, work)
    finally:
        if not os.environ.get("CHESS_E2E_KEEP"):
            shutil.rmtree(work, ignore_errors=True)
    print("ok")


if __name__ == "__main__":
    main()
