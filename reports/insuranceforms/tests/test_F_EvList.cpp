// The record-sheet editor on two sheets of one employee: read-only opening,
// the row sums, the save of both halves odd first, the checks of the
// company fields, the close question and a save that cannot be written.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "params/company/TParam.h"
#include "base/start/TParamSpust_obj.h"
#include "payrolldata/accounting/record_sheets.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "records/dfd/DFDFiles.h"
#include "reports/insuranceforms/F_EvList.h"
#include "testsupport/fixtures/period_files_fixture.h"
#include "testsupport/main/test_dirs.h"
#include "ui/tests/qt_test_app.h"

namespace pel::reports {
namespace {

using payrolldata::TEvListFileRecord;
using payrolldata::TEvListRecord;
using payrolldata::TExtObjectListEvList;
using payrolldata::Type_EvList_obj;
using Bytes = std::vector<std::uint8_t>;

// A file that cannot be opened gives an empty vector. Binary mode keeps every byte, so two results
// can be compared directly.
Bytes ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Builds one half whose numbers tell where they came from. Row n holds excluded + n excluded days
// and a base of 1000 × n, and B19 repeats the part number. With excluded = 15 the rows hold 16, 17
// and 18 days.
TEvListRecord Half(std::int32_t owner, int part, const std::string& surname, int excluded) {
  Type_EvList_obj h;
  EXPECT_TRUE(h.SetItemByKey("EL001", std::to_string(owner)));
  EXPECT_TRUE(h.SetItemByKey("EL233", std::to_string(part)));
  // Stored without the leading zero; the editor's list is expected to show it as 01.
  EXPECT_TRUE(h.SetItemByKey("EL203", "1"));
  EXPECT_TRUE(h.SetItemByKey("EL205", surname));
  EXPECT_TRUE(h.SetItemByKey("EL202", "2026"));
  EXPECT_TRUE(h.SetItemByKey("EL234", "CZ"));
  for (int row = 1; row <= 3; ++row) {
    const std::string r = std::to_string(row);
    EXPECT_TRUE(h.SetItemByKey("B19_" + r, std::to_string(part)));
    EXPECT_TRUE(h.SetItemByKey("B25_" + r, std::to_string(excluded + row)));
    EXPECT_TRUE(h.SetItemByKey("B24_" + r, std::to_string(1000 * row)));
    // Rows 2 and 3 stay blank, so the tests can see the blank shown as "-" and stored as a blank
    // again.
    EXPECT_TRUE(h.SetItemByKey("B30_" + r, row == 1 ? "A" : " "));
  }
  // Row 1, mark 1 in lower case, to prove that loading ignores case.
  EXPECT_TRUE(h.SetItemByKey("B3121", "a"));
  TEvListRecord rec;
  h.CopyToRecord(rec);
  return rec;
}

// Writes a parameter file and a sheet file, then loads the list from disk as the program would.
// The company parameters are held globally, so the fixture puts its own in place for the test and
// restores the earlier ones in TearDown.
class RecordSheetForm : public ::testing::Test {
 protected:
  void SetUp() override {
    qt_test_app();
    records::InitDfdFiles(PEL_DFD_DIR, PEL_DFD_DIR);
    files_.WriteParam();
    files_.company().params().EnsureParamLockFile();
    auto param = params::TParam::Create(files_.path("MZ_PARAM.DTA"));
    param->SetSheetCompanyName("Zkušební firma s.r.o.");
    // SetCompanyParams returns the parameters it replaces; they are kept here for TearDown.
    previous_ = params::SetCompanyParams(std::move(param));
    path_ = files_.company().params().GetEldpFilePath();
    // Employee 120 with two sheets (parts 1-2 and 3-4).
    Bytes file;
    // The four halves get the keys 1201 to 1204, employee number times 10 plus part, with excluded
    // bases of 0, 5, 10 and 15.
    for (int sheet = 0; sheet < 2; ++sheet) {
      TEvListFileRecord raw;
      // Two halves make one file record, the odd part first.
      payrolldata::SheetToFileRecord(Half(120, 2 * sheet + 1, "Nováková", 10 * sheet),
                                     Half(120, 2 * sheet + 2, "Nováková", 10 * sheet + 5), raw);
      file.insert(file.end(), raw.begin(), raw.end());
    }
    std::filesystem::create_directories(std::filesystem::path(path_).parent_path());
    std::ofstream(path_, std::ios::binary)
        .write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
    ASSERT_EQ(list_.Load(nullptr), core::LoadResult::Loaded);
    // The file's bytes before any editing; tests that must not write compare against them.
    before_ = ReadAll(path_);
  }
  void TearDown() override {
    // The list lets go of its file before the parameters and item descriptions are taken down.
    list_.CloseFile();
    (void)params::SetCompanyParams(std::move(previous_));
    records::FreeDfdFiles();
  }

  // Looks a control up by object name among all descendants. A missing one is reported by name,
  // but null is still returned.
  template <typename T = QLineEdit>
  static T* Find(TF_Evidencni_Listy& f, const char* name) {
    auto* w = f.findChild<T*>(name);
    EXPECT_NE(w, nullptr) << name;
    return w;
  }
  // Fires textChanged as typing does but sends no key events, so the key check of the event filter
  // is bypassed.
  static void Type(TF_Evidencni_Listy& f, const char* name, const QString& text) { Find(f, name)->setText(text); }

  // The declaration order matters: dialogs_ must refer to the host before owned_ is moved into
  // host_. The object itself stays where it is, so the reference remains valid.
  std::unique_ptr<platform::RecordingDialogHost> owned_ = std::make_unique<platform::RecordingDialogHost>();
  platform::RecordingDialogHost& dialogs_ = *owned_;
  platform::ScopedDialogHost host_{std::move(owned_)};
  testsupport::PeriodFilesFixture files_{{.company = 8, .month = 12}};
  std::unique_ptr<params::TParam> previous_;
  std::string path_;
  TExtObjectListEvList list_;
  Bytes before_;
};

TEST_F(RecordSheetForm, OpensReadOnlyWithTheStoredValuesAndClosesWithoutAQuestion) {
  // A stored sum that differs from the rows is shown as stored.
  ASSERT_TRUE(list_.FindByKey(1204)->SetItemByKey("EL216", "99"));
  // 1204 is employee 120, part 4, the even half of the second sheet.
  TF_Evidencni_Listy f(list_, *list_.FindByKey(1204));
  EXPECT_EQ(f.windowTitle(), QString::fromUtf8("Aktualizace evidenčních listů"));
  EXPECT_TRUE(f.IsViewOnly());
  EXPECT_FALSE(f.m_Ulozit->isEnabled());
  // The list covers a personal field, a row field, two company fields and a sum, so each group of
  // controls is seen disabled.
  for (const char* name : {"se_Prijmeni", "ne_prubeh_VylDny_2", "se_NovyVS_SSZ", "e_ModNazevOrg", "ne_SVylDny"})
    EXPECT_FALSE(Find<QWidget>(f, name)->isEnabled()) << name;
  EXPECT_EQ(Find(f, "se_Prijmeni")->text(), QString::fromUtf8("Nováková"));
  EXPECT_EQ(Find<QComboBox>(f, "cb_TypELDP")->currentText(), "01");
  EXPECT_EQ(Find(f, "ne_SVylDny")->text(), "99");  // not recomputed on opening
  EXPECT_TRUE(Find<QCheckBox>(f, "cb_prubeh_Mes1_1")->isChecked());  // "a" counts as ticked
  EXPECT_FALSE(Find<QCheckBox>(f, "cb_prubeh_Mes1_2")->isChecked());
  EXPECT_EQ(Find<QComboBox>(f, "cb_PrubehMalyRoz_1")->currentText(), "A");
  EXPECT_EQ(Find<QComboBox>(f, "cb_PrubehMalyRoz_2")->currentText(), "-");  // empty shows "-"
  EXPECT_EQ(Find(f, "e_ModNazevOrg")->text(), QString::fromUtf8("Zkušební firma s.r.o."));
  EXPECT_FALSE(f.IsModified());

  f.show();
  // Nothing was edited, so closing must neither ask nor touch the file.
  EXPECT_TRUE(f.close());
  EXPECT_TRUE(dialogs_.entries().empty()) << dialogs_.texts();
  EXPECT_EQ(ReadAll(path_), before_);
}

// Covers both refusals of m_EditovatClick. In the first the sheet file is already taken when the
// lock fails, so it has to be given back; in the second the sheet file itself cannot be taken.
TEST_F(RecordSheetForm, EditingIsRefusedWhileTheParametersAreHeldOrTheSheetFileIsGone) {
  {
    // Another holder of the company parameters' lock.
    auto other = params::TParam::Create(files_.path("MZ_PARAM.DTA"));
    ASSERT_EQ(other->ReadRecord(true), base::TReadLockResult::Read);
    TF_Evidencni_Listy f(list_, *list_.FindByKey(1201));
    f.m_Editovat->trigger();
    EXPECT_TRUE(f.IsViewOnly());
    EXPECT_FALSE(Find(f, "se_Prijmeni")->isEnabled());
    ASSERT_NE(list_.GetFileStream(), nullptr);
    EXPECT_FALSE(list_.GetFileStream()->IsWritable());  // the sheet file given back
    // Released so that the second refusal can come only from the missing file.
    other->Unlock();
  }
  std::filesystem::remove(path_);
  TF_Evidencni_Listy f(list_, *list_.FindByKey(1201));
  f.m_Editovat->trigger();
  EXPECT_TRUE(f.IsViewOnly());
  EXPECT_TRUE(f.m_Editovat->isEnabled());
}

TEST_F(RecordSheetForm, RowValuesKeepTheSumsAndTheSaveWritesBothHalvesOddFirst) {
  TF_Evidencni_Listy f(list_, *list_.FindByKey(1204));
  f.m_Editovat->trigger();
  ASSERT_FALSE(f.IsViewOnly()) << dialogs_.texts();
  EXPECT_FALSE(f.m_Editovat->isEnabled());
  EXPECT_TRUE(Find(f, "se_Prijmeni")->isEnabled());
  // Sums and the IČO stay disabled even while editing.
  EXPECT_FALSE(Find(f, "ne_SVylDny")->isEnabled());
  EXPECT_FALSE(Find(f, "ne_ICO")->isEnabled());

  // Replaces the 17 days of row 2; rows 1 and 3 keep 16 and 18, so the sum must become 74.
  Type(f, "ne_prubeh_VylDny_2", "40");
  EXPECT_TRUE(f.IsModified());
  EXPECT_TRUE(f.m_Ulozit->isEnabled());
  // Row values belong to this half alone and must not set the personal flag.
  EXPECT_FALSE(f.PersonalDataChanged());
  EXPECT_EQ(Find(f, "ne_SVylDny")->text(), QString::number(16 + 40 + 18));
  Type(f, "ne_prubeh_Zakl_3", "5000");
  EXPECT_EQ(Find(f, "ne_SZakl")->text(), QString::number(1000 + 2000 + 5000));
  Type(f, "se_Prijmeni", QString::fromUtf8("Dvořáková"));
  EXPECT_TRUE(f.PersonalDataChanged());
  // The mark is stored under B3233: row 2, and 13 + 20 for the mark.
  Find<QCheckBox>(f, "cb_prubeh_Mes2_13")->setChecked(true);

  ASSERT_TRUE(f.m_UlozitClick()) << dialogs_.texts();
  EXPECT_FALSE(f.IsModified());
  EXPECT_FALSE(f.m_Ulozit->isEnabled());

  const Bytes after = ReadAll(path_);
  // The sheet is overwritten in place; an added record would change the size.
  ASSERT_EQ(after.size(), before_.size());
  EXPECT_TRUE(std::equal(before_.begin(), before_.begin() + 1000, after.begin()));  // first sheet untouched
  // A second list reads the file afresh, so the checks below see what was written and not the
  // objects the form edited.
  TExtObjectListEvList again;
  ASSERT_EQ(again.Load(nullptr), core::LoadResult::Loaded);
  Type_EvList_obj& odd = *again.FindByKey(1203);
  Type_EvList_obj& even = *again.FindByKey(1204);
  EXPECT_EQ(even.ItemInteger("B25_2"), 40);
  EXPECT_EQ(even.ItemInteger("EL216"), 16 + 40 + 18);
  EXPECT_EQ(even.ItemInteger("EL217"), 8000);
  EXPECT_EQ(even.ItemText("B3233"), "A");
  // Half() sets only B3121, so this "N" shows that the save also writes the unticked marks.
  EXPECT_EQ(even.ItemText("B3232"), "N");
  EXPECT_EQ(even.ItemText("B30_2"), "");  // "-" is stored as a blank
  EXPECT_EQ(even.ItemText("B30_1"), "A");
  EXPECT_EQ(even.ItemText("B19_1"), "4");
  // The odd half keeps its rows and takes the new surname.
  EXPECT_EQ(odd.ItemText("EL205"), "Dvořáková");
  // 10 + 2 from the fixture: the partner's rows must survive the change made in the even half.
  EXPECT_EQ(odd.ItemInteger("B25_2"), 12);
  EXPECT_EQ(odd.ItemText("B19_1"), "3");
  // The other sheet of the same employee keeps the old surname, as personal data is shared only
  // within one sheet.
  EXPECT_EQ(again.FindByKey(1201)->ItemText("EL205"), "Nováková");

  f.show();
  // The form is still editing after the save, so it is closing that gives the sheet file back.
  EXPECT_TRUE(f.close());
  EXPECT_TRUE(dialogs_.entries().empty()) << dialogs_.texts();
  ASSERT_NE(list_.GetFileStream(), nullptr);
  EXPECT_FALSE(list_.GetFileStream()->IsWritable());  // given back for reading
}

TEST_F(RecordSheetForm, CompanyFieldsAreCheckedWhenLeftAndBeforeTheSave) {
  TF_Evidencni_Listy f(list_, *list_.FindByKey(1201));
  f.m_Editovat->trigger();
  ASSERT_FALSE(f.IsViewOnly());
  f.show();
  // A widget gets the keyboard focus only while its window is the active one.
  QApplication::setActiveWindow(&f);

  // Letters typed into the variable symbol are dropped; a pasted one is refused.
  QLineEdit* vs = Find(f, "se_NovyVS_SSZ");
  vs->clear();
  vs->setFocus();
  // Sends real key events through the event filter, which swallows the letter.
  QTest::keyClicks(vs, "12a3");
  EXPECT_EQ(vs->text(), "123");
  // setText stands for pasting: it passes no key check, so only the check on leaving can refuse
  // the letter.
  vs->setText("12a");
  EXPECT_FALSE(f.se_VS_SSZExit());
  EXPECT_TRUE(dialogs_.saw("obsahuje nepovolené znaky \"a\"")) << dialogs_.texts();
  vs->setText("123");
  EXPECT_TRUE(f.se_VS_SSZExit());
  EXPECT_TRUE(f.ParamsChanged());

  auto* office = Find<QComboBox>(f, "cb_CisloOkresuCSSZ");
  EXPECT_EQ(office->itemText(0), QString::fromUtf8("0...Nevyplněno"));
  EXPECT_GT(office->count(), 89);
  // The first entry means not filled in and is treated as a blank.
  office->setCurrentIndex(0);
  dialogs_.clear();
  EXPECT_FALSE(f.cb_CisloOkresuCSSZExit());
  EXPECT_TRUE(dialogs_.saw("Není vyplněno!")) << dialogs_.texts();
  office->setCurrentIndex(5);
  EXPECT_TRUE(f.cb_CisloOkresuCSSZExit());

  // Three blanks are trimmed to nothing, so the save stops at its first check, before a record or
  // file is touched.
  Find(f, "e_ModNazevOrg")->setText("   ");
  dialogs_.clear();
  EXPECT_FALSE(f.m_UlozitClick());
  EXPECT_TRUE(dialogs_.saw(kOrganisationNameMissing)) << dialogs_.texts();
  EXPECT_EQ(ReadAll(path_), before_);
  EXPECT_TRUE(f.IsModified());

  // With a name the parameters are written: the long name split over p050 and p051.
  const std::string name(72, 'X');
  Find(f, "e_ModNazevOrg")->setText(QString::fromStdString(name));
  ASSERT_TRUE(f.m_UlozitClick()) << dialogs_.texts();
  // Opened anew from the file, so the values are read back from disk.
  auto written = params::TParam::Create(files_.path("MZ_PARAM.DTA"));
  EXPECT_EQ(written->ItemText("P088"), "123");
  EXPECT_EQ(written->ItemText("VP009"), name);
  // The list shows code and name joined by three dots; only the code before them is stored.
  EXPECT_EQ(written->ItemText("P059"), office->currentText().section("...", 0, 0).toStdString());
}

// Leaving the office list unchosen is refused once: the message box that
// takes the focus, or the list's own drop-down, checks nothing again.
TEST_F(RecordSheetForm, OnlyTheUsersLeavingChecksTheOffice) {
  // The focus events are sent by hand, so the result does not depend on which window is active.
  TF_Evidencni_Listy f(list_, *list_.FindByKey(1201));
  f.m_Editovat->trigger();
  ASSERT_FALSE(f.IsViewOnly());
  auto* office = Find<QComboBox>(f, "cb_CisloOkresuCSSZ");
  office->setCurrentIndex(0);
  dialogs_.clear();
  for (Qt::FocusReason reason : {Qt::ActiveWindowFocusReason, Qt::PopupFocusReason}) {
    QFocusEvent away(QEvent::FocusOut, reason);
    QApplication::sendEvent(office, &away);
  }
  EXPECT_TRUE(dialogs_.entries().empty()) << dialogs_.texts();
  QFocusEvent tab(QEvent::FocusOut, Qt::TabFocusReason);
  QApplication::sendEvent(office, &tab);
  // Exactly one message: a count of two would mean that the refusal had triggered the check again.
  EXPECT_EQ(dialogs_.entries().size(), 1u) << dialogs_.texts();
  EXPECT_TRUE(dialogs_.saw("Není vyplněno!")) << dialogs_.texts();
}

// Goes through the three answers on one form: cancel keeps it open, yes with a refused write also
// keeps it open, and no closes it.
TEST_F(RecordSheetForm, ClosingWithChangesAsksAndAFailedSaveIsToldAndKeepsTheForm) {
  TF_Evidencni_Listy f(list_, *list_.FindByKey(1203));
  f.m_Editovat->trigger();
  ASSERT_FALSE(f.IsViewOnly());
  Type(f, "se_Jmeno", "Eva");
  f.show();

  // The answer is queued beforehand, as the question is put and answered inside close().
  dialogs_.queue_answer(platform::Answer::Cancel);
  EXPECT_FALSE(f.close());
  ASSERT_EQ(dialogs_.entries().size(), 1u);
  EXPECT_EQ(dialogs_.entries()[0].message.text, kAskSaveChanges);
  EXPECT_TRUE(f.isVisible());

  // The file is taken away for reading only: the write is refused.
  list_.CloseFile();
  list_.OpenForRead();
  dialogs_.clear();
  dialogs_.queue_answer(platform::Answer::Yes);
  EXPECT_FALSE(f.close());
  EXPECT_TRUE(dialogs_.saw("nepodařilo uložit")) << dialogs_.texts();
  // The change must stay marked after the failure; otherwise the next close would drop it without
  // asking.
  EXPECT_TRUE(f.IsModified());
  EXPECT_TRUE(f.isVisible());
  EXPECT_EQ(ReadAll(path_), before_);

  // "Ne" closes without writing.
  dialogs_.clear();
  // The question is asked again because the failed save left the form modified.
  dialogs_.queue_answer(platform::Answer::No);
  EXPECT_TRUE(f.close());
  EXPECT_TRUE(dialogs_.saw(kAskSaveChanges));
  EXPECT_EQ(ReadAll(path_), before_);
}

}  // namespace
}  // namespace pel::reports
