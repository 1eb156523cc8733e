// The e-submission client's company description, items, start-up and the
// item list's filters, search, order and item changes.
#include <gtest/gtest.h>

#include <set>

#include "clients/kovralink/CompanyFolder.h"
#include "clients/kovralink/ItemList.h"
#include "clients/kovralink/StartUp.h"
#include "clients/kovralink/SubmissionItems.h"
#include "clients/store/ClientLock.h"
#include "clients/zorvik/QueryView.h"
#include "core/codepages/code_pages.h"
#include "params/company/ParamFileLayout.h"
#include "platform/drives/drives.h"
#include "samples/TempDir.h"

namespace pel::clients::kovralink {
namespace {

namespace mz = params::mzparam;

std::vector<std::uint8_t> ParamRecord(const std::string& name, const std::string& establishment, int month,
                                      int year, bool computed) {
  std::vector<std::uint8_t> r(3000, 0);
  const auto put_text = [&](const params::ParamField& f, const std::string& utf8) {
    const std::string bytes = core::FromUtf8(core::CodeTable::Kamenicky, utf8);
    r[f.file_offset] = static_cast<std::uint8_t>(bytes.size());
    std::copy(bytes.begin(), bytes.end(), r.begin() + f.file_offset + 1);
  };
  put_text(mz::PODNNAZEV, name);
  put_text(mz::ZAVODNAZEV, establishment);
  r[mz::ROKZPRAC.file_offset] = static_cast<std::uint8_t>(year & 0xFF);
  r[mz::ROKZPRAC.file_offset + 1] = static_cast<std::uint8_t>(year >> 8);
  r[mz::MESZPRAC.file_offset] = static_cast<std::uint8_t>(month);
  if (computed) r[mz::VYPOCETMEZD.file_offset] = 1;
  return r;
}

TEST(KovralinkCompanyFolder, LayoutsByYearAndLabels) {
  struct Case {
    int company, year;
    const char* folder;
  };
  const Case cases[] = {
      {7, 2002, "d:\\MZDY\\DTA007\\"},
      {7, 2003, "d:\\KOVRA\\2003\\MZDY\\DTA007\\"},
      {7, 2010, "d:\\KOVRA\\2010\\MZDY\\DTA007\\"},
      {7, 2011, "d:\\KOVRA\\DATA\\007\\2011\\MZDY\\DTA\\"},
      {0, 2011, "d:\\KOVRA\\DATA\\\\2011\\MZDY\\DTA\\"},  // company 0 has no digits
      {0, 2002, "d:\\MZDY\\DTA\\"},
  };
  for (const auto& c : cases) EXPECT_EQ(CompanyParamFolder('d', c.company, c.year), c.folder) << c.year;
  EXPECT_EQ(CompanyLabel('d', 0), " ( firma disk D )");
  EXPECT_EQ(CompanyLabel('d', 7), " ( firma 007 )");
}

TEST(KovralinkCompanyFolder, NameAndPeriodOfTheParameterRecord) {
  EXPECT_EQ(FormatCompanyPeriodText(true, ParamRecord("Žďárské strojírny  ", "", 3, 2026, false)),
            "Žďárské strojírny IN 03/2026");
  EXPECT_EQ(FormatCompanyPeriodText(true, ParamRecord("Firma", "Závod", 11, 2025, true)), "Firma OUT 11/2025");
  EXPECT_EQ(FormatCompanyPeriodText(false, ParamRecord("Firma", "", 1, 2026, true)), "Firma 01/2026");
  // 60 + 20 characters exceed 70: the name keeps 50 and gets "...".
  const std::string sixty(60, 'N');
  EXPECT_EQ(FormatCompanyPeriodText(false, ParamRecord(sixty, std::string(20, 'Z'), 3, 2026, false)),
            std::string(50, 'N') + "... 03/2026");
  EXPECT_EQ(FormatCompanyPeriodText(false, ParamRecord(sixty, std::string(10, 'Z'), 3, 2026, false)),
            sixty + " 03/2026");
}

TEST(KovralinkCompanyFolder, ReasonsWhenNoDescriptionCanBeMade) {
  samples::TempDir dir;
  platform::DriveMap map;
  map.set_drive('D', dir.path());
  platform::ScopedDriveMap scoped(map);
  std::string text = "kept";
  EXPECT_EQ(DescribeCompanyFolder('d', 7, 2026, true), "-Nepoužito ( firma 007 )");
  EXPECT_FALSE(GetCompanyDescription('d', 7, 2026, text));
  const std::string folder = dir.make_dir("KOVRA/DATA/007/2026/MZDY/DTA");
  EXPECT_EQ(DescribeCompanyFolder('d', 7, 2026, true), "-Nezaloženy parametry ( firma 007 )");
  samples::write_file_at(folder + "MZ_PARAM.DTA", std::string(100, ' '));
  EXPECT_EQ(DescribeCompanyFolder('d', 7, 2026, true), "--Název firmy nelze přečíst ( firma 007 )");
  EXPECT_FALSE(GetCompanyDescription('d', 7, 2026, text));
  EXPECT_EQ(text, "kept");
  const auto record = ParamRecord("Kovra", "", 4, 2026, false);
  samples::write_file_at(folder + "MZ_PARAM.DTA", std::string(record.begin(), record.end()));
  EXPECT_TRUE(GetCompanyDescription('d', 7, 2026, text));
  EXPECT_EQ(text, "Kovra IN 04/2026");
}

TEST(KovralinkItems, KindsAndStates) {
  struct Kind {
    int kind;
    const char* name;
  };
  const Kind kinds[] = {
      {0, "Nezjištěno"},
      {3, "Evidenční listy"},
      {7, "Přehledu o výši pojistného-V2011"},
      {18, "Příloha k žádosti o dávku nemocenského pojištění"},
      {24, "Oznámení záměru uplatňovat slevu"},
      {31, "Hlášení cizinců - Informační karta V2(EU)"},
      {34, "JMHZ"},
      {38, "Předregistrace zaměstnance"},
      {39, ""},
  };
  for (const auto& k : kinds) {
    EXPECT_EQ(KindName(k.kind), k.name) << k.kind;
  }

  SubmissionItem item;
  SetItemState(item, kStatePartlyAccepted);
  EXPECT_EQ(item.state_text, "Částečně přijato");
  item.server = "-1";
  SetItemState(item, kStateWaiting);
}

TEST(KovralinkItems, FilesAndLookUp) {
  const store::ClientFolders folders{"/c/Kovrawire/Data/In/", "/c/Kovrawire/Data/Out/", "/c/Kovrawire/Data/Rep/",
                                     "/c/Kovrawire/Data/Set/", "/c/Kovrawire/Export/"};
  EXPECT_EQ(GetPathFile(folders, "77", 1), "/c/Kovrawire/Data/In/I77.Xml");
  EXPECT_EQ(GetPathFile(folders, "77", 8), "/c/Kovrawire/Data/Rep/V77.Rep");
  EXPECT_EQ(GetPathFile(folders, "77", 2, true), "/c/Kovrawire/Data/Out/");
  EXPECT_EQ(GetPathFile(folders, "77", 9), "");
  EXPECT_EQ(ItemFileName("77", 7), "S77.TXT");
}

TEST(KovralinkStartUp, LastArgumentAndInstanceFiles) {
  const auto exists = [](const std::string& p) { return p == "/in/ELDP2025.xml" || p == "/ab.XML" || p == "/abc.XML"; };
  struct Case {
    std::vector<std::string> args;
    bool archive;
    std::string file;
  };
  const Case cases[] = {
      {{"code"}, false, ""},
      {{"code", "TTAWA"}, true, ""},
      {{"code", "TT  AWA "}, true, ""},
      {{"code", "GNQJM"}, true, ""},  // as the main window starts the archive instance
      {{"code", "TTGNQJM"}, true, ""},
      {{"code", "AWA"}, false, ""},  // "AWA" counts only after "TT"
      {{"code", "TT/in/ELDP2025.xml"}, false, "/in/ELDP2025.xml"},
      {{"code", "TT/in/none.xml"}, false, ""},
      {{"code", "TTa.xml"}, false, ""},
      {{"code", "TT/ab.XML"}, false, ""},  // seven characters are too few for a file name
      {{"code", "TT/abc.XML"}, false, "/abc.XML"},
  };
  for (const auto& c : cases) {
    const HandOver h = GetHandOverText(c.args, exists);
    EXPECT_EQ(h.archive, c.archive) << c.args.back();
    EXPECT_EQ(h.file, c.file) << c.args.back();
  }
  EXPECT_EQ(SetStoreFileNames(false).lock, "QVX.lck");
  EXPECT_EQ(SetStoreFileNames(true).store, "A_QVX.dta");
  EXPECT_EQ(SetStoreFileNames(true).former, "A_QVX.puv");
  EXPECT_EQ(PreArchiveFileName(false, 3, 2026), "PrArchivZamQVX3_26.zip");
  EXPECT_EQ(PreArchiveFileName(true, 11, 2026), "ArchivZamQVX11_26.zip");

  const auto normal = FoldersOf("/d/KOVRA/DATA/001/", "/p/KOVRA/2026/", false);
  const auto archive = FoldersOf("/d/KOVRA/DATA/001/", "/p/KOVRA/2026/", true);
  EXPECT_EQ(normal.set, "/d/KOVRA/DATA/001/Kovrawire/Data/Set/");
  EXPECT_EQ(archive.client, "/d/KOVRA/DATA/001/KovrawireArchiv/");
  // The normal instance hands items to the archive instance's transfer folder.
  EXPECT_EQ(normal.transfer, "/d/KOVRA/DATA/001/KovrawireArchiv/Import/");
  EXPECT_EQ(normal.keys, "/p/KOVRA/2026/Kovrawire/Key/");

  EXPECT_EQ(WindowCaption(false, CaptionText('C', 1, "Kovra IN 03/2026")), "QVX - Firma (C) č.001 Kovra IN 03/2026");
  EXPECT_EQ(WindowCaption(true, CaptionText('C', 1, "")), "QVX (ARCHIV) - Firma (C) č.001");
  EXPECT_EQ(ApplicationTitle(true, "(C) č.001"), "QVX (ARCHIV)(C) č.001");
}

TEST(KovralinkStartUp, OneNormalAndOneArchiveInstancePerCompany) {
  samples::TempDir dir;
  const auto normal = FoldersOf(dir.path(), dir.path(), false);
  const auto archive = FoldersOf(dir.path(), dir.path(), true);
  store::ClientInstanceLock first, second, archived;
  ASSERT_TRUE(first.Take(normal.client, SetStoreFileNames(false).lock));
  EXPECT_FALSE(second.Take(normal.client, SetStoreFileNames(false).lock));
  EXPECT_TRUE(first.held());  // the refused start leaves the first one's lock
  EXPECT_TRUE(archived.Take(archive.client, SetStoreFileNames(true).lock));
  EXPECT_TRUE(std::filesystem::exists(archive.client + "A_QVX.lck"));

  EXPECT_TRUE(ZipStoreWanted(false, normal.client));
  samples::write_file_at(normal.client + "SOFF.SET", "");
  EXPECT_FALSE(ZipStoreWanted(false, normal.client));
  EXPECT_TRUE(ZipStoreWanted(true, normal.client));
}

std::vector<SubmissionItem> OneOfEachState() {
  std::vector<SubmissionItem> items;
  for (int state : {2, 0, 3, 19, 1, 6}) {
    SubmissionItem item;
    SetItemState(item, state);
    item.created = "5.3.2026 10:00:00";
    items.push_back(item);
  }
  return items;
}

// The choices list the state numbers of the filter's own table, which are
// not the states their texts name: "Zastavené" lists the accepted items.
TEST(KovralinkItemList, EachStateChoiceShowsTheStateOfTheFiltersTable) {
  const core::DateTimeParts today{2026, 3, 5};
  struct Case {
    int choice;
    std::set<int> shown;
  };
  const Case cases[] = {
      {0, {19}},  // "Připravené k odeslání"
      {1, {0}},   // "Čekájící na zpracování"
      {2, {1}},   // "Chybné"
      {3, {2}},   // "Úspěšně odeslané"
      {4, {3}},   // "Zastavené"
      {5, {2, 0, 3, 19, 1, 6}},
      {6, {6}},   // "Částečně přijaté"
  };
  for (const auto& c : cases) {
    std::set<int> shown;
    for (const auto& item : OneOfEachState())
      if (ItemShown(item, {c.choice, 0, false, ""}, today, nullptr)) shown.insert(item.state);
    EXPECT_EQ(shown, c.shown) << kStateFilterTexts[static_cast<std::size_t>(c.choice)];
  }
}

TEST(KovralinkItemList, DateTabsFindDatesWithAndWithoutLeadingZeros) {
  const core::DateTimeParts today{2026, 3, 5};
  struct Case {
    const char* created;
    int tab;
    bool shown;
  };
  const Case cases[] = {
      {"5.3.2026 8:01:02", 1, true},   {"05.03.2026 08:01:02", 1, true}, {"4.3.2026 8:01:02", 1, false},
      {"27.2.2026 9:00:00", 2, true},  {"26.2.2026 9:00:00", 2, false},  {"28.02.2026", 2, true},
      {"1.3.2026", 3, true},           {"1.2.2026", 3, false},           {"01.02.2026", 4, true},
      {"31.1.2026", 4, false},         {"31.1.2026", 5, true},           {"31.12.2025", 5, false},
      {"31.12.2025", 6, true},         {"1.1.2024", 6, false},           {"1.1.2024", 0, true},
  };
  for (const auto& c : cases) {
    SubmissionItem item;
    item.created = c.created;
    EXPECT_EQ(ItemShown(item, {kAllStatesChoice, c.tab, false, ""}, today, nullptr), c.shown)
        << c.created << " tab " << c.tab;
    // The archive instance has no date tabs.
    EXPECT_TRUE(ItemShown(item, {kAllStatesChoice, c.tab, true, ""}, today, nullptr)) << c.created;
  }
  // Two months back over the turn of the year.
  const auto january = DatePatterns(4, {2026, 1, 15});
  EXPECT_EQ(january, (std::vector<std::string>{"1.2026", "01.2026", "12.2025", "12.2025"}));
}

TEST(KovralinkItemList, SearchLooksInTheValuesThenInTheSourceXml) {
  SubmissionItem item;
  item.name = "ELDP 2025";
  item.note = "Uživatelem ukončil(OK) -";
  int xml_reads = 0;
  const auto xml = [&] {
    ++xml_reads;
    return std::string("<RELDP><jmeno>Šťastný</jmeno></RELDP>");
  };
  EXPECT_TRUE(SearchMatches(item, " eldp ", xml));
  EXPECT_TRUE(SearchMatches(item, "ukončil(ok)", xml));
  EXPECT_EQ(xml_reads, 0);  // the file is read only when the values do not hold the text
  EXPECT_TRUE(SearchMatches(item, "šťastný", xml));
  EXPECT_FALSE(SearchMatches(item, "Novák", xml));
  EXPECT_TRUE(SearchMatches(item, "  ", xml));
  EXPECT_FALSE(ItemShown(item, {kAllStatesChoice, 0, false, "Novák"}, {2026, 3, 5}, xml));

  EXPECT_EQ(ItemXmlText("\xEF\xBB\xBF<?xml version=\"1.0\"?><a>\xC5\xA0</a>"), "<?xml version=\"1.0\"?><a>Š</a>");
  EXPECT_EQ(ItemXmlText("<?xml version=\"1.0\" encoding=\"windows-1250\"?><a>\x8A</a>"),
            "<?xml version=\"1.0\" encoding=\"windows-1250\"?><a>Š</a>");
  EXPECT_EQ(ItemXmlText("?<?xml?>"), "<?xml?>");
  EXPECT_EQ(NextSearchCounter(999), 1000);
  EXPECT_EQ(NextSearchCounter(9999999), 999);
  EXPECT_EQ(NextSearchCounter(5), 999);
}

TEST(KovralinkItemList, DateColumnsSortAsDates) {
  EXPECT_EQ(zorvik::CompareDateTexts("9.3.2026", "10.2.2026"), 1);
  EXPECT_EQ(zorvik::CompareDateTexts("-", "1.1.2026"), -1);  // "-" is no date: 0
}

TEST(KovralinkItemList, NeighbourAndItemChanges) {
  EXPECT_EQ(SelectNeighbourItem(0, 3), 1);
  EXPECT_EQ(SelectNeighbourItem(2, 3), 1);  // the last row: the one before
  EXPECT_EQ(SelectNeighbourItem(0, 1), std::nullopt);

  SubmissionItem item;
  SetItemState(item, kStateWaiting);
  EXPECT_FALSE(AllowItem(item));
  EXPECT_FALSE(StopItem(item));
  EXPECT_EQ(item.state, kStateWaiting);
  SetItemState(item, kStateReady);
  ASSERT_TRUE(StopItem(item));
  EXPECT_EQ(item.state_text, "Zastavena/Čeká na odeslání");
  ASSERT_TRUE(AllowItem(item));
  EXPECT_EQ(item.state, kStateReady);

  item.note = "n";
  item.server = "https://portal/x";
  item.next_time = 46000.5;
  EndItemProcessing(item, ItemEnd::Restored);
  EXPECT_EQ(item.note, "Obnova -n");
  EXPECT_EQ(item.state_text, "Čeká na zpracování");
  EXPECT_EQ(item.server, "https://portal/x");  // address and time stay
  EXPECT_EQ(item.next_time, 46000.5);
  EXPECT_EQ(item.time_difference, 10);
  EndItemProcessing(item, ItemEnd::Rejected);
  EXPECT_EQ(item.note, "Uživatelem ukončil(Error) -Obnova -n");
  EXPECT_EQ(item.state, kStateRejected);
  EndItemProcessing(item, ItemEnd::Accepted);
  EXPECT_EQ(item.state_text, "Úspěšně odeslaná");
  EXPECT_EQ(item.next_time, 0);
}

TEST(KovralinkItemList, ViewsAndActionGroups) {
  EXPECT_EQ(ViewColumns(ItemListView::UzivatelS),
            (std::vector<int>{FieldnazPol, FieldRealStrage, Fieldstav, FieldnextTime, FieldPozn}));
  EXPECT_EQ(ViewColumns(ItemListView::AllUser).size(), 16u);
  EXPECT_TRUE(ViewColumns(ItemListView::SmallView).empty());
  const auto has = [](ActionGroup g, const std::string& name) {
    const auto names = ActionsOfGroup(g);
    return std::find(names.begin(), names.end(), name) != names.end();
  };
  EXPECT_TRUE(has(ActionGroup::Import, "AFileImport"));
  EXPECT_FALSE(has(ActionGroup::Sync, "AFileImport"));
  EXPECT_FALSE(has(ActionGroup::Import, "ASynchron"));
  EXPECT_TRUE(has(ActionGroup::Sync, "ASynchPol"));
  EXPECT_TRUE(has(ActionGroup::All, "MnArchivace2Let"));
  EXPECT_STREQ(ColumnCaption(FieldDatGet), "Časová známka z PVS");
}

}  // namespace
}  // namespace pel::clients::kovralink
