#pragma once
// The read-only browsers of the code lists the program carries built in:
// the statutory identifiers of the master record (processing categories,
// work status, activity types and their specification, tax-rebate claims,
// health insurers, rate types, holiday categories), the occupation
// classification, the territorial units and the reasons for the premium
// discount. Each shows a code and its text; the lists are made anew at each
// opening and nothing is ever saved, whatever read-only flag the caller
// passes.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/app/app_helpers.h"
#include "records/builtin/code_table_import.h"
#include "records/dfd/Data_obj.h"
#include "tableview/forms/WU_Roluj.h"

namespace pel::codelists {

// One column of a browser; none is editable.
struct TBuiltInColumn {
  const char* ident;  // also the record's item
  const char* caption;
  const char* hint;
  std::uint8_t editor;
  int max_length;
  std::uint8_t format;
  std::uint8_t align;
  int width;
  std::string mask;
};

// What a browser shows and how its form is built.
struct TBuiltInForm {
  std::string title;
  int help_context = 0;
  int row_limit = 0;
  // Shown in the lower frame; empty: the form has none.
  std::string info_text;
  std::vector<TBuiltInColumn> columns;
  // The published lists the grid's pop-up menu imports from their
  // publishers' files, a row each ("Načíst číselník ze souboru ČSÚ...");
  // none for the lists the program carries whole.
  std::vector<records::CodeTableId> imported = {};
};

// Where the import of a published list asks for its publisher's file: a
// file dialog unless one is set (tests set their own). An empty answer
// imports nothing.
using TPublishedFileChooser = std::function<std::string(const std::string& caption)>;
void SetPublishedFileChooser(TPublishedFileChooser chooser);
// Puts that import into the pop-up menu of a screen's built form, its row
// naming the publisher; after a good import the form closes asking to be
// opened again.
void AddPublishedImport(tableview::TKovraRol& s, records::CodeTableId id);

// The rows of a browser: how many and the record behind each.
struct TBuiltInRows {
  std::shared_ptr<void> owner;  // keeps the list alive
  std::function<int()> count;
  std::function<records::Type_Data_obj*(int index)> at;
};

class TBuiltInListScreen : public tableview::TKovraRol {
 public:
  TBuiltInListScreen(tableview::TExtTableIndexFilter* data, TBuiltInRows rows);
  ~TBuiltInListScreen() override;

  [[nodiscard]] int RowCount() const { return rows_.count(); }
  void DeclareColumns(const std::vector<TBuiltInColumn>& columns);
  // The lower frame's settings with the information text (kept while the
  // form lives); null without a text.
  [[nodiscard]] const core::TParamFramu* InfoFrame(const std::string& text);

  void GetCellText(int row, int col, std::string& text) override;
  [[nodiscard]] int FindRowById(int id) override;
  bool SaveChanges() override;
  bool LockData() override;
  bool UnlockData() override;
  void OpenRelatedForm(int unit, bool editable, tableview::TExtTableIndexFilter* data, tableview::THrprik* form,
                       int mode, const std::string& alias) override;
  void CheckEditedCell(int col, int row, bool show_messages, std::string& message, bool& accepted,
                       const std::string& alias, std::string& text, const tableview::TRolTexts& col_texts,
                       const tableview::TRolTexts& row_texts) override;

 private:
  TBuiltInRows rows_;
  std::unique_ptr<core::TParamFramu> frames_;
};

class TKatZpracKovraRoluj : public TBuiltInListScreen {
 public:
  explicit TKatZpracKovraRoluj(tableview::TExtTableIndexFilter* data);
};
class TPracStavKovraRoluj : public TBuiltInListScreen {
 public:
  explicit TPracStavKovraRoluj(tableview::TExtTableIndexFilter* data);
};
class TPracPomerKovraRoluj : public TBuiltInListScreen {
 public:
  explicit TPracPomerKovraRoluj(tableview::TExtTableIndexFilter* data);
};
class TSpecPracPomKovraRoluj : public TBuiltInListScreen {
 public:
  explicit TSpecPracPomKovraRoluj(tableview::TExtTableIndexFilter* data);
};
class TUplatneniSlevyKovraRoluj : public TBuiltInListScreen {
 public:
  explicit TUplatneniSlevyKovraRoluj(tableview::TExtTableIndexFilter* data);
};
class TPojistovnaKovraRoluj : public TBuiltInListScreen {
 public:
  explicit TPojistovnaKovraRoluj(tableview::TExtTableIndexFilter* data);
};
class TTypSazKovraRoluj : public TBuiltInListScreen {
 public:
  explicit TTypSazKovraRoluj(tableview::TExtTableIndexFilter* data);
};
class TKatProDovKovraRoluj : public TBuiltInListScreen {
 public:
  // Kind 1: the six categories of the reduced list; any other the full list.
  TKatProDovKovraRoluj(tableview::TExtTableIndexFilter* data, int kind);
};
class TKZamKovraRoluj : public TBuiltInListScreen {
 public:
  explicit TKZamKovraRoluj(tableview::TExtTableIndexFilter* data);
};
// The classification of economic activities (CZ-NACE), where the company's
// activity code is looked up.
class TCzNaceKovraRoluj : public TBuiltInListScreen {
 public:
  explicit TCzNaceKovraRoluj(tableview::TExtTableIndexFilter* data);
};
class TLauKovraRoluj : public TBuiltInListScreen {
 public:
  explicit TLauKovraRoluj(tableview::TExtTableIndexFilter* data);
};
class TDspKovraRoluj : public TBuiltInListScreen {
 public:
  explicit TDspKovraRoluj(tableview::TExtTableIndexFilter* data);
};

// What each browser shows (titles, help contexts, row limits, texts and
// columns).
[[nodiscard]] const TBuiltInForm& ProcessingCategoryForm();
[[nodiscard]] const TBuiltInForm& WorkStatusForm();
[[nodiscard]] const TBuiltInForm& ActivityTypeForm();
[[nodiscard]] const TBuiltInForm& ActivitySpecificationForm();
[[nodiscard]] const TBuiltInForm& TaxRebateClaimForm();
[[nodiscard]] const TBuiltInForm& HealthInsurerForm();
[[nodiscard]] const TBuiltInForm& RateTypeForm();
[[nodiscard]] const TBuiltInForm& HolidayCategoryForm();
[[nodiscard]] const TBuiltInForm& OccupationClassificationForm();
[[nodiscard]] const TBuiltInForm& CzNaceForm();
[[nodiscard]] const TBuiltInForm& TerritorialUnitForm();
[[nodiscard]] const TBuiltInForm& PremiumDiscountReasonForm();

// The open functions ignore `read_only`: every browser is read-only. Each
// close function frees its screen and answers the reopen request.
void OpenProcessingCategoryList(const std::string& form_key, bool read_only, const std::string& parameter_text,
                                tableview::TExtTableIndexFilter* table_view, core::TObject* selection, int mode);
bool CloseProcessingCategoryList();
void OpenWorkStatusList(const std::string& form_key, bool read_only, const std::string& parameter_text,
                        tableview::TExtTableIndexFilter* table_view, core::TObject* selection, int mode);
bool CloseWorkStatusList();
void OpenActivityTypeList(const std::string& form_key, bool read_only, const std::string& parameter_text,
                          tableview::TExtTableIndexFilter* table_view, core::TObject* selection, int mode);
bool CloseActivityTypeList();
void OpenActivitySpecificationList(const std::string& form_key, bool read_only, const std::string& parameter_text,
                                   tableview::TExtTableIndexFilter* table_view, core::TObject* selection, int mode);
bool CloseActivitySpecificationList();
void OpenTaxRebateClaimList(const std::string& form_key, bool read_only, const std::string& parameter_text,
                            tableview::TExtTableIndexFilter* table_view, core::TObject* selection, int mode);
bool CloseTaxRebateClaimList();
void OpenHealthInsurerList(const std::string& form_key, bool read_only, const std::string& parameter_text,
                           tableview::TExtTableIndexFilter* table_view, core::TObject* selection, int mode);
bool CloseHealthInsurerList();
void OpenRateTypeList(const std::string& form_key, bool read_only, const std::string& parameter_text,
                      tableview::TExtTableIndexFilter* table_view, core::TObject* selection, int mode);
bool CloseRateTypeList();
void OpenOccupationClassificationList(const std::string& form_key, bool read_only, const std::string& parameter_text,
                                      tableview::TExtTableIndexFilter* table_view, core::TObject* selection, int mode);
bool CloseOccupationClassificationList();
// Form 209: every CZ-NACE entry, groups and their classes each a row.
void OpenCzNaceList(const std::string& form_key, bool read_only, const std::string& parameter_text,
                    tableview::TExtTableIndexFilter* table_view, core::TObject* selection, int mode);
bool CloseCzNaceList();
void OpenTerritorialUnitList(const std::string& form_key, bool read_only, const std::string& parameter_text,
                             tableview::TExtTableIndexFilter* table_view, core::TObject* selection, int mode);
bool CloseTerritorialUnitList();
void OpenPremiumDiscountReasonList(const std::string& form_key, bool read_only, const std::string& parameter_text,
                                   tableview::TExtTableIndexFilter* table_view, core::TObject* selection, int mode);
bool ClosePremiumDiscountReasonList();

// The holiday categories: `kind` 1 the reduced list, any other the full one.
void OpenHolidayCategoryList(const std::string& form_key, bool read_only, const std::string& parameter_text,
                             int kind, tableview::TExtTableIndexFilter* table_view, core::TObject* selection,
                             int mode);
void OpenHolidayCategoryListFull(const std::string& form_key, bool read_only, const std::string& parameter_text,
                                 tableview::TExtTableIndexFilter* table_view, core::TObject* selection, int mode);
// False when freeing the screen fails; the screen is gone in every case.
bool CloseHolidayCategoryList();

// The browser of that class being shown; null when none.
template <class Screen>
[[nodiscard]] Screen* ShownBuiltInList();

}  // namespace pel::codelists
