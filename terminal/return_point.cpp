/*
 * Keeps the open ReturnPoint scopes in nesting order: constructors append, destructors remove, and
 * the two lookups walk the list from the inside out for a key and from the outside in for
 * competing returns.
 */
#include "terminal/return_point.h"

#include <vector>

namespace kav {

const ReturnPoint* ReturnPoints::innermostTaking(int key) const {
  for (auto it = open_.rbegin(); it != open_.rend(); ++it)
    if ((*it)->takes(key)) return *it;
  return nullptr;
}

const ReturnTo& ReturnPoints::outer(const ReturnTo& a, const ReturnTo& b) const {
  for (const ReturnPoint* point : open_) {
    if (point == a.point) return a;
    if (point == b.point) return b;
  }
  // Also reached when neither point is open: `a` wins.
  return a;
}

ReturnPoint::ReturnPoint(ReturnPoints& points, std::initializer_list<int> keys) : points_(points) {
  for (int key : keys)
    if (key >= 1 && key <= 10) keys_.set(key);
  points_.open_.push_back(this);
}

ReturnPoint::~ReturnPoint() {
  std::erase(points_.open_, this);
}

}  // namespace kav
