#include <gtest/gtest.h>

#include "engine/core/game_object.hpp"
#include "engine/core/registry.hpp"
#include "support/engine_fixture.hpp"

namespace {

std::vector<std::string>* gJournal = nullptr;

// Writes every callback it gets to the journal as "<name>.<callback>".
class Recorder : public engine::Component {
 public:
  std::string Label = "r";
  int Order = 0;
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void Update() override { Note("Update"); }
  void LateUpdate() override { Note("LateUpdate"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }
  int ExecutionOrder() const override { return Order; }

 private:
  void Note(const char* what) {
    if (gJournal) gJournal->push_back(Label + "." + what);
  }
};

const engine::ComponentRegistration<Recorder> reg("Recorder", {engine::Field("Label", &Recorder::Label)});

class LifecycleTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    gJournal = &journal;
  }
  void TearDown() override {
    EngineTest::TearDown();
    gJournal = nullptr;
  }
  std::shared_ptr<Recorder> Make(const std::string& label, bool active = true) {
    auto o = engine::GameObject::Create(label);
    o->SetActive(active);
    auto r = o->AddComponent<Recorder>();
    r->Label = label;
    return r;
  }
  std::vector<std::string> journal;
};

using Journal = std::vector<std::string>;

TEST_F(LifecycleTest, CreatedEnabledThenStartBeforeFirstFrame) {
  auto r = engine::GameObject::Create("a")->AddComponent<Recorder>();
  r->Label = "a";  // Awake/OnEnable already came inside AddComponent, with the default label
  RunFrames(2);
  EXPECT_EQ(journal,
            (Journal{"r.Awake", "r.OnEnable", "a.Start", "a.Update", "a.LateUpdate", "a.Update", "a.LateUpdate"}));
}

TEST_F(LifecycleTest, DisableAndDestroyComeOnceAtEndOfFrame) {
  auto r = Make("a");
  RunFrames(1);
  journal.clear();
  auto o = r->gameObject();
  engine::Destroy(o);
  engine::Destroy(o);  // a second call does nothing
  EXPECT_FALSE(o->IsDestroyed());
  RunFrames(1);
  EXPECT_EQ(journal, (Journal{"a.Update", "a.LateUpdate", "a.OnDisable", "a.OnDestroy"}));
  EXPECT_TRUE(o->IsDestroyed());
  RunFrames(1);
  EXPECT_EQ(journal.size(), 4u);
}

TEST_F(LifecycleTest, InactiveObjectIsCreatedOnFirstActivation) {
  auto r = Make("a", false);
  RunFrames(1);
  EXPECT_TRUE(journal.empty());
  r->gameObject()->SetActive(true);
  EXPECT_EQ(journal, (Journal{"a.Awake", "a.OnEnable"}));
  RunFrames(1);
  EXPECT_EQ(journal.at(2), "a.Start");
}

TEST_F(LifecycleTest, EnableAndDisableCascadeOnlyOnRealChanges) {
  auto parent = Make("p");
  auto child = engine::GameObject::Create("c", parent->transform());
  child->AddComponent<Recorder>()->Label = "c";
  journal.clear();
  parent->gameObject()->SetActive(false);
  parent->gameObject()->SetActive(false);
  EXPECT_EQ(journal, (Journal{"p.OnDisable", "c.OnDisable"}));
  child->SetActive(false);  // already inactive in the hierarchy: no callback
  journal.clear();
  parent->gameObject()->SetActive(true);
  EXPECT_EQ(journal, (Journal{"p.OnEnable"}));
  child->GetComponent<Recorder>()->SetEnabled(false);
  child->SetActive(true);
  EXPECT_EQ(journal, (Journal{"p.OnEnable"}));
  RunFrames(1);
  // Disabled components get no frame calls and no Start.
  for (const auto& line : journal) EXPECT_EQ(line.rfind("c.", 0), std::string::npos) << line;
}

TEST_F(LifecycleTest, ExecutionOrderRunsLowerFirst) {
  auto late = Make("late");
  auto early = Make("early");
  early->Order = -100;
  RunFrames(1);
  journal.clear();
  RunFrames(1);
  EXPECT_EQ(journal, (Journal{"early.Update", "late.Update", "early.LateUpdate", "late.LateUpdate"}));
}

TEST_F(LifecycleTest, ComponentAddedDuringUpdateStartsNextFrameBeforeItsUpdate) {
  class Adder : public engine::Component {
   public:
    bool added = false;
    void Update() override {
      if (added) return;
      added = true;
      gameObject()->AddComponent<Recorder>()->Label = "new";
    }
  };
  engine::GameObject::Create("host")->AddComponent<Adder>();
  RunFrames(1);
  journal.clear();
  RunFrames(1);
  ASSERT_GE(journal.size(), 2u);
  EXPECT_EQ(journal[0], "new.Start");
  EXPECT_EQ(journal[1], "new.Update");
}

TEST_F(LifecycleTest, FailingCallbackIsLoggedAndTheFrameGoesOn) {
  class Thrower : public engine::Component {
   public:
    void Update() override { throw std::runtime_error("boom"); }
  };
  engine::GameObject::Create("bad")->AddComponent<Thrower>();
  Make("good");
  RunFrames(1);
  EXPECT_TRUE(Logged("boom"));
  EXPECT_NE(std::find(journal.begin(), journal.end(), "good.Update"), journal.end());
}

}  // namespace
