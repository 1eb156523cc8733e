// The printed wage assessment letters as the employee reads them: the
// title the company's kind of pay gives, a page per chosen letter in the
// list's order, only the used text rows, the amounts where the letter puts
// them (within the page), and the PDF through qpdf and pdftotext.
#include <gtest/gtest.h>

#include <QImage>

#include <filesystem>
#include <fstream>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "master/kmen/KmenLayout.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "params/company/TParam.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "payrolldata/wageassessment/WageAssessmentLetters.h"
#include "reports/leavercertprint/tests/leaver_certificate_fixture.h"
#include "reports/wageletters/WageLetterPrint.h"
#include "tableview/engine/U_WTIF.h"
#include "testsupport/fixtures/outside_tool.h"
#include "testsupport/reports/ReportCompanyTest.h"

namespace pel::reports {
namespace {

namespace kmen = master::kmen;
using leavercerttest::PrintOutputs;
using testsupport::PageHas;

// Fixture for printing letters over an empty table view. Tests fill the letter list through
// AddLetter, set company parameters, then either ask single values or run Print and inspect the
// captured pages and PDF bytes. A letter holds a bare pointer to its employee, so the employees
// live in the fixture beside the letters.
class WageLetterPrint : public testsupport::ReportCompanyTest {
 protected:
  // The job goes before the base fixture takes its own setup down; this also covers a test that an
  // ASSERT ended halfway.
  void TearDown() override {
    FreeWageAssessmentLetterJob();
    ReportCompanyTest::TearDown();
  }
  // A letter linked to an employee of its own, rows 1 and 3 used.
  payrolldata::Type_MzdVym_obj& AddLetter(int id, const char* surname, const char* first, std::int32_t base) {
    auto k = std::make_unique<master::Type_Kmen_obj>();
    master::FieldBytes m = k->m();
    // The personal number differs from the id, so a mix-up of the two shows: id 11 prints as 511.
    m.set_i32(kmen::OSCIS, 500 + id);
    m.set_i32(kmen::ID_ZAM, id);
    m.set_text(kmen::PRIJMENI, surname);
    m.set_text(kmen::KRESTNI, first);
    // The vector owns the employee before the letter links to it. Growing the vector moves only
    // the unique_ptrs, so links made for earlier letters still point at their records.
    employees.push_back(std::move(k));
    auto l = std::make_unique<payrolldata::Type_MzdVym_obj>();
    l->SetEmployeeId(id);
    l->SetLinkedRecord(employees.back().get());
    l->SetBaseWage(base);
    l->SetText(1, "Osobní ohodnocení");
    l->SetAmount(1, 1500);
    l->SetOption(1, true);
    // Slot 2 gets a text and an amount but no option, so both must stay off the page; the print
    // tests search for 777 to prove it.
    l->SetText(2, "Nepoužitý příplatek");
    l->SetAmount(2, 777);
    l->SetText(3, "Příplatek za vedení");
    l->SetAmount(3, 2400);
    l->SetOption(3, true);
    l->SetValidFrom({1, 4, 2026});
    l->SetLetterDate({15, 3, 2026});
    l->SetPayDay(12);
    l->SetAmountPosition(120);
    // The reference is taken while l still owns the letter; after the move l is null. Tests use it
    // to change the letter between reads or prints.
    payrolldata::Type_MzdVym_obj& ref = *l;
    (void)letters.Add(std::move(l));
    return ref;
  }
  // Runs one print with a capturing host in place. The host is declared before the scope that
  // registers it, so it is still alive when the registration ends.
  PrintOutputs Print(tableview::TExtTableIndexFilter* on) {
    PrintOutputs host;
    reportengine::ScopedReportHost scope(&host);
    PrintWageAssessmentLetters(on, letters);
    return host;
  }
  // A failed ASSERT leaves only this helper; the calling test continues with the failure recorded.
  void P004(const char* value) { ASSERT_TRUE(params::CompanyParams().SetItemByKey("P004", value)); }
  // The unnamed stream closes at the end of its statement, so the file is complete before an
  // outside tool opens the returned path. Saving again under the same name replaces the file.
  static std::string SavedPdf(const std::string& bytes, const char* name) {
    const std::string path = ::testing::TempDir() + name;
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  }

  // Declared before the letters and therefore destroyed after them, so no letter outlives the
  // employee it points at.
  std::vector<std::unique_ptr<master::Type_Kmen_obj>> employees;
  tableview::TExtTableIndexFilter view;
  payrolldata::TExtObjectListMzdVym letters;
};

// The values 3 and 5 on either side of 4 show that 4 is a single exception and not a threshold; an
// empty parameter counts as 0.
TEST_F(WageLetterPrint, TitleFollowsTheKindOfPay) {
  const struct Case {
    const char* p004;
    const char* title;
  } cases[] = {{"", "Mzdový výměr"},  {"0", "Mzdový výměr"},  {"1", "Platový výměr"},
               {"3", "Platový výměr"}, {"4", "Mzdový výměr"}, {"5", "Platový výměr"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.p004);
    P004(c.p004);
    EXPECT_EQ(WageLetterTitle(), c.title);
  }
}

TEST_F(WageLetterPrint, OnlyCheckedSlotsPrintInTurnAndTheLinesFollowTheLetter) {
  payrolldata::Type_MzdVym_obj& l = AddLetter(11, "Novák", "Jan", 25000);
  // Reads record 0 without a view: the columns asked here need only the letter, its linked
  // employee and the company parameters.
  const auto value = [&](int column) { return wageletters::WageLetterColumnValue(nullptr, letters, 0, column); };
  EXPECT_EQ(value(2999), "Novák Jan");
  EXPECT_EQ(value(2), "511");
  EXPECT_EQ(value(kWageLetterBaseWage), " 25 000 Kč měsíčně, (slovy: dvacetpěttisíc korun českých.)");
  EXPECT_EQ(value(kWageLetterWageForm), "základní hrubá mzda ve výši:");
  // the checked slots 1 and 3 are lines 1 and 2; slot 2 is not printed
  EXPECT_EQ(value(kWageLetterRowText + 1), "Osobní ohodnocení");
  EXPECT_EQ(value(kWageLetterRowAmount + 1), "1 500 Kč");
  EXPECT_EQ(value(kWageLetterRowText + 2), "Příplatek za vedení");
  EXPECT_EQ(value(kWageLetterRowAmount + 2), "2 400 Kč");
  EXPECT_EQ(value(kWageLetterRowText + 3), "");
  EXPECT_EQ(value(kWageLetterRowAmount + 3), "");
  EXPECT_EQ(value(kWageLetterValidFromLine),
            "Tento mzdový výměr nabývá účinnosti dne 01.04.2026 a v plném rozsahu nahrazuje předešlé mzdové výměry.");
  // The no-break spaces are part of the expected bytes; plain spaces in their place would fail the
  // comparison.
  EXPECT_EQ(value(kWageLetterPayDayLine),
            "V\u00a0souladu s\u00a0pracovní smlouvou je mzda splatná jednorázově 1x měsíčně, a to bezhotovostně na "
            "Vámi zadaný bankovní účet, a to vždy nejpozději do 12. dne kalendářního měsíce následujícího po "
            "měsíci, za který Vám vznikl nárok na mzdu.");
  // Two spaces stand after "V" because the place, P405, is still empty. Setting it afterwards
  // changes the next read, so the value is not kept from the first one.
  EXPECT_EQ(value(kWageLetterPlaceDateLine), "V  dne 15.03.2026");
  ASSERT_TRUE(params::CompanyParams().SetItemByKey("P405", "Brně"));
  EXPECT_EQ(value(kWageLetterPlaceDateLine), "V Brně dne 15.03.2026");
  // Empty dates become blanks of a fixed width, not "00.00.0000": 7 for the letter date and 10,
  // the length of "01.04.2026", for the start of validity.
  l.SetLetterDate({});
  l.SetValidFrom({});
  EXPECT_EQ(value(kWageLetterPlaceDateLine), "V Brně dne " + std::string(7, ' '));
  EXPECT_EQ(value(kWageLetterValidFromLine), "Tento mzdový výměr nabývá účinnosti dne " + std::string(10, ' ') +
                                                 " a v plném rozsahu nahrazuje předešlé mzdové výměry.");
  // outside the chosen letters nothing
  EXPECT_EQ(wageletters::WageLetterColumnValue(nullptr, letters, 1, 2999), "");
  // The list holds one letter, so 1 is just past its end and -1 just before it. The column reader
  // answers both with an empty string, while the item function below answers with nullopt.
  EXPECT_EQ(wageletters::WageLetterColumnValue(nullptr, letters, -1, 2999), "");
  EXPECT_FALSE(WageAssessmentLetterItem(&view, letters, 1, "_Mzda").has_value());
  // There are five slots, so "_Cs6" is an unknown name even for a valid record; an unused slot
  // gives an empty string instead.
  EXPECT_FALSE(WageAssessmentLetterItem(&view, letters, 0, "_Cs6").has_value());
}

// The wording by the kind of pay and the wage form of the employee.
TEST_F(WageLetterPrint, WageAndSalaryWordingByTheWageForm) {
  AddLetter(11, "Novák", "Jan", 25000);
  const struct Case {
    const char* p004;
    const char* y4c;
    const char* kind;
    const char* wage;
  } cases[] = {
      {"0", "0", "základní hrubá mzda ve výši:", " 25 000 Kč měsíčně, (slovy: dvacetpěttisíc korun českých.)"},
      {"4", "2", "základní hrubá mzda ve výši:", " 25 000 Kč měsíčně, (slovy: dvacetpěttisíc korun českých.)"},
      {"4", "1", "hodinová mzda ve výši:", " 25 000 Kč"},
      {"1", "0", "základní hrubý plat ve výši", " 25 000 Kč měsíčně, (slovy: dvacetpěttisíc korun českých.)"},
      {"1", "1", "hodinový plat ve výši:", " 25 000 Kč"},
      {"1", "3", "", " 25 000 Kč měsíčně, (slovy: dvacetpěttisíc korun českých.)"},
  };
  // Y4c 1 means an hourly rate here: the amount loses "měsíčně" and the words under both kinds of
  // pay. With 3 the naming text is empty but the amount keeps its monthly form, so the two items
  // are chosen separately.
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.p004) + "/" + c.y4c);
    P004(c.p004);
    ASSERT_TRUE(employees[0]->SetItemByKey("Y4c", c.y4c));
    // Comparing the optional with a plain string also fails when the item is absent, so no
    // has_value check is needed.
    EXPECT_EQ(WageAssessmentLetterItem(&view, letters, 0, "_Txt4"), c.kind);
    EXPECT_EQ(WageAssessmentLetterItem(&view, letters, 0, "_Mzda"), c.wage);
  }
  P004("1");
  const std::string salary = *WageAssessmentLetterItem(&view, letters, 0, "_Txt3");
  EXPECT_NE(salary.find("je plat splatný jednorázově"), std::string::npos) << salary;
  // The salary sentence has no space after "12.", unlike the wage sentence, which reads "12. dne".
  EXPECT_NE(salary.find("do 12.dne kalendářního"), std::string::npos) << salary;
  EXPECT_NE(salary.find("nárok na plat."), std::string::npos) << salary;
  EXPECT_EQ(WageAssessmentLetterItem(&view, letters, 0, "_Platnost"),
            "Tento platový výměr nabývá účinnosti dne 01.04.2026 a v plném rozsahu nahrazuje předešlé platové výměry.");
}

// Slots 2 and 5 checked: lines 1 and 2 show them, the rest stay empty; an
// amount 0 leaves its cell empty beside its text; the payday sentence moves
// down by the lines that carry something.
TEST_F(WageLetterPrint, PremiumLinesTakeTheCheckedSlotsInOrder) {
  payrolldata::Type_MzdVym_obj& l = AddLetter(11, "Novák", "Jan", 25000);
  l.SetOption(1, false);
  l.SetOption(3, false);
  // Blanks at the end of a slot's text are cut, while those in front, as in slot 5 below, are
  // kept.
  l.SetText(2, "Příplatek za směnnost   ");
  l.SetAmount(2, 0);
  l.SetOption(2, true);
  l.SetText(5, "  Prémie");
  l.SetAmount(5, 12345);
  l.SetOption(5, true);
  // value() throws for a name that is not computed, so a mistyped key fails the test and cannot
  // pass as an empty cell.
  const auto item = [&](const char* key) { return WageAssessmentLetterItem(&view, letters, 0, key).value(); };
  EXPECT_EQ(item("_Txtr1"), "Příplatek za směnnost");
  EXPECT_EQ(item("_Cs1"), "");
  EXPECT_EQ(item("_Txtr2"), "  Prémie");
  EXPECT_EQ(item("_Cs2"), "12 345 Kč");
  for (const char* key : {"_Txtr3", "_Cs3", "_Txtr4", "_Cs4", "_Txtr5", "_Cs5"}) EXPECT_EQ(item(key), "") << key;
  // Slot 2 counts through its text alone, since its amount is 0, and slot 5 through both.
  EXPECT_EQ(WageLetterLayoutOf(letters).premium_lines, 2);
  // a checked slot with neither amount nor text carries nothing
  l.SetText(2, "   ");
  // Slot 2 is still checked, but its text is only blanks and its amount 0, so just slot 5 is left
  // to count.
  EXPECT_EQ(WageLetterLayoutOf(letters).premium_lines, 1);
}

TEST_F(WageLetterPrint, LayoutValuesOfTheFirstLetter) {
  const struct Case {
    int stored, column;
  } cases[] = {{0, 20}, {2, 20}, {5, 20}, {15, 58}, {100, 390}, {165, 644}, {200, 644}};
  // The halves are 5 * 3.9 = 19.5 to 20, 15 * 3.9 = 58.5 to 58 and 165 * 3.9 = 643.5 to 644. Only
  // 15 tells rounding to even from rounding up, which would give 59. 0 and 2 are first raised to
  // 5, and 200 is lowered to 165.
  for (const Case& c : cases) EXPECT_EQ(PremiumAmountColumn(c.stored), c.column) << c.stored;
  // without a letter: no lines, no logo, the power of attorney
  TWageLetterLayout none = WageLetterLayoutOf(letters);
  EXPECT_EQ(none.premium_lines, 0);
  EXPECT_EQ(none.logo, 0);
  EXPECT_TRUE(none.power_of_attorney);
  payrolldata::Type_MzdVym_obj& l = AddLetter(11, "Novák", "Jan", 25000);
  l.SetLogo(3);
  l.SetAmountPosition(15);
  const TWageLetterLayout first = WageLetterLayoutOf(letters);
  EXPECT_EQ(first.premium_lines, 2);
  EXPECT_EQ(first.logo, 3);
  // AddLetter never sets the power of attorney, so the letter's own false replaces the true used
  // for an empty list.
  EXPECT_FALSE(first.power_of_attorney);
  EXPECT_EQ(first.amount_column, 58);
}

// The representative is the employee the master record names (Y3h),
// found among the view's employees; none found, the cell stays empty.
TEST_F(WageLetterPrint, RepresentativeFromTheViewsEmployees) {
  AddLetter(11, "Novák", "Jan", 25000);
  view.EOLKmen = std::make_unique<master::TExtObjectListKmen>();
  auto boss = std::make_unique<master::Type_Kmen_obj>();
  master::FieldBytes m = boss->m();
  m.set_i32(kmen::ID_ZAM, 77);
  m.set_text(kmen::PRIJMENI, "Dvořák");
  m.set_text(kmen::KRESTNI, "Petr");
  (void)view.EOLKmen->Add(std::move(boss));
  // The view already has an employee, but the letter's employee names no representative yet, so
  // nobody may be picked by default.
  EXPECT_EQ(WageAssessmentLetterItem(&view, letters, 0, "_Zastupce"), "");
  // Y3h is matched against the id 77; the representative's record has no personal number set that
  // could match instead.
  ASSERT_TRUE(employees[0]->SetItemByKey("Y3h", "77"));
  EXPECT_EQ(WageAssessmentLetterItem(&view, letters, 0, "_Zastupce"), " Dvořák Petr");
  EXPECT_EQ(WageAssessmentLetterItem(nullptr, letters, 0, "_Zastupce"), "");
}

TEST_F(WageLetterPrint, OnePagePerLetterInTheListsOrderAndThePdfReadsBack) {
  P004("2");
  ASSERT_TRUE(params::CompanyParams().SetItemByKey("P085", "Ing. Petr Dvořák"));
  // Id 12 is added before 11, so pages sorted by employee id would come out in the wrong order
  // here.
  AddLetter(12, "Malá", "Eva", 31234);
  AddLetter(11, "Novák", "Jan", 25000);
  PrintOutputs out = Print(&view);
  ASSERT_EQ(out.pages.size(), 1u) << dialogs->texts();
  // The outer index is the print job and the inner one the page: one job must hold both letters.
  ASSERT_EQ(out.pages[0].size(), 2u);
  const auto& first = out.pages[0][0];
  const auto& second = out.pages[0][1];
  EXPECT_TRUE(PageHas(first, "Platový výměr"));
  EXPECT_TRUE(PageHas(first, "Malá Eva"));
  EXPECT_TRUE(PageHas(first, "31 234 Kč"));
  EXPECT_FALSE(PageHas(first, "Novák Jan"));
  EXPECT_TRUE(PageHas(second, "Novák Jan"));
  EXPECT_TRUE(PageHas(second, "25 000 Kč"));
  for (const auto& page : out.pages[0]) {
    EXPECT_TRUE(PageHas(page, "Příplatek za vedení"));
    EXPECT_FALSE(PageHas(page, "Nepoužitý příplatek"));
    EXPECT_FALSE(PageHas(page, "777"));
    EXPECT_TRUE(PageHas(page, "Ing. Petr Dvořák"));
    EXPECT_TRUE(PageHas(page, "Zkušební firma s.r.o."));
  }

  ASSERT_EQ(out.pdfs.size(), 1u);
  const std::string pdf = SavedPdf(out.pdfs[0], "wage_letters.pdf");
  const auto check = testsupport::RunTool({"qpdf", "--check", pdf});
  EXPECT_EQ(check.exit_code, 0) << check.output;
  // The -layout text keeps the page's line breaks, so each piece searched for below must stand
  // within one printed line.
  const auto text = testsupport::RunTool({"pdftotext", "-layout", pdf, "-"});
  ASSERT_EQ(text.exit_code, 0) << text.output;
  const std::size_t eva = text.output.find("Malá Eva"), jan = text.output.find("Novák Jan");
  ASSERT_NE(eva, std::string::npos) << text.output;
  // Both names must be found before their places are compared: a missing second name gives npos,
  // the largest value, and the order check would pass.
  ASSERT_NE(jan, std::string::npos) << text.output;
  EXPECT_LT(eva, jan);
  for (const char* e : {"Platový výměr", "31 234 Kč", "1 500 Kč", "2 400 Kč", "Osobní ohodnocení",
                        "základní hrubý plat ve výši", "(slovy: třicetjedentisícdvěstětřicetčtyři korun",
                        "(slovy: dvacetpěttisíc korun", "Tento platový výměr nabývá účinnosti dne 01.04.2026",
                        "nárok na plat."})
    EXPECT_NE(text.output.find(e), std::string::npos) << e << "\n" << text.output;
}

// Where the amounts begin on the page, read from the PDF's word boxes:
// the letter's millimetres, kept within 5 and 165 mm, and their texts
// still readable beside them.
TEST_F(WageLetterPrint, AmountsStandAtTheLettersPositionWithinThePage) {
  const struct Case {
    int stored_mm, printed_mm;
  } cases[] = {{0, 5}, {5, 5}, {100, 100}, {165, 165}, {200, 165}, {255, 165}};
  payrolldata::Type_MzdVym_obj& l = AddLetter(11, "Novák", "Jan", 31234);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored_mm);
    EXPECT_EQ(ClampedAmountPosition(c.stored_mm), c.printed_mm);
    // The position is stored in one byte, so 255 is the largest value a letter can carry into the
    // print.
    l.SetAmountPosition(static_cast<std::uint8_t>(c.stored_mm));
    PrintOutputs out = Print(&view);
    ASSERT_EQ(out.pdfs.size(), 1u) << dialogs->texts();
    // the amounts never cover their texts, near the edge neither
    for (const char* e : {"31 234 Kč", "Osobní ohodnocení", "1 500 Kč"})
      EXPECT_TRUE(PageHas(out.pages[0][0], e)) << e;
    const std::string pdf = SavedPdf(out.pdfs[0], "wage_letter_position.pdf");
    ASSERT_EQ(testsupport::RunTool({"qpdf", "--check", pdf}).exit_code, 0);
    const auto boxes = testsupport::RunTool({"pdftotext", "-bbox", pdf, "-"});
    ASSERT_EQ(boxes.exit_code, 0) << boxes.output;
    // The first premium amount's first word, "1" of "1 500", in points
    // from the left edge.
    std::smatch m;
    // The box list splits "1 500" into two words, so the pattern wants "1" directly followed by
    // "500" and captures the left edge of the first. The match refers into boxes.output, which
    // must stay alive while m is read.
    ASSERT_TRUE(std::regex_search(
        boxes.output, m, std::regex(R"re(<word xMin="([0-9.]+)"[^>]*>1</word>\s*<word[^>]*>500</word>)re")))
        << boxes.output;
    // A point is 1/72 inch and an inch 25.4 mm, so an xMin of 283.5 gives about 100 mm.
    const double mm = std::stod(m[1].str()) * 25.4 / 72.0;
    // The 2 mm allowance is smaller than any shift the limits cause: an unlimited 0 would be 5 mm
    // off and 200 would be 35 mm off.
    EXPECT_NEAR(mm, c.printed_mm, 2.0);
  }
}

TEST_F(WageLetterPrint, NothingChosenOrNoViewPrintsNothing) {
  PrintOutputs out = Print(&view);
  EXPECT_TRUE(out.pages.empty());
  EXPECT_TRUE(dialogs->saw("Výběru neodpovídají žádné položky."));
  AddLetter(11, "Novák", "Jan", 25000);
  // A letter is now in the list, so the missing view alone stops this print.
  out = Print(nullptr);
  EXPECT_TRUE(out.pages.empty());
  EXPECT_TRUE(dialogs->saw("Interní chyba při vytváření sestavy - iETIF=nil"));
  // the company parameters stay the program's
  EXPECT_NE(params::CompanyParamsOrNull(), nullptr);
}

// Printing where the program had no company parameters yet: the print
// reads them for the run and lets them go again; parameters that were in
// place stay.
TEST_F(WageLetterPrint, TheRunFreesOnlyTheCompanyParametersItMade) {
  AddLetter(11, "Novák", "Jan", 25000);
  // Installing null hands back the parameters in place, and the local pointer keeps them alive
  // during the print.
  std::unique_ptr<params::TParam> installed = params::SetCompanyParams(nullptr);
  PrintOutputs out = Print(&view);
  // Checked before the old parameters return, which would hide any the run had left behind. They
  // are back in place before the first ASSERT, so an early exit cannot destroy them with the local
  // pointer.
  EXPECT_EQ(params::CompanyParamsOrNull(), nullptr);
  (void)params::SetCompanyParams(std::move(installed));
  ASSERT_EQ(out.pages.size(), 1u) << dialogs->texts();
  EXPECT_TRUE(PageHas(out.pages[0][0], "Novák Jan"));
  out = Print(&view);
  EXPECT_NE(params::CompanyParamsOrNull(), nullptr);
}

// The logo and the power-of-attorney text belong to the customer variant
// 56 only; the logo is the installation's picture, left out when missing.
TEST_F(WageLetterPrint, LogoAndPowerOfAttorneyOnlyForTheirVariant) {
  ASSERT_TRUE(params::CompanyParams().SetItemByKey("P085", "Ing. Petr Dvořák"));
  const std::string logo = base::StartParams().GetKonLogoImagePath(2);
  std::filesystem::create_directories(std::filesystem::path(logo).parent_path());
  const struct Case {
    const char* variant;
    int logo;
    bool picture_installed;
    int images;
    bool attorney_text;
  } cases[] = {
      {"56", 2, true, 1, true}, {"56", 0, true, 0, true}, {"56", 2, false, 0, true}, {"0", 2, true, 0, false}};
  // The power of attorney is set for all cases, so a missing text can only come from the variant
  // in P018.
  payrolldata::Type_MzdVym_obj& l = AddLetter(11, "Novák", "Jan", 25000);
  l.SetPowerOfAttorney(true);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.variant) + " logo " + std::to_string(c.logo));
    ASSERT_TRUE(params::CompanyParams().SetItemByKey("P018", c.variant));
    l.SetLogo(static_cast<std::uint8_t>(c.logo));
    // Removes the picture of the previous case, so the third case really runs without one;
    // removing a file that does not exist is no error.
    std::filesystem::remove(logo);
    if (c.picture_installed) {
      QImage plain(40, 20, QImage::Format_RGB32);
      plain.fill(Qt::blue);
      ASSERT_TRUE(plain.save(QString::fromStdString(logo), "JPG"));
    }
    PrintOutputs out = Print(&view);
    ASSERT_EQ(out.pdfs.size(), 1u) << dialogs->texts();
    EXPECT_EQ(PageHas(out.pages[0][0], "Ing. Petr Dvořák (na základě plné moci)"), c.attorney_text);
    // The name itself prints for each variant; only the addition in brackets depends on it.
    EXPECT_TRUE(PageHas(out.pages[0][0], "Ing. Petr Dvořák"));
    const std::string pdf = SavedPdf(out.pdfs[0], "wage_letter_logo.pdf");
    ASSERT_EQ(testsupport::RunTool({"qpdf", "--check", pdf}).exit_code, 0);
    const auto list = testsupport::RunTool({"pdfimages", "-list", pdf});
    ASSERT_EQ(list.exit_code, 0) << list.output;
    // two heading lines, then one line per image
    int lines = 0;
    for (char ch : list.output) lines += ch == '\n' ? 1 : 0;
    // One image gives three lines, and 3 - 2 = 1; without images only the two heading lines
    // remain.
    EXPECT_EQ(lines - 2, c.images) << list.output;
  }
  // The picture lies at the path the print itself reads, so one left behind could appear in later
  // prints with logo 2.
  std::filesystem::remove(logo);
}

}  // namespace
}  // namespace pel::reports
