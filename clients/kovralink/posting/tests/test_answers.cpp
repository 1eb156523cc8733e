/*
 * Feeds portal answers built in memory to ProcessPortalAnswer and checks what each one leaves
 * behind: the return code, the item's fields, the error report E7.Rep in the store, protocols
 * filed in temporary payroll folders, and the messages shown. The fixture's Process stores an
 * answer as R7.Rep and runs it on one shared item, so calls within a test build on each other and
 * the tests reset fields where a fresh start is needed. DecryptAnswerData is also tested by
 * itself.
 */
#include <gtest/gtest.h>
#include <libxml/parser.h>

#include <filesystem>
#include <fstream>

#include "clients/kovralink/posting/tests/posting_fixture.h"
#include "clients/security/gzip_streams.h"
#include "core/files/base64.h"
#include "filings/jmhz/dzmh/DzmhAnswerReport.h"
#include "filings/jmhz/dzmh/MhProtocolReport.h"
#include "filings/jmhz/xml/DzmhOdpoved.h"
#include "testsupport/portal/portal_messages.h"

namespace pel::clients::kovralink::posting::test {
namespace {

namespace portal = testsupport::portal;

// The value is 31 December 2026, 06:53:20 UTC, in whole seconds. Expected file names go through
// AnswerFileDate instead of a fixed text, so the tests do not depend on the time zone.
constexpr Millis kAnswerClockNow = 1798700000000;  // a fixed moment of the tests' clock

// The body and the errors are separate parts of the message, and several tests fill just one of
// them to show which part a value is taken from. The default identifier and poll address are what
// the acknowledgement test expects to find in the item.
std::string Answer(const char* qualifier, const char* function, const std::string& body = std::string(),
                   const std::string& errors = std::string(), const std::string& id = "00AB12",
                   const std::string& end_point = "https://127.0.0.1/VREP/poll") {
  return portal::AnswerMessage({"CSSZ_RELDP", qualifier, function, id, end_point, 10, "2026-12-29T10:00:00.000"},
                               body, errors);
}

// Binary mode keeps line ends and Windows-1250 bytes as they were written.
std::string ReadAll(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// The context refers to the store, the messages and the items, so these are declared before it.
// The folder names are joined to dir.path() without a separator, which means the path has to end
// in one.
struct KovraAnswers : ::testing::Test {
  MemoryStore store;
  Messages messages;
  samples::TempDir dir;
  std::vector<SubmissionItem> items;
  // No decryptor is set and the environment is production at first; tests that need otherwise
  // change the context before calling Process.
  AnswerContext context{store, messages.Route(), [] { return kAnswerClockNow; }, false,
                        PayrollFolders{dir.path() + "DZDPN25", dir.path() + "DZMH", dir.path() + "RegZec"},
                        nullptr, &items};
  SubmissionItem item = [] {
    SubmissionItem i;
    i.name = "ELDP 2026";
    i.file_id = "7";
    i.kind = 2;
    i.state = kReady;
    // This is the counter from which the acknowledgement test gets its first wait of 180 seconds.
    i.interval = 180;
    i.note = "pozn";
    i.import_date = kAnswerClockNow;
    return i;
  }();
  std::string decoded;
  // A step of 0 stands for "use the item's state". That loses nothing, since kWaiting is 0 itself,
  // and a test passes a step when it wants to name it outright.
  int Process(const std::string& answer, int step = 0) {
    store.files["R7.Rep"] = answer;
    return ProcessPortalAnswer(context, "R7.Rep", &item, decoded, step ? step : item.state);
  }
  [[nodiscard]] std::vector<std::string> FilesIn(const std::string& folder) const {
    std::vector<std::string> out;
    // A folder that was not created counts as empty, so tests can check that nothing was filed.
    // Directory order is unspecified, which is why tests check the size before they look at the
    // first name.
    if (!std::filesystem::exists(dir.path() + folder)) return out;
    for (const auto& e : std::filesystem::directory_iterator(dir.path() + folder)) out.push_back(e.path().filename());
    return out;
  }
};

TEST_F(KovraAnswers, AcknowledgementsWaitLongerUntilAnHour) {
  // The counter starts at 180 and each acknowledgement adds 300 after the
  // wait is taken from it: 180 s, then 300 s while it is 480 ... 3480, then
  // an hour.
  std::vector<std::pair<Millis, int>> expected = {{180000, kAnswerAcknowledged}};
  // The loop adds eleven rounds, 480, 780 and so on up to 3480. With the first and the hourly one
  // that makes thirteen.
  for (int counter = 480; counter <= 3480; counter += 300) expected.emplace_back(300000, kAnswerAcknowledgedLate);
  expected.emplace_back(3600000, kAnswerAcknowledgedLate);
  // The rounds share one item, so each wait follows from the counter the round before left behind.
  // The first round starts from kReady and is the one with the plain acknowledged code.
  for (std::size_t round = 0; round < expected.size(); ++round) {
    SCOPED_TRACE(round);
    EXPECT_EQ(Process(Answer("acknowledgement", "submit")), expected[round].second);
    EXPECT_EQ(item.next_time - kAnswerClockNow, expected[round].first);
  }
  EXPECT_EQ(item.state, kWaiting);
  EXPECT_EQ(item.state_text, kTextWaiting);
  EXPECT_EQ(item.identifier, "00AB12");
  EXPECT_EQ(item.address, "https://127.0.0.1/VREP/poll");
  EXPECT_EQ(item.sent_time, kAnswerClockNow);
  EXPECT_EQ(item.gateway_time, "2026-12-29T10:00:00.000");
  EXPECT_TRUE(messages.shown.empty());
}

TEST_F(KovraAnswers, MissingHeadersWarnAndKeepWhatTheItemHad) {
  item.identifier = "OLD";
  item.address = "https://old/poll";
  std::string answer = Answer("acknowledgement", "submit");
  // Cuts everything from the CorrelationID to the end of the ResponseEndPoint; 19 is the length of
  // that closing tag.
  answer.replace(answer.find("<CorrelationID>"), answer.find("</ResponseEndPoint>") + 19 - answer.find("<CorrelationID>"),
                 "");
  EXPECT_EQ(Process(answer), kAnswerAcknowledged);
  EXPECT_EQ(item.identifier, "OLD");
  EXPECT_EQ(item.address, "https://old/poll");
  EXPECT_EQ(messages.Count("Nebyl obdržen identifikátor dokumentu"), 1);
  EXPECT_EQ(messages.Count("Nebyl obdržen next server"), 1);

  // An address that is present but unusable replaces the old one with "-", whereas a missing
  // address, as above, leaves the old one in place.
  EXPECT_EQ(Process(Answer("acknowledgement", "submit", {}, {}, "X", "ftp://elsewhere")), kAnswerAcknowledgedLate);
  EXPECT_EQ(item.address, "-") << "an address without https is no address";

  std::string no_function = Answer("acknowledgement", "submit");
  no_function.replace(no_function.find("<Function>"), 26, "");
  const SubmissionItem before = item;
  EXPECT_EQ(Process(no_function), kAnswerNoFunction);
  EXPECT_EQ(messages.Count("Není možno identifikovat typ funkce zprávy"), 1);
  EXPECT_EQ(item.state, before.state);

  // Both words of the unknown pair appear in upper case in the message, although the answer had
  // them in lower case.
  EXPECT_EQ(Process(Answer("response", "bogus")), kAnswerUnknownPair);
  EXPECT_EQ(messages.Count("Chyba v podání - Qualifier = RESPONSE Function  = BOGUS"), 1);
}

// Follows one item through the end of its life. The first reading starts from kWaiting and accepts
// it; after that Process passes kAccepted as the step, and the very same answer now finishes the
// item instead of accepting it again.
TEST_F(KovraAnswers, AFinalAnswerAcceptsAndItsSecondReadingFinishesTheItem) {
  item.state = kWaiting;
  EXPECT_EQ(Process(Answer("response", "submit")), kAnswerFinal);
  EXPECT_EQ(item.state, kAccepted);
  EXPECT_EQ(item.state_text, kTextAccepted);
  EXPECT_EQ(item.interval, 100);
  // The delete step reads the same answer file again.
  EXPECT_EQ(Process(Answer("response", "submit")), kAnswerFinished);
  // Address "-1" together with a next time of 0 is how a finished item looks.
  EXPECT_EQ(item.address, "-1");
  EXPECT_EQ(item.next_time, 0);
  EXPECT_EQ(item.note, "pozn *");

  EXPECT_EQ(Process(Answer("response", "delete"), kAccepted), kAnswerFinished);
  EXPECT_EQ(item.note, "Zpracování podání ukončeno pozn *") << "newest note first, the mark stays last";
  EXPECT_EQ(item.interval, 300);
  // Setting the counter back to 60 prepares the first acknowledgement of a delete, which leaves
  // 101. The same answer read again is then reported as late.
  item.interval = 60;
  EXPECT_EQ(Process(Answer("acknowledgement", "delete"), kAccepted), kAnswerMpsvOkOrDeleteAcknowledged);
  EXPECT_EQ(item.interval, 101);
  EXPECT_EQ(Process(Answer("acknowledgement", "delete"), kAccepted), kAnswerDeleteAcknowledgedLate);
  EXPECT_EQ(Process(Answer("response", "data"), kAccepted), kAnswerData);
}

TEST_F(KovraAnswers, ErrorAnswersWriteTheReportAndMarkTheNote) {
  struct Case {
    int number;
    const char* prefix;
    bool explained;
  };
  // Three of the numbers have a wording of their own in the note; 1001 appears as a number and is
  // the one case with the extra explanation in the report.
  const Case cases[] = {{300, "(chyba duplicita) ", false},
                        {1001, "(chyba 1001) ", true},
                        {103, "(chyba pověření) ", false},
                        {61, "(chyba validace) ", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.number);
    item.state = kWaiting;
    item.state_text = kTextWaiting;
    item.note = "pozn";
    // Without this, the report of the next case would be added behind the previous one and the
    // check of its beginning would fail.
    store.files.erase("E7.Rep");
    EXPECT_EQ(Process(Answer("error", "submit", {}, portal::GovTalkErrors(c.number, "Duplicate"))), kAnswerError);
    EXPECT_EQ(item.state, kRejected);
    EXPECT_EQ(item.state_text, kTextRejected);
    EXPECT_EQ(item.note, std::string(c.prefix) + "pozn");
    EXPECT_EQ(item.interval, 300);
    const std::string report = store.files.at("E7.Rep");
    // Searching backwards from position 0 can match only at the start, so this tests the beginning
    // of the report. The report parts its lines with a bare carriage return.
    EXPECT_EQ(report.rfind("Chyba předána od : GATEWAY\rČíslo chyby : " + std::to_string(c.number), 0), 0u) << report;
    EXPECT_EQ(report.find("\r(Dokument nebyl ověřen pomocí GovTalk schematu, nejspíš špatný formát.)") !=
                  std::string::npos,
              c.explained);
    EXPECT_NE(report.find("\rText chyby : DUPLICATE"), std::string::npos);
  }
  // A second error report comes after the first, parted by a line of stars.
  item.state_text = kTextWaiting;
  Process(Answer("error", "submit", {}, portal::GovTalkErrors(1001, "x")));
  const std::string report = store.files.at("E7.Rep");
  EXPECT_NE(report.find("\r************************************************\rChyba předána od"), std::string::npos);

  // An item already final is only finished.
  item.state_text = kTextAccepted;
  // Only the state text and the note are set here, and the text alone is enough to make the item
  // count as final: the note gets the closing words and the report stays as it was.
  item.note = "n";
  EXPECT_EQ(Process(Answer("error", "submit", {}, portal::GovTalkErrors(300, "x"))), kAnswerError);
  EXPECT_EQ(item.note, "Zpracování podání ukončeno chybou n");
  EXPECT_EQ(item.address, "-1");
  EXPECT_EQ(store.files.at("E7.Rep"), report);
}

TEST_F(KovraAnswers, TheProtocolOfAnErrorResponseNamesEveryRecordByItsHead) {
  item.state = kWaiting;
  // The head element gives the labels for the attributes of the records: rc is printed as "Rodné
  // číslo", while msg has no label and appears as MSG. The empty record is left out and takes no
  // number, so the third one is listed as 2.
  const std::string errors =
      "<ErrorResponse><RaisedBy>CSSZ</RaisedBy><Number>3001</Number><Type>business</Type><Text>Chyby</Text>"
      "<Protocol><error type=\"ELDP\" result=\"ERROR\" countErr=\"2\"/><head rc=\"Rodné číslo\"/>"
      "<rec rc=\"8001011234\" msg=\"Chybí období\"/><rec/><rec rc=\"7552021234\"/></Protocol></ErrorResponse>";
  EXPECT_EQ(Process(Answer("error", "submit", errors)), kAnswerError);
  const std::string report = store.files.at("E7.Rep");
  EXPECT_EQ(report,
            "\rChyba předána od : CSSZ\rČíslo chyby : 3001\rTyp chyby : BUSINESS\rText chyby : CHYBY"
            "\n\rHlavní protokol : \r------------------\rZdroj chyby : ELDP\rCelkový výsledek protokolu : ERROR"
            "\rPočet systémových chyb : 2\rvypis : ELDP,ERROR,,,,2,,"
            "\r1.chyba ***************************************\rRodné číslo : 8001011234\rMSG : Chybí období"
            "\r2.chyba ***************************************\rRodné číslo : 7552021234");
  EXPECT_EQ(item.note, "(chyba 0) pozn") << "the error number is that of GovTalkErrors";
}

TEST_F(KovraAnswers, RegistrationErrorsListEveryItemAndReplaceTheOlderReport) {
  item.kind = 36;
  item.state = kWaiting;
  // An older report is planted so that its disappearance can be checked for a registration.
  store.files["E7.Rep"] = "stará zpráva\r";
  const std::string protocol =
      "<ProcessingResult RESULT=\"ERROR\" errNumber=\"61\" countErr=\"1\"><Details>"
      "<Item sqnr=\"1\" identifier=\"8001011234\" result=\"OK\"/>"
      "<Item sqnr=\"2\" identifier=\"7552021234\" result=\"ERROR\" errMsg=\"Neznámý kód\" errNum=\"61\"/>"
      "</Details></ProcessingResult>";
  EXPECT_EQ(Process(Answer("error", "submit", protocol, portal::GovTalkErrors(61, "Validace"))), kAnswerError);
  const std::string report = store.files.at("E7.Rep");
  EXPECT_EQ(report.find("stará zpráva"), std::string::npos);
  EXPECT_NE(report.find("\rpořadí  : 1\rRodné číslo; ikMpsv;idPpv  : 8001011234\rVýsledek  : OK"), std::string::npos)
      << "a registration lists its accepted employees too";
  EXPECT_NE(report.find("\rText chyby  : Neznámý kód\rČíslo chyby  : 61\r"), std::string::npos);
  EXPECT_EQ(item.note, "(chyba validace) pozn");

  // Other filings leave the accepted items out and keep the older report.
  item.kind = 34;
  item.state_text = kTextWaiting;
  Process(Answer("error", "submit", protocol));
  const std::string other = store.files.at("E7.Rep");
  EXPECT_EQ(other.rfind("Chyba předána od : GATEWAY\rČíslo chyby : 61\r", 0), 0u);
  EXPECT_NE(other.find("\r************************************************\r"), std::string::npos);
  // The label is written differently from the registration's "pořadí", so the older report in the
  // same file cannot satisfy or spoil this check.
  EXPECT_EQ(other.find("Pořadí položky  : 1"), std::string::npos);
  EXPECT_NE(other.find("\rPořadí položky  : 2\rVýsledek  : ERROR"), std::string::npos);
}

// These answers are bare XML without the portal's envelope; the status element alone decides. The
// second call starts from an item that is already accepted and still turns it into a rejected one.
TEST_F(KovraAnswers, MpsvAnswersEndTheItemEitherWay) {
  item.kind = 26;
  EXPECT_EQ(Process("<odpoved><status>OK</status></odpoved>"), kAnswerMpsvOkOrDeleteAcknowledged);
  EXPECT_EQ(item.state, kAccepted);
  EXPECT_EQ(item.note, "Zpracování podání ukončeno OK pozn");
  EXPECT_EQ(item.address, "-");
  EXPECT_EQ(item.interval, 100);

  context.test_environment = true;
  item.note = "";
  EXPECT_EQ(Process("<odpoved><status>ERROR</status><chyba>Neplatné IČO</chyba></odpoved>"), kAnswerRead);
  EXPECT_EQ(item.state, kRejected);
  EXPECT_EQ(item.state_text, kTextRejected);
  EXPECT_EQ(item.note, "Zpracování podání ukončeno chybně (test server) ");
  EXPECT_EQ(store.files.at("E7.Rep"), "odpoved: \rstatus: ERROR\rchyba: Neplatné IČO\r");

  // An answer that cannot be parsed replaces the report word for word.
  EXPECT_EQ(Process("502 Bad Gateway from upstream"), kAnswerMpsvNotXml);
  EXPECT_EQ(store.files.at("E7.Rep"), "502 Bad Gateway from upstream") << "nothing of the answer is lost";
  EXPECT_EQ(messages.Count(kAnswerNotXmlMessage), 1);
}

TEST_F(KovraAnswers, AnAnswerThatIsNoXmlLeavesTheItem) {
  item.state = kWaiting;
  const SubmissionItem before = item;
  // Unlike the labour ministry's answers, this one leaves state and note untouched and the answer
  // file unchanged.
  EXPECT_EQ(Process("<html>Service Unavailable"), kAnswerNotXml);
  EXPECT_EQ(item.state, before.state);
  EXPECT_EQ(item.note, before.note);
  EXPECT_EQ(messages.Count(kAnswerNotXmlMessage), 1);
  EXPECT_EQ(store.files.at("R7.Rep"), "<html>Service Unavailable") << "the answer stays as it came";
  store.files.erase("R7.Rep");
  EXPECT_EQ(ProcessPortalAnswer(context, "R7.Rep", &item, decoded, 0), kAnswerNoFile);
  // The file is still missing here, yet the missing item is what gets reported, so the item is
  // checked first. A list request with step 4 is the case that works without an item.
  EXPECT_EQ(ProcessPortalAnswer(context, "R7.Rep", nullptr, decoded, 0), kAnswerNoItem);
}

TEST_F(KovraAnswers, EntitiesOfAnAnswerAreNeverExpanded) {
  const std::string secret = dir.path() + "secret.txt";
  // The temporary stream is closed at the end of the statement, so the file is complete before the
  // answer that refers to it is read.
  std::ofstream(secret) << "TAJNE";
  // The identifier of this answer is an external entity that points to the file just written. The
  // answer must still be processed as an acknowledgement, but the file's text must not turn up in
  // the item.
  const std::string answer = "<?xml version=\"1.0\"?><!DOCTYPE m [<!ENTITY x SYSTEM \"file://" + secret +
                             "\">]>" + Answer("acknowledgement", "submit", {}, {}, "&x;").substr(40);
  EXPECT_EQ(Process(answer), kAnswerAcknowledged);
  EXPECT_EQ(item.identifier.find("TAJNE"), std::string::npos);
}

TEST_F(KovraAnswers, JmhzProtocolsAreFiledByTheirResult) {
  item.kind = 34;
  // The part after the @ comes back in parentheses at the front of the file name.
  item.note = "Hlášení@0526";
  const std::pair<const char*, const char*> cases[] = {{"ERROR", "JMA.xml"}, {"OK", "JMC.xml"}};
  for (const auto& [result, suffix] : cases) {
    SCOPED_TRACE(result);
    item.state = kWaiting;
    item.state_text = kTextWaiting;
    // Emptying the folder each round lets the test expect exactly one file.
    std::filesystem::remove_all(dir.path() + "DZMH");
    const std::string protocol = std::string("<ProcessingResult RESULT=\"") + result +
                                 "\" errMsg=\"Chybný údaj\"><Details><Item sqnr=\"1\"/></Details></ProcessingResult>";
    EXPECT_EQ(Process(Answer("response", "submit", protocol)), kAnswerFinal);
    // A final response whose protocol says ERROR leaves the item partly accepted, not rejected.
    EXPECT_EQ(item.state, std::string(result) == "OK" ? kAccepted : kPartlyAccepted);
    const auto files = FilesIn("DZMH");
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(files[0], "(0526)" + AnswerFileDate(kAnswerClockNow) + suffix);
    const std::string bytes = ReadAll(dir.path() + "DZMH/" + files[0]);
    EXPECT_EQ(bytes.rfind("<?xml version=\"1.0\" encoding=\"Windows-1250\"?><ProcessingResult", 0), 0u);
    // The literal is split because "d" and "a" are hexadecimal digits and would otherwise be read
    // as part of the \xFA escape.
    EXPECT_NE(bytes.find("Chybn\xFD \xFA" "daj"), std::string::npos) << "Windows-1250 as declared";
    EXPECT_NE(decoded.find("ProcessingResult"), std::string::npos);
  }
  // An error answer of the report files its protocol as JME.
  std::filesystem::remove_all(dir.path() + "DZMH");
  item.state_text = kTextWaiting;
  EXPECT_EQ(Process(Answer("error", "submit", "<ProcessingResult RESULT=\"ERROR\" errNumber=\"12\"/>")), kAnswerError);
  ASSERT_EQ(FilesIn("DZMH").size(), 1u);
  EXPECT_EQ(FilesIn("DZMH")[0], "(0526)" + AnswerFileDate(kAnswerClockNow) + "JME.xml");
  // The answer has no GovTalkErrors, so the number in the report comes from errNumber of the
  // protocol.
  EXPECT_NE(store.files.at("E7.Rep").find("\rČíslo chyby : 12"), std::string::npos);
}

TEST_F(KovraAnswers, RegistrationProtocolsGetAPlainName) {
  item.kind = 36;
  item.state = kWaiting;
  const std::string protocol =
      "<ProcessingResult RESULT=\"OK\"><Details><Item sqnr=\"1\" result=\"OK\"/></Details></ProcessingResult>";
  EXPECT_EQ(Process(Answer("response", "submit", protocol, {}, "../../etc/x")), kAnswerFinal);
  const auto files = FilesIn("RegZec");
  ASSERT_EQ(files.size(), 1u);
  // The identifier "../../etc/x" becomes six underscores, ETC, an underscore and X: letters are
  // raised, and dots and slashes are replaced, so it cannot lead into another folder.
  EXPECT_EQ(files[0], "______ETC_X_" + AnswerFileDate(kAnswerClockNow) + "RZ.xml");
  // The decoded text shows a Czech label in place of the attribute name.
  EXPECT_EQ(decoded.find("sqnr"), std::string::npos);
  EXPECT_NE(decoded.find("pořadí"), std::string::npos);
  // Makes sure the directory has entries, because the loop below would pass on an empty one
  // without checking anything.
  EXPECT_TRUE(std::filesystem::directory_iterator(dir.path()) != std::filesystem::directory_iterator());
  for (const auto& e : std::filesystem::directory_iterator(dir.path()))
    EXPECT_TRUE(e.is_directory()) << "nothing lands outside the folders: " << e.path();

  // The note "&1" keeps the protocol out of the folder.
  std::filesystem::remove_all(dir.path() + "RegZec");
  item.state = kWaiting;
  item.state_text = kTextWaiting;
  item.note = "&1";
  Process(Answer("response", "submit", protocol));
  EXPECT_TRUE(FilesIn("RegZec").empty());
}

// An answer may carry more than one ProcessingResult: the protocol filed of
// it is still one document that a parser takes, and the payroll's reader
// of protocols finds the first result in it.
TEST_F(KovraAnswers, AProtocolOfSeveralResultsIsOneDocument) {
  // Two results side by side have no common root element, and written out as they are they would
  // not form a well-formed document.
  const std::string two =
      "<ProcessingResult RESULT=\"ERROR\" errMsg=\"Chybný údaj\"><Details><Item sqnr=\"1\" result=\"ERROR\"/>"
      "</Details></ProcessingResult><ProcessingResult RESULT=\"OK\"><Details><Item sqnr=\"2\" result=\"OK\"/>"
      "</Details></ProcessingResult>";
  struct Case {
    int kind;
    const char* folder;
  } cases[] = {{34, "DZMH"}, {36, "RegZec"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    item.kind = c.kind;
    item.note = "Hlášení@0526";
    item.state = kWaiting;
    item.state_text = kTextWaiting;
    EXPECT_EQ(Process(Answer("response", "submit", two)), kAnswerFinal);
    const auto files = FilesIn(c.folder);
    ASSERT_EQ(files.size(), 1u);
    const std::string bytes = ReadAll(dir.path() + c.folder + "/" + files[0]);
    // The filed bytes are parsed without an encoding from outside, so the file's own declaration
    // has to be right.
    xmlDoc* doc = xmlReadMemory(bytes.data(), static_cast<int>(bytes.size()), nullptr, nullptr, XML_PARSE_NONET);
    ASSERT_NE(doc, nullptr) << bytes;
    int results = 0;
    // Counts the results directly under the root and skips text nodes, which shows that one added
    // root holds both.
    for (xmlNode* n = xmlDocGetRootElement(doc)->children; n != nullptr; n = n->next)
      results += n->type == XML_ELEMENT_NODE && xmlStrcmp(n->name, BAD_CAST "ProcessingResult") == 0;
    EXPECT_EQ(results, 2);
    filings::jmhz::dzmh::TProcessingResultMH read;
    EXPECT_TRUE(filings::jmhz::dzmh::ReadProcessingResultMH(doc, read));
    // The error text and the single item belong to the first result; the second one is not mixed
    // in.
    EXPECT_EQ(read.err_msg, "Chybný údaj");
    ASSERT_EQ(read.items.size(), 1u);
    xmlFreeDoc(doc);
  }
}

TEST_F(KovraAnswers, SickLeaveAnswersAreFiledOnlyWhenTheyHoldANotice) {
  item.kind = 17;
  std::string decrypted_text;
  // The text is captured by reference, so each round decrypts to the string set just before the
  // call. Other data gives an empty string, which stands for a failed decryption.
  context.decrypt = [&](const std::string& data) { return data == "QkFTRTY0" ? decrypted_text : std::string(); };
  // The two sizes lie on either side of the limit: 350 bytes are decoded but not filed, 351 bytes
  // are filed.
  for (const std::size_t size : {350u, 351u}) {
    SCOPED_TRACE(size);
    std::filesystem::remove_all(dir.path() + "DZDPN25");
    item.state = kWaiting;
    item.state_text = kTextWaiting;
    decrypted_text = std::string(size, 'x');
    EXPECT_EQ(Process(Answer("response", "submit", portal::DataBody("QkFTRTY0"))), kAnswerFinal);
    EXPECT_EQ(decoded, decrypted_text);
    EXPECT_EQ(FilesIn("DZDPN25").size(), size >= 351 ? 1u : 0u);
  }
  // Data that does not decrypt is kept as it came.
  item.state = kWaiting;
  item.state_text = kTextWaiting;
  Process(Answer("response", "submit", portal::DataBody("ZmFpbA==")));
  EXPECT_EQ(decoded, "ZmFpbA==");
}

TEST(KovraDecryptAnswer, GivesTheDecryptedDocumentFormattedInWindows1250) {
  std::string seen;
  // Notes what it was given, then plays one of three parts: a failure, a success that yields no
  // XML, or a proper document.
  const answers::AnswerDecryptor decrypt = [&](std::string_view b64) -> std::optional<std::string> {
    seen = std::string(b64);
    if (b64 == "SPATNE") return std::nullopt;
    if (b64 == "TEXT") return std::string("žádné XML");
    return std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?><DZDPN><Jmeno>Šárka</Jmeno></DZDPN>");
  };
  const std::string out = DecryptAnswerData(decrypt, "  QUJD \r\n");
  // Blanks and line ends around the data are removed before the decryptor sees it.
  EXPECT_EQ(seen, "QUJD");
  // The UTF-8 document comes back indented, with the new encoding both declared and used: Š is
  // \x8A and á is \xE1.
  EXPECT_EQ(out, "<?xml version=\"1.0\" encoding=\"Windows-1250\"?>\n<DZDPN>\n  <Jmeno>\x8A\xE1rka</Jmeno>\n</DZDPN>\n");
  // A failed decryption, a result that is no XML and a missing decryptor all give the same empty
  // string.
  EXPECT_EQ(DecryptAnswerData(decrypt, "SPATNE"), "");
  EXPECT_EQ(DecryptAnswerData(decrypt, "TEXT"), "");
  EXPECT_EQ(DecryptAnswerData(nullptr, "QUJD"), "");
}

TEST_F(KovraAnswers, StatusAnswersOfTheMonthlyReportAreUnpackedAndFiled) {
  item.kind = 35;
  item.state = kWaiting;
  const std::string status = "<stav><vysledek>Zpracováno</vysledek></stav>";
  // The data is compressed first and then encoded, so the code under test has to decode before it
  // unpacks.
  const std::string data = core::EncodeBase64Standard(security::GzipCompress(status));
  EXPECT_EQ(Process(Answer("response", "submit", portal::DataBody(data))), kAnswerFinal);
  const auto files = FilesIn("DZMH");
  ASSERT_EQ(files.size(), 1u);
  EXPECT_EQ(files[0], AnswerFileDate(kAnswerClockNow) + "DZ_.xml");
  // The file holds the unpacked XML unchanged, while decoded lists its elements as name and value,
  // one to a line.
  EXPECT_EQ(ReadAll(dir.path() + "DZMH/" + files[0]), status);
  EXPECT_EQ(decoded, "stav: \r\nvysledek: Zpracováno\r\n");
}

// The status answer as the portal may send it, with its schema's prefixes
// and their declarations, and without them: both are filed alike and read
// by the payroll's report of the answer.
TEST_F(KovraAnswers, AStatusAnswerWithPrefixesIsFiledAsOneWithout) {
  // Builds the same answer with any prefix, so the two variants can differ only in prefixes and
  // declarations.
  const auto answer = [](const std::string& p, const std::string& declarations) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><" + p + "DZMHOdpoved" + declarations + " verze=\"1.1\"><" + p +
           "variabilniSymbol>1234567890</" + p + "variabilniSymbol><" + p + "idPodani>abc</" + p + "idPodani><" + p +
           "mesic>3</" + p + "mesic><" + p + "rok>2026</" + p + "rok><" + p + "stavMH><" + p + "kod>3</" + p +
           "kod><" + p + "nazev>Zpracováno</" + p + "nazev></" + p + "stavMH></" + p + "DZMHOdpoved>";
  };
  const std::string plain = answer("", "");
  const std::string prefixed =
      answer("ns2:", std::string(" xmlns:ns2=\"") + filings::jmhz::xml::kDzmhNamespace +
                         "\" xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"");
  // Guards the comparison: if the prefix were missing from the sample, both variants would be
  // alike and the test would prove nothing.
  ASSERT_NE(prefixed.find("<ns2:stavMH>"), std::string::npos);
  std::vector<std::string> filed, lines;
  for (const std::string& status : {plain, prefixed}) {
    std::filesystem::remove_all(dir.path() + "DZMH");
    // The item is put back to waiting for each variant, since the first answer has already made it
    // final.
    item.kind = 35;
    item.state = kWaiting;
    item.state_text = kTextWaiting;
    const std::string data = core::EncodeBase64Standard(security::GzipCompress(status));
    EXPECT_EQ(Process(Answer("response", "submit", portal::DataBody(data))), kAnswerFinal);
    const auto files = FilesIn("DZMH");
    ASSERT_EQ(files.size(), 1u);
    filed.push_back(ReadAll(dir.path() + "DZMH/" + files[0]));
    lines.push_back(decoded);
    filings::jmhz::dzmh::TDZMHPravelProvider report;
    // The filed bytes, not the sample, go to the payroll's reader, so this covers the whole way
    // from portal to report.
    ASSERT_NO_THROW(report.LoadFromBytes(filed.back())) << filed.back();
    const std::vector<std::string> main = report.MainValues();
    EXPECT_EQ(main[0], "1234567890");
    EXPECT_EQ(main[4], "3") << filed.back();
  }
  EXPECT_EQ(filed[1], filed[0]);
  EXPECT_EQ(lines[1], lines[0]);
  EXPECT_EQ(filed[1].find("ns2"), std::string::npos);
}

TEST_F(KovraAnswers, AListAnswerAddsTheItemsTheListLacks) {
  SubmissionItem known;
  // The answer has this identifier in lower case, so finding it in the list depends on ignoring
  // the case.
  known.identifier = "AAA111";
  items.push_back(known);
  const std::string body =
      "<StatusReport><StatusRecord><TimeStamp>2026-12-01</TimeStamp><CorrelationID>aaa111</CorrelationID>"
      "<Status>SUBMISSION_RESPONSE</Status></StatusRecord><StatusRecord><CorrelationID>bbb222</CorrelationID>"
      "<Status>SUBMISSION_ACKNOWLEDGEMENT</Status></StatusRecord></StatusReport>";
  store.files["RReport.Rep"] = Answer("response", "list", body, {}, "");
  // A list answer belongs to no single item, so null is passed together with step 4, and the
  // results go to the items of the context.
  EXPECT_EQ(ProcessPortalAnswer(context, "RReport.Rep", nullptr, decoded, 4), kAnswerList);
  ASSERT_EQ(items.size(), 2u);
  const SubmissionItem& added = items[1];
  EXPECT_EQ(added.identifier, "BBB222");
  EXPECT_EQ(added.source_name, "BBB222");
  EXPECT_EQ(added.kind, 1) << "the first kind whose class the answer names";
  EXPECT_EQ(added.address, "https://127.0.0.1/VREP/poll");
  EXPECT_EQ(added.state, kWaiting);
  EXPECT_EQ(added.next_time, 0) << "due at once";
  EXPECT_EQ(added.sent_time, 0) << "the record has no time stamp";
  EXPECT_EQ(added.note, " Rekonstrukce z portálu-(SUBMISSION_ACKNOWLEDGEMENT)");
  // Only a list response counts for a list request.
  EXPECT_EQ(ProcessPortalAnswer(context, "RReport.Rep", nullptr, decoded, 4), kAnswerList);
  // The same list read again adds nothing, because BBB222 is now known as well.
  EXPECT_EQ(items.size(), 2u);
  store.files["RReport.Rep"] = Answer("error", "list");
  EXPECT_EQ(ProcessPortalAnswer(context, "RReport.Rep", nullptr, decoded, 4), kAnswerRead);
}

}  // namespace
}  // namespace pel::clients::kovralink::posting::test
