#pragma once
// The dialogs' fields named for assistive technology: each after its label
// (the label becomes its buddy), the lists after their purpose, since a
// drop-down list is otherwise named by the row it shows.

class QComboBox;
class QDialog;

namespace ui {

void NameSetTimeFields(QDialog& dialog);
// A drop-down list named by its accessible name (its purpose), its row
// shown as its value.
void UseNamedList(QComboBox* list);
void NameSelectLocationFields(QDialog& dialog);
void NameExportCalendarFields(QDialog& dialog);

}  // namespace ui
