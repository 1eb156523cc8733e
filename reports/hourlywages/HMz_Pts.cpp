// The page layouts of the hourly-wage reports. The body carries no
// element: every printed line is a group footer, the wage kind's the
// innermost, and the company total closes the report.

#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "printtemplates/PtsSestava.h"
#include "reports/frame/LayoutParts.h"
#include "reports/frame/ReportFrame.h"
#include "reports/hourlywages/HourlyWageReports.h"

namespace pel::reports {

namespace {

using namespace printtemplates;
using namespace pts;

// Where a layout puts its columns: the whole width, the wage kind and its
// name, and one column per measure.
struct THMzColumns {
  // Anchor name and horizontal position. Fill adds them all before it places an element, and a
  // name that an element uses must be in this list for the report at hand.
  std::vector<std::pair<const char*, int>> anchors;
  // first and last are complete anchor names, such as "Sl2Z" and "Sl7K". kind and name are stems,
  // and Fill appends Z for the left edge and K for the right.
  std::string first, last, kind, name;
  // Stems as well, in the order of MeasureWords. Fill indexes both lists with the same m, so this
  // one must not be the shorter.
  std::vector<std::string> measures;
};

THMzColumns ColumnsOf(const THMzReport& report) {
  // These two share one layout with an extra NSt column between the name and the first measure.
  // Only 177 fills it; in 167 the space from 305 to 345 stays blank.
  if (report.number == 167 || report.number == 177)
    return {{{"Sl2Z", 5}, {"Sl2K", 85}, {"Sl3Z", 95}, {"Sl3K", 285}, {"SlJmeno", 155}, {"NStZ", 305},
             {"NStK", 345}, {"Sl4Z", 365}, {"Sl4K", 445}, {"Sl5Z", 460}, {"Sl5K", 540}, {"Sl6Z", 560},
             {"Sl6K", 640}, {"Sl7Z", 655}, {"Sl7K", 725}, {"Str1Z", 690}, {"Str1K", 710}, {"Str2Z", 715},
             {"Str2K", 735}},
            "Sl2Z", "Sl7K", "Sl2", "Sl3", {"Sl4", "Sl5", "Sl6", "Sl7"}};
  // Three measures, so the columns end at Sl5 and there is no Sl6 or Sl7 anchor. Any placement
  // that names those two has to exclude this report.
  if (report.number == 170)
    return {{{"Sl1Z", 5}, {"Sl1K", 85}, {"Sl2Z", 95}, {"Sl2K", 295}, {"SlJmeno", 155}, {"Sl3Z", 315},
             {"Sl3K", 395}, {"Sl4Z", 415}, {"Sl4K", 495}, {"Sl5Z", 515}, {"Sl5K", 595}, {"Str1Z", 550},
             {"Str1K", 570}, {"Str2Z", 575}, {"Str2K", 595}},
            "Sl1Z", "Sl5K", "Sl1", "Sl2", {"Sl3", "Sl4", "Sl5"}};
  return {{{"Sl2Z", 5}, {"Sl2K", 85}, {"Sl3Z", 95}, {"Sl3K", 295}, {"SlJmeno", 155}, {"Sl4Z", 315},
           {"Sl4K", 395}, {"Sl5Z", 415}, {"Sl5K", 495}, {"Sl6Z", 515}, {"Sl6K", 595}, {"Sl7Z", 615},
           {"Sl7K", 695}, {"Str1Z", 650}, {"Str1K", 670}, {"Str2Z", 675}, {"Str2K", 695}},
          "Sl2Z", "Sl7K", "Sl2", "Sl3", {"Sl4", "Sl5", "Sl6", "Sl7"}};
}

// One group's bands.
struct THMzBand {
  // The column the group is built from. It need not be the one printed: the DruhMzdy footer prints
  // HSes_07 whatever the key is.
  std::string key_column, key_caption;
  int options = 0;
  // Chain entries are steps from the previous anchor, not positions: {Data1Z 5, Data1K 10} puts a
  // row from 5 to 15.
  TAnchorChain header;  // empty: no header band
  TAnchorChain footer;
  bool bold = false;
  int pen = 1;          // of the line under the footer; 0 none
};

// The returned values are positional: key, caption, options, header, footer, bold, pen. A field
// inserted in THMzBand shifts every return below. Fill later places elements on the rows named
// here, so a footer must offer Data1, plus UseckaZ and UseckaK when the pen is above 0.
THMzBand BandOf(const THMzReport& report, std::size_t index) {
  const std::string& word = report.groups[index].word;
  const bool levy = report.levy;
  if (word == "DruhMzdy") {
    const bool employee = report.number == 167 || report.number == 177;
    // Reports 167 and 177 group on a different column from the others and have a header band, in
    // which Fill places nothing. The pen is 0 because this footer has no line.
    return {employee ? "_DruhMzdyPripNaklStrK" : "HSes_07", employee ? "_DruhMzdyPripNaklStrK" : "_DruhMzdy", 0,
            employee ? TAnchorChain{{"Data1Z", 5}, {"Data1K", 10}} : TAnchorChain{},
            {{"Data1Z", 5}, {"Data1K", 10}}, false, 0};
  }
  if (word == "OsCis") {
    if (report.number == 170)
      return {"HSes_03", "_OsCis", 0, {{"Data1Z", 5}, {"Data1K", 10}},
              {{"UseckaZ", 5}, {"Data1Z", 1}, {"Data1K", 10}, {"UseckaK", 10}}, false, 1};
    return {"HSes_03", "HSes_03", 0, {{"Data1Z", 5}, {"Data1K", 15}},
            {{"UseckaZ", 5}, {"Data1Z", 1}, {"Data1K", 10}, {"UseckaK", 10}}, false, 1};
  }
  // Position matters only to the levy form of NaklStr below, which is bold when it is the first
  // group and plain when nested in another.
  const bool outermost = index == 0;
  if (word == "NaklStr") {
    // The levy footer needs the rows Data2 and Data3 for the two contribution lines Fill adds.
    // Adding up the steps, Data1 runs from 11 to 26, Data2 from 36 to 51, Data3 from 52 to 67, and
    // the line's lower anchor is at 77.
    if (levy)
      return {"HSes_06", "NaklStr", 0, {{"Data1Z", 5}, {"Data1K", 20}},
              {{"UseckaZ", 10}, {"Data1Z", 1}, {"Data1K", 15}, {"Data2Z", 10}, {"Data2K", 15}, {"Data3Z", 1},
               {"Data3K", 15}, {"UseckaK", 10}},
              outermost, 3};
    if (report.number == 171)
      return {"HSes_06", "NaklStr", 0, {{"Data1Z", 5}, {"Data1K", 20}},
              {{"UseckaZ", 10}, {"Data1Z", 1}, {"Data1K", 15}, {"UseckaK", 10}}, false, 1};
    // Report 167: the option bit of the cost-centre group is set.
    return {"HSes_06", "NaklStr", 1, {{"Data1Z", 5}, {"Data1K", 20}},
            {{"UseckaZ", 10}, {"Data1Z", 1}, {"Data1K", 15}, {"UseckaK", 10}}, true, 3};
  }
  if (word == "KalkJednice") {
    // Reports 168 and 169 are the ones whose footer has Data2 and Data3 here. The choice goes by
    // number, not by levy, so a further levy report with this group needs those rows too.
    if (report.number == 168)
      return {"HSes_13", "KalkJednice", 0, {{"Data1Z", 10}, {"Data1K", 20}},
              {{"UseckaZ", 5}, {"Data1Z", 1}, {"Data1K", 10}, {"Data2Z", 15}, {"Data2K", 15}, {"Data3Z", 1},
               {"Data3K", 15}, {"UseckaK", 10}},
              false, 1};
    if (report.number == 169)
      return {"HSes_13", "KalkJednice", 0, {{"Data1Z", 10}, {"Data1K", 20}},
              {{"UseckaZ", 5}, {"Data1Z", 1}, {"Data1K", 20}, {"Data2Z", 1}, {"Data2K", 15}, {"Data3Z", 1},
               {"Data3K", 15}, {"UseckaK", 10}},
              true, 1};
    if (report.number == 170)
      return {"HSes_13", "KalkJednice", 0, {{"Data1Z", 5}, {"Data1K", 20}},
              {{"UseckaZ", 15}, {"Data1Z", 1}, {"Data1K", 15}, {"UseckaK", 10}}, true, 3};
    return {"HSes_13", "KalkJednice", 0, {{"Data1Z", 10}, {"Data1K", 20}},
            {{"UseckaZ", 5}, {"Data1Z", 1}, {"Data1K", 10}, {"UseckaK", 10}}, true, 1};
  }
  // The kind of work of report 171.
  return {"HSes_12", "_DruhPrace", 0, {{"Data1Z", 10}, {"Data1K", 20}},
          {{"UseckaZ", 5}, {"Data1Z", 1}, {"Data1K", 10}, {"UseckaK", 10}}, true, 3};
}

std::vector<std::string> MeasureWords(const THMzReport& report) {
  // The order fixes the columns from left to right. Captions are matched by index, so the lists in
  // SumCaptions have to follow the same order and length.
  if (!report.norm_hours) return {"OdprHod", "PripNah", "Mzda"};
  return {"NormHod", "OdprHod", "PripNah", "Mzda"};
}

// The texts the template keeps with the sum elements of a group's footer
// (or, for "Celkem", of the report end), in measure order.
std::vector<std::string> SumCaptions(const THMzReport& report, const std::string& word) {
  if (word == "Celkem") {
    if (!report.norm_hours) return {"ZavodOdprHod", "ZavodPripNah", "ZavodMzda"};
    return {"ZavodNormHod", "ZavodOdprHod", "ZavodPripNah", "ZavodMzda"};
  }
  // Without norm hours the lists have three entries. Every group here except KalkJednice gets the
  // second list, so the DruhMzdy and OsCis footers carry the same captions and differ by the key
  // built from their word.
  if (report.number == 170) {
    if (word == "KalkJednice") return {"KalkJedniceOdprHod", "KalkJednicePriplNahr", "KalkJedniceMzda"};
    return {"CelkemOCOdprHod", "CelkemCOPripNah", "CelkemOCMzda"};
  }
  // From here on the lists have four entries and start with the norm hours, so they fit only
  // reports with norm_hours set; otherwise each caption would sit one measure too far left.
  if (word == "NaklStr") return {"NaklStrNormoHod", "NaklStrOdprHod", "NaklStrPriplNahr", "NaklStrMzda"};
  if (word == "KalkJednice")
    return {"CelkemKalkJedniceNormHod", "CelkemKalkJedniceOdprHod",
            report.number == 171 ? "CelkemKalkJednicePripNah" : "CelkemCOPripNah", "CelkemKalkJedniceMzda"};
  if (word == "DruhPrace")
    return {"CelkemDruhPraceNormHod", "CelkemDruhPraceOdprHod", "CelkemDruhPracePripNah", "CelkemDruhPraceMzda"};
  if (word == "DruhMzdy")
    return {"CelkemDruhMzdyNormHod", "CelkemDruhMzdyOdprHod", "CelkemDruhMzdyPripNah", "CelkemDruhMzdyMzda"};
  // The employee footer of reports 167 and 177 keeps the column keys.
  std::vector<std::string> keys;
  // Caption and column key are the same text here, since sums in Fill builds its key by the same
  // call.
  for (const char* m : {"NormHod", "OdprHod", "PripNah", "Mzda"}) keys.push_back(HourlyWageSumKey(m, word));
  return keys;
}

// The texts of a group's label elements in its header and footer.
std::pair<std::string, std::string> LabelCaptions(const THMzReport& report, const std::string& word) {
  if (word == "OsCis")
    return report.number == 170 ? std::pair<std::string, std::string>{"OsCisZ", "OsCisK"}
                                : std::pair<std::string, std::string>{"_OsCisZ", "_OsCisK"};
  // Report 170 uses the bare word for both labels, through the last return.
  if (word == "KalkJednice" && report.number != 170) return {"KalkJednice", "KalkJedniceK"};
  return {word, word};
}

void Fill(TptsSestava& t, const THMzReport& report) {
  const THMzColumns c = ColumnsOf(report);
  const int style_none = 0;
  t.SetFont("Times New Roman", 10, 0, 0);
  for (const auto& [name, at] : c.anchors) t.AddAnchor(at, name, nullptr, 7);
  // The line's box encloses the column heads: with the steps added up it runs from 103 to 131 and
  // the heads from 106 to 126.
  ChainAnchors(t, 1,
               {{"Nadpis1Z", 10}, {"Nadpis1K", 20}, {"Nadpis2Z", 5}, {"Nadpis2K", 20}, {"Nadpis3Z", 3},
                {"Nadpis3K", 20}, {"UseckaZ", 25}, {"Nadpis4Z", 3}, {"Nadpis4K", 20}, {"UseckaK", 5}});
  PlacePageOfPagesRight(t);
  // The parameter numbers do not follow the printed order: the first title line takes 0, the
  // second 2 and the third 1.
  t.PlaceElement(1, c.first, "Nadpis1Z", c.last, "Nadpis1K", Parameter(0, kLeft, 12));
  t.PlaceElement(1, c.first, "Nadpis2Z", c.last, "Nadpis2K", Parameter(2, kRight, 12));
  t.PlaceElement(1, c.first, "Nadpis3Z", c.last, "Nadpis3K", Parameter(1, kCentre, 14));
  t.PlaceElement(1, c.first, "UseckaZ", c.last, "UseckaK", TptsGraf_Usecka::CreateWithPen(0, 0, 0, 0, 10, 3));
  const auto head = [&](const std::string& col, const char* text, TAlignSet align) {
    t.PlaceElement(1, col + "Z", "Nadpis4Z", col + "K", "Nadpis4K", Text(text, align));
  };
  head(c.kind, "Druh mzdy", kRight);
  head(c.name, "Název mzdové položky", kLeft);
  if (report.number == 177) head("NSt", "NS", kRight);
  const std::vector<std::string> words = MeasureWords(report);
  for (std::size_t m = 0; m < words.size(); ++m) {
    const std::string& w = words[m];
    // Any word other than the three tested gets the currency head, so a new measure needs its own
    // case here.
    head(c.measures[m], w == "NormHod" ? "Normohod." : w == "OdprHod" ? "Odpr.hod." : w == "PripNah" ? "Přípl/Náhr" : "Kč",
         kRight);
  }
  t.SetSectionOption(1, nullptr, 10);
  ChainAnchors(t, 2, {{"Data1Z", 1}, {"Data1K", 15}});

  // Places one row of sums on Data1, one per measure. With a group they go to its footer, with
  // nullptr to the report end, section 3.
  const auto sums = [&](TptsOddil_Skupina* group, const std::string& word, int style) {
    const std::vector<std::string> captions = SumCaptions(report, word);
    for (std::size_t m = 0; m < words.size(); ++m) {
      const std::string key = HourlyWageSumKey(words[m], word);
      auto element = Column(key, captions[m], kRight, style);
      if (group)
        t.PlaceElementInGroup(*group, true, c.measures[m] + "Z", "Data1Z", c.measures[m] + "K", "Data1K",
                              std::move(element));
      else
        t.PlaceElement(3, c.measures[m] + "Z", "Data1Z", c.measures[m] + "K", "Data1K", std::move(element));
    }
  };
  // Groups are added from the outermost inwards, as BandOf assumes when it takes index 0 for the
  // outermost.
  for (std::size_t g = 0; g < report.groups.size(); ++g) {
    const std::string& word = report.groups[g].word;
    const THMzBand band = BandOf(report, g);
    auto& group = t.AddGroup(std::make_unique<TptsOddil_Skupina>(*Column(band.key_column, band.key_caption, kLeft)));
    group.SetOptions(band.options);
    const int style = band.bold ? kBold : style_none;
    if (!band.header.empty()) ChainAnchors(t, 5, &group, band.header);
    ChainAnchors(t, 6, &group, band.footer);
    if (word == "DruhMzdy") {
      t.PlaceElementInGroup(group, true, c.kind + "Z", "Data1Z", c.kind + "K", "Data1K",
                            Column("HSes_07", "DruhMzdy", kRight));
      t.PlaceElementInGroup(group, true, c.name + "Z", "Data1Z", c.name + "K", "Data1K",
                            Column("HSes_05", "NazevMzdPol", kLeft));
      if (report.number == 177)
        t.PlaceElementInGroup(group, true, "NStZ", "Data1Z", "NStK", "Data1K", Column("HSes_06", "NaklSt", kRight));
      sums(&group, word, style_none);
      // The wage kind prints its own columns in place of a label, and skips the levy rows and the
      // line as well.
      continue;
    }
    const auto [header_caption, footer_caption] = LabelCaptions(report, word);
    if (word == "OsCis") {
      t.PlaceElementInGroup(group, false, c.first, "Data1Z", "SlJmeno", "Data1K",
                            Column("_OsCisZ", header_caption, kLeft));
      // The name starts at SlJmeno, inside the wage-name column, and may run across the measures
      // because the header has no sums. Report 170 has no Sl6K, so it ends at Sl5K.
      t.PlaceElementInGroup(group, false, "SlJmeno", "Data1Z", report.number == 170 ? "Sl5K" : "Sl6K", "Data1K",
                            Column("HSes_04", report.number == 170 ? "Jmeno" : "HSes_04", kLeft));
    } else {
      // Column names are built from the word: DruhPrace gives _DruhPraceZ in the header and
      // _DruhPraceK in the footer. Renaming a word therefore changes the columns that are read.
      t.PlaceElementInGroup(group, false, c.first, "Data1Z", c.last, "Data1K",
                            Column("_" + word + "Z", header_caption, kLeft, style));
    }
    t.PlaceElementInGroup(group, true, c.first, "Data1Z", c.last, "Data1K",
                          Column("_" + word + "K", footer_caption, kLeft, style));
    sums(&group, word, style);
    // Text and amount share one box, the text at its left and the amount at its right. For NaklStr
    // the amounts come from _SPZPNaklStr and _SPZPNaklStrCelkem. The box needs Sl7K, so levy
    // cannot be combined with the layout of report 170.
    if (report.levy) {
      t.PlaceElementInGroup(group, true, "Sl5Z", "Data2Z", "Sl7K", "Data2K",
                            Text("Přibližný odvod SP a ZP:", kLeft, style));
      t.PlaceElementInGroup(group, true, "Sl5Z", "Data2Z", "Sl7K", "Data2K",
                            Column("_SPZP" + word, "SPZP" + word, kRight, style));
      t.PlaceElementInGroup(group, true, "Sl5Z", "Data3Z", "Sl7K", "Data3K", Text("Celkem se SP a ZP:", kLeft, style));
      t.PlaceElementInGroup(group, true, "Sl5Z", "Data3Z", "Sl7K", "Data3K",
                            Column("_SPZP" + word + "Celkem", "SPZP" + word + "Celkem", kRight, style));
    }
    if (band.pen > 0)
      t.PlaceElementInGroup(group, true, c.first, "UseckaZ", c.last, "UseckaK",
                            TptsGraf_Usecka::CreateWithPen(0, 0, 0, 0, 8, band.pen));
  }
  ChainAnchors(t, 3, {{"Data1Z", 15}, {"Data1K", 20}});
  t.PlaceElement(3, c.first, "Data1Z", c.last, "Data1K", Text("Celkem za závod:", kLeft, kBold));
  // The null group sends the sums to section 3, on the same Data1 row as the label. "Celkem" is no
  // group word; it selects the Zavod captions.
  sums(nullptr, "Celkem", kBold);
}

}  // namespace

// Fill runs on the template that WriteTemplateGuarded hands to the lambda. The result is dropped,
// so the caller gets no status from this function.
void BuildHourlyWageLayout(const THMzReport& report, std::ostream& out) {
  const bool hourly = report.number == 167 || report.number == 177;
  (void)WriteTemplateGuarded(out, hourly ? "Hodinové mzdy" : "Rejstrik nemocenske",
                             [&report](TptsSestava& t) { Fill(t, report); });
}

}  // namespace pel::reports
