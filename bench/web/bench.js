// The web build's figures in Debian's Chromium at a phone's size (390x844, three device pixels):
// the bytes a first visit transfers (as served, gzipped where the server compresses), page load
// to the first drawn menu frame (first visit and from the offline copy), memory (the wasm heap
// and the browser's processes above a blank page), the engine's first reply (uciok, and a first
// move at the game's settings) and a frame's work while the computer thinks.
// Usage: bench/web/run.sh [DESKTOP_BUILD]   (or node bench/web/bench.js on a built build-web/)
'use strict';
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { Phone } = require('../../tests/web/harness');

const RUNS = Number(process.env.CHESS_WEB_BENCH_RUNS || 5);

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted.length ? sorted[Math.floor(sorted.length / 2)] : NaN;
}

// The proportional memory (PSS) of every process of this browser profile, in MiB.
function browserMiB(profile) {
  let kib = 0;
  for (const pid of fs.readdirSync('/proc').filter((p) => /^\d+$/.test(p))) {
    try {
      const cmdline = fs.readFileSync(`/proc/${pid}/cmdline`, 'utf8');
      if (!cmdline.includes(profile) && !isChildOfProfile(pid, profile)) continue;
      const rollup = fs.readFileSync(`/proc/${pid}/smaps_rollup`, 'utf8');
      kib += Number(/^Pss:\s+(\d+)/m.exec(rollup)[1]);
    } catch (error) {
      // A process that ended meanwhile.
    }
  }
  return kib / 1024;
}

// Chromium's helpers (zygote, renderers) name the profile only through their parent.
function isChildOfProfile(pid, profile) {
  for (let at = pid, hops = 0; at > 1 && hops < 4; hops++) {
    const stat = fs.readFileSync(`/proc/${at}/stat`, 'utf8');
    at = Number(stat.slice(stat.lastIndexOf(')') + 2).split(' ')[1]);
    if (at > 1 && fs.readFileSync(`/proc/${at}/cmdline`, 'utf8').includes(profile)) return true;
  }
  return false;
}

function readBytes(log) {
  const byKind = { wasm: 0, data: 0, engine: 0, other: 0 };
  let total = 0;
  for (const line of fs.readFileSync(log, 'utf8').split('\n').filter(Boolean)) {
    const [file, size] = line.split(' ');
    const bytes = Number(size);
    total += bytes;
    if (file.startsWith('/engine/')) byKind.engine += bytes;
    else if (file.endsWith('.wasm')) byKind.wasm += bytes;
    else if (file.endsWith('.data')) byKind.data += bytes;
    else byKind.other += bytes;
  }
  return { total, byKind };
}

async function firstVisit(log) {
  fs.writeFileSync(log, '');
  const phone = await Phone.open({ serve: ['--bytes-log', log] });
  await phone.load();
  const menuMs = await phone.page.evaluate(() => chessPage.menuAt);
  // Everything the offline copy holds is fetched (or revalidated) once the worker is ready.
  await phone.page.evaluate(() => navigator.serviceWorker.ready);
  await phone.page.waitForFunction(() => navigator.serviceWorker.controller !== null);
  await phone.page.waitForTimeout(500);
  return { phone, menuMs, bytes: readBytes(log) };
}

async function warmStarts(phone) {
  const times = [];
  for (let i = 0; i < RUNS; i++) {
    await phone.page.reload();
    await phone.waitMenu();
    times.push(await phone.page.evaluate(() => chessPage.menuAt));
  }
  return median(times);
}

async function memory(phone) {
  const heap = await phone.page.evaluate(() => Module.HEAP8.buffer.byteLength / 1048576);
  const game = browserMiB(phone.profile);
  const blank = await Phone.open();
  await blank.page.goto('about:blank');
  await blank.page.waitForTimeout(1000);
  const empty = browserMiB(blank.profile);
  await blank.close();
  return { heap, game, empty };
}

// uciok and a first move (depth 10 from the start) of a fresh engine Worker, in the page.
async function engineReply(phone) {
  return phone.page.evaluate(() => new Promise((resolve) => {
    const start = performance.now();
    const worker = new Worker(chessEngines.script);
    let uciok = 0;
    worker.onmessage = (event) => {
      const line = String(event.data);
      if (line === 'uciok') {
        uciok = performance.now() - start;
        worker.postMessage('position startpos moves e2e4');
        worker.postMessage('go depth 10');
      } else if (line.startsWith('bestmove')) {
        resolve({ uciok, move: performance.now() - start });
        worker.terminate();
      }
    };
    worker.postMessage('uci');
  }));
}

// The same of the desktop's engine, a child process (Debian's Stockfish).
function desktopEngineReply() {
  const { spawn } = require('node:child_process');
  return new Promise((resolve, reject) => {
    const start = performance.now();
    const engine = spawn('/usr/games/stockfish', [], { stdio: ['pipe', 'pipe', 'ignore'] });
    let uciok = 0;
    let rest = '';
    engine.on('error', reject);
    engine.stdout.setEncoding('utf8');
    engine.stdout.on('data', (chunk) => {
      const lines = (rest + chunk).split('\n');
      rest = lines.pop();
      for (const line of lines) {
        if (line === 'uciok') {
          uciok = performance.now() - start;
          engine.stdin.write('position startpos moves e2e4\ngo depth 10\n');
        } else if (line.startsWith('bestmove')) {
          resolve({ uciok, move: performance.now() - start });
          engine.stdin.end('quit\n');
        }
      }
    });
    engine.stdin.write('uci\n');
  });
}

// Each animation frame's own work (the game's main loop runs in one) while level 20 thinks.
async function framesWhileThinking(phone) {
  await phone.newContext();
  await phone.context.addInitScript(() => {
    const raf = window.requestAnimationFrame.bind(window);
    window.chessFrameTimes = [];
    window.requestAnimationFrame = (callback) => raf((time) => {
      const start = performance.now();
      callback(time);
      if (window.chessFrameTimes.recording) window.chessFrameTimes.push(performance.now() - start);
    });
  });
  await phone.load();
  await phone.tapText('Play Computer');
  await phone.waitScene('SelectGameScene');
  await phone.tapText('5 sec/move');
  await phone.tapText('20');
  await phone.tapText('Play');
  await phone.waitScene('GameScene');
  await phone.waitIdle();
  await phone.page.evaluate(() => { window.chessFrameTimes.recording = true; });
  await phone.tapSquare('e2');
  await phone.tapSquare('e4');
  await phone.page.waitForTimeout(4000);
  const times = await phone.page.evaluate(() => window.chessFrameTimes.slice());
  times.sort((a, b) => a - b);
  return { frames: times.length, median: median(times), p95: times[Math.floor(times.length * 0.95)],
    max: times[times.length - 1] };
}

// The same while level 20 thinks, from Chromium's trace: each frame's main-thread time (the
// renderer's BeginMainFrame: the game's frame, then the page's commit) and how busy the GPU
// process was. Headless Chromium composites in software unless told, reading every canvas frame
// back (about 100 ms at three device pixels): CHESS_WEB_CHROMIUM_ARGS gives it a GPU compositor
// on SwiftShader, as a phone composites on its GPU.
async function tracedFrames(phone) {
  await phone.newContext();
  await phone.load();
  await phone.tapText('Play Computer');
  await phone.waitScene('SelectGameScene');
  await phone.tapText('5 sec/move');
  await phone.tapText('20');
  await phone.tapText('Play');
  await phone.waitScene('GameScene');
  await phone.waitIdle();
  const events = [];
  phone.cdp.on('Tracing.dataCollected', (e) => events.push(...e.value));
  const complete = new Promise((resolve) => phone.cdp.once('Tracing.tracingComplete', resolve));
  await phone.cdp.send('Tracing.start', { traceConfig: { includedCategories: ['toplevel', 'cc', 'gpu'] } });
  await phone.tapSquare('e2');
  await phone.tapSquare('e4');
  await phone.page.waitForTimeout(4000);
  await phone.cdp.send('Tracing.end');
  await complete;
  const threads = new Map();
  for (const e of events)
    if (e.ph === 'M' && e.name === 'thread_name') threads.set(`${e.pid}:${e.tid}`, e.args.name);
  const on = (e, name) => threads.get(`${e.pid}:${e.tid}`) === name && e.ph === 'X';
  const frames = events.filter((e) => on(e, 'CrRendererMain') && e.name === 'ProxyMain::BeginMainFrame')
    .map((e) => e.dur / 1000).sort((a, b) => a - b);
  const gpu = events.filter((e) => on(e, 'CrGpuMain') && e.name === 'RunTask')
    .reduce((sum, e) => sum + e.dur / 1000, 0);
  const readBack = events.some((e) => on(e, 'CrRendererMain') && e.name === 'GLES2::ReadPixels');
  return { frames: frames.length, median: median(frames), p95: frames[Math.floor(frames.length * 0.95)],
    max: frames[frames.length - 1], gpuPerSecond: gpu / 4, readBack };
}

async function main() {
  const log = path.join(fs.mkdtempSync(path.join(os.tmpdir(), 'chess-web-bench-')), 'bytes.log');
  const visit = await firstVisit(log);
  const warm = await warmStarts(visit.phone);
  const mem = await memory(visit.phone);
  const engines = [];
  for (let i = 0; i < RUNS; i++) engines.push(await engineReply(visit.phone));
  const desktop = [];
  for (let i = 0; i < RUNS; i++) desktop.push(await desktopEngineReply());
  const frames = await framesWhileThinking(visit.phone);
  const traced = await tracedFrames(visit.phone);
  await visit.phone.close();
  const mb = (b) => (b / 1e6).toFixed(2);
  const k = visit.bytes.byKind;
  const rows = [
    ['first visit transferred', `${mb(visit.bytes.total)} MB (game wasm ${mb(k.wasm)}, assets ${mb(k.data)}, engine ${mb(k.engine)}, page ${mb(k.other)})`],
    ['page load to first menu frame, first visit', `${visit.menuMs.toFixed(0)} ms`],
    ['page load to first menu frame, offline copy', `${warm.toFixed(0)} ms (median of ${RUNS})`],
    ['wasm heap at the menu', `${mem.heap.toFixed(0)} MiB`],
    ['browser processes (PSS), game at the menu', `${mem.game.toFixed(0)} MiB`],
    ['browser processes (PSS), blank page', `${mem.empty.toFixed(0)} MiB`],
    ['engine uciok from new Worker', `${median(engines.map((e) => e.uciok)).toFixed(0)} ms (desktop child process: ${median(desktop.map((e) => e.uciok)).toFixed(0)} ms)`],
    ['engine first move (depth 10) from new Worker', `${median(engines.map((e) => e.move)).toFixed(0)} ms (desktop: ${median(desktop.map((e) => e.move)).toFixed(0)} ms)`],
    ['frame work while level 20 thinks', `median ${frames.median.toFixed(2)} ms, p95 ${frames.p95.toFixed(2)} ms, max ${frames.max.toFixed(2)} ms (${frames.frames} frames)`],
    ['main thread a frame while level 20 thinks (trace)', `median ${traced.median.toFixed(2)} ms, p95 ${traced.p95.toFixed(2)} ms, max ${traced.max.toFixed(2)} ms (${traced.frames} frames; ${traced.readBack ? 'software compositor, canvas read back' : 'GPU compositor'}; GPU process busy ${traced.gpuPerSecond.toFixed(0)} ms a second)`],
  ];
  console.log('| web build | figure |\n|---|---|');
  for (const [what, value] of rows) console.log(`| ${what} | ${value} |`);
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
