#pragma once
// The work-ticket documents: the register of document numbers and
// descriptions (HMZ_Dokl.DTA), and the documents in preparation of the
// time (kind 2) or piece (kind 3) tickets: created, edited and deleted
// here, their lines entered in the ticket-entry table, and posted into the
// month's ticket file, whose index is then rebuilt and its tickets priced.

#include <functional>
#include <memory>
#include <string>

#include "core/app/app_helpers.h"
#include "tableview/forms/WU_Roluj.h"
#include "worktickets/forms/WtModule.h"
#include "worktickets/forms/WtScreenSupport.h"

namespace pel::worktickets::forms {

inline constexpr const char* kDocumentRegisterTitle = "Aktualizace tabulky dokladů";
[[nodiscard]] const char* DocumentUpdateCaption(int kind);

class THDokKovraRoluj : public tableview::TKovraRol {
 public:
  THDokKovraRoluj(TWtTableIndexFilter* data, TWtModule module);
  ~THDokKovraRoluj() override;
  void DeclareColumns();
  void GetCellText(int row, int col, std::string& text) override;
  bool SaveChanges() override;
  bool LockData() override { return true; }
  bool UnlockData() override { return true; }
  void OpenRelatedForm(int unit, bool editable, tableview::TExtTableIndexFilter* data, tableview::THrprik* form,
                       int mode, const std::string& alias) override;
  void CheckEditedCell(int col, int row, bool show_messages, std::string& message, bool& accepted,
                       const std::string& alias, std::string& text, const tableview::TRolTexts& col_texts,
                       const tableview::TRolTexts& row_texts) override;

 private:
  TWtTableIndexFilter* data_;
  TWtModule module_;
};

// The head of a document as the head dialog edits it.
struct TDocumentHead {
  std::string Department, Document, Unit;
};

class THMDKovraRoluj : public tableview::TKovraRol {
 public:
  THMDKovraRoluj(TWtTableIndexFilter* data, TWtModule module, int kind);
  ~THMDKovraRoluj() override;
  void DeclareColumns();
  [[nodiscard]] const core::TParamFramu* FrameSettings();
  [[nodiscard]] TObjectListHCUM_D& Documents() { return *data_->DocumentTickets; }

  // The buttons of the document frame; the current document is the one of
  // the current grid row.
  void NewDocument();
  void EditDocument();
  void DeleteDocument();
  void ShowItemsOrNew();
  void ShowDocumentItems();
  void PostDocument();
  void PostAllDocuments();

  void GetCellText(int row, int col, std::string& text) override;
  bool SaveChanges() override { return true; }
  bool LockData() override { return true; }
  bool UnlockData() override { return true; }
  void OpenRelatedForm(int unit, bool editable, tableview::TExtTableIndexFilter* data, tableview::THrprik* form,
                       int mode, const std::string& alias) override;

  ui::TStringList DepartmentTexts, DocumentTexts, UnitTexts;

  // The documents in preparation open for viewing only (another user edits
  // them): every button that would change them refuses with the message.
  void SetViewOnly(bool view_only) { view_only_ = view_only; }
  [[nodiscard]] bool ViewOnly() const { return view_only_; }
  [[nodiscard]] std::string DocumentFilePath() const;

 private:
  // True, after the message, when the documents are open for viewing.
  bool RefusedForViewing();
  // The head dialog (mode 0 add, 1 edit); true when confirmed: the one of
  // the screen's context (TWorkTicketFormOpeners::edit_document_head), else
  // the program's.
  bool EditHead(int mode, TDocumentHead& head);
  // The 0-based document of the current row; -1 on the empty row.
  [[nodiscard]] int CurrentDocument();
  bool SaveDocuments();
  void Reload();
  // Appends the lines of the documents (last line first) to the month's
  // ticket file under its save lock; false, after a message, when it
  // failed or the save lock was not had.
  bool PostLines(const std::vector<std::size_t>& documents);
  // Takes the edit locks of the employees whose tickets the documents'
  // lines join: a user who has one of them open would save his tickets
  // over the posted ones. False, after a message, when one is held.
  bool TakeLineOwners(const std::vector<std::size_t>& documents, TWtFileLock& owners);
  void RecomputeAfterPosting(const char* failure);

  TWtTableIndexFilter* data_;
  TWtModule module_;
  int kind_;
  bool view_only_ = false;
  std::unique_ptr<core::TParamFramu> frames_;
};

// The head dialog of the program: three fixed lists and "Přidat" /
// "Upravit"; an empty department or document is refused.
bool ShowDocumentHeadDialog(int mode, THMDKovraRoluj& screen, TDocumentHead& head);

void ShowDocumentTable(const std::string& table_code, bool read_only, const std::string& parameter_text,
                       tableview::TExtTableIndexFilter* caller_view, core::TObject* selection, int mode);
bool CloseDocumentTable();
[[nodiscard]] THDokKovraRoluj* DocumentTableScreen();
void ShowDocumentUpdate(const std::string& table_code, bool read_only, const std::string& parameter_text, int kind,
                        tableview::TExtTableIndexFilter* caller_view, core::TObject* selection, int mode);
bool CloseDocumentUpdate();
[[nodiscard]] THMDKovraRoluj* DocumentUpdateScreen();

}  // namespace pel::worktickets::forms
