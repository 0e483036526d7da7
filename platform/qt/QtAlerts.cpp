#include "platform/qt/QtAlerts.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QMetaObject>

namespace platform {

void QtAlerts::ShowWarning(std::string_view caption, std::string_view text) {
  QWidget* parent = owner_ && owner_->isVisible() && !owner_->isMinimized() ? owner_.data() : nullptr;
  QMessageBox box(QMessageBox::Warning,
                  QString::fromUtf8(caption.data(), static_cast<qsizetype>(caption.size())),
                  QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())), QMessageBox::Ok,
                  parent);
  // An owner kept above the other windows would otherwise cover its box.
  if (parent != nullptr && parent->windowFlags().testFlag(Qt::WindowStaysOnTopHint))
    box.setWindowFlag(Qt::WindowStaysOnTopHint, true);
  box.exec();
}

void QtAlerts::RequestQuit(int exitCode) {
  QMetaObject::invokeMethod(
      QCoreApplication::instance(), [exitCode] { QCoreApplication::exit(exitCode); },
      Qt::QueuedConnection);
}

}  // namespace platform
