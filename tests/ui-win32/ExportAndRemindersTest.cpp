// Export Calendar's choices, the Reminders dialog's OK and a due reminder's
// balloon.

#include "shell/CalendarForm.h"
#include "tests/ui-win32/Win32WindowFixture.h"

namespace {

// Export Calendar asks first for the range and the daily rises and sets;
// the choice reaches the file (the save dialog's answer comes through the
// window's seam). A year the calendar does not offer keeps the dialog open.
TEST(Win32Window, ExportCalendarAsksForTheRangeAndTheRisesAndSets) {
  Shell s("export");
  win32ui::MainWindow& w = s.Start();
  wchar_t temp[MAX_PATH] = {};
  GetTempPathW(MAX_PATH, temp);
  s.exportPath =
      std::wstring(temp) + L"quillet-export-" + std::to_wstring(GetCurrentProcessId()) + L".ics";
  DeleteFileW(s.exportPath.c_str());
  auto read = [&] {
    std::string text;
    HANDLE f = CreateFileW(s.exportPath.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    if (f == INVALID_HANDLE_VALUE) return text;
    char buffer[65536];
    DWORD got = 0;
    while (ReadFile(f, buffer, sizeof buffer, &got, nullptr) && got > 0) text.append(buffer, got);
    CloseHandle(f);
    return text;
  };
  const std::unique_ptr<platform::ZoneDatabase> database = platform::NewZoneDatabase();
  const report::PlaceClock clock = report::ClockOfPlace(w.engine().observer, nullptr, *database);
  const double now = astro::CalendarToJulian(2023, 7, 14, 8, 0, 0);  // the fake clock

  // Cancel at the first question: nothing written.
  win32ui::SetDialogHook([](HWND__* dialog, int id) {
    if (id == IDD_EXPORT_CALENDAR) PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
  });
  s.Send(IDM_EXPORT_CALENDAR);
  EXPECT_EQ(read(), "");

  // The defaults: the next twelve months, no rises and sets.
  win32ui::SetDialogHook([](HWND__* dialog, int id) {
    if (id != IDD_EXPORT_CALENDAR) return;
    EXPECT_EQ(IsDlgButtonChecked(dialog, IDC_CAL_TWELVE_MONTHS), BST_CHECKED);
    EXPECT_EQ(IsDlgButtonChecked(dialog, IDC_CAL_RISE_SET), BST_UNCHECKED);
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, IDC_CAL_YEAR)));
    wchar_t year[8] = {};
    GetDlgItemTextW(dialog, IDC_CAL_YEAR, year, 8);
    EXPECT_STREQ(year, L"2023");
    PostMessageW(dialog, WM_COMMAND, IDOK, 0);
  });
  s.Send(IDM_EXPORT_CALENDAR);
  report::CalendarChoice twelve = report::DefaultCalendarChoice(clock, now);
  EXPECT_EQ(read(),
            report::WriteChosenCalendar(clock, w.engine().observer, twelve, now, now, QUILLET_VERSION));

  // A chosen year with the rises and sets; 1500 is refused first (had its
  // OK ended the dialog, the file would be of 1500's range, not 2030's).
  win32ui::SetDialogHook([](HWND__* dialog, int id) {
    if (id != IDD_EXPORT_CALENDAR) return;
    SendDlgItemMessageW(dialog, IDC_CAL_WHOLE_YEAR, BM_CLICK, 0, 0);
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dialog, IDC_CAL_YEAR)));
    SendDlgItemMessageW(dialog, IDC_CAL_RISE_SET, BM_CLICK, 0, 0);
    SetDlgItemTextW(dialog, IDC_CAL_YEAR, L"1500");
    SendMessageW(dialog, WM_COMMAND, IDOK, 0);
    SetDlgItemTextW(dialog, IDC_CAL_YEAR, L"2030");
    PostMessageW(dialog, WM_COMMAND, IDOK, 0);
  });
  s.Send(IDM_EXPORT_CALENDAR);
  win32ui::SetDialogHook(nullptr);
  const std::string text = read();
  report::CalendarChoice year;
  year.wholeYear = true;
  year.year = 2030;
  year.riseSet = true;
  EXPECT_EQ(text,
            report::WriteChosenCalendar(clock, w.engine().observer, year, now, now, QUILLET_VERSION));
  report::CalendarCounts counts;
  report::WriteCalendar(clock, w.engine().observer, report::YearRange(clock, 2030), true, false, now,
                        QUILLET_VERSION, &counts);
  EXPECT_GT(counts.riseSet, 4 * 350);
  EXPECT_NE(text.find("DTSTART:203006"), std::string::npos);
  EXPECT_EQ(text.find("DTSTART:2023"), std::string::npos);
  DeleteFileW(s.exportPath.c_str());
}

// Export Calendar's golden and blue hours, twilights and reminder: the
// dialog opens with none of them and the shell's reminders in its list
// (its labels the shell's), and what OK reads reaches the file, every event
// with the reminder chosen.
TEST(Win32Window, ExportCalendarAddsTheSunHoursTwilightsAndAReminder) {
  Shell s("export-sun");
  win32ui::MainWindow& w = s.Start();
  wchar_t temp[MAX_PATH] = {};
  GetTempPathW(MAX_PATH, temp);
  s.exportPath =
      std::wstring(temp) + L"quillet-export-sun-" + std::to_wstring(GetCurrentProcessId()) + L".ics";
  DeleteFileW(s.exportPath.c_str());
  static std::vector<std::wstring> rows;
  static std::wstring sunHoursLabel, twilightLabel, reminderLabel;
  static UINT sunHoursBefore = 99, twilightBefore = 99;
  static LRESULT rowBefore = -2;
  rows.clear();
  win32ui::SetDialogHook([](HWND__* dialog, int id) {
    if (id != IDD_EXPORT_CALENDAR) return;
    wchar_t text[64] = {};
    GetDlgItemTextW(dialog, IDC_CAL_SUN_HOURS, text, 64);
    sunHoursLabel = text;
    GetDlgItemTextW(dialog, IDC_CAL_TWILIGHT, text, 64);
    twilightLabel = text;
    GetDlgItemTextW(dialog, IDC_CAL_REMINDER_LABEL, text, 64);
    reminderLabel = text;
    sunHoursBefore = IsDlgButtonChecked(dialog, IDC_CAL_SUN_HOURS);
    twilightBefore = IsDlgButtonChecked(dialog, IDC_CAL_TWILIGHT);
    rowBefore = SendDlgItemMessageW(dialog, IDC_CAL_REMINDER, CB_GETCURSEL, 0, 0);
    const LRESULT count = SendDlgItemMessageW(dialog, IDC_CAL_REMINDER, CB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; ++i) {
      SendDlgItemMessageW(dialog, IDC_CAL_REMINDER, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(text));
      rows.push_back(text);
    }
    SendDlgItemMessageW(dialog, IDC_CAL_SUN_HOURS, BM_CLICK, 0, 0);
    SendDlgItemMessageW(dialog, IDC_CAL_TWILIGHT, BM_CLICK, 0, 0);
    SendDlgItemMessageW(dialog, IDC_CAL_REMINDER, CB_SETCURSEL, 4, 0);  // 1 day
    PostMessageW(dialog, WM_COMMAND, IDOK, 0);
  });
  s.Send(IDM_EXPORT_CALENDAR);
  win32ui::SetDialogHook(nullptr);
  EXPECT_EQ(sunHoursLabel, win32ui::Widen(shell::kCalendarSunHours));
  EXPECT_EQ(twilightLabel, win32ui::Widen(shell::kCalendarTwilight));
  EXPECT_EQ(reminderLabel, win32ui::Widen(shell::kCalendarReminder));
  EXPECT_EQ(sunHoursBefore, static_cast<UINT>(BST_UNCHECKED));
  EXPECT_EQ(twilightBefore, static_cast<UINT>(BST_UNCHECKED));
  EXPECT_EQ(rowBefore, 0);
  std::vector<std::wstring> offered;
  for (const shell::CalendarReminderChoice& r : shell::kCalendarReminders)
    offered.push_back(win32ui::Widen(r.label));
  EXPECT_EQ(rows, offered);

  std::string text;
  HANDLE f = CreateFileW(s.exportPath.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(f, INVALID_HANDLE_VALUE);
  char buffer[65536];
  DWORD got = 0;
  while (ReadFile(f, buffer, sizeof buffer, &got, nullptr) && got > 0) text.append(buffer, got);
  CloseHandle(f);
  DeleteFileW(s.exportPath.c_str());
  const std::unique_ptr<platform::ZoneDatabase> database = platform::NewZoneDatabase();
  const report::PlaceClock clock = report::ClockOfPlace(w.engine().observer, nullptr, *database);
  const double now = astro::CalendarToJulian(2023, 7, 14, 8, 0, 0);  // the fake clock
  report::CalendarChoice choice = report::DefaultCalendarChoice(clock, now);
  choice.sunHours = choice.twilight = true;
  choice.alarmMinutes = 24 * 60;
  EXPECT_EQ(text,
            report::WriteChosenCalendar(clock, w.engine().observer, choice, now, now, QUILLET_VERSION));
  auto count = [&](const std::string& what) {
    std::size_t n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
  };
  EXPECT_GT(count("CATEGORIES:Golden hour"), 2u * 300u);
  EXPECT_GT(count("CATEGORIES:Twilight"), 0u);
  EXPECT_EQ(count("TRIGGER:-P1D"), count("BEGIN:VEVENT"));
}

// "Re&minders...": the choices of the dialog's OK are stored; its last
// line says when nothing here can show a reminder; a time that is not one
// keeps it open.
TEST(Win32Window, RemindersOkStoresTheSettings) {
  Shell s("reminders");
  win32ui::MainWindow& w = s.Start();
  std::wstring note, noteAfterBadTime;
  bool eveningEnabledBefore = true;
  const auto line = [](HWND__* dialog) {
    wchar_t text[128] = {};
    GetDlgItemTextW(dialog, IDC_REM_NOTE, text, 128);
    return std::wstring(text);
  };
  win32ui::SetDialogHook([&](HWND__* dialog, int id) {
    if (id != IDD_REMINDERS) return;
    wchar_t text[128] = {};
    GetDlgItemTextW(dialog, IDC_REM_NOTE, text, 128);
    note = text;
    eveningEnabledBefore = IsWindowEnabled(GetDlgItem(dialog, IDC_REM_EVENING_TIME)) != FALSE;
    SendDlgItemMessageW(dialog, IDC_REM_FULL, BM_CLICK, 0, 0);
    SendDlgItemMessageW(dialog, IDC_REM_ECLIPSE, BM_CLICK, 0, 0);
    SendDlgItemMessageW(dialog, IDC_REM_EVENING, BM_CLICK, 0, 0);
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dialog, IDC_REM_EVENING_TIME)));
    SetDlgItemTextW(dialog, IDC_REM_EVENING_TIME, L"25:00");
    SendMessageW(dialog, WM_COMMAND, IDOK, 0);
    noteAfterBadTime = line(dialog);
    // The problem stays while the time is still none and goes as soon as
    // it is one or another choice is made, before any OK.
    SetDlgItemTextW(dialog, IDC_REM_EVENING_TIME, L"21:3");
    EXPECT_EQ(line(dialog), noteAfterBadTime);
    SetDlgItemTextW(dialog, IDC_REM_EVENING_TIME, L"21:30");
    EXPECT_EQ(line(dialog), note);
    SetDlgItemTextW(dialog, IDC_REM_EVENING_TIME, L"2");
    EXPECT_EQ(line(dialog), note);  // typing brings none up
    SendMessageW(dialog, WM_COMMAND, IDOK, 0);
    EXPECT_EQ(line(dialog), noteAfterBadTime);
    SendDlgItemMessageW(dialog, IDC_REM_DAY, BM_CLICK, 0, 0);
    EXPECT_EQ(line(dialog), note);
    SendDlgItemMessageW(dialog, IDC_REM_EVENING, BM_CLICK, 0, 0);
    SetDlgItemTextW(dialog, IDC_REM_EVENING_TIME, L"21:30");
    PostMessageW(dialog, WM_COMMAND, IDOK, 0);
  });
  s.Send(IDM_REMINDERS);
  win32ui::SetDialogHook(nullptr);
  EXPECT_EQ(win32ui::Narrow(note), shell::ChannelNote(shell::NotificationChannel::None));
  EXPECT_FALSE(eveningEnabledBefore);
  EXPECT_NE(noteAfterBadTime, note);  // the time's problem was shown
  shell::ReminderSettings expected;
  expected.kinds = shell::kRemindFullMoon | shell::kRemindEclipse;
  expected.lead = shell::ReminderLead::EveningBefore;
  expected.eveningMinutes = 21 * 60 + 30;
  EXPECT_EQ(s.key.Read("reminders"), shell::EncodeReminderSettings(expected));
  EXPECT_EQ(w.desktop().reminders(), expected);

  // Cancel keeps them.
  win32ui::SetDialogHook([](HWND__* dialog, int) {
    SendDlgItemMessageW(dialog, IDC_REM_NEW, BM_CLICK, 0, 0);
    PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
  });
  s.Send(IDM_REMINDERS);
  win32ui::SetDialogHook(nullptr);
  EXPECT_EQ(s.key.Read("reminders"), shell::EncodeReminderSettings(expected));
}

// The Sun's kinds and their minutes: Tab goes from the minutes to the
// first Sun box, a bad number keeps the dialog open on that field, and OK
// stores both ("sunlead" beside "reminders").
TEST(Win32Window, RemindersSunKindsAndMinutesAreStored) {
  Shell s("sunreminders");
  win32ui::MainWindow& w = s.Start();
  std::vector<std::string> labels;
  int focusAfterBadMinutes = 0, afterMinutes = 0;
  std::wstring note, noteAfterBad;
  win32ui::SetDialogHook([&](HWND__* dialog, int id) {
    if (id != IDD_REMINDERS) return;
    for (const int box : {IDC_REM_MORNING_GOLDEN, IDC_REM_SUNRISE, IDC_REM_EVENING_GOLDEN,
                          IDC_REM_SUNSET, IDC_REM_EVENING_BLUE, IDC_REM_CIVIL_DUSK}) {
      wchar_t text[64] = {};
      GetDlgItemTextW(dialog, box, text, 64);
      labels.push_back(win32ui::Narrow(text));
    }
    wchar_t text[128] = {};
    GetDlgItemTextW(dialog, IDC_REM_NOTE, text, 128);
    note = text;
    SendDlgItemMessageW(dialog, IDC_REM_SUNSET, BM_CLICK, 0, 0);
    SendDlgItemMessageW(dialog, IDC_REM_EVENING_GOLDEN, BM_CLICK, 0, 0);
    afterMinutes = GetDlgCtrlID(GetNextDlgTabItem(dialog, GetDlgItem(dialog, IDC_REM_SUN_LEAD), FALSE));
    SetDlgItemTextW(dialog, IDC_REM_SUN_LEAD, L"300");
    SendMessageW(dialog, WM_COMMAND, IDOK, 0);
    focusAfterBadMinutes = GetDlgCtrlID(GetFocus());
    GetDlgItemTextW(dialog, IDC_REM_NOTE, text, 128);
    noteAfterBad = text;
    SetDlgItemTextW(dialog, IDC_REM_SUN_LEAD, L"45");
    PostMessageW(dialog, WM_COMMAND, IDOK, 0);
  });
  s.Send(IDM_REMINDERS);
  win32ui::SetDialogHook(nullptr);
  ASSERT_EQ(labels.size(), shell::kSunReminderKinds.size());
  for (std::size_t i = 0; i < labels.size(); ++i)
    EXPECT_EQ(labels[i], shell::kSunReminderKinds[i].label);
  EXPECT_EQ(afterMinutes, IDC_REM_MORNING_GOLDEN);
  EXPECT_EQ(focusAfterBadMinutes, IDC_REM_SUN_LEAD);
  EXPECT_NE(win32ui::Narrow(noteAfterBad).find("240"), std::string::npos);
  EXPECT_NE(noteAfterBad, note);
  shell::ReminderSettings expected;
  expected.kinds = shell::kRemindSunset | shell::kRemindEveningGolden;
  expected.sunLeadMinutes = 45;
  EXPECT_EQ(s.key.Read("reminders"), shell::EncodeReminderSettings(expected));
  EXPECT_EQ(s.key.Read("sunlead"), (platform::SettingsBytes{45, 0, 0, 0}));
  EXPECT_EQ(w.desktop().reminders(), expected);
}

std::vector<NOTIFYICONDATAW> g_balloons;
int RecordNotifyIcon(unsigned long message, NOTIFYICONDATAW* data) {
  if (message == NIM_MODIFY && (data->uFlags & NIF_INFO) != 0) g_balloons.push_back(*data);
  return TRUE;  // the icon is taken (a notification area under the seam)
}

// A full moon's reminder, due a minute ago on the (fake) live clock,
// reaches the icon's balloon once, with the event's name as its title and
// its local time and place as its text.
TEST(Win32Window, ADueReminderIsTheTrayIconsBalloon) {
  const win32ui::NotifyIconCall saved = win32ui::notifyIconCall;
  win32ui::notifyIconCall = RecordNotifyIcon;
  g_balloons.clear();
  {
    Shell s("balloon", true);
    win32ui::MainWindow& w = s.Start();
    ASSERT_TRUE(w.trayIconShown());
    win32ui::SetDialogHook([](HWND__* dialog, int id) {
      if (id != IDD_REMINDERS) return;
      wchar_t note[128] = {};
      GetDlgItemTextW(dialog, IDC_REM_NOTE, note, 128);
      EXPECT_EQ(win32ui::Narrow(note), shell::ChannelNote(shell::NotificationChannel::Desktop));
      SendDlgItemMessageW(dialog, IDC_REM_FULL, BM_CLICK, 0, 0);
      SendDlgItemMessageW(dialog, IDC_REM_AT_EVENT, BM_CLICK, 0, 0);
      PostMessageW(dialog, WM_COMMAND, IDOK, 0);
    });
    s.Send(IDM_REMINDERS);
    win32ui::SetDialogHook(nullptr);
    w.Tick();
    EXPECT_TRUE(g_balloons.empty());  // the next full moon is days away

    const double now = astro::CalendarToJulian(2023, 7, 14, 8, 0, 0);  // the fake clock
    const report::SkyEntry* full = nullptr;
    const std::vector<report::SkyEntry> events = shell::ReminderEvents(now, w.engine().observer);
    for (const report::SkyEntry& e : events)
      if (full == nullptr && e.jd > now && shell::Reminds(e, shell::kRemindFullMoon)) full = &e;
    ASSERT_NE(full, nullptr);
    const long long at = static_cast<long long>((full->jd - 2440587.5) * 86400.0) + 60;
    s.clock.Set(at);
    w.Tick();
    ASSERT_EQ(g_balloons.size(), 1u);
    const shell::ComingUpItem item =
        shell::DescribeEntry(*full, full->jd + 60.0 / 86400, w.desktop().placeClock());
    EXPECT_EQ(win32ui::Narrow(g_balloons[0].szInfoTitle), item.name);
    EXPECT_NE(item.name.find("Full moon"), std::string::npos);
    const std::string text = win32ui::Narrow(g_balloons[0].szInfo);
    EXPECT_EQ(text.rfind(item.when + " at " + w.engine().observer.name, 0), 0u) << text;
    EXPECT_EQ(g_balloons[0].hWnd, s.hwnd());

    // Once: the next ticks, and a restart at the same instant, show nothing more.
    s.clock.Advance(60);
    w.Tick();
    EXPECT_EQ(g_balloons.size(), 1u);
    s.Send(IDM_EXIT);
    win32ui::MainWindow again(
        win32ui::ShellServices{s.clock, s.zone, s.alerts, s.store, &s.login, true, {}, {}});
    ASSERT_TRUE(again.Create(GetModuleHandleW(nullptr)));
    again.Start();
    again.Tick();
    EXPECT_EQ(g_balloons.size(), 1u);
  }
  win32ui::notifyIconCall = saved;
}

}  // namespace
