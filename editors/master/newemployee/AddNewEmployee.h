#pragma once
// Adding new employees to the period's master file: the company reserved,
// the master file's label and employees checked for consistency (with the
// repairs of a reused next ID and of a shared personnel record), the entry
// form run, and for every record it prepared the employee ID and positions
// handed out and all of the employee's records created - master and
// personnel record, and an empty wage-list, monthly-item, holiday and user
// data record at his positions - with a GDPR entry of his introduction.
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>
#include "editors/master/newemployee/RenewedEmployment.h"
#include "master/kmen/KmenRecord.h"
#include "master/pers/TPersStream.h"
#include "payrolldata/banks/PayeeTables.h"

namespace pel::master {
class TExtObjectListKmen;
class Type_Kmen_obj;
}
namespace pel::base {
class TParamSpust_obj;
}

namespace pel::editors::master {

// 0 nothing, 1 new employee, 2 concurrent employment, 3 repeated
// employment, 4 from the archive, 5 import.
enum NewEntryKind : std::uint8_t { kEntryNone = 0, kEntryNew = 1, kEntryConcurrent = 2, kEntryRepeated = 3,
                                   kEntryFromArchive = 4, kEntryImport = 5 };

// A person taken back from the archive as the archive keeps him: his
// archived master record (with its companion) and, when the archive holds
// them under his ID at his personnel position, his personnel record and
// his user-data record (as the file stores it).
struct TArchivedPerson {
  pel::master::KmenImage master;
  std::optional<pel::master::TPersMemRecord> personnel;
  std::optional<std::vector<std::uint8_t>> user_data;
};

// The archive's personnel and user-data files (WP_KMARC.DTA, WP_UDARC.DTA).
struct TEmployeeArchiveFiles {
  std::string personnel;
  std::string user_data;
  [[nodiscard]] static TEmployeeArchiveFiles OfPeriod(const pel::base::TParamSpust_obj& start);
};

// The archived employee with what the archive files keep of him; a file
// that is missing or does not reach his position, or a record of another
// employee, gives none. The files are only read.
[[nodiscard]] TArchivedPerson ReadArchivedPerson(const pel::master::Type_Kmen_obj& archived,
                                                 const TEmployeeArchiveFiles& files);

// An archive whose personnel file is missing gets an empty one with the
// personnel file's label, so that the archive's files stay in step. The
// file is created only as a new one: when it appeared since it was found
// missing, the message says so and the file is left as it is. False when
// no file was created.
bool CreatePersonnelArchiveFile(const std::string& path);
// The same, only when the file is missing; true when it exists afterwards.
bool EnsurePersonnelArchiveFile(const std::string& path);

// What the entry form hands back: its kind and the prepared records (a
// personnel record per master record; a missing one is an empty record).
struct TNewEmployeeEntry {
  std::uint8_t kind = kEntryNone;
  std::vector<pel::master::KmenImage> records;
  std::vector<pel::master::TPersMemRecord> personnel;
  // The employee the new records continue (the main employment of a
  // concurrent one); 0: none.
  std::int32_t source_id = 0;
  // Kind 4: the person from the archive, the source of the new record.
  std::optional<TArchivedPerson> archived;
  // Bank recipients the entry brings (an import's, for the accounts its
  // rows pay to), with the payer code they are to be linked to.
  std::vector<pel::payrolldata::Type_BankPrij_obj::Buffer> recipients;
};

// The files of the period that get a record per new employee.
struct TNewEmployeeFiles {
  std::string master;         // MZ_KMEN.DTA
  std::string personnel;      // WP_KMEN.DTA
  std::string wage_list;      // MZ_MZLMP.DTA, only when it exists
  std::string monthly_items;  // MZ_MESP.DTA
  std::string holiday;        // MZ_DOVOL.DTA
  std::string user_data;      // WP_UZD.DTA
  [[nodiscard]] static TNewEmployeeFiles OfPeriod(const pel::base::TParamSpust_obj& start);
};

// A master file of another period that describes the same employees (the
// payroll IN or OUT data of the month before a personnel IPE month, or the
// IPE data of the month after a payroll IN month): its label stays locked
// while the run lasts and gets every employee ID the run hands out.
struct TOtherPeriodMaster {
  std::string path;
  std::string state;  // "IN", "OUT" or "IPE", as the messages name it
};

// What a concurrent, repeated or from-the-archive employment takes over from
// the earlier one, in the order the user is asked.
enum TCopyChoice : std::uint8_t { kCopyBasicPersonnel = 0, kCopyFunctionPay = 1, kCopyCourses = 2,
                                  kCopyMedical = 3, kCopyUserData = 4 };
using TCopyFlags = std::array<bool, 5>;

struct TAddNewEmployeeArgs {
  // The list screen's employees; its file stream is the master file.
  pel::master::TExtObjectListKmen* masters = nullptr;
  TNewEmployeeFiles files;
  // The entry form; gets the ID of the list's current employee or -1.
  std::function<TNewEmployeeEntry(std::int32_t source_id)> run_form;
  // Completes a prepared record by its kind; unset: FillNewMasterRecord.
  std::function<void(pel::master::KmenImage&, std::uint8_t kind)> fill_record;
  // The company's legal weekly working time, as its parameters keep it.
  std::int16_t legal_weekly_hours = 0;
  // The company's facts of a renewed employment; a person from the archive
  // is not entered without them.
  std::optional<TRenewalCompany> renewal;
  // The company's exclusive action 'M'; unset: the caller holds it.
  std::function<bool()> begin_exclusive;
  std::function<void()> end_exclusive;
  // The other periods' master files: the first one (IN for a personnel
  // clerk, IPE otherwise), then OUT when the personnel clerk has it.
  std::vector<TOtherPeriodMaster> other_masters;
  // The bank-recipient table's edit lock; unset: nobody else edits it.
  std::function<bool()> begin_recipients;
  std::function<void()> end_recipients;
  // The recipient table held for editing between those two; gets the
  // entry's recipients once its employees are written.
  pel::payrolldata::TExtObjectListBankPrij* recipients = nullptr;
  // The copy choice for kinds 2 to 4 (the new employee with his ID and
  // positions, the earlier employment, the kind); unset: nothing copied.
  std::function<TCopyFlags(const pel::master::Type_Kmen_obj& fresh, const pel::master::Type_Kmen_obj& source,
                           std::uint8_t kind)>
      choose_copies;
  // Copies the chosen files kept per employee (photo with the basic
  // personnel data, pay history, courses, medical examinations) once the
  // new employee is written; each copy reports its own failure.
  std::function<void(const TCopyFlags&, const pel::master::Type_Kmen_obj& source,
                     const pel::master::Type_Kmen_obj& fresh)>
      copy_files;
  bool personnel_clerk_in_ipe = false;
  bool gdpr_log_kept = false;
  bool multi_user = false;
  // Entry 0: the personal number of the list's current row on entry, of the
  // last employee created on success.
  std::vector<std::int32_t>* selected_row_keys = nullptr;
  // Asked before each write of a new employee's records with what it writes
  // ("label", "MZ_MESP", "MZ_DOVOL", "WP_UZD", "MZ_MZLMP", "WP_KMEN",
  // "MZ_KMEN"); true makes that write fail as a full disk would. Unset: none.
  std::function<bool(std::string_view what)> write_fails;
};

// The initial master record of a new employee or an imported one: every
// new employee starts on the entry sheet (work status 30), his postings'
// cost centre and place of payment are his unit, the entering user is kept,
// and a new one gets the company's legal weekly hours, his surname as birth
// surname and Czech citizenship, residence and country of birth.
// A concurrent employment takes the person's data from his main employment
// (`source`; without it only the common part is done) and points at it.
// A person from the archive is his archived record (`source`) reset for a
// new employment (`renewal`; without both only the common part is done),
// with the personal number, unit, cost centre and entry date of the form.
void FillNewMasterRecord(std::uint8_t kind, pel::master::KmenImage& record, std::int16_t legal_weekly_hours,
                         const pel::master::KmenImage* source = nullptr, const TRenewalCompany* renewal = nullptr);

// True when the form was reached and returned a kind.
[[nodiscard]] bool AddNewEmployee(TAddNewEmployeeArgs& args);

}  // namespace pel::editors::master
