// The statement and the tax-bonus request generated from a company's
// period as the payroll leaves it on disk: the master file, the year's wage
// lists, MZ_DANFI.DAT, the places of work and the bank payers, written here
// byte for byte and read by the generators through the period's readers.
// Every figure is checked against the sums worked out by hand below.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "core/protocol/ExtInfotext.h"
#include "filings/tax/BonusRequest.h"
#include "filings/tax/TaxStatementReading.h"
#include "filings/tax/TaxStatementXml.h"
#include "master/kmen/KmenConvert.h"
#include "master/kmen/KmenLayout.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "master/pers/TPersStream.h"
#include "params/company/TParam.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "payrolldata/banks/PayeeTables.h"
#include "payrolldata/placesofwork/PlacesOfWork.h"
#include "records/layouts/mvpzuj.h"
#include "payrolldata/taxamounts/TaxAmounts.h"
#include "payrolldata/wagelist/WageListRecords.h"
#include "platform/bytes/record.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "records/dfd/DFDFiles.h"
#include "tableview/engine/U_WTIF.h"
#include "samples/TempDir.h"
#include "testsupport/fixtures/period_files_fixture.h"
#include "testsupport/main/test_dirs.h"
#include "xml/bindings/XmlSchemaCheck.h"
#include "testsupport/fixtures/recording_protocol_viewer.h"

namespace pel::filings::tax {
namespace {

namespace fs = std::filesystem;
using platform::Answer;
namespace km = master::kmen;

// A value of a month's wage list: slot 1 amounts (table 5008), 2
// deductions (5009), 3 days (5007).
struct Value {
  int slot, item;
  std::int32_t stored;
};

struct Person {
  std::int32_t id;
  std::string name;
  std::vector<int> months;       // months with a wage list
  std::vector<Value> each_month;  // the same values in each of them
  bool first_sheet = true;        // the master record knows a first wage list
  std::vector<std::pair<std::string, std::string>> items{};  // master items by key
  core::TYPDATUM last_day{};  // of the employment; the end date is the day after
  std::vector<std::pair<int, std::string>> codes{};           // master items by code
  std::int32_t personnel_position = 0;                        // PPOS
};

// A value of the wage-list record's month block: slot 1 is group 1, slot 2
// group 3, slot 3 group 4 (its two halves).
void Put(payrolldata::TWageListDRecord& r, int month, const Value& v) {
  namespace mzlmes = payrolldata::mzlmes;
  platform::ByteView sheet = payrolldata::WageListFields(r);
  platform::ByteView b = payrolldata::WageListFields(sheet.writable_bytes(payrolldata::mzlmp::MESIC, month));
  const int n = v.item;
  switch (v.slot) {
    case 1: b.set(mzlmes::SKUP1, n, v.stored); break;
    case 2: b.set(mzlmes::SKUP3, n, v.stored); break;
    case 3:
      b.set(mzlmes::SKUP4H, n, static_cast<std::uint16_t>(static_cast<std::uint32_t>(v.stored) >> 16));
      b.set(mzlmes::SKUP4L, n, static_cast<std::uint16_t>(v.stored & 0xFFFF));
      break;
    default: ADD_FAILURE() << v.slot;
  }
}

struct Payment {
  std::uint8_t month;
  std::int32_t id;
  std::uint16_t code;
  std::int32_t kc;
  std::uint16_t period;
};

std::string ReadStatementText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class TaxPeriod : public ::testing::Test {
 protected:
  void SetUp() override {
    auto h = std::make_unique<platform::RecordingDialogHost>();
    dialogs = h.get();
    scope = std::make_unique<platform::ScopedDialogHost>(std::move(h));
    records::InitDfdFiles(PEL_DFD_DIR, PEL_DFD_DIR);
  }
  void TearDown() override {
    (void)params::SetCompanyParams(std::move(previous));
    period.reset();
    records::FreeDfdFiles();
  }

  // The period month/2026 in the state (1 IN, 2 OUT) with its parameters
  // installed.
  void Period(int month, int state) {
    (void)params::SetCompanyParams(std::move(previous));
    // The old period's start parameters go before the new ones are set up.
    period.reset();
    period = std::make_unique<testsupport::PeriodFilesFixture>(
        testsupport::PeriodOptions{.month = month, .state = state});
    period->WriteParam();
    base::StartParams().EnsureParamLockFile();
    auto p = params::TParam::Create(period->path("MZ_PARAM.DTA"));
    for (const auto& [key, text] : std::vector<std::pair<const char*, const char*>>{
             {"P012", "Kovárna Dvořák s.r.o."}, {"P401", "2000"}, {"P403", "P"}, {"P604", "12345678"},
             {"P608", "Kovárna Dvořák s.r.o."}, {"P609", "Dlouhá"}, {"P610", "110 00"}, {"P612", "12"},
             {"P613", "Praha"}, {"P701", "P"}, {"P614", "Dvořák"}, {"P615", "Jan"}})
      EXPECT_TRUE(p->SetItemByKey(key, text)) << key;
    EXPECT_TRUE(p->SetItemByKey("P023", state == 2 ? "1" : "0"));
    EXPECT_EQ(p->IsStateOut(), state == 2);
    previous = params::SetCompanyParams(std::move(p));
  }

  // MZ_MZLMP.DTA with a record per person (record i + 1) and MZ_KMEN.DTA
  // whose records point at them.
  void WritePeople(const std::vector<Person>& people) {
    const std::string wages = period->company().params().GetWageListFilePath(false);
    {
      auto s = payrolldata::TMzlPolStream::CreateForUpdate(wages, 1);
      ASSERT_TRUE(s->WriteFileLabel('L', false));
      for (std::size_t i = 0; i < people.size(); ++i) {
        payrolldata::TWageListDRecord r{};
        payrolldata::WageListFields(r).set(payrolldata::mzlmp::ID_ZAM, people[i].id);
        for (const int m : people[i].months)
          for (const Value& v : people[i].each_month) Put(r, m, v);
        ASSERT_TRUE(s->WriteRecord(r, static_cast<int>(i + 1)));
      }
    }
    std::vector<testsupport::EmployeeSpec> specs;
    std::int32_t last = 0;
    for (const Person& p : people) {
      specs.push_back({.id = p.id, .oscis = p.id, .name = p.name});
      last = std::max(last, p.id);
    }
    period->WriteMaster(specs, last);
    std::vector<std::uint8_t> file = period->ReadFile("MZ_KMEN.DTA");
    // Each record in its working form, as the program edits it, then stored
    // the way the program stores it.
    for (std::size_t i = 0; i < people.size(); ++i) {
      std::uint8_t* at = file.data() + km::kSize * (i + 1);
      master::KmenImage image;
      std::memcpy(image.rec.bytes().data(), at, km::kSize);
      master::ConvertMasterRecordFromFile(image, -1);
      master::Type_Kmen_obj k;
      auto buffer = k.RecordBuffer();
      std::memcpy(buffer.data(), image.rec.bytes().data(), km::kSize);
      k.m().set_i32(km::MZLPOSPRVNINENULMES, people[i].first_sheet ? static_cast<std::int32_t>(i + 1) : 0);
      for (const int m : people[i].months) k.m().set_i32(km::MZLPOSNENUL_A, static_cast<std::int32_t>(i + 1), m);
      k.m().set_i32(km::PPOS, people[i].personnel_position);
      k.m().set_date(km::SKUTVYSTUP, people[i].last_day);
      for (const auto& [key, text] : people[i].items) EXPECT_TRUE(k.SetItemByKey(key, text)) << key;
      for (const auto& [code, text] : people[i].codes) EXPECT_TRUE(k.SetItemByCode(code, 0, text)) << code;
      std::memcpy(image.rec.bytes().data(), buffer.data(), km::kSize);
      master::ConvertMasterRecordToFile(image);
      std::memcpy(at, image.rec.bytes().data(), km::kSize);
    }
    std::ofstream(period->path("MZ_KMEN.DTA"), std::ios::binary)
        .write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
  }

  void WritePayments(const std::vector<Payment>& payments) {
    payrolldata::TExtObjectListDanFin list;
    ASSERT_EQ(list.Load(nullptr), core::LoadResult::Loaded);
    for (const Payment& p : payments) {
      auto r = std::make_unique<payrolldata::Type_DanFin_obj>();
      r->Mes = p.month;
      r->ID_Zam = p.id;
      r->KodOdch = p.code;
      r->Kc = p.kc;
      r->Obdobi = p.period;
      list.Add(std::move(r));
    }
    ASSERT_TRUE(list.BeginEdit());
    ASSERT_TRUE(list.SaveAll());
    list.EndEdit();
  }

  // The personnel file: a label record of zeros, then a record of each
  // employee ID at positions 1, 2, ... (no identity document).
  void WritePersonnelRecords(const std::vector<std::int32_t>& ids) {
    const std::string path = base::StartParams().GetPersonnelMasterPathByKind(0);
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << std::string(3000, '\0');
    for (const std::int32_t id : ids) {
      std::string r(3000, '\0');
      platform::ByteView(std::span<std::uint8_t>(reinterpret_cast<std::uint8_t*>(r.data()), r.size()))
          .set(records::wpkmen::ID_ZAM, id);
      file << r;
    }
  }

  void WritePlace(std::int32_t number, std::int32_t zuj, const std::string& name) {
    payrolldata::TExtObjectListMvpZuj list;
    ASSERT_EQ(list.Load(nullptr), core::LoadResult::Loaded);
    auto place = std::make_unique<payrolldata::Type_MvpZuj_obj>();
    place->Fields().set(payrolldata::mvpzuj::MVPCI, number);
    place->Fields().set(payrolldata::mvpzuj::MVPZU, zuj);
    place->SetMunicipalityName(name);
    list.Add(std::move(place));
    ASSERT_TRUE(list.BeginEdit());
    ASSERT_TRUE(list.SaveAll());
    list.EndEdit();
  }

  std::unique_ptr<testsupport::PeriodFilesFixture> period;
  platform::RecordingDialogHost* dialogs = nullptr;
  std::unique_ptr<platform::ScopedDialogHost> scope;
  std::unique_ptr<params::TParam> previous;
  samples::TempDir out;
};

// The company of the statement's tests:
//   41 at place 1 all year: tax 2000, taxable 30000;
//   42 without a place all year: tax 1000, bonus 500, taxable 20000;
//   43 ends on 1 June (the last day 31 May): tax 1500, taxable 25000 in months 1-5;
//   44 never had a first wage list (left out, whatever its figures);
//   45 at place 2 in December: tax 300, taxable 10000.
// Month tax: 4500 in months 1-5, 3000 in 6-11, 3300 in December; the bonus
// 500 a month; staff 3, 2 and 3.
std::vector<Person> Company() {
  const auto all = [] {
    std::vector<int> m;
    for (int i = 1; i <= 12; ++i) m.push_back(i);
    return m;
  }();
  return {
      {41, "NOVAK JAN", all, {{1, 120, 2000}, {1, 113, 30000}}, true, {{"Y40a", "1"}, {"Y3abc", "01.01.2020"}}},
      {42, "SVOBODA PETR", all, {{1, 120, 1000}, {1, 102, 500}, {1, 113, 20000}}, true, {{"Y3abc", "01.01.2020"}}},
      {43, "DVORAK KAREL", {1, 2, 3, 4, 5}, {{1, 120, 1500}, {1, 113, 25000}}, true,
       {{"Y3abc", "01.01.2020"}}, {31, 5, 2026}},
      {44, "CERNY JIRI", all, {{1, 120, 9999}, {1, 113, 99999}}, false, {}},
      {45, "MALY TOMAS", {12}, {{1, 120, 300}, {1, 113, 10000}}, true, {{"Y40a", "2"}, {"Y3abc", "01.12.2025"}}},
  };
}

std::int32_t MonthTax(int m) { return m <= 5 ? 4500 : m <= 11 ? 3000 : 3300; }

class TaxStatementFromPeriod : public TaxPeriod {};

TEST_F(TaxStatementFromPeriod, AYearOfThePeriodFilesGivesTheStatementAndAnnexesItemByItem) {
  Period(12, 2);
  WritePeople(Company());
  // A tax correction of February paid in April; the settlements' refunds
  // of last year booked in March, July and December.
  WritePayments({{4, 41, 223, 50, 2}, {3, 41, 250, -200, 99}, {7, 42, 250, -150, 99}, {12, 45, 250, -100, 99},
                 {5, 44, 250, -999, 99}});
  WritePlace(1, 554782, "Dílna Praha");
  WritePlace(2, 582786, "Sklad Brno");
  // The employees without a place work at the company's default place.
  ASSERT_TRUE(params::CompanyParams().SetItemByKey("P619", "2"));
  const TTaxStatementPaths paths = TTaxStatementPaths::InFolder(out.path());
  ASSERT_TRUE(GenerateTaxStatementPiece(paths, TaxStatementPiece::All)) << dialogs->texts();

  TDanPrij_obj all(paths);
  ASSERT_EQ(all.LoadAll(), 0);
  const auto& s = all.Statement();
  EXPECT_EQ(s.Date(vd6::zdobd_do), (core::TYPDATUM{31, 12, 2026}));
  for (int m = 1; m <= 12; ++m) {
    SCOPED_TRACE(m);
    const std::int32_t tax = MonthTax(m);
    const std::int32_t refund = m == 3 ? 200 : m == 7 ? 150 : m == 12 ? 100 : 0;
    EXPECT_EQ(s.Employees(m), m <= 5 || m == 12 ? 3 : 2);
    EXPECT_EQ(s.MonthValue(m, 1), tax + (m == 2 ? 50 : 0));  // by the month concerned
    EXPECT_EQ(s.MonthValue(m, 2), tax + (m == 4 ? 50 : 0));  // by the month paid
    EXPECT_EQ(s.MonthValue(m, 4), m == 3 ? 450 : 0);         // the year's refunds in March
    EXPECT_EQ(s.MonthValue(m, 5), 500);
    EXPECT_EQ(s.MonthValue(m, 8), s.MonthValue(m, 4) + 500);
    EXPECT_EQ(s.MonthValue(m, 9), s.MonthValue(m, 1) - s.MonthValue(m, 4) - 500);
    EXPECT_EQ(s.MonthValue(m, 11), tax + (m == 4 ? 50 : 0) - refund - 500);
  }
  EXPECT_EQ(s.ColumnSum(1), 5 * 4500 + 6 * 3000 + 3300 + 50);
  EXPECT_EQ(s.ColumnSum(5), 6000);
  EXPECT_EQ(s.Int(vd6::uhrnprepl), 450);
  EXPECT_EQ(s.RefundRow(1), (TTaxRefundRow{core::TYPDATUM{}, 4, 200, 0}));
  EXPECT_EQ(s.RefundRow(2), (TTaxRefundRow{core::TYPDATUM{}, 8, 150, 0}));
  EXPECT_EQ(s.RefundRow(3), (TTaxRefundRow{core::TYPDATUM{}, 13, 100, 0}));
  EXPECT_EQ(s.Text(vd6::dic), "12345678");

  // In the books on 1 December: 41 at its place, 42 at the default place
  // beside 45; 43 had left. Nobody is left for the company row, so the
  // first place takes row 0.
  std::vector<std::string> rows;
  for (int i = 0; i < all.Annex1().Count(); ++i) {
    const auto* r = all.Annex1().RecordAt(i);
    rows.push_back(r->Text(annex1::naz_vykonu) + ": " + std::to_string(r->Int(annex1::poc_zam)));
  }
  EXPECT_EQ(rows, (std::vector<std::string>{"Dílna Praha: 1", "Sklad Brno: 2"}));
  EXPECT_EQ(all.Annex1().RecordAt(0)->Int(annex1::c_obce_zuj), 554782);
  EXPECT_EQ(all.Annex1().RecordAt(1)->Int(annex1::c_obce_zuj), 582786);

  ASSERT_EQ(all.Annex3().Count(), 1);
  const auto& row3 = *all.Annex3().RecordAt(0);
  EXPECT_EQ(row3.Text(annex3::pr_opr), "Z");
  EXPECT_EQ(row3.Int(annex3::kc_castka), 50);
  EXPECT_EQ(row3.Int(annex3::mesic_nespr), 2);
  EXPECT_EQ(row3.Int(annex3::mesic_opr), 4);
  EXPECT_EQ(row3.Date(annex3::d_puvsraz), (core::TYPDATUM{15, 3, 2026}));
  EXPECT_EQ(row3.Date(annex3::d_dodsraz), (core::TYPDATUM{15, 5, 2026}));
  EXPECT_EQ(all.Annex4().Count(), 0);
  EXPECT_EQ(all.Annex2().Count(), 0);

  const std::string doc = all.XmlBytes();
  EXPECT_NE(doc.find("<VetaG mesic_06=\"13\" uhrnprepl_c=\"100\"/>"), std::string::npos) << doc;
  const std::string xsd = testsupport::SourcePath("filings/schemas/mfcr/dpzvd6.xsd");
  if (!fs::exists(xsd)) FAIL() << "the published schema " << xsd << " is missing";
  EXPECT_EQ(xml::SchemaErrors(xsd, doc), "") << doc;
}

// The run reads the master records a block at a time: the statement and
// its annexes are the same whether the company's employees lie in one
// block or on both sides of a block's end (41 in the first record, 42 in
// the last of the first block, 43 to 45 in the first of the next; the
// records between are employees the statement leaves out).
TEST_F(TaxStatementFromPeriod, EmployeesOnBothSidesOfABlocksEndGiveTheSameFiles) {
  Period(12, 2);
  WritePayments({{4, 41, 223, 50, 2}, {3, 41, 250, -200, 99}, {7, 42, 250, -150, 99}, {12, 45, 250, -100, 99},
                 {5, 43, 223, 30, 1}, {6, 45, 223, 20, 2}, {5, 44, 250, -999, 99}});
  const auto files_of = [&](const std::vector<Person>& people) {
    WritePeople(people);
    samples::TempDir folder;
    std::map<std::string, std::string> files;
    if (!GenerateTaxStatementPiece(TTaxStatementPaths::InFolder(folder.path()), TaxStatementPiece::All)) return files;
    for (const auto& e : fs::directory_iterator(folder.path()))
      files[e.path().filename().string()] = ReadStatementText(e.path().string());
    return files;
  };
  WritePlace(1, 554782, "Dílna Praha");
  WritePlace(2, 582786, "Sklad Brno");
  const std::vector<Person> company = Company();
  const auto together = files_of(company);
  ASSERT_FALSE(together.empty()) << dialogs->texts();
  std::vector<Person> apart{company[0]};
  for (std::int32_t r = 2; r < kTaxStatementBlock - 1; ++r)
    apart.push_back(Person{.id = 1000 + r, .name = "VOLNY " + std::to_string(r), .months = {}, .each_month = {}, .first_sheet = false});
  apart.insert(apart.end(), company.begin() + 1, company.end());
  ASSERT_EQ(apart[static_cast<std::size_t>(kTaxStatementBlock - 2)].id, 42);
  ASSERT_EQ(apart[static_cast<std::size_t>(kTaxStatementBlock - 1)].id, 43);
  EXPECT_EQ(files_of(apart), together) << dialogs->texts();
}

// Each figure is the one item of its month, whatever its neighbours hold:
// the tax (item 120) and the bonus (102) among filled items 119 to 121
// and 101 to 103, and the headcount status, the working-day half (table
// 5006, in hundredths) of days item 34. Without taxable income an
// employee counts in a month's staff by that half alone, rounded to whole
// units: not by the calendar-day half beside it, nor by items 33 and 35,
// nor by a status of 0.40.
TEST_F(TaxStatementFromPeriod, EachFigureIsItsOwnItemAmongFilledNeighbours) {
  Period(12, 2);
  const auto all = [] {
    std::vector<int> m;
    for (int i = 1; i <= 12; ++i) m.push_back(i);
    return m;
  }();
  const std::vector<Value> taxed{{1, 101, 11}, {1, 102, 40}, {1, 103, 13}, {1, 112, 3},
                                 {1, 113, 9000}, {1, 114, 17}, {1, 119, 7}, {1, 120, 800},
                                 {1, 121, 9}, {3, 33, 300}, {3, 34, 5 << 16}, {3, 35, 200}};
  WritePeople({
      {51, "NOVAK JAN", all, taxed, true, {{"Y3abc", "01.01.2020"}}},
      // Statuses 1.00 and 1.50 in the working-day half, nothing else.
      {52, "SVOBODA PETR", all, {{3, 34, 100}}, true, {{"Y3abc", "01.01.2020"}}},
      {53, "MALY TOMAS", all, {{3, 34, 150}}, true, {{"Y3abc", "01.01.2020"}}},
      // The calendar-day half of item 34 and the items beside it; 0.40.
      {54, "DVORAK KAREL", all, {{3, 33, 100}, {3, 34, 7 << 16}, {3, 35, 100}}, true, {{"Y3abc", "01.01.2020"}}},
      {55, "CERNY JIRI", all, {{3, 34, 40}}, true, {{"Y3abc", "01.01.2020"}}},
  });
  const TTaxStatementPaths paths = TTaxStatementPaths::InFolder(out.path());
  ASSERT_TRUE(GenerateTaxStatementPiece(paths, TaxStatementPiece::Statement)) << dialogs->texts();
  TDanPrijVyuct_obj s(paths.new_statement, paths.edited_statement);
  ASSERT_EQ(s.Load(), kTaxRead);
  for (int m = 1; m <= 12; ++m) {
    SCOPED_TRACE(m);
    EXPECT_EQ(s.Employees(m), 3);  // 51 by his income, 52 and 53 by their status
    EXPECT_EQ(s.MonthValue(m, 1), 800);
    EXPECT_EQ(s.MonthValue(m, 5), 40);
  }
}

TEST_F(TaxStatementFromPeriod, OnePieceIsMadeAloneAndTheOthersKeepTheirFiles) {
  Period(12, 2);
  WritePeople(Company());
  WritePlace(1, 554782, "Dílna Praha");
  const TTaxStatementPaths paths = TTaxStatementPaths::InFolder(out.path());
  const auto keep = [&](const std::string& path) { std::ofstream(path, std::ios::binary) << "kept"; };
  const auto kept = [](const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()) == "kept";
  };
  for (const std::string& p : {paths.new_statement, paths.new_annex[1], paths.new_annex[2], paths.new_annex[3]})
    keep(p);
  ASSERT_TRUE(GenerateTaxStatementPiece(paths, TaxStatementPiece::Annex1)) << dialogs->texts();
  TExtObjectListDanPrijPril1 annex1(paths.new_annex[0], paths.edited_annex[0]);
  ASSERT_EQ(annex1.Load({}), core::LoadResult::Loaded);
  std::vector<std::string> rows;
  for (int i = 0; i < annex1.Count(); ++i)
    rows.push_back(annex1.RecordAt(i)->Text(annex1::naz_vykonu) + ": " +
                   std::to_string(annex1.RecordAt(i)->Int(annex1::poc_zam)));
  // In the books on 1 December: 42 without a place (the company row), 41
  // at place 1, 45 at place 2, which has no record here.
  EXPECT_EQ(rows, (std::vector<std::string>{"Kovárna Dvořák s.r.o.: 1", "Dílna Praha: 1",
                                            "Místo výkonu nebo obec nezadané v 2.9.7.: 1"}));
  for (const std::string& p : {paths.new_statement, paths.new_annex[1], paths.new_annex[2], paths.new_annex[3]})
    EXPECT_TRUE(kept(p)) << p;

  // The statement with annexes 1, 3 and 4; annex 2 stays.
  ASSERT_TRUE(GenerateTaxStatementPiece(paths, TaxStatementPiece::Statement)) << dialogs->texts();
  TDanPrijVyuct_obj statement(paths.new_statement, paths.edited_statement);
  ASSERT_EQ(statement.Load(), kTaxRead);
  EXPECT_EQ(statement.MonthValue(1, 1), MonthTax(1));
  EXPECT_FALSE(kept(paths.new_annex[2]));
  EXPECT_TRUE(kept(paths.new_annex[1]));
}

// Annex 1 alone: the headcount of 1 December needs December's period, and
// before the computation the user is asked first.
struct AnnexOneCase {
  const char* name;
  int month, state;  // the period (state 1 IN, 2 OUT)
  std::vector<Answer> answers;
  bool made;          // the annex's new file written
  std::string shown;  // the caption of the one message
};
class AnnexOneAlone : public TaxPeriod, public ::testing::WithParamInterface<AnnexOneCase> {};

TEST_P(AnnexOneAlone, NeedsDecemberAndAsksBeforeTheComputation) {
  const AnnexOneCase& c = GetParam();
  Period(c.month, c.state);
  WritePeople(Company());
  const TTaxStatementPaths paths = TTaxStatementPaths::InFolder(out.path());
  dialogs->clear();
  for (const Answer a : c.answers) dialogs->queue_answer(a);
  EXPECT_EQ(GenerateTaxStatementPiece(paths, TaxStatementPiece::Annex1), c.made) << dialogs->texts();
  EXPECT_EQ(fs::exists(paths.new_annex[0]), c.made);
  if (c.shown.empty()) {
    EXPECT_TRUE(dialogs->entries().empty()) << dialogs->texts();
  } else {
    ASSERT_EQ(dialogs->entries().size(), 1u) << dialogs->texts();
    EXPECT_EQ(dialogs->entries()[0].message.caption, c.shown);
  }
  if (c.state == 1) {
    EXPECT_TRUE(dialogs->saw("Teď jste nastavení v měsíci: 12 IN")) << dialogs->texts();
  }
}

INSTANTIATE_TEST_SUITE_P(
    Periods, AnnexOneAlone,
    ::testing::Values(AnnexOneCase{"November", 11, 2, {}, false, "Nemáte období 12/2026"},
                      AnnexOneCase{"DecemberInDeclined", 12, 1, {Answer::No}, false, "IN?"},
                      AnnexOneCase{"DecemberInAccepted", 12, 1, {Answer::Yes}, true, "IN?"},
                      AnnexOneCase{"DecemberOut", 12, 2, {}, true, ""}),
    [](const ::testing::TestParamInfo<AnnexOneCase>& i) { return std::string(i.param.name); });

TEST_F(TaxStatementFromPeriod, RefundsOfFourMonthsFillThreeRowsAndTellTheFourth) {
  Period(12, 2);
  WritePeople(Company());
  WritePayments({{2, 41, 250, -200, 99}, {5, 41, 250, -500, 99}, {9, 42, 250, -900, 99}, {12, 42, 250, -1200, 99}});
  const TTaxStatementPaths paths = TTaxStatementPaths::InFolder(out.path());
  ASSERT_TRUE(GenerateTaxStatementPiece(paths, TaxStatementPiece::All)) << dialogs->texts();
  TDanPrijVyuct_obj s(paths.new_statement, paths.edited_statement);
  ASSERT_EQ(s.Load(), kTaxRead);
  EXPECT_EQ(s.RefundRow(1).Month, 3);
  EXPECT_EQ(s.RefundRow(2).Month, 6);
  EXPECT_EQ(s.RefundRow(3), (TTaxRefundRow{core::TYPDATUM{}, 10, 900, 0}));
  int told = 0;
  for (const auto& e : dialogs->entries())
    if (e.message.caption == "Důležité info") {
      ++told;
      EXPECT_NE(e.message.text.find("Měsíc: 13 , částka: 1200"), std::string::npos) << e.message.text;
    }
  EXPECT_EQ(told, 1) << dialogs->texts();
  // February has the largest refund of the first quarter: the year's
  // refunds fall on it.
  EXPECT_EQ(s.MonthValue(2, 4), 2800);
  EXPECT_EQ(s.MonthValue(3, 4), 0);
}

TEST_F(TaxStatementFromPeriod, MarchInStateInAsksAboutDecemberAndBuildsThreeMonths) {
  Period(3, 1);
  WritePeople(Company());
  WritePayments({{4, 41, 223, 50, 2}});
  const TTaxStatementPaths paths = TTaxStatementPaths::InFolder(out.path());
  dialogs->queue_answer(platform::Answer::Yes);
  ASSERT_TRUE(GenerateTaxStatementPiece(paths, TaxStatementPiece::All)) << dialogs->texts();
  EXPECT_TRUE(dialogs->saw("Teď jste ale nastaveni v měsíci: 3 IN")) << dialogs->texts();
  TDanPrijVyuct_obj s(paths.new_statement, paths.edited_statement);
  ASSERT_EQ(s.Load(), kTaxRead);
  EXPECT_EQ(s.Date(vd6::zdobd_do), (core::TYPDATUM{31, 3, 2026}));
  for (int m = 1; m <= 3; ++m) {
    EXPECT_EQ(s.MonthValue(m, 1), 4500 + (m == 2 ? 50 : 0)) << m;
    EXPECT_EQ(s.Employees(m), 3) << m;
  }
  for (int m = 4; m <= 12; ++m) {
    EXPECT_EQ(s.Employees(m), 0) << m;
    for (int k = 1; k <= 11; ++k) EXPECT_EQ(s.MonthValue(m, k), 0) << m << "/" << k;
  }
  // Annex 1 counts nobody outside December: the company row alone.
  TExtObjectListDanPrijPril1 annex1(paths.new_annex[0], paths.edited_annex[0]);
  ASSERT_EQ(annex1.Load({}), core::LoadResult::Loaded);
  ASSERT_EQ(annex1.Count(), 1);
  EXPECT_EQ(annex1.RecordAt(0)->Int(annex1::poc_zam), 0);
}

TEST_F(TaxStatementFromPeriod, DecliningTheQuestionAboutDecemberWritesNothing) {
  Period(3, 1);
  WritePeople(Company());
  const TTaxStatementPaths paths = TTaxStatementPaths::InFolder(out.path());
  dialogs->queue_answer(platform::Answer::No);
  EXPECT_FALSE(GenerateTaxStatementPiece(paths, TaxStatementPiece::All));
  EXPECT_FALSE(fs::exists(paths.new_statement));
}

TEST_F(TaxStatementFromPeriod, ANonResidentComesIntoAnnex2FromTheMasterRecord) {
  Period(12, 2);
  std::vector<Person> people = Company();
  Person foreigner{46, "MULLER HANS", {1, 2, 3}, {{1, 113, 20000}, {1, 111, 20000}, {2, 23, 3000}}, true,
                   {{"Y3abc", "01.01.2026"}}, {31, 3, 2026},
                   {{94, "1"}, {389, "DE"}, {377, "Müller"}, {378, "Hans"}, {387, "Berlin"}, {1086, "DE123"}}};
  foreigner.personnel_position = 1;
  people.push_back(foreigner);
  WritePeople(people);
  // The personnel file with the foreigner's record (no identity document).
  WritePersonnelRecords({46});
  const TTaxStatementPaths paths = TTaxStatementPaths::InFolder(out.path());
  auto viewer = std::make_unique<core::RecordingProtocolViewer>();
  core::RecordingProtocolViewer* shown = viewer.get();
  core::ScopedProtocolViewer scoped(std::move(viewer));
  ASSERT_TRUE(GenerateTaxStatementPiece(paths, TaxStatementPiece::All)) << dialogs->texts();
  // The kind of the tax number is not filled in (it reads "-"): the number
  // is filed as "D" and the user told.
  ASSERT_EQ(shown->shown.size(), 1u);
  EXPECT_EQ(shown->shown[0].settings.caption, "Protokol hlášení a chyb");
  ASSERT_FALSE(shown->shown[0].lines.empty());
  EXPECT_EQ(shown->shown[0].lines[0].Text.rfind("Varování: Zaměstnanec [osobní číslo: 46] Müller Hans", 0), 0u)
      << shown->shown[0].lines[0].Text;
  TExtObjectListDanPrijPril2 annex2(paths.new_annex[1], paths.edited_annex[1]);
  ASSERT_EQ(annex2.Load({}), core::LoadResult::Loaded);
  ASSERT_EQ(annex2.Count(), 1);
  const auto& r = *annex2.RecordAt(0);
  EXPECT_EQ(r.Text(annex2::h_k_stat), "DE");
  EXPECT_EQ(r.Text(annex2::h_prijmeni), "Müller");
  EXPECT_EQ(r.Text(annex2::h_jmeno), "Hans");
  EXPECT_EQ(r.Text(annex2::h_naz_obce), "Berlin");
  EXPECT_EQ(r.Text(annex2::h_dic), "DE123");
  EXPECT_EQ(r.Text(annex2::h_typ_dic), "D");
  EXPECT_EQ(r.Int(annex2::h_kc_mzdy), 60000);
  EXPECT_EQ(r.Int(annex2::h_kc_zalohy), 9000);
  // The residents stay out of annex 2 but in the statement.
  TDanPrijVyuct_obj s(paths.new_statement, paths.edited_statement);
  ASSERT_EQ(s.Load(), kTaxRead);
  EXPECT_EQ(s.Employees(1), 4);
}

// Annex 2 takes the non-residents of every block of master records, those
// the statement leaves out as well (ZEMAN never had a first wage list, in
// the first block; ADAMS lies in the second), in the order of their names.
TEST_F(TaxStatementFromPeriod, NonResidentsOfEveryBlockComeIntoAnnex2) {
  Period(12, 2);
  const auto foreigner = [](std::int32_t id, std::string name, std::string surname, bool first_sheet,
                            std::int32_t position) {
    Person p{id, std::move(name), {1, 2}, {{1, 113, 1000 * id}, {1, 111, 1000 * id}}, first_sheet,
             {{"Y3abc", "01.01.2026"}}, {},
             {{94, "1"}, {389, "DE"}, {377, surname}, {378, "Hans"}, {387, "Berlin"}, {1086, "DE1"}}};
    p.personnel_position = position;
    return p;
  };
  std::vector<Person> people = Company();
  people.insert(people.begin() + 1, foreigner(61, "ZEMAN HANS", "Zeman", false, 1));
  while (people.size() < static_cast<std::size_t>(kTaxStatementBlock))
    people.insert(people.begin() + 2, Person{.id = 3000 + static_cast<std::int32_t>(people.size()),
                                             .name = "VOLNY", .months = {}, .each_month = {}, .first_sheet = false});
  people.push_back(foreigner(62, "ADAMS HANS", "Adams", true, 2));
  WritePeople(people);
  WritePersonnelRecords({61, 62});
  auto viewer = std::make_unique<core::RecordingProtocolViewer>();
  core::ScopedProtocolViewer scoped(std::move(viewer));
  const TTaxStatementPaths paths = TTaxStatementPaths::InFolder(out.path());
  ASSERT_TRUE(GenerateTaxStatementPiece(paths, TaxStatementPiece::All)) << dialogs->texts();
  TExtObjectListDanPrijPril2 annex2(paths.new_annex[1], paths.edited_annex[1]);
  ASSERT_EQ(annex2.Load({}), core::LoadResult::Loaded);
  std::vector<std::string> rows;
  for (int i = 0; i < annex2.Count(); ++i)
    rows.push_back(annex2.RecordAt(i)->Text(annex2::h_prijmeni) + " " +
                   std::to_string(annex2.RecordAt(i)->Int(annex2::h_kc_mzdy)));
  EXPECT_EQ(rows, (std::vector<std::string>{"Adams 124000", "Zeman 122000"}));
}

class BonusRequestFromPeriod : public TaxPeriod {};

TEST_F(BonusRequestFromPeriod, TheMonthsWageListsGiveTheThreeRowsAndThePayersAccount) {
  struct Case {
    const char* what;
    std::int32_t advances;  // row 23 of the deductions of each of two employees
    bool payer;
    std::int32_t row2, row3;
    const char* way;
  };
  // Bonuses: 102 row 400 + 6 row 100 each, 1000 in all. The payer, once
  // written, stays for the cases after it.
  const Case cases[] = {
      {"advances cover part, paid to the address", 300, false, 600, 400, "A"},
      {"advances cover everything", 800, false, 1000, 0, "A"},
      {"negative advances, paid to the payer's account", -50, true, 0, 1000, "U"},
  };
  Period(3, 2);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<Value> values = {{1, 102, 400}, {1, 6, 100}, {2, 23, c.advances}};
    // Another month's figures stay out of March's request.
    WritePeople({{41, "NOVAK JAN", {3}, values}, {42, "SVOBODA PETR", {3}, values},
                 {43, "DVORAK KAREL", {2}, {{1, 102, 7000}}}});
    if (c.payer) {
      payrolldata::TExtObjectListBankPrik payers;
      ASSERT_EQ(payers.Load({}), core::LoadResult::Loaded);
      auto p = std::make_unique<payrolldata::Type_BankPrik_obj>();
      p->SetPayerCode(1);
      p->SetPrefix("19");
      p->SetAccount("123456789");
      p->SetBankCode(800);
      p->SetBankName("Česká spořitelna");
      payers.Add(std::move(p));
      ASSERT_TRUE(payers.BeginEdit());
      ASSERT_TRUE(payers.SaveAll());
      payers.EndEdit();
    }
    const std::string new_path = out.path() + "/MZ_NMDB.DTA", edited_path = out.path() + "/MZ_EMDB.DTA";
    fs::remove(new_path);
    ASSERT_TRUE(EnsureBonusFile(new_path, edited_path)) << dialogs->texts();
    TMesDanBon_obj r(new_path, edited_path);
    ASSERT_EQ(r.Load(), 0);
    EXPECT_EQ(r.Int(mb1::kc_bonus_celk), 1000);
    EXPECT_EQ(r.Int(mb1::kc_zalohy), c.row2);
    EXPECT_EQ(r.Int(mb1::kc_bonus_vl), c.row3);
    EXPECT_EQ(r.Text(mb1::vr_zpusob), c.way);
    EXPECT_EQ(r.Text(mb1::vr_c_komds), c.payer ? "123456789" : "");
    EXPECT_EQ(r.Text(mb1::vr_k_bank), c.payer ? "0800" : "");
    EXPECT_EQ(r.Text(mb1::vr_prijmeni), "Dvořák");
    EXPECT_EQ(r.Date(mb1::d_bonus), (core::TYPDATUM{10, 4, 2026}));
  }
  // Each run goes through March's employees under its own progress window.
  const auto& captions = dialogs->progress_captions();
  EXPECT_EQ(std::count(captions.begin(), captions.end(), "Vytvoření měsíčního daňového bonusu"),
            static_cast<std::ptrdiff_t>(std::size(cases)))
      << ::testing::PrintToString(captions);
  EXPECT_EQ(dialogs->open_progress_bars(), 0);
}

TEST_F(BonusRequestFromPeriod, AnExistingFileIsKeptAsItIs) {
  Period(3, 2);
  WritePeople({{41, "NOVAK JAN", {3}, {{1, 102, 400}}}});
  const std::string new_path = out.path() + "/MZ_NMDB.DTA", edited_path = out.path() + "/MZ_EMDB.DTA";
  std::ofstream(edited_path, std::ios::binary) << "edited";
  ASSERT_TRUE(EnsureBonusFile(new_path, edited_path));
  EXPECT_FALSE(fs::exists(new_path));
  EXPECT_EQ(ReadStatementText(edited_path), "edited");
}

}  // namespace
}  // namespace pel::filings::tax
