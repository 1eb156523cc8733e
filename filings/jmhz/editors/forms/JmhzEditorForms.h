#pragma once
// The two JMHZ editors over the item tree: TFormHJMHZ_zam edits one
// employee's report record and moves through the list screen's rows,
// TFormHJMHZ_Firma edits the submission data of the report's header.
// Edits stay in the tree until "Uložit " writes them into the record and
// the report file; controls are found by object name ("VST3", "MnUlozit",
// "SPNext" ...).

#include <QDialog>

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "filings/jmhz/catalogue/CatalogueData.h"
#include "filings/jmhz/editors/JmhzItemTree.h"

class QAction;
class QCheckBox;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QRadioButton;
class QStatusBar;
class QToolButton;
class QTreeWidgetItem;

namespace pel::filings::jmhz::forms {
class TPropertyTree;
class TPropertyNode;
}  // namespace pel::filings::jmhz::forms

namespace pel::filings::jmhz::editors {

// What the list screen lends the editors: its report list (with the header
// and the open report file), the processing month (0: the company's
// period) and the GUID register. Catalogue empty: the shipped one.
struct TJmhzEditorContext {
  TExtObjectListJMHZHlas26* List = nullptr;
  int Month = 0;
  TJmhzGuidRecorder RecordGuid;
  std::span<const TUdajeHlaseniMPSV> Catalogue;
};

class TJmhzEditorForm : public QDialog {
  Q_OBJECT

 public:
  ~TJmhzEditorForm() override;

  [[nodiscard]] bool Saved() const { return saved_; }
  [[nodiscard]] bool HistoryChanged() const { return history_changed_; }
  [[nodiscard]] int Month() const { return month_; }
  [[nodiscard]] forms::TPropertyTree* Tree() const { return tree_; }
  [[nodiscard]] const TJmhzItemTree& Model() const { return model_; }

  void RebuildTree();
  void ApplyFilter(bool show_empty);
  // The unsaved-changes question; false: stay.
  bool ConfirmSaveChanges();
  // "Uložit ": true when every changed item went to the file.
  bool MnUlozitClick();
  // The search of "Hledat": the next node after the last found whose
  // caption or value holds the text (case aside), hidden ones too.
  bool FindNext(const std::string& text);
  [[nodiscard]] QTreeWidgetItem* LastFound() const { return last_found_; }
  // "Hledat": asks for the text and searches on while asked again.
  void HledatClick();

 protected:
  TJmhzEditorForm(QWidget* owner, TJmhzEditorContext context, TJmhzEditorKind kind);
  void closeEvent(QCloseEvent* event) override;

  [[nodiscard]] virtual std::string ReadItem(const TUdajeHlaseniMPSV& item, int index) = 0;
  [[nodiscard]] virtual bool WriteItem(const TUdajeHlaseniMPSV& item, const TJmhzNodeData& node) = 0;
  // Writes what WriteItem stored into the report file.
  [[nodiscard]] virtual TJmhzSaveResult WriteFile() = 0;
  [[nodiscard]] virtual TJmhzBuildOptions BuildOptions() const = 0;
  [[nodiscard]] virtual TJmhzVisibility Visibility(bool show_empty) const = 0;
  [[nodiscard]] virtual bool EmptyItemsShown() const { return true; }

  void ShowDescription(QTreeWidgetItem* node);
  [[nodiscard]] std::span<const TUdajeHlaseniMPSV> Catalogue() const;

  TJmhzEditorContext context_;
  TJmhzEditorKind kind_;
  int month_ = 0;
  bool rebuilding_ = false;
  bool saved_ = false;
  bool history_changed_ = false;
  std::string fill_errors_;
  TJmhzItemTree model_;
  std::vector<forms::TPropertyNode*> rows_;  // the tree's row of each model node
  QTreeWidgetItem* last_found_ = nullptr;
  std::string search_text_;

  forms::TPropertyTree* tree_ = nullptr;
  QPlainTextEdit* description_ = nullptr;
  QLabel* heading_ = nullptr;
  QLabel* path_ = nullptr;
  QCheckBox* filter_by_form_ = nullptr;
  QCheckBox* hide_crossed_ = nullptr;
  QGroupBox* direction_ = nullptr;
  QStatusBar* status_ = nullptr;
  QAction* save_ = nullptr;
  QAction* find_ = nullptr;
  QAction* print_ = nullptr;
  QAction* viewer_ = nullptr;
  QAction* close_ = nullptr;
  QWidget* bottom_ = nullptr;
};

class TFormHJMHZ_zam : public TJmhzEditorForm {
  Q_OBJECT

 public:
  TFormHJMHZ_zam(QWidget* owner, Type_JMHZHlas_obj* record, TJmhzEditorContext context);

  void SetNavigation(std::vector<std::string> rows) { rows_order_ = std::move(rows); }
  void ShowRecord(Type_JMHZHlas_obj* record);
  void GoToPosition(int position, bool forward);
  void SPPrevClick();
  void SPNextClick();
  void ReloadCurrent();

  [[nodiscard]] Type_JMHZHlas_obj* Record() const { return record_; }
  [[nodiscard]] int Position() const { return position_; }
  [[nodiscard]] int FormType() const { return form_type_; }

 protected:
  std::string ReadItem(const TUdajeHlaseniMPSV& item, int index) override;
  bool WriteItem(const TUdajeHlaseniMPSV& item, const TJmhzNodeData& node) override;
  TJmhzSaveResult WriteFile() override;
  TJmhzBuildOptions BuildOptions() const override;
  TJmhzVisibility Visibility(bool show_empty) const override;
  bool EmptyItemsShown() const override;

 private:
  void Step(bool forward);

  Type_JMHZHlas_obj* record_;
  std::vector<std::string> rows_order_;
  int position_ = -1;
  int form_type_ = 0;
  QLabel* form_label_ = nullptr;
  QToolButton* prev_ = nullptr;
  QToolButton* next_ = nullptr;
  QCheckBox* hide_empty_ = nullptr;
  QCheckBox* hide_nodes_ = nullptr;
  QGroupBox* item_filter_ = nullptr;
  std::vector<QRadioButton*> filter_buttons_;
};

class TFormHJMHZ_Firma : public TJmhzEditorForm {
  Q_OBJECT

 public:
  // `data` is the report list's first record: without one there is nothing to edit.
  TFormHJMHZ_Firma(QWidget* owner, Type_JMHZHlas_obj* data, TJmhzEditorContext context);

  [[nodiscard]] const std::string& FillErrors() const { return fill_errors_; }
  // "Tisk": the fill errors in a message box, then the print.
  void PrintClick();

 protected:
  std::string ReadItem(const TUdajeHlaseniMPSV& item, int index) override;
  bool WriteItem(const TUdajeHlaseniMPSV& item, const TJmhzNodeData& node) override;
  TJmhzSaveResult WriteFile() override;
  TJmhzBuildOptions BuildOptions() const override;
  TJmhzVisibility Visibility(bool show_empty) const override;

 private:
  Type_JMHZHlas_obj* data_;
};

// The list screen's commands: the employee editor on the record of the
// employee ID (nullptr and no window when the list has none), moving
// through `rows` (the screen's list positions in display order); and the
// submission editor on the list's first record.
Type_JMHZHlas_obj* EditJmhzEmployeeRecord(const TJmhzEditorContext& context, std::int32_t employee_id,
                                          std::vector<std::string> rows, bool& saved, bool& history_changed);
Type_JMHZHlas_obj* EditJmhzSubmissionData(const TJmhzEditorContext& context, bool& saved, bool& history_changed);

}  // namespace pel::filings::jmhz::editors
