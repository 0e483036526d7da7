// Loading a message catalogue at start-up: reading a compiled catalogue of
// 600 messages (about what Quillet's hold) from its file, checking it and
// making it ready for look-ups; and one look-up. Start-up wants the load
// under 1 ms.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "i18n/Catalogue.h"
#include "i18n/Language.h"

namespace {

// A catalogue as msgfmt lays one out: 600 messages of label length, sorted.
std::string MakeCatalogue() {
  std::vector<std::pair<std::string, std::string>> m;
  m.emplace_back("", "Language: de\nPlural-Forms: nplurals=2; plural=(n != 1);\n");
  for (int i = 0; i < 600; ++i) {
    char id[64], text[64];
    std::snprintf(id, sizeof id, "Message number %04d of the report:", i);
    std::snprintf(text, sizeof text, "Meldung Nummer %04d des Berichts:", i);
    m.emplace_back(id, text);
  }
  const auto n = static_cast<std::uint32_t>(m.size());
  std::string out, strings;
  auto put = [&](std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
  };
  const std::uint32_t base = 28 + 16 * n;
  for (std::uint32_t v : {0x950412deu, 0u, n, 28u, 28 + 8 * n, 0u, 0u}) put(v);
  std::vector<std::uint32_t> table;
  for (int side = 0; side < 2; ++side)
    for (const auto& e : m) {
      const std::string& s = side == 0 ? e.first : e.second;
      table.push_back(static_cast<std::uint32_t>(s.size()));
      table.push_back(base + static_cast<std::uint32_t>(strings.size()));
      strings += s;
      strings.push_back('\0');
    }
  for (std::uint32_t v : table) put(v);
  return out + strings;
}

struct Files {
  Files() {
    root = std::filesystem::temp_directory_path() / "quillet-catalogue-bench";
    std::filesystem::create_directories(root / "de" / "LC_MESSAGES");
    std::ofstream(root / "de" / "LC_MESSAGES" / "quillet.mo", std::ios::binary) << MakeCatalogue();
  }
  ~Files() { std::filesystem::remove_all(root); }
  std::filesystem::path root;
};

void BM_LoadCatalogue(benchmark::State& state) {
  Files files;
  const std::vector<std::string> folders{files.root.string()};
  for (auto _ : state) {
    i18n::LoadedLanguage l = i18n::LoadLanguage({"de_DE.UTF-8"}, folders, false);
    if (!l.catalogue) state.SkipWithError("not loaded");
    benchmark::DoNotOptimize(l);
  }
}
BENCHMARK(BM_LoadCatalogue)->Unit(benchmark::kMicrosecond);

// The German catalogue the build compiled (po/de.po), as the programs load it.
void BM_LoadGermanCatalogue(benchmark::State& state) {
  const std::vector<std::string> folders{QUILLET_BUILD_LOCALE_DIR};
  for (auto _ : state) {
    i18n::LoadedLanguage l = i18n::LoadLanguage({"de_DE.UTF-8"}, folders, false);
    if (!l.catalogue) state.SkipWithError("po/de.po not compiled into " QUILLET_BUILD_LOCALE_DIR);
    benchmark::DoNotOptimize(l);
  }
}
BENCHMARK(BM_LoadGermanCatalogue)->Unit(benchmark::kMicrosecond);

void BM_LookUp(benchmark::State& state) {
  std::string reason;
  const auto c = i18n::Catalogue::Parse(MakeCatalogue(), &reason);
  for (auto _ : state) benchmark::DoNotOptimize(c->Find("", "Message number 0321 of the report:"));
}
BENCHMARK(BM_LookUp);

}  // namespace
