#pragma once
// The dialogs' fields named for assistive technology: each after its label
// (the label becomes its buddy), the lists after their purpose, since a
// drop-down list is otherwise named by the row it shows.

class QDialog;

namespace ui {

void NameSetTimeFields(QDialog& dialog);
void NameSelectLocationFields(QDialog& dialog);
void NameExportCalendarFields(QDialog& dialog);

}  // namespace ui
