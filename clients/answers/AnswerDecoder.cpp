/*
 * Takes a decrypted answer about sick-leave notifications and sorts out what is new. A decode
 * loads the kept keys and the kept document, parses the answer and walks its lists: a notification
 * whose key is known is removed from the answer, a new one is marked, copied into the kept
 * document and its key recorded. At the end both kept files are saved, and if keys were added the
 * reduced answer is handed back, unless it was rejected. Keys and document must be loaded before a
 * walk, and the processing elements written before the copy is made. Separate functions prepare
 * the decrypted text and maintain a sorted list of answered decisions.
 */
#include "clients/answers/AnswerDecoder.h"

#include "clients/answers/AnswerText.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdio>
#include <exception>
#include <fstream>
#include <sstream>
#include <utility>
#include <vector>

#include "core/codepages/code_pages.h"
#include "platform/files/shared_file.h"
#include "sickleave/xml/DZNP25.h"
#include "sickleave/xml/DpnNotificationFile.h"

namespace pel::clients::answers {

namespace sx = pel::sickleave::xml;

namespace {

using detail::AppendText;
using detail::NodeText;
using detail::Trim;
using detail::Upper;

const xmlChar* X(const char* text) { return reinterpret_cast<const xmlChar*>(text); }



// Fills up with zeros on the left and cuts a longer text at the width, keeping its beginning:
// "123" at width 5 gives "00123", "1234567" gives "12345".
std::string PadLeft(std::string_view text, std::size_t width) {
  std::string padded(text);
  if (padded.size() < width) padded.insert(0, width - padded.size(), '0');
  return padded.substr(0, width);
}

// Compares the local name only; the namespace of the element plays no part. A null node is simply
// not a match.
bool Named(const xmlNode* node, const char* name) {
  return node != nullptr && node->type == XML_ELEMENT_NODE && xmlStrcmp(node->name, X(name)) == 0;
}

// Looks at direct children, not deeper. A null parent gives null, so calls can be nested along a
// path without a test at each level.
xmlNode* FirstChild(xmlNode* parent, const char* name) {
  if (parent == nullptr) return nullptr;
  for (xmlNode* child = parent->children; child != nullptr; child = child->next) {
    if (Named(child, name)) return child;
  }
  return nullptr;
}

// The matches are gathered before anyone works on them, which lets ProcessList unlink and free
// nodes without losing its place among the siblings.
std::vector<xmlNode*> Children(xmlNode* parent, const char* name) {
  std::vector<xmlNode*> found;
  if (parent == nullptr) return found;
  for (xmlNode* child = parent->children; child != nullptr; child = child->next) {
    if (Named(child, name)) found.push_back(child);
  }
  return found;
}



std::string ChildText(xmlNode* parent, const char* name) { return NodeText(FirstChild(parent, name)); }

// A processing element: its text replaced, or the element appended at the
// end of the notification in the notification's namespace.
void SetChildText(xmlNode* parent, const char* name, const std::string& value) {
  xmlNode* child = FirstChild(parent, name);
  if (child == nullptr) child = xmlNewChild(parent, parent->ns, X(name), nullptr);
  // xmlNodeSetContent reads its text as XML content with entity references, so a bare "&" in the
  // value has to be escaped first. The escaped text belongs to this function and is freed below.
  xmlChar* escaped = xmlEncodeSpecialChars(parent->doc, X(value.c_str()));
  xmlNodeSetContent(child, escaped);
  xmlFree(escaped);
}

// Keeps the ASCII digits and drops everything else: "2026-03-10" becomes "20260310".
std::string Digits(std::string_view text) {
  std::string digits;
  for (const char c : text) {
    if (c >= '0' && c <= '9') digits += c;
  }
  return digits;
}

std::uint64_t DigitsNumber(std::string_view text) {
  const std::string digits = Digits(text);
  // Any number of 19 digits fits into 64 unsigned bits, while one of 20 may not. A longer text
  // counts as 0, like one without digits.
  if (digits.empty() || digits.size() > 19) return 0;
  try {
    return std::stoull(digits);
  } catch (const std::exception&) {
    return 0;
  }
}

// The kept copy takes the kept answers' namespace (as a reload of the saved
// file would give it): no default declaration of its own stays behind.
void AdoptNamespace(xmlNode* element, xmlNs* ns) {
  // The descendants first: their namespace may be a default one declared
  // here, which may go only once nothing points at it any more.
  for (xmlNode* child = element->children; child != nullptr; child = child->next) {
    if (child->type == XML_ELEMENT_NODE) AdoptNamespace(child, ns);
  }
  // An element with a prefixed namespace keeps it; one with a default namespace or none is moved
  // to ns.
  if (element->ns == nullptr || element->ns->prefix == nullptr) element->ns = ns;
  // link points at the pointer that leads to the current declaration, so the first one in the list
  // can be cut out the same way as a later one. Prefixed declarations stay, because elements may
  // still use them.
  xmlNs** link = &element->nsDef;
  while (*link != nullptr) {
    if ((*link)->prefix == nullptr) {
      xmlNs* dropped = *link;
      *link = dropped->next;
      dropped->next = nullptr;
      xmlFreeNs(dropped);
    } else {
      link = &(*link)->next;
    }
  }
}

// xmlRemoveProp takes the attribute out and frees it, so the head of the list moves on until
// nothing is left. Namespace declarations are kept elsewhere in the node and remain.
void ClearAttributes(xmlNode* node) {
  while (node->properties != nullptr) xmlRemoveProp(node->properties);
}

// Ties the element name of a list to the code that is written into each of its notifications as
// their type.
struct ListKind {
  const char* element;
  int code;
};

// The order has to match kLabels in DecodeDzdpnAnswer, which pairs names and counts by position.
constexpr ListKind kDzdpnLists[] = {
    {"VznikDpnInfo", 1}, {"TrvaniDpnInfo", 2}, {"UkonceniDpnInfo", 3}, {"ZmenaDpnInfo", 4}, {"StornoDpnInfo", 5}};

// The codes also steer the treatment: 28 and 29 get a computed identifier, 30 is identified by
// another date, and 24, 25 and 30 lose their attributes.
constexpr ListKind kDznpLists[] = {{"PodaniPdp", 20},   {"PodaniPhdzd", 21}, {"PodaniRpop1", 22}, {"PodaniRpop2", 23},
                                   {"PodaniRpdp1", 24}, {"PodaniRpdp2", 25}, {"PodaniHolNp", 26}, {"PodaniPtNp", 27},
                                   {"PodaniPuvz", 30},  {"PripadRpop", 28},  {"PripadRpdp", 29}};

// Makes up the identifier that goes into the key. For 28 and 29 the dates are added as numbers and
// the state is appended: 20260301 + 20260310 with state "1" gives "405206111", a date without
// digits counting as 0. A case whose state has changed thus gets a new key and is kept again. The
// other kinds use the digits of a single date.
std::string DznpIdentifier(xmlNode* notification, int code) {
  if (code == 28 || code == 29) {
    std::uint64_t sum = 0;
    for (const char* name : {"DatumPapirovehoPodani", "DatumOd", "DatumDo", "TrvaniKeDni"}) {
      sum += DigitsNumber(ChildText(notification, name));
    }
    return std::to_string(static_cast<std::int64_t>(sum)) + ChildText(notification, "StavPripadu");
  }
  return Digits(ChildText(notification, code == 30 ? "DatumVystaveni" : "DatumPrijeti"));
}

}  // namespace

std::string MinuteText(const LocalTime& t) {
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d", t.year, t.month, t.day, t.hour, t.minute);
  return text;
}

std::string SecondText(const LocalTime& t) {
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", t.year, t.month, t.day, t.hour, t.minute,
                t.second);
  return text;
}

// 1 January 1970 at noon shows the steps: y is 1969, era 4, yoe 369, doy 306 and doe 135080, so
// days_since_1970 is 584388 + 135080 - 719468 = 0. The result is 25569.5, the time of day being
// the fraction.
double DayCount(const LocalTime& t) {
  // Days from the civil date (proleptic Gregorian), then the offset of
  // 30 December 1899.
  const int y = t.year - (t.month <= 2 ? 1 : 0);
  // Integer division cuts towards zero, so negative years are shifted by 399 first to get the era
  // below.
  const int era = (y >= 0 ? y : y - 399) / 400;
  const int yoe = y - era * 400;
  // Months are counted from March as 0, with January and February belonging to the year before.
  // The leap day then comes last in the year and does not disturb the month formula below.
  const int mp = (t.month + 9) % 12;
  const int doy = (153 * mp + 2) / 5 + t.day - 1;
  const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  const long days_since_1970 = static_cast<long>(era) * 146097 + doe - 719468;
  const long days = days_since_1970 + 25569;
  return static_cast<double>(days) + (t.hour * 3600.0 + t.minute * 60.0 + t.second + t.millisecond / 1000.0) / 86400.0;
}

// Always 38 + 1 + 18 = 57 characters, both parts trimmed and filled with zeros on the left. Spaces
// around a number therefore make no different key. Changing a width would make the keys already
// stored in the list unfindable.
std::string NotificationKey(std::string_view identifier, std::string_view decision_number) {
  return PadLeft(Trim(identifier), 38) + "*" + PadLeft(Trim(decision_number), 18);
}

namespace {
constexpr unsigned char FoldAscii(unsigned char c) { return c >= 'a' && c <= 'z' ? static_cast<unsigned char>(c - 32) : c; }
}  // namespace

// Texts that differ only in the case of ASCII letters are equal, so a set with this order holds
// just one of them. If one text is the beginning of the other, the shorter comes first.
bool KeyLess::operator()(std::string_view a, std::string_view b) const {
  const std::size_t n = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < n; ++i) {
    // ASCII folding only: keys are digits, letters and "*", and the order
    // must not depend on the locale.
    const unsigned char ca = FoldAscii(static_cast<unsigned char>(a[i]));
    const unsigned char cb = FoldAscii(static_cast<unsigned char>(b[i]));
    if (ca != cb) return ca < cb;
  }
  return a.size() < b.size();
}

// Nothing is read here; the files are loaded at the first use, through EnsureLoaded.
KeptAnswers::KeptAnswers(IAnswerStore& store, ClientMessage message, Clock clock)
    : store_(store), message_(std::move(message)), clock_(std::move(clock)) {}

// The two halves are remembered separately. The key list is asked for once, even if there is none,
// while the document is tried again on each call as long as it is missing.
void KeptAnswers::EnsureLoaded() {
  if (!keys_loaded_) {
    keys_loaded_ = true;
    if (const auto text = store_.Load(kKeptAnswersFolder, kKeyListFile)) {
      std::istringstream lines(*text);
      std::string line;
      while (std::getline(lines, line)) {
        // Lines are saved with CR LF and getline removes only the LF; a CR left behind would make
        // the key differ from a freshly built one.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // The file is written sorted: the hint makes its load linear.
        if (!line.empty()) keys_.insert(keys_.end(), line);
      }
    }
  }
  if (document_ == nullptr) LoadDocument();
}

// Ends with the stored document, with a new empty one, or with none. In the last case document_
// and root_ both stay null, and the users of this class have to test for it.
void KeptAnswers::LoadDocument() {
  const std::optional<std::string> bytes = store_.Load(kKeptAnswersFolder, kKeptAnswersFile);
  if (bytes && !bytes->empty()) {
    sx::DzdpnOdpoved loaded = sx::LoadDzdpnOdpovedFromStream(*bytes);
    if (loaded.root != nullptr) {
      document_ = std::move(loaded.document);
      root_ = loaded.root;
      return;
    }
    // An unreadable file would keep every later notification from being
    // kept and handed over: it is moved aside under a name with the time,
    // and the kept answers start anew. When even that fails the file stays
    // as it is and nothing is kept until it can be read or moved.
    const LocalTime now = clock_ ? clock_() : LocalTime{};
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "%04d%02d%02d_%02d%02d%02d", now.year, now.month, now.day, now.hour,
                  now.minute, now.second);
    const std::string aside = std::string("Odpovedy_") + stamp + ".xml";
    // The copy is saved first and the original emptied only if that worked, so the content is not
    // lost when the first step fails. An emptied file counts as missing at the next load.
    if (!store_.Save(kKeptAnswersFolder, aside, *bytes) ||
        !store_.Save(kKeptAnswersFolder, kKeptAnswersFile, std::string_view())) {
      if (message_) {
        message_('E', "Soubor přijatých notifikací Odpovedy.xml nelze načíst (" + loaded.error +
                          ") ani odložit; nové notifikace nelze uložit.");
      }
      return;
    }
    if (message_) {
      message_('E', "Soubor přijatých notifikací Odpovedy.xml nelze načíst (" + loaded.error + "). Byl odložen jako " +
                        aside + " a přijaté notifikace se ukládají do nového souboru.");
    }
  }
  // Reached when the file is missing, is empty or has just been moved aside.
  document_ = pel::xml::TXMLDocument::Create();
  root_ = &document_->GetDocBindingAs<sx::TXMLDzdpnOdpovedType>("DZDPNOdpoved", sx::kDzdpn20V2Namespace);
}

void KeptAnswers::Rebind() {
  // A root bound again has fresh node objects that see the appended
  // elements; those bound before stay valid until the document goes.
  if (document_ == nullptr) return;
  root_ = &document_->GetDocBindingAs<sx::TXMLDzdpnOdpovedType>("DZDPNOdpoved", sx::kDzdpn20V2Namespace);
}

// May return null: when the stored file can be neither read nor moved aside there is no document.
sx::TXMLDzdpnOdpovedType* KeptAnswers::Root() {
  EnsureLoaded();
  return root_;
}

// Saves at once, unlike StampKept during a decode, which leaves the saving to Finish. Without a
// document nothing is stamped or saved.
void KeptAnswers::StampLastUpdate(const LocalTime& when) {
  EnsureLoaded();
  if (root_ == nullptr) return;
  root_->SetAttribute("LastUpdate", MinuteText(when));
  (void)Save();
}

bool KeptAnswers::HasKey(std::string_view key) {
  EnsureLoaded();
  return keys_.find(key) != keys_.end();
}

// Changes only the set in memory until the next Save, and leaves the kept notification itself in
// the document. Without its key, the same notification counts as new in a later answer.
void KeptAnswers::RemoveKey(std::string_view key) {
  EnsureLoaded();
  const auto found = keys_.find(key);
  if (found != keys_.end()) keys_.erase(found);
}

bool KeptAnswers::Save() {
  try {
    std::string text;
    // A key has 57 characters and the line end two more, so 59 per key avoids growing the text
    // while it is built.
    text.reserve(keys_.size() * 59);
    for (const std::string& key : keys_) {
      text += key;
      text += "\r\n";
    }
    bool saved = store_.Save(kKeptAnswersFolder, kKeyListFile, text);
    // The document is written only after the key list was saved, and not at all if none could be
    // loaded. The mark for changed read flags is cleared only once the document itself is stored.
    if (saved && document_ != nullptr) {
      saved = store_.Save(kKeptAnswersFolder, kKeptAnswersFile, document_->SaveToBytes(true));
      if (saved) read_marks_changed = false;
    }
    // Both a refused write and an exception end in a message and false; no exception derived from
    // std::exception leaves this function.
    if (!saved && message_) message_('E', kKeptAnswersSaveFailed);
    return saved;
  } catch (const std::exception&) {
    if (message_) message_('E', kKeptAnswersSaveFailed);
    return false;
  }
}

// One decode over the kept answers: the walk over the answer's lists.
class AnswerDecoding {
 public:
  AnswerDecoding(KeptAnswers& kept, const DecodeContext& context) : kept_(kept), context_(context) {
    kept_.EnsureLoaded();
    // Finish compares against this number. A decode only adds keys, so a larger set at the end
    // means that something new was kept.
    keys_before_ = kept_.keys_.size();
    // The time is taken once, so all notifications of one answer carry the same download time.
    now_ = context.clock ? context.clock() : LocalTime{};
    if (kept_.document_ != nullptr) {
      xmlNode* root = kept_.root_->DomNode();
      kept_notifications_ = FirstChild(root, "Notifikace");
      // A new kept document has no container for notifications yet, so it is created here in the
      // root's namespace. Without a document the pointer stays null and ProcessList keeps nothing.
      if (kept_notifications_ == nullptr) kept_notifications_ = xmlNewChild(root, root->ns, X("Notifikace"), nullptr);
    }
  }

  void StampKept() {
    if (kept_.root_ != nullptr) kept_.root_->SetAttribute("LastUpdate", MinuteText(now_));
  }

  // The walk over one list, from its last notification to its first; the
  // number of notifications it had as received.
  int ProcessList(xmlNode* parent, const ListKind& kind, bool dznp, int* kept_count) {
    // The size of this list is returned at the end, so known and failed notifications count too;
    // kept_count rises only for new ones.
    const std::vector<xmlNode*> notifications = Children(parent, kind.element);
    for (auto it = notifications.rbegin(); it != notifications.rend(); ++it) {
      xmlNode* notification = *it;
      try {
        // The identifier must be written first, because the key is built from the element just
        // below.
        if (dznp) SetChildText(notification, "IdNotifikace", DznpIdentifier(notification, kind.code));
        const std::string key =
            NotificationKey(ChildText(notification, "IdNotifikace"), ChildText(notification, "CisloRozhodnuti"));
        // Known from an earlier decode or from this one: if an answer has the same key twice in a
        // list, the later entry is kept and the earlier removed. The removal is what leaves only
        // unknown notifications in the answer handed over.
        if (kept_.keys_.find(key) != kept_.keys_.end()) {
          xmlUnlinkNode(notification);
          xmlFreeNode(notification);
          continue;
        }
        if (kept_notifications_ == nullptr) continue;  // nowhere to keep it: it stays in the answer
        // Done before the copy, so that the kept notification and the one in the returned answer
        // carry the same marks.
        WriteProcessingElements(notification, kind.code, dznp);
        xmlNode* copy = xmlDocCopyNode(notification, kept_notifications_->doc, 1);
        if (copy == nullptr) continue;
        xmlAddChild(kept_notifications_, copy);
        AdoptNamespace(copy, kept_notifications_->ns);
        // Recorded only after the copy is in place. A notification whose copy failed has no key
        // and will be treated as new when it comes again.
        kept_.keys_.insert(key);
        appended_ = true;
        if (kept_count != nullptr) ++*kept_count;
      } catch (const std::exception&) {
        // One notification that cannot be kept does not stop the walk.
      }
    }
    return static_cast<int>(notifications.size());
  }

  int ProcessAnswerData(xmlNode* answer_data) {
    int kept = 0;
    for (const ListKind& kind : kDznpLists) (void)ProcessList(answer_data, kind, true, &kept);
    return kept;
  }

  // The end of every decode: saved, and the reduced answer handed back when
  // this decode kept something.
  void Finish(DecodeResult& result, const pel::xml::TXMLDocument* answer) {
    // Needed only after elements were appended directly to the nodes, behind the back of the bound
    // objects.
    if (appended_) kept_.Rebind();
    (void)kept_.Save();
    if (kept_.keys_.size() > keys_before_) {
      result.new_notifications = true;
      // Taken from the tree after the walks, so known notifications are already gone from it. A
      // null answer marks a rejected one, and then no text is handed over.
      if (answer != nullptr) result.handover = answer->SaveToBytes(true);
      if (context_.refill_notification_list) context_.refill_notification_list();
    }
  }

  // The employer check; false (and the message) for another employer.
  bool SameEmployer(xmlNode* employer, DecodeResult& result) {
    const std::string answer_vs = ChildText(employer, "VS");
    if (Trim(answer_vs) == Trim(context_.variable_symbol)) return true;
    // DecodeDzdpnAnswer recognises the rejection by exactly this text, so both places have to
    // change together.
    result.summary = "Chybný VS";
    if (context_.message) {
      context_.message('E', "Nelze načíst odpověď na e-neschopenky, nesouhlasí VS (" + answer_vs + "<>" +
                                context_.variable_symbol + ")");
    }
    return false;
  }

  const LocalTime& Now() const { return now_; }

 private:
  void WriteProcessingElements(xmlNode* notification, int code, bool dznp) {
    // Both families get the time, the type and a starting state of "0", but under different
    // element names. Elements already present are overwritten, not doubled.
    if (dznp) {
      SetChildText(notification, "CasStazeniOdpovedi", SecondText(now_));
      SetChildText(notification, "TypOdpovedi", std::to_string(code));
      SetChildText(notification, "StavZpracovaniOdpovedi", "0");
      if (code == 24 || code == 25 || code == 30) ClearAttributes(notification);
    } else {
      SetChildText(notification, "StavZpracovaniNotifikace", "0");
      SetChildText(notification, "TypNotifikace", std::to_string(code));
      SetChildText(notification, "CasStazeni", SecondText(now_));
    }
  }

  KeptAnswers& kept_;
  // A reference only: the context has to live as long as the decoding, which the two decode
  // functions ensure by using it within one call.
  const DecodeContext& context_;
  std::size_t keys_before_ = 0;
  LocalTime now_;
  xmlNode* kept_notifications_ = nullptr;
  bool appended_ = false;
};

DecodeResult DecodeDzdpnAnswer(KeptAnswers& kept, std::string_view decrypted, const DecodeContext& context) {
  DecodeResult result;
  AnswerDecoding decoding(kept, context);
  // Declared outside the try block because Finish still writes the document out after it.
  sx::DzdpnOdpoved answer;
  try {
    answer = sx::LoadDzdpnOdpovedFromStream(decrypted);
    if (answer.root == nullptr) {
      result.summary = "???";
    } else {
      decoding.StampKept();
      xmlNode* root = answer.root->DomNode();
      xmlNode* notifications = FirstChild(root, "Notifikace");
      xmlNode* employer = FirstChild(root, "Zamestnavatel");
      // Without either element nothing is walked and the summary stays as it was, but the kept
      // files are still saved at the end.
      if (notifications != nullptr && employer != nullptr && decoding.SameEmployer(employer, result)) {
        static constexpr const char* kLabels[] = {" Vz.:", " Tr.:", " Uk.:", " Zm.:", " St.:"};
        int counts[5] = {};
        int total = 0;
        for (int i = 0; i < 5; ++i) {
          counts[i] = decoding.ProcessList(notifications, kDzdpnLists[i], false, nullptr);
          total += counts[i];
        }
        // The summary counts what was received, including known notifications. With counts 2, 0,
        // 1, 0, 0 it reads "3( Vz.:2 Uk.:1 )"; with none it is just "0".
        result.summary = std::to_string(total);
        if (total > 0) {
          result.summary += "(";
          for (int i = 0; i < 5; ++i) {
            if (counts[i] > 0) result.summary += kLabels[i] + std::to_string(counts[i]);
          }
          result.summary += " )";
        }
      }
    }
  } catch (const std::exception&) {
    result.summary = "???";
  }
  const bool rejected = result.summary == "Chybný VS" || answer.root == nullptr;
  // Runs after a failed parse or a foreign employer as well. An exception during the walks does
  // not count as a rejection, so what was kept before it is still handed over.
  decoding.Finish(result, rejected ? nullptr : answer.document.get());
  return result;
}

// Handles one of three contents, in this order: withdrawals, data listed by decision number, or
// data for a period. A missing employer element rejects the answer here.
DecodeResult DecodeDznpAnswer(KeptAnswers& kept, std::string_view decrypted, const DecodeContext& context) {
  DecodeResult result;
  AnswerDecoding decoding(kept, context);
  sx::DznpOdpoved answer;
  bool rejected = false;
  try {
    answer = sx::LoadDznpOdpovedFromStream(decrypted);
    if (answer.root == nullptr) {
      result.summary = "???";
      rejected = true;
    } else {
      decoding.StampKept();
      xmlNode* root = answer.root->DomNode();
      xmlNode* employer = FirstChild(root, "Zamestnavatel");
      if (employer == nullptr) {
        result.summary = "???";
        rejected = true;
      } else if (!decoding.SameEmployer(employer, result)) {
        rejected = true;
      } else if (const auto withdrawals = Children(FirstChild(root, "ZrusVraceniZmenOdpoved"), "ZrusVraceniZmen");
                 !withdrawals.empty()) {
        // Only the first withdrawal is reported and noted in the answers list, with the mark 'Z';
        // no notifications are walked.
        result.summary = "Odhlášen";
        const std::string code = ChildText(FirstChild(withdrawals.front(), "Status"), "Kod");
        if (!code.empty()) result.summary += "(" + code + ")";
        (void)AppendAnswerLine(context.answers_list_path, ChildText(withdrawals.front(), "CisloRozhodnuti"), 'Z',
                               decoding.Now());
      } else {
        int kept_count = 0;
        bool erroneous = false;
        const auto by_decision =
            Children(FirstChild(root, "VratDzNpDleCislaRozhodnutiOdpoved"), "DzNpDleCislaRozhodnuti");
        if (!by_decision.empty()) {
          // The walk goes backwards and each error overwrites the text before it, so the error
          // shown is the first one in the order of the answer.
          for (auto it = by_decision.rbegin(); it != by_decision.rend(); ++it) {
            xmlNode* status = FirstChild(*it, "Status");
            if (Upper(ChildText(status, "Kod")) == "CHYBA") {
              result.error_text = ChildText(status, "Popis");
              erroneous = true;
            }
            // Read independently of the status: data sent along with an error is still kept.
            if (xmlNode* data = FirstChild(*it, "OdpovedData")) {
              kept_count += decoding.ProcessAnswerData(data);
              (void)AppendAnswerLine(context.answers_list_path, ChildText(*it, "CisloRozhodnuti"), 'P',
                                     decoding.Now());
            }
          }
        } else if (xmlNode* data = FirstChild(FirstChild(root, "VratDzNpZaObdobiOdpoved"), "OdpovedData")) {
          // An answer for a period names no decision at this level, so no line is added to the
          // answers list.
          kept_count += decoding.ProcessAnswerData(data);
        }
        // Counts only newly kept notifications, unlike the other decoder, which counts those
        // received. Two new ones with an error reported give "2( s varováním )".
        result.summary = std::to_string(kept_count);
        if (erroneous) result.summary += "( s varováním )";
      }
    }
  } catch (const std::exception&) {
    result.summary = "???";
  }
  decoding.Finish(result, rejected ? nullptr : answer.document.get());
  return result;
}

// Reads the whole list, adds the line and writes everything back sorted. A line equal to an
// existing one, apart from the case of ASCII letters, is not added again. A missing file gives an
// empty list to start from, an empty path gives false.
bool AppendAnswerLine(const std::string& path, std::string_view decision_number, char mark, const LocalTime& time) {
  if (path.empty()) return false;
  std::set<std::string, KeyLess> lines;
  {
    // The inner block closes the file before it is replaced further down.
    std::ifstream in(path, std::ios::binary);
    std::string line;
    while (std::getline(in, line)) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      if (!line.empty()) lines.insert(line);
    }
  }
  // The day count with a point whatever the machine's locale: the payroll
  // reads the line back by the same rule.
  char day_count[40];
  const auto written = std::to_chars(day_count, day_count + sizeof day_count, DayCount(time),
                                     std::chars_format::general, 15);
  // The file holds Windows-1250 bytes, so the number is converted before it joins the lines read
  // back raw. For "A123" with mark 'P' at noon on 1 January 1970 the line is "A123=P25569.5".
  lines.insert(core::FromUtf8(core::CodeTable::Windows1250, decision_number) + "=" + mark +
               std::string(day_count, written.ptr));
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return platform::write_file_atomically(path, std::vector<std::uint8_t>(text.begin(), text.end()));
}

// Returns an empty text when there is no decryptor, when decryption fails or yields only blanks,
// and when the processing throws.
std::string DecryptAnswerData(const AnswerDecryptor& decrypt, std::string_view data, int mode,
                              const ClientMessage& message) {
  if (!decrypt) return {};
  const std::optional<std::string> plain = decrypt(Trim(data));
  if (!plain || Trim(*plain).empty()) return {};
  try {
    std::string text = *plain;
    // Laid out anew; a text that does not parse goes on as it came.
    if (xmlDoc* doc = xmlReadMemory(text.data(), static_cast<int>(text.size()), nullptr, nullptr,
                                    XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING)) {
      xmlChar* out = nullptr;
      int size = 0;
      // Written out indented in UTF-8, whatever encoding the text came in, so the conversion below
      // starts from UTF-8. The buffer is allocated by libxml and has to be released with xmlFree.
      xmlDocDumpFormatMemoryEnc(doc, &out, &size, "UTF-8", 1);
      if (out != nullptr) text.assign(reinterpret_cast<const char*>(out), static_cast<std::size_t>(size));
      xmlFree(out);
      xmlFreeDoc(doc);
    }
    text = core::FromUtf8(core::CodeTable::Windows1250, text);
    // The mode selects the cleaning for the family of the answer; any value other than kDzdpnMode
    // is treated as the second family.
    return mode == kDzdpnMode ? sx::CleanNotificationXmlText(text) : sx::CleanDznpXmlText(text);
  } catch (const std::exception&) {
    if (message) message('E', "Chyba zpracování odpovědi - FChyba");
    return {};
  }
}

}  // namespace pel::clients::answers
