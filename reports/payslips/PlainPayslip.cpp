#include "reports/payslips/PlainPayslip.h"

#include <algorithm>
#include <atomic>
#include <array>
#include <cmath>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <utility>

#include "core/inform/F_Inform.h"
#include "core/progress/TShowObject.h"
#include "core/protocol/ExtInfotext.h"
#include "core/text/S_NUM.h"
#include "core/text/S_STR.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "master/pers/TExtObjectListPers.h"
#include "base/app/AppContext.h"
#include "params/company/TParam.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "params/users/installation_switches.h"
#include "payrolldata/deductionkinds/DeductionKindFile.h"
#include "payrolldata/departments/Departments.h"
#include "payrolldata/levies/LevyRecipients.h"
#include "payrolldata/monthly/month_input_file.h"
#include "payrolldata/wageitems/WageItems.h"
#include "payrolldata/wagelist/EmployeeWageLists.h"
#include "printtemplates/KovraSes.h"
#include "reportengine/run/TSestava.h"
#include "reports/frame/ReportFrame.h"
#include "reports/payslips/PayslipEmployeeTest.h"
#include "reports/payslips/PayslipRun.h"
#include "reports/payslips/FormPayslip.h"

namespace pel::reports {

namespace {

// Views, not pointers: a label's length is then known without a count of
// its bytes each time a payslip writes it.
struct Label {
  std::string_view long_text;
  std::string_view short_text;
};

// The line labels by number (1-82).
constexpr Label kLabels[] = {
    {"V úkolové mzdě", "V úkol.mzdě"},
    {"Přesčasové", "Přesčasové"},
    {"V časové mzdě", "V časové mzdě"},
    {"Ve svátek", "Ve svátek"},
    {"Překážky v práci", "Překáž.v práci"},
    {"Dovolená - hodiny", "Dovolená - hod."},
    {"Kalendářní dny nemoci", "Kalend.dny nem."},
    {"Neplacená nepřítomnost", "Neplac.nepřít."},
    {"Absence", "Absence"},
    {"Hrubý příjem", "Hrubý příjem"},
    {"Sleva na poplatníka", "Sleva na poplat"},
    {"Zdanitelná mzda", "Zdanitelná mzda"},
    {"Čerpání loňská /letošní", "ČerpLoň/letos"},
    {"Zůstatek loňská /nárok", "ZůstLoň/Nárok"},
    {"Krácení hodiny", "Krácení hod."},
    {"Záloha daně 25%", "Záloha daně 25%"},
    {"Vyúčtování daně", "Vyúčtování daně"},
    {"Doplatek na účet", "Doplat.na účet"},
    {"Zůstatek dny* /hodiny", "Zůst.dny*/hod"},
    {"Odměna statutárního org.", "Odměna stat.org"},
    {"Základ sociálního pojištění", "Základ soc.poj."},
    {"Základ zdravotní pojištění", "Základ zdr.poj."},
    {"Základ zálohové daně", "Základ zál.daně"},
    {"Pohotovost", "Pohotovost"},
    {"Vyplacená mzda ", "Vyplacená mzda "},
    {"Sobota - neděle", "Sobota - neděle"},
    {"Základ daně zvláštní sazbou", "Zákl.dan.zvl.s."},
    {"Čistý příjem", "Čistý příjem"},
    {"Doplatek mzdy", "Doplatek mzdy"},
    {"Vedlejší činnost", "Vedl. činnost"},
    {"Nevyplacená mzda", "Nevyplac.mzda"},
    {"Nezdanitelné části", "Nezdanit.části"},
    {"Dovolená - dny", "Dovolená - dny"},
    {"Tarifní mzda", "Tarifní mzda"},
    {"Mzda souběh", "Mzda souběh"},
    {"Výživné", "Výživné"},
    {"Zmocnění úhrady", "Zmocnění úhrady"},
    {"Pojistky", "Pojistky"},
    {"Půjčka CSP", "Půjčka CSP"},
    {"Pujčka FKSP", "Pujčka FKSP"},
    {"Spoření", "Spoření"},
    {"Ostatní", "Ostatní"},
    {"Odbor.svazu", "Odbor.svazu"},
    {"Záloha", "Záloha"},
    {"Záloha mimořádná", "Záloha mimořád"},
    {"Doplatek mzdy ", "Doplatek mzdy "},
    {"Sociální pojištění", "Sociální poj."},
    {"Zdravotní pojištění", "Zdravotní poj."},
    {"Daň", "Daň"},
    {"Zdaňitelná část ŽP,PP", "Zdaň.část ŽP,PP"},
    {"Pedag.čin.nad v", "Pedag.čin.nad v"},
    {"Hodiny v noci", "Hod. v noci"},
    {"Sleva na děti", "Sleva na děti"},
    {"Záloha na daň", "Záloha na daň"},
    {"Daňový bonus", "Daňový bonus"},
    {"Služební výdaje souběh", "Služ.výd.souběh"},
    {"Souběh nedaněný", "Souběh nedaněný"},
    {"Daň vypočtená  ", "Daň vypočtená  "},
    {"Služební auto", "Služební auto"},
    {"Svátek placený", "Svátek placený"},
    {"Hodiny placených náhrad PN", "Hod.plac.náhrad"},
    {"Zdanitelný příjem", "Zdanit. příjem"},
    {"Náhradní práce ", "Náhradní práce "},
    {"Odměna stat. souběh", "Odm.stat.souběh"},
    {"Hodiny odpolední", "Hod.odpolední"},
    {"Hodiny náhradního volna", "Hod. náhr.volna"},
    {"Hodiny pro náhradní volno", "Hod.pro n.volno"},
    {"Dny Zdravotní volno", "Dny Zdrav.volno"},
    {"Dny Osobní volno", "Dny Osob. volno"},
    {"Hodiny Zdravotní volno", "Hod.Zdrav.volno"},
    {"Hodiny Osobní volno", "Hod.Osob. volno"},
    {"Nařízená dny", "Nařízená dny"},
    {"Disponabilní zůst. dny*", "Disp.zůst.dny*"},
    {"Základ daně DPP", "Zákl. daně DPP"},
    {"Zákl. daň. statutár nerezident", "Zákl.d.stat.ner"},
    {"Z toho dodatková ", "-z toho Dod.hod"},
    {"Služební výdaj souběh", "Sl.výdaj souběh"},
    {"Náhrady PN souběh", "Náhr. PN souběh"},
    {"Z roku 2020 zůstatek /čerpání", "r2020zůst/čerp"},
    {"Náhrady", "Náhrady"},
    {"Nepeněžní plnění", "Nepeněž. plnění"},
    {"Přispěvek poj. DP", "Přisp. poj. DP"},
};

constexpr Label kHeadings[] = {
    {"Dovolená:", "Dovolená"}, {"Hodiny - Dny:", "Hod.-Dny"},      {"Mzdy: ", "Mzdy  "},
    {"Danění:  ", "Danění  "}, {"Příspěvek org. :", "Přísp. org"}, {"Nedaněno:", "Nedaněno"},
    {"Srážky:", "Srážky"},     {"**********", "********"},         {"Odvod org. :", "Odvod org."}};

struct RunState {
  TPlainPayslipSettings settings;
  std::unique_ptr<VLTTableIndexFilter> own_view;
  VLTTableIndexFilter* view = nullptr;
  bool narrowed = false;
  bool loaded_personal = false;
  int caller_list = -1;
  std::unique_ptr<VLTKovraSes> job;
  TReportCompanyParams params;
  std::unique_ptr<printtemplates::IReportMemberSet> member_set;
};

RunState& State() { return base::CurrentAppContext().LayerState<RunState>(); }

TPlainPayslipLayoutProc& LayoutSlot() {
  struct TState {
    TPlainPayslipLayoutProc proc = BuildPlainPayslipLayout;
  };
  return base::CurrentAppContext().LayerState<TState>().proc;
}

std::uint8_t ParameterByte(const std::string& key) {
  params::TParam* p = params::CompanyParamsOrNull();
  return p ? p->ItemByte(key) : 0;
}
std::string CompanyId() {
  params::TParam* p = params::CompanyParamsOrNull();
  return p ? p->GetCompanyId() : std::string();
}

std::string Whole(double v) { return core::Int64ToString(static_cast<std::int64_t>(std::nearbyint(v))); }

}  // namespace

TPlainPayslipSettings& PlainPayslipSettings() { return State().settings; }
const TPlainPayslipCompanyLists& PlainPayslipCompanyLists() {
  static const TPlainPayslipCompanyLists lists;
  return lists;
}

TPlainPayslipGrid PlainPayslipGridOf(int variant, std::uint8_t p124, bool p120, bool c1_company, bool client_variant) {
  TPlainPayslipGrid g;
  const bool p86 = p124 == 86;
  switch (variant) {
    case 1:
    case 12:
      if (p86)
        g = {25, 3, false, 0};
      else if (c1_company)
        g = {30, 2, false, 0};
      else if (p120)
        g = {23, 2, false, 0};
      else
        g = {43, 2, true, 0};
      break;
    case 11:
    case 61:
      if (p86)
        g = {25, 3, false, 0};
      else if (c1_company)
        g = {30, 2, false, 0};
      else
        g = {23, 2, false, 0};
      break;
    case 21:
    case 22:
      g = {23, p86 ? 3 : 2, false, 0};
      break;
    case 31:
    case 32:
      g = {p86 || p124 == 40 ? 25 : 20, p86 ? 3 : 2, false, 0};
      break;
    case 4:
      g = {14, 4, false, 0};
      break;
    case 51:
      g = {25, 2, false, 0};
      break;
    default:
      break;
  }
  if (variant == 4)
    g.holiday_pairs = client_variant ? 4 : 5;
  else
    g.holiday_pairs = p124 == 33 || p86 ? 4 : 6;
  return g;
}

// ---- one payslip's cells ----------------------------------------------------------

// The grid of one payslip, by position: every line has its heading and
// its pairs, the first holiday pairs four cells wide, so that the row
// always has exactly the declared cells whatever the payslip holds. The
// pairs are taken in the order of their positions, so each goes into the
// row as it is taken, the free positions before it as empty cells, and
// the rest of the grid after the last section. Pairs that do not fit into
// the grid are left out and the employee is named in the protocol once
// (unless `name_overflow` is false: a row written again for the layout was
// named when it was collected).
struct VLTKovraSes::TWriterBuffers {
  std::vector<double> figures;
  // The lines' headings: literals of the headings' table.
  std::vector<std::string_view> headings;
  // A two-part value put together in one cell.
  std::string joined;
  // The text of a header item being copied into the row.
  std::string item_text;
  // The name with its titles and its parts.
  std::string name;
  std::array<std::string, 4> name_parts;
  // The text of the payslip before: a row made alone takes room for as
  // much at once.
  std::size_t row_bytes = 0;
};

class PlainPayslipWriter {
 public:
  PlainPayslipWriter(VLTKovraSes& job, master::Type_Kmen_obj& e, core::TRadkySloupceSes& table,
                     const TPlainPayslipSettings& run, bool name_overflow = true)
      : job_(job),
        view_(job.view_),
        e_(e),
        run_(run),
        rows_(table),
        reported_(!name_overflow),
        headings_(job.buffers_->headings),
        figures_(e, run_.month, &job.buffers_->figures),
        shared_{[&job](std::string_view key) { return job.ParameterByte(key); },
                [&job]() -> const std::string& { return job.CompanyId(); }, &run_} {
    shared_.collection = job.collection_;
    shared_.figures = &figures_;
    shared_.listed = &job.ListedCompany();
    headings_.assign(static_cast<std::size_t>(std::max(run_.rows_per_payslip, 0)), std::string_view{});
  }

  void Write();

 private:
  [[nodiscard]] int Position() const { return (row_ - 1) * run_.pairs_per_row + (pair_ - 1); }
  [[nodiscard]] bool IsHolidayPosition(int position) const { return position < run_.holiday_pairs; }

  bool NewLine(bool heading_from_section) {
    if (row_ >= run_.rows_per_payslip) {
      Overflow();
      return false;
    }
    ++row_;
    pair_ = 1;
    used_ = false;
    if (heading_from_section && heading_pending_) {
      headings_[static_cast<std::size_t>(row_ - 1)] = Heading(section_);
      heading_pending_ = false;
    }
    return true;
  }

  // Takes the next free slot; false (the pair left out) past the grid.
  bool NextSlot() {
    if (full_) return false;
    if (used_) {
      if (pair_ == run_.pairs_per_row) {
        if (!NewLine(true)) return false;
      } else {
        ++pair_;
      }
    }
    used_ = true;
    return true;
  }

  // The cells of the positions before `position` not yet in the row, each
  // line's heading before its first pair: a line's heading is set as the
  // line starts, before any of its pairs is taken.
  // The free positions' empty cells go in together, a line's heading
  // between them where it has one.
  void EmitUpTo(int position) {
    int empty = 0;
    for (; emitted_ < position; ++emitted_) {
      if (emitted_ % run_.pairs_per_row == 0) {
        const std::string_view heading = headings_[static_cast<std::size_t>(emitted_ / run_.pairs_per_row)];
        if (heading.empty()) {
          ++empty;
        } else {
          rows_.AddEmptyCells(empty);
          empty = 0;
          rows_.AddCell(heading);
        }
      }
      empty += IsHolidayPosition(emitted_) ? 4 : 2;
    }
    rows_.AddEmptyCells(empty);
  }
  void EmitHeadingAt(int position) {
    if (position % run_.pairs_per_row == 0)
      rows_.AddCell(headings_[static_cast<std::size_t>(position / run_.pairs_per_row)]);
  }

  bool Put(std::string_view label, std::string_view first, std::string_view separator, std::string_view value) {
    // A grid without pairs takes none.
    if (run_.pairs_per_row <= 0 || !NextSlot()) return false;
    const int position = Position();
    EmitUpTo(position);
    EmitHeadingAt(position);
    if (IsHolidayPosition(position)) {
      rows_.AddCells({label, first, separator, value});
    } else if (!separator.empty()) {
      // A two-part value beyond the holiday columns keeps both parts in
      // the value cell.
      std::string& joined = job_.buffers_->joined;
      joined.assign(core::TrimSpaces(first)).append(" ").append(separator).append(" ").append(core::TrimSpaces(value));
      rows_.AddCells({label, joined});
    } else {
      rows_.AddCells({label, value});
    }
    emitted_ = position + 1;
    return true;
  }

  void Plain(std::string_view label, std::string_view value) { (void)Put(label, {}, {}, value); }
  void Both(int label, std::string_view a, std::string_view b) { (void)Put(LabelText(label), a, "/", b); }
  void Single(int label, std::string_view v) { (void)Put(LabelText(label), {}, {}, v); }
  void EmptyPair() { (void)Put({}, {}, {}, {}); }
  void LineBreak() {
    if (!full_ && used_) (void)NewLine(false);
  }
  // The rest of the current line stays empty.
  void CloseLine() {
    if (used_) pair_ = run_.pairs_per_row;
  }

  void EndSection() {
    CloseLine();
    ++section_;
    heading_pending_ = true;
  }

  void Overflow() {
    full_ = true;
    if (reported_) return;
    reported_ = true;
    char number[16];
    std::snprintf(number, sizeof number, "%6s", core::TrimSpaces(e_.ItemTextByCode(2, 0)).c_str());
    job_.overflow_.push_back(std::string(number) + "   " + core::TrimSpaces(e_.ItemTextByCode(377, 0)) + " " +
                             core::TrimSpaces(e_.ItemTextByCode(378, 0)));
  }

  [[nodiscard]] std::string_view Heading(int section) const {
    if (section < 1 || section > 9) return {};
    const Label& h = kHeadings[section - 1];
    return run_.long_format ? h.long_text : h.short_text;
  }
  [[nodiscard]] std::string_view LabelText(int n) const {
    if (n < 1 || n > 82) return {};
    const Label& l = kLabels[n - 1];
    return run_.long_format ? l.long_text : l.short_text;
  }

  // ---- sources ----
  struct Item {
    double value = 0;
    std::string text;
  };
  // A figure's text is read only where it is shown: most figures of a
  // sheet are absent, and an absent one's text is never written.
  // The figure's test in line where it is asked (a list's name is then a
  // literal), its text read apart.
  [[gnu::always_inline]] Item Sheet(int slot, int number, std::string_view key, std::string_view list,
                                    bool text_always = false) {
    if (number == 0 && key.empty()) return {};
    if (!text_always) {
      const double value = number != 0 ? figures_.Value(slot, number, IsWorkingDayList(list)) : figures_.Wage(key);
      if (value == 0) return {};
      return SheetText(slot, number, key, list, value);
    }
    return SheetText(slot, number, key, list);
  }
  // The text made from the figure read in the pass, as the single read
  // would give it with the same value; else the single read's.
  [[gnu::noinline]] Item SheetText(int slot, int number, std::string_view key, std::string_view list, double value) {
    Item i;
    i.value = value;
    if (payrolldata::WageListTextOfValue(slot, number, key, list, value, i.text)) return i;
    return SheetText(slot, number, key, list);
  }
  [[gnu::noinline]] Item SheetText(int slot, int number, std::string_view key, std::string_view list) {
    Item i;
    if (!payrolldata::WageListData(e_, run_.month, slot, number, key, list, i.text, i.value, 0)) i = {};
    return i;
  }
  template <TPlainPayslipName key>
  Item Hours() {
    return Sheet(0, plain_payslip_names::Hour<key>(), {}, "MzlHo");
  }
  template <TPlainPayslipName key>
  Item Days(bool text_always = false) {
    return Sheet(3, plain_payslip_names::WorkingDay<key>(), {}, "MzlPD", text_always);
  }
  template <TPlainPayslipName key>
  Item CalendarDays() {
    return Sheet(3, plain_payslip_names::CalendarDay<key>(), {}, "MzlKD");
  }
  Item Wage(int n) { return Sheet(1, n, {}, "MzlHo"); }
  // By its number, the alias along: the gross income is told by it too.
  template <TPlainPayslipName key>
  Item Wage() {
    return Sheet(1, plain_payslip_names::Wage<key>(), key.view(), "MzlHo");
  }
  Item Deduction(int kind) { return Sheet(2, kind, {}, "MzlHo"); }
  template <TPlainPayslipName key>
  Item Deduction() {
    return Deduction(plain_payslip_names::Deduction<key>());
  }
  template <TPlainPayslipName key>
  Item View() {
    Item i;
    if (!view_.ItemAt(VLTTableIndexFilter::ItemPlaceOf<key>(), e_, i.value, i.text, &shared_)) i = {};
    return i;
  }
  // The item's text alone, in the writer's own text (valid until the next
  // item read so): the header's cells are copied into the row at once.
  template <TPlainPayslipName key>
  std::string_view ViewText() {
    // Read as into a new text: empty first, and empty where it is not
    // answered.
    std::string& text = job_.buffers_->item_text;
    text.clear();
    double value = 0;
    if (!view_.ItemAt(VLTTableIndexFilter::ItemPlaceOf<key>(), e_, value, text, &shared_)) text.clear();
    return text;
  }

  std::string WageName(int n) {
    if (!view_.EOLNazMPol) return {};
    auto* item = view_.EOLNazMPol->FindByNumber(n);
    return item ? (run_.long_format ? item->GetName() : item->GetShortName()) : std::string();
  }
  std::string DeductionName(int kind) {
    if (!view_.EOLUcSraz) return {};
    auto* d = view_.EOLUcSraz->FindByKind(kind);
    return d ? (run_.long_format ? d->GetLongName() : d->GetName()) : std::string();
  }
  template <TPlainPayslipName key>
  std::string DeductionName() {
    return DeductionName(plain_payslip_names::Deduction<key>());
  }

  void ShowIfNotZero(int label, const Item& i) {
    if (i.value != 0) Single(label, i.text);
  }
  // The item under its own name where it is not zero (the name looked up
  // only then: most items of a sheet are absent).
  void WageIfNotZero(int n) {
    if (const Item w = Wage(n); w.value != 0) Plain(WageName(n), w.text);
  }
  void DeductionIfNotZero(int kind) {
    if (const Item d = Deduction(kind); d.value != 0) Plain(DeductionName(kind), d.text);
  }
  template <TPlainPayslipName... keys>
  void DeductionsIfNotZero() {
    (DeductionIfNotZero(plain_payslip_names::Deduction<keys>()), ...);
  }
  // Holiday pairs: two items with a slash between, or one.
  template <TPlainPayslipName a, TPlainPayslipName b>
  void BothItems(int label) {
    Both(label, View<a>().text, View<b>().text);
  }
  template <TPlainPayslipName v>
  void SingleItem(int label) {
    Single(label, View<v>().text);
  }

  // The items' texts as the row's next cells, in the order given.
  template <TPlainPayslipName... keys>
  void AddItems() {
    (rows_.AddCell(ViewText<keys>()), ...);
  }

  void HolidayBlock();
  void HoursSection();
  void WagesSection();
  // A listed wage's line: shown at 0 where `always`, its figure the sum
  // of two others where `summed`.
  void WageLine(int n, bool always, bool summed, bool p018_27);
  void TaxSection();
  void ContributionsSection();
  void UntaxedSection();
  void DeductionsSection();
  void NetPaySection();
  void LeviesSection();
  // The closing texts as the row's last cells.
  void ClosingTexts();
  // The name cell: the name with its titles as the record's
  // FullNameWithTitles(false) gives it, or "-" where "P922" hides names.
  std::string_view NameWithTitles();

  VLTKovraSes& job_;
  VLTTableIndexFilter& view_;
  master::Type_Kmen_obj& e_;
  const TPlainPayslipSettings& run_;
  core::TRadkySloupceSes& rows_;
  int row_ = 1, pair_ = 1, section_ = 1;
  bool used_ = false, heading_pending_ = false, full_ = false;
  bool reported_;
  int used_rows_ = 0, net_pay_row_ = -1, payout_row_ = -1;
  // The grid's positions already in the row.
  int emitted_ = 0;
  std::vector<std::string_view>& headings_;
  TPlainPayslipFigures figures_;
  TPlainPayslipShared shared_;
};

// The parameters' item names by month, the same for every payslip.
const params::ParamItemCodes& ItemCodes() {
  static const params::ParamItemCodes codes = params::BuildParamItemCodes();
  return codes;
}

void PlainPayslipWriter::HolidayBlock() {
  const std::uint8_t p124 = job_.ParameterByte<"P124">();
  headings_[0] = Heading(1);
  if (run_.variant == 4) {
    BothItems<"_DovZustPredchRokyHod", "_DovNarokHod">(14);
    BothItems<"_DovCerpaniLonskeHod", "_DovCerpaniHod">(13);
    SingleItem<"_DovKraceniHod">(15);
    if (run_.client_variant) {
      BothItems<"_DovZustatekDnu", "_DovZustatekHod">(19);
    } else {
      BothItems<"_DovZustat2020dny", "_DovCerpani2020dny">(79);
      LineBreak();
      BothItems<"_DovZustatekDnu", "_DovZustatekHod">(19);
    }
  } else if (p124 == 33) {
    BothItems<"_DovZustPredchRokyHod", "_DovNarokHod">(14);
    SingleItem<"_DovKraceniHod">(15);
    LineBreak();
    BothItems<"_DovCerpaniLonskeHod", "_DovCerpaniHod">(13);
    const Item days = View<"_DovZustatekDnu">();
    Both(19, core::FormatRealFixed(5, 1, false, days.value) + "d", View<"_DovZustatekHod">().text);
    LineBreak();
    const double ordered = e_.ItemInteger("Y51s") != 0
                               ? job_.ParameterByte(ItemCodes().ordered_holiday[run_.month - 1])
                               : 0;
    Single(72, Whole(ordered) + "d");
    Single(73, core::FormatRealFixed(5, 1, false, days.value - ordered) + "d*");
  } else if (p124 == 86) {
    BothItems<"_DovZustPredchRokyHod", "_DovNarokHod">(14);
    BothItems<"_DovCerpaniLonskeHod", "_DovCerpaniHod">(13);
    SingleItem<"_DovKraceniHod">(15);
    LineBreak();
    BothItems<"_DovZustatekDnu", "_DovZustatekHod">(19);
  } else if (job_.ListedCompany().holiday_line) {
    BothItems<"_DovZustPredchRokyHod", "_DovNarokHod">(14);
    BothItems<"_DovCerpaniLonskeHod", "_DovCerpaniHod">(13);
    LineBreak();
    const std::string item1628 = core::FormatRealFixed(7, 2, false, e_.ItemValueByCode(1628, 0) / 100) + "h";
    if (run_.long_format && !run_.old_holiday_shown) {
      Single(76, item1628);
      SingleItem<"_DovKraceniHod">(15);
      LineBreak();
      EmptyPair();
      BothItems<"_DovZustatekDnu", "_DovZustatekHod">(19);
    } else {
      Single(76, item1628);
      BothItems<"_DovZustat2020dny", "_DovCerpani2020dny">(79);
      LineBreak();
      SingleItem<"_DovKraceniHod">(15);
      BothItems<"_DovZustatekDnu", "_DovZustatekHod">(19);
    }
  } else {
    BothItems<"_DovZustPredchRokyHod", "_DovNarokHod">(14);
    BothItems<"_DovCerpaniLonskeHod", "_DovCerpaniHod">(13);
    LineBreak();
    SingleItem<"_DovKraceniHod">(15);
    if (run_.old_holiday_shown) {
      BothItems<"_DovZustat2020dny", "_DovCerpani2020dny">(79);
      LineBreak();
      EmptyPair();
      BothItems<"_DovZustatekDnu", "_DovZustatekHod">(19);
    } else {
      BothItems<"_DovZustatekDnu", "_DovZustatekHod">(19);
    }
  }
  // The block always fills its lines completely.
  CloseLine();
  if (!full_ && used_ && pair_ == run_.pairs_per_row && row_ < run_.rows_per_payslip &&
      IsHolidayPosition(Position() + 1))
    (void)NewLine(false);  // two empty holiday pairs on a line of their own
}

void PlainPayslipWriter::HoursSection() {
  section_ = 2;
  if (NewLine(false)) headings_[static_cast<std::size_t>(row_ - 1)] = Heading(2);
  heading_pending_ = false;
  Plain(run_.long_format ? "Odpracované dny" : "Odprac.dny", Days<"pd_PocetOdprDnu">(true).text);
  ShowIfNotZero(1, Hours<"h_HodUkol">());
  ShowIfNotZero(3, View<"_CasHod">());
  ShowIfNotZero(2, View<"_PripPrescHod">());
  ShowIfNotZero(4, View<"_PripSvatHod">());
  ShowIfNotZero(68, Days<"pd_DnySickDays">());
  ShowIfNotZero(70, Hours<"h_HodSickDays">());
  ShowIfNotZero(69, Days<"pd_DnyFreeDays">());
  ShowIfNotZero(71, Hours<"h_HodFreeDays">());
  ShowIfNotZero(5, View<"_NahrPrekazkyHod">());
  const std::string& holiday_comp = ItemCodes().holiday_comp[run_.month - 1];
  if (CalendarDays<"KD_MzdSoust_HrBrig">().value == 1 || job_.ParameterByte(holiday_comp) != 0)
    ShowIfNotZero(60, Sheet(0, plain_payslip_names::Hour<"h_SvatekPlac">(), {}, "MzlPD"));
  ShowIfNotZero(63, Hours<"h_NahrPrace">());
  ShowIfNotZero(33, Days<"pd_DovolenaDny">());
  ShowIfNotZero(6, View<"_NahrDovolenaHod">());
  ShowIfNotZero(7, View<"_KalDnyNem">());
  ShowIfNotZero(8, View<"_NeplacNepr">());
  ShowIfNotZero(9, Hours<"h_Absence">());
  ShowIfNotZero(24, Hours<"h_HodPohotovost">());
  ShowIfNotZero(26, View<"_SobotaNe">());
  ShowIfNotZero(52, Hours<"h_HodNoc">());
  if (job_.ParameterByte<"P124">() != 28) ShowIfNotZero(65, Hours<"h_Hod2smena">());
  ShowIfNotZero(61, Hours<"h_HodPlacNahrPN">());
  ShowIfNotZero(66, Hours<"h_HodNahrVolna">());
  ShowIfNotZero(67, Hours<"h_HodProNahrVolno">());
  EndSection();
}

// The wage items the wages section lists, in their order.
constexpr auto kListedWages = [] {
  std::array<std::uint8_t, 180> items{};
  std::size_t count = 0;
  for (int n = 1; n <= 180; ++n)
    if ((n >= 10 && n <= 70) || (n >= 74 && n <= 76) || (n >= 78 && n <= 82) || n == 90 || n == 93 || n == 96 ||
        n == 99 || n == 109 || n == 132 || n == 139)
      items[count++] = static_cast<std::uint8_t>(n);
  return std::pair{items, count};
}();

void PlainPayslipWriter::WagesSection() {
  const bool p018_27 = job_.ParameterByte<"P018">() == 27;
  const bool zero_items = job_.ListedCompany().zero_items;
  const auto& [listed, count] = kListedWages;
  const std::span<const double> wages = figures_.Slot(1);
  // Most listed wages are absent from a sheet: their figure alone tells,
  // unless the company shows it at 0 or sums it from others. Where it does
  // neither, the figures read in the pass are gone through in a loop of
  // their own that stops only at those present.
  if (!zero_items && !p018_27 && wages.size() >= static_cast<std::size_t>(listed[count - 1])) {
    for (std::size_t i = 0; i < count; ++i) {
      const int n = listed[i];
      if (wages[static_cast<std::size_t>(n - 1)] != 0) [[unlikely]]
        WageLine(n, false, false, false);
    }
  } else {
    for (std::size_t i = 0; i < count; ++i) {
      const int n = listed[i];
      const double figure =
          static_cast<std::size_t>(n) <= wages.size() ? wages[static_cast<std::size_t>(n - 1)] : figures_.Value(1, n);
      if (figure == 0 && !zero_items && !p018_27) continue;
      const bool always = zero_items && (n == 17 || n == 35 || n == 41 || n == 44);
      const bool summed = p018_27 && n == 11;
      if (figure == 0 && !always && !summed) continue;
      WageLine(n, always, summed, p018_27);
    }
  }
  const double raised = Wage<"M_ZvysZaklDan">().value - Wage<"M_ZaklDanSluzAuTO">().value;
  if (raised != 0) Plain(WageName(95), Whole(raised));
}

void PlainPayslipWriter::WageLine(int n, bool always, bool summed, bool p018_27) {
  Item v = Wage(n);
  if (summed) {
    v.value = Wage<"M_CasMzd">().value + Wage<"M_ZaklMzdPresc">().value;
    v.text = Whole(v.value);
  }
  if (v.value == 0 && !always) return;
  std::string label;
  switch (n) {
    case 132:
      label = LabelText(64);
      break;
    case 139:
      label = LabelText(82);
      break;
    case 109:
      label = LabelText(59);
      break;
    case 99:
      label = LabelText(30);
      break;
    case 17:
      label = job_.ListedCompany().client_set_f ? "Bonus" : WageName(17);
      break;
    default:
      label = p018_27 && n == 15 ? std::string() : WageName(n);
      break;
  }
  std::string text = v.text;
  if (p018_27 && n == 15)
    text.clear();
  else if (always)
    text = Whole(v.value);
  Plain(std::move(label), std::move(text));
}

void PlainPayslipWriter::TaxSection() {
  ShowIfNotZero(62, View<"_HrubyPrijem">());
  ShowIfNotZero(21, Wage<"M_ZaklPojSoc">());
  DeductionsIfNotZero<"S_SocPoj">();
  ShowIfNotZero(22, Wage<"M_ZaklPojZdrav">());
  DeductionsIfNotZero<"S_ZdrPoj">();
  {
    const double base = Wage<"M_ZaklDanMes">().value + Wage<"M_ZakladDan23">().value;
    if (base != 0) Single(23, Whole(base));
  }
  ShowIfNotZero(58, Wage<"M_VypoctenaDan">());
  ShowIfNotZero(20, Wage<"M_OdmenyStatOrg">());
  ShowIfNotZero(11, View<"_SlevaNaPrac">());
  ShowIfNotZero(53, View<"_SlevaNaDeti">());
  ShowIfNotZero(27, Wage<"M_ZaklDanZvlSaz">());
  ShowIfNotZero(74, Wage<"M_ZaklSrazDaneDPP">());
  ShowIfNotZero(75, Wage<"M_ZaklSrazDaneM66">());
  {
    const double tax = Deduction<"S_DanZeMzdy">().value + Deduction<"S_Srz48">().value + Deduction<"S_Srz49">().value;
    if (std::nearbyint(tax) != 0) Plain(DeductionName<"S_DanZeMzdy">(), Whole(tax));
  }
  ShowIfNotZero(55, View<"_DanovyBonus">());
  DeductionsIfNotZero<"S_DanZvlSaz">();
}

void PlainPayslipWriter::ContributionsSection() {
  for (int n : {87, 88, 89, 84}) WageIfNotZero(n);
  if (!job_.ListedCompany().anniversary) {
    const double sum = Wage(94).value + Wage(178).value;
    if (sum != 0) Plain(WageName(94), Whole(sum));
  }
  WageIfNotZero(85);
}

void PlainPayslipWriter::UntaxedSection() {
  const Item d46 = Deduction(46);
  if (d46.value != 0) Plain(DeductionName(46), core::FormatRealFixed(6, 0, false, d46.value));
  const Item refund = Deduction<"S_VratkaDane">();
  if (refund.value != 0) Plain(DeductionName<"S_VratkaDane">(), core::FormatRealFixed(6, 0, false, refund.value));
  for (int n : {71, 72, 73, 77, 83, 86, 91, 92, 107, 108}) {
    const Item w = Wage(n);
    if (w.value == 0) continue;
    Plain(n == 107 ? LabelText(77) : n == 108 ? LabelText(78) : WageName(n), w.text);
  }
}

void PlainPayslipWriter::DeductionsSection() {
  DeductionsIfNotZero<"S_Vyzivne", "S_SrazZakon", "S_SrazZakonOst", "S_VykonRozhod", "S_PrispOdborum",
                      "S_ZalInsNakl">();
  auto listed = [](int n) {
    return (n >= 3 && n <= 10) || (n >= 12 && n <= 16) || n == 24 || n == 25 || n == 28 || (n >= 30 && n <= 45) ||
           n == 47 || (n >= 61 && n <= 90);
  };
  // Most kinds are absent from a sheet: their figure alone tells.
  for (int kind = 1; kind <= 90; ++kind)
    if (listed(kind) && figures_.Value(2, kind) != 0) DeductionIfNotZero(kind);
}

void PlainPayslipWriter::NetPaySection() {
  double compensations = 0;
  for (int n : {71, 72, 73, 83, 86, 91, 92}) compensations += Wage(n).value;
  if (CalendarDays<"KD_Soubeh">().value == 0) {
    const double net = Wage<"M_CistyPrijem">().value - compensations;
    if (net != 0) {
      if (Put(LabelText(28), {}, {}, Whole(net))) net_pay_row_ = row_;
    }
  }
  if (compensations != 0) Single(80, Whole(compensations));
  {
    const Item d = Deduction<"S_DoplatekNaUc">();
    if (d.value != 0 && Put(DeductionName<"S_DoplatekNaUc">(), {}, {}, d.text)) payout_row_ = row_;
  }
  DeductionsIfNotZero<"S_Zaloha">();
  DeductionsIfNotZero<"S_ZalohaMim">();
  {
    const Item paid = Wage<"M_VyplacenaMzd ">();
    if (paid.value != 0 && Put(LabelText(46), {}, {}, paid.text)) payout_row_ = row_;
  }
  {
    const Item vouchers = Wage<"M_Poukazky">();
    const bool flexipass = job_.ListedCompany().voucher;
    if (vouchers.value != 0) Plain(flexipass ? "Flexipass" : LabelText(81), vouchers.text);
  }
}

void PlainPayslipWriter::LeviesSection() {
  // The figure as payrolldata::WageListInteger rounds it.
  const bool mark = CalendarDays<"KD_Soubeh">().value == 0 &&
                    core::RoundHalfAwayToInt(figures_.Value(1, plain_payslip_names::Wage<"M_PrijemSoubeh">())) >= 1;
  const std::string suffix = mark ? " #" : "";
  const Item social = View<"_OdvOrgSocPoj">(), health = View<"_OdvOrgZdrPoj">();
  if (social.value != 0) Plain(std::string(LabelText(47)) + suffix, social.text);
  if (health.value != 0) Plain(std::string(LabelText(48)) + suffix, health.text);
}

void PlainPayslipWriter::ClosingTexts() {
  const std::string M = View<"gZadanyText">().text, B1 = View<"gBlahoprani">().text, B2 = View<"gBlahoprani1">().text,
                    K = View<"_KomentKrizek">().text;
  if (run_.long_format) {
    std::vector<std::pair<std::string, std::string>> pairs(49);
    int i = used_rows_;
    for (const auto& p : std::vector<std::pair<std::string, std::string>>{
             {{}, "(*) jen při rovnoměrně rozvržené pracovní době"}, {{}, K}, {{}, {}}, {B1, {}}, {B2, {}}, {M, {}}}) {
      if (i >= 49) break;
      pairs[static_cast<std::size_t>(i++)] = p;
    }
    for (const auto& [text, small] : pairs) {
      rows_.AddCell(text);
      rows_.AddCell(small);
    }
    return;
  }
  std::string t[5];
  const int free = run_.rows_per_payslip - used_rows_;
  const bool none = M.empty() && B1.empty() && B2.empty() && K.empty();
  const bool k = !K.empty(), b1 = !B1.empty(), b2 = !B2.empty();
  const std::string W = !b2 ? std::string() : b1 ? "Přejeme Vám všechno nejlepší k narozeninám" : B2;
  if (free <= 0 || none) {
    // nothing
  } else if (free == 1) {
    t[3] = k ? std::string() : (W.empty() ? M : W);
    t[4] = k ? K : std::string();
  } else if (free == 2) {
    t[2] = k ? (W.empty() ? M : W) : (b1 && b2 ? B1 : b2 ? B2 : std::string());
    t[3] = k ? std::string() : (b1 && b2 ? B2 : M);
    t[4] = k ? K : std::string();
  } else if (free == 3) {
    if (k && b2) {
      t[1] = b1 ? B1 : B2;
      t[2] = b1 ? B2 : M;
      t[4] = K;
    } else {
      t[1] = B1;
      t[2] = B2;
      t[3] = M;
    }
  } else {
    t[0] = B1;
    t[1] = B2;
    t[2] = M;
    const bool legend_november = job_.ListedCompany().c1 && run_.month == 11;
    t[4] = legend_november ? std::string() : K;
  }
  for (const std::string& s : t) rows_.AddCell(s);
}

std::string_view PlainPayslipWriter::NameWithTitles() {
  if (job_.ParameterByte<"P922">() != 0) return "-";
  auto& [surname, first, before, after] = job_.buffers_->name_parts;
  PlainPayslipMasterTextInto(e_, TPlainPayslipMasterKey::Y104a, surname);
  PlainPayslipMasterTextInto(e_, TPlainPayslipMasterKey::Y104b, first);
  PlainPayslipMasterTextInto(e_, TPlainPayslipMasterKey::Y104c, before);
  PlainPayslipMasterTextInto(e_, TPlainPayslipMasterKey::Y104d, after);
  std::string& name = job_.buffers_->name;
  name.clear();
  if (!before.empty()) name.append(before).append(" ");
  name.append(surname).append(" ").append(first);
  if (!after.empty()) name.append(", ").append(after);
  return name;
}

void PlainPayslipWriter::Write() {
  core::TRadkySloupceSes& rows = rows_;
  // A cell for each of the job's columns: a row made alone as the layout
  // asks for it comes in a table without them, where it would grow cell by
  // cell.
  core::TRadkySloupceSes::Row* row = rows.NewItem();
  if (row) row->Reserve(static_cast<std::size_t>(std::max(job_.ColumnCount(), 0)), job_.buffers_->row_bytes);
  rows.AddCell("0");
  rows.AddCell("-1");
  rows.AddCell("-1");
  if (!shared_.number) {
    shared_.number.emplace();
    PlainPayslipMasterTextInto(e_, TPlainPayslipMasterKey::Y1a, *shared_.number);
  }
  const std::string& number = *shared_.number;
  const std::string department = View<"_VUtvar">().text;
  if (run_.variant == 51) {
    rows.AddCell(department);  // "L_Utvar", the same department text
    rows.AddCell(NameWithTitles());
    rows.AddCell(number);
  }
  rows.AddCell(department);
  rows.AddCell(ViewText<"_MistoVyplaty">());
  rows.AddCell(number);
  rows.AddCell(ViewText<"_OsCisId">());
  rows.AddCell(department + " / " + number);
  rows.AddCell(ViewText<"_UliceCislo">());
  rows.AddCell(ViewText<"_PscObec">());
  rows.AddCell(NameWithTitles());
  AddItems<"_VOsOhT", "_VOsOhH", "_PremiePatrol", "_ZaklMzdaHodTarif">();
  {
    std::string& wage = job_.buffers_->item_text;
    PlainPayslipMasterTextInto(e_, TPlainPayslipMasterKey::Y12a, wage);
    rows.AddCell(wage);
  }
  {
    const auto insurer = static_cast<std::uint16_t>(PlainPayslipMasterInteger(e_, TPlainPayslipMasterKey::Y65c));
    auto* r = view_.EOLOdvodZdrPoj ? view_.EOLOdvodZdrPoj->FindByInsurerCode(insurer) : nullptr;
    rows.AddCell(r ? r->InsurerShortName() : std::string());
  }
  AddItems<"_PracPomer", "_PrumNahrVyjT", "_PrumNahrVyjH", "_SkutUvazek", "CisloUctu">();

  HolidayBlock();
  HoursSection();
  if (view_.HasWages(e_, &figures_)) {
    section_ = 3;
    WagesSection();
    EndSection();
    TaxSection();
    EndSection();
    if (view_.HasEmployerContributions(e_, &figures_)) ContributionsSection();
    EndSection();
  } else {
    section_ += 3;
  }
  if (view_.HasUntaxedItems(e_, &figures_)) UntaxedSection();
  EndSection();
  if (view_.HasDeductions(e_, &figures_)) DeductionsSection();
  EndSection();
  NetPaySection();
  EndSection();
  LeviesSection();
  EndSection();
  used_rows_ = row_;

  // The rest of the grid.
  EmitUpTo(run_.rows_per_payslip * run_.pairs_per_row);
  ClosingTexts();

  rows.SetCell(0, std::to_string(used_rows_));
  rows.SetCell(1, std::to_string(net_pay_row_));
  if (payout_row_ >= 0) rows.SetCell(2, std::to_string(payout_row_ == net_pay_row_ ? payout_row_ + 2000 : payout_row_));
  if (row) job_.buffers_->row_bytes = std::max(job_.buffers_->row_bytes, row->TextSize());
  rows.CommitItem();
}

// ---- the job ---------------------------------------------------------------------

namespace {
// The collections' numbers, from 1: a number is never given twice.
std::uint64_t NextCollection() {
  static std::atomic<std::uint64_t> last{0};
  return ++last;
}
}  // namespace

VLTKovraSes::VLTKovraSes(printtemplates::TLayoutBuilder builder, VLTTableIndexFilter& view)
    : TExtKovraSes(std::move(builder), &view, false),
      view_(view),
      collection_(NextCollection()),
      buffers_(std::make_unique<TWriterBuffers>()) {
  // The columns are the job's own; a caller's view may come with others.
  view.ResetAliases();
}

VLTKovraSes::~VLTKovraSes() = default;

std::uint8_t VLTKovraSes::ParameterByte(std::string_view key) {
  // The text is compared too: a text made for one ask may lie where
  // another key's lay before.
  for (const TParameterByte& p : parameter_bytes_)
    if (p.seen == key.data() && p.name == key) return p.byte;
  for (TParameterByte& p : parameter_bytes_)
    if (p.name == key) {
      p.seen = key.data();
      return p.byte;
    }
  std::string name(key);
  const std::uint8_t byte = ::pel::reports::ParameterByte(name);
  parameter_bytes_.push_back({std::move(name), key.data(), byte});
  return byte;
}

const std::string& VLTKovraSes::CompanyId() {
  if (!company_id_) company_id_ = ::pel::reports::CompanyId();
  return *company_id_;
}

const TPlainPayslipListedCompany& VLTKovraSes::ListedCompany() {
  if (!listed_company_) listed_company_ = ListedCompanyOf(PlainPayslipCompanyLists(), CompanyId());
  return *listed_company_;
}

void VLTKovraSes::ForgetParameters() {
  collection_ = NextCollection();
  parameter_bytes_.clear();
  company_id_.reset();
  listed_company_.reset();
}

void VLTKovraSes::CollectRows(int list) {
  // The rows live in the row table again, not made as laid out.
  MakeRowsAsLaidOut(0, nullptr);
  (void)Collect(list);
}

void VLTKovraSes::CollectRowsInTheLayout(int list) {
  ForgetParameters();
  record_list_ = list;
  overflow_.clear();
  collected_ = 0;
  if (!RowTable() || (!view_.EOLKmen && !view_.RowsInBlocks())) return;
  const int count = view_.RowCount(list);
  BeginSubProgress("Výplatní lístky", 0, count);
  MakeRowsAsLaidOut(count, [this](int record, core::TRadkySloupceSes& table) {
    // A payslip laid out again was named the first time.
    const bool first = record >= collected_;
    if (first) collected_ = record + 1;
    // An employee missing from his row or a stop ends the run without
    // output, as they end the collection.
    return CollectEmployee(record, record_list_, table, first) && !Aborted;
  });
}

void VLTKovraSes::EndCollection() {
  PlainPayslipSettings().holiday_adjustment = 0;
  EndSubProgress();
  if (overflow_.empty()) return;
  const TPlainPayslipSettings& run = PlainPayslipSettings();
  const std::string period = core::IntToStrPadLeft("0", run.month, 2) + "/" + std::to_string(run.year);
  const bool three = run.variant == 4;
  core::TExtInfotext protocol;
  protocol.AddLine("====", core::kLinePlain);
  protocol.AddLine(three ? "Protokol: Výplatní lístky 3 na stránku - nestačí počet řádků pro položky zaměstnance, "
                           "pusťte pro ně 2 nebo 1 lístek na stránku"
                         : "Protokol: Výplatní lístky - nestačí počet řádků pro položky zaměstnance, kontaktujte "
                           "prosím naši firmu",
                   core::kLineHeading);
  protocol.AddLine("====", core::kLinePlain);
  for (const std::string& line : overflow_) protocol.AddLine(line, core::kLineError);
  core::TProtocolWindowSettings settings;
  settings.caption = std::string(three ? "Protokol: Výplatní lístky 3 na stránku" : "Protokol: Výplatní lístky") +
                     " - nedostačující počet řádků pro všechny položky zaměstnance " + period;
  settings.show_error_filter = true;
  (void)core::ProtocolViewer().ShowProtocol(protocol, settings);
}

void VLTKovraSes::AdjustHoliday(master::Type_Kmen_obj& e, TPlainPayslipSettings& run) {
  run.holiday_adjustment = 0;
  if (this->ParameterByte<"P124">() != 33 || params::CompanyParamsOrNull() == nullptr) return;
  const core::TYPDATUM entry = e.ItemDate("Y3abc", true);
  const core::TYPDATUM leaving = e.ItemDate("Y3g", true);
  const bool whole_year =
      (entry.ROK != 0 && entry.ROK < run.year) || (entry.ROK == run.year && entry.MES == 1 && entry.DEN == 1);
  const bool stays = leaving.ROK == 0 || leaving.ROK > run.year ||
                     (leaving.ROK == run.year && leaving.MES == 12 && leaving.DEN == 31);
  if (whole_year && stays) {
    const double expected = std::floor(e.ItemValueByCode(244, 0) * (e.ItemValueByCode(1647, 0) / 100 / 5) + 0.499);
    const double entitlement = e.ItemValueByCode(1627, 0) / 100;
    if (entitlement > expected) run.holiday_adjustment = entitlement - expected;
  }
}

bool VLTKovraSes::CollectEmployee(int row, int list, core::TRadkySloupceSes& table, bool name_overflow) {
  master::Type_Kmen_obj* e = view_.RowEmployee(row, list);
  // A block that no longer holds the chosen employees ends the run
  // without output (its message told why).
  if (!view_.BlocksIntact()) {
    Aborted = true;
    return false;
  }
  if (e == nullptr) return false;
  // The settings are the program's module state, looked up once for the
  // payslip.
  TPlainPayslipSettings& run = PlainPayslipSettings();
  AdjustHoliday(*e, run);
  // The name as the record's item "Jmeno" gives it, made only for a bar
  // the host draws.
  if (SubProgressShown()) SubProgressStep(core::TrimSpaces(e->FullName(false)), row);
  else SubProgressStep(row);
  // "Zrušit": the bar closes; the rows are still collected, but nothing
  // is output.
  if (!Aborted && core::ShowObject().IsStopRequested()) {
    Aborted = true;
    EndSubProgress();
  }
  PlainPayslipWriter(*this, *e, table, run, name_overflow).Write();
  run.holiday_adjustment = 0;
  return true;
}

bool VLTKovraSes::Collect(int list) {
  if (!RowTable() || (!view_.EOLKmen && !view_.RowsInBlocks())) return false;
  ForgetParameters();
  overflow_.clear();
  const int count = view_.RowCount(list);
  BeginSubProgress("Výplatní lístky", 0, count);
  for (int r = 0; r < count; ++r) {
    (void)CollectEmployee(r, list, *RowTable(), true);
    if (!view_.BlocksIntact()) break;
  }
  EndCollection();
  return true;
}

// ---- columns, settings and the run -------------------------------------------------

void DeclarePlainPayslipColumns(printtemplates::TExtKovraSes& job) {
  const TPlainPayslipSettings& run = PlainPayslipSettings();
  job.AddColumn("R_Pts", 0);
  job.AddColumn("CMzdaR", 1);
  job.AddColumn("CDoplatekR", 1);
  if (run.variant == 51) {
    job.AddColumn("L_Utvar", 0);
    job.AddColumn("L_Jmeno", 1);
    job.AddColumn("L_OsCis", 0);
  }
  for (const auto& [name, kind] : std::vector<std::pair<const char*, int>>{{"_VUtvar", 0},
                                                                           {"_MistoVyplaty", 0},
                                                                           {"Y1a", 0},
                                                                           {"_OsCisId", 1},
                                                                           {"_UtvarLomenoOsCis", 1},
                                                                           {"_UliceCislo", 1},
                                                                           {"_PscObec", 1},
                                                                           {"JmenoTituly", 1},
                                                                           {"_VOsOhT", 1},
                                                                           {"_VOsOhH", 0},
                                                                           {"_PremiePatrol", 0},
                                                                           {"_ZaklMzdaHodTarif", 0},
                                                                           {"Y12a", 0},
                                                                           {"_ZkratkaZdr", 1},
                                                                           {"_PracPomer", 1},
                                                                           {"_PrumNahrVyjT", 1},
                                                                           {"_PrumNahrVyjH", 0},
                                                                           {"_SkutUvazek", 0},
                                                                           {"CisloUctu", 1}})
    job.AddColumn(name, kind);
  int holiday = 0;
  for (int r = 1; r <= run.rows_per_payslip; ++r) {
    job.AddColumn("_Nadpis" + std::to_string(r), 1);
    for (int p = 1; p <= run.pairs_per_row; ++p) {
      const std::string rp = std::to_string(r) + std::to_string(p);
      job.AddColumn("_Text" + rp, 1);
      if (holiday < run.holiday_pairs) {
        job.AddColumn("_HodnDov" + std::to_string(holiday), 1);
        job.AddColumn("_DovDnyHodLom" + std::to_string(holiday), 1);
        ++holiday;
      }
      job.AddColumn("_Hodnota" + rp, run.long_format ? 3 : 1);
    }
  }
  if (run.long_format) {
    for (int i = 1; i <= 49; ++i) {
      job.AddColumn("_KoncText" + std::to_string(i), 1);
      job.AddColumn("_KoncKText" + std::to_string(i), 1);
    }
  } else {
    for (int i = 1; i <= 4; ++i) job.AddColumn("_KoncText" + std::to_string(i), 1);
    job.AddColumn("_KomentKrizek", 1);
  }
}

void DecidePlainPayslipSettings(int given_variant) {
  TPlainPayslipSettings& s = PlainPayslipSettings();
  params::TParam* p = params::CompanyParamsOrNull();
  const std::uint8_t p124 = ParameterByte("P124");
  const std::string company = CompanyId();
  s.variant = std::abs(given_variant);
  // Stored payslips go one a page whatever the variant: the data set holds
  // one page per employee, and a shared page would mail one employee's pay
  // to the others on it.
  s.one_per_page = s.variant == 1 || s.variant == 11 || s.variant == 12 || s.variant == 61 ||
                   (p124 == 90 && given_variant == -4) || given_variant < 0;
  s.continuous_paper = s.variant == 31 || s.variant == 32;
  s.sealed_laser = s.variant == 51;
  s.month = p ? p->GetMonth() : 1;
  s.year = p ? p->GetYear() : 2026;
  s.client_variant = s.variant == 4 && IsListedCompany(PlainPayslipCompanyLists().three_per_page_pair, company);
  const TPlainPayslipGrid g = PlainPayslipGridOf(s.variant, p124, ParameterByte("P120") != 0,
                                                 IsListedCompany(PlainPayslipCompanyLists().c1, company), s.client_variant);
  s.rows_per_payslip = g.rows;
  s.pairs_per_row = g.pairs;
  s.long_format = g.long_format;
  s.holiday_pairs = g.holiday_pairs;
  const bool wishes_variant = s.variant != 4 && s.variant != 51;
  s.birthday_wishes = ParameterByte("PX101") == 7 && wishes_variant;
  s.anniversary_text = IsListedCompany(PlainPayslipCompanyLists().anniversary, company) && wishes_variant;
  s.holiday_adjustment = 0;
}

namespace {

TPlainPayslipEmployeeChooser& ChooserSlot() {
  struct TState : TPlainPayslipEmployeeChooser {};
  return base::CurrentAppContext().LayerState<TState>();
}

void EnsureLists(VLTTableIndexFilter& view) {
  if (ParameterByte("P325") != 0 && !view.EOLNazUt) {
    view.EOLNazUt = std::make_unique<payrolldata::TExtObjectListNazUt>();
    (void)view.EOLNazUt->Load({});
  }
}

}  // namespace

TPlainPayslipEmployeeChooser SetPlainPayslipEmployeeChooser(TPlainPayslipEmployeeChooser chooser) {
  std::swap(chooser, ChooserSlot());
  return chooser;
}

bool PreparePlainPayslipJob(VLTKovraSes& job, bool in_the_layout) {
  VLTTableIndexFilter& view = static_cast<VLTTableIndexFilter&>(*job.GetFilter());
  TPlainPayslipSettings& s = PlainPayslipSettings();
  // Old holiday is shown when any listed employee still has days of 2020.
  s.old_holiday_shown = !s.client_variant && view.RowsInBlocks() && view.Holiday2020InBlocks;
  if (!s.client_variant && !view.RowsInBlocks() && view.EOLKmen) {
    const int count = view.RowCount(view.AktIndexOL);
    for (int r = 0; r < count && !s.old_holiday_shown; ++r) {
      double value = 0;
      std::string text;
      if (auto* e = view.EOLKmen->RecordAt(r, view.AktIndexOL))
        s.old_holiday_shown = view.Item(*e, "_DovZustat2020dny", value, text) && value > 0;
    }
  }
  view.EnsureWageItems(0);
  view.EnsureDeductionAccountLists(1);
  view.EnsureLevyLists(1);
  job.BeginProgress("Výplatní listky", 200);
  DeclarePlainPayslipColumns(job);
  job.ProgressInitialized();
  job.BuildRowTable();
  job.Aborted = false;
  // A run that stores the payslips lays them out once and collects them
  // there, so that the month's rows are never held whole. A preview keeps
  // its rows: it must show the protocol and the stop before its window
  // opens, and a first pass for them would cost half the run again.
  if (in_the_layout) job.CollectRowsInTheLayout(view.AktIndexOL);
  else job.CollectRows(view.AktIndexOL);
  if (job.Aborted) return false;
  job.AllowSaveToEmployeeDocuments(s.one_per_page || s.sealed_laser);
  job.BuildLayout();
  params::TParam* p = params::CompanyParamsOrNull();
  const std::string company = p ? core::TrimSpaces(p->GetCompanyName()) : std::string();
  const std::string period = "Období: " + core::IntToStrPadLeft("0", s.month, 2) + "/" + std::to_string(s.year);
  job.SetParameter(0, company);
  job.SetParameter(1, period);
  job.SetParameter(2, company);
  job.SetParameter(3, period);
  job.PublishColumnNames();
  return true;
}

namespace {

// The run of both entries: over a caller's view, over the listed employees
// read in blocks (false when they cannot be read so, nothing run then), or
// over the company.
bool RunPlain(std::int32_t employee_id, tableview::TExtTableIndexFilter* caller_view, int variant,
              const TListedEmployees* listed) {
  RunState& s = State();
  s.settings.single_employee = employee_id;
  s.params.Ensure();
  s.settings.rows_per_payslip = 30;
  params::TParam& p = params::CompanyParams();
  const int month = p.GetMonth();

  if (caller_view != nullptr) {
    auto* view = dynamic_cast<VLTTableIndexFilter*>(caller_view);
    if (view == nullptr) throw std::invalid_argument("Výplatní lístky: předaná data nejsou data výplatních lístků.");
    if (!view->EOLKmen) throw std::invalid_argument("Výplatní lístky: předaná data nemají seznam zaměstnanců.");
    s.view = view;
    EnsureLists(*view);
    s.caller_list = view->AktIndexOL;
    view->LoadWageSheets(1, month, 1, s.caller_list, false, {});
    const int narrowed = view->EOLKmen->CreateFilteredIndexListOf(
        [](core::TObject* item, int) { return PayslipEmployeeTest(static_cast<master::Type_Kmen_obj*>(item)); },
        s.caller_list);
    s.narrowed = true;
    view->AktIndexOL = narrowed;
    if (!view->EOLPers) {
      // Whatever the load left behind is the run's, also after a failure.
      s.loaded_personal = true;
      (void)view->LoadPersonalData(false, false, narrowed);
    }
  } else {
    s.own_view = std::make_unique<VLTTableIndexFilter>();
    s.view = s.own_view.get();
    EnsureLists(*s.view);
    // The run goes through the company a block at a time, holding no more
    // than one: the selection list, where one is installed, is offered the
    // employees who pass by the items it shows alone, and payslips sorted
    // across the whole company (several a sheet with the option table's
    // sort) keep of each employee only the sort's fields and read the
    // blocks in the sort's order.
    DecidePlainPayslipSettings(variant);
    const bool sorted = !s.settings.one_per_page && !s.settings.sealed_laser && p.GetOptionTableFlag(1);
    const TEmployeeChoice choice{"SVC14T", 0, 4, "Y1a"};
    // A caller's rows are the choice already made.
    const bool choosing = static_cast<bool>(ChooserSlot()) && employee_id == -1 && listed == nullptr;
    const std::vector<std::string> keys = choosing ? EmployeeChoiceKeys(choice) : std::vector<std::string>{};
    std::vector<TPayslipBlockRow> rows;
    bool blocks = false;
    if (!choosing || !keys.empty()) {
      TPayslipSortKeys sort_keys;
      ScopedRowFilterEmployee only(employee_id);
      auto offer = choosing ? std::make_unique<tableview::TEmployeeChoiceRows>(keys) : nullptr;
      bool holiday_2020 = false;
      // Of an employee who passes only his days of 2020 (_DovZustat2020dny)
      // and the sort's fields are looked at, which the pass reads without
      // converting him.
      TPassingLook look;
      look.sort_name = sorted;
      look.seen = [&](const TPassingEmployee& e) {
        if (e.Holiday2020Left()) holiday_2020 = true;
        if (sorted) sort_keys.Keep(e);
      };
      blocks = FindPassingEmployees(*s.view, month, rows, look, offer.get(), listed);
      if (!blocks && listed != nullptr) {
        FreePlainPayslips();
        return false;
      }
      s.view->Holiday2020InBlocks = holiday_2020;
      if (blocks && offer && rows.size() != 1) {
        int list = -1;
        if (!KeepChosenRows(*s.view, rows, std::move(offer), [&] { return ChooserSlot()(*s.view, list); }))
          return true;  // closed without a choice
      }
      if (blocks && sorted) sort_keys.Sort(rows);
    }
    if (blocks) {
      s.view->PersonalDataInBlocks = true;
      s.view->ReadRowsInBlocks(std::move(rows), PayslipBlockSize(), month, listed != nullptr);
    } else {
      int passed = -1;
      {
        ScopedRowFilterEmployee only(employee_id);
        s.view->NaplnData_Kmen_MzlPol({}, {}, 1, month, 1, false, false, false, false);
        passed = s.view->EOLKmen->CreateFilteredIndexList(
            [](core::TObject* item, int) { return PayslipEmployeeTest(static_cast<master::Type_Kmen_obj*>(item)); });
      }
      s.view->AktIndexOL = passed;
      if (s.view->RowCount(passed) != 1 && ChooserSlot()) {
        int list = -1;
        if (!ChooserSlot()(*s.view, list)) return true;  // closed without a choice
        s.view->AktIndexOL = list;
      }
      if (!s.view->EOLPers) (void)s.view->LoadPersonalData(false, false, s.view->AktIndexOL);
    }
  }
  s.view->EnsureBankOrderLists(0);
  s.job = std::make_unique<VLTKovraSes>(LayoutSlot(), *s.view);
  DecidePlainPayslipSettings(variant);
  TPlainPayslipSettings& run = s.settings;
  if (!run.one_per_page && !run.sealed_laser && p.GetOptionTableFlag(1) && s.view->EOLKmen)
    s.view->EOLKmen->SortByIndex(12, s.view->AktIndexOL, false);
  s.view->Message.clear();
  if (run.variant == 12 || run.variant == 22 || run.variant == 32 || (run.variant == 1 && p.GetParamP124() == 86)) {
    bool ok = false;
    std::string text = core::InputTextDialog("Zadejte vzkaz pro zaměstnance: ", "Text:", 115, ok);
    if (ok) s.view->Message = core::TrimSpaces(text);
  }
  if (!PreparePlainPayslipJob(*s.job, variant < 1)) return true;
  if (variant >= 1) {
    (void)s.job->Execute(false);
    return true;
  }
  (void)StorePayslips(*s.job, s.member_set, 0);
  s.job->EndCollection();
  return true;
}

}  // namespace

void RunPlainPayslips(std::int32_t employee_id, tableview::TExtTableIndexFilter* caller_view, int variant) {
  (void)RunPlain(employee_id, caller_view, variant, nullptr);
}

bool RunPlainPayslipsOf(const std::vector<std::int32_t>& employee_ids, int variant) {
  const TListedEmployees listed(employee_ids);
  return RunPlain(-1, nullptr, variant, &listed);
}

void RunPlainPayslipsByAction(std::int32_t value) {
  const base::TParamSpust_obj* sp = base::StartParamsOrNull();
  const std::int32_t second = sp ? sp->GetActionParameter() : 1;
  RunPlainPayslips(value, nullptr, second == 0 ? 1 : second);
}

void FreePlainPayslips() {
  RunState& s = State();
  s.settings.single_employee = -1;
  s.settings.holiday_adjustment = 0;
  SetRowFilterEmployee(kNoRowFilterEmployee);
  s.job.reset();
  if (s.own_view) {
    s.own_view.reset();
  } else if (s.narrowed && s.view) {
    // The caller's view loses only what this run added to it.
    if (s.loaded_personal) s.view->EOLPers.reset();
    if (s.view->EOLKmen) s.view->EOLKmen->FreeLastIndexList();
    s.view->AktIndexOL = s.caller_list;
    s.view->ReleaseWageSheets(s.caller_list);
  }
  s.view = nullptr;
  s.narrowed = false;
  s.loaded_personal = false;
  s.caller_list = -1;
  s.params.Free();
}

VLTKovraSes* PlainPayslipJob() { return State().job.get(); }
VLTTableIndexFilter* PlainPayslipView() { return State().view; }
std::unique_ptr<printtemplates::IReportMemberSet>& PlainPayslipMemberSet() { return State().member_set; }

}  // namespace pel::reports
