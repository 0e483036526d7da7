#include "platform/qt/QtAlerts.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QMetaObject>

namespace platform {

void QtAlerts::ShowWarning(std::string_view caption, std::string_view text) {
  QMessageBox::warning(nullptr, QString::fromUtf8(caption.data(), static_cast<qsizetype>(caption.size())),
                       QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}

void QtAlerts::RequestQuit(int exitCode) {
  QMetaObject::invokeMethod(
      QCoreApplication::instance(), [exitCode] { QCoreApplication::exit(exitCode); },
      Qt::QueuedConnection);
}

}  // namespace platform
