/*
 * Turns a month's overview rows into a fixed-width PC Latin 2 text file or a UTF-8 XML file for
 * one health insurer, with messages to an optional protocol. Free functions read the records,
 * normalise numbers and lay out the bytes; TPlehledDat holds the rows, payer, period and chosen
 * insurer and does the checking. ExportText and ExportXml have the same frame: BeginRun resets the
 * counters, a Write method picks the insurer's rows and saves them, and EndRun reports. Row errors
 * do not keep the text file from being written, whereas a single error stops the XML.
 */
#include "filings/healthoverview/PaymentOverviewExport.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <filesystem>
#include <span>
#include <tuple>

#include "core/app/message_box.h"
#include "core/codepages/code_pages.h"
#include "core/dates/S_DATE.h"
#include "core/dates/S_DATETEXT.h"
#include "core/protocol/ExtInfotext.h"
#include "core/text/S_STR.h"
#include "platform/files/shared_file.h"
#include "records/dfd/Data_obj.h"
#include "xml/bindings/XmlBinding.h"
#include "xml/writers/XmlTextWriter.h"

namespace pel::filings::healthoverview {

namespace {

// Only the XML checks ask for these codes; the text export gives a code outside the list the
// common layout.
constexpr std::array<int, 7> kSupported = {111, 201, 205, 207, 209, 211, 213};
// A date item with this text counts as not filled in, just like an empty one. The due date is
// compared with it too.
constexpr std::string_view kNoCorrection = "00.00.0000";

// A missing item gives an empty text, which the export checks later report as not filled in. Only
// the text form is used; the number read along with it is dropped.
std::string Item(records::Type_Data_obj& record, std::string_view key) {
  std::string text;
  double value = 0;
  if (!record.GetItemByKey(key, text, value)) return {};
  return pel::core::TrimSpaces(text);
}

std::string DigitsOnly(std::string_view s) {
  std::string out;
  for (char c : s)
    if (c >= '0' && c <= '9') out.push_back(c);
  return out;
}

// True for an empty text as well, so callers that need at least one digit test for emptiness
// themselves.
bool AllDigits(std::string_view s) {
  return std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::string PadLeftWith(std::string_view s, std::size_t width, char fill) {
  if (s.size() >= width) return std::string(s);
  return std::string(width - s.size(), fill) + std::string(s);
}

// A field of a text line: cut to its width, then filled on the free side.
void Field(std::string& line, std::string_view s, std::size_t width, bool right_aligned, char fill) {
  // Cutting keeps the left end even in right-aligned fields, so an overlong number loses its last
  // digits. Width 10 with fill "0" turns "12" into "0000000012".
  const std::string_view v = s.substr(0, std::min(width, s.size()));
  if (right_aligned) line.append(width - v.size(), fill);
  line.append(v);
  if (!right_aligned) line.append(width - v.size(), fill);
}

std::string WithoutDots(std::string_view s) {
  std::string out;
  for (char c : s)
    if (c != '.') out.push_back(c);
  return out;
}

// A whole number, or nullopt-like false for anything else.
bool ReadNumber(std::string_view s, int& out) {
  if (s.empty()) return false;
  const auto* end = s.data() + s.size();
  // The whole text must be used up: "12a" or a leading space fails. The output may already hold 12
  // by then, so callers must go by the returned flag.
  auto [p, ec] = std::from_chars(s.data(), end, out);
  return ec == std::errc() && p == end;
}

// The insurer code of a row; a text that is no number stands for 99, as the
// record stores it.
int RowInsurer(const TPaymentOverviewRow& row) {
  int code = 0;
  return ReadNumber(row.insurer_code, code) ? code : 99;
}

// Also serves as a plain "is this date filled in" test for the due date in CheckOverview.
bool IsCorrection(std::string_view date) { return !date.empty() && date != kNoCorrection; }

bool ValidDate(std::string_view text, core::TYPDATUM& date) { return core::DotTextToDate(text, false, date); }

auto DateSortKey(const core::TYPDATUM& d) { return std::tuple(d.ROK, d.MES, d.DEN); }

// Characters of UTF-8 text, for the limits of the payer's items.
std::size_t CharCount(std::string_view s) {
  // Bytes of the form 10xxxxxx continue a character in UTF-8, so only the others are counted: "č"
  // is two bytes but one character.
  return static_cast<std::size_t>(std::count_if(s.begin(), s.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}
std::string CutChars(std::string_view s, std::size_t limit) {
  std::size_t chars = 0;
  for (std::size_t i = 0; i < s.size(); ++i) {
    if ((s[i] & 0xC0) != 0x80) {
      // Stops at the first byte of the character after the limit, so a character of several bytes
      // is never split. With limit 2, "čáb" gives "čá", four bytes long.
      if (chars == limit) return std::string(s.substr(0, i));
      ++chars;
    }
  }
  return std::string(s);
}

// Besides dropping spaces it turns a decimal comma into a point, which both number normalisers
// below rely on. The non-breaking space is recognised in its two-byte UTF-8 form and as a single
// byte.
std::string RemoveSpaces(std::string_view s) {
  std::string out;
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i] == ' ') continue;
    if (s[i] == '\xC2' && i + 1 < s.size() && s[i + 1] == '\xA0') {  // the non-breaking space
      ++i;
      continue;
    }
    if (s[i] == '\xA0') continue;
    out.push_back(s[i] == ',' ? '.' : s[i]);
  }
  return out;
}

std::string XmlHeading(int code) {
  switch (code) {
    case 111: return "*** XML export Přehled VZP ČR - 111 ***";
    case 201: return "*** XML export Přehled VoZP - 201 ***";
    case 205: return "*** XML export Přehled ČPZP - 205 ***";
    case 207: return "*** XML export Přehled OborZP - 207 ***";
    case 209: return "*** XML export Přehled ZPŠkoda - 209 ***";
    case 211: return "*** XML export Přehled ZPMV ČR - 211 ***";
    case 213: return "*** XML export Přehled RBP - 213 ***";
    default: return {};
  }
}

std::string TextHeading(int code) {
  switch (code) {
    case 111: return "*** Export Prehled VZP ČR - 111 ***";
    case 201: return "*** Export Prehled VoZP - 201 ***";
    case 205: return "*** Export Prehled ČPZP - 205 ***";
    case 207: return "*** Export Prehled OborZP - 207 ***";
    case 209: return "*** Export Prehled ZPŠkoda - 209 ***";
    case 211: return "*** Export Prehled Prehled ZPMV ČR - 211 ***";
    case 213: return "*** Export Prehled RevBratZP - 213 ***";
    default: return {};
  }
}

}  // namespace

TPaymentOverviewRow OverviewRowOf(records::Type_Data_obj& record) {
  // The values are assigned by position, so the order of the keys must follow the order of the
  // fields in TPaymentOverviewRow.
  return {Item(record, "P_PojK"),      Item(record, "P_PocetZamPrehled"), Item(record, "P_VymZakladZP"),
          Item(record, "P_Pojistne"),  Item(record, "P_Splatnost"),       Item(record, "P_DatOpravy")};
}

TOverviewPayer OverviewPayerOf(records::Type_Data_obj& params, std::string_view phone) {
  return {Item(params, "P002"), Item(params, "P003"), Item(params, "P001"), Item(params, "p053"),
          Item(params, "P073"), Item(params, "P013"), Item(params, "P012"), pel::core::TrimSpaces(phone)};
}

TOverviewPeriod OverviewPeriodOf(records::Type_Data_obj& params) {
  return {Item(params, "P015"), Item(params, "P016")};
}

bool IsSupportedInsurer(int code) {
  return std::find(kSupported.begin(), kSupported.end(), code) != kSupported.end();
}

std::string OverviewNamespaceUri() { return std::string(kOverviewNamespaceHost) + std::string(kOverviewNamespacePath); }

// Drops the decimals only when they are all zeros: "1 234,00" becomes "1234", while "12,50"
// becomes "12.50" and is later refused by the digit check. Nothing is rounded.
std::string NormaliseWholeNumber(std::string_view text) {
  std::string s = RemoveSpaces(pel::core::TrimSpaces(text));
  const auto point = s.find('.');
  if (point != std::string::npos &&
      s.find_first_not_of('0', point + 1) == std::string::npos)
    s.erase(point);
  return s;
}

// Fills up to two decimals: "1 234,5" becomes "1234.50" and "1234" becomes "1234.00". Longer
// decimals stay as they are, and an empty text becomes ".00"; CheckOverview refuses both.
std::string NormaliseBases(std::string_view text) {
  std::string s = RemoveSpaces(pel::core::TrimSpaces(text));
  const auto point = s.find('.');
  if (point == std::string::npos) return s + ".00";
  const std::size_t decimals = s.size() - point - 1;
  if (decimals == 0) s += "00";
  if (decimals == 1) s += "0";
  return s;
}

void WriteEmployerIdentification(pel::xml::XmlTextWriter& x, std::string_view payer_id, std::string_view name,
                                 std::string_view street, std::string_view house_number, std::string_view postcode,
                                 std::string_view town, std::string_view phone) {
  x.Open("identifikaceZamestnavatele");
  x.Element("identifikacniCisloPlatce", payer_id);
  x.Element("nazevPlatce", name);
  x.Element("adresaPlatceUlice", street);
  x.Element("adresaPlatceCisloPopisneOrientacni", house_number);
  x.Element("adresaPlatcePsc", postcode);
  x.Element("adresaPlatceObec", town);
  // The phone is optional, so a blank one leaves the element out instead of writing it empty.
  if (!pel::core::TrimSpaces(phone).empty()) x.Element("adresaPlatceTelefon", phone);
  x.Close();
}

// Expects values that have passed CheckPayer and CheckOverview and does no checking of its own;
// text that XML cannot carry ends in an XmlError for the caller to handle.
std::string OverviewXmlBytes(const TOverviewXmlPayer& payer, const TOverviewXmlValues& v) {
  pel::xml::XmlTextWriter x("UTF-8", {"\t", "\r\n"});
  x.Open("prehledPlatbyZamestnavatele").Attribute("xmlns", OverviewNamespaceUri());
  x.Element("identifikacePredmetuPodaniText", "Přehled platby zaměstnavatele pro ZP 2026+");
  x.Element("identifikacePredmetuPodaniKod", "1079e224-84f4-46e4-99e8-6095bd282301");
  // The month is padded only inside this identifier: insurer 205 in February 2026 gives
  // "PPPZ-205-2026-02", while the month element below holds "2".
  x.Element("interniIdentifikacePodaniPodavatele", "PPPZ-" + v.insurer_code + "-" + v.year + "-" + PadLeftWith(v.month, 2, '0'));
  x.Element("kodZdravotniPojistovny", v.insurer_code);
  x.Element("typPrehledu", v.type);
  WriteEmployerIdentification(x, payer.payer_id, payer.name, payer.street, payer.house_number, payer.postcode,
                              payer.town, payer.phone);
  x.Open("udajePlatby");
  x.Element("mesicHlaseni", v.month);
  x.Element("rokHlaseni", v.year);
  x.Element("pocetZamestnancu", v.employees);
  x.Element("soucetZakladuPojistneho", v.bases);
  x.Element("soucetPojistneho", v.premium);
  return x.Finish();
}

// Lays out one row without its line end. The line is 51 characters for 211, 50 for 111 and 61 for
// the others, whatever the values hold, because Field cuts and fills. The company and organisation
// numbers must arrive already padded and in the file's code page; only the row's own items are
// converted here.
std::string OverviewTextLine(int insurer, const TPaymentOverviewRow& text_row, std::string_view company_id8,
                             std::string_view org2, std::string_view year4, std::string_view month2) {
  // Widths count characters, so the fields are cut as the file's bytes.
  const auto cp = [](std::string_view s) {
    // Digits and dots, as the fields nearly always are, stand alike in both.
    if (std::all_of(s.begin(), s.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
      return std::string(s);
    return core::FromUtf8(core::CodeTable::PcLatin2, s);
  };
  const TPaymentOverviewRow row{cp(text_row.insurer_code), cp(text_row.employees), cp(text_row.bases),
                                cp(text_row.premium),      cp(text_row.due_date),  cp(text_row.correction_date)};
  const bool correction = IsCorrection(row.correction_date);
  std::string line;
  line.reserve(64);
  if (insurer == 211) {
    line = "%H76";
    // This layout marks a correction by a letter alone and carries neither the due date nor the
    // correction date.
    line += correction ? 'O' : 'R';
    Field(line, company_id8, 11, false, ' ');
    Field(line, month2, 2, false, ' ');
    Field(line, year4, 4, false, ' ');
    Field(line, row.employees, 5, false, ' ');
    // The decimals are appended before the cut to 12, so there is room for nine digits of the
    // amount.
    Field(line, row.bases + ".00", 12, false, ' ');
    Field(line, row.premium + ".00", 12, false, ' ');
  } else if (insurer == 111) {
    Field(line, company_id8, 8, false, ' ');
    Field(line, org2, 2, false, ' ');
    Field(line, month2, 2, false, ' ');
    Field(line, year4, 4, false, ' ');
    // Only this layout aligns numbers to the right with zeros. It has no place for a correction
    // mark or a date.
    Field(line, row.employees, 10, true, '0');
    Field(line, row.bases, 12, true, '0');
    Field(line, row.premium, 12, true, '0');
  } else {
    Field(line, company_id8, 8, false, ' ');
    Field(line, org2, 2, false, ' ');
    Field(line, std::to_string(insurer), 3, false, ' ');
    Field(line, year4, 4, false, ' ');
    Field(line, month2, 2, false, ' ');
    Field(line, row.employees, 5, false, ' ');
    Field(line, row.bases, 10, false, ' ');
    Field(line, row.premium, 10, false, ' ');
    // Without the dots a date such as 20.03.2026 fits the 8 characters exactly, as "20032026".
    Field(line, WithoutDots(row.due_date), 8, false, ' ');
    // "O" and the eight digits of the date fill the 9 characters; an ordinary overview leaves them
    // blank.
    Field(line, correction ? "O" + WithoutDots(row.correction_date) : std::string(), 9, false, ' ');
  }
  return line;
}

TPlehledDat::TPlehledDat(std::vector<TPaymentOverviewRow> rows, core::TExtInfotext* protocol, TOverviewPayer payer,
                         TOverviewPeriod period)
    : rows_(std::move(rows)), protocol_(protocol), payer_(std::move(payer)), period_(std::move(period)) {
  // Collects the distinct codes in the order of their first row; that is the order in which the
  // export of all insurers goes through them.
  for (const auto& row : rows_)
    if (std::find(insurers_.begin(), insurers_.end(), row.insurer_code) == insurers_.end())
      insurers_.push_back(row.insurer_code);
  if (rows_.empty()) {
    core::ShowInfoBox(" Neexistují data pro výstup...export ukončen", 'W');
    ready_ = false;
  }
}

// The protocol may be null; messages are then dropped, but the callers go on counting errors.
void TPlehledDat::Line(std::string_view text, std::uint8_t kind) {
  if (protocol_ != nullptr) protocol_->AddLine(text, kind);
}

void TPlehledDat::Error(std::string_view message) {
  Line("Chyba : " + std::string(message), core::kLineError);
  ++errors_;
}

// The counters, error text and failures belong to a single export, so this must run before any
// check. Without the reset, errors of a text export would make the following XML export fail.
void TPlehledDat::BeginRun(std::string_view heading, const std::string& path) {
  errors_ = 0;
  exported_ = 0;
  error_text_.clear();
  Line(std::string(heading) + path, core::kLineHeading);
  failed_.clear();
  file_name_ = std::filesystem::path(path).filename().string();
}

void TPlehledDat::EndRun(std::string_view what, const std::string& path) {
  // No exported item is shown as an error line, yet it does not raise the error count, so the
  // closing line can still report success.
  Line("Počet exportovaných položek : " + std::to_string(exported_),
       exported_ > 0 ? core::kLineInfo : core::kLineError);
  if (errors_ > 0) {
    Line(std::string(what) + path + " byl proveden s chybami.", core::kLineErrorEmphasised);
    Line("Počet Chyb :" + std::to_string(errors_), core::kLineErrorEmphasised);
  } else {
    Line(std::string(what) + path + " byl úspěšně proveden.", core::kLineInfoEmphasised);
  }
  Line("", core::kLineInfoEmphasised);
}

// The old export stays as it was until the new one is complete on disk.
bool TPlehledDat::Save(const std::string& path, const std::string& bytes) {
  const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.data());
  std::string why;
  if (platform::write_file_atomically(path, std::span<const std::uint8_t>(data, bytes.size()), &why)) return true;
  const std::string message = " soubor : " + path + " je poškozen nebo nepřístupný";
  // Kept in addition to the protocol line because the message box of the export shows this text.
  error_text_ += message;
  Line(message, core::kLineError);
  ++errors_;
  return false;
}

bool TPlehledDat::ExportText(const std::string& path) {
  BeginRun("Export do souboru : ", path);
  // False here comes only from a failed save. Faulty rows are still written to the file and show
  // up in the error count instead.
  const bool written = WriteTextFile(path);
  if (!written)
    core::ShowInfoBox("Chyba v převáděných datech " + error_text_ + ", převod dat bude přerušen.", 'E');
  EndRun("Export do souboru : ", path);
  // The caller goes on to the XML only when this is true, so one faulty row is enough to hold the
  // XML back.
  return written && errors_ == 0;
}

bool TPlehledDat::WriteTextFile(const std::string& path) {
  // Padding before the conversion is harmless, as zeros are the same byte in both encodings; the
  // fields are then cut by bytes of the file.
  const std::string company = core::FromUtf8(core::CodeTable::PcLatin2, PadLeftWith(payer_.company_id, 8, '0'));
  const std::string org = core::FromUtf8(core::CodeTable::PcLatin2, PadLeftWith(payer_.org_number, 2, '0'));
  const std::string year = PadLeftWith(period_.year, 4, '0');
  const std::string month = PadLeftWith(period_.month, 2, '0');
  if (const std::string heading = TextHeading(insurer_); !heading.empty()) Line(heading, core::kLineHeading);

  std::string bytes;
  // 63 is the longest layout, 61 characters, plus the two bytes of the line end.
  bytes.reserve(rows_.size() * 63);
  for (const auto& row : rows_) {
    if (RowInsurer(row) != insurer_) continue;
    ++exported_;
    // The count before the row tells below whether this row added errors, regardless of earlier
    // ones.
    const int errors_before = errors_;
    const bool correction = IsCorrection(row.correction_date);
    std::string info = "Kód poj.: " + row.insurer_code + "/ Počet zam.: " + row.employees +
                       "/ Vym. zákl. : " + row.bases + "/ Pojistné: " + row.premium;
    if (correction) info += "/ Dat.spl.:" + row.due_date + "/ Dat.opr.: " + row.correction_date;
    Line(info, core::kLineInfo);

    auto error_line = [&](std::string_view text) {
      Line(text, core::kLineError);
      ++errors_;
    };
    core::TYPDATUM due{}, corrected{};
    if (row.due_date.empty() || row.due_date == kNoCorrection) {
      error_line("Chyba : není vyplněn datum splatnosti pojistného");
    } else if (!ValidDate(row.due_date, due)) {
      error_line("Chybně zadané datum splatnosti");
    } else if (correction) {
      // VZP ČR takes no corrections electronically; the line is a hint, not an error.
      if (insurer_ == 111) Line("U VZP nelze přihrát opravu elektronicky.", core::kLineError);
      // The correction date is checked only after the due date has proved valid, since the
      // comparison needs both. Equal dates are refused too: a due date of 20.03.2026 needs a
      // correction of 21.03.2026 or later.
      if (!ValidDate(row.correction_date, corrected))
        error_line("Chybně zadané datum opravy");
      else if (!(DateSortKey(due) < DateSortKey(corrected)))
        error_line("Datum opravy musí být větší ( pozdější ) než datum splatnosti");
    }
    if (row.employees.empty()) error_line("Chyba : není vyplněn počet pojištěnců");
    if (row.bases.empty()) error_line("Chyba : není vyplněn součet vyměřovacích základů");
    if (row.premium.empty()) error_line("Chyba : není vyplněna celková výše pojistného");
    if (row.due_date.empty()) error_line("Chyba : není vyplněn datum splatnosti");

    // The line is added even when the row has errors; the file then holds it while the protocol
    // names the faults.
    bytes += OverviewTextLine(insurer_, row, company, org, year, month);
    bytes += "\r\n";
    // One entry per faulty row, so an insurer with two such rows appears twice.
    if (errors_ > errors_before) failed_.push_back("PPPZ_" + std::to_string(insurer_));
  }
  return Save(path, bytes);
}

bool TPlehledDat::CheckPayer(TOverviewXmlPayer& out) {
  const std::string company = DigitsOnly(payer_.company_id);
  const std::string org = DigitsOnly(payer_.org_number);
  // Eight digits of the company and two of the organisation, "00" when there is none: "1234567"
  // and "1" give "0123456701". Padding never shortens, so a longer number is caught by the length
  // check below.
  out.payer_id = PadLeftWith(company, 8, '0') + (org.empty() ? std::string("00") : PadLeftWith(org, 2, '0'));
  auto text_item = [&](std::string_view value, std::string_view label, std::size_t limit) {
    std::string v = pel::core::TrimSpaces(value);
    // XML has no way to carry a zero character, so it is removed before the length is measured.
    v.erase(std::remove(v.begin(), v.end(), '\0'), v.end());
    // Too long a text is only shortened with a warning; unlike the errors below, this does not
    // stop the export.
    if (CharCount(v) > limit) {
      v = CutChars(v, limit);
      Line("Upozornění : položka " + std::string(label) + " byla zkrácena na " + std::to_string(limit) + " znaků",
           core::kLineWarning);
    }
    return v;
  };
  out.name = text_item(payer_.name, "název plátce", 80);
  out.street = text_item(payer_.street, "ulice plátce", 60);
  out.house_number = text_item(payer_.house_number, "číslo popisné/orientační plátce", 60);
  out.postcode = DigitsOnly(payer_.postcode);
  out.town = text_item(payer_.town, "obec plátce", 60);
  // Keeps digits only, so "+" and spaces vanish. An empty result is accepted, since the phone
  // element is then left out.
  out.phone = DigitsOnly(payer_.phone);

  // Comparing with the earlier count limits the result to the payer's own checks. All of them run,
  // so the protocol lists every fault at once.
  const int before = errors_;
  if (out.payer_id.size() != 10) Error("identifikační číslo plátce musí mít přesně 10 číslic = IČ + číslo účtárny");
  if (out.name.empty()) Error("není vyplněn název plátce");
  if (out.street.empty()) Error("není vyplněna ulice plátce");
  if (out.house_number.empty()) Error("není vyplněno číslo popisné/orientační plátce");
  if (out.postcode.size() != 5) Error("PSČ plátce musí mít přesně 5 číslic bez mezery");
  if (out.town.empty()) Error("není vyplněna obec plátce");
  if (out.phone.size() > 30) Error("telefon plátce smí obsahovat jen 1 až 30 číslic");
  return errors_ == before;
}

// Fills the XML values even when a check fails, because the caller logs them in either case. The
// result covers only the errors added here.
bool TPlehledDat::CheckOverview(const TPaymentOverviewRow& row, TOverviewXmlValues& out) {
  out.insurer_code = std::to_string(insurer_);
  out.year = pel::core::TrimSpaces(period_.year);
  out.month = pel::core::TrimSpaces(period_.month);
  out.employees = NormaliseWholeNumber(row.employees);
  out.premium = NormaliseWholeNumber(row.premium);
  out.bases = NormaliseBases(row.bases);

  const int before = errors_;
  int month = 0, year = 0;
  if (!ReadNumber(out.month, month) || month < 1 || month > 12)
    Error("měsíc hlášení musí být 1 až 12");
  else
    out.month = std::to_string(month);
  if (!ReadNumber(out.year, year) || year < 2000 || year > 2099) Error("rok hlášení musí být 2000 až 2099");
  if (!IsSupportedInsurer(insurer_)) Error("nepodporovaný kód zdravotní pojišťovny: " + out.insurer_code);
  // Zero employees are refused, also when written "000", whereas a premium of 0 passes.
  if (out.employees.empty() || !AllDigits(out.employees) ||
      out.employees.find_first_not_of('0') == std::string::npos)
    Error("počet zaměstnanců musí být kladné celé číslo");
  {
    const auto point = out.bases.find('.');
    // Size less one is the number of digits without the point, at most 14: twelve before the point
    // and two after. A minus sign fails the digit test.
    const bool ok = point != std::string::npos && point > 0 && out.bases.size() - point - 1 == 2 &&
                    AllDigits(std::string_view(out.bases).substr(0, point)) &&
                    AllDigits(std::string_view(out.bases).substr(point + 1)) && out.bases.size() - 1 <= 14;
    if (!ok) Error("součet základů pojistného musí být nezáporná částka s dvěma desetinnými místy");
  }
  if (out.premium.empty() || !AllDigits(out.premium)) Error("součet pojistného musí být nezáporné celé číslo");
  const bool correction = IsCorrection(row.correction_date);
  core::TYPDATUM due{}, corrected{};
  if (correction && !ValidDate(row.correction_date, corrected)) {
    Error("chybně zadané datum opravy");
  } else if (correction && IsCorrection(row.due_date) && ValidDate(row.due_date, due) &&
             !(DateSortKey(due) < DateSortKey(corrected))) {
    Error("datum opravy musí být větší / pozdější než datum splatnosti");
  }
  out.type = correction ? "opravny" : "radny";
  return errors_ == before;
}

bool TPlehledDat::ExportXml(const std::string& path) {
  BeginRun("Export do XML souboru : ", path);
  const bool written = WriteXmlFile(path);
  if (!written)
    core::ShowInfoBox("Chyba v převáděných datech " + error_text_ + ", převod dat bude přerušen.", 'E');
  EndRun("Export do XML souboru : ", path);
  // No error count is needed here, unlike in ExportText, because WriteXmlFile already returns
  // false when there are errors.
  return written;
}

bool TPlehledDat::WriteXmlFile(const std::string& path) {
  if (const std::string heading = XmlHeading(insurer_); !heading.empty()) {
    Line(heading, core::kLineHeading);
    if (insurer_ == 111 || insurer_ == 211) {
      Line("", core::kLineHeading);
      Line(insurer_ == 111 ? "!!! POZOR VZP zatím import XML nepodporuje !!!"
                           : "!!! POZOR ZPMV zatím import XML nepodporuje !!!",
           core::kLineError);
      Line("", core::kLineHeading);
    }
  }
  TOverviewXmlPayer payer;
  // Checked before the rows are searched, so the payer's faults are logged even if the insurer has
  // no row.
  const bool payer_ok = CheckPayer(payer);

  TOverviewXmlValues values;
  bool found = false;
  bool overview_ok = false;
  for (const auto& row : rows_) {
    if (RowInsurer(row) != insurer_) continue;
    // Only the first row supplies the values. A second one is passed over, but its error still
    // keeps the whole file from being written.
    if (found) {
      Error("XSD povoluje v jednom XML pouze jeden přehled platby pro jednu pojišťovnu a období. "
            "Další záznam byl přeskočen.");
      continue;
    }
    found = true;
    overview_ok = CheckOverview(row, values);
    Line("Kód poj.: " + values.insurer_code + " / Typ: " + values.type + " / Počet zam.: " + values.employees +
             " / Vym. zákl.: " + values.bases + " / Pojistné: " + values.premium,
         core::kLineInfo);
  }
  if (!found) {
    Error("nebyla nalezena data pro pojišťovnu " + std::to_string(insurer_));
    return false;
  }
  // The error count is needed beside the two flags: a repeated row raises it while both flags may
  // be true.
  if (!payer_ok || !overview_ok || errors_ > 0) {
    failed_.push_back("PPPZ_" + std::to_string(insurer_));
    return false;
  }
  // Set ahead of the writing and taken back to 0 on both failures below, so that EndRun reports no
  // exported item for a file that was not written.
  exported_ = 1;
  std::string bytes;
  try {
    bytes = OverviewXmlBytes(payer, values);
  } catch (const pel::xml::XmlError& e) {
    // A text XML cannot carry refuses the file, named in the protocol.
    Error(e.what());
    exported_ = 0;
    return false;
  }
  if (!Save(path, bytes)) {
    exported_ = 0;
    return false;
  }
  return true;
}

}  // namespace pel::filings::healthoverview
