// Any sequence of writes, batches, commits, cancels and injected write
// faults on the settings file, starting from any file text: after every
// step a fresh store reads exactly the values the last successful write or
// commit left (all of a batch or none of it), and a failed one leaves the
// file byte for byte as it was and no temporary file beside it.
#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <sstream>
#include <string>

#include "platform/FileSettingsStore.h"

namespace {

std::string Folder() {
  static const std::string dir = [] {
    std::string pattern = "/tmp/quillet-fuzz-commit-XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr) std::abort();
    static std::string made = pattern;
    std::atexit([] { std::filesystem::remove_all(made); });
    return pattern;
  }();
  return dir;
}

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// The entries of `dir` but the commits' lock file, which stays.
int Entries(const std::string& dir) {
  int n = 0;
  for (const auto& e : std::filesystem::directory_iterator(dir))
    if (e.path().filename() != "settings.lock") ++n;
  return n;
}

// The input read byte by byte; zeros once it is used up.
struct Input {
  const std::uint8_t* data;
  std::size_t size;
  std::uint8_t Next() { return size == 0 ? 0 : (--size, *data++); }
  bool Done() const { return size == 0; }
};

const char* const kNames[] = {"locindex", "CITY",    "LAT", "LON",      "HEIGHT",
                              "MAGDECL",  "tzindex", "x",   "bad=name", ""};
constexpr platform::SettingsWriteStep kSteps[] = {platform::SettingsWriteStep::CreateTemporary,
                                                  platform::SettingsWriteStep::Write,
                                                  platform::SettingsWriteStep::Flush,
                                                  platform::SettingsWriteStep::Rename,
                                                  platform::SettingsWriteStep::Lock};
constexpr int kErrors[] = {0, EIO, ENOSPC, EROFS};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Input in{data, size};
  const std::string dir = Folder();
  const std::string path = dir + "/settings";
  std::filesystem::remove_all(path);
  // The starting file: absent, or some text from the input.
  const std::size_t initial = in.Next() % 64;
  if (initial > 0) {
    std::string text = "[SOFTWARE\\VX9\\Quillet]\n";
    if (in.Next() % 2 == 0) text.clear();
    for (std::size_t i = 0; i < initial * 4 && !in.Done(); ++i) text += static_cast<char>(in.Next());
    std::ofstream(path, std::ios::binary) << text;
  }
  platform::FileSettingsStore store(path);
  if (!store.OpenKey(true)) std::abort();
  // What the file holds as settings; nothing while it is unreadable.
  platform::SettingsValues model;
  if (!store.unreadable()) {
    if (auto parsed = platform::ParseSettingsText(ReadAll(path))) model = std::move(*parsed);
  }
  std::optional<platform::SettingsValues> batch;
  auto check = [&](bool stored, const std::string& before) {
    if (!stored && ReadAll(path) != before) std::abort();
    if (Entries(dir) > 1) std::abort();  // a temporary file was left
    if (stored || std::filesystem::exists(path)) {
      platform::FileSettingsStore again(path);
      if (!again.OpenKey(false)) std::abort();
      if (stored && again.unreadable()) std::abort();
      if (!again.unreadable()) {
        for (const auto& [name, bytes] : model)
          if (again.QueryValue(name, platform::kMaxSettingsValueBytes) != bytes) std::abort();
        const auto all = platform::ParseSettingsText(ReadAll(path));
        if (!all || all->size() != model.size()) std::abort();
      }
    }
    if (stored != store.LastError().empty()) std::abort();
  };
  while (!in.Done()) {
    const std::uint8_t op = in.Next();
    switch (op % 6) {
      case 0:
      case 1: {  // a value, written alone or gathered in the batch
        const std::string name = kNames[in.Next() % std::size(kNames)];
        platform::SettingsBytes bytes(in.Next() % 24);
        for (auto& b : bytes) b = in.Next();
        const std::string before = ReadAll(path);
        const bool ok = store.SetValue(name, bytes);
        const bool validName = !name.empty() && name.find('=') == std::string::npos;
        if (ok && !validName) std::abort();
        if (batch && ok != validName) std::abort();  // gathering only checks the value
        if (batch) {
          if (ok) (*batch)[name] = bytes;
        } else {
          if (ok) model[name] = bytes;
          check(ok, before);
        }
        break;
      }
      case 2:
        store.BeginBatch();
        batch = platform::SettingsValues{};
        break;
      case 3: {
        const std::string before = ReadAll(path);
        const bool ok = store.CommitBatch();
        if (!batch && ok) std::abort();  // no batch, nothing to commit
        if (batch && ok)
          for (auto& [name, bytes] : *batch) model[name] = bytes;
        if (batch) check(ok, before);
        batch.reset();
        break;
      }
      case 4:
        store.CancelBatch();
        batch.reset();
        break;
      case 5:
        store.InjectFault(kSteps[in.Next() % std::size(kSteps)],
                          kErrors[in.Next() % std::size(kErrors)]);
        break;
    }
  }
  return 0;
}
