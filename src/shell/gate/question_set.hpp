#pragma once
#include <string>

// One sum of the parental gate with its four offered answers, as the labels show them.
struct QuestionSet {
  std::string Question;
  std::string Answer1;
  std::string Answer2;
  std::string Answer3;
  std::string Answer4;
  std::string GoodAnswer;
};
