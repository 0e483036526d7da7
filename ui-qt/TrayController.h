#pragma once
// The notification-area icon: the window icon until the first pass, then the
// phase icon and tip of every pass; added when the window is first hidden,
// removed at exit. Whether a notification area exists is decided by the
// caller, so the same code runs with and without one (and in tests). When
// there is none at start, the controller keeps asking every few seconds
// (a panel often starts after the program at login) and says when one
// appears.

#include <QIcon>
#include <QMenu>
#include <QObject>
#include <QString>
#include <QTimer>
#include <functional>
#include <memory>

#include "ui-qt/TrayToolTip.h"

class QSystemTrayIcon;

namespace ui {

class TrayController final : public QObject {
  Q_OBJECT
 public:
  // available: the desktop offers a notification area now. probe: asked
  // every kPollMs while there is none (none: no asking).
  TrayController(bool available, std::function<bool()> probe, QObject* parent = nullptr);
  static constexpr int kPollMs = 5000;
  ~TrayController() override;

  bool available() const { return available_; }
  // Shows the icon with the current picture and `tip`; no effect without a
  // notification area or when it is shown already.
  void Add(const QString& tip);
  // Every pass: icon 134 + index (turned by 180 degrees when `turned`) and
  // the tip. Before Add only remembered.
  void SetIcon(int index, const QString& tip, bool turned = false);
  // The icon's own message (a reminder where no notification service
  // runs); false when the icon is not shown or cannot show messages.
  bool ShowMessage(const QString& title, const QString& text, const QIcon& icon);
  // Takes the icon out of the notification area.
  void Remove();

  bool added() const { return added_; }
  int iconIndex() const { return iconIndex_; }  // -1: the window icon 131
  bool turned() const { return turned_; }
  const QString& tip() const { return tip_; }
  // The tooltip over D-Bus (StatusNotifierItem), when Qt's tray is there.
  const TrayToolTip& dbusTip() const { return dbusTip_; }
  QMenu* popupMenu() { return &popup_; }
  QAction* openAction() { return open_; }
  QAction* exitAction() { return exit_; }
  QAction* startAtLoginAction() { return startAtLogin_; }  // "Start at Lo&gin", checkable

  // What a click on the icon does (also called by the tests).
  void LeftClick() { emit leftClicked(); }
  // One look for a notification area (the timer's; also called by tests).
  void Poll();
  // A notification-area host appeared on the session bus (the first, or a
  // new one after a restart): looked for at once, or, when the icon
  // exists, the icon made anew so it registers with the new host.
  void HostAppeared();
  bool polling() const { return poll_.isActive(); }

 signals:
  void leftClicked();
  void commandChosen(int id);  // an item of the menu, by its command id
  void becameAvailable();      // a notification area appeared after the start

 private:
  bool available_;
  bool added_ = false;
  int iconIndex_ = -1;
  bool turned_ = false;
  QString tip_;
  QMenu popup_;
  QAction* open_ = nullptr;
  QAction* exit_ = nullptr;
  QAction* startAtLogin_ = nullptr;
  std::function<bool()> probe_;
  QTimer poll_;
  TrayToolTip dbusTip_;  // before the icon: gone after it
  std::unique_ptr<QSystemTrayIcon> icon_;

  void MakeIcon();
  void ShowIcon();
};

}  // namespace ui
