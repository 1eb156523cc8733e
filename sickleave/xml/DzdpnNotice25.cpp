#include "sickleave/xml/DzdpnNotice25.h"

#include <algorithm>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <vector>

#include "core/codepages/code_pages.h"
#include "core/dates/S_DATE.h"
#include "core/dates/S_DATETEXT.h"
#include "core/files/file_utils.h"
#include "core/text/S_STR.h"
#include "sickleave/xml/DpnNotificationFile.h"

namespace pel::sickleave::xml {

namespace dzdpn25_detail {

namespace d25 = dpn25;

// A received file is read, never written: a child is looked up without the
// binding's create-on-access, so an absent element stays absent.
std::string ChildText(pel::xml::TXMLNode* parent, std::string_view tag) {
  if (parent == nullptr) return {};
  pel::xml::TXMLNode* child = parent->FindChild(tag);
  return child == nullptr ? std::string() : child->Text();
}

// The record holds Windows-1250; the binding gives UTF-8.
std::string W(std::string_view utf8) { return core::FromUtf8(core::CodeTable::Windows1250, utf8); }

// The item of a start or a change carries its own lists.
template <class T>
T& As(TXMLNotifikaceAbstractV2Type& item) {
  auto* typed = dynamic_cast<T*>(&item);
  if (typed == nullptr) throw pel::xml::XmlError("Interface not supported");
  return *typed;
}

bool SameNameNoCase(std::string_view a, std::string_view b) {
  return core::SameAsciiTextNoCase(core::TrimSpaces(a), b);
}

// The state of one conversion: the item, the record and the line prefix.
struct Conversion {
  int kind;
  pel::xml::TXMLNode& item;
  NoticeProtocol& protocol;
  d25::Type_Dpn_obj& record;
  std::string id, first, surname, birth;

  // "V notifikaci: <id> zaměstnance <surname> <first> <birth number>"
  [[nodiscard]] std::string Prefix() const {
    return "V notifikaci: " + id + " zaměstnance " + surname + " " + first + " " + birth;
  }
  bool Refuse(std::string_view text) {
    protocol.Error(Prefix() + std::string(text));
    return false;
  }
  void Note(std::string_view text) { protocol.Info(Prefix() + std::string(text)); }

  void PutText(std::size_t offset, std::size_t width, std::string_view utf8) {
    record.SetText(offset, width, W(core::TrimSpaces(utf8)));
  }
  // A date field; an unreadable text leaves it empty and, with a message,
  // says so in the protocol (the notification is still loaded).
  bool PutDate(std::size_t offset, std::string_view text, std::string_view message = {}) {
    core::TYPDATUM date{};
    const bool ok = core::ParseFlexibleDateText(text, date);
    record.SetDateAt(offset, ok ? date : core::TYPDATUM{});
    if (!ok && !message.empty()) Note(message);
    return ok;
  }
  void PutTime(std::size_t offset, std::string_view text, const std::string& message) {
    core::TYPHODMINSEK time{};
    const bool ok = core::TextToTimeRec(text, time);
    record.SetTimeAt(offset, ok ? time : core::TYPHODMINSEK{});
    if (!ok) Note(message);
  }

  void PutDoctor(pel::xml::TXMLNode& doctor) {
    const auto& at = d25::kDoctor;
    PutText(at.provider, at.provider_width, ChildText(&doctor, "NazevPzs"));
    PutText(at.name, at.name_width, ChildText(&doctor, "JmenoLekare"));
    pel::xml::TXMLNode* address = doctor.FindChild("AdresaIcpe");
    PutText(at.street, at.street_width, ChildText(address, "Ulice"));
    PutText(at.house, at.house_width, ChildText(address, "CisloPopisne"));
    PutText(at.orientation, at.orientation_width, ChildText(address, "CisloOrientacni"));
    PutText(at.town, at.town_width, ChildText(address, "NazevObce"));
    PutText(at.postcode, at.postcode_width, ChildText(address, "PostovniSmerovaciCislo"));
    PutText(at.country, at.country_width, ChildText(address, "KodStatu"));
  }

  void PutDiseaseKind() {
    const std::string code = ChildText(item.FindChild("UpresneniNeschopnosti"), "KodDruhuNemoci");
    record.SetByteAt(d25::at::kDiseaseKind, SameNameNoCase(code, "URZ") ? 1 : 0);
  }
  void PutInjuryFlags(pel::xml::TXMLNode& details) {
    const struct {
      const char* tag;
      std::size_t offset;
    } flags[] = {{"PracovniUraz", d25::at::kWorkInjury},
                 {"UrazJinaOsoba", d25::at::kInjuryByOther},
                 {"AlkoholOmamneLatky", d25::at::kAlcoholOrDrugs}};
    for (const auto& f : flags) record.SetByteAt(f.offset, SameNameNoCase(ChildText(&details, f.tag), "A") ? 1 : 0);
  }

  // The first two addresses of stay; a change words its date lines apart.
  void PutStayAddresses(TXMLAdresaDpnV2TypeList& addresses, bool change) {
    const std::string lead = change ? "Je pro Změnu údaje: Adresa místa pobytu" : "Je pro Adresu místa pobytu";
    const int n = addresses.Count() < 2 ? addresses.Count() : 2;
    for (int i = 0; i < n; ++i) {
      TXMLAdresaDpnV2Type& a = addresses[i];
      const d25::StayAddressLayout& at = d25::kStayAddress[i];
      const std::string which = lead + (i == 0 ? "" : " č.2");
      PutDate(at.valid_from, ChildText(&a, "DatumAdresaOd"), which + " - Datum Od uvedeno chybné datum, nelze jej naplnit");
      PutDate(at.valid_to, ChildText(&a, "DatumAdresaDo"), which + " - Datum Do uvedeno chybné datum, nelze jej naplnit");
      PutText(at.street, d25::kStreetWidth, ChildText(&a, "Ulice"));
      PutText(at.house, d25::kHouseWidth, ChildText(&a, "CisloPopisne"));
      PutText(at.orientation, d25::kOrientationWidth, ChildText(&a, "CisloOrientacni"));
      PutText(at.town, d25::kTownWidth, ChildText(&a, "NazevObce"));
      PutText(at.supplement, d25::kSupplementWidth, ChildText(&a, "Dodatek"));
      PutText(at.postcode, d25::kPostcodeWidth, ChildText(&a, "PostovniSmerovaciCislo"));
      PutText(at.country, d25::kCountryWidth, ChildText(&a, "KodStatu"));
    }
  }

  // The first two sections of outings with up to six intervals each.
  void PutOutings(TXMLVychazkyType_List& sections, bool change) {
    const int n = sections.Count() < 2 ? sections.Count() : 2;
    for (int s = 0; s < n; ++s) {
      TXMLVychazkyType& section = sections[s];
      const d25::OutingSectionLayout& at = d25::kOutingSection[s];
      const std::string order = s == 0 ? "první" : "druhé";
      // The start's words, and the change's, which the first section's
      // dates word apart from its times and from the second section.
      const std::string dates = "Není v " + order + " sekci " +
                                (!change ? std::string("vycházek ") : s == 0 ? "Změna vycházek: " : "Změny vycházek: ");
      PutDate(at.from, ChildText(&section, "DatumVychazkyOd"), dates + "Datum vycházky Od správně, nelze jej naplnit");
      PutDate(at.to, ChildText(&section, "DatumVychazkyDo"), dates + "Datum vycházky Do správně, nelze jej naplnit");
      TXMLIntervalVychazekType_List& intervals = section.IntervalVychazek();
      const int count = intervals.Count();
      for (int i = 0; i < count && i < static_cast<int>(d25::kOutingIntervals); ++i) {
        TXMLIntervalVychazekType& interval = intervals[i];
        const std::string time = "Není " + std::to_string(i + 1) + ". čas " + order + " sekce " +
                                 (change ? "Změny vycházek: " : "vycházek: ");
        PutTime(d25::OutingTimeAt(s, static_cast<std::size_t>(i), false), ChildText(&interval, "CasOd"),
                time + "Vycházky Od správně, nelze jej naplnit");
        PutTime(d25::OutingTimeAt(s, static_cast<std::size_t>(i), true), ChildText(&interval, "CasDo"),
                time + "Vycházky Do správně, nelze jej naplnit");
      }
    }
  }

  bool Start(TXMLVznikDpnInfoV2Type& start) {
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

  bool Change(TXMLZmenaDpnInfoV2Type& change) {
    TXMLZmenaUdajeNaPripaduTypeList& names = change.ZmenaAtributu();
    const int named = names.Count();
    if (named == 0)
      Note(" není uvedena žádná položka: Změna atributu. Zkontrolujte si prosím po importu: Karanténu, Izolaci.");
    // An empty item names nothing (the binding refuses to read it).
    std::vector<std::string> texts;
    for (int i = 0; i < named; ++i) {
      try {
        texts.push_back(names[i]);
      } catch (const pel::xml::XmlError&) {
      }
    }
    auto listed = [&](std::string_view name) {
      for (const std::string& t : texts)
        if (SameNameNoCase(t, name)) return true;
      return false;
    };
    std::uint8_t bits = 0;
    if (listed("DatumNeschopenOd")) bits |= 1;
    core::TYPDATUM to{};
    const bool to_read = core::ParseFlexibleDateText(ChildText(&change, "DatumNeschopenDo"), to);
    record.SetDateAt(d25::at::kIncapacityTo, to_read ? to : core::TYPDATUM{});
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
    record.SetByteAt(d25::at::kChangedAttributes, bits);
    return true;
  }
};

}  // namespace dzdpn25_detail

std::string NormalisedVariableSymbol(std::string_view text) {
  return core::TrimLeadingZeros(core::TrimSpaces(text));
}

bool ConvertDzdpnNotification(int kind, const std::string& company_vs, TXMLNotifikaceAbstractV2Type& item,
                              NoticeProtocol& protocol, const NotificationSource& source,
                              dpn25::Type_Dpn_obj& record) {
  namespace dd = dzdpn25_detail;
  namespace d25 = dpn25;
  pel::xml::TXMLNode* employment = item.FindChild("Zamestnani");
  const std::string id = core::TrimSpaces(dd::ChildText(&item, "IdNotifikace"));
  if (!company_vs.empty()) {
    const std::string vs = NormalisedVariableSymbol(dd::ChildText(employment, "VariabilniSymbol"));
    if (vs != company_vs) {
      protocol.Error("Nesouhlasí variabilní symbol v notifikaci (" + vs + "<>" + company_vs + ")" + id + "(" +
                     source.folder + source.file_name + "). Notifikace nebude načtena.");
      return false;
    }
  }

  record.ClearRecord();
  dd::Conversion c{kind, item, protocol, record, id, {}, {}, {}};
  record.SetKind(static_cast<std::uint8_t>(kind));
  c.PutText(d25::at::kNotificationId, 38, id);
  c.PutText(d25::at::kDecisionNumber, 18, dd::ChildText(&item, "CisloRozhodnuti"));
  core::TDateTime stamp = 0;
  if (!core::IsoDateTimeTextToDateTime(core::TrimSpaces(dd::ChildText(&item, "DatumVznikuNotifikace")), stamp)) stamp = 0;
  record.SetNoticeDateTime(stamp);
  core::TYPDATUM downloaded{};
  const std::string fetched = core::TrimSpaces(dd::ChildText(&item, "CasStazeni"));
  if (fetched.empty() || !core::ParseFlexibleDateText(fetched.substr(0, 10), downloaded) ||
      core::IsEmptyDate(downloaded))
    downloaded = core::TodayDate();
  record.SetDateAt(d25::at::kDownloaded, downloaded);

  pel::xml::TXMLNode* employee = item.FindChild("Zamestnanec");
  if (employee == nullptr) {
    protocol.Error("V notifikaci: " + id + " chybí záznamy o zaměstnanci, nebude načtena.");
    return false;
  }
  c.first = core::TrimSpaces(dd::ChildText(employee, "Jmeno"));
  c.surname = core::TrimSpaces(dd::ChildText(employee, "Prijmeni"));
  c.birth = core::TrimSpaces(dd::ChildText(employee, "RodneCislo"));
  c.PutText(d25::at::kPersonFirstName, 100, c.first);
  c.PutText(d25::at::kPersonSurname, 100, c.surname);
  c.PutText(d25::at::kPersonBirthNumber, 10, c.birth);
  const bool born_read = c.PutDate(d25::at::kPersonBirthDate, dd::ChildText(employee, "DatumNarozeni"));
  if (c.birth.empty() && (!born_read || core::IsEmptyDate(record.DateAt(d25::at::kPersonBirthDate))))
    protocol.Info("V notifikaci: " + id + " zaměstnance " + c.surname + " " + c.first +
                  " není vyplněno ani Rodné číslo, ani Datum narození");

  if (employment == nullptr)
    return c.Refuse("chybí záznamy o Zaměstnání-zaměstnavateli. Notifikace nebude načtena.");
  c.PutText(d25::at::kVariableSymbol, 10, dd::ChildText(employment, "VariabilniSymbol"));
  c.PutText(d25::at::kActivityKind, 40,
            core::TrimSpaces(dd::ChildText(employment, "KodDruhuCinnosti")) + " - " +
                core::TrimSpaces(dd::ChildText(employment, "NazevDruhuCinnosti")));
  c.PutText(d25::at::kOrganisationId, 35, dd::ChildText(employment, "IdentifikacniCisloOrganizace"));
  // The case identifier and the note are kept as they stand.
  record.SetText(d25::at::kCaseId, 38, dd::W(dd::ChildText(&item, "IdPripadu")));
  record.SetText(d25::at::kAuthorityNote, 150, dd::W(dd::ChildText(&item, "Poznamka")));

  if (kind != 6) c.PutDate(d25::at::kIncapacityFrom, dd::ChildText(&item, "DatumNeschopenOd"));
  switch (kind) {
    case 1: return c.Start(dd::As<TXMLVznikDpnInfoV2Type>(item));
    case 2: {
      if (!c.PutDate(d25::at::kAsOfDate, dd::ChildText(&item, "DatumVystaveniKeDni")))
        return c.Refuse("není u Trvání neschopnosti datum Vystavení Ke dni správně. Notifikace nebude načtena.");
      pel::xml::TXMLNode* doctor = item.FindChild("LekarPotvrdil");
      if (doctor == nullptr)
        return c.Refuse("chybí záznamy o Lékaři, který Trvání neschopnosti potvrdil. Notifikace nebude načtena.");
      c.PutDoctor(*doctor);
      return true;
    }
    case 3: {
      if (!c.PutDate(d25::at::kIncapacityTo, dd::ChildText(&item, "DatumNeschopenDo")))
        return c.Refuse("není u Ukončení neschopnosti datum Neschopen Do správně. Notifikace nebude načtena.");
      pel::xml::TXMLNode* doctor = item.FindChild("LekarRozhodl");
      if (doctor == nullptr)
        return c.Refuse(
            "chybí záznamy o Lékaři, který o Ukončení neschopnosti rozhodl. Notifikace nebude načtena.");
      c.PutDoctor(*doctor);
      record.SetByteAt(d25::at::kDiseaseKind, 1);
      return true;
    }
    case 5: return c.Change(dd::As<TXMLZmenaDpnInfoV2Type>(item));
    default: return true;
  }
}

int SniffNotificationFileKind(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return 0;
  char head[200];
  in.read(head, sizeof head);
  const std::string_view start(head, static_cast<std::size_t>(in.gcount()));
  std::error_code ec;
  const auto size = std::filesystem::file_size(path, ec);
  if (ec) return 0;
  if (size <= 58) return 255;
  if (start.find("<DZNPOdpoved") != std::string_view::npos) return 2;
  if (start.find("<DZDPNOdpoved") != std::string_view::npos) return 1;
  return 0;
}

bool IsDateOnOrAfter2025(std::string_view text) {
  core::TYPDATUM d{};
  if (!core::ParseFlexibleDateText(text, d) || core::IsEmptyDate(d)) return false;
  if (!core::IsValidDateParts(d.ROK, d.MES, d.DEN, true)) return false;
  return d.ROK >= 2025;
}

bool VariableSymbolCheckOn(const std::string& tests_folder) {
  std::error_code ec;
  return !std::filesystem::exists(std::filesystem::path(tests_folder) / kVariableSymbolCheckOffMarker, ec);
}

namespace dzdpn25_detail {

// The notification lists of a response in the order they are taken, with
// the kind each gives and the words of its protocol line.
template <class List>
void TakeList(List& list, int kind, const char* words, const std::string& company_vs, NoticeProtocol& protocol,
              const NotificationSource& source, d25::TExtObjectListDpn25& batch) {
  const int count = list.Count();
  for (int i = 0; i < count; ++i) {
    auto& item = list[i];
    if (kind != 6 && !IsDateOnOrAfter2025(ChildText(&item, "DatumNeschopenOd"))) continue;
    if (!company_vs.empty()) {
      const std::string vs = NormalisedVariableSymbol(ChildText(item.FindChild("Zamestnani"), "VariabilniSymbol"));
      if (!vs.empty() && vs != company_vs) {
        protocol.Error("Nesouhlasí variabilní symbol v notifikaci souboru (" + vs + "<>" + company_vs + ") - notifikace " +
                       words + core::TrimSpaces(ChildText(&item, "IdNotifikace")) + ", nebude načtena.");
        continue;
      }
    }
    d25::Type_Dpn_obj record;
    if (ConvertDzdpnNotification(kind, company_vs, item, protocol, source, record))
      batch.Add(std::make_unique<d25::Type_Dpn_obj>(record.RecordBuffer()));
  }
}

}  // namespace dzdpn25_detail

DzdpnImportOutcome ImportDzdpnNotifications25(const DzdpnImportRun& run) {
  namespace dd = dzdpn25_detail;
  namespace d25 = dpn25;
  DzdpnImportOutcome out;
  const std::string company_vs = run.check_vs ? NormalisedVariableSymbol(run.company_vs) : std::string();

  std::vector<std::string> files;
  try {
    files = core::ListDirEntries(run.folder, "*.xml", core::ExpandKind::Files);
  } catch (const std::exception&) {
    out.messages.push_back({'E', "Nelze přidat seznam xml neschopenek, kontaktujte Kovra, s.r.o."});
    return out;
  }
  files.erase(std::remove_if(files.begin(), files.end(),
                             [&](const std::string& name) { return SniffNotificationFileKind(run.folder + name) != 1; }),
              files.end());
  if (files.empty()) return out;

  NoticeProtocol& protocol = out.protocol;
  protocol.Info("Zahájen import notifikací NEM PN do mezd.");
  std::sort(files.begin(), files.end());

  d25::TExtObjectListDpn25 stored(run.notice_file);
  stored.EnableDecisionKeys();
  if (stored.Load({}) != core::LoadResult::Loaded) {
    // A damaged notice file takes nothing in, and the files wait.
    for (const std::string& problem : stored.Problems()) protocol.Error(problem);
    out.show_protocol = true;
    return out;
  }
  stored.SortByIndex(d25::kOrderBatch, -1, false);
  d25::TExtObjectListDpn25 batch("");

  protocol.Info("Počet importovaných souborů : " + std::to_string(files.size()));
  for (std::size_t n = files.size(); n-- > 0;) {
    const std::string& name = files[n];
    const std::string path = run.folder + name;
    std::ifstream in(path, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!in.good() && !in.eof()) {
      // Not read at all: it stays in the folder for the next run.
      protocol.Error("Při načítání XML e-neschopenek došlo k chybě - soubor " + path);
      files.erase(files.begin() + static_cast<std::ptrdiff_t>(n));
      continue;
    }
    const DzdpnOdpoved loaded = LoadDzdpnOdpovedFromStream(bytes);
    if (loaded.root == nullptr) {
      protocol.Error("Při načítání XML e-neschopenek došlo k chybě - soubor " + path);
      continue;
    }
    if (run.check_vs) {
      pel::xml::TXMLNode* employer = loaded.root->FindChild("Zamestnavatel");
      const std::string vs = NormalisedVariableSymbol(dd::ChildText(employer, "VS"));
      if (!vs.empty() && vs != company_vs) {
        protocol.Error("Nesouhlasí variabilní symbol v souboru (" + vs + "<>" + company_vs + ") - " + path +
                       ", nebude načten.");
        continue;
      }
    }
    const NotificationSource source{run.folder, name};
    try {
      auto& lists = loaded.root->Notifikace();
      dd::TakeList(lists.VznikDpnInfo(), 1, "Vznik: ", company_vs, protocol, source, batch);
      dd::TakeList(lists.TrvaniDpnInfo(), 2, "Trvání: ", company_vs, protocol, source, batch);
      dd::TakeList(lists.UkonceniDpnInfo(), 3, "Ukončení: ", company_vs, protocol, source, batch);
      dd::TakeList(lists.ZmenaDpnInfo(), 5, "Změna: ", company_vs, protocol, source, batch);
      dd::TakeList(lists.StornoDpnInfo(), 6, "", company_vs, protocol, source, batch);
    } catch (const std::exception& e) {
      // Nothing of this run is stored and every file waits for the next.
      out.messages.push_back({'W', std::string("Chyba ") + e.what()});
      out.protocol.lines.clear();
      return out;
    }
  }

  // A notification in two files is stored once: of equal identifiers the
  // one nearest the end of the order survives.
  batch.SortByIndex(d25::kOrderIdentifier, -1, false);
  for (int i = batch.Count() - 1; i > 0; --i)
    if (batch.At(i - 1)->GetNotificationId() == batch.At(i)->GetNotificationId()) batch.Delete(i - 1);

  batch.SortByIndex(d25::kOrderStored, -1, false);
  (void)stored.ApplyCancellations(batch, &protocol);
  stored.SortByIndex(d25::kOrderStored, -1, false);
  if (const auto lines = stored.AddReceivedNotices(batch, run.matcher, &protocol); lines.has_value()) {
    for (const std::string& line : *lines) protocol.Info(line);
    out.added = static_cast<int>(lines->size());
  }

  const std::string used = run.folder + "UsedXML/";
  for (std::size_t n = files.size(); n-- > 0;) (void)core::MoveFileChecked(run.folder, files[n], used, files[n], 2, true);

  if (out.added != 0 || protocol.lines.size() >= 3) {
    protocol.Info("*************************************************");
    protocol.Info("Počet nových notifikací NEM pracovních nechopností : " + std::to_string(out.added));
    protocol.Info("Import ukončen.");
    out.show_protocol = true;
  }
  return out;
}

DzdpnImportOutcome ImportPickedDzdpnFile25(const std::string& picked, const DzdpnImportRun& run) {
  DzdpnImportOutcome out;
  const std::string name = std::filesystem::path(picked).filename().string();
  const std::string copy = run.folder + name;
  std::error_code ec;
  if (!std::filesystem::exists(copy, ec)) {
    std::filesystem::create_directories(run.folder, ec);
    if (!std::filesystem::copy_file(picked, copy, ec)) {
      out.messages.push_back({'E', "Chyba při úpravě importovaného souboru...nebude načten."});
      return out;
    }
  }
  std::string head;
  {
    std::ifstream in(copy, std::ios::binary);
    head.resize(200);
    in.read(head.data(), static_cast<std::streamsize>(head.size()));
    head.resize(static_cast<std::size_t>(in.gcount()));
  }
  const bool other_benefits = head.find("<DZNPOdpoved") != std::string::npos;
  int prepared = other_benefits ? DznpNotificationFileKind(copy) : DpnNotificationFileKind(copy);
  // The preparation gives any text a declaration; what is still no response
  // would wait in the folder for ever without a word to the user.
  if (prepared == kNotificationReady && SniffNotificationFileKind(copy) != (other_benefits ? 2 : 1))
    prepared = kNotificationFailed;
  if (prepared != kNotificationReady) {
    std::filesystem::remove(copy, ec);
    if (prepared != kNotificationRefused) out.messages.push_back({'E', "Chyba při úpravě importovaného souboru...nebude načten."});
    return out;
  }
  return ImportDzdpnNotifications25(run);
}

}  // namespace pel::sickleave::xml
