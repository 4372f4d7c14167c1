// Lit and unlit meshes. The same body compiles as GLSL 3.30 core and GLSL ES 3.00; the
// version and precision lines are prepended per target, followed by the variant's features:
// PL_UNLIT, PL_TEXTURE, PL_SHADOWS (and PL_SOFT_SHADOWS, in the fragment stage), PL_FOG. Features are compiled in rather than branched on so
// each variant pays only for what it draws.
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;

uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform mat4 uView;
uniform mat4 uViewProj;
// World to shadow map: u, v in the drawn corner of the map, depth in [0, 1]; the light's
// projection is orthographic, so this is affine and exact per vertex.
uniform mat4 uShadowMatrix;

out vec3 vNormal;
#ifdef PL_TEXTURE
out vec2 vUv;
#endif
#ifdef PL_SHADOWS
out vec3 vShadowPos;
#endif
#ifdef PL_FOG
out float vViewDepth;
#endif

void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vNormal = uNormalMatrix * aNormal;
#ifdef PL_TEXTURE
    vUv = aUv;
#endif
#ifdef PL_SHADOWS
    vShadowPos = (uShadowMatrix * world).xyz;
#endif
#ifdef PL_FOG
    // View space looks down -z, so the distance in front of the camera is -z.
    vViewDepth = -(uView * world).z;
#endif
    gl_Position = uViewProj * world;
}
