// The installed app without a network: after one visit the service worker holds every file, so
// the page starts, a game against the computer (its engine too) plays, and the saved game is
// there on the next start.
'use strict';
const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const { Phone } = require('./harness');

let phone;
before(async () => { phone = await Phone.open(); });
after(async () => { await phone.close(); });

test('offline, the page starts from its cache and plays against the computer', async () => {
  await phone.load();
  await phone.page.evaluate(() => navigator.serviceWorker.ready);
  // The worker is installed once its cache is complete; from then on it answers every fetch.
  await phone.page.waitForFunction(() => navigator.serviceWorker.controller !== null);
  await phone.context.setOffline(true);
  assert.equal(await phone.page.evaluate(() => navigator.onLine), false);
  await phone.page.reload();
  await phone.waitMenu();
  await phone.tapText('Play Computer');
  await phone.waitScene('SelectGameScene');
  await phone.tapText('B2');
  await phone.tapText('Play');
  await phone.waitScene('GameScene');
  await phone.waitIdle();
  await phone.tapSquare('g1');
  await phone.tapSquare('f3');
  await phone.waitIdle();
  await phone.tapText('Copy FEN');
  const fen = await phone.probe('clipboard');
  assert.match(fen, / w .* 2$/, fen);
  await phone.shot('offline-game');

  await phone.reload();
  await phone.tapText('Play Computer');
  await phone.waitScene('GameScene');
  await phone.waitIdle();
  await phone.tapText('Copy FEN');
  assert.equal(await phone.probe('clipboard'), fen);
  phone.assertNoErrors();
});
