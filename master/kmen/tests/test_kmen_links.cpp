// The employee object's links to the other files of the period: the
// record's positions and their guarded accessors.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/text/S_NUM.h"
#include "master/kmen/KmenRecord.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "testsupport/fixtures/recording_dialog_host.h"

namespace pel::master {
namespace {

// Each month is seeded with a value that names its array and month, 101 to 112 for one and 201 to
// 212 for the other, so a read from the wrong array or a neighbouring month shows in the number.
struct KmenLinks : ::testing::Test {
  void SetUp() override {
    auto h = std::make_unique<platform::RecordingDialogHost>();
    // The raw pointer is taken before the move hands ownership on; it stays usable only while
    // `dialogs` lives.
    host = h.get();
    dialogs = std::make_unique<platform::ScopedDialogHost>(std::move(h));
    for (int month = 1; month <= 12; ++month) {
      k.m().set_i32(kmen::MZLPOSNENUL_A, 100 + month, month);
      k.m().set_i32(kmen::MZLPOSMINROK_A, 200 + month, month);
    }
  }
  Type_Kmen_obj k;
  platform::RecordingDialogHost* host = nullptr;
  std::unique_ptr<platform::ScopedDialogHost> dialogs;
};

TEST_F(KmenLinks, WageListPositionsOfMonthsOneToTwelveOnly) {
  EXPECT_EQ(k.VratMzlPosMes(1), 101);
  EXPECT_EQ(k.VratMzlPosMes(12), 112);
  EXPECT_EQ(k.VratMzlPosMesMinRok(12), 212);
  EXPECT_TRUE(host->entries().empty());

  struct Case {
    int month;
    std::string message;
  };
  const std::vector<Case> cases = {
      {0, "Pozice MZL za měsíc: 0\r\"VratMzlPosMes\"\rKontaktujte prosím co nejdříve naši firmu"},
      {13, "Pozice MZL za měsíc: 13\r\"VratMzlPosMes\"\rKontaktujte prosím co nejdříve naši firmu"},
  };
  for (const Case& c : cases) {
    // Emptied for each case, so the count of one below belongs to this call alone.
    host->clear();
    EXPECT_EQ(k.VratMzlPosMes(c.month), -1);
    ASSERT_EQ(host->entries().size(), 1u);
    EXPECT_EQ(host->entries()[0].message.caption, "Interní chyba");
    EXPECT_EQ(host->entries()[0].message.text, c.message);
  }
  host->clear();
  EXPECT_EQ(k.VratMzlPosMesMinRok(13), -1);
  EXPECT_TRUE(host->saw("Pozice MZLMinRok za měsíc: 13\r\"VratMzlPosMesMinRok\""));
}

TEST_F(KmenLinks, RecordPositionMustFitARecordNumber) {
  k.SetFPos(65535);
  EXPECT_EQ(k.FPos(), 65535);
  // 65536 is the first value past 16 bits. Cut to 16 bits, 70000 would become 4464, but -1 would
  // become 65535, the value already held, so for -1 only the throw proves the refusal.
  for (std::int32_t bad : {65536, 70000, -1}) {
    EXPECT_THROW(k.SetFPos(bad), core::RangeError) << bad;
    EXPECT_EQ(k.FPos(), 65535) << bad;
  }
}

TEST_F(KmenLinks, PreRegistrationGuidGoesToTheCompanionOnly) {
  const KmenImage before = k.Image();
  k.SetPreRegistrationGuid("abc");  // no companion: nothing changes
  EXPECT_TRUE(before.rec == k.Image().rec);
  EXPECT_EQ(k.Companion(), nullptr);

  auto with = Type_Kmen_obj::CreateFromRecord(k.Image());
  ASSERT_NE(with->Companion(), nullptr);
  // 45 characters go in and 42 stay: the forty a's and "bc". An overlong GUID is cut without an
  // error.
  with->SetPreRegistrationGuid(std::string(40, 'a') + "bcdef");
  EXPECT_EQ(with->Companion()->f().text(kmen2::GUIDPREDREGISTRACE), std::string(40, 'a') + "bc");
}

}  // namespace
}  // namespace pel::master
