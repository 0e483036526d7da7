#pragma once
// The report to assistive technology: the report view is a list whose 31
// items are the rows, each named by its label and valued by its value text
// (the texts "Copy T&ext" gives). Values are not announced as they change;
// a row is read when the focus row moves to it.

class QAccessibleInterface;
class QObject;
class QString;

namespace ui {

// Makes the report view's accessible interface the one Qt hands out
// (once per program; later calls do nothing).
void InstallReportAccessible();

}  // namespace ui
