/*
 * A small dialog takes a date typed into a masked field, set to today or picked from a calendar.
 * All three ways only fill the field; OK then parses its text, compares it with the optional
 * bounds and closes the dialog only when both succeed. The two functions at the end run the dialog
 * modally and hand back the text or the parsed date, with confirmed telling OK from a cancel.
 */
#include "ui/dialogs/F_InpDat.h"

#include <QCalendarWidget>
#include <QDate>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

#include "core/dates/S_DATETEXT.h"
#include "core/inform/window_metrics.h"
#include "platform/dialogs/dialog_host.h"
#include "ui/grid/XMask.h"

namespace ui {

namespace {
// "d.m.rrrr" with single digits padded; blanks of the mask removed.
std::string normalise(const std::string& text) {
  // Blanks go first, then day and month are padded: "5_.3_.2024" becomes "05.03.2024". Text with
  // fewer than two dots comes back with only its blanks removed, left for the parser to judge.
  std::string t;
  for (char c : text)
    if (c != '_' && c != ' ') t += c;
  // Without a first dot the second search starts at npos and finds nothing; adding 1 to npos would
  // wrap to 0 and search from the start.
  const std::size_t a = t.find('.'), b = t.find('.', a == std::string::npos ? a : a + 1);
  if (a == std::string::npos || b == std::string::npos) return t;
  std::string d = t.substr(0, a), m = t.substr(a + 1, b - a - 1), y = t.substr(b + 1);
  if (d.size() == 1) d = "0" + d;
  if (m.size() == 1) m = "0" + m;
  return d + "." + m + "." + y;
}

// Year-first text lets plain string comparison follow the calendar: 15.01.2024 sorts after
// 01.02.2024 as dotted text, but 2024.01.15 comes before 2024.02.01. An empty date becomes zeros
// and sorts before any real one.
std::string ymd(const std::string& dotted) {
  if (dotted.empty()) return "0000.00.00";
  return pel::core::DotTextToYmdDotText(dotted);
}

void error(const std::string& text) {
  platform::Message m;
  m.caption = "Chyba";
  m.text = text;
  m.kind = 'E';
  m.style = platform::MessageStyle::InformForm;
  platform::dialog_host().show_message(m);
}
}  // namespace

TF_EdDat::TF_EdDat(const std::string& caption, const std::string& prompt, const std::string& lower,
                   const std::string& upper, bool allow_empty, QWidget* parent)
    : QDialog(parent), lower_(lower), upper_(upper), allow_empty_(allow_empty) {
  setObjectName(QStringLiteral("F_EdDat"));
  setWindowTitle(QString::fromStdString(caption));
  LbPrompt = new QLabel(QString::fromStdString(prompt), this);
  LbPrompt->setObjectName(QStringLiteral("LbPrompt"));
  EdDatum = new TCustomMaskEdit(this);
  EdDatum->setObjectName(QStringLiteral("EdDatum"));
  EdDatum->SetEditMask(QStringLiteral("!99/99/0000;1;_"));
  BtKalendar = new QPushButton(QStringLiteral("..."), this);
  BtKalendar->setObjectName(QStringLiteral("BtKalendar"));
  BtKalendar->setToolTip(QString::fromUtf8("Vyberte Datum"));
  BtDnes = new QPushButton(QString::fromUtf8("Dnešní"), this);
  BtDnes->setObjectName(QStringLiteral("BtDnes"));
  BtDnes->setToolTip(QString::fromUtf8("Zadá do datumu dnešní "));
  BtOk = new QPushButton(QStringLiteral("OK"), this);
  BtOk->setObjectName(QStringLiteral("BtOk"));
  BtStorno = new QPushButton(QStringLiteral("Storno"), this);
  BtStorno->setObjectName(QStringLiteral("BtStorno"));
  // The row is placed from the prompt's length at 9 pixels a character. Ten characters give a
  // label 90 wide, the field at 142 and the today button at 262, so the dialog is 357 wide;
  // shorter prompts stay at the minimum of 355.
  const int label_width = 9 * static_cast<int>(QString::fromStdString(prompt).size());
  LbPrompt->setGeometry(21, 22, label_width, 20);
  const int edit_left = 21 + label_width + 31;
  EdDatum->setGeometry(edit_left, 21, 90, 21);
  BtKalendar->setGeometry(edit_left + 92, 21, 21, 21);
  const int today_left = edit_left + 90 + 23 + 7;
  BtDnes->setGeometry(today_left, 21, 60, 21);
  setFixedSize(std::max(355, today_left + 60 + 35), 126 + pel::core::GlobalCaptionExcess());
  BtOk->setGeometry(today_left, 63, 75, 25);
  BtStorno->setGeometry(today_left - 95, 63, 75, 25);
  connect(BtDnes, &QPushButton::clicked, this,
          [this] { EdDatum->SetText(QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"))); });
  connect(BtKalendar, &QPushButton::clicked, this, [this] {
    auto* cal = new QCalendarWidget(this);
    cal->setWindowFlag(Qt::Popup);
    cal->setWindowTitle(QString::fromUtf8("Vyberte Datum"));
    // The calendar is still emitting its signal here, so it is deleted later from the event loop
    // and not on the spot.
    connect(cal, &QCalendarWidget::activated, this, [this, cal](const QDate& d) {
      EdDatum->SetText(d.toString(QStringLiteral("dd.MM.yyyy")));
      cal->close();
      cal->deleteLater();
    });
    // As a popup the calendar is a window of its own and needs screen coordinates.
    cal->move(mapToGlobal(BtKalendar->geometry().bottomLeft()));
    cal->show();
  });
  // OK goes through the check, which alone calls accept; Storno rejects without looking at the
  // field.
  connect(BtOk, &QPushButton::clicked, this, [this] { CheckAndAccept(); });
  connect(BtStorno, &QPushButton::clicked, this, &QDialog::reject);
}

// A field holding nothing but blanks, dots and zeros counts as empty, so both "__.__.____" and
// "00.00.0000" give an empty string. Other text is returned as it stands in the field, unpadded
// until a check has rewritten it.
std::string TF_EdDat::DateText() const {
  const std::string t = EdDatum->EditText().toStdString();
  return t.find_first_not_of(" ._0") == std::string::npos ? std::string() : t;
}

// Parsing comes before the bounds, whose comparison needs a well-formed date. A failure shows its
// message, returns the focus to the field and leaves the dialog open.
bool TF_EdDat::CheckAndAccept() {
  std::string text = DateText();
  if (!text.empty()) text = normalise(text);
  pel::core::TYPDATUM date{};
  if (!pel::core::DotTextToDate(text, allow_empty_, date)) {
    error("Chybné datum : " + EdDatum->EditText().toStdString());
    EdDatum->setFocus();
    return false;
  }
  // The padded form is written back so that DateText, read after the dialog closes, returns what
  // was checked.
  if (!text.empty()) EdDatum->SetText(QString::fromStdString(text));
  // Both bounds are inclusive, and an empty bound is not tested. With a lower bound of 01.03.2024,
  // that very day passes and 29.02.2024 is refused.
  if (!lower_.empty() && ymd(text) < ymd(lower_)) {
    error("Datum je menší než mezní datum: " + lower_);
    EdDatum->setFocus();
    return false;
  }
  if (!upper_.empty() && ymd(text) > ymd(upper_)) {
    error("Datum je větší než mezní datum: " + upper_);
    EdDatum->setFocus();
    return false;
  }
  accept();
  return true;
}

void TF_EdDat::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  pel::core::SetNotesWindowTopmost(this, false);
  EdDatum->setFocus();
}

std::string InputDateDialog(const std::string& caption, const std::string& prompt, const std::string& lower,
                            const std::string& upper, const std::string& initial, bool allow_empty, bool& confirmed) {
  TF_EdDat d(caption, prompt, lower, upper, allow_empty);
  d.EdDatum->SetText(QString::fromStdString(initial));
  confirmed = d.exec() == QDialog::Accepted;
  // A cancel returns the initial text, whatever was typed meanwhile.
  return confirmed ? d.DateText() : initial;
}

pel::core::TYPDATUM InputDateValue(const std::string& caption, const std::string& prompt, const std::string& lower,
                                   const std::string& upper, const std::string& initial, bool allow_empty,
                                   bool& confirmed) {
  const std::string text = InputDateDialog(caption, prompt, lower, upper, initial, allow_empty, confirmed);
  pel::core::TYPDATUM date{};
  // After a cancel it is the initial text that gets parsed. Text that does not parse yields a
  // zeroed date, whatever the parser left in the variable.
  if (!pel::core::DotTextToDate(text, allow_empty, date)) date = {};
  return date;
}

}  // namespace ui
