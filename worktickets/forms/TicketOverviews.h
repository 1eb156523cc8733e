#pragma once
// Two read-only overviews of the work-ticket module: every line of the
// month's time-wage and piece-wage tables with the counted totals below
// (form 136), and the lines of the gross-wage report set HMZ_SES.DTA
// (form 132).

#include <memory>
#include <string>
#include <vector>

#include "core/app/app_helpers.h"
#include "tableview/forms/WU_Roluj.h"
#include "worktickets/files/report_set.h"
#include "worktickets/forms/WtModule.h"
#include "worktickets/forms/WtScreenSupport.h"
#include "worktickets/pricing/ticket_rows.h"

namespace pel::worktickets::forms {

inline constexpr const char* kTicketListingTitle = "Opis praconích lístků";
inline constexpr const char* kGrossWageDetailTitle = "Detail sestav hrubých mezd";

class THCUM_All_KovraRoluj : public tableview::TKovraRol {
 public:
  THCUM_All_KovraRoluj(TWtTableIndexFilter* data, TWtModule module);
  ~THCUM_All_KovraRoluj() override;
  void DeclareColumns();
  [[nodiscard]] const core::TParamFramu* FrameSettings();
  [[nodiscard]] const TTicketEntrySettings& Settings() const { return settings_; }
  [[nodiscard]] bool CountsForHours(int wage_kind) const { return IsCountedInHours(settings_, wage_kind); }
  // The total of a grid column below the grid: the ticket lines of counted
  // wage kinds only, never the sum rows the grid holds besides them.
  [[nodiscard]] double ColumnTotal(int column) const;
  // Adds the sum rows of the first column's equal items and the totals
  // below the grid, as the listing opens.
  void SumByPersonalNumber();

  void GetCellText(int row, int col, std::string& text) override;
  bool SaveChanges() override { return true; }
  bool LockData() override { return true; }
  bool UnlockData() override { return true; }
  void OpenRelatedForm(int unit, bool editable, tableview::TExtTableIndexFilter* data, tableview::THrprik* form,
                       int mode, const std::string& alias) override;

 private:
  TWtTableIndexFilter* data_;
  TWtModule module_;
  TTicketEntrySettings settings_;
  std::vector<Type_HCUM_obj> lines_;
  std::unique_ptr<core::TParamFramu> frames_;
};

class THMZDKovraRoluj : public tableview::TKovraRol {
 public:
  THMZDKovraRoluj(tableview::TExtTableIndexFilter* data, const TWtModule& module);
  ~THMZDKovraRoluj() override;
  void DeclareColumns();
  [[nodiscard]] const core::TParamFramu* FrameSettings();
  void GetCellText(int row, int col, std::string& text) override;
  bool SaveChanges() override { return true; }
  bool LockData() override { return true; }
  bool UnlockData() override { return true; }
  void OpenRelatedForm(int unit, bool editable, tableview::TExtTableIndexFilter* data, tableview::THrprik* form,
                       int mode, const std::string& alias) override;

 private:
  TExtObjectListHrubeMzdySes set_;
  std::unique_ptr<core::TParamFramu> frames_;
};

void ShowTicketListing(const std::string& table_code, bool read_only, const std::string& parameter_text,
                       tableview::TExtTableIndexFilter* caller_view, core::TObject* selection, int mode);
bool CloseTicketListing();
[[nodiscard]] THCUM_All_KovraRoluj* TicketListingScreen();
void ShowGrossWageDetail(const std::string& table_code, bool read_only, const std::string& parameter_text,
                         tableview::TExtTableIndexFilter* caller_view, core::TObject* selection, int mode);
bool CloseGrossWageDetail();
[[nodiscard]] THMZDKovraRoluj* GrossWageDetailScreen();

}  // namespace pel::worktickets::forms
