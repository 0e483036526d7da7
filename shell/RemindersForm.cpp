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
                                    const ReminderSettings& current) {
  ReminderFormResult r;
  ReminderSettings s;
  s.kinds = kinds & kRemindAll;
  s.lead = lead;
  s.eveningMinutes = current.eveningMinutes;
  if (lead == ReminderLead::EveningBefore) {
    const std::optional<int> minutes = ParseEvening(eveningText);
    if (!minutes) {
      r.problem = "The evening time must be HH:MM, from 00:00 to 23:59.";
      return r;
    }
    s.eveningMinutes = *minutes;
  }
  r.settings = s;
  return r;
}

std::string ComingUpHeading(std::string_view placeName, std::string_view zoneName) {
  return "At " + std::string(placeName) + ", in the place's own clock (" + std::string(zoneName) + ")";
}

}  // namespace shell
