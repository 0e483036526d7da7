#pragma once
// "Select location": the widgets over location::LocationDialog, which holds
// the state and does the work. The controls carry the shell's field names as
// object names ("select", "define", "cityList" ... "ok", "cancel";
// shell/DialogFields.h). Closes with 1
// after a commit, 0 after Cancel; the running place changes only at a
// successful OK.

#include <QComboBox>
#include <QDialog>
#include <QElapsedTimer>

#include "location/LocationDialog.h"
#include "location/TypeAhead.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace ui {

// The zone list and the city list: each printable character typed goes to
// location::TypeAhead (zones by label without the leading blanks, "UTC-5"
// finds " UTC-5 (Eastern)"; cities by all that was typed, case and accents
// ignored), which gives the row to select.
class TypingList : public QComboBox {
  Q_OBJECT
 public:
  TypingList(location::TypeAhead::List list, QWidget* parent) : QComboBox(parent), typing_(list) {}

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  location::TypeAhead typing_;
  QElapsedTimer clock_;
};

class ZoneList final : public TypingList {
  Q_OBJECT
 public:
  explicit ZoneList(QWidget* parent) : TypingList(location::TypeAhead::List::Zones, parent) {}
};

class CityList final : public TypingList {
  Q_OBJECT
 public:
  explicit CityList(QWidget* parent) : TypingList(location::TypeAhead::List::Cities, parent) {}
};

class SelectLocationDialog final : public QDialog {
  Q_OBJECT
 public:
  SelectLocationDialog(location::ObserverLocation& place, platform::SettingsStore& store,
                       platform::SystemZone& zone, QWidget* parent = nullptr);

  const location::LocationDialog& logic() const { return logic_; }

 private:
  // The widgets from the logic's state: checks, selections, texts, enabled.
  void Show();
  void Ok();

  location::LocationDialog logic_;
  QRadioButton* select_;
  QRadioButton* define_;
  QComboBox* cities_;
  QLineEdit* name_;
  QLineEdit* latitude_;
  QComboBox* latitudeSide_;
  QLineEdit* longitude_;
  QComboBox* longitudeSide_;
  QLineEdit* declination_;
  QComboBox* declinationSide_;
  QLineEdit* height_;
  QComboBox* zones_;
  QLabel* reason_;  // why the last OK refused a field ("reason")
};

}  // namespace ui
