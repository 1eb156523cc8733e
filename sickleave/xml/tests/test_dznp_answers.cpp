// Answers of received DZNP responses about the other benefits: the typed
// previews of the binding, the filings and cases turned into 2025 notices,
// and the import of the hand-over folder into the notice file.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/codepages/code_pages.h"
#include "core/dates/S_DATE.h"
#include "core/dates/S_DATETEXT.h"
#include "base/files/tests/file_test_support.h"
#include "sickleave/records/tests/dpn25_fixtures.h"
#include "sickleave/xml/DpnNotificationFile.h"
#include "sickleave/xml/DznpAnswers25.h"

namespace pel::sickleave::xml {
namespace {

namespace d25 = dpn25;

// Wraps ready answers into a whole response. The answers land in the block by decision number,
// while the tail follows that block and carries the blocks by period or of cancellations. The
// default symbol 0123 matches the 123 that ReadAnswers passes in, because leading zeros do not
// count in the comparison. With "0999" the file belongs to a foreign employer.
std::string Dznp(const std::string& answers, const char* vs = "0123", const std::string& tail = "") {
  return std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?><DZNPOdpoved verze=\"2025.1\" xmlns=\"") +
         kDznp25Namespace + "\"><Zamestnavatel><VS>" + vs + "</VS></Zamestnavatel>"
         "<VratDzNpDleCislaRozhodnutiOdpoved>" + answers + "</VratDzNpDleCislaRozhodnutiOdpoved>" + tail +
         "</DZNPOdpoved>";
}

// The decision here is the one the answer is filed under, and protocol lines quote it. Each filing
// inside carries a decision number of its own, which decides the benefit. Tests that pass "X" here
// and "123N" in the filing show which of the two a message or a check uses.
std::string Answer(const std::string& decision, const std::string& data) {
  return "<DzNpDleCislaRozhodnuti><CisloRozhodnuti>" + decision + "</CisloRozhodnuti><OdpovedData>" + data +
         "</OdpovedData></DzNpDleCislaRozhodnuti>";
}

// Shared by every Filing and by the care case, so the doctor's name can be expected in any notice
// made from a filing. The constant of the same name in dpn25 is something else: the group of
// record fields these values are read into.
const std::string kDoctor =
    "<LekarVystavil><NazevPzs>Nemocnice Kyjov</NazevPzs><JmenoLekare>MUDr. Čermák</JmenoLekare><AdresaIcpe>"
    "<Ulice>Strážovská</Ulice><CisloPopisne>1247</CisloPopisne><NazevObce>Kyjov</NazevObce>"
    "<PostovniSmerovaciCislo>69701</PostovniSmerovaciCislo><KodStatu>CZ</KodStatu></AdresaIcpe></LekarVystavil>";

// The tag names the role of the person, since each kind of filing has its own element for it:
// Pojistenka, Pojistenec, Dite or OsetrovanaOsoba. The birth date is a parameter so that an
// impossible day such as 2019-02-30 can be put in.
std::string Person(const char* tag, const char* born = "2019-05-01") {
  return std::string("<") + tag + "><Jmeno>Eliška</Jmeno><Prijmeni>Horáková</Prijmeni><RodneCislo>1955011234"
         "</RodneCislo><DatumNarozeni>" + born + "</DatumNarozeni></" + tag + ">";
}

// The parts of a filing that tests vary. The defaults pass every check of the import, so a test
// that changes a single member knows what caused the refusal.
struct FilingParts {
  std::string id = "N-1";
  std::string corrective = "N";
  std::string received = "2025-03-04T10:20:30";
  std::string issued = "2025-03-01";
  // Held as a whole element, unlike the plain values above. Emptying it removes StavZpracovani
  // from the filing altogether, while emptying issued or id leaves an empty element behind.
  std::string state = "<StavZpracovani><StavPodani>PRIJATO</StavPodani><Poznamka>bez vad</Poznamka>"
                      "<CasZmeny>2025-03-05T08:00:00</CasZmeny></StavZpracovani>";
};

// Writes the elements common to all filings first and the kind's own elements last. The own part
// must be complete child elements, as it is pasted in unescaped. IdPodani is fixed at P-7 and
// comes back as the CASE_ID of the notice; CasStazeniOdpovedi comes back as DOWNLOADED.
std::string Filing(const std::string& tag, const std::string& decision, const std::string& own,
                   const FilingParts& p = {}) {
  return "<" + tag + "><IdPodani>P-7</IdPodani><CisloRozhodnuti>" + decision + "</CisloRozhodnuti><OpravnePodani>" +
         p.corrective + "</OpravnePodani><DatumVystaveni>" + p.issued + "</DatumVystaveni><DatumPrijeti>" +
         p.received + "</DatumPrijeti>" + p.state + kDoctor +
         "<CasStazeniOdpovedi>2025-03-06T07:00:00</CasStazeniOdpovedi><IdNotifikace>" + p.id + "</IdNotifikace>" +
         own + "</" + tag + ">";
}

// Covers three forms of a mark at once: a capital A, a small n and an empty element. The import
// reads them as 1, 0 and 0, so small letters are accepted and an empty mark counts as no.
const std::string kCare = "<UdajeOsetrovaniPece><Onemocnela>A</Onemocnela><NarizenaKarantena>n</NarizenaKarantena>"
                          "<NemuzePecovatODite></NemuzePecovatODite></UdajeOsetrovaniPece>";

// An empty end gives a DatumDo element that is present but blank, the form of a stay still
// running. The tag is a parameter because paternity filings name their stays HospitalizaceDitete.
std::string Stay(const char* from, const char* to, const char* tag = "Hospitalizace") {
  return std::string("<") + tag + "><DatumOd>" + from + "</DatumOd><DatumDo>" + to + "</DatumDo></" + tag + ">";
}

// Flattens the protocol into one text, a line per entry, with E: for errors and I: for the rest.
// Tests search it or compare it whole, and pass it as the failure message so that a missing notice
// shows the reason for its refusal.
std::string Lines(const NoticeProtocol& p) {
  std::string all;
  for (const auto& l : p.lines) all += (l.error ? "E:" : "I:") + l.text + "\n";
  return all;
}

// A text of a field constant or of a notice's table of fields.
template <class F>
std::string Text(const d25::Type_Dpn_obj& r, const F& field) {
  // Records hold their text in Windows-1250, while the literals of this file are UTF-8. Without
  // the conversion any expected text with a Czech accent would differ in its bytes.
  return core::ToUtf8(core::CodeTable::Windows1250, r.Fields().text(field));
}

// What one import leaves behind. The result starts at -1, a value apart from the 0, 1 and 2 that
// the tests expect, so an import that was not reached cannot pass for a finished one.
struct Read {
  d25::TExtObjectListDpn25 batch{""};
  NoticeProtocol protocol;
  int result = -1;
};

// The answers of one response, as the import hands a loaded file over.
void ReadAnswers(const std::string& xml, Read& out, bool check_vs = true) {
  // The results go out through a parameter because ASSERT macros need a function that returns
  // void. A failed assertion leaves only this helper, not the calling test, which is why callers
  // check the number of notices before they touch the first one.
  const DznpOdpoved loaded = LoadDznpOdpovedFromStream(xml);
  ASSERT_NE(loaded.root, nullptr) << loaded.error;
  // D/a.xml is only the name to be quoted in protocol lines; the content comes from the tree
  // already loaded. 123 is the employer's own symbol, compared with the VS of the file only when
  // check_vs is set.
  out.result = ImportDznpAnswerFile("D/a.xml", *loaded.root, check_vs, out.batch, out.protocol, "123");
}

// Reads one response that holds many kinds of elements through the typed accessors alone, without
// the import. It covers accessors of the type itself and those shared by several filings, such as
// the doctor and the processing state.
TEST(DznpResponse, PreviewsAnswerTheirOwnRowsAndThoseOfTheirBase) {
  // The two PodaniPdp stand apart with other filings between them, so a list that took neighbours
  // by position would return the wrong element. The stays in PripadRpop and in PodaniRpdp1 have
  // the same tag but are read as a list in the first and as a single element in the second.
  const std::string data =
      Filing("PodaniPdp", "1M", Person("Pojistenka") + "<DatumPorodu>2025-03-02</DatumPorodu>") +
      Filing("PodaniRpop1", "2N", Person("OsetrovanaOsoba")) +
      "<PripadRpop><CisloRozhodnuti>3N</CisloRozhodnuti><StavPripadu>OTV</StavPripadu>" + Stay("2025-01-02", "") +
      Stay("2025-02-01", "2025-02-03") + Stay("2025-03-01", "") + "</PripadRpop>" +
      Filing("PodaniPdp", "4M", "") +
      Filing("PodaniPhdzd", "5T", Stay("2025-04-01", "2025-04-02", "HospitalizaceDitete") +
                                      Stay("2025-04-05", "", "HospitalizaceDitete")) +
      Filing("PodaniRpop2", "6N", "<DatumDo>2025-03-09</DatumDo>" + kCare) +
      Filing("PodaniRpdp1", "7L", Stay("2025-05-01", "2025-05-02") + Stay("2025-06-01", "")) +
      Filing("PodaniHolNp", "8N",
             "<PrevzetiDoPece><PrevzetiDoPece>A</PrevzetiDoPece><LekarPredal><NazevPzs>FN Brno</NazevPzs>"
             "</LekarPredal></PrevzetiDoPece><ZmenaHospitalizace><HospitalizaceOd>2025-07-01</HospitalizaceOd>"
             "</ZmenaHospitalizace>") +
      "<PodaniPuvz><SkolaNazev>ZŠ Lány</SkolaNazev></PodaniPuvz><PripadRpdp><CisloRozhodnuti>9L</CisloRozhodnuti>"
      "</PripadRpdp>";
  // Both blocks sit beside the answers by decision, not inside them. Only the second cancellation
  // has a Status, so reading it must not slip to the first.
  const std::string tail =
      "<VratDzNpZaObdobiOdpoved><ObdobiZmen><DatumOd>2025-01-01</DatumOd><DatumDo>2025-01-31</DatumDo></ObdobiZmen>"
      "</VratDzNpZaObdobiOdpoved><ZrusVraceniZmenOdpoved><ZrusVraceniZmen><CisloRozhodnuti>A</CisloRozhodnuti>"
      "</ZrusVraceniZmen><ZrusVraceniZmen><CisloRozhodnuti>B</CisloRozhodnuti><Status><Kod>2</Kod></Status>"
      "</ZrusVraceniZmen></ZrusVraceniZmenOdpoved>";
  const DznpOdpoved loaded = LoadDznpOdpovedFromStream(Dznp(Answer("1M", data), "0123", tail));
  ASSERT_NE(loaded.root, nullptr) << loaded.error;
  TXMLDznpOdpovedType& root = *loaded.root;
  EXPECT_EQ(root.verze(), "2025.1");
  EXPECT_EQ(root.Zamestnavatel().VS(), "0123");
  // Taken by reference, since the identity check below compares addresses: asking again along the
  // full path from the root must lead to the same list object.
  auto& d = root.VratDzNpDleCislaRozhodnutiOdpoved()[0].OdpovedData();

  // Interleaved elements: each list holds its own, in document order, and
  // the same list object serves every call.
  ASSERT_EQ(d.PodaniPdp().Count(), 2);
  EXPECT_EQ(&d.PodaniPdp(), &root.VratDzNpDleCislaRozhodnutiOdpoved()[0].OdpovedData().PodaniPdp());
  EXPECT_EQ(d.PodaniPdp()[1].CisloRozhodnuti(), "4M");
  auto& pdp = d.PodaniPdp()[0];
  EXPECT_EQ(pdp.Pojistenka().Prijmeni(), "Horáková");
  EXPECT_EQ(pdp.DatumPorodu(), "2025-03-02");
  EXPECT_EQ(pdp.StavZpracovani().StavPodani(), "PRIJATO");
  EXPECT_EQ(pdp.StavZpracovani().CasZmeny(), "2025-03-05T08:00:00");  // passed on as written
  EXPECT_EQ(pdp.LekarVystavil().AdresaIcpe().NazevObce(), "Kyjov");
  EXPECT_EQ(d.PodaniRpop1().Count(), 1);

  auto& rpop2 = d.PodaniRpop2()[0];
  EXPECT_EQ(rpop2.IdPodani(), "P-7");
  EXPECT_EQ(rpop2.OpravnePodani(), "N");
  EXPECT_EQ(rpop2.DatumDo(), "2025-03-09");
  // The preview returns the small n as it stands in the file. Turning marks into 1 or 0 is left to
  // the import.
  EXPECT_EQ(rpop2.UdajeOsetrovaniPece().NarizenaKarantena(), "n");

  auto& paternity = d.PodaniPhdzd()[0];
  ASSERT_EQ(paternity.HospitalizaceDitete().Count(), 2);
  EXPECT_EQ(paternity.HospitalizaceDitete()[1].DatumOd(), "2025-04-05");

  // One hospitalisation of a long-term care start: the first by name.
  EXPECT_EQ(d.PodaniRpdp1()[0].Hospitalizace().DatumOd(), "2025-05-01");
  // The inner element of the same name, not the outer one.
  auto& handover = d.PodaniHolNp()[0].PrevzetiDoPece();
  EXPECT_EQ(handover.PrevzetiDoPece(), "A");
  EXPECT_EQ(handover.LekarPredal().NazevPzs(), "FN Brno");
  EXPECT_EQ(d.PodaniHolNp()[0].ZmenaHospitalizace().HospitalizaceOd(), "2025-07-01");
  EXPECT_EQ(d.PodaniPuvz()[0].SkolaNazev(), "ZŠ Lány");

  auto& care = d.PripadRpop()[0];
  EXPECT_EQ(care.StavPripadu(), "OTV");
  ASSERT_EQ(care.Hospitalizace().Count(), 3);
  EXPECT_EQ(&care.Hospitalizace(), &d.PripadRpop()[0].Hospitalizace());
  EXPECT_EQ(care.Hospitalizace()[1].DatumDo(), "2025-02-03");
  // A case without any stay gives a list of length zero, so callers can loop over it without
  // asking first whether the element is there.
  EXPECT_EQ(d.PripadRpdp()[0].Hospitalizace().Count(), 0);
  EXPECT_EQ(d.PripadRpdp()[0].CisloRozhodnuti(), "9L");

  EXPECT_EQ(root.VratDzNpZaObdobiOdpoved().ObdobiZmen().DatumDo(), "2025-01-31");
  auto& cancelled = root.ZrusVraceniZmenOdpoved();
  ASSERT_EQ(cancelled.Count(), 2);
  EXPECT_EQ(cancelled[1].CisloRozhodnuti(), "B");
  EXPECT_EQ(cancelled[1].Status().Kod(), "2");

  // A received file is read without creating what it lacks.
  EXPECT_EQ(pdp.FindChildAs<TXMLUdajeOsetrovaniPeceType_>("UdajeOsetrovaniPece"), nullptr);
  EXPECT_EQ(pdp.FindChild("UdajeOsetrovaniPece"), nullptr);
  // The three outcomes of a typed search: null for an absent child, the object for a child of the
  // asked type, and an exception when the child exists under that name but has another type. The
  // last keeps a wrong type from being taken for missing data.
  EXPECT_NE(pdp.FindChildAs<TXMLStavZpracovaniNpType_>("StavZpracovani"), nullptr);
  EXPECT_THROW((void)pdp.FindChildAs<TXMLHospitalizaceType_>("StavZpracovani"), pel::xml::XmlError);
}

// Drives each list of filings through the import and checks the three numbers that classify a
// notice. The element name gives the kind and the letter of the decision number gives the benefit:
// N is 2, M is 3, T is 5 and L is 6.
TEST(DznpAnswers, EachListGivesItsNoticeKindBenefitAndFields) {
  FilingParts corrective;
  corrective.corrective = "A";
  // The correction mark A acts differently by list. A corrected start or end becomes kind 5 and
  // keeps its former kind in REPLACED_KIND, so PodaniRpop2 gives 5 and 3. A corrected duration
  // stays kind 2 with 1 in REPLACED_KIND. A change is kind 5 in either case, and only the
  // corrected one has 5 there as well.
  struct Case {
    const char* name;
    std::string filing;
    int kind, corrects, benefit;
  } cases[] = {
      {"maternity", Filing("PodaniPdp", "100M", Person("Pojistenka") + "<DatumPorodu>2025-03-02</DatumPorodu>"
                                                "<DatumOcekavanehoPorodu>2025-03-10</DatumOcekavanehoPorodu>"), 1, 0, 3},
      {"corrective maternity", Filing("PodaniPdp", "101M", "", corrective), 5, 1, 3},
      {"paternity", Filing("PodaniPhdzd", "102T", Person("Dite")), 1, 0, 5},
      {"care start", Filing("PodaniRpop1", "103N", "<DatumOd>2025-02-10</DatumOd>" + kCare), 1, 0, 2},
      {"long-term care start", Filing("PodaniRpdp1", "104L", "<DatumOd>2025-02-11</DatumOd>" +
                                                             Stay("2025-02-12", "")), 1, 0, 6},
      {"duration by the letter", Filing("PodaniPtNp", "105T", "<DatumKeDni>2025-02-20</DatumKeDni>"), 2, 0, 5},
      {"corrective duration", Filing("PodaniPtNp", "106N", "<DatumKeDni>2025-02-20</DatumKeDni>", corrective), 2, 1,
       2},
      {"hospitalisation change", Filing("PodaniHolNp", "107L", ""), 5, 0, 6},
      {"corrective change", Filing("PodaniHolNp", "108L", "", corrective), 5, 5, 6},
      {"care end", Filing("PodaniRpop2", "109N", "<DatumOd>2025-02-10</DatumOd><DatumDo>2025-02-14</DatumDo>"), 3,
       0, 2},
      {"corrective care end", Filing("PodaniRpop2", "110N", "<DatumOd>2025-02-10</DatumOd><DatumDo>2025-02-14"
                                                            "</DatumDo>", corrective), 5, 3, 2},
      {"long-term care end", Filing("PodaniRpdp2", "111L", "<DatumDo>2025-02-28</DatumDo>"), 3, 0, 6},
  };
  // Each filing travels in a response of its own, so no row can borrow a notice from another. The
  // answer's decision is X throughout, which proves that the benefit letter is taken from the
  // filing.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Read read;
    ReadAnswers(Dznp(Answer("X", c.filing)), read);
    // Must be fatal, because the next line dereferences the first notice. The protocol text is
    // printed to say why the filing was refused.
    ASSERT_EQ(read.batch.Count(), 1) << Lines(read.protocol);
    const d25::Type_Dpn_obj& r = *read.batch.At(0);
    EXPECT_EQ(r.GetKind(), c.kind);
    EXPECT_EQ(r.Fields().u8(dpn25::REPLACED_KIND), c.corrects);
    EXPECT_EQ(r.GetBenefitKind(), c.benefit);
    // The flag is expected to follow from REPLACED_KIND: set when that field is not zero, clear
    // otherwise.
    EXPECT_EQ(r.Fields().u8(dpn25::CORRECTIVE_FILING), c.corrects != 0 ? 1 : 0);
    EXPECT_EQ(r.GetNotificationId(), "N-1");
    EXPECT_EQ(Text(r, dpn25::CASE_ID), "P-7");
    EXPECT_EQ(Text(r, dpn25::FILING_STATE), "PRIJATO");
    EXPECT_EQ(Text(r, dpn25::AUTHORITY_NOTE), "bez vad");
    EXPECT_EQ(Text(r, dpn25::kDoctor.name), "MUDr. Čermák");
    EXPECT_EQ(r.Fields().get(dpn25::ISSUE_DATE), core::PackDate(1, 3, 2025));
    EXPECT_EQ(r.Fields().get(dpn25::DOWNLOADED), core::PackDate(6, 3, 2025));
    // The receipt time becomes the time of the notice, to the second. The text form adds the
    // milliseconds, which are zero for a filing; notices made from a case use them for ordering.
    EXPECT_EQ(core::DateTimeToTextParts(r.GetNoticeDateTime(), true, "-", "T", ":", "."), "2025-03-04T10:20:30.000");
  }

  // The kinds' own fields where the record keeps them.
  Read read;
  // The filings are written as maternity, care start, duration, long-term care start. The notices
  // come out with the last two swapped, because the list of long-term care starts is read before
  // the list of durations.
  ReadAnswers(Dznp(Answer("X", cases[0].filing + cases[3].filing + cases[5].filing + cases[4].filing)), read);
  ASSERT_EQ(read.batch.Count(), 4) << Lines(read.protocol);
  const d25::Type_Dpn_obj& birth = *read.batch.At(0);
  EXPECT_EQ(Text(birth, dpn25::PERSON_SURNAME), "Horáková");
  EXPECT_EQ(birth.Fields().get(dpn25::PERSON_BIRTH_DATE), core::PackDate(1, 5, 2019));
  // The benefit fields have another meaning for maternity: the day of birth goes into BENEFIT_FROM
  // and the expected day of birth into BENEFIT_TO. For care filings the same fields hold the first
  // and last day of care.
  EXPECT_EQ(birth.Fields().get(dpn25::BENEFIT_FROM), core::PackDate(2, 3, 2025));
  EXPECT_EQ(birth.Fields().get(dpn25::BENEFIT_TO), core::PackDate(10, 3, 2025));
  const d25::Type_Dpn_obj& care = *read.batch.At(1);
  EXPECT_EQ(care.Fields().get(dpn25::BENEFIT_FROM), core::PackDate(10, 2, 2025));
  // Elements of array fields are numbered from one. The three details follow the order in kCare: A
  // gives 1, the small n gives 0, and the empty mark gives 0.
  EXPECT_EQ(care.Fields().u8(dpn25::CARE_DETAILS, 1), 1);
  EXPECT_EQ(care.Fields().u8(dpn25::CARE_DETAILS, 2), 0);
  EXPECT_EQ(care.Fields().u8(dpn25::CARE_DETAILS, 3), 0);
  // The lists are walked in their fixed order, not the document's.
  EXPECT_EQ(read.batch.At(3)->Fields().get(dpn25::SECOND_DATE), core::PackDate(20, 2, 2025));
  const d25::Type_Dpn_obj& long_term = *read.batch.At(2);
  EXPECT_EQ(long_term.Fields().get(dpn25::HOSPITALISED_FROM, 1), core::PackDate(12, 2, 2025));
  EXPECT_EQ(long_term.Fields().get(dpn25::BENEFIT_FROM), core::PackDate(11, 2, 2025));
}

// Covers the details that only some filings have: the limit on a child's stays, the identifier
// made up when none is sent, and the doctor who hands a patient over.
TEST(DznpAnswers, PaternityHandoverAndIdentifierDetails) {
  std::string six;
  // Makes one stay more than the record can hold. The day number equals the position of the stay,
  // from 2025-04-01 to 2025-05-01 for the first up to 2025-04-06 to 2025-05-06 for the sixth, so a
  // shifted period shows at once in its date.
  for (int d = 1; d <= 6; ++d)
    six += Stay(("2025-04-0" + std::to_string(d)).c_str(), ("2025-05-0" + std::to_string(d)).c_str(),
                "HospitalizaceDitete");
  FilingParts no_id;
  no_id.id = "";
  const std::string data =
      Filing("PodaniPhdzd", "1T", six, no_id) +
      Filing("PodaniHolNp", "2N",
             Person("Pojistenec") +
                 "<ZmenaHospitalizace><HospitalizaceOd>2025-07-01</HospitalizaceOd></ZmenaHospitalizace>"
                 "<PrevzetiDoPece><PrevzetiDoPece>A</PrevzetiDoPece><LekarPredal><NazevPzs>FN Brno</NazevPzs>"
                 "<AdresaIcpe><NazevObce>Brno</NazevObce></AdresaIcpe></LekarPredal></PrevzetiDoPece>");
  Read read;
  ReadAnswers(Dznp(Answer("X", data)), read);
  ASSERT_EQ(read.batch.Count(), 2) << Lines(read.protocol);
  const d25::Type_Dpn_obj& paternity = *read.batch.At(0);
  EXPECT_EQ(paternity.GetNotificationId(), "20250304102030");  // the digits of the receipt
  EXPECT_EQ(paternity.Fields().u8(dpn25::BENEFIT_FLAG), 1);
  EXPECT_EQ(paternity.Fields().get(dpn25::HOSPITALISED_FROM, 5), core::PackDate(5, 4, 2025));
  EXPECT_EQ(paternity.Fields().get(dpn25::HOSPITALISED_TO, 5), core::PackDate(5, 5, 2025));
  // The sixth is not read: the date a sixth element would hold, past the
  // field's five, read straight from the image's bytes.
  EXPECT_EQ(core::GetTypDatum(paternity.RecordBuffer().data() + dpn25::HOSPITALISED_FROM.kOffset + 8 * 5),
            core::TYPDATUM{});

  const d25::Type_Dpn_obj& change = *read.batch.At(1);
  // The mark A inside the inner PrevzetiDoPece sets this field. The doctor who hands over has
  // fields of his own, apart from those of the doctor who issued the filing.
  EXPECT_EQ(change.Fields().u8(dpn25::HANDED_OVER), 1);
  EXPECT_EQ(change.Fields().get(dpn25::HOSPITALISED_FROM, 1), core::PackDate(1, 7, 2025));
  EXPECT_EQ(Text(change, dpn25::kHandoverDoctor.provider), "FN Brno");
  EXPECT_EQ(Text(change, dpn25::kHandoverDoctor.town), "Brno");
  // A handover without its day is reported but not refused: the notice is still in the batch, as
  // the count of two above requires.
  EXPECT_EQ(read.protocol.Count("V souboru: D/a.xml 0. elementu proměnné \"IXML_DleCislaRozh\", s Číslem rozhodnutí: X "
                                "je nastaveno Převzetí do péče, ale není nastaveno Datum změny převzetí do péče."),
            1)
      << Lines(read.protocol);
}

// Every row breaks one rule in an otherwise valid filing. The refusal must stay limited to that
// filing and leave exactly one line in the protocol.
TEST(DznpAnswers, AFilingThatBreaksARuleGivesNoNoticeAndItsLine) {
  // The usual opening of a refusal, with the decision number of the answer. The figure 0 is the
  // position of the answer in the response, counted from zero.
  const std::string q = "V souboru: D/a.xml 0. elementu proměnné \"IXML_DleCislaRozh\", s Číslem rozhodnutí: X";
  // The shorter opening, without the decision number in its usual place. It belongs to refusals
  // where the filing's own number is at fault: it has no letter, or the letter of another benefit.
  const std::string lead = "V souboru: D/a.xml 0. elementu proměnné \"IXML_DleCislaRozh\",";
  FilingParts bad_mark, bad_receipt, no_issue, no_state;
  bad_mark.corrective = "x";
  bad_receipt.received = "yesterday";
  no_issue.issued = "";
  no_state.state = "";
  struct Case {
    const char* name;
    std::string filing;
    // Tells which level the line must have. In these rows an unfit decision number or an A/N mark
    // that cannot be read is an error, while an unreadable or missing date and a missing
    // processing state give a plain line.
    bool error;
    std::string line;
  } cases[] = {
      {"a letter of another benefit", Filing("PodaniPdp", "123N", ""), true,
       lead + " je problém: Číslo rozhodnutí neodpovídá proměnné \"TypOstPn\": OSE (OČR) vs. PPM...Peněžitá pomoc "
              "v mateřství. Tento element nebude zpracován"},
      {"no letter at all", Filing("PodaniPtNp", "1234", ""), true,
       lead + " je problém: Číslo rozhodnutí není ve tvaru pro služby DZNP: 1234. Tento element nebude zpracován"},
      {"a correction mark", Filing("PodaniPdp", "1M", "", bad_mark), true,
       q + " je problém: Proměnná typu A/N obsahuje jiný znak: x. Tento element nebude zpracován"},
      {"an unreadable receipt", Filing("PodaniPdp", "1M", "", bad_receipt), false,
       q + " je chybný údaj Datum přijetí: yesterday. Tento element nebude zpracován"},
      {"no day of issue", Filing("PodaniPdp", "1M", "", no_issue), false,
       q + " je chybný údaj Datum vystavení: . Tento element nebude zpracován"},
      {"no processing state", Filing("PodaniPdp", "1M", "", no_state), false,
       q + "chybí záznamy o Stavu zpracování. Tento element nebude zpracován"},
      {"an impossible birth", Filing("PodaniRpop1", "1N", Person("OsetrovanaOsoba", "2019-02-30")), false,
       q + " je pro Vznik chybný údaj Datum narození: 2019-02-30. Tento element nebude zpracován"},
      {"a care detail", Filing("PodaniRpop1", "1N", "<DatumOd>2025-01-02</DatumOd><UdajeOsetrovaniPece>"
                                                    "<Onemocnela>ANO</Onemocnela></UdajeOsetrovaniPece>"), true,
       q + " je pro Vznik chybný údaj Onemocněla: Proměnná typu A/N je delší než jeden znak: ANO. Tento element "
           "nebude zpracován"},
      {"a care start without its day", Filing("PodaniRpop1", "1N", ""), false,
       q + " je pro Vznik chybný údaj DatumOd od lékaře: . Tento element nebude zpracován"},
      {"a duration without its day", Filing("PodaniPtNp", "1N", "<DatumKeDni>2025-13-01</DatumKeDni>"), false,
       q + " je pro Trvání chybný údaj datum Vystaveno ke dni: 2025-13-01. Tento element nebude zpracován"},
      {"a paternity stay without its end", Filing("PodaniPhdzd", "1T", Stay("2025-04-01", "", "HospitalizaceDitete")),
       false, q + " je chybný údaj Hospitalizace Do: . Tento element nebude zpracován"},
      {"a handover mark", Filing("PodaniHolNp", "1N", "<PrevzetiDoPece><PrevzetiDoPece>?</PrevzetiDoPece>"
                                                      "</PrevzetiDoPece>"), true,
       q + " je pro Změnu chybný údaj Převzetí do péče: Proměnná typu A/N obsahuje jiný znak: ?. Tento element nebude "
           "zpracován"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Read read;
    // The filing that follows is still read.
    ReadAnswers(Dznp(Answer("X", c.filing + Filing("PodaniRpdp2", "9L", "<DatumDo>2025-02-28</DatumDo>"))), read);
    ASSERT_EQ(read.batch.Count(), 1) << Lines(read.protocol);
    // The broken rows belong to other benefits than long-term care, so benefit 6 proves that the
    // surviving notice is the filing that followed and not the one under test.
    EXPECT_EQ(read.batch.At(0)->GetBenefitKind(), 6);
    ASSERT_EQ(read.protocol.lines.size(), 1u) << Lines(read.protocol);
    EXPECT_EQ(read.protocol.lines[0].error, c.error);
    // Compared in full, not searched for, so punctuation and spacing count as part of the expected
    // text. An empty value shows as nothing between the colon and the full stop.
    EXPECT_EQ(read.protocol.lines[0].text, c.line);
  }
}

// A case describes a whole course of care, and each date it holds yields a notice: DatumOd a
// start, TrvaniKeDni a duration, the stays a hospitalisation notice and DatumDo an end. The tests
// follow their identifiers, their times and their order.
TEST(DznpAnswers, ACaseBecomesUpToFourNoticesThatSortInTheirOrder) {
  const std::string care =
      "<PripadRpop><CisloRozhodnuti>777N</CisloRozhodnuti>" + kDoctor +
      "<DatumPapirovehoPodani>2025-03-01</DatumPapirovehoPodani><StavPripadu>UKC</StavPripadu>"
      "<CasStazeniOdpovedi>2025-03-06T07:00:00</CasStazeniOdpovedi>" + Person("OsetrovanaOsoba") + kCare +
      "<DatumOd>2025-02-03</DatumOd><DatumDo>2025-02-07</DatumDo></PripadRpop>";
  Read read;
  ReadAnswers(Dznp(Answer("777N", care)), read);
  ASSERT_EQ(read.batch.Count(), 2) << Lines(read.protocol);
  // 20250301 + 20250203 + 20250207, and the state of the case.
  const std::string id = std::to_string(20250301 + 20250203 + 20250207) + "UKC";
  const d25::Type_Dpn_obj& start = *read.batch.At(0);
  const d25::Type_Dpn_obj& end = *read.batch.At(1);
  EXPECT_EQ(start.GetKind(), 1);
  EXPECT_EQ(start.GetNotificationId(), id + "1");
  EXPECT_EQ(end.GetKind(), 3);
  EXPECT_EQ(end.GetNotificationId(), id + "3");
  for (const d25::Type_Dpn_obj* n : {&start, &end}) {
    // The value 7 is what both notices of the case carry here, where a filing has 0 or the kind it
    // corrects.
    EXPECT_EQ(n->Fields().u8(dpn25::REPLACED_KIND), 7);
    EXPECT_EQ(n->GetBenefitKind(), 2);
    EXPECT_EQ(n->Fields().u8(dpn25::CARE_DETAILS, 1), 1);
    EXPECT_EQ(n->Fields().get(dpn25::BENEFIT_FROM), core::PackDate(3, 2, 2025));
    EXPECT_EQ(Text(*n, dpn25::CASE_STATE), "UKC");
    EXPECT_EQ(Text(*n, dpn25::PERSON_FIRST_NAME), "Eliška");
  }
  EXPECT_EQ(end.Fields().get(dpn25::BENEFIT_TO), core::PackDate(7, 2, 2025));
  // The day is the paper date, which has no time. The milliseconds rank the notices of one case, 1
  // for the start and 4 for the end, so that sorting by time keeps their natural order although
  // they share the day.
  EXPECT_EQ(core::DateTimeToTextParts(start.GetNoticeDateTime(), true, "-", "T", ":", "."), "2025-03-01T00:00:00.001");
  EXPECT_EQ(core::DateTimeToTextParts(end.GetNoticeDateTime(), true, "-", "T", ":", "."), "2025-03-01T00:00:00.004");

  // A long-term care case of all four dates and seven stays: five periods,
  // an item of two empty dates leaves its period empty, and no care
  // details are read (a broken one does not matter).
  std::string stays = Stay("2025-01-02", "2025-01-03") + Stay("", "");
  // Adds the days 14 to 18 behind the two stays above. The five places then hold 2 January,
  // nothing, and the 14th, 15th and 16th, while the 17th and 18th are left out.
  for (int d = 4; d <= 8; ++d) stays += Stay(("2025-01-1" + std::to_string(d)).c_str(), "");
  const std::string long_term =
      "<PripadRpdp><CisloRozhodnuti>888L</CisloRozhodnuti><IdNotifikace>C-9</IdNotifikace>"
      "<CasStazeniOdpovedi>2025-03-06T07:00:00</CasStazeniOdpovedi><UdajeOsetrovaniPece><Onemocnela>?</Onemocnela>"
      "</UdajeOsetrovaniPece><DatumOd>2025-01-01</DatumOd><TrvaniKeDni>2025-01-20</TrvaniKeDni>"
      "<DatumDo>2025-01-31</DatumDo>" + stays + "</PripadRpdp>";
  Read four;
  ReadAnswers(Dznp(Answer("888L", long_term)), four);
  ASSERT_EQ(four.batch.Count(), 4) << Lines(four.protocol);
  four.batch.SortByIndex(d25::kOrderAnswers, -1, false);
  // Listed in the order of their times, which differs from the order of kinds: the hospitalisation
  // is kind 5 but falls before the end, kind 3. The last digit of each identifier is the kind,
  // appended to the C-9 sent with the case.
  const char* ids[] = {"C-91", "C-92", "C-95", "C-93"};
  const int kinds[] = {1, 2, 5, 3};
  std::vector<int> sorted;
  for (int i = 0; i < 4; ++i) sorted.push_back(four.batch.At(i)->GetKind());
  EXPECT_EQ(sorted, (std::vector<int>{1, 2, 3, 5}));  // order 8 goes by kind first
  std::vector<double> times;
  for (int i = 0; i < 4; ++i) {
    const d25::Type_Dpn_obj* n = nullptr;
    // Searched by identifier because the batch was just sorted by kind, so a position says nothing
    // about the order in time.
    for (int j = 0; j < 4; ++j)
      if (four.batch.At(j)->GetNotificationId() == ids[i]) n = four.batch.At(j);
    ASSERT_NE(n, nullptr) << ids[i];
    EXPECT_EQ(n->GetKind(), kinds[i]);
    times.push_back(n->GetNoticeDateTime());
    if (kinds[i] == 5) {
      EXPECT_EQ(n->Fields().get(dpn25::HOSPITALISED_FROM, 1), core::PackDate(2, 1, 2025));
      // The blank stay keeps its place instead of being skipped. If later stays moved up, the
      // fifth place would hold the 17th and not the 16th.
      EXPECT_EQ(n->Fields().get(dpn25::HOSPITALISED_FROM, 2), core::TYPDATUM{});
      EXPECT_EQ(n->Fields().get(dpn25::HOSPITALISED_FROM, 5), core::PackDate(16, 1, 2025));
    }
    if (kinds[i] == 2) {
      EXPECT_EQ(n->Fields().get(dpn25::SECOND_DATE), core::PackDate(20, 1, 2025));
    }
  }
  // The download day stands in for the missing paper date; the times sort
  // start, duration, hospitalisation, end.
  EXPECT_EQ(core::DateTimeToTextParts(times[0], true, "-", "T", ":", "."), "2025-03-06T00:00:00.001");
  EXPECT_TRUE(times[0] < times[1] && times[1] < times[2] && times[2] < times[3]);

  // A care case with an end but no start is refused whole.
  std::string no_start = care;
  // Cuts out the whole element, 9 + 10 + 10 = 29 characters. If the date in the case above
  // changes, find returns npos and erase throws, so the test cannot go on with an unchanged case
  // by mistake.
  no_start.erase(no_start.find("<DatumOd>2025-02-03</DatumOd>"), 29);
  Read refused;
  ReadAnswers(Dznp(Answer("777N", no_start)), refused);
  EXPECT_EQ(refused.batch.Count(), 0);
  EXPECT_EQ(refused.protocol.Count("V souboru: D/a.xml 0. elementu proměnné \"IXML_DleCislaRozh\", s Číslem rozhodnutí: "
                                   "777N je pro Ukončení chybný údaj DatumOd od lékaře: . Tento element nebude "
                                   "zpracován"),
            1)
      << Lines(refused.protocol);
}

// A case is refused as a whole, in contrast to a filing, which drops out alone. The checks must
// therefore come to an end before the first of its notices enters the batch.
TEST(DznpAnswers, ACaseThatBreaksARuleGivesNoNoticeAtAll) {
  const std::string q = "V souboru: D/a.xml 0. elementu proměnné \"IXML_DleCislaRozh\", s Číslem rozhodnutí: X";
  // Gives each row a valid start and end, enough for two notices. A count of zero then shows that
  // the broken part stopped both of them, including the one it does not concern.
  auto care = [](const std::string& decision, const std::string& own) {
    return "<PripadRpop><CisloRozhodnuti>" + decision + "</CisloRozhodnuti><StavPripadu>OTV</StavPripadu>" +
           "<DatumOd>2025-02-03</DatumOd><DatumDo>2025-02-07</DatumDo>" + own + "</PripadRpop>";
  };
  // The stays are numbered from one in the message and blank ones are counted. In the row of the
  // third stay the second is empty and passes, and the third is refused because February has no
  // 31st day.
  struct Case {
    const char* name;
    std::string element;
    bool error;
    std::string line;
  } cases[] = {
      {"a paper date", care("1N", "<DatumPapirovehoPodani>1.1.</DatumPapirovehoPodani>"), false,
       "V souboru: D/a.xml 0. elementu proměnné \"IXML_DleCislaRozh\" s Číslem rozhodnutí: X je chybný údaj Datum "
       "papírového podání: 1.1.. Tento element nebude zpracován"},
      {"a benefit letter", care("1M", ""), true,
       "V souboru: D/a.xml 0. elementu proměnné \"IXML_DleCislaRozh\", je problém: Číslo rozhodnutí neodpovídá "
       "proměnné \"TypOstPn\": PPM (mateřská) vs. OSE...Ošetřovné. Tento element nebude zpracován"},
      {"the start's first care detail", care("1N", "<UdajeOsetrovaniPece><Onemocnela>x</Onemocnela>"
                                                   "</UdajeOsetrovaniPece>"), true,
       q + " je chybný údaj Onemocněla: Proměnná typu A/N obsahuje jiný znak: x. Tento element nebude zpracován"},
      {"a later care detail of the start", care("1N", "<UdajeOsetrovaniPece><NemuzePecovatODite>x</NemuzePecovatODite>"
                                           "</UdajeOsetrovaniPece>"), true,
       q + " je pro Vznik chybný údaj Nemůže pečovat o dítě: Proměnná typu A/N obsahuje jiný znak: x. Tento element "
           "nebude zpracován"},
      {"a third stay", care("1N", Stay("2025-02-03", "") + Stay("", "") + Stay("2025-02-31", "")), false,
       q + " je chybný údaj datum 3. Hospitalizace Od: 2025-02-31. Tento element nebude zpracován"},
      {"the duration day", care("1N", "<TrvaniKeDni>zítra</TrvaniKeDni>"), false,
       q + " je chybný údaj datum Trvání ke dni: zítra. Tento element nebude zpracován"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Read read;
    ReadAnswers(Dznp(Answer("X", c.element)), read);
    EXPECT_EQ(read.batch.Count(), 0);
    ASSERT_EQ(read.protocol.lines.size(), 1u) << Lines(read.protocol);
    EXPECT_EQ(read.protocol.lines[0].error, c.error);
    EXPECT_EQ(read.protocol.lines[0].text, c.line);
  }
  // Without any of its dates a case makes no notice and no line.
  Read none;
  ReadAnswers(Dznp(Answer("X", "<PripadRpdp><CisloRozhodnuti>1L</CisloRozhodnuti></PripadRpdp>")), none);
  EXPECT_EQ(none.batch.Count(), 0);
  EXPECT_TRUE(none.protocol.lines.empty());
}

// Checks what the return value says about a file: 0 when all of it was read, 1 when some answers
// lacked their data, and 2 when the file was refused by its symbol.
TEST(DznpAnswers, TheFileSymbolAndMissingAnswerDataStopWhatTheySay) {
  const std::string filing = Filing("PodaniPdp", "1M", "");
  // The message shows 999 for the 0999 in the file, since the symbols are compared without their
  // leading zeros. The refusal comes before any answer is read, so the batch stays empty.
  Read foreign;
  ReadAnswers(Dznp(Answer("1M", filing), "0999"), foreign);
  EXPECT_EQ(foreign.result, 2);
  EXPECT_EQ(foreign.batch.Count(), 0);
  EXPECT_EQ(Lines(foreign.protocol),
            "E:Nesouhlasí variabilní symbol (v XML souboru 999 <> 123 z parametrů) - D/a.xml nebude vůbec načten.\n");
  Read unchecked;
  ReadAnswers(Dznp(Answer("1M", filing), "0999"), unchecked, false);
  EXPECT_EQ(unchecked.batch.Count(), 1);

  Read gaps;
  const std::string period = "<VratDzNpZaObdobiOdpoved><ObdobiZmen><DatumOd>2025-01-01</DatumOd><DatumDo>2025-01-31"
                             "</DatumDo></ObdobiZmen></VratDzNpZaObdobiOdpoved>";
  // The first answer has no OdpovedData, and neither has the period. The good answer between them
  // must still give its notice. The period is reported at position 2, after the positions 0 and 1
  // of the answers by decision.
  ReadAnswers(Dznp("<DzNpDleCislaRozhodnuti><CisloRozhodnuti>5N</CisloRozhodnuti></DzNpDleCislaRozhodnuti>" +
                       Answer("1M", filing),
                   "123", period),
              gaps);
  EXPECT_EQ(gaps.result, 1);
  EXPECT_EQ(gaps.batch.Count(), 1);
  EXPECT_EQ(Lines(gaps.protocol),
            "E:Neočekávaná chyba! V souboru: D/a.xml 0. elementu proměnné \"IXML_DleCislaRozh\",  s Číslem rozhodnutí: "
            "5N chybí element proměnné \"OdpovedData\"\n"
            "E:Neočekávaná chyba! V souboru: D/a.xml 2. elementu proměnné \"IXML_DleObdobi\", pro Období: 2025-01-01 - "
            "2025-01-31 chybí element proměnné \"OdpovedData\"\n");

  // The answer by period is read like the others.
  Read by_period;
  ReadAnswers(Dznp("", "123", "<VratDzNpZaObdobiOdpoved><OdpovedData>" + filing + "</OdpovedData>"
                              "</VratDzNpZaObdobiOdpoved>"),
              by_period);
  EXPECT_EQ(by_period.result, 0);
  EXPECT_EQ(by_period.batch.Count(), 1);
}

// Gives the import a real directory with the hand-over folder and the notice file, so that stored
// records and moved files can be checked on disk.
class DznpFolderImport : public base::test::FileLayerTest {
 protected:
  void SetUp() override {
    // The base goes first, because the directory and the helpers used below belong to it.
    FileLayerTest::SetUp();
    std::filesystem::create_directories(dir_ / "DZDPN25");
    make("MZ_DPN25.LCK", "");
    // The notice file starts empty, so stored() is 0 unless the test writes records of its own
    // over it.
    make("MZ_DPN25.DTA", "");
  }
  void file(const std::string& name, const std::string& bytes) const { make("DZDPN25/" + name, bytes); }
  [[nodiscard]] bool waiting(const std::string& name) const { return std::filesystem::exists(dir_ / "DZDPN25" / name); }
  // SetUp does not create UsedXML, so a file found there was put there by the import. Tests ask
  // waiting() as well, because a file that was copied and not removed would be imported again.
  [[nodiscard]] bool used(const std::string& name) const {
    return std::filesystem::exists(dir_ / "DZDPN25" / "UsedXML" / name);
  }
  // Counts records from the size of the file on disk, without the list class, so it checks what
  // was written independently of how it is loaded.
  [[nodiscard]] std::size_t stored() const { return slurp(path("MZ_DPN25.DTA")).size() / d25::kFileRecordLength; }
  [[nodiscard]] DzdpnImportRun settings() const {
    // The symbol has spaces and leading zeros around 123 on purpose: it must still match the 0123
    // in the responses. The folder ends with a slash, and protocol lines quote file names with
    // this path in front.
    return {path("DZDPN25") + "/", path("MZ_DPN25.DTA"), " 000123 ", true, nullptr};
  }
};

// Runs the import over five files, one for each way a file can end: read, read with a repeated
// answer, refused by symbol, unreadable, and left to another pass. It then repeats the run to show
// that nothing is stored twice.
TEST_F(DznpFolderImport, AnswersOfTheFolderAreStoredOnceAndTheirFilesMoved) {
  // The employer registered the maternity of decision 500M by hand.
  d25::Type_Dpn_obj registration = d25::test::notice("500M", 1, "1", 4, 0, 3);
  registration.SetEmployeeId(77);
  registration.Fields().set(dpn25::EMPLOYEE_SURNAME, core::FromUtf8(core::CodeTable::Windows1250, "Horáková"));
  registration.SetNoticeDateTime(0);
  make("MZ_DPN25.DTA", d25::test::file_bytes({registration}));

  const std::string maternity = Filing("PodaniPdp", "500M", Person("Pojistenka") + "<DatumPorodu>2025-03-02</DatumPorodu>");
  const std::string care_start = Filing("PodaniRpop1", "600N", Person("OsetrovanaOsoba") + "<DatumOd>2025-02-10"
                                                               "</DatumOd>");
  // Only the time of receipt differs. All filings of this test share the identifier N-1, so the
  // end of 600N must be told from its start by more than the identifier, or it would be dropped as
  // a repetition.
  FilingParts later;
  later.received = "2025-03-08T09:00:00";
  const std::string care_end = Filing("PodaniRpop2", "600N", "<DatumOd>2025-02-10</DatumOd><DatumDo>2025-02-14"
                                                            "</DatumDo>", later);
  const std::string orphan_end =
      Filing("PodaniRpdp2", "700L", Person("OsetrovanaOsoba") + "<DatumDo>2025-02-28</DatumDo>");
  // The first file answers the registration and opens decision 600N. The second repeats that
  // start, adds its end, and brings an end for 700L, of which the list knows nothing.
  file("20250310_a.xml", Dznp(Answer("500M", maternity) + Answer("600N", care_start)));
  file("20250311_b.xml", Dznp(Answer("600N", care_start + care_end) + Answer("700L", orphan_end)));  // a start again
  file("20250312_c.xml", Dznp(Answer("800M", Filing("PodaniPdp", "800M", "")), "0999"));
  file("20250313_d.xml", "<?xml version=\"1.0\"?><DZNPOdpoved><VratDzNpDleCislaRozhodnutiOdpoved>cut off");
  const std::string sickness = "<?xml version=\"1.0\"?><DZDPNOdpoved xmlns=\"x\"><a>a sickness response</a></DZDPNOdpoved>";
  // Has a different root element and is passed over without a message, which is why the protocol
  // speaks of four files and not five.
  file("20250314_e.xml", sickness);

  const DzdpnImportOutcome out = ImportDznpAnswers25(settings());
  EXPECT_TRUE(out.messages.empty());
  const std::string lines = Lines(out.protocol);
  EXPECT_EQ(out.added, 3) << lines;  // the maternity over its registration, the care's start and end
  EXPECT_TRUE(out.show_protocol);
  // Searching backwards from position 0 can match only at the very beginning, so this tests the
  // opening of the protocol. The other lines are looked up anywhere, as their order does not
  // matter here.
  EXPECT_EQ(lines.rfind("I:Zahájen import notifikací OST PN do mezd.\nI:Počet importovaných souborů : 4\n", 0), 0u)
      << lines;
  const std::string folder = path("DZDPN25") + "/";
  // The plain literals are wrapped in std::string because the elements of a braced list in a loop
  // must share one type, and the first ones are strings already. The texts also show the rule for
  // unknown decisions: an answered start is entered anew, while an end without its start is
  // refused.
  for (const std::string& expected : {
           "E:Nesouhlasí variabilní symbol (v XML souboru 999 <> 123 z parametrů) - " + folder +
               "20250312_c.xml nebude vůbec načten.\n",
           "E:Při načítání XML e-neschopenek došlo k chybě - soubor " + folder + "20250313_d.xml\n",
           std::string("E:Prvek Vznik - Ošetřovné s číslem rozhodnutí: 600N není v seznamu (smazali jste?), ale přišla "
                       "odpověď ČSSZ na registraci Pro Ošetrovaná osoba Horáková Eliška znovu zavedeme do seznamu\n"),
           std::string("E:Nelze zpracovat odpověď ČSSZ Ukončení - Dlouhodobé ošetřovné s číslem rozhodnutí: 700L - "
                       "takové nemáte v seznamu neschopností (smazali jste?). Pro Ošetrovaná osoba Horáková Eliška\n"),
           std::string("I:Přidána odpověď ČSSZ Vznik - Peněžitá pomoc v mateřství s číslem rozhodnutí: 500M Pro "
                       "Pojištěnka Horáková Eliška\n"),
           std::string("I:Počet nových notifikací OST pracovních nechopností: 3\nI:Import ukončen.\n")}) {
    EXPECT_NE(lines.find(expected), std::string::npos) << expected << "\n" << lines;
  }
  // The truncated file is moved along with those that were read, so it is reported once and does
  // not return in each later run.
  for (const char* name : {"20250310_a.xml", "20250311_b.xml", "20250313_d.xml"}) {
    EXPECT_TRUE(used(name)) << name;
    EXPECT_FALSE(waiting(name)) << name;
  }
  // Refused by its symbol, the file waits to be imported once the company's
  // symbol or the check is put right.
  EXPECT_TRUE(waiting("20250312_c.xml"));
  EXPECT_FALSE(used("20250312_c.xml"));
  EXPECT_TRUE(waiting("20250314_e.xml"));  // sickness has its own pass

  // The answer took the registration's place and its employee: three
  // records in all, read back through the stream.
  EXPECT_EQ(stored(), 3u);
  // A fresh list loads the file from disk, so the checks below see what was saved and not what the
  // import held in memory.
  d25::TExtObjectListDpn25 list(path("MZ_DPN25.DTA"));
  ASSERT_EQ(list.Load({}), core::LoadResult::Loaded);
  ASSERT_EQ(list.Count(), 3);
  list.SortByIndex(d25::kOrderAnswers, -1, false);
  const d25::Type_Dpn_obj& birth = *list.At(0);
  EXPECT_EQ(birth.GetDecisionNumber(), "500M");
  // Record 0 was the registration. The answer is written over it and keeps its employee and
  // internal number, while the dates and the person come from the response.
  EXPECT_EQ(birth.GetRecordNumber(), 0);
  EXPECT_EQ(birth.GetEmployeeId(), 77);
  EXPECT_EQ(birth.GetInternalId(), 4);
  EXPECT_EQ(birth.GetOrigin(), 3);
  EXPECT_EQ(birth.GetBenefitKind(), 3);
  EXPECT_EQ(birth.Fields().get(dpn25::BENEFIT_FROM), core::PackDate(2, 3, 2025));
  EXPECT_EQ(Text(birth, dpn25::PERSON_SURNAME), "Horáková");
  const d25::Type_Dpn_obj& start = *list.At(1);
  const d25::Type_Dpn_obj& end = *list.At(2);
  EXPECT_EQ(start.GetKind(), 1);
  EXPECT_EQ(end.GetKind(), 3);
  // The only number in use was 4, so the new decision gets 5. The end arrives in another file and
  // still has to join the number of its start.
  EXPECT_EQ(start.GetInternalId(), 5);  // a new case
  EXPECT_EQ(end.GetInternalId(), 5);
  EXPECT_EQ(end.Fields().get(dpn25::BENEFIT_TO), core::PackDate(14, 2, 2025));

  // A second run finds nothing; the same answers arriving again add nothing.
  const DzdpnImportOutcome again = ImportDznpAnswers25(settings());
  EXPECT_EQ(again.added, 0);
  EXPECT_NE(Lines(again.protocol).find("20250312_c.xml nebude vůbec načten."), std::string::npos)
      << Lines(again.protocol);
  EXPECT_TRUE(waiting("20250312_c.xml"));
  // A new file name with old answers: duplicates are recognised by their content against the
  // stored records. The file is moved all the same, as there is nothing left to do with it.
  file("20250320_f.xml", Dznp(Answer("600N", care_start + care_end)));
  const DzdpnImportOutcome repeated = ImportDznpAnswers25(settings());
  EXPECT_EQ(repeated.added, 0) << Lines(repeated.protocol);
  EXPECT_EQ(stored(), 3u);
  EXPECT_TRUE(used("20250320_f.xml"));
}

// Looks at answers whose decision is already on file, either as a registration or as a current
// state. It separates the cases that may inherit the employee from those that contradict the list
// and are refused.
TEST_F(DznpFolderImport, AnswersToKnownCasesTakeTheirEmployeeAndARegistrationServesOneAnswer) {
  d25::Type_Dpn_obj registration = d25::test::notice("500M", 1, "1", 4, 0, 3);
  registration.SetEmployeeId(77);
  // Current states carry the time of the last notice merged into them.
  auto state = [](const char* decision, std::int32_t id, std::uint8_t benefit, std::int32_t employee) {
    d25::Type_Dpn_obj s = d25::test::notice(decision, 0, "0", id, 0, benefit);
    s.SetEmployeeId(employee);
    s.SetNoticeDateTime(45700.25);
    return s;
  };
  // Two of the states are contradictory on purpose. 800L is stored with benefit 2 although its
  // letter stands for 6, and 900M has a current state but no start, although the response answers
  // one.
  make("MZ_DPN25.DTA", d25::test::file_bytes({registration, state("600N", 6, 2, 55), state("800L", 8, 2, 56),
                                              state("900M", 9, 3, 57)}));
  // Two answers to the same decision, kept apart by identifier and time of receipt. There is only
  // one registration for them to claim.
  FilingParts first, second;
  first.id = "A1";
  second.id = "A2";
  second.received = "2025-03-09T11:00:00";
  const std::string person = Person("Pojistenka");
  file("20250310_a.xml",
       Dznp(Answer("500M", Filing("PodaniPdp", "500M", person, first) + Filing("PodaniPdp", "500M", person, second)) +
            Answer("600N", Filing("PodaniPtNp", "600N", "<DatumKeDni>2025-02-20</DatumKeDni>")) +
            Answer("800L", Filing("PodaniPtNp", "800L", "<DatumKeDni>2025-02-20</DatumKeDni>")) +
            Answer("900M", Filing("PodaniPdp", "900M", person))));
  const DzdpnImportOutcome out = ImportDznpAnswers25(settings());
  const std::string lines = Lines(out.protocol);
  // Both answers to 500M and the duration of 600N. The answers to 800L and 900M each leave an
  // error line instead.
  EXPECT_EQ(out.added, 3) << lines;
  for (const std::string expected : {
           "E:Prvek Vznik - Peněžitá pomoc v mateřství s číslem rozhodnutí: 500M není v seznamu (smazali jste?), ale "
           "přišla odpověď ČSSZ na registraci Pro Pojištěnka Horáková Eliška znovu zavedeme do seznamu\n",
           "E:Neočekávaná chyba - prvek Trvání - Dlouhodobé ošetřovné s číslem rozhodnutí: 800L Pro Ošetrovaná osoba "
           "  je ve vašem seznamu uveden jako: OšetřovnéNejspíše není zaveden ani Vznik ani Ukončení. Nelze "
           "zpracovat\n",
           "E:Neočekávaná chyba - prvek Vznik - Peněžitá pomoc v mateřství s číslem rozhodnutí: 900M není v seznamu "
           "(smazali jste?), ale našel se prvek Aktuální  Pro Pojištěnka Horáková Eliška nelze zpracovat.\n"}) {
    EXPECT_NE(lines.find(expected), std::string::npos) << expected << "\n" << lines;
  }
  EXPECT_EQ(stored(), 6u);  // the first answer in the registration's place, two more behind
  d25::TExtObjectListDpn25 list(path("MZ_DPN25.DTA"));
  ASSERT_EQ(list.Load({}), core::LoadResult::Loaded);
  int births = 0;
  for (int i = 0; i < list.Count(); ++i) {
    const d25::Type_Dpn_obj& r = *list.At(i);
    if (r.GetDecisionNumber() == "500M") {
      ++births;
      // Compares two conditions with each other: the notice A1 must sit in record 0 and the notice
      // A2 must not.
      EXPECT_EQ(r.GetRecordNumber() == 0, r.GetNotificationId() == "A1");
      // The first answer uses up the registration and its employee 77. The second finds none left
      // and gets employee 0, but keeps internal number 4, since it belongs to the same decision.
      EXPECT_EQ(r.GetEmployeeId(), r.GetNotificationId() == "A1" ? 77 : 0);
      EXPECT_EQ(r.GetInternalId(), 4);
    }
    // The kind has to be asked too, because the current state of 600N is in the file under the
    // same decision. The new duration takes employee 55 and number 6 from that state.
    if (r.GetDecisionNumber() == "600N" && r.GetKind() == 2) {
      EXPECT_EQ(r.GetEmployeeId(), 55);
      EXPECT_EQ(r.GetInternalId(), 6);
      EXPECT_EQ(r.Fields().get(dpn25::SECOND_DATE), core::PackDate(20, 2, 2025));
    }
  }
  // Makes sure that the loop really met both answers, since the checks inside it run only for
  // records it finds.
  EXPECT_EQ(births, 2);
}

// An error that interrupts the reading undoes the whole run, including files already read well.
// Moving the first file without storing its answers would lose them, so both stay in place for the
// next attempt.
TEST_F(DznpFolderImport, AnErrorWhileReadingStoresNothingAndMovesNoFile) {
  file("20250310_a.xml", Dznp(Answer("600N", Filing("PodaniRpop1", "600N", "<DatumOd>2025-02-10</DatumOd>"))));
  // Well-formed XML, unlike the truncated file of the earlier test, but its date holds an element
  // where text is expected. This ends the run with a message, whereas a file that does not load is
  // only noted in the protocol.
  file("20250311_b.xml", Dznp(Answer("700N", Filing("PodaniRpop1", "700N", "<DatumOd><b>nested</b></DatumOd>"))));
  const DzdpnImportOutcome out = ImportDznpAnswers25(settings());
  ASSERT_EQ(out.messages.size(), 1u);
  EXPECT_EQ(out.messages[0].kind, 'W');
  EXPECT_EQ(out.messages[0].text.rfind("Chyba ", 0), 0u);
  EXPECT_EQ(out.added, 0);
  // The warning takes the place of the protocol, so the caller is told not to open it.
  EXPECT_FALSE(out.show_protocol);
  EXPECT_EQ(stored(), 0u);
  EXPECT_TRUE(waiting("20250310_a.xml"));
  EXPECT_TRUE(waiting("20250311_b.xml"));
}

}  // namespace
}  // namespace pel::sickleave::xml
