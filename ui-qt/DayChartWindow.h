#pragma once
// "Day Chart": a window of its own (not modal, resizable, its frame kept in
// the settings) drawing the day's chart (shell::DayChartView) at its size
// through the Qt canvas (DrawingPainter.h), in the screen's device pixels
// and in High Contrast Colours when chosen. Left and Right step a day, Home
// returns to the main window's day; Copy (Ctrl+C) puts the picture on the
// clipboard, Copy Text (Ctrl+Shift+C) the day's events, Save... (Ctrl+S)
// writes a PNG (QImage) or an SVG (drawing/SvgWriter.h). To assistive
// technology the picture is a list named by the chart's title, one item an
// event of the day, described by them all.

#include <QPushButton>
#include <QWidget>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/SettingsStore.h"
#include "shell/DayChartView.h"

namespace ui {

// The chart itself, focusable: its keys.
class DayChartPicture final : public QWidget {
  Q_OBJECT
 public:
  explicit DayChartPicture(QWidget* parent);
  void SetView(const shell::DayChartView* view, bool highContrast);
  // The picture as last drawn: the widget's size in device pixels.
  const drawing::Drawing& drawing() const { return drawing_; }
  // The picture at the widget's size, as Copy and Save take it.
  QImage Image() const;
  // The day's events, one a line of the text alternative: the picture's
  // items for assistive technology (a list named by the chart's title).
  const std::vector<std::string>& events() const { return events_; }
  const shell::DayChartView* view() const { return view_; }

 signals:
  void keyPressed(shell::ChartKey key);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void Redraw();
  const shell::DayChartView* view_ = nullptr;
  bool highContrast_ = false;
  drawing::Drawing drawing_;
  std::vector<std::string> events_;
};

class DayChartWindow final : public QWidget {
  Q_OBJECT
 public:
  // `store` (may be null) keeps the window's frame.
  DayChartWindow(QWidget* owner, platform::SettingsStore* store, report::PlaceClock clock,
                 location::ObserverLocation place, double mainJd, bool live, bool highContrast);

  // The main window's place, clock and instant now.
  void Follow(report::PlaceClock clock, location::ObserverLocation place, double mainJd, bool live);
  void SetHighContrast(bool on);

  shell::DayChartView& view() { return *view_; }
  DayChartPicture* picture() { return picture_; }
  QPushButton* button(std::string_view text);  // by its shell:: text, or null

  void Press(shell::ChartKey key);
  void Copy();
  void CopyText();
  // The picture written to `path` as its ending says (.png, .svg); the
  // reason it was not, "" when written.
  std::string WriteFile(const std::string& path);

 signals:
  void closed();

 protected:
  void closeEvent(QCloseEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  void Shown();  // the picture, the names and the buttons after a change
  void Save();

  platform::SettingsStore* store_;
  std::unique_ptr<shell::DayChartView> view_;
  bool highContrast_;
  DayChartPicture* picture_;
  QPushButton* home_;
  std::optional<shell::WindowFrame> kept_;
};

}  // namespace ui
