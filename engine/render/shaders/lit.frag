in vec3 vNormal;
#ifdef PL_TEXTURE
in vec2 vUv;
#endif
#ifdef PL_SHADOWS
in vec3 vShadowPos;
#endif
#ifdef PL_FOG
in float vViewDepth;
#endif

uniform vec4 uColor;
uniform vec3 uEmission;
uniform sampler2D uTexture;

// Direction the light travels, in world space, and its colour times intensity.
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbientTop;
uniform vec3 uAmbientBottom;

uniform float uShadowStrength;
uniform float uShadowBias;
uniform vec2 uShadowTexel;
uniform float uShadowUvScale;  // the part of the map the light's box was drawn into: u, v up to it
uniform sampler2DShadow uShadowMap;

// x = start, y = end distance.
uniform vec2 uFogRange;
uniform vec3 uFogColor;

layout(location = 0) out vec4 fragColor;

#ifdef PL_SHADOWS
// Percentage-closer filtering: one bilinear compare tap filters 2x2 texels; with
// PL_SOFT_SHADOWS four taps half a texel apart filter 3x3 texels, tent-weighted. Points outside
// the light's box are lit.
float ShadowVisibility() {
    vec3 p = vShadowPos;
    if (p.x < 0.0 || p.x > uShadowUvScale || p.y < 0.0 || p.y > uShadowUvScale || p.z > 1.0) return 1.0;
    float z = p.z - uShadowBias;
#ifdef PL_SOFT_SHADOWS
    vec2 h = 0.5 * uShadowTexel;
    float lit = texture(uShadowMap, vec3(p.xy + vec2(-h.x, -h.y), z));
    lit += texture(uShadowMap, vec3(p.xy + vec2(h.x, -h.y), z));
    lit += texture(uShadowMap, vec3(p.xy + vec2(-h.x, h.y), z));
    lit += texture(uShadowMap, vec3(p.xy + vec2(h.x, h.y), z));
    return lit * 0.25;
#else
    return texture(uShadowMap, vec3(p.xy, z));
#endif
}
#endif

void main() {
    vec4 base = uColor;
#ifdef PL_TEXTURE
    // Mesh uvs have v up; textures are stored top row first.
    base *= texture(uTexture, vec2(vUv.x, 1.0 - vUv.y));
#endif

#ifdef PL_UNLIT
    vec3 rgb = base.rgb + uEmission;
#else
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    float ndl = max(dot(n, -uLightDir), 0.0);
    float visibility = 1.0;
#ifdef PL_SHADOWS
    if (ndl > 0.0) visibility = mix(1.0, ShadowVisibility(), uShadowStrength);
#endif
    vec3 ambient = mix(uAmbientBottom, uAmbientTop, n.y * 0.5 + 0.5);
    vec3 rgb = base.rgb * (ambient + uLightColor * (ndl * visibility)) + uEmission;
#endif

#ifdef PL_FOG
    float f = clamp((uFogRange.y - vViewDepth) / max(uFogRange.y - uFogRange.x, 1e-4), 0.0, 1.0);
    rgb = mix(uFogColor, rgb, f);
#endif
    fragColor = vec4(rgb, base.a);
}
