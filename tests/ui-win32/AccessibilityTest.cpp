// The window and its dialogs to assistive technology, and the high-contrast
// colours option.

#include "tests/ui-win32/Win32WindowFixture.h"

namespace {

// The report to assistive technology: the client object that
// AccessibleObjectFromWindow gets is a list of the 31 rows, named and valued
// as the rows' Copy Text lines; the keys move the focus row it reports.
TEST(Win32Accessibility, TheReportIsAListOfItsRows) {
  Shell s("accessible");
  win32ui::MainWindow& w = s.Start();
  static constexpr GUID kIidAccessible = {0x618736e0,
                                          0x3c3d,
                                          0x11cf,
                                          {0x81, 0x0c, 0x00, 0xaa, 0x00, 0x38, 0x9b, 0x71}};
  IAccessible* list = nullptr;
  ASSERT_EQ(AccessibleObjectFromWindow(s.hwnd(), static_cast<DWORD>(OBJID_CLIENT), kIidAccessible,
                                       reinterpret_cast<void**>(&list)),
            S_OK);
  ASSERT_NE(list, nullptr);
  VARIANT self{};
  self.vt = VT_I4;
  self.lVal = CHILDID_SELF;
  VARIANT role{};
  ASSERT_EQ(list->get_accRole(self, &role), S_OK);
  EXPECT_EQ(role.lVal, ROLE_SYSTEM_LIST);
  long count = 0;
  ASSERT_EQ(list->get_accChildCount(&count), S_OK);
  EXPECT_EQ(count, 31);
  auto text = [](BSTR b) {
    std::wstring t = b != nullptr ? std::wstring(b, SysStringLen(b)) : std::wstring();
    SysFreeString(b);
    return t;
  };
  int named = 0;
  std::vector<long> separators;
  std::set<std::wstring> names;
  for (long row = 1; row <= 31; ++row) {
    VARIANT child{};
    child.vt = VT_I4;
    child.lVal = row;
    BSTR name = nullptr, value = nullptr;
    list->get_accName(child, &name);
    list->get_accValue(child, &value);
    const std::wstring n = text(name), v = text(value);
    ASSERT_EQ(list->get_accRole(child, &role), S_OK);
    std::string line = report::ReportRow(w.engine(), static_cast<int>(row)).line;
    line.erase(0, std::min(line.size(), line.find_first_not_of(' ')));
    line.erase(line.find_last_not_of(' ') + 1);
    // A blank row is a separator; the two position rows are named by their
    // bodies, the drawn "Azimuth" said after it; no two rows share a name.
    EXPECT_EQ(role.lVal, line.empty() ? ROLE_SYSTEM_SEPARATOR : ROLE_SYSTEM_LISTITEM) << row;
    if (line.empty()) separators.push_back(row);
    std::wstring rebuilt = v.empty() ? n : n + L" " + v;
    if (row == 11 || row == 15) {
      EXPECT_EQ(n, row == 11 ? L"Moon azimuth" : L"Sun azimuth");
      rebuilt = L"Azimuth " + v;
    }
    EXPECT_EQ(rebuilt, platform::CanvasWideText(line)) << row;
    if (!n.empty()) {
      EXPECT_TRUE(names.insert(n).second) << row;
    }
    if (!n.empty() && !v.empty()) ++named;
  }
  EXPECT_GE(named, 20);
  EXPECT_EQ(separators, (std::vector<long>{3, 9, 12, 17, 26, 29, 30, 31}));

  // The focus row moves with the keys; the list reports it as its selection.
  SetFocus(s.hwnd());
  for (const auto& [key, row] : std::vector<std::pair<WPARAM, long>>{
           {VK_DOWN, 2}, {VK_END, 31}, {VK_DOWN, 31}, {VK_HOME, 1}, {VK_UP, 1}, {VK_DOWN, 2}}) {
    SendMessageW(s.hwnd(), WM_KEYDOWN, key, 0);
    EXPECT_EQ(w.reportFocus().row(), row);
    VARIANT selected{};
    ASSERT_EQ(list->get_accSelection(&selected), S_OK);
    EXPECT_EQ(selected.lVal, row);
  }
  list->Release();
}

// A dialog field's name as assistive technology reads it: the system's
// client object, which takes an edit's from the label just before it (the
// mnemonic mark left out); the lists answer with names of their own.
std::wstring FieldName(HWND dialog, int id) {
  static constexpr GUID kIidAccessible = {0x618736e0,
                                          0x3c3d,
                                          0x11cf,
                                          {0x81, 0x0c, 0x00, 0xaa, 0x00, 0x38, 0x9b, 0x71}};
  IAccessible* field = nullptr;
  if (AccessibleObjectFromWindow(GetDlgItem(dialog, id), static_cast<DWORD>(OBJID_CLIENT),
                                 kIidAccessible, reinterpret_cast<void**>(&field)) != S_OK)
    return L"(none)";
  VARIANT self{};
  self.vt = VT_I4;
  self.lVal = CHILDID_SELF;
  BSTR name = nullptr, description = nullptr;
  field->get_accName(self, &name);
  field->get_accDescription(self, &description);
  std::wstring out = name != nullptr ? std::wstring(name, SysStringLen(name)) : std::wstring();
  // What a number field accepts follows its name after " | ".
  if (description != nullptr && SysStringLen(description) > 0)
    out += L" | " + std::wstring(description, SysStringLen(description));
  SysFreeString(name);
  SysFreeString(description);
  field->Release();
  return out;
}

TEST(Win32Accessibility, DialogFieldsAreNamedByTheirLabels) {
  Shell s("fieldnames");
  s.Start();
  static std::vector<std::pair<int, std::wstring>> seen;
  seen.clear();
  win32ui::SetDialogHook([](HWND__* dialog, int id) {
    std::vector<int> ids;
    if (id == IDD_SET_TIME) ids = {IDC_YEAR, IDC_MONTH, IDC_DAY, IDC_HOUR, IDC_MINUTE, IDC_SECOND};
    if (id == IDD_SELECT_LOCATION)
      ids = {IDC_CITY_LIST, IDC_PLACE_NAME,     IDC_LATITUDE,    IDC_LATITUDE_SIDE,
             IDC_LONGITUDE, IDC_LONGITUDE_SIDE, IDC_DECLINATION, IDC_DECLINATION_SIDE,
             IDC_HEIGHT,    IDC_ZONE_LIST};
    if (id == IDD_REMINDERS) ids = {IDC_REM_EVENING_TIME, IDC_REM_SUN_LEAD};
    if (id == IDD_EXPORT_CALENDAR) ids = {IDC_CAL_YEAR, IDC_CAL_REMINDER};
    for (int field : ids) seen.emplace_back(field, FieldName(dialog, field));
    PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
  });
  s.Send(IDM_SET_TIME);
  s.Send(IDM_SET_LOCATION);
  s.Send(IDM_REMINDERS);
  s.Send(IDM_EXPORT_CALENDAR);
  win32ui::SetDialogHook(nullptr);
  const std::vector<std::pair<int, std::wstring>> expected = {
      {IDC_YEAR, L"Year"},
      {IDC_MONTH, L"Month"},
      {IDC_DAY, L"Day"},
      {IDC_HOUR, L"Hour"},
      {IDC_MINUTE, L"Minute"},
      {IDC_SECOND, L"Second"},
      {IDC_CITY_LIST, L"City"},
      {IDC_PLACE_NAME, L"Name of the place:"},
      {IDC_LATITUDE,
       L"Latitude: | " + win32ui::Widen(location::FieldHint(location::DialogField::Latitude))},
      {IDC_LATITUDE_SIDE, L"Latitude north or south"},
      {IDC_LONGITUDE,
       L"Longitude: | " + win32ui::Widen(location::FieldHint(location::DialogField::Longitude))},
      {IDC_LONGITUDE_SIDE, L"Longitude east or west"},
      {IDC_DECLINATION, L"Magnetic declination: | " +
                            win32ui::Widen(location::FieldHint(location::DialogField::Declination))},
      {IDC_DECLINATION_SIDE, L"Magnetic declination east or west"},
      {IDC_HEIGHT, L"Observer\u2019s Height: | " +
                       win32ui::Widen(location::FieldHint(location::DialogField::Height))},
      {IDC_ZONE_LIST, L"Time zone"},
      // Fields after a radio button's label, which names no field.
      {IDC_REM_EVENING_TIME,
       win32ui::Widen(shell::kEveningFieldName) + L" | " + win32ui::Widen(shell::kEveningHint)},
      {IDC_REM_SUN_LEAD,
       win32ui::Widen(shell::kSunLeadFieldName) + L" | " + win32ui::Widen(shell::kSunLeadHint)},
      {IDC_CAL_YEAR, L"Year"},
      {IDC_CAL_REMINDER, L"Reminder before each event"}};
  ASSERT_EQ(seen.size(), expected.size());
  for (std::size_t i = 0; i < seen.size(); ++i) {
    EXPECT_EQ(seen[i].second, expected[i].second) << seen[i].first;
  }
}

// "&Options" after "&File": "&High Contrast Colours" follows the system's
// high-contrast setting until the user chooses, and the choice is kept.
TEST(Win32Accessibility, HighContrastColoursIsAnOptionKeptInTheRegistry) {
  Shell s("contrast");
  win32ui::MainWindow& w = s.Start();
  wchar_t text[64] = {};
  GetMenuStringW(GetMenu(s.hwnd()), 1, text, 64, MF_BYPOSITION);
  EXPECT_STREQ(text, L"&Options");
  EXPECT_EQ(s.MenuText(IDM_HIGH_CONTRAST), L"&High Contrast Colours");
  HIGHCONTRASTW hc{};
  hc.cbSize = sizeof hc;
  SystemParametersInfoW(SPI_GETHIGHCONTRAST, sizeof hc, &hc, 0);
  const bool system = (hc.dwFlags & HCF_HIGHCONTRASTON) != 0;
  EXPECT_EQ(w.engine().display.highContrast, system);
  auto checked = [&] {
    return (GetMenuState(GetMenu(s.hwnd()), IDM_HIGH_CONTRAST, MF_BYCOMMAND) & MF_CHECKED) != 0;
  };
  EXPECT_EQ(checked(), system);
  s.Send(IDM_HIGH_CONTRAST);
  EXPECT_EQ(w.engine().display.highContrast, !system);
  EXPECT_EQ(checked(), !system);
  EXPECT_EQ(s.key.Read("highcontrast"), std::vector<BYTE>{static_cast<BYTE>(system ? 0 : 1)});
}

}  // namespace
