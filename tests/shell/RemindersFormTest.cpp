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

TEST(RemindersForm, SunMinutesField) {
  struct Case {
    const char* text;
    int minutes;  // -1: refused
  } const cases[] = {{"30", 30}, {" 5 ", 5},  {"0", 0},    {"240", 240}, {"241", -1}, {"", -1},
                     {"-5", -1}, {"1.5", -1}, {"3 0", -1}, {"0030", -1}, {"x", -1}};
  for (const Case& c : cases) {
    const std::optional<int> m = shell::ParseSunLead(c.text);
    EXPECT_EQ(m.value_or(-1), c.minutes) << c.text;
    if (m) {
      EXPECT_EQ(shell::ParseSunLead(shell::SunLeadText(*m)), m);
    }
  }
}

// The Sun's minutes are read only when one of its kinds is chosen, and a
// bad one names its field; the form without them keeps the current ones.
TEST(RemindersForm, OkReadsTheSunMinutesOnlyWhenASunKindIsChosen) {
  using shell::ReminderField;
  using shell::ReminderLead;
  shell::ReminderSettings current;
  current.sunLeadMinutes = 45;
  struct Case {
    std::uint32_t kinds;
    ReminderLead lead;
    const char* evening;
    const char* sun;
    int sunLead;  // -1: refused
    ReminderField field;
  } const cases[] = {
      {shell::kRemindFullMoon, ReminderLead::AtEvent, "", "bad", 45, ReminderField::None},
      {shell::kRemindSunset, ReminderLead::AtEvent, "", "bad", -1, ReminderField::SunLead},
      {shell::kRemindSunset, ReminderLead::AtEvent, "", "20", 20, ReminderField::None},
      {shell::kRemindCivilDusk | shell::kRemindNewMoon, ReminderLead::DayBefore, "", "0", 0,
       ReminderField::None},
      {shell::kRemindSunrise, ReminderLead::EveningBefore, "25:00", "20", -1,
       ReminderField::EveningTime},
      {shell::kRemindSunrise, ReminderLead::EveningBefore, "21:00", "999", -1, ReminderField::SunLead},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.evening) + " / " + c.sun);
    const auto r = shell::ReadReminderForm(c.kinds, c.lead, c.evening, c.sun, current);
    EXPECT_EQ(r.field, c.field);
    EXPECT_EQ(r.settings.has_value(), c.sunLead >= 0);
    EXPECT_EQ(r.problem.empty(), c.sunLead >= 0);
    if (r.settings) {
      EXPECT_EQ(r.settings->sunLeadMinutes, c.sunLead);
      EXPECT_EQ(r.settings->kinds, c.kinds);
    }
  }
  EXPECT_NE(shell::ReadReminderForm(shell::kRemindSunset, ReminderLead::AtEvent, "", "", current)
                .problem.find("240"),
            std::string::npos);
  const auto kept = shell::ReadReminderForm(shell::kRemindSunset, ReminderLead::AtEvent, "", current);
  ASSERT_TRUE(kept.settings);
  EXPECT_EQ(kept.settings->sunLeadMinutes, 45);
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
  std::uint32_t bits = 0, sunBits = 0;
  std::set<char> keys;
  const auto key = [&](std::string_view label) {
    const std::size_t amp = label.find('&');
    ASSERT_NE(amp, std::string_view::npos);
    EXPECT_TRUE(keys.insert(static_cast<char>(label[amp + 1] | 0x20)).second) << label;
  };
  for (const auto& k : shell::kReminderKinds) {
    EXPECT_EQ(bits & k.bit, 0u);
    bits |= k.bit;
    key(k.label);
  }
  for (const auto& k : shell::kSunReminderKinds) {
    EXPECT_EQ((bits | sunBits) & k.bit, 0u);
    sunBits |= k.bit;
    key(k.label);
  }
  for (const auto& l : shell::kReminderLeads) key(l.label);
  key(shell::kSunLeadLabel);
  EXPECT_EQ(bits, shell::kRemindSky);
  EXPECT_EQ(sunBits, shell::kRemindSun);
  EXPECT_EQ(bits | sunBits, shell::kRemindAll);
  // The Sun's check boxes in the order of the day, each its kind's bit.
  for (std::uint32_t k = 0; k < shell::kSunEventKinds; ++k)
    EXPECT_EQ(shell::kSunReminderKinds[k].bit, shell::SunKindBit(static_cast<shell::SunEventKind>(k)));
  EXPECT_NE(shell::ChannelNote(shell::NotificationChannel::None).find("Nothing"),
            std::string_view::npos);
  EXPECT_NE(shell::ChannelNote(shell::NotificationChannel::Desktop),
            shell::ChannelNote(shell::NotificationChannel::None));
}

}  // namespace
