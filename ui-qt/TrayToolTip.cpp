#include "ui-qt/TrayToolTip.h"

#include <QCoreApplication>
#include <QDBusAbstractAdaptor>
#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QList>
#include <QMetaClassInfo>
#include <QMetaMethod>
#include <QMetaProperty>
#include <QVariantMap>

namespace {

constexpr char kItemInterface[] = "org.kde.StatusNotifierItem";
constexpr char kItemPath[] = "/StatusNotifierItem";
constexpr char kPropertiesInterface[] = "org.freedesktop.DBus.Properties";

// One picture of the tooltip's icon (none are sent: the item's own icon
// stands beside the tooltip).
struct ToolTipImage {
  int width = 0;
  int height = 0;
  QByteArray argb;
};
// StatusNotifierItem's ToolTip, (sa(iiay)ss).
struct ToolTipStruct {
  QString iconName;
  QList<ToolTipImage> images;
  QString title;
  QString description;
};

}  // namespace

Q_DECLARE_METATYPE(ToolTipImage)
Q_DECLARE_METATYPE(ToolTipStruct)

namespace {

QDBusArgument& operator<<(QDBusArgument& out, const ToolTipImage& image) {
  out.beginStructure();
  out << image.width << image.height << image.argb;
  out.endStructure();
  return out;
}
const QDBusArgument& operator>>(const QDBusArgument& in, ToolTipImage& image) {
  in.beginStructure();
  in >> image.width >> image.height >> image.argb;
  in.endStructure();
  return in;
}
QDBusArgument& operator<<(QDBusArgument& out, const ToolTipStruct& tip) {
  out.beginStructure();
  out << tip.iconName << tip.images << tip.title << tip.description;
  out.endStructure();
  return out;
}
const QDBusArgument& operator>>(const QDBusArgument& in, ToolTipStruct& tip) {
  in.beginStructure();
  in >> tip.iconName >> tip.images >> tip.title >> tip.description;
  in.endStructure();
  return in;
}

// The connection Qt's D-Bus tray made for its newest item (it names each
// "org.kde.StatusNotifierItem-<pid>-<n>", n counting the items made), with
// the item's object at kItemPath; the object, or nullptr.
QObject* FindQtItem(QDBusConnection& connection) {
  const QString prefix =
      QStringLiteral("org.kde.StatusNotifierItem-%1-").arg(QCoreApplication::applicationPid());
  for (int n = 64; n >= 1; --n) {
    QDBusConnection c(prefix + QString::number(n));
    if (!c.isConnected()) continue;
    QObject* item = c.objectRegisteredAt(QString::fromLatin1(kItemPath));
    if (item == nullptr) continue;
    connection = c;
    return item;
  }
  return nullptr;
}

// The item's adaptor for org.kde.StatusNotifierItem.
QObject* FindItemAdaptor(QObject* item) {
  for (QDBusAbstractAdaptor* a : item->findChildren<QDBusAbstractAdaptor*>()) {
    const QMetaObject* m = a->metaObject();
    const int i = m->indexOfClassInfo("D-Bus Interface");
    if (i >= 0 && QLatin1String(m->classInfo(i).value()) == QLatin1String(kItemInterface)) return a;
  }
  return nullptr;
}

}  // namespace

namespace ui {

TrayToolTipText SplitTrayTip(const QString& name, const QString& tip) {
  const qsizetype end = tip.indexOf(QLatin1Char('\n'));
  const QString first = (end < 0 ? tip : tip.left(end)).trimmed();
  TrayToolTipText text;
  text.title = first.isEmpty() || first == name ? name : name + QStringLiteral(" \u2014 ") + first;
  if (end >= 0) text.description = tip.mid(end + 1).trimmed();
  return text;
}

TrayToolTip::TrayToolTip(QObject* parent) : QDBusVirtualObject(parent) {
  qDBusRegisterMetaType<ToolTipImage>();
  qDBusRegisterMetaType<QList<ToolTipImage>>();
  qDBusRegisterMetaType<ToolTipStruct>();
}

TrayToolTip::~TrayToolTip() { Detach(); }

bool TrayToolTip::Attach() {
  if (attached()) return true;
  QDBusConnection connection{QString()};
  QObject* item = FindQtItem(connection);
  if (item == nullptr) return false;
  QObject* adaptor = FindItemAdaptor(item);
  if (adaptor == nullptr) return false;
  const QString path = QString::fromLatin1(kItemPath);
  connection.unregisterObject(path);
  if (!connection.registerVirtualObject(path, this)) {
    connection.registerObject(path, item);  // Qt's own again, as it was
    return false;
  }
  connection_ = connection;
  item_ = item;
  adaptor_ = adaptor;
  connect(adaptor, SIGNAL(NewTitle()), this, SLOT(RelayNewTitle()));
  connect(adaptor, SIGNAL(NewIcon()), this, SLOT(RelayNewIcon()));
  connect(adaptor, SIGNAL(NewAttentionIcon()), this, SLOT(RelayNewAttentionIcon()));
  connect(adaptor, SIGNAL(NewOverlayIcon()), this, SLOT(RelayNewOverlayIcon()));
  connect(adaptor, SIGNAL(NewMenu()), this, SLOT(RelayNewMenu()));
  // Its NewToolTip is not relayed: SetTip sends ours at every change.
  connect(adaptor, SIGNAL(NewStatus(QString)), this, SLOT(RelayNewStatus(QString)));
  Relay(QStringLiteral("NewToolTip"));  // a host that read Qt's before reads ours
  return true;
}

void TrayToolTip::Detach() {
  if (adaptor_) disconnect(adaptor_, nullptr, this, nullptr);
  if (attached()) connection_.unregisterObject(QString::fromLatin1(kItemPath));
  item_.clear();
  adaptor_.clear();
}

void TrayToolTip::SetTip(const QString& name, const QString& tip) {
  text_ = SplitTrayTip(name, tip);
  if (attached()) Relay(QStringLiteral("NewToolTip"));
}

void TrayToolTip::RelayNewStatus(const QString& status) { Relay(QStringLiteral("NewStatus"), {status}); }

void TrayToolTip::Relay(const QString& signal, const QVariantList& arguments) {
  if (!attached()) return;
  QDBusMessage message = QDBusMessage::createSignal(QString::fromLatin1(kItemPath),
                                                    QString::fromLatin1(kItemInterface), signal);
  message.setArguments(arguments);
  connection_.send(message);
}

QVariant TrayToolTip::ToolTipValue() const {
  ToolTipStruct tip;
  tip.title = text_.title;
  tip.description = text_.description;
  return QVariant::fromValue(tip);
}

QVariant TrayToolTip::Property(const QString& name) const {
  if (name == QLatin1String("ToolTip")) return ToolTipValue();
  return adaptor_ ? adaptor_->property(name.toLatin1().constData()) : QVariant();
}

QString TrayToolTip::introspect(const QString&) const {
  if (!adaptor_) return {};
  const QMetaObject* m = adaptor_->metaObject();
  const int i = m->indexOfClassInfo("D-Bus Introspection");
  return i >= 0 ? QString::fromUtf8(m->classInfo(i).value()) : QString();
}

bool TrayToolTip::handleMessage(const QDBusMessage& message, const QDBusConnection& connection) {
  if (!adaptor_ || message.type() != QDBusMessage::MethodCallMessage) return false;
  const QList<QVariant> args = message.arguments();
  const QString member = message.member();
  if (message.interface() == QLatin1String(kPropertiesInterface)) {
    if (member == QLatin1String("Get") && args.size() == 2) {
      const QVariant value = Property(args.at(1).toString());
      if (!value.isValid()) return false;
      connection.send(message.createReply(QVariant::fromValue(QDBusVariant(value))));
      return true;
    }
    if (member == QLatin1String("GetAll") && args.size() == 1) {
      QVariantMap all;
      const QMetaObject* m = adaptor_->metaObject();
      for (int i = m->propertyOffset(); i < m->propertyCount(); ++i) {
        const QString name = QString::fromLatin1(m->property(i).name());
        all.insert(name, Property(name));
      }
      connection.send(message.createReply(QVariant::fromValue(all)));
      return true;
    }
    connection.send(message.createErrorReply(QDBusError::PropertyReadOnly, QStringLiteral("read only")));
    return true;
  }
  // The item's methods, as Qt's item answers them.
  if (member == QLatin1String("ProvideXdgActivationToken") && args.size() == 1) {
    QMetaObject::invokeMethod(adaptor_, "ProvideXdgActivationToken",
                              Q_ARG(QString, args.at(0).toString()));
  } else if (member == QLatin1String("Scroll") && args.size() == 2) {
    QMetaObject::invokeMethod(adaptor_, "Scroll", Q_ARG(int, args.at(0).toInt()),
                              Q_ARG(QString, args.at(1).toString()));
  } else if ((member == QLatin1String("ContextMenu") || member == QLatin1String("Activate") ||
              member == QLatin1String("SecondaryActivate")) &&
             args.size() == 2) {
    QMetaObject::invokeMethod(adaptor_, member.toLatin1().constData(), Q_ARG(int, args.at(0).toInt()),
                              Q_ARG(int, args.at(1).toInt()));
  } else {
    return false;
  }
  connection.send(message.createReply());
  return true;
}

}  // namespace ui
