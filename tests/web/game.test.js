// A game against the computer on a phone: moves by tap and by drag, the page reloaded mid-game
// (the same position and clocks come back), then resigned to a result; a puzzle solved; a
// review of the finished game.
'use strict';
const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const { execFileSync } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { Phone, puzzleMoves, ROOT } = require('./harness');

let phone;
before(async () => {
  phone = await Phone.open();
  await phone.load();
});
after(async () => { await phone.close(); });

// The clock texts of the running game.
async function gameClocks() {
  return (await phone.dump()).split('\n')
    .map((line) => /Label[^"]*text="(\d+:\d\d)"/.exec(line)).filter(Boolean).map((m) => m[1]);
}

function seconds(clock) {
  const [minutes, rest] = clock.split(':').map(Number);
  return minutes * 60 + rest;
}

// The position (Copy FEN) and the clock texts of the running game.
async function gameState() {
  await phone.tapText('Copy FEN');
  await phone.waitIdle();
  const clocks = await gameClocks();
  const fen = await phone.probe('clipboard');
  // The browser's clipboard has it, for any other app to paste.
  assert.equal(await phone.page.evaluate(() => navigator.clipboard.readText()), fen);
  return { fen, clocks };
}

test('a game against B1 by a tap and a drag, kept across a reload, resigned', async () => {
  await phone.tapText('Play Computer');
  await phone.waitScene('SelectGameScene');
  await phone.tapText('3 + 2');
  await phone.tapText('B1');
  await phone.tapText('Play');
  await phone.waitScene('GameScene');
  await phone.waitIdle();
  await phone.tapSquare('e2');
  await phone.tapSquare('e4');
  await phone.waitIdle();
  await phone.drag('d2', 'd4');
  await phone.waitIdle();
  const before = await gameState();
  // White to move at move 3, the pawn dragged on d4 (the one on e4 the computer may take).
  const [board, side, , , , move] = before.fen.split(' ');
  const fourth = board.split('/')[4].replace(/\d/g, (n) => '.'.repeat(Number(n)));
  assert.deepEqual([fourth[3], side, move], ['P', 'w', '3'], before.fen);
  assert.equal(before.clocks.length, 2, String(before.clocks));
  await phone.shot('game-portrait');

  // Reloaded as a phone would drop the page: the same position and clocks on "Play Computer",
  // Black's as it was, White's running on from where it was dropped, never given time back.
  const dropped = (await gameClocks()).map(seconds);
  const droppedAt = Date.now();
  await phone.reload();
  await phone.tapText('Play Computer');
  await phone.waitScene('GameScene');
  await phone.waitIdle();
  const after = await gameState();
  assert.equal(after.fen, before.fen);
  const since = Math.ceil((Date.now() - droppedAt) / 1000);
  const spent = dropped.map((left, i) => left - seconds(after.clocks[i])).sort((a, b) => a - b);
  assert.ok(spent[0] === 0 && spent[1] >= 0 && spent[1] <= since + 1,
    `clocks ${after.clocks} ${since} s after the page was dropped at ${dropped}`);

  await phone.tapText('Resign');
  await phone.waitText('Resign?');
  await phone.tapText('Yes');
  await phone.waitText('The computer wins by resignation');
  await phone.waitIdle();
  await phone.shot('game-result');
  phone.assertNoErrors();
});

test('the finished game reviewed by the engine', async () => {
  await phone.tapText('Review');
  await phone.waitScene('ReviewScene', 120);
  await phone.waitIdle(120);
  assert.ok(await phone.hasText('Start position'));
  await phone.tapText('Next mistake');
  await phone.waitIdle();
  await phone.shot('review-portrait');
  phone.assertNoErrors();
});

test('a ply reaches the browser storage by itself: a page killed after it comes back with it', async () => {
  await phone.newContext();
  await phone.load();
  await phone.tapText('Play Computer');
  await phone.waitScene('SelectGameScene');
  await phone.tapText('B1');
  await phone.tapText('Play');
  await phone.waitScene('GameScene');
  await phone.waitIdle();
  await phone.tapSquare('e2');
  await phone.tapSquare('e4');
  await phone.waitIdle();
  // The game's file in the storage, written by the game's writer thread with no page event:
  // White's move and the computer's reply.
  const pgn = await phone.until('the game in the page storage', async () => {
    const files = await phone.storedFiles();
    const name = Object.keys(files).find((f) => /^games\/.*\.pgn$/.test(f));
    return name && /1\. e4 \S+/.test(files[name]) ? files[name] : null;
  });
  const reply = /1\. e4 (\S+)/.exec(pgn)[1];
  await phone.page.evaluate(() => chessStore.settled());
  const { fen } = await gameState();

  await phone.killPage();
  await phone.tapText('Play Computer');
  await phone.waitScene('GameScene');
  await phone.waitIdle();
  assert.equal((await gameState()).fen, fen, `after 1. e4 ${reply}`);
  phone.assertNoErrors();
});

test('a mate in one solved', async () => {
  await phone.newContext();
  await phone.load();
  await phone.tapText('Puzzles');
  await phone.waitScene('PuzzleSelectScene');
  await phone.tapText('1');
  await phone.waitScene('PuzzleScene');
  await phone.waitIdle();
  assert.ok(await phone.hasText('Puzzle 1\nMate In 1'));
  const [, mate] = puzzleMoves('mateIn1', 1);
  await phone.tapSquare(mate.slice(0, 2));
  await phone.tapSquare(mate.slice(2, 4));
  // Solved: the next puzzle comes, and the chooser counts one of the theme's puzzles solved.
  await phone.waitText('Puzzle 2\nMate In 1');
  await phone.shot('puzzle-next');
  await phone.back();
  await phone.waitScene('PuzzleSelectScene');
  await phone.waitIdle();
  assert.ok(await phone.hasText('1/500'));
  await phone.shot('puzzle-chooser');
  // The puzzles are read where the page holds them, not copied into its storage.
  await phone.page.evaluate(() => chessStore.settled());
  assert.deepEqual(Object.keys(await phone.storedFiles()).filter((f) => f.endsWith('.db')), []);
  phone.assertNoErrors();
});

test('a copy of the puzzles an earlier version left in the storage is never read', async () => {
  // The copy's first mate in one is the shipped second one: solved by the shipped first one's
  // moves only where the game reads the shipped file.
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'chess-web-old-copy-'));
  try {
    const copy = path.join(dir, 'chesspuzzle.db');
    fs.copyFileSync(path.join(ROOT, 'assets/chesspuzzle.db'), copy);
    execFileSync('python3', ['-c', `import sqlite3, sys
db = sqlite3.connect(sys.argv[1])
second = db.execute("SELECT FEN, MOVES FROM PUZZLE WHERE THEME = 'mateIn1' AND THEME_ID = 2").fetchone()
db.execute("UPDATE PUZZLE SET FEN = ?, MOVES = ? WHERE THEME = 'mateIn1' AND THEME_ID = 1", second)
db.commit()`, copy]);
    const laid = fs.readFileSync(copy, 'latin1');
    await phone.newContext();
    await phone.putData(dir);
    await phone.load();
    await phone.tapText('Puzzles');
    await phone.waitScene('PuzzleSelectScene');
    await phone.tapText('1');
    await phone.waitScene('PuzzleScene');
    await phone.waitIdle();
    const [, mate] = puzzleMoves('mateIn1', 1);
    await phone.tapSquare(mate.slice(0, 2));
    await phone.tapSquare(mate.slice(2, 4));
    await phone.waitText('Puzzle 2\nMate In 1');
    await phone.page.evaluate(() => chessStore.settled());
    assert.ok((await phone.storedFiles())['chesspuzzle.db'] === laid, 'the old copy is left as it was');
    phone.assertNoErrors();
  } finally {
    fs.rmSync(dir, { recursive: true, force: true });
  }
});

test('the editor, and a game and a puzzle in landscape', async () => {
  await phone.newContext();
  await phone.load();
  await phone.tapText('Play Computer');
  await phone.waitScene('SelectGameScene');
  await phone.tapText('Set Up Board');
  await phone.waitScene('BoardPositionScene');
  await phone.waitIdle();
  await phone.shot('editor-portrait');
  await phone.back();
  await phone.waitScene('SelectGameScene');

  await phone.newContext({ landscape: true });
  await phone.load();
  await phone.tapText('Two Players');
  await phone.waitScene('GameScene');
  await phone.waitIdle();
  await phone.drag('e2', 'e4');
  await phone.waitIdle();
  await phone.shot('game-landscape');
  await phone.back();
  await phone.waitScene('MenuScene');
  await phone.tapText('Puzzles');
  await phone.waitScene('PuzzleSelectScene');
  await phone.tapText('Mate In 2');
  await phone.tapText('1');
  await phone.waitScene('PuzzleScene');
  await phone.waitIdle();
  await phone.shot('puzzle-landscape');
  phone.assertNoErrors();
});
