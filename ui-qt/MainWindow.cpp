#include "ui-qt/MainWindow.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLayout>
#include <QMenuBar>
#include <QScreen>
#include <QUrl>
#include <algorithm>
#include <cmath>

#include "platform/Canvas.h"
#include "ui-qt/AboutDialog.h"
#include "ui-qt/ComingUpWindow.h"
#include "ui-qt/ExportCalendarDialog.h"
#include "ui-qt/Icons.h"
#include "ui-qt/ModelMenus.h"
#include "ui-qt/DayChartWindow.h"
#include "ui-qt/MoonCalendarWindow.h"
#include "ui-qt/Notifier.h"
#include "ui-qt/RemindersDialog.h"
#include "ui-qt/ReportView.h"
#include "ui-qt/SelectLocationDialog.h"
#include "ui-qt/SetTimeDialog.h"
#include "ui-qt/TrayController.h"
#include "ui-qt/WindowPlacing.h"

namespace ui {
namespace {

QString FromBytes(std::string_view text) { return platform::CanvasText(text); }

inline constexpr int kFrameSettleMs = 300;    // a window manager's frame, once the window is mapped
inline constexpr int kFrameGuessWidth = 10;   // a frame not yet known: its edges across, pixels
inline constexpr int kFrameGuessHeight = 40;  // and its title bar and edges down
inline constexpr qreal kSmallestFit = 0.25;   // a report drawn smaller would not be read

// A window or dialog the program opens stays in front of the window it was
// opened from: a dialog is transient for its parent; Coming Up, a window of
// its own, is no transient on X11, and below a main window kept above the
// others it would stack underneath. So each takes the stay-on-top flag of
// the window it was opened from. It also fits the owner's screen (see
// FitOnScreen).
template <typename Window>
Window* InFrontOf(Window* window, const QWidget* owner) {
  if (!window->isVisible()) FitOnScreen(window, owner->window()->screen());
  const bool onTop = owner->window()->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
  if (window->windowFlags().testFlag(Qt::WindowStaysOnTopHint) != onTop) {
    const bool shown = window->isVisible();
    window->setWindowFlag(Qt::WindowStaysOnTopHint, onTop);  // hides a shown window
    if (shown) window->show();
  }
  return window;
}

}  // namespace

MainWindow::MainWindow(ShellServices services, QWidget* parent)
    : QMainWindow(parent),
      services_(std::move(services)),
      settings_(platform::SettingsPathIn(services_.configDirectory)),
      login_(services_.configDirectory, services_.modulePath),
      desktop_(shell::DesktopServices{services_.clock, services_.zone, services_.alerts, settings_,
                                      &login_, QUILLET_VERSION},
               *this) {
  setObjectName(QStringLiteral("QUILLET"));
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint |
                 Qt::MSWindowsFixedSizeDialogHint);
  setWindowIcon(WindowQIcon());
  tray_ = new TrayController(services_.trayAvailable, services_.trayProbe, this);
  connect(tray_, &TrayController::becameAvailable, this, &MainWindow::TrayAppeared);
  connect(tray_, &TrayController::leftClicked, this, &MainWindow::TrayClicked);
  connect(tray_, &TrayController::commandChosen, this, &MainWindow::Command);
  connect(tray_->popupMenu(), &QMenu::aboutToShow, this, [this] { desktop_.MenuOpening(); });
  notifier_ = std::make_unique<Notifier>(*tray_, services_.desktopNotifications);
  setWindowTitle(FromBytes(engine().text.LoadText(report::text::kProgramName)));
  connect(&timer_, &QTimer::timeout, this, &MainWindow::Tick);
  wake_.setSingleShot(true);
  wake_.setTimerType(Qt::PreciseTimer);
  connect(&wake_, &QTimer::timeout, this, &MainWindow::Tick);
  steady_.start();
}

// What only a shown window needs (the report's font and layout, the backing
// image, the menu bar): made when it is first shown or looked at, so a start
// into the notification area loads no font. The passes before drew on
// nothing; the first one after draws everything.
void MainWindow::Build() {
  if (view_ != nullptr) return;
  // 31 line heights of the report's font by its measured width (38 widest characters or more), fixed.
  view_ = new ReportView(ReportView::ReportFont(), this, services_.devicePixelRatio);
  engine().layout = view_->layout();
  desktop_.UsePictureScale(view_->image().devicePixelRatio());
  view_->SetRowTexts([this](int row) { return report::ReportRow(engine(), row); });
  setCentralWidget(view_);
  layout()->setSizeConstraint(QLayout::SetFixedSize);
  FitToScreen();

  const shell::MenuState state = desktop_.Menu();
  fileMenu_ = AddMenu(shell::FileMenu(state));
  optionsMenu_ = AddMenu(shell::OptionsMenu(state));
  AddWindowKeys(this, shell::WindowKeys(), [this](int id) { Command(id); });
  RestorePosition();
  if (engine().display.lastLocalDay != 0) Paint(true);  // passes ran: every line drawn before it shows
}

// Where the window at the report's size would be larger than its screen's
// work area (a small screen at a high scale factor), the report is drawn at
// the largest scale at which it fits: text and picture with it.
void MainWindow::FitToScreen() {
  if (view_ == nullptr) return;
  const QScreen* s = screen();
  if (s == nullptr) return;
  const QRect area = s->availableGeometry();
  QSize frame = frameGeometry().size() - geometry().size();
  if (!isVisible() || (frame.width() <= 0 && frame.height() <= 0))
    frame = QSize(kFrameGuessWidth, kFrameGuessHeight);
  const int menu = menuBar()->isVisible() ? menuBar()->height() : menuBar()->sizeHint().height();
  const QSize report = view_->reportSize();
  const qreal across = static_cast<qreal>(area.width() - frame.width()) / report.width();
  const qreal down = static_cast<qreal>(area.height() - frame.height() - menu) / report.height();
  qreal fit = std::min({qreal(1), across, down});
  if (fit < 1)
    fit = std::max(kSmallestFit,
                   std::floor(fit * 100) / 100);  // a little under: the rounding cannot push it over
  if (!view_->SetFit(fit)) return;
  desktop_.UsePictureScale(view_->image().devicePixelRatio());
  if (engine().display.lastLocalDay != 0 && !Iconic()) Paint(true);
}

void MainWindow::setVisible(bool visible) {
  if (visible) Build();
  QMainWindow::setVisible(visible);
}

MainWindow::~MainWindow() {
  timer_.stop();
  wake_.stop();
}

QMenu* MainWindow::AddMenu(const shell::Menu& model) {
  QMenu* menu = menuBar()->addMenu(QString::fromStdString(model.title));
  FillMenu(menu, model, [this](int id) { Command(id); });
  connect(menu, &QMenu::aboutToShow, this, [this] { desktop_.MenuOpening(); });
  return menu;
}

QAction* MainWindow::action(int id) {
  Build();
  for (QAction* a : actions())
    if (a->data().toInt() == id) return a;
  QAction* a = FindAction(fileMenu_, id);
  return a != nullptr ? a : FindAction(optionsMenu_, id);
}

void MainWindow::UpdateMenus(const shell::MenuState& state) {
  if (fileMenu_ != nullptr) ApplyMenu(fileMenu_, shell::FileMenu(state));
  if (optionsMenu_ != nullptr) ApplyMenu(optionsMenu_, shell::OptionsMenu(state));
  ApplyMenu(tray_->popupMenu(), shell::TrayMenu(state));
  if (moonCalendar_ != nullptr) moonCalendar_->SetHighContrast(state.highContrast);
  if (dayChart_ != nullptr) dayChart_->SetHighContrast(state.highContrast);
}

void MainWindow::Start() {
  if (!tray_->available()) show();  // nowhere to hide: the window is the way in
  desktop_.Start();
}

void MainWindow::Paint(bool forceAll) {
  platform::NullCanvas nothing;  // no window made yet: the tip, the icon and the title only
  const bool made = view_ != nullptr;
  report::PaintMainWindow(engine(), made ? view_->canvas() : nothing, forceAll, made && !Iconic());
  if (made) view_->ShowChanges();
}

void MainWindow::SetTitle(std::string_view title) { setWindowTitle(FromBytes(title)); }

void MainWindow::SetTrayIcon(int index, bool turned, std::string_view tip) {
  tray_->SetIcon(index, FromBytes(tip), turned);
}

void MainWindow::PostStateCheck() {
  if (checkPosted_) return;
  checkPosted_ = true;
  QTimer::singleShot(0, this, [this] {
    checkPosted_ = false;
    if (!exiting_) desktop_.StateCheck();
  });
}

void MainWindow::IconicChanged(bool now) {
  if (now && tray_->available()) {
    tray_->Add(FromBytes(engine().text.LoadText(report::text::kProgramName)));
    hide();
  }
  // Back from minimised by any way (the task bar too): the same rules as
  // after a click on the tray icon, on top of the others.
  if (!now && lastShownOnce_ && !windowFlags().testFlag(Qt::WindowStaysOnTopHint)) {
    setWindowFlag(Qt::WindowStaysOnTopHint, true);
    show();
    if (comingUp_ != nullptr) InFrontOf(comingUp_, this);
  }
  if (!now) lastShownOnce_ = true;
}

void MainWindow::OpenWindow() {
  // Shown, restored, and kept above the other windows.
  setWindowFlag(Qt::WindowStaysOnTopHint, true);
  setWindowState(windowState() & ~Qt::WindowMinimized);
  show();
  raise();
  activateWindow();
  if (comingUp_ != nullptr && comingUp_->isVisible()) InFrontOf(comingUp_, this)->raise();
  PostStateCheck();
}

// Esc, Ctrl+W: what the close box does.
void MainWindow::PutAwayWindow() {
  SavePosition();
  if (tray_->available()) {
    hide();
    PostStateCheck();
  } else {
    showMinimized();
  }
}

// A left click on the tray icon: the shell decides (Desktop::TrayClicked).
void MainWindow::TrayClicked() { desktop_.TrayClicked(steady_.elapsed()); }

// A notification area appeared after the start: the icon goes into it at
// once, and from now on the window hides there (a minimised one now).
void MainWindow::TrayAppeared() {
  if (exiting_) return;
  tray_->Add(tray_->tip().isEmpty() ? FromBytes(engine().text.LoadText(report::text::kProgramName))
                                    : tray_->tip());
  if (Iconic()) hide();
}

std::optional<double> MainWindow::AskTime(double displayInstant) {
  SetTimeDialog dialog(displayInstant, services_.clock, engine().text, this);
  InFrontOf(&dialog, this);
  return dialog.exec() != 0 ? std::optional(dialog.workingInstant()) : std::nullopt;
}

bool MainWindow::AskLocation() {
  SelectLocationDialog dialog(engine().observer, settings_, services_.zone, this);
  InFrontOf(&dialog, this);
  return dialog.exec() == 1;
}

// Export Calendar's dialogs, over the window the shell names (the one the
// command came from).
QWidget* MainWindow::DialogOwner(shell::DialogOver over) {
  return over == shell::DialogOver::ComingUp && comingUp_ != nullptr && comingUp_->isVisible()
             ? static_cast<QWidget*>(comingUp_)
             : this;
}

std::optional<report::CalendarChoice> MainWindow::AskCalendarChoice(
    const report::CalendarChoice& initial, shell::DialogOver over) {
  QWidget* owner = DialogOwner(over);
  ExportCalendarDialog ask(initial, owner);
  InFrontOf(&ask, owner);
  return ask.exec() == QDialog::Accepted ? std::optional(ask.choice()) : std::nullopt;
}

std::string MainWindow::AskSavePath(std::string_view suggestedName, shell::DialogOver over) {
  QWidget* owner = DialogOwner(over);
  QFileDialog dialog(owner, QStringLiteral("Export Calendar"), QDir::homePath(),
                     QStringLiteral("iCalendar files (*.ics);;All files (*)"));
  InFrontOf(&dialog, owner);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setDefaultSuffix(QStringLiteral("ics"));
  dialog.selectFile(
      QString::fromUtf8(suggestedName.data(), static_cast<qsizetype>(suggestedName.size())));
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return dialog.selectedFiles().front().toStdString();
}

void MainWindow::ExportCalendarTo(const QString& path, const report::CalendarChoice* chosen) {
  desktop_.ExportCalendarTo(path.toStdString(), chosen);
}

void MainWindow::ShowAbout() {
  AboutDialog about(this);
  InFrontOf(&about, this);
  about.exec();
}

std::optional<shell::ReminderSettings> MainWindow::AskReminders(const shell::ReminderSettings& current,
                                                                shell::NotificationChannel channel) {
  RemindersDialog dialog(current, channel, this);
  InFrontOf(&dialog, this);
  return dialog.exec() == QDialog::Accepted ? std::optional(dialog.settings()) : std::nullopt;
}

void MainWindow::ShowComingUp(const shell::ComingUpList& list, std::string_view heading,
                              std::string_view, bool bringUp) {
  if (comingUp_ == nullptr && !bringUp) return;
  if (comingUp_ == nullptr) {
    comingUp_ = new ComingUpWindow(this, &settings_);
    connect(comingUp_, &ComingUpWindow::copyRequested, this, [this] { desktop_.CopyComingUp(); });
    connect(comingUp_, &ComingUpWindow::exportRequested, this,
            [this] { desktop_.ExportFromComingUp(); });
    connect(comingUp_, &ComingUpWindow::closed, this, [this] { desktop_.ComingUpClosed(); });
  }
  // Opened again: at the top, on the next event; open: the rows where the window is.
  comingUp_->SetList(list, FromBytes(heading), bringUp && !comingUp_->isVisible());
  if (!bringUp) return;  // a new day or place: the rows where the window is
  InFrontOf(comingUp_, this);
  if (!comingUp_->isVisible()) {
    const QScreen* screen = comingUp_->screen() != nullptr ? comingUp_->screen() : this->screen();
    if (screen != nullptr) comingUp_->SizeWithin(screen->availableGeometry());
  }
  comingUp_->show();
  QTimer::singleShot(0, comingUp_, [this] { KeepInsideWorkArea(comingUp_); });
  comingUp_->raise();
  comingUp_->activateWindow();
}

void MainWindow::RefreshComingUp(const shell::ComingUpList& l) {
  if (comingUp_ != nullptr) comingUp_->SetList(l, comingUp_->heading()->text());
}

void MainWindow::ShowDayChart(double shownJd, bool live, bool bringUp) {
  if (dayChart_ == nullptr && !bringUp) return;
  if (dayChart_ == nullptr) {
    dayChart_ = new DayChartWindow(this, &settings_, desktop_.placeClock(), engine().observer, shownJd,
                                   live, engine().display.highContrast);
    connect(dayChart_, &DayChartWindow::closed, this, [this] { desktop_.DayChartClosed(); });
  } else {
    dayChart_->Follow(desktop_.placeClock(), engine().observer, shownJd, live);
    if (!bringUp) return;
  }
  InFrontOf(dayChart_, this);
  if (!dayChart_->isVisible())
    if (const QScreen* screen = dayChart_->screen() != nullptr ? dayChart_->screen() : this->screen()) {
      // No larger than the work area less a frame (a small screen at a high scale factor).
      const QSize room =
          (screen->availableGeometry().size() - QSize(kFrameGuessWidth, kFrameGuessHeight))
              .expandedTo(dayChart_->minimumSize());
      dayChart_->resize(dayChart_->size().boundedTo(room));
    }
  dayChart_->show();
  QTimer::singleShot(0, dayChart_, [this] { KeepInsideWorkArea(dayChart_); });
  dayChart_->raise();
  dayChart_->activateWindow();
}

void MainWindow::ShowMoonCalendar(double shownJd, double todayJd, bool bringUp) {
  if (moonCalendar_ == nullptr && !bringUp) return;
  if (moonCalendar_ == nullptr) {
    moonCalendar_ = new MoonCalendarWindow(this, &settings_, desktop_.placeClock(), engine().observer,
                                           shownJd, todayJd, engine().display.highContrast);
    connect(moonCalendar_, &MoonCalendarWindow::goToDay, this,
            [this](double jd) { desktop_.GoToDay(jd); });
    connect(moonCalendar_, &MoonCalendarWindow::closed, this, [this] { desktop_.MoonCalendarClosed(); });
  } else if (!bringUp) {
    // Another place or a new day: the same month.
    moonCalendar_->SetPlace(desktop_.placeClock(), engine().observer);
    moonCalendar_->SetToday(todayJd);
    return;
  } else {
    moonCalendar_->SetPlace(desktop_.placeClock(), engine().observer);
    moonCalendar_->SetToday(todayJd);
    if (!moonCalendar_->isVisible()) moonCalendar_->ShowInstant(shownJd);
  }
  InFrontOf(moonCalendar_, this);
  if (!moonCalendar_->isVisible())
    if (const QScreen* screen = moonCalendar_->screen() != nullptr ? moonCalendar_->screen()
                                                                   : this->screen()) {
      // No larger than the work area less a frame (a small screen at a high scale factor).
      const QSize room =
          (screen->availableGeometry().size() - QSize(kFrameGuessWidth, kFrameGuessHeight))
              .expandedTo(moonCalendar_->minimumSize());
      moonCalendar_->resize(moonCalendar_->size().boundedTo(room));
    }
  moonCalendar_->show();
  QTimer::singleShot(0, moonCalendar_, [this] { KeepInsideWorkArea(moonCalendar_); });
  moonCalendar_->raise();
  moonCalendar_->activateWindow();
}

void MainWindow::CopyText(std::string_view utf8) {
  QGuiApplication::clipboard()->setText(FromBytes(utf8));
}

shell::NotificationChannel MainWindow::Channel() { return notifier_->Channel(); }

bool MainWindow::Notify(const shell::Notification& n) { return notifier_->Notify(n, tray_->turned()); }

// F1: the installed manual page's text (README), else the manual page
// itself; when nothing can open either, the shell says to read it in a
// terminal.
bool MainWindow::OpenHelp(shell::ManualPlace& place) {
  const QString programDir = QFileInfo(QString::fromStdString(services_.modulePath)).absolutePath();
  for (const QString& file : {programDir + QStringLiteral("/../share/doc/quillet/README.md"),
                              QStringLiteral("/usr/share/doc/quillet/README.md"),
                              programDir + QStringLiteral("/../../README.md")}) {
    if (QFileInfo(file).isFile() &&
        QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(file).canonicalFilePath())))
      return true;
  }
  if (QDesktopServices::openUrl(QUrl(QStringLiteral("man:quillet(1)")))) return true;
  place.command = "man quillet";
  return false;
}

void MainWindow::Quit() {
  SavePosition();
  exiting_ = true;
  wake_.stop();
  if (comingUp_ != nullptr) comingUp_->hide();
  if (moonCalendar_ != nullptr) moonCalendar_->hide();
  tray_->Remove();
  hide();
  services_.alerts.RequestQuit(0);
}

void MainWindow::closeEvent(QCloseEvent* event) {
  if (exiting_) {
    event->accept();
    return;
  }
  // The close box puts the window away (the shell's rule: never an exit).
  event->ignore();
  desktop_.CloseClicked();
}

void MainWindow::changeEvent(QEvent* event) {
  QMainWindow::changeEvent(event);
  if (event->type() == QEvent::WindowStateChange) PostStateCheck();
  if (event->type() == QEvent::ActivationChange)
    desktop_.WindowActivated(isActiveWindow(), steady_.elapsed());
}

bool MainWindow::event(QEvent* event) {
  const bool handled = QMainWindow::event(event);
  // Shown, restored or moved to another screen: kept inside its work area
  // (once the frame is known, which may be only later).
  // Drawn smaller first where the screen is too small for it.
  if (event->type() == QEvent::Show || event->type() == QEvent::ScreenChangeInternal ||
      (event->type() == QEvent::WindowStateChange && !isMinimized()))
    QTimer::singleShot(0, this, [this] {
      FitToScreen();
      KeepInsideWorkArea(this);
    });
  if (event->type() == QEvent::Show)
    QTimer::singleShot(kFrameSettleMs, this, [this] {
      FitToScreen();
      KeepInsideWorkArea(this);
    });
  // Made smaller to fit (or a frame that came later): inside again at its new size.
  if (event->type() == QEvent::Resize && isVisible())
    QTimer::singleShot(kFrameSettleMs, this, [this] { KeepInsideWorkArea(this); });
  // Moved to a screen of another device pixel ratio: drawn afresh at it.
  if (event->type() == QEvent::ScreenChangeInternal && view_ != nullptr && view_->FollowScreen()) {
    FitToScreen();
    desktop_.UsePictureScale(view_->image().devicePixelRatio());
    if (!Iconic()) Paint(true);
  }
  return handled;
}

// The position of the last run, unless it is off every screen now. The
// client area's corner is kept (frame sizes differ between window managers,
// and a frame position set before the frame exists lands elsewhere).
void MainWindow::RestorePosition() {
  const QSize size = sizeHint().expandedTo(minimumSizeHint());
  if (const auto p = place_.Restore(size.width(), size.height(), WorkAreas()))
    setGeometry({{p->x, p->y}, size});
}

void MainWindow::SavePosition() { place_.Keep({geometry().x(), geometry().y()}, isVisible()); }

void MainWindow::CopyClientArea() {
  Build();
  // At the screen's resolution: every pixel of the backing image.
  QImage client = view_->image().copy();
  client.setDevicePixelRatio(1.0);
  if (!client.isNull()) QGuiApplication::clipboard()->setImage(client);
}

// The command usually comes from the open "&File" menu: the picture is
// taken once the menu has gone, so it is the window's own.
void MainWindow::CopyWholeWindow() {
  GrabWhenClear(this, [this](const QPixmap& pixels) {
    QGuiApplication::clipboard()->setPixmap(pixels);
    emit windowCopied();
  });
}

}  // namespace ui
