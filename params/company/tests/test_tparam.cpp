#include <gtest/gtest.h>

#include "core/dates/S_DATE.h"
#include "core/dates/S_DATETEXT.h"
#include "params/company/tests/param_fixture.h"

namespace pel::params::testing {
namespace {

using TParamTest = ParamTest;

TEST_F(TParamTest, PeriodsDatesAndNames) {
  auto p = TParam::Create(path_);
  struct Case {
    int year, month;
    const char* suffix;
    int prev_month, prev_year, next_month, next_year;
    const char* day_before;
    int tariff;
  };
  const Case cases[] = {
      {2026, 1, "01_2026", 12, 2025, 2, 2026, "31.12.2025", 13},
      {2026, 3, "03_2026", 2, 2026, 4, 2026, "28.02.2026", 13},
      {2026, 4, "04_2026", 3, 2026, 5, 2026, "31.03.2026", 14},
      {2026, 12, "12_2026", 11, 2026, 1, 2027, "30.11.2026", 14},
      {2024, 3, "03_2024", 2, 2024, 4, 2024, "29.02.2024", 13},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.suffix);
    ASSERT_TRUE(p->SetItemByKey("P015", std::to_string(c.year)));
    ASSERT_TRUE(p->SetItemByKey("P016", std::to_string(c.month)));
    EXPECT_EQ(p->GetPeriodFileSuffix(), c.suffix);
    EXPECT_EQ(p->GetPreviousPeriod(), (core::TYPOBDOBI{static_cast<std::uint8_t>(c.prev_month), static_cast<std::uint16_t>(c.prev_year)}));
    EXPECT_EQ(core::NextPeriod(p->GetPeriod()), (core::TYPOBDOBI{static_cast<std::uint8_t>(c.next_month), static_cast<std::uint16_t>(c.next_year)}));
    const core::TYPDATUM d = core::DayBefore(p->GetPeriodFirstDay());
    EXPECT_EQ(core::DateToTextMask(d, "DD.MM.RRRR", true), c.day_before);
    EXPECT_EQ(p->GetTariffTableVersion(), c.tariff);
  }
  ASSERT_TRUE(p->SetItemByKey("P015", "2026"));
  ASSERT_TRUE(p->SetItemByKey("P016", "7"));
  ASSERT_TRUE(p->SetItemByKey("P023", "1"));
  EXPECT_EQ(PeriodArchiveZipName(*p, false, true), "202607OUan.ZIP");
  EXPECT_EQ(PeriodArchiveZipName(*p, true, false), "MZIN0726.ZIP");

  ASSERT_TRUE(p->SetItemByKey("P045", "S"));
  EXPECT_EQ(p->GetNetworkDriveRoot(), "S:\\");
  ASSERT_TRUE(p->SetItemByKey("P045", ""));
  EXPECT_EQ(p->GetNetworkDriveRoot(), "");
}

TEST_F(TParamTest, ReportFormatVariants) {
  auto p = TParam::Create(path_);
  struct Case {
    int entry, code;
    bool page;
    int p124;
    int variant;
  };
  const Case cases[] = {
      {1, 11, false, 20, 15}, {1, 11, false, 5, 13}, {1, 1, true, 20, 21}, {1, 12, false, 15, 16},
      {4, 2, false, 0, 5},    {4, 11, false, 0, 2},  {7, 12, false, 0, 4}, {2, 1, false, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.entry) + "/" + std::to_string(c.code));
    SetMemU8(p->RecordBuffer(), OptionSortItem(c.entry), static_cast<std::uint8_t>(c.code % 10));
    SetMemU8(p->RecordBuffer(), OptionExtensionItem(c.entry), c.code >= 10 ? 1 : 0);
    SetMemU8(p->RecordBuffer(), OptionPageItem(c.entry), c.page ? 1 : 0);
    ASSERT_TRUE(p->SetItemByKey("P124", std::to_string(c.p124)));
    EXPECT_EQ(p->MapOptionTableCode(c.entry), c.variant);
  }
}

TEST_F(TParamTest, RegistrationBlockNameIsSplitAtABlank) {
  auto p = TParam::Create(path_);
  std::vector<std::uint8_t> block(349, 0);
  const auto put = [&](std::size_t offset, const std::string& text) {
    block[offset] = static_cast<std::uint8_t>(text.size());
    std::copy(text.begin(), text.end(), block.begin() + static_cast<std::ptrdiff_t>(offset) + 1);
  };
  std::string name(80, 'a');
  name[59] = ' ';
  name[74] = ' ';
  put(10, name);
  put(111, "Hlavni");
  put(181, "Brno");
  put(338, "  1234567 ");
  block[0] = 12;
  p->ApplyRegistrationBlock(block);
  EXPECT_EQ(p->ItemText("p050"), std::string(59, 'a'));
  EXPECT_EQ(p->ItemText("p051"), name.substr(60));
  EXPECT_EQ(p->ItemText("p053"), "Hlavni");
  EXPECT_EQ(p->ItemText("p052"), "Brno");
  EXPECT_EQ(p->ItemText("P088"), "1234567");
  EXPECT_EQ(p->ItemValue("P059"), 12);

  put(10, std::string(72, 'b'));
  p->ApplyRegistrationBlock(block);
  EXPECT_EQ(p->ItemText("p050"), std::string(70, 'b'));
  EXPECT_EQ(p->ItemText("p051"), "bb");
}

TEST_F(TParamTest, ProcessWideInstanceIsReplaceable) {
  EXPECT_EQ(CompanyParamsOrNull(), nullptr);
  TParam& p = CompanyParams();  // the current period's file
  EXPECT_EQ(CompanyParamsOrNull(), &p);
  auto other = TParam::Create(path_);
  TParam* raw = other.get();
  auto previous = SetCompanyParams(std::move(other));
  EXPECT_EQ(previous.get(), &p);
  EXPECT_EQ(&CompanyParams(), raw);
  ResetCompanyParams();
  EXPECT_EQ(CompanyParamsOrNull(), nullptr);
}

TEST_F(TParamTest, TheProcessWideInstanceIsTheCompanyPeriodOfEveryLayer) {
  EXPECT_EQ(base::CompanyPeriod(), nullptr);
  TParam& p = CompanyParams();
  ASSERT_TRUE(p.SetItemByKey("P015", "2026"));
  ASSERT_TRUE(p.SetItemByKey("P016", "4"));
  ASSERT_TRUE(p.SetItemByKey("P020", "O"));
  ASSERT_TRUE(p.SetItemByKey("P007", "3"));
  ASSERT_TRUE(p.SetItemByKey("P001", "  Firma s.r.o. "));
  ASSERT_TRUE(p.SetItemByKey("P002", "25596641"));
  ASSERT_EQ(base::CompanyPeriod(), static_cast<base::ICompanyPeriod*>(&p));
  base::ICompanyPeriod& period = *base::CompanyPeriod();
  EXPECT_EQ(period.PeriodYear(), 2026);
  EXPECT_EQ(period.PeriodMonth(), 4);
  EXPECT_EQ(period.PeriodStateLetter(), 'O');
  EXPECT_EQ(period.PlantNumber(), 3);
  EXPECT_EQ(period.CompanyName(), "Firma s.r.o.");
  EXPECT_EQ(period.CompanyIdNumber(), 25596641);
  EXPECT_EQ(period.PeriodText(), "04/2026");

  // Another instance takes its place; a period the instance never was stays.
  auto other = TParam::Create(path_);
  base::ICompanyPeriod* raw = other.get();
  auto previous = SetCompanyParams(std::move(other));
  EXPECT_EQ(base::CompanyPeriod(), raw);
  ResetCompanyParams();
  EXPECT_EQ(base::CompanyPeriod(), nullptr);
  base::ScopedCompanyPeriod own(previous.get());
  ResetCompanyParams();
  EXPECT_EQ(base::CompanyPeriod(), previous.get());
  // An object that goes never stays installed.
  previous.reset();
  EXPECT_EQ(base::CompanyPeriod(), nullptr);
}

}  // namespace
}  // namespace pel::params::testing
