// The dialog "Export mzdy do CSV" and the run behind it: the month boxes the
// dialog offers, the folder it starts from, and the protocol window whose
// "Odeslat na SFTP" hands "FileSez.csv" to a stand-in SFTP client.
#include "exchange/monthexport/forms/MonthCsvExport.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

#include "core/text/S_STR.h"
#include "params/company/TParam.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "records/dfd/DFDFiles.h"
#include "testsupport/fixtures/period_files_fixture.h"
#include "testsupport/main/test_dirs.h"
#include "samples/TempDir.h"
#include "ui/tests/qt_test_app.h"

using namespace pel::exchange::monthexport;
namespace fs = std::filesystem;

namespace {

// The smallest employee that still gives a row: not cancelled, "5" under "Y1e" and "1" for every
// other master item, so the work state "Y10d" is one the export keeps. Dates are unset and sheet
// values are zero.
struct OneEmployee : IMonthExportEmployee {
  bool Cancelled() override { return false; }
  std::string Master(std::string_view item) override { return item == "Y1e" ? "5" : "1"; }
  std::optional<pel::core::TYPDATUM> MasterDate(std::string_view) override { return std::nullopt; }
  std::string SheetText(std::string_view, int, bool) override { return "0"; }
  std::int32_t SheetInteger(std::string_view, int, bool) override { return 0; }
  double SheetValue(std::string_view, int, bool) override { return 0; }
};

// Delivers one employee for whatever month is asked and never fails. The tags are recorded in the
// order of loading, which lets a test prove that a run did not reach the data at all.
struct Source : IMonthExportSource {
  std::vector<int> loaded;
  MonthLoad LoadMonth(const ExportMonth& m, std::vector<std::unique_ptr<IMonthExportEmployee>>& out) override {
    loaded.push_back(m.tag);
    out.push_back(std::make_unique<OneEmployee>());
    return MonthLoad::Ok;
  }
  bool LoadJobFunctions(std::vector<JobFunction>& f) override {
    f = {{1, "Účetní", "ÚČ"}};
    return true;
  }
};

// Binary mode keeps line ends as they were written. A file that is missing reads as an empty
// string, so the comparison fails instead of the helper.
std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(ExportDbCsvDialog, OffersTheMonthsOfTheStateAndTheSavedFolder) {
  qt_test_app();
  {
    // January with state_out false offers nothing of the processing year: tags 13-24 are disabled,
    // while the twelve months of 2025 can be chosen.
    TExportFormDbCSV in_state(2026, 1, false, "/data/export");
    EXPECT_EQ(in_state.PnAkttRok->title().toStdString(), "     2026:    ");
    EXPECT_EQ(in_state.PnMinRok->title().toStdString(), "     2025:    ");
    for (int tag = 1; tag <= 12; ++tag) EXPECT_TRUE(in_state.MonthCheckBox(tag)->isEnabled()) << tag;
    for (int tag = 13; tag <= 24; ++tag) EXPECT_FALSE(in_state.MonthCheckBox(tag)->isEnabled()) << tag;
    EXPECT_EQ(in_state.EdExpPath->text().toStdString(), "/data/export/");
    EXPECT_FALSE(in_state.MnUlozPar->isEnabled());
    // A real key press is needed here. setText does not emit textEdited, so it would not show that
    // the field is connected to the save item.
    QTest::keyClick(in_state.EdExpPath, Qt::Key_A);
    EXPECT_TRUE(in_state.MnUlozPar->isEnabled());
    in_state.BtCloseClick();
    EXPECT_FALSE(in_state.ExportChosen());
  }
  TExportFormDbCSV out_state(2026, 5, true, "");
  EXPECT_EQ(out_state.MonthCheckBox(17)->text().toStdString(), "Květen");
  // In May with state_out true the months 1 to 5 are offered and May alone is ticked, which is tag
  // 12 + 5 = 17.
  for (int k = 1; k <= 12; ++k) {
    EXPECT_EQ(out_state.MonthCheckBox(12 + k)->isEnabled(), k <= 5) << k;
    EXPECT_EQ(out_state.MonthCheckBox(12 + k)->isChecked(), k == 5) << k;
  }
  // The blanks around the path are there to be trimmed by BtExportClick.
  out_state.EdExpPath->setText("  /tmp/x/  ");
  // February of the previous year joins the preselected May. Tags 2 and 17 must come back at the
  // zero-based indexes 1 and 16, with nothing else set.
  out_state.MonthCheckBox(2)->setChecked(true);
  out_state.BtExportClick();
  EXPECT_TRUE(out_state.ExportChosen());
  EXPECT_EQ(out_state.ExportFolder(), "/tmp/x/");
  EXPECT_TRUE(out_state.Months()[1]);
  EXPECT_TRUE(out_state.Months()[16]);
  EXPECT_EQ(std::count(out_state.Months().begin(), out_state.Months().end(), true), 2);
}

// Three runs share one setup, source and protocol pointer, so their order matters. The first
// exports May; the other two must leave the pointer empty and the list of loaded tags at its
// single entry.
TEST(ExportDbCsvRun, TheProtocolWindowSendsTheListToTheSftpClient) {
  qt_test_app();
  pel::samples::TempDir dir;
  auto recording = std::make_unique<platform::RecordingDialogHost>();
  // The guard takes ownership of the host, so a plain pointer is kept for asking later which
  // messages were shown. It is valid as long as the guard lives.
  platform::RecordingDialogHost* host = recording.get();
  platform::ScopedDialogHost guard(std::move(recording));
  Source source;
  ExportRunSetup setup;
  setup.processing_year = 2026;
  setup.processing_month = 5;
  setup.state_out = true;
  setup.folder = dir.path() + "out";
  setup.company_id = 4711;
  setup.client.sftp_client_exe_path = dir.path() + "SFTPKLIENT";
  const std::string args = dir.path() + "args";
  std::ofstream(setup.client.sftp_client_exe_path)
      << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"" << args << ".tmp\" && mv \"" << args
      << ".tmp\" \"" << args << "\"\n";
  fs::permissions(setup.client.sftp_client_exe_path, fs::perms::owner_all);
  setup.show_dialog = [](TExportFormDbCSV& d) { d.BtExportClick(); };  // May, as preselected

  std::unique_ptr<TExportProtocolForm> protocol;
  ExportPayrollDataCsvWith(setup, source, protocol);
  ASSERT_TRUE(protocol);
  EXPECT_EQ(source.loaded, std::vector<int>{17});
  // The setup's folder has no trailing separator; the dialog adds it when it is built, so the list
  // lies inside "out".
  const std::string list = dir.path() + "out/FileSez.csv";
  ASSERT_TRUE(fs::exists(list));
  const auto& lines = protocol->ShownLines();
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.front().text, "Export do CSV zahájen.");
  EXPECT_EQ(lines.back().text, "Export ukončen.");
  EXPECT_EQ(lines.back().style, pel::core::TextStyle::InfoEnd);
  QPushButton* send = protocol->SendButton();
  ASSERT_NE(send, nullptr);
  EXPECT_FALSE(send->isHidden());
  EXPECT_EQ(send->text().toStdString(), "Odeslat na SFTP");
  EXPECT_EQ(send->toolTip().toStdString(), "Odešle soubory na SFTP server");
  EXPECT_TRUE(protocol->SftpSettings()->isVisible());
  QTest::mouseClick(send, Qt::LeftButton);
  // The client is a separate process, so its file appears some time after the click. The loop
  // waits at most 500 times 10 ms, about five seconds, and ends as soon as the file is there.
  for (int i = 0; i < 500 && !fs::exists(args); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_EQ(ReadBytes(args), list + "\n");
  EXPECT_EQ(protocol->ShownLines().back().text, "Export poslán na SFTP server");
  // Empties the pointer, so that the checks after the next two runs show that neither of them
  // created a window.
  protocol.reset();

  // The annual close refuses before the dialog.
  setup.processing_month = 13;
  bool shown = false;
  setup.show_dialog = [&shown](TExportFormDbCSV&) { shown = true; };
  ExportPayrollDataCsvWith(setup, source, protocol);
  EXPECT_FALSE(shown);
  EXPECT_FALSE(protocol);
  EXPECT_TRUE(host->saw("Export lze provést až ve verzi nového roku, nebo si změňte období."));

  // Closing the dialog exports nothing.
  setup.processing_month = 5;
  setup.show_dialog = [](TExportFormDbCSV& d) { d.BtCloseClick(); };
  ExportPayrollDataCsvWith(setup, source, protocol);
  EXPECT_FALSE(protocol);
  // Still the one load of the first run: neither the refusal nor the closed dialog asked the
  // source for a month.
  EXPECT_EQ(source.loaded.size(), 1u);
}

}  // namespace

namespace {

// Reads through a TParam of its own, so the answer comes from the stored parameters and not from
// the dialog's field.
std::string SavedFolder() {
  auto p = pel::params::TParam::Create();
  std::string text;
  double value = 0;
  (void)p->GetItemByKey("P910", text, value);
  return pel::core::TrimSpaces(text);
}

// "Ulož exportní adresář" writes P910 under the record's lock; a record
// another user holds is not written.
TEST(ExportDbCsvDialog, SavesTheFolderIntoTheParametersUnlessTheyAreHeld) {
  qt_test_app();
  pel::testsupport::PeriodFilesFixture fixture({.month = 5, .state = 2});
  pel::records::InitDfdFiles(PEL_DFD_DIR, PEL_DFD_DIR);
  fixture.WriteParam();
  std::ofstream(fixture.company().params().GetParamLockFilePath(), std::ios::binary) << std::string(16, '\0');
  auto recording = std::make_unique<platform::RecordingDialogHost>();
  platform::RecordingDialogHost* host = recording.get();
  platform::ScopedDialogHost guard(std::move(recording));
  TExportFormDbCSV dialog(2026, 5, true, "");
  // setText does not count as the user's edit, so the change handler is called by hand to enable
  // the save item, whose state is checked below.
  dialog.EdExpPath->setText(" /data/vystup/ ");
  dialog.EdExpPathChange();
  {
    // A second parameter object holds the lock while the dialog tries to save. The attempt must
    // fail with the message for a record being edited, not the one for a read error, and leave the
    // item enabled for the retry.
    auto other = pel::params::TParam::Create();
    ASSERT_EQ(other->ReadRecord(true), pel::base::TReadLockResult::Read);
    EXPECT_FALSE(dialog.MnUlozParClick());
    EXPECT_TRUE(host->saw("Nelze uložit, parametry právě někdo edituje."));
    EXPECT_TRUE(dialog.MnUlozPar->isEnabled());
    other->Unlock();
  }
  EXPECT_NE(SavedFolder(), "/data/vystup/");
  // The same dialog saves once the other holder has unlocked. The stored path has lost its
  // surrounding blanks, and the item is disabled until the next edit.
  EXPECT_TRUE(dialog.MnUlozParClick());
  EXPECT_EQ(SavedFolder(), "/data/vystup/");
  EXPECT_FALSE(dialog.MnUlozPar->isEnabled());
  pel::params::ResetCompanyParams();
}

}  // namespace

namespace {

// The protocol window's "SFTP klient" opens the installation's SFTP client
// (its settings: no arguments).
TEST(ExportDbCsvRun, TheSftpSettingsStartTheInstallationsClient) {
  qt_test_app();
  pel::testsupport::PeriodFilesFixture fixture({.month = 5, .state = 2});
  pel::records::InitDfdFiles(PEL_DFD_DIR, PEL_DFD_DIR);
  fixture.WriteParam();
  platform::ScopedDialogHost guard(std::make_unique<platform::RecordingDialogHost>());
  // The script goes where the start parameters expect the client, since the settings action takes
  // its program from the run's parameters and does not use the send callback passed below.
  const std::string program = pel::base::StartParams().GetSftpClientExePath();
  fs::create_directories(fs::path(program).parent_path());
  const std::string args = fixture.company().root() + "sftp-args";
  // This script writes the number of its arguments, so "0" proves that the client was started
  // without the list file.
  std::ofstream(program) << "#!/bin/sh\necho \"$#\" > \"" << args << ".tmp\" && mv \"" << args << ".tmp\" \"" << args
                         << "\"\n";
  fs::permissions(program, fs::perms::owner_all);
  TExportProtocolForm protocol;
  protocol.PrepareSending("/x/FileSez.csv", [](const std::string&) { return true; });
  protocol.SftpSettings()->trigger();
  for (int i = 0; i < 500 && !fs::exists(args); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_EQ(ReadBytes(args), "0\n");
}

}  // namespace
