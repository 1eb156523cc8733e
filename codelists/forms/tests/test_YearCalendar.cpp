// The yearly calendar window over a period of 2026: editing through the
// "Úprava" switch and the leave dialog, what is written to MZ_RKAL.DTA, the
// read-only form, the automatic editing setting kept per user, the date
// search, the copy of marked cells and the print through its template into
// a PDF file.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QAbstractItemView>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "codelists/forms/CodeListTableForms.h"
#include "codelists/forms/WKalF.h"
#include "codelists/forms/tests/code_list_test.h"
#include "mainwindow/frames/ListFrames.h"
#include "params/company/TParam.h"
#include "base/start/TParamSpust_obj.h"
#include "printtemplates/KovraSes.h"
#include "printtemplates/tests/print_job_pages.h"
#include "records/calendar/RocKal.h"
#include "reportengine/canvas/PravelCanvas.h"
#include "reportengine/output/PdfExport.h"
#include "reportengine/output/SestVystup.h"
#include "tableview/engine/GridEditCycle.h"
#include "tableview/engine/TableFormOpeners.h"
#include "tableview/forms/WLForm.h"
#include "ui/app/form_print.h"
#include "ui/grid/KovraGrid.h"
#include "testsupport/reports/ReportPages.h"

namespace cl = pel::codelists;
namespace rec = pel::records;
namespace tv = pel::tableview;
namespace fs = std::filesystem;

namespace {

std::vector<std::uint8_t> Slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string Text(QWidget* w) {
  if (auto* label = qobject_cast<QLabel*>(w)) return label->text().toStdString();
  if (auto* edit = qobject_cast<QLineEdit*>(w)) return edit->text().toStdString();
  return {};
}

// The calendar's grid and in-cell choice as the user meets them.
ui::TKovraGrid& GridOf(cl::TKalend& form) {
  auto* grid = form.findChild<ui::TKovraGrid*>("KalendGrid");
  EXPECT_NE(grid, nullptr);
  return *grid;
}
QComboBox& ChoiceOf(cl::TKalend& form) { return *form.findChild<QComboBox*>("CBVyber"); }
QPoint YearCalendarAt(ui::TKovraGrid& g, int col, int row) {
  return g.CellRect(col, row).center() - g.viewport()->geometry().topLeft();
}
void ClickCell(ui::TKovraGrid& g, int col, int row) {
  QTest::mouseClick(g.viewport(), Qt::LeftButton, Qt::NoModifier, YearCalendarAt(g, col, row));
}
// The press that a double-click starts with, then the double-click.
void DoubleClickCell(ui::TKovraGrid& g, int col, int row) {
  ClickCell(g, col, row);
  QTest::mouseDClick(g.viewport(), Qt::LeftButton, Qt::NoModifier, YearCalendarAt(g, col, row));
}
// Picks an item in the open choice's list by keys and keeps it with Enter.
void PickInChoice(QComboBox& box, int item) {
  for (int i = box.currentIndex(); i < item; ++i) QTest::keyClick(box.view(), Qt::Key_Down);
  QTest::keyClick(box.view(), Qt::Key_Return);
  QTest::keyClick(&box, Qt::Key_Return);
}

struct YearCalendar : cl::testing::CodeListTest {
  YearCalendar() {
    auto& sp = fixture.company().params();
    fs::create_directories(sp.GetPeriodDataDir(0));
    fs::create_directories(sp.GetGlobalWinDir());
    calendar_path = sp.GetPeriodDataDir(0) + "MZ_RKAL.DTA";
    pel::base::CurrentAppContext().LayerOpeners<cl::TCodeListFormOpeners>().year_calendar_leave =
        [this](QWidget*, const tv::TExitDialogRequest& request) {
          ++asked;
          EXPECT_EQ(request.header, "Formulář");
          return answer;
        };
  }
  ~YearCalendar() override {
    pel::base::CurrentAppContext().LayerOpeners<cl::TCodeListFormOpeners>().year_calendar_leave = nullptr;
    tv::ClearTableFormOpeners();
    pel::params::ResetCompanyParams();
  }

  // Opens the form as the dispatcher does and runs `during` while it shows;
  // answers the closer's reopen request.
  bool Open(bool read_only, const std::function<void(cl::TKalend&)>& during) {
    QTimer::singleShot(0, [&] {
      cl::TKalend* form = cl::YearCalendarWindow();
      if (form == nullptr) return;
      // Wide enough for every day of the year, as the user's screen shows it.
      form->resize(1400, 700);
      QApplication::processEvents();
      if (during) during(*form);
      if (form->isVisible()) form->close();
      if (form->isVisible()) form->reject();
    });
    cl::OpenYearCalendar("W49T", read_only, 48);
    return cl::CloseYearCalendar();
  }
  static rec::Type_RocKal_obj Generated() {
    rec::Type_RocKal_obj c(2026);
    c.Generate();
    return c;
  }

  std::string calendar_path;
  int answer = tv::kExitBack;
  int asked = 0;
};

}  // namespace

// The grid paints every day in the colour of its code: working days white,
// weekday holidays RGB(0, 128, 255), free days RGB(255, 51, 51), the dates a
// month lacks in the button face; the current day on yellow in its code's
// font colour.
TEST_F(YearCalendar, EditedDaysShowTheirNewColourAndAreWrittenAfterTheLeaveDialog) {
  answer = tv::kExitSave;
  bool refused_before_editing = false, save_item_enabled = false, choice_closed = false;
  bool no_choice_on_a_missing_date = false;
  std::string month_line;
  const QColor free_day(255, 51, 51), holiday(0, 128, 255);
  Open(false, [&](cl::TKalend& f) {
    f.MAutPustEed->setChecked(false);
    cl::TRocKal& k = f.Frame();
    ui::TKovraGrid& g = GridOf(f);
    QComboBox& choice = ChoiceOf(f);
    if (k.IsEditing()) f.BtUprava->click();  // the setting started it
    EXPECT_EQ(g.LookOfCell(6, 1).background, QColor(Qt::white));
    EXPECT_EQ(g.LookOfCell(1, 5).background, holiday);   // 1 May
    EXPECT_EQ(g.LookOfCell(3, 1).background, free_day);  // a Saturday
    EXPECT_EQ(g.LookOfCell(31, 2).background, f.palette().color(QPalette::Button));
    DoubleClickCell(g, 6, 1);
    refused_before_editing = choice.isHidden() && g.GetCellDayCode(6, 1) == cl::kDayWorking;
    f.BtUprava->click();
    ASSERT_TRUE(k.IsEditing());
    // The in-cell choice: 6 January becomes a free day.
    DoubleClickCell(g, 6, 1);
    ASSERT_TRUE(choice.isVisible());
    EXPECT_EQ(choice.currentText().toStdString(), "Pracovní");
    PickInChoice(choice, 2);
    choice_closed = choice.isHidden() && g.hasFocus();
    EXPECT_EQ(g.GetCellDayCode(6, 1), cl::kDayFree);
    EXPECT_EQ(g.LookOfCell(6, 1).background, QColor(Qt::yellow));
    EXPECT_EQ(g.LookOfCell(6, 1).font, free_day);
    // The side panel: 7 January becomes a holiday.
    ClickCell(g, 7, 1);
    EXPECT_EQ(g.LookOfCell(6, 1).background, free_day);
    k.CBVyber2->setCurrentIndex(1);
    k.BTNast->click();
    EXPECT_EQ(g.GetCellDayCode(7, 1), cl::kDayHoliday);
    EXPECT_EQ(g.LookOfCell(7, 1).font, QColor(Qt::blue));
    month_line = Text(k.LbPracDenMes);
    save_item_enabled = f.MUlozitZmeny->isEnabled();
    // Esc in the choice drops it.
    g.setFocus();
    QTest::keyClick(&g, Qt::Key_Right);
    QTest::keyClick(&g, Qt::Key_Return);
    ASSERT_TRUE(choice.isVisible());
    QTest::keyClick(choice.view(), Qt::Key_Down);
    QTest::keyClick(choice.view(), Qt::Key_Return);
    QTest::keyClick(&choice, Qt::Key_Escape);
    EXPECT_TRUE(choice.isHidden());
    EXPECT_EQ(g.GetCellDayCode(8, 1), cl::kDayWorking);
    // 30 February is no date: no choice opens over it.
    DoubleClickCell(g, 30, 2);
    no_choice_on_a_missing_date = choice.isHidden() && g.GetCellDayCode(30, 2) == cl::kDayNone;
    // Esc in the grid closes the window through the leave dialog.
    QTest::keyClick(&g, Qt::Key_Escape);
  });
  EXPECT_TRUE(refused_before_editing);
  EXPECT_TRUE(choice_closed);
  EXPECT_TRUE(save_item_enabled);
  EXPECT_TRUE(no_choice_on_a_missing_date);
  // January 2026: 22 weekdays, New Year and now 7 January holidays, 6 January free.
  EXPECT_EQ(month_line, "Počet prac. dnů v měsíci            : 19 + 2*");
  EXPECT_EQ(asked, 1);
  rec::Type_RocKal_obj expected = Generated();
  expected.SetDayKind(1, 6, rec::kDayFree);
  expected.SetDayKind(1, 7, rec::kDayWeekdayHoliday);
  const auto record = expected.ToFileRecord();
  EXPECT_EQ(Slurp(calendar_path), std::vector<std::uint8_t>(record.begin(), record.end()));
}

TEST_F(YearCalendar, DroppingChangesWhenEditingIsSwitchedOffReopensOverTheStoredCalendar) {
  answer = tv::kExitDontSave;
  bool still_open = true;
  const bool reopen = Open(false, [&](cl::TKalend& f) {
    cl::TRocKal& k = f.Frame();
    if (!k.IsEditing()) f.BtUprava->click();
    ASSERT_TRUE(k.ChooseDayCode(6, 1, cl::kDayFree));
    f.BtUprava->click();
    still_open = f.isVisible();
  });
  EXPECT_TRUE(reopen);
  EXPECT_FALSE(still_open);
  const auto record = Generated().ToFileRecord();
  EXPECT_EQ(Slurp(calendar_path), std::vector<std::uint8_t>(record.begin(), record.end()));
  // Closing with changes and going back keeps the form open.
  answer = tv::kExitBack;
  int closes_refused = 0;
  (void)Open(false, [&](cl::TKalend& f) {
    cl::TRocKal& k = f.Frame();
    if (!k.IsEditing()) f.BtUprava->click();
    ASSERT_TRUE(k.ChooseDayCode(8, 1, cl::kDayFree));
    f.close();
    closes_refused += f.isVisible() ? 1 : 0;
    answer = tv::kExitDontSave;
  });
  EXPECT_EQ(closes_refused, 1);
  EXPECT_EQ(Slurp(calendar_path), std::vector<std::uint8_t>(record.begin(), record.end()));
}

TEST_F(YearCalendar, AReadOnlyFormNeverEdits) {
  bool switch_enabled = true, editing = true, changed = true;
  Open(true, [&](cl::TKalend& f) {
    switch_enabled = f.BtUprava->isEnabled();
    f.ToggleEditing();
    editing = f.Frame().IsEditing();
    changed = f.Frame().ChooseDayCode(6, 1, cl::kDayFree);
  });
  EXPECT_FALSE(switch_enabled);
  EXPECT_FALSE(editing);
  EXPECT_FALSE(changed);
  EXPECT_EQ(asked, 0);
}

TEST_F(YearCalendar, TheAutomaticEditingSettingIsFoundAgainAtTheNextOpening) {
  std::vector<std::pair<bool, bool>> seen;  // (setting, editing at start)
  for (int opening = 0; opening < 3; ++opening) {
    Open(false, [&](cl::TKalend& f) {
      seen.emplace_back(f.AutoEditing(), f.Frame().IsEditing());
      if (opening == 0) f.MAutPustEed->trigger();
    });
  }
  EXPECT_EQ(seen, (std::vector<std::pair<bool, bool>>{{true, true}, {false, false}, {false, false}}));
}

TEST_F(YearCalendar, SearchingADateOfAnotherYearIsRefused) {
  std::string day_text;
  bool set_enabled = true;
  Open(false, [&](cl::TKalend& f) {
    cl::TRocKal& k = f.Frame();
    k.MEDatum->setText("15.03.2026");
    k.BitBtn1->click();
    day_text = Text(k.LbDen);
    EXPECT_EQ(GridOf(f).Row(), 3);
    EXPECT_EQ(GridOf(f).Col(), 15);
    EXPECT_EQ(Text(k.LbTyden), "Týden : 11");
    host->clear();
    k.MEDatum->setText("31.12.2027");
    k.BitBtn1->click();
    set_enabled = k.BTNast->isEnabled();
  });
  EXPECT_EQ(day_text.rfind("Neděle ( ", 0), 0U) << day_text;
  EXPECT_EQ(Messages(), std::vector<std::string>{"Špatně zadaný rok!!"});
  EXPECT_FALSE(set_enabled);
}

TEST_F(YearCalendar, CopyPutsTheMarkedCellsOnTheClipboard) {
  std::vector<std::string> copied;
  Open(false, [&](cl::TKalend& f) {
    cl::TRocKal& k = f.Frame();
    ui::TKovraGrid& g = GridOf(f);
    const auto marked_rows = [&k] {
      int n = 0;
      for (int row = 0; row < cl::kCalendarRows; ++row) n += k.IsMarked(1, row) ? 1 : 0;
      return n;
    };
    f.CopyMarked();
    copied.push_back(QApplication::clipboard()->text().toStdString());
    ClickCell(g, 1, 2);
    f.Oznacitradek1->trigger();
    EXPECT_EQ(marked_rows(), 1);
    EXPECT_EQ(g.LookOfCell(5, 2).font, QColor(Qt::blue));
    f.CopyMarked();
    copied.push_back(QApplication::clipboard()->text().toStdString());
    // Shift with the arrows flips the row's marks before the move and
    // stretches no selection.
    QTest::keyClick(&g, Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(marked_rows(), 0);
    EXPECT_EQ(g.Row(), 3);
    QTest::keyClick(&g, Qt::Key_Insert, Qt::ShiftModifier);
    EXPECT_TRUE(k.IsMarked(31, 3));
    EXPECT_EQ(g.Row(), 4);
    EXPECT_EQ(g.Selection().Top, g.Selection().Bottom);
    f.MInvertVyb->trigger();
    EXPECT_EQ(marked_rows(), 12);
    EXPECT_FALSE(k.IsMarked(31, 3));
    f.MOznacitVe1->trigger();
    EXPECT_EQ(marked_rows(), 13);
    f.MOznacitVe1->trigger();
    EXPECT_EQ(marked_rows(), 0);
  });
  ASSERT_EQ(copied.size(), 2U);
  EXPECT_EQ(copied[0], "");
  EXPECT_EQ(copied[1].rfind("2.Únor Ne Po Út St Čt Pá So Ne ", 0), 0U) << copied[1];
  EXPECT_EQ(copied[1].substr(copied[1].size() - 2), "\r\n");
}

TEST_F(YearCalendar, ThePrintGoesThroughItsTemplateIntoAPdfFile) {
  pel::reportengine::EnsureGuiApplication();
  std::vector<pel::testsupport::ReportPage> pages;
  std::string pdf;
  std::string template_text;
  Open(false, [&](cl::TKalend& f) {
    auto job = f.PrintJob();
    std::ifstream in(job->TemplatePath(), std::ios::binary);
    template_text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    pages = pel::testsupport::RenderReportPages(*job);
    const pel::reportengine::TSestVystup* output = job->Execute(true);
    ASSERT_NE(output, nullptr);
    pel::reportengine::TPdfExportSettings settings;
    for (std::size_t p = 0; p < pages.size(); ++p) settings.pages.push_back(static_cast<int>(p));
    std::string error;
    ASSERT_TRUE(pel::reportengine::WritePdfExport(*output, settings, pdf, &error)) << error;
  });
  const std::string pdf_path = fixture.company().params().GetGlobalWinDir() + "kalendar.pdf";
  std::ofstream(pdf_path, std::ios::binary) << pdf;
  ASSERT_EQ(Slurp(pdf_path).size(), pdf.size());
  ASSERT_EQ(pdf.rfind("%PDF", 0), 0U);
  std::size_t page_objects = 0;
  for (std::size_t at = pdf.find("/Type/Page"); at != std::string::npos; at = pdf.find("/Type/Page", at + 1))
    page_objects += pdf.compare(at, 11, "/Type/Pages") == 0 ? 0 : 1;
  EXPECT_EQ(page_objects, 1U);
  ASSERT_EQ(pages.size(), 1U);
  for (const char* text : {"Aktualizace ročního kalendáře ( roční kalendář 2026 )", "Měsíc/Den", "12.Prosinec",
                           "1.Leden      Čt Pá So Ne Po Út St"})
    EXPECT_TRUE(pel::testsupport::PageHas(pages[0], text)) << text;
  // The template's page-header cells: a frame around every weekday holiday,
  // and only working days and the empty cells of dates a month lacks
  // printed without emphasis (style 0).
  const rec::Type_RocKal_obj calendar = Generated();
  int frames = 0, plain_days = 0, emphasised_weekends = 0, weekends = 0;
  std::istringstream lines(template_text);
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind("H,8,", 0) == 0) ++frames;
    if (line.rfind("H,1,", 0) != 0) continue;
    std::vector<std::string> fields;
    std::istringstream parts(line);
    for (std::string f; std::getline(parts, f, ',');) fields.push_back(f);
    ASSERT_GT(fields.size(), 14U);
    const bool weekend = fields[14] == "\"So\"" || fields[14] == "\"Ne\"";
    weekends += weekend ? 1 : 0;
    emphasised_weekends += weekend && fields[10] == "1" ? 1 : 0;
    plain_days += fields[10] == "0" ? 1 : 0;
  }
  EXPECT_EQ(frames, calendar.WeekdayHolidaysInYear());
  EXPECT_EQ(plain_days, calendar.WorkingDaysInYear() + 12 * 31 - 365);
  EXPECT_EQ(weekends, 104);
  EXPECT_EQ(emphasised_weekends, weekends);
}

TEST_F(YearCalendar, OpensByFormNumber) {
  cl::RegisterCodeListTableForms();
  const tv::TTableFormOpener* opener = tv::TableFormOpener(48);
  ASSERT_NE(opener, nullptr);
  std::string title;
  QTimer::singleShot(0, [&] {
    if (cl::TKalend* form = cl::YearCalendarWindow()) {
      title = form->Title();
      form->close();
    }
  });
  tv::TTableFormCall call;
  call.form = 48;
  call.table_code = "W49T";
  EXPECT_FALSE((*opener)(call));
  EXPECT_EQ(title, "Aktualizace ročního kalendáře ( roční kalendář 2026 )");
  EXPECT_EQ(cl::YearCalendarWindow(), nullptr);
}

TEST_F(YearCalendar, AShortCalendarFileKeepsTheFormClosedAndTheFileAsItWas) {
  std::ofstream(calendar_path, std::ios::binary) << "26 short";
  const auto before = Slurp(calendar_path);
  bool shown = false;
  QTimer::singleShot(0, [&] {
    shown = cl::YearCalendarWindow() != nullptr;
    if (shown) cl::YearCalendarWindow()->reject();
  });
  cl::OpenYearCalendar("W49T", false, 48);
  EXPECT_FALSE(cl::CloseYearCalendar());
  QApplication::processEvents();
  EXPECT_FALSE(shown);
  ASSERT_EQ(Messages().size(), 1U);
  const std::string tail = "Chyba při načítání dat do formuláře: Aktualizace ročního kalendáře\r- formulář nebude spuštěn";
  EXPECT_EQ(Messages()[0].substr(Messages()[0].size() - tail.size()), tail);
  EXPECT_GT(Messages()[0].size(), tail.size() + 1);  // the file layer's own text first
  EXPECT_EQ(Slurp(calendar_path), before);
}

// The window carries the list screens' frames (the title with the
// "Úprava" switch above, the company and period below) and the full status
// caption; "Tisk Formuláře" prints the window after the print dialog and
// help opens the calendar's topic and the contents.
TEST_F(YearCalendar, TheStandardFramesTheStatusCaptionTheFormPrintAndHelp) {
  const std::string pdf = fixture.company().params().GetGlobalWinDir() + "formular.pdf";
  int asked = 0;
  ui::SetPrintDialogAsk([&](QPrinter& printer, QWidget*) {
    ++asked;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(pdf));
    return true;
  });
  std::vector<int> contexts;
  pel::base::CurrentAppContext().openers.show_help = [&](int context) { contexts.push_back(context); };
  std::string caption, title, firm, period;
  bool switch_on = false;
  Open(false, [&](cl::TKalend& f) {
    caption = f.windowTitle().toStdString();
    title = f.TopFrame->LabelHorni->text().toStdString();
    firm = f.BottomFrame->LNazevZ->text().toStdString();
    period = f.BottomFrame->LObdobi->text().toStdString();
    if (!f.Frame().IsEditing()) f.BtUprava->click();
    switch_on = f.TopFrame->EditMode() && f.Frame().IsEditing();
    f.TiskFormulare->trigger();
    f.Aktuln1->trigger();
    f.Obsah1->trigger();
  });
  pel::base::CurrentAppContext().openers.show_help = nullptr;
  ui::SetPrintDialogAsk({});
  // The fixture's company has no name and plant name; plant 3, January 2026.
  EXPECT_EQ(caption, "(Disk: C Firma: 001) Kovradesk -  - 3 -  Stav : IN 01/2026");
  EXPECT_EQ(title, "Aktualizace ročního kalendáře ( roční kalendář 2026 )");
  EXPECT_FALSE(firm.empty());
  EXPECT_FALSE(period.empty());
  EXPECT_TRUE(switch_on);
  EXPECT_EQ(asked, 1);
  const std::vector<std::uint8_t> bytes = Slurp(pdf);
  ASSERT_GE(bytes.size(), 4u);
  EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 4), "%PDF");
  EXPECT_EQ(contexts, (std::vector<int>{30018, 50000}));
}
