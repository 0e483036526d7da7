#pragma once
// Whether the desktop has a notification area, asked without spoiling Qt's
// own answer. Qt decides once, at its first question, whether icons go over
// D-Bus (a StatusNotifierWatcher: KDE Plasma, GNOME with AppIndicator, most
// Wayland desktops) and keeps that answer for the whole run, so a panel
// that starts after the program at login would never get our icon. Qt is
// therefore asked only once a watcher or an X tray is there; the session
// bus is watched for the watcher appearing, and again after it went (a
// restarted shell), so the icon is made anew and registers with it.

#include <QObject>

class QDBusServiceWatcher;

namespace ui {

inline constexpr char kStatusNotifierWatcher[] = "org.kde.StatusNotifierWatcher";

class TrayWatch final : public QObject {
  Q_OBJECT
 public:
  explicit TrayWatch(QObject* parent = nullptr);

  // A watcher on the session bus, or an X tray (the _NET_SYSTEM_TRAY
  // selection has an owner), and then Qt agrees.
  bool Available() const;
  bool WatcherPresent() const;
  bool XTrayPresent() const;

 signals:
  // A StatusNotifierWatcher took its name (the first, or a new one).
  void watcherAppeared();

 private:
  QDBusServiceWatcher* watcher_ = nullptr;
};

}  // namespace ui
