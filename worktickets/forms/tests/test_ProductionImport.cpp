// The production import form over a period made on disk: which places offer
// the month's file, a typed folder and a file chosen by hand, the folder
// kept for the next opening, the preview of the stored file, and the
// transfer's protocol from the dispatcher.
#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "core/protocol/ExtInfotext.h"
#include "tableview/forms/WLForm.h"
#include "worktickets/forms/WorkTicketFormOpeners.h"
#include "worktickets/forms/ProductionImport.h"
#include "worktickets/forms/WtTableForms.h"
#include "worktickets/forms/tests/wt_forms_test.h"
#include "worktickets/transfer/hmz_transfer.h"
#include "testsupport/fixtures/recording_protocol_viewer.h"

namespace wf = pel::worktickets::forms;
namespace wt = pel::worktickets;
namespace tv = pel::tableview;

namespace {

// Drives the import form, its preview and the registered table openers against real files, and
// compares the bytes and messages they leave. The fixture puts one employee, 101, into the master
// and makes a folder beside the data directory to stand for the place files come from. Import
// describes the same period for each form, which is why the expected names share the digits 03036,
// while Record builds the binary form the results are compared with. The file chooser and the help
// opener belong to the shared application context, so a test that replaces one relies on the old
// function being put back.
struct ProductionImport : wf::testing::WtFormsTest {
  static wf::TWorkTicketFormOpeners& Openers() {
    return pel::base::CurrentAppContext().LayerOpeners<wf::TWorkTicketFormOpeners>();
  }
  ProductionImport() {
    fixture.WriteMaster({{.id = 11, .oscis = 101, .name = "NOVÁK JAN"}});
    (void)pel::params::CompanyParams();
    std::filesystem::create_directories(source);
  }
  // The chooser lives in the application context and outlives the test. A lambda left there would
  // hold references to a fixture that is gone.
  ~ProductionImport() override { Openers().choose_production_file = saved_chooser; }
  wt::TProductionImport Import(wt::TProductionSource kind) const {
    return {kind, {3, 2026, 3}, wt::PeriodDataFolder(), nullptr, nullptr};
  }
  static void Write(const std::string& path, const std::string& text) {
    wt::WriteWholeFile(path, wt::Bytes(text.begin(), text.end()));
  }
  // One binary record of 16 bytes. The hours are the raw stored number, and its scale depends on
  // the file it goes into: 75 in an MZV file and 750 in an MZP file both show as 7.50.
  static wt::Bytes Record(std::int32_t pn, std::int16_t code, std::int32_t kc, std::int32_t hours,
                          std::int16_t days = 1) {
    // The buffer gets its full length first, because PutProductionRecord receives a bare pointer
    // and cannot make it grow.
    wt::Bytes b(wt::kProductionRecordLength);
    wt::PutProductionRecord(b.data(), {pn, code, kc, hours, days});
    return b;
  }

  // Ends with a slash, since the tests append file names to it directly.
  std::string source = fixture.data_dir() + "../outside/";
  // Copied while the members are initialised, before a test body can replace the chooser.
  std::function<std::string(const std::string&)> saved_chooser = Openers().choose_production_file;
};

TEST_F(ProductionImport, ATypedFolderOffersTheFileOnlyWhenItHoldsIt) {
  wf::TFormVyrobaImport form(wt::TProductionSource::ProductionCsv, Import(wt::TProductionSource::ProductionCsv));
  EXPECT_EQ(form.ExpectedName(), "MZV03036.CSV");
  EXPECT_EQ(form.LbCaption->text().toStdString(), "Vyberte umístění pro importování souboru ( MZV03036.CSV ) :");
  // No drive holds the file and no folder is typed.
  EXPECT_FALSE(form.BtVybrAdres->isEnabled());
  // The form is never shown here, so isVisible would be false for its children in any case;
  // isHidden tells whether the label itself was hidden.
  EXPECT_FALSE(form.LbUpozorneni->isHidden());
  EXPECT_EQ(form.LbUpozorneni->text().toStdString(), wf::kProductionWarning);

  form.DEdit->setText(QString::fromStdString(source));
  EXPECT_FALSE(form.BtVybrAdres->isEnabled());
  // The five values come in the order of the record's fields: employee 101, code 7, amount 1500,
  // hours 75, days 2. The import turns this line into Record(101, 7, 1500, 75, 2).
  Write(source + "MZV03036.CSV", "101;7;1500;75;2\n");
  // The file appeared after the folder was typed, so the form has to look again before it can
  // offer it.
  form.BtRefreshClick();
  EXPECT_TRUE(form.BtVybrAdres->isEnabled());
  EXPECT_TRUE(form.LbUpozorneni->isHidden());
  form.BtVybrAdres->click();
  const auto stored = wt::ReadWholeFile(wt::PeriodDataFolder() + "MZV03036.DTA");
  ASSERT_TRUE(stored.has_value()) << Messages().size();
  EXPECT_EQ(*stored, Record(101, 7, 1500, 75, 2));
  EXPECT_EQ(Messages().back(), "Import byl v pořádku proveden.");
}

TEST_F(ProductionImport, AFileChosenByHandIsStoredUnderTheExpectedNameAndTheFolderIsKept) {
  // A .dat file with one complete record; the 16 is the record length in bytes. Its name has
  // nothing in common with the expected one, so the stored name must come from the period.
  Write(source + "vyroba-brezen.dat", std::string(reinterpret_cast<const char*>(Record(101, 7, 10, 5).data()), 16));
  Openers().choose_production_file = [&](const std::string&) { return source + "vyroba-brezen.dat"; };
  {
    // This form is destroyed at the end of the block, so the second one can know the folder only
    // from what was kept outside the form.
    wf::TFormVyrobaImport form(wt::TProductionSource::Binary, Import(wt::TProductionSource::Binary));
    form.DEdit->setText(QString::fromStdString(source));
    form.BitBtnFindFile->click();
  }
  // A missing file becomes an empty byte list here, which fails the comparison instead of reading
  // an empty optional.
  EXPECT_EQ(wt::ReadWholeFile(wt::PeriodDataFolder() + "MZV03036.DTA").value_or(wt::Bytes{}), Record(101, 7, 10, 5));
  EXPECT_TRUE(wt::FileExists(source + "vyroba-brezen.dat"));
  wf::TFormVyrobaImport again(wt::TProductionSource::Binary, Import(wt::TProductionSource::Binary));
  EXPECT_EQ(again.DEdit->text().toStdString(), source);
}

// The first opening after an installation finds the settings only in the
// payroll program's folder: they are copied into the global one and read;
// the help items open the form's topic and the contents.
TEST_F(ProductionImport, SettingsComeFromThePayrollFolderWhenTheGlobalOneHasNone) {
  const std::string global = Start().GetGlobalWinDir() + "MainTab.ini";
  const std::string payroll = Start().GetPayrollWinDir() + "MainTab.ini";
  std::filesystem::create_directories(Start().GetPayrollWinDir());
  // Without this, a global file already present could answer for the payroll one. Removing a file
  // that does not exist is no error.
  std::filesystem::remove(global);
  const std::string section = "M" + std::to_string(Start().GetCompanyNumber()) + "Uc_";
  Write(payroll, "[" + section + "]\r\nVyrobaHVyrobaPath=" + source + "\r\n");
  std::vector<int> contexts;
  const auto saved_help = pel::base::CurrentAppContext().openers.show_help;
  // The lambda writes into the local list of contexts, so the saved opener is put back before that
  // list goes out of scope.
  pel::base::CurrentAppContext().openers.show_help = [&](int context) { contexts.push_back(context); };
  {
    wf::TFormVyrobaImport form(wt::TProductionSource::Binary, Import(wt::TProductionSource::Binary));
    EXPECT_EQ(form.DEdit->text().toStdString(), source);
    form.findChild<QAction*>("Aktuln1")->trigger();
    form.findChild<QAction*>("Obsah1")->trigger();
    EXPECT_NE(form.findChild<QAction*>("MVerze"), nullptr);
  }
  pel::base::CurrentAppContext().openers.show_help = saved_help;
  // The order follows the two triggers: Aktuln1 asks for the form's own topic, then Obsah1 for
  // 50000.
  EXPECT_EQ(contexts, (std::vector<int>{wf::kProductionImportHelpContext, 50000}));
  EXPECT_TRUE(wt::FileExists(global));
  // The payroll folder's file stays as it was; the form's changes go to the global one.
  EXPECT_EQ(wt::ReadWholeFile(payroll).value_or(wt::Bytes{}).size(),
            ("[" + section + "]\r\nVyrobaHVyrobaPath=" + source + "\r\n").size());
}

TEST_F(ProductionImport, ThePreviewShowsTheStoredRecordsAndACutFileIsNotShown) {
  // Employee 102 is not in the master and stands before 101. Both rows are expected all the same,
  // in the order of the file.
  wt::Bytes file = Record(102, 263, 500, 75);
  const wt::Bytes second = Record(101, 8, 100, 10);
  file.insert(file.end(), second.begin(), second.end());
  wt::WriteWholeFile(wt::PeriodDataFolder() + "MZV03036.DTA", file);
  std::vector<std::string> rows;
  std::string title;
  WhileShown<wf::TMSVyrobaKovraRoluj>(
      [] { return wf::ProductionPreviewScreen(); },
      [&](wf::TMSVyrobaKovraRoluj& s) {
        title = s.Setup.Title;
        for (int row = 1; row <= 2; ++row)
          rows.push_back(Cell(s, row, "MSVOsCis") + " " + Cell(s, row, "MSVDruhMzdy") + " " + Cell(s, row, "MSVKc") +
                         " " + Cell(s, row, "MSVHod") + " " + Cell(s, row, "MSVDnyStr"));
      },
      [] { wf::OpenProductionPreview("W158T", "", -1); });
  (void)wf::CloseProductionPreview();
  EXPECT_NE(title.find("Náhled do souboru výroby před převodem (MZV03036.DTA)"), std::string::npos) << title;
  // This file counts tenths of an hour: 75 gives 7.50 and 10 gives 1.00. The final 1 is Record's
  // default for the days.
  EXPECT_EQ(rows, (std::vector<std::string>{"102 263 500 7.50 1", "101 8 100 1.00 1"}));

  // Two records make 32 bytes. With 31 the last record is incomplete, and the whole preview is
  // refused, including the intact first record.
  file.pop_back();
  wt::WriteWholeFile(wt::PeriodDataFolder() + "MZV03036.DTA", file);
  wf::OpenProductionPreview("W158T", "", -1);
  EXPECT_EQ(wf::ProductionPreviewScreen(), nullptr);
  EXPECT_NE(Messages().back().find("formulář nebude spuštěn"), std::string::npos);
}

// The piece form keeps its hours in hundredths, the time form in tenths:
// both are shown as hours.
TEST_F(ProductionImport, ThePiecePreviewShowsItsHundredthsAsHours) {
  // The opening call is the same as for the time file, so the name of the stored file decides
  // which form is previewed and how its hours are scaled.
  wt::WriteWholeFile(wt::PeriodDataFolder() + "MZP03036.DTA", Record(102, 263, 500, 750, 2));
  std::vector<std::string> row;
  WhileShown<wf::TMSVyrobaKovraRoluj>(
      [] { return wf::ProductionPreviewScreen(); },
      [&](wf::TMSVyrobaKovraRoluj& s) {
        // A failed ASSERT leaves just this lambda. The list then stays empty and the comparison
        // after the screen fails too.
        ASSERT_EQ(s.GetDataRowCount(), 1);
        for (const char* key : {"MSVOsCis", "MSVDruhMzdy", "MSVKc", "MSVHod", "MSVDnyStr"})
          row.push_back(Cell(s, 1, key));
      },
      [] { wf::OpenProductionPreview("W158T", "", -1); });
  (void)wf::CloseProductionPreview();
  EXPECT_EQ(row, (std::vector<std::string>{"102", "263", "500", "7.50", "2"}));
}

TEST_F(ProductionImport, TheDispatcherRunsTheTransferAndShowsItsProtocol) {
  wf::RegisterWorkTicketTableForms();
  // The scoped viewer below takes ownership. This plain pointer is kept for reading the recorded
  // protocols and is valid until the end of the test.
  auto* viewer = new pel::core::RecordingProtocolViewer();
  pel::core::ScopedProtocolViewer scoped_viewer{std::unique_ptr<pel::core::IProtocolViewer>(viewer)};
  const tv::TTableFormOpener* transfer = tv::TableFormOpener(154);
  ASSERT_NE(transfer, nullptr);
  ASSERT_NE(tv::TableFormOpener(210), nullptr);
  ASSERT_NE(tv::TableFormOpener(157), nullptr);
  // The period has no conversion table.
  tv::TTableFormCall call;
  call.form = 154;
  // The opener returns false although it ran, so the outcome is read from the protocol and not
  // from this result.
  EXPECT_FALSE((*transfer)(call));
  ASSERT_EQ(viewer->shown.size(), 1u);
  EXPECT_EQ(viewer->shown[0].lines.front().Text,
            "Neexistuje tabulka převodu mezd EMV -> MZDY, import byl přerušen.");
}

}  // namespace
