// A stand-in for an installation's CMS decryption library: it holds the
// key and certificate of the PEM file named by STANDIN_CMS_KEY, refuses
// mode 0 (unless STANDIN_MODE0_OK is set) and decrypts in mode 1, handing
// the content back in the system byte-string layout the client frees.
#include <openssl/bio.h>
#include <openssl/cms.h>
#include <openssl/pem.h>
#include <stdint.h>
#include <stdlib.h>
#include <string.h>

extern "C" int32_t DecryptCMSStream(int32_t mode, const uint8_t* data, int32_t length, uint8_t** content);

static const char kHeaderEnd[] = "\n\r\n\r";

static const char* find_body(const char* data, int32_t length) {
  for (int32_t i = 0; i + 4 <= length; ++i)
    if (memcmp(data + i, kHeaderEnd, 4) == 0) return data + i + 4;
  return NULL;
}

int32_t DecryptCMSStream(int32_t mode, const uint8_t* data, int32_t length, uint8_t** content) {
  *content = NULL;
  if (mode == 0 && !getenv("STANDIN_MODE0_OK")) return 7;
  const char* key_file = getenv("STANDIN_CMS_KEY");
  const char* body = find_body((const char*)data, length);
  if (!key_file || !body) return 2;
  BIO* keys = BIO_new_file(key_file, "r");
  if (!keys) return 3;
  EVP_PKEY* key = PEM_read_bio_PrivateKey(keys, NULL, NULL, NULL);
  X509* cert = PEM_read_bio_X509(keys, NULL, NULL, NULL);
  BIO_free(keys);
  BIO* b64 = BIO_new(BIO_f_base64());
  BIO* in = BIO_new_mem_buf(body, (int)(length - (body - (const char*)data)));
  BIO_push(b64, in);
  CMS_ContentInfo* cms = d2i_CMS_bio(b64, NULL);
  BIO* out = BIO_new(BIO_s_mem());
  int32_t rc = 4;
  if (key && cert && cms && CMS_decrypt(cms, key, cert, NULL, out, CMS_BINARY) == 1) {
    char* plain = NULL;
    long n = BIO_get_mem_data(out, &plain);
    uint8_t* block = (uint8_t*)malloc((size_t)n + 6);
    uint32_t count = (uint32_t)n;
    memcpy(block, &count, 4);
    memcpy(block + 4, plain, (size_t)n);
    block[4 + n] = 0;
    block[5 + n] = 0;
    *content = block + 4;
    rc = 0;
  }
  CMS_ContentInfo_free(cms);
  BIO_free_all(b64);
  BIO_free(out);
  EVP_PKEY_free(key);
  X509_free(cert);
  return rc;
}
