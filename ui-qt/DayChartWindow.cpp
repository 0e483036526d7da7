#include "ui-qt/DayChartWindow.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QImage>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPointer>
#include <QPainter>
#include <QVBoxLayout>
#include <cmath>

#include "platform/WholeFile.h"
#include "shell/MenuModel.h"
#include "ui-qt/DrawingPainter.h"

namespace ui {
namespace {

QString Text(std::string_view s) {
  return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

inline constexpr int kFirstWidth = 800, kFirstHeight = 520;  // logical pixels: the chart's default size
inline constexpr int kLeastWidth = 420, kLeastHeight = 300;

// The key's name as the shell's table writes it; "" for one it has none of.
std::string KeyName(int key) {
  switch (key) {
    case Qt::Key_Left: return "Left";
    case Qt::Key_Right: return "Right";
    case Qt::Key_Home: return "Home";
    default: return {};
  }
}

// One event of the day: a list item without a widget of its own, named by
// its line of the text alternative ("Sunrise 08:16").
class EventAccessible final : public QAccessibleInterface {
 public:
  EventAccessible(DayChartPicture* picture, int index) : picture_(picture), index_(index) {}
  bool isValid() const override { return Line() != nullptr; }
  QObject* object() const override { return nullptr; }
  QWindow* window() const override { return picture_ ? picture_->window()->windowHandle() : nullptr; }
  QAccessibleInterface* focusChild() const override { return nullptr; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  QAccessibleInterface* parent() const override {
    return picture_ ? QAccessible::queryAccessibleInterface(picture_.data()) : nullptr;
  }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QString text(QAccessible::Text t) const override {
    const std::string* line = Line();
    return line != nullptr && t == QAccessible::Name ? Text(*line) : QString();
  }
  void setText(QAccessible::Text, const QString&) override {}
  QRect rect() const override {
    return picture_ ? QRect(picture_->mapToGlobal(QPoint(0, 0)), picture_->size()) : QRect();
  }
  QAccessible::Role role() const override { return QAccessible::ListItem; }
  QAccessible::State state() const override {
    QAccessible::State s;
    s.readOnly = true;
    s.invisible = !picture_ || !picture_->isVisible();
    return s;
  }

 private:
  const std::string* Line() const {
    if (!picture_ || index_ >= static_cast<int>(picture_->events().size())) return nullptr;
    return &picture_->events()[static_cast<std::size_t>(index_)];
  }
  QPointer<DayChartPicture> picture_;
  int index_;
};

// The picture: a list of the day's events, named by the chart's title.
class PictureAccessible final : public QAccessibleWidget {
 public:
  explicit PictureAccessible(DayChartPicture* picture) : QAccessibleWidget(picture, QAccessible::List) {}
  ~PictureAccessible() override {
    for (QAccessibleInterface* e : events_)
      QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(e));
  }
  QString text(QAccessible::Text t) const override {
    const DayChartPicture* p = picture();
    if (t == QAccessible::Name && p->view() != nullptr) return Text(p->view()->Name());
    return QAccessibleWidget::text(t);
  }
  int childCount() const override { return static_cast<int>(picture()->events().size()); }
  QAccessibleInterface* child(int index) const override {
    if (index < 0 || index >= childCount()) return nullptr;
    while (static_cast<int>(events_.size()) <= index) {
      events_.push_back(new EventAccessible(picture(), static_cast<int>(events_.size())));
      QAccessible::registerAccessibleInterface(events_.back());
    }
    return events_[static_cast<std::size_t>(index)];
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    for (std::size_t i = 0; i < events_.size(); ++i)
      if (events_[i] == child) return static_cast<int>(i);
    return -1;
  }

 private:
  DayChartPicture* picture() const { return static_cast<DayChartPicture*>(widget()); }
  mutable std::vector<QAccessibleInterface*> events_;
};

QAccessibleInterface* Factory(const QString&, QObject* object) {
  if (auto* p = qobject_cast<DayChartPicture*>(object)) return new PictureAccessible(p);
  return nullptr;
}

}  // namespace

DayChartPicture::DayChartPicture(QWidget* parent) : QWidget(parent) {
  static const bool installed = [] {
    QAccessible::installFactory(&Factory);
    return true;
  }();
  (void)installed;
  setObjectName(QStringLiteral("DayChartPicture"));
  setFocusPolicy(Qt::StrongFocus);
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void DayChartPicture::SetView(const shell::DayChartView* view, bool highContrast) {
  view_ = view;
  highContrast_ = highContrast;
  Redraw();
}

void DayChartPicture::Redraw() {
  if (view_ == nullptr) return;
  const double ratio = devicePixelRatioF();
  drawing_ = view_->Draw(std::max(1, static_cast<int>(std::lround(width() * ratio))),
                         std::max(1, static_cast<int>(std::lround(height() * ratio))), ratio,
                         highContrast_);
  events_ = view_->Events();
  setAccessibleName(Text(view_->Name()));
  setAccessibleDescription(Text(drawing_.description));
  update();
}

QImage DayChartPicture::Image() const {
  const double ratio = drawing_.scale;
  QImage image(static_cast<int>(drawing_.width), static_cast<int>(drawing_.height),
               QImage::Format_RGB32);
  image.fill(Qt::black);
  QPainter painter(&image);
  PaintDrawing(painter, drawing_, 1.0);
  painter.end();
  image.setDevicePixelRatio(ratio);
  return image;
}

void DayChartPicture::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  // The list is in device pixels: 1 / ratio of a logical pixel each.
  PaintDrawing(painter, drawing_, 1.0 / std::max(0.5, drawing_.scale));
  if (hasFocus()) {
    QPen pen(QColor(10, 122, 205));
    if (highContrast_) {
      const shell::SystemColours system = PaletteColours();
      pen.setColor(QColor(system.highlight.r, system.highlight.g, system.highlight.b));
    }
    pen.setStyle(Qt::DotLine);
    painter.setPen(pen);
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
  }
}

void DayChartPicture::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  Redraw();
}

void DayChartPicture::keyPressEvent(QKeyEvent* event) {
  const std::string name = KeyName(event->key());
  if (!name.empty() && event->modifiers() == Qt::NoModifier)
    for (const shell::ChartKeyName& k : shell::ChartKeys())
      if (k.key == name) {
        emit keyPressed(k.what);
        return;
      }
  QWidget::keyPressEvent(event);
}

DayChartWindow::DayChartWindow(QWidget* owner, platform::SettingsStore* store, report::PlaceClock clock,
                               location::ObserverLocation place, double mainJd, bool live,
                               bool highContrast)
    : QWidget(owner, Qt::Window), store_(store), highContrast_(highContrast) {
  setObjectName(QStringLiteral("DayChart"));
  setWindowTitle(Text(shell::kDayChartTitle));
  view_ = std::make_unique<shell::DayChartView>(std::move(clock), std::move(place), mainJd, live);

  picture_ = new DayChartPicture(this);
  auto* previous = new QPushButton(Text(shell::kChartPrevious), this);
  home_ = new QPushButton(Text(shell::kChartToday), this);
  auto* next = new QPushButton(Text(shell::kChartNext), this);
  auto* copy = new QPushButton(Text(shell::kChartCopy), this);
  auto* copyText = new QPushButton(Text(shell::kChartCopyText), this);
  auto* save = new QPushButton(Text(shell::kChartSave), this);
  auto* close = new QPushButton(Text(shell::kChartClose), this);
  for (QPushButton* b : {previous, home_, next, copy, copyText, save, close}) b->setAutoDefault(false);
  connect(previous, &QPushButton::clicked, this, [this] { Press(shell::ChartKey::PreviousDay); });
  connect(home_, &QPushButton::clicked, this, [this] { Press(shell::ChartKey::Home); });
  connect(next, &QPushButton::clicked, this, [this] { Press(shell::ChartKey::NextDay); });
  connect(copy, &QPushButton::clicked, this, &DayChartWindow::Copy);
  connect(copyText, &QPushButton::clicked, this, &DayChartWindow::CopyText);
  connect(save, &QPushButton::clicked, this, &DayChartWindow::Save);
  connect(close, &QPushButton::clicked, this, &QWidget::close);
  connect(picture_, &DayChartPicture::keyPressed, this, &DayChartWindow::Press);
  const std::pair<QKeySequence, void (DayChartWindow::*)()> keys[] = {
      {QKeySequence(Qt::Key_Escape), nullptr},
      {QKeySequence::Copy, &DayChartWindow::Copy},
      {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C), &DayChartWindow::CopyText},
      {QKeySequence::Save, &DayChartWindow::Save}};
  for (const auto& [key, slot] : keys) {
    auto* a = new QAction(this);
    a->setShortcut(key);
    if (slot == nullptr) connect(a, &QAction::triggered, this, &QWidget::close);
    else connect(a, &QAction::triggered, this, slot);
    addAction(a);
  }

  auto* buttons = new QHBoxLayout;
  for (QPushButton* b : {previous, home_, next}) buttons->addWidget(b);
  buttons->addStretch(1);
  for (QPushButton* b : {copy, copyText, save, close}) buttons->addWidget(b);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(picture_, 1);
  layout->addLayout(buttons);
  setTabOrder(picture_, previous);

  setMinimumSize(kLeastWidth, kLeastHeight);
  resize(kFirstWidth, kFirstHeight);
  if (store_ != nullptr)
    if (const auto kept = shell::ReadChartFrame(*store_)) {
      kept_ = kept;
      setGeometry(QRect(kept->x, kept->y, kept->width, kept->height));
      resize(size().expandedTo(minimumSize()));
    }
  picture_->setFocus();
  Shown();
}

QPushButton* DayChartWindow::button(std::string_view text) {
  for (QPushButton* b : findChildren<QPushButton*>())
    if (b->text() == Text(text)) return b;
  return nullptr;
}

void DayChartWindow::Follow(report::PlaceClock clock, location::ObserverLocation place, double mainJd,
                            bool live) {
  view_->Follow(std::move(clock), std::move(place), mainJd, live);
  Shown();
}

void DayChartWindow::SetHighContrast(bool on) {
  if (on == highContrast_) return;
  highContrast_ = on;
  Shown();
}

void DayChartWindow::Press(shell::ChartKey key) {
  if (view_->Press(key)) Shown();
}

void DayChartWindow::Shown() {
  home_->setText(Text(view_->live() ? shell::kChartToday : shell::kChartShownDay));
  home_->setEnabled(view_->daysAway() != 0);
  picture_->SetView(view_.get(), highContrast_);
  setAccessibleName(Text(std::string(shell::kDayChartTitle) + ": " + view_->Name()));
}

void DayChartWindow::Copy() { QApplication::clipboard()->setImage(picture_->Image()); }

void DayChartWindow::CopyText() { QApplication::clipboard()->setText(Text(view_->Text())); }

std::string DayChartWindow::WriteFile(const std::string& path) {
  const std::optional<shell::ChartFileKind> kind = shell::ChartFileKindOf(path);
  if (!kind) return "its name ends in neither .png nor .svg";
  if (*kind == shell::ChartFileKind::Svg)
    return platform::WriteWholeFile(path,
                                    view_->Svg(picture_->width(), picture_->height(), highContrast_));
  if (!picture_->Image().save(QString::fromStdString(path), "PNG"))
    return "the image could not be written";
  return {};
}

void DayChartWindow::Save() {
  QFileDialog dialog(this, Text(shell::PlainText(shell::kChartSave)));
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setNameFilters({QStringLiteral("PNG image (*.png)"), QStringLiteral("SVG image (*.svg)")});
  dialog.setDefaultSuffix(QStringLiteral("png"));
  dialog.selectFile(Text(shell::ChartFileName(view_->day().date)));
  connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog](const QString& filter) {
    dialog.setDefaultSuffix(filter.contains(QStringLiteral("svg")) ? QStringLiteral("svg")
                                                                   : QStringLiteral("png"));
  });
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
  const std::string path = dialog.selectedFiles().front().toStdString();
  const std::string reason = WriteFile(path);
  if (!reason.empty())
    QMessageBox::warning(this, Text(shell::kDayChartTitle),
                         Text("Cannot write " + path + ": " + reason));
}

void DayChartWindow::hideEvent(QHideEvent* event) {
  QWidget::hideEvent(event);
  // The frame the user gave it, kept for the next opening and the next run.
  if (store_ == nullptr || isMinimized()) return;
  const shell::WindowFrame now{geometry().x(), geometry().y(), width(), height()};
  if (kept_ && *kept_ == now) return;
  if (shell::WriteChartFrame(*store_, now)) kept_ = now;
}

void DayChartWindow::closeEvent(QCloseEvent* event) {
  QWidget::closeEvent(event);
  emit closed();
}

}  // namespace ui
