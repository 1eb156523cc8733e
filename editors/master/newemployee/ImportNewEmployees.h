#pragma once
// Import of new employees from an exchange file (DBF or separated text) of
// the company's import folder: every row checked against the code lists and
// the value ranges, the file judged as a whole (one error row fails it),
// moved to "Uspech/" or "Neuspech/" with its RTF protocol beside it, and the
// rows of a clean file handed to AddNewEmployee as master and personnel
// records. The variant of the client company decides which columns the file
// must have.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "editors/master/newemployee/AddNewEmployee.h"
#include "payrolldata/dbf/ImportFiles.h"
#include "payrolldata/dbf/Type_Db_obj.h"
#include "payrolldata/banks/PayeeTables.h"

namespace pel::payrolldata {
class TExtObjectListOdvodZdrPoj;
class TExtObjectListExtCis;
class TExtObjectListBankyC;
}  // namespace pel::payrolldata
namespace pel::records {
class TExtObjectListSkupZam;
class TObjectListKZam;
}  // namespace pel::records

namespace pel::editors::master {

inline constexpr int kImportColumnCount = 150;
inline constexpr const char* kImportFilePrefix = "MZ_ZAVL";

// Column numbers read by the rules.
enum TImportColumnNo : int {
  kColUtvar = 0, kColOsCis = 1, kColJmeno = 2, kColPrijmeni = 3, kColPohlavi = 4, kColCizinec = 5,
  kColRezident = 6, kColNarozen = 7, kColRodneCis = 8, kColAdrUlice = 9, kColAdrCisPop = 10,
  kColAdrCisOri = 11, kColAdrObec = 12, kColAdrPsc = 13, kColAdrStat = 14, kColRodneJmeno = 15,
  kColTitulyPred = 16, kColTitulyZa = 17, kColMistoNar = 18, kColStObcan = 19, kColNastup = 20,
  kColVystup = 21, kColDuvVystup = 22, kColPojistovna = 23, kColPlatStupen = 24, kColPlatTrida = 25,
  kColStuPlatar = 26, kColMzdSoust = 27, kColMzdZaklad = 28, kColRodStav = 34,
  kColOsobOHod = 29, kColUplatSlevy = 30, kColUcastNaSP = 31, kColSrazetZP = 32, kColDuchodce = 33,
  kColStudujici = 35, kColSlevaInval = 36, kColKatZPrac = 45, kColDruhCinn = 46, kColSpecCinn = 47,
  kColSkutUvaz = 48, kColZakonUvaz = 49, kColFunkce = 50, kColKZam = 51, kColKatZUct = 52, kColVykonZUct = 53,
  kColVzdelani = 54, kColLau1 = 55, kColIcse = 56, kColSkupinaZam = 57, kColKatProDov = 58, kColRocNarDov = 59,
  kColDovZus2020 = 60, kColDovUprHod = 61, kColDovDodHod = 62, kColDovPrevHod = 63, kColDovCerpHod = 64,
  kColDovHodPrac = 65, kColDovHNeodpr = 66, kColPrumZp = 67, kColDnyCtvrLet = 68, kColHodCtvrLet = 69,
  kColHrMzCtvrtl = 70, kColFondPdQ = 71, kColHrMzdaQ = 72,
  // The children's columns, child n at the stem + n - 1.
  kColChildRodC = 76, kColChildJmen = 82, kColChildPrij = 88, kColChildOdOb = 94, kColChildDoOb = 100,
  kColChildZtp = 106, kColChildDZam = 112, kColDavNPObdOd = 118, kColNPKalDny = 119, kColNPVymZak = 131,
  kColEmail = 143, kColOborVzdel = 144, kColZkrZam = 145, kColPriplDruh = 146, kColPriplTSaz = 147,
  kColPriplSazba = 148, kColDcerp2020 = 149
};

// One column the import knows: its name in the file, its DBF type, length
// and decimals, and the program type its text is converted into.
struct TImportColumn {
  std::string name;
  char dbf_type = 'C';
  std::uint8_t length = 0;
  std::uint8_t decimals = 0;
  char kind = 'S';
};
[[nodiscard]] const std::array<TImportColumn, kImportColumnCount>& ImportColumns();
// Whether variant `variant` requires column `column` (unknown variants read
// as the default one).
[[nodiscard]] bool IsImportColumnRequired(int column, std::uint8_t variant);

// The installation's client companies whose files follow their own variant.
struct TImportClientLists {
  std::vector<std::int32_t> a, b, c, d;
};
[[nodiscard]] std::uint8_t ImportVariant(char p124, std::int32_t company_id, const TImportClientLists& lists);
// Lists A-D of the installation's client lists ("ClientLists" of DISTRIB.INI).
[[nodiscard]] TImportClientLists InstallationImportClientLists();
// The list mode of the import frame for the variant: the variants 2 and 6
// read their own import folders (mode 2 the stamped files of an outside
// system), every other one the files beginning with "MZ_ZAVL".
[[nodiscard]] int ImportListMode(std::uint8_t variant);
// The exchange settings a fresh form starts with for the variant; the
// folders are given with their trailing separator.
[[nodiscard]] payrolldata::Type_ParamDb_obj DefaultImportSettings(std::uint8_t variant, const std::string& company_root,
                                                                  const std::string& payroll_folder);

// What the rows are checked against.
struct TImportContext {
  std::uint8_t variant = 0;
  payrolldata::Type_ParamDb_obj settings;
  // The JMENOIDX of the company's employee with this personal number.
  std::function<std::optional<std::string>(std::int32_t)> employee_with_number;
  // The JMENOIDX of an active employment (work status 7 or less) with this
  // birth number; unset: no employment has one.
  std::function<std::optional<std::string>(const std::string& part1, const std::string& part2)>
      employee_with_birth_number;
  // Whether the unit is in the code list of units; unset: every unit is.
  std::function<bool(std::int32_t)> unit_exists;
  // The code of the company's first bank order; none: the company has no
  // bank order and its rows' accounts bring no recipient.
  std::optional<std::uint8_t> first_payer_code;
  // Whether the recipient table already has a recipient of this code.
  std::function<bool(std::int32_t)> recipient_code_used;
  // Whether a bank of this output code is installed; unset: every one is.
  std::function<bool(std::uint8_t)> bank_installed;
  // Whether the health-insurer levy table has a filled row for this
  // insurer; unset: every insurer has one.
  std::function<bool(std::uint8_t)> insurer_has_levy_row;
  // Whether the employee group exists; unset: every group does.
  std::function<bool(std::int32_t)> employee_group_exists;
  // Whether the function is in the code list of functions; unset: every
  // one is. Variant 6 adds a missing one through add_function, which
  // answers whether the list took it; save_added_functions runs after the
  // rows of a file that added any, whether the file passed or not.
  std::function<bool(std::int32_t)> function_exists;
  std::function<bool(std::int32_t)> add_function;
  std::function<void()> save_added_functions;
  // Whether the CZ-ISCO code is in the statistical office's list; unset:
  // every one is. With kzam_required (P322) a zero code is warned of.
  std::function<bool(std::int32_t)> kzam_exists;
  bool kzam_required = false;
  // Company parameters: the holiday category of the variants that do not
  // read it (P084), the entitlement of category 2 in days (P321).
  std::uint8_t holiday_category = 0;
  std::int32_t holiday_days_category2 = 0;
  // Whether the education field names a valid combination of year, school,
  // town and field; unset: the education-field picker's decode over the
  // shared database of fields says.
  std::function<bool(const std::string&)> education_field_exists;
  // The place-of-work code of the company (P619).
  std::int32_t place_of_work_code = 0;
  // The company's processed period.
  std::uint8_t processed_month = 0;
  std::uint16_t processed_year = 0;
  // Run by each import attempt before its file is read: readies the lists
  // the rows are looked up in and installs their lookups (LookUpInLists),
  // so that entering employees by hand reads none of them.
  std::function<void(TImportContext&)> make_lists_ready;
};

// The company's lists the rows are looked up in. A list given answers its
// lookup (a list left empty by a failed read knows nothing); a list not
// given leaves the context's lookup as it was.
struct TImportLists {
  const pel::payrolldata::TExtObjectListOdvodZdrPoj* levies = nullptr;
  const pel::records::TExtObjectListSkupZam* groups = nullptr;
  const pel::records::TObjectListKZam* occupations = nullptr;
  // Variant 6 adds the functions it misses, opening the list for writing
  // before the first addition.
  pel::payrolldata::TExtObjectListExtCis* functions = nullptr;
};
void LookUpInLists(TImportContext& ctx, const TImportLists& lists);

// The company's lists of an import, read from the company's files when the
// first import attempt makes them ready and kept for the later ones: the
// insurers' levy table (its rows linked to the payees and banks given), the
// employee groups and the CZ-ISCO list. A list that cannot be read stays
// empty, after its own message. The functions are the caller's loaded list,
// or none when it could not be read (it is never written then).
class TCompanyImportLists {
 public:
  TCompanyImportLists(pel::payrolldata::TExtObjectListBankPrij* payees, pel::payrolldata::TExtObjectListBankyC* banks,
                      pel::payrolldata::TExtObjectListExtCis* functions);
  ~TCompanyImportLists();
  TCompanyImportLists(const TCompanyImportLists&) = delete;
  TCompanyImportLists& operator=(const TCompanyImportLists&) = delete;
  // Reads the lists the first time and installs their lookups.
  void MakeReady(TImportContext& ctx);

 private:
  struct Lists;
  std::unique_ptr<Lists> lists_;
  pel::payrolldata::TExtObjectListBankPrij* payees_;
  pel::payrolldata::TExtObjectListBankyC* banks_;
  pel::payrolldata::TExtObjectListExtCis* functions_;
};

// One import attempt per call, as the form's "OK" runs it.
class TNewEmployeeImport {
 public:
  explicit TNewEmployeeImport(TImportContext context) : ctx_(std::move(context)) {}

  // The settings the attempts read: the form's frame stores the user's
  // choice into them before each attempt.
  [[nodiscard]] payrolldata::Type_ParamDb_obj& Settings() { return ctx_.settings; }
  [[nodiscard]] std::uint8_t Variant() const { return ctx_.variant; }

  // The candidate files of the folder, sorted.
  [[nodiscard]] std::vector<std::string> CandidateFiles() const;
  // Imports the chosen file (a plain file name of the folder) and moves it
  // to its outcome folder. True: the file was clean and its rows are in the
  // hand-over lists.
  bool RunImport(const std::string& file_name);

  // The hand-over lists: master and personnel records, one of each per
  // accepted row, in file order.
  [[nodiscard]] const std::vector<pel::master::KmenImage>& Masters() const { return masters_; }
  [[nodiscard]] const std::vector<pel::master::TPersMemRecord>& Personnel() const { return personnel_; }
  // The recipients of the rows whose bank account could be completed.
  [[nodiscard]] const std::vector<pel::payrolldata::Type_BankPrij_obj::Buffer>& Recipients() const {
    return recipients_;
  }
  // Moves the hand-over into an entry of kind 5 for AddNewEmployee.
  void HandOverTo(TNewEmployeeEntry& entry);

  // The protocol lines of the last attempt, each "kind text" on a line.
  [[nodiscard]] const std::string& LastProtocol() const { return protocol_; }

 private:
  bool ImportFile(const std::string& base_name);
  bool ImportRows(payrolldata::Type_Db_obj& db);
  [[nodiscard]] std::string FormatText() const;

  TImportContext ctx_;
  // The extension of the file at hand, as the folder lists it.
  std::string extension_;
  std::array<std::int32_t, kImportColumnCount> field_of_column_{};
  std::vector<pel::master::KmenImage> masters_;
  std::vector<pel::master::TPersMemRecord> personnel_;
  // The rows of the file at hand, handed over only when the file passes.
  std::vector<pel::master::KmenImage> pending_masters_;
  std::vector<pel::master::TPersMemRecord> pending_personnel_;
  std::vector<pel::payrolldata::Type_BankPrij_obj::Buffer> recipients_;
  std::vector<pel::payrolldata::Type_BankPrij_obj::Buffer> pending_recipients_;
  // The recipients are built apart from any payer list; the payer is named
  // by its code and linked when the table takes them.
  pel::payrolldata::TExtObjectListBankPrik no_payers_;
  std::string protocol_;
};

}  // namespace pel::editors::master
