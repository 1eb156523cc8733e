/*
 * Checks the reading of a protocol and the record steps it offers to the report engine. The
 * reading tests load XML text into a TMHProtPravelProvider and compare MainValues by position and
 * Rows by field. The last test attaches two TSestava reports and calls their callbacks by hand,
 * where each step depends on the position left by the one before.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "filings/jmhz/dzmh/MhProtocolReport.h"
#include "reportengine/run/TSestava.h"

namespace pel::filings::jmhz::dzmh {
namespace {

using reportengine::TStepDir;
using reportengine::TStepResult;

// Holds decoys around the real protocol: a Details block before it, an Other element among the
// items and a second ProcessingResult after it. Many values carry spaces at both ends, and
// countErr="12a" is no number.
const char kGovTalk[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<gt:GovTalkMessage xmlns:gt="http://www.govtalk.gov.uk/CM/envelope">
  <gt:Header><gt:MessageDetails><gt:Class> CSSZ_JMHZ </gt:Class><gt:Qualifier>response</gt:Qualifier>
    <gt:Function>submit</gt:Function></gt:MessageDetails></gt:Header>
  <gt:Body><Wrap>
    <Details><Item sqnr="ignored"/></Details>
    <processingresult type=" CSSZ_JMHZ " version="1.0" result=" warn " errMsg=" Pozor " errNumber="17"
                      count="3" countErr="12a" countWar="2">
      <Error><RaisedBy> CSSZ </RaisedBy><Number> 42 </Number><Type>business</Type><Text> Text chyby </Text></Error>
      <Note/>
      <Details>
        <Item sqnr=" GUID-A " identifier="id1" subtype="form" period="2026-03" result="ERROR" errMsg=" bad " errNum="7"/>
        <Other/>
        <Item identifier="id2" result="Ok"/>
        <Item sqnr="GUID-X" result="maybe"/>
      </Details>
    </processingresult>
    <ProcessingResult type="second"/>
  </Wrap></gt:Body>
</gt:GovTalkMessage>)";

TEST(MhProtocolRead, TheGovTalkFormGivesHeaderResultErrorAndItems) {
  // The list writes guid-a in small letters and the document GUID-A, so a match must ignore case.
  // 123450300 has to lead to employee 12345; 999990000 leads to one for whom the lookup returns
  // nothing.
  const std::vector<TFormGuidEntry> guids = {{123450300, "guid-a"}, {999990000, "GUID-X"}};
  TJmhzAnswerContext context;
  // The context keeps a pointer to the list, and the provider is given a pointer to the context,
  // so both are declared before the provider and destroyed after it.
  context.form_guids = &guids;
  context.employee_name = [](std::int32_t id) -> std::optional<std::string> {
    if (id == 12345) return std::string("Novák Jan");
    return std::nullopt;
  };
  TMHProtPravelProvider provider(&context);
  provider.LoadFromBytes(kGovTalk);
  EXPECT_EQ(provider.MainValues(),
            (std::vector<std::string>{"CSSZ_JMHZ", "1.0", "WARN", "Pozor", "17", "3", "0", "2", "CSSZ_JMHZ",
                                      "response", "submit", "CSSZ", "42", "business", "Text chyby"}));
  const auto& rows = provider.Rows();
  ASSERT_EQ(rows.size(), 3U);
  EXPECT_EQ(rows[0].Values(), (std::vector<std::string>{"1", "form", "GUID-A", "id1", "2026-03", "ERROR", "7", "bad",
                                                        "( IdZam:12345 Novák Jan )"}));
  // An item without sqnr after a resolved one stays unnamed; an unknown
  // employee as well; a result word outside the three prints empty.
  EXPECT_EQ(rows[1].PORADI, "2");
  EXPECT_EQ(rows[1].VYSLEDEK, "OK");
  EXPECT_EQ(rows[1].R_Jmeno, "");
  EXPECT_EQ(rows[2].VYSLEDEK, "");
  EXPECT_EQ(rows[2].R_Jmeno, "");
}

// With no ProcessingResult there is no count attribute, so the 3 at position 5 is the number of
// Item elements; x is passed over.
TEST(MhProtocolRead, TheBareDetailsFormCountsItsItems) {
  TMHProtPravelProvider provider;
  provider.LoadFromBytes("<Details><Item sqnr='1' result='OK'/><Item/><x/><Item result='error'/></Details>");
  const auto main = provider.MainValues();
  EXPECT_EQ(main[0], "CSSZ_JMHZ");
  EXPECT_EQ(main[1], "");
  EXPECT_EQ(main[2], "");
  EXPECT_EQ(main[5], "3");
  EXPECT_EQ(main[6], "0");
  EXPECT_EQ(main[7], "0");
  ASSERT_EQ(provider.Rows().size(), 3U);
  EXPECT_EQ(provider.Rows()[2].VYSLEDEK, "ERROR");
}

TEST(MhProtocolRead, DocumentsWithoutAProtocolFail) {
  TMHProtPravelProvider provider;
  for (const char* text : {"<Details/>", "<Details><x/></Details>", "<Other><Details><Item/></Details></Other>"}) {
    try {
      provider.LoadFromBytes(text);
      ADD_FAILURE() << text;
    } catch (const std::runtime_error& e) {
      EXPECT_STREQ(e.what(), kMhProtocolNotFound) << text;
    }
  }
  EXPECT_THROW(provider.LoadFromBytes("not xml"), std::exception);
}

TEST(MhProtocolRead, ResultWordsAndNumbers) {
  const struct {
    const char* word;
    std::uint8_t code;
  } words[] = {{"OK", 1}, {" error ", 2}, {"Warn", 3}, {"WARNING", 0}, {"", 0}};
  for (const auto& w : words) EXPECT_EQ(MhResultCode(w.word), w.code) << w.word;
  TMHProtPravelProvider provider;
  // 99999999999 is above 2147483647, the largest 32-bit signed value, and reads as 0 like the
  // texts that are no number, while -4 keeps its sign once the spaces are gone.
  provider.LoadFromBytes("<r><ProcessingResult errNumber=' -4 ' count='x' countErr='' countWar='99999999999'/></r>");
  const auto main = provider.MainValues();
  EXPECT_EQ(main[4], "-4");
  EXPECT_EQ(main[5], "0");
  EXPECT_EQ(main[6], "0");
  EXPECT_EQ(main[7], "0");
  EXPECT_TRUE(provider.Rows().empty());
}

TEST(MhProtocolSteps, TheReportsAreFedOneMainRecordAndTheRows) {
  TMHProtPravelProvider provider;
  provider.LoadFromBytes("<Details><Item sqnr='a'/><Item sqnr='b'/></Details>");
  reportengine::TSestava main, detail;
  provider.AttachReports(main, detail);
  EXPECT_EQ(main.field_names, MhMainFieldNames());
  EXPECT_EQ(detail.field_names, MhRowFieldNames());
  EXPECT_EQ(detail.master, &main);
  EXPECT_EQ(main.OnStepData(main, TStepDir::sdLast), TStepResult::srOK);
  EXPECT_EQ(main.OnStepData(main, TStepDir::sdNext), TStepResult::srBoth);
  // The order of these calls is the test: sdLast stands on row b, sdNext then finds nothing after
  // it, sdFirst returns to row a and sdPrior leaves it at the front, after which the data callback
  // must give no captions.
  EXPECT_EQ(detail.OnStepData(detail, TStepDir::sdLast), TStepResult::srOK);
  detail.OnGetData(detail);
  EXPECT_EQ(detail.field_captions[2], "b");
  EXPECT_EQ(detail.OnStepData(detail, TStepDir::sdNext), TStepResult::srEof);
  EXPECT_EQ(detail.OnStepData(detail, TStepDir::sdFirst), TStepResult::srOK);
  EXPECT_EQ(detail.OnStepData(detail, TStepDir::sdPrior), TStepResult::srBof);
  detail.OnGetData(detail);
  EXPECT_TRUE(detail.field_captions.empty());
}

}  // namespace
}  // namespace pel::filings::jmhz::dzmh
