/*
 * Builds a modal message or question window from a text and answers with the number of the button
 * pressed. The constructor makes three buttons and one label per line and measures the text; a
 * factory then sets the minimum width, calls FitLabels, places its buttons and picks the default.
 * That order matters, because button positions are computed from window_width_, which is final
 * only after FitLabels. Buttons, keys and the close box all end in done() with the result.
 */
#include "ui/dialogs/MessageForm.h"

#include <algorithm>

#include <QKeyEvent>
#include <QLabel>
#include <QPalette>
#include <QPushButton>

namespace ui {

namespace {

// The size the buttons are drawn at; positions and minimum widths are computed with the nominal
// kButtonWidth of 75 instead.
constexpr int kButtonDesignWidth = 77;
constexpr int kButtonDesignHeight = 25;

QString qs(const std::string& s) { return QString::fromStdString(s); }

// Lines are separated by a carriage return; a CR LF pair or a lone line feed
// from newer code counts as one break as well.
QString with_carriage_returns(const std::string& text) {
  QString t = qs(text);
  // The pair goes first: with line feeds replaced before it, one CR LF would become two carriage
  // returns and show as an extra empty line.
  t.replace(QLatin1String("\r\n"), QLatin1String("\r"));
  t.replace(QLatin1Char('\n'), QLatin1Char('\r'));
  return t;
}

QPushButton* make_button(QWidget* parent, const char* name, const QString& caption) {
  auto* b = new QPushButton(caption, parent);  // owned by the form
  b->setObjectName(QLatin1String(name));
  b->resize(kButtonDesignWidth, kButtonDesignHeight);
  b->setAutoDefault(true);
  return b;
}

}  // namespace

TF_Informuj::TF_Informuj(QWidget* owner, const std::string& caption, const std::string& text,
                         int caption_excess)
    : QDialog(owner), caption_excess_(caption_excess) {
  setObjectName(QStringLiteral("F_Informuj"));
  setModal(true);
  setWindowTitle(qs(caption));
  QPalette pal = palette();
  pal.setColor(QPalette::Window, QColor(255, 255, 202));
  setPalette(pal);
  setAutoFillBackground(true);
  QFont f(QStringLiteral("MS Sans Serif"));
  f.setPixelSize(16);
  setFont(f);

  b_Yes_ = make_button(this, "b_Yes", QStringLiteral("Ano"));
  b_No_ = make_button(this, "b_No", QStringLiteral("Ne"));
  b_Storno_ = make_button(this, "b_Storno", QStringLiteral("Storno"));
  b_Storno_->hide();
  // The results are read at click time, so a factory can still change yes_result_ and no_result_
  // after these connections are made.
  connect(b_Yes_, &QPushButton::clicked, this, [this] { done(YesResult()); });
  connect(b_No_, &QPushButton::clicked, this, [this] { done(NoResult()); });
  connect(b_Storno_, &QPushButton::clicked, this, [this] { done(2); });

  // The added CR keeps the count right for short texts too: "a CR b" splits into a, b and an empty
  // rest, which gives 2 lines, and an empty text gives 1 empty line.
  const QString all = with_carriage_returns(text) + QLatin1Char('\r');
  const QStringList lines = all.split(QLatin1Char('\r'));
  line_count_ = static_cast<int>(lines.size()) - 1;  // the part after the last CR is empty
  int longest = 0;
  for (int i = 0; i < line_count_; ++i) {
    const QString& line = lines[i];
    longest = std::max(longest, static_cast<int>(line.size()));
    auto* label = new QLabel(line, this);  // owned by the form
    label->setObjectName(QStringLiteral("L_InfoText_%1").arg(i));
    label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    label->setGeometry(1, (i + 1) * kLineHeight + 1, 1, kLineHeight - 1);
    labels_.push_back(label);
  }
  // Two lines of at most 20 characters with no excess give a height of 7 * 21 = 147 and a width of
  // 9 * 20 + 42 = 222.
  window_height_ = caption_excess_ + (line_count_ + 5) * kLineHeight;
  text_width_ = kCharWidth * longest + 2 * kLineHeight;
  window_width_ = text_width_;
}

TF_Informuj::~TF_Informuj() = default;

// Needs min_width_ set beforehand. The excess cancels out of the client height: two lines give 147
// - 23 = 124, with the button row at 4 * 21 = 84. Only the buttons' y is set here, so the
// factories choose x afterwards.
void TF_Informuj::FitLabels() {
  window_width_ = std::max(window_width_, min_width_);
  for (QLabel* l : labels_) l->setGeometry(1, l->y(), window_width_ - 2, l->height());
  // The title bar lies outside the client area here.
  setFixedSize(window_width_,
               std::max(window_height_ - caption_excess_ - kDesignCaptionHeight, kLineHeight));
  const int top = (line_count_ + 2) * kLineHeight;
  for (QPushButton* b : {b_Yes_, b_No_, b_Storno_}) b->move(b->x(), top);
}

// Leaves three equal gaps around two nominal widths. At the minimum width of 213 the gap is 63 / 3
// = 21, so the buttons start at 21 and 117.
void TF_Informuj::PlaceTwo() {
  const int first = (window_width_ - 2 * kButtonWidth) / 3;
  b_Yes_->move(first, b_Yes_->y());
  b_No_->move(2 * first + kButtonWidth, b_No_->y());
}

// The leading button gets the focus and answers Enter; b_Storno_ stays last in the tab order
// whichever of the two leads.
void TF_Informuj::SetFocusFirst(bool yes_first) {
  QPushButton* first = yes_first ? b_Yes_ : b_No_;
  QPushButton* second = yes_first ? b_No_ : b_Yes_;
  setTabOrder(first, second);
  setTabOrder(second, b_Storno_);
  first->setDefault(true);
  first->setFocus();
}

void TF_Informuj::SetButtonCaption(QPushButton* button, const std::string& caption) {
  button->setText(qs(caption));
}

std::unique_ptr<TF_Informuj> TF_Informuj::CreateOk(QWidget* owner, const std::string& caption,
                                                   const std::string& text, int caption_excess) {
  std::unique_ptr<TF_Informuj> f(new TF_Informuj(owner, caption, text, caption_excess));
  f->min_width_ = kButtonWidth + 2 * kLineHeight;
  f->FitLabels();
  f->b_Yes_->move((f->window_width_ - kButtonWidth) / 2, f->b_Yes_->y());
  f->b_No_->hide();
  f->b_Yes_->setText(QStringLiteral("OK"));
  f->yes_result_ = 1;
  f->SetFocusFirst(true);
  return f;
}

std::unique_ptr<TF_Informuj> TF_Informuj::CreateYesNo(QWidget* owner, const std::string& caption,
                                                      const std::string& text, bool default_yes,
                                                      int caption_excess) {
  std::unique_ptr<TF_Informuj> f(new TF_Informuj(owner, caption, text, caption_excess));
  f->min_width_ = 2 * kButtonWidth + 3 * kLineHeight;
  f->FitLabels();
  f->PlaceTwo();
  f->SetFocusFirst(default_yes);
  return f;
}

std::unique_ptr<TF_Informuj> TF_Informuj::CreateTwoCaptions(
    QWidget* owner, const std::string& caption, const std::string& text,
    const std::string& first_caption, const std::string& second_caption, bool default_first,
    int caption_excess) {
  std::unique_ptr<TF_Informuj> f(new TF_Informuj(owner, caption, text, caption_excess));
  f->min_width_ = 2 * kButtonWidth + 3 * kLineHeight;
  f->FitLabels();
  f->PlaceTwo();
  f->SetButtonCaption(f->b_Yes_, first_caption);
  f->SetButtonCaption(f->b_No_, second_caption);
  // Widths follow the captions at 9 pixels a character but not below 20: 10 characters give 90, 2
  // characters give 20 instead of 18. The x set by PlaceTwo stays.
  for (QPushButton* b : {f->b_Yes_, f->b_No_})
    b->resize(std::max(20, kCharWidth * static_cast<int>(b->text().size())), b->height());
  f->SetFocusFirst(default_first);
  return f;
}

std::unique_ptr<TF_Informuj> TF_Informuj::CreateOkStorno(QWidget* owner,
                                                         const std::string& caption,
                                                         const std::string& text,
                                                         int caption_excess) {
  std::unique_ptr<TF_Informuj> f(new TF_Informuj(owner, caption, text, caption_excess));
  f->min_width_ = 2 * kButtonWidth + 3 * kLineHeight;
  f->FitLabels();
  f->PlaceTwo();
  f->b_Yes_->setText(QStringLiteral("OK"));
  f->yes_result_ = 1;
  // Storno is the second button here, with result 2, so b_Storno_ itself stays hidden.
  f->b_No_->setText(QStringLiteral("Storno"));
  f->no_result_ = 2;
  f->SetFocusFirst(true);
  return f;
}

std::unique_ptr<TF_Informuj> TF_Informuj::CreateYesNoStorno(QWidget* owner,
                                                            const std::string& caption,
                                                            const std::string& text,
                                                            bool default_yes, int caption_excess) {
  std::unique_ptr<TF_Informuj> f(new TF_Informuj(owner, caption, text, caption_excess));
  f->min_width_ = 3 * kButtonWidth + 4 * kLineHeight;
  f->FitLabels();
  // Four equal gaps: at the minimum width of 309 each is 84 / 4 = 21, and the buttons start at 21,
  // 117 and 213.
  const int first = (f->window_width_ - 3 * kButtonWidth) / 4;
  f->b_Yes_->move(first, f->b_Yes_->y());
  f->b_No_->move(2 * first + kButtonWidth, f->b_No_->y());
  f->b_Storno_->move(3 * first + 2 * kButtonWidth, f->b_Storno_->y());
  f->b_Storno_->show();
  f->SetFocusFirst(default_yes);
  return f;
}

// A new caption also switches off the button's letter key, because keyPressEvent compares the text
// shown.
void TF_Informuj::SetButtonCaptions(const std::vector<std::string>& captions) {
  std::size_t next = 0;
  for (QPushButton* b : {b_Yes_, b_No_, b_Storno_}) {
    if (!b->isVisibleTo(this)) continue;  // the form itself may not be shown yet
    if (next >= captions.size()) break;
    SetButtonCaption(b, captions[next++]);
  }
}

// QDialog's own reject() would end with 0, which is none of the form's results.
void TF_Informuj::reject() { done(2); }

// A key works only while a shown button still carries the standard caption. Escape presses Storno,
// or a lone OK; in a plain Ano/Ne question it does nothing, since returning here keeps QDialog
// from rejecting. Other keys, Enter among them, go to QDialog.
void TF_Informuj::keyPressEvent(QKeyEvent* event) {
  const auto reads = [](const QPushButton* b, const char* text) {
    return !b->isHidden() && b->text() == QString::fromUtf8(text);
  };
  switch (event->key()) {
    case Qt::Key_A:
      if (reads(b_Yes_, "Ano")) b_Yes_->click();
      return;
    case Qt::Key_N:
      if (reads(b_No_, "Ne")) b_No_->click();
      return;
    case Qt::Key_Escape:
      if (reads(b_No_, "Storno"))
        b_No_->click();
      else if (reads(b_Storno_, "Storno"))
        done(2);
      else if (b_No_->isHidden() && b_Storno_->isHidden() && b_Yes_->text() == "OK")
        b_Yes_->click();
      return;
    default:
      QDialog::keyPressEvent(event);
  }
}

}  // namespace ui
