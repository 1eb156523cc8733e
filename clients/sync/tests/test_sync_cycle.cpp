/*
 * Runs the synchronization cycle against a fake world and a fake host, so that clock, files,
 * portal and window are all under the test's control. A test fills a list of items, sets the hooks
 * for the exchange and the answer processing, builds the cycle over both fakes and then starts it
 * for one item, for the whole list or through the timer. The processing hook changes the item's
 * state, server and next_time, and from these the cycle decides what is sent next. The tests then
 * read the list, the messages sent, the files and the timers armed. List and fakes must outlive
 * the cycle, which keeps working on them.
 */
#include <gtest/gtest.h>

#include "clients/sync/SyncCycle.h"
#include "clients/sync/tests/sync_fakes.h"
#include "testsupport/fixtures/outside_tool.h"
#include "xml/bindings/XmlBinding.h"

namespace pel::clients::sync {
namespace {

using testing::At;
using testing::FakeHost;
using testing::FakeWorld;
using testing::Item;
using testing::kSecond;

// A usable answer address. The other server values in these tests are marks: "1" on a new item,
// "-" on one taken out and "-1" on a finished one.
constexpr const char* kPoll = "https://portal.test/VREP/poll";

// A portal answer as the answer processing reads it: submission
// acknowledged (waiting, poll in 180 s), poll answered finally (done),
// delete confirmed (finished).
SyncServices::Processed PortalLike(FakeWorld& w, store::QueryItem& item, int branch) {
  // The branch is the state the item had when it was sent, so each call moves it one step on.
  // After the third step the server "-1" closes it.
  if (branch == store::kStateReady) {
    item.state = store::kStateWaiting;
    item.server = kPoll;
    item.correlation_id = "CID-1";
    item.next_time = w.now + 180 * kSecond;
    return {3, {}};
  }
  if (branch == store::kStateWaiting) {
    item.state = store::kStateDone;
    item.next_time = w.now - kSecond;  // the delete goes out at once
    return {4, "<decrypted/>"};
  }
  item.server = "-1";
  item.next_time = 0;
  return {5, {}};
}

TEST(SickLeaveSyncCycle, PollAndDeleteMessagesCarryClassQualifierFunctionAndCorrelation) {
  struct Case {
    int item_kind;
    int message;
    const char* klass;
    const char* qualifier;
    const char* function;
  };
  // Kinds 17 and 18 share one class and 19 has another. The poll pairs "poll" with "submit", and
  // the delete pairs "request" with "delete".
  for (const Case c : {Case{17, kPollMessage, "CSSZ_DZDPN", "poll", "submit"},
                       Case{18, kDeleteMessage, "CSSZ_DZDPN", "request", "delete"},
                       Case{19, kPollMessage, "CSSZ_DZNP", "poll", "submit"}}) {
    store::QueryItem item = Item("x", 0, kPoll, 0);
    item.kind = c.item_kind;
    // The angle brackets must come out escaped, or the correlation number would break the
    // message's markup.
    item.correlation_id = "AB<12>";
    const std::string m = BuildGovTalkRequest(item, c.message);
    SCOPED_TRACE(m);
    EXPECT_EQ(m.rfind("<?xml version=\"1.0\"?>", 0), 0u);
    EXPECT_NE(m.find(std::string("<Class>") + c.klass + "</Class>"), std::string::npos);
    EXPECT_NE(m.find(std::string("<Qualifier>") + c.qualifier + "</Qualifier>"), std::string::npos);
    EXPECT_NE(m.find(std::string("<Function>") + c.function + "</Function>"), std::string::npos);
    EXPECT_NE(m.find("<CorrelationID>AB&lt;12&gt;</CorrelationID>"), std::string::npos);
    EXPECT_NE(m.find("<TimestampVersion>xmldsig</TimestampVersion>"), std::string::npos);
    EXPECT_NE(m.find("<Body></Body>"), std::string::npos);
  }
  // The number 3 is neither the poll nor the delete message, and the result is an empty text
  // instead of a half-filled envelope.
  EXPECT_EQ(BuildGovTalkRequest(Item("x", 0, kPoll, 0), 3), "");
}

// The poll message as the portal's parser reads it is the one built before
// by hand, element for element; a correlation number with a control
// character is refused rather than sent.
TEST(SickLeaveSyncCycle, ThePollMessageReadsAsBeforeAndRefusesAControlCharacter) {
  store::QueryItem item = Item("x", 0, kPoll, 0);
  item.kind = 17;
  item.correlation_id = "A'B&<12>";
  const std::string before =
      "<?xml version=\"1.0\"?>\n<GovTalkMessage xmlns=\"http://www.govtalk.gov.uk/CM/envelope\">\n"
      "<EnvelopeVersion>2.0</EnvelopeVersion>\n<Header>\n<MessageDetails>\n<Class>CSSZ_DZDPN</Class>\n"
      "<Qualifier>poll</Qualifier>\n<Function>submit</Function>\n<TransactionID></TransactionID>\n"
      "<AuditID></AuditID>\n<CorrelationID>A'B&amp;&lt;12&gt;</CorrelationID>\n<ResponseEndPoint></ResponseEndPoint>\n"
      "<Transformation>XML</Transformation>\n<GatewayTimestamp></GatewayTimestamp>\n</MessageDetails>\n"
      "<SenderDetails></SenderDetails>\n</Header>\n<GovTalkDetails>\n<Keys></Keys>\n<GatewayAdditions>\n<Flags>\n"
      "<TimestampVersion>xmldsig</TimestampVersion>\n</Flags>\n</GatewayAdditions>\n</GovTalkDetails>\n"
      "<Body></Body>\n</GovTalkMessage>\n";
  // Both texts are brought to canonical form first, so differences in how the same XML is written
  // do not count, while elements, their order and their text do.
  EXPECT_EQ(testsupport::CanonicalXml(BuildGovTalkRequest(item, kPollMessage)), testsupport::CanonicalXml(before));
  // The literal is split because a hex escape takes in all hex digits that follow: "\x0712" would
  // be read as one escape that does not fit a char. XML 1.0 does not allow character 7 even when
  // escaped.
  item.correlation_id = "AB\x07" "12";
  EXPECT_THROW((void)BuildGovTalkRequest(item, kPollMessage), pel::xml::XmlError);
}

TEST(SickLeaveSyncCycle, SendStepByItemState) {
  struct Case {
    int state;
    std::string server;
    bool result;
    std::string sent_kind;  // "" none
    std::string server_after;
    std::string message;
  };
  // Waiting and done items need a real address, since their message goes to the item's own server.
  // A ready item sends its file although its server is still "1". With a bad address a waiting or
  // failed item gets "-" and reports failure, while a done item is closed with "-1" and counts as
  // success. A stopped item succeeds without sending, and state 5 fails without sending.
  const std::vector<Case> cases = {
      {store::kStateWaiting, kPoll, true, "text", kPoll, ""},
      {store::kStateWaiting, "1", false, "", "-", "Chybná adresa odpovědi serveru -Q"},
      {store::kStateReady, "1", true, "file", "1", ""},
      {store::kStateDone, kPoll, true, "text", kPoll, ""},
      {store::kStateDone, "x", true, "", "-1", "Chybná adresa odpovědi serveru-Q"},
      {store::kStateFailed, "x", false, "", "-", "Chybná adresa odpovědi serveru-Q"},
      {store::kStateStopped, kPoll, true, "", kPoll, ""},
      {5, kPoll, false, "", kPoll, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.state) + " " + c.server);
    FakeWorld w;
    FakeHost host;
    // The ident "7" names the item's files: O7 for the envelope, R7 for the answer and C7 for the
    // log.
    std::vector<store::QueryItem> items{Item("Q", c.state, c.server, At(9, 0), "7")};
    items[0].note = "old";
    SyncCycle cycle(items, host, w.Services(), true);
    std::string message;
    EXPECT_EQ(cycle.SendItem(0, message), c.result);
    EXPECT_EQ(message, c.message);
    EXPECT_EQ(items[0].server, c.server_after);
    ASSERT_EQ(w.sent.size(), c.sent_kind.empty() ? 0u : 1u);
    // The answer, envelope and log files exist before anything is sent.
    for (const char* f : {"R7", "O7", "C7"}) EXPECT_TRUE(w.files.count(f)) << f;
    if (c.sent_kind == "file") {
      EXPECT_EQ(w.sent[0].what, "O7");
      EXPECT_EQ(w.sent[0].answer_file, "R7");
      // A submission moves the due time 120 seconds ahead, and the default processing leaves it
      // there. The tolerance of a tenth of a second allows for rounding in the day count.
      EXPECT_NEAR(items[0].next_time, w.now + 120 * kSecond, kSecond / 10);
    } else if (c.sent_kind == "text") {
      EXPECT_EQ(w.sent[0].address, kPoll);
      const bool poll = c.state == store::kStateWaiting;
      EXPECT_NE(w.sent[0].what.find(poll ? "<Qualifier>poll" : "<Function>delete"), std::string::npos);
    }
    // A done item without an address has nothing to delete at the portal, so it is closed on the
    // spot. The closing text goes in front of the old note, and next_time 0 takes the item off the
    // schedule.
    if (c.state == store::kStateDone && c.sent_kind.empty()) {
      EXPECT_EQ(items[0].note, "Zpracování podání ukončeno(není adresa)old");
      EXPECT_EQ(items[0].time_difference, 10);
      EXPECT_EQ(items[0].next_time, 0);
    }
  }
  // Outside the list there is nothing to send.
  FakeWorld w;
  FakeHost host;
  std::vector<store::QueryItem> none;
  SyncCycle cycle(none, host, w.Services(), true);
  std::string message;
  // Index 0 lies outside an empty list, which must give false and not an access to a missing item.
  EXPECT_FALSE(cycle.SendItem(0, message));
}

TEST(SickLeaveSyncCycle, CommunicationLogGetsStampCodeAndAnswerLinesAndTheDecryptedAnswerIsKept) {
  struct Case {
    int code;
    bool marker;
    bool answer_lines;
  };
  // Code 10 leaves the answer's lines out of the log unless the program marker is set, and code 3
  // logs them without it. The decrypted text is kept in V1 in all three cases.
  for (const Case c : {Case{3, false, true}, Case{10, false, false}, Case{10, true, true}}) {
    SCOPED_TRACE(c.code);
    FakeWorld w;
    w.prog_marker = c.marker;
    // An earlier entry is put in the log to show that new ones are added after it and do not
    // replace it.
    w.files["C1"] = "earlier\n";
    w.portal = [](const testing::Sent& s, FakeWorld& world) {
      world.files[s.answer_file] = "<answer>\nline2\n";
      return true;
    };
    w.process = [&](const std::string&, store::QueryItem&, int) { return SyncServices::Processed{c.code, "plain"}; };
    FakeHost host;
    std::vector<store::QueryItem> items{Item("Q", store::kStateWaiting, kPoll, At(9, 0))};
    SyncCycle cycle(items, host, w.Services(), false);
    std::string message;
    ASSERT_TRUE(cycle.SendItem(0, message));
    // One entry is a blank line, the stamp followed by 54 dashes, another blank line and the
    // result code, with the answer's lines last. The comparison is exact, so the single spaces in
    // the blank lines count too.
    std::string expected = "earlier\n \n  10.3.2026 10:00:00" + std::string(54, '-') + "\n \nZprac result : " +
                           std::to_string(c.code) + "\n";
    if (c.answer_lines) expected += "<answer>\nline2\n";
    EXPECT_EQ(w.files["C1"], expected);
    EXPECT_EQ(w.files["V1"], "plain");
  }
  // A failed exchange logs -6 and runs no processing.
  FakeWorld w;
  bool processed = false;
  w.portal = [](const testing::Sent&, FakeWorld&) { return false; };
  w.process = [&](const std::string&, store::QueryItem&, int) {
    processed = true;
    return SyncServices::Processed{};
  };
  FakeHost host;
  std::vector<store::QueryItem> items{Item("Q", store::kStateWaiting, kPoll, At(9, 0))};
  SyncCycle cycle(items, host, w.Services(), false);
  std::string message;
  EXPECT_FALSE(cycle.SendItem(0, message));
  EXPECT_FALSE(processed);
  EXPECT_NE(w.files["C1"].find("Zprac result : -6"), std::string::npos);
}

TEST(SickLeaveSyncCycle, ItemGoesFromSubmissionToDeleteOverCyclesOfTheMovedClock) {
  FakeWorld w;
  FakeHost host;
  // Only the first item can be sent. The second is finished and the third was taken out, although
  // its time of 8:00 has passed, so the counts of sent messages below belong to the first item
  // alone.
  std::vector<store::QueryItem> items{Item("2026-02-07_2026-03-10_A", store::kStateReady, "1", At(10, 0)),
                                      Item("finished", store::kStateDone, "-1", 0, "2"),
                                      Item("out", store::kStateWaiting, "-", At(8, 0), "3")};
  w.process = [&](const std::string&, store::QueryItem& item, int branch) { return PortalLike(w, item, branch); };
  SyncCycle cycle(items, host, w.Services(), true);

  // The user's cycle sends the new item although it is not yet due, then
  // arms the timer for the poll 180 s after the acknowledgement.
  EXPECT_TRUE(cycle.SynchronizeAll(1));
  ASSERT_EQ(w.sent.size(), 1u);
  EXPECT_EQ(w.sent[0].kind, "file");
  ASSERT_EQ(host.armed.size(), 1u);
  EXPECT_EQ(host.armed[0].first, "10.3.2026 10:03:00");
  // The clock stands at 10:00:00 and the poll is due at 10:03:00, so the timer gets 180 seconds in
  // milliseconds.
  EXPECT_EQ(host.armed[0].second, 180000);
  EXPECT_EQ(host.label, "Další synchronizace:10.3.2026 10:03:00");
  // The label and this text differ by the space before the colon, so neither can be used to check
  // the other.
  EXPECT_EQ(cycle.NextSyncText(), "Další synchronizace :10.3.2026 10:03:00");
  EXPECT_EQ(w.saves, 1);
  EXPECT_EQ(host.running, (std::vector<bool>{true, false}));

  // A timed cycle before the poll time sends nothing.
  w.now = At(10, 2);
  EXPECT_TRUE(cycle.SynchronizeAll(0));
  EXPECT_EQ(w.sent.size(), 1u);

  // After it, the poll brings the answer and the delete follows in the
  // same cycle; then nothing is left to arm.
  w.now = At(10, 3, 1);
  EXPECT_EQ(cycle.NextSyncText(), "Nutno synchronizovat");
  // The poll's answer sets next_time one second back, so the delete is already due and the count
  // of sent messages rises from one to three in this call.
  EXPECT_TRUE(cycle.SynchronizeAll(0));
  ASSERT_EQ(w.sent.size(), 3u);
  EXPECT_NE(w.sent[1].what.find("<Qualifier>poll</Qualifier>"), std::string::npos);
  EXPECT_NE(w.sent[1].what.find("<CorrelationID>CID-1</CorrelationID>"), std::string::npos);
  EXPECT_NE(w.sent[2].what.find("<Function>delete</Function>"), std::string::npos);
  EXPECT_EQ(items[0].server, "-1");
  EXPECT_EQ(host.label, "");
  EXPECT_EQ(host.armed.size(), 2u);  // only the first cycle and the too-early one armed the timer
  EXPECT_TRUE(host.Shown("Synchronizace ukončena."));
}

TEST(SickLeaveSyncCycle, FirstFailedExchangeEndsTheCycleAndLaterItemsWait) {
  FakeWorld w;
  FakeHost host;
  std::vector<store::QueryItem> items{Item("a", store::kStateWaiting, kPoll, At(9, 0), "1"),
                                      Item("b", store::kStateWaiting, kPoll, At(9, 0), "2")};
  w.portal = [](const testing::Sent&, FakeWorld&) { return false; };
  SyncCycle cycle(items, host, w.Services(), true);
  EXPECT_FALSE(cycle.SynchronizeAll(1));
  // The second item is just as due as the first, but it is not tried once an exchange has failed.
  // Its state is left for a later cycle.
  EXPECT_EQ(w.sent.size(), 1u);
  EXPECT_TRUE(host.Shown("Chyby připojení..synchronizace ukončena."));
  EXPECT_TRUE(host.Shown("Synchronizace přerušena. "));
  // An interrupted cycle does not save the list, unlike the completed one in the test before.
  EXPECT_EQ(w.saves, 0);
  EXPECT_FALSE(cycle.StopRequested());
  EXPECT_EQ(host.running.back(), false);

  // An item without an answer address ends it with that message.
  FakeWorld w2;
  FakeHost host2;
  std::vector<store::QueryItem> bad{Item("c", store::kStateWaiting, "1", At(9, 0))};
  SyncCycle cycle2(bad, host2, w2.Services(), true);
  EXPECT_FALSE(cycle2.SynchronizeAll(0));
  EXPECT_TRUE(host2.Shown("Synchronizace přerušena. Chybná adresa odpovědi serveru -c"));
  // The mark "-" takes the item out, so one bad address does not interrupt the following cycles as
  // well.
  EXPECT_EQ(bad[0].server, "-");
}

TEST(SickLeaveSyncCycle, StopDuringAnExchangeInterruptsTheCycle) {
  FakeWorld w;
  FakeHost host;
  std::vector<store::QueryItem> items{Item("a", store::kStateWaiting, kPoll, At(9, 0), "1"),
                                      Item("b", store::kStateWaiting, kPoll, At(9, 0), "2")};
  // The portal hook has to reach the cycle, but it is set before the cycle exists. The pointer is
  // filled in after construction and before the first exchange.
  SyncCycle* self = nullptr;
  bool stopped_exchange = false;
  w.on_stop = [&] { stopped_exchange = true; };
  // The user presses stop while the first answer is awaited.
  w.portal = [&](const testing::Sent&, FakeWorld&) {
    // The stop comes from inside the exchange and must be passed on at once, which on_stop
    // records. The exchange then returns false, as an interrupted one would.
    self->RequestStop();
    return false;
  };
  SyncCycle cycle(items, host, w.Services(), true);
  self = &cycle;
  EXPECT_FALSE(cycle.SynchronizeAll(1));
  EXPECT_TRUE(stopped_exchange);
  EXPECT_EQ(w.sent.size(), 1u);
  EXPECT_EQ(items[0].state, store::kStateWaiting);
  EXPECT_TRUE(host.Shown("Synchronizace přerušena. "));
}

TEST(SickLeaveSyncCycle, CyclesEndOnStoppedItemsAndOnAnswersThatDoNotMoveTheItem) {
  // A stopped item whose time has passed is never sent and must not make
  // the passes run again for ever.
  {
    FakeWorld w;
    FakeHost host;
    // The item is due and has a proper address, so only its state can keep it from being sent.
    std::vector<store::QueryItem> items{Item("s", store::kStateStopped, kPoll, At(9, 0))};
    SyncCycle cycle(items, host, w.Services(), true);
    EXPECT_TRUE(cycle.SynchronizeAll(0));
    EXPECT_TRUE(w.sent.empty());
    EXPECT_TRUE(host.armed.empty());
    cycle.SynchronizeItem(0, 0);
    EXPECT_TRUE(w.sent.empty());
  }
  // A portal whose answers leave the item due is asked a bounded number
  // of times.
  {
    FakeWorld w;
    FakeHost host;
    std::vector<store::QueryItem> items{Item("p", store::kStateWaiting, kPoll, At(9, 0))};
    SyncCycle cycle(items, host, w.Services(), true);
    EXPECT_TRUE(cycle.SynchronizeAll(0));
    // The default processing leaves the item waiting and due, so nothing but the limit ends the
    // repeated sending.
    EXPECT_EQ(w.sent.size(), static_cast<std::size_t>(SyncCycle::kMaxSendsPerItem));
    cycle.SynchronizeItem(0, 1);
    // The single-item cycle counts its sends afresh, so the same limit is reached once more and
    // the total doubles.
    EXPECT_EQ(w.sent.size(), 2u * SyncCycle::kMaxSendsPerItem);
  }
}

// The answer to a monthly query removes the other items of its month. The
// cycle removes them only once the answered item has its values back, and
// goes on with the item after it in the same pass (and the single-item
// cycle with the same item), though items before it went.
TEST(SickLeaveSyncCycle, ItemsRemovedByAnAnswerLeaveTheCycleOnItsPlace) {
  struct World {
    FakeWorld w;
    FakeHost host;
    std::vector<store::QueryItem> items;
    std::vector<std::string> answered_when_removed;  // the answered item's state text at the removal
    std::vector<std::string> sent_to;                // the answer files of the exchanges
    // Adds the removal and the record of answer files to the fake services. The callbacks capture
    // this, so a World has to stay where it was created.
    SyncServices Services() {
      w.process = [this](const std::string&, store::QueryItem& item, int branch) {
        SyncServices::Processed done{4, {}, {}};
        if (item.name == "M2026-02_A" && branch == store::kStateWaiting) {
          item.state = store::kStateDone;
          item.state_text = "Úspěšně odeslaná";
          item.next_time = w.now - kSecond;  // the delete goes out at once
          // Names the item whose answer makes others obsolete. The processing only reports it, and
          // the cycle calls remove_superseded later.
          done.superseded_by = "M2026-02_A";
        } else if (branch == store::kStateDone) {
          item.server = "-1";
          item.next_time = 0;
        }
        return done;
      };
      SyncServices s = w.Services();
      // The original is copied before it is replaced, as the new function would otherwise call
      // itself. The file name is noted before the exchange runs, so sent_to also shows the order.
      const auto perform = s.perform;
      s.perform = [this, perform] {
        sent_to.push_back(w.pending.answer_file);
        return perform();
      };
      s.remove_superseded = [this](const std::string& name) {
        std::vector<std::size_t> removed;
        // Runs from the end so that erasing an item does not shift those still to be visited. The
        // positions returned are therefore the ones before the removal, in falling order: the list
        // of four below gives 3 and 0.
        for (std::size_t n = items.size(); n-- > 0;) {
          // Notes the state text the answered item has at this moment. It would be empty if the
          // removal ran before the cycle had written the item's values back.
          if (items[n].name == name) answered_when_removed.push_back(items[n].state_text.value_or(""));
          // The space after the month matters: it matches the old item and the copy but not
          // "M2026-02_A", which must stay.
          if (items[n].name->starts_with("M2026-02 ")) {
            items.erase(items.begin() + static_cast<std::ptrdiff_t>(n));
            removed.push_back(n);
          }
        }
        return removed;
      };
      return s;
    }
  };
  const std::vector<std::string> kAnswered{"Úspěšně odeslaná"};
  {
    World world;
    world.items = {Item("M2026-02 stará", store::kStateDone, "-1", 0, "0"),
                   Item("M2026-02_A", store::kStateWaiting, kPoll, At(9, 0), "1"),
                   // Not due: only the forced pass sends it.
                   Item("2026-02-01_2026-03-02_A", store::kStateWaiting, kPoll, At(11, 0), "2"),
                   Item("M2026-02 kopie", store::kStateDone, "-1", 0, "3")};
    SyncCycle cycle(world.items, world.host, world.Services(), true);
    EXPECT_TRUE(cycle.SynchronizeAll(1));
    EXPECT_EQ(world.answered_when_removed, kAnswered);
    // The forced pass polls item 1 and then item 2, which has moved from position 2 to 1 through
    // the removal. The next pass sends item 1 again for its delete. Had the cycle kept its old
    // position, R2 would be missing.
    EXPECT_EQ(world.sent_to, (std::vector<std::string>{"R1", "R2", "R1"}));
    ASSERT_EQ(world.items.size(), 2u);
    EXPECT_EQ(world.items[0].file_ident, "1");
    EXPECT_EQ(world.items[0].server, "-1");  // deleted at the portal after its answer
    EXPECT_EQ(world.items[1].file_ident, "2");
    EXPECT_EQ(world.items[1].server, kPoll);
  }
  {
    World world;
    world.items = {Item("M2026-02 stará", store::kStateDone, "-1", 0, "0"),
                   Item("M2026-02_A", store::kStateWaiting, kPoll, At(9, 0), "1")};
    SyncCycle cycle(world.items, world.host, world.Services(), true);
    // The item stands at position 1 when the call starts and at 0 after the removal. The second R1
    // is its delete, which would not be sent if the cycle still looked at position 1.
    cycle.SynchronizeItem(1, 1);
    EXPECT_EQ(world.answered_when_removed, kAnswered);
    EXPECT_EQ(world.sent_to, (std::vector<std::string>{"R1", "R1"}));
    ASSERT_EQ(world.items.size(), 1u);
    EXPECT_EQ(world.items[0].server, "-1");
  }
}

TEST(SickLeaveSyncCycle, AnItemDueWithinTwoSecondsIsWaitedForInTheSameCycle) {
  FakeWorld w;
  FakeHost host;
  // Due 1.5 seconds after the start of the cycle, which is why a single sleep of 1500 ms is
  // expected and no timer for a new cycle is needed.
  std::vector<store::QueryItem> items{Item("a", store::kStateWaiting, kPoll, At(10, 0) + 1.5 * kSecond)};
  w.process = [&](const std::string&, store::QueryItem& item, int) {
    item.state = store::kStateDone;
    item.server = "-1";
    return SyncServices::Processed{4, {}};
  };
  SyncCycle cycle(items, host, w.Services(), true);
  EXPECT_TRUE(cycle.SynchronizeAll(0));
  ASSERT_EQ(w.sleeps.size(), 1u);
  EXPECT_EQ(w.sleeps[0], 1500);
  EXPECT_EQ(w.sent.size(), 1u);
}

TEST(SickLeaveSyncCycle, StartingOfflineAndTheAutomaticTimer) {
  // Hidden and offline: no cycle, an error for the log, the notice, and
  // the hidden run ends sooner.
  {
    FakeWorld w;
    w.online = false;
    FakeHost host;
    std::vector<store::QueryItem> items{Item("a", store::kStateReady, "1", At(9, 0))};
    SyncCycle cycle(items, host, w.Services(), false);
    cycle.StartSynchronization();
    EXPECT_TRUE(w.sent.empty());
    ASSERT_EQ(w.messages.size(), 1u);
    EXPECT_EQ(w.messages[0], std::make_pair(std::string("Dotaz na e-neschopenky nelze vytvořit, jste offline."), 'E'));
    EXPECT_EQ(w.notices, std::vector<std::string>{"Chyba při automatickém stahování e-neschopenek( jste offline )."});
    // Given in milliseconds, so a hidden run that could do nothing asks to end after 30 seconds.
    EXPECT_EQ(cycle.RequestedEndInterval(), 30000);
    EXPECT_EQ(host.line_states, std::vector<bool>{false});
  }
  // Shown and offline: the user may go on; a hidden failed cycle notifies.
  for (bool yes : {false, true}) {
    // The shown run asks the user instead of writing an error. Yes sends the item although it is
    // due only at 11:00, since a started synchronization does not wait for new items to fall due.
    // No sends nothing.
    FakeWorld w;
    w.online = false;
    w.answer_yes = yes;
    FakeHost host;
    std::vector<store::QueryItem> items{Item("a", store::kStateReady, "1", At(11, 0))};
    SyncCycle cycle(items, host, w.Services(), true);
    cycle.StartSynchronization();
    EXPECT_EQ(w.sent.size(), yes ? 1u : 0u);
    EXPECT_TRUE(w.messages.empty());
  }
  {
    FakeWorld w;
    w.portal = [](const testing::Sent&, FakeWorld&) { return false; };
    FakeHost host;
    std::vector<store::QueryItem> items{Item("a", store::kStateReady, "1", At(11, 0))};
    SyncCycle cycle(items, host, w.Services(), false);
    cycle.StartSynchronization();
    EXPECT_EQ(w.notices, std::vector<std::string>{"Chyba při automatickém stahování e-neschopenek."});
  }
  // The timer: disabled by the setting it disarms itself; after a
  // single-item cycle the stop flag keeps it idle.
  {
    FakeWorld w;
    FakeHost host;
    std::vector<store::QueryItem> items{Item("a", store::kStateWaiting, kPoll, At(9, 0))};
    w.process = [&](const std::string&, store::QueryItem& item, int) {
      item.next_time = w.now + 300 * kSecond;
      return SyncServices::Processed{3, {}};
    };
    SyncCycle cycle(items, host, w.Services(), true);
    // Set after the cycle was built, so the setting has to be read each time the timer fires. With
    // it on, the due item is not sent.
    w.auto_disabled = true;
    cycle.SyncTimerExpired();
    EXPECT_TRUE(w.sent.empty());
    w.auto_disabled = false;
    cycle.SyncTimerExpired();
    EXPECT_EQ(w.sent.size(), 1u);
    EXPECT_TRUE(host.Shown("Spuštěna automatická synchronizace dat s portálem"));
    // The item is now due at 10:05, yet the call with 1 sends it at once. Unlike a cycle over the
    // whole list, this one leaves the stop flag set.
    cycle.SynchronizeItem(0, 1);
    EXPECT_EQ(w.sent.size(), 2u);
    EXPECT_EQ(host.label, "Další synchronizace :10.3.2026 10:05:00");
    EXPECT_TRUE(cycle.StopRequested());
    // At 11:00 the item is long due, so only the stop flag can be what keeps the timer from
    // sending it.
    w.now = At(11, 0);
    cycle.SyncTimerExpired();
    EXPECT_EQ(w.sent.size(), 2u);
  }
}

TEST(SickLeaveSyncCycle, NextSyncTextOverTheList) {
  struct Case {
    std::vector<store::QueryItem> items;
    std::string text;
  };
  // Items marked "-" or "-1" are left out whatever their time. Among the others the earliest
  // counts: 11:30 wins over 12:00, and 9:59 has passed at 10:00, so a synchronization is needed.
  // The item in state 6 does not ask for one and shows its past time of 9:00.
  const std::vector<Case> cases = {
      {{}, ""},
      {{Item("a", 0, "-", At(9, 0)), Item("b", 3, "-1", At(9, 0))}, ""},
      {{Item("a", 6, kPoll, At(9, 0))}, "Další synchronizace :10.3.2026 9:00:00"},
      {{Item("a", 0, kPoll, At(12, 0)), Item("b", 0, kPoll, At(11, 30))}, "Další synchronizace :10.3.2026 11:30:00"},
      {{Item("a", 0, kPoll, At(12, 0)), Item("b", 2, "1", At(9, 59))}, "Nutno synchronizovat"},
  };
  for (const Case& c : cases) {
    FakeWorld w;
    FakeHost host;
    // The cycle works on a list it may change, while the cases are const, so each run gets its own
    // copy.
    auto items = c.items;
    SyncCycle cycle(items, host, w.Services(), true);
    EXPECT_EQ(cycle.NextSyncText(), c.text);
  }
}

}  // namespace
}  // namespace pel::clients::sync
