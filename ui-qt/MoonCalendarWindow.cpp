#include "ui-qt/MoonCalendarWindow.h"

#include <QAccessible>
#include <QAbstractItemView>
#include <QAccessibleWidget>
#include <QAction>
#include <QClipboard>
#include <QCloseEvent>
#include <QDir>
#include <QFileDialog>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPageLayout>
#include <QPainter>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QVBoxLayout>
#include <algorithm>
#include <array>

#include "drawing/SvgWriter.h"
#include "platform/WholeFile.h"
#include "shell/MenuModel.h"
#include "ui-qt/DrawingPainter.h"
#include "ui-qt/FieldNames.h"

namespace ui {
namespace {

QString Text(std::string_view s) {
  return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

inline constexpr int kFirstWidth = 820, kFirstHeight = 640;  // logical pixels
inline constexpr int kLeastWidth = 480, kLeastHeight = 400;
inline constexpr int kLeastGrid = 240;  // the picture's least side
inline constexpr double kPrintMarginMm = 12.0;

// The key's name as the shell's table writes it; "" for one it has none of.
std::string KeyName(int key) {
  switch (key) {
    case Qt::Key_PageUp: return "PgUp";
    case Qt::Key_PageDown: return "PgDown";
    case Qt::Key_Left: return "Left";
    case Qt::Key_Right: return "Right";
    case Qt::Key_Up: return "Up";
    case Qt::Key_Down: return "Down";
    case Qt::Key_Home: return "Home";
    case Qt::Key_Return:
    case Qt::Key_Enter: return "Enter";
    default: return {};
  }
}

// One day of the grid: a list item without a widget of its own, named by
// its date ("Friday 22 January 2027") and valued by its phase text.
class DayAccessible final : public QAccessibleInterface {
 public:
  DayAccessible(CalendarGrid* grid, int day) : grid_(grid), day_(day) {}
  bool isValid() const override { return !grid_.isNull() && Day() != nullptr; }
  QObject* object() const override { return nullptr; }
  QWindow* window() const override { return grid_ ? grid_->window()->windowHandle() : nullptr; }
  QAccessibleInterface* focusChild() const override { return nullptr; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  QAccessibleInterface* parent() const override {
    return grid_ ? QAccessible::queryAccessibleInterface(grid_.data()) : nullptr;
  }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QString text(QAccessible::Text t) const override {
    const report::MonthDay* d = Day();
    if (d == nullptr) return {};
    switch (t) {
      case QAccessible::Name: return Text(report::DayName(*d));
      case QAccessible::Value:
      case QAccessible::Description: return Text(report::DayDescription(*d));
      default: return {};
    }
  }
  void setText(QAccessible::Text, const QString&) override {}
  QRect rect() const override {
    if (!grid_) return {};
    const QRect local = grid_->CellRect(day_);
    return QRect(grid_->mapToGlobal(local.topLeft()), local.size());
  }
  QAccessible::Role role() const override { return QAccessible::ListItem; }
  QAccessible::State state() const override {
    QAccessible::State s;
    s.focusable = true;
    s.selectable = true;
    s.readOnly = true;
    if (!grid_ || !grid_->isVisible()) {
      s.invisible = true;
      return s;
    }
    if (grid_->calendar() != nullptr && grid_->calendar()->chosen().day == day_) {
      s.selected = true;
      s.focused = grid_->hasFocus();
    }
    return s;
  }

 private:
  const report::MonthDay* Day() const {
    if (!grid_ || grid_->calendar() == nullptr) return nullptr;
    const auto& days = grid_->calendar()->month().days;
    return day_ >= 1 && day_ <= static_cast<int>(days.size()) ? &days[static_cast<std::size_t>(day_ - 1)]
                                                              : nullptr;
  }
  QPointer<CalendarGrid> grid_;
  int day_;
};

// The grid: a list of the month's days.
class GridAccessible final : public QAccessibleWidget {
 public:
  explicit GridAccessible(CalendarGrid* grid) : QAccessibleWidget(grid, QAccessible::List) {}
  ~GridAccessible() override {
    for (QAccessibleInterface* day : days_)
      if (day != nullptr) QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(day));
  }
  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Name) return Text(shell::kCalendarGridName);
    return QAccessibleWidget::text(t);
  }
  int childCount() const override {
    const CalendarGrid* g = grid();
    return g->calendar() == nullptr ? 0 : static_cast<int>(g->calendar()->month().days.size());
  }
  QAccessibleInterface* child(int index) const override {
    if (index < 0 || index >= childCount()) return nullptr;
    auto*& day = days_[static_cast<std::size_t>(index)];
    if (day == nullptr) {
      day = new DayAccessible(grid(), index + 1);
      QAccessible::registerAccessibleInterface(day);
    }
    return day;
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    for (std::size_t i = 0; i < days_.size(); ++i)
      if (days_[i] == child) return static_cast<int>(i);
    return -1;
  }
  QAccessibleInterface* focusChild() const override {
    const CalendarGrid* g = grid();
    return g->hasFocus() && g->calendar() != nullptr ? child(g->calendar()->chosen().day - 1) : nullptr;
  }
  QAccessibleInterface* childAt(int x, int y) const override {
    CalendarGrid* g = grid();
    const QPoint local = g->mapFromGlobal(QPoint(x, y));
    return child(shell::DayAt(g->cells(), local.x(), local.y()) - 1);
  }

 private:
  CalendarGrid* grid() const { return static_cast<CalendarGrid*>(widget()); }
  mutable std::array<QAccessibleInterface*, 31> days_{};
};

// The window: a frame of its own to assistive technology, named by its title.
QAccessibleInterface* Factory(const QString&, QObject* object) {
  if (auto* g = qobject_cast<CalendarGrid*>(object)) return new GridAccessible(g);
  if (auto* w = qobject_cast<MoonCalendarWindow*>(object))
    return new QAccessibleWidget(w, QAccessible::Window);
  return nullptr;
}

}  // namespace

CalendarGrid::CalendarGrid(QWidget* parent) : QWidget(parent) {
  static const bool installed = [] {
    QAccessible::installFactory(&Factory);
    return true;
  }();
  (void)installed;
  setObjectName(QStringLiteral("MoonCalendarGrid"));
  setFocusPolicy(Qt::StrongFocus);
  setMinimumSize(kLeastGrid, kLeastGrid);
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void CalendarGrid::SetCalendar(const shell::MoonCalendar* calendar, bool highContrast) {
  calendar_ = calendar;
  highContrast_ = highContrast;
  Redraw();
}

void CalendarGrid::Redraw() {
  if (calendar_ == nullptr) return;
  drawing_ = shell::DrawCalendarWindow(*calendar_, width(), height(), report::drawing::ScreenPalette());
  cells_ = shell::DayCells(drawing_, calendar_->month());
  update();
}

QRect CalendarGrid::CellRect(int day) const {
  for (const shell::DayCell& c : cells_)
    if (c.day == day) return QRectF(c.x, c.y, c.width, c.height).toAlignedRect();
  return {};
}

void CalendarGrid::AnnounceChosen() {
  if (!hasFocus() || calendar_ == nullptr) return;
  QAccessibleInterface* list = QAccessible::queryAccessibleInterface(this);
  if (list == nullptr) return;
  if (QAccessibleInterface* day = list->child(calendar_->chosen().day - 1)) {
    QAccessibleEvent event(day, QAccessible::Focus);
    QAccessible::updateAccessibility(&event);
  }
}

void CalendarGrid::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const shell::SystemColours system = PaletteColours();
  PaintDrawing(painter, drawing_, 1.0, {}, highContrast_ ? &system : nullptr);
  if (hasFocus()) {
    // The keyboard's place: a dotted frame inside the window's edge.
    QPen pen(highContrast_ ? QColor(system.highlight.r, system.highlight.g, system.highlight.b)
                           : QColor(10, 122, 205));
    pen.setStyle(Qt::DotLine);
    painter.setPen(pen);
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
  }
}

void CalendarGrid::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  Redraw();
}

void CalendarGrid::keyPressEvent(QKeyEvent* event) {
  const std::string name = KeyName(event->key());
  if (!name.empty() && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier)
    for (const shell::CalendarKeyName& k : shell::CalendarKeys())
      if (k.key == name) {
        emit keyPressed(k.what);
        event->accept();
        return;
      }
  QWidget::keyPressEvent(event);
}

void CalendarGrid::mousePressEvent(QMouseEvent* event) {
  setFocus(Qt::MouseFocusReason);
  const int day = shell::DayAt(cells_, event->position().x(), event->position().y());
  if (event->button() == Qt::LeftButton && day > 0) emit dayClicked(day);
}

void CalendarGrid::mouseDoubleClickEvent(QMouseEvent* event) {
  const int day = shell::DayAt(cells_, event->position().x(), event->position().y());
  if (event->button() == Qt::LeftButton && day > 0) emit dayActivated(day);
}

void CalendarGrid::focusInEvent(QFocusEvent* event) {
  QWidget::focusInEvent(event);
  update();
  AnnounceChosen();
}

MoonCalendarWindow::MoonCalendarWindow(QWidget* owner, platform::SettingsStore* store,
                                       report::PlaceClock clock, location::ObserverLocation place,
                                       double shownJd, double todayJd, bool highContrast)
    : QWidget(owner, Qt::Window), store_(store), highContrast_(highContrast) {
  setObjectName(QStringLiteral("MoonCalendar"));
  setWindowTitle(Text(shell::kMoonCalendarTitle));
  const report::WeekStart weekStart = store_ != nullptr ? shell::ReadWeekStart(*store_)
                                                        : report::WeekStart::Monday;
  calendar_ = std::make_unique<shell::MoonCalendar>(std::move(clock), std::move(place), weekStart,
                                                    shownJd, todayJd);

  auto* previous = new QPushButton(Text(shell::kCalendarPrevious), this);
  auto* next = new QPushButton(Text(shell::kCalendarNext), this);
  auto* today = new QPushButton(Text(shell::kCalendarToday), this);
  month_ = new QComboBox(this);
  for (int m = 1; m <= 12; ++m) month_->addItem(QString::fromLatin1(report::MonthName(m)));
  year_ = new QSpinBox(this);
  year_->setRange(1, 9999);
  weekStart_ = new QComboBox(this);
  weekStart_->addItem(QStringLiteral("Monday"));
  weekStart_->addItem(QStringLiteral("Sunday"));
  auto* monthLabel = new QLabel(Text(shell::kCalendarMonthLabel), this);
  monthLabel->setBuddy(month_);
  auto* yearLabel = new QLabel(Text(shell::kCalendarYearLabel), this);
  yearLabel->setBuddy(year_);
  auto* weekLabel = new QLabel(Text(shell::kCalendarWeekStartLabel), this);
  weekLabel->setBuddy(weekStart_);
  grid_ = new CalendarGrid(this);
  grid_->setAccessibleName(Text(shell::kCalendarGridName));
  auto* go = new QPushButton(Text(shell::kCalendarGoTo), this);
  auto* copy = new QPushButton(Text(shell::kCalendarCopy), this);
  auto* print = new QPushButton(Text(shell::kCalendarPrint), this);
  auto* poster = new QPushButton(Text(shell::kCalendarPoster), this);
  auto* close = new QPushButton(Text(shell::kCalendarClose), this);
  for (QPushButton* b : {previous, next, today, go, copy, print, poster, close})
    b->setAutoDefault(false);
  // Named by their labels (a combo box is otherwise read by its value), and
  // their drop-down lists too; the keyboard goes through them in the order
  // they stand.
  const std::pair<QComboBox*, std::string_view> choices[] = {{month_, shell::kCalendarMonthLabel},
                                                             {weekStart_,
                                                              shell::kCalendarWeekStartLabel}};
  for (const auto& [box, label] : choices) {
    box->setAccessibleName(Text(shell::PlainText(label)));
    box->view()->setAccessibleName(Text(shell::PlainText(label)));
    UseNamedList(box);
  }
  year_->setAccessibleName(Text(shell::PlainText(shell::kCalendarYearLabel)));
  QWidget* order[] = {previous, month_, year_, next,  today,  weekStart_,
                      grid_,    go,     copy,  print, poster, close};
  for (std::size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);

  auto* top = new QHBoxLayout;
  top->addWidget(previous);
  top->addWidget(monthLabel);
  top->addWidget(month_);
  top->addWidget(yearLabel);
  top->addWidget(year_);
  top->addWidget(next);
  top->addWidget(today);
  top->addStretch(1);
  top->addWidget(weekLabel);
  top->addWidget(weekStart_);
  auto* bottom = new QHBoxLayout;
  bottom->addWidget(go);
  bottom->addWidget(copy);
  bottom->addWidget(print);
  bottom->addWidget(poster);
  bottom->addStretch(1);
  bottom->addWidget(close);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addWidget(grid_, 1);
  layout->addLayout(bottom);

  connect(previous, &QPushButton::clicked, this, [this] { Press(shell::CalendarKey::PreviousMonth); });
  connect(next, &QPushButton::clicked, this, [this] { Press(shell::CalendarKey::NextMonth); });
  connect(today, &QPushButton::clicked, this, [this] { Press(shell::CalendarKey::Today); });
  connect(month_, &QComboBox::currentIndexChanged, this, [this](int index) {
    if (filling_ || index < 0) return;
    calendar_->ShowMonth(calendar_->chosen().year, index + 1);
    Shown();
  });
  connect(year_, &QSpinBox::valueChanged, this, [this](int year) {
    if (filling_) return;
    calendar_->ShowMonth(year, calendar_->chosen().month);
    Shown();
  });
  connect(weekStart_, &QComboBox::currentIndexChanged, this, [this](int index) {
    if (filling_ || index < 0) return;
    const report::WeekStart w = index == 1 ? report::WeekStart::Sunday : report::WeekStart::Monday;
    calendar_->SetWeekStart(w);
    if (store_ != nullptr) shell::WriteWeekStart(*store_, w);
    Shown();
  });
  connect(grid_, &CalendarGrid::keyPressed, this, &MoonCalendarWindow::Press);
  connect(grid_, &CalendarGrid::dayClicked, this, [this](int day) {
    calendar_->Choose(day);
    Shown();
  });
  connect(grid_, &CalendarGrid::dayActivated, this, [this](int day) {
    calendar_->Choose(day);
    Shown();
    GoToChosen();
  });
  connect(go, &QPushButton::clicked, this, &MoonCalendarWindow::GoToChosen);
  connect(copy, &QPushButton::clicked, this, &MoonCalendarWindow::Copy);
  connect(print, &QPushButton::clicked, this, &MoonCalendarWindow::Print);
  connect(poster, &QPushButton::clicked, this, &MoonCalendarWindow::SavePoster);
  connect(close, &QPushButton::clicked, this, &QWidget::close);
  auto* esc = new QAction(this);
  esc->setShortcut(QKeySequence(Qt::Key_Escape));
  connect(esc, &QAction::triggered, this, &QWidget::close);
  addAction(esc);
  auto* copyKey = new QAction(this);
  copyKey->setShortcut(QKeySequence::Copy);
  connect(copyKey, &QAction::triggered, this, &MoonCalendarWindow::Copy);
  addAction(copyKey);

  setMinimumSize(kLeastWidth, kLeastHeight);
  resize(kFirstWidth, kFirstHeight);
  if (store_ != nullptr)
    if (const auto kept = shell::ReadCalendarFrame(*store_)) {
      kept_ = kept;
      setGeometry(QRect(kept->x, kept->y, kept->width, kept->height));
      resize(size().expandedTo(minimumSize()));
    }
  grid_->setFocus();
  Shown();
}

QPushButton* MoonCalendarWindow::button(std::string_view text) {
  for (QPushButton* b : findChildren<QPushButton*>())
    if (b->text() == Text(text)) return b;
  return nullptr;
}

void MoonCalendarWindow::Shown() {
  filling_ = true;
  month_->setCurrentIndex(calendar_->chosen().month - 1);
  year_->setValue(calendar_->chosen().year);
  weekStart_->setCurrentIndex(calendar_->weekStart() == report::WeekStart::Sunday ? 1 : 0);
  filling_ = false;
  grid_->SetCalendar(calendar_.get(), highContrast_);
  const report::MoonMonth& m = calendar_->month();
  grid_->setAccessibleDescription(Text(std::string(report::MonthName(m.month)) + " " +
                                       report::IsoYear(m.year) + ", " + m.placeName));
  grid_->AnnounceChosen();
}

void MoonCalendarWindow::Press(shell::CalendarKey key) {
  if (key == shell::CalendarKey::GoToDay) {
    GoToChosen();
    return;
  }
  if (calendar_->Press(key)) Shown();
}

void MoonCalendarWindow::SetPlace(report::PlaceClock clock, location::ObserverLocation place) {
  calendar_->SetPlace(std::move(clock), std::move(place));
  Shown();
}

void MoonCalendarWindow::SetToday(double todayJd) {
  calendar_->SetToday(todayJd);
  Shown();
}

void MoonCalendarWindow::SetHighContrast(bool on) {
  if (on == highContrast_) return;
  highContrast_ = on;
  Shown();
}

void MoonCalendarWindow::ShowInstant(double shownJd) {
  const astro::CalendarDate d = report::ReadClockAt(calendar_->clock(), shownJd).date;
  calendar_->ShowMonth(d.year, d.month);
  calendar_->Choose(d.day);
  Shown();
}

void MoonCalendarWindow::GoToChosen() { emit goToDay(calendar_->GoToJd()); }

void MoonCalendarWindow::Copy() { QGuiApplication::clipboard()->setText(Text(calendar_->Text())); }

void MoonCalendarWindow::PrintOn(QPrinter& printer) {
  printer.setPageOrientation(QPageLayout::Landscape);
  printer.setPageMargins(QMarginsF(kPrintMarginMm, kPrintMarginMm, kPrintMarginMm, kPrintMarginMm),
                         QPageLayout::Millimeter);
  printer.setDocName(Text(
      report::drawing::DrawMoonMonth(calendar_->month(), 1, 1, report::drawing::PrintPalette()).title));
  QPainter painter(&printer);
  if (!painter.isActive()) return;
  // The month drawn at 96 units an inch of the page, then scaled to the
  // printer's resolution: the texts and lines as large as on a screen of
  // the page's size.
  const QRectF page = printer.pageLayout().paintRectPixels(printer.resolution());
  const double scale = printer.resolution() / 96.0;
  const report::drawing::Drawing month =
      report::drawing::DrawMoonMonth(calendar_->month(), page.width() / scale, page.height() / scale,
                                     report::drawing::PrintPalette());
  PaintDrawing(painter, month, scale);
}

void MoonCalendarWindow::Print() {
  QPrinter printer(QPrinter::HighResolution);
  QPrintDialog dialog(&printer, this);
  dialog.setWindowTitle(QStringLiteral("Print the Moon Calendar"));
  if (dialog.exec() != QDialog::Accepted) return;
  PrintOn(printer);
}

std::string MoonCalendarWindow::WritePoster(const std::string& path) {
  const std::vector<report::MoonMonth> year =
      report::BuildMoonYear(calendar_->clock(), calendar_->place(), calendar_->chosen().year,
                            calendar_->weekStart());
  // Letter where the system measures in the US way, else A4.
  const report::drawing::Paper paper = QLocale::system().measurementSystem() == QLocale::ImperialUSSystem
                                           ? report::drawing::Paper::Letter
                                           : report::drawing::Paper::A4;
  return platform::WriteWholeFile(path, report::drawing::WriteSvg(report::drawing::DrawYearPoster(
                                            year, paper, report::drawing::PrintPalette())));
}

void MoonCalendarWindow::SavePoster() {
  QFileDialog dialog(this, Text(shell::PlainText(shell::kCalendarPoster)), QDir::homePath(),
                     QStringLiteral("SVG pictures (*.svg);;All files (*)"));
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setDefaultSuffix(QStringLiteral("svg"));
  dialog.selectFile(Text(shell::PosterFileName(calendar_->chosen().year)));
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
  const std::string path = dialog.selectedFiles().front().toStdString();
  const std::string reason = WritePoster(path);
  if (!reason.empty())
    QMessageBox::warning(this, Text(shell::kMoonCalendarTitle),
                         Text("Cannot write " + path + ": " + reason));
}

void MoonCalendarWindow::hideEvent(QHideEvent* event) {
  QWidget::hideEvent(event);
  // The frame the user gave it, kept for the next opening and the next run.
  if (store_ == nullptr || isMinimized()) return;
  const shell::WindowFrame now{geometry().x(), geometry().y(), width(), height()};
  if (kept_ && *kept_ == now) return;
  if (shell::WriteCalendarFrame(*store_, now)) kept_ = now;
}

void MoonCalendarWindow::closeEvent(QCloseEvent* event) {
  QWidget::closeEvent(event);
  emit closed();
}

}  // namespace ui
