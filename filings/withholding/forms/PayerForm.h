#pragma once
// The payer form both employer settlements share: the taxpayer, the
// representative who signs, the person authorised to sign for a legal
// entity and the contact person. Action code 1 edits the settlement of tax
// from dependent activity, code 2 the settlement of tax withheld at source;
// the two records keep these items at the same places under numbers 1000
// apart, so the form works on the withholding numbers and the record of
// code 1 is reached through them.

#include <QDialog>

#include <map>
#include <memory>
#include <string>
#include <string_view>

class QAction;
class QComboBox;
class QWidget;

namespace pel::filings::tax {
class TDanPrijVyuct_obj;
}

namespace pel::filings::withholding {

class TSrazDanPrijVyuct_obj;

inline constexpr const char* kSaveChangesQuestion = "Chcete uložit provedené změny?";

// The record the form edits, by the withholding item numbers (6902-6928).
class TPayerRecord {
 public:
  virtual ~TPayerRecord() = default;
  [[nodiscard]] virtual std::string ItemText(int item) const = 0;
  // False for a text the item cannot take; the record is unchanged then.
  virtual bool SetItemText(int item, std::string_view text) = 0;
  // The record's file is open only for reading.
  [[nodiscard]] virtual bool ReadOnly() const = 0;
  [[nodiscard]] virtual bool Write() = 0;
  // The taxpayer type was chosen in the list (code 2 fixes the kind of
  // income at once).
  virtual void TaxpayerTypeChosen(char) {}
};

[[nodiscard]] std::unique_ptr<TPayerRecord> DependentActivityPayer(tax::TDanPrijVyuct_obj& record);
[[nodiscard]] std::unique_ptr<TPayerRecord> WithholdingPayer(TSrazDanPrijVyuct_obj& record);

class TF_OPlatci : public QDialog {
  Q_OBJECT

 public:
  // The record stays the caller's, who opened its file for writing. Any
  // code but 1 and 2 leaves the form unbound and empty after its message.
  TF_OPlatci(QWidget* owner, TPayerRecord* record, int action_code);
  ~TF_OPlatci() override;

  [[nodiscard]] bool Modified() const { return modified_; }
  [[nodiscard]] bool ReadOnly() const { return read_only_; }
  [[nodiscard]] bool IsValid();
  // The controls into the record and the record into its file; true only
  // when it was written (the form then counts as unchanged).
  bool Save();
  // Whether the form may close now (asks about unsaved changes).
  bool FormCloseQuery();

  void ne_GlobalChange();
  void cb_TypDanSubjektuChange();

 protected:
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void ShowRecord();
  void StoreControls();
  TPayerRecord* record_ = nullptr;
  int action_code_ = 0;
  std::map<int, QWidget*> controls_;
  QWidget* panel_ = nullptr;
  QAction* save_ = nullptr;
  bool read_only_ = false;
  bool modified_ = false;
  bool filling_ = false;
};

// Shows the form modally and frees it; false after the "Chyba" box when it
// failed.
bool ShowPayerForm(int action_code, TPayerRecord& record, QWidget* owner = nullptr);
// The way in of the settlement of tax from dependent activity (code 1; the
// withholding settlement's form opens its own with code 2).
bool ShowPayerIdentificationForm(tax::TDanPrijVyuct_obj& record, QWidget* owner = nullptr);

// The code of a list entry "code...text" (the text before the first dot).
[[nodiscard]] std::string CodeOfEntry(std::string_view entry);

}  // namespace pel::filings::withholding
