/*
 * Shows the user data definitions as rows of check boxes and edits, and writes them back on
 * request. The constructor fills the rows from the definitions; from then on the controls hold the
 * clerk's edits, and the definitions change when SaveUserDataDefinitions copies the rows back. A
 * click or typed text goes to MarkModified, which enables the save action and makes done() ask
 * before closing. OpenUserDataForm loads the definitions first, settles whether they may be
 * edited, and then runs the form on them.
 */
#include "editors/bulk/forms/F_DUzDat.h"

#include <QAction>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QVBoxLayout>
#include <exception>

#include "core/inform/F_Inform.h"
#include "core/inform/window_metrics.h"
#include "params/users/user_rights.h"
#include "platform/dialogs/dialog_host.h"

namespace pel::editors::bulk {

namespace {

// Pads to two digits: 1 gives "01" and 20 gives "20", as the object names need.
QString Two(int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); }

// Index k means the same value in these three arrays and in Fields: short text, long text, first
// date, second date. A change of order has to be made in all of them.
constexpr const char* kFlagNames[] = {"chb_ShortText_", "chb_LongText_", "chb_Datum1_", "chb_Datum2_"};
constexpr const char* kCaptionNames[] = {"se_ShortText_", "se_LongText_", "se_Datum1_", "se_Datum2_"};
constexpr int kCaptionWidths[] = {20, 20, 15, 15};

// Pointers into one entry, so that loading and saving can loop over the four values. They are
// valid only while that entry stays in place.
struct TEntryFields {
  bool* flags[4];
  std::string* captions[4];
};

TEntryFields Fields(payrolldata::TUserDataEntry& e) {
  return {{&e.short_text_used, &e.long_text_used, &e.date1_used, &e.date2_used},
          {&e.short_text_caption, &e.long_text_caption, &e.date1_caption, &e.date2_caption}};
}

}  // namespace

// The definitions are held by reference and must outlive the form.
TF_DUzivDat::TF_DUzivDat(payrolldata::TDefUzivData& definitions, bool read_only, QWidget* parent)
    : QDialog(parent), definitions_(definitions), read_only_(read_only) {
  setObjectName(QStringLiteral("TF_DUzivDat"));
  setWindowTitle(QStringLiteral("Uživatelská data"));
  auto* outer = new QVBoxLayout(this);
  auto* menu = new QMenuBar(this);
  save_ = menu->addAction(QStringLiteral("Uložit"));
  save_->setObjectName(QStringLiteral("M_Ulozit"));
  QAction* close_action = menu->addAction(QStringLiteral("Zavřít"));
  close_action->setObjectName(QStringLiteral("M_Zavrit"));
  outer->setMenuBar(menu);
  connect(save_, &QAction::triggered, this, [this] { (void)SaveUserDataDefinitions(); });
  connect(close_action, &QAction::triggered, this, [this] { close(); });

  auto* headings = new QHBoxLayout();
  for (const char* h : {"Údaj", "Krátký text", "Dlouhý text", "Datum 1", "Datum 2"})
    headings->addWidget(new QLabel(QString::fromUtf8(h), this));
  outer->addLayout(headings);

  for (int i = 0; i < payrolldata::kUserDataItems; ++i) {
    payrolldata::TUserDataEntry& entry = definitions_.definitions[static_cast<std::size_t>(i)];
    const TEntryFields fields = Fields(entry);
    TRow& row = rows_[static_cast<std::size_t>(i)];
    const QString n = Two(i + 1);
    row.panel = new QWidget(this);
    row.panel->setObjectName(QStringLiteral("P_") + n);
    auto* grid = new QHBoxLayout(row.panel);
    grid->setContentsMargins(0, 0, 0, 0);
    row.used = new QCheckBox(n, row.panel);
    row.used->setObjectName(QStringLiteral("chb_") + n);
    row.used->setChecked(entry.used);
    row.name = new QLineEdit(QString::fromStdString(entry.name), row.panel);
    row.name->setObjectName(QStringLiteral("se_Udaj_") + n);
    row.name->setMaxLength(20);
    grid->addWidget(row.used);
    grid->addWidget(row.name);
    for (int k = 0; k < 4; ++k) {
      auto* flag = new QCheckBox(row.panel);
      flag->setObjectName(QString::fromLatin1(kFlagNames[k]) + n);
      flag->setChecked(*fields.flags[k]);
      auto* caption = new QLineEdit(QString::fromStdString(*fields.captions[k]), row.panel);
      caption->setObjectName(QString::fromLatin1(kCaptionNames[k]) + n);
      caption->setMaxLength(kCaptionWidths[k]);
      row.flags[static_cast<std::size_t>(k)] = flag;
      row.captions[static_cast<std::size_t>(k)] = caption;
      grid->addWidget(flag);
      grid->addWidget(caption);
    }
    outer->addWidget(row.panel);
    ApplyVisibility(row);
    // The row index is captured by value, because the loop variable is gone by the time of a
    // click. The row itself is looked up again in rows_.
    const auto clicked = [this, i] {
      ApplyVisibility(rows_[static_cast<std::size_t>(i)]);
      MarkModified();
    };
    // clicked and textEdited report the user's actions only; setChecked and setText in code would
    // not mark the form as modified.
    connect(row.used, &QCheckBox::clicked, this, clicked);
    for (QCheckBox* f : row.flags) connect(f, &QCheckBox::clicked, this, clicked);
    connect(row.name, &QLineEdit::textEdited, this, [this] { MarkModified(); });
    for (QLineEdit* c : row.captions) connect(c, &QLineEdit::textEdited, this, [this] { MarkModified(); });
  }
  modified_ = false;
  save_->setEnabled(false);
}

// A caption shows only if both its row and its own flag are checked. Unchecking the row hides the
// name, flags and captions but leaves their states, so checking it again brings the same picture
// back.
void TF_DUzivDat::ApplyVisibility(const TRow& row) {
  const bool used = row.used->isChecked();
  row.name->setVisible(used);
  for (std::size_t k = 0; k < 4; ++k) {
    row.flags[k]->setVisible(used);
    row.captions[k]->setVisible(used && row.flags[k]->isChecked());
  }
}

void TF_DUzivDat::MarkModified() {
  modified_ = true;
  save_->setEnabled(true);
}

bool TF_DUzivDat::SaveUserDataDefinitions() {
  // Returns true although nothing is written, so that done() can go on and close a read-only form.
  if (read_only_) {
    (void)core::InformOk("Interní chyba", "Interní chyba - data jsou pro čtení a program se snaží ukládat");
    return true;
  }
  // Hidden controls keep their values: an item taken out of use keeps its
  // name and captions.
  for (int i = 0; i < payrolldata::kUserDataItems; ++i) {
    payrolldata::TUserDataEntry& entry = definitions_.definitions[static_cast<std::size_t>(i)];
    const TEntryFields fields = Fields(entry);
    const TRow& row = rows_[static_cast<std::size_t>(i)];
    entry.used = row.used->isChecked();
    entry.name = row.name->text().toStdString();
    for (std::size_t k = 0; k < 4; ++k) {
      *fields.flags[k] = row.flags[k]->isChecked();
      *fields.captions[k] = row.captions[k]->text().toStdString();
    }
  }
  // On a failed write modified_ stays set and the save action stays enabled, so the clerk can try
  // again. The definitions in memory already hold the new values by then.
  if (!definitions_.WriteDefinitions()) return false;
  modified_ = false;
  save_->setEnabled(false);
  return true;
}

// Escape, the close box and the "Zavřít" action all end up here through QDialog's reject(), so the
// question about unsaved changes has this one place.
void TF_DUzivDat::done(int result) {
  if (closing_) return;
  if (modified_) {
    const platform::Answer a = platform::ask("Dotaz", "Chcete uložit provedené změny?", 'Q',
                                             platform::Buttons::YesNoCancel, platform::Answer::Yes);
    if (a == platform::Answer::Yes && !SaveUserDataDefinitions()) return;
  }
  // Set before the stream is closed and the base class runs, so a nested call to done() returns at
  // once.
  closing_ = true;
  if (!read_only_) definitions_.CloseStream();
  QDialog::done(result);
  closing_ = false;
}

void OpenUserDataForm() {
  try {
    // Declared before the form, so it is destroyed after the form that refers to it.
    payrolldata::TDefUzivData definitions(payrolldata::UserDataDefinitionsPath());
    // A failed load has shown its message; the form shows what was loaded.
    (void)definitions.Load();
    // The value 2 stands when nobody is logged in. Otherwise the access is evaluated first and
    // then read from the user object.
    int access = 2;
    if (params::Type_Uziv_obj* user = params::LoggedInUser()) {
      user->EvaluateAccess(16, true);
      access = user->AccessState();
    }
    const bool editable = payrolldata::OpenUserDataDefinitionsForEditing(definitions, access);
    TF_DUzivDat form(definitions, !editable);
    // Has to come before exec(), which does not return until the form is closed.
    core::RaiseNotesWindow(&form);
    form.exec();
  } catch (const std::exception&) {
    // The form's own messages have told the clerk what went wrong.
  }
}

}  // namespace pel::editors::bulk
