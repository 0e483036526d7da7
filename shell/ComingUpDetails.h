#pragma once
// The Coming Up window's details pane: the chosen row's texts whole, as
// neither column can show a long eclipse's details in a window of any
// width ("penumbral, umbral magnitude -1.067, penumbral magnitude 0.962,
// ..."). The same text is the tip over the row's Details and Seen here
// cells. Lines end in "\n".

#include <string>

#include "shell/ComingUp.h"
#include "shell/RemindersForm.h"

namespace shell {

// "2027-07-19 01:05 AEST  Penumbral lunar eclipse\n<details>\nSeen here:
// start ..., max ..., end ...": the lines with nothing to say left out.
inline std::string ComingUpDetails(const ComingUpItem& item) {
  std::string text = item.when + "  " + item.name;
  if (!item.details.empty()) text += "\n" + item.details;
  if (!item.localTimes.empty()) text += "\n" + std::string(kComingUpColumns[4]) + ": " + item.localTimes;
  return text;
}

}  // namespace shell
