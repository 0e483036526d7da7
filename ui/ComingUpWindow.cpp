#include "ui/ComingUpWindow.h"

#include <QAction>
#include <QCloseEvent>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QScrollBar>
#include <QVBoxLayout>

#include "shell/RemindersForm.h"

namespace ui {
namespace {

QString Text(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

inline constexpr int kWidthChars = 150;  // the window's width, average characters
inline constexpr int kHeightRows = 34;   // its height, rows of text

}  // namespace

ComingUpWindow::ComingUpWindow(QWidget* owner) : QWidget(owner, Qt::Window) {
  setObjectName(QStringLiteral("ComingUp"));
  setWindowTitle(Text(shell::kComingUpTitle));
  heading_ = new QLabel(this);
  list_ = new QTreeWidget(this);
  list_->setRootIsDecorated(false);
  list_->setAlternatingRowColors(true);
  list_->setUniformRowHeights(true);
  list_->setSelectionMode(QAbstractItemView::SingleSelection);
  QStringList titles;
  for (const std::string_view t : shell::kComingUpColumns) titles << Text(t);
  list_->setHeaderLabels(titles);
  list_->header()->setStretchLastSection(false);
  copy_ = new QPushButton(Text(shell::kComingUpCopy), this);
  export_ = new QPushButton(Text(shell::kComingUpExport), this);
  auto* close = new QPushButton(Text(shell::kComingUpClose), this);
  connect(copy_, &QPushButton::clicked, this, &ComingUpWindow::copyRequested);
  connect(export_, &QPushButton::clicked, this, &ComingUpWindow::exportRequested);
  connect(close, &QPushButton::clicked, this, &QWidget::close);
  auto* esc = new QAction(this);
  esc->setShortcut(QKeySequence(Qt::Key_Escape));
  connect(esc, &QAction::triggered, this, &QWidget::close);
  addAction(esc);

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(copy_);
  buttons->addWidget(export_);
  buttons->addStretch(1);
  buttons->addWidget(close);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(heading_);
  layout->addWidget(list_, 1);
  layout->addLayout(buttons);
  const QFontMetrics m(list_->font());
  setFixedSize(kWidthChars * m.averageCharWidth(), kHeightRows * m.lineSpacing());
}

void ComingUpWindow::SetList(const shell::ComingUpList& list, const QString& heading, bool fromTop) {
  heading_->setText(heading);
  // Filled again in place: where it was scrolled to and the row chosen stay.
  const int top = fromTop ? 0 : list_->verticalScrollBar()->value();
  const int left = fromTop ? 0 : list_->horizontalScrollBar()->value();
  const int chosen = fromTop ? (list.items.empty() ? -1 : 0)
                             : shell::RowOfSameEvent(shown_, list_->currentIndex().isValid() ? list_->currentIndex().row() : -1,
                                                     list);
  shown_ = list;
  list_->clear();
  for (const shell::ComingUpItem& item : list.items) {
    auto* row = new QTreeWidgetItem(list_, {Text(item.when), Text(item.name), Text(item.in), Text(item.details),
                                            Text(item.localTimes)});
    row->setToolTip(3, Text(item.details));
  }
  for (int c = 0; c < list_->columnCount(); ++c) list_->resizeColumnToContents(c);
  if (chosen >= 0) list_->setCurrentItem(list_->topLevelItem(chosen));  // the same event, where it is now
  list_->verticalScrollBar()->setValue(top);
  list_->horizontalScrollBar()->setValue(left);
}

void ComingUpWindow::closeEvent(QCloseEvent* event) {
  QWidget::closeEvent(event);
  emit closed();
}

}  // namespace ui
