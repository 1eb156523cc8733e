#pragma once
// The new-employee entry form `TF_ZavZam` ("Zavést zaměstnance"): the user
// chooses how the person comes in (a new employee, a concurrent or a
// repeated employment), types the unit, personal number, names, birth
// number and start date, and the form prepares one master record for
// `AddNewEmployee`, which writes it. The form itself never writes a file.
#include <QDialog>
#include <array>
#include <memory>
#include <optional>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "editors/master/newemployee/AddNewEmployee.h"
#include "editors/master/newemployee/ImportNewEmployees.h"
#include "exchange/forms/Fr_GRDbf.h"
#include "master/kmen/KmenRecord.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace pel::master {
class TExtObjectListKmen;
class Type_Kmen_obj;
}  // namespace pel::master

namespace pel::editors::master {

struct TNewEmployeeFormInput {
  // The current employees; never changed by the form.
  pel::master::TExtObjectListKmen* masters = nullptr;
  // The archived employees a person may be taken back from (none or empty:
  // "Z archívu" is not offered) and the archive's personnel and user-data
  // files; only read, except that a missing personnel file of an archive
  // is created empty.
  pel::master::TExtObjectListKmen* archive = nullptr;
  TEmployeeArchiveFiles archive_files;
  // The employee on whom the list stood, -1 for none.
  std::int32_t current_id = -1;
  // The units (number, name) and the functions (number, text) offered.
  std::vector<std::pair<std::int32_t, std::string>> units;
  std::vector<std::pair<std::int32_t, std::string>> functions;
  // Company values every prepared record takes: the holiday category (new
  // and repeated employments) and the place-of-work code.
  std::uint8_t holiday_category = 0;
  std::int32_t place_of_work_code = 0;
  // The company's import of new employees; without it the import is not
  // offered.
  std::optional<TImportContext> import;
};

class TF_ZavZam : public QDialog {
  Q_OBJECT

 public:
  TF_ZavZam(const TNewEmployeeFormInput& input, QWidget* parent = nullptr);

  // 0 nothing, 1 new employee, 2 concurrent, 3 repeated employment, 4 from
  // the archive, 5 import.
  [[nodiscard]] std::uint8_t NewEntryKind() const { return kind_; }
  // The prepared record (valid when the kind is not 0) and the employee it
  // continues (0: none).
  [[nodiscard]] const pel::master::KmenImage& HandOver() const { return hand_over_; }
  [[nodiscard]] std::int32_t SourceId() const { return source_id_; }
  // Kind 4: the confirmed person from the archive with his archived records.
  [[nodiscard]] const std::optional<TArchivedPerson>& Archived() const { return archived_; }

  // The three counts of people matching what was typed: possible main
  // employments, ended employments, archive.
  [[nodiscard]] std::array<int, 3> Counts() const { return counts_; }

  // Checks what was typed and fills the hand-over record: 0 when it is
  // good, else the code of the control to go back to (1 personal number,
  // 2 surname, 3 first name, 4 start date, 5/6 birth-number parts).
  int ValidateAndBuildRecord();

  QRadioButton *rb_NovyZam, *rb_NovySoubeh, *rb_NovyOpakovany, *rb_NovyZArchivu, *rb_ImportZam;
  QLineEdit *se_Prijmeni, *se_Krestni, *se_RodneCis1, *se_RodneCis2, *ne_OsCis, *de_Nastup;
  QComboBox *cb_OsCisHpOppIDarc, *cb_Utvar, *cb_Funkce;
  // The import file frame (nullptr when the import is not offered): the
  // kind of file, its code page, folder and separators and the folder's
  // files, enabled when the import is chosen.
  pel::exchange::TFr_ReadDbf* fr_ReadDbf = nullptr;
  // The import (nullptr when not offered); after an accepted import it
  // holds the rows to hand over.
  [[nodiscard]] TNewEmployeeImport* Import() const { return import_.get(); }
  QLabel *L_OsCisHpOppIDarc, *L_SoubehPocetVyskytu, *L_OppPocetVyskytu, *L_ArcPocetVyskytu;
  QGroupBox* gb_VyhledanoZavest;
  QPushButton *b_SoubehUkazat, *b_OppUkazat, *b_ArcUkazat, *b_Storno, *b_OK;
  QPushButton *b_Utvar = nullptr, *b_Funkce = nullptr;
  // Beside the candidates' combo: the employee selection over the whole set.
  QPushButton* b_OsCisHpOppIDarc = nullptr;

 protected:
  void done(int result) override;

 private:
  void Choose(std::uint8_t kind);
  void CandidateChosen();
  void UpdateCounts();
  // Whether an employee matches what is typed (birth number, else names).
  [[nodiscard]] bool Matches(const pel::master::Type_Kmen_obj& e) const;
  // The employee selection over the matching people of a set; the chosen
  // one's employment is taken as if its choice had been clicked.
  void ShowAndChoose(std::uint8_t kind);
  // The employee selection over every candidate of the current choice; the
  // one picked is selected in the combo.
  void PickCandidate();
  // The code-list table of units or functions opened for choosing; the
  // chosen number is selected, and with nothing selected the first entry.
  void PickIntoCombo(QComboBox* list, int code_list);
  static constexpr int kUnitCodeList = 20;
  static constexpr int kFunctionCodeList = 57;
  void FocusOnCode(int code);
  [[nodiscard]] pel::master::Type_Kmen_obj* CandidateByNumber(std::int32_t number, bool ended) const;
  // The chosen candidate of the current kind: by personal number among the
  // main or ended employments, by employee ID in the archive.
  [[nodiscard]] pel::master::Type_Kmen_obj* ChosenCandidate() const;
  [[nodiscard]] const std::vector<pel::master::Type_Kmen_obj*>& CandidatesOf(std::uint8_t kind) const;

  const TNewEmployeeFormInput& input_;
  std::uint8_t kind_ = kEntryNew;
  bool close_is_cancel_ = true;
  std::int32_t source_id_ = 0;
  pel::master::KmenImage hand_over_;
  // Typed names and birth numbers kept while the user switches the choices.
  std::string typed_[4];
  std::vector<pel::master::Type_Kmen_obj*> main_candidates_, ended_candidates_, archive_candidates_;
  // The archive record chosen, -1 while none is; it survives switches.
  std::int32_t archive_chosen_id_ = -1;
  std::optional<TArchivedPerson> archived_;
  std::array<int, 3> counts_{};
  std::unique_ptr<TNewEmployeeImport> import_;
};

// Runs the form over the company's units and functions: no unit → the
// message and kind 0; else the kind and, for kinds 1 to 4, one record (with
// the archived person for kind 4).
[[nodiscard]] TNewEmployeeEntry RunNewEmployeeForm(const TNewEmployeeFormInput& input);

// The company's import of new employees as the list's "Nový zaměstnanec"
// offers it: the variant by the switch P124 and the company's ID among the
// installation's client lists, the exchange settings of that variant with
// the company's root and payroll folders (trailing separator), the personal
// numbers taken by the list's employees and the units offered.
[[nodiscard]] TImportContext CompanyImportContext(char p124, const std::string& company_id,
                                                  const TImportClientLists& clients, const std::string& company_root,
                                                  const std::string& payroll_folder,
                                                  pel::master::TExtObjectListKmen& masters,
                                                  const std::vector<std::pair<std::int32_t, std::string>>& units);

// The employee list's "Nový zaměstnanec": `AddNewEmployee` over the list
// with the period's files, the company's values, its exclusive action and
// this form. `keys` entry 0: the current row's personal number on entry,
// the new employee's on success.
[[nodiscard]] bool AddNewEmployeeFromList(pel::master::TExtObjectListKmen& list, std::vector<std::int32_t>& keys);

// The copy choice and the copier of per-employee files for a new
// employment of a known person; installed by the program, which knows the
// dialog. Unset: nothing is carried over.
void SetNewEmploymentCopies(decltype(TAddNewEmployeeArgs::choose_copies) choose,
                            decltype(TAddNewEmployeeArgs::copy_files) copy);

}  // namespace pel::editors::master
