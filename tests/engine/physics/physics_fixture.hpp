/*
 * Gives physics tests an engine whose frames last exactly one fixed step, helpers that fill the
 * scene, and a component that records contacts. A test builds its objects, adds a recorder to one
 * of them, moves time on with Steps, and then reads the recorder's events or the logged problems.
 */
#pragma once
#include <gtest/gtest.h>

#include "support/engine_fixture.hpp"

#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/scene.hpp"
#include "engine/log/log.hpp"
#include "engine/physics/physics.hpp"

namespace engine::test {

// One frame per fixed step, on a virtual clock, in an empty scene.
class PhysicsTest : public testing_support::EngineTest {
 protected:
  PhysicsTest() : EngineTest(Time::kFixedDeltaTime) {}
  static void Steps(int n) {
    for (int i = 0; i < n; ++i) Engine::RunFrame();
  }
  static std::shared_ptr<GameObject> Make(const std::string& name, Vector3 position) {
    auto o = GameObject::Create(name);
    o->transform()->SetPosition(position);
    return o;
  }
  template <class C = BoxCollider2D>
  static std::shared_ptr<GameObject> Body(const std::string& name, Vector3 position, RigidbodyType2D type) {
    // The body gets its type before the collider is added, so the collider joins a body that is
    // already static, kinematic or dynamic.
    auto o = Make(name, position);
    auto rb = o->AddComponent<Rigidbody2D>();
    rb->SetBodyType(type);
    o->AddComponent<C>();
    return o;
  }

  // A second name for the base fixture's list, not a copy: clearing one clears the other.
  std::vector<std::string>& problems = logged;  // warnings and errors logged
};

// Writes down every contact callback of its object as "Kind:OtherObjectName".
class ContactRecorder : public Component {
 public:
  std::vector<std::string> events;
  void OnTriggerEnter2D(Collider2D& other) override { Add("TriggerEnter", other); }
  void OnTriggerStay2D(Collider2D& other) override { Add("TriggerStay", other); }
  void OnTriggerExit2D(Collider2D& other) override { Add("TriggerExit", other); }
  void OnCollisionEnter2D(Collision2D& c) override { Add("CollisionEnter", *c.collider); }
  void OnCollisionStay2D(Collision2D& c) override { Add("CollisionStay", *c.collider); }
  void OnCollisionExit2D(Collision2D& c) override { Add("CollisionExit", *c.collider); }
  int Count(const std::string& kind) const {
    int n = 0;
    // A search that may only start at 0 is a prefix test. With the colon, "TriggerExit:Wall"
    // counts for TriggerExit, whatever the other object is called.
    for (const auto& e : events)
      if (e.rfind(kind + ":", 0) == 0) ++n;
    return n;
  }

 private:
  void Add(const char* kind, Collider2D& other) {
    events.push_back(std::string(kind) + ":" + other.gameObject()->Name());
  }
};

}  // namespace engine::test
