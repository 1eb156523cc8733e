// The posting templates screen under its form number: the templates of the
// file with the prefix in the lower frame, a save refused for duplicates and
// one that writes the rows and the prefix cut to ten characters, and the
// import menu that takes a template file over the rows; closing with
// "save" stores what was typed.
#include <gtest/gtest.h>
#include "testsupport/main/test_dirs.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <functional>
#include <tuple>

#include "accounting/forms/AccountingFormOpeners.h"
#include "accounting/forms/PostingTemplatesScreen.h"
#include "core/codepages/code_pages.h"
#include "core/text/S_STR.h"
#include "core/protocol/ExtInfotext.h"
#include "mainwindow/frames/FrameDolni.h"
#include "mainwindow/frames/ListFrames.h"
#include "params/company/TParam.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "records/dfd/DFDFiles.h"
#include "tableview/engine/GridEditCycle.h"
#include "tableview/engine/TableFormOpeners.h"
#include "tableview/forms/WLForm.h"
#include "testsupport/fixtures/period_files_fixture.h"
#include "ui/tests/qt_test_app.h"
#include "records/layouts/pohpred.h"
#include "samples/stored_records.h"
#include "testsupport/fixtures/recording_protocol_viewer.h"

namespace pel::accounting {
namespace {

using TTemplate = std::tuple<std::string, std::int32_t, std::int32_t>;

// Tests the templates screen against a real file in the period's folder. WriteTemplates lays the
// file down, Open shows the screen by its form number and hands it to the test's callback, and
// ReadTemplates loads the file again once the screen has saved or closed. Checks after Open thus
// see what was stored, not what the grid still shows.
struct PostingTemplatesScreens : ::testing::Test {
  PostingTemplatesScreens() {
    qt_test_app();
    records::InitDfdFiles(PEL_DFD_DIR, PEL_DFD_DIR);
    fixture.WriteParam();
    std::ofstream(fixture.company().params().GetParamLockFilePath(), std::ios::binary) << std::string(16, '\0');
    // The screen's lower frame, which holds the prefix field, comes from these registrations, so
    // they precede any opening.
    mainwindow::RegisterListFrames();
    mainwindow::RegisterLowerFrames();
    // Writing a file does not create its folder, so the folder must be there before WriteTemplates
    // runs.
    std::filesystem::create_directories(base::StartParams().GetPeriodTabDir(true));
    path = base::StartParams().GetUcPohPredFilePath();
    tableview::ClearTableFormOpeners();
    RegisterPostingTemplateTable();
  }
  ~PostingTemplatesScreens() override {
    tableview::ClearTableFormOpeners();
    params::ResetCompanyParams();
  }
  // The file as the outputs read it: the templates, then the trailer with
  // the number series.
  void WriteTemplates(const std::vector<TTemplate>& templates, const std::string& series) {
    std::string bytes;
    std::vector<TTemplate> all = templates;
    // The number series travels as one more record at the end, marked by -33 in both accounts and
    // carrying the series where a template has its abbreviation.
    all.emplace_back(series, -33, -33);
    for (const auto& [abbreviation, debit, credit] : all) {
      std::string r(payrolldata::kPohPredFileRecordLength, '\0');
      // Converted before its length is taken, because the file counts bytes of its own code page:
      // "MZDY-Výr" is 8 bytes in Windows-1250 but 9 in UTF-8.
      const std::string text = core::FromUtf8(core::CodeTable::Windows1250, abbreviation);
      // The length byte is at offset 4 and the text follows from offset 5.
      r[4] = static_cast<char>(text.size());
      r.replace(5, text.size(), text);
      ::platform::ByteView rec = samples::WritableView(r);
      // The bytes gathered so far divided by 91 give the record's position counted from zero: 0
      // for the first, 91 / 91 = 1 for the second. The divisor has to match the record length.
      rec.set(payrolldata::pohpred::POZICE, static_cast<std::int32_t>(bytes.size() / 91));
      rec.set(payrolldata::pohpred::UCETMD, debit);
      rec.set(payrolldata::pohpred::UCETD, credit);
      bytes += r;
    }
    // Opening the stream this way empties an existing file, so each call replaces the templates
    // instead of adding to them.
    std::ofstream(path, std::ios::binary) << bytes;
  }
  // Reads through the list class and not byte by byte, so the trailer comes back as the series and
  // is not among the returned templates.
  std::vector<TTemplate> ReadTemplates(std::string& series) {
    payrolldata::TExtObjectListPohPred list;
    EXPECT_EQ(list.Load(nullptr), core::LoadResult::Loaded);
    std::vector<TTemplate> out;
    for (int i = 0; i < list.Count(); ++i)
      out.emplace_back(list.RecordAt(i)->AbbreviationText(), list.RecordAt(i)->DebitAccount(),
                       list.RecordAt(i)->CreditAccount());
    // Both the rows and the series are copied out before the file is closed.
    series = list.NumberSeries();
    list.CloseFile();
    return out;
  }
  // Opens form 184 and runs `with` on the shown screen before it closes.
  bool Open(const std::function<void(TPohPredUcKovraRoluj&)>& with, bool read_only = false,
            int exit_answer = tableview::kExitDontSave) {
    // Remains false when the timer finds no screen, so a callback that never ran cannot pass for a
    // successful test.
    bool shown = false;
    QTimer::singleShot(0, [&] {
      TPohPredUcKovraRoluj* s = PostingTemplateScreen();
      if (s == nullptr || !s->Form) return;
      shown = true;
      // Closing with changes leaves them unsaved unless the test answers
      // the closing question with "save".
      s->Form->Edit.host.RunExitDialog = [exit_answer](const tableview::TExitDialogRequest&) { return exit_answer; };
      // A failed ASSERT inside the callback leaves the callback alone. The close below still runs,
      // so the opener returns and the test ends.
      with(*s);
      s->Form->close();
    });
    const tableview::TTableFormOpener* opener = tableview::TableFormOpener(kPostingTemplatesForm);
    EXPECT_NE(opener, nullptr);
    if (!opener) return false;
    tableview::TTableFormCall call;
    call.form = kPostingTemplatesForm;
    call.table_code = "W185T";
    call.read_only = read_only;
    call.mode = 3;  // any mode runs as the import form kind
    EXPECT_FALSE((*opener)(call));
    return shown;
  }
  // Column indexes by name count from zero, while the grid has one more column in front, hence the
  // + 1.
  static std::string Cell(TPohPredUcKovraRoluj& s, int row, const char* column) {
    return s.GetGridCellText(row, s.ColumnIndexByName(column) + 1);
  }
  static void SetRow(TPohPredUcKovraRoluj& s, int row, const std::string& abbreviation, const std::string& debit,
                     const std::string& credit) {
    // Row 0 is the heading, so data row 2 needs a row count of 3. The grid is only ever enlarged
    // here; a test that wants fewer rows sets the count itself.
    if (s.Form->Stringgrid->RowCount() <= row) s.Form->Stringgrid->SetRowCount(row + 1);
    s.SetGridCellText(row, s.ColumnIndexByName("Zkratka") + 1, abbreviation);
    s.SetGridCellText(row, s.ColumnIndexByName("UceMD") + 1, debit);
    s.SetGridCellText(row, s.ColumnIndexByName("UcetD") + 1, credit);
  }

  // The scoped host below owns this object and the plain pointer is kept to queue answers and read
  // messages. It must be declared before the host that takes it over.
  platform::RecordingDialogHost* dialogs = new platform::RecordingDialogHost;
  platform::ScopedDialogHost host{std::unique_ptr<platform::RecordingDialogHost>(dialogs)};
  testsupport::PeriodFilesFixture fixture{{.month = 3, .state = 1}};
  std::string path;
};

// Opens the same file once for editing and once read-only, since the two differ in whether the
// prefix field can be typed into.
TEST_F(PostingTemplatesScreens, ShowsTheTemplatesAndThePrefixOfTheFile) {
  WriteTemplates({{"MZDY-Výr", 521100, 331000}, {"SOC", 524, 336}}, "MZ2026");
  for (const bool read_only : {false, true}) {
    SCOPED_TRACE(read_only);
    const bool shown = Open(
        [&](TPohPredUcKovraRoluj& s) {
          EXPECT_EQ(s.Setup.Title, "Predkontace - pro výstup stormware Pohoda a CSH Syslík");
          // The file holds three records, but the trailer with the prefix is not a row.
          ASSERT_EQ(s.GetDataRowCount(), 2);
          EXPECT_EQ(Cell(s, 1, "Zkratka"), "MZDY-Výr");
          EXPECT_EQ(Cell(s, 1, "UceMD"), "521100");
          EXPECT_EQ(Cell(s, 2, "UcetD"), "336");
          auto* lower = s.Form->findChild<mainwindow::TFrameDolni2S*>("TFrameDolni2S");
          ASSERT_NE(lower, nullptr);
          auto* prefix = lower->findChild<QLineEdit*>("EdCiselnarada");
          ASSERT_NE(prefix, nullptr);
          EXPECT_EQ(prefix->text().toStdString(), "MZ2026");
          EXPECT_FALSE(prefix->isHidden());
          EXPECT_EQ(prefix->isEnabled(), !read_only);
          auto* caption = lower->findChild<QLabel*>("Label1");
          ASSERT_NE(caption, nullptr);
          EXPECT_EQ(caption->text().toStdString(), "Prefix číselné řady :");
          // The totals' field has nothing to total here.
          EXPECT_TRUE(lower->findChild<QLineEdit*>("MEdit1")->isHidden());
          EXPECT_TRUE(lower->findChild<QWidget*>("ChbFiltrujZrusene")->isHidden());
          // The import item is present in both modes, the read-only one included.
          EXPECT_NE(s.Form->findChild<QAction*>("ImportPostingTemplatesAction"), nullptr);
        },
        read_only);
    ASSERT_TRUE(shown) << dialogs->texts();
  }
}

// Runs three sets of rows through the check on one open screen, then saves a shorter set and reads
// the file back.
TEST_F(PostingTemplatesScreens, ASaveRefusesDuplicatesAndWritesTheRowsAndTheCutPrefix) {
  WriteTemplates({{"MZDY", 521, 331}, {"SOC", 524, 336}, {"ZDR", 524, 337}}, "");
  const bool shown = Open([&](TPohPredUcKovraRoluj& s) {
    ASSERT_EQ(s.GetDataRowCount(), 3);
    struct Case {
      const char* what;
      std::vector<std::tuple<const char*, const char*, const char*>> rows;
      int row;  // the row the form moves to; 0: accepted
      const char* message;
    };
    // Each refused set has its clash in rows 1 and 3 with a good row between them. The first
    // clashes by abbreviation alone, "mzdy" against "MZDY" with different accounts, the second by
    // accounts alone.
    const Case cases[] = {
        {"letter case", {{"mzdy", "521", "331"}, {"SOC", "524", "336"}, {"MZDY", "1", "2"}}, 1,
         "Duplicitní údaj zkratky na řádku 1\r\n(schoduje se řádkem 3 )"},
        {"the same accounts", {{"A", "331", "221"}, {"B", "100", "200"}, {"C", "331", "221"}}, 1,
         "Duplicitní účty MD-DAL na řádku 1\r\n(schoduje se řádkem 3 )"},
        {"all different", {{"MZDY", "521", "331"}, {"SOC", "524", "336"}, {"NEW", "1", "2"}}, 0, nullptr},
    };
    for (const Case& c : cases) {
      SCOPED_TRACE(c.what);
      for (std::size_t i = 0; i < c.rows.size(); ++i)
        SetRow(s, static_cast<int>(i) + 1, std::get<0>(c.rows[i]), std::get<1>(c.rows[i]), std::get<2>(c.rows[i]));
      // Starts out true because the check reports a refusal by clearing it.
      bool accepted = true;
      int col = 0, row = 0;
      // The host keeps the messages of the earlier cases, so the count taken here shows that this
      // case added exactly one.
      const std::size_t shown_before = dialogs->entries().size();
      s.CheckBeforeSave(s.Form->Stringgrid, accepted, col, row);
      EXPECT_EQ(accepted, c.row == 0);
      if (c.row == 0) continue;
      EXPECT_EQ(row, c.row);
      // The form moves to the abbreviation column for both kinds of clash, even when the accounts
      // are what is repeated.
      EXPECT_EQ(col, s.ColumnIndexByName("Zkratka") + 1);
      ASSERT_EQ(dialogs->entries().size(), shown_before + 1);
      EXPECT_EQ(dialogs->entries().back().message.text, c.message);
      // Not even a save reached another way stores them.
      EXPECT_FALSE(s.SaveChanges());
    }
    std::string series;
    // Nothing has been saved up to here, so the file still has its three templates whatever the
    // grid holds.
    EXPECT_EQ(ReadTemplates(series).size(), 3u) << "the file as it was";
    // One row fewer than the file: the last template goes.
    s.Form->Stringgrid->SetRowCount(3);
    // Row 1 keeps "MZDY" with 521 and 331 from the last case above, so changing row 2 is enough to
    // get the two templates expected at the end.
    SetRow(s, 2, "SOC-Zam", "524100", "336100");
    // Fifteen characters are typed and the first ten are stored: "MZDY2026-B".
    s.Form->findChild<QLineEdit*>("EdCiselnarada")->setText("MZDY2026-BREZEN");
    // A direct save has to be framed by the lock and its release, and each step is checked to have
    // worked.
    ASSERT_TRUE(s.LockData());
    EXPECT_TRUE(s.SaveChanges());
    EXPECT_TRUE(s.UnlockData());
  });
  ASSERT_TRUE(shown) << dialogs->texts();
  std::string series;
  const std::vector<TTemplate> expected = {{"MZDY", 521, 331}, {"SOC-Zam", 524100, 336100}};
  EXPECT_EQ(ReadTemplates(series), expected);
  EXPECT_EQ(series, "MZDY2026-B");
}

// The user's way: a prefix typed into the lower frame and a row added, the
// form closed with "save".
TEST_F(PostingTemplatesScreens, ClosingWithSaveWritesTheTypedPrefixAndRows) {
  // One template and an old prefix, so that both the added row and the replaced prefix can be told
  // from what was there.
  WriteTemplates({{"MZDY", 521, 331}}, "OLD");
  const bool shown = Open(
      [&](TPohPredUcKovraRoluj& s) {
        // Typing needs edit mode. The switch is a toggle, so it is pressed only when the mode is
        // off.
        if (!s.Form->Edit.EditMode()) s.Form->ZapVypEditClick();
        s.Form->findChild<QLineEdit*>("EdCiselnarada")->setText("NOVA");
        // The grid has one data row at this point, so SetRow enlarges it by one.
        SetRow(s, 2, "SOC", "524", "336");
      },
      false, tableview::kExitSave);
  // The callback never saves by itself, so the rows and prefix found below can come only from
  // closing with the answer "save".
  ASSERT_TRUE(shown) << dialogs->texts();
  std::string series;
  const std::vector<TTemplate> expected = {{"MZDY", 521, 331}, {"SOC", 524, 336}};
  EXPECT_EQ(ReadTemplates(series), expected);
  EXPECT_EQ(series, "NOVA");
}

// Walks through three attempts on one screen: the question declined, a file with the wrong
// columns, and a good file whose result is saved.
TEST_F(PostingTemplatesScreens, AnImportedFileReplacesTemplatesByAbbreviationAndKeepsTheOthers) {
  // The scoped viewer owns this object. The plain pointer serves to read the protocols that the
  // imports show.
  auto* viewer = new core::RecordingProtocolViewer;
  core::ScopedProtocolViewer scoped_viewer{std::unique_ptr<core::IProtocolViewer>(viewer)};
  WriteTemplates({{"MZDY", 521, 331}, {"SOC", 524, 336}}, "P1");
  const std::string good = base::StartParams().GetPeriodTabDir(true) + "PredkPU.txt";
  const std::string wrong = base::StartParams().GetPeriodTabDir(true) + "jine.txt";
  // The byte C9 is "É" in Windows-1250, so this also checks the conversion to "NOVÉ". The
  // lower-case heading must be accepted as well.
  std::ofstream(good, std::ios::binary) << "zkratka;md;dal;\r\nMZDY;521100;331100;\r\nNOV\xC9;1;2;\r\n";
  // Has the abbreviation column but not the two account columns, which makes the whole file
  // unusable.
  std::ofstream(wrong, std::ios::binary) << "ZKRATKA;UCET;\r\nMZDY;1;\r\n";
  std::string chosen;
  std::string proposed;
  auto& openers = base::CurrentAppContext().LayerOpeners<TAccountingFormOpeners>();
  // Stands in for the file dialog. It refers to the local variables, so each step picks its file
  // by setting chosen, and the name the screen proposes is kept for the check at the end.
  openers.choose_template_import_file = [&](const std::string&, const std::string& name) {
    proposed = name;
    return chosen;
  };
  const auto lines_of = [&](std::size_t i) {
    std::vector<std::string> lines;
    for (const core::TInfoDruh& l : viewer->shown.at(i).lines) lines.push_back(l.Text);
    return lines;
  };
  const bool shown = Open([&](TPohPredUcKovraRoluj& s) {
    auto* action = s.Form->findChild<QAction*>("ImportPostingTemplatesAction");
    ASSERT_NE(action, nullptr);
    // Declining the question reads nothing.
    dialogs->queue_answer(platform::Answer::No);
    // A good file is on offer here, so the unchanged cell and the missing protocol are due to the
    // answer No.
    chosen = good;
    action->trigger();
    EXPECT_TRUE(viewer->shown.empty());
    EXPECT_EQ(Cell(s, 1, "UceMD"), "521");

    // A file without the three columns changes nothing.
    dialogs->queue_answer(platform::Answer::Yes);
    chosen = wrong;
    action->trigger();
    // The refusal still shows a protocol, the first one, as the declined attempt showed none.
    ASSERT_EQ(viewer->shown.size(), 1u);
    EXPECT_TRUE(viewer->shown[0].has_errors);
    const std::vector<std::string> refused = lines_of(0);
    EXPECT_NE(std::find(refused.begin(), refused.end(), "Chybný soubor předkontace, import nebude proveden"),
              refused.end());
    ASSERT_EQ(s.GetDataRowCount(), 2);
    EXPECT_EQ(Cell(s, 2, "Zkratka"), "SOC");

    dialogs->queue_answer(platform::Answer::Yes);
    chosen = good;
    action->trigger();
    // The count goes on from the refused import, so the protocol of the good one is at index 1.
    ASSERT_EQ(viewer->shown.size(), 2u);
    EXPECT_FALSE(viewer->shown[1].has_errors);
    const std::vector<std::string> lines = lines_of(1);
    // Compares the first three lines and, below, the last. What the import writes in between is
    // left open.
    const std::vector<std::string> heading(lines.begin(), lines.begin() + 3);
    EXPECT_EQ(heading, (std::vector<std::string>{"Zahájeno načtítání položek", "******************************",
                                                 "Soubor : " + good}));
    EXPECT_EQ(lines.back(), "Import ukončen");
    // The file's templates (sorted), then the one it lacks.
    std::vector<std::vector<std::string>> rows;
    for (int r = 1; r <= s.GetDataRowCount(); ++r)
      rows.push_back({core::TrimSpaces(Cell(s, r, "Zkratka")), core::TrimSpaces(Cell(s, r, "UceMD")),
                      core::TrimSpaces(Cell(s, r, "UcetD"))});
    // "MZDY" takes the file's accounts, 521 becoming 521100 and 331 becoming 331100. "NOVÉ" is
    // new, and "SOC", which the file lacks, keeps its own.
    const std::vector<std::vector<std::string>> expected = {
        {"MZDY", "521100", "331100"}, {"NOVÉ", "1", "2"}, {"SOC", "524", "336"}};
    EXPECT_EQ(rows, expected);
    ASSERT_TRUE(s.LockData());
    EXPECT_TRUE(s.SaveChanges());
    EXPECT_TRUE(s.UnlockData());
  });
  // The chooser sits in the application context and refers to locals of this test, so it is
  // removed before they go out of scope.
  openers.choose_template_import_file = nullptr;
  ASSERT_TRUE(shown) << dialogs->texts();
  EXPECT_EQ(proposed, "PredkPU.txt");
  std::string series;
  const std::vector<TTemplate> expected = {{"MZDY", 521100, 331100}, {"NOVÉ", 1, 2}, {"SOC", 524, 336}};
  EXPECT_EQ(ReadTemplates(series), expected);
  // The import replaces rows and leaves the prefix alone, so saving writes back the one the file
  // had.
  EXPECT_EQ(series, "P1");
}

}  // namespace
}  // namespace pel::accounting
