// The headless end-to-end scripts (tests/e2e) in the browser: the same taps, texts, scenes and
// checks on the files the game saved, at the scripts' size with touch and three device pixels.
'use strict';
const { test, before, after } = require('node:test');
const fs = require('node:fs');
const path = require('node:path');
const { Phone, SHOTS } = require('./harness');
const { runScript, desktopOnly } = require('./script-runner');

const E2E = path.join(__dirname, '../e2e');
const only = process.env.CHESS_WEB_SCRIPTS ? process.env.CHESS_WEB_SCRIPTS.split(',') : null;
const scripts = fs.readdirSync(E2E).filter((f) => f.endsWith('.script'))
  .filter((f) => !only || only.includes(path.basename(f, '.script')));

let phone;
before(async () => {
  phone = await Phone.open();
  fs.mkdirSync(SHOTS, { recursive: true });
});
after(async () => { await phone.close(); });

for (const script of scripts) {
  const file = path.join(E2E, script);
  let skip = '';
  try {
    skip = desktopOnly(file);
  } catch (error) {
    test(script, () => { throw error; });
    continue;
  }
  test(script, { timeout: 300000, skip: skip ? 'desktop only: ' + skip : false },
    () => runScript(phone, file, SHOTS));
}
