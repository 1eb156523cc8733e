// The designer's settings record, its INI sections and the display units.

#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "core/ini/ini_file.h"
#include "reportdesigner/design/DesignerSettings.h"
#include "samples/TempDir.h"

namespace pel::reportdesigner::design {
namespace {

std::string ReadSettingsText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

TEST(DesignerUnits, ConversionsRoundHalvesToEvenInEveryUnit) {
  struct Case {
    int unit, report_units, shown;
  };
  const Case cases[] = {
      {1, 1, 3},   {1, 2, 5},     {1, 200, 508}, {1, 20, 51},  // 0,1 mm
      {0, 37, 37}, {2, 5, 3},     {2, 25, 15},   {3, 25, 18},  // 0,01 inch; pica: 3.0, 15.0; point 18.0
      {4, 25, 36}, {3, 200, 144}, {9, 123, 123}, {-1, 7, 7},   // twips 36.0; unknown units act as inches
      {2, 15, 9},  // 9.0
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "unit " << c.unit << " value " << c.report_units);
    EXPECT_EQ(ToDisplay(c.unit, c.report_units), c.shown);
    EXPECT_EQ(LengthText(c.unit, c.report_units), std::to_string(c.shown));
  }
  // Typed values that land on a half go to the even neighbour.
  EXPECT_EQ(FromDisplay(2, 3), 5);     // 3 / 0.6 = 5
  EXPECT_EQ(FromDisplay(1, 100), 39);  // 39.37
  EXPECT_EQ(FromDisplay(4, 18), 12);   // 12.5 -> 12
  EXPECT_EQ(FromDisplay(4, 54), 38);   // 37.5 -> 38
}

TEST(DesignerUnits, TypedLengthsFallBackAndSurviveNonsense) {
  struct Case {
    const char* text;
    int fallback, unit, stored;
  };
  const Case cases[] = {
      {"100", 200, 1, 39},   // typed in 0,1 mm
      {" 508 ", 0, 1, 200},  // blanks around the number
      {"abc", 200, 1, 200},  // not a number: the fallback
      {"", 16, 1, 16},
      {"12x", 16, 3, 17},  // the fallback goes through the display unit: 11.52 -> 12 -> 16.67
      {"-10", 0, 0, -10},    {"99999999999999999999", 5, 0, 5},  // out of range reads as no number
      {"2147483647", 0, 4, 694444},                               // held within the length limit
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(LengthFromText(c.text, c.fallback, c.unit), c.stored);
  }
  // Switching the units combo re-expresses the size edits.
  EXPECT_EQ(ConvertLengthText("508", 1, 3), "144");
  EXPECT_EQ(ConvertLengthText("junk", 1, 3), "0");
  const float steps[] = {0.32f, 0.40f, 0.50f, 0.64f, 0.75f, 0.83f, 1.00f, 1.20f, 1.50f, 2.00f, 3.00f};
  for (int i = 0; i < kZoomStepCount; ++i) EXPECT_FLOAT_EQ(ZoomStepFactor(i), steps[i]) << i;
  EXPECT_FLOAT_EQ(ZoomStepFactor(11), 1.0f);
  EXPECT_FLOAT_EQ(ZoomStepFactor(-1), 1.0f);
  EXPECT_EQ(DisplayUnitNames().size(), 5u);
  EXPECT_EQ(DisplayUnitNames()[1], "0,1 mm");
  EXPECT_EQ(DisplayUnitNames()[4], "10 twips");
}

TEST(DesignerSettings, MissingFileAndKeysGiveTheDefaults) {
  samples::TempDir dir;
  DesignerSettings s;
  s.PocetUndo = 3;
  s.ImplNazevFontu = "Courier";
  s.zoom_x = 2.0f;
  s.ReadIni(dir.path() + "missing.ini");
  EXPECT_EQ(s, DesignerSettings{});
  EXPECT_EQ(s.RastrX, 8);
  EXPECT_TRUE(s.MazaniVice);
  EXPECT_FALSE(s.MazaniJedne);
  EXPECT_EQ(s.ImplSirka, 200);
  EXPECT_EQ(s.ImplZarovnaniCi, 1);
  EXPECT_EQ(s.ImplSkriptFontu, 1);
  EXPECT_FLOAT_EQ(s.zoom_x, 1.0f);
}

TEST(DesignerSettings, ReadsFontSizeNameAndAlwaysStartsAtFullSize) {
  core::IniFile ini;
  ini.LoadFromBytes(
      "[EditorSestav]\r\nImplMeritko=3\r\nUseUnits=1\r\nRastrX=junk\r\nShowTree=1\r\n"
      "[Oddily]\r\nImplVyskaFontu=-13\r\nImplNazevFontu=ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789\r\n"
      "ImplBarvaFontu=12\r\nImplStylFontu=5\r\n");
  DesignerSettings s;
  s.Read(ini);
  EXPECT_EQ(s.ImplVyskaFontu, 9);
  EXPECT_EQ(s.ImplNazevFontu, "ABCDEFGHIJKLMNOPQRSTUVWXYZ012345");
  EXPECT_EQ(s.ImplMeritko, 3);
  EXPECT_FLOAT_EQ(s.zoom_x, 1.0f);
  EXPECT_FLOAT_EQ(s.zoom_y, 1.0f);
  EXPECT_EQ(s.UseUnits, 1);
  EXPECT_EQ(s.RastrX, 8);
  EXPECT_TRUE(s.ShowTree);
  EXPECT_EQ(s.ImplStylFontu, 5);
  EXPECT_EQ(s.FontColourRgb(), 0xFF0000u);  // standard colour 12, blue
  // Sizes of the key: positive as they stand, negative as pixel heights.
  EXPECT_EQ(FontSizeFromIni(12), 12);
  EXPECT_EQ(FontSizeFromIni(-100), 72);
  EXPECT_EQ(FontSizeFromIni(-1), 0);
  // Names are cut by characters, not bytes.
  EXPECT_EQ(CutFontName(std::string(40, 'x')).size(), 32u);
  const std::string czech = "Čeština Ěščřžýáíé Písmo Úžasně Dlouhé";
  const std::string cut = CutFontName(czech);
  EXPECT_EQ(cut, "Čeština Ěščřžýáíé Písmo Úžasně D");
}

TEST(DesignerSettings, OddValuesReadAsDefaultsOrKeepTheirBits) {
  core::IniFile ini;
  ini.LoadFromBytes(
      "[EditorSestav]\r\nPocetUndo=99999999999999999999\r\nUseUnits=abc\r\nRastrY=-4\r\nMazaniVice=ne\r\n"
      "[Oddily]\r\nImplSirka=2147483647\r\nImplVyskaFontu=-9999999999\r\nImplBarvaFontu=-2147483640\r\n"
      "\x01\x02=\xff\r\n[\r\n=\r\n");
  DesignerSettings s;
  s.Read(ini);
  EXPECT_EQ(s.PocetUndo, 10);
  EXPECT_EQ(s.UseUnits, 0);
  EXPECT_EQ(s.RastrY, -4);       // as stored; the designer takes 8 for a raster of no size
  EXPECT_TRUE(s.MazaniVice);     // not a number: the default
  EXPECT_EQ(s.ImplSirka, 1000000);  // held within the engine's lengths
  EXPECT_EQ(s.ImplVyskaFontu, 72000);
  EXPECT_EQ(s.ImplBarvaFontu, 0x80000008u);
  core::IniFile out;
  s.Write(out);
  EXPECT_EQ(out.ReadString("Oddily", "ImplBarvaFontu"), "-2147483640");
}

TEST(DesignerSettings, FontColourIsAnIndexWhenStandard) {
  DesignerSettings s;
  s.SetFontColour(0x0000FF);  // red
  EXPECT_EQ(s.ImplBarvaFontu, 9u);
  s.SetFontColour(0x123456);
  EXPECT_EQ(s.ImplBarvaFontu, 0x123456u);
  EXPECT_EQ(s.FontColourRgb(), 0x123456u);
  s.SetFontColour(0xFFFFFF);
  EXPECT_EQ(s.ImplBarvaFontu, 15u);
}

TEST(DesignerSettings, WritingKeepsOtherKeysAndNeverWritesTheZoom) {
  samples::TempDir dir;
  const std::string path = dir.write_file(
      "SestDLL.ini",
      "[Tisk]\r\nPrinter=HP\r\n[EditorSestav]\r\nImplMeritko=3\r\nVlastni=ano\r\nPocetUndo=4\r\n"
      "[Oddily]\r\nImplSirka=10\r\n[Konec]\r\nX=1\r\n");
  DesignerSettings s;
  s.ReadIni(path);
  EXPECT_EQ(s.PocetUndo, 4);
  EXPECT_EQ(s.ImplSirka, 10);
  s.PocetUndo = 7;
  s.UseUnits = 3;
  s.ImplNazevFontu = "Times New Roman";
  s.MazaniVice = false;
  ASSERT_TRUE(s.WriteIni(path));

  core::IniFile back;
  ASSERT_TRUE(back.Load(path));
  EXPECT_EQ(back.ReadString("Tisk", "Printer"), "HP");
  EXPECT_EQ(back.ReadString("EditorSestav", "Vlastni"), "ano");
  EXPECT_EQ(back.ReadString("Konec", "X"), "1");
  EXPECT_EQ(back.ReadString("EditorSestav", "ImplMeritko"), "3");  // left as it was
  EXPECT_EQ(back.ReadString("EditorSestav", "MazaniVice"), "0");
  EXPECT_EQ(back.ReadString("EditorSestav", "RastrZobrazovat"), "1");
  // Every key of both sections is there.
  EXPECT_EQ(back.ReadSection("EditorSestav").size(), 20u);  // 18 keys + ImplMeritko + Vlastni
  EXPECT_EQ(back.ReadSection("Oddily").size(), 9u);
  DesignerSettings again;
  again.ReadIni(path);
  EXPECT_EQ(again, s);

  // A fresh file gets both sections without the zoom step.
  const std::string fresh = dir.path() + "new.ini";
  ASSERT_TRUE(DesignerSettings{}.WriteIni(fresh));
  EXPECT_EQ(ReadSettingsText(fresh).find("ImplMeritko"), std::string::npos);
  EXPECT_NE(ReadSettingsText(fresh).find("[Oddily]"), std::string::npos);
}

TEST(DesignerSettings, AFileThatCannotBeReadWholeIsNotOverwritten) {
  samples::TempDir dir;
  const std::string broken = std::string("[EditorSestav]\r\nPocetUndo=5\r\n") + std::string(3, '\0') + "rest";
  const std::string path = dir.write_file("SestDLL.ini", broken);
  std::string why;
  EXPECT_FALSE(DesignerSettings{}.WriteIni(path, &why));
  EXPECT_FALSE(why.empty());
  EXPECT_EQ(ReadSettingsText(path), broken);
  // Reading it is harmless.
  DesignerSettings s;
  s.ReadIni(path);
  EXPECT_EQ(s.ImplSirka, 200);

  // A folder where the file should be: defaults on reading, a reason on writing.
  const std::string folder = dir.make_dir("Slozka.ini");
  s.PocetUndo = 2;
  s.ReadIni(folder);
  EXPECT_EQ(s, DesignerSettings{});
  why.clear();
  EXPECT_FALSE(s.WriteIni(folder, &why));
  EXPECT_FALSE(why.empty());
}

TEST(DesignerSettings, IniFileOfADefinition) {
  EXPECT_EQ(DesignerIniPath("/data/", ""), "/data/SestDLL.ini");
  EXPECT_EQ(DesignerIniPath("/data", "Moje.ini"), "/data/Moje.ini");
  EXPECT_EQ(DesignerIniPath("/data/", "/etc/x.ini"), "/etc/x.ini");
  EXPECT_EQ(DesignerIniPath("/data/", "sub/x.ini"), "/data/sub/x.ini");
  EXPECT_EQ(&TheDesignerSettings(), &TheDesignerSettings());
}

}  // namespace
}  // namespace pel::reportdesigner::design
