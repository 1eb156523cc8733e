// The address texts of the company and of the employees: every line from
// parts trimmed of their spaces, an empty part leaving out its separator,
// and each line alone (the street line, the town line) the same as it
// stands in the whole address.
#include <gtest/gtest.h>

#include <string>

#include "params/company/param_services.h"

namespace pel::params {
namespace {

TEST(AddressTexts, EveryLayoutFromTrimmedPartsWithoutTheSeparatorsOfEmptyOnes) {
  struct Case {
    const char* what;
    const char *street, *descriptive, *postcode, *town, *part, *orientation;
    // Layouts 1 to 5.
    const char* texts[5];
  };
  const Case cases[] = {
      {"every part", "Dlouhá", "12", "110 00", "Praha", "Nové Město", "3a",
       {"Dlouhá 12/3a, 110 00  Praha, Nové Město", "Dlouhá 12/3a, Nové Město, 110 00  Praha",
        "110 00  Praha, Nové Město, Dlouhá 12/3a", "Dlouhá 12/3a", "110 00  Praha"}},
      {"spaces around every part", "  Dlouhá ", " 12 ", " 110 00 ", "  Praha", " Nové Město ", "3a  ",
       {"Dlouhá 12/3a, 110 00  Praha, Nové Město", "Dlouhá 12/3a, Nové Město, 110 00  Praha",
        "110 00  Praha, Nové Město, Dlouhá 12/3a", "Dlouhá 12/3a", "110 00  Praha"}},
      {"no street: the part of the town names the street line", "", "7", "39601", "Lhota", "Dolní", "",
       {"Dolní 7, 39601  Lhota", "Dolní 7, 39601  Lhota", "39601  Lhota, Dolní 7", "Dolní 7", "39601  Lhota"}},
      {"no street nor part: the town does", "   ", "7", "", "Lhota", " ", "",
       {"Lhota 7, Lhota", "Lhota 7, Lhota", "Lhota, Lhota 7", "Lhota 7", "Lhota"}},
      {"the orientation number alone", "Krátká", "", "60200", "Brno", "", " 4 ",
       {"Krátká 4, 60200  Brno", "Krátká 4, 60200  Brno", "60200  Brno, Krátká 4", "Krátká 4", "60200  Brno"}},
      {"numbers without a place", "", " 12", "", "", "", "3",
       {"12/3", "12/3", "12/3", "12/3", ""}},
      {"the postcode alone", "", "", " 11000", "", "", "", {"11000", "11000", "11000", "", "11000"}},
      {"nothing but spaces", " ", "  ", " ", "   ", " ", " ", {"", "", "", "", ""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (int layout = 1; layout <= 5; ++layout)
      EXPECT_EQ(FormatAddress(layout, c.street, c.descriptive, c.postcode, c.town, c.part, c.orientation),
                c.texts[layout - 1])
          << layout;
    EXPECT_EQ(FormatStreetLine(c.town, c.part, c.street, c.orientation, c.descriptive), c.texts[3]);
    EXPECT_EQ(JoinPostcodeAndTown(c.postcode, c.town), c.texts[4]);
    EXPECT_EQ(FormatAddress(0, c.street, c.descriptive, c.postcode, c.town, c.part, c.orientation), "");
  }
  const std::pair<const char*, const char*> numbers[] = {{" 12", "3 "}, {"12", ""}, {"", " 3"}, {" ", " "}};
  const char* joined[] = {"12/3", "12", "3", ""};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(JoinHouseNumbers(numbers[i].first, numbers[i].second), joined[i]) << i;
  EXPECT_EQ(JoinTownAndPart(" Praha ", " Nové Město"), "Praha, Nové Město");
  EXPECT_EQ(JoinTownAndPart(" ", "Nové Město"), "Nové Město");
}

}  // namespace
}  // namespace pel::params
