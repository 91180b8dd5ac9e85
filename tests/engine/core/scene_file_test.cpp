#include <gtest/gtest.h>

#include "engine/core/game_object.hpp"
#include "engine/core/project.hpp"
#include "engine/core/registry.hpp"
#include "engine/core/scene_builder.hpp"
#include "support/engine_fixture.hpp"

namespace {

enum class Mood { Happy, Sleepy };

struct Step {
  std::string State;
  int Ms = 0;
};

}  // namespace

template <>
struct engine::EnumNames<Mood> {
  static const std::vector<std::pair<std::string_view, Mood>>& Get() {
    static const std::vector<std::pair<std::string_view, Mood>> names{{"Happy", Mood::Happy}, {"Sleepy", Mood::Sleepy}};
    return names;
  }
};

template <>
struct engine::StructFields<Step> {
  static const std::vector<StructField<Step>>& Get() {
    static const std::vector<StructField<Step>> fields{MakeStructField("State", &Step::State),
                                                       MakeStructField("Ms", &Step::Ms)};
    return fields;
  }
};

namespace {

class Farmer : public engine::Component {
 public:
  int Count = 1;
  float Speed = 0;
  bool Loud = false;
  std::string Word;
  engine::Vector3 Home;
  engine::Color Shirt;
  Mood Feeling = Mood::Happy;
  std::vector<Step> Steps;
  engine::Ref<engine::GameObject> Target;
  engine::Ref<Farmer> Friend;
};

const engine::ComponentRegistration<Farmer> reg("Farmer", {
                                                              engine::Field("Count", &Farmer::Count),
                                                              engine::Field("Speed", &Farmer::Speed),
                                                              engine::Field("Loud", &Farmer::Loud),
                                                              engine::Field("Word", &Farmer::Word),
                                                              engine::Field("Home", &Farmer::Home),
                                                              engine::Field("Shirt", &Farmer::Shirt),
                                                              engine::Field("Feeling", &Farmer::Feeling),
                                                              engine::Field("Steps", &Farmer::Steps),
                                                              engine::Field("Target", &Farmer::Target),
                                                              engine::Field("Friend", &Farmer::Friend),
                                                          });

using SceneFileTest = testing_support::EngineTest;

nlohmann::json Farm(const nlohmann::json& farmerFields) {
  nlohmann::json farmer = {{"type", "Farmer"}};
  for (auto& [k, v] : farmerFields.items()) farmer[k] = v;
  return {{"objects",
           {{{"name", "Farm"},
             {"children",
              {{{"name", "Barn"}, {"position", {1, 2, 0}}},
               {{"name", "Joe"}, {"components", {farmer}}},
               {{"name", "Ann"}, {"components", {{{"type", "Farmer"}}}}}}}}}}};
}

TEST_F(SceneFileTest, ReadsEveryFieldType) {
  auto roots = engine::SceneBuilder::ReadJson(Farm({{"Count", 3},
                                                    {"Speed", 1.5},
                                                    {"Loud", true},
                                                    {"Word", "moo"},
                                                    {"Home", {1, 2, 3}},
                                                    {"Shirt", "#FF0000"},
                                                    {"Feeling", "Sleepy"},
                                                    {"Steps", {{{"State", "Talking"}, {"Ms", 900}}}},
                                                    {"Target", "Farm/Barn"},
                                                    {"Friend", "Farm/Ann"}}),
                                              "test.json");
  auto joe = roots.at(0)->transform()->Find("Joe")->gameObject()->GetComponent<Farmer>();
  ASSERT_TRUE(joe);
  EXPECT_EQ(joe->Count, 3);
  EXPECT_FLOAT_EQ(joe->Speed, 1.5f);
  EXPECT_TRUE(joe->Loud);
  EXPECT_EQ(joe->Word, "moo");
  EXPECT_EQ(joe->Home, (engine::Vector3{1, 2, 3}));
  EXPECT_EQ(joe->Shirt, (engine::Color{1, 0, 0, 1}));
  EXPECT_EQ(joe->Feeling, Mood::Sleepy);
  ASSERT_EQ(joe->Steps.size(), 1u);
  EXPECT_EQ(joe->Steps[0].Ms, 900);
  EXPECT_EQ(joe->Target.LockAny()->Name(), "Barn");
  EXPECT_EQ(joe->Friend.LockAny()->ObjectName(), "Ann");
}

struct BadCase {
  const char* label;
  nlohmann::json fields;
  const char* expected;  // parts the error text must hold
};

TEST_F(SceneFileTest, BadFilesNameTheFileObjectAndField) {
  const BadCase cases[] = {
      {"unknown field", {{"Colour", 1}}, "field 'Colour'"},
      {"wrong type", {{"Count", "three"}}, "field 'Count': expected a whole number"},
      {"bad colour", {{"Shirt", "red"}}, "field 'Shirt'"},
      {"bad enum", {{"Feeling", "Grumpy"}}, "unknown name 'Grumpy'"},
      {"bad reference", {{"Target", "Farm/Nowhere"}}, "no object at 'Farm/Nowhere'"},
      {"reference to the wrong type", {{"Friend", "Farm/Barn"}}, "has no component"},
      {"bad struct field", {{"Steps", {{{"Stat", "x"}}}}}, "unknown field 'Stat'"},
  };
  for (const auto& c : cases) {
    try {
      engine::SceneBuilder::ReadJson(Farm(c.fields), "scenes/Farm.json");
      ADD_FAILURE() << c.label << ": no error";
    } catch (const engine::SceneFileError& e) {
      const std::string what = e.what();
      EXPECT_NE(what.find("scenes/Farm.json"), std::string::npos) << c.label << ": " << what;
      EXPECT_NE(what.find("Farm/Joe"), std::string::npos) << c.label << ": " << what;
      EXPECT_NE(what.find(c.expected), std::string::npos) << c.label << ": " << what;
    }
  }
}

TEST_F(SceneFileTest, UnknownComponentIsNamed) {
  nlohmann::json file = {{"objects", {{{"name", "A"}, {"components", {{{"type", "Nope"}}}}}}}};
  EXPECT_THROW(
      {
        try {
          engine::SceneBuilder::ReadJson(file, "x.json");
        } catch (const engine::SceneFileError& e) {
          EXPECT_NE(std::string(e.what()).find("unknown component 'Nope'"), std::string::npos);
          EXPECT_NE(std::string(e.what()).find("object 'A'"), std::string::npos);
          throw;
        }
      },
      engine::SceneFileError);
}

TEST_F(SceneFileTest, BrokenSceneFileKeepsTheCurrentScene) {
  auto before = engine::SceneManager::GetActiveScene();
  EXPECT_FALSE(engine::SceneManager::LoadScene("NoSuchSceneFile"));
  EXPECT_EQ(engine::SceneManager::GetActiveScene(), before);
  EXPECT_TRUE(Logged("NoSuchSceneFile"));
}

TEST_F(SceneFileTest, InstantiateCopiesFieldsAndRemapsInnerReferences) {
  auto roots = engine::SceneBuilder::ReadJson(Farm({{"Target", "Farm/Barn"}, {"Count", 7}}), "t.json");
  auto outside = engine::GameObject::Create("Outside");
  auto joe = roots[0]->transform()->Find("Joe")->gameObject()->GetComponent<Farmer>();
  joe->Friend = engine::Ref<Farmer>(outside->AddComponent<Farmer>());

  auto copy = engine::Instantiate(roots[0]);
  EXPECT_EQ(copy->Name(), "Farm(Clone)");
  EXPECT_NE(copy->GetInstanceID(), roots[0]->GetInstanceID());
  auto copiedJoe = copy->transform()->Find("Joe")->gameObject()->GetComponent<Farmer>();
  EXPECT_EQ(copiedJoe->Count, 7);
  // Inside the copied tree: the copy's own barn. Outside it: the same object as before.
  EXPECT_EQ(copiedJoe->Target.Lock(), copy->transform()->Find("Barn")->gameObject());
  EXPECT_EQ(copiedJoe->Friend.Lock(), joe->Friend.Lock());
  EXPECT_TRUE(copiedJoe->gameObject()->ActiveInHierarchy());
  EXPECT_FALSE(roots[0]->ActiveInHierarchy());  // the template stays inert
}

TEST_F(SceneFileTest, AsyncLoadHoldsAtNinetyPercentUntilAllowed) {
  const std::string root = engine::AssetPaths::Root();
  engine::AssetPaths::SetRoot(TAPFARM_TEST_DIR "/fixtures/assets");
  auto op = engine::SceneManager::LoadSceneAsync("Tiny");
  op->AllowSceneActivation = false;
  RunFrames(3);
  EXPECT_FLOAT_EQ(op->Progress(), 0.9f);
  EXPECT_FALSE(op->IsDone());
  EXPECT_EQ(engine::SceneManager::GetActiveScene()->Name(), "Test");
  op->AllowSceneActivation = true;
  RunFrames(1);
  EXPECT_TRUE(op->IsDone());
  EXPECT_EQ(engine::SceneManager::GetActiveScene()->Name(), "Tiny");
  EXPECT_EQ(engine::GameObject::Find("Only")->GetComponent<Farmer>()->Count, 2);
  engine::AssetPaths::SetRoot(root);
}

}  // namespace
