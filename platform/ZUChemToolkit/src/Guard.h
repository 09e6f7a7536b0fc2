#pragma once

#include <ZUChemAPI/ZUChemAPI.h>

#include <exception>
#include <stdexcept>

namespace ZUChemToolkit {

// Hands a reason to the client's exception object, when there is one.
inline void Report(iZUChemAPIException* exception, char const* reason) noexcept {
  try {
    if (exception) exception->SetExceptionData(reason);
  } catch (...) {
    // The client's object could not take the reason; the result still tells.
  }
}

// Runs one toolkit operation: 1 when it returns, 0 with the reason when it
// throws, so that no exception leaves the toolkit.
template <typename Operation>
int Guarded(iZUChemAPIException* exception, Operation&& operation) noexcept {
  try {
    operation();
    return 1;
  } catch (std::exception const& error) {
    Report(exception, error.what());
  } catch (...) {
    Report(exception, "Unknown failure in the chemistry toolkit");
  }
  return 0;
}

// The failure that Guarded turns into a reason.
class Failure : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace ZUChemToolkit
