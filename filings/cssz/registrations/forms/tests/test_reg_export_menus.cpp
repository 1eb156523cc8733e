// The export menus of the two registration list screens as the grid form
// builds them, and both filings end to end through them: master records,
// the builder's notice file, the list screen opened over it, the menu's
// export of its rows, the protocol window's buttons, and the file
// validated with libxml2 against ČSSZ's published schema.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QFrame>
#include <QPushButton>
#include <QTimer>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/codepages/code_pages.h"
#include "filings/cssz/registrations/regbuilder/RegistrationBuilder.h"
#include "filings/cssz/registrations/forms/RegistrationFormOpeners.h"
#include "filings/cssz/registrations/forms/RegExportMenus.h"
#include "filings/cssz/registrations/forms/RegistrationList2026.h"
#include "filings/cssz/registrations/forms/OlderRegistrationList.h"
#include "filings/cssz/registrations/forms/tests/onz_fixture.h"
#include "filings/cssz/registrations/onzbuilder/OnzBuilder.h"
#include "filings/jmhz/catalogue/CatalogueData.h"
#include "master/kmen/KmenLayout.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "tableview/engine/TableFormOpeners.h"
#include "tableview/engine/U_WTIF.h"
#include "tableview/forms/GridFrameFactory.h"
#include "tableview/forms/WLForm.h"
#include "samples/TempDir.h"
#include "testsupport/main/test_dirs.h"
#include "xml/bindings/XmlSchemaCheck.h"

namespace pel::filings::registrations {
namespace {

namespace km = master::kmen;
namespace km2 = master::kmen2;
namespace rx = cssz::regexport;

// Takes day, month and year in that order and narrows them without a range check: D(4, 3, 2026) is
// 4 March 2026.
core::TYPDATUM D(int d, int m, int y) {
  return {static_cast<std::uint8_t>(d), static_cast<std::uint8_t>(m), static_cast<std::uint16_t>(y)};
}

// Binary mode keeps the file's bytes and line ends as written, so a caller that searches for
// accented text has to know the file's encoding. A file that can't be opened reads as an empty
// string.
std::string Slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Gives each entry as "caption=number" in menu order, leaving separators out, so one vector
// comparison checks captions, numbers and order together.
std::vector<std::string> Entries(QMenu* menu) {
  std::vector<std::string> out;
  for (QAction* a : menu->actions())
    if (!a->isSeparator()) out.push_back(a->text().toStdString() + "=" + std::to_string(a->data().toInt()));
  return out;
}

TEST(RegExportMenuWindows, TheGridFormGetsEachMenuForItsScreens) {
  (void)qt_test_app();
  RegisterRegistrationExportMenus();
  tableview::TGridFrameFactory& factory = tableview::TGridFrameFactory::Instance();
  tableview::TFrameRequest request;
  request.form_kind = 36;
  // The factory hands back a raw widget pointer, and the unique_ptr takes it over because the
  // widget has no parent here to delete it.
  std::unique_ptr<QWidget> menu17((*factory.Find("TExportMenu17"))(request));
  ASSERT_NE(menu17, nullptr);
  EXPECT_EQ(menu17->objectName().toStdString(), "TExportMenu17");
  // The older notices' menu serves form kind 6 only.
  EXPECT_EQ((*factory.Find("TExportMenu"))(request), nullptr);
  // The same request object is reused, so only the form kind differs between the call that gave
  // null and the one that must give a menu.
  request.form_kind = 6;
  std::unique_ptr<QWidget> onz((*factory.Find("TExportMenu"))(request));
  ASSERT_NE(onz, nullptr);
  // The factory is a single instance for the whole process, so both names are taken out again
  // before later tests run. The two widgets already made belong to this test and stay usable.
  factory.Unregister("TExportMenu17");
  factory.Unregister("TExportMenu");

  auto* reg = static_cast<TExportMenu17*>(menu17.get());
  // The numbers are scopes of this menu only. The current row is 2 and the checked rows are 3
  // here, while the older menu below uses 4 and 5 for them, because there 2 and 3 mean cancelled
  // and not cancelled rows.
  EXPECT_EQ(Entries(reg->MenXML),
            (std::vector<std::string>{"Všechny=0", "Jen Označené=1", "Jen Aktuální řádek=2", "Jen Zatržené=3"}));
  EXPECT_FALSE(reg->MenPortal->isVisible());
  EXPECT_EQ(reg->PMenAkt->text().toStdString(), "Aktualizuj údaje ");
  auto* older = static_cast<TExportMenu*>(onz.get());
  EXPECT_EQ(Entries(older->MenXML),
            (std::vector<std::string>{"Všechny=0", "Jen Označené=1", "Jen Aktuální řádek=4", "Jen Zatržené=5",
                                      "Jen Zrušené=2", "Jen Nezrušené=3"}));
  // Its action entries go to the form's print, edit and pop-up menus.
  std::vector<std::string> places;
  // Actions that open a submenu are skipped; the rest give "place:number" from the property and
  // the data. The order counts, and one number may stand in two places, as 3 and 4 do under edit
  // and popup.
  for (QAction* a : older->actions())
    if (!a->menu()) places.push_back(a->property(tableview::kMenuEntryPlace).toString().toStdString() + ":" +
                                     std::to_string(a->data().toInt()));
  EXPECT_EQ(places, (std::vector<std::string>{"print:2", "edit:3", "edit:4", "popup:3", "popup:4", "popup:1"}));
}

// A hire of March 2026 with what both registrations ask of the master data.
std::unique_ptr<master::Type_Kmen_obj> Hire(std::int32_t number, const std::string& surname,
                                            const std::string& birth_suffix = "0006") {
  // The fields are filled in a local image through the accessors f and c. None of it is meant to
  // reach the returned record before SetRecord at the end, so new fields belong above that call.
  auto k = std::make_unique<master::Type_Kmen_obj>();
  master::KmenImage image = k->Image();
  auto f = image.rec.f();
  f.set_i32(km::ID_ZAM, 1000 + number);
  // The ID is kept apart from the personal number: 11 gives 1011 and 12 gives 1012. These must
  // match the ids SetUp writes to the master file, and the test of the marked REGZEC row relies on
  // the two numbers differing.
  f.set_i32(km::OSCIS, number);
  f.set_text(km::PRIJMENI, surname);
  f.set_text(km::KRESTNI, "Jana");
  // The first six digits agree with the birth date and sex set below: year 85, month 01 plus 50
  // for a woman, day 01. With the default suffix the whole number is 8551010006 = 11 × 777364546,
  // so it passes the modulo 11 check.
  f.set_text(km::RODNECIS1, "855101");
  f.set_text(km::RODNECIS2, birth_suffix);
  f.set_date(km::NAROZEN, D(1, 1, 1985));
  f.set_u8(km::POHLAVI, 1);
  f.set_text(km::RODNEJMENO, "Svobodová");
  f.set_text(km::MISTONAR, "Brno");
  f.set_text(km::STATNAR, "CZ");
  f.set_text(km::STOBCANSTVI, "CZ");
  f.set_text(km::ADRESAULICE, "Dlouhá");
  f.set_text(km::ADRESACISLO, "12");
  f.set_text(km::ADRESAOBEC, "Praha");
  f.set_text(km::ADRESAPSC, "110 00");
  f.set_text(km::ADRESASTAT, "CZ");
  f.set_date(km::NASTUP, D(4, 3, 2026));
  f.set_date(km::VSTUP, D(4, 3, 2026));
  f.set_u8(km::POJISTOVNA, 111);
  f.set_u8(km::PRACPOMER, 1);
  f.set_u8(km::SRAZITPOJISTNESOC, 1);
  f.set_i32(km::KZAM, 24111);
  f.set_i32(km::PROFESE, 7);
  f.set_ch(km::VZDELANI, 'K');
  f.set_ch(km::VEDOUCI, 'N');
  f.set_i32(km::FU_KODMISTOVYKONUZUJOBCESMLOUVA, 5);
  f.set_i16(km::SKUTUVAZEK, 4000);
  f.set_i16(km::ZAKONUVAZEK, 4000);
  // These fields are indexed from 1. The first gets 'A' in all twelve places, the second only in
  // places 1 to 3 and a blank from 4 to 12.
  for (int j = 1; j <= 12; ++j) {
    f.set_ch(km::LONIROCNIUCASTDP, 'A', j);
    f.set_ch(km::ROCNIUCASTDP, j <= 3 ? 'A' : ' ', j);
  }
  // The companion record has to exist before its accessor is taken on the next line.
  image.companion = std::make_unique<master::Kmen2Record>();
  auto c = image.companion->f();
  c.set_text(km2::POSTAVENIVZAM, "1211");
  c.set_text(km2::PRACOVNIREZIM, "1");
  c.set_text(km2::BLIZURCPPV, "1");
  c.set_text(km2::KODSTATUREZIDENSTVI, "CZ");
  k->SetRecord(image, false);
  return k;
}

// Fixture for a whole filing run. SetUp writes a master file for the list screens and keeps
// matching full records in people for the builders. A test builds the notice file from people,
// opens the list over it with Open, and drives an export menu whose bindings come from Confirming.
// Those bindings and the replaced address opener only record what they are given, and the test
// compares the records once Open has returned.
class RegistrationEndToEnd : public testing::OnzFileTest {
 protected:
  void SetUp() override {
    OnzFileTest::SetUp();
    // The ids and personal numbers here repeat those Hire gives the two records below; change them
    // together.
    period.WriteMaster({{.id = 1011, .oscis = 11, .name = "NÁSTUPOVÁ JANA", .pracpomer = 1},
                        {.id = 1012, .oscis = 12, .name = "PŘÍCHOZÍ JANA", .pracpomer = 1}});
    people.push_back(Hire(11, "Nástupová"));
    people.push_back(Hire(12, "Příchozí"));
    // Openers left by another test are dropped first, so that both list forms are opened by the
    // registrations made here.
    tableview::ClearTableFormOpeners();
    onzlist::RegisterOnzNoticeList();
    RegisterRegistrationNoticeList();
    jmhz::LoadCatalogueData(testsupport::BuiltPath("suite/GLOBAL/TAB/"));
    opened_address.clear();
    // Records the address instead of opening it. The lambda holds this fixture's pointer in the
    // application context, so TearDown must put the former opener back before the fixture is gone.
    base::CurrentAppContext().LayerOpeners<TRegistrationFormOpeners>().open_address = [this](const std::string& a) {
      opened_address = a;
    };
  }
  void TearDown() override {
    tableview::ClearTableFormOpeners();
    base::CurrentAppContext().LayerOpeners<TRegistrationFormOpeners>().open_address = address_;
    OnzFileTest::TearDown();
  }
  // Opens a list form; `during` runs on the shown form, which then closes.
  void Open(int form, const char* code, int type, int mode, const std::function<void(tableview::THrprik&)>& during) {
    // Reset on each call, so that a list that doesn't open can't pass on the result of an earlier
    // one.
    shown = false;
    // Queued before the opener is called, because the opener keeps control while the form is
    // shown; the lambda runs from the form's event loop. By the time Open returns, the callback
    // has filled the test's variables.
    QTimer::singleShot(0, [&, form] {
      tableview::TKovraRol* s = form == onzlist::kOnzListForm
                                    ? static_cast<tableview::TKovraRol*>(onzlist::OnzNoticeListScreen())
                                    : static_cast<tableview::TKovraRol*>(RegistrationNoticeListScreen());
      // Without a screen the callback is skipped and shown stays false, which the test's
      // ASSERT_TRUE(shown) then reports.
      if (s == nullptr || !s->Form) return;
      shown = true;
      during(*s->Form);
      // An ASSERT that fails inside the callback leaves only the callback, so a modal window may
      // still be active here. It is closed before the list form, which the condition leaves to the
      // next line.
      if (QWidget* w = QApplication::activeModalWidget(); w && w != s->Form.get()) w->close();
      s->Form->close();
    });
    tableview::TTableFormCall call;
    call.form = form;
    call.table_code = code;
    // The variant carries the notice kind, the same number that chose the builder's file path.
    call.variant = static_cast<std::uint8_t>(type);
    call.mode = mode;
    (void)(*tableview::TableFormOpener(form))(call);
  }
  // The save dialog confirms the proposed name in the test's folder.
  template <class Bindings>
  Bindings Confirming() {
    // A template because the two exports have different binding types that share these two
    // members. The lambdas capture this, so the bindings must not outlive the fixture.
    Bindings b;
    b.ask_output_file = [this](std::string& name, std::string& folder, const std::string&) {
      // The proposed name is left unchanged and only the folder is redirected. The tests rebuild
      // the path as out.path() + proposed, which relies on the folder path ending in a separator.
      proposed = name;
      folder = out.path();
      return true;
    };
    b.send_file = [this](const std::string& path) {
      sent.push_back(path);
      return true;
    };
    return b;
  }
  regbuilder::RegZecCompany Company() const {
    regbuilder::RegZecCompany c;
    c.name = "Vzorová firma";
    c.country = "CZ";
    c.work_state = "CZ";
    c.office = static_cast<std::uint16_t>(testing::FirstOfficeNumber());
    c.variable_symbol = "1234567890";
    return c;
  }

  // Owns the records whose raw pointers the tests put into the builder's inputs. Replacing an
  // element frees the old record, so a pointer taken earlier has to be renewed.
  std::vector<std::unique_ptr<master::Type_Kmen_obj>> people;
  samples::TempDir out;
  std::string proposed, opened_address;
  std::vector<std::string> sent;
  bool shown = false;

 private:
  // Read when the fixture is constructed, before SetUp replaces the opener, so it holds the value
  // TearDown restores.
  const std::function<void(const std::string&)> address_ =
      base::CurrentAppContext().LayerOpeners<TRegistrationFormOpeners>().open_address;
};

TEST_F(RegistrationEndToEnd, OnzFromTheBuilderThroughTheListScreensMenu) {
  // 8551011234 leaves remainder 7 when divided by 11. The record is exchanged before the employee
  // pointers are collected below.
  people[1] = Hire(12, "Příchozí", "1234");  // a birth number the ONZ checks refuse
  regonzbuilder::OnzBuildInputs in;
  in.generated_path = base::StartParams().GetPrhFilePath(1);
  in.edited_path = base::StartParams().GetPrhaFilePath(1);
  std::filesystem::create_directories(std::filesystem::path(in.generated_path).parent_path());
  in.company = Company();
  in.period = {2026, 3, false};
  in.today = D(31, 3, 2026);
  for (auto& k : people) in.employees.push_back(k.get());
  in.activity_text = [](master::Type_Kmen_obj&) { return std::string("1"); };
  in.last_month_special = [](master::Type_Kmen_obj&) { return -1; };
  in.post_office = [](const std::string&) { return std::string("Praha 1"); };
  regonzbuilder::OnzBuildResult built;
  ASSERT_TRUE(regonzbuilder::BuildOnzRecords(1, in, built));
  // The builder accepts both people; the bad birth number is refused only later, by the export.
  ASSERT_EQ(built.notices, 2);

  bool mark_shown = false, panel_shown = false;
  std::vector<int> rows;
  std::vector<std::string> marked;
  Open(onzlist::kOnzListForm, "W38T", 1, 6, [&](tableview::THrprik& form) {
    // Row 0 is the header, so two notices make a row count of 3.
    rows.push_back(form.Stringgrid->RowCount() - 1);
    TExportMenu menu(nullptr, &form, Confirming<rx::TOnzExportBindings>());
    menu.MenXMLVse->trigger();
    ASSERT_NE(menu.ProtocolForm(), nullptr);
    // Visibility is read while the protocol window is open, since a widget of a closed window no
    // longer counts as visible.
    mark_shown = menu.ProtocolForm()->BtOznac()->isVisible();
    panel_shown = menu.ProtocolForm()->PnSendFile->isVisible();
    // "Vybrat a označit chybné" marks the row of the refused birth number.
    menu.ProtocolForm()->BtOznac()->click();
    // The mark is looked up in column 2 of this list, while column 1 gives the personal number
    // that names the row.
    for (int r = 1; r < form.Stringgrid->RowCount(); ++r)
      if (form.Stringgrid->IsCellMarked(2, r) != 0) marked.push_back(form.Stringgrid->GetCells(1, r));
    menu.ProtocolForm()->BtSendQvx->click();
    menu.ProtocolForm()->close();
  });
  ASSERT_TRUE(shown);
  EXPECT_EQ(rows, std::vector<int>{2});
  // Only the prefix of the name is fixed here; the rest is taken as proposed.
  EXPECT_EQ(proposed.rfind("ONZ_", 0), 0u) << proposed;
  const std::string file = out.path() + proposed;
  EXPECT_TRUE(mark_shown);
  EXPECT_EQ(marked, std::vector<std::string>{"12"});
  EXPECT_TRUE(panel_shown);
  EXPECT_EQ(sent, std::vector<std::string>{file});
  const std::string bytes = Slurp(file);
  // The schema check gets the bytes as written. The search for texts below needs them recoded from
  // Windows-1250, because the literals are UTF-8.
  EXPECT_EQ(xml::SchemaErrors(
                testsupport::SourcePath("filings/schemas/cssz/ONZ2022_20230616.xsd"), bytes),
            "")
      << bytes;
  const std::string xml = core::ToUtf8(core::CodeTable::Windows1250, bytes);
  // The notice whose birth number the authority's modulo 11 refuses stays
  // out, its finding counted and its row marked; the other goes.
  for (const char* text : {"sur=\"Nástupová\"", "fir=\"Jana\"", "bno=\"8551010006\"", "dat=\"1985-01-01\"",
                           "fro=\"2026-03-04\"", "sqnr=\"1\""})
    EXPECT_NE(xml.find(text), std::string::npos) << text << "\n" << xml;
  for (const char* text : {"sur=\"Příchozí\"", "bno=\"8551011234\""})
    EXPECT_EQ(xml.find(text), std::string::npos) << text << "\n" << xml;
}

TEST_F(RegistrationEndToEnd, RegzecOfKind1ThroughTheListScreensMenu) {
  regbuilder::RegZecBuildInputs in;
  in.generated_path = base::StartParams().GetPrh26FilePath(1);
  in.edited_path = base::StartParams().GetPrha26FilePath(1);
  std::filesystem::create_directories(std::filesystem::path(in.generated_path).parent_path());
  in.company = Company();
  in.period = {2026, 3, false};
  in.today = D(31, 3, 2026);
  for (auto& k : people) in.employees.push_back(k.get());
  in.activity_text = [](master::Type_Kmen_obj&) { return std::string("1"); };
  in.position_name = [](std::int32_t) { return std::string("Účetní"); };
  in.place_of_work = [](std::int32_t, std::string& town, std::string& code, std::string& address) {
    town = "Praha";
    code = "554782";
    address = "Dlouhá 12, Praha";
  };
  regbuilder::RegZecBuildResult built;
  ASSERT_TRUE(regbuilder::BuildRegZecRecords(1, in, built));
  ASSERT_EQ(built.notices, 2);

  // mark_shown starts as true and the others as false, so each expectation below can hold only if
  // the callback really read or changed the value.
  bool closed_refresh = false, mark_shown = true, panel_shown = false;
  std::string portal_caption;
  Open(kRegistrationListForm, "W220T", 1, 36, [&](tableview::THrprik& form) {
    // The bindings get a name here because the close notification is added before they are moved
    // into the menu.
    rx::TRegExportBindings b = Confirming<rx::TRegExportBindings>();
    b.protocol_closed = [&] { closed_refresh = true; };
    TExportMenu17 menu(nullptr, &form, std::move(b));
    menu.MenXMLVse->trigger();
    ASSERT_NE(menu.ProtocolForm(), nullptr);
    mark_shown = menu.ProtocolForm()->BtOznac()->isVisible();
    panel_shown = menu.ProtocolForm()->PnSendFile->isVisible();
    portal_caption = menu.ProtocolForm()->BitBtnportal->text().toStdString();
    menu.ProtocolForm()->BitBtnportal->click();
    menu.ProtocolForm()->BtSendQvx->click();
    menu.ProtocolForm()->done(0);
  });
  ASSERT_TRUE(shown);
  // With the period {2026, 3} the name ends in 0326, month before year.
  EXPECT_EQ(proposed, "RegZec_Nast_0326.XML");
  const std::string file = out.path() + proposed;
  EXPECT_FALSE(mark_shown);
  EXPECT_TRUE(panel_shown);
  EXPECT_EQ(portal_caption, "Odeslat pres e-portál");
  EXPECT_EQ(opened_address, std::string(rx::kDefaultEportalHost) + rx::kEportalUploadPath);
  EXPECT_EQ(sent, std::vector<std::string>{file});
  EXPECT_TRUE(closed_refresh);
  // Searched without recoding, unlike the ONZ file: the UTF-8 literals must match the bytes
  // directly.
  const std::string xml = Slurp(file);
  EXPECT_EQ(xml::SchemaErrors(testsupport::SourcePath("filings/schemas/cssz/REGZEC25.xsd"), xml),
            "")
      << xml;
  for (const char* text : {"act=\"1\"", "sur=\"Nástupová\"", "sur=\"Příchozí\"", "8551010006", "fro=\"2026-03-04\"",
                           "dat=\"1985-01-01\"", "vs=\"1234567890\"", "sqnr=\"2\""})
    EXPECT_NE(xml.find(text), std::string::npos) << text << "\n" << xml;
}

// A refused REGZEC notice is named by its personal number; the 2026 list
// shows it beside the employee ID (11 and 1011, 12 and 1012), and only the
// personal number may pick the row.
TEST_F(RegistrationEndToEnd, ARefusedRegzecNoticeMarksItsRowByThePersonalNumber) {
  regbuilder::RegZecBuildInputs in;
  in.generated_path = base::StartParams().GetPrh26FilePath(1);
  in.edited_path = base::StartParams().GetPrha26FilePath(1);
  std::filesystem::create_directories(std::filesystem::path(in.generated_path).parent_path());
  in.company = Company();
  in.period = {2026, 3, false};
  in.today = D(31, 3, 2026);
  for (auto& k : people) in.employees.push_back(k.get());
  // No surname for employee 12: the writer refuses the notice.
  people[1] = Hire(12, "");
  // The loop above stored a pointer to the record that the exchange has just freed. It was the
  // last one added, so back() is the entry to renew, and this must happen before the builder runs.
  in.employees.back() = people[1].get();
  in.activity_text = [](master::Type_Kmen_obj&) { return std::string("1"); };
  in.position_name = [](std::int32_t) { return std::string("Účetní"); };
  in.place_of_work = [](std::int32_t, std::string& town, std::string& code, std::string& address) {
    town = "Praha";
    code = "554782";
    address = "Dlouhá 12, Praha";
  };
  regbuilder::RegZecBuildResult built;
  ASSERT_TRUE(regbuilder::BuildRegZecRecords(1, in, built));
  // The missing surname doesn't stop the builder; both notices reach the list, so there is a row
  // to mark.
  ASSERT_EQ(built.notices, 2);

  bool mark_shown = false;
  std::vector<std::pair<std::string, std::string>> marked;  // personal number, ID
  Open(kRegistrationListForm, "W220T", 1, 36, [&](tableview::THrprik& form) {
    TExportMenu17 menu(nullptr, &form, Confirming<rx::TRegExportBindings>());
    menu.MenXMLVse->trigger();
    ASSERT_NE(menu.ProtocolForm(), nullptr);
    mark_shown = menu.ProtocolForm()->BtOznac()->isVisible();
    menu.ProtocolForm()->BtOznac()->click();
    // Here the mark is looked up in column 3, after the personal number in column 1 and the ID in
    // column 2. Both are collected, so the comparison also shows that the row of 11 stayed
    // unmarked.
    for (int r = 1; r < form.Stringgrid->RowCount(); ++r)
      if (form.Stringgrid->IsCellMarked(3, r) != 0)
        marked.emplace_back(form.Stringgrid->GetCells(1, r), form.Stringgrid->GetCells(2, r));
    menu.ProtocolForm()->done(0);
  });
  ASSERT_TRUE(shown);
  EXPECT_TRUE(mark_shown);
  EXPECT_EQ(marked, (std::vector<std::pair<std::string, std::string>>{{"12", "1012"}}));
}

}  // namespace
}  // namespace pel::filings::registrations
