/*
 * Draws the scene's cameras in depth order into whichever framebuffer is bound. Draw first settles
 * what the whole frame shares: light and sky, particles, vehicles, the follow camera's correction
 * and the sun's shadow map. Each visible camera then gathers its surfaces with Collect and
 * AddVehicles, stages them, and draws world, sky and particles in that order. Surfaces gathered
 * for the shadow map are reused by the camera they were gathered for. Much state is held in
 * members between these steps, so the helpers depend on Draw's order of calls.
 */
#include "render/SceneRenderer.h"

#include "camera/CameraFollow.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/media/Camera.h"
#include "engine/media/Light.h"
#include "engine/media/Materials.h"
#include "engine/media/RenderSettings.h"
#include "engine/media/ShapeRenderer.h"
#include "physics/VehicleController.h"
#include "render/Coordinates.h"
#include "render/DrawOrder.h"
#include "render/Gl.h"
#include "render/ShapeMeshes.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <array>
#include <cmath>

namespace render {
namespace {

using engine::Vec3;
using engine::Vec4;

// Draw distance by quality level (Low, Medium, High).
constexpr std::array<float, 3> kDistanceScale = {0.7f, 0.85f, 1.0f};
constexpr float kSmallestPixels = 2.0f; // bounding radius on screen below which a shape is skipped
// Sun shadow map side by quality level (0: none, a soft patch under each car instead).
constexpr std::array<int, 3> kShadowResolution = {0, 1024, 2048};
// How far, in texels, the four filtered lookups of the map lie from a point: half a texel
// softens Medium's edges over three texels, a whole one gives High a broader penumbra.
constexpr std::array<float, 3> kShadowSpread = {0, 0.5f, 1.0f};
constexpr float kShadowHalfSize = 42.0f; // metres of ground the map covers each way

// A ball drawn in leaves or rock takes that material's outline.
MeshShape Outline(MeshShape mesh, engine::Material::Relief relief) {
    if (mesh != MeshShape::Sphere) return mesh;
    switch (relief) {
    case engine::Material::Relief::Foliage:
        return MeshShape::Foliage;
    case engine::Material::Relief::Rock:
        return MeshShape::Boulder;
    case engine::Material::Relief::Smooth:
        break;
    }
    return mesh;
}

// The six planes of a view-projection (Gribb & Hartmann), for bounding-sphere culling.
struct Frustum {
    std::array<Vec4, 6> planes;
    explicit Frustum(const engine::Mat4& m) {
        // GLM stores columns, so the transpose makes the matrix rows available as t[0] to t[3],
        // which the plane sums need.
        const glm::mat4 t = glm::transpose(m);
        planes = {t[3] + t[0], t[3] - t[0], t[3] + t[1], t[3] - t[1], t[3] + t[2], t[3] - t[2]};
        // Dividing by the normal's length turns the plane test into a distance in world units,
        // which Sees can compare with a radius.
        for (Vec4& p : planes)
            p /= glm::length(Vec3(p));
    }
    // A sphere is rejected only when it lies wholly behind one plane. Some spheres just outside a
    // corner still pass, which costs a draw but never loses a visible shape.
    bool Sees(const Vec3& centre, float radius) const {
        for (const Vec4& p : planes)
            if (glm::dot(Vec3(p), centre) + p.w < -radius) return false;
        return true;
    }
};

Vec3 Rgb(const Vec4& c) { return Vec3(c); }

// Ground planes and level slabs of land wider than the sun's picture both ways: what the world
// stands on, drawn after it and casting no shadow (nothing lies below it to take one).
bool IsGround(const engine::ShapeRenderer& r, const engine::Mat4& toWorld, const Vec3& size) {
    if (r.shape == engine::ShapeRenderer::Shape::Plane) return true;
    if (r.shape != engine::ShapeRenderer::Shape::Box) return false;
    const float wide = 2 * kShadowHalfSize;
    // The sun's picture is 84 metres wide. A level box of 100 × 1 × 90 counts as ground, while one
    // 10 high does not, since 100 is not below 90. The last test allows a tilt of about 8 degrees.
    return size.x >= wide && size.z >= wide && size.y * 10 < std::min(size.x, size.z) &&
           glm::normalize(Vec3(toWorld[1])).y > 0.99f;
}

WorldPass::Surface SurfaceOf(const engine::Material& m, const Vec3& size) {
    WorldPass::Surface s;
    s.color = m.color;
    s.patternColor = m.patternColor;
    s.shininess = m.shininess;
    s.emission = m.emission;
    s.pattern = static_cast<int>(m.pattern);
    s.patternScale = m.patternScale;
    s.shapeSize = size;
    return s;
}

// Limits drawing to the camera's viewport and clears it as the camera asks (the sky itself is
// drawn after the world, where nothing covers it).
void ClearViewport(const engine::Camera& camera, int x, int y, int w, int h) {
    glViewport(x, y, w, h);
    // glClear ignores the viewport but obeys the scissor box, so without this line a camera with a
    // small view would clear the whole target.
    glScissor(x, y, w, h);
    switch (camera.clearFlags) {
    case engine::Camera::ClearFlags::Skybox:
    case engine::Camera::ClearFlags::Depth:
        // Colour is left alone: a skybox camera has its sky painted later, and a depth-only camera
        // draws over the picture already there.
        glClear(GL_DEPTH_BUFFER_BIT);
        break;
    case engine::Camera::ClearFlags::SolidColor:
        glClearColor(camera.backgroundColor.x, camera.backgroundColor.y, camera.backgroundColor.z, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        break;
    case engine::Camera::ClearFlags::Nothing:
        break;
    }
}

} // namespace

SceneRenderer::SceneRenderer() : world_(meshes_) {
    // Both lists are refilled every frame and keep their storage, so they allocate again only when
    // a scene outgrows these sizes.
    cameras_.reserve(8);
    vehicles_.reserve(16);
}

void SceneRenderer::SetLook(FrameLighting& lighting, SkyLook& sky) const {
    const engine::SkyMaterial* skyMaterial =
        engine::Materials::FindSky(engine::RenderSettings::skybox().str());
    const engine::SkyMaterial fallback{};
    const engine::SkyMaterial& s = skyMaterial ? *skyMaterial : fallback;
    sky.top = Rgb(s.top);
    sky.horizon = Rgb(s.horizon);
    sky.bottom = Rgb(s.bottom);
    sky.sunColor = Rgb(s.sunColor);
    sky.stars = s.stars ? 1.0f : 0.0f;

    // The sky's sun gives the direction unless a directional light replaces it below; a direction
    // too short to normalise becomes straight down. Without such a light the colour stays black,
    // leaving only ambient light.
    lighting.lightDirection =
        glm::length(s.sunDirection) > 1e-4f ? glm::normalize(s.sunDirection) : Vec3(0, -1, 0);
    lighting.lightColor = Vec3(0);
    for (const engine::Light* light : engine::Light::All()) // the first directional light is the sun
        if (light->lightType == engine::Light::Kind::Directional) {
            lighting.lightDirection = glm::normalize(light->transform().forward());
            lighting.lightColor = Rgb(light->color) * light->intensity;
            break;
        }
    const Vec3 ambient = Rgb(engine::RenderSettings::ambientLight());
    // One ambient colour is split into a brighter part from above and a darker one from below: 0.4
    // becomes 0.46 and 0.22.
    lighting.skyAmbient = ambient * 1.15f;
    lighting.groundAmbient = ambient * 0.55f;

    lighting.fogMode =
        engine::RenderSettings::fog() ? static_cast<int>(engine::RenderSettings::fogMode()) : 0;
    lighting.fogColor = Rgb(engine::RenderSettings::fogColor());
    lighting.fogDensity = engine::RenderSettings::fogDensity();
    lighting.fogStart = engine::RenderSettings::fogStartDistance();
    lighting.fogEnd = engine::RenderSettings::fogEndDistance();
}

// Fills world_ with the shapes this camera can see, replacing what an earlier camera gathered. The
// tests run from cheap to dear: visibility, layer, frustum and distance, then size on screen.
// Lamps are judged by vehicles_, night_ and the two lamp materials, so Draw must set those first.
void SceneRenderer::Collect(const engine::Camera& camera, const engine::Mat4& viewProjection, const Vec3& eye,
                            float farClip, float pixelsPerRadian) {
    world_.Clear();
    const Frustum frustum(viewProjection);
    const auto time = static_cast<float>(engine::Time::time());
    for (const engine::ShapeRenderer* r : engine::ShapeRenderer::All()) {
        if (!r->visible) continue;
        const int layer = r->gameObject().layer();
        if (!(camera.cullingMask & (1 << layer))) continue;
        engine::Mat4 toWorld = r->transform().localToWorldMatrix();
        if (r->spin != 0) { // about the vertical through the shape's position
            const Vec3 at(toWorld[3]);
            // The shape is moved to the origin, turned and moved back, after its own transform, so
            // it spins about the world's vertical even when tilted. Wrapping the angle keeps it
            // small in long games: 90 degrees a second at 5 s is 450, drawn as 90.
            toWorld =
                glm::translate(engine::Mat4(1), at) *
                glm::rotate(engine::Mat4(1), glm::radians(std::fmod(r->spin * time, 360.0f)), Vec3(0, 1, 0)) *
                glm::translate(engine::Mat4(1), -at) * toWorld;
        }
        // The lengths of the matrix's first three columns are the scale along each of the shape's
        // axes.
        const Vec3 axes(glm::length(Vec3(toWorld[0])), glm::length(Vec3(toWorld[1])),
                        glm::length(Vec3(toWorld[2])));
        const ShapePlacement placement = PlaceShape(r->shape, r->size, r->bevel, axes);
        const Vec3 centre = Vec3(toWorld * Vec4(placement.centre, 1));
        // The largest axis scales the bounding sphere, so a shape stretched one way still fits
        // inside it.
        const float scale = std::max({axes.x, axes.y, axes.z});
        const float radius = placement.boundingRadius * scale;
        const float distance = glm::length(centre - eye);
        if (!frustum.Sees(centre, radius) || distance - radius > farClip) continue;
        // A shape whose bounding sphere spans under about four pixels shows nothing a player can
        // make out, and each costs the GL driver's vertex work as much as a near one.
        const float pixels = radius * pixelsPerRadian / std::max(distance, 1e-3f);
        if (pixelsPerRadian > 0 && pixels < kSmallestPixels) continue;
        // Seen small, round shapes take a mesh of fewer segments: the driver's vertex work
        // follows the triangles handed to it, not the pixels they cover.
        const int detail = pixelsPerRadian > 0 ? DetailForPixels(pixels) : 0;

        const engine::Material* found = engine::Materials::Find(r->material.str());
        const engine::Material& m = found ? *found : engine::Materials::Missing();
        // Patterns are laid out in metres: the shape's size times its transform's scale.
        WorldPass::Surface surface = SurfaceOf(m, glm::abs(r->size) * axes);
        // The lamp pointers are null when their materials do not exist. Testing found first keeps
        // a shape with an unknown material from matching such a null and being lit as a lamp.
        if (found && (found == brakeLight_ || found == headlight_))
            LightLamp(*r, found == brakeLight_, surface);
        surface.patternOffset = m.scroll * time + r->textureOffset;
        surface.color.w *= r->opacity;
        // The bounding sphere already worked out for culling is handed on with the surface.
        world_.Add(meshes_.Get(Outline(placement.mesh, m.relief), placement.param, detail), toWorld * placement.local,
                   surface, IsGround(*r, toWorld, surface.shapeSize), {centre, radius});
    }
}

// Changes only the copy of the surface made for this draw, so the shared material stays as it was
// and other lamps using it are unaffected.
void SceneRenderer::LightLamp(const engine::ShapeRenderer& lamp, bool brake,
                              WorldPass::Surface& surface) const {
    if (!brake) {
        if (night_) { // headlights on after dark
            surface.emission = 1;
            surface.color = Vec4(1, 0.97f, 0.85f, 1);
        }
        return;
    }
    // Tail lights glow while their vehicle brakes.
    for (const engine::Transform* t = lamp.transform().parent(); t; t = t->parent())
        for (const physics::VehicleController* v : vehicles_)
            if (&v->transform() == t) {
                // The nearest vehicle above the lamp decides, and the search ends there whether or
                // not it is braking.
                if (v->brakeInput > 0.05f || v->handbrakeInput > 0.5f) {
                    surface.emission = 1;
                    surface.color = Vec4(1, 0.12f, 0.06f, 1);
                }
                return;
            }
}

// Walks the tree of objects, adding active, enabled vehicle controllers to vehicles_. An inactive
// object ends the walk at once, which skips everything below it. Draw empties the list before
// starting from the scene's roots.
void SceneRenderer::FindVehicles(engine::GameObject& object) {
    if (!object.activeInHierarchy()) return;
    for (const auto& c : object.components())
        if (engine::IsTypeOf(*c, physics::VehicleController::type) && c->isActiveAndEnabled())
            vehicles_.push_back(static_cast<const physics::VehicleController*>(c.get()));
    for (engine::Transform* child : object.transform().children())
        FindVehicles(child->gameObject());
}

// Adds what vehicles need beyond their own shapes: plain wheels where the content supplies no
// wheel models, and a soft dark patch underneath when no shadow map serves this camera. It adds to
// what Collect gathered, so it must run after Collect, which clears world_.
void SceneRenderer::AddVehicles(const engine::Camera& camera, bool withShadowMap) {
    static const engine::Material kShadow{"shadow", {0, 0, 0, 0.38f}};
    const engine::Material* rubber = engine::Materials::Find("rubber");
    const engine::Material* chrome = engine::Materials::Find("chrome");
    const int cylinder = meshes_.Get(MeshShape::Cylinder);
    for (const physics::VehicleController* v : vehicles_) {
        if (!(camera.cullingMask & (1 << v->gameObject().layer()))) continue;
        Vec3 ground(0);
        int grounded = 0;
        float radius = v->wheelRadius;
        for (int i = 0; i < v->wheelCount(); ++i) {
            const physics::WheelPose& pose = v->wheelPose(i);
            const auto w = static_cast<std::size_t>(i);
            // A wheel without a positive radius of its own, or without an entry in the list, takes
            // the vehicle's common radius.
            const float r =
                w < v->wheels.size() && v->wheels[w].radius > 0 ? v->wheels[w].radius : v->wheelRadius;
            radius = r;
            if (pose.grounded) {
                // The contact point is one radius below the wheel's centre. Summing the grounded
                // wheels and dividing later puts the patch at their middle.
                ground += pose.position - Vec3(0, r, 0);
                ++grounded;
            }
            if (!v->wheelModels.empty()) continue; // the content's own wheels follow the poses
            // A tyre: a cylinder lying along the wheel's axle (its x axis), with a hub.
            const engine::Mat4 axle = glm::translate(engine::Mat4(1), pose.position) *
                                      glm::mat4_cast(pose.rotation) *
                                      glm::rotate(engine::Mat4(1), glm::radians(90.0f), Vec3(0, 0, 1));
            // The hub is narrower across but slightly longer than the tyre, so its ends stand
            // clear of the tyre's: at r = 0.35 the tyre is 0.245 wide and the hub 0.252.
            const Vec3 tyre(2 * r, 0.7f * r, 2 * r), hub(1.1f * r, 0.72f * r, 1.1f * r);
            world_.Add(cylinder, axle * glm::scale(engine::Mat4(1), tyre),
                       SurfaceOf(rubber ? *rubber : engine::Materials::Missing(), tyre));
            world_.Add(cylinder, axle * glm::scale(engine::Mat4(1), hub),
                       SurfaceOf(chrome ? *chrome : engine::Materials::Missing(), hub));
        }
        if (grounded == 0 || withShadowMap) continue; // airborne: no contact point to lay the patch on
        ground /= static_cast<float>(grounded);
        const engine::Transform& body = v->transform();
        const float yaw = glm::radians(engine::YawOf(body.forward()));
        // The patch grows with the last wheel's radius but has a least size. Radius 0.35 gives 2.1
        // by 3.85, raised to 2.2 by 4.2, while 0.5 gives 3 by 5.5.
        const Vec3 size(std::max(2.2f, 6 * radius), 0.01f, std::max(4.2f, 11 * radius));
        // Lifted 3 centimetres, the patch does not fight the ground for depth. It turns with the
        // body's heading only, so pitch and roll do not tip it.
        const engine::Mat4 shadow = glm::translate(engine::Mat4(1), ground + Vec3(0, 0.03f, 0)) *
                                    glm::rotate(engine::Mat4(1), yaw, Vec3(0, 1, 0)) *
                                    glm::scale(engine::Mat4(1), size);
        world_.Add(cylinder, shadow, SurfaceOf(kShadow, size));
    }
}

// Works out how far the follow camera must be shifted this frame and stores the shift instead of
// moving the rig, so drawing leaves the scene as it found it. PoseOf applies the shift. Leaving
// smooth follow resets the guard, so an old state does not carry into the next time it follows.
void SceneRenderer::GuardFollowView() {
    followRig_ = nullptr;
    followOffset_ = Vec3(0);
    camera::CameraFollow* follow = camera::CameraFollow::instance.getOrNull();
    if (!follow || !follow->isActiveAndEnabled() ||
        follow->mode != camera::CameraFollow::Mode::SmoothFollow) {
        followGuard_.Reset();
        return;
    }
    const engine::Transform* target = follow->target.getOrNull();
    if (!target) return; // a stopped camera holds its last guarded pose
    followRig_ = &follow->transform();
    const Vec3 wanted = followRig_->position();
    // Real time is used, so the guard goes on working while game time is slowed or stopped.
    followOffset_ =
        followGuard_.Guard(target->position(), wanted, engine::Time::unscaledDeltaTime()) - wanted;
}

namespace {
// A transform counts as below itself, so a camera sitting directly on the follow rig is included.
bool Below(const engine::Transform& t, const engine::Transform* ancestor) {
    for (const engine::Transform* p = &t; p; p = p->parent())
        if (p == ancestor) return true;
    return false;
}
} // namespace

// Gives the pose the camera is drawn from. The guard's shift reaches only cameras on or under the
// follow rig; others keep the scene's position.
void SceneRenderer::PoseOf(const engine::Camera& camera, Vec3& eye, engine::Quat& rotation) const {
    const engine::Transform& t = camera.transform();
    rotation = t.rotation();
    eye = followRig_ && Below(t, followRig_) ? t.position() + followOffset_ : t.position();
}

// Turns a camera's settings into pixels, clip distances and matrices for this frame.
// GuardFollowView and handOver_.Track must already have run, because the pose passes through both.
SceneRenderer::CameraView SceneRenderer::ViewOf(const engine::Camera& camera, int width, int height,
                                                int quality) const {
    CameraView v;
    // The camera's rect holds fractions of the target: x 0.5 with width 0.5 on a target 1280 wide
    // gives pixels 640 to 1280. Width and height are kept at 1 or more so that the aspect division
    // below holds.
    v.x = static_cast<int>(std::lround(camera.rect.x * static_cast<float>(width)));
    v.y = static_cast<int>(std::lround(camera.rect.y * static_cast<float>(height)));
    v.w = std::max(1, static_cast<int>(std::lround(camera.rect.z * static_cast<float>(width))));
    v.h = std::max(1, static_cast<int>(std::lround(camera.rect.w * static_cast<float>(height))));
    const float aspect = static_cast<float>(v.w) / static_cast<float>(v.h);
    const float nearClip = std::max(camera.nearClipPlane, 0.01f);
    v.farClip =
        std::max(camera.farClipPlane * kDistanceScale[static_cast<std::size_t>(quality)], nearClip + 0.1f);
    const engine::Mat4 projection =
        camera.orthographic
            ? glm::ortho(-camera.orthographicSize * aspect, camera.orthographicSize * aspect,
                         -camera.orthographicSize, camera.orthographicSize, nearClip, v.farClip)
            : ProjectionMatrix(camera.fieldOfView, aspect, nearClip, v.farClip);
    PoseOf(camera, v.eye, v.rotation);
    // Adjusts the pose in place, so it has to come before the view matrix is built. Culling,
    // lighting and drawing then use the same eye.
    handOver_.Apply(v.eye, v.rotation);
    v.viewProjection = projection * ViewMatrix(v.eye, v.rotation);
    // Pixels per radian across the view's height (perspective views only; 0 culls nothing).
    v.pixelsPerRadian = camera.orthographic ? 0.0f
                                            : 0.5f * static_cast<float>(v.h) /
                                                  std::tan(glm::radians(0.5f * camera.fieldOfView));
    return v;
}

// Draws one frame, adding its counts to stats. The GL tests it needs are switched on here and off
// at the end, so it does not depend on the state left by the previous frame's other drawing.
void SceneRenderer::Draw(int width, int height, FrameStats& stats) {
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);
    glFrontFace(kFrontFaceClockwise ? GL_CW : GL_CCW);
    glEnable(GL_SCISSOR_TEST);
    glViewport(0, 0, width, height);
    glScissor(0, 0, width, height);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    FrameLighting lighting;
    SkyLook sky;
    SetLook(lighting, sky);
    night_ = sky.stars > 0;
    brakeLight_ = engine::Materials::Find("brake_light");
    headlight_ = engine::Materials::Find("headlight");
    // Clamped because the level indexes tables of three entries.
    const int quality = std::clamp(engine::QualitySettings::GetQualityLevel(), 0, 2);

    // Particles advance once per frame, outside the camera loop; otherwise two cameras would run
    // them at double speed. The cameras share the one list of instances, which holds until the
    // field next changes.
    particleDriver_.Update(particles_, engine::Time::deltaTime(), engine::Time::unscaledDeltaTime(), quality);
    const auto particles = particles_.Instances();
    stats.particles = static_cast<int>(particles.size());

    vehicles_.clear();
    for (engine::GameObject* root : engine::Engine::Current().roots())
        FindVehicles(*root);
    cameras_.assign(engine::Camera::allCameras().begin(), engine::Camera::allCameras().end());
    // A lower depth draws first, and the stable sort keeps cameras of equal depth in the engine's
    // order, so overlapping views do not swap between frames.
    SortStable(cameras_,
               [](const engine::Camera* a, const engine::Camera* b) { return a->depth < b->depth; });
    hasMainCamera_ = false;
    GuardFollowView();
    const std::size_t firstVisible = FirstVisibleCamera(cameras_);
    {
        Vec3 eye(0);
        engine::Quat rotation(1, 0, 0, 0);
        const engine::Camera* screen = firstVisible < cameras_.size() ? cameras_[firstVisible] : nullptr;
        // The pose is taken from PoseOf and not from ViewOf, whose result already includes the
        // hand-over that Track is about to update.
        if (screen) PoseOf(*screen, eye, rotation);
        handOver_.Track(screen, eye, rotation, engine::Time::realtimeSinceStartup());
    }

    // The sun's picture is drawn before any camera starts: switching to it in the middle of a
    // camera's drawing makes a software rasteriser finish that work first, on one thread.
    std::size_t shadowed = cameras_.size(), staged = cameras_.size();
    const int shadowResolution = kShadowResolution[static_cast<std::size_t>(quality)];
    // The first visible perspective camera that draws any layer gets the shadow map. An index
    // equal to the number of cameras means none, as it does for staged.
    for (std::size_t index = firstVisible; shadowResolution > 0 && index < cameras_.size(); ++index)
        if (!cameras_[index]->orthographic && cameras_[index]->cullingMask != 0) {
            shadowed = index;
            break;
        }
    if (shadowed < cameras_.size()) {
        const engine::Camera& camera = *cameras_[shadowed];
        const CameraView view = ViewOf(camera, width, height, quality);
        Collect(camera, view.viewProjection, view.eye, view.farClip, view.pixelsPerRadian);
        AddVehicles(camera, true);
        // The box follows the ground the camera looks at, a little ahead of it.
        Vec3 ahead = view.rotation * engine::kForward;
        // Only the heading matters here. The box is centred 0.55 × 42, about 23 metres, ahead of
        // the eye, or right at the eye when the camera looks straight down and has no heading.
        ahead.y = 0;
        const float flat = glm::length(ahead);
        const Vec3 centre = view.eye + (flat > 1e-3f ? ahead / flat * (0.55f * kShadowHalfSize) : Vec3(0));
        lighting.lightViewProjection =
            ShadowMap::LightViewProjection(centre, lighting.lightDirection, kShadowHalfSize, shadowResolution);
        world_.Stage(view.eye, &lighting.lightViewProjection);
        staged = shadowed;
        lighting.shadowTexture = 0;
        if (world_.instanceCount() > 0) {
            GLint target = 0;
            // The target is not always the window: a capture draws into its own framebuffer. The
            // binding is remembered so that the cameras go on drawing there after the shadow map.
            glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &target);
            shadowMap_.Begin(shadowResolution);
            stats.drawCalls += world_.Shadows(lighting.lightViewProjection);
            stats.shadowTriangles += world_.lastTriangles();
            glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(target));
            lighting.shadowTexture = shadowMap_.texture();
            // Converts texels into a fraction of the map's side: on Medium, 0.5 / 1024.
            lighting.shadowSpread =
                kShadowSpread[static_cast<std::size_t>(quality)] / static_cast<float>(shadowResolution);
        }
    }

    for (std::size_t index = 0; index < cameras_.size(); ++index) {
        const engine::Camera* camera = cameras_[index];
        const CameraView view = ViewOf(*camera, width, height, quality);
        const bool hidden = index < firstVisible; // a later camera paints over all of it
        if (!hidden) ClearViewport(*camera, view.x, view.y, view.w, view.h);
        lighting.viewProjection = view.viewProjection;
        lighting.cameraPosition = view.eye;
        lighting.cameraRight = view.rotation * engine::kRight;
        lighting.cameraUp = view.rotation * engine::kUp;
        // The first camera stands in until the main one is reached. This comes before the hidden
        // test, so the main camera's matrix is recorded even when another view covers it.
        if (!hasMainCamera_ || camera == engine::Camera::main()) {
            mainViewProjection_ = lighting.viewProjection;
            hasMainCamera_ = true;
        }
        if (hidden) continue;

        if (camera->cullingMask != 0) {
            if (index != staged) { // the shadowed camera's surfaces were staged with the sun's picture
                Collect(*camera, view.viewProjection, view.eye, view.farClip, view.pixelsPerRadian);
                AddVehicles(*camera, false);
                world_.Stage(view.eye);
                staged = index;
            }
            const unsigned shadowTexture = lighting.shadowTexture;
            // The map was made around another camera's view, so it is switched off for this draw
            // and put back for the cameras after it.
            if (index != shadowed) lighting.shadowTexture = 0;
            stats.drawCalls += world_.Draw(lighting);
            stats.triangles += world_.lastTriangles();
            lighting.shadowTexture = shadowTexture;
            stats.instances += static_cast<int>(world_.instanceCount());
        }
        // A camera whose mask is empty skips the world but can still show sky and particles.
        if (camera->clearFlags == engine::Camera::ClearFlags::Skybox) {
            sky_.Draw(sky, lighting);
            ++stats.drawCalls;
        }
        // Particles come after the sky because they write no depth, so a sky drawn later would
        // paint over them.
        stats.drawCalls += particlePass_.Draw(particles, lighting);
        ++stats.cameras;
    }
    // Whatever draws next gets the whole target, with depth, culling and scissor tests off.
    glViewport(0, 0, width, height);
    glScissor(0, 0, width, height);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
}

} // namespace render
