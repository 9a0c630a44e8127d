import * as Recast from '@recast-navigation/core';
import { createNavPort } from './nav_port.js';
await Recast.init();
const port = createNavPort(Recast);
const f = (a) => a.map((x) => (typeof x === 'number' ? x.toFixed(2) : x));
globalThis.roadsideNav = new Proxy(port, { get: (t, k) => (...a) => { const r = t[k](...a); if (k === 'path' || (k === 'nearest' && !r)) console.log(k, f(a).join(' '), '->', r ? JSON.stringify({ c: r.corners?.map((v) => +v.toFixed(2)), p: r.partial }) : r); return r; } });
