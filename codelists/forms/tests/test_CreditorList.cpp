// The creditors of wage deductions over a fixture with one fund creditor:
// which rows stay fixed, what saving keeps of the fund creditors, and the
// refusal of a number a fund already uses.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "codelists/forms/CodeListTableForms.h"
#include "codelists/forms/CreditorList.h"
#include "codelists/forms/tests/code_list_test.h"
#include "core/text/S_STR.h"
#include "params/company/TParam.h"
#include "base/start/TParamSpust_obj.h"
#include "params/users/user_rights.h"
#include "payrolldata/accounting/fund_code_list.h"
#include "payrolldata/accounting/fund_table.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "records/dfd/DFDFiles.h"
#include "tableview/engine/TableFormOpeners.h"
#include "testsupport/fixtures/period_files_fixture.h"

namespace cl = pel::codelists;
namespace pd = pel::payrolldata;
namespace tv = pel::tableview;
using CreditorListRows = std::vector<std::vector<std::string>>;

namespace {


// Each test works on files in a temporary company: the constructor writes the fund codes and two
// own creditors, Open drives the modal screen, and Stored reads the outcome back through a newly
// loaded list. What a test does to the grid reaches Stored only through the file. The openers in
// the application context are state shared by all of this, so they are set before the first list
// is built and cleared in the destructor.
struct CreditorList : pel::codelists::testing::CodeListTest {
  pel::codelists::testing::ManualOpening manual_opening;
  CreditorList() {
    auto& p = fixture.company().params();
    std::filesystem::create_directories(p.GetGlobalTabDir());
    const auto codes = pd::BuiltInFundCodeList();
    // Binary mode keeps the bytes of the code list as they are. The file has to exist before
    // creditor_list_funds is first called, since that opener loads the fund codes and expects
    // Loaded.
    std::ofstream(p.GetGlobalTabDir() + "TFONCONS.TAB", std::ios::binary)
        .write(reinterpret_cast<const char*>(codes.data()), static_cast<std::streamsize>(codes.size()));
    std::filesystem::create_directories(p.GetPeriodDataDir(0));
    pel::base::CurrentAppContext().LayerOpeners<cl::TCodeListFormOpeners>().may_edit = [] { return true; };
    // Fund 2 pays to creditor 400.
    pel::base::CurrentAppContext().LayerOpeners<cl::TCodeListFormOpeners>().creditor_list_funds = [] {
      // Every call builds a new set. The fund entry is given a raw pointer to fund_codes, so both
      // lists travel in the one returned object; returning funds alone would leave that pointer
      // dangling.
      auto f = std::make_unique<cl::TCreditorFunds>();
      pd::TInstalledFunds installed;
      installed.funds = {2};
      f->fund_codes = std::make_unique<pd::TExtObjectListFondyC>(installed);
      EXPECT_EQ(f->fund_codes->Load(nullptr), pel::core::LoadResult::Loaded);
      f->funds = std::make_unique<pd::TExtObjectListSpolFond>(nullptr, nullptr, nullptr);
      pd::TWVetaSpolFond entry;
      entry.KodF = 400;
      entry.Fund = pd::FindFundByNumberQuiet(*f->fund_codes, 2);
      f->funds->Add(std::make_unique<pd::Type_SpolFond_obj>(nullptr, entry, f->fund_codes.get(), nullptr));
      return f;
    };
    // Two own creditors in the file.
    std::unique_ptr<cl::TCreditorFunds> funds =
        pel::base::CurrentAppContext().LayerOpeners<cl::TCodeListFormOpeners>().creditor_list_funds();
    // The list takes a raw pointer to the funds. They are declared first and so are destroyed
    // after it.
    pd::TExtObjectListVeritel list(funds->funds.get());
    EXPECT_EQ(list.Load(nullptr), pel::core::LoadResult::Loaded);
    for (const auto& [number, abbreviation] : {std::pair{12, "Soud"}, std::pair{37, "Exekutor"}}) {
      auto c = std::make_unique<pd::Type_Veritel_obj>(funds->funds.get());
      c->Veritel = static_cast<std::int16_t>(number);
      c->ZkrVer = abbreviation;
      c->NazVer = std::string("Věřitel ") + abbreviation;
      list.Add(std::move(c));
    }
    // The edit ends here because the screen starts an edit of its own later, when a test calls
    // ZapVypEditClick.
    EXPECT_TRUE(list.BeginEdit());
    EXPECT_TRUE(list.SaveAll());
    list.EndEdit();
  }
  ~CreditorList() override {
    // The context outlives the fixture, so openers left in it would still answer in the tests that
    // run afterwards.
    pel::base::CurrentAppContext().LayerOpeners<cl::TCodeListFormOpeners>().may_edit = nullptr;
    pel::base::CurrentAppContext().LayerOpeners<cl::TCodeListFormOpeners>().creditor_list_funds = nullptr;
    pel::params::ResetCompanyParams();
  }

  void Open(const std::function<void(cl::TVeritelKovraRoluj&)>& during) {
    // The call has to be queued before OpenCreditorList, which does not return until the form
    // closes; the timer then fires inside its modal loop. When no screen came up, `during` is
    // skipped and the caller's variables keep their starting values, which the tests choose so
    // that a later check fails.
    QTimer::singleShot(0, [&] {
      auto* s = cl::CreditorScreen();
      if (s == nullptr || !s->Form) return;
      if (during) during(*s);
      s->SetClosedFlag(1);
      s->Form->close();
    });
    cl::OpenCreditorList("W151T", false, "", nullptr, nullptr, -1);
    (void)cl::CloseCreditorList();
  }
  // Number, abbreviation and whether it stands for a fund, as the payroll reads them.
  CreditorListRows Stored() {
    // The funds are built again because the fund creditors come from them: 400 appears in the
    // result although the constructor adds only 12 and 37 to the list.
    std::unique_ptr<cl::TCreditorFunds> funds =
        pel::base::CurrentAppContext().LayerOpeners<cl::TCodeListFormOpeners>().creditor_list_funds();
    pd::TExtObjectListVeritel list(funds->funds.get());
    EXPECT_EQ(list.Load(nullptr), pel::core::LoadResult::Loaded);
    CreditorListRows out;
    for (int i = 0; i < list.Count(); ++i) {
      auto* c = list.RecordAt(i);
      out.push_back({std::to_string(c->Veritel), c->ZkrVer, c->IsOwn() ? "own" : "fixed"});
    }
    return out;
  }

};

}  // namespace

TEST_F(CreditorList, CreditorZeroAndFundCreditorsStayFixedAndAreSavedAsSuch) {
  ASSERT_EQ(Stored(), (CreditorListRows{{"0", "--", "fixed"}, {"400", "SPF", "fixed"}, {"12", "Soud", "own"}, {"37", "Exekutor", "own"}}));
  std::vector<bool> editable;
  Open([&](cl::TVeritelKovraRoluj& s) {
    // ColumnIndexByName counts from 0 while grid column 0 lies before the data, hence the +1.
    // IsCellEditable mixes the two: a grid column with a data row counted from 0.
    const int name = s.ColumnIndexByName("NazVer") + 1;
    for (int r = 0; r < s.GetDataRowCount(); ++r) editable.push_back(s.IsCellEditable(name, r));
    s.Form->ZapVypEditClick();
    auto& g = *s.Form->Stringgrid;
    // Grid row 0 is the heading, so creditors 0, 400, 12 and 37 stand on rows 1 to 4, and rows 3
    // and 4 are the own ones. The spaces typed around both values must be gone from the file.
    g.SetCells(s.ColumnIndexByName("Veritel") + 1, 3, "  15 ");
    g.SetCells(s.ColumnIndexByName("ZkrVer") + 1, 4, " Banka  ");
    // No save is called here: with this flag set, closing the form inside Open has to write the
    // edits.
    s.SetChangedFlag(true);
  });
  EXPECT_EQ(editable, (std::vector<bool>{false, false, true, true}));
  EXPECT_EQ(Stored(), (CreditorListRows{{"0", "--", "fixed"}, {"400", "SPF", "fixed"}, {"15", "Soud", "own"}, {"37", "Banka", "own"}}));
}

TEST_F(CreditorList, ANumberAFundUsesCannotBeTyped) {
  struct Case {
    const char* typed;
    bool accepted;
    const char* left;
  };
  // Spaces are dropped before the comparison, so " 400 " is refused like "400" and " 401" is left
  // as "401". Zero, a dash and an empty text pass, although the list already has a creditor 0.
  const std::vector<Case> cases{{"400", false, "400"}, {" 400 ", false, "400"}, {"0", true, "0"},
                                {"-", true, "-"},      {"", true, ""},          {" 401", true, "401"}};
  Open([&](cl::TVeritelKovraRoluj& s) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string("'") + c.typed + "'");
      host->clear();
      std::string text = c.typed, message;
      // Starting from the opposite of the expected answer makes the case fail if the check never
      // sets it.
      bool accepted = !c.accepted;
      s.CheckEditedCell(1, 3, true, message, accepted, "Veritel", text, {}, {});
      EXPECT_EQ(accepted, c.accepted);
      EXPECT_EQ(text, c.left);
      if (c.accepted) {
        EXPECT_TRUE(Messages().empty());
      } else {
        ASSERT_EQ(Messages().size(), 1U);
        EXPECT_EQ(Messages()[0], "Věřitel 400 nelze zadat...již použit ve fondech.");
      }
    }
  });
}

TEST_F(CreditorList, OpensByFormNumber) {
  // Clearing first ensures that the opener found under 150 comes from the registration on the next
  // line.
  tv::ClearTableFormOpeners();
  cl::RegisterCodeListTableForms();
  const tv::TTableFormOpener* opener = tv::TableFormOpener(150);
  ASSERT_NE(opener, nullptr);
  int rows = -1;
  std::string title;
  QTimer::singleShot(0, [&] {
    auto* s = cl::CreditorScreen();
    if (s == nullptr || !s->Form) return;
    rows = s->GetDataRowCount();
    title = s->Setup.Title;
    s->Form->close();
  });
  tv::TTableFormCall call;
  call.form = 150;
  call.table_code = "W151T";
  call.mode = -1;
  // The opener returns false even though the screen did open, which the four rows prove: creditor
  // 0, the fund creditor and the two own ones.
  EXPECT_FALSE((*opener)(call));
  EXPECT_EQ(rows, 4);
  EXPECT_EQ(title, cl::kCreditorTitle);
  tv::ClearTableFormOpeners();
}
