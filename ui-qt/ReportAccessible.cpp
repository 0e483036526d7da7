#include "ui-qt/ReportAccessible.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPointer>
#include <QWindow>
#include <array>

#include "report/LinePainter.h"
#include "ui-qt/ReportView.h"

namespace ui {
namespace {

QString FromBytes(const std::string& text) { return platform::CanvasText(text); }

// One row: a list item without a widget of its own.
class RowAccessible final : public QAccessibleInterface {
 public:
  RowAccessible(ReportView* view, int row) : view_(view), row_(row) {}

  bool isValid() const override { return !view_.isNull(); }
  QObject* object() const override { return nullptr; }
  QWindow* window() const override { return view_ ? view_->window()->windowHandle() : nullptr; }
  QAccessibleInterface* focusChild() const override { return nullptr; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  QAccessibleInterface* parent() const override {
    return view_ ? QAccessible::queryAccessibleInterface(view_.data()) : nullptr;
  }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }

  // The name and the value of report::AccessibleRow; the value is given as
  // the description too, since some bridges pass no value for a list item
  // and a reader would hear the labels alone.
  QString text(QAccessible::Text t) const override {
    if (!view_) return {};
    const report::AccessibleRowText r = report::AccessibleRow(view_->rowText(row_), row_);
    switch (t) {
      case QAccessible::Name: return FromBytes(r.name);
      case QAccessible::Value:
      case QAccessible::Description: return FromBytes(r.value);
      default: return {};
    }
  }
  void setText(QAccessible::Text, const QString&) override {}

  QRect rect() const override {
    if (!view_) return {};
    const QRect local = view_->rowRect(row_);
    return QRect(view_->mapToGlobal(local.topLeft()), local.size());
  }
  // A blank row is a separator between the groups of rows.
  QAccessible::Role role() const override {
    return view_ && report::AccessibleRow(view_->rowText(row_), row_).separator ? QAccessible::Separator
                                                                                : QAccessible::ListItem;
  }
  QAccessible::State state() const override {
    QAccessible::State s;
    s.focusable = true;
    s.selectable = true;
    s.readOnly = true;
    if (!view_ || !view_->isVisible()) {
      s.invisible = true;
      return s;
    }
    if (view_->focusRow() == row_) {
      s.selected = true;
      s.focused = view_->hasFocus();
    }
    return s;
  }

 private:
  QPointer<ReportView> view_;
  int row_;
};

// The view: a list of the rows, named "Report".
class ViewAccessible final : public QAccessibleWidget {
 public:
  explicit ViewAccessible(ReportView* view) : QAccessibleWidget(view, QAccessible::List) {}
  ~ViewAccessible() override {
    for (QAccessibleInterface* row : rows_) {
      if (row != nullptr) QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(row));
    }
  }

  int childCount() const override { return report::kReportRows; }
  QAccessibleInterface* child(int index) const override {
    if (index < 0 || index >= report::kReportRows) return nullptr;
    auto*& row = rows_[static_cast<std::size_t>(index)];
    if (row == nullptr) {
      row = new RowAccessible(view(), index + 1);
      QAccessible::registerAccessibleInterface(row);
    }
    return row;
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    for (std::size_t i = 0; i < rows_.size(); ++i) {
      if (rows_[i] == child) return static_cast<int>(i);
    }
    return -1;
  }
  QAccessibleInterface* focusChild() const override {
    ReportView* v = view();
    return v->hasFocus() ? child(v->focusRow() - 1) : nullptr;
  }
  QAccessibleInterface* childAt(int x, int y) const override {
    ReportView* v = view();
    const QPoint local = v->mapFromGlobal(QPoint(x, y));
    if (!v->rect().contains(local)) return nullptr;
    return child(v->rowAt(local.y()) - 1);
  }

 private:
  ReportView* view() const { return static_cast<ReportView*>(widget()); }
  mutable std::array<QAccessibleInterface*, report::kReportRows> rows_{};
};

QAccessibleInterface* Factory(const QString&, QObject* object) {
  if (auto* view = qobject_cast<ReportView*>(object)) return new ViewAccessible(view);
  return nullptr;
}

}  // namespace

void InstallReportAccessible() {
  static const bool installed = [] {
    QAccessible::installFactory(&Factory);
    return true;
  }();
  (void)installed;
}

// The focus row's item gets the accessible focus, so a reader reads it.
void ReportView::AnnounceFocusRow() {
  if (!hasFocus()) return;
  QAccessibleInterface* list = QAccessible::queryAccessibleInterface(this);
  if (list == nullptr) return;
  QAccessibleInterface* row = list->child(focusRow_ - 1);
  if (row == nullptr) return;
  QAccessibleEvent event(row, QAccessible::Focus);
  QAccessible::updateAccessibility(&event);
}

}  // namespace ui
