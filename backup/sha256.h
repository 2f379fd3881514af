// SHA-256 through OpenSSL, fed in parts, given as lower-case hex.
#pragma once

#include <memory>
#include <string>
#include <string_view>

struct evp_md_ctx_st;

namespace kav {

class Sha256 {
 public:
  Sha256();
  ~Sha256();
  Sha256(const Sha256&) = delete;
  Sha256& operator=(const Sha256&) = delete;

  void add(std::string_view bytes);
  // The digest of everything added; the object is spent.
  std::string hex();

 private:
  evp_md_ctx_st* ctx_;
};

std::string sha256Hex(std::string_view bytes);

}  // namespace kav
