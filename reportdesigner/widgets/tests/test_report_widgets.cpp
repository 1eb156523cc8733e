// The definition-file list, the printer list, the designer's wait window
// and the preview's drawing panel.

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <filesystem>
#include <fstream>
#include <memory>

#include "reportdesigner/widgets/sestavyc.h"
#include "reportdesigner/widgets/sestlogo.h"
#include "reportengine/definition/Printers.h"
#include "samples/TempDir.h"
#include "ui/tests/qt_test_app.h"

namespace pel::reportdesigner {
namespace {

// Creates the parent folders first, since an ofstream does not, and writes in binary mode so that
// line ends and single-byte characters reach the file unchanged.
void Write(const std::string& path, const std::string& bytes) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
}

QStringList Labels(const QComboBox& cb) {
  QStringList l;
  for (int i = 0; i < cb.count(); ++i) l << cb.itemText(i);
  return l;
}

TEST(ReportDefinitionList, ReportNameOfAFile) {
  samples::TempDir dir;
  struct Case {
    const char* name;
    std::string bytes;
    std::string report;
  };
  const Case cases[] = {
      // Windows-1250, a doubled quote inside a quoted field.
      {"quoted", "V,6,0,10\r\nI,1,\"Jin\xe1\"\r\nI,0,\"V\xfdplatn\xed \"\"p\xe1ska\"\"\",0\r\n",
       "Výplatní \"páska\""},
      {"second field not a number", "I,x,Seznam\r\n", "Seznam"},
      {"no I line", "P,4,1,0\r\nH,5,3\r\n", ""},
      {"only other I lines", "I,2,Jiny\n", ""},
  };
  for (const Case& c : cases) {
    const std::string path = dir.path() + "/" + c.name + ".pts";
    Write(path, c.bytes);
    EXPECT_EQ(TComboBoxPredloha::ReportNameOfFile(path), c.report) << c.name;
  }
  EXPECT_EQ(TComboBoxPredloha::ReportNameOfFile(dir.path() + "/none.pts"), "");
}

// The mask's folder part, sub/, is searched below ReportDir and stays in the answered name, which
// comes out in lower case: sub/Vyplatni.PTS is told as sub/vyplatni.pts.
TEST(ReportDefinitionList, ListsTheFolderUnderTheMasksFolderAndSelectsByFile) {
  qt_test_app();
  samples::TempDir dir;
  const std::string root = dir.path() + "/";
  Write(root + "sub/Vyplatni.PTS", "I,0,\"V\xfdplatn\xed p\xe1ska\"\r\n");
  Write(root + "sub/b.pts", "P,1\r\n");
  Write(root + "sub/c.txt", "I,0,Ne\r\n");
  std::filesystem::create_directories(root + "sub/d.pts");  // a folder is no entry

  TComboBoxPredloha box;
  box.ReportDirIgnore = false;
  box.SetReportDir(root);
  box.SetReportMask("sub/*.rtf");
  EXPECT_EQ(box.ReportMask(), "sub/*.pts");
  std::vector<std::string> told;
  box.SetReportName = [&](const std::string& f) { told.push_back(f); };

  box.FillAndSelect("SUB/VYPLATNI.pts");
  QStringList labels = Labels(box);
  labels.sort();
  EXPECT_EQ(labels, (QStringList{QString::fromUtf8("Výplatní páska"), "b.pts"}));
  EXPECT_EQ(box.SelectedTemplateFile(), "sub/vyplatni.pts");
  EXPECT_EQ(box.currentText(), QString::fromUtf8("Výplatní páska"));
  EXPECT_EQ(told, (std::vector<std::string>{"sub/vyplatni.pts"}));

  // A file that is not in the list clears the selection instead of keeping the earlier one.
  box.FillAndSelect("sub/zadny.pts");
  EXPECT_EQ(box.currentIndex(), -1);
  EXPECT_EQ(box.SelectedTemplateFile(), "");

  // A list of the caller's own replaces the folder scan.
  box.OnNactiSeznam = [](TComboBoxPredloha& b) {
    b.AddTemplate("jine/x.pts", "");
    b.AddTemplate("jine/y.pts", "Ypsilon");
  };
  // The handler runs during this call. The empty label of the first entry falls back to the file
  // name without its folder, x.pts.
  box.FillAndSelect("jine/y.pts");
  EXPECT_EQ(Labels(box), (QStringList{"x.pts", "Ypsilon"}));
  EXPECT_EQ(box.SelectedTemplateFile(), "jine/y.pts");
}

// Answers a fixed list, so the results do not depend on the printers of the machine that runs the
// test.
class FixedPrinters : public reportengine::IPrinterSource {
 public:
  explicit FixedPrinters(std::vector<reportengine::TPrinterInfo> p) : p_(std::move(p)) {}
  std::vector<reportengine::TPrinterInfo> Printers() override { return p_; }

 private:
  std::vector<reportengine::TPrinterInfo> p_;
};

TEST(PrinterList, SelectionByIndex) {
  qt_test_app();
  // The destructor runs on every exit from the test; the printer source outlives the test body and
  // would otherwise carry the fixed printers into later tests.
  struct Reset {
    ~Reset() { reportengine::SetPrinterSource(nullptr); }
  } reset;
  TComboBoxPrinter box;
  reportengine::SetPrinterSource(std::make_shared<FixedPrinters>(std::vector<reportengine::TPrinterInfo>{}));
  box.FillPrinters(-1);
  EXPECT_EQ(box.count(), 0);
  EXPECT_EQ(box.SelectedPrinterIndex(), -1);
  EXPECT_EQ(box.SelectedPrinterName(), "");

  reportengine::TPrinterInfo a, b, c;
  a.name = "Kancelar";
  b.name = "Mzdova_uctarna";
  // The default stands second, so that finding it for -1 differs from simply taking entry 0.
  b.is_default = true;
  c.name = "PDF";
  reportengine::SetPrinterSource(std::make_shared<FixedPrinters>(std::vector<reportengine::TPrinterInfo>{a, b, c}));
  struct Case {
    int index;
    int selected;
    std::string name;
  };
  // With three printers the valid positions are 0 to 2: -1 finds the default at 1, while 3 and -2
  // select nothing and still leave the list filled.
  for (const Case& k : {Case{-1, 1, "Mzdova_uctarna"}, Case{2, 2, "PDF"}, Case{0, 0, "Kancelar"}, Case{3, -1, ""},
                        Case{-2, -1, ""}}) {
    box.FillPrinters(k.index);
    EXPECT_EQ(box.count(), 3);
    EXPECT_EQ(box.SelectedPrinterIndex(), k.selected) << k.index;
    EXPECT_EQ(box.SelectedPrinterName(), k.name) << k.index;
  }
}

TEST(DesignerWaitWindow, OneWindowUntilHidden) {
  qt_test_app();
  ShowLogoWindow();
  QWidget* first = LogoWindow();
  ASSERT_NE(first, nullptr);
  ShowLogoWindow();
  EXPECT_EQ(LogoWindow(), first);
  EXPECT_TRUE(first->isVisible());
  EXPECT_TRUE(first->windowFlags() & Qt::FramelessWindowHint);
  QStringList texts;
  for (QLabel* l : first->findChildren<QLabel*>()) texts << l->text();
  EXPECT_EQ(texts, (QStringList{QString::fromUtf8("Čekejte prosím,"), QString::fromUtf8("připravuji editační modul...")}));
  HideLogoWindow();
  EXPECT_EQ(LogoWindow(), nullptr);
  HideLogoWindow();  // nothing left to hide
}

TEST(PreviewPanel, PaintsThroughItsHandlerWithItsFontAndColour) {
  qt_test_app();
  TPanelCanvasSest panel;
  panel.resize(50, 40);
  QFont f = panel.font();
  f.setPointSize(17);
  panel.setFont(f);
  QPalette pal = panel.palette();
  pal.setColor(panel.backgroundRole(), QColor(10, 20, 30));
  panel.setPalette(pal);
  int font_size = 0;
  QColor brush;
  panel.OnPaint = [&](QPainter& p) {
    font_size = p.font().pointSize();
    brush = p.brush().color();
  };
  QImage image(50, 40, QImage::Format_ARGB32);
  // render() runs paintEvent into the image, so the panel need not be shown and the captured
  // values are set when the call returns.
  panel.render(&image);
  EXPECT_EQ(font_size, 17);
  EXPECT_EQ(brush, QColor(10, 20, 30));
  EXPECT_EQ(panel.focusPolicy(), Qt::StrongFocus);
}

}  // namespace
}  // namespace pel::reportdesigner
