/*
 * Writes centre postings in two forms at once: a paged listing for print, and either a dBASE table
 * (81) or text lines (the other formats). The entry function names and removes the old files,
 * prepares a Writer, and passes it the production, wage item and deduction lists in that order.
 * For 81 the records go to the table as they are read, between creating and closing it; text lines
 * and the listing are gathered in memory and saved at the end.
 */
#include "accounting/outputs/centre_postings.h"

#include <algorithm>
#include <filesystem>

#include "accounting/engine/text_helpers.h"
#include "accounting/outputs/fields.h"
#include "accounting/outputs/output_names.h"
#include "core/text/csv_field.h"
#include "payrolldata/dbf/S_Dbf.h"

namespace pel::accounting::outputs {

using namespace fields;

namespace {

// Besides the dBASE type, length and decimals, a column names the kind of value that the writer is
// given for it; date columns take text ('S').
struct DbfField {
  const char* name;
  char type;
  int length;
  int decimals;
  char input;
};

// The order matters: the first eleven columns match the values built in Writer::Write by position,
// and the ten behind them are filled with empty text.
constexpr DbfField kFields[] = {
    {"ZAVOD", 'C', 1, 0, 'S'},      {"STREDISKO", 'C', 7, 0, 'S'}, {"UCET", 'C', 9, 0, 'S'},
    {"STRANA", 'C', 1, 0, 'S'},     {"CASTKA", 'N', 12, 2, 'R'},   {"CASTKACM", 'N', 12, 2, 'R'},
    {"JEDNOTKA", 'I', 4, 0, 'I'},   {"KURZ", 'N', 10, 4, 'R'},     {"MENA", 'C', 5, 0, 'S'},
    {"TEXT", 'C', 40, 0, 'S'},      {"DAN_ZAKL", 'N', 12, 2, 'R'}, {"DPH_KOD", 'C', 10, 0, 'S'},
    {"DPH_DAT", 'D', 8, 0, 'S'},    {"ZAKAZKA", 'C', 20, 0, 'S'},  {"KALKUL_VZ", 'C', 20, 0, 'S'},
    {"PAROV_SYM", 'C', 20, 0, 'S'}, {"PAROV_DAT", 'D', 8, 0, 'S'}, {"CIS_DOK", 'C', 20, 0, 'S'},
    {"DATUM", 'D', 8, 0, 'S'},      {"TEXT_DOK", 'C', 40, 0, 'S'}, {"VIN_KOD", 'C', 20, 0, 'S'}};

// Five characters exactly: 42 becomes 00042, and 1234567 is cut to its first five digits, 12345.
std::string Centre5(std::int64_t centre) { return P(D(centre), 5, '0').substr(0, 5); }

// Compares as text, so an entry written with leading zeros does not match the company's number.
bool Listed(const std::vector<std::string>& list, int company_id) {
  const std::string id = D(company_id);
  return std::any_of(list.begin(), list.end(), [&](const std::string& v) { return T(v) == id; });
}

// Holds the state that runs through all three lists: the open table, the gathered lines and the
// page position. It keeps references to the settings and the message window, so both must outlive
// it.
struct Writer {
  Writer(const OutputSettings& settings, MessageLines& messages) : s(settings), window(messages) {}
  const OutputSettings& s;
  MessageLines& window;
  int n = 0;
  std::vector<std::string> listing;
  std::vector<std::string> lines;
  int page_lines = 0;
  bool first_header = true;
  std::string date_text;
  payrolldata::TypStruktDBF dbf;

  // Starts a page of the listing; a form feed goes before each page except the first, which
  // first_header remembers.
  void Header() {
    if (!first_header) listing.emplace_back("\f");
    first_header = false;
    listing.push_back(W1250("Z Středisko  Účet  M/D       Častka        Popis"));
    listing.emplace_back(70, '=');
    // Counting starts at 3, so the first page takes 62 postings and the 63rd, which brings the
    // counter to 66, opens the next page.
    page_lines = 3;
  }

  void Write(const std::vector<payrolldata::TWVetaUcSes>* list) {
    if (list == nullptr) return;
    const bool semicolons = Listed(s.karat_text_company_ids, s.company_id);
    for (const payrolldata::TWVetaUcSes& p : *list) {
      // The debit amount decides the side; a record with no debit amount counts as credit, even
      // when both are zero.
      const bool debit = p.PKcMd != 0;
      const std::int64_t amount = debit ? p.PKcMd : p.PKcD;
      const std::string side = debit ? "M" : "D";
      const std::string name = W1250(p.Nazev);
      if (n == 81) {
        // Centre 0 means none here and stays blank instead of becoming 00000.
        const std::string centre = p.NaklS == 0 ? std::string() : Centre5(p.NaklS);
        const std::vector<payrolldata::TDbfValue> values = {std::string("1"),
                                                            centre,
                                                            std::string(R(p.PUcet, 9)),
                                                            side,
                                                            static_cast<double>(amount),
                                                            0.0,
                                                            std::int64_t{0},
                                                            0.0,
                                                            std::string(),
                                                            p.Nazev.substr(0, 40),
                                                            0.0};
        bool ok = true;
        for (std::size_t i = 0; i < std::size(kFields) && ok; ++i)
          ok = payrolldata::DbfTxtWriterPutField(dbf, kFields[i].name,
                                                 i < values.size() ? values[i] : payrolldata::TDbfValue(std::string()));
        if (!ok || !payrolldata::DbfTxtWriterWriteRecord(dbf, "DBF 2.75")) {
          window.Add("Chyba zápisu do dbf", LineStyle::Error);
          // A record that could not be written is also left out of the listing, so the listing
          // shows what reached the table.
          continue;
        }
      } else if (n == 82 && !semicolons) {
        lines.push_back(D(p.PUcet) + "," + date_text + "," + D(p.PKcMd) + ".00," + D(p.PKcD) + ".00," +
                        Centre5(p.NaklS));
      } else if (n == 82) {
        // The account is split into two columns after its third digit: 321100 gives 321;100.
        const std::string account = p.PUcet != 0 ? D(p.PUcet).substr(0, 3) + ";" + Mid(D(p.PUcet), 4, 3) : "";
        // The side is a number here: 2 with the credit amount, 1 with the debit amount. The name
        // is free text that may hold the separator, hence CsvField.
        lines.push_back(D(s.year) + ";" + D(s.month) + ";" + account + ";" +
                        (p.PKcD != 0 ? "2;" + D(p.PKcD) + ".00;" : "1;" + D(p.PKcMd) + ".00;") + "0;0;" +
                        D(p.NaklS) + ";" + core::CsvField(name, ";") + ";");
      } else {
        lines.push_back("\"" + D(p.PUcet) + "\",\"" + date_text + "\"," + D(p.PKcMd) + ".00," + D(p.PKcD) +
                        ".00,\"" + Centre5(p.NaklS) + "\"");
      }
      page_lines += 1;
      if (page_lines > 65) Header();
      listing.push_back(D(s.plant).substr(0, 1) + " " + L(D(p.NaklS), 7) + " " + R(p.PUcet, 9) + " " + side + " " +
                        R(amount, 12) + ".00 " + L(name.substr(0, 40), 40));
    }
  }
};

}  // namespace

// The listing path and the output path are both cleared before any writing, so an early return
// does not leave an older result to be taken for this month's.
void WriteCentrePostingOutput(const OutputSettings& s, const PostingLists& lists, MessageLines& window) {
  Writer w(s, window);
  w.n = MapAccountingFormatToVersion(s.format_code);
  NameParameters names;
  names.year = s.year, names.month = s.month, names.company_id = s.company_id, names.variant_code = s.variant_code;
  names.karat_text_company_ids = s.karat_text_company_ids;
  const std::string file = s.accounting_dir + AccountingOutputFileName(s.format_code, names);
  std::error_code ec;
  std::filesystem::remove(file, ec);
  const std::string listing_path = s.report_dir + kListingFileName;
  std::filesystem::remove(listing_path, ec);
  // Each posting is dated with the last day of the month, for example 2024/02/29.
  w.date_text = Z(s.year, 4) + "/" + Two(s.month) + "/" + Two(DaysInMonth(s.year, s.month));
  w.Header();
  if (w.n == 81) {
    bool ok = payrolldata::DbfTxtWriterInit(w.dbf, file, false, kWindows1250);
    // Once a step has failed, the ones behind it are skipped through the short-circuit, and a
    // single message below reports the failure.
    for (const DbfField& f : kFields)
      ok = ok && payrolldata::DbfTxtWriterAddField(w.dbf, f.name, f.input, static_cast<std::uint8_t>(f.decimals),
                                                   f.length, f.type);
    ok = ok && payrolldata::DbfTxtWriterCreateFile(w.dbf, "DBF 2");
    if (!ok) {
      // The receiving program would find nothing: said, not silent.
      window.Add("Chyba přístupu k souboru " + file, LineStyle::Error);
      return;
    }
    window.Add("...tvorba DBF souboru", LineStyle::Info);
  } else {
    window.Add("...tvorba CSV souboru", LineStyle::Info);
  }
  // A list that was not supplied becomes a null pointer, on which Write returns at once; an empty
  // list simply adds no lines.
  const auto list = [](const std::optional<std::vector<payrolldata::TWVetaUcSes>>& l) { return l ? &*l : nullptr; };
  w.Write(list(lists.production));
  w.Write(list(lists.wage_items));
  w.Write(list(lists.deductions));
  window.Add("...vytvořen výstupní soubor " + file, LineStyle::Info);
  w.listing.emplace_back("\f");
  SaveAccountingTextFile(&w.listing, listing_path, w.n, window);
  if (w.n == 81) {
    // The table's records were written along the way; closing can still fail and is therefore
    // reported on its own.
    if (!payrolldata::DbfTxtWriterClose(w.dbf, "DBF 3"))
      window.Add("Chyba přístupu k souboru " + file, LineStyle::Error);
  } else {
    SaveAccountingTextFile(&w.lines, file, w.n, window);
  }
}

}  // namespace pel::accounting::outputs
