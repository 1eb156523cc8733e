#include <gtest/gtest.h>

#include <regex>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSet>
#include <QStatusBar>
#include <stdexcept>

#include "testsupport/fixtures/master_images.h"
#include "core/dates/S_DATE.h"
#include "core/text/S_NUM.h"
#include "core/text/S_STR.h"
#include "editors/master/engine/EditorBindings.h"
#include "editors/master/engine/EditorChecks.h"
#include "editors/master/engine/EditorChildItems.h"
#include "testsupport/editors/editor_test_support.h"
#include "editors/master/form/U_Kmen1_6.h"
#include "master/kmen/KmenConvert.h"
#include "master/kmen/KmenLayout.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/TKmenStream.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "base/files/S_Soubor.h"
#include "ui/recordcontrols/DFDEdit.h"
#include "records/dfd/DFDFiles.h"
#include "records/logs/master_change_log.h"
#include "records/notes/EmployeeNoteFile.h"
#include "ui/tests/qt_test_app.h"

namespace pel::editors::master {
namespace {

namespace kmen = pel::master::kmen;
using testing::EditorCompany;

class EditorForm : public ::testing::Test {
 protected:
  EditorForm() { (void)qt_test_app(); }
  EditorCompany company;
  TOpeningEnv env{.multi_user = true, .state_out = false, .processed_month = 5, .period_text = "05/2026"};
  // Writes the one employee "Adam" with the fields the change sets.
  template <typename Change>
  void WriteEmployee(Change change) {
    company.WriteMasterFile({{.id = 101, .number = 1, .surname = "Adam", .ppos = 1}});
    auto stream = pel::master::TKmenStream::CreateForUpdate(company.master_path(), 0);
    pel::master::KmenImage stored;
    ASSERT_TRUE(stream->ReadRawRecord(stored, 1));
    // Texts go in as the program works with them, and are stored as the file keeps them.
    pel::master::KmenImage image = pel::testsupport::MasterRecordFromFile(stored, -1);
    change(image.m());
    ASSERT_TRUE(stream->WriteRawRecord(pel::testsupport::MasterRecordToFile(image), 1));
  }
};

bool kind_matches(QWidget* w, TControlKind kind) {
  switch (kind) {
    case TControlKind::YesNo: return dynamic_cast<ui::TDFDYesNoEdit*>(w) != nullptr;
    case TControlKind::Combo:
      return dynamic_cast<ui::TDFDCmbBxEdit*>(w) != nullptr && dynamic_cast<ui::TDFDYesNoEdit*>(w) == nullptr;
    case TControlKind::Number: return dynamic_cast<ui::TDFDNumEdit*>(w) != nullptr;
    case TControlKind::Text: return dynamic_cast<ui::TDFDStrEdit*>(w) != nullptr;
    case TControlKind::Date: return dynamic_cast<ui::TDFDDateEdit*>(w) != nullptr;
  }
  return false;
}

QWidget* control_of_item(TF_Aktualizace_kmene& f, int item) {
  for (const TEditorBinding& b : EditorBindings()) {
    if (b.item == item) return f.findChild<QWidget*>(b.control);
  }
  return nullptr;
}

TEST_F(EditorForm, EveryControlOfTheBindingTableSitsOnItsPageAndIsBoundToItsItem) {
  TF_Aktualizace_kmene f;
  QSet<QString> seen;
  int bound = 0;
  std::string unbound_labels;
  for (const TEditorBinding& b : EditorBindings()) {
    SCOPED_TRACE(b.control);
    const QString name = QString::fromUtf8(b.control);
    EXPECT_FALSE(seen.contains(name));
    seen.insert(name);
    const QList<QWidget*> found = f.findChildren<QWidget*>(name);
    ASSERT_EQ(found.size(), 1);
    QWidget* w = found[0];
    EXPECT_TRUE(kind_matches(w, b.kind));
    EXPECT_EQ(w->property("item").toInt(), b.item);
    QWidget* page = f.findChild<QWidget*>(kEditorPageNames[b.page]);
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->isAncestorOf(w));
    EXPECT_EQ(w->parentWidget()->objectName(), QString::fromUtf8(b.group));
    // The control is bound to the definition its caption's key names, or
    // to none and disabled: never to the item another numbering's number
    // happens to reach.
    const std::string bound_key = records::DefKey(dynamic_cast<ui::TDfdBound*>(w)->Spec().Definition());
    const std::string label = b.label;
    const std::size_t dash = label.find(" - ");
    std::string caption_key = dash == std::string::npos ? "" : pel::core::TrimSpaces(label.substr(0, dash));
    // A key joined to its text by a dash ("3j-Souběh") names its item as
    // well; a key alone ("2f" beside the birth number's second part) does not.
    static const std::regex kKeyFirst(R"(^\s*(\d+[A-Za-z]+)\s*-.+$)");
    std::smatch key_first;
    if (caption_key.empty() && std::regex_match(label, key_first, kKeyFirst)) caption_key = key_first[1];
    // ... unless the binding layer names the control's own item.
    if (const std::string_view own = EditorKeyOverride(b.control); !own.empty()) caption_key = std::string(own);
    // ... or the child row's field the control stands for.
    if (const auto child = ChildRowItem(b.control); child && caption_key.empty()) caption_key = child->key;
    if (!bound_key.empty()) {
      ++bound;
      EXPECT_EQ(bound_key, caption_key);
    } else {
      EXPECT_FALSE(w->isEnabled());
      unbound_labels += (unbound_labels.empty() ? "" : "; ") + (label.empty() ? std::string(b.control) : label);
    }
  }
  EXPECT_GE(bound, 100);
  // The share of controls left disabled, for the documentation
  // (--gtest_output=xml shows it).
  RecordProperty("controls", static_cast<int>(EditorBindings().size()));
  RecordProperty("unbound", static_cast<int>(EditorBindings().size()) - bound);
  RecordProperty("unbound_labels", unbound_labels);
  // Where the caption's number and the definition file disagree, the key
  // decides: the basic wage is the wage, not the union membership that
  // item 53 of the file is.
  struct Case {
    const char* control;
    const char* field;
  };
  for (const Case c : {Case{"ne_MzdZaklad", "MZDZAKLAD"}, Case{"se_Prijmeni", "Příjmení"},
                       Case{"cb_TarTrida", "TARIFTRIDA"}}) {
    SCOPED_TRACE(c.control);
    auto* w = dynamic_cast<ui::TDfdBound*>(f.findChild<QWidget*>(c.control));
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(records::DefName(w->Spec().Definition()), c.field);
  }
  for (const char* name : {"cb_PracStav", "ne_OsCis", "cb_Utvar", "cb_KatZprac", "de_SkutVystup"}) {
    EXPECT_NE(f.findChild<QWidget*>(name), nullptr) << name;
  }
  EXPECT_NE(f.findChild<QAction*>("M_Ulozit"), nullptr);
  EXPECT_EQ(f.PageControl1->count(), kEditorPageCount);
}

// A check that refuses a value of a control bound to nothing locks the
// clerk out: the control stays disabled, its value cannot be mended and the
// record cannot be saved (the settlement category 59a once refused every
// new employee so). No field or page check may refuse on, and send the
// clerk to, a control that is not bound to its item of definition file 1.
// The groups that gather the fields of one subject carry its name, so the
// user tells the ongoing sickness from the other day counts of the tab, the
// bankruptcy block from the deduction rows and the previous employment's
// dates from this one's.
TEST_F(EditorForm, TheGroupsOfOneSubjectShowItsName) {
  TF_Aktualizace_kmene f;
  const struct {
    const char* group;
    const char* title;
    const char* member;
  } groups[] = {{"gb_TrvajiciNemoc", "Trvající nemoc", "ne_KdnyNemoc"},
                {"gb_Bankrot", "Osobní bankrot a bonusy", "ne_DluhBankrot"},
                {"gb_Adresa", " Adresa bydliště", nullptr},
                // The start typed at the top of the first page is the
                // previous employment's, not this one's.
                {"gb_PredchoziPP", "Předchozí pracovní poměr", "de_PredNast"}};
  for (const auto& g : groups) {
    SCOPED_TRACE(g.group);
    auto* box = f.findChild<QGroupBox*>(g.group);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->title(), QString::fromUtf8(g.title));
    if (g.member != nullptr) {
      EXPECT_TRUE(box->isAncestorOf(f.findChild<QWidget*>(g.member)));
    }
  }
}

TEST_F(EditorForm, NoCheckRefusesOnAControlBoundToNothing) {
  TF_Aktualizace_kmene f;
  const auto unbound = [&f](const std::string& name) {
    auto* w = dynamic_cast<ui::TDfdBound*>(f.findChild<QWidget*>(QString::fromStdString(name)));
    return w != nullptr && records::DefKey(w->Spec().Definition()).empty();
  };
  // The bound controls hold the value; one bound to nothing shows nothing,
  // as in the editor, where the clerk cannot change it.
  class Values : public TCheckedControls {
   public:
    Values(int value, std::function<bool(const std::string&)> unbound) : value_(value), unbound_(std::move(unbound)) {}
    int Number(std::string_view name) const override { return Of(name); }
    double Real(std::string_view name) const override { return Of(name); }
    std::string Text(std::string_view name) const override {
      return Of(name) == 0 ? std::string() : std::to_string(Of(name));
    }
    core::TYPDATUM Date(std::string_view name) const override {
      return Of(name) == 0 ? core::TYPDATUM{} : core::TYPDATUM{1, 1, 2026};
    }
    std::string Label(std::string_view name) const override { return std::string(name); }
    bool ReadOnly(std::string_view name) const override { return unbound_(std::string(name)); }

   private:
    int Of(std::string_view name) const { return unbound_(std::string(name)) ? 0 : value_; }
    int value_;
    std::function<bool(const std::string&)> unbound_;
  };
  std::set<std::string> refused_on;
  int refusals = 0;
  const auto note = [&](const TCheckVerdict& v) {
    if (v.passes || v.focus.empty()) return;
    ++refusals;
    if (unbound(v.focus)) refused_on.insert(v.focus);
  };
  // Values every check reads alike: nothing entered, and small ones.
  for (const int value : {0, 1, 2, 5}) {
    const Values controls(value, unbound);
    TCheckModes modes;
    modes.check_all = true;
    modes.processed_month = 1;
    modes.processed_year = 2026;
    for (const TEditorBinding& b : EditorBindings()) note(CheckFieldOnExit(b.control, controls, modes));
    for (int page = 0; page < kEditorPageCount; ++page) {
      TEditorPageChecks checks;
      checks.Modes = modes;
      note(checks.CheckPage(page, true, "", controls));
    }
  }
  company.host().clear();
  EXPECT_GE(refusals, 10);  // the checks did refuse: the table is not idle
  EXPECT_EQ(refused_on, std::set<std::string>{});
  // The settlement category the new employee needs is there to be chosen.
  auto* category = f.findChild<QComboBox*>("cb_KatZuct");
  ASSERT_NE(category, nullptr);
  EXPECT_EQ(records::DefKey(dynamic_cast<ui::TDfdBound*>(category)->Spec().Definition()), "59a");
}

TEST_F(EditorForm, ACaptionJoiningItsKeyToItsTextByADashBindsThatItemButABareKeyBindsNothing) {
  TF_Aktualizace_kmene f;
  struct Case {
    const char* control;
    const char* key;    // empty: stays unbound and disabled
    const char* field;
  };
  // "2f" beside the birth number's second part is the first part's key: a
  // control bound by it would show and save the wrong half, so the second
  // part is bound to its own item "2g" by name.
  // The rows and months of a family share the first row's caption, and
  // each is bound to its own element: a row bound by the caption would show
  // and save the first row's value. The unit's caption names no key, and
  // the place of work's stands after its text.
  for (const Case c : {Case{"yn_Soubeh", "3j", "Souběh"}, Case{"cb_Vzdelani", "6e", "VZDELANI"},
                       Case{"se_RodneCis2", "2g", "Rodné číslo - 2. část"},
                       Case{"se_CisProZP2", "2j", "Číslo pojištěnce - 2. část"},
                       Case{"cb_PP_Druh_1", "13c", "PP[1].DRUH"}, Case{"cb_PP_Druh_3", "15c", "PP[3].DRUH"},
                       Case{"cb_PP_TypSaz_5", "17b", "PP[5].TYPSAZ"}, Case{"ne_PP_Sazba_2", "14a", "PP[2].SAZBA"},
                       Case{"ne_PremCasSazba1", "20a", "PREMCASSAZBA"}, Case{"ne_PremCasSazba2", "21a", "PREMCASSAZBAII"},
                       Case{"cb_PremCasTypSazby2", "21b", "PREMCASTYPSAZII"},
                       Case{"cb_SlevaMes_1", "23y1", "SLEVAMES"}, Case{"cb_SlevaMes_12", "23y12", "SLEVAMES[12]"},
                       Case{"cb_Invalidita_7", "25-7", "INVALIDITA[7]"},
                       Case{"cb_RocniUcastDP_10", "64-10", "ROCNIUCASTDP[10]"},
                       Case{"cb_KdnyPrumNP_0", "41e", "KDNYPRUMNP"}, Case{"cb_KdnyPrumNP_12", "41-12", "KDNYPRUMNP[12]"},
                       Case{"ne_VymZaklNP_1", "43-1", "VYMZAKLNP[1]"},
                       Case{"cb_Utvar", "1b", "Útvar"},
                       Case{"ne_PocetVychovanychDeti", "63g", "POCETVYCHOVANYCHDETI"},
                       Case{"cb_SR_Poradi_0", "700c", "SR[0].PORADI"}, Case{"cb_SR_Druh_7", "707b", "SR[7].DRUH"},
                       Case{"cb_SR_PenUstav_12", "812b", "SR[12].PENUSTAV"},
                       Case{"ne_SR_Deponovano_31", "831e", "SR[31].DEPONOVANO"},
                       Case{"de_SR_DatumDoruceni_49", "849f", "SR[49].DATUMDORUCENI"},
                       Case{"se_SR_Poznamka_20", "920d", "SR[20].POZNAMKA"},
                       Case{"ne_DluhBankrot", "8Ac", "BANKROT[0].DLUH"},
                       Case{"de_ZacatekBankrotu", "8A", "BANKROT[0].ZACATEK"},
                       Case{"yn_BankrotSrazetBonus", "K530", "BANKROTSRAZETBONUS"},
                       Case{"ne_TydenUvazVMes_01", "K294", "TYDENUVAZVMES"},
                       Case{"cb_PojistovnaMes", "65f", "POJISTOVNAMES"}, Case{"cb_PojistovnaRok", "65e", "POJISTOVNAROK"},
                       Case{"ne_Zaloha", "11a", "ZALOHA"}, Case{"ne_ZalVypl", "11b", "ZALOHAVYPL"},
                       Case{"ne_DovUpravaHod", "51h", "DOVUPRAVAHOD"}, Case{"ne_DovKracAbsenceHod", "51g", "DOVKRACABSENCEHOD"},
                       Case{"cb_FU_KodMistoVykonuZUJobceSmlouva", "40a", "FU_KODMISTOVYKONUZUJOBCESMLOUV"},
                       Case{"ne_SluzAuto", "K76", "SLUZAUTO"}, Case{"cb_PrevDov", "K55", "PREVDOV"},
                       Case{"ne_PuvOsCis", "K1367", "PUVOSCIS"}, Case{"ne_DopocetZP", "K1475", "DOPOCETZP"},
                       Case{"ne_StravenkovyPausal", "K1479", "STRAVENKOVYPAUSAL"},
                       Case{"se_DicNerezident", "K541", "DICNEREZIDENT"},
                       Case{"ne_Naturalie1", "K82", "KCSBYT"}, Case{"ne_Naturalie2", "K83", "KCSPALIVO"}}) {
    SCOPED_TRACE(c.control);
    auto* w = f.findChild<QWidget*>(c.control);
    auto* bound = dynamic_cast<ui::TDfdBound*>(w);
    ASSERT_NE(bound, nullptr);
    EXPECT_EQ(records::DefKey(bound->Spec().Definition()), c.key);
    EXPECT_EQ(records::DefName(bound->Spec().Definition()), c.field);
    EXPECT_EQ(w->isEnabled(), *c.key != '\0');
  }
}

// The benefits in kind of housing and fuel are typed, saved and shown again.
TEST_F(EditorForm, TheBenefitsInKindAreEditedSavedAndReadBack) {
  WriteEmployee([](auto m) {
    m.set_i16(kmen::KCSBYT, 1200);
    m.set_i16(kmen::KCSPALIVO, 0);
  });
  base::SetNetworkLockingOn(true);
  auto list = company.OpenList();
  TF_Aktualizace_kmene f;
  f.OpenRecord(*list, *list->FindById(101), {}, env);
  auto* housing = f.findChild<ui::TDFDNumEdit*>("ne_Naturalie1");
  auto* fuel = f.findChild<ui::TDFDNumEdit*>("ne_Naturalie2");
  ASSERT_NE(housing, nullptr);
  ASSERT_NE(fuel, nullptr);
  EXPECT_TRUE(housing->isEnabled());
  EXPECT_TRUE(fuel->isEnabled());
  EXPECT_EQ(housing->AsInteger(), 1200);
  housing->setText("1500");
  fuel->setText("800");
  EXPECT_EQ(f.SaveRecord(), TSaveOutcome::Saved) << ::testing::PrintToString(company.Messages());
  const auto saved = company.ReadBack(1);
  EXPECT_EQ(saved.m().i16(kmen::KCSBYT), 1500);
  EXPECT_EQ(saved.m().i16(kmen::KCSPALIVO), 800);
  f.close();
  auto again = company.OpenList();
  TF_Aktualizace_kmene g;
  g.OpenRecord(*again, *again->FindById(101), {}, env);
  EXPECT_EQ(g.findChild<ui::TDFDNumEdit*>("ne_Naturalie2")->AsInteger(), 800);
}

// Each supplement row, each month of the sick-pay bases and each deduction
// row shows its own value, not the first row's, and a deduction row's
// change is saved into that row.
TEST_F(EditorForm, EveryRowOfAFamilyShowsItsOwnElementAndADeductionRowIsSavedIntoItsRow) {
  WriteEmployee([](auto m) {
    for (int k = 0; k < 5; ++k)
      m.set_i32(pel::master::Member(kmen::PP, k + 1, pel::master::pp_row::SAZBA), 100 * (k + 1));
    for (int i = 0; i < 13; ++i) m.set_i32(kmen::VYMZAKLNP, 1000 + i, i);
    for (int r = 0; r < 50; ++r) m.set_i32(pel::master::Member(kmen::SR, r, pel::master::sr_row::SAZBA), 5000 + r);
    m.set_text(pel::master::Member(kmen::SR, 7, pel::master::sr_row::POZNAMKA), "Exekuce Brno");
    m.set_i32(pel::master::Member(kmen::BANKROT, 0, pel::master::bankrot::DLUH), 77000);
    m.set_i32(kmen::ZALOHA, 1500);
    m.set_i32(kmen::DOVUPRAVAHOD, 800);
    m.set_i32(kmen::ZALOHAVYPL, 1200);
    m.set_i32(kmen::DOVKRACABSENCEHOD, 300);
  });
  base::SetNetworkLockingOn(true);
  auto list = company.OpenList();
  TF_Aktualizace_kmene f;
  f.OpenRecord(*list, *list->FindById(101), {}, env);
  auto shown = [&](const QString& name) -> std::int32_t {
    auto* edit = f.findChild<ui::TDFDNumEdit*>(name);
    EXPECT_NE(edit, nullptr) << name.toStdString();
    return edit != nullptr ? edit->AsInteger() : -1;
  };
  std::vector<std::int32_t> rows, months, stored;
  for (int k = 1; k <= 5; ++k) rows.push_back(shown("ne_PP_Sazba_" + QString::number(k)));
  EXPECT_EQ(rows, (std::vector<std::int32_t>{100, 200, 300, 400, 500}));
  for (int i = 0; i <= 12; ++i) {
    months.push_back(shown("ne_VymZaklNP_" + QString::number(i)));
    stored.push_back(1000 + i);
  }
  EXPECT_EQ(months, stored);
  for (const int r : {0, 7, 49}) EXPECT_EQ(shown("ne_SR_Sazba_" + QString::number(r)), 5000 + r) << r;
  EXPECT_EQ(f.findChild<QLineEdit*>("se_SR_Poznamka_7")->text(), "Exekuce Brno");
  EXPECT_EQ(shown("ne_DluhBankrot"), 77000);
  // The standing and the paid advance, the holiday adjustment and the
  // reduction for absence, each in the control named for it.
  EXPECT_EQ(shown("ne_Zaloha"), 1500);
  EXPECT_EQ(shown("ne_ZalVypl"), 1200);
  EXPECT_DOUBLE_EQ(f.findChild<ui::TDFDNumEdit*>("ne_DovUpravaHod")->Value(), 8.0);
  EXPECT_DOUBLE_EQ(f.findChild<ui::TDFDNumEdit*>("ne_DovKracAbsenceHod")->Value(), 3.0);
  {
    // Another user's opening meanwhile only shows the rows.
    auto other = company.OpenList();
    TF_Aktualizace_kmene g;
    g.OpenRecord(*other, *other->FindById(101), {}, env);
    ASSERT_TRUE(g.Session().ReadOnlyMode);
    EXPECT_TRUE(g.findChild<QLineEdit*>("ne_SR_Sazba_7")->isReadOnly());
    EXPECT_EQ(g.findChild<ui::TDFDNumEdit*>("ne_SR_Sazba_7")->AsInteger(), 5007);
    g.close();
  }

  ASSERT_FALSE(f.Session().ReadOnlyMode);
  auto* rate = f.findChild<ui::TDFDNumEdit*>("ne_SR_Sazba_7");
  ASSERT_TRUE(rate->isEnabled());
  rate->SetAsInteger(6100);
  // The fixture's weekly hours are not the ones the page check of "Uložit" allows.
  EXPECT_EQ(f.SaveRecord(), TSaveOutcome::Saved) << ::testing::PrintToString(company.Messages());
  const auto saved = company.ReadBack(1);
  EXPECT_EQ(saved.m().i32(pel::master::Member(kmen::SR, 7, pel::master::sr_row::SAZBA)), 6100)
      << ::testing::PrintToString(company.Messages());
  EXPECT_EQ(saved.m().i32(pel::master::Member(kmen::SR, 0, pel::master::sr_row::SAZBA)), 5000);
  EXPECT_EQ(saved.m().text(pel::master::Member(kmen::SR, 7, pel::master::sr_row::POZNAMKA)), "Exekuce Brno");
  EXPECT_EQ(saved.m().i32(pel::master::Member(kmen::BANKROT, 0, pel::master::bankrot::DLUH)), 77000);
  EXPECT_EQ(saved.m().i32(pel::master::Member(kmen::PP, 3, pel::master::pp_row::SAZBA)), 300);
  EXPECT_EQ(saved.m().i32(kmen::ZALOHA), 1500);
  EXPECT_EQ(saved.m().i32(kmen::DOVUPRAVAHOD), 800);
  EXPECT_EQ(saved.m().i32(kmen::ZALOHAVYPL), 1200);
  EXPECT_EQ(saved.m().i32(kmen::DOVKRACABSENCEHOD), 300);
  f.close();
}

// The items the take-over of a concurrent employment moves and the register
// fills in: each control shows the employee's stored value and saves a typed
// one into its own field.
TEST_F(EditorForm, TheTakenOverAndRegisterItemsShowTheStoredValueAndSaveATypedOne) {
  struct Case {
    const char* control;
    pel::master::Field field;
    std::int32_t stored;
    double shown;  // as the control shows it
    double typed;
    std::int32_t saved;
  };
  const Case cases[] = {
      {"cb_ZdrOmez", kmen::TYPZDRAVOTNIHOOMEZENI, 3, 3, 5, 5},
      {"cb_ZalohaNaUcet", kmen::ZALOHANAUCET, 1, 1, 0, 0},
      {"cb_UcastNaNP", kmen::SRAZITPOJISTNESOC, 2, 2, 1, 1},
      // Hours in hundredths, shown and typed in hours.
      {"ne_DohodyOdprHodZem", kmen::DOHODYODPRHODZEM, 12345, 123.45, 200.5, 20050},
      {"ne_DohodyOdprHod", kmen::DOHODYODPRHOD, 29900, 299, 150.25, 15025},
      {"ne_BenefityZdrav", kmen::BENEFITYZDRAV, 4500, 4500, 5200, 5200},
      {"ne_NedanPrispPDP", kmen::NEDANPRISPPDP, 6000, 6000, 6100, 6100},
      {"ne_NedanPrispPPripMes", kmen::NEDANPRISPPPRIPMES, 1100, 1100, 1101, 1101},
      {"ne_NedanPrispDPSporMes", kmen::NEDANPRISPDPSPORMES, 1200, 1200, 1201, 1201},
      {"ne_NedanPrispDIPMes", kmen::NEDANPRISPDIPMES, 1300, 1300, 1301, 1301},
      {"ne_NedanPrispPPojMes", kmen::NEDANPRISPPPOJMES, 1400, 1400, 1401, 1401},
      {"ne_NedanPrispZivPojMes", kmen::NEDANPRISPZIVPOJMES, 1500, 1500, 1501, 1501},
      {"ne_NedanPrispPDPMes", kmen::NEDANPRISPPDPMES, 1600, 1600, 1601, 1601},
      {"ne_VZSocPoj", kmen::VZSOCPOJ, 250000, 250000, 260000, 260000},
      {"ne_SickDaysNarok", kmen::SICKDAYSNAROK, 5, 5, 3, 3},
      {"ne_SickDaysNarokHod", kmen::SICKDAYSNAROKHOD, 4000, 4000, 3200, 3200},
      {"ne_FreeDaysRocNar", kmen::FREEDAYSROCNAR, 4, 4, 6, 6},
      {"ne_FreeDaysNarok", kmen::FREEDAYSNAROK, 2, 2, 1, 1},
      {"ne_FreeDaysCerp", kmen::FREEDAYSCERP, 1, 1, 0, 0},
  };
  const auto put = [](pel::master::FieldBytes m, const pel::master::Field& f, std::int32_t v) {
    if (f.type == pel::master::FieldType::UInt8) m.set_u8(f, static_cast<std::uint8_t>(v));
    else m.set_i32(f, v);
  };
  const auto get = [](pel::master::FieldBytes m, const pel::master::Field& f) -> std::int32_t {
    return f.type == pel::master::FieldType::UInt8 ? m.u8(f) : m.i32(f);
  };
  company.WriteMasterFile({{.id = 101, .number = 1, .surname = "Adam", .ppos = 1}});
  {
    auto stream = pel::master::TKmenStream::CreateForUpdate(company.master_path(), 0);
    pel::master::KmenImage stored;
    ASSERT_TRUE(stream->ReadRawRecord(stored, 1));
    pel::master::KmenImage image = pel::testsupport::MasterRecordFromFile(stored, -1);
    for (const Case& c : cases) put(image.m(), c.field, c.stored);
    ASSERT_TRUE(stream->WriteRawRecord(pel::testsupport::MasterRecordToFile(image), 1));
  }
  auto list = company.OpenList();
  TF_Aktualizace_kmene f;
  f.OpenRecord(*list, *list->FindById(101), {}, env);
  ASSERT_FALSE(f.Session().ReadOnlyMode);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.control);
    QWidget* w = f.findChild<QWidget*>(c.control);
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isEnabled());
    EXPECT_EQ(records::DefName(dynamic_cast<ui::TDfdBound*>(w)->Spec().Definition()), c.field.name);
    if (auto* combo = dynamic_cast<ui::TDFDCmbBxEdit*>(w)) {
      EXPECT_EQ(combo->SelectedNumber(), c.shown);
      combo->SelectByNumber(static_cast<std::int32_t>(c.typed));
    } else {
      auto* number = dynamic_cast<ui::TDFDNumEdit*>(w);
      ASSERT_NE(number, nullptr);
      EXPECT_DOUBLE_EQ(number->Value(), c.shown);
      number->SetValue(c.typed);
    }
  }
  EXPECT_EQ(f.SaveRecord(), TSaveOutcome::Saved) << ::testing::PrintToString(company.Messages());
  const auto saved = company.ReadBack(1);
  for (const Case& c : cases) EXPECT_EQ(get(saved.m(), c.field), c.saved) << c.control;
  f.close();
}

// "Vypočítaný nárok" shows the retirement date the master record keeps:
// one already stored, or the one the reading computed for a current
// employee without it; a date typed there is saved into the record.
TEST_F(EditorForm, TheComputedRetirementDateShowsTheStoredDateAndSavesATypedOne) {
  const core::TYPDATUM kept{15, 3, 2031};
  company.WriteMasterFile({{.id = 101, .number = 1, .surname = "Adam", .status = 1, .ppos = 1, .born = {2, 1, 1966}},
                           {.id = 102, .number = 2, .surname = "Bureš", .status = 1, .ppos = 2, .born = {2, 1, 1966}}});
  {
    auto stream = pel::master::TKmenStream::CreateForUpdate(company.master_path(), 0);
    pel::master::KmenImage stored;
    ASSERT_TRUE(stream->ReadRawRecord(stored, 1));
    pel::master::KmenImage image = pel::testsupport::MasterRecordFromFile(stored, -1);
    image.m().set_date(kmen::VYPOCNAROKDUCH, kept);
    ASSERT_TRUE(stream->WriteRawRecord(pel::testsupport::MasterRecordToFile(image), 1));
  }
  auto list = company.OpenList();
  const core::TYPDATUM computed = list->FindById(102)->m().date(kmen::VYPOCNAROKDUCH);
  ASSERT_FALSE(core::IsEmptyDate(computed));
  ASSERT_FALSE(computed == kept);
  struct Case {
    std::int32_t id;
    core::TYPDATUM shown;
  };
  for (const Case c : {Case{101, kept}, Case{102, computed}}) {
    SCOPED_TRACE(c.id);
    TF_Aktualizace_kmene f;
    f.OpenRecord(*list, *list->FindById(c.id), {}, env);
    auto* date = f.findChild<ui::TDFDDateEdit*>("de_VypocNarokDuch");
    ASSERT_NE(date, nullptr);
    EXPECT_TRUE(date->isEnabled());
    EXPECT_EQ(records::DefName(date->Spec().Definition()), "VYPOCNAROKDUCH");
    EXPECT_TRUE(date->AsDate() == c.shown) << date->text().toStdString();
    f.close();
  }
  TF_Aktualizace_kmene f;
  f.OpenRecord(*list, *list->FindById(101), {}, env);
  ASSERT_FALSE(f.Session().ReadOnlyMode);
  f.findChild<ui::TDFDDateEdit*>("de_VypocNarokDuch")->SetAsDate({1, 7, 2032});
  EXPECT_EQ(f.SaveRecord(), TSaveOutcome::Saved) << ::testing::PrintToString(company.Messages());
  EXPECT_TRUE(company.ReadBack(1).m().date(kmen::VYPOCNAROKDUCH) == (core::TYPDATUM{1, 7, 2032}));
  f.close();
}

TEST_F(EditorForm, AChangedSurnameIsSavedLoggedAndShownAtTheNextOpeningWhileASecondUserOnlyViews) {
  company.WriteMasterFile({{.id = 101, .number = 1, .surname = "Adam", .ppos = 1}});
  base::SetNetworkLockingOn(true);
  auto list = company.OpenList();
  auto other = company.OpenList();
  records::TExtObjectListMzPoznZamestnanci notes;
  ASSERT_TRUE(notes.CreateFile());
  (void)notes.Reload();
  TF_Aktualizace_kmene f;
  f.Notes = &notes;
  f.OpenRecord(*list, *list->FindById(101), {}, env);
  ASSERT_FALSE(f.Session().ReadOnlyMode);
  auto* surname = qobject_cast<QLineEdit*>(control_of_item(f, 377));
  ASSERT_NE(surname, nullptr);
  EXPECT_EQ(surname->text(), "Adam");
  EXPECT_EQ(f.windowTitle(), "Aktualizace kmenového souboru    IN  05/2026  -  Adam Jan (1)");

  // The second user's editor opens the same employee for viewing only.
  TF_Aktualizace_kmene g;
  g.OpenRecord(*other, *other->FindById(101), {}, env);
  EXPECT_TRUE(g.Session().ReadOnlyMode);
  EXPECT_EQ(g.SB_AktKmene->currentMessage(), "  S daty pracuje někdo jiný");
  EXPECT_TRUE(qobject_cast<QLineEdit*>(control_of_item(g, 377))->isReadOnly());
  // Viewing only, the second user may still leave a note.
  records::TExtObjectListMzPoznZamestnanci their_notes;
  ASSERT_EQ(their_notes.Load({}), core::LoadResult::Loaded);
  g.Notes = &their_notes;
  g.OpenRecord(*other, *other->FindById(101), {}, env);
  ASSERT_TRUE(g.Session().ReadOnlyMode);
  qobject_cast<QLineEdit*>(control_of_item(g, 377))->setText("Cizí");
  g.se_PoznamkaMem->setPlainText("Volat mzdovou");
  g.M_Ulozit->trigger();
  EXPECT_EQ(company.ReadBack(1).m().text(kmen::PRIJMENI), "Adam");
  records::TExtObjectListMzPoznZamestnanci seen;
  ASSERT_EQ(seen.Load({}), core::LoadResult::Loaded);
  ASSERT_NE(seen.FindByEmployeeId(101), nullptr);
  EXPECT_EQ(seen.FindByEmployeeId(101)->NoteText(), "Volat mzdovou");
  g.close();

  surname->setText("Adamová");
  f.se_PoznamkaMem->setPlainText("Přechází na zkrácený úvazek");
  (void)f.SaveRecord();
  EXPECT_EQ(company.ReadBack(1).m().text(kmen::PRIJMENI), "Adamová");
  records::TExtObjectListZmenKmenUd log;
  ASSERT_EQ(log.Load({}), core::LoadResult::Loaded);
  ASSERT_EQ(log.Count(), 1);
  EXPECT_EQ(log.RecordAt(0)->NewValue(), "Adamová");
  f.close();

  // The same form, reused, shows the saved surname to the next opening.
  auto fresh = company.OpenList();
  records::TExtObjectListMzPoznZamestnanci fresh_notes;
  ASSERT_EQ(fresh_notes.Load({}), core::LoadResult::Loaded);
  f.Notes = &fresh_notes;
  f.OpenRecord(*fresh, *fresh->FindById(101), {}, env);
  EXPECT_EQ(surname->text(), "Adamová");
  EXPECT_EQ(f.se_PoznamkaMem->toPlainText(), "Přechází na zkrácený úvazek");
  f.close();
}

// The record keeps the actual weekly (5a) and holiday daily (52e) hours in
// hundredths; the clerk sees and types hours, and a save writes hundredths.
TEST_F(EditorForm, WeeklyAndDailyHoursAreShownAndTypedInHoursAndSavedInHundredths) {
  company.WriteMasterFile({{.id = 101, .number = 1, .surname = "Adam", .ppos = 1, .weekly_hundredths = 4000,
                            .actual_weekly_hundredths = 3750, .daily_hundredths = 750}});
  base::SetNetworkLockingOn(true);
  auto list = company.OpenList();
  TF_Aktualizace_kmene f;
  f.OpenRecord(*list, *list->FindById(101), {}, env);
  ASSERT_FALSE(f.Session().ReadOnlyMode);
  auto* weekly = f.findChild<ui::TDFDNumEdit*>("ne_SkutUvazek");
  auto* daily = f.findChild<ui::TDFDNumEdit*>("ne_DenniUvaz");
  ASSERT_NE(weekly, nullptr);
  ASSERT_NE(daily, nullptr);
  const QString sep(QChar(core::DecimalSeparator()));
  EXPECT_EQ(weekly->text(), "37" + sep + "50");
  EXPECT_EQ(daily->text(), "7" + sep + "50");
  // Saved untouched, the hours stay as they were.
  (void)f.SaveRecord();
  EXPECT_EQ(company.ReadBack(1).m().i16(kmen::SKUTUVAZEK), 3750);
  EXPECT_EQ(company.ReadBack(1).m().i16(kmen::ZAKONUVAZEK), 4000);
  EXPECT_EQ(company.ReadBack(1).m().i16(kmen::DENNIUVAZ), 750);
  struct Case {
    const char* weekly;
    const char* daily;
    std::int16_t weekly_stored;
    std::int16_t daily_stored;
  };
  for (const Case& c : {Case{"37|5", "7|5", 3750, 750}, Case{"35", "7", 3500, 700}, Case{"40|00", "8|25", 4000, 825}}) {
    SCOPED_TRACE(c.weekly);
    weekly->setText(QString::fromUtf8(c.weekly).replace('|', sep));
    daily->setText(QString::fromUtf8(c.daily).replace('|', sep));
    (void)f.SaveRecord();
    const auto saved = company.ReadBack(1);
    EXPECT_EQ(saved.m().i16(kmen::SKUTUVAZEK), c.weekly_stored);
    EXPECT_EQ(saved.m().i16(kmen::ZAKONUVAZEK), 4000);
    EXPECT_EQ(saved.m().i16(kmen::DENNIUVAZ), c.daily_stored);
  }
  f.close();
}

TEST_F(EditorForm, AFailureWhileFillingTheControlsLeavesTheOpeningReadOnlySoNothingIsSaved) {
  company.WriteMasterFile({{.id = 101, .number = 1, .surname = "Adam"}, {.id = 102, .number = 2, .surname = "Bílý"}});
  base::SetNetworkLockingOn(true);
  auto list = company.OpenList();
  TF_Aktualizace_kmene f;
  f.OpenRecord(*list, *list->FindById(101), {}, env);
  f.close();
  // The second opening breaks off while filling: the controls still show
  // the first employee.
  f.BeforeFill = [] { throw std::runtime_error("poškozený údaj"); };
  company.host().clear();
  f.OpenRecord(*list, *list->FindById(102), {}, env);
  EXPECT_TRUE(f.Session().OpenFailed);
  EXPECT_TRUE(f.Session().ReadOnlyMode);
  EXPECT_FALSE(f.M_Ulozit->isEnabled());
  EXPECT_TRUE(company.host().saw("Chyba create formuláře - Sekce 6 poškozený údaj"));
  EXPECT_EQ(f.SaveRecord(), TSaveOutcome::NotSaved);
  EXPECT_EQ(company.ReadBack(2).m().text(kmen::PRIJMENI), "Bílý");
  f.close();
  EXPECT_FALSE(list->FileStream()->HasAnyLock());
}

}  // namespace
}  // namespace pel::editors::master

namespace pel::editors::master {
namespace {

TEST_F(EditorForm, ClosingAChangedRecordAsksAndSavesKeepsOrDropsTheChangesAsAnswered) {
  company.WriteMasterFile({{.id = 101, .number = 1, .surname = "Adam"}});
  base::SetNetworkLockingOn(true);
  auto list = company.OpenList();
  TF_Aktualizace_kmene f;
  struct Case {
    const char* name;
    platform::Answer answer;
    bool closed;
    std::string stored;
  };
  const Case cases[] = {
      {"Storno keeps the editor open", platform::Answer::Cancel, false, "Adam"},
      {"Ne drops the change", platform::Answer::No, true, "Adam"},
      {"Ano saves it", platform::Answer::Yes, true, "Bárta"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    f.OpenRecord(*list, *list->FindById(101), {}, env);
    f.show();
    qobject_cast<QLineEdit*>(control_of_item(f, 377))->setText("Bárta");
    company.host().clear();
    company.host().queue_answer(c.answer);
    EXPECT_EQ(f.close(), c.closed);
    EXPECT_EQ(company.host().entries().size(), 1u);
    EXPECT_EQ(company.ReadBack(1).m().text(kmen::PRIJMENI), c.stored);
    EXPECT_EQ(list->FileStream()->HasAnyLock(), !c.closed);
    if (!c.closed) {
      // Forced: the change is dropped after its own question.
      company.host().queue_answer(platform::Answer::Yes);
      f.M_KonecBezKontrol->trigger();
      EXPECT_FALSE(f.isVisible());
      EXPECT_EQ(company.ReadBack(1).m().text(kmen::PRIJMENI), "Adam");
    }
    list->FindById(101)->m().set_text(kmen::PRIJMENI, company.ReadBack(1).m().text(kmen::PRIJMENI));
  }
  // Nothing changed: closing asks nothing.
  f.OpenRecord(*list, *list->FindById(101), {}, env);
  f.show();
  company.host().clear();
  EXPECT_TRUE(f.close());
  EXPECT_TRUE(company.host().entries().empty());
}

// The controls whose captions name keys that definition file 1 does not
// know: each shows and saves the master record's field it stands for,
// which the file keeps under a placeholder key.
// Each control is enabled and bound to the field its caption describes,
// page by page; a control on a neighbouring field would show and save
// another value.
TEST_F(EditorForm, EachControlIsBoundToTheFieldItShows) {
  TF_Aktualizace_kmene f;
  struct Case {
    const char* control;
    const char* field;
    bool enabled = true;
  };
  for (const Case c : {
           // Basic data and wages.
           Case{"cb_TypZamestnani", "TYPZAMSP"},
           Case{"cb_PremCasKod_1", "PREMCASKOD"},
           Case{"cb_PremCasKod_2", "PREMCASKODII"},
           Case{"cb_SkladbaMezd", "SKLADBAMZD"},
           Case{"cb_PozVzdelani", "POZADOVANEVZDELANI"},
           Case{"cb_NKZP", "POSTAVENIVZAM"},
           Case{"ne_ZPSHod1", "ZPS_HOD"},
           // Holiday and sickness: the weekly hours of each month.
           Case{"ne_TydenUvazVMes_01", "TYDENUVAZVMES"},
           Case{"ne_TydenUvazVMes_12", "TYDENUVAZVMES"},
           // Average earnings.
           Case{"ne_TPDAktQ", "TPD_Q"},
           Case{"ne_TPDnasQ", "TPD_NASLQ"},
           Case{"ne_StalaMzdaMes", "STALAMZDAMES"},
           Case{"ne_PrumKontoPD", "PRUMKONTOPD"},
           Case{"de_AkceDeti_Datum_1", "NAHRPRACVOLNOAKCEDETI[1].DATUM"},
           Case{"de_AkceDeti_Datum_7", "NAHRPRACVOLNOAKCEDETI[7].DATUM"},
           Case{"ne_AkceDeti_Kc_4", "NAHRPRACVOLNOAKCEDETI[4].KC"},
           Case{"ne_AkceDeti_hod_3", "NAHRPRACVOLNOAKCEDETI_HOD"},
           // The current period of the sick-pay bases is shown and not typed.
           Case{"cb_KdnyPrumNP_13", "KDNYPRUMNP[13]", false},
           Case{"ne_VymZaklNP_13", "VYMZAKLNP[13]", false},
           // Totals: the records of employment.
           Case{"cb_PracPrVZ", "BLIZURCPPV"},
           // Deductions.
           Case{"ne_VydajeISbankrot", "BANKROT[0].VYDAJEIS"},
           Case{"yn_BankrotSrazetBonus", "BANKROTSRAZETBONUS"},
           Case{"ne_MesUpravaZaklNezabavitelneCastky", "MESUPRAVAZAKLNEZABAVITELNECAST"},
           // Children and the supporting person.
           Case{"cb_SlevaViceDeti", "SLEVAVICEDETI"},
           Case{"DE_JmenoVO", "KRESTNIVO"},
           Case{"DE_RC1VO", "RODNECIS1VO"},
           Case{"DE_RC2VO", "RODNECIS2VO"},
           Case{"DE_NarozenVO", "DATNARVO"},
           Case{"DE_SpecVO", "TYPPVO"},
           // Foreigner.
           Case{"CB_KodStatCizinecCPP", "KODSTATCIZINEC"},
           // JMHZ data.
           Case{"DFDDateEdit_DatRegJMHZ", "JMHZDATREG"},
           Case{"DFDStrEdit_IDRegJMHZ", "JMHZIDREG"},
           Case{"DFDDateEdit_DatOdhlJMHZ", "JMHZDATODHL"},
           Case{"DFDStrEdit_IDOdhlJMHZ", "JMHZIDODHL"},
           Case{"DFDDateEdit_DatPredRegJMHZ", "DATUMPREDREGISTRACE"},
           Case{"DFDStrEdit_IDPredRegJMHZ", "GUIDPREDREGISTRACE"},
           Case{"DFDDateEdit_JinyDuchodD1", "JINYDUCHOD1OD"},
           Case{"cb_FU_KodMistoVykonuZUJobceSkutecne", "FU_KODMISTOVYKONUZUJOBCESKUTEC"},
           Case{"CbZadostAPZ", "ZADOSTAPZ"},
       }) {
    SCOPED_TRACE(c.control);
    auto* w = f.findChild<QWidget*>(c.control);
    auto* bound = dynamic_cast<ui::TDfdBound*>(w);
    ASSERT_NE(bound, nullptr);
    EXPECT_EQ(records::DefName(bound->Spec().Definition()), c.field);
    EXPECT_EQ(w->isEnabled(), c.enabled);
  }
}

// The stored values reach their controls (elements of the arrays in their
// own columns, hours in hours over the stored hundredths), and a save
// stores what the clerk changed and keeps the rest.
TEST_F(EditorForm, StoredValuesAreShownAndAChangeIsSaved) {
  WriteEmployee([](auto m) {
    m.set_i32(kmen::ZPS_HOD, 1234);
    m.set_i32(kmen::TPD_Q, 4000);
    m.set_i32(kmen::TPD_NASLQ, 3750);
    m.set_i32(kmen::STALAMZDAMES, 31000);
    m.set_i32(kmen::PRUMKONTOPD, 21050);
    m.set_i32(kmen::MESUPRAVAZAKLNEZABAVITELNECASTKY, 700);
    for (int month = 1; month <= 12; ++month) m.set_num(kmen::TYDENUVAZVMES, 3000 + 100 * month, month);
    for (int day = 1; day <= 7; ++day) m.set_num(kmen::NAHRPRACVOLNOAKCEDETI_HOD, 50 * day, day);
    m.set_text(kmen::JMHZIDREG, "REG-77");
    m.set_i32(kmen::VYMZAKLNP, 45600, 13);
    m.set_num(pel::master::Member(kmen::BANKROT, 0, pel::master::bankrot::VYDAJEIS), 1210);
  });
  base::SetNetworkLockingOn(true);
  auto list = company.OpenList();
  TF_Aktualizace_kmene f;
  f.OpenRecord(*list, *list->FindById(101), {}, env);
  ASSERT_FALSE(f.Session().ReadOnlyMode);
  const auto number = [&](const char* name) {
    auto* edit = f.findChild<ui::TDFDNumEdit*>(name);
    EXPECT_NE(edit, nullptr) << name;
    return edit != nullptr ? edit->Value() : -1.0;
  };
  struct Shown {
    const char* control;
    double value;
  };
  for (const Shown s : {Shown{"ne_ZPSHod1", 1234}, Shown{"ne_TPDAktQ", 4000}, Shown{"ne_TPDnasQ", 3750},
                        Shown{"ne_StalaMzdaMes", 31000}, Shown{"ne_PrumKontoPD", 21050},
                        Shown{"ne_MesUpravaZaklNezabavitelneCastky", 700}, Shown{"ne_TydenUvazVMes_01", 31.0},
                        Shown{"ne_TydenUvazVMes_04", 34.0}, Shown{"ne_TydenUvazVMes_12", 42.0},
                        Shown{"ne_AkceDeti_hod_1", 0.5}, Shown{"ne_AkceDeti_hod_7", 3.5},
                        Shown{"ne_VymZaklNP_13", 45600}, Shown{"ne_VydajeISbankrot", 1210}}) {
    EXPECT_DOUBLE_EQ(number(s.control), s.value) << s.control;
  }
  EXPECT_EQ(f.findChild<QLineEdit*>("DFDStrEdit_IDRegJMHZ")->text(), "REG-77");
  // The months only show the hours the months were computed with.
  EXPECT_TRUE(f.findChild<QLineEdit*>("ne_TydenUvazVMes_02")->isReadOnly());

  f.findChild<ui::TDFDNumEdit*>("ne_ZPSHod1")->SetAsInteger(2222);
  f.findChild<ui::TDFDNumEdit*>("ne_AkceDeti_hod_2")->SetValue(1.25);
  EXPECT_DOUBLE_EQ(number("ne_AkceDeti_hod_2"), 1.25);
  f.findChild<QLineEdit*>("DFDStrEdit_IDOdhlJMHZ")->setText("ODHL-5");
  EXPECT_EQ(f.SaveRecord(), TSaveOutcome::Saved) << ::testing::PrintToString(company.Messages());
  const auto saved = company.ReadBack(1);
  EXPECT_EQ(saved.m().i32(kmen::ZPS_HOD), 2222);
  EXPECT_EQ(saved.m().i16(kmen::NAHRPRACVOLNOAKCEDETI_HOD, 2), 125);
  EXPECT_EQ(saved.m().i16(kmen::NAHRPRACVOLNOAKCEDETI_HOD, 3), 150);
  EXPECT_EQ(saved.m().text(kmen::JMHZIDODHL), "ODHL-5");
  EXPECT_EQ(saved.m().text(kmen::JMHZIDREG), "REG-77");
  EXPECT_EQ(saved.m().i32(kmen::TPD_NASLQ), 3750);
  EXPECT_EQ(saved.m().i16(kmen::TYDENUVAZVMES, 12), 4200);
  EXPECT_EQ(saved.m().i32(kmen::STALAMZDAMES), 31000);
  EXPECT_EQ(saved.m().i32(kmen::VYMZAKLNP, 13), 45600);
  f.close();
}

}  // namespace
}  // namespace pel::editors::master
