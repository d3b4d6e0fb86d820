// The first visit: the menu at a phone's size, sharp at a device pixel ratio of 3, in portrait and
// landscape; the app installable (manifest and service worker) and its files in the offline cache.
'use strict';
const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { Phone, BUILD } = require('./harness');

let phone;
before(async () => { phone = await Phone.open(); });
after(async () => { await phone.close(); });

test('the menu draws at three device pixels a CSS pixel', async () => {
  await phone.load();
  const size = await phone.page.evaluate(() => {
    const canvas = document.getElementById('canvas');
    return [canvas.width, canvas.height, canvas.clientWidth, canvas.clientHeight];
  });
  assert.deepEqual(size, [1170, 2532, 390, 844]);
  for (const text of ['Play Computer', 'Two Players', 'Puzzles', 'Settings', 'Saved Games'])
    assert.ok(await phone.hasText(text), text);
  await phone.shot('menu-portrait');
  phone.assertNoErrors();
});

test('the app is installable and every file is in the offline cache', async () => {
  await phone.page.evaluate(() => navigator.serviceWorker.ready);
  const { installabilityErrors } = await phone.cdp.send('Page.getInstallabilityErrors');
  assert.deepEqual(installabilityErrors, []);
  const cached = await phone.page.evaluate(async () => {
    const keys = await caches.keys();
    const cache = await caches.open(keys.find((k) => k.startsWith('chess-')));
    return (await cache.keys()).map((r) => new URL(r.url).pathname);
  });
  for (const file of ['/', '/chess.wasm', '/chess.data', '/engine/stockfish-19-lite-single.wasm'])
    assert.ok(cached.includes(file), file);
  phone.assertNoErrors();
});

test('the back gesture is the back key: Play Computer, then back to the menu', async () => {
  await phone.tapText('Play Computer');
  await phone.waitScene('SelectGameScene');
  await phone.page.goBack();
  await phone.waitScene('MenuScene');
  // The page keeps its own history entry, so a second back is caught too.
  await phone.tapText('Play Computer');
  await phone.waitScene('SelectGameScene');
  await phone.page.goBack();
  await phone.waitScene('MenuScene');
  phone.assertNoErrors();
});

test('landscape shows the whole portrait screen centred', async () => {
  await phone.newContext({ landscape: true });
  await phone.load();
  const size = await phone.page.evaluate(() => [document.getElementById('canvas').width,
    document.getElementById('canvas').height]);
  assert.deepEqual(size, [2532, 1170]);
  assert.ok(await phone.hasText('Play Computer'));
  await phone.shot('menu-landscape');
  phone.assertNoErrors();
});

// The first start speaks the first of the browser's languages that the game has, as the desktop
// follows LANG and LANGUAGE; the player's own choice then stays (tests/e2e/first_start_vietnamese).
const FIRST_LANGUAGES = [
  { languages: ['vi-VN'], menu: 'Chơi với máy' },
  { languages: ['vi'], menu: 'Chơi với máy' },
  { languages: ['fr-FR', 'vi', 'en'], menu: 'Chơi với máy' },
  { languages: ['en-GB', 'vi-VN'], menu: 'Play Computer' },
  { languages: ['de-DE', 'fr'], menu: 'Play Computer' },
];

for (const { languages, menu } of FIRST_LANGUAGES) {
  test(`a first start in a browser asking for ${languages.join(', ')} shows ${menu}`, async () => {
    await phone.newContext({ languages });
    await phone.load();
    assert.deepEqual(await phone.page.evaluate(() => navigator.languages), languages);
    await phone.waitText(menu, 10);
    await phone.shot('menu-first-start-' + languages.join('-'));
    phone.assertNoErrors();
  });
}

// The cache's contents by cache name, from the page.
function cachedFiles(page) {
  return page.evaluate(async () => {
    const out = {};
    for (const key of await caches.keys()) {
      const cache = await caches.open(key);
      out[key] = (await cache.keys()).map((r) => new URL(r.url).pathname);
    }
    return out;
  });
}

test('a new version replaces the offline copy whole', async () => {
  // A copy of the build to change under the running page: a new page.js is a new version.
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'chess-web-update-'));
  fs.cpSync(BUILD, dir, { recursive: true, filter: (f) => !f.includes('/shots') });
  const site = await Phone.open({ dir });
  try {
    await site.load();
    await site.page.waitForFunction(() => navigator.serviceWorker.controller !== null);
    const before = await cachedFiles(site.page);
    assert.equal(Object.keys(before).length, 1);
    const oldVersion = fs.readFileSync(path.join(dir, 'version.txt'), 'utf8').trim();
    fs.appendFileSync(path.join(dir, 'page.js'), '\n// the next version\n');
    const newVersion = 'next' + oldVersion;
    fs.writeFileSync(path.join(dir, 'sw.js'),
      fs.readFileSync(path.join(dir, 'sw.js'), 'utf8').replace(oldVersion, newVersion));
    await site.page.reload();
    await site.waitMenu();
    await site.until('the new version alone in the cache', async () =>
      Object.keys(await cachedFiles(site.page)).join() === 'chess-' + newVersion);
    const after = await cachedFiles(site.page);
    assert.deepEqual(Object.keys(after), ['chess-' + newVersion]);
    assert.deepEqual([...after['chess-' + newVersion]].sort(), [...before['chess-' + oldVersion]].sort());
    // The new page is what the cache serves.
    const page = await site.page.evaluate(async () => (await caches.match('page.js')).text());
    assert.ok(page.endsWith('// the next version\n'));
    site.assertNoErrors();
  } finally {
    await site.close();
    fs.rmSync(dir, { recursive: true, force: true });
  }
});
