#pragma once
// The tray icon's tooltip over D-Bus (StatusNotifierItem's ToolTip: a
// title and a description). Qt's D-Bus tray puts the whole tip into the
// title and leaves the description empty; a panel then shows both lines in
// bold with the first line's trailing blank. Once the icon is shown, its
// item's object on Qt's tray connection is answered by this bridge instead:
// every property, method and signal as Qt's item has them, but the
// tooltip's title is the program's name and the tip's first line, and its
// description the rest. Where Qt's item is not found (an X tray, another
// Qt), nothing changes.

#include <QDBusConnection>
#include <QDBusVirtualObject>
#include <QPointer>
#include <QString>

namespace ui {

// The tooltip's two parts for `tip` (lines joined by '\n'): the title is
// `name`, a dash and the first line (trimmed; `name` alone when the tip is
// empty or just the name), the description the other lines, trimmed.
struct TrayToolTipText {
  QString title;
  QString description;
};
TrayToolTipText SplitTrayTip(const QString& name, const QString& tip);

class TrayToolTip final : public QDBusVirtualObject {
  Q_OBJECT
 public:
  explicit TrayToolTip(QObject* parent = nullptr);
  ~TrayToolTip() override;

  // Looks for the item Qt's D-Bus tray made for the icon just shown and
  // answers for it; true when it does (now, or already).
  bool Attach();
  // The icon was hidden: Qt took its item off the bus (and ours with it).
  void Detach();
  // The tip, as TrayController keeps it; a NewToolTip signal when attached.
  void SetTip(const QString& name, const QString& tip);
  bool attached() const { return !item_.isNull(); }

  QString introspect(const QString& path) const override;
  bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override;

 private slots:
  void RelayNewTitle() { Relay(QStringLiteral("NewTitle")); }
  void RelayNewIcon() { Relay(QStringLiteral("NewIcon")); }
  void RelayNewAttentionIcon() { Relay(QStringLiteral("NewAttentionIcon")); }
  void RelayNewOverlayIcon() { Relay(QStringLiteral("NewOverlayIcon")); }
  void RelayNewMenu() { Relay(QStringLiteral("NewMenu")); }
  void RelayNewStatus(const QString& status);

 private:
  void Relay(const QString& signal, const QVariantList& arguments = {});
  QVariant Property(const QString& name) const;
  QVariant ToolTipValue() const;

  QDBusConnection connection_{QString()};
  QPointer<QObject> item_;     // Qt's item (its tray icon object)
  QPointer<QObject> adaptor_;  // its org.kde.StatusNotifierItem adaptor
  TrayToolTipText text_;
};

}  // namespace ui
