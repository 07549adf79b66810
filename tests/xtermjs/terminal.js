// SPDX-License-Identifier: MIT
// The terminal engine of xterm.js, set up as VS Code sets up its integrated terminal, on the
// controller of a pseudo-terminal that the test passes as descriptor 3. The program's output
// goes into the engine, and the engine's answers (cursor reports, device attributes, keys) go
// back to the program. The test drives it through a Unix socket: one request line for each
// connection, answered by lines, then the connection closes.
//
//   node terminal.js SOCKET COLUMNS ROWS REFLOW_CURSOR_LINE(0|1)
//
// Requests:
//   type HEX       the bytes as typed (hex-encoded UTF-8)
//   paste HEX      the text as pasted: line breaks as CR, bracketed when the program asked
//   resize C R     the engine's new size; the test sets the pty's next, as VS Code does
//   screen         "COLUMNS ROWS CURSOR_X CURSOR_Y", then each row as "W|text" or "-|text"
//                  (W: it continues the row above); once all written so far is parsed
//   history        how many rows are above the window, then those rows, oldest first, in
//                  the same form
'use strict';

const fs = require('fs');
const net = require('net');
const tty = require('tty');
const { Terminal } = require('@xterm/headless');
const { Unicode11Addon } = require('@xterm/addon-unicode11');

const [socketPath, columns, rows, reflowCursorLine] = process.argv.slice(2);
const controller = 3;

const terminal = new Terminal({
  cols: Number(columns),
  rows: Number(rows),
  allowProposedApi: true,
  scrollback: 1000,
  convertEol: false,
  scrollOnEraseInDisplay: true,
  reflowCursorLine: reflowCursorLine === '1',
});
terminal.loadAddon(new Unicode11Addon());
terminal.unicode.activeVersion = '11';

// The descriptor is non-blocking once libuv reads it: a full pty buffer answers EAGAIN. A
// program that reads nothing for seconds loses the rest, rather than the engine hanging.
function sendToProgram(bytes) {
  const deadline = Date.now() + 5000;
  let offset = 0;
  while (offset < bytes.length && Date.now() < deadline) {
    try {
      offset += fs.writeSync(controller, bytes, offset, bytes.length - offset);
    } catch (error) {
      if (error.code !== 'EAGAIN') return;
    }
  }
}

terminal.onData((text) => sendToProgram(Buffer.from(text, 'utf8')));
terminal.onBinary((text) => sendToProgram(Buffer.from(text, 'binary')));

const output = new tty.ReadStream(controller);
output.on('data', (bytes) => terminal.write(bytes));
// EIO once the program has ended and no one holds its side: the window stays as it is.
output.on('error', () => {});

function decodeHex(hex) {
  return Buffer.from(hex, 'hex').toString('utf8');
}

// xterm.js's own paste: CR for every line break, the marks around it in bracketed paste mode.
function pasted(text) {
  const lines = text.replace(/\r?\n/g, '\r');
  return terminal.modes.bracketedPasteMode ? `\x1b[200~${lines}\x1b[201~` : lines;
}

function rowsOf(buffer, first, end) {
  const shown = [];
  for (let y = first; y < end; ++y) {
    const line = buffer.getLine(y);
    shown.push(`${line.isWrapped ? 'W' : '-'}|${line.translateToString(true)}`);
  }
  return shown;
}

// The cursor may stand past the last column, waiting to wrap; it is drawn on the last cell.
function screen() {
  const buffer = terminal.buffer.active;
  const cursorX = Math.min(buffer.cursorX, terminal.cols - 1);
  const head = `${terminal.cols} ${terminal.rows} ${cursorX} ${buffer.cursorY}`;
  return [head, ...rowsOf(buffer, buffer.baseY, buffer.baseY + terminal.rows)];
}

function history() {
  const buffer = terminal.buffer.active;
  return [`${buffer.baseY}`, ...rowsOf(buffer, 0, buffer.baseY)];
}

function answer(request, reply) {
  const [verb, first, second] = request.trim().split(' ');
  switch (verb) {
    case 'type':
      terminal.input(decodeHex(first ?? ''), true);
      return reply(['ok']);
    case 'paste':
      terminal.input(pasted(decodeHex(first ?? '')), true);
      return reply(['ok']);
    case 'resize':
      terminal.resize(Number(first), Number(second));
      return reply(['ok']);
    case 'screen':
      // An empty write's callback runs once everything written before it is parsed.
      return terminal.write('', () => reply(screen()));
    case 'history':
      return terminal.write('', () => reply(history()));
    default:
      return reply([`error: no request ${verb}`]);
  }
}

const server = net.createServer((connection) => {
  let request = '';
  connection.setEncoding('utf8');
  connection.on('data', (text) => {
    request += text;
    if (!request.includes('\n')) return;
    answer(request, (lines) => connection.end(`${lines.join('\n')}\n`));
  });
  connection.on('error', () => {});
});
server.listen(socketPath);
