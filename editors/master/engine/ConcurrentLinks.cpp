/*
 * Links a person's main and concurrent employments and moves data between their records when
 * another employment becomes the main one. One group of functions writes straight into the two
 * records: personal data, the list of concurrent employments, and the deductions. Another computes
 * without touching a record: the defaults for registering an employment, the target status, and
 * the tests of whether an employment has ended. The last fills the choice of main employments from
 * the employee list. The moves copy first and clear the former record afterwards, so their inner
 * order matters.
 */
#include "editors/master/engine/ConcurrentLinks.h"

#include <algorithm>

#include "core/inform/F_Inform.h"
#include "editors/master/engine/DerivedValues.h"
#include "editors/master/engine/EditorBindings.h"
#include "editors/master/engine/EditorChecks.h"
#include "records/dfd/DFDFiles.h"
#include "records/dfd/Udaj_spec.h"
#include "core/text/S_NUM.h"
#include "core/text/S_STR.h"
#include "master/kmen/KmenItems.h"
#include "master/kmen/KmenLayout.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"

namespace pel::editors::master {

namespace kmen = pel::master::kmen;

namespace {

// Numbers the months without a gap at the turn of the year, so neighbours differ by one: 12/2025
// gives 24311 and 1/2026 gives 24312.
int MonthIndex(int month, int year) { return year * 12 + month - 1; }

std::string BirthNumberOf(const pel::master::Type_Kmen_obj& r) {
  return core::TrimSpaces(r.m().text(kmen::RODNECIS1)) + core::TrimSpaces(r.m().text(kmen::RODNECIS2));
}

// The number and the dots must stay in front: FillMainEmploymentCandidates reads the number back
// from such a text by cutting it at the first dot.
std::string CandidateText(const pel::master::Type_Kmen_obj& record, std::int32_t number, const char* marker) {
  auto& r = const_cast<pel::master::Type_Kmen_obj&>(record);
  return std::to_string(number) + "..." + r.ItemTextByCode(2999, 0) + " " + r.ItemTextByCode(6, 0) +
         (record.WorkStatus() >= 20 ? marker : "");
}

// How a control's item moves to the new main employment.
enum class TMove : std::uint8_t {
  Load,        // the new main takes the value, the former keeps it
  LoadUnlessEnded,  // the same, but not from an ended main employment
  Move,        // the new main takes the value, the former's becomes 0
};
struct TMovedControl {
  std::string control;
  TMove how;
};

std::vector<TMovedControl> MovedControls() {
  std::vector<TMovedControl> c{
      {"de_KonecStudia", TMove::Load},          {"cb_StupenInvalISP", TMove::Load},
      {"cb_ZdrOmez", TMove::LoadUnlessEnded},   {"ne_DohodyOdprHod", TMove::Load},
      {"ne_DohodyOdprHodZem", TMove::Load},     {"ne_ZdanPrijem", TMove::Load},
      {"ne_DanZaklad", TMove::Load},            {"ne_DanZaloha", TMove::Load},
      {"ne_DanSlevaDeti", TMove::Load},         {"ne_DanBonus", TMove::Load},
      {"ne_DanSlevaPopl", TMove::Load},         {"ne_Benefity", TMove::Load},
      {"ne_BenefityZdrav", TMove::Load},        {"ne_NedanPrispPPrip", TMove::Load},
      {"ne_NedanPrispDPSpor", TMove::Load},     {"ne_NedanPrispPPoj", TMove::Load},
      {"ne_NedanPrispZivPoj", TMove::Load},     {"ne_NedanPrispDIP", TMove::Load},
      {"ne_PrispZivPoj", TMove::Load},          {"ne_PrijemSrazDan", TMove::Load},
      {"ne_NedanPrispPDP", TMove::Load},        {"ne_NedanPrispPDPMes", TMove::Load},
      {"ne_NedanPrispZivPojMes", TMove::Load},  {"ne_NedanPrispPPripMes", TMove::Load},
      {"ne_NedanPrispDPSporMes", TMove::Load},  {"ne_NedanPrispDIPMes", TMove::Load},
      {"ne_NedanPrispPPojMes", TMove::Load},    {"ne_ZaklZvlDane", TMove::Load},
      {"ne_DanSrazkou", TMove::Load},           {"cb_ZalohaNaUcet", TMove::Move},
      {"ne_VZSocPoj", TMove::Load},
  };
  // The month stands after the last underscore, where ItemOfControl splits the name to find the
  // month's item.
  for (const char* prefix : {"cb_SlevaMes_", "cb_Invalidita_"})
    for (int month = 1; month <= 12; ++month) c.push_back({prefix + std::to_string(month), TMove::Load});
  return c;
}

// The item of definition file 1 a control is bound to: the one its
// caption's key names, as the window binds it. A month's control whose
// caption names the key of its twelve months ("23y", "25") takes the item
// of its binding when the file keeps that item under the key with the
// month ("23y4", "25-4"). Nothing else is taken: the numbers of the
// binding table are not the file's codes, and an item found by its number
// alone could lie on another field altogether.
bool ItemOfControl(const std::string& control, records::Type_Udaj_spec_obj& spec) {
  // On true the found item stays loaded in spec, and the caller goes on to use it for the address
  // and size; on false the content of spec must not be used.
  const TEditorBinding* b = FindEditorBinding(control);
  if (b == nullptr) return false;
  const std::string key = EditorItemKey(*b);
  if (key.empty()) return false;
  // The key of the loaded definition is compared as well, so a load that ends on another key does
  // not count as a match.
  if (spec.LoadByKey(1, key) && records::DefKey(spec.Definition()) == key) return true;
  const std::size_t underscore = control.rfind('_');
  if (underscore == std::string::npos) return false;
  const std::string month = control.substr(underscore + 1);
  // The number of the binding is only a way to a candidate; the key decides. For cb_SlevaMes_4
  // bound under key 23y the item passes if its key is 23y4 or 23y-4.
  if (!spec.LoadByCode(1, b->item)) return false;
  const std::string found = records::DefKey(spec.Definition());
  return found == key + month || found == key + "-" + month;
}

}  // namespace

// Names the controls whose value TakeOverPersonData would pass over for want of an item. Both use
// the same list and the same lookup, so a control added to MovedControls is covered here too.
std::vector<std::string> TakeOverControlsLeft() {
  std::vector<std::string> names;
  records::Type_Udaj_spec_obj spec;
  for (const TMovedControl& c : MovedControls())
    if (!ItemOfControl(c.control, spec)) names.push_back(c.control);
  return names;
}

// Changes both records. With ended set, the former main also gives up its children's rows and the
// new one learns what kind of employment went before; the supplements of the person leave the
// former main in either case.
void TakeOverPersonData(pel::master::Type_Kmen_obj& former_main, pel::master::Type_Kmen_obj& new_main, bool ended) {
  namespace sleva = pel::master::sleva_row;
  namespace pp = pel::master::pp_row;
  using pel::master::Member;
  auto from = former_main.m();
  auto to = new_main.m();
  // Copies raw bytes at the same offset and width, which relies on both records having one layout.
  const auto copy = [&](const pel::master::Field& f) {
    const auto src = from.bytes().subspan(f.offset, f.width);
    std::copy(src.begin(), src.end(), to.bytes().begin() + static_cast<std::ptrdiff_t>(f.offset));
  };
  if (ended) {
    to.set_u8(kmen::PREDCHCIN, from.u8(kmen::PRACPOMER));
    to.set_u8(kmen::PREDCHSPECCIN, from.u8(kmen::SPECPRACPOM));
    const core::TYPDATUM end = from.date(kmen::SKUTVYSTUP);
    const core::TYPDATUM start = to.date(kmen::NASTUP);
    // Turns a date into a number that sorts by time: 31 March 2025 gives 20250331.
    const auto day = [](core::TYPDATUM d) { return d.ROK * 10000 + d.MES * 100 + d.DEN; };
    // The earlier employment's dates are carried over only between employments of the same kind,
    // and only if it ended before the new one started; an end on the day of the start does not
    // count.
    if (from.u8(kmen::PRACPOMER) == to.u8(kmen::PRACPOMER) && day(end) < day(start)) {
      to.set_date(kmen::PREDNAST, from.date(kmen::NASTUP));
      to.set_date(kmen::SKUTPREDVYST, end);
    }
  }
  // The year's health-insurance base goes along with the social one the
  // editor shows: no control holds it, so it is copied as it stands.
  to.set_i32(kmen::VZZDRPOJ, from.i32(kmen::VZZDRPOJ));
  // So do the months of the year accounted for the advance tax and for the
  // withholding tax: with the year's tax figures and the months' rebates
  // they tell the annual settlement how each month was taxed.
  copy(kmen::ZUCTOVANO);
  copy(kmen::ZUCTSRAZDAN);
  records::Type_Udaj_spec_obj spec;
  for (const TMovedControl& c : MovedControls()) {
    // A former main that has ended keeps this value to itself, and the new main's own stays as it
    // was.
    if (c.how == TMove::LoadUnlessEnded && ended) continue;
    if (!ItemOfControl(c.control, spec)) continue;
    std::uint8_t* source = nullptr;
    std::uint8_t* target = nullptr;
    try {
      source = former_main.ItemAddress(spec);
      target = new_main.ItemAddress(spec);
    } catch (const core::RangeError&) {
      continue;  // an item of a companion record one of them lacks
    }
    // Without an address on both sides nothing is copied or cleared, so a value to be moved is not
    // lost.
    if (source == nullptr || target == nullptr) continue;
    const auto size = static_cast<std::size_t>(spec.Size());
    std::copy_n(source, size, target);
    // Clearing comes after the copy, since the source bytes are the only ones holding the value.
    if (c.how == TMove::Move) std::fill_n(source, size, std::uint8_t{0});
  }
  // The children's rows; an ended main employment keeps none of them.
  for (int row = 1; row <= 12; ++row) {
    for (const pel::master::Field* f : std::initializer_list<const pel::master::Field*>{
             &sleva::RODCIS1, &sleva::RODCIS2, &sleva::KRESTNI, &sleva::PRIJMENI, &sleva::ODROK, &sleva::ODMES,
             &sleva::DOROK, &sleva::DOMES, &sleva::XZTPP, &sleva::MESVYSEDANZVYH, &sleva::ZTPP, &sleva::DATUMNAR})
      copy(Member(kmen::SLEVANADETI, row, *f));
    // While the former main goes on, its rows stay and the new main holds a copy. The clearing
    // below must follow the copy above.
    if (!ended) continue;
    for (const pel::master::Field* f :
         std::initializer_list<const pel::master::Field*>{&sleva::RODCIS1, &sleva::RODCIS2, &sleva::KRESTNI,
                                                          &sleva::PRIJMENI})
      from.set_text(Member(kmen::SLEVANADETI, row, *f), "");
    from.set_u16(Member(kmen::SLEVANADETI, row, sleva::ODROK), 0);
    from.set_u8(Member(kmen::SLEVANADETI, row, sleva::ODMES), 0);
    from.set_u16(Member(kmen::SLEVANADETI, row, sleva::DOROK), 0);
    from.set_u8(Member(kmen::SLEVANADETI, row, sleva::DOMES), 0);
    const pel::master::Field order = Member(kmen::SLEVANADETI, row, sleva::MESVYSEDANZVYH);
    const pel::master::Field marks = Member(kmen::SLEVANADETI, row, sleva::ZTPP);
    // An empty row is not all zeros: the field of the months' order is filled with the letter X,
    // the marks beside it with binary zeros.
    std::fill_n(from.bytes().begin() + static_cast<std::ptrdiff_t>(order.offset), order.width, std::uint8_t{'X'});
    std::fill_n(from.bytes().begin() + static_cast<std::ptrdiff_t>(marks.offset), marks.width, std::uint8_t{0});
  }
  // The supplements that belong to the person (kinds 87-89) with their
  // marks: paid to the person (a bit of the row) and by a contract from
  // 2024 on.
  for (int row = 1; row <= 5; ++row) {
    const std::uint8_t kind = from.u8(Member(kmen::PP, row, pp::DRUH));
    // Other kinds belong to the employment and stay where they are. A row that passes keeps its
    // number, replacing what the new main had in that row.
    if (kind < 87 || kind > 89) continue;
    to.set_u8(Member(kmen::PP, row, pp::DRUH), kind);
    to.set_u8(Member(kmen::PP, row, pp::TYPSAZ), from.u8(Member(kmen::PP, row, pp::TYPSAZ)));
    to.set_i32(Member(kmen::PP, row, pp::SAZBA), from.i32(Member(kmen::PP, row, pp::SAZBA)));
    // Row 3 has the mask 4. Only that bit is taken from the former main; the bits of the other
    // rows keep the new main's values.
    const auto bit = static_cast<std::uint8_t>(1u << (row - 1));
    to.set_u8(kmen::PPBITDOMZVH,
              static_cast<std::uint8_t>((to.u8(kmen::PPBITDOMZVH) & ~bit) | (from.u8(kmen::PPBITDOMZVH) & bit)));
    to.set_u8(kmen::PP_SMLOD2024, from.u8(kmen::PP_SMLOD2024, row), row);
    // The row is emptied only after its kind, rate type and rate have been read above.
    from.set_u8(Member(kmen::PP, row, pp::DRUH), 0);
    from.set_u8(Member(kmen::PP, row, pp::TYPSAZ), 0);
    from.set_i32(Member(kmen::PP, row, pp::SAZBA), 0);
  }
  // The person's salary history goes with the new main employment: none of
  // the former main's supplements is carried into it any more.
  from.set_u8(pel::master::kmen_items::SupplementsToHistory, 0);
}

namespace {

// The defaults set so far, over the controls as they are.
class TDefaultsSoFar : public TCheckedControls {
 public:
  // Holds a reference to the controls, not a copy, so they must outlive this object.
  explicit TDefaultsSoFar(const TCheckedControls& shown) : shown_(shown) {}
  // A default hides the shown value whatever kind it was set as; the fraction of a default is cut
  // off here, while Real keeps it.
  int Number(std::string_view name) const override {
    const TDefaultValue* v = Find(name);
    return v != nullptr ? static_cast<int>(v->number) : shown_.Number(name);
  }
  double Real(std::string_view name) const override {
    const TDefaultValue* v = Find(name);
    return v != nullptr ? v->number : shown_.Real(name);
  }
  std::string Text(std::string_view name) const override {
    const TDefaultValue* v = Find(name);
    return v != nullptr ? v->text : shown_.Text(name);
  }
  core::TYPDATUM Date(std::string_view name) const override {
    const TDefaultValue* v = Find(name);
    return v != nullptr ? v->date : shown_.Date(name);
  }
  std::string Label(std::string_view name) const override { return shown_.Label(name); }
  // Dropping the earlier value first keeps one entry for a control, so the last default set wins
  // and the caller need not resolve duplicates.
  void Set(TDefaultValue v) {
    std::erase_if(values_, [&](const TDefaultValue& o) { return o.control == v.control; });
    values_.push_back(std::move(v));
  }
  void SetNumber(const char* name, double value) { Set({.control = name, .number = value}); }
  // Callable only on an expiring object, because it moves the values out and leaves the overlay
  // without them.
  std::vector<TDefaultValue> Values() && { return std::move(values_); }

 private:
  // Names are compared exactly, letter case included. The pointer holds only until the next Set,
  // which may move the entries.
  const TDefaultValue* Find(std::string_view name) const {
    for (const TDefaultValue& v : values_)
      if (v.control == name) return &v;
    return nullptr;
  }
  const TCheckedControls& shown_;
  std::vector<TDefaultValue> values_;
};

// Keeps the last two digits and pads with zero: 5 gives 05 and 62 gives 62.
std::string TwoDigits(int n) { return std::string(1, static_cast<char>('0' + n / 10 % 10)) + static_cast<char>('0' + n % 10); }

}  // namespace

// Moves the start forward to the first day the callback accepts. If weekends are free, Saturday 1
// August 2026 gives Monday 3 August; with an end on 3 August or earlier the start comes back
// unchanged. An empty callback moves nothing.
core::TYPDATUM EntryDateFromStart(core::TYPDATUM start, core::TYPDATUM end,
                                  const std::function<bool(core::TYPDATUM)>& working_day) {
  if (core::IsEmptyDate(start)) return start;
  core::TYPDATUM day = start;
  // A year has no run of free days longer than a few weeks.
  for (int i = 0; i < 366 && working_day && !working_day(day); ++i) day = core::AddDaysToDate(day, 1);
  const auto ordinal = [](core::TYPDATUM d) { return d.ROK * 10000 + d.MES * 100 + d.DEN; };
  if (!core::IsEmptyDate(end) && ordinal(day) >= ordinal(end)) return start;
  return day;
}

// Returns only the values to set and leaves the controls alone. Reads go through the overlay, so a
// later step sees the defaults of the earlier ones; reordering the steps can change the result.
std::vector<TDefaultValue> RegisterDefaults(const TCheckedControls& controls, const TRegisterSettings& s,
                                            bool main_ended) {
  TDefaultsSoFar c(controls);
  if (main_ended) c.SetNumber("cb_KatProDov", s.holiday_category);
  const int kind = c.Number("cb_DruhCinnosti");
  const int special = c.Number("cb_SpecCinnosti");
  const int rebate = c.Number("cb_UplatneniSlevy");
  const bool concurrent = c.Number("yn_Soubeh") != 0;
  // These three claims switch off both accident insurance and the health-insurance controls
  // further down.
  const bool no_rebate_claim = rebate == 4 || rebate == 5 || rebate == 6;
  // The birth number's first part follows the date of birth.
  const std::string first = core::TrimSpaces(c.Text("se_RodneCIS1"));
  const bool both_empty = first.empty() && core::TrimSpaces(c.Text("se_RodneCis2")).empty();
  const core::TYPDATUM born = c.Date("de_Narozen");
  if (!(kind == 2 && both_empty) && c.Number("cb_Cizinec") == 0 && !core::IsEmptyDate(born) && !first.empty() &&
      first != "-1") {
    // Born on 5 March 1990 gives 900305, or 905305 when cb_Pohlavi is 1. The second part of the
    // number is not touched.
    const int month = born.MES + (c.Number("cb_Pohlavi") == 1 ? 50 : 0);
    c.Set({.control = "se_RodneCIS1", .text = TwoDigits(born.ROK % 100) + TwoDigits(month) + TwoDigits(born.DEN)});
  }
  // Set before the daily hours are worked out, which may be derived from this very value.
  if (c.Real("ne_ZakonUvazek") == 0) c.SetNumber("ne_ZakonUvazek", s.legal_weekly_hours);
  const bool no_accident_insurance = (kind == 6 && special == 0) || (kind == 4 && special == 4) || no_rebate_claim;
  c.SetNumber("cb_UcastNaNP", no_accident_insurance ? 0 : 1);
  // For other kinds the shown health-insurance choice is kept, unless the claim block below zeroes
  // it.
  if (kind <= 5 || (kind >= 7 && kind <= 9)) {
    int health = c.Number("cb_SrazitZdravPoj");
    // A choice already made is kept at this point; only zero gets a default, 1 for a concurrent
    // employment and 2 for another. Students and pensioners may still replace it.
    if (health == 0) health = concurrent ? 1 : 2;
    const int student = c.Number("cb_Studujici");
    const int pensioner = c.Number("cb_Duchodce");
    if (student == 1 || student == 2 || (pensioner >= 1 && pensioner <= 4 && c.Number("cb_Cizinec") == 0)) health = 3;
    if (student == 2) {
      // A student of 26 or more pays as anyone else.
      const int limit = (s.processed_year - 26) * 12 + s.processed_month;
      if (born.MES == 0 || born.ROK * 12 + born.MES <= limit) health = 2;
    }
    c.SetNumber("cb_SrazitZdravPoj", health);
  }
  // Must come after the block above, whose health-insurance choice it overrides with zero.
  if (no_rebate_claim) {
    for (const char* name : {"cb_SrazitZdravPoj", "cb_Pojistovna", "cb_PojistovnaMes", "cb_PojistovnaRok"})
      c.SetNumber(name, 0);
  }
  const int pensioner = c.Number("cb_Duchodce");
  // Follows the pension on each run: any value other than 2 or 3 resets the rebate to 0, even one
  // already entered.
  c.SetNumber("cb_SlevaInval", pensioner == 2 || pensioner == 3 ? pensioner : 0);
  const core::TYPDATUM start = c.Date("de_Nastup");
  // An entry date already filled in is left alone. The default also needs a start date, a
  // processing category below 9 and no number in DFDNumEdiIdPredPP.
  if (!core::IsEmptyDate(start) && core::IsEmptyDate(c.Date("de_Vstup")) && c.Number("cb_KatZprac") < 9 &&
      c.Real("DFDNumEdiIdPredPP") == 0) {
    core::TYPDATUM entry = start;
    // Only starts in these two years are shifted to a working day; otherwise, and for variant 23,
    // the entry equals the start.
    if (s.variant != 23 && (start.ROK == 2026 || start.ROK == 2027))
      entry = EntryDateFromStart(start, c.Date("de_Vystup"), s.working_day);
    c.Set({.control = "de_Vstup", .date = entry});
  }
  // A reason already chosen is not replaced, and without an actual end none is set.
  if (!core::IsEmptyDate(c.Date("de_SkutVystup")) && c.Number("cb_DuvVystupu") == 0) c.SetNumber("cb_DuvVystupu", 13);
  if (kind == 1 || kind == 2) {
    c.SetNumber("ne_DenniUvaz", 0);
  } else if (!(c.Real("ne_DenniUvaz") != 0 && c.Number("cb_KatProDov") == 9)) {
    // Reached unless the holiday category is 9 and daily hours are already entered, in which case
    // those stay. Category 6 or a processing category above 2 takes the legal weekly hours, the
    // rest the agreed field ne_SkutUvazek.
    const bool legal = c.Number("cb_KatProDov") == 6 || c.Number("cb_KatZprac") > 2;
    c.SetNumber("ne_DenniUvaz", DailyHoursFromWeekly(c.Real(legal ? "ne_ZakonUvazek" : "ne_SkutUvazek")));
  }
  // A text beginning with two dashes counts as no district chosen, so a real choice survives and a
  // placeholder is replaced.
  const std::string district = core::TrimSpaces(c.Text("cb_Lau1"));
  if (district.empty() || district.starts_with("--"))
    c.Set({.control = "cb_Lau1", .text = s.district.empty() ? std::string("--") : s.district});

  // The entitlements are the company's, not a concurrent employment's nor
  // of the processing categories 3 and 4.
  const int category = c.Number("cb_KatZprac");
  const bool own_entitlement = !concurrent && category != 3 && category != 4;
  if (s.variant != 58 && own_entitlement) {
    // Kinds 0 to 2 set the entitlement in days, from 3 on in hours; the control of the other unit
    // gets no default.
    if (s.sick_days_kind < 3) c.SetNumber("ne_SickDaysNarok", s.sick_days);
    else c.SetNumber("ne_SickDaysNarokHod", s.sick_hours);
  }
  if (s.variant != 56 && own_entitlement) {
    c.SetNumber("ne_FreeDaysRocNar", s.free_days);
    // Variant 59 starts with one day whatever the yearly entitlement: with 5 free days the yearly
    // field gets 5 and this one 1.
    c.SetNumber("ne_FreeDaysNarok", s.variant == 59 ? 1 : s.free_days);
    c.SetNumber("ne_FreeDaysCerp", 0);
  }
  const TTariffItems tariff{.classification = s.classification,
                            .salary_system = c.Number("cb_MzdSoust"),
                            .scale = c.Number("cb_StupnicePT"),
                            .grade = c.Number("cb_TarStupen"),
                            .salary_class = c.Number("cb_TarTrida"),
                            .table_version = s.tariff_table_version};
  // Without a result from the tariff no default is added, and the wage shown in the editor stands.
  if (const auto wage = TariffWageBase(tariff)) c.SetNumber("ne_MzdZaklad", *wage);
  return std::move(c).Values();
}

// Status 10 needs a start in the very next month. With 12/2025 processed, a start in 1/2026 gives
// 10; one in 2/2026, in 12/2025 or an empty date gives 30.
std::uint8_t RegisterTargetStatus(core::TYPDATUM start, int processed_month, int processed_year) {
  if (core::IsEmptyDate(start)) return 30;
  return MonthIndex(start.MES, start.ROK) == MonthIndex(processed_month, processed_year) + 1 ? 10 : 30;
}

// Counts an end on any day of the processed month, or on the last day of the month before, so that
// the new employment can follow without a break. For 3/2025 both 10 March and 28 February count,
// 27 February does not.
bool MainEmploymentEnded(core::TYPDATUM actual_end, int processed_month, int processed_year) {
  if (core::IsEmptyDate(actual_end)) return false;
  const int end = MonthIndex(actual_end.MES, actual_end.ROK);
  const int processed = MonthIndex(processed_month, processed_year);
  if (end == processed) return true;
  return end == processed - 1 && actual_end.DEN == core::DaysInMonthOfYear(actual_end.ROK, actual_end.MES);
}

// Compares whole months: for 3/2025 an end on 28 February or earlier qualifies, one on 1 March
// does not.
bool PreviousEmploymentTakesSuccessor(core::TYPDATUM actual_end, int processed_month, int processed_year) {
  if (core::IsEmptyDate(actual_end)) return false;
  return MonthIndex(actual_end.MES, actual_end.ROK) < MonthIndex(processed_month, processed_year);
}

// Slots are numbered from 1, which leaves 0 free to mean that the list is full.
int FirstFreeConcurrentSlot(const pel::master::Type_Kmen_obj& main) {
  for (int k = 1; k <= kConcurrentSlots; ++k)
    if (main.m().i32(kmen::SOUBEHID, k) == 0) return k;
  return 0;
}

// Former main 100 listing 200 and 300 with 200 as the new main leaves 200 listing 300 and 100. The
// former main is always put last.
bool MoveConcurrentList(pel::master::Type_Kmen_obj& former_main, pel::master::Type_Kmen_obj& new_main) {
  // The new main employment was one of the former main's concurrent ones:
  // it is not listed as a concurrent employment of itself.
  int to = 1;
  for (int k = 1; k <= kConcurrentSlots; ++k) {
    const std::int32_t id = former_main.m().i32(kmen::SOUBEHID, k);
    // The list is taken as packed: the first zero ends it, and an id after a gap would stay in the
    // former main.
    if (id == 0) break;
    former_main.m().set_i32(kmen::SOUBEHID, 0, k);
    if (id == new_main.EmployeeId()) continue;
    // The target slot advances only on a write, so leaving out the new main's own id makes no gap.
    new_main.m().set_i32(kmen::SOUBEHID, id, to++);
  }
  // Happens when the other concurrent employments fill every slot and none is left for the former
  // main. Both records have been changed by then.
  if (to > kConcurrentSlots) return false;
  new_main.m().set_i32(kmen::SOUBEHID, former_main.EmployeeId(), to);
  return true;
}

// Copies the two blocks whole, then marks them unused in the former main by clearing the order
// number of each row and the start date of the bankruptcy; the other bytes of the former main
// remain.
void MoveDeductionsFromMain(pel::master::Type_Kmen_obj& former_main, pel::master::Type_Kmen_obj& new_main) {
  const auto from = former_main.m().bytes();
  const auto to = new_main.m().bytes();
  for (const pel::master::Field* block : {static_cast<const pel::master::Field*>(&kmen::SR),
                                          static_cast<const pel::master::Field*>(&kmen::BANKROT)}) {
    std::copy_n(from.begin() + static_cast<std::ptrdiff_t>(block->offset), block->width,
                to.begin() + static_cast<std::ptrdiff_t>(block->offset));
  }
  // Rows of this block are counted from 0 here, unlike the children's and supplements' rows, which
  // start at 1.
  for (int row = 0; row < static_cast<int>(kmen::SR.count); ++row)
    former_main.m().set_u8(pel::master::Member(kmen::SR, row, pel::master::sr_row::PORADI), 0);
  former_main.m().set_date(pel::master::Member(kmen::BANKROT, 0, pel::master::bankrot::ZACATEK), core::TYPDATUM{});
}

// An empty result means that this kind of list offers no choice at all, unlike a result holding
// just the item 0. Read-only mode silences the messages but builds the same items.
std::optional<TMainCandidates> FillMainEmploymentCandidates(pel::master::TExtObjectListKmen& list,
                                                            const pel::master::Type_Kmen_obj& edited, bool concurrent,
                                                            const std::string& current_text,
                                                            const std::string& birth_number, bool read_only) {
  if (list.SourceKind == 4) return std::nullopt;
  std::string lead = core::TrimSpaces(current_text);
  // A text such as 125...name is cut to 125; a text without a dot is taken whole.
  lead = core::TrimSpaces(lead.substr(0, lead.find('.')));
  int code = 0;
  const std::int32_t parsed = core::ValIntBlankZero(lead, code);
  // Unreadable, zero and negative numbers all become 0, which skips the search for a named main
  // employment.
  const std::int32_t number = code == 0 && parsed > 0 ? parsed : 0;
  TMainCandidates c;
  c.items.push_back("0");
  c.text = "0";
  if (!concurrent) return c;
  int found_count = 0;
  const pel::master::Type_Kmen_obj* named = nullptr;
  if (number > 0) {
    // The named employment is offered even if its birth number differs, with a message, so an
    // existing link is not dropped silently.
    named = list.FindByPersonalNumber(number);
    if (named == nullptr) {
      if (!read_only) {
        core::InformOk("Varování", "Zaměstnanci bylo buď změněno osobní číslo nebo\r"
                                   "je chybně navázán na hlavní pracovní poměr");
      }
    } else {
      if (!read_only && BirthNumberOf(*named) != birth_number) {
        core::InformOk("Upozornění", "Rodná čísla vedlejšího a hlavního pracovního poměru si neodpovídají\r"
                                     "Zkontrolujte si údaje hlavního a vedlejšího pracovního poměru");
      }
      if (!read_only && named->WorkStatus() >= 20)
        core::InformOk("Upozornění", "Hlavní pracovní poměr je mimo pracovní stav (>=20)");
      c.items.push_back(CandidateText(*named, number, " [mimo stav]"));
      c.text = c.items.back();
      found_count = 1;
    }
  }
  for (int i = 0; i < list.Count(); ++i) {
    const pel::master::Type_Kmen_obj* r = list.RecordAt(i);
    // The edited record and the named one are recognised by address, not by number, so they are
    // skipped only when they are the list's own objects. Records that are concurrent themselves
    // cannot serve as a main employment.
    if (r == nullptr || r == &edited || r == named || r->m().u8(kmen::SOUBEH) != 0) continue;
    if (BirthNumberOf(*r) != birth_number) continue;
    c.items.push_back(CandidateText(*r, r->PersonalNumber(), "[mimo stav]"));
    // Takes the text only if nothing was found before, so a named employment keeps its place over
    // the later matches.
    if (++found_count == 1) c.text = c.items.back();
  }
  // Index 1 is the first entry after the leading 0: the named employment or, without one, the
  // first match in list order.
  if (found_count > 0) c.selected = 1;
  return c;
}

}  // namespace pel::editors::master
