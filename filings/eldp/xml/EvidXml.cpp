/*
 * Turns the sheet records of an index list into one XML file, in the layout of ELDP09 or the older
 * RELDP. Export clears the results of an earlier run and goes through Write to WriteDocument,
 * which pairs the two halves of a sheet, loads them into Sheet, checks them with CheckItems and
 * adds the ones without findings to the document. The text is built in memory and stored at the
 * end, so an error on the way leaves no partial file. Sheet is shared by loading, checking and
 * writing and holds one sheet at a time. ErrorCount, ErrorKeys, LastError and Written tell the
 * caller how the run ended, and RestoreIndexList gives the list back afterwards.
 */
#include "filings/eldp/xml/EvidXml.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/app/birth_numbers.h"
#include "core/app/message_box.h"
#include "core/dates/S_DATE.h"
#include "core/text/S_STR.h"
#include "core/text/utf8.h"
#include "params/company/TParam.h"
#include "params/company/social_security_offices.h"
#include "payrolldata/accounting/record_sheets.h"
#include "platform/files/shared_file.h"
#include "records/dfd/Udaj_spec.h"
#include "xml/bindings/XmlBinding.h"
#include "xml/writers/FilingProgram.h"
#include "xml/writers/XmlTextWriter.h"

namespace pel::filings::eldpxml {

namespace {

using Check = TEldpItemDef::Check;

// Entries are three characters and one blank, since ActivityCodes steps through the text in fours:
// a code of another length or a missing blank at the end of a source line would shift all that
// follow. Their order is free, as the list is sorted after splitting.
constexpr const char* kActivityCodes =
    "1DS EVS 1PF VD+ 2DS FVS 1PJ WD+ 3DS GVS 1PV XD+ 4DS HVS 1PT YD+ 5DS IVS 1NB ZD+ 6DS JVS 1NF ADT 7DS LVS "
    "1NJ BPS 8DS NVS 1NV CPS 9DS PVS 1NT DPS 1D+ SVS 1MB EPS 2D+ TMT 1MF FPS 3D+ U+S 1MJ GPS 4D+ V+S 1MV HPS "
    "5D+ W+S 1MT IPS 6D+ X+S 1VS JPS 7D+ Y+S 1V+ KV+ 8D+ Z+S 1VB LPS 9D+ APT 1VF MV+ 1DB BV+ 1VJ NPS 2PS CV+ "
    "1VV OV+ 3PS DV+ 1+S PPS 4PS EV+ 1++ QV+ 5PS FV+ 1+B RV+ 6PS GV+ 1+F SPS 7PS HV+ 1+J TDT 8PS IV+ 1+V UVS "
    "9PS JV+ 1+T VVS 1DF LV+ ADS WVS 2P+ NV+ BDS XVS 3P+ PV+ CDS YVS 4P+ SV+ DDS ZVS 5P+ TVS EDS APS 6P+ U++ "
    "FDS BP+ 7P+ V++ GDS CP+ 8P+ W++ HDS DP+ 9P+ X++ IDS EP+ 1DJ Y++ JDS FP+ 2VS Z++ KD+ GP+ 3VS ANT LDS HP+ "
    "4VS B+S MD+ IP+ 5VS C+S NDS JP+ 6VS D+S OD+ K++ 7VS E+S PDS LP+ 8VS F+S QD+ M++ 9VS G+S RD+ NP+ 1DV H+S "
    "SDS O++ 2V+ I+S TDS PP+ 3V+ J+S UDS Q++ 4V+ L+S VDS R++ 5V+ N+S WDS SP+ 6V+ P+S XDS TNT 7V+ S+S YDS UV+ "
    "8V+ TV+ ZDS VV+ 9V+ AMT AD+ WV+ 1DT B++ BD+ XV+ 2+S C++ CD+ YV+ 3+S D++ DD+ ZV+ 4+S E++ ED+ AP+ 5+S F++ "
    "FD+ BVS 6+S G++ GD+ CVS 7+S H++ HD+ DVS 8+S I++ ID+ QP+ 9+S J++ JD+ RP+ 1PS L++ KP+ SD+ 2++ N++ LD+ TD+ "
    "3++ P++ MP+ T+T 4++ S++ ND+ AVS 5++ T+S OP+ AV+ 6++ T++ PD+ A+S 7++ 8++ 9++ 1P+ 1PB A++ UD+ A+T";

// Split and sorted once, on first use; IsKnownActivityCode needs the sorted order for its binary
// search.
const std::vector<std::string>& ActivityCodes() {
  static const std::vector<std::string> codes = [] {
    std::vector<std::string> out;
    std::string_view all(kActivityCodes);
    // The test i + 3 lets in the last code, which has no blank after it.
    for (std::size_t i = 0; i + 3 <= all.size(); i += 4) out.emplace_back(all.substr(i, 3));
    std::sort(out.begin(), out.end());
    return out;
  }();
  return codes;
}

// The place of one item of the sheet record: its definition, found once.
struct TItemPlace {
  records::Type_Udaj_spec_obj spec;
  // Stays false when the definition file has no such key; Text then returns an empty string
  // instead of reading through an unfilled definition.
  bool found = false;
};

// Loading a definition by key is done here, apart from reading, so that one place can serve any
// number of records.
TItemPlace PlaceOf(const std::string& key) {
  TItemPlace p;
  p.found = p.spec.LoadByKey(payrolldata::kEvListDfdFile, key);
  return p;
}

// An item's text as the record's ItemText gives it (the sheet record
// answers these keys as they stand), read through a place found before.
// A one-byte flag never set reads as a NUL character.
std::string Text(payrolldata::Type_EvList_obj& rec, const TItemPlace& place) {
  // The NUL characters must go: MonthFlag would otherwise take an unset one-byte flag for a set
  // one, and Blank would see a filled row.
  std::string t;
  if (place.found) (void)rec.ReadItemText(place.spec, t);
  // ItemText trims the spaces before the NULs go: trimming once after
  // gives the same text.
  t.erase(std::remove(t.begin(), t.end(), '\0'), t.end());
  return core::TrimSpaces(t);
}

// Numbers lose their leading zeros, so 0 gives an empty value.
std::string Number(std::string_view text) {
  // The result stays text: "0012" gives "12" and "000" gives "". Other characters are kept, so
  // that CheckItems can report them.
  std::string t = core::TrimSpaces(text);
  std::size_t i = 0;
  while (i < t.size() && t[i] == '0') ++i;
  return t.substr(i);
}

// Reads the first run of digits and ignores what stands around it: "ab12c3" gives 12, a text
// without digits gives 0.
std::int64_t NumberValue(std::string_view text) {
  std::int64_t v = 0;
  bool any = false;
  for (char c : text) {
    if (c < '0' || c > '9') {
      if (any) break;
      continue;
    }
    any = true;
    v = v * 10 + (c - '0');
    // Stopping just above 10^12 keeps the next multiplication by ten far inside the 64-bit range,
    // however long the text is.
    if (v > 1'000'000'000'000LL) break;
  }
  return v;
}

// Collects the runs of digits in order, whatever separates them: "05.03.2009" gives 5, 3, 2009 and
// "2009-03-05" gives 2009, 3, 5.
std::vector<int> NumbersIn(std::string_view text) {
  std::vector<int> parts;
  // The value -1 means that no number is open, which keeps a real 0 apart from no digits at all.
  int v = -1;
  for (char c : text) {
    if (c >= '0' && c <= '9') {
      v = (v < 0 ? 0 : v * 10) + (c - '0');
      // The cap keeps the int from overflowing on a long run of digits; a capped part is far too
      // large for a day or month.
      if (v > 99999) v = 99999;
    } else if (v >= 0) {
      parts.push_back(v);
      v = -1;
    }
  }
  // A number that reaches the end of the text has no separator to close it.
  if (v >= 0) parts.push_back(v);
  return parts;
}

std::string Two(int v) { return core::PadLeftToWidth("0", std::to_string(v), 2); }
std::string Four(int v) { return core::PadLeftToWidth("0", std::to_string(v), 4); }

// A stored date ("dd.mm.yyyy") as "RRRR-MM-DD"; the empty date gives "".
std::string IsoDate(std::string_view text) {
  // Turns "05.03.2009" into "2009-03-05". An impossible date such as 31.02. is still formatted, so
  // that CheckItems can report it with its value.
  const std::vector<int> p = NumbersIn(text);
  if (p.size() < 3 || (p[0] == 0 && p[1] == 0 && p[2] == 0)) return {};
  return Four(p[2]) + "-" + Two(p[1]) + "-" + Two(p[0]);
}

// A row's "dd.mm." of the sheet's year; only a year (or nothing) is empty.
std::string RowDate(std::string_view text, int year, std::int32_t& number) {
  // Cleared first, so that a row without a date does not keep an earlier number.
  number = 0;
  std::string digits;
  for (char c : text)
    if (c >= '0' && c <= '9') digits += c;
  if (digits.size() < 4) return {};
  // The first two digits are the day and the next two the month, so both need their leading zero:
  // "05.03." gives "0503", and with the year 2009 the text "2009-03-05" and the number 20090305.
  const int day = std::stoi(digits.substr(0, 2));
  const int month = std::stoi(digits.substr(2, 2));
  if (day == 0 && month == 0) return {};
  number = year * 10000 + month * 100 + day;
  return Four(year) + "-" + Two(month) + "-" + Two(day);
}

// Gives the yyyymmdd number that CheckItems compares with the date coded in the birth number; a
// text with fewer than three numbers gives 0, which the date check treats as blank.
std::int32_t IsoNumber(std::string_view iso) {
  const std::vector<int> p = NumbersIn(iso);
  if (p.size() < 3) return 0;
  return p[0] * 10000 + p[1] * 100 + p[2];
}

// Exactly three numbers are required, in the order year, month, day.
bool IsoIsValid(std::string_view iso) {
  const std::vector<int> p = NumbersIn(iso);
  return p.size() == 3 && core::IsValidDateParts(p[0], p[1], p[2], true);
}

// Works at both ends and leaves the inside alone, so "-" becomes empty and "- A-B -" becomes
// "A-B". Without it a dash in the sre item would make an unused row count as filled.
std::string StripSpacesAndDashes(std::string_view text) {
  std::size_t b = 0, e = text.size();
  while (b < e && (text[b] == ' ' || text[b] == '-')) ++b;
  while (e > b && (text[e - 1] == ' ' || text[e - 1] == '-')) --e;
  return std::string(text.substr(b, e - b));
}

// Used for postal codes and house numbers: "110 00" becomes "11000".
std::string WithoutSpaces(std::string_view text) {
  std::string out;
  for (char c : text)
    if (c != ' ') out += c;
  return out;
}

// Counts characters, not bytes, so that an accented letter is not split in the middle.
std::string Cut(std::string_view text, std::size_t chars) { return core::utf8_substr(text, 0, chars); }

// A month flag: "N" and blank are unset, anything else is set.
std::string MonthFlag(std::string_view text) {
  // The set value written to the file is "X" whatever letter the record holds, and unset is an
  // empty text, so that Blank can test for emptiness.
  const std::string t = core::TrimSpaces(text);
  return t.empty() || t == "N" ? std::string() : std::string("X");
}

// One element of the file and its attributes, opened on its own line by
// the writer; the caller closes it.
class TXmlElement {
 public:
  // No destructor closes the element, so a temporary can open it and its children still nest
  // inside. For each element opened this way the code must call Close on the writer, in the right
  // order.
  TXmlElement(xml::XmlTextWriter& out, std::string_view name) : out_(out) { out_.Open(name); }
  // ELDP09 requires every attribute of its elements: a blank text is
  // written empty, a blank number as 0, so that ČSSZ's schema accepts the
  // file.
  TXmlElement& Req(std::string_view name, std::string_view value) {
    std::string v = core::TrimSpaces(value);
    // A zero date counts as blank, so it is not written as a date.
    if (v == "0000-00-00") v.clear();
    out_.Attribute(name, v);
    return *this;
  }
  // Number has turned a 0 from the record into an empty text; this puts the 0 back for attributes
  // that must hold a number.
  TXmlElement& ReqNumber(std::string_view name, std::string_view value) {
    const std::string v = core::TrimSpaces(value);
    out_.Attribute(name, v.empty() ? "0" : v);
    return *this;
  }
  // The older layout leaves out what is blank.
  TXmlElement& Attr(std::string_view name, std::string_view value) {
    const std::string v = core::TrimSpaces(value);
    if (!v.empty() && v != "0000-00-00") out_.Attribute(name, v);
    return *this;
  }

 private:
  xml::XmlTextWriter& out_;
};

// Closes the element whose end tag the files have always had followed by
// a blank on its line.
void CloseWithBlank(xml::XmlTextWriter& out) { out.Close().Text(" "); }

// The month attributes' names, "m1" to "m13".
const std::array<std::string, 13>& MonthNames() {
  // The index is the number less one: "m1" is at 0 and "m13" at 12, the same order as in
  // TEldpRow::months.
  static const std::array<std::string, 13> names = [] {
    std::array<std::string, 13> n;
    for (int m = 1; m <= 13; ++m) n[static_cast<std::size_t>(m - 1)] = "m" + std::to_string(m);
    return n;
  }();
  return names;
}

// Adds one column over all six rows; 12000 and 8000 give "20000". A total of 0 gives an empty
// text, which Attr leaves out, Req writes empty and ReqNumber writes as 0.
std::string Sum(const std::array<TEldpRow, 6>& rows, std::string TEldpRow::*member) {
  std::int64_t s = 0;
  for (const TEldpRow& r : rows) s += NumberValue(r.*member);
  return s == 0 ? std::string() : std::to_string(s);
}

}  // namespace

// Holds the definitions of the items a sheet is read from, looked up once so that loading many
// sheets does not repeat the search by key.
struct TEldpItemPlaces {
  TEldpItemPlaces() {
    // EL202 goes to index 2 and EL234 to index 34; indexes 0 and 1 have no definition and would
    // read as empty.
    for (int n = 202; n <= 234; ++n) header[static_cast<std::size_t>(n - 200)] = PlaceOf("EL" + std::to_string(n));
    for (int k = 1; k <= 3; ++k) {
      TRowPlaces& r = rows[static_cast<std::size_t>(k - 1)];
      const std::string n = std::to_string(k);
      r.code = PlaceOf("B19_" + n);
      r.sre = PlaceOf("B30_" + n);
      r.from = PlaceOf("B20_" + n);
      r.to = PlaceOf("B21_" + n);
      r.days = PlaceOf("B22_" + n);
      r.base = PlaceOf("B24_" + n);
      r.excluded = PlaceOf("B25_" + n);
      r.deducted = PlaceOf("B26_" + n);
      // The key is "B3", the row and 20 plus the month number: row 1 with month 1 gives B3121, row
      // 3 with month 13 gives B3333.
      for (int m = 1; m <= 13; ++m) r.months[static_cast<std::size_t>(m - 1)] = PlaceOf("B3" + n + std::to_string(20 + m));
    }
  }
  // EL200 + i at i.
  [[nodiscard]] const TItemPlace& El(int n) const { return header[static_cast<std::size_t>(n - 200)]; }

  struct TRowPlaces {
    TItemPlace code, sre, from, to, days, base, excluded, deducted;
    std::array<TItemPlace, 13> months;
  };
  std::array<TItemPlace, 35> header;
  // One record has three rows. Rows 4 to 6 of a sheet come from the companion record through the
  // same three places.
  std::array<TRowPlaces, 3> rows;
};

// The year processed decides, not today's date: 2008 still gives the older layout, 2009 the new
// one.
TEldpLayout EldpLayoutForYear(int processing_year) {
  return processing_year > 2008 ? TEldpLayout::Eldp09 : TEldpLayout::Reldp;
}

// The processing year picks the prefix, the other three numbers form the date: year 2009 on 5
// March 2010 gives "EV050310.XML", year 2008 on the same day "E050310.XML". Two exports on one day
// therefore get the same proposal.
std::string EldpFileName(int processing_year, int day, int month, int year) {
  const std::string date = Two(day) + Two(month) + Two(year % 100);
  return (EldpLayoutForYear(processing_year) == TEldpLayout::Eldp09 ? "EV" : "E") + date + ".XML";
}

// CheckItems reads entry n at index n - 1, so the entries must stay in numerical order without
// gaps. It applies the mandatory flag and the check to items 1 to 15 and 29 to 40 once per sheet,
// and to 16 to 23 per row, with 46 added for ELDP09.
const std::array<TEldpItemDef, 46>& EldpItemTable() {
  static const std::array<TEldpItemDef, 46> table = {{
      {1, "yer", 4, true, Check::None, "Rok platnosti ev.listu"},
      {2, "typ", 2, true, Check::SheetType, "Typ ELDP"},
      {3, "dre", 10, false, Check::CorrectiveDate, "Datum vyhotovení opravného evid.listu"},
      {4, "sur", 50, true, Check::None, "Příjmení pojištěnce"},
      {5, "fir", 50, true, Check::None, "Jméno pojištěnce"},
      {6, "tit", 15, false, Check::None, "Titul pojištěnce"},
      {7, "bno", 10, true, Check::BirthNumber, "Rodné číslo"},
      {8, "dat", 10, true, Check::BirthDate, "Datum narození"},
      {9, "str", 50, false, Check::None, "Ulice"},
      {10, "num", 15, true, Check::None, "Číslo popisné"},
      {11, "nam", 50, true, Check::None, "Rodné příjmení"},
      {12, "cit", 50, true, Check::None, "Obec"},
      {13, "pos", 5, false, Check::None, "Prvních 5 písmen posty"},
      {14, "pnu", 5, true, Check::None, "PSČ"},
      {15, "cit", 50, true, Check::None, "Místo narození"},
      {16, "cod", 3, true, Check::ActivityCode, "Kód činnosti"},
      {17, "fro", 10, false, Check::Date, "Od"},
      {18, "to", 10, false, Check::Date, "Do"},
      {19, "din", 3, false, Check::None, "Započtené dny"},
      {20, "m", 1, false, Check::None, "Měsíce bez pojištění"},
      {21, "dex", 3, false, Check::None, "Vyloučené doby"},
      {22, "inc", 10, false, Check::None, "Vyměřovací základ"},
      {23, "dar", 3, false, Check::None, "Doby po odečtené po vzniku nároku"},
      {24, "row", 3, true, Check::None, "Řádek čísla doby T1"},
      {25, "cod", 2, true, Check::None, "Druh doby-V,C,M"},
      {26, "fro", 10, true, Check::Date, "Datum počátku"},
      {27, "to", 10, true, Check::Date, "Datum konce"},
      {28, "coun", 3, true, Check::None, "Počet řádků pojištění"},
      {29, "sdex", 10, false, Check::None, "Součet vyloučených dní"},
      {30, "sinc", 10, false, Check::None, "Součet vym. základu"},
      {31, "sdar", 10, false, Check::None, "Součet dní odečt. po důch věku"},
      {32, "nam", 100, true, Check::None, "Název organizace"},
      {33, "id", 8, false, Check::None, "Identifikační číslo organizace"},
      {34, "vs", 10, true, Check::None, "Variabilní symbol organizace"},
      {35, "str", 50, false, Check::None, "Zaměstnavatel - ulice"},
      {36, "num", 15, false, Check::None, "Zaměstnavatel - číslo popisné"},
      {37, "fro", 10, false, Check::Date, "Výdělečná činnost v org. od"},
      {38, "cit", 50, false, Check::None, "Zaměstnavatel - obec"},
      {39, "pnu", 5, false, Check::None, "Zaměstnavatel - PSČ"},
      {40, "cre", 10, true, Check::Date, "Datum vyhotovení RELDP"},
      {41, "row", 2, true, Check::None, "Řádek čísla doby T2"},
      {42, "sqnr", 4, true, Check::None, "Pořadi datové věty"},
      {43, "dep", 3, true, Check::None, "Číslo OSSZ"},
      {44, "nam", 25, false, Check::None, "Název OSSZ"},
      {45, "cnt", 2, true, Check::None, "Stát"},
      {46, "sre", 1, true, Check::None, "Typ MR - zaměstnání malého rozsahu"},
  }};
  return table;
}

// The comparison is case-sensitive and the list is in capitals, so the caller has to convert the
// code first.
bool IsKnownActivityCode(std::string_view code) {
  const std::vector<std::string>& codes = ActivityCodes();
  return std::binary_search(codes.begin(), codes.end(), std::string(code));
}

TEldpCompany EldpCompanyOfRun() {
  TEldpCompany c;
  params::TParam* p = params::CompanyParamsOrNull();
  // Without company parameters the items stay empty; CheckItems then reports the mandatory ones,
  // such as the name and the variable symbol, on each sheet.
  if (p == nullptr) return c;
  auto text = [p](const char* key) { return core::TrimSpaces(p->ItemText(key)); };
  // Restores leading zeros up to eight places: "123456" becomes "00123456".
  c.id = core::PadLeftToWidth("0", text("P002"), 8);
  c.vs = Cut(Number(text("P088")), 10);
  // The two halves are joined before trimming, so a blank where they meet is kept.
  c.name = core::TrimSpaces(p->ItemText("p050") + p->ItemText("p051"));
  c.city = text("p052");
  c.street = text("p053");
  c.number = WithoutSpaces(text("p054"));
  c.post_code = WithoutSpaces(text("p055"));
  // P013 steps in when p055 holds nothing but blanks.
  if (c.post_code.empty()) c.post_code = WithoutSpaces(text("P013"));
  c.office = Cut(text("P059"), 3);
  // The name is looked up by the number in the already shortened office code.
  c.office_name = Cut(params::SocialSecurityOfficeName(static_cast<int>(NumberValue(c.office))), 27);
  return c;
}

// Decides where a sheet ends, which rows are checked and which ELDP09 writes. The deducted days
// are not looked at: a row with nothing else filled in counts as blank.
bool TEldpRow::Blank() const {
  if (!code.empty() || !sre.empty() || !from.empty() || !to.empty() || !days.empty() || !base.empty() ||
      !excluded.empty())
    return false;
  return std::all_of(months.begin(), months.end(), [](const std::string& m) { return m.empty(); });
}

// Takes the index list that selects the rows. With records in it the writer keeps it until
// RestoreIndexList; when it is empty it is handed back at once. A null list and an empty one both
// end in the message, with usable_ left unset for the caller to test.
TEvidXml::TEvidXml(payrolldata::TExtObjectListEvList* list, core::TExtInfotext& protocol, TEldpLayout layout)
    : list_(list), protocol_(protocol), layout_(layout) {
  if (list_ != nullptr) {
    index_list_ = list_->PrectiIndexOL();
    if (list_->CountOf(index_list_) > 0) {
      usable_ = true;
      return;
    }
    list_->NastavAktualIndexOL(index_list_);
  }
  core::ShowInfoBox(" Neexistují data pro výstup...export ukončen", 'I');
}

// Defined here because destroying places_ needs the complete TEldpItemPlaces, which this source
// file defines.
TEvidXml::~TEvidXml() = default;

const TEldpItemPlaces& TEvidXml::Places() {
  // Found when first needed, not at the writer's making: the definitions
  // are those loaded when the export runs.
  if (!places_) places_ = std::make_unique<TEldpItemPlaces>();
  return *places_;
}

// Makes the index list taken by the constructor the current one again, and does nothing without a
// list. Call it after Export, which still reads records through that index list.
void TEvidXml::RestoreIndexList() {
  if (list_ != nullptr) list_->NastavAktualIndexOL(index_list_);
}

void TEvidXml::AddFinding(const std::string& text) {
  // The count and the protocol line belong together: CheckItems judges a sheet by how much
  // ErrorCount has grown, so a finding that was not counted would let the sheet into the file.
  ++ErrorCount;
  protocol_.AddLine(text, core::kLineError);
}

// Fills Sheet.item by the numbers of EldpItemTable, leaving index 0 unused. The header comes from
// the first half alone, the companion adds rows only. Company must be set before the call, as
// Write does, because it is dereferenced at the end.
void TEvidXml::LoadSheet(payrolldata::Type_EvList_obj& first, payrolldata::Type_EvList_obj* companion) {
  // A fresh sheet drops the previous one's values; without this a sheet with no companion would
  // keep the old rows 4 to 6.
  Sheet = TEldpSheet{};
  const TEldpItemPlaces& places = Places();
  auto el = [&](int n) { return Text(first, places.El(n)); };
  auto& it = Sheet.item;
  it[1] = Cut(el(202), 4);
  // Zeros are stripped before padding, so "1", "01" and "001" all become "01".
  it[2] = core::PadLeftToWidth("0", Number(el(203)), 2);
  it[3] = IsoDate(el(232));
  it[4] = el(205);
  it[5] = el(206);
  it[6] = el(207);
  it[7] = el(204);
  // The slash is dropped: "123456/7890" becomes "1234567890".
  it[7].erase(std::remove(it[7].begin(), it[7].end(), '/'), it[7].end());
  it[8] = IsoDate(el(213));
  it[9] = el(209);
  it[10] = el(210);
  it[11] = el(214);
  it[12] = el(208);
  it[13] = el(211);
  it[14] = Cut(WithoutSpaces(el(212)), 6);
  it[15] = Cut(el(215), 30);
  it[45] = el(234);
  it[37] = IsoDate(el(230));
  it[40] = IsoDate(el(231));
  // Row dates are stored without a year, so the sheet's year has to be known before the rows are
  // loaded.
  const int year = static_cast<int>(NumberValue(it[1]));

  // The offset is 0 for the first half, filling rows 1 to 3, and 3 for the companion, filling rows
  // 4 to 6.
  auto load_rows = [&](payrolldata::Type_EvList_obj& rec, int offset) {
    for (int k = 1; k <= 3; ++k) {
      TEldpRow& r = Sheet.rows[static_cast<std::size_t>(offset + k - 1)];
      const TEldpItemPlaces::TRowPlaces& p = places.rows[static_cast<std::size_t>(k - 1)];
      r.code = Text(rec, p.code);
      r.sre = StripSpacesAndDashes(Text(rec, p.sre));
      r.from = RowDate(Text(rec, p.from), year, r.from_number);
      r.to = RowDate(Text(rec, p.to), year, r.to_number);
      r.days = Number(Text(rec, p.days));
      r.base = Number(Text(rec, p.base));
      r.excluded = Number(Text(rec, p.excluded));
      r.deducted = Number(Text(rec, p.deducted));
      for (int m = 1; m <= 13; ++m)
        r.months[static_cast<std::size_t>(m - 1)] = MonthFlag(Text(rec, p.months[static_cast<std::size_t>(m - 1)]));
    }
  };
  load_rows(first, 0);
  if (companion != nullptr) load_rows(*companion, 3);

  // The totals need both halves loaded, as they run over all six rows.
  it[29] = Sum(Sheet.rows, &TEldpRow::excluded);
  it[30] = Sum(Sheet.rows, &TEldpRow::base);
  it[31] = Sum(Sheet.rows, &TEldpRow::deducted);
  // Searches from the end, so last_row is the position of the last filled row and not a count:
  // rows 1 and 3 filled give 3, and loops up to last_row also meet the blank row 2.
  for (int k = 6; k >= 1; --k)
    if (!Sheet.rows[static_cast<std::size_t>(k - 1)].Blank()) {
      Sheet.last_row = k;
      break;
    }
  it[28] = Sheet.last_row == 0 ? std::string() : std::to_string(Sheet.last_row);

  // The company's items are copied into each sheet, so that CheckItems can treat them like the
  // sheet's own.
  const TEldpCompany& c = *Company;
  it[32] = c.name;
  it[33] = c.id;
  it[34] = c.vs;
  it[35] = c.street;
  it[36] = c.number;
  it[38] = c.city;
  it[39] = c.post_code;
  it[43] = c.office;
  it[44] = c.office_name;
}

// Returns how many findings this sheet added. It does not stop at the first one, so the protocol
// shows all that needs correcting in one run.
int TEvidXml::CheckItems() {
  const int before = ErrorCount;
  const auto& table = EldpItemTable();
  auto& it = Sheet.item;
  const int sheet_type = static_cast<int>(NumberValue(it[2]));
  // The types 51 to 53 are the corrective sheets, for which the corrective date is required; on
  // other types it is refused.
  const bool corrective = sheet_type >= 51 && sheet_type <= 53;

  // The text of a failed check kind; empty when the value passes.
  auto check_kind = [&](const TEldpItemDef& def, const std::string& value) -> std::string {
    switch (def.check) {
      case Check::None:
        return {};
      case Check::SheetType: {
        static constexpr int kTypes[] = {1, 2, 3, 51, 52, 53, 91, 92, 93};
        if (std::find(std::begin(kTypes), std::end(kTypes), sheet_type) != std::end(kTypes)) return {};
        return "údaj typ není předepsaného typu |( 01,02,03,51,52,53,91,92,93)";
      }
      case Check::CorrectiveDate:
        // Both directions are checked: type 01 with a date is a finding, and so is type 52 without
        // one. The date itself is tested last.
        if (!value.empty() && !corrective) return "Uvedeno datum opravného RELDP|...datum se uvádí pouze u opravných";
        if (value.empty() && corrective) return "Neuvedeno datum opravného RELDP";
        if (!value.empty() && !IsoIsValid(value)) return "Chybné datum " + std::string(def.description);
        return {};
      case Check::BirthNumber: {
        std::int32_t coded = 0;
        std::string errors;
        // The country item decides the third argument, so sheets with "CZ" are validated
        // differently from the others.
        if (core::ValidateBirthNumber(value, coded, it[45] == "CZ", errors)) return {};
        return "Neplatné rodné číslo RC: " + value;
      }
      case Check::BirthDate: {
        std::int32_t coded = 0;
        std::string errors;
        (void)core::ValidateBirthNumber(it[7], coded, it[45] == "CZ", errors);
        // The birth number is read again for the date coded in it, and both dates are compared as
        // yyyymmdd numbers. A mismatch is reported before the validity of the date, and only one
        // of the two findings is given.
        if (coded != IsoNumber(value))
          return "Datumy v rodném čísle a datumu narození se neshodují RC:" + it[7] + "Dat :" + value;
        if (!IsoIsValid(value)) return "Chybné datum " + value + " " + def.description;
        return {};
      }
      case Check::Date:
        // A blank date gives 0 and passes here; if the item is mandatory, its absence was reported
        // before this check.
        if (IsoNumber(value) > 0 && !IsoIsValid(value))
          return "Chybné datum " + std::string(def.description) + "(" + value + ")";
        return {};
      case Check::ActivityCode: {
        // The capitals serve the comparison only; the file gets the code as the record holds it.
        const std::string code = core::utf8_upper(value);
        if (core::utf8_length(code) != 3) return " Neplatná délka kódů činnosti";
        if (!IsKnownActivityCode(code)) return " Neplatná hodnota kódů činnosti kod:" + code;
        return {};
      }
    }
    return {};
  };

  auto check_sheet_item = [&](int n) {
    const TEldpItemDef& def = table[static_cast<std::size_t>(n - 1)];
    // A missing mandatory item gives this one finding and skips the check of its kind, which would
    // report the same gap again.
    if (def.mandatory && it[static_cast<std::size_t>(n)].empty()) {
      AddFinding("Nenaplněna povinná položka : " + std::string(def.description));
      return;
    }
    const std::string text = check_kind(def, it[static_cast<std::size_t>(n)]);
    if (!text.empty()) AddFinding(text);
  };
  // Items 16 to 23 belong to rows and are checked below. Item 42, the sequence number, is still
  // empty at this point, because it is given out after a sheet has passed.
  for (int n = 1; n <= 15; ++n) check_sheet_item(n);
  for (int n = 29; n <= 40; ++n) check_sheet_item(n);

  std::vector<int> row_items = {16, 17, 18, 19, 20, 21, 22, 23};
  // The sre item is mandatory only where it is written, and the older layout does not write it.
  if (layout_ == TEldpLayout::Eldp09) row_items.push_back(46);
  for (int k = 1; k <= Sheet.last_row; ++k) {
    const TEldpRow& r = Sheet.rows[static_cast<std::size_t>(k - 1)];
    // An empty row between filled ones is not written, so it has nothing
    // to be missing.
    if (r.Blank()) continue;
    const std::string suffix = " - řádek(" + std::to_string(k) + ")";
    for (int n : row_items) {
      std::string value;
      switch (n) {
        case 16: value = r.code; break;
        case 17: value = r.from; break;
        case 18: value = r.to; break;
        case 19: value = r.days; break;
        case 21: value = r.excluded; break;
        case 22: value = r.base; break;
        case 23: value = r.deducted; break;
        case 46: value = r.sre; break;
        // Item 20, the months, arrives here with an empty value; it is neither mandatory nor given
        // a check, so it passes.
        default: break;
      }
      const TEldpItemDef& def = table[static_cast<std::size_t>(n - 1)];
      if (def.mandatory && value.empty()) {
        AddFinding("Nenaplněna povinná položka : " + std::string(def.description) + suffix);
        continue;
      }
      const std::string text = check_kind(def, value);
      if (!text.empty()) AddFinding(text + suffix);
    }
  }
  // The rows written must be the rows counted (no T2 rows are kept).
  if (Sheet.last_row != static_cast<int>(NumberValue(it[28])))
    AddFinding("Nesprávná hodnota : " + std::string(table[27].description));

  // What ČSSZ's schema takes besides the item table: at least one row and
  // at most three in ELDP09, and whole numbers where it wants them.
  const std::string rows_text = table[27].description;
  // Counts filled rows, while last_row is a position: with rows 1 and 4 filled this gives 2 and
  // last_row is 4. The limit of ELDP09 is measured on this count.
  int filled = 0;
  for (const TEldpRow& r : Sheet.rows) filled += r.Blank() ? 0 : 1;
  if (filled == 0) {
    AddFinding("Nenaplněna povinná položka : " + rows_text);
  } else if (layout_ == TEldpLayout::Eldp09 && filled > kEldp09MaxRows) {
    AddFinding("Nesprávná hodnota : " + rows_text + " (nejvýše " + std::to_string(kEldp09MaxRows) + ")");
  }
  // A blank value passes, as its absence is a matter for the mandatory check; "12,5" is a finding.
  auto whole_number = [&](int n, const std::string& value, const std::string& suffix) {
    if (!value.empty() && value.find_first_not_of("0123456789") != std::string::npos)
      AddFinding("Nesprávná hodnota : " + std::string(table[static_cast<std::size_t>(n - 1)].description) + suffix);
  };
  // Together with the days and the base of the rows, these are the loaded items that ELDP09 writes
  // as numbers through ReqNumber. The other numbers are produced by this code and hold digits
  // only.
  for (int n : {1, 2, 34, 43}) whole_number(n, it[static_cast<std::size_t>(n)], "");
  for (int k = 1; k <= Sheet.last_row; ++k) {
    const TEldpRow& r = Sheet.rows[static_cast<std::size_t>(k - 1)];
    const std::string suffix = " - řádek(" + std::to_string(k) + ")";
    whole_number(19, r.days, suffix);
    whole_number(22, r.base, suffix);
  }
  return ErrorCount - before;
}

void TEvidXml::Export(const std::string& path) {
  // The results are cleared here, so counts and keys describe one run even if Export is called
  // again.
  ErrorCount = 0;
  ExportedCount = 0;
  Written = false;
  ErrorKeys.clear();
  LastError.clear();
  FileName = path;
  sequence_ = 0;
  protocol_.AddLine("Xml export do souboru : " + path, core::kLineHeading);
  const bool ok = layout_ == TEldpLayout::Eldp09 ? WriteEldp09(path) : WriteReldp(path);
  // A false result means that the XML could not be built or the file not stored. Sheets left out
  // because of findings do not cause it; they show up in ErrorCount.
  if (!ok) core::ShowInfoBox("Chyba v převáděných datech " + LastError + ", převod dat bude přerušen.", 'E');
  protocol_.AddLine("Počet exportovaných položek : " + std::to_string(ExportedCount),
                    ExportedCount == 0 ? core::kLineError : core::kLineInfo);
  // This branch can also be reached with a file written: with ten sheets and one of them faulty,
  // nine are exported and the run still counts as one with errors.
  if (ErrorCount > 0) {
    protocol_.AddLine("Export do XML souboru : " + path + " byl proveden s chybami.", core::kLineErrorEmphasised);
    protocol_.AddLine("Počet Chyb :" + std::to_string(ErrorCount), core::kLineErrorEmphasised);
  } else {
    protocol_.AddLine("Export do XML souboru : " + path + " byl úspěšně proveden.", core::kLineInfoEmphasised);
  }
}

bool TEvidXml::WriteEldp09(const std::string& path) {
  // CheckItems and WriteDocument both read layout_, so it has to be set before Write for the
  // checks to match the elements written.
  layout_ = TEldpLayout::Eldp09;
  return Write(path);
}

bool TEvidXml::WriteReldp(const std::string& path) {
  layout_ = TEldpLayout::Reldp;
  return Write(path);
}

bool TEvidXml::Write(const std::string& path) {
  // A company set by the caller is kept; the run's parameters are read only when none was given.
  if (!Company) Company = EldpCompanyOfRun();
  try {
    // Other exceptions than XmlError are not caught here and go on to the caller of Export.
    return WriteDocument(path);
  } catch (const xml::XmlError& e) {
    // A text XML cannot carry (a control character in a name) stops the
    // file: ČSSZ would refuse it, and an earlier file of that name stays.
    LastError += (LastError.empty() ? std::string() : std::string(" ")) + e.what();
    protocol_.AddLine(e.what(), core::kLineError);
    ++ErrorCount;
    return false;
  }
}

// Returns true also when there was no sheet to write; false stands for a file that could not be
// stored. Errors in the text leave as XmlError for Write to handle.
bool TEvidXml::WriteDocument(const std::string& path) {
  const bool v09 = layout_ == TEldpLayout::Eldp09;
  // One element a line, tabs, CR LF; Windows-1250 whatever the machine's
  // own code page: ČSSZ reads the bytes by the declaration in the first
  // line.
  xml::XmlTextWriter out("Windows-1250", {"\t", "\r\n"});
  const TEldpCompany& c = *Company;
  if (v09) {
    // In ELDP09 the root carries the version and namespace, and the company is given in the comp
    // element of the sheets. The older layout puts the company into the root as well.
    out.Open("RELDP").Attribute("version", kEldp09Version).Attribute("xmlns", kEldp09Namespace);
  } else {
    TXmlElement(out, "RELDP")
        .Attr("id", c.id)
        .Attr("vs", c.vs)
        .Attr("nam", c.name)
        .Attr("cit", c.city)
        .Attr("str", c.street)
        .Attr("num", c.number)
        .Attr("pnu", c.post_code);
  }

  const int count = list_ ? list_->CountOf(index_list_) : 0;
  std::vector<payrolldata::Type_EvList_obj*> records;
  records.reserve(static_cast<std::size_t>(count));
  // The companion of a first half is the first record from the start with
  // the same owner and the next sheet order; looked up once per export, not
  // searched for every sheet.
  std::unordered_map<std::int64_t, payrolldata::Type_EvList_obj*> by_owner_order;
  for (int i = 0; i < count; ++i) {
    // An entry that is not a sheet record becomes null here and is skipped in the loop below.
    auto* rec = dynamic_cast<payrolldata::Type_EvList_obj*>(list_->GetItemChecked(i, index_list_));
    records.push_back(rec);
    // Owner 57 with order 2 gets the key 57002. Widening before the multiplication prevents
    // overflow, and orders must stay below 1000 for keys of different owners to stay apart. For
    // duplicates try_emplace keeps the first record.
    if (rec != nullptr)
      by_owner_order.try_emplace(static_cast<std::int64_t>(rec->OwnerNumber()) * 1000 + rec->OrderNumber(), rec);
  }
  const std::array<std::string, 13>& months = MonthNames();
  for (payrolldata::Type_EvList_obj* rec : records) {
    // Odd orders start a sheet and the next even one is its companion: 1 goes with 2, 3 with 4. An
    // even record gets no sheet of its own; its rows enter through the odd one.
    if (rec == nullptr || rec->OrderNumber() % 2 == 0) continue;
    const std::int32_t owner = rec->OwnerNumber();
    const int order = rec->OrderNumber();
    // Only records of the exported subset are in the map, so a second half outside it is not found
    // and the sheet is loaded from the first half alone.
    const auto found = by_owner_order.find(static_cast<std::int64_t>(owner) * 1000 + order + 1);
    payrolldata::Type_EvList_obj* companion = found == by_owner_order.end() ? nullptr : found->second;
    LoadSheet(*rec, companion);
    auto& it = Sheet.item;
    protocol_.AddLine("Zaměstnanec o.č.: " + std::to_string(owner) + " ( " + it[37] + " " + it[4] + " )",
                      core::kLineInfo);
    // A sheet with findings stays out of the file: ČSSZ refuses the whole
    // file for one sheet its schema or its checks do not take.
    if (CheckItems() > 0) {
      // Both halves get a key, so the grid can mark both of their rows, as the findings may come
      // from either. The key of the second half is added even when no companion was found.
      ErrorKeys.push_back(std::to_string(payrolldata::SheetKey(owner, order)));
      ErrorKeys.push_back(std::to_string(payrolldata::SheetKey(owner, order + 1)));
      protocol_.AddLine("Evidenční list nebude exportován, opravte uvedené údaje.", core::kLinePlain);
      continue;
    }
    // Counted after the checks, so refused sheets leave no gap: if the second of three fails, the
    // file holds numbers 1 and 2.
    ++sequence_;
    Sheet.item[42] = std::to_string(sequence_);
    ++ExportedCount;

    if (v09) {
      // The nesting is eldp09 with client, items and comp inside it; client holds name, adr and
      // birth. The Close calls below have to follow that order, since they close whichever element
      // was opened last.
      TXmlElement(out, "eldp09")
          .ReqNumber("sqnr", it[42])
          .ReqNumber("yer", it[1])
          .ReqNumber("typ", it[2])
          .Req("dre", it[3])
          .Req("tco", "")
          .ReqNumber("dep", it[43])
          .Req("nam", it[44]);
      TXmlElement(out, "client").Req("bno", it[7]);
      TXmlElement(out, "name").Req("sur", it[4]).Req("fir", it[5]).Req("tit", it[6]);
      out.Close();
      TXmlElement(out, "adr")
          .Req("cit", it[12])
          .Req("str", it[9])
          .Req("num", it[10])
          .Req("pos", it[13])
          .Req("pnu", it[14])
          .Req("cnt", it[45]);
      out.Close();
      TXmlElement(out, "birth").Req("dat", it[8]).Req("nam", it[11]).Req("cit", it[15]);
      // Closes birth and then client, so that items becomes a sibling of client.
      out.Close().Close();
      TXmlElement(out, "items")
          .ReqNumber("coun", it[28])
          .Req("sdex", it[29])
          .ReqNumber("sinc", it[30])
          .Req("sdar", it[31]);
      int written = 0;
      for (int k = 1; k <= Sheet.last_row; ++k) {
        const TEldpRow& r = Sheet.rows[static_cast<std::size_t>(k - 1)];
        if (r.Blank()) continue;
        TXmlElement t1(out, "t1");
        // Rows are numbered as they are written: filled rows 1 and 3 become 1 and 2.
        t1.Req("row", std::to_string(++written))
            .Req("cod", r.code)
            .Req("sre", r.sre)
            .Req("fro", r.from)
            .Req("to", r.to)
            .ReqNumber("din", r.days);
        for (std::size_t m = 0; m < 13; ++m) t1.Req(months[m], r.months[m]);
        t1.ReqNumber("inc", r.base).Req("dex", r.excluded).Req("dar", r.deducted);
        out.Close();
      }
      CloseWithBlank(out);
      // The schema gives comp no content: the line break and tabs of a
      // separate end tag would be refused as character content.
      TXmlElement(out, "comp")
          .Req("nam", it[32])
          .Req("id", it[33])
          .ReqNumber("vs", it[34])
          .Req("cre", it[40])
          .Req("fro", it[37]);
      // Closes comp and then the sheet's eldp09.
      out.Close().Close();
    } else {
      TXmlElement(out, "reldp").Attr("yer", it[1]).Attr("typ", it[2]).Attr("dre", it[3]);
      TXmlElement(out, "client").Attr("bno", it[7]);
      TXmlElement(out, "name").Attr("sur", it[4]).Attr("fir", it[5]).Attr("tit", it[6]);
      out.Close();
      TXmlElement(out, "adr")
          .Attr("cit", it[12])
          .Attr("str", it[9])
          .Attr("num", it[10])
          .Attr("pos", it[13])
          .Attr("pnu", it[14]);
      out.Close();
      TXmlElement(out, "birth").Attr("dat", it[8]).Attr("nam", it[11]).Attr("cit", it[15]);
      out.Close().Close();
      TXmlElement(out, "items").Attr("coun", it[28]).Attr("sdex", it[29]).Attr("sinc", it[30]).Attr("sdar", it[31]);
      for (int k = 1; k <= Sheet.last_row; ++k) {
        const TEldpRow& r = Sheet.rows[static_cast<std::size_t>(k - 1)];
        TXmlElement t1(out, "t1");
        // Unlike in ELDP09, row is the position on the sheet, and a blank row before the last
        // filled one is written with this attribute alone.
        t1.Req("row", std::to_string(k)).Attr("cod", r.code).Attr("fro", r.from).Attr("to", r.to).Attr("din", r.days);
        for (std::size_t m = 0; m < 13; ++m) t1.Attr(months[m], r.months[m]);
        t1.Attr("inc", r.base).Attr("dex", r.excluded).Attr("dar", r.deducted);
        out.Close();
      }
      CloseWithBlank(out);
      TXmlElement(out, "comp")
          .Attr("nam", it[32])
          .Attr("id", it[33])
          .Attr("vs", it[34])
          .Attr("cre", it[40])
          .Attr("fro", it[37]);
      // The address here is the company's and lies inside comp, so three closes follow: adr, comp
      // and the sheet's reldp.
      TXmlElement(out, "adr").Attr("cit", c.city).Attr("str", c.street).Attr("num", c.number).Attr("pnu", c.post_code);
      out.Close();
      CloseWithBlank(out);
      out.Close();
    }
  }
  const std::string bytes = out.Finish();

  if (ExportedCount == 0) {
    // No sheet to file: no file either (one of that name from before stays).
    protocol_.AddLine(xml::NothingExportedLine(path), core::kLineError);
    // Without any finding, for instance when the subset has only second halves, the empty result
    // itself counts as an error; otherwise Export would report success for a file that does not
    // exist.
    if (ErrorCount == 0) ++ErrorCount;
    return true;
  }
  std::string error;
  if (!platform::write_file_atomically(
          path, std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()),
          &error)) {
    // The reason is added to an earlier LastError, and Export shows the whole text in its message.
    LastError += (LastError.empty() ? std::string() : std::string(" ")) + error + " soubor : " + path +
                 " je poškozen nebo nepřístupný";
    protocol_.AddLine(LastError, core::kLineError);
    ++ErrorCount;
    return false;
  }
  // Set only after the file is stored. The menu offers sending on the strength of this flag, so an
  // older file of the same name is not taken for this export.
  Written = true;
  return true;
}

}  // namespace pel::filings::eldpxml
