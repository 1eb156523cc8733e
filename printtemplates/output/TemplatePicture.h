#pragma once
// The background picture of the templates (a logo or watermark, one per
// company, "SablonaImage.jpg" in the company settings folder): its fields on
// the page-settings tab, the preview sized in millimetres, loading a new
// picture and removing it. Printing takes the picture from here.

#include <QImage>
#include <QString>
#include <QWidget>
#include <functional>

#include "printtemplates/rtf/TemplateFile.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace pel::printtemplates::output {

inline const QString kTemplatePictureName = QStringLiteral("SablonaImage.jpg");

class TTemplatePicturePanel : public QWidget {
  Q_OBJECT
 public:
  // `screen_ppi`: the screen's pixels per inch the preview is sized by.
  TTemplatePicturePanel(const QString& settings_folder, double screen_ppi, QWidget* parent = nullptr);

  // The template's picture fields into the panel and back.
  void ApplySettings(const rtf::TemplateSettings& s);
  void StoreSettings(rtf::TemplateSettings& s) const;

  // The picture shown (null when there is none): what printing draws.
  [[nodiscard]] QImage Picture() const { return picture_; }
  [[nodiscard]] QString PicturePath() const;
  [[nodiscard]] QSize PreviewSize() const;

  // The preview's height from "Výška:" (an empty field keeps it); when it
  // changes, or when `force`, the width follows the picture's proportions
  // and "Šířka:" shows it in millimetres.
  void PicturePreviewSize(bool force = false);

  void LoadPicture();    // "Nahrát"
  void RemovePicture();  // "Zrušit"

 protected:
  // Dragging the preview or its corner button with the left button resizes
  // the preview in the picture's proportions; "Výška:" follows.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void ShowPictureFile(bool force_size);
  void SetPreviewSize(int width, int height);

  QString folder_;
  double ppi_;
  QImage picture_;
  QLineEdit* left_ = nullptr;
  QLineEdit* top_ = nullptr;
  QLineEdit* height_ = nullptr;
  QLineEdit* width_ = nullptr;
  QCheckBox* use_ = nullptr;
  QLabel* preview_ = nullptr;
  QWidget* preview_area_ = nullptr;
  QToolButton* corner_ = nullptr;
  bool dragging_ = false;
  QPointF drag_start_;
  QSize drag_size_;
};

// The picture dialog of "Nahrát": the chosen file or empty. Tests install
// their own.
using TemplatePictureChooser = std::function<QString(QWidget* owner, const QString& filter)>;
TemplatePictureChooser SetTemplatePictureChooser(TemplatePictureChooser chooser);

}  // namespace pel::printtemplates::output
