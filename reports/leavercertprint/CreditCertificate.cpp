// The credit certificate "Zápočtový list": employer and employee, the
// employment and pension-insurance periods, qualification and kind of work
// and the table of open wage deductions, drawn whole by its template.

#include <array>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "core/dates/S_DATE.h"
#include "core/dates/S_DATETEXT.h"
#include "core/text/S_STR.h"
#include "core/text/utf8.h"
#include "master/kmen/KmenLayout.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "base/app/AppContext.h"
#include "params/company/TParam.h"
#include "params/company/param_services.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "payrolldata/banks/PayeeTables.h"
#include "payrolldata/certificates/leaver_certificates.h"
#include "payrolldata/rows/DeductionRowRecords.h"
#include "payrolldata/rows/DeductionRows.h"
#include "platform/state/process_state.h"
#include "printtemplates/PtsSestava.h"
#include "records/builtin/start_lists.h"
#include "reports/frame/LayoutParts.h"
#include "reports/frame/ReportFrame.h"
#include "reports/leavercertprint/CertificateValues.h"
#include "reports/leavercertprint/LeaverCertificatePrint.h"
#include "tableview/engine/U_WTIF.h"

namespace pel::reports {

namespace leavercertprint {
namespace {

namespace pt = printtemplates;

// The first variable code of each deduction column of the 17 rows.
constexpr int kPoradi = 65050, kDruh = 65100, kZustatek = 65150, kMesicne = 65200, kSplaceno = 65250, kUcet = 65300,
              kCisloRoz = 65350;

// What one print keeps between its steps: the job with its parameters, and the deductions worked
// out beforehand. Entry i of the table belongs to record i of the current index list.
struct TCreditState {
  TJobHold hold;
  TCreditDeductionTable table;
};

TCreditState& CreditCertificateState() { return base::CurrentAppContext().LayerState<TCreditState>(); }

// Registers the state by name with a function that empties it and one that tells whether it is
// empty. A new field in TCreditState must be handled in both, and in FreeCreditCertificateJob.
[[maybe_unused]] const bool kCreditCertificateRegistered = platform::register_process_state(
    "the credit certificate print",
    [] {
      CreditCertificateState().hold.Free();
      CreditCertificateState().table.clear();
    },
    [] { return !CreditCertificateState().hold.job && CreditCertificateState().table.empty(); });

// Short names for the deduction kinds the form knows. Any other kind gives an empty cell, while
// the row still shows its amounts.
std::string CreditCertificateKindText(int kind) {
  switch (kind) {
    case 1: return "Výživné";
    case 2: return "Přednostní ex.";
    case 11: return "Dlužné výživ.";
    case 25: return "Osob. bankrot";
    case 27: return "Nepřednost.ex.";
    default: return {};
  }
}

std::string CreditCertificateRowText(payrolldata::Type_WKmenRadekSrazky_obj& row, const char* key) {
  return core::TrimSpaces(row.ItemText(key));
}
// The result of the lookup is ignored on purpose of the default: value starts at 0, so an item
// that sets nothing reads as 0. Fractions are cut, so 1250.75 is shown as 1250.
std::int32_t CreditCertificateRowNumber(payrolldata::Type_WKmenRadekSrazky_obj& row, const char* key) {
  std::string text;
  double value = 0;
  (void)row.GetItemByKey(key, text, value);
  return static_cast<std::int32_t>(value);
}

// The deduction rows of one employee: his open deductions in their sort
// order, the first 17 of them.
TCreditDeductions DeductionsOf(master::Type_Kmen_obj* employee, payrolldata::TExtObjectListBankPrij* payees) {
  TCreditDeductions out{};
  // An empty block is returned rather than nothing, because the caller needs one block for each
  // record to keep the positions in step.
  if (employee == nullptr) return out;
  auto* rows = dynamic_cast<payrolldata::TExtObjectListWKmenRadekSrazky*>(employee->EditableDeductionRows());
  // Rows already attached to the employee are preferred; they are built only when he has none of
  // the expected type.
  if (rows == nullptr) rows = &payrolldata::BuildDeductionRows(*employee, 7, true);
  std::vector<int> orders;
  for (int i = 0; i < rows->Count() && i < kCreditDeductionRows; ++i)
    orders.push_back(CreditCertificateRowNumber(*static_cast<payrolldata::Type_WKmenRadekSrazky_obj*>(rows->Items(i)), "Poradi"));
  // The order numbers are worked out over all the kept rows at once, since the number of a row
  // depends on the rows before it. numbers therefore has the same length as orders and shares its
  // index.
  const std::vector<int> numbers = DeductionOrderNumbers(orders);
  for (std::size_t n = 0; n < orders.size(); ++n) {
    auto& row = *static_cast<payrolldata::Type_WKmenRadekSrazky_obj*>(rows->Items(static_cast<int>(n)));
    TCreditDeduction& d = out[n];
    d.present = true;
    d.order = numbers[n];
    d.kind = CreditCertificateKindText(CreditCertificateRowNumber(row, "Druh"));
    d.balance = CreditCertificateRowNumber(row, "Zustatek");
    d.instalment = CreditCertificateRowNumber(row, "Sazba");
    d.paid = CreditCertificateRowNumber(row, "DosudUhrazeno");
    d.decision = CreditCertificateRowText(row, "CisDokl");
    // Code 0 means no recipient, so the payee list is not asked and the account stays empty. The
    // same happens when there is no payee list.
    if (const std::int32_t creditor = CreditCertificateRowNumber(row, "Prijemce"); creditor != 0 && payees != nullptr) {
      // An unknown code is told by the list and leaves the account empty.
      if (payrolldata::Type_BankPrij_obj* payee = payees->FindByRecipientCodeReported(creditor))
        d.account = core::TrimSpaces(payee->ItemText("Pj_Uc"));
    }
  }
  return out;
}

std::string CreditCertificateDateText(core::TYPDATUM date) { return core::DateToTextMask(date, "DD.MM.RRRR", false); }

// May be nullptr when the program has no start parameters, so every use tests it first.
const base::TParamSpust_obj* CreditCertificateStart() { return base::StartParamsOrNull(); }

// Picks the opening words by item 19. The start is taken as the record's own text, while the end
// goes through ItemDate, so an open employment prints nothing after "do:". Codes 2 and 22 share
// one wording, and a code outside the list prints the two dates alone.
std::string EmploymentLine(payrolldata::Type_PotUP_obj& c) {
  const std::string from = ItemText(c, 17), to = ItemDate(c, 8104);
  switch (ItemNumber(c, 19)) {
    case 0: return "v pracovním poměru od:  " + from + "   do:  " + to;
    case 1: return "na dohodu o pracovní činnosti od:  " + from + "   do:  " + to;
    case 2:
    case 22: return "na dohodu o provedení práce od:  " + from + "   do:  " + to;
    default: return "od: " + from + " do: " + to;
  }
}

// Builds one line of four periods. When item 8121 is 0 it prints four dashed periods without
// looking at the dates at all.
std::string InsurancePeriods(payrolldata::Type_PotUP_obj& c) {
  std::string out;
  if (ItemNumber(c, 8121) == 0) {
    for (int n = 0; n < 4; ++n) out += "od:    ---    do:    ---         ";
    return out;
  }
  for (int n = 1; n <= 4; ++n) {
    // The periods are pairs of neighbouring codes: n = 1 reads 8105 and 8106, n = 4 reads 8111 and
    // 8112. Each end is tested on its own, so a period with a start but no end prints the date and
    // then dashes.
    const std::string start = ItemDate(c, 8105 + 2 * (n - 1)), end = ItemDate(c, 8106 + 2 * (n - 1));
    out += start.empty() ? "od:  ---  " : "od: " + start + "  ";
    out += end.empty() ? "do:  ---" : "do: " + end;
    if (n < 4) out += "     ";
  }
  return out;
}

// Finds the education text by the first character of the employee's code alone, so a longer code
// matches by its first character too. The first matching entry wins, and its text is taken from
// position 4 on, without the leading code. No employee, an empty code, "-" or an unlisted code
// gives an empty text.
std::string Qualification(master::Type_Kmen_obj* employee) {
  const std::string code = employee ? core::TrimSpaces(employee->ItemTextByCode(35, 0)) : std::string();
  if (code.empty() || code == "-") return {};
  // Every entry of the list is looked at, the last ones too.
  for (const std::string& entry : records::EducationPickList())
    if (!entry.empty() && entry[0] == code[0]) return core::utf8_substr(entry, 4, 90);
  return {};
}

// The job written in the certificate wins, so an edited text is printed as it stands. The
// employee's profession is looked up in the code list only when that text is empty.
std::string KindOfWork(payrolldata::Type_PotUP_obj& c, master::Type_Kmen_obj* employee) {
  std::string work = ItemText(c, payrolldata::kPupJob);
  // The profession code is read from its field, whatever item code the
  // master definitions give it.
  if (work.empty() && employee != nullptr)
    work = core::TrimSpaces(params::ExtCodeListContentById(1, employee->m().i32(master::kmen::PROFESE)));
  return work;
}

// The last day of the month before the one the deductions are stated for.
std::string DeductionsDate(payrolldata::Type_PotUP_obj& c) {
  core::TYPDATUM until = c.ItemDateByCode(8104, 0, true);
  int year = until.ROK, month = until.MES;
  // With no end date the year and month of the start parameters stand in for it.
  if (core::IsEmptyDate(until)) {
    year = CreditCertificateStart() ? CreditCertificateStart()->GetYear() : 0;
    month = CreditCertificateStart() ? CreditCertificateStart()->GetMonth() : 0;
  }
  // Steps back one month, across the year if needed: an end on 15.03.2024 gives 29.02.2024, and
  // one on 10.01.2024 gives 31.12.2023. The day is computed after the step, so it is the length of
  // the earlier month.
  if (--month < 1) {
    month = 12;
    --year;
  }
  const core::TYPDATUM last{static_cast<std::uint8_t>(core::DaysInMonthOfYear(year, month)),
                            static_cast<std::uint8_t>(month), static_cast<std::uint16_t>(year)};
  return CreditCertificateDateText(last);
}

// Fills in what is known and leaves dotted space to write by hand for the rest. The date has three
// sources in turn: item 8122, today's date when parameter P406 is not 0, and the dots.
std::string PlaceAndDate(payrolldata::Type_PotUP_obj& c) {
  std::string place = CompanyParameterText("P405");
  if (place.empty()) place = std::string(69, '.');
  std::string date = ItemDate(c, 8122);
  if (date.empty()) {
    params::TParam* p = params::CompanyParamsOrNull();
    std::string text;
    double value = 0;
    const bool today = p != nullptr && p->GetItemByKey("P406", text, value) && value != 0;
    date = today ? CreditCertificateDateText(core::TodayDate()) : std::string(37, '.');
  }
  return "V " + place + " " + "dne " + date;
}

// Serves the deduction cells from the table built before the print, so the rows are not computed
// again for each cell. A record outside the table, or a deduction row that is not present, gives
// an empty text.
std::string DeductionValue(int record, int column) {
  const TCreditDeductionTable& table = CreditCertificateState().table;
  if (record < 0 || record >= static_cast<int>(table.size())) return {};
  // The codes run in blocks of 50, one block for each field, with the row number inside the block.
  // Code 65207 is 157 past the start, so the field is 3 and n is 7: the instalment of the eighth
  // row.
  const int field = (column - kPoradi) / 50, n = (column - kPoradi) % 50;
  // A block has room for 50 codes but only the first kCreditDeductionRows are rows. The rest would
  // index past the end of the array.
  if (n >= kCreditDeductionRows) return {};
  const TCreditDeduction& d = table[static_cast<std::size_t>(record)][static_cast<std::size_t>(n)];
  if (!d.present) return {};
  switch (field) {
    case 0: return std::to_string(d.order);
    case 1: return d.kind;
    case 2: return std::to_string(d.balance);
    case 3: return std::to_string(d.instalment);
    case 4: return std::to_string(d.paid);
    case 5: return d.account;
    default: return d.decision;
  }
}

void SetParametersCreditCertificate(pt::TExtKovraSes& job) {
  params::TParam* p = params::CompanyParamsOrNull();
  // Calls a getter of the parameters through a member pointer, or gives an empty text when there
  // are none, so the list below needs no test of its own.
  const auto company = [p](auto get) { return p ? std::string((p->*get)()) : std::string(); };
  // The position in this array is the parameter number the layout asks for: 1 goes to row
  // CtsRad03, 2 to CtsRad43, 3 to CtsRad04 and 4 to CtsRad02. Reordering the entries moves the
  // texts on the page.
  const std::string values[] = {
      std::to_string(CreditCertificateStart() ? CreditCertificateStart()->GetYear() : 0),
      CompanyParameterText("P001"),
      core::TrimSpaces(company(&params::TParam::GetStreetOrPart)) + "  " + company(&params::TParam::GetHouseNumberPair),
      company(&params::TParam::GetPostCode) + "  " + company(&params::TParam::GetTown),
      "IČ:   " + company(&params::TParam::GetCompanyId)};
  for (int n = 0; n < 5; ++n) job.SetParameter(n, values[n]);
}

// ---- layout -------------------------------------------------------------------------

struct CreditCertificateRow {
  const char* name;
  int top, bottom;
};

// Makes the horizontal lines the layout hangs on. A row is a pair of anchors, its name with Z for
// the top and with K for the bottom, and the placing helpers add those letters. CtsRad02, for
// example, gives CtsRad02Z at 21 and CtsRad02K at 26.
void CreditCertificateRowAnchors(pt::TptsSestava& t) {
  pts::ChainAnchors(t, 1, {{"Nadpis1Z", 1}, {"Nadpis1K", 35}, {"Nadpis2Z", 2}, {"Nadpis2K", 20}});
  const CreditCertificateRow rows[] = {{"CtsRad01", 10, 11},  {"CtsRad02", 21, 26},  {"CtsRad03", 41, 46},  {"CtsRad43", 56, 61},
                      {"CtsRad04", 71, 76},  {"CtsRad05", 86, 91},  {"CtsRad06", 116, 131}, {"CtsRad07", 136, 141},
                      {"CtsRad08", 146, 161}, {"CtsRad50", 171, 186}, {"CtsRad51", 191, 206}, {"CtsRad40", 211, 216},
                      {"CtsRad24", 241, 256}, {"CtsRad25", 261, 266}, {"CtsRad26", 271, 286}, {"CtsRad41", 291, 296},
                      {"CtsRad27", 301, 316}, {"CtsRad42", 321, 326}, {"CtsRad29", 351, 366}, {"CtsRad30", 391, 406},
                      {"CtsRad31", 411, 421}, {"CtsRad46", 423, 443}, {"Razitko", 965, 985}};
  for (const CreditCertificateRow& r : rows) {
    // The top is fixed on the page and the bottom is tied to it, so the table above can hold plain
    // positions while a moved top takes its bottom along.
    t.AddAnchor(r.top, std::string(r.name) + "Z", nullptr, 2);
    t.AddAnchorRelative(std::string(r.name) + "K", 2, r.bottom - r.top, std::string(r.name) + "Z", nullptr);
  }
  for (int n = 1; n <= kCreditDeductionRows; ++n) {
    const std::string band = DeductionBand(n), text = DeductionTextRow(n);
    // Bands are 24 apart and 22 high, and the text row lies from 5 to 15 within its band. The
    // first band starts at 453 and the 17th at 837, ending at 859, clear of the Razitko row at
    // 965.
    t.AddAnchor(453 + 24 * (n - 1), band + "Z", nullptr, 2);
    t.AddAnchorRelative(band + "K", 2, 22, band + "Z", nullptr);
    t.AddAnchorRelative(text + "Z", 2, 5, band + "Z", nullptr);
    t.AddAnchorRelative(text + "K", 2, 10, text + "Z", nullptr);
  }
}

// Makes the vertical lines. The three margins are fixed, the first group is measured from the left
// margin, and the second from columns already made.
void CreditCertificateColumnAnchors(pt::TptsSestava& t) {
  t.AddAnchor(1, "LevyOkraj", nullptr, 7);
  t.AddAnchor(677, "1PravyOkraj", nullptr, 7);
  t.AddAnchor(700, "PravyOkraj", nullptr, 7);
  const std::pair<const char*, int> from_left[] = {
      {"Sloupec1Z", 10},   {"StredZ", 345},     {"StredK", 355},     {"Sloupec3Z", 120},  {"Sloupec8Z", 40},
      {"Sloupec9Z", 120},  {"Sloupec9K", 185},  {"Sloupec10Z", 195}, {"Sloupec10K", 260}, {"Sloupec11Z", 270},
      {"Sloupec11K", 335}, {"Sloupec12Z", 345}, {"Sloupec12K", 545}, {"Sloupec13Z", 550}, {"Sloupec13K", 695}};
  for (const auto& [name, offset] : from_left) t.AddAnchorRelative(name, 7, offset, "LevyOkraj", nullptr);
  // Each entry names the new anchor, its base and the distance. A base must stand earlier, in this
  // table or the one above: Sloupec2Z is 10 past StredK, that is 365 from the left margin, and
  // Sloupec2K lies 250 past Sloupec2Z.
  const char* relative[][3] = {{"Sloupec1K", "Sloupec1Z", "100"}, {"ICO", "Sloupec1Z", "220"},
                               {"Od", "Sloupec1Z", "195"},        {"Sloupec2Z", "StredK", "10"},
                               {"Sloupec2K", "Sloupec2Z", "250"}, {"Do", "Sloupec2Z", "33"},
                               {"Sloupec4Z", "Sloupec3Z", "120"}, {"Sloupec5Z", "StredK", "120"},
                               {"Sloupec6Z", "Sloupec5Z", "120"}};
  for (const auto& r : relative) t.AddAnchorRelative(r[0], 7, std::stoi(r[2]), r[1], nullptr);
}

void CreditCertificateText(pt::TptsSestava& t, int area, const char* left, const char* right, const std::string& row,
          const std::string& text, pt::TAlignSet align, int style, int size) {
  t.PlaceElement(area, left, row + "Z", right, row + "K", pts::Text(text, align, style, size));
}

// Places a cell whose text comes from the value function at print time. The column name is derived
// from the code, so the code must also be declared as a column of the job in
// PrintCreditCertificate.
void CreditCertificateValue(pt::TptsSestava& t, const char* left, const char* right, const std::string& row, int code,
           const std::string& name, pt::TAlignSet align, int style, int size) {
  t.PlaceElement(2, left, row + "Z", right, row + "K",
                 pt::TptsText_Promenna::CreateAlignedStyled(0, 0, 0, 0, "", size, LeaverCertificateColumn(code), name,
                                                            align, style));
}

// Places a text that is the same for the whole print. n is the index used in
// SetParametersCreditCertificate.
void CreditCertificateParam(pt::TptsSestava& t, const char* left, const char* right, const std::string& row, int n,
           pt::TAlignSet align, int style, int size) {
  t.PlaceElement(2, left, row + "Z", right, row + "K",
                 pt::TptsText_Parametr::CreateAlignedStyled(0, 0, 0, 0, "", size, n, align, style));
}

// Draws a box from the top of the first row to the bottom of the last, so moving either row
// resizes it. Rows such as CtsRad01 and CtsRad05 carry no text and serve only as such edges.
void CreditCertificateFrame(pt::TptsSestava& t, const char* left, const char* right, const char* first_row, const char* last_row) {
  t.PlaceElement(2, left, std::string(first_row) + "Z", right, std::string(last_row) + "K",
                 pt::TptsGraf_Ramecek::CreateWithPen(0, 0, 0, 0, 0, 2));
}

void CreditCertificateLine(pt::TptsSestava& t, const char* left, const char* right, const std::string& top, const std::string& bottom,
          pt::TFrameSet edges) {
  t.PlaceElement(2, left, top, right, bottom, pt::TptsGraf_Usecka::CreateWithPen(0, 0, 0, 0, edges, 2));
}

// Puts the form together from top to bottom: title, the employer and employee boxes, the length of
// employment, other data, the deduction table and the signature. The title uses area 1 with its
// own row anchors, and everything else uses area 2. All anchors named here come from the two
// anchor functions, so a name must exist there first.
void CreditCertificateLayout(pt::TptsSestava& t) {
  using pts::kBold;
  using pts::kCentre;
  using pts::kLeft;
  using pts::kRight;
  CreditCertificateText(t, 1, "LevyOkraj", "PravyOkraj", "Nadpis1", "POTVRZENÍ  O  ZMĚNĚ  ZAMĚSTNÁNÍ", kCentre, kBold, 16);
  CreditCertificateText(t, 1, "LevyOkraj", "PravyOkraj", "Nadpis2",
       "ZÁPOČTOVÝ  LIST ( odevzdá se při vstupu do zaměstnání na novém pracovišti )", kCentre, kBold, 12);
  CreditCertificateFrame(t, "LevyOkraj", "StredZ", "CtsRad01", "CtsRad05");
  CreditCertificateFrame(t, "StredK", "PravyOkraj", "CtsRad01", "CtsRad05");
  CreditCertificateText(t, 2, "Sloupec1Z", "StredZ", "CtsRad02", "Zaměstnavatel:", kLeft, 0, 0);
  CreditCertificateParam(t, "ICO", "Sloupec2Z", "CtsRad02", 4, kLeft, 0, 9);
  CreditCertificateParam(t, "Sloupec1Z", "StredZ", "CtsRad03", 1, kLeft, kBold, 10);
  CreditCertificateParam(t, "Sloupec1Z", "StredZ", "CtsRad43", 2, kLeft, 0, 9);
  CreditCertificateParam(t, "Sloupec1Z", "StredZ", "CtsRad04", 3, kLeft, 0, 9);
  CreditCertificateText(t, 2, "Sloupec2Z", "Sloupec2K", "CtsRad02", "Zaměstnanec:", kLeft, 0, 0);
  // Shares its cell with the heading before it: one is aligned left and the other right, and the
  // birth date follows from Sloupec2K on.
  CreditCertificateText(t, 2, "Sloupec2Z", "Sloupec2K", "CtsRad02", "datum narození:  ", kRight, 0, 9);
  CreditCertificateValue(t, "Sloupec2K", "PravyOkraj", "CtsRad02", 6, "NAROZEN", kLeft, 0, 9);
  CreditCertificateValue(t, "Sloupec2Z", "Sloupec2K", "CtsRad03", 2992, "_JMENO", kLeft, kBold, 10);
  CreditCertificateValue(t, "Sloupec2Z", "PravyOkraj", "CtsRad43", 65001, "AdresaUlice", kLeft, 0, 9);
  CreditCertificateValue(t, "Sloupec2Z", "PravyOkraj", "CtsRad04", 65002, "AdresaObec", kLeft, 0, 9);
  CreditCertificateText(t, 2, "LevyOkraj", "PravyOkraj", "CtsRad06", "Potvrzení o délce zaměstnání", kLeft, 0, 10);
  CreditCertificateFrame(t, "LevyOkraj", "PravyOkraj", "CtsRad07", "CtsRad40");
  CreditCertificateText(t, 2, "Sloupec1Z", "PravyOkraj", "CtsRad08", "V naší organizaci byl(a) zaměstnán(a) ", kLeft, 0, 9);
  // Starts at Od, 195 past Sloupec1Z, in the same row as the fixed words before it. Those words
  // have to fit into that width or the two would overlap.
  CreditCertificateValue(t, "Od", "PravyOkraj", "CtsRad08", 65004, "Nastup", kLeft, 0, 9);
  CreditCertificateText(t, 2, "Sloupec1Z", "PravyOkraj", "CtsRad50",
       "Zaměstnání bylo dobou důchodového pojištění podle §11 odst. 1 písm.  a) a odst. 2 zákona č. 155/1995 o "
       "důchodovém pojištění",
       kLeft, 0, 9);
  CreditCertificateValue(t, "Sloupec1Z", "PravyOkraj", "CtsRad51", 65012, "DobaDuchPoj", kLeft, 0, 9);
  CreditCertificateText(t, 2, "LevyOkraj", "PravyOkraj", "CtsRad24", "Ostatní údaje", kLeft, 0, 10);
  CreditCertificateFrame(t, "LevyOkraj", "PravyOkraj", "CtsRad25", "CtsRad29");
  CreditCertificateLine(t, "LevyOkraj", "PravyOkraj", "CtsRad41Z", "CtsRad41K", pt::kFrameBottom);
  CreditCertificateLine(t, "LevyOkraj", "PravyOkraj", "CtsRad42Z", "CtsRad42K", pt::kFrameBottom);
  CreditCertificateValue(t, "Sloupec1Z", "PravyOkraj", "CtsRad26", 65013, "Kvalifikace", kLeft, 0, 9);
  CreditCertificateValue(t, "Sloupec1Z", "PravyOkraj", "CtsRad27", 65014, "DruhPrace", kLeft, 0, 9);
  CreditCertificateValue(t, "LevyOkraj", "PravyOkraj", "CtsRad30", 65016, "SrazkyZeMzdy", kLeft, 0, 9);
  // The deduction table: its frame, the column lines, the headings.
  const std::string last_band = DeductionBand(kCreditDeductionRows);
  t.PlaceElement(2, "LevyOkraj", "CtsRad31Z", "PravyOkraj", last_band + "K",
                 pt::TptsGraf_Ramecek::CreateWithPen(0, 0, 0, 0, 0, 2));
  // The edges of the seven table columns. Column c lies between entries c and c + 1, which the
  // lines and the headings both rely on.
  const char* columns[] = {"LevyOkraj",  "Sloupec8Z",  "Sloupec9Z",  "Sloupec10Z",
                           "Sloupec11Z", "Sloupec12Z", "Sloupec13Z", "PravyOkraj"};
  // Only the six inner edges are drawn, because the frame already gives the outer two.
  for (int c = 1; c <= 6; ++c) CreditCertificateLine(t, columns[c], columns[c + 1], "CtsRad31Z", last_band + "K", pt::kFrameLeft);
  const char* headings[] = {"Pořadí",      "Druh",          "Zůstatek Kč",           "Měsíčně Kč",
                            "Splaceno Kč", "Č. rozhodnutí", "Ve prospěch - číslo účtu"};
  for (int c = 0; c < 7; ++c) CreditCertificateText(t, 2, columns[c], columns[c + 1], "CtsRad46", headings[c], kCentre, 0, 9);
  for (int n = 1; n <= kCreditDeductionRows; ++n) {
    const std::string band = DeductionBand(n), row = DeductionTextRow(n), k = std::to_string(n);
    CreditCertificateLine(t, "LevyOkraj", "PravyOkraj", band + "Z", band + "K", pt::kFrameTop);
    CreditCertificateValue(t, "LevyOkraj", "Sloupec8Z", row, kPoradi + n - 1, "Poradi" + k, kCentre, 0, 9);
    CreditCertificateValue(t, "Sloupec8Z", "Sloupec9Z", row, kDruh + n - 1, "Druh" + k, kLeft, 0, 9);
    CreditCertificateValue(t, "Sloupec9Z", "Sloupec9K", row, kZustatek + n - 1, "Zustatek" + k, kRight, 0, 9);
    CreditCertificateValue(t, "Sloupec10Z", "Sloupec10K", row, kMesicne + n - 1, "Mesicne" + k, kRight, 0, 9);
    CreditCertificateValue(t, "Sloupec11Z", "Sloupec11K", row, kSplaceno + n - 1, "Splaceno" + k, kRight, 0, 9);
    // The decision number stands before the account on the page although its codes come after the
    // account's. The code, the column and the heading have to be changed together.
    CreditCertificateValue(t, "Sloupec12Z", "Sloupec12K", row, kCisloRoz + n - 1, "CisloRoz" + k, kLeft, 0, 9);
    CreditCertificateValue(t, "Sloupec13Z", "Sloupec13K", row, kUcet + n - 1, "Ucet" + k, kRight, 0, 9);
  }
  CreditCertificateValue(t, "LevyOkraj", "Sloupec13Z", "Razitko", 65015, "MistoDne", kLeft, 0, 9);
  CreditCertificateText(t, 2, "Sloupec12Z", "1PravyOkraj", "Razitko", "podpis a razítko organizace", kRight, 0, 9);
  if (const base::TParamSpust_obj* sp = CreditCertificateStart()) {
    // The image is placed only when start parameters exist and give a path. Otherwise the space
    // stays free for a real stamp.
    if (const std::string stamp = sp->GetStampImagePathAsk(); !stamp.empty())
      t.PlaceElementAt(2, 507, 860, 192, 104, std::make_unique<pt::TptsObec_Obrazek>(0, 0, 0, 0, stamp));
  }
}

}  // namespace
}  // namespace leavercertprint

using namespace leavercertprint;

// Gives the row name of band n, counted from 1. The numbers jump from 37 to 52 because names in
// between, such as CtsRad40, CtsRad46 and CtsRad50, belong to other rows of the form.
std::string DeductionBand(int n) {
  // The bands down the page: 32 to 37, then 52 to 62.
  const int number = n <= 6 ? 31 + n : 45 + n;
  return "CtsRad" + std::to_string(number);
}

std::string DeductionTextRow(int n) { return (n < 10 ? "CtsR0" : "CtsR") + std::to_string(n); }

// Turns stored order values into running numbers in which neighbours with the same value share
// one: 3, 3, 5, 7 becomes 1, 1, 2, 3. Only the value just before is compared, so the input must be
// sorted. Leading zeros equal the starting value and keep the number 0.
std::vector<int> DeductionOrderNumbers(const std::vector<int>& orders) {
  std::vector<int> out;
  int number = 0, previous = 0;
  for (int order : orders) {
    if (order != previous) ++number;
    previous = order;
    out.push_back(number);
  }
  return out;
}

// Works out the deductions of every chosen record before printing. The returned reference is to
// the shared state, so it is emptied by the next build and by FreeCreditCertificateJob.
const TCreditDeductionTable& BuildCreditDeductionTable(payrolldata::TExtObjectListPotUP& certificates,
                                                       payrolldata::TExtObjectListBankPrij* payees) {
  TCreditDeductionTable& table = CreditCertificateState().table;
  table.clear();
  const int count = ChosenCount(certificates);
  for (int i = 0; i < count; ++i) {
    payrolldata::Type_PotUP_obj* c = RecordOf(certificates, i);
    // A record that can't be found, or has no employee, still adds an empty block. Skipping it
    // would shift the deductions of all later employees onto the wrong certificate.
    table.push_back(DeductionsOf(c ? c->GetEmployee() : nullptr, payees));
  }
  return table;
}

// The one place the print gets its cell texts from. Deduction codes are answered from the table,
// the composed texts by the functions above, and any other code is read straight from the
// certificate. Codes from 65001 to 65016 are therefore unavailable as plain items where they are
// listed here.
std::string CreditCertificateItemValue(payrolldata::TExtObjectListPotUP& certificates, int record, int column) {
  // Covers the seven blocks from 65050 up to 65399. It stands before the record lookup because
  // these cells need only the table.
  if (column >= kPoradi && column < kCisloRoz + 50) return DeductionValue(record, column);
  payrolldata::Type_PotUP_obj* c = RecordOf(certificates, record);
  if (c == nullptr) return {};
  master::Type_Kmen_obj* employee = c->GetEmployee();
  switch (column) {
    case 65001: return employee ? employee->StreetLineByCode() : std::string();
    case 65002: return employee ? employee->PostcodeTownLineByCode() : std::string();
    case 65004: return EmploymentLine(*c);
    case 65012: return InsurancePeriods(*c);
    case 65013: return "Dosažená kvalifikace: " + Qualification(employee);
    case 65014: return "Druh konaných prací: " + KindOfWork(*c, employee);
    case 65016: return "Srážky ze mzdy k " + DeductionsDate(*c);
    case 65015: return PlaceAndDate(*c);
    case kLeaverGroupKey: {
      if (employee == nullptr) return {};
      const std::string number = core::TrimSpaces(employee->ItemText("Y1a"));
      // Without a personal number there is no group key at all, rather than a key with an empty
      // number in it.
      return number.empty() ? std::string() : GroupKey(number, core::TrimSpaces(employee->ItemText("Y1e")));
    }
    default: return ItemText(*c, column);
  }
}

// Declares seven columns for each deduction row, 119 for 17 rows. The codes must be the ones the
// layout places and DeductionValue decodes.
void DeclareDeductionColumns(printtemplates::TExtKovraSes& job) {
  for (int n = 0; n < kCreditDeductionRows; ++n) {
    job.AddColumnById(kPoradi + n, 0);
    job.AddColumnById(kDruh + n, 0);
    job.AddColumnById(kZustatek + n, kNumberColumn);
    job.AddColumnById(kMesicne + n, kNumberColumn);
    job.AddColumnById(kSplaceno + n, kNumberColumn);
    job.AddColumnById(kUcet + n, kTextColumn);
    job.AddColumnById(kCisloRoz + n, kTextColumn);
  }
}

// Writes the template to the stream when the job asks for it. The group is keyed by the employee's
// group key, and the anchors are made before the layout that refers to them by name.
void BuildCreditCertificateLayout(std::ostream& out) {
  (void)WriteTemplateGuarded(out, "Zápočtový list", [](pt::TptsSestava& t) {
    t.SetFont("Times New Roman", 8, 0, 0);
    auto& group = t.AddGroup(std::make_unique<pt::TptsOddil_Skupina>(
        *pts::Column(LeaverCertificateColumn(kLeaverGroupKey), "_OsCisId", pts::kLeft)));
    group.SetOptions(1);
    CreditCertificateRowAnchors(t);
    CreditCertificateColumnAnchors(t);
    CreditCertificateLayout(t);
  });
}

// Runs one print from the checks to the cleanup. The job lives in the shared state only for this
// call, and each way out, whether refusal, exception or normal end, passes through
// FreeCreditCertificateJob.
void PrintCreditCertificate(tableview::TExtTableIndexFilter* view, payrolldata::TExtObjectListPotUP& certificates) {
  TCreditState& st = CreditCertificateState();
  // Done before the checks, so a refused print also has to free the hold, or parameters made here
  // would stay in place.
  st.hold.EnsureCompanyParams();
  if (!CanPrint(view, certificates)) {
    FreeCreditCertificateJob();
    return;
  }
  st.hold.job = std::make_unique<TCertificateJob>(BuildCreditCertificateLayout, *view);
  TCertificateJob& job = *st.hold.job;
  job.SetRecordCount(ChosenCount(certificates));
  // The list is captured by reference, which holds because the job is freed before this function
  // returns. The callback must not be kept any longer than that.
  job.NumberedCallback = [&certificates](int record, int code, int, std::string& text, int) {
    text = CreditCertificateItemValue(certificates, record, code);
  };
  try {
    // The payee list used on the next line is taken from the view after this call. The table in
    // turn must be full before Execute, since the callback reads the deduction cells from it.
    view->EnsureLevyLists(1);
    (void)BuildCreditDeductionTable(certificates, view->EOLBankPrij.get());
    job.BeginProgress("Zápočtový list", 200);
    job.ProgressInitialized();
    // These codes match the single values placed by the layout. A value added there needs its code
    // here, and a case in CreditCertificateItemValue if it is not a plain item.
    for (int code : {2992, 65001, 65002, 6, 65004, 65012, 65013, 65014, 65016}) job.AddColumnById(code, kTextColumn);
    DeclareDeductionColumns(job);
    job.AddColumnById(65015, kTextColumn);
    job.AddColumnById(kLeaverGroupKey, kTextColumn);
    job.AllowSaveToEmployeeDocuments(true);
    job.BuildLayout();
    SetParametersCreditCertificate(job);
    job.PublishColumnNames();
    (void)job.Execute(false);
  } catch (...) {
    // Frees the job and the table before passing the error on, so the next print starts from an
    // empty state.
    FreeCreditCertificateJob();
    throw;
  }
  FreeCreditCertificateJob();
}

// Can be called when nothing is held. The job goes first because its callback reads the table.
void FreeCreditCertificateJob() {
  CreditCertificateState().hold.Free();
  CreditCertificateState().table.clear();
}

}  // namespace pel::reports
