// The navigation mesh of the browser build, on the navigation library's
// WebAssembly port (@recast-navigation/core). The game's web backend
// (src/engine/nav/nav_web.cpp) calls these functions as globalThis.roadsideNav:
// it hands over the walkable boxes' triangles and the static cuts' outlines with
// the build settings, and asks for nearest points and paths. Each tile is built
// as the desktop builds it: walkables rasterized, static cuts marked before the
// agent's clearance is eroded, layers kept in a tile cache so that moving
// obstacles only rebuild their tiles.
//
// The two modules have separate memories: arrays are copied across. Failures
// come back as false, 0 or null (an exception thrown here cannot be caught by
// the game's C++).

export function createNavPort(R) {
  let mesh = null; // { tileCache, navMesh, query, tiles: [{ lo, hi }], raws: what the cache uses }

  function clear() {
    if (!mesh) return;
    mesh.query.destroy();
    mesh.tileCache.destroy();
    mesh.navMesh.destroy();
    for (const raw of mesh.raws) R.Raw.destroy(raw);
    mesh = null;
  }

  const floats = (src) => {
    const a = new R.FloatArray();
    a.copy(src);
    return a;
  };
  const ints = (src) => {
    const a = new R.IntArray();
    a.copy(src);
    return a;
  };

  // One tile's layers (as the desktop's Tiler::layers), added to the cache.
  function buildTile(ctx, c, geo, tx, ty, tileCache, compressor, tiles) {
    const tw = c.tileSize * c.cs, border = c.borderSize * c.cs;
    const lo = [c.bmin[0] + tx * tw - border, c.bmin[1], c.bmin[2] + ty * tw - border];
    const hi = [c.bmin[0] + (tx + 1) * tw + border, c.bmax[1], c.bmin[2] + (ty + 1) * tw + border];
    const overlaps = (b) => b[0] <= hi[0] && b[3] >= lo[0] && b[2] <= hi[2] && b[5] >= lo[2];
    const hf = R.allocHeightfield();
    let chf = null, lset = null;
    try {
      const width = c.tileSize + 2 * c.borderSize;
      if (!R.createHeightfield(ctx, hf, width, width, lo, hi, c.cs, c.ch)) return false;
      let any = false;
      for (let i = 0; i < geo.walkBounds.length; ++i) {
        if (!overlaps(geo.walkBounds[i])) continue;
        const verts = floats(geo.walkVerts.subarray(24 * i, 24 * i + 24));
        const tris = ints(geo.walkTris.subarray(36 * i, 36 * i + 36));
        const areas = new R.UnsignedCharArray();
        areas.resize(12);
        for (let t = 0; t < 12; ++t) areas.set(t, 0);
        R.markWalkableTriangles(ctx, c.walkableSlopeAngle, verts, 8, tris, 12, areas);
        const ok = R.rasterizeTriangles(ctx, verts, 8, tris, areas, 12, hf, c.walkableClimb);
        verts.destroy();
        tris.destroy();
        areas.destroy();
        if (!ok) return false;
        any = true;
      }
      if (!any) return true;
      R.filterLowHangingWalkableObstacles(ctx, c.walkableClimb, hf);
      R.filterLedgeSpans(ctx, c.walkableHeight, c.walkableClimb, hf);
      R.filterWalkableLowHeightSpans(ctx, c.walkableHeight, hf);
      chf = R.allocCompactHeightfield();
      if (!R.buildCompactHeightfield(ctx, c.walkableHeight, c.walkableClimb, hf, chf)) return false;
      // Cuts first, so that erosion keeps the agent's clearance around them too.
      for (let i = 0; i < geo.cutCounts.length; ++i) {
        const n = geo.cutCounts[i];
        if (n < 3 || !overlaps(geo.cutBounds[i])) continue;
        const outline = floats(geo.cutVerts.subarray(48 * i, 48 * i + 3 * n));
        R.markConvexPolyArea(ctx, outline, n, geo.cutHeights[2 * i], geo.cutHeights[2 * i + 1], 0, chf);
        outline.destroy();
      }
      if (!R.erodeWalkableArea(ctx, c.walkableRadius, chf)) return false;
      lset = R.allocHeightfieldLayerSet();
      if (!R.buildHeightfieldLayers(ctx, chf, c.borderSize, c.walkableHeight, lset)) return false;
      for (let i = 0; i < lset.nlayers(); ++i) {
        const layer = lset.layers(i);
        const header = new R.Raw.dtTileCacheLayerHeader();
        header.magic = R.Detour.DT_TILECACHE_MAGIC;
        header.version = R.Detour.DT_TILECACHE_VERSION;
        header.tx = tx;
        header.ty = ty;
        header.tlayer = i;
        const bmin = layer.bmin(), bmax = layer.bmax();
        header.set_bmin(0, bmin.x);
        header.set_bmin(1, bmin.y);
        header.set_bmin(2, bmin.z);
        header.set_bmax(0, bmax.x);
        header.set_bmax(1, bmax.y);
        header.set_bmax(2, bmax.z);
        header.width = layer.width();
        header.height = layer.height();
        header.minx = layer.minx();
        header.maxx = layer.maxx();
        header.miny = layer.miny();
        header.maxy = layer.maxy();
        header.hmin = layer.hmin();
        header.hmax = layer.hmax();
        const data = new R.TileCacheData();
        const status = R.buildTileCacheLayer(compressor, header, R.getHeightfieldLayerHeights(layer),
          R.getHeightfieldLayerAreas(layer), R.getHeightfieldLayerCons(layer), data);
        R.Raw.destroy(header);
        if (R.statusFailed(status)) return false;
        if (R.statusFailed(tileCache.addTile(data).status)) return false;
        tiles.push({ lo: [bmin.x, bmin.y, bmin.z], hi: [bmax.x, bmax.y, bmax.z] });
      }
      return true;
    } finally {
      R.freeHeightfield(hf);
      if (chf) R.freeCompactHeightfield(chf);
      if (lset) R.freeHeightfieldLayerSet(lset);
    }
  }

  function boundsOf(verts, stride, count) {
    const out = [];
    for (let i = 0; i < count; ++i) {
      const b = [Infinity, Infinity, Infinity, -Infinity, -Infinity, -Infinity];
      for (let k = 0; k < stride; k += 3)
        for (let a = 0; a < 3; ++a) {
          const v = verts[i * stride + k + a];
          b[a] = Math.min(b[a], v);
          b[a + 3] = Math.max(b[a + 3], v);
        }
      out.push(b);
    }
    return out;
  }

  // walkVerts: 8 corners (24 floats) per walkable box; walkTris: 36 indices per box
  // (into its own corners); cutVerts: 16 outline points (48 floats) per cut, of which
  // cutCounts[i] are used; cutHeights: the lowest and highest y of each cut.
  function build(walkVerts, walkTris, cutVerts, cutCounts, cutHeights, c) {
    clear();
    const walkCount = walkVerts.length / 24;
    const geo = {
      walkVerts: Float32Array.from(walkVerts), walkTris: Int32Array.from(walkTris),
      cutVerts: Float32Array.from(cutVerts), cutCounts: Int32Array.from(cutCounts),
      cutHeights: Float32Array.from(cutHeights),
    };
    geo.walkBounds = boundsOf(geo.walkVerts, 24, walkCount);
    geo.cutBounds = boundsOf(geo.cutVerts, 48, geo.cutCounts.length).map((b, i) => {
      // Only the used outline points count (the rest are zeros).
      const n = geo.cutCounts[i], r = [Infinity, 0, Infinity, -Infinity, 0, -Infinity];
      for (let k = 0; k < n; ++k) {
        r[0] = Math.min(r[0], geo.cutVerts[48 * i + 3 * k]);
        r[3] = Math.max(r[3], geo.cutVerts[48 * i + 3 * k]);
        r[2] = Math.min(r[2], geo.cutVerts[48 * i + 3 * k + 2]);
        r[5] = Math.max(r[5], geo.cutVerts[48 * i + 3 * k + 2]);
      }
      return r;
    });

    const ctx = new R.RecastBuildContext(false);
    const tileCache = new R.TileCache();
    const navMesh = new R.NavMesh();
    const compressor = new R.Raw.RecastFastLZCompressor();
    const allocator = new R.Raw.RecastLinearAllocator(1 << 20);
    const process = new R.TileCacheMeshProcess((params, areas, flags) => {
      for (let i = 0; i < params.polyCount(); ++i) flags.set(i, areas.get(i) !== 0 ? 1 : 0);
    });
    const raws = [compressor, allocator, process.raw, ctx.raw];
    const fail = () => {
      tileCache.destroy();
      navMesh.destroy();
      for (const raw of raws) R.Raw.destroy(raw);
      return false;
    };
    const params = R.DetourTileCacheParams.create({
      orig: c.bmin, cs: c.cs, ch: c.ch, width: c.tileSize, height: c.tileSize,
      walkableHeight: c.agentHeight, walkableRadius: c.agentRadius, walkableClimb: c.agentClimb,
      maxSimplificationError: c.maxSimplificationError, maxTiles: c.cacheTiles, maxObstacles: c.maxObstacles,
    });
    if (!tileCache.init(params, allocator, compressor, process)) return fail();
    const navParams = R.NavMeshParams.create({
      orig: { x: c.bmin[0], y: c.bmin[1], z: c.bmin[2] },
      tileWidth: c.tileSize * c.cs, tileHeight: c.tileSize * c.cs, maxTiles: c.meshTiles, maxPolys: c.maxPolys,
    });
    if (!navMesh.initTiled(navParams)) return fail();
    const tiles = [];
    for (let ty = 0; ty < c.tilesY; ++ty)
      for (let tx = 0; tx < c.tilesX; ++tx)
        if (!buildTile(ctx, c, geo, tx, ty, tileCache, compressor, tiles)) return fail();
    for (let ty = 0; ty < c.tilesY; ++ty)
      for (let tx = 0; tx < c.tilesX; ++tx) tileCache.buildNavMeshTilesAt(tx, ty, navMesh);
    const query = new R.NavMeshQuery(navMesh, { maxNodes: 4096 });
    mesh = { tileCache, navMesh, query, tiles, raws, obstacles: new Map(), nextId: 1 };
    return true;
  }

  // Whether a box (its axis-aligned bounds) touches any tile layer: the cache only
  // frees an obstacle when it rebuilds a tile it touches.
  function touches(lx, ly, lz, hx, hy, hz) {
    if (!mesh) return false;
    return mesh.tiles.some((t) => t.lo[0] <= hx && t.hi[0] >= lx && t.lo[1] <= hy && t.hi[1] >= ly &&
      t.lo[2] <= hz && t.hi[2] >= lz);
  }

  // Obstacles are known to the game by a number of their own (the library's refs are objects).
  function addBox(cx, cy, cz, hx, hy, hz, yaw) {
    if (!mesh) return 0;
    const r = mesh.tileCache.addBoxObstacle({ x: cx, y: cy, z: cz }, { x: hx, y: hy, z: hz }, yaw);
    if (!r.success) return 0;
    const id = mesh.nextId++;
    mesh.obstacles.set(id, r.obstacle);
    return id;
  }

  function remove(id) {
    if (!mesh) return;
    const o = mesh.obstacles.get(id);
    if (!o) return;
    mesh.tileCache.removeObstacle(o);
    mesh.obstacles.delete(id);
  }

  // Carries the obstacle requests into the mesh (the cache takes a limited number per update).
  function settle() {
    if (!mesh) return;
    for (let i = 0; i < 4096; ++i) {
      const r = mesh.tileCache.update(mesh.navMesh);
      if (!r.success || r.upToDate) break;
    }
  }

  function nearestRef(x, y, z, ex, ey, ez) {
    const r = mesh.query.findNearestPoly({ x, y, z }, { halfExtents: { x: ex, y: ey, z: ez } });
    return r.success && r.nearestRef ? r : null;
  }

  // The nearest mesh point within the half extents: [x, y, z], or null.
  function nearest(x, y, z, ex, ey, ez) {
    if (!mesh) return null;
    const r = nearestRef(x, y, z, ex, ey, ez);
    return r ? [r.nearestPoint.x, r.nearestPoint.y, r.nearestPoint.z] : null;
  }

  // The corners from a (on the mesh) towards b: { corners: [x, y, z, ...], partial,
  // target: [x, y, z] } — partial when b cannot be reached, the corners then end at
  // the reachable point nearest to it; null without a path.
  function path(ax, ay, az, bx, by, bz, ex, ey, ez) {
    if (!mesh) return null;
    const start = nearestRef(ax, ay, az, ex, ey, ez), end = nearestRef(bx, by, bz, ex, ey, ez);
    if (!start || !end) return null;
    const a = { x: ax, y: ay, z: az };
    const found = mesh.query.findPath(start.nearestRef, end.nearestRef, a, end.nearestPoint, { maxPathPolys: 256 });
    try {
      const n = found.polys.size;
      if (!found.success || n === 0) return null;
      const last = found.polys.get(n - 1);
      const partial = Boolean(R.statusDetail(found.status, R.Detour.DT_PARTIAL_RESULT)) || last !== end.nearestRef;
      let target = end.nearestPoint;
      if (partial) {
        const c = mesh.query.closestPointOnPoly(last, { x: bx, y: by, z: bz });
        if (!c.success) return null;
        target = c.closestPoint;
      }
      const ids = [];
      for (let i = 0; i < n; ++i) ids.push(found.polys.get(i));
      const s = mesh.query.findStraightPath(a, target, ids, { maxStraightPathPoints: 256 });
      try {
        if (!s.success) return null;
        const corners = [];
        for (let i = 0; i < 3 * s.straightPathCount; ++i) corners.push(s.straightPath.get(i));
        return { corners, partial, target: [target.x, target.y, target.z] };
      } finally {
        s.straightPath.destroy();
        s.straightPathFlags.destroy();
        s.straightPathRefs.destroy();
      }
    } finally {
      found.polys.destroy();
    }
  }

  return { build, clear, touches, addBox, remove, settle, nearest, path };
}
