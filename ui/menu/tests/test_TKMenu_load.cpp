// Loading the tile menu from a component resource file: what a stored menu
// sets, and that a damaged, truncated or missing file is told and changes
// nothing.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <fstream>
#include <memory>
#include <string>

#include "core/codepages/code_pages.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "ui/menu/TKMenu.h"
#include "ui/menu/component_stream.h"
#include "ui/tests/qt_test_app.h"

using namespace ui;

namespace {

// Writes the binary property stream as the forms were stored.
struct Stream {
  std::string b;
  // Keeps the low byte alone, so callers may pass a wider number and shift it. Returning the
  // stream lets the calls be chained.
  Stream& u8(unsigned v) {
    b += static_cast<char>(v & 0xFF);
    return *this;
  }
  // Low byte first: 0x1030 becomes 30 10. The 32-bit form is built from two of these, low half
  // first.
  Stream& u16(unsigned v) { return u8(v).u8(v >> 8); }
  Stream& u32(std::uint32_t v) { return u16(v & 0xFFFF).u16(v >> 16); }
  // A length byte and then the bytes, without a terminator. The text may have at most 255 bytes.
  Stream& sstr(const std::string& bytes) {
    u8(static_cast<unsigned>(bytes.size()));
    b += bytes;
    return *this;
  }
  Stream& name(const std::string& n) { return sstr(n); }
  // Picks the narrowest form, with the tag telling the width: -16 becomes 02 F0, 300 becomes 03 2C
  // 01, and 40000 is past the signed 16-bit range and takes four bytes under tag 4. The damaged
  // cases search for such exact bytes.
  Stream& integer(int v) {
    if (v >= -128 && v <= 127) return u8(2).u8(static_cast<unsigned>(v));
    if (v >= -32768 && v <= 32767) return u8(3).u16(static_cast<unsigned>(v));
    return u8(4).u32(static_cast<std::uint32_t>(v));
  }
  // Converted before the length is taken, so the length counts Windows-1250 bytes and not those of
  // the UTF-8 source.
  Stream& text(const std::string& utf8) { return u8(6).sstr(pel::core::FromUtf8(pel::core::CodeTable::Windows1250, utf8)); }
  // The length is a 32-bit count of UTF-16 units, not of bytes: the 18 letters of "Sestavy
  // čtvrtletní" start with 12 12 00 00 00.
  Stream& wide(const std::u16string& s) {
    u8(18).u32(static_cast<std::uint32_t>(s.size()));
    for (char16_t c : s) u16(c);
    return *this;
  }
  Stream& ident(const std::string& s) { return u8(7).sstr(s); }
  // The tag is the value itself; no byte follows it.
  Stream& boolean(bool v) { return u8(v ? 9 : 8); }
  // One zero closes whatever is open, an item's properties as well as a list, so the number and
  // order of these calls give the nesting.
  Stream& end() { return u8(0); }
};

// Puts the resource header before the stream. The type name ends with a zero instead of having a
// length in front, and the last field is the size of the body, so the body must be complete before
// this is called.
std::string with_header(const std::string& body) {
  Stream h;
  h.u8(0xFF).u16(10);
  h.b += "TKOVRAMENU";
  h.u8(0).u16(0x1030).u32(static_cast<std::uint32_t>(body.size()));
  return h.b + body;
}

// A menu as a form stored it: the control's properties, colours, items with
// a heading, a hidden item and a submenu, and properties of the form that
// the menu passes over.
std::string stored_menu() {
  Stream s;
  s.b += "TPF0";
  s.sstr("TKovraMenu").sstr("KMenuHlavni");
  s.name("Left").integer(8).name("Top").integer(16).name("Width").integer(300);
  s.name("TabOrder").integer(0);
  s.name("Font.Charset").ident("EASTEUROPE_CHARSET").name("Font.Height").integer(-16).name("Font.Name").text("Tahoma");
  s.name("CountCol").integer(2);
  s.name("AutoRows").boolean(true).name("AutoRowsMax").integer(3);
  s.name("IndexDirection").ident("idRightDown");
  s.name("CanMouseUp").boolean(true);
  s.name("SourceFile").text("menu.txt");
  s.name("Colors.Normal.Background").ident("clRed");
  s.name("Colors.Focused.Foreground").integer(0x00FF8040);
  s.name("Colors.Caption.Background").ident("clSkyBlue");
  s.name("Colors.Style3d").boolean(true);
  s.name("OnMenuAction").ident("KMenuHlavniMenuAction");
  // Opens the list of items. Each item starts with a 1 and is closed by its own end().
  s.name("Items").u8(14);
  s.u8(1).name("Caption").text("Mzdy").name("Separator").boolean(true).name("Align").ident("malCenter").end();
  s.u8(1).name("Caption").text("Výpočet mezd").name("Hint").text("Spustí výpočet").name("Action").integer(1200).end();
  s.u8(1).name("Caption").text("Skrytá").name("Visible").boolean(false).name("Action").integer(1300).end();
  s.u8(1).name("Caption").wide(u"Sestavy čtvrtletní").name("ImageIndex").integer(4).name("Submenu").u8(14);
  s.u8(1).name("Caption").text("ELDP").name("Action").integer(2100).end();
  // This item has a number stored in front of it. The loader has to step over it: the item is
  // still expected as the second of the submenu, not at 7.
  s.integer(7).u8(1).name("Caption").text("Přehled").name("Action").integer(40000).name("Enabled").boolean(false).end();
  s.end();  // the submenu
  s.end();  // the fourth item
  s.end();  // the items
  s.end();  // the properties
  s.end();  // no child components
  return s.b;
}

struct AppFirst {
  AppFirst() { qt_test_app(); }
};

// The order of the members matters: rec must be bound while owned still holds the host, because
// the next member moves it away and leaves owned null. AppFirst is a base so that the application
// exists before window.
struct MenuFile : ::testing::Test, AppFirst {
  std::string write(const std::string& bytes, const std::string& file = "menu.res") {
    const std::string path = dir.path().toStdString() + "/" + file;
    // Binary mode keeps the bytes as they are. The unnamed stream is closed at the end of the
    // statement, so the file is complete when the path is returned. With the default name each
    // call overwrites the last file.
    std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return path;
  }
  QTemporaryDir dir;
  std::unique_ptr<platform::RecordingDialogHost> owned = std::make_unique<platform::RecordingDialogHost>();
  platform::RecordingDialogHost& rec = *owned;
  platform::ScopedDialogHost host{std::move(owned)};
  QWidget window;
  TKovraMenu* menu = new TKovraMenu(&window);
};

}  // namespace

TEST_F(MenuFile, AStoredMenuSetsItsPropertiesAndItems) {
  // The same menu with and without the resource header must load alike. Each pass takes a new
  // control, so the second cannot pass on what the first one set.
  for (const std::string& bytes : {with_header(stored_menu()), stored_menu()}) {
    TKovraMenu* m = new TKovraMenu(&window);
    // An item from before the load: the count of 4 below proves that loading replaces the items
    // and does not add to them.
    m->Items().InsertItem(0, "staré", "", 1, "");
    ASSERT_TRUE(m->LoadFromFile(write(bytes)));
    EXPECT_TRUE(rec.entries().empty());
    EXPECT_EQ(m->CountCol(), 2);
    EXPECT_TRUE(m->AutoRows());
    EXPECT_EQ(m->AutoRowsMax(), 3);
    EXPECT_EQ(m->CountRow(), 2);  // three visible items over two columns
    EXPECT_EQ(m->IndexDirection, TIndexDirection::idRightDown);
    EXPECT_TRUE(m->CanMouseUp);
    EXPECT_EQ(m->SourceFile, "menu.txt");
    EXPECT_EQ(m->geometry().topLeft(), QPoint(8, 16));
    EXPECT_EQ(m->width(), 300);
    EXPECT_EQ(m->Colors().Normal.Background, QColor(Qt::red));
    // A stored colour keeps red in its lowest byte: 0x00FF8040 is red 0x40, green 0x80, blue 0xFF.
    EXPECT_EQ(m->Colors().Focused.Foreground, QColor(0x40, 0x80, 0xFF));
    EXPECT_EQ(m->Colors().Caption.Background, QColor(0xA6, 0xCA, 0xF0));
    EXPECT_TRUE(m->Colors().Style3d);
    EXPECT_EQ(m->FontHeight(), -16);
    // A negative font height gives the size of the letters in pixels, so -16 becomes 16.
    EXPECT_EQ(m->font().pixelSize(), 16);
    EXPECT_EQ(m->font().family(), QStringLiteral("Tahoma"));

    TKovraMenuCollection& items = m->Items();
    ASSERT_EQ(items.Count(), 4);
    EXPECT_EQ(items.Items(0)->Caption(), "Mzdy");
    EXPECT_TRUE(items.Items(0)->Separator());
    // The stream does not store Enabled for this item; being a separator is what disables it.
    EXPECT_FALSE(items.Items(0)->Enabled());
    EXPECT_EQ(items.Items(0)->Align(), TKovraMenuItemAlign::malCenter);
    EXPECT_EQ(items.Items(1)->Caption(), "Výpočet mezd");
    EXPECT_EQ(items.Items(1)->Hint(), "Spustí výpočet");
    EXPECT_EQ(items.Items(1)->Action(), 1200);
    EXPECT_FALSE(items.Items(2)->Visible());
    EXPECT_EQ(items.Items(3)->Caption(), "Sestavy čtvrtletní");
    EXPECT_EQ(items.Items(3)->ImageIndex(), 4);
    ASSERT_EQ(items.Items(3)->GetSubmenuCount(), 2);
    EXPECT_EQ(items.Items(3)->Submenu().Items(1)->Caption(), "Přehled");
    EXPECT_EQ(items.Items(3)->Submenu().Items(1)->Action(), 40000);
    EXPECT_FALSE(items.Items(3)->Submenu().Items(1)->Enabled());
    EXPECT_EQ(items.VisibleCount(), 3);
    EXPECT_EQ(m->FindItemByActionQuiet(2100), items.Items(3)->Submenu().Items(0));
    EXPECT_EQ(m->ItemIndex(), 1);
    EXPECT_EQ(m->TopItem(), 0);
  }
}

TEST_F(MenuFile, ADamagedFileIsToldAndChangesNothing) {
  const std::string good = with_header(stored_menu());
  // Works on a copy of the good bytes and changes the first match. A pattern that is not found is
  // reported, so a change to stored_menu() cannot quietly leave a case without its damage.
  const auto replaced = [&good](const std::string& what, const std::string& with) {
    std::string b = good;
    const std::size_t at = b.find(what);
    EXPECT_NE(at, std::string::npos) << what;
    return b.replace(at, what.size(), with);
  };
  // Every 1 opens another list inside the one before, 200 deep and none closed, to reach the
  // loader's nesting limit.
  auto deep = [] {
    Stream s;
    s.b += "TPF0";
    s.sstr("TKovraMenu").sstr("M").name("Tag");
    for (int i = 0; i < 200; ++i) s.u8(1);
    return s.b;
  };
  struct Case {
    const char* name;
    std::string bytes;
    const char* why;
  };
  // The explicit lengths keep zero bytes that would otherwise end the text. "\x08" is a literal
  // apart from "CountCol" because C is a hex digit and would be read into the escape. The value
  // tag 0x63 is the 99 of the expected message.
  std::vector<Case> cases = {
      {"not a stored component", "Object KMenu: TKovraMenu\r\nend\r\n", "soubor není uložená komponenta"},
      {"empty", "", "soubor není uložená komponenta"},
      {"unknown value type", replaced(std::string("\x08" "CountCol\x02\x02", 11), std::string("\x08" "CountCol\x63\x02", 11)),
       "neznámý typ hodnoty 99"},
      {"a number given as text", replaced(std::string("\x08" "CountCol\x02\x02", 11), std::string("\x08" "CountCol\x06\x01" "2", 12)),
       "vlastnost CountCol má chybnou hodnotu"},
      {"an unknown alignment", replaced("malCenter", "malMiddle"), "vlastnost Align má chybnou hodnotu"},
      {"an unknown colour", replaced("clRed", "clRot"), "vlastnost Colors.Normal.Background má chybnou hodnotu"},
      {"a font of no height", replaced(std::string("Height\x02\xF0", 8), std::string("Height\x02\x00", 8)),
       "vlastnost Font.Height má chybnou hodnotu"},
      {"a text longer than the file", replaced(std::string("\x12\x12\0\0\0", 5), std::string("\x12\xFF\xFF\xFF\x7F", 5)),
       "soubor je zkrácený"},
      {"lists nested without end", deep(), "příliš hluboké vnoření"},
  };
  // Every truncation of the file.
  for (std::size_t n = 0; n < good.size(); n += 1)
    cases.push_back({"truncated", good.substr(0, n), nullptr});

  // The state every failed load must leave untouched. One menu serves all the cases, so a value
  // let through by any of them would show in the checks below.
  menu->Items().InsertItem(0, "Původní", "", 5, "");
  menu->SetCountCol(3);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.bytes.size()));
    const std::string path = write(c.bytes);
    EXPECT_FALSE(menu->LoadFromFile(path));
    ASSERT_EQ(rec.entries().size(), 1u);
    const platform::Message& m = rec.entries().back().message;
    EXPECT_EQ(m.caption, "Kovra info :");
    EXPECT_EQ(m.kind, 'E');
    EXPECT_TRUE(m.text.starts_with("Menu ze souboru " + path + " nelze načíst: ")) << m.text;
    // The truncated files name no reason, since it depends on where the cut falls: cut to nothing,
    // the file is no stored component at all.
    if (c.why) {
      EXPECT_NE(m.text.find(c.why), std::string::npos) << m.text;
    }
    ASSERT_EQ(menu->Items().Count(), 1);
    EXPECT_EQ(menu->Items().Items(0)->Caption(), "Původní");
    // The stored menu sets two columns, and several cases break only after that property. Still
    // finding 3 shows that nothing is applied until the whole file has been read.
    EXPECT_EQ(menu->CountCol(), 3);
    EXPECT_EQ(menu->FontHeight(), -13);
    EXPECT_EQ(menu->Colors().Normal.Background, TMenuListVisual().Normal.Background);
    // Each case counts its own single message, so the log starts empty again.
    rec.clear();
  }

  EXPECT_FALSE(menu->LoadFromFile(dir.path().toStdString() + "/chybi.res"));
  EXPECT_TRUE(rec.saw("nelze načíst: soubor nelze otevřít."));
}
