#pragma once
// "Coming Up": the next twelve months of events at the place, in the
// place's own clock: when, the event, how long until it, an eclipse's local
// start, maximum and end, and the details; Copy and Export Calendar...
// buttons. A window of its own, not modal, of a fixed readable size; Esc
// or Close closes it.

#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QWidget>

#include "shell/ComingUp.h"

namespace ui {

class ComingUpWindow final : public QWidget {
  Q_OBJECT
 public:
  explicit ComingUpWindow(QWidget* owner);
  // The rows filled in place (scrolled as they were, the event chosen kept
  // chosen), or with `fromTop` at the top with the first (the next) event chosen.
  void SetList(const shell::ComingUpList& list, const QString& heading, bool fromTop = false);

  QTreeWidget* list() { return list_; }
  QLabel* heading() { return heading_; }
  QPushButton* copyButton() { return copy_; }
  QPushButton* exportButton() { return export_; }

 signals:
  void copyRequested();
  void exportRequested();
  void closed();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  QLabel* heading_;
  QTreeWidget* list_;
  shell::ComingUpList shown_;  // what the rows show now
  QPushButton* copy_;
  QPushButton* export_;
};

}  // namespace ui
