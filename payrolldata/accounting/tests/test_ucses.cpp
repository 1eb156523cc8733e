// The posting files: both record formats, the double-entry outputs, where the
// unit text lands, the files of the four kinds and the recapitulation order.
#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <memory>
#include <fstream>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include "core/codepages/code_pages.h"
#include "core/text/S_NUM.h"
#include "payrolldata/accounting/posting_files.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "base/start/TParamSpust_obj.h"
#include "samples/CompanyFixture.h"
#include "platform/bytes/record.h"
#include "records/layouts/ucses.h"
#include "records/layouts/ucsesold.h"

using namespace pel;
using namespace pel::payrolldata;

namespace {

struct Posting {
  std::int32_t account = 0, kind = 0, output = 0, centre = 0, personal = 0, invoicing = 0;
  std::int32_t debit = 0, credit = 0;
  std::string unit{};
  std::int32_t master_centre = 0;
  std::string document{}, name{};
};

void put_text(std::vector<std::uint8_t>& r, std::size_t at, const std::string& utf8) {
  const std::string bytes = core::FromUtf8(2, utf8);  // Kamenický
  r[at] = static_cast<std::uint8_t>(bytes.size());
  std::copy(bytes.begin(), bytes.end(), r.begin() + static_cast<std::ptrdiff_t>(at + 1));
}

// The newer layout with `lead` in the first four bytes.
std::vector<std::uint8_t> newer_record(const Posting& p, std::int32_t lead = -1) {
  std::vector<std::uint8_t> r(kUcSesNewRecordLength, 0);
  const std::int32_t numbers[] = {lead, p.account, p.kind, p.output, p.centre, p.personal,
                                  p.invoicing, p.debit, p.credit};
  platform::ByteView rec(r);
  rec.set(ucses::FORMAT, numbers[0]);
  rec.set(ucses::UCET, numbers[1]);
  rec.set(ucses::DRUH, numbers[2]);
  rec.set(ucses::VYKON, numbers[3]);
  rec.set(ucses::NAKLS, numbers[4]);
  rec.set(ucses::OSUC, numbers[5]);
  rec.set(ucses::FAKTH, numbers[6]);
  rec.set(ucses::KCMD, numbers[7]);
  rec.set(ucses::KCD, numbers[8]);
  put_text(r, 36, p.unit);
  rec.set(ucses::KMENS, p.master_centre);
  put_text(r, 51, p.document);
  put_text(r, 64, p.name);
  return r;
}

std::vector<std::uint8_t> older_record(const Posting& p) {
  std::vector<std::uint8_t> r(kUcSesOldRecordLength, 0);
  const std::int32_t numbers[] = {p.account, p.kind, p.output, p.centre, p.personal,
                                  p.invoicing, p.debit, p.credit};
  platform::ByteView rec(r);
  rec.set(ucsesold::UCET, numbers[0]);
  rec.set(ucsesold::DRUH, numbers[1]);
  rec.set(ucsesold::VYKON, numbers[2]);
  rec.set(ucsesold::NAKLS, numbers[3]);
  rec.set(ucsesold::OSUC, numbers[4]);
  rec.set(ucsesold::FAKTH, numbers[5]);
  rec.set(ucsesold::KCMD, numbers[6]);
  rec.set(ucsesold::KCD, numbers[7]);
  put_text(r, 32, p.unit);
  rec.set(ucsesold::KMENS, p.master_centre);
  put_text(r, 47, p.document);
  put_text(r, 60, p.name);
  return r;
}

void write_file(const std::string& path, const std::vector<std::vector<std::uint8_t>>& records) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  for (const auto& r : records)
    out.write(reinterpret_cast<const char*>(r.data()), static_cast<std::streamsize>(r.size()));
}

// The ucsesItem as the record answers it (ItemText would trim "PKj").
std::string ucsesItem(Type_UcSes_obj& r, const char* key) {
  std::string text;
  double value = 0;
  EXPECT_TRUE(r.GetItemByKey(key, text, value));
  return text;
}

struct Postings : ::testing::Test {
  void SetUp() override {
    dialogs = std::make_unique<platform::ScopedDialogHost>(std::make_unique<platform::RecordingDialogHost>());
  }
  std::unique_ptr<platform::ScopedDialogHost> dialogs;
  samples::CompanyFixture company{{.company = 3, .month = 3}};
  std::string path(const char* name) const { return company.period_data_dir() + name; }
};

}  // namespace

TEST_F(Postings, SidesOfAPostingByAccountingOutputAndKind) {
  const Posting both{.account = 521, .kind = 7, .debit = 1000, .credit = 331, .unit = "KJ1"};
  const Posting credit_only{.account = 331, .credit = 250};
  struct Case {
    int output, kind;
    Posting posting;
    std::int32_t md, d, kc_md, kc_d;
  };
  const Case cases[] = {
      {40, 1, both, 521, 331, 1000, 1000},  // double entry: amount at 28, credit account at 32
      {25, 3, both, 521, 331, 1000, 1000},
      {255, 2, both, 521, 331, 1000, 1000},
      {51, 2, both, 521, 0, 1000, 0},       // kind 2 of output 51 is one-sided
      {40, 4, both, 521, 0, 1000, 0},       // kind 4 never double entry
      {5, 1, both, 521, 0, 1000, 0},        // both amounts: a debit
      {5, 1, credit_only, 0, 331, 0, 250},
      {41, 3, credit_only, 0, 331, 0, 250},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("P " + std::to_string(c.output) + " kind " + std::to_string(c.kind));
    for (bool newer : {true, false}) {
      write_file(path("MZ_UCETS.DTA"), {newer ? newer_record(c.posting) : older_record(c.posting)});
      // the kind of the file, not the stored one, decides
      TUcSesStream stream(path("MZ_UCETS.DTA"));
      EXPECT_EQ(stream.IsNewerFormat(), newer);
      stream.SetKind(c.kind);
      stream.SetAccountingOutput(c.output);
      TWVetaUcSes r;
      ASSERT_TRUE(stream.ReadPosting(r, 0));
      EXPECT_EQ(r.MDuc, c.md);
      EXPECT_EQ(r.Ducet, c.d);
      EXPECT_EQ(r.KcMD, c.kc_md);
      EXPECT_EQ(r.KcD, c.kc_d);

      // The list keeps the stored bytes and must answer as the stream reads.
      TExtObjectListUcSes list(c.kind);
      list.SetFileName(path("MZ_UCETS.DTA"));
      list.SetAccountingOutput(c.output);
      ASSERT_EQ(list.Load(nullptr), core::LoadResult::Loaded);
      ASSERT_EQ(list.Count(), 1);
      Type_UcSes_obj& kept = *list.RecordAt(0);
      EXPECT_EQ(kept.ItemInteger("MDuc"), c.md);
      EXPECT_EQ(kept.ItemInteger("Ducet"), c.d);
      EXPECT_EQ(kept.ItemInteger("KcMD"), c.kc_md);
      EXPECT_EQ(kept.ItemInteger("KcD"), c.kc_d);
      EXPECT_EQ(kept.ItemInteger("PUcet"), c.posting.account);
      EXPECT_EQ(kept.ItemInteger("PKcMd"), c.posting.debit);
      EXPECT_EQ(kept.ItemInteger("PKcD"), c.posting.credit);
      EXPECT_EQ(kept.ItemInteger("Druh"), c.posting.kind);
      EXPECT_EQ(kept.ItemInteger("ZucSk"), kept.ItemInteger("Druh"));
      const TWVetaUcSes same = kept.Record();
      EXPECT_EQ(std::tie(same.MDuc, same.Ducet, same.KcMD, same.KcD, same.PUcet, same.PKcMd, same.PKcD, same.Druh),
                std::tie(r.MDuc, r.Ducet, r.KcMD, r.KcD, r.PUcet, r.PKcMd, r.PKcD, r.Druh));
      const TUcSesSides sides = kept.Sides();
      EXPECT_EQ(sides.MDuc, c.md);
      EXPECT_EQ(sides.Ducet, c.d);
      EXPECT_EQ(sides.KcMD, c.kc_md);
      EXPECT_EQ(sides.KcD, c.kc_d);
    }
  }
}

TEST_F(Postings, BothFormatsGiveTheSameItemsAndTheUnitTextByOutput) {
  const Posting p{.account = 52110, .kind = 4, .output = 1234567, .centre = 12, .personal = 77,
                  .invoicing = 3, .debit = 15250, .credit = 0, .unit = " ÚDR ",
                  .master_centre = 300, .document = " D-0326 ",
                  .name = "Žluťoučký kůň, mzdy   "};
  struct Case {
    int output;
    const char* kj;
    const char* akce;
  };
  for (const Case c : {Case{96, "", "ÚDR"}, Case{16, "", "ÚDR"}, Case{5, "ÚDR", ""}}) {
    for (bool newer : {true, false}) {
      SCOPED_TRACE(std::to_string(c.output) + (newer ? " newer" : " older"));
      write_file(path("MZ_UCEMK.DTA"), {newer ? newer_record(p) : older_record(p)});
      TExtObjectListUcSes list(4);
      list.SetAccountingOutput(c.output);
      ASSERT_EQ(list.Load(nullptr), core::LoadResult::Loaded);
      ASSERT_EQ(list.Count(), 1);
      Type_UcSes_obj& r = *list.RecordAt(0);
      EXPECT_EQ(ucsesItem(r, "KJ"), c.kj);
      EXPECT_EQ(ucsesItem(r, "Akce"), c.akce);
      EXPECT_EQ(ucsesItem(r, "PKj"), "       ÚDR");
      EXPECT_EQ(ucsesItem(r, "Doklad"), "D-0326");
      EXPECT_EQ(ucsesItem(r, "Nazev"), "Žluťoučký kůň, mzdy");
      EXPECT_EQ(ucsesItem(r, "Vykon"), "1234567");
      EXPECT_EQ(ucsesItem(r, "NaklS"), "12");
      EXPECT_EQ(ucsesItem(r, "OsUc"), "77");
      EXPECT_EQ(ucsesItem(r, "FaktH"), "3");
      EXPECT_EQ(ucsesItem(r, "KmenS"), "300");
      EXPECT_EQ(ucsesItem(r, "MDuc"), "52110");
      EXPECT_EQ(ucsesItem(r, "Neznámý"), "");
    }
  }
}

// The older layout keeps 30 characters of a name, the newer 50: a length
// byte beyond 30 in an older file must not reach into the bytes after the
// name once the record is moved into the newer layout.
TEST_F(Postings, AnOlderNameReadsNoFurtherThanItsOwnThirtyCharacters) {
  std::vector<std::uint8_t> r = older_record({.account = 311, .debit = 5, .name = std::string(30, 'N')});
  r[60] = 200;
  write_file(path("MZ_UCETH.DTA"), {r});
  TExtObjectListUcSes list(1);
  list.SetAccountingOutput(5);
  ASSERT_EQ(list.Load(nullptr), core::LoadResult::Loaded);
  ASSERT_EQ(list.Count(), 1);
  EXPECT_EQ(ucsesItem(*list.RecordAt(0), "Nazev"), std::string(30, 'N'));
  EXPECT_EQ(list.RecordAt(0)->ItemInteger("MDuc"), 311);
}

TEST_F(Postings, FilesOfTheKindsTheirLengthsAndFilters) {
  // Kind 2's file, older records: a record cut off at the end is no posting.
  std::vector<std::vector<std::uint8_t>> records;
  for (int i = 1; i <= 5; ++i) records.push_back(older_record({.account = 500 + i, .debit = i}));
  records.push_back(std::vector<std::uint8_t>(40, 0));
  write_file(path("MZ_UCETM.DTA"), records);
  TExtObjectListUcSes list(2);
  ASSERT_EQ(list.Load([](core::TObject* o, int index) {
              return index != 1 && static_cast<Type_UcSes_obj*>(o)->Record().KcMD != 5;
            }),
            core::LoadResult::Loaded);
  ASSERT_EQ(list.Count(), 3);
  EXPECT_EQ(list.RecordAt(0)->Record().MDuc, 501);
  EXPECT_EQ(list.RecordAt(2)->Record().MDuc, 504);
  EXPECT_EQ(list.RecordAt(3), nullptr);

  // A first record whose first word is 0 keeps the older length.
  write_file(path("MZ_UCETH.DTA"), {newer_record({.account = 1}, 0)});
  TUcSesStream older(path("MZ_UCETH.DTA"));
  EXPECT_FALSE(older.IsNewerFormat());
  EXPECT_EQ(older.PostingCount(), 1);  // 137 bytes hold one 91-byte record

  write_file(path("MZ_UCETH.DTA"), {});
  TExtObjectListUcSes empty(1);
  ASSERT_EQ(empty.Load(nullptr), core::LoadResult::Loaded);
  EXPECT_EQ(empty.Count(), 0);

  // Any other kind reads MZ_UCETS.DTA; a missing file raises.
  std::filesystem::remove(path("MZ_UCETS.DTA"));
  TExtObjectListUcSes other(9);
  EXPECT_ANY_THROW((void)other.Load(nullptr));
  write_file(path("MZ_UCETS.DTA"), {newer_record({.account = 9, .debit = 1})});
  ASSERT_EQ(other.Load(nullptr), core::LoadResult::Loaded);
  EXPECT_EQ(other.Count(), 1);
}

TEST_F(Postings, ALongFileIsReadWholeAcrossItsReadBlocks) {
  // More postings than one read takes, both formats, the last record cut off.
  constexpr int kCount = 2500;
  for (bool newer : {true, false}) {
    SCOPED_TRACE(newer ? "newer" : "older");
    std::vector<std::vector<std::uint8_t>> records;
    for (int i = 0; i < kCount; ++i) {
      const Posting p{.account = 500 + i % 113, .centre = i, .debit = i % 3 == 0 ? 0 : i, .credit = i % 3 == 0 ? i : 0,
                      .unit = "U" + std::to_string(i % 5), .document = "D" + std::to_string(i),
                      .name = "Položka " + std::to_string(i)};
      records.push_back(newer ? newer_record(p) : older_record(p));
    }
    records.push_back(std::vector<std::uint8_t>(20, 0));
    write_file(path("MZ_UCETH.DTA"), records);
    TExtObjectListUcSes list(1);
    list.SetAccountingOutput(5);
    ASSERT_EQ(list.Load(nullptr), core::LoadResult::Loaded);
    ASSERT_EQ(list.Count(), kCount);
    for (int i = 0; i < kCount; ++i) {
      const TWVetaUcSes r = list.RecordAt(i)->Record();
      ASSERT_EQ(r.NaklS, i);
      ASSERT_EQ(r.Doklad, "D" + std::to_string(i));
      ASSERT_EQ(r.Nazev, "Položka " + std::to_string(i));
      ASSERT_EQ(r.KJ, "U" + std::to_string(i % 5));
    }
    // A copy of a kept posting answers as the posting does.
    const Type_UcSes_obj copy(*list.RecordAt(kCount - 1));
    EXPECT_EQ(copy.Record().Nazev, "Položka 2499");
    EXPECT_EQ(copy.Sides().MDuc, 0);  // 2499 is a credit: its debit side stays empty
    EXPECT_EQ(copy.Sides().Ducet, 500 + 2499 % 113);
    EXPECT_EQ(copy.Sides().KcD, 2499);

  }
}

TEST_F(Postings, LoadedPostingsLiveAsLongAsAnyoneHoldsThemWhateverTheListDoes) {
  // More postings than one block of storage holds, so that the list reads into
  // several blocks; each posting names itself by its cost centre.
  constexpr int kCount = 60000;
  std::vector<std::vector<std::uint8_t>> records;
  for (int i = 0; i < kCount; ++i)
    records.push_back(newer_record({.account = 500 + i % 7, .centre = i, .debit = i, .name = "P" + std::to_string(i)}));
  write_file(path("MZ_UCETH.DTA"), records);
  const auto centre = [](core::TObject* o) { return static_cast<Type_UcSes_obj*>(o)->Record().NaklS; };

  std::unique_ptr<core::TObject> extracted;
  {
    TExtObjectListUcSes list(1);
    list.SetAccountingOutput(5);
    // A filter that leaves out single postings and a long run across read
    // blocks: the kept ones close up in their block and keep the file order.
    const auto kept = [](int index) { return index % 7 != 3 && (index < 1000 || index >= 2600); };
    ASSERT_EQ(list.Load([&](core::TObject* o, int index) {
                EXPECT_EQ(centre(o), index);
                return kept(index);
              }),
              core::LoadResult::Loaded);
    std::vector<int> want;
    for (int i = 0; i < kCount; ++i)
      if (kept(i)) want.push_back(i);
    ASSERT_EQ(list.Count(), static_cast<int>(want.size()));
    for (int i = 0; i < list.Count(); ++i) ASSERT_EQ(centre(list.Items(i)), want[static_cast<std::size_t>(i)]);
    EXPECT_EQ(list.RecordAt(0)->Record().Nazev, "P0");

    // A reload reads the whole file afresh; a posting taken out of the list
    // before stays readable after the list and its other postings are gone.
    ASSERT_EQ(list.Load(nullptr), core::LoadResult::Loaded);
    ASSERT_EQ(list.Count(), kCount);
    extracted = list.Extract(kCount - 1);
    list.Delete(0);
    EXPECT_EQ(list.RemoveIf([&](core::TObject* o, int) { return centre(o) % 2 == 0; }), kCount / 2 - 1);
    // A copy made with new sits among the postings of the list's blocks.
    list.Add(std::make_unique<Type_UcSes_obj>(*static_cast<Type_UcSes_obj*>(extracted.get())));
    ASSERT_EQ(list.Count(), kCount / 2);
    EXPECT_EQ(centre(list.Items(0)), 1);
    EXPECT_EQ(centre(list.Items(list.Count() - 2)), kCount - 3);
    EXPECT_EQ(centre(list.Items(list.Count() - 1)), kCount - 1);
    list.SortByIndex(0, -1, false);  // by debit account
    for (int i = 1; i < list.Count(); ++i)
      ASSERT_LE(list.RecordAt(i - 1)->Record().MDuc, list.RecordAt(i)->Record().MDuc) << i;
  }
  ASSERT_NE(extracted, nullptr);
  EXPECT_EQ(centre(extracted.get()), kCount - 1);
  EXPECT_EQ(static_cast<Type_UcSes_obj*>(extracted.get())->Record().Nazev, "P" + std::to_string(kCount - 1));
  extracted.reset();

  // A filter that fails part-way ends the load with the postings kept so far.
  TExtObjectListUcSes list(1);
  EXPECT_THROW((void)list.Load([](core::TObject*, int index) {
                 if (index == 700) throw std::runtime_error("filter");
                 return index % 2 == 0;
               }),
               std::runtime_error);
  ASSERT_EQ(list.Count(), 350);
  EXPECT_EQ(centre(list.Items(349)), 698);
}

