// The page around the game: one tab at a time on this browser's storage (Web
// Locks), the data folder on IndexedDB written through after every save, the
// navigation library loaded before the game starts, and the page's address
// read as the game's options (?autoplay, ?levels=1-2, ?speed=4, ?level=3, ?verbose).
import * as Recast from './lib/core/index.mjs';
import createNavWasm from './lib/wasm/recast-navigation.wasm.js';
import { createNavPort } from './nav_port.js';

const notice = document.getElementById('notice');
const canvas = document.getElementById('canvas');
const say = (text) => { notice.textContent = text; notice.hidden = false; };
// What the browser test and the page itself read: the game's state on this page.
const page = (window.roadside = { status: 'loading', exitCode: null, firstFrameMs: null });

function options() {
  const q = new URLSearchParams(location.search);
  const args = [];
  if (q.has('autoplay')) args.push('--autoplay');
  if (q.get('levels')) args.push('--levels', q.get('levels'));
  if (q.get('speed')) args.push('--speed', q.get('speed'));
  if (q.get('level')) args.push('--level', q.get('level'));
  if (q.has('verbose')) args.push('--verbose');
  return args;
}

// Every write, rename or removal in the data folder is carried to IndexedDB
// once the game hands the frame back; a save is on disk when its sync ends.
function writeThrough(FS) {
  let running = false, again = false;
  const sync = () => {
    if (running) { again = true; return; }
    running = true;
    FS.syncfs(false, (err) => {
      running = false;
      if (err) console.error('Roadside: saving to the browser storage failed', err);
      page.synced = (page.synced || 0) + 1;
      if (again) { again = false; sync(); }
    });
  };
  let queued = false;
  const touched = (path) => {
    if (typeof path !== 'string' || !path.startsWith('/data')) return;
    if (queued) return;
    queued = true;
    setTimeout(() => { queued = false; sync(); }, 0);
  };
  const wrap = (name, pathOf) => {
    const original = FS[name];
    FS[name] = function (...args) {
      const result = original.apply(this, args);
      touched(pathOf(...args));
      return result;
    };
  };
  wrap('write', (stream) => stream && stream.path);
  wrap('rename', (from, to) => to);
  wrap('unlink', (path) => path);
  wrap('rmdir', (path) => path);
  wrap('mkdir', (path) => path);
  wrap('truncate', (path) => path);
  wrap('ftruncate', (fd) => FS.getStream(fd)?.path);
  page.flush = () => new Promise((resolve) => FS.syncfs(false, () => resolve()));
  // Leaving the page: whatever is still on its way goes now.
  window.addEventListener('pagehide', () => sync());
}

async function start() {
  say('Loading Roadside…');
  await Recast.init(createNavWasm);
  globalThis.roadsideNav = createNavPort(Recast);
  const started = performance.now();
  const game = await createRoadside({
    canvas,
    print: (text) => console.log(text),
    printErr: (text) => console.warn(text),
    preRun: [(m) => {
      m.ENV.ROADSIDE_DATA_DIR = '/data';
      m.ENV.SDL_VIDEODRIVER = 'emscripten';
      m.FS.mkdir('/data');
      m.FS.mount(m.FS.filesystems.IDBFS, {}, '/data');
      m.addRunDependency('roadside-data');
      m.FS.syncfs(true, (err) => {
        if (err) console.error('Roadside: the browser storage could not be read', err);
        m.removeRunDependency('roadside-data');
      });
    }],
    onExit: (code) => {
      page.exitCode = code;
      page.status = 'ended';
      page.flush?.().then(() => { page.status = 'saved'; });
      say(code === 0 ? 'Roadside has ended. Reload the page to play again.'
        : `Roadside stopped (status ${code}). Reload the page to play again.`);
    },
  });
  writeThrough(game.FS);
  page.status = 'running';
  notice.hidden = true;
  canvas.focus();
  // Laid out to the page's size from the first frame on.
  window.dispatchEvent(new Event('resize'));
  try {
    game.callMain(options()); // returns when the first frame is drawn and handed to the page
  } catch (e) {
    if (!(e && e.name === 'ExitStatus') && e !== 'unwind') throw e;
  }
  page.firstFrameMs = Math.round(performance.now());
  page.frameWork = () => (game.roadsideFrameWork || []).slice();
  window.dispatchEvent(new Event('resize'));
}

// Touch screens: the first touch also asks for the whole screen (refused quietly where unsupported).
canvas.addEventListener('touchend', () => {
  if (!document.fullscreenElement && document.documentElement.requestFullscreen)
    document.documentElement.requestFullscreen({ navigationUI: 'hide' }).catch(() => {});
}, { once: true });
window.addEventListener('orientationchange', () => window.dispatchEvent(new Event('resize')));

// Like the desktop's second copy, a second tab would write the same saves: it waits instead.
if (navigator.locks) {
  navigator.locks.request('roadside-data', { ifAvailable: true }, async (lock) => {
    if (!lock) {
      page.status = 'refused';
      say('Roadside is already open in another tab of this browser. Close it (or play there), then reload this page.');
      return;
    }
    await start();
    await new Promise(() => {}); // held while the page lives
  });
} else {
  start();
}
