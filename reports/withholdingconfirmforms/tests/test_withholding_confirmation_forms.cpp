// The editor of one withholding income confirmation and the list screen of
// table form 156 over a period's MZ_NPZPS.DTA, driven offscreen by object
// names: the view-only opening, "Editovat", the close question with its
// three answers, saves read back from the file, a failed write, the wheel;
// the rows the list shows, what each print choice prints and in what order.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QScrollBar>
#include <QTimer>
#include <QWheelEvent>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "payrolldata/certificates/withholding_certificates.h"
#include "payrolldata/certificates/certificate_files.h"
#include "reports/withholdingconfirm/WithholdingConfirmationPrint.h"
#include "reports/withholdingconfirmforms/F_21PotZdPs.h"
#include "reports/withholdingconfirmforms/WithholdingConfirmationList.h"
#include "tableview/engine/TableFormOpeners.h"
#include "tableview/engine/U_WTIF.h"
#include "tableview/forms/WLForm.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "testsupport/reports/ReportPages.h"
#include "testsupport/reports/ReportRunTest.h"
#include "ui/tests/qt_test_app.h"

namespace pel::reports::withholdingconfirmforms {
namespace {

namespace fs = std::filesystem;
namespace pd = ::pel::payrolldata;
using platform::Answer;
using Numbers = std::vector<std::int32_t>;

TWithholdingConfirmFormOpeners& Openers() {
  return base::CurrentAppContext().LayerOpeners<TWithholdingConfirmFormOpeners>();
}

struct Written {
  std::int32_t number;
  std::string surname;
  core::TYPDATUM ended{};
  std::int32_t tax = 900;
};

std::string Generated() { return pd::PeriodFilePath({}, "MZ_NPZPS.DTA"); }
std::string Edited() { return pd::PeriodFilePath({}, "MZ_EPZPS.DTA"); }

std::string Bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// One record per confirmation, positions from 0.
void WriteFile(const std::vector<Written>& rows, const std::string& path = Generated()) {
  fs::remove(path);
  pd::TPotZdPsStream s(path, base::TOpenSpec::ForNew(1));
  std::int32_t position = 0;
  for (const Written& w : rows) {
    pd::Type_PotZdPs_obj r;
    r.SetPosition(position++);
    r.SetEmployeeId(100 + w.number);
    r.SetPersonalNumber(w.number);
    r.SetSurname(w.surname);
    r.SetFirstName("Jan");
    r.SetAmount(pd::kPzpsIncome, 6000);
    r.SetAmount(pd::kPzpsIncomeBy31January, 6000);
    r.SetAmount(pd::kPzpsTaxWithheld, w.tax);
    r.SetAmount(pd::kPzpsDepartment, 3);
    r.SetText(pd::kPzpsMonths, "3 - 5");
    r.SetText(pd::kPzpsBirthOrDate, "07.03.1990");
    r.SetResidence(1);
    r.SetDate(pd::kPzpsIssueDate, {15, 1, 2027});
    r.SetDate(pd::kPzpsEndOfEmployment, w.ended);
    ASSERT_TRUE(s.WriteCertificate(r));
  }
}

// A period of month 6 with its confirmation file.
class WithholdingForms : public testsupport::ReportRunTest {
 protected:
  void SetUp() override {
    (void)qt_test_app();
    ReportRunTest::SetUp();
    samples::RunOptions options;
    options.month = 6;
    run = std::make_unique<samples::RunFixture>(options);
    WriteCompany(*run, {testsupport::NumberedEmployee(101)});
    fs::remove(Edited());
  }
  void TearDown() override {
    (void)SetWithholdingEditorHook({});
    form.reset();
    list.reset();
    run.reset();
    ReportRunTest::TearDown();
  }
  TF_21PZPs& Open(std::int32_t number) {
    list = std::make_unique<pd::TExtObjectListPotZdPs>();
    EXPECT_EQ(list->Load({}), core::LoadResult::Loaded);
    record = list->FindByPersonalNumber(number);
    EXPECT_NE(record, nullptr);
    form = std::make_unique<TF_21PZPs>(*list, *record);
    return *form;
  }
  template <class W = QWidget>
  W* Control(const char* name) {
    W* w = form->findChild<W*>(name);
    EXPECT_NE(w, nullptr) << name;
    return w;
  }
  void Type(const char* name, const std::string& text) { Control<QLineEdit>(name)->setText(QString::fromStdString(text)); }
  std::string Text(const char* name) { return Control<QLineEdit>(name)->text().toStdString(); }
  // The tax withheld of a confirmation as a fresh reader finds it.
  static std::int32_t StoredTax(std::int32_t number) {
    pd::TExtObjectListPotZdPs fresh;
    EXPECT_EQ(fresh.Load({}), core::LoadResult::Loaded);
    const pd::Type_PotZdPs_obj* r = fresh.FindByPersonalNumber(number);
    return r ? r->Amount(pd::kPzpsTaxWithheld) : -1;
  }

  std::unique_ptr<samples::RunFixture> run;
  std::unique_ptr<pd::TExtObjectListPotZdPs> list;
  pd::Type_PotZdPs_obj* record = nullptr;
  std::unique_ptr<TF_21PZPs> form;
};

using WithholdingConfirmationEditor = WithholdingForms;

// Opened view-only: the twelve fields filled and disabled, the company shown;
// opening and closing without "Editovat" asks nothing and leaves the file.
TEST_F(WithholdingConfirmationEditor, OpensViewOnly) {
  WriteFile({{7, "Novák"}, {8, "Malá"}});
  const std::string before = Bytes(Generated());
  TF_21PZPs& f = Open(8);
  EXPECT_EQ(f.windowTitle().toStdString(), kWithholdingEditorCaption);
  EXPECT_TRUE(f.IsViewOnly());
  EXPECT_FALSE(f.m_Ulozit->isEnabled());
  EXPECT_TRUE(f.m_Editovat->isEnabled());
  const char* fields[] = {"se_KmPrijmeni", "se_KmKrestni", "se_KmRodneCisloNNar", "se_KmBydliste",
                          "se_kmPSC",      "cb_KmRezident", "se_ZaMesice",        "ne_UhrnPrij",
                          "ne_UhrnPrijDo31", "ne_SkutSraz", "de_NahrazujeZe",     "de_Vystaveno"};
  for (const char* name : fields) EXPECT_FALSE(Control(name)->isEnabled()) << name;
  EXPECT_EQ(Text("se_KmPrijmeni"), "Malá");
  EXPECT_EQ(Text("se_ZaMesice"), "3 - 5");
  EXPECT_EQ(Text("ne_SkutSraz"), "900");
  EXPECT_EQ(Text("de_Vystaveno"), "15.01.2027");
  EXPECT_EQ(Text("de_NahrazujeZe"), "");
  auto* residence = Control<QComboBox>("cb_KmRezident");
  EXPECT_EQ(residence->count(), 3);
  EXPECT_EQ(residence->currentText().toStdString(), "1...Rezident EU, EHP a států se smlouvami s ČR");
  EXPECT_FALSE(Text("e_ParamPodnNazev").empty());
  EXPECT_TRUE(f.close());
  EXPECT_TRUE(dialogs->entries().empty());
  list.reset();
  EXPECT_EQ(Bytes(Generated()), before);
  EXPECT_FALSE(fs::exists(Edited()));
}

// A change of only the tax withheld enables "Uložit" and makes closing ask:
// "Storno" keeps the form open and modified, "Ne" closes without a write.
TEST_F(WithholdingConfirmationEditor, CloseQuestion) {
  WriteFile({{7, "Novák"}});
  const std::string before = Bytes(Generated());
  TF_21PZPs& f = Open(7);
  f.m_Editovat->trigger();
  EXPECT_FALSE(f.IsViewOnly());
  EXPECT_FALSE(f.m_Editovat->isEnabled());
  EXPECT_TRUE(Control("ne_SkutSraz")->isEnabled());
  EXPECT_FALSE(f.m_Ulozit->isEnabled());
  Type("ne_SkutSraz", "1234");
  EXPECT_TRUE(f.m_Ulozit->isEnabled());
  EXPECT_TRUE(f.IsModified());

  dialogs->queue_answer(Answer::Cancel);
  EXPECT_FALSE(f.close());
  EXPECT_TRUE(dialogs->saw("Chcete uložit provedené změny?"));
  EXPECT_TRUE(f.IsModified());

  dialogs->clear();
  dialogs->queue_answer(Answer::No);
  EXPECT_TRUE(f.close());
  EXPECT_TRUE(dialogs->saw("Chcete uložit provedené změny?"));
  EXPECT_EQ(record->Amount(pd::kPzpsTaxWithheld), 900);
  list.reset();
  EXPECT_EQ(Bytes(Generated()), before);
  EXPECT_FALSE(fs::exists(Edited()));
}

// Saving twice writes the record twice at its own position: the file keeps
// one record per employee, and closing the list makes it the edited file.
// "Ano" on closing saves.
TEST_F(WithholdingConfirmationEditor, SavesAtTheRecordsPosition) {
  WriteFile({{7, "Novák"}, {8, "Malá"}, {9, "Dub"}});
  TF_21PZPs& f = Open(8);
  f.m_Editovat->trigger();
  Type("ne_SkutSraz", "1111");
  Control<QComboBox>("cb_KmRezident")->setCurrentIndex(2);
  ASSERT_TRUE(f.m_UlozitClick());
  EXPECT_FALSE(f.IsModified());
  EXPECT_FALSE(f.m_Ulozit->isEnabled());
  Type("ne_SkutSraz", "2222");
  ASSERT_TRUE(f.m_UlozitClick());
  Type("de_NahrazujeZe", "01.02.2027");
  dialogs->queue_answer(Answer::Yes);
  EXPECT_TRUE(f.close());
  form.reset();
  list.reset();
  EXPECT_FALSE(fs::exists(Generated()));
  ASSERT_TRUE(fs::exists(Edited()));
  EXPECT_EQ(Bytes(Edited()).size(), 3u * pd::kPotZdPsFileRecordLength);
  pd::TExtObjectListPotZdPs fresh;
  ASSERT_EQ(fresh.Load({}), core::LoadResult::Loaded);
  ASSERT_EQ(fresh.Count(), 3);
  const pd::Type_PotZdPs_obj& r = *fresh.GetItem(1);
  EXPECT_EQ(r.PersonalNumber(), 8);
  EXPECT_EQ(r.Amount(pd::kPzpsTaxWithheld), 2222);
  EXPECT_EQ(r.Residence(), 2);
  EXPECT_EQ(r.Date(pd::kPzpsReplacesDate), (core::TYPDATUM{1, 2, 2027}));
  EXPECT_EQ(fresh.GetItem(0)->Amount(pd::kPzpsTaxWithheld), 900);
  EXPECT_EQ(fresh.GetItem(2)->Amount(pd::kPzpsTaxWithheld), 900);
}

// A write the file refuses leaves the form modified and the record as the
// file has it; "Ano" on closing then keeps the form open.
TEST_F(WithholdingConfirmationEditor, FailedWriteKeepsTheFormOpen) {
  WriteFile({{7, "Novák"}});
  TF_21PZPs& f = Open(7);
  // The list's file is gone and a folder stands in its place: it cannot be
  // opened for writing.
  fs::remove(Generated());
  fs::create_directories(Generated());
  Type("ne_SkutSraz", "5555");
  EXPECT_FALSE(f.m_UlozitClick());
  EXPECT_TRUE(f.IsModified());
  EXPECT_TRUE(f.m_Ulozit->isEnabled());
  EXPECT_EQ(record->Amount(pd::kPzpsTaxWithheld), 900);
  dialogs->queue_answer(Answer::Yes);
  EXPECT_FALSE(f.close());
  EXPECT_TRUE(f.IsModified());
  dialogs->queue_answer(Answer::No);
  EXPECT_TRUE(f.close());
  fs::remove(Generated());
}

// "Editovat" refused (the file cannot be opened for writing) says so and
// leaves the form view-only.
TEST_F(WithholdingConfirmationEditor, RefusedEditingStaysViewOnly) {
  WriteFile({{7, "Novák"}});
  TF_21PZPs& f = Open(7);
  fs::remove(Generated());
  fs::create_directories(Generated());
  f.m_Editovat->trigger();
  EXPECT_TRUE(dialogs->saw(kWithholdingEditorBusyText));
  EXPECT_TRUE(f.IsViewOnly());
  EXPECT_TRUE(f.m_Editovat->isEnabled());
  EXPECT_FALSE(Control("ne_SkutSraz")->isEnabled());
  EXPECT_TRUE(f.close());
  fs::remove(Generated());
}

// The wheel scrolls the view-only form, not the form in edit mode.
TEST_F(WithholdingConfirmationEditor, WheelScrollsOnlyInViewMode) {
  WriteFile({{7, "Novák"}});
  TF_21PZPs& f = Open(7);
  f.resize(860, 400);
  auto* bar = Control<QScrollBar>("ScrollBar1");
  EXPECT_EQ(bar->minimum(), 1);
  EXPECT_EQ(bar->maximum(), 100);
  const auto wheel_down = [&f] {
    QWheelEvent down(QPointF(10, 10), QPointF(10, 10), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                     Qt::NoScrollPhase, false);
    QApplication::sendEvent(&f, &down);
  };
  wheel_down();
  EXPECT_EQ(bar->value(), 2);
  QWidget* panel = Control("PnNoBorderMoveable");
  EXPECT_EQ(panel->y(), f.PanelTopFor(2));
  f.m_Editovat->trigger();
  wheel_down();
  EXPECT_EQ(bar->value(), 2);
  // Position p puts the top at 4 - p * (picture - visible) / 100.
  QWidget* visible = Control("PnNoBorderParent");
  EXPECT_EQ(f.PanelTopFor(50), 4 - static_cast<int>(std::lround(50.0 * (panel->height() - visible->height()) / 100)));
}

// ---- the list screen ------------------------------------------------------------

class WithholdingConfirmationList : public WithholdingForms {
 protected:
  void SetUp() override {
    WithholdingForms::SetUp();
    tableview::ClearTableFormOpeners();
    RegisterWithholdingConfirmationList();
    Openers().choose_rows = [this](const std::vector<std::string>& choices, int start) {
      offered = choices;
      offered_start = start;
      return choice;
    };
    Openers().print_confirmations = [this](tableview::TExtTableIndexFilter& view) {
      pd::TExtObjectListPotZdPs* l = withholdingconfirm::WithholdingConfirmationsOf(view);
      core::TExtObjectList* chosen = l->GetIndexList(l->PrectiIndexOL());
      Numbers numbers;
      for (int i = 0; i < chosen->Count(); ++i)
        numbers.push_back(static_cast<pd::Type_PotZdPs_obj*>(chosen->Items(i))->PersonalNumber());
      printed.push_back(numbers);
    };
  }
  void TearDown() override {
    Openers() = {};
    tableview::ClearTableFormOpeners();
    WithholdingForms::TearDown();
  }
  // Opens form 156; `during` runs on the shown screen, which then closes.
  void OpenList(int mode, const std::function<void(TPotZdPsKovraRoluj&)>& during) {
    shown = false;
    QTimer::singleShot(0, [&] {
      TPotZdPsKovraRoluj* s = WithholdingConfirmationListScreen();
      if (s == nullptr || !s->Form) return;
      shown = true;
      if (during) during(*s);
      s->Form->close();
    });
    tableview::TTableFormCall call;
    call.form = kWithholdingConfirmationListForm;
    call.table_code = "W157T";
    call.mode = mode;
    (void)(*tableview::TableFormOpener(kWithholdingConfirmationListForm))(call);
  }
  static int Col(TPotZdPsKovraRoluj& s, const char* ident) { return s.ColumnIndexByName(ident) + 1; }
  static std::string Cell(TPotZdPsKovraRoluj& s, const char* ident, int row) {
    return s.Form->Stringgrid->GetCells(Col(s, ident), row);
  }
  static int RowOf(TPotZdPsKovraRoluj& s, std::int32_t number) {
    for (int r = 1; r < s.Form->Stringgrid->RowCount(); ++r)
      if (Cell(s, kWithholdingConfirmationKey, r) == std::to_string(number)) return r;
    return -1;
  }
  static std::vector<Written> Five() {
    return {{1, "Jelínek"}, {2, "Hájek"}, {3, "Fiala"}, {4, "Cibulka"}, {5, "Adámek"}};
  }

  int choice = 1;
  std::vector<std::string> offered;
  int offered_start = -1;
  std::vector<Numbers> printed;
  bool shown = false;
};

TEST_F(WithholdingConfirmationList, ShowsOneRowPerConfirmation) {
  WriteFile({{7, "Novák", {31, 5, 2026}}, {8, "Malá"}});
  std::vector<std::vector<std::string>> grid;
  std::string title;
  OpenList(1, [&](TPotZdPsKovraRoluj& s) {
    title = s.Title();
    for (int r = 1; r < s.Form->Stringgrid->RowCount(); ++r)
      grid.push_back({Cell(s, "8016", r), Cell(s, "8015", r), Cell(s, "8099", r), Cell(s, "8012", r),
                      Cell(s, "8017", r)});
  });
  ASSERT_TRUE(shown);
  EXPECT_EQ(title, "Potrzení o zdanitelných příjmech-Aktualizace/Tisk sestavy/Export podkladů pro přiznání k dani");
  std::sort(grid.begin(), grid.end());
  EXPECT_EQ(grid, (std::vector<std::vector<std::string>>{{"3", "7", "Novák Jan", "07.03.1990", "31.05.2026"},
                                                         {"3", "8", "Malá Jan", "07.03.1990", ""}}));
}

// The mode of the month's ends: a confirmation without an end date, or with
// one in another month, does not appear; the edited file is read when it
// exists.
TEST_F(WithholdingConfirmationList, TheMonthsEndsFromTheEditedFile) {
  WriteFile({{7, "Novák", {30, 6, 2026}}, {8, "Malá"}, {9, "Dub", {31, 5, 2026}}});
  WriteFile({{7, "Nováček", {30, 6, 2026}}, {8, "Malá"}}, Edited());
  std::vector<std::string> names;
  std::string title;
  OpenList(2, [&](TPotZdPsKovraRoluj& s) {
    title = s.Title();
    for (int r = 1; r < s.Form->Stringgrid->RowCount(); ++r) names.push_back(Cell(s, "8099", r));
  });
  ASSERT_TRUE(shown);
  EXPECT_EQ(names, std::vector<std::string>{"Nováček Jan"});
  EXPECT_NE(title.find("(ukončení v aktuálním měsíci)"), std::string::npos);
}

// Each choice prints its confirmations in the grid's order; the chosen index
// list goes again afterwards.
TEST_F(WithholdingConfirmationList, ChoicesPrintInTheGridsOrder) {
  WriteFile(Five());
  const struct {
    const char* what;
    int choice;
    Numbers expected;
  } cases[] = {
      {"marked", 1, {5, 2, 1}},  // Adámek, Hájek, Jelínek
      {"all", 0, {5, 4, 3, 2, 1}},
      {"current row", 2, {3}},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    choice = k.choice;
    printed.clear();
    int current = 0, current_after = 0;
    OpenList(1, [&](TPotZdPsKovraRoluj& s) {
      s.Form->Stringrid1Sort(Col(s, "8099"), 1, true);
      for (std::int32_t n : {1, 2, 5}) s.Form->Stringgrid->MarkRow(RowOf(s, n), 1);
      s.Form->Stringgrid->SetRow(RowOf(s, 3));
      current = s.Confirmations().PrectiIndexOL();
      s.ExecuteAction(2);
      current_after = s.Confirmations().PrectiIndexOL();
    });
    ASSERT_TRUE(shown);
    ASSERT_EQ(printed.size(), 1u);
    EXPECT_EQ(printed[0], k.expected);
    EXPECT_EQ(offered, (std::vector<std::string>{"Všechny", "Vybrané (označené)", "Aktuální řádek"}));
    EXPECT_EQ(offered_start, 1);
    EXPECT_EQ(current_after, current);
  }
}

// Without marked rows the dialog opens on the current row; a closed dialog
// prints nothing; a choice of no rows gives both warnings, this order.
TEST_F(WithholdingConfirmationList, NoChoiceNoPrint) {
  WriteFile(Five());
  // Only what the action says counts, not the opening's own notices.
  const auto act = [this](TPotZdPsKovraRoluj& s) {
    dialogs->clear();
    s.ExecuteAction(2);
  };
  choice = -1;
  OpenList(1, act);
  ASSERT_TRUE(shown);
  EXPECT_EQ(offered_start, 2);
  EXPECT_TRUE(printed.empty());
  EXPECT_TRUE(dialogs->entries().empty());

  choice = 1;  // marked, none marked
  OpenList(1, act);
  EXPECT_TRUE(printed.empty());
  std::vector<std::string> said;
  for (const auto& e : dialogs->entries()) said.push_back(e.message.text);
  EXPECT_EQ(said, (std::vector<std::string>{kNoChosenWithholding, kNoChosenWithholdingRows}));
}

// The update action opens the editor on the current row's confirmation and
// the row shows what it left.
TEST_F(WithholdingConfirmationList, EditOpensTheCurrentRow) {
  WriteFile(Five());
  std::int32_t opened = 0;
  Openers().open_confirmation_editor = [&](pd::TExtObjectListPotZdPs&, pd::Type_PotZdPs_obj& c) {
    opened = c.PersonalNumber();
    c.SetSurname("Cibulková");
  };
  std::string after;
  OpenList(1, [&](TPotZdPsKovraRoluj& s) {
    s.Form->Stringgrid->SetRow(RowOf(s, 4));
    s.ExecuteAction(1);
    after = Cell(s, "8099", RowOf(s, 4));
  });
  ASSERT_TRUE(shown);
  EXPECT_EQ(opened, 4);
  EXPECT_EQ(after, "Cibulková Jan");
}

// Through the real print: the current row alone gives one form page and no
// list; three marked rows give three pages in the grid's order and a list.
TEST_F(WithholdingConfirmationList, RealPrintOfTheChoices) {
  WriteFile(Five());
  Openers().print_confirmations = [](tableview::TExtTableIndexFilter& view) {
    (void)withholdingconfirm::PrintChosenWithholdingConfirmations(view);
  };
  for (int c : {2, 1}) {
    SCOPED_TRACE(c);
    choice = c;
    int outputs = 0;
    const std::vector<testsupport::ReportPage> pages = testsupport::CapturePreviewPages(
        [&] {
          OpenList(1, [&](TPotZdPsKovraRoluj& s) {
            s.Form->Stringrid1Sort(Col(s, "8099"), 1, true);
            for (std::int32_t n : {1, 2, 5}) s.Form->Stringgrid->MarkRow(RowOf(s, n), 1);
            s.Form->Stringgrid->SetRow(RowOf(s, 4));
            s.ExecuteAction(2);
          });
        },
        &outputs);
    ASSERT_TRUE(shown);
    if (c == 2) {
      EXPECT_EQ(outputs, 1);
      ASSERT_EQ(pages.size(), 1u);
      EXPECT_TRUE(testsupport::PageHas(pages[0], "Cibulka"));
    } else {
      EXPECT_EQ(outputs, 2);
      ASSERT_EQ(pages.size(), 4u);
      EXPECT_TRUE(testsupport::PageHas(pages[0], "Adámek"));
      EXPECT_TRUE(testsupport::PageHas(pages[1], "Hájek"));
      EXPECT_TRUE(testsupport::PageHas(pages[2], "Jelínek"));
      EXPECT_TRUE(testsupport::PageHas(pages[3], "Stránka"));
      EXPECT_TRUE(testsupport::PageHas(pages[3], "Adámek Jan"));
    }
  }
}

// No confirmation file: the screen does not open and says why, after the
// file layer's own reason.
TEST_F(WithholdingConfirmationList, AFileThatCannotBeReadKeepsTheScreenClosed) {
  fs::remove(Generated());
  OpenList(1, nullptr);
  EXPECT_FALSE(shown);
  EXPECT_EQ(WithholdingConfirmationListScreen(), nullptr);
  bool told = false;
  const std::string tail = "Chyba při načítání dat do formuláře: " + WithholdingConfirmationListTitle(1) +
                           "\r- formulář nebude spuštěn";
  for (const auto& e : dialogs->entries())
    told = told || (e.message.text.size() > tail.size() &&
                    e.message.text.compare(e.message.text.size() - tail.size(), tail.size(), tail) == 0);
  EXPECT_TRUE(told);
}

}  // namespace
}  // namespace pel::reports::withholdingconfirmforms
