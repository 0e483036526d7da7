// Drives platform::qt::DesktopNotifications for notifications-check.py, on
// the session bus that script made (DBUS_SESSION_BUS_ADDRESS):
//   NotificationProbe absent           Available() and Notify() both false
//   NotificationProbe send SUMMARY BODY  both true, with the test icon
//   NotificationProbe later SUMMARY BODY absent first; then, after a line
//                                      on stdin, the same object sends
//   NotificationProbe refused          Available() true, Notify() false
// Exit status 0 when every answer was the expected one.

#include <QCoreApplication>
#include <QImage>
#include <QString>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>

#include "platform/qt/DesktopNotifications.h"

namespace {

// 5 x 3, not square, with opaque, half-transparent and clear pixels, in
// the format the program's own icons come in (ARGB32, not premultiplied).
QImage TestIcon() {
  QImage image(5, 3, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  image.setPixel(0, 0, qRgba(255, 0, 0, 255));
  image.setPixel(4, 0, qRgba(0, 0, 255, 128));
  image.setPixel(0, 2, qRgba(0, 255, 0, 255));
  image.setPixel(4, 2, qRgba(10, 20, 30, 200));
  return image;
}

bool Expect(bool got, bool wanted, const char* what) {
  std::printf("%s: %s\n", what, got ? "true" : "false");
  if (got != wanted) std::fprintf(stderr, "%s: expected %s\n", what, wanted ? "true" : "false");
  return got == wanted;
}

bool Absent(platform::qt::DesktopNotifications& notifications) {
  const bool available = Expect(notifications.Available(), false, "available");
  const bool sent =
      Expect(notifications.Notify(QStringLiteral("nobody"), QStringLiteral("hears this"), TestIcon()),
             false, "notified");
  return available && sent;
}

bool Refused(platform::qt::DesktopNotifications& notifications) {
  const bool available = Expect(notifications.Available(), true, "available");
  const bool sent = Expect(notifications.Notify(QStringLiteral("refused"),
                                                QStringLiteral("by the server"), TestIcon()),
                           false, "notified");
  return available && sent;
}

bool Send(platform::qt::DesktopNotifications& notifications, const char* summary, const char* body) {
  const bool available = Expect(notifications.Available(), true, "available");
  const bool sent =
      Expect(notifications.Notify(QString::fromUtf8(summary), QString::fromUtf8(body), TestIcon()), true,
             "notified");
  return available && sent;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  platform::qt::DesktopNotifications notifications;
  const std::string mode = argc > 1 ? argv[1] : "";
  bool ok = false;
  if (mode == "absent" && argc == 2) {
    ok = Absent(notifications);
  } else if (mode == "refused" && argc == 2) {
    ok = Refused(notifications);
  } else if (mode == "send" && argc == 4) {
    ok = Send(notifications, argv[2], argv[3]);
  } else if (mode == "later" && argc == 4) {
    ok = Absent(notifications);
    std::fflush(stdout);
    std::string line;
    std::getline(std::cin, line);  // the server is up now
    ok = Send(notifications, argv[2], argv[3]) && ok;
  } else {
    std::fprintf(stderr,
                 "usage: NotificationProbe absent | refused | send SUMMARY BODY | later SUMMARY BODY\n");
    return 2;
  }
  std::fflush(stdout);
  return ok ? 0 : 1;
}
