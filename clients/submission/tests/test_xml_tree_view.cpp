/*
 * Checks the view tree that BuildXmlView makes of a submission's XML. One test compares caption,
 * image number and value across different node kinds, the other expects an empty result for texts
 * that give no tree.
 */
#include <gtest/gtest.h>

#include "clients/submission/XmlTreeView.h"

namespace pel::clients::submission {
namespace {

TEST(SubmissionXmlTreeView, CaptionsAndPicturesByNodeKind) {
  const auto view = BuildXmlView(TSubmissionInput{
      R"(<?xml version="1.0"?><p:root xmlns:p="urn:x" a="1"><?zpracuj data?><!--pozn--><![CDATA[<b>]]><e>text</e><f/></p:root>)",
      false});
  ASSERT_TRUE(view);
  EXPECT_EQ(view->caption, "p:root");
  EXPECT_EQ(view->image, 1);
  // The xmlns:p declaration is not listed among the attributes, so of the two written on the root
  // only a="1" is left.
  ASSERT_EQ(view->attributes.size(), 1u);
  EXPECT_EQ(view->attributes.front(), (std::pair<std::string, std::string>{"a", "1"}));
  // ASSERT ends the test on a wrong count, because the loop below indexes five children.
  ASSERT_EQ(view->children.size(), 5u);
  struct Expected {
    const char* caption;
    int image;
    const char* value;
  };
  const Expected expected[] = {
      {"zpracuj", 4, "data"}, {"[KOMENTÁŘ]pozn", 5, "pozn"}, {"[CDATA] <b>", 3, "<b>"}, {"e", 0, "text"}, {"f", 0, ""}};
  for (std::size_t i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(view->children[i].caption, expected[i].caption);
    EXPECT_EQ(view->children[i].image, expected[i].image);
    EXPECT_EQ(view->children[i].value, expected[i].value);
  }
  // The text of e shows twice: as the value of the element and as a child node of its own.
  ASSERT_EQ(view->children[3].children.size(), 1u);
  EXPECT_EQ(view->children[3].children.front().caption, "[TEXT] text");
  EXPECT_EQ(view->children[3].children.front().image, 2);
}

TEST(SubmissionXmlTreeView, NothingForBrokenOrTypedDocuments) {
  EXPECT_FALSE(BuildXmlView(TSubmissionInput{"<a>", false}));
  EXPECT_FALSE(BuildXmlView(TSubmissionInput{"", false}));
  EXPECT_FALSE(BuildXmlView(TSubmissionInput{R"(<!DOCTYPE a [<!ENTITY x "y">]><a>&x;</a>)", false}));
}

}  // namespace
}  // namespace pel::clients::submission
