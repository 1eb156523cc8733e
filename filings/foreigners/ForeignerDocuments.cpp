/*
 * Fills the three XML documents, information card, start notice and end notice, from one
 * TForeignerFacts. Each public Fill function runs shared steps in turn: head, foreigner, the
 * details of its own kind, work and employer. A missing required value is reported through the
 * error sink and its element left out, and filling goes on, so one run lists the gaps together. A
 * table index out of range is different: CodeOfRow throws and the document is abandoned. The Get
 * functions supply the root element that the matching Fill function takes.
 */
#include "filings/foreigners/ForeignerDocuments.h"

#include "filings/foreigners/ForeignerCodeTables.h"
#include "filings/foreigners/ForeignerValues.h"

namespace pel::filings::foreigners {

namespace {

// The lines the documents add when a value is missing.
constexpr const char* kNoRequestId = "Chyba,nezadané ID požadavku.";
constexpr const char* kNoBranch = "Chyba, nezadaná krajská pobočka úřadu práce";
// The wording for the start and end notices; the card uses the one above.
constexpr const char* kNoBranchNotice = "Chyba, nezadaná krajská pobočka úřadu práce...zadejte si ve 2.1";
constexpr const char* kNoBirthPlace = "Chyba, nezadáno místo narození...zadejte si v kmenových datech.";
constexpr const char* kNoCitizenship = "Chyba,nezadáno státní občanství cizince...zadejte si v kmenových datech.";
constexpr const char* kNoEducation = "Chyba, nezadáno vzdělání cizince...zadejte si v kmenových datech.";
// Stands for the whole identity document: without a number the issuing authority is not asked for.
constexpr const char* kNoDocument =
    "Chyba, nezadáno číslo dokladu (trvalého pobytu, pasu, občanky, jiného dokladu - karty cizince)...zadejte si v "
    "personálních datech.";
constexpr const char* kNoAuthority = "Chyba, nezadán název vydávajícího orgánu identifikačního dokladu cizince.";
constexpr const char* kNoCountry = "Chyba, nezadán kód státu trvalého pobytu cizince...zadejte si v kmenových datech.";
constexpr const char* kNoContactTown =
    "Chyba, nezadána obec pobytu v doručovací adrese cizince...zadejte si v kmenových datech.";
constexpr const char* kNoContactPostcode =
    "Chyba, nezadáno PSČ pobytu v doručovací adrese cizince...zadejte si v kmenových datech.";
constexpr const char* kNoStatus = "Chyba, nezadán kód vstupu cizince na trh práce cizince.";
constexpr const char* kNoRequiredEducation = "Chyba, nezadán požadovaný stupeň vzdělání cizince.";
constexpr const char* kNoIsco = "Chyba, nezadána klasifikace zaměstnání cizince...zadejte si v kmenových datech.";
constexpr const char* kNoNace = "Chyba, nezadána klasifikace ekonomických činností firmy (cznace ve 2.1).";
constexpr const char* kNoWorkTown = "Chyba, nezadána obec výkonu práce cizince.";
constexpr const char* kNoWorkPostcode = "Chyba, nezadáno PSČ místa výkonu práce cizince.";
constexpr const char* kNoPermitKind = "Chyba, nezadán druh povolení (pracovního oprávnění) cizince.";
constexpr const char* kNoPermitNumber = "Chyba, nezadáno číslo povolení k zaměstnání cizince.";
constexpr const char* kNoPermitIssued = "Chyba, nezadáno datum vydání povolení k zaměstnání cizince.";
constexpr const char* kNoPermitValidity = "Chyba, nezadáno datum platnosti povolení k zaměstnání cizince.";
constexpr const char* kNoEmploymentForm = "Chyba, nezadána forma zaměstnání cizince";

// A value child written only when the text is not empty.
void TextIfGiven(TXMLNode& parent, std::string_view tag, const std::string& text) {
  if (!text.empty()) parent.SetText(tag, text);
}

// The address items of a place given by texts (contact address, place of
// work, the company's seat); the parent is reached only when a child is
// written, so an address with nothing in it is absent.
struct TAddressTexts {
  // References, not copies: the struct is built inside the call to FillAddressItems and must not
  // be kept beyond the strings it points to.
  const std::string& town;
  const std::string& street;
  const std::string& house;
  const std::string& orientation;
  const std::string& postcode;
};
// The company's seat writes its town, street and postcode even when empty.
template <class GetItems>
void FillAddressItems(GetItems items, const TAddressTexts& a, bool seat, const char* no_town,
                      const char* no_postcode, const ErrorLineSink& error) {
  // A null message means that a missing value is passed over in silence. The seat never reaches
  // the error branches, since its town and postcode are written in any case.
  if (seat || !a.town.empty())
    items().SetText("obec", a.town);
  else if (no_town != nullptr)
    error(no_town);
  if (seat || !a.street.empty()) items().SetText("ulice", a.street);
  // Zero stands for no number and leaves the element out, for the seat too.
  if (const std::int32_t house = HouseNumber(a.house); house != 0) items().SetInt("cisPopis", house);
  if (const std::int32_t orient = OrientationValue(a.orientation); orient != 0) items().SetInt("cisOrient", orient);
  // The one orientation text feeds two elements, its number above and its letter here; either can
  // be absent without the other.
  if (const std::string letter = OrientationLetter(a.orientation); !letter.empty())
    items().SetText("cisOrientPism", letter);
  if (seat || !a.postcode.empty())
    items().SetText("psc", WithoutSpaces(a.postcode));
  else if (no_postcode != nullptr)
    error(no_postcode);
}

void FillHead(TXMLNode& root, const TForeignerFacts& f, const char* no_branch, const ErrorLineSink& error) {
  if (!f.request_id.empty())
    root.SetText("idPozadavku", f.request_id);
  else
    error(kNoRequestId);
  // Optional: a notice without a predecessor adds no error line.
  TextIfGiven(root, "identifikatorPredchozihoOznameni", f.previous_notice_id);
  // Rows 0 and 1 have no code, so they count as not given, as does a negative value. With 16 rows,
  // 2 to 15 give a code, and 16 throws and ends the document.
  if (f.branch > 1)
    root.SetText("krpKod", CodeOfRow(LabourOfficeBranchTable(), f.branch));
  else
    error(no_branch);
}

void FillForeignerMin(TXMLCizinecMin& c, const TForeignerFacts& f, const ErrorLineSink& error) {
  // Names, birth date and sex are written without a test and never reported here; only the birth
  // place and citizenship below are.
  c.SetText("prijmeni", f.surname);
  c.SetText("jmeno", f.first_name);
  c.SetText("datumNarozeni", XmlDate(f.birth_date));
  c.SetText("pohlaviKod", f.woman ? "F" : "M");
  if (!f.birth_place.empty())
    c.SetText("mistoNarozeni", f.birth_place);
  else
    error(kNoBirthPlace);
  if (!f.citizenship.empty())
    c.SetText("statniObcanstviKod", f.citizenship);
  else
    error(kNoCitizenship);
  // Both numbers are optional and leave no trace in the protocol when empty.
  TextIfGiven(c, "rodneCislo", f.birth_number);
  TextIfGiven(c, "evidCisloPojistence", f.insurance_number);
}

// Education, identity document: the part of the foreigner the card and the
// start notice share ahead of the addresses.
template <class Foreigner>
void FillEducationAndDocument(Foreigner& c, const TForeignerFacts& f, const ErrorLineSink& error) {
  if (IsEducationGiven(f.education))
    c.SetText("vzdelaniKod", f.education);
  else
    error(kNoEducation);
  // Returning before dokladZahr is touched keeps an empty document element out of the XML, and
  // gives one error line instead of two.
  if (f.document_number.empty()) {
    error(kNoDocument);
    return;
  }
  c.dokladZahr().SetText("cisloDokladu", f.document_number);
  if (!f.document_authority.empty())
    c.dokladZahr().SetText("nazevOrganu", f.document_authority);
  else
    error(kNoAuthority);
}

// The address is passed as a function, so the element is reached only when there is something to
// put in it; with all three texts empty it is not touched.
void FillAddressAbroad(const std::function<TXMLAdresaZahr&()>& address, const TForeignerFacts& f) {
  if (!f.street_line.empty()) address().SetText("radek1", f.street_line);
  if (!f.town.empty()) address().SetText("radek2", f.town);
  if (!f.country.empty()) {
    // The country code goes in twice, as the last address line and as the state code. Town
    // "Bratislava" and country "SK" without a street give radek2, radek3 and statKod, but no
    // radek1.
    address().SetText("radek3", f.country);
    address().SetText("statKod", f.country);
  }
}

template <class Foreigner>
void FillContactAddress(Foreigner& c, const TForeignerFacts& f, const ErrorLineSink& error) {
  // Not a seat, so empty items are left out, and a missing town and postcode are each reported.
  FillAddressItems([&]() -> TXMLAdresaVCr_polozky& { return c.adresaProDorucovani().polozky(); },
                   TAddressTexts{f.contact_town, f.contact_street, f.contact_house, f.contact_orientation,
                                 f.contact_postcode},
                   false, kNoContactTown, kNoContactPostcode, error);
}

void FillWork(TXMLVykonPrace& w, const TForeignerFacts& f, const ErrorLineSink& error) {
  w.SetText("identifikatorPracovnihoVztahu", f.personal_number);
  // An open start or end of work is simply left out; neither is an error.
  if (IsFilled(f.work_from)) w.SetText("vykonPraceOd", XmlDate(f.work_from));
  if (IsFilled(f.work_to)) w.SetText("vykonPraceDo", XmlDate(f.work_to));
  // "0" counts as not given, just like an empty text; the same holds for the activity code below.
  if (!f.cz_isco.empty() && f.cz_isco != "0")
    w.SetText("czIscoKod", f.cz_isco);
  else
    error(kNoIsco);
  if (!f.company_nace.empty() && f.company_nace != "0")
    w.SetText("czNaceKod", f.company_nace);
  else
    error(kNoNace);
  if (!f.work_place_text.empty()) {
    // A described place of work stands for its address.
    w.SetText("textMistaVykonu", f.work_place_text);
    // Leaving here also means that no missing town or postcode is reported when the place is
    // described in words.
    return;
  }
  FillAddressItems([&]() -> TXMLAdresaVCr_polozky& { return w.adresaMistaVykonu().polozky(); },
                   TAddressTexts{f.work_town, f.work_street, f.work_house, f.work_orientation, f.work_postcode},
                   false, kNoWorkTown, kNoWorkPostcode, error);
}

// Takes no error sink: nothing missing about the employer is reported, and name and company ID are
// written even when empty.
void FillEmployer(TXMLSubjektVCr& e, const TForeignerFacts& f) {
  e.SetText("nazev", f.company_name);
  e.SetText("ico", f.company_id);
  FillAddressItems([&]() -> TXMLAdresaVCr_polozky& { return e.adresaSidla().polozky(); },
                   TAddressTexts{f.company_town, f.company_street, f.company_house, f.company_orientation,
                                 f.company_postcode},
                   true, nullptr, nullptr, [](const std::string&) {});
  // The contact is reached only for a filled item, so a user without name, phone and e-mail gets
  // no contact element.
  if (!f.user_name.empty()) e.kontakt().SetText("jmeno", f.user_name);
  if (!f.user_phone.empty()) e.kontakt().SetText("telefon", f.user_phone);
  if (!f.user_email.empty()) e.kontakt().SetText("email", f.user_email);
}

// The permit part the two notices share up to the issuing branch.
void FillPermit(TXMLUdajeSdeleniSpolecne& u, const TForeignerFacts& f, const ErrorLineSink& error) {
  // Kind 0 is reported as missing, 1 to 4 give a code, and 5 or more throws. A negative kind is
  // reported too, as it never gets to the lookup.
  if (f.permit_kind >= 1)
    u.SetText("druhPovoleniKod", CodeOfRow(WorkPermitKindTable(), f.permit_kind));
  else
    error(kNoPermitKind);
  if (!f.permit_number.empty())
    u.SetText("cisloPovoleni", f.permit_number);
  else
    error(kNoPermitNumber);
  if (IsFilled(f.permit_issued))
    u.SetText("vydanoDne", XmlDate(f.permit_issued));
  else
    error(kNoPermitIssued);
  if (IsFilled(f.permit_valid_until))
    u.SetText("platnostDo", XmlDate(f.permit_valid_until));
  else
    error(kNoPermitValidity);
  // Unlike the branch in the head, a missing issuing branch is not reported.
  if (f.permit_branch > 1) u.SetText("vydalaKrpKod", CodeOfRow(LabourOfficeBranchTable(), f.permit_branch));
}

void FillEmploymentForm(TXMLUdajeSdeleniSpolecne& u, const TForeignerFacts& f, const ErrorLineSink& error) {
  // The same rule as for the permit kind: below 1 an error line, above 4 an exception that ends
  // the document.
  if (f.employment_form >= 1)
    u.SetText("formaZamestnaniKod", CodeOfRow(EmploymentFormTable(), f.employment_form));
  else
    error(kNoEmploymentForm);
}

void FillVacancy(TXMLUdajeSdeleniSpolecne& u, const TForeignerFacts& f) {
  // A vacancy number is optional. When present, it is written under both element names, so the two
  // must be kept equal.
  if (f.vacancy_number.empty()) return;
  u.SetText("cisloVolnehoPracovnihoMista", f.vacancy_number);
  u.SetText("cisloVolnPracMista", f.vacancy_number);
}

// Null means that the kind has no code; the card then leaves the element out without an error
// line. Kinds 2 and 22 share one code.
const char* RelationKindCode(int kind) {
  switch (kind) {
    case 0: return "PRACOVNI_POMER";
    case 1: return "DOHODA_O_PRACOVNI_CINNOSTI";
    case 2:
    case 22: return "DOHODA_O_PROVEDENI_PRACE";
    default: return nullptr;
  }
}

}  // namespace

void FillCizInformace(TXMLCizInformace& root, const TForeignerFacts& f, const ErrorLineSink& error) {
  FillHead(root, f, kNoBranch, error);
  TXMLCizinecInformace& c = root.cizinecInformace();
  FillForeignerMin(c, f, error);
  FillEducationAndDocument(c, f, error);
  // Three cases: no country gives an error line and no home address at all, a foreign one such as
  // "SK" gives address lines, and "CZ" gives the itemised address below.
  if (f.country.empty()) {
    error(kNoCountry);
  } else if (f.country != "CZ") {
    FillAddressAbroad([&]() -> TXMLAdresaZahr& { return c.adresaTrvalyPobytZahr(); }, f);
  } else {
    // The office reads the home address in this order, not the schema's.
    const auto items = [&]() -> TXMLAdresaVCr_polozky& { return c.adresaTrvalyPobytVCr().polozky(); };
    // FillAddressItems does not fit here: it writes the town first. Empty items are skipped and
    // none is reported.
    if (!f.street.empty()) items().SetText("ulice", f.street);
    if (!f.house_number.empty()) items().SetInt("cisPopis", HouseNumber(f.house_number));
    if (!f.orientation_number.empty()) items().SetInt("cisOrient", HouseNumber(f.orientation_number));
    if (!f.town.empty()) items().SetText("obec", f.town);
    if (!f.postcode.empty()) items().SetText("psc", WithoutSpaces(f.postcode));
  }
  FillContactAddress(c, f, error);

  TXMLUdajeInformace& u = root.udajeInformace();
  // Status 0 means not set and is reported; 1 to 24 give a code and 25 throws.
  if (f.status >= 1)
    u.SetText("statutCizinceKod", CodeOfRow(ForeignerStatusTable(), f.status));
  else
    error(kNoStatus);
  // Looked up without a test because each of the three rows has a code; any value but 0 to 2 ends
  // the document.
  const std::string variant = CodeOfRow(EmploymentVariantTable(), f.variant);
  u.SetText("variantaPracovnihoVztahuKod", variant);
  // Variant 0 with relation kind 0 writes PRACOVNI_POMER; variant 2 with the same kind writes
  // nothing, and neither does an unknown kind.
  if (const char* relation = RelationKindCode(f.relation_kind); relation != nullptr && variant != kIntraCompanyTransferVariant)
    u.SetText("pracpravniVztahKod", relation);
  // The education the job asks for. The foreigner's own goes under the same element name, but in
  // the foreigner's part.
  if (IsEducationGiven(f.required_education))
    u.SetText("vzdelaniKod", f.required_education);
  else
    error(kNoRequiredEducation);

  FillWork(root.vykonPrace(), f, error);
  // The card nests the employer inside the contract element, while the notices put it directly
  // under the root.
  FillEmployer(root.smlouvaCr().zamestnavatelVCr(), f);
}

void FillCizSdeleniNastup(TXMLCizSdeleniNastup& root, const TForeignerFacts& f, const ErrorLineSink& error) {
  FillHead(root, f, kNoBranchNotice, error);
  TXMLCizinecSdeleniNastup& c = root.cizinecSdeleniNastup();
  FillForeignerMin(c, f, error);
  FillEducationAndDocument(c, f, error);
  // The start notice takes the home address as lines whatever the country.
  FillAddressAbroad([&]() -> TXMLAdresaZahr& { return c.adresaTrvalyPobytZahr(); }, f);
  FillContactAddress(c, f, error);

  TXMLUdajeSdeleniNastup& u = root.udajeSdeleniNastup();
  // FillPermit, FillEmploymentForm and FillVacancy take the common base of the start and end
  // details, so a change in them affects both notices.
  FillPermit(u, f, error);
  FillEmploymentForm(u, f, error);
  FillVacancy(u, f);
  // Written for false as well, so the element is present in each start notice.
  u.SetBool("agenturaPrace", f.agency);
  if (IsEducationGiven(f.required_education))
    u.SetText("vzdelaniKod", f.required_education);
  else
    error(kNoRequiredEducation);

  FillWork(root.vykonPrace(), f, error);
  FillEmployer(root.zamestnavatelVCr(), f);
}

void FillCizSdeleniUkonceni(TXMLCizSdeleniUkonceni& root, const TForeignerFacts& f, const ErrorLineSink& error) {
  FillHead(root, f, kNoBranchNotice, error);
  // Only the basic personal data: no education, identity document or address. That is why the
  // writer lets an end notice through without a personal record.
  FillForeignerMin(root.cizinecSdeleniUkonceni(), f, error);

  TXMLUdajeSdeleniUkonceni& u = root.udajeSdeleniUkonceni();
  FillPermit(u, f, error);
  // The vacancy comes before the form of employment here, the other way round than in the start
  // notice.
  FillVacancy(u, f);
  FillEmploymentForm(u, f, error);
  u.SetBool("agenturaPrace", f.agency);
  // No test for a value not set: each of the 8 rows has a code, so 0 is written like any other and
  // only an index outside 0 to 7 throws.
  u.SetText("typSdeleniKod", CodeOfRow(EndNoticeTypeTable(), f.end_type));
  // Neither date is required: an unfilled one is left out without an error line.
  if (IsFilled(f.end_date)) u.SetText("datumUkonceni", XmlDate(f.end_date));
  if (IsFilled(f.permit_not_needed_from)) u.SetText("povolNepotrebujeOd", XmlDate(f.permit_not_needed_from));

  FillWork(root.vykonPrace(), f, error);
  FillEmployer(root.zamestnavatelVCr(), f);
}

// The tag and namespace must be those of the document's root. The writer fills the returned
// element first and then saves the same document, so the document has to stay alive while the
// reference is used.
TXMLCizInformace& GetCizInformace(xml::TXMLDocument& document, std::string_view ns) {
  return document.GetDocBindingAs<TXMLCizInformace>("CizInformace", ns);
}
TXMLCizSdeleniNastup& GetCizSdeleniNastup(xml::TXMLDocument& document, std::string_view ns) {
  return document.GetDocBindingAs<TXMLCizSdeleniNastup>("CizSdeleniNastup", ns);
}
TXMLCizSdeleniUkonceni& GetCizSdeleniUkonceni(xml::TXMLDocument& document, std::string_view ns) {
  return document.GetDocBindingAs<TXMLCizSdeleniUkonceni>("CizSdeleniUkonceni", ns);
}

}  // namespace pel::filings::foreigners
