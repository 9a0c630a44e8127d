// GLSL 3.30 sources of the 3D passes.
#pragma once

namespace render::shaders {

constexpr int kMaxDirectional = 4;
constexpr int kMaxLocalLights = 16;

inline const char* lit_vertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 2) in mat4 iModel;      // 2..5
layout(location = 9) in vec4 iColour;
layout(location = 10) in vec4 iParams;    // x: emissive, yzw: rim colour
uniform mat4 uViewProj;
out vec3 vWorld;
flat out vec4 vColour;
flat out vec4 vParams;
void main() {
    vec4 w = iModel * vec4(aPos, 1.0);
    vWorld = w.xyz;
    vColour = iColour;
    vParams = iParams;
    gl_Position = uViewProj * w;
}
)";

inline const char* lit_fragment = R"(#version 330 core
in vec3 vWorld;
flat in vec4 vColour;
flat in vec4 vParams;
uniform vec3 uEye;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
uniform vec3 uFogColour;
uniform float uFogDensity;
uniform int uDirCount;
uniform vec3 uDirDir[4];      // direction the light travels
uniform vec3 uDirCol[4];
uniform int uLocalCount;
uniform vec4 uLocalPos[16];   // xyz position, w range
uniform vec4 uLocalCol[16];   // rgb colour * intensity, w 1 = spot
uniform vec4 uLocalDir[16];   // xyz direction, w cosine of the half angle
out vec4 outColour;
void main() {
    // Flat shading: the face's normal from the slope of the surface across
    // the screen (+X right, +Y up on screen, so the cross product points
    // away from the eye and is turned round).
    vec3 n = -normalize(cross(dFdx(vWorld), dFdy(vWorld)));
    vec3 toEye = uEye - vWorld;
    float dist = length(toEye);
    vec3 v = toEye / max(dist, 1e-4);
    vec3 c;
    if (vParams.x > 0.5) {
        c = vColour.rgb;
    } else {
        vec3 light = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5);
        for (int i = 0; i < uDirCount; ++i)
            light += max(dot(n, -uDirDir[i]), 0.0) * uDirCol[i];
        for (int i = 0; i < uLocalCount; ++i) {
            vec3 l = uLocalPos[i].xyz - vWorld;
            float d = length(l);
            float range = max(uLocalPos[i].w, 1e-3);
            if (d >= range) continue;
            l /= max(d, 1e-4);
            float f = 1.0 - (d * d) / (range * range);
            float att = f * f;
            if (uLocalCol[i].w > 0.5) {
                float cosHalf = uLocalDir[i].w;
                att *= smoothstep(cosHalf, mix(cosHalf, 1.0, 0.3), dot(-l, uLocalDir[i].xyz));
            }
            // Wrap a little so lamps also light the faces beside them.
            light += max(dot(n, l) * 0.8 + 0.2, 0.0) * att * uLocalCol[i].rgb;
        }
        c = vColour.rgb * light;
        // A soft shoulder instead of a hard clip where lamps add up in daylight.
        vec3 over = max(c - 0.8, 0.0);
        c = min(c, 0.8) + over / (1.0 + over * 5.0);
    }
    if (dot(vParams.yzw, vParams.yzw) > 0.0) {
        float rim = 1.0 - max(dot(n, v), 0.0);
        c = mix(c, vParams.yzw, 0.06 + 0.45 * rim * rim);
    }
    float fog = exp(-pow(uFogDensity * dist, 2.0));
    outColour = vec4(mix(uFogColour, c, fog), vColour.a);
}
)";

// Depth only: lays down the nearest surfaces so the lit pass shades each
// pixel once (software GL pays for every shaded fragment).
inline const char* depth_fragment = R"(#version 330 core
void main() {}
)";

inline const char* outline_vertex = R"(#version 330 core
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

inline const char* outline_fragment = R"(#version 330 core
flat in vec4 vColour;
out vec4 outColour;
void main() { outColour = vColour; }
)";

inline const char* sky_vertex = R"(#version 330 core
out vec2 vNdc;
void main() {
    vec2 p = vec2((gl_VertexID << 1) & 2, gl_VertexID & 2) * 2.0 - 1.0;
    vNdc = p;
    gl_Position = vec4(p, 0.0, 1.0);
}
)";

inline const char* sky_fragment = R"(#version 330 core
in vec2 vNdc;
uniform mat4 uInvViewProj;
uniform vec3 uEye;
uniform vec3 uZenith;
uniform vec3 uHorizon;
uniform vec3 uGround;
uniform vec3 uFogColour;
uniform float uFogAmount;
uniform vec3 uSunDir;     // towards the sun; zero when there is none
uniform vec3 uSunCol;
uniform int uStars;
out vec4 outColour;
float hash(vec3 p) { return fract(sin(dot(p, vec3(12.9898, 78.233, 37.719))) * 43758.5453); }
void main() {
    vec4 far = uInvViewProj * vec4(vNdc, 1.0, 1.0);
    vec3 dir = normalize(far.xyz / far.w - uEye);
    float y = dir.y;
    vec3 c = y >= 0.0 ? mix(uHorizon, uZenith, pow(y, 0.55)) : mix(uHorizon, uGround, pow(-y, 0.35));
    if (dot(uSunDir, uSunDir) > 0.0) {
        float s = max(dot(dir, uSunDir), 0.0);
        c += uSunCol * (pow(s, 600.0) * 2.0 + pow(s, 12.0) * 0.25);
    }
    if (uStars == 1 && y > 0.05) {
        vec3 cell = floor(dir * 220.0);
        float h = hash(cell);
        if (h > 0.9975) c += vec3(0.8) * smoothstep(0.05, 0.3, y) * (h - 0.9975) * 400.0;
    }
    c = mix(c, uFogColour, uFogAmount * exp(-abs(y) * 10.0));
    outColour = vec4(c, 1.0);
}
)";

inline const char* particle_vertex = R"(#version 330 core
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

inline const char* particle_fragment = R"(#version 330 core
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
