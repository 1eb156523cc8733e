/*
 * Builds a widget showing one duration notice, for two generations of notice records. The base
 * constructor creates the edits from one control table and asks a lookup function for each edit's
 * text by item code. Each derived class supplies only its object name, code list, lookup and note
 * text. Values are copied in once during construction; nothing here refreshes them or writes edits
 * back to the notice.
 */
#include "sickleave/forms/Fr_TrvaniDpn25.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "core/codepages/code_pages.h"
#include "sickleave/forms/ControlLook.h"
#include "sickleave/records/NoticeItems.h"

namespace pel::sickleave::forms {

namespace {

struct Control {
  const char* name;
  const char* label;
};

// The common edits, then the eight of the doctor who decided.
constexpr Control kControls[] = {
    {"de_Trvani_DatumNeschopenOd", "Neschopen od"},
    {"de_Trvani_DatumVystaveniKeDni", "Vystavení ke dni"},
    {"se_Trvani_IDdpn", "ID notifikace"},
    {"se_Trvani_IDpripadu", "ID případu"},
    {"se_Trvani_Prijmeni", "Příjmení"},
    {"se_Trvani_Jmeno", "Jméno"},
    {"de_Trvani_NotifStazena", "Staženo"},
    {"se_Trvani_RodneCislo", "Rodné číslo"},
    {"de_Trvani_DatumNarozeni", "Datum narození"},
    {"se_Trvani_DruhCinnosti", "Druh činnosti"},
    {"se_Trvani_IC", "IČ"},
    {"se_Trvani_LekNazevPZS", "Název PZS"},
    {"se_Trvani_LekJmenoLekare", "Jméno lékaře"},
    {"se_Trvani_LekUlice", "Ulice"},
    {"se_Trvani_LekCisloPopisne", "Číslo popisné"},
    {"se_Trvani_LekCisloOrientacni", "Číslo orientační"},
    {"se_Trvani_LekNazevObce", "Obec"},
    {"se_Trvani_LekPSC", "PSČ"},
    {"se_Trvani_LekKodStatu", "Kód státu"},
};
// Index of the first doctor control: rows 0 to 10 go to the left form, rows 11 to 18 into the
// group box. Adding a common control means raising this too.
constexpr std::size_t kCommonCount = 11;

// Paired with kControls by position, so the order must not be sorted: index 4, the surname, takes
// 12340 and index 5, the first name, 12339. Both lists need an entry for every control, as the
// constructor indexes them unchecked.
const std::vector<int> k25Codes = {12316, 12317, 12304, 12305, 12340, 12339, 12330, 12342, 12341, 12314,
                                   12315, 12320, 12321, 12322, 12323, 12324, 12325, 12326, 12327};
const std::vector<int> kOlderCodes = {11510, 11549, 11503, 11741, 11506, 11505, 11731, 11508, 11507, 11509,
                                      11547, 11512, 11513, 11514, 11515, 11516, 11517, 11518, 11519};

}  // namespace

TDurationFrame::TDurationFrame(const char* name, const std::vector<int>& codes,
                               const std::function<std::string(int)>& item, const std::string& note_utf8,
                               QWidget* parent)
    : QWidget(parent) {
  setObjectName(name);
  auto* top = new QHBoxLayout(this);
  auto* common = new QWidget(this);
  auto* cf = new QFormLayout(common);
  top->addWidget(common);
  gb_Trvani_Rozhodl = new QGroupBox(QString::fromUtf8(" Rozhodl "), this);
  gb_Trvani_Rozhodl->setObjectName("gb_Trvani_Rozhodl");
  auto* df = new QFormLayout(gb_Trvani_Rozhodl);
  for (std::size_t i = 0; i < std::size(kControls); ++i) {
    const bool doctor = i >= kCommonCount;
    auto* e = new QLineEdit(doctor ? static_cast<QWidget*>(gb_Trvani_Rozhodl) : common);
    e->setObjectName(kControls[i].name);
    e->setToolTip(QString::fromUtf8(kControls[i].label));
    (doctor ? df : cf)->addRow(QString::fromUtf8(kControls[i].label), e);
    const std::string text = item(codes[i]);
    // An empty date arrives as zeros; the edit then stays blank.
    if (text != "00.00.0000") e->setText(QString::fromStdString(text));
    bound_.emplace_back(e, codes[i]);
  }
  auto* right = new QVBoxLayout;
  right->addWidget(gb_Trvani_Rozhodl);
  mem_Trvani_PoznDpn = new QPlainTextEdit(this);
  mem_Trvani_PoznDpn->setObjectName("mem_Trvani_PoznDpn");
  // The cut comes after decoding, so it counts UTF-16 units and cannot split a multi-byte UTF-8
  // letter.
  mem_Trvani_PoznDpn->setPlainText(QString::fromStdString(note_utf8).left(150));
  right->addWidget(mem_Trvani_PoznDpn);
  top->addLayout(right);
}

// The lambda may hold the notice by reference because the base calls it only while constructing
// and does not store it.
TFr_ObecTrvaniDpn25::TFr_ObecTrvaniDpn25(const dpn25::Type_Dpn_obj& notice, QWidget* parent)
    : TDurationFrame(
          "Fr_ObecTrvaniDpn25", k25Codes,
          [&notice](int code) {
            std::string text;
            double value = 0;
            return dpn25::NoticeItemByCode(notice, code, text, value) ? text : std::string();
          },
          core::ToUtf8(core::CodeTable::Windows1250, notice.GetRemark()), parent) {}

namespace {
// A failed lookup gives an empty string, whatever it left in text; the numeric result is dropped.
std::string OlderItem(const dpn::Type_Dpn_obj& notice, int code) {
  std::string text;
  double value = 0;
  return dpn::NoticeItemByCode(notice, code, text, value) ? text : std::string();
}
}  // namespace

// Here the note is itself an item, 11742, and is passed on without the Windows-1250 conversion the
// 2025 remark gets.
TFr_ObecTrvaniDpn::TFr_ObecTrvaniDpn(const dpn::Type_Dpn_obj& notice, QWidget* parent)
    : TDurationFrame(
          "Fr_ObecTrvaniDpn", kOlderCodes, [&notice](int code) { return OlderItem(notice, code); },
          OlderItem(notice, 11742), parent) {}

// The constructor does not call this, so the owner must do so after creating the frame.
void TDurationFrame::SetReadOnly(bool read_only) {
  for (auto& [edit, code] : bound_) SetControlReadOnly(edit, read_only);
  SetControlReadOnly(mem_Trvani_PoznDpn, read_only);
}

}  // namespace pel::sickleave::forms
