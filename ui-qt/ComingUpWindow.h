#pragma once
// "Coming Up": the next twelve months of events at the place, in the
// place's own clock: when, the event, how long until it, the details and
// an eclipse's local start, maximum and end; under the list the chosen
// event's details whole; Copy and Export Calendar... buttons. A window of
// its own, not modal, resizable (its size kept in the settings), the
// columns fitted to its width; Esc or Close closes it.

#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QWidget>
#include <array>
#include <optional>

#include "platform/SettingsStore.h"
#include "shell/ComingUp.h"

namespace ui {

class ComingUpWindow final : public QWidget {
  Q_OBJECT
 public:
  // `store` (may be null) keeps the window's size between openings and runs.
  explicit ComingUpWindow(QWidget* owner, platform::SettingsStore* store = nullptr);
  // The rows filled in place (scrolled as they were, the event chosen kept
  // chosen), or with `fromTop` at the top with the first (the next) event chosen.
  void SetList(const shell::ComingUpList& list, const QString& heading, bool fromTop = false);
  // Before it is shown: the size kept (or the first one, 150 average
  // characters by 34 lines), no larger than `area` (a work area, logical
  // pixels) less the frame, and resizable within it.
  void SizeWithin(const QRect& area);

  QTreeWidget* list() { return list_; }
  QLabel* heading() { return heading_; }
  QLabel* details() { return details_; }
  QPushButton* copyButton() { return copy_; }
  QPushButton* exportButton() { return export_; }

 signals:
  void copyRequested();
  void exportRequested();
  void closed();

 protected:
  void closeEvent(QCloseEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void ShowDetails();
  void FitColumns();

  QLabel* heading_;
  QTreeWidget* list_;
  QLabel* details_;
  shell::ComingUpList shown_;  // what the rows show now
  QPushButton* copy_;
  QPushButton* export_;
  platform::SettingsStore* store_;
  std::optional<QSize> kept_;        // the size in the settings
  std::array<int, 5> textWidths_{};  // each column's widest text, pixels
};

}  // namespace ui
