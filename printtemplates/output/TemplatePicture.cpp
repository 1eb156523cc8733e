/*
 * Edits the position, height and use of a background picture and shows the picture scaled to the
 * screen. The picture is a file of fixed name in the settings folder; ShowPictureFile reads it
 * into picture_, which the preview and the width calculation work from. The preview's size has two
 * sources, the height field through PicturePreviewSize and a mouse drag through eventFilter, and
 * both end in SetPreviewSize. The width is derived from the height and the picture's proportions,
 * so its field is read-only.
 */
#include "printtemplates/output/TemplatePicture.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QToolButton>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <algorithm>
#include <cmath>
#include <utility>

#include "core/files/file_utils.h"
#include "platform/dialogs/dialog_host.h"

namespace pel::printtemplates::output {
namespace {

TemplatePictureChooser& PictureChooserHook() {
  // While this is empty, LoadPicture opens the standard file dialog.
  static TemplatePictureChooser hook;
  return hook;
}

QLineEdit* NumberField(QWidget* parent, const char* name, const QString& text) {
  auto* e = new QLineEdit(text, parent);
  e->setObjectName(QString::fromLatin1(name));
  // Lets up to four digits be typed and also an empty field; signs and decimals are refused. Text
  // set by code is not held to this, so readers of the field must still check the conversion.
  e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,4}")), e));
  return e;
}

// Halves go away from zero, so dragging up and down rounds alike.
int Round(double v) { return static_cast<int>(std::lround(v)); }

}  // namespace

TTemplatePicturePanel::TTemplatePicturePanel(const QString& settings_folder, double screen_ppi, QWidget* parent)
    : QWidget(parent), folder_(settings_folder), ppi_(screen_ppi > 0 ? screen_ppi : 96) {
  setObjectName(QStringLiteral("PanelObrazek"));
  auto* grid = new QGridLayout(this);
  auto* about = new QLabel(QStringLiteral("Pevný obrázek na pozadí na všech  stránkách (logo, vodoznak apod.),\n"
                                          "pro šablony lze samostatně měnit umístění a použití. \n"
                                          "Obrázek je společný pro všechny šablony jedné firmy...je vidět až při tisku "
                                          "(zobrazena přibližná velikost), zadávejte v mm:"),
                           this);
  about->setObjectName(QStringLiteral("LabelObrazek"));
  grid->addWidget(about, 0, 0, 1, 4);
  left_ = NumberField(this, "EdObrVlevo", QStringLiteral("10"));
  top_ = NumberField(this, "EdObrNahore", QStringLiteral("10"));
  height_ = NumberField(this, "EdObrVyska", QStringLiteral("40"));
  width_ = new QLineEdit(this);
  width_->setObjectName(QStringLiteral("EdObrSirka"));
  width_->setReadOnly(true);
  grid->addWidget(new QLabel(QStringLiteral("Vlevo:"), this), 1, 0);
  grid->addWidget(left_, 1, 1);
  grid->addWidget(new QLabel(QStringLiteral("Nahoře:"), this), 2, 0);
  grid->addWidget(top_, 2, 1);
  grid->addWidget(new QLabel(QStringLiteral("Výška:"), this), 3, 0);
  grid->addWidget(height_, 3, 1);
  grid->addWidget(new QLabel(QStringLiteral("Šířka:"), this), 4, 0);
  grid->addWidget(width_, 4, 1);
  grid->addWidget(new QLabel(QStringLiteral("Šířka je přepočtena v poměru\nobrázku automaticky"), this), 5, 0, 1, 2);
  use_ = new QCheckBox(QStringLiteral("Použít na šabloně"), this);
  use_->setObjectName(QStringLiteral("CbPouzitObrazek"));
  grid->addWidget(use_, 6, 0, 1, 2);
  auto* load = new QPushButton(QStringLiteral("Nahrát"), this);
  load->setObjectName(QStringLiteral("BtNahrat"));
  auto* remove = new QPushButton(QStringLiteral("Zrušit"), this);
  remove->setObjectName(QStringLiteral("BtZrusit"));
  grid->addWidget(load, 7, 0);
  grid->addWidget(remove, 7, 1);
  preview_area_ = new QWidget(this);
  preview_area_->setObjectName(QStringLiteral("PanelNahled"));
  preview_ = new QLabel(preview_area_);
  preview_->setObjectName(QStringLiteral("ImgNahled"));
  preview_->setScaledContents(true);
  corner_ = new QToolButton(preview_area_);
  corner_->setObjectName(QStringLiteral("BtRohNahled"));
  corner_->setFixedSize(8, 8);
  corner_->setCursor(Qt::SizeFDiagCursor);
  // The mouse events go to these two child widgets, so the panel watches them with a filter to
  // handle a drag on either in one place.
  preview_->installEventFilter(this);
  corner_->installEventFilter(this);
  // Without a picture the preview starts at no size. The first picture shown then gets its size
  // from the height field.
  SetPreviewSize(0, 0);
  grid->addWidget(preview_area_, 1, 2, 7, 2, Qt::AlignLeft | Qt::AlignTop);

  // Reacts when editing ends and not at each keystroke, so typing "120" does not resize the
  // preview to 1 and 12 mm on the way.
  connect(height_, &QLineEdit::editingFinished, this, [this] { PicturePreviewSize(false); });
  connect(load, &QPushButton::clicked, this, &TTemplatePicturePanel::LoadPicture);
  connect(remove, &QPushButton::clicked, this, &TTemplatePicturePanel::RemovePicture);
  // Has to come after the fields and the preview are built, as it reads the height and resizes the
  // widgets.
  ShowPictureFile(true);
}

QString TTemplatePicturePanel::PicturePath() const { return folder_ + QLatin1Char('/') + kTemplatePictureName; }

QSize TTemplatePicturePanel::PreviewSize() const { return preview_->size(); }

void TTemplatePicturePanel::ApplySettings(const rtf::TemplateSettings& s) {
  left_->setText(QString::fromStdString(s.picture_left));
  top_->setText(QString::fromStdString(s.picture_top));
  height_->setText(QString::fromStdString(s.picture_height));
  use_->setChecked(s.use_picture);
  // Comes after the new height is in its field, because that is where the size is taken from.
  PicturePreviewSize(false);
}

// The width is not stored, since it follows from the height and the picture.
void TTemplatePicturePanel::StoreSettings(rtf::TemplateSettings& s) const {
  s.picture_left = left_->text().toStdString();
  s.picture_top = top_->text().toStdString();
  s.picture_height = height_->text().toStdString();
  s.use_picture = use_->isChecked();
}

void TTemplatePicturePanel::PicturePreviewSize(bool force) {
  int height = preview_->height();
  bool ok = false;
  const int mm = height_->text().toInt(&ok);
  // At 96 pixels per inch 40 mm gives 151 pixels. Text that is no number leaves the preview's
  // present height in place.
  if (ok) height = Round(ppi_ / 25.4 * mm);
  // An unchanged height needs no new width unless the picture itself has changed, which is what
  // force is for.
  if (height == preview_->height() && !force) return;
  int width = preview_->width();
  if (!picture_.isNull() && picture_.width() > 0 && picture_.height() > 0) {
    // A picture of 800 x 400 at a height of 151 gets a width of 302 pixels, shown as 80 mm.
    // Without a picture the old width stays, as there are no proportions to follow.
    width = Round(height / (static_cast<double>(picture_.height()) / picture_.width()));
    width_->setText(QString::number(Round(width / ppi_ * 25.4)));
  }
  SetPreviewSize(width, height);
}

void TTemplatePicturePanel::SetPreviewSize(int width, int height) {
  preview_->setFixedSize(width, height);
  // The button's centre sits on the preview's lower right corner: for 302 x 151 the 8-pixel button
  // goes to 298, 147 and the area becomes 306 x 155, leaving room for the overhanging half. The
  // lower bound of 0 keeps the button inside the area when the preview has no size.
  corner_->move(std::max(0, width - corner_->width() / 2), std::max(0, height - corner_->height() / 2));
  preview_area_->setFixedSize(width + corner_->width() / 2, height + corner_->height() / 2);
}

bool TTemplatePicturePanel::eventFilter(QObject* watched, QEvent* event) {
  if (watched != preview_ && watched != corner_) return QWidget::eventFilter(watched, event);
  // Null for events that are not mouse events, such as painting, which go on to the default
  // handling.
  auto* mouse = dynamic_cast<QMouseEvent*>(event);
  if (!mouse) return QWidget::eventFilter(watched, event);
  switch (event->type()) {
    case QEvent::MouseButtonPress:
      if (mouse->button() != Qt::LeftButton) break;
      dragging_ = true;
      // Global coordinates are needed because the corner button moves as the preview grows; a
      // position relative to it would shift during the drag.
      drag_start_ = mouse->globalPosition();
      drag_size_ = preview_->size();
      return true;
    case QEvent::MouseMove: {
      if (!dragging_ || !(mouse->buttons() & Qt::LeftButton)) break;
      // Computed from the size at the press and not from the last step, so rounding errors do not
      // add up. Sideways movement has no effect, and the lower bound keeps the height at 1 pixel
      // or more. From 151, a drag of 20 pixels down gives 171.
      const int height = std::max(1, drag_size_.height() + Round(mouse->globalPosition().y() - drag_start_.y()));
      int width = preview_->width();
      if (!picture_.isNull() && picture_.height() > 0) {
        width = Round(height * static_cast<double>(picture_.width()) / picture_.height());
        width_->setText(QString::number(Round(width / ppi_ * 25.4)));
      }
      SetPreviewSize(width, height);
      // Setting the text from code does not raise editingFinished, so PicturePreviewSize does not
      // interfere with the drag. The field holds whole millimetres: 153 pixels show as 40 mm,
      // which would be turned back into 151 pixels.
      height_->setText(QString::number(Round(height / ppi_ * 25.4)));
      return true;
    }
    case QEvent::MouseButtonRelease:
      // A release that ends no drag is passed on to the default handling.
      if (!dragging_ || mouse->button() != Qt::LeftButton) break;
      dragging_ = false;
      return true;
    default:
      break;
  }
  return QWidget::eventFilter(watched, event);
}

void TTemplatePicturePanel::ShowPictureFile(bool force_size) {
  QImage image;
  if (QFileInfo::exists(PicturePath())) image.load(PicturePath());
  // An absent or unreadable file leaves the previous picture and preview as they were.
  if (image.isNull()) return;
  picture_ = image;
  preview_->setPixmap(QPixmap::fromImage(picture_));
  PicturePreviewSize(force_size);
}

void TTemplatePicturePanel::LoadPicture() {
  const QString filter = QStringLiteral("Obrázek JPEG (*.jpg)");
  const QString chosen = PictureChooserHook() ? PictureChooserHook()(this, filter)
                                              : QFileDialog::getOpenFileName(this, QString(), QString(), filter);
  if (chosen.isEmpty()) return;
  const QFileInfo source(chosen);
  // The chosen file is copied under the fixed name first and the preview then reads the copy, so
  // what is shown is what the settings folder holds. If copying fails, the old picture stays on
  // show.
  if (!core::CopyFileChecked(source.absolutePath().toStdString(), source.fileName().toStdString(),
                             folder_.toStdString(), kTemplatePictureName.toStdString(), 2, true))
    return;
  // Forced, because a new picture may have other proportions while the height in the field is the
  // same; without it the old width would stay.
  ShowPictureFile(true);
}

void TTemplatePicturePanel::RemovePicture() {
  // With no file there is nothing to confirm, and just the picture in memory is cleared.
  if (QFileInfo::exists(PicturePath())) {
    const platform::Answer a = platform::ask("Kovra", "Opravdu chcete obrázek pro šabnlony vymazat ?", 'W',
                                             platform::Buttons::YesNo, platform::Answer::No);
    if (a != platform::Answer::Yes) return;
    // If the file cannot be deleted the picture stays on show, in step with the folder.
    if (!core::RemoveFileForce(PicturePath().toStdString())) return;
  }
  // The null picture makes later size changes keep the width. The fields keep their values, so a
  // picture loaded next is shown at the height entered there.
  picture_ = QImage();
  preview_->clear();
}

TemplatePictureChooser SetTemplatePictureChooser(TemplatePictureChooser chooser) {
  // The caller gets the previous chooser back and can reinstall it.
  return std::exchange(PictureChooserHook(), std::move(chooser));
}

}  // namespace pel::printtemplates::output
