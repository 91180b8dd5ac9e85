/*
 * Checks the random list helpers: Shuffle, which may give any order, and MoveAllLeft, which
 * rotates by a random shift. Both draw from a generator that Seed resets, so each test seeds first
 * to get repeatable draws.
 */
#include "src/core/util/list_helper.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <stdexcept>
#include <vector>

namespace {

TEST(ListHelper, ShuffleReachesEveryOrderAndRepeatsWithTheSeed) {
  ListHelper::Seed(1234);
  std::set<std::vector<int>> seen;
  std::vector<std::vector<int>> firstRun;
  // Four items have 4! = 24 orders, and 400 draws leave ample room to meet each one.
  for (int i = 0; i < 400; ++i) {
    std::vector<int> list{1, 2, 3, 4};
    ListHelper::Shuffle(list);
    ASSERT_TRUE(std::is_permutation(list.begin(), list.end(), std::vector<int>{1, 2, 3, 4}.begin()));
    seen.insert(list);
    firstRun.push_back(list);
  }
  EXPECT_EQ(seen.size(), 24u) << "every order of four must be possible";

  ListHelper::Seed(1234);
  // Replays all 400 shuffles in order, since each depends on the draws before it.
  for (const auto& expected : firstRun) {
    std::vector<int> list{1, 2, 3, 4};
    ListHelper::Shuffle(list);
    ASSERT_EQ(list, expected);
  }
}

TEST(ListHelper, ShuffleOfTwoGivesEitherOrder) {
  ListHelper::Seed(7);
  std::set<std::vector<char>> seen;
  for (int i = 0; i < 64; ++i) {
    std::vector<char> list{'a', 'b'};
    ListHelper::Shuffle(list);
    seen.insert(list);
  }
  EXPECT_EQ(seen.size(), 2u);
  std::vector<int> none, one{5};
  ListHelper::Shuffle(none);
  ListHelper::Shuffle(one);
  EXPECT_EQ(one, std::vector<int>{5});
}

TEST(ListHelper, MoveAllLeftRotatesByLessThanCountMinusOne) {
  ListHelper::Seed(99);
  const std::vector<int> original{0, 1, 2, 3, 4};
  std::set<int> shifts;
  for (int i = 0; i < 400; ++i) {
    auto list = original;
    ListHelper::MoveAllLeft(list);
    // Values equal their starting positions, so the front item tells the shift: 2, 3, 4, 0, 1 was
    // moved by 2. A shift of 4 must not occur for five items.
    const int shift = list.front();
    auto expected = original;
    std::rotate(expected.begin(), expected.begin() + shift, expected.end());
    ASSERT_EQ(list, expected) << "a rotation to the left";
    shifts.insert(shift);
  }
  EXPECT_EQ(shifts, (std::set<int>{0, 1, 2, 3}));
}

TEST(ListHelper, MoveAllLeftLeavesShortListsAndRefusesAnEmptyOne) {
  ListHelper::Seed(3);
  // Two items allow only a shift below 1, that is 0, so the pair must stay as it is on every draw.
  for (int i = 0; i < 32; ++i) {
    std::vector<int> two{1, 2}, one{9};
    ListHelper::MoveAllLeft(two);
    ListHelper::MoveAllLeft(one);
    ASSERT_EQ(two, (std::vector<int>{1, 2}));
    ASSERT_EQ(one, std::vector<int>{9});
  }
  std::vector<int> empty;
  EXPECT_THROW(ListHelper::MoveAllLeft(empty), std::invalid_argument);
}

}  // namespace
