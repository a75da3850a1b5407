/*
 * Holds the GLSL sources for the world, its shadow map, the sky and the particles. SurfaceKindOf
 * sorts a pattern number into a kind, and WorldFragment turns that kind and the shadow choice into
 * one variant's source; the other strings are complete as they stand. Attribute locations and
 * uniform names bind these sources to the code that feeds them, and a vertex shader's outputs must
 * match its fragment shader's inputs in name and type.
 */
#include "render/Shaders.h"

#include <string>

namespace render::shaders {

// The model matrix takes locations 2 to 5, one per column, so the normal's columns start at 6.
// Local positions are multiplied by the shape's size to keep patterns in metres: 0.5 on a side of
// 8 becomes 4. The normal is normalised before the shadow push, so the push is 0.08 whatever the
// matrix's scale. The shadow coordinate is not divided by w, so the light's projection must be
// orthographic.
const char* const kWorldVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in mat4 iModel;
layout(location = 6) in vec3 iNormalX;
layout(location = 7) in vec3 iNormalY;
layout(location = 8) in vec3 iNormalZ;
layout(location = 9) in vec4 iColor;
layout(location = 10) in vec4 iPatternColor;
layout(location = 11) in vec4 iSurface;  // shininess, emission, pattern, repeats per metre
layout(location = 12) in vec4 iShapeSize; // the shape's size in metres; w unused
layout(location = 13) in vec2 iPatternOffset;
uniform mat4 uViewProjection;
uniform mat4 uLightViewProjection;
out vec3 vWorld;
out vec3 vNormal;
out vec3 vShadowCoord; // 0..1 texture space of the shadow map, depth in z
out vec3 vLocal;       // metres in the shape's own frame, for the pattern
out vec3 vLocalNormal;
out vec4 vColor;
out vec4 vPatternColor;
flat out vec4 vSurface;
flat out vec2 vPatternOffset;
flat out vec3 vShapeSize;
void main() {
    vec4 world = iModel * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = mat3(iNormalX, iNormalY, iNormalZ) * aNormal;
    vLocal = aPosition * iShapeSize.xyz;
    vLocalNormal = aNormal;
    vColor = iColor;
    vPatternColor = iPatternColor;
    vSurface = iSurface;
    vPatternOffset = iPatternOffset;
    vShapeSize = iShapeSize.xyz;
    // Pushed a little along the normal so that lit faces do not shadow themselves.
    vec4 shadow = uLightViewProjection * vec4(world.xyz + normalize(vNormal) * 0.08, 1.0);
    vShadowCoord = shadow.xyz * 0.5 + 0.5;
    gl_Position = uViewProjection * world;
}
)";

// Reads position and model matrix from the same locations as the world's vertex shader. Both need
// the same light matrix, or the lookups would miss the depths written here.
const char* const kShadowVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 2) in mat4 iModel;
uniform mat4 uLightViewProjection;
void main() { gl_Position = uLightViewProjection * (iModel * vec4(aPosition, 1.0)); }
)";

// Nothing is output because the rasteriser writes the depth by itself.
const char* const kShadowFragment = R"(#version 330 core
void main() {}
)";

namespace {

// The world's fragment shader without its first lines: WorldFragment() puts the version and the
// variant's defines before it. A software rasteriser runs every branch of a shader for every
// pixel, so each variant holds only the surface work and the shadow lookups it draws.
const char* const kWorldFragmentBody = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec3 vLocal;
in vec3 vLocalNormal;
in vec4 vColor;
in vec4 vPatternColor;
flat in vec4 vSurface;
flat in vec2 vPatternOffset;
flat in vec3 vShapeSize;
in vec3 vShadowCoord;
uniform sampler2DShadow uShadowMap;
uniform float uShadowSpread; // how far the lookups lie from the point, texture units
uniform vec3 uCameraPosition;
uniform vec3 uLightDirection; // the way the light travels
uniform vec3 uLightColor;     // colour times intensity
uniform vec3 uSkyAmbient;
uniform vec3 uGroundAmbient;
uniform vec3 uFogColor;
uniform vec4 uFog; // mode (0 none, 1 linear, 2 exp, 3 exp2), density, start, end
out vec4 oColor;

float Hash(vec2 p) {
    vec3 q = fract(vec3(p.xyx) * 0.1031);
    q += dot(q, q.yzx + 33.33);
    return fract((q.x + q.y) * q.z);
}
float ValueNoise(vec2 p) {
    vec2 i = floor(p), f = fract(p);
    vec2 u = f * f * (3.0 - 2.0 * f);
    return mix(mix(Hash(i), Hash(i + vec2(1, 0)), u.x), mix(Hash(i + vec2(0, 1)), Hash(i + vec2(1, 1)), u.x), u.y);
}

#if SURFACE == 1
// How much of the pattern colour shows at a point of the surface (0..1), and the share a
// pattern finer than a pixel shows on average: stripes, grid and waves fade into that as they
// shrink with distance instead of shimmering.
float PatternAmount(int pattern, vec2 uv) {
    vec2 w = fwidth(uv);
    float fine = smoothstep(0.25, 0.6, max(w.x, w.y));
    float amount, average = 0.5;
    if (pattern == 1) amount = step(0.5, fract(uv.x));                                   // stripes
    else if (pattern == 2) amount = mod(floor(uv.x) + floor(uv.y), 2.0);                 // checker
    else if (pattern == 3) {                                                             // grid
        vec2 d = abs(fract(uv) - 0.5);
        amount = step(0.45, max(d.x, d.y));
        average = 0.19;
    } else amount = 0.5 + 0.5 * sin(uv.x * 6.2831853 + sin(uv.y * 3.1) * 1.5);          // waves
    return mix(amount, average, fine);
}
#endif

#if SURFACE == 3
// Road and ramp markings on a top face, in metres of the shape's own frame (x across, z along):
// the colour they paint and how much of it shows. Lanes: edge lines and a dashed centre line
// on grained asphalt; kerbs: the same with red-and-white kerb blocks along both edges;
// chevrons: arrows up the slope.
vec4 Markings(int pattern, vec3 local, vec3 size, vec3 markColor) {
    float x = abs(local.x), halfWidth = size.x * 0.5, z = local.z + vPatternOffset.y;
    if (pattern == 8) {
        float arrow = step(0.5, fract((z - x * 0.8) * vSurface.w)) * step(x, halfWidth * 0.85);
        return vec4(markColor, arrow);
    }
    float edge = step(halfWidth - 0.65, x) * step(x, halfWidth - 0.45);
    float centre = halfWidth > 3.0 ? step(x, 0.1) * step(fract(z / 6.0), 0.5) : 0.0;
    vec4 mark = vec4(vec3(0.93), max(edge, centre) * 0.9);
    if (pattern == 7 && x > halfWidth - 0.4) mark = vec4(mod(floor(z / 1.5), 2.0) > 0.5 ? markColor : vec3(0.95), 1.0);
    return mark;
}
#endif

// The share of sunlight reaching the point. The map's depth comparisons are filtered between
// texels, and four of them around the point soften an edge over a few texels (a single one
// leaves the map's steps showing); the farther apart, the wider the penumbra.
float Sunlit() {
#if !SHADOWED
    return 1.0;
#else
    if (vShadowCoord.z >= 1.0) return 1.0;
    float h = uShadowSpread;
    return (texture(uShadowMap, vShadowCoord + vec3(-h, -h, 0)) + texture(uShadowMap, vShadowCoord + vec3(h, -h, 0)) +
            texture(uShadowMap, vShadowCoord + vec3(-h, h, 0)) + texture(uShadowMap, vShadowCoord + vec3(h, h, 0))) * 0.25;
#endif
}

void main() {
    vec3 n = normalize(vNormal);
    vec3 base = vColor.rgb;
#if SURFACE != 0
    int pattern = int(vSurface.z + 0.5);
#endif
#if SURFACE == 3
    vec3 a = abs(vLocalNormal);
    if (pattern != 8) base *= 0.88 + 0.24 * ValueNoise(vLocal.xz * 2.3); // asphalt grain
    if (a.y >= a.x && a.y >= a.z && vLocalNormal.y > 0.0) {
        vec4 mark = Markings(pattern, vLocal, vShapeSize, vPatternColor.rgb);
        base = mix(base, mark.rgb, mark.a);
    }
#elif SURFACE == 4
    // Boards across x: each its own shade, dark seams, grain along the board.
    float board = vLocal.x * vSurface.w;
    float shade = 0.82 + 0.3 * Hash(vec2(floor(board), 7.0));
    float seam = step(0.92, fract(board));
    float grain = ValueNoise(vec2(board * 6.0, vLocal.z * 0.7 + vLocal.y * 0.7));
    base = mix(base * shade * (0.9 + 0.2 * grain), vPatternColor.rgb, seam * vPatternColor.a);
#elif SURFACE == 1 || SURFACE == 2
    // Project the pattern on the plane the surface faces most, in the shape's own metres.
    vec3 a = abs(vLocalNormal);
    vec2 uv = (a.y >= a.x && a.y >= a.z ? vLocal.xz : (a.x >= a.z ? vLocal.zy : vLocal.xy)) * vSurface.w + vPatternOffset;
#if SURFACE == 1
    float amount = PatternAmount(pattern, uv);
#else
    // The fine octave fades to its average where it is finer than a pixel.
    vec2 w = fwidth(uv) * 17.0;
    float amount = ValueNoise(uv * 4.0) * 0.6 + mix(ValueNoise(uv * 17.0), 0.5, smoothstep(0.25, 0.6, max(w.x, w.y))) * 0.4;
#endif
    base = mix(base, vPatternColor.rgb, amount * vPatternColor.a);
#endif
    vec3 toLight = -uLightDirection;
    float diffuse = max(dot(n, toLight), 0.0) * Sunlit();
    vec3 toEye = normalize(uCameraPosition - vWorld);
    float power = mix(8.0, 96.0, vSurface.x);
    float highlight = diffuse > 0.0 ? pow(max(dot(n, normalize(toLight + toEye)), 0.0), power) * vSurface.x : 0.0;
    vec3 ambient = mix(uGroundAmbient, uSkyAmbient, n.y * 0.5 + 0.5);
    vec3 lit = base * (ambient + diffuse * uLightColor) + highlight * uLightColor;
    // Glossy surfaces (paint, glass, chrome) mirror the sky above and the ground below, most at
    // grazing angles.
    float gloss = smoothstep(0.5, 1.0, vSurface.x);
    if (gloss > 0.0) {
        float facing = 1.0 - max(dot(n, toEye), 0.0);
        float fresnel = facing * facing * facing;
        vec3 mirrored = mix(uGroundAmbient, uSkyAmbient * 1.6, clamp(reflect(-toEye, n).y * 0.5 + 0.5, 0.0, 1.0));
        lit += mirrored * gloss * (0.06 + 0.55 * fresnel);
    }
    vec3 color = mix(lit, base, clamp(vSurface.y, 0.0, 1.0));
    float d = length(vWorld - uCameraPosition);
    // Linear, exponential or squared exponential fog by mode, with one exponential for both.
    float linear = clamp((d - uFog.z) / max(uFog.w - uFog.z, 0.001), 0.0, 1.0);
    float x = uFog.y * d;
    float exponential = 1.0 - exp(-(uFog.x > 2.5 ? x * x : x));
    float fog = uFog.x < 0.5 ? 0.0 : (uFog.x < 1.5 ? linear : exponential);
    oColor = vec4(mix(color, uFogColor, fog), vColor.a);
}
)";

} // namespace

// Numbers outside 1 to 9, negative ones included, fall through to Plain, which draws the base
// colour without a pattern.
SurfaceKind SurfaceKindOf(int pattern) {
    // All three share one shader branch, where 7 adds kerb blocks and 8 draws chevrons. On a road
    // 8 wide the half width is 4, so the edge lines run from 3.35 to 3.55 either side of the
    // middle. The centre line, painted for 3 of every 6 metres, needs a half width above 3.
    if (pattern >= 6 && pattern <= 8) return SurfaceKind::Markings;
    if (pattern == 9) return SurfaceKind::Planks;
    // This has to come before the range test below, which also covers 4. The noise's two octaves
    // weigh 0.6 and 0.4, so their sum stays within 0 to 1.
    if (pattern == 4) return SurfaceKind::Noise;
    // In the shader 5 is the final else, the waves. The grid's average of 0.19 is the area its
    // lines cover: the open middle of a cell is 0.9 by 0.9, or 0.81.
    if (pattern > 0 && pattern <= 5) return SurfaceKind::Pattern;
    return SurfaceKind::Plain;
}

// The highlight is taken from the shadowed diffuse term, so it vanishes in shade; its exponent
// runs from 8 to 96, giving 52 at a shininess of 0.5. Emission then blends the lit colour back to
// the plain base, and fog comes last so that glowing surfaces fade with distance too. Fog modes
// are compared at 0.5, 1.5 and 2.5 because the mode arrives as a float.
std::string WorldFragment(SurfaceKind kind, bool shadowed) {
    // The version line must come before everything else in GLSL. The kind's integer is what the
    // body's SURFACE tests compare: 1 pattern, 2 noise, 3 markings, 4 planks. Reordering the enum
    // would select the wrong branch.
    return "#version 330 core\n#define SURFACE " + std::to_string(static_cast<int>(kind)) +
           "\n#define SHADOWED " + (shadowed ? "1" : "0") + "\n" + kWorldFragmentBody;
}

// Three vertices made from gl_VertexID, at (-1,-1), (3,-1) and (-1,3), cover the whole screen
// without a vertex buffer. Subtracting the near point cancels the camera's position and leaves a
// direction. Depth lands on the far plane, so against a buffer cleared to 1 the depth test must
// accept equal values.
const char* const kSkyVertex = R"(#version 330 core
uniform mat4 uInverseViewProjection;
out vec3 vRay;
void main() {
    vec2 p = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
    // The view ray through this corner; rays are linear across the screen, so the fragment
    // shader only normalises the interpolated one.
    vec4 farPoint = uInverseViewProjection * vec4(p, 1.0, 1.0);
    vec4 nearPoint = uInverseViewProjection * vec4(p, -1.0, 1.0);
    vRay = farPoint.xyz / farPoint.w - nearPoint.xyz / nearPoint.w;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

// The square root makes the colour change fastest near the horizon: a height of 0.25 is already
// halfway to the top colour. The sun's disc reaches about 2 degrees from its centre, with a glow
// of the tenth power around it. That power is even, so without the clamp to 0 a second glow would
// appear opposite the sun. Stars light about 0.35% of the direction cells and fade in up to a
// height of 0.25.
const char* const kSkyFragment = R"(#version 330 core
in vec3 vRay;
uniform vec3 uTop;
uniform vec3 uHorizon;
uniform vec3 uBottom;
uniform vec3 uSunDirection; // toward the sun
uniform vec3 uSunColor;
uniform float uStars;
out vec4 oColor;
float Hash(vec3 p) {
    p = fract(p * 0.1031);
    p += dot(p, p.zyx + 31.32);
    return fract((p.x + p.y) * p.z);
}
void main() {
    vec3 dir = normalize(vRay);
    vec3 color = dir.y > 0.0 ? mix(uHorizon, uTop, sqrt(dir.y)) : mix(uHorizon, uBottom, sqrt(-dir.y));
    float sun = max(dot(dir, uSunDirection), 0.0);
    float sun2 = sun * sun, sun8 = sun2 * sun2 * sun2 * sun2;
    color += uSunColor * (step(0.9994, sun) * 3.0 + sun8 * sun2 * 0.2);
    if (uStars > 0.0 && dir.y > 0.0) color += vec3(step(0.9965, Hash(floor(dir * 220.0))) * uStars * min(dir.y * 4.0, 1.0));
    oColor = vec4(color, 1.0);
}
)";

const char* const kParticleVertex = R"(#version 330 core
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 iPositionSize; // w < 0: a hard-edged flake (confetti)
layout(location = 2) in vec4 iColor;        // premultiplied
uniform mat4 uViewProjection;
uniform vec3 uCameraRight;
uniform vec3 uCameraUp;
out vec2 vCorner;
out vec4 vColor;
flat out float vHard;
void main() {
    float size = abs(iPositionSize.w) * 0.5;
    vec3 world = iPositionSize.xyz + (aCorner.x * uCameraRight + aCorner.y * uCameraUp) * size;
    vCorner = aCorner;
    vColor = iColor;
    vHard = iPositionSize.w < 0.0 ? 1.0 : 0.0;
    gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

const char* const kParticleFragment = R"(#version 330 core
in vec2 vCorner;
in vec4 vColor;
flat in float vHard;
out vec4 oColor;
void main() {
    float r = dot(vCorner, vCorner);
    if (vHard > 0.5) {
        oColor = vColor;
        return;
    }
    if (r > 1.0) discard;
    oColor = vColor * (1.0 - r);
}
)";

} // namespace render::shaders
