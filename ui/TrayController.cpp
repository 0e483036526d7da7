#include "ui/TrayController.h"

#include <QSystemTrayIcon>

#include "ui/Icons.h"

namespace ui {

TrayController::TrayController(bool available, QObject* parent)
    : QObject(parent), available_(available) {
  open_ = popup_.addAction(QStringLiteral("&Open"));
  exit_ = popup_.addAction(QStringLiteral("&Exit"));
  connect(open_, &QAction::triggered, this, &TrayController::openRequested);
  connect(exit_, &QAction::triggered, this, &TrayController::exitRequested);
  if (!available_) return;
  icon_ = std::make_unique<QSystemTrayIcon>(WindowQIcon());
  icon_->setContextMenu(&popup_);
  connect(icon_.get(), &QSystemTrayIcon::activated, this,
          [this](QSystemTrayIcon::ActivationReason reason) {
            if (reason == QSystemTrayIcon::Trigger) emit leftClicked();
          });
}

TrayController::~TrayController() { Remove(); }

void TrayController::Add(const QString& tip) {
  if (!available_ || added_) return;
  tip_ = tip;
  icon_->setToolTip(tip_);
  icon_->show();
  added_ = true;
}

void TrayController::SetIcon(int index, const QString& tip) {
  tip_ = tip;
  if (index != iconIndex_) {
    iconIndex_ = index;
    if (icon_) icon_->setIcon(PhaseQIcon(index));
  }
  if (icon_) icon_->setToolTip(tip_);
}

void TrayController::Remove() {
  if (icon_ && added_) icon_->hide();
  added_ = false;
}

}  // namespace ui
