#pragma once
// The decoding of the notifications a finished query brings: each one is
// compared with those already received, new ones are kept (a deep copy in
// the kept answers, their key in the key list), known ones are taken out
// of the answer, and what is left of the answer is what the payroll program
// gets. Both generations are read through the sick-leave XML bindings: the
// DZDPN 2020 answer and the DZNP 2025 answer.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "clients/answers/QueryDocuments.h"
#include "sickleave/xml/DZDPN20V2.h"

namespace pel::clients::answers {

// A local date and time.
struct LocalTime {
  int year = 0;
  int month = 0;
  int day = 0;
  int hour = 0;
  int minute = 0;
  int second = 0;
  int millisecond = 0;
};
[[nodiscard]] std::string MinuteText(const LocalTime& time);  // "YYYY-MM-DD hh:nn"
[[nodiscard]] std::string SecondText(const LocalTime& time);  // "YYYY-MM-DD hh:nn:ss"
// Days since 30 December 1899, the time of day as the fraction.
[[nodiscard]] double DayCount(const LocalTime& time);
using Clock = std::function<LocalTime()>;

// The key of a notification: the identifier padded with "0" in front to 38
// characters (and cut to 38), "*", the decision number padded to 18.
[[nodiscard]] std::string NotificationKey(std::string_view identifier, std::string_view decision_number);

// The client's local store as the kept answers use it: files by folder
// ("Set") and name.
class IAnswerStore {
 public:
  virtual ~IAnswerStore() = default;
  [[nodiscard]] virtual std::optional<std::string> Load(const std::string& folder, const std::string& name) = 0;
  [[nodiscard]] virtual bool Save(const std::string& folder, const std::string& name, std::string_view bytes) = 0;
};

inline constexpr const char* kKeptAnswersFolder = "Set";
inline constexpr const char* kKeptAnswersFile = "Odpovedy.xml";
inline constexpr const char* kKeyListFile = "NotStr.Rep";

// Case-insensitive order of the key list (ASCII letters).
struct KeyLess {
  using is_transparent = void;
  bool operator()(std::string_view a, std::string_view b) const;
};
using KeyList = std::set<std::string, KeyLess>;

// The kept answers and their key list, loaded on first use and saved after
// every decode.
class KeptAnswers {
 public:
  KeptAnswers(IAnswerStore& store, ClientMessage message, Clock clock);

  // The root of the kept answers; null only while an unreadable kept-answers
  // file could not be moved aside (then nothing is kept and the load is
  // tried again at the next use).
  [[nodiscard]] sickleave::xml::TXMLDzdpnOdpovedType* Root();
  [[nodiscard]] bool HasKey(std::string_view key);
  // Drops one key (the deletion of a notification from the list).
  void RemoveKey(std::string_view key);

  // Notes the time of the last download (an answer without notices too)
  // and saves.
  void StampLastUpdate(const LocalTime& when);

  // Writes the key list and the kept answers; false (and the message) when
  // a write failed.
  bool Save();

  bool read_marks_changed = false;

 private:
  friend class AnswerDecoding;
  void EnsureLoaded();
  void LoadDocument();
  // Binds the root anew after notifications were appended to the DOM, so
  // that node objects reached from Root() never miss them.
  void Rebind();

  IAnswerStore& store_;
  ClientMessage message_;
  Clock clock_;
  bool keys_loaded_ = false;
  KeyList keys_;
  std::shared_ptr<pel::xml::TXMLDocument> document_;
  sickleave::xml::TXMLDzdpnOdpovedType* root_ = nullptr;
};

inline constexpr const char* kKeptAnswersSaveFailed = "Nelze uloži zpracování xml dotazu .";

// What a decode gives back.
struct DecodeResult {
  std::string summary = "Nezjištěno";
  std::string error_text;  // DZNP: the Popis of an erroneous decision answer
  bool new_notifications = false;
  std::optional<std::string> handover;  // the reduced answer document
};

// What the decoders read besides the answer.
struct DecodeContext {
  std::string variable_symbol;  // the settings' employer variable symbol
  ClientMessage message;
  Clock clock;
  // The answers list RS.CSV of the client's export folder.
  std::string answers_list_path;
  std::function<void()> refill_notification_list;
};

[[nodiscard]] DecodeResult DecodeDzdpnAnswer(KeptAnswers& kept, std::string_view decrypted,
                                             const DecodeContext& context);
[[nodiscard]] DecodeResult DecodeDznpAnswer(KeptAnswers& kept, std::string_view decrypted,
                                            const DecodeContext& context);

// One line of RS.CSV: decision number, "=", the mark ("Z" a withdrawal,
// "P" an answer by decision number) and the time as a day count. The file
// is a sorted list without duplicate lines; written whole through a
// temporary file. False when it could not be written.
bool AppendAnswerLine(const std::string& path, std::string_view decision_number, char mark, const LocalTime& time);

// The decryption of an answer's Data text (the CMS unit's DecryptAnswer
// with the signing certificate): the decrypted bytes, or no value.
using AnswerDecryptor = std::function<std::optional<std::string>(std::string_view base64)>;

// Mode 0 a DZDPN answer, any other a DZNP answer.
inline constexpr int kDzdpnMode = 0;
inline constexpr int kDznpMode = 2;

// The decrypted answer laid out anew, in Windows-1250 and normalised by the
// binding's rules for its generation; empty when it could not be decrypted
// (and "Chyba zpracování odpovědi - FChyba" when the text could not be
// brought to form).
[[nodiscard]] std::string DecryptAnswerData(const AnswerDecryptor& decrypt, std::string_view data, int mode,
                                            const ClientMessage& message);

}  // namespace pel::clients::answers
