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

class QCheckBox;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace ui {

// The zone list: typing selects the first zone whose label, without its
// leading blanks, starts with what was typed ("UTC-5" finds " UTC-5 (Eastern)").
class ZoneList final : public QComboBox {
  Q_OBJECT
 public:
  using QComboBox::QComboBox;
  int FindRow(const QString& search) const;

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  QString search_;
  QElapsedTimer typing_;
};

// The city list: typing selects the first city whose name begins with all
// that was typed (case and accents ignored), as location::TypeAheadRow finds it.
class CityList final : public QComboBox {
  Q_OBJECT
 public:
  using QComboBox::QComboBox;

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  QString search_;
  QElapsedTimer typing_;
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
