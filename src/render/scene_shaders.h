// GLSL sources of the 3D passes, without their version line (GlProgram
// puts the one for this GL in front).
#pragma once

namespace render::shaders {

// Turns instance data and per-frame uniforms into pixels, one vertex and fragment pair per pass,
// joined by matching out and in names. The depth, lit and outline stages read the shape's position
// from slot 0 and its matrix from slots 2 to 5, so one vertex layout can serve them all, while
// particles use slots 0 to 2 in their own way. Slot 10 changes meaning between passes: a surface
// kind and rim colour for lit shapes, a width for outlines. Lit_fragment and sky_fragment carry no
// #version line, so whoever compiles them must put one first, followed by LAMPS or STARS when
// wanted.
constexpr int kMaxDirectional = 4;
// Sixteen is as far as the light packing goes: light_index() takes 4 bits per entry, which can
// name lights 0 to 15, and two 32-bit words hold eight entries each. Entry k = 9, for example,
// comes from vLights.z shifted right by 4 * (9 & 7) = 4 bits. The GLSL arrays repeat 16, and 4 for
// the directional lights, as plain literals, so a new value here must be copied there, and more
// than 16 local lights would need a wider packing as well.
constexpr int kMaxLocalLights = 16;

// Lit shapes. Everything that is the same across a flat face (its normal,
// the ambient and sun light on it, the rim tint) is worked out per vertex and
// passed flat; per pixel remain only the lamps near the shape and the fog,
// because software GL pays for every shaded pixel.
inline const char* lit_vertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;     // the face's, outwards
layout(location = 2) in mat4 iModel;      // 2..5
layout(location = 9) in vec4 iColour;
layout(location = 10) in vec4 iParams;    // x: 0 lit, 1 emissive, 2 soft shadow, 3 lit with grain; yzw: rim colour
layout(location = 11) in uvec4 iLights;   // see vLights
uniform mat4 uViewProj;
uniform vec3 uEye;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
uniform vec3 uDirDir[4];      // direction the light travels
uniform vec3 uDirCol[4];      // black where there is no such light
out vec3 vWorld;
out vec2 vLocal;              // the unit shape's x, z (a soft shadow fades by it)
flat out vec2 vSurface;       // x: soft shadow, y: grain
flat out vec3 vNormal;
flat out vec3 vBase;          // the face's colour under the sky and the suns
flat out vec4 vAlbedo;        // rgb: what lamps light (black when emissive), a: alpha
flat out vec4 vRim;           // rgb: rim colour, a: how much of it
flat out float vLit;          // 0 for emissive shapes
#ifdef MORE_LAMPS
flat out uvec3 vLights;
#endif
#ifdef LAMPS
// The shape's first three point lamps (and with FLAT_SPOT its first
// spot), fetched once per corner: read per pixel from the frame's lamp list
// by each pixel's own index, software GL pays a gather for every pixel; a
// flat input costs it nothing per pixel. (So many, and the lamp indices
// only where the loops need them, so the inputs stay within the 15 vectors
// OpenGL ES 3.0 has.)
uniform vec4 uLocalPos[16];
uniform vec4 uLocalCol[16];
flat out vec4 vLampPos0, vLampPos1, vLampPos2;
flat out vec3 vLampCol0, vLampCol1, vLampCol2;
#ifdef FLAT_SPOT
uniform vec4 uLocalDir[16];
flat out vec4 vSpotPos, vSpotCol, vSpotDir; // as uLocalPos, uLocalCol, uLocalDir; zero: none
#endif
int lamp_index(int k) {
    uint word = k < 8 ? iLights.y : iLights.z;
    return int((word >> uint(4 * (k & 7))) & 15u);
}
vec4 lamp_pos(int k, int points) {
    return k < points ? uLocalPos[lamp_index(k)] : vec4(0.0);
}
vec3 lamp_col(int k, int points) {
    return k < points ? uLocalCol[lamp_index(k)].rgb : vec3(0.0);
}
#endif
// The same depth as the depth-only pass computes, to the last bit: the lit
// passes draw where the depths are equal.
invariant gl_Position;
void main() {
    vec4 w = iModel * vec4(aPos, 1.0);
    vWorld = w.xyz;
    // The models are turned and scaled along their own axes (no shear), so
    // the inverse transpose is the model with each axis divided by its
    // squared length: no matrix inverse per corner.
    mat3 m = mat3(iModel);
    vec3 n = normalize(m * (aNormal / vec3(dot(m[0], m[0]), dot(m[1], m[1]), dot(m[2], m[2]))));
    vNormal = n;
    vLocal = aPos.xz;
    bool soft = iParams.x > 1.5 && iParams.x < 2.5;
    vSurface = vec2(soft ? 1.0 : 0.0, iParams.x > 2.5 ? 1.0 : 0.0);
    bool emissive = iParams.x > 0.5 && iParams.x < 2.5;
    vec3 light = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5);
    // All four in straight code (an unused one adds nothing): software GL
    // runs even a loop of one round far slower.
    light += max(dot(n, -uDirDir[0]), 0.0) * uDirCol[0];
    light += max(dot(n, -uDirDir[1]), 0.0) * uDirCol[1];
    light += max(dot(n, -uDirDir[2]), 0.0) * uDirCol[2];
    light += max(dot(n, -uDirDir[3]), 0.0) * uDirCol[3];
    vBase = emissive ? iColour.rgb : iColour.rgb * light;
    vAlbedo = vec4(emissive ? vec3(0.0) : iColour.rgb, iColour.a);
    vLit = emissive ? 0.0 : 1.0;
#ifdef MORE_LAMPS
    vLights = emissive ? uvec3(0u) : iLights.xyz;
#endif
    float rim = 1.0 - max(dot(n, normalize(uEye - w.xyz)), 0.0);
    vRim = dot(iParams.yzw, iParams.yzw) > 0.0 ? vec4(iParams.yzw, 0.05 + 0.25 * rim * rim) : vec4(0.0);
#ifdef LAMPS
    int points = int(iLights.x & 255u);
    vLampPos0 = lamp_pos(0, points);
    vLampPos1 = lamp_pos(1, points);
    vLampPos2 = lamp_pos(2, points);
    vLampCol0 = lamp_col(0, points);
    vLampCol1 = lamp_col(1, points);
    vLampCol2 = lamp_col(2, points);
#ifdef FLAT_SPOT
    bool spot = int(iLights.x >> 8) > points;
    int first_spot = lamp_index(points);
    vSpotPos = spot ? uLocalPos[first_spot] : vec4(0.0);
    vSpotCol = spot ? uLocalCol[first_spot] : vec4(0.0);
    vSpotDir = spot ? uLocalDir[first_spot] : vec4(0.0);
#endif
#endif
#ifdef PLAIN
    // No lamps, no grain, no soft edge: the face's whole colour is fixed
    // here (the same steps as the fragment shader's), and its pixels only
    // add the fog.
    vec3 c = vBase;
    vec3 over = max(c - 0.8, 0.0);
    c = mix(c, min(c, 0.8) + over / (1.0 + over * 5.0), vLit);
    vBase = mix(c, vRim.rgb, vRim.a);
#endif
    gl_Position = uViewProj * w;
}
)";

// Built several times: with LAMPS defined for the shapes that local lights
// reach, LAMP_POINTS (1 to 3) point lamps and with FLAT_SPOT a spot added
// in straight code (the fewest that hold the shape's lamps:
// render::lamp_build), plus MORE_LAMPS for those with a fourth point lamp
// or a second spot (the loops over the frame's lamp list; see-through
// shapes always take it); also with PLAIN_SURFACE for those of them without
// grain or a soft edge (each loop costs even where no pixel enters it);
// with PLAIN for the opaque shapes with neither lamps nor grain nor a soft
// edge (most of the picture by day); and with none for the rest.
inline const char* lit_fragment = R"(
in vec3 vWorld;
in vec2 vLocal;
flat in vec2 vSurface;
flat in vec3 vNormal;
flat in vec3 vBase;
flat in vec4 vAlbedo;
flat in vec4 vRim;
flat in float vLit;
#ifdef MORE_LAMPS
flat in uvec3 vLights;        // x: point lights | all lights << 8; y, z: indices (points first)
#endif
#ifdef LAMPS
flat in vec4 vLampPos0, vLampPos1, vLampPos2; // the first three point lamps, as uLocalPos
flat in vec3 vLampCol0, vLampCol1, vLampCol2;
#ifdef FLAT_SPOT
flat in vec4 vSpotPos, vSpotCol, vSpotDir;    // the first spot
#endif
#endif
uniform vec3 uEye;
uniform vec3 uFogColour;
uniform float uFogDensity;
uniform vec4 uLocalPos[16];   // xyz position, w 1 / range^2
uniform vec4 uLocalCol[16];   // rgb colour * intensity, w spot: 1 / width of the cone's soft edge
uniform vec4 uLocalDir[16];   // spot: xyz direction, w cosine of the half angle
out vec4 outColour;
#ifdef PLAIN
void main() {
    vec3 toEye = uEye - vWorld;
    float fog = exp(-uFogDensity * uFogDensity * dot(toEye, toEye));
    outColour = vec4(mix(uFogColour, vBase, fog), vAlbedo.a);
}
#else
#ifdef MORE_LAMPS
int light_index(int k) {
    uint word = k < 8 ? vLights.y : vLights.z;
    return int((word >> uint(4 * (k & 7))) & 15u);
}
#endif
// A point lamp's light here; wrapped a little so lamps also light the
// faces beside them.
vec3 point_lamp(vec4 pos, vec3 colour) {
    vec3 l = pos.xyz - vWorld;
    float d2 = max(dot(l, l), 1e-8);
    float f = max(1.0 - d2 * pos.w, 0.0);
    return max(dot(vNormal, l) * inversesqrt(d2) * 0.8 + 0.2, 0.0) * (f * f) * colour;
}
// A spot's light here (pos, col, dir as uLocalPos, uLocalCol, uLocalDir):
// the point lamp's, faded towards the cone's edge.
vec3 spot_lamp(vec4 pos, vec4 col, vec4 dir) {
    vec3 l = pos.xyz - vWorld;
    float d2 = max(dot(l, l), 1e-8);
    float f = max(1.0 - d2 * pos.w, 0.0);
    l *= inversesqrt(d2);
    float t = clamp((dot(-l, dir.xyz) - dir.w) * col.w, 0.0, 1.0);
    return max(dot(vNormal, l) * 0.8 + 0.2, 0.0) * (f * f * t * t * (3.0 - 2.0 * t)) * col.rgb;
}
void main() {
    vec3 light = vec3(0.0);
#ifdef LAMPS
    // The first LAMP_POINTS point lamps (and spot) in straight code: a slot
    // the shape does not use has no colour and adds nothing. Software GL runs
    // straight code several times faster than even a loop of one round
    // (each round masks and stores every value it changes).
    light += point_lamp(vLampPos0, vLampCol0);
#if LAMP_POINTS > 1
    light += point_lamp(vLampPos1, vLampCol1);
#endif
#if LAMP_POINTS > 2
    light += point_lamp(vLampPos2, vLampCol2);
#endif
#ifdef FLAT_SPOT
    light += spot_lamp(vSpotPos, vSpotCol, vSpotDir);
#endif
#ifdef MORE_LAMPS
    // Loops rather than branches: software GL skips a loop that no pixel
    // enters, but runs both sides of an if.
    int points = int(vLights.x & 255u), all = int(vLights.x >> 8);
    for (int k = 3; k < points; ++k) {
        int i = light_index(k);
        light += point_lamp(uLocalPos[i], uLocalCol[i].rgb);
    }
    for (int k = points; k < all; ++k) {
        int i = light_index(k);
        light += spot_lamp(uLocalPos[i], uLocalCol[i], uLocalDir[i]);
    }
#endif
#endif
    vec3 c = vBase + vAlbedo.rgb * light;
#ifndef PLAIN_SURFACE
    // Grain: a fine speckle fixed to the world (asphalt). A loop, not an
    // if, so the pixels of other shapes skip it (see above).
    for (int k = 0; k < int(vSurface.y); ++k) {
        vec2 cell = floor(vWorld.xz * 12.0);
        float speck = fract(sin(dot(cell, vec2(12.9898, 78.233))) * 43758.5453);
        c *= 1.0 + (speck - 0.5) * 0.12;
    }
#endif
    // A soft shoulder instead of a hard clip where lamps add up in daylight.
    vec3 over = max(c - 0.8, 0.0);
    c = mix(c, min(c, 0.8) + over / (1.0 + over * 5.0), vLit);
    c = mix(c, vRim.rgb, vRim.a);
    vec3 toEye = uEye - vWorld;
    float fog = exp(-uFogDensity * uFogDensity * dot(toEye, toEye));
    // A soft shadow is darkest at its centre and gone at its rim.
    float fade = 1.0;
#ifndef PLAIN_SURFACE
    for (int k = 0; k < int(vSurface.x); ++k)
        fade = 1.0 - smoothstep(0.12, 0.5, length(vLocal));
#endif
    outColour = vec4(mix(uFogColour, c, fog), vAlbedo.a * fade);
}
#endif
)";

// Depth only: lays down the nearest surfaces so the lit pass shades each
// pixel once (software GL pays for every shaded fragment).
inline const char* depth_vertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 2) in mat4 iModel;
uniform mat4 uViewProj;
invariant gl_Position;
void main() {
    vec4 w = iModel * vec4(aPos, 1.0);
    gl_Position = uViewProj * w;
}
)";

inline const char* depth_fragment = R"(
void main() {}
)";

inline const char* outline_vertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 2) in mat4 iModel;
layout(location = 9) in vec4 iColour;
layout(location = 10) in vec4 iParams;    // x: width in pixels
uniform mat4 uViewProj;
uniform vec2 uViewport;
flat out vec4 vColour;
void main() {
    vec4 c = uViewProj * iModel * vec4(aPos, 1.0);
    vec4 o = uViewProj * iModel * vec4(0.0, 0.0, 0.0, 1.0);
    vColour = iColour;
    if (c.w > 1e-4 && o.w > 1e-4) {
        // Grow the silhouette: push each vertex away from the projected
        // centre by the outline width, in pixels.
        vec2 sc = c.xy / c.w;
        vec2 d = (sc - o.xy / o.w) * uViewport;
        if (dot(d, d) > 1e-8) sc += normalize(d) * iParams.x * 2.0 / uViewport;
        c = vec4(sc * c.w, c.z, c.w);
    }
    gl_Position = c;
}
)";

inline const char* outline_fragment = R"(
flat in vec4 vColour;
out vec4 outColour;
void main() { outColour = vColour; }
)";

// The sky fills what the shapes left uncovered: a dome round the eye drawn
// after them at the far plane, so only the pixels that show sky are shaded,
// with its colours worked out at the dome's corners (the gradient is smooth)
// and only the stars per pixel. The sun's disc is a small quad of its own.
inline const char* sky_vertex = R"(
layout(location = 0) in vec3 aPos;    // a direction on the unit dome
uniform mat4 uViewProj;   // with the rotation-only view
uniform vec3 uZenith;
uniform vec3 uHorizon;
uniform vec3 uGround;
uniform vec3 uFogColour;
uniform float uFogAmount;
uniform vec3 uSunDir;     // towards the sun; zero when there is none
uniform vec3 uSunCol;
out vec3 vColour;
out vec3 vDir;
void main() {
    float y = aPos.y;
    vec3 c = y >= 0.0 ? mix(uHorizon, uZenith, pow(y, 0.55)) : mix(uHorizon, uGround, pow(-y, 0.35));
    c += uSunCol * pow(max(dot(aPos, uSunDir), 0.0), 12.0) * 0.25; // the sun's glow
    vColour = mix(c, uFogColour, uFogAmount * exp(-abs(y) * 10.0));
    vDir = aPos;
    gl_Position = (uViewProj * vec4(aPos, 1.0)).xyww;
}
)";

// Built twice: with STARS defined for night skies.
inline const char* sky_fragment = R"(
in vec3 vColour;
in vec3 vDir;
out vec4 outColour;
void main() {
    vec3 c = vColour;
#ifdef STARS
    vec3 dir = normalize(vDir);
    if (dir.y > 0.05) {
        float h = fract(sin(dot(floor(dir * 220.0), vec3(12.9898, 78.233, 37.719))) * 43758.5453);
        if (h > 0.9975) c += vec3(0.8) * smoothstep(0.05, 0.3, dir.y) * (h - 0.9975) * 400.0;
    }
#endif
    outColour = vec4(c, 1.0);
}
)";

// The sun's disc, added over the sky on a quad round the sun's direction.
inline const char* sun_vertex = R"(
uniform mat4 uViewProj;   // with the rotation-only view
uniform vec3 uSunDir;
out vec3 vDir;
void main() {
    vec3 side = normalize(cross(abs(uSunDir.y) < 0.99 ? vec3(0.0, 1.0, 0.0) : vec3(1.0, 0.0, 0.0), uSunDir));
    vec3 up = cross(uSunDir, side);
    vec2 corner = vec2(gl_VertexID & 1, gl_VertexID >> 1) * 2.0 - 1.0;
    vDir = uSunDir + (corner.x * side + corner.y * up) * 0.15; // past where the disc fades out
    gl_Position = (uViewProj * vec4(vDir, 1.0)).xyww;
}
)";

inline const char* sun_fragment = R"(
in vec3 vDir;
uniform vec3 uSunDir;
uniform vec3 uSunCol;
out vec4 outColour;
void main() {
    float s = max(dot(normalize(vDir), uSunDir), 0.0);
    // s^600 as products: software GL does them far faster than pow().
    float s2 = s * s, s4 = s2 * s2, s8 = s4 * s4, s16 = s8 * s8, s32 = s16 * s16, s64 = s32 * s32;
    float s128 = s64 * s64, s256 = s128 * s128, s512 = s256 * s256;
    outColour = vec4(uSunCol * (s512 * s64 * s16 * s8 * 2.0), 1.0);
}
)";

inline const char* particle_vertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec4 iCentre;     // xyz position, w size
layout(location = 2) in vec4 iColour;
uniform mat4 uViewProj;
uniform vec3 uRight;
uniform vec3 uUp;
out vec2 vLocal;
out vec3 vWorld;
flat out vec4 vColour;
void main() {
    vec3 w = iCentre.xyz + (aPos.x * uRight + aPos.y * uUp) * iCentre.w;
    vLocal = aPos.xy * 2.0;
    vWorld = w;
    vColour = iColour;
    gl_Position = uViewProj * vec4(w, 1.0);
}
)";

inline const char* particle_fragment = R"(
in vec2 vLocal;
in vec3 vWorld;
flat in vec4 vColour;
uniform vec3 uEye;
uniform vec3 uFogColour;
uniform float uFogDensity;
out vec4 outColour;
void main() {
    float r = dot(vLocal, vLocal);
    if (r > 1.0) discard;
    float fog = exp(-pow(uFogDensity * length(uEye - vWorld), 2.0));
    outColour = vec4(mix(uFogColour, vColour.rgb, fog), vColour.a * (1.0 - r * r));
}
)";

} // namespace render::shaders
