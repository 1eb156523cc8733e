#include "sickleave/prints/CasePrint.h"

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "core/codepages/code_pages.h"
#include "core/text/S_NUM.h"
#include "core/text/S_STR.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "base/app/AppContext.h"
#include "platform/state/process_state.h"
#include "sickleave/prints/PrintGeneration.h"
#include "sickleave/records/DecisionNumbers.h"
#include "sickleave/records/NoticeItems.h"
#include "sickleave/xml/NemPriXml25.h"

namespace pel::sickleave::prints {

namespace {

// Part selectors of a case's items.
constexpr int kAny = 0, kStart = 1, kEnd = 3, kCancellation = 6, kLastDuration = 99;

struct TCaseState {
  CaseList* view = nullptr;
  std::unique_ptr<TDPNRolujKovraSes> job;
};

TCaseState& CasePrintState() { return base::CurrentAppContext().LayerState<TCaseState>(); }

[[maybe_unused]] const bool kCasePrintRegistered = platform::register_process_state(
    "the sick-leave case print job", [] { FreeSickLeaveCasePrint(); }, [] { return !CasePrintState().job; });

// The fields a case of another benefit than sickness fills.
bool FilledForOtherBenefits(int field) {
  return (field >= 1 && field <= 24) || field == 33 || field == 35 || (field >= 37 && field <= 43) ||
         field == 45 || field == 46 || field == 48 || (field >= 60 && field <= 62) || (field >= 64 && field <= 75);
}

std::string CaseTimeText(core::TYPHODMINSEK t) {
  char buf[8];
  std::snprintf(buf, sizeof buf, "%02d:%02d", t.HOD, t.MIN);
  return buf;
}

// Outing interval (0-2) of a place of stay (0-1) from the part that holds
// the places of stay; only the label when it has none.
template <class C>
std::string OutingInterval(const C& c, int place, int interval) {
  using G = PrintGeneration<C>;
  std::string text = "Interval vycházek(" + std::to_string(interval + 1) + "): ";
  const auto* n = G::Component(c, place == 0 ? 12360 : 12383, kAny);
  if (!n) return text;
  const core::TYPHODMINSEK from = G::OutingTime(*n, place, interval, false);
  const core::TYPHODMINSEK to = G::OutingTime(*n, place, interval, true);
  if (from == core::TYPHODMINSEK{} && to == core::TYPHODMINSEK{}) return text;
  return text + CaseTimeText(from) + "-" + CaseTimeText(to);
}

std::string CaseUtf8(std::string_view cp1250) { return core::ToUtf8(core::CodeTable::Windows1250, cp1250); }

// The authority's note of the case. The older notices keep it only as
// their item (their remark is the protocol of the employee matching).
template <class C>
std::string CaseNote(const C& c) {
  using G = PrintGeneration<C>;
  std::string text;
  if constexpr (!G::kOlder)
    if (const Notice* n = c.Leading()) text = core::TrimSpaces(CaseUtf8(n->GetRemark()));
  const std::string item = CaseItem(c, G::Code(12338), kAny);
  return item.empty() ? text : item;
}

// The older sheet has the fields 1 to 63 and prints each in its sickness
// form for every benefit kind; only the injury fields and the confirmed
// duration stay a sickness's own.
template <class C>
void CaseField(const C& c, int field, std::string& out) {
  using G = PrintGeneration<C>;
  const int t = c.GetTypDpn();
  if constexpr (G::kOlder) {
    if (field < 1 || field > 63) return;
    if (t != 0 && (field == 12 || (field >= 19 && field <= 21))) return;
  } else {
    if (field < 1 || field > 75) return;
    if (t != 0 && !FilledForOtherBenefits(field)) return;
    if (t == 0 && field >= 64) return;
  }
  const auto item = [&](int code, int part = kAny) { return CaseItem(c, G::Code(code), part); };
  const auto is_date = [&](int code) { return !IsEmptyDateText(item(code)); };
  const int kind = G::kOlder ? 0 : t;
  const bool care = kind == 2 || kind == 6;
  switch (field) {
    case 1: out = "e-neschopenka id: " + core::IntToString(c.CaseId()); return;
    case 2:
      if (kind != 0) return;
      out = c.start ? "Vznik (" + item(12304, kStart) + "): " + item(12330, kStart) : "Vznik: ";
      return;
    case 3:
      if (kind != 0) return;
      out = c.Duration(kLastDuration) ? "Trvání (" + item(12304, kLastDuration) + "): " + item(12330, kLastDuration)
                                      : "Trvání: ";
      return;
    case 4:
      if (kind != 0) out = "Datum odeslání NEMPRI: " + item(12559);
      else out = c.end ? "Ukončení (" + item(12304, kEnd) + "): " + item(12330, kEnd) : "Ukončení: ";
      return;
    case 5: out = "Druh činnosti: (" + item(12314) + ") " + "..."; return;
    case 6:
      out = "Jméno a příjmení: ";
      if (master::Type_Kmen_obj* k = LinkedEmployee(c)) out += k->FullNameWithTitles(true);
      else out += item(12614) + " " + item(12615);
      return;
    case 7: out = "Datum narození: " + item(12616); return;
    case 8: out = "Rodné číslo: " + item(12617); return;
    case 9: {
      const std::string number = item(12306);
      // The older sheet shows no decision number for maternity, its
      // compensation and paternity.
      const bool own = G::kOlder ? t >= 3 && t <= 5 : sickleave::DecisionNumberHasMarker(number);
      out = "Číslo rozhodnutí: " + (own ? std::string("---") : number);
      return;
    }
    case 10: out = (G::kOlder ? "Datum vzniku DPN: " : "Datum vzniku: ") + item(12316); return;
    case 11: out = (G::kOlder ? "Datum ukončení DPN: " : "Datum ukončení: ") + item(12319); return;
    case 12:
      if (kind == 0 || care)
        out = (G::kOlder ? "Trvání DPN potvrzeno ke dni: " : "Trvání potvrzeno ke dni: ") + item(12317, kLastDuration);
      return;
    case 13: out = "Jméno a příjmení: " + item(12321); return;
    case 14: out = "Název PZS: " + item(12320); return;
    case 15: out = "Adresa: " + item(12322) + " " + JoinCaseAddressNumbers(item(12323), item(12324)); return;
    case 16: out = item(12325); return;
    case 17: out = item(12326); return;
    case 18: out = item(12327); return;
    case 19:
      if (kind == 2) out = "Nařízená karanténa dítěte: " + item(12450);
      else if (kind == 3)
        out = is_date(12447) ? "Datum porodu: " + item(12447) : "Datum očekávaného porodu: " + item(12448);
      else if (kind == 6) out = "Navazující rozhodnutí: " + item(12454);
      else if (kind == 0) out = "Pracovní úraz: " + item(12357);
      return;
    case 20:
      if (kind == 2) out = "Potřeba ošetřování osoby: " + item(12449);
      else if (kind == 6) out = "Inkurabilní stav: " + item(12453);
      else if (kind == 0) out = "Úraz zaviněný jinou osobou: " + item(12358);
      return;
    case 21:
      if (kind == 0) out = "Požití alkoholu nebo zneužití omamných nebo psychotropních látek: " + item(12359);
      else if (kind == 2) out = "Nemůže pečovat o dítě: " + item(12451);
      return;
    case 22:
      if (kind == 0) out = "Místo pobytu(1) v době DPN: ";
      return;
    case 23:
      if (kind == 0) out = item(12343) + " " + JoinCaseAddressNumbers(item(12344), item(12345));
      else if (care) out = "Datum převzetí: " + item(12724);
      return;
    case 24:
      if (kind == 0) out = item(12346);
      return;
    case 25: out = item(12348); return;
    case 26: out = item(12349); return;
    case 27: out = "Dodatek pobytu (1): " + item(12347); return;
    case 28: out = "Povolené vycházky ode dne: " + item(12360); return;
    case 29: out = "Povolené vycházky do dne: " + item(12361); return;
    case 30:
    case 31:
    case 32: out = OutingInterval(c, 0, field - 30); return;
    case 33: out = G::kOlder ? "Upřesnění neschopnosti" : "Upřesnění neschopnosti :"; return;
    case 34: out = "Vycházky(1)"; return;
    case 35:
      if (kind == 0) out = "Datum odeslání NEMPRI: " + item(12559);
      return;
    case 36: out = "Datum odeslání ukončení:" + item(12401); return;
    case 37: out = "Datum poslední den v práci: " + item(12335); return;
    case 38:
      if (std::atof(item(12337).c_str()) > 0)
        out = "a odpracoval/a hod: " + item(12337) + " (délka směny " + item(12336) + " hod)";
      return;
    case 39:
      if (is_date(12332)) out = "-- ručně zadaná neschopenka --";
      return;
    case 40:
      out = "Výpis e-neschopenky zaměstnance - ";
      out += sickleave::xml::BenefitKindText(t, false, true) + sickleave::xml::QuarantineIsolationSuffix(CaseNote(c));
      return;
    case 41:
      if (!is_date(12332)) out = "Notifikace(ID): Datum stažení ";
      return;
    case 42: out = CaseNote(c); return;
    case 43: out = "Id případu: " + item(12305); return;
    case 45:
      if (kind == 0 && is_date(12374)) out = "Od: " + item(12374);
      return;
    case 46:
      if (kind == 0 && is_date(12375)) out = "Do: " + item(12375);
      else if (care) out = "Převzetí do péče: " + item(12455);
      return;
    case 48:
      if (kind == 0) out = "Místo pobytu(2) v době DPN: ";
      else if (care) out = "Hospitalizace (Od/Do)";
      else if (kind == 5) out = "Hospitalizace dítěte (Od/Do)";
      return;
    case 49: out = item(12376) + " " + JoinCaseAddressNumbers(item(12377), item(12378)); return;
    case 50: out = item(12379); return;
    case 51: out = item(12381); return;
    case 52: out = item(12382); return;
    case 53: out = "Dodatek pobytu(2): " + item(12380); return;
    case 54:
      if (is_date(12383)) out = "Povolené vycházky ode dne: " + item(12383);
      return;
    case 55:
      if (is_date(12383)) out = "Povolené vycházky do dne: " + item(12384);
      return;
    case 56:
    case 57:
    case 58:
      if (is_date(12383)) out = OutingInterval(c, 1, field - 56);
      return;
    case 59:
      if (is_date(12397)) out = "Vycházky(2)";
      return;
    case 60:
    case 61:
    case 62:
      if (kind == 0) {
        if (field == 60 && is_date(12397)) out = "Od: " + item(12397);
        if (field == 61 && is_date(12398)) out = "Do: " + item(12398);
        if (field == 62 && c.cancellation && !c.cancellation->GetCancelled())
          out = "Neschopenka byla stornována (" + item(12923, kCancellation) + ")";
      } else if (care || kind == 5) {
        const std::string from = item(12437 + field - 60), to = item(12442 + field - 60);
        if (!IsEmptyDateText(from) || !IsEmptyDateText(to)) out = from + " / " + to;
      }
      return;
    case 63: out = item(12356) != "0" ? "Jiný úraz:A" : "Nemoc:A"; return;
    case 64: out = "Pojištěnec (Ošetřovaná osoba)"; return;
    case 65: out = "Jméno a příjmení: " + item(12339) + " " + item(12340); return;
    case 66: out = "Datum narození: " + item(12341); return;
    case 67: out = "Rodné číslo: " + item(12342); return;
    default: break;
  }
  if (field >= 68 && field <= 74) {
    if (!care || item(12457).empty()) return;
    switch (field) {
      case 68: out = "Předal lékař:"; return;
      case 69: out = "Název PZS: " + item(12456); return;
      case 70: out = "Jméno a příjmení: " + item(12457); return;
      case 71: out = "Adresa: " + item(12458) + " " + JoinCaseAddressNumbers(item(12459), item(12460)); return;
      default: out = item(12461 + field - 72); return;
    }
  }
  if (field == 75) {
    const bool from = is_date(12722), to = is_date(12723);
    if (!from && !to) return;
    out = "( lékařem vystaveno";
    if (from) out += " Od: " + item(12722);
    if (to) out += " Do: " + item(12723);
    out += " )";
  }
}

}  // namespace

std::string JoinCaseAddressNumbers(std::string_view a, std::string_view b) {
  const std::string first = core::TrimSpaces(a), second = core::TrimSpaces(b);
  if (first.empty()) return {};
  if (second.empty()) return first;
  return first + "/" + second;
}

namespace {

template <class List>
bool CasePrintField(List* view, int row, std::string_view column, std::string& text) {
  text.clear();
  if (!view) return false;
  const auto* c = CaseAtRow(*view, row);
  if (!c) return false;
  try {
    CaseField(*c, SheetFieldNumber(column), text);
  } catch (const std::exception&) {
    // The field keeps what was built of it; the sheet goes on.
  }
  return true;
}

// The sheet of the 2025 cases ("SestNesch25.pts", R1 to R75) or of the
// older ones ("SestNesch.pts", R1 to R63, over the page picture of the end
// notice's form).
template <class List>
void RunCasePrint(List* view, bool older) {
  TCaseState& st = CasePrintState();
  st.job.reset();
  SheetSpec spec;
  spec.title = "Tisk eNeschopenky";
  spec.progress_title = "Notifikace neschopenky";
  spec.template_file = older ? "SestNesch.pts" : "SestNesch25.pts";
  spec.lines = older ? 63 : 75;
  spec.parameters = {"Zaměstnavatel: ",
                     "Zaměstnanec: ",
                     "Rozhodnutí o dočasné pracovní neschopnosti",
                     "",
                     "Ošetřující lékař:",
                     "",
                     CompanyName50(),
                     "IČ: " + ZeroPadded(CompanyText("P002"), 8),
                     CompanyStreetLine(),
                     CompanyTownLine(),
                     "Poznámka:"};
  if (older) spec.picture = GlobalWinPicture("HZUPN.jpg");
  st.job = RunSheetJob(spec, CurrentCaseCount(*view), [view](int row, const std::string& column, std::string& text) {
    std::string value;
    if (CasePrintField(view, row, column, value)) text = value;
  });
}

}  // namespace

bool SickLeaveCasePrintField(CaseList* view, int row, std::string_view column, std::string& text) {
  return CasePrintField(view, row, column, text);
}

bool OlderSickLeaveCasePrintField(OlderCaseList* view, int row, std::string_view column, std::string& text) {
  return CasePrintField(view, row, column, text);
}

void PrintSickLeaveCases(CaseList* view) {
  if (!view) return;
  CasePrintState().view = view;
  RunCasePrint(view, false);
}

void PrintOlderSickLeaveCases(OlderCaseList* view) {
  if (!view) return;
  RunCasePrint(view, true);
}

void FreeSickLeaveCasePrint() {
  CasePrintState().job.reset();
  CasePrintState().view = nullptr;
}

TDPNRolujKovraSes* SickLeaveCasePrintJob() { return CasePrintState().job.get(); }

}  // namespace pel::sickleave::prints
