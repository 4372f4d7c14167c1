#include "render/Renderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "base/Log.h"
#include "render/Material.h"
#include "render/Mesh.h"
#include "render/ParticleEmitter.h"
#include "render/ShaderProgram.h"
#include "render/SpriteBatch.h"
#include "render/TextLayout.h"
#include "render/Texture.h"

namespace pl {

namespace {

constexpr int kTextureUnit = 0;
constexpr int kShadowUnit = 1;
// Light directions closer to vertical than this use +z as the shadow view's up.
constexpr float kVerticalLight = 0.99f;
// Constant part of the shadow pass's depth offset, in the depth buffer's smallest steps.
constexpr float kShadowOffsetUnits = 1.f;
// A mesh thinner than this share of its largest extent is flat (a ground plane).
constexpr float kFlatShare = 1e-4f;
// World units a receiver may dip under a flat caster and still count as resting on it: the
// shadow would fall only on the part the caster itself hides.
constexpr float kPlaneContact = 0.05f;
// A flat mesh whose normal is this close to vertical lies level: ground, or a layer on it.
constexpr float kLevelGround = 0.99f;

Vec3 Rgb(const Color& c) { return {c.r, c.g, c.b}; }

float SnapDown(float v, float step) { return step > 0.f ? std::floor(v / step) * step : v; }
float SnapUp(float v, float step) { return step > 0.f ? std::ceil(v / step) * step : v; }

void SetBlend(BlendMode mode) {
    if (mode == BlendMode::Additive)
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
    else
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

// A flat caster shadows only what lies behind its plane as the light sees it. When every
// shadow receiver is on the light's side (the ground under everything), drawing it into the
// map would fill the whole map for no shadow at all.
// The world plane of a flat mesh (a ground or a decal on it); false for a mesh with depth.
bool FlatPlane(const MeshDraw& d, Vec3& normal, Vec3& point) {
    const Aabb& local = d.mesh->bounds();
    const Vec3 size = local.Size();
    const float largest = std::max({size.x, size.y, size.z});
    int flatAxis = -1;
    for (int a = 0; a < 3; ++a)
        if (size[a] <= largest * kFlatShare) flatAxis = a;
    if (flatAxis < 0 || largest <= 0.f) return false;
    Vec3 axis(0.f);
    axis[flatAxis] = 1.f;
    normal = glm::transpose(glm::inverse(glm::mat3(d.world))) * axis;
    if (glm::dot(normal, normal) <= 0.f) return false;
    normal = glm::normalize(normal);
    point = Vec3(d.world * Vec4(local.Center(), 1.f));
    return true;
}

bool FlatCasterShadowsNothing(const MeshDraw& caster, size_t casterIndex, const RenderList& list,
                              const std::vector<size_t>& visible, const Vec3& lightDir) {
    Vec3 normal, point;
    if (!FlatPlane(caster, normal, point)) return false;
    if (glm::dot(normal, lightDir) > 0.f) normal = -normal;  // towards the light
    for (size_t i : visible) {
        const MeshDraw& r = list.meshes[i];
        if (i == casterIndex || !r.receiveShadows) continue;
        const Aabb b = r.mesh->bounds().Transformed(r.world);
        for (int c = 0; c < 8; ++c) {
            const Vec3 corner{(c & 1) ? b.max.x : b.min.x, (c & 2) ? b.max.y : b.min.y, (c & 4) ? b.max.z : b.min.z};
            if (glm::dot(corner - point, normal) < -kPlaneContact) return false;
        }
    }
    return true;
}

// Where an opaque mesh falls in the draw order.
struct OpaqueKey {
    bool ground;
    float distance;
    size_t index;
};

// Something drawn in the sorted blended pass.
struct BlendedItem {
    enum Kind { MeshItem, ParticleItem, TextItem } kind;
    size_t index;
    float depth;
};

}  // namespace

RendererSettings DefaultRendererSettings() { return RendererSettings{}; }

// Lit program variants by feature bits.
enum LitFeature : uint32_t {
    kUnlit = 1,
    kTextured = 2,
    kShadowed = 4,
    kFogged = 8,
    kSoftShadowed = 16,
    kLitVariants = 32
};

std::vector<std::string> LitFeatureNames(uint32_t mask) {
    std::vector<std::string> f;
    if (mask & kUnlit) f.push_back("PL_UNLIT");
    if (mask & kTextured) f.push_back("PL_TEXTURE");
    if (mask & kShadowed) f.push_back("PL_SHADOWS");
    if (mask & kFogged) f.push_back("PL_FOG");
    if (mask & kSoftShadowed) f.push_back("PL_SOFT_SHADOWS");
    return f;
}

struct Renderer::Impl {
    struct LitVariant {
        std::unique_ptr<ShaderProgram> program;
        bool failed = false;
        uint64_t cameraStamp = 0;  // the camera pass whose uniforms it holds
    };
    LitVariant lit[kLitVariants];
    uint64_t cameraStamp = 0;
    std::unique_ptr<ShaderProgram> outline, shadow;
    std::unique_ptr<SpriteBatch> batch;
    std::unique_ptr<Texture> particleDot;
    unsigned shadowFbo = 0, shadowTex = 0;
    std::vector<size_t> visible, opaque, outlined, casters;
    std::vector<BlendedItem> blended;
    std::vector<BlendedItem> overlays;
    std::vector<OpaqueKey> opaqueKeys;
    std::vector<SpriteVertex> quads;
    std::vector<std::pair<float, size_t>> particleOrder;

    ~Impl() {
        if (shadowFbo) glDeleteFramebuffers(1, &shadowFbo);
        if (shadowTex) glDeleteTextures(1, &shadowTex);
    }
};

Renderer::~Renderer() = default;

std::unique_ptr<Renderer> Renderer::Create(const RendererSettings& settings, std::string* error) {
    std::unique_ptr<Renderer> r(new Renderer());
    r->settings_ = settings;
    r->impl_ = std::make_unique<Impl>();
    Impl& im = *r->impl_;
    // The plain lit variant is built now so a broken shader shows at start; others on first use.
    if (!(im.lit[0].program = ShaderProgram::Build("lit", settings.target, error))) return nullptr;
    if (!(im.outline = ShaderProgram::Build("outline", settings.target, error))) return nullptr;
    if (!(im.shadow = ShaderProgram::Build("shadow", settings.target, error))) return nullptr;
    if (!(im.batch = SpriteBatch::Create(settings.target, error))) return nullptr;

    // Soft round dot for untextured particles.
    const int n = std::max(2, settings.particleTextureSize);
    im.particleDot = std::make_unique<Texture>(n, n, Texture::Format::Rgba8);
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            const float dx = (x + 0.5f) / n * 2.f - 1.f, dy = (y + 0.5f) / n * 2.f - 1.f;
            const float a = Clamp01(1.f - std::sqrt(dx * dx + dy * dy));
            uint8_t* p = im.particleDot->pixels() + (static_cast<size_t>(y) * n + x) * 4;
            p[0] = p[1] = p[2] = 255;
            p[3] = static_cast<uint8_t>(std::lround(a * a * 255.f));
        }
    }
    im.particleDot->MarkDirty();

    // Depth texture with hardware compare, sampled by the lit shader's PCF taps.
    const int size = std::max(1, settings.shadowMapSize);
    glGenTextures(1, &im.shadowTex);
    glBindTexture(GL_TEXTURE_2D, im.shadowTex);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    GLint previous = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &previous);
    glGenFramebuffers(1, &im.shadowFbo);
    glBindFramebuffer(GL_FRAMEBUFFER, im.shadowFbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, im.shadowTex, 0);
    const GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        if (error) *error = "shadow map framebuffer incomplete (status " + std::to_string(status) + ")";
        return nullptr;
    }
    return r;
}

void Renderer::Render(const RenderList& list, std::span<const RenderCamera> cameras, int sw, int sh) {
    Impl& im = *impl_;
    stats_ = {};
    GLint target = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &target);

    std::vector<size_t> order(cameras.size());
    std::iota(order.begin(), order.end(), size_t{0});
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return cameras[a].depth < cameras[b].depth; });

    const Vec3 lightDir = glm::normalize(light_.direction);
    const Vec3 lightColor = Rgb(light_.color) * light_.intensity;
    const float ambient = environment_.ambientIntensity;

    for (size_t ci : order) {
        const RenderCamera& cam = cameras[ci];
        const PixelRect vp = cam.PixelViewport(sw, sh);
        if (vp.width <= 0 || vp.height <= 0) continue;
        ++stats_.cameras;
        const Mat4 view = cam.ViewMatrix();
        const Mat4 viewProj = cam.ProjectionMatrix(static_cast<float>(vp.width) / vp.height) * view;
        const Vec3 camPos = cam.position, camFwd = cam.Forward();
        auto depthOf = [&](const Vec3& p) { return glm::dot(p - camPos, camFwd); };

        // Sort what this camera sees into the passes.
        im.visible.clear();
        im.opaque.clear();
        im.outlined.clear();
        im.casters.clear();
        im.blended.clear();
        im.overlays.clear();
        for (size_t i = 0; i < list.meshes.size(); ++i) {
            const MeshDraw& d = list.meshes[i];
            if (!d.mesh || !d.material || !cam.DrawsLayer(d.layer)) continue;
            im.visible.push_back(i);
            if (d.material->overlay) {
                im.overlays.push_back(
                    {BlendedItem::MeshItem, i, depthOf(d.mesh->bounds().Transformed(d.world).Center())});
                continue;
            }
            if (d.material->IsBlended()) {
                im.blended.push_back(
                    {BlendedItem::MeshItem, i, depthOf(d.mesh->bounds().Transformed(d.world).Center())});
            } else {
                im.opaque.push_back(i);
                if (d.castShadows) im.casters.push_back(i);
            }
            if (d.material->HasOutline()) im.outlined.push_back(i);
        }
        for (size_t i = 0; i < list.particles.size(); ++i) {
            const ParticleDraw& d = list.particles[i];
            if (d.emitter && d.emitter->particleCount() > 0 && cam.DrawsLayer(d.layer))
                im.blended.push_back({BlendedItem::ParticleItem, i, depthOf(Vec3(d.world[3]))});
        }
        for (size_t i = 0; i < list.texts.size(); ++i) {
            const TextDraw& d = list.texts[i];
            if (d.font && d.layout && cam.DrawsLayer(d.layer))
                im.blended.push_back({BlendedItem::TextItem, i, depthOf(Vec3(d.world[3]))});
        }

        // Shadow map fitted to this camera's casters.
        Mat4 lightViewProj(1.f);
        float shadowUvScale = 1.f;
        Mat4 shadowMatrix(1.f);
        const bool shadowsOn = light_.shadows && cam.shadows && !im.casters.empty();
        if (shadowsOn) {
            const Vec3 up = std::fabs(lightDir.y) > kVerticalLight ? Vec3(0.f, 0.f, 1.f) : Vec3(0.f, 1.f, 0.f);
            // A fixed light frame (through the origin) keeps the texel grid still while the
            // snapped box is unchanged.
            const Mat4 lightView = glm::lookAt(-lightDir, Vec3(0.f), up);
            Aabb casterBox, depthBox;
            for (size_t i : im.casters) {
                const MeshDraw& d = list.meshes[i];
                const Aabb b = d.mesh->bounds().Transformed(d.world).Transformed(lightView);
                casterBox.Add(b);
                depthBox.Add(b);
            }
            for (size_t i : im.visible) {
                const MeshDraw& d = list.meshes[i];
                if (d.receiveShadows) depthBox.Add(d.mesh->bounds().Transformed(d.world).Transformed(lightView));
            }
            const float pad = settings_.shadowPadding, step = settings_.shadowBoundsStep;
            const float x0 = SnapDown(casterBox.min.x - pad, step), x1 = SnapUp(casterBox.max.x + pad, step);
            const float y0 = SnapDown(casterBox.min.y - pad, step), y1 = SnapUp(casterBox.max.y + pad, step);
            // View space looks down -z: the nearest point has the largest z.
            const float zNear = -(depthBox.max.z + pad), zFar = -(depthBox.min.z - pad);
            lightViewProj = glm::ortho(x0, x1, y0, y1, zNear, zFar) * lightView;
            // Rasterising depth is the costly part on software GL: draw only into the corner of
            // the map that the wanted texel density needs.
            const int size = settings_.shadowMapSize;
            const int used = std::clamp(
                static_cast<int>(std::ceil(std::max(x1 - x0, y1 - y0) * settings_.shadowTexelsPerUnit)), 1, size);
            shadowUvScale = static_cast<float>(used) / size;
            // Clip space to the map: [-1, 1] to [0, 1], then u, v into the drawn corner.
            const Mat4 toMap = glm::scale(Mat4(1.f), Vec3(0.5f * shadowUvScale, 0.5f * shadowUvScale, 0.5f));
            shadowMatrix = glm::translate(Mat4(1.f), Vec3(0.5f * shadowUvScale, 0.5f * shadowUvScale, 0.5f)) *
                           toMap * lightViewProj;

            glBindFramebuffer(GL_FRAMEBUFFER, im.shadowFbo);
            glViewport(0, 0, used, used);
            glDisable(GL_SCISSOR_TEST);
            glDisable(GL_BLEND);
            glDisable(GL_CULL_FACE);
            glEnable(GL_DEPTH_TEST);
            glDepthFunc(GL_LEQUAL);
            glDepthMask(GL_TRUE);
            glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
            // The used corner and a texel beyond it, so PCF taps at its edge read "lit".
            const int cleared = std::min(used + 1, size);
            glEnable(GL_SCISSOR_TEST);
            glScissor(0, 0, cleared, cleared);
            glClear(GL_DEPTH_BUFFER_BIT);
            glDisable(GL_SCISSOR_TEST);
            glEnable(GL_POLYGON_OFFSET_FILL);
            glPolygonOffset(settings_.shadowSlopeBias, kShadowOffsetUnits);
            im.shadow->Use();
            im.shadow->Set("uLightViewProj", lightViewProj);
            // Flat casters still widen the box above, so the map's texel size stays the same
            // whether or not they are drawn.
            for (size_t i : im.casters) {
                const MeshDraw& d = list.meshes[i];
                if (FlatCasterShadowsNothing(d, i, list, im.visible, lightDir)) continue;
                im.shadow->Set("uModel", d.world);
                d.mesh->Draw();
                ++stats_.drawCalls;
                ++stats_.shadowCasters;
            }
            glDisable(GL_POLYGON_OFFSET_FILL);
            glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        }

        // Clear this camera's viewport.
        glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(target));
        glViewport(vp.x, vp.y, vp.width, vp.height);
        glScissor(vp.x, vp.y, vp.width, vp.height);
        glEnable(GL_SCISSOR_TEST);
        glDepthMask(GL_TRUE);
        if (cam.clearFlags == ClearFlags::SolidColor) {
            glClearColor(cam.backgroundColor.r, cam.backgroundColor.g, cam.backgroundColor.b, cam.backgroundColor.a);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        } else if (cam.clearFlags == ClearFlags::DepthOnly) {
            glClear(GL_DEPTH_BUFFER_BIT);
        }
        glDisable(GL_SCISSOR_TEST);

        // Lit variants get this camera's uniforms the first time they are used in its pass.
        ++im.cameraStamp;
        const FogSettings& fog = environment_.fog;
        ShaderProgram* current = nullptr;
        auto meshState = [&] {
            glEnable(GL_DEPTH_TEST);
            glDepthFunc(GL_LEQUAL);
            glEnable(GL_CULL_FACE);
            glCullFace(GL_BACK);
        };
        auto useLit = [&](uint32_t mask) -> ShaderProgram* {
            Impl::LitVariant& v = im.lit[mask];
            if (!v.program && !v.failed) {
                std::string why;
                v.program = ShaderProgram::Build("lit", settings_.target, &why, LitFeatureNames(mask));
                if (!v.program) {
                    v.failed = true;
                    log::Error("renderer: {}", why);
                }
            }
            ShaderProgram* p = v.program.get();
            if (!p) return nullptr;
            if (p != current) {
                p->Use();
                current = p;
            }
            if (v.cameraStamp != im.cameraStamp) {
                v.cameraStamp = im.cameraStamp;
                p->Set("uView", view);
                p->Set("uViewProj", viewProj);
                p->Set("uShadowMatrix", shadowMatrix);
                p->Set("uLightDir", lightDir);
                p->Set("uLightColor", lightColor);
                p->Set("uAmbientTop", Rgb(environment_.ambientSky) * ambient);
                p->Set("uAmbientBottom", Rgb(environment_.ambientGround) * ambient);
                p->Set("uShadowStrength", light_.shadowStrength);
                p->Set("uShadowBias", settings_.shadowBias);
                p->Set("uShadowTexel", Vec2(1.f / std::max(1, settings_.shadowMapSize)));
                p->Set("uShadowUvScale", shadowUvScale);
                p->Set("uTexture", kTextureUnit);
                p->Set("uShadowMap", kShadowUnit);
                p->Set("uFogRange", Vec2(fog.start, fog.end));
                p->Set("uFogColor", Rgb(fog.color));
            }
            return p;
        };
        meshState();
        glActiveTexture(GL_TEXTURE0 + kShadowUnit);
        glBindTexture(GL_TEXTURE_2D, im.shadowTex);

        auto drawMesh = [&](const MeshDraw& d) {
            const Material& m = *d.material;
            uint32_t mask = 0;
            if (m.unlit) mask |= kUnlit;
            if (m.texture) mask |= kTextured;
            if (!m.unlit && shadowsOn && d.receiveShadows)
                mask |= settings_.softShadows ? kShadowed | kSoftShadowed : kShadowed;
            if (fog.enabled) mask |= kFogged;
            ShaderProgram* lit = useLit(mask);
            if (!lit) return;
            const glm::mat3 basis(d.world);
            // A mirroring transform turns the winding over.
            glFrontFace(glm::determinant(basis) < 0.f ? GL_CCW : GL_CW);
            lit->Set("uModel", d.world);
            lit->Set("uNormalMatrix", glm::transpose(glm::inverse(basis)));
            lit->Set("uColor", m.color.vec());
            lit->Set("uEmission", Rgb(m.emission));
            if (m.texture) m.texture->Bind(kTextureUnit);
            d.mesh->Draw();
            ++stats_.drawCalls;
            ++stats_.meshesDrawn;
        };

        // Opaque, front to back, so hidden pixels fail the depth test before they are shaded.
        // Level ground (the ground, roads and the layers laid on them) goes last, the layer
        // nearest the camera first: whatever stands on it, and the layer above, have hidden its
        // pixels by then, while its centre alone would sort it among the things on top of it.
        im.opaqueKeys.clear();
        for (size_t i : im.opaque) {
            const MeshDraw& d = list.meshes[i];
            Vec3 normal, point;
            const bool ground = FlatPlane(d, normal, point) && std::fabs(normal.y) >= kLevelGround;
            const float distance = ground ? std::fabs(glm::dot(camPos - point, normal)) : depthOf(Vec3(d.world[3]));
            im.opaqueKeys.push_back({ground, distance, i});
        }
        std::sort(im.opaqueKeys.begin(), im.opaqueKeys.end(), [](const OpaqueKey& a, const OpaqueKey& b) {
            if (a.ground != b.ground) return b.ground;
            return a.distance < b.distance;
        });
        for (size_t k = 0; k < im.opaque.size(); ++k) im.opaque[k] = im.opaqueKeys[k].index;
        glDisable(GL_BLEND);
        glDepthMask(GL_TRUE);
        for (size_t i : im.opaque) drawMesh(list.meshes[i]);

        // Outlines: back faces pushed out by a fixed number of pixels, behind the mesh itself.
        if (!im.outlined.empty()) {
            ShaderProgram& ol = *im.outline;
            ol.Use();
            ol.Set("uViewProj", viewProj);
            ol.Set("uViewportSize", Vec2(static_cast<float>(vp.width), static_cast<float>(vp.height)));
            glCullFace(GL_FRONT);
            for (size_t i : im.outlined) {
                const MeshDraw& d = list.meshes[i];
                const Material& m = *d.material;
                const glm::mat3 basis(d.world);
                glFrontFace(glm::determinant(basis) < 0.f ? GL_CCW : GL_CW);
                const bool blend = m.outlineColor.a < 1.f;
                if (blend) {
                    glEnable(GL_BLEND);
                    SetBlend(BlendMode::Transparent);
                } else {
                    glDisable(GL_BLEND);
                }
                ol.Set("uModel", d.world);
                ol.Set("uNormalMatrix", glm::transpose(glm::inverse(basis)));
                ol.Set("uOutlinePixels", m.outlineWidth * settings_.outlineWidthScale * static_cast<float>(vp.height));
                ol.Set("uOutlineColor", m.outlineColor.vec());
                d.mesh->Draw();
                ++stats_.drawCalls;
            }
            glCullFace(GL_BACK);
            glDisable(GL_BLEND);
            current = nullptr;
        }

        // Blended, back to front.
        std::stable_sort(im.blended.begin(), im.blended.end(),
                         [](const BlendedItem& a, const BlendedItem& b) { return a.depth > b.depth; });
        for (const BlendedItem& item : im.blended) {
            if (item.kind == BlendedItem::MeshItem) {
                if (!current) meshState();
                const MeshDraw& d = list.meshes[item.index];
                glEnable(GL_BLEND);
                SetBlend(d.material->blend);
                glDepthMask(GL_FALSE);
                drawMesh(d);
                glDepthMask(GL_TRUE);
                continue;
            }
            current = nullptr;  // the batch binds its own program and state
            if (item.kind == BlendedItem::ParticleItem) {
                const ParticleDraw& d = list.particles[item.index];
                const ParticleEmitter& e = *d.emitter;
                const bool additive = e.settings().blend == ParticleBlend::Additive;
                const bool local = e.settings().space == SimulationSpace::Local;
                const Vec3 right = cam.Right(), up = cam.Up();
                im.particleOrder.clear();
                const auto parts = e.particles();
                for (size_t k = 0; k < parts.size(); ++k) {
                    const Vec3 p = local ? Vec3(d.world * Vec4(parts[k].position, 1.f)) : parts[k].position;
                    im.particleOrder.push_back({depthOf(p), k});
                }
                if (!additive)
                    std::sort(im.particleOrder.begin(), im.particleOrder.end(),
                              [](const auto& a, const auto& b) { return a.first > b.first; });
                im.quads.clear();
                for (const auto& [depth, k] : im.particleOrder) {
                    const Particle& p = parts[k];
                    const Vec3 c = local ? Vec3(d.world * Vec4(p.position, 1.f)) : p.position;
                    const float h = e.SizeOf(p) * 0.5f;
                    const uint32_t col = SpriteBatch::PackColor(e.ColorOf(p));
                    const Vec3 a = c - right * h - up * h, b = c + right * h - up * h;
                    const Vec3 cc = c + right * h + up * h, dd = c - right * h + up * h;
                    im.quads.insert(im.quads.end(), {{a, {0.f, 1.f}, col},
                                                     {b, {1.f, 1.f}, col},
                                                     {cc, {1.f, 0.f}, col},
                                                     {a, {0.f, 1.f}, col},
                                                     {cc, {1.f, 0.f}, col},
                                                     {dd, {0.f, 0.f}, col}});
                }
                im.batch->Begin(viewProj, {true, additive ? BatchBlend::Additive : BatchBlend::Alpha});
                im.batch->DrawTriangles(d.texture ? d.texture : im.particleDot.get(), im.quads);
                im.batch->End();
                stats_.drawCalls += im.batch->drawCalls();
                stats_.particlesDrawn += static_cast<int>(parts.size());
            } else {
                const TextDraw& d = list.texts[item.index];
                const Mat4 toWorld = d.world * glm::scale(Mat4(1.f), Vec3(d.unitsPerPixel, d.unitsPerPixel, 1.f));
                im.batch->Begin(viewProj * toWorld, {true, BatchBlend::Alpha});
                im.batch->DrawText(*d.font, *d.layout, Rect{}, Mat4(1.f), d.color);
                im.batch->End();
                stats_.drawCalls += im.batch->drawCalls();
            }
        }
        // Overlays, back to front, over everything this camera drew.
        if (!im.overlays.empty()) {
            std::stable_sort(im.overlays.begin(), im.overlays.end(),
                             [](const BlendedItem& a, const BlendedItem& b) { return a.depth > b.depth; });
            meshState();
            glDisable(GL_DEPTH_TEST);
            glDepthMask(GL_FALSE);
            for (const BlendedItem& item : im.overlays) {
                const MeshDraw& d = list.meshes[item.index];
                if (d.material->IsBlended()) {
                    glEnable(GL_BLEND);
                    SetBlend(d.material->blend);
                } else {
                    glDisable(GL_BLEND);
                }
                drawMesh(d);
            }
            glEnable(GL_DEPTH_TEST);
        }
        glDisable(GL_BLEND);
        glDepthMask(GL_TRUE);
    }
    glFrontFace(GL_CCW);
    glDisable(GL_CULL_FACE);
    glViewport(0, 0, sw, sh);
}

}  // namespace pl
