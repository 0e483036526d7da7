#include "ui-qt/ComingUpWindow.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QAction>
#include <QCloseEvent>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>
#include <array>

#include "platform/WindowPosition.h"
#include "shell/ComingUpDetails.h"
#include "shell/RemindersForm.h"

namespace ui {
namespace {

QString Text(std::string_view s) {
  return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

inline constexpr int kWidthChars = 150;    // the window's first width, average characters
inline constexpr int kHeightRows = 34;     // its first height, rows of text
inline constexpr int kMinWidthChars = 60;  // the smallest it is made, the same units
inline constexpr int kMinHeightRows = 14;
inline constexpr int kDetailLines = 3;        // the details pane's height, lines
inline constexpr int kDetailColumnChars = 8;  // Details and Seen here at least, average characters
inline constexpr int kFrameGuess = 40;        // a frame not yet known (title bar and edges), pixels

}  // namespace

namespace {

// A window of its own to assistive technology (a frame), not the filler a
// plain widget is.
QAccessibleInterface* WindowFactory(const QString&, QObject* object) {
  if (auto* w = qobject_cast<ComingUpWindow*>(object))
    return new QAccessibleWidget(w, QAccessible::Window);
  return nullptr;
}

}  // namespace

ComingUpWindow::ComingUpWindow(QWidget* owner, platform::SettingsStore* store)
    : QWidget(owner, Qt::Window), store_(store) {
  static const bool accessible = [] {
    QAccessible::installFactory(&WindowFactory);
    return true;
  }();
  (void)accessible;
  setObjectName(QStringLiteral("ComingUp"));
  setWindowTitle(Text(shell::kComingUpTitle));
  heading_ = new QLabel(this);
  list_ = new QTreeWidget(this);
  list_->setAccessibleName(Text(shell::kComingUpListName));
  list_->setRootIsDecorated(false);
  list_->setAlternatingRowColors(true);
  list_->setUniformRowHeights(true);
  list_->setSelectionMode(QAbstractItemView::SingleSelection);
  QStringList titles;
  for (const std::string_view t : shell::kComingUpColumns) titles << Text(t);
  list_->setHeaderLabels(titles);
  // Fitted to the window: the short columns as wide as their texts, Details
  // and Seen here sharing the rest (cut with "...", whole in the tip and the
  // pane below), never a sideways scroll.
  QHeaderView* header = list_->header();
  header->setStretchLastSection(false);
  header->setMinimumSectionSize(QFontMetrics(list_->font()).averageCharWidth() * 3);
  header->setSectionResizeMode(QHeaderView::Fixed);
  list_->viewport()->installEventFilter(this);
  list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  list_->setTextElideMode(Qt::ElideRight);
  details_ = new QLabel(this);
  details_->setObjectName(QStringLiteral("ComingUpDetails"));
  details_->setTextFormat(Qt::PlainText);
  details_->setWordWrap(true);
  details_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  details_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  details_->setAccessibleName(QStringLiteral("Details of the chosen event"));
  connect(list_, &QTreeWidget::currentItemChanged, this, &ComingUpWindow::ShowDetails);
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
  layout->addWidget(details_);
  layout->addLayout(buttons);
  details_->setFixedHeight(kDetailLines * QFontMetrics(details_->font()).lineSpacing() +
                           2 * details_->margin());
  const QFontMetrics m(list_->font());
  setMinimumSize(kMinWidthChars * m.averageCharWidth(), kMinHeightRows * m.lineSpacing());
  resize(kWidthChars * m.averageCharWidth(), kHeightRows * m.lineSpacing());
  if (store_ != nullptr)
    if (const auto kept = platform::ReadComingUpSize(*store_)) {
      kept_ = QSize(kept->x, kept->y);
      resize(kept_->expandedTo(minimumSize()));
    }
}

void ComingUpWindow::SizeWithin(const QRect& area) {
  // The frame around the client area, once the window manager has made it.
  QSize frame = frameGeometry().size() - size();
  if (frame.width() <= 0 && frame.height() <= 0) frame = QSize(kFrameGuess / 4, kFrameGuess);
  const QSize room = (area.size() - frame).expandedTo(QSize(1, 1));
  const QFontMetrics m(list_->font());
  setMinimumSize(
      QSize(kMinWidthChars * m.averageCharWidth(), kMinHeightRows * m.lineSpacing()).boundedTo(room));
  setMaximumSize(room);
  resize(size().boundedTo(room));
}

bool ComingUpWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == list_->viewport() && event->type() == QEvent::Resize) FitColumns();
  return QWidget::eventFilter(watched, event);
}

// When, Event and In as wide as their texts, Details and Seen here sharing
// what is left in the ratio of theirs (at least a few characters each);
// where the first three would leave less, those three share what the last
// two leave them, in the ratio of their texts. The columns never pass the
// list's width.
void ComingUpWindow::FitColumns() {
  QHeaderView* header = list_->header();
  const int room = list_->viewport()->width();
  const int least = header->minimumSectionSize();
  const int detail = kDetailColumnChars * QFontMetrics(list_->font()).averageCharWidth();
  std::array<int, 5> want{};
  for (int c = 0; c < 5; ++c)
    want[c] = std::max({textWidths_[static_cast<std::size_t>(c)], header->sectionSizeHint(c), least});
  const int first = want[0] + want[1] + want[2], rest = want[3] + want[4];
  std::array<int, 5> width = want;
  if (first + 2 * detail <= room) {
    width[3] = std::max(detail, static_cast<int>(static_cast<long long>(room - first) * want[3] /
                                                 std::max(1, rest)));
    width[3] = std::min(width[3], room - first - detail);
  } else {
    width[3] = detail;
    const int share = std::max(3 * least, room - 2 * detail);
    for (int c = 0; c < 3; ++c)
      width[c] = std::max(least, static_cast<int>(static_cast<long long>(share) * want[c] / first));
  }
  int used = 0;
  for (int c = 0; c < 4; ++c) used += width[c];
  width[4] = std::max(1, room - used);
  for (int c = 0; c < 5; ++c) header->resizeSection(c, width[c]);
}

void ComingUpWindow::ShowDetails() {
  const int row = list_->currentIndex().isValid() ? list_->currentIndex().row() : -1;
  details_->setText(row >= 0 && row < static_cast<int>(shown_.items.size())
                        ? Text(shell::ComingUpDetails(shown_.items[static_cast<std::size_t>(row)]))
                        : QString());
}

void ComingUpWindow::hideEvent(QHideEvent* event) {
  QWidget::hideEvent(event);
  // The size the user gave it, kept for the next opening and the next run.
  if (store_ == nullptr || isMinimized() || (kept_ && *kept_ == size())) return;
  if (platform::WriteComingUpSize(*store_, {width(), height()})) kept_ = size();
}

void ComingUpWindow::SetList(const shell::ComingUpList& list, const QString& heading, bool fromTop) {
  heading_->setText(heading);
  // Filled again in place: where it was scrolled to and the row chosen stay.
  const int top = fromTop ? 0 : list_->verticalScrollBar()->value();
  const int left = fromTop ? 0 : list_->horizontalScrollBar()->value();
  const int chosen =
      fromTop ? (list.items.empty() ? -1 : 0)
              : shell::RowOfSameEvent(shown_,
                                      list_->currentIndex().isValid() ? list_->currentIndex().row() : -1,
                                      list);
  shown_ = list;
  list_->clear();
  for (const shell::ComingUpItem& item : list.items) {
    auto* row = new QTreeWidgetItem(list_, {Text(item.when), Text(item.name), Text(item.in),
                                            Text(item.details), Text(item.localTimes)});
    const QString whole = Text(shell::ComingUpDetails(item));
    row->setToolTip(3, whole);
    row->setToolTip(4, whole);
  }
  // The widest text of each column, with the cell's margins.
  const QFontMetrics m(list_->font());
  textWidths_ = {};
  for (const shell::ComingUpItem& item : list.items) {
    const std::array<const std::string*, 5> cells{&item.when, &item.name, &item.in, &item.details,
                                                  &item.localTimes};
    for (std::size_t c = 0; c < cells.size(); ++c)
      textWidths_[c] =
          std::max(textWidths_[c], m.horizontalAdvance(Text(*cells[c])) + 2 * m.averageCharWidth());
  }
  FitColumns();
  if (chosen >= 0)
    list_->setCurrentItem(list_->topLevelItem(chosen));  // the same event, where it is now
  list_->verticalScrollBar()->setValue(top);
  list_->horizontalScrollBar()->setValue(left);
  ShowDetails();
}

void ComingUpWindow::closeEvent(QCloseEvent* event) {
  QWidget::closeEvent(event);
  emit closed();
}

}  // namespace ui
