#pragma once
// The editor of one employee's annual tax settlement ("Aktualizace údajů
// ročního zůčtování daně zaměstnance (poplatníka)"), opened from the list of
// settlements on the record under the cursor and stepping through the
// list's rows in their order. The rules of the items (what is stored, the
// limits, the checks, the refund preview) are payrolldata's ReconciliationEntry; the
// window moves their texts to and from its controls. The controls keep their
// proportions through the Qt layouts when the window is resized.

#include <QDialog>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "payrolldata/reconciliation/ReconciliationEntry.h"

class QAction;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QScrollArea;
class QTabWidget;

namespace pel::filings {

inline constexpr const char* kRzdFormTitle = "Aktualizace údajů ročního zůčtování daně zaměstnance (poplatníka)";

class TRZDForm : public QDialog {
 public:
  explicit TRZDForm(QWidget* parent = nullptr);
  ~TRZDForm() override;

  // What the opener hands over, in this order.
  void SetExtObjectListRZD(payrolldata::TExtObjectListRZD* list) { list_ = list; }
  void ShowRecordAt(int index);
  void SetNavigationList(std::vector<int> positions) { navigation_ = std::move(positions); }
  void UpdateNavigationButtons();
  void SetDocumentsHandler(std::function<void(int)> handler) { documents_ = std::move(handler); }

  // What the opener reads after the window closed.
  [[nodiscard]] int CurrentIndex() const { return current_; }
  [[nodiscard]] const std::vector<int>& SavedList() const { return saved_; }

  void ShowRecord(payrolldata::Type_RZD_obj* record);
  [[nodiscard]] bool StoreScreen(payrolldata::Type_RZD_obj& record, bool report);
  [[nodiscard]] bool SaveRecord();
  [[nodiscard]] bool AskSaveChanges();
  [[nodiscard]] bool CheckBeforeSave();
  [[nodiscard]] int NextRecordIndex() const;
  [[nodiscard]] int PreviousRecordIndex() const;
  void ShowPosition(int position, int count);
  void RefreshRefundPreview();
  void SetStatTextHlaska(const std::string& text);

  // The controls as the rules' texts, and back.
  [[nodiscard]] payrolldata::TRzdEntry ScreenEntry() const;

  // Moving the focus with the keys: the control next in reading order, the
  // one above or below, the last or first of the same row.
  enum class TDirection { Next, Previous, Up, Down, RowEnd, RowStart };
  [[nodiscard]] QWidget* FindNeighbourControl(QWidget* start, TDirection direction, bool tab_stop) const;
  // True when the key was taken.
  bool HandleNavigationKey(QWidget* sender, int key, Qt::KeyboardModifiers modifiers);

  // The menu commands.
  void SaveCommand();
  void NextCommand();
  void PreviousCommand();

 protected:
  void closeEvent(QCloseEvent* event) override;
  // Esc closes through the same questions as the close button.
  void reject() override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QLineEdit* Edit(QWidget* parent, const char* name, bool read_only = false);
  QComboBox* Combo(QWidget* parent, const char* name);
  void BuildBasicPage(QWidget* page);
  void BuildChildrenPage(QWidget* page);
  void BuildSpousePage(QWidget* page);
  void ShowEntry(const payrolldata::TRzdEntry& entry);
  void MarkChanged();
  void DataChange();
  void RecalcTotals();
  void RecalcDeductionTotal();
  void UpdateSpouseControls();
  void SpouseAmountChange();
  void UpdateMaritalStatusWarning();
  void ShowChildRow(int row, bool on);
  void UpdateChildSum(int row);
  void FillSpouseChildLists();
  void ChildMonthChange(int row);
  void SameValueAllYear(QComboBox* clicked, int row, bool child);
  void SetIncomeEditable(bool editable);
  [[nodiscard]] QLineEdit* E(const std::string& name) const;
  [[nodiscard]] std::vector<QWidget*> BuildNavigationList() const;
  void InstallKeyAndFocusHandling();

  payrolldata::TExtObjectListRZD* list_ = nullptr;
  payrolldata::Type_RZD_obj* record_ = nullptr;
  int current_ = -1;
  std::vector<int> navigation_;
  std::vector<int> saved_;
  std::function<void(int)> documents_;
  bool showing_ = false;
  bool shown_once_ = false;

  std::map<std::string, QLineEdit*> edits_;
  QComboBox* request_month_ = nullptr;
  QComboBox* processing_month_ = nullptr;
  QCheckBox* settle_ = nullptr;
  QCheckBox* checked_ = nullptr;
  QCheckBox* edit_income_ = nullptr;
  QPlainTextEdit* note_ = nullptr;
  QComboBox* invalidity_[12] = {};
  QCheckBox* spouse_claimed_ = nullptr;
  QCheckBox* spouse_ztpp_ = nullptr;
  QComboBox* spouse_months_ = nullptr;
  QComboBox* spouse_ztpp_months_ = nullptr;
  QComboBox* spouse_child_[2] = {};
  QLabel* marital_warning_ = nullptr;
  struct TChildRow {
    QFrame* panel = nullptr;
    QCheckBox* on = nullptr;
    QLabel* sum = nullptr;
    QLabel* warning = nullptr;
    QComboBox* months[12] = {};
  };
  TChildRow children_[12];
  QComboBox* person_months_[2][12] = {};
  QTabWidget* pages_ = nullptr;
  QScrollArea* child_box_ = nullptr;
  QPushButton* prev_ = nullptr;
  QPushButton* next_ = nullptr;
  QAction* save_ = nullptr;
  QAction* menu_prev_ = nullptr;
  QAction* menu_next_ = nullptr;
  QLabel* position_ = nullptr;
  QLabel* message_ = nullptr;
};

// Opens the editor modally on the record at list position `index` of
// `list`, stepping through `rows` (list positions in the grid's order);
// answers the positions of the records saved meanwhile.
std::vector<int> ShowAnnualSettlementEditor(payrolldata::TExtObjectListRZD& list, const std::vector<int>& rows,
                                            int index, std::function<void(int)> documents = {},
                                            QWidget* parent = nullptr);

}  // namespace pel::filings
