// The web build in Debian's Chromium at a phone's size (390x844 CSS pixels, a device pixel ratio
// of 3, touch), served by tools/web/serve.py from build-web/. Taps and drags are touch events on
// the canvas; where a text or a square is comes from the game itself (chess_probe), in the same
// terms as the headless scripts. Every console error fails the test that saw it.
'use strict';
const assert = require('node:assert/strict');
const { spawn } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { chromium } = require(path.join(__dirname, '../../tools/web/node_modules/playwright-core'));

const ROOT = path.join(__dirname, '../..');
const BUILD = process.env.CHESS_WEB_BUILD || path.join(ROOT, 'build-web');
const SHOTS = process.env.CHESS_WEB_SHOTS || path.join(BUILD, 'shots');
const PHONE = { width: 390, height: 844 };
// The threads' workers the game makes at load (-sPTHREAD_POOL_SIZE, cmake/WebPage.cmake).
const THREAD_POOL = Number(/pthreadPoolSize=(\d+)/.exec(fs.readFileSync(path.join(BUILD, 'chess.js'), 'utf8'))[1]);

// The server of dir on a free port of 127.0.0.1; resolves to its address. extra: serve.py's
// options.
function startServer(extra = [], dir = BUILD) {
  return new Promise((resolve, reject) => {
    const server = spawn('python3',
      [path.join(ROOT, 'tools/web/serve.py'), dir, '--port', '0', ...extra],
      { stdio: ['ignore', 'pipe', 'inherit'] });
    server.stdout.setEncoding('utf8');
    server.stdout.once('data', (line) => {
      const match = /http:\/\/127\.0\.0\.1:(\d+)\//.exec(line);
      if (match) resolve({ server, url: match[0] });
      else reject(new Error('server said: ' + line));
    });
    server.once('exit', (code) => reject(new Error('server ended with ' + code)));
  });
}

class Phone {
  static async open(options = {}) {
    const phone = new Phone();
    Object.assign(phone, await startServer(options.serve, options.dir));
    await phone.newContext(options);
    return phone;
  }

  // A fresh browser profile: no cache, no storage, no service worker (not incognito, so that the
  // app can be installed). languages: the browser's list in the player's order (its first is
  // the locale), as the page reads it from navigator.languages.
  async newContext({ landscape = false, size = PHONE, locale = 'en-US', languages = [locale] } = {}) {
    if (this.context) {
      await this.context.close();
      fs.rmSync(this.profile, { recursive: true, force: true });
    }
    const viewport = landscape ? { width: size.height, height: size.width } : size;
    this.profile = fs.mkdtempSync(path.join(os.tmpdir(), 'chess-web-profile-'));
    this.context = await chromium.launchPersistentContext(this.profile, {
      executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
      args: ['--no-sandbox', ...(process.env.CHESS_WEB_CHROMIUM_ARGS || '').split(' ').filter(Boolean)],
      viewport, deviceScaleFactor: 3, hasTouch: true, isMobile: true, locale: languages[0],
    });
    await this.context.grantPermissions(['clipboard-read', 'clipboard-write'], { origin: this.url });
    this.errors = [];
    this.languages = languages;
    await this.usePage(this.context.pages()[0] || (await this.context.newPage()));
  }

  // The page the test drives: its console errors are kept, its touch and languages are the
  // phone's.
  async usePage(page) {
    this.page = page;
    this.page.on('console', (message) => {
      if (message.type() === 'error') this.errors.push(message.text());
    });
    this.page.on('pageerror', (error) => this.errors.push(error.message));
    this.cdp = await this.context.newCDPSession(this.page);
    if (this.languages.length > 1) {
      const userAgent = await this.page.evaluate(() => navigator.userAgent);
      await this.cdp.send('Emulation.setUserAgentOverride',
        { userAgent, acceptLanguage: this.languages.join(',') });
    }
  }

  // The page killed as a phone kills one: no pagehide, no unload, nothing more written. A new
  // page of the same profile then starts the game from what its storage kept.
  async killPage() {
    const crashed = new Promise((resolve) => this.page.once('crash', resolve));
    this.cdp.send('Page.crash').catch(() => {});
    await crashed;
    await this.page.close();
    await this.usePage(await this.context.newPage());
    await this.load();
  }

  // The files the page's storage holds right now (IndexedDB, where /data is kept), by name under
  // /data, one character a byte; read beside the game, not through its file system.
  storedFiles() {
    return this.page.evaluate(() => new Promise((resolve, reject) => {
      const open = indexedDB.open('/data');
      open.onerror = () => reject(open.error);
      open.onsuccess = () => {
        const out = {};
        const db = open.result;
        if (!db.objectStoreNames.contains('FILE_DATA')) {
          db.close();
          resolve(out);
          return;
        }
        const cursor = db.transaction('FILE_DATA').objectStore('FILE_DATA').openCursor();
        cursor.onerror = () => reject(cursor.error);
        cursor.onsuccess = () => {
          const at = cursor.result;
          if (!at) {
            db.close();
            resolve(out);
            return;
          }
          const bytes = at.value.contents;
          if (bytes) {
            let text = '';
            for (let i = 0; i < bytes.length; i += 8192)
              text += String.fromCharCode(...bytes.subarray(i, i + 8192));
            out[at.key.slice('/data/'.length)] = text;
          }
          at.continue();
        };
      };
    }));
  }

  async close() {
    await this.context.close();
    this.server.kill();
    fs.rmSync(this.profile, { recursive: true, force: true });
  }

  // No console error, and no thread beyond the pool of workers made at load: a thread's worker
  // made later starts only once the main thread returns to the browser, so a frame that waits
  // for such a thread (a join, a flush) would freeze the page.
  assertNoErrors() {
    assert.deepEqual(this.errors, [], 'console errors');
    const threads = this.page.workers().filter((w) => w.url().endsWith('/chess.worker.js')).length;
    assert.ok(threads <= THREAD_POOL, `${threads} thread workers, the pool holds ${THREAD_POOL}`);
  }

  // Loads the page and waits for the menu's first frame (or only for the game's start).
  async load({ firstFrame = false } = {}) {
    await this.page.goto(this.url);
    if (firstFrame) {
      // Polled between frames: the game's first frames are what a script sees first.
      await this.page.waitForFunction(() => typeof chessPage !== 'undefined' && chessPage.started,
        null, { timeout: 30000, polling: 5 });
      return;
    }
    await this.waitMenu();
  }

  async waitMenu() {
    await this.page.waitForFunction(
      () => typeof chessPage !== 'undefined' && chessPage.menuAt > 0, null, { timeout: 30000 });
    await this.waitScene('MenuScene');
  }

  // The page dropped as a phone drops one: hidden first (the player went to another app: the
  // game saves, the page writes it back), then loaded anew. A page that unloads without being
  // hidden first keeps only what was written back before (Chromium drops the IndexedDB writes
  // begun while a page unloads): the running clock since the last move.
  async reload() {
    await this.page.evaluate(() => chessPage.hide());
    await this.until('the game saved', async () => (await this.probe('saved')) === '1');
    await this.page.evaluate(() => chessStore.settled());
    await this.page.reload();
    await this.waitMenu();
  }

  probe(query) {
    return this.page.evaluate((q) => Module.ccall('chess_probe', 'string', ['string'], [q]), query);
  }

  async until(what, test, seconds = 30) {
    const end = Date.now() + seconds * 1000;
    for (;;) {
      const value = await test();
      if (value) return value;
      if (Date.now() > end) {
        await this.keepFailure('timeout');
        throw new Error('timed out waiting for ' + what + ' (shots: failed-timeout)');
      }
      await this.page.waitForTimeout(50);
    }
  }

  waitScene(name, seconds) {
    return this.until('scene ' + name, async () => (await this.probe('scene')) === name, seconds);
  }

  // No action, scene change, image load or engine search under way.
  waitIdle(seconds = 60) {
    return this.until('the game to be idle', async () => (await this.probe('idle')) === '1', seconds);
  }

  async hasText(text) {
    return (await this.probe('text ' + text)) !== '';
  }

  waitText(text, seconds) {
    return this.until('text ' + JSON.stringify(text), () => this.hasText(text), seconds);
  }

  // A frame pixel of the game (origin top left) in the page's CSS pixels.
  async cssPoint(answer) {
    assert.notEqual(answer, '', 'nothing there');
    const [x, y] = answer.split(' ').map(Number);
    const scale = await this.page.evaluate(() => {
      const canvas = document.getElementById('canvas');
      return canvas.clientWidth / canvas.width;
    });
    return { x: x * scale, y: y * scale };
  }

  // Lets the game run `count` frames (its main loop is the page's animation frame).
  frames(count = 2) {
    return this.page.evaluate((n) => new Promise((resolve) => {
      const next = () => (n-- > 0 ? requestAnimationFrame(next) : resolve());
      next();
    }), count);
  }

  // One finger, as the browser delivers it to the canvas: CSS pixels.
  touch(type, point) {
    return this.cdp.send('Input.dispatchTouchEvent', {
      type, touchPoints: type === 'touchEnd' ? [] : [{ x: point.x, y: point.y, id: 1 }],
    });
  }

  // A frame between press and release and after it, so that what the release starts (a scene
  // change) has begun before the next step.
  async tapAt(point) {
    await this.touch('touchStart', point);
    await this.frames(1);
    await this.touch('touchEnd', point);
    await this.frames(2);
  }

  // Once the text is on screen: a screen may still be coming in.
  async tapText(text) {
    await this.waitText(text);
    await this.tapAt(await this.cssPoint(await this.probe('text ' + text)));
  }

  async tapSquare(square) {
    await this.tapAt(await this.cssPoint(await this.probe('square ' + square)));
  }

  // A finger from one square to another, in steps, as a player drags a piece.
  async drag(from, to) {
    const a = await this.cssPoint(await this.probe('square ' + from));
    const b = await this.cssPoint(await this.probe('square ' + to));
    await this.touch('touchStart', a);
    for (let i = 1; i <= 8; i++) {
      await this.touch('touchMove', { x: a.x + ((b.x - a.x) * i) / 8, y: a.y + ((b.y - a.y) * i) / 8 });
      await this.frames(1);
    }
    await this.touch('touchEnd', b);
    await this.frames(2);
  }

  // The browser's back (the phone's back gesture): the game's back key, once the page has it.
  // More than one: the others follow within the same task, before the game's next frame.
  back(count = 1) {
    return this.page.evaluate((more) => new Promise((resolve) => {
      addEventListener('popstate', () => {
        for (let i = 0; i < more; i++) Module._chess_back_key();
        setTimeout(resolve, 0);
      }, { once: true });
      history.back();
    }), count - 1);
  }

  // What the browser's clipboard holds, as another app would put it there; the page reads it
  // as it does when the player touches the screen.
  async setClipboard(text) {
    await this.page.evaluate(async (t) => {
      await navigator.clipboard.writeText(t);
      chessPage.clip = await navigator.clipboard.readText();
    }, text);
  }

  // The game was left: the page went back to where the player came from.
  async gameEnded() {
    if (!this.page.url().startsWith(this.url)) return true;
    try {
      return (await this.probe('ended')) === '1';
    } catch (error) {
      // The game's page is gone: navigated away or reloading.
      return true;
    }
  }

  // What the screen showed when a step failed: a screenshot and the node tree in the shots.
  async keepFailure(name) {
    fs.mkdirSync(SHOTS, { recursive: true });
    await this.page.screenshot({ path: path.join(SHOTS, `failed-${name}.png`) });
    fs.writeFileSync(path.join(SHOTS, `failed-${name}.txt`), await this.dump());
  }

  // The page's saved data (/data, kept in IndexedDB) copied into a folder.
  async saveDataTo(dir) {
    if (await this.gameEnded()) {
      // The game was left: what it saved is what the page's storage kept.
      await this.gotoBlank();
      for (const [name, data] of Object.entries(await this.storedFiles())) {
        fs.mkdirSync(path.dirname(path.join(dir, name)), { recursive: true });
        fs.writeFileSync(path.join(dir, name), Buffer.from(data, 'latin1'));
      }
      return;
    }
    const files = await this.page.evaluate(() => {
      const FS = Module.FS;
      const out = {};
      const walk = (at) => {
        for (const name of FS.readdir(at)) {
          if (name === '.' || name === '..') continue;
          const full = at + '/' + name;
          const mode = FS.stat(full).mode;
          if (FS.isDir(mode)) walk(full);
          else if (FS.isFile(mode)) {
            let text = '';
            for (const byte of FS.readFile(full)) text += String.fromCharCode(byte);
            out[full.slice(chessStore.dir.length + 1)] = btoa(text);
          }
        }
      };
      walk(chessStore.dir);
      return out;
    });
    for (const [name, data] of Object.entries(files)) {
      fs.mkdirSync(path.dirname(path.join(dir, name)), { recursive: true });
      fs.writeFileSync(path.join(dir, name), Buffer.from(data, 'base64'));
    }
  }

  // A page of the game's site that runs no game: its storage without the game.
  async gotoBlank() {
    const blank = this.url + 'setup-blank.html';
    await this.page.route(blank, (route) => route.fulfill({ contentType: 'text/html',
      body: '<!doctype html><link rel="icon" href="data:,">' }));
    await this.page.goto(blank);
    await this.page.unroute(blank);
  }

  // Files laid in the page's saved data before the game first reads it, as an earlier version
  // left them there: put into IndexedDB as the page's file system keeps /data (one entry a
  // file or folder, by its full path), from a page of the same site that runs no game.
  async putData(dir) {
    const entries = [];
    const walk = (at, under) => {
      for (const name of fs.readdirSync(at)) {
        const full = path.join(at, name);
        const key = under + '/' + name;
        if (fs.statSync(full).isDirectory()) {
          entries.push({ key, dir: true });
          walk(full, key);
        } else {
          entries.push({ key, data: fs.readFileSync(full).toString('base64') });
        }
      }
    };
    walk(dir, '/data');
    await this.gotoBlank();
    await this.page.evaluate((list) => new Promise((resolve, reject) => {
      // The database, store and index emscripten's IDBFS opens for the mount point /data.
      const open = indexedDB.open('/data', 21);
      open.onupgradeneeded = () => {
        open.result.createObjectStore('FILE_DATA').createIndex('timestamp', 'timestamp', { unique: false });
      };
      open.onerror = () => reject(open.error);
      open.onsuccess = () => {
        const store = open.result.transaction('FILE_DATA', 'readwrite');
        for (const entry of list) {
          const timestamp = new Date();
          if (entry.dir) {
            store.objectStore('FILE_DATA').put({ timestamp, mode: 0o40777 }, entry.key);
          } else {
            const contents = Uint8Array.from(atob(entry.data), (c) => c.charCodeAt(0));
            store.objectStore('FILE_DATA').put({ timestamp, mode: 0o100666, contents }, entry.key);
          }
        }
        store.oncomplete = () => { open.result.close(); resolve(); };
        store.onerror = () => reject(store.error);
      };
    }), entries);
  }

  // The running screen's node tree, as the headless `dump` writes it.
  dump() {
    return this.probe('dump');
  }

  async shot(name) {
    fs.mkdirSync(SHOTS, { recursive: true });
    await this.page.waitForTimeout(300);
    await this.page.screenshot({ path: path.join(SHOTS, name + '.png') });
  }
}

// The solution of a puzzle from the database the game ships: [opponent's move, solver's moves...].
function puzzleMoves(theme, number) {
  const { execFileSync } = require('node:child_process');
  const out = execFileSync('python3', ['-c',
    'import sqlite3,sys; c=sqlite3.connect(sys.argv[1]); ' +
    'print(c.execute("select MOVES from PUZZLE where THEME=? and THEME_ID=?", (sys.argv[2], int(sys.argv[3]))).fetchone()[0])',
    path.join(ROOT, 'assets/chesspuzzle.db'), theme, String(number)], { encoding: 'utf8' });
  return out.trim().split(' ');
}

module.exports = { Phone, puzzleMoves, startServer, BUILD, SHOTS, ROOT };
