// The REGZEC binding: the root in its namespace, children made on first
// touch in the order touched, attributes read into being, the lists; and
// the item rule's pieces the writers share.
#include <gtest/gtest.h>

#include <string>

#include "filings/cssz/registrations/regzec/PrezecBinding.h"
#include "filings/cssz/registrations/regzec/RegFilingFrame.h"
#include "filings/cssz/registrations/regzec/RegzecBinding.h"

namespace pel::filings::cssz::regzec {
namespace {

// Checks how the typed nodes of the two bindings build their XML as they are touched, and the
// small functions that turn item numbers, values, dates and actions into what the writers use. The
// binding tests each start from an empty document, touch nodes through the getters and setters and
// then look at the saved text, because the order of the calls and even a plain read show up there.
// The item rule tests need no document and run over tables of input and expected result.
std::string Bytes(const xml::TXMLDocument& document) { return document.SaveToBytes(false); }

TEST(RegzecBinding, RootIsMadeOnceInTheSchemasNamespace) {
  const auto document = xml::TXMLDocument::Create();
  TXMLRegzecType& root = GetRegzec(*document);
  TXMLRegzecType& again = GetRegzec(*document);
  // The second call finds the root the first one made, so code may ask for it again without adding
  // another.
  EXPECT_EQ(root.DomNode(), again.DomNode());
  EXPECT_EQ(root.NamespaceURI(), "http://schemas.cssz.cz/REGZEC/2025");
  const std::string xml = Bytes(*document);
  EXPECT_NE(xml.find("<REGZEC xmlns=\"http://schemas.cssz.cz/REGZEC/2025\"/>"), std::string::npos) << xml;

  const auto pre = xml::TXMLDocument::Create();
  EXPECT_EQ(prezec::GetPrezec(*pre).NamespaceURI(), "http://schemas.cssz.cz/PREZEC/2026");
}

TEST(RegzecBinding, ChildrenStandInTheOrderFirstTouchedAndOnceEach) {
  const auto document = xml::TXMLDocument::Create();
  TXMLEmployeeType& e = GetRegzec(*document).Get_employees().Add();
  e.Get_job().Set_rel("1");
  // Asking again gives the same object, not a second element, so a reference may be kept or
  // fetched anew.
  EXPECT_EQ(&e.Get_client(), &e.Get_client());
  e.Get_client().Get_name().Set_sur("A");
  const std::string xml = Bytes(*document);
  // The binding does not sort: job was touched first and stands first. Code that fills a notice
  // must therefore touch the children in the order the schema wants.
  EXPECT_LT(xml.find("<job"), xml.find("<client"));
  // The second search starts one character after the first hit, so finding nothing means the
  // element is there once.
  EXPECT_EQ(xml.find("<client", xml.find("<client") + 1), std::string::npos) << xml;
  // Children are made unprefixed in the root's namespace.
  EXPECT_EQ(e.Get_client().Get_name().NamespaceURI(), kRegzecNamespace);
}

TEST(RegzecBinding, AttributeReadLeavesAnEmptyOneAndWritesReplace) {
  const auto document = xml::TXMLDocument::Create();
  TXMLClientType& client = GetRegzec(*document).Get_employees().Add().Get_client();
  // Reading is not free of effect: the attribute was never set, yet the saved text then holds
  // cnt="".
  EXPECT_EQ(client.Get_adr().Get_cnt(), "");
  // Setting an empty text writes an empty attribute; to leave an attribute out, the setter must
  // not be called.
  client.Get_name().Set_tit("");
  client.Get_name().Set_sur("A");
  client.Get_name().Set_sur("B");
  const std::string xml = Bytes(*document);
  EXPECT_NE(xml.find("<adr cnt=\"\"/>"), std::string::npos) << xml;
  EXPECT_NE(xml.find("<name tit=\"\" sur=\"B\"/>"), std::string::npos) << xml;
}

TEST(RegzecBinding, ListsAddAndInsertInPlace) {
  const auto document = xml::TXMLDocument::Create();
  TXMLRegzecType_employees& employees = GetRegzec(*document).Get_employees();
  TXMLEmployeeType& first = employees.Add();
  first.Set_sqnr("1");
  employees.Add().Set_sqnr("2");
  EXPECT_EQ(employees.Count(), 2);
  // The first employee keeps its address after the second is added, so references handed out
  // earlier stay good.
  EXPECT_EQ(&employees[0], &first);

  TXMLAttachsType& attachs = first.Get_attachs();
  attachs.Add().Set_name("old.pdf");
  // Inserting at 0 puts the new entry before the old one, in contrast to Add.
  attachs.Insert(0).Set_name("new.pdf");
  EXPECT_EQ(attachs.Count(), 2);
  EXPECT_EQ(attachs[0].Get_name(), "new.pdf");
  EXPECT_EQ(attachs[1].Get_name(), "old.pdf");

  // The unemployment element carries attributes besides its periods.
  TXMLUnemplcompType& u = first.Get_unemplcomp();
  u.Set_rsn("1");
  u.Add().Set_fro("2020-01-01");
  EXPECT_EQ(u.Count(), 1);
  EXPECT_EQ(u.Get_rsn(), "1");
}

// The digits are read as one decimal number and written in capital hexadecimal: 10053 is 2745. An
// underscore is dropped first, so "10386_01" is read as 1038601 and gives FD909. Text with other
// characters gives "0" as a whole; "10x" is not cut down to 10.
TEST(RegItemRule, RecordKeysAreTheNumbersInHexadecimal) {
  const struct {
    const char* number;
    const char* key;
  } cases[] = {{"10053", "2745"}, {"10223", "27EF"}, {"10224", "27F0"}, {"10386_01", "FD909"},
               {"10387_12", "FD978"}, {"10004", "2714"},  {"10008", "2718"},  {"abc", "0"},
               {"", "0"},           {"SP001", "0"},      {"10x", "0"}};
  for (const auto& c : cases) EXPECT_EQ(RegItemKey(c.number), c.key) << c.number;
}

// The type decides about a leading zero: "01" is empty as a flag but a value as a text. A leading
// "#" empties both a text and a code.
TEST(RegItemRule, WhatCountsAsNotFilled) {
  const struct {
    std::string value;
    const char* type;
    bool empty;
  } cases[] = {
      {"", "text", true},
      {"   ", "text", true},
      {std::string(1, '\0'), "text", true},
      {"#", "text", true},
      {"#123", "číselník", true},
      {"0", "číselník", true},
      {"01", "příznak", true},
      {"0", "text", false},       // a text may start with a zero
      {"01234", "text", false},   // a postcode
      {"01234", "", false},
      {" A ", "příznak", false},
      {"10", "číselník", false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(IsRegItemTextEmpty(c.value, c.type), c.empty) << "[" << c.value << "] " << c.type;
}

TEST(RegItemRule, DatesAndKinds) {
  EXPECT_EQ(RegDateText(core::TYPDATUM{31, 1, 2026}), "2026-01-31");
  EXPECT_EQ(RegDateText(core::TYPDATUM{5, 9, 987}), "0987-09-05");
  // The day decides: day 0 is empty despite its month and year, day 1 is not although both are
  // zero.
  EXPECT_TRUE(IsPackedDateEmpty(core::TYPDATUM{0, 5, 2026}));
  EXPECT_FALSE(IsPackedDateEmpty(core::TYPDATUM{1, 0, 0}));

  // For action 1 with activity 5 the detail chooses the kind: "2" gives 3 and "1" gives 1. Kind 0
  // stands for an unknown action, such as 11, 0 or a text that is no number.
  const struct {
    const char* action;
    const char* activity;
    const char* detail;
    int kind;
  } cases[] = {
      {"1", "10", "", 2},  {"1", "1", "1", 1},   {"1", "5", "2", 3},  {"1", "5", "1", 1},   {"2", "m", "", 6},
      {"3", "11", "", 9},  {"4", "x", "", 10},   {"5", "1", "", 13},  {"10", "10", "", 18}, {"11", "1", "", 0},
      {"0", "1", "", 0},   {"abc", "1", "", 0},  {"", "1", "", 0},
  };
  for (const auto& c : cases)
    EXPECT_EQ(RegistrationKindOf(c.action, c.activity, c.detail), c.kind)
        << c.action << "/" << c.activity << "/" << c.detail;
}

}  // namespace
}  // namespace pel::filings::cssz::regzec
