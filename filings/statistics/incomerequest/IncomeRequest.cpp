/*
 * Answers an XML request for a person's monthly income. Load reads the request into the months and
 * lists the matching employees, FillFromSelected or the setters fill in amounts and dates, and
 * Save writes them to the work file. Export builds the reply from that work file, not from memory,
 * so it saves first whenever save_enabled_ marks unsaved changes. SendExported then passes on the
 * last reply that was finished. The request document, the months and save_enabled_ are the state
 * these steps share.
 */
#include "filings/statistics/incomerequest/IncomeRequest.h"

#include <libxml/tree.h>

#include <algorithm>
#include <cmath>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>
#include <utility>

#include "core/app/message_box.h"
#include "core/dates/S_DATETEXT.h"
#include "core/text/S_STR.h"
#include "core/text/utf8.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "reports/confirmations/SheetItems.h"
#include "xml/bindings/XmlBinding.h"

namespace pel::filings::statistics::incomerequest {

namespace fs = std::filesystem;

namespace {

using core::TYPDATUM;

// Stands for an employment without an end. It is also the starting value of period_from, where any
// month before 2050 replaces it.
constexpr TYPDATUM kNoEnd{1, 1, 2050};

// Turns a date into a number that sorts by time: 3.4.2015 gives 20150403. An empty date gives 0
// and so comes before every real one.
std::int32_t Key(TYPDATUM d) { return d.ROK * 10000 + d.MES * 100 + d.DEN; }
bool IsSet(TYPDATUM d) { return d.ROK != 0; }

// libxml2 keeps the namespace prefix apart from the name, so elements match whatever prefix the
// request uses, and upper or lower case does not matter.
bool NameIs(const xmlNode* n, const char* name) {
  return n != nullptr && n->type == XML_ELEMENT_NODE &&
         xmlStrcasecmp(n->name, reinterpret_cast<const xmlChar*>(name)) == 0;
}

// The first element of that name at or below the node, in document order.
xmlNode* FindFirst(xmlNode* node, const char* name) {
  // The loop also walks the siblings after the given node; the recursion relies on this, as it
  // passes just the first child.
  for (xmlNode* n = node; n != nullptr; n = n->next) {
    if (n->type != XML_ELEMENT_NODE) continue;
    if (NameIs(n, name)) return n;
    if (xmlNode* below = FindFirst(n->children, name)) return below;
  }
  return nullptr;
}

// Adds to `out` in document order and also looks inside elements that matched.
void FindAll(xmlNode* node, const char* name, std::vector<xmlNode*>& out) {
  for (xmlNode* n = node; n != nullptr; n = n->next) {
    if (n->type != XML_ELEMENT_NODE) continue;
    if (NameIs(n, name)) out.push_back(n);
    FindAll(n->children, name, out);
  }
}

// Looks at direct children only, so an element of the same name deeper down is not taken for a
// field of this parent.
xmlNode* ChildOf(xmlNode* parent, const char* name) {
  if (parent == nullptr) return nullptr;
  for (xmlNode* n = parent->children; n != nullptr; n = n->next)
    if (NameIs(n, name)) return n;
  return nullptr;
}

std::string TextOf(xmlNode* n) {
  if (n == nullptr) return {};
  // libxml2 allocates this text, so it has to be released with xmlFree after it is copied. A
  // missing element and an empty one both end up as an empty string.
  xmlChar* content = xmlNodeGetContent(n);
  std::string text = content != nullptr ? reinterpret_cast<const char*>(content) : "";
  xmlFree(content);
  return core::TrimSpaces(text);
}

std::string ChildText(xmlNode* parent, const char* name) { return TextOf(ChildOf(parent, name)); }

int ToInt(const std::string& text) {
  // Nine digits at most, so the value (up to 999999999) cannot overflow an int. Empty text, a sign
  // or any other character gives 0, which the callers treat as no number.
  if (text.empty() || text.size() > 9) return 0;
  int v = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return 0;
    v = v * 10 + (c - '0');
  }
  return v;
}

// Spaces and units typed with an amount are dropped: "12 500 CZK" gives "12500".
std::string DigitsOnly(const std::string& text) {
  std::string out;
  for (char c : text)
    if (c >= '0' && c <= '9') out += c;
  return out;
}

xmlDoc* Dom(xml::TXMLDocument& d) { return d.DomDocument(); }
xmlNode* Root(xml::TXMLDocument& d) { return Dom(d) != nullptr ? xmlDocGetRootElement(Dom(d)) : nullptr; }

// xmlNewTextChild escapes characters such as '&' in the text, which xmlNewChild would read as the
// start of an entity. The child takes over the parent's namespace.
void AddTextChild(xmlNode* parent, const char* name, const std::string& text) {
  (void)xmlNewTextChild(parent, parent->ns, reinterpret_cast<const xmlChar*>(name),
                        reinterpret_cast<const xmlChar*>(text.c_str()));
}

void RemoveChildren(xmlNode* parent) {
  xmlNode* n = parent->children;
  while (n != nullptr) {
    // The next node has to be read before this one is freed.
    xmlNode* next = n->next;
    xmlUnlinkNode(n);
    xmlFreeNode(n);
    n = next;
  }
}

// The whitespace between elements goes, so that the saved file is indented
// alike whatever the request's own layout was.
void DropBlankText(xmlNode* node) {
  xmlNode* n = node != nullptr ? node->children : nullptr;
  while (n != nullptr) {
    xmlNode* next = n->next;
    // A blank text with no sibling is the whole content of its element and is kept; only blanks
    // beside other nodes are layout.
    if (n->type == XML_TEXT_NODE && xmlIsBlankNode(n) && (n->prev != nullptr || n->next != nullptr)) {
      xmlUnlinkNode(n);
      xmlFreeNode(n);
    } else if (n->type == XML_ELEMENT_NODE) {
      DropBlankText(n);
    }
    n = next;
  }
}

// A date that is not set still gets its element, with empty text. The currency can be fixed
// because Load refuses a request in any other.
void AppendMonth(xmlNode* prijmy, const TRequestMonth& m) {
  xmlNode* dto = xmlNewChild(prijmy, prijmy->ns, reinterpret_cast<const xmlChar*>("MesicniPrijemDTO"), nullptr);
  AddTextChild(dto, "mesic", std::to_string(m.month));
  AddTextChild(dto, "rok", std::to_string(m.year));
  AddTextChild(dto, "prijemOd", IsSet(m.from) ? RequestDateText(m.from) : std::string());
  AddTextChild(dto, "prijemDo", IsSet(m.to) ? RequestDateText(m.to) : std::string());
  AddTextChild(dto, "vysePrijmuKodA1", m.a1);
  AddTextChild(dto, "vysePrijmuKodA1Mena", "CZK");
  AddTextChild(dto, "vysePrijmuKodAB", m.ab);
  AddTextChild(dto, "vysePrijmuKodABMena", "CZK");
}

// Used when the caller binds no wage_figures of its own. `year_flag` is 0 for the processing year
// and 1 for the year before; reward and compensation are rounded to whole numbers.
TWageFigures WageListFigures(master::Type_Kmen_obj& k, int month, int year_flag) {
  namespace rc = reports::confirmations;
  TWageFigures f;
  f.net = rc::NetWageOfMonth(k, month, year_flag);
  f.reward = static_cast<std::int64_t>(std::nearbyint(rc::SheetValue(k, month, "M_OdmenaUcnu", year_flag)));
  f.compensation = static_cast<std::int64_t>(std::nearbyint(rc::SheetValue(k, month, "M_NahrNPVZakVysi", year_flag)));
  return f;
}

bool ReadWhole(const std::string& path, std::string& bytes) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad();
}

}  // namespace

TYPDATUM ParseRequestDate(const std::string& text) {
  const std::string t = core::TrimSpaces(text);
  // Only the first ten characters count, so "2026-04-03T00:00:00" is read as 3.4.2026. Anything
  // that is not a valid date gives an empty one.
  if (t.size() < 10 || t[4] != '-' || t[7] != '-') return {};
  const int y = ToInt(t.substr(0, 4)), m = ToInt(t.substr(5, 2)), d = ToInt(t.substr(8, 2));
  TYPDATUM out{};
  if (!core::TryPackDate(d, m, y, false, out)) return {};
  return out;
}

std::string RequestDateText(TYPDATUM date) { return IsSet(date) ? core::DateToYmdTextSep(date, "-") : std::string(); }

std::string TRequestMonth::Caption() const { return std::to_string(month) + "/" + std::to_string(year); }
TYPDATUM TRequestMonth::FirstDay() const { return core::PackDate(1, month, year); }
TYPDATUM TRequestMonth::LastDay() const { return core::PackDate(core::DaysInMonthOfYear(year, month), month, year); }

// The candidates point into `employees`, so that list has to live as long as they are used.
std::vector<TCandidate> IncomeRequestCandidates(master::TExtObjectListKmen& employees) {
  std::vector<TCandidate> out;
  for (int i = 0; i < employees.Count(); ++i) {
    auto* k = dynamic_cast<master::Type_Kmen_obj*>(employees.Items(i));
    // Left out are entries of another type, records at position 0, cancelled ones and those with a
    // nonzero Y3j.
    if (k == nullptr || k->FPos() == 0 || !k->ItemText("Zrusen").empty() || k->ItemInteger("Y3j") != 0) continue;
    TCandidate c;
    c.record = k;
    c.id = k->ItemIntegerByCode(4, 0);
    c.birth_number = core::TrimSpaces(k->ItemTextByCode(2995, 0));
    c.start = k->ItemDate("Y3abc", true);
    const TYPDATUM end = k->ItemDate("Y10j", true);
    // An open end becomes a far date so that the period comparisons need no special case; the item
    // text below uses `end` and shows it blank.
    c.end = IsSet(end) ? end : kNoEnd;
    const std::string dc = core::TrimSpaces(k->ItemTextByCode(19, 0));
    // The item has to begin with the id and "...": SelectEmployee searches for this prefix and
    // FillFromSelected reads the id back from it.
    c.item = std::to_string(c.id) + "..." + k->FullName(false) + "[OČ:" + core::TrimSpaces(k->ItemTextByCode(2, 0)) +
             " DČ:" + dc + " SČ:" + dc + " Nástup:" + (IsSet(c.start) ? core::DateToDotText(c.start) : "") +
             " Výstup:" + (IsSet(end) ? core::DateToDotText(end) : "") + "]";
    out.push_back(std::move(c));
  }
  return out;
}

TIncomeRequest::TIncomeRequest(TIncomeRequestBindings bindings) : bindings_(std::move(bindings)) {
  if (!bindings_.wage_figures) bindings_.wage_figures = WageListFigures;
  // Collected once here; employees added to the list later are not offered.
  if (bindings_.employees != nullptr) candidates_ = IncomeRequestCandidates(*bindings_.employees);
}

TIncomeRequest::~TIncomeRequest() = default;

void TIncomeRequest::Reset() {
  save_enabled_ = false;
  document_.reset();
  was_employee = false;
  // The period starts reversed, with the latest from and an empty to, so that the first month read
  // by Load sets both ends.
  period_from = kNoEnd;
  period_to = {};
  add_enabled_ = false;
  months = {};
  uuid.clear();
  case_number.clear();
  birth_number.clear();
  first_name.clear();
  surname.clear();
  ik_mpsv.clear();
  birth_date = {};
  items_ = {kNoEmployeeYet};
  selected = 0;
}

bool TIncomeRequest::Load(const std::string& given, bool interactive) {
  std::string path = core::TrimSpaces(given);
  // A path in quotation marks loses them. The length check keeps a single mark from being counted
  // as both the opening and the closing one.
  if (path.size() >= 2 && path.front() == '"' && path.back() == '"') path = path.substr(1, path.size() - 2);
  // Comes before the file check, so after a failed load nothing of the previous request remains.
  Reset();
  std::error_code ec;
  if (!fs::is_regular_file(path, ec)) {
    if (interactive) core::ShowInfoBox(kFileNotFound, 'W');
    return false;
  }
  // Common end of a failed load: months and period are emptied, while the identification already
  // read stays. A given message is shown ahead of the general one, and a non-interactive load
  // shows neither.
  const auto fail = [&](const char* first_message) {
    months = {};
    period_from = kNoEnd;
    period_to = {};
    if (interactive) {
      if (first_message != nullptr) core::ShowInfoBox(first_message, 'W');
      core::ShowInfoBox(kCannotLoad, 'W');
    }
    document_.reset();
    return false;
  };
  // The document stays local until everything has been accepted; document_ gets it only at the
  // end, so Save and Export never work on a refused request.
  auto document = std::make_unique<xml::TXMLDocument>();
  std::string bytes;
  if (!ReadWhole(path, bytes)) return fail(nullptr);
  try {
    document->LoadFromBytes(bytes);
  } catch (const std::exception&) {
    return fail(nullptr);
  }
  xmlNode* request = FindFirst(Root(*document), "PoskytnutiPrijmuRequest");
  // Without both identifiers a reply could not be matched to its request.
  if (request == nullptr || ChildOf(request, "UUID") == nullptr || ChildOf(request, "cisloJednaci") == nullptr) {
    uuid = case_number = "...";
    return fail(nullptr);
  }
  uuid = ChildText(request, "UUID");
  case_number = ChildText(request, "cisloJednaci");
  birth_number = ChildText(request, "rodneCislo");
  birth_date = ParseRequestDate(ChildText(request, "datumNarozeni"));
  first_name = ChildText(request, "jmeno");
  surname = ChildText(request, "prijmeni");
  ik_mpsv = ChildText(request, "ikMPSV");
  was_employee = core::utf8_equal_no_case(ChildText(request, "bylZamestnancem"), "TRUE");
  std::vector<xmlNode*> dtos;
  FindAll(Root(*document), "MesicniPrijemDTO", dtos);
  if (dtos.empty()) return fail(kNoMonth);
  // Checked before the loop, which uses the position in the request as an index into the fixed
  // array.
  if (dtos.size() > static_cast<std::size_t>(kMaxMonths)) return fail(kTooManyMonths);
  for (std::size_t i = 0; i < dtos.size(); ++i) {
    TRequestMonth& m = months[i];
    const int month = ToInt(ChildText(dtos[i], "mesic")), year = ToInt(ChildText(dtos[i], "rok"));
    // An unusable month or year leaves its slot empty, and the entries after it keep their
    // positions.
    if (month < 1 || month > 12 || year < 1) continue;
    m.month = month;
    m.year = year;
    // The period grows to cover the months read: 11/2025 and 2/2026 give 1.11.2025 to 28.2.2026.
    if (Key(m.FirstDay()) < Key(period_from)) period_from = m.FirstDay();
    if (Key(m.LastDay()) > Key(period_to)) period_to = m.LastDay();
    for (const char* currency : {"vysePrijmuKodA1Mena", "vysePrijmuKodABMena"}) {
      const std::string c = ChildText(dtos[i], currency);
      // A missing currency is accepted; another one refuses the whole request, as AppendMonth
      // writes CZK.
      if (!c.empty() && c != "CZK") return fail(kNotCzk);
    }
    m.from = ParseRequestDate(ChildText(dtos[i], "prijemOd"));
    m.to = ParseRequestDate(ChildText(dtos[i], "prijemDo"));
    m.a1 = ChildText(dtos[i], "vysePrijmuKodA1");
    m.ab = ChildText(dtos[i], "vysePrijmuKodAB");
  }
  document_ = std::move(document);
  request_path_ = path;
  FillEmployeeItems();
  selected = items_.size() == 2 ? 1 : 0;
  add_enabled_ = items_.size() > 2;
  // After an interactive load the request counts as unsaved, so Export first puts it into the work
  // file.
  save_enabled_ = interactive;
  return true;
}

void TIncomeRequest::FillEmployeeItems() {
  const auto overlaps = [this](const TCandidate& c) {
    // Both ends are inclusive: an employment that ended on 31.3. does not overlap a period
    // starting on 1.4., but one that ended on 1.4. does.
    return !(Key(c.end) < Key(period_from) || Key(c.start) > Key(period_to));
  };
  items_.clear();
  bool by_number = false;
  if (!birth_number.empty()) {
    for (const TCandidate& c : candidates_) {
      if (c.birth_number != birth_number) continue;
      by_number = true;
      if (overlaps(c)) items_.push_back(c.item);
    }
    // The person is known but was not employed in the period, so nobody else is offered. Other
    // employees are listed only when no candidate has the birth number or the request gives none.
    if (by_number && items_.empty()) {
      items_ = {kNotEmployedInPeriod};
      return;
    }
  }
  if (!by_number) {
    items_.push_back(kNoEmployeeById);
    for (const TCandidate& c : candidates_)
      if (overlaps(c)) items_.push_back(c.item);
  }
}

const TCandidate* TIncomeRequest::Find(std::int32_t id) const {
  for (const TCandidate& c : candidates_)
    if (c.id == id) return &c;
  return nullptr;
}

bool TIncomeRequest::SelectEmployee(std::int32_t id) {
  // The dots belong to the search: id 1 must not match an item starting "12...".
  const std::string prefix = std::to_string(id) + "...";
  for (std::size_t i = 0; i < items_.size(); ++i)
    if (items_[i].rfind(prefix, 0) == 0) {
      selected = static_cast<int>(i);
      return true;
    }
  return false;
}

bool TIncomeRequest::DataAvailable(int month, int year) const {
  if (month < 1) return false;
  // The comparison is strict: with last_month_with_data 4, January to March are available and
  // April is not. The year before counts as a whole, and older or later years have no data.
  if (year == bindings_.processing_year) return month < bindings_.last_month_with_data;
  if (year == bindings_.processing_year - 1) return bindings_.last_year_loaded;
  return false;
}

// Month, year and hint stay, so the rows remain and only their contents go.
void TIncomeRequest::ClearMonthValues() {
  for (TRequestMonth& m : months) {
    m.a1.clear();
    m.ab.clear();
    m.from = {};
    m.to = {};
  }
  was_employee = false;
  save_enabled_ = true;
}

// With `add_other` the values already entered are kept and the selected employment goes into the
// months still without dates; otherwise all months are filled anew.
void TIncomeRequest::FillFromSelected(bool add_other) {
  if (!add_other) {
    for (TRequestMonth& m : months) {
      m.a1.clear();
      m.ab.clear();
      m.from = {};
      m.to = {};
    }
  }
  save_enabled_ = true;
  const std::string item = selected >= 0 && selected < static_cast<int>(items_.size()) ? items_[selected] : "";
  // The id is the text before the first dot, "17" in "17...". An item that starts with a message
  // instead gives 0 and means that no employee is chosen.
  const std::int32_t id = ToInt(item.substr(0, item.find('.')));
  if (id <= 0) {
    was_employee = false;
    return;
  }
  const TCandidate* c = Find(id);
  if (c == nullptr) return;
  for (TRequestMonth& m : months) {
    if (!m.Visible()) continue;
    const bool available = DataAvailable(m.month, m.year);
    m.hint = available ? "" : kNoPayrollData;
    if (Key(c->end) < Key(m.FirstDay()) || Key(c->start) > Key(m.LastDay())) {
      // Only empty amounts become 0, so figures from an employment filled in earlier survive when
      // another is added.
      if (m.a1.empty()) m.a1 = "0";
      if (m.ab.empty()) m.ab = "0";
      m.from = m.FirstDay();
      m.to = m.LastDay();
      continue;
    }
    // Amounts of two employments are not summed: the month is reported and left as it is, and the
    // loop goes on.
    if (add_other && (IsSet(m.from) || IsSet(m.to))) {
      core::ShowInfoBox("Připočíst do období " + m.Caption() + "údaje nelze, již jsou v něm nějaké zadány.", 'W');
      continue;
    }
    was_employee = true;
    // The dates are cut to the employment: a start on 10.4. with no end gives 10.4. to 30.4. for
    // April.
    m.from = Key(c->start) > Key(m.FirstDay()) ? c->start : m.FirstDay();
    m.to = Key(c->end) < Key(m.LastDay()) ? c->end : m.LastDay();
    // Without payroll data the dates are still filled, and the amounts stay as they are for entry
    // by hand.
    if (!available) continue;
    // The reward is taken off the net wage: net 30000 and reward 5000 give "25000", while net 4000
    // with the same reward gives "0".
    const TWageFigures f = bindings_.wage_figures(*c->record, m.month, m.year == bindings_.processing_year ? 0 : 1);
    // What the office is told is never below nothing, whatever the items.
    m.a1 = std::to_string(std::max<std::int64_t>(0, f.net - f.reward));
    m.ab = std::to_string(std::max<std::int64_t>(0, f.compensation));
  }
}

void TIncomeRequest::SetValue(int month_index, bool ab, const std::string& text) {
  if (month_index < 0 || month_index >= kMaxMonths) return;
  (ab ? months[month_index].ab : months[month_index].a1) = DigitsOnly(text);
  save_enabled_ = true;
}

// The dates are taken unchecked; WriteMonths tests them when the reply is exported.
void TIncomeRequest::SetDates(int month_index, TYPDATUM from, TYPDATUM to) {
  if (month_index < 0 || month_index >= kMaxMonths) return;
  months[month_index].from = from;
  months[month_index].to = to;
  save_enabled_ = true;
}

// Serves both writers. Without a protocol (Save) the visible months are written as they are, even
// half filled. With one (Export) they are checked, and the first error is reported and returns
// false.
bool TIncomeRequest::WriteMonths(xml::TXMLDocument& document, core::TExtInfotext* protocol, bool& wrote_month) {
  wrote_month = false;
  xmlNode* prijmy = FindFirst(Root(document), "prijmy");
  if (prijmy == nullptr) return true;
  // The old months go first, so that saving again does not double them. After a false return the
  // document is left partly filled, and Export then discards it.
  RemoveChildren(prijmy);
  for (const TRequestMonth& m : months) {
    if (!m.Visible()) continue;
    if (protocol != nullptr) {
      const auto stop = [protocol](const std::string& line) {
        protocol->AddLine(line, core::kLineError);
        protocol->AddLine("Export přerušen", core::kLineHeading);
        return false;
      };
      // Two empty amounts mean no income, and the month is left out of the reply. "0" counts as
      // filled in, so such a month is written.
      if (m.a1.empty() && m.ab.empty()) continue;
      if (m.a1.empty() || m.ab.empty())
        return stop("Chyba - oba údaje (příjem i náhrady) v měsíci - " + m.Caption() +
                    " musí být vyplněny pokud měl zaměstnanec příjem...pokud neměl, nechte oba údaje prázdné.");
      if (!IsSet(m.from)) return stop("Chyba - nevyplněn datum příjmu od (" + m.Caption() + ")- oddoplňte si");
      // Both dates have to lie in the month of the row, so an income across two months needs two
      // rows.
      if (m.from.MES != m.month || m.from.ROK != m.year)
        return stop("Chyba - datum příjmu od " + core::DateToDotText(m.from) + " neodpovídá období - " + m.Caption());
      if (!IsSet(m.to)) return stop("Chyba - nevyplněn datum příjmu do (" + m.Caption() + ")- oddoplňte si");
      if (m.to.MES != m.month || m.to.ROK != m.year)
        return stop("Chyba - datum příjmu Do " + core::DateToDotText(m.to) + " neodpovídá období - " + m.Caption());
      if (Key(m.from) > Key(m.to))
        return stop("Chyba - datum příjmu od je pozdějšího data než datum příjmu do - měsíc - " + m.Caption());
    }
    AppendMonth(prijmy, m);
    wrote_month = true;
  }
  return true;
}

bool TIncomeRequest::Save() {
  if (!document_) {
    core::ShowInfoBox(kSaveInternalError, 'E');
    return false;
  }
  bool wrote = false;
  (void)WriteMonths(*document_, nullptr, wrote);
  DropBlankText(Root(*document_));
  document_->SetDeclaration("1.0", "UTF-8");
  // Written whole through a temporary file: a failed save keeps the work
  // file as it was, and the changes stay unsaved.
  std::string error;
  const bool ok = document_->SaveToFile(bindings_.work_file, true, &error);
  if (!ok) core::ShowInfoBox(kSaveInternalError + std::string(" ") + error, 'E');
  // Only a successful save clears the mark; after a failure the next Export tries to save again.
  save_enabled_ = !ok;
  if (bindings_.remember_path) bindings_.remember_path(request_path_);
  return ok;
}

bool TIncomeRequest::Export(core::TExtInfotext& protocol) {
  protocol = core::TExtInfotext();
  // Forgotten at the start, so that after a cancelled or failed export SendExported has nothing to
  // send.
  exported_path_.clear();
  std::string name = kReplyFileName;
  std::string folder = bindings_.export_folder ? bindings_.export_folder() : std::string();
  try {
    if (bindings_.ask_output_file && !bindings_.ask_output_file(name, folder, "XML")) return false;
  } catch (const std::exception& e) {
    core::ShowInfoBox(std::string("Chyba ukládací dialog ") + e.what(), 'W');
    return false;
  }
  std::string path = folder;
  if (!path.empty() && path.back() != '/') path += '/';
  path += name;
  std::error_code ec;
  // An older reply of the same name is removed before the checks, so a stopped export does not
  // leave it there looking like the new one. A failure to remove it is ignored here.
  fs::remove(path, ec);
  try {
    if (save_enabled_) {
      if (!Save()) {
        protocol.AddLine(" Data je nutno před exportem uložit.", core::kLineError);
        return false;
      }
      protocol.AddLine("Proběhlo uložení dat před exportem", core::kLinePlain);
    }
    if (!document_) {
      protocol.AddLine("Interní chyba export...nelze provést", core::kLineError);
      return false;
    }
    // The reply is a separate document, so leaving months out of it does not change the loaded
    // request.
    xml::TXMLDocument reply;
    std::string bytes;
    if (!ReadWhole(bindings_.work_file, bytes)) throw xml::XmlError("the work file cannot be read");
    reply.LoadFromBytes(bytes);
    protocol.AddLine("Zahájen export do souboru : " + path, core::kLineHeading);
    bool wrote = false;
    // Returns before anything is written to the output path; the protocol already holds the
    // reason.
    if (!WriteMonths(reply, &protocol, wrote)) return false;
    xmlNode* flag = FindFirst(Root(reply), "bylZamestnancem");
    // The flag follows the months written to the reply, not was_employee: one written month is
    // enough for "true".
    const char* value = wrote ? "true" : "false";
    if (flag != nullptr) {
      xmlNodeSetContent(flag, reinterpret_cast<const xmlChar*>(value));
    } else if (xmlNode* prijmy = FindFirst(Root(reply), "prijmy")) {
      // A request without this element gets one just before "prijmy" and in the same namespace.
      xmlNode* made = xmlNewDocNode(Dom(reply), prijmy->ns, reinterpret_cast<const xmlChar*>("bylZamestnancem"),
                                    reinterpret_cast<const xmlChar*>(value));
      (void)xmlAddPrevSibling(prijmy, made);
    }
    DropBlankText(Root(reply));
    reply.SetDeclaration("1.0", "UTF-8");
    std::string error;
    if (!reply.SaveToFile(path, true, &error)) throw xml::XmlError(error);
  } catch (const std::exception&) {
    protocol.AddLine("Chyba generování xml...export přerušen.", core::kLineErrorEmphasised);
    return false;
  }
  protocol.AddLine("Export do xml byl v pořádku ukončen.", core::kLineHeading);
  // Set as the last step, so SendExported can pass on only a reply that was written completely.
  exported_path_ = path;
  return true;
}

bool TIncomeRequest::SendExported() {
  if (exported_path_.empty() || !bindings_.send_file) return false;
  return bindings_.send_file(exported_path_);
}

}  // namespace pel::filings::statistics::incomerequest
