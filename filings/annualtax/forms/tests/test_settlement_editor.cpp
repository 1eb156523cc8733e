// The settlement editor over a saved settlement list: what is asked and
// saved when the user steps between employees or closes, what a refused
// check or a failed store leaves behind, the refund preview of the entered
// figures and the children's rows.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "base/app/AppContext.h"
#include "filings/annualtax/forms/RZDForm.h"
#include "params/company/TParam.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "payrolldata/reconciliation/TaxReconciliation.h"
#include "payrolldata/reconciliation/ReconciliationItems.h"
#include "testsupport/editors/editor_test_support.h"
#include "ui/app/form_print.h"
#include "ui/tests/qt_test_app.h"

namespace pel::filings {
namespace {

namespace fs = std::filesystem;
namespace pd = payrolldata;

pd::Type_RZD_obj Person(int id, const std::string& first_name) {
  pd::Type_RZD_obj r;
  EXPECT_TRUE(pd::SetRzdItem(r, 9501, std::to_string(id)));
  EXPECT_TRUE(pd::SetRzdItem(r, 9502, std::to_string(id - 100)));
  EXPECT_TRUE(pd::SetRzdItem(r, 9504, first_name));
  EXPECT_TRUE(pd::SetRzdItem(r, 9577, "Zikmund"));
  return r;
}

class SettlementEditor : public ::testing::Test {
 protected:
  void SetUp() override {
    company.WriteParamFile();
    const base::TParamSpust_obj& sp = base::StartParams();
    fs::create_directories(sp.GetTaxReconciliationDir());
    file = sp.GetTaxReconciliationDir() + "RZ25RD.DTA";
  }
  void TearDown() override { params::ResetCompanyParams(); }

  // Writes the records and opens the list over them, as the list screen does.
  void Save(const std::vector<pd::Type_RZD_obj>& records) {
    {
      pd::TExtObjectListRZD writer(2026);
      writer.SetFileName(file);
      ASSERT_EQ(writer.Load(nullptr), core::LoadResult::Loaded);
      for (const pd::Type_RZD_obj& r : records) {
        auto item = std::make_unique<pd::Type_RZD_obj>();
        item->SetRecord(r.Record());
        writer.Add(std::move(item));
      }
      ASSERT_TRUE(writer.BeginEdit());
      ASSERT_TRUE(writer.SaveAll());
      writer.EndEdit();
    }
    list = std::make_unique<pd::TExtObjectListRZD>(2026);
    list->SetFileName(file);
    ASSERT_EQ(list->Load(nullptr), core::LoadResult::Loaded);
  }
  // The name of record `index` as the file holds it.
  std::string StoredName(int index) const {
    pd::TExtObjectListRZD reader(2026);
    reader.SetFileName(file);
    EXPECT_EQ(reader.Load(nullptr), core::LoadResult::Loaded);
    return pd::RzdItemText(*reader.GetItem(index), 9504);
  }
  // The editor as the list opens it on `index`, stepping through `rows`.
  std::unique_ptr<TRZDForm> Open(int index, std::vector<int> rows) {
    auto form = std::make_unique<TRZDForm>();
    form->SetExtObjectListRZD(list.get());
    form->ShowRecordAt(index);
    form->SetNavigationList(std::move(rows));
    form->UpdateNavigationButtons();
    return form;
  }
  template <class T>
  static T* W(TRZDForm& f, const char* name) {
    T* w = f.findChild<T*>(QString::fromUtf8(name));
    EXPECT_NE(w, nullptr) << name;
    return w;
  }
  static QString Text(TRZDForm& f, const char* name) { return W<QLineEdit>(f, name)->text(); }
  static void Type(TRZDForm& f, const char* name, const char* text) {
    W<QLineEdit>(f, name)->setText(QString::fromUtf8(text));
  }
  static QString Position(TRZDForm& f) { return W<QLabel>(f, "StatPozice")->text(); }

  bool app_ = (static_cast<void>(qt_test_app()), true);
  editors::master::testing::EditorCompany company;
  std::string file;
  std::unique_ptr<pd::TExtObjectListRZD> list;
};

TEST_F(SettlementEditor, ASingleRowDisablesBothStepsAndClosingUnchangedAsksNothing) {
  Save({Person(101, "Jan")});
  auto f = Open(0, {0});
  EXPECT_EQ(Text(*f, "LEJmeno"), "Jan");
  EXPECT_EQ(Text(*f, "LEIdzam"), "101");
  EXPECT_FALSE(W<QPushButton>(*f, "SPPrev")->isEnabled());
  EXPECT_FALSE(W<QPushButton>(*f, "SPNext")->isEnabled());
  EXPECT_EQ(Position(*f), "  1/1");
  EXPECT_FALSE(f->findChild<QAction*>("MnUlozit")->isEnabled());
  // Text fields hold what their items hold.
  EXPECT_EQ(W<QLineEdit>(*f, "LERodCis1")->maxLength(), 6);
  EXPECT_EQ(W<QLineEdit>(*f, "se_SlevaNaDeti_Prijmeni_12")->maxLength(), 35);
  f->show();
  EXPECT_TRUE(f->close());
  EXPECT_TRUE(company.host().entries().empty()) << company.host().texts();
}

// Last year's wage list can be asked for only when last December's wage
// lists of the company are there.
TEST_F(SettlementEditor, LastYearsWageListOnlyWithLastDecembersFile) {
  Save({Person(101, "Jan")});
  const base::TParamSpust_obj& own = base::StartParams();
  auto last = base::TParamSpust_obj::CreateForCompanyAndYear(
      own.GetProgramRoot(), own.GetDataRoot(), own.GetCompanyNumber(), static_cast<std::uint16_t>(own.GetYear() - 1));
  last->SetPeriod(12, 2);
  const std::filesystem::path wage_lists = last->GetWageListFilePath(false);
  std::filesystem::remove(wage_lists);
  {
    auto f = Open(0, {0});
    EXPECT_FALSE(f->findChild<QAction*>("MnMzdovyList")->isEnabled());
  }
  std::filesystem::create_directories(wage_lists.parent_path());
  std::ofstream(wage_lists) << "";
  auto f = Open(0, {0});
  EXPECT_TRUE(f->findChild<QAction*>("MnMzdovyList")->isEnabled());
  // The program's own period is untouched by the look.
  EXPECT_EQ(base::StartParams().GetYear(), own.GetYear());
}

TEST_F(SettlementEditor, StepToTheNextEmployeeAsksAboutTheChanges) {
  struct Case {
    platform::Answer answer;
    int shown_after;  // list position shown after the step
    std::string stored_name, field_after;
    std::vector<int> saved;
  };
  for (const Case& c : std::vector<Case>{{platform::Answer::Cancel, 0, "Jan", "Honza", {}},
                                         {platform::Answer::No, 1, "Jan", "Eva", {}},
                                         {platform::Answer::Yes, 1, "Honza", "Eva", {0}}}) {
    SCOPED_TRACE(static_cast<int>(c.answer));
    Save({Person(101, "Jan"), Person(102, "Eva"), Person(103, "Petr")});
    auto f = Open(0, {0, 1, 2});
    EXPECT_EQ(Position(*f), "  1/3");
    Type(*f, "LEJmeno", "Honza");
    EXPECT_TRUE(f->findChild<QAction*>("MnUlozit")->isEnabled());
    company.host().clear();
    company.host().queue_answer(c.answer);
    W<QPushButton>(*f, "SPNext")->click();
    EXPECT_TRUE(company.host().saw("Chcete uložit provedené změny ?")) << company.host().texts();
    ASSERT_FALSE(company.host().entries().empty());
    EXPECT_EQ(company.host().entries().front().message.caption, "Upozornění");
    EXPECT_EQ(f->CurrentIndex(), c.shown_after);
    EXPECT_EQ(Text(*f, "LEJmeno").toStdString(), c.field_after);
    EXPECT_EQ(StoredName(0), c.stored_name);
    EXPECT_EQ(f->SavedList(), c.saved);
    if (c.shown_after == 1) {
      EXPECT_EQ(Position(*f), "  2/3");
      EXPECT_TRUE(W<QPushButton>(*f, "SPPrev")->isEnabled());
      EXPECT_TRUE(W<QPushButton>(*f, "SPNext")->isEnabled());
      // What "No" dropped stays out of the record in memory too.
      EXPECT_EQ(pd::RzdItemText(*list->GetItem(0), 9504), c.stored_name);
    }
  }
}

// A "Yes" to the question of a step or of the closing saves only what the
// save command would: a refused check keeps the record shown and unsaved.
TEST_F(SettlementEditor, SavingOnLeavingRunsTheChecksOfASave) {
  Save({Person(101, "Jan"), Person(102, "Eva")});
  auto f = Open(0, {0, 1});
  f->show();
  W<QCheckBox>(*f, "Chb_Deti_1")->setChecked(true);  // a child without a name
  Type(*f, "LEJmeno", "Honza");
  company.host().queue_answer(platform::Answer::Yes);
  W<QPushButton>(*f, "SPNext")->click();
  EXPECT_TRUE(company.host().saw("Nevyplněno jméno dítěte...doplňte si.")) << company.host().texts();
  EXPECT_EQ(f->CurrentIndex(), 0);
  EXPECT_EQ(StoredName(0), "Jan");
  company.host().queue_answer(platform::Answer::Yes);
  EXPECT_FALSE(f->close());
  EXPECT_EQ(StoredName(0), "Jan");
  EXPECT_TRUE(f->findChild<QAction*>("MnUlozit")->isEnabled());
  company.host().queue_answer(platform::Answer::No);
  EXPECT_TRUE(f->close());
}

TEST_F(SettlementEditor, SavingTwiceListsTheRecordOnceAndTheLastRowStopsTheSteps) {
  Save({Person(101, "Jan"), Person(102, "Eva")});
  auto f = Open(1, {0, 1});
  EXPECT_FALSE(W<QPushButton>(*f, "SPNext")->isEnabled());
  EXPECT_EQ(Position(*f), "  2/2");
  Type(*f, "LEJmeno", "Evička");
  f->SaveCommand();
  Type(*f, "LePrijmeni", "Nová");
  f->SaveCommand();
  EXPECT_EQ(f->SavedList(), std::vector<int>{1});
  EXPECT_FALSE(f->findChild<QAction*>("MnUlozit")->isEnabled());
  EXPECT_EQ(StoredName(1), "Evička");
  EXPECT_TRUE(company.host().entries().empty()) << company.host().texts();
}

TEST_F(SettlementEditor, ARefusedCheckOrStoreSavesNothingAndKeepsTheEntries) {
  Save({Person(101, "Jan")});
  auto f = Open(0, {0});
  // Two children as the first child in January.
  for (const char* row : {"1", "2"}) {
    const std::string r = row;
    W<QCheckBox>(*f, ("Chb_Deti_" + r).c_str())->setChecked(true);
    Type(*f, ("se_SlevaNaDeti_Krestni_" + r).c_str(), r == "1" ? "Adam" : "Bára");
    Type(*f, ("se_SlevaNaDeti_Prijmeni_" + r).c_str(), "Zikmund");
    Type(*f, ("se_SlevaNaDeti_RodCis1_" + r).c_str(), r == "1" ? "150101" : "160101");
    Type(*f, ("se_SlevaNaDeti_RodCis2_" + r).c_str(), "1234");
    Type(*f, ("JvDE_DatNar_" + r).c_str(), "01.01.2015");
    W<QComboBox>(*f, ("cb_MesVyseDanZvyh_" + r + "_1").c_str())->setCurrentIndex(r == "1" ? 1 : 4);
  }
  Type(*f, "LEJmeno", "Honza");
  f->SaveCommand();
  EXPECT_TRUE(company.host().saw("Duplicitní hodnota 1.")) << company.host().texts();
  EXPECT_EQ(W<QTabWidget>(*f, "PageControl")->currentIndex(), 1);
  EXPECT_TRUE(f->findChild<QAction*>("MnUlozit")->isEnabled());
  EXPECT_EQ(StoredName(0), "Jan");

  // The store refuses the interest above its cap: nothing of the entry
  // reaches the record, the name stored before the interest neither.
  W<QComboBox>(*f, "cb_MesVyseDanZvyh_2_1")->setCurrentIndex(2);
  Type(*f, "LEUroky", "200001");
  Type(*f, "LEUrokyOd2021", "100000");
  company.host().clear();
  f->SaveCommand();
  EXPECT_TRUE(
      company.host().saw("Chyba při nastavování dat, chybná hodnota : Součet úroků z úvěru nemůže přesáhnout "
                         "300000\n\rID error :3\n\rUložení změn se neprovedlo."))
      << company.host().texts();
  EXPECT_EQ(pd::RzdItemText(*list->GetItem(0), 9504), "Jan");
  EXPECT_EQ(StoredName(0), "Jan");
  EXPECT_TRUE(f->findChild<QAction*>("MnUlozit")->isEnabled());
  EXPECT_EQ(Text(*f, "LEJmeno"), "Honza");

  // Within the cap it saves, children packed in their rows.
  Type(*f, "LEUroky", "200000");
  company.host().clear();
  f->SaveCommand();
  EXPECT_TRUE(company.host().entries().empty()) << company.host().texts();
  EXPECT_EQ(StoredName(0), "Honza");
  EXPECT_EQ(pd::RzdItemText(*list->GetItem(0), pd::RzdChildFirstNameItem(2)), "Bára");
}

TEST_F(SettlementEditor, AFileThatCannotBeWrittenKeepsTheChangesToSave) {
  Save({Person(101, "Jan")});
  auto f = Open(0, {0});
  list->SetFileName((fs::path(file).parent_path() / "missing" / "RZ25RD.DTA").string());
  Type(*f, "LEJmeno", "Honza");
  f->SaveCommand();
  EXPECT_TRUE(company.host().saw("Uložení nebylo provedeno - chyba při ukládání dat.")) << company.host().texts();
  EXPECT_TRUE(f->findChild<QAction*>("MnUlozit")->isEnabled());
  EXPECT_TRUE(f->SavedList().empty());
  EXPECT_EQ(StoredName(0), "Jan");
  // Closing asks; Cancel keeps the window, a failing Yes too.
  f->show();
  company.host().queue_answer(platform::Answer::Cancel);
  EXPECT_FALSE(f->close());
  company.host().queue_answer(platform::Answer::Yes);
  EXPECT_FALSE(f->close());
  EXPECT_TRUE(company.host().saw("Chcete před odchodem uložit provedené změny ?")) << company.host().texts();
  company.host().queue_answer(platform::Answer::No);
  EXPECT_TRUE(f->close());
}

// Another user holds the file for writing: the save fails with the
// file's message and the editor's, the changes wait for a later save.
TEST_F(SettlementEditor, ALockedFileKeepsTheChangesUntilItIsFree) {
  Save({Person(101, "Jan")});
  auto other = std::make_unique<pd::TExtObjectListRZD>(2026);
  other->SetFileName(file);
  ASSERT_EQ(other->Load(nullptr), core::LoadResult::Loaded);
  ASSERT_TRUE(other->BeginEdit());
  auto f = Open(0, {0});
  Type(*f, "LEJmeno", "Honza");
  f->SaveCommand();
  EXPECT_TRUE(company.host().saw("Soubor je zamknutý, nelze uložit.")) << company.host().texts();
  EXPECT_TRUE(company.host().saw("Uložení nebylo provedeno - chyba při ukládání dat.")) << company.host().texts();
  EXPECT_TRUE(f->findChild<QAction*>("MnUlozit")->isEnabled());
  other->EndEdit();
  other.reset();
  EXPECT_EQ(StoredName(0), "Jan");
  company.host().clear();
  f->SaveCommand();
  EXPECT_FALSE(f->findChild<QAction*>("MnUlozit")->isEnabled()) << company.host().texts();
  EXPECT_EQ(StoredName(0), "Honza");
}

TEST_F(SettlementEditor, RefundPreviewOfTheEnteredFigures) {
  Save({Person(101, "Jan")});
  auto f = Open(0, {0});
  W<QCheckBox>(*f, "ChBEditacePrijmu")->setChecked(true);
  EXPECT_FALSE(W<QLineEdit>(*f, "LEZdPrijem")->isReadOnly());
  Type(*f, "LEZdPrijem", "250000");
  Type(*f, "LEZdPrijem1", "50000");
  Type(*f, "LeZaloha", "20000");
  Type(*f, "LeZaloha2", "10000");
  EXPECT_EQ(Text(*f, "LEZdPrijemCelkem"), "300000");
  EXPECT_EQ(Text(*f, "LeZalohaCelkem"), "30000");
  // Not asked for yet: no preview.
  W<QCheckBox>(*f, "ChbZuctovat")->setChecked(true);
  EXPECT_EQ(Text(*f, "LeVratkaDane"), "-");
  W<QComboBox>(*f, "Cb_MesZadosti")->setCurrentIndex(2);
  // 15 % of 300000 = 45000 less 2570 * 12 = 30840 of the taxpayer's credit:
  // 14160 due of the 30000 withheld, 15840 back.
  EXPECT_EQ(Text(*f, "LeVratkaDane"), "15840");
  EXPECT_EQ(Text(*f, "LeVratkaBonusu"), "0");
  // Fields with a cap take it when they are left above it.
  for (const auto& [name, typed, kept] :
       std::vector<std::tuple<const char*, const char*, const char*>>{{"LEUrokyOd2021", "160000", "150000"},
                                                                      {"LEUroky", "300001", "300000"},
                                                                      {"LeDIP", "48001", "48000"},
                                                                      {"LePojDloPec", "47999", "47999"}}) {
    Type(*f, name, typed);
    emit W<QLineEdit>(*f, name)->editingFinished();
    EXPECT_EQ(Text(*f, name).toStdString(), kept) << name;
    Type(*f, name, "");
  }
  // Gifts of 10000 take the base to 290000: 43500 - 30840 = 12660 due,
  // 17340 back.
  Type(*f, "LEDary", "10000");
  EXPECT_EQ(Text(*f, "LeVratkaDane"), "17340");
  // The saved record carries the refund shown.
  f->SaveCommand();
  EXPECT_EQ(list->GetItem(0)->TaxToRefund(), 17340);
  W<QComboBox>(*f, "Cb_MesZadosti")->setCurrentIndex(0);
  EXPECT_EQ(Text(*f, "LeVratkaDane"), "-");
  EXPECT_EQ(Text(*f, "LeVratkaBonusu"), "-");
}

TEST_F(SettlementEditor, PensionSavingsAreDeductedAboveTheirThreshold) {
  Save({Person(101, "Jan")});
  auto f = Open(0, {0});
  W<QCheckBox>(*f, "ChBEditacePrijmu")->setChecked(true);
  Type(*f, "LEZdPrijem", "300000");
  Type(*f, "LeZaloha", "30000");
  W<QCheckBox>(*f, "ChbZuctovat")->setChecked(true);
  W<QComboBox>(*f, "Cb_MesZadosti")->setCurrentIndex(2);
  // Up to 20 400 Kč a year nothing: 45000 - 30840 = 14160 due, 15840 back.
  Type(*f, "LEDopPenSporeni", "20400");
  EXPECT_EQ(Text(*f, "LEPenzNadHranici"), "0");
  EXPECT_EQ(Text(*f, "LESoucetPoSporZiv"), "0");
  EXPECT_EQ(Text(*f, "LeVratkaDane"), "15840");
  // 30 400 paid: 10 000 above it; with 5 000 of life insurance 15 000 off
  // the base, 285000: 42750 - 30840 = 11910 due, 18090 back.
  Type(*f, "LEDopPenSporeni", "30400");
  Type(*f, "LEZivPOj", "5000");
  EXPECT_EQ(Text(*f, "LEPenzNadHranici"), "10000");
  EXPECT_EQ(Text(*f, "LESoucetPoSporZiv"), "15000");
  EXPECT_EQ(Text(*f, "LeVratkaDane"), "18090");
  // The field takes contributions up to the cap above the threshold.
  Type(*f, "LEZivPOj", "");
  Type(*f, "LEDopPenSporeni", "70000");
  emit W<QLineEdit>(*f, "LEDopPenSporeni")->editingFinished();
  EXPECT_EQ(Text(*f, "LEDopPenSporeni"), "68400");
  EXPECT_EQ(Text(*f, "LESoucetPoSporZiv"), "48000");
}

TEST_F(SettlementEditor, SpouseRebateFollowsItsMonths) {
  Save({Person(101, "Jan")});
  auto f = Open(0, {0});
  EXPECT_FALSE(W<QComboBox>(*f, "JvComboSlevaManMes")->isEnabled());
  W<QCheckBox>(*f, "CHBSlevaManzelka")->setChecked(true);
  W<QCheckBox>(*f, "ChbSlevaInvalManzelka")->setChecked(true);
  EXPECT_TRUE(W<QComboBox>(*f, "JvComboSlevaManMesZTPP")->isEnabled());
  W<QComboBox>(*f, "JvComboSlevaManMes")->setCurrentIndex(12);
  W<QComboBox>(*f, "JvComboSlevaManMesZTPP")->setCurrentIndex(3);
  EXPECT_EQ(Text(*f, "LESlevaManzelka"), "31050");  // 4140 * 3 + 2070 * 9
  W<QComboBox>(*f, "JvComboSlevaManMesZTPP")->setCurrentIndex(12);
  EXPECT_EQ(Text(*f, "LESlevaManzelka"), "49680");
  W<QComboBox>(*f, "JvComboSlevaManMes")->setCurrentIndex(2);
  EXPECT_EQ(Text(*f, "LESlevaManzelka"), "0");
  f->SaveCommand();
  EXPECT_TRUE(company.host().saw("Počet měsíců slevy na manžela/ku musí být stejný nebo větší"))
      << company.host().texts();
  EXPECT_EQ(W<QTabWidget>(*f, "PageControl")->currentIndex(), 2);
  EXPECT_TRUE(f->findChild<QAction*>("MnUlozit")->isEnabled());
  // Unticked, the rebate is 0 and its controls off.
  W<QCheckBox>(*f, "CHBSlevaManzelka")->setChecked(false);
  EXPECT_EQ(Text(*f, "LESlevaManzelka"), "0");
  EXPECT_FALSE(W<QComboBox>(*f, "JvComboSlevaManMes")->isEnabled());
}

TEST_F(SettlementEditor, ChildRowsShownFromTheRecordAndPackedOnSaving) {
  pd::Type_RZD_obj r = Person(101, "Jan");
  const char* names[] = {"Adam", "Bára"};
  for (int c = 1; c <= 2; ++c) {
    ASSERT_TRUE(pd::SetRzdItem(r, pd::RzdChildFirstNameItem(c), names[c - 1]));
    ASSERT_TRUE(pd::SetRzdItem(r, pd::RzdChildSurnameItem(c), "Zikmund"));
    ASSERT_TRUE(pd::SetRzdItem(r, pd::RzdChildBirthNumber1Item(c), c == 1 ? "150101" : "160202"));
    ASSERT_TRUE(pd::SetRzdItem(r, pd::RzdChildBirthNumber2Item(c), "1234"));
    ASSERT_TRUE(pd::SetRzdItem(r, pd::RzdChildBirthDateItem(c), c == 1 ? "01.01.2015" : "02.02.2016"));
    for (int m = 1; m <= 12; ++m) {
      ASSERT_TRUE(pd::SetRzdItem(r, pd::RzdChildOrderItem(c, m), std::to_string(c)));
      ASSERT_TRUE(pd::SetRzdItem(r, pd::RzdChildZtppItem(c, m), "0"));
    }
  }
  ASSERT_TRUE(pd::SetRzdItem(r, 10061, "2"));
  Save({r});
  auto f = Open(0, {0});
  EXPECT_TRUE(W<QCheckBox>(*f, "Chb_Deti_1")->isChecked());
  EXPECT_TRUE(W<QCheckBox>(*f, "Chb_Deti_2")->isChecked());
  EXPECT_FALSE(W<QCheckBox>(*f, "Chb_Deti_3")->isChecked());
  EXPECT_EQ(W<QCheckBox>(*f, "Chb_Deti_3")->text(), QString::fromUtf8("+přidat dítě"));
  EXPECT_EQ(W<QCheckBox>(*f, "Chb_Deti_1")->text(), "-");
  EXPECT_EQ(W<QLabel>(*f, "LbCrc_2")->text(), "CRC 24");
  EXPECT_EQ(W<QComboBox>(*f, "JvCombo_SlevaNaManzelkuDite1")->currentText().toStdString(),
            "2...Bára Zikmund RC:160202/1234 DN:02.02.2016");
  EXPECT_FALSE(f->findChild<QAction*>("MnUlozit")->isEnabled());

  // January as first child with ZTP/P: the year is no longer even.
  W<QComboBox>(*f, "cb_MesVyseDanZvyh_1_1")->setCurrentIndex(4);
  EXPECT_EQ(W<QLabel>(*f, "LbCrc_1")->text(), "CRC 12");
  EXPECT_FALSE(W<QLabel>(*f, "LbVarovani_1")->isHidden());
  // The same line all year from February of row 2; row 1 keeps its own.
  W<QComboBox>(*f, "cb_MesVyseDanZvyh_2_2")->setCurrentIndex(5);
  QComboBox* february = W<QComboBox>(*f, "cb_MesVyseDanZvyh_2_2");
  ASSERT_FALSE(february->actions().isEmpty());
  february->actions().front()->trigger();
  for (int m = 1; m <= 12; ++m)
    EXPECT_EQ(W<QComboBox>(*f, ("cb_MesVyseDanZvyh_2_" + std::to_string(m)).c_str())->currentIndex(), 5) << m;
  EXPECT_EQ(W<QComboBox>(*f, "cb_MesVyseDanZvyh_1_1")->currentIndex(), 4);
  EXPECT_EQ(W<QComboBox>(*f, "cb_MesVyseDanZvyh_1_2")->currentIndex(), 1);
  EXPECT_TRUE(W<QLabel>(*f, "LbVarovani_2")->isHidden());
  EXPECT_EQ(W<QLabel>(*f, "LbCrc_2")->text(), "CRC 24");
  // Row 1 off: Bára takes the first slot, the second is emptied.
  W<QCheckBox>(*f, "Chb_Deti_1")->setChecked(false);
  EXPECT_EQ(W<QComboBox>(*f, "JvCombo_SlevaNaManzelkuDite1")->count(), 1);
  f->SaveCommand();
  ASSERT_FALSE(f->findChild<QAction*>("MnUlozit")->isEnabled()) << company.host().texts();
  const pd::Type_RZD_obj& saved = *list->GetItem(0);
  EXPECT_EQ(pd::RzdItemText(saved, pd::RzdChildFirstNameItem(1)), "Bára");
  EXPECT_EQ(pd::RzdItemText(saved, pd::RzdChildBirthDateItem(1)), "02.02.2016");
  EXPECT_EQ(pd::RzdItemText(saved, pd::RzdChildFirstNameItem(2)), "");
  EXPECT_EQ(pd::RzdItemText(saved, pd::RzdChildOrderItem(2, 7)), "X");
  EXPECT_EQ(pd::RzdItemText(saved, pd::RzdChildOrderItem(1, 7)), "2");
  EXPECT_EQ(pd::RzdItemInteger(saved, pd::RzdChildZtppItem(1, 7)), 1);
}

}  // namespace
}  // namespace pel::filings

namespace pel::filings {
namespace {

// Right inside a field moves the caret; at the end of the text the focus
// goes to the field on the right, Left at the start back, Enter on; Esc
// closes through the question about the changes.
TEST_F(SettlementEditor, ArrowsAndEnterMoveBetweenFieldsAndEscAsks) {
  Save({Person(101, "Jan")});
  auto f = Open(0, {0});
  f->show();
  f->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(f.get()));
  QLineEdit* first = W<QLineEdit>(*f, "LEJmeno");
  QLineEdit* surname = W<QLineEdit>(*f, "LePrijmeni");
  first->setFocus();
  first->setCursorPosition(1);
  QTest::keyClick(first, Qt::Key_Right);
  EXPECT_EQ(QApplication::focusWidget(), first);
  EXPECT_EQ(first->cursorPosition(), 2);
  QTest::keyClick(first, Qt::Key_Right);
  EXPECT_EQ(first->cursorPosition(), 3);
  QTest::keyClick(first, Qt::Key_Right);
  EXPECT_EQ(QApplication::focusWidget(), surname);
  surname->setCursorPosition(0);
  QTest::keyClick(surname, Qt::Key_Left);
  EXPECT_EQ(QApplication::focusWidget(), first);
  QTest::keyClick(first, Qt::Key_Return);
  EXPECT_EQ(QApplication::focusWidget(), surname);
  EXPECT_FALSE(f->findChild<QAction*>("MnUlozit")->isEnabled());  // Enter pressed no button

  Type(*f, "LePrijmeni", "Nová");
  company.host().queue_answer(platform::Answer::Cancel);
  QTest::keyClick(surname, Qt::Key_Escape);
  EXPECT_TRUE(company.host().saw("Chcete před odchodem uložit provedené změny ?")) << company.host().texts();
  EXPECT_TRUE(f->isVisible());
  company.host().queue_answer(platform::Answer::No);
  QTest::keyClick(surname, Qt::Key_Escape);
  EXPECT_FALSE(f->isVisible());
  EXPECT_EQ(StoredName(0), "Jan");
}


// "Tisk Formuláře" prints the editor after the print dialog; "Aktuální" and
// "Obsah" open the help at the editor's topic and at the contents.
TEST_F(SettlementEditor, TheMenusPrintTheFormAndOpenHelp) {
  Save({Person(101, "Jan")});
  const fs::path pdf = fs::path(base::StartParams().GetTaxReconciliationDir()) / "rzd.pdf";
  int asked = 0;
  ui::SetPrintDialogAsk([&](QPrinter& printer, QWidget*) {
    ++asked;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(pdf.string()));
    return true;
  });
  std::vector<int> contexts;
  base::CurrentAppContext().openers.show_help = [&](int context) { contexts.push_back(context); };
  {
    auto f = Open(0, {0});
    f->resize(900, 700);
    for (const char* name : {"MnTiskFormulare", "MnAktualni", "MnObsah"}) {
      QAction* a = f->findChild<QAction*>(QString::fromLatin1(name));
      ASSERT_NE(a, nullptr) << name;
      a->trigger();
    }
    ASSERT_NE(f->findChild<QAction*>("MnVerze"), nullptr);
  }
  base::CurrentAppContext().openers.show_help = nullptr;
  ui::SetPrintDialogAsk({});
  EXPECT_EQ(asked, 1);
  ASSERT_TRUE(fs::exists(pdf));
  EXPECT_GT(fs::file_size(pdf), 0u);
  EXPECT_EQ(contexts, (std::vector<int>{0, 50000}));
}

}  // namespace
}  // namespace pel::filings
