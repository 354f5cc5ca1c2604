#include "console/editor/kill_ring.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Direction = KillRing::Direction;

TEST(KillRingTest, KillsInARowAddUpInTheLinesOrder) {
  KillRing ring;
  ring.kill(L"Harbor", Direction::kForward, false);
  ring.kill(L" Part 2", Direction::kForward, true);
  ring.kill(L"Night ", Direction::kBackward, true);
  EXPECT_EQ(ring.yanked(), L"Night Harbor Part 2");
  // A kill after something else keeps a text of its own.
  ring.kill(L"Tide", Direction::kBackward, false);
  EXPECT_EQ(ring.yanked(), L"Tide");
  EXPECT_EQ(ring.beforeYanked(), L"Night Harbor Part 2");
}

TEST(KillRingTest, AnEmptyKillKeepsNothing) {
  KillRing ring;
  ring.kill(L"", Direction::kForward, false);
  EXPECT_TRUE(ring.empty());
  ring.kill(L"Night", Direction::kForward, false);
  ring.kill(L"", Direction::kForward, false);
  EXPECT_EQ(ring.yanked(), L"Night");
  EXPECT_EQ(ring.beforeYanked(), L"Night");
}

TEST(KillRingTest, AltYGoesRoundTheLastTenKills) {
  KillRing ring;
  for (int i = 0; i <= 10; ++i) {
    ring.kill(L"kill " + std::to_wstring(i), Direction::kForward, false);
  }
  std::wstring seen;
  for (std::size_t turn = 0; turn <= KillRing::kCapacity; ++turn) {
    seen += ring.yanked().substr(5) + L" ";
    ring.rotate();
  }
  // The oldest, kill 0, is gone; the turns come round to the newest.
  EXPECT_EQ(seen, L"10 9 8 7 6 5 4 3 2 1 10 ");
  // A new kill is what Ctrl-Y puts back, whatever Alt-y turned to.
  ring.kill(L"kill 11", Direction::kForward, false);
  EXPECT_EQ(ring.yanked(), L"kill 11");
}

}  // namespace
