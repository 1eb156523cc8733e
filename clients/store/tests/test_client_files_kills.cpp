// The query list "main.dat" and the store "Febrix.dta" while a client
// writing them is killed at random moments, as when the machine goes down:
// afterwards each holds one whole list or store the client meant to write,
// never a torn one, and the next start reads it without a word of damage.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "clients/store/ClientStore.h"
#include "clients/store/QueryListFile.h"
#include "clients/store/StoreMode.h"
#include "clients/store/tests/store_test_support.h"
#include "samples/TempDir.h"
#include "testsupport/fixtures/killed_child.h"

namespace pel::clients::store {
namespace {

using testing::RecordingClient;
using testing::Slurp;

// A run writes versions 1 to 30 over version 0, and each of the 24 rounds gives one such run a
// random moment to be killed.
constexpr int kVersions = 30;
constexpr int kRounds = 24;

// The parent rebuilds from the number alone what the child wrote. Each version has its own length,
// 10 items for version 0 up to 250 for version 30, and its number in every name, so a cut or mixed
// file matches none of them.
std::vector<QueryItem> ListOf(int version) {
  std::vector<QueryItem> items;
  for (int i = 0; i < 10 + version * 8; ++i) {
    QueryItem item;
    item.name = "Dotaz " + std::to_string(version) + "/" + std::to_string(i);
    item.created = "5.3.2026 14:07:09";
    item.note = std::string(static_cast<std::size_t>(40 + i % 60), 'n');
    item.state = kStateReady;
    items.push_back(item);
  }
  return items;
}

// The letters repeat after 26 versions, the lengths do not: version 0 is 2000 times "a", version
// 26 is 27922 times "a".
std::string EntryOf(int version) { return std::string(static_cast<std::size_t>(2000 + version * 997), 'a' + version % 26); }

// Microseconds that the unkilled action takes, so that the kills fall all
// over its run whatever the machine's speed.
long Duration(const std::function<bool()>& action) {
  const auto t0 = std::chrono::steady_clock::now();
  // The action runs to its end in a child, as it does in the rounds, so starting the process is
  // part of the time measured.
  EXPECT_EQ(testsupport::RunInChild(action), 0);
  return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - t0).count();
}

TEST(ClientFilesKilled, TheQueryListIsAlwaysOneWholeListOfTheClient) {
  samples::TempDir dir;
  const std::string set = dir.path() + "Set/";
  std::set<std::string> whole;  // the bytes of every list a save may leave
  for (int v = 0; v <= kVersions; ++v) {
    const auto bytes = SerializeQueryList(ListOf(v));
    whole.insert(std::string(bytes.begin(), bytes.end()));
  }
  // Client and file are made inside the action, so they live in the child and die with it.
  const auto saves = [&set] {
    RecordingClient client{false};
    QueryListFile file(set, client.messages);
    for (int v = 1; v <= kVersions; ++v)
      if (!file.Save(ListOf(v), SaveKind::Automatic)) return false;
    return true;
  };
  const auto first = [&set] {
    RecordingClient client{false};
    return QueryListFile(set, client.messages).Save(ListOf(0), SaveKind::Automatic);
  };
  ASSERT_EQ(testsupport::RunInChild(first), 0);
  const long span = Duration(saves);
  std::mt19937 random(20261229);
  for (int round = 0; round < kRounds; ++round) {
    // Every round starts from version 0 again; otherwise a kill before the first save would leave
    // the file of the round before and say nothing about this one.
    ASSERT_EQ(testsupport::RunInChild(first), 0);
    const long after = std::uniform_int_distribution<long>(0, span)(random);
    const int status = testsupport::RunInChild(saves, after);
    // The delay may reach the whole measured span, so a child may finish first and give 0. A
    // negative status is the kill; a positive one is a child that failed by itself, which ends the
    // test.
    ASSERT_TRUE(status == 0 || status < 0) << "round " << round << ": " << status;
    const std::string left = Slurp(set + kQueryListFile);
    EXPECT_TRUE(whole.count(left)) << "round " << round << " killed after " << after << " us: " << left.size()
                                   << " bytes that are no list the client wrote";
    // An interactive client, because a hidden one would show no box and a complaint about damage
    // would go unseen.
    RecordingClient next{true};
    QueryListFile file(set, next.messages);
    std::vector<QueryItem> items;
    EXPECT_TRUE(file.Load(items)) << "round " << round;
    EXPECT_FALSE(file.keeps_damaged_file()) << "round " << round;
    // front() is not reached on an empty list: the message is put together only when the
    // expectation fails.
    EXPECT_TRUE(next.boxes.empty()) << "round " << round << ": " << next.boxes.front().text;
  }
}

TEST(ClientFilesKilled, TheStoreAlwaysOpensWithOneWholeVersionOfEachEntry) {
  samples::TempDir dir;
  const std::string client = dir.path();
  const std::string entry = client + "Data/Set/main.dat";
  // This entry is packed once and not written again; it shows whether rewriting the store for the
  // other entry loses its neighbour.
  const std::string other = client + "Data/Rep/V15.Rep";
  const auto first = [&] {
    // As the change to store mode makes it: the plain files packed.
    std::filesystem::remove_all(client + "Data");
    std::filesystem::remove(client + kStoreFile);
    std::filesystem::create_directories(client + "Data/Set");
    std::filesystem::create_directories(client + "Data/Rep");
    // The temporary streams close at the end of their statements, so the files are complete before
    // they are packed.
    std::ofstream(entry, std::ios::binary) << EntryOf(0);
    std::ofstream(other, std::ios::binary) << "kept";
    return PackFolderIntoStore(client + "Data/", client + kStoreFile, kDefaultStorePassword, nullptr);
  };
  const auto saves = [&] {
    ClientStore store(client, kDefaultStorePassword, true);
    if (!store.Open()) return false;
    for (int v = 1; v <= kVersions; ++v) store.SaveBytes(EntryOf(v), entry);
    return true;
  };
  std::set<std::string> versions;
  for (int v = 0; v <= kVersions; ++v) versions.insert(EntryOf(v));
  ASSERT_EQ(testsupport::RunInChild(first), 0);
  const long span = Duration(saves);
  std::mt19937 random(1229);
  for (int round = 0; round < kRounds; ++round) {
    ASSERT_EQ(testsupport::RunInChild(first), 0);
    const long after = std::uniform_int_distribution<long>(0, span)(random);
    const int status = testsupport::RunInChild(saves, after);
    ASSERT_TRUE(status == 0 || status < 0) << "round " << round << ": " << status;
    // Open and not OpenOrFallBack, so a good copy beside the store cannot stand in for a torn one.
    ClientStore store(client, kDefaultStorePassword, true);
    std::string error;
    ASSERT_TRUE(store.Open(&error)) << "round " << round << " killed after " << after << " us: " << error;
    EXPECT_TRUE(versions.count(store.LoadBytes(entry))) << "round " << round << " killed after " << after << " us";
    EXPECT_EQ(store.LoadBytes(other), "kept") << "round " << round;
  }
}

}  // namespace
}  // namespace pel::clients::store
