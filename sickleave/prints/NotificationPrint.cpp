#include "sickleave/prints/NotificationPrint.h"

#include <cstdio>
#include <memory>
#include <type_traits>

#include "core/codepages/code_pages.h"
#include "core/text/S_NUM.h"
#include "core/text/S_STR.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "base/app/AppContext.h"
#include "params/company/param_services.h"
#include "platform/state/process_state.h"
#include "sickleave/prints/PrintGeneration.h"
#include "sickleave/records/BenefitKinds.h"
#include "sickleave/xml/NemPriXml25.h"

namespace pel::sickleave::prints {

namespace {

struct TNotificationState {
  NoticeList* list = nullptr;
  std::unique_ptr<TDPNRolujKovraSes> job;
  std::string company_name;
  std::string company_ids;
};

TNotificationState& NotificationState() { return base::CurrentAppContext().LayerState<TNotificationState>(); }

[[maybe_unused]] const bool kNotificationRegistered = platform::register_process_state(
    "the notification print job", [] { FreeNotificationPrint(); }, [] { return !NotificationState().job; });

std::string NotificationUtf8(std::string_view cp1250) {
  return core::TrimSpaces(core::ToUtf8(core::CodeTable::Windows1250, cp1250));
}

// The ČSSZ note of the notice (PoznDpn); an older notice keeps it as its
// item.
std::string Note(const Notice& n) { return NotificationUtf8(n.GetRemark()); }
std::string Note(const OlderNotice& n) { return NoticeItem(n, OlderItemCode(12338)); }


bool IsPaperForm(int code) { return code == 28 || code == 29; }

// The headings the older sheet takes as report parameters, after the
// company's street and town.
constexpr const char* kOlderNotificationHeadings[] = {
    "Zaměstnavatel",
    "Zaměstnanec",
    "Rozhodnutí o dočasné pracovní neschopnosti",
    "Sdělujeme Vám níže uvedené údaje o dočasné pracovní neschopnosti Vašeho zaměstnance.",
    "Ošetřující lékař:",
    "Výpis e-neschopenky zaměstnance",
    "Notifikace(ID): Datum a čas stažení",
    "Poznámka:"};

template <class N>
struct TLines {
  using G = NoticeGeneration<N>;
  const N& n;
  int code;
  bool correction;

  [[nodiscard]] std::string Item(int item) const { return NoticeItem(n, G::Code(item)); }
  [[nodiscard]] bool Dated(int item) const { return !IsEmptyDateText(Item(item)); }

  [[nodiscard]] master::Type_Kmen_obj* Employee() const {
    return n.GetEmployeeId() != 0 ? LinkedEmployee(n) : nullptr;
  }
  [[nodiscard]] std::string Name() const {
    if (master::Type_Kmen_obj* k = Employee()) return "Jméno a příjmení: " + k->FullNameWithTitles(true);
    return "Jméno a příjmení: " + Item(12614) + " " + Item(12615);
  }
  [[nodiscard]] std::string BirthDate() const {
    if (master::Type_Kmen_obj* k = Employee()) return "Datum narození: " + core::TrimSpaces(k->ItemText("Y2abc"));
    return "Datum narození: " + Item(12616);
  }
  [[nodiscard]] std::string BirthNumber() const {
    if (master::Type_Kmen_obj* k = Employee()) return "Rodné číslo:" + core::TrimSpaces(k->ItemTextByCode(2995, 0));
    return "Rodné číslo:" + Item(12617);
  }
  [[nodiscard]] std::string Doctor(int line) const {
    switch (line) {
      case 13: return "Jméno a příjmení: " + Item(12321);
      case 14: return "Název PZS: " + Item(12320);
      case 15: return "Adresa: " + Item(12322) + " " + params::JoinHouseNumbers(Item(12323), Item(12324));
      case 16: return Item(12325);
      case 17: return Item(12326);
      default: return Item(12327);
    }
  }
  [[nodiscard]] std::string Outing(int place, int interval) const {
    std::string text = "Interval vycházek(" + std::to_string(interval + 1) + "): ";
    const auto from = G::OutingTime(n, place, interval, false);
    const auto to = G::OutingTime(n, place, interval, true);
    if (from == core::TYPHODMINSEK{} && to == core::TYPHODMINSEK{}) return text;
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d:%02d-%02d:%02d", from.HOD, from.MIN, to.HOD, to.MIN);
    return text + buf;
  }
  // Hospitalisation k (0-4) as "from / to"; empty when both are empty.
  [[nodiscard]] std::string Hospitalisation(int k) const {
    const std::string from = Item(12437 + k), to = Item(12442 + k);
    if (IsEmptyDateText(from) && IsEmptyDateText(to)) return {};
    return from + " / " + to;
  }

  [[nodiscard]] std::string SickLeaveLine(int line) const {
    static const char* const kWhat[] = {"vzniku", "trvání", "ukončení", "změně", "stornu"};
    const bool short_notice = code == 2 || code == 3;
    if (short_notice && ((line >= 18 && line <= 32) || line == 34 || (line >= 39 && line <= 56))) return {};
    if constexpr (G::kOlder) {
      // The older sheet takes its headings from the report parameters and
      // names the case by the program's own number.
      if (line == 41) return "ID e-neschopenky " + core::IntToString(n.GetInternalId());
      if ((line >= 74 && line <= 77) || line == 79) return {};
    }
    switch (line) {
      case 1: return "Notifikace č. " + n.GetNotificationId();
      case 2:
        return std::string("Informace o ") + kWhat[code - 1] + " dočasné pracovní neschopnosti (DPN)" +
               sickleave::xml::QuarantineIsolationSuffix(Note(n));
      case 3: return NotificationState().company_name;
      case 4: return NotificationState().company_ids;
      case 5: return "Druh činnosti: (" + Item(12314) + ") " + "...";
      case 6: return Name();
      case 7: return BirthDate();
      case 8: return BirthNumber();
      case 9: return "Číslo rozhodnutí: " + n.GetDecisionNumber();
      case 10: return "Datum vzniku DPN: " + Item(12316);
      case 11:
        if (code == 2) return "Trvání DPN potvrzeno ke dni: " + Item(12317);
        if (code == 3) return "Datum ukončení DPN: " + Item(12319);
        return {};
      case 12: {
        if (code != 4) return {};
        const int bits = G::ChangedAttributes(n);
        std::string names;
        for (int i = 1; i <= 6; ++i)
          if (bits & (1 << (i - 1))) names += (names.empty() ? "" : ", ") + ChangedItemName(i);
        return names.empty() ? std::string() : "Změna položek: " + names;
      }
      case 13:
      case 14:
      case 15:
      case 16:
      case 17:
      case 18: return Doctor(line);
      case 19: return "Pracovní úraz:" + Item(12357);
      case 20: return "Úraz zaviněný jinou osobou:" + Item(12358);
      case 21: return "Požití alkoholu nebo zneužití omamných nebo psychotropních látek:" + Item(12359);
      case 22: return "Místo pobytu(1) v době DPN: ";
      case 23: return Item(12343) + " " + params::JoinHouseNumbers(Item(12344), Item(12345));
      case 24: return Item(12346);
      case 25: return Item(12348);
      case 26: return Item(12349);
      case 27: return "Dodatek pobytu(1): " + Item(12347);
      case 28: return "Povolené vycházky ode dne: " + Item(12360);
      case 29: return "Povolené vycházky do dne: " + Item(12361);
      case 30:
      case 31:
      case 32: return Outing(0, line - 30);
      case 33: return "Upřesnění neschopnosti";
      case 34: return "Vycházky(1)";
      case 35: return "Datum stažení: " + Item(12330);
      case 36: return Note(n);
      case 37: return "Id případu: " + Item(12305);
      case 38: return "Datum a čas vzniku notifikace: " + Item(12923);
      case 39: return "Od: " + Item(12374);
      case 40: return "Do: " + Item(12375);
      case 42: return Item(12379).empty() ? std::string() : "Místo pobytu(2) v době DPN: ";
      case 43: return Item(12376) + " " + params::JoinHouseNumbers(Item(12377), Item(12378));
      case 44: return Item(12379);
      case 45: return Item(12381);
      case 46: return Item(12382);
      case 47: return "Dodatek pobytu(2): " + Item(12380);
      case 48: return Dated(12383) ? "Povolené vycházky ode dne: " + Item(12383) : std::string();
      case 49: return Dated(12383) ? "Povolené vycházky do dne: " + Item(12384) : std::string();
      case 50:
      case 51:
      case 52: return Dated(12383) ? Outing(1, line - 50) : std::string();
      case 53: return "Vycházky(2)";
      case 65:
      case 66: {
        const int item = line == 65 ? 12397 : 12398;
        const char* label = line == 65 ? "Od: " : "Do: ";
        if (Dated(item)) return label + Item(item);
        return Item(12379).empty() ? std::string() : std::string(label);
      }
      case 72: return "Vystavil lékař";
      case 73: return Item(12356) != "0" ? "Jiný úraz:A" : "Nemoc:A";
      case 74: return "Zaměstnavatel";
      case 75: return "Zaměstnanec";
      case 76: return "Rozhodnutí o dočasné pracovní neschopnosti";
      case 77: return "Sdělujeme Vám níže uvedené údaje o dočasné pracovní neschopnosti Vašeho zaměstnance.";
      case 79: return "Poznámka:";
      default: return {};
    }
  }

  [[nodiscard]] std::string BenefitTitle() const {
    const std::string mark = correction ? " - opravné" : "";
    switch (code) {
      case 20: return "PPM (mateřská)" + mark;
      case 21: return "OPP (otcovská)" + mark;
      case 22: return "Vznik OSE (OČR)" + mark;
      case 23: return "Ukončení OSE (OČR)" + mark;
      case 24: return "Vznik DLO (dlouhodobé OČR)" + mark;
      case 25: return "Ukončení DLO (dlouhodobé OČR)" + mark;
      case 26: return "Hlášení lékaře - " + sickleave::CareBenefitKindText(n.GetDecisionNumber()) + mark;
      case 27: return "Trvání ošetřovné - " + sickleave::CareBenefitKindText(n.GetDecisionNumber()) + mark;
      case 28: return "Papir. OSE (OČR)";
      default: return "Papír. DLO (dluhodobé OČR)";
    }
  }

  [[nodiscard]] std::string BenefitLine(int line) const {
    const bool paper = IsPaperForm(code);
    const auto when = [&](int item, const char* label) { return Dated(item) ? label + Item(item) : std::string(); };
    switch (line) {
      case 1: return "Notifikace č. " + n.GetNotificationId();
      case 2:
        if (paper) return "Informace dávce NP - " + BenefitTitle() + " - " + CaseStateText(Item(12312));
        return "Informace o dávce NP - " + BenefitTitle();
      case 3: return NotificationState().company_name;
      case 4: return NotificationState().company_ids;
      case 6: return Name();
      case 7: return BirthDate();
      case 8: return BirthNumber();
      case 9: return "Číslo rozhodnutí: " + n.GetDecisionNumber();
      case 10: return "Datum vystaveni : " + Item(paper ? 12310 : 12309);
      case 11:
        if (code == 22 || code == 23) return when(12722, "Datum OČR Od: ");
        if (code == 24) return when(12722, "Datum DLO Od: ");
        if (code == 27) return when(12318, "Datum trvání ke dni: ");
        if (paper) return when(12317, "Datum trvání ke dni: ");
        return {};
      case 13:
      case 14:
      case 15:
      case 16:
      case 17:
      case 18: return Doctor(line);
      case 21:
        if (code == 22 || code == 23 || code == 28) return "Nařízená karanténa dítěte: " + Item(12450);
        if (code == 24) return "Navazující rozhodnutí: " + Item(12454);
        if (code == 26) return "Datum převzetí: " + Item(12724);
        return {};
      case 22:
        if (code == 21) return "Hospitalizace dítěte (Od/Do)";
        if (code == 24 || code == 26 || code == 28 || code == 29) return "Hospitalizace (Od/Do)";
        return {};
      case 33:
        if (code == 21) return "Dítě";
        if (code == 22 || code == 23 || code == 24 || code == 28) return "Upřesnění";
        if (code == 26) return "Převzetí do péče";
        return {};
      case 35: return "Datum stažení: " + Item(12330);
      case 36: return Note(n);
      case 37:
        if (code == 20)
          return Dated(12447) ? "Datum porodu: " + Item(12447) : "Datum očekávaného porodu: " + Item(12448);
        if (code == 28) return when(12722, "Datum OČR Od: ");
        if (code == 29) return when(12722, "Datum DLO Od: ");
        return {};
      case 38: return paper ? "Datum podání: " + Item(12310) : "Datum a čas přijetí: " + Item(12920);
      case 39:
        if (code == 21 || code == 24 || code == 26 || paper) return Hospitalisation(0);
        return {};
      case 65:
      case 68:
      case 40:
      case 66:
        if (code == 21 || paper) return Hospitalisation(line == 65 ? 1 : line == 68 ? 2 : line == 40 ? 3 : 4);
        return {};
      case 72: return "Vystavil lékař";
      case 74: return "Zaměstnavatel";
      case 75: return "Zaměstnanec";
      case 77: return "Sdělujeme Vám níže uvedené údaje k dávce nemocenského pojištění Vašeho zaměstnance.";
      case 79: return "Poznámka:";
      case 80: return "Pojištěnec (Ošetřovaná osoba)";
      case 81: return "Jméno a příjmení: " + Item(12339) + " " + Item(12340);
      case 82: return "Datum narození: " + Item(12341);
      case 83: return "Rodné číslo: " + Item(12342);
      case 84:
        if (code == 21) return "Jméno a příjmení: " + Item(12339) + " " + Item(12340);
        if (code == 22 || code == 23 || code == 28) return "Potřeba ošetřování osoby: " + Item(12449);
        if (code == 24) return "Inkurabilní stav: " + Item(12453);
        if (code == 26) return "Převzetí do péče: " + Item(12455);
        return {};
      case 85: return code == 21 ? "Rodné číslo: " + Item(12342) : std::string();
      case 86: return code == 21 ? "Datum narození: " + Item(12341) : std::string();
      case 87:
        return code == 22 || code == 23 || code == 28 ? "Nemůže pečovat o dítě: " + Item(12451) : std::string();
      case 88:
        if (code == 23 || code == 28) return "Datum OČR Do: " + Item(12723);
        if (code == 25 || code == 29) return "Datum DLO Do: " + Item(12723);
        return {};
      case 96: return paper ? std::string() : "Identifikátor podání : " + Item(12308);
      default: break;
    }
    if (code != 26) return {};
    const bool handed_over = !Item(12457).empty();
    switch (line) {
      case 89: return handed_over ? "Jméno a příjmení: " + Item(12457) : std::string();
      case 90: return handed_over ? "Název PZS: " + Item(12456) : std::string();
      case 91:
        return handed_over ? "Adresa: " + Item(12458) + " " + params::JoinHouseNumbers(Item(12459), Item(12460))
                           : std::string();
      case 92:
      case 93:
      case 94: return Item(12461 + line - 92);
      case 95: return handed_over ? "Předal lékař" : std::string();
      default: return {};
    }
  }
};

}  // namespace

std::string ChangedItemName(int item) {
  static const char* const kNames[] = {"datumNeschopenOd", "datumNeschopenDo", "adresaMistaPobytu",
                                       "vychazky",         "lekar",            "upresneniNeschopnosti"};
  return item >= 1 && item <= 6 ? kNames[item - 1] : "";
}

std::string CaseStateText(std::string_view code) {
  std::string upper;
  for (char ch : core::TrimSpaces(code)) upper += (ch >= 'a' && ch <= 'z') ? static_cast<char>(ch - 32) : ch;
  if (upper == "OTV") return "otevřené";
  if (upper == "UKC") return "ukončené";
  if (upper == "STR") return "stornované";
  if (upper == "RZP") return "rozpracované";
  return {};
}

int NotificationTypeCode(const Notice& notice, bool& correction) {
  int kind = notice.GetKind();
  const int replaced = notice.Fields().u8(sickleave::dpn25::REPLACED_KIND);
  correction = (kind == 1 || kind == 2 || kind == 3 || kind == 5) && replaced != 0 && replaced != 5;
  if (correction) kind = replaced;
  // Columns: kinds 1, 2, 3, 5, 6, 7 and any other.
  static const int kTable[7][7] = {
      {1, 2, 3, 4, 5, 0, 0},              // NEM
      {0, 0, 0, 0, 0, 0, 0},              // not filled in
      {22, 27, 23, 26, 28, 28, 0},        // OSE
      {20, 20, 20, 20, 20, 20, 20},       // PPM
      {0, 0, 0, 0, 0, 0, 0},              // VPM
      {21, 21, 21, 21, 21, 21, 21},       // OPP
      {24, 27, 25, 26, 29, 29, 0},        // DLO
  };
  const int benefit = notice.GetBenefitKind();
  if (benefit > 6) return 0;
  const int column = kind == 1 ? 0 : kind == 2 ? 1 : kind == 3 ? 2 : kind == 5 ? 3 : kind == 6 ? 4 : kind == 7 ? 5 : 6;
  return kTable[benefit][column];
}

int NotificationTypeCode(const OlderNotice& notice, bool& correction) {
  // The older notices are all printed as sick-leave notices and correct
  // no other kind.
  correction = false;
  switch (notice.GetKind()) {
    case 1: return 1;
    case 2: return 2;
    case 3: return 3;
    case 5: return 4;
    case 6: return 5;
    default: return 0;
  }
}

namespace {

template <class List>
bool FillLine(List* list, int record, std::string_view line, std::string& text) {
  text.clear();
  if (!list) return true;
  const auto* n = NoticeAtRow(*list, record);
  if (!n) return true;
  using N = std::remove_cv_t<std::remove_pointer_t<decltype(n)>>;
  bool correction = false;
  const int code = NotificationTypeCode(*n, correction);
  const int number = SheetFieldNumber(line);
  const TLines<N> lines{*n, code, correction};
  try {
    if (code >= 1 && code <= 5) {
      text = lines.SickLeaveLine(number);
    } else if (code >= 20 && code <= 29) {
      if constexpr (!NoticeGeneration<N>::kOlder) text = lines.BenefitLine(number);
    }
  } catch (const std::exception&) {
    // The line ends with what was built of it.
  }
  return true;
}

// The sheets of the 2025 notices ("SestNotif25.pts") or of the older ones
// ("SestNotif.pts", with the sheet's headings as report parameters).
template <class List>
void RunNotificationPrint(List* list, bool older) {
  TNotificationState& st = NotificationState();
  st.job.reset();
  st.company_name = CompanyName50();
  st.company_ids = "IČ: " + ZeroPadded(CompanyText("P002"), 10) + " VS: " + CompanyText("P088");
  SheetSpec spec;
  spec.title = "Notifikace neschopenky";
  spec.progress_title = "Notifikace neschopenky";
  spec.template_file = older ? "SestNotif.pts" : "SestNotif25.pts";
  spec.lines = 97;
  spec.parameters = {CompanyStreetLine(), CompanyTownLine()};
  if (older)
    for (const char* heading : kOlderNotificationHeadings) spec.parameters.emplace_back(heading);
  st.job = RunSheetJob(spec, CurrentNoticeCount(*list),
                       [list](int record, const std::string& column, std::string& text) {
                         (void)FillLine(list, record, column, text);
                       });
}

}  // namespace

bool FillNotificationLine(NoticeList* list, int record, std::string_view line, std::string& text) {
  return FillLine(list, record, line, text);
}

bool FillOlderNotificationLine(OlderNoticeList* list, int record, std::string_view line, std::string& text) {
  return FillLine(list, record, line, text);
}

void PrintNotifications(NoticeList* list) {
  if (!list) return;
  NotificationState().list = list;
  RunNotificationPrint(list, false);
}

void PrintOlderNotifications(OlderNoticeList* list) {
  if (!list) return;
  RunNotificationPrint(list, true);
}

void FreeNotificationPrint() {
  NotificationState().job.reset();
  NotificationState().list = nullptr;
}

TDPNRolujKovraSes* NotificationPrintJob() { return NotificationState().job.get(); }

}  // namespace pel::sickleave::prints
