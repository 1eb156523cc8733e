// Two processes save the notices of one employee: this one through the
// registration list screen (form 219) and its item editor, the other
// through its own notice list while this screen is open. The other's change
// stays in the file, and this user is told instead of overwriting it.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <QTimer>

#include <functional>
#include <string>
#include <vector>

#include "filings/cssz/registrations/forms/RegistrationFormOpeners.h"
#include "filings/cssz/registrations/forms/RegistrationList2026.h"
#include "base/start/TParamSpust_obj.h"
#include "payrolldata/pattern/tests/file_bytes.h"
#include "payrolldata/accounting/tests/list_file_support.h"
#include "payrolldata/registrations/NoticeRowActions.h"
#include "payrolldata/registrations/Notices2026.h"
#include "payrolldata/registrations/tests/socpo26_notice_file.h"
#include "tableview/engine/TableFormOpeners.h"
#include "tableview/engine/U_WTIF.h"
#include "tableview/forms/WLForm.h"
#include "testsupport/reports/ReportCompanyTest.h"
#include "ui/tests/qt_test_app.h"

namespace pel::filings::registrations {
namespace {

namespace pd = payrolldata;

// Runs `change` in another process on a notice list of its own; true when
// that process wrote its change.
bool InAnotherProcess(const std::function<bool(pd::TExtObjectListSocPO26&)>& change) {
  const pid_t child = fork();
  if (child < 0) return false;
  if (child == 0) {
    bool written = false;
    try {
      pd::TExtObjectListSocPO26 list(3);
      written = list.Load(core::TItemFilter()) == core::LoadResult::Loaded && change(list);
    } catch (...) {
    }
    _exit(written ? 0 : 1);
  }
  int status = 0;
  if (waitpid(child, &status, 0) != child) return false;
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

class RegistrationNoticesOfTwoUsers : public testsupport::ReportCompanyTest {
 protected:
  void SetUp() override {
    (void)qt_test_app();
    ReportCompanyTest::SetUp();
    period.WriteMaster({{.id = 11, .oscis = 55, .name = "NOVÁK JAN", .pracpomer = 1},
                        {.id = 12, .oscis = 56, .name = "MALÁ EVA", .pracpomer = 1}});
    pd::test::write_bytes_making_folder(Path(), pd::test::SocPO26NoticeFile({{.personal_number = 55, .kind = 3, .employee_id = 11, .surname = "Novak"},
                                                                             {.personal_number = 56, .kind = 3, .employee_id = 12, .surname = "Mala"}}));
    tableview::ClearTableFormOpeners();
    RegisterRegistrationNoticeList();
  }
  void TearDown() override {
    base::CurrentAppContext().LayerOpeners<TRegistrationFormOpeners>().open_item_editor = editor_;
    tableview::ClearTableFormOpeners();
    ReportCompanyTest::TearDown();
  }
  // The edited copy both users read and write in place (a write over the
  // generated file hands it over to the edited name, which the other
  // user's list then misses and says so).
  static std::string Path() { return base::StartParams().GetPrha26FilePath(3); }
  static std::vector<std::uint8_t> File() { return pd::test::file_bytes(Path()); }
  void Open(const std::function<void(TSocPOKovraRoluj&)>& during) {
    shown = false;
    QTimer::singleShot(0, [&] {
      TSocPOKovraRoluj* s = RegistrationNoticeListScreen();
      if (s == nullptr || !s->Form) return;
      shown = true;
      during(*s);
      s->Form->close();
    });
    tableview::TTableFormCall call;
    call.form = kRegistrationListForm;
    call.table_code = "W220T";
    call.variant = 3;
    call.mode = 36;
    (void)(*tableview::TableFormOpener(kRegistrationListForm))(call);
  }
  static int RowOf(TSocPOKovraRoluj& s, const std::string& number) {
    const int col = s.ColumnIndexByName("SP001") + 1;
    for (int r = 1; r < s.Form->Stringgrid->RowCount(); ++r)
      if (s.Form->Stringgrid->GetCells(col, r) == number) return r;
    return -1;
  }
  static std::string Cancel(TSocPOKovraRoluj& s, int row) {
    return s.Form->Stringgrid->GetCells(s.ColumnIndexByName("SP046") + 1, row);
  }
  int Told() const {
    int n = 0;
    for (const auto& e : dialogs->entries())
      if (e.message.text == pd::kNoticeChangedByAnother) ++n;
    return n;
  }
  bool shown = false;

 private:
  const std::function<pd::Type_SocPO26_obj*(TSocPOKovraRoluj&, std::int64_t)> editor_ =
      base::CurrentAppContext().LayerOpeners<TRegistrationFormOpeners>().open_item_editor;
};

// The other user gives 55 a new variable symbol after this screen read the
// file: cancelling 55 here is refused with the message, the symbol stays,
// the row shows what the file holds; a second try, now over the notice as
// the file has it, keeps both changes.
TEST_F(RegistrationNoticesOfTwoUsers, ARowActionOverAChangedNoticeIsRefusedAndTold) {
  bool other_wrote = false;
  std::string cell_after_refusal, cell_after_retry;
  std::vector<std::uint8_t> after_refusal;
  Open([&](TSocPOKovraRoluj& s) {
    other_wrote = InAnotherProcess(
        [](pd::TExtObjectListSocPO26& list) { return pd::SetRegistrationNewVariableSymbol(list, 5503, "777"); });
    s.Form->Stringgrid->SetRow(RowOf(s, "55"));
    s.ExecuteAction(3);
    after_refusal = File();
    cell_after_refusal = Cancel(s, RowOf(s, "55"));
    s.ExecuteAction(3);
    cell_after_retry = Cancel(s, RowOf(s, "55"));
  });
  ASSERT_TRUE(shown);
  ASSERT_TRUE(other_wrote);
  EXPECT_EQ(Told(), 1) << dialogs->texts();
  EXPECT_EQ(pd::test::SocPO26FileText(after_refusal, 1, pd::test::kFileVariableSymbol), "777");
  EXPECT_EQ(pd::test::SocPO26FileByte(after_refusal, 1, pd::test::kFileCancelMark), 0);
  EXPECT_EQ(cell_after_refusal, "");
  const std::vector<std::uint8_t> after_retry = File();
  EXPECT_EQ(pd::test::SocPO26FileText(after_retry, 1, pd::test::kFileVariableSymbol), "777");
  EXPECT_EQ(pd::test::SocPO26FileByte(after_retry, 1, pd::test::kFileCancelMark), 1);
  EXPECT_EQ(cell_after_retry, "ZRUŠ");
}

// While this user has the item editor open, the other cancels the same
// notice: this user's edit is not written over it, and this user is told.
// An edit of a notice nobody else touched is written.
TEST_F(RegistrationNoticesOfTwoUsers, AnEditorSaveOverAChangedNoticeIsRefusedAndTold) {
  bool other_wrote = false;
  base::CurrentAppContext().LayerOpeners<TRegistrationFormOpeners>().open_item_editor =
      [&](TSocPOKovraRoluj& s, std::int64_t key) -> pd::Type_SocPO26_obj* {
    pd::Type_SocPO26_obj* notice = pd::RegistrationNoticeOfRow(s.Notices(), key);
    if (key == 5503)
      other_wrote =
          InAnotherProcess([](pd::TExtObjectListSocPO26& list) { return pd::SetRegistrationMark(list, 5503, 1); });
    notice->SetVariableSymbol("4242");  // this user's edit in the editor
    return notice;
  };
  Open([&](TSocPOKovraRoluj& s) {
    s.Form->Stringgrid->SetRow(RowOf(s, "55"));
    s.ExecuteAction(1);
    s.Form->Stringgrid->SetRow(RowOf(s, "56"));
    s.ExecuteAction(1);
  });
  ASSERT_TRUE(shown);
  ASSERT_TRUE(other_wrote);
  EXPECT_EQ(Told(), 1) << dialogs->texts();
  const std::vector<std::uint8_t> file = File();
  EXPECT_EQ(pd::test::SocPO26FileByte(file, 1, pd::test::kFileCancelMark), 1);
  EXPECT_EQ(pd::test::SocPO26FileText(file, 1, pd::test::kFileVariableSymbol), "");
  EXPECT_EQ(pd::test::SocPO26FileText(file, 2, pd::test::kFileVariableSymbol), "4242");
}

}  // namespace
}  // namespace pel::filings::registrations
