#include "kontroly/files/RunInputCheck.h"

#include <algorithm>
#include <cctype>
#include <exception>
#include <memory>
#include <string>

#include "kontroly/files/KmenVeta.h"
#include "kontroly/files/PeriodFiles.h"
#include "kontroly/files/SeznamPracovniku.h"
#include "base/files/TFixedFileStream.h"
#include "platform/dialogs/dialog_host.h"
#include "platform/files/shared_file.h"

namespace pel::kontroly {
namespace {

namespace kmen = master::kmen;

constexpr std::int32_t kMespSlots = 66;

struct TSouborBehu {
  const char* name;
  std::int32_t length;
  char label;  // 0: none
};

std::string NameOf(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool KontrolaSouboru(const std::string& path, const TSouborBehu& s, const base::TLabelParams& period) {
  const std::string name = NameOf(path);
  std::unique_ptr<base::TFixedFileStream> stream;
  try {
    // Only the length and the label are looked at: no copy of the whole file.
    base::TOpenSpec spec = base::TOpenSpec::ForRead(0);
    spec.memory_copy = false;
    stream = std::make_unique<base::TFixedFileStream>(path, spec, s.length);
  } catch (const std::exception& e) {
    platform::show_message("Chyba", "Soubor " + name + " nelze otevřít\r" + e.what(), 'E');
    return false;
  }
  if (!stream->CheckFileLength(name)) return false;
  if (s.label == 0) return true;
  if (stream->GetFileSize() < s.length) {
    platform::show_message("Chyba", "Souboru " + name + " chybí jmenovka", 'E');
    return false;
  }
  bool matches = false;
  try {
    matches = stream->ReadFileLabel(s.label, false) == base::TReadLockResult::Read &&
              stream->LabelMatchesParams(period, false);
  } catch (const std::exception&) {
    // A label value out of its range is a damaged label like any other.
    matches = false;
  }
  const base::TFileLabel* l = stream->Label();
  if (matches && l != nullptr) {
    matches = std::toupper(l->KindLetter) == s.label && l->RecordLength == s.length;
  }
  if (!matches) stream->ReportLabelMismatch(period, "Kontrola jmenovky", name);
  return matches;
}

bool KratsiNezKmen(TPeriodFile& file, std::int32_t needed_records, std::int32_t fpos) {
  if (file.RecordCount() >= needed_records) return false;
  platform::show_message("Kritická chyba",
                         "Soubor " + NameOf(file.Path()) + " je kratší, než vyžaduje soubor kmenů (věta kmene " +
                             std::to_string(fpos) + ")\r" +
                             "Informujte nás, nemůžeme zaručit správnou funkci programu",
                         'E');
  return true;
}

// A master file cut at a record boundary reads as a whole file of fewer
// employees: the run would compute the rest as gone. The period's own files
// keep a block or record for every employee of the master file, so when
// every one of them that exists holds more employees than the master file,
// the master file is what is short.
bool KmenKratsiNezObdobi(TKmenFile& kmen, TPeriodFile* mesp, TPeriodFile* dovol) {
  std::int32_t shown = -1;
  std::string names;
  const auto take = [&](TPeriodFile* file, std::int32_t employees) {
    if (file == nullptr) return;
    shown = shown < 0 ? employees : std::min(shown, employees);
    names += (names.empty() ? "" : ", ") + NameOf(file->Path()) + " " + std::to_string(employees);
  };
  take(mesp, mesp ? mesp->DataRecordCount() / kMespSlots : 0);
  take(dovol, dovol ? std::max(dovol->RecordCount() - 1, 0) : 0);
  const std::int32_t held = kmen.DataRecordCount();
  if (shown < 0 || held >= shown) return false;
  platform::show_message("Kritická chyba",
                         "Soubor " + std::string(kSouborKmen) + " obsahuje méně zaměstnanců (" + std::to_string(held) +
                             "), než ukazují soubory období (" + names + ")\r" +
                             "Soubor kmenů je zřejmě poškozen, zpracování nelze provést\r" +
                             "Informujte nás, nemůžeme zaručit správnou funkci programu",
                         'E');
  return true;
}

}  // namespace

bool KontrolaSouboruObdobi(const TPeriodFolders& folders, const TJmenovkaParams& period, TRunAction action,
                           bool agreements_import) {
  const base::TLabelParams label{period.plant, period.year, period.month, period.state};
  std::vector<TSouborBehu> files = {{kSouborKmen, static_cast<std::int32_t>(TKmenRecord::kSize), 'K'},
                                    {kSouborMesp, 29, 'M'},
                                    {kSouborRozpd, 199, 'R'},
                                    {kSouborRkal, 1875, 0}};
  if (action == TRunAction::Computation) {
    files.push_back({kSouborDazud, 18, 'H'});
    files.push_back({kSouborDovol, 6301, 0});
    files.push_back({kSouborNazmz, 68, 0});
  } else if (agreements_import) {
    files.push_back({"MZ_VZDPP.DTA", 61, 0});
  }
  for (const TSouborBehu& s : files) {
    const std::string path = folders.Data(s.name);
    if (!PeriodFileExists(path)) continue;
    if (!KontrolaSouboru(platform::resolve_path_case(path), s, label)) return false;
  }
  return true;
}

bool KontrolaSouboruProtiKmenum(const TPeriodFolders& folders, TSeznamPracovniku& list, int count, TKmenFile& kmen,
                                TRunAction action) {
  const bool vypocet = action == TRunAction::Computation;
  std::unique_ptr<TPeriodFile> mesp;
  std::unique_ptr<TPeriodFile> rozpd;
  std::unique_ptr<TPeriodFile> dovol;
  auto open = [&](const char* name, std::int32_t length, bool labelled) -> std::unique_ptr<TPeriodFile> {
    const std::string path = folders.Data(name);
    if (!PeriodFileExists(path)) return nullptr;
    return std::make_unique<TPeriodFile>(path, length, labelled, TPeriodFile::Mode::Read);
  };
  mesp = open(kSouborMesp, 29, true);
  rozpd = open(kSouborRozpd, 199, true);
  dovol = open(kSouborDovol, 6301, false);
  if (KmenKratsiNezObdobi(kmen, mesp.get(), dovol.get())) return false;
  // Only the computation reads the holiday records.
  if (!vypocet) dovol.reset();
  auto record = std::make_unique<TKmenRecord>();
  // The length each file needs for all employees together, measured once:
  // a file long enough for that needs no look at its length per employee
  // (each one a system call on a file read from the disk). Only a file
  // found short is checked employee by employee, for the message.
  std::int32_t need_dovol = 0, need_mesp = 0, need_rozpd = 0;
  for (int pos = 1; pos <= count; ++pos) {
    const TMzdyNdxVeta& e = list.Entry(pos);
    if (e.ZRUS == 1 || e.PRACSTAV == 30 || e.PRACSTAV == 31) continue;
    need_dovol = std::max(need_dovol, e.FPOS + 1);
    if (e.MESP > 0) need_mesp = std::max(need_mesp, e.FPOS * kMespSlots - (kMespSlots - 1) + e.MESP);
    if (e.KALEND >= 1 && e.KALEND <= 99) need_rozpd = std::max(need_rozpd, e.KALEND + 1);
    if (rozpd && vypocet && e.KALEND >= 100)
      need_rozpd = std::max(need_rozpd, kmen.EmployeeFields(e.FPOS, *record).u16(kmen::KALPOS) + 1);
  }
  if ((!dovol || dovol->RecordCount() >= need_dovol) && (!mesp || mesp->RecordCount() >= need_mesp) &&
      (!rozpd || rozpd->RecordCount() >= need_rozpd))
    return true;
  for (int pos = 1; pos <= count; ++pos) {
    const TMzdyNdxVeta& e = list.Entry(pos);
    if (e.ZRUS == 1 || e.PRACSTAV == 30 || e.PRACSTAV == 31) continue;
    if (dovol && KratsiNezKmen(*dovol, e.FPOS + 1, e.FPOS)) return false;
    if (mesp && e.MESP > 0 && KratsiNezKmen(*mesp, e.FPOS * kMespSlots - (kMespSlots - 1) + e.MESP, e.FPOS))
      return false;
    if (!rozpd) continue;
    if (e.KALEND >= 1 && e.KALEND <= 99 && KratsiNezKmen(*rozpd, e.KALEND + 1, e.FPOS)) return false;
    if (vypocet && e.KALEND >= 100) {
      if (KratsiNezKmen(*rozpd, kmen.EmployeeFields(e.FPOS, *record).u16(kmen::KALPOS) + 1, e.FPOS)) return false;
    }
  }
  return true;
}

}  // namespace pel::kontroly
