/*
 * Makes sure that the stored parameter file and the period the program was started for agree
 * before the payroll goes on. When the file exists, its year, month and state are compared with
 * the start parameters; when it does not, the user may have a company folder made, and a default
 * record is built in a byte buffer, completed and written as one block. The record helpers work on
 * the file's raw layout through field offsets, with texts in the stored code page. Later in the
 * start, once the company parameters exist, the month's day counts are filled in through them
 * under the record lock.
 */
#include "params/startup/StartupParams.h"

#include <exception>
#include <filesystem>
#include <stdexcept>

#include "core/codepages/code_pages.h"
#include "core/dates/S_DATE.h"
#include "core/inform/F_Inform.h"
#include "params/company/TParam.h"
#include "params/company/WeeklyHours.h"
#include "base/files/TFixedFileStream.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "params/startup/StartServices.h"
#include "params/startup/startup_company.h"
#include "records/calendar/RocKal.h"
#include "platform/bytes/record.h"
#include "platform/files/shared_file.h"

namespace pel::params {

namespace {


// The file offset and text width of a field of the stored record.
constexpr std::size_t Off(const ParamField& f) { return f.file_offset; }
// One byte of the field is the length prefix: a field of 41 bytes holds 40 characters.
constexpr std::size_t TextWidth(const ParamField& f) { return static_cast<std::size_t>(f.file_size) - 1; }

inline constexpr int kReportFormatsChecked = 15;
inline constexpr std::size_t kReportFormatSize = 4;

using Buffer = std::span<std::uint8_t, kParamFileBytes>;
// The stored record's numbers through its kind's fields.
using ParamFileView = platform::ByteViewOf<core::RecordRange>;

// A length-prefixed text of the given width: the length byte, then the
// characters (stored bytes), padded with blanks when shorter.
void PutText(Buffer b, std::size_t offset, std::size_t width, const std::string& stored) {
  // Longer text is cut to the width, so the field that follows is never overwritten.
  const std::size_t n = std::min(stored.size(), width);
  // The length byte holds the full width and not the text's own length, so the blanks belong to
  // the stored value. With width 5, "ab" is stored as 5, 'a', 'b' and three blanks; whoever needs
  // the bare text has to trim it.
  b[offset] = static_cast<std::uint8_t>(width);
  for (std::size_t i = 0; i < width; ++i)
    b[offset + 1 + i] = i < n ? static_cast<std::uint8_t>(stored[i]) : ' ';
}

// A length byte larger than the field is limited to the width, so a damaged record cannot make the
// read run into the next field.
std::string GetText(Buffer b, std::size_t offset, std::size_t width) {
  const std::size_t n = std::min<std::size_t>(b[offset], width);
  return std::string(reinterpret_cast<const char*>(b.data() + offset + 1), n);
}

// Strips blanks only, at both ends; a field of nothing but padding gives an empty string, which is
// how an unset text is recognised.
std::string Trimmed(const std::string& s) {
  const auto first = s.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

std::string Pad2(int v) { return (v < 10 ? "0" : "") + std::to_string(v); }

void ShowError(const std::string& text) { core::InformOk("Chyba", text); }

}  // namespace

// Zero and negative counts give an empty text. Without the test, a negative number cast to size_t
// would ask for an enormous string.
std::string BlankText(int n) { return n > 0 ? std::string(static_cast<std::size_t>(n), ' ') : std::string(); }

// Clears the whole record first, so that fields not named here are zero, then gives the listed
// texts their full width of blanks, because a zeroed field would read as a text of length 0. Year
// and month come from today's date and are provisional: CreateCompanyFolder overwrites them with
// the chosen period.
void DefaultParamRecord(Buffer b) {
  std::fill(b.begin(), b.end(), 0);
  for (const ParamField* f :
       {&mzparam::PODNNAZEV, &mzparam::ZAVODNAZEV, &mzparam::MODNAZEVORG1, &mzparam::MODNAZEVORG2,
        &mzparam::MODOBEC, &mzparam::MODULICE, &mzparam::MODCISLOPOP, &mzparam::MODPSC, &mzparam::ADRULICE,
        &mzparam::ADROBEC, &mzparam::PSC, &mzparam::TELEFON, &mzparam::KOPIEDISK35, &mzparam::DIC,
        &mzparam::KOPIEUCEDISK, &mzparam::WMZDOVA_KRESTNI, &mzparam::WMZDOVA_PRIJMENI, &mzparam::KOPIEDISK80}) {
    const std::size_t width = TextWidth(*f);
    PutText(b, Off(*f), width, BlankText(static_cast<int>(width)));
  }
  b[Off(mzparam::INDMODADR)] = 'N';
  const core::TYPDATUM today = core::TodayDate();
  ParamFileView(b).set(param::ROKZPRAC, static_cast<std::int16_t>(today.ROK));
  b[Off(mzparam::MESZPRAC)] = today.MES;
  PutText(b, Off(mzparam::KOPIEZJEDNOTKY), 1, "a");
  b[Off(mzparam::DOPLATEKDOTARIFU)] = 'N';
  b[Off(mzparam::NAHRADASVATEK)] = 'A';
  b[Off(mzparam::MZDYIO)] = 'I';
  b[Off(mzparam::LATIN2)] = 'N';
  b[Off(mzparam::SITOVYDISK)] = ' ';
}

// Repairs the table in place and returns false when it had to change something. Only the third and
// fourth byte of an entry are judged: entry 2 starts 8 bytes into the table, so its bytes 10 and
// 11 are looked at. In a zeroed table all fifteen entries become 1 and 'N'.
bool CheckReportFormats(Buffer b) {
  bool unchanged = true;
  const std::size_t formats = Off(mzparam::FMTS);
  for (int i = 0; i < kReportFormatsChecked; ++i) {
    const std::size_t entry = formats + static_cast<std::size_t>(i) * kReportFormatSize;
    std::uint8_t& sort = b[entry + 2];
    if (sort != 1 && sort != 2 && sort != 11 && sort != 12) {
      sort = 1;
      unchanged = false;
    }
    std::uint8_t& page = b[entry + 3];
    if (page != 'A' && page != 'N') {
      page = 'N';
      unchanged = false;
    }
  }
  return unchanged;
}

// Completes a record whose month is already set, since the day counts are derived from it. The
// calendar is that of kProcessingYear, so the record must belong to that year, as the periods
// offered by CreateCompanyFolder do. A zeroed record has no weekly hours and therefore gets the
// 40.
void NormalizeNewParamRecord(Buffer b) {
  // Less than an hour a week is no working time: the start gives the statutory 40 hours.
  if (ParamFileView rec(b); WeeklyHoursOfStored(rec.i16(param::ZAKONUVAZ)) < 1)
    rec.set(param::ZAKONUVAZ, static_cast<std::int16_t>(StoredWeeklyHours(40)));
  (void)CheckReportFormats(b);
  const int month = b[Off(mzparam::MESZPRAC)];
  // Any other month has no row in the calendar to count, so the two day counts keep what they
  // hold.
  if (month >= 1 && month <= 12) {
    const auto calendar = records::TRocKalData_obj::Create(base::kProcessingYear, false);
    b[Off(mzparam::MESPOCDNI)] = static_cast<std::uint8_t>(calendar->DaysInMonth(month));
    b[Off(mzparam::MESPOCPRACDNI)] = static_cast<std::uint8_t>(calendar->WeekdaysInMonth(month));
  }
  const std::size_t width = TextWidth(mzparam::KOPIEDISK80);
  // A default too long for the field stays unstored: cut, it would name a
  // folder of another name, which every company of a deep installation
  // would then share. The backup takes the default itself (`BackupFolderOrDefault`).
  const std::string folder = core::FromUtf8(core::CodeTable::Kamenicky, DefaultBackupFolder(base::StartParams()));
  // A folder already stored is kept. The length is measured after conversion to the stored code
  // page, where an accented letter takes one byte instead of the two of UTF-8, so the comparison
  // is with the bytes really written.
  if (Trimmed(GetText(b, Off(mzparam::KOPIEDISK80), width)).empty() && folder.size() <= width) {
    PutText(b, Off(mzparam::KOPIEDISK80), width, folder);
  }
}

// The company number is what keeps the default folders of two companies apart. It is appended as
// it comes, with no separator added.
std::string DefaultBackupFolder(const base::TParamSpust_obj& start) {
  return SharedBackupFolder(start) + start.GetCompanyNumberText();
}

std::string SharedBackupFolder(const base::TParamSpust_obj& start) { return start.GetSuiteProgramDir() + "ARCHIV"; }

// The stored text is tested as it is, so it must come in trimmed: a field of blanks would count as
// a folder. For an empty one the default is measured in the same code page and against the same
// width as in NormalizeNewParamRecord, so it is returned exactly when that function could not
// store it.
std::string BackupFolderOrDefault(const std::string& stored, const base::TParamSpust_obj& start) {
  if (!stored.empty()) return stored;
  std::string folder = DefaultBackupFolder(start);
  // Only the default the record could not hold; an empty folder the office
  // set stays empty and is refused as before.
  return core::FromUtf8(core::CodeTable::Kamenicky, folder).size() > TextWidth(mzparam::KOPIEDISK80) ? folder
                                                                                                    : stored;
}

// ---- the period dialog ------------------------------------------------------------------------

std::vector<std::string> PeriodDialogLines(core::TYPOBDOBI first, core::TYPOBDOBI last) {
  std::vector<std::string> lines;
  // Both ends are included: January to December of one year gives 12, and 11/2024 to 2/2025 gives
  // 12 + 2 - 11 + 1 = 4. A last period before the first gives no lines.
  const int count = (last.ROK - first.ROK) * 12 + last.MES - first.MES + 1;
  core::TYPOBDOBI p = first;
  for (int i = 0; i < count; ++i) {
    // The line's index is its distance in months from the first period. PeriodOfDialogLine relies
    // on this, so lines must not be left out or reordered.
    lines.push_back(BlankText(14) + Pad2(p.MES) + "/" + std::to_string(p.ROK));
    p = core::NextPeriod(p);
  }
  return lines;
}

core::TYPOBDOBI PeriodOfDialogLine(core::TYPOBDOBI first, int line, std::size_t line_count) {
  if (line <= 0 || static_cast<std::size_t>(line) >= line_count) return first;
  return core::AddPeriods(line, first);
}

bool SelectPeriodDialog(const TPelmoraStartServices& services, const std::string& text,
                        core::TYPOBDOBI& period, core::TYPOBDOBI first, core::TYPOBDOBI last) {
  const std::vector<std::string> lines = PeriodDialogLines(first, last);
  const int preselected = (period.ROK - first.ROK) * 12 + period.MES - first.MES;
  const int chosen = services.select_period_line(text, lines, preselected);
  if (chosen < 0) return false;
  period = PeriodOfDialogLine(first, chosen, lines.size());
  return true;
}

// Offers the month before today's, as June gives May, but January stays January because the year
// is fixed to kProcessingYear and cannot go back. A month outside 1..12 is treated as January.
core::TYPOBDOBI NewCompanyPreselectedPeriod(core::TYPDATUM today) {
  int month = today.MES >= 1 && today.MES <= 12 ? today.MES : 1;
  if (month > 1) --month;
  return core::MakePeriod(month, base::kProcessingYear);
}

// ---- a new company -------------------------------------------------------------------------------

namespace {

// Asks for the period and the state of a company folder whose data the user
// restores from a backup, and makes the folder and its parameter file.
bool CreateCompanyFolder(const TPelmoraStartServices& services) {
  const int answer = core::InformYesNo(
      "Chcete založit firmu?",
      "Chcete založit adresář pro \"novou\" firmu?\rPozn.: Úplně novou firmu nelze založit tímto "
      "způsobem\rPokud požadujete novou firmu zvolte Ne a kontaktujte nás\rJedná se o založení "
      "adresáře pro firmu,\rjejíž data následně obnovíte ze své zálohy (disketa,disk)",
      false);
  // Declining gives false, and the caller ends the start as refused without a further message.
  if (answer != core::mrYes) return false;

  core::TYPOBDOBI period = NewCompanyPreselectedPeriod(services.today());
  if (!SelectPeriodDialog(services, "Vyberte období zpracování\rFirma pro obnovení z archívu", period,
                          core::MakePeriod(1, base::kProcessingYear), core::MakePeriod(12, base::kProcessingYear)))
    return false;

  const std::vector<std::string> states = {"IN - před výpočtem", "OUT - po výpočtu"};
  const int state_index = services.ask_combo_choice(
      "Vyberte stav IN - OUT ", "Vyberte stav " + std::to_string(period.MES) + ". měsíc: IN - OUT", 0,
      states);
  if (state_index < 0 || state_index > 1) return false;
  // Turns the list index into the state number: IN becomes 1, OUT becomes 2, the value that the
  // check of an existing file takes for OUT.
  const std::uint8_t state = static_cast<std::uint8_t>(state_index + 1);

  base::TParamSpust_obj& sp = base::StartParams();
  // Declared before the try so that the error message can name the file; it is still empty when
  // the failure came before the path was asked for.
  std::string path;
  try {
    // Set before any path is asked for, so that the folder and the file are those of the chosen
    // period and state.
    sp.SetPeriod(period.MES, state);
    if (std::string why; !platform::create_data_folders(sp.GetPeriodDataDir(0), &why)) throw std::runtime_error(why);
    sp.EnsurePayrollLockFiles();
    sp.EnsurePersonnelLockFiles();

    path = sp.GetParamFilePath();
    TParamFileRecord record{};
    DefaultParamRecord(record);
    PutText(record, Off(mzparam::PODNNAZEV), TextWidth(mzparam::PODNNAZEV),
            core::FromUtf8(core::CodeTable::Kamenicky, "Firma pro obnovení z archívu"));
    // The chosen month, year and state replace the defaults before NormalizeNewParamRecord runs;
    // the other way round, the day counts would be those of today's month.
    record[Off(mzparam::MESZPRAC)] = period.MES;
    ParamFileView(record).set(param::ROKZPRAC, static_cast<std::int16_t>(period.ROK));
    record[Off(mzparam::MZDYIO)] = static_cast<std::uint8_t>(base::ProcessingStateCode(state)[0]);
    NormalizeNewParamRecord(record);

    auto stream = base::TFixedFileStream::CreateNew(path, 1, kParamFileRecordSize);
    // A write that only reports false is turned into an exception, so it ends in the same message
    // as the other failures.
    if (!stream->WriteRawRecord(record, 0)) throw std::runtime_error("zápis se nezdařil");
  } catch (const std::exception& e) {
    // Said aloud: a company folder that silently fails to appear leaves the
    // user guessing why the program just ended.
    ShowError("Nepodařilo se založit soubor parametrů nové firmy\r" + path + "\r" + e.what());
    return false;
  }
  return true;
}

}  // namespace

// A missing file leads to the offer of a new folder, and the record written there already carries
// the chosen period, so nothing is compared. An existing file must agree in year, month and state;
// the first difference is shown and false ends the start.
bool PripZalozParametryPlusKontrolaNaParamSpust(const TPelmoraStartServices& services) {
  base::TParamSpust_obj& sp = base::StartParams();
  const std::string path = sp.GetParamFilePath();
  if (!base::FileReallyExists(path, true)) return CreateCompanyFolder(services);

  startup_detail::ParamFileFacts file;
  try {
    file = startup_detail::ReadParamFileFacts(path);
  } catch (const std::exception&) {
    ShowError("Nepodařilo se otevřít nebo přečíst soubor parametrů\r" + path);
    return false;
  }
  const int start_year = sp.GetYear();
  const int start_month = sp.GetMonth();
  // The annual close (month 13) may already stand in January of the next year.
  const bool matches = (file.year == start_year && file.month == start_month) ||
                       (file.year == start_year + 1 && file.month == 1 && start_month == 13);
  if (!matches) {
    // The year is reported first, since the month comparison means something only within the same
    // year. After a start in month 13, January of the next year has already been accepted above.
    if (file.year != start_year) {
      ShowError("Soubor parametrů neodpovídá adresářové struktuře: ROK\r" + std::to_string(file.year) +
                " <> " + std::to_string(start_year));
    } else {
      ShowError("Soubor parametrů neodpovídá adresářové struktuře: MĚSÍC\r" + std::to_string(file.month) +
                "/" + std::to_string(file.year) + " <> " + std::to_string(start_month) + "/" +
                std::to_string(start_year));
    }
    return false;
  }
  // State 2 must meet a file marked as out, and any other state a file that is not; the two truth
  // values are simply compared.
  if (file.out == (sp.GetState() == 2)) return true;
  ShowError("Soubor parametrů neodpovídá adresářové struktuře: STAV (In x Out)\r" + std::to_string(file.month) + "/" +
            std::to_string(file.year) + "\r" + (file.out ? "OUT  x  " : "NENÍ OUT  x  ") +
            base::ProcessingStateCode(sp.GetState()));
  return false;
}

// Fills P305 with the calendar days and P099 with the weekdays of the month, unless both are
// already non-zero. It needs the company parameters, which RunPayroll creates just before. True
// also means that there was nothing to fill; false refuses the start.
bool PripNaplnParamPocPracDniADalsi() {
  TParam& p = CompanyParams();
  if (p.ItemInteger("P099") != 0 && p.ItemInteger("P305") != 0) return true;
  const int month = p.GetMonth();
  const int year = p.GetYear();
  // Month 13 (the annual close) has no days of its own to count.
  if (month == 0 || year == 0 || month > 12) return true;

  // The record is read again for writing, and another user may be holding it. Then the start is
  // refused with a request to try later, and nothing is changed.
  if (p.ReadRecord(true) != base::TReadLockResult::Read) {
    p.Unlock();
    core::InformOk("Info",
                   "Nelze zamknout parametry pro naplnění údaje \"MesPocPracDni\"\rParametry musí mít právě "
                   "někdo \"zamknuty\"\rZkuste úlohu spustit za chvíli");
    return false;
  }
  bool filled = false;
  try {
    // Each value is written as soon as it is set. If the second one fails, P305 may already be
    // stored, but P099 is still missing, so the next start fills both again. For February 2025,
    // P305 becomes 28.
    if (!p.SetItemByKey("P305", std::to_string(core::DaysInMonthOfYear(year, month))) || !p.WriteRecord(false))
      throw std::runtime_error("P305");
    const auto calendar = records::TRocKalData_obj::Create(base::kProcessingYear, false);
    if (!p.SetItemByKey("P099", std::to_string(calendar->WeekdaysInMonth(month))) || !p.WriteRecord(false))
      throw std::runtime_error("P099");
    // Reached only when both writes succeeded; a failure has jumped to the catch and leaves the
    // flag false.
    filled = true;
  } catch (const std::exception&) {
    core::InformOk("Info",
                   "BUĎ nelze pracovat se souborem ročních kalendářů\rNEBO nelze uložit do paramerů údaj "
                   "\"MesPocPracDni\"\rZkuste úlohu spustit za chvíli nebo informujte naši firmu");
  }
  // Stands after the catch, so the lock is given back after a failed write as well as after a
  // successful one.
  p.Unlock();
  return filled;
}

}  // namespace pel::params
