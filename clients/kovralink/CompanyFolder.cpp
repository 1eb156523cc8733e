/*
 * Builds the text that names a company from its parameter file. DescribeCompanyFolder picks the
 * folder with CompanyParamFolder, reads one whole record and hands it to FormatCompanyPeriodText;
 * a failure on the way becomes a text that starts with "-" and ends with CompanyLabel.
 * GetCompanyDescription tells the two outcomes apart by that first character, so a new failure
 * text must begin with "-" too.
 */
#include "clients/kovralink/CompanyFolder.h"

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <vector>

#include "core/codepages/code_pages.h"
#include "params/company/ParamFileLayout.h"
#include "platform/bytes/record.h"
#include "platform/drives/drives.h"
#include "records/layouts/param.h"

namespace pel::clients::kovralink {

namespace fs = std::filesystem;
namespace mz = params::mzparam;

namespace {

constexpr std::size_t kNameLimit = 70;

// Pads on the left only and never shortens: 7 with 3 digits gives "007", 2026 stays "2026".
std::string padded(int value, int digits) {
  std::string text = std::to_string(value);
  while (text.size() < static_cast<std::size_t>(digits)) text.insert(text.begin(), '0');
  return text;
}

// A length-prefixed text of the record without its trailing blanks.
std::string stored_text(std::span<const std::uint8_t> record, const params::ParamField& field) {
  // Without this check the subtraction in the second clamp below would wrap around.
  if (record.size() <= field.file_offset) return {};
  std::size_t length = record[field.file_offset];
  // The length byte itself takes one byte of the field, and a damaged length must not reach into
  // the next field or past the end of a short record.
  length = std::min<std::size_t>(length, field.file_size - 1u);
  length = std::min<std::size_t>(length, record.size() - field.file_offset - 1u);
  std::string text(reinterpret_cast<const char*>(record.data() + field.file_offset + 1), length);
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

// A number of the record, 0 when a short record does not hold it whole.
template <class F>
auto number(const platform::ConstByteView& record, const F& field) -> typename F::value_type {
  return record.holds(field) ? record.get(field) : typename F::value_type{};
}

// The error_code overloads report a failed query, such as a drive that is not ready, as "does not
// exist" and do not throw.
bool entry_exists(const std::string& path, bool folder) {
  std::error_code ec;
  return folder ? fs::is_directory(path, ec) : fs::is_regular_file(path, ec);
}

}  // namespace

std::string CompanyLabel(char drive, int company) {
  if (company == 0)
    return std::string(" ( firma disk ") + static_cast<char>(std::toupper(static_cast<unsigned char>(drive))) + " )";
  return " ( firma " + padded(company, 3) + " )";
}

std::string CompanyParamFolder(char drive, int company, int year) {
  const std::string digits = company == 0 ? std::string() : padded(company, 3);
  const std::string root = std::string(1, drive) + ":\\";
  // Only this oldest layout leaves the year out of the path: company 7 in 2002 gives
  // "MZDY\DTA007\". For 2003 to 2010 the year comes before the company, from 2011 on after it.
  if (year < 2003) return root + "MZDY\\DTA" + digits + "\\";
  if (year <= 2010) return root + "KOVRA\\" + std::to_string(year) + "\\MZDY\\DTA" + digits + "\\";
  return root + "KOVRA\\DATA\\" + digits + "\\" + std::to_string(year) + "\\MZDY\\DTA\\";
}

std::string FormatCompanyPeriodText(bool with_state, std::span<const std::uint8_t> record) {
  std::string name = stored_text(record, mz::PODNNAZEV);
  // The establishment's name is not printed; only its length takes room from the company's name.
  // With 50 and 30 characters the sum 80 exceeds 70, so the name is cut to 40.
  const std::size_t establishment = stored_text(record, mz::ZAVODNAZEV).size();
  const bool cut = name.size() + establishment > kNameLimit;
  if (cut) name.resize(kNameLimit - std::min(establishment, kNameLimit));
  // Converted only after the cut: the record's code page has one byte per character, so cutting
  // earlier cannot split a character as it could in UTF-8.
  std::string text = core::ToUtf8(core::CodeTable::Kamenicky, name);
  if (cut) text += "...";
  const platform::ConstByteView fields(record);
  const std::string period = padded(number(fields, params::param::MESZPRAC), 2) + "/" +
                             std::to_string(static_cast<std::uint16_t>(number(fields, params::param::ROKZPRAC)));
  if (!with_state) return text + " " + period;
  return text + (number(fields, params::param::VYPOCETMEZD) != 0 ? " OUT" : " IN") + " " + period;
}

std::string DescribeCompanyFolder(char drive, int company, int year, bool with_state) {
  const std::string label = CompanyLabel(drive, company);
  try {
    const std::string folder = platform::to_native_path(CompanyParamFolder(drive, company, year));
    if (folder.empty() || !entry_exists(folder, true)) return "-Nepoužito" + label;
    const std::string file = folder + "MZ_PARAM.DTA";
    // One dash marks something that does not exist, two dashes something that exists but could not
    // be read.
    if (!entry_exists(file, false)) return "-Nezaloženy parametry" + label;
    std::ifstream in(file, std::ios::binary);
    if (!in) return "--Parametry nelze otevřít" + label;
    std::vector<std::uint8_t> record(static_cast<std::size_t>(params::kParamFileRecordSize));
    in.read(reinterpret_cast<char*>(record.data()), static_cast<std::streamsize>(record.size()));
    // A file shorter than one record is refused here, although FormatCompanyPeriodText itself
    // copes with a short record.
    if (in.gcount() != static_cast<std::streamsize>(record.size())) return "--Název firmy nelze přečíst" + label;
    return FormatCompanyPeriodText(with_state, record);
  } catch (const std::exception&) {
    return "--Název firmy nelze přečíst" + label;
  }
}

bool GetCompanyDescription(char drive, int company, int year, std::string& text) {
  std::string answer = DescribeCompanyFolder(drive, company, year, true);
  if (answer.empty() || answer.front() == '-') return false;
  text = std::move(answer);
  return true;
}

}  // namespace pel::clients::kovralink
