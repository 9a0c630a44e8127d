// The browser build in headless Chromium (Debian's package), over 127.0.0.1:
//   node web/browser_test.mjs [--site DIR] [--out DIR]
// 1. On fresh storage the page plays itself (?autoplay&levels=1-2) to the end of
//    level 2; the autoplay's ledger must match (exit status 0), and a picture of
//    the end of level 2 is saved (OUT/level2_end.png).
// 2. A second tab on the same storage is refused and says so.
// 3. After a reload the progress is still there: the menu finds level 3 unlocked.
// 4. In level 2 the key press closing the pop-up locks the pointer; lost, a hint asks
//    for a click, which locks it; Esc frees it.
// 5. A phone-sized touch page never asks for the pointer lock (no message about it, no hint).
// It also writes what it measured (first frame, frame times in level 2) to OUT/browser_report.json.
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';
import { serve } from './serve.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const arg = (name, fallback) => {
  const i = process.argv.indexOf(name);
  return i > 0 ? path.resolve(process.argv[i + 1]) : fallback;
};
const site = arg('--site', path.resolve(here, '..', 'build-web', 'site'));
const out = arg('--out', path.resolve(here, '..', 'build-web', 'browser-test'));
fs.mkdirSync(out, { recursive: true });

const failures = [];
const check = (ok, what) => {
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}`);
  if (!ok) failures.push(what);
};

const chromiumPath = execFileSync('sh', ['-c', 'command -v chromium || command -v chromium-browser'])
  .toString().trim();
const server = await serve(site, 0);
const base = `http://127.0.0.1:${server.address().port}/`;
const browser = await chromium.launch({
  executablePath: chromiumPath,
  // The sandbox cannot start as root (CI containers); a user keeps it.
  args: [...(process.getuid && process.getuid() === 0 ? ['--no-sandbox'] : []),
    // WebGL 2 on the CPU: the machines that run this have no GPU.
    '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist'],
});

// Collects the page's console lines; `waitLine` waits for one that matches.
function watch(page) {
  const lines = [];
  const waiters = [];
  page.on('console', (m) => {
    const text = m.text();
    lines.push(text);
    for (const w of waiters) if (!w.done && w.re.test(text)) { w.done = true; w.resolve(text); }
  });
  page.on('pageerror', (e) => lines.push('page error: ' + e.message));
  const waitLine = (re, ms) => new Promise((resolve, reject) => {
    const found = lines.find((l) => re.test(l));
    if (found) return resolve(found);
    const w = { re, resolve, done: false };
    waiters.push(w);
    setTimeout(() => { if (!w.done) { w.done = true; reject(new Error(`no console line ${re} in ${ms / 1000} s`)); } }, ms);
  });
  return { lines, waitLine };
}

const report = {};
const context = await browser.newContext({ viewport: { width: 1280, height: 720 } });
try {
  // --- 1. the autoplay to the end of level 2, on fresh storage ---
  const page = await context.newPage();
  const log = watch(page);
  const started = Date.now();
  await page.goto(base + '?autoplay&levels=1-2&speed=12');
  await page.waitForFunction(() => window.roadside && window.roadside.firstFrameMs !== null, null, { timeout: 120000 });
  report.first_frame_ms = await page.evaluate(() => window.roadside.firstFrameMs);
  try {
    await log.waitLine(/^level 2 /, 600000); // the autoplay's line for level 2: the level is complete
    await page.screenshot({ path: path.join(out, 'level2_end.png') });
    await page.waitForFunction(() => window.roadside.status === 'saved', null, { timeout: 120000 });
  } catch (e) {
    console.log(log.lines.slice(-30).join('\n'));
    throw e;
  }
  const work = await page.evaluate(() => window.roadside.frameWork());
  work.sort((a, b) => a - b);
  report.frame_work_ms = { median: work[Math.floor(work.length / 2)], p95: work[Math.floor(work.length * 0.95)], frames: work.length };
  report.autoplay_seconds = Math.round((Date.now() - started) / 1000);
  const exitCode = await page.evaluate(() => window.roadside.exitCode);
  const summary = log.lines.find((l) => l.startsWith('autoplay: '));
  check(exitCode === 0, `the autoplay ends level 2 with the ledger matching the store (${summary})`);
  check(fs.statSync(path.join(out, 'level2_end.png')).size > 10000, 'a picture of the end of level 2 is saved');

  // --- 2. a second tab on the same storage ---
  // A fresh page of the game holds the lock; the tab that played has ended, so it goes first.
  await page.goto(base + '?verbose');
  const menu = watch(page);
  await page.waitForFunction(() => window.roadside && window.roadside.status === 'running', null, { timeout: 120000 });
  const second = await context.newPage();
  await second.goto(base);
  await second.waitForFunction(() => window.roadside && window.roadside.status !== 'loading', null, { timeout: 60000 });
  const refused = await second.evaluate(() => [window.roadside.status, document.getElementById('notice').textContent]);
  check(refused[0] === 'refused' && /another tab/.test(refused[1]), `a second tab is refused and says so ("${refused[1]}")`);
  await second.close();

  // --- 3. the reload kept the progress ---
  const unlocked = await menu.waitLine(/Unlocked levels : \d+/, 60000).catch(() => '');
  const levels = Number((unlocked.match(/(\d+)\s*$/) || [])[1] || 0);
  check(levels >= 3, `after the reload the progress is kept: ${levels} levels unlocked`);
  await page.screenshot({ path: path.join(out, 'menu_after_reload.png') });

  // --- what a frame of level 2 costs here (1280x720, the CPU's WebGL) ---
  await page.goto(base + '?level=2');
  await page.waitForFunction(() => window.roadside && window.roadside.status === 'running', null, { timeout: 120000 });
  await page.waitForTimeout(10000); // the splash and the loading screen
  report.level2_frames = await page.evaluate(() => new Promise((resolve) => {
    const stamps = [];
    const tick = (t) => {
      stamps.push(t);
      if (t - stamps[0] < 3000) requestAnimationFrame(tick);
      else {
        const gaps = stamps.slice(1).map((v, i) => v - stamps[i]).sort((a, b) => a - b);
        const work = window.roadside.frameWork().slice(-gaps.length).sort((a, b) => a - b);
        resolve({ interval_ms_median: gaps[gaps.length >> 1], frames_per_second: Math.round(1000 * gaps.length / (t - stamps[0])),
          work_ms_median: work[work.length >> 1] });
      }
    };
    requestAnimationFrame(tick);
  }));

  // --- the mouse: the key press that closes the pop-up locks the pointer again;
  // lost without a gesture, a hint asks for a click, which locks it; Esc frees it ---
  const hint = () => page.evaluate(() => { const h = document.getElementById('look-hint'); return !!h && !h.hidden; });
  await page.keyboard.press('Enter'); // OK on the objective pop-up
  await page.waitForTimeout(1500);
  const lockedByKey = await page.evaluate(() => document.pointerLockElement?.id ?? null);
  check(lockedByKey === 'canvas', `the key press closing the pop-up locks the pointer again (${lockedByKey})`);
  await page.evaluate(() => document.exitPointerLock());
  await page.waitForTimeout(1500);
  const hinted = await hint();
  check(hinted, 'with the pointer free over the view in play, a hint says to click');
  await page.mouse.click(900, 250, { delay: 80 });
  await page.waitForTimeout(800);
  const locked = await page.evaluate(() => document.pointerLockElement?.id ?? null);
  const hintAfter = await hint();
  await page.keyboard.press('Escape');
  await page.waitForTimeout(800);
  const freed = await page.evaluate(() => document.pointerLockElement === null);
  check(locked === 'canvas' && freed && !hintAfter,
    `a click into the view locks the pointer (${locked}) and hides the hint (${!hintAfter}), Esc frees it (${freed})`);

  // --- a phone-sized touch page: no pointer lock, no hint, touches only ---
  const phone = await browser.newContext({ viewport: { width: 390, height: 844 }, hasTouch: true, isMobile: true,
    deviceScaleFactor: 2 });
  const touchPage = await phone.newPage();
  const touchLog = watch(touchPage);
  await touchPage.goto(base + '?level=2');
  await touchPage.waitForFunction(() => window.roadside && window.roadside.status === 'running', null, { timeout: 120000 });
  await touchPage.waitForTimeout(10000);
  await touchPage.touchscreen.tap(195, 492); // OK on the objective pop-up: the view is in play
  await touchPage.waitForTimeout(1500);
  await touchPage.screenshot({ path: path.join(out, 'touch_after_ok.png') });
  for (const [x, y] of [[300, 300], [100, 700], [300, 300]]) {
    await touchPage.touchscreen.tap(x, y);
    await touchPage.waitForTimeout(500);
  }
  const touchState = await touchPage.evaluate(() => ({
    locked: document.pointerLockElement !== null,
    hint: (() => { const h = document.getElementById('look-hint'); return !!h && !h.hidden; })(),
  }));
  const lockErrors = touchLog.lines.filter((l) => /pointer ?lock/i.test(l));
  check(!touchState.locked && !touchState.hint && lockErrors.length === 0,
    `the touch page never asks for the pointer lock (locked ${touchState.locked}, hint ${touchState.hint}, ` +
    `${lockErrors.length} lock messages${lockErrors.length ? ': ' + lockErrors[0] : ''})`);
  await touchPage.screenshot({ path: path.join(out, 'touch_level2.png') });
  await phone.close();
} catch (e) {
  check(false, 'the browser test ran to its end: ' + e.message);
} finally {
  await browser.close();
  server.closeAllConnections();
  server.close();
}

fs.writeFileSync(path.join(out, 'browser_report.json'), JSON.stringify(report, null, 2) + '\n');
console.log('measured: ' + JSON.stringify(report));
if (failures.length) {
  console.log(`browser test: ${failures.length} check(s) failed`);
  process.exit(1);
}
console.log('browser test: all checks passed (pictures in ' + out + ')');
process.exit(0);
