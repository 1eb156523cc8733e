#pragma once
// The search forms that know nothing of what they search: each collects the
// user's text and options and calls the function its owner bound to it,
// then shows the answer in its own red message label.
//   TFDialog   "Hledání"   general search and search by a key table
//   TRDialog   "Nahradit"  find and replace
//   TFsynDialog            find in the report preview's text pages

#include <QDialog>
#include <functional>
#include <string>
#include <vector>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTableWidget;

namespace ui {

class TFDialog : public QDialog {
  Q_OBJECT
 public:
  explicit TFDialog(QWidget* parent = nullptr);

  // General search: text, upwards, mark all, case sensitive → found.
  bool GeneralAllowed = false;
  std::function<bool(const std::string&, bool, bool, bool)> GeneralSearch;
  // Key search: keys (one per row of the key table), next, mark all, whole
  // record, case sensitive → found.
  bool KeysAllowed = false;
  std::function<bool(const std::vector<std::string>&, bool, bool, bool, bool)> KeySearch;

  // Rows of the key table: the searched grid's column headers.
  void SetKeyRows(const std::vector<std::string>& headers);
  [[nodiscard]] std::vector<std::string> Keys() const;

  QLineEdit* Edit1;
  QPushButton *BtHledat, *BtHledat2, *BtHledatDalsi, *BtZrusit;
  QRadioButton *RbNahoru, *RbDolu;
  QCheckBox *ChbOznacit, *ChbCase, *ChbOznacit2, *ChbCase2, *ChbCelyZaznam;
  QTableWidget* TabGrid;
  QTabWidget* Pages;
  QLabel *Zprava, *Zprava2;

  void SearchGeneral();
  void SearchKeys(bool next);

 protected:
  void showEvent(QShowEvent* e) override;
  void closeEvent(QCloseEvent* e) override;

 private:
  void clearMessages();
};

class TRDialog : public QDialog {
  Q_OBJECT
 public:
  explicit TRDialog(QWidget* parent = nullptr);

  bool ReplaceAllowed = false;
  // search, replacement, only marked rows, whole words, replace all,
  // replace, case sensitive, only the current column → found or replaced
  std::function<bool(const std::string&, const std::string&, bool, bool, bool, bool, bool, bool)> ReplaceSearch;
  std::function<void()> Notify;

  QLineEdit *EdHledat, *EdNahradit;
  QCheckBox *ChbCase, *ChbSloupec, *ChbCelaSlova, *ChbOznacene;
  QPushButton *BtHledat, *BtNahradit, *BtNahraditVse, *BtZrusit;
  QLabel* Zprava;

  void Search();
  void Replace(bool all);

 protected:
  void closeEvent(QCloseEvent* e) override;
};

class TFsynDialog : public QDialog {
  Q_OBJECT
 public:
  explicit TFsynDialog(QWidget* parent = nullptr);

  bool SearchAllowed = false;
  // text, upwards, repeat, 1, case sensitive → found
  std::function<bool(const std::string&, bool, bool, int, bool)> SynSearch;
  std::function<void()> OnSynShow, OnSynHide, OnSynClose;

  QLineEdit* Edit1;
  QPushButton *BtHledat, *BtZrusit;
  QRadioButton *RbNahoru, *RbDolu;
  QCheckBox *ChbOpakovat, *ChbCase;
  QLabel* Zprava;

  void Search();

 protected:
  void showEvent(QShowEvent* e) override;
  void hideEvent(QHideEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
};

// Shared look of the answer labels: bold red 19-pixel type.
void StyleMessageLabel(QLabel* label);

}  // namespace ui
