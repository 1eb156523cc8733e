/*
 * Runs whole GovTalk envelopes through ProcessAnswer with the real decoders behind it, to check
 * that the parts fit together. An answer is unpacked from Base64 in place of decryption, recoded,
 * decoded against the kept answers and handed over into a map of file names. One Flow lives
 * through a test, so its kept answers remember what earlier answers brought and later hand-overs
 * contain just the rest. The hand-over files are then loaded again through the XML binding, as
 * proof that a reader can use them.
 */
#include <algorithm>
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "clients/answers/GovTalkAnswer.h"
#include "core/files/base64.h"
#include "sickleave/xml/DpnNotificationFile.h"

namespace pel::clients::answers {
namespace {

// The milliseconds matter here: hand-over names are made from date, hour and minute, then seconds,
// then milliseconds, giving 202502041020_30_457.xml.
const LocalTime kNow{2025, 2, 4, 10, 20, 30, 457};

struct MemoryStore : IAnswerStore {
  std::map<std::string, std::string> files;
  std::optional<std::string> Load(const std::string& folder, const std::string& name) override {
    const auto found = files.find(folder + "/" + name);
    if (found == files.end()) return std::nullopt;
    return found->second;
  }
  bool Save(const std::string& folder, const std::string& name, std::string_view bytes) override {
    files[folder + "/" + name] = std::string(bytes);
    return true;
  }
};

// The decision number is the same for each notification, so the id alone decides whether two of
// them share a key.
std::string Notification(const std::string& id) {
  return "<VznikDpnInfo><IdNotifikace>" + id + "</IdNotifikace><CisloRozhodnuti>1234567890</CisloRozhodnuti>"
         "<Zamestnanec><Prijmeni>Dvořák</Prijmeni><Jmeno>Jiří</Jmeno><RodneCislo>8501011234</RodneCislo>"
         "</Zamestnanec><DatumVzniku>2025-02-01</DatumVzniku></VznikDpnInfo>";
}

// The portal's final answer: the notifications, "encrypted" as Base64 only
// (the decryption itself belongs to the certificate unit).
std::string FinalAnswer(const std::string& notifications) {
  // The outer elements carry the ns0 prefix and the inserted notifications carry none, so the way
  // from decryption to the binding has to cope with both forms in one document.
  const std::string document =
      std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?><ns0:DZDPNOdpoved xmlns:ns0=\"") +
      sickleave::xml::kDzdpn20V2Namespace + "\" verze=\"2020.1\"><ns0:Zamestnavatel><ns0:VS>0012345678</ns0:VS>" +
      "</ns0:Zamestnavatel><ns0:Notifikace>" + notifications + "</ns0:Notifikace></ns0:DZDPNOdpoved>";
  // Qualifier response with Function submit is the pair that marks a final answer. Base64 depends
  // on letter case, so the Data text must reach the decryption unchanged, although other header
  // values are put in capitals.
  return "<GovTalkMessage><Header><MessageDetails><Qualifier>response</Qualifier><Function>submit</Function>"
         "<CorrelationID>c1</CorrelationID><ResponseEndPoint>https://portal.test/poll</ResponseEndPoint>"
         "</MessageDetails></Header><Body><Data>" + core::EncodeBase64Standard(document) + "</Data></Body>"
         "</GovTalkMessage>";
}

// The answer processing wired as the window wires it, with the real
// decoding over a store in memory.
struct Flow {
  // The store is declared before kept because members are built in that order and kept is
  // constructed on it.
  MemoryStore store;
  std::vector<std::string> messages;
  std::map<std::string, std::string> handed_over;
  std::vector<std::string> unreadable;
  DecodeContext context;
  KeptAnswers kept;
  AnswerServices services;

  // The kept answers are built before the body fills the context, so they get a clock of their own
  // and an empty message function. The lambdas below capture this, so a Flow must not be copied or
  // moved.
  Flow() : kept(store, {}, [] { return kNow; }) {
    context.variable_symbol = "0012345678";
    context.clock = [] { return kNow; };
    context.message = [this](char kind, const std::string& text) { messages.push_back(kind + text); };
    // These are copies of the context's functions, so the context has to be filled first.
    services.clock = context.clock;
    services.message = context.message;
    // Text that is not valid Base64 gives no value, which DecryptAnswerData turns into an empty
    // string.
    services.decrypt = [this](std::string_view data, int mode) {
      const AnswerDecryptor decrypt = [](std::string_view base64) { return core::DecodeBase64Strict(base64); };
      return DecryptAnswerData(decrypt, data, mode, context.message);
    };
    // Both decoders work on the same kept answers, and the flag picks between them; the items made
    // here have type 17 and take the DZDPN way.
    services.decode = [this](std::string_view text, bool dznp) {
      return dznp ? DecodeDznpAnswer(kept, text, context) : DecodeDzdpnAnswer(kept, text, context);
    };
    // A name used twice replaces the earlier bytes without notice, which is how a lost hand-over
    // would show.
    services.save_handover = [this](const std::string& name, const std::string& bytes, bool) {
      handed_over[name] = bytes;
    };
    services.save_unreadable_answer = [this](const std::string& text) { unreadable.push_back(text); };
  }

  // Each call starts from a fresh waiting item, while the Flow keeps its state. The code is
  // checked here, so the tests need to look just at the item and the recorders.
  AnswerItem Answer(const std::string& govtalk) {
    AnswerItem item;
    item.name = "2025-01-04_2025-02-04_A";
    item.type = 17;
    item.state_text = "Čeká na zpracování";
    item.poll_counter = 480;
    EXPECT_EQ(ProcessAnswer(govtalk, &item, services).code, kFinalAnswer);
    return item;
  }
};

TEST(ClientAnswerFlow, NotificationsReachTheHandOverOnceAndNothingIsLost) {
  Flow flow;
  const AnswerItem first = flow.Answer(FinalAnswer(Notification("N1") + Notification("N2")));
  // The decoder supplies "2( Vz.:2 )" and ProcessAnswer adds the words behind it.
  EXPECT_EQ(first.summary, "2( Vz.:2 ) dávek NP");
  EXPECT_EQ(first.handed_over, "A");
  ASSERT_EQ(flow.handed_over.size(), 1U);
  // The reference points into the map and ends with the clear below, so it is used just for the
  // first answer.
  const std::string& handover = flow.handed_over.begin()->second;
  EXPECT_EQ(flow.handed_over.begin()->first, "202502041020_30_457.xml");
  // The hand-over file reads back through the binding with both
  // notifications and their processing elements.
  const auto back = sickleave::xml::LoadDzdpnOdpovedFromStream(handover);
  ASSERT_NE(back.root, nullptr) << back.error;
  ASSERT_EQ(back.root->Notifikace().VznikDpnInfo().Count(), 2);
  // The name has passed from UTF-8 through Windows-1250 and back, so its accented letters show
  // that the recoding loses nothing.
  EXPECT_EQ(back.root->Notifikace().VznikDpnInfo()[0].Zamestnanec().GetText("Prijmeni"), "Dvořák");
  EXPECT_EQ(back.root->Notifikace().VznikDpnInfo()[1].GetText("TypNotifikace"), "1");

  // The next answer repeats N2 and brings N3: only N3 is handed over.
  flow.handed_over.clear();
  // The map was emptied first because the clock stands still: the second file gets the same name
  // and would otherwise hide the first. The summary still says 2, as it counts the known N2 as
  // well.
  const AnswerItem second = flow.Answer(FinalAnswer(Notification("N2") + Notification("N3")));
  EXPECT_EQ(second.summary, "2( Vz.:2 ) dávek NP");
  ASSERT_EQ(flow.handed_over.size(), 1U);
  const auto only_new = sickleave::xml::LoadDzdpnOdpovedFromStream(flow.handed_over.begin()->second);
  ASSERT_NE(only_new.root, nullptr);
  ASSERT_EQ(only_new.root->Notifikace().VznikDpnInfo().Count(), 1);
  EXPECT_EQ(only_new.root->Notifikace().VznikDpnInfo()[0].GetText("IdNotifikace"), "N3");
  EXPECT_EQ(flow.kept.Root()->Notifikace().VznikDpnInfo().Count(), 3);
  EXPECT_TRUE(flow.messages.empty());
}

// One pass of the cycle hands over several answers within the same
// millisecond: each gets a name no hand-over file has yet, and none
// replaces another's notifications.
TEST(ClientAnswerFlow, AnswersHandedOverInOneMomentKeepAFileEach) {
  Flow flow;
  // With this check in place a taken name moves on by one millisecond: 457 is free for N1, N2
  // finds it taken and gets 458, N3 gets 459.
  flow.services.handover_exists = [&flow](const std::string& name, bool) { return flow.handed_over.count(name) > 0; };
  (void)flow.Answer(FinalAnswer(Notification("N1")));
  (void)flow.Answer(FinalAnswer(Notification("N2")));
  (void)flow.Answer(FinalAnswer(Notification("N3")));
  ASSERT_EQ(flow.handed_over.size(), 3U);
  std::vector<std::string> names;
  std::vector<std::string> ids;
  for (const auto& [name, bytes] : flow.handed_over) {
    names.push_back(name);
    const auto back = sickleave::xml::LoadDzdpnOdpovedFromStream(bytes);
    ASSERT_NE(back.root, nullptr) << name;
    ASSERT_EQ(back.root->Notifikace().VznikDpnInfo().Count(), 1) << name;
    ids.push_back(back.root->Notifikace().VznikDpnInfo()[0].GetText("IdNotifikace"));
  }
  EXPECT_EQ(names, (std::vector<std::string>{"202502041020_30_457.xml", "202502041020_30_458.xml",
                                             "202502041020_30_459.xml"}));
  // Sorting leaves open which file holds which notification; what counts is that none is missing
  // or doubled.
  std::sort(ids.begin(), ids.end());
  EXPECT_EQ(ids, (std::vector<std::string>{"N1", "N2", "N3"}));
}

TEST(ClientAnswerFlow, AnUndecodableAnswerIsKeptForInspection) {
  Flow flow;
  // Decrypted text long enough to be decoded, but no sick-leave answer.
  const std::string strange = "<?xml version=\"1.0\"?><Jine>" + std::string(400, 'x') + "</Jine>";
  // The text has 434 characters, above the 350 up to which an answer counts as empty, so it does
  // reach the decoder. This envelope lacks a CorrelationID and an address, which is reported, so
  // the messages are not checked.
  const std::string govtalk =
      "<GovTalkMessage><Header><MessageDetails><Qualifier>response</Qualifier><Function>submit</Function>"
      "</MessageDetails></Header><Body><Data>" + core::EncodeBase64Standard(strange) + "</Data></Body>"
      "</GovTalkMessage>";
  const AnswerItem item = flow.Answer(govtalk);
  EXPECT_EQ(item.summary, "???");
  EXPECT_TRUE(flow.handed_over.empty());
  ASSERT_EQ(flow.unreadable.size(), 1U);
  // The search is for the long run of x and not for the whole text, since the declaration may
  // change when the text is recoded.
  EXPECT_NE(flow.unreadable[0].find(std::string(400, 'x')), std::string::npos);
}

}  // namespace
}  // namespace pel::clients::answers
