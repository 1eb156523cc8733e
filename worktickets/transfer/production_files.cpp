/*
 * Brings one production or wage file into the period's data folder, finds it there again and reads
 * its fixed-length records. ImportProductionFile checks or converts the whole content in memory
 * before it replaces anything in the period. CSV text passes through ConvertProductionCsv, which
 * builds production records and, where the lines carry a performance, a report set beside them.
 * File names are derived from the period alone, so the import and FindProductionFile agree on them
 * without passing a name along.
 */
#include "worktickets/transfer/production_files.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <span>

#include "core/app/message_box.h"
#include "payrolldata/dbf/S_Dbf.h"
#include "platform/bytes/record.h"
#include "records/layouts/mzv.h"
#include "worktickets/files/report_set.h"

namespace pel::worktickets {

namespace production_detail {

// Keeps the last two digits, padded with a zero: 7 gives "07" and 107 gives "07" as well.
std::string TwoDigits(int v) {
  char b[16];
  std::snprintf(b, sizeof b, "%02d", v % 100);
  return b;
}

// The second remainder keeps the digit from going negative: 2024 gives "4", and -3 gives 7, not
// "-3".
std::string LastYearDigit(int year) { return std::to_string(((year % 10) + 10) % 10); }

// A carriage return is dropped at the end only. Lines are cut at the line feed, so in a CRLF file
// it would otherwise stick to the last field and make a blank line look filled.
std::string_view TrimBlanks(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

// A whole integer of the 32-bit range; nothing for any other text.
std::optional<std::int32_t> WholeNumber(std::string_view text) {
  text = TrimBlanks(text);
  // from_chars accepts a minus but no plus sign, so a leading plus is taken off here.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  std::int32_t v = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  // The parse must reach the end of the text: "12a" gives nothing, and neither does "3000000000",
  // which overflows 32 bits.
  if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return v;
}

// A decimal number ("." or "," before the fraction) as whole hundredths
// and whole units, the fraction cut off; nothing when it does not parse.
struct TCutDecimal {
  // "7,25" gives 725 here and 7 in Units.
  std::int64_t Hundredths = 0;
  std::int64_t Units = 0;
};
// The sign is set aside and applied at the end, because "-0,5" has whole units of 0 and would lose
// it: the result is -50 hundredths and 0 units. Digits past the second are cut, not rounded, so
// "-1,259" gives -125 and -1.
std::optional<TCutDecimal> CutDecimal(std::string_view text) {
  text = TrimBlanks(text);
  bool negative = false;
  if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  const auto sep = text.find_first_of(".,");
  const std::string_view whole = text.substr(0, sep);
  const std::string_view fraction = sep == std::string_view::npos ? std::string_view{} : text.substr(sep + 1);
  // One side of the separator may be empty: ",5" is 50 hundredths and "5," is 500. A lone
  // separator or an empty text is no number.
  if (whole.empty() && fraction.empty()) return std::nullopt;
  const auto digits = [](std::string_view s) {
    return std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
  };
  // Twelve whole digits at most keep units * 100 well inside 64 bits, so the arithmetic below
  // cannot overflow.
  if (!digits(whole) || !digits(fraction) || whole.size() > 12) return std::nullopt;
  std::int64_t units = 0;
  for (char c : whole) units = units * 10 + (c - '0');
  std::int64_t cents = 0;
  // Missing fraction digits count as 0, so "1,5" gives 50 and not 5.
  for (std::size_t i = 0; i < 2; ++i) cents = cents * 10 + (i < fraction.size() ? fraction[i] - '0' : 0);
  TCutDecimal out{units * 100 + cents, units};
  if (negative) out = {-out.Hundredths, -out.Units};
  return out;
}

// The fields of a line: ";" separates, a field may stand in double quotes
// (two quotes inside stand for one).
std::vector<std::string> SplitCsvLine(std::string_view line) {
  // Starting with one empty field makes the count one more than the separators: "a;;b" gives three
  // fields, the middle one empty.
  std::vector<std::string> fields(1);
  bool quoted = false;
  for (std::size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (c == '"') {
      // The doubled quote is tested before the closing one, and its second half is skipped. The
      // field "x;""y""" therefore comes out as x;"y", its semicolon kept because it stands inside
      // the quotes.
      if (quoted && i + 1 < line.size() && line[i + 1] == '"') {
        fields.back() += '"';
        ++i;
      } else {
        quoted = !quoted;
      }
    } else if (c == ';' && !quoted) {
      fields.emplace_back();
    } else {
      fields.back() += c;
    }
  }
  return fields;
}

// Turns the write error into false, so that each caller can show its own message.
bool ReplaceFile(const std::string& path, const Bytes& bytes) {
  try {
    WriteWholeFile(path, bytes);
    return true;
  } catch (const TWtFileError&) {
    return false;
  }
}

// A file that was not there counts as removed, since remove reports no error for it. The result
// tells whether the path is free afterwards.
bool RemoveIfThere(const std::string& path) {
  std::error_code ec;
  std::filesystem::remove(path, ec);
  return !ec && !std::filesystem::exists(path, ec);
}

}  // namespace production_detail

namespace pd = production_detail;

// Always two characters, so the file names keep their length. Below 100 it is the number itself (7
// gives "07", a negative one "00"); above, a letter stands for the decade: 100 gives "A0", 137
// "D7" and 255 "P5".
std::string PlantCode(int p) {
  if (p < 100) return pd::TwoDigits(std::max(p, 0));
  p = std::min(p, 255);
  // 250-255 fall in the sixteenth decade, "P".
  return std::string(1, static_cast<char>('A' + (p - 100) / 10)) + std::to_string((p - 100) % 10);
}

// Plant 7 in May 2024 with ".DTA" gives "MZV07054.DTA": plant code, month, last digit of the year.
std::string ProductionFileName(const TProductionPeriod& period, std::string_view extension) {
  return "MZV" + PlantCode(period.PlantNumber) + pd::TwoDigits(period.Month) + pd::LastYearDigit(period.Year) +
         std::string(extension);
}

std::string ProductionPieceFileName(const TProductionPeriod& period) {
  return "MZP" + PlantCode(period.PlantNumber) + pd::TwoDigits(period.Month) + pd::LastYearDigit(period.Year) +
         ".DTA";
}

// Carries the full year and no plant: May 2024 gives "MU_souhrn_202405_Mzdy.dbf".
std::string SummaryDbfFileName(const TProductionPeriod& period) {
  char year[16];
  std::snprintf(year, sizeof year, "%04d", period.Year);
  return std::string("MU_souhrn_") + year + pd::TwoDigits(period.Month) + "_Mzdy.dbf";
}

// Here the year digit stands before the month, the reverse of the MZV names: May 2024 gives
// "MZDY405.CSV".
std::string WagesCsvFileName(const TProductionPeriod& period) {
  return "MZDY" + pd::LastYearDigit(period.Year) + pd::TwoDigits(period.Month) + ".CSV";
}

// The name the copy gets in the period folder, whatever the chosen source file is called.
std::string ExpectedProductionFileName(TProductionSource kind, const TProductionPeriod& period) {
  switch (kind) {
    case TProductionSource::Binary: return ProductionFileName(period, ".DTA");
    case TProductionSource::PieceBinary: return ProductionPieceFileName(period);
    case TProductionSource::ProductionCsv: return ProductionFileName(period, ".CSV");
    case TProductionSource::SummaryDbf: return SummaryDbfFileName(period);
    case TProductionSource::WagesCsv: return WagesCsvFileName(period);
  }
  return {};
}

// The caller must provide kProductionRecordLength writable bytes; a bare pointer leaves no way to
// check it here.
void PutProductionRecord(std::uint8_t* at, const TProductionRecord& r) {
  platform::ByteView f{std::span<std::uint8_t>(at, kProductionRecordLength)};
  f.set(mzv::PERSONAL_NUMBER, r.PersonalNumber);
  f.set(mzv::WAGE_CODE, r.WageCode);
  f.set(mzv::AMOUNT, r.Amount);
  f.set(mzv::HOURS, r.Hours);
  f.set(mzv::DAYS, r.Days);
}

// The values are matched to the members of TProductionRecord by position, so this order has to
// follow the declaration there.
TProductionRecord GetProductionRecord(const std::uint8_t* at) {
  const platform::ConstByteView f{std::span<const std::uint8_t>(at, kProductionRecordLength)};
  return {f.i32(mzv::PERSONAL_NUMBER), f.i16(mzv::WAGE_CODE), f.i32(mzv::AMOUNT), f.i32(mzv::HOURS),
          f.i16(mzv::DAYS)};
}

std::vector<TProductionRecord> LoadProductionRecords(const std::string& path) {
  const std::optional<Bytes> file = ReadWholeFile(path);
  if (!file) throw TWtFileError("Soubor " + path + " neexistuje.");
  // The loop below steps by whole records and reads a full one each time, so a cut last record
  // must be refused before it.
  if (const std::string why = DescribeCutRecords(path, *file, kProductionRecordLength, false); !why.empty())
    throw TWtFileError(why);
  std::vector<TProductionRecord> records;
  records.reserve(file->size() / kProductionRecordLength);
  for (std::size_t at = 0; at < file->size(); at += kProductionRecordLength)
    records.push_back(GetProductionRecord(file->data() + at));
  return records;
}

// The sort is stable: records of one employee keep the order they had in the file.
void SortByPersonalNumber(std::vector<TProductionRecord>& records) {
  std::stable_sort(records.begin(), records.end(),
                   [](const auto& a, const auto& b) { return a.PersonalNumber < b.PersonalNumber; });
}

TFoundProductionFile FindProductionFile(TProductionSource kind, const std::string& period_folder, bool state_out,
                                        const TProductionPeriod& period) {
  // In state OUT the production file is looked for in the IN folder: "D:/PAY/OUT/DTA/" becomes
  // "D:/PAY/IN/DTA/". The search runs on an upper-case copy of equal length, so the place found
  // also fits the original, whose other characters keep their case. 9 is the length of the
  // searched piece. The folder must end with a separator, as names are appended directly.
  std::string folder = period_folder;
  if (state_out) {
    std::string upper = folder;
    for (auto& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    for (const char* out : {"/OUT/DTA/", "\\OUT\\DTA\\"}) {
      const auto at = upper.find(out);
      if (at != std::string::npos) {
        folder.replace(at, 9, out[0] == '/' ? "/IN/DTA/" : "\\IN\\DTA\\");
        break;
      }
    }
  }
  TFoundProductionFile found;
  // Apart from the summary DBF the kind does not matter: both CSV forms have been converted to a
  // binary file by the import. The piece file wins when both binary files exist.
  if (kind == TProductionSource::SummaryDbf) {
    found.Name = SummaryDbfFileName(period);
  } else if (FileExists(folder + ProductionPieceFileName(period))) {
    found.Name = ProductionPieceFileName(period);
    found.PieceFile = true;
  } else {
    found.Name = ProductionFileName(period, ".DTA");
  }
  if (!FileExists(folder + found.Name)) return {};
  found.Path = folder + found.Name;
  found.PlantCode = PlantCode(period.PlantNumber);
  return found;
}

// Works in memory only; target merely names the file in the messages. The wages form has a heading
// and holds number, code, hours, days and amount in fields 0, 2, 3, 4 and 5. The other form holds
// number, code, amount, hours and days in fields 0 to 4, then optionally performance and cost
// centre.
TCsvConversion ConvertProductionCsv(TProductionSource kind, std::string_view text, const std::string& target,
                                    const TProductionEmployeeOf& employee_of, const TPayrollWageTypeOf& wage_type_of) {
  TCsvConversion out;
  const bool wages_form = kind == TProductionSource::WagesCsv;
  // A byte order mark left in place would become part of the first field and spoil the first
  // personal number.
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  const std::string stop = "...import nelze provést.";
  // Drops what was converted so far, so a failed result carries the message and no half-built
  // records.
  const auto fail = [&](std::string message) {
    out = {};
    out.Error = std::move(message);
    return out;
  };
  bool first_data_line = true;
  std::size_t line_number = 0;
  std::size_t start = 0;
  // The last line needs no line feed: its end is the text's size, and start then moves past it and
  // ends the loop. A text that does end with one gives an extra empty line, skipped below.
  while (start <= text.size()) {
    const std::size_t end = std::min(text.find('\n', start), text.size());
    const std::string_view line = text.substr(start, end - start);
    start = end + 1;
    // Counted before lines are skipped, so the number in a message is the line's place in the
    // file, with heading and blank lines included.
    ++line_number;
    if (wages_form && line_number == 1) continue;  // the heading
    if (pd::TrimBlanks(line).empty()) continue;
    const std::string n = std::to_string(line_number);
    const std::vector<std::string> f = pd::SplitCsvLine(line);
    if (f.size() < 5) return fail("Chyba při kopii souboru " + target + " chybný počet položek na řádku " + n + stop);
    const std::string bad_values = "Chyba při kopii souboru " + target + " chybné hodnoty položek na řádku " + n + stop;
    const auto personal = pd::WholeNumber(f[0]);
    const auto code = pd::WholeNumber(f[wages_form ? 2 : 1]);
    // The code is kept in 16 bits: one that does not fit would come back
    // as another code, and -1 there marks no code at all.
    if (!personal || !code || *code < std::numeric_limits<std::int16_t>::min() || *code > 0xFFFF ||
        (*code & 0xFFFF) == 0xFFFF)
      return fail(bad_values);
    TProductionRecord r;
    r.PersonalNumber = *personal;
    // Codes above 32767 are stored as negative numbers: 40000 is kept as -25536, and the unsigned
    // cast before the wage type lookup makes it 40000 again.
    r.WageCode = static_cast<std::int16_t>(static_cast<std::uint16_t>(*code));
    std::int64_t days = 0;
    // Unlike number and code, a value here that does not parse counts as 0. In the wages form
    // hours "7,5" become 750 and days "2,5" become 2.
    if (wages_form) {
      const auto hours = pd::CutDecimal(f[3]);
      const auto day_count = pd::CutDecimal(f[4]);
      r.Amount = f.size() > 5 ? pd::WholeNumber(f[5]).value_or(0) : 0;
      if (hours && (hours->Hundredths > std::numeric_limits<std::int32_t>::max() ||
                    hours->Hundredths < std::numeric_limits<std::int32_t>::min()))
        return fail(bad_values);
      r.Hours = hours ? static_cast<std::int32_t>(hours->Hundredths) : 0;
      days = day_count ? day_count->Units : 0;
    } else {
      r.Amount = pd::WholeNumber(f[2]).value_or(0);
      r.Hours = pd::WholeNumber(f[3]).value_or(0);
      days = pd::WholeNumber(f[4]).value_or(0);
    }
    // A day count the record's 16 bits cannot hold is refused, never wrapped.
    if (days < std::numeric_limits<std::int16_t>::min() || days > std::numeric_limits<std::int16_t>::max())
      return fail(bad_values);
    r.Days = static_cast<std::int16_t>(days);

    bool write = true;
    if (!wages_form) {
      // The first data line decides whether the file has a report set, and every later line must
      // agree, otherwise the whole conversion fails.
      const bool performance = f.size() > 5 && !pd::TrimBlanks(f[5]).empty();
      if (first_data_line) {
        out.WithReportSet = performance;
      } else if (out.WithReportSet && !performance) {
        return fail("Chyba při kopii souboru " + target + "\n\r" +
                    " - výkon musí být uveden u všech položek..neuveden na řádku " + n + "\n\r" + stop);
      } else if (!out.WithReportSet && performance) {
        return fail("Chyba při kopii souboru " + target + "\n\r" + "-výkon musí být uveden u všech položek." + "\n\r" +
                    stop);
      }
      if (performance) {
        // Without a lookup function nobody is found, so a line with a performance is then left
        // out.
        const auto employee = employee_of ? employee_of(r.PersonalNumber) : std::nullopt;
        if (!employee) {
          write = false;  // nobody has the number: neither file gets the line
        } else {
          const int wage_type = wage_type_of ? wage_type_of(static_cast<std::uint16_t>(r.WageCode)) : 0;
          // A wage type of 0 keeps the line out of the report set, but its production record is
          // still written.
          if (wage_type != 0) {
            const bool own_centre = f.size() > 6 && !pd::TrimBlanks(f[6]).empty();
            TType_HrubeMzdySes s;
            s.SetTicketType(wage_type == 12 ? 2 : 1);
            s.SetHomeCostCentre(employee->Department);
            s.SetEmployee(employee->EmployeeId);
            // A cost centre given on the line goes before the employee's own.
            s.SetDepartment(own_centre ? pd::WholeNumber(f[6]).value_or(0) : employee->CostCentre);
            s.SetWageKind(static_cast<std::uint8_t>(wage_type));
            // The report set counts hundredths; this form gives tenths.
            s.SetHours(r.Hours * 10);
            s.SetWorkType(pd::WholeNumber(f[5]).value_or(-1));
            s.SetUnitCode("0");
            s.SetWage(r.Amount);
            out.ReportSet.insert(out.ReportSet.end(), s.Raw().begin(), s.Raw().end());
          }
        }
      }
    }
    // Cleared even when the line itself is left out, so an unknown person on the first line still
    // settles the form of the file.
    first_data_line = false;
    if (!write) continue;
    std::uint8_t bytes[kProductionRecordLength];
    PutProductionRecord(bytes, r);
    out.Production.insert(out.Production.end(), bytes, bytes + kProductionRecordLength);
  }
  out.Ok = true;
  return out;
}

// The checks and the conversion come first and the period is changed last. False also stands for a
// user who declined to load the file again; that case shows no further message.
bool ImportProductionFile(const TProductionImport& import, const std::string& source) {
  const std::string stop = " do mezd ...import nelze provést.";
  if (!FileExists(source)) {
    core::ShowInfoBox("Nelze nalést soubor:" + source + "\r\nImport se neprovede.\r\n"
                      "Zkontrolujte umístění a zkuste prosím znovu.",
                      'E');
    return false;
  }
  const std::string name = ExpectedProductionFileName(import.Kind, import.Period);
  const std::string target = import.PeriodFolder + name;
  if (FileExists(target) &&
      core::AskYesNoInfo("Soubor (" + name + ") již ve mzdách existuje, chcete jej znovu načíst ?") !=
          platform::Answer::Yes)
    return false;
  Bytes content;
  try {
    content = ReadWholeFile(source).value_or(Bytes{});
  } catch (const TWtFileError&) {
    core::ShowInfoBox("Chyba při kopii souboru (chyba přístupu)" + source + stop, 'E');
    return false;
  }
  const bool csv = import.Kind == TProductionSource::ProductionCsv || import.Kind == TProductionSource::WagesCsv;
  // A cut file from outside never replaces the period's former one.
  if (import.Kind == TProductionSource::Binary || import.Kind == TProductionSource::PieceBinary) {
    if (const std::string why = DescribeCutRecords(source, content, kProductionRecordLength, false); !why.empty()) {
      core::ShowInfoBox(why + stop, 'E');
      return false;
    }
  }
  if (import.Kind == TProductionSource::SummaryDbf && !payrolldata::IsReadableDbfFile(source, "Import")) return false;
  TCsvConversion converted;
  if (csv) {
    converted = ConvertProductionCsv(import.Kind, std::string_view(reinterpret_cast<const char*>(content.data()),
                                                                   content.size()),
                                     target, import.EmployeeOf, import.WageTypeOf);
    // Nothing of the period is touched by a file that does not convert.
    if (!converted.Ok) {
      core::ShowInfoBox(converted.Error, 'E');
      return false;
    }
  }
  // The first change to the period. The source is stored unaltered, a CSV too; its converted
  // records go to a second file below. A failure after this point returns false with this copy
  // already replaced.
  if (!pd::ReplaceFile(target, content)) {
    core::ShowInfoBox("Chyba při kopii souboru (chyba přístupu)" + source + stop, 'E');
    return false;
  }
  // The former report set belongs to the former file.
  (void)pd::RemoveIfThere(import.PeriodFolder + kReportSetFileName);
  // The other kinds are used just as they were copied, so there is nothing more to write.
  if (!csv) return true;
  const std::string output = import.PeriodFolder + (import.Kind == TProductionSource::WagesCsv
                                                        ? ProductionPieceFileName(import.Period)
                                                        : ProductionFileName(import.Period, ".DTA"));
  const auto cannot_delete = [](const std::string& path) {
    core::ShowInfoBox("Chyba při kopii souboru - soubor " + path + " nelze smazat...import nelze provést.", 'E');
  };
  // The wages form is written under the piece name, so the period's MZV file is removed. If that
  // fails the user is told and the import goes on, since FindProductionFile takes the piece file
  // first.
  if (import.Kind == TProductionSource::WagesCsv) {
    const std::string former = import.PeriodFolder + ProductionFileName(import.Period, ".DTA");
    if (FileExists(former) && !pd::RemoveIfThere(former)) cannot_delete(former);
  }
  if (!pd::ReplaceFile(output, converted.Production)) {
    cannot_delete(output);
    return false;
  }
  // Written only when the lines carried a performance; otherwise the period is left without a
  // report set, the former one having been removed above.
  if (converted.WithReportSet && !pd::ReplaceFile(import.PeriodFolder + kReportSetFileName, converted.ReportSet)) {
    core::ShowInfoBox("Chyba při kopii souboru " + import.PeriodFolder + kReportSetFileName + stop, 'E');
    return false;
  }
  core::ShowInfoBox("Import byl v pořádku proveden.", 'I');
  return true;
}

}  // namespace pel::worktickets
