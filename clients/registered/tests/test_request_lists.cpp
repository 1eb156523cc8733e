/*
 * Follows registration requests through their files: queued as lines of a request list, sent as
 * XML queries, moved to the sent list and merged into the case table, where the answers later
 * change the row's state. The lists are shared between processes, so several tests hold a lock or
 * run writers side by side and then count lines. TableFixture serves the merges; SendFixture
 * serves the sending, with RecordingImport in place of the import step so that documents and item
 * names can be inspected. A list whose last line is gone is deleted, and the tests check for that
 * as well as for the bytes.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <sstream>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "clients/answers/AnswerDecoder.h"
#include "clients/answers/QueryDocuments.h"
#include "clients/registered/RequestLists.h"
#include "platform/files/update_lock.h"
#include "sickleave/records/CaseRegistration.h"
#include "samples/TempDir.h"
#include "testsupport/fixtures/concurrent_rounds.h"
#include "testsupport/main/test_dirs.h"
#include "xml/bindings/XmlSchemaCheck.h"

namespace pel::clients::registered {
namespace {

// A missing list reads as an empty string too, so tests that care about deletion ask Exists as
// well.
std::string ReadRequestList(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}
// The stream is a temporary that closes at the end of the statement, so the bytes are in the file
// before the code under test opens it. Former contents are replaced.
void WriteAll(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}
bool Exists(const std::string& path) { return std::filesystem::exists(path); }

// Fills the fields by position: number, first name, surname, birth date, birth number, benefit
// code, personal number, the employee's surname and first name, and the flag at index 9. There is
// no bounds check, so pass ten values at most.
RegistrationLine Line(std::vector<std::string> fields) {
  RegistrationLine line;
  for (std::size_t i = 0; i < fields.size(); ++i) line.fields[i] = std::move(fields[i]);
  return line;
}

TEST(RegistrationRequestLists, LinesAreParsedAndWrittenWithTheirFilledFields) {
  const RegistrationLine parsed = ParseRegistrationLine("1234567N;Petr;Nov\xE1k;;1904021234;;42;Nov\xE1kov\xE1;Eva;A");
  EXPECT_EQ(parsed.BirthDate(), "02.04.2019");  // from the birth number
  EXPECT_EQ(parsed.BenefitCode(), "OSE");       // from the last letter
  EXPECT_EQ(parsed.PersonalNumber(), "42");
  EXPECT_EQ(parsed.Flag(), "A");
  // Fields missing at the end of a line read as empty, while the benefit code is still derived
  // from the letter: M gives PPM.
  const RegistrationLine shorter = ParseRegistrationLine("7654321M;Jana");
  EXPECT_EQ(shorter.Surname(), "");
  EXPECT_EQ(shorter.Flag(), "");
  EXPECT_EQ(shorter.BenefitCode(), "PPM");

  // The letter settles the code here too: L gives DLO, T gives OPP and N gives OSE. Separators and
  // line breaks become one blank per character, so \r\n leaves two blanks in "c  d".
  const struct {
    const char* what;
    RegistrationLine line;
    const char* text;
  } cases[] = {
      {"a deregistration with nothing but the number", Line({"1234567L", "", "", "", "", "", "", "", "", "N"}),
       "1234567L;;;;;DLO;;;;N"},
      {"no personal number below 1, and no flag leaves the line ending in ';'",
       Line({"1234567T", "", "", "", "", "", "0", "", "", ""}), "1234567T;;;;;OPP;;;;"},
      {"a ';' inside a value would shift the fields", Line({"1234567N", "a;b", "c\r\nd", "", "", "", "", "", "", "A"}),
       "1234567N;a b;c  d;;;OSE;;;;A"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(RegistrationLineText(c.line), c.text);
  }
}

TEST(RegistrationRequestLists, QueuingKeepsOneLineAndARequestCancelsItsOpposite) {
  samples::TempDir dir;
  const std::string path = dir.path() + "/RN.CSV";
  // Flag A asks for a registration and N for its opposite. Queuing reg removes the waiting dereg
  // of the same number and adds the new line at the end, behind the other case; queuing it again
  // leaves a single line.
  const RegistrationLine reg = Line({"1234567N", "Petr", "Nov\xE1k", "02.04.2019", "1904021234", "", "", "", "", "A"});
  RegistrationLine dereg = reg;
  dereg.fields[9] = "N";
  const RegistrationLine other = Line({"0000001L", "", "", "", "", "", "", "", "", "N"});
  ASSERT_TRUE(AppendRegistrationLineToFile(path, dereg));
  ASSERT_TRUE(AppendRegistrationLineToFile(path, other));
  ASSERT_TRUE(AppendRegistrationLineToFile(path, reg));
  ASSERT_TRUE(AppendRegistrationLineToFile(path, reg));
  EXPECT_EQ(ReadRequestList(path),
            "0000001L;;;;;DLO;;;;N\r\n"
            "1234567N;Petr;Nov\xE1k;02.04.2019;1904021234;OSE;;;;A\r\n");
  // A list that becomes empty is deleted, not kept.
  RequestList list(path);
  ASSERT_TRUE(list.Load());
  list.lines().clear();
  ASSERT_TRUE(list.Save());
  EXPECT_FALSE(Exists(path));
}

// A table with one row a state, saved, as the merges find it.
struct TableFixture {
  // The directory has to be declared first: members are initialized in order, and both the table
  // and the list path are built from dir.path(). It is also destroyed last.
  samples::TempDir dir;
  RegisteredTable table{dir.path() + "/TabNemPrihl.csv"};
  std::string list = dir.path() + "/list.csv";
  // Use the returned reference at once, since the next Add may move the rows.
  RegisteredRow& Add(const std::string& decision, const std::string& age = "", const std::string& cancelled = "",
                     const std::string& state = kStateRegistrationSent) {
    RegisteredRow row;
    row.Set(kCisloRozhodnuti, decision);
    row.Set(kAge, age);
    row.Set(kDatumZruseni, cancelled);
    row.Set(kStav, state);
    table.rows().push_back(row);
    return table.rows().back();
  }
  // The number must be in the table. Find returns -1 otherwise, which the cast would turn into a
  // huge index.
  const RegisteredRow& Row(const std::string& decision) const {
    return table.rows()[static_cast<std::size_t>(table.Find(decision))];
  }
};

// The table form and the check of automatic registrations queue into one
// list, each a process of its own (two clerks, or the form and the send's
// check): every request they queued at the same time is there afterwards.
TEST(RegistrationRequestLists, TwoWritersQueuingAtOnceLoseNoRequest) {
  samples::TempDir dir;
  const std::string path = dir.path() + "/RN.CSV";
  constexpr int kEach = 200;
  // The outer lambda makes the job of one writer, and the inner one queues its request i. The
  // inner one copies writer because that parameter is gone by the time it runs. Numbers never
  // meet: writer 0 uses 1100000N to 1100199N and writer 1 uses 2100000N to 2100199N, so no line
  // can replace another and the count must be 400.
  EXPECT_EQ(testsupport::RunWritersAtOnce(2, kEach,
                                          [&](int writer) {
                                            return [&, writer](int i) {
                                              return AppendRegistrationLineToFile(
                                                  path, Line({std::to_string(writer + 1) + std::to_string(100000 + i) +
                                                                  "N",
                                                              "", "", "", "1904021234", "", "", "", "", "A"}));
                                            };
                                          }),
            0)
      << "a request was refused";
  std::istringstream lines(ReadRequestList(path));
  int count = 0;
  for (std::string line; std::getline(lines, line);) ++count;
  EXPECT_EQ(count, 2 * kEach);
  // A writer that cannot have the list in time changes nothing and says so.
  const platform::UpdateLock other(path);
  // The lock is held until the test ends, so the append below cannot get it. It excludes another
  // holder in the same process too.
  ASSERT_TRUE(other.locked());
  const std::string before = ReadRequestList(path);
  std::string error;
  // A wait of 50 ms keeps the test short. The error has to name the list, so that a user can tell
  // which file is held.
  EXPECT_FALSE(AppendRegistrationLineToFile(path, Line({"9999999N", "", "", "", "", "", "", "", "", "A"}), &error,
                                            std::chrono::milliseconds(50)));
  EXPECT_NE(error.find(path), std::string::npos) << error;
  EXPECT_EQ(ReadRequestList(path), before);
}

TEST(RegisteredCaseMerges, AnswersMoveTheRowsStateByTheirTime) {
  TableFixture f;
  f.Add("1000001N", "2025-03-01 12:00:00");                          // P older than AGE
  f.Add("1000002N", "2025-03-01 12:00:00");                          // Z equal to AGE
  f.Add("1000003N", "2025-03-01 12:00:00", "2025-02-01 00:00:00");  // P later: registered again
  f.Add("1000004N", "", "2025-02-01 00:00:00");                      // H later keeps the cancel time
  f.Add("1000005N", "", "", kStateRegistrationSent);                 // lower-case letter
  f.Add("1000006N", "", "", kStateRegistrationSent);                 // too short a value
  f.Add("1000007N", "2025-03-01 12:00:00", "2025-04-01 00:00:00");  // P later than AGE, earlier than the cancel
  // An answer is the number, '=', a letter and a day number, with a comma or a point before the
  // fraction. 45717,25 is 2025-03-01 06:00, older than the noon in AGE, so it is passed over;
  // 45717.5 is exactly that noon and still counts. 45720 is 2025-03-04.
  WriteAll(f.list,
           "1000001N=P45717,25\r\n"
           "1000002N=Z45717.5\r\n"
           "1000003N=P45720\r\n"
           "1000004N=H45720\r\n"
           "1000005N=p45720\r\n"
           "1000006N=P4\r\n"
           "1000007N=P45720\r\n"
           "9999999N=P45720\r\n"
           " =P45720\r\n"
           "1000001N=Pnothing\r\n");
  ASSERT_TRUE(MergeAnswers(f.table, f.list));
  EXPECT_FALSE(Exists(f.list));  // every line was used or dropped
  // An accepted answer writes its time to AGE. P registers the case and clears an earlier cancel
  // time, but under a later one, as in 1000007N, just AGE moves on. Z sets the cancel time and
  // deregisters. H registers and leaves the cancel time alone.
  const struct {
    const char* decision;
    const char* age;
    const char* cancelled;
    const char* state;
  } expected[] = {
      {"1000001N", "2025-03-01 12:00:00", "", kStateRegistrationSent},
      {"1000002N", "2025-03-01 12:00:00", "2025-03-01 12:00:00", kStateDeregistered},
      {"1000003N", "2025-03-04 00:00:00", "", kStateRegistered},
      {"1000004N", "2025-03-04 00:00:00", "2025-02-01 00:00:00", kStateRegistered},
      {"1000005N", "", "", kStateRegistrationSent},
      {"1000006N", "", "", kStateRegistrationSent},
      {"1000007N", "2025-03-04 00:00:00", "2025-04-01 00:00:00", kStateRegistrationSent},
  };
  for (const auto& e : expected) {
    SCOPED_TRACE(e.decision);
    const RegisteredRow& row = f.Row(e.decision);
    EXPECT_EQ(row[kAge], e.age);
    EXPECT_EQ(row[kDatumZruseni], e.cancelled);
    EXPECT_EQ(row[kStav], e.state);
  }
  EXPECT_EQ(f.table.rows().size(), 7U);  // an answer of an unknown case adds no row
}

TEST(RegisteredCaseMerges, TheDecodersAnswerLineReachesTheTable) {
  TableFixture f;
  f.Add("1234567N");
  // The line is written by the decoder's own function, so this fails if writer and reader come to
  // differ on the format. Six o'clock has to survive the way through the day number.
  ASSERT_TRUE(answers::AppendAnswerLine(f.list, "1234567N", 'P', answers::LocalTime{2025, 3, 4, 6, 0, 0}));
  ASSERT_TRUE(MergeAnswers(f.table, f.list));
  EXPECT_EQ(f.Row("1234567N")[kAge], "2025-03-04 06:00:00");
  EXPECT_EQ(f.Row("1234567N")[kStav], kStateRegistered);
  EXPECT_TRUE(f.table.changed());
}

TEST(RegisteredCaseMerges, SentRequestsCreateOrUpdateRowsAndAFaultyLineWaits) {
  TableFixture f;
  // The row exists beforehand with a name, to show that an empty field in a request does not erase
  // what the table knows.
  f.Add("1000001N", "", "", kStateRegistered).Set(kPojJmeno, "Star\xE9");
  WriteAll(f.list,
           "1000001N;;;;;;;;;N\r\n"                                              // kept name, new state
           "1000002L;Petr;Nov\xE1k;2019-04-02;;;42;Nov\xE1kov\xE1;Eva;A\r\n"   // the payroll's ISO date
           "1000003M;;;1.4.2019x;1904021234;;;;;A\r\n"                         // unreadable: from the birth number
           "1000004T;;;.  .;;;;;;A\r\n"                                          // the empty date of the form
           "1000005N;;;;;;4x;;;A\r\n"                                            // personal number unreadable
           ";;;;;;;;;A\r\n");
  // Flag A leads to the registration-sent state and N to the deregistration-sent state. A bad
  // birth date is no obstacle, but an unreadable personal number keeps the line out of the table
  // and in the list. The line without a decision number is dropped.
  ASSERT_TRUE(MergeSentRequests(f.table, f.list));
  EXPECT_EQ(f.Row("1000001N")[kStav], kStateDeregistrationSent);
  EXPECT_EQ(f.Row("1000001N")[kPojJmeno], "Star\xE9");
  const RegisteredRow& created = f.Row("1000002L");
  EXPECT_EQ(created[kStav], kStateRegistrationSent);
  EXPECT_EQ(created[kPojDatumNar], "2019-04-02");
  EXPECT_EQ(created[kDruhDavky], "DLO");
  EXPECT_EQ(created[kOsCis], "42");
  EXPECT_EQ(created[kZamJmeno], "Eva");
  EXPECT_EQ(f.Row("1000003M")[kPojDatumNar], "2019-04-02");
  EXPECT_EQ(f.Row("1000004T")[kPojDatumNar], "");
  EXPECT_EQ(f.table.Find("1000005N"), -1);
  EXPECT_EQ(ReadRequestList(f.list), "1000005N;;;;;;4x;;;A\r\n");
  // An empty list is deleted and merges nothing.
  WriteAll(f.list, "");
  EXPECT_FALSE(MergeSentRequests(f.table, f.list));
  EXPECT_FALSE(Exists(f.list));
}

// The import step as the tests see it: what it was given, and the results
// it answers with in turn.
struct RecordingImport : answers::IQueryImport {
  // Results are used up from the front, one a call; once none are left the step answers 0, which
  // is success.
  std::vector<int> results;
  std::vector<std::string> documents;
  std::vector<std::string> items;
  int RunEnvelopeSteps(const answers::ImportFields&, std::string_view document) override {
    // The document is copied because the view need not outlive the call.
    documents.emplace_back(document);
    const int r = results.empty() ? 0 : results.front();
    if (!results.empty()) results.erase(results.begin());
    return r;
  }
  bool CreateAndSend(const std::string& item_name) override {
    items.push_back(item_name);
    return true;
  }
};

// The context points back into this object, through the address of import and the this in the
// lambda, so a fixture must stay where it was built: do not copy or move it.
struct SendFixture {
  samples::TempDir dir;
  std::string requests = dir.path() + "/RM.CSV";
  std::string sent = dir.path() + "/DS.CSV";
  RecordingImport import;
  int synchronized = 0;
  SendContext context;
  SendFixture() {
    context.settings.variable_symbol = "0012345678";
    // Queries need a certificate text to be built; the test further down clears this setting to
    // show what happens then.
    context.settings.default_answer_certificate = std::string(100, 'Q');
    context.import = &import;
    context.submit.synchronize = [this] { ++synchronized; };
  }
};

std::string Xsd() { return testsupport::SourcePath("clients/answers/tests/data/DZNP25-query.xsd"); }

TEST(RegistrationRequestSending, PayrollRequestsBecomeValidQueriesAndMoveToTheSentList) {
  SendFixture f;
  // The payroll queues its requests as it does for a case of a notice.
  sickleave::CaseRegistration by_number;
  by_number.decision_number = "1234567N";
  by_number.surname = "\xD8\xEDha";  // Říha
  by_number.birth_number = "1904021234";
  by_number.personal_number = 42;
  by_number.mark = "A";
  // A case ending in Z goes out with neither name nor birth number, and the lower-case letter
  // counts as well.
  sickleave::CaseRegistration without_person;
  without_person.decision_number = "7654321z";
  without_person.mark = "A";
  // For a deregistration the surname is enough. The registration below, which also has just a
  // surname, has to wait for a birth date or number.
  sickleave::CaseRegistration deregistration;
  deregistration.decision_number = "5555555L";
  deregistration.surname = "Nov\xE1k";
  deregistration.mark = "N";
  sickleave::CaseRegistration unknown_person;  // waits until the person is known
  unknown_person.decision_number = "3333333M";
  unknown_person.surname = "Nov\xE1";
  unknown_person.mark = "A";
  for (const auto* r : {&by_number, &without_person, &deregistration, &unknown_person})
    ASSERT_TRUE(sickleave::UpdateCaseRegistrationFile(f.requests, *r));

  // Four requests are queued and three can be sent. The one that waits does not count as a stop,
  // so the synchronization still runs, once for the whole list.
  const SendOutcome outcome = SendRequestList(f.requests, f.sent, f.context);
  EXPECT_EQ(outcome.sent, 3);
  EXPECT_FALSE(outcome.stopped);
  EXPECT_EQ(f.synchronized, 1);
  ASSERT_EQ(f.import.documents.size(), 3U);
  for (const std::string& document : f.import.documents) EXPECT_EQ(xml::SchemaErrors(Xsd(), document), "");
  // Sent from the last line to the first.
  EXPECT_EQ(f.import.items, (std::vector<std::string>{"OSE registrace(7654321z)-", "DLO Odhlášení(5555555L)-Novák",
                                                      "OSE registrace(1234567N)-Říha"}));
  // Sending starts at the end of the list, so document 0 belongs to 7654321z, which names no
  // person, and document 2 to the first line.
  EXPECT_NE(f.import.documents[0].find("<CisloRozhodnuti>7654321z</CisloRozhodnuti>"), std::string::npos);
  EXPECT_EQ(f.import.documents[0].find("Osoba"), std::string::npos);
  EXPECT_NE(f.import.documents[2].find("<RodneCislo>1904021234</RodneCislo>"), std::string::npos);
  EXPECT_EQ(ReadRequestList(f.requests), "3333333M;;Nov\xE1;;;PPM;;;;A\r\n");
  // The sent list keeps the order of the request list although the sending ran backwards. The
  // birth date of the first line was filled in from its birth number.
  EXPECT_EQ(ReadRequestList(f.sent),
            "1234567N;;\xD8\xEDha;02.04.2019;1904021234;OSE;42;;;A\r\n"
            "5555555L;;Nov\xE1k;;;DLO;;;;N\r\n"
            "7654321z;;;;;OSE;;;;A\r\n");
}

TEST(RegistrationRequestSending, FailuresStopTheSendingAndKeepTheUnsentLines) {
  const struct {
    const char* what;
    std::vector<int> results;
    int sent;
    const char* left;
  } cases[] = {
      {"the second failure stops", {7, 0, 7}, 1, "1000001N;;;;1904021234;OSE;;;;A\r\n1000003N;;;;1904021234;OSE;;;;A\r\n"},
      {"the signing certificate stops at once", {3}, 0,
       "1000001N;;;;1904021234;OSE;;;;A\r\n1000002N;;;;1904021234;OSE;;;;A\r\n1000003N;;;;1904021234;OSE;;;;A\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SendFixture f;
    WriteAll(f.requests,
             "1000001N;;;;1904021234;OSE;;;;A\r\n1000002N;;;;1904021234;OSE;;;;A\r\n"
             "1000003N;;;;1904021234;OSE;;;;A\r\n");
    f.import.results = c.results;
    const SendOutcome outcome = SendRequestList(f.requests, "", f.context);
    EXPECT_TRUE(outcome.stopped);
    EXPECT_EQ(outcome.sent, c.sent);
    // A stopped run does not synchronize, even when one request did go out.
    EXPECT_EQ(f.synchronized, 0);
    EXPECT_EQ(ReadRequestList(f.requests), c.left);
  }
}

// Without the answers' certificate no query can be built: the payroll's
// requests stay in their list, the client says why once, and the payroll
// shows its users why their requests wait, until they go out.
TEST(RegistrationRequestSending, WithoutACertificateTheRequestsStayAndBothProgramsSayWhy) {
  SendFixture f;
  f.context.settings.default_answer_certificate.clear();
  std::vector<std::string> messages;
  // The kind is put in front of the text, so one string shows both: an error begins with E.
  f.context.settings.message = [&](char kind, const std::string& text) { messages.push_back(kind + text); };
  std::string before;
  // Many lines, to show that the reason is told once with a count of 200 and not once a request.
  for (int i = 0; i < 200; ++i) before += std::to_string(1000000 + i) + "N;;;;1904021234;OSE;;;;A\r\n";
  WriteAll(f.requests, before);
  const SendOutcome outcome = SendRequestList(f.requests, f.sent, f.context);
  EXPECT_EQ(outcome.sent, 0);
  EXPECT_EQ(outcome.unbuilt, 200);
  EXPECT_TRUE(outcome.stopped);
  EXPECT_EQ(f.synchronized, 0);
  EXPECT_TRUE(f.import.documents.empty());
  EXPECT_EQ(ReadRequestList(f.requests), before);
  EXPECT_FALSE(Exists(f.sent));
  ASSERT_EQ(messages.size(), 1U);
  EXPECT_EQ(messages[0].rfind(std::string("E") + answers::kNoAnswerCertificateMessage, 0), 0U) << messages[0];
  EXPECT_NE(messages[0].find("(200) zůstávají v seznamu " + f.requests), std::string::npos) << messages[0];
  // The payroll looks in the directory of the list, where the send left its note. It must give the
  // same count and reason as the client's message.
  const std::string payroll = sickleave::UnsentRequestsNotice(f.dir.path());
  EXPECT_NE(payroll.find("(200)"), std::string::npos) << payroll;
  EXPECT_NE(payroll.find(answers::kNoAnswerCertificateMessage), std::string::npos) << payroll;

  // With the certificate back, the requests go out and the payroll's note
  // goes with them.
  f.context.settings.default_answer_certificate = std::string(100, 'Q');
  // The same list goes out unchanged once the certificate is set. Both the list and the note have
  // to be gone afterwards, or the payroll would go on showing a reason that no longer holds.
  EXPECT_EQ(SendRequestList(f.requests, f.sent, f.context).sent, 200);
  EXPECT_FALSE(Exists(f.requests));
  EXPECT_EQ(sickleave::UnsentRequestsNotice(f.dir.path()), "");
  EXPECT_FALSE(Exists(sickleave::UnsentRequestsNotePath(f.requests)));
}

// A payroll user queues requests while the client sends the list, over and
// over: each request is sent exactly once, none is lost on the way to the
// sent list and none stays behind. The payroll is a process of its own, as
// on another machine.
TEST(RegistrationRequestSending, RequestsQueuedWhileTheListIsSentAreSentOnceEach) {
  SendFixture f;
  constexpr int kRequests = 60;
  const pid_t payroll = ::fork();
  if (payroll == 0) {
    // The child leaves through _exit, which skips destructors and exit handlers; otherwise it
    // would tear down its copies of the fixture and the test runner while the parent still works
    // with the directory.
    for (int i = 0; i < kRequests; ++i) {
      sickleave::CaseRegistration r;
      r.decision_number = std::to_string(1000000 + i) + "N";
      r.birth_number = "1904021234";
      r.mark = "A";
      if (!sickleave::UpdateCaseRegistrationFile(f.requests, r)) ::_exit(1);
    }
    ::_exit(0);
  }
  // With WNOHANG, waitpid returns 0 while the child is running, so the loop sends again and again
  // until the child ends. One more send is needed after that, because the last requests may have
  // arrived behind the final pass.
  int status = -1;
  while (::waitpid(payroll, &status, WNOHANG) == 0) (void)SendRequestList(f.requests, f.sent, f.context);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a payroll request was refused";
  (void)SendRequestList(f.requests, f.sent, f.context);  // what came after the last send

  // Item names contain the decision number. The size of the map therefore shows lost requests, and
  // the counts in it show requests sent twice.
  std::map<std::string, int> times_sent;
  for (const std::string& item : f.import.items) ++times_sent[item];
  EXPECT_EQ(times_sent.size(), static_cast<std::size_t>(kRequests)) << "requests lost";
  for (const auto& [item, times] : times_sent) EXPECT_EQ(times, 1) << item;
  // The sent list is counted separately, as a request could go out and still be missing there.
  std::istringstream sent(ReadRequestList(f.sent));
  int sent_lines = 0;
  for (std::string line; std::getline(sent, line);) ++sent_lines;
  EXPECT_EQ(sent_lines, kRequests);
  EXPECT_FALSE(Exists(f.requests));
}

// A list another writer holds is left for the next cycle: nothing is sent
// and neither list changes.
TEST(RegistrationRequestSending, AListHeldByAnotherWriterWaitsForTheNextCycle) {
  SendFixture f;
  const std::string before = "1000001N;;;;1904021234;OSE;;;;A\r\n";
  WriteAll(f.requests, before);
  // Two busy runs follow, and a short wait keeps them quick.
  f.context.lock_wait = std::chrono::milliseconds(100);
  // Either lock alone must hold everything back. If the sent list were tried after the sending, a
  // request could be out without any record of it.
  for (const std::string* held : {&f.requests, &f.sent}) {
    SCOPED_TRACE(*held);
    // Released at the end of each pass, so the send after the loop finds both lists free and sends
    // the waiting request.
    const platform::UpdateLock payroll_user(*held);
    ASSERT_TRUE(payroll_user.locked());
    const SendOutcome outcome = SendRequestList(f.requests, f.sent, f.context);
    EXPECT_TRUE(outcome.busy);
    EXPECT_EQ(outcome.sent, 0);
    EXPECT_TRUE(f.import.documents.empty());
    EXPECT_EQ(ReadRequestList(f.requests), before);
    EXPECT_FALSE(Exists(f.sent));
  }
  EXPECT_EQ(SendRequestList(f.requests, f.sent, f.context).sent, 1);
}

}  // namespace
}  // namespace pel::clients::registered
