/*
 * Copies a finished accounting output from the accounting folder to another folder and tells when
 * the output is missing. CopyAccountingOutputs picks the way by format: the invoice files of
 * format 51 go as a numbered set, other formats as one main file, with a second one for 52 and 56.
 * Both ways end in CopyAccountingOutputFile, which checks the source, name and folder before it
 * touches the target. Existing files are removed only after the question is answered with yes. The
 * first failure ends the work, and files copied before it stay.
 */
#include "accounting/outputs/output_copy.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

#include "core/files/file_utils.h"
#include "core/text/S_STR.h"
#include "platform/drives/drives.h"

namespace pel::accounting::outputs {

namespace fs = std::filesystem;

namespace output_copy_detail {

// A stored folder ("D:\UCTO\", the diskette "A:\") lies where drives.ini
// maps its drive; on a drive the map does not name it has no place (empty),
// rather than a folder of that name under the working folder.
std::string WithSlash(std::string folder) {
  folder = platform::to_native_path(folder);
  // An empty path must stay empty: with a slash added, an unmapped drive would turn into the root
  // folder.
  if (!folder.empty() && folder.back() != '/') folder += '/';
  return folder;
}

// The number of an invoice file's name, 0 for any other name.
long InvoiceNumberOf(const std::string& name) {
  static constexpr std::string_view kHead = "FAKTURY";
  static constexpr std::string_view kTail = ".TXT";
  // Demands at least one character between head and tail, which also keeps the offsets below in
  // range.
  if (name.size() <= kHead.size() + kTail.size()) return 0;
  std::string upper = name;
  // Names match in any letter case. The unsigned char matters because toupper is undefined for
  // negative values.
  std::transform(upper.begin(), upper.end(), upper.begin(), [](unsigned char c) { return std::toupper(c); });
  if (upper.compare(0, kHead.size(), kHead) != 0 || upper.compare(upper.size() - kTail.size(), kTail.size(), kTail) != 0)
    return 0;
  const std::string digits = upper.substr(kHead.size(), upper.size() - kHead.size() - kTail.size());
  // No leading zero, so each number has one spelling, and at most six digits, so stol cannot
  // overflow. "faktury12.txt" gives 12, while "FAKTURY01.TXT" and "FAKTURY1234567.TXT" give 0.
  if (digits.empty() || digits.size() > 6 || digits[0] == '0' ||
      !std::all_of(digits.begin(), digits.end(), [](unsigned char c) { return std::isdigit(c) != 0; }))
    return 0;
  return std::stol(digits);
}

OutputCopyResult Failed(int code, std::string message) { return {false, code, std::move(message)}; }

}  // namespace output_copy_detail

// Returns the names as spelled on disk. A folder that is missing or cannot be read gives an empty
// list, not an exception.
std::vector<std::string> InvoiceFileNamesIn(const std::string& folder) {
  namespace d = output_copy_detail;
  std::vector<std::pair<long, std::string>> found;
  std::error_code ec;
  for (fs::directory_iterator it(d::WithSlash(folder), ec), end; !ec && it != end; it.increment(ec)) {
    if (!it->is_regular_file(ec)) continue;
    const std::string name = it->path().filename().string();
    if (const long n = d::InvoiceNumberOf(name); n > 0) found.emplace_back(n, name);
  }
  // Sorts by number first, so FAKTURY2.TXT comes before FAKTURY10.TXT, which sorting by name would
  // reverse.
  std::sort(found.begin(), found.end());
  std::vector<std::string> names;
  for (auto& [n, name] : found) names.push_back(std::move(name));
  return names;
}

// An empty text means the output is there. The message shows the folder as stored, not the mapped
// path that was searched.
std::string MissingAccountingOutputText(int code, const NameParameters& p, const std::string& accounting_dir) {
  namespace d = output_copy_detail;
  const std::string folder = d::WithSlash(accounting_dir);
  const std::string name = AccountingOutputFileName(code, p);
  std::error_code ec;
  if (MapAccountingFormatToVersion(code) == 51) {
    // For invoices a file of any number is enough, even when the expected name is absent.
    if (fs::exists(folder + name, ec) || !InvoiceFileNamesIn(folder).empty()) return {};
    return "Chyba - výstupní soubor účetnictví nexistuje.\n\rHledaný soubor: " + accounting_dir + "FAKTURY1.TXT";
  }
  if (fs::exists(folder + name, ec)) return {};
  return "Chyba - výstupní soubor účetnictví nexistuje.\n\rHledaný soubor: " + accounting_dir + name;
}

// Failure codes: 1 when the user refuses to overwrite, -1 for a missing source, an empty name or
// an unusable folder, -2 when the old file cannot be removed, -3 when the copying fails.
OutputCopyResult CopyAccountingOutputFile(const std::string& accounting_dir, const std::string& source_name,
                                          const std::string& folder, const std::string& target_name,
                                          const OutputCopyQuestion& ask) {
  namespace d = output_copy_detail;
  std::error_code ec;
  const std::string source = d::WithSlash(accounting_dir) + source_name;
  if (!fs::is_regular_file(source, ec))
    return d::Failed(-1, "Vstupní soubor účetnictví ( " + source_name + " ) nenalezen.");
  const std::string name = core::TrimSpaces(target_name);
  if (name.empty()) return d::Failed(-1, "Zadejte prosím název výstupního účetního souboru.");
  const std::string native = d::WithSlash(folder);
  // Without this stop, the bare file name would be written to the working folder.
  if (native.empty()) return d::Failed(-1, "Adresář kopie ( " + folder + " ) nelze založit.");
  // A drive root such as "A:\" has three characters and is not created. For longer folders the
  // test is whether the folder exists afterwards, so one that was already there passes.
  if (folder.size() >= 4) {
    fs::create_directories(native, ec);
    if (!fs::is_directory(native, ec)) return d::Failed(-1, "Adresář kopie ( " + folder + " ) nelze založit.");
  }
  const std::string target = native + name;
  if (fs::exists(target, ec)) {
    // Without a question callback the answer counts as no, so nothing is overwritten silently.
    if (!ask || !ask("Soubor se stejným jménem (" + target + ") již existuje,\n\rchcete jej přepsat ?"))
      return d::Failed(1, "Kopie přerušena uživatelem - zakázal nahrazení souboru.");
    if (!fs::remove(target, ec) || ec) return d::Failed(-2, "Nelze nahradit předchozí soubor zálohy : " + target + " .");
  }
  if (!core::CopyFileWithProgress(source, target)) return d::Failed(-3, target + " nelze zkopírovat.");
  return {};
}

// Clears the target before copying, so that a shorter run does not leave old files beside its own:
// with FAKTURY1 to 3 there and two new ones, number 3 would otherwise remain.
OutputCopyResult CopyAccountingInvoiceFiles(const std::string& accounting_dir, const std::string& folder,
                                            const OutputCopyQuestion& ask) {
  namespace d = output_copy_detail;
  const std::string native = d::WithSlash(folder);
  for (const std::string& name : InvoiceFileNamesIn(native)) {
    const std::string path = native + name;
    // A no here only keeps the file. If a new file has the same name, the copy asks again, and a
    // no there ends the whole run with code 1.
    if (!ask || !ask("Soubor se stejným jménem (" + path + ") již existuje,\n\rchcete jej smazat ?")) continue;
    std::error_code ec;
    if (!fs::remove(path, ec) || ec) return d::Failed(-2, "Nelze smazat předchozí soubor zálohy : " + path + " .");
  }
  for (const std::string& name : InvoiceFileNamesIn(accounting_dir)) {
    OutputCopyResult r = CopyAccountingOutputFile(accounting_dir, name, folder, name, ask);
    if (!r.ok) return r;
  }
  return {};
}

// The target name applies to the main file only; invoice files and the second file keep their own
// names.
OutputCopyResult CopyAccountingOutputs(int code, const NameParameters& p, const std::string& accounting_dir,
                                       const std::string& folder, const std::string& target_name,
                                       const OutputCopyQuestion& ask) {
  const int format = MapAccountingFormatToVersion(code);
  if (format == 51) return CopyAccountingInvoiceFiles(accounting_dir, folder, ask);
  const std::string main_name = AccountingOutputFileName(code, p);
  OutputCopyResult r = CopyAccountingOutputFile(accounting_dir, main_name, folder, target_name, ask);
  if (!r.ok) return r;
  // Codes 252 and 256 give the name of the second file of formats 52 and 56. It is copied only
  // after the main file succeeded, and its result becomes the result of the call.
  if (format == 52 || format == 56) {
    const std::string second = AccountingOutputFileName(format == 52 ? 252 : 256, p);
    r = CopyAccountingOutputFile(accounting_dir, second, folder, second, ask);
  }
  return r;
}

}  // namespace pel::accounting::outputs
