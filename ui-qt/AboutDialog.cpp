#include "ui-qt/AboutDialog.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>

#include "resources/Images.h"
#include "ui-qt/DialogControls.h"
#include "ui-qt/DialogUnits.h"
#include "ui-qt/Icons.h"

namespace ui {
namespace {

void WhiteOnBlack(QLabel* label) {
  QPalette palette = label->palette();
  palette.setColor(QPalette::Window, Qt::black);
  palette.setColor(QPalette::WindowText, Qt::white);
  label->setPalette(palette);
  label->setAutoFillBackground(true);
}

}  // namespace

AboutDialog::AboutDialog(QWidget* parent) : QDialog(parent) {
  setObjectName(ObjectName(shell::field::kAboutDialog));
  setWindowTitle(QStringLiteral("About Quillet"));
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
  const DialogUnits du(font());
  setFixedSize(du.Size(172, 85));

  auto* band = new QLabel(this);
  band->setObjectName(ObjectName(shell::field::kAboutBand));
  band->setGeometry(du.Rect(0, 0, 172, 30));
  WhiteOnBlack(band);

  auto* name = new QLabel(QStringLiteral("Quillet"), this);
  name->setObjectName(ObjectName(shell::field::kAboutName));
  name->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  name->setGeometry(du.Rect(36, 10, 76, 8));
  WhiteOnBlack(name);

  // A static icon takes the icon's own size (32 x 32) at its position.
  auto* icon = new QLabel(this);
  icon->setObjectName(ObjectName(shell::field::kAboutIcon));
  const int side = 32;
  const qreal ratio = devicePixelRatioF();
  QPixmap pixmap = ProgramPixmap(static_cast<int>(side * ratio));
  pixmap.setDevicePixelRatio(ratio);
  icon->setPixmap(pixmap);
  icon->setGeometry(du.X(133), du.Y(4), side, side);
  WhiteOnBlack(icon);

  auto* line = new QFrame(this);
  line->setFrameShape(QFrame::HLine);
  line->setFrameShadow(QFrame::Sunken);
  line->setGeometry(du.X(0), du.Y(31), du.X(173), 2);

  auto* version = new QLabel(QString::fromLatin1(kVersionLine), this);
  version->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  version->setGeometry(du.Rect(29, 37, 109, 8));

  auto* ok = new QPushButton(QStringLiteral("OK"), this);
  ok->setObjectName(ObjectName(shell::field::kOk));
  ok->setGeometry(du.Rect(65, 62, 40, 14));
  ok->setDefault(true);
  connect(ok, &QPushButton::clicked, this, [this] { done(1); });
  ok->setFocus();

  // Placed at (147, 40) dialog units from the owner's client area.
  if (parent != nullptr) move(parent->mapToGlobal(QPoint(du.X(147), du.Y(40))));
}

}  // namespace ui
