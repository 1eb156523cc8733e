#pragma once
// The parameter forms of the funds ("<code>: <name> - Aktualizace úvodních
// vět"): one modal form per fund whose payment file the module writes, each
// the general frame shared by all funds (the fund company's ID and summary
// text, read only; the diskette backup and its folder; another medium and
// its folder) and none, one or two fields of the fund's own. The forms open
// for viewing; "Editovat" (with right 16) unlocks them; the first change
// holds the fund's parameter file for writing until the form closes;
// "Uložit" runs the checks and writes; closing with changes asks "Chcete
// uložit provedené změny?". The forms edit the record of the fund's writer,
// which the module owns.

#include <QDialog>
#include <QFrame>
#include <functional>
#include <string>
#include <vector>

class QAction;
class QCheckBox;
class QComboBox;
class QLineEdit;

namespace pel::payments {
class TKonkrF;
}

namespace pel::payments::fundforms {

class TF_GenFU : public QFrame {
 public:
  // Shows the writer's record; the frame counts as modified until the
  // owning form clears it at the end of its creation.
  TF_GenFU(QWidget* owner, TKonkrF& writer);
  // Lets the parameter file go back to reading only.
  ~TF_GenFU() override;

  [[nodiscard]] TKonkrF& Writer() { return writer_; }
  bool Modified = true;
  std::function<void()> OnModified;

  // A change in any field, the owning form's too: the first one since
  // loading or saving takes the parameter file for writing.
  void GlobalChange();
  [[nodiscard]] bool CheckBackupFolder(bool before_saving);
  [[nodiscard]] bool CheckMediumFolder();
  [[nodiscard]] bool CheckAll();
  // The frame's items into the record and the record into the file; false
  // (after the message) when the file cannot be taken or written.
  [[nodiscard]] bool StoreToRecord();
  void DisableEdits();
  void EnableEdits();

  QLineEdit* se_IcoPF;
  QLineEdit* se_ZkratkaDoSumV;
  QComboBox* yn_Disketa;
  QLineEdit* de_DiskCesta;
  QCheckBox* chb_Medium;
  QLineEdit* de_KopieMedium;

 private:
  bool TakeFileForWriting();
  TKonkrF& writer_;
  bool changed_elsewhere_ = false;
};

// One own field of a fund's form.
struct TFundOwnField {
  const char* name;   // the control's objectName
  const char* label;
  const char* key;    // the record item
  const char* required = nullptr;  // the message when left empty; none: may stay empty
  std::vector<const char*> hints{};  // hint labels beside the field
  bool whole_number = false;  // trimmed at both ends and all its characters required
};

struct TFundParamFormDef {
  int fund;
  const char* token;    // of the names: F_<token>par, Pn_<token>, m_<token>edit ...
  const char* caption;  // before " - Aktualizace úvodních vět"
  std::vector<TFundOwnField> fields;
};

// The forms of the 19 funds, in the module's order.
[[nodiscard]] const std::vector<TFundParamFormDef>& FundParamFormDefs();
[[nodiscard]] const TFundParamFormDef* FundParamFormDef(int fund);

class TF_FundParamForm : public QDialog {
 public:
  // The writer must be the fund's (std::invalid_argument else). Without
  // may_edit "Editovat" stays disabled and the form only shows.
  TF_FundParamForm(QWidget* owner, TKonkrF& writer, bool may_edit);
  ~TF_FundParamForm() override;

  [[nodiscard]] TF_GenFU& Frame() { return *frame_; }

  bool SaveParams();
  bool ConfirmClose();
  void DisableFundEdits();
  void EnableFundEdits();
  void Editovat();
  void Ulozit();

  QAction* m_edit;
  QAction* m_save;
  QAction* m_quit;

 protected:
  void closeEvent(QCloseEvent* event) override;
  void reject() override;

 private:
  struct Bound {
    const TFundOwnField* def;
    QLineEdit* edit;
  };
  const TFundParamFormDef* def_;
  TF_GenFU* frame_ = nullptr;
  std::vector<Bound> fields_;
};

// The fund's form, modal, for the logged-in user (right 16 edits).
void ShowFundParamForm(QWidget* owner, TKonkrF& writer);

}  // namespace pel::payments::fundforms
