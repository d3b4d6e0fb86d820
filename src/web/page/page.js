// The page around the game: its saved data on IndexedDB, the engine Workers, the page's
// lifecycle, history (the back gesture), clipboard and service worker. chess.js (emscripten)
// runs the game and calls chessPage and chessEngines; they call the game's exported functions.
'use strict';

// Copies a JS string into the game's memory for one call.
function withCString(text, use) {
  const pointer = chessPage.newCString(text);
  try {
    return use(pointer);
  } finally {
    Module._free(pointer);
  }
}

// The data folder /data lives in IndexedDB: read before the game starts, written back soon after
// every change (a saved ply, the store, a PGN file) and at once when the page is hidden or left.
const chessStore = {
  dir: '/data',
  dirty: false,
  syncing: false,
  timer: 0,
  waiters: [],

  mount() {
    const FS = Module.FS;
    FS.mkdir(this.dir);
    FS.mount(FS.filesystems.IDBFS, {}, this.dir);
    Module.addRunDependency('chess-data');
    FS.syncfs(true, (error) => {
      if (error) console.warn('chess: saved data could not be read:', error);
      this.watchWrites();
      Module.removeRunDependency('chess-data');
    });
    if (navigator.storage && navigator.storage.persist) {
      navigator.storage.persist().catch(() => {});
    }
  },

  // Every change under the data folder asks for a write-back.
  watchWrites() {
    const FS = Module.FS;
    const inData = (path) => typeof path === 'string' && path.startsWith(this.dir + '/');
    const pathOf = (first) => (first && typeof first === 'object' ? first.path : first);
    for (const name of ['write', 'unlink', 'rename', 'truncate', 'mkdir', 'rmdir', 'symlink']) {
      const original = FS[name];
      FS[name] = function (...args) {
        const result = original.apply(this, args);
        if (inData(pathOf(args[0])) || inData(args[1])) chessStore.changed();
        return result;
      };
    }
    const ftruncate = FS.ftruncate;
    FS.ftruncate = function (...args) {
      const result = ftruncate.apply(this, args);
      chessStore.changed();
      return result;
    };
  },

  changed() {
    this.dirty = true;
    // A hidden page's timers may wait a second or a minute, and the page may be dropped first.
    if (chessPage.hidden) this.syncNow();
    else if (!this.timer) this.timer = setTimeout(() => { this.timer = 0; this.sync(); }, 15);
  },

  sync() {
    if (this.syncing) return;
    if (!this.dirty) {
      this.settle();
      return;
    }
    this.dirty = false;
    this.syncing = true;
    Module.FS.syncfs(false, (error) => {
      this.syncing = false;
      if (error) console.warn('chess: saved data could not be written:', error);
      this.sync();
    });
  },

  syncNow() {
    clearTimeout(this.timer);
    this.timer = 0;
    this.sync();
  },

  settle() {
    const waiting = this.waiters;
    this.waiters = [];
    waiting.forEach((resolve) => resolve());
  },

  // Resolves once everything written so far is in IndexedDB.
  settled() {
    if (!this.dirty && !this.syncing && !this.timer) return Promise.resolve();
    return new Promise((resolve) => this.waiters.push(resolve));
  },
};

// The engine: stockfish.js in a Worker per channel, numbered for the game's side.
const chessEngines = {
  script: 'engine/stockfish-19-lite-single.js',
  next: 1,
  workers: new Map(),

  start() {
    if (typeof Worker !== 'function') return 0;
    const id = this.next++;
    let worker;
    try {
      worker = new Worker(this.script);
    } catch (error) {
      console.warn('chess: the engine cannot start:', error);
      return 0;
    }
    worker.onmessage = (event) => {
      if (typeof event.data === 'string') {
        withCString(event.data, (line) => Module._chess_engine_line(id, line));
      }
    };
    // A Worker that fails is an engine that died: the game starts another.
    worker.onerror = (event) => {
      event.preventDefault();
      console.warn('chess: the engine stopped:', event.message);
      this.terminate(id);
      Module._chess_engine_failed(id);
    };
    this.workers.set(id, worker);
    return id;
  },

  post(id, line) {
    const worker = this.workers.get(id);
    if (worker) worker.postMessage(line);
  },

  terminate(id) {
    const worker = this.workers.get(id);
    if (!worker) return;
    worker.terminate();
    this.workers.delete(id);
  },
};

const chessPage = {
  started: false,
  workerAsked: false,
  hidden: false,
  leaving: false,
  clip: null,
  menuAt: 0,

  // The game's first menu on screen: the page's start, as the benchmark measures it.
  menuShown() {
    this.menuAt = performance.now();
    performance.mark('chess-menu');
    if (self.crossOriginIsolated) this.registerWorker();
  },

  hide() {
    if (this.hidden || !this.started) return;
    this.hidden = true;
    Module._chess_page_hidden();
    chessStore.syncNow();
  },

  show() {
    if (!this.hidden) return;
    this.hidden = false;
    Module._chess_page_shown();
  },

  // The browser's back (a gesture, a button) is the game's back key; the page keeps one entry
  // of its own above where the player came from, so that the next back is caught too.
  watchHistory() {
    if (!history.state || history.state.chess !== 'game') {
      history.replaceState({ chess: 'base' }, '');
      history.pushState({ chess: 'game' }, '');
    }
    addEventListener('popstate', () => {
      if (this.leaving) return;
      history.pushState({ chess: 'game' }, '');
      if (this.started) Module._chess_back_key();
    });
  },

  // The game quit: back past the page's own entries, or a fresh start where there is nothing.
  leave() {
    this.leaving = true;
    chessStore.syncNow();
    chessStore.settled().then(() => {
      history.go(-2);
      setTimeout(() => location.reload(), 500);
    });
  },

  copyText(text) {
    this.clip = text;
    if (!navigator.clipboard || !navigator.clipboard.writeText) return false;
    navigator.clipboard.writeText(text).catch((error) => {
      console.warn('chess: the clipboard refused the text:', error.message);
    });
    return true;
  },

  // The clipboard's text as last read, in memory the game frees; 0 when none is known.
  pastedText() {
    this.readClipboard(true);
    if (this.clip === null) return 0;
    return this.newCString(this.clip);
  },

  // The browser's file picker: the chosen file is copied into the game's memory file system
  // (no further than one byte past what the game reads, so a huge file costs nothing and is
  // still said to be too large) under its own name, made safe as a path. A new picker replaces
  // one never answered (not every browser says when its picker was cancelled).
  picked: null,
  chooseFile(accept) {
    if (this.picked && this.picked.input) this.picked.input.remove();
    const picked = { state: 0, path: '' };
    this.picked = picked;
    const input = document.createElement('input');
    picked.input = input;
    input.type = 'file';
    input.accept = accept;
    input.hidden = true;
    document.body.appendChild(input);
    const done = (state, path) => {
      picked.state = state;
      picked.path = path || '';
      picked.input = null;
      input.remove();
    };
    input.addEventListener('cancel', () => done(2));
    input.addEventListener('change', () => {
      const file = input.files && input.files[0];
      if (!file) { done(2); return; }
      file.slice(0, this.MAX_FILE_BYTES + 1).arrayBuffer().then((bytes) => {
        const FS = Module.FS;
        const dir = '/tmp/opened';
        FS.mkdirTree(dir);
        const name = file.name.replace(/[\/\\\0]/g, '_').replace(/^\.+$/, '_') || 'file';
        FS.writeFile(dir + '/' + name, new Uint8Array(bytes));
        done(1, dir + '/' + name);
      }, (error) => {
        console.warn('chess: the chosen file could not be read:', error.message);
        done(3);
      });
    });
    input.click();
    return true;
  },
  MAX_FILE_BYTES: 4 * 1024 * 1024,

  // 0 waiting, 1 chosen, 2 cancelled, 3 failed, 4 none asked.
  chosenFileState() {
    return this.picked ? this.picked.state : 4;
  },

  chosenFilePath() {
    return this.picked && this.picked.state === 1 ? this.newCString(this.picked.path) : 0;
  },

  forgetChosenFile() {
    this.picked = null;
  },

  newCString(text) {
    const size = Module.lengthBytesUTF8(text) + 1;
    const pointer = Module._malloc(size);
    Module.stringToUTF8(text, pointer, size);
    return pointer;
  },

  // Reading may need the player's leave: asked for only when the game wants to paste.
  readClipboard(mayAsk) {
    if (!navigator.clipboard || !navigator.clipboard.readText) return;
    const read = () => navigator.clipboard.readText().then((text) => { this.clip = text; }, () => {});
    if (mayAsk || !navigator.permissions) {
      if (mayAsk) read();
      return;
    }
    navigator.permissions.query({ name: 'clipboard-read' }).then((status) => {
      if (status.state === 'granted') read();
    }, () => {});
  },

  watchPage() {
    document.addEventListener('visibilitychange', () => {
      if (document.visibilityState === 'hidden') this.hide();
      else this.show();
    });
    addEventListener('pagehide', () => this.hide());
    addEventListener('pageshow', (event) => { if (event.persisted) this.show(); });
    // A touch may be a paste: the clipboard is read ahead, where the browser allows it.
    addEventListener('pointerdown', () => this.readClipboard(false), { capture: true });
    addEventListener('paste', (event) => {
      this.clip = event.clipboardData ? event.clipboardData.getData('text') : this.clip;
    });
    addEventListener('contextmenu', (event) => event.preventDefault());
  },

  // The browser's languages in the player's order, spelt as a locale list: "vi-VN,fr" is
  // "vi_VN:fr"; tags that name no language ("*") are left out.
  locales() {
    const tags = navigator.languages && navigator.languages.length
      ? Array.from(navigator.languages) : [navigator.language || ''];
    return tags.filter((tag) => /^[A-Za-z]{2,8}(-|$)/.test(tag))
      .map((tag) => tag.replace(/-/g, '_')).join(':');
  },

  notice(text) {
    const notice = document.getElementById('notice');
    notice.textContent = text;
    notice.hidden = false;
  },

  // The game runs threads, which need the page cross-origin isolated: the server's headers, or
  // the service worker's on a host that cannot send them (one reload, the first time). Where
  // the page is isolated already, the worker comes once the menu is up: its copy of the files
  // then revalidates what the page has just fetched instead of fetching it all again.
  registerWorker() {
    if (!('serviceWorker' in navigator) || this.workerAsked) return;
    this.workerAsked = true;
    navigator.serviceWorker.addEventListener('controllerchange', () => {
      if (!self.crossOriginIsolated && !sessionStorage.getItem('chess-isolating')) {
        sessionStorage.setItem('chess-isolating', '1');
        location.reload();
      }
    });
    navigator.serviceWorker.register('sw.js').catch((error) => {
      console.warn('chess: no offline copy:', error.message);
    });
  },

  loadGame() {
    if (!self.crossOriginIsolated) {
      if (!('serviceWorker' in navigator) || sessionStorage.getItem('chess-isolating')) {
        this.notice('This browser cannot run the game: it needs SharedArrayBuffer.');
      }
      return;
    }
    sessionStorage.removeItem('chess-isolating');
    this.holdData(() => {
      const script = document.createElement('script');
      script.src = 'chess.js';
      script.async = true;
      document.body.appendChild(script);
    });
  },

  // Each tab keeps its own copy of the saved data in memory and writes it back whole: a second
  // tab would overwrite the first one's games. The first tab holds the data for as long as it
  // lives; another one says so and stays out.
  holdData(start) {
    if (!navigator.locks) {
      start();
      return;
    }
    navigator.locks.request('chess-data', { ifAvailable: true }, (lock) => {
      if (!lock) {
        this.notice('The game is already open in another tab or window.');
        return undefined;
      }
      start();
      return new Promise(() => {});
    });
  },
};

var Module = {
  canvas: document.getElementById('canvas'),
  preRun: [() => chessStore.mount()],
  onRuntimeInitialized() {
    chessPage.started = true;
    performance.mark('chess-runtime');
  },
  print: (text) => console.log(text),
  printErr: (text) => console.error(text),
};

chessPage.watchHistory();
chessPage.watchPage();
if (!self.crossOriginIsolated) chessPage.registerWorker();
chessPage.loadGame();
