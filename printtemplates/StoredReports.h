#pragma once
// The stored-report container (.QJO), the key file (.QJK, a container whose
// content is the digest of a recipient's password) and the data set (QJF:
// member streams with a Name=Value header, deflated as a whole; its members
// held in memory or, for a month's output, in a spool file), in which
// finished reports are kept and handed over between programs.
//
// Byte layouts are fixed: every program that exchanges these files reads
// what the others write. Texts are UTF-8 in memory and Windows-1250 in the
// files. Passwords, tokens and the container key never appear in an error
// text.
//
// A container is built whole in memory and put in place through a temporary
// file and a rename, so a failed write leaves no file and an existing one as
// it was. Reading checks every length and offset against the bytes there
// are, bounds every inflate, and answers damage with the documented failure
// text.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/memory/append_room.h"

namespace pel::core {
class TRawDeflateStream;
class TRawInflateCursor;
}  // namespace pel::core

namespace pel::printtemplates {

using TByteStream = std::vector<std::uint8_t>;

// A list of Name=Value lines; names compare without regard to ASCII case.
class THeaderList {
 public:
  std::vector<std::string> Lines;

  [[nodiscard]] std::string Value(std::string_view name) const;
  [[nodiscard]] bool Has(std::string_view name) const;
  // Replaces the first line of that name, or appends one.
  void SetValue(std::string_view name, std::string_view value);
  void Add(std::string line) { Lines.push_back(std::move(line)); }
  [[nodiscard]] std::size_t Count() const { return Lines.size(); }
  // The lines, each ending in CR LF, as Windows-1250 bytes.
  [[nodiscard]] std::string Text() const;
  // Splits Windows-1250 text at CR LF (a bare LF also ends a line).
  void SetText(std::string_view bytes);
};

// The lines of a header by name, kept beside the list for a set of many
// members: the first line of a name counts, as in the list's own search.
// It holds line numbers only and compares names against the lines
// themselves, so indexing a line allocates nothing of its own (a month's
// set has five lines a member).
class THeaderNameIndex {
 public:
  static constexpr std::size_t npos = static_cast<std::size_t>(-1);
  void Clear();
  // Room for this many lines in all.
  void Reserve(std::size_t lines);
  // Indexes the lines of `list` behind those it has seen.
  void Extend(const THeaderList& list);
  [[nodiscard]] std::size_t Indexed() const { return indexed_; }
  // The line of that name, or npos.
  [[nodiscard]] std::size_t Find(const THeaderList& list, std::string_view name) const;
  // The line of that name; without one, `line` (which the caller adds) is
  // indexed under it and npos is the answer.
  std::size_t FindOrAdd(const THeaderList& list, std::string_view name, std::size_t line);
  // The name's hash for Enter, its slot asked of memory meanwhile: a
  // month's index is larger than the cache keeps between two members, and
  // a member's entries looked ahead together wait for memory once, not
  // once each.
  [[nodiscard]] std::uint32_t Ahead(std::string_view name) const;
  // A job's entry, with the hash Ahead gave for the name: the index is made
  // anew where Stale says so and brought up to date with `list`, then
  // FindOrAdd with the line the caller appends next. The name is hashed
  // once for all three.
  std::size_t Enter(const THeaderList& list, std::string_view name, std::uint32_t hash);

 private:
  struct Slot {
    std::uint32_t line_plus_one = 0;  // 0: free
    std::uint32_t hash = 0;
  };
  [[nodiscard]] static std::uint32_t HashOf(std::string_view name);
  // The slot holding `name`, or the free one where it would go.
  [[nodiscard]] std::size_t SlotOf(const THeaderList& list, std::string_view name, std::uint32_t hash) const;
  [[nodiscard]] bool StaleFor(const THeaderList& list, std::uint32_t hash) const;
  void Grow();
  // Indexes `line` under `name` unless a line of that name is there.
  std::size_t FindOrAdd(const THeaderList& list, std::string_view name, std::uint32_t hash, std::size_t line);
  std::vector<Slot> slots_;
  std::size_t used_ = 0;
  std::size_t indexed_ = 0;
};

// ---- primitive encodings ------------------------------------------------------------

// What a container or data set cannot be read as; the text says why.
class StoredReportFormatError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A number: the count n of its hexadecimal digits (1 for 0), then its n
// low-order bytes (0 -> 01 00, 4096 -> 04 00 10 00 00).
void WriteNumber(TByteStream& out, std::uint64_t value);
// The same n value bytes followed by n, to be read from the end.
void WriteTrailerNumber(TByteStream& out, std::uint64_t value);
void WriteString(TByteStream& out, std::string_view bytes);
void WriteTrailerString(TByteStream& out, std::string_view bytes);
[[nodiscard]] std::size_t NumberSize(std::uint64_t value);

// Forward reading within [0, end) of a buffer; every read past the end
// throws StoredReportFormatError.
class TByteReader {
 public:
  TByteReader(const std::uint8_t* data, std::size_t size) : data_(data), end_(size) {}
  [[nodiscard]] std::uint64_t ReadNumber();
  [[nodiscard]] std::string ReadString();
  // Length-prefixed bytes, the length checked against what is left.
  [[nodiscard]] TByteStream ReadBlock();
  [[nodiscard]] std::size_t Position() const { return pos_; }

 private:
  const std::uint8_t* data_;
  std::size_t end_;
  std::size_t pos_ = 0;
};
// Reads a trailer number ending at `end` (exclusive); `start` gets where it
// begins. Throws StoredReportFormatError.
[[nodiscard]] std::uint64_t ReadTrailerNumber(const std::uint8_t* data, std::size_t end,
                                              std::size_t& start);

// ---- password questions -------------------------------------------------------------

// What the containers ask of the password dialog; the window programs
// install the real dialog, others answer through the dialog host's secret
// text input (a key-file question cannot be asked there and is cancelled).
struct PasswordQuestion {
  std::string prompt;
  const THeaderList* header = nullptr;  // the file information, or none
  std::string mode = "X";               // "X" simple; anything else: key file
  std::string token;                    // remembered token, or empty
  bool remember = false;
};
struct PasswordAnswer {
  std::string password;  // empty: cancelled
  std::string token;     // empty: forgotten
  bool remember = false;
  std::string mode;      // the e-mail address entered in key-file mode
  std::string user_name;
};
using PasswordDialogFn = std::function<PasswordAnswer(const PasswordQuestion&)>;
// Installs the dialog; returns the previous one (empty: the dialog host).
PasswordDialogFn SetPasswordDialog(PasswordDialogFn dialog);
[[nodiscard]] PasswordAnswer AskPasswordQuestion(const PasswordQuestion& question);

// ---- QJO container ------------------------------------------------------------------

// Raised by a write; the text is one of the documented messages.
class QjoError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};
// A key file not written: the installation has no key-file key of its own
// (the text names the file and the setting).
class KeyFileKeyMissing : public QjoError {
 public:
  using QjoError::QjoError;
};

inline constexpr int kQjoVersion = 1;
inline constexpr std::size_t kQjoMinimumSize = 50;

// The header key ("1" + container key) and the checksum key (container key
// + "1") of the installation's container key.
[[nodiscard]] std::string QjoHeaderKey();
[[nodiscard]] std::string QjoChecksumKey();

class TQJOFileSetObject {
 public:
  TQJOFileSetObject();

  std::int32_t Version = kQjoVersion;
  bool HeaderPacked = true;
  bool HeaderEnciphered = true;
  bool ContentPacked = true;
  bool ContentEnciphered = true;
  bool ChecksumEnciphered = true;
  std::string HeaderKey;
  std::string ChecksumKey;
  std::string Password;
  std::unique_ptr<THeaderList> Header;
  std::unique_ptr<TByteStream> Content;
  std::string InputFile;
  std::string OutputFile;
  std::string Created;
  std::string Marker;
  std::unique_ptr<TByteStream> Output;
  std::string Extension;

  // Key mode 0 or 3 of the content password. True when written; throws
  // QjoError with the documented message otherwise.
  bool SaveWithKeyMode(int key_mode);
  bool Save() { return SaveWithKeyMode(0); }
};

// Called with (0, -1, step) for each reading step and, after a reading
// without failure, with (0, 100, "export dat....") and (0, 0, "").
using TQjoProgress = std::function<void(int, int, const std::string&)>;

// The content without its marker, or null: a failure sets `failure` and
// throws StoredReportFormatError; a cancelled password question gives null
// without a failure text. `token` is used in place of a password and may be
// set or cleared. The header is handed out whenever it was read.
[[nodiscard]] std::unique_ptr<TByteStream> ReadQJOStream(const TByteStream& stream,
                                                         std::string& failure,
                                                         std::unique_ptr<THeaderList>& header,
                                                         std::string& token,
                                                         const std::string& password,
                                                         const TQjoProgress& progress);
// Reads a file; a failure gives null and the failure text, a file that
// cannot be opened throws QjoError.
[[nodiscard]] std::unique_ptr<TByteStream> ReadQJOFileEx(const std::string& file_name,
                                                         std::unique_ptr<THeaderList>& header,
                                                         const TQjoProgress& progress,
                                                         std::string& failure,
                                                         std::string& token,
                                                         const std::string& password);

// The key file of a recipient: all flags on, the container key as the
// password. The payslip key it hands over (the digest text of the
// recipient's password, which the viewers out there key payslips with) is
// never in it as it stands: it is sealed (AES-256-GCM, bound to the e-mail
// address of the header) under a key derived with PBKDF2-HMAC-SHA256 from
// the installation's key-file secret and a salt of the file, salt and
// iteration count stored beside it ("EXT" ".QJK2"). Files of the former
// form ("EXT" ".QJK", the digest text itself) are still read.
inline constexpr const char* kSealedKeyFileKind = ".QJK2";
inline constexpr int kKeyFileIterations = 120000;

void SaveKeyFile(const std::string& file_name, const std::string& user_name,
                 const std::string& email, const std::string& password);
// The same from the payslip key itself (32 hexadecimal digits), as a key
// file of the former form is written anew.
void SaveKeyFileWithDigest(const std::string& file_name, const std::string& user_name,
                           const std::string& email, const std::string& digest);

struct TKeyFileContent {
  std::string digest;  // the payslip key: 32 upper-case hexadecimal digits
  std::string owner;   // "QJOOWNER"
  std::string email;   // "QJOOPOZN"
  bool former_form = false;  // the digest lay in the file as it stands
};
// What a key file holds; nullopt with the failure text when it cannot be
// read, is damaged, or was sealed under another installation's secret.
// `other_kind` tells a readable container that is no key file.
[[nodiscard]] std::optional<TKeyFileContent> ReadKeyFileContent(const std::string& file_name,
                                                                std::string& failure,
                                                                bool* other_kind = nullptr);

// ---- QJF data set -------------------------------------------------------------------

// The level the set's file is deflated at as one stream. Its members come
// packed already in the usual case (payslips: every page), so a higher level
// only spends time on bytes it cannot pack further; any level reads back
// alike.
inline constexpr int kQjfFileLevel = 1;
// A saved set deflates its header and members not packed at igzip's second
// level: smaller than zlib's fastest made it, at several times its speed.
// Its packed members are not deflated again: only their repeats of the
// members before them are coded (the deflate's packed bytes), which at
// this level took 133 ms of a month's payslip run for 93 MB of pages.
inline constexpr int kQjfSavedSetLevel = 2;

// Members kept in a temporary file in place of memory, so that a month's
// set of thousands of pages holds no more than each member's place and
// size: the file is made in the given folder without a name on disk (or
// unnamed right after it is made where the file system cannot make it so),
// readable by its owner only, and goes when it is closed, however the
// program ends.
//
// A spool `as_saved` holds its members as the set's file codes packed
// members (core::TRawDeflateStream::WritePacked), coded as they come: the
// save of a set of packed members then copies them as they lie and codes
// only its header, where it read back and coded every member, and a month's
// pages take a third less of the file. A member is read back by inflating
// the spool from the member read before it (from the start for one before
// that). The places and sizes are those of the members as given.
class TQjfSpool {
 public:
  // Null, with `error` naming the folder, when no file can be made there.
  [[nodiscard]] static std::unique_ptr<TQjfSpool> Create(const std::string& folder, std::string* error = nullptr,
                                                         bool as_saved = false);
  ~TQjfSpool();
  TQjfSpool(const TQjfSpool&) = delete;
  TQjfSpool& operator=(const TQjfSpool&) = delete;

  // A member behind the others; false, with the members as they were, when
  // the file would not take it (a full disk). Members are gathered into
  // writes of some 256 KB (a write of each page's few kilobytes cost a
  // system call a member), so the false may come for a member after the
  // one the file did not take; what is gathered goes to the file before
  // any read and with Flush.
  [[nodiscard]] bool Append(const std::uint8_t* data, std::size_t size);
  // Writes what the appends gathered; false when the file would not take
  // it (the members gathered are then lost to the file).
  [[nodiscard]] bool Flush() const;
  // The same, and in a spool as saved the members still waiting to be
  // coded written behind the coded ones as they stand (where the coded
  // bytes go once they are coded), so that a member the file would not
  // take fails the set here too.
  [[nodiscard]] bool FlushWaiting() const;
  [[nodiscard]] int Count() const { return static_cast<int>(places_.size()); }
  [[nodiscard]] std::uint64_t Size(int member) const { return places_[static_cast<std::size_t>(member)].size; }
  [[nodiscard]] std::uint64_t At(int member) const { return places_[static_cast<std::size_t>(member)].at; }
  // Member's bytes in place of what `into` held; false when they could not be read.
  [[nodiscard]] bool Read(int member, TByteStream& into) const;
  // The same at the end of `into`.
  [[nodiscard]] bool ReadAppended(int member, TByteStream& into) const;
  // Members first .. first + n - 1 that lie one after the other in the
  // file, read at once in place of what `into` held (at least `first`, the
  // others while they come to no more than `most` bytes together; member
  // k then begins at At(k) - At(first)); n, or 0 when they could not be
  // read.
  [[nodiscard]] int ReadRun(int first, std::size_t most, TByteStream& into) const;
  // Forgets a member's bytes (it reads back empty) where it stays numbered.
  void Empty(int member) { places_[static_cast<std::size_t>(member)].size = 0; }
  void Clear();

  [[nodiscard]] bool AsSaved() const { return coder_ != nullptr; }
  [[nodiscard]] const std::string& Folder() const { return folder_; }
  // Whether the members lie one after the other from the start, none
  // emptied: a spool as saved then holds the set's file up to its header.
  [[nodiscard]] bool MembersWhole() const;
  // The members as the set's file codes them, appended to the open file
  // `fd` at its position (a spool as saved, its members whole); false when
  // they could not be read or written.
  [[nodiscard]] bool CopyCodedTo(int fd) const;
  // The spool made the set's file itself: the coded members followed by
  // what waits of them and by `tail` deflated, the file cut there; false,
  // with the spool as it was, when it could not be written.
  [[nodiscard]] bool EndAsFile(const std::vector<std::uint8_t>& tail);
  // Drops what EndAsFile wrote (the file did not take its name).
  void DropEnd();
  // The spool's own descriptor, for the file it was made into to take its
  // name; once it has one (Named), the spool writes into a copy of its
  // members from then on.
  [[nodiscard]] int Descriptor() const { return fd_; }
  void Named();
  [[nodiscard]] bool IsNamed() const { return named_; }

  // Where bytes given to the file as they come start: a serialised set
  // written there whole keeps its members where it put them.
  struct Place {
    std::uint64_t at = 0;
    std::uint64_t size = 0;
  };
  [[nodiscard]] std::uint64_t End() const { return end_; }
  [[nodiscard]] bool WriteAtEnd(const std::uint8_t* data, std::size_t size);
  [[nodiscard]] bool ReadAt(std::uint64_t at, std::uint8_t* into, std::size_t size) const;
  // The members are now these places of the file; the file ends at `end`.
  void SetMembers(std::vector<Place> places, std::uint64_t end);
  // Drops what was written past `end` (a load that failed part-way).
  void CutTo(std::uint64_t end);

 private:
  TQjfSpool(int fd, std::string folder);
  // Sets aside the blocks of `size` bytes more at the end.
  void ReserveFor(std::size_t size) const;
  // Where the file's bytes end (gathered ones counted).
  [[nodiscard]] std::uint64_t FileEnd() const { return coder_ ? coded_end_ : end_; }
  // The members' bytes from `at` on, as given, into `into`.
  [[nodiscard]] bool ReadBytes(std::uint64_t at, std::uint8_t* into, std::size_t size) const;
  // Coded bytes handed on by the coder, gathered for the file.
  [[nodiscard]] bool Gather(const std::uint8_t* data, std::size_t size);
  void StartCoding();
  // A named spool's members moved into a file of its own, before it is
  // written again; false when they could not be.
  [[nodiscard]] bool Unname();
  int fd_;
  bool named_ = false;
  std::string folder_;
  // The members as given end here (in a spool as saved, the file's coded
  // bytes at coded_end_).
  std::uint64_t end_ = 0;
  std::uint64_t coded_end_ = 0;
  std::unique_ptr<core::TRawDeflateStream> coder_;
  // Where the members written by FlushWaiting ended.
  mutable std::uint64_t waiting_written_ = 0;
  // Reads the coded members back, on from the member read last.
  mutable std::unique_ptr<core::TRawInflateCursor> cursor_;
  // Where the blocks set aside ahead of the writes end.
  mutable std::uint64_t reserved_ = 0;
  std::vector<Place> places_;
  // The appended bytes not yet written, which belong at end_ - their size.
  mutable std::vector<std::uint8_t> gathered_;
  // Where gathered bytes the file did not take began (none: the maximum).
  mutable std::uint64_t lost_from_ = ~std::uint64_t{0};
};

// The folder the program keeps its temporary files in; empty before start-up.
[[nodiscard]] std::string ProgramTempFolder();

class TQJFFileSetObject {
 public:
  TQJFFileSetObject();
  ~TQJFFileSetObject();
  TQJFFileSetObject(const TQJFFileSetObject&) = delete;
  TQJFFileSetObject& operator=(const TQJFFileSetObject&) = delete;
  // A set a run filled is handed on whole (members, header, file name, and
  // the spool of a spooled set), into the set that the caller keeps.
  TQJFFileSetObject(TQJFFileSetObject&&) = delete;
  TQJFFileSetObject& operator=(TQJFFileSetObject&&) noexcept;

  // From now on the members live in a spool in `folder` (the program's
  // temporary folder when empty) instead of memory, members held so far
  // going there first. The spool codes the members as the set's file codes
  // packed ones (a spool as saved, see TQjfSpool), so that a set of packed
  // members is saved without its members read back; members read from a
  // set's bytes (a load) go into a spool of the same folder that keeps them
  // as they stand. False, with `error` saying why and the set as it
  // was, when no spool can be made or the members not written to it.
  [[nodiscard]] bool SpoolMembers(const std::string& folder = {}, std::string* error = nullptr);
  [[nodiscard]] bool Spooled() const { return spool_ != nullptr; }
  // Why a member could not be spooled; once set, the set is not whole and
  // takes no more members (empty while all went in).
  [[nodiscard]] const std::string& SpoolError() const;

  // Appends a member; the set owns it. False when a spooled set could not
  // take it (SpoolError says why).
  bool AddStream(std::unique_ptr<TByteStream> stream);
  // The same for a member whose bytes come as text (a packed page as the
  // packer gives it): the set takes the text itself, not a copy of it.
  bool AddStream(std::string bytes);
  // The same for a member copied from bytes the caller keeps (a packed
  // page where its packer made it): a held set copies it beside the other
  // members it took so, in room made ready for many at once, which the set
  // gives back only as it lets go of all its members (cleared, read anew,
  // spooled or destroyed).
  bool AddStreamCopy(const std::uint8_t* data, std::size_t size);
  [[nodiscard]] int StreamCount() const;
  // Null for an index outside the set, or for a spooled member that could
  // not be read back. A held set gives its member itself, a spooled one the
  // member read into a buffer of the set, which writing changes nothing
  // stored. Whichever it is, the pointer is only good until the next
  // GetStream, until the set is changed (members added, read,
  // loaded) and until it is moved or destroyed: a caller takes
  // what it needs of one member (a copy, an inflate) before asking for the
  // next.
  [[nodiscard]] TByteStream* GetStream(int index) const;
  // The header's lines are looked up through an index the set makes of
  // them at the first look-up that needs it (a distribution asks for each of
  // a month's thousands of employees) and keeps in step with what these
  // calls change; changing the lines through Header() lets go of it, so a
  // caller changing them asks for Header() again after a look-up.
  [[nodiscard]] std::string GetHeaderValue(std::string_view name) const;
  void SetHeaderValue(std::string_view name, std::string_view value);
  void AddHeaderLine(std::string line);
  // How many of the entries I0 .. I(count-1) equal the value.
  [[nodiscard]] int CountItemValue(std::string_view value) const;
  // The members whose entry "I" + n equals the value, in member order; with
  // `trimmed` both are compared without surrounding blanks.
  [[nodiscard]] std::vector<int> MembersOfItem(std::string_view value, bool trimmed = false) const;
  // Each member's entry prefix + n ("I", "OD"), empty when missing.
  [[nodiscard]] std::vector<std::string> MemberEntries(std::string_view prefix) const;

  // Appends the serialised set (members in page order, the header, its
  // length). Without members nothing is written. False when a
  // member could not be appended: the output then ends before that member,
  // followed by the header of the members written.
  [[nodiscard]] bool WriteToStream(TByteStream& stream, bool keep_members, bool show_progress);
  // An empty stream changes nothing. False, with the set unchanged and
  // `error` telling why, for a damaged stream.
  [[nodiscard]] bool ReadFromStream(const TByteStream& stream, bool show_progress,
                                    std::string* error = nullptr);

  // The file is the serialised set deflated as one raw stream (of packed
  // members only their repeats of the members before), written as it is made: a spooled set is never held whole,
  // and the memory is the deflate's window and one member. A held and a spooled
  // set of the same members and header give the same file. False (with `error`) when the
  // file could not be written or a member not appended; a failed write
  // leaves an existing file as it was.
  [[nodiscard]] bool SaveToFile(const std::string& name, bool show_progress,
                                std::string* error = nullptr);
  [[nodiscard]] bool SaveToFileViaTemp(const std::string& name, bool show_progress,
                                       std::string* error = nullptr);
  // A missing or empty file leaves the set unchanged (true); a damaged one
  // too, with false and `error`. A spooled set inflates the file into its
  // spool as it reads it.
  [[nodiscard]] bool LoadFromFile(const std::string& name, bool show_progress,
                                  std::string* error = nullptr);
  [[nodiscard]] bool LoadFromFileViaTemp(const std::string& name, bool show_progress,
                                         std::string* error = nullptr);

  [[nodiscard]] const std::string& FileName() const { return file_name_; }
  // The lines to change as the caller likes: the set's index of them is let
  // go and made anew at the next look-up.
  THeaderList& Header();
  [[nodiscard]] const THeaderList& Header() const { return header_; }
  bool Packed = false;
  // The serialised set may not grow beyond this (offsets and sizes are
  // stored below 2^32).
  std::uint64_t MaxSerialisedSize = 0xFFFFFFFFu;

 private:
  // The set's file into the open file; `complete` false when a member did
  // not fit (the file then holds the members before it).
  [[nodiscard]] bool WriteFile(int fd, bool show_progress, bool& complete);
  [[nodiscard]] bool LoadIntoSpool(const std::string& name, bool show_progress, std::string* error);
  // Whether the set's file is its spool's coded members and the header.
  [[nodiscard]] bool SavedAsSpooled() const;
  // The header as the file ends with it (the members' sizes and places
  // entered) and its length, the members not read.
  [[nodiscard]] TByteStream SpooledTail(bool show_progress);
  // The spool linked as the set's file; false with `error` when it was not.
  [[nodiscard]] bool SaveSpoolAsFile(const std::string& name, bool show_progress, std::string* error);
  // The spool members read from a set's bytes go into: the set's own, or
  // a fresh one put in `fresh` (null, with `why`, when none can be made).
  [[nodiscard]] TQjfSpool* SpoolToRead(std::unique_ptr<TQjfSpool>& fresh, std::string* why);

  // A member held in memory: as the stream it came as, or as the text it
  // came as until GetStream asks for it as a stream (a month's packed pages
  // come as text, and a copy of each into a stream of its own cost the set
  // as much as their bytes; writing the set reads either as it is).
  struct THeld {
    std::unique_ptr<TByteStream> stream;  // null: the bytes are `text` or `kept`
    std::string text;
    // Bytes in the set's `room_` (`text` is then empty).
    const std::uint8_t* kept = nullptr;
    std::size_t kept_size = 0;
    [[nodiscard]] const std::uint8_t* Data() const;
    [[nodiscard]] std::size_t Size() const;
    // The member as a stream, made of the text the first time.
    TByteStream* Stream();
    // Lets go of the bytes (a member written and not kept).
    void Drop();
  };

  std::string file_name_;
  // Mutable: GetStream makes a member held as text into its stream.
  mutable std::vector<THeld> members_;
  // What members added by AddStreamCopy lie in; it goes only with all of
  // members_.
  platform::AppendRoom room_;
  void ForgetHeldMembers();
  std::unique_ptr<TQjfSpool> spool_;
  mutable std::string spool_error_;
  // What GetStream gives of a spooled member.
  mutable TByteStream read_back_;
  THeaderList header_;
  // The header's lines by name and each member's entries, made from the
  // lines at a look-up (null until then and after the header was read
  // or changed other than by appending and setting values).
  struct TEntryIndex;
  mutable std::unique_ptr<TEntryIndex> entries_;
  // Name look-ups since the index was let go: the first searches the lines
  // themselves, so a header changed between single look-ups is not indexed
  // anew for each.
  mutable int unindexed_looks_ = 0;
  TEntryIndex& Entries() const;
  void DropEntries();
  TEntryIndex* NamesIndex() const;
};

}  // namespace pel::printtemplates
