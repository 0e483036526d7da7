// The window's remembered corner: restored only onto a screen, stored only
// when the window was placed or shown and only when it moved.

#include "shell/WindowPlace.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

int Writes(const platform::MemorySettingsStore& s) {
  return static_cast<int>(std::count(s.log.begin(), s.log.end(), "write windowpos"));
}

TEST(WindowPlace, RestoresOntoAScreenAndStoresOnlyMoves) {
  const std::vector<platform::ScreenRect> screen{{0, 0, 1280, 1024}};
  platform::MemorySettingsStore store;
  shell::WindowPlace fresh(store);
  EXPECT_FALSE(fresh.Restore(400, 500, screen));
  EXPECT_TRUE(fresh.Keep({10, 20}, false));  // never shown: nothing stored
  EXPECT_EQ(Writes(store), 0);
  EXPECT_TRUE(fresh.Keep({10, 20}, true));
  EXPECT_TRUE(fresh.Keep({10, 20}, true));  // the same again: not written
  EXPECT_EQ(Writes(store), 1);

  shell::WindowPlace next(store);
  const std::optional<platform::WindowPosition> p = next.Restore(400, 500, screen);
  ASSERT_TRUE(p);
  EXPECT_EQ(*p, (platform::WindowPosition{10, 20}));
  EXPECT_TRUE(next.Keep({10, 20}, false));  // placed, unmoved: not written
  EXPECT_EQ(Writes(store), 1);
  EXPECT_TRUE(next.Keep({30, 40}, false));  // placed and moved while hidden
  EXPECT_EQ(Writes(store), 2);

  shell::WindowPlace elsewhere(store);  // off every screen now: not used
  EXPECT_FALSE(elsewhere.Restore(400, 500, {{2000, 0, 800, 600}}));
  store.failCommit = true;
  store.failWritesFrom = 1;
  EXPECT_FALSE(elsewhere.Keep({50, 60}, true));
}

}  // namespace
