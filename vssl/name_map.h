#pragma once

#include <cstdint>
#include <vector>

#include "category_slot.h"

// A map from category names to values, for the few thousand names of a table or replace list:
// open addressing in one flat array, so a look-up touches one or two cache lines.
template <class Value>
class NameMap {
 public:
  void Clear() {
    cells_.clear();
    size_ = 0;
  }

  const Value* Find(const CategorySlot& name) const {
    if (cells_.empty()) return nullptr;
    size_t mask = cells_.size() - 1;
    for (size_t i = SlotHash(name) & mask;; i = (i + 1) & mask) {
      const Cell& cell = cells_[i];
      if (!cell.used) return nullptr;
      if (SlotEquals(cell.name, name)) return &cell.value;
    }
  }

  Value* Find(const CategorySlot& name) {
    return const_cast<Value*>(static_cast<const NameMap&>(*this).Find(name));
  }

  // The value of the name, made with Value{} when the name is new.
  Value& operator[](const CategorySlot& name) {
    if ((size_ + 1) * 2 > cells_.size()) Grow();
    size_t mask = cells_.size() - 1;
    for (size_t i = SlotHash(name) & mask;; i = (i + 1) & mask) {
      Cell& cell = cells_[i];
      if (!cell.used) {
        cell.used = true;
        cell.name = name;
        ++size_;
        return cell.value;
      }
      if (SlotEquals(cell.name, name)) return cell.value;
    }
  }

  size_t Size() const { return size_; }

 private:
  struct Cell {
    CategorySlot name{};
    bool used = false;
    Value value{};
  };

  void Grow() {
    std::vector<Cell> old;
    old.swap(cells_);
    cells_.resize(old.empty() ? 64 : old.size() * 2);
    size_ = 0;
    for (Cell& cell : old)
      if (cell.used) (*this)[cell.name] = std::move(cell.value);
  }

  std::vector<Cell> cells_;
  size_t size_ = 0;
};
