// The lists the editor's combo boxes offer: the fixed ones, those built from
// the company's tables and the table view's code lists at every opening.
#include <gtest/gtest.h>
#include "testsupport/main/test_dirs.h"

#include <QLabel>
#include <QLineEdit>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "editors/master/engine/EditorBindings.h"
#include "editors/master/engine/EditorChildItems.h"
#include "master/kmen/EditorItemLists.h"
#include "testsupport/editors/editor_test_support.h"
#include "editors/master/form/U_Kmen1_6.h"
#include "editors/master/form/tests/editor_code_lists.h"
#include "editors/master/form/tests/editor_form_fixture.h"
#include "master/kmen/KmenLayout.h"
#include "payrolldata/constants/LegalConstants.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "ui/recordcontrols/DFDEdit.h"
#include "records/dfd/DFDFiles.h"
#include "base/start/TParamSpust_obj.h"
#include "records/groups/EmployeeGroupFile.h"
#include "samples/TempDir.h"
#include "tableview/engine/U_WTIF.h"
#include "ui/tests/qt_test_app.h"

namespace pel::editors::master {
namespace {

namespace kmen = pel::master::kmen;
namespace row = pel::master::sleva_row;
using testing::EditorCompany;

std::vector<std::string> Entries(const ui::TDFDCmbBxEdit& c) {
  std::vector<std::string> out;
  for (int i = 0; i < c.count(); ++i) out.push_back(c.itemText(i).toStdString());
  return out;
}

struct ListCase {
  const char* control;
  int count;
  const char* first;
  const char* last;
};

class EditorItemListsForm : public testing::EditorFormTest {};

TEST_F(EditorItemListsForm, EveryKindOfComboListIsInItsComboWithItsFirstAndLastEntries) {
  OpenEmployee(0);
  const ListCase cases[] = {
      // fixed lists of the binding
      {"cb_DuvVystupu", 34, "0...není",
       "33...ukončení dohodou z důvodů v § 52d ZP d) ZP - bez nároku na náhradu mzdy ( úrazu, nemoc nezakládá "
       "nárok, zaměstnanec není schopen vykonávat práci )"},
      {"cb_KatZprac", 6, "0...nenastaveno", "9...hromadné brigády"},
      {"cb_StatutarZast", 2, " ...Ne", "S...Ano"},
      {"cb_RocniUcastDP_7", 3, "A...byl účasten", "   ...před/po prac. pom."},
      {"cb_NKZP", 35, "0...nevyplněno", "6110...Osoby neklasifikované podle postavení v zaměstnání"},
      {"cb_Vzdelani", 17, "-...nevyplněno", "Z...Nerelevantní"},
      {"cb_TarTrida", 17, "0", "16"},
      {"cb_MesOdeslaniEL", 12, "0", "11"},
      {"cb_PojistovnaRok", 4, "0", "2027"},
      {"cb_SR_Poradi_49", 51, "0", "99"},
      {"cb_RadekProSrazkuVratkyDane", 51, "0", "50"},
      {"cb_DruhCinnostiProCSSZ", 48, "-", "ZC...desátá dohoda o provedení práce u téhož zaměstnavatele"},
      // lists of the form, the tab kept where the form has one
      {"cb_katrizika", 5, "0...nerizikové", "7...Práce člena jednotky HZS podniku(JMHZ 10274 )\t"},
      {"CbZadostAPZ", 5, "0...není žádost", "4...ostatní mzdové nástroje - příspěvky"},
      {"DFDCmbBxEdit_PracovniRezim", 6, "0...Nezadáno", ""},
      // shared lists
      {"cb_Invalidita_12", 6, "0...není invalidní", "5...ZTP-P a současně invalidita 3. stupně (sleva 1765 Kč měsíčně)"},
      {"cb_SlevaInval", 6, "0...není invalidní", "5...ZTP-P a současně invalidita 3. stupně (sleva 1765 Kč měsíčně)"},
      {"cb_KatZuct", 10, "0...nezadáno", "9...DPP"},
      {"cb_SR_Druh_0", 67, "0...nevyplněno", "90..."},
      // at opening
      {"cb_PracStav", 18, "0...v evidenčním stavu", "31...Zaměstnanec nenastoupil, není ve stavu"},
  };
  for (const ListCase& c : cases) {
    auto* combo = Control<ui::TDFDCmbBxEdit>(c.control);
    ASSERT_NE(combo, nullptr);
    const auto entries = Entries(*combo);
    ASSERT_EQ(static_cast<int>(entries.size()), c.count) << c.control;
    EXPECT_EQ(entries.front(), c.first) << c.control;
    EXPECT_EQ(entries.back(), c.last) << c.control;
  }
  // The pension with a rebate exists from 2025 on; the period is 05/2026.
  EXPECT_EQ(pel::master::FixedItemListOf("cb_Duchodce", 2024).size(), 7U);
  EXPECT_EQ(pel::master::FixedItemListOf("cb_Duchodce", 2025).at(4), "4...starobní důchod se slevou");
  // The declaration's texts name the taxpayer's credit of the build's year.
  const auto claims = pel::master::FixedItemListOf("cb_UplatneniSlevy", 2026);
  ASSERT_EQ(claims.size(), 8U);
  EXPECT_EQ(claims.at(1), "1...uplatňuje měsíční slevu na dani 2570 Kč na poplatníka");
  EXPECT_EQ(claims.at(6).rfind("6...cizinec-nerezident uplatňuje nárok na slevu na dani tj. 2570 měsíčně, ", 0), 0U);
  // Kinds 18-21, 23, 25, 26, 28, 29, 45-58 and 60 are no deduction kinds of a row.
  for (int kind : {18, 21, 23, 25, 26, 28, 29, 45, 58, 60})
    EXPECT_FALSE(pel::master::IsAdmissibleDeductionKind(kind)) << kind;
  // The stored work state is selected among the eighteen.
  EXPECT_EQ(Control<ui::TDFDCmbBxEdit>("cb_PracStav")->SelectedNumber(), 0);
  f.close();
}

// One employee opened on a table view whose company keeps a cost-centre
// list; 101 works in department `unit`.
class EditorCodeLists : public ::testing::Test {
 protected:
  void Open(std::int32_t unit, TOpeningFacts facts = {}) {
    f.Session().Close();
    table.EOLKmen.reset();
    company.WriteMasterFile({{.id = 101, .number = 1, .surname = "Adam", .ppos = 1, .unit = unit}});
    table.EOLKmen = company.OpenList();
    f.EditorTable = &table;
    company.host().clear();
    f.OpenRecord(*table.EOLKmen, *table.EOLKmen->FindById(101), facts, env);
  }
  ui::TDFDCmbBxEdit* Combo(const char* name) { return f.findChild<ui::TDFDCmbBxEdit*>(name); }
  std::string Report() {
    std::string all;
    for (const std::string& m : company.Messages()) all += m;
    return all;
  }

  bool app_ = (static_cast<void>(qt_test_app()), true);
  EditorCompany company;
  TOpeningEnv env{.multi_user = true, .state_out = false, .processed_month = 5, .period_text = "05/2026"};
  tableview::TExtTableIndexFilter table;
  TF_Aktualizace_kmene f;
  bool lists_ = (testing::GiveTableCodeLists(company, table), true);
};

TEST_F(EditorCodeLists, TheCostCentresOfTheFileAreOfferedAtEveryOpeningAndTheChosenOneIsSaved) {
  company.WriteCostCentres({{1, "Výroba"}, {2, "Sklad"}});
  Open(1);
  ASSERT_FALSE(f.Session().ReadOnlyMode);
  EXPECT_EQ(Entries(*Combo("cb_Utvar")), (std::vector<std::string>{"1", "2"}));
  EXPECT_EQ(Combo("cb_Utvar")->SelectedNumber(), 1);
  EXPECT_EQ(Entries(*Combo("cb_StredZuct")), (std::vector<std::string>{"1", "2"}));
  EXPECT_TRUE(company.Messages().empty()) << Report();
  // The user picks centre 2, order 99 and kind 3 of the eighth deduction
  // row; the save writes their numbers.
  Combo("cb_Utvar")->setCurrentIndex(1);
  Combo("cb_SR_Poradi_7")->setCurrentIndex(50);
  Combo("cb_SR_Druh_7")->setCurrentIndex(3);
  EXPECT_EQ(Combo("cb_SR_Druh_7")->currentText().toStdString(), "3...");
  EXPECT_EQ(f.SaveRecord(), TSaveOutcome::Saved);
  const auto saved = company.ReadBack(1);
  EXPECT_EQ(saved.m().i32(kmen::UTVAR), 2);
  EXPECT_EQ(saved.m().u8(pel::master::Member(kmen::SR, 7, pel::master::sr_row::PORADI)), 99);
  EXPECT_EQ(saved.m().u8(pel::master::Member(kmen::SR, 7, pel::master::sr_row::DRUH)), 3);
  f.Session().Close();
  // A centre added to the list shows in the next opened employee.
  company.WriteCostCentres({{1, "Výroba"}, {2, "Sklad"}, {3, "Expedice"}});
  Open(2);
  EXPECT_EQ(Entries(*Combo("cb_Utvar")), (std::vector<std::string>{"1", "2", "3"}));
  EXPECT_EQ(Combo("cb_Utvar")->SelectedNumber(), 2);
  f.Session().Close();
}

// The groups of the period's file, 0 "Není členem skupiny" first; the
// contacts are not looked at here.
class NoGroupUsers : public records::IGroupUserDirectory {
 public:
  bool Load() override { return true; }
  records::Type_Data_obj* FindById(std::int32_t) override { return nullptr; }
  std::vector<std::string> IdTexts() override { return {}; }
  std::vector<std::string> LoginTexts() override { return {}; }
};

TEST_F(EditorCodeLists, TheEmployeeGroupsOfThePeriodAreOfferedAndTheChosenOneIsSaved) {
  records::SetGroupUserDirectoryFactory([] { return std::make_unique<NoGroupUsers>(); });
  std::string file;
  for (std::int32_t number : {7, 2}) {
    std::string record(records::kSkupZamRecordSize, '\0');
    record[0] = static_cast<char>(number);
    record[4] = 1;
    record[5] = 'G';
    file += record;
  }
  const std::string path = company.company().params().GetPeriodTabDir(true) + "MZ_SKZAM.TAB";
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  pel::samples::write_file_at(path, file);
  company.WriteCostCentres({{1, "Výroba"}});
  Open(1);
  records::SetGroupUserDirectoryFactory({});
  ASSERT_FALSE(f.Session().ReadOnlyMode);
  ASSERT_NE(table.EOLSkupZam, nullptr);
  EXPECT_EQ(Entries(*Combo("cb_SkupZam")), (std::vector<std::string>{"0", "2", "7"}));
  EXPECT_EQ(Combo("cb_SkupZam")->SelectedNumber(), 0);
  EXPECT_TRUE(company.Messages().empty()) << Report();
  Combo("cb_SkupZam")->setCurrentIndex(2);
  EXPECT_EQ(f.SaveRecord(), TSaveOutcome::Saved);
  EXPECT_EQ(company.ReadBack(1).m().i32(kmen::SKUPZAM), 7);
  f.Session().Close();
}

TEST_F(EditorCodeLists, ADepartmentMissingFromTheListIsReportedWhenEditableAndShownAloneWhenReadOnly) {
  company.WriteCostCentres({{1, "Výroba"}, {2, "Sklad"}});
  Open(7);
  EXPECT_FALSE(f.Session().ReadOnlyMode);
  EXPECT_NE(Report().find("Ve zdrojové tabulce pro údaj: \"1b - Útvar\" není hodnota: \"7\" - doplňte si zdrojovou "
                          "tabulku nebo vyberte jinou hodnotu"),
            std::string::npos)
      << Report();
  EXPECT_EQ(Combo("cb_Utvar")->currentIndex(), -1);
  f.Session().Close();

  // Read-only, each code-list combo holds only the value it shows, and a
  // missing one is not reported.
  Open(7, {.company_allows_editing = false});
  ASSERT_TRUE(f.Session().ReadOnlyMode);
  EXPECT_EQ(Entries(*Combo("cb_Utvar")), std::vector<std::string>{"7"});
  EXPECT_EQ(Report().find("Ve zdrojové tabulce"), std::string::npos) << Report();
  f.Session().Close();
  Open(2, {.company_allows_editing = false});
  EXPECT_EQ(Entries(*Combo("cb_Utvar")), std::vector<std::string>{"2"});
  f.Session().Close();
  // Editable again, the whole list is back.
  Open(2);
  EXPECT_EQ(Entries(*Combo("cb_Utvar")), (std::vector<std::string>{"1", "2"}));
  f.Session().Close();
}


// The page "Děti": each control of a child row shows and saves its own
// row's field, and the month grid's lists follow the processed month.
// A child control is pinned by the definitions loaded when it asks: once
// they are gone (or others are loaded) no entry of the earlier ones answers,
// whether one control asks or a caller holds the entries for many.
TEST(EditorChildEntries, AControlIsPinnedOnlyByTheDefinitionsLoadedNow) {
  records::InitDfdFiles(PEL_DFD_DIR, PEL_DFD_DIR);
  const std::optional<TChildItem> name = ChildRowItem("se_SlevaNaDeti_Krestni_3");
  const std::optional<TChildItem> month = ChildRowItem("cb_MesVyseDanZvyh_2_5");
  ASSERT_TRUE(name && month);
  const TPinnedChildEntries pinned = PinnedChildEntries();
  EXPECT_EQ(ChildRowItem("se_SlevaNaDeti_Krestni_3", pinned)->key, name->key);
  EXPECT_EQ(ChildRowItem("cb_MesVyseDanZvyh_2_5", pinned)->key, month->key);
  EXPECT_EQ(ChildRowItem("cb_MesVyseDanZvyh_2_5", pinned)->occurrence, month->occurrence);

  records::FreeDfdFiles();
  EXPECT_FALSE(ChildRowItem("se_SlevaNaDeti_Krestni_3"));
  EXPECT_FALSE(CurrentMonthChildItem("cb_AktVyseDanZvyh_2", 5));
  EXPECT_TRUE(PinnedChildEntries().empty());
}

class EditorChildRows : public ::testing::Test {
 protected:
  EditorChildRows() {
    company.WriteMasterFile({{.id = 101, .number = 1, .surname = "Adam", .ppos = 1}});
    auto setup = company.OpenList();
    pel::master::Type_Kmen_obj* e = setup->FindById(101);
    e->m().set_text(Child(3, row::KRESTNI), "Eva");
    e->m().set_text(Child(3, row::PRIJMENI), "Adamová");
    e->m().set_text(Child(3, row::RODCIS1), "150610");
    e->m().set_u8(Child(3, row::ODMES), 6);
    e->m().set_u16(Child(3, row::ODROK), 2015);
    e->m().set_date(Child(3, row::DATUMNAR), core::PackDate(10, 6, 2015));
    e->m().set_ch(Child(3, row::MESVYSEDANZVYH), '2', 5);
    e->m().set_u8(Child(3, row::ZTPP), 1, 5);
    e->m().set_text(Child(4, row::KRESTNI), "Jan");
    EXPECT_TRUE(setup->FileStream()->WriteRecord(e->Image(), true));
  }
  static pel::master::Field Child(int l, const pel::master::Field& field) {
    return pel::master::Member(kmen::SLEVANADETI, l, field);
  }
  void Open(int month) {
    f.Session().Close();
    list = company.OpenList();
    env.processed_month = month;
    f.OpenRecord(*list, *list->FindById(101), {}, env);
    ASSERT_FALSE(f.Session().ReadOnlyMode);
  }
  template <typename T>
  T* C(const QString& name) {
    auto* c = f.findChild<T*>(name);
    EXPECT_NE(c, nullptr) << name.toStdString();
    return c;
  }

  bool app_ = (static_cast<void>(qt_test_app()), true);
  EditorCompany company;
  std::unique_ptr<pel::master::TExtObjectListKmen> list;
  TOpeningEnv env{.multi_user = true, .state_out = false, .processed_month = 5, .period_text = "05/2026"};
  TF_Aktualizace_kmene f;
};

TEST_F(EditorChildRows, EachChildControlShowsAndSavesItsOwnRowsFieldAndTheGridFollowsTheMonth) {
  Open(5);
  // Every control of the twelve rows and their month grid is pinned to its field.
  int pinned = 0;
  for (const TEditorBinding& b : EditorBindings()) {
    if (!ChildRowItem(b.control)) continue;
    ++pinned;
    EXPECT_TRUE(dynamic_cast<ui::TDfdBound*>(C<QWidget>(QString::fromUtf8(b.control)))->IsBound()) << b.control;
  }
  EXPECT_EQ(pinned, 12 * 9 + 2 * 12 * 13);
  EXPECT_EQ(C<QLineEdit>("se_SlevaNaDeti_Krestni_3")->text().toStdString(), "Eva");
  EXPECT_EQ(C<QLineEdit>("se_SlevaNaDeti_Prijmeni_3")->text().toStdString(), "Adamová");
  EXPECT_EQ(C<QLineEdit>("se_SlevaNaDeti_RodCis1_3")->text().toStdString(), "150610");
  EXPECT_EQ(C<QLineEdit>("se_SlevaNaDeti_Krestni_4")->text().toStdString(), "Jan");
  EXPECT_EQ(C<QLineEdit>("se_SlevaNaDeti_Krestni_2")->text().toStdString(), "");
  EXPECT_EQ(C<QLineEdit>("De_NarozenD3")->text().toStdString(), "10.06.2015");
  EXPECT_EQ(C<ui::TDFDCmbBxEdit>("cb_SlevaNaDeti_OdMes_3")->currentText().toStdString(), "06");
  EXPECT_EQ(C<ui::TDFDCmbBxEdit>("cb_SlevaNaDeti_OdRok_3")->currentText().toStdString(), "2015");
  // Month 5 of row 3 holds the second child's rebate and the ZTP/P flag;
  // its neighbours nothing.
  EXPECT_EQ(C<ui::TDFDCmbBxEdit>("cb_MesVyseDanZvyh_3_5")->currentText().toStdString(), "2...druhé dítě");
  EXPECT_TRUE(C<ui::TDFDYesNoEdit>("yn_SlevaNaDeti_ZTPP_3_5")->IsYes());
  EXPECT_FALSE(C<ui::TDFDYesNoEdit>("yn_SlevaNaDeti_ZTPP_3_4")->IsYes());
  EXPECT_FALSE(C<ui::TDFDYesNoEdit>("yn_SlevaNaDeti_ZTPP_2_5")->IsYes());
  // The heading keeps its year; the amounts are those of the processed month.
  EXPECT_EQ(C<QLabel>("L_VyseSlevyNadpis")->text().toStdString(), "Výše slevy 2026:");
  const auto amount = [](char order) { return std::to_string(payrolldata::SlevaDite(order, 5, 2026)); };
  EXPECT_NE(amount('1'), "0");
  EXPECT_EQ(C<QLabel>("L_SlevyDetiKonstanty")->text().toStdString(),
            "1. dítě - " + amount('1') + " Kč    2. dítě - " + amount('2') + " Kč    3. a více - " + amount('3') + " Kč");
  // Up to the processed month the order can no longer be "not set".
  EXPECT_EQ(C<ui::TDFDCmbBxEdit>("cb_MesVyseDanZvyh_1_5")->count(), 5);
  EXPECT_EQ(C<ui::TDFDCmbBxEdit>("cb_MesVyseDanZvyh_1_6")->count(), 6);
  EXPECT_EQ(C<ui::TDFDCmbBxEdit>("cb_MesVyseDanZvyh_1_6")->itemText(5).toStdString(), "X...nenastaveno");

  C<QLineEdit>("se_SlevaNaDeti_Krestni_3")->setText("Ema");
  C<ui::TDFDCmbBxEdit>("cb_MesVyseDanZvyh_3_7")->SelectByFirstChar('1');
  // The processed month is edited in the row's current-month controls,
  // which show the same elements as the grid's month 5 and hand a change
  // to it.
  auto* current_flag = C<ui::TDFDYesNoEdit>("yn_AktSlevaNaDeti_ZTPP_3");
  auto* current_order = C<ui::TDFDCmbBxEdit>("cb_AktVyseDanZvyh_3");
  EXPECT_TRUE(current_flag->IsYes());
  EXPECT_EQ(current_order->currentText().toStdString(), "2...druhé dítě");
  EXPECT_EQ(current_order->count(), 5);
  EXPECT_FALSE(C<ui::TDFDYesNoEdit>("yn_AktSlevaNaDeti_ZTPP_4")->IsYes());
  EXPECT_EQ(C<ui::TDFDCmbBxEdit>("cb_AktVyseDanZvyh_4")->currentText().toStdString(), "-...nevyživováno");
  current_flag->SetYes(false);
  EXPECT_FALSE(C<ui::TDFDYesNoEdit>("yn_SlevaNaDeti_ZTPP_3_5")->IsYes());
  current_order->SelectByFirstChar('3');
  EXPECT_EQ(C<ui::TDFDCmbBxEdit>("cb_MesVyseDanZvyh_3_5")->currentText().toStdString(), "3...třetí a další děti");
  ASSERT_EQ(f.SaveRecord(), TSaveOutcome::Saved);
  const auto saved = company.ReadBack(1);
  EXPECT_EQ(saved.m().text(Child(3, row::KRESTNI)), "Ema");
  EXPECT_EQ(saved.m().text(Child(4, row::KRESTNI)), "Jan");
  EXPECT_EQ(saved.m().u8(Child(3, row::MESVYSEDANZVYH), 7), '1');
  EXPECT_EQ(saved.m().u8(Child(3, row::MESVYSEDANZVYH), 5), '3');
  EXPECT_EQ(saved.m().u8(Child(3, row::ZTPP), 5), 0);
  EXPECT_EQ(saved.m().u8(Child(4, row::MESVYSEDANZVYH), 5), saved.m().u8(Child(4, row::MESVYSEDANZVYH), 4));
  EXPECT_EQ(saved.m().u8(Child(2, row::MESVYSEDANZVYH), 7), saved.m().u8(Child(2, row::MESVYSEDANZVYH), 6));

  // Opened in June, month 6 loses "not set" too.
  Open(6);
  EXPECT_EQ(C<ui::TDFDCmbBxEdit>("cb_MesVyseDanZvyh_1_6")->count(), 5);
  EXPECT_EQ(C<ui::TDFDCmbBxEdit>("cb_MesVyseDanZvyh_1_7")->count(), 6);
  EXPECT_EQ(C<QLineEdit>("se_SlevaNaDeti_Krestni_3")->text().toStdString(), "Ema");
  // ... and the current-month controls now stand for month 6.
  EXPECT_EQ(C<ui::TDFDCmbBxEdit>("cb_AktVyseDanZvyh_3")->currentText().toStdString(),
            C<ui::TDFDCmbBxEdit>("cb_MesVyseDanZvyh_3_6")->currentText().toStdString());
  C<ui::TDFDCmbBxEdit>("cb_AktVyseDanZvyh_3")->SelectByFirstChar('N');
  ASSERT_EQ(f.SaveRecord(), TSaveOutcome::Saved);
  EXPECT_EQ(company.ReadBack(1).m().u8(Child(3, row::MESVYSEDANZVYH), 6), 'N');
  EXPECT_EQ(company.ReadBack(1).m().u8(Child(3, row::MESVYSEDANZVYH), 5), '3');
  f.Session().Close();
}

}  // namespace
}  // namespace pel::editors::master
