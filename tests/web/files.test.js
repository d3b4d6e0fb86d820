// A game file from the phone: Saved Games' Open File shows the browser's picker, and the game
// chosen there opens, the file itself staying on the device.
'use strict';
const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const { Phone } = require('./harness');

let phone;
before(async () => { phone = await Phone.open(); });
after(async () => { await phone.close(); });

const CLUB = `[Event "Club"]
[White "Anna"]
[Black "Ben"]
[Result "1-0"]

1. e4 e5 2. Qh5 Nc6 3. Bc4 Nf6 4. Qxf7# 1-0

[Event "Club"]
[White "Ben"]
[Black "Anna"]
[Result "0-1"]

1. d4 0-1
`;

test('Open File takes a PGN from the picker and lists its games; a cancel leaves the screen', async () => {
  await phone.load();
  await phone.tapText('Saved Games');
  await phone.waitScene('SavedGamesScene');
  const cancelled = phone.page.waitForEvent('filechooser');
  await phone.tapText('Open File');
  await (await cancelled).setFiles([]);
  await phone.frames(10);
  assert.equal(await phone.probe('scene'), 'SavedGamesScene');
  const chooser = phone.page.waitForEvent('filechooser');
  await phone.tapText('Open File');
  await (await chooser).setFiles({ name: 'club.pgn', mimeType: 'application/x-chess-pgn',
    buffer: Buffer.from(CLUB) });
  await phone.waitText('Anna – Ben', 10);
  assert.ok(await phone.hasText('Ben – Anna'));
  await phone.shot('open-file-club');
  await phone.tapText('Anna – Ben');
  await phone.waitScene('ReviewScene');
  phone.assertNoErrors();
});
