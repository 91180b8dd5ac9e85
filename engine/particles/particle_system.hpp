#pragma once
#include <cstdint>
#include <optional>
#include <random>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"

namespace engine {

enum class ParticleShapeType { Circle, Cone, Box };
enum class SimulationSpace { Local, World };

// Where particles are born and which way they fly. In 2D the emitter's "forward" is its
// local up (+y): cones open around it and boxes emit along it; circles emit outward.
struct ParticleShape {
  ParticleShapeType Type = ParticleShapeType::Cone;
  float Radius = 1;       // circle radius; cone base half-width
  float Angle = 25;       // cone half-angle, degrees
  Vector3 Size{1, 1, 0};  // box
};

struct ParticleBurst {
  float Time = 0;  // seconds into each cycle
  int Count = 10;
};

// The colour a particle is tinted with over its life, from birth to death (times StartColor).
struct ColorOverLifetime {
  engine::Color Start = engine::Color::White();
  engine::Color End = engine::Color::White();
};

struct Particle {
  Vector3 position;  // in the simulation space
  Vector3 velocity;
  float age = 0;
  float lifetime = 1;
  float size = 1;
  engine::Color color;
};

// Emits and moves particles as set up in the scene; a ParticleSystemRenderer on the same
// object draws them. Advanced with scaled time in the Animate phase while active and enabled.
// States: stopped (nothing emitted), playing, paused (everything frozen). A system that does
// not loop stops by itself at the end of its duration; its particles live on.
class ParticleSystem : public Component {
 public:
  // From stopped: a new cycle from its start. From paused: goes on where it was.
  void Play();
  void Pause();
  // Stops emitting; particles already out live their lives.
  void Stop();
  // Removes every particle now.
  void Clear();
  bool IsPlaying() const { return _state == State::Playing; }
  bool IsPaused() const { return _state == State::Paused; }
  // Playing or paused, or particles still out.
  bool IsAlive() const { return _state != State::Stopped || !_particles.empty(); }

  float StartLifetime() const { return _startLifetime; }
  void SetStartLifetime(float seconds) { _startLifetime = seconds; }
  float Duration() const { return _duration; }
  SimulationSpace Space() const { return _space; }
  const std::vector<Particle>& Particles() const { return _particles; }
  // Seconds into the current cycle.
  float Time() const { return _time; }

  // One step of the clock, in seconds; the frame loop calls it.
  void Advance(float seconds);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend struct ParticleSystemFields;
  enum class State { Stopped, Playing, Paused };

  void Emit(int count);
  void EmitDue(float from, float to, float seconds);
  void Simulate(float seconds);

  float _duration = 5;
  bool _looping = true;
  bool _playOnAwake = true;
  float _startLifetime = 5;
  float _startSpeed = 5;
  float _startSize = 1;
  engine::Color _startColor = engine::Color::White();
  std::optional<engine::ColorOverLifetime> _colorOverLifetime;
  float _gravityModifier = 0;
  float _emissionRate = 10;  // per second
  std::vector<ParticleBurst> _bursts;
  ParticleShape _shape;
  SimulationSpace _space = SimulationSpace::Local;
  int _maxParticles = 1000;

  State _state = State::Stopped;
  float _time = 0;
  float _emitDebt = 0;  // fractional particles owed by the rate
  std::vector<Particle> _particles;
  std::mt19937 _random;
};

}  // namespace engine
