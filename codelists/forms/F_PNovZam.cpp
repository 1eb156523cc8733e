/*
 * Asks the user, in a modal dialog, which groups of an earlier employee record's data are copied
 * to a new one. ShowVariantsDialog builds the dialog, runs it and turns the outcome into flags.
 * The constructor takes from OfferVariants which boxes are enabled and which start checked, and
 * Choices reads the boxes back. One index ties a variant's caption, object name, offer and flag
 * together, so the two text arrays must keep the order of the flags.
 */
#include "codelists/forms/F_PNovZam.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/inform/window_metrics.h"

namespace pel::codelists {

namespace {

constexpr int kSurnameItem = 377;
constexpr int kFirstNameItem = 378;

// Gives the caption, the personal number, a comma, then surname and first name. The cast is there
// to call ItemTextByCode on a record received as const.
QString EmployeeLine(const char* caption, const master::Type_Kmen_obj& record) {
  auto& r = const_cast<master::Type_Kmen_obj&>(record);
  return QString::fromUtf8(caption) + QString::number(record.PersonalNumber()) + QStringLiteral(", ") +
         QString::fromStdString(r.ItemTextByCode(kSurnameItem, 0)) + QStringLiteral(" ") +
         QString::fromStdString(r.ItemTextByCode(kFirstNameItem, 0));
}

// Entry i describes flag i. The array bound rejects surplus entries at compile time, but a missing
// one would silently be a null pointer and show as an empty caption.
constexpr const char* kVariantCaptions[editors::master::kEmploymentVariantCount] = {
    "Základní personální údaje (Vzdělání, smlouvy, jazyky, kontakty, řidič, manžel, apod.)",
    "Funkční a platový vývoj",
    "Kurzy, školení (jak již proběhlé, tak i případné ještě neuskutečněné)",
    "Lékařské prohlídky (jak již proběhlé,tak i případně ještě neuskutečněné)",
    "Vlastní uživatelská data",
};
constexpr const char* kVariantNames[editors::master::kEmploymentVariantCount] = {
    "ChbZakladni", "ChbFunkcni", "ChbKurzy", "ChbLekarske", "ChbUzivatelska"};

}  // namespace

TF_VariantyPNovZam::TF_VariantyPNovZam(const master::Type_Kmen_obj& new_employee,
                                       const master::Type_Kmen_obj& source, int kind, QWidget* parent)
    : QDialog(parent) {
  setObjectName(QStringLiteral("F_VariantyPNovZam"));
  setWindowTitle(QString::fromUtf8("Výběr variant pro zkopírování údajů původního zaměstnance"));
  // Set on the dialog itself, so the labels, boxes and buttons inherit the bold font.
  QFont bold = font();
  bold.setBold(true);
  setFont(bold);
  auto* layout = new QVBoxLayout(this);
  // Adds the label to the layout at once, so the order of the calls below is the order on the
  // screen.
  const auto label = [&](const char* name, const QString& text) {
    auto* l = new QLabel(text, this);
    l->setObjectName(QString::fromUtf8(name));
    layout->addWidget(l);
    return l;
  };
  LbPuvodni = label("LbPuvodni", EmployeeLine("Původní zaměstnanec: ", source));
  LbOdKtereho = label("LbOdKtereho", QString::fromUtf8("od kterého se mohou údaje zkopírovat "));
  LbNovy = label("LbNovy", EmployeeLine("Nový zaměstnanec: ", new_employee));
  LbUpozorneni = label("LbUpozorneni",
                       QString::fromUtf8("Pokud původní končí zaměstnání v aktuálním období a souběh pokračuje dále,\r\n"
                                         "je vhodné personální data zkopírovat. A základní personální údaje téměř vždy!"));
  // The advice applies only to a concurrent employment. For other kinds the label is hidden and
  // the layout gives it no space.
  LbUpozorneni->setVisible(kind == editors::master::kVariantKindConcurrent);
  auto* group = new QGroupBox(
      QString::fromUtf8(" Vyberte varianty, které údaje chcete zkopírovat od původního zaměstnance "), this);
  group->setObjectName(QStringLiteral("GbVarianty"));
  auto* boxes = new QVBoxLayout(group);
  const editors::master::TVariantOffer offer = editors::master::OfferVariants(source, kind);
  for (int i = 0; i < editors::master::kEmploymentVariantCount; ++i) {
    auto* box = new QCheckBox(QString::fromUtf8(kVariantCaptions[i]), group);
    box->setObjectName(QString::fromUtf8(kVariantNames[i]));
    box->setEnabled(offer.available[static_cast<std::size_t>(i)]);
    box->setChecked(offer.checked[static_cast<std::size_t>(i)]);
    boxes->addWidget(box);
    // The group box owns the check box as its Qt parent. The array only refers to it, for as long
    // as the dialog lives.
    ChbVarianty[static_cast<std::size_t>(i)] = box;
  }
  layout->addWidget(group);
  auto* buttons = new QHBoxLayout;
  BtOK = new QPushButton(QStringLiteral("OK"), this);
  BtOK->setObjectName(QStringLiteral("BtOK"));
  BtOK->setDefault(true);
  BtZadnaKopie = new QPushButton(QString::fromUtf8("Žádná kopie"), this);
  BtZadnaKopie->setObjectName(QStringLiteral("BtZadnaKopie"));
  buttons->addStretch();
  buttons->addWidget(BtOK);
  buttons->addWidget(BtZadnaKopie);
  layout->addLayout(buttons);
  connect(BtOK, &QPushButton::clicked, this, &QDialog::accept);
  connect(BtZadnaKopie, &QPushButton::clicked, this, &QDialog::reject);
}

editors::master::TVariantFlags TF_VariantyPNovZam::Choices() const {
  editors::master::TVariantFlags out{};
  // Tests isEnabled as well, because a disabled box can still carry a check mark. Neither test
  // depends on visibility, so the result holds after the dialog has closed.
  for (std::size_t i = 0; i < out.size(); ++i) out[i] = ChbVarianty[i]->isEnabled() && ChbVarianty[i]->isChecked();
  return out;
}

void TF_VariantyPNovZam::showEvent(QShowEvent* event) {
  // The notes window must not cover the dialog.
  core::SetNotesWindowTopmost(this, false);
  QDialog::showEvent(event);
}

void ShowVariantsDialog(const master::Type_Kmen_obj& new_employee, const master::Type_Kmen_obj& source,
                        editors::master::TVariantFlags& choices, int kind) {
  TF_VariantyPNovZam dialog(new_employee, source, kind);
  // Esc and the window's close button also end in a rejection, so they clear the caller's previous
  // flags just as the second button does.
  choices = dialog.exec() == QDialog::Accepted ? dialog.Choices() : editors::master::TVariantFlags{};
}

}  // namespace pel::codelists
