// The import's seams over the client's list, store and signing worker.
#include <gtest/gtest.h>

#include <filesystem>
#include <thread>

#include "clients/answers/AnswerDecoder.h"
#include "clients/sync/ImportJoin.h"
#include "samples/TempDir.h"

namespace pel::clients::sync {
namespace {

// Builds an item created at 29.12.2026 09:05:07 local time and due at that same moment. The digest
// is the one value the tests vary.
submission::TNewQueryItem NewItem(const std::string& digest) {
  submission::TNewQueryItem n;
  n.name = "2026-11-28_2026-12-29_A";
  std::tm tm{};
  tm.tm_year = 2026 - 1900;
  // Months count from zero in std::tm, so 11 is December, just as the year counts from 1900.
  tm.tm_mon = 11;
  tm.tm_mday = 29;
  tm.tm_hour = 9;
  tm.tm_min = 5;
  tm.tm_sec = 7;
  // A negative value lets mktime work out whether daylight saving applies, so the local hour stays
  // 9 in any time zone.
  tm.tm_isdst = -1;
  n.created = std::chrono::system_clock::from_time_t(std::mktime(&tm));
  n.next_time = n.created;
  n.state_text = "Připravena k odeslání";
  n.file_ident = "0A01";
  n.digest = digest;
  n.type_number = 17;
  n.type_text = "Dotaz na e-neschopenky";
  n.file_size = "100";
  n.error_number = "0";
  return n;
}

TEST(SickLeaveImportJoin, NewItemsEnterTheListAsTheCycleAndTheFileReadThem) {
  std::vector<store::QueryItem> items;
  bool save_ok = true;
  int saves = 0;
  // The save callback decides whether an addition stands. It reads save_ok at each call, so the
  // test can make a later save fail without building the function again.
  const auto add = AddToList(items, [&] {
    ++saves;
    return save_ok;
  });
  // The lookup is made while the list is still empty and must still find "ABC" later, so it has to
  // read the live list and not a snapshot.
  const auto known = DigestInList(items);
  ASSERT_TRUE(add(NewItem("ABC")));
  ASSERT_EQ(items.size(), 1u);
  const store::QueryItem& item = items[0];
  EXPECT_EQ(item.created, "29.12.2026 09:05:07");
  EXPECT_DOUBLE_EQ(item.next_time, answers::DayCount({2026, 12, 29, 9, 5, 7}));
  EXPECT_EQ(item.state, store::kStateReady);
  EXPECT_EQ(item.server, "1");
  EXPECT_EQ(item.time_difference, 180);
  EXPECT_EQ(item.kind, 17);
  EXPECT_EQ(item.hash, "ABC");
  EXPECT_EQ(item.correlation_id, "-");
  EXPECT_TRUE(known("ABC"));
  EXPECT_FALSE(known("abd"));
  // An empty digest is not reported as known, even when the list holds items.
  EXPECT_FALSE(known(""));
  // The list file keeps what the list holds.
  const auto back = store::ParseQueryList(store::SerializeQueryList(items));
  ASSERT_EQ(back.items.size(), 1u);
  // The whole item is compared, so a field that the list file dropped or changed would fail here.
  EXPECT_EQ(back.items[0], item);
  // A list that cannot be saved does not keep the item either.
  save_ok = false;
  // The save is tried and refused, which gives the second count in saves, and the list is back at
  // one item. List and file therefore stay in step after a failed save.
  EXPECT_FALSE(add(NewItem("DEF")));
  EXPECT_EQ(items.size(), 1u);
  EXPECT_EQ(saves, 2);
}

TEST(SickLeaveImportJoin, StoreFoldersAndTheSigningWorker) {
  samples::TempDir dir;
  const store::ClientFolders folders{dir.path() + "In/", dir.path() + "Out/", dir.path() + "Rep/", dir.path() + "Set/",
                                     dir.path() + "Exp/"};
  for (const auto& d : {folders.in, folders.out, folders.rep}) std::filesystem::create_directories(d);
  store::ClientStore client_store(dir.path(), "pw", false);
  SubmissionStoreOver over(client_store, folders);
  EXPECT_FALSE(over.FileExists(submission::TStoreFolder::Out, "O0A01.Xml"));
  ASSERT_TRUE(over.Save(submission::TStoreFolder::Out, "O0A01.Xml", "<envelope/>"));
  EXPECT_TRUE(over.FileExists(submission::TStoreFolder::Out, "O0A01.Xml"));
  // The same name is looked up in the other folder, which shows that In and Out lead to different
  // directories.
  EXPECT_FALSE(over.FileExists(submission::TStoreFolder::In, "O0A01.Xml"));
  // Reading through the client store by full path proves that the adapter wrote the file where the
  // rest of the client looks for it.
  EXPECT_EQ(client_store.LoadBytes(folders.out + "O0A01.Xml"), "<envelope/>");

  int pumps = 0;
  // The worker runs the signing on another thread and calls the pump while the caller waits. The
  // 30 ms sleep in the job leaves time for at least one pump. The job writes signer by reference,
  // which can be read afterwards because the call returns only once the job has its result.
  const auto worker = SigningOnWorker([&] { ++pumps; });
  const auto caller = std::this_thread::get_id();
  std::thread::id signer;
  const auto signature = worker([&]() -> std::optional<std::string> {
    signer = std::this_thread::get_id();
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    return "SIG";
  });
  EXPECT_EQ(signature, "SIG");
  EXPECT_NE(signer, caller);
  EXPECT_GT(pumps, 0);
  EXPECT_FALSE(worker([]() -> std::optional<std::string> { return std::nullopt; }).has_value());
  // An exception from the job ends as an empty result, like a signing that yields nothing. Left
  // uncaught on its own thread it would end the process through std::terminate.
  EXPECT_FALSE(worker([]() -> std::optional<std::string> { throw std::runtime_error("x"); }).has_value());
}

}  // namespace
}  // namespace pel::clients::sync
