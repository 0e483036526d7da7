#include "ui-qt/TrayController.h"

#include <QSystemTrayIcon>

#include "report/StringTable.h"
#include "shell/MenuModel.h"
#include "ui-qt/Icons.h"
#include "ui-qt/ModelMenus.h"

namespace ui {
namespace {

QString ProgramName() { return QString::fromUtf8(report::StringTableEntry(report::text::kProgramName)); }

}  // namespace

TrayController::TrayController(bool available, std::function<bool()> probe, QObject* parent)
    : QObject(parent), available_(available), probe_(std::move(probe)) {
  // The items of the shell's menu, "&Open" the default (bold).
  FillMenu(&popup_, shell::TrayMenu({}), [this](int id) { emit commandChosen(id); });
  open_ = FindAction(&popup_, shell::command::kOpen);
  startAtLogin_ = FindAction(&popup_, shell::command::kStartAtLogin);
  exit_ = FindAction(&popup_, shell::command::kTrayExit);
  connect(&poll_, &QTimer::timeout, this, &TrayController::Poll);
  if (available_) {
    MakeIcon();
  } else if (probe_) {
    poll_.start(kPollMs);
  }
}

void TrayController::Poll() {
  if (available_ || !probe_ || !probe_()) return;
  poll_.stop();
  available_ = true;
  MakeIcon();
  emit becameAvailable();
}

void TrayController::HostAppeared() {
  if (!available_) {
    Poll();
    return;
  }
  const bool shown = added_;
  dbusTip_.Detach();
  icon_.reset();
  MakeIcon();
  if (shown) ShowIcon();
}

void TrayController::ShowIcon() {
  icon_->show();
  dbusTip_.SetTip(ProgramName(), tip_);
  dbusTip_.Attach();
}

void TrayController::MakeIcon() {
  icon_ = std::make_unique<QSystemTrayIcon>(iconIndex_ >= 0 ? PhaseQIcon(iconIndex_, turned_)
                                                            : WindowQIcon());
  icon_->setContextMenu(&popup_);
  if (!tip_.isEmpty()) icon_->setToolTip(tip_);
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
  ShowIcon();
  added_ = true;
}

void TrayController::SetIcon(int index, const QString& tip, bool turned) {
  if (index != iconIndex_ || turned != turned_) {
    iconIndex_ = index;
    turned_ = turned;
    if (icon_) icon_->setIcon(PhaseQIcon(index, turned));
  }
  if (tip == tip_) return;  // the same tip every pass but the one a minute
  tip_ = tip;
  if (icon_) icon_->setToolTip(tip_);
  dbusTip_.SetTip(ProgramName(), tip_);
}

bool TrayController::ShowMessage(const QString& title, const QString& text, const QIcon& icon) {
  if (!icon_ || !added_ || !QSystemTrayIcon::supportsMessages()) return false;
  icon_->showMessage(title, text, icon);
  return true;
}

void TrayController::Remove() {
  dbusTip_.Detach();
  if (icon_ && added_) icon_->hide();
  added_ = false;
}

}  // namespace ui
