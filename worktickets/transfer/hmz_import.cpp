/*
 * Brings workplace data from the Dazud task into the payroll period. A scan finds pairs of a gross
 * wage file and a report set and gives each a source and a target number. The import checks a pair
 * and copies it into the period folder under its target number, and the merges then join the
 * copies into the period's two common files. Imports therefore have to come before the merges,
 * which skip a workplace file that is not there. During a merge the personal number in each record
 * is replaced by the employee's ID, and records of unknown employees are left out.
 */
#include "worktickets/transfer/hmz_import.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <span>

#include "core/app/message_box.h"
#include "platform/bytes/record.h"
#include "records/layouts/dazud.h"
#include "base/layouts/jmenovka.h"
#include "records/layouts/param.h"
#include "worktickets/files/report_set.h"
#include "worktickets/files/tariff.h"

namespace pel::worktickets {

namespace fs = std::filesystem;
namespace dazud = payrolldata::dazud;
namespace jmenovka = base::jmenovka;

std::string HmzFileName(const std::string& prefix, const std::string& extension, int number) {
  if (number > 0) {
    char digits[8];
    // The remainder keeps the number to two digits, so 107 is written as 07.
    std::snprintf(digits, sizeof digits, "%02d", number % 100);
    return prefix + digits + extension;
  }
  return (prefix == "MZ_HMZ" ? std::string("MZ_DAZUD") : std::string("HMZ_SES")) + extension;
}

// Returns -1 when the file is absent, unreadable or too short to hold the number, which tells the
// caller to pass over the folder. A stored number outside 1-99, such as 0 or 150, counts as
// workplace 1.
int ReadHmzWorkplaceNumber(const std::string& path) {
  std::optional<Bytes> file;
  try {
    file = ReadWholeFile(path);
  } catch (const TWtFileError&) {
    return -1;
  }
  // The older 2000-byte record keeps the number where the present one does.
  if (!file) return -1;
  const platform::ConstByteView record{std::span<const std::uint8_t>(*file)};
  if (!record.holds(params::param::SKUPINAHMZ)) return -1;
  const int n = record.u8(params::param::SKUPINAHMZ);
  return n >= 1 && n <= 99 ? n : 1;
}

std::string THMzdyPracoviste::Caption() const {
  char digits[8];
  std::snprintf(digits, sizeof digits, "%02d", TargetNumber % 100);
  return std::string("Pracoviště ") + digits;
}

namespace {

// The other functions join folder and file name directly, so a non-empty folder must leave here
// with a closing separator. An empty or blank one stays empty rather than turning into the root.
std::string WithSlash(std::string folder) {
  while (!folder.empty() && folder.front() == ' ') folder.erase(folder.begin());
  while (!folder.empty() && folder.back() == ' ') folder.pop_back();
  if (!folder.empty() && folder.back() != '/' && folder.back() != '\\') folder += '/';
  return folder;
}

// A workplace counts only when both of its files are present. The folder must already end with a
// separator.
bool HasPair(const std::string& folder, int n) {
  return FileExists(folder + GrossWageFileOf(n)) && FileExists(folder + ReportSetFileOf(n));
}

// Upper case makes the later comparison independent of how the folder is written: C:/data/Dazud07/
// gives DAZUD07.
std::string LastFolderName(const std::string& folder) {
  std::string f = folder;
  while (!f.empty() && (f.back() == '/' || f.back() == '\\')) f.pop_back();
  const auto cut = f.find_last_of("/\\");
  std::string name = cut == std::string::npos ? f : f.substr(cut + 1);
  for (auto& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return name;
}

}  // namespace

// Tries the layouts from the most specific to the least and returns an empty list when none fits.
// Targets come out in ascending order.
std::vector<THMzdyPracoviste> ScanSource(const std::string& folder_in, bool from_module) {
  std::vector<THMzdyPracoviste> found;
  const std::string folder = WithSlash(folder_in);
  std::error_code ec;
  // At most two characters with the separator is too short to be accepted as a source. The error
  // code keeps an unreachable path from throwing.
  if (folder.size() <= 2 || !fs::is_directory(folder, ec)) return found;
  if (from_module) {
    if (FileExists(folder + "MZ_DAZUD.DTA") && FileExists(folder + "HMZ_SES.DTA") &&
        FileExists(folder + "HMZ_PARA.DTA")) {
      const int n = ReadHmzWorkplaceNumber(folder + "HMZ_PARA.DTA");
      // Source number 0 stands for the unnumbered file names, while the target number comes from
      // the parameter file.
      if (n != -1) found.push_back({0, folder, n});
    }
    return found;
  }
  const std::string last = LastFolderName(folder);
  // The chosen folder may itself be one workplace's folder. Its number then comes from the name,
  // DAZUD07 giving 7, and no other workplace is looked for even when the pair is missing. DAZUD00
  // has no valid number and goes on to the general search.
  if (last.size() == 7 && last.rfind("DAZUD", 0) == 0 && std::isdigit(static_cast<unsigned char>(last[5])) &&
      std::isdigit(static_cast<unsigned char>(last[6]))) {
    const int n = (last[5] - '0') * 10 + (last[6] - '0');
    if (n > 0) {
      if (HasPair(folder, n)) found.push_back({n, folder, n});
      return found;
    }
  }
  // Next come the subfolders Dazud01 to Dazud99, each expected to hold the pair of its own number.
  for (int n = 1; n <= 99; ++n) {
    char sub[16];
    std::snprintf(sub, sizeof sub, "Dazud%02d/", n);
    if (HasPair(folder + sub, n)) found.push_back({n, folder + sub, n});
  }
  // Pairs lying directly in the folder are considered only when no subfolder gave one, so the two
  // layouts are never mixed in one result.
  if (found.empty()) {
    for (int n = 1; n <= 99; ++n) {
      if (HasPair(folder, n)) found.push_back({n, folder, n});
    }
  }
  return found;
}

// Copies in the period folder already carry their target number, so source and target are the same
// here.
std::vector<THMzdyPracoviste> LoadedWorkplaces(const std::string& period_folder) {
  std::vector<THMzdyPracoviste> loaded;
  const std::string folder = WithSlash(period_folder);
  for (int n = 1; n <= 99; ++n) {
    if (HasPair(folder, n)) loaded.push_back({n, folder, n});
  }
  return loaded;
}

// Returns an empty text when the label matches, otherwise the reason for the first difference
// found, in the order plant, period, state. It shows no message itself, so that each caller can
// add its own heading.
std::string DescribeLabelMismatch(const Bytes& label, const TPayrollPeriod& period) {
  if (label.size() < jmenovka::kSize) return "Soubor nemá jmenovku.";
  // Only the label's own bytes are viewed; the data records behind it play no part.
  const platform::ConstByteView l{std::span<const std::uint8_t>(label).first(jmenovka::kSize)};
  const int plant = l.u8(jmenovka::ZAVODOZNAC);
  const int year = 2000 + l.u8(jmenovka::ROKZPRAC);  // the file layer's reading of the year byte
  const int month = l.u8(jmenovka::MESZPRAC);
  char buffer[256];
  if (plant != period.PlantNumber) {
    std::snprintf(buffer, sizeof buffer,
                  "V importovaném souboru se neshoduje číslo org.jednotky(%d)\n\rs číslem ve mzdách(%d).", plant,
                  period.PlantNumber);
    return buffer;
  }
  // A label with month 0 passes for any month of the right year, while the year must always match:
  // a year byte of 26 is read as 2026.
  if (year != period.Year || (month != 0 && month != period.Month)) {
    std::snprintf(buffer, sizeof buffer,
                  "Chybné období(%02d/%d)v importovaném souboru,\n\rneshoduje s aktuálním zpracovávaným "
                  "obdobím(%02d/%d)",
                  month, year, period.Month, period.Year);
    return buffer;
  }
  if (l.get(jmenovka::MZDYIO) != period.StateLetter) {
    return "Importovaný stav (In/Out) souboru se aktuálním stavem mezd neshoduje";
  }
  return {};
}

namespace {

constexpr const char* kWrongImportFile = "Nesprávný soubor importu z úlohy Dazud do úlohy Mzdy :\r\n";

// The file whole, or nothing after the module's message when it cannot be
// read or is not whole records of its kind.
std::optional<Bytes> ReadWholeRecords(const std::string& path, std::size_t record_length, bool labelled) {
  Bytes file;
  try {
    // A file that is missing by now becomes an empty buffer and goes through the same record check
    // as a cut one.
    file = ReadWholeFile(path).value_or(Bytes{});
  } catch (const TWtFileError& e) {
    core::ShowInfoBox(std::string(kWrongImportFile) + e.what(), 'E');
    return std::nullopt;
  }
  if (const std::string why = DescribeCutRecords(path, file, record_length, labelled); !why.empty()) {
    core::ShowInfoBox(std::string(kWrongImportFile) + why, 'E');
    return std::nullopt;
  }
  return file;
}

}  // namespace

// Shows a message for every outcome but Copied. The period folder is first written to after both
// source files have passed their checks.
TImportResult ImportWorkplace(const THMzdyPracoviste& w, const std::string& period_folder_in,
                              const TPayrollPeriod& period) {
  const std::string period_folder = WithSlash(period_folder_in);
  const std::string gross = GrossWageFileOf(w.SourceNumber);
  const std::string sessions = ReportSetFileOf(w.SourceNumber);
  if (!FileExists(w.Folder + gross) || !FileExists(w.Folder + sessions)) {
    core::ShowInfoBox("Soubory pro import z úlohy Dazud - Pracoviště " + std::to_string(w.SourceNumber) +
                          " jsou nedostupné.",
                      'E');
    return TImportResult::FilesMissing;
  }
  // Both files are read and checked before the period gets either: a cut
  // pair is refused whole.
  const std::optional<Bytes> gross_file = ReadWholeRecords(w.Folder + gross, kGrossWageRecordLength, true);
  if (!gross_file) return TImportResult::WrongFile;
  // Only the gross wage file has a label, so it vouches for the period of the whole pair.
  if (const std::string why = DescribeLabelMismatch(*gross_file, period); !why.empty()) {
    core::ShowInfoBox(kWrongImportFile + why, 'I');
    return TImportResult::WrongFile;
  }
  const std::optional<Bytes> sessions_file = ReadWholeRecords(w.Folder + sessions, kReportSetRecordLength, false);
  if (!sessions_file) return TImportResult::WrongFile;
  // The copy takes the target number, which can differ from the source: a pair with source 0 is
  // stored under the number from its parameter file.
  const std::string gross_target = period_folder + GrossWageFileOf(w.TargetNumber);
  try {
    WriteWholeFile(gross_target, *gross_file);
  } catch (const TWtFileError&) {
    core::ShowInfoBox("Chyba při kopii souboru " + period_folder + gross + " do mezd ...import nelze provést.", 'E');
    return TImportResult::CopyFailed;
  }
  try {
    WriteWholeFile(period_folder + ReportSetFileOf(w.TargetNumber), *sessions_file);
  } catch (const TWtFileError&) {
    core::ShowInfoBox("Chyba při kopii souboru " + sessions + " do mezd ...import nelze provést.", 'E');
    std::error_code ec;
    // Half a pair must not remain, so the gross wage copy goes too. The error code keeps a failed
    // removal from replacing the result with an exception.
    fs::remove(gross_target, ec);
    return TImportResult::CopyFailed;
  }
  return TImportResult::Copied;
}

namespace {

// Works on its own copy and leaves the caller's list as it was. The order of the merged records
// then follows the workplace numbers, not the order of selection.
std::vector<THMzdyPracoviste> Ascending(std::vector<THMzdyPracoviste> loaded) {
  std::stable_sort(loaded.begin(), loaded.end(),
                   [](const auto& a, const auto& b) { return a.TargetNumber < b.TargetNumber; });
  return loaded;
}

}  // namespace

// Ok stays false on every early return, and the merged file is written only after all workplaces
// have been read, so a refused one leaves the period's file untouched.
TGrossWageMerge MergeGrossWages(const std::string& period_folder_in, const std::vector<THMzdyPracoviste>& loaded,
                                const TPayrollPeriod& period, const TEmployeeIdOf& employee_id_of) {
  TGrossWageMerge result;
  const std::string period_folder = WithSlash(period_folder_in);
  if (loaded.empty()) {
    core::ShowInfoBox("Nebyla nalezena data pro přenos do mezd.", 'E');
    return result;
  }
  // The merged file gets a new label made from the current period; the labels of the workplace
  // files are not carried over.
  Bytes merged = MakeLabelRecord({period.PlantNumber, period.Year, period.Month, period.StateLetter == 'O'},
                                 kGrossWageRecordLength, 'H');
  // Counts the data records written. As the label is record 0, the count is also the record's
  // index in the merged file.
  std::int32_t written = 0;
  for (const auto& w : Ascending(loaded)) {
    const std::string path = period_folder + GrossWageFileOf(w.TargetNumber);
    if (!FileExists(path)) continue;
    Bytes file;
    try {
      file = ReadWholeFile(path).value_or(Bytes{});
    } catch (const TWtFileError&) {
      core::ShowInfoBox("Soubor(" + path + ") někdo edituje,\n\rnelze provést sloučení. Zkuste editovat později.",
                        'E');
      return result;
    }
    // A cut copy is refused, never merged up to its last whole record.
    std::string why = DescribeCutRecords(path, file, kGrossWageRecordLength, true);
    // The label is compared only when the file consists of whole records, so the first problem is
    // the one reported.
    if (why.empty()) why = DescribeLabelMismatch(file, period);
    if (!why.empty()) {
      core::ShowInfoBox(kWrongImportFile + why, 'I');
      return result;
    }
    const std::size_t count = file.size() / kGrossWageRecordLength;
    // Starts at 1 to pass over the label.
    for (std::size_t i = 1; i < count; ++i) {
      const std::span<std::uint8_t> r(file.data() + i * kGrossWageRecordLength, kGrossWageRecordLength);
      platform::ByteView f(r);
      // The workplace's file keeps the personal number where the period's has the employee's ID.
      const auto id = employee_id_of(f.i32(dazud::OSCIS));
      // A skipped record takes no position: if the second of three employees is unknown, the third
      // gets position 2.
      if (!id) continue;
      ++written;
      result.Positions.emplace(*id, written);
      // The personal number has to be read before this, as the ID takes its place. The change is
      // made in the buffer, so the workplace's copy on disk keeps its personal numbers and the
      // merge can be repeated.
      f.set(dazud::ID_ZAM, *id);
      merged.insert(merged.end(), r.begin(), r.end());
    }
  }
  // A failed write throws to the caller, and Ok is set only once the file is written.
  WriteWholeFile(period_folder + "MZ_DAZUD.DTA", merged);
  result.Ok = true;
  return result;
}

// Follows the same course as the gross wage merge, but the report sets have no label, so nothing
// is compared with the period and no positions are collected.
bool MergeReportSets(const std::string& period_folder_in, const std::vector<THMzdyPracoviste>& loaded,
                     const TEmployeeIdOf& employee_id_of) {
  const std::string period_folder = WithSlash(period_folder_in);
  if (loaded.empty()) {
    core::ShowInfoBox("Nebyla nalezena data pro přihrání do mezd.", 'E');
    return false;
  }
  Bytes merged;
  for (const auto& w : Ascending(loaded)) {
    const std::string path = period_folder + ReportSetFileOf(w.TargetNumber);
    if (!FileExists(path)) continue;
    std::optional<Bytes> whole = ReadWholeRecords(path, kReportSetRecordLength, false);
    // The reason has already been shown by ReadWholeRecords.
    if (!whole) return false;
    Bytes& file = *whole;
    const std::size_t count = file.size() / kReportSetRecordLength;
    // Every record is data here, so the loop starts at 0.
    for (std::size_t i = 0; i < count; ++i) {
      const std::span<std::uint8_t> r(file.data() + i * kReportSetRecordLength, kReportSetRecordLength);
      platform::ByteView f(r);
      const auto id = employee_id_of(f.i32(hmzses::EMPLOYEE));
      if (!id) continue;
      // The same field is read as a personal number and written back as the employee's ID, again
      // only in the buffer.
      f.set(hmzses::EMPLOYEE, *id);
      merged.insert(merged.end(), r.begin(), r.end());
    }
  }
  // Written even when no record was kept, so that an earlier merge does not remain in force.
  WriteWholeFile(period_folder + kReportSetFileName, merged);
  return true;
}

}  // namespace pel::worktickets
