#include "platform/qt/DesktopNotifications.h"

#include <QByteArray>
#include <QDBusConnection>
#include <QDBusArgument>
#include <QDBusMessage>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

namespace platform::qt {
namespace {

const QString kService = QStringLiteral("org.freedesktop.Notifications");
const QString kPath = QStringLiteral("/org/freedesktop/Notifications");
const QString kBusService = QStringLiteral("org.freedesktop.DBus");

// A call to the bus daemon itself, answered at once by it.
QDBusMessage AskBus(const QDBusConnection& bus, const QString& method, const QVariantList& arguments) {
  QDBusMessage call = QDBusMessage::createMethodCall(kBusService,
                                                     QStringLiteral("/org/freedesktop/DBus"),
                                                     kBusService, method);
  call.setArguments(arguments);
  return bus.call(call, QDBus::Block, DesktopNotifications::kCallTimeoutMs);
}

// The icon as the notification servers' "image-data" structure (iiibiiay):
// width, height, bytes per row, has alpha, bits per sample, channels, and
// the pixels as R, G, B, A bytes, not premultiplied, rows top down.
QDBusArgument ImageData(const QImage& icon) {
  const QImage rgba = icon.convertToFormat(QImage::Format_RGBA8888);
  const QByteArray bytes(reinterpret_cast<const char*>(rgba.constBits()),
                         static_cast<qsizetype>(rgba.bytesPerLine()) * rgba.height());
  QDBusArgument image;
  image.beginStructure();
  image << rgba.width() << rgba.height() << static_cast<int>(rgba.bytesPerLine()) << true << 8 << 4
        << bytes;
  image.endStructure();
  return image;
}

}  // namespace

DesktopNotifications::DesktopNotifications(QObject* parent) : QObject(parent) {}

bool DesktopNotifications::Available() {
  const QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.isConnected()) return false;
  const QDBusMessage owned = AskBus(bus, QStringLiteral("NameHasOwner"), {kService});
  if (owned.type() == QDBusMessage::ReplyMessage && !owned.arguments().isEmpty() &&
      owned.arguments().constFirst().toBool())
    return true;
  // Many notification programs are started by the bus on the first
  // notification and own the name only from then on.
  const QDBusMessage activatable = AskBus(bus, QStringLiteral("ListActivatableNames"), {});
  return activatable.type() == QDBusMessage::ReplyMessage && !activatable.arguments().isEmpty() &&
         activatable.arguments().constFirst().toStringList().contains(kService);
}

bool DesktopNotifications::Notify(const QString& summary, const QString& body, const QImage& icon) {
  const QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.isConnected()) return false;
  // A server with "body-markup" reads the body as markup: an "&" or "<"
  // (in a place's name) must come to it as an entity. No answer here means
  // no server (or one that hangs): not asked twice.
  const QDBusMessage capabilities =
      bus.call(QDBusMessage::createMethodCall(kService, kPath, kService,
                                              QStringLiteral("GetCapabilities")),
               QDBus::Block, kCallTimeoutMs);
  if (capabilities.type() != QDBusMessage::ReplyMessage || capabilities.arguments().isEmpty())
    return false;
  const bool markup =
      capabilities.arguments().constFirst().toStringList().contains(QStringLiteral("body-markup"));
  QVariantMap hints;
  if (!icon.isNull()) hints.insert(QStringLiteral("image-data"), QVariant::fromValue(ImageData(icon)));
  QDBusMessage call =
      QDBusMessage::createMethodCall(kService, kPath, kService, QStringLiteral("Notify"));
  call.setArguments({QStringLiteral("Quillet"),  // app_name
                     0U,                         // replaces_id: a new notification
                     QString(),                  // app_icon: the image-data hint instead
                     summary, markup ? body.toHtmlEscaped() : body,
                     QStringList(),  // no actions
                     hints, -1});    // expire_timeout: as the server likes
  const QDBusMessage reply = bus.call(call, QDBus::Block, kCallTimeoutMs);
  return reply.type() == QDBusMessage::ReplyMessage;
}

}  // namespace platform::qt
