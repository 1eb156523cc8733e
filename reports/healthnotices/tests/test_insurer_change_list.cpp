// The printed change notices read back from the rendered pages (and once
// from the PDF): which notices each variant prints, the cover sheet's
// label, file name and count, the month groups on their own pages, the
// address texts and the caller's view left as it was.

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "master/kmen/KmenLayout.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "payrolldata/accounting/insurer_change_notices.h"
#include "reportengine/dispatch/ReportDispatcher.h"
#include "reportengine/output/SestVystup.h"
#include "reportengine/run/TSestava.h"
#include "printtemplates/KovraSes.h"
#include "reports/frame/CompositeReport.h"
#include "reports/frame/ReportUnits.h"
#include "reports/healthnotices/CollectiveNoticePrint.h"
#include "reports/healthnotices/InsurerChangeList.h"
#include "tableview/engine/U_WTIF.h"
#include "testsupport/fixtures/outside_tool.h"
#include "testsupport/reports/ReportCompanyTest.h"
#include "testsupport/reports/ReportPages.h"

namespace pel::reports::healthnotices {
namespace {

using testsupport::PageHas;
using testsupport::ReportPage;

// One notice together with the employee it belongs to. The house number goes only to the employee,
// and the year is fixed in Record.
struct InsurerChangeListPerson {
  std::uint16_t insurer;
  char code;
  const char* surname;
  int day, month;
  const char* street;
  const char* number;
  const char* town;
  const char* postcode;
};

// First name and birth number are the same for everybody, so the tests tell people apart by
// surname. The house number of the person is not copied, as the notice record takes none.
payrolldata::TWVetaHlaseniZmen Record(const InsurerChangeListPerson& p) {
  payrolldata::TWVetaHlaseniZmen r;
  r.Poj = p.insurer;
  r.KodZmeny = p.code;
  r.RodCis = "8001011234";
  // The casts are required: int variables in a braced list would be a narrowing conversion, which
  // does not compile.
  r.DatZmeny = {static_cast<std::uint8_t>(p.day), static_cast<std::uint8_t>(p.month), 2026};
  r.Prijmeni = p.surname;
  r.Jmeno = "Jan";
  r.Ulice = p.street;
  r.Obec = p.town;
  r.Psc = p.postcode;
  return r;
}

// Builds a view with notices and keeps the employees they point to. The tests print over this view
// or have a numbered report load a file of its own.
class InsurerChangeList : public testsupport::ReportCompanyTest {
 protected:
  // The order matters: the run state points to the view and may still have to restore its index
  // lists, so it is freed while the view exists. The view with its notices goes before the
  // employees those notices refer to.
  void TearDown() override {
    FreeInsurerChangeList();
    reportengine::dispatch::ClearReportUnits();
    view.reset();
    employees.clear();
    ReportCompanyTest::TearDown();
  }
  // The values come back in the header of the pages: P013 and P012 as "60200  Brno" with two
  // blanks, P006 as the plant name of the working list.
  void CompanyItems(params::TParam& p) override {
    ASSERT_TRUE(p.SetItemByKey("P006", "Závod Sever"));
    ASSERT_TRUE(p.SetItemByKey("P011", "Dlouhá"));
    ASSERT_TRUE(p.SetItemByKey("P012", "Brno"));
    ASSERT_TRUE(p.SetItemByKey("P013", "60200"));
  }
  // The notices in the view's change list, each linked to an employee whose
  // master record gives its name and address (with the house number the
  // notice itself does not keep).
  void Notices(const std::vector<InsurerChangeListPerson>& people) {
    view = std::make_unique<tableview::TExtTableIndexFilter>();
    view->EOLHlaseniZmen = std::make_unique<payrolldata::TExtObjectListHlaseniZmen>();
    view->EOLHlaseniZmen->SetFileName({});
    for (const InsurerChangeListPerson& p : people) {
      // The employee gets the same street, town and postcode as the notice, plus the house number,
      // so an address with a number on the page shows that the employee was consulted.
      auto k = std::make_unique<master::Type_Kmen_obj>();
      k->m().set_text(master::kmen::PRIJMENI, p.surname);
      k->m().set_text(master::kmen::KRESTNI, "Jan");
      for (const auto& [key, value] :
           {std::pair{"Y109a", p.street}, {"Y109b", p.number}, {"Y109c", p.town}, {"Y109d", p.postcode}})
        ASSERT_TRUE(k->SetItemByKey(key, value)) << key;
      auto n = std::make_unique<payrolldata::Type_HlaseniZmen_obj>(Record(p));
      // The notice gets a bare pointer. Moving the unique_ptr into the vector, or the vector
      // growing, does not move the employee itself, so the pointer stays valid as long as
      // `employees` holds it.
      n->SetMasterRecord(k.get());
      employees.push_back(std::move(k));
      view->EOLHlaseniZmen->Add(std::move(n));
    }
  }
  // Reads from the whole notice list (-1), where the row is the order in which Notices added the
  // people. EXPECT is used because ASSERT cannot stand in a function that returns a value.
  std::string Field(int row, const std::string& name) {
    std::string text;
    EXPECT_TRUE(GetChangeListFieldText(*view, row, -1, name, text)) << name;
    return text;
  }
  static std::string Dump(const std::vector<ReportPage>& pages) { return ::testing::PrintToString(pages); }

  // Declared before the view, so that the view is destroyed first even if TearDown did not empty
  // the two.
  std::vector<std::unique_ptr<master::Type_Kmen_obj>> employees;
  std::unique_ptr<tableview::TExtTableIndexFilter> view;
};

// Four notices of one month: two of insurer 111 and one each of 201 and 205. Černý has no street,
// so the number has to appear with the town as "Lhota 4".
const std::vector<InsurerChangeListPerson> kThreeInsurers = {
    {201, 'P', "Horák", 3, 1, "Polní", "7", "Opava", "74601"},
    {111, 'P', "Novák", 3, 1, "Dlouhá", "12", "Praha", "11000"},
    {111, 'O', "Černý", 20, 1, "", "4", "Lhota", "25001"},
    {205, 'O', "Malá", 5, 1, "Krátká", "1", "Kolín", "28002"},
};

// Goes through the exporter's entry point with render_only, so the output is examined without a
// preview being shown.
TEST_F(InsurerChangeList, CoverSheetListsTheVzpNoticesUnderTheExportersLabelFileAndCount) {
  Notices(kThreeInsurers);
  reportengine::TSestVystup* out = PrintChangeNoticeCoverSheet("MZDY0326", "12345670.00", *view, 2, true);
  ASSERT_NE(out, nullptr) << dialogs->texts();
  const auto pages = testsupport::PageTextLines(*out);
  ASSERT_EQ(pages.size(), 1u) << Dump(pages);
  const ReportPage& page = pages[0];
  // The count is padded to four places after the label's own blank, which makes four blanks before
  // the 2.
  for (const char* text : {"Průvodní list", "Label média :   MZDY0326", "Název souboru : 12345670.00",
                           "Celkový počet záznamů :    2", "za leden / 2026", "Novák Jan", "Černý Jan",
                           "Dlouhá 12", "Lhota 4", "Zkušební firma s.r.o.", "60200  Brno"})
    EXPECT_TRUE(PageHas(page, text)) << text << "\n" << Dump(pages);
  // Both remaining notices are in the view as well, so only the cover sheet's filter can keep them
  // off the page.
  EXPECT_FALSE(PageHas(page, "Horák")) << "another insurer's notice";
  EXPECT_FALSE(PageHas(page, "Malá"));

  // The same output once more as a real file, so that outside tools judge the structure of the PDF
  // and whether its accented texts can be extracted.
  std::string pdf;
  ASSERT_TRUE(out->WritePdf(pdf));
  const std::string file = period.data_dir() + "pruvodni.pdf";
  std::ofstream(file, std::ios::binary) << pdf;
  const auto check = testsupport::RunTool({"qpdf", "--check", file});
  EXPECT_EQ(check.exit_code, 0) << check.output;
  const std::string text = testsupport::RunTool({"pdftotext", "-layout", file, "-"}).output;
  for (const char* t : {"Průvodní list", "Název souboru : 12345670.00", "Novák Jan", "Dne :", "razítko zaměstnavatele a podpis"})
    EXPECT_NE(text.find(t), std::string::npos) << t << "\n" << text;
}

TEST_F(InsurerChangeList, CoverSheetGivesTheViewItsIndexListsBack) {
  Notices(kThreeInsurers);
  payrolldata::TExtObjectListHlaseniZmen& list = *view->EOLHlaseniZmen;
  const auto all = [](core::TObject*, int) { return true; };
  // Two lists with the same contents but different numbers, so a restore that mixes up the current
  // and the previous one is noticed.
  const int earlier = list.CreateFilteredIndexList(all);
  const int current = list.CreateFilteredIndexList(all);
  (void)list.NastavAktualIndexOL(earlier);
  (void)list.NastavAktualIndexOL(current);
  // The view holds its own copy of the current number, and the cover sheet has to restore this one
  // too.
  view->AktIndexOL = current;
  ASSERT_NE(PrintChangeNoticeCoverSheet("L", "F", *view, 2, true), nullptr);
  // Checked before the free: the run leaves its filtered list current until then, so two of the
  // four notices count.
  EXPECT_EQ(list.CountOf(list.PrectiIndexOL()), 2) << "only the VZP notices while it prints";
  FreeInsurerChangeList();
  EXPECT_EQ(list.PrectiIndexOL(), current);
  EXPECT_EQ(list.PreviousIndexOL(), earlier);
  EXPECT_EQ(view->AktIndexOL, current);
  // Index lists are numbered upwards, so a highest number equal to the caller's last list means
  // that none was left behind.
  EXPECT_EQ(list.IndexListHighIndex(), current) << "the cover sheet's own index list is gone";
  EXPECT_EQ(list.CountOf(current), 4);
}

// Bílá is added last but has a January date, so she must join Novák on the first page. This needs
// the sort before printing as well as the page break at a new month.
TEST_F(InsurerChangeList, CollectiveNoticeFormPutsEachChangeMonthOnItsOwnPage) {
  Notices({{111, 'P', "Novák", 3, 1, "Dlouhá", "12", "Praha", "11000"},
           {111, 'O', "Černý", 14, 2, "Úzká", "4", "Brno", "60200"},
           {111, 'P', "Bílá", 21, 1, "Nová", "9", "Kolín", "28002"}});
  reportengine::TSestVystup* out = RunInsurerChangeList(kCollectiveNoticeForm, view.get(), true);
  ASSERT_NE(out, nullptr) << dialogs->texts();
  const auto pages = testsupport::PageTextLines(*out);
  ASSERT_EQ(pages.size(), 2u) << Dump(pages);
  EXPECT_TRUE(PageHas(pages[0], "Hromadné oznámení zaměstnavatele"));
  EXPECT_TRUE(PageHas(pages[0], "za leden / 2026"));
  EXPECT_TRUE(PageHas(pages[0], "Novák Jan"));
  EXPECT_TRUE(PageHas(pages[0], "Bílá Jan"));
  EXPECT_FALSE(PageHas(pages[0], "Černý Jan"));
  EXPECT_TRUE(PageHas(pages[1], "za únor / 2026"));
  EXPECT_TRUE(PageHas(pages[1], "Černý Jan"));
  EXPECT_TRUE(PageHas(pages[1], "14.02.2026"));
}

// Unlike the cover sheet, this variant keeps the notices of all three insurers, each under a
// heading with the insurer's code, and prints the address as one line.
TEST_F(InsurerChangeList, WorkingListPrintsEveryInsurersNoticesWithTheirAddressLine) {
  Notices(kThreeInsurers);
  reportengine::TSestVystup* out = RunInsurerChangeList(kChangeWorkingList, view.get(), true);
  ASSERT_NE(out, nullptr) << dialogs->texts();
  const auto pages = testsupport::PageTextLines(*out);
  ASSERT_EQ(pages.size(), 1u) << "the company does not ask for a page per group\n" << Dump(pages);
  for (const char* text : {"hlášení změn zdravotní pojišťovně za období", "Závod Sever",
                           "Příjmení a jméno", "Zdravotní pojišťovna 111", "Zdravotní pojišťovna 201", "Horák Jan", "Novák Jan", "Malá Jan",
                           "Polní 7, Opava, 74601", "Lhota 4, 25001"})
    EXPECT_TRUE(PageHas(pages[0], text)) << text << "\n" << Dump(pages);
}

// Checks the getter directly, without printing. Each case gives the three address columns for one
// person, covering an absent street, an absent town and numbers made of zeros.
TEST_F(InsurerChangeList, AddressTextsOfTheColumns) {
  struct Case {
    InsurerChangeListPerson person;
    const char* street_line;  // _Ulice
    const char* town;         // _AdresaObec
    const char* address;      // _Adresa
  };
  const std::vector<Case> cases = {
      {{111, 'P', "A", 3, 1, "Dlouhá", "12", "Praha", "11000"}, "Dlouhá 12", "Praha", "Dlouhá 12, Praha, 11000"},
      {{111, 'P', "B", 3, 1, "", "12", "Lhota", "25001"}, "", "Lhota 12", "Lhota 12, 25001"},
      // A house number or a postcode of zeros only is no number.
      {{111, 'P', "C", 3, 1, "", "0", "Lhota", "25001"}, "", "Lhota", "Lhota, 25001"},
      {{111, 'P', "D", 3, 1, "Hlavní", "5", "Lhota", "0"}, "Hlavní 5", "Lhota", "Hlavní 5, Lhota, "},
      {{111, 'P', "E", 3, 1, "Hlavní", "5", "", "25001"}, "Hlavní 5", "", "Hlavní 5, 25001"},
  };
  std::vector<InsurerChangeListPerson> people;
  // Case i becomes row i, since Notices keeps the order and nothing sorts the list here.
  for (const Case& c : cases) people.push_back(c.person);
  Notices(people);
  for (std::size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(cases[i].person.surname);
    const int row = static_cast<int>(i);
    EXPECT_EQ(Field(row, "_Ulice"), cases[i].street_line);
    EXPECT_EQ(Field(row, "_AdresaObec"), cases[i].town);
    EXPECT_EQ(Field(row, "_Adresa"), cases[i].address);
  }
}

// The processing period is 03/2026 while the notices are dated January and November, which shows
// that the title goes by the company parameter and the columns by the date of the notice.
TEST_F(InsurerChangeList, PeriodAndNoticeItemsOfTheColumns) {
  Notices({{111, 'P', "Novák", 3, 1, "Dlouhá", "12", "Praha", "11000"},
           {999, 'O', "Malá", 30, 11, "Krátká", "1", "Kolín", "28002"}});
  EXPECT_EQ(ChangeListTitle(kChangeWorkingList), "Podklad pro hlášení změn zdravotní pojišťovně za období 03/2026");
  EXPECT_EQ(ChangeListTitle(kCollectiveNoticeForm), "Hromadné oznámení zaměstnavatele");
  EXPECT_EQ(ChangeListTitle(9), "Průvodní list");
  EXPECT_EQ(Field(0, "_ZaObdobi"), "za leden / 2026");
  EXPECT_EQ(Field(0, "_DatZm"), "1");
  EXPECT_EQ(Field(1, "_ZaObdobi"), "za listopad / 2026");
  EXPECT_EQ(Field(1, "_DatZm"), "11");
  EXPECT_EQ(Field(0, "KodZmeny"), "P");
  EXPECT_EQ(Field(1, "DatZmeny"), "30.11.2026");
  EXPECT_EQ(Field(1, "Poj"), "999");
  // Field also expects the getter to succeed, so an unknown short name counts as an empty text and
  // not as a column that is not there.
  EXPECT_EQ(Field(1, "_ZkratkaZdr"), "") << "an insurer without a levy record";
  // The list has rows 0 and 1, so row 2 is just past the end. The old text shows that a refused
  // call clears its output as well.
  std::string text = "stale";
  EXPECT_FALSE(GetChangeListFieldText(*view, 2, -1, "Poj", text)) << "no such row";
  EXPECT_EQ(text, "");
}

// Report 45 loads the year's notices itself; its parameter chooses the
// variant, and any parameter but 1 or 2 prints the cover sheet.
TEST_F(InsurerChangeList, NumberedReportPrintsTheVariantOfItsParameter) {
  {
    // Opening for output creates the file or empties an existing one, so the report later reads
    // just the notices saved here. The block ends the life of `file` before the report opens the
    // same file.
    std::ofstream(base::StartParams().GetHlaspCurrentFilePath(), std::ios::binary).flush();
    payrolldata::TExtObjectListHlaseniZmen file;
    for (const InsurerChangeListPerson& p : kThreeInsurers) file.Add(std::make_unique<payrolldata::Type_HlaseniZmen_obj>(Record(p)));
    file.OpenForWrite();
    ASSERT_TRUE(file.SaveAll()) << dialogs->texts();
  }
  reports::RegisterReportUnits();
  struct Case {
    std::int32_t parameter;
    const char* title;
    bool other_insurers;
  };
  // 7 and 0 are within a byte but name no variant, and 300 lies beyond it; all three have to end
  // in the cover sheet.
  for (const Case& c : std::vector<Case>{{2, "hlášení změn zdravotní pojišťovně za období", true},
                                         {1, "Hromadné oznámení zaměstnavatele", true},
                                         {7, "Průvodní list", false},
                                         {0, "Průvodní list", false},
                                         {300, "Průvodní list", false}}) {
    SCOPED_TRACE(c.parameter);
    base::StartParams().SetActionParameter(c.parameter);
    int shown = 0;
    // Runs through the registered report 45 with its preview captured, hence the earlier
    // RegisterReportUnits and the check that exactly one preview was shown.
    const auto pages = testsupport::RunReportPages(45, &shown);
    ASSERT_EQ(shown, 1) << dialogs->texts();
    ASSERT_FALSE(pages.empty());
    EXPECT_TRUE(PageHas(pages[0], c.title)) << Dump(pages);
    // The names are searched on all pages, because a variant may put the insurers on separate
    // pages.
    bool horak = false, novak = false;
    for (const ReportPage& page : pages) {
      horak = horak || PageHas(page, "Horák");
      novak = novak || PageHas(page, "Novák");
    }
    EXPECT_TRUE(novak) << Dump(pages);
    EXPECT_EQ(horak, c.other_insurers) << Dump(pages);
    // Of the four saved notices the two of insurer 111 are counted, without any exporter giving a
    // number.
    if (!c.other_insurers) {
      EXPECT_TRUE(PageHas(pages[0], "Celkový počet záznamů :    2")) << "its own notices counted";
    }
  }
}

// Two ways to have nothing to print: a cover sheet whose filter finds no notice of insurer 111,
// and a form over a current index list that is empty from the start.
TEST_F(InsurerChangeList, NothingToPrintIsRefusedByThePrintJob) {
  Notices({{201, 'P', "Horák", 3, 1, "Polní", "7", "Opava", "74601"}});
  // The screen's view also holds its employees: they are no rows to print.
  view->EOLKmen = std::make_unique<master::TExtObjectListKmen>();
  // One employee is enough to give the job a row if it ever fell back on counting employees, and
  // the print would then not be null.
  view->EOLKmen->Add(std::make_unique<master::Type_Kmen_obj>());
  EXPECT_EQ(PrintChangeNoticeCoverSheet("L", "F", *view, 0, true), nullptr) << "no VZP notice";
  EXPECT_TRUE(dialogs->texts().find("Pro sestavu nejsou data") != std::string::npos) << dialogs->texts();
  FreeInsurerChangeList();
  // The view had no index list before, so -1 shows that a refused cover sheet is undone as well.
  EXPECT_EQ(view->EOLHlaseniZmen->PrectiIndexOL(), -1);
  // A selection without notices, the view's rows being its employees.
  payrolldata::TExtObjectListHlaseniZmen& list = *view->EOLHlaseniZmen;
  (void)list.NastavAktualIndexOL(list.CreateFilteredIndexList([](core::TObject*, int) { return false; }));
  // The notice of 201 is still in the list, but the current index list selects none, and the form
  // must respect that selection.
  EXPECT_EQ(RunInsurerChangeList(kCollectiveNoticeForm, view.get(), true), nullptr);
}

}  // namespace
}  // namespace pel::reports::healthnotices

// ---- the insurers' forms -----------------------------------------------------

namespace pel::reports::healthnotices {
namespace {

// Reuses the people, the view and the company of the change-list tests for the prints on the
// insurers' forms.
class CollectiveNoticePrint : public InsurerChangeList {
 protected:
  // Both prints are ended before the base class releases the view they may still refer to; the
  // calls also run after tests that used only one of them or none.
  void TearDown() override {
    FreeVzpChangeNotice();
    FreeInsurerChangeNotice();
    InsurerChangeList::TearDown();
  }
  void CompanyItems(params::TParam& p) override {
    InsurerChangeList::CompanyItems(p);
    // This value is the "1234" that the form of insurer 201 is checked for.
    ASSERT_TRUE(p.SetItemByKey("P073", "1234"));
    ASSERT_TRUE(p.SetItemByKey("P046", "5"));
  }
  // The notices of one insurer in the view's current index list, as the
  // change list screen hands them over.
  void OnlyInsurer(std::uint16_t code) {
    payrolldata::TExtObjectListHlaseniZmen& list = *view->EOLHlaseniZmen;
    const int number = list.CreateFilteredIndexList([code](core::TObject* item, int) {
      return static_cast<payrolldata::Type_HlaseniZmen_obj*>(item)->Record().Poj == code;
    });
    (void)list.NastavAktualIndexOL(number);
    // The view and its notice list each keep a current number, and the two have to agree.
    view->AktIndexOL = number;
  }
  // A null job gives no pages, so a failed print shows up as a wrong page count and not as a
  // crash.
  static std::vector<ReportPage> Pages(printtemplates::TExtKovraSes* job) {
    return job == nullptr ? std::vector<ReportPage>{} : testsupport::PageTextLines(*job->Report().output);
  }
};

// January and February for insurer 111, which makes two pages wherever months are separated, and
// one notice of 201 that must stay off the VZP ČR prints.
const std::vector<InsurerChangeListPerson> kTwoMonthsOfVzp = {
    {111, 'P', "Novák", 3, 1, "Dlouhá", "12", "Praha", "11000"},
    {111, 'O', "Černý", 14, 2, "", "4", "Lhota", "25001"},
    {201, 'P', "Horák", 3, 1, "Polní", "7", "Opava", "74601"},
};

// Both the selection and the month break are checked: each page has its own period and person, and
// the notice of 201 is on neither. The company's postcode is set as "60200" and expected as "602
// 00".
TEST_F(CollectiveNoticePrint, VzpFormPutsEachChangeMonthOnAPageWithItsPeriod) {
  Notices(kTwoMonthsOfVzp);
  OnlyInsurer(111);
  auto job = PrintVzpChangeNotice(kVzpForm, view.get());
  ASSERT_NE(job, nullptr) << dialogs->texts();
  const auto pages = Pages(job.get());
  ASSERT_EQ(pages.size(), 2u) << Dump(pages);
  for (const char* text : {"1 / 2026", "Zkušební firma s.r.o.", "Novák", "Dlouhá", "11000", "Praha", "602 00"})
    EXPECT_TRUE(PageHas(pages[0], text)) << text << "\n" << Dump(pages);
  EXPECT_FALSE(PageHas(pages[0], "Černý"));
  EXPECT_TRUE(PageHas(pages[1], "2 / 2026")) << Dump(pages);
  EXPECT_TRUE(PageHas(pages[1], "Černý"));
  EXPECT_TRUE(PageHas(pages[1], "Lhota")) << "the town stands in the street line";
  EXPECT_FALSE(PageHas(pages[0], "Horák"));
  EXPECT_FALSE(PageHas(pages[1], "Horák"));

  std::string pdf;
  ASSERT_TRUE(job->Report().output->WritePdf(pdf));
  const std::string file = period.data_dir() + "hoz.pdf";
  std::ofstream(file, std::ios::binary) << pdf;
  const auto check = testsupport::RunTool({"qpdf", "--check", file});
  EXPECT_EQ(check.exit_code, 0) << check.output;
  // The blank at the end of "1 / 2 " matters in the list below: without it the period "1 / 2026"
  // would satisfy the check for the page number.
  const std::string text = testsupport::RunTool({"pdftotext", "-layout", file, "-"}).output;
  // The page of pages in the footer.
  for (const char* t : {"1 / 2026", "2 / 2026", "Novák", "Černý", "1 / 2 ", "2 / 2 "})
    EXPECT_NE(text.find(t), std::string::npos) << t << "\n" << text;
}

// The first person has no street, so the town takes the house number; the second has a postcode of
// zeros, so the line ends after the town.
TEST_F(CollectiveNoticePrint, VzpChangeListAndItsAddressLine) {
  Notices({{111, 'P', "Novák", 3, 1, "", "12", "Lhota", "25001"},
           {111, 'O', "Černý", 4, 1, "Hlavní", "5", "Kolín", "0"}});
  auto job = PrintVzpChangeNotice(kVzpChangeList, view.get());
  ASSERT_NE(job, nullptr) << dialogs->texts();
  const auto pages = Pages(job.get());
  ASSERT_EQ(pages.size(), 1u) << Dump(pages);
  for (const char* text : {"Podklad pro hlášení změn VZP za období", "Závod Sever", "Příjmení a jméno", "Novák Jan",
                           "Lhota 12, 25001", "Hlavní 5, Kolín,", "04.01.2026"})
    EXPECT_TRUE(PageHas(pages[0], text)) << text << "\n" << Dump(pages);
  EXPECT_FALSE(PageHas(pages[0], "Kolín, 0")) << "a postcode of 0 is left out";
}

// No selection is made beforehand: the print has to take the two notices of insurer 111 out of all
// three by itself.
TEST_F(CollectiveNoticePrint, VzpCoverSheetNamesTheExportedFile) {
  Notices(kTwoMonthsOfVzp);
  payrolldata::TExtObjectListHlaseniZmen& list = *view->EOLHlaseniZmen;
  const TCoverSheetSource exported{"MZDY0326", "12345670.00", 2};
  auto job = PrintVzpChangeNotice(kVzpCoverSheet, view.get(), &exported);
  ASSERT_NE(job, nullptr) << dialogs->texts();
  // Freed before the pages are read, which shows that the returned job stands on its own once the
  // run state has ended.
  FreeVzpChangeNotice();
  // No index list existed before the print, so both the current number and the highest one must be
  // back at -1.
  EXPECT_EQ(list.PrectiIndexOL(), -1) << "the view's own index list again";
  EXPECT_EQ(list.IndexListHighIndex(), -1);
  const auto pages = Pages(job.get());
  ASSERT_EQ(pages.size(), 2u) << "a page per change month\n" << Dump(pages);
  for (const char* text : {"Průvodní list", "Label média :   MZDY0326", "Název souboru : 12345670.00",
                           "Celkový počet záznamů :    2", "za leden / 2026", "VZP", "Novák Jan", "Dlouhá 12"})
    EXPECT_TRUE(PageHas(pages[0], text)) << text << "\n" << Dump(pages);
  EXPECT_TRUE(PageHas(pages[1], "za únor / 2026"));
  EXPECT_TRUE(PageHas(pages[1], "Lhota 4")) << "without a street the town and the number";
  for (const ReportPage& page : pages) EXPECT_FALSE(PageHas(page, "Horák"));

  // Printed without an export it counts the notices it prints.
  auto own = PrintVzpChangeNotice(kVzpCoverSheet, view.get());
  ASSERT_NE(own, nullptr);
  EXPECT_TRUE(PageHas(Pages(own.get())[0], "Celkový počet záznamů :    2"));
}

// Month and year are separate columns on this form, while the VZP ČR form has them in one text, "1
// / 2026".
TEST_F(CollectiveNoticePrint, OtherInsurersFormShowsMonthAndYearApartAndTheHouseNumbers) {
  Notices(kTwoMonthsOfVzp);
  // Row 2 is Horák, the only person of insurer 201 in this set.
  employees[2]->SetItemByKey("Y109f", "9");
  OnlyInsurer(201);
  auto job = PrintInsurerChangeNotice(kVzpForm, view.get(), 201);
  ASSERT_NE(job, nullptr) << dialogs->texts();
  EXPECT_EQ(InsurerChangeNoticeCode(), 201);
  const auto pages = Pages(job.get());
  ASSERT_EQ(pages.size(), 1u) << Dump(pages);
  for (const char* text : {"1", "2026", "Horák", "Polní", "Opava", "74601", "1234", "602 00"})
    EXPECT_TRUE(PageHas(pages[0], text)) << text << "\n" << Dump(pages);
  EXPECT_FALSE(PageHas(pages[0], "Novák"));
  std::string mes, rok;
  // Row 0 here belongs to the index list made by OnlyInsurer, so it is Horák and not the first
  // person added.
  ASSERT_TRUE(InsurerChangeNoticeFieldText(*view, 0, view->AktIndexOL, "_ObdobiMes", mes));
  ASSERT_TRUE(InsurerChangeNoticeFieldText(*view, 0, view->AktIndexOL, "_ObdobiRok", rok));
  EXPECT_EQ(mes + "|" + rok, "1|2026");
}

// The mode changes the street column: the form prints "Dlouhá" and leaves the number to
// _AdrCisDomu, the other two modes print "Dlouhá 12/3". The second person has no street, so the
// town stands in its place, and her postcode of zeros leaves "Lhota 12, ".
TEST_F(CollectiveNoticePrint, ColumnTextsOfTheVzpPrintByMode) {
  Notices({{111, 'P', "A", 3, 1, "Dlouhá", "12", "Praha", "11000"}, {111, 'P', "B", 3, 1, "", "12", "Lhota", "0"}});
  // This second number follows a slash: "12" and "3" give "12/3". The other person has none and
  // keeps "12".
  employees[0]->SetItemByKey("Y109f", "3");
  struct Case {
    int row, mode;
    const char* field;
    const char* text;
  };
  for (const Case& c : std::vector<Case>{{0, kVzpForm, "_Obdobi", "1 / 2026"},
                                         {0, kVzpForm, "_ZaObdobi", "za leden / 2026"},
                                         {0, kVzpForm, "_DatZm", "1"},
                                         {0, kVzpForm, "_AdrCisDomu", "12/3"},
                                         {1, kVzpForm, "_AdrCisDomu", "12"},
                                         {0, kVzpForm, "_Ulice", "Dlouhá"},
                                         {1, kVzpForm, "_Ulice", "Lhota"},
                                         {0, kVzpChangeList, "_Ulice", "Dlouhá 12/3"},
                                         {1, kVzpCoverSheet, "_Ulice", "Lhota 12"},
                                         {1, kVzpForm, "_AdresaObec", "Lhota 12"},
                                         {0, kVzpForm, "_Adresa", "Dlouhá 12/3, Praha, 11000"},
                                         {1, kVzpForm, "_Adresa", "Lhota 12, "},
                                         {1, kVzpForm, "KodZmeny", "P"}}) {
    std::string text;
    EXPECT_TRUE(VzpChangeNoticeFieldText(*view, c.row, -1, c.mode, c.field, text)) << c.field;
    EXPECT_EQ(text, c.text) << c.field << " row " << c.row << " mode " << c.mode;
  }
}

// The selection for 205 is empty, and the employee in the view would give a row if the job counted
// employees instead. The cover sheet then finds no notice of insurer 111 either.
TEST_F(CollectiveNoticePrint, NoNoticeOfTheInsurerPrintsNothing) {
  Notices({{201, 'P', "Horák", 3, 1, "Polní", "7", "Opava", "74601"}});
  view->EOLKmen = std::make_unique<master::TExtObjectListKmen>();
  view->EOLKmen->Add(std::make_unique<master::Type_Kmen_obj>());
  OnlyInsurer(205);
  view->AktIndexOL = -1;  // the view's rows are its employees
  EXPECT_EQ(PrintInsurerChangeNotice(kVzpForm, view.get(), 205), nullptr);
  EXPECT_EQ(PrintVzpChangeNotice(kVzpCoverSheet, view.get()), nullptr) << "no VZP ČR notice";
  EXPECT_NE(dialogs->texts().find("Pro sestavu nejsou data"), std::string::npos) << dialogs->texts();
}

// 999 belongs to neither print: it has no picture, is not 111 and is refused by the test for other
// insurers.
TEST_F(CollectiveNoticePrint, FormPicturesAndLoadTestsByInsurer) {
  const struct {
    int code;
    const char* picture;
  } pictures[] = {{111, "VZP_HOZ.jpg"},   {201, "VOZP_HOZ.jpg"}, {205, "CPZP_HOZ.jpg"}, {207, "OZP_HOZ.jpg"},
                  {209, "Skoda_HOZ.jpg"}, {211, "ZPMV_HOZ.jpg"}, {213, "RBP_HOZ.jpg"},  {217, "ZPMA_HOZ.jpg"},
                  {228, "Media_HOZ.jpg"}, {999, ""},             {0, ""}};
  for (const auto& c : pictures) EXPECT_EQ(InsurerFormPicture(c.code), c.picture) << c.code;
  for (const std::uint16_t code : {111, 201, 213, 228, 999}) {
    payrolldata::Type_HlaseniZmen_obj n(Record({code, 'P', "A", 1, 1, "", "", "", ""}));
    EXPECT_EQ(IsVzpChangeNotice(&n), code == 111) << code;
    EXPECT_EQ(IsOtherInsurerChangeNotice(&n), code != 111 && code != 999) << code;
  }
}

// The insurers' forms are rendered one by one and shown as one preview.
TEST_F(CollectiveNoticePrint, FormsOfTwoOneAndThreePagesShowAsOneOfSix) {
  std::vector<InsurerChangeListPerson> people = kTwoMonthsOfVzp;
  // Three months for insurer 205 give three pages, next to two for 111 and one for 201, six
  // altogether.
  for (int month : {1, 2, 3}) people.push_back({205, 'P', "Malá", 2, month, "Krátká", "1", "Kolín", "28002"});
  Notices(people);
  OnlyInsurer(111);
  auto vzp = PrintVzpChangeNotice(kVzpForm, view.get());
  // Each print's run state is ended before the next begins, while the finished jobs are kept for
  // joining.
  FreeVzpChangeNotice();
  OnlyInsurer(201);
  auto vozp = PrintInsurerChangeNotice(kVzpForm, view.get(), 201);
  FreeInsurerChangeNotice();
  OnlyInsurer(205);
  auto cpzp = PrintInsurerChangeNotice(kVzpForm, view.get(), 205);
  FreeInsurerChangeNotice();
  ASSERT_TRUE(vzp && vozp && cpzp) << dialogs->texts();
  int shown = 0;
  // The joined preview is captured as a single one; the jobs must still be alive at this point
  // because only bare pointers are passed.
  const auto pages = testsupport::CapturePreviewPages(
      [&] { EXPECT_TRUE(ShowReportsAsOne({vzp.get(), vozp.get(), cpzp.get()})); }, &shown);
  EXPECT_EQ(shown, 1);
  ASSERT_EQ(pages.size(), 6u) << Dump(pages);
  // The pages must keep the order in which the jobs were passed: two of 111, one of 201, then
  // three of 205.
  EXPECT_TRUE(PageHas(pages[0], "Novák"));
  EXPECT_TRUE(PageHas(pages[1], "Černý"));
  EXPECT_TRUE(PageHas(pages[2], "Horák"));
  for (int p = 3; p < 6; ++p) EXPECT_TRUE(PageHas(pages[p], "Malá")) << p;
}

// Report 150 prints the VZP ČR notices of the year's file in the mode of
// its parameter, the form when the parameter names no mode.
TEST_F(CollectiveNoticePrint, NumberedReportPrintsTheModeOfItsParameter) {
  {
    // Starts from an empty file, then saves the three notices. The list goes out of scope before
    // report 150 reads the file.
    std::ofstream(base::StartParams().GetHlaspCurrentFilePath(), std::ios::binary).flush();
    payrolldata::TExtObjectListHlaseniZmen file;
    for (const InsurerChangeListPerson& p : kTwoMonthsOfVzp) file.Add(std::make_unique<payrolldata::Type_HlaseniZmen_obj>(Record(p)));
    file.OpenForWrite();
    ASSERT_TRUE(file.SaveAll()) << dialogs->texts();
  }
  reports::RegisterReportUnits();
  struct Case {
    std::int32_t parameter;
    const char* text;
    std::size_t pages;
  };
  // The change list keeps both months on one page, whereas the cover sheet and the form take one
  // page for each. Parameter 0 names no mode and must give the same result as 1.
  for (const Case& c : std::vector<Case>{{2, "Podklad pro hlášení změn VZP za období", 1},
                                         {3, "Celkový počet záznamů :    2", 2},
                                         {1, "1 / 2026", 2},
                                         {0, "1 / 2026", 2}}) {
    SCOPED_TRACE(c.parameter);
    base::StartParams().SetActionParameter(c.parameter);
    int shown = 0;
    const auto pages = testsupport::RunReportPages(150, &shown);
    ASSERT_EQ(shown, 1) << dialogs->texts();
    ASSERT_EQ(pages.size(), c.pages) << Dump(pages);
    EXPECT_TRUE(PageHas(pages[0], c.text)) << Dump(pages);
    // The saved file also holds the notice of 201, so the report has to leave it out while
    // loading, in every mode.
    for (const ReportPage& page : pages) EXPECT_FALSE(PageHas(page, "Horák"));
  }
}

}  // namespace
}  // namespace pel::reports::healthnotices
