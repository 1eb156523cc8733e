// The templates' background picture: the preview sized in millimetres,
// loading a new picture into the company settings folder and removing it.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QMouseEvent>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <filesystem>

#include "platform/dialogs/dialog_host.h"
#include "printtemplates/output/TemplatePicture.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "ui/tests/qt_test_app.h"

namespace pel::printtemplates::output {
namespace {

namespace fs = std::filesystem;

// Every test gets its own temporary folder with a NASTAV subfolder, which the panels take as the
// settings folder, and a recording dialog host, so that questions and error messages land in a
// list instead of on the screen.
class TemplatePicturePanelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The application object has to exist before a test builds its first widget.
    qt_test_app();
    auto h = std::make_unique<platform::RecordingDialogHost>();
    // The raw pointer is taken before the move, because h is null afterwards. It stays usable as
    // long as guard holds the host.
    host = h.get();
    guard = std::make_unique<platform::ScopedDialogHost>(std::move(h));
    settings = dir.filePath(QStringLiteral("NASTAV"));
    fs::create_directories(settings.toStdString());
  }
  // The chooser set in a test refers to that test's local variables, so it must not stay installed
  // after the test.
  void TearDown() override { SetTemplatePictureChooser(nullptr); }

  // Writes a one-colour JPEG and returns its path. The tests tell pictures apart by their size
  // alone, so the fill does not matter.
  QString Jpeg(const QString& name, int w, int h, const QString& folder = {}) {
    const QString path = (folder.isEmpty() ? dir.path() : folder) + "/" + name;
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(Qt::blue);
    EXPECT_TRUE(img.save(path, "JPG"));
    return path;
  }
  // Looks the field up by its object name. The result is used unchecked, so a renamed field
  // crashes the test here instead of failing an expectation.
  static QString Field(TTemplatePicturePanel& p, const char* name) {
    return p.findChild<QLineEdit*>(QString::fromLatin1(name))->text();
  }

  QTemporaryDir dir;
  QString settings;
  platform::RecordingDialogHost* host = nullptr;
  std::unique_ptr<platform::ScopedDialogHost> guard;
};

TEST_F(TemplatePicturePanelTest, PreviewSizedByTheHeightInMillimetres) {
  Jpeg(kTemplatePictureName, 400, 200, settings);
  TTemplatePicturePanel panel(settings, 96);
  ASSERT_FALSE(panel.Picture().isNull());
  EXPECT_EQ(panel.Picture().size(), QSize(400, 200));
  // 40 mm at 96 ppi: 151 pixels high, twice as wide, 80 mm.
  EXPECT_EQ(panel.PreviewSize(), QSize(302, 151));
  // The width in millimetres is worked back from the preview: 302 / 96 * 25.4 = 79.9, shown as 80.
  EXPECT_EQ(Field(panel, "EdObrSirka"), QStringLiteral("80"));
  auto* height = panel.findChild<QLineEdit*>(QStringLiteral("EdObrVyska"));
  // The cases run in order on one panel, and the empty one relies on the 20 typed before it. The
  // preview width follows from the rounded height: 20 mm is 75.6, so 76 pixels, and twice that is
  // 152, whereas 40 mm converted directly would give 151.
  struct Case {
    QString typed;
    QSize preview;
    QString width_mm;
  } cases[] = {
      {QStringLiteral("20"), {152, 76}, QStringLiteral("40")},
      {QString(), {152, 76}, QStringLiteral("40")},  // an empty field keeps the size
      {QStringLiteral("100"), {756, 378}, QStringLiteral("200")},
  };
  for (const auto& c : cases) {
    height->setText(c.typed);
    // setText does not raise editingFinished, so the signal that normally follows Enter or leaving
    // the field is sent by hand.
    emit height->editingFinished();
    EXPECT_EQ(panel.PreviewSize(), c.preview) << c.typed.toStdString();
    EXPECT_EQ(Field(panel, "EdObrSirka"), c.width_mm);
  }
  // Only digits go into the fields.
  height->setText(QStringLiteral("12a"));
  // setText takes text the user could not type, so the test asks whether the field accepts its
  // content.
  EXPECT_FALSE(height->hasAcceptableInput());
  height->setText(QStringLiteral("12345"));
  EXPECT_FALSE(height->hasAcceptableInput());
}

TEST_F(TemplatePicturePanelTest, DraggingTheCornerResizesInProportion) {
  Jpeg(kTemplatePictureName, 400, 200, settings);
  TTemplatePicturePanel panel(settings, 96);
  ASSERT_EQ(panel.PreviewSize(), QSize(302, 151));
  auto* corner = panel.findChild<QWidget*>(QStringLiteral("BtRohNahled"));
  // The local and the global position shift by the same dy. A move event names no changed button,
  // only the held ones, as Qt itself delivers it.
  auto send = [&](QEvent::Type type, double dy, Qt::MouseButton button, Qt::MouseButtons held) {
    QMouseEvent e(type, QPointF(2, 2 + dy), QPointF(500, 500 + dy), button, held, Qt::NoModifier);
    QApplication::sendEvent(corner, &e);
  };
  send(QEvent::MouseButtonPress, 0, Qt::LeftButton, Qt::LeftButton);
  // 75 pixels up from 151 leaves 76, which is 20 mm, and the width follows to 152.
  send(QEvent::MouseMove, -75, Qt::NoButton, Qt::LeftButton);
  EXPECT_EQ(panel.PreviewSize(), QSize(152, 76));
  EXPECT_EQ(Field(panel, "EdObrVyska"), QStringLiteral("20"));
  EXPECT_EQ(Field(panel, "EdObrSirka"), QStringLiteral("40"));
  send(QEvent::MouseButtonRelease, -75, Qt::LeftButton, Qt::NoButton);
  // Moving without the button held changes nothing.
  send(QEvent::MouseMove, 100, Qt::NoButton, Qt::NoButton);
  EXPECT_EQ(panel.PreviewSize(), QSize(152, 76));
  // A right-button drag neither.
  send(QEvent::MouseButtonPress, 0, Qt::RightButton, Qt::RightButton);
  // If this drag counted, the height would become 76 + 50 = 126.
  send(QEvent::MouseMove, 50, Qt::NoButton, Qt::RightButton);
  EXPECT_EQ(panel.PreviewSize(), QSize(152, 76));
}

TEST_F(TemplatePicturePanelTest, SettingsFieldsInAndOut) {
  TTemplatePicturePanel panel(settings, 96);
  // The settings folder holds no picture here, so the fields have to work without one.
  EXPECT_TRUE(panel.Picture().isNull());
  rtf::TemplateSettings s;
  s.picture_left = "15";
  s.picture_top = "0";
  s.picture_height = "25";
  s.use_picture = true;
  panel.ApplySettings(s);
  EXPECT_TRUE(panel.findChild<QCheckBox*>(QStringLiteral("CbPouzitObrazek"))->isChecked());
  rtf::TemplateSettings back;
  panel.StoreSettings(back);
  EXPECT_EQ(back.picture_left, "15");
  EXPECT_EQ(back.picture_top, "0");
  EXPECT_EQ(back.picture_height, "25");
  EXPECT_TRUE(back.use_picture);
}

TEST_F(TemplatePicturePanelTest, LoadCopiesIntoTheSettingsFolderAndRemoveAsksFirst) {
  Jpeg(kTemplatePictureName, 100, 100, settings);
  TTemplatePicturePanel panel(settings, 96);
  ASSERT_EQ(panel.Picture().size(), QSize(100, 100));
  const QString wide = Jpeg(QStringLiteral("logo.jpg"), 300, 100);
  // The chooser reads this variable at each click, so changing it between clicks changes the
  // user's choice. An empty answer stands for a cancelled dialog.
  QString answer;
  SetTemplatePictureChooser([&](QWidget*, const QString& filter) {
    EXPECT_EQ(filter, QStringLiteral("Obrázek JPEG (*.jpg)"));
    return answer;
  });
  auto* load = panel.findChild<QPushButton*>(QStringLiteral("BtNahrat"));
  load->click();  // cancelled
  EXPECT_EQ(panel.Picture().size(), QSize(100, 100));
  answer = dir.filePath(QStringLiteral("neni.jpg"));
  load->click();  // a file that cannot be copied: reported, the picture stays
  EXPECT_EQ(panel.Picture().size(), QSize(100, 100));
  EXPECT_FALSE(host->entries().empty());
  // Drops the copy error, so that the entries counted below are the two removal questions alone.
  host->clear();
  answer = wide;
  load->click();
  EXPECT_EQ(panel.Picture().size(), QSize(300, 100));
  EXPECT_EQ(QImage(panel.PicturePath()).size(), QSize(300, 100));
  // The new picture keeps the height of 40 mm, 151 pixels. At three to one that is 453 pixels
  // wide, or 119.9 mm, shown as 120.
  EXPECT_EQ(panel.PreviewSize(), QSize(453, 151));
  EXPECT_EQ(Field(panel, "EdObrSirka"), QStringLiteral("120"));
  // The chosen file is copied, not moved.
  EXPECT_TRUE(fs::exists(wide.toStdString()));

  auto* remove = panel.findChild<QPushButton*>(QStringLiteral("BtZrusit"));
  // The answer must be queued before the click, since the question is put and answered while
  // click() runs.
  host->queue_answer(platform::Answer::No);
  remove->click();
  EXPECT_TRUE(fs::exists(panel.PicturePath().toStdString()));
  EXPECT_FALSE(panel.Picture().isNull());
  host->queue_answer(platform::Answer::Yes);
  remove->click();
  EXPECT_FALSE(fs::exists(panel.PicturePath().toStdString()));
  EXPECT_TRUE(panel.Picture().isNull());
  ASSERT_EQ(host->entries().size(), 2u);
  EXPECT_EQ(host->entries()[0].message.caption, "Kovra");
  EXPECT_EQ(host->entries()[0].message.text, "Opravdu chcete obrázek pro šabnlony vymazat ?");
  EXPECT_EQ(host->entries()[0].buttons, platform::Buttons::YesNo);
  // Without a picture file nothing is asked.
  remove->click();
  EXPECT_EQ(host->entries().size(), 2u);
}

}  // namespace
}  // namespace pel::printtemplates::output
