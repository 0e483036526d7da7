#include "i18n/Language.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "i18n/Messages.h"

namespace {

using Strings = std::vector<std::string>;

Strings FromEnvironment(const std::map<std::string, std::string>& env) {
  return i18n::LanguagesFromEnvironment([&](const char* name) -> const char* {
    auto it = env.find(name);
    return it == env.end() ? nullptr : it->second.c_str();
  });
}

TEST(Language, FromThePosixVariables) {
  struct Case {
    std::map<std::string, std::string> env;
    Strings expected;
  };
  const Case cases[] = {
      {{}, {}},
      {{{"LANG", "de_DE.UTF-8"}}, {"de_DE.UTF-8"}},
      {{{"LANG", "de_DE.UTF-8"}, {"LC_MESSAGES", "fr_FR.UTF-8"}}, {"fr_FR.UTF-8"}},
      {{{"LANG", "de_DE"}, {"LC_MESSAGES", "fr_FR"}, {"LC_ALL", "ja_JP.UTF-8"}}, {"ja_JP.UTF-8"}},
      {{{"LANG", "de_DE"}, {"LANGUAGE", "pl:ru::it"}}, {"pl", "ru", "it"}},
      {{{"LANG", "de_DE"}, {"LANGUAGE", ""}}, {"de_DE"}},
      // The C locale is English whatever LANGUAGE says, as the C library has it.
      {{{"LC_ALL", "C"}, {"LANGUAGE", "de"}, {"LANG", "de_DE"}}, {}},
      {{{"LANG", "POSIX"}, {"LANGUAGE", "de"}}, {}},
      {{{"LANG", "C.UTF-8"}, {"LANGUAGE", "de"}}, {}},
      {{{"LANGUAGE", "de"}}, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(FromEnvironment(c.env), c.expected);
}

TEST(Language, CatalogueNamesMostSpecificFirstAndNeverAPath) {
  EXPECT_EQ(i18n::CatalogueNames("de_DE.UTF-8"), (Strings{"de_DE", "de"}));
  EXPECT_EQ(i18n::CatalogueNames("sr_RS@latin"), (Strings{"sr_RS", "sr"}));
  EXPECT_EQ(i18n::CatalogueNames("pt-BR"), (Strings{"pt_BR", "pt"}));
  EXPECT_EQ(i18n::CatalogueNames("ja"), (Strings{"ja"}));
  for (const char* bad : {"", "C", "POSIX", "../../etc", "de/..", "a b", "de\\x", ".UTF-8"})
    EXPECT_EQ(i18n::CatalogueNames(bad), Strings{}) << bad;
}

TEST(Language, FoldersBesideAndAboveTheProgram) {
  EXPECT_EQ(i18n::CatalogueFolders("/usr/bin/quillet-report"),
            (Strings{"/usr/bin/locale", "/usr/bin/../share/locale"}));
  EXPECT_EQ(i18n::CatalogueFolders("C:\\Quillet\\quillet.exe"),
            (Strings{"C:\\Quillet\\locale", "C:\\Quillet\\../share/locale"}));
}

class LanguageFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = std::filesystem::temp_directory_path() /
            ("quillet-language-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
             "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(root_);
  }
  void TearDown() override {
    i18n::InstallCatalogue(nullptr);
    std::filesystem::remove_all(root_);
  }
  void Write(const std::string& name, const std::string& bytes) {
    const auto folder = root_ / name / "LC_MESSAGES";
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "quillet.mo", std::ios::binary) << bytes;
  }
  Strings Folders() const { return {(root_ / "none").string(), root_.string()}; }
  std::filesystem::path root_;
};

// One message, "Full moon", little-endian, as msgfmt writes it.
std::string OneMessage(const std::string& translation) {
  std::string out;
  auto put = [&](std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
  };
  const std::string original = "Full moon";
  put(0x950412de);
  put(0);
  put(1);
  put(28);
  put(36);
  put(0);
  put(0);
  put(static_cast<std::uint32_t>(original.size()));
  put(44);
  put(static_cast<std::uint32_t>(translation.size()));
  put(static_cast<std::uint32_t>(44 + original.size() + 1));
  return out + original + '\0' + translation + '\0';
}

TEST_F(LanguageFiles, LoadsTheFirstLanguageFoundAndFallsBackByCountry) {
  Write("de", OneMessage("Vollmond"));
  Write("pt_BR", OneMessage("Lua cheia"));
  i18n::LoadedLanguage l = i18n::LoadLanguage({"xx", "de_AT.UTF-8"}, Folders(), false);
  ASSERT_TRUE(l.catalogue);
  EXPECT_EQ(l.name, "de");
  EXPECT_EQ(l.warning, "");
  EXPECT_STREQ(l.catalogue->Find("", "Full moon"), "Vollmond");
  l = i18n::LoadLanguage({"pt_BR.UTF-8"}, Folders(), false);
  EXPECT_EQ(l.name, "pt_BR");
  // English is built in: asking for it first ends the search.
  l = i18n::LoadLanguage({"en_GB.UTF-8", "de"}, Folders(), false);
  EXPECT_FALSE(l.catalogue);
  EXPECT_EQ(l.warning, "");
}

TEST_F(LanguageFiles, MissingOrDamagedCatalogueGivesEnglishWithOneLine) {
  Write("fr", "not a catalogue at all, just text");
  i18n::LoadedLanguage l = i18n::LoadLanguage({"fr_FR.UTF-8"}, Folders(), false);
  EXPECT_FALSE(l.catalogue);
  EXPECT_NE(l.warning.find("fr/LC_MESSAGES/quillet.mo is damaged (not a message catalogue)"),
            std::string::npos)
      << l.warning;
  EXPECT_EQ(l.warning.find('\n'), std::string::npos);
  l = i18n::LoadLanguage({"ru_RU.UTF-8"}, Folders(), false);  // shipped, but not here
  EXPECT_FALSE(l.catalogue);
  EXPECT_EQ(l.warning, "no catalogue for the language ru_RU; the texts stay in English");
  l = i18n::LoadLanguage({"nl_NL.UTF-8"}, Folders(), false);  // not shipped: silent
  EXPECT_EQ(l.warning, "");
  l = i18n::LoadLanguage({"nl"}, Folders(), true);  // asked for by name
  EXPECT_EQ(l.warning, "no catalogue for the language nl; the texts stay in English");
}

TEST_F(LanguageFiles, InstalledCatalogueTranslatesAndEnglishIsTheSamePointer) {
  const char* english = "Full moon";
  EXPECT_EQ(i18n::Tr(english), english);
  EXPECT_EQ(i18n::TrC("phase", english), english);
  EXPECT_STREQ(i18n::TrN("%d day", "%d days", 1), "%d day");
  EXPECT_STREQ(i18n::TrN("%d day", "%d days", 2), "%d days");
  Write("de", OneMessage("Vollmond"));
  i18n::InstallCatalogue(i18n::LoadLanguage({"de"}, Folders(), false).catalogue);
  EXPECT_STREQ(i18n::Tr(english), "Vollmond");
  EXPECT_EQ(i18n::TrView("", "Full moon"), "Vollmond");
  EXPECT_EQ(i18n::TrC("phase", english), english);  // no such context in the file
  const char* other = "New moon";
  EXPECT_EQ(i18n::Tr(other), other);
}

}  // namespace
