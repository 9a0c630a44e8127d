// Runs the browser build of the game under node, headless, with the game's own
// options (CI plays all twelve levels this way: --autoplay):
//   node --no-experimental-fetch web/node_run.mjs [--site DIR] [game options]
// The game sees the host's file system under /host (so --script /host/<path>
// reads a host file) and keeps its data in /data: a fresh folder in memory, or
// the host folder named by ROADSIDE_DATA_DIR. Exits with the game's status.
import { createRequire } from 'node:module';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import * as Recast from '@recast-navigation/core';
import { createNavPort } from './nav_port.js';

const here = path.dirname(fileURLToPath(import.meta.url));
let args = process.argv.slice(2);
let site = path.resolve(here, '..', 'build-web', 'site');
if (args[0] === '--site') {
  site = path.resolve(args[1]);
  args = args.slice(2);
}
const hostData = process.env.ROADSIDE_DATA_DIR;

await Recast.init();
globalThis.roadsideNav = createNavPort(Recast);

const require = createRequire(import.meta.url);
const createRoadside = require(path.join(site, 'roadside.js'));
let status = 0;
const game = await createRoadside({
  locateFile: (name) => path.join(site, name),
  // Headless: no window is tried, whatever the host's display.
  preRun: [(m) => {
    m.FS.mkdir('/host');
    m.FS.mount(m.FS.filesystems.NODEFS, { root: '/' }, '/host');
    m.FS.mkdir('/data');
    if (hostData) m.FS.mount(m.FS.filesystems.NODEFS, { root: path.resolve(hostData) }, '/data');
    m.ENV.ROADSIDE_DATA_DIR = '/data';
  }],
  print: (text) => process.stdout.write(text + '\n'),
  printErr: (text) => process.stderr.write(text + '\n'),
  onExit: (code) => { status = code; },
  // The game's exit ends its run here (the status is kept, the rest of main() does not run).
  quit: (code, toThrow) => { status = code; throw toThrow; },
});
try {
  const rc = game.callMain(args);
  if (typeof rc === 'number') status = rc;
} catch (e) {
  if (e && e.name === 'ExitStatus') status = e.status;
  else {
    console.error('roadside (web build): ' + (e && e.stack ? e.stack : e));
    status = 1;
  }
}
process.exitCode = status;
