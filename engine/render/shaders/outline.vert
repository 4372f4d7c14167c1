// Inverted hull: the back faces of the mesh pushed out along their normals by a fixed width in
// pixels, so the outline keeps its thickness at any distance.
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;

uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform mat4 uViewProj;
uniform vec2 uViewportSize;
uniform float uOutlinePixels;

void main() {
    vec4 clip = uViewProj * uModel * vec4(aPosition, 1.0);
    vec3 worldNormal = normalize(uNormalMatrix * aNormal);
    vec2 dirPixels = (uViewProj * vec4(worldNormal, 0.0)).xy * uViewportSize;
    float len = length(dirPixels);
    vec2 dir = len > 1e-6 ? dirPixels / len : vec2(0.0);
    clip.xy += dir * uOutlinePixels * 2.0 / uViewportSize * clip.w;
    gl_Position = clip;
}
