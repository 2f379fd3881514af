// Return points: the questions a function key can go back to. Each owns a
// scope; a key's handler names the point it goes back to (or asks for the
// innermost one that takes its key) and throws ReturnTo, which only the
// owning scope catches. A jump to a hub passes through all of them.
#pragma once

#include <bitset>
#include <initializer_list>
#include <vector>

namespace kav {

class ReturnPoint;

// Thrown by a key handler to go back to `point`.
struct ReturnTo {
  const ReturnPoint* point;
};

// The return points open now, innermost last.
class ReturnPoints {
 public:
  // The innermost open point that `key` goes back to; null when none does.
  const ReturnPoint* innermostTaking(int key) const;
  // Of two returns, the one that leaves more scopes.
  const ReturnTo& outer(const ReturnTo& a, const ReturnTo& b) const;

 private:
  friend class ReturnPoint;
  std::vector<const ReturnPoint*> open_;
};

class ReturnPoint {
 public:
  // `keys`: the function keys that go back here.
  ReturnPoint(ReturnPoints& points, std::initializer_list<int> keys);
  ~ReturnPoint();
  ReturnPoint(const ReturnPoint&) = delete;
  ReturnPoint& operator=(const ReturnPoint&) = delete;

  bool takes(int key) const { return key >= 1 && key <= 10 && keys_.test(key); }
  [[noreturn]] void returnHere() const { throw ReturnTo{this}; }
  bool owns(const ReturnTo& to) const { return to.point == this; }

  // Runs `body` to its end; each return here runs `again` and then `body`
  // once more. A return to another point passes on.
  template <typename Body, typename Again>
  decltype(auto) loop(Body&& body, Again&& again) {
    for (;;) {
      try {
        return body();
      } catch (const ReturnTo& to) {
        if (!owns(to)) throw;
      }
      again();
    }
  }

 private:
  ReturnPoints& points_;
  std::bitset<11> keys_;
};

}  // namespace kav
