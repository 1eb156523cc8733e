#pragma once
// The ticket-entry table of the work-ticket module: the time-wage (mode 0)
// or piece-wage (mode 1) tickets of one employee, or the time (2) or piece
// (3) tickets of one document in preparation. Every accepted cell is
// checked and its row re-priced; the row kind (wage kind and rate type)
// decides which cells may be edited; saving runs the mode's row checks.
// A document row must name an employee of the module's list.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/app/app_helpers.h"
#include "tableview/forms/WU_Roluj.h"
#include "worktickets/forms/WtModule.h"
#include "worktickets/forms/WtScreenSupport.h"
#include "worktickets/pricing/ticket_rows.h"

namespace pel::worktickets::forms {

inline constexpr const char* kRowWithoutEmployee =
    "Řádek dokladu musí mít osobní číslo zaměstnance ze seznamu zaměstnanců pracovních lístků";

[[nodiscard]] const char* WageTableCaption(int mode);

// A ticket's cell as the ticket tables show it: the employee's name under
// "HMZ03", a dash for hours not given, else the ticket's item.
[[nodiscard]] std::string TicketCellText(const Type_HCUM_obj& ticket, const std::string& ident,
                                         TExtObjectListDazudNda& employees, std::int32_t variant_code);

class THCUMKovraRoluj : public tableview::TKovraRol {
 public:
  THCUMKovraRoluj(TWtTableIndexFilter* data, TWtModule module, int mode, bool read_only);
  ~THCUMKovraRoluj() override;

  // Finds the employee (modes 0, 1) or the document (2, 3) and reads the
  // rows; false after the message when the table cannot be shown.
  bool Prepare();
  void DeclareColumns();
  [[nodiscard]] const std::string& Caption() const { return caption_; }
  [[nodiscard]] int Mode() const { return mode_; }
  [[nodiscard]] const TTicketEntrySettings& Settings() const { return settings_; }
  [[nodiscard]] const std::vector<Type_HCUM_obj>& Rows() const { return *rows_; }

  // The totals below the grid: "Hodiny celkem:" (the counted hours),
  // "Prémie celkem Kč:" and "Mzda celkem Kč:" of the rows read.
  [[nodiscard]] const core::TParamFramu* FrameSettings();
  // The frame settings the form was built with (none before).
  [[nodiscard]] const core::TParamFramu* BuiltFrameSettings() const { return frames_.get(); }
  // An employee's table takes his edit lock; when another user holds it,
  // the table is for viewing only (told). Document tables take none.
  void TakeEmployeeLock();
  [[nodiscard]] bool IsReadOnly() const { return read_only_; }
  void SetCondensed(bool condensed) { condensed_ = condensed; }
  [[nodiscard]] bool Condensed() const { return condensed_; }
  // Applies the line of a row kind to a grid row.
  void ApplyRowKind(int kind, int grid_row);

  void GetCellText(int row, int col, std::string& text) override;
  bool SaveChanges() override;
  bool LockData() override { return true; }
  bool UnlockData() override { return true; }
  void OpenRelatedForm(int unit, bool editable, tableview::TExtTableIndexFilter* data, tableview::THrprik* form,
                       int mode, const std::string& alias) override;
  void CheckEditedCell(int col, int row, bool show_messages, std::string& message, bool& accepted,
                       const std::string& alias, std::string& text, const tableview::TRolTexts& col_texts,
                       const tableview::TRolTexts& row_texts) override;
  void CheckLoadedCell(int col, int row, int mode, std::string& message, bool& accepted, const std::string& alias,
                       const std::string& text, const tableview::TRolTexts& col_texts,
                       const tableview::TRolTexts& row_texts) override;
  void CheckBeforeSave(ui::TKovraGrid* grid, bool& accepted, int& col, int& row) override;

 private:
  [[nodiscard]] TRowTexts RowTexts(int grid_row) const;
  void PutRowTexts(int grid_row, const TRowTexts& row, const std::string& edited, std::string& edited_text);
  [[nodiscard]] const Type_DazudNdx_obj* EmployeeOf(const std::string& personal_number) const;
  [[nodiscard]] TTicketRowContext Context(const Type_DazudNdx_obj* employee) const;
  [[nodiscard]] std::string TicketPath() const;
  // What a column does by its key: its list, its flags, how it is shown
  // and how a typed value is checked (the table is in the .cpp).
  struct TColumnRole;
  struct TCellCheck;
  [[nodiscard]] static const TColumnRole& RoleOf(std::string_view ident);
  // The check of a typed cell; `row` holds the row with the typed value.
  bool CheckCell(const std::string& ident, std::string& value, TRowTexts& row, int grid_row,
                 const Type_DazudNdx_obj* employee, std::string& message);

  TWtTableIndexFilter* data_;
  TWtModule module_;
  TSupplementParams params_;
  int mode_;
  bool read_only_;
  TTicketEntrySettings settings_;
  std::string caption_;
  std::int32_t personal_number_ = -1;
  const Type_DazudNdx_obj* employee_ = nullptr;
  std::unique_ptr<TExtObjectListDazudIdx> index_;
  TWtFileLock edit_lock_;
  bool condensed_ = false;
  std::vector<Type_HCUM_obj> own_rows_;
  std::vector<Type_HCUM_obj>* rows_ = &own_rows_;
  TTicketDocument* document_ = nullptr;
  std::unique_ptr<core::TParamFramu> frames_;
  ui::TStringList rate_types_, wage_kinds_, premium_kinds_, norm_types_, shifts_, work_kinds_, units_,
      departments_, documents_;
};

// The header band over the column groups of a mode: six widths in pixels
// and their captions; the piece modes have a narrower set for the
// condensed layout.
struct TWageTableBand {
  std::vector<std::string> Widths;
  std::vector<std::string> Captions;
};
[[nodiscard]] TWageTableBand WageTableHeaderBand(int mode, bool condensed);
inline constexpr const char* kCondensedFontFamily = "Fulvia Condensed";
// The condensed layout: a piece mode on a screen at most 1199 pixels wide
// with the condensed font installed.
[[nodiscard]] bool UseCondensedLayout(int mode, int screen_width, bool font_installed);

// Opener and closer of the four tables (forms 106 to 109, modes 0 to 3).
void ShowWageTableScreen(const std::string& table_code, bool read_only, const std::string& parameter_text, int mode,
                         tableview::TExtTableIndexFilter* caller_view, core::TObject* selection, int form_mode);
bool CloseWageTableScreen();
[[nodiscard]] THCUMKovraRoluj* WageTableScreen();

}  // namespace pel::worktickets::forms
