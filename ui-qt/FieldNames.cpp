#include "ui-qt/FieldNames.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QDialog>
#include <QEvent>
#include <QTimer>
#include <QLabel>
#include <QWidget>
#include <utility>

#include "location/FieldHints.h"
#include "shell/CalendarForm.h"
#include "shell/DialogFields.h"
#include "ui-qt/DialogControls.h"

namespace ui {
namespace {

// A drop-down list named by its own name: the toolkit's names it by the row
// it shows and gives the label only as a relation, which readers skip.
class NamedListAccessible final : public QAccessibleWidget {
 public:
  explicit NamedListAccessible(QComboBox* list) : QAccessibleWidget(list, QAccessible::ComboBox) {}

  QString text(QAccessible::Text t) const override {
    switch (t) {
      case QAccessible::Name:
        return list()->accessibleName().isEmpty() ? list()->currentText() : list()->accessibleName();
      case QAccessible::Value: return list()->currentText();
      default: return QAccessibleWidget::text(t);
    }
  }
  int childCount() const override { return 1; }
  QAccessibleInterface* child(int index) const override {
    return index == 0 ? QAccessible::queryAccessibleInterface(list()->view()) : nullptr;
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    return child != nullptr && child->object() == list()->view() ? 0 : -1;
  }
  QStringList actionNames() const override { return {showMenuAction(), pressAction()}; }
  void doAction(const QString& action) override {
    if (action == showMenuAction() || action == pressAction()) list()->showPopup();
  }
  QStringList keyBindingsForAction(const QString&) const override { return {}; }

 private:
  QComboBox* list() const { return static_cast<QComboBox*>(widget()); }
};

constexpr char kNamedListProperty[] = "quillet.namedList";

// Only the lists named here (never the file dialog's or an editable one).
QAccessibleInterface* ListFactory(const QString&, QObject* object) {
  auto* list = qobject_cast<QComboBox*>(object);
  if (list == nullptr || list->isEditable() || !list->property(kNamedListProperty).toBool())
    return nullptr;
  return new NamedListAccessible(list);
}

}  // namespace

// A list whose interface was made before the factory was there gets a new one.
void UseNamedList(QComboBox* list) {
  static const bool installed = [] {
    QAccessible::installFactory(&ListFactory);
    return true;
  }();
  (void)installed;
  list->setProperty(kNamedListProperty, true);
  QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(list);
  if (iface != nullptr && dynamic_cast<NamedListAccessible*>(iface) == nullptr) {
    QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(iface));
  }
}

namespace {

// The focus mark shows from the start, not only after the first Tab: the
// toolkit shows it only once the keyboard moved the focus, and takes that
// back when the window is activated.
class FocusShown final : public QObject {
 public:
  explicit FocusShown(QDialog& dialog) : QObject(&dialog), dialog_(dialog) {
    dialog.installEventFilter(this);
    dialog.setAttribute(Qt::WA_KeyboardFocusChange);
  }
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == &dialog_ &&
        (event->type() == QEvent::WindowActivate || event->type() == QEvent::Show)) {
      QTimer::singleShot(0, this, [this] {
        dialog_.setAttribute(Qt::WA_KeyboardFocusChange);
        if (QWidget* f = dialog_.focusWidget()) f->update();
      });
    }
    return false;
  }

 private:
  QDialog& dialog_;
};

void ShowFocusFromTheStart(QDialog& dialog) { new FocusShown(dialog); }

struct Field {
  shell::DialogFieldName field;  // its object name and accessible name ("" = the label's text)
  const char* label;             // the text of its label ("" = none: the name alone)
};

// A label's text as a name: no mnemonic mark, no closing colon.
QString AsName(QString text) {
  text.remove(QLatin1Char('&'));
  if (text.endsWith(QLatin1Char(':'))) text.chop(1);
  return text.trimmed();
}

template <std::size_t N>
void NameFields(QDialog& dialog, const Field (&fields)[N]) {
  ShowFocusFromTheStart(dialog);
  const QList<QLabel*> labels = dialog.findChildren<QLabel*>();
  for (const Field& f : fields) {
    QWidget* field = dialog.findChild<QWidget*>(ObjectName(f.field));
    if (field == nullptr) continue;
    QString name = AccessibleName(f.field);
    for (QLabel* label : labels) {
      if (*f.label == '\0' || label->text() != QString::fromUtf8(f.label)) continue;
      label->setBuddy(field);
      if (name.isEmpty()) name = AsName(label->text());
      break;
    }
    if (auto* list = qobject_cast<QComboBox*>(field)) UseNamedList(list);
    field->setAccessibleName(name);
  }
}

}  // namespace

void NameSetTimeFields(QDialog& dialog) {
  using namespace shell::field;
  static constexpr Field kFields[] = {
      {kYear, "Year"}, {kMonth, "Month"},   {kDay, "Day"},
      {kHour, "Hour"}, {kMinute, "Minute"}, {kSecond, "Second"},
  };  // the Julian date is named with its number as it changes
  NameFields(dialog, kFields);
}

// What each number field accepts, read beside "(invalid)".
void DescribeSelectLocationFields(QDialog& dialog) {
  using location::DialogField;
  const std::pair<shell::DialogFieldName, DialogField> fields[] = {
      {shell::field::kLatitude, DialogField::Latitude},
      {shell::field::kLongitude, DialogField::Longitude},
      {shell::field::kDeclination, DialogField::Declination},
      {shell::field::kHeight, DialogField::Height}};
  for (const auto& [id, field] : fields) {
    if (QWidget* w = dialog.findChild<QWidget*>(ObjectName(id)))
      w->setAccessibleDescription(QString::fromStdString(location::FieldHint(field)));
  }
}

void NameSelectLocationFields(QDialog& dialog) {
  using namespace shell::field;
  static constexpr Field kFields[] = {
      {kCityList, ""},
      {kPlaceName, "Name of the place:"},
      {kLatitude, "Latitude:"},
      {kLatitudeSide, ""},
      {kLongitude, "Longitude:"},
      {kLongitudeSide, ""},
      {kDeclination, "Magnetic declination:"},
      {kDeclinationSide, ""},
      {kHeight, "Observer\u2019s Height:"},
      {kZoneList, "Time zone:"},
  };
  NameFields(dialog, kFields);
  DescribeSelectLocationFields(dialog);
}

void NameExportCalendarFields(QDialog& dialog) {
  static constexpr Field kFields[] = {
      {shell::field::kCalendarReminder, shell::kCalendarReminder.data()},
  };  // the year is named where it is made
  NameFields(dialog, kFields);
}

}  // namespace ui
