// The Reminders dialog's toolkit-free part: the evening field, OK's result,
// the line about what can show a reminder.

#include "shell/RemindersForm.h"

#include <gtest/gtest.h>

#include <set>

namespace {

TEST(RemindersForm, EveningField) {
  struct Case {
    const char* text;
    int minutes;  // -1: refused
  } const cases[] = {{"20:00", 1200}, {"8:05", 485},  {" 07:30 ", 450}, {"00:00", 0}, {"23:59", 1439},
                     {"24:00", -1},   {"12:60", -1},  {"12:5", -1},     {"1230", -1}, {"", -1},
                     {"a1:00", -1},   {"123:00", -1}, {":30", -1}};
  for (const Case& c : cases) {
    const std::optional<int> m = shell::ParseEvening(c.text);
    EXPECT_EQ(m.value_or(-1), c.minutes) << c.text;
    if (m) {
      EXPECT_EQ(shell::ParseEvening(shell::EveningText(*m)), m);
    }
  }
  EXPECT_EQ(shell::EveningText(485), "08:05");
}

TEST(RemindersForm, OkReadsTheEveningOnlyWhenChosen) {
  shell::ReminderSettings current;
  current.eveningMinutes = 19 * 60;
  const auto atEvent =
      shell::ReadReminderForm(shell::kRemindFullMoon, shell::ReminderLead::AtEvent, "bad", current);
  ASSERT_TRUE(atEvent.settings);
  EXPECT_EQ(atEvent.settings->eveningMinutes, 19 * 60);
  EXPECT_EQ(atEvent.settings->kinds, shell::kRemindFullMoon);
  const auto bad =
      shell::ReadReminderForm(shell::kRemindAll, shell::ReminderLead::EveningBefore, "25:00", current);
  EXPECT_FALSE(bad.settings);
  EXPECT_FALSE(bad.problem.empty());
  const auto evening =
      shell::ReadReminderForm(shell::kRemindAll, shell::ReminderLead::EveningBefore, "21:15", current);
  ASSERT_TRUE(evening.settings);
  EXPECT_EQ(evening.settings->eveningMinutes, 21 * 60 + 15);
  EXPECT_EQ(evening.settings->lead, shell::ReminderLead::EveningBefore);
}

// The line under the choices through a dialog's life: an OK's problem shows,
// stays while the fields keep it and goes as soon as they are valid.
TEST(RemindersForm, AProblemGoesAsSoonAsTheFieldsAreValid) {
  using shell::ReminderLead;
  const shell::ReminderSettings current;
  const std::string channel(shell::ChannelNote(shell::NotificationChannel::TrayMessage));
  const std::string problem =
      shell::ReadReminderForm(0, ReminderLead::EveningBefore, "x", current).problem;
  ASSERT_FALSE(problem.empty());
  struct Step {
    bool ok;  // OK pressed, else a field or a choice changed
    ReminderLead lead;
    const char* evening;
    bool problemShown;
  };
  const Step steps[] = {
      {false, ReminderLead::EveningBefore, "2", false},      // typing never brings one up
      {true, ReminderLead::EveningBefore, "2", true},        // OK does
      {false, ReminderLead::EveningBefore, "21:", true},     // still no time
      {false, ReminderLead::EveningBefore, "21:30", false},  // corrected: gone at once
      {false, ReminderLead::EveningBefore, "21:3", false},
      {true, ReminderLead::EveningBefore, "21:3", true},
      {false, ReminderLead::DayBefore, "21:3", false},      // another choice: gone
      {false, ReminderLead::EveningBefore, "21:3", false},  // and back: none until OK
      {true, ReminderLead::EveningBefore, "21:3", true},
      {true, ReminderLead::AtEvent, "21:3", false},  // a good OK
  };
  shell::RemindersNote note(shell::NotificationChannel::TrayMessage);
  EXPECT_EQ(note.text(), channel);
  int i = 0;
  for (const Step& s : steps) {
    const shell::ReminderFormResult fields = shell::ReadReminderForm(0, s.lead, s.evening, current);
    if (s.ok) note.Ok(fields);
    else note.Changed(fields);
    EXPECT_EQ(note.problemShown(), s.problemShown) << "step " << i;
    EXPECT_EQ(note.text(), s.problemShown ? problem : channel) << "step " << i;
    EXPECT_EQ(note.problem(), s.problemShown ? problem : "") << "step " << i;
    ++i;
  }
}

TEST(RemindersForm, EveryKindOnceAndTheChannelLines) {
  std::uint32_t bits = 0;
  std::set<char> keys;
  for (const auto& k : shell::kReminderKinds) {
    EXPECT_EQ(bits & k.bit, 0u);
    bits |= k.bit;
    const std::size_t amp = k.label.find('&');
    ASSERT_NE(amp, std::string_view::npos);
    EXPECT_TRUE(keys.insert(static_cast<char>(k.label[amp + 1] | 0x20)).second) << k.label;
  }
  for (const auto& l : shell::kReminderLeads) {
    const std::size_t amp = l.label.find('&');
    ASSERT_NE(amp, std::string_view::npos);
    EXPECT_TRUE(keys.insert(static_cast<char>(l.label[amp + 1] | 0x20)).second) << l.label;
  }
  EXPECT_EQ(bits, shell::kRemindAll);
  EXPECT_NE(shell::ChannelNote(shell::NotificationChannel::None).find("Nothing"),
            std::string_view::npos);
  EXPECT_NE(shell::ChannelNote(shell::NotificationChannel::Desktop),
            shell::ChannelNote(shell::NotificationChannel::None));
}

}  // namespace
