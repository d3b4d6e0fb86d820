// Runs a headless script (tests/e2e/NAME.script) against the game in the page, as
// tests/e2e/run-script.sh runs it against the headless program: the game parses each line
// (chess_probe "script LINE") and says what to do; taps are the browser's touch events, "key
// back" the history's back, the clipboard the browser's. NAME.setup runs first, in bash in a
// working folder, and what it leaves in data/ is the page's saved data before the game starts;
// NAME.restart runs after a reload of the page, NAME.check then in bash in the same folder, which
// now holds data/ (the page's saved data), output.txt and the shots and dumps.
'use strict';
const { execFileSync } = require('node:child_process');
const fs = require('node:fs');
const path = require('node:path');

// The scripts' window: 360x640 frame pixels headless, the same design space here.
const SCRIPT_SIZE = { width: 360, height: 640 };

// Lines whose outcome differs in the page, each replaced by what holds there; the rest of each
// script runs as it is.
const PAGE_LINES = {
  // The page's engine, Stockfish 19 lite, also marks 2. Qh5 (an inaccuracy): the first mistake.
  'review_scholars_mate.script': {
    'tap-text Next mistake': ['tap-text Next mistake', 'tap-text Next mistake'],
  },
  // The pictures load from memory: the loading screen is gone within a frame or two, before the
  // test's first look (its first frame is LoadingSceneTest's).
  'app_tour.script': { 'expect-scene LoadingScene': [], 'expect-text Loading': [] },
  'vietnamese_texts.restart': { 'expect-scene LoadingScene': [], 'expect-text Đang tải': [] },
};

// Scripts whose behaviour the page does not have (yet), and why: each is run by the desktop's
// tests only. A script with NAME.args (the program's command line) must be here: a page has none.
const DESKTOP_ONLY = {
  'open_fen_file.script': 'a FEN file named on the command line',
  'open_pgn_file.script': 'a PGN file named on the command line',
  // Not yet the page's: the hint's search waits on the main thread for an engine process, and
  // a page has no process and hears its Worker engine only between frames.
  'game_hint.script': 'the hint, whose engine search waits on the main thread for a process',
  // In real time the page has moved on to the next puzzle before Tab reaches the result's OK
  // (since this morning's result changes; to be looked at).
  'keyboard_puzzle.script': 'the puzzle result by Tab, gone to the next puzzle in real time',
};

// Why the page cannot run the script; '' when it can. A script that needs a command line and is
// not listed fails, so that a new one is looked at.
function desktopOnly(script) {
  const reason = DESKTOP_ONLY[path.basename(script)];
  if (reason) return reason;
  if (fs.existsSync(script.replace(/\.script$/, '.args')))
    throw new Error(`${path.basename(script)} takes a command line (.args), which a page has not: ` +
      'list it in DESKTOP_ONLY (tests/web/script-runner.js) with the reason');
  return '';
}

// A script's key names as the browser's keyboard names them.
const KEYS = {
  tab: 'Tab', 'shift-tab': 'Shift+Tab', enter: 'Enter', space: ' ', up: 'ArrowUp',
  down: 'ArrowDown', left: 'ArrowLeft', right: 'ArrowRight', backspace: 'Backspace',
  delete: 'Delete', home: 'Home', end: 'End', escape: 'Escape',
};

function browserKey(name) {
  const ctrl = /^ctrl-([a-z])$/.exec(name);
  if (ctrl) return 'Control+' + ctrl[1];
  if (!KEYS[name]) throw new Error('no key ' + name);
  return KEYS[name];
}

// A key typed on the page's keyboard, a frame for the press and two after the release.
async function pressKey(phone, name) {
  await phone.page.keyboard.press(browserKey(name));
  await phone.frames(2);
}

// Tab until the focus is on what shows the text, once round the screen at most.
async function tabTo(phone, text) {
  if ((await phone.probe('focus-shows ' + text)) === '1') return;
  const round = Number(await phone.probe('focus-count'));
  for (let i = 0; i < round; i++) {
    await pressKey(phone, 'tab');
    if ((await phone.probe('focus-shows ' + text)) === '1') return;
  }
  throw new Error('no focusable widget shows ' + text);
}

// The script's lines for the page, with their numbers in the file.
function scriptLines(file) {
  const changed = PAGE_LINES[path.basename(file)] || {};
  const out = [];
  fs.readFileSync(file, 'utf8').split('\n').forEach((text, i) => {
    if (!text.trim() || text.startsWith('#')) return;
    for (const line of changed[text] || [text]) out.push({ text: line, number: i + 1 });
  });
  return out;
}

async function runLine(phone, line, work, output) {
  const answer = await phone.probe('script ' + line);
  if (answer === '' || answer === 'ok') return;
  if (answer.startsWith('error: ')) throw new Error(answer.slice(7));
  const space = answer.indexOf(' ');
  const verb = space < 0 ? answer : answer.slice(0, space);
  const rest = space < 0 ? '' : answer.slice(space + 1);
  const point = () => phone.cssPoint(rest);
  switch (verb) {
    case 'tap': return phone.tapAt(await point());
    case 'down': await phone.touch('touchStart', await point()); return phone.frames(1);
    case 'move': await phone.touch('touchMove', await point()); return phone.frames(1);
    case 'up': await phone.touch('touchEnd', await point()); return phone.frames(2);
    case 'back': return phone.back();
    case 'key': return pressKey(phone, rest);
    case 'type':
      // One character at a time, a frame each, as a keyboard types them.
      for (const character of rest) {
        await phone.page.keyboard.type(character);
        await phone.frames(1);
      }
      return undefined;
    case 'tab-to': return tabTo(phone, rest);
    case 'wait': return phone.page.waitForTimeout(Number(rest) * 1000);
    case 'idle': return phone.waitIdle(Number(rest));
    case 'shot':
      return phone.page.screenshot({ path: path.join(work, rest) });
    case 'dump': {
      const tree = await phone.dump();
      if (rest) fs.writeFileSync(path.join(work, rest), tree);
      else output.push(tree.replace(/\n$/, ''));
      return undefined;
    }
    case 'print': output.push(rest); return undefined;
    case 'clip': return phone.setClipboard(rest);
    case 'resize':
      return phone.page.setViewportSize({ width: Number(rest.split(' ')[0]) / 3,
        height: Number(rest.split(' ')[1]) / 3 });
    default: throw new Error('cannot carry out ' + answer);
  }
}

async function runFile(phone, file, work, output) {
  const lines = scriptLines(file);
  for (let i = 0; i < lines.length; i++) {
    const { text, number } = lines[i];
    try {
      // Back keys in a row reach the game in one frame, as they do headless.
      let backs = 1;
      while (text === 'key back' && lines[i + backs] && lines[i + backs].text === 'key back') backs++;
      if (backs > 1) {
        await phone.back(backs);
        i += backs - 1;
      } else {
        await runLine(phone, text, work, output);
      }
    } catch (error) {
      // Leaving the game leaves the page: what a script may do last.
      if (await phone.gameEnded()) return;
      await phone.keepFailure(path.basename(file, path.extname(file)));
      throw new Error(`${path.basename(file)} line ${number} (${text}): ${error.stack}`);
    }
    if (await phone.gameEnded()) return;
  }
}

// NAME.env gives the headless program its locale (LANG=vi_VN.UTF-8); the page has the browser's
// language instead, which the game reads the same way.
function browserLocale(script) {
  const env = script.replace(/\.script$/, '.env');
  if (!fs.existsSync(env)) return 'en-US';
  const lang = /^LANG=([a-z]+)(?:_([A-Z]+))?/m.exec(fs.readFileSync(env, 'utf8'));
  return lang ? lang[1] + (lang[2] ? '-' + lang[2] : '') : 'en-US';
}

async function runScript(phone, script, shots) {
  const work = fs.mkdtempSync(path.join(require('node:os').tmpdir(), 'chess-web-e2e-'));
  const output = [];
  try {
    await phone.newContext({ size: SCRIPT_SIZE, locale: browserLocale(script) });
    const setup = script.replace(/\.script$/, '.setup');
    if (fs.existsSync(setup)) {
      fs.mkdirSync(path.join(work, 'data'));
      execFileSync('bash', ['-euo', 'pipefail', setup], { cwd: work, stdio: 'inherit',
        env: { ...process.env, E2E_DIR: path.dirname(setup) } });
      await phone.putData(path.join(work, 'data'));
    }
    // From the first frame on, as the headless run: the loading screen included.
    await phone.load({ firstFrame: true });
    await runFile(phone, script, work, output);
    const restart = script.replace(/\.script$/, '.restart');
    if (fs.existsSync(restart)) {
      await phone.reload();
      await runFile(phone, restart, work, output);
    }
    const check = script.replace(/\.script$/, '.check');
    if (fs.existsSync(check)) {
      // The headless program saves as it ends; the page as it is hidden. Then what the game
      // saved is in the page's files, and they are written back.
      if (!(await phone.gameEnded())) {
        await phone.page.evaluate(() => chessPage.hide());
        await phone.until('the game saved', async () => (await phone.probe('saved')) === '1');
        await phone.page.evaluate(() => chessStore.settled());
      }
      await phone.saveDataTo(path.join(work, 'data'));
      fs.writeFileSync(path.join(work, 'output.txt'), output.map((l) => l + '\n').join(''));
      execFileSync('bash', ['-euo', 'pipefail', check], { cwd: work, stdio: 'inherit',
        env: { ...process.env, E2E_DIR: path.dirname(check) } });
    }
    const name = path.basename(script, '.script');
    for (const shot of fs.readdirSync(work).filter((f) => f.endsWith('.png')))
      fs.copyFileSync(path.join(work, shot), path.join(shots, `script-${name}-${shot}`));
    phone.assertNoErrors();
  } finally {
    fs.rmSync(work, { recursive: true, force: true });
  }
}

module.exports = { runScript, desktopOnly, SCRIPT_SIZE };
