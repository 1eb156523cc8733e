#pragma once
// What the imports of received sick-leave responses share between the two
// notice generations: the reading of one notification into a record image
// (where the fields lie is given by a layout of the generation) and the
// pass over the response files of a hand-over folder.

#include <algorithm>
#include <cstdint>
#include <exception>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/codepages/code_pages.h"
#include "core/dates/S_DATE.h"
#include "core/dates/S_DATETEXT.h"
#include "core/files/file_utils.h"
#include "core/text/S_STR.h"
#include "platform/bytes/field.h"
#include "sickleave/records/Dpn25List.h"
#include "sickleave/records/Dpn25Record.h"
#include "sickleave/records/DpnRecord.h"
#include "sickleave/records/NoticeKeys.h"
#include "sickleave/records/NoticeLayouts.h"
#include "sickleave/xml/DZDPN20V2.h"
#include "sickleave/xml/ResponseImport.h"

namespace pel::sickleave::xml::dzdpn_detail {

// A received file is read, never written: a child is looked up without the
// binding's create-on-access, so an absent element stays absent.
inline std::string ChildText(pel::xml::TXMLNode* parent, std::string_view tag) {
  if (parent == nullptr) return {};
  pel::xml::TXMLNode* child = parent->FindChild(tag);
  return child == nullptr ? std::string() : child->Text();
}

// The record holds Windows-1250; the binding gives UTF-8.
inline std::string W(std::string_view utf8) { return core::FromUtf8(core::CodeTable::Windows1250, utf8); }

// The item of a start or a change carries its own lists.
template <class T>
T& As(TXMLNotifikaceAbstractV2Type& item) {
  auto* typed = dynamic_cast<T*>(&item);
  if (typed == nullptr) throw pel::xml::XmlError("Interface not supported");
  return *typed;
}

inline bool SameNameNoCase(std::string_view a, std::string_view b) {
  return core::SameAsciiTextNoCase(core::TrimSpaces(a), b);
}

// The attribute names a change lists; an empty item names nothing (the
// binding refuses to read it).
inline std::vector<std::string> ChangedAttributeNames(TXMLZmenaDpnInfoV2Type& change) {
  TXMLZmenaUdajeNaPripaduTypeList& names = change.ZmenaAtributu();
  std::vector<std::string> texts;
  const int named = names.Count();
  for (int i = 0; i < named; ++i) {
    try {
      texts.push_back(names[i]);
    } catch (const pel::xml::XmlError&) {
    }
  }
  return texts;
}
inline bool NamesAttribute(const std::vector<std::string>& names, std::string_view name) {
  for (const std::string& t : names)
    if (SameNameNoCase(t, name)) return true;
  return false;
}

// The first `count` characters of a UTF-8 text.
inline std::string FirstChars(const std::string& text, std::size_t count) {
  std::size_t at = 0;
  for (std::size_t n = 0; at < text.size() && n < count; ++n) {
    ++at;
    while (at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) ++at;
  }
  return text.substr(0, at);
}

// The fields of a generation's record that a notification fills.
template <class Record>
struct NoticeFields;
template <>
struct NoticeFields<dpn25::Type_Dpn_obj> {
  static constexpr auto& id = dpn25::NOTIFICATION_ID;
  static constexpr auto& decision = dpn25::DECISION_NUMBER;
  static constexpr auto& first = dpn25::PERSON_FIRST_NAME;
  static constexpr auto& surname = dpn25::PERSON_SURNAME;
  static constexpr auto& birth_date = dpn25::PERSON_BIRTH_DATE;
  static constexpr auto& birth_number = dpn25::PERSON_BIRTH_NUMBER;
  static constexpr auto& vs = dpn25::VARIABLE_SYMBOL;
  static constexpr auto& activity = dpn25::ACTIVITY_KIND;
  static constexpr auto& organisation = dpn25::ORGANISATION_ID;
  static constexpr auto& downloaded = dpn25::DOWNLOADED;
  static constexpr auto& case_id = dpn25::CASE_ID;
  static constexpr auto& note = dpn25::AUTHORITY_NOTE;
  static constexpr auto& incapacity_from = dpn25::INCAPACITY_FROM;
  static constexpr auto& as_of = dpn25::SECOND_DATE;
  static constexpr auto& incapacity_to = dpn25::INCAPACITY_TO;
  static constexpr auto& disease_kind = dpn25::DISEASE_KIND;
  static constexpr auto& work_injury = dpn25::WORK_INJURY;
  static constexpr auto& by_other = dpn25::INJURY_BY_OTHER;
  static constexpr auto& alcohol = dpn25::ALCOHOL_OR_DRUGS;
  static constexpr auto& changed = dpn25::CHANGED_ATTRIBUTES;
  static constexpr auto& end_data = dpn25::END_DATA;
  static constexpr auto& outing_from = dpn25::OUTING_FROM;
  static constexpr auto& outing_to = dpn25::OUTING_TO;
  static constexpr auto& outing_time_from = dpn25::OUTING_TIME_FROM;
  static constexpr auto& outing_time_to = dpn25::OUTING_TIME_TO;
  static constexpr auto& stay_1_from = dpn25::STAY_1_VALID_FROM;
  static constexpr auto& stay_1_to = dpn25::STAY_1_VALID_TO;
  static constexpr auto& stay_2_from = dpn25::STAY_2_VALID_FROM;
  static constexpr auto& stay_2_to = dpn25::STAY_2_VALID_TO;
};
// The older record keeps the as-of date and the end of the incapacity in
// one field.
template <>
struct NoticeFields<dpn::Type_Dpn_obj> {
  static constexpr auto& id = dpn::NOTIFICATION_ID;
  static constexpr auto& decision = dpn::DECISION_NUMBER;
  static constexpr auto& first = dpn::FIRST_NAME;
  static constexpr auto& surname = dpn::SURNAME;
  static constexpr auto& birth_date = dpn::BIRTH_DATE;
  static constexpr auto& birth_number = dpn::BIRTH_NUMBER;
  static constexpr auto& vs = dpn::VARIABLE_SYMBOL;
  static constexpr auto& activity = dpn::ACTIVITY_KIND;
  static constexpr auto& organisation = dpn::ORGANISATION;
  static constexpr auto& downloaded = dpn::DOWNLOAD_DATE;
  static constexpr auto& case_id = dpn::CASE_ID;
  static constexpr auto& note = dpn::NOTE;
  static constexpr auto& incapacity_from = dpn::INCAPACITY_FROM;
  static constexpr auto& as_of = dpn::SECOND_DATE;
  static constexpr auto& incapacity_to = dpn::SECOND_DATE;
  static constexpr auto& disease_kind = dpn::DISEASE_KIND;
  static constexpr auto& work_injury = dpn::WORK_INJURY;
  static constexpr auto& by_other = dpn::INJURY_BY_OTHER;
  static constexpr auto& alcohol = dpn::ALCOHOL_OR_DRUGS;
  static constexpr auto& changed = dpn::CHANGED_ATTRIBUTES;
  static constexpr auto& end_data = dpn::END_DATA;
  static constexpr auto& outing_from = dpn::OUTING_FROM;
  static constexpr auto& outing_to = dpn::OUTING_TO;
  static constexpr auto& outing_time_from = dpn::OUTING_TIME_FROM;
  static constexpr auto& outing_time_to = dpn::OUTING_TIME_TO;
  static constexpr auto& stay_1_from = dpn::STAY_1_VALID_FROM;
  static constexpr auto& stay_1_to = dpn::STAY_1_VALID_TO;
  static constexpr auto& stay_2_from = dpn::STAY_2_VALID_FROM;
  static constexpr auto& stay_2_to = dpn::STAY_2_VALID_TO;
};

// Where a generation keeps the doctor and the stays of a notification (the
// outings and the stays' dates are fields, NoticeFields), and the few rules
// in which the older generation reads it otherwise.
struct NoticeImage {
  DoctorFields doctor;
  StayAddressFields stay[2];
  // The older reading: an unreadable start date refuses the notice, the
  // line prefix is cut piece by piece, and its own words for a symbol.
  bool older;
};

// The state of one conversion: the item, the record and the line prefix.
template <class Record>
struct Conversion {
  using F = NoticeFields<Record>;
  const NoticeImage& at;
  int kind;
  pel::xml::TXMLNode& item;
  NoticeProtocol& protocol;
  Record& record;
  std::string id, first, surname, birth;

  // "V notifikaci: <id> zaměstnance <surname> <first> <birth number>"; the
  // older reading holds the pieces to 52, 65, 165 and 166 characters.
  [[nodiscard]] std::string Prefix() const {
    if (!at.older) return "V notifikaci: " + id + " zaměstnance " + surname + " " + first + " " + birth;
    std::string p = FirstChars("V notifikaci: " + id, 52);
    p = FirstChars(p + " zaměstnance ", 65);
    p = FirstChars(p + surname, 165);
    p = FirstChars(p + " ", 166);
    return p + first + " " + birth;
  }
  bool Refuse(std::string_view text) {
    protocol.Error(Prefix() + std::string(text));
    return false;
  }
  void Note(std::string_view text) { protocol.Info(Prefix() + std::string(text)); }

  void PutText(const platform::StoredTextField& field, std::string_view utf8) {
    record.Fields().set(field, W(core::TrimSpaces(utf8)));
  }
  template <platform::FieldConstant Field>
  void PutText(const Field& field, std::string_view utf8) {
    record.Fields().set(field, W(core::TrimSpaces(utf8)));
  }
  // A date text as both generations read it: only a calendar date, so that
  // no 32nd day or 13th month gets stored (the flexible reading checks no
  // calendar).
  [[nodiscard]] bool ReadDate(std::string_view text, core::TYPDATUM& date) const {
    if (!core::ParseFlexibleDateText(text, date)) return false;
    if (!core::IsValidDateParts(date.ROK, date.MES, date.DEN, false)) {
      date = {};
      return false;
    }
    return true;
  }
  // A date field; an unreadable text leaves it empty and, with a message,
  // says so in the protocol (the notification is still loaded).
  template <platform::FieldConstant Field>
  bool PutDate(const Field& field, std::string_view text, std::string_view message = {}) {
    core::TYPDATUM date{};
    const bool ok = ReadNotedDate(text, message, date);
    record.Fields().set(field, date);
    return ok;
  }
  template <platform::FieldConstant Field>
  bool PutDate(const Field& field, int element, std::string_view text, std::string_view message) {
    core::TYPDATUM date{};
    const bool ok = ReadNotedDate(text, message, date);
    record.Fields().set(field, element, date);
    return ok;
  }
  // A date read, empty when unreadable, said in the protocol with a message.
  bool ReadNotedDate(std::string_view text, std::string_view message, core::TYPDATUM& date) {
    const bool ok = ReadDate(text, date);
    if (!ok) date = {};
    if (!ok && !message.empty()) Note(message);
    return ok;
  }
  // The older reading refuses a start date it cannot read; an empty one is
  // an empty date.
  bool PutStartDate(std::string_view words) {
    const std::string text = core::TrimSpaces(ChildText(&item, "DatumNeschopenOd"));
    if (text.empty()) {
      record.Fields().set(F::incapacity_from, core::TYPDATUM{});
      return true;
    }
    if (PutDate(F::incapacity_from, text) || !at.older) return true;
    return Refuse(std::string("není u ") + std::string(words) +
                  " neschopnosti datum Neschopen Od správně. Notifikace nebude načtena.");
  }
  // A time of day of an outing interval (section, interval).
  template <platform::FieldConstant Field>
  void PutTime(const Field& field, int section, int interval, std::string_view text, const std::string& message) {
    core::TYPHODMINSEK time{};
    const bool ok = core::TextToTimeRec(text, time);
    record.Fields().set(field, section, interval, ok ? time : core::TYPHODMINSEK{});
    if (!ok) Note(message);
  }

  void PutDoctor(pel::xml::TXMLNode& doctor) {
    const DoctorFields& d = at.doctor;
    PutText(d.provider, ChildText(&doctor, "NazevPzs"));
    PutText(d.name, ChildText(&doctor, "JmenoLekare"));
    pel::xml::TXMLNode* address = doctor.FindChild("AdresaIcpe");
    PutText(d.street, ChildText(address, "Ulice"));
    PutText(d.house, ChildText(address, "CisloPopisne"));
    PutText(d.orientation, ChildText(address, "CisloOrientacni"));
    PutText(d.town, ChildText(address, "NazevObce"));
    PutText(d.postcode, ChildText(address, "PostovniSmerovaciCislo"));
    PutText(d.country, ChildText(address, "KodStatu"));
  }

  void PutDiseaseKind() {
    const std::string code = ChildText(item.FindChild("UpresneniNeschopnosti"), "KodDruhuNemoci");
    record.Fields().set(F::disease_kind, static_cast<std::uint8_t>(SameNameNoCase(code, "URZ") ? 1 : 0));
  }
  void PutInjuryFlags(pel::xml::TXMLNode& details) {
    const auto flag = [&](const auto& field, const char* tag) {
      record.Fields().set(field, static_cast<std::uint8_t>(SameNameNoCase(ChildText(&details, tag), "A") ? 1 : 0));
    };
    flag(F::work_injury, "PracovniUraz");
    flag(F::by_other, "UrazJinaOsoba");
    flag(F::alcohol, "AlkoholOmamneLatky");
  }

  // The first two addresses of stay; a change words its date lines apart.
  void PutStayAddresses(TXMLAdresaDpnV2TypeList& addresses, bool change) {
    const std::string lead = change ? "Je pro Změnu údaje: Adresa místa pobytu" : "Je pro Adresu místa pobytu";
    const int n = addresses.Count() < 2 ? addresses.Count() : 2;
    for (int i = 0; i < n; ++i) {
      TXMLAdresaDpnV2Type& a = addresses[i];
      const StayAddressFields& s = at.stay[i];
      const std::string which = lead + (i == 0 ? "" : " č.2");
      const auto dates = [&](const auto& from, const auto& to) {
        PutDate(from, ChildText(&a, "DatumAdresaOd"), which + " - Datum Od uvedeno chybné datum, nelze jej naplnit");
        PutDate(to, ChildText(&a, "DatumAdresaDo"), which + " - Datum Do uvedeno chybné datum, nelze jej naplnit");
      };
      if (i == 0) {
        dates(F::stay_1_from, F::stay_1_to);
      } else {
        dates(F::stay_2_from, F::stay_2_to);
      }
      PutText(s.street, ChildText(&a, "Ulice"));
      PutText(s.house, ChildText(&a, "CisloPopisne"));
      PutText(s.orientation, ChildText(&a, "CisloOrientacni"));
      PutText(s.town, ChildText(&a, "NazevObce"));
      PutText(s.supplement, ChildText(&a, "Dodatek"));
      PutText(s.postcode, ChildText(&a, "PostovniSmerovaciCislo"));
      PutText(s.country, ChildText(&a, "KodStatu"));
    }
  }

  // The first two sections of outings with up to six intervals each.
  void PutOutings(TXMLVychazkyType_List& sections, bool change) {
    const int n = sections.Count() < 2 ? sections.Count() : 2;
    for (int s = 0; s < n; ++s) {
      TXMLVychazkyType& section = sections[s];
      const std::string order = s == 0 ? "první" : "druhé";
      // The start's words, and the change's, which the first section's
      // dates word apart from its times and from the second section.
      const std::string dates = "Není v " + order + " sekci " +
                                (!change ? std::string("vycházek ") : s == 0 ? "Změna vycházek: " : "Změny vycházek: ");
      PutDate(F::outing_from, s, ChildText(&section, "DatumVychazkyOd"),
              dates + "Datum vycházky Od správně, nelze jej naplnit");
      PutDate(F::outing_to, s, ChildText(&section, "DatumVychazkyDo"),
              dates + "Datum vycházky Do správně, nelze jej naplnit");
      TXMLIntervalVychazekType_List& intervals = section.IntervalVychazek();
      const int count = intervals.Count();
      for (int i = 0; i < count && i < static_cast<int>(kOutingIntervals); ++i) {
        TXMLIntervalVychazekType& interval = intervals[i];
        const std::string time = "Není " + std::to_string(i + 1) + ". čas " + order + " sekce " +
                                 (change ? "Změny vycházek: " : "vycházek: ");
        PutTime(F::outing_time_from, s, i, ChildText(&interval, "CasOd"),
                time + "Vycházky Od správně, nelze jej naplnit");
        PutTime(F::outing_time_to, s, i, ChildText(&interval, "CasDo"),
                time + "Vycházky Do správně, nelze jej naplnit");
      }
    }
  }

  bool Start(TXMLVznikDpnInfoV2Type& start) {
    if (!PutStartDate("Vzniku")) return false;
    pel::xml::TXMLNode* doctor = start.FindChild("LekarVystavil");
    if (doctor == nullptr)
      return Refuse("chybí záznamy o Lékaři, který Vznik neschopnosti vystavil. Notifikace nebude načtena.");
    PutDoctor(*doctor);
    PutDiseaseKind();
    pel::xml::TXMLNode* details = start.FindChild("UpresneniNeschopnosti");
    if (details == nullptr)
      return Refuse("chybí pro Vznik záznamy Upřesnění neschopnosti. Notifikace nebude načtena.");
    PutInjuryFlags(*details);
    if (start.AdresaMistaPobytu().Count() == 0)
      Note("nejsou pro Vznik uvedeny záznamy Adresa místa pobytu");
    else
      PutStayAddresses(start.AdresaMistaPobytu(), false);
    PutOutings(start.Vychazky(), false);
    return true;
  }

  bool Duration() {
    if (!PutStartDate("Trvání")) return false;
    if (!PutDate(F::as_of, ChildText(&item, "DatumVystaveniKeDni")))
      return Refuse("není u Trvání neschopnosti datum Vystavení Ke dni správně. Notifikace nebude načtena.");
    pel::xml::TXMLNode* doctor = item.FindChild("LekarPotvrdil");
    if (doctor == nullptr)
      return Refuse("chybí záznamy o Lékaři, který Trvání neschopnosti potvrdil. Notifikace nebude načtena.");
    PutDoctor(*doctor);
    return true;
  }

  bool End() {
    if (!PutStartDate("Ukončení")) return false;
    if (!PutDate(F::incapacity_to, ChildText(&item, "DatumNeschopenDo")))
      return Refuse("není u Ukončení neschopnosti datum Neschopen Do správně. Notifikace nebude načtena.");
    pel::xml::TXMLNode* doctor = item.FindChild("LekarRozhodl");
    if (doctor == nullptr)
      return Refuse("chybí záznamy o Lékaři, který o Ukončení neschopnosti rozhodl. Notifikace nebude načtena.");
    PutDoctor(*doctor);
    record.Fields().set(F::end_data, static_cast<std::uint8_t>(1));
    return true;
  }

  bool Change(TXMLZmenaDpnInfoV2Type& change) {
    if (change.ZmenaAtributu().Count() == 0)
      Note(" není uvedena žádná položka: Změna atributu. Zkontrolujte si prosím po importu: Karanténu, Izolaci.");
    const std::vector<std::string> texts = ChangedAttributeNames(change);
    auto listed = [&](std::string_view name) { return NamesAttribute(texts, name); };
    std::uint8_t bits = 0;
    if (at.older) {
      // Only a readable, filled start date is taken; a missing one matters
      // when the change names it.
      core::TYPDATUM from{};
      const bool from_read = ReadDate(ChildText(&change, "DatumNeschopenOd"), from);
      record.Fields().set(F::incapacity_from, from_read ? from : core::TYPDATUM{});
      if ((!from_read || core::IsEmptyDate(from)) && listed("DatumNeschopenOd"))
        return Refuse("není u Změny neschopnosti datum Neschopen Od správně. Notifikace nebude načtena.");
    } else {
      (void)PutStartDate("Změny");
    }
    if (listed("DatumNeschopenOd")) bits |= 1;
    core::TYPDATUM to{};
    const bool to_read = ReadDate(ChildText(&change, "DatumNeschopenDo"), to);
    record.Fields().set(F::incapacity_to, to_read ? to : core::TYPDATUM{});
    if (listed("DatumNeschopenDo")) {
      if (!to_read || core::IsEmptyDate(to))
        return Refuse("není u Změny neschopnosti datum Neschopen Do správně. Notifikace nebude načtena.");
      bits |= 2;
    }
    if (pel::xml::TXMLNode* doctor = change.FindChild("Lekar"); doctor != nullptr) {
      PutDoctor(*doctor);
      if (listed("Lekar")) bits |= 16;
    } else if (listed("Lekar")) {
      return Refuse("chybí záznamy o Změně ošetřujícího lékaře. Notifikace nebude načtena.");
    } else {
      Note("chybí záznamy o Lékaři, který Změnu neschopnosti zaslal.");
    }
    PutDiseaseKind();
    if (pel::xml::TXMLNode* details = change.FindChild("UpresneniNeschopnosti"); details != nullptr) {
      PutInjuryFlags(*details);
      if (listed("UpresneniNeschopnosti")) bits |= 32;
    } else if (listed("UpresneniNeschopnosti")) {
      return Refuse("chybí záznam Upřesnění neschopnosti. Notifikace nebude načtena.");
    }
    if (change.AdresaMistaPobytu().Count() > 0) {
      PutStayAddresses(change.AdresaMistaPobytu(), true);
      if (listed("AdresaMistaPobytu")) bits |= 4;
    } else if (listed("AdresaMistaPobytu")) {
      return Refuse("chybí záznam u Změny neschopnosti: Adresa místa pobytu. Notifikace nebude načtena.");
    }
    if (change.Vychazky().Count() > 0) {
      PutOutings(change.Vychazky(), true);
      if (listed("Vychazky")) bits |= 8;
    } else if (listed("Vychazky")) {
      return Refuse("chybí záznam u Změny neschopnosti: Vycházky. Notifikace nebude načtena.");
    }
    record.Fields().set(F::changed, static_cast<std::uint8_t>(bits));
    return true;
  }
};

// One notification of the given kind into `record` (cleared first).
template <class Record>
bool ConvertNotification(const NoticeImage& at, int kind, const std::string& company_vs,
                         TXMLNotifikaceAbstractV2Type& item, NoticeProtocol& protocol,
                         const NotificationSource& source, Record& record) {
  pel::xml::TXMLNode* employment = item.FindChild("Zamestnani");
  const std::string id = core::TrimSpaces(ChildText(&item, "IdNotifikace"));
  if (!company_vs.empty()) {
    const std::string vs = core::TrimLeadingZeros(core::TrimSpaces(ChildText(employment, "VariabilniSymbol")));
    if (vs != company_vs) {
      protocol.Error("Nesouhlasí variabilní symbol v notifikaci (" + vs + "<>" + company_vs + ")" + id + "(" +
                     source.folder + source.file_name + (at.older ? "). . " : "). ") + "Notifikace nebude načtena.");
      return false;
    }
  }

  record.ClearRecord();
  Conversion<Record> c{at, kind, item, protocol, record, id, {}, {}, {}};
  using F = NoticeFields<Record>;
  record.SetKind(static_cast<std::uint8_t>(kind));
  c.PutText(F::id, id);
  c.PutText(F::decision, ChildText(&item, "CisloRozhodnuti"));
  core::TDateTime stamp = 0;
  if (!core::IsoDateTimeTextToDateTime(core::TrimSpaces(ChildText(&item, "DatumVznikuNotifikace")), stamp)) stamp = 0;
  record.SetNoticeDateTime(stamp);
  core::TYPDATUM downloaded{};
  const std::string fetched = core::TrimSpaces(ChildText(&item, "CasStazeni"));
  if (fetched.empty() || !c.ReadDate(fetched.substr(0, 10), downloaded) ||
      core::IsEmptyDate(downloaded))
    downloaded = core::TodayDate();
  record.Fields().set(F::downloaded, downloaded);

  pel::xml::TXMLNode* employee = item.FindChild("Zamestnanec");
  if (employee == nullptr) {
    protocol.Error("V notifikaci: " + id + " chybí záznamy o zaměstnanci, nebude načtena.");
    return false;
  }
  c.first = core::TrimSpaces(ChildText(employee, "Jmeno"));
  c.surname = core::TrimSpaces(ChildText(employee, "Prijmeni"));
  c.birth = core::TrimSpaces(ChildText(employee, "RodneCislo"));
  c.PutText(F::first, c.first);
  c.PutText(F::surname, c.surname);
  c.PutText(F::birth_number, c.birth);
  const bool born_read = c.PutDate(F::birth_date, ChildText(employee, "DatumNarozeni"));
  if (c.birth.empty() && (!born_read || core::IsEmptyDate(record.Fields().get(F::birth_date))))
    protocol.Info("V notifikaci: " + id + " zaměstnance " + c.surname + " " + c.first +
                  " není vyplněno ani Rodné číslo, ani Datum narození");

  if (employment == nullptr)
    return c.Refuse("chybí záznamy o Zaměstnání-zaměstnavateli. Notifikace nebude načtena.");
  c.PutText(F::vs, ChildText(employment, "VariabilniSymbol"));
  c.PutText(F::activity,
            core::TrimSpaces(ChildText(employment, "KodDruhuCinnosti")) + " - " +
                core::TrimSpaces(ChildText(employment, "NazevDruhuCinnosti")));
  c.PutText(F::organisation, ChildText(employment, "IdentifikacniCisloOrganizace"));
  // The case identifier and the note are kept as they stand.
  record.Fields().set(F::case_id, W(ChildText(&item, "IdPripadu")));
  record.Fields().set(F::note, W(ChildText(&item, "Poznamka")));

  switch (kind) {
    case 1: return c.Start(As<TXMLVznikDpnInfoV2Type>(item));
    case 2: return c.Duration();
    case 3: return c.End();
    case 5: return c.Change(As<TXMLZmenaDpnInfoV2Type>(item));
    default: return true;
  }
}

// How an import pass words its protocol and which notifications it takes.
struct ImportPass {
  const NoticeImage& image;
  const char* heading;
  const char* count_line;
  // The start date of a notification (not a cancellation) it takes.
  bool (*takes)(std::string_view start);
  // Only files of this kind (SniffNotificationFileKind) are listed; 0 lists
  // every file.
  int sniff_kind;
  // The names in order without regard to case.
  bool sort_no_case;
};

// The notification lists of a response in the order they are taken, with
// the kind each gives and the words of its protocol line.
template <class List, class ListItems>
void TakeList(const ImportPass& pass, ListItems& list, int kind, const char* words, const std::string& company_vs,
              NoticeProtocol& protocol, const NotificationSource& source, List& batch) {
  using Record = typename List::Record;
  const int count = list.Count();
  for (int i = 0; i < count; ++i) {
    auto& item = list[i];
    if (kind != 6 && !pass.takes(ChildText(&item, "DatumNeschopenOd"))) continue;
    if (!company_vs.empty()) {
      const std::string vs = NormalisedVariableSymbol(ChildText(item.FindChild("Zamestnani"), "VariabilniSymbol"));
      if (!vs.empty() && vs != company_vs) {
        protocol.Error("Nesouhlasí variabilní symbol v notifikaci souboru (" + vs + "<>" + company_vs + ") - notifikace " +
                       words + core::TrimSpaces(ChildText(&item, "IdNotifikace")) + ", nebude načtena.");
        continue;
      }
    }
    Record record;
    if (ConvertNotification(pass.image, kind, company_vs, item, protocol, source, record))
      batch.Add(std::make_unique<Record>(record.RecordBuffer()));
  }
}

// What a pass made of one file: its notices are in the batch (Taken, also
// when the file was passed over with a protocol line), the file did not
// load (Unreadable: the line is written by the frame, the file is moved),
// the file was refused as a whole with a protocol line (Refused: it is
// another employer's by its variable symbol, or the company's symbol is
// wrong; it stays in the folder to be imported once that is put right),
// or the pass must end with nothing stored and no file moved (Abort, with
// the message for the user).
struct FileTaken {
  enum class Is { Taken, Unreadable, Refused, Abort } is = Is::Taken;
  std::string message;
};

// The pass over the response files of a hand-over folder: every file of
// the pass's kind, from the last name to the first, through `take`; then
// `merge` of the batch into the stored notices (which returns the number
// stored) and the move of the handled files into "UsedXML/".
template <class List, class Take, class Merge>
DzdpnImportOutcome ImportFolderWith(const ImportPass& pass, const std::string& folder, const std::string& notice_file,
                                    const std::string& company_vs, Take take, Merge merge) {
  DzdpnImportOutcome out;
  std::vector<std::string> files;
  try {
    files = core::ListDirEntries(folder, "*.xml", core::ExpandKind::Files);
  } catch (const std::exception&) {
    out.messages.push_back({'E', "Nelze přidat seznam xml neschopenek, kontaktujte Kovra, s.r.o."});
    return out;
  }
  if (pass.sniff_kind != 0)
    files.erase(std::remove_if(files.begin(), files.end(),
                               [&](const std::string& name) {
                                 return SniffNotificationFileKind(folder + name) != pass.sniff_kind;
                               }),
                files.end());
  if (files.empty()) return out;

  NoticeProtocol& protocol = out.protocol;
  protocol.Info(pass.heading);
  if (pass.sort_no_case)
    std::sort(files.begin(), files.end(), [](const std::string& a, const std::string& b) {
      return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        const auto lower = [](char ch) { return ch >= 'A' && ch <= 'Z' ? static_cast<char>(ch - 'A' + 'a') : ch; };
        return static_cast<unsigned char>(lower(x)) < static_cast<unsigned char>(lower(y));
      });
    });
  else
    std::sort(files.begin(), files.end());

  List stored(notice_file);
  stored.EnableDecisionKeys();
  if (stored.Load({}) != core::LoadResult::Loaded) {
    // A damaged notice file takes nothing in, and the files wait.
    for (const std::string& problem : stored.Problems()) protocol.Error(problem);
    out.show_protocol = true;
    return out;
  }
  List batch("");

  protocol.Info("Počet importovaných souborů : " + std::to_string(files.size()));
  for (std::size_t n = files.size(); n-- > 0;) {
    const std::string& name = files[n];
    const std::string path = folder + name;
    std::string bytes;
    if (!core::ReadFileBytes(path, bytes)) {
      // Not read at all: it stays in the folder for the next run.
      protocol.Error("Při načítání XML e-neschopenek došlo k chybě - soubor " + path);
      files.erase(files.begin() + static_cast<std::ptrdiff_t>(n));
      continue;
    }
    const FileTaken taken = take(bytes, NotificationSource{folder, name}, company_vs, protocol, batch);
    if (taken.is == FileTaken::Is::Unreadable) {
      protocol.Error("Při načítání XML e-neschopenek došlo k chybě - soubor " + path);
    } else if (taken.is == FileTaken::Is::Refused) {
      files.erase(files.begin() + static_cast<std::ptrdiff_t>(n));
    } else if (taken.is == FileTaken::Is::Abort) {
      // Nothing of this run is stored and every file waits for the next.
      out.messages.push_back({'W', taken.message});
      out.protocol.lines.clear();
      return out;
    }
  }

  out.added = merge(stored, batch, protocol);

  const std::string used = folder + "UsedXML/";
  for (std::size_t n = files.size(); n-- > 0;) (void)core::MoveFileChecked(folder, files[n], used, files[n], 2, true);

  if (out.added != 0 || protocol.lines.size() >= 3) {
    protocol.Info("*************************************************");
    protocol.Info(std::string(pass.count_line) + std::to_string(out.added));
    protocol.Info("Import ukončen.");
    out.show_protocol = true;
  }
  return out;
}

// Every sick-leave response of the folder into the notice file of `List`.
template <class List, class Matcher>
DzdpnImportOutcome ImportFolder(const ImportPass& pass, const std::string& folder, const std::string& notice_file,
                                const std::string& company_parameter, bool check_vs, Matcher* matcher) {
  const std::string company_vs = check_vs ? NormalisedVariableSymbol(company_parameter) : std::string();
  auto take = [&pass, check_vs](const std::string& bytes, const NotificationSource& source, const std::string& vs_of_company,
                                NoticeProtocol& protocol, List& batch) {
    const DzdpnOdpoved loaded = LoadDzdpnOdpovedFromStream(bytes);
    if (loaded.root == nullptr) return FileTaken{FileTaken::Is::Unreadable, {}};
    const std::string path = source.folder + source.file_name;
    if (check_vs) {
      pel::xml::TXMLNode* employer = loaded.root->FindChild("Zamestnavatel");
      const std::string vs = NormalisedVariableSymbol(ChildText(employer, "VS"));
      if (!vs.empty() && vs != vs_of_company) {
        protocol.Error("Nesouhlasí variabilní symbol v souboru (" + vs + "<>" + vs_of_company + ") - " + path +
                       ", nebude načten.");
        return FileTaken{FileTaken::Is::Refused, {}};
      }
    }
    try {
      auto& lists = loaded.root->Notifikace();
      TakeList(pass, lists.VznikDpnInfo(), 1, "Vznik: ", vs_of_company, protocol, source, batch);
      TakeList(pass, lists.TrvaniDpnInfo(), 2, "Trvání: ", vs_of_company, protocol, source, batch);
      TakeList(pass, lists.UkonceniDpnInfo(), 3, "Ukončení: ", vs_of_company, protocol, source, batch);
      TakeList(pass, lists.ZmenaDpnInfo(), 5, "Změna: ", vs_of_company, protocol, source, batch);
      TakeList(pass, lists.StornoDpnInfo(), 6, "", vs_of_company, protocol, source, batch);
    } catch (const std::exception& e) {
      return FileTaken{FileTaken::Is::Abort, std::string("Chyba ") + e.what()};
    }
    return FileTaken{};
  };
  auto merge = [matcher](List& stored, List& batch, NoticeProtocol& protocol) {
    // A notification in two files is stored once: of equal identifiers the
    // one nearest the end of the order survives.
    batch.SortByIndex(kOrderIdentifier, -1, false);
    for (int i = batch.Count() - 1; i > 0; --i)
      if (batch.At(i - 1)->GetNotificationId() == batch.At(i)->GetNotificationId()) batch.Delete(i - 1);
    batch.SortByIndex(kOrderStored, -1, false);
    // The stored notices ordered by decision number put the cancellations'
    // writes and lines in that order; a batch without a cancellation skips
    // that sort of the whole file (notices of one stored order's key keep
    // the file's order either way, the sorts being stable).
    bool cancels = false;
    for (int i = 0; i < batch.Count() && !cancels; ++i)
      cancels = batch.At(i)->GetKind() == sickleave::kKindCancellation && !batch.At(i)->GetCancelled();
    if (cancels) {
      stored.SortByIndex(kOrderBatch, -1, false);
      (void)stored.ApplyCancellations(batch, &protocol);
    }
    stored.SortByIndex(kOrderStored, -1, false);
    int added = 0;
    if (const auto lines = stored.AddReceivedNotices(batch, matcher, &protocol); lines.has_value()) {
      for (const std::string& line : *lines) protocol.Info(line);
      added = static_cast<int>(lines->size());
    }
    return added;
  };
  return ImportFolderWith<List>(pass, folder, notice_file, company_vs, take, merge);
}

}  // namespace pel::sickleave::xml::dzdpn_detail
