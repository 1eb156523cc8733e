// The wage assessment letter as printed: a page per chosen letter, laid
// out whole by its template on A4 (826 × 1169 units, no margins).

#include "reports/wageletters/WageLetterPrint.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <ostream>
#include <string>

#include "core/app/message_box.h"
#include "core/inform/F_Inform.h"
#include "core/dates/S_DATETEXT.h"
#include "core/text/S_NUM.h"
#include "core/text/S_STR.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "base/app/AppContext.h"
#include "params/company/TParam.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "payrolldata/wageassessment/WageAssessmentLetters.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "platform/bytes/computed_items.h"
#include "platform/state/process_state.h"
#include "printtemplates/PtsSestava.h"
#include "reports/frame/LayoutParts.h"
#include "reports/frame/ReportFrame.h"
#include "reports/cash/AmountInWords.h"
#include "reports/leavercertprint/CertificateValues.h"
#include "reports/wageletters/WageLetterItems.h"
#include "tableview/engine/U_WTIF.h"

namespace pel::reports {

namespace wageletters {
namespace {

namespace pt = printtemplates;
using leavercertprint::TCertificateJob;
using leavercertprint::TJobHold;

constexpr int kPageWidth = 826, kPageHeight = 1169;
constexpr int kWageLetterPrintTextColumn = 1;

// The print job lives in the application context, not in a local variable, so that it can be
// released from outside the print function. The local type TState gives this print a state type of
// its own, apart from other users of TJobHold.
TJobHold& Hold() {
  struct TState : TJobHold {};
  return base::CurrentAppContext().LayerState<TState>();
}

// Registered during static initialisation with one function that frees the job and one that tells
// whether it is gone. The constant exists only for this side effect, hence maybe_unused.
[[maybe_unused]] const bool kWageLetterPrintRegistered = platform::register_process_state(
    "the wage assessment letter print", [] { Hold().Free(); }, [] { return !Hold().job; });

// The record is a position from 0 in the list's current index, so the same number can mean another
// letter once the index changes. The result is nullptr for a missing index, a position out of
// range or an object of another type, and callers must test for it.
payrolldata::Type_MzdVym_obj* LetterOf(payrolldata::TExtObjectListMzdVym& list, int record) {
  core::TExtObjectList* current = list.GetIndexList(list.PrectiIndexOL());
  if (current == nullptr || record < 0 || record >= current->Count()) return nullptr;
  return dynamic_cast<payrolldata::Type_MzdVym_obj*>(current->Items(record));
}

int WageLetterPrintChosenCount(payrolldata::TExtObjectListMzdVym& list) { return list.CountOf(list.PrectiIndexOL()); }

// A code the letter does not have and an item without text both come out as an empty string here,
// since a printed cell has no use for the difference.
std::string WageLetterPrintItem(const payrolldata::Type_MzdVym_obj& l, int code) {
  const std::optional<std::string> text = LetterItemText(l, code);
  return text ? core::TrimSpaces(*text) : std::string();
}

// P004 read as a byte: 0 and 4 pay wages, every other kind salaries.
bool WageLetterPrintPaysWages() {
  // An empty parameter gives 0 from atoi and so counts as wages.
  const auto kind = static_cast<std::uint8_t>(std::atoi(CompanyParameterText("P004").c_str()));
  return kind == 0 || kind == 4;
}

std::string Grouped(std::int64_t number) { return core::TrimSpaces(core::InsertThousandsSpaces(std::to_string(number))); }

std::string DroppedTrailingSpaces(std::string text) {
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

// An empty date becomes the given number of blanks, which keeps a gap in the sentence around it.
std::string DateOrBlank(core::TYPDATUM date, std::size_t blanks) {
  return core::IsEmptyDate(date) ? std::string(blanks, ' ') : core::DateToDotText(date);
}

std::string NameOf(master::Type_Kmen_obj& employee) {
  std::string text;
  double value = 0;
  (void)employee.GetItemByKey("JmenoTituly", text, value);
  return text;
}

// "V" and "s" stay on the line of the word after them.
constexpr const char* kNbsp = "\u00a0";

// Joins the company's representative and his function with a comma. A function of "--" counts as
// none, and if only one of the two is filled it stands alone without the comma. The
// power-of-attorney note is added only when there is some text for it to follow.
std::string Representative(bool power_of_attorney) {
  const std::string name = CompanyParameterText("P085");
  std::string function = CompanyParameterText("VP011");
  if (function == "--") function.clear();
  std::string out = name;
  if (!function.empty()) out += (out.empty() ? "" : ", ") + function;
  if (power_of_attorney && !out.empty()) out += " (na základě plné moci)";
  return out;
}

std::string CompanyAddress() {
  params::TParam* p = params::CompanyParamsOrNull();
  if (p == nullptr) return {};
  std::string street = core::TrimSpaces(p->GetStreetOrPart());
  const std::string number = core::TrimSpaces(p->GetHouseNumberPair());
  // Trimmed after joining, so a missing post code or town leaves no stray blanks, and with both
  // missing the result is empty, which the return below relies on to leave out the comma.
  const std::string town = core::TrimSpaces(p->GetPostCode() + "  " + p->GetTown());
  if (!number.empty()) street += " " + number;
  return street.empty() ? town : town.empty() ? street : street + ", " + town;
}

// Without company parameters the variant is 0, which differs from kLogoVariant, so neither a logo
// nor the power of attorney is printed.
int CustomerVariant() {
  params::TParam* p = params::CompanyParamsOrNull();
  return p ? p->GetCustomVariantCode() : 0;
}

// The template serves every letter of the run; the letters are created
// from the one parameter letter, so the first chosen letter gives the
// amount position and the logo of all.
struct TLayoutChoice {
  int amount_mm = kWageLetterMinAmountMm;
  int premium_lines = 0;
  std::string logo_picture;
  bool power_of_attorney = false;
};

// Reads from the first letter what the template needs before it is written. Without a first letter
// the defaults stand: the smallest amount position, no premium lines, no logo and no power of
// attorney.
TLayoutChoice ChoiceOf(payrolldata::TExtObjectListMzdVym& letters) {
  TLayoutChoice c;
  const payrolldata::Type_MzdVym_obj* first = LetterOf(letters, 0);
  if (first == nullptr) return c;
  c.amount_mm = ClampedAmountPosition(first->AmountPosition());
  c.premium_lines = WageLetterLayoutOf(letters).premium_lines;
  if (CustomerVariant() == kLogoVariant) {
    c.power_of_attorney = first->PowerOfAttorney();
    const int logo = first->Logo();
    const base::TParamSpust_obj* sp = base::StartParamsOrNull();
    // Entry 0 of LetterLogos() means no logo, so a picture is looked up only for 1 to 4, and only
    // when the start parameters, which know its path, are there.
    if (logo >= 1 && logo < static_cast<int>(LetterLogos().size()) && sp != nullptr) {
      std::error_code ec;
      // A logo the installation lacks leaves its place empty.
      if (std::string path = sp->GetKonLogoImagePath(logo); std::filesystem::exists(path, ec))
        c.logo_picture = std::move(path);
    }
  }
  return c;
}


void TextAt(pt::TptsSestava& t, int left, int top, int width, const std::string& text, pt::TAlignSet align,
            int style, int size) {
  // The box is 12 units higher than the font size, so a text of size 11 gets 23 units. ValueAt and
  // ParamAt use the same allowance, which keeps labels and values on one line level.
  auto e = pts::Text(text, align, style, size);
  t.PlaceElementAt(2, left, top, width, size + 12, std::move(e));
}

// Places a column value that is filled in for each letter. The code selects the column and must be
// among those PrintWageAssessmentLetters adds to the job; it is narrowed to 16 bits, so it may not
// exceed 65535. The height grows with the lines: size 11 on three lines takes (11 + 12) * 3 = 69
// units.
void ValueAt(pt::TptsSestava& t, int left, int top, int width, int code, const std::string& name,
             pt::TAlignSet align, int style, int size, int lines = 1) {
  t.PlaceElementAt(2, left, top, width, (size + 12) * lines,
                   pt::TptsText_Promenna::CreateAlignedStyled(0, 0, 0, 0, "", size,
                                                              core::DefaultColumnName(static_cast<std::uint16_t>(code)),
                                                              name, align, style));
}

// Places a run parameter, which is the same on every page. The number n is the one given to
// SetParameter: 0 the title, 1 the company, 2 its address and 3 the representative.
void ParamAt(pt::TptsSestava& t, int left, int top, int width, int n, pt::TAlignSet align, int style, int size) {
  t.PlaceElementAt(2, left, top, width, size + 12,
                   pt::TptsText_Parametr::CreateAlignedStyled(0, 0, 0, 0, "", size, n, align, style));
}

// Places every element of the page at fixed coordinates. Only the premium columns and the
// sentences below them move, by the amount position and the number of premium lines in the choice.
// A new column placed here also has to be added to the job and answered by WageLetterColumnValue.
void Layout(pt::TptsSestava& t, const TLayoutChoice& c) {
  using pts::kBold;
  using pts::kCentre;
  using pts::kLeft;
  constexpr int kLeftEdge = 79, kWidth = kPageWidth - 2 * kLeftEdge;
  if (!c.logo_picture.empty())
    t.PlaceElementAt(2, kLeftEdge, 40, 160, 80, std::make_unique<pt::TptsObec_Obrazek>(0, 0, 0, 0, c.logo_picture));
  ParamAt(t, kLeftEdge + 180, 50, kWidth - 180, 1, kLeft, kBold, 12);
  ParamAt(t, kLeftEdge + 180, 75, kWidth - 180, 2, kLeft, 0, 10);
  ParamAt(t, kLeftEdge, 160, kWidth, 0, kCentre, kBold, 18);
  TextAt(t, kLeftEdge, 230, 200, "Zaměstnanec:", kLeft, 0, 11);
  ValueAt(t, kLeftEdge + 200, 230, kWidth - 200, 2999, "_JMENO", kLeft, kBold, 11);
  TextAt(t, kLeftEdge, 255, 200, "Osobní číslo:", kLeft, 0, 11);
  ValueAt(t, kLeftEdge + 200, 255, kWidth - 200, 2, "OsCislo", kLeft, 0, 11);
  TextAt(t, kLeftEdge, 280, 200, "Datum narození:", kLeft, 0, 11);
  ValueAt(t, kLeftEdge + 200, 280, kWidth - 200, 6, "Narozen", kLeft, 0, 11);
  TextAt(t, kLeftEdge, 305, 200, "Bydliště:", kLeft, 0, 11);
  ValueAt(t, kLeftEdge + 200, 305, kWidth - 200, 65101, "AdresaUlice", kLeft, 0, 11);
  ValueAt(t, kLeftEdge + 200, 330, kWidth - 200, 65102, "AdresaObec", kLeft, 0, 11);
  // The amounts start at the letter's position. The texts run from the
  // left edge up to them; amounts placed too near the edge for that have
  // the texts after them, so that the two never overlap.
  const int amount_left = PremiumAmountColumn(c.amount_mm), amount_width = 150;
  constexpr int kMinTextWidth = 120;
  // With amount_left at 211 the texts get 211 - 10 - 79 = 122 units and stay on the left. At 207
  // only 118 would remain, so they move behind the amounts, to 207 + 150 + 10 = 367, and are 826 -
  // 79 - 367 = 380 units wide.
  const bool texts_first = amount_left - 10 - kLeftEdge >= kMinTextWidth;
  const int text_left = texts_first ? kLeftEdge : amount_left + amount_width + 10;
  const int text_width = texts_first ? amount_left - 10 - kLeftEdge : kPageWidth - kLeftEdge - text_left;
  // The sentences wrap within their boxes.
  constexpr pt::TAlignSet kWrapped = kLeft | pt::AlignMember(4);
  ValueAt(t, kLeftEdge, 375, kWidth, kWageLetterOpening, "_Text1", kWrapped, 0, 11, 2);
  ValueAt(t, kLeftEdge, 425, kWageLetterWageColumn, kWageLetterWageForm, "_Text4", kWrapped, 0, 10, 2);
  ValueAt(t, kLeftEdge + kWageLetterWageColumn, 425, kWidth - kWageLetterWageColumn, kWageLetterBaseWage, "_Mzda",
          kWrapped, kBold, 11, 2);
  // All five rows are placed whatever the letter uses, at tops from 475 to 587 in steps of 28. A
  // row without a chosen line gets an empty text and leaves nothing on the paper.
  for (int n = 1; n <= 5; ++n) {
    const int top = 447 + 28 * n;
    const std::string k = std::to_string(n);
    ValueAt(t, text_left, top, text_width, kWageLetterRowText + n, "Text" + k, kLeft, 0, 11);
    ValueAt(t, amount_left, top, amount_width, kWageLetterRowAmount + n, "Castka" + k, kLeft, 0, 11);
  }
  // The pay day sentence follows the premium lines that carry something.
  const int payday_top = 490 + 28 * c.premium_lines;
  // The box is 69 units high and the next sentence starts 75 below its top. With five premium
  // lines this one starts at 630 and the next at 705, ending at 751, just above the place and date
  // at 760; more lines or larger steps would run into that.
  ValueAt(t, kLeftEdge, payday_top, kWidth, kWageLetterPayDayLine, "_Text3", kWrapped, 0, 11, 3);
  ValueAt(t, kLeftEdge, payday_top + 75, kWidth, kWageLetterValidFromLine, "_Platnost", kWrapped, 0, 11, 2);
  ValueAt(t, kLeftEdge, 760, kWidth, kWageLetterPlaceDateLine, "MistoDne", kLeft, 0, 11);
  TextAt(t, kLeftEdge + kWidth / 2, 880, kWidth / 2, std::string(40, '.'), kCentre, 0, 11);
  ParamAt(t, kLeftEdge + kWidth / 2, 905, kWidth / 2, 3, kCentre, 0, 10);
  ValueAt(t, kLeftEdge + kWidth / 2, 930, kWidth / 2, kWageLetterRepresentativeName, "_Zastupce", kCentre, 0, 10);
  TextAt(t, kLeftEdge + kWidth / 2, 990, kWidth / 2, "Převzal dne:...........................", kLeft, 0, 11);
  TextAt(t, kLeftEdge + kWidth / 2, 1060, kWidth / 2, std::string(40, '.'), kCentre, 0, 11);
  TextAt(t, kLeftEdge + kWidth / 2, 1085, kWidth / 2, "zaměstnanec", kCentre, 0, 10);
  ValueAt(t, kLeftEdge + kWidth / 2, 1110, kWidth / 2, 2999, "_Jmeno", kCentre, 0, 10);
  // The page's height, so that each letter's band fills its page.
  t.AddAnchor(kPageHeight - 60, "KonecZ", nullptr, 2);
}

void BuildLayoutWageLetterPrint(std::ostream& out, const TLayoutChoice& c) {
  (void)WriteTemplateGuarded(out, "Mzdový výměr", [&c](pt::TptsSestava& t) {
    t.SetFont("Times New Roman", 11, 0, 0);
    t.SetPageFormat(0, kPageWidth, kPageHeight, 0, 0, 0, 0, 1, 0);
    // Groups the output by the group key column, which WageLetterColumnValue builds from item 2
    // and the employee ID of the letter.
    auto& group = t.AddGroup(std::make_unique<pt::TptsOddil_Skupina>(
        *pts::Column(core::DefaultColumnName(static_cast<std::uint16_t>(kWageLetterGroupKey)), "_OsCisId",
                     pts::kLeft)));
    group.SetOptions(1);
    Layout(t, c);
  });
}

// The letter's own items, each worked out from the letter, its employee and
// the company's kind of pay.
namespace wage_letter_items {

// What one item needs to produce its text. It is built anew for each lookup by an aggregate
// initialiser, so the order of the fields must match the one in WageAssessmentLetterItem. It holds
// the letter by reference and must not outlive the call.
struct WageLetterPrintLetter {
  tableview::TExtTableIndexFilter* view;
  const payrolldata::Type_MzdVym_obj& l;
  master::Type_Kmen_obj* e;  // nullptr: the letter has lost its employee
  bool wages;
  int form;  // Y4c: 0 and 2 a monthly wage, 1 an hourly one
};

// Maps an item's key to the function that makes its text. The functions are held as plain
// pointers, so a lambda here may not capture anything; whatever it needs has to come through
// WageLetterPrintLetter.
constexpr auto kWageLetterPrintItems = platform::MakeComputedItems<std::string (*)(const WageLetterPrintLetter&)>({
    {"_Jmeno", [](const WageLetterPrintLetter& c) { return c.e ? NameOf(*c.e) : std::string(); }},
    {"_OsCis", [](const WageLetterPrintLetter& c) { return c.e ? c.e->ItemText("Y1a") : std::string(); }},
    {"_Narozen",
     [](const WageLetterPrintLetter& c) { return c.e ? core::DateToDotText(c.e->ItemDate("Y2abc", true)) : std::string(); }},
    {"_Adresa", [](const WageLetterPrintLetter& c) { return c.e ? c.e->AddressText(2) : std::string(); }},
    {"_Zastupce",
     [](const WageLetterPrintLetter& c) {
       // The representative is another employee, found through the view's employee list by the ID
       // in item Y3h of the letter's own employee. If the employee, the view, its list or the
       // person found is missing, the line stays empty.
       master::Type_Kmen_obj* r = nullptr;
       if (c.e != nullptr && c.view != nullptr && c.view->EOLKmen)
         r = c.view->EOLKmen->FindById(c.e->ItemInteger("Y3h"));
       return r ? " " + NameOf(*r) : std::string();
     }},
    {"_Dne",
     [](const WageLetterPrintLetter& c) {
       return "V " + CompanyParameterText("P405") + " dne " + DateOrBlank(c.l.LetterDate(), 7);
     }},
    {"_OsOhod", [](const WageLetterPrintLetter&) { return std::string("xxx Kč"); }},
    {"_Txt1",
     [](const WageLetterPrintLetter&) {
       return std::string(
           "S přihlédnutím k Vašemu vzdělání, praxi, pracovní době a pracovnímu zařazení, Vám byla určena ");
     }},
    {"_Txt4",
     [](const WageLetterPrintLetter& c) {
       // The label follows both the form of the wage and the company's kind of pay. A form other
       // than 0, 1 or 2 gets no label.
       if (c.form == 0 || c.form == 2)
         return std::string(c.wages ? "základní hrubá mzda ve výši:" : "základní hrubý plat ve výši");
       if (c.form == 1) return std::string(c.wages ? "hodinová mzda ve výši:" : "hodinový plat ve výši:");
       return std::string();
     }},
    {"_Mzda",
     [](const WageLetterPrintLetter& c) {
       const std::string amount = Grouped(c.l.BaseWage());
       // An hourly wage shows only the figure, so 180 gives " 180 Kč"; the other forms add the
       // monthly wording and the amount in words.
       if (c.form == 1) return " " + amount + " Kč";
       return " " + amount + " Kč měsíčně, (slovy: " + AmountInWords(c.l.BaseWage()) + " korun českých.)";
     }},
    {"_Txt3",
     [](const WageLetterPrintLetter& c) {
       const std::string day = std::to_string(c.l.PayDay());
       const std::string opening = std::string("V") + kNbsp + "souladu s" + kNbsp + "pracovní smlouvou je ";
       const std::string middle =
           " splatn" + std::string(c.wages ? "á" : "ý") +
           " jednorázově 1x měsíčně, a to bezhotovostně na Vámi zadaný bankovní účet, a to vždy nejpozději do " + day;
       return c.wages ? opening + "mzda" + middle +
                            ". dne kalendářního měsíce následujícího po měsíci, za který Vám vznikl nárok na mzdu."
                      : opening + "plat" + middle +
                            ".dne kalendářního měsíce následujícího po měsíci, za který Vám vznikl nárok na plat.";
     }},
    {"_Platnost",
     [](const WageLetterPrintLetter& c) {
       const std::string date = DateOrBlank(c.l.ValidFrom(), 10);
       return c.wages ? "Tento mzdový výměr nabývá účinnosti dne " + date +
                            " a v plném rozsahu nahrazuje předešlé mzdové výměry."
                      : "Tento platový výměr nabývá účinnosti dne " + date +
                            " a v plném rozsahu nahrazuje předešlé platové výměry.";
     }},
});

}  // namespace wage_letter_items

}  // namespace

}  // namespace wageletters

namespace wl = wageletters;

// Only the layout's amount position passes through these limits; the column computed from it is
// limited once more in PremiumAmountColumn.
int ClampedAmountPosition(int millimetres) {
  return std::clamp(millimetres, kWageLetterMinAmountMm, kWageLetterMaxAmountMm);
}

std::string WageLetterTitle() {
  const std::string p004 = CompanyParameterText("P004");
  const int kind = std::atoi(p004.c_str());
  return !p004.empty() && kind != 0 && kind != 4 ? "Platový výměr" : "Mzdový výměr";
}

// Turns the stored position into page units at 3.9 units a step, after limiting it to 5 to 165: 50
// gives 195, while 0 counts as 5 and 300 as 165. At the upper limit the column starts at 644 at
// most, so an amount 150 units wide still ends inside the page of 826.
int PremiumAmountColumn(int stored_width) {
  constexpr long double kUnitsPerStep = 3.9L;
  return static_cast<int>(core::RoundHalfEvenToInt64(std::clamp(stored_width, 5, 165) * kUnitsPerStep));
}

// Sums up the first letter for the layout. A premium row counts only if it is chosen and also has
// an amount or a text that is not blank: with rows 1, 3 and 4 chosen and row 4 empty,
// premium_lines is 2. Without any letter the default layout is returned.
TWageLetterLayout WageLetterLayoutOf(payrolldata::TExtObjectListMzdVym& letters) {
  TWageLetterLayout out;
  const payrolldata::Type_MzdVym_obj* first = wl::LetterOf(letters, 0);
  if (first == nullptr) return out;
  for (int n = 1; n <= 5; ++n)
    if (first->Option(n) && (first->Amount(n) != 0 || !core::TrimSpaces(first->Text(n)).empty()))
      ++out.premium_lines;
  out.logo = first->Logo();
  out.power_of_attorney = first->PowerOfAttorney();
  out.amount_column = PremiumAmountColumn(first->AmountPosition());
  return out;
}

// Gives the text of one named item of a letter. The numbered premium lines are handled first, the
// other keys through the item table. nullopt means there is no such letter or key, while an empty
// string means the item exists but has nothing to print.
std::optional<std::string> WageAssessmentLetterItem(tableview::TExtTableIndexFilter* view,
                                                    payrolldata::TExtObjectListMzdVym& letters, int record,
                                                    std::string_view key) {
  payrolldata::Type_MzdVym_obj* l = wl::LetterOf(letters, record);
  if (l == nullptr) return std::nullopt;
  master::Type_Kmen_obj* e = l->GetLinkedRecord();
  const bool wages = wl::WageLetterPrintPaysWages();
  // A letter without its employee is treated as form 0, so it prints the monthly wording.
  const int form = e ? e->ItemByte("Y4c") : 0;
  if ((key.starts_with("_Txtr") && key.size() == 6) || (key.starts_with("_Cs") && key.size() == 4)) {
    const int line = key.back() - '0';
    if (line < 1 || line > 5) return std::nullopt;
    // The line on paper is not the row in the record. The slot returned is the stored row whose
    // text and amount belong on this line, and 0 means that no row is left for it.
    const int slot = l->NthSelectedOption(line);
    if (slot == 0) return std::string();
    if (key[1] == 'T') return wl::DroppedTrailingSpaces(l->Text(slot));
    // An amount of 0 prints nothing, so a premium that has only a text does not show "0 Kč".
    return l->Amount(slot) == 0 ? std::string() : wl::Grouped(l->Amount(slot)) + " Kč";
  }
  if (const auto* item = wl::wage_letter_items::kWageLetterPrintItems.Find(key)) return item->fn({view, *l, e, wages, form});
  return std::nullopt;
}

// Runs the whole print: it checks the input, takes the layout choice from the first letter, sets
// up the job with its columns and parameters and executes it. Each way out, early return and
// exception included, frees the job, because the job refers to the caller's view and letters.
void PrintWageAssessmentLetters(tableview::TExtTableIndexFilter* view, payrolldata::TExtObjectListMzdVym& letters) {
  wl::TJobHold& hold = wl::Hold();
  // Comes first because the layout choice, the title and the letter's sentences all read company
  // parameters.
  hold.EnsureCompanyParams();
  if (view == nullptr) {
    (void)core::InformOk("Interní chyba", "Interní chyba při vytváření sestavy - iETIF=nil");
    FreeWageAssessmentLetterJob();
    return;
  }
  // A job without a count of its own would take the view's employees for
  // its rows.
  if (wl::WageLetterPrintChosenCount(letters) <= 0) {
    (void)core::ShowInfoBox(wl::kNoChosenLetters, 'W');
    FreeWageAssessmentLetterJob();
    return;
  }
  const wl::TLayoutChoice choice = wl::ChoiceOf(letters);
  // The choice is captured by value, so the layout function keeps its own copy for as long as the
  // job holds it.
  hold.job = std::make_unique<wl::TCertificateJob>([choice](std::ostream& out) { wl::BuildLayoutWageLetterPrint(out, choice); }, *view);
  wl::TCertificateJob& job = *hold.job;
  job.SetRecordCount(wl::WageLetterPrintChosenCount(letters));
  // The job asks for each cell by record and column code, and the text is made at that moment. The
  // letters are captured by reference and must therefore stay alive and in the same order until
  // Execute returns.
  job.NumberedCallback = [view, &letters](int record, int code, int, std::string& text, int) {
    text = wl::WageLetterColumnValue(view, letters, record, code);
  };
  try {
    job.BeginProgress(WageLetterTitle(), 60);
    job.ProgressInitialized();
    // These three loops together add every column the template places, plus the group key. The row
    // columns run from the base code + 1 to + 5, and the base codes themselves are never added.
    for (int code : {2999, 2, 6, 65101, 65102, kWageLetterValidFromLine, kWageLetterBaseWage, kWageLetterWageForm,
                     kWageLetterOpening, kWageLetterRepresentativeName})
      job.AddColumnById(code, wl::kWageLetterPrintTextColumn);
    for (int n = 1; n <= 5; ++n) {
      job.AddColumnById(kWageLetterRowText + n, wl::kWageLetterPrintTextColumn);
      job.AddColumnById(kWageLetterRowAmount + n, wl::kWageLetterPrintTextColumn);
    }
    for (int code : {kWageLetterPayDayLine, kWageLetterPlaceDateLine, kWageLetterGroupKey})
      job.AddColumnById(code, wl::kWageLetterPrintTextColumn);
    job.AllowSaveToEmployeeDocuments(true);
    job.BuildLayout();
    job.SetParameter(0, WageLetterTitle());
    job.SetParameter(1, CompanyParameterText("P001"));
    job.SetParameter(2, wl::CompanyAddress());
    job.SetParameter(3, wl::Representative(choice.power_of_attorney));
    job.PublishColumnNames();
    (void)job.Execute(false);
  } catch (...) {
    // The hold outlives this function, so unwinding alone would not destroy the job; it is freed
    // by hand before the exception goes on to the caller.
    FreeWageAssessmentLetterJob();
    throw;
  }
  FreeWageAssessmentLetterJob();
}

void FreeWageAssessmentLetterJob() { wl::Hold().Free(); }

namespace wageletters {

// Answers the job's request for a cell by translating the column code into an item key, a call on
// the employee or a plain item of the letter. A record without a letter gives an empty text.
std::string WageLetterColumnValue(tableview::TExtTableIndexFilter* view, payrolldata::TExtObjectListMzdVym& letters,
                                  int record, int column) {
  payrolldata::Type_MzdVym_obj* l = LetterOf(letters, record);
  if (l == nullptr) return {};
  master::Type_Kmen_obj* employee = l->GetLinkedRecord();
  // Turns a missing item into an empty text, as a cell has no way to show that there is none.
  const auto by_key = [&](const std::string& key) {
    return WageAssessmentLetterItem(view, letters, record, key).value_or(std::string());
  };
  // The premium ranges are tested before the switch because their codes are computed:
  // kWageLetterRowText + 2 becomes "_Txtr2", and kWageLetterRowAmount + 2 becomes "_Cs2".
  if (column > kWageLetterRowText && column <= kWageLetterRowText + 5)
    return by_key("_Txtr" + std::to_string(column - kWageLetterRowText));
  if (column > kWageLetterRowAmount && column <= kWageLetterRowAmount + 5)
    return by_key("_Cs" + std::to_string(column - kWageLetterRowAmount));
  switch (column) {
    // The two address lines come straight from the employee and stay empty when the letter has
    // none.
    case 65101: return employee ? employee->StreetLineByCode() : std::string();
    case 65102: return employee ? employee->PostcodeTownLineByCode() : std::string();
    case kWageLetterBaseWage: return by_key("_Mzda");
    case kWageLetterWageForm: return by_key("_Txt4");
    case kWageLetterOpening: return by_key("_Txt1");
    case kWageLetterRepresentativeName: return by_key("_Zastupce");
    case kWageLetterValidFromLine: return by_key("_Platnost");
    case kWageLetterPayDayLine: return by_key("_Txt3");
    case kWageLetterPlaceDateLine: return by_key("_Dne");
    case kWageLetterGroupKey:
      return leavercertprint::GroupKey(WageLetterPrintItem(*l, 2), std::to_string(l->EmployeeId()));
    // The columns 2, 6 and 2999 end up here and are read by LetterItemText from the linked
    // employee.
    default: return WageLetterPrintItem(*l, column);
  }
}

}  // namespace wageletters

}  // namespace pel::reports
