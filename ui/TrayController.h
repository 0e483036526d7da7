#pragma once
// The notification-area icon: the window icon until the first pass, then the
// phase icon and tip of every pass; added when the window is first hidden,
// removed at exit. Whether a notification area exists is decided by the
// caller, so the same code runs with and without one (and in tests).

#include <QMenu>
#include <QObject>
#include <QString>
#include <memory>

class QSystemTrayIcon;

namespace ui {

class TrayController final : public QObject {
  Q_OBJECT
 public:
  // available: the desktop offers a notification area.
  explicit TrayController(bool available, QObject* parent = nullptr);
  ~TrayController() override;

  bool available() const { return available_; }
  // Shows the icon with the current picture and `tip`; no effect without a
  // notification area or when it is shown already.
  void Add(const QString& tip);
  // Every pass: icon 134 + index and the tip. Before Add only remembered.
  void SetIcon(int index, const QString& tip);
  // Takes the icon out of the notification area.
  void Remove();

  bool added() const { return added_; }
  int iconIndex() const { return iconIndex_; }  // -1: the window icon 131
  const QString& tip() const { return tip_; }
  QMenu* popupMenu() { return &popup_; }
  QAction* openAction() { return open_; }
  QAction* exitAction() { return exit_; }

  // What a click on the icon does (also called by the tests).
  void LeftClick() { emit leftClicked(); }

 signals:
  void leftClicked();
  void openRequested();  // "&Open" (40001)
  void exitRequested();  // "&Exit" (40002)

 private:
  bool available_;
  bool added_ = false;
  int iconIndex_ = -1;
  QString tip_;
  QMenu popup_;
  QAction* open_;
  QAction* exit_;
  std::unique_ptr<QSystemTrayIcon> icon_;
};

}  // namespace ui
