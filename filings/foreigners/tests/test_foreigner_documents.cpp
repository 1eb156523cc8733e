// The three foreigner notice documents as the labour office reads them: the
// elements and their order, every value rule, the error lines of missing
// values and the code tables, each checked against our schema of the
// documents as well.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "filings/foreigners/ForeignerCodeTables.h"
#include "filings/foreigners/ForeignerDocuments.h"
#include "filings/foreigners/ForeignerValues.h"
#include "filings/foreigners/tests/foreigner_xml_support.h"
#include "testsupport/main/test_dirs.h"
#include "xml/bindings/XmlSchemaCheck.h"

namespace pel::filings::foreigners {
namespace {

using testing::ChildNames;
using testing::CompleteFacts;
using testing::Parse;
using testing::ValueAt;
using Strings = std::vector<std::string>;

enum class DocumentKind { Card, Start, End };

// The result of one build: the saved document and the error lines in the order they were reported.
struct TBuilt {
  std::string bytes;
  Strings errors;
};

// Fills a fresh document with the filler that belongs to the kind and saves it. Nothing is caught
// here, so a CodeTableError leaves the function before any bytes are saved; the code table test
// relies on that.
TBuilt Build(DocumentKind kind, const TForeignerFacts& f) {
  auto doc = xml::TXMLDocument::Create();
  TBuilt out;
  // Holds out by reference, which is enough because the fillers run to their end inside this
  // function.
  const ErrorLineSink sink = [&](const std::string& line) { out.errors.push_back(line); };
  switch (kind) {
    case DocumentKind::Card: FillCizInformace(GetCizInformace(*doc), f, sink); break;
    case DocumentKind::Start: FillCizSdeleniNastup(GetCizSdeleniNastup(*doc), f, sink); break;
    case DocumentKind::End: FillCizSdeleniUkonceni(GetCizSdeleniUkonceni(*doc), f, sink); break;
  }
  doc->SetDeclaration("1.0", "UTF-8");
  out.bytes = doc->SaveToBytes(true);
  return out;
}

std::string SchemaPath() { return testsupport::SourcePath("filings/foreigners/tests/data/foreigner_notices.xsd"); }

TBuilt BuildValid(DocumentKind kind, const TForeignerFacts& f) {
  TBuilt b = Build(kind, f);
  // An empty string means the schema found no error. The check is not fatal, so the caller still
  // gets the document and its own checks run as well. The single-value card cases call Build
  // directly and so go without this check.
  EXPECT_EQ(xml::SchemaErrors(SchemaPath(), b.bytes), "") << b.bytes;
  return b;
}

TEST(ForeignerInformationCard, CompleteCardHasOneNamespaceNoAttributesAndNoErrors) {
  const TBuilt b = BuildValid(DocumentKind::Card, CompleteFacts());
  // The message is evaluated only when the check fails, so front() is never called on an empty
  // vector.
  EXPECT_TRUE(b.errors.empty()) << b.errors.front();
  // rfind with position 0 can match at the very start only, which makes it a starts-with test.
  EXPECT_EQ(b.bytes.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>", 0), 0u) << b.bytes;
  EXPECT_NE(b.bytes.find("<CizInformace xmlns=\"" + std::string(kDefaultForeignerNamespace) + "\">"), std::string::npos);
  // The declaration on the root is the document's only attribute.
  std::size_t equals = 0;
  // Counting starts behind the XML declaration, so its version and encoding are passed over. What
  // remains is the =" of xmlns on the root, hence exactly one. If the declaration were missing, at
  // + 1 would wrap to 0 and the count would begin at the first byte.
  for (std::size_t at = b.bytes.find("?>"); (at = b.bytes.find("=\"", at + 1)) != std::string::npos;) ++equals;
  EXPECT_EQ(equals, 1u) << b.bytes;
  auto doc = Parse(b.bytes);
  // The vectors are compared element by element, so a changed order fails just as a missing
  // element does.
  EXPECT_EQ(ChildNames(doc.get(), ""),
            (Strings{"idPozadavku", "krpKod", "cizinecInformace", "udajeInformace", "vykonPrace", "smlouvaCr"}));
  EXPECT_EQ(ChildNames(doc.get(), "cizinecInformace"),
            (Strings{"prijmeni", "jmeno", "datumNarozeni", "pohlaviKod", "mistoNarozeni", "statniObcanstviKod",
                     "rodneCislo", "vzdelaniKod", "dokladZahr", "adresaTrvalyPobytZahr", "adresaProDorucovani"}));
  // Branch 2 in the facts is an index into the branch table, and the code of that row is written,
  // not the number.
  EXPECT_EQ(ValueAt(doc.get(), "krpKod"), "HMP");
  // Dates are held as day, month, year: {9, 11, 1985} is the ninth of November and is written year
  // first.
  EXPECT_EQ(ValueAt(doc.get(), "cizinecInformace/datumNarozeni"), "1985-11-09");
  EXPECT_EQ(ValueAt(doc.get(), "cizinecInformace/pohlaviKod"), "M");
  EXPECT_EQ(ValueAt(doc.get(), "cizinecInformace/adresaTrvalyPobytZahr/radek3"), "SK");
  EXPECT_EQ(ValueAt(doc.get(), "cizinecInformace/adresaTrvalyPobytZahr/statKod"), "SK");
  EXPECT_EQ(ChildNames(doc.get(), "cizinecInformace/adresaProDorucovani/polozky"),
            (Strings{"obec", "ulice", "cisPopis", "cisOrient", "cisOrientPism", "psc"}));
  // The orientation number "5b" is split: the digits go to cisOrient and the letter to an element
  // of its own. The postcode "110 00" loses its space.
  EXPECT_EQ(ValueAt(doc.get(), "cizinecInformace/adresaProDorucovani/polozky/cisOrient"), "5");
  EXPECT_EQ(ValueAt(doc.get(), "cizinecInformace/adresaProDorucovani/polozky/cisOrientPism"), "b");
  EXPECT_EQ(ValueAt(doc.get(), "cizinecInformace/adresaProDorucovani/polozky/psc"), "11000");
  EXPECT_EQ(ValueAt(doc.get(), "udajeInformace/statutCizinceKod"), "OBCAN_EU");
  // CompleteFacts sets no variant, so this is the text of the default one; the neighbours come
  // from status 1 and relation kind 0.
  EXPECT_EQ(ValueAt(doc.get(), "udajeInformace/variantaPracovnihoVztahuKod"), "ZAMESTNAVATEL_V_CR");
  EXPECT_EQ(ValueAt(doc.get(), "udajeInformace/pracpravniVztahKod"), "PRACOVNI_POMER");
  EXPECT_EQ(ChildNames(doc.get(), "vykonPrace"),
            (Strings{"identifikatorPracovnihoVztahu", "vykonPraceOd", "czIscoKod", "czNaceKod", "adresaMistaVykonu"}));
  EXPECT_EQ(ValueAt(doc.get(), "vykonPrace/vykonPraceOd"), "2026-03-01");
  // The company number is carried as text; turned into a number it would lose its leading zeros.
  EXPECT_EQ(ValueAt(doc.get(), "smlouvaCr/zamestnavatelVCr/ico"), "00012345");
  EXPECT_EQ(ChildNames(doc.get(), "smlouvaCr/zamestnavatelVCr"), (Strings{"nazev", "ico", "adresaSidla", "kontakt"}));
  EXPECT_EQ(ValueAt(doc.get(), "smlouvaCr/zamestnavatelVCr/adresaSidla/polozky/psc"), "63800");
  EXPECT_EQ(ValueAt(doc.get(), "smlouvaCr/zamestnavatelVCr/kontakt/telefon"), "+420 555 111 222");
}

TEST(ForeignerInformationCard, CzechHomeAddressKeepsTheOrderTheOfficeReads) {
  TForeignerFacts f = CompleteFacts();
  // The country chooses the form of the home address: CZ gives the itemised adresaTrvalyPobytVCr,
  // while SK in the complete card gives the lines of adresaTrvalyPobytZahr. The two never stand
  // together here.
  f.country = "CZ";
  f.street = "Vinohradská";
  f.house_number = "1200";
  f.orientation_number = "7";
  f.town = "Praha";
  f.postcode = "120 00";
  const TBuilt b = BuildValid(DocumentKind::Card, f);
  auto doc = Parse(b.bytes);
  EXPECT_EQ(ValueAt(doc.get(), "cizinecInformace/adresaTrvalyPobytZahr"), std::nullopt);
  // Street and numbers come before the town here, whereas the contact address of the same card
  // begins with the town. There is no cisOrientPism because "7" has no letter.
  EXPECT_EQ(ChildNames(doc.get(), "cizinecInformace/adresaTrvalyPobytVCr/polozky"),
            (Strings{"ulice", "cisPopis", "cisOrient", "obec", "psc"}));
  EXPECT_EQ(ValueAt(doc.get(), "cizinecInformace/adresaTrvalyPobytVCr/polozky/psc"), "12000");
  EXPECT_EQ(ValueAt(doc.get(), "cizinecInformace/adresaTrvalyPobytVCr/polozky/cisPopis"), "1200");
}

// One missing or odd value of the card at a time: what is left out, what
// stays, and the line the protocol gets.
struct TCardCase {
  // Also becomes the name of the generated test, so it has to be unique and made of plain letters
  // and digits.
  const char* name;
  std::function<void(TForeignerFacts&)> change;
  const char* absent;              // an element left out ("" none)
  const char* present;             // an element still written ("" none)
  // With a path in present and no value here, the comparison demands that this element is missing
  // too. NoCountry uses that to check that neither form of the home address is written.
  std::optional<std::string> value;  // ... with this text
  const char* error;               // the error line ("" none)
  const char* second_error = "";   // a second one
};

class ForeignerInformationCardValues : public ::testing::TestWithParam<TCardCase> {};

TEST_P(ForeignerInformationCardValues, LeaveOutTheElementAndSayWhy) {
  const TCardCase& c = GetParam();
  // Every case starts from complete facts, so its one change explains whatever differs in the
  // document and in the error lines.
  TForeignerFacts f = CompleteFacts();
  c.change(f);
  const TBuilt b = Build(DocumentKind::Card, f);
  auto doc = Parse(b.bytes);
  // Fatal on purpose: for a document that does not parse, ValueAt answers nullopt at any path, and
  // the checks for absent elements would pass.
  ASSERT_TRUE(doc) << b.bytes;
  // An empty path would mean the root element, so it serves as the mark for nothing to check.
  if (*c.absent) {
    EXPECT_EQ(ValueAt(doc.get(), c.absent), std::nullopt) << b.bytes;
  }
  if (*c.present) {
    EXPECT_EQ(ValueAt(doc.get(), c.present), c.value) << b.bytes;
  }
  Strings expected;
  for (const char* line : {c.error, c.second_error})
    if (*line) expected.emplace_back(line);
  // The full list is compared, so a case without an error line also proves that nothing else was
  // reported.
  EXPECT_EQ(b.errors, expected);
}

// Some cases sit on a boundary. Branches 0 and 1 both count as not given and share one line, while
// 15 is the last of the sixteen rows and gives ZLK. EducationNul is a string of length one, so a
// test for emptiness alone would miss it. A contact house of "12a" is not a number and is left out
// without a line, whereas a missing town or postcode is reported.
const TCardCase kCardCases[] = {
    {"NoRequestId", [](TForeignerFacts& f) { f.request_id.clear(); }, "idPozadavku", "", {},
     "Chyba,nezadané ID požadavku."},
    {"BranchNotSet", [](TForeignerFacts& f) { f.branch = 0; }, "krpKod", "", {},
     "Chyba, nezadaná krajská pobočka úřadu práce"},
    {"BranchNotGiven", [](TForeignerFacts& f) { f.branch = 1; }, "krpKod", "", {},
     "Chyba, nezadaná krajská pobočka úřadu práce"},
    {"LastBranch", [](TForeignerFacts& f) { f.branch = 15; }, "", "krpKod", "ZLK", ""},
    {"Woman", [](TForeignerFacts& f) { f.woman = true; }, "", "cizinecInformace/pohlaviKod", "F", ""},
    {"NoBirthPlace", [](TForeignerFacts& f) { f.birth_place.clear(); }, "cizinecInformace/mistoNarozeni", "", {},
     "Chyba, nezadáno místo narození...zadejte si v kmenových datech."},
    {"NoCitizenship", [](TForeignerFacts& f) { f.citizenship.clear(); }, "cizinecInformace/statniObcanstviKod", "",
     {}, "Chyba,nezadáno státní občanství cizince...zadejte si v kmenových datech."},
    {"InsuranceNumber",
     [](TForeignerFacts& f) {
       // Without a birth number the insurance number takes its place under another element name.
       // One of the two is enough, so no line is expected.
       f.birth_number.clear();
       f.insurance_number = "8511451234";
     },
     "cizinecInformace/rodneCislo", "cizinecInformace/evidCisloPojistence", "8511451234", ""},
    {"EducationDash", [](TForeignerFacts& f) { f.education = "-"; }, "cizinecInformace/vzdelaniKod", "", {},
     "Chyba, nezadáno vzdělání cizince...zadejte si v kmenových datech."},
    {"EducationNul", [](TForeignerFacts& f) { f.education = std::string(1, '\0'); }, "cizinecInformace/vzdelaniKod",
     "", {}, "Chyba, nezadáno vzdělání cizince...zadejte si v kmenových datech."},
    {"NoDocument", [](TForeignerFacts& f) { f.document_number.clear(); }, "cizinecInformace/dokladZahr", "", {},
     "Chyba, nezadáno číslo dokladu (trvalého pobytu, pasu, občanky, jiného dokladu - karty cizince)...zadejte si v "
     "personálních datech."},
    {"NoAuthority", [](TForeignerFacts& f) { f.document_authority.clear(); }, "cizinecInformace/dokladZahr/nazevOrganu",
     "cizinecInformace/dokladZahr/cisloDokladu", "EA123456",
     "Chyba, nezadán název vydávajícího orgánu identifikačního dokladu cizince."},
    {"NoCountry", [](TForeignerFacts& f) { f.country.clear(); }, "cizinecInformace/adresaTrvalyPobytZahr",
     "cizinecInformace/adresaTrvalyPobytVCr", {},
     "Chyba, nezadán kód státu trvalého pobytu cizince...zadejte si v kmenových datech."},
    {"ContactOrientationLetterOnly", [](TForeignerFacts& f) { f.contact_orientation = "b"; },
     "cizinecInformace/adresaProDorucovani/polozky/cisOrient",
     "cizinecInformace/adresaProDorucovani/polozky/cisOrientPism", "b", ""},
    {"ContactHouseNotANumber", [](TForeignerFacts& f) { f.contact_house = "12a"; },
     "cizinecInformace/adresaProDorucovani/polozky/cisPopis", "", {}, ""},
    {"NoContactTown", [](TForeignerFacts& f) { f.contact_town.clear(); },
     "cizinecInformace/adresaProDorucovani/polozky/obec", "cizinecInformace/adresaProDorucovani/polozky/ulice",
     "Dlouhá", "Chyba, nezadána obec pobytu v doručovací adrese cizince...zadejte si v kmenových datech."},
    {"NoContactPostcode", [](TForeignerFacts& f) { f.contact_postcode.clear(); },
     "cizinecInformace/adresaProDorucovani/polozky/psc", "", {},
     "Chyba, nezadáno PSČ pobytu v doručovací adrese cizince...zadejte si v kmenových datech."},
    {"NoContactAddressAtAll",
     [](TForeignerFacts& f) {
       // With every part gone the address element itself disappears, instead of staying as an
       // empty shell. Town and postcode are still reported, in that order; with the town alone
       // missing, the element stays and keeps its street.
       f.contact_town.clear();
       f.contact_street.clear();
       f.contact_house.clear();
       f.contact_orientation.clear();
       f.contact_postcode.clear();
     },
     "cizinecInformace/adresaProDorucovani", "", {},
     "Chyba, nezadána obec pobytu v doručovací adrese cizince...zadejte si v kmenových datech.",
     "Chyba, nezadáno PSČ pobytu v doručovací adrese cizince...zadejte si v kmenových datech."},
    {"StatusNotSet", [](TForeignerFacts& f) { f.status = 0; }, "udajeInformace/statutCizinceKod", "", {},
     "Chyba, nezadán kód vstupu cizince na trh práce cizince."},
    {"StatusThirteenKeepsItsPrefix", [](TForeignerFacts& f) { f.status = 13; }, "",
     "udajeInformace/statutCizinceKod", "(Jen pro verzi 1)VYSLANI_V_RAMCI_POSKYTOVANI_SLUZEB", ""},
    {"IntraCompanyTransfer", [](TForeignerFacts& f) { f.variant = 2; }, "udajeInformace/pracpravniVztahKod",
     "udajeInformace/variantaPracovnihoVztahuKod", "VNITROPODNIKOVE_PREVEDENI", ""},
    {"OtherRelationKind", [](TForeignerFacts& f) { f.relation_kind = 5; }, "udajeInformace/pracpravniVztahKod", "",
     {}, ""},
    {"AgreementOfWork", [](TForeignerFacts& f) { f.relation_kind = 22; }, "", "udajeInformace/pracpravniVztahKod",
     "DOHODA_O_PROVEDENI_PRACE", ""},
    {"NoRequiredEducation", [](TForeignerFacts& f) { f.required_education.clear(); }, "udajeInformace/vzdelaniKod",
     "", {}, "Chyba, nezadán požadovaný stupeň vzdělání cizince."},
    {"EndOfWork", [](TForeignerFacts& f) { f.work_to = {30, 6, 2026}; }, "", "vykonPrace/vykonPraceDo", "2026-06-30",
     ""},
    {"IscoZero", [](TForeignerFacts& f) { f.cz_isco = "0"; }, "vykonPrace/czIscoKod", "", {},
     "Chyba, nezadána klasifikace zaměstnání cizince...zadejte si v kmenových datech."},
    {"NaceZero", [](TForeignerFacts& f) { f.company_nace = "0"; }, "vykonPrace/czNaceKod", "", {},
     "Chyba, nezadána klasifikace ekonomických činností firmy (cznace ve 2.1)."},
    {"DescribedPlaceOfWork",
     [](TForeignerFacts& f) {
       // A described place of work replaces the address, so the cleared town and postcode bring no
       // error lines, unlike NoWorkTown and NoWorkPostcode below.
       f.work_place_text = "Stavby po celé ČR";
       f.work_town.clear();
       f.work_postcode.clear();
     },
     "vykonPrace/adresaMistaVykonu", "vykonPrace/textMistaVykonu", "Stavby po celé ČR", ""},
    {"NoWorkTown", [](TForeignerFacts& f) { f.work_town.clear(); }, "vykonPrace/adresaMistaVykonu/polozky/obec", "",
     {}, "Chyba, nezadána obec výkonu práce cizince."},
    {"NoWorkPostcode", [](TForeignerFacts& f) { f.work_postcode.clear(); },
     "vykonPrace/adresaMistaVykonu/polozky/psc", "", {}, "Chyba, nezadáno PSČ místa výkonu práce cizince."},
    {"CompanyOrientationWithLetter", [](TForeignerFacts& f) { f.company_orientation = "12 B"; }, "",
     "smlouvaCr/zamestnavatelVCr/adresaSidla/polozky/cisOrientPism", "b", ""},
    {"NoUserContact",
     [](TForeignerFacts& f) {
       // The contact is optional: with name, phone and e-mail all empty it is left out silently,
       // and the rest of the employer is still written.
       f.user_name.clear();
       f.user_phone.clear();
       f.user_email.clear();
     },
     "smlouvaCr/zamestnavatelVCr/kontakt", "smlouvaCr/zamestnavatelVCr/nazev", "Stavby Brno s.r.o.", ""},
};

INSTANTIATE_TEST_SUITE_P(Cases, ForeignerInformationCardValues, ::testing::ValuesIn(kCardCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ForeignerInformationCard, MissingRequestIdMakesTheRootStartWithTheBranch) {
  TForeignerFacts f = CompleteFacts();
  f.request_id.clear();
  TBuilt b = Build(DocumentKind::Card, f);
  auto doc = Parse(b.bytes);
  // The request id would be the first child; without it the branch moves up.
  EXPECT_EQ(ChildNames(doc.get(), "").front(), "krpKod");
  // A previous notice's id, given while the request id is still missing, comes before the branch.
  f.previous_notice_id = "OZN-9";
  b = Build(DocumentKind::Card, f);
  doc = Parse(b.bytes);
  EXPECT_EQ(ChildNames(doc.get(), "").front(), "identifikatorPredchozihoOznameni");
}

// A stray index in a code-table item ends the document: nothing may be
// written with a code the office does not know.
TEST(ForeignerNoticeCodeTables, IndexOutsideItsTableEndsTheDocument) {
  // All but one of the indexes are the first past the end of their table: 16 for sixteen branches,
  // 25 for 25 statuses, 3 for three variants. The permit branch takes 200, far beyond its table.
  const std::vector<std::pair<DocumentKind, std::function<void(TForeignerFacts&)>>> cases = {
      {DocumentKind::Card, [](TForeignerFacts& f) { f.branch = 16; }},
      {DocumentKind::Card, [](TForeignerFacts& f) { f.status = 25; }},
      {DocumentKind::Card, [](TForeignerFacts& f) { f.variant = 3; }},
      {DocumentKind::Start, [](TForeignerFacts& f) { f.permit_kind = 5; }},
      {DocumentKind::Start, [](TForeignerFacts& f) { f.permit_branch = 200; }},
      {DocumentKind::Start, [](TForeignerFacts& f) { f.employment_form = 5; }},
      {DocumentKind::End, [](TForeignerFacts& f) { f.end_type = 8; }},
  };
  for (std::size_t i = 0; i < cases.size(); ++i) {
    // Fresh facts for each case, so that an exception cannot come from the stray index of the case
    // before.
    TForeignerFacts f = CompleteFacts();
    cases[i].second(f);
    EXPECT_THROW(Build(cases[i].first, f), CodeTableError) << "case " << i;
  }
  // The sizes are pinned because the indexes above depend on them. With a row added to a table,
  // the index used there would become valid and its case would no longer throw.
  EXPECT_EQ(LabourOfficeBranchTable().size(), 16u);
  EXPECT_EQ(ForeignerStatusTable().size(), 25u);
  EXPECT_EQ(EmploymentVariantTable().size(), 3u);
  EXPECT_EQ(WorkPermitKindTable().size(), 5u);
  EXPECT_EQ(EmploymentFormTable().size(), 5u);
  EXPECT_EQ(EndNoticeTypeTable().size(), 8u);
}

TEST(ForeignerStartNotice, CompleteNoticeAndItsOwnOrder) {
  TForeignerFacts f = CompleteFacts();
  f.country = "CZ";  // the start notice still writes the home address as lines
  // One vacancy number fills two elements, cisloVolnehoPracovnihoMista and cisloVolnPracMista;
  // CompleteFacts leaves it empty.
  f.vacancy_number = "4711";
  const TBuilt b = BuildValid(DocumentKind::Start, f);
  EXPECT_TRUE(b.errors.empty());
  auto doc = Parse(b.bytes);
  // The employer stands directly below the root here, not inside smlouvaCr as on the card.
  EXPECT_EQ(ChildNames(doc.get(), ""), (Strings{"idPozadavku", "krpKod", "cizinecSdeleniNastup", "udajeSdeleniNastup",
                                                "vykonPrace", "zamestnavatelVCr"}));
  EXPECT_EQ(ChildNames(doc.get(), "cizinecSdeleniNastup/adresaTrvalyPobytZahr"),
            (Strings{"radek1", "radek2", "radek3", "statKod"}));
  EXPECT_EQ(ValueAt(doc.get(), "cizinecSdeleniNastup/adresaTrvalyPobytZahr/statKod"), "CZ");
  EXPECT_EQ(ChildNames(doc.get(), "udajeSdeleniNastup"),
            (Strings{"druhPovoleniKod", "cisloPovoleni", "vydanoDne", "platnostDo", "vydalaKrpKod",
                     "formaZamestnaniKod", "cisloVolnehoPracovnihoMista", "cisloVolnPracMista", "agenturaPrace",
                     "vzdelaniKod"}));
  // The issuing office has an index of its own, 14, apart from the branch the notice goes to,
  // which is 2.
  EXPECT_EQ(ValueAt(doc.get(), "udajeSdeleniNastup/vydalaKrpKod"), "MSK");
  EXPECT_EQ(ValueAt(doc.get(), "udajeSdeleniNastup/cisloVolnPracMista"), "4711");
  // The agency flag is written even when it is not set, as false, and is not left out like an
  // empty value.
  EXPECT_EQ(ValueAt(doc.get(), "udajeSdeleniNastup/agenturaPrace"), "false");
  EXPECT_EQ(ValueAt(doc.get(), "zamestnavatelVCr/ico"), "00012345");
}

TEST(ForeignerStartNotice, MissingPermitValuesAndTheirLines) {
  TForeignerFacts f = CompleteFacts();
  // Index 1 counts as not given, as on the card, but the start notice ends its line with a hint
  // where to enter the branch.
  f.branch = 1;
  f.permit_kind = 0;
  f.permit_number.clear();
  f.permit_issued = {};
  f.permit_valid_until = {0, 5, 2027};  // no day: not filled
  // The issuing office is left out as well, yet no line speaks of it: six lines are expected below
  // and none names it.
  f.permit_branch = 1;
  f.employment_form = 0;
  f.agency = true;
  // The schema accepts the notice even so; the missing permit values are reported through the
  // error lines instead.
  const TBuilt b = BuildValid(DocumentKind::Start, f);
  // The lines come in the order in which the values stand in the document: branch, permit kind,
  // number, the two dates, form of employment.
  EXPECT_EQ(b.errors, (Strings{"Chyba, nezadaná krajská pobočka úřadu práce...zadejte si ve 2.1",
                               "Chyba, nezadán druh povolení (pracovního oprávnění) cizince.",
                               "Chyba, nezadáno číslo povolení k zaměstnání cizince.",
                               "Chyba, nezadáno datum vydání povolení k zaměstnání cizince.",
                               "Chyba, nezadáno datum platnosti povolení k zaměstnání cizince.",
                               "Chyba, nezadána forma zaměstnání cizince"}));
  auto doc = Parse(b.bytes);
  EXPECT_EQ(ChildNames(doc.get(), "udajeSdeleniNastup"), (Strings{"agenturaPrace", "vzdelaniKod"}));
  EXPECT_EQ(ValueAt(doc.get(), "udajeSdeleniNastup/agenturaPrace"), "true");
}

TEST(ForeignerEndNotice, CarriesNoEducationDocumentOrAddressAndFormAfterVacancy) {
  TForeignerFacts f = CompleteFacts();
  f.vacancy_number = "4711";
  // Supplies the last element of the section, povolNepotrebujeOd.
  f.permit_not_needed_from = {1, 4, 2026};
  const TBuilt b = BuildValid(DocumentKind::End, f);
  EXPECT_TRUE(b.errors.empty());
  auto doc = Parse(b.bytes);
  // The person ends with the birth number; education, identity document and both addresses, which
  // the card carries, have no place here although the facts hold them.
  EXPECT_EQ(ChildNames(doc.get(), "cizinecSdeleniUkonceni"),
            (Strings{"prijmeni", "jmeno", "datumNarozeni", "pohlaviKod", "mistoNarozeni", "statniObcanstviKod",
                     "rodneCislo"}));
  // The form of employment follows the two vacancy elements, while in the start notice it precedes
  // them. Code shared between the two notices has to keep both orders.
  EXPECT_EQ(ChildNames(doc.get(), "udajeSdeleniUkonceni"),
            (Strings{"druhPovoleniKod", "cisloPovoleni", "vydanoDne", "platnostDo", "vydalaKrpKod",
                     "cisloVolnehoPracovnihoMista", "cisloVolnPracMista", "formaZamestnaniKod", "agenturaPrace",
                     "typSdeleniKod", "datumUkonceni", "povolNepotrebujeOd"}));
  // End type 2 is the table index behind this code.
  EXPECT_EQ(ValueAt(doc.get(), "udajeSdeleniUkonceni/typSdeleniKod"), "UKONCENI_ZAMESTNANI");
  EXPECT_EQ(ValueAt(doc.get(), "udajeSdeleniUkonceni/datumUkonceni"), "2026-03-31");
}

TEST(ForeignerEndNotice, TypeZeroHasACodeAndNoVacancyLeavesBothOut) {
  TForeignerFacts f = CompleteFacts();
  // Zero is a real row of this table and has a code, unlike branch, permit kind, form or status,
  // where zero means not given.
  f.end_type = 0;
  // An empty end date leaves out its element without an error line.
  f.end_date = {};
  const TBuilt b = BuildValid(DocumentKind::End, f);
  EXPECT_TRUE(b.errors.empty());
  auto doc = Parse(b.bytes);
  EXPECT_EQ(ValueAt(doc.get(), "udajeSdeleniUkonceni/typSdeleniKod"), "NASTOUPENI_NEBO_ZMENA");
  EXPECT_EQ(ValueAt(doc.get(), "udajeSdeleniUkonceni/datumUkonceni"), std::nullopt);
  EXPECT_EQ(ValueAt(doc.get(), "udajeSdeleniUkonceni/cisloVolnehoPracovnihoMista"), std::nullopt);
  EXPECT_EQ(ValueAt(doc.get(), "udajeSdeleniUkonceni/cisloVolnPracMista"), std::nullopt);
}

TEST(ForeignerNoticeValueRules, OrientationHouseNumbersPostcodesAndDates) {
  struct Orientation {
    const char* text;
    std::int32_t value;
    const char* letter;
  };
  // Digits are collected across the whole text and the letter is lowered: "12 B" gives 12 and b,
  // and "1a2" gives 12 and a. A letter alone leaves the value 0, an empty text gives 0 and no
  // letter.
  for (const Orientation& o : {Orientation{"12a", 12, "a"}, Orientation{"12 B", 12, "b"}, Orientation{"a", 0, "a"},
                               Orientation{"5b", 5, "b"}, Orientation{" 7 ", 7, ""}, Orientation{"1a2", 12, "a"},
                               Orientation{"", 0, ""}}) {
    EXPECT_EQ(OrientationValue(o.text), o.value) << o.text;
    EXPECT_EQ(OrientationLetter(o.text), o.letter) << o.text;
  }
  // A house number must be a number as a whole once the outer spaces are gone; otherwise the
  // result is 0. So "12a" gives 0 here, while the orientation rule reads 12 from it.
  EXPECT_EQ(HouseNumber(" 740 "), 740);
  EXPECT_EQ(HouseNumber("12a"), 0);
  EXPECT_EQ(HouseNumber(""), 0);
  EXPECT_EQ(WithoutSpaces("110 00"), "11000");
  EXPECT_EQ(XmlDate({1, 3, 2026}), "2026-03-01");
  // A day of 0 is enough to make a date count as empty, even with month and year present.
  EXPECT_FALSE(IsFilled({0, 3, 2026}));
  // Each slash and backslash turns into one underscore, so the text stays a single part of a path;
  // dots and accented letters are kept.
  EXPECT_EQ(PlainFileNamePart("../Nov/ák\\x"), ".._Nov_ák_x");
}

}  // namespace
}  // namespace pel::filings::foreigners
