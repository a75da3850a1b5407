#include "render/Shaders.h"

namespace render::shaders {

const char* const kWorldVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in mat4 iModel;
layout(location = 6) in vec3 iNormalX;
layout(location = 7) in vec3 iNormalY;
layout(location = 8) in vec3 iNormalZ;
layout(location = 9) in vec4 iColor;
layout(location = 10) in vec4 iSurface;
uniform mat4 uViewProjection;
out vec3 vWorld;
out vec3 vNormal;
out vec4 vColor;
flat out vec4 vSurface;
void main() {
    vec4 world = iModel * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = mat3(iNormalX, iNormalY, iNormalZ) * aNormal;
    vColor = iColor;
    vSurface = iSurface;
    gl_Position = uViewProjection * world;
}
)";

const char* const kWorldFragment = R"(#version 330 core
in vec3 vWorld;
in vec3 vNormal;
in vec4 vColor;
flat in vec4 vSurface; // x: highlight strength, y: emission, z: ground pattern
uniform vec3 uCameraPosition;
uniform vec3 uLightDirection; // the way the light travels
uniform vec3 uLightColor;     // colour times intensity
uniform vec3 uSkyAmbient;
uniform vec3 uGroundAmbient;
uniform vec3 uFogColor;
uniform float uFogDensity;
out vec4 oColor;
void main() {
    vec3 n = normalize(vNormal);
    vec3 base = vColor.rgb;
    if (vSurface.z > 0.5) {
        // A faint 4 m checker with lines, so speed and slope read on large flat surfaces.
        vec2 cell = floor(vWorld.xz * 0.25);
        vec2 line = abs(fract(vWorld.xz * 0.25) - 0.5);
        base *= 0.93 + 0.07 * mod(cell.x + cell.y, 2.0);
        base *= 1.0 - 0.12 * step(0.48, max(line.x, line.y));
    }
    vec3 toLight = -uLightDirection;
    float diffuse = max(dot(n, toLight), 0.0);
    vec3 toEye = normalize(uCameraPosition - vWorld);
    float highlight = diffuse > 0.0 ? pow(max(dot(n, normalize(toLight + toEye)), 0.0), 48.0) : 0.0;
    vec3 ambient = mix(uGroundAmbient, uSkyAmbient, n.y * 0.5 + 0.5);
    vec3 color = base * (ambient + diffuse * uLightColor) + vSurface.x * highlight * uLightColor + base * vSurface.y;
    float d = uFogDensity * length(vWorld - uCameraPosition);
    color = mix(color, uFogColor, 1.0 - exp(-d * d));
    oColor = vec4(color, vColor.a);
}
)";

const char* const kSkyVertex = R"(#version 330 core
out vec2 vNdc;
void main() {
    vec2 p = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
    vNdc = p;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

const char* const kSkyFragment = R"(#version 330 core
in vec2 vNdc;
uniform mat4 uInverseViewProjection;
uniform vec3 uTop;
uniform vec3 uHorizon;
uniform vec3 uBottom;
uniform vec3 uSunDirection; // toward the sun
uniform vec3 uSunColor;
uniform float uStars;
out vec4 oColor;
float Hash(vec3 p) { return fract(sin(dot(p, vec3(127.1, 311.7, 74.7))) * 43758.5453); }
void main() {
    vec4 farPoint = uInverseViewProjection * vec4(vNdc, 1.0, 1.0);
    vec4 nearPoint = uInverseViewProjection * vec4(vNdc, -1.0, 1.0);
    vec3 dir = normalize(farPoint.xyz / farPoint.w - nearPoint.xyz / nearPoint.w);
    vec3 color = dir.y > 0.0 ? mix(uHorizon, uTop, pow(dir.y, 0.55)) : mix(uHorizon, uBottom, pow(-dir.y, 0.4));
    float sun = max(dot(dir, uSunDirection), 0.0);
    color += uSunColor * (pow(sun, 900.0) * 3.0 + pow(sun, 10.0) * 0.2);
    if (uStars > 0.0 && dir.y > 0.0) {
        vec3 cell = floor(dir * 220.0);
        color += vec3(step(0.9965, Hash(cell)) * uStars * smoothstep(0.0, 0.25, dir.y));
    }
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
