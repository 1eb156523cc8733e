#pragma once
// The parameter form of the work-ticket module: the part of the period's
// company parameters the ticket pricing needs (company and plant, weekly
// hours, supplement and compensation rates, the computation variant) and
// the module's two settings of UkolMzdaSet.INI. Saving in state IN
// relabels the ticket files and the tariff; changed rates or variant
// re-price the month's time tickets. Every step that fails is told.

#include <QDialog>
#include <map>
#include <set>
#include <string>

class QLabel;
class QLineEdit;
class QTabWidget;
class QPushButton;
class QWidget;

namespace pel::worktickets::forms {

inline constexpr const char* kParamsFormTitle = "Aktualizace parametrů úlohy";

class TFAktHParam : public QDialog {
  Q_OBJECT
 public:
  explicit TFAktHParam(QWidget* parent = nullptr);
  ~TFAktHParam() override;

  // The checks of all pages (the active page first); at a failure the page
  // comes to the front, the field takes the focus and turns red.
  bool CheckAllPages();
  // Checks and writes everything; true when the parameters were written.
  bool SaveParams(bool unlock);
  // The control bound to an item key (or to the two INI settings by their
  // control names); null for an unknown key.
  [[nodiscard]] QWidget* Field(const std::string& key) const;
  void SetFieldText(const std::string& key, const std::string& text);
  [[nodiscard]] bool IsReadOnly() const { return read_only_; }
  // "nebo" or "min." between an amount and its percentage.
  void RefreshPairCaptions();

  QTabWidget* PageControl = nullptr;
  QPushButton* mUlozit = nullptr;
  QPushButton* mZavrit = nullptr;
  QPushButton* mtTiskForm = nullptr;  // "Tisk formuláře": the form as shown, after the print dialog

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void Build();
  void Load();
  void Changed(bool rates_page);
  bool Fail(int page, const std::string& key, const std::string& message);
  void RelabelFiles();
  void RecomputeTimeTickets();

  std::map<std::string, QWidget*> fields_;
  std::map<std::string, QLabel*> pair_captions_;
  std::set<std::string> unknown_;
  QLabel* status_ = nullptr;
  bool read_only_ = false;
  bool rates_changed_ = false;
  bool variant_changed_ = false;
  bool owns_params_ = false;
  bool loading_ = false;
};

// Shows the form modally and frees it (table action 124).
void ShowModuleParamsForm();
// Rewrites the first record of a ticket file (kind 'C' or 'U', 67 bytes)
// or of the tariff (kind 'Y', 101 bytes) with the company's label; a
// missing file is left alone. False, after the warning naming the file,
// for a file whose size is no whole number of records or that cannot be
// written.
bool RelabelModuleFile(const std::string& path, char kind);

}  // namespace pel::worktickets::forms
