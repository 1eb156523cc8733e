#pragma once
// A labour office's request to document an employee's income for up to
// three months, and the reply: the request document (element
// `PoskytnutiPrijmuRequest`) is read as outside input, the employee found
// among the payroll's employees, each requested month's net income (A1)
// and wage-compensation income (AB) filled from the wage lists and
// corrected by the user, the work kept in "MZ_PPUp.DTA" of the payroll
// year, and the request itself with its `prijmy` filled and
// `bylZamestnancem` set exported as the reply. The form
// (forms/WPrijmyXmlForm2) shows this state and calls the operations.
//
// Element names are looked up without regard to letter case, as the
// offices' documents spell them either way.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/dates/S_DATE.h"
#include "core/protocol/ExtInfotext.h"

namespace pel::master {
class Type_Kmen_obj;
class TExtObjectListKmen;
}  // namespace pel::master
namespace pel::xml {
class TXMLDocument;
}

namespace pel::filings::statistics::incomerequest {

inline constexpr const char* kFormCaption =
    "Vytváření XML souboru z žádosti (výzvy) pro doložení příjmů zaměstnavatelem pro ÚP";
inline constexpr const char* kWorkFileName = "MZ_PPUp.DTA";
inline constexpr const char* kReplyFileName = "PPZC.XML";
inline constexpr const char* kCannotLoad = "Chyba, XML soubor nelze načíst.";
inline constexpr const char* kFileNotFound = "Chyba, XML soubor na zadané cestě nenalezen.";
inline constexpr const char* kNoMonth =
    "Chyba, v importním xml souboru není uveden žádný měsíc, takový mzdy nepodporují( editujte jej přes e-portál).";
inline constexpr const char* kTooManyMonths =
    "Chyba, v XML uvedeny více jak 3 měsíce, takový mzdy nepodporují( editujte jej přes e-portál).";
inline constexpr const char* kNotCzk =
    "Chyba, v XML měna není CZK , takový mzdy nepodporují( editujte jej přes e-portál).";
inline constexpr const char* kNoPayrollData = "Data z mezd jsou nedostupná";
inline constexpr const char* kNoEmployeeById = "0...ID není ve mzdách dle RČ k dispozici";
inline constexpr const char* kNoEmployeeYet = "0...ID není ve mzdách k dispozici";
inline constexpr const char* kNotEmployedInPeriod = "0...Zaměstnanec v požadovaném období není zaměstancem firmy";
inline constexpr const char* kSaveInternalError = "Interní chyba při ukládání dat.";
inline constexpr const char* kMonth13 =
    "Chyba, nelze zpracovat...pusťte si minulý měsíc nebo verzi programu pro další rok. ";
inline constexpr int kMaxMonths = 3;

// "yyyy-MM-dd"; the empty date for anything else (and for no text).
[[nodiscard]] core::TYPDATUM ParseRequestDate(const std::string& text);
[[nodiscard]] std::string RequestDateText(core::TYPDATUM date);

// One requested month as the form shows it.
struct TRequestMonth {
  int month = 0;  // 0 with year 0: not a valid month, hidden
  int year = 0;
  core::TYPDATUM from{}, to{};  // "Příjem od", "Příjem do"; empty when unset
  std::string a1, ab;           // whole crowns as digits; empty when unset
  std::string hint;             // "Data z mezd jsou nedostupná" or empty

  [[nodiscard]] bool Visible() const { return month != 0; }
  // The month, "/" and the year ("3/2026").
  [[nodiscard]] std::string Caption() const;
  [[nodiscard]] core::TYPDATUM FirstDay() const;
  [[nodiscard]] core::TYPDATUM LastDay() const;
};

// An employee the request may concern: not cancelled, in the master file,
// not a concurrent employment.
struct TCandidate {
  std::int32_t id = 0;
  std::string item;  // the drop-down's text
  std::string birth_number;
  core::TYPDATUM start{}, end{};  // no end: 1 January 2050
  master::Type_Kmen_obj* record = nullptr;
};

// The month's figures of the wage lists: the net wage, the reward
// item `M_OdmenaUcnu` and the wage compensation `M_NahrNPVZakVysi`.
struct TWageFigures {
  std::int64_t net = 0;
  std::int64_t reward = 0;
  std::int64_t compensation = 0;
};

struct TIncomeRequestBindings {
  // The employees of the payroll (the view's master list), not owned.
  master::TExtObjectListKmen* employees = nullptr;
  int processing_year = 2026;
  // The last month with payroll data: the processed month, plus one when
  // the period is in state OUT (a month before it has its wage lists).
  int last_month_with_data = 1;
  // Last year's wage lists were loaded and are not empty.
  bool last_year_loaded = false;
  // The work file (the payroll year's data folder and "MZ_PPUp.DTA").
  std::string work_file;
  // The figures of the employee's month (year flag 0 this year, 1 the
  // previous); by default his wage lists.
  std::function<TWageFigures(master::Type_Kmen_obj&, int month, int year_flag)> wage_figures;
  // Remembers the request file's path (the "MainTab.ini" key of the form).
  std::function<void(const std::string& path)> remember_path;
  // The save dialog of the export: proposes name and folder, gives back the
  // chosen ones; false on cancel. May throw (the dialog failed).
  std::function<bool(std::string& name, std::string& folder, const std::string& extension)> ask_output_file;
  std::function<std::string()> export_folder;
  // Hands the exported file to the e-submission client.
  std::function<bool(const std::string& path)> send_file;
};

class TIncomeRequest {
 public:
  explicit TIncomeRequest(TIncomeRequestBindings bindings);
  ~TIncomeRequest();

  // Reads a request (interactive: chosen by the user, with messages) or the
  // work file (silently). False when it cannot be used; the form is then in
  // the state without a request.
  bool Load(const std::string& path, bool interactive);
  [[nodiscard]] bool Loaded() const { return document_ != nullptr; }

  // The request's data.
  std::string uuid, case_number, birth_number, first_name, surname, ik_mpsv;
  core::TYPDATUM birth_date{};
  bool was_employee = false;  // the box "Byl v některém z požadovaných měsíců zaměstnancem"
  std::array<TRequestMonth, kMaxMonths> months{};
  core::TYPDATUM period_from{}, period_to{};  // the requested period

  // The employee drop-down and the chosen item.
  [[nodiscard]] const std::vector<std::string>& EmployeeItems() const { return items_; }
  int selected = 0;
  // Selects the item of an employee ID (the selection list's choice); false
  // when the drop-down has none.
  bool SelectEmployee(std::int32_t id);
  [[nodiscard]] bool AddEnabled() const { return add_enabled_; }
  [[nodiscard]] bool SaveEnabled() const { return save_enabled_; }
  [[nodiscard]] bool ExportEnabled() const { return Loaded(); }

  // "Doplnit údaje z vybraného zaměstnance" (add_other false) and
  // "Přidat údaje z dalšího vybraného prac. poměru  zaměstnance" (true).
  void FillFromSelected(bool add_other);
  // "Vynulovat údaje měsíců".
  void ClearMonthValues();
  // A value typed by the user: every character but a digit dropped.
  void SetValue(int month_index, bool ab, const std::string& text);
  void SetDates(int month_index, core::TYPDATUM from, core::TYPDATUM to);

  // "Uložit změny": the months into the document's `prijmy`, the document
  // into the work file. False (after the message) without a document or
  // when it cannot be written; the changes then stay unsaved.
  bool Save();
  // "Exportovat do XML": the reply into the chosen file, the protocol into
  // `protocol` (cleared first). True when the file was written.
  bool Export(core::TExtInfotext& protocol);
  // The send panel's button: the exported file to the e-submission client.
  bool SendExported();
  [[nodiscard]] bool SendOffered() const { return !exported_path_.empty(); }
  [[nodiscard]] const std::string& ExportedPath() const { return exported_path_; }

  [[nodiscard]] const std::vector<TCandidate>& Candidates() const { return candidates_; }

 private:
  void Reset();
  void FillEmployeeItems();
  [[nodiscard]] const TCandidate* Find(std::int32_t id) const;
  // Empties the first `prijmy` and appends the months; false when there is
  // none. check: the export's checks (false after an error line).
  bool WriteMonths(xml::TXMLDocument& document, core::TExtInfotext* protocol, bool& wrote_month);
  [[nodiscard]] bool DataAvailable(int month, int year) const;

  TIncomeRequestBindings bindings_;
  std::unique_ptr<xml::TXMLDocument> document_;
  std::string request_path_;
  std::vector<TCandidate> candidates_;
  std::vector<std::string> items_{kNoEmployeeYet};
  bool add_enabled_ = false;
  bool save_enabled_ = false;
  std::string exported_path_;
};

// The employees the request may concern, from the master list in its order.
[[nodiscard]] std::vector<TCandidate> IncomeRequestCandidates(master::TExtObjectListKmen& employees);

}  // namespace pel::filings::statistics::incomerequest
