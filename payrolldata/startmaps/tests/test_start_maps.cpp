// The start-time registry: item numbers by position for the owners of this
// layer, and the template-variable names of the levy lines and the funds.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "payrolldata/accounting/U_EvList.h"
#include "payrolldata/startmaps/start_maps.h"

using namespace pel::payrolldata;

TEST(StartMaps, ItemNumbersByPosition) {
  struct Case {
    const char* owner;
    const char* map;
    int position;
    std::uint16_t number;
  };
  const Case cases[] = {
      {"Type_SezSlevZamPVPOJ_obj", "Mesice", 0, 9528},  {"Type_SezSlevZamPVPOJ_obj", "Mesice", 11, 9539},
      {"Type_SezSlevZamPVPOJ_obj", "Blok4", 4, 9571},   {"Type_ObjLog_obj", "Mesic1", 1, 11313},
      {"Type_ObjLog_obj", "Mesic1", 12, 11324},         {"Type_ObjLog_obj", "Mesic2", 12, 11336},
      {"Type_ObjLog_obj", "Mesic2", 0, 0},              {"Type_PrehledPlatPoj_obj", "Radek2", 11, 16747},
      {"Type_PrehledPlatPoj_obj", "Radek14b", 13, 16819}, {"Type_PrehledPlatPoj_obj", "Jednotlive", 5, 16780},
      {"Nikdo", "Mesic1", 1, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(ItemNumberAt(c.owner, c.map, c.position), c.number) << c.owner << " " << c.map;
  EXPECT_EQ(ItemMap("Type_PrehledPlatPoj_obj", "Radek1").size(), 12u);
  // The three interleaved maps of the overview never share a number.
  std::set<std::uint16_t> seen;
  for (const char* map : {"Radek1", "Radek2", "Radek3"})
    for (std::uint16_t n : ItemMap("Type_PrehledPlatPoj_obj", map)) EXPECT_TRUE(seen.insert(n).second) << n;
}

TEST(StartMaps, TemplateNamesOfLeviesAndFunds) {
  EXPECT_EQ(TemplateNames("Type_SpolFond_obj", "PFPh"),
            (std::vector<std::string>{"PFPh1", "PFPh2", "PFPh3", "PFPh4", "PFPh5"}));
  EXPECT_EQ(TemplateNames("Type_SpolFond_obj", "PFPt").back(), "PFPt5");
  // The levy line names are the ELDP sheet's line item names.
  const TEvListLineNames& eldp = EvListLineNames();
  EXPECT_EQ(TemplateNames("TExtObjectListOdvody", "B19_"),
            (std::vector<std::string>(eldp.first[1].begin(), eldp.first[1].end())));
  EXPECT_EQ(TemplateNames("TExtObjectListOdvody", "A30_"),
            (std::vector<std::string>(eldp.second[0].begin(), eldp.second[0].end())));
  EXPECT_TRUE(TemplateNames("TExtObjectListOdvody", "C19_").empty());
}
