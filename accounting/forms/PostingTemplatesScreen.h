#pragma once
// The posting templates the POHODA and Syslík outputs post under, as the
// user keeps them (form 184, "W185T"): one row per template (abbreviation,
// debit and credit account) of MZ_UcPohPred.DTA, and the prefix of the
// document number series in the lower frame. A save with two equal
// abbreviations or two equal account pairs is refused; the menu's import
// takes a template file over the rows, keeping the templates it lacks.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "accounting/engine/posting_templates.h"
#include "payrolldata/accounting/posting_template_table.h"
#include "tableview/forms/WU_Roluj.h"

class QLineEdit;

namespace pel::core {
class TExtInfotext;
}

namespace pel::accounting {

inline constexpr int kPostingTemplatesForm = 184;
inline constexpr std::string_view kPostingTemplatesTitle = "Predkontace - pro výstup stormware Pohoda a CSH Syslík";
inline constexpr int kPostingTemplatesRowLimit = 10000;

class TPohPredUcKovraRoluj : public tableview::TKovraRol {
 public:
  // Reads the templates of the period's table folder.
  explicit TPohPredUcKovraRoluj(tableview::TExtTableIndexFilter* data);
  ~TPohPredUcKovraRoluj() override;

  void DeclareColumns();
  [[nodiscard]] const core::TParamFramu* Frames();
  // Puts the kept prefix into the lower frame's field, open unless read only.
  void ShowPrefix(bool read_only);
  [[nodiscard]] int TemplateCount() const { return templates_.Count(); }
  [[nodiscard]] const payrolldata::TExtObjectListPohPred& Templates() const { return templates_; }
  // The grid's data rows as the duplicate check and the merge read them.
  [[nodiscard]] std::vector<PostingTemplateRow> GridRows();

  // The import's take-over of a grid read from a template file (row 0 the
  // column names): the templates the file lacks kept, the rows put in
  // place of the screen's. False when the file is refused.
  bool TakeOverImport(std::vector<std::vector<std::string>> grid, core::TExtInfotext& protocol);
  // The menu's import of one file: asked first, read, taken over, the
  // protocol shown; the file is the context's choice
  // (TAccountingFormOpeners::choose_template_import_file), else the file
  // dialog's. False when not taken over.
  bool ImportFile(const std::string& folder);

  void GetCellText(int row, int col, std::string& text) override;
  bool SaveChanges() override;
  bool LockData() override;
  bool UnlockData() override;
  void OpenRelatedForm(int unit, bool editable, tableview::TExtTableIndexFilter* data, tableview::THrprik* form,
                       int mode, const std::string& alias) override;
  void CheckEditedCell(int col, int row, bool show_messages, std::string& message, bool& accepted,
                       const std::string& alias, std::string& text, const tableview::TRolTexts& col_texts,
                       const tableview::TRolTexts& row_texts) override;
  void CheckBeforeSave(ui::TKovraGrid* grid, bool& accepted, int& col, int& row) override;
  core::TObject* GetPickListObject(int col, int index, const std::string& text) override;
  void PickObjectToCellText(core::TObject* object, const std::string& alias, std::string& text) override;

 private:
  [[nodiscard]] QLineEdit* PrefixEdit() const;

  payrolldata::TExtObjectListPohPred templates_;
  std::unique_ptr<core::TParamFramu> frames_;
};

// The opener and closer of form 184; the screen always runs as form kind
// -20, which brings the import menu.
void OpenPostingTemplateTable(const std::string& table_code, bool read_only, const std::string& parameter_text,
                              tableview::TExtTableIndexFilter* table_view);
bool ClosePostingTemplateTable();
[[nodiscard]] TPohPredUcKovraRoluj* PostingTemplateScreen();

// Form 184 under the dispatcher and its import menu with the grid form.
void RegisterPostingTemplateTable();

}  // namespace pel::accounting
