// An independent reading of the games chess-tool pgn wrote back from other programs' files:
// chess.js must load each one (but for null moves and Chess960 castling, which it does not
// read) with our main line and tags, and where it also loads the original game, find the same
// moves, tags and comments in both. chess.js takes one comment a move and none after a
// variation: two in a row are given to it as one, one after a variation not at all, in the
// original as in ours.
// Usage: node pgn-shapes-read.js DIR   (NODE_PATH must reach chess.js)
const fs = require('fs');
const path = require('path');
const { Chess } = require('chess.js');

const dir = process.argv[2];
let failed = false, checked = 0, compared = 0;
const fail = (why) => { console.error(why); failed = true; };
const forChessJs = (text) => text.replace(/\)(\s*\{[^}]*\})+/g, ')').replace(/\}\s+\{/g, ' ');
const load = (text) => { const c = new Chess(); c.loadPgn(forChessJs(text)); return c; };
const tagsOf = (text) => {
  const tags = {};
  for (const m of text.matchAll(/^\[(\w+) "((?:[^"\\]|\\.)*)"\]$/gm))
    if (!(m[1] in tags)) tags[m[1]] = m[2].replace(/\\(["\\])/g, '$1');
  return tags;
};
const comments = (c) => c.getComments().map((x) => `${x.fen} ${x.comment.replace(/\s+/g, ' ').trim()}`);

for (const name of fs.readdirSync(dir).filter((n) => /^\d+\.pgn$/.test(n)).sort()) {
  const stem = path.join(dir, name.replace(/\.pgn$/, ''));
  const ours = fs.readFileSync(`${stem}.pgn`, 'utf8');
  const line = fs.readFileSync(`${stem}.line`, 'utf8').trim();
  const tags = tagsOf(ours);
  const castling = (tags.FEN || '').split(' ')[2] || '-';
  if (/(^|[\s(])--([\s)]|$)/m.test(ours.replace(/\{[^}]*\}/g, '')) || !/^(-|K?Q?k?q?)$/.test(castling)) {
    console.log(`${stem}: skipped (null move or Chess960 castling)`);
    continue;
  }
  let ourReading;
  try { ourReading = load(ours); } catch (e) { fail(`${stem}.pgn: chess.js cannot load ours: ${e.message}`); continue; }
  ++checked;
  const read = ourReading.history().join(' ');
  if (read !== line) fail(`${stem}.pgn: chess.js reads "${read}", we wrote "${line}"`);
  const headers = ourReading.getHeaders();
  for (const [k, v] of Object.entries(tags))
    if (headers[k] !== v) fail(`${stem}.pgn: tag ${k} is "${headers[k]}" to chess.js, "${v}" to us`);
  let original;
  try { original = load(fs.readFileSync(`${stem}.orig.pgn`, 'utf8')); } catch (e) { continue; }
  ++compared;
  if (original.history().join(' ') !== read) fail(`${stem}: the original's moves differ`);
  if (JSON.stringify(original.getHeaders()) !== JSON.stringify(headers)) fail(`${stem}: the original's tags differ`);
  if (JSON.stringify(comments(original)) !== JSON.stringify(comments(ourReading)))
    fail(`${stem}: the original's comments differ:\n${comments(original).join('\n')}\nours:\n${comments(ourReading).join('\n')}`);
}
console.log(`${dir}: chess.js read ${checked} games written back, ${compared} beside their originals`);
process.exit(failed ? 1 : 0);
