#pragma once
// The three pages on which the user edits the statement of tax withheld
// from dependent activity, each over the picture of its page of the
// official form: page 1 (tax office, payer, headcounts, refunds of the
// annual settlements), page 2 (the month table of Part I with its live
// sums and formulas) and page 3 (the recapitulation of Part II and the
// person who compiled the statement).
//
// Each field is bound to one stored field of the statement record; the
// values move between the record and the fields as a whole (all shown on
// opening, all stored on saving). A page works on the caller's statement
// object and never owns it or its file.

#include <QDialog>

#include <cstdint>
#include <string>
#include <vector>

#include "filings/tax/TaxFields.h"

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QScrollBar;

namespace pel::filings::tax {

class TDanPrijVyuct_obj;

inline constexpr const char* kTaxPageSaveQuestion = "Chcete uložit provedené změny?";
inline constexpr const char* kTaxPageUnoccupied = "Neobsazeno";

// The panel's top edge of pages 1 and 3 for scroll position p (1..100):
// 4 - round(p * (picture height - visible height) / 100).
[[nodiscard]] int TaxPageTopForScroll(int position, int picture_height, int visible_height);

// Page 2's rule for one direction: the panel's edge and the position the
// bar is left at (1 when the picture fits, so the bar goes back).
struct TTaxPageOffset {
  int edge = 0;
  int position = 1;
};
// divisor 50 and far 40 (at or beyond: 20 more) vertically; divisor 30
// and far 25 (beyond 24) across.
[[nodiscard]] TTaxPageOffset TaxPage2Offset(int position, int picture_size, int visible_size, int divisor, int far);

// What the three pages share: the bound fields, the modified state with
// "Uložit", saving, the close query and the picture panel.
class TTaxStatementPage : public QDialog {
  Q_OBJECT

 public:
  ~TTaxStatementPage() override;

  [[nodiscard]] bool IsModified() const { return modified_; }
  // Any change of a field.
  void ne_GlobalChange();
  // The page's checks before saving; these pages accept everything.
  virtual bool KontrolyPredPripUlozenim() { return true; }
  // The fields into the record, the record into its file. False when a
  // field holds no value its field can keep or the write failed; the
  // record in memory then keeps what it held before and the page stays
  // modified.
  virtual bool SaveData();
  // Whether the page may close now (asks about unsaved changes).
  bool FormCloseQuery();
  void FormShow();
  void m_UlozitClick() { (void)SaveData(); }
  void m_ZavritClick() { (void)close(); }

  [[nodiscard]] TDanPrijVyuct_obj& Statement() { return statement_; }

 protected:
  TTaxStatementPage(QWidget* owner, TDanPrijVyuct_obj& statement, const char* name, const char* caption,
                    int page);

  enum class Kind : std::uint8_t { Number, Text, Date, Choice };
  QLineEdit* AddNumber(QWidget* parent, const char* name, const TTaxField& field);
  QLineEdit* AddText(QWidget* parent, const char* name, const TTaxField& field);
  QLineEdit* AddDate(QWidget* parent, const char* name, const TTaxField& field);
  // Entries "code...text" (or the code alone); the field keeps the code.
  QComboBox* AddChoice(QWidget* parent, const char* name, const TTaxField& field,
                       const std::vector<std::string>& entries);
  // A panel captioned "Neobsazeno" over a box the system does not fill.
  QLabel* AddUnoccupied(QWidget* parent, const char* name);
  static void SetReadOnlyNumber(QLineEdit* edit);

  // The record into every bound field, with one message for the stored
  // codes a choice list lacks; the page opens all the same.
  void ShowRecordInEdits();
  // Every bound field into the record; false (with the message, the record
  // unchanged) at the first value that cannot be stored.
  bool StoreEditsInRecord();
  // The record written through the statement object; the failure of a
  // read-only file is told here, the others by the file layer.
  bool WriteStatement();
  // Done after the fields are made: shown from the record, not modified.
  void FinishCreation();
  void SetModified(bool modified);

  // The number in an edit; 0 for an empty or unreadable text.
  [[nodiscard]] static std::int32_t FieldValue(const QLineEdit* edit);
  static void SetFieldValue(QLineEdit* edit, std::int32_t value);

  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;

  // The picture of the page with the fields over it.
  QWidget* panel_ = nullptr;
  QWidget* viewport_ = nullptr;
  QLabel* picture_ = nullptr;

 private:
  struct Bound {
    QWidget* control;
    TTaxField field;
    Kind kind;
  };
  std::vector<Bound> bound_;
  TDanPrijVyuct_obj& statement_;
  QAction* save_ = nullptr;
  bool modified_ = true;
};

// Page 1: identification, address, headcounts and the refunds of item 06.
class TF_VyuctDPstr1 : public TTaxStatementPage {
  Q_OBJECT

 public:
  TF_VyuctDPstr1(QWidget* owner, TDanPrijVyuct_obj& statement);
  void ScrollToPosition(int position);

 protected:
  void wheelEvent(QWheelEvent* event) override;

 private:
  void BindControlArrays();
  QScrollBar* scroll_ = nullptr;
};

// Page 2: the month table of Part I (months 1..12, columns 1..11, totals).
class TF_VyuctDPstr2 : public TTaxStatementPage {
  Q_OBJECT

 public:
  TF_VyuctDPstr2(QWidget* owner, TDanPrijVyuct_obj& statement);

  // A month value changed: its column total, and for columns 1, 3, 4 and 5
  // the row's columns 8 and 9.
  void ZmenaRadekSloupec(int month, int column);
  void RecomputeColumnSum(int column);
  void RecomputeRow(int month);
  // A total changed: for columns 1, 3, 4 and 5 the totals of 8 and 9.
  void ne_Suma_Change(int column);
  // Also brings Part II lines 8 and 10 up to date; false when they would
  // leave 32 bits (nothing written) or the write failed.
  bool SaveData() override;

  void ScrollVertical(int position);
  void ScrollHorizontal(int position);

 protected:
  void wheelEvent(QWheelEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  QLineEdit* cells_[12][11]{};
  QLineEdit* sums_[11]{};
  QScrollBar* vertical_ = nullptr;
  QScrollBar* horizontal_ = nullptr;
};

// Page 3: Part II and the contact person.
class TF_VyuctDPstr3 : public TTaxStatementPage {
  Q_OBJECT

 public:
  TF_VyuctDPstr3(QWidget* owner, TDanPrijVyuct_obj& statement);

  // Line 3, line 5 or the number of annexes changed: lines 8 and 10 anew
  // from the stored totals of Part I.
  void ne_EditovaneChange();
  void ScrollToPosition(int position);

 protected:
  void wheelEvent(QWheelEvent* event) override;

 private:
  void BindControlArrays();
  QLineEdit* lines_[10]{};
  QScrollBar* scroll_ = nullptr;
};

// Each shows its page modally on the statement object and frees it; an
// exception is told under "Chyba" and answered false.
bool ShowStatementPage1(TDanPrijVyuct_obj& statement);
bool ShowStatementPage2(TDanPrijVyuct_obj& statement);
bool ShowStatementPage3(TDanPrijVyuct_obj& statement);

// How a page is shown (tests replace the modal showing; empty: exec()).
using TTaxPageShower = void (*)(TTaxStatementPage& page);
TTaxPageShower SetTaxPageShower(TTaxPageShower shower);

}  // namespace pel::filings::tax
