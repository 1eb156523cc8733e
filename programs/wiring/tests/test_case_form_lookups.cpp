// What the case detail form looks up for the clerk, opened from the case
// list of the window program: the attachment's account from the employee's
// deduction rows, its activity kinds, the typed dates of the attachment and
// of the end notice as they are left, and the employee pickers of the form
// and of the manual start entry.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QtTest/QTest>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/codepages/code_pages.h"
#include "mainwindow/forms/EmployeeSelection.h"
#include "mainwindow/frames/ButtonFrames.h"
#include "master/kmen/KmenLayout.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "payrolldata/banks/PayeeTables.h"
#include "programs/wiring/SickLeaveWiring.h"
#include "programs/wiring/tests/case_list_windows.h"
#include "records/layouts/dpnattachment.h"
#include "sickleave/records/NoticeItems.h"
#include "sickleave/records/tests/dpn25_fixtures.h"
#include "sickleave/records/tests/dpn_fixtures.h"
#include "sickleave/screens/forms/SickLeaveCaseList.h"
#include "sickleave/sections/AttachmentSection.h"
#include "sickleave/sections/EndNoticeSection.h"
#include "tableview/engine/U_WTIF.h"
#include "tableview/forms/WLForm.h"
#include "testsupport/reports/ReportCompanyTest.h"
#include "ui/tests/qt_test_app.h"

namespace pel::programs {
namespace {

namespace d25 = sickleave::dpn25;
namespace d20 = sickleave::dpn;
namespace screens = sickleave::screens;
namespace kmen = master::kmen;
namespace sr = master::sr_row;

struct DeductionSlot {
  int index, order;
  std::int32_t payee;
};

template <class T>
T* Named(QWidget& w, const char* name) {
  T* found = w.findChild<T*>(QString::fromLatin1(name));
  EXPECT_NE(found, nullptr) << name;
  return found;
}

// A click on a radio button's indicator, where a click always hits it.
void ClickIndicator(QAbstractButton* b) {
  ASSERT_NE(b, nullptr);
  QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(5, b->height() / 2));
}

// The account the attachment tab shows for a payment to an account:
// prefix, number, bank code, specific symbol.
std::vector<std::string> ShownAccount(QWidget& tab) {
  std::vector<std::string> account;
  for (const char* e : {"se_VyplataUcetCZ_Predcisli", "se_VyplataUcetCZ_CisloUctu", "se_VyplataUcetCZ_SmKod",
                        "se_VyplataUcetCZ_SpecSymb"})
    account.push_back(Named<QLineEdit>(tab, e)->text().toStdString());
  return account;
}

// The same account as the attachment of case `id` holds it.
void StoredAccount(screens::TDPNKovraRoluj& s, int id, std::vector<std::string>& account) {
  d25::Type_Neschopenka_obj* c = s.Cases().FindCaseByDecisionNumber("PN000000000000000" + std::to_string(id));
  ASSERT_TRUE(c != nullptr && c->attachment != nullptr);
  for (int code = 12539; code <= 12542; ++code) {
    std::string text;
    double value = 0;
    (void)d25::NoticeItemByCode(*c->attachment, code, text, value);
    account.push_back(text);
  }
}

// The employee ID a row of the employee selection list shows.
std::string IdOnRow(mainwindow::TabAkKmUdKovraRoluj& s, int row) {
  return core::TrimSpaces(s.Form->Stringgrid->GetCells(s.ColumnIndexByName("Y1e") + 1, row));
}

// Typed into the focused edit and left with Tab, as a person does.
void TypeAndLeave(QLineEdit* edit, const QString& text) {
  edit->setFocus();
  ASSERT_TRUE(QTest::qWaitFor([&] { return edit->hasFocus(); }));
  QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(edit, Qt::Key_Backspace);
  QTest::keyClicks(edit, text);
  QTest::keyClick(edit, Qt::Key_Tab);
}

// Employees 11 (with deduction rows) and 12 (without) in the master file;
// the bank payees the list's view holds; the case lists' places.
class CaseFormLookups : public test::CaseListCompanyTest {
 protected:
  void SetUp() override {
    CaseListCompanyTest::SetUp();
    period.NameEmployees({{11, "NOVÁK", "JAN"}, {12, "MALÁ", "EVA"}});
    // The first row to an account names a payee the list lacks, the second
    // one the list holds; an earlier row of another order names a payee
    // too.
    Deductions(11, {{0, 1, 4711}, {1, 99, 9999}, {2, 99, 4712}});
    InstallScreens();
    auto& openers25 = base::CurrentAppContext().LayerOpeners<screens::TSickLeaveScreenOpeners25>();
    openers25.edit_access_state = [] { return 0; };
    auto& openers20 = base::CurrentAppContext().LayerOpeners<screens::TSickLeaveScreenOpenersOlder>();
    openers20.edit_access_state = [] { return 0; };
  }
  void TearDown() override {
    mainwindow::SetEmployeeSelectionShow(nullptr);
    base::CurrentAppContext().LayerOpeners<screens::TSickLeaveScreenOpeners25>() = {};
    base::CurrentAppContext().LayerOpeners<screens::TSickLeaveScreenOpenersOlder>() = {};
    CaseListCompanyTest::TearDown();
  }

  // The master file's deduction rows of an employee, as the editor keeps them.
  static void Deductions(std::int32_t id, std::initializer_list<DeductionSlot> rows) {
    master::TExtObjectListKmen employees;
    ASSERT_EQ(employees.Load({}), core::LoadResult::Loaded);
    master::Type_Kmen_obj* k = employees.FindById(id);
    ASSERT_NE(k, nullptr);
    master::FieldBytes m = k->m();
    for (const DeductionSlot& s : rows) {
      m.set_u8(master::Member(kmen::SR, s.index, sr::PORADI), static_cast<std::uint8_t>(s.order));
      m.set_u8(master::Member(kmen::SR, s.index, sr::DRUH), 5);
      m.set_i32(master::Member(kmen::SR, s.index, sr::PENUSTAV), s.payee);
    }
    ASSERT_TRUE(employees.SaveAll());
  }
  // The twelve whole months before the processing month (03/2025 ..
  // 02/2026) in the employee's benefit base, so that an attachment can be
  // created.
  static void BenefitBase(std::int32_t id) {
    const int days[12] = {31, 30, 31, 30, 31, 31, 30, 31, 30, 31, 31, 28};
    master::TExtObjectListKmen employees;
    ASSERT_EQ(employees.Load({}), core::LoadResult::Loaded);
    master::Type_Kmen_obj* k = employees.FindById(id);
    ASSERT_NE(k, nullptr);
    const std::vector<std::pair<std::string, std::string>> items{
        {"Y8abc", "01.02.2015"}, {"Y41c", "3"}, {"Y41d", "2025"}, {"Y41e", "28"}, {"Y43e", "3000000"}};
    for (const auto& [key, value] : items) ASSERT_TRUE(k->SetItemByKey(key, value)) << key;
    for (int i = 1; i <= 12; ++i) {
      ASSERT_TRUE(k->SetItemByKey("Y41-" + std::to_string(i), std::to_string(days[i - 1])));
      ASSERT_TRUE(k->SetItemByKey("Y43-" + std::to_string(i), std::to_string(3000000 + 100000 * i)));
    }
    ASSERT_TRUE(employees.SaveAll());
  }
  // The bank payees of the list's view: 4711 and 4712, with their accounts.
  static void Payees(tableview::TExtTableIndexFilter& view) {
    view.EOLBankPrik = std::make_unique<payrolldata::TExtObjectListBankPrik>();
    view.EOLBankPrij = std::make_unique<payrolldata::TExtObjectListBankPrij>(view.EOLBankPrik.get(), false);
    const struct {
      std::int32_t code;
      const char *prefix, *account;
      std::uint16_t bank;
      const char* symbol;
    } payees[] = {{4711, "", "111111111", 300, ""}, {4712, "19", "123456789", 800, "555"}};
    for (const auto& p : payees) {
      auto payee = std::make_unique<payrolldata::Type_BankPrij_obj>(view.EOLBankPrik.get());
      payee->SetRecipientCode(p.code);
      payee->SetPrefix(p.prefix);
      payee->SetAccount(p.account);
      payee->SetBankCode(p.bank);
      payee->SetSpecificSymbol(p.symbol);
      view.EOLBankPrij->Add(std::move(payee));
    }
  }

  // The case list opened, then the window the list's `open` brings up
  // (the detail form of case `id` by its action, the manual start entry by
  // its button) while `during` runs; then both closed.
  template <class Screen>
  void WithWindow(Screen* (*screen_of)(), const std::function<void(tableview::TExtTableIndexFilter&)>& show, int id,
                  const std::function<void(Screen&)>& open, const std::function<void(QWidget&, Screen&)>& during) {
    test::WithListWindow<Screen>(
        screen_of,
        [&] {
          tableview::TExtTableIndexFilter filter;
          Payees(filter);
          show(filter);
        },
        id, open,
        [&](QWidget& w, Screen& s) {
          w.activateWindow();
          (void)QTest::qWaitForWindowActive(&w);
          during(w, s);
          // The close question keeps the case as it was.
          if (auto* save = w.findChild<QAction*>("mUlozit"); save != nullptr && save->isEnabled())
            dialogs->queue_answer(platform::Answer::No);
        },
        shown);
  }

  // The 2025 list: case 7 of employee 11 and case 8 of employee 12, both a
  // sickness from the 10th of `month` whose attachment is paid in cash, of
  // activity kind `activity`.
  void Write25(const char* activity = "A", int month = 12) {
    places.notice_file = root + "MZ_DPN25.DTA";
    std::vector<d25::Type_Dpn_obj> records;
    for (const auto& [id, employee] : {std::pair{7, 11}, {8, 12}}) {
      const std::string decision = "PN000000000000000" + std::to_string(id);
      d25::Type_Dpn_obj start = d25::test::notice(decision, 1, std::to_string(100 + id), id);
      d25::Type_Dpn_obj end = d25::test::notice(decision, 3, std::to_string(200 + id), id);
      d25::Type_Dpn_obj attachment = d25::test::notice(decision, 4, "", id);
      for (d25::Type_Dpn_obj* n : {&start, &end, &attachment}) {
        n->SetEmployeeId(employee);
        n->SetIncapacityFrom(d25::test::packed_date(10, month, 2026));
      }
      for (const auto& [code, text] : std::vector<std::pair<int, std::string>>{
               {12469, activity}, {12538, "2"}, {12558, "Praha"}, {12609, "15.12.2026"}})
        EXPECT_TRUE(d25::SetNoticeItemByCode(attachment, code, text)) << code;
      EXPECT_TRUE(d25::SetNoticeItemByCode(end, 12319, "22.12.2026"));
      records.insert(records.end(), {start, end, attachment});
    }
    std::ofstream(places.notice_file, std::ios::binary) << d25::test::file_bytes(records);
    std::ofstream(root + "MZ_DPN25.LCK") << "";
  }
  // The 2025 list, and on it the detail form of case `id` on the tab of
  // the list's action (8 the attachment, 7 the end).
  void Form25(int id, int action, const std::function<void(QWidget&, screens::TDPNKovraRoluj&)>& during) {
    WithWindow<screens::TDPNKovraRoluj>(
        &screens::SickLeaveCaseListScreen,
        [this](tableview::TExtTableIndexFilter& filter) {
          screens::ShowSickLeaveCaseList("W195T", &filter, places);
          (void)screens::CloseSickLeaveCaseList();
        },
        id, [action](screens::TDPNKovraRoluj& s) { s.ExecuteAction(action); }, during);
  }
  // The older list with case 7 of employee 11, a sickness paid in cash,
  // its start notice made the way `origin` says.
  void WriteOlder(std::uint8_t origin = 0) {
    places.notice_file = root + "MZ_DPN.DTA";
    d20::Type_Dpn_obj start = d20::test::notice("PN0000000000000007", 1, "107", 7);
    d20::Type_Dpn_obj attachment = d20::test::notice("PN0000000000000007", 4, "", 7);
    for (d20::Type_Dpn_obj* n : {&start, &attachment}) {
      n->SetEmployeeId(11);
      n->SetIncapacityFrom(d20::test::packed_date(10, 12, 2026));
    }
    start.SetOrigin(origin);
    core::PutTypObdobi(attachment.Fields().writable_bytes(sickleave::dpnattachment::CREATION_PERIOD).data(),
                       core::TYPOBDOBI{12, 2026});
    for (const auto& [code, text] :
         std::vector<std::pair<int, const char*>>{{11590, "10"}, {11656, "2"}, {11675, "Brno"}})
      EXPECT_TRUE(d20::SetNoticeItemByCode(attachment, code, text)) << code;
    std::ofstream(places.notice_file, std::ios::binary) << d20::test::file_bytes({start, attachment});
    std::ofstream(root + "MZ_DPN.LCK") << "";
  }
  // The older list, and on it the detail form of case 7 on the tab of the
  // list's action (1 the start, 8 the attachment).
  void FormOlder(const std::function<void(QWidget&, screens::TDPNKovraRolujOlder&)>& during, int action = 8) {
    WithWindow<screens::TDPNKovraRolujOlder>(
        &screens::OlderSickLeaveCaseListScreen,
        [this](tableview::TExtTableIndexFilter& filter) {
          screens::ShowOlderSickLeaveCaseList("W195T", &filter, places);
          (void)screens::CloseOlderSickLeaveCaseList();
        },
        7, [action](screens::TDPNKovraRolujOlder& s) { s.ExecuteAction(action); }, during);
  }
  // How many messages said `text`.
  int Told(const std::string& text) const {
    int n = 0;
    for (const auto& e : dialogs->entries())
      if (e.message.text.find(text) != std::string::npos) ++n;
    return n;
  }
  static std::vector<std::string> Entries(const QComboBox& box) {
    std::vector<std::string> out;
    for (int i = 0; i < box.count(); ++i) out.push_back(box.itemText(i).toStdString());
    return out;
  }

};

// "na účet v ČR" takes the account of the employee's first deduction row
// paid to an account whose payee the bank payee list holds, the bank code
// as four digits; without such a row the account stays empty. Saved, the
// attachment keeps it.
TEST_F(CaseFormLookups, PayingToAnAccountTakesTheAccountOfTheDeductionRows) {
  Write25();
  struct Row {
    int id;
    std::vector<std::string> account;  // prefix, number, bank, symbol
  } rows[] = {{7, {"19", "123456789", "0800", "555"}}, {8, {"", "", "", ""}}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.id);
    dialogs->clear();
    std::vector<std::string> shown_account, stored;
    Form25(r.id, 8, [&](QWidget& form, screens::TDPNKovraRoluj& s) {
      auto* tab = form.findChild<sickleave::sections::TAttachmentSection*>();
      ASSERT_NE(tab, nullptr);
      ClickIndicator(Named<QRadioButton>(*tab, "rg_VyplataKam_1"));
      shown_account = ShownAccount(*tab);
      Named<QAction>(form, "mUlozit")->trigger();
      StoredAccount(s, r.id, stored);
    });
    ASSERT_TRUE(shown) << dialogs->texts();
    EXPECT_EQ(shown_account, r.account) << dialogs->texts();
    EXPECT_EQ(stored, r.account) << dialogs->texts();
  }
}

// "Vytvoření Přílohy" pays a sickness to the account of the employee's
// deduction rows the same way: shown on the tab and in the attachment
// written; without such a row the new attachment is paid in cash.
TEST_F(CaseFormLookups, ACreatedAttachmentTakesTheAccountOfTheDeductionRows) {
  Write25("A", 3);
  BenefitBase(11);
  BenefitBase(12);
  struct Row {
    int id;
    const char* way;                   // the payment way's radio button checked
    std::vector<std::string> account;  // prefix, number, bank, symbol
  } rows[] = {{7, "rg_VyplataKam_1", {"19", "123456789", "0800", "555"}}, {8, "rg_VyplataKam_2", {"", "", "", ""}}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.id);
    dialogs->clear();
    std::vector<std::string> shown_account, stored;
    bool way_checked = false, benefit_form = false;
    Form25(r.id, 8, [&](QWidget& form, screens::TDPNKovraRoluj& s) {
      // No duration notice yet, and the attachment there is made again.
      dialogs->queue_answer(platform::Answer::Yes);
      dialogs->queue_answer(platform::Answer::Yes);
      // The request and payment basis the creation opens next is left
      // with Escape.
      QTimer poll;
      QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget* w = QApplication::activeModalWidget();
        if (w == nullptr || w == &form) return;
        benefit_form = true;
        QTest::keyClick(w, Qt::Key_Escape);
      });
      poll.start(20);
      QTest::mouseClick(Named<QPushButton>(form, "b_VytvorPrilPN"), Qt::LeftButton);
      poll.stop();
      auto* tab = form.findChild<sickleave::sections::TAttachmentSection*>();
      ASSERT_NE(tab, nullptr);
      way_checked = Named<QRadioButton>(*tab, r.way)->isChecked();
      shown_account = ShownAccount(*tab);
      StoredAccount(s, r.id, stored);
    });
    ASSERT_TRUE(shown) << dialogs->texts();
    EXPECT_TRUE(dialogs->saw("Znovuvytvoření smaže")) << dialogs->texts();
    EXPECT_TRUE(benefit_form);
    EXPECT_TRUE(way_checked) << dialogs->texts();
    EXPECT_EQ(shown_account, r.account) << dialogs->texts();
    EXPECT_EQ(stored, r.account) << dialogs->texts();
  }
}

// The older form looks the account up the same way.
TEST_F(CaseFormLookups, TheOlderFormTakesTheAccountOfTheDeductionRowsToo) {
  WriteOlder();
  std::string number, bank;
  FormOlder([&](QWidget& form, screens::TDPNKovraRolujOlder&) {
    auto* tab = form.findChild<sickleave::sections::TAttachmentSection*>();
    ASSERT_NE(tab, nullptr);
    ClickIndicator(Named<QRadioButton>(*tab, "rg_VyplataKam_1"));
    number = Named<QLineEdit>(*tab, "se_VyplataUcetCZ_CisloUctu")->text().toStdString();
    bank = Named<QLineEdit>(*tab, "se_VyplataUcetCZ_SmKod")->text().toStdString();
  });
  ASSERT_TRUE(shown) << dialogs->texts();
  EXPECT_EQ(number, "123456789");
  EXPECT_EQ(bank, "0800");
}

// "Druh činnosti" of the 2025 tab offers the one-character codes of the
// activity table (35 of its 47 rows) with the stored one selected; the
// older tab offers every row. The kind chosen with the keys is saved.
TEST_F(CaseFormLookups, TheActivityKindsComeFromTheActivityTable) {
  Write25("A");
  std::vector<std::string> offered;
  std::string selected, stored;
  Form25(7, 8, [&](QWidget& form, screens::TDPNKovraRoluj& s) {
    auto* kinds = Named<QComboBox>(form, "cb_DruhCinnosti");
    offered = Entries(*kinds);
    selected = kinds->currentText().toStdString();
    kinds->setFocus();
    QTest::keyClick(kinds, Qt::Key_Down);
    Named<QAction>(form, "mUlozit")->trigger();
    d25::Type_Neschopenka_obj* c = s.Cases().FindCaseByDecisionNumber("PN0000000000000007");
    ASSERT_TRUE(c != nullptr && c->attachment != nullptr);
    double value = 0;
    (void)d25::NoticeItemByCode(*c->attachment, 12469, stored, value);
  });
  ASSERT_TRUE(shown) << dialogs->texts();
  ASSERT_EQ(offered.size(), 35u);
  EXPECT_EQ(offered.front(), "1...první pracovní poměr");
  EXPECT_EQ(offered[9], "A...dohoda o pracovní činnosti");
  EXPECT_EQ(offered.back(), "Z...sedmá dohoda o provedení práce u téhož zaměstnavatele");
  for (const std::string& e : offered) EXPECT_EQ(e.find("..."), 1u) << e;
  EXPECT_EQ(selected, "A...dohoda o pracovní činnosti");
  EXPECT_EQ(stored, "B");

  WriteOlder();
  FormOlder([&](QWidget& form, screens::TDPNKovraRolujOlder&) {
    auto* kinds = Named<QComboBox>(form, "cb_DruhCinnosti");
    offered = Entries(*kinds);
    selected = kinds->currentText().toStdString();
  });
  ASSERT_TRUE(shown) << dialogs->texts();
  ASSERT_EQ(offered.size(), 47u);
  EXPECT_EQ(offered.back().rfind("ZC...", 0), 0u) << offered.back();
  EXPECT_EQ(selected.rfind("10...", 0), 0u) << selected;
}

// The attachment's and the end notice's dates are checked as they are
// left: a wrong day is named, a good date is shown in full, an empty one
// passes. A date the form checks by its own rules is told once.
TEST_F(CaseFormLookups, TheSectionsDatesAreCheckedAsTheyAreLeft) {
  Write25();
  struct Row {
    int action;
    const char* shows;  // the radio button or box that shows the edit; none: shown
    const char* edit;
    const char* typed;
    const char* shown;    // the edit afterwards
    const char* refusal;  // the message; none: accepted
  };
  const Row rows[] = {
      {8, nullptr, "de_DatumVystaveni", "31.2.2026", "31.2.2026",
       "Údaj \"PřílohaPN: datum vystavení\" nemá správně zadán Den [31.2.2026]"},
      {8, nullptr, "de_DatumVystaveni", "1.2.2026", "01.02.2026", nullptr},
      {8, nullptr, "de_DatumVystaveni", "", "", nullptr},
      {8, "rg_PracVolno_0", "de_PracVolnoOd", "3.13.2026", "3.13.2026",
       "Údaj \"PřílohaPN: pracovní volno od\" nemá správně zadán Měsíc [3.13.2026]"},
      {7, nullptr, "de_HU_DatumVystaveni", "1.1.2101", "1.1.2101",
       "Údaj \"Ukončení: datum vystavení\" nemá správně zadán Rok [1.1.2101]"},
      {7, nullptr, "de_HU_DatumVystaveni", "5.1.2027", "05.01.2027", nullptr},
      {7, "yn_HU_NavratDoPrace", "de_HU_DatumNavratDoPrace", "1.1.2099", "1.1.2099",
       "Údaj \"Ukončení: datum návratu do práce\" nesmí být vyšší než aktuální datum"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(std::string(r.edit) + " [" + r.typed + "]");
    dialogs->clear();
    std::string after;
    int said = 0;
    Form25(7, r.action, [&](QWidget& form, screens::TDPNKovraRoluj&) {
      auto* edit = Named<QLineEdit>(form, r.edit);
      ASSERT_NE(edit, nullptr);
      if (r.shows != nullptr && !edit->isVisible()) {
        auto* b = Named<QAbstractButton>(form, r.shows);
        ASSERT_NE(b, nullptr);
        b->setFocus();
        QTest::keyClick(b, Qt::Key_Space);
      }
      ASSERT_TRUE(edit->isVisible());
      dialogs->clear();
      TypeAndLeave(edit, QString::fromUtf8(r.typed));
      after = edit->text().toStdString();
      said = Told("Údaj");
    });
    ASSERT_TRUE(shown) << dialogs->texts();
    EXPECT_EQ(after, r.shown);
    if (r.refusal != nullptr) {
      EXPECT_EQ(said, 1) << dialogs->texts();
      EXPECT_EQ(Told(r.refusal), 1) << dialogs->texts();
    } else {
      EXPECT_EQ(said, 0) << dialogs->texts();
    }
  }
}

// The other typed dates of a start notice entered by hand, on the older
// form that keeps no current state, are checked as they are left, named by
// their caption; a refused one keeps the cursor. The attachment's own dates
// are still told once.
TEST_F(CaseFormLookups, TheFormsOtherDatesAreCheckedAsTheyAreLeft) {
  WriteOlder(1);
  struct Row {
    int action;
    const char* edit;
    const char* typed;
    const char* shown;    // the edit afterwards
    const char* refusal;  // the message; none: accepted
  };
  const Row rows[] = {
      {1, "de_Vznik_Adr1PlatnostOd", "31.2.2026", "31.2.2026",
       "Údaj \"Platnost Od\" nemá správně zadán Den [31.2.2026]"},
      {1, "de_Vznik_DatumNarozeni", "15.13.1985", "15.13.1985",
       "Údaj \"Datum narození\" nemá správně zadán Měsíc [15.13.1985]"},
      {1, "de_Vznik_Vych1Do", "1.2.2027", "01.02.2027", nullptr},
      {1, "de_Vznik_Adr2PlatnostDo", "", "", nullptr},
      {8, "de_DatumVystaveni", "31.2.2026", "31.2.2026",
       "Údaj \"PřílohaPN: datum vystavení\" nemá správně zadán Den [31.2.2026]"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(std::string(r.edit) + " [" + r.typed + "]");
    dialogs->clear();
    std::string after;
    int said = 0;
    bool kept_cursor = false;
    FormOlder(
        [&](QWidget& form, screens::TDPNKovraRolujOlder&) {
          auto* edit = Named<QLineEdit>(form, r.edit);
          ASSERT_NE(edit, nullptr);
          ASSERT_TRUE(edit->isVisible());
          ASSERT_FALSE(edit->isReadOnly());
          dialogs->clear();
          TypeAndLeave(edit, QString::fromUtf8(r.typed));
          after = edit->text().toStdString();
          said = Told("Údaj");
          kept_cursor = QTest::qWaitFor([&] { return edit->hasFocus(); }, 200);
        },
        r.action);
    ASSERT_TRUE(shown) << dialogs->texts();
    EXPECT_EQ(after, r.shown);
    if (r.refusal != nullptr) {
      EXPECT_EQ(said, 1) << dialogs->texts();
      EXPECT_EQ(Told(r.refusal), 1) << dialogs->texts();
      if (r.action == 1) {
        EXPECT_TRUE(kept_cursor);
      }
    } else {
      EXPECT_EQ(said, 0) << dialogs->texts();
      EXPECT_FALSE(kept_cursor);
    }
  }
}

// "Znovu zaregistrovat" and "Odhlásit registraci" on tab "Aktuální" of a
// care case put the case's request into the notice client's "RM.CSV": the
// deregistration replaces the registration.
TEST_F(CaseFormLookups, TheRegistrationButtonsWriteTheCasesRequest) {
  places.notice_file = root + "MZ_DPN25.DTA";
  d25::Type_Dpn_obj start = d25::test::notice("PN0000000000000009", 1, "109", 9, 0, 2);
  start.SetEmployeeId(11);
  start.SetIncapacityFrom(d25::test::packed_date(10, 3, 2026));
  EXPECT_TRUE(d25::SetNoticeItemByCode(start, 12340, "Nováková"));
  std::ofstream(places.notice_file, std::ios::binary) << d25::test::file_bytes({start});
  std::ofstream(root + "MZ_DPN25.LCK") << "";
  const std::filesystem::path requests =
      std::filesystem::path(base::StartParams().GetSickLeaveClientExportDir()) / "RM.CSV";
  const auto lines = [&requests] {
    std::vector<std::string> out;
    std::ifstream in(requests, std::ios::binary);
    for (std::string line; std::getline(in, line);) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      out.push_back(core::ToUtf8(core::CodeTable::Windows1250, line));
    }
    return out;
  };
  std::vector<std::vector<std::string>> after;
  Form25(9, 1, [&](QWidget& form, screens::TDPNKovraRoluj&) {
    auto* pages = Named<QTabWidget>(form, "PageControl1");
    ASSERT_NE(pages, nullptr);
    QTest::mouseClick(pages->tabBar(), Qt::LeftButton, {}, pages->tabBar()->tabRect(4).center());
    ASSERT_EQ(pages->currentIndex(), 4) << dialogs->texts();
    for (const char* button : {"b_ZnovuRegistrovat", "b_OdhlasitRegistraci"}) {
      auto* b = Named<QPushButton>(form, button);
      ASSERT_NE(b, nullptr);
      ASSERT_TRUE(b->isVisible()) << button;
      QTest::mouseClick(b, Qt::LeftButton);
      after.push_back(lines());
    }
  });
  ASSERT_TRUE(shown) << dialogs->texts();
  ASSERT_EQ(after.size(), 2u);
  for (std::size_t i = 0; i < after.size(); ++i) {
    SCOPED_TRACE(i);
    ASSERT_EQ(after[i].size(), 1u) << requests << " " << dialogs->texts();
    const std::string& line = after[i].front();
    EXPECT_NE(line.find("Nováková;"), std::string::npos) << line;
    EXPECT_NE(line.find(";OSE;"), std::string::npos) << line;
    EXPECT_NE(line.find(";101;NOVÁK;JAN;"), std::string::npos) << line;
    EXPECT_EQ(line.substr(line.size() - 2), i == 0 ? ";A" : ";N") << line;
    EXPECT_EQ(line.rfind("PN0000000000000009;", 0), 0u) << line;
  }
}

// The "..." beside the employee of the detail form opens the employee
// selection list "W14T" on the case's employee; the one taken there is
// linked to the case, a list left without a choice changes nothing.
TEST_F(CaseFormLookups, TheFormsEmployeePickerLinksTheEmployeeChosen) {
  Write25();
  for (const bool take : {true, false}) {
    SCOPED_TRACE(take);
    std::string code, started_on, linked;
    std::int32_t case_employee = 0;
    mainwindow::SetEmployeeSelectionShow([&](mainwindow::TabAkKmUdKovraRoluj& s) {
      code = s.Form->FTableId;
      started_on = IdOnRow(s, s.Form->Stringgrid->Row());
      if (!take) return;
      for (int row = 1; row < s.Form->Stringgrid->RowCount(); ++row)
        if (IdOnRow(s, row) == "12") s.Form->Stringgrid->SetRow(row);
      s.ExecuteAction(1);
    });
    Form25(7, 8, [&](QWidget& form, screens::TDPNKovraRoluj& s) {
      QTest::mouseClick(Named<QPushButton>(form, "b_Kmen_IDzam"), Qt::LeftButton);
      linked = Named<QComboBox>(form, "cb_Kmen_IDzam")->currentText().toStdString();
      if (auto* c = s.Cases().FindCaseByDecisionNumber("PN0000000000000007")) case_employee = c->EmployeeId();
    });
    mainwindow::SetEmployeeSelectionShow(nullptr);
    ASSERT_TRUE(shown) << dialogs->texts();
    EXPECT_EQ(code, "W14T");
    EXPECT_EQ(started_on, "11");
    EXPECT_EQ(linked.rfind(take ? "12..." : "11...", 0), 0u) << linked;
    EXPECT_EQ(case_employee, take ? 12 : 11);
    EXPECT_EQ(mainwindow::EmployeeSelectionScreen(), nullptr);
  }

  // The older form's picker links the same way.
  WriteOlder();
  std::string linked;
  mainwindow::SetEmployeeSelectionShow([](mainwindow::TabAkKmUdKovraRoluj& s) {
    for (int row = 1; row < s.Form->Stringgrid->RowCount(); ++row)
      if (IdOnRow(s, row) == "12") s.Form->Stringgrid->SetRow(row);
    s.ExecuteAction(1);
  });
  FormOlder([&](QWidget& form, screens::TDPNKovraRolujOlder&) {
    QTest::mouseClick(Named<QPushButton>(form, "b_Kmen_IDzam"), Qt::LeftButton);
    linked = Named<QComboBox>(form, "cb_Kmen_IDzam")->currentText().toStdString();
  });
  mainwindow::SetEmployeeSelectionShow(nullptr);
  ASSERT_TRUE(shown) << dialogs->texts();
  EXPECT_EQ(linked.rfind("12...", 0), 0u) << linked;
}

// The "..." of the manual start entry opens the same list on the employee
// the combo shows; the one taken there is shown in the combo.
TEST_F(CaseFormLookups, TheManualStartsEmployeePickerShowsTheEmployeeChosen) {
  Write25();
  for (const bool take : {true, false}) {
    SCOPED_TRACE(take);
    std::string code, started_on, before, after;
    mainwindow::SetEmployeeSelectionShow([&](mainwindow::TabAkKmUdKovraRoluj& s) {
      code = s.Form->FTableId;
      started_on = IdOnRow(s, s.Form->Stringgrid->Row());
      if (!take) return;
      s.Form->Stringgrid->SetRow(s.Form->Stringgrid->Row() == 1 ? 2 : 1);
      s.ExecuteAction(1);
    });
    WithWindow<screens::TDPNKovraRoluj>(
        &screens::SickLeaveCaseListScreen,
        [this](tableview::TExtTableIndexFilter& filter) {
          screens::ShowSickLeaveCaseList("W195T", &filter, places);
          (void)screens::CloseSickLeaveCaseList();
        },
        0, [](screens::TDPNKovraRoluj& s) { s.Frame()->BtPridejNesch->click(); },
        [&](QWidget& form, screens::TDPNKovraRoluj&) {
          auto* employee = Named<QComboBox>(form, "cb_Kmen_IDzam");
          employee->setFocus();
          QTest::keyClick(employee, Qt::Key_Down);  // the first employee of the list
          before = employee->currentText().toStdString();
          QTest::mouseClick(Named<QPushButton>(form, "b_Kmen_IDzam"), Qt::LeftButton);
          after = employee->currentText().toStdString();
        });
    mainwindow::SetEmployeeSelectionShow(nullptr);
    ASSERT_TRUE(shown) << dialogs->texts();
    EXPECT_EQ(code, "W14T");
    EXPECT_EQ(before.rfind(started_on + "...", 0), 0u) << before << " / " << started_on;
    if (take) {
      EXPECT_NE(after, before);
      EXPECT_TRUE(after.rfind("11...", 0) == 0 || after.rfind("12...", 0) == 0) << after;
    } else {
      EXPECT_EQ(after, before);
    }
  }
}

}  // namespace
}  // namespace pel::programs
