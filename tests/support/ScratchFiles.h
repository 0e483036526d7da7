#pragma once
// Scratch folders and whole-file reads and writes for tests.

#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace testing_support {

// A new empty folder /tmp/quillet-test-<tag>-XXXXXX, removed when the test
// program ends; "" when it cannot be made.
inline std::string ScratchDirectory(const std::string& tag) {
  std::string pattern = "/tmp/quillet-test-" + tag + "-XXXXXX";
  if (mkdtemp(pattern.data()) == nullptr) return {};
  static std::vector<std::string> made;
  if (made.empty())
    std::atexit([] {
      for (const std::string& d : made) std::filesystem::remove_all(d);
    });
  made.push_back(pattern);
  return pattern;
}

inline std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

inline void WriteFile(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

}  // namespace testing_support
