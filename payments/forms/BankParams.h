#pragma once
// The parameter forms of the bank formats ("<abbreviation> - Aktualizace
// úvodních vět"): one form per bank type 3..31, each the general settings
// frame of the module (backup targets, names in reports and files) and the
// fields of its own format, with the commands "Editovat", "Uložit" and
// "Konec". The forms open for viewing; "Editovat" unlocks them when the
// parameter file can be written (another user editing it keeps them read-
// only); the first change reopens the file for writing; "Uložit" runs the
// checks and stores; closing with changes asks "Chcete uložit provedené
// změny?".

#include <QCheckBox>
#include <QDialog>
#include <QFrame>
#include <QLineEdit>
#include <QComboBox>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class QAction;
class QLabel;
class QVBoxLayout;

namespace pel::payrolldata {
class TExtObjectListBankyC;
}

namespace pel::payments::bank {
class TKonkrB;
}

namespace pel::payments::forms {

// The general settings frame every bank-format form holds. It owns the
// bank-format object of its bank type.
class TF_GenBU : public QFrame {
 public:
  // table_dir: the bank table folder (the period's unless given).
  TF_GenBU(QWidget* owner, int bank_type, const std::string& table_dir = {});
  ~TF_GenBU() override;

  [[nodiscard]] bank::TKonkrB& Params() { return *params_; }
  [[nodiscard]] bool Modified() const { return modified_; }
  void SetModified(bool on) { modified_ = on; }

  void LockEdits();
  void UnlockEdits();
  // The frame's checks, each with its own message; stops at the first that fails.
  [[nodiscard]] bool CheckAll();
  [[nodiscard]] bool CheckNames();
  [[nodiscard]] bool CheckBackupPath(bool full);
  [[nodiscard]] bool CheckMediumPath();
  // Stores the frame's items and writes the parameter file; false after
  // "Při ukládání došlo k chybě" (or after the message that the file cannot
  // be opened for writing now).
  [[nodiscard]] bool SaveSettings();
  [[nodiscard]] bool NamesInImportFile() const;
  // Whether the file can be written now: reopened for writing and back for
  // reading, the values shown again from the file (show_own: the owning
  // form's fields); false when another user holds it.
  [[nodiscard]] bool ProbeWritable(const std::function<void()>& show_own = {});

  // A change of any control, also those of the owning form.
  void GlobalChange();
  // Takes the file for writing unless this form holds it already; false
  // after the message: another user holds it now (the change stays for a
  // later save), or saved it since the form read it (saving stays refused,
  // so that their change is not overwritten).
  bool EnsureWritable();
  [[nodiscard]] bool ChangedElsewhere() const { return changed_elsewhere_; }

  std::function<void()> on_change;  // after every change
  std::function<void()> on_names;   // first, for the three name/orderer options

  QComboBox* yn_SpolKSnevyp;
  QComboBox* yn_OsToVs;
  QComboBox* yn_Disketa;
  QLineEdit* de_DiskCesta;
  QComboBox* yn_NoFondZpracPrisp;
  QComboBox* yn_JmenaDoSes;
  QComboBox* yn_JmenaDoImpSoub;
  QComboBox* yn_PrikazceNovyList;
  QCheckBox* chb_Medium;
  QLineEdit* de_KopieMedium;
  QCheckBox* Chb_seiwin5;

 private:
  void ShowValues();
  std::unique_ptr<bank::TKonkrB> params_;
  bool modified_ = true;
  bool loading_ = true;
  bool changed_elsewhere_ = false;
};

// What one own field of a format is.
enum class TParamFieldKind { Text, Digits, Number, Choice, YesNo, Check };

struct TParamFieldDef {
  const char* key;
  const char* name;     // the control's objectName
  const char* caption;  // the label
  TParamFieldKind kind;
  int size;             // characters of a text, maximum of a number
  std::vector<const char*> choices{};
  const char* heading = nullptr;  // a heading shown above the field
  const char* note = nullptr;     // a note shown beside the field, hidden with it
};

struct TParamFormDef {
  int bank_type;
  const char* caption;  // the first word of the form's caption
  const char* prefix;   // of the menu items (m_<prefix>edit ...)
  std::vector<TParamFieldDef> fields;
};

// The definitions of the 29 forms, by bank type 3..31.
[[nodiscard]] const std::vector<TParamFormDef>& BankParamFormDefs();
[[nodiscard]] const TParamFormDef* BankParamFormDef(int bank_type);

class TF_BankParamForm : public QDialog {
 public:
  // banks: the bank code list (NCS offers its banks as "Výstup do banky").
  TF_BankParamForm(QWidget* owner, int bank_type, payrolldata::TExtObjectListBankyC* banks = nullptr,
                   const std::string& table_dir = {});
  ~TF_BankParamForm() override;

  [[nodiscard]] TF_GenBU& Frame() { return *frame_; }
  [[nodiscard]] int BankType() const { return def_->bank_type; }
  // The own field of the key (nullptr when the form has none).
  [[nodiscard]] QWidget* Field(const std::string& key) const;

  // Checks, stores and writes; false when a check failed or the write did.
  bool UlozData();
  bool Kontroly();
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
    const TParamFieldDef* def;
    QWidget* widget;
    QLabel* label;
  };
  // What a field does by its key beyond its kind (the table is in the .cpp).
  struct TFieldRole;
  [[nodiscard]] static const TFieldRole& RoleOf(std::string_view key);
  void BuildField(const TParamFieldDef& f, QVBoxLayout* panel, payrolldata::TExtObjectListBankyC* banks);
  void ShowRecord();
  void StoreRecord();
  void LockEdits(bool lock);
  void ShowOutputTypeFields();
  void SetShown(const char* key, bool shown);
  [[nodiscard]] int OutputTypeNumber() const;
  [[nodiscard]] std::string FieldText(const char* key) const;
  void SetFieldText(const char* key, const std::string& text);
  // The interval and file-name checks of the ABO members.
  bool FixIntervalAfterBeginning();
  bool FixIntervalAfterEnd();
  bool CheckFirstFileNumber();
  bool CheckFileName(const char* key);
  bool RequireFilled(const std::vector<const char*>& keys, const char* message);
  void SetVariableSymbolMode();
  void Changed();

  const TParamFormDef* def_;
  TF_GenBU* frame_;
  std::vector<Bound> fields_;
  QCheckBox* chb_VSobdCisloPodnNCS = nullptr;
  bool loading_ = true;
  bool closing_ = false;
};

// Shows the form of the bank type modally ("Nastavení [banka]").
void ShowBankParamForm(QWidget* owner, int bank_type, payrolldata::TExtObjectListBankyC* banks);

}  // namespace pel::payments::forms
