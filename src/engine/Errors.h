// The exceptions the engine throws instead of undefined behaviour: a null object, an index
// out of range, a bad cast, a bad argument. The tic guard above reports them by their text.
#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>

namespace engine {

class NullReferenceError : public std::runtime_error {
 public:
  NullReferenceError() : std::runtime_error("Object reference not set to an instance of an object.") {}
  explicit NullReferenceError(const std::string& what) : std::runtime_error(what) {}
};

class IndexOutOfRangeError : public std::runtime_error {
 public:
  IndexOutOfRangeError() : std::runtime_error("Index was outside the bounds of the array.") {}
  explicit IndexOutOfRangeError(const std::string& what) : std::runtime_error(what) {}
};

class InvalidCastError : public std::runtime_error {
 public:
  InvalidCastError() : std::runtime_error("Specified cast is not valid.") {}
  explicit InvalidCastError(const std::string& what) : std::runtime_error(what) {}
};

class ArgumentOutOfRangeError : public std::runtime_error {
 public:
  explicit ArgumentOutOfRangeError(const std::string& parameter)
      : std::runtime_error("Specified argument was out of the range of valid values.\nParameter name: " +
                           parameter) {}
};

class OverflowError : public std::runtime_error {
 public:
  OverflowError() : std::runtime_error("Arithmetic operation resulted in an overflow.") {}
  explicit OverflowError(const std::string& what) : std::runtime_error(what) {}
};

// Checked element access: a negative or too large index throws instead of reading past the end.
template <class Vector>
[[nodiscard]] auto& At(Vector& v, long long i) {
  if (i < 0 || static_cast<unsigned long long>(i) >= v.size()) throw IndexOutOfRangeError();
  return v[static_cast<std::size_t>(i)];
}

// A cast that must succeed: a null or wrong-typed pointer throws.
template <class T, class U>
[[nodiscard]] T* CheckedCast(U* p) {
  if (!p) throw NullReferenceError();
  auto* t = dynamic_cast<T*>(p);
  if (!t) throw InvalidCastError();
  return t;
}

}  // namespace engine
