// The employee list of a filing: one numbered line per person, or the note
// of a kind without people.

#include <string>

#include "clients/listing/CodeLists.h"
#include "clients/listing/ListingKinds.h"
#include "clients/listing/SubmissionListing.h"

namespace pel::clients::listing {

namespace {

using detail::Left;
using detail::Repeat;
using detail::Right;
using detail::TOut;

// Parses a filing and appends its people to the caller's lines in the layout that the kind calls
// for. ListSubmissionEmployees loads the document, list_kind picks the element to gather and the
// title, and three writers make the rows: sheet_rows and registrations read names from attributes,
// form_list from elements. A people header is written only when at least one matching element was
// found; several kinds without people get a note instead.
const char kPremiumNote[] = "PVPOJ neobsahuje seznam zaměstnanců: ";

std::string position_label(std::size_t position) { return Right(std::to_string(position) + ")", 5); }

void sheet_header(TOut& out, const char* title) {
  out(kMainSeparator);
  out(title);
  out(kMainSeparator);
  out("Poř.     RČ.         Příjmení a Jméno ");
  out(kMainSeparator);
}

std::string birth_number(const XmlNode* e) { return Attr(FindBelow(e, "client"), "bno"); }

// Numbers count from the first listed sheet: with from = 1, sheets[0] is left out and sheets[1] is
// number 1. A sheet without a name gets no row but uses up its number, so gaps can appear.
void sheet_rows(TOut& out, const std::vector<XmlNode*>& sheets, std::size_t from) {
  for (std::size_t i = from; i < sheets.size(); ++i) {
    const XmlNode* name = FindBelow(sheets[i], "name");
    if (name == nullptr) continue;
    out(position_label(i - from + 1) + " " + Right(birth_number(sheets[i]), 10) + "    " + Attr(name, "sur") + " " +
        Attr(name, "fir"));
  }
}

// The caller passes the look-up because PRIHL and ONZ keep separate lists: act "2" under PRIHL
// ends the row with "odhláška". An unknown code leaves the end of the row empty.
void registrations(TOut& out, XmlNode* root, const char* title, std::string (*action)(std::string_view)) {
  const auto people = FindAllFrom(root, "employee");
  if (people.empty()) return;
  out(kMainSeparator);
  out(title);
  out(kMainSeparator);
  out("Poř.  RČ.          Příjmení a Jméno                                    Typ podání ");
  out(Repeat('*', 82));
  for (std::size_t i = 0; i < people.size(); ++i) {
    const XmlNode* name = FindBelow(people[i], "name");
    if (name == nullptr) continue;
    out(position_label(i + 1) + " " + Right(birth_number(people[i]), 10) + "   " +
        Left(Attr(name, "sur") + " " + Attr(name, "fir"), 50) + "  " + action(Attr(people[i], "act")));
  }
}

// The result is empty only when jmeno and prijmeni are both absent and the birth number is missing
// or empty, because each name brings its spaces along even when it holds nothing. The monthly
// report's fallback to identifiers depends on this. The birth number's element is a parameter
// since HZUPN calls it rodCislo.
std::string person_text(const XmlNode* form, std::string_view birth_number_element) {
  std::string text;
  if (const XmlNode* b = FindBelow(form, birth_number_element)) text = ElementText(b);
  if (const XmlNode* j = FindBelow(form, "jmeno")) text += "  " + ElementText(j);
  if (const XmlNode* p = FindBelow(form, "prijmeni")) text += " " + ElementText(p);
  return text;
}

void form_list(TOut& out, XmlNode* root, std::string_view element, const char* title,
               std::string_view birth_number_element, bool monthly_report) {
  const auto all = FindAllFrom(root, element);
  if (all.empty()) return;
  sheet_header(out, title);
  // Unlike sheets and registrations, a form without a name still gets its row, so the numbers run
  // without gaps.
  for (std::size_t i = 0; i < all.size(); ++i) {
    std::string text = person_text(all[i], birth_number_element);
    if (monthly_report && text.empty()) {
      // A person known to the authority only by its identifiers.
      text += "ikMpsv :" + ElementText(FindBelow(all[i], "ikMpsv"));
      text += " idPpv :" + ElementText(FindBelow(all[i], "idPpv"));
    }
    out(position_label(i + 1) + "    " + text);
    if (monthly_report)
      if (const XmlNode* id = FindBelow(all[i], "idFormulare"))
        out(detail::Blanks(9) + "idFormuláře osoby : " + ElementText(id));
  }
}

void one_query(TOut& out, const char* what) {
  out(what);
  out("- jeden dotaz");
}

// The first switch holds the kinds that both clients list alike. The older branch must return
// before the second switch, because numbers differ in meaning: 18 is a DZDPN query for the
// sick-leave client but a NEMPRI filing for the other.
void list_kind(TOut& out, XmlNode* root, int kind, bool older) {
  switch (kind) {
    case 0: return;
    case 1: {
      const auto all = FindAllFrom(root, "reldp");
      if (all.empty()) return;
      sheet_header(out, "Seznam zaměstnanců v ELDP  : ");
      sheet_rows(out, all, 1);
      return;
    }
    case 3: {
      const auto all = FindAllFrom(root, "eldp09");
      if (all.empty()) return;
      sheet_header(out, "Seznam zaměstnanců v ELDP09  : ");
      sheet_rows(out, all, 0);
      return;
    }
    case 2:
      registrations(out, root, "Seznam zaměstnanců pro elektronické podání PRIHL: ", RegistrationActionText);
      return;
    case 4:
      registrations(out, root, "Seznam zaměstnanců pro elektronické podání ONZ: ", OnzActionText);
      return;
    case 8:
    case 12:
    case 14:
    case 15:
    case 16:
      form_list(out, root, "datovaVeta", "Seznam zaměstnanců v NEMPRI  : ", "rodneCislo", false);
      return;
    default: break;
  }
  // For this client a kind above 19 writes nothing, not even a note.
  if (older) {
    if (kind >= 17 && kind <= 19) one_query(out, "DZDPN");
    else if (kind <= kHighestSickLeaveClientKind) out(kPremiumNote);
    return;
  }
  switch (kind) {
    case 22:
      registrations(out, root, "Seznam zaměstnanců pro elektronické podání ONZ: ", OnzActionText);
      return;
    case 36:
      registrations(out, root, "Seznam zaměstnanců pro elektronické podání registrace zaměstnance: ",
                    OnzActionText);
      return;
    case 38:
      registrations(out, root, "Seznam zaměstnanců pro elektronické podání před-registrace zaměstnance: ",
                    OnzActionText);
      return;
    case 18:
    case 29: form_list(out, root, "datovaVeta", "Seznam zaměstnanců v NEMPRI  : ", "rodneCislo", false); return;
    case 19: form_list(out, root, "FormularHZUPN", "Seznam zaměstnanců v HZUPN  : ", "rodCislo", false); return;
    case 25: form_list(out, root, "formularVpdpp", "Seznam zaměstnanců ve Vpdpp  : ", "rodneCislo", false); return;
    case 34: {
      // Written before the people are gathered, so it appears even when no formularOsoby follows.
      if (const XmlNode* id = FindBelow(FindFrom(root, "hlavicka"), "idPodani")) {
        out("idPodani JMHZ : " + ElementText(id));
        out(kMainSeparator);
      }
      form_list(out, root, "formularOsoby", "Seznam zaměstnanců v JMHZ  : ", "rodneCislo", true);
      return;
    }
    case 17: one_query(out, "DZDPN"); return;
    case 35: one_query(out, "DZMH"); return;
    case 26: out("Příjmy zaměstnanců pro ÚP - neobsahuje seznam zaměstnanců "); return;
    case 27:
    case 28:
    case 31:
    case 32:
    case 33: out("Seznam - Hlášení cizinců pro ÚP  - neobsahuje seznam zaměstnanců "); return;
    case 37: out("REGZELDOPL neobsahuje seznam zaměstnanců"); return;
    default:
      // Reached by kinds that no case names, such as 5 or 23; from 39 up nothing is written.
      if (kind <= kHighestSubmissionKind) out(kPremiumNote);
  }
}

}  // namespace

// True says only that the filing could be parsed: kind 0, for one, adds no line. New lines go
// after whatever the vector already holds. A null lines with a non-empty xml returns false and
// leaves the error empty, so go by the return value, not by the text.
bool ListSubmissionEmployees(std::string_view xml, std::vector<std::string>* lines, int kind,
                             const TListingOptions& options, std::string* error) {
  if (error != nullptr) error->clear();
  if (xml.empty() || lines == nullptr) {
    if (error != nullptr && xml.empty()) *error = ListingErrorText("podání je prázdné");
    return false;
  }
  std::string reason;
  const auto doc = LoadFilingForListing(xml, reason);
  if (!doc) {
    if (error != nullptr) *error = ListingErrorText(reason);
    return false;
  }
  TOut out{*lines};
  list_kind(out, doc->Root(), kind, options.client == TListingClient::SickLeave);
  return true;
}

}  // namespace pel::clients::listing
