// The writer over the shipped catalogue: what its item checks read.

#include <gtest/gtest.h>

#include "filings/jmhz/catalogue/CatalogueData.h"
#include "filings/jmhz/writer/JmhzPublishedCatalogue.h"
#include "testsupport/main/test_dirs.h"

namespace pel::filings::jmhz::writer {
namespace {

TEST(JmhzPublishedCatalogue, AnswersTheShippedDefinitionsAndObligations) {
  LoadCatalogueData(testsupport::BuiltPath("suite/GLOBAL/TAB/"));
  const TJmhzPublishedCatalogue catalogue;
  const TJmhzItemDefinition form = catalogue.FindItem("10016");
  EXPECT_EQ(form.Code, "10016");
  EXPECT_EQ(form.Title, "Typ formuláře");
  EXPECT_EQ(form.DataType, "číselník");
  EXPECT_EQ(catalogue.FindItem("55555").Code, kUnknownItemCode);
  // Item 10548 is offered only on the deferred-income form (kind 7).
  EXPECT_EQ(catalogue.ObligationLetter(0, 10548), 'Z');
  EXPECT_EQ(catalogue.ObligationLetter(7, 10548), 'P');
  // A kind the table has no column for offers nothing instead of throwing.
  EXPECT_EQ(catalogue.ObligationLetter(8, 10016), 'Z');
  ResetCatalogueData();
}

}  // namespace
}  // namespace pel::filings::jmhz::writer
