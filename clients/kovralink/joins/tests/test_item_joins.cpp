#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

#include "clients/exchange/tests/exchange_fixture.h"
#include "clients/kovralink/joins/ItemJoins.h"
#include "clients/kovralink/posting/tests/posting_fixture.h"
#include "core/dates/S_DATE.h"
#include "samples/TempDir.h"

namespace pel::clients::kovralink::joins::test {
namespace {

using posting::test::Messages;
using posting::test::TestPortal;

// The data folders of a client folder, as the client lays them out.
store::ClientFolders DataFolders(const std::string& client_dir) {
  const std::string data = client_dir + "Data/";
  return {data + "In/", data + "Out/", data + "Rep/", data + "Set/", client_dir + "Export/"};
}

SubmissionItem ReadyRow(const std::string& id) {
  SubmissionItem row;
  row.name = "Přihlášky 12/2026";
  row.created = "29.12.2026 10:00:00";
  row.state_text = StateText(kStateReady);
  row.correlation_id = "-";
  row.note = "";
  row.file_ident = id;
  row.sent = "-";
  row.file_size = "1200";
  row.state = kStateReady;
  row.server = "-";
  row.time_difference = 180;
  row.kind_text = KindName(2);
  row.kind = 2;
  return row;
}

TEST(KovraJoinRows, TheStepsViewOfARowWritesBackNothingItDidNotChange) {
  SubmissionItem waiting = ReadyRow("8");
  waiting.state = kStateWaiting;
  waiting.correlation_id = "0123456789abcdef0123456789abcdef";
  waiting.sent = "29.12.2026 10:01:02";
  waiting.server = "https://127.0.0.1/poll";
  waiting.next_time = 46385.4229166666;  // a fraction the milliseconds cannot hold exactly
  SubmissionItem bare;                     // texts never set stay unset
  bare.kind = 24;
  for (const SubmissionItem& row : {ReadyRow("7"), waiting, bare}) {
    SubmissionItem back = row;
    posting::StoreBack(posting::PostingView(row), back);
    EXPECT_EQ(back, row) << row.file_ident.value_or("(bare)");
  }
  const posting::SubmissionItem view = posting::PostingView(waiting);
  EXPECT_EQ(view.identifier, "0123456789abcdef0123456789abcdef");
  EXPECT_TRUE(view.sent_time_set);
  EXPECT_TRUE(posting::PostingView(ReadyRow("7")).identifier.empty());  // "-" is no identifier
  EXPECT_FALSE(posting::PostingView(ReadyRow("7")).sent_time_set);
}

TEST(KovraJoinRows, WhatTheStepChangesLandsInTheRowsValues) {
  SubmissionItem row = ReadyRow("7");
  posting::SubmissionItem view = posting::PostingView(row);
  view.state = posting::kAccepted;
  view.state_text = posting::kTextAccepted;
  view.note = "Podáno *";
  view.sent_time_set = true;
  view.sent_time = view.import_date + 62000;
  view.next_time = view.import_date + 180000;
  view.address = "-1";
  posting::StoreBack(view, row);
  EXPECT_EQ(row.state, kStateAccepted);
  EXPECT_EQ(row.state_text, "Úspěšně odeslaná");
  EXPECT_EQ(row.note, "Podáno *");
  EXPECT_EQ(row.sent, "29.12.2026 10:01:02");
  EXPECT_EQ(row.server, "-1");
  core::DateTimeParts next;
  ASSERT_TRUE(core::DecodeDateTime(row.next_time, next));
  EXPECT_EQ((std::array{next.year, next.month, next.day, next.hour, next.minute}), (std::array{2026, 12, 29, 10, 3}));
}

TEST(KovraJoinRows, SetFilesCarryRowsInTheListLayoutAndACutOneIsRefused) {
  std::vector<SubmissionItem> rows{ReadyRow("7"), ReadyRow("8")};
  rows[1].created = "05.01.2025 08:00:00";
  int saves = 0;
  ListRowsPort port(rows, [&] { return ++saves, true; }, {});
  EXPECT_EQ(port.Facts(1).import_date, "2025-01-05");
  EXPECT_EQ(port.Facts(1).file_id, "8");
  const std::string set = port.SerializeItems({1});

  std::vector<SubmissionItem> archive{ReadyRow("1")};
  ListRowsPort other(archive, {}, {});
  ASSERT_TRUE(other.AppendItems(set));
  ASSERT_EQ(archive.size(), 2u);
  EXPECT_EQ(archive[1], rows[1]);
  EXPECT_FALSE(other.AppendItems(set.substr(0, set.size() - 5)));
  EXPECT_FALSE(other.AppendItems("no list"));
  EXPECT_EQ(archive.size(), 2u);
  EXPECT_TRUE(port.SaveList());
  EXPECT_EQ(saves, 1);
}

TEST(KovraJoinRows, StepFilesGoToTheDataFolderOfTheirKindLetter) {
  samples::TempDir dir;
  store::ClientStore files(dir.path(), "", false);
  StoreFilesForPosting step_files(files, DataFolders(dir.path()));
  EXPECT_EQ(step_files.PathOf("O7.Xml"), dir.path() + "Data/Out/O7.Xml");
  EXPECT_EQ(step_files.PathOf("I7.Xml"), dir.path() + "Data/In/I7.Xml");
  EXPECT_EQ(step_files.PathOf("X.Rep"), dir.path() + "Data/Rep/X.Rep");
  EXPECT_EQ(step_files.PathOf("C7.Rep"), dir.path() + "Data/Rep/C7.Rep");
}

constexpr posting::Millis kNow = 1798700000000;

struct KovraJoinStep : ::testing::Test {
  TestPortal portal{exchange::test::PortalOptions()};
  samples::TempDir dir;
  store::ClientStore files{dir.path(), "", false};
  StoreFilesForPosting step_files{files, DataFolders(dir.path())};
  Messages messages;
  posting::PostingSettings settings = posting::test::Settings(portal);
  exchange::PortalExchange portal_exchange{step_files, messages.Route(), exchange::ClientKind::Submission};
  posting::Postman postman{portal_exchange, messages.Route()};
  posting::AnswerContext answers{step_files,
                                 messages.Route(),
                                 [] { return kNow; },
                                 true,
                                 posting::PayrollFolders{dir.path() + "DZDPN25", dir.path() + "DZMH",
                                                         dir.path() + "RegZec"},
                                 nullptr,
                                 nullptr};
  posting::StepServices services{postman, answers};
  std::vector<SubmissionItem> rows{ReadyRow("7")};
  PostingStepPort step{rows, services};
  std::string message;

  void SetUp() override {
    postman.SetSettingsSource([this] { return settings; });
    services.has_items = [this] { return !rows.empty(); };
    services.portal_address = [this] { return portal.SubmissionAddress(); };
    services.show_transfer_window = [] { return false; };
    services.now_text = [] { return std::string("29.12.2026 10:00:00"); };
    files.SaveBytes(exchange::test::Envelope(), dir.path() + "Data/Out/O7.Xml");
  }
};

TEST_F(KovraJoinStep, ARowIsSentPolledAcceptedAndDeletedThroughThePorts) {
  ASSERT_TRUE(step.CommunicateItem(0, message)) << message;
  EXPECT_EQ(rows[0].state, kStateWaiting);
  EXPECT_EQ(rows[0].correlation_id.value_or("").size(), 32u);
  EXPECT_EQ(rows[0].server, portal.PollAddress());
  EXPECT_TRUE(std::filesystem::exists(dir.path() + "Data/Rep/C7.Rep"));

  ASSERT_TRUE(step.CommunicateItem(0, message)) << message;  // acknowledged again
  EXPECT_EQ(rows[0].state, kStateWaiting);
  portal.AdvanceClock(std::chrono::seconds(120));
  ASSERT_TRUE(step.CommunicateItem(0, message)) << message;
  EXPECT_EQ(rows[0].state, kStateAccepted);
  EXPECT_EQ(rows[0].state_text, "Úspěšně odeslaná");

  rows[0].note = "Podáno";
  ASSERT_TRUE(step.CommunicateItem(0, message)) << message;
  EXPECT_NE(portal.Exchanges().back().request.find("<Function>delete</Function>"), std::string::npos);
  EXPECT_EQ(rows[0].note, "Podáno *");
  EXPECT_EQ(rows[0].server, "-1");
  EXPECT_EQ(portal.KeptMessages(), 0u);
  EXPECT_EQ(rows.size(), 1u);
  EXPECT_EQ(answers.items, nullptr);  // the views lived only for the steps
}

TEST_F(KovraJoinStep, AListRequestAddsTheRowsThePortalHoldsAndTheListLacks) {
  services.organisation_login = [] { return posting::PvsLogin{"1234567890", "pvs-Heslo-9"}; };
  rows[0].correlation_id = "C0FFEE01";  // known already
  portal.AddListRecord("C0FFEE01", "SUBMISSION_RESPONSE");
  portal.AddListRecord("C0FFEE02", "SUBMISSION_RESPONSE");
  ASSERT_TRUE(step.CommunicateList(4, message)) << message;
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[1].correlation_id, "C0FFEE02");
  EXPECT_EQ(rows[0], [] {
    SubmissionItem r = ReadyRow("7");
    r.correlation_id = "C0FFEE01";
    return r;
  }());
  EXPECT_EQ(answers.items, nullptr);
}

}  // namespace
}  // namespace pel::clients::kovralink::joins::test
