#include "ui/MainWindow.h"
#include "ui/ExportCalendarDialog.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFileDialog>
#include <QFile>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QLayout>
#include <QMenuBar>
#include <QDesktopServices>
#include <QFileInfo>
#include <QScreen>
#include <algorithm>
#include <QUrl>
#include <QTimer>

#include "astro/Calendar.h"
#include "platform/Autostart.h"
#include "platform/SystemServices.h"
#include "platform/WholeFile.h"
#include "platform/WindowPosition.h"
#include "report/Commands.h"
#include "report/Contrast.h"
#include "report/ICalendar.h"
#include "report/PlaceClock.h"
#include "report/ReportText.h"
#include "report/StartUp.h"
#include "resources/Images.h"
#include "ui/AboutDialog.h"
#include "ui/Icons.h"
#include "ui/ReportView.h"
#include "ui/SelectLocationDialog.h"
#include "ui/SetTimeDialog.h"
#include "ui/TrayController.h"

namespace ui {
namespace {

// A clear bold face in the manner of a classic system font.
QFont ReportFont() {
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setStyleHint(QFont::SansSerif);
  font.setPointSize(10);
  font.setBold(true);
  return font;
}

QString FromBytes(std::string_view text) { return platform::CanvasText(text); }

}  // namespace

MainWindow::MainWindow(ShellServices services, QWidget* parent)
    : QMainWindow(parent),
      services_(std::move(services)),
      settings_(platform::SettingsPathIn(services_.configDirectory)),
      engine_(report::ReportServices{services_.clock, services_.zone, services_.alerts, &settings_}) {
  setObjectName(QStringLiteral("QUILLET"));
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                 Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
  setWindowIcon(WindowQIcon());

  // Start at login, pointing at this program file.
  if (!services_.modulePath.empty()) {
    platform::EnsureAutostartEntry(services_.configDirectory, services_.modulePath);
  }

  // The display state, the stored place, the computer's zone.
  report::InitialiseEngine(engine_);
  engine_.shell = this;
  engine_.moonPhoto = &resources::MoonPhotograph();
  engine_.badge = &resources::BadgeBitmap();

  // 38 character widths by 31 line heights of the report's font, fixed.
  view_ = new ReportView(ReportFont(), this, services_.devicePixelRatio);
  engine_.layout = view_->layout();
  UsePicturesFor(view_->image().devicePixelRatio());
  view_->SetRowTexts([this](int row) { return report::ReportRow(engine_, row); });
  setCentralWidget(view_);
  layout()->setSizeConstraint(QLayout::SetFixedSize);

  tray_ = new TrayController(services_.trayAvailable, services_.trayProbe, this);
  connect(tray_, &TrayController::becameAvailable, this, &MainWindow::TrayAppeared);
  connect(tray_, &TrayController::leftClicked, this, &MainWindow::TrayClicked);
  connect(tray_->startAtLoginAction(), &QAction::triggered, this,
          [this](bool on) { ToggleStartAtLogin(on); });
  connect(tray_->popupMenu(), &QMenu::aboutToShow, this, &MainWindow::MenuOpening);
  connect(tray_, &TrayController::openRequested, this, [this] { Command(command::kOpen); });
  connect(tray_, &TrayController::exitRequested, this, [this] { Command(command::kTrayExit); });

  BuildMenus();
  setWindowTitle(FromBytes(engine_.text.LoadText(report::text::kProgramName)));
  connect(&timer_, &QTimer::timeout, this, &MainWindow::Tick);
}

MainWindow::~MainWindow() {
  timer_.stop();
  engine_.shell = nullptr;
}

void MainWindow::BuildMenus() {
  const shell::Menu file = shell::FileMenu(MenuState());
  fileMenu_ = menuBar()->addMenu(QString::fromStdString(file.title));
  for (const shell::MenuItem& item : file.items) {
    if (item.separator()) {
      fileMenu_->addSeparator();
      continue;
    }
    QAction* a = fileMenu_->addAction(QString::fromStdString(item.text));
    a->setData(item.id);
    a->setCheckable(item.checkable);
    a->setEnabled(item.enabled);
    if (!item.accelerator.empty()) {
      a->setShortcut(QKeySequence(QString::fromStdString(item.accelerator), QKeySequence::PortableText));
      // The client-area copy answers every key the desktop copies with.
      if (item.id == command::kCopyClient) a->setShortcuts(QKeySequence::keyBindings(QKeySequence::Copy));
      a->setShortcutContext(Qt::WindowShortcut);
    }
    actions_.insert(item.id, a);
    connect(a, &QAction::triggered, this, [this, a] { Command(a->data().toInt()); });
  }
  fastForward_ = actions_.value(command::kFastForward);
  superFast_ = actions_.value(command::kSuperFast);
  pause_ = actions_.take(command::kPause);
  startAtLogin_ = actions_.value(command::kStartAtLogin);
  disconnect(startAtLogin_, &QAction::triggered, nullptr, nullptr);
  connect(startAtLogin_, &QAction::triggered, this, [this](bool on) { ToggleStartAtLogin(on); });
  connect(fileMenu_, &QMenu::aboutToShow, this, &MainWindow::MenuOpening);

  // "&Options": legible colours, the user's choice when one was made (Qt
  // tells nothing of the desktop's contrast setting here: else off).
  optionsMenu_ = menuBar()->addMenu(QStringLiteral("&Options"));
  highContrast_ = optionsMenu_->addAction(QStringLiteral("&High Contrast Colours"));
  highContrast_->setCheckable(true);
  highContrast_->setData(command::kHighContrast);
  actions_.insert(command::kHighContrast, highContrast_);
  connect(highContrast_, &QAction::triggered, this, [this] { Command(command::kHighContrast); });
  engine_.display.highContrast = report::ReadHighContrastChoice(settings_).value_or(false);
  highContrast_->setChecked(engine_.display.highContrast);  // the first pass paints with it

  // Keys without menu items: Esc and Ctrl+W put the window away, F1 opens
  // the manual. (Ctrl+Q and Ctrl+Shift+C belong to their items.)
  auto key = [this](QList<QKeySequence> keys, int id) {
    auto* a = new QAction(this);
    a->setShortcuts(keys);
    a->setShortcutContext(Qt::WindowShortcut);
    a->setData(id);
    if (!actions_.contains(id)) actions_.insert(id, a);
    connect(a, &QAction::triggered, this, [this, id] { Command(id); });
    addAction(a);
  };
  key({QKeySequence(Qt::Key_Escape), QKeySequence(Qt::CTRL | Qt::Key_W)}, command::kPutAway);
  key({QKeySequence(Qt::Key_F1)}, command::kHelp);
}

QAction* MainWindow::action(int id) const {
  if (id == command::kPause || id == command::kRun) {
    return pause_->data().toInt() == id ? pause_ : nullptr;
  }
  return actions_.value(id, nullptr);
}

bool MainWindow::iconic() const { return isMinimized() || !isVisible(); }

shell::MenuState MainWindow::MenuState() const {
  shell::MenuState s;
  s.pause = pauseItem_;
  s.fastForward = engine_.display.fastForward;
  s.superFast = engine_.display.superFast;
  s.startAtLogin = platform::ReadAutostartState(services_.configDirectory) ==
                   platform::AutostartState::kEnabled;
  return s;
}

void MainWindow::MenuOpening() {
  const shell::MenuState state = MenuState();
  const shell::Menu file = shell::FileMenu(state);
  for (QAction* a : fileMenu_->actions()) {
    if (a->isSeparator()) continue;
    if (const shell::MenuItem* item = file.Find(a->data().toInt())) {
      a->setChecked(item->checked);
      a->setEnabled(item->enabled);
    }
  }
  tray_->startAtLoginAction()->setChecked(state.startAtLogin);
}

void MainWindow::Start() {
  RestorePosition();
  if (!tray_->available()) show();  // nowhere to hide: the window is the way in
  StateCheck();
}

// The position of the last run, unless it is off every screen now. The
// client area's corner is kept (frame sizes differ between window managers,
// and a frame position set before the frame exists lands elsewhere), so a
// restart puts the window exactly where it was.
void MainWindow::RestorePosition() {
  const std::optional<platform::WindowPosition> p = platform::ReadWindowPosition(settings_);
  if (!p) return;
  std::vector<platform::ScreenRect> screens;
  for (const QScreen* screen : QGuiApplication::screens()) {
    const QRect g = screen->availableGeometry();
    screens.push_back({g.x(), g.y(), g.width(), g.height()});
  }
  const QSize size = sizeHint().expandedTo(minimumSizeHint());
  if (!platform::OnSomeScreen(*p, size.width(), size.height(), screens)) return;
  setGeometry(QRect(QPoint(p->x, p->y), size));
  positionRestored_ = true;
}

void MainWindow::SavePosition() {
  if (!positionRestored_ && !isVisible()) return;  // never shown: nothing to keep
  const QPoint at = geometry().topLeft();  // the client area's corner, as restored
  const platform::WindowPosition p{at.x(), at.y()};
  if (savedPosition_ && *savedPosition_ == p) return;
  if (platform::WriteWindowPosition(settings_, p)) savedPosition_ = p;
}

// Wholly inside the work area of its screen: on a side where the window is
// larger, it starts at that side's top or left edge, so the title bar and
// the first rows stay on the screen.
void MainWindow::KeepInsideWorkArea() {
  if (!isVisible() || isMinimized()) return;
  const QRect frame = frameGeometry();
  QScreen* screen = QGuiApplication::screenAt(frame.center());
  if (screen == nullptr) screen = this->screen();
  if (screen == nullptr) return;
  const QRect area = screen->availableGeometry();
  const platform::WindowPosition placed = platform::PlaceInside(
      {frame.x(), frame.y()}, frame.width(), frame.height(),
      {area.x(), area.y(), area.width(), area.height()});
  const QPoint inside(placed.x, placed.y);
  // Placed by the client area's corner, as RestorePosition does.
  if (inside != frame.topLeft()) setGeometry(QRect(geometry().topLeft() + (inside - frame.topLeft()), size()));
}

void MainWindow::PostStateCheck() {
  if (checkPosted_) return;
  checkPosted_ = true;
  QMetaObject::invokeMethod(this, &MainWindow::StateCheck, Qt::QueuedConnection);
}

// What a repaint does: on a change of the minimised state, the timer's
// period follows, and a minimised window goes into the notification area;
// then a full pass.
void MainWindow::StateCheck() {
  checkPosted_ = false;
  if (exiting_) return;
  const bool now = iconic();
  if (static_cast<int>(now) != lastIconic_) {
    if (lastIconic_ != -2) timer_.stop();
    lastIconic_ = static_cast<int>(now);
    StartTimer();
    if (now && tray_->available()) {
      tray_->Add(FromBytes(engine_.text.LoadText(report::text::kProgramName)));
      hide();
    }
    // Back from minimised by any way (the task bar too): the same rules as
    // after a click on the tray icon, on top of the others.
    if (!now && lastShownOnce_ && !windowFlags().testFlag(Qt::WindowStaysOnTopHint)) {
      setWindowFlag(Qt::WindowStaysOnTopHint, true);
      show();
    }
    if (!now) lastShownOnce_ = true;
  }
  Pass(true);
}

void MainWindow::StartTimer() {
  timer_.start(report::TimerPeriodMs(engine_.display, iconic()));
}

void MainWindow::Pass(bool forceAll) {
  report::PaintMainWindow(engine_, view_->canvas(), forceAll, !iconic());
  view_->ShowChanges();
}

void MainWindow::SetHighContrast(bool on) {
  highContrast_->setChecked(on);
  if (engine_.display.highContrast == on) return;
  engine_.display.highContrast = on;
  Pass(true);
}

void MainWindow::SetWindowTitle(std::string_view title) { setWindowTitle(FromBytes(title)); }

void MainWindow::SetTrayIcon(int index, std::string_view tip) { tray_->SetIcon(index, FromBytes(tip)); }

void MainWindow::RenamePause(int commandId) {
  pauseItem_ = shell::PauseItemAfter(pauseItem_, commandId);
  const shell::Menu file = shell::FileMenu(MenuState());
  const shell::MenuItem* item = file.Find(command::kPause);
  if (item == nullptr) item = file.Find(command::kRun);
  pause_->setText(QString::fromStdString(item->text));
  pause_->setData(item->id);
}

void MainWindow::Command(int id) {
  report::DisplayState& ds = engine_.display;
  switch (id) {
    case command::kExit:
    case command::kTrayExit:
      Exit();
      return;
    case command::kOpen:
      OpenFromTray();
      return;
    case command::kFastForward:
    case command::kSuperFast:
      timer_.stop();
      if (id == command::kFastForward) {
        report::CommandFastForward(ds);
      } else {
        report::CommandSuperFast(ds);
      }
      RenamePause(id);
      StartTimer();
      Pass(true);
      return;
    case command::kPause:
      report::CommandPause(ds);
      RenamePause(id);
      Pass(true);
      return;
    case command::kRun:
      report::CommandRun(ds);
      RenamePause(id);
      Pass(true);
      return;
    case command::kSetTime:
      RunSetTime();
      return;
    case command::kSetLocation:
      RunSetLocation();
      return;
    case command::kExportCalendar:
      RunExportCalendar();
      return;
    case command::kAbout: {
      AboutDialog about(this);
      about.exec();
      return;
    }
    case command::kCopyClient:
      CopyClientArea();
      return;
    case command::kCopyWindow:
      CopyWholeWindow();
      return;
    case command::kCopyText:
      CopyText();
      return;
    case command::kStartAtLogin:
      ToggleStartAtLogin(startAtLogin_->isChecked());
      return;
    case command::kHelp:
      ShowHelp();
      return;
    case command::kPutAway:
      PutAway();
      return;
    case command::kHighContrast:
      SetHighContrast(!engine_.display.highContrast);
      report::WriteHighContrastChoice(settings_, engine_.display.highContrast);
      return;
    default:
      return;
  }
}

void MainWindow::RunSetTime() {
  SetTimeDialog dialog(engine_.display.displayInstant, services_.clock, engine_.text, this);
  if (dialog.exec() == 0) return;
  report::CommandSetTime(engine_.display, dialog.workingInstant());
  RenamePause(command::kSetTime);
  Pass(true);
}

// The phases, equinoxes and solstices of the next twelve months (or of a
// chosen year), with the daily rises and sets if asked, at the current
// place in its own clock: the file the terminal's --ics writes.
void MainWindow::RunExportCalendar() {
  const std::unique_ptr<platform::ZoneDatabase> database = platform::NewZoneDatabase();
  const report::PlaceClock clock = report::ClockOfPlace(engine_.observer, nullptr, *database);
  const platform::SYSTEMTIME now = services_.clock.GetSystemTime();
  const double nowJd = astro::CalendarToJulian(now.wYear, now.wMonth - 1, now.wDay, now.wHour,
                                               now.wMinute, now.wSecond);
  const double fromJd =
      report::CalendarStartJd(engine_.display.live(), engine_.display.displayInstant, nowJd);
  ExportCalendarDialog ask(report::DefaultCalendarChoice(clock, fromJd), this);
  if (ask.exec() != QDialog::Accepted) return;
  const report::CalendarChoice choice = ask.choice();

  QFileDialog dialog(this, QStringLiteral("Export Calendar"), QDir::homePath(),
                     QStringLiteral("iCalendar files (*.ics);;All files (*)"));
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setDefaultSuffix(QStringLiteral("ics"));
  dialog.selectFile(QStringLiteral("moon-and-sun.ics"));
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
  ExportCalendarTo(dialog.selectedFiles().front(), &choice);
}

void MainWindow::ExportCalendarTo(const QString& path, const report::CalendarChoice* chosen) {
  const std::unique_ptr<platform::ZoneDatabase> database = platform::NewZoneDatabase();
  const report::PlaceClock clock = report::ClockOfPlace(engine_.observer, nullptr, *database);
  const platform::SYSTEMTIME now = services_.clock.GetSystemTime();
  const double nowJd = astro::CalendarToJulian(now.wYear, now.wMonth - 1, now.wDay, now.wHour,
                                               now.wMinute, now.wSecond);
  const double fromJd =
      report::CalendarStartJd(engine_.display.live(), engine_.display.displayInstant, nowJd);
  const report::CalendarChoice choice =
      chosen != nullptr ? *chosen : report::DefaultCalendarChoice(clock, fromJd);
  const std::string text =
      report::WriteChosenCalendar(clock, engine_.observer, choice, fromJd, nowJd, QUILLET_VERSION);
  const std::string reason =
      platform::WriteWholeFile(QFile::encodeName(path).toStdString(), text);
  if (!reason.empty())
    services_.alerts.ShowWarning("Export Calendar",
                                 ("Cannot write " + path.toStdString() + ": " + reason).c_str());
}

void MainWindow::RunSetLocation() {
  SelectLocationDialog dialog(engine_.observer, settings_, services_.zone, this);
  if (dialog.exec() != 1) return;
  // The pass the next tick would run: locationChanged makes it a full one.
  report::PlaceCommitted(engine_);
  Pass(false);
}

void MainWindow::OpenFromTray() {
  // Shown, restored, and kept above the other windows.
  setWindowFlag(Qt::WindowStaysOnTopHint, true);
  setWindowState(windowState() & ~Qt::WindowMinimized);
  show();
  raise();
  activateWindow();
  PostStateCheck();
}

// A notification area appeared after the start: the icon goes into it at
// once, and from now on the window hides there (a minimised one now).
void MainWindow::TrayAppeared() {
  if (exiting_) return;
  tray_->Add(tray_->tip().isEmpty() ? FromBytes(engine_.text.LoadText(report::text::kProgramName))
                                    : tray_->tip());
  if (iconic()) hide();
}

void MainWindow::CopyText() {
  QGuiApplication::clipboard()->setText(FromBytes(report::ReportText(engine_)));
}

void MainWindow::ToggleStartAtLogin(bool on) {
  if (!platform::SetAutostartEnabled(services_.configDirectory, services_.modulePath, on)) {
    services_.alerts.ShowWarning(engine_.text.LoadText(report::text::kProgramName),
                                 "The start-at-login entry could not be written.");
  }
  MenuOpening();  // the check marks show what the entry now says
}

// F1: the installed manual page's text (README), else the manual page
// itself; a message when nothing can open either.
void MainWindow::ShowHelp() {
  const QString programDir = QFileInfo(QString::fromStdString(services_.modulePath)).absolutePath();
  const QStringList candidates = {programDir + QStringLiteral("/../share/doc/quillet/README.md"),
                                  QStringLiteral("/usr/share/doc/quillet/README.md"),
                                  programDir + QStringLiteral("/../../README.md")};
  for (const QString& file : candidates) {
    if (QFileInfo(file).isFile() && QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(file).canonicalFilePath())))
      return;
  }
  if (QDesktopServices::openUrl(QUrl(QStringLiteral("man:quillet(1)")))) return;
  services_.alerts.ShowWarning(engine_.text.LoadText(report::text::kProgramName),
                               "Nothing could open the manual. In a terminal: man quillet");
}

// Esc, Ctrl+W: what the close box does.
void MainWindow::PutAway() {
  SavePosition();
  if (tray_->available()) {
    hide();
    PostStateCheck();
  } else {
    showMinimized();
  }
}

// A left click on the tray icon: a shown, active window goes away, any
// other is opened.
void MainWindow::TrayClicked() {
  if (!iconic() && isActiveWindow()) {
    PutAway();
  } else {
    Command(command::kOpen);
  }
}

void MainWindow::Exit() {
  if (exiting_) return;
  SavePosition();
  exiting_ = true;
  timer_.stop();
  tray_->Remove();
  hide();
  services_.alerts.RequestQuit(0);
}

void MainWindow::closeEvent(QCloseEvent* event) {
  if (exiting_) {
    event->accept();
    return;
  }
  // The close box minimises: into the notification area when there is one.
  event->ignore();
  PutAway();
}

void MainWindow::changeEvent(QEvent* event) {
  QMainWindow::changeEvent(event);
  if (event->type() == QEvent::WindowStateChange) PostStateCheck();
}

namespace {
inline constexpr int kFrameSettleMs = 300;  // a window manager's frame, once the window is mapped
}  // namespace

bool MainWindow::event(QEvent* event) {
  const bool handled = QMainWindow::event(event);
  // Shown, restored or moved to another screen: kept inside its work area
  // (once the frame is known).
  if (event->type() == QEvent::Show || event->type() == QEvent::ScreenChangeInternal ||
      (event->type() == QEvent::WindowStateChange && !isMinimized()))
    QTimer::singleShot(0, this, &MainWindow::KeepInsideWorkArea);
  // The window manager's frame may be known only later.
  if (event->type() == QEvent::Show) QTimer::singleShot(kFrameSettleMs, this, &MainWindow::KeepInsideWorkArea);
  // Moved to a screen of another device pixel ratio: drawn afresh at it.
  if (event->type() == QEvent::ScreenChangeInternal && view_ != nullptr && view_->FollowScreen()) {
    UsePicturesFor(view_->image().devicePixelRatio());
  view_->SetRowTexts([this](int row) { return report::ReportRow(engine_, row); });
    engine_.picture = report::PictureLayer{};
    if (!iconic()) Pass(true);
  }
  return handled;
}

void MainWindow::UsePicturesFor(double dpr) {
  // The pictures drawn finer only where they show.
  engine_.moonPhoto2x = dpr > 1.0 ? &resources::MoonPhotograph(2) : nullptr;
  engine_.badge2x = dpr > 1.0 ? &resources::BadgeBitmap(2) : nullptr;
}

void MainWindow::CopyClientArea() {
  // At the screen's resolution: every pixel of the backing image.
  QImage client = view_->image().copy();
  client.setDevicePixelRatio(1.0);
  if (client.isNull()) return;
  QGuiApplication::clipboard()->setImage(client);
}

namespace {
inline constexpr int kMenuCheckMs = 20;      // how often to look whether the menu has gone
inline constexpr int kMenuWaitAttempts = 150;  // at most 3 s, then the copy is taken anyway
inline constexpr int kRepaintSettleMs = 60;  // for the screen to show the repainted window
}  // namespace

// The command usually comes from the open "&File" menu: the copy is taken
// once no menu is open any more and the window has repainted the place the
// menu covered, so the picture is the window's own.
void MainWindow::CopyWholeWindow() {
  QTimer::singleShot(0, this, [this] { CopyWholeWindowWhenClear(0); });
}

void MainWindow::CopyWholeWindowWhenClear(int attempt) {
  if (QApplication::activePopupWidget() != nullptr && attempt < kMenuWaitAttempts) {
    QTimer::singleShot(kMenuCheckMs, this, [this, attempt] { CopyWholeWindowWhenClear(attempt + 1); });
    return;
  }
  repaint();  // at once, menu bar included
  QTimer::singleShot(kRepaintSettleMs, this, &MainWindow::GrabWholeWindow);
}

void MainWindow::GrabWholeWindow() {
  // The screen's pixels under the window's frame rectangle; where the desktop
  // does not hand them out, the window draws itself (menu and client area).
  QPixmap pixels;
  if (QScreen* s = screen()) {
    const QRect frame = frameGeometry();
    pixels = s->grabWindow(0, frame.x() - s->geometry().x(), frame.y() - s->geometry().y(),
                           frame.width(), frame.height());
  }
  if (pixels.isNull()) pixels = grab();
  if (pixels.isNull()) return;
  QGuiApplication::clipboard()->setPixmap(pixels);
  emit windowCopied();
}

}  // namespace ui
