#include "shell/RemindersForm.h"

#include <cstdio>

namespace shell {

std::string EveningText(int minutes) {
  char s[8];
  std::snprintf(s, sizeof s, "%02d:%02d", (minutes / 60) % 24, minutes % 60);
  return s;
}

std::optional<int> ParseEvening(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  const std::size_t colon = text.find(':');
  if (colon == std::string_view::npos || colon == 0 || colon > 2 || text.size() != colon + 3)
    return std::nullopt;
  int hours = 0, minutes = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (i == colon) continue;
    if (text[i] < '0' || text[i] > '9') return std::nullopt;
    int& field = i < colon ? hours : minutes;
    field = field * 10 + (text[i] - '0');
  }
  if (hours > 23 || minutes > 59) return std::nullopt;
  return hours * 60 + minutes;
}

std::string SunLeadText(int minutes) { return std::to_string(minutes); }

std::optional<int> ParseSunLead(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  if (text.empty() || text.size() > 3) return std::nullopt;
  int minutes = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    minutes = minutes * 10 + (c - '0');
  }
  if (minutes > kMaxSunLeadMinutes) return std::nullopt;
  return minutes;
}

std::string_view ChannelNote(NotificationChannel channel) {
  switch (channel) {
    case NotificationChannel::Desktop: return "Reminders come as desktop notifications.";
    case NotificationChannel::TrayMessage:
      return "No notification service is running: reminders come as the tray icon's messages.";
    case NotificationChannel::None: break;
  }
  return "Nothing here can show a reminder now (no notification service and no notification area).";
}

ReminderFormResult ReadReminderForm(std::uint32_t kinds, ReminderLead lead, std::string_view eveningText,
                                    std::string_view sunLeadText, const ReminderSettings& current) {
  ReminderFormResult r;
  ReminderSettings s;
  s.kinds = kinds & kRemindAll;
  s.lead = lead;
  s.eveningMinutes = current.eveningMinutes;
  s.sunLeadMinutes = current.sunLeadMinutes;
  if (lead == ReminderLead::EveningBefore) {
    const std::optional<int> minutes = ParseEvening(eveningText);
    if (!minutes) {
      r.problem = "The evening time must be HH:MM, from 00:00 to 23:59.";
      r.field = ReminderField::EveningTime;
      return r;
    }
    s.eveningMinutes = *minutes;
  }
  if ((s.kinds & kRemindSun) != 0) {
    const std::optional<int> minutes = ParseSunLead(sunLeadText);
    if (!minutes) {
      r.problem = "The minutes before the Sun's events must be a whole number from 0 to " +
                  std::to_string(kMaxSunLeadMinutes) + ".";
      r.field = ReminderField::SunLead;
      return r;
    }
    s.sunLeadMinutes = *minutes;
  }
  r.settings = s;
  return r;
}

ReminderFormResult ReadReminderForm(std::uint32_t kinds, ReminderLead lead, std::string_view eveningText,
                                    const ReminderSettings& current) {
  return ReadReminderForm(kinds, lead, eveningText, SunLeadText(current.sunLeadMinutes), current);
}

std::string ComingUpHeading(std::string_view placeName, std::string_view zoneName) {
  return "At " + std::string(placeName) + ", in the place's own clock (" + std::string(zoneName) + ")";
}

}  // namespace shell
