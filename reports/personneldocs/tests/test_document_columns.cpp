// The employee's values the employment documents print: probation, term,
// dates, function and workplace, the employer's representative, the
// agreements' sentences and which employees each agreement offers, and the
// termination's last day and reason.

#include <gtest/gtest.h>

#include <QImage>

#include <algorithm>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "core/dates/S_DATE.h"
#include "core/dates/S_DATETEXT.h"
#include "master/kmen/KmenLayout.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "master/pers/Type_Pers_obj.h"
#include "params/company/TParam.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "printtemplates/KovraSes.h"
#include "reportengine/output/SestVystup.h"
#include "testsupport/fixtures/outside_tool.h"
#include "payrolldata/codelists/NumberedCodeLists.h"
#include "reports/personneldocs/U_P_DPC1.h"
#include "reports/personneldocs/U_P_PDPC.h"
#include "reports/personneldocs/U_P_PSml.h"
#include "reports/personneldocs/U_P_ZmPS.h"
#include "testsupport/reports/ReportCompanyTest.h"

namespace pel::reports::personneldocs {
namespace {

using DocumentColumnsItems = std::vector<std::pair<std::string, std::string>>;

// Gives each test a company from ReportCompanyTest and helpers that fill a view and read one
// column as text. Tests hold their views as locals, so a view and its employees are gone before
// the personal records this fixture owns.
class EmploymentDocumentColumns : public testsupport::ReportCompanyTest {
 protected:
  // One employee with master items and personal items ("PE...") into the
  // view, with a function 7 "ved." / "vedoucí skladu", a function 8 written
  // "--" and workplace 3 "Sklad Brno".
  void Fill(ContractDocumentView& view, const std::vector<DocumentColumnsItems>& people) {
    view.EOLKmen = std::make_unique<master::TExtObjectListKmen>();
    for (std::size_t i = 0; i < people.size(); ++i) {
      auto k = std::make_unique<master::Type_Kmen_obj>();
      // Employees are numbered from 51 in the order given, so people[0] becomes row 0 with number
      // 51 and the name "Zaměstnanec 1".
      k->m().set_i32(master::kmen::ID_ZAM, static_cast<std::int32_t>(51 + i));
      k->m().set_text(master::kmen::PRIJMENI, "Zaměstnanec " + std::to_string(i + 1));
      auto p = std::make_unique<master::Type_Pers_obj>();
      for (const auto& [key, text] : people[i]) {
        // The prefix decides the record: "PE014" goes to the personal one, "Y3abc" to the master
        // one. A key the record refuses is reported by name, so a mistyped key does not pass as an
        // empty value.
        if (key.starts_with("PE")) EXPECT_TRUE(p->SetItemByKey(key, text)) << key;
        else EXPECT_TRUE(k->SetItemByKey(key, text)) << key;
      }
      // The employee gets only a raw pointer. Moving the unique_ptr into personal_ on the next
      // line does not move the record itself, so the pointer stays valid.
      k->SetPersonalRecord(p.get());
      personal_.push_back(std::move(p));
      view.EOLKmen->Add(std::move(k));
    }
    // The workplaces come from the company's code-list file, as the
    // documents' runs load them.
    payrolldata::TExtObjectListPersCis places(2);
    // A failed ASSERT returns from Fill only, not from the test that called it, so further
    // failures may follow this one.
    ASSERT_EQ(places.Load(nullptr), core::LoadResult::Loaded);
    places.SetEntry(3, "Sklad Brno");
    ASSERT_TRUE(places.BeginEdit());
    ASSERT_TRUE(places.SaveAll());
    places.EndEdit();
    view.LoadCodeLists(true);
    auto functions = std::make_unique<payrolldata::TExtObjectListExtMzdyCis>(1);
    // The test's own function list is put in after LoadCodeLists, so it is the one the view ends
    // up with.
    functions->Add(Function(7, "ved.", "vedoucí skladu"));
    functions->Add(Function(8, "--", "--"));
    view.EOLExtCis = std::move(functions);
  }
  // Builds one entry of the function list: the abbreviation and the full text are separate items,
  // which lets the representative test tell the two apart.
  static std::unique_ptr<payrolldata::Type_ExtCis_obj> Function(int id, const char* abbreviation, const char* text) {
    auto f = std::make_unique<payrolldata::Type_ExtCis_obj>();
    EXPECT_TRUE(f->SetItemByKey("ID", std::to_string(id)));
    EXPECT_TRUE(f->SetItemByKey("Zkr", abbreviation));
    EXPECT_TRUE(f->SetItemByKey("Obsah", text));
    return f;
  }
  static std::string Key(ContractDocumentView& view, const std::string& key, int row = 0) {
    // The start values are deliberately wrong: a view that returns true without writing the text
    // hands back "not asked" and fails the comparison.
    std::string text = "not asked";
    double value = 1;
    EXPECT_TRUE(view.GetRowItemByKey(row, key, -1, value, text)) << key;
    return text;
  }
  static std::string Dot(core::TYPDATUM d) { return core::DateToDotText(d); }

  // Owns the personal records the employees point to. It grows with every Fill, so several views
  // in one test can be used side by side.
  std::vector<std::unique_ptr<master::Type_Pers_obj>> personal_;
};

TEST_F(EmploymentDocumentColumns, ProbationTermAndWorkingTimeOfTheContract) {
  const struct {
    const char* probation;
    // Covers each form of the Czech plural: "měsíc" for 1, "měsíce" for 2 to 4, "měsíců" from 5
    // on, and a phrase of its own for 0.
    const char* expected;
  } probations[] = {{"0", "nesjednává se"}, {"1", "1 měsíc"},  {"2", "2 měsíce"},
                    {"3", "3 měsíce"},      {"4", "4 měsíce"}, {"5", "5 měsíců"}, {"6", "6 měsíců"}};
  for (const auto& c : probations) {
    SCOPED_TRACE(c.probation);
    // A new view for each length, so that no employee of the previous case is left in it.
    PracSmlTTableIndexFilter view;
    Fill(view, {{{"PE014", c.probation}}});
    EXPECT_EQ(Key(view, "_ZkusDoba"), c.expected);
  }
  PracSmlTTableIndexFilter view;
  // The second employee has no items at all, which stands for a contract without a leaving date.
  Fill(view, {{{"Y10abc", "01.07.2026"}, {"Y3abc", "01.02.2026"}}, {}});
  // The leaving date is the first day no longer worked, so 01.07.2026 turns into 30.06.2026, here
  // across the end of a month.
  EXPECT_EQ(Key(view, "_PracPom", 0), "určitou do 30.06.2026");
  EXPECT_EQ(Key(view, "_PracPom", 1), "neurčitou");
  EXPECT_EQ(Key(view, "_Nastup", 0), "01.02.2026");
  // 40 hours as the master file keeps them.
  EXPECT_EQ(Key(view, "_Uvazek", 0),
            "Rozsah sjednané pracovní doby bude činit " + view.EOLKmen->RecordAt(0)->ItemText("Y5a") +
                " hodin týdně.");
  EXPECT_EQ(Key(view, "_Text2"), "Pracovní poměr vzniká dne: ");
  EXPECT_EQ(Key(view, "_Text13"),
            "Sjednaný obsah této pracovní smlouvy lze měnit pouze po vzájemné dohodě obou stran, a to písemným "
            "dodatkem.");
  EXPECT_EQ(Key(view, "_Text7"), "");
  // A key beyond the table, or a number not in plain decimal, goes to the
  // employee's items, which know no such item.
  for (const char* key : {"_Text14", "_Text0", "_Text01", "_Text", "_Text1x", "_Text+1"}) {
    std::string text;
    double value = 0;
    // Called directly and not through Key(), which would report the expected false as a failure.
    EXPECT_FALSE(view.GetRowItemByKey(0, key, -1, value, text)) << key;
  }
}

TEST_F(EmploymentDocumentColumns, FunctionWorkplaceAndTheDateOfTheContract) {
  PracSmlTTableIndexFilter view;
  const core::TYPDATUM today = core::TodayDate();
  // The first of January of next year is later than today on whatever day the test runs. The cast
  // is needed because ROK + 1 is an int, which braces do not narrow silently.
  const core::TYPDATUM future{1, 1, static_cast<std::uint16_t>(today.ROK + 1)};
  // Three cases in one list: codes that exist and a past start, codes 9 and 4 that no list holds
  // with a start still to come, and zero codes with no start.
  Fill(view, {{{"Y6c", "7"}, {"PE009", "3"}, {"Y3abc", "15.03.2020"}, {"Y2abc", "17.05.1984"}},
              {{"Y6c", "9"}, {"PE009", "4"}, {"Y3abc", Dot(future)}},
              {{"Y6c", "0"}, {"PE009", "0"}}});
  EXPECT_EQ(Key(view, "_Funkce", 0), "vedoucí skladu");
  EXPECT_EQ(Key(view, "_PracText", 0), "Sklad Brno");
  EXPECT_EQ(Key(view, "_Narozen", 0), "17.05.1984");
  // Numbers the code lists do not know, and none at all, print nothing.
  for (int row : {1, 2}) {
    EXPECT_EQ(Key(view, "_Funkce", row), "") << row;
    EXPECT_EQ(Key(view, "_PracText", row), "") << row;
  }
  // Dated by a start in the past, today for one still to come, and the
  // empty date for none.
  EXPECT_TRUE(Key(view, "_Datum", 0).ends_with(", 15.03.2020")) << Key(view, "_Datum", 0);
  EXPECT_TRUE(Key(view, "_Datum", 1).ends_with(", " + Dot(today))) << Key(view, "_Datum", 1);
  EXPECT_TRUE(Key(view, "_Datum", 2).ends_with(", 00.00.0000")) << Key(view, "_Datum", 2);
}

TEST_F(EmploymentDocumentColumns, RepresentativeWithTheFunctionsAbbreviationOrText) {
  const struct {
    // P085 holds the representative's name and P086 the number of his function. Both are set anew
    // for every case, because the company parameters are shared and would carry over.
    const char *name, *function;
    const char *abbreviated, *full;
  } cases[] = {
      {"Ing. Petr Malý", "7", "Ing. Petr Malý, ved.", "Ing. Petr Malý, vedoucí skladu"},
      {"Ing. Petr Malý", "8", "Ing. Petr Malý", "Ing. Petr Malý"},  // a function written "--"
      {"Ing. Petr Malý", "99", "Ing. Petr Malý", "Ing. Petr Malý"},  // not in the list
      {"", "7", "", ""},                                            // no name, no representative
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " " + c.function);
    ContractDocumentView view;
    // One employee without items is enough: the test needs only the function list that Fill puts
    // into the view.
    Fill(view, {{}});
    ASSERT_TRUE(params::CompanyParams().SetItemByKey("P085", c.name));
    ASSERT_TRUE(params::CompanyParams().SetItemByKey("P086", c.function));
    // The same data is read both ways; the flag alone decides between abbreviation and full text.
    EXPECT_EQ(RepresentativeText(view.EOLExtCis.get(), false), c.abbreviated);
    EXPECT_EQ(RepresentativeText(view.EOLExtCis.get(), true), c.full);
  }
}

TEST_F(EmploymentDocumentColumns, WorkActivityAgreementSentences) {
  DPCTTableIndexFilter view;
  // The first employee has a workplace, an hourly reward and a leaving date; the second has none
  // of these and is paid by the month. Each sentence is thus seen in both its variants.
  Fill(view, {{{"PE009", "3"}, {"Y4c", "1"}, {"Y12a", "180"}, {"Y3abc", "01.03.2026"}, {"Y10abc", "01.10.2026"}},
              {{"PE009", "0"}, {"Y4c", "0"}, {"Y12a", "4000"}, {"Y3abc", "01.03.2026"}}});
  EXPECT_EQ(Key(view, "_Text1", 0), "Místo výkonu práce bude Sklad Brno");
  // Without a workplace the sentence keeps its opening words and the trailing blank.
  EXPECT_EQ(Key(view, "_Text1", 1), "Místo výkonu práce bude ");
  const std::string reward =
      "Za výkon sjednaných pracovních činností ve sjednané kvalitě a lhůtě poskytne zaměstnavatel zaměstnanci "
      "odměnu ve výši ";
  // The amount is taken from the record's own text, so the check covers the sentence and the unit
  // and not the way amounts are formatted.
  EXPECT_EQ(Key(view, "_Text5", 0), reward + view.EOLKmen->RecordAt(0)->ItemText("Y12a") + ",- Kč / hodinu");
  EXPECT_EQ(Key(view, "_Text5", 1), reward + view.EOLKmen->RecordAt(1)->ItemText("Y12a") + ",- Kč měsíčně");
  // Guards the two comparisons above, which would also hold if the amount were empty on both
  // sides.
  EXPECT_NE(Key(view, "_Text5", 1).find("4000"), std::string::npos) << Key(view, "_Text5", 1);
  // The end printed is the day before 01.10.2026, the same rule as in the employment contract.
  EXPECT_EQ(Key(view, "_Nastup", 0), "Dohoda se uzavírá na dobu od 01.03.2026 do 30.09.2026");
  EXPECT_EQ(Key(view, "_Nastup", 1), "Dohoda se uzavírá od 01.03.2026");
  EXPECT_EQ(Key(view, "_Text7"), "Předmětem dohody je pracovní činnost:");
  EXPECT_EQ(Key(view, "_Text2"), "Výpovědní důvody se řídí zákoníkem práce v platném znění.");
}

TEST_F(EmploymentDocumentColumns, JobAgreementTermOrTheLimitOfHours) {
  DPPTTableIndexFilter view;
  // The two employees differ only in the leaving date, so the change of wording can come from
  // nothing else.
  Fill(view, {{{"Y3abc", "01.03.2026"}, {"Y10abc", "01.05.2026"}}, {{"Y3abc", "01.03.2026"}}});
  // One day before 01.05.2026 is 30.04.2026, and the sentence about 300 hours must then be absent.
  EXPECT_EQ(Key(view, "_Nastup", 0), "Pracovní úkol bude zahájen 01.03.2026, ukončen 30.04.2026");
  EXPECT_EQ(Key(view, "_Nastup", 1),
            "Pracovní úkol bude zahájen 01.03.2026. Předpokládaný rozsah prací bude činit max. 300 hodin.");
  EXPECT_EQ(Key(view, "_Text1"), "Předmětem dohody je provedení následující práce:");
  EXPECT_EQ(Key(view, "_Text3"),
            "Zaměstnanec odpovídá za škodu způsobenou porušením povinnosti při výkonu práce nebo v přímé "
            "souvislosti s ní.");
}

TEST_F(EmploymentDocumentColumns, EachAgreementOffersItsActivityKinds) {
  const struct {
    const char *status, *kind;
    // Status 20 shuts out every kind, while status 10 does not. Kind 0 belongs to neither
    // agreement, and no row is offered by both.
    bool work_activity, job;
  } cases[] = {{"0", "1", true, false},  {"0", "2", false, true},  {"0", "22", false, true},
               {"0", "0", false, false}, {"20", "1", false, false}, {"20", "2", false, false},
               {"10", "22", false, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.status) + "/" + c.kind);
    // A bare record is enough, since the acceptance rules read nothing but Y10d and Y3f.
    master::Type_Kmen_obj e;
    ASSERT_TRUE(e.SetItemByKey("Y10d", c.status));
    ASSERT_TRUE(e.SetItemByKey("Y3f", c.kind));
    EXPECT_EQ(AcceptWorkActivityAgreementEmployee(e), c.work_activity);
    EXPECT_EQ(AcceptJobAgreementEmployee(e), c.job);
  }
}

TEST_F(EmploymentDocumentColumns, TerminationLastDayAndReason) {
  RozvazTTableIndexFilter view;
  // The second employee has neither a leaving date nor a reason, so both sentences are tested with
  // nothing to report.
  Fill(view, {{{"Y10abc", "01.07.2026"}, {"Y10e", "1"}}, {{"Y10e", "0"}}});
  EXPECT_EQ(Key(view, "_Vystup", 0), "Pracovní poměr jmenovaného zaměstnance skončí dne: 30.06.2026");
  // The sentence is still printed, with the zero date in place of the last day.
  EXPECT_EQ(Key(view, "_Vystup", 1), "Pracovní poměr jmenovaného zaměstnance skončí dne: 00.00.0000");
  EXPECT_EQ(Key(view, "_vnDuvodVyst", 0),
            "Důvod ukončení pracovního poměru ( dle Zákoníku práce ) : ukončení dohodou podle § 49 ZP na návrh "
            "zaměstnance");
  // Reason 0 is printed as the word "není" and not left blank.
  EXPECT_EQ(Key(view, "_vnDuvodVyst", 1), "Důvod ukončení pracovního poměru ( dle Zákoníku práce ) : není");
}

TEST_F(EmploymentDocumentColumns, IdentityBoxesOfTheForms) {
  BoxedFormView view;
  // The first employee has a card series and Y2h 1, the second has only a number and no Y2h. That
  // covers both branches of "_CisOP" and of "_RodneCis".
  Fill(view, {{{"PE003", "AB"}, {"PE002", "123456"}, {"Y2h", "1"}}, {{"PE002", "987654"}}});
  EXPECT_EQ(Key(view, "_CisOP", 0), "AB 123456");
  EXPECT_EQ(Key(view, "_CisOP", 1), "987654");
  master::Type_Kmen_obj& foreigner = *view.EOLKmen->RecordAt(0);
  master::Type_Kmen_obj& citizen = *view.EOLKmen->RecordAt(1);
  // Comparing with the record's own item checks which of the two numbers was chosen, without
  // fixing how it is written.
  EXPECT_EQ(Key(view, "_RodneCis", 0), foreigner.ItemText("STR_CisProZP"));
  EXPECT_EQ(Key(view, "_RodneCis", 1), citizen.ItemText("STR_RodneCis"));
  EXPECT_EQ(Key(view, "_Uvazek", 1), citizen.ItemText("Y5a") + " / 5");
  const struct {
    const char* status;
    bool offered;
  } amendments[] = {{"0", true}, {"10", true}, {"20", false}, {"30", true}};
  // Status 30 is offered as well: the rule refuses 20 alone and is no upper limit.
  for (const auto& c : amendments) {
    master::Type_Kmen_obj e;
    ASSERT_TRUE(e.SetItemByKey("Y10d", c.status));
    EXPECT_EQ(AcceptContractAmendmentEmployee(e), c.offered) << c.status;
  }
  const struct {
    // A postcode of three digits leaves the blank that joins the parts at the end of the line. An
    // empty one leaves three blanks, two from the caption and that one.
    const char *postcode, *line;
  } towns[] = {{"60200", "Brno, PSČ  602 00"}, {"602", "Brno, PSČ  602 "}, {"", "Brno, PSČ   "}};
  // The blanks around the name are there on purpose: the expected lines begin with "Brno", so they
  // must be stripped on the way.
  ASSERT_TRUE(params::CompanyParams().SetItemByKey("P012", " Brno "));
  for (const auto& c : towns) {
    ASSERT_TRUE(params::CompanyParams().SetItemByKey("P013", c.postcode));
    EXPECT_EQ(EmployerTownLine(), c.line) << c.postcode;
  }
}

// The contract as the PDF it is filed as: sound by qpdf, every clause and
// the employee's values in the text pdftotext reads, one page each.
TEST_F(EmploymentDocumentColumns, ThePrintedContractReadsBackFromThePdf) {
  PracSmlTTableIndexFilter view;
  // The first contract has a fixed term and probation, the second neither, so both wordings have
  // to turn up in one document.
  Fill(view, {{{"PE014", "3"}, {"Y6c", "7"}, {"PE009", "3"}, {"Y3abc", "15.03.2020"}, {"Y10abc", "01.07.2026"}},
              {{"PE014", "0"}, {"Y3abc", "01.02.2021"}}});
  ASSERT_TRUE(params::CompanyParams().SetItemByKey("P085", "Ing. Petr Malý"));
  ASSERT_TRUE(params::CompanyParams().SetItemByKey("P086", "7"));
  // The job works on a local view declared before it, so the job is destroyed first and never
  // outlives its filter.
  auto job = printtemplates::TExtKovraSes::CreateWithFilter(BuildEmploymentContractLayout, view);
  job->SetOutputFile(period.data_dir() + "smlouva.pts");
  // The prepare function is called directly, so the selection and the shared g_run of the real run
  // take no part here.
  PrepareEmploymentContractJob(*job);
  const reportengine::TSestVystup* output = job->Execute(true);
  ASSERT_NE(output, nullptr);
  std::string pdf;
  ASSERT_TRUE(output->WritePdf(pdf));
  const std::string file = period.data_dir() + "smlouva.pdf";
  // The temporary stream is destroyed at the end of this statement, which closes the file before
  // qpdf opens it. Binary mode keeps the bytes as they are on systems that translate line ends.
  std::ofstream(file, std::ios::binary) << pdf;
  const auto check = testsupport::RunTool({"qpdf", "--check", file});
  EXPECT_EQ(check.exit_code, 0) << check.output;
  const std::string text = testsupport::RunTool({"pdftotext", file, "-"}).output;
  std::string flat;  // the words of the text, one space apart
  std::istringstream words(text);
  // pdftotext breaks lines where the print wraps, so a long clause would not be found as one
  // string. Joining the words with single blanks makes the search independent of the wrapping.
  for (std::string w; words >> w;) flat += (flat.empty() ? "" : " ") + w;
  for (const char* expected :
       {"PRACOVNÍ SMLOUVA", "Ing. Petr Malý, ved.", "Zaměstnanec 1", "Zaměstnanec 2", "vedoucí skladu",
        "Sklad Brno", "určitou do 30.06.2026", "3 měsíce", "nesjednává se", "15.03.2020",
        "Sjednaný obsah této pracovní smlouvy lze měnit pouze po vzájemné dohodě obou stran, a to písemným "
        "dodatkem.",
        "razítko a podpis zaměstnavatele", "12."})
    EXPECT_NE(flat.find(expected), std::string::npos) << expected << "\n" << text;
  // pdftotext ends every page with a form feed, so two of them mean one page for each of the two
  // employees.
  EXPECT_EQ(std::count(text.begin(), text.end(), '\f'), 2) << text;
  std::filesystem::remove(file);
}

// A change text of the full 500 characters wraps in its block and is
// printed whole, the rows below it moving down rather than over it.
TEST_F(EmploymentDocumentColumns, LongChangeTextIsPrintedWhole) {
  ZmenPSTTableIndexFilter view;
  Fill(view, {{}});
  std::string change;
  // size() counts bytes, and "ě" takes two in UTF-8: nine words of 8 bytes and 47 of 9 make 495,
  // and "KONEC" brings the text to exactly 500. The running numbers make every word different.
  for (int n = 1; change.size() < 490; ++n) change += "změna" + std::to_string(n) + " ";
  change += "KONEC";
  ASSERT_LE(change.size(), 500u);
  auto job = printtemplates::TExtKovraSes::CreateWithFilter(BuildContractChangeLayout, view);
  job->SetOutputFile(period.data_dir() + "zmena.pts");
  PrepareContractChangeJob(*job, "01.04.2026", change);
  const reportengine::TSestVystup* output = job->Execute(true);
  ASSERT_NE(output, nullptr);
  std::string pdf;
  ASSERT_TRUE(output->WritePdf(pdf));
  const std::string file = period.data_dir() + "zmena.pdf";
  std::ofstream(file, std::ios::binary) << pdf;
  EXPECT_EQ(testsupport::RunTool({"qpdf", "--check", file}).exit_code, 0);
  const std::string text = testsupport::RunTool({"pdftotext", file, "-"}).output;
  std::string flat;
  std::istringstream words(text);
  for (std::string w; words >> w;) flat += (flat.empty() ? "" : " ") + w;
  // Shows that the date argument reaches the sentence of parameter 4.
  EXPECT_NE(flat.find("s účinností od 01.04.2026 takto:"), std::string::npos) << text;
  // The blank belongs to the search text: without it "změna1" would also match "změna10".
  const std::size_t first = flat.find("změna1 ");
  const std::size_t last = flat.find("KONEC");
  const std::size_t after = flat.find("Ostatní ustanovení pracovní smlouvy zůstávají beze změny.");
  ASSERT_NE(first, std::string::npos) << text;
  ASSERT_NE(last, std::string::npos) << text;
  ASSERT_NE(after, std::string::npos) << text;
  // Both ends of the text must be there, in this order, and the fixed sentence that follows must
  // come after them. Positions in the extracted text stand for the order on the page.
  EXPECT_LT(first, last);
  EXPECT_LT(last, after) << text;
  std::filesystem::remove(file);
}

// The stamp is asked for only when the company has a picture, and placed
// only when wanted.
TEST_F(EmploymentDocumentColumns, StampPictureOnlyWhenConfiguredAndWanted) {
  // Builds the layout anew at each call, and with it repeats the question about the stamp; the
  // dialog checks below rely on that.
  const auto layout = [] {
    std::ostringstream s;
    BuildEmploymentContractLayout(s);
    return s.str();
  };
  const std::string stamp = base::StartParams().GetStampImagePath(2);
  // No picture exists at this point, so the layout must neither name the path nor open a dialog.
  EXPECT_EQ(layout().find(stamp), std::string::npos);
  EXPECT_TRUE(dialogs->entries().empty()) << dialogs->texts();
  std::filesystem::create_directories(std::filesystem::path(stamp).parent_path());
  // A new QImage holds undefined pixels until it is filled. The test needs only a file that exists
  // at the stamp's path.
  QImage image(83, 117, QImage::Format_RGB32);
  image.fill(Qt::white);
  ASSERT_TRUE(image.save(QString::fromStdString(stamp), "JPG"));
  for (const auto answer : {::platform::Answer::Yes, ::platform::Answer::No}) {
    SCOPED_TRACE(answer == ::platform::Answer::Yes);
    // Clearing first makes the count below refer to this pass alone; the answer has to be queued
    // before the layout is built, because building it asks.
    dialogs->clear();
    dialogs->queue_answer(answer);
    // The picture counts as placed when its path appears in the layout text: after Yes it must be
    // there, after No it must not.
    EXPECT_EQ(layout().find(stamp) != std::string::npos, answer == ::platform::Answer::Yes);
    ASSERT_EQ(dialogs->entries().size(), 1u) << dialogs->texts();
    EXPECT_EQ(dialogs->entries()[0].message.text, "Chcete tiskout i s razítkem ?");
  }
  // A picture left behind would make any later layout built with the same path ask again.
  std::filesystem::remove(stamp);
}

// A plain TEST without the fixture, since these helpers work on their arguments and need no
// company data.
TEST(EmploymentDocumentTexts, ChangeDateAndClauseNumbers) {
  const std::pair<const char*, const char*> dates[] = {
      {"01.04.2026", "01.04.2026"}, {"  .  .    ", ""}, {"00.00.0000", ""}, {"", ""}, {"1.4.2026", "1.4.2026"}};
  // "1.4.2026" comes back without leading zeros, which shows that a real date is passed on as
  // typed.
  for (const auto& [entered, kept] : dates) EXPECT_EQ(ChangeDateText(entered), kept) << entered;
  // Clause numbers are padded with a blank to two digits, so " 1." and "12." are equally wide; the
  // row names pad with a zero instead.
  EXPECT_EQ(ClauseNumber(1), " 1.");
  EXPECT_EQ(ClauseNumber(12), "12.");
  EXPECT_EQ(ClauseRow(7), "CtsRad07");
}

}  // namespace
}  // namespace pel::reports::personneldocs
