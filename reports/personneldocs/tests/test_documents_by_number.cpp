// The employment documents run by their numbers over a company of four
// employees with personal records: one document per marked employee in the
// order of the selection list, the subject and change texts the user
// enters, the employees each agreement offers, and nothing at all when the
// list is left without marking.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/archive/stored_text_scrambler.h"
#include "core/dates/S_DATE.h"
#include "core/dates/S_DATETEXT.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "master/pers/TExtObjectListPers.h"
#include "master/pers/TPersStream.h"
#include "master/pers/Type_Pers_obj.h"
#include "params/company/TParam.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "reports/frame/ReportSelection.h"
#include "reports/frame/ReportUnits.h"
#include "tableview/engine/U_WTIF.h"
#include "testsupport/reports/ReportPages.h"
#include "testsupport/reports/ReportRunTest.h"

namespace pel::reports::personneldocs {
namespace {

using testsupport::PageHas;

// The page's lines, for a failure's message.
std::string DocumentsByNumberLines(const testsupport::ReportPage& page) {
  std::string out;
  for (const auto& line : page) out += line + "\n";
  return out;
}

// Start builds the company and must come first in a test, as `run` is empty until then. Choose
// then installs the selector that answers for the user, and each report run calls it and leaves
// `key` and `offered` behind for the checks. Start, WritePersonnel and the `change` callback
// return void because ASSERT_TRUE can only stand in a function that returns nothing.
class EmploymentDocumentsByNumber : public testsupport::ReportRunTest {
 protected:
  // The selector set by Choose captures this fixture, so it must not stay registered once the test
  // object is gone. An empty function takes it off.
  void ResetHooks() override { (void)SetReportEmployeeSelector({}); }

  // 101 Novak (activity kind 1, probation 3), 102 Dvorak (kind 2, probation
  // 6), 103 Cerny (kind 22), 104 Maly (kind 1, work status 20).
  void Start() {
    samples::RunOptions options;
    options.month = 3;
    run = std::make_unique<samples::RunFixture>(options);
    // Kind and status decide who is offered. The agreements 94 and 106 take kind 1 and so offer
    // 101, while 95 and 107 take kinds 2 and 22 and offer 102 and 103. With status 20, employee
    // 104 is offered by the contract 92 alone, so he shows whether a report filters by status.
    const struct {
      int id;
      const char *surname, *first;
      std::uint8_t kind, status;
    } people[] = {{101, "Novak", "Jan", 1, 0}, {102, "Dvorak", "Petr", 2, 0}, {103, "Cerny", "Ota", 22, 0},
                  {104, "Maly", "Jiri", 1, 20}};
    std::vector<samples::RunEmployee> employees;
    for (const auto& p : people) {
      auto e = testsupport::NumberedEmployee(p.id);
      // The master record keeps names scrambled, so they are scrambled here, while the pages are
      // searched for the plain "Novak".
      e.surname = core::ScrambleStoredText(p.surname);
      e.first_name = core::ScrambleStoredText(p.first);
      e.employment = p.kind;
      e.work_state = p.status;
      // Printed as 01.03.2021, both as the start of employment and as the date after the town on
      // the contract.
      e.start_day = 1;
      e.start_month = 3;
      e.start_year = 2021;
      // Links the master record to the personal one: 101 gets position 1 and 104 gets 4.
      // WritePersonnel derives POZICE the same way, and the two must stay equal or a document
      // would take another person's probation.
      e.personnel_position = p.id - 100;
      employees.push_back(e);
    }
    WriteCompany(*run, employees);
    params::TParam& company = params::CompanyParams();
    // Probation of 3 and 6 months covers two Czech plural forms, "3 měsíce" for Novak and "6
    // měsíců" for Dvorak.
    WritePersonnel({{101, "3"}, {102, "6"}, {103, "0"}, {104, "1"}});
    // P012 is the town before the date, as in "Brno, 01.03.2021", and P085 the person named after
    // "Zastoupené:".
    ASSERT_TRUE(company.SetItemByKey("P012", "Brno"));
    ASSERT_TRUE(company.SetItemByKey("P085", "Ing. Petr Maly"));
    RegisterReportUnits();
  }

  // WP_KMEN.DTA: the employee's record at the position his master record
  // keeps, with his probation months.
  void WritePersonnel(const std::vector<std::pair<std::int32_t, const char*>>& probation) {
    const std::string path = base::StartParams().GetPersonnelMasterPathByKind(master::TExtObjectListPers::kCurrentFile);
    // An output stream does not create missing directories, so the lock file below could not be
    // written without this.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    // A one-byte lock file with the data file's name and the extension .LCK. The temporary stream
    // closes at the end of the statement, so the file is complete before the personnel stream is
    // created.
    std::ofstream(std::filesystem::path(path).replace_extension(".LCK")).put('\0');
    auto stream = master::TPersStream::Create(path, 1);
    ASSERT_TRUE(stream->WriteFileLabel('W', false));
    // Records are written in the order of the list, which has to run 101, 102, 103, 104 so that
    // the first record is position 1, the second position 2 and so on.
    for (const auto& [id, months] : probation) {
      master::Type_Pers_obj person;
      ASSERT_TRUE(person.SetItemByKey("PE014", months));
      master::TPersMemRecord r = person.Record();
      r.set(master::persmem::ID_ZAMESTNANCE, id);
      r.set(master::persmem::POZICE, id - 100);
      ASSERT_TRUE(stream->WriteRecord(r, false));
    }
  }

  // The selection list marks these employees in this order and records
  // the ones it offered; `change` may alter a marked record as the master
  // editor would have.
  void Choose(std::vector<std::int32_t> ids, std::function<void(master::Type_Kmen_obj&)> change = {}) {
    (void)SetReportEmployeeSelector([this, ids, change](tableview::TExtTableIndexFilter& view,
                                                        const std::string& key, int& list) {
      // Overwritten by each run, so a test that runs several reports has to check `key` and
      // `offered` before the next one.
      this->key = key;
      // One installed selector can serve several runs, and without clearing the second would
      // append its employees to those of the first.
      offered.clear();
      for (int i = 0; i < view.EOLKmen->Count(); ++i) offered.push_back(view.EOLKmen->RecordAt(i)->EmployeeId());
      list = view.EOLKmen->CreateEmptyIndexList();
      // The requested ids form the outer loop, so marks follow their order and not that of the
      // view: {102, 101} puts Dvorak first although the view holds 101 before him. An id the view
      // does not offer is passed over without an error.
      for (std::int32_t id : ids)
        for (int i = 0; i < view.EOLKmen->Count(); ++i)
          if (master::Type_Kmen_obj* e = view.EOLKmen->RecordAt(i); e->EmployeeId() == id) {
            // The change goes into the view's own record, before that record joins the list.
            if (change) change(*e);
            view.EOLKmen->AddToIndexList(e, list);
          }
      // True means the list was confirmed, even when `ids` is empty. Leaving it without marking is
      // the other answer, false.
      return true;
    });
  }

  std::unique_ptr<samples::RunFixture> run;
  std::string key;
  std::vector<std::int32_t> offered;
};

// The marks run against the order of the file, so pages sorted by employee number would fail here.
TEST_F(EmploymentDocumentsByNumber, ContractsInTheOrderOfTheSelectionList) {
  Start();
  Choose({102, 101});
  int shown = 0;
  const auto pages = testsupport::RunReportPages(92, &shown);
  EXPECT_EQ(key, "S17T");
  // Every employee of the file is offered, also one who has left.
  EXPECT_EQ(offered, (std::vector<std::int32_t>{101, 102, 103, 104}));
  // Two documents, but the print is shown once: both are pages of a single output.
  EXPECT_EQ(shown, 1);
  // A fatal check, because the lines below index both pages.
  ASSERT_EQ(pages.size(), 2u) << ::testing::PrintToString(pages);
  EXPECT_TRUE(PageHas(pages[0], "Dvorak"));
  EXPECT_FALSE(PageHas(pages[0], "Novak"));
  EXPECT_TRUE(PageHas(pages[0], "6 měsíců"));
  EXPECT_TRUE(PageHas(pages[1], "Novak"));
  EXPECT_TRUE(PageHas(pages[1], "3 měsíce"));
  for (const auto& page : pages) {
    for (const char* text : {"PRACOVNÍ SMLOUVA", "Zastoupené: Ing. Petr Maly",
                             "Uzavírají tuto pracovní smlouvu:", "Pracovní poměr vzniká dne:", "01.03.2021",
                             "neurčitou", "Brno, 01.03.2021", "podpis zaměstnance",
                             "a podpis zaměstnavatele", "12.", "Výpovědní důvody se řídí zákoníkem práce"})
      EXPECT_TRUE(PageHas(page, text)) << text << "\n" << DocumentsByNumberLines(page);
  }
  // No stamp configured: no question about it.
  EXPECT_FALSE(dialogs->saw("razítkem")) << dialogs->texts();
}

TEST_F(EmploymentDocumentsByNumber, LeftWithoutMarkingPrintsNothingAndSaysNothing) {
  Start();
  (void)SetReportEmployeeSelector([](tableview::TExtTableIndexFilter&, const std::string&, int&) { return false; });
  // With false from the selector a run has to stop before any dialog, so even 94, 95 and 96, which
  // otherwise ask for texts, must not have asked.
  for (int number : {92, 94, 95, 96, 97}) {
    SCOPED_TRACE(number);
    int shown = 0;
    EXPECT_TRUE(testsupport::RunReportPages(number, &shown).empty());
    EXPECT_EQ(shown, 0);
    EXPECT_TRUE(dialogs->entries().empty()) << dialogs->texts();
    EXPECT_TRUE(dialogs->text_requests().empty());
  }
  // Left with nobody marked: the print says there is nothing to print.
  Choose({});
  // The selector now returns true with an empty list. This also gives no page, but unlike the
  // refusal above it brings a message.
  int shown = 0;
  EXPECT_TRUE(testsupport::RunReportPages(97, &shown).empty());
  EXPECT_EQ(shown, 0);
  EXPECT_TRUE(dialogs->saw("Pro sestavu nejsou data ... sestava nebude vytvořena !")) << dialogs->texts();
}

TEST_F(EmploymentDocumentsByNumber, AgreementsOfferTheirKindsAndPrintTheSubject) {
  Start();
  Choose({101});
  // Answers are queued before the run, since the dialogs open while the report is being made.
  dialogs->queue_text("Úklid skladu");
  auto pages = testsupport::RunReportPages(94);
  EXPECT_EQ(key, "S11T");
  // 104 is of kind 1 as well, but his status 20 keeps him out.
  EXPECT_EQ(offered, (std::vector<std::int32_t>{101}));
  ASSERT_EQ(pages.size(), 1u) << dialogs->texts();
  for (const char* text : {"DOHODA O PRACOVNÍ ČINNOSTI", "Předmětem dohody je pracovní činnost:", "Úklid skladu",
                           "Dohoda se uzavírá od 01.03.2021", "Rozsah sjednané pracovní doby bude činit",
                           " 9.", "Novak"})
    EXPECT_TRUE(PageHas(pages[0], text)) << text << "\n" << DocumentsByNumberLines(pages[0]);
  ASSERT_EQ(dialogs->text_requests().size(), 1u);
  EXPECT_EQ(dialogs->text_requests()[0].caption, "Předmětem dohody je pracovní činnost: ");
  EXPECT_EQ(dialogs->text_requests()[0].max_length, 200);

  // The subject dialog cancelled: the agreement is printed without it.
  Choose({103, 102});
  // The only queued text was used up by the run for 94, so the dialog gets no answer here, which
  // counts as cancelling.
  pages = testsupport::RunReportPages(95);
  EXPECT_EQ(key, "S12T");
  // The offer keeps the order of the file, while the pages below follow the marks, 103 before 102.
  EXPECT_EQ(offered, (std::vector<std::int32_t>{102, 103}));
  ASSERT_EQ(pages.size(), 2u) << dialogs->texts();
  EXPECT_TRUE(PageHas(pages[0], "Cerny"));
  EXPECT_TRUE(PageHas(pages[1], "Dvorak"));
  for (const auto& page : pages)
    for (const char* text : {"DOHODA O PROVEDENÍ PRÁCE", "Předmětem dohody je provedení následující práce:",
                             "zahájen 01.03.2021. Předpokládaný rozsah", "Odměna je splatná po ukončení práce", "podpis zaměstnance"})
      EXPECT_TRUE(PageHas(page, text)) << text << "\n" << DocumentsByNumberLines(page);
  // The subject entered for 94 must not carry over into a later agreement.
  EXPECT_FALSE(PageHas(pages[0], "Úklid skladu"));
}

TEST_F(EmploymentDocumentsByNumber, ChangeAgreementWithItsDateAndText) {
  Start();
  Choose({101});
  // Answers are taken in the order of the questions: first the date of the change, then its text.
  dialogs->queue_text("01.04.2026");
  dialogs->queue_text("Místo výkonu práce se mění na Sklad Brno.");
  auto pages = testsupport::RunReportPages(96);
  EXPECT_EQ(key, "S22T");
  ASSERT_EQ(pages.size(), 1u) << dialogs->texts();
  const std::string today = core::DateToDotText(core::TodayDate());
  for (const char* text : {"DOHODA O ZMĚNĚ PRACOVNÍ SMLOUVY",
                           "Uzavírají dle §40 zákoníku práce dohodu o změně pracovní smlouvy:",
                           "Sjednaný obsah pracovní smlouvy se mění s účinností od 01.04.2026 takt",
                           "Místo výkonu práce se mění na Sklad Brno.", "Ostatní ustanovení pracovní smlouvy",
                           "Novak"})
    EXPECT_TRUE(PageHas(pages[0], text)) << text << "\n" << DocumentsByNumberLines(pages[0]);
  ASSERT_EQ(dialogs->text_requests().size(), 2u);
  EXPECT_EQ(dialogs->text_requests()[0].caption, "Datum změny");
  EXPECT_EQ(dialogs->text_requests()[0].initial, today);
  EXPECT_EQ(dialogs->text_requests()[1].max_length, 500);

  // Confirmed empty, the date is left out; the text cancelled, the block
  // stays empty.
  dialogs->queue_text("  .  .    ");
  pages = testsupport::RunReportPages(96);
  ASSERT_EQ(pages.size(), 1u) << dialogs->texts();
  // Two spaces stand between "od" and "takto:", because the date that would separate them is
  // empty.
  EXPECT_TRUE(PageHas(pages[0], "se mění s účinností od  takto:")) << DocumentsByNumberLines(pages[0]);
  EXPECT_FALSE(PageHas(pages[0], "Sklad Brno"));
  // Both cancelled: today's date.
  pages = testsupport::RunReportPages(96);
  ASSERT_EQ(pages.size(), 1u) << dialogs->texts();
  EXPECT_TRUE(PageHas(pages[0], "s účinností od " + today + " takt")) << DocumentsByNumberLines(pages[0]);
}

// An impossible date never reaches the legal document: it is refused with
// a message and asked again.
TEST_F(EmploymentDocumentsByNumber, ChangeAgreementRefusesAnImpossibleDate) {
  Start();
  Choose({101});
  // The first answer has the form of a date but names a day February does not have, the second is
  // no date at all, and the third is accepted. The fourth therefore goes to the text dialog.
  dialogs->queue_text("31.02.2026");
  dialogs->queue_text("abc");
  dialogs->queue_text("30.04.2026");
  dialogs->queue_text("Nová pracovní doba.");
  const auto pages = testsupport::RunReportPages(96);
  ASSERT_EQ(pages.size(), 1u) << dialogs->texts();
  EXPECT_TRUE(PageHas(pages[0], "s účinností od 30.04.2026 takt")) << DocumentsByNumberLines(pages[0]);
  for (const char* bad : {"31.02.2026", "abc"}) {
    EXPECT_FALSE(PageHas(pages[0], bad)) << DocumentsByNumberLines(pages[0]);
    EXPECT_TRUE(dialogs->saw(std::string("Chybné datum : ") + bad)) << dialogs->texts();
  }
  // Three questions for the date and one for the text.
  ASSERT_EQ(dialogs->text_requests().size(), 4u);
  EXPECT_EQ(dialogs->text_requests()[1].initial, "31.02.2026");  // asked again with what was typed
}

TEST_F(EmploymentDocumentsByNumber, TerminationWithTheLastDayAndTheReason) {
  Start();
  Choose({102}, [](master::Type_Kmen_obj& e) {
    // The field holds the first day after the employment, and the document prints the day before
    // it: 01.07.2026 becomes 30.06.2026, across the end of a month.
    ASSERT_TRUE(e.SetItemByKey("Y10abc", "01.07.2026"));
    ASSERT_TRUE(e.SetItemByKey("Y10e", "1"));
  });
  const auto pages = testsupport::RunReportPages(97);
  EXPECT_EQ(key, "S18T");
  ASSERT_EQ(pages.size(), 1u) << dialogs->texts();
  const std::string today = core::DateToDotText(core::TodayDate());
  for (const std::string& text :
       {std::string("DOHODA O ROZVÁZÁNÍ PRACOVNÍHO POMĚRU"),
        std::string("Pracovní poměr jmenovaného zaměstnance skončí dne: 30.06.2026"),
        std::string("Důvod ukončení pracovního poměru ( dle Zákoníku práce ) : ukon"), std::string("Dvorak"),
        std::string("Ing. Petr Maly")})
    EXPECT_TRUE(PageHas(pages[0], text)) << text << "\n" << DocumentsByNumberLines(pages[0]);
  // Dated today in the system's short form after the town.
  EXPECT_TRUE(PageHas(pages[0], "Brno, ")) << DocumentsByNumberLines(pages[0]);
  // The date and the reason come from the employee's record, so the user is asked nothing.
  EXPECT_TRUE(dialogs->text_requests().empty());
}

// The boxed forms: the identity filled from the master and personal
// records, the employer in three lines, the terms left empty.
TEST_F(EmploymentDocumentsByNumber, BoxedFormsOfTheAgreementsAndTheAmendment) {
  Start();
  params::TParam& company = params::CompanyParams();
  // The blanks around the street must be gone in print, and P073 and P046 are joined by a slash: "
  // Dlouhá ", "12" and "3" give "Dlouhá 12/3". The postal code 60200 is printed in groups as "602
  // 00".
  ASSERT_TRUE(company.SetItemByKey("P011", " Dlouhá "));
  ASSERT_TRUE(company.SetItemByKey("P073", "12"));
  ASSERT_TRUE(company.SetItemByKey("P046", "3"));
  ASSERT_TRUE(company.SetItemByKey("P013", "60200"));
  // The offers for 106 and 107 match those of 94 and 95. The amendment 108 takes all three kinds,
  // but still not 104 with his status 20.
  const struct {
    int number;
    const char* key;
    std::vector<std::int32_t> offered;
    const char *heading, *own;
  } cases[] = {
      {106, "S02T", {101}, "DOHODA O PRACOVNÍ ČINNOSTI", "Obě strany mohou dohodu vypovědět"},
      {107, "S03T", {102, 103}, "DOHODA O PROVEDENÍ PRÁCE", "Zaměstnanec může od dohody ustoupit"},
      {108, "S01T", {101, 102, 103}, "DODATEK K PRACOVNÍ SMLOUVĚ", "Jiné dodatky"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.number);
    // Marks the first employee the form should offer, 101 for 106 and 108 and 102 for 107.
    // Somebody outside the offer could not be marked and would give no page.
    Choose({c.offered.front()});
    const auto pages = testsupport::RunReportPages(c.number);
    EXPECT_EQ(key, c.key);
    EXPECT_EQ(offered, c.offered);
    ASSERT_EQ(pages.size(), 1u) << dialogs->texts();
    for (const std::string& text : {std::string(c.heading), std::string(c.own), std::string("Pan / paní"),
                                    std::string("01.01.1980"), std::string("Podpis zaměstnance")})
      EXPECT_TRUE(PageHas(pages[0], text)) << text << "\n" << DocumentsByNumberLines(pages[0]);
    // The two agreements print the employer's block, and the amendment must do without it.
    if (c.number != 108) {
      for (const char* text : {"Zkusebni firma s.r.o.", "Dlouhá 12/3", "Brno, PSČ  602 00", "01.03.2021",
                               "/ 5"})
        EXPECT_TRUE(PageHas(pages[0], text)) << text << "\n" << DocumentsByNumberLines(pages[0]);
    } else {
      EXPECT_FALSE(PageHas(pages[0], "Zkusebni firma")) << DocumentsByNumberLines(pages[0]);
    }
    EXPECT_TRUE(dialogs->text_requests().empty());
  }
}

}  // namespace
}  // namespace pel::reports::personneldocs
