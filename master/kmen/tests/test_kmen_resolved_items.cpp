// A report reads the same keys and codes of every employee: what a key or a
// code reaches is found once, and every later read, of this employee or the
// next, gives what the search through the definition file gives.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "core/text/S_NUM.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "master/kmen/tests/master_test_support.h"
#include "params/company/ParamLayout.h"
#include "params/company/TParam.h"
#include "records/dfd/DFDFiles.h"
#include "records/dfd/Udaj_spec.h"
#include "testsupport/fixtures/period_files_fixture.h"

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

KmenImage KmenResolvedItemsRecord(std::int32_t department_of_december, std::string_view actual_week, std::string_view legal_week) {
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
  const KmenImage first = KmenResolvedItemsRecord(77, "40", "37.5");
  const KmenImage second = KmenResolvedItemsRecord(12, "20", "40");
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
  auto k = Type_Kmen_obj::CreateFromRecord(KmenResolvedItemsRecord(77, "40", "37.5"));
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


// A key resolved once for a run and read from one employee after another
// gives each time what the key gives through the record's own search: the
// read, the value and the trimmed text alike.
TEST(KmenResolvedItems, KeyedItemsReadWhatTheirKeysReadForEveryEmployee) {
  MasterEnv env;
  using Items = std::map<std::string, std::string>;
  const Items people[] = {
      // titles before and after the name, Czech letters, a flagged employee
      {{"Y1a", "123"}, {"Y1b", "77"}, {"Y3j", "1"}, {"Y4c", "1"}, {"Y12a", "152"}, {"Y38c", "245.67"},
       {"Y51w", "12"}, {"Y51v", "3"}, {"Y65c", "111"}, {"Y104a", "Čermáková"}, {"Y104b", "Šárka"},
       {"Y104c", "Ing."}, {"Y104d", "Ph.D."}},
      // a title after the name only
      {{"Y1a", "4"}, {"Y1b", "3"}, {"Y4c", "0"}, {"Y12a", "25000"}, {"Y51w", "2"}, {"Y51v", "5"},
       {"Y65c", "207"}, {"Y104a", "Dvořák"}, {"Y104b", "Jiří"}, {"Y104d", "CSc."}},
      // every field empty
      {},
  };
  std::vector<std::unique_ptr<Type_Kmen_obj>> employees;
  for (const Items& items : people) {
    auto k = std::make_unique<Type_Kmen_obj>();
    for (const auto& [key, text] : items) ASSERT_TRUE(k->SetItemByKey(key, text)) << key;
    employees.push_back(std::move(k));
  }
  // The first employee again after the others: nothing of another one stays.
  const std::vector<Type_Kmen_obj*> order = {employees[0].get(), employees[1].get(), employees[2].get(),
                                             employees[0].get()};
  std::vector<Type_Kmen_obj::KeyedItem> keyed;
  for (const char* key : {"Y1a", "Y1b", "Y3j", "Y4c", "Y12a", "Y38c", "Y51w", "Y51v", "Y65c", "Y104a", "Y104d",
                          "JmenoTituly", "Jmeno", "Y1a@###", "FPos", "9zzzz", "PEJmeno"})
    keyed.emplace_back(key);
  const auto read_all = [&](const std::string& when) {
    for (Type_Kmen_obj* k : order) {
      for (Type_Kmen_obj::KeyedItem& item : keyed) {
        SCOPED_TRACE(when + " " + item.Key());
        Read by_key, resolved;
        by_key.ok = k->GetItemByKey(item.Key(), by_key.text, by_key.value);
        resolved.ok = item.Read(*k, resolved.text, resolved.value);
        EXPECT_EQ(resolved, by_key);
        EXPECT_EQ(item.Value(*k), k->ItemValue(item.Key()));
        EXPECT_EQ(item.Text(*k), k->ItemText(item.Key()));
      }
    }
  };
  read_all("without parameters");
  testsupport::PeriodFilesFixture period({.month = 5});
  period.WriteParam();
  for (const char* p324 : {"1", "0"}) {
    auto params = params::TParam::Create(period.path("MZ_PARAM.DTA"));
    ASSERT_TRUE(params->SetItemByKey("P324", p324));
    (void)params::SetCompanyParams(std::move(params));
    read_all(std::string("P324 ") + p324);
  }
  // What the reads gave, not only that both gave the same.
  EXPECT_EQ(keyed[11].Text(*employees[0]), "Čermáková Šárka, Ing.");
  EXPECT_EQ(keyed[0].Text(*employees[0]), "123");
  EXPECT_EQ(keyed[6].Value(*employees[1]), 2);
  EXPECT_EQ(keyed[9].Text(*employees[2]), "");
  std::string text = "left";
  double value = 1;
  EXPECT_FALSE(keyed[15].Read(*employees[0], text, value));
  EXPECT_EQ(text, "");
  EXPECT_EQ(value, 0);
  auto params = params::TParam::Create(period.path("MZ_PARAM.DTA"));
  ASSERT_TRUE(params->SetItemByKey("P324", "1"));
  (void)params::SetCompanyParams(std::move(params));
  EXPECT_EQ(keyed[11].Text(*employees[0]), "Ing. Čermáková Šárka, Ph.D.");
  EXPECT_EQ(keyed[11].Text(*employees[1]), "Dvořák Jiří, CSc.");

  // Other definitions: the keys are looked for again, not read where the
  // former ones put them.
  const std::filesystem::path folder = records::DfdFiles()->PathOf(1).parent_path();
  records::FreeDfdFiles();
  EXPECT_FALSE(keyed[0].Read(*employees[0], text, value));
  EXPECT_EQ(text, "");
  records::InitDfdFiles(folder, folder);
  read_all("definitions loaded again");
  params::ResetCompanyParams();
}

// Where an item lies in the employee's records: every line of the
// definitions, in a record with a companion and in one without, and lines
// made to lie at the edges of the records or outside them, are found where
// the general search of the record class finds them (or raise as it does).
TEST(KmenResolvedItems, ItemsLieWhereTheRecordsSearchFindsThem) {
  MasterEnv env;
  KmenImage with_companion;
  with_companion.companion = std::make_unique<Kmen2Record>();
  Type_Kmen_obj alone, paired;
  alone.SetRecord(KmenImage{}, false);
  paired.SetRecord(std::move(with_companion), false);
  ASSERT_TRUE(paired.Image().companion);
  ASSERT_FALSE(alone.Image().companion);

  struct Place {
    const std::uint8_t* at = nullptr;
    bool raised = false;
    bool operator==(const Place&) const = default;
  };
  const auto where = [](Type_Kmen_obj& k, const records::Type_Udaj_spec_obj& spec, bool general) {
    try {
      return Place{general ? k.records::Type_DataStdRec_obj::ItemAddress(spec) : k.ItemAddress(spec), false};
    } catch (const core::RangeError&) {
      return Place{nullptr, true};
    }
  };
  std::vector<records::Type_Udaj_spec_obj> specs;
  for (int c = 1; c <= records::DfdFiles()->Count(1); ++c) {
    records::Type_Udaj_spec_obj spec;
    spec.SetDefinition(*records::DfdFiles()->DefinitionAt(1, c), 1);
    specs.push_back(spec);
  }
  const struct {
    int position, size;
    bool secondary;
  } edges[] = {{1, 1, false},      {1, 4, true},      {16381, 1, false}, {16380, 2, false}, {16381, 2, false},
               {16013, 1, true},   {16013, 2, true},  {16014, 1, true},  {0, 1, false},     {16382, 1, false},
               {0, 1, true},       {16382, 1, true}};
  for (const auto& e : edges) {
    records::DfdDefinition d{};
    records::SetDefKey(d, "ZZ");
    records::SetDefByte(d, records::dfd_offset::kType, 0);
    records::SetDefByte(d, records::dfd_offset::kSize, static_cast<std::uint8_t>(e.size));
    records::SetDefU16(d, records::dfd_offset::kPosition, static_cast<std::uint16_t>(e.position));
    records::SetDefByte(d, records::dfd_offset::kSecondary, e.secondary ? 1 : 0);
    records::Type_Udaj_spec_obj spec;
    spec.SetDefinition(d, 1);
    specs.push_back(spec);
  }
  // Each item's value as the record reads it and as every record does
  // (through the record's lookups): the same, or both raise.
  struct Value {
    bool ok = false;
    double value = 0;
    bool raised = false;
    bool operator==(const Value&) const = default;
  };
  const auto value_of = [](Type_Kmen_obj& k, const records::Type_Udaj_spec_obj& spec, bool general) {
    Value v;
    try {
      v.ok = general ? k.records::Type_Data_obj::ReadItemValue(spec, v.value) : k.ReadItemValue(spec, v.value);
    } catch (const core::RangeError&) {
      v = Value{false, 0, true};
    }
    return v;
  };
  // Bytes that differ from place to place, so that each item reads its own.
  for (Type_Kmen_obj* k : {&alone, &paired}) {
    const auto fill = [](std::span<std::uint8_t> bytes, unsigned seed) {
      for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<std::uint8_t>((i * 37 + seed) % 251);
    };
    fill(k->RecordBuffer(), 1);
    if (k == &paired) fill(k->SecondaryBuffer(specs.front()), 7);
  }
  int secondary_found = 0, raised = 0, read = 0;
  for (Type_Kmen_obj* k : {&alone, &paired}) {
    for (const records::Type_Udaj_spec_obj& spec : specs) {
      SCOPED_TRACE(records::DefKey(spec.Definition()) + " at " +
                   std::to_string(records::DefPosition(spec.Definition())));
      const Place general = where(*k, spec, true);
      EXPECT_TRUE(where(*k, spec, false) == general);
      const Value value = value_of(*k, spec, true);
      EXPECT_TRUE(value_of(*k, spec, false) == value) << value.value;
      read += value.ok && value.value != 0 ? 1 : 0;
      // The companion's items lie in the companion where there is one.
      if (k == &paired && records::DefIsSecondary(spec.Definition()) && general.at != nullptr) {
        const auto companion = k->SecondaryBuffer(spec);
        EXPECT_TRUE(general.at >= companion.data() && general.at < companion.data() + companion.size());
        ++secondary_found;
      }
      raised += general.raised ? 1 : 0;
    }
  }
  EXPECT_GT(secondary_found, 0);
  EXPECT_GT(raised, 0);
  EXPECT_GT(read, 100);

  // Each line's text and value by its code as the record reads it and as
  // the search of every record does, over bytes that make every kind of
  // figure (negative ones and ones too wide for their places among them);
  // the codes the record answers itself and the lines whose display depends
  // on the record are left to their own tests.
  const auto own_code = [](int c) { return c == 402 || (c >= 2973 && c <= 2999) || (c >= 3001 && c <= 3021); };
  int whole_numbers = 0, starred = 0;
  for (Type_Kmen_obj* k : {&alone, &paired}) {
    for (int c = 1; c <= records::DfdFiles()->Count(1); ++c) {
      const records::DfdDefinition& d = *records::DfdFiles()->DefinitionAt(1, c);
      if (own_code(c) || d[records::dfd_offset::kCodeByte] == 8) continue;
      SCOPED_TRACE(c);
      Read got, searched;
      try {
        got.ok = k->GetItem({}, c, got.value, got.text, 0);
      } catch (const core::RangeError&) {
        got = Read{};
        got.throws = true;
      }
      try {
        searched.ok = k->records::Type_Data_obj::GetItem({}, c, searched.value, searched.text, 0);
      } catch (const core::RangeError&) {
        searched = Read{};
        searched.throws = true;
      }
      EXPECT_EQ(got, searched);
      // The value alone too: a number where it lies, any other value from
      // its text.
      const auto value_by_code = [&](bool general) {
        Value v;
        try {
          v.ok = general ? k->records::Type_Data_obj::GetItemValueByCode(c, 0, v.value)
                         : k->GetItemValueByCode(c, 0, v.value);
        } catch (const core::RangeError&) {
          v = Value{false, 0, true};
        }
        return v;
      };
      const Value value = value_by_code(false);
      EXPECT_TRUE(value == value_by_code(true)) << value.value;
      EXPECT_TRUE(value == value_by_code(false)) << "asked again";
      if (records::IsNumericTypeCode(records::DefTypeCode(d)) && records::TypeDecimals(records::DefTypeCode(d)) == 0) {
        ++whole_numbers;
        starred += got.text.find('*') != std::string::npos ? 1 : 0;
      }
    }
  }
  EXPECT_GT(whole_numbers, 100);
  EXPECT_GT(starred, 0);
}

}  // namespace
}  // namespace pel::master
