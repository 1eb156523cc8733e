#include "accounting/outputs/internal_documents.h"

#include <algorithm>
#include <filesystem>
#include <memory>

#include "accounting/engine/text_helpers.h"
#include "accounting/outputs/fields.h"
#include "accounting/outputs/output_names.h"
#include "accounting/outputs/versioned_writer.h"
#include "core/text/csv_field.h"
#include "xml/bindings/XmlBinding.h"
#include "xml/writers/XmlTextWriter.h"

namespace pel::accounting::outputs {

using namespace fields;

namespace {

std::string AtLeastFourDigits(std::int64_t v) {
  const std::string d = D(v);
  return P(d, std::max<int>(4, static_cast<int>(d.size())), '0');
}

std::string CaseInsensitiveReplaced(const std::string& line, const std::string& what, const std::string& with) {
  std::string out;
  std::size_t from = 0;
  const auto lower = [](std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
  };
  const std::string l = lower(line), k = lower(what);
  for (std::size_t at = l.find(k); at != std::string::npos; at = l.find(k, from)) {
    out += line.substr(from, at - from) + with;
    from = at + k.size();
  }
  return out + line.substr(from);
}

struct Writer {
  Writer(const OutputSettings& settings, OutputServices& svc, MessageLines& messages)
      : s(settings), services(svc), window(messages) {}
  const OutputSettings& s;
  OutputServices& services;
  MessageLines& window;
  int n = 0;
  std::vector<std::string> data;
  std::vector<std::string> listing;
  int counter = 0;
  std::string letter;
  std::int64_t xml_total = 0;
  // Format 87's document, its lines taken into data[1] a posting at a time.
  std::unique_ptr<pel::xml::XmlTextWriter> xml;
  int page_lines = 0;
  bool first_header = true;

  void Header() {
    if (!first_header) listing.emplace_back("\f");
    first_header = false;
    listing.emplace_back("DD  Pol Obd   Ucet P    Str         KC_MD        KC_Dal VS            CBU  TXT"
                         "                          ZAKAZKA");
    listing.emplace_back(114, '=');
    page_lines = 3;
  }

  void Write(const std::vector<payrolldata::TWVetaUcSes>* list) {
    if (list == nullptr) return;
    const std::string end = Z(s.year, 4) + Two(s.month) + Two(DaysInMonth(s.year, s.month));
    const std::string today_d = D(s.today_year) + "-" + D(s.today_month) + "-" +
                                D(DaysInMonth(s.today_year, s.today_month));
    const std::string period = D(s.year % 10) + Two(s.month);
    for (const payrolldata::TWVetaUcSes& posting : *list) {
      const std::string name = W1250(posting.Nazev);
      counter += 1;
      const std::string account = TL(D(posting.PUcet));
      if (account.starts_with("3")) letter = account.starts_with("335") ? "A" : "P";
      if (account.starts_with("5")) letter = "N";
      const std::string document = Mid(P(T(W1250(posting.Doklad)), 12), 3, 10);
      const std::int64_t amount = posting.PKcMd != 0 ? posting.PKcMd : posting.PKcD;
      if (n == 26) {
        data.push_back("06" + S(8) + Two(s.month) + L(D(counter), 4) + L(period, 6) + S(6) + S(2) + S(3) + S(8) +
                       end + R(posting.PUcet, 6) + S(2) + letter + L(AtLeastFourDigits(posting.NaklS), 8) + S(10) +
                       R(posting.PKcMd, 12) + ".00" + R(posting.PKcD, 12) + ".00" + L(document, 10) + S(4) + S(10) +
                       S(10) + R(posting.OsUc, 6) + S(4) + S(6) + S(8) + S(3) + S(10) + "*.000" +
                       L(name.substr(0, 40), 40) + S(3) + S(3) + ".000" + S(3) + ".000" + S(3) +
                       L(D(posting.Vykon), 14) + S(9) + ".00" + S(1) + S(1) + S(8) + S(2) + S(3) + S(12) + ".00" +
                       S(1) + S(3) + S(20));
      } else {
        xml_total += amount;
        const std::string head = "Mzdy-" + D(s.year) + "-" + D(s.month);
        if (n == 87) {
          WriteMoneyDataItem(*xml, T(name), posting.MDuc, posting.Ducet, amount, posting.NaklS, D(posting.Vykon));
          data[1] += xml->TakeWritten();
        } else if (n == 83) {
          data.push_back(head + std::string(10, '|') + "CZK|000||" + today_d + "|" + today_d + "|" + core::CsvField(T(name), "|") + "|" +
                         D(amount) + ".00||" + D(posting.NaklS) + "|" + D(posting.Vykon) + "|" + D(posting.MDuc) +
                         "|" + D(posting.Ducet) + "|0|000|000|");
        } else {
          data.push_back(head + ";" + today_d + ";" + today_d + ";" + core::CsvField(T(name), ";") + ";" + D(amount) + ".00;" +
                         D(posting.NaklS) + ";" + D(posting.Vykon) + ";" + D(posting.MDuc) + ";" +
                         D(posting.Ducet) + ";");
        }
      }
      page_lines += 1;
      if (page_lines > 65) Header();
      listing.push_back("06 " + R(counter, 4) + " " + period + " " + R(posting.PUcet, 6) + " " + letter + " " +
                        L(AtLeastFourDigits(posting.NaklS), 6) + " " + R(posting.PKcMd, 10) + ".00 " +
                        R(posting.PKcD, 10) + ".00 " + P(document, 10) + " " + R(posting.OsUc, 6) + " " +
                        L(name.substr(0, 29), 29) + L(D(posting.Vykon), 8));
    }
  }

  void StartXml() {
    const std::string preset = "ID" + D(s.today_year % 100) + Z(-1, 3);
    const std::string number =
        W1250(services.AskText("Číslo dokladu", "Zadejte prosím číslo dokladu :", preset).value_or(preset));
    OutputContext ask(s, services, window);
    const std::int64_t index = AskNumber(ask, "Index dokladu", "Zadejte počáteční index dokladu :", 1);
    data.emplace_back("<?xml version=\"1.0\" encoding=\"UTF-8\"?>");
    const std::string end = Z(s.year, 4) + "-" + Two(s.month) + "-" + Two(DaysInMonth(s.year, s.month));
    xml = std::make_unique<pel::xml::XmlTextWriter>(pel::xml::XmlTextWriter::Fragment());
    OpenMoneyData(*xml, s, end, TodayIso(s), number, index, W1250(s.exporter_text));
    data.push_back(xml->TakeWritten());
  }
};

}  // namespace

void WriteInternalDocumentOutput(const OutputSettings& s, const PostingLists& lists, OutputServices& services,
                                 MessageLines& window) {
  Writer w(s, services, window);
  w.n = MapAccountingFormatToVersion(s.format_code);
  NameParameters names;
  names.year = s.year, names.month = s.month, names.company_id = s.company_id;
  const std::string file = s.accounting_dir + AccountingOutputFileName(s.format_code, names);
  const std::string listing_path = s.report_dir + kListingFileName;
  std::error_code ec;
  std::filesystem::remove(file, ec);
  std::filesystem::remove(listing_path, ec);
  if (w.n == 87) {
    try {
      w.StartXml();
    } catch (const pel::xml::XmlError& e) {
      // A document number XML cannot carry (a control character typed).
      window.Add("Výstup nevytvořen: " + std::string(e.what()), LineStyle::Error);
      return;
    }
  }
  w.Header();
  window.Add("...tvorba datového souboru", LineStyle::Info);
  const auto list = [](const std::optional<std::vector<payrolldata::TWVetaUcSes>>& l) { return l ? &*l : nullptr; };
  w.Write(list(lists.production));
  w.Write(list(lists.wage_items));
  w.Write(list(lists.deductions));
  if (w.n == 87) {
    std::string& doc = w.data[1];
    doc += w.xml->Finish();
    doc = CaseInsensitiveReplaced(doc, kMoneyTotalMark, D(w.xml_total));
  }
  window.Add("...vytvořen výstupní soubor " + file, LineStyle::Info);
  w.listing.emplace_back("\f");
  SaveAccountingTextFile(&w.listing, listing_path, w.n, window);
  SaveAccountingTextFile(&w.data, file, w.n, window);
}

}  // namespace pel::accounting::outputs
