// The report as drawn: the GDI canvas against the recording canvas, the layout's
// blanks and the picture at 96 and 192 DPI, and a DPI change.

#include "tests/ui-win32/Win32WindowFixture.h"

namespace {

// A canvas that hands every call to a GDI canvas and records it, with the
// GDI canvas's metrics and extents.
class TeeCanvas final : public platform::Canvas {
 public:
  explicit TeeCanvas(platform::GdiCanvas& gdi) : gdi_(gdi) {
    const platform::FontMetrics fm = gdi.GetFontMetrics();
    log_ = std::make_unique<platform::RecordingCanvas>(fm.maxCharWidth, fm.height + fm.externalLeading);
  }
  void SetTextColor(platform::Rgb c) override { gdi_.SetTextColor(c), log_->SetTextColor(c); }
  void TextOut(int x, int y, std::string_view t) override {
    gdi_.TextOut(x, y, t), log_->TextOut(x, y, t);
  }
  platform::TextExtent GetTextExtent(std::string_view t) override { return gdi_.GetTextExtent(t); }
  void FillRect(int x, int y, int w, int h) override {
    gdi_.FillRect(x, y, w, h), log_->FillRect(x, y, w, h);
  }
  void CopyBitmap(const platform::Bitmap& b, int sx, int sy, int w, int h, int dx, int dy) override {
    gdi_.CopyBitmap(b, sx, sy, w, h, dx, dy);
    log_->CopyBitmap(b, sx, sy, w, h, dx, dy);
  }
  platform::FontMetrics GetFontMetrics() override { return gdi_.GetFontMetrics(); }
  void SetClip(int x, int y, int w, int h) override {
    gdi_.SetClip(x, y, w, h), log_->SetClip(x, y, w, h);
  }
  void ClearClip() override { gdi_.ClearClip(), log_->ClearClip(); }
  void TextOverlay(int x, int y, std::string_view t) override {
    gdi_.TextOverlay(x, y, t), log_->TextOverlay(x, y, t);
  }
  const platform::RecordingCanvas& log() const { return *log_; }

 private:
  platform::GdiCanvas& gdi_;
  std::unique_ptr<platform::RecordingCanvas> log_;
};

TEST(GdiCanvas, MakesTheCallsOfTheRecordingCanvasAndShowsThem) {
  HFONT font = CreateFontW(-13, 0, 0, 0, FW_BOLD, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, L"Tahoma");
  ASSERT_NE(font, nullptr);
  platform::GdiCanvas gdi(600, 600, font);
  ASSERT_TRUE(gdi.valid());
  const platform::FontMetrics fm = gdi.GetFontMetrics();
  EXPECT_GT(fm.height, 0);
  EXPECT_GT(fm.maxCharWidth, 0);
  // The same two passes (a full one, then a tick) on both canvases.
  auto run = [](platform::Canvas& canvas) {
    static platform::FakeClock clock{kInstant, 120};
    platform::FakeZone zone;
    platform::RecordingAlerts alerts;
    report::ReportEngine engine(report::ReportServices{clock, zone, alerts, nullptr});
    report::InitialiseEngine(engine);
    engine.moonPhoto = &resources::MoonPhotograph();
    engine.badge = &resources::BadgeBitmap();
    report::PaintMainWindow(engine, canvas, true, true);
    report::PaintMainWindow(engine, canvas, false, true);
  };
  TeeCanvas tee(gdi);
  platform::RecordingCanvas recording(fm.maxCharWidth, fm.height + fm.externalLeading);
  run(tee);
  run(recording);

  const auto& a = tee.log().calls();
  const auto& b = recording.calls();
  ASSERT_GT(a.size(), 60u);
  // Extents differ (real glyphs against fixed advances), so erased widths
  // and the lines that reach the picture may differ; everything else agrees.
  using Kind = platform::RecordingCanvas::Kind;
  std::vector<const platform::RecordingCanvas::Call*> texts[2];
  for (const auto* calls : {&a, &b})
    for (const auto& c : *calls)
      if (c.kind == Kind::TextOut) texts[calls == &a ? 0 : 1].push_back(&c);
  ASSERT_EQ(texts[0].size(), texts[1].size());
  for (std::size_t i = 0; i < texts[0].size(); ++i) {
    EXPECT_EQ(texts[0][i]->text, texts[1][i]->text);
    EXPECT_EQ(texts[0][i]->x, texts[1][i]->x);
    EXPECT_EQ(texts[0][i]->y, texts[1][i]->y);
    EXPECT_EQ(texts[0][i]->colour, texts[1][i]->colour);
  }

  // What the calls drew: each text's cell has lit pixels; the picture's
  // square holds the shaded photograph, pixel for pixel at scale 1.
  for (const platform::RecordingCanvas::Visible& v : tee.log().visible()) {
    const platform::TextExtent e = gdi.GetTextExtent(v.text);
    bool lit = false;
    for (int y = v.y; y < v.y + e.height && !lit; ++y)
      for (int x = v.x; x < v.x + e.width && !lit; ++x) lit = gdi.PixelAt(x, y) != 0;
    EXPECT_TRUE(lit || v.text.find_first_not_of(' ') == std::string::npos) << v.text;
  }
  for (const auto& c : a) {
    if (c.kind != Kind::CopyBitmap || c.width != 58) continue;
    bool someLit = false;
    for (int y = 0; y < 58; ++y)
      for (int x = 0; x < 58; ++x) someLit |= gdi.PixelAt(c.x + x, c.y + y) != 0;
    EXPECT_TRUE(someLit);
  }
  DeleteObject(font);
}

TEST(GdiCanvas, DrawsTheSameLayoutAtTwiceTheResolution) {
  HFONT font = CreateFontW(-13, 0, 0, 0, FW_BOLD, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, L"Tahoma");
  platform::GdiCanvas one(200, 100, font, 1.0);
  platform::GdiCanvas two(200, 100, font, 2.0);
  EXPECT_EQ(two.deviceWidth(), 400);
  EXPECT_EQ(two.deviceHeight(), 200);
  // The layout's metrics do not change with the scale.
  EXPECT_EQ(one.GetFontMetrics().maxCharWidth, two.GetFontMetrics().maxCharWidth);
  EXPECT_EQ(one.GetFontMetrics().height, two.GetFontMetrics().height);
  const platform::Bitmap& badge = resources::BadgeBitmap();
  for (platform::GdiCanvas* c : {&one, &two}) {
    c->TextOut(10, 10, "Moon");
    c->CopyBitmap(badge, 0, 0, badge.width, badge.height, 100, 50);
  }
  // The badge lands at twice the position, covering twice the pixels.
  EXPECT_EQ(one.PixelAt(100 + 9, 50 + 8), badge.At(9, 8));
  int lit1 = 0, lit2 = 0;
  for (int y = 0; y < 100; ++y)
    for (int x = 0; x < 100; ++x) lit1 += one.PixelAt(x, y) != 0;
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 200; ++x) lit2 += two.PixelAt(x, y) != 0;
  EXPECT_GT(lit1, 20);
  EXPECT_GT(lit2, 3 * lit1);  // about four times the pixels: drawn at the finer grid
  EXPECT_EQ(two.PixelAt(5, 5), 0u);
  EXPECT_NE(two.PixelAt(2 * 100 + 2 * 9, 2 * 50 + 2 * 8), 0u);
  DeleteObject(font);
}

// Every label keeps at least a blank's width before its value, and every
// value a blank inside the right edge, at 96 and 192 DPI: live mode (local
// texts) and simulated mode (universal texts with "UTC"), with the longest
// month names on the phase rows (September) and the seasons' rows.
TEST(Win32Window, LabelsValuesAndTheRightEdgeKeepABlankApart) {
  const FakeWorkArea large;
  Shell s("blanks");
  win32ui::MainWindow& w = s.Start();
  auto check = [&](const char* what) {
    SCOPED_TRACE(what);
    platform::GdiCanvas& canvas = *w.canvas();
    const int blank = canvas.GetTextExtent(" ").width;
    ASSERT_GT(blank, 1);
    const int room = blank - report::kBlankSlack;  // a blank, less a pixel of the glyphs' bearings
    const int width = w.reportWidth();
    EXPECT_EQ(canvas.deviceWidth(), width * w.dpi() / 96);
    report::ReportEngine& e = w.engine();
    int values = 0;
    for (int row = 1; row <= report::kReportRows; ++row) {
      const std::string_view label = report::StringTableEntry(report::text::kFirstLabel + row - 1);
      const report::CachedLine& first = e.column1.rows[static_cast<std::size_t>(row)];
      const report::CachedLine& second = e.column2.rows[static_cast<std::size_t>(row)];
      if (!label.empty() && !first.text.empty()) {
        ++values;
        EXPECT_GE(first.x, report::kLabelX + canvas.GetTextExtent(label).width + room)
            << "row " << row << ": " << label << first.text;
      }
      for (const report::CachedLine* line : {&first, &second})
        if (!line->text.empty()) {
          EXPECT_LE(line->x + line->extent.width + room, width) << "row " << row << ": " << line->text;
        }
      if (!first.text.empty() && !second.text.empty()) {
        EXPECT_GE(second.x, first.x + first.extent.width + room) << "row " << row;
      }
    }
    EXPECT_GE(values, 20);
    const std::string equinox = e.column2.rows[27].text;
    EXPECT_NE(equinox.find("September"), std::string::npos) << equinox;
  };
  check("live, 96 DPI");
  // Simulated mode in September (the longest month name on the phase rows).
  win32ui::SetDialogHook([](HWND__* dialog, int id) {
    if (id != IDD_SET_TIME) return;
    SetDlgItemTextW(dialog, IDC_YEAR, L"2028");
    SendDlgItemMessageW(dialog, IDC_MONTH, CB_SETCURSEL, 8, 0);
    SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDC_MONTH, CBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDC_MONTH)));
    SetDlgItemTextW(dialog, IDC_DAY, L"28");
    SetDlgItemTextW(dialog, IDC_HOUR, L"23");
    SetDlgItemTextW(dialog, IDC_MINUTE, L"58");
    SetDlgItemTextW(dialog, IDC_SECOND, L"0");
    PostMessageW(dialog, WM_COMMAND, IDOK, 0);
  });
  s.Send(IDM_SET_TIME);
  win32ui::SetDialogHook(nullptr);
  ASSERT_FALSE(w.engine().display.running);
  EXPECT_NE(w.engine().column1.rows[27].text.find("UTC"), std::string::npos);
  check("simulated, 96 DPI");
  RECT suggested{0, 0, 2 * w.canvas()->deviceWidth(), 1000};
  SendMessageW(s.hwnd(), WM_DPICHANGED, MAKEWPARAM(192, 192), reinterpret_cast<LPARAM>(&suggested));
  Pump();
  ASSERT_EQ(w.dpi(), 192);
  check("simulated, 192 DPI");
  s.Send(IDM_RUN);
  check("live, 192 DPI");
}

// The picture's square has the window's background wherever the disc is
// not (no line of the photograph's sky along its top and bottom edges), as
// drawn at 96 and at 192 DPI.
TEST(Win32Window, ThePictureSquareOffTheDiscIsTheWindowsBlack) {
  const FakeWorkArea large;  // the report whole at 192 DPI
  Shell s("picture-edges");
  s.clock.Set(1695816000);  // 2023-09-27 12:00 UT, two days before the full moon
  win32ui::MainWindow& w = s.Start();
  auto check = [&](const char* what) {
    SCOPED_TRACE(what);
    platform::GdiCanvas& canvas = *w.canvas();
    const int k = w.dpi() / 96;
    const int left = w.engine().layout.pictureX * k, top = 10 * k, side = 58 * k;
    const std::uint32_t background = canvas.PixelAt(left - 1, top - 1);  // beside the square
    EXPECT_EQ(background, 0u);
    // The disc: radius 27 about (30, 28.5) of the square.
    const double cx = 30.0 * k, cy = 28.5 * k, outside = 28.0 * k;
    int off = 0, disc = 0;
    for (int y = 0; y < side; ++y)
      for (int x = 0; x < side; ++x) {
        const double dx = x + 0.5 - cx, dy = y + 0.5 - cy;
        const std::uint32_t pixel = canvas.PixelAt(left + x, top + y);
        if (dx * dx + dy * dy > outside * outside) off += pixel != background;
        else disc += (pixel & 0xff) > 60;
      }
    EXPECT_EQ(off, 0);              // off the disc: the background only
    EXPECT_GT(disc, 1500 * k * k);  // the lit part of the disc is there
  };
  check("96 DPI");
  RECT suggested{0, 0, 2 * w.canvas()->deviceWidth(), 1000};
  SendMessageW(s.hwnd(), WM_DPICHANGED, MAKEWPARAM(192, 192), reinterpret_cast<LPARAM>(&suggested));
  Pump();
  ASSERT_EQ(w.dpi(), 192);
  check("192 DPI");
}

// Rows 1 and 2 with the place's own clock named, at the widest dates of
// the faults seen (UTC-3:30 on 30 September 2026 at 23:59:59 UT, UTC+5:45
// and UTC+10 at the end of 30 September and 24 December), and Set Time to
// 30 December 10000, at 96 and 192 DPI: drawn with the window's font, rows
// 1 and 2 end a blank before the picture (none of its disc left of where
// the layout puts it), every row a blank before the right edge.
TEST(Win32Window, RowsBesideThePictureAndTheYear10000FitTheDrawnWindow) {
  const FakeWorkArea large;
  Shell s("picture");
  win32ui::MainWindow& w = s.Start();
  s.Send(shell::command::kPlaceClock);
  struct Case {
    long long unixSeconds;
    double setTimeJd;  // 0: live
    double zoneHours;  // west positive
    const char* label;
  };
  const Case cases[] = {
      {1790812799, 0, 3.5, "UTC-3:30"},
      {1790792099, 0, -5.75, "UTC+5:45"},
      {1798120799, 0, -10, "UTC+10"},
      {1798120799, astro::CalendarToJulian(10000, 11, 30, 12, 0, 0), -10, "UTC+10"},
  };
  report::PlaceClock clock = report::FixedClock(0);  // the engine's place clock while the test runs
  for (const int dpi : {96, 192}) {
    if (dpi != w.dpi()) {
      RECT suggested{0, 0, 2 * w.canvas()->deviceWidth(), 1000};
      SendMessageW(s.hwnd(), WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&suggested));
      Pump();
    }
    ASSERT_EQ(w.dpi(), dpi);
    platform::GdiCanvas& canvas = *w.canvas();
    const int blank = canvas.GetTextExtent(" ").width;
    const report::ReportLayout& layout = w.engine().layout;
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << c.label << " at " << dpi << " DPI");
      clock = report::FixedClock(c.zoneHours);
      w.engine().placeClock = &clock;
      s.clock.Set(c.unixSeconds);
      if (c.setTimeJd != 0) {
        report::CommandSetTime(w.engine().display, c.setTimeJd);
      } else {
        report::CommandRun(w.engine().display);
      }
      w.engine().display.locationChanged = true;  // every row drawn anew
      w.Tick();
      EXPECT_NE(w.engine().column1.rows[2].text.find(c.label), std::string::npos)
          << w.engine().column1.rows[2].text;
      for (int row = 1; row <= report::kReportRows; ++row)
        for (const report::LineCache* cache : {&w.engine().column1, &w.engine().column2}) {
          const report::CachedLine& line = cache->rows[static_cast<std::size_t>(row)];
          if (line.text.empty()) continue;
          const int end = line.x + line.extent.width;
          EXPECT_LE(end + blank - report::kBlankSlack, w.reportWidth()) << line.text;
          if (row <= 2) {
            EXPECT_LE(end + blank, layout.pictureX) << line.text;
          }
        }
      if (c.setTimeJd != 0) {
        EXPECT_NE(w.engine().column2.rows[27].text.find("September 10000"), std::string::npos);
        EXPECT_NE(w.engine().column2.rows[28].text.find("December 10000"), std::string::npos);
      }
      // The disc in the square where the layout put it.
      const int scale = dpi / 96;
      int disc = 0;
      for (int y = 12 * scale; y < 66 * scale; ++y)
        for (int x = layout.pictureX * scale; x < (layout.pictureX + 58) * scale; ++x)
          disc += canvas.PixelAt(x, y) != 0;
      EXPECT_GT(disc, 1000 * scale * scale);
    }
  }
  w.engine().placeClock = nullptr;
}

TEST(Win32Window, ADpiChangeLaysTheWindowOutAtTheNewResolution) {
  const FakeWorkArea large({0, 0, 1600, 1100});  // room for the window at 192 DPI, but not at (40, 50)
  Shell s("dpi");
  win32ui::MainWindow& w = s.Start();
  const platform::FontMetrics before = w.canvas()->GetFontMetrics();
  const int width96 = w.canvas()->deviceWidth();
  RECT suggested{40, 50, 40 + 2 * width96, 50 + 1000};
  SendMessageW(s.hwnd(), WM_DPICHANGED, MAKEWPARAM(192, 192), reinterpret_cast<LPARAM>(&suggested));
  Pump();
  EXPECT_EQ(w.dpi(), 192);
  // The same grid in layout units, twice the pixels, at the suggested place.
  const platform::FontMetrics after = w.canvas()->GetFontMetrics();
  EXPECT_EQ(after.maxCharWidth, before.maxCharWidth);
  EXPECT_EQ(after.height + after.externalLeading, before.height + before.externalLeading);
  // Twice the pixels of the width measured at this resolution (the grid's,
  // or wider by the room the widest season row needs in this hinting).
  EXPECT_EQ(w.canvas()->deviceWidth(), 2 * w.reportWidth());
  EXPECT_GE(w.reportWidth(), 38 * after.maxCharWidth);
  EXPECT_GE(w.canvas()->deviceWidth(), 2 * 38 * before.maxCharWidth);
  EXPECT_LE(width96, 40 * before.maxCharWidth);  // a digit more for five-digit years
  RECT client{}, frame{};
  GetClientRect(s.hwnd(), &client);
  GetWindowRect(s.hwnd(), &frame);
  EXPECT_EQ(client.right, w.canvas()->deviceWidth());
  EXPECT_EQ(client.bottom, w.canvas()->deviceHeight());
  // At the suggested place, unless that leaves the window partly off the
  // work area: then moved wholly into it.
  const platform::WindowPosition expected =
      platform::PlaceInside({40, 50}, frame.right - frame.left, frame.bottom - frame.top, large.area);
  EXPECT_EQ(frame.left, expected.x);
  EXPECT_EQ(frame.top, expected.y);
  // Repainted in full: the first label's letters are there at the new scale.
  bool lit = false;
  for (int y = 0; y < 2 * (after.height + after.externalLeading) && !lit; ++y)
    for (int x = 0; x < 2 * 10 * after.maxCharWidth && !lit; ++x) lit = w.canvas()->PixelAt(x, y) != 0;
  EXPECT_TRUE(lit);
}

}  // namespace
