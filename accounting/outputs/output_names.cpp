/*
 * Builds the output file names from the format code, the year, the month and a few company values,
 * without touching the disk. AccountingOutputFileName settles whole ranges of codes first, then
 * single codes in a switch, with a general name for the rest. Two company lists decide between
 * alternative extensions, and CopyTargetFileName only swaps one code before asking for the name.
 * The writing step and the copy step both depend on these names, so a change here affects both.
 */
#include "accounting/outputs/output_names.h"

#include <algorithm>

#include "accounting/engine/posting_model.h"

namespace pel::accounting::outputs {

namespace {

// Drops the sign and keeps the last two digits: 2024 gives "24", 3 gives "03".
std::string TwoDigits(int value) {
  const int v = value < 0 ? -value : value;
  std::string s = std::to_string(v % 100);
  return s.size() < 2 ? "0" + s : s;
}

std::string Trimmed(const std::string& text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

bool OnSpreadsheetList(const NameParameters& p) {
  return std::find(p.spreadsheet_company_ids.begin(), p.spreadsheet_company_ids.end(), p.company_id) !=
         p.spreadsheet_company_ids.end();
}

bool OnKaratTextList(const NameParameters& p) {
  const std::string id = std::to_string(p.company_id);
  // The entries are compared as text after outer spaces are cut, so " 12 " matches company 12 but
  // "012" does not.
  return std::any_of(p.karat_text_company_ids.begin(), p.karat_text_company_ids.end(),
                     [&](const std::string& listed) { return Trimmed(listed) == id; });
}

}  // namespace

int MapAccountingFormatToVersion(int code) { return FormatNumberOfCode(code); }

std::string AccountingOutputFileName(int code, const NameParameters& p) {
  const std::string yyyy = std::to_string(p.year);
  const std::string yy = TwoDigits(p.year);
  const std::string y = std::to_string((p.year < 0 ? -p.year : p.year) % 10);
  const std::string mm = TwoDigits(p.month);
  const std::string Y = std::to_string(p.year);
  const auto in = [code](int from, int to) { return code >= from && code <= to; };

  // The year shrinks to its last digit: code 12 in March 2024 gives M1338403.PSC, or UC032024.XLSX
  // for a company on the spreadsheet list.
  if (in(10, 19)) return OnSpreadsheetList(p) ? "UC" + mm + yyyy + ".XLSX" : "M1338" + y + mm + ".PSC";
  if (in(90, 99)) return OnSpreadsheetList(p) ? "UC" + mm + yyyy + ".XLSX" : "M1111" + y + mm + ".TXT";
  if (in(110, 119)) return "M1338" + y + mm + ".PSC";
  // The fixed-width copy of codes 90-99 while their own name is the
  // workbook's: named as codes 90-99 are off the list, so that it never
  // takes the record file's name (codes 110-119), which is read back for
  // the listing after the copy is saved.
  if (in(190, 199)) return "M1111" + y + mm + ".TXT";
  // The last range starts at 62 because codes 60 and 61 have cases of their own below.
  if (in(50, 50) || in(53, 54) || in(57, 58) || in(62, 69)) return "MZUCE" + mm + ".TXT";
  if (in(70, 79)) return "UCESAP" + mm + ".TXT";
  switch (code) {
    case 21: return "MZ_UCET1.TXT";
    case 22: return "MZ_UCET2.TXT";
    case 25: return "PAMU" + mm + yy + ".TXT";
    case 26: return "UCEMZDY." + y + mm;
    case 27: return "PM" + mm + yyyy + ".DBF";
    case 30: case 33: case 36: case 37: return "UCMZ00" + mm + ".TXT";
    case 31: return "UCTO" + mm + yy + ".TXT";
    case 32: case 56: return "MZUCE" + mm + ".CSV";
    case 34: return "DavkaEB" + mm + yyyy + ".CSV";
    case 35: return "MZDY" + mm + ".CSV";
    case 38: case 39: case 80: return "MZUCE" + mm + yy + ".CSV";
    // Stands for the numbered invoice files together, not for one file on disk; code 251 names the
    // first of them.
    case 51: return "FAKTURY1-9.TXT";
    case 52: return "MZUCE" + mm + ".DBF";
    case 55: return "intDoc.XML";
    case 59: return "MZUC" + mm + yy + ".TXT";
    case 60: return p.variant_code == 56 ? "MZUCE" + mm + ".CSV" : "MZUCE" + mm + ".TXT";
    case 61: return "MZUCE" + mm + ".xlsx";
    case 81: return "PAM" + mm + Y + ".dbf";
    case 82: return "Karat" + mm + Y + (OnKaratTextList(p) ? ".txt" : ".csv");
    case 83: return "UCEMZDY" + yy + mm + ".TXT";
    case 84: return "Mzdy" + Y + mm + ".TXT";
    case 85: return "UCEMZDY" + yy + mm + ".CSV";
    case 86: case 87: case 88: return "UCEMZDY" + yy + mm + ".XML";
    case 89: return "MZUCE" + mm + yy + ".H";
    case 155: return "OstatniZavazky.xml";
    case 227: return "PAM" + mm + yyyy + ".DBF";
    case 251: return "FAKTURY1.TXT";
    case 252: return "MZUCE" + mm + ".DBX";
    case 255: return "MUCET.DTR";
    case 256: return "MZBANK" + mm + ".CSV";
    // Reached by codes without a rule of their own, such as 20 or 40-49.
    default: return "MZ_UCETN.TXT";
  }
}

// For March 2024 the file PM032024.DBF is offered as PAM032024.DBF.
std::string CopyTargetFileName(int code, const NameParameters& p) {
  return AccountingOutputFileName(code == 27 ? 227 : code, p);
}

}  // namespace pel::accounting::outputs
