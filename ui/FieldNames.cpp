#include "ui/FieldNames.h"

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
      case QAccessible::Value:
        return list()->currentText();
      default:
        return QAccessibleWidget::text(t);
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
  if (list == nullptr || list->isEditable() || !list->property(kNamedListProperty).toBool()) return nullptr;
  return new NamedListAccessible(list);
}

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
    if (watched == &dialog_ && (event->type() == QEvent::WindowActivate || event->type() == QEvent::Show)) {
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
  const char* id;       // the field's object name
  const char* label;    // the text of its label ("" = none: `name` alone)
  const char* name;     // its accessible name ("" = the label's text)
  const char* description = "";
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
    QWidget* field = dialog.findChild<QWidget*>(QString::fromLatin1(f.id));
    if (field == nullptr) continue;
    QString name = QString::fromUtf8(f.name);
    for (QLabel* label : labels) {
      if (*f.label == '\0' || label->text() != QString::fromUtf8(f.label)) continue;
      label->setBuddy(field);
      if (name.isEmpty()) name = AsName(label->text());
      break;
    }
    if (auto* list = qobject_cast<QComboBox*>(field)) UseNamedList(list);
    field->setAccessibleName(name);
    if (*f.description != '\0') field->setAccessibleDescription(QString::fromUtf8(f.description));
  }
}

}  // namespace

void NameSetTimeFields(QDialog& dialog) {
  static constexpr Field kFields[] = {
      {"6001", "Year", ""},     {"6003", "Month", ""},   {"6004", "Day", ""},
      {"6005", "Hour", ""},     {"6006", "Minute", ""},  {"6007", "Second", ""},
  };  // the Julian date (6016) is named with its number as it changes
  NameFields(dialog, kFields);
}

// What each number field accepts, read beside "(invalid)".
void DescribeSelectLocationFields(QDialog& dialog) {
  using location::DialogField;
  const std::pair<const char*, DialogField> fields[] = {
      {"1010", DialogField::Latitude}, {"1011", DialogField::Longitude},
      {"1018", DialogField::Declination}, {"1020", DialogField::Height}};
  for (const auto& [id, field] : fields) {
    if (QWidget* w = dialog.findChild<QWidget*>(QString::fromLatin1(id)))
      w->setAccessibleDescription(QString::fromStdString(location::FieldHint(field)));
  }
}

void NameSelectLocationFields(QDialog& dialog) {
  static constexpr Field kFields[] = {
      {"1009", "", "City"},
      {"1021", "Name of the place:", ""},
      {"1010", "Latitude:", ""},
      {"1012", "", "Latitude north or south"},
      {"1011", "Longitude:", ""},
      {"1013", "", "Longitude east or west"},
      {"1018", "Magnetic declination:", ""},
      {"1019", "", "Magnetic declination east or west"},
      {"1020", "Observer\u2019s Height:", ""},
      {"1014", "Time zone:", ""},
  };
  NameFields(dialog, kFields);
  DescribeSelectLocationFields(dialog);
}

}  // namespace ui
