// The one error type hosts see: an automation error with number, source and description.
#pragma once

#include <stdexcept>
#include <string>
#include <utility>

#include "qelvra10/platform/types.h"

namespace ole {

// Standard run-time error numbers the library raises.
constexpr Long kErrInvalidProcedureCall = 5;
constexpr Long kErrOverflow = 6;
constexpr Long kErrSubscriptOutOfRange = 9;
constexpr Long kErrTypeMismatch = 13;
constexpr Long kErrObjectVariableNotSet = 91;
constexpr Long kErrInvalidUseOfNull = 94;
constexpr Long kErrControlArrayElementMissing = 340;
constexpr Long kErrObjectNotAnArray = 343;  // Index of a control outside a control array
constexpr Long kErrObjectAlreadyLoaded = 360;
constexpr Long kErrCantUnloadDesignTimeControl = 362;
constexpr Long kErrInvalidPropertyValue = 380;
constexpr Long kErrObjectRequired = 424;
constexpr Long kErrNoSuchMember = 438;
constexpr Long kErrArgumentNotOptional = 449;
constexpr Long kErrWrongArgumentCount = 450;
constexpr Long kErrKeyAlreadyAssociated = 457;

// The standard description of a run-time error number ("Subscript out of range" for 9, ...);
// an empty string for a number that has none.
std::u16string StandardDescription(Long number);

class AutomationError : public std::runtime_error {
 public:
  // An empty description takes the standard one of the number.
  AutomationError(Long number, std::u16string source, std::u16string description = {});

  Long Number() const { return number_; }
  const std::u16string& Source() const { return source_; }
  const std::u16string& Description() const { return description_; }

 private:
  Long number_;
  std::u16string source_;
  std::u16string description_;
};

// Raises an error with the standard description of its number.
[[noreturn]] void Raise(Long number, std::u16string source = {}, std::u16string description = {});

// Runs a call into the host's objects (a late-bound read or method, an event handler) whose
// failure the library lets pass at this point: an automation error the call raises is dropped,
// and whatever the call would have set stays as it was. Returns false when one was dropped.
// Nothing else is caught: running out of memory or a fault of the library's own is not the
// host's failure and goes on to the caller.
template <typename Call>
bool IgnoreHostError(Call&& call) {
  try {
    std::forward<Call>(call)();
    return true;
  } catch (const AutomationError&) {
    return false;
  }
}

}  // namespace ole
