// The copy of the accounting outputs: which files each format copies and
// under which names, the invoice files of a run of any length, the refusals
// and their status texts (an error box only for real failures), and the
// saving of the accounting folder into the parameter record, which another
// user may hold.
#include <gtest/gtest.h>
#include "testsupport/main/test_dirs.h"

#include <QApplication>
#include <QAction>
#include <QLineEdit>
#include <QMainWindow>
#include <QTimer>
#include <QPushButton>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <set>

#include "accounting/forms/AccountingCopyForm.h"
#include "accounting/outputs/output_staging.h"
#include "params/company/TParam.h"
#include "base/start/TParamSpust_obj.h"
#include "platform/drives/drives.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "records/dfd/DFDFiles.h"
#include "testsupport/fixtures/period_files_fixture.h"
#include "ui/tests/qt_test_app.h"

namespace pel::accounting {
namespace {

namespace fs = std::filesystem;
using platform::Answer;

std::set<std::string> FilesIn(const std::string& folder) {
  std::set<std::string> names;
  for (const auto& e : fs::directory_iterator(folder)) names.insert(e.path().filename().string());
  return names;
}

std::string Read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

struct AccountingCopy : ::testing::Test {
  AccountingCopy() {
    qt_test_app();
    records::InitDfdFiles(PEL_DFD_DIR, PEL_DFD_DIR);
    fixture.WriteParam();
    std::ofstream(fixture.company().params().GetParamLockFilePath(), std::ios::binary) << std::string(16, '\0');
    (void)params::SetCompanyParams(params::TParam::Create());
    fs::create_directories(accounting_dir);
  }
  ~AccountingCopy() override { params::ResetCompanyParams(); }

  void Write(const std::string& path, const std::string& content) const {
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << content;
  }
  AccountingCopySettings Settings(int code) const {
    AccountingCopySettings s;
    s.format_code = code;
    s.names.year = 2026;
    s.names.month = 3;
    s.accounting_dir = accounting_dir;
    s.export_folder = target;
    return s;
  }
  std::string Status(const TUceKopieForm& form) const { return form.StatusText().toStdString(); }
  std::string SavedExportFolder() const {
    auto p = params::TParam::Create();
    std::string text;
    double value = 0;
    (void)p->GetItemByKey("P044", text, value);
    return text;
  }

  testsupport::PeriodFilesFixture fixture{{.month = 3, .state = 2}};
  std::string accounting_dir = fixture.company().root() + "UCETNI/";
  std::string target = fixture.company().root() + "import/mzdy";
};

// The recording host must outlive the forms; it is installed per test.
struct Dialogs {
  Dialogs() : host(new platform::RecordingDialogHost), scoped(std::unique_ptr<platform::DialogHost>(host)) {}
  platform::RecordingDialogHost* host;
  platform::ScopedDialogHost scoped;
};

TEST_F(AccountingCopy, EachFormatCopiesItsFilesUnderTheirNames) {
  struct Case {
    int code;
    std::vector<std::string> written;  // in the accounting folder
    std::set<std::string> copied;      // what the target then holds
    bool name_editable;
  };
  const Case cases[] = {
      {24, {"MZ_UCETN.TXT", "MZUCE03.TXT"}, {"MZ_UCETN.TXT"}, true},
      // The copy of a code-27 file takes the name its importer expects.
      {27, {"PM032026.DBF"}, {"PAM032026.DBF"}, true},
      {52, {"MZUCE03.DBF", "MZUCE03.DBX"}, {"MZUCE03.DBF", "MZUCE03.DBX"}, true},
      {56, {"MZUCE03.CSV", "MZBANK03.CSV"}, {"MZUCE03.CSV", "MZBANK03.CSV"}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    Dialogs d;
    fs::remove_all(accounting_dir);
    fs::remove_all(target);
    for (const std::string& name : c.written) Write(accounting_dir + name, "obsah " + name);
    TUceKopieForm form(Settings(c.code));
    EXPECT_EQ(form.LEOutputName->isEnabled(), c.name_editable);
    QTest::mouseClick(form.btZalDisk, Qt::LeftButton);
    EXPECT_EQ(Status(form), "  Kopie (na účetní disk) v pořádku vytvořena.");
    EXPECT_EQ(FilesIn(target), c.copied);
    EXPECT_EQ(Read(target + "/" + *c.copied.begin()).substr(0, 6), "obsah ");
    EXPECT_EQ(form.DEditDiskUce->text().toStdString(), target + "/");
    // Showing the folder used is no edit that would ask to be saved.
    EXPECT_FALSE(form.MnUlozPar->isEnabled());
    EXPECT_TRUE(d.host->entries().empty()) << d.host->texts();
  }
}

TEST_F(AccountingCopy, InvoiceFilesOfAnyNumberReplaceThoseOfAnEarlierCopy) {
  Dialogs d;
  for (const char* name : {"FAKTURY1.TXT", "FAKTURY2.TXT", "FAKTURY10.TXT"}) Write(accounting_dir + name, name);
  // What an output step holds while it writes is not this run's output.
  Write(accounting_dir + outputs::kOutputStagingFolder + "/FAKTURY3.TXT", "staged");
  Write(accounting_dir + outputs::kOutputStagingFolder + ".lck", "");
  Write(accounting_dir + "FAKTURY.TXT", "no number");
  // An earlier, longer run left FAKTURY11 in the import folder.
  Write(target + "/FAKTURY2.TXT", "old");
  Write(target + "/FAKTURY11.TXT", "old");
  for (int i = 0; i < 2; ++i) d.host->queue_answer(Answer::Yes);
  TUceKopieForm form(Settings(51));
  EXPECT_FALSE(form.LEOutputName->isEnabled());
  QTest::mouseClick(form.btZalDisk, Qt::LeftButton);
  EXPECT_EQ(Status(form), "  Kopie (na účetní disk) v pořádku vytvořena.");
  EXPECT_EQ(FilesIn(target), (std::set<std::string>{"FAKTURY1.TXT", "FAKTURY10.TXT", "FAKTURY2.TXT"}));
  EXPECT_EQ(Read(target + "/FAKTURY2.TXT"), "FAKTURY2.TXT");
  EXPECT_TRUE(d.host->saw("chcete jej smazat ?")) << d.host->texts();
}

TEST_F(AccountingCopy, RefusalsShowTheirReasonAndOnlyFailuresABox) {
  Write(accounting_dir + "MZ_UCETN.TXT", "nove");
  struct Case {
    std::string folder;
    std::string name;
    bool old_copy;  // the target already holds the file, the user declines
    std::string status;
    bool box;
  };
  const Case cases[] = {
      {"   ", "MZ_UCETN.TXT", false, "  Nevyplněná cesta pro kopii !", false},
      {"A:", "MZ_UCETN.TXT", false, "  Zadaný exportní disk A:\\ nenalezen !", false},
      {target, "  ", false, "  kopie neprovedena. (Zadejte prosím název výstupního účetního souboru.)", true},
      {target, "MZ_UCETN.TXT", true,
       "  kopie neprovedena. (Kopie přerušena uživatelem - zakázal nahrazení souboru.)", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.status);
    Dialogs d;
    fs::remove_all(target);
    if (c.old_copy) {
      Write(target + "/MZ_UCETN.TXT", "stara");
      d.host->queue_answer(Answer::No);
    }
    TUceKopieForm form(Settings(24));
    form.DEditMedium->setText(QString::fromStdString(c.folder));
    form.LEOutputName->setText(QString::fromStdString(c.name));
    (void)form.CopyTo(c.folder, "na jiné médium");
    EXPECT_EQ(Status(form), c.status);
    EXPECT_EQ(d.host->saw("Chyba - kopie přerušena - "), c.box) << d.host->texts();
    if (c.old_copy) {
      EXPECT_EQ(Read(target + "/MZ_UCETN.TXT"), "stara");
    }
  }
}

// The diskette drives are folders that drives.ini maps: a drive the map does
// not name cannot be chosen, a mapped one takes the copy, and one gone by the
// time of the copy asks for a diskette, then gives up with nothing copied.
TEST_F(AccountingCopy, TheDisketteCopyGoesToTheFolderItsDriveIsMappedTo) {
  Write(accounting_dir + "MZ_UCETN.TXT", "nove");
  const std::string drive_a = fixture.company().root() + "disketa_a/";
  struct Case {
    const char* name;
    bool gone_before_the_copy;
    std::string status;
  };
  const Case cases[] = {
      {"a mapped drive", false, "  Kopie (na disketu A) v pořádku vytvořena."},
      {"a drive gone meanwhile", true, "  Záloha přerušena."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Dialogs d;
    fs::remove_all(drive_a);
    fs::create_directories(drive_a);
    platform::DriveMap map = platform::drive_map();
    map.set_drive('A', drive_a);
    platform::ScopedDriveMap mapped(map);
    TUceKopieForm form(Settings(24));
    EXPECT_TRUE(form.RBDisketaA->isEnabled());
    EXPECT_FALSE(form.RBDisketaB->isEnabled()) << "B is not mapped";
    form.RBDisketaA->click();
    ASSERT_TRUE(form.btZalFlop->isEnabled());
    if (c.gone_before_the_copy) fs::remove_all(drive_a);
    QTest::mouseClick(form.btZalFlop, Qt::LeftButton);
    EXPECT_EQ(Status(form), c.status);
    EXPECT_EQ(fs::exists(drive_a + "MZ_UCETN.TXT"), !c.gone_before_the_copy);
    if (c.gone_before_the_copy) {
      EXPECT_TRUE(d.host->saw("Vložte do disketové jednotky disketu připravenou \rke kopii dat")) << d.host->texts();
      EXPECT_TRUE(d.host->saw("Disketa A nenalezena...kopírování přerušeno!!!")) << d.host->texts();
      EXPECT_FALSE(fs::exists(drive_a));
    } else {
      EXPECT_EQ(Read(drive_a + "MZ_UCETN.TXT"), "nove");
      EXPECT_TRUE(d.host->entries().empty()) << d.host->texts();
    }
  }
}

TEST_F(AccountingCopy, AMissingOutputKeepsTheFormClosed) {
  Dialogs d;
  EXPECT_EQ(OpenAccountingCopy(Settings(51)), -1);
  EXPECT_TRUE(d.host->saw("Chyba - výstupní soubor účetnictví nexistuje.\n\rHledaný soubor: " + accounting_dir +
                          "FAKTURY1.TXT"))
      << d.host->texts();
  EXPECT_EQ(OpenAccountingCopy(Settings(26)), -1);
  EXPECT_TRUE(d.host->saw("Hledaný soubor: " + accounting_dir + "UCEMZDY.603")) << d.host->texts();
}

TEST_F(AccountingCopy, AnEditedFolderIsSavedOnCloseUnlessTheParametersAreHeld) {
  Dialogs d;
  TUceKopieForm form(Settings(24));
  form.show();
  EXPECT_FALSE(form.MnUlozPar->isEnabled());
  form.DEditDiskUce->setText("  D:\\UCTO\\IMPORT ");
  EXPECT_TRUE(form.MnUlozPar->isEnabled());

  // Another user holds the record: the user chose to save, so the form stays.
  auto other = params::TParam::Create();
  ASSERT_EQ(other->ReadRecord(true), base::TReadLockResult::Read);
  d.host->queue_answer(Answer::Yes);
  EXPECT_FALSE(form.close());
  EXPECT_TRUE(form.isVisible());
  EXPECT_TRUE(d.host->saw("Nelze uložit, parametry právě někdo edituje.")) << d.host->texts();
  EXPECT_NE(SavedExportFolder(), "D:\\UCTO\\IMPORT");
  other->Unlock();

  d.host->queue_answer(Answer::Yes);
  EXPECT_TRUE(form.close());
  EXPECT_EQ(SavedExportFolder(), "D:\\UCTO\\IMPORT");
  EXPECT_FALSE(form.MnUlozPar->isEnabled());
  EXPECT_EQ(form.Result(), 1);
}

// Minimising the copy, opened the way the run's window opens it, takes every
// window of the program down with it; bringing the main window back from the
// taskbar brings the copy back too.
TEST_F(AccountingCopy, MinimisingTheCopyMinimisesTheWholeProgram) {
  Dialogs d;
  Write(accounting_dir + "MZ_UCETN.TXT", "MD;311;100\r\n");
  QMainWindow main_window;
  main_window.setObjectName("Main");
  main_window.show();
  QWidget notes;
  notes.setObjectName("Notes");
  notes.show();
  bool looked = false;
  QTimer::singleShot(0, [&] {
    auto* form = qobject_cast<TUceKopieForm*>(QApplication::activeModalWidget());
    ASSERT_NE(form, nullptr);
    looked = true;
    form->showMinimized();
    EXPECT_TRUE(form->isMinimized());
    EXPECT_TRUE(main_window.isMinimized());
    EXPECT_TRUE(notes.isMinimized());
    main_window.showNormal();
    EXPECT_FALSE(form->isMinimized());
    EXPECT_FALSE(notes.isMinimized());
    QTest::mouseClick(form->btleave, Qt::LeftButton);
  });
  EXPECT_EQ(OpenAccountingCopy(Settings(24)), 1) << d.host->texts();
  EXPECT_TRUE(looked);
}

}  // namespace
}  // namespace pel::accounting
