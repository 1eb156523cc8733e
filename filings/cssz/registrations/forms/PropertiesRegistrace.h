#pragma once
// The item editor of one registration notice of the 2026 layout: every
// item of the registration catalogue as a row of a tree, grouped by section
// and repeated block, with its value, description and whether it belongs to
// the notice's kind of action, editable value by value in memory. The list
// screen writes the notice after the editor closes. Controls are found by
// object name ("VST3", "MemPopis", "MnUlozit" ...).

#include <QDialog>

#include <cstdint>
#include <string>
#include <string_view>

class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QStatusBar;
class QAction;
class QTreeWidgetItem;

namespace pel::tableview {
class TFindKovraDialog;
}

namespace pel::payrolldata {
class Type_SocPO26_obj;
class Type_ParSocPO26_obj;
}  // namespace pel::payrolldata
namespace pel::filings::jmhz::forms {
class TPropertyTree;
}

namespace pel::filings::registrations {

inline constexpr const char* kFillError = "chyba plnění";
inline constexpr const char* kSaveQuestion = "Chcete uložit provedené změny ?";

// The key of a catalogue item: "10386_01" and "10396_1" become 1038601 and
// 1039601, an item without a block keeps its number; as hexadecimal text.
[[nodiscard]] std::string RegItemNumber(std::string_view item_code);

class TPropertiesForm : public QDialog {
  Q_OBJECT

 public:
  // The header holds the employer items (10004, 10120, 10221); both are
  // borrowed and may be null.
  TPropertiesForm(QWidget* owner, payrolldata::Type_SocPO26_obj* notice, payrolldata::Type_ParSocPO26_obj* header);
  ~TPropertiesForm() override;

  // The text of an item: the header's for the employer items, else the
  // notice's; with a catalogue position an empty code-list or choice item
  // shows "0".
  void GetTextVal(std::string_view item_code, int position, std::string& text) const;
  // Stores every changed row; a row whose value cannot be stored stays
  // changed and "Uložit" stays enabled for it.
  void MnUlozitClick();
  // Applies the two hide switches.
  void ApplyVisibility();
  // The identifiers of the items whose value could not be shown, each
  // followed by ",".
  [[nodiscard]] const std::string& FillErrors() const { return fill_errors_; }
  [[nodiscard]] jmhz::forms::TPropertyTree* Tree() const { return tree_; }

 protected:
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // "Hledat": the search window over the tree, kept for the next search.
  void Hledat1Click();
  // The first node after the last one found whose name or value holds the
  // text (any letter case); false when there is none.
  bool FindNext(const std::string& text);
  // The tree's incremental search: the typed text against the start of
  // the node names.
  void IncrementalSearch(const QString& typed);
  void LoadItems();
  void ShowDescription(QTreeWidgetItem* node);
  [[nodiscard]] bool StoreItem(std::string_view item_code, int kind, const std::string& value);

  payrolldata::Type_SocPO26_obj* notice_;
  payrolldata::Type_ParSocPO26_obj* header_;
  bool loading_ = false;
  std::string fill_errors_;
  jmhz::forms::TPropertyTree* tree_ = nullptr;
  QPlainTextEdit* description_ = nullptr;
  QLabel* heading_ = nullptr;
  QLabel* path_ = nullptr;
  QCheckBox* hide_empty_ = nullptr;
  QCheckBox* hide_nodes_ = nullptr;
  QStatusBar* status_ = nullptr;
  QAction* save_ = nullptr;
  tableview::TFindKovraDialog* find_dialog_ = nullptr;  // owned by the form
  QTreeWidgetItem* last_found_ = nullptr;
  QString typed_;
  qint64 typed_at_ = 0;
};

}  // namespace pel::filings::registrations
