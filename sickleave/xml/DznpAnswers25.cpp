/*
 * Turns a loaded response about benefits other than sickness into 2025 notice records and merges
 * them into the stored list. ImportDznpAnswers25 hands ImportFolderWith two callbacks: one loads a
 * file and collects its notices in a batch, the other drops duplicates from the batch and adds the
 * rest to the stored list. Per file, the employer symbol is checked first, then the answers by
 * decision number and the answer by period go through the same reading of ten lists of filings and
 * cases. A Walk accompanies that reading and words the protocol lines. An item that breaks a rule
 * is reported and dropped while the others go on, but an exception aborts the pass.
 */
#include "sickleave/xml/DznpAnswers25.h"

#include <cstdint>
#include <concepts>
#include <memory>
#include <optional>
#include <vector>

#include "core/app/input_validators.h"
#include "core/dates/S_DATE.h"
#include "core/dates/S_DATETEXT.h"
#include "core/text/S_STR.h"
#include "sickleave/records/BenefitKinds.h"
#include "sickleave/records/NoticeKeys.h"
#include "sickleave/xml/DzdpnConversion.h"

namespace pel::sickleave::xml {
namespace {

using dpn25::Type_Dpn_obj;
using dzdpn_detail::ChildText;
using dzdpn_detail::W;
using pel::xml::TXMLNode;

// Closes the lines that announce a dropped item. A remark about an item that is kept must go to
// the protocol without it, as the handover check in ConvertDznpFiling does.
constexpr const char* kEnd = ". Tento element nebude zpracován";

// A date of an answer: "valid or empty" takes the empty text, "not empty"
// does not; valid means a calendar date of the years 1901 to 2099.
bool ReadDate(std::string_view text, bool may_be_empty, core::TYPDATUM& date) {
  // The result is reset at the start and again after a failed check, so no half-parsed date gets
  // out: after false it is empty, after true it is valid or, where allowed, empty.
  date = {};
  const std::string t = core::TrimSpaces(text);
  if (!core::ParseFlexibleDateText(t, date)) {
    date = {};
    return false;
  }
  // Emptiness is decided before the calendar check, so an optional date left blank never has to
  // count as a valid calendar day.
  if (core::IsEmptyDate(date)) return may_be_empty;
  if (!core::IsValidPackedDate(date, true)) {
    date = {};
    return false;
  }
  return true;
}

// The first ten characters of the download time, or today.
core::TYPDATUM DownloadDate(const std::string& text) {
  core::TYPDATUM d{};
  const std::string t = core::TrimSpaces(text);
  // From "2025-03-14T08:15:00" only "2025-03-14" is parsed. A missing or unreadable time gives
  // today without a protocol line, so the download time never refuses an item.
  if (t.empty() || !ReadDate(t.substr(0, 10), false, d)) d = core::TodayDate();
  return d;
}

// Stores a text without any check beyond trimming. The field's type is left open so that single
// constants and the members of a DoctorFields group pass through the same call.
template <class F>
void PutText(Type_Dpn_obj& r, const F& field, std::string_view utf8) {
  r.Fields().set(field, W(core::TrimSpaces(utf8)));
}

// The group `d` chooses the target fields, so the issuing doctor and the one handing over a
// patient share this code. Without a doctor the address is null as well, and both nulls go on to
// ChildText, which has to accept them.
void PutDoctor(Type_Dpn_obj& r, const DoctorFields& d, TXMLNode* doctor) {
  PutText(r, d.provider, ChildText(doctor, "NazevPzs"));
  PutText(r, d.name, ChildText(doctor, "JmenoLekare"));
  TXMLNode* address = doctor == nullptr ? nullptr : doctor->FindChild("AdresaIcpe");
  PutText(r, d.street, ChildText(address, "Ulice"));
  PutText(r, d.house, ChildText(address, "CisloPopisne"));
  PutText(r, d.orientation, ChildText(address, "CisloOrientacni"));
  PutText(r, d.town, ChildText(address, "NazevObce"));
  PutText(r, d.postcode, ChildText(address, "PostovniSmerovaciCislo"));
  PutText(r, d.country, ChildText(address, "KodStatu"));
}

// One walk over the answer data of an answer: where it is, for the lines.
struct Walk {
  // The path and the protocol are held by reference, so a Walk must not outlive the call that
  // built it; the two names are copies.
  const std::string& path;
  // Counted from 0 for the answers by decision number. The answer by period takes the number after
  // the last of them.
  int position;
  std::string answer_name;
  std::string decision;  // of the answer item
  NoticeProtocol& protocol;

  // With path "a.xml" and position 0 the line starts: V souboru: a.xml 0. elementu proměnné
  // "IXML_DleCislaRozh", and the comma is already part of it.
  [[nodiscard]] std::string Lead() const {
    return "V souboru: " + path + " " + std::to_string(position) + ". elementu proměnné " + answer_name + ",";
  }
  // The number quoted is the one of the enclosing answer, not the one read from the filing or case
  // itself.
  [[nodiscard]] std::string Q() const { return Lead() + " s Číslem rozhodnutí: " + decision; }
  // Info and Error return false on purpose, so a caller can report and refuse in a single return
  // or inside an && chain. Nothing is put between the parts, so `text` must bring its own leading
  // space and end with a separator.
  bool Info(const std::string& text, std::string_view offending) {
    protocol.Info(Q() + text + std::string(offending) + kEnd);
    return false;
  }
  bool Error(const std::string& text, std::string_view offending) {
    protocol.Error(Q() + text + std::string(offending) + kEnd);
    return false;
  }
  // A date field (an array's element by its index) by its rule; the
  // information line when it breaks it.
  template <platform::FieldConstant F, std::integral... I>
  bool Date(Type_Dpn_obj& r, const F& field, const std::string& text, bool may_be_empty, const std::string& line,
            I... index) {
    // The date is parsed into a local and stored only when it passes, so a refused text leaves the
    // field as it was. The optional index precedes the value; the callers count array slots from
    // 1.
    core::TYPDATUM d{};
    if (!ReadDate(text, may_be_empty, d)) return Info(line, text);
    r.Fields().set(field, index..., d);
    return true;
  }
  // A yes/no field ("A" 1, "N" or empty 0); the error line with the
  // check's text when it is anything else.
  template <platform::FieldConstant F, std::integral... I>
  bool YesNo(Type_Dpn_obj& r, const F& field, const std::string& text, const std::string& line, I... index) {
    bool yes = false;
    std::string problem;
    if (!core::ValidateANText(text, false, yes, problem)) return Error(line, problem);
    // The flag is stored as one byte, and the handover check reads it back with u8.
    r.Fields().set(field, index..., static_cast<std::uint8_t>(yes ? 1 : 0));
    return true;
  }
};

// How each list of the answer data is read: the element kind under which
// its decision number is checked and the person it names.
struct FilingList {
  // Kinds 1, 2, 3, 4, 6, 7, 8 and 10 are filings. Kinds 5 and 9 are cases, which ConvertDznpCase
  // reads without this struct.
  int element_kind;
  // The tag of the person's element, which differs by list: Pojistenka, Dite, OsetrovanaOsoba or
  // Pojistenec.
  const char* person;
};

// The person of a filing or a case: the names and the birth number as they
// come, the date of birth by its rule.
bool PutPerson(Walk& w, Type_Dpn_obj& r, TXMLNode* person, const std::string& birth_line) {
  // The names are stored before the date of birth is checked, so a false result leaves a partly
  // filled record that the caller must drop.
  PutText(r, dpn25::PERSON_FIRST_NAME, ChildText(person, "Jmeno"));
  PutText(r, dpn25::PERSON_SURNAME, ChildText(person, "Prijmeni"));
  if (!w.Date(r, dpn25::PERSON_BIRTH_DATE, ChildText(person, "DatumNarozeni"), true, birth_line)) return false;
  PutText(r, dpn25::PERSON_BIRTH_NUMBER, ChildText(person, "RodneCislo"));
  return true;
}

// The start of a case words its first detail without the phase.
bool CareDetails(Walk& w, Type_Dpn_obj& r, TXMLNode* details, const char* phase, bool case_start = false) {
  const std::string p(phase);
  const std::string ill = case_start ? " je chybný údaj Onemocněla: " : " je pro " + p + " chybný údaj Onemocněla: ";
  // The three flags fill slots 1 to 3 of CARE_DETAILS. The chain stops at the first bad flag, so
  // an item gets one line at most from here and the later slots stay unwritten.
  return w.YesNo(r, dpn25::CARE_DETAILS, ChildText(details, "Onemocnela"), ill, 1) &&
         w.YesNo(r, dpn25::CARE_DETAILS, ChildText(details, "NarizenaKarantena"),
                 " je pro " + p + " chybný údaj Nařízená karanténa: ", 2) &&
         w.YesNo(r, dpn25::CARE_DETAILS, ChildText(details, "NemuzePecovatODite"),
                 " je pro " + p + " chybný údaj Nemůže pečovat o dítě: ", 3);
}

// One filing into `r`; its notice kind into `kind`.
bool ConvertDznpFiling(Walk& w, int element_kind, TXMLIkrePodaniAbstractNpNahledType_ikreVratDzNp& item,
                       const FilingList& list, Type_Dpn_obj& r, int& kind) {
  // Which fields get written below depends on the element kind, so the record has to start
  // cleared. The kind counts as a start until the correction flag or the element kind says
  // otherwise.
  r.ClearRecord();
  kind = kKindStart;
  const std::string received = core::TrimSpaces(ChildText(&item, "DatumPrijeti"));
  std::string id = core::TrimSpaces(ChildText(&item, "IdNotifikace"));
  // Without an identifier of its own the filing takes the digits of its receipt time:
  // "2025-03-14T08:15:00" becomes "20250314081500".
  if (id.empty()) id = core::DigitsOnly(received);
  PutText(r, dpn25::NOTIFICATION_ID, id);
  PutText(r, dpn25::CASE_ID, ChildText(&item, "IdPodani"));
  const std::string decision = core::TrimSpaces(ChildText(&item, "CisloRozhodnuti"));
  PutText(r, dpn25::DECISION_NUMBER, decision);

  int benefit = -1;
  std::string problem;
  // The decision number must suit the element kind, and the same check yields the benefit kind,
  // which is set only after it has passed.
  if (!CheckTypOstPn(element_kind, decision, benefit, problem)) {
    w.protocol.Error(w.Lead() + " je problém: " + problem + kEnd);
    return false;
  }
  r.SetBenefitKind(static_cast<std::uint8_t>(benefit));

  bool corrective = false;
  if (!core::ValidateANText(ChildText(&item, "OpravnePodani"), false, corrective, problem))
    return w.Error(" je problém: ", problem);
  r.Fields().set(dpn25::CORRECTIVE_FILING, corrective ? 1 : 0);
  std::uint8_t corrects = 0;
  // This is the outcome for a corrected start, kinds 1, 2, 3 and 7. The branches below revise it
  // for the other kinds.
  if (corrective) {
    kind = kKindChange;
    corrects = kKindStart;
  }
  // A corrective end stays a change and names the end as what it corrects; a plain end becomes an
  // end and corrects nothing. For kind 4, "A" gives kKindChange with kKindEnd, and "N" gives
  // kKindEnd with 0.
  if (element_kind == 4 || element_kind == 8) {
    if (kind == kKindChange) corrects = kKindEnd; else kind = kKindEnd;
  } else if (element_kind == 10) {
    // Kind 10 is a change either way, so a corrective filing and a plain one differ only in what
    // REPLACED_KIND receives: kKindChange or 0.
    if (kind == kKindChange) corrects = kKindChange; else kind = kKindChange;
  } else if (element_kind == 6) {
    kind = kKindDuration;
  }
  r.Fields().set(dpn25::REPLACED_KIND, corrects);

  core::TDateTime stamp = 0;
  // The receipt time becomes the time of the notice, which the merge later compares to recognise
  // the same answer in two files. A time that can't be parsed therefore refuses the filing.
  if (!core::IsoDateTimeTextToDateTime(received, stamp)) return w.Info(" je chybný údaj Datum přijetí: ", received);
  r.SetNoticeDateTime(stamp);
  if (!w.Date(r, dpn25::ISSUE_DATE, ChildText(&item, "DatumVystaveni"), false, " je chybný údaj Datum vystavení: "))
    return false;

  TXMLNode* state = item.FindChild("StavZpracovani");
  // The state element itself is obligatory, but its change time is not: an empty one skips the
  // parser and is stored as 0, while a damaged one refuses the filing.
  if (state == nullptr) {
    w.protocol.Info(w.Q() + "chybí záznamy o Stavu zpracování" + kEnd);
    return false;
  }
  PutText(r, dpn25::FILING_STATE, ChildText(state, "StavPodani"));
  const std::string changed = core::TrimSpaces(ChildText(state, "CasZmeny"));
  core::TDateTime changed_at = 0;
  if (!changed.empty() && !core::IsoDateTimeTextToDateTime(changed, changed_at))
    return w.Info(" je chybný údaj Čas změny: ", changed);
  r.Fields().set(dpn25::STATE_CHANGED, changed_at);
  PutText(r, dpn25::AUTHORITY_NOTE, ChildText(state, "Poznamka"));
  PutDoctor(r, dpn25::kDoctor, item.FindChild("LekarVystavil"));
  r.Fields().set(dpn25::DOWNLOADED, DownloadDate(ChildText(&item, "CasStazeniOdpovedi")));

  // The words of the date of birth by the kind.
  const char* born = " je chybný údaj Datum narození: ";
  // Only the wording of the message depends on the kind here. The rule for the date is the same
  // for all filings.
  switch (element_kind) {
    case 3:
    case 7: born = " je pro Vznik chybný údaj Datum narození: "; break;
    case 4:
    case 8:
    case 10: born = " je pro Ukončení chybný údaj Datum narození: "; break;
    case 6: born = " je pro Trvání chybný údaj Datum narození: "; break;
    default: break;
  }
  if (!PutPerson(w, r, item.FindChild(list.person), born)) return false;

  switch (element_kind) {
    case 1:
      r.Fields().set(dpn25::BENEFIT_FLAG, 0);
      // In kind 1 the two benefit dates hold the day of birth and the expected day of birth, and
      // either may be empty.
      return w.Date(r, dpn25::BENEFIT_FROM, ChildText(&item, "DatumPorodu"), true, " je chybný údaj Datum narození: ") &&
             w.Date(r, dpn25::BENEFIT_TO, ChildText(&item, "DatumOcekavanehoPorodu"), true,
                    " je chybný údaj Datum narození: ");
    case 2: {
      // The list of stays exists only on the paternity class, while this function receives the
      // common base, hence the cast. A mismatch throws instead of refusing the item, and the file
      // callback turns that into an abort of the import.
      auto* paternity = dynamic_cast<TXMLPodaniPhdzdNahledType_ikreVratDzNp*>(&item);
      if (paternity == nullptr) throw pel::xml::XmlError("Interface not supported");
      TXMLHospitalizaceType_List& stays = paternity->HospitalizaceDitete();
      // At most five stays are taken. With seven in the document the last two are left out without
      // a protocol line.
      const int n = stays.Count() < 5 ? stays.Count() : 5;
      for (int k = 0; k < n; ++k) {
        // The first stay needs both of its dates, later ones may leave either empty. With no stays
        // the loop doesn't run and the filing is still accepted.
        if (!w.Date(r, dpn25::HOSPITALISED_FROM, ChildText(&stays[k], "DatumOd"), k > 0, " je chybný údaj Hospitalizace Od: ", k + 1) ||
            !w.Date(r, dpn25::HOSPITALISED_TO, ChildText(&stays[k], "DatumDo"), k > 0, " je chybný údaj Hospitalizace Do: ", k + 1))
          return false;
      }
      r.Fields().set(dpn25::BENEFIT_FLAG, 1);
      return true;
    }
    case 3:
      return CareDetails(w, r, item.FindChild("UdajeOsetrovaniPece"), "Vznik") &&
             w.Date(r, dpn25::BENEFIT_FROM, ChildText(&item, "DatumOd"), false,
                    " je pro Vznik chybný údaj DatumOd od lékaře: ");
    case 4:
      // An end of care must bring its first day as well as its last one, so the end notice holds
      // the whole period by itself.
      return CareDetails(w, r, item.FindChild("UdajeOsetrovaniPece"), "Ukončení") &&
             w.Date(r, dpn25::BENEFIT_FROM, ChildText(&item, "DatumOd"), false,
                    " je pro Ukončení chybný údaj DatumOd od lékaře: ") &&
             w.Date(r, dpn25::BENEFIT_TO, ChildText(&item, "DatumDo"), false,
                    " je pro Ukončení chybný údaj DatumDo od lékaře: ");
    case 6:
      // The day is obligatory and goes to SECOND_DATE, the same field that the duration notice of
      // a case uses.
      return w.Date(r, dpn25::SECOND_DATE, ChildText(&item, "DatumKeDni"), false,
                    " je pro Trvání chybný údaj datum Vystaveno ke dni: ");
    case 7: {
      TXMLNode* stay = item.FindChild("Hospitalizace");
      // Slots 1 and 2 of CARE_DETAILS mean something else here than in CareDetails: the incurable
      // state and the follow-on decision. A reader of the record has to know the element kind to
      // interpret them.
      return w.YesNo(r, dpn25::CARE_DETAILS, ChildText(&item, "InkurabilniStav"),
                     " je pro Vznik chybný údaj Inkurabilní stav: ", 1) &&
             w.YesNo(r, dpn25::CARE_DETAILS, ChildText(&item, "NavazujiciRozhodnuti"),
                     " je pro Vznik chybný údaj Navazující rozhodnutí: ", 2) &&
             w.Date(r, dpn25::BENEFIT_FROM, ChildText(&item, "DatumOd"), false,
                    " je pro Vznik chybný údaj DatumOd od lékaře: ") &&
             w.Date(r, dpn25::HOSPITALISED_FROM, ChildText(stay, "DatumOd"), true, " je pro Vznik chybný údaj Hospitalizace Od: ", 1) &&
             w.Date(r, dpn25::HOSPITALISED_TO, ChildText(stay, "DatumDo"), true, " je pro Vznik chybný údaj Hospitalizace Do: ", 1);
    }
    case 8:
      // This filing has no first day to read, so BENEFIT_FROM stays as the clearing left it.
      return w.Date(r, dpn25::BENEFIT_TO, ChildText(&item, "DatumDo"), false,
                    " je pro Ukončení chybný údaj DatumDo od lékaře: ");
    case 10: {
      TXMLNode* change = item.FindChild("ZmenaHospitalizace");
      // The change carries a single stay, which goes to slot 1, and both of its dates may be
      // empty.
      if (!w.Date(r, dpn25::HOSPITALISED_FROM, ChildText(change, "HospitalizaceOd"), true,
                  " je pro Změnu chybný údaj Hospitalizace Od: ", 1) ||
          !w.Date(r, dpn25::HOSPITALISED_TO, ChildText(change, "HospitalizaceDo"), true,
                  " je pro Změnu chybný údaj Hospitalizace Do: ", 1))
        return false;
      TXMLNode* care = item.FindChild("PrevzetiDoPece");
      const std::string taken = ChildText(care, "PrevzetiDoPece");
      if (!w.YesNo(r, dpn25::HANDED_OVER, taken, " je pro Změnu chybný údaj Převzetí do péče: ")) return false;
      const std::string on = ChildText(care, "DatumZmeny");
      if (!w.Date(r, dpn25::HANDOVER_DATE, on, true, " je pro Změnu chybný údaj Datum změny převzetí do péče: "))
        return false;
      // A handover without its date is only remarked on, and the filing is kept. The line goes
      // straight to the protocol because Walk's own Info would add that the element is not
      // processed, and would return false.
      if (r.Fields().u8(dpn25::HANDED_OVER) == 1 && core::TrimSpaces(on).empty())
        w.protocol.Info(w.Q() +
                        " je nastaveno Převzetí do péče, ale není nastaveno Datum změny převzetí do péče. Zpracujeme, "
                        "ale vemte prosím na vědomí");
      PutDoctor(r, dpn25::kHandoverDoctor, care == nullptr ? nullptr : care->FindChild("LekarPredal"));
      return true;
    }
    default:
      return true;
  }
}

// Writes a date as a number: 14 March 2025 gives 20250000 + 300 + 14 = 20250314. An empty date is
// 0 and so adds nothing to the sum in a case's fallback identifier.
std::int64_t YmdNumber(core::TYPDATUM d) {
  return core::IsEmptyDate(d) ? 0 : static_cast<std::int64_t>(d.ROK) * 10000 + d.MES * 100 + d.DEN;
}

// A whole case: up to four notices, start, duration, hospitalisation and
// end, or none at all when a rule is broken.
using Notices = std::vector<std::unique_ptr<Type_Dpn_obj>>;
// Checks the dates, fills a base record with what the notices share, then makes one copy for each
// group of dates present. An early return destroys the notices already made, so a case reaches the
// batch whole or not at all.
std::optional<Notices> ConvertDznpCase(Walk& w, int element_kind, TXMLPripadAbstractNpNahled_ikreVratDzNp& item) {
  const bool care = element_kind == 5;
  const core::TYPDATUM downloaded = DownloadDate(ChildText(&item, "CasStazeniOdpovedi"));
  const std::string paper = core::TrimSpaces(ChildText(&item, "DatumPapirovehoPodani"));
  core::TYPDATUM p{};
  if (!ReadDate(paper, true, p)) {
    w.protocol.Info("V souboru: " + w.path + " " + std::to_string(w.position) + ". elementu proměnné " + w.answer_name +
                    " s Číslem rozhodnutí: " + w.decision + " je chybný údaj Datum papírového podání: " + paper + kEnd);
    return std::nullopt;
  }
  // Without a paper date the download date stands in, both as the issue date and as the day in the
  // notices' times.
  if (core::IsEmptyDate(p)) p = downloaded;

  Type_Dpn_obj base;
  base.ClearRecord();
  base.Fields().set(dpn25::ISSUE_DATE, p);

  core::TYPDATUM from{}, as_of{}, to{}, stay_from{}, stay_to{};
  TXMLHospitalizaceType_List& stays = item.Hospitalizace();
  TXMLNode* first_stay = stays.Count() > 0 ? &stays[0] : nullptr;
  // Pairs each text with its target and its message, so one loop can apply the same rule. The
  // order of the rows decides which bad date is reported, since the first one ends the case.
  const struct {
    std::string text;
    core::TYPDATUM* date;
    const char* line;
  } dates[] = {
      {ChildText(&item, "DatumOd"), &from, " je pro Vznik chybný údaj DatumOd od lékaře: "},
      {ChildText(&item, "TrvaniKeDni"), &as_of, " je chybný údaj datum Trvání ke dni: "},
      {ChildText(first_stay, "DatumOd"), &stay_from, " je chybný údaj datum 1. Hospitalizace Od: "},
      {ChildText(first_stay, "DatumDo"), &stay_to, " je chybný údaj datum 1. Hospitalizace Do: "},
      {ChildText(&item, "DatumDo"), &to, " je chybný údaj DatumDo od lékaře: "},
  };
  for (const auto& d : dates)
    if (!ReadDate(d.text, true, *d.date)) {
      w.Info(d.line, core::TrimSpaces(d.text));
      return std::nullopt;
    }
  const bool start = !core::IsEmptyDate(from);
  const bool duration = !core::IsEmptyDate(as_of);
  // One date of the first stay is enough. If the first stay has neither, no hospitalisation notice
  // is made and the later stays are not looked at.
  const bool hospital = !core::IsEmptyDate(stay_from) || !core::IsEmptyDate(stay_to);
  const bool end = !core::IsEmptyDate(to);

  const std::string state = core::TrimSpaces(ChildText(&item, "StavPripadu"));
  PutText(base, dpn25::CASE_STATE, state);
  std::string case_id = core::TrimSpaces(ChildText(&item, "IdNotifikace"));
  // The fallback adds the dates as numbers and appends the state. A paper date of 14 March 2025
  // and a start of 10 March 2025, with nothing else, give 20250314 + 20250310 = 40500624 and then
  // the state.
  if (case_id.empty())
    case_id = std::to_string(YmdNumber(p) + YmdNumber(from) + YmdNumber(as_of) + YmdNumber(to)) + state;
  const std::string decision = core::TrimSpaces(ChildText(&item, "CisloRozhodnuti"));
  PutText(base, dpn25::DECISION_NUMBER, decision);

  int benefit = -1;
  std::string problem;
  if (!CheckTypOstPn(element_kind, decision, benefit, problem)) {
    w.protocol.Error(w.Lead() + " je problém: " + problem + kEnd);
    return std::nullopt;
  }
  base.SetBenefitKind(static_cast<std::uint8_t>(benefit));
  PutDoctor(base, dpn25::kDoctor, item.FindChild("LekarVystavil"));
  base.Fields().set(dpn25::DOWNLOADED, downloaded);
  if (!PutPerson(w, base, item.FindChild("OsetrovanaOsoba"), " je chybný údaj Datum narození: ")) return std::nullopt;

  Notices made;
  // Copies the base record as it stands at the call, so everything the notices share must be
  // filled in before the first use. The digit is added to the case identifier to tell the notices
  // of one case apart.
  auto notice = [&](char digit, std::uint8_t kind, const char* fraction) -> Type_Dpn_obj* {
    auto made_one = std::make_unique<Type_Dpn_obj>(base.RecordBuffer());
    Type_Dpn_obj& n = *made_one;
    PutText(n, dpn25::NOTIFICATION_ID, case_id + digit);
    n.SetKind(kind);
    n.Fields().set(dpn25::REPLACED_KIND, 7);
    // The notices of a case share one day at midnight and differ by their milliseconds, 001 to
    // 004, so each has its own time and they run from start to end.
    const std::string built = core::DateToDotText(p) + "T00:00:00." + fraction;
    core::TDateTime stamp = 0;
    if (!core::IsoDateTimeTextToDateTime(built, stamp)) {
      w.Error(" se nepodařilo převést údaj DatumPrijeti: ", built);
      return nullptr;
    }
    n.SetNoticeDateTime(stamp);
    made.push_back(std::move(made_one));
    // The pointer is borrowed from `made`. It stays valid when the vector grows, because only the
    // owning pointers move and not the records.
    return made.back().get();
  };
  // Only kind 5 has care details. For kind 9 this stays null and isn't used, since both calls of
  // CareDetails depend on `care`.
  TXMLNode* details = care ? item.FindChild("UdajeOsetrovaniPece") : nullptr;
  if (start) {
    Type_Dpn_obj* n = notice('1', kKindStart, "001");
    if (n == nullptr) return std::nullopt;
    n->Fields().set(dpn25::BENEFIT_FROM, from);
    if (care && !CareDetails(w, *n, details, "Vznik", true)) return std::nullopt;
  }
  if (duration) {
    Type_Dpn_obj* n = notice('2', kKindDuration, "002");
    if (n == nullptr) return std::nullopt;
    n->Fields().set(dpn25::SECOND_DATE, as_of);
  }
  if (hospital) {
    Type_Dpn_obj* n = notice('5', kKindChange, "003");
    if (n == nullptr) return std::nullopt;
    // The first stay was already read with the table of dates above, so the loop starts with the
    // second, which goes to slot 2. The limit of five covers the first stay too.
    n->Fields().set(dpn25::HOSPITALISED_FROM, 1, stay_from);
    n->Fields().set(dpn25::HOSPITALISED_TO, 1, stay_to);
    const int count = stays.Count() < 5 ? stays.Count() : 5;
    for (int k = 1; k < count; ++k) {
      const std::string number = std::to_string(k + 1);
      const std::string a = ChildText(&stays[k], "DatumOd");
      const std::string b = ChildText(&stays[k], "DatumDo");
      core::TYPDATUM da{}, db{};
      if (!ReadDate(a, true, da)) {
        w.Info(" je chybný údaj datum " + number + ". Hospitalizace Od: ", a);
        return std::nullopt;
      }
      if (!ReadDate(b, true, db)) {
        w.Info(" je chybný údaj datum " + number + ". Hospitalizace Do: ", b);
        return std::nullopt;
      }
      n->Fields().set(dpn25::HOSPITALISED_FROM, k + 1, da);
      n->Fields().set(dpn25::HOSPITALISED_TO, k + 1, db);
    }
  }
  if (end) {
    Type_Dpn_obj* n = notice('3', kKindEnd, "004");
    if (n == nullptr) return std::nullopt;
    n->Fields().set(dpn25::BENEFIT_TO, to);
    // The first day could be empty in the table above but is obligatory here. A care case with an
    // end and no start is therefore refused entirely, including a duration notice that was already
    // made.
    if (care) {
      const std::string text = ChildText(&item, "DatumOd");
      if (!w.Date(*n, dpn25::BENEFIT_FROM, text, false, " je pro Ukončení chybný údaj DatumOd od lékaře: ") ||
          !CareDetails(w, *n, details, "Ukončení"))
        return std::nullopt;
    }
  }
  // The result may be an empty list: a case without these dates passes all checks and adds nothing
  // to the batch.
  return made;
}

template <class Item>
void FilingsOf(Walk& w, THostedCollection<Item>& list, int element_kind, const char* person,
               dpn25::TExtObjectListDpn25& batch) {
  const FilingList how{element_kind, person};
  const int count = list.Count();
  for (int i = 0; i < count; ++i) {
    // A new record for each filing keeps one item's fields out of the next. A refused filing has
    // already written its line, so the loop simply goes on.
    Type_Dpn_obj r;
    int kind = 0;
    if (!ConvertDznpFiling(w, element_kind, list[i], how, r, kind)) continue;
    r.SetKind(static_cast<std::uint8_t>(kind));
    batch.Add(std::make_unique<Type_Dpn_obj>(r.RecordBuffer()));
  }
}

template <class Item>
void CasesOf(Walk& w, THostedCollection<Item>& list, int element_kind, dpn25::TExtObjectListDpn25& batch) {
  const int count = list.Count();
  for (int i = 0; i < count; ++i) {
    auto notices = ConvertDznpCase(w, element_kind, list[i]);
    if (!notices) continue;
    // The notices enter the batch in the order they were made, and the batch takes over their
    // ownership.
    for (auto& n : *notices) batch.Add(std::move(n));
  }
}

// The ten lists of an answer's data, each from its first item to its last.
void ConvertDznpAnswerData(Walk& w, TXMLIkreVratDzNpVystupDataType_ikreVratDzNp& data,
                           dpn25::TExtObjectListDpn25& batch) {
  // The number given with each list selects the branches in the conversion, and the tag names its
  // person element, so both must change together with the list. PodaniPuvz, the eleventh list of
  // previews, is not read here.
  FilingsOf(w, data.PodaniPdp(), 1, "Pojistenka", batch);
  FilingsOf(w, data.PodaniPhdzd(), 2, "Dite", batch);
  FilingsOf(w, data.PodaniRpop1(), 3, "OsetrovanaOsoba", batch);
  FilingsOf(w, data.PodaniRpdp1(), 7, "OsetrovanaOsoba", batch);
  FilingsOf(w, data.PodaniPtNp(), 6, "OsetrovanaOsoba", batch);
  FilingsOf(w, data.PodaniHolNp(), 10, "Pojistenec", batch);
  FilingsOf(w, data.PodaniRpop2(), 4, "OsetrovanaOsoba", batch);
  FilingsOf(w, data.PodaniRpdp2(), 8, "OsetrovanaOsoba", batch);
  CasesOf(w, data.PripadRpop(), 5, batch);
  CasesOf(w, data.PripadRpdp(), 9, batch);
}

}  // namespace

int ImportDznpAnswerFile(const std::string& path, TXMLDznpOdpovedType& root, bool check_vs,
                         dpn25::TExtObjectListDpn25& batch, NoticeProtocol& protocol, const std::string& company_vs) {
  const std::string vs = NormalisedVariableSymbol(ChildText(root.FindChild("Zamestnavatel"), "VS"));
  // Only the symbol from the file is normalised here, so `company_vs` must arrive normalised
  // already. A file without a symbol passes the check, and a refused file leaves the batch
  // untouched.
  if (check_vs && !vs.empty() && vs != company_vs) {
    protocol.Error("Nesouhlasí variabilní symbol (v XML souboru " + vs + " <> " + company_vs + " z parametrů) - " +
                   path + " nebude vůbec načten.");
    return 2;
  }
  int answers = 0;
  if (auto* by_decision =
          root.FindChildAs<TXMLDznpOdpovedType_VratDzNpDleCislaRozhodnutiOdpoved>("VratDzNpDleCislaRozhodnutiOdpoved")) {
    answers = by_decision->Count();
    for (int i = 0; i < answers; ++i) {
      auto& answer = (*by_decision)[i];
      const std::string decision = ChildText(&answer, "CisloRozhodnuti");
      Walk w{path, i, kAnswerByDecision, decision, protocol};
      auto* data = answer.FindChildAs<TXMLIkreVratDzNpVystupDataType_ikreVratDzNp>("OdpovedData");
      // An answer without data costs only itself; the loop goes on with the next one.
      if (data == nullptr) {
        protocol.Error("Neočekávaná chyba! V souboru: " + path + " " + std::to_string(i) + ". elementu proměnné " +
                       kAnswerByDecision + ", " + " s Číslem rozhodnutí: " + decision + " chybí element proměnné " +
                       "\"OdpovedData\"");
        continue;
      }
      ConvertDznpAnswerData(w, *data, batch);
    }
  }
  auto* by_period = root.FindChildAs<TXMLDznpOdpovedType_VratDzNpZaObdobiOdpoved>("VratDzNpZaObdobiOdpoved");
  if (by_period == nullptr) return 0;
  auto* data = by_period->FindChildAs<TXMLIkreVratDzNpVystupDataType_ikreVratDzNp>("OdpovedData");
  // Returning 1 doesn't undo anything: notices from the answers by decision number stay in the
  // batch, and the file callback treats 1 like 0.
  if (data == nullptr) {
    TXMLNode* period = by_period->FindChild("ObdobiZmen");
    protocol.Error("Neočekávaná chyba! V souboru: " + path + " " + std::to_string(answers) + ". elementu proměnné " +
                   kAnswerByPeriod + "," + " pro Období: " + ChildText(period, "DatumOd") + " - " +
                   ChildText(period, "DatumDo") + " chybí element proměnné " + "\"OdpovedData\"");
    return 1;
  }
  // The lines of the answer by period stand at its position behind the
  // answers by decision number, without a decision number of their own;
  // they still name the answers by decision number, as every filing's do.
  Walk w{path, answers, kAnswerByDecision, "", protocol};
  ConvertDznpAnswerData(w, *data, batch);
  return 0;
}

DzdpnImportOutcome ImportDznpAnswers25(const DzdpnImportRun& run) {
  using List = dpn25::TExtObjectListDpn25;
  const dzdpn_detail::ImportPass pass{dzdpn25_detail::Image25(), "Zahájen import notifikací OST PN do mezd.",
                                      "Počet nových notifikací OST pracovních nechopností: ", nullptr, 2, false};
  const std::string company_vs = run.check_vs ? NormalisedVariableSymbol(run.company_vs) : std::string();
  const bool check_vs = run.check_vs;
  // The batch is filled directly, file by file. Only the result 2 is reported as a refusal.
  auto take = [check_vs](const std::string& bytes, const NotificationSource& source, const std::string& vs,
                         NoticeProtocol& protocol, List& batch) {
    const DznpOdpoved loaded = LoadDznpOdpovedFromStream(bytes);
    if (loaded.root == nullptr) return dzdpn_detail::FileTaken{dzdpn_detail::FileTaken::Is::Unreadable, {}};
    try {
      if (ImportDznpAnswerFile(source.folder + source.file_name, *loaded.root, check_vs, batch, protocol, vs) == 2)
        return dzdpn_detail::FileTaken{dzdpn_detail::FileTaken::Is::Refused, {}};
    } catch (const std::exception& e) {
      return dzdpn_detail::FileTaken{dzdpn_detail::FileTaken::Is::Abort, std::string("Chyba ") + e.what()};
    }
    return dzdpn_detail::FileTaken{};
  };
  auto merge = [](List& stored, List& batch, NoticeProtocol& protocol) {
    // An answer in two files is kept once: equal in decision number, kind,
    // corrected kind and time, the one nearest the end survives.
    batch.SortByIndex(dpn25::kOrderAnswers, -1, false);
    // Runs from the end so that a deletion doesn't disturb the positions still to be visited. With
    // three equal answers at 0, 1 and 2, step 2 deletes the one at 1, step 1 deletes the one at 0,
    // and the former last remains.
    for (int i = batch.Count() - 1; i > 0; --i)
      if (List::KeyOrder8(*batch.At(i - 1)) == List::KeyOrder8(*batch.At(i))) batch.Delete(i - 1);
    // The stored list is put into the same order as the batch before the two are merged.
    stored.SortByIndex(dpn25::kOrderAnswers, -1, false);
    const std::vector<std::string> lines = stored.AddResponses(batch, &protocol);
    for (const std::string& line : lines) protocol.Info(line);
    return static_cast<int>(lines.size());
  };
  return dzdpn_detail::ImportFolderWith<List>(pass, run.folder, run.notice_file, company_vs, take, merge);
}

}  // namespace pel::sickleave::xml
