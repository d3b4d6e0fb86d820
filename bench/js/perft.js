// Leaf count and rate of chess.js's own perft for one position: node perft.js "<FEN>" <depth>
const { Chess } = require('chess.js');

const [fen, depthText] = process.argv.slice(2);
const depth = Number(depthText);
const chess = new Chess(fen);
const start = process.hrtime.bigint();
const nodes = chess.perft(depth);
const seconds = Number(process.hrtime.bigint() - start) / 1e9;
console.log(`${nodes} ${seconds.toFixed(3)}`);
