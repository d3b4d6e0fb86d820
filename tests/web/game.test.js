// A game against the computer on a phone: moves by tap and by drag, the page reloaded mid-game
// (the same position and clocks come back), then resigned to a result; a puzzle solved; a
// review of the finished game.
'use strict';
const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const { Phone, puzzleMoves } = require('./harness');

let phone;
before(async () => {
  phone = await Phone.open();
  await phone.load();
});
after(async () => { await phone.close(); });

// The position (Copy FEN) and the clock texts of the running game.
async function gameState() {
  await phone.tapText('Copy FEN');
  await phone.waitIdle();
  const clocks = (await phone.dump()).split('\n')
    .map((line) => /Label[^"]*text="(\d+:\d\d)"/.exec(line)).filter(Boolean).map((m) => m[1]);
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
  // White to move at move 3, the pawns on d4 and e4.
  const [board, side, , , , move] = before.fen.split(' ');
  assert.deepEqual([board.split('/')[4], side, move], ['3PP3', 'w', '3'], before.fen);
  assert.equal(before.clocks.length, 2, String(before.clocks));
  await phone.shot('game-portrait');

  // Reloaded as a phone would drop the page: the same position and clocks on "Play Computer".
  await phone.reload();
  await phone.tapText('Play Computer');
  await phone.waitScene('GameScene');
  await phone.waitIdle();
  const after = await gameState();
  assert.equal(after.fen, before.fen);
  assert.deepEqual(after.clocks, before.clocks);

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
  phone.assertNoErrors();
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
