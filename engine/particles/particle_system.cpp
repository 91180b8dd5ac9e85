/*
 * Runs a particle emitter on the CPU and names its settings for the component registry. Advance
 * drives each step: Simulate first ages, moves and removes the particles already out, then EmitDue
 * turns the elapsed time into a count from rate and bursts, and Emit creates that many. Stopped
 * systems still simulate, paused ones do not. Particle positions and velocities are kept in the
 * space chosen by _space, so both Emit and Simulate convert between local and world where the two
 * differ.
 */
#include "engine/particles/particle_system.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/random.hpp"
#include "engine/core/registry.hpp"
#include "engine/core/transform.hpp"
#include "engine/particles/detail/particle_registry.hpp"

namespace engine {

template <>
struct EnumNames<ParticleShapeType> {
  static const std::vector<std::pair<std::string_view, ParticleShapeType>>& Get() {
    static const std::vector<std::pair<std::string_view, ParticleShapeType>> names{
        {"Circle", ParticleShapeType::Circle}, {"Cone", ParticleShapeType::Cone}, {"Box", ParticleShapeType::Box}};
    return names;
  }
};

template <>
struct EnumNames<SimulationSpace> {
  static const std::vector<std::pair<std::string_view, SimulationSpace>>& Get() {
    static const std::vector<std::pair<std::string_view, SimulationSpace>> names{{"Local", SimulationSpace::Local},
                                                                                 {"World", SimulationSpace::World}};
    return names;
  }
};

template <>
struct StructFields<ParticleShape> {
  static const std::vector<StructField<ParticleShape>>& Get() {
    static const std::vector<StructField<ParticleShape>> fields{
        MakeStructField("Type", &ParticleShape::Type), MakeStructField("Radius", &ParticleShape::Radius),
        MakeStructField("Angle", &ParticleShape::Angle), MakeStructField("Size", &ParticleShape::Size)};
    return fields;
  }
};

template <>
struct StructFields<ParticleBurst> {
  static const std::vector<StructField<ParticleBurst>>& Get() {
    static const std::vector<StructField<ParticleBurst>> fields{MakeStructField("Time", &ParticleBurst::Time),
                                                                MakeStructField("Count", &ParticleBurst::Count)};
    return fields;
  }
};

template <>
struct StructFields<ColorOverLifetime> {
  static const std::vector<StructField<ColorOverLifetime>>& Get() {
    static const std::vector<StructField<ColorOverLifetime>> fields{MakeStructField("Start", &ColorOverLifetime::Start),
                                                                    MakeStructField("End", &ColorOverLifetime::End)};
    return fields;
  }
};

// A friend of ParticleSystem, which lets it take pointers to the private settings. Run-time state
// such as _time and _particles is left out of the list.
struct ParticleSystemFields {
  static std::vector<FieldInfo> Get() {
    using P = ParticleSystem;
    return {Field("Duration", &P::_duration),
            Field("Looping", &P::_looping),
            Field("PlayOnAwake", &P::_playOnAwake),
            Field("StartLifetime", &P::_startLifetime),
            Field("StartSpeed", &P::_startSpeed),
            Field("StartSize", &P::_startSize),
            Field("StartColor", &P::_startColor),
            Field("ColorOverLifetime", &P::_colorOverLifetime),
            Field("GravityModifier", &P::_gravityModifier),
            Field("EmissionRate", &P::_emissionRate),
            Field("Bursts", &P::_bursts),
            Field("Shape", &P::_shape),
            Field("SimulationSpace", &P::_space),
            Field("MaxParticles", &P::_maxParticles)};
  }
};

namespace {

constexpr Vector3 kGravity{0, -9.81f, 0};
// A cycle shorter than this would emit without end in one frame.
constexpr float kShortestCycleSeconds = 0.01f;

// Alpha is multiplied too: a start alpha of 0.5 under a lifetime alpha of 0.5 gives 0.25.
Color Multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

}  // namespace

void ParticleSystem::Awake() {
  // A default-constructed mt19937 has a fixed seed, so without this every system would repeat the
  // same sequence.
  _random.seed(Random::NextSeed());
  if (_playOnAwake) Play();
}

void ParticleSystem::OnEnable() { ParticleRegistry::Add(*this); }
void ParticleSystem::OnDisable() { ParticleRegistry::Remove(*this); }

void ParticleSystem::Play() {
  // Only a stopped system starts over. After a pause, both the clock and the fraction of a
  // particle still owed are kept, and calling Play while playing changes nothing.
  if (_state == State::Stopped) {
    _time = 0;
    _emitDebt = 0;
  }
  _state = State::Playing;
}

void ParticleSystem::Pause() {
  if (_state == State::Playing) _state = State::Paused;
}

void ParticleSystem::Stop() { _state = State::Stopped; }

void ParticleSystem::Clear() { _particles.clear(); }

void ParticleSystem::Advance(float seconds) {
  if (_state == State::Paused || seconds <= 0) return;
  // Runs before emission, so a particle born in this step stays at its birth position with age 0
  // until the next one. It also frees the places of dead particles before Emit checks the limit.
  Simulate(seconds);
  if (_state != State::Playing) return;
  const float duration = std::max(_duration, kShortestCycleSeconds);
  float from = _time;
  float to = _time + seconds;
  // Splits a step that crosses the end of a cycle. With a duration of 5, a time of 4.9 and a step
  // of 0.3, it emits for 4.9 to 5, then the code below emits for 0 to 0.2. A long step may pass
  // through several cycles.
  while (to >= duration) {
    EmitDue(from, duration, duration - from);
    if (!_looping) {
      // The rest of the step past the end is dropped, and _time rests at the duration until Play
      // resets it.
      _state = State::Stopped;
      _time = duration;
      return;
    }
    from = 0;
    to -= duration;
  }
  EmitDue(from, to, to - from);
  _time = to;
}

void ParticleSystem::EmitDue(float from, float to, float seconds) {
  // Carries the fraction between steps so that the rate holds at any frame length. At 10 per
  // second and steps of 0.25 s, the debt reaches 2.5: two are emitted and 0.5 stays. The next step
  // reaches 3 and emits three. A negative rate counts as zero.
  _emitDebt += std::max(0.0f, _emissionRate) * seconds;
  const int due = static_cast<int>(std::floor(_emitDebt));
  _emitDebt -= static_cast<float>(due);
  int count = due;
  // The range includes its start but not its end, so a burst on the border of two steps fires
  // once. A burst at or past the cycle's duration never fires.
  for (const auto& burst : _bursts)
    if (burst.Time >= from && burst.Time < to) count += std::max(0, burst.Count);
  Emit(count);
}

void ParticleSystem::Emit(int count) {
  // Particles over the limit are dropped, not postponed: EmitDue has already taken them off the
  // debt.
  count = std::min(count, _maxParticles - static_cast<int>(_particles.size()));
  if (count <= 0) return;
  std::uniform_real_distribution<float> unit(0.0f, 1.0f);
  const auto t = transform();
  for (int i = 0; i < count; ++i) {
    Vector3 position;
    Vector3 direction{0, 1, 0};
    switch (_shape.Type) {
      case ParticleShapeType::Circle: {
        const float angle = unit(_random) * 2 * kPi;
        // A quarter of the disc's area lies within half its radius, and a random 0.25 gives
        // exactly that half.
        const float r = _shape.Radius * std::sqrt(unit(_random));  // even over the disc
        direction = {std::cos(angle), std::sin(angle), 0};
        position = direction * r;
        break;
      }
      case ParticleShapeType::Cone: {
        // An Angle of 25 gives a spread from -25 to 25 degrees around local up; a positive spread
        // leans towards -x.
        const float spread = (unit(_random) * 2 - 1) * _shape.Angle * kDeg2Rad;
        direction = {-std::sin(spread), std::cos(spread), 0};
        position = {(unit(_random) * 2 - 1) * _shape.Radius, 0, 0};
        break;
      }
      case ParticleShapeType::Box:
        position = {(unit(_random) - 0.5f) * _shape.Size.x, (unit(_random) - 0.5f) * _shape.Size.y,
                    (unit(_random) - 0.5f) * _shape.Size.z};
        break;
    }
    Particle p;
    p.position = position;
    p.velocity = direction * _startSpeed;
    // World particles are converted once, at birth, so later moves of the emitter leave them
    // behind. Local ones stay unconverted and follow it when drawn.
    if (_space == SimulationSpace::World) {
      p.position = t->TransformPoint(position);
      p.velocity = t->LocalToWorldMatrix().MultiplyVector(p.velocity);
    }
    // A lifetime of zero or less still yields a particle, which the next Simulate removes.
    p.lifetime = std::max(0.0f, _startLifetime);
    p.size = _startSize;
    p.color = _colorOverLifetime ? Multiply(_startColor, _colorOverLifetime->Start) : _startColor;
    _particles.push_back(p);
  }
}

void ParticleSystem::Simulate(float seconds) {
  Vector3 gravity = kGravity * _gravityModifier;
  // Gravity is given in world axes, but local particles store local velocities, so it is converted
  // to keep pulling down in the world when the emitter is turned.
  if (_space == SimulationSpace::Local && _gravityModifier != 0)
    gravity = transform()->WorldToLocalMatrix().MultiplyVector(gravity);
  for (auto& p : _particles) {
    p.age += seconds;
    // Velocity changes before position and the new value moves the particle. From rest, with a
    // modifier of 1 and a step of 0.1 s, the velocity becomes -0.981 and the fall is 0.0981.
    p.velocity += gravity * seconds;
    p.position += p.velocity * seconds;
    // The lifetime check avoids a division by zero. Without a colour over lifetime, the colour set
    // at birth stays.
    if (_colorOverLifetime && p.lifetime > 0)
      p.color = Multiply(_startColor,
                         Color::Lerp(_colorOverLifetime->Start, _colorOverLifetime->End, Clamp01(p.age / p.lifetime)));
  }
  std::erase_if(_particles, [](const Particle& p) { return p.age >= p.lifetime; });
}

namespace {
const ComponentRegistration<ParticleSystem> registration("ParticleSystem", ParticleSystemFields::Get());
}  // namespace

}  // namespace engine
