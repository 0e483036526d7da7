#pragma once
// "About Quillet" (dialog 100): the name on a black band, the program icon
// 171 and the version line; any command closes it with 1.

#include <QDialog>

namespace ui {

inline constexpr const char* kVersionLine = "Version 4.13  : :  Build 1444";

class AboutDialog final : public QDialog {
  Q_OBJECT
 public:
  explicit AboutDialog(QWidget* parent = nullptr);
  void reject() override { done(1); }  // Esc and the close box count as a command
};

}  // namespace ui
