#pragma once
// The monthly statement of the social-insurance premium (PVPOJ): its
// 739-byte record, the one-record files of the period ("MZ_PPNSP.DTA" as
// computed, "MZ_PPESP.DTA" once the user saved a correction), the premium
// computation over the month's payroll figures and the creation and reading
// that the dialog, the form and the monthly employer report share.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/dates/S_DATE.h"
#include "platform/bytes/record.h"
#include "records/layouts/pvpsp.h"

namespace pel::filings::pvpoj {

inline constexpr std::size_t kPvpojRecordSize = pvpsp::kSize;
inline constexpr std::size_t kPvpojFileRecordLength = 2000;
inline constexpr const char* kPvpojNewFileName = "MZ_PPNSP.DTA";
inline constexpr const char* kPvpojEditedFileName = "MZ_PPESP.DTA";

// Messages (caption / text) of the statement's creation and reading.
inline constexpr const char* kErrorCaption = "Chyba";
inline constexpr const char* kNoRecipientCaption = "Chybí účet na SP";
inline constexpr const char* kNoRecipientText =
    "Chyba - v tabulce 2.6.2. není vyplněn kód příjemce pro sociální pojištění";
inline constexpr const char* kComputeFailedText = "Nepodařilo se napočítat údaje pro PVPOJ";
inline constexpr const char* kFileFailedText = "Nelze pracovat se souborem PVPOJ nebo jiná chyba\rKontaktujte naši firmu";
inline constexpr const char* kOpenFailedText = "Nelze otevřít soubor PVPOJ\r";
inline constexpr const char* kWarningCaption = "Varování";

enum class PvpojFieldType : std::uint8_t { U8, U16, I32, Text, Date, Char };

struct PvpojField {
  const char* name;
  int item;  // code in the statement's data-field definitions; 0 for none
  std::size_t offset;
  PvpojFieldType type;
  std::size_t capacity;  // characters of a text
};

// Every named field of the record, in stored order.
[[nodiscard]] std::span<const PvpojField> PvpojFields();
[[nodiscard]] const PvpojField* PvpojFieldByItem(int item);

class TPvpSPRec : public platform::ByteRecord<kPvpojRecordSize> {
 public:
  // Offsets of the fields the program itself reads and writes.
  static constexpr std::size_t kRok = pvpsp::ROK.kOffset;
  static constexpr std::size_t kMesic = pvpsp::MESIC.kOffset;
  static constexpr std::size_t kKodOSSZ = pvpsp::KOD_OSSZ.kOffset;
  static constexpr std::size_t kNazevOSSZ = pvpsp::NAZEV_OSSZ.kOffset;
  static constexpr std::size_t kCorrIDstorna = pvpsp::CORR_ID_STORNA.kOffset;
  static constexpr std::size_t kPoznamka = pvpsp::POZNAMKA.kOffset;
  static constexpr std::size_t kIC = pvpsp::IC.kOffset;
  static constexpr std::size_t kNazev = pvpsp::NAZEV.kOffset;
  static constexpr std::size_t kUlice = pvpsp::ULICE.kOffset;
  static constexpr std::size_t kCisloDomu = pvpsp::CISLO_DOMU.kOffset;
  static constexpr std::size_t kPSC = pvpsp::PSC.kOffset;
  static constexpr std::size_t kObec = pvpsp::OBEC.kOffset;
  static constexpr std::size_t kStat = pvpsp::STAT.kOffset;
  static constexpr std::size_t kVs = pvpsp::VS.kOffset;
  static constexpr std::size_t kBezniZaklad = pvpsp::BEZNI_ZAKLAD.kOffset;
  static constexpr std::size_t kBezniPojistne = pvpsp::BEZNI_POJISTNE.kOffset;
  static constexpr std::size_t kZachranariZaklad = pvpsp::ZACHRANARI_ZAKLAD.kOffset;
  static constexpr std::size_t kZachranariPojistne = pvpsp::ZACHRANARI_POJISTNE.kOffset;
  static constexpr std::size_t kZamestnavatelCelkem = pvpsp::ZAMESTNAVATEL_CELKEM.kOffset;
  static constexpr std::size_t kPojistneZamestnance = pvpsp::POJISTNE_ZAMESTNANCE.kOffset;
  static constexpr std::size_t kPojistneCelkem = pvpsp::POJISTNE_CELKEM.kOffset;
  static constexpr std::size_t kSlevaZamestnavateleZaklad = pvpsp::SLEVA_ZAMESTNAVATELE_ZAKLAD.kOffset;
  static constexpr std::size_t kSlevaZamestnavatelePocet = pvpsp::SLEVA_ZAMESTNAVATELE_POCET.kOffset;
  static constexpr std::size_t kOvocnariPocet = pvpsp::OVOCNARI_POCET.kOffset;
  static constexpr std::size_t kSlevaZamestnavatele = pvpsp::SLEVA_ZAMESTNAVATELE.kOffset;
  static constexpr std::size_t kPojistneUhrada = pvpsp::POJISTNE_UHRADA.kOffset;
  static constexpr std::size_t kOvocnariZaklad = pvpsp::OVOCNARI_ZAKLAD.kOffset;
  static constexpr std::size_t kOvocnariSlevy = pvpsp::OVOCNARI_SLEVY.kOffset;
  static constexpr std::size_t kBankaCisloUctu = pvpsp::BANKA_CISLO_UCTU.kOffset;
  static constexpr std::size_t kPrijmeni = pvpsp::PRIJMENI.kOffset;
  static constexpr std::size_t kJmeno = pvpsp::JMENO.kOffset;
  static constexpr std::size_t kTelefon = pvpsp::TELEFON.kOffset;
  static constexpr std::size_t kDatumVyplneni = pvpsp::DATUM_VYPLNENI.kOffset;
  static constexpr std::size_t kTypPodani = pvpsp::TYP_PODANI.kOffset;
  static constexpr std::size_t kEmail = pvpsp::EMAIL.kOffset;
  static constexpr std::size_t kRizikZaklad = pvpsp::RIZIK_ZAKLAD.kOffset;
  static constexpr std::size_t kRizikPojistne = pvpsp::RIZIK_POJISTNE.kOffset;
  static constexpr std::size_t kZamestnanciPocet = pvpsp::ZAMESTNANCI_POCET.kOffset;
  static constexpr std::size_t kZamestnanciZaklad = pvpsp::ZAMESTNANCI_ZAKLAD.kOffset;
  static constexpr std::size_t kZamestnanciSlevy = pvpsp::ZAMESTNANCI_SLEVY.kOffset;

  // A text field as UTF-8 (stored in Windows-1250), by its offset.
  [[nodiscard]] std::string Text(std::size_t offset) const;
  void SetText(std::size_t offset, std::string_view utf8);
  [[nodiscard]] core::TYPDATUM Date(std::size_t offset) const;
  void SetDate(std::size_t offset, core::TYPDATUM date);

  // An item by its code as the form shows it: numbers as decimal text, a
  // date as "dd.MM.yyyy" (empty for the empty date), a text as is. False
  // for an unknown code.
  [[nodiscard]] bool GetItemText(int item, std::string& text) const;
  // Stores a typed value; false (the record unchanged) for an unknown code
  // or a number that is not one or does not fit its field.
  bool SetItemText(int item, std::string_view text);

  // Trailing blanks off every text field, as the file keeps them.
  void TrimTexts();
};

// The 2000 stored bytes of a statement file: the record, then zeros, the
// texts without trailing blanks.
[[nodiscard]] std::vector<std::uint8_t> EncodeStatementFile(const TPvpSPRec& record);
// The record of stored bytes; false when the bytes are fewer than a whole
// file record.
[[nodiscard]] bool DecodeStatementFile(std::span<const std::uint8_t> bytes, TPvpSPRec& record);

// ---- files -----------------------------------------------------------------

[[nodiscard]] std::string NewStatementPath(const std::string& period_dir);
[[nodiscard]] std::string EditedStatementPath(const std::string& period_dir);
// The edited file when it exists, else the computed one.
[[nodiscard]] std::string CurrentStatementPath(const std::string& period_dir);

enum class PvpojFileError : std::uint8_t { None, NotFound, Locked, Short, WriteFailed };
// Reads the statement file at `path`; a file held exclusively by another
// user, a missing or short file gives its error and leaves `record` as it was.
[[nodiscard]] PvpojFileError ReadStatementFile(const std::string& path, TPvpSPRec& record);
// Writes the whole file through a temporary file and a rename, so that a
// failed write leaves the old file whole. A file another user holds open
// for writing is refused (Locked) and not touched.
[[nodiscard]] PvpojFileError WriteStatementFile(const std::string& path, const TPvpSPRec& record,
                                                std::string* error = nullptr);

// ---- computation -----------------------------------------------------------

// One employee's payroll figures of the processing month.
struct PvpojEmployeeFigures {
  std::uint8_t participation = 0;  // KD_SrazitPojistneSoc: 0, 1 or 2
  std::uint8_t employment_type = 0;  // KD_TypZamSP: 0/2 ordinary, 1 rescue services
  bool concurrent = false;           // KD_Soubeh
  bool agricultural = false;         // master item Y22i equal to 1
  std::int32_t base = 0;             // M_ZaklPojSoc
  std::int32_t concurrent_base = 0;  // M_ZaklSocPojSoubeh
  std::int32_t high_risk_base = 0;   // M_VZSocPojRizikoveZam
  std::int32_t rescue_base = 0;      // M_VZSocPojHasic
  std::int32_t employee_rebate = 0;  // M_SlevaDuch
  std::int32_t agricultural_rebate = 0;  // M_SlevaDPPZem
};

// The processing period (its employee rates by participation code are the
// statutory ones of its year) and the employer's rates of the three
// categories and the rebate.
struct PvpojRates {
  core::TYPOBDOBI period{3, 2026};
  double employer_ordinary = 0;
  double employer_rescue = 0;
  double employer_high_risk = 0;
  double employer_rebate = 0;
  // The statutory rates of the period.
  [[nodiscard]] static PvpojRates OfPeriod(core::TYPOBDOBI period);
};

struct PvpojRebateList {
  std::int64_t count = 0;
  std::int64_t base_sum = 0;  // sum of the records' assessment bases
};

struct PvpojSums {
  std::int32_t ordinary_base = 0, ordinary_premium = 0;
  std::int32_t rescue_base = 0, rescue_premium = 0;
  std::int32_t high_risk_base = 0, high_risk_premium = 0;
  std::int32_t employer_total = 0, employee_premium = 0, total_premium = 0;
  std::uint16_t rebate_list_count = 0;
  std::int32_t rebate_list_base = 0, employer_rebate = 0;
  std::uint16_t employee_rebate_count = 0;
  std::int32_t employee_rebate_base = 0, employee_rebate_sum = 0;
  std::uint16_t agricultural_count = 0;
  std::int32_t agricultural_base = 0, agricultural_rebate_sum = 0;
  std::int32_t to_pay = 0;
  // The plausibility figures of the employee premium.
  double deviation_ratio = 0, deviation_amount = 0;
};

// Raised when a sum leaves the 32-bit range of its field.
struct PvpojOverflow {};

// Round(rate x base + 0.499), an exact half to the even crown.
[[nodiscard]] std::int32_t PvpojPremium(double rate, std::int64_t base);

[[nodiscard]] PvpojSums ComputeStatementSums(std::span<const PvpojEmployeeFigures> employees,
                                             const std::optional<PvpojRebateList>& rebates, const PvpojRates& rates);
// The warning text when the employee premium strays from the expected one
// (ratio above 0.01 and amount above 100), else nothing.
[[nodiscard]] std::optional<std::string> PlausibilityWarning(const PvpojSums& sums);

// ---- creation ----------------------------------------------------------------

// What the statement takes from the company, the levy recipient and the user.
struct PvpojHeader {
  core::TYPOBDOBI period;
  std::uint16_t office_code = 0;
  std::string office_name;
  std::int32_t company_id = 0;
  std::string company_name, street, house_number, postcode, town, country;
  std::string variable_symbol, account;
  std::string surname, first_name, phone, email;
  core::TYPDATUM filled_on;
};

// Fills a record (nothing written); an empty country becomes "CZ".
void FillPvpojStatement(const PvpojHeader& header, const PvpojSums& sums, TPvpSPRec& record);

// Where the creation takes its data from. Every hook may be empty; an empty
// `header` or one answering nothing means there is no levy recipient with
// code 1.
struct PvpojSource {
  std::function<bool(bool silent)> create_rebate_list;
  std::function<std::optional<PvpojHeader>()> header;
  std::function<std::vector<PvpojEmployeeFigures>()> employees;
  std::function<std::optional<PvpojRebateList>()> rebate_list;
};

// Recreates the rebate list (silently, its result not used), computes the
// statement and writes it as "MZ_PPNSP.DTA" of the period folder. True only
// when computed and written; a failed write is told and leaves the earlier
// file as it was.
[[nodiscard]] bool CreatePvpojStatement(const std::string& period_dir, const PvpojSource& source,
                                        TPvpSPRec& record);
// The current statement (edited first); its message and false when none can be read.
[[nodiscard]] bool ReadPvpojStatement(const std::string& period_dir, TPvpSPRec& record);

}  // namespace pel::filings::pvpoj
