// The README's picture of the browser version on a phone-sized touch screen:
// level 2 in play after a first touch has brought up the touch controls.
//   node web/phone_picture.mjs [OUT.png]    (default docs/images/web_phone.png)
// It also prints the frame times of that page (a phone-sized view at 2x).
import { execFileSync } from 'node:child_process';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';
import { serve } from './serve.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const out = path.resolve(process.argv[2] || path.join(here, '..', 'docs', 'images', 'web_phone.png'));
const site = path.resolve(here, '..', 'build-web', 'site');
const server = await serve(site, 0);
const browser = await chromium.launch({
  executablePath: execFileSync('sh', ['-c', 'command -v chromium']).toString().trim(),
  args: [...(process.getuid && process.getuid() === 0 ? ['--no-sandbox'] : []),
    '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist'],
});
try {
  // A phone held sideways, as the game is played.
  const context = await browser.newContext({ viewport: { width: 844, height: 390 }, deviceScaleFactor: 2,
    isMobile: true, hasTouch: true });
  const page = await context.newPage();
  await page.goto(`http://127.0.0.1:${server.address().port}/?level=2`);
  await page.waitForFunction(() => window.roadside && window.roadside.status === 'running', null, { timeout: 120000 });
  await page.waitForTimeout(12000); // the splash, the loading screen, then the objective pop-up
  await page.touchscreen.tap(422, 266); // OK on the objective pop-up: the first touch also brings the controls
  await page.waitForTimeout(3000);
  await page.touchscreen.tap(700, 120);
  await page.waitForTimeout(1500);
  await page.screenshot({ path: out });
  const work = (await page.evaluate(() => window.roadside.frameWork())).sort((a, b) => a - b);
  console.log(`saved ${out}; frame work median ${work[Math.floor(work.length / 2)]?.toFixed(1)} ms over ${work.length} frames`);
} finally {
  await browser.close();
  server.closeAllConnections();
  server.close();
}
