/*
 * Turns stored change notices into rows and writes one insurer's rows as a fixed-width text file
 * and as an XML filing. RowFromNotice makes the rows, the constructor of TVzpDat collects the
 * insurers found in them, and the insurer code has to be set before ExportText or ExportXml is
 * called. Both exports take their rows from RowsOfInsurer, check them, and share the protocol, the
 * error count and the list of failed employees. They treat a bad row differently: the text file
 * still contains it, the XML leaves it out, and both then report failure.
 */
#include "filings/healthnotices/CollectiveNotice.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <filesystem>
#include <cstdlib>
#include <tuple>
#include <utility>

#include "core/codepages/code_pages.h"
#include "core/files/file_utils.h"
#include "filings/healthoverview/PaymentOverviewExport.h"
#include "payrolldata/accounting/insurer_change_notices.h"
#include "xml/bindings/XmlBinding.h"
#include "xml/writers/XmlTextWriter.h"

namespace pel::filings::healthnotices {

namespace {

using core::TextStyle;

constexpr std::array<int, 7> kInsurers{111, 201, 205, 207, 209, 211, 213};
// The change codes the XML accepts, one letter each: every capital letter but B.
constexpr std::string_view kXmlCodes = "PAECOQMUDHIJGFLTNKSRWVXYZ";

std::string Trim(std::string_view text) {
  const auto blank = [](char c) { return c == ' ' || c == '\t'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return std::string(text);
}

std::string RemoveChars(std::string_view text, std::string_view chars) {
  std::string out;
  for (const char c : text)
    if (chars.find(c) == std::string_view::npos) out += c;
  return out;
}

std::string DigitsOnly(std::string_view text) {
  std::string out;
  for (const char c : text)
    if (c >= '0' && c <= '9') out += c;
  return out;
}

// An empty text is not a number here, so callers need no separate test for a missing value.
bool AllDigits(std::string_view text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Changes only ASCII letters; the bytes of accented UTF-8 characters lie outside a to z and stay
// as they are.
std::string Upper(std::string text) {
  for (char& c : text)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return text;
}

// Characters, not bytes: the texts are UTF-8.
std::size_t CharCount(std::string_view text) {
  // Counts each byte that is not a UTF-8 continuation byte (10xxxxxx), so "ČPZP" is 4 characters
  // although it takes 5 bytes.
  return static_cast<std::size_t>(
      std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// Cuts just before the first byte of character limit + 1, so a character of several bytes is never
// split.
std::string CutChars(std::string_view text, std::size_t limit) {
  std::size_t chars = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
      if (chars == limit) return std::string(text.substr(0, i));
      ++chars;
    }
  }
  return std::string(text);
}

// The notice's lines: an element a line, a tab a level, CR LF.
class XmlLines {
 public:
  XmlLines() : w_("UTF-8", {"\t", "\r\n"}) {}
  void Open(std::string_view name) { w_.Open(name); }
  void Close() { w_.Close(); }
  void Element(std::string_view name, std::string_view value) { w_.Element(name, value); }
  void Optional(std::string_view name, std::string_view value) {
    // Blanks alone count as empty, but a value that is written goes out untrimmed.
    if (!Trim(value).empty()) Element(name, value);
  }
  pel::xml::XmlTextWriter& Writer() { return w_; }
  [[nodiscard]] std::string Text() { return w_.Finish(); }

 private:
  pel::xml::XmlTextWriter w_;
};

// A field of the text file in code page 852, one byte a character.
std::string Field(std::string_view text, std::size_t width) {
  // Converting before the resize matters: the width then counts code page bytes. Cutting the UTF-8
  // text instead could split a character and would shift the columns after it.
  std::string bytes = core::FromUtf8(core::CodeTable::PcLatin2, text);
  bytes.resize(width, ' ');
  return bytes;
}

// Always five bytes: "1234" gives "01234", an empty postcode "00000", and a longer one loses its
// end.
std::string PostcodeField(std::string_view postcode) {
  std::string bytes = core::FromUtf8(core::CodeTable::PcLatin2, postcode);
  if (bytes.size() > 5) bytes.resize(5);
  return std::string(5 - bytes.size(), '0') + bytes;
}

// DDMMYYYY to a number that orders dates.
std::string DateSortKey(std::string_view ddmmyyyy) {
  // "01042026" becomes "20260401" and "15032026" becomes "20260315", so March sorts before April;
  // as they stand the two would sort the other way. A text of another length is used unchanged.
  if (ddmmyyyy.size() != 8) return std::string(ddmmyyyy);
  return std::string(ddmmyyyy.substr(4, 4)) + std::string(ddmmyyyy.substr(2, 2)) + std::string(ddmmyyyy.substr(0, 2));
}

// Takes 9 or 10 digits, or a capital M or Z followed by 8 digits. Lower case is refused, so the
// caller converts to capitals first. The length is tested before id[0] is read.
bool ValidIdentifier(std::string_view id) {
  if ((id.size() == 9 || id.size() == 10) && AllDigits(id)) return true;
  return id.size() == 9 && (id[0] == 'M' || id[0] == 'Z') && AllDigits(id.substr(1));
}

// Checks the shape only: "2026-13-45" passes, since month and day are not compared with the
// calendar.
bool IsIsoDate(std::string_view date) {
  if (date.size() != 10 || date[4] != '-' || date[7] != '-') return false;
  return AllDigits(date.substr(0, 4)) && AllDigits(date.substr(5, 2)) && AllDigits(date.substr(8, 2));
}

std::string TextHeading(int code) {
  switch (code) {
    case 111: return "Přehled VZP ČR";
    case 201: return "VoZP";
    case 205: return "ČPZP";
    case 207: return "OborZP";
    case 209: return "ZPŠkoda";
    case 211: return "ZPMV ČR";
    case 213: return "RevBratZP";
    default: return {};
  }
}

std::string XmlHeading(int code) {
  switch (code) {
    case 111: return "VZP ČR";
    case 201: return "VoZP";
    case 205: return "ČPZP";
    case 207: return "OZP";
    case 209: return "ZPŠkoda";
    case 211: return "ZPMV ČR";
    case 213: return "RBP";
    default: return {};
  }
}

}  // namespace

// Reads each item by its key as text; the number that GetItemByKey also hands back is not used. An
// insurer that is not a number becomes 0.
ChangeNoticeRow RowFromNotice(payrolldata::Type_HlaseniZmen_obj& notice) {
  const auto item = [&](std::string_view key) {
    std::string text;
    double value = 0;
    notice.GetItemByKey(key, text, value);
    return text;
  };
  ChangeNoticeRow row;
  row.insurer = std::atoi(Trim(item("Poj")).c_str());
  row.code = item("KodZmeny");
  row.identifier = item("RodCis");
  row.surname = item("Y104a");
  row.first_name = item("Y104b");
  const std::string date = DigitsOnly(item("DatZmeny"));
  // A date without digits or of zeros only, such as "00000000", becomes empty, so the exports
  // report it as missing instead of writing it.
  row.change_date = date.find_first_not_of('0') == std::string::npos ? std::string() : date;
  row.street = item("Y109a");
  row.house_number = item("Y109b");
  row.town = item("Y109c");
  row.postcode = item("Y109d");
  row.personal_number = Trim(item("Y1a"));
  return row;
}

// Slashes at the end of the host are dropped first, so the path is joined with exactly one.
std::string CollectiveNoticeNamespace(std::string_view host) {
  std::string uri(host);
  while (!uri.empty() && uri.back() == '/') uri.pop_back();
  return uri + "/hromadneOznameniZamestnavatele/v1";
}

bool IsSupportedInsurer(int code) {
  return std::find(kInsurers.begin(), kInsurers.end(), code) != kInsurers.end();
}

// Company "1234567" with organisation "1" gives "0123456701". Nothing is cut, so a part that is
// too long makes more than 10 digits, which CheckPayer then refuses.
std::string PayerId(std::string_view company_id, std::string_view organisation) {
  std::string ico = DigitsOnly(company_id);
  if (ico.size() < 8) ico.insert(0, 8 - ico.size(), '0');
  std::string org = DigitsOnly(organisation);
  if (org.empty()) org = "00";
  if (org.size() < 2) org.insert(0, 2 - org.size(), '0');
  return ico + org;
}

TVzpDat::TVzpDat(std::vector<ChangeNoticeRow> rows, PayerData payer, std::function<void(const std::string&)> warn)
    : rows_(std::move(rows)), payer_(std::move(payer)) {
  // The parameter has been moved from, so the test reads rows_. Without rows the object is marked
  // not ready and the caller is told, if it gave a callback.
  if (rows_.empty()) {
    ready_ = false;
    if (warn) warn(std::string(kNoData));
    return;
  }
  // Each insurer is listed once, in the order of its first row; this is the order in which an
  // export of all insurers visits them.
  for (const ChangeNoticeRow& row : rows_) {
    const std::string code = std::to_string(row.insurer);
    if (std::find(insurers_.begin(), insurers_.end(), code) == insurers_.end()) insurers_.push_back(code);
  }
}

void TVzpDat::Line(const std::string& text, TextStyle style) { protocol_.push_back({text, style}); }

// The only place that raises errors_. Warnings go through Line with the same style but leave the
// count alone, so they never make an export fail.
void TVzpDat::Error(const std::string& text) {
  Line(text, TextStyle::Error);
  ++errors_;
}

// An employee with several bad notices, or one bad in both exports, is listed once.
void TVzpDat::AddFailed(const std::string& personal_number) {
  if (std::find(failed_.begin(), failed_.end(), personal_number) == failed_.end()) failed_.push_back(personal_number);
}

void TVzpDat::ShowTransferError() {
  if (message_) message_("Chyba v převáděných datech " + error_text_ + ", převod dat bude přerušen.");
}

// The limit counts characters after trimming. A cut is noted in the protocol as a warning and is
// no error.
std::string TVzpDat::Truncate(std::string_view text, std::size_t limit, std::string_view item) {
  std::string value = Trim(text);
  if (CharCount(value) > limit) {
    value = CutChars(value, limit);
    Line("Upozornění : položka " + std::string(item) + " byla zkrácena na " + std::to_string(limit) + " znaků",
         TextStyle::Error);
  }
  return value;
}

// The pointers lead into rows_ and hold only as long as that vector is not changed. insurer_ must
// already be set, as it selects the rows.
std::vector<const ChangeNoticeRow*> TVzpDat::RowsOfInsurer() const {
  // The insurers read the notices in date order, then by name. One key per
  // row, made once; the separator below every printable character keeps a
  // shorter part ahead of a longer one it begins.
  std::vector<const ChangeNoticeRow*> rows;
  std::vector<std::string> keys;
  for (const ChangeNoticeRow& row : rows_) {
    if (row.insurer != insurer_) continue;
    rows.push_back(&row);
    // The parts rank as date, name, identifier, code. A row without a date has a key that begins
    // with the separator and so comes before all dated rows.
    keys.push_back(DateSortKey(row.change_date) + '\x01' + Trim(row.surname) + " " + Trim(row.first_name) + '\x01' +
                   Trim(row.identifier) + '\x01' + Trim(row.code));
  }
  std::vector<std::size_t> order(rows.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  // Sorting indexes keeps rows and keys paired without moving either; the stable sort leaves
  // notices with equal keys in their stored order.
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return keys[a] < keys[b]; });
  std::vector<const ChangeNoticeRow*> sorted;
  sorted.reserve(rows.size());
  for (const std::size_t i : order) sorted.push_back(rows[i]);
  return sorted;
}

void TVzpDat::AddHeading(bool xml) {
  const std::string name = xml ? XmlHeading(insurer_) : TextHeading(insurer_);
  // A code without a name gets no heading; the XML export reports such a code itself in
  // WriteXmlFile.
  if (name.empty()) return;
  Line("*** XML export " + name + " - " + std::to_string(insurer_) + " ***", TextStyle::Main);
  if (!xml && (insurer_ == 111 || insurer_ == 211)) {
    Line("", TextStyle::Main);
    Line(insurer_ == 111 ? "!!! POZOR VZP zatím import XML nepodporuje !!!"
                         : "!!! POZOR ZPMV zatím import XML nepodporuje !!!",
         TextStyle::Error);
    Line("", TextStyle::Main);
  }
}

bool TVzpDat::ExportText(const std::string& path) {
  errors_ = 0;
  exported_ = 0;
  error_text_.clear();
  Line("Export do souboru : " + path, TextStyle::Main);
  // Cleared here and not in ExportXml, so after a text export followed by an XML export the list
  // holds the failed employees of both.
  failed_.clear();
  file_name_ = std::filesystem::path(path).filename().string();
  const bool written = WriteTextFile(path);
  if (!written) ShowTransferError();
  Line("Počet exportovaných položek : " + std::to_string(exported_),
       exported_ > 0 ? TextStyle::Info : TextStyle::Error);
  // A failed write has also gone through Error, so the count alone decides the result. Errors in
  // the rows end here too, although the file has then been written.
  if (errors_ > 0) {
    Line("Export do souboru : " + path + " byl proveden s chybami.", TextStyle::ErrorEnd);
    Line("Počet Chyb :" + std::to_string(errors_), TextStyle::ErrorEnd);
    Line("", TextStyle::InfoEnd);
    return false;
  }
  Line("Export do souboru : " + path + " byl úspěšně proveden.", TextStyle::InfoEnd);
  Line("", TextStyle::InfoEnd);
  return true;
}

// Builds the whole file in memory and writes it once at the end, so the checks on the rows never
// stop it; they only fill the protocol and raise the count.
bool TVzpDat::WriteTextFile(const std::string& path) {
  const std::vector<const ChangeNoticeRow*> rows = RowsOfInsurer();
  AddHeading(false);
  std::string file;
  // One record is 1 + 10 + 30 + 24 + 8 + 30 + 30 + 5 = 138 bytes, and CR LF makes it 140.
  file.reserve(rows.size() * 140);
  for (const ChangeNoticeRow* row : rows) {
    ++exported_;
    // Compared with errors_ at the end of the row to see whether this row, and not an earlier one,
    // had an error.
    const int errors_before = errors_;
    const std::string code = Trim(row->code);
    const std::string id = RemoveChars(Trim(row->identifier), " ");
    const std::string surname = Trim(row->surname);
    const std::string first_name = Trim(row->first_name);
    const std::string date = Trim(row->change_date);
    std::string street = Trim(row->street);
    const std::string house = Trim(row->house_number);
    std::string town = Trim(row->town);
    std::string postcode = RemoveChars(Trim(row->postcode), " ");
    personal_number_ = row->personal_number.empty() ? "0" : row->personal_number;
    Line("Zaměstnanec o.č.: " + personal_number_ + " " + first_name + " " + surname, TextStyle::Info);

    if (code.empty()) Error("Chyba : není vyplněn kód změny");
    if ((code == "E" || code == "C" || code == "Q") && insurer_ == 211)
      Error("Chyba : Zkontrolujte zda je kód : " + code + " podporovaný kód změny pro ZP MVCR");
    // Both texts are tested for emptiness before their first character is read. The identifier
    // keeps its case in this export, hence the small letters in the list.
    if (!id.empty() && !code.empty() && std::string_view("MZmz").find(id[0]) != std::string_view::npos &&
        std::string_view("JKLNOTZ").find(code[0]) != std::string_view::npos)
      Error("Chyba : přihlášený cizinec by měl mít jiný tvar identifikátoru pojištěnce(rod.č.)");
    if (id.empty()) Error("Chyba : není vyplněn identifikátor pojištěnce(rod.č.)");
    if (surname.empty()) Error("Chyba : není vyplněno příjmení pojištěnce");
    if (first_name.empty()) Error("Chyba : není vyplněno jméno pojištěnce");
    if (date.empty()) Error("Chyba : není vyplněn datum změny");
    if (house.empty()) Error("Chyba : není vyplněno číslo popisné");
    if (town.empty()) Line("Upozornění : nevyplněn název obce", TextStyle::Error);
    // A postcode of "0" counts as missing; once cleared, PostcodeField writes it as "00000".
    if (postcode.empty() || postcode == "0") {
      Line("Upozornění : nevyplněno PSČ", TextStyle::Error);
      postcode.clear();
    }
    // The record has no field of its own for the house number, so it is joined to the street, or
    // to the town where there are no streets: town "Lhota" and number "12" give "Lhota 12" and a
    // blank street. With neither street nor town the number stands alone in the street field.
    if (street.empty() && !town.empty()) {
      town = Trim(town + " " + house);
      Line("Upozornění : nevyplněna ulice byla nahrazena názvem obce", TextStyle::Error);
    } else {
      street = Trim(street + " " + house);
    }
    // The order and widths of these fields are the record layout; changing one moves every field
    // behind it.
    file += Field(code, 1) + Field(id, 10) + Field(surname, 30) + Field(first_name, 24) + Field(date, 8) +
            Field(street, 30) + Field(town, 30) + PostcodeField(postcode) + "\r\n";
    if (errors_ > errors_before) AddFailed(personal_number_);
  }
  if (!core::WriteStringToFile(path, file)) {
    // The text is kept in error_text_ as well because ShowTransferError puts it into the message
    // after the return.
    error_text_ += " soubor : " + path + " je poškozen nebo nepřístupný";
    Error(error_text_);
    return false;
  }
  return true;
}

// Fills the caller's payer with the tidied values of payer_, which itself stays unchanged. All
// checks run even after one has failed, so the protocol names every missing item at once.
bool TVzpDat::CheckPayer(PayerData& payer) {
  const int errors_before = errors_;
  payer.company_id = RemoveChars(Trim(PayerId(payer_.company_id, payer_.organisation)), " ");
  payer.postcode = RemoveChars(Trim(payer_.postcode), " ");
  // The phone is optional. Only its digits are kept, "+420 123" giving "420123", and a text
  // without digits counts as no phone.
  payer.phone = DigitsOnly(payer_.phone);
  payer.name = Truncate(payer_.name, 80, "název plátce");
  payer.street = Truncate(payer_.street, 60, "ulice plátce");
  payer.house_number = Truncate(payer_.house_number, 60, "číslo plátce");
  payer.town = Truncate(payer_.town, 60, "obec plátce");
  if (!(payer.company_id.size() == 10 && AllDigits(payer.company_id)))
    Error("Chyba : identifikační číslo plátce musí mít přesně 10 číslic");
  if (payer.name.empty()) Error("Chyba : není vyplněn název plátce");
  if (payer.street.empty()) Error("Chyba : není vyplněna ulice plátce");
  if (payer.house_number.empty()) Error("Chyba : není vyplněno číslo popisné/orientační plátce");
  if (!(payer.postcode.size() == 5 && AllDigits(payer.postcode))) Error("Chyba : PSČ plátce musí mít přesně 5 číslic");
  if (payer.town.empty()) Error("Chyba : není vyplněna obec plátce");
  if (!payer.phone.empty() && payer.phone.size() > 30)
    Error("Chyba : telefon plátce smí obsahovat jen 1 až 30 číslic");
  // Compares with the count at entry, so errors reported before the call do not count against the
  // payer.
  return errors_ == errors_before;
}

bool TVzpDat::ExportXml(const std::string& path) {
  errors_ = 0;
  exported_ = 0;
  error_text_.clear();
  Line("Export do XML souboru : " + path, TextStyle::Main);
  file_name_ = std::filesystem::path(path).filename().string();
  const bool written = WriteXmlFile(path);
  if (!written) ShowTransferError();
  if (errors_ > 0) {
    Line("Export do XML souboru : " + path + " byl proveden s chybami.", TextStyle::ErrorEnd);
    Line("Počet Chyb :" + std::to_string(errors_), TextStyle::ErrorEnd);
  } else {
    Line("Export do XML souboru : " + path + " byl úspěšně proveden.", TextStyle::InfoEnd);
  }
  Line("", TextStyle::InfoEnd);
  // Errors in single rows give false even though a file with the remaining rows has been written.
  return errors_ == 0 && written;
}

// The insurer and the payer are checked before any row, because they stand in the head of the
// filing and a fault there makes the whole file useless.
bool TVzpDat::WriteXmlFile(const std::string& path) {
  const std::vector<const ChangeNoticeRow*> rows = RowsOfInsurer();
  AddHeading(true);
  const std::string insurer = std::to_string(insurer_);
  if (!IsSupportedInsurer(insurer_)) {
    Error("Chyba : nepodporovaný kód zdravotní pojišťovny " + insurer);
    return false;
  }
  PayerData payer;
  if (!CheckPayer(payer)) {
    error_text_ += " nejsou vyplněny povinné údaje zaměstnavatele";
    return false;
  }
  // Taken from the name that ExportXml stored: "12345678.XML" gives "12345678".
  const std::string filing_id =
      Truncate(std::filesystem::path(file_name_).stem().string(), 60, "interní identifikace podání");

  // A text XML cannot carry refuses the whole file, named in the protocol.
  try {
    return WriteNotices(path, rows, insurer, payer, filing_id);
  } catch (const pel::xml::XmlError& e) {
    Error("Chyba : " + std::string(e.what()));
    // The document is finished in memory before it is written, so when the XML is refused a file
    // already at this path stays as it was.
    return false;
  }
}

// Writes the head, then one element for each valid row, and stores the file only when at least one
// row got in. The order of the calls is the order of the elements in the document.
bool TVzpDat::WriteNotices(const std::string& path, const std::vector<const ChangeNoticeRow*>& rows,
                           const std::string& insurer, const PayerData& payer, const std::string& filing_id) {
  XmlLines xml;
  xml.Open("hromadneOznameniZamestnavatele");
  // The attribute belongs to the root's start tag, so it has to be set before the first child
  // element.
  xml.Writer().Attribute("xmlns", CollectiveNoticeNamespace(namespace_host_));
  xml.Element("identifikacePredmetuPodaniText", "Hromadné oznámení zaměstnavatele 2026+");
  xml.Element("identifikacePredmetuPodaniKod", "882b97d9-3a41-4552-887b-3942ae92c3ea");
  xml.Optional("interniIdentifikacePodaniPodavatele", filing_id);
  xml.Element("kodZdravotniPojistovny", insurer);
  // Goes to the same underlying writer, so the employer's block lands at this point, still inside
  // the root element.
  healthoverview::WriteEmployerIdentification(xml.Writer(), payer.company_id, payer.name, payer.street,
                                              payer.house_number, payer.postcode, payer.town, payer.phone);
  xml.Open("seznamZmenZamestnancu");

  for (const ChangeNoticeRow* row : rows) {
    bool ok = true;
    // Counts an error and marks the row; the remaining checks still run, so one pass shows all
    // faults of the row.
    const auto fail = [&](const std::string& message) {
      Error("Chyba : " + message);
      ok = false;
    };
    const auto warn = [&](const std::string& message) { Line("Upozornění : " + message, TextStyle::Error); };
    const std::string code = Upper(Trim(row->code));
    // Unlike the text export, separators are removed and letters made capital: "850101/1234"
    // becomes "8501011234".
    const std::string id = Upper(RemoveChars(Trim(row->identifier), " /-"));
    const std::string surname = Truncate(row->surname, 60, "příjmení pojištěnce");
    const std::string first_name = Truncate(row->first_name, 60, "jméno pojištěnce");
    std::string date = Trim(row->change_date);
    // "01042026" becomes "2026-04-01". A text of any other form stays as it is and is refused by
    // IsIsoDate below.
    if (date.size() == 8 && AllDigits(date))
      date = date.substr(4, 4) + "-" + date.substr(2, 2) + "-" + date.substr(0, 2);
    std::string street = Truncate(row->street, 60, "ulice pojištěnce");
    const std::string house = Truncate(row->house_number, 60, "číslo pojištěnce");
    std::string town = Truncate(row->town, 60, "obec pojištěnce");
    std::string postcode = RemoveChars(Trim(row->postcode), " ");
    personal_number_ = row->personal_number.empty() ? "0" : row->personal_number;
    Line("Zaměstnanec o.č.: " + personal_number_ + " " + first_name + " " + surname, TextStyle::Info);

    const bool valid_id = ValidIdentifier(id);
    // The length is tested first, so code[0] is not read from an empty code.
    if (code.size() != 1 || kXmlCodes.find(code[0]) == std::string_view::npos)
      fail("kód změny není vyplněn nebo není povolený: " + code);
    if ((code == "E" || code == "C" || code == "Q") && insurer_ == 211)
      fail("zkontrolujte, zda je kód " + code + " podporovaný pro ZP MVČR");
    // valid_id comes first because it guarantees that id has a first character.
    if (valid_id && (id[0] == 'M' || id[0] == 'Z') && code.size() == 1 &&
        std::string_view("JKLNOTZ").find(code[0]) != std::string_view::npos)
      fail("přihlášený cizinec má pro kód " + code + " špatný tvar identifikátoru pojištěnce");
    if (!valid_id) fail("identifikátor pojištěnce neodpovídá XSD: " + id);
    if (surname.empty()) fail("není vyplněno příjmení pojištěnce");
    if (first_name.empty()) fail("není vyplněno jméno pojištěnce");
    if (!IsIsoDate(date)) fail("datum změny není vyplněn nebo není ve tvaru RRRR-MM-DD");
    // A postcode of the wrong form costs only itself: it is dropped with a warning and the notice
    // is still written.
    if (!postcode.empty() && !(postcode.size() == 5 && AllDigits(postcode))) {
      warn("PSČ pojištěnce není ve tvaru 5 číslic, nebude zapsáno: " + postcode);
      postcode.clear();
    }
    if (house.empty()) warn("není vyplněno číslo popisné pojištěnce");
    if (town.empty()) warn("není vyplněn název obce pojištěnce");

    if (street.empty() && !town.empty() && !house.empty()) {
      // Town and number may each fit and still be too long together, so the joined text is cut to
      // 60 characters again.
      town = Truncate(town + " " + house, 60, "obec pojištěnce");
      warn("nevyplněná ulice byla nahrazena názvem obce");
    } else if (!street.empty() && !house.empty()) {
      street = Truncate(street + " " + house, 60, "ulice pojištěnce");
    }

    // All checks lie before the first Open of the row, so a refused row leaves no half-written
    // element behind.
    if (!ok) {
      AddFailed(personal_number_);
      continue;
    }
    // Counts written notices only, whereas the text export counts every row.
    ++exported_;
    xml.Open("zmenaZamestance");
    xml.Element("kodzmeny", code);
    xml.Element("datumZmeny", date);
    xml.Element("cisloPojistence", id);
    xml.Element("jmeno", first_name);
    xml.Element("prijmeni", surname);
    // Without street, town and postcode the address element is left out entirely instead of being
    // written empty.
    if (!street.empty() || !town.empty() || !postcode.empty()) {
      xml.Open("adresa");
      xml.Optional("ulice", street);
      xml.Optional("obec", town);
      xml.Optional("psc", postcode);
      xml.Close();
    }
    xml.Close();
  }
  // Closes the list of changes, then the root element.
  xml.Close();
  xml.Close();

  // A filing without a single notice is not stored; the return comes before the write.
  if (exported_ == 0) {
    Error("Chyba : pro pojišťovnu " + insurer + " nebyla nalezena žádná platná položka k exportu");
    return false;
  }
  if (!core::WriteStringToFile(path, xml.Text())) {
    error_text_ += " soubor : " + path + " je poškozen nebo nepřístupný";
    Error(error_text_);
    return false;
  }
  return true;
}

}  // namespace pel::filings::healthnotices
