// A report reads the same keys and codes of every employee: what a key or a
// code reaches is found once, and every later read, of this employee or the
// next, gives what the search through the definition file gives.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/text/S_NUM.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "master/kmen/tests/master_test_support.h"
#include "records/dfd/DFDFiles.h"

namespace pel::master {
namespace {

using testing::MasterEnv;

struct Read {
  bool ok = false;
  std::string text;
  double value = 0;
  bool throws = false;
  friend bool operator==(const Read&, const Read&) = default;
};

// One item asked by key (code 0) or by code and occurrence.
struct Ask {
  std::string key;
  int code = 0;
  int occurrence = 0;
  // The definition key the file's search takes for it (empty: none, a
  // computed item or an unknown key).
  std::string definition_key;
};

Read ReadThroughObject(Type_Kmen_obj& k, const Ask& a) {
  Read r;
  try {
    r.ok = a.code == 0 ? k.GetItemByKey(a.key, r.text, r.value) : k.GetItem({}, a.code, r.value, r.text, a.occurrence);
  } catch (const core::RangeError&) {
    r = Read{};
    r.throws = true;
  }
  return r;
}

// The same item by the definition file's own search, item by item.
Read ReadBySearch(Type_Kmen_obj& k, const Ask& a) {
  Read r;
  try {
    r.ok = a.code == 0 ? k.records::Type_Data_obj::GetItemByKey(a.definition_key, r.text, r.value)
                       : k.records::Type_Data_obj::GetItem({}, a.code, r.value, r.text, a.occurrence);
  } catch (const core::RangeError&) {
    r = Read{};
    r.throws = true;
  }
  return r;
}

int CodeOfField(const Field& f) {
  for (int c = 1; c <= records::DfdFiles()->Count(1); ++c) {
    if (records::DefPosition(*records::DfdFiles()->DefinitionAt(1, c)) == f.offset + 1) return c;
  }
  return 0;
}

KmenImage Record(std::int32_t department_of_december, std::string_view actual_week, std::string_view legal_week) {
  Type_Kmen_obj k;
  k.SetRecord(KmenImage{}, true);
  k.m().set_i32(kmen::UTVARMES, department_of_december, 12);
  EXPECT_TRUE(k.SetItemByKey("Y5a", actual_week));
  EXPECT_TRUE(k.SetItemByKey("Y5b", legal_week));
  k.m().set_u16(kmen::FPOS, static_cast<std::uint16_t>(department_of_december + 1));
  return k.Image();
}

TEST(KmenResolvedItems, KeysAndCodesReadTheSameForEveryEmployeeAsTheSearch) {
  MasterEnv env;
  const int december_code = CodeOfField(kmen::UTVARMES);
  ASSERT_NE(december_code, 0);
  const std::vector<Ask> asks = {
      {"5a", 0, 0, "5a"},
      {"Y5a", 0, 0, "5a"},  // the alias of the same definition
      {"Y5b", 0, 0, "5b"},
      {"Y1a@###", 0, 0, "1a@###"},  // a format after the key
      {"9zzzz", 0, 0, "9zzzz"},     // no line has it
      {"FPos", 0, 0, ""},           // computed from the record
      {"", 28, 0, ""},              // the file's code 28 lies over another field
      {"", 29, 0, ""},
      {"", december_code, 12, ""},
      {"", december_code, 1, ""},
      {"", december_code, 13, ""},  // past the end of the array
      {"", 3998, 0, ""},            // no line has it
  };
  const KmenImage first = Record(77, "40", "37.5");
  const KmenImage second = Record(12, "20", "40");
  std::vector<std::vector<Read>> seen;
  for (const KmenImage* image : {&first, &second, &first}) {
    auto k = Type_Kmen_obj::CreateFromRecord(*image);
    std::vector<Read> reads;
    for (const Ask& a : asks) {
      SCOPED_TRACE(a.key + " " + std::to_string(a.code) + "/" + std::to_string(a.occurrence));
      const Read got = ReadThroughObject(*k, a);
      EXPECT_EQ(ReadThroughObject(*k, a), got) << "asked again";
      if (!a.definition_key.empty() || a.code != 0) {
        EXPECT_EQ(got, ReadBySearch(*k, a));
      }
      reads.push_back(got);
    }
    seen.push_back(reads);
  }
  // The records' own values came through, not the first employee's.
  EXPECT_EQ(seen[0], seen[2]);
  EXPECT_EQ(seen[0][8].value, 77);
  EXPECT_EQ(seen[1][8].value, 12);
  EXPECT_NE(seen[0][0], seen[1][0]);
  EXPECT_EQ(seen[0][0], seen[0][1]);
  EXPECT_EQ(seen[0][6], seen[0][0]);  // code 28: the actual week, as "5a"
  EXPECT_EQ(seen[0][7], seen[0][2]);  // code 29: the legal week, as "Y5b"
  EXPECT_EQ(seen[0][5].value, 78);
  EXPECT_EQ(seen[1][5].value, 13);
  EXPECT_TRUE(seen[0][10].throws);
  EXPECT_EQ(seen[0][4], Read{});
  EXPECT_EQ(seen[0][11], Read{});
}

TEST(KmenResolvedItems, AnotherDefinitionSetIsSearchedAgain) {
  MasterEnv env;
  auto k = Type_Kmen_obj::CreateFromRecord(Record(77, "40", "37.5"));
  std::string text;
  double value = 0;
  ASSERT_TRUE(k->GetItemByKey("Y5a", text, value));
  const std::string before = text;
  ASSERT_TRUE(k->GetItem({}, 28, value, text, 0));
  const std::filesystem::path folder = records::DfdFiles()->PathOf(1).parent_path();
  // Without definitions no item is found, whatever was found before.
  records::FreeDfdFiles();
  EXPECT_FALSE(k->GetItemByKey("Y5a", text, value));
  EXPECT_EQ(text, "");
  EXPECT_FALSE(k->GetItem({}, 28, value, text, 0));
  records::InitDfdFiles(folder, folder);
  EXPECT_TRUE(k->GetItemByKey("Y5a", text, value));
  EXPECT_EQ(text, before);
  EXPECT_EQ(value, 40);
}

}  // namespace
}  // namespace pel::master
