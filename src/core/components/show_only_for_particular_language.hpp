#pragma once
#include "engine/core/component.hpp"
#include "src/core/settings/language_enum.hpp"

// Keeps its object shown only while the chosen language is Language. Once hidden it gets no
// frame calls, so it stays hidden until something else shows it.
class ShowOnlyForParticularLanguage : public engine::Component {
 public:
  LanguageEnum Language = LanguageEnum::English;

  void Start() override { Apply(); }
  void Update() override { Apply(); }

 private:
  void Apply();
};
