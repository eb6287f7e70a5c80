#include "qelvra10/platform/automation_error.h"

#include <utility>

#include "qelvra10/platform/variant.h"

namespace ole {

namespace {

struct Description {
  Long number;
  const char16_t* text;
};

// The host's own English texts, so a host that shows Err.Description sees what it would see
// for the same error raised by its own run time.
constexpr Description kDescriptions[] = {
    {3, u"Return without GoSub"},
    {5, u"Invalid procedure call or argument"},
    {6, u"Overflow"},
    {7, u"Out of memory"},
    {9, u"Subscript out of range"},
    {10, u"This array is fixed or temporarily locked"},
    {11, u"Division by zero"},
    {13, u"Type mismatch"},
    {14, u"Out of string space"},
    {28, u"Out of stack space"},
    {35, u"Sub or Function not defined"},
    {48, u"Error in loading DLL"},
    {51, u"Internal error"},
    {91, u"Object variable or With block variable not set"},
    {92, u"For loop not initialized"},
    {94, u"Invalid use of Null"},
    {343, u"Object not an array"},
    {360, u"Object already loaded"},
    {362, u"Can't unload controls created at design time"},
    {380, u"Invalid property value"},
    {424, u"Object required"},
    {429, u"ActiveX component can't create object"},
    {438, u"Object doesn't support this property or method"},
    {440, u"Automation error"},
    {445, u"Object doesn't support this action"},
    {449, u"Argument not optional"},
    {450, u"Wrong number of arguments or invalid property assignment"},
    {457, u"This key is already associated with an element of this collection"},
};

std::string Message(Long number, const std::u16string& source, const std::u16string& text) {
  std::string message = "Run-time error " + std::to_string(number) + ": " + ToUtf8(text);
  if (!source.empty()) message += " (" + ToUtf8(source) + ")";
  return message;
}

}  // namespace

std::u16string StandardDescription(Long number) {
  for (const Description& d : kDescriptions) {
    if (d.number == number) return d.text;
  }
  return {};
}

AutomationError::AutomationError(Long number, std::u16string source, std::u16string description)
    : std::runtime_error(
          Message(number, source, description.empty() ? StandardDescription(number) : description)),
      number_(number),
      source_(std::move(source)),
      description_(description.empty() ? StandardDescription(number) : std::move(description)) {}

void Raise(Long number, std::u16string source, std::u16string description) {
  throw AutomationError(number, std::move(source), std::move(description));
}

}  // namespace ole
