/*
 * Draws each particle of the ParticleSystem on the same object as one textured or plain square.
 * Bounds and Draw both place particles through ForEachInWorld, so the reported box and the drawn
 * squares agree on position and size. The system is looked up at each call instead of being
 * stored, and its absence is a normal case. Draw works out the texture crop once, then applies it
 * to every particle.
 */
#include "engine/particles/particle_system_renderer.hpp"

#include <array>
#include <vector>

#include "engine/core/game_object.hpp"
#include "engine/core/registry.hpp"
#include "engine/particles/detail/visible_area.hpp"
#include "engine/particles/particle_system.hpp"
#include "engine/render/draw_context.hpp"
#include "engine/render/image.hpp"

namespace engine {

struct ParticleSystemRendererFields {
  static std::vector<FieldInfo> Get() {
    auto sprite = Field("Sprite", &ParticleSystemRenderer::_sprite);
    // Replaces the field's reader in order to call MeasureAhead once the sprite has been read. The
    // cast relies on the component being a ParticleSystemRenderer.
    sprite.read = [](Component& c, const nlohmann::json& j, FieldReader& r) {
      auto& picture = static_cast<ParticleSystemRenderer&>(c)._sprite;
      FieldCodec<std::shared_ptr<Sprite>>::Read(j, picture, r);
      MeasureAhead(picture);
    };
    return {std::move(sprite)};
  }
};

namespace {

constexpr float kClearAlpha = 0.5f / 255.0f;
// Two triangles sharing the diagonal from corner 0 to corner 2. They depend on the corner order in
// Draw: bottom left, bottom right, top right, top left.
constexpr std::array<int, 6> kQuadIndices{0, 1, 2, 0, 2, 3};

struct WorldParticle {
  Vector2 center;
  float half;
};

// Where each particle is in the world and how big it is there.
template <class Visit>
void ForEachInWorld(const ParticleSystem& system, const Transform& t, Visit&& visit) {
  // World particles are already in place and ignore the object's scale. Local ones take only its x
  // scale, which keeps them square, and its absolute value, as a mirrored object has a negative
  // one: size 1 at scale -2 gives a half side of 1.
  const bool local = system.Space() == SimulationSpace::Local;
  const auto& m = t.LocalToWorldMatrix();
  const float scale = local ? t.LossyScale().x : 1.0f;
  for (const auto& p : system.Particles()) {
    const Vector3 at = local ? m.MultiplyPoint(p.position) : p.position;
    visit(p, WorldParticle{at.xy(), p.size * std::abs(scale) / 2});
  }
}

}  // namespace

std::shared_ptr<ParticleSystem> ParticleSystemRenderer::System() const {
  auto owner = OwnerOrNull();
  return owner ? owner->GetComponent<ParticleSystem>() : nullptr;
}

bool ParticleSystemRenderer::HasContent() const {
  const auto system = System();
  return system && !system->Particles().empty();
}

engine::Bounds ParticleSystemRenderer::Bounds() const {
  const auto system = System();
  // With no system or no particles, the result is an empty box at the object's position.
  engine::Bounds box{transform()->Position(), {}};
  if (!system) return box;
  bool first = true;
  ForEachInWorld(*system, *transform(), [&](const Particle&, const WorldParticle& w) {
    const auto b = engine::Bounds{{w.center.x, w.center.y, 0}, {w.half, w.half, 0}};
    // The first particle replaces the starting box instead of growing it; otherwise the box would
    // always reach back to the emitter, which world particles may have left far behind.
    if (first)
      box = b;
    else
      box.Encapsulate(b);
    first = false;
  });
  return box;
}

void ParticleSystemRenderer::Draw(DrawContext& context) const {
  const auto system = System();
  if (!system) return;
  const auto& material = GetMaterial();
  // A material's main texture takes precedence over the component's own sprite.
  const auto& sprite = material && material->MainTexture() ? material->MainTexture() : _sprite;
  const std::shared_ptr<const Image> texture = sprite ? sprite->Texture() : nullptr;
  Vector2 uvMin{0, 0}, uvMax{1, 1};
  VisibleArea area;
  if (texture) {
    const Rect r = sprite->GetRect();
    const float w = static_cast<float>(texture->Width());
    const float h = static_cast<float>(texture->Height());
    // The rect counts rows from the bottom; texture v counts from the top.
    const Vector2 rectMin{r.x / w, 1 - (r.y + r.height) / h};
    // A rect covering the bottom 25 rows of a 100-row texture gets v from 0.75 to 1.
    const Vector2 rectMax{(r.x + r.width) / w, 1 - r.y / h};
    area = VisibleAreaOf(texture, r);
    // The crop is the same for all particles, so an empty one ends the whole draw.
    if (area.Empty()) return;
    uvMin = {Lerp(rectMin.x, rectMax.x, area.left), Lerp(rectMin.y, rectMax.y, area.top)};
    uvMax = {Lerp(rectMin.x, rectMax.x, area.right), Lerp(rectMin.y, rectMax.y, area.bottom)};
  }
  ForEachInWorld(*system, *transform(), [&](const Particle& p, const WorldParticle& w) {
    // Below half a step of the 8-bit alpha a particle blends to nothing.
    if (p.color.a < kClearAlpha) return;
    // The square is cut by the same fractions as the texture coordinates, so the picture keeps its
    // place and scale. With centre 0, half side 1 and area.left 0.25, the left edge moves from -1
    // to -0.5.
    const float left = w.center.x - w.half + 2 * w.half * area.left;
    const float right = w.center.x - w.half + 2 * w.half * area.right;
    const float top = w.center.y + w.half - 2 * w.half * area.top;
    const float bottom = w.center.y + w.half - 2 * w.half * area.bottom;
    // World y grows upwards while v grows downwards, so the bottom corners take uvMax.y.
    const std::array<Vertex, 4> quad{{{{left, bottom}, p.color, {uvMin.x, uvMax.y}},
                                      {{right, bottom}, p.color, {uvMax.x, uvMax.y}},
                                      {{right, top}, p.color, {uvMax.x, uvMin.y}},
                                      {{left, top}, p.color, {uvMin.x, uvMin.y}}}};
    // A quad a call: the software renderer copies a lone rectangle, several times faster than
    // it fills the triangles of a batch; a GPU batches consecutive calls all the same.
    context.AddTriangles(texture, Blend(), quad, kQuadIndices);
  });
}

namespace {
const ComponentRegistration<ParticleSystemRenderer, Renderer> registration("ParticleSystemRenderer",
                                                                           ParticleSystemRendererFields::Get());
}  // namespace

}  // namespace engine
