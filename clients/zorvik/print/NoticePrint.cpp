/*
 * Turns received notifications into the texts of a printed notice, one record for each
 * notification. PrintSickLeaveNotices starts a sheet job whose callback asks NoticeCellText for
 * one field at a time. That method caches the current record through Prepare and passes the line
 * number to IncapacityLine or BenefitLine, which fill the same form, so a number can mean
 * different things in the two. Job and sheet stay in NoticePrintRun until the next print or
 * EndSickLeaveNoticePrint. The XML nodes have to live that long too, because the record holds only
 * pointers to them.
 */
#include "clients/zorvik/print/NoticePrint.h"

#include <string>

#include "core/text/S_STR.h"
#include "core/text/utf8.h"
#include "base/app/AppContext.h"
#include "platform/state/process_state.h"
#include "sickleave/prints/NotificationPrint.h"
#include "sickleave/records/BenefitKinds.h"
#include "xml/bindings/XmlBinding.h"

namespace pel::clients::zorvik::print {

namespace {

using notifications::XmlChild;
using notifications::XmlChildren;
using notifications::XmlValue;
using pel::xml::TXMLNode;

// "AAA" stands for a value the user never gave.
std::string Given(const std::string& value) { return value == "AAA" ? std::string() : value; }

// The space is added even when both parts are empty. Street "Lipová" with house number 12 and
// orientation number 3 gives "Lipová 12/3".
std::string AddressLine(TXMLNode* address) {
  return XmlValue(address, {"Ulice"}) + " " +
         FormatHouseNumber(XmlValue(address, {"CisloPopisne"}), XmlValue(address, {"CisloOrientacni"}));
}

// Empty only when both ends are empty. A stay with just a start prints as "2026-03-01 / ", which
// shows that its end is open.
std::string Interval(const std::string& from, const std::string& to, const char* between) {
  if (from.empty() && to.empty()) return {};
  return from + between + to;
}

// Names the child element that holds the doctor. Null for kind 5 tells Prepare to look for none;
// the benefit kinds, 20 to 30, take the default, the same name as kind 1.
const char* DoctorElement(int kind) {
  switch (kind) {
    case 1: return "LekarVystavil";
    case 2: return "LekarPotvrdil";
    case 3: return "LekarRozhodl";
    case 4: return "Lekar";
    case 5: return nullptr;
    default: return "LekarVystavil";
  }
}

// The six lines of a doctor from the first one on (13 to 18, 89 to 94);
// without a doctor the labels print alone when `labels` says so.
std::string DoctorLine(TXMLNode* doctor, int offset, bool labels) {
  // With labels on, a null doctor runs on into XmlChild and XmlValue, so this path counts on both
  // giving an empty result for a null node. Offsets 3 to 5 have no label and come out empty then.
  if (doctor == nullptr && !labels) return {};
  TXMLNode* address = XmlChild(doctor, "AdresaIcpe");
  switch (offset) {
    case 0: return "Jméno a příjmení: " + XmlValue(doctor, {"JmenoLekare"});
    case 1: return "Název PZS: " + XmlValue(doctor, {"NazevPzs"});
    case 2: return "Adresa: " + AddressLine(address);
    case 3: return XmlValue(address, {"NazevObce"});
    case 4: return XmlValue(address, {"PostovniSmerovaciCislo"});
    case 5: return XmlValue(address, {"KodStatu"});
    default: return {};
  }
}

std::string BenefitTitle(int kind, const std::string& decision) {
  switch (kind) {
    case 20: return "PPM (mateřská)";
    case 21: return "OPP (otcovská)";
    case 22: return "Vznik OSE (OČR)";
    case 23: return "Ukončení OSE (OČR)";
    case 24: return "Vznik DLO (dlouhodobé OČR)";
    case 25: return "Ukončení DLO (dlouhodobé OČR)";
    // For kinds 26 and 27 the kind alone does not settle which care benefit is meant, so the
    // wording is taken from the decision number.
    case 26: return "Hlášení lékaře - " + sickleave::CareBenefitKindText(decision);
    case 27: return "Trvání ošetřovné - " + sickleave::CareBenefitKindText(decision);
    case 28: return "Papir. OSE (OČR)";
    case 29: return "Papír. DLO (dluhodobé OČR)";
    case 30: return "Uzavření školy";
    default: return {};
  }
}

// These three tests divide the benefit kinds: 20 to 27 are submissions, 28 and 29 are paper cases,
// and 30, the school closure, is neither. BenefitLine chooses its lines by them, so a new kind has
// to be placed in each test on purpose.
bool IsBenefitKind(int kind) { return kind >= 20 && kind <= 30; }
bool IsPaperCase(int kind) { return kind == 28 || kind == 29; }
bool IsSubmission(int kind) { return kind >= 20 && kind <= 27; }

}  // namespace

std::string FormatHouseNumber(std::string_view house, std::string_view orientation) {
  const std::string h = core::TrimSpaces(house);
  const std::string o = core::TrimSpaces(orientation);
  // House 12 with orientation number 3 gives "12/3", and house 12 alone gives "12". Without a
  // house number the orientation number is returned just as it was passed, spaces included.
  if (!h.empty()) return o.empty() ? h : h + "/" + o;
  return std::string(orientation);
}

// What a record's lines are read from, made at its first line.
struct NoticeSheet::Record {
  // Kind stays 0 and node null when there is nothing to print. Kinds 1 and 4 alone fill details,
  // addresses and walks; the benefit kinds alone fill person, the registered employee and the
  // hospital stays.
  int kind = 0;
  TXMLNode* node = nullptr;
  TXMLNode* doctor = nullptr;
  TXMLNode* details = nullptr;  // the incapacity details
  std::vector<TXMLNode*> addresses, walks;
  TXMLNode* person = nullptr;  // the person of a benefit
  std::string first_name, surname, personal_number;  // the registered employee
  std::vector<std::string> hospitalisations;         // printed intervals

  std::string Value(std::initializer_list<std::string_view> path) const { return XmlValue(node, path); }
  // Null past the end lets the line code ask for a first, second and third address without
  // counting them. With one address, Address(1) is null and its lines stay empty.
  TXMLNode* Address(int i) const { return i < static_cast<int>(addresses.size()) ? addresses[i] : nullptr; }
  TXMLNode* Walks(int i) const { return i < static_cast<int>(walks.size()) ? walks[i] : nullptr; }
};

NoticeSheet::NoticeSheet(const NoticeObjects& notices, const security::ClientSettingsRecord& settings,
                         const registered::RegistrationIndex* index)
    : notices_(notices), settings_(settings), index_(index), record_(std::make_unique<Record>()) {}

// Defaulted here and not in the header, because destroying the unique_ptr needs the full
// definition of Record, which only this file has.
NoticeSheet::~NoticeSheet() = default;

void NoticeSheet::Prepare(int record) {
  // Set before the checks, so a record that is out of range or has no node is remembered too. Its
  // lines after the first then find the null node without preparing again.
  prepared_ = record;
  // Starting from a fresh Record keeps the person, addresses or stays of the previous notice from
  // showing up in one whose kind does not fill them.
  record_ = std::make_unique<Record>();
  if (record < 0 || record >= static_cast<int>(notices_.size())) return;
  const TListboxXmlObject& object = notices_[static_cast<std::size_t>(record)];
  if (object.node == nullptr) return;
  Record& r = *record_;
  r.kind = object.kind;
  r.node = object.node;
  if (const char* doctor = DoctorElement(r.kind)) r.doctor = XmlChild(r.node, doctor);
  // The same two kinds make up stays in IncapacityLine, so the two conditions have to change
  // together.
  if (r.kind == 1 || r.kind == 4) {
    r.details = XmlChild(r.node, "UpresneniNeschopnosti");
    r.addresses = XmlChildren(r.node, "AdresaMistaPobytu");
    r.walks = XmlChildren(r.node, "Vychazky");
  }
  // The rest concerns benefits, whose employee is looked up in the registration index by the
  // trimmed decision number. The result of the lookup is dropped, so the notice prints whether or
  // not an entry was found.
  if (!IsBenefitKind(r.kind)) return;
  if (const char* person = notifications::DznpPersonElement(r.kind)) r.person = XmlChild(r.node, person);
  (void)registered::LookupRegistration(core::TrimSpaces(r.Value({"CisloRozhodnuti"})), index_, r.first_name,
                                       r.surname, r.personal_number);
  // For kinds 21, 28 and 29 the stay element may repeat and each one gives an interval. Kinds 24
  // and 26 have a single stay, which is pushed even when both dates are missing; its interval is
  // then empty and so is the printed line.
  if (r.kind == 21 || IsPaperCase(r.kind)) {
    for (TXMLNode* stay : XmlChildren(r.node, r.kind == 21 ? "HospitalizaceDitete" : "Hospitalizace"))
      r.hospitalisations.push_back(Interval(XmlValue(stay, {"DatumOd"}), XmlValue(stay, {"DatumDo"}), " / "));
  } else if (r.kind == 24) {
    r.hospitalisations.push_back(
        Interval(r.Value({"Hospitalizace", "DatumOd"}), r.Value({"Hospitalizace", "DatumDo"}), " / "));
  } else if (r.kind == 26) {
    r.hospitalisations.push_back(Interval(r.Value({"ZmenaHospitalizace", "HospitalizaceOd"}),
                                          r.Value({"ZmenaHospitalizace", "HospitalizaceDo"}), " / "));
  }
}

std::string NoticeSheet::NoticeCellText(int record, std::string_view column) {
  const int line = sickleave::prints::SheetFieldNumber(column);
  // The first line always rebuilds the record, so printing the same notice again reads its element
  // afresh. The other lines reuse the cached record, and a line asked for out of turn still works
  // because a change of record rebuilds it as well.
  if (line == 1 || record != prepared_) Prepare(record);
  if (record_->node == nullptr) return {};
  try {
    // This test also protects IncapacityLine, which uses the kind as an array index. A kind that
    // neither test accepts prints as empty lines.
    if (notifications::IsIncapacityKind(record_->kind)) return IncapacityLine(line);
    if (IsBenefitKind(record_->kind)) return BenefitLine(line);
  } catch (const std::exception&) {
    // A damaged element prints as an empty line rather than ending the run.
  }
  return {};
}

std::string NoticeSheet::IncapacityLine(int line) {
  const Record& r = *record_;
  const int kind = r.kind;
  const bool stays = kind == 1 || kind == 4;  // kinds whose stays and walks print
  // The lines of an address of stay from its heading (22-27, 42-47, 54-59).
  auto address_line = [&](int which, int offset) -> std::string {
    TXMLNode* a = r.Address(which);
    if (a == nullptr) return {};
    const std::string n = std::to_string(which + 1);
    switch (offset) {
      case 0: return "Místo pobytu(" + n + ") v době DPN: ";
      case 1: return AddressLine(a);
      case 2: return XmlValue(a, {"NazevObce"});
      case 3: return XmlValue(a, {"PostovniSmerovaciCislo"});
      case 4: return XmlValue(a, {"KodStatu"});
      case 5: {
        // Read first so that an address without an addition drops the label as well.
        const std::string extra = XmlValue(a, {"Dodatek"});
        return extra.empty() ? std::string() : "Dodatek pobytu(" + n + "): " + extra;
      }
      default: return {};
    }
  };
  auto address_date = [&](int which, bool to) -> std::string {
    TXMLNode* a = r.Address(which);
    if (a == nullptr) return {};
    return to ? "Do: " + XmlValue(a, {"DatumAdresaDo"}) : "Od: " + XmlValue(a, {"DatumAdresaOd"});
  };
  // The lines of a walk block (28-32, 48-52, 60-64).
  auto walk_line = [&](int which, int offset) -> std::string {
    TXMLNode* w = r.Walks(which);
    if (w == nullptr) return {};
    if (offset == 0) return "Povolené vycházky ode dne: " + XmlValue(w, {"DatumVychazkyOd"});
    if (offset == 1) return "Povolené vycházky do dne: " + XmlValue(w, {"DatumVychazkyDo"});
    const std::vector<TXMLNode*> intervals = XmlChildren(w, "IntervalVychazek");
    const int i = offset - 2;
    if (i >= static_cast<int>(intervals.size())) return {};
    return "Interval vycházek(" + std::to_string(i + 1) + "): " +
           XmlValue(intervals[static_cast<std::size_t>(i)], {"CasOd"}) + "-" +
           XmlValue(intervals[static_cast<std::size_t>(i)], {"CasDo"});
  };
  auto walk_heading = [&](int which) -> std::string {
    return r.Walks(which) != nullptr ? "Vycházky(" + std::to_string(which + 1) + ")" : std::string();
  };
  // Lower case makes the search below independent of how the note was typed, accented capitals
  // included.
  const std::string note = core::utf8_lower(r.Value({"Poznamka"}));

  if (!stays && ((line >= 19 && line <= 34) || (line >= 39 && line <= 69))) return {};
  // Kind 5 has no doctor, and DoctorLine is called below with labels on, so without this check the
  // bare labels would print.
  if (kind == 5 && line >= 13 && line <= 18) return {};
  switch (line) {
    case 1: return "Notifikace č. " + r.Value({"IdNotifikace"});
    case 2: {
      // Indexed by kind - 1, so the order is tied to the kind numbers: kind 3 takes "ukončení".
      // Any kind outside 1 to 5 would read past the array.
      static const char* const words[] = {"vzniku", "trvání", "ukončení", "změně", "stornování"};
      std::string text = std::string("Informace o ") + words[kind - 1] + " dočasné pracovní neschopnosti (DPN)";
      if (stays) text += XmlValue(r.details, {"KodDruhuNemoci"});
      // Quarantine is tested first, so a note that names both, such as "Izolace a KARANTÉNA",
      // prints as quarantine. The stem stops before the accented letter and so also matches a note
      // typed without accents.
      if (note.find("karan") != std::string::npos)
        text += " - karanténa";
      else if (note.find("izol") != std::string::npos)
        text += " - izolace";
      return text;
    }
    case 3: return r.Value({"Zamestnani", "NazevZamestnavatele"});
    case 4:
      return "IČ: " + r.Value({"Zamestnani", "IdentifikacniCisloOrganizace"}) +
             "  VS: " + r.Value({"Zamestnani", "VariabilniSymbol"});
    case 5:
      return "Druh činnosti: (" + r.Value({"Zamestnani", "KodDruhuCinnosti"}) + ") " +
             r.Value({"Zamestnani", "NazevDruhuCinnosti"});
    case 6: return "Jméno a příjmení: " + r.Value({"Zamestnanec", "Jmeno"}) + " " + r.Value({"Zamestnanec", "Prijmeni"});
    case 7: return "Datum narození: " + r.Value({"Zamestnanec", "DatumNarozeni"});
    case 8: return "Rodné číslo: " + r.Value({"Zamestnanec", "RodneCislo"});
    case 9: return "Číslo rozhodnutí: " + r.Value({"CisloRozhodnuti"});
    case 10: return kind <= 4 ? "Datum vzniku DPN: " + r.Value({"DatumNeschopenOd"}) : std::string();
    case 11:
      if (kind == 2) return "Trvání DPN potvrzeno ke dni: " + r.Value({"DatumVystaveniKeDni"});
      if (kind == 3 || kind == 4) return "Datum ukončení DPN: " + r.Value({"DatumNeschopenDo"});
      return {};
    case 12: {
      if (kind != 4) return {};
      std::string items;
      // The empty path reads the text of the item itself. Two items "A" and "B" print as "A,B";
      // without items only the label prints.
      for (TXMLNode* item : XmlChildren(r.node, "ZmenaAtributu")) {
        if (!items.empty()) items += ",";
        items += XmlValue(item, {});
      }
      return "Změna položek: " + items;
    }
    case 13: case 14: case 15: case 16: case 17: case 18: return DoctorLine(r.doctor, line - 13, true);
    case 19: return "Pracovní úraz:" + XmlValue(r.details, {"PracovniUraz"});
    case 20: return "Úraz zaviněný jinou osobou:" + XmlValue(r.details, {"UrazJinaOsoba"});
    case 21:
      return "Požití alkoholu nebo zneužití omamných nebo psychotropních látek:" +
             XmlValue(r.details, {"AlkoholOmamneLatky"});
    case 22: case 23: case 24: case 25: case 26: case 27: return address_line(0, line - 22);
    case 28: case 29: case 30: case 31: case 32: return walk_line(0, line - 28);
    case 33: return "Upřesnění neschopnosti";
    case 34: return walk_heading(0);
    case 35: return "Datum a čas stažení: " + r.Value({"CasStazeni"});
    case 36: return r.Value({"Poznamka"});
    case 37: {
      const std::string id = r.Value({"IdPripadu"});
      return id.empty() ? std::string() : "Id případu: " + id;
    }
    case 38: {
      const std::string made = r.Value({"DatumVznikuNotifikace"});
      return made.empty() ? std::string() : "Datum a čas vzniku notifikace: " + made;
    }
    case 39: return address_date(0, false);
    case 40: return address_date(0, true);
    case 42: case 43: case 44: case 45: case 46: case 47: return address_line(1, line - 42);
    case 48: case 49: case 50: case 51: case 52: return walk_line(1, line - 48);
    case 53: return walk_heading(1);
    case 54: case 55: case 56: case 57: case 58: case 59: return address_line(2, line - 54);
    case 60: case 61: case 62: case 63: case 64: return walk_line(2, line - 60);
    case 65: return address_date(2, false);
    case 66: return address_date(2, true);
    case 67: return walk_heading(2);
    // The second address has its dates here, after those of the third at 65 and 66, although its
    // other lines come first at 42 to 47. The numbers name fields of the form and do not follow
    // the order of the addresses.
    case 68: return address_date(1, false);
    case 69: return address_date(1, true);
    case 70:
      // The form holds three addresses, so the warning starts with the fourth and gives the full
      // count, "(4)". The kind check above need not cover this line, since Prepare leaves the list
      // empty for kinds other than 1 and 4.
      if (r.addresses.size() <= 3) return {};
      return "Upozornění, zaměstnanec má zadaných více adres pobytu(" + std::to_string(r.addresses.size()) +
             "), případně kontaktujte firmu Kovra pro zobrazení.";
    case 71:
      if (r.walks.size() <= 3) return {};
      return "Upozornění, zaměstnanec má více zadaných vycházek(" + std::to_string(r.walks.size()) +
             "), případně kontaktujte firmu Kovra pro zobrazení.";
    case 72: return r.doctor != nullptr ? "Ošetřující lékař" : std::string();
    case 73:
      if (!stays) return {};
      // Just the code URZ, in any letter case, prints as an injury. Every other code, and a
      // missing one, prints as an illness.
      return core::utf8_upper(XmlValue(r.details, {"KodDruhuNemoci"})) == "URZ" ? "Jiný úraz:A" : "Nemoc:A";
    case 74: return "Zaměstnavatel";
    case 75: return "Zaměstnanec";
    case 76: return "Rozhodnutí o dočasné pracovní neschopnosti";
    case 77: return "Sdělujeme Vám níže uvedené údaje o dočasné pracovní neschopnosti Vašeho zaměstnance.";
    case 79: return "Poznámka:";
    default: return {};
  }
}

std::string NoticeSheet::BenefitLine(int line) {
  const Record& r = *record_;
  const int kind = r.kind;
  const std::string decision = r.Value({"CisloRozhodnuti"});
  // Drops the label together with an empty value. Lines that join label and value directly keep
  // the bare label on the sheet instead.
  auto when = [](const std::string& label, const std::string& value) {
    return value.empty() ? std::string() : label + value;
  };
  auto hospitalisation = [&](int i) {
    return i < static_cast<int>(r.hospitalisations.size()) ? r.hospitalisations[static_cast<std::size_t>(i)]
                                                          : std::string();
  };
  TXMLNode* doctor = r.doctor;
  switch (line) {
    case 1: return "Notifikace č. " + r.Value({"IdNotifikace"});
    case 2:
      // The title has three endings: a paper case closes with its state, a school closure with the
      // school's name and number, and a submission with the correction mark.
      if (IsPaperCase(kind))
        return "Informace dávce NP - " + BenefitTitle(kind, decision) + " - " +
               sickleave::prints::CaseStateText(r.Value({"StavPripadu"}));
      if (kind == 30)
        return "Informace o dávce NP - " + BenefitTitle(kind, decision) + r.Value({"SkolaNazev"}) + "(" +
               r.Value({"SkolaIco"}) + ")";
      return "Informace o dávce NP - " + BenefitTitle(kind, decision) +
             notifications::CorrectionMarkText(r.Value({"OpravnePodani"}));
    case 3: {
      // The employer comes from the client settings here, while an incapacity notice reads it from
      // its own Zamestnani element. A setting left at "AAA" prints as empty.
      std::string text = Given(settings_.organisation);
      if (kind == 30) text += " - " + r.Value({"Jec"});
      return text;
    }
    case 4: return "IČ: " + Given(settings_.ico) + "  VS: " + Given(settings_.variable_number);
    case 6:
      // For kind 20 the person in the element is the employee. For the other kinds that person can
      // be someone else, such as the child cared for, so the employee's name comes from the
      // registration index.
      if (kind == 20) return "Jméno a příjmení: " + XmlValue(r.person, {"Jmeno"}) + " " + XmlValue(r.person, {"Prijmeni"});
      return "Jméno a příjmení: " + r.first_name + " " + r.surname;
    // The registration lookup gives only names and the personal number, so for kinds other than 20
    // the birth date and birth number lines carry just their labels.
    case 7: return "Datum narození: " + (kind == 20 ? XmlValue(r.person, {"DatumNarozeni"}) : std::string());
    case 8: return kind == 20 ? "Rodné číslo: " + XmlValue(r.person, {"RodneCislo"}) : std::string("Rodné číslo:");
    case 9: return "Číslo rozhodnutí: " + decision;
    case 10: return "Datum vystaveni : " + r.Value({IsPaperCase(kind) ? "DatumPapirovehoPodani" : "DatumVystaveni"});
    case 11:
      switch (kind) {
        case 22: case 23: return when("Datum OČR Od: ", r.Value({"DatumOd"}));
        case 24: return when("Datum DLO Od: ", r.Value({"DatumOd"}));
        case 27: return when("Datum trvání ke dni: ", r.Value({"DatumKeDni"}));
        case 28: case 29: return when("Datum trvání ke dni: ", r.Value({"TrvaniKeDni"}));
        case 30: {
          const std::string from = r.Value({"DatumOd"}), to = r.Value({"DatumDo"});
          // One date is enough to print both labels: a closure with only a start gives "Uzavřeno
          // Od: 2026-03-01 Do: ".
          if (from.empty() && to.empty()) return {};
          return "Uzavřeno Od: " + from + " Do: " + to;
        }
        default: return {};
      }
    // Labels are off here, unlike in IncapacityLine, so a benefit without a doctor leaves all six
    // lines empty.
    case 13: case 14: case 15: case 16: case 17: case 18: return DoctorLine(doctor, line - 13, false);
    case 21:
      switch (kind) {
        case 22: case 23: case 28:
          return "Nařízená karanténa dítěte: " + r.Value({"UdajeOsetrovaniPece", "NarizenaKarantena"});
        case 24: return "Navazující rozhodnutí: " + r.Value({"NavazujiciRozhodnuti"});
        case 26: return "Datum převzetí: " + r.Value({"PrevzetiDoPece", "DatumZmeny"});
        default: return {};
      }
    case 22:
      if (kind == 21) return "Hospitalizace dítěte (Od/Do)";
      if (kind == 24 || kind == 26 || IsPaperCase(kind)) return "Hospitalizace (Od/Do)";
      return {};
    case 33:
      if (kind == 21) return "Dítě";
      if (kind == 22 || kind == 23 || kind == 24 || kind == 28) return "Upřesnění";
      if (kind == 26) return "Převzetí do péče";
      return {};
    case 35: return "Datum a čas stažení: " + r.Value({"CasStazeniOdpovedi"});
    case 36: return IsSubmission(kind) ? r.Value({"StavZpracovani", "Poznamka"}) : std::string();
    case 37:
      if (kind == 20) {
        // The date of birth takes the place of the expected date as soon as it is filled in. With
        // neither, the label of the expected date prints alone.
        const std::string birth = r.Value({"DatumPorodu"});
        return birth.empty() ? "Datum očekávaného porodu: " + r.Value({"DatumOcekavanehoPorodu"})
                             : "Datum porodu: " + birth;
      }
      if (kind == 28) return when("Datum OČR Od: ", r.Value({"DatumOd"}));
      if (kind == 29) return when("Datum DLO Od: ", r.Value({"DatumOd"}));
      return {};
    case 38:
      if (IsPaperCase(kind)) return "Datum podání: " + r.Value({"DatumPapirovehoPodani"});
      if (IsSubmission(kind)) return "Datum a čas přijetí: " + r.Value({"DatumPrijeti"});
      return {};
    // Stays fill the fields in the order 39, 65, 68, 40, 66, 69, so two stays use 39 and 65. In an
    // incapacity notice the same fields hold the start and end dates of the addresses, which is
    // why the numbers jump.
    case 39: return hospitalisation(0);
    case 65: return hospitalisation(1);
    case 68: return hospitalisation(2);
    case 40: return hospitalisation(3);
    case 66: return hospitalisation(4);
    case 69: return hospitalisation(5);
    case 72: return doctor != nullptr ? "Vystavil lékař" : std::string();
    case 74: return "Zaměstnavatel";
    case 75: return r.personal_number.empty() ? "Zaměstnanec" : "Zaměstnanec( os. číslo:" + r.personal_number + " )";
    case 77:
      return kind == 30 ? "Sdělujeme Vám níže uvedené údaje k uzavření školy."
                        : "Sdělujeme Vám níže uvedené údaje k dávce nemocenského pojištění Vašeho zaměstnance.";
    case 79: return "Poznámka:";
    case 80: return "Pojištěnec (Ošetřovaná osoba)";
    case 81:
      return r.person ? "Jméno a příjmení: " + XmlValue(r.person, {"Jmeno"}) + " " + XmlValue(r.person, {"Prijmeni"})
                      : std::string();
    case 82: return r.person ? "Datum narození: " + XmlValue(r.person, {"DatumNarozeni"}) : std::string();
    case 83: return r.person ? "Rodné číslo: " + XmlValue(r.person, {"RodneCislo"}) : std::string();
    case 84:
      switch (kind) {
        case 21:
          return "Jméno a příjmení: " + XmlValue(r.person, {"Jmeno"}) + " " + XmlValue(r.person, {"Prijmeni"});
        case 22: case 23: case 28:
          return "Potřeba ošetřování osoby: " + r.Value({"UdajeOsetrovaniPece", "Onemocnela"});
        case 24: return "Inkurabilní stav: " + r.Value({"InkurabilniStav"});
        case 26: return "Převzetí do péče: " + r.Value({"PrevzetiDoPece", "PrevzetiDoPece"});
        default: return {};
      }
    case 85: return kind == 21 ? "Rodné číslo: " + XmlValue(r.person, {"RodneCislo"}) : std::string();
    case 86: return kind == 21 ? "Datum narození: " + XmlValue(r.person, {"DatumNarozeni"}) : std::string();
    case 87:
      return kind == 22 || kind == 23 || kind == 28
                 ? "Nemůže pečovat o dítě: " + r.Value({"UdajeOsetrovaniPece", "NemuzePecovatODite"})
                 : std::string();
    case 88:
      // Both labels read DatumDo; the kind decides between short and long-term care. Kinds 22 and
      // 24, which report a start, print nothing here.
      if (kind == 23 || kind == 28) return "Datum OČR Do: " + r.Value({"DatumDo"});
      if (kind == 25 || kind == 29) return "Datum DLO Do: " + r.Value({"DatumDo"});
      return {};
    case 89: case 90: case 91: case 92: case 93: case 94:
      return kind == 26 ? DoctorLine(XmlChild(XmlChild(r.node, "PrevzetiDoPece"), "LekarPredal"), line - 89, false)
                        : std::string();
    case 95: return kind == 26 ? "Předal lékař" : std::string();
    case 96: return IsSubmission(kind) ? "Identifikátor podání : " + r.Value({"IdPodani"}) : std::string();
    case 97: return IsPaperCase(kind) ? when("Datum storna : ", r.Value({"DatumStorna"})) : std::string();
    default: return {};
  }
}

namespace {

sickleave::prints::SheetSpec NoticeSheetSpec(const std::string& program_dir) {
  sickleave::prints::SheetSpec spec;
  spec.title = kNoticeReportTitle;
  spec.progress_title = kNoticeReportTitle;
  spec.template_file = kNoticeTemplateFile;
  // The folder name is appended directly, so program_dir has to end with a separator.
  spec.template_folder = program_dir + "PTS/";
  spec.lines = kNoticeLines;
  return spec;
}

// The job of the last print and the sheet its callback reads.
struct NoticePrintRun {
  // Members are destroyed in reverse order, so the job goes before the sheet that its callback
  // points to. Keep the sheet declared first.
  std::unique_ptr<NoticeSheet> sheet;
  std::unique_ptr<sickleave::prints::TDPNRolujKovraSes> job;
};
// The run is kept in the application context rather than in a global, and all the functions below
// reach the job and sheet through here.
NoticePrintRun& CurrentRun() { return pel::base::CurrentAppContext().LayerState<NoticePrintRun>(); }

// The constant exists for its initialiser, which registers the print at program start; nothing
// reads its value. The first callback ends the print, and the second reports true once no job is
// held.
[[maybe_unused]] const bool kNoticePrintRegistered = platform::register_process_state(
    "the sick-leave notice print job", [] { EndSickLeaveNoticePrint(); }, [] { return !CurrentRun().job; });

}  // namespace

void PrintSickLeaveNotices(const NoticeObjects& notices, const security::ClientSettingsRecord& settings,
                           const registered::RegistrationIndex* index, const std::string& program_dir) {
  // The earlier print has to end before a new sheet is stored, because the assignment below
  // destroys the old sheet while the old job's callback would still point to it.
  EndSickLeaveNoticePrint();
  NoticePrintRun& run = CurrentRun();
  // The index is passed on as a pointer and used again whenever a record is prepared, so it has to
  // outlive the print. Null is passed through to the lookup.
  run.sheet = std::make_unique<NoticeSheet>(notices, settings, index);
  NoticeSheet* sheet = run.sheet.get();
  // The callback captures the plain sheet pointer, which stays valid because the run owns the
  // sheet until after the job is gone. The job asks for as many records as there are notices.
  run.job = sickleave::prints::RunSheetJob(
      NoticeSheetSpec(program_dir), static_cast<int>(notices.size()),
      [sheet](int record, const std::string& column, std::string& text) { text = sheet->NoticeCellText(record, column); });
}

void EndSickLeaveNoticePrint() {
  NoticePrintRun& run = CurrentRun();
  // The job goes first, since its callback uses the sheet. With no print held, both resets do
  // nothing, so this can be called at any time, as each new print does.
  run.job.reset();
  run.sheet.reset();
}

// Null when no print is held. The run keeps ownership, so the pointer is good only until the next
// print or EndSickLeaveNoticePrint.
sickleave::prints::TDPNRolujKovraSes* SickLeaveNoticePrintJob() { return CurrentRun().job.get(); }

}  // namespace pel::clients::zorvik::print
