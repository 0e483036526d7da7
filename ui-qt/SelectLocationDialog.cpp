#include "ui-qt/SelectLocationDialog.h"

#include <algorithm>
#include <QCheckBox>
#include <QKeyEvent>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>

#include "location/CityTable.h"
#include "location/ZoneTable.h"
#include "platform/qt/ImageCanvas.h"
#include "ui-qt/DialogControls.h"
#include "ui-qt/DialogUnits.h"
#include "ui-qt/FieldNames.h"

namespace ui {
namespace {

using location::DialogField;

// A drop-down list; `rows` is its shown height when open.
QComboBox* List(QWidget* parent, const DialogUnits& du, const shell::DialogFieldName& field, int x,
                int y, int w, int rows) {
  auto* list = new QComboBox(parent);
  list->setObjectName(ObjectName(field));
  list->setMaxVisibleItems(rows);
  list->setGeometry(du.X(x), du.Y(y), du.X(w), du.Y(12));
  return list;
}

template <std::size_t N>
void Fill(QComboBox* list, const std::array<const char*, N>& rows) {
  for (const char* row : rows) list->addItem(QString::fromLatin1(row));
}

QRadioButton* Radio(QWidget* parent, const DialogUnits& du, const shell::DialogFieldName& field,
                    const char* text, int x, int y, int w, int h) {
  auto* radio = new QRadioButton(QString::fromLatin1(text), parent);
  radio->setObjectName(ObjectName(field));
  radio->setGeometry(du.Rect(x, y, w, h));
  return radio;
}

// Present in the dialog but never shown and never read.
void Unshown(QWidget* parent, const DialogUnits& du, const shell::DialogFieldName& field,
             const char* text, int y) {
  auto* box = new QCheckBox(QString::fromLatin1(text), parent);
  box->setObjectName(ObjectName(field));
  box->setGeometry(du.Rect(214, y, 95, 10));
  box->hide();
}

void ShowText(QLineEdit* edit, const std::string& text) {
  const QString shown = platform::CanvasText(text);
  if (edit->text() == shown) return;
  const QSignalBlocker quiet(edit);
  edit->setText(shown);
}

void ShowRow(QComboBox* list, int row) {
  if (list->currentIndex() == row) return;
  const QSignalBlocker quiet(list);  // a selection set by the program is no user choice
  list->setCurrentIndex(row);
}

}  // namespace

void TypingList::keyPressEvent(QKeyEvent* event) {
  const QString typed = event->text();
  if (typed.isEmpty() || !typed.at(0).isPrint() ||
      event->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) {
    QComboBox::keyPressEvent(event);
    return;
  }
  if (!clock_.isValid()) clock_.start();
  if (const int row = typing_.Typed(typed.toStdString(), clock_.elapsed()); row >= 0)
    setCurrentIndex(row);
}

SelectLocationDialog::SelectLocationDialog(location::ObserverLocation& place,
                                           platform::SettingsStore& store, platform::SystemZone& zone,
                                           QWidget* parent)
    : QDialog(parent), logic_(place, store, zone) {
  setObjectName(ObjectName(shell::field::kSelectLocationDialog));
  setWindowTitle(QStringLiteral("Select location"));
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
  const DialogUnits du(font());
  setFixedSize(du.Size(316, 199));

  Static(this, du, QStringLiteral("Location is used to calculate sunrise and sunset. Select a city"), 7,
         7, 302, 8);
  select_ = Radio(this, du, shell::field::kSelect, "Select:", 7, 22, 44, 10);
  cities_ = new CityList(this);
  cities_->setObjectName(ObjectName(shell::field::kCityList));
  cities_->setMaxVisibleItems(20);
  cities_->setGeometry(du.X(56), du.Y(21), du.X(200), du.Y(12));
  define_ = Radio(this, du, shell::field::kDefine, "Define:", 7, 42, 44, 10);

  constexpr int kLabelX = 20, kLabelW = 88, kFieldX = 110, kNumberW = 64, kSideX = 178, kSideW = 30;
  Static(this, du, QStringLiteral("Name of the place:"), kLabelX, 60, kLabelW, 8);
  name_ = Edit(this, du, shell::field::kPlaceName, kFieldX, 58, 146, 12);
  Static(this, du, QStringLiteral("Latitude:"), kLabelX, 78, kLabelW, 8);
  latitude_ = Edit(this, du, shell::field::kLatitude, kFieldX, 76, kNumberW, 12);
  latitudeSide_ = List(this, du, shell::field::kLatitudeSide, kSideX, 76, kSideW, 2);
  Static(this, du, QStringLiteral("Longitude:"), kLabelX, 96, kLabelW, 8);
  longitude_ = Edit(this, du, shell::field::kLongitude, kFieldX, 94, kNumberW, 12);
  longitudeSide_ = List(this, du, shell::field::kLongitudeSide, kSideX, 94, kSideW, 2);
  Static(this, du, QStringLiteral("Magnetic declination:"), kLabelX, 114, kLabelW, 8);
  declination_ = Edit(this, du, shell::field::kDeclination, kFieldX, 112, kNumberW, 12);
  declinationSide_ = List(this, du, shell::field::kDeclinationSide, kSideX, 112, kSideW, 2);
  Static(this, du, QStringLiteral(u"Observer\u2019s Height:"), kLabelX, 132, kLabelW, 8);
  height_ = Edit(this, du, shell::field::kHeight, kFieldX, 130, kNumberW, 12);
  Static(this, du, QStringLiteral("Time zone:"), kLabelX, 150, kLabelW, 8);
  Static(this, du, QStringLiteral("feet"), kSideX, 132, kSideW, 8);
  zones_ = new ZoneList(this);
  zones_->setObjectName(ObjectName(shell::field::kZoneList));
  zones_->setMaxVisibleItems(17);
  zones_->setGeometry(du.X(kFieldX), du.Y(148), du.X(kSideX + kSideW - kFieldX), du.Y(12));
  Unshown(this, du, shell::field::kDaylightSaving, "Daylight savings time", 76);
  Unshown(this, du, shell::field::kShowDaylight, "Show daylight time", 94);
  Unshown(this, du, shell::field::kShowUt, "Show in UT", 112);
  // Why an OK refused a field, left of the buttons.
  reason_ = Static(this, du, QString(), 7, 172, 188, 22);
  reason_->setObjectName(ObjectName(shell::field::kReason));
  reason_->setWordWrap(true);
  reason_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  QPushButton* ok = Button(this, du, shell::field::kOk, "OK", 200, 176, 50, 14);
  QPushButton* cancel = Button(this, du, shell::field::kCancel, "Cancel", 259, 176, 50, 14);
  ok->setDefault(true);

  // The lists, filled without a redraw per row.
  cities_->setUpdatesEnabled(false);
  for (const location::CityRecord& city : location::kCityTable) {
    cities_->addItem(platform::CanvasText(city.name));
  }
  cities_->setUpdatesEnabled(true);
  Fill(latitudeSide_, location::kLatitudeHemispheres);
  Fill(longitudeSide_, location::kLongitudeHemispheres);
  Fill(declinationSide_, location::kDeclinationHemispheres);
  for (const location::TimeZoneEntry& z : location::kTimeZoneTable) {
    zones_->addItem(QString::fromLatin1(z.label));
  }

  // Top to bottom, left to right.
  QWidget* order[] = {select_,      cities_,
                      define_,      name_,
                      latitude_,    latitudeSide_,
                      longitude_,   longitudeSide_,
                      declination_, declinationSide_,
                      height_,      zones_,
                      ok,           cancel};
  for (std::size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);

  Show();

  connect(select_, &QRadioButton::clicked, this, [this](bool on) {
    logic_.SelectClicked(on);
    Show();
  });
  connect(define_, &QRadioButton::clicked, this, [this](bool on) {
    logic_.DefineClicked(on);
    Show();
  });
  connect(cities_, &QComboBox::currentIndexChanged, this, [this](int row) { logic_.CityChosen(row); });
  connect(zones_, &QComboBox::currentIndexChanged, this, [this](int row) { logic_.ZoneChosen(row); });
  connect(latitudeSide_, &QComboBox::currentIndexChanged, this,
          [this](int row) { logic_.LatitudeHemisphereChosen(row); });
  connect(longitudeSide_, &QComboBox::currentIndexChanged, this,
          [this](int row) { logic_.LongitudeHemisphereChosen(row); });
  connect(declinationSide_, &QComboBox::currentIndexChanged, this,
          [this](int row) { logic_.DeclinationHemisphereChosen(row); });
  auto typed = [this](QLineEdit* edit, DialogField field) {
    connect(edit, &QLineEdit::textChanged, this,
            [this, field](const QString& t) { logic_.SetField(field, t.toStdString()); });
  };
  // The name keeps only what is stored: a longer text is cut where typed.
  connect(name_, &QLineEdit::textChanged, this, [this](const QString& t) {
    if (logic_.SetField(DialogField::Name, t.toStdString())) return;
    const int cursor = name_->cursorPosition();
    ShowText(name_, logic_.state().name);
    name_->setCursorPosition(std::min(cursor, static_cast<int>(name_->text().size())));
  });
  typed(latitude_, DialogField::Latitude);
  typed(longitude_, DialogField::Longitude);
  typed(declination_, DialogField::Declination);
  typed(height_, DialogField::Height);
  connect(ok, &QPushButton::clicked, this, &SelectLocationDialog::Ok);
  connect(cancel, &QPushButton::clicked, this, [this] { done(0); });

  NameSelectLocationFields(*this);
  // Typing goes where it is wanted: the city list, or the name of the place.
  (logic_.state().defineMode ? static_cast<QWidget*>(name_) : static_cast<QWidget*>(cities_))
      ->setFocus();
  // Tab reaches only the checked one of the two radio buttons, as in any
  // radio group (Qt arranges that when one of them gets the focus; here
  // neither has it yet).
  QRadioButton* unchecked = logic_.state().selectChecked ? define_ : select_;
  unchecked->setFocusPolicy(static_cast<Qt::FocusPolicy>(unchecked->focusPolicy() & ~Qt::TabFocus));
}

void SelectLocationDialog::Show() {
  const location::LocationDialogState& s = logic_.state();
  // An exclusive button cannot be switched off directly: switching the
  // other one on does it.
  if (s.selectChecked) select_->setChecked(true);
  if (s.defineChecked) define_->setChecked(true);
  ShowRow(cities_, s.cityRow);
  ShowRow(zones_, s.zoneRow);
  ShowRow(latitudeSide_, s.latitudeHemisphere);
  ShowRow(longitudeSide_, s.longitudeHemisphere);
  ShowRow(declinationSide_, s.declinationHemisphere);
  ShowText(name_, s.name);
  ShowText(latitude_, s.latitude);
  ShowText(longitude_, s.longitude);
  ShowText(declination_, s.declination);
  ShowText(height_, s.height);
  reason_->setText(QString::fromStdString(s.reason));

  cities_->setEnabled(logic_.cityListEnabled());
  const bool defined = logic_.definedControlsEnabled();
  for (QWidget* w : {static_cast<QWidget*>(name_), static_cast<QWidget*>(latitude_),
                     static_cast<QWidget*>(latitudeSide_), static_cast<QWidget*>(longitude_),
                     static_cast<QWidget*>(longitudeSide_), static_cast<QWidget*>(declination_),
                     static_cast<QWidget*>(declinationSide_), static_cast<QWidget*>(height_),
                     static_cast<QWidget*>(zones_)}) {
    w->setEnabled(defined);
  }
}

void SelectLocationDialog::Ok() {
  if (logic_.Commit()) {
    done(1);
    return;
  }
  Show();  // the first bad field reads "(invalid)"; the dialog stays open
  // Or the place could not be stored: say so, naming the file and why.
  if (!logic_.storeFailure().empty())
    QMessageBox::warning(this, windowTitle(), QString::fromStdString(logic_.storeFailure()));
}

}  // namespace ui
