// The numeric item codes by which the employee object's holiday, working-
// time account, average and classification operations are described, and
// the master fields those operations mean. The codes of definition file 1
// stay as they are; where a code reaches another field, the operations read
// the field they mean by name (KmenItems.h). The tests pin both: what each
// code reaches, and the named field (or its absence) for each code.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "master/kmen/KmenItems.h"
#include "master/kmen/KmenLayout.h"
#include "master/kmen/tests/master_test_support.h"
#include "records/dfd/DFDFiles.h"
#include "records/dfd/ItemCodeRedirects.h"

namespace pel::master {
namespace {

// The master field a code of definition file 1 reaches: its name, with the
// element for an array ("INVALIDITA[3]"); "companion" for the companion
// record, "none" for a code the file does not define.
std::string FieldOfCode(int code) {
  if (code > records::DfdFiles()->Count(1)) return "none";
  const records::DfdDefinition& d = *records::DfdFiles()->DefinitionAt(1, code);
  if (records::DefIsSecondary(d)) return "companion";
  const std::size_t at = records::DefPosition(d) - 1u;
  for (const Field& f : kmen::kFields) {
    if (f.type == FieldType::Label || at < f.offset || at >= f.offset + f.width) continue;
    if (!f.is_array() || f.type == FieldType::Record) return std::string(f.name);
    return std::string(f.name) + "[" + std::to_string(f.first + static_cast<int>((at - f.offset) / f.elem)) + "]";
  }
  return "none";
}

TEST(KmenItemCodes, CodesReachTheFieldsTheEmployeeOperationsMean) {
  testing::MasterEnv env;
  const struct {
    int code;
    const char* field;  // what the operation means, as a master field
    const char* meaning;
  } agreeing[] = {
      {5, "KATZPRAC", "category; 3, 4 and 9 cancel the holiday correction"},
      {17, "NASTUPD", "date of entry (the date starts at its day byte)"},
      {19, "PRACPOMER", "kind of employment relation"},
      {25, "KALENDAR", "schedule number"},
      {47, "PRACSTAV", "work status"},
      {107, "INVALIDITA[1]", "disability kind of January"},
      {118, "INVALIDITA[12]", "disability kind of December"},
      {187, "DENNIUVAZ", "daily working hours"},
      {404, "SLEVAMES[1]", "taxpayer declaration of January"},
      {415, "SLEVAMES[12]", "taxpayer declaration of December"},
      {469, "KONTOPD_OD", "start of the working-time account"},
      {470, "KONTOPD_DO", "end of the working-time account"},
      {636, "SKUTVYSTUP", "end of employment"},
      {1627, "DOVNAROKHOD", "holiday entitlement hours"},
      {1628, "DOVDODATKOVAHOD", "additional holiday hours"},
      {1629, "DOVCERPANIHOD", "holiday hours taken"},
      {1630, "DOVCERPANI2020", "holiday days taken"},
      {1632, "DOVPREVODHOD", "holiday hours carried over"},
      {1634, "DOVUPRAVAHOD", "holiday correction hours"},
      {1653, "KALPOS", "schedule position"},
      {1673, "DOVZUSTPREDCHROKYHOD", "hours of the second holiday part"},
      {1674, "DOVCERPANILONSKEHOD", "hours taken of the second part"},
  };
  for (const auto& c : agreeing) {
    SCOPED_TRACE(std::to_string(c.code) + " " + c.meaning);
    EXPECT_EQ(FieldOfCode(c.code), c.field);
  }
  // Codes whose field in definition file 1 is not the one the operations
  // mean (a placeholder over the companion record's reserve is no field of
  // theirs either). The file keeps them (stored files and other tables rely on the
  // codes); the operations read kmen_items by name instead.
  const struct {
    int code;
    const char* has;
    const char* meaning;
  } not_yet[] = {
      {28, "ZAKONUVAZEK", "actual weekly working hours, 5a (the file has the legal week, 5b)"},
      {29, "ZPS_HOD", "legal weekly working hours, 5b"},
      {46, "VYSTUPD", "date from which the average of code 398 holds (the file has the exit date)"},
      {90, "HODNSTRAVENKY", "taxpayer declaration of the current state (1 or 6)"},
      {92, "PREMMESOBD2", "disability kind of the current state"},
      {93, "PREMMESZAKLAD2", "count of further children"},
      {95, "HODCTVRTLETI", "character item of January (first of 95-106)"},
      {131, "HODPRESCROK", "hours worked in the averaging period (key 35a)"},
      {132, "KDNYNEMOC", "hours the bonus is spread over (key 35b)"},
      {135, "KATZUCT", "gross wage of the averaging period (key 38b)"},
      {136, "VYKONZUCT", "average hourly earnings now valid"},
      {137, "AKCE", "bonus for a longer period (key 39a)"},
      {176, "SLEVANADETI", "health limitation, 6o (the file has a child's first name)"},
      {257, "PP", "advance to an account, 60b (the file has the third supplement's kind)"},
      {274, "NEDANPRISPPDP", "character item of month 1 (274-285)"},
      {286, "SUMAVZNASP", "participation in social insurance, 65a"},
      {635, "SR", "sick days entitlement, 51p (the file has a deduction row)"},
      {1579, "companion", "supplement rows carried into the salary history"},
      {1858, "companion", "hours of agreements of farmers, 42d"},
      {398, "SLEVANADETI", "average hourly earnings valid from the date of code 46"},
      {468, "STALAMZDAMES", "working-time account counter reset to 0"},
      {1631, "companion", "hours adding up to the year's holiday entitlement"},
      {1675, "companion", "average hourly earnings of the quarter's end"},
      {1739, "companion", "character item of January (1739-1750)"},
      {1815, "companion", "weekly hours of the average of code 136"},
      {1816, "companion", "weekly hours of the average of code 398"},
      {1857, "companion", "weekly hours of the average of code 1675"},
  };
  for (const auto& c : not_yet) {
    SCOPED_TRACE(std::to_string(c.code) + " " + c.meaning);
    EXPECT_EQ(FieldOfCode(c.code), c.has) << "the code moved: check it against what it means and move the row";
  }
}

// The code of definition file 1 whose item starts at that byte of the
// master record, 0 when no item does.
int CodeAt(std::size_t offset) {
  for (int code = 1; code <= records::DfdFiles()->Count(1); ++code) {
    const records::DfdDefinition& d = *records::DfdFiles()->DefinitionAt(1, code);
    if (!records::DefIsSecondary(d) && records::DefPosition(d) - 1u == offset) return code;
  }
  return 0;
}

TEST(KmenItemCodes, EachCodeReadByNumberHasItsNamedFieldOrIsListedAsAbsent) {
  testing::MasterEnv env;
  const struct {
    int code;
    const char* field;
  } pinned[] = {
      {28, "SKUTUVAZEK"},         {29, "ZAKONUVAZEK"},
      {90, "UPLATNENISLEVY"},     {92, "SLEVAINVAL"},          {93, "SLEVAVICEDETI"},
      {95, "LONIROCNIUCASTDP"},   {131, "HODCTVRTLETI"},       {135, "HRUBAMZDACTVRTLETI"},
      {136, "PRUMZP"},            {154, "PRODLRO_M"},          {155, "PRODLRO_R"},
      {176, "TYPZDRAVOTNIHOOMEZENI"}, {257, "ZALOHANAUCET"},
      {274, "ROCNIUCASTDP"},      {286, "SRAZITPOJISTNESOC"},  {390, "VZSOCPOJ"},
      {467, "PRUMKONTOPD"},
      {468, "STALAMZDAMES"},      {469, "KONTOPD_OD"},         {470, "KONTOPD_DO"},
      {491, "NEDANPRISPPDP"},     {635, "SICKDAYSNAROK"},      {896, "FREEDAYSROCNAR"},
      {897, "FREEDAYSNAROK"},     {898, "FREEDAYSCERP"},       {1579, "PPBITDOMZVH"},
      {1621, "BENEFITYZDRAV"},
      {1627, "DOVNAROKHOD"},      {1628, "DOVDODATKOVAHOD"},   {1629, "DOVCERPANIHOD"},
      {1631, "DOVUPRAVAHOD"},     {1632, "DOVPREVODHOD"},      {1634, "DOVKRACABSENCEHOD"},
      {1650, "SICKDAYSNAROKHOD"}, {1651, "NEDANPRISPZIVPOJMES"},
      {1675, "PRUMZPNASLQ"},      {1739, "PREDLONIROCNIUCASTDP"},
      {1810, "NEDANPRISPPDPMES"}, {1811, "NEDANPRISPPPRIPMES"}, {1812, "NEDANPRISPDPSPORMES"},
      {1813, "NEDANPRISPDIPMES"}, {1814, "NEDANPRISPPPOJMES"}, {1858, "DOHODYODPRHODZEM"},
  };
  ASSERT_EQ(std::size(pinned), std::size(master::kmen_items::kNamedItems));
  for (std::size_t i = 0; i < std::size(pinned); ++i) {
    const auto& n = master::kmen_items::kNamedItems[i];
    SCOPED_TRACE(std::to_string(n.code) + " " + std::string(n.meaning));
    EXPECT_EQ(n.code, pinned[i].code);
    EXPECT_EQ(n.field->name, pinned[i].field);
    // The definition sources hold the field (each month's element for a
    // run of months) as an item of its own, so screens and reports reach it.
    ASSERT_EQ(n.months == 12, n.field->count == 12);
    for (int m = 0; m < n.months; ++m) {
      const int code = CodeAt(n.field->at(n.field->first + m));
      EXPECT_NE(code, 0) << n.field->name << " element " << n.field->first + m << " has no item";
      if (code == 0) continue;
      const std::string element = n.months == 1 ? std::string(n.field->name)
                                                : std::string(n.field->name) + "[" +
                                                      std::to_string(n.field->first + m) + "]";
      EXPECT_EQ(FieldOfCode(code), element);
    }
  }

  // Every code the operations read by number that reaches another field is
  // either named or absent, once.
  std::multiset<int> covered;
  for (const auto& n : master::kmen_items::kNamedItems)
    for (int m = 0; m < n.months; ++m) covered.insert(n.code + m);
  for (const auto& a : master::kmen_items::kAbsentItems) covered.insert(a.code);
  std::set<int> wanted = {28, 29, 46, 90, 92, 93, 131, 132, 135, 136, 137, 154, 155, 398, 467, 468, 1631, 1634, 1675, 1815, 1816, 1857};
  // The concurrent-employment take-over and the register's defaults.
  wanted.insert({176, 257, 286, 390, 491, 635, 896, 897, 898, 1579, 1621, 1650, 1651, 1810, 1811, 1812, 1813, 1814, 1858});
  for (int m = 0; m < 12; ++m) wanted.insert({95 + m, 274 + m, 1739 + m});
  for (const int code : wanted) EXPECT_EQ(covered.count(code), 1u) << code;

  // The absent ones: the master record has no field of that meaning, so
  // nothing reads them until one is added to the record.
  const int absent[] = {46, 132, 137, 398, 1815, 1816, 1857};
  ASSERT_EQ(std::size(absent), std::size(master::kmen_items::kAbsentItems));
  for (std::size_t i = 0; i < std::size(absent); ++i) EXPECT_EQ(master::kmen_items::kAbsentItems[i].code, absent[i]);
}

// The field the code reaches through the file's lookup by code (which
// follows the redirected codes), as FieldOfCode names it.
std::string FieldReachedByCode(int code) {
  const records::DfdDefinition* d = records::DfdFiles()->FindByCode(1, code);
  return d == nullptr ? "none" : FieldOfCode(records::DefOrdinal(*d));
}

TEST(KmenItemCodes, RedirectedCodesReachTheirFieldAndEveryOtherLineKeepsTheCodeThatReachesIt) {
  testing::MasterEnv env;
  EXPECT_EQ(FieldReachedByCode(28), "SKUTUVAZEK");
  EXPECT_EQ(FieldReachedByCode(29), "ZAKONUVAZEK");
  for (const auto& r : records::kRedirectedItemCodes) {
    if (r.file == 1) {
      EXPECT_EQ(FieldReachedByCode(r.code), r.field) << r.code;
    }
  }
  // Every line answers a code that reaches it again, except the one whose
  // code was sent elsewhere and that no redirected code reaches (code 29's
  // own line, which stays reachable by its key).
  std::vector<std::string> unreached;
  auto* files = records::DfdFiles();
  for (int p = 1; p <= files->Count(1); ++p) {
    const records::DfdDefinition& d = *files->DefinitionAt(1, p);
    const int code = files->CodeOf(1, d);
    if (code == 0) {
      unreached.push_back(FieldOfCode(p));
      continue;
    }
    EXPECT_EQ(files->FindByCode(1, code), &d) << p;
  }
  EXPECT_EQ(unreached, std::vector<std::string>{"ZPS_HOD"});
  EXPECT_EQ(files->CodeOf(1, *files->FindByKey(1, "5b")), 29);
  EXPECT_EQ(files->CodeOf(1, *files->FindByKey(1, "5a")), CodeAt(kmen::SKUTUVAZEK.offset));
}

// An employee whose actual and legal weeks differ, read and written by code
// as a report or a bulk change does: each code reaches its own field and a
// write by code changes its field's bytes and no other.
TEST(KmenItemCodes, ReadersAndWritersByCodeGetTheActualWeekFor28AndTheLegalFor29) {
  testing::MasterEnv env;
  KmenImage image = testing::MakeImage({.id = 7, .number = 70, .surname = "NOVÁK", .first_name = "JAN"});
  image.m().set_i16(kmen::SKUTUVAZEK, 3000);
  image.m().set_i16(kmen::ZAKONUVAZEK, 4000);
  image.m().set_i32(kmen::ZPS_HOD, 123456);
  auto k = Type_Kmen_obj::CreateFromRecord(image);
  EXPECT_EQ(k->ItemTextByCode(28, 0), k->ItemText("5a"));
  EXPECT_EQ(k->ItemTextByCode(29, 0), k->ItemText("5b"));
  EXPECT_EQ(k->ItemValueByCode(28, 0), k->ItemValue("5a"));
  EXPECT_NE(k->ItemValueByCode(28, 0), k->ItemValueByCode(29, 0));

  const struct {
    int code;
    const char* key;
    const FieldOf<FieldType::Int16>* field;
  } writes[] = {{28, "5a", &kmen::SKUTUVAZEK}, {29, "5b", &kmen::ZAKONUVAZEK}};
  for (const auto& w : writes) {
    SCOPED_TRACE(w.code);
    auto by_code = Type_Kmen_obj::CreateFromRecord(image);
    auto by_key = Type_Kmen_obj::CreateFromRecord(image);
    auto untouched = Type_Kmen_obj::CreateFromRecord(image);
    ASSERT_TRUE(by_code->SetItemByCode(w.code, 0, "37"));
    ASSERT_TRUE(by_key->SetItemByKey(w.key, "37"));
    const auto before = untouched->m().bytes();
    const auto after = by_code->m().bytes();
    EXPECT_TRUE(std::equal(after.begin(), after.end(), by_key->m().bytes().begin()));
    for (std::size_t i = 0; i < after.size(); ++i) {
      const bool in_field = i >= w.field->offset && i < w.field->offset + w.field->width;
      if (!in_field) {
        EXPECT_EQ(after[i], before[i]) << "byte " << i;
      }
    }
    EXPECT_NE(by_code->m().i16(*w.field), image.m().i16(*w.field));
    EXPECT_EQ(by_code->m().i32(kmen::ZPS_HOD), 123456);
  }
}

}  // namespace
}  // namespace pel::master
