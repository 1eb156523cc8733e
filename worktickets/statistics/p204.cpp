/*
 * Computes the quarterly P-204 record from the employees' months, keeps it in a fixed-length file
 * and exports it as XML. ComputeP204 fills a record, and both ways of writing the statement, Save
 * and PutCsuP204File, pass it through FileImage. Load brings it back tidied, and ExportXml starts
 * with such a load, so edits must be saved before an export. Problems while computing, creating or
 * exporting are mostly shown in a message box and answered with false.
 */
#include "worktickets/statistics/p204.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <limits>
#include <filesystem>
#include <set>
#include <stdexcept>
#include <system_error>

#include "core/app/message_box.h"
#include "core/codepages/code_pages.h"
#include "core/text/utf8.h"
#include "xml/bindings/XmlBinding.h"
#include "xml/writers/XmlTextWriter.h"

namespace pel::worktickets {

namespace {

constexpr const char* kFileMessage =
    "Nelze pracovat se souborem ČSÚ P-204. Buď s ním již pracuje jiný uživatel nebo jiná chyba";

std::string Trim(std::string s) {
  const auto not_blank = [](unsigned char c) { return c != ' ' && c != '\t'; };
  s.erase(s.begin(), std::find_if(s.begin(), s.end(), not_blank));
  s.erase(std::find_if(s.rbegin(), s.rend(), not_blank).base(), s.end());
  return s;
}

// A wage kind within one of the ranges [from, to].
bool InRanges(int k, std::initializer_list<std::pair<int, int>> ranges) {
  // Both ends belong to the range, so with {10, 17} and {19, 50} kind 17 is in and 18 is out.
  return std::any_of(ranges.begin(), ranges.end(), [k](const auto& r) { return k >= r.first && k <= r.second; });
}
// The bonus kinds lie inside these ranges, so an amount of kind 35 counts as wage and as bonus.
// Kinds 62, 67 and 82 are left out here and are summed by IsEmployeeOther.
bool IsEmployeeWage(int k) {
  return InRanges(k, {{10, 17}, {19, 50}, {52, 59}, {63, 66}, {68, 70}, {74, 74}, {79, 81}, {90, 90}, {93, 94},
                      {178, 178}});
}
bool IsEmployeeBonus(int k) { return InRanges(k, {{31, 38}, {41, 49}}); }
bool IsEmployeeOther(int k) { return k == 62 || k == 67 || k == 82; }
bool IsOtherPersonReward(int k) {
  return InRanges(k, {{10, 50}, {52, 70}, {74, 74}, {79, 82}, {90, 90}, {93, 94}, {178, 178}});
}
// Same kinds as IsOtherPersonReward but for 61; IsDppReward leaves out 60 instead. All other kinds
// are common to the two, and the month's activity decides which set applies.
bool IsDpcReward(int k) {
  return InRanges(k, {{10, 50}, {52, 60}, {62, 70}, {74, 74}, {79, 82}, {90, 90}, {93, 94}, {178, 178}});
}
bool IsDppReward(int k) {
  return InRanges(k, {{10, 50}, {52, 59}, {61, 70}, {74, 74}, {79, 82}, {90, 90}, {93, 94}, {178, 178}});
}

template <typename Pred>
double SumOf(const TP204Month& m, Pred in_set) {
  double sum = 0;
  for (const auto& [kind, amount] : m.Paid) {
    if (in_set(kind)) sum += amount;
  }
  return sum;
}

// A count of persons or a number of thousands into its field, never
// wrapping: a value beyond the field's range is an error of the data.
template <typename T>
T Checked(double value) {
  // The check runs on the rounded 64-bit value before the cast: for a 16-bit field 65536 throws,
  // where a bare cast would store 0. ComputeP204 catches the exception.
  const std::int64_t v = RoundWt(value);
  if (v < std::numeric_limits<T>::min() || v > std::numeric_limits<T>::max()) {
    throw std::range_error("P-204 value out of range");
  }
  return static_cast<T>(v);
}

// Changes only the object in memory; the file keeps its old text until the next save.
void NormaliseLoaded(Type_CsuP204_obj& r) {
  r.SetNote(Trim(r.Note()));
  if (Trim(r.SummaryNumber()).empty()) r.SetSummaryNumber("00");
}

Bytes FileImage(const Type_CsuP204_obj& r) {
  // Trimming works on a copy, so writing a statement does not alter the caller's record.
  Type_CsuP204_obj copy = r;
  copy.SetNote(Trim(copy.Note()));
  // The file record must be at least as long as the record copied into it; bytes behind the copy
  // stay zero.
  Bytes image(kP204FileRecordLength, 0);
  copy.CopyRecordTo(image.data());
  return image;
}

}  // namespace

// Numbers come out without padding and an unknown code gives an empty text. Codes 6502 to 6507 are
// R01 to R06 and 6511 to 6516 are A01 to A06, with the note, NACE and summary number between them.
std::string Type_CsuP204_obj::ItemTextByCode(int code) const {
  std::string result;
  switch (code) {
    case 6501: result = std::to_string(Quarter()); break;
    case 6502: result = std::to_string(R01()); break;
    case 6503: result = std::to_string(R02()); break;
    case 6504: result = std::to_string(R03()); break;
    case 6505: result = std::to_string(R04()); break;
    case 6506: result = std::to_string(R05()); break;
    case 6507: result = std::to_string(R06()); break;
    case 6508: result = Trim(Note()); break;
    case 6509: result = std::to_string(Nace()); break;
    case 6510: result = Trim(SummaryNumber()); break;
    case 6511: result = std::to_string(A01()); break;
    case 6512: result = std::to_string(A02()); break;
    case 6513: result = std::to_string(A03()); break;
    case 6514: result = std::to_string(A04()); break;
    case 6515: result = std::to_string(A05()); break;
    case 6516: result = std::to_string(A06()); break;
    default: break;
  }
  return result;
}

// The buffer must have room for the whole record, as no length is passed.
void Type_CsuP204_obj::CopyRecordTo(std::uint8_t* buffer) const { std::copy(record_.begin(), record_.end(), buffer); }
void Type_CsuP204_obj::SetRecord(const std::uint8_t* buffer) {
  std::copy(buffer, buffer + kP204RecordLength, record_.begin());
}

int TCsuP204::Load(const std::string& path) {
  std::optional<Bytes> file;
  try {
    file = ReadWholeFile(path);
  } catch (const TWtFileError&) {
    return kP204NotOpened;
  }
  // A missing file is not created here and answers the same as one that cannot be read.
  if (!file) return kP204NotOpened;
  // The empty file made in months 1 and 2 ends here, giving a zero record and the short-read
  // result.
  if (file->size() < kP204FileRecordLength) {
    record_.fill(0);
    return kP204ShortRead;
  }
  SetRecord(file->data());
  NormaliseLoaded(*this);
  return kP204Read;
}

int TCsuP204::Save(const std::string& path) {
  // Save only updates an existing statement; creating one is left to OpenCsuP204File and
  // RemakeCsuP204File.
  if (!FileExists(path)) return 0;
  try {
    WriteWholeFile(path, FileImage(*this));
  } catch (const TWtFileError&) {
    return 0;
  }
  return 1;
}

std::string P204XmlText(const Type_CsuP204_obj& r, const TP204Company& company) {
  std::string nace = std::to_string(r.Nace());
  // The number has lost its leading zeros, so they are put back to six digits: 1110 becomes
  // "001110".
  if (nace.size() < 6) nace.insert(0, 6 - nace.size(), '0');
  std::string csum = Trim(r.SummaryNumber());
  if (csum.empty()) csum = "00";
  // The array fixes the order of the elements: the note comes last although its code lies between
  // R06 and A01. Quarter 1 of 2025 gives the period "2025Q1".
  const std::pair<const char*, std::string> items[] = {
      {"IC", Trim(company.Ico)},
      {"CSUM", csum},
      {"NACE", nace},
      {"OBDOBI", std::to_string(company.Year) + "Q" + std::to_string(r.Quarter())},
      {"R01", r.ItemTextByCode(6502)},
      {"R02", r.ItemTextByCode(6503)},
      {"R03", r.ItemTextByCode(6504)},
      {"R04", r.ItemTextByCode(6505)},
      {"R05", r.ItemTextByCode(6506)},
      {"R06", r.ItemTextByCode(6507)},
      {"A01", r.ItemTextByCode(6511)},
      {"A02", r.ItemTextByCode(6512)},
      {"A03", r.ItemTextByCode(6513)},
      {"A04", r.ItemTextByCode(6514)},
      {"A05", r.ItemTextByCode(6515)},
      {"A06", r.ItemTextByCode(6516)},
      {"POZN", r.ItemTextByCode(6508)},
  };
  // The record element stands at the margin as the root does, its items a
  // tab in, as the statistical office's files have always had them.
  pel::xml::XmlTextWriter out("Windows-1250", {"\t", "\r\n", 1}, "<?xml version = \"1.0\" encoding = \"Windows-1250\"?>");
  out.Open("P204").Open("ZAZNAM");
  for (const auto& [name, value] : items) out.Element(name, value);
  return out.Finish();
}

bool TCsuP204::ExportXml(const std::string& path, const std::string& xml_path, const TP204Company& company) {
  // The load overwrites this object, so unsaved edits are lost. A missing or short file ends the
  // export without a message.
  if (Load(path) != kP204Read) return false;
  std::error_code ec;
  const auto folder = std::filesystem::path(xml_path).parent_path();
  // A path without a folder part is accepted and means the current directory. With the error code
  // passed in, a failed folder check gives false and does not throw.
  if (xml_path.empty() || (!folder.empty() && !std::filesystem::is_directory(folder, ec))) {
    core::ShowInfoBox("Při vytváření souboru XML - Čsú P204 došlo k chybě", 'E');
    return false;
  }
  try {
    // The whole text is built before the file is touched, so an error in the data leaves an
    // earlier export in place.
    const std::string text = P204XmlText(*this, company);
    WriteWholeFile(xml_path, Bytes(text.begin(), text.end()));
  } catch (const pel::xml::XmlError& e) {
    // A text XML cannot carry (a control character keyed into the note) is
    // refused, and the file is not written: the office would reject it.
    core::ShowInfoBox(std::string("Při ukládání do XML došlo k chybě\n") + e.what(), 'E');
    return false;
  } catch (const std::exception&) {
    core::ShowInfoBox("Při ukládání do XML došlo k chybě", 'E');
    return false;
  }
  return true;
}

// A quarter is chosen from its last month on: March to May give 1, June to August 2, September to
// November 3, and 12 or 13 give 4. Months 1 and 2, like any other number, give 0, meaning that no
// quarter is complete.
int P204QuarterOfMonth(int m) {
  if (m >= 3 && m <= 5) return 1;
  if (m >= 6 && m <= 8) return 2;
  if (m >= 9 && m <= 11) return 3;
  if (m == 12 || m == 13) return 4;
  return 0;
}

int P204FirstMonthOfQuarter(int m) {
  const int q = P204QuarterOfMonth(m);
  // Month 7 belongs to quarter 2 here, and 3 * 2 - 2 gives 4, so the data start with April.
  return q == 0 ? 0 : 3 * q - 2;
}

// On false the record may be half filled, since the quarter is set first and a value out of range
// stops the setters midway. Callers should use it only after true.
bool ComputeP204(int processed_month, const std::vector<TP204Employee>& employees, Type_CsuP204_obj& record) {
  const int quarter = P204QuarterOfMonth(processed_month);
  if (quarter == 0) {
    core::ShowInfoBox("Sestava se vytváří po skončení alespoň 1. čtvrtletí", 'I');
    return false;
  }
  record.SetQuarter(static_cast<std::uint8_t>(quarter));
  try {
    double s1 = 0, s2 = 0, wages = 0, bonus = 0, other = 0, hours = 0;
    double hours_dpc = 0, hours_dpp = 0, rew_dpc = 0, rew_dpp = 0;
    std::set<std::string> dpp_persons, dpc_persons;
    for (const auto& e : employees) {
      for (const auto& m : e.Months) {
        // A negative class drops the month altogether, a positive one is an employee's month, and
        // zero falls through to the other persons below.
        if (m.Class < 0) continue;
        if (m.Class > 0) {
          s1 += m.ShareNatural;
          s2 += m.ShareConverted;
          wages += SumOf(m, IsEmployeeWage);
          bonus += SumOf(m, IsEmployeeBonus);
          other += SumOf(m, IsEmployeeOther);
          hours += m.Hours;
          // Without this an employee's amounts would be added again as another person's reward.
          continue;
        }
        // This happens before the activity is looked at, so rewards counted below for A05 and A06
        // are in R05 as well, and a month with any other activity adds to R05 alone.
        other += SumOf(m, IsOtherPersonReward);
        // The sets count persons and not months: three months or two contracts with the same key
        // count once. Capitals make spellings that differ only in case one person. Somebody with
        // both kinds of activity is counted in each set.
        const std::string key = e.Y2f + core::utf8_upper(e.Y104a) + core::utf8_upper(e.Y104b);
        if (m.Activity == 1) {
          hours_dpc += m.Hours;
          rew_dpc += SumOf(m, IsDpcReward);
          dpc_persons.insert(key);
        } else if (m.Activity == 2 || m.Activity == 22) {
          hours_dpp += m.Hours;
          rew_dpp += SumOf(m, IsDppReward);
          dpp_persons.insert(key);
        }
      }
    }
    // Monthly shares become a quarterly average: a share of 1 in each of three months sums to 3
    // and gives 1. The divisor is fixed, so the months passed in must be those of one quarter.
    record.SetR01(Checked<std::uint16_t>(s1 / 3.0));
    record.SetR02(Checked<std::uint16_t>(s2 / 3.0));
    // Amounts are summed in full and rounded to thousands once at the end, so small ones are not
    // lost: 1,250,000 gives 1250. Hours are rounded but not divided.
    record.SetR03(Checked<std::int32_t>(wages / 1000.0));
    record.SetR04(Checked<std::int32_t>(bonus / 1000.0));
    record.SetR05(Checked<std::int32_t>(other / 1000.0));
    record.SetR06(Checked<std::int32_t>(hours));
    record.SetA01(Checked<std::uint16_t>(static_cast<double>(dpp_persons.size())));
    record.SetA02(Checked<std::uint16_t>(static_cast<double>(dpc_persons.size())));
    record.SetA03(Checked<std::int32_t>(hours_dpp));
    record.SetA04(Checked<std::int32_t>(hours_dpc));
    record.SetA05(Checked<std::int32_t>(rew_dpp / 1000.0));
    record.SetA06(Checked<std::int32_t>(rew_dpc / 1000.0));
    // These three items have no source in the employees' data, so a fresh statement starts with
    // them blank or zero.
    record.SetNote("");
    record.SetNace(0);
    record.SetSummaryNumber("00");
  } catch (const std::exception&) {
    core::ShowInfoBox("Nepodařilo se napočítat údaje pro ČSÚ P-204", 'E');
    return false;
  }
  return true;
}

namespace {

// The statement is written whole under a name of its own beside the file
// and only then put at the file's name, so that a program killed while it
// computes or writes leaves no empty or half-written statement that the
// next opening would take for the one being edited, and (when made anew)
// the old statement stays until the new one is complete.
bool PutCsuP204File(const std::string& path, int processed_month, const std::vector<TP204Employee>& employees,
                    bool replace) {
  std::error_code ec;
  // This comes before the computation, so an existing statement is refused without the work of
  // summing. The check alone cannot exclude a file made a moment later; the link below does that.
  if (!replace && std::filesystem::exists(path, ec)) {
    // A file that exists belongs to a statement being edited.
    core::ShowInfoBox(kFileMessage, 'E');
    return false;
  }
  Type_CsuP204_obj record;
  if (!ComputeP204(processed_month, employees, record)) {
    // Months 1 and 2 open an empty statement (read as a short one).
    if (!replace) {
      // O_EXCL makes the call fail if the file has appeared since the check, so somebody else's
      // statement is neither opened nor emptied.
      const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
      if (fd >= 0) ::close(fd);
    }
    // The answer is false even when the empty file has just been made.
    return false;
  }
  // The name is in the same folder because rename and link work only within one file system.
  const std::string made = path + ".new";
  try {
    WriteWholeFile(made, FileImage(record));
  } catch (const TWtFileError&) {
    // Whatever part was written goes, so no remnant stays beside the statement.
    std::filesystem::remove(made, ec);
    core::ShowInfoBox(kFileMessage, 'E');
    return false;
  }
  // Made new, the statement never replaces one another user made meanwhile.
  const bool placed = replace ? ::rename(made.c_str(), path.c_str()) == 0 : ::link(made.c_str(), path.c_str()) == 0;
  // After link the file has two names and this drops the spare one; after rename the name is
  // already gone and nothing happens. If placing failed, it clears the finished but unused copy.
  std::filesystem::remove(made, ec);
  if (!placed) {
    core::ShowInfoBox(kFileMessage, 'E');
    return false;
  }
  return true;
}

}  // namespace

// An existing file is never overwritten. In months 1 and 2 the answer is false although an empty
// statement may now exist, so false does not mean that there is no file.
bool OpenCsuP204File(const std::string& path, int processed_month, const std::vector<TP204Employee>& employees) {
  return PutCsuP204File(path, processed_month, employees, false);
}

// Replaces an existing statement in one step, or creates it if there is none; what was typed into
// the old one is not carried over. In months 1 and 2 the old file stays untouched.
bool RemakeCsuP204File(const std::string& path, int processed_month, const std::vector<TP204Employee>& employees) {
  return PutCsuP204File(path, processed_month, employees, true);
}

}  // namespace pel::worktickets
