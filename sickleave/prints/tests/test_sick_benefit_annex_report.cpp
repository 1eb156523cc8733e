// Report 208 run by its number: the annex to a benefit claim of the chosen
// employees, their cases built from the master file, two pages each; the
// report's own refusals.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/archive/stored_text_scrambler.h"
#include "core/dates/S_DATE.h"
#include "core/dates/S_DATETEXT.h"
#include "core/protocol/ExtInfotext.h"
#include "core/text/utf8.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "payrolldata/wagelist/WageListRecords.h"
#include "params/company/TParam.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "reports/frame/ReportSelection.h"
#include "sickleave/prints/SickBenefitAnnexPrint.h"
#include "sickleave/prints/SickBenefitAnnexReport.h"
#include "tableview/engine/U_WTIF.h"
#include "testsupport/reports/ReportPages.h"
#include "testsupport/reports/ReportRunTest.h"

namespace pel::sickleave::prints {
namespace annexreport {

using testsupport::PageHas;

samples::RunEmployee Person(std::int32_t id, std::uint8_t status, const std::string& surname,
                                const std::string& birth_first) {
  samples::RunEmployee e = testsupport::NumberedEmployee(id);
  e.work_state = status;
  // The master file keeps the names scrambled.
  e.surname = core::ScrambleStoredText(surname);
  e.first_name = core::ScrambleStoredText("Jan");
  e.birth_number_first = birth_first;
  e.birth_number_second = samples::BirthNumberSuffix(birth_first, 100);
  return e;
}

// The further information of the annex from the unpaid-leave counters of
// the wage-list records: the reference year of June 2026 runs from June
// 2025 to May 2026, its months of 2025 read from last year's record.
payrolldata::TWageListDRecord SheetWith(const std::vector<std::pair<int, std::vector<std::int16_t>>>& months) {
  payrolldata::TWageListDRecord sheet{};
  for (const auto& [month, counters] : months) {
    const std::size_t at[] = {1472, 1476, 1478, 1484};
    for (std::size_t i = 0; i < counters.size(); ++i) {
      const std::size_t o = payrolldata::WageListBlockOffset(month) + at[i];
      sheet[o] = static_cast<std::uint8_t>(static_cast<std::uint16_t>(counters[i]) & 0xFF);
      sheet[o + 1] = static_cast<std::uint8_t>(static_cast<std::uint16_t>(counters[i]) >> 8);
    }
  }
  return sheet;
}

std::array<master::TPeriodTableRow, master::kPeriodTableRows> ReferenceYear(int first_month, int first_year) {
  std::array<master::TPeriodTableRow, master::kPeriodTableRows> rows{};
  int m = first_month, y = first_year;
  for (int r = 0; r < master::kPeriodTableRows; ++r) {
    rows[static_cast<std::size_t>(r)].period = core::TYPOBDOBI{static_cast<std::uint8_t>(m), static_cast<std::uint16_t>(y)};
    if (++m > 12) {
      m = 1;
      ++y;
    }
  }
  return rows;
}

using MonthCounters = std::vector<std::pair<int, std::vector<std::int16_t>>>;
MonthCounters UnpaidMarch() { return {{3, {1, 0, 3, 0}}}; }
MonthCounters NoLeave() { return {}; }

class SickBenefitAnnexReportRun : public testsupport::ReportRunTest {
 protected:
  void ResetHooks() override { (void)reports::SetReportEmployeeSelector({}); }
  // This year's wage-list file with a record of every employee at his
  // position (Alfa's months as given, his record another employee's when
  // `alfa_mismatched`), last year's with none.
  static void WriteWageLists(const MonthCounters& alfa = {}, bool alfa_mismatched = false) {
    master::TExtObjectListKmen employees;
    ASSERT_EQ(employees.Load({}), core::LoadResult::Loaded);
    for (const bool archive : {false, true}) {
      const std::string path = base::StartParams().GetWageListFilePath(archive);
      std::filesystem::create_directories(std::filesystem::path(path).parent_path());
      std::ofstream(std::filesystem::path(path).replace_extension(".LCK")) << "";
      auto stream = payrolldata::TMzlPolStream::CreateForUpdate(path, 1);
      ASSERT_TRUE(stream->WriteFileLabel('L', false));
      for (int i = 0; i < employees.Count() && !archive; ++i) {
        auto* e = dynamic_cast<master::Type_Kmen_obj*>(employees.Items(i));
        ASSERT_NE(e, nullptr);
        const bool is_alfa = core::TrimSpaces(e->ItemTextByCode(2, 0)) == "101";
        payrolldata::TWageListDRecord record = SheetWith(is_alfa ? alfa : MonthCounters{});
        const std::int32_t owner = is_alfa && alfa_mismatched ? e->EmployeeId() + 1000 : e->EmployeeId();
        for (int b = 0; b < 4; ++b) record[static_cast<std::size_t>(b)] = static_cast<std::uint8_t>(owner >> (8 * b));
        ASSERT_TRUE(stream->WriteRecord(record, e->FPos()));
      }
    }
  }
  void Company(int month, bool marker = true, bool wage_lists = true) {
    run = std::make_unique<samples::RunFixture>(samples::RunOptions{.month = month});
    WriteCompany(*run, {Person(101, 1, "Alfa", "800101"), Person(102, 3, "Beta", "810202"),
                        Person(103, 10, "Gama", "820303")});
    // The month is computed (the state OUT).
    params::ResetCompanyParams();
    auto p = params::TParam::Create();
    ASSERT_TRUE(p->SetItemByKey("P023", "1"));
    (void)params::SetCompanyParams(std::move(p));
    if (wage_lists) WriteWageLists();
    if (marker) {
      std::filesystem::create_directories(base::StartParams().GetTestsDir());
      std::ofstream(base::StartParams().GetTestsDir() + "SpecPril.txt") << "";
    }
  }
  std::vector<testsupport::ReportPage> Run(int* shown) {
    RegisterSickBenefitAnnexReportUnit();
    return testsupport::RunReportPages(208, shown);
  }
  std::unique_ptr<samples::RunFixture> run;
};

TEST_F(SickBenefitAnnexReportRun, TheChosenEmployeesPrintTheirTwoPagesInTurn) {
  Company(6);
  std::vector<std::string> keys;
  int offered = -1;
  (void)reports::SetReportEmployeeSelector(
      [&](tableview::TExtTableIndexFilter& view, const std::string& key, int& list) {
        keys.push_back(key);
        offered = view.EOLKmen->Count();
        list = -1;  // every offered employee
        return true;
      });
  int shown = 0;
  const auto pages = Run(&shown);
  EXPECT_EQ(keys, std::vector<std::string>{kAnnexSelectionKey});
  // Work status 10 is not offered.
  EXPECT_EQ(offered, 2);
  EXPECT_EQ(shown, 1);
  ASSERT_EQ(pages.size(), 4u);
  // 1/1, 1/2, 2/1, 2/2: each first page carries its employee's person.
  EXPECT_TRUE(PageHas(pages[0], "Alfa"));
  EXPECT_FALSE(PageHas(pages[0], "Beta"));
  EXPECT_TRUE(PageHas(pages[2], "Beta"));
  EXPECT_FALSE(PageHas(pages[1], "Alfa"));
  EXPECT_FALSE(PageHas(pages[3], "Beta"));
  EXPECT_TRUE(PageHas(pages[0], "800101"));
}

// The further information comes from this year's wage-list record of the
// employee (four days of unpaid leave in March 2026 for Alfa, none for
// Beta); last year's record is not linked.
TEST_F(SickBenefitAnnexReportRun, TheFurtherInformationTellsTheUnpaidLeaveOfTheWageSheets) {
  Company(6);
  {
    master::TExtObjectListKmen employees;
    ASSERT_EQ(employees.Load({}), core::LoadResult::Loaded);
    // The reference year starts in June 2025.
    for (int i = 0; i < employees.Count(); ++i) {
      auto* e = dynamic_cast<master::Type_Kmen_obj*>(employees.Items(i));
      ASSERT_NE(e, nullptr);
      ASSERT_TRUE(e->SetItemByKey("Y41c", "6"));
      ASSERT_TRUE(e->SetItemByKey("Y41d", "2025"));
    }
    ASSERT_TRUE(employees.SaveAll());
  }
  WriteWageLists(UnpaidMarch());
  (void)reports::SetReportEmployeeSelector([](tableview::TExtTableIndexFilter&, const std::string&, int& list) {
    list = -1;
    return true;
  });
  int shown = 0;
  const auto pages = Run(&shown);
  ASSERT_EQ(pages.size(), 4u);
  // Every record was read: nothing was told of a wage-list record.
  EXPECT_FALSE(dialogs->saw("mzdových listů"));
  const char* text = "Zaměstnanec má v období - neplacené dny volna: [03/2026 - 4d]";
  EXPECT_TRUE(PageHas(pages[0], text) || PageHas(pages[1], text));
  EXPECT_FALSE(PageHas(pages[2], "neplacené dny") || PageHas(pages[3], "neplacené dny"));
}

// The message window as the run shows it: what it held, whether its error
// filter was offered and whether a page of the annex was already printed.
struct SeenProtocol {
  std::vector<std::string> lines;
  bool error_filter = false;
  bool before_printing = false;
};
class AnnexProtocolViewer : public core::IProtocolViewer {
 public:
  explicit AnnexProtocolViewer(std::vector<SeenProtocol>& seen) : seen_(seen) {}
  int ShowProtocol(const core::TExtInfotext& protocol, const core::TProtocolWindowSettings& settings) override {
    SeenProtocol s;
    for (const auto& line : protocol.Lines()) s.lines.push_back(line.Text);
    s.error_filter = settings.show_error_filter;
    s.before_printing = SickBenefitAnnexJob(1) == nullptr && SickBenefitAnnexJob(2) == nullptr;
    seen_.push_back(std::move(s));
    return 1;
  }

 private:
  std::vector<SeenProtocol>& seen_;
};

// The claim of each case is issued today: page 2 carries the date.
TEST_F(SickBenefitAnnexReportRun, TheClaimIsIssuedToday) {
  Company(6);
  (void)reports::SetReportEmployeeSelector([](tableview::TExtTableIndexFilter&, const std::string&, int& list) {
    list = -1;
    return true;
  });
  int shown = 0;
  const auto pages = Run(&shown);
  ASSERT_EQ(pages.size(), 4u);
  const std::string today = core::DateToDotText(core::TodayDate());
  EXPECT_TRUE(PageHas(pages[1], today));
  EXPECT_TRUE(PageHas(pages[3], today));
  EXPECT_FALSE(PageHas(pages[0], today));
}

// A wage-list record that is another employee's is told in the message
// window, shown modally with its error filter before the annex prints;
// the case still prints.
TEST_F(SickBenefitAnnexReportRun, AnUnreadableWageSheetIsShownBeforeTheAnnexPrints) {
  Company(6);
  WriteWageLists({}, true);
  std::vector<SeenProtocol> seen;
  core::ScopedProtocolViewer viewer(std::make_unique<AnnexProtocolViewer>(seen));
  (void)reports::SetReportEmployeeSelector([](tableview::TExtTableIndexFilter&, const std::string&, int& list) {
    list = -1;
    return true;
  });
  int shown = 0;
  const auto pages = Run(&shown);
  EXPECT_EQ(pages.size(), 4u);
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_TRUE(seen[0].error_filter);
  EXPECT_TRUE(seen[0].before_printing);
  // Only Alfa's record failed, told under its separator line.
  std::vector<std::string> failed;
  for (std::size_t i = 0; i < seen[0].lines.size(); ++i)
    if (seen[0].lines[i].find("Nepodařilo se načíst větu letošního mzdového listu") != std::string::npos) {
      failed.push_back(seen[0].lines[i].substr(0, seen[0].lines[i].find(" Nepodařilo")));
      EXPECT_TRUE(i > 0 && seen[0].lines[i - 1] == "----------");
    }
  EXPECT_EQ(failed, std::vector<std::string>{"Zaměstnanec: 101 Alfa Jan"});
}

struct Refusal {
  const char* what;
  int month;
  bool marker;
  bool choose;
  const char* said;
  bool wage_lists = true;
};

class SickBenefitAnnexReportRefusal : public SickBenefitAnnexReportRun,
                                      public ::testing::WithParamInterface<Refusal> {};

TEST_P(SickBenefitAnnexReportRefusal, PrintsNothing) {
  const Refusal& r = GetParam();
  Company(r.month, r.marker, r.wage_lists);
  (void)reports::SetReportEmployeeSelector([&r](tableview::TExtTableIndexFilter&, const std::string&, int& list) {
    list = -1;
    return r.choose;
  });
  int shown = -1;
  const auto pages = Run(&shown);
  EXPECT_EQ(shown, 0);
  EXPECT_TRUE(pages.empty());
  if (r.said != nullptr) {
    EXPECT_TRUE(dialogs->saw(r.said));
  }
  EXPECT_EQ(SickBenefitAnnexJob(1), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Cases, SickBenefitAnnexReportRefusal,
                         ::testing::Values(Refusal{"outside June", 3, true, true, kAnnexReportOnlyInJune},
                                           Refusal{"not our company", 6, false, true, "Pouze pro účely naší firmy"},
                                           Refusal{"the choice cancelled", 6, true, false, nullptr},
                                           Refusal{"no wage-list file", 6, true, true,
                                                   kAnnexThisYearWageListMissing, false}));

TEST(SickBenefitAnnexUnpaidLeave, MonthsOfTheReferenceYearWithUnpaidLeaveAreListed) {
  // Row 0 is May 2025, rows 1-12 June 2025 to May 2026, row 13 June 2026.
  const auto rows = ReferenceYear(5, 2025);
  const auto last = SheetWith({{5, {9}}, {6, {1, 1, 0, 1}}, {11, {2}}, {12, {-1, 1}}});
  const auto now = SheetWith({{3, {0, 0, 4, 0}}, {5, {1}}, {6, {7}}, {7, {5}}});
  const auto both = UnpaidLeaveSheets{&now, &last};
  struct Case {
    const char* what;
    std::string got, expected;
  } cases[] = {
      {"both years, the first listed of last year",
       UnpaidLeaveText(rows, both, 6, 2026),
       "Neplacené dny volna: [06/2025 - 3d, 11/2025 - 2d, 03/2026 - 4d, 05/2026 - 1d]"},
      {"this year's first", UnpaidLeaveText(rows, {&now, nullptr}, 6, 2026),
       "Zaměstnanec má v období - neplacené dny volna: [03/2026 - 4d, 05/2026 - 1d]"},
      {"no record", UnpaidLeaveText(rows, {}, 6, 2026), ""},
      {"in January only last year's months, from last year's record",
       UnpaidLeaveText(ReferenceYear(12, 2025), {&now, &last}, 1, 2027),
       "Neplacené dny volna: [05/2026 - 9d, 06/2026 - 3d, 11/2026 - 2d]"},
      {"months before last year give nothing", UnpaidLeaveText(ReferenceYear(5, 2024), both, 6, 2026),
       "Neplacené dny volna: [05/2025 - 9d]"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.got, c.expected) << c.what;
  EXPECT_EQ(UnpaidLeaveDaysOfMonth(last, 12), 0) << "the counters are signed";
  // Twelve months with days: the text stops at 200 characters.
  std::vector<std::pair<int, std::vector<std::int16_t>>> all;
  for (int m = 1; m <= 12; ++m) all.push_back({m, {10}});
  const auto full = SheetWith(all);
  const std::string long_text = UnpaidLeaveText(rows, {&full, &full}, 6, 2026);
  EXPECT_EQ(core::utf8_length(long_text), 200u) << long_text;
  EXPECT_EQ(long_text.rfind("Neplacené dny volna: [06/2025 - 10d, 07/2025 - 10d", 0), 0u) << long_text;
}

}  // namespace annexreport
}  // namespace pel::sickleave::prints
