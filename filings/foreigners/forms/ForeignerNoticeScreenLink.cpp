/*
 * Joins the open list screen to the Export menu and gives the notice form its choice lists.
 * ConnectForeignerNoticeScreens installs functions that look the screen up at each call instead of
 * holding it. A selection code goes to the screen, and the tables it returns become a selection
 * wrapped in TScreenSelection, which hands the chosen notices back to the screen at the end.
 */
#include "filings/foreigners/forms/ForeignerNoticeScreenLink.h"

#include <span>
#include <string>
#include <utility>
#include <vector>

#include "filings/foreigners/ForeignerCodeTables.h"
#include "filings/foreigners/forms/ForeignerExportMenuForm.h"
#include "reports/foreignnoticeforms/ForeignNoticeList.h"
#include "tableview/engine/U_WTIF.h"

namespace pel::filings::foreigners {

namespace {

namespace fnf = reports::foreignnoticeforms;

// Table order is kept, so position 2 in a list is row 2 of its table.
std::vector<std::string> TextsOf(std::span<const TForeignerCodeRow> table) {
  std::vector<std::string> out;
  out.reserve(table.size());
  for (const TForeignerCodeRow& row : table) out.emplace_back(row.text);
  return out;
}

// The writer's selection over the screen's chosen notices. The screen made
// the index list, so the screen lets it go; the writer's own restoring
// would only step back one list.
class TScreenSelection : public IForeignerNoticeSelection {
 public:
  // Takes over inner, which must not be null because the calls below use it unchecked, and keeps
  // only a reference to the screen.
  TScreenSelection(fnf::TNastVystCizKovraRoluj& screen, std::unique_ptr<IForeignerNoticeSelection> inner)
      : screen_(screen), inner_(std::move(inner)) {}
  // Lets the list go even when the writer never restores it. After an earlier restore,
  // FreeChosenNotices runs a second time.
  ~TScreenSelection() override { RestoreIndex(); }
  TScreenSelection(const TScreenSelection&) = delete;
  TScreenSelection& operator=(const TScreenSelection&) = delete;

  [[nodiscard]] int CurrentCount() const override { return inner_->CurrentCount(); }
  // True whatever inner_ would answer, because the list to let go is the screen's.
  [[nodiscard]] bool HasIndexToRestore() const override { return true; }
  void RestoreIndex() override {
    // The screen may have gone while the writer ran (it never does on the
    // one thread; the check costs nothing).
    if (fnf::ForeignerNoticeListScreen() == &screen_) screen_.FreeChosenNotices();
  }
  [[nodiscard]] std::optional<TForeignerFacts> NoticeFacts(int index) override { return inner_->NoticeFacts(index); }
  [[nodiscard]] std::int32_t NoticeEmployeeId(int index) override { return inner_->NoticeEmployeeId(index); }

 private:
  fnf::TNastVystCizKovraRoluj& screen_;
  std::unique_ptr<IForeignerNoticeSelection> inner_;
};

}  // namespace

reports::foreignnoticeforms::TNoticeChoiceLists ForeignerNoticeChoiceLists() {
  reports::foreignnoticeforms::TNoticeChoiceLists lists;
  lists.branches = TextsOf(LabourOfficeBranchTable());
  lists.statuses = TextsOf(ForeignerStatusTable());
  lists.permit_kinds = TextsOf(WorkPermitKindTable());
  lists.employment_forms = TextsOf(EmploymentFormTable());
  lists.end_types = TextsOf(EndNoticeTypeTable());
  lists.variants = TextsOf(EmploymentVariantTable());
  return lists;
}

std::unique_ptr<IForeignerNoticeSelection> ScreenNoticeSelection(fnf::TNastVystCizKovraRoluj& screen,
                                                                 int selection_code) {
  tableview::TExtTableIndexFilter* view = screen.GetExportData(selection_code);
  if (view == nullptr || !view->EOLNastVystCiz || !view->EOLKmen) {
    // No TScreenSelection exists yet to let the list go, so it is done here, also when only one of
    // the two tables is there.
    screen.FreeChosenNotices();
    return nullptr;
  }
  return std::make_unique<TScreenSelection>(screen,
                                            SessionNoticeSelection(*view->EOLNastVystCiz, *view->EOLKmen, -1));
}

void ConnectForeignerNoticeScreens(base::AppContext& context) {
  // The function itself is stored, so the lists are built when it is called.
  context.LayerOpeners<fnf::TForeignNoticeFormOpeners>().choice_lists = ForeignerNoticeChoiceLists;
  // This source goes to the current context, not to the parameter, so both settings land together
  // only when context is the current one.
  SetForeignerNoticeExportSource(
      {.export_data = [](int code) -> std::unique_ptr<IForeignerNoticeSelection> {
         fnf::TNastVystCizKovraRoluj* screen = fnf::ForeignerNoticeListScreen();
         return screen == nullptr ? nullptr : ScreenNoticeSelection(*screen, code);
       },
       .export_option = [] {
         fnf::TNastVystCizKovraRoluj* screen = fnf::ForeignerNoticeListScreen();
         // 0 lies outside the kinds 1-4 and stands for no open screen.
         return screen == nullptr ? 0 : screen->GetExportOption();
       }});
}

}  // namespace pel::filings::foreigners
