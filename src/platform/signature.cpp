/*
 * Checks a signature over a block of bytes against a public key read from a file, calling
 * libcrypto through function pointers found at run time. A library that does not load, an empty
 * signature, an unreadable key and a library error give false, the same answer as a mismatch, so
 * callers cannot tell them apart.
 */
#include "platform/signature.h"
#include "platform/dynload.h"
#include <QFile>
#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <memory>

namespace platform {

namespace {

// libcrypto is loaded with the first check: no start of the designer needs it.
#define LIBCRYPTO_FUNCTIONS(X) \
    X(BIO_new_mem_buf) X(BIO_free) X(PEM_read_bio_PUBKEY) X(EVP_PKEY_free) X(EVP_MD_CTX_new) X(EVP_MD_CTX_free) \
    X(EVP_DigestVerifyInit) X(EVP_sha256) X(EVP_DigestVerify)

struct Libcrypto {
    LIBCRYPTO_FUNCTIONS(TARVIK_DL_MEMBER)
    bool loaded = false;
};

// Null when libcrypto cannot be loaded: nothing then passes the check.
const Libcrypto* crypto()
{
    // A local static is set once, even with several threads calling, so a load that came back
    // without the library is not tried again.
    static const Libcrypto api = dynload::load<Libcrypto>("libcrypto.so.3", [](Libcrypto& api, void* library) {
        LIBCRYPTO_FUNCTIONS(TARVIK_DL_RESOLVE)
    });
    return api.loaded ? &api : nullptr;
}

} // namespace

bool verifySignature(const QByteArray& data, const QByteArray& signature, const QString& publicKeyFile)
{
    const Libcrypto* c = crypto();
    QFile file(publicKeyFile);
    if (!c || signature.isEmpty() || !file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray pem = file.readAll();
    // The BIO reads pem in place without copying it; declared after pem, it is freed first.
    std::unique_ptr<BIO, decltype(c->BIO_free)> bio(c->BIO_new_mem_buf(pem.constData(), int(pem.size())), c->BIO_free);
    if (!bio)
        return false;
    std::unique_ptr<EVP_PKEY, decltype(c->EVP_PKEY_free)> key(c->PEM_read_bio_PUBKEY(bio.get(), nullptr, nullptr, nullptr),
                                                              c->EVP_PKEY_free);
    if (!key)
        return false;
    std::unique_ptr<EVP_MD_CTX, decltype(c->EVP_MD_CTX_free)> ctx(c->EVP_MD_CTX_new(), c->EVP_MD_CTX_free);
    if (!ctx || c->EVP_DigestVerifyInit(ctx.get(), nullptr, c->EVP_sha256(), nullptr, key.get()) != 1)
        return false;
    // Only 1 means a match: 0 is a mismatch, and an error can be negative, which a plain non-zero
    // test would accept.
    return c->EVP_DigestVerify(ctx.get(), reinterpret_cast<const unsigned char*>(signature.constData()), size_t(signature.size()),
                               reinterpret_cast<const unsigned char*>(data.constData()), size_t(data.size()))
           == 1;
}

} // namespace platform
