#pragma once
// The four dialogs of the bulk code change, one family: the output code
// (TF_ZmKodVystupu), the deduction kind (TF_ZmDruhSrazky), the health
// insurer (TF_ZmZdravPoj), each with two lists of the code list's lines and
// a picker button beside each, and the creditor (TF_ZmVer) with two edits.
// Closing with any result but "Storno" runs the checks; a refusal shows its
// message, moves the focus and keeps the dialog open.

#include <QDialog>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "editors/bulk/engine/BulkCodeChange.h"

class QComboBox;
class QLineEdit;
class QPushButton;

namespace pel::editors::bulk {

struct TBulkCodeLine {
  int code = 0;
  std::string abbreviation;
};

// The code-list picker of a kind (9 banks, 15 deduction kinds, 14 insurers),
// started at the current code: the chosen code or nullopt.
using TBulkCodePicker = std::function<std::optional<int>(int kind, int current)>;

class TBulkCodeDialog : public QDialog {
 public:
  TBulkCodeDialog(TBulkDialog dialog, const std::vector<TBulkCodeLine>& lines, TBulkCodePicker picker = {},
                  QWidget* parent = nullptr);
  // Closes with the result unless a check refuses (not for "Storno").
  bool TryClose(int result);
  [[nodiscard]] int OldValue() const;
  [[nodiscard]] int NewValue() const;

 private:
  [[nodiscard]] std::string OldText() const;
  [[nodiscard]] std::string NewText() const;
  void Pick(QComboBox* list);

  TBulkDialog dialog_;
  TBulkCodePicker picker_;
  int picker_kind_ = 228;
  QComboBox* old_list_ = nullptr;
  QComboBox* new_list_ = nullptr;
  QLineEdit* old_edit_ = nullptr;
  QLineEdit* new_edit_ = nullptr;
};

// The openers: the dialog shown modally; old and new are filled for the
// results 1 and 6 only.
int AskOutputCodeChange(const std::vector<TBulkCodeLine>& banks, int& old_code, int& new_code,
                        TBulkCodePicker picker = {});
int AskDeductionKindChange(const std::vector<TBulkCodeLine>& kinds, int& old_code, int& new_code,
                           TBulkCodePicker picker = {});
int AskHealthInsurerChange(const std::vector<TBulkCodeLine>& insurers, int& old_code, int& new_code,
                           TBulkCodePicker picker = {});
int AskCreditorChange(int& old_creditor, int& new_creditor);

}  // namespace pel::editors::bulk
