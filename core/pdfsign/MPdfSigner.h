#pragma once
// The signer of PDF files: collects the bytes that the PDF library hands over
// while it saves a signed document and returns their detached PKCS #7
// signature made with the first certificate of the user's PFX file. The
// library calls the two callbacks below with the signer as its user data.

#include <cstdint>
#include <exception>
#include <stdexcept>
#include <string>
#include <vector>

namespace pel::core {

// A failure of the signing: the system's (here the cipher library's) error
// code and the message.
class TLitePDFException : public std::runtime_error {
 public:
  TLitePDFException(unsigned long code, const std::string& message) : std::runtime_error(message), code_(code) {}
  [[nodiscard]] unsigned long Code() const { return code_; }

 private:
  unsigned long code_;
};

class MPdfSigner {
 public:
  MPdfSigner() = default;
  ~MPdfSigner();
  MPdfSigner(const MPdfSigner&) = delete;
  MPdfSigner& operator=(const MPdfSigner&) = delete;

  // The certificate file and its password for the next signature. The
  // password is wiped from memory as soon as the signature is made (or the
  // signer is cleared or freed); it is never written anywhere.
  void SetCertificate(std::string pfx_path, std::string password);
  [[nodiscard]] bool HoldsPassword() const { return !password_.empty(); }

  void Clear();
  void AppendSignatureData(const std::uint8_t* bytes, std::uint32_t count);
  // Signs everything collected as one run of bytes into the buffer of
  // *count bytes and sets *count to the signature's size. Throws
  // TLitePDFException: "Chyba načtení certifikátu: ", "Certifikát nenalezen: "
  // or "Chyba při podpisu dat: " followed by the reason.
  void FinishSignature(std::uint8_t* signature, std::uint32_t* count);

  // The room a signature with the certificate set needs (a trial signature
  // plus a margin). Throws as FinishSignature does; keeps the password.
  [[nodiscard]] std::uint32_t RequiredSignatureSize() const;

  [[nodiscard]] const std::vector<std::uint8_t>& CollectedData() const { return data_; }
  [[nodiscard]] std::int64_t Position() const { return position_; }

  // A failure of a callback kept until the library's save call has returned
  // (an exception must not cross the library's own frames); rethrown here.
  void RethrowCallbackFailure();
  void KeepCallbackFailure(std::exception_ptr failure) { failure_ = std::move(failure); }

 private:
  void WipePassword();
  [[nodiscard]] std::vector<std::uint8_t> MakeSignature(const std::uint8_t* bytes, std::size_t count) const;

  std::vector<std::uint8_t> data_;
  std::int64_t position_ = -1;
  std::string pfx_path_;
  std::string password_;
  std::exception_ptr failure_;
};

// The PDF library's callbacks; user_data is the MPdfSigner. They never throw:
// a failure stays in the signer (RethrowCallbackFailure).
extern "C" void AppendSignatureDataCallback(const unsigned char* bytes, unsigned int count, void* user_data);
extern "C" void FinishSignatureCallback(unsigned char* signature, unsigned int* count, void* user_data);

}  // namespace pel::core
