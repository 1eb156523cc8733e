/*
 * Checks what ProcessAnswer makes of a GovTalk envelope, with decryption and decoding replaced by
 * stubs. The header's Qualifier and Function choose the branch, which then updates the waiting
 * item: its state, poll counter, next time, server and note. Error answers also extend a text
 * report, and final answers go on to decrypt, decode and hand over. The Recorder stands in for the
 * client's services and notes each call, so a test compares the item and the recorded effects
 * after one call.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "clients/answers/GovTalkAnswer.h"

namespace pel::clients::answers {
namespace {

const LocalTime kNow{2025, 2, 4, 10, 20, 30, 457};

// An empty qualifier or function leaves its element out altogether, which is how the cases without
// them are made. CorrelationID and time stamp contain small letters on purpose, so that their
// conversion to capitals can be seen.
std::string GovTalk(const std::string& qualifier, const std::string& function, const std::string& details = "",
                    const std::string& body = "", const std::string& endpoint = "https://portal.test/poll") {
  std::string header = "<MessageDetails><Class>CSSZ_DZDPN</Class>";
  if (!qualifier.empty()) header += "<Qualifier>" + qualifier + "</Qualifier>";
  if (!function.empty()) header += "<Function>" + function + "</Function>";
  header += "<CorrelationID>abc-1</CorrelationID><ResponseEndPoint PollInterval=\"10\">" + endpoint +
            "</ResponseEndPoint><GatewayTimestamp>2025-02-04t10:00:00</GatewayTimestamp></MessageDetails>";
  return "<?xml version=\"1.0\"?><GovTalkMessage xmlns=\"http://www.govtalk.gov.uk/CM/envelope\">"
         "<EnvelopeVersion>2.0</EnvelopeVersion><Header>" + header + "</Header><GovTalkDetails>" + details +
         "</GovTalkDetails><Body>" + body + "</Body></GovTalkMessage>";
}

std::string Errors(const std::string& number) {
  return "<GovTalkErrors><Error><RaisedBy>Gateway</RaisedBy><Number>" + number +
         "</Number><Type>fatal</Type><Text>not authorised</Text></Error></GovTalkErrors>";
}

// The services with recorders for what the tests look at.
struct Recorder {
  std::vector<std::string> messages;
  std::vector<std::string> notices;
  // Load and save share this one value, so a report planted before the call is what the new text
  // is added to. Nullopt means there is no report yet.
  std::optional<std::string> error_report;
  std::vector<std::string> handovers;
  std::vector<std::string> unreadable;
  int stamps = 0;
  int cleanups = 0;
  std::vector<std::string> superseded;
  AnswerServices services;

  // Decrypt and decode are left unset; a test that sends a final answer has to supply them. The
  // lambdas capture this, so a Recorder has to stay in place.
  Recorder() {
    services.message = [this](char kind, const std::string& text) { messages.push_back(std::string(1, kind) + text); };
    services.clock = [] { return kNow; };
    services.load_error_report = [this] { return error_report; };
    services.save_error_report = [this](const std::string& text) { error_report = text; };
    services.desktop_notice = [this](const std::string& text) { notices.push_back(text); };
    services.save_handover = [this](const std::string& name, const std::string& bytes, bool dznp) {
      handovers.push_back(name + (dznp ? " DZNP " : " DZDPN ") + std::to_string(bytes.size()));
    };
    services.save_unreadable_answer = [this](const std::string& text) { unreadable.push_back(text); };
    services.stamp_kept_answers = [this](const LocalTime&) { ++stamps; };
    services.clean_item_files = [this] { ++cleanups; };
    services.remove_superseded_items = [this](const std::string& name) { superseded.push_back(name); };
  }
};

// Server and next time start as "old", so a test can tell a value left alone from one written
// anew.
AnswerItem Item(int counter, const std::string& state_text = "Připravena k odeslání") {
  AnswerItem item;
  item.name = "2025-01-04_2025-02-04_A";
  item.type = 17;
  item.state = 2;
  item.state_text = state_text;
  item.poll_counter = counter;
  item.note = "pozn";
  item.server = "old";
  item.next_time = "old";
  return item;
}

TEST(ClientGovTalkAnswers, HeaderDecidesWhatHappensToTheItem) {
  struct Case {
    const char* what;
    std::string answer;
    AnswerItem before;
    int code;
    int counter;
    std::string state_text;
    std::string server;
    std::string next_time;
    std::string note;
    std::string error_number;
  };
  // The wait follows from the poll counter before the answer: 50 waits 50 seconds, 180 waits 180,
  // 480 waits 300 and 3700 waits 3600.
  const std::string soon = "2025-02-04 10:23:30";  // 180 s
  const std::string five = "2025-02-04 10:25:30";
  const std::string hour = "2025-02-04 11:20:30";
  const std::string poll = "https://portal.test/poll";  // as the portal wrote it
  // An acknowledgement adds 300 to the counter (180 becomes 480), an acknowledged delete adds 41
  // (50 becomes 91), and errors and data set it to 100. A first error keeps the item in the cycle
  // with a labelled note; an error on an item already "Chybná" or "Úspěšně odeslaná" ends polling
  // with server -1 and time 0.
  const std::vector<Case> cases = {
      {"acknowledgement", GovTalk("acknowledgement", "submit"), Item(180), kAcknowledged, 480,
       "Čeká na zpracování", poll, soon, "pozn", ""},
      {"late acknowledgement", GovTalk("ACKNOWLEDGEMENT", "SUBMIT"), Item(3700), kAcknowledgedLate, 4000,
       "Čeká na zpracování", poll, hour, "pozn", ""},
      {"acknowledgement after a few polls", GovTalk("Acknowledgement", "Submit"), Item(480), kAcknowledgedLate, 780,
       "Čeká na zpracování", poll, five, "pozn", ""},
      {"no address", GovTalk("acknowledgement", "submit", "", "", "poll-here"), Item(180), kAcknowledged, 480,
       "Čeká na zpracování", "-", soon, "pozn", ""},
      {"error 1046", GovTalk("error", "submit", Errors("1046")), Item(480, "Čeká na zpracování"), kErrorAnswer, 100,
       "Chybná", poll, five, "(chyba 1046) pozn", "1046"},
      {"second error", GovTalk("error", "submit", Errors("1046")), Item(480, "Chybná"), kErrorAnswer, 100, "Chybná",
       "-1", "0", "(chyba 1046) Zpracování podání ukončeno chybou" "pozn", "1046"},
      {"error after success", GovTalk("error", "submit", Errors("300")), Item(480, "Úspěšně odeslaná"), kErrorAnswer,
       100, "Úspěšně odeslaná", "-1", "0", "Zpracování podání ukončeno chybou" "pozn", "300"},
      {"error without a number", GovTalk("error", "submit"), Item(480, "Čeká na zpracování"), kErrorAnswer, 100,
       "Chybná", poll, five, "(chyba 0) pozn", "0"},
      {"delete done", GovTalk("response", "delete"), Item(100), kDeleteDone, 100, "Připravena k odeslání", "-1", "0",
       "Zpracování podání ukončeno pozn", ""},
      {"delete refused", GovTalk("error", "delete"), Item(100), kDeleteDone, 100, "Připravena k odeslání", "-1", "0",
       "Zpracování podání ukončeno pozn", ""},
      {"delete acknowledged", GovTalk("acknowledgement", "delete"), Item(50), kDeleteAcknowledged, 91,
       "Připravena k odeslání", poll, "2025-02-04 10:21:20", "pozn", ""},
      {"delete acknowledged late", GovTalk("acknowledgement", "delete"), Item(100), kDeleteAcknowledgedLate, 141,
       "Připravena k odeslání", poll, "2025-02-04 10:22:10", "pozn", ""},
      {"data", GovTalk("response", "data"), Item(480), kDataAnswer, 100, "Připravena k odeslání", poll, five, "pozn",
       ""},
      {"no qualifier", GovTalk("", "submit"), Item(180), kReadNoQualifier, 180, "Připravena k odeslání", poll, soon,
       "pozn", ""},
      {"no function", GovTalk("response", ""), Item(180), kNoFunction, 180, "Připravena k odeslání", poll, soon,
       "pozn", ""},
      {"unknown pair", GovTalk("poll", "submit"), Item(180), kUnknownPair, 180, "Připravena k odeslání", poll, soon,
       "pozn", ""},
      {"number that is no integer", GovTalk("error", "submit", Errors("10x")), Item(480), kProcessingError, 100,
       "Připravena k odeslání", poll, five, "pozn", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Recorder recorder;
    // The item is copied because ProcessAnswer changes it in place and the case is constant.
    AnswerItem item = c.before;
    EXPECT_EQ(ProcessAnswer(c.answer, &item, recorder.services).code, c.code);
    EXPECT_EQ(item.poll_counter, c.counter);
    EXPECT_EQ(item.state_text, c.state_text);
    EXPECT_EQ(item.server, c.server);
    EXPECT_EQ(item.next_time, c.next_time);
    EXPECT_EQ(item.note, c.note);
    EXPECT_EQ(item.error_number, c.error_number);
    // An error number such as "10x" breaks processing off, so the identifier and time are not
    // checked for it. Otherwise they must be set even for unknown or incomplete header pairs.
    if (c.code != kProcessingError) {
      EXPECT_EQ(item.ident, "ABC-1");
      EXPECT_EQ(item.gateway_time, "2025-02-04T10:00:00");
    }
  }
}

TEST(ClientGovTalkAnswers, BadAnswersLeaveTheItemAsItWas) {
  struct Case {
    const char* what;
    std::optional<std::string> answer;
    int code;
  };
  // No file and an empty file are told apart: the first gives kNoAnswerFile, the second counts as
  // broken XML. The cut after 120 characters leaves elements open.
  const std::vector<Case> cases = {
      {"missing file", std::nullopt, kNoAnswerFile},
      {"empty file", std::string(), kNotWellFormed},
      {"cut answer", GovTalk("response", "submit").substr(0, 120), kNotWellFormed},
      {"not XML", std::string("HTTP/1.1 502 Bad Gateway"), kNotWellFormed},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Recorder recorder;
    AnswerItem item = Item(180);
    EXPECT_EQ(ProcessAnswer(c.answer, &item, recorder.services).code, c.code);
    // A broken answer must change nothing, so that the item can be polled again from the same
    // state.
    EXPECT_EQ(item.server, "old");
    EXPECT_EQ(item.state_text, "Připravena k odeslání");
    EXPECT_EQ(item.note, "pozn");
    EXPECT_TRUE(recorder.messages.empty());
  }
  // A missing item is reported by its own code, even though the answer itself is well formed.
  Recorder recorder;
  EXPECT_EQ(ProcessAnswer(GovTalk("response", "submit"), nullptr, recorder.services).code, kNoItem);
}

TEST(ClientGovTalkAnswers, EntitiesAndOutsideDocumentsAreNeverRead) {
  // A declared entity stays unexpanded and an external one is not fetched:
  // the CorrelationID keeps no text of them.
  const std::string answer =
      "<?xml version=\"1.0\"?><!DOCTYPE GovTalkMessage [<!ENTITY secret SYSTEM \"file:///etc/hostname\">"
      "<!ENTITY word \"EXPANDED\">]><GovTalkMessage><Header><MessageDetails><Qualifier>acknowledgement</Qualifier>"
      "<Function>submit</Function><CorrelationID>&word;&secret;</CorrelationID></MessageDetails></Header>"
      "</GovTalkMessage>";
  Recorder recorder;
  AnswerItem item = Item(180);
  EXPECT_EQ(ProcessAnswer(answer, &item, recorder.services).code, kAcknowledged);
  // Expanding the inner entity would give EXPANDED here. The rest of the header still counts, so
  // the answer is taken as an acknowledgement.
  EXPECT_EQ(item.ident, "");
}

TEST(ClientGovTalkAnswers, MissingHeaderValuesAreReportedAndTheCycleGoesOn) {
  const std::string answer =
      "<GovTalkMessage><Header><MessageDetails><Qualifier>response</Qualifier><Function>data</Function>"
      "</MessageDetails></Header></GovTalkMessage>";
  Recorder recorder;
  AnswerItem item = Item(180);
  EXPECT_EQ(ProcessAnswer(answer, &item, recorder.services).code, kDataAnswer);
  // Identifier and address are reported, each with its own message; a missing time stamp just
  // becomes "0". Without an address the next time is not set either, whereas an address that is
  // present but unusable gives server "-" and a new time.
  EXPECT_EQ(recorder.messages,
            (std::vector<std::string>{"ENebyl obdržen identifikátor dokumentu", "ENebyl obdržen next server"}));
  EXPECT_EQ(item.server, "old");
  EXPECT_EQ(item.next_time, "old");
  EXPECT_EQ(item.gateway_time, "0");

  Recorder other;
  AnswerItem unknown = Item(180);
  EXPECT_EQ(ProcessAnswer(GovTalk("poll", "list"), &unknown, other.services).code, kUnknownPair);
  // The pair is shown in capitals, as it is after reading, and not as the portal sent it.
  EXPECT_EQ(other.messages, std::vector<std::string>{"EChyba v podání - Qualifier = POLL Function  = LIST"});
}

TEST(ClientGovTalkAnswers, ErrorReportFollowsTheOlderOnes) {
  // Three error sources stand one after another, each with its own layout. The empty rec and the
  // Item with result OK are there to be left out of the report.
  const std::string details =
      Errors(" 1046 ") +
      "<ErrorResponse><RaisedBy>cssz</RaisedBy><Number>61</Number><Type>business</Type><Text>Validace</Text>"
      "<Protocol><error type=\"XSD\" result=\"Chyba\" ErrMsg=\"Spatny VS\" errNumber=\"61\" count=\"2\"/>"
      "<head radek=\"Řádek\" zprava=\"Zpráva\"/><rec radek=\"1\" zprava=\"Chybí VS\" kod=\"x1\"/><rec/>"
      "<rec radek=\"2\" zprava=\"Špatné datum\"/></Protocol></ErrorResponse>"
      "<ProcessingResult><RaisedBy>ikr</RaisedBy><errNumber>7</errNumber><Details>"
      "<Item sqnr=\"1\" result=\"OK\" errMsg=\"\"/><Item sqnr=\"2\" result=\"Err\" errMsg=\"Neplatné\" errNum=\"7\"/>"
      "</Details></ProcessingResult>";
  Recorder recorder;
  // The older report has \r\n line ends; the combined text uses \r alone, so the old lines are
  // converted as well.
  recorder.error_report = std::string("starý řádek\r\ndruhý");
  AnswerItem item = Item(480, "Čeká na zpracování");
  ASSERT_EQ(ProcessAnswer(GovTalk("error", "submit", details), &item, recorder.services).code, kErrorAnswer);
  // The item gets the number without its blanks, while the report prints it as received, blanks
  // included.
  EXPECT_EQ(item.error_number, "1046");
  // The head element supplies the labels for the rec values: radek is shown as "Řádek". Since head
  // has no kod, that label is the attribute name in capitals. The empty rec takes no number, so
  // the third rec is error 2. In the "vypis" line the five values are followed by empty places for
  // missing ones. Element texts are put in capitals, attribute values keep their case.
  const std::string expected =
      "starý řádek\rdruhý\r************************************************\r"
      "Chyba předána od : GATEWAY\rČíslo chyby :  1046 \r"
      "(Chyba autentizace. Uživatel není ověřen pro požadovanou službu.)\r"
      "Typ chyby : FATAL\rText chyby : NOT AUTHORISED\r"
      "Chyba předána od : CSSZ\rČíslo chyby : 61\rTyp chyby : BUSINESS\rText chyby : VALIDACE\r"
      "\rHlavní protokol : \r------------------\r"
      "Zdroj chyby : XSD\rCelkový výsledek protokolu : Chyba\rPopis chyby : Spatny VS\rČíslo chyby : 61\r"
      "Celkový počet zpacovaných reldp (zpracovaných údajů o zaměstnancích): 2\r"
      "vypis : XSD,Chyba,Spatny VS,61,2,,,\r"
      "\r1.chyba ***************************************\rŘádek : 1\rZpráva : Chybí VS\rKOD : x1\r"
      "2.chyba ***************************************\rŘádek : 2\rZpráva : Špatné datum\r"
      "Chyba předána od : IKR\rČíslo chyby : 7\r"
      "\rHlavní protokol : \r------------------\r\r"
      "Pořadí položky:  : 2\rVýsledek :  : Err\rText chyby :  : Neplatné\rČíslo chyby :  : 7";
  ASSERT_TRUE(recorder.error_report.has_value());
  EXPECT_EQ(*recorder.error_report, expected);
}

// A decrypted answer of a given length, and a decoder that reports it.
struct AnswerDataCase {
  // The fields down to error_text steer the stubs; those beginning with expect are compared
  // afterwards.
  const char* what;
  int type;
  std::size_t decrypted_size;  // 0: decryption fails
  std::string summary;
  bool new_notifications;
  // 0 means that the decoder returns no hand-over, not an empty one.
  std::size_t handover_size;
  std::string error_text;
  std::string expect_summary;
  std::string expect_handed_over;
  std::vector<std::string> expect_handovers;
  std::vector<std::string> expect_notices;
  int expect_stamps;
};

TEST(ClientGovTalkAnswers, FinalAnswerDataIsDecryptedDecodedAndHandedOver) {
  const std::string handover_name = "202502041020_30_457.xml";
  // The cases sit on both sides of the limits. DZDPN text is decoded from 351 characters and its
  // hand-over saved from 201 bytes; for DZNP, type 19, the limits are 201 and 101. Shorter text
  // means nothing was found: decoding is skipped and the kept answers are just stamped. A
  // hand-over that is too short brings no notice either.
  const std::vector<AnswerDataCase> cases = {
      {"no decryption", 17, 0, "", false, 0, "", "Nelze dešifrovat", "N", {}, {}, 0},
      {"350 characters find nothing", 17, 350, "", false, 0, "", "Žádná neschopenka", "A", {}, {}, 1},
      {"351 characters are decoded", 17, 351, "2( Vz.:2 )", true, 201, "", "2( Vz.:2 ) dávek NP", "A",
       {handover_name + " DZDPN 201"}, {"Byla stažena nová notifikace pracovní neschopnosti."}, 0},
      {"a hand-over of 200 bytes is not saved", 17, 351, "1( Vz.:1 )", true, 200, "", "1( Vz.:1 ) dávek NP", "A", {},
       {}, 0},
      {"nothing new", 18, 400, "3( Tr.:3 )", false, 0, "", "3( Tr.:3 ) dávek NP", "A", {}, {}, 0},
      {"unreadable", 17, 400, "???", false, 0, "", "???", "A", {}, {}, 0},
      {"DZNP 200 characters", 19, 200, "", false, 0, "", "Žádná neschopenka", "A", {}, {}, 1},
      {"DZNP 201 characters", 19, 201, "1", true, 101, "", "1", "A", {handover_name + " DZNP 101"},
       {"Byla stažena nová odpověď dávky NP."}, 0},
      {"DZNP 100 bytes", 19, 201, "1", true, 100, "", "1", "A", {}, {}, 0},
      {"DZNP error", 19, 201, "0( s varováním )", false, 0, "Neznámé rozhodnutí", "0( s varováním )", "A", {},
       {"Byla stažena nová odpověď dávky NP s chybou - Neznámé rozhodnutí"}, 0},
  };
  for (const AnswerDataCase& c : cases) {
    SCOPED_TRACE(c.what);
    Recorder recorder;
    recorder.services.quiet_notices = true;
    std::vector<std::string> decrypted_data;
    std::vector<int> modes;
    // The stubs refer to variables of this loop pass, which is enough because ProcessAnswer is
    // done with them before the pass ends.
    recorder.services.decrypt = [&](std::string_view data, int mode) {
      decrypted_data.emplace_back(data);
      modes.push_back(mode);
      return std::string(c.decrypted_size, 'x');
    };
    // For a short or empty decrypted text this stub is not expected to run, since the summary then
    // comes from ProcessAnswer itself.
    recorder.services.decode = [&](std::string_view text, bool dznp) {
      EXPECT_EQ(dznp, c.type == 19);
      EXPECT_EQ(text.size(), c.decrypted_size);
      DecodeResult result;
      result.summary = c.summary;
      result.error_text = c.error_text;
      result.new_notifications = c.new_notifications;
      if (c.handover_size > 0) result.handover = std::string(c.handover_size, 'h');
      return result;
    };
    AnswerItem item = Item(480, "Čeká na zpracování");
    item.type = c.type;
    item.name = c.type == 19 ? "N2025-01_B" : "M2025-01_A";
    const ProcessResult result =
        ProcessAnswer(GovTalk("response", "submit", "", "<Data>AbCd+/==</Data>"), &item, recorder.services);
    EXPECT_EQ(result.code, kFinalAnswer);
    // The state says that the portal accepted the submission, so it becomes successful even when
    // the answer cannot be decrypted; that failure shows in summary, handed_over and
    // decrypt_error.
    EXPECT_EQ(item.state, 3);
    EXPECT_EQ(item.state_text, "Úspěšně odeslaná");
    ASSERT_EQ(decrypted_data, std::vector<std::string>{"AbCd+/=="});  // the data keeps its case
    EXPECT_EQ(modes, std::vector<int>{c.type == 19 ? kDznpMode : kDzdpnMode});
    EXPECT_EQ(result.decrypted.size(), c.decrypted_size);
    EXPECT_EQ(item.summary, c.expect_summary);
    EXPECT_EQ(item.handed_over, c.expect_handed_over);
    EXPECT_EQ(recorder.handovers, c.expect_handovers);
    EXPECT_EQ(recorder.notices, c.expect_notices);
    EXPECT_EQ(recorder.stamps, c.expect_stamps);
    // After a failed decryption the item's files are not cleaned up. In the other cases cleaning
    // and the removal of superseded items both run once, also when the content was unreadable.
    if (c.decrypted_size == 0) {
      EXPECT_EQ(item.decrypt_error, "chyba nelze dešifrovat !!!");
      EXPECT_EQ(item.error_number, "-1");
      EXPECT_EQ(recorder.cleanups, 0);
    } else {
      EXPECT_EQ(recorder.cleanups, 1);
      EXPECT_EQ(recorder.superseded, std::vector<std::string>{item.name});
    }
    EXPECT_EQ(recorder.unreadable.size(), c.summary == "???" ? 1U : 0U);
  }
}

TEST(ClientGovTalkAnswers, GovTalkErrorTextsAndLabels) {
  EXPECT_EQ(GovTalkErrorText(1046), "Chyba autentizace. Uživatel není ověřen pro požadovanou službu.");
  // Neighbouring numbers can share one text, and a number without a text gives an empty string
  // instead of failing.
  EXPECT_EQ(GovTalkErrorText(2002), GovTalkErrorText(2001));
  EXPECT_EQ(GovTalkErrorText(1047), "");
  // Some numbers have a word of their own, others are shown as the number. The blank at the end
  // belongs to the label because it is put directly before the old note, as in "(chyba 1046)
  // pozn".
  EXPECT_EQ(ErrorLabel(300), "(chyba duplicita) ");
  EXPECT_EQ(ErrorLabel(103), "(chyba pověření) ");
  EXPECT_EQ(ErrorLabel(61), "(chyba validace) ");
  EXPECT_EQ(ErrorLabel(1046), "(chyba 1046) ");
}

}  // namespace
}  // namespace pel::clients::answers

namespace pel::clients::answers {
namespace {

TEST(ClientGovTalkAnswers, LookupsIgnoreTheCaseOfNames) {
  AnswerDocument document(
      "<a><B x=\"1\"><c Type=\"Xml\" result=\"ok\">Text</c></B><c type=\"second\"/></a>");
  ASSERT_TRUE(document.IsWellFormed());
  // Two elements fit the name c; the first in document order wins although it lies deeper. Text
  // and attribute come back in capitals unless the third argument is true, as needed for data that
  // must keep its case.
  const FoundValue found = FindNodeValue(document.Root(), "C", false, "TYPE");
  EXPECT_TRUE(found.found);
  EXPECT_EQ(found.text, "TEXT");
  EXPECT_EQ(found.attribute, "XML");
  EXPECT_EQ(FindNodeValue(document.Root(), "c", true).text, "Text");
  // A missing name is reported through found, so an empty text can still be told from an absent
  // element.
  EXPECT_FALSE(FindNodeValue(document.Root(), "d").found);
}

}  // namespace
}  // namespace pel::clients::answers
