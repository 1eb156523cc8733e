#include <gtest/gtest.h>

#include <array>
#include <map>
#include <random>
#include <span>
#include <tuple>

#include <QImage>
#include <QPainter>

#include <filesystem>
#include <fstream>

#include "reportengine/tests/report_fixture.h"
#include "core/codepages/code_pages.h"
#include "samples/TempDir.h"

using namespace pel::reportengine;
using namespace pel::reportengine::testing;

namespace {

class PagesAndSettings : public ::testing::Test {
 protected:
  void SetUp() override {
    EnsureGuiApplication();
    ResetPageSettings();
  }
  void TearDown() override { ResetPageSettings(); }
};

// Definitions of the given kinds and text flags, one element each.
std::vector<std::unique_ptr<TSiReportElement>> StyledDefinitions(std::span<const std::pair<int, int>> styles) {
  std::vector<std::unique_ptr<TSiReportElement>> defs;
  for (const auto& [kind, flags] : styles) {
    defs.push_back(std::make_unique<TSiReportElement>(nullptr));
    defs.back()->kind = kind;
    defs.back()->text_flags = flags;
  }
  return defs;
}

// Whether an element of definition x already on a page stays drawn before
// one of definition n that arrives after it: texts by their flags, lines
// and frames among themselves as they came, the rest by kind.
bool DrawnBefore(const TSiReportElement& x, const TSiReportElement& n) {
  if (x.kind >= 1 && x.kind <= 6 && n.kind >= 1 && n.kind <= 6) return x.text_flags >= n.text_flags;
  if (x.kind >= 7 && x.kind <= 12 && n.kind >= 7 && n.kind <= 12) return true;
  return n.kind >= x.kind;
}

}  // namespace

TEST_F(PagesAndSettings, PaperFormats) {
  TListFormatu list;
  list.Load({});
  EXPECT_EQ(list.Count(), 17);
  EXPECT_EQ(list.Format(7).width, 826);  // A4, counted from 0
  EXPECT_EQ(list.Format(7).height, 1169);
  list.Append({"uživ. formát", 840, 1169});
  list.Append({"uživ. formát", 2000, 2000});
  pel::samples::TempDir dir;
  std::string ini = dir.path() + "/SestDLL.ini";
  list.Save(ini);
  TListFormatu again;
  again.Load(ini);
  ASSERT_EQ(again.Count(), 19);
  EXPECT_EQ(again.Format(18).width, 2000);
  EXPECT_EQ(again.Format(17).name, "uživ. formát");
  std::ofstream(ini) << pel::core::FromUtf8(pel::core::CodeTable::Windows1250,
                                            "[FormatyPapiru]\nPocetFormatu=2\nFormat1=\"Můj, papír\"x,100,200\n");
  TListFormatu odd;
  odd.Load(ini);
  ASSERT_EQ(odd.Count(), 19);
  EXPECT_EQ(odd.Format(17).name, "Můj, papírx");
  EXPECT_EQ(odd.Format(17).height, 200);
  EXPECT_EQ(odd.Format(18).name, "Uživat. unknown");
  EXPECT_EQ(odd.Format(18).width, 0);

  PageSettings().orientation = 1;
  EXPECT_EQ(EffectivePageWidth(), 1169);
  EXPECT_EQ(PrintableWidth(), 1069);
}

TEST_F(PagesAndSettings, OutputPagesOrderAndRange) {
  TSestava r;
  r.SetPredloha({TextLine("T", 1, "0", 0, 0, 10, 10, "A", 16), TextLine("T", 1, "0", 0, 0, 10, 10, "B", 16),
                 "T,7,0,0,0,10,10,,1,0,0,8,15,0", "T,13,0,0,0,10,10,,1,0,0,0,15,1"});
  auto& els = r.Section(osBody).elements;
  TSestVystup o;
  o.AddElement(std::make_unique<TVystPrvek>(els[0].get(), 0, 0, 10, 10), 4);
  EXPECT_EQ(o.PageCount(), 5);
  EXPECT_EQ(o.Page(4).Count(), 1);
  EXPECT_EQ(o.Page(3).Count(), 0);
  o.AddElement(std::make_unique<TVystPrvek>(els[1].get(), 0, 0, 10, 10), 4);
  o.AddElement(std::make_unique<TVystPrvek>(els[2].get(), 0, 0, 10, 10), 4);
  o.AddElement(std::make_unique<TVystPrvek>(els[3].get(), 0, 0, 10, 10), 4);
  // Drawing areas, then lines, then texts; equal texts the later first.
  EXPECT_EQ(o.Page(4).Element(0).Kind(), ekDrawingArea);
  EXPECT_EQ(o.Page(4).Element(1).Kind(), ekLine);
  EXPECT_EQ(o.Page(4).Element(2).definition, els[1].get());
  EXPECT_EQ(o.Page(4).Element(3).definition, els[0].get());
  o.SetPrintRange(2, 3, TSestLanguage::slCP1250, 1);
  EXPECT_EQ(o.PageCount(), 3);
  EXPECT_EQ(o.current_page, 1);

  TSestVystup names;
  names.title = "T1 T2 [K1]";
  std::string name, key;
  names.DefaultFileName(-1, name, key);
  EXPECT_EQ(name, "T1_T2");
  EXPECT_EQ(key, "K1");
  names.pages.push_back(std::make_unique<TStranaPrvku>());
  names.captions = {"C1 C2 [K2]"};
  names.DefaultFileName(0, name, key);
  EXPECT_EQ(name, "C1_C2_T1_T2");
  EXPECT_EQ(key, "K2");
  names.captions.clear();
  names.DefaultFileName(0, name, key);
  EXPECT_EQ(name, "T1_T2");
}

TEST_F(PagesAndSettings, ElementsOfAPageStandInDrawingOrderWhateverTheirArrival) {
  struct Def {
    char id;
    int kind, flags;
  };
  // Kinds above 12 by kind, then 7 to 12 alike, then the texts (1 to 6) by
  // their flags, then the rest; of equals the later first.
  const Def arrivals[] = {{'a', 1, 0}, {'b', 3, 4}, {'c', 7, 0}, {'d', 13, 0}, {'e', 1, 0},
                          {'f', 5, 2}, {'g', 9, 3}, {'h', 14, 0}, {'i', 2, 4}, {'j', 0, 0}};
  std::vector<std::unique_ptr<TSiReportElement>> defs;
  TStranaPrvku page;
  for (const Def& d : arrivals) {
    defs.push_back(std::make_unique<TSiReportElement>(nullptr));
    defs.back()->kind = d.kind;
    defs.back()->text_flags = d.flags;
    defs.back()->name = std::string(1, d.id);
    page.InsertElement(std::make_unique<TVystPrvek>(defs.back().get(), 0, 0, 1, 1));
  }
  std::string order;
  for (int i = 0; i < page.Count(); ++i) order += page.Element(i).definition->name;
  EXPECT_EQ(order, "hdgceafibj");

  // A page of a long list: two kinds of cells arriving in turn.
  TStranaPrvku list;
  for (int i = 0; i < 600; ++i) list.InsertElement(std::make_unique<TVystPrvek>(defs[i % 2 == 0 ? 0 : 5].get(), 0, i, 1, 1));
  ASSERT_EQ(list.Count(), 600);
  for (int i = 0; i < 300; ++i) {
    EXPECT_EQ(list.Element(i).top, 598 - 2 * i);         // flags 0, the later first
    EXPECT_EQ(list.Element(300 + i).top, 599 - 2 * i);   // then flags 2
  }
}

// A page of more styles than a form has, and a page that gets elements
// after it was read, stand in the same order as any other.
TEST_F(PagesAndSettings, ManyStylesAndElementsAfterAReadKeepTheDrawingOrder) {
  std::vector<std::unique_ptr<TSiReportElement>> defs;
  const auto def = [&](int kind, int flags) {
    defs.push_back(std::make_unique<TSiReportElement>(nullptr));
    defs.back()->kind = kind;
    defs.back()->text_flags = flags;
    return defs.back().get();
  };
  // Twenty text styles, each arriving twice (the arrival is the top).
  std::vector<TSiReportElement*> texts;
  for (int f = 0; f < 20; ++f) texts.push_back(def(1, f));
  TStranaPrvku page;
  for (int i = 0; i < 40; ++i)
    page.InsertElement(std::make_unique<TVystPrvek>(texts[static_cast<std::size_t>((i * 7) % 20)], 0, i, 1, 1));
  ASSERT_EQ(page.Count(), 40);
  for (int f = 0; f < 20; ++f) {
    SCOPED_TRACE(f);
    const int first = ((f * 3) % 20);  // (first * 7) % 20 == f
    EXPECT_EQ(page.Element(2 * f).top, first + 20);
    EXPECT_EQ(page.Element(2 * f + 1).top, first);
  }

  // Read once, then a rule (drawn before the texts) and a text arrive.
  TStranaPrvku later;
  later.InsertElement(std::make_unique<TVystPrvek>(texts[0], 0, 0, 1, 1));
  later.InsertElement(std::make_unique<TVystPrvek>(texts[0], 0, 1, 1, 1));
  later.InsertElement(std::make_unique<TVystPrvek>(texts[1], 0, 2, 1, 1));
  ASSERT_EQ(later.Element(0).top, 1);
  later.InsertElement(std::make_unique<TVystPrvek>(def(7, 0), 0, 3, 1, 1));
  later.InsertElement(std::make_unique<TVystPrvek>(texts[0], 0, 4, 1, 1));
  std::vector<int> tops;
  for (int i = 0; i < later.Count(); ++i) tops.push_back(later.Element(i).top);
  EXPECT_EQ(tops, (std::vector<int>{3, 4, 1, 0, 2}));
}

// The page remembers where each kind and style of element went last; any
// mix of arrivals must still stand as a search from the page's start would
// put them.
TEST_F(PagesAndSettings, AnyMixOfArrivalsStandsAsASearchFromTheStartWouldPutIt) {
  const std::pair<int, int> styles[] = {{1, 0}, {1, 2}, {3, 4}, {5, 2}, {2, 0}, {7, 0}, {9, 3},
                                        {12, 0}, {13, 0}, {14, 0}, {0, 0}, {6, 1}};
  const auto defs = StyledDefinitions(styles);
  for (unsigned seed : {1u, 7u, 42u}) {
    SCOPED_TRACE(seed);
    std::mt19937 random(seed);
    TStranaPrvku page;
    std::vector<int> expected;  // arrival numbers in drawing order
    // Runs of one style between changes, as a report's rows and rules come.
    for (int arrival = 0; arrival < 3000;) {
      const std::size_t style = random() % defs.size();
      const int run = 1 + static_cast<int>(random() % 6);
      for (int k = 0; k < run && arrival < 3000; ++k, ++arrival) {
        page.InsertElement(std::make_unique<TVystPrvek>(defs[style].get(), 0, arrival, 1, 1));
        std::size_t at = 0;
        while (at < expected.size() &&
               !DrawnBefore(*defs[static_cast<std::size_t>(expected[at] >> 16)], *defs[style]))
          ++at;
        expected.insert(expected.begin() + static_cast<std::ptrdiff_t>(at), static_cast<int>(style << 16) | arrival);
      }
    }
    ASSERT_EQ(page.Count(), static_cast<int>(expected.size()));
    for (int i = 0; i < page.Count(); ++i)
      ASSERT_EQ(page.Element(i).top, expected[static_cast<std::size_t>(i)] & 0xFFFF) << i;
  }
}

// Pages in a row, some of one length and of other kinds, as a run orders
// them: each stands in the drawing order whatever came before it.
TEST_F(PagesAndSettings, PagesInARowEachTakeTheirOwnDrawingOrder) {
  // H a kind above 12, R a rule, a and b texts of two styles, z the rest:
  // drawn in that order, of equals the later first.
  std::vector<std::unique_ptr<TSiReportElement>> defs;
  std::map<char, TSiReportElement*> style;
  for (const auto& [id, kind, flags] : {std::tuple{'H', 13, 0}, {'R', 7, 0}, {'a', 1, 0}, {'b', 4, 2}, {'z', 0, 0}}) {
    defs.push_back(std::make_unique<TSiReportElement>(nullptr));
    defs.back()->kind = kind;
    defs.back()->text_flags = flags;
    style[id] = defs.back().get();
  }
  struct Case {
    const char* arrivals;
    std::vector<int> drawn;  // arrival numbers in drawing order
  };
  const Case cases[] = {
      {"HRabz", {0, 1, 2, 3, 4}},               // already in order
      {"zbaRH", {4, 3, 2, 1, 0}},               // the other way round
      {"aaa", {2, 1, 0}},                       // all alike
      {"RaRa", {2, 0, 3, 1}},                   // ties taking turns
      {"aRaR", {3, 1, 2, 0}},                   // as long, other kinds
      {"RaRa", {2, 0, 3, 1}},                   // and back
      {"RaRa", {2, 0, 3, 1}},                   // the same once more
      {"HRaRb", {0, 3, 1, 2, 4}},               // one out of place
      {"HRaRz", {0, 3, 1, 2, 4}},               // as long, its last other
      {"Raab", {0, 2, 1, 3}},                   // a form's section
      {"Raab", {0, 2, 1, 3}},                   // and its next page
      {"Raba", {0, 3, 1, 2}},                   // a page of other order
  };
  TStranaPrvku reused;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arrivals);
    TStranaPrvku fresh;
    reused.Release();
    for (TStranaPrvku* page : {&fresh, &reused}) {
      for (int i = 0; c.arrivals[i] != 0; ++i)
        page->InsertElement(std::make_unique<TVystPrvek>(style.at(c.arrivals[i]), 0, i, 1, 1));
      std::vector<int> drawn;
      for (const auto& e : page->Elements()) drawn.push_back(e->top);
      EXPECT_EQ(drawn, c.drawn);
    }
  }
}

// Several pages filled in turn, as a run fills the pages still open, with
// reads, clearings and releases between the arrivals: each page stands as
// a search from its start would put its own elements, whatever the other
// pages did in the meantime.
TEST_F(PagesAndSettings, PagesFilledInTurnKeepEachTheirOwnOrder) {
  const std::pair<int, int> styles[] = {{1, 0}, {1, 2}, {3, 4}, {7, 0}, {9, 3}, {13, 0}, {14, 0}, {0, 0}};
  const auto defs = StyledDefinitions(styles);
  constexpr int kPages = 3;
  for (unsigned seed : {3u, 11u, 2024u}) {
    SCOPED_TRACE(seed);
    std::mt19937 random(seed);
    std::vector<std::unique_ptr<TStranaPrvku>> pages;
    std::vector<std::vector<std::pair<std::size_t, int>>> expected(kPages);  // style and id, drawn order
    for (int p = 0; p < kPages; ++p) pages.push_back(std::make_unique<TStranaPrvku>());
    const auto check = [&](int p) {
      const auto& drawn = pages[static_cast<std::size_t>(p)]->Elements();
      const auto& want = expected[static_cast<std::size_t>(p)];
      ASSERT_EQ(drawn.size(), want.size()) << p;
      for (std::size_t i = 0; i < want.size(); ++i) ASSERT_EQ(drawn[i]->top, want[i].second) << p << " " << i;
    };
    int id = 0;
    for (int step = 0; step < 400; ++step) {
      const int p = static_cast<int>(random() % kPages);
      TStranaPrvku& page = *pages[static_cast<std::size_t>(p)];
      auto& want = expected[static_cast<std::size_t>(p)];
      const unsigned what = random() % 40;
      if (what == 0) {
        page.Release();
        want.clear();
      } else if (what < 6) {
        ASSERT_NO_FATAL_FAILURE(check(p));
        if (what == 1) page.Reserve(random() % 300);
      } else {
        // Runs of one style, some longer than a page's first room.
        const std::size_t style = random() % defs.size();
        const int run = 1 + static_cast<int>(random() % (what < 8 ? 150 : 5));
        for (int k = 0; k < run; ++k, ++id) {
          page.InsertElement(std::make_unique<TVystPrvek>(defs[style].get(), 0, id, 1, 1));
          std::size_t at = 0;
          while (at < want.size() && !DrawnBefore(*defs[want[at].first], *defs[style])) ++at;
          want.insert(want.begin() + static_cast<std::ptrdiff_t>(at), {style, id});
        }
        ASSERT_EQ(page.Count(), static_cast<int>(want.size()));
      }
    }
    for (int p = 0; p < kPages; ++p) ASSERT_NO_FATAL_FAILURE(check(p));
  }
}

// An element shared by two pages lives while either holds it, whatever the
// first page does with it (let go of or cleared, read or still waiting for
// its order), and is freed with the last holder.
TEST_F(PagesAndSettings, ASharedElementOutlivesThePageThatLetsGoOfIt) {
  TSiReportElement def(nullptr);
  def.kind = 1;
  using LetGo = void (*)(std::unique_ptr<TStranaPrvku>&);
  struct Case {
    const char* name;
    bool read_first;
    LetGo let_go;
  };
  const LetGo release = [](std::unique_ptr<TStranaPrvku>& p) { p->Release(); };
  const LetGo destroy = [](std::unique_ptr<TStranaPrvku>& p) { p.reset(); };
  const Case cases[] = {{"released after a read", true, release},  {"released unread", false, release},
                        {"freed after a read", true, destroy},     {"freed unread", false, destroy}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The lines are held by the test too: their count of holders shows
    // whether the elements still live.
    const auto shared_lines = std::make_shared<const TRadky>();
    const auto own_lines = std::make_shared<const TRadky>();
    auto first = std::make_unique<TStranaPrvku>();
    auto next = std::make_unique<TStranaPrvku>();
    auto shown = std::make_unique<TVystPrvek>(&def, 0, 0, 1, 1);
    shown->ShareLines(shared_lines);
    TVystPrvek* const element = shown.get();
    auto own = std::make_unique<TVystPrvek>(&def, 0, 1, 1, 1);
    own->ShareLines(own_lines);
    first->InsertElement(std::move(shown));
    first->InsertElement(std::move(own));
    ASSERT_EQ(first->Count(), 2);
    if (c.read_first) {
      ASSERT_EQ(first->Element(0).top, 1);
    }
    next->InsertElement(element->Share());
    EXPECT_TRUE(element->IsShared());
    c.let_go(first);
    EXPECT_EQ(own_lines.use_count(), 1);  // the first page's own element is freed
    ASSERT_EQ(shared_lines.use_count(), 2);
    ASSERT_EQ(next->Count(), 1);
    EXPECT_EQ(&next->Element(0), element);
    EXPECT_FALSE(element->IsShared());
    if (first) {
      EXPECT_EQ(first->Count(), 0);
    }
    next->Release();
    EXPECT_EQ(shared_lines.use_count(), 1);
  }
}

// An element held by many pages and by a holder beside them (a series that
// draws it) lives until the last of them lets go, in whatever order they
// do and however each lets go, and is freed then, once.
TEST_F(PagesAndSettings, AnElementHeldManyTimesIsFreedWithTheLastHolderWhateverTheOrder) {
  TSiReportElement def(nullptr);
  def.kind = ekFrame;
  constexpr int kPages = 5;
  struct Case {
    const char* name;
    std::array<int, kPages + 1> order;  // kPages: the holder beside the pages
  };
  const Case cases[] = {{"in page order, the other last", {0, 1, 2, 3, 4, 5}},
                        {"the other first", {5, 0, 1, 2, 3, 4}},
                        {"from the last page", {4, 3, 2, 1, 0, 5}},
                        {"the first page last", {1, 5, 3, 2, 4, 0}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto lines = std::make_shared<const TRadky>();
    std::vector<std::unique_ptr<TStranaPrvku>> pages;
    auto made = std::make_unique<TVystPrvek>(&def, 0, 0, 10, 10);
    made->ShareLines(lines);
    TVystPrvek* const element = made.get();
    pages.push_back(std::make_unique<TStranaPrvku>());
    pages[0]->InsertElement(std::move(made));
    for (int p = 1; p < kPages; ++p) {
      pages.push_back(std::make_unique<TStranaPrvku>());
      pages.back()->InsertElement(element->Share());
      // Some are read before the others let go.
      if (p % 2 == 1) {
        ASSERT_EQ(&pages.back()->Element(0), element);
      }
    }
    std::unique_ptr<TVystPrvek> other = element->Share();
    for (std::size_t k = 0; k < c.order.size(); ++k) {
      const int holder = c.order[k];
      EXPECT_TRUE(element->IsShared() || k + 1 == c.order.size()) << k;
      if (holder == kPages) other.reset();
      else if (holder % 2 == 0) pages[static_cast<std::size_t>(holder)]->Release();
      else pages[static_cast<std::size_t>(holder)].reset();
      // Still there for the holders left; gone with the last.
      EXPECT_EQ(lines.use_count(), k + 1 < c.order.size() ? 2 : 1) << k;
    }
    EXPECT_EQ(lines.use_count(), 1);
  }
}

// An element goes to the page asked for; a page not there yet is made with
// those before it, and a page before the first is the first.
TEST_F(PagesAndSettings, AnElementGoesToThePageAskedOrTheFirst) {
  TSiReportElement def(nullptr);
  def.kind = ekText;
  struct Case {
    int pages_before, asked, pages_after, on;
  };
  const Case cases[] = {{0, -1, 1, 0}, {3, -1, 3, 0}, {3, -2147483647 - 1, 3, 0}, {3, 0, 3, 0},
                        {3, 2, 3, 2},  {3, 3, 4, 3},  {2, 6, 7, 6},             {0, 0, 1, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.pages_before << " pages, page " << c.asked);
    TSestVystup o;
    for (int p = 0; p < c.pages_before; ++p) o.AddElement(std::make_unique<TVystPrvek>(&def, 0, 0, 1, 1), p);
    o.AddElement(std::make_unique<TVystPrvek>(&def, 0, 99, 1, 1), c.asked);
    ASSERT_EQ(o.PageCount(), c.pages_after);
    for (int p = 0; p < o.PageCount(); ++p) {
      const int placed = p < c.pages_before ? 1 : 0;
      ASSERT_EQ(o.Page(p).Count(), placed + (p == c.on ? 1 : 0)) << p;
    }
    EXPECT_EQ(o.Page(c.on).Element(0).top, 99);  // the later first
  }
}

namespace {
// Lines of one laid-out text.
std::shared_ptr<const TRadky> StoredLinesOf(const std::string& text, const TFontSpec& font) {
  auto lines = std::make_shared<TRadky>();
  LayoutRichText(TRect{0, 0, 400, 20}, text, *lines, false, 0, 0, 0, font, false);
  return lines;
}

// What a page shows: each element's kind, place and text, in drawing order.
std::string ShownOnPage(const TStranaPrvku& page) {
  std::string shown;
  for (const auto& e : page.Elements()) {
    shown += std::to_string(e->Kind()) + "@" + std::to_string(e->left) + "," + std::to_string(e->top) + ":";
    if (e->lines)
      for (int i = e->first_line; i <= e->last_line; ++i) shown += e->lines->Line(i).Text();
    shown += ";";
  }
  return shown;
}
}  // namespace

// Pages handed over one by one, as a run over a month of payslips hands
// them: every page shows a caption and a frame held by all pages, figures
// whose lines two elements of the page share and which change every few
// pages, and lines laid out for the page alone. Each page shows, when it is
// handed over, what was placed on it, though the pages before it were let
// go of and their storage taken again; what the pages held is freed with
// the last of them.
TEST_F(PagesAndSettings, PagesLetGoOfOneByOneLeaveTheNextWhatTheyShare) {
  TSiReportElement caption(nullptr), frame(nullptr), figure(nullptr), note(nullptr);
  caption.kind = ekText;
  frame.kind = ekFrame;
  figure.kind = ekField;
  figure.text_flags = 8;
  note.kind = ekFunction;
  const auto caption_lines = StoredLinesOf("Výplatní lístek", caption.font);
  constexpr int kPages = 40;
  TSestVystup o;
  std::vector<std::string> expected, handed;
  o.finished_page_sink = [&](int page) { handed.push_back(std::to_string(page) + " " + ShownOnPage(o.Page(page))); };
  TVystPrvek* fixed_caption = nullptr;
  TVystPrvek* fixed_frame = nullptr;
  std::shared_ptr<const TRadky> figure_lines;
  std::weak_ptr<const TRadky> first_figure_lines;
  for (int p = 0; p < kPages; ++p) {
    if (p == 0) {
      auto e = std::make_unique<TVystPrvek>(&caption, 10, 5, 100, 10);
      e->ShareLines(caption_lines);
      fixed_caption = e.get();
      o.AddElement(std::move(e), p);
      auto f = std::make_unique<TVystPrvek>(&frame, 0, 0, 500, 300);
      fixed_frame = f.get();
      o.AddElement(std::move(f), p);
    } else {
      o.AddElement(fixed_caption->Share(), p);
      o.AddElement(fixed_frame->Share(), p);
    }
    if (p % 3 == 0) {
      figure_lines = StoredLinesOf(std::to_string(1000 + p) + ",00", figure.font);
      if (p == 0) first_figure_lines = figure_lines;
    }
    for (int top : {50, 70}) {
      auto e = std::make_unique<TVystPrvek>(&figure, 200, top, 80, 10);
      e->ShareLines(figure_lines);
      o.AddElement(std::move(e), p);
    }
    auto own = std::make_unique<TVystPrvek>(&note, 20, 90, 100, 10);
    own->SetLines(StoredLinesOf("Strana " + std::to_string(p + 1), note.font).get());
    o.AddElement(std::move(own), p);
    const std::string figure_text = std::to_string(1000 + p / 3 * 3) + ",00";
    // The frame, then the texts by their style, of equals the later first.
    expected.push_back(std::to_string(p) + " 8@0,0:;6@20,90:Strana " + std::to_string(p + 1) +
                       ";1@10,5:Výplatní lístek;2@200,70:" + figure_text + ";2@200,50:" + figure_text + ";");
    o.HandOverPagesBefore(p);
  }
  o.HandOverPagesBefore(kPages - 1);
  // The last page still shows all it was given: those before it let go.
  EXPECT_EQ(std::to_string(kPages - 1) + " " + ShownOnPage(o.Page(kPages - 1)), expected.back());
  expected.pop_back();
  EXPECT_EQ(handed, expected);
  EXPECT_TRUE(first_figure_lines.expired());
  EXPECT_EQ(caption_lines.use_count(), 2);  // the test and the last page
  EXPECT_EQ(figure_lines.use_count(), 3);   // the test and two figures
  o.Clear();
  EXPECT_EQ(caption_lines.use_count(), 1);
  EXPECT_EQ(figure_lines.use_count(), 1);
}

namespace {
// Everything a writer reads of a page's elements: the box, the line range
// and each line's fragments with their places and fonts, the turned text,
// the picture name.
std::string Fingerprint(const TStranaPrvku& page) {
  std::string f;
  for (const auto& e : page.Elements()) {
    f += std::to_string(e->Kind()) + "@" + std::to_string(e->left) + "," + std::to_string(e->top) + "," +
         std::to_string(e->width) + "," + std::to_string(e->height) + " " + std::to_string(e->first_line) + "-" +
         std::to_string(e->last_line) + (e->has_picture ? " pic:" + e->picture_name : "") + " r:" +
         e->rotated_text + (e->lines ? " [" : " none");
    if (e->lines)
      for (const auto& line : e->lines->lines) {
        f += "h" + std::to_string(line->height) + "o" + std::to_string(line->offset) + "b" +
             std::to_string(line->break_x) + (line->first_line ? "f" : "") + line->utf8 + "{";
        for (const auto& g : line->fragments) {
          f += g->chars + "/" + g->font_name.str() + "/" + std::to_string(g->font_size) + (g->bold ? "B" : "") +
               (g->italic ? "I" : "") + "/" + std::to_string(g->colour) + ":";
          for (int x : g->positions) f += std::to_string(x) + ",";
        }
        f += "}";
      }
    f += e->lines ? "];" : ";";
  }
  return f;
}
}  // namespace

// A run that prints its page count hands no page over before its last one
// is known: the finished pages are packed meanwhile and their elements let
// go of, then come back in order as they were, each with its page-count
// item to fill in, and lines the pages shared still shared. A page with a
// picture of its own is not packed, nor any page after it; a run that
// hands its pages over without a count packs none.
TEST_F(PagesAndSettings, PagesPackedUntilTheirCountIsKnownComeBackAsTheyWere) {
  TSiReportElement caption(nullptr), frame(nullptr), figure(nullptr), count(nullptr), turned(nullptr),
      picture(nullptr);
  caption.kind = ekText;
  frame.kind = ekFrame;
  figure.kind = ekField;
  figure.font.name = "Times New Roman";
  figure.font.style = kStyleBold;
  count.kind = ekSystem;
  turned.kind = ekText;
  picture.kind = ekPicture;
  const auto caption_lines = StoredLinesOf("Mzdový list", caption.font);
  constexpr int kPages = 6, kOwnPicture = 4;
  TSestVystup o;
  std::vector<int> handed;
  o.finished_page_sink = [&](int page) { handed.push_back(page); };
  std::vector<TVystPrvek*> marks;
  TVystPrvek* fixed_caption = nullptr;
  for (int p = 0; p < kPages; ++p) {
    if (p == 0) {
      auto e = std::make_unique<TVystPrvek>(&caption, 10, 5, 100, 10);
      e->ShareLines(caption_lines);
      fixed_caption = e.get();
      o.AddElement(std::move(e), p);
    } else {
      o.AddElement(fixed_caption->Share(), p);
    }
    o.AddElement(std::make_unique<TVystPrvek>(&frame, 0, 0, 500, 300), p);
    // A figure cut to its box: two of its three lines.
    auto wrapped = std::make_shared<TRadky>();
    LayoutRichText(TRect{0, 0, 60, 40}, "Náhrada mzdy " + std::to_string(p) + " při překážce", *wrapped, true, 0, 0,
                   1, figure.font, false);
    ASSERT_GE(wrapped->Count(), 3);
    auto cut = std::make_unique<TVystPrvek>(&figure, 200, 50 + p, 60, 20);
    cut->SetLineRange(wrapped.get(), 1, 2);
    o.AddElement(std::move(cut), p);
    auto t = std::make_unique<TVystPrvek>(&turned, 30, 200, 10, 80);
    t->rotated_text = "Strana " + std::to_string(p + 1);
    o.AddElement(std::move(t), p);
    auto named = std::make_unique<TVystPrvek>(&picture, 300, 10, 40, 40);
    named->SetPictureName("razitko.bmp");
    if (p == kOwnPicture) named->SetPicture(TPicture());
    o.AddElement(std::move(named), p);
    auto c = std::make_unique<TVystPrvek>(&count, 400, 1, 30, 10);
    marks.push_back(c.get());
    o.AddElement(std::move(c), p);
  }
  std::vector<std::string> before;
  for (int p = 0; p < kPages; ++p) before.push_back(Fingerprint(o.Page(p)));

  o.FinishPagesBefore(kPages - 1, marks);
  EXPECT_TRUE(handed.empty());
  // The page packed last lets go of its elements only after the next.
  for (int p = 0; p < kPages; ++p) {
    SCOPED_TRACE(p);
    EXPECT_EQ(o.Page(p).Count() == 0, p < kOwnPicture - 1);
  }
  ASSERT_EQ(marks.size(), static_cast<std::size_t>(kPages - kOwnPicture));

  std::vector<TVystPrvek*> items;
  for (int want = 0; want < kOwnPicture; ++want) {
    SCOPED_TRACE(want);
    items.clear();
    ASSERT_EQ(o.UnpackNextPage(items), want);
    EXPECT_EQ(Fingerprint(o.Page(want)), before[static_cast<std::size_t>(want)]);
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0]->definition, &count);
    EXPECT_EQ(items[0]->left, 400);
  }
  items.clear();
  EXPECT_EQ(o.UnpackNextPage(items), -1);
  EXPECT_TRUE(items.empty());
  const auto caption_on = [&](int p) {
    for (const auto& e : o.Page(p).Elements())
      if (e->definition == &caption) return e->lines.get();
    return static_cast<const TRadky*>(nullptr);
  };
  ASSERT_NE(caption_on(0), nullptr);
  for (int p = 1; p < kOwnPicture; ++p) EXPECT_EQ(caption_on(p), caption_on(0));

  // Without a count the pages go as they are.
  std::vector<TVystPrvek*> none;
  o.FinishPagesBefore(2, none);
  EXPECT_EQ(handed, (std::vector<int>{0, 1}));
  // Without a sink nothing is packed.
  TSestVystup kept;
  kept.AddElement(std::make_unique<TVystPrvek>(&count, 1, 1, 1, 1), 1);
  std::vector<TVystPrvek*> kept_marks{&kept.Page(1).Element(0)};
  kept.FinishPagesBefore(1, kept_marks);
  EXPECT_EQ(kept_marks.size(), 1u);
  EXPECT_EQ(kept.UnpackNextPage(kept_marks), -1);
}

// One page let go of and filled again many times, larger and smaller, its
// elements read before or after it is filled: each time it shows what it
// was given last, in drawing order, and lets go of all of it.
TEST_F(PagesAndSettings, APageFilledAgainAfterEachReleaseShowsWhatItWasGiven) {
  TSiReportElement text(nullptr), rule(nullptr), area(nullptr);
  text.kind = ekText;
  rule.kind = ekLine;
  area.kind = ekDrawingArea;
  const auto lines = StoredLinesOf("Hrubá mzda", text.font);
  TStranaPrvku page;
  for (int round = 0; round < 60; ++round) {
    SCOPED_TRACE(round);
    const int count = 1 + (round * 37) % 400;  // past the room taken before, and back
    if (round % 4 == 3) page.Reserve(static_cast<std::size_t>(count));
    std::string want_texts, want_rules, want_areas;
    for (int i = 0; i < count; ++i) {
      TSiReportElement* def = i % 5 == 0 ? &rule : i % 11 == 0 ? &area : &text;
      auto e = std::make_unique<TVystPrvek>(def, round, i, 1, 1);
      if (def == &text) e->ShareLines(lines);
      page.InsertElement(std::move(e));
      // Of equals the later first.
      std::string& want = def == &rule ? want_rules : def == &area ? want_areas : want_texts;
      want.insert(0, std::to_string(def->kind) + "@" + std::to_string(round) + "," + std::to_string(i) + ":" +
                         (def == &text ? "Hrubá mzda" : "") + ";");
    }
    EXPECT_EQ(ShownOnPage(page), want_areas + want_rules + want_texts);
    if (round % 2 == 1) page.InsertElement(std::make_unique<TVystPrvek>(&text, round, -1, 1, 1));
    page.Release();
    EXPECT_EQ(page.Count(), 0);
    ASSERT_EQ(lines.use_count(), 1);
  }
}

TEST_F(PagesAndSettings, SystemValuesAndTheirFormats) {
  TSestava r;
  r.SetData({"F0"}, {}, NumberedRows(1));
  // 46000.5 is 9 December 2025 at noon.
  r.clock = [] { return 46000.5 + 0.25 / 24; };
  r.SetPredloha({SectionLine(osBody, 100), "I,4,0,\"F0\",0,0,0,0,0",
                 TextLine("T", 5, "1", 0, 0, 200, 20, "hh:nn"), TextLine("T", 5, "3", 0, 20, 200, 20, "Strana %d"),
                 TextLine("T", 5, "0", 0, 40, 200, 20), TextLine("T", 4, "1", 0, 60, 200, 20)});
  r.Parametry = {"první", "druhý"};
  ASSERT_EQ(r.RunLayout(true), TSestError::seOK);
  auto p = PlacedTexts(*r.output, 0);
  EXPECT_NE(Find(p, "12:15"), nullptr);
  EXPECT_NE(Find(p, "Strana 1"), nullptr);
  EXPECT_NE(Find(p, pel::core::FromUtf8(pel::core::CodeTable::Windows1250, "9.12.2025")), nullptr);
  EXPECT_NE(Find(p, pel::core::FromUtf8(pel::core::CodeTable::Windows1250, "druhý")), nullptr);
  TCalcType v;
  r.GetSystemValue(5, v);
  EXPECT_EQ(v.number, 1);
  r.GetSystemValue(7, v);
  EXPECT_EQ(v.number, 0);
  EXPECT_EQ(v.text, "0");
  EXPECT_EQ(r.GetFieldText(-1), "Položka ?");
}

TEST_F(PagesAndSettings, PictureNamesLoadOnlyPictures) {
  pel::samples::TempDir dir;
  QImage img(4, 3, QImage::Format_RGB32);
  img.fill(Qt::red);
  ASSERT_TRUE(img.save(QString::fromStdString(dir.path() + "/logo.png")));
  std::ofstream(dir.path() + "/fake.bmp") << "root:x:0:0:root:/root:/bin/bash\n";
  std::ofstream(dir.path() + "/r.pts") << "T,11,0,0,0,10,10,,1,0,0,0,15,0,\"fake.bmp,logo.png\"\r\n";
  TSestava r;
  r.ReportDirIgnore = false;
  r.SetReportDir(dir.path());
  r.SetReportName("r.pts");
  ASSERT_EQ(r.LoadTemplate(), TSestError::seOK);
  const auto& e = *r.Section(osBody).elements[0];
  ASSERT_NE(e.picture, nullptr);
  EXPECT_EQ(e.picture_file, "logo.png");
  EXPECT_EQ(e.picture->Width(), 4);
  TPicture p;
  EXPECT_FALSE(r.LoadPicture("fake.bmp", &p));
  EXPECT_FALSE(r.LoadPicture("/etc/passwd", &p));
  EXPECT_FALSE(r.LoadPicture(dir.path(), &p));
}

TEST_F(PagesAndSettings, SearchHitsAndTheirText) {
  TRect r;
  int page = -1;
  ParseHit(FormatHit(TRect{10, 20, 30, 40}, 2, ","), r, page);
  EXPECT_EQ(r.left, 10);
  EXPECT_EQ(r.top, 20);
  EXPECT_EQ(r.right, 30);
  EXPECT_EQ(r.bottom, 40);
  EXPECT_EQ(page, 2);
  ParseHit("10;20", r, page);
  EXPECT_EQ(r.left, 10);
  EXPECT_EQ(r.top, 20);
  EXPECT_EQ(r.right, 0);
  EXPECT_EQ(page, 0);

  TSestava rep;
  rep.SetData({"F0"}, {}, {{"Žluťoučký kůň"}, {"nic"}, {"žluťoučký"}});
  rep.SetPredloha({"I,2,0,826,100,0,0,0,0,1,0", SectionLine(osBody, 50), TextLine("T", 2, "0", 5, 10, 300, 20)});
  ASSERT_EQ(rep.RunLayout(true), TSestError::seOK);
  ASSERT_EQ(rep.output->PageCount(), 2);
  auto hits = rep.output->Search(1, 9, {}, false, "ŽLUŤOUČKÝ");
  ASSERT_EQ(hits.size(), 3u);
  EXPECT_EQ(hits[0], "ŽLUŤOUČKÝ");
  // Arial 10 at 100 per inch is 14 pixels high: the hit starts 3 lower.
  EXPECT_EQ(hits[1], "5,13,305,30,0");
  EXPECT_EQ(hits[2].substr(hits[2].size() - 2), ",1");
  EXPECT_EQ(rep.output->Search(1, 9, {}, true, "ŽLUŤOUČKÝ").size(), 1u);
  {
    // Two names of one length in a script Windows-1250 lacks: their bytes
    // are the same row of "?", the search tells them apart.
    TSestava cyr;
    cyr.SetData({"F0"}, {}, {{"Олександр Шевченко"}, {"Ярослав Петренко"}});
    cyr.SetPredloha({"I,2,0,826,100,0,0,0,0,1,0", SectionLine(osBody, 50), TextLine("T", 2, "0", 5, 10, 300, 20)});
    ASSERT_EQ(cyr.RunLayout(true), TSestError::seOK);
    const auto found = cyr.output->Search(1, 9, {}, false, "шевченко");
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0], "ШЕВЧЕНКО");
    EXPECT_EQ(found[1].substr(found[1].size() - 2), ",0");
    EXPECT_EQ(cyr.output->Search(1, 9, {}, true, "Петренко").size(), 2u);
    EXPECT_EQ(cyr.output->Search(1, 9, {}, true, "петренко").size(), 1u);
  }

  pel::samples::TempDir dir;
  rep.IsStored = true;
  ASSERT_EQ(rep.SaveHtmlPages(dir.path(), "rep.html", "rep.bmp"), TSestError::seOK);
  EXPECT_TRUE(std::filesystem::exists(dir.path() + "/rep1.html"));
  EXPECT_TRUE(std::filesystem::exists(dir.path() + "/rep2.html"));
}

TEST_F(PagesAndSettings, TheTranslationHookReplacesTexts) {
  struct English : ITextTranslator {
    std::string Translate(const std::string& text, int language) override {
      return language == 1 && text == "Jméno" ? "Name" : "";
    }
  } english;
  SetTextTranslator(&english, 1);
  TSestava r;
  r.SetData({"F0"}, {}, {{"x"}});
  r.SetPredloha({SectionLine(osBody, 50), TextLine("T", 1, "0", 0, 0, 300, 20, "Jméno"),
                 TextLine("T", 1, "0", 0, 20, 300, 20, "Plat")});
  ASSERT_EQ(r.RunLayout(true), TSestError::seOK);
  SetTextTranslator(nullptr, 0);
  auto p = PlacedTexts(*r.output, 0);
  EXPECT_NE(Find(p, "Name"), nullptr);
  EXPECT_NE(Find(p, "Plat"), nullptr);
}

TEST_F(PagesAndSettings, DrawingAreasArePaintedByTheReport) {
  struct Painting : TSestava {
    int asked_width = 0, asked_index = -1;
    void DoPaintBox(int index, int width, int height, QPainter& p) override {
      asked_index = index;
      asked_width = width;
      p.fillRect(0, 0, width, height, Qt::red);
    }
  } r;
  r.SetData({"F0"}, {}, {{"x"}});
  r.SetPredloha({SectionLine(osBody, 100), "T,13,2,0,0,50,40,,1,0,0,0,15,3"});
  ASSERT_EQ(r.RunLayout(true), TSestError::seOK);
  EXPECT_EQ(r.asked_index, 2);
  EXPECT_EQ(r.asked_width, 150);
  const TVystPrvek& e = r.output->Page(0).Element(0);
  ASSERT_TRUE(e.picture);
  EXPECT_EQ(e.picture->Width(), 149);
  EXPECT_EQ(e.picture->Image().pixelColor(10, 10), QColor(Qt::red));
}
