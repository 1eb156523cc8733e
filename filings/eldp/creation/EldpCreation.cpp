/*
 * Builds ELDP sheets, a pair of records per employee, and writes them all to one data file.
 * CreateYearEldpData gathers the paths and callbacks, and CreateEldpSheets runs the prepare step,
 * picks employees by mode and saves the result. BuildSheetRows does the core work: it fills the
 * identity block, then up to three period rows, then the totals, and copies the personal data to
 * the second sheet last. The row dates also go into the global EldpRowTable, which outlives a
 * single sheet. The user's edited copy is deleted only after the new file has been written.
 */
#include "filings/eldp/creation/EldpCreation.h"

#include <filesystem>
#include <memory>
#include <stdexcept>

#include "core/dates/S_DATETEXT.h"
#include "core/files/file_utils.h"
#include "core/inform/F_Inform.h"
#include "core/text/S_STR.h"
#include "core/text/utf8.h"
#include "master/kmen/KmenLayout.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "params/company/TParam.h"
#include "params/company/param_services.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "payrolldata/accounting/record_sheets.h"
#include "platform/files/shared_file.h"
#include "records/layouts/eldppul.h"
#include "reports/incomeconfirm/PostalAbbreviations.h"
#include "tableview/engine/U_WTIF.h"

namespace pel::filings::eldpcreation {

namespace km = master::kmen;
using payrolldata::Type_EvList_obj;

// Shared by all sheets: WriteRowDates overwrites only the entry of the row it writes, and
// BuildSheetRows never clears the table. A reader that wants one sheet's dates needs
// ResetEldpRowTable before that sheet is built.
TEldpRowTable EldpRowTable;

void ResetEldpRowTable() { EldpRowTable = TEldpRowTable{}; }

namespace {

// Takes the sequence length from the lead byte. A stray continuation byte or invalid lead counts
// as 1, so callers that step by this value always move forward.
std::size_t Utf8Length(unsigned char lead) {
  if (lead < 0x80) return 1;
  if ((lead >> 5) == 0x6) return 2;
  if ((lead >> 4) == 0xE) return 3;
  if ((lead >> 3) == 0x1E) return 4;
  return 1;
}

std::string Word(std::string_view w) {
  if (w.empty()) return {};
  // The clamp keeps a sequence cut off at the end of the text from reaching past it.
  const std::size_t n = std::min(Utf8Length(static_cast<unsigned char>(w[0])), w.size());
  return core::utf8_upper(w.substr(0, n)) + core::utf8_lower(w.substr(n));
}

// The first `n` characters of a UTF-8 text.
std::string FirstChars(std::string_view text, std::size_t n) {
  std::size_t at = 0;
  for (std::size_t k = 0; k < n && at < text.size(); ++k) at += Utf8Length(static_cast<unsigned char>(text[at]));
  // A truncated last sequence can push the offset beyond the text, hence the second bound.
  return std::string(text.substr(0, std::min(at, text.size())));
}

}  // namespace

// Only a space starts a new word, so "jAN nOVÁK" becomes "Jan Novák" while letters after a hyphen
// turn lower case. Double spaces inside the text survive, because an empty word adds nothing but
// its separator is still copied.
std::string NameCase(std::string_view text, bool each_word) {
  const std::string t = core::TrimSpaces(text);
  if (!each_word) return t;
  std::string out;
  std::size_t start = 0;
  while (start <= t.size()) {
    const std::size_t space = t.find(' ', start);
    const std::size_t end = space == std::string::npos ? t.size() : space;
    out += Word(std::string_view(t).substr(start, end - start));
    if (space == std::string::npos) break;
    out += ' ';
    start = space + 1;
  }
  return out;
}

// Pads day and month with a space, not a zero: 1 January gives " 1. 1.". BuildSheetRows compares
// against that exact text to detect a full year, so the padding must not change alone.
std::string FormatDayMonth(core::TYPDATUM date) {
  const auto two = [](int v) { return v < 10 ? " " + std::to_string(v) : std::to_string(v); };
  return two(date.DEN) + "." + two(date.MES) + ".";
}

// ---- dates -----------------------------------------------------------------------------

namespace {

// Turns a date into a sortable number, for example 31.12.2023 into 20231231. A date whose parts
// are all zero gets 0 and sorts before every real one, so Later prefers the real date.
std::int64_t Key(core::TYPDATUM d) { return static_cast<std::int64_t>(d.ROK) * 10000 + d.MES * 100 + d.DEN; }
bool Empty(core::TYPDATUM d) { return core::IsEmptyDate(d); }
bool Before(core::TYPDATUM a, core::TYPDATUM b) { return Key(a) < Key(b); }
core::TYPDATUM Later(core::TYPDATUM a, core::TYPDATUM b) { return Before(a, b) ? b : a; }
core::TYPDATUM Day(int d, int m, int y) { return core::PackDate(d, m, y); }
core::TYPDATUM MonthEnd(int y, int m) { return Day(core::DaysInMonthOfYear(y, m), m, y); }
std::string DotText(core::TYPDATUM d) { return core::DateToTextMask(d, "DD.MM.RRRR", true); }

}  // namespace

// ---- selections ------------------------------------------------------------------------

namespace {

bool Cancelled(master::Type_Kmen_obj& e) { return e.CancelFlag() != 0; }
int Status(master::Type_Kmen_obj& e) { return e.m().u8(km::PRACSTAV); }
int Kind(master::Type_Kmen_obj& e) { return e.m().u8(km::PRACPOMER); }
// Shared by every selection below except SelectUncancelledEmployee, which tests the cancel flag
// alone.
bool CommonExclusion(master::Type_Kmen_obj& e) {
  return Kind(e) == 6 || (Kind(e) == 4 && e.ItemInteger("Y3e") == 6);
}

}  // namespace

bool SelectLeftFlaggedEmployee(master::Type_Kmen_obj& e) {
  return !Cancelled(e) && Status(e) >= 20 && Status(e) <= 27 && e.ItemInteger("Y10g") == 2 && !CommonExclusion(e);
}
// Status 8 and 9 are left out although 10 is accepted, so this is not a plain upper limit.
bool SelectActiveEmployee(master::Type_Kmen_obj& e) {
  return !Cancelled(e) && (Status(e) < 8 || Status(e) == 10) && !CommonExclusion(e);
}
bool SelectUncancelledEmployee(master::Type_Kmen_obj& e) { return !Cancelled(e); }
bool SelectLeftEmployee(master::Type_Kmen_obj& e) {
  return !Cancelled(e) && Status(e) >= 20 && Status(e) <= 27 && !CommonExclusion(e);
}
bool SelectInsuredEmployee(master::Type_Kmen_obj& e) { return !Cancelled(e) && !CommonExclusion(e); }

// Modes outside 1 to 5 accept everybody, cancelled employees included. CreateEldpSheets does not
// even call this for mode 6.
bool SelectedForMode(int mode, master::Type_Kmen_obj& e) {
  switch (mode) {
    case 1: return SelectLeftFlaggedEmployee(e);
    case 2: return SelectActiveEmployee(e);
    case 3: return SelectUncancelledEmployee(e);
    case 4: return SelectLeftEmployee(e);
    case 5: return SelectInsuredEmployee(e);
    default: return true;
  }
}

// ---- one sheet -------------------------------------------------------------------------

EldpAccumulations YearAccumulationsOf(master::Type_Kmen_obj& e) {
  const auto m = e.m();
  EldpAccumulations a;
  a.base = m.i32(km::MZDPRODUCHOD);
  a.insured_days = m.i16(km::KDNYPOJISTENI);
  a.excluded_days = m.i16(km::KDNYVYLOUCDOBY);
  // Kept apart from excluded_days here; BuildSheetRows adds the two together for the regular row.
  a.excluded_more = m.u8(km::KDNYVYLOUCDOBYMD);
  a.after_leaving = m.i32(km::MZDPOSKONCENIPP);
  a.days_after_entitlement = m.i16(km::KDNYPOJPONAROKU);
  a.sick_after_entitlement = m.i16(km::KDNYNEMPONAROKU);
  a.unpaid_after_entitlement = m.i16(km::KDNYNEPLPONAROKU);
  return a;
}

namespace {

// A refused item throws instead of leaving a hole in the sheet. CreateEldpSheets catches it and
// gives up the whole run before touching any file.
void Set(Type_EvList_obj& r, const std::string& key, const std::string& text) {
  if (!r.SetItemByKey(key, text)) throw std::runtime_error("ELDP item " + key);
}
void SetNumber(Type_EvList_obj& r, const std::string& key, std::int64_t v) { Set(r, key, std::to_string(v)); }
// An empty date leaves the item as it was; it does not blank a value written earlier.
void SetDate(Type_EvList_obj& r, const std::string& key, core::TYPDATUM d) {
  if (!Empty(d)) Set(r, key, DotText(d));
}
// Falls back to '1' when there is no callback or it gives NUL or a blank, so row codes always
// begin with a visible character.
char ActivityOf(master::Type_Kmen_obj& e, const EldpSheetContext& ctx) {
  const char c = ctx.activity ? ctx.activity(e) : '1';
  return c == '\0' || c == ' ' ? '1' : c;
}

}  // namespace

// Expects a cleared record, since EL211, EL213 and EL230 are written only under conditions and
// would otherwise keep old values.
void FillSheetIdentity(master::Type_Kmen_obj& e, const EldpSheetContext& ctx, Type_EvList_obj& first) {
  const auto m = e.m();
  SetNumber(first, "EL001", m.i32(km::OSCIS));
  // The numbers the screens do not show: whose sheet it is and its unit.
  first.Fields().set(payrolldata::eldppul::ID_ZAM, m.i32(km::ID_ZAM));
  first.Fields().set(payrolldata::eldppul::CISLOLISTU, m.i32(km::UTVAR));
  SetNumber(first, "EL233", 1);
  SetNumber(first, "EL202", ctx.period.year);
  Set(first, "EL204", core::TrimSpaces(m.text(km::RODNECIS1)) + core::TrimSpaces(m.text(km::RODNECIS2)));
  Set(first, "EL205", NameCase(m.text(km::PRIJMENI), true));
  Set(first, "EL206", NameCase(m.text(km::KRESTNI), true));
  Set(first, "EL207", m.text(km::TITUL));

  // The POBYTCR address is used only if the CIZINEC field is set and its town is not blank;
  // otherwise the ADRESA fields apply. Street, number and postal code must come from the same
  // branch as the town.
  const bool residence = m.u8(km::CIZINEC) != 0 && !core::TrimSpaces(m.text(km::POBYTCROBEC)).empty();
  std::string postal;
  if (residence) {
    Set(first, "EL208", m.text(km::POBYTCROBEC));
    Set(first, "EL209", m.text(km::POBYTCRULICE));
    Set(first, "EL210", params::JoinHouseNumbers(m.text(km::POBYTCRCISLOPOP), m.text(km::POBYTCRCISLOORI)));
    postal = m.text(km::POBYTCRPSC);
    Set(first, "EL234", "CZ");
  } else {
    Set(first, "EL208", m.text(km::ADRESAOBEC));
    Set(first, "EL209", m.text(km::ADRESAULICE));
    Set(first, "EL210", params::JoinHouseNumbers(m.text(km::ADRESACISLO), m.text(km::ADRESACISLOORIENTACNI)));
    postal = m.text(km::ADRESAPSC);
    Set(first, "EL234", core::TrimSpaces(m.text(km::ADRESASTAT)));
  }
  postal = core::TrimSpaces(postal);
  // Without a lookup callback, EL211 stays unset and the postal code is stored merely trimmed.
  if (ctx.post_office && !postal.empty()) {
    // A code typed with its space already keeps one space.
    const std::string digits = core::RemoveSpaces(postal);
    // Both "11000" and "110 00" end as "110 00". The lookup below gets the form without spaces.
    postal = digits.size() > 3 ? digits.substr(0, 3) + " " + digits.substr(3) : digits;
    // The limit is five characters, not bytes, so an accented letter is never split.
    Set(first, "EL211", FirstChars(ctx.post_office(digits), 5));
  }
  Set(first, "EL212", postal);
  SetDate(first, "EL213", e.ItemDate("Y2abc", true));
  Set(first, "EL214", NameCase(m.text(km::RODNEJMENO), true));
  Set(first, "EL215", m.text(km::MISTONAR));

  const core::TYPDATUM start = e.ItemDate("Y3abc", true);
  const core::TYPDATUM since = Later(start, e.ItemDate("Y8abc", true));
  // A start within the sheet's year is left out unless the Y8abc date moved it. For 2024, a start
  // of 1.3.2020 is written, 1.3.2024 is not, and 1.3.2024 with Y8abc of 1.5.2024 gives 1.5.2024.
  if (!Empty(since) && (since.ROK < ctx.period.year || !(since == start))) SetDate(first, "EL230", since);
  // Provisional code: WriteRowDates or the income row replaces it, and BuildSheetRows blanks it if
  // no row was made.
  Set(first, "B19_1", std::string(1, ActivityOf(e, ctx)) + "++");
}

namespace {

// Months run from 1 to 12, and -1 means that no month was found.
struct Participation {
  bool flag = false;
  int first = -1, last = -1;
};

// Reads the twelve monthly markers. With N, B, A, X and then N to the end, flag is true, first is
// 3 because B does not count as a beginning, and last is 4 if DUCHODCE is 4.
Participation ScanParticipation(master::Type_Kmen_obj& e) {
  const auto m = e.m();
  Participation p;
  const int relief = m.u8(km::UPLATNENISLEVY);
  const int deduct = m.u8(km::SRAZITPOJISTNESOC);
  // These cases report no participation at all, whatever the monthly markers say.
  if (relief == 4 || relief == 5 || (Kind(e) == 8 && deduct != 1 && deduct != 2)) return p;
  for (int month = 1; month <= 12; ++month) {
    const char c = m.ch(km::ROCNIUCASTDP, month);
    if (c == 'A' || c == 'B' || c == 'X') p.flag = true;
    if (p.first < 0 && (c == 'A' || c == 'X')) p.first = month;
  }
  if (m.u8(km::DUCHODCE) == 4)
    for (int month = 12; month >= 1 && p.last < 0; --month) {
      const char c = m.ch(km::ROCNIUCASTDP, month);
      if (c == 'A' || c == 'B' || c == 'X') p.last = month;
    }
  return p;
}

char Marker(master::Type_Kmen_obj& e, int month) { return e.m().ch(km::ROCNIUCASTDP, month); }

// Rows count from 1 while the table index counts from 0, so row must be at least 1. The sheet gets
// day and month only; the table keeps the full dates.
void WriteRowDates(Type_EvList_obj& r, int row, const std::string& code, core::TYPDATUM from, core::TYPDATUM to) {
  const std::string n = std::to_string(row);
  Set(r, "B19_" + n, code);
  Set(r, "B20_" + n, FormatDayMonth(from));
  Set(r, "B21_" + n, FormatDayMonth(to));
  EldpTableRow& t = EldpRowTable[static_cast<std::size_t>(row - 1)];
  t.from = from;
  t.to = to;
}

// Writes all 13 items, "N" included, so none is left at the cleared value. Row 1 uses the keys
// B3121 to B3133, the last of which stands for the whole year.
void WriteMonthFlags(Type_EvList_obj& r, int row, const std::array<bool, 13>& flags) {
  for (int m = 1; m <= 13; ++m)
    Set(r, "B3" + std::to_string(row) + std::to_string(m + 20), flags[static_cast<std::size_t>(m - 1)] ? "A" : "N");
}

}  // namespace

// Returns false, with both records cleared, when the employee has nothing to report. Row numbers
// are handed out in order, so a skipped row leaves no gap. The remarks pointer may be null, and
// then remarks are dropped.
bool BuildSheetRows(master::Type_Kmen_obj& e, const EldpSheetContext& ctx, const EldpAccumulations& a,
                    const EldpRowHooks& hooks, Type_EvList_obj& first, Type_EvList_obj& second,
                    std::vector<std::string>* remarks) {
  std::fill(first.RecordBuffer().begin(), first.RecordBuffer().end(), std::uint8_t{0});
  std::fill(second.RecordBuffer().begin(), second.RecordBuffer().end(), std::uint8_t{0});
  const auto m = e.m();
  const int P = ctx.period.year;
  const int M = ctx.period.month;
  const core::TYPDATUM year_start = Day(1, 1, P);
  const core::TYPDATUM month_start = Day(1, M, P);
  const core::TYPDATUM month_end = MonthEnd(P, M);
  core::TYPDATUM E{};
  if (!e.DayBeforeEndDate(true, E)) E = {};
  const int status = Status(e);
  // DUVVYSTUPU equal to 12 overrides the type derived from the status.
  const auto type_of_sheet = [&] {
    int type = status >= 20 && status <= 27 ? 2 : 1;
    if (m.u8(km::DUVVYSTUPU) == 12) type = 3;
    return type;
  };
  // Must run after the identity block is filled, because CopyPersonalData takes the second sheet's
  // data from the first.
  const auto complete = [&] {
    SetDate(first, "EL231", ctx.today);
    SetNumber(first, "EL233", 1);
    SetNumber(second, "EL233", 2);
    SetNumber(second, "EL001", m.i32(km::OSCIS));
    SetNumber(second, "EL202", P);
    SetNumber(second, "EL203", type_of_sheet());
    payrolldata::CopyPersonalData(first, second);
  };

  // Mode 6 gives a sheet with identity but no periods, and skips the participation test below.
  if (ctx.mode == 6) {
    SetNumber(first, "EL203", type_of_sheet());
    FillSheetIdentity(e, ctx, first);
    Set(first, "B19_1", "0");
    complete();
    return true;
  }

  const core::TYPDATUM N = e.ItemDate("Y63abc", true);
  const Participation part = ScanParticipation(e);
  const bool E_in_year = !Empty(E) && E.ROK == P;
  // Any one of these is enough for a sheet; an employee with no days, income, matching status or
  // participation gets none.
  if (!(a.insured_days > 0 || a.days_after_entitlement > 0 || a.after_leaving > 0 || status == 3 || status == 4 ||
        (status == 23 && E_in_year) || part.flag))
    return false;

  SetNumber(first, "EL203", type_of_sheet());
  FillSheetIdentity(e, ctx, first);
  const char letter = ActivityOf(e, ctx);
  const int kind = Kind(e);
  const int special = m.u8(km::SPECPRACPOM);
  const int deduct = m.u8(km::SRAZITPOJISTNESOC);

  // The start date of the periods.
  core::TYPDATUM S = Later(e.ItemDate("Y3abc", true), e.ItemDate("Y8abc", true));
  // For these kinds the registration date, when present, replaces the start used for the rows,
  // while EL230 keeps the earlier computed start.
  if (kind == 2 || kind == 22 || ((special == 2 || special == 3) && (kind != 8 || deduct == 1 || deduct == 2))) {
    SetDate(first, "EL230", S);
    const core::TYPDATUM registered = e.ItemDate("Y62f", true);
    if (!Empty(registered)) S = registered;
    // Moves the start to the first participating month. With first = 3 in 2024, a registration on
    // 10.2.2024 gives 1.3.2024, but one on 10.5.2024 stays and only adds a remark.
    if ((kind == 2 || kind == 22) && part.first > 0 && !(S.ROK == P && S.MES == part.first)) {
      if (S.ROK == P && S.MES > part.first) {
        if (remarks)
          remarks->push_back("V 1.1. zadaná účast na důch. poj. (údaj 64) před přihlášením k SP...zkontrolujte si.(os.č.:" +
                             std::to_string(m.i32(km::OSCIS)) + " " + core::TrimSpaces(m.text(km::PRIJMENI)) + " " +
                             core::TrimSpaces(m.text(km::KRESTNI)) + ")");
      } else {
        S = Day(1, part.first, P);
      }
    }
  }
  // Months up to the one in MESODESLANIEL are left out: 4 moves the start to 1 May at the
  // earliest, and 12 to 1 January of the next year. The exception covers period month 5 before
  // calculation, where the period ends on 30 April and a start of 1 May would leave no row.
  if (const int sent = m.u8(km::MESODESLANIEL); sent >= 1 && sent <= 12) {
    if (!(M == sent + 1 && !ctx.period.state_out))
      S = Later(S, sent == 12 ? Day(1, 1, P + 1) : Day(1, sent + 1, P));
  }
  // Reads EL230 back from the sheet because either the identity block or the branch above may have
  // set it.
  if (kind == 4) {
    const core::TYPDATUM since = first.ItemDate("EL230", true);
    if (!Empty(since) && Before(since, Day(1, 1, 2012))) SetDate(first, "EL230", Day(1, 1, 2012));
  }

  const std::string small = special == 3 ? "A" : "N";
  // Before calculation the processed month does not count. In January this gives 31 December of
  // the previous year, so an employee who has not left gets no dated row.
  const core::TYPDATUM period_end = ctx.period.state_out ? month_end : core::DayBefore(month_start);
  int row = 1;
  std::int64_t total_excluded = 0, total_base = 0, total_deducted = 0;

  // The regular row.
  if ((Empty(N) || (Before(year_start, N) && Before(S, N))) &&
      (a.insured_days > 0 || status == 3 || (status == 23 && E_in_year) || part.flag)) {
    // A start in an earlier year is cut to 1 January.
    const core::TYPDATUM from = S.ROK == P ? S : year_start;
    core::TYPDATUM to{};
    bool to_set = false;
    // Splits the year at the entitlement date N: for 15.6.2024 this row ends on 14.6. and the next
    // one begins on 15.6. If employment ended on or before that day, the split is not used.
    if (a.days_after_entitlement > 0 && !Empty(N)) {
      const core::TYPDATUM t = N.ROK == P ? core::DayBefore(N) : N;
      if (t.ROK == P && (Empty(E) || Before(t, E))) {
        to = t;
        to_set = true;
      }
    }
    if (!to_set) {
      to = period_end;
      if (status >= 20 && status <= 27) to = E;
    }
    // Equal dates pass, so a period of one day still makes a row.
    if (!Before(to, from)) {
      const std::string n = std::to_string(row);
      WriteRowDates(first, row, std::string(1, letter) + "++", from, to);
      SetNumber(first, "B22_" + n, a.insured_days);
      Set(first, "B30_" + n, small);
      std::array<bool, 13> flags{};
      // The thirteenth flag replaces the monthly ones only for a period of 1 January to 31
      // December with all twelve markers X. One differing month brings back the monthly flags.
      bool whole = FormatDayMonth(from) == " 1. 1." && FormatDayMonth(to) == "31.12.";
      for (int k = 1; k <= 12 && whole; ++k) whole = Marker(e, k) == 'X';
      if (whole) {
        flags[12] = true;
      } else {
        for (int k = from.MES; k <= to.MES && k <= 12; ++k) flags[static_cast<std::size_t>(k - 1)] = Marker(e, k) == 'X';
      }
      WriteMonthFlags(first, row, flags);
      const std::int64_t excluded = static_cast<std::int64_t>(a.excluded_days) + a.excluded_more;
      SetNumber(first, "B25_" + n, excluded);
      total_excluded += excluded;
      // The base belongs to this row only if every day after entitlement was sick or unpaid, zero
      // days included. With 30 days, 10 sick and 20 unpaid, it goes here; with 5 unpaid, 15 days
      // remain and the entitlement row takes it. The test there is the exact opposite, which keeps
      // the base from being counted twice.
      if (a.sick_after_entitlement + a.unpaid_after_entitlement == a.days_after_entitlement) {
        // A negative amount after leaving lowers the base, such as 300000 and -5000 to 295000. A
        // positive one gets its own row below.
        const std::int64_t base = static_cast<std::int64_t>(a.base) + (a.after_leaving < 0 ? a.after_leaving : 0);
        SetNumber(first, "B24_" + n, base);
        total_base += base;
      }
      // Called after the row's items are set and before the number advances, so a hook can adjust
      // the finished row.
      if (hooks.regular_row) hooks.regular_row(row);
      ++row;
    }
  }

  // The row after the pension entitlement.
  const int current_month = ctx.period.state_out ? M + 1 : M;
  const core::TYPDATUM end_item = e.ItemDate("Y10abc", true);
  if (!Empty(N) && (N.ROK < P || (N.ROK == P && N.MES < current_month)) &&
      !(!Empty(end_item) && !Before(N, end_item))) {
    // The latest applicable date wins: 1 January, the start if it falls in this year, or N if it
    // is in this year and after the start.
    core::TYPDATUM from = year_start;
    if (S.ROK == P) from = S;
    if (N.ROK == P && Before(S, N)) from = N;
    core::TYPDATUM to = period_end;
    if (status >= 20 && status <= 27) to = E;
    // Ends the row with the last participating month, but never extends it.
    if (m.u8(km::DUCHODCE) == 4 && part.last > 0 && part.last < to.MES) to = MonthEnd(P, part.last);
    if (!Before(to, from)) {
      const std::string n = std::to_string(row);
      WriteRowDates(first, row, std::string(1, letter) + "D+", from, to);
      const std::int64_t days =
          static_cast<std::int64_t>(a.days_after_entitlement) - a.unpaid_after_entitlement - a.sick_after_entitlement;
      SetNumber(first, "B22_" + n, days);
      Set(first, "B30_" + n, small);
      std::array<bool, 13> flags{};
      // Runs from the entitlement month, or January if that was in an earlier year, through
      // December regardless of the row's end date. The whole-year flag is never set here.
      for (int k = N.ROK == P ? N.MES : 1; k <= 12; ++k) flags[static_cast<std::size_t>(k - 1)] = Marker(e, k) == 'X';
      WriteMonthFlags(first, row, flags);
      SetNumber(first, "B25_" + n, a.sick_after_entitlement);
      total_excluded += a.sick_after_entitlement;
      if (days != 0) {
        SetNumber(first, "B24_" + n, a.base);
        total_base += a.base;
      }
      // Sick days are counted both here and in the excluded total above, while unpaid days appear
      // only here.
      const std::int64_t deducted = static_cast<std::int64_t>(a.unpaid_after_entitlement) + a.sick_after_entitlement;
      SetNumber(first, "B26_" + n, deducted);
      total_deducted += deducted;
      if (hooks.entitlement_row) hooks.entitlement_row(row);
      ++row;
    }
  }

  // The income paid after the end of employment.
  if (a.after_leaving > 0 && row <= 3) {
    const std::string n = std::to_string(row);
    Set(first, "B19_" + n, std::string(1, letter) + "P+");
    SetNumber(first, "B24_" + n, a.after_leaving);
    Set(first, "B30_" + n, small);
    total_base += a.after_leaving;
    if (hooks.income_row) hooks.income_row(row);
    ++row;
  }
  // The row the identity block coded stays only when it received a period.
  if (row == 1) Set(first, "B19_1", "");
  SetNumber(first, "EL216", total_excluded);
  SetNumber(first, "EL217", total_base);
  SetNumber(first, "EL218", total_deducted);
  complete();
  return true;
}

bool BuildYearSheet(master::Type_Kmen_obj& e, const EldpSheetContext& ctx, Type_EvList_obj& first,
                    Type_EvList_obj& second, std::vector<std::string>* remarks) {
  return BuildSheetRows(e, ctx, YearAccumulationsOf(e), EldpRowHooks{}, first, second, remarks);
}

// ---- the run ---------------------------------------------------------------------------

namespace {

constexpr const char* kCreateFailed = "Nepodařilo se vytvořit vše správně";

// An empty path or absent file counts as success, since nothing is left to delete.
bool Remove(const std::string& path) {
  if (path.empty() || !std::filesystem::exists(path)) return true;
  if (core::RemoveFileForce(path)) return true;
  core::InformOk("Chyba", std::string("Nepodařilo se smazat soubor\r") + path);
  return false;
}

}  // namespace

bool CreateEldpSheets(int mode, EldpCreationInputs& in, EldpCreationResult& result) {
  if (!in.edited_path.empty() && std::filesystem::exists(in.edited_path)) {
    const int answer = core::InformYesNo(
        "Vytvořit znovu?",
        "Soubor jste již vytvořili a provedli v něm změny\rChcete jej přesto vytvořit znovu?\r"
        "{Při této akci přijdete o všechny změny, které jste provedli}",
        false);
    // Any answer but 6 keeps the edited file and ends the run as a success, before prepare is
    // called.
    if (answer != 6) {
      core::InformOk("Info", "V tomto případě tedy zobrazujeme vámi poeditovaný soubor");
      result.kept_edited = true;
      return true;
    }
  }
  // Has to come before the period state is read below, because the callback may fill both the
  // context and the employee list.
  if (in.prepare && !in.prepare(in)) return false;
  in.context.mode = mode;
  if (!in.context.period.state_out)
    core::InformOk("Varování",
                   "POZOR! Mzdy jsou ve stavu IN - před výpočtem.\rEvidenční listy nezahrnou měsíc zpracování");

  std::vector<payrolldata::TEvListFileRecord> file;
  try {
    std::vector<std::string> remarks;
    for (master::Type_Kmen_obj* e : in.employees) {
      if (e == nullptr || (mode != 6 && !SelectedForMode(mode, *e))) continue;
      Type_EvList_obj first, second;
      if (!BuildYearSheet(*e, in.context, first, second, &remarks)) continue;
      // The position is the index of the record in the file, counted from 0. Skipped employees use
      // up no number, and both sheets of a pair share one.
      const std::int32_t position = static_cast<std::int32_t>(file.size());
      first.Fields().set(payrolldata::eldppul::POZICE, position);
      second.Fields().set(payrolldata::eldppul::POZICE, position);
      payrolldata::TEvListRecord a, b;
      first.CopyToRecord(a);
      second.CopyToRecord(b);
      payrolldata::TEvListFileRecord raw{};
      payrolldata::SheetToFileRecord(a, b, raw);
      file.push_back(raw);
    }
    // Shown only after all sheets are built; an exception in the loop skips the remarks.
    for (const std::string& r : remarks) core::InformOk("Chybné údaje", r);
  } catch (const std::exception&) {
    core::InformOk("Chyba", kCreateFailed);
    return false;
  }

  // The file is written whole and replaces the old one at once; only then
  // does the user's edited copy go, so that a failed write keeps both.
  std::vector<std::uint8_t> bytes;
  bytes.reserve(file.size() * payrolldata::kEvListFileRecordLength);
  for (const auto& r : file) bytes.insert(bytes.end(), r.begin(), r.end());
  std::string error;
  if (!platform::write_file_atomically(in.generated_path, bytes, &error, platform::FileModeRule::DataFile)) {
    core::InformOk("Chyba", std::string(kCreateFailed) + "\r" + in.generated_path + (error.empty() ? "" : "\r" + error));
    return false;
  }
  // If the deletion fails, the call reports failure although the new generated file is already in
  // place.
  if (!Remove(in.edited_path)) return false;
  result.sheets = static_cast<int>(file.size());
  return true;
}

char ActivityLetterOf(master::TExtObjectListKmen* list, master::Type_Kmen_obj& e) {
  if (list == nullptr) return '1';
  const std::string t = list->ActivityTypeTextOf(e);
  return t.empty() ? '1' : t[0];
}

// True does not by itself mean that a file was written: a mode out of range and a kept edited file
// return it too.
bool CreateYearEldpData(int mode) {
  if (mode < 1 || mode > 6) {
    core::InformOk("Interní chyba",
                   "Funkce vytvoření Evidenčních listů - chybný 2. parametr: " + std::to_string(mode));
    return true;
  }
  base::TParamSpust_obj* start = base::StartParamsOrNull();
  if (start == nullptr) return false;
  EldpCreationInputs in;
  in.generated_path = start->GetEldpFilePath();
  in.edited_path = start->GetEldpAFilePath();
  // The parameters, list and postal lookup live outside the callback because the employee pointers
  // and the lambdas refer to them until CreateEldpSheets returns.
  std::unique_ptr<params::TParam> own;
  tableview::TExtTableIndexFilter view;
  view.EOLKmen = std::make_unique<master::TExtObjectListKmen>();
  master::TExtObjectListKmen& list = *view.EOLKmen;
  std::unique_ptr<reports::TPSCkratka> postal;
  in.prepare = [&](EldpCreationInputs& run) {
    params::TParam* p = params::CompanyParamsOrNull();
    if (p == nullptr) {
      own = params::TParam::Open();
      p = own.get();
    }
    if (p == nullptr) return false;
    // Company data is completed only when P303 is zero and the record could be read. The result of
    // the write is ignored, so a failed save does not stop the run.
    if (p->ItemValue("P303") == 0 && p->ReadRecord(true) == base::TReadLockResult::Read) {
      p->EnsureSheetCompanyDataFilled();
      (void)p->WriteRecord(true);
    }
    run.context.period = {p->PeriodYear(), p->PeriodMonth(), p->IsStateOut()};
    run.context.today = core::TodayDate();
    // Needs its own handler, as CreateEldpSheets calls prepare outside its try block.
    try {
      if (list.Load(nullptr) != core::LoadResult::Loaded) return false;
    } catch (const std::exception&) {
      core::InformOk("Chyba", kCreateFailed);
      return false;
    }
    for (int i = 0; i < list.Count(); ++i) run.employees.push_back(static_cast<master::Type_Kmen_obj*>(list.Items(i)));
    run.context.activity = [&list](master::Type_Kmen_obj& e) { return ActivityLetterOf(&list, e); };
    postal = std::make_unique<reports::TPSCkratka>();
    // If the lookup is not available the callback stays empty, and FillSheetIdentity then skips
    // the post office name.
    if (postal->Available())
      run.context.post_office = [&postal](std::string_view code) { return postal->Lookup(code); };
    return true;
  };
  EldpCreationResult result;
  return CreateEldpSheets(mode, in, result);
}

}  // namespace pel::filings::eldpcreation
