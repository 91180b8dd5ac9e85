// The physics layer's step against Box2D's own b2World::Step on the same world: 200 bodies
// (walls, pegs and trigger zones standing still, a paddle that turns, dynamic boxes and balls
// churned by it), every body and zone listening to its contacts as the game's toys do.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/scene.hpp"
#include "engine/log/log.hpp"
#include "engine/physics/detail/system.hpp"
#include "engine/physics/physics.hpp"
#include "engine/time/time.hpp"

namespace {

// The kind settles three things in both builders: circle or box, body type, and solid or trigger.
enum class Kind { Wall, Peg, Zone, Paddle, Box, Ball };

struct BodySpec {
  Kind kind;
  b2Vec2 position;
  b2Vec2 size;  // a box's width and height; a circle's diameter in x
};

// Degrees suit the layer's call; Box2DStep converts them to radians.
constexpr float kPaddleDegreesPerSecond = 90.0f;
constexpr float kFriction = 0.4f;      // the layer's fixture friction
constexpr float kAngularDrag = 0.05f;  // Rigidbody2D's default
constexpr int kWarmUpSteps = 120;      // the pile has formed and is churning

// Both benchmarks build from this one list, so a change here changes both sides alike. It adds up
// to 200: four walls, the paddle, 15 pegs, 10 zones and 170 dynamic bodies.
std::vector<BodySpec> World200() {
  std::vector<BodySpec> specs = {
      {Kind::Wall, {0, -5.5f}, {24, 1}},         {Kind::Wall, {0, 7.0f}, {24, 1}},
      {Kind::Wall, {-11.5f, 0.75f}, {1, 13.5f}}, {Kind::Wall, {11.5f, 0.75f}, {1, 13.5f}},
      {Kind::Paddle, {0, -2.5f}, {6, 0.4f}},
  };
  for (int i = 0; i < 15; ++i) specs.push_back({Kind::Peg, {static_cast<float>(i) * 1.4f - 9.8f, -1.0f}, {0.6f, 0}});
  // Zones 2 wide and 2.2 apart leave gaps of 0.2; at y = -4.5 with height 1 they rest on the
  // floor's top at -5.
  for (int i = 0; i < 10; ++i) specs.push_back({Kind::Zone, {static_cast<float>(i) * 2.2f - 9.9f, -4.5f}, {2, 1}});
  for (int i = 0; i < 170; ++i) {
    // Seventeen to a row, boxes at even indices and balls at odd ones: body 20 is a box in column
    // 3 of row 1, at x = -6, y = 0.7.
    const b2Vec2 at{static_cast<float>(i % 17) * 1.2f - 9.6f, static_cast<float>(i / 17) * 0.9f - 0.2f};
    specs.push_back(i % 2 ? BodySpec{Kind::Ball, at, {0.8f, 0}} : BodySpec{Kind::Box, at, {0.8f, 0.8f}});
  }
  return specs;
}

bool IsCircle(Kind k) { return k == Kind::Peg || k == Kind::Ball; }
bool IsDynamic(Kind k) { return k == Kind::Box || k == Kind::Ball; }

// Shared by both benchmarks, so each sets it to zero after its warm-up and before its timed loop.
std::int64_t callbacks = 0;  // of the world being measured

// What a toy does with its contacts: looks at the other side and the contact points.
class ContactCounter : public engine::Component {
 public:
  void OnCollisionEnter2D(engine::Collision2D& c) override { Count(c); }
  // Stay calls are counted too, while CountingListener hears only begin and end, so the two
  // counters are not expected to match.
  void OnCollisionStay2D(engine::Collision2D& c) override { Count(c); }
  void OnCollisionExit2D(engine::Collision2D& c) override { Count(c); }
  void OnTriggerEnter2D(engine::Collider2D& other) override { Count(other); }
  void OnTriggerStay2D(engine::Collider2D& other) override { Count(other); }
  void OnTriggerExit2D(engine::Collider2D& other) override { Count(other); }

 private:
  static void Count(engine::Collider2D& other) {
    ++callbacks;
    benchmark::DoNotOptimize(&other);
  }
  static void Count(engine::Collision2D& c) {
    ++callbacks;
    // Without DoNotOptimize the compiler could drop these unused reads, and their cost would
    // vanish from the measurement.
    benchmark::DoNotOptimize(c.gameObject.Lock());
    benchmark::DoNotOptimize(c.contacts.size());
  }
};

void BuildLayerWorld() {
  for (const auto& spec : World200()) {
    auto o = engine::GameObject::Create("Body");
    o->transform()->SetPosition({spec.position.x, spec.position.y, 0});
    // Walls, pegs and zones get a collider but no Rigidbody2D.
    if (spec.kind == Kind::Paddle || IsDynamic(spec.kind)) {
      auto rb = o->AddComponent<engine::Rigidbody2D>();
      if (spec.kind == Kind::Paddle) {
        rb->SetBodyType(engine::RigidbodyType2D::Kinematic);
        rb->SetAngularVelocity(kPaddleDegreesPerSecond);
      }
    }
    if (IsCircle(spec.kind)) {
      o->AddComponent<engine::CircleCollider2D>()->SetRadius(spec.size.x / 2);
    } else {
      auto box = o->AddComponent<engine::BoxCollider2D>();
      box->SetSize({spec.size.x, spec.size.y});
      box->SetIsTrigger(spec.kind == Kind::Zone);
    }
    if (IsDynamic(spec.kind) || spec.kind == Kind::Zone) o->AddComponent<ContactCounter>();
  }
}

// The library may run this function several times with growing iteration counts, so each run
// builds its own engine and scene and shuts the engine down at the end.
void LayerStep(benchmark::State& state) {
  engine::Log::SetEchoToStderr(false);
  engine::Engine::Init(engine::ClockKind::Virtual, engine::Time::kFixedDeltaTime);
  engine::SceneManager::CreateEmptyScene("Bench");
  BuildLayerWorld();
  for (int i = 0; i < kWarmUpSteps; ++i) engine::physics_detail::StepWorlds();
  callbacks = 0;
  for (auto _ : state) engine::physics_detail::StepWorlds();
  // kAvgIterations divides by the number of timed steps: 5000 callbacks over 100 steps show as 50.
  state.counters["callbacks"] = benchmark::Counter(static_cast<double>(callbacks), benchmark::Counter::kAvgIterations);
  engine::Engine::Shutdown();
}

// A game written on Box2D alone would listen like this.
class CountingListener : public b2ContactListener {
 public:
  // Box2D reports sensor overlaps through these calls as well, so the zones are counted here.
  void BeginContact(b2Contact* contact) override { Count(contact); }
  void EndContact(b2Contact* contact) override { Count(contact); }

 private:
  void Count(b2Contact* contact) {
    ++callbacks;
    benchmark::DoNotOptimize(contact->GetFixtureA()->GetBody()->GetUserData().pointer);
    benchmark::DoNotOptimize(contact->GetManifold()->pointCount);
  }
};

void Box2DStep(benchmark::State& state) {
  b2World world({0, -9.81f});
  CountingListener listener;
  world.SetContactListener(&listener);
  for (const auto& spec : World200()) {
    b2BodyDef def;
    def.position = spec.position;
    // Box2D's own default is no damping, so the layer's value has to be set for the two worlds to
    // match.
    def.angularDamping = kAngularDrag;
    if (IsDynamic(spec.kind)) def.type = b2_dynamicBody;
    if (spec.kind == Kind::Paddle) {
      def.type = b2_kinematicBody;
      def.angularVelocity = kPaddleDegreesPerSecond * b2_pi / 180.0f;
    }
    b2Body* body = world.CreateBody(&def);
    b2FixtureDef fixture;
    fixture.density = 1.0f;
    fixture.friction = kFriction;
    fixture.isSensor = spec.kind == Kind::Zone;
    // CreateFixture clones the shape, so these locals need to live only until that call.
    b2CircleShape circle;
    b2PolygonShape box;
    if (IsCircle(spec.kind)) {
      circle.m_radius = spec.size.x / 2;
      fixture.shape = &circle;
    } else {
      // SetAsBox takes half sizes: a 24 by 1 wall passes 12 and 0.5.
      box.SetAsBox(spec.size.x / 2, spec.size.y / 2);
      fixture.shape = &box;
    }
    body->CreateFixture(&fixture);
  }
  // Eight velocity and three position iterations; the timed loop must use the same numbers as the
  // warm-up.
  for (int i = 0; i < kWarmUpSteps; ++i) world.Step(engine::Time::kFixedDeltaTime, 8, 3);
  callbacks = 0;
  for (auto _ : state) world.Step(engine::Time::kFixedDeltaTime, 8, 3);
  state.counters["callbacks"] = benchmark::Counter(static_cast<double>(callbacks), benchmark::Counter::kAvgIterations);
}

// One iteration is one step, so the time shown is the cost of a single step.
BENCHMARK(LayerStep)->Unit(benchmark::kMicrosecond);
BENCHMARK(Box2DStep)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
