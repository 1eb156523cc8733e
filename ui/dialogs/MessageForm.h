#pragma once
// The program's own modal message and question form: the text line by line
// in large centred type on the pale yellow background, the buttons "Ano",
// "Ne", "Storno" (or "OK" and the caller's captions) below it, the window
// sized to the text. exec() returns the modal result of the pressed button:
// 1 OK, 2 Storno (also the close box), 6 Ano, 7 Ne.

#include <memory>
#include <string>
#include <vector>

#include <QDialog>

class QLabel;
class QPushButton;

namespace ui {

class TF_Informuj : public QDialog {
  Q_OBJECT

 public:
  // Design metrics of the layout, in pixels.
  static constexpr int kLineHeight = 21;
  static constexpr int kButtonWidth = 75;  // nominal, for positions and minimum widths
  static constexpr int kCharWidth = 9;
  static constexpr int kDesignCaptionHeight = 23;

  // caption_excess: the title bar's height above its design height.
  [[nodiscard]] static std::unique_ptr<TF_Informuj> CreateOk(QWidget* owner,
                                                             const std::string& caption,
                                                             const std::string& text,
                                                             int caption_excess = 0);
  [[nodiscard]] static std::unique_ptr<TF_Informuj> CreateYesNo(QWidget* owner,
                                                                const std::string& caption,
                                                                const std::string& text,
                                                                bool default_yes,
                                                                int caption_excess = 0);
  [[nodiscard]] static std::unique_ptr<TF_Informuj> CreateTwoCaptions(
      QWidget* owner, const std::string& caption, const std::string& text,
      const std::string& first_caption, const std::string& second_caption, bool default_first,
      int caption_excess = 0);
  [[nodiscard]] static std::unique_ptr<TF_Informuj> CreateOkStorno(QWidget* owner,
                                                                   const std::string& caption,
                                                                   const std::string& text,
                                                                   int caption_excess = 0);
  [[nodiscard]] static std::unique_ptr<TF_Informuj> CreateYesNoStorno(QWidget* owner,
                                                                      const std::string& caption,
                                                                      const std::string& text,
                                                                      bool default_yes,
                                                                      int caption_excess = 0);
  ~TF_Informuj() override;

  // The caller's own captions for the shown buttons, first to last (the
  // results stay); captions beyond the shown buttons are ignored, a button
  // without one keeps its standard caption.
  void SetButtonCaptions(const std::vector<std::string>& captions);

  // The modal results of the first and second button.
  [[nodiscard]] virtual int YesResult() const { return yes_result_; }
  [[nodiscard]] virtual int NoResult() const { return no_result_; }

  [[nodiscard]] int LineCount() const { return line_count_; }
  [[nodiscard]] int MinWidth() const { return min_width_; }
  // The window as the layout computes it: width, and height with the title bar.
  [[nodiscard]] int WindowWidth() const { return window_width_; }
  [[nodiscard]] int WindowHeight() const { return window_height_; }
  // The width before the minimum width of the button variant applied.
  [[nodiscard]] int TextWidth() const { return text_width_; }

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 public:
  // The close box (and Escape where the keyboard rules allow it) answers Storno.
  void reject() override;

 private:
  TF_Informuj(QWidget* owner, const std::string& caption, const std::string& text,
              int caption_excess);
  void FitLabels();
  void PlaceTwo();
  void SetFocusFirst(bool first);
  void SetButtonCaption(QPushButton* button, const std::string& caption);

  QPushButton* b_Yes_ = nullptr;
  QPushButton* b_No_ = nullptr;
  QPushButton* b_Storno_ = nullptr;
  std::vector<QLabel*> labels_;
  int yes_result_ = 6;
  int no_result_ = 7;
  int min_width_ = 0;
  int line_count_ = 0;
  int text_width_ = 0;
  int window_width_ = 0;
  int window_height_ = 0;
  int caption_excess_ = 0;
};

}  // namespace ui
