// The insolvency-register check window: the opening warnings, the result
// box (header lines, newest first, the two-month separator once, the line
// styles and the clickable link), the count and issue-date labels with the
// update warning at 72 whole hours, the update from a chosen archive, and
// the result printed and opened as the information-text report.
#include <gtest/gtest.h>
#include "testsupport/main/test_dirs.h"

#include <QAction>
#include <QLabel>
#include <QPrinter>
#include <QPushButton>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <filesystem>
#include <fstream>
#include <memory>
#include <utility>

#include "core/app/program_settings.h"
#include "core/archive/zip_helpers.h"
#include "base/app/AppContext.h"
#include "params/company/TParam.h"
#include "params/company/param_services.h"
#include "records/dfd/DFDFiles.h"
#include "records/dfd/DFDSource.h"
#include "base/start/TParamSpust_obj.h"
#include "services/backup/archive_settings.h"
#include "services/windows/InsolvencyCheckWindow.h"
#include "services/windows/tests/services_ui_app.h"
#include "testsupport/fixtures/period_files_fixture.h"
#include "ui/app/form_print.h"

namespace pel::services {
namespace {
namespace fs = std::filesystem;

core::TDateTime day(int d, int m, int y) { return core::PackedDateToDateTime(core::PackDate(d, m, y)); }
std::string date_text(core::TDateTime t) { return core::FormatShortDate(core::DateTimeToPackedDate(t)); }
// Builds the value of one extract line from tagged fields. The person stands in IX and again at
// the end of the link, so a link can be matched to its person. An empty tx gives an entry without
// a date.
std::string entry(const std::string& tx, const std::string& who) {
  return "TX_" + tx + "_TX IX_" + who + "_IX SX_INS 7/2025_SX TPX_Vyhláška_TPX DX_https://isir.example/" + who + "_DX";
}
// The extracts are Windows-1250 text as the maker ships them.
std::string cp1250(const std::string& utf8) {
  // Converts three accented letters; other characters are cut to their low byte. That is right for
  // ASCII, but a letter such as ě (U+011B) would become 0x1B, so new test text with other accents
  // needs its letters added here.
  std::string out;
  for (QChar c : QString::fromStdString(utf8)) {
    const ushort u = c.unicode();
    out += u == 0x00E1 ? '\xE1' : u == 0x00ED ? '\xED' : u == 0x0161 ? '\x9A' : static_cast<char>(u);
  }
  return out;
}

// A date is a count of days with the time as its fraction, so 0.5 is noon. The expected
// "17.12.2026 12:00:00" in the results comes from this.
const core::TDateTime kNow = day(17, 12, 2026) + 0.5;

class IsirFindFormTest : public test::WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    ResetArchiveSettings();
    // The parameter definitions, so that the company name and period read.
    const std::string dfd = period_.company().root() + "dfd/";
    // The steps build on each other: the definition is written from its source text, the folder is
    // registered, the parameter services are reset, and then the parameter data are written and
    // opened.
    fs::create_directories(dfd);
    std::ifstream in(fs::path(PEL_SOURCE_DIR) / "records/definitions/DFD017.txt", std::ios::binary);
    const std::string source((std::istreambuf_iterator<char>(in)), {});
    records::WriteDfdFile(records::ParseDfdSource(source, "DFD017"), dfd);
    records::InitDfdFiles(dfd, dfd);
    params::ResetParamServices();
    period_.WriteParam();
    std::ofstream(period_.path("MZ_PARAM.LCK"), std::ios::binary);
    auto params = params::TParam::Create(period_.path("MZ_PARAM.DTA"));
    // The company name is set before the object is moved into the shared holder. With the
    // fixture's month 12 it gives the heading "Výpis za firmu STAVBY (období 12/2026)".
    ASSERT_TRUE(params->SetItemByKey("P001", "STAVBY"));
    (void)params::SetCompanyParams(std::move(params));
    // Taken from the parameters, so the tests write where the window looks. File names are
    // appended directly, so the folder has to end with a delimiter.
    folder_ = period_.company().params().GetJusticeDir();
    fs::create_directories(folder_);
  }
  void TearDown() override { params::ResetCompanyParams(); }

  // Packs text as the named entry into an archive protected by the password.
  void zip(const std::string& archive, const std::string& name, const std::string& text, const std::string& password) {
    // The staged file bears the name of the entry, which leaves the archive's own name free. The
    // archive is built under ".tmp" and renamed, so its final name appears once it is complete. A
    // failed ASSERT here ends this helper, not the calling test.
    const std::string staging = period_.company().root() + "staging/";
    fs::create_directories(staging);
    std::ofstream(staging + name, std::ios::binary) << cp1250(text);
    ASSERT_TRUE(core::ZipFiles(archive + ".tmp", staging + name, false, false, true, password));
    fs::rename(archive + ".tmp", archive);
  }
  void write_plain(const std::string& name, const std::string& text) {
    std::ofstream(folder_ + name, std::ios::binary) << cp1250(text);
  }
  // Opens the window on the extracts of the register folder and runs body.
  void open(const std::vector<std::string>& employees, const std::function<void(TFormIsirFind&)>& body) {
    // The check may end without opening the window, and then the expectations in the body would
    // silently not run; the flag turns that into a failure. The clock is fixed after the opening,
    // so the date labels have to be computed again.
    bool shown = false;
    RunIsirCheck("W120T", employees, [&](TFormIsirFind& form) {
      shown = true;
      form.Clock = [] { return kNow; };
      form.ZobrazDatum();
      body(form);
    });
    ASSERT_TRUE(shown) << host_->texts();
  }
  static std::vector<std::string> lines(const TFormIsirFind& form) {
    std::vector<std::string> out;
    for (QTextBlock b = form.Infotext->document()->begin(); b.isValid(); b = b.next())
      out.push_back(b.text().toStdString());
    return out;
  }
  // Gives the format of the first fragment of the first line that starts with the text. A missing
  // line is recorded as a failure and an empty format returned, so the remaining checks still run.
  static QTextCharFormat format_of(const TFormIsirFind& form, const std::string& start) {
    for (QTextBlock b = form.Infotext->document()->begin(); b.isValid(); b = b.next())
      if (b.text().startsWith(QString::fromStdString(start))) return b.begin().fragment().charFormat();
    ADD_FAILURE() << "no line " << start;
    return {};
  }

  testsupport::PeriodFilesFixture period_{{.month = 12}};
  std::string folder_;
};

TEST_F(IsirFindFormTest, OpeningWarnsAboutMissingFilesAndEmployees) {
  bool shown = false;
  RunIsirCheck("W120T", {"1=A"}, [&](TFormIsirFind&) { shown = true; });
  EXPECT_FALSE(shown);
  EXPECT_TRUE(host_->saw("Chyba, neexistuje základní soubor s daty insolvenčního rejstříku.\n\rKontaktujte firmu Kovra."));

  // A base without an update opens with a warning; so does an empty employee list.
  host_->clear();
  write_plain("OldRc.DTA", "1=" + entry("", "A") + "\r\n");
  open({}, [](TFormIsirFind&) {});
  EXPECT_TRUE(host_->saw("chybí aktualizace insolvenčního rejstříku"));
  EXPECT_TRUE(host_->saw("není dostupný seznam zaměstnanců"));

  // A damaged base ends the opening.
  host_->clear();
  // The text is joined from two literals because in "\x04broken" the b would be read as another
  // hex digit. The four bytes begin a ZIP entry header and the rest does not continue it, so the
  // file looks zipped but cannot be unpacked.
  write_plain("OldRc.DTA", std::string("PK\x03\x04", 4) + "broken");
  shown = false;
  RunIsirCheck("W120T", {"1=A"}, [&](TFormIsirFind&) { shown = true; });
  EXPECT_FALSE(shown);
  EXPECT_TRUE(host_->saw("Chyba při načítání dat, pravděpodobně poškozený soubor."));
}

// The ages in days set the expected order: Gama 3, Alfa 100, Dana 300. Cyril, 2001 days back, must
// be missing although the base has him, and Emil is in neither extract, so five employees give a
// count of 3.
TEST_F(IsirFindFormTest, CheckListsNewestFirstWithOneSeparatorAndStyles) {
  // A zipped base and a plain update, as both come from the maker.
  zip(folder_ + "OldRc.DTA", "OldRc.DTA",
      "111=" + entry(date_text(kNow - 100), "Alfa") + "\r\n333=" + entry(date_text(kNow - 2001), "Cyril") +
          "\r\n444=" + entry(date_text(kNow - 300), "Dana") + "\r\n10.12.2026 08:00:00\r\n",
      "TimberQuay4Fox");
  write_plain("NewRc.DTA", "777=" + entry(date_text(kNow - 3), "Gama") + "\r\n15.12.2026 06:00:00\r\n");
  open({"111=ALFA A ( IdZam :1 ) ", "333=CYRIL C ( IdZam :3 ) ", "444=DANA D ( IdZam :4 ) ",
        "555=EMIL E ( IdZam :5 ) ", "777=GAMA G ( IdZam :7 ) "},
       [&](TFormIsirFind& form) {
         QTest::mouseClick(form.BtIsirFindData, Qt::LeftButton);
         const std::vector<std::string> got = lines(form);
         ASSERT_GE(got.size(), 3u);
         EXPECT_EQ(got[0], "Výpis za firmu STAVBY (období 12/2026) ");
         EXPECT_EQ(got[1], "V insolvenčním rejstříku jsou vedeny poslední údaje o těchto zaměstnancích ( počet :3 ):");
         std::vector<std::string> employees;
         int separators = 0;
         // Employee lines are recognised by " rč: ". The separator has to come when one of them
         // has been collected, which puts it between Gama (14.12.2026) and Alfa (8.9.2026), on
         // either side of the two-month mark.
         for (const std::string& l : got) {
           if (l.find(" rč: ") != std::string::npos) employees.push_back(l);
           if (l.find("Údaje starší více než 2 měsíce") != std::string::npos) {
             ++separators;
             EXPECT_EQ(employees.size(), 1u) << "between the recent and the older";
           }
         }
         EXPECT_EQ(separators, 1);
         EXPECT_EQ(employees, (std::vector<std::string>{"GAMA G ( IdZam :7 )  rč: 777", "ALFA A ( IdZam :1 )  rč: 111",
                                                        "DANA D ( IdZam :4 )  rč: 444"}));
         // Counted from the end, so the length of the entries above does not matter. The database
         // date is the update's 15.12. and not the base's 10.12., and its hour is shown without
         // the leading zero.
         EXPECT_EQ(got[got.size() - 2], "Kontrolováno : 17.12.2026 12:00:00");
         EXPECT_EQ(got[got.size() - 3], "Databáze z : 15.12.2026 6:00:00");

         EXPECT_EQ(format_of(form, "Výpis za firmu").fontWeight(), QFont::Bold);
         EXPECT_EQ(format_of(form, "GAMA G").foreground().color(), QColor(0, 128, 255));
         EXPECT_EQ(format_of(form, "*****").foreground().color(), QColor(Qt::blue));
         EXPECT_NE(format_of(form, "Spis : ").fontWeight(), QFont::Bold);
         // The link is an anchor, its text never taken as markup.
         const QTextBlock link = form.Infotext->document()->findBlock(
             form.Infotext->toPlainText().indexOf("Odkaz : https://isir.example/Gama") + 10);
         // "Odkaz : " has 8 characters, so the offset of 10 lands inside the address and the block
         // found is the link's own line. A line is split into fragments where its format changes,
         // so the fragments are searched for the one that carries the anchor.
         bool anchored = false;
         for (auto it = link.begin(); !it.atEnd(); ++it)
           if (it.fragment().charFormat().anchorHref() == "https://isir.example/Gama") anchored = true;
         EXPECT_TRUE(anchored);
         // The controls come back after the check.
         EXPECT_TRUE(form.BtIsirFindData->isEnabled());
         EXPECT_TRUE(form.Vyhledat1->isEnabled());

         // A second check replaces the first.
         form.Vyhledat1->trigger();
         // Equal lines show that the box was emptied before the second result; an appended one
         // would make the list longer.
         EXPECT_EQ(lines(form), got);
       });
}

TEST_F(IsirFindFormTest, NoEmployeeFoundGivesItsHeader) {
  write_plain("OldRc.DTA", "111=" + entry("", "Alfa") + "\r\n");
  write_plain("NewRc.DTA", "222=" + entry("", "Beta") + "\r\n");
  open({"999=NIKDO ( IdZam :9 ) "}, [&](TFormIsirFind& form) {
    // Employee 999 matches neither 111 of the base nor 222 of the update, so the result is the
    // header and an empty line.
    form.BtIsirFindDataClick();
    // Both extracts are single lines: no date, so no date lines either.
    EXPECT_EQ(lines(form), (std::vector<std::string>{"V insolvenčním rejstříku není uveden žádný zaměstnanec firmy.", ""}));
    EXPECT_EQ(format_of(form, "V insolvenčním").fontWeight(), QFont::Bold);
  });
}

TEST_F(IsirFindFormTest, OpenerTakesTheCurrentEmployeesOfTheMasterList) {
  std::ofstream(period_.path("MZ_KMEN.LCK"), std::ios::binary);
  period_.WriteMaster({{.id = 1, .oscis = 1, .name = "NOVÁK JAN", .pracstav = 1},
                       {.id = 2, .oscis = 2, .name = "ODEŠLÝ PETR", .pracstav = 8},
                       {.id = 3, .oscis = 3, .name = "DLOUHÁ EVA", .pracstav = 10}});
  write_plain("OldRc.DTA", "1=" + entry("", "A") + "\r\n01.12.2026 08:00:00\r\n");
  // Filled inside the callback, where the form is at hand, and compared after the call. With no
  // birth number the part before "=" is empty, so the id in the brackets is what tells the
  // employees apart.
  std::vector<std::string> lines;
  BuildIsirEmployeeList("W120T", 0, nullptr, [&](TFormIsirFind& form) { lines = form.EmployeeLines(); });
  // Those who left (work status 8) are not checked; status 10 is. The
  // fixture's records carry no birth number or name fields.
  EXPECT_EQ(lines, (std::vector<std::string>{"=  ( IdZam :1 ) ", "=  ( IdZam :3 ) "}));
  EXPECT_FALSE(host_->saw("není dostupný seznam zaměstnanců")) << host_->texts();
}

TEST_F(IsirFindFormTest, FindSelectsTheNextHitAndWraps) {
  write_plain("OldRc.DTA", "111=" + entry("", "Alfa") + "\r\n222=" + entry("", "Beta") + "\r\n01.12.2026 08:00:00\r\n");
  open({"111=ALFA A ( IdZam :1 ) ", "222=BETA B ( IdZam :2 ) "}, [&](TFormIsirFind& form) {
    // The opening warns about the missing update, so the record is cleared here. That it is still
    // empty after the searches then shows that a hit reports nothing.
    host_->clear();
    form.BtIsirFindDataClick();
    const QString all = form.Infotext->toPlainText();

    const auto selected_at = [&] { return form.Infotext->textCursor().selectionStart(); };
    // Two listed employees give two places with this text. The first call selects the first, the
    // second call moves on to the next, and the third starts again from the top.
    ASSERT_TRUE(form.FindNext("Spis : ", true));
    const int first = selected_at();
    EXPECT_EQ(first, all.indexOf("Spis : "));
    EXPECT_EQ(form.Infotext->textCursor().selectedText(), "Spis : ");
    ASSERT_TRUE(form.FindNext("Spis : ", true));
    EXPECT_EQ(selected_at(), all.indexOf("Spis : ", first + 1));
    ASSERT_TRUE(form.FindNext("Spis : ", true));  // past the last: from the start again
    EXPECT_EQ(selected_at(), first);
    // Letter case counts only when asked to.
    EXPECT_TRUE(form.FindNext("spis : ", false));
    EXPECT_TRUE(host_->entries().empty()) << host_->texts();
    // With letter case counted the text occurs nowhere, so the wrapped search must end with a
    // message instead of going round again.
    EXPECT_FALSE(form.FindNext("spis : ", true));
    EXPECT_TRUE(host_->saw("Text nenalezen."));
    // The menu item asks for the text, the selection offered first.
    host_->queue_text(std::string("BETA B"));
    form.Najit1->trigger();
    EXPECT_EQ(selected_at(), all.indexOf("BETA B"));
  });
}

TEST_F(IsirFindFormTest, LabelsShowCountIssueDateAndTheWarningAt72Hours) {
  // Two lines of one birth number (letter case aside) and one other.
  write_plain("OldRc.DTA", "80a=x\r\n80A=y\r\n81=z\r\n14.12.2026 12:00:00\r\n");
  open({"1=A"}, [&](TFormIsirFind& form) {
    EXPECT_EQ(form.LbPocet->text().toStdString(), "Počet údajů : 3");
    EXPECT_EQ(form.LbBasedate->text().toStdString(), "Vydání databáze : 14.12.2026");
    EXPECT_FALSE(form.LbBasedate->isHidden());
    form.ZobrazitPocetRC1->trigger();
    EXPECT_EQ(form.LbPocet->text().toStdString(), "Počet údajů : 3 RČ:2");
    const core::TDateTime issued = day(14, 12, 2026) + 0.5;
    // The hours are turned into days by dividing by 24, so 72 gives exactly 3.0. The case 71.99
    // tells cutting from rounding: cut to 71 whole hours it stays below the limit, rounded to 72
    // it would warn.
    const struct {
      double hours;
      bool warned;
    } cases[] = {{0, false}, {71, false}, {71.99, false}, {72, true}, {100, true}};
    for (const auto& c : cases) {
      form.Clock = [&] { return issued + c.hours / 24; };
      form.ZobrazDatum();
      // isHidden tells whether the label itself was hidden, while isVisible would also depend on
      // the window being on the screen.
      EXPECT_EQ(!form.LbUpozorneniDate->isHidden(), c.warned) << c.hours << " hours";
      EXPECT_EQ(form.LbPocet->text().toStdString(), "Počet údajů : 3 RČ:2") << "the switch stays on";
    }
  });

  // No issue date: both labels hidden whatever the time.
  write_plain("OldRc.DTA", "81=z");
  open({"1=A"}, [&](TFormIsirFind& form) {
    // This clock is far past the 72 hours, so the warning stays hidden because there is no issue
    // date and not because the data are recent.
    form.Clock = [] { return kNow + 1000; };
    form.ZobrazDatum();
    EXPECT_TRUE(form.LbBasedate->isHidden());
    EXPECT_TRUE(form.LbUpozorneniDate->isHidden());
    EXPECT_EQ(form.LbPocet->text().toStdString(), "Počet údajů : 1");
  });
}

TEST_F(IsirFindFormTest, UpdateFromAChosenArchive) {
  write_plain("OldRc.DTA", "111=" + entry("", "Alfa") + "\r\n01.12.2026 08:00:00\r\n");
  const std::string archive = period_.company().root() + "NewRc.Zip";
  zip(archive, "NewRc.DTA", "222=" + entry("", "Beta") + "\r\n333=x\r\n16.12.2026 10:00:00\r\n", "ZVXPrivetLinden");
  open({"222=BETA B ( IdZam :2 ) "}, [&](TFormIsirFind& form) {
    host_->clear();
    // Cancelled: nothing reloaded, nothing reported.
    form.ChooseFile = [](bool) { return std::string{}; };
    form.Zesouboru1->trigger();
    EXPECT_TRUE(host_->entries().empty()) << host_->texts();
    EXPECT_EQ(form.LbPocet->text().toStdString(), "Počet údajů : 1");
    EXPECT_FALSE(fs::exists(folder_ + "NewRc.DTA"));

    // A file that is no update archive: the warning names it.
    const std::string wrong = period_.company().root() + "none.Zip";
    form.ChooseFile = [&](bool) { return wrong; };
    form.Zesouboru1->trigger();
    EXPECT_TRUE(host_->saw("Chyba při rozbalování souboru : " + wrong));
    EXPECT_FALSE(host_->saw("Aktualizace databaze v pořádku ukončena."));

    host_->clear();
    form.ChooseFile = [&](bool) { return archive; };
    form.Zesouboru1->trigger();
    EXPECT_TRUE(host_->saw("Aktualizace databaze v pořádku ukončena.")) << host_->texts();
    // One entry of the base and two of the update make 3. The labels change while the same window
    // stays open, so the update was read in without a new opening.
    EXPECT_EQ(form.LbPocet->text().toStdString(), "Počet údajů : 3");
    EXPECT_EQ(form.LbBasedate->text().toStdString(), "Vydání databáze : 16.12.2026");
    EXPECT_TRUE(form.Zesouboru1->isEnabled());
    form.BtIsirFindDataClick();
    // Beta is in the update alone, so finding this line shows that the check works on the reloaded
    // data.
    EXPECT_NE(form.Infotext->toPlainText().indexOf("BETA B ( IdZam :2 )  rč: 222"), -1);
  });
}

}  // namespace
}  // namespace pel::services

namespace pel::services {
namespace {

TEST_F(IsirFindFormTest, TheResultIsPrintedSmallInFixedPitchAndHandedToTheInformationReport) {
  write_plain("OldRc.DTA", "111=" + entry(date_text(kNow - 10), "Alfa") + "\r\n10.12.2026 08:00:00\r\n");
  // An update with nothing but its date line adds no entries, but the opening finds the file and
  // does not warn about a missing update.
  write_plain("NewRc.DTA", "15.12.2026 06:00:00\r\n");
  // The report stands above the services; what the two items hand to it.
  std::vector<std::pair<::ui::TInfoTextReportText, bool>> reported;
  base::CurrentAppContext().LayerOpeners<::ui::TInfoTextReports>().info_text =
      [&](const ::ui::TInfoTextReportText& text, bool to_viewer) { reported.emplace_back(text, to_viewer); };
  open({"111=ALFA A ( IdZam :1 ) "}, [&](TFormIsirFind& form) {
    QTest::mouseClick(form.BtIsirFindData, Qt::LeftButton);
    // Font and text of the box are kept for a comparison after the printing, which must not change
    // the box itself.
    const QFont box_font = form.Infotext->font();
    const QString box_text = form.Infotext->toPlainText();

    // The copy that is printed: 7 points, fixed pitch, bold and colour kept.
    const std::unique_ptr<QTextDocument> copy = form.PrintDocument();
    ASSERT_EQ(copy->toPlainText(), box_text);
    bool bold_header = false, coloured_employee = false;
    // Goes through the fragments and not just the lines, because one piece left in the box's size
    // would break the fixed columns. Bold and colour belong to certain lines, so they are
    // collected in flags and checked after the loop.
    for (QTextBlock b = copy->begin(); b.isValid(); b = b.next())
      for (auto it = b.begin(); !it.atEnd(); ++it) {
        const QTextCharFormat f = it.fragment().charFormat();
        EXPECT_EQ(f.fontPointSize(), 7) << b.text().toStdString();
        EXPECT_TRUE(f.fontFixedPitch()) << b.text().toStdString();
        if (b.text().startsWith("Výpis za firmu") && f.fontWeight() == QFont::Bold) bold_header = true;
        if (b.text().startsWith("ALFA A") && f.foreground().color() == QColor(0, 128, 255)) coloured_employee = true;
      }
    EXPECT_TRUE(bold_header);
    EXPECT_TRUE(coloured_employee);

    // "Tisk": nothing without the dialog's confirmation; then the pages
    // under the title, and the box as it was.
    const std::string pdf = period_.company().root() + "tisk.pdf";
    std::vector<std::string> titles;
    bool confirm = false;
    // Stands in for the print dialog: it notes the title, sends the output to a PDF file and
    // answers with confirm. The flag is captured by reference, so the same callback refuses the
    // first print and allows the second.
    ui::SetPrintDialogAsk([&](QPrinter& printer, QWidget*) {
      titles.push_back(printer.docName().toStdString());
      printer.setOutputFormat(QPrinter::PdfFormat);
      printer.setOutputFileName(QString::fromStdString(pdf));
      return confirm;
    });
    QTest::mouseClick(form.BtTisk, Qt::LeftButton);
    EXPECT_FALSE(fs::exists(pdf));
    confirm = true;
    QTest::mouseClick(form.BtTisk, Qt::LeftButton);
    ui::SetPrintDialogAsk({});
    // Two titles mean that the dialog was asked both times, the refused print included.
    EXPECT_EQ(titles, (std::vector<std::string>{"InfoText(Tisk)", "InfoText(Tisk)"}));
    ASSERT_TRUE(fs::exists(pdf));
    EXPECT_GT(fs::file_size(pdf), 0u);
    EXPECT_EQ(form.Infotext->font(), box_font);
    EXPECT_EQ(form.Infotext->toPlainText(), box_text);

    // The two report items: the preview in "Ariel", the viewer in the box's font.
    const ::ui::TInfoTextReportText preview = form.ReportBox(false);
    EXPECT_EQ(preview.FontName, "Ariel");
    EXPECT_EQ(form.ReportBox(true).FontName, box_font.family().toStdString());
    // front() and back() need a list that is not empty, so a failure has to stop here. The report
    // ends with the time of the check, a line that in the box is followed by one more.
    ASSERT_FALSE(preview.Lines.empty());
    EXPECT_EQ(preview.Lines.front(), "Výpis za firmu STAVBY (období 12/2026) ");
    EXPECT_EQ(preview.Lines.back(), "Kontrolováno : 17.12.2026 12:00:00");
    form.OtevritJakoSestavu1->trigger();
    form.PrevestDoProhlizecky1->trigger();
    // The size must be right before the two items are indexed. They come in the order of the
    // triggers, the preview first and the viewer second.
    ASSERT_EQ(reported.size(), 2u);
    EXPECT_FALSE(reported[0].second);
    EXPECT_EQ(reported[0].first.FontName, "Ariel");
    EXPECT_EQ(reported[0].first.Lines, preview.Lines);
    EXPECT_TRUE(reported[1].second);
    EXPECT_EQ(reported[1].first.FontName, box_font.family().toStdString());
  });
  base::CurrentAppContext().ClearLayerOpeners();
}

}  // namespace
}  // namespace pel::services
