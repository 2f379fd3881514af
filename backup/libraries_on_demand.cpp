// libarchive and OpenSSL's libcrypto, which write and check the backups,
// loaded on demand (see foundation/library_on_demand.h): with what they load
// in turn they were four fifths of a short session's start-up. Every
// function the backups call is here; one that is missing fails the link.
#include <archive.h>
#include <archive_entry.h>
#include <openssl/evp.h>

#include "foundation/library_on_demand.h"

// Defines the libarchive and libcrypto functions that the backups use under the libraries' own
// names, each passing its arguments unchanged to the real function, which KAVELTO_ON_DEMAND
// supplies. The two macros fix the library and the words that describe it, so a wrapper names only
// its function. The libraries' headers are included, so a wrapper whose types disagree with the
// library's declaration does not compile.
#define ARCHIVE(name) KAVELTO_ON_DEMAND(KAVELTO_ARCHIVE_SONAME, "the archive library", name)
#define CRYPTO(name) KAVELTO_ON_DEMAND(KAVELTO_CRYPTO_SONAME, "the SHA-256 library", name)

extern "C" {

// C linkage gives each wrapper the plain symbol that the header declares, so calling code binds to
// it at link time and needs no change of its own.
mode_t archive_entry_filetype(struct archive_entry * a0) { return ARCHIVE(archive_entry_filetype)(a0); }
void archive_entry_free(struct archive_entry * a0) { ARCHIVE(archive_entry_free)(a0); }
time_t archive_entry_mtime(struct archive_entry * a0) { return ARCHIVE(archive_entry_mtime)(a0); }
long archive_entry_mtime_nsec(struct archive_entry * a0) { return ARCHIVE(archive_entry_mtime_nsec)(a0); }
struct archive_entry * archive_entry_new() { return ARCHIVE(archive_entry_new)(); }
// The text belongs to the entry and is handed on uncopied: the caller must not free it or use it
// after the entry is gone.
const char * archive_entry_pathname(struct archive_entry * a0) { return ARCHIVE(archive_entry_pathname)(a0); }
mode_t archive_entry_perm(struct archive_entry * a0) { return ARCHIVE(archive_entry_perm)(a0); }
void archive_entry_set_filetype(struct archive_entry * a0, unsigned int a1) { ARCHIVE(archive_entry_set_filetype)(a0, a1); }
void archive_entry_set_mtime(struct archive_entry * a0, time_t a1, long a2) { ARCHIVE(archive_entry_set_mtime)(a0, a1, a2); }
void archive_entry_set_pathname(struct archive_entry * a0, const char * a1) { ARCHIVE(archive_entry_set_pathname)(a0, a1); }
void archive_entry_set_perm(struct archive_entry * a0, mode_t a1) { ARCHIVE(archive_entry_set_perm)(a0, a1); }
void archive_entry_set_size(struct archive_entry * a0, la_int64_t a1) { ARCHIVE(archive_entry_set_size)(a0, a1); }
int archive_errno(struct archive * a0) { return ARCHIVE(archive_errno)(a0); }
// The message belongs to the archive object, so it has to be read or copied before archive_free.
const char * archive_error_string(struct archive * a0) { return ARCHIVE(archive_error_string)(a0); }
int archive_free(struct archive * a0) { return ARCHIVE(archive_free)(a0); }
// Returns the number of bytes read, 0 at the end of the member and a negative value on failure, so
// the result must stay signed.
la_ssize_t archive_read_data(struct archive * a0, void * a1, size_t a2) { return ARCHIVE(archive_read_data)(a0, a1, a2); }
struct archive * archive_read_new() { return ARCHIVE(archive_read_new)(); }
// The entry handed out through a1 belongs to the reader and is reused by the next call; it is not
// to be freed with archive_entry_free.
int archive_read_next_header(struct archive * a0, struct archive_entry ** a1) { return ARCHIVE(archive_read_next_header)(a0, a1); }
int archive_read_open_filename(struct archive * a0, const char * a1, size_t a2) { return ARCHIVE(archive_read_open_filename)(a0, a1, a2); }
int archive_read_support_filter_gzip(struct archive * a0) { return ARCHIVE(archive_read_support_filter_gzip)(a0); }
int archive_read_support_format_tar(struct archive * a0) { return ARCHIVE(archive_read_support_format_tar)(a0); }
int archive_write_add_filter_gzip(struct archive * a0) { return ARCHIVE(archive_write_add_filter_gzip)(a0); }
int archive_write_close(struct archive * a0) { return ARCHIVE(archive_write_close)(a0); }
la_ssize_t archive_write_data(struct archive * a0, const void * a1, size_t a2) { return ARCHIVE(archive_write_data)(a0, a1, a2); }
int archive_write_header(struct archive * a0, struct archive_entry * a1) { return ARCHIVE(archive_write_header)(a0, a1); }
struct archive * archive_write_new() { return ARCHIVE(archive_write_new)(); }
// The descriptor stays the caller's to close; closing or freeing the archive leaves it open.
int archive_write_open_fd(struct archive * a0, int a1) { return ARCHIVE(archive_write_open_fd)(a0, a1); }
int archive_write_set_format_pax_restricted(struct archive * a0) { return ARCHIVE(archive_write_set_format_pax_restricted)(a0); }

int EVP_DigestFinal_ex(EVP_MD_CTX * a0, unsigned char * a1, unsigned int * a2) { return CRYPTO(EVP_DigestFinal_ex)(a0, a1, a2); }
int EVP_DigestInit_ex(EVP_MD_CTX * a0, const EVP_MD * a1, ENGINE * a2) { return CRYPTO(EVP_DigestInit_ex)(a0, a1, a2); }
int EVP_DigestUpdate(EVP_MD_CTX * a0, const void * a1, size_t a2) { return CRYPTO(EVP_DigestUpdate)(a0, a1, a2); }
// Accepts null, which the constructor of Sha256 relies on when no context could be made.
void EVP_MD_CTX_free(EVP_MD_CTX * a0) { CRYPTO(EVP_MD_CTX_free)(a0); }
EVP_MD_CTX * EVP_MD_CTX_new() { return CRYPTO(EVP_MD_CTX_new)(); }
const EVP_MD * EVP_sha256() { return CRYPTO(EVP_sha256)(); }

}  // extern "C"
